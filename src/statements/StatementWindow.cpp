// The window of the classic profit-and-loss statements.
#include "StatementWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "FormulaLanguage.h"
#include "Messages.h"
#include "QJ_Linki.h"
#include "ReportPreview.h"
#include "StatementPrintouts.h"
#include "StatementSets.h"
#include "StatementsEdge.h"
#include "TurnoverTable.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/busy.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

// The help page of the statements.
constexpr std::string_view HelpTopicStatements = "DrukujSprawozdania.html";

// The same amounts have two formats: BuildGrids puts this one on the grid columns, while
// FormCreate sets the plainer AmountEdited on the table fields themselves.
constexpr const char* AmountShown = "# ### ##0.00";
constexpr const char* AmountEdited = "0.00";

// A button of the button row: its member, object name, caption (nullptr: the descriptor's close caption), hint
// and click handler (nullptr: none of its own).
struct RowButton {
  // A pointer to member lets one table create the buttons, place them in the row and connect their
  // clicks, so a new button needs a row here besides its member.
  QPushButton* StatementWindow::*member;
  const char* name;
  const char* caption;
  const char* hint;
  // Two rows have no handler: DrukujBtn opens its menu instead, and cxZakonczBtn closes the window
  // through its button result.
  void (StatementWindow::*click)();
};

// The order of the rows is the order of the buttons from left to right, because BuildButtonRow
// adds them to the layout in this order.
const RowButton RowButtons[] = {
    {&StatementWindow::BtnEdytuj, "BtnEdytuj", "&Edytuj  dane",
     "Edytuj dane za rok poprzedni, bieżący oraz formułę dla wybranej pozycji z listy",
     &StatementWindow::BtnEdytujClick},
    {&StatementWindow::ImportBtn, "ImportBtn", "&Import    ", "Import danych do formularza",
     &StatementWindow::ImportBtnClick},
    {&StatementWindow::ObliczBtn, "ObliczBtn", "&Oblicz   ", "Oblicz sumy", &StatementWindow::ObliczBtnClick},
    {&StatementWindow::DrukujBtn, "DrukujBtn", "&Drukuj   ", "Wyświetl - Drukuj", nullptr},
    {&StatementWindow::StruktBtn, "StruktBtn", "&Struktura  ", "Wyświetl strukturę - Powrót do formuł ",
     &StatementWindow::StruktBtnClick},
    {&StatementWindow::PomocBtn, "PomocBtn", "&Pomoc", "System pomocy", &StatementWindow::PomocBtnClick},
    {&StatementWindow::cxZakonczBtn, "cxZakonczBtn", nullptr, "Zakończenie procedury", nullptr},
};

// Runs a handler as the window's handlers run: an exception is shown, not passed on.
void Run(std::function<void()> handler) { ui::guard(std::move(handler))(); }

}  // namespace

// Builds the widgets only; the tables are opened later, in FormCreate. The builders must run
// before the layout and the key navigation below, which use the groups, grids and editors they
// create. The title set here stands until FormCreate replaces it with the caption for the period
// and company.
StatementWindow::StatementWindow(const StatementVariant& variant, QWidget* owner)
    : ModalForm(ui::qs(variant.windowClass), owner), v_(variant) {
  setWindowTitle(ui::qs(v_.titleFirst));
  BuildButtonRow();
  BuildGrids();
  BuildPositionsMenu();
  BuildEditGroup();
  BuildStructureView();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayPrzyciski);
  layout->addWidget(LayGridy, 1);
  layout->addWidget(Panel2);
  layout->addWidget(LayStruktura, 1);
  resize(1180, 720);

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxDBEditBO, cxDBEditROK, cxDBEditFormula});
  keys_->setKeys(cxGrid1, ui::KeyNavigation::NoKeys);
  keys_->setKeys(cxGrid2, ui::KeyNavigation::NoKeys);
  // Qt calls the filter installed last first, so the window gets a key of this editor before any
  // filter put on it earlier.
  cxDBEditFormula->installEventFilter(this);  // after the key navigation: Enter leaves for the groups grid

  for (const RowButton& b : RowButtons)
    if (b.click) onClick(this->*b.member, [this, click = b.click] { (this->*click)(); });
  setButtonResult(cxZakonczBtn, ui::mrCancel);
  setCancelButton(cxZakonczBtn);
  // The structure tree is built and filled for every variant; a variant without the view only
  // loses the button that leads to it.
  if (!v_.structureView) {
    StruktBtn->hide();
    StruktBtn->setEnabled(false);
  }
}

