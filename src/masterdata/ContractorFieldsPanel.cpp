// The contractor register's data panel: its groups as built, opening a contractor for editing and leaving it, the
// save with its defaults and the duplicate-NIP check, the checks of the boxes as they are left, the contractor's
// own accounts, the business-register look-up and the description editor with its phrases.
#include "ContractorFieldsPanel.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorHistory.h"
#include "ContractorPanelBoxes.h"
#include "ContractorRegister.h"
#include "ContractorWindowSide.h"
#include "Messages.h"
#include "PanelValueBox.h"
#include "PhraseCompletion.h"
#include "QJ_DM.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "QJ_Linki.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "text/nip.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

// The mask holds 26 digits, two and then six groups of four. With the six spaces between the
// groups the shown text is 32 characters long, and buildOtherGroup sizes the box for 33 zeros so
// that it fits.
const char* const BankAccountMask = "99 9999 9999 9999 9999 9999 9999";

}  // namespace

ContractorFieldsPanel::ContractorFieldsPanel(ContractorWindowSide& side)
    : Address(side), side_(side), dopiszTable_(std::string(), "Dopisz.db") {}

// The phrase completion goes first, as it works on DOPISEK, PhraseList and cdsSlowopisT. When
// build never ran, PanelDane and the box pointers are still null and there is nothing to detach.
// Otherwise the boxes are used here, so this object must be destroyed before the window deletes
// its child widgets.
ContractorFieldsPanel::~ContractorFieldsPanel() {
  delete phrases_;
  if (PanelDane == nullptr) return;
  for (QObject* watched : std::initializer_list<QObject*>{KONTODBIO, KONTOFIRM, NAZWA1, PRZELNAZ1, PRZELRACH})
    watched->removeEventFilter(this);
  // The two cursors and the phrases are members of this object while the boxes belong to the
  // window and may live longer, so the boxes let go of their datasets here.
  for (ui::LookupCombo* box : {KONTODBIO, KONTOFIRM}) box->setListDataset(nullptr);
  PhraseList->setDataset(nullptr);
  klienciSource_.setDataset(nullptr);
}

// ---- construction ----------------------------------------------------------------------------------------------

