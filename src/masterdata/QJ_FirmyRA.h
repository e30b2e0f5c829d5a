// The contractor register TFirmyORAH: the year's contractors (the data module's cached cdsKlienciT over
// Klienciqj.db) with their tax numbers, addresses, own settlement accounts and default document description. A
// ribbon form: the contractor grid gvKlienci with its incremental search, and under it a data panel of four
// groups (main data, address, accounting settings, other data) in which one contractor is edited and saved.
//
// While a contractor is edited its fields are checked one by one (the NIP, the EU code and identifier, the prefix
// of its accounts; none of them refuses a save), its post code is kept in the year's post-code dictionary
// Miastau.db (the post office box edits the dictionary row of the code), its description is completed from the
// year's phrases Dopisz.db (cdsSlowopisT, to which a saved description's longer words are added), its data can be
// taken from the business register (TQjGUSO) and its own receivables and payables accounts added to the chart of
// accounts (TKontaHO in mode 2). The save fills the defaults of empty boxes and writes the contractor to its file.
//
// Two openers, by the program-wide OpenMode:
//   0  the main window's "Kontrahenci <F3>": the register is browsed and kept (cmd::ShowTFirmyORAH).
//   1  the document window's contractor step: the user picks a contractor (ContractorPick below).
// A new or renamed contractor is posted into cdsKlienciT at once and reaches Klienciqj.db with the save.
//
// The data panel is built in QJ_FirmyRAPanel.cpp and its boxes work in QJ_FirmyRAFields.cpp. The turnover with
// the contractor's entries report across years (BtnObroty), the contractor list (BtnDrukuj's Wdr211, PopDrukuj),
// the transfer order (BtnPrzelew) and the VAT-status link (PopStatusVat) are in QJ_FirmyRADruk.cpp; the backstage
// view of the ribbon's application button (the contractor's documents of the year, the pivot over the year's
// header snapshot, the two imports of contractors) and the workbook exports (BtnExcel, PopExcel, PopExcelOld) in
// QJ_FirmyRABackstage.cpp. Their rules are in ContractorHistory.h.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "GridSearch.h"
#include "db/dataset.h"
#include "db/query.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dblookupcombo.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"
#include "ui/phraselist.h"
#include "ui/ribbon.h"

class PhraseCompletion;
class PostingsBackstage;
class QHBoxLayout;
class QMenu;
class QToolButton;

namespace ui {
class BackstageView;
class KeyNavigation;
class PivotGrid;
}  // namespace ui

class TFirmyORAH : public ui::ModalForm {
 public:
  explicit TFirmyORAH(QWidget* owner = nullptr);
  ~TFirmyORAH() override;

  ui::Ribbon* Ribbon;
  QLabel* cxLabelLista;   // "Lista kontrahentów"
  QLabel* cxLabelSzukaj;  // "Szukaj..."
  ui::Edit* edtSzukaj;    // the incremental search
  QCheckBox* CheckPanel;  // "&Pokaż okno danych adresowych"
  ui::DataGrid* gvKlienci;
  QMenu* PopupKlienci;  // PopNowy, PopWczytaj, PopZmianaSymbolu, PopKasuj, PopDrukuj, PopExcel, PopExcelOld

  // ---- the data panel: each box named by its field ----
  QWidget* PanelDane;
  ui::LayoutGroup* GroupDaneGlowne;  // "&1. Dane główne"
  ui::LayoutGroup* GroupAdres;       // "&2. Dane adresowe"
  ui::LayoutGroup* GroupKsiegowe;    // "&3. Ustawienia księgowe"
  ui::LayoutGroup* GroupPozostale;   // "&4. Pozostałe dane"
  ui::DBEdit* NIP;
  ui::DBEdit* KODDE;
  ui::DBEdit* IDENTYFIK;
  QToolButton* BtnGus;  // "&GUS" and its menu entry MenuGusPobierz
  ui::DBEdit* NAZWASKR;
  ui::DBEdit* NAZWA1;
  ui::DBEdit* KOD;
  ui::DBLookupCombo* POCZTA;  // the post office of the code's Miastau.db row
  QLabel* LabelPoczta;        // the same, read-only, while the panel is not edited
  ui::DBEdit* MIASTO;
  ui::DBLookupCombo* ULICA;  // offers the phrases
  QPushButton* BtnDodajUlice;
  ui::DBEdit* NRDOM;
  ui::DBEdit* NRLOK;
  ui::DBLookupCombo* KONTODBIO;  // the receivables accounts (ClonKontaSprz)
  QPushButton* BtnKontoOdbiorcy;
  ui::DBLookupCombo* KONTOFIRM;  // the payables accounts (ClonKontaZak)
  QPushButton* BtnKontoDostawcy;
  ui::DBLabel* DBDopisek;  // the bound description box
  ui::Edit* DOPISEK;       // the description editor in its place while editing (upper case, 40 characters)
  QPushButton* BtnDopisz;  // adds the description to the phrases
  ui::PhraseList* PhraseList;
  ui::DBEdit* PRZELNAZ1;
  ui::DBEdit* PRZELNAZ2;
  ui::DBMaskEdit* PRZELRACH;
  ui::DBLabel* OSTDATA;
  QPushButton* BtnZapisz;  // "&Zapisz      "