// The buttons are created before the menu because the print menu is a child of DrukujBtn and is
// attached to it.
void StatementWindow::BuildButtonRow() {
  LayPrzyciski = new ui::LayoutGroup({}, this, Qt::Horizontal);
  LayPrzyciski->setObjectName("LayPrzyciski");
  for (const RowButton& b : RowButtons)
    this->*b.member = ui::button(this, b.name, b.caption ? b.caption : v_.closeCaption.c_str(), b.hint);
  WDRMenu = new QMenu(DrukujBtn);
  WDRMenu->setObjectName("WDRMenu");
  for (const PrintItem& item : v_.printItems) {
    QAction* a = WDRMenu->addAction(ui::qs(item.caption));
    a->setObjectName(ui::qs(item.objectName));
    // The action keeps a reference to the element of v_.printItems, so that list must not change
    // while the window exists.
    connect(a, &QAction::triggered, this, [this, &item] { Run([&] { PrintItemClick(item); }); });
  }
  // With a menu set, Qt opens it when the button is pressed, so the button needs no click handler;
  // the choice arrives through the actions above.
  DrukujBtn->setMenu(WDRMenu);
  LabCzekac = new ui::WaitLabel(this);
  LabCzekac->setObjectName("LabCzekac");
  for (const RowButton& b : RowButtons) LayPrzyciski->addWidget(this->*b.member);
  LayPrzyciski->addWidget(LabCzekac);
  LayPrzyciski->contentLayout()->addStretch(1);
}

// The groups grid over the positions grid, both read only.
void StatementWindow::BuildGrids() {
  LayGridy = new ui::LayoutGroup({}, this);
  LayGridy->setObjectName("LayGridy");
  cxGrid1 = new ui::DataGrid(this);
  cxGrid1->setObjectName("cxGrid1");
  cxGrid1->view()->setObjectName("cxGrid1DBTableView1");
  cxGrid1->setColumns({ui::GridColumn("GSYMB", "GSYMB", 50),
                       ui::GridColumn("GKWOTABO", "Poprzedni", 110).withFormat(AmountShown),
                       ui::GridColumn("GKWOTA", "Bieżący rok", 110).withFormat(AmountShown),
                       ui::GridColumn("GNAZWA", ui::qs(v_.groupNameCaption), 420),
                       ui::GridColumn("GOBLICZ", ui::qs(v_.groupCalcCaption), 90),
                       ui::GridColumn("GOPIS", ui::qs(v_.groupDescriptionCaption), 200)});
  cxGrid2 = new ui::DataGrid(this);
  cxGrid2->setObjectName("cxGrid2");
  cxGrid2->view()->setObjectName("cxGrid2DBTableView1");
  // These columns are built as a list first because two of them depend on the variant, and
  // setColumns takes the finished list.
  std::vector<ui::GridColumn> positions{ui::GridColumn("PSYMBP", "PSYMBP", 50),
                                        ui::GridColumn("PKWOTABO", "Poprzedni", 110).withFormat(AmountShown),
                                        ui::GridColumn("PKWOTA", "Bieżący rok", 110).withFormat(AmountShown),
                                        ui::GridColumn("PNAZWA", "PODGRUPA", 420),
                                        ui::GridColumn("PFORMULA", "FORMUŁA", 300),
                                        ui::GridColumn("PSYMBG", "PSYMBG", 50),
                                        ui::GridColumn("PSYMBPBO", "P (poprz.rok)", 60).hidden()};
  // Index 5 is PSYMBG, counting from PSYMBP as 0. A column inserted before it would shift the
  // index and hide the wrong one; the optional column below is appended at the end and leaves it
  // alone.
  if (v_.hidePositionGroupColumn) positions[5].hidden();
  if (v_.labelColumn) positions.push_back(ui::GridColumn("Przymskie", "Przymskie", 50).hidden());
  cxGrid2->setColumns(positions);
  for (ui::DataGrid* g : {cxGrid1, cxGrid2}) {
    g->setReadOnly(true);
    g->setEmptyText("<Brak danych>");
    // Qt sends keys and focus changes to the view but mouse events to its viewport, so eventFilter
    // has to watch both.
    g->view()->installEventFilter(this);
    g->view()->viewport()->installEventFilter(this);
  }
  cxGrid1->setDataset(&GrupyT);
  cxGrid2->setDataset(&PodgrT);
  LayGridy->addWidget(cxGrid1, 3);
  LayGridy->addWidget(cxGrid2, 2);
}

