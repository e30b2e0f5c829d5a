// The contractor register's data panel PanelDane, in which one contractor is edited and saved: four groups of boxes
// bound to the focused contractor (main data, the address group of ContractorAddressGroup.h, accounting settings,
// other data), the column of the last document's date and the save, the phrase list of the description editor and
// the order in which Enter, Up and Down walk the boxes.
//
// While a contractor is edited its fields are checked one by one (the NIP, the EU code and identifier, the prefix
// of its accounts; none of them refuses a save), its description is completed from the year's phrases Dopisz.db
// (cdsSlowopisT, to which a saved description's longer words are added), its data can be taken from the business
// register (TQjGUSO) and its own receivables and payables accounts added to the chart of accounts (TKontaHO in
// mode 2). The save fills the defaults of empty boxes and writes the contractor to its file. The rules with
// numbers and texts are in ContractorRegister.h. The part reaches the window only through ContractorWindowSide.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <string>

#include "ContractorAddressGroup.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datasource.h"
#include "ui/dblookupcombo.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/phraselist.h"

class ContractorWindowSide;
class PhraseCompletion;
class QKeyEvent;
class QToolButton;

namespace ui {
class KeyNavigation;
}

class ContractorFieldsPanel : public QObject {
 public:
  explicit ContractorFieldsPanel(ContractorWindowSide& side);
  ~ContractorFieldsPanel() override;
  ContractorFieldsPanel(const ContractorFieldsPanel&) = delete;
  ContractorFieldsPanel& operator=(const ContractorFieldsPanel&) = delete;

  // The panel (hidden, its groups disabled) and the phrase list as children of `window`, the boxes' handlers wired.
  void build(QWidget* window);
  // The boxes' events watched and the description editor's phrase completion started.
  void watchEvents();

  // The panel's phrases (Dopisz.db of the year) and its two account lists, cursors over the chart of accounts
  // filtered to the receivables and the payables accounts.
  db::Dataset cdsSlowopisT;
  db::Dataset ClonKontaSprz;
  db::Dataset ClonKontaZak;

  // ---- each box named by its field (the cursors above outlive the address group's over the phrases) ----
  QWidget* PanelDane = nullptr;
  ui::LayoutGroup* GroupDaneGlowne = nullptr;  // "&1. Dane główne"
  ui::LayoutGroup* GroupKsiegowe = nullptr;    // "&3. Ustawienia księgowe"
  ui::LayoutGroup* GroupPozostale = nullptr;   // "&4. Pozostałe dane"
  ui::DBEdit* NIP = nullptr;
  ui::DBEdit* KODDE = nullptr;
  ui::DBEdit* IDENTYFIK = nullptr;
  QToolButton* BtnGus = nullptr;  // "&GUS" and its menu entries MenuGusPobierz and PopStatusVat
  ui::DBEdit* NAZWASKR = nullptr;
  ui::DBEdit* NAZWA1 = nullptr;
  ContractorAddressGroup Address;          // "&2. Dane adresowe"
  ui::DBLookupCombo* KONTODBIO = nullptr;  // the receivables accounts (ClonKontaSprz)
  QPushButton* BtnKontoOdbiorcy = nullptr;
  ui::DBLookupCombo* KONTOFIRM = nullptr;  // the payables accounts (ClonKontaZak)
  QPushButton* BtnKontoDostawcy = nullptr;
  ui::DBLabel* DBDopisek = nullptr;  // the bound description box
  ui::Edit* DOPISEK = nullptr;       // the description editor in its place while editing (upper case, 40 characters)
  QPushButton* BtnDopisz = nullptr;  // adds the description to the phrases
  ui::PhraseList* PhraseList = nullptr;
  ui::DBEdit* PRZELNAZ1 = nullptr;
  ui::DBEdit* PRZELNAZ2 = nullptr;
  ui::DBMaskEdit* PRZELRACH = nullptr;
  ui::DBLabel* OSTDATA = nullptr;
  QPushButton* BtnZapisz = nullptr;  // "&Zapisz      "

  // ---- the window's flow ----
  // The account lists over the data module's chart (when open).
  void OpenAccountLists();
  // The boxes over the contractors (nullptr: released).
  void BindContractors(db::Dataset* contractors);
  // The captions of the account boxes with the receivables and payables prefixes.
  void ShowAccountCaptions();
  // The window closes: the edit left, what was typed kept in the rows, the phrases written, the lists released.
  void Close();

  // ---- the edit ----
  bool Editing() const { return editing_; }
  void BtnEdytujClick();
  void BtnZapiszClick();
  // Leaves the edit without saving (entering the grid, another row): typed field values stay in the row.
  void LeavePanelEdit();
  void PostTyped() { klienciSource_.post(); }
  void GridEnter();
  void GridRowChanged();
  void CheckPanelClick(bool checked);
  // The VAT-status page of the ministry opened; the focus back to the NIP.
  void PopStatusVatClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The caption of the first group of the data panel, followed by the edited contractor's symbol.
  static constexpr const char* FirstGroupCaption = "&1. Dane główne";

  void buildMainGroup();
  void buildAccountingGroup();
  void buildOtherGroup();
  QWidget* buildSaveColumn();
  void buildKeyOrder();
  void connectPanel();

  void PrepareEditPanel();
  void OpenPhrases();
  // Another contractor with the NIP in the town: the mark set and the warning shown (leaving a box: once for a
  // NIP and town; the save: always).
  void CheckDuplicateNip(bool atSave);
  void SetGroupsEnabled(bool on);

  // ---- field handlers ----
  void NIPExit();
  void MIASTOExit();
  void KODDEExit();
  void IDENTYFIKExit();
  void NAZWA1Enter();
  void PRZELNAZ1Enter();
  void AccountExit(bool receivables);
  void AddAccountClick(bool receivables);
  void BtnGusClick();
  bool AccountKeyDown(ui::DBLookupCombo* box, const QKeyEvent& key);
  void BtnDopiszClick();

  ContractorWindowSide& side_;
  QWidget* window_ = nullptr;
  ui::DataSource klienciSource_;  // cdsKlienciT
  db::Table dopiszTable_;         // the provider of cdsSlowopisT
  ui::KeyNavigation* keys_ = nullptr;
  PhraseCompletion* phrases_ = nullptr;  // of the description editor
  std::string descriptionBefore_;
  bool editing_ = false;
  bool duplicateNip_ = false;
  std::string duplicateWarned_;  // the NIP and town whose duplicate was told while the boxes were left
  bool groupsEnabled_ = false;
};
