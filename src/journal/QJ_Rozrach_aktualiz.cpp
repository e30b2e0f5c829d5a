// The manual settlement update window: the account list of one side, its two lists of untaken lines and the
// three actions.
#include "QJ_Rozrach_aktualiz.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <span>
#include <vector>

#include "CompanyYear.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "SettlementPrompts.h"
#include "qjTyp.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

// A button of the window: the member it is kept in, its object name and its caption.
struct ButtonEntry {
  // A pointer to member lets one table serve both the creation of the buttons and their placing in
  // the layout.
  QPushButton* TRozrachAktualO::*button;
  const char* name;
  const char* caption;
};

// The two help buttons beside the account search (they take no focus).
constexpr ButtonEntry HelpButtons[] = {
    {&TRozrachAktualO::PomocBtn, "PomocBtn", "Pomoc"},
    {&TRozrachAktualO::LayGlownyRozrachGroup16Button0, "LayGlownyRozrachGroup16Button0", "?"},
};
// The actions under the lists, left to right.
constexpr ButtonEntry ActionButtons[] = {
    {&TRozrachAktualO::DodajDoRozl, "DodajDoRozl", "&Rozlicz z transakcją"},
    {&TRozrachAktualO::DodajTrans, "DodajTrans", "Dodaj transakcje"},
    {&TRozrachAktualO::DodajRozl, "DodajRozl", "Dodaj rozliczenie"},
    {&TRozrachAktualO::cxButton1, "cxButton1", "&Zamknij"},
};

// Creates the buttons of `entries` in their order, each kept in its member of `window`.
void CreateButtons(TRozrachAktualO& window, std::span<const ButtonEntry> entries) {
  // The window is the parent and so owns the buttons. Their members are set only here, so this has
  // to run before placeControls and connectControls use them.
  for (const ButtonEntry& e : entries) {
    auto* b = new QPushButton(e.caption, &window);
    b->setObjectName(e.name);
    window.*e.button = b;
  }
}

// A read-only list of the window named `name`, its view `viewName`.
ui::DataGrid* ReadOnlyList(QWidget* parent, const char* name, const char* viewName,
                           const std::vector<ui::GridColumn>& columns) {
  auto* grid = new ui::DataGrid(parent);
  grid->setObjectName(name);
  grid->view()->setObjectName(viewName);
  grid->setColumns(columns);
  grid->setReadOnly(true);
  return grid;
}

// The columns of the lines that can open a transaction.
std::vector<ui::GridColumn> TransactionLineColumns() {
  return {ui::GridColumn("DOWOD", "Dowód", 135),
          ui::GridColumn("DATA", "Data ks.", 80),
          ui::GridColumn("KWOTA", "Kwota", 100).withFormat("# ### ### ##0.00"),
          ui::GridColumn("DFAKTZ", "Faktura", 120),
          ui::GridColumn("OPIS", "Opis", 220),
          ui::GridColumn("DATAR", "Data rej.", 80),
          ui::GridColumn("NRTRANS", "Trans.", 55),
          ui::GridColumn("IDNOTY", "IDNoty", 60)};
}

// The columns of the lines that can settle one: the same without the invoice and the registration date.
std::vector<ui::GridColumn> SettlementLineColumns(const std::vector<ui::GridColumn>& lineColumns) {
  // Of the eight columns of TransactionLineColumns six remain, in the same order.
  std::vector<ui::GridColumn> entryColumns;
  for (const auto& c : lineColumns)
    if (c.field != "DFAKTZ" && c.field != "DATAR") entryColumns.push_back(c);
  return entryColumns;
}

}  // namespace

// The order matters: the lists and both button tables must exist before placeControls puts them
// into layouts and connectControls attaches their handlers. Sizing also comes after
// buildLineLists, because resizeEvent leads to FormResize, which uses both line lists.
TRozrachAktualO::TRozrachAktualO(QWidget* owner) : ModalForm("TRozrachAktualO", owner) {
  setWindowTitle("Aktualizacja rozrachunków");
  buildAccountList();
  buildLineLists();
  CreateButtons(*this, ActionButtons);
  placeControls();
  resize(1100, 640);
  connectControls();
}