void ContractorFieldsPanel::build(QWidget* window) {
  // The order matters: each build function creates its group and boxes under PanelDane, the grid
  // then places the finished groups, and the key order and the handlers come last because they use
  // the pointers of every box. No dataset is needed yet; BindContractors and OpenAccountLists
  // supply the data later.
  window_ = window;
  PanelDane = new QWidget(window);
  PanelDane->setObjectName("PanelDane");
  auto* grid = new QGridLayout(PanelDane);
  grid->setContentsMargins(8, 0, 8, 8);
  klienciSource_.setAutoEdit(true);
  buildMainGroup();
  Address.build(PanelDane, klienciSource_, cdsSlowopisT);
  buildAccountingGroup();
  buildOtherGroup();
  grid->addWidget(GroupDaneGlowne, 0, 0);
  grid->addWidget(Address.GroupAdres, 0, 1);
  grid->addWidget(GroupKsiegowe, 1, 0);
  grid->addWidget(GroupPozostale, 1, 1);
  grid->addWidget(buildSaveColumn(), 0, 2, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // The phrases, over the window's other controls under the description editor.
  PhraseList = new ui::PhraseList(window);
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  // Needs the address group's boxes as well as the panel's own, so it can run only after
  // Address.build and the three group builders.
  buildKeyOrder();
  connectPanel();
  PanelDane->hide();
  SetGroupsEnabled(false);
}

// ---- 1. the main data ----
void ContractorFieldsPanel::buildMainGroup() {
  using contractor_panel::boundEdit;
  using contractor_panel::row;
  ui::DataSource& k = klienciSource_;
  GroupDaneGlowne = new ui::LayoutGroup(QString::fromUtf8(FirstGroupCaption), PanelDane);
  GroupDaneGlowne->setObjectName("GroupDaneGlowne");
  NIP = boundEdit(GroupDaneGlowne, "NIP", k, 13);
  NIP->setKeyFilter(ui::KeyFilter::LettersDigitsUpper);
  NIP->setMaxChars(13);
  KODDE = boundEdit(GroupDaneGlowne, "KODDE", k, 3);
  KODDE->setUpperCase(true);
  KODDE->setMaxChars(3);
  KODDE->setMaximumWidth(KODDE->minimumWidth());
  IDENTYFIK = boundEdit(GroupDaneGlowne, "IDENTYFIK", k, 12);
  IDENTYFIK->setUpperCase(true);
  IDENTYFIK->setMaxChars(14);
  BtnGus = new QToolButton(GroupDaneGlowne);
  BtnGus->setObjectName("BtnGus");
  BtnGus->setText("&GUS");
  BtnGus->setToolTip(QString::fromUtf8("Sprawdź dane firmy z bazy GUS, MF i KRS"));
  BtnGus->setPopupMode(QToolButton::MenuButtonPopup);
  // Click focus keeps the button out of the Tab walk, so the keyboard goes from the NIP straight
  // on to the EU code.
  BtnGus->setFocusPolicy(Qt::ClickFocus);
  auto* gusMenu = new QMenu(BtnGus);
  gusMenu->setObjectName("MenuGus");
  QAction* gusFetch = gusMenu->addAction(QString::fromUtf8("&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd"));
  gusFetch->setObjectName("MenuGusPobierz");
  QAction* vatStatus =
      gusMenu->addAction(QString::fromUtf8("MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym"));
  vatStatus->setObjectName("PopStatusVat");
  // The status entry goes through the window's command, whereas the fetch entry calls the same
  // handler as a click on the button itself.
  connect(vatStatus, &QAction::triggered, this, ui::guard([this] { side_.RunCommand("PopStatusVat"); }));
  connect(gusFetch, &QAction::triggered, this, ui::guard([this] { BtnGusClick(); }));
  BtnGus->setMenu(gusMenu);
  NAZWASKR = boundEdit(GroupDaneGlowne, "NAZWASKR", k, 24);
  NAZWA1 = boundEdit(GroupDaneGlowne, "NAZWA1", k, 24);
  GroupDaneGlowne->addItem("ItemNip", "  NIP", row({{NIP, 1}, {BtnGus, 0}}));
  GroupDaneGlowne->addItem("ItemUe", "UE-identyfikator", row({{KODDE, 0}, {IDENTYFIK, 1}}));
  GroupDaneGlowne->addItem("ItemNazwaSkr", QString::fromUtf8("Nazwa skr."), NAZWASKR);
  GroupDaneGlowne->addItem("ItemNazwa1", QString::fromUtf8("Nazwa pełna"), NAZWA1);
}

// ---- 3. the accounting settings ----
void ContractorFieldsPanel::buildAccountingGroup() {
  using contractor_panel::row;
  using contractor_panel::smallButton;
  ui::DataSource& k = klienciSource_;
  GroupKsiegowe = new ui::LayoutGroup(QString::fromUtf8("&3. Ustawienia księgowe"), PanelDane);
  GroupKsiegowe->setObjectName("GroupKsiegowe");
  KONTODBIO = contractor_panel::boundLookup(GroupKsiegowe, "KONTODBIO", k, 14);
  KONTOFIRM = contractor_panel::boundLookup(GroupKsiegowe, "KONTOFIRM", k, 14);
  // Both boxes store the account's SYMBOL in the contractor, but the user may search by symbol or
  // by name. Their rows come from OpenAccountLists, so the drop-downs have no list until it has
  // run.
  for (ui::DBLookupCombo* box : {KONTODBIO, KONTOFIRM}) {
    box->setKeyField("SYMBOL");
    box->setFilterFields({"SYMBOL", "NAZWA"});
    box->setListColumns({ui::GridColumn("SYMBOL", "Symbol", 140), ui::GridColumn("NAZWA", "Nazwa", 300)});
  }
  BtnKontoOdbiorcy =
      smallButton(GroupKsiegowe, "BtnKontoOdbiorcy", "+", "Dodaj nowe konto dla wybranego odbiorcy - SPRZEDAŻ");
  BtnKontoDostawcy =
      smallButton(GroupKsiegowe, "BtnKontoDostawcy", "+", "Dodaj nowe konto dla wybranego dostawcy - ZAKUPY");
  // Two widgets share the place of the description. DBDopisek is bound to the field and is seen
  // outside an edit; DOPISEK is an unbound editor that PrepareEditPanel fills and shows, and
  // LeavePanelEdit hides. What is typed in DOPISEK therefore reaches the contractor only when
  // BtnZapiszClick hands its text to FillSaveDefaults.
  DBDopisek = valueBox(GroupKsiegowe, "DBDopisek", "DOPISEK", k, 24);
  DOPISEK = new ui::Edit(GroupKsiegowe);
  DOPISEK->setObjectName("DOPISEK");
  DOPISEK->setMaxChars(40);
  DOPISEK->setUpperCase(true);
  DOPISEK->setAutoSelect(false);
  DOPISEK->hide();
  BtnDopisz = smallButton(GroupKsiegowe, "BtnDopisz", "+", "Dodaj opis do listy podpowiadanych zdań");
  BtnDopisz->hide();
  GroupKsiegowe->addItem("ItemOdbiorca", "Odbiorca", row({{KONTODBIO, 1}, {BtnKontoOdbiorcy, 0}}));
  GroupKsiegowe->addItem("ItemDostawca", "Dostawca", row({{KONTOFIRM, 1}, {BtnKontoDostawcy, 0}}));
  GroupKsiegowe->addItem("ItemDopisek", QString::fromUtf8("Domyślny opis"),
                         row({{DBDopisek, 1}, {DOPISEK, 1}, {BtnDopisz, 0}}));
}

// ---- 4. other data ----
void ContractorFieldsPanel::buildOtherGroup() {
  ui::DataSource& k = klienciSource_;
  GroupPozostale = new ui::LayoutGroup(QString::fromUtf8("&4. Pozostałe dane"), PanelDane);
  GroupPozostale->setObjectName("GroupPozostale");
  PRZELNAZ1 = contractor_panel::boundEdit(GroupPozostale, "PRZELNAZ1", k, 20);
  PRZELNAZ2 = contractor_panel::boundEdit(GroupPozostale, "PRZELNAZ2", k, 20);
  PRZELRACH = new ui::DBMaskEdit(QString::fromLatin1(BankAccountMask), GroupPozostale);
  PRZELRACH->setObjectName("PRZELRACH");
  PRZELRACH->setDataSource(&k);
  PRZELRACH->setDataField("PRZELRACH");
  PRZELRACH->setMinimumWidth(PRZELRACH->fontMetrics().horizontalAdvance(QString(33, QLatin1Char('0'))) + 12);
  GroupPozostale->addItem("ItemKontakt", "Kontakt tel.", PRZELNAZ1);
  GroupPozostale->addItem("ItemEmail", "Adres e-mail", PRZELNAZ2);
  GroupPozostale->addItem("ItemRachunek", "Rach.bankowy", PRZELRACH);
}

// The last document's date and the save.
QWidget* ContractorFieldsPanel::buildSaveColumn() {
  ui::DataSource& k = klienciSource_;
  auto* side = new QWidget(PanelDane);
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  OSTDATA = valueBox(side, "OSTDATA", "OSTDATA", k, 10);
  BtnZapisz = new QPushButton("&Zapisz      ", side);
  BtnZapisz->setObjectName("BtnZapisz");
  BtnZapisz->setToolTip(QString::fromUtf8("Zakończenie edycji - Sprawdzenie poprawności NIP-Zapis zmian -"));
  BtnZapisz->setEnabled(false);
  // Alt+Z is the ribbon's close command, which saves an open edit as this button does: one key, one command.
  BtnZapisz->setShortcut(QKeySequence());
  BtnZapisz->setMinimumHeight(40);
  auto* ostCaption = new QLabel(QString::fromUtf8("Ostatnia data rej."), side);
  ostCaption->setBuddy(OSTDATA);
  sideColumn->addWidget(ostCaption);
  sideColumn->addWidget(OSTDATA);
  sideColumn->addStretch(1);
  sideColumn->addWidget(BtnZapisz);
  return side;
}

// One vector feeds both the key navigation and the Tab chain, so the two cannot drift apart. A new
// box has to be entered here at its place. The exceptions for single boxes come after setOrder.
void ContractorFieldsPanel::buildKeyOrder() {
  const ContractorAddressGroup& a = Address;
  // Enter, Down and Up walk the boxes in this order, and so does Tab.
  const std::vector<QWidget*> order = {NIP,       KODDE,    IDENTYFIK, NAZWASKR,  NAZWA1,   a.KOD,
                                       a.POCZTA,  a.MIASTO, a.ULICA,   a.NRDOM,   a.NRLOK,  KONTODBIO,
                                       KONTOFIRM, DOPISEK,  PRZELNAZ1, PRZELNAZ2, PRZELRACH};
  keys_ = new ui::KeyNavigation(window_);
  keys_->setOrder(order);
  ui::setTabChain(order);
  keys_->setKeys(DOPISEK, ui::KeyNavigation::NoKeys);  // its own keys (the phrase completion's)
  // Up and Down still walk from the bank account, but Enter is left out because eventFilter takes
  // it as the save.
  keys_->setKeys(PRZELRACH, ui::KeyNavigation::UpKey | ui::KeyNavigation::DownKey);  // Enter saves
}

// The handlers of the boxes.
void ContractorFieldsPanel::connectPanel() {
  // The exit handlers also fire when a box loses the focus for reasons other than the user's walk,
  // so each of them returns at once unless editing_ is set.
  NIP->setOnExit([this] { NIPExit(); });
  KODDE->setOnExit([this] { KODDEExit(); });
  IDENTYFIK->setOnExit([this] { IDENTYFIKExit(); });
  Address.MIASTO->setOnExit([this] { MIASTOExit(); });
  KONTODBIO->setOnExit([this] { AccountExit(true); });
  KONTOFIRM->setOnExit([this] { AccountExit(false); });
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
  connect(BtnKontoOdbiorcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(true); }));
  connect(BtnKontoDostawcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(false); }));
  connect(BtnGus, &QToolButton::clicked, this, ui::guard([this] { BtnGusClick(); }));
}

