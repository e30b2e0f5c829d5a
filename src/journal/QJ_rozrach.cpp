// The settlement window: its controls and their arrangement, its set-up around the rebuild, the three lists, the
// buttons by focus, keys, help, the pop-up menu, the layout switch and the close. The account list with its
// search, the balance display and the reports are parts of their own (SettlementAccountList, SettlementBalance,
// SettlementReportMenu).
#include "QJ_rozrach.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "CompanyYear.h"
#include "JournalView.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "QJ_Rozrach_aktualiz.h"
#include "SettlementPrompts.h"
#include "SettlementUpdate.h"
#include "DateRangeEdge.h"
#include "qjRozr2.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/named.h"
#include "ui/qtext.h"

namespace {

constexpr const char* SettlementSumMask = "# ### ### ##0.00";
// Below this width the transactions and their settlements stand one above the other.
constexpr int SideBySideWidth = 1600;

// The object name goes on the grid and a second one on its view, because the window works with
// both: data, columns and signals belong to the grid, focus and key events to the view. The lists
// are read-only, so a change to a row goes through an operation of SettlementActions and not
// through typing in a cell.
ui::DataGrid* settlementGrid(QWidget* parent, const char* name, const char* view) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  g->view()->setObjectName(view);
  g->setReadOnly(true);
  return g;
}