// The positions grid's pop-up menu.
void StatementWindow::BuildPositionsMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Edycjaopisupodgrupy = PopupMenu1->addAction("&1 - Edycja opisu podgrupy");
  Edycjaopisupodgrupy->setObjectName("Edycjaopisupodgrupy");
  Edycjakwotiformuly = PopupMenu1->addAction("&2 - Edycja kwot i formuły");
  Edycjakwotiformuly->setObjectName("Edycjakwotiformuly");
  connect(Edycjaopisupodgrupy, &QAction::triggered, this, [this] { Run([this] { EdycjaopisupodgrupyClick(); }); });
  connect(Edycjakwotiformuly, &QAction::triggered, this, [this] { Run([this] { BtnEdytujClick(); }); });
  cxGrid2->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area Qt gives this point in viewport coordinates, so it is the viewport that maps
  // it to the screen; mapping by the view would be off by the header's height.
  connect(cxGrid2->view(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(cxGrid2->view()->viewport()->mapToGlobal(at)); });
}

// The edit group: the current position's two amounts side by side, and its formula.
void StatementWindow::BuildEditGroup() {
  Panel2 = new ui::LayoutGroup("Edycja pozycji rachunku zysków i strat", this);
  Panel2->setObjectName("Panel2");
  Panel2->setCollapsible(true);
  dsGrupyT.setDataset(&GrupyT);
  dsPodgrT.setDataset(&PodgrT);
  cxDBEditBO = new ui::DBEdit(this);
  cxDBEditBO->setObjectName("cxDBEditBO");
  cxDBEditROK = new ui::DBEdit(this);
  cxDBEditROK->setObjectName("cxDBEditROK");
  cxDBEditFormula = new ui::DBEdit(this);
  cxDBEditFormula->setObjectName("cxDBEditFormula");
  cxDBEditFormula->setUpperCase(true);
  cxDBEditFormula->setMaxChars(240);
  const std::pair<ui::DBEdit*, const char*> editors[] = {
      {cxDBEditBO, "PKWOTABO"}, {cxDBEditROK, "PKWOTA"}, {cxDBEditFormula, "PFORMULA"}};
  for (auto [edit, field] : editors) {
    // All three editors share one data source, so they follow the current row of the positions
    // grid together, and a single updateRecord in StorePosition reaches all of them.
    edit->setDataSource(&dsPodgrT);
    edit->setDataField(field);
  }
  auto* amounts = new QWidget(this);
  auto* amountsRow = new QHBoxLayout(amounts);
  amountsRow->setContentsMargins(0, 0, 0, 0);
  auto* bo = new ui::LayoutItem("Poprzedni", cxDBEditBO, amounts);
  bo->setObjectName("LayItemBO");
  auto* rok = new ui::LayoutItem("Bieżący rok", cxDBEditROK, amounts);
  rok->setObjectName("LayItemROK");
  amountsRow->addWidget(bo);
  amountsRow->addWidget(rok);
  amountsRow->addStretch(1);
  Panel2->addWidget(amounts);
  LabFormula = new QLabel(ui::qs(v_.formulaLabel), this);
  LabFormula->setObjectName("LabFormula");
  Panel2->addWidget(LabFormula);
  Panel2->addWidget(cxDBEditFormula);
  // Leaving the formula ends the edit: the focus goes to the groups grid, whose cxGrid1Enter
  // stores the position and collapses the group. Nothing is done when the window is no longer
  // visible or the grid already has the focus.
  cxDBEditFormula->setOnExit([this] {
    if (isVisible() && QApplication::focusWidget() != cxGrid1->view()) cxGrid1->setFocus();
  });
}

