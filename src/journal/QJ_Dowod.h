// The document window TODowRRH ("QJ-Dowód - Rozrachunki"): one journal document of the data module's current
// header (cdsNotyRejT) with its posting lines (cdsNotyT, the detail of the header), viewed, entered and posted.
//
// The document commands of the main window create it with the main window as owner, show it modally and
// release it. Creating it (FormCreate) fills the date boxes, opens the year parameters, the phrase dictionary and
// the journals, and - for a document that may be edited (EditAllowed) - takes its lines off the account balances
// and writes the renumbered lines together with the header. Showing it (FormShow) lays the window out by
// document group, sets the read-only mode of a posted document and puts the focus. Every way of leaving it (the
// save button "&Zapisz", the close box, Escape) runs the close (FormCloseQuery, then FormClose): the header
// checks may keep it open; otherwise the lines go back on the balances, the posting status is decided and the
// document is written whole (DocumentPosting.h, DocumentWrite.h).
//
// The window is built once with every control under its component name; the VAT register block is a part of
// its own (DocumentVatBlock.h) that the window owns and whose controls it names as its own. The handlers are
// spread over the files of the unit by topic (QJ_Dowod.cpp: creation, showing and closing; QJ_DowodForm.cpp: the
// controls and their layout; QJ_DowodLines.cpp: the posting grid, the totals and the save button;
// QJ_DowodEdit.cpp: the line editor - adding and deleting lines, the account and amount boxes, the grid's keys and
// the settlements command; QJ_DowodOpis.cpp: the line and header descriptions with their phrases;
// QJ_DowodHeader.cpp: the header boxes - booking day, dates, contractor, invoice number and its list, journal -
// and the header checks of the close; QJ_DowodVat.cpp and QJ_DowodZakup.cpp: the VAT block's handlers).
#pragma once

#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentPosting.h"
#include "DocumentVatBlock.h"
#include "HeaderChecks.h"
#include "VatSplit.h"
#include "VoucherPrintouts.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/modalform.h"
#include "ui/phraselist.h"
#include "ui/statusbar.h"

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QResizeEvent;
class QMenu;
class QPlainTextEdit;
struct OtherTransactionItems;

// The topic of the online help on documents.
inline constexpr std::string_view HelpTopicDocument = "Dowody.html";

class TODowRRH : public ui::ModalForm, public DocumentState {
 public:
  explicit TODowRRH(QWidget* owner = nullptr);
  ~TODowRRH() override;

  // ---- header: dates, contractor, invoice, description, journal -------------------------------------------
  ui::LayoutGroup* LayDopisek;          // "Dowód gr. " + the group's caption
  ui::LayoutGroup* LayDaneDokumentu;    // dates, contractor and invoice
  ui::LayoutGroup* LayDataKsiegowania;  // the booking date
  ui::MaskEdit* cxMaskRok;              // year of the booking date (read only)
  ui::MaskEdit* cxMaskEMc;              // month of the booking date (read only)
  ui::MaskEdit* cxMaskEdit1;            // day of the booking date, "!99;1; "
  ui::LayoutItem* LayDataWystawienia;   // "&2 Data płatności  "
  ui::DateEdit* cxData3;                // payment date
  ui::LayoutGroup* LayDatyVat;          // the VAT date
  ui::DateEdit* cxData2;                // VAT date
  ui::LayoutItem* LabNabSprz;           // "&4 Nabywca" / "&4 Sprzedawca"
  ui::LookupCombo* edtSymbKl;           // contractor (DSYMBOLKL), list of the contractors
  QToolButton* KontrahentBtn;           // "Kontrahenci" with its menu
  QLabel* LabNazwa;
  QLabel* LabAdres;
  ui::LayoutItem* LabFaktura;             // invoice number
  ui::DBEdit* cxDBDFAKTZ;                 // DFAKTZ
  QToolButton* FakturyBtn;                // the list of the month's invoices
  ui::DataGrid* cxGrid3;                  // the invoice list (hidden)
  ui::LayoutItem* LayDopisz;              // the header description
  ui::Edit* edtSlowka;                    // TEKST
  QPushButton* BtnOpis;                   // adds the header description to the phrases
  ui::LayoutGroup* LayDziennik;           // the journal
  ui::LookupCombo* cxDBLookupComboBoxDz;  // TRANSR, list of Dzienniqj.db