// Builds the left side: the search box, the account list and the help buttons. No dataset is
// attached yet; FormShow does that once the side is known.
void TRozrachAktualO::buildAccountList() {
  LayGlownyRozrach = new ui::LayoutGroup("ROZRACHUNKI", this);  // the caption names the account once shown
  LayGlownyRozrach->setObjectName("LayGlownyRozrach");
  edtSzukaj = new QLineEdit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setPlaceholderText(ui::qs(SearchPrompt));
  edtSzukaj->installEventFilter(this);
  cxGridKonta = ReadOnlyList(this, "cxGridKonta", "gvGridKonta",
                             {ui::GridColumn("SYMBOL", "Konto", 120), ui::GridColumn("NAZWA", "Nazwa", 300)});
  // The filter sits on the inner view and not on the grid, since eventFilter compares the watched
  // object with view() to catch its focus and its F1 key.
  cxGridKonta->view()->installEventFilter(this);
  CreateButtons(*this, HelpButtons);
  for (const ButtonEntry& e : HelpButtons) (this->*e.button)->setFocusPolicy(Qt::NoFocus);
  LayGlownyRozrachGroup16Button0->setFixedWidth(28);
}

// Both groups are kept as members because FormShow changes their captions to the side being
// settled.
void TRozrachAktualO::buildLineLists() {
  const std::vector<ui::GridColumn> lineColumns = TransactionLineColumns();
  LayTrans = new ui::LayoutGroup("Transakcje", this);
  LayTrans->setObjectName("LayTrans");
  cxGridTrans = ReadOnlyList(this, "cxGridTrans", "gvTrans", lineColumns);
  LayTrans->addWidget(cxGridTrans, 1);
  LayRozl = new ui::LayoutGroup("Rozliczenia transakcji", this);
  LayRozl->setObjectName("LayRozl");
  cxGridRozl = ReadOnlyList(this, "cxGridRozl", "gvRozl", SettlementLineColumns(lineColumns));
  LayRozl->addWidget(cxGridRozl, 1);
}

void TRozrachAktualO::placeControls() {
  auto* accounts = new QVBoxLayout;
  auto* search = new QHBoxLayout;
  search->addWidget(edtSzukaj, 1);
  search->addWidget(LayGlownyRozrachGroup16Button0);
  accounts->addLayout(search);
  accounts->addWidget(cxGridKonta, 1);
  auto* lists = new QVBoxLayout;
  lists->addWidget(LayTrans, 1);
  lists->addWidget(LayRozl, 1);
  auto* body = new QHBoxLayout;
  // The accounts get 2 parts of the width and the line lists 5, so of 1050 pixels roughly 300 and
  // 750.
  body->addLayout(accounts, 2);
  body->addLayout(lists, 5);
  // The body is a layout and the group is filled with addWidget, so a plain widget carries it.
  auto* inner = new QWidget(this);
  inner->setLayout(body);
  LayGlownyRozrach->addWidget(inner, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PomocBtn);
  buttons->addStretch();
  for (const ButtonEntry& e : ActionButtons) buttons->addWidget(this->*e.button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayGlownyRozrach, 1);
  layout->addLayout(buttons);
}

// cxButton1 has no handler of its own and closes the window through its cancel result. The row
// change signal of the account list is what keeps the two line lists in step with the current
// account.
void TRozrachAktualO::connectControls() {
  onClick(DodajDoRozl, [this] { DodajDoRozlClick(); });
  onClick(DodajTrans, [this] { DodajTransClick(); });
  onClick(DodajRozl, [this] { DodajRozlClick(); });
  setButtonResult(cxButton1, ui::mrCancel);
  setCancelButton(cxButton1);
  onClick(PomocBtn, [this] { PomocBtnClick(); });
  onClick(LayGlownyRozrachGroup16Button0, [this] { PomocBtnClick(); });
  connect(cxGridKonta, &ui::DataGrid::currentRowChanged, this, [this] { gvGridKontaFocusedRecordChanged(); });
}

TRozrachAktualO::~TRozrachAktualO() = default;