// The structure view, hidden until asked for.
void StatementWindow::BuildStructureView() {
  LayStruktura = new ui::LayoutGroup("Struktura rachunku zysków i strat", this);
  LayStruktura->setObjectName("LayStruktura");
  cxTreeView1 = new QTreeWidget(this);
  cxTreeView1->setObjectName("cxTreeView1");
  cxTreeView1->setHeaderHidden(true);
  LayStruktura->addWidget(cxTreeView1, 1);
  LayStruktura->setCollapsible(true);
  LayStruktura->hide();
  FillStructure();
}

// Qt deletes the child widgets in the base class destructor, after this class's own members are
// gone, so the grids must let go of the tables here. FormClose does the same, but a window may be
// destroyed without it.
StatementWindow::~StatementWindow() {
  cxGrid1->setDataset(nullptr);
  cxGrid2->setDataset(nullptr);
}

// Turns the flat list into a tree: parents holds the path of items above the next node. For depths
// 0, 1, 1 the third node cuts the path to one item, dropping its sibling, and hangs under the
// first. Depth 0 empties the path and makes a top-level item. A node may be at most one level
// deeper than the node before it, otherwise resize pads the path with a null parent.
void StatementWindow::FillStructure() {
  std::vector<QTreeWidgetItem*> parents;
  for (const StructureNode& n : v_.structure) {
    const QString text = ui::qs(n.symbol + "   " + n.caption);
    parents.resize(static_cast<std::size_t>(n.depth));
    auto* item = parents.empty() ? new QTreeWidgetItem(cxTreeView1, QStringList(text))
                                 : new QTreeWidgetItem(parents.back(), QStringList(text));
    parents.push_back(item);
  }
}

// Copies the evaluation's error flag to the shared state, where code outside this window can read
// it; called after each change of formula_ here.
void StatementWindow::LeaveFormulaError() { qj.FormulaError = formula_.FormulaError; }