// Runs once and after build, since it installs filters on the finished boxes and creates phrases_,
// which the destructor deletes.
void ContractorFieldsPanel::watchEvents() {
  for (QObject* watched : std::initializer_list<QObject*>{KONTODBIO, KONTOFIRM}) watched->installEventFilter(this);
  Address.watchEvents();
  for (QObject* watched : std::initializer_list<QObject*>{NAZWA1, PRZELNAZ1, PRZELRACH})
    watched->installEventFilter(this);
  // The description editor: Enter and Down go on to the contact, Up back to the payables account.
  phrases_ = new PhraseCompletion(*DOPISEK, *PhraseList, cdsSlowopisT,
                                  {.enter = [this] { PRZELNAZ1->setFocus(Qt::TabFocusReason); },
                                   .down = [this] { PRZELNAZ1->setFocus(Qt::TabFocusReason); },
                                   .up = [this] { KONTOFIRM->setFocus(Qt::BacktabFocusReason); },
                                   .altEnterPasses = true},
                                  window_);
}

bool ContractorFieldsPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // These two helpers cast the event without asking for its type, so every use below tests the
  // type first. The focus reason separates a move between the window's boxes from other ways of
  // getting the focus; only the former triggers the enter handlers.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto keyOf = [event] { return static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == KONTODBIO || watched == KONTOFIRM) {
    // When AccountKeyDown reports the key as used, the filter returns true and the combo box never
    // sees it; other keys reach the box as usual.
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = AccountKeyDown(static_cast<ui::DBLookupCombo*>(watched), *keyOf()); });
  } else if (watched == NAZWA1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { NAZWA1Enter(); });
  } else if (watched == PRZELNAZ1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { PRZELNAZ1Enter(); });
  } else if (watched == PRZELRACH) {
    // Enter with Alt held is not taken as the save and goes on to the box.
    const bool enter =
        type == QEvent::KeyPress && ui::isEnterKey(*keyOf()) && !(keyOf()->modifiers() & Qt::AltModifier);
    if (enter) {
      // The key is swallowed even when no edit is open; BtnZapiszClick then returns without doing
      // anything.
      ui::runGuarded([this] { BtnZapiszClick(); });
      return true;
    }
  }
  return used || QObject::eventFilter(watched, event);
}