// A footer count shown by a mask of its own ("Suma 0 transakcji": the count in place of the 0).
ui::GridColumn settlementCountColumn(ui::GridColumn c, const char* mask) {
  // The mask is assigned after withCount, so it has the last word on how the footer is shown. The
  // column arrives by value; the caller must use the returned copy.
  c.withCount();
  c.summaryFormat = mask;
  return c;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TORozrach::TORozrach(QWidget* owner) : ModalForm("TORozrach", owner) {
  // Construction makes and connects controls and leaves the tables alone; FormCreate attaches the
  // data. The order of the build steps matters: arrange places pointers that the earlier steps
  // have filled, among them reports_->DrukujBtn, and connectControls needs the grids and buttons
  // to exist.
  setWindowTitle(QString::fromUtf8("Edycja rozrachunków"));
  setWindowFlag(Qt::WindowSystemMenuHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setMinimumSize(1000, 500);
  // Qt holds back the resize event of a widget that is not shown yet, so resizeEvent does not run
  // here, where listsLayout_ is still to be created.
  resize(1280, 760);

  LayGlownyRozrach = new ui::LayoutGroup({}, this);
  LayGlownyRozrach->setObjectName("LayGlownyRozrach");
  LayGlownyRozrach->setCaptionVisible(false);
  accounts_ = new SettlementAccountList(this);
  LayAktKonto = new ui::LayoutGroup(QString::fromUtf8("Aktualne konto"), this);
  LayAktKonto->setObjectName("LayAktKonto");
  buildTransactions();
  buildSettlements();
  balance_ = std::make_unique<SettlementBalance>(this);
  LayAktKonto->addWidget(balance_->panel());
  buildButtons();
  arrange();
  connectControls();
}

// The transactions, with their pop-up menu.
void TORozrach::buildTransactions() {
  LayTransakcje = new ui::LayoutGroup(
      QString::fromUtf8("Transakcje: Zaznacz transakcję <Enter> przejdź do  Rozliczenie w tabeli (0) i kliknij "
                        "<Rozlicz z transakcją> lub <Enter>"),
      this);
  LayTransakcje->setObjectName("LayTransakcje");
  LayGlownyRozrachGroup16Button0 = ui::button(this, "LayGlownyRozrachGroup16Button0", "?", "Pomoc");
  // Without a focus policy the button does not take the focus when clicked, so the click alone
  // does not disturb the button states that depend on which list has the focus. Its handler then
  // moves the focus on purpose.
  LayGlownyRozrachGroup16Button0->setFocusPolicy(Qt::NoFocus);
  LayGlownyRozrachGroup16Button0->setFixedWidth(28);
  cxGrid1 = settlementGrid(this, "cxGrid1", "gvTransakcje");
  cxGrid1->setColumns({
      ui::GridColumn("NRTRANS", "Nr Trans", 60),
      ui::GridColumn("DOWOD", "Dowód księgowy", 140),
      ui::GridColumn("KWOTAWN", "WN", 105).withFormat(SettlementSumMask).withSum(),
      ui::GridColumn("KWOTAMA", "MA", 105).withFormat(SettlementSumMask).withSum(),
      ui::GridColumn("DATAD", "Data księg.", 80),
      ui::GridColumn("TERMINPL", "Termin pł.", 80),
      settlementCountColumn(ui::GridColumn("OPIS", "Opis", 200), "Suma 0 transakcji"),
      ui::GridColumn("KONTO").hidden(),
      ui::GridColumn("IDNOTY").hidden(),
      ui::GridColumn("CHECKROZL", "V").hidden(),
  });
  cxGrid1->setEmptyText(QString::fromUtf8("< Brak transakcji nierozliczonych >"));
  CheckBox1 = new QCheckBox(QString::fromUtf8("&Pokaż wszystkie transakcje - także rozliczone "), this);
  CheckBox1->setObjectName("CheckBox1");
  auto* transTop = new QWidget(this);
  auto* transTopRow = new QHBoxLayout(transTop);
  transTopRow->setContentsMargins(0, 0, 0, 0);
  transTopRow->addWidget(CheckBox1, 1);
  transTopRow->addWidget(LayGlownyRozrachGroup16Button0);
  LayTransakcje->addWidget(transTop);
  LayTransakcje->addWidget(cxGrid1, 1);

  PopupTrans = new QMenu(this);
  PopupTrans->setObjectName("PopupTrans");
  TerminItem1 = PopupTrans->addAction(QString::fromUtf8("&1   Edytuj termin płatności transakcji"));
  TerminItem1->setObjectName("TerminItem1");
  // The menu has no shortcut to open it here; eventFilter pops it up on a context menu event of
  // the transactions' view.
  connect(TerminItem1, &QAction::triggered, this, [this] { ui::runGuarded([this] { TerminItem1Click(); }); });
}

// The settlements of the current transaction and the unsettled entries of the account.
void TORozrach::buildSettlements() {
  LayRozlicz1 = new ui::LayoutGroup(QString::fromUtf8("1 - Rozliczenia wybranej transakcji"), this);
  LayRozlicz1->setObjectName("LayRozlicz1");
  cxGrid2 = settlementGrid(this, "cxGrid2", "gvRozlicz1");
  // The rows follow the current transaction through the master link that FormCreate sets on
  // NRTRANS, so the two footer sums cover the settlements of that one transaction.
  cxGrid2->setColumns({
      ui::GridColumn("NRTRANS", "Nr trans.", 60),
      ui::GridColumn("DOWOD", "Dowód księgowy", 140),
      ui::GridColumn("KWOTAWN", "WN", 105).withFormat(SettlementSumMask).withSum(),
      ui::GridColumn("KWOTAMA", "MA", 105).withFormat(SettlementSumMask).withSum(),
      ui::GridColumn("DATAD", "Data księg.", 80),
      settlementCountColumn(ui::GridColumn("OPIS", "Opis", 200), "    Suma 0 rozliczeń"),
      ui::GridColumn("CHECKROZL").hidden(),
      ui::GridColumn("TERMINPL").hidden(),
      ui::GridColumn("KONTO").hidden(),
      ui::GridColumn("IDNOTY").hidden(),
  });
  LayRozlicz1->addWidget(cxGrid2, 1);

  // The unsettled entries of the account.
  LayRozlicz0 = new ui::LayoutGroup(
      QString::fromUtf8("0 - Nierozliczone zapisy - dla wybranej transakcji wybierz nierozliczony zapis i kliknij "
                        "<Rozlicz z transakcją> "),
      this);
  LayRozlicz0->setObjectName("LayRozlicz0");
  cxGrid3 = settlementGrid(this, "cxGrid3", "gvRozlicz0");
  // This list is fed from cds0RozliczT, a dataset of the window itself, which filterLists has
  // refilled for the account through ShowEntries. It is not tied to the current transaction,
  // unlike the settlements above.
  cxGrid3->setColumns({
      ui::GridColumn("DATAD", "Data księg.", 80),
      ui::GridColumn("DOWOD", "Dowód księg.", 140),
      ui::GridColumn("KWOTAWN", "Rozl. WN", 105).withFormat(SettlementSumMask),
      ui::GridColumn("KWOTAMA", "Rozl. MA", 105).withFormat(SettlementSumMask),
      ui::GridColumn("OPIS", "Opis", 260),
  });
  LayRozlicz0->addWidget(cxGrid3, 1);
}

// The buttons of the operations, the reports' button and the close button.
void TORozrach::buildButtons() {
  DodajDoRozl = ui::button(this, "DodajDoRozl", "&Rozlicz 0 z transakcją",
                           "Zaznacz transakcję a następnie Rozliczenie w tabeli (0) i kliknij <Rozlicz...>");
  OdlaczBtn = ui::button(this, "OdlaczBtn", "&Odłącz rozliczenie 1",
                         "Zaznacz pozycję rozliczeń w tabeli (1). Odłączenie i usunięcie rozliczenia od wybranej "
                         "transakcji - popraw dowód i ponownie wczytaj do nierozliczonych zapisów");
  KasujBtn =
      ui::button(this, "KasujBtn", "&Usuń rozliczenie 0",
                 "Usuń zapis z tabeli (0)-Nierozliczone zapisy. Odksięguj dowód i popraw zapis dt.rozrachunków i "
                 "ponownie możesz go wczytać.");
  DodajDoTrans = ui::button(this, "DodajDoTrans", "Zamień &Nierozliczone na transakcję",
                            "Transakcje dodają się automatycznie z dowodów gr.10 .. 14, 20 ..27,70. Ta funkcja pozwala "
                            "utworzyć transakcje z BO");
  OdlaczTrBtn = ui::button(this, "OdlaczTrBtn", "Usuń &Transakcje",
                           "Funkcja służy do ewentualnego usunięcia błędnie wprowadzonej transakcji.");
  // The window passes itself as the SettlementReportSide, the interface through which the reports
  // have changes written back, read the account caption and move the focus.
  reports_ = std::make_unique<SettlementReportMenu>(this, static_cast<SettlementReportSide&>(*this));
  cxButton1 = ui::button(this, "cxButton1", "&Zamknij", nullptr);
  // The operations start disabled because no list has the focus yet. From then on the focus
  // handlers of the four grids decide which of them are enabled.
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
}

// Arrangement: accounts at the left; at the right the current account with its sums, the transactions and their
// settlements (one above the other, or side by side from 1600 pixels), the unsettled entries.
void TORozrach::arrange() {
  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(LayAktKonto);
  // The layout is kept in a field because LayGlownyRozrachResize turns its direction later. The
  // stretch factors 3 and 2 hold in both directions: they divide the height when the lists are
  // stacked and the width when they stand side by side, so 1000 free pixels give roughly 600 and
  // 400.
  listsLayout_ = new QBoxLayout(QBoxLayout::TopToBottom);
  listsLayout_->addWidget(LayTransakcje, 3);
  listsLayout_->addWidget(LayRozlicz1, 2);
  rightColumn->addLayout(listsLayout_, 5);
  rightColumn->addWidget(LayRozlicz0, 3);
  auto* body = new QWidget(this);
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  // The factors 2 and 7 leave the account list about two ninths of the width, near 280 of 1280
  // pixels, as long as minimum sizes do not ask for more.
  bodyRow->addWidget(accounts_->LayKonta, 2);
  bodyRow->addWidget(right, 7);
  LayGlownyRozrach->addWidget(body, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(reports_->DrukujBtn);
  buttons->addWidget(cxButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayGlownyRozrach, 1);
  layout->addLayout(buttons);
}

void TORozrach::connectControls() {
  // The five operations share runOperation, which takes a pointer to the method, so a click, Enter
  // and the delete request all run the same code and the same focus change afterwards.
  onClick(DodajDoRozl, [this] { runOperation(&SettlementActions::LinkEntry); });
  onClick(OdlaczBtn, [this] { runOperation(&SettlementActions::DetachSettlement); });
  onClick(KasujBtn, [this] { runOperation(&SettlementActions::DeleteEntry); });
  onClick(DodajDoTrans, [this] { runOperation(&SettlementActions::EntryToTransaction); });
  onClick(OdlaczTrBtn, [this] { runOperation(&SettlementActions::DeleteTransaction); });
  setButtonResult(cxButton1, ui::mrCancel);
  setCancelButton(cxButton1);
  onClick(LayGlownyRozrachGroup16Button0, [this] { LayGlownyRozrachGroup16Button0Click(); });
  // A change of the current account row reloads the lists, also when code moves the row. Code that
  // must move it without a reload sets refreshBlocked_ first, as FormCreate and FormShow do.
  connect(accounts_->cxGridKonta, &ui::DataGrid::currentRowChanged, this,
          [this] { ui::runGuarded([this] { gvGridKontaFocusedRecordChanged(); }); });
  connect(CheckBox1, &QCheckBox::toggled, this,
          [this] { ui::runGuarded([this] { CheckBox1PropertiesEditValueChanged(); }); });
  // Enter and the double click of the grids.
  const auto toTransactions = [this] {
    // These requests form a keyboard path: accounts, transactions, entries, link. An empty target
    // list is not entered, so the focus stays where it is. The settlements' grid is not part of
    // the path.
    if (cxGrid1->recordCount() > 0) cxGrid1->view()->setFocus();
  };
  const auto toEntries = [this] {
    if (cxGrid3->recordCount() > 0) cxGrid3->view()->setFocus();
  };
  const auto link = [this] { ui::runGuarded([this] { runOperation(&SettlementActions::LinkEntry); }); };
  connect(accounts_->cxGridKonta, &ui::DataGrid::openRequested, this, toTransactions);
  connect(accounts_->cxGridKonta, &ui::DataGrid::chooseRequested, this, toTransactions);
  connect(cxGrid1, &ui::DataGrid::openRequested, this, toEntries);
  connect(cxGrid1, &ui::DataGrid::chooseRequested, this, toEntries);
  connect(cxGrid3, &ui::DataGrid::openRequested, this, link);
  connect(cxGrid3, &ui::DataGrid::chooseRequested, this, link);
  connect(cxGrid1, &ui::DataGrid::deleteRequested, this,
          [this] { ui::runGuarded([this] { runOperation(&SettlementActions::DeleteTransaction); }); });
  // The filter sits on the views and not on the grids, since the views receive the focus and key
  // events and eventFilter compares `watched` with them.
  for (ui::DataGrid* g : {accounts_->cxGridKonta, cxGrid1, cxGrid2, cxGrid3}) g->view()->installEventFilter(this);
}

TORozrach::~TORozrach() {
  // FormClose removes the observer on a normal close; this covers a window destroyed without it.
  // The dataset belongs to DM and can outlive the window, and would otherwise notify a destroyed
  // object. DM is tested because it may be gone by now.
  if (DM != nullptr) DM->cdsTransRozT.removeObserver(this);
}

// ---- set-up ----------------------------------------------------------------------------------------------------

void TORozrach::FormCreate() {
  TDM& dm = *DM;
  // Refreshes are blocked before any data is touched, so attaching the account list below does not
  // load the lists for whatever row happens to be current. The block stays until the account grid
  // gains the focus in FormShow and cxGridKontaEnter lifts it.
  refreshBlocked_ = true;
  listsShown_ = false;
  setWindowTitle(
      ui::qs(qj.SystemCaption + "  Edycja rozrachunków za rok : " + qj.YearText + "   dla " + qj.CompanyCaption));
  // The window is the settlements' edge with the program: the loaded year goes in as an argument, and the
  // rebuild's numbers and the sale it last looked up stay with the window (no later window reads them: the
  // manual update reads its numbers from the tables); the program-wide state carries only the dialogs' hand-over
  // below and the account the lists show.
  settlements_ = std::make_unique<Settlements>(
      SettlementComponents{dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
  // Automatic closing stays off through the rebuild and the opening of the tables, and is turned
  // on at the end of this method, when the lists are filtered and attached.
  settlements_->AutoClose = false;
  settlements_->MemSumarobT.createDataSet();
  // The callback is set before the rebuild, so a balance reported during it already reaches the
  // panel, which exists since the constructor.
  settlements_->BalanceChanged = [this] { showBalance(); };
  const SettlementPrompts prompts = HostSettlementPrompts();
  settlements_->RefreshSettlements(prompts);

  const std::string folder = settlements_->year.yearFolder;
  const auto failed = [&](const db::Error& e, const char* file) {
    // ReportedFiles keeps the user from being told twice: if the rebuild has reported
    // "Transroz.db", a second failure to open it here passes silently.
    if (settlements_->ReportedFiles.count(file) != 0) return;  // the rebuild has said it already
    prompts.warning(SettlementTexts::Caption,
                    std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + file + "\"");
  };
  // The rebuild leaves the transactions open unless it was declined or failed.
  db::Dataset& t = dm.cdsTransRozT;
  // A failed open does not end the set-up. The dataset is closed, the user is warned and the
  // window comes up with that list empty; this is why filterLists tests isOpen. Errors other than
  // db::Error are not caught here.
  if (!t.isOpen()) {
    try {
      dm.TransRozT.setLocation(folder, "Transroz.db");
      t.setProvider(dm.TransRozT);
      t.setFiltered(false);
      t.open();
    } catch (const db::Error& e) {
      t.close();
      failed(e, "Transroz.db");
    }
  }
  // Signals are blocked because clearing the box would otherwise run its change handler, which
  // moves the focus to the account list and can lift the refresh block in the middle of the
  // set-up.
  CheckBox1->blockSignals(true);
  CheckBox1->setChecked(false);
  CheckBox1->blockSignals(false);
  db::Dataset& r = dm.cdsRozliczT;
  dm.RozliczT.setIndexName("NRTRANSX");
  // The master link restricts the settlements to those whose NRTRANS equals that of the current
  // transaction: with transaction 12 current, the list holds the rows numbered 12. It is set
  // before the open, but also when the rebuild has left the dataset open.
  r.setMasterSource(&t, "NRTRANS");
  if (!r.isOpen()) {
    try {
      dm.RozliczT.setLocation(folder, "Rozlicz.db");
      r.setProvider(dm.RozliczT);
      r.open();
    } catch (const db::Error& e) {
      r.close();
      failed(e, "Rozlicz.db");
    }
  }
  // The actions are created once both datasets have had their chance to open, and before
  // filterLists below, which fills the entries through them and would skip that step without them.
  actions_ = std::make_unique<SettlementActions>(*settlements_, t, r, cds0RozliczT, prompts);
  // The partial-link dialog leaves its verdict in DialogAccepted; the due date is asked through its typed entry.
  actions_->SettleDialog = [this] {
    ShowTORozrach2(this);
    return qj.DialogAccepted;
  };
  actions_->AskDueDate = [this](const std::string& preset) -> std::optional<std::string> {
    const std::optional<DateRange> date =
        shell::run(cmd::AskDates, this, {std::string(SettlementOperationTexts::DueDateLabel), true, false, preset});
    // A dismissed dialog is passed on as "no date". Otherwise the start of the range is the due
    // date and its end is ignored.
    if (!date) return std::nullopt;
    return date->from;
  };
  cxGrid2->setDataset(&r);
  cxGrid3->setDataset(&cds0RozliczT);
  // The first filtering comes before the observer is added, so the cursor moves it causes do not
  // each start a recalculation.
  filterLists(qj.AccountSymbol);
  cxGrid1->setDataset(&t);
  t.addObserver(this);

  db::Dataset& k = dm.cdsKontaT;
  // A filter left on the grid's view is cleared first, so that the account filter applied next is
  // the one that counts. The dataset is attached last and the list shows the filtered accounts at
  // once.
  accounts_->cxGridKonta->clearViewFilter();
  accounts_->applyAccountFilter();
  accounts_->cxGridKonta->setDataset(&k);

  // The set-up ends with one recalculation that may close a settled transaction. It has to follow
  // the filtering, since it works on the transaction that filterLists has made current.
  settlements_->AutoClose = true;
  settlements_->RecalcTransactionBalance();
}

// Limits the transactions to one account and reloads its unsettled entries. With the box clear the
// filter is the quoted account, `[NRTRANS] > 0` and `not [CHECKROZL]`; with the box ticked the
// last condition is dropped and closed transactions appear too. If the transactions are closed,
// the entries are still loaded.
void TORozrach::filterLists(const std::string& account) {
  db::Dataset& t = DM->cdsTransRozT;
  db::Dataset& r = DM->cdsRozliczT;
  // The settlements are the detail of the transactions, so their controls are switched off while
  // the filter, the order and the cursor of the master change, and on again when the final row is
  // known.
  r.disableControls();
  if (t.isOpen()) {
    t.setFilter("[KONTO] = " + db::quoteLiteral(account) + " and [NRTRANS] > 0" +
                (CheckBox1->isChecked() ? "" : " and not [CHECKROZL]"));
    t.setFiltered(true);
    // Ordering by NRTRANS before first() makes the start of that order the current transaction.
    t.setIndexFieldNames("NRTRANS");
    t.first();
  }
  if (actions_) actions_->ShowEntries(account);
  r.enableControls();
}

void TORozrach::FormShow() {
  db::Dataset& k = DM->cdsKontaT;
  // The symbol is copied before the row is moved, because ShowAccountSettlements overwrites
  // qj.AccountSymbol with the current row's symbol.
  const std::string wanted = qj.AccountSymbol;
  if (k.isOpen() && !k.isEmpty()) {
    // The previous state is kept and restored instead of being set to false: a window just created
    // was blocked already and stays so until the account grid takes the focus. If the account is
    // not in the filtered list, the first one becomes current.
    const bool blocked = std::exchange(refreshBlocked_, true);
    if (!k.locate("SYMBOL", db::Value(wanted), {true, false})) k.first();
    refreshBlocked_ = blocked;
  }
  showAccountCaption();
  accounts_->focusGrid();
}

// The symbol comes from qj and the name from the current row; without a row the name is left
// empty. The reports receive this text too, through CurrentAccountCaption, so a change of its form
// reaches them.
void TORozrach::showAccountCaption() {
  db::Dataset& k = DM->cdsKontaT;
  const bool any = k.isOpen() && !k.isEmpty() && k.currentRow() >= 0;
  LayAktKonto->setCaption(
      ui::qs(qj.AccountSymbol + "     " + (any ? k.field("NAZWA").asString() : std::string()) + " "));
}

// ---- the account and the lists --------------------------------------------------------------------------------

void TORozrach::gvGridKontaFocusedRecordChanged() { ShowAccountSettlements(); }

// The step for a newly chosen account: publish its symbol, show the caption, filter the lists,
// then recalculate. Nothing happens while refreshes are blocked or no account row is current, and
// the previous account then stays in qj.
void TORozrach::ShowAccountSettlements() {
  if (refreshBlocked_) return;
  db::Dataset& k = DM->cdsKontaT;
  if (!k.isOpen() || k.isEmpty() || k.currentRow() < 0) return;
  qj.AccountSymbol = k.field("SYMBOL").asString();
  showAccountCaption();
  filterLists(qj.AccountSymbol);
  // This must come after filterLists: the filter moves the transactions' cursor, the observer
  // answers with dsCdsTransRozTDataChange, and that sets AutoClose to false. Set earlier, the
  // value would be lost before the recalculation below reads it.
  settlements_->AutoClose = true;
  listsShown_ = true;
  settlements_->RecalcTransactionBalance();
}

// The notifications for a moved cursor, a reset and changed rows lead to one handler, which does
// not need to know which rows were affected.
void TORozrach::currentChanged() { dsCdsTransRozTDataChange(); }
void TORozrach::endReset() { dsCdsTransRozTDataChange(); }
void TORozrach::rowsChanged(int, int) { dsCdsTransRozTDataChange(); }

void TORozrach::dsCdsTransRozTDataChange() {
  // Scrolling, editing or a new row only display the balance: they never close a transaction.
  if (!settlements_ || recalculating_) return;
  // The flag is cleared even if the next line returns, so a change noticed during editing also
  // leaves automatic closing off.
  settlements_->AutoClose = false;
  // A row being edited is not yet complete, so the balance waits for the notification after the
  // edit. Before the lists are first shown there is nothing to recalculate.
  if (!listsShown_ || DM->cdsTransRozT.editing()) return;
  // The flag stops recursion: if the recalculation changes the transactions, the observer calls
  // this method again and the inner call returns at its first test.
  recalculating_ = true;
  settlements_->RecalcTransactionBalance();
  recalculating_ = false;
}

// Settlements calls this through BalanceChanged. It also marks the lists as shown, so from the
// first balance on, a move in the transactions recalculates.
void TORozrach::showBalance() {
  listsShown_ = true;
  balance_->show(DM->cdsTransRozT, settlements_->MemSumarobT);
}

void TORozrach::CheckBox1PropertiesEditValueChanged() {
  // Ticking the box reloads at once, since ShowAccountSettlements builds the filter without the
  // CHECKROZL condition. If refreshes are blocked at that moment, it returns without reloading.
  if (CheckBox1->isChecked()) {
    ShowAccountSettlements();
  } else {
    refreshBlocked_ = true;  // no refresh now: the closed transactions stay until another account is chosen
  }
  // The account list takes the focus, which lifts the block (also when it has the focus already).
  accounts_->focusGrid();
  // Qt sends no focus event to a widget that already has the focus, hence the direct call. After a
  // real focus change the handler runs twice, which is harmless: it sets the same flag and
  // disables the same buttons.
  if (accounts_->cxGridKonta->view()->hasFocus()) cxGridKontaEnter();
}

// ---- focus, buttons, keys --------------------------------------------------------------------------------------

void TORozrach::cxGridKontaEnter() {
  // The refresh block is lifted here, so code that sets it and wants it gone must bring the focus
  // to the account grid. The operations act on rows of the other lists and are therefore disabled.
  refreshBlocked_ = false;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
}

// The button is enabled without regard to `any`, and an empty list then sends the focus back to
// the accounts, whose handler disables all five again. For that reason focusGrid has to be the
// last step; enabling after it would leave the button active on an empty list.
void TORozrach::cxGrid1Enter() {
  const bool any = cxGrid1->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans}) b->setEnabled(false);
  OdlaczTrBtn->setEnabled(true);
  if (!any) accounts_->focusGrid();
}

// Works as cxGrid1Enter does, for detaching a settlement: enable first, then let the account
// grid's handler disable the button again if the list is empty.
void TORozrach::cxGrid2Enter() {
  const bool any = cxGrid2->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
  OdlaczBtn->setEnabled(true);
  if (!any) accounts_->focusGrid();
}

// Linking needs an entry and a transaction to link it with. With three entries and no visible
// transaction, turning an entry into a transaction and deleting it are enabled, while linking
// stays disabled.
void TORozrach::cxGrid3Enter() {
  const bool any = cxGrid3->recordCount() > 0;
  OdlaczBtn->setEnabled(false);
  OdlaczTrBtn->setEnabled(false);
  DodajDoTrans->setEnabled(any);
  KasujBtn->setEnabled(any);
  DodajDoRozl->setEnabled(any && cxGrid1->recordCount() > 0);
  if (!any) accounts_->focusGrid();
}

// ---- what the reports ask ------------------------------------------------------------------------------------

bool TORozrach::WriteBackForReport() { return !actions_ || actions_->WriteBack(); }

std::string TORozrach::CurrentAccountCaption() const { return LayAktKonto->caption().toStdString(); }

// The focus change passes through eventFilter to cxGrid1Enter, so with an empty list the focus
// ends on the accounts.
void TORozrach::FocusTransactions() { cxGrid1->view()->setFocus(); }

void TORozrach::FocusAccounts() { accounts_->focusGrid(); }

// An operation answers with the list to go on with. The button states need no code here, because a
// list that gains the focus sets them itself, and one that is empty passes the focus to the
// accounts.
void TORozrach::focusAfter(SettlementFocus focus) {
  switch (focus) {
    case SettlementFocus::Accounts: accounts_->focusGrid(); break;
    case SettlementFocus::Transactions: cxGrid1->view()->setFocus(); break;
    case SettlementFocus::Settlements: cxGrid2->view()->setFocus(); break;
    case SettlementFocus::Entries: cxGrid3->view()->setFocus(); break;
  }
}

// The method pointer is called on the current actions_. Before FormCreate and after FormClose
// there are none, and the request is dropped.
void TORozrach::runOperation(SettlementFocus (SettlementActions::*op)()) {
  if (!actions_) return;
  focusAfter(((*actions_).*op)());
}

void TORozrach::TerminItem1Click() {
  if (actions_) actions_->EditDueDate();
}

void TORozrach::LayGlownyRozrachGroup16Button0Click() {
  OpenHelpTopic(HelpTopicSettlements);
  // Returning to the account list also disables the operation buttons when the focus actually
  // moves, so after help the user picks a list again.
  accounts_->focusGrid();
}

// Focus events are watched and not consumed: they go on to the base class, so the view still
// receives them. F1 and the context menu of the transactions return true and end here. F1 in the
// settlements' grid is left to the base class.
bool TORozrach::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The event is cast to a key event after its type is known; for other types the key stays 0,
  // which matches no test below.
  const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
  if (type == QEvent::FocusIn) {
    if (watched == accounts_->cxGridKonta->view()) ui::runGuarded([this] { cxGridKontaEnter(); });
    if (watched == cxGrid1->view()) ui::runGuarded([this] { cxGrid1Enter(); });
    if (watched == cxGrid2->view()) ui::runGuarded([this] { cxGrid2Enter(); });
    if (watched == cxGrid3->view()) ui::runGuarded([this] { cxGrid3Enter(); });
  }
  if (type == QEvent::KeyPress) {
    if (key == Qt::Key_F1 && watched != cxGrid2->view()) {
      ui::runGuarded([this] { LayGlownyRozrachGroup16Button0Click(); });
      return true;
    }
  }
  if (type == QEvent::ContextMenu && watched == cxGrid1->view()) {
    PopupTrans->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return ModalForm::eventFilter(watched, event);
}

// ---- layout ----------------------------------------------------------------------------------------------------

bool TORozrach::sideBySide() const { return listsLayout_->direction() == QBoxLayout::LeftToRight; }

void TORozrach::resizeEvent(QResizeEvent* event) {
  ModalForm::resizeEvent(event);
  LayGlownyRozrachResize();
}

void TORozrach::LayGlownyRozrachResize() {
  // The inner group is measured, not the window, so borders and margins do not count. A width of
  // 1599 stacks the two lists and 1600 puts them side by side. Setting the same direction again
  // changes nothing.
  listsLayout_->setDirection(LayGlownyRozrach->width() < SideBySideWidth ? QBoxLayout::TopToBottom
                                                                         : QBoxLayout::LeftToRight);
}

// ---- closing ---------------------------------------------------------------------------------------------------

bool TORozrach::FormCloseQuery() {
  // Closing moves the focus and the current rows; the block keeps such moves from loading an
  // account once more. The close itself is not refused here.
  refreshBlocked_ = true;
  return true;
}

void TORozrach::FormClose() {
  refreshBlocked_ = true;
  TDM& dm = *DM;
  // The observer goes first and the grids are detached next, so that writing back, closing and
  // clearing filters below no longer call into this window or move its lists.
  dm.cdsTransRozT.removeObserver(this);
  for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid3, accounts_->cxGridKonta}) g->setDataset(nullptr);
  // The last write-back needs the datasets still open, and the actions are released before the
  // datasets they work on are closed. Moving this below the close calls would leave it nothing to
  // write from.
  if (actions_) actions_->CloseWriteBack();
  actions_.reset();
  cds0RozliczT.close();
  // The detail is closed before its master, so it does not have to follow a master that is
  // disappearing.
  dm.cdsRozliczT.close();
  dm.cdsTransRozT.close();
  // These datasets belong to DM and are used beyond this window, so its filters are removed. A
  // filter left behind would hide rows from whoever uses them next. The accounts are only
  // unfiltered, not closed.
  dm.cdsTransRozT.setFilter("");
  dm.cdsTransRozT.setFiltered(false);
  accounts_->cxGridKonta->clearViewFilter();
  dm.cdsKontaT.setFiltered(false);
  dm.cdsKontaT.setFilter("");
  settlements_->MemSumarobT.close();
  // The counters are handed back last, after the final write-back, so that they include any
  // numbers it may have used.
  HandBackSettlementCounters(settlements_->counters);
}

void ShowTORozrach(QWidget* owner) {
  auto form = ui::create<TORozrach>(owner);
  // A result already set once the window is created means that it has been ended before being
  // shown, and it is not opened at all.
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