// Resets the window's state, then prepares the set, opens the tables, offers the carry-over and
// links the grids, in that order. When the preparation or the opening fails it returns before
// tablesOpen_ is set, so import, calculation and linking do nothing.
void StatementWindow::FormCreate() {
  // A new evaluation starts with a fresh error flag, which is why reopening the window ends the
  // lock that a failed import puts on the buttons.
  formula_ = FormulaEvaluation();
  LeaveFormulaError();
  structure_ = false;
  DrukujBtn->setEnabled(false);
  // Operator "00" alone may edit amounts and formulas. For others the edit group is disabled, and
  // eventFilter sends Enter in the positions grid back to the groups.
  qj.EditAllowed = qj.OperatorSymbol == "00";
  Panel2->setEnabled(qj.EditAllowed);
  const std::string caption = v_.caption(qj.DateFrom, qj.DateTo, qj.CompanyCaption);
  setWindowTitle(ui::qs(caption));
  LayPrzyciski->setCaption(ui::qs(caption));
  LayPrzyciski->setCaptionVisible(true);

  const SetFolders folders = CurrentSetFolders();
  const SetPrompts prompts{[](const std::string& c, const std::string& t) { ShowWarning(c, t); },
                           [](std::exception_ptr e) { ui::handleException(e); }};
  if (!PrepareStatementSet(v_, folders, prompts)) return;
  try {
    GrupyT.setLocation(folders.year, v_.groupsFile);
    GrupyT.open();
    PodgrT.setLocation(folders.year, v_.positionsFile);
    PodgrT.open();
    // Set only once both tables are open, because the methods that test it use the two together.
    tablesOpen_ = true;
    GrupyT.setDisplayFormat("GKWOTA", AmountEdited);
    GrupyT.setDisplayFormat("GKWOTABO", AmountEdited);
    PodgrT.setDisplayFormat("PKWOTA", AmountEdited);
    PodgrT.setDisplayFormat("PKWOTABO", AmountEdited);
  } catch (...) {
    ui::handleException(std::current_exception());
    return;
  }
  std::string question;
  // Joins the lines with a carriage return between them and none before the first: "A" and "B"
  // become "A\rB".
  for (std::size_t i = 0; i < v_.carryOverQuestion.size(); ++i) question += (i ? "\r" : "") + v_.carryOverQuestion[i];
  // Some variants ask only when last year's folder has a positions file. Any state other than
  // Missing counts as having one, so a file that is there but cannot be used still leads to the
  // question, and its error is shown below.
  const bool ask = !v_.carryOverOnlyFromPreviousYear ||
                   db::Table(folders.previous, v_.positionsFile).fileState() != db::Table::FileState::Missing;
  if (ask && AskYesNo("Uwaga !", question, ui::Icon::Warning)) {
    try {
      // Done before the positions are linked, and followed by a refresh so that the open table
      // shows the carried amounts. A failure is shown and the window goes on with the set as it
      // is.
      CarryOverPreviousYear(v_, folders);
      PodgrT.refresh();
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
  LinkPositions(true);
  GrupyT.first();
}

void StatementWindow::FormShow() { Panel2->collapse(); }

// The order matters: the pending edit is posted while the table is still open, the grids are
// detached, and the positions are freed from their master before either table closes.
void StatementWindow::FormClose() {
  StorePosition();
  cxGrid1->setDataset(nullptr);
  cxGrid2->setDataset(nullptr);
  if (PodgrT.isOpen()) PodgrT.setMasterSource(nullptr, "");
  PodgrT.close();
  GrupyT.close();
  MemDrukARKT.close();
}

// Linked, the positions grid shows only the rows whose PSYMBG equals GSYMB of the current group;
// unlinked, the table gives the positions of all groups, as import and calculation need. A pending
// edit is posted first, since both changes can move the current row. The index is set before the
// link and cleared after it because the link works through it.
void StatementWindow::LinkPositions(bool linked) {
  if (!tablesOpen_) return;
  StorePosition();
  if (linked) {
    PodgrT.setIndexName("PSYMBGX");
    PodgrT.setMasterSource(&GrupyT, "GSYMB", "PSYMBG");
  } else {
    PodgrT.setMasterSource(nullptr, "");
    PodgrT.setIndexName("");
  }
}

// False for a closed or empty table and for a row with a blank symbol, so callers can treat all
// three as nothing to edit.
bool StatementWindow::HasPositionSymbol() const {
  return PodgrT.isOpen() && PodgrT.currentRow() >= 0 && !PodgrT.field("PSYMBP").asString().empty();
}

// The editors' text must reach the record before the post, or the last typed value would be lost.
// Does nothing when the table is closed, and posts only a record being edited.
void StatementWindow::StorePosition() {
  if (!PodgrT.isOpen()) return;
  dsPodgrT.updateRecord();
  if (PodgrT.editing()) PodgrT.post();
}

// An empty lockedGroup means that the variant locks nothing; without that test, positions with a
// blank group symbol would count as locked.
bool StatementWindow::PositionLocked() const {
  return !v_.lockedGroup.empty() && PodgrT.isOpen() && PodgrT.currentRow() >= 0 &&
         PodgrT.field("PSYMBG").asString() == v_.lockedGroup;
}

bool StatementWindow::GroupLocked() const {
  return !v_.lockedGroup.empty() && GrupyT.isOpen() && GrupyT.currentRow() >= 0 &&
         GrupyT.field("GSYMB").asString() == v_.lockedGroup;
}

// Opens the editors on the current position, starting with the previous year's amount. For a
// locked or missing position it collapses the group and returns to the groups grid.
void StatementWindow::BtnEdytujClick() {
  if (HasPositionSymbol() && !PositionLocked()) {
    Panel2->expand();
    cxDBEditBO->setFocus();
  } else {
    Panel2->collapse();
    cxGrid1->setFocus();
  }
}

// Arriving in the groups grid is what finishes an edit, so other handlers only need to move the
// focus here. A collapsed edit group means no edit is under way.
void StatementWindow::cxGrid1Enter() {
  if (Panel2->isCollapsed()) return;
  if (PodgrT.isOpen() && PodgrT.currentRow() >= 0) {
    // StorePosition posts only a record in edit state, so the state is entered here even if
    // nothing was typed.
    if (!PodgrT.editing()) PodgrT.edit();
    StorePosition();
  }
  Panel2->collapse();
}

void StatementWindow::cxGrid2Enter() {
  // Only shows the editors; the focus stays in the grid until BtnEdytujClick moves it to the first
  // of them.
  if (HasPositionSymbol() && !PositionLocked()) Panel2->expand();
  else cxGrid1->setFocus();
}

void StatementWindow::EdycjaopisupodgrupyClick() {
  if (!HasPositionSymbol()) {
    cxGrid1->setFocus();
    return;
  }
  const std::string old = PodgrT.field("PNAZWA").asString();
  const std::string name = ui::host().inputBox("Nazwa podgrupy", "Zmień nazwę", old);
  // An unchanged name leaves the record alone, with no edit and no post.
  if (name == old) return;
  PodgrT.edit();
  PodgrT.setField("PNAZWA", db::Value(name));
  PodgrT.post();
}

// Collects the account turnovers into a temporary table, then evaluates the formulas of all
// positions against it. Success leads on to ObliczBtn, because the groups still have to be summed;
// a formula error blocks editing, import and calculation for as long as the window is open.
void StatementWindow::ImportBtnClick() {
  if (!tablesOpen_) return;
  DrukujBtn->setEnabled(false);
  CreateTurnoverTable(MemDrukARKT);
  GrupyT.first();
  {
    // The positions linked again and the turnover table dropped however the walk ends.
    struct Relink {
      StatementWindow& w;
      ~Relink() {
        w.LinkPositions(true);
        w.MemDrukARKT.close();
      }
    } relink{*this};
    {
      // The wait label covers only the collecting; this inner block ends before the formulas are
      // evaluated, so it is gone when a formula's warning appears.
      ui::BusyScope busy(LabCzekac);
      CollectWindowTurnovers(MemDrukARKT, AccountRange::Set);
    }
    // With the link on, the import would reach only the positions of the current group.
    LinkPositions(false);
    const FormulaWindow window{&MemDrukARKT, [](const std::string& c, const std::string& t) { ShowWarning(c, t); }};
    ImportStatementPositions(PodgrT, formula_, window, v_.importZeroesFirst);
    LeaveFormulaError();
  }
  // Runs after the block above has closed, so the positions are linked again by now.
  GrupyT.refresh();
  DrukujBtn->setEnabled(false);
  if (!formula_.FormulaError) {
    ObliczBtn->setEnabled(true);
    ObliczBtn->setFocus();
    return;
  }
  // cxZakonczBtn takes the focus because closing is the way on: the next FormCreate starts a new
  // evaluation. StruktBtnClick keeps to the same lock when it restores the buttons.
  BtnEdytuj->setEnabled(false);
  ImportBtn->setEnabled(false);
  ObliczBtn->setEnabled(false);
  cxZakonczBtn->setFocus();
  ShowWarning("Uwaga błąd !", "-Zakończ procedurę i wczytaj ponownie aby poprawić formułę.\r" +
                                  v_.importErrorMiddleLine +
                                  "\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.");
}

// Sums the positions into the groups with the link off, since a group's total needs rows beyond
// the one group shown. The link is restored even if the calculation throws, but then printing
// stays as it was.
void StatementWindow::ObliczBtnClick() {
  if (!tablesOpen_) return;
  LinkPositions(false);
  {
    struct Relink {
      StatementWindow& w;
      ~Relink() { w.LinkPositions(true); }
    } relink{*this};
    CalculateStatementGroups(v_, GrupyT, PodgrT);
  }
  PodgrT.first();
  // The one place that enables printing: FormCreate and each import turn it off, so amounts just
  // imported cannot be printed before they are summed.
  DrukujBtn->setEnabled(true);
  DrukujBtn->setFocus();
}

void StatementWindow::PrintItemClick(const PrintItem& item) {
  // Set before the report is built, so that the code is already in the shared state while the
  // report runs.
  qj.PrintCode = item.printCode;
  ShowStatementReport(item.plan);
  // In the structure view the grids are hidden, so the focus is left where it is.
  if (!structure_) cxGrid1->setFocus();
  AfterPrint(item);
}

// Does nothing here; PrintItemClick calls it last, after the report has been shown.
void StatementWindow::AfterPrint(const PrintItem&) {}

// The report reads the set through table objects of its own, so moving through its rows does not
// move the grids. A pending edit must therefore be posted first, or the printout would show the
// old values.
void StatementWindow::ShowStatementReport(bool plan) {
  StorePosition();
  const SetFolders folders = CurrentSetFolders();
  db::Table groups(folders.year, v_.groupsFile);
  groups.open();
  db::Table positions(folders.year, v_.positionsFile);
  // The same index that links the positions to their groups in the window.
  positions.open("PSYMBGX");
  report::Report r = plan ? StatementPlanReport(v_) : StatementReport(v_);
  report::DatasetSource g(groups);
  report::DatasetSource p(positions);
  r.bind(StatementGroupsSource, g);
  r.bind(StatementPositionsSource, p);
  r.onGetValue([this](std::string_view name) { return StatementReportValue(v_, name); });
  PodgrT.disableControls();
  // Switches the controls back on however the preview ends, an exception included; otherwise the
  // positions grid and the editors would stay frozen.
  struct Enable {
    db::Dataset& d;
    ~Enable() { d.enableControls(); }
  } enable{PodgrT};
  PreviewReport(r, this);
}

// Swaps the grids and edit group for the structure tree and back. Coming back, the groups start
// again from the first row, and the three work buttons return only if no import has failed.
void StatementWindow::StruktBtnClick() {
  structure_ = !structure_;
  if (structure_) {
    StruktBtn->setText("&Formuły  ");
    LayStruktura->show();
    LayStruktura->expand();
    cxTreeView1->expandAll();
    LayGridy->hide();
    Panel2->hide();
  } else {
    StruktBtn->setText("&Struktura");
    if (GrupyT.isOpen()) GrupyT.first();
    LayStruktura->hide();
    LayStruktura->collapse();
    LayGridy->show();
    Panel2->show();
  }
  // The error of an import keeps the three buttons disabled for as long as the window is open.
  const bool usable = !structure_ && !formula_.FormulaError;
  ImportBtn->setEnabled(usable);
  ObliczBtn->setEnabled(usable);
  BtnEdytuj->setEnabled(usable);
  if (!structure_) cxGrid1->setFocus();
}

void StatementWindow::PomocBtnClick() {
  OpenHelpTopic(HelpTopicStatements);
  cxGrid1->setFocus();
}

// Turns keys, double clicks and focus changes of the two grids into the window's actions.
// Returning true consumes the event; whatever is not handled goes on to ModalForm.
bool StatementWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxDBEditFormula && event->type() == QEvent::KeyPress) {
    // Enter and Down leave the last editor as Tab would, unless Alt alone is held: to the groups grid.
    auto* k = static_cast<QKeyEvent*>(event);
    if ((ui::isEnterKey(*k) || k->key() == Qt::Key_Down) && k->modifiers() != Qt::AltModifier) {
      cxGrid1->setFocus();
      return true;
    }
  }
  const bool groups = watched == cxGrid1->view() || watched == cxGrid1->view()->viewport();
  const bool positions = watched == cxGrid2->view() || watched == cxGrid2->view()->viewport();
  if (!groups && !positions) return ModalForm::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // Breaks out instead of returning true, so the grid still gets its own focus event. Run
      // catches exceptions here because they must not travel through Qt's event delivery.
      if (watched == cxGrid1->view()) Run([this] { cxGrid1Enter(); });
      if (watched == cxGrid2->view()) Run([this] { cxGrid2Enter(); });
      break;
    case QEvent::MouseButtonDblClick:
      if (groups) {
        // Moving the focus is enough: cxGrid2Enter then shows the editors, or sends the focus back
        // if the group has no position to edit. A locked group keeps the focus, yet the double
        // click is consumed all the same.
        if (!GroupLocked()) cxGrid2->setFocus();
      } else {
        Run([this] { BtnEdytujClick(); });
      }
      return true;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_F1) {
        Run([this] { PomocBtnClick(); });
        return true;
      }
      if (groups && ui::isEnterKey(*k)) {
        if (!GroupLocked()) cxGrid2->setFocus();
        return true;
      }
      // With editing allowed, Enter opens the editors. Without it, the branch below takes Enter
      // and Insert back to the groups, so neither key reaches the grid.
      if (positions && qj.EditAllowed && ui::isEnterKey(*k)) {
        Run([this] { BtnEdytujClick(); });
        return true;
      }
      if (positions && !qj.EditAllowed && (ui::isEnterKey(*k) || k->key() == Qt::Key_Insert)) {
        cxGrid1->setFocus();
        return true;
      }
      break;
    }
    default: break;
  }
  return ModalForm::eventFilter(watched, event);
}