  // The window's phrases (Dopisz.db of the year) and its two account lists, cursors over the chart of accounts
  // filtered to the receivables and the payables accounts.
  db::Dataset cdsSlowopisT;
  db::Dataset ClonKontaSprz;
  db::Dataset ClonKontaZak;

  // ---- the backstage view ----
  ui::BackstageView* BackstageKlienci;  // tabs TabZapisy, TabAnaliza, TabImport, TabImportCsv
  // The documents and analysis tabs; the members below for them are the part's own controls.
  std::unique_ptr<PostingsBackstage> postings_;
  QLabel* cxLabelZapisy;                 // the caption of the documents tab
  ui::DataGrid* cxGridZapisy;            // the contractor's documents (the data module's cdsNotyRejT)
  ui::PivotGrid* cxPivotAnaliza;         // "ANALIZA zapisów kontrahentów" over cdsNotyRejAnaliza
  QPushButton* BtnImportujKontrahentow;  // "Importuj kontrahentów"
  QPushButton* BtnImportCsv;             // "Importuj kontrahentów z *.CSV"

  // The entries of one contractor across years for report 212 (ContractorHistory.h).
  db::Dataset MemtblRozlK;

  // What the workbook export writes.
  enum ExportSource { ExportContractors = 0, ExportDocuments = 1, ExportPivot = 2 };
  bool BackstageOpen() const { return backstageOpen_; }
  ExportSource CurrentExportSource() const { return exportSource_; }