// ---- the window's flow ------------------------------------------------------------------------------------------

void ContractorFieldsPanel::OpenAccountLists() {
  // With the chart of accounts closed the boxes simply stay without lists. The filters are built
  // from the prefixes as they stand at this moment, so the prefixes have to be set before the
  // call.
  TDM& dm = *DM;
  if (!dm.cdsKontaT.isOpen()) return;
  // The account lists: cursors of their own over the chart, each filtered to its settlement accounts.
  const std::pair<db::Dataset*, const std::string*> lists[] = {{&ClonKontaSprz, &qj.ReceivablesPrefix},
                                                               {&ClonKontaZak, &qj.PayablesPrefix}};
  for (const auto& [list, prefix] : lists) {
    // Index and filter are put on the clone, so the chart's own cursor keeps its order, filter and
    // position for the other windows.
    list->cloneCursor(dm.cdsKontaT);
    list->setIndexFieldNames("SYMBOL");
    list->setFilter(AccountListFilter(*prefix));
    list->setFiltered(true);
  }
  KONTODBIO->setListDataset(&ClonKontaSprz);
  KONTOFIRM->setListDataset(&ClonKontaZak);
}

void ContractorFieldsPanel::BindContractors(db::Dataset* contractors) {
  klienciSource_.setDataset(contractors);
}