void TRozrachAktualO::FormCreate() {
  setWindowTitle(
      ui::qs(qj.SystemCaption + "  Aktualizacja rozrachunków za rok : " + qj.YearText + "   dla " + qj.CompanyCaption));
  refreshAllowed_ = true;
}

// Reads what the caller left in qj: the side (SettlementSideCustomers) and the account
// (AccountSymbol). It then prepares the update, narrows the accounts to the side's prefix, goes to
// the wanted account and fills the line lists once.
void TRozrachAktualO::FormShow() {
  // The side decides the prefix and the captions together: for customers transactions are on WN
  // and settlements on MA, for suppliers the reverse.
  customers_ = qj.SettlementSideCustomers;
  prefix_ = customers_ ? qj.ReceivablesPrefix : qj.PayablesPrefix;
  LayTrans->setCaption(customers_ ? "Transakcje  WN " : "Transakcje  MA ");
  LayRozl->setCaption(customers_ ? "Rozliczenia transakcji  MA" : "Rozliczenia transakcji  WN");
  year_ = LoadedSettlementYear();
  // When this fails the window still opens, but FillLists runs no query and FormClose hands no
  // counters back.
  prepared_ = PrepareSettlementUpdate(year_, counters_, HostSettlementPrompts());
  // The account the caller named (the first one from its prefix), looked up before the list moves.
  const std::string wanted = qj.AccountSymbol;
  // Attaching the dataset and moving in it can signal row changes. With the flag off they do not
  // run the queries for accounts passed on the way, nor overwrite qj.AccountSymbol.
  refreshAllowed_ = false;
  resetAccountFilter();
  cxGridKonta->setDataset(&DM->cdsKontaT);
  DM->cdsKontaT.first();
  // With no account named the list stays on its first row.
  if (!wanted.empty()) DM->cdsKontaT.locate("SYMBOL", db::Value(wanted), {false, true});
  refreshAllowed_ = true;
  FillLists();
  cxGridKonta->setFocus();
}

// Two filters work on the accounts: the dataset's own, which holds the side's range from prefix_
// to AccountRangeHigh(prefix_), and the view filter with the search text. This drops the second
// and sets the first again.
void TRozrachAktualO::resetAccountFilter() {
  db::Dataset& k = DM->cdsKontaT;
  cxGridKonta->clearViewFilter();
  k.setFilter("[SYMBOL] >= '" + prefix_ + "' and [SYMBOL] <= '" + AccountRangeHigh(prefix_) + "'");
  k.setFiltered(true);
}

// Follows the current account: stores its symbol in qj.AccountSymbol, which the three actions read
// later, renews the caption, runs both line queries and enables the actions that the lines found
// allow. It does nothing while refreshAllowed_ is off.
void TRozrachAktualO::FillLists() {
  if (!refreshAllowed_) return;
  db::Dataset& k = DM->cdsKontaT;
  // All three conditions are needed before a field is read; without a current account the symbol
  // becomes empty and no query is run.
  const bool account = k.isOpen() && !k.isEmpty() && k.currentRow() >= 0;
  qj.AccountSymbol = account ? k.field("SYMBOL").asString() : std::string();
  LayGlownyRozrach->setCaption(
      ui::qs(std::string(customers_ ? "ROZRACHUNKI Z ODBIORCAMI dla : " : "ROZRACHUNKI Z DOSTAWCAMI dla : ") +
             qj.AccountSymbol + "  " + (account ? k.field("NAZWA").asString() : "") + " "));
  // The grids let go of the queries before these are closed and given new text; they are attached
  // again below only if the queries are open.
  cxGridTrans->setDataset(nullptr);
  cxGridRozl->setDataset(nullptr);
  bool hasTrans = false, hasRozl = false;
  if (prepared_ && account) {
    try {
      QryTrans.close();
      QryRozl.close();
      SetTransactionLines(QryTrans, year_.yearFolder, customers_, qj.AccountSymbol);
      SetEntryLines(QryRozl, year_.yearFolder, customers_, qj.AccountSymbol);
      // Both are opened inside one try block, so a failure of either ends in the handler.
      for (db::Query* qry : {&QryTrans, &QryRozl}) qry->open();
      hasTrans = !QryTrans.isEmpty();
      hasRozl = !QryRozl.isEmpty();
    } catch (const std::exception& e) {
      // Closing both means that one list is never shown without the other after an error; the
      // detached grids then stay empty.
      QryTrans.close();
      QryRozl.close();
      ShowWarning("Uwaga !", e.what());
    }
  }
  if (QryTrans.isOpen()) cxGridTrans->setDataset(&QryTrans);
  if (QryRozl.isOpen()) cxGridRozl->setDataset(&QryRozl);
  // The buttons depend only on whether each list has lines, so this is worked out again on each
  // fill.
  const UpdateActions a = ActionsFor(hasTrans, hasRozl);
  DodajDoRozl->setEnabled(a.settle);
  DodajTrans->setEnabled(a.addTransaction);
  DodajRozl->setEnabled(a.addSettlement);
}