  // Runs a ribbon item or pop-up entry by its name.
  void RunCommand(const QString& name);
  // A contractor is being edited in the data panel.
  bool Editing() const { return editing_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void reject() override;  // Esc
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The caption of the first group of the data panel, followed by the edited contractor's symbol.
  static constexpr const char* FirstGroupCaption = "&1. Dane główne";

  // ---- the window's parts ----
  void buildRibbon();
  QHBoxLayout* buildSearchBar();
  ui::DataGrid* buildGrid();
  void buildPopup();
  void connectGrid();
  // The data panel (QJ_FirmyRAPanel.cpp): its four groups, the column of the save and the handlers of its boxes.
  void buildPanel();
  void buildMainGroup();
  void buildAddressGroup();
  void buildAccountingGroup();
  void buildOtherGroup();
  QWidget* buildSaveColumn();
  void buildKeyOrder();
  void connectPanel();

  // ---- commands ----
  void BtnWczytajClick();
  void BtnNowyClick();
  void BtnEdytujClick();
  void BtnKasujClick();
  void BtnZamknijClick();
  void PopZmianaSymboluClick();
  void HelpClick();
  // NormalizeNewSymbol with the program's questions; the result also in InputText, a refusal in DialogAccepted.
  std::optional<std::string> NormalizeSymbol(std::string_view typed);

  // ---- the data panel ----
  void PrepareEditPanel();
  void OpenPhrases();
  void BtnZapiszClick();
  void CheckDuplicateNip();
  // Leaves the edit without saving (entering the grid, another row): typed field values stay in the row.
  void LeavePanelEdit();
  void SetGroupsEnabled(bool on);
  void GridEnter();
  void GridRowChanged();
  void CheckPanelClick(bool checked);
  // The post code of the row in Miastau.db: found, or added when it is a full code; the post office box and label
  // follow.
  void EnsurePostCode();
  void ShowPostOffice();

  // ---- field handlers ----
  void NIPExit();
  void MIASTOExit();
  void KODDEExit();
  void IDENTYFIKExit();
  void KODExit();
  void POCZTAEnter();
  void POCZTAExit();
  void NAZWA1Enter();
  void PRZELNAZ1Enter();
  void AccountExit(bool receivables);
  void AddAccountClick(bool receivables);
  void BtnDodajUliceClick();
  void BtnGusClick();
  bool AccountKeyDown(ui::DBLookupCombo* box, const QKeyEvent& key);

  // ---- the description editor and its phrases ----
  void BtnDopiszClick();

  // ---- the incremental search ----
  void ResetSearchFilter() { search_->reset(); }

  // ---- the turnover, printouts, transfer and VAT status (QJ_FirmyRADruk.cpp) ----
  void BtnObrotyClick();
  void PrintContractorEntries();
  void PrintContractorList();
  void BtnPrzelewClick();
  void PopStatusVatClick();
  // The full name and address line of the focused contractor into the window state.
  void TakeContractorAddress();
  // Back on ContractorSymbol in the register (without regard to case).
  void LocateContractor();

  // ---- the backstage view, the imports and the exports (QJ_FirmyRABackstage.cpp) ----
  void buildBackstage();
  void BackstageViewPopup();
  void BackstageViewTabChanged(const QString& tab);
  void BackstageViewCloseUp();
  void buildImportTabs();
  void connectBackstage();
  void FilterEntriesGrid();
  void BtnImportujKontrahentowClick();
  void BtnImportCsvClick();
  void HideExportColumns();
  void ShowExportColumns();
  void ExportToExcel(bool oldFormat);

  // The pop-up menu over the register's grid, or over the backstage's documents (the exports only).
  void ShowPopup(bool backstage, const QPoint& globalPos);
  void FocusGrid();
  void SetField(const char* field, const std::string& value);
  std::string Field(const char* field) const;

  ui::DataSource klienciSource_;  // cdsKlienciT
  ui::DataSource miastaSource_;   // Miastau.db on the row of the contractor's post code
  db::Table dopiszTable_;         // the provider of cdsSlowopisT
  db::Dataset streetPhrases_;     // a cursor over cdsSlowopisT for the street box
  db::Query qryPoczta_;           // the distinct post offices
  db::Dataset cdsPoczta_;         // their list
  ui::KeyNavigation* keys_ = nullptr;
  std::unique_ptr<GridSearch> search_;
  PhraseCompletion* phrases_ = nullptr;  // of the description editor
  std::string descriptionBefore_;
  std::string rememberedPostCode_;
  bool editing_ = false;
  bool postCodeRow_ = false;  // Miastau.db stands on the row of the edited contractor's post code
  bool postOfficeChosen_ = false;
  bool duplicateNip_ = false;
  std::string duplicateWarned_;  // the NIP and town whose duplicate was told while the boxes were left
  bool groupsEnabled_ = false;
  bool backstageOpen_ = false;
  bool headersFiltered_ = false;  // the backstage set its filter on the journal's headers
  ExportSource exportSource_ = ExportContractors;
  std::string contractorName_;     // NAZWA1 of the contractor of the entries report
  std::string contractorAddress_;  // its address line
};

// The help topic of the contractor register (F1 in the grid, the ribbon's help button).
inline constexpr std::string_view HelpTopicContractors = "Kontrahenci.html";

// ---- the entries ----------------------------------------------------------------------------------------------

// Mode 0, as the main window opens it (F3): the caller has set OpenMode := 0 and ContractorSymbol (the contractor
// to start on; empty: the document's contractor DocContractorSymbol); the window is created over `owner`, shown
// modally and released.
void ShowTFirmyORAH(QWidget* owner);

// Mode 1, for the document window's contractor step: OpenMode := 1, MainWindowReady := 0, NewContractorSymbol :=
// `newSymbol`; the window is created over `owner` (the document window), shown modally and released. A
// non-empty `newSymbol` (a symbol typed in the document that the register lacks) is offered at once as a new
// contractor. Afterwards NewContractorSymbol is emptied and the year's Miastau.db opened again when closed.
// Returns ContractorSymbol: the SYMBOLKL of the row focused when the window closed, whichever way it closed
// (Esc and "&Zamknij Kontrahentów" included); DialogAccepted tells whether the user chose it ("&Wczytaj <Enter>",
// Enter or a double click in the grid).
std::string ContractorPick(QWidget* owner, std::string_view newSymbol = {});

// The year's post codes (the data module's MiastauT) open again after a window that closes them; an error that
// stops it is shown.
void ReopenPostCodes();