// The items are found by the names given to them in buildAccountingGroup and used without a null
// check, so the names in both places must stay alike. With a receivables prefix of "201" the first
// caption reads "Odbiorca 201".
void ContractorFieldsPanel::ShowAccountCaptions() {
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemOdbiorca")->setCaption(ui::qs("Odbiorca " + qj.ReceivablesPrefix));
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemDostawca")->setCaption(ui::qs("Dostawca " + qj.PayablesPrefix));
}

// The edit is left first so that the exit checks stay quiet while the window closes. Then typed
// values are posted, the phrases are written, and finally the lists are released, in each case the
// box before the cursor it reads. The contractors are only posted here; applying them to the file
// is done in BtnZapiszClick.
void ContractorFieldsPanel::Close() {
  if (editing_) LeavePanelEdit();
  // What was typed into the contractor and the post office stays in the rows, as when the row is left.
  klienciSource_.post();
  Address.PostTyped();
  if (cdsSlowopisT.isOpen()) {
    // The phrases added are kept, not dropped with the window.
    PhraseList->setDataset(nullptr);
    // The address group has its own cursor over the phrases, so it is closed before the dataset
    // beneath it.
    Address.CloseStreetPhrases();
    ApplyPendingChanges(cdsSlowopisT);
    cdsSlowopisT.close();
  }
  KONTODBIO->setListDataset(nullptr);
  KONTOFIRM->setListDataset(nullptr);
  ClonKontaSprz.close();
  ClonKontaZak.close();
  Address.Close();
}

// ---- the edit ---------------------------------------------------------------------------------------------------

void ContractorFieldsPanel::SetGroupsEnabled(bool on) {
  // The flag lets GridEnter see that the groups are still open even when editing_ is already
  // false.
  groupsEnabled_ = on;
  for (ui::LayoutGroup* g : {GroupDaneGlowne, Address.GroupAdres, GroupKsiegowe, GroupPozostale}) g->setEnabled(on);
}

// Opens the focused contractor for editing. It has no result value: when it gives up early,
// editing_ stays false, and CheckPanelClick reads that to take its check mark back.
void ContractorFieldsPanel::BtnEdytujClick() {
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const db::Dataset& contractors = DM->cdsKlienciT;
  // A missing current row is accepted only while the dataset is being edited; an empty register
  // stops here.
  if (!contractors.isOpen() || (contractors.currentRow() < 0 && !contractors.editing())) return;
  // This symbol identifies the contractor for the whole edit. GridRowChanged compares the focused
  // row with it, and the duplicate check, the save defaults and a new account's proposal are all
  // based on it.
  qj.ContractorSymbol = FocusedContractorField("SYMBOLKL");
  if (qj.ContractorSymbol.empty()) return;
  PrepareEditPanel();
  side_.SetPanelChecked(true);
  BtnZapisz->setEnabled(true);
  PanelDane->show();
  SetGroupsEnabled(true);
  GroupDaneGlowne->setCaption(ui::qs(std::string(FirstGroupCaption) + " dla symbolu : " + qj.ContractorSymbol));
  Address.POCZTA->QWidget::show();
  Address.LabelPoczta->hide();
  // Set only after the panel is filled and before the NIP gets the focus, so that the checks apply
  // from the first box the user leaves.
  editing_ = true;
  // A new edit starts with no remembered pair, so a duplicate already told in the last edit is
  // told again.
  duplicateWarned_.clear();
  NIP->setFocus(Qt::OtherFocusReason);
  // The current row stays in sight when the panel takes room from the grid.
  QMetaObject::invokeMethod(
      this, [this] { side_.ScrollGridToCurrent(); }, Qt::QueuedConnection);
  side_.KeepOpen();
}

// The phrases are opened at the first edit and stay open until Close. If opening fails, the edit
// goes on without them, which is why the later uses of cdsSlowopisT ask whether it is open.
void ContractorFieldsPanel::OpenPhrases() {
  if (cdsSlowopisT.isOpen()) return;
  if (OpenYearPhrases(cdsSlowopisT, dopiszTable_, YearFolderPath(), *PhraseList))
    Address.OpenStreetPhrases(cdsSlowopisT);
}