  // ---- VAT register block: a part of its own (DocumentVatBlock.h), its controls under their component names ----
  DocumentVatBlock VatBlock;
  ui::LayoutGroup*& LayDaneVAT = VatBlock.LayDaneVAT;
  ui::LayoutGroup*& PanVat = VatBlock.PanVat;
  ui::LayoutGroup*& LayGrVat = VatBlock.LayGrVat;
  ui::LayoutItem*& LayNetto22 = VatBlock.LayNetto22;
  ui::LayoutItem*& LayVAT22 = VatBlock.LayVAT22;
  ui::DBEdit*& cxDBNetto22 = VatBlock.cxDBNetto22;
  ui::DBEdit*& cxDBVat22 = VatBlock.cxDBVat22;
  ui::DBEdit*& cxDBNetto07 = VatBlock.cxDBNetto07;
  ui::DBEdit*& cxDBVat07 = VatBlock.cxDBVat07;
  ui::LayoutGroup*& LayDyst1 = VatBlock.LayDyst1;
  ui::LayoutItem*& LayOpisVat05 = VatBlock.LayOpisVat05;
  ui::LayoutItem*& LayStawkaVat05 = VatBlock.LayStawkaVat05;
  ui::LayoutItem*& LaycxDBNetto05 = VatBlock.LaycxDBNetto05;
  ui::LayoutItem*& LaycxDBVat05 = VatBlock.LaycxDBVat05;
  ui::DBEdit*& cxDBNetto05 = VatBlock.cxDBNetto05;
  ui::DBEdit*& cxDBVat05 = VatBlock.cxDBVat05;
  ui::DBEdit*& cxDBNetto03 = VatBlock.cxDBNetto03;
  ui::DBEdit*& cxDBVat03 = VatBlock.cxDBVat03;
  ui::DBEdit*& cxDBNetto00 = VatBlock.cxDBNetto00;
  ui::DBEdit*& cxDBNetto00Zw = VatBlock.cxDBNetto00Zw;
  ui::LayoutGroup*& LayRazemVAT = VatBlock.LayRazemVAT;
  ui::DBEdit*& cxDBNettoSum = VatBlock.cxDBNettoSum;
  ui::DBEdit*& cxDBVatSum = VatBlock.cxDBVatSum;
  ui::DBEdit*& cxDBSumBrutto = VatBlock.cxDBSumBrutto;
  ui::LayoutItem*& LayNKUP = VatBlock.LayNKUP;
  ui::Edit*& cxStawkaVat22 = VatBlock.cxStawkaVat22;
  ui::Edit*& cxStawkaVat07 = VatBlock.cxStawkaVat07;
  ui::Edit*& cxStawkaVat05 = VatBlock.cxStawkaVat05;
  ui::Edit*& cxStawkaVat03 = VatBlock.cxStawkaVat03;
  ui::Edit*& cxStawkaVat00 = VatBlock.cxStawkaVat00;
  ui::Edit*& cxStawkaVatZW = VatBlock.cxStawkaVatZW;
  ui::LayoutGroup*& PanGr70 = VatBlock.PanGr70;
  ui::LayoutItem*& LabNotaSprz = VatBlock.LabNotaSprz;
  ui::DBEdit*& cxDBNetto00Zw2 = VatBlock.cxDBNetto00Zw2;
  ui::LayoutGroup*& ScrollSprz = VatBlock.ScrollSprz;
  ui::LookupCombo*& cxDBLookupComboBox2 = VatBlock.cxDBLookupComboBox2;
  QPlainTextEdit*& cxMemo2 = VatBlock.cxMemo2;
  ui::LayoutItem*& LabNettoSp = VatBlock.LabNettoSp;
  ui::DBEdit*& cxDBNettoPoz = VatBlock.cxDBNettoPoz;
  ui::LayoutItem*& LabVatSp = VatBlock.LabVatSp;
  ui::DBEdit*& cxDBVatPoz = VatBlock.cxDBVatPoz;
  ui::LayoutGroup*& ScrollZak = VatBlock.ScrollZak;
  ui::LayoutItem*& LayTypZakupu = VatBlock.LayTypZakupu;
  ui::LookupCombo*& cxDBLookupComboBox1 = VatBlock.cxDBLookupComboBox1;
  QPlainTextEdit*& cxMemo1 = VatBlock.cxMemo1;
  ui::LayoutGroup*& LayProcKosztow = VatBlock.LayProcKosztow;
  ui::ListCombo*& cxComboBox1 = VatBlock.cxComboBox1;