// Each move to another account runs both queries again, unless refreshAllowed_ is off.
void TRozrachAktualO::gvGridKontaFocusedRecordChanged() { FillLists(); }

// Copies the current row of a line list into a plain value. The order of the fields must match
// that of UpdateLine, as they are given by position. The list must be open and on a row; the three
// callers check that it is open and not empty.
UpdateLine TRozrachAktualO::lineOf(db::Dataset& list) const {
  return {list.field("IDNOTY").asInteger(), list.field("DOWOD").asString(), list.field("DATA").asString(),
          list.field("KWOTA").asFloat(), list.field("OPIS").asString()};
}

// The common end of the three actions. The warning and the written flag are looked at separately,
// so an action may both warn and write. Only a write reads the lists again, which also sets the
// buttons anew.
void TRozrachAktualO::finishAction(const UpdateOutcome& out) {
  if (!out.warning.empty()) ShowWarning("Uwaga !", out.warning);
  if (out.written) FillLists();
  cxGridKonta->setFocus();
}

// Works on the current rows of both lists, one transaction line and one settlement line, and so
// needs both to be filled.
void TRozrachAktualO::DodajDoRozlClick() {
  if (!QryTrans.isOpen() || !QryRozl.isOpen() || QryTrans.isEmpty() || QryRozl.isEmpty()) return;
  finishAction(SettleWithTransaction(year_.yearFolder, counters_, customers_, qj.AccountSymbol, lineOf(QryTrans),
                                     lineOf(QryRozl)));
}

// Needs only the upper list; the settlement lines may be empty.
void TRozrachAktualO::DodajTransClick() {
  if (!QryTrans.isOpen() || QryTrans.isEmpty()) return;
  finishAction(AddTransaction(year_.yearFolder, counters_, customers_, qj.AccountSymbol, lineOf(QryTrans)));
}

// The counterpart for the lower list, which works without any transaction line.
void TRozrachAktualO::DodajRozlClick() {
  if (!QryRozl.isOpen() || QryRozl.isEmpty()) return;
  finishAction(AddSettlement(year_.yearFolder, counters_, customers_, qj.AccountSymbol, lineOf(QryRozl)));
}

// Serves both help buttons and F1 in the account list, and leaves the focus on the list in each
// case.
void TRozrachAktualO::PomocBtnClick() {
  OpenHelpTopic(HelpTopicSettlements);
  cxGridKonta->setFocus();
}

// Runs whenever the search box gets the focus, so every search starts from an empty text and the
// full range of the side. Enter on a search without matches uses it too.
void TRozrachAktualO::edtSzukajEnter() {
  edtSzukaj->clear();
  resetAccountFilter();
}