// Post offices are opened before the address group is asked to ensure the post code and fill the
// town. Painting is held back meanwhile, so the swap of the description boxes appears in one step.
void ContractorFieldsPanel::PrepareEditPanel() {
  Address.OpenPostOffices();
  OpenPhrases();

  window_->setUpdatesEnabled(false);
  DOPISEK->setText(ui::qs(FocusedContractorField("DOPISEK")));
  qj.TypedText = ui::utf8(DOPISEK->text());
  // Typing counts as active from the start only when the contractor has no description yet.
  qj.TypingActive = DOPISEK->text().isEmpty();
  DOPISEK->setCursorPosition(DOPISEK->text().size());
  Address.EnsurePostCode();
  Address.FillEmptyTown();
  // An empty short name takes the symbol already when the edit opens, so "ABC" without a name
  // shows "ABC". LeavePanelEdit does not undo this.
  if (NAZWASKR->text().isEmpty()) SetFocusedContractorField("NAZWASKR", qj.ContractorSymbol);
  // Kept so that the save can tell whether the description changed and its words need to be
  // gathered.
  descriptionBefore_ = FocusedContractorField("DOPISEK");
  DBDopisek->hide();
  DOPISEK->show();
  BtnDopisz->show();
  window_->setUpdatesEnabled(true);
}

// The save runs in a fixed order: box texts into the records, the duplicate warning, the defaults,
// post and write, then post code and phrases, and only then the edit is left. The duplicate
// warning informs but does not stop the save.
void ContractorFieldsPanel::BtnZapiszClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!editing_ || !contractors.isOpen()) return;
  // Enter in the bank account box saves without leaving that box, so the typed text is brought
  // into the record here, before FillSaveDefaults looks for empty fields.
  klienciSource_.updateRecord();
  Address.UpdateRecord();
  CheckDuplicateNip(true);
  FillSaveDefaults(contractors, qj.ContractorSymbol, ui::utf8(DOPISEK->text()));
  contractors.post();
  ApplyPendingChanges(contractors);
  // The post office typed into its box, or the post code added for the contractor.
  Address.SavePostCode();
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    const std::string description = ui::utf8(DOPISEK->text());
    // An unchanged description adds no words, so repeated saves of the same contractor do not
    // gather it again.
    if (description != descriptionBefore_) HarvestNameWords(cdsSlowopisT, description);
    ApplyPendingChanges(cdsSlowopisT);
  }
  const bool duplicate = duplicateNip_;
  LeavePanelEdit();
  if (duplicate) {
    // The contractors sharing the NIP stand together, the one just saved current among them: the register opened
    // to pick a contractor hands back the one the user made, not another with its NIP.
    qj.ContractorNip = FocusedContractorField("NIP");
    // The order by NIP brings the sharing contractors together. The symbol is looked for first
    // because the NIP alone would match any of them; the NIP is the fallback when the symbol is
    // not found.
    contractors.setIndexFieldNames("NIP");
    if (!contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol)))
      contractors.locate("NIP", db::Value(qj.ContractorNip));
    duplicateNip_ = false;
  }
  side_.ResetSearchFilter();
  side_.FocusGrid();
  side_.KeepOpen();
}

// Looks for another contractor with the NIP and town now in the boxes, leaving out the edited one
// by its symbol. The mark is set anew at each call, so correcting the NIP or the town also clears
// it, and the save then skips its reordering.
void ContractorFieldsPanel::CheckDuplicateNip(bool atSave) {
  const std::string nip = ui::utf8(NIP->text()), town = ui::utf8(Address.MIASTO->text());
  const std::optional<std::string> other = FindDuplicateNip(DM->cdsKlienciT, nip, town, qj.ContractorSymbol);
  duplicateNip_ = other.has_value();
  if (!other) return;
  // Leaving the boxes tells a NIP and town once; the save tells it again, so that no contractor is saved sharing
  // a NIP unseen.
  const std::string pair = nip + "\n" + town;
  // Only the last pair told is remembered. Leaving the NIP box with "1234567890" and "Radom"
  // warns, leaving the town box with the same pair stays silent, and a change to another town that
  // also has a match warns again.
  if (!atSave && pair == duplicateWarned_) return;
  duplicateWarned_ = pair;
  ShowWarning(DuplicateNipCaption, DuplicateNipText(*other));
}

// Brings the panel back to its viewing state without posting or cancelling the record. It is the
// common end of a save, a change of row, a return to the grid and the closing of the panel.
void ContractorFieldsPanel::LeavePanelEdit() {
  // First: a box losing the focus as its group is disabled checks nothing any more.
  editing_ = false;
  window_->setUpdatesEnabled(false);
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  // What was typed into the description editor and not saved is dropped.
  DOPISEK->hide();
  DBDopisek->QWidget::show();
  Address.POCZTA->hide();
  Address.LabelPoczta->show();
  SetGroupsEnabled(false);
  window_->setUpdatesEnabled(true);
}