  // ---- posting lines ---------------------------------------------------------------------------------------
  ui::LayoutGroup* LabEdycja;   // "&Edytuj pozycje dowodu"
  ui::DBEdit* cxDBLp;           // LP (read only)
  ui::LookupCombo* CBWinien;    // KONTO1 over cdsSymbolWN
  ui::LookupCombo* CBMa;        // KONTO2 over cdsSymbolMA
  ui::DBEdit* cxEKWOTA;         // KWOTA
  ui::LayoutItem* LayDopisz2;   // "Opis pozycji dekretu ( max 80 znaków )"
  ui::Edit* edtSlowka2;         // the line description being typed
  ui::DBEdit* cxDBDopisek;      // OPIS (read only)
  ui::LayoutItem* LayBtnOpis2;  // "Dodaj"
  QPushButton* BtnOpis2;
  ui::DataGrid* GridNoty;        // view "gvNoty"
  ui::PhraseList* DBGridSlowka;  // the phrase list (hidden)
  QLabel* PanelWN;
  QLabel* PanelMA;
  ui::LayoutItem* LaySumaRoznica;  // "Suma DOWODU" / "Różnica Wn-Ma"
  QLabel* PanelSUM;

  // ---- buttons and status bar ------------------------------------------------------------------------------
  QPushButton* ZapisDow;    // "&Zapisz"
  QPushButton* NowyRekBtn;  // "&Nowy"
  QPushButton* KasujBtn;    // "&Usuń"
  QPushButton* BtnSzabl;    // "&Szablon" / "&Księguj"
  QPushButton* RozrachBtn;  // "&Rozrachunki"
  ui::LayoutItem* LayImportBZ;
  QPushButton* ImportBZ;
  QToolButton* DrukujBtn;     // "&Drukuj"
  QMenu* WDRMenu;             // the voucher menu
  QPushButton* HelpBtn;       // "&Pomoc  "
  ui::StatusBar* StatusBar1;  // panels "WN" (0) and "MA" (1)

  // ---- the window's datasets -------------------------------------------------------------------------------
  db::Dataset cdsSymbolWN;  // the account lists of the Wn and Ma boxes (clones of the chart)
  db::Dataset cdsSymbolMA;
  db::Dataset ClonKontaWN;  // the current line's accounts (clones following KONTO1 / KONTO2)
  db::Dataset ClonKontaMA;
  db::Dataset CloncdsFakt_kontrahT;  // the invoice numbers by Faktura (groups 1..29)
  db::Dataset cdsSlowopisT;          // the description phrases of Dopisz.db
  db::Table TypSprzT;                // the sales and purchase type tables of SYSTEM
  db::Table TypZakT;

  // ---- state the line handlers share ------------------------------------------------------------------------
  enum class PhraseTargetKind { None, Header, Line };
  bool FieldKeyDown = false;  // a key went down in the focused box
  PhraseTargetKind PhraseTarget = PhraseTargetKind::None;
  bool InvoiceListNavClick = false;
  int LineCount = 0;            // the document's lines as last counted
  bool LineEditable = false;    // the current line's accounts may be changed
  std::string CarriedLineText;  // the description a new line inherits
  // The contractor of the document as ShowContractorData found it (DOPISEK; the printouts' name, address and
  // bank account).
  std::string ContractorNote;
  std::string ContractorName;
  std::string ContractorAddressText;
  std::string ContractorBankAccount;
  // The mask number of the class found last while a symbol was typed; kept for the whole run.
  inline static int AccountMaskNumber = 0;