// Typed keys arrive here on release, when the text and the cursor have already changed. Enter and
// Escape are also sent here on press by eventFilter. Enter goes to the accounts found, or starts
// the search over when there are none.
void TRozrachAktualO::edtSzukajKeyUp(int key) {
  if (ui::isEnterKey(key)) {
    if (cxGridKonta->recordCount() > 0) {
      cxGridKonta->setFocus();
    } else {
      edtSzukajEnter();
    }
    return;
  }
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    // Only the search is dropped; the dataset filter still limits the list to the side's accounts.
    cxGridKonta->clearViewFilter();
    cxGridKonta->setFocus();
    return;
  }
  // Only the text left of the cursor counts: with "2010" in the box and the cursor after "20", the
  // search uses "20".
  const std::string text = AccountSearchText(edtSzukaj->text().left(edtSzukaj->cursorPosition()).toStdString());
  if (text.empty()) {
    cxGridKonta->clearViewFilter();
  } else {
    cxGridKonta->setViewFilter({"SYMBOL", "NAZWA"}, ui::qs(text));
  }
}

// The placeholder is visible only in an empty box; it is chosen by whether the list is still
// narrowed by a search.
void TRozrachAktualO::edtSzukajExit() {
  edtSzukaj->setPlaceholderText(ui::qs(cxGridKonta->viewFilterActive() ? SearchFilterActiveText : SearchPrompt));
}

// Watches the search box and the view of the account list. Focus changes and key releases are
// acted on and then passed on to the base class; only Enter, Escape and F1 presses stop here.
bool TRozrachAktualO::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtSzukaj) {
    if (event->type() == QEvent::FocusIn) edtSzukajEnter();
    if (event->type() == QEvent::FocusOut) edtSzukajExit();
    if (event->type() == QEvent::KeyRelease) edtSzukajKeyUp(static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape || ui::isEnterKey(key)) {
        edtSzukajKeyUp(key);
        return true;  // not the window's cancel or default button
      }
    }
  } else if (watched == cxGridKonta->view()) {
    // Once the user is in the list, its row changes must refill the line lists.
    if (event->type() == QEvent::FocusIn) refreshAllowed_ = true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      PomocBtnClick();
      return true;
    }
  }
  return ModalForm::eventFilter(watched, event);
}

void TRozrachAktualO::resizeEvent(QResizeEvent* event) {
  ModalForm::resizeEvent(event);
  FormResize();
}

// Columns are stretched to the width only in a maximized window; otherwise they keep their own
// widths. The account list is not included.
void TRozrachAktualO::FormResize() {
  const bool fit = isMaximized();
  cxGridTrans->setColumnsFitWidth(fit);
  cxGridRozl->setColumnsFitWidth(fit);
}

// Closing is never refused. Refreshing stops here so that row changes during the close neither run
// queries nor alter qj.AccountSymbol.
bool TRozrachAktualO::FormCloseQuery() {
  refreshAllowed_ = false;
  return true;
}

// Undoes what the window did to shared state, in order: the counters go back, the grids are
// detached, the queries are closed, and then the shared tables are set up again for the main
// window.
void TRozrachAktualO::FormClose() {
  refreshAllowed_ = false;
  // counters_ is filled by PrepareSettlementUpdate and passed to each action, so it is handed back
  // only when that preparation succeeded.
  if (prepared_) HandBackSettlementCounters(counters_);
  // Detached before the queries close, so that no grid is left showing a closed dataset.
  cxGridTrans->setDataset(nullptr);
  cxGridRozl->setDataset(nullptr);
  cxGridKonta->setDataset(nullptr);
  QryTrans.close();
  QryRozl.close();
  if (DM == nullptr) return;
  TDM& dm = *DM;
  // The accounts table is shared through DM; left filtered, it would show other users of it only
  // this side's range.
  dm.cdsKontaT.setFiltered(false);
  dm.cdsKontaT.setFilter("");
  // The main window's lines and headers as it keeps them: lines the detail of the headers, the headers of the
  // loaded month on their last row, in NRLPDATA order.
  dm.NotyT.setIndexName("DOWODX");
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(dm.dsCdsNotyRejT, "DOWOD");
  if (dm.cdsNotyRejT.isOpen()) {
    dm.cdsNotyRejT.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    dm.cdsNotyRejT.setFiltered(true);
    dm.cdsNotyRejT.last();
    dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  }
}

// A form that already has a modal result after its creation is released without being shown.
void ShowTRozrachAktualO(QWidget* owner) {
  auto form = ui::create<TRozrachAktualO>(owner);
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