// With the panel hidden there is no edit to leave, so the groups are just disabled and the window
// is marked ready. With the panel shown, going back to the grid ends the edit without a save.
void ContractorFieldsPanel::GridEnter() {
  if (!PanelDane->isVisible()) {
    SetGroupsEnabled(false);
    qj.MainWindowReady = true;
    return;
  }
  Address.LabelPoczta->show();
  BtnZapisz->setEnabled(false);
  if (groupsEnabled_ || editing_) LeavePanelEdit();
}

void ContractorFieldsPanel::GridRowChanged() {
  const db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  // Another contractor while one is edited (the mouse wheel over the grid): the edit is left, so that the save
  // never fills one contractor's defaults into another.
  if (editing_ && FocusedContractorField("SYMBOLKL") != qj.ContractorSymbol) LeavePanelEdit();
  // While the same contractor is still edited, the caption already carries its symbol, and the
  // post office box must not be overwritten from the row.
  if (editing_) return;
  GroupDaneGlowne->setCaption(
      ui::qs(std::string(FirstGroupCaption) + " dla symbolu : " + FocusedContractorField("SYMBOLKL")));
  Address.ShowRowPostOffice();
}

void ContractorFieldsPanel::CheckPanelClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    // BtnEdytujClick refuses when there is no contractor to edit; the check mark is then taken
    // back so that it does not stand for a panel that was not opened.
    if (!editing_) side_.SetPanelChecked(false);
    return;
  }
  // The edit is left while the panel is still visible, so disabling the groups and swapping the
  // boxes are finished before it is hidden.
  if (editing_) LeavePanelEdit();
  PanelDane->hide();
  side_.FocusGrid();
}

// ---- field handlers ---------------------------------------------------------------------------------------------

void ContractorFieldsPanel::NIPExit() {
  // CheckNipOnExit decides from the NIP, the symbol and both EU boxes. Two messages can follow
  // each other here: one about the NIP itself and one about a duplicate.
  if (!editing_) return;
  const NipExit check =
      CheckNipOnExit(ui::utf8(NIP->text()), qj.ContractorSymbol, ui::utf8(KODDE->text()), ui::utf8(IDENTYFIK->text()));
  if (check.fillWithSymbol) SetFocusedContractorField("NIP", qj.ContractorSymbol);
  if (!check.text.empty()) ShowWarning(check.caption, check.text);
  // Another contractor with this NIP in this town is told when the box is left, not only at the save.
  CheckDuplicateNip(false);
}

// The duplicate check compares NIP and town together, so a changed town can create or remove a
// match just as a changed NIP can.
void ContractorFieldsPanel::MIASTOExit() {
  if (!editing_) return;
  CheckDuplicateNip(false);
}

// The rule works on copies of both boxes and returns both, since the code can change the
// identifier too. Only a value that differs is written back, so leaving an untouched box does not
// alter the row.
void ContractorFieldsPanel::KODDEExit() {
  if (!editing_) return;
  const std::string code = ui::utf8(KODDE->text()), id = ui::utf8(IDENTYFIK->text());
  const EuFields after = EuCodeExit(code, id);
  if (after.code != code) SetFocusedContractorField("KODDE", after.code);
  if (after.identifier != id) SetFocusedContractorField("IDENTYFIK", after.identifier);
  if (after.showFormat) ShowInformation(EuFormatCaption, EuVatIdFormatText(after.code));
}

// The counterpart of KODDEExit: here too either field may change, but no format hint is shown.
void ContractorFieldsPanel::IDENTYFIKExit() {
  if (!editing_) return;
  const std::string code = ui::utf8(KODDE->text()), id = ui::utf8(IDENTYFIK->text());
  const EuFields after = EuIdentifierExit(code, id);
  if (after.code != code) SetFocusedContractorField("KODDE", after.code);
  if (after.identifier != id) SetFocusedContractorField("IDENTYFIK", after.identifier);
}

// Offers the short name as the full name only when the full name is empty, so an existing name is
// never replaced.
void ContractorFieldsPanel::NAZWA1Enter() {
  if (!editing_ || !NAZWA1->text().isEmpty()) return;
  SetFocusedContractorField("NAZWA1", ui::utf8(NAZWASKR->text()));
  // The copy of the short name is offered selected: typing replaces it.
  ui::selectPrefilled(*NAZWA1);
}

void ContractorFieldsPanel::PRZELNAZ1Enter() {
  // The contact box holds what the user types there and nothing else.
  PhraseList->hide();
}