  // ---- purchases: the type box, the car cost share and the split of groups 22, 23, 26, 27 (QJ_DowodZakup.cpp) --
  // Net + full VAT of each rate slot at its last split in group 22 or 26 (SlotGross22 .. SlotGross03); cleared
  // whenever a document is shown and whenever its amounts are emptied.
  SlotGrosses SlotGross{};
  // The keys of the purchase-type and cost-share boxes (the lists closed); true when the key was used.
  bool purchaseBoxKeyDown(QObject* box, const QKeyEvent& key);
  // The cost-share list closed on a choice: CarCostChoice and the program-wide CarCostShare follow it.
  void cxComboBox1PropertiesCloseUp();
  // The rules of the purchase type just chosen (its questions, the correction codes, the first slot's captions,
  // the focus); true when they changed the type, whose description is then to be shown again.
  bool ApplyPurchaseTypeRules();
  // Entering the first net box of a split group with an empty first VAT: the cost share of group 22 and the
  // warning on how the split works.
  void ShowSplitEntryWarning();
  // Leaving net box `slot` (rate `rate`, entered with `netOnEnter`) of a split group, after the two-decimal check:
  // the split of a first entry with its report, or question Q on a changed net.
  void SplitNetOfSlot(int slot, double rate, double netOnEnter, ui::DBEdit& netBox);
  // The regime of the split for the document shown.
  SplitContext CurrentSplitContext() const;

  // ---- handlers -------------------------------------------------------------------------------------------
  // Totals of the lines: DocWnTotal, DocMaTotal, DocBalanced, DocTotal, the panels and their colours.
  void UpdateDocumentTotals();
  // "&Zapisz": closes the window; an unbalanced document that may be edited stays open with the warning.
  void ZapisDowClick();
  // "&Pomoc  ": the help topic on documents; the focus returns to the grid.
  void HelpBtnClick();
  // Adds a phrase to the description dictionary of the window (cdsSlowopisT).
  void AddDescriptionPhrase(std::string_view text);
  // The status bar names the accounts of the current line.
  void ShowLineAccounts();
  // "&Szablon" / "&Księguj" (QJ_DowodSzabl.cpp): a sales or purchase document without postings yet is filled from
  // a posting template chosen in TOSzablH; the window stays open and the focus goes to the grid or the header
  // description.
  void BtnSzablClick();

  // ---- the line editor (QJ_DowodEdit.cpp) -----------------------------------------------------------------
  // "&Nowy": the empty last line reused, else a new line; the focus to the Wn box.
  void NowyRekBtnClick();
  // "&Usuń": the current line deleted after the question (the only line blanked), written with the header.
  void KasujBtnClick();
  // "&Rozrachunki": the current line's settlement account handed to the settlement window.
  void RozrachBtnClick();
  // The symbol typed in an account box checked and found in the chart (a missing one through the chart of
  // accounts); leaves it in AccountSymbol and in the box. True when the focus is to return to the box (a symbol
  // not beginning with three digits, or the chart shown), which the caller does once the line is written.
  // `unchanged`: the chart was left without choosing or adding an account; the box shows the line's own account
  // again and the line is not to be written.
  bool EnsureAccountExists(ui::LookupCombo& box, bool& unchanged);
  // The editable line description takes the place of the read-only one.
  void ShowLineDescriptionEditor();
  // The phrase list filtered by `prefix` under `box`: shown from the third character, hidden when nothing matches.
  void FilterPhraseList(ui::Edit& box, const std::string& prefix);

  // ---- the header (QJ_DowodHeader.cpp) -------------------------------------------------------------------
  // The contractor of `symbol` looked up and shown (LabNazwa, LabAdres; name, address, NIP, note, bank account,
  // TemplateNo and DocWorkText by the group's side); an unknown symbol clears them and becomes NewContractorSymbol.
  void ShowContractorData(const std::string& symbol);
  // The typed contractor shown, or - when there is none or it is unknown - the contractor register in its pick
  // mode over the window; the box shows ContractorSymbol at the end.
  void PickContractor();
  // "Kontrahenci" and "Wczytaj moduł Kontrahenci": the box emptied and the register opened.
  void KontrahentBtnClick();
  // The business-register look-up for viewing, on the NIP of the current contractor row.
  void GusMenuClick();
  // The ministry's VAT-status page in the desktop's browser.
  void VatStatusMenuClick();
  // The invoice list of the group and the month under the invoice box, on the typed number or its last row.
  void ShowInvoiceList();

  // ---- the import button and the vouchers (QJ_DowodImportBZ.cpp, QJ_DowodDruk.cpp) -------------------------
  // The import button by group: the opening balance from the previous year's closing balance (0), the statement
  // imports (30, 40, 60); the focus to the grid in any other group.
  void ImportBZClick();
  // "&Drukuj": the voucher menu under the button, or PK no. 1 (the note in group 70) at once, by group.
  void DrukujBtnClick();
  // The voucher of the menu choice in PrintCode (1..4) filled, checked and shown in the preview.
  void PrintVoucher();
  // The value handler of the voucher templates.
  std::optional<report::Value> frxRepDowGetValue(std::string_view name) const;
  db::Dataset cdsBZ;      // the previous year's closing balance while it is imported
  VoucherValues Voucher;  // the values of the last voucher printed
  // ---- the VAT register block (QJ_DowodVat.cpp) --------------------------------------------------------------
  double NetOnEnter = 0;          // the slot's net when its box was entered
  bool EntryRejected = false;     // the last amount checked had a third decimal
  bool LeftByUpArrow = false;     // an Up arrow left a box of the block (cleared entering the fourth VAT box)
  std::string PreviousSalesType;  // DSTRANSPOZ when the sales type list was opened
  // The four rate slots' boxes (0 first rate .. 3 fourth rate).
  ui::DBEdit* NetBox(int slot) const;
  ui::DBEdit* VatBox(int slot) const;
  // The net exit of groups 22, 23, 26 and 27, after the two-decimal check: the split of the invoice's amounts
  // into deductible and non-deductible parts. It puts the header row into edit mode only to write what it
  // computed, and posts it then (a post shows every box of the row anew).
  void ApplyNetExitSplit(int slot);
  // The warnings shown when the user enters the first net box (after NetOnEnter was taken).
  void ShowFirstNetEntryWarnings();
  // The net exit of every other group: the VAT of a changed net, with the "Zmiana VAT " box when it changes.
  void ApplyOrdinaryNetExit(int slot);
  // The two-decimal check of a typed amount: its warning shown, EntryRejected set; true when it passes.
  bool CheckTwoDecimals(double amount);
  // The year's rate of a slot (STVAT22, STVAT07, STVAT05, STVAT03), or of a rate field; 0 without parameters.
  double SlotRate(int slot) const;
  double YearRate(const char* field) const;
  // The sales type list: opening keeps the type, closing applies the type's rules to the amounts and layout.
  void cxDBLookupComboBox2PropertiesInitPopup();
  void cxDBLookupComboBox2PropertiesCloseUp();
  // The purchase type list's closing: the editing buttons enabled, the type's description shown, its rules run.
  void cxDBLookupComboBox1PropertiesCloseUp();
  // The totals signal: the gross total and the sum panel black or red against the posting total.
  void VatTotalsSignal();