void ContractorFieldsPanel::AccountExit(bool receivables) {
  if (!editing_) return;
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const std::string& prefix = receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix;
  if (AccountFitsPrefix(ui::utf8(box->text()), prefix)) return;
  // The unfitting account is emptied before the warning appears. If the receivables prefix is
  // "201" and "202-15" is turned down, the field is already blank when the user reads why.
  SetFocusedContractorField(receivables ? "KONTODBIO" : "KONTOFIRM", "");
  ShowWarning(WrongAccountCaption, WrongAccountText(receivables, prefix));
}

bool ContractorFieldsPanel::AccountKeyDown(ui::DBLookupCombo* box, const QKeyEvent& key) {
  // Any modifier lets the key pass to the box, so Shift+Insert still pastes. Qt marks keypad keys
  // with a modifier of their own, so those pass as well.
  if (key.modifiers() != Qt::NoModifier || (key.key() != Qt::Key_Insert && key.key() != Qt::Key_Delete)) return false;
  // Insert or Delete empties the account.
  box->updateField();
  SetFocusedContractorField(box == KONTODBIO ? "KONTODBIO" : "KONTOFIRM", "");
  return true;
}

void ContractorFieldsPanel::AddAccountClick(bool receivables) {
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const char* field = receivables ? "KONTODBIO" : "KONTOFIRM";
  if (!editing_) return;
  // An account typed but not yet stored must count as existing; without this step the test below
  // would look at the old field value.
  box->updateField();
  if (!FocusedContractorField(field).empty()) {
    ShowWarning(AccountExistsCaption, AccountExistsText(receivables));
  } else {
    EnsureContractorAccount(
        window_, ContractorAccountProposal(receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix, qj.ContractorSymbol),
        ui::utf8(NAZWASKR->text()));
    // EnsureContractorAccount leaves its outcome in the program-wide state. Both a symbol and an
    // accepted dialog are needed, so a cancelled dialog leaves the field empty.
    if (!qj.AccountSymbol.empty() && qj.DialogAccepted) SetFocusedContractorField(field, qj.AccountSymbol);
  }
  box->setFocus(Qt::OtherFocusReason);
}

// Sends the contractor's present data with the look-up and copies the answer into the record. The
// changes are not posted here; they are saved with the rest of the edit.
void ContractorFieldsPanel::BtnGusClick() {
  if (!editing_) return;
  klienciSource_.updateRecord();
  CompanyLookupRequest request;
  request.caller = CompanyLookupRequest::Caller::ContractorRegister;
  request.nip = text::nipKey(FocusedContractorField("NIP"));
  // A reference into the request, so filling it fills the request; CopyGusValues gets the same
  // values to compare the answer with.
  CompanyRegisterData& current = request.current;
  current.Name = FocusedContractorField("NAZWA1");
  current.PostCode = FocusedContractorField("KOD");
  // The post office comes from the address group because it is kept with the post code, not in the
  // contractor's record.
  current.PostOffice = Address.PostOffice();
  current.City = FocusedContractorField("MIASTO");
  current.Street = FocusedContractorField("ULICA");
  current.HouseNo = FocusedContractorField("NRDOM");
  current.FlatNo = FocusedContractorField("NRLOK");
  if (const std::optional<CompanyRegisterData> fetched = LookUpCompany(window_, request)) {
    const GusCopy copy = CopyGusValues(DM->cdsKlienciT, *fetched, current);
    // The new post code is ensured first, so that the fetched post office is taken for that code
    // and not for the previous one.
    if (copy.postCodeChanged) Address.EnsurePostCode();
    if (copy.postOfficeChanged) Address.TakePostOffice(fetched->PostOffice);
  }
  NIP->setFocus(Qt::OtherFocusReason);
}

// ---- the description editor and its phrases ---------------------------------------------------------------------

void ContractorFieldsPanel::BtnDopiszClick() {
  // The phrase goes into the open dataset, which is written at the next save or in Close, so it
  // does not depend on this contractor being saved.
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, ui::utf8(DOPISEK->text()));
  DOPISEK->setFocus(Qt::OtherFocusReason);
}

// ---- the VAT status ---------------------------------------------------------------------------------------------

void ContractorFieldsPanel::PopStatusVatClick() {
  // Unlike the GUS look-up this needs no open edit. Outside one the NIP box is disabled, and Qt
  // gives a disabled widget no focus, so the last step then has no visible effect.
  ui::host().shellOpen(std::string(LinkHosts::VatStatusService) + std::string(VatStatusQuery));
  NIP->setFocus(Qt::OtherFocusReason);
}