  // The panel and gross-total colour: red when SUMBRUTTO differs from DocTotal.
  bool grossTotalRed() const { return grossRed_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // QJ_DowodImportBZ.cpp, QJ_DowodDruk.cpp
  void connectImportAndPrint();
  void ImportOpeningBalance();
  void AdjustVoucherMenuItems();

  // QJ_DowodForm.cpp
  void buildHeader(QWidget* parent);
  void buildHeaderDates();
  void buildContractorBox();
  void buildInvoiceBox();
  void buildHeaderDescription(QWidget* parent, QBoxLayout* box);
  void buildJournalBox(QWidget* parent, QBoxLayout* box);
  void buildLines(QWidget* parent);
  void buildButtons(QWidget* parent);
  void buildKeyOrder();
  // QJ_DowodZakup.cpp
  void connectPurchaseBoxes();
  void ResetPurchaseSplit();
  bool cxComboBox1KeyDown(const QKeyEvent& key);
  bool cxDBLookupComboBox1KeyDown(const QKeyEvent& key);

  // QJ_Dowod.cpp
  void ShowDates();
  void OpenYearParameters();
  void OpenPhrasesAndMasks();
  void TakeOffLines();
  void MakeClones();
  void OpenJournals();
  void ApplyGroupLayout();
  // The contractor, post-code and import items by group.
  void ApplyContractorAndImportItems();
  void ApplyReadOnlyMode();
  void PlaceFocus();
  CloseContext MakeCloseContext() const;
  void WriteDocument();
  void CloseWindowTables();
  // A notice of the core shown as the window's message box.
  static void Show(const Notice& notice);

  // QJ_DowodHeader.cpp
  void connectHeader();
  bool headerEvent(QObject* watched, QEvent* event);
  void BookingDayExit();
  void RedateLines();
  bool DateBoxKeyDown(ui::DateEdit& box, const QKeyEvent& key);
  void ContractorEnter();
  bool ContractorKeyDown(const QKeyEvent& key);
  void ContractorKeyUp(const QKeyEvent& key);
  void ContractorExit();
  void OpenPostcodes();
  void InvoiceExit();
  bool InvoiceKeyDown(const QKeyEvent& key);
  void ReturnFromInvoiceList();
  void HideInvoiceList();
  bool JournalKeyDown(const QKeyEvent& key);
  HeaderValues ReadHeaderValues() const;
  QWidget* HeaderBoxWidget(HeaderBox box) const;
  // The check of the whole header at the close (editable documents only): refusals set CloseRefused, focus
  // their box and show their warning; a document without postings is marked DocIncomplete.
  void ValidateDocumentHeader();

  // QJ_DowodVat.cpp
  std::vector<ui::DBEdit*> VatBlockBoxes() const;
  void connectVatBlock();
  bool vatBlockEvent(QObject* watched, QEvent* event);
  // The exits act only on a box the focus entered (a box the focus passed while a message was shown was never
  // typed in); true for the box entered last, which then counts as left.
  bool TakeEntry(QWidget* box);
  void NetEnter(int slot, bool byUser);
  void NetExit(int slot);
  void VatExit(int slot);
  void ZeroOrExemptExit(ui::DBEdit& box, const char* field);
  void cxDBNettoPozExit();
  void cxDBVatPozExit();
  bool cxDBNetto22KeyDown(ui::DBEdit& box, const QKeyEvent& key);
  void SalesListClosed();
  bool cxDBLookupComboBox2KeyDown(const QKeyEvent& key);
  void ApplySalesTypeLayout(const std::string& type, bool domestic, const OtherTransactionItems& items);
  void PurchaseListClosed();
  void ShowPurchaseType();
  // Steps of the showing: the first slot's captions, the VAT panels, the type tables and the layout by type;
  // the window size by VAT status.
  void ApplyVatLayout();
  void ApplyVatStatusSize();

  // QJ_DowodLines.cpp
  void buildGridColumns();
  void ColourSumPanel();

  // QJ_DowodEdit.cpp
  void connectLineEditor();
  bool lineEditorEvent(QObject* watched, QEvent* event);
  void AccountBoxEnter(ui::LookupCombo& box);
  bool AccountBoxKeyDown(ui::LookupCombo& box, const QKeyEvent& key);
  void AccountBoxKeyUp(ui::LookupCombo& box, const QKeyEvent& key);
  void AccountBoxExit(ui::LookupCombo& box);
  void AmountEnter();
  void AmountExit();
  bool AmountKeyDown(const QKeyEvent& key);
  void GridEnter();
  bool GridKeyDown(const QKeyEvent& key);
  void GridOpen();
  void SaveFromGrid();
  // QJ_DowodOpis.cpp
  void LineDescriptionEnter();
  void LineDescriptionExit();
  bool LineDescriptionKeyDown(const QKeyEvent& key);
  bool LineDopisekKeyDown(const QKeyEvent& key);
  void HeaderDescriptionEnter();
  void HeaderDescriptionExit();
  bool HeaderDescriptionKeyDown(const QKeyEvent& key);
  bool DescriptionKeyDown(const QKeyEvent& key, ui::Edit& box, const std::function<void()>& back,
                          const std::function<void()>& onward, const std::function<void()>& insert);
  void DescriptionKeyUp(ui::Edit& box);
  bool PhraseListKeyDown(const QKeyEvent& key);
  void InsertChosenPhrase();
  void EndPhraseCompletion();
  ui::Edit* PhraseBox() const;
  bool LinkedLineRefused(bool amountBox);
  void FocusGrid();
  void ApplyLineChanges();
  void resizeEvent(QResizeEvent* event) override;

  ui::DataSource headerSource_;
  ui::DataSource lineSource_;
  ui::KeyNavigation* keys_ = nullptr;
  // Follows the current posting line: the status bar names its accounts.
  struct LineWatch : db::DatasetObserver {
    explicit LineWatch(TODowRRH& w) : window(w) {}
    void currentChanged() override { window.ShowLineAccounts(); }
    void endReset() override { window.ShowLineAccounts(); }
    TODowRRH& window;
  };
  std::unique_ptr<LineWatch> lineWatch_;
  bool grossRed_ = false;
  bool amountRefused_ = false;  // the amount box refused its amount: the line waits unposted
  bool closing_ = false;
  QWidget* enteredBox_ = nullptr;  // the amount box of the VAT block the focus entered last
};
