// The chart-of-accounts window's account grids: the two levels, the search box, the pop-up menu and their keys.
#include "ChartAccountGrids.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeView>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ChartOfAccounts.h"
#include "ChartWindowSide.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/named.h"

namespace {

// Builds the two account grids as pages of one stack, with the search box and the pop-up menu, and
// turns their keys, clicks and menu entries into command names for side_.RunCommand. The
// constructor makes the grids first, then the menu, the connections, the search and last the event
// filters, since later steps use pointers set by earlier ones. Datasets are bound from outside and
// let go in the destructor. The page on show is set by ShowLevel, while CurrentGrid asks
// side_.SyntheticView(), so the window has to keep the two in step.
const char* const AmountMask = "# ### ##0.00";

}  // namespace

ChartAccountGrids::ChartAccountGrids(QWidget* window, const SearchBar& bar, ChartWindowSide& side)
    : cxLabelLista(bar.listCaption), cxLabelSzukaj(bar.searchCaption), edtSzukaj(bar.box), side_(side) {
  cxLabelPoziom = new QLabel(" Konta ANALITYCZNE ", window);
  cxLabelPoziom->setObjectName("cxLabelPoziom");
  cxLabelPoziom->setContentsMargins(8, 0, 8, 0);
  buildGrids(window);
  buildPopup(window);
  connectGrids();
  // The search works on gvKonta, so it can be made only after buildGrids has set that pointer.
  search_ = std::make_unique<GridSearch>(*edtSzukaj, *gvKonta, std::vector<std::string>{"SYMBOL", "NAZWA"},
                                         [this] { side_.FocusGrid(); });
  // Installed last: eventFilter uses both grids and search_, and an event arriving earlier would
  // meet pointers not yet set.
  for (QObject* watched : std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj})
    watched->installEventFilter(this);
}

ChartAccountGrids::~ChartAccountGrids() {
  // The controls are children of the window and outlive this part, so they must stop sending
  // events here before search_ is destroyed with the members.
  for (QObject* watched : std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj})
    watched->removeEventFilter(this);
  gvKonta->setDataset(nullptr);
  cxGridKontaSyntet->setDataset(nullptr);
}

// The two grid levels: the analytic accounts and the synthetic ones.
QStackedWidget* ChartAccountGrids::buildGrids(QWidget* window) {
  GridLevels = new QStackedWidget(window);
  GridLevels->setObjectName("GridLevels");
  gvKonta = new ui::DataGrid(GridLevels);
  gvKonta->setObjectName("gvKonta");
  gvKonta->view()->setObjectName("gvKontaView");
  gvKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 150), ui::GridColumn("NAZWA", "Nazwa", 380),
                       ui::GridColumn("STANWN", "Stan WN", 110).withFormat(AmountMask),
                       ui::GridColumn("STANMA", "Stan MA", 110).withFormat(AmountMask),
                       ui::GridColumn("ROZNICA", QString::fromUtf8("Różnica  WN-MA"), 120).withFormat(AmountMask),
                       ui::GridColumn("OSTDATA", "Ostatnia data", 95),
                       ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni dowód"), 130)});
  // The amount columns are recognised by field name, so a field renamed in setColumns has to be
  // renamed here too. ChartAmountInRed decides on the value alone.
  gvKonta->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    const std::string& field = c.column().field;
    if ((field == "STANWN" || field == "STANMA" || field == "ROZNICA") && ChartAmountInRed(c.value()))
      s.text = ui::alertColour();
  });
  cxGridKontaSyntet = new ui::DataGrid(GridLevels);
  cxGridKontaSyntet->setObjectName("cxGridKontaSyntet");
  cxGridKontaSyntet->view()->setObjectName("cxGridKontaSyntetView");
  cxGridKontaSyntet->setColumns({ui::GridColumn("SSYMBOL", "Symbol", 80),
                                 ui::GridColumn("SNAZWA", "Nazwa konta syntetycznego", 420),
                                 ui::GridColumn("GRP", "Typ", 60)});
  cxGridKontaSyntet->setColumnsFitWidth(true);
  // A QStackedWidget shows the first page added to it, so the analytic grid is on view until
  // ShowLevel is called, in line with the label text set in the constructor.
  GridLevels->addWidget(gvKonta);
  GridLevels->addWidget(cxGridKontaSyntet);
  return GridLevels;
}

void ChartAccountGrids::buildPopup(QWidget* window) {
  // Each pair is object name and caption. The name does double duty: it is the command passed to
  // RunCommand and the key by which UpdatePopupEntries finds the action, so the places must change
  // together.
  const std::pair<const char*, const char*> popup[] = {{"PopEdytuj", "Edytuj"},
                                                       {"PopKasuj", "Kasuj"},
                                                       {"PopExcel", "Eksportuj do Excela"},
                                                       {"PopExcelOld", "Eksportuj do Excela 97 -2003"},
                                                       {"PopRozwinWszystko", "Rozwiń wszystko"},
                                                       {"PopZwinWszystko", "Zwiń wszystko"},
                                                       {"PopRozwinGrupe", "Rozwiń bieżącą grupę"},
                                                       {"PopZwinGrupe", "Zwiń Bieżącą Grupę"}};
  PopupKonta = ui::commandMenu(window, "PopupKonta", popup,
                               [this](const QString& name) { ui::runGuarded([&] { side_.RunCommand(name); }); });
}

// The grids' keys and mouse: the analytic grid's Enter and double click choose, the synthetic grid's edit.
void ChartAccountGrids::connectGrids() {
  // The lambda keeps the bare pointer, which stays valid because the names passed below are string
  // literals.
  const auto command = [this](const char* name) { return ui::guard([this, name] { side_.RunCommand(name); }); };
  connect(gvKonta, &ui::DataGrid::newRequested, this, command("BtnNowe"));
  connect(gvKonta, &ui::DataGrid::deleteRequested, this, command("BtnKasuj"));
  connect(gvKonta, &ui::DataGrid::chooseRequested, this, command("BtnWybor"));
  connect(gvKonta, &ui::DataGrid::openRequested, this, command("BtnWybor"));
  connect(cxGridKontaSyntet, &ui::DataGrid::newRequested, this, command("BtnNowe"));
  connect(cxGridKontaSyntet, &ui::DataGrid::deleteRequested, this, command("BtnKasuj"));
  connect(cxGridKontaSyntet, &ui::DataGrid::chooseRequested, this, command("BtnEdytuj"));
  connect(cxGridKontaSyntet, &ui::DataGrid::openRequested, this, command("BtnEdytuj"));
}

// ---- the levels --------------------------------------------------------------------------------------------------

void ChartAccountGrids::BindChart(db::Dataset* chart) { gvKonta->setDataset(chart); }

void ChartAccountGrids::BindSynthetic(db::Dataset* synthetic) { cxGridKontaSyntet->setDataset(synthetic); }

// Changes the page and the label, not the search or the focus. Its flag runs opposite to the one
// of ShowSearch: the synthetic level is ShowLevel(true) but ShowSearch(false).
void ChartAccountGrids::ShowLevel(bool synthetic) {
  GridLevels->setCurrentWidget(synthetic ? cxGridKontaSyntet : gvKonta);
  cxLabelPoziom->setText(synthetic ? " Konta SYNTETYCZNE " : " Konta ANALITYCZNE ");
}

void ChartAccountGrids::ShowSearch(bool analytic) {
  // Leaving for the synthetic level keeps any filter on the analytic grid; it is dropped below
  // when the analytic level is shown again.
  if (!analytic) {
    cxLabelLista->setText("Lista kont  SYNTETYCZNYCH");
    edtSzukaj->hide();
    cxLabelSzukaj->hide();
    return;
  }
  if (gvKonta->viewFilterActive()) ClearGridFilter(*gvKonta);
  cxLabelLista->setText("Lista kont  ANALITYCZNYCH");
  edtSzukaj->show();
  cxLabelSzukaj->show();
  edtSzukaj->clear();
}

// Concerns the analytic grid alone; the synthetic one was set to fit its width in buildGrids.
void ChartAccountGrids::FitColumns(bool fit) { gvKonta->setColumnsFitWidth(fit); }

void ChartAccountGrids::FocusAccountGrid() { gvKonta->view()->setFocus(Qt::OtherFocusReason); }

void ChartAccountGrids::FocusGrid() { CurrentGrid().view()->setFocus(Qt::OtherFocusReason); }

// Asks the window on each call instead of looking at the page in GridLevels, so the answer follows
// the window's view even before ShowLevel has run.
const ui::DataGrid& ChartAccountGrids::CurrentGrid() const {
  return side_.SyntheticView() ? *cxGridKontaSyntet : *gvKonta;
}

void ChartAccountGrids::KeepCurrentRowVisible() {
  // Once the grid has given the panel its room.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Runs from the event loop, so the grid is looked up then and a level switched in the
        // meantime is respected. An empty grid has no valid current index and is left alone. With
        // this as context, the call is dropped if the part is gone by then.
        QTreeView* view = CurrentGrid().view();
        if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
      },
      Qt::QueuedConnection);
}

// ---- the pop-up menu ---------------------------------------------------------------------------------------------

void ChartAccountGrids::UpdatePopupEntries(bool backstageOpen, bool tree) {
  // The two flags act independently: on the tree tab (both true) the four tree entries show and
  // PopEdytuj and PopKasuj are hidden; with both false it is the reverse. The export entries are
  // not touched.
  for (const char* name : {"PopRozwinWszystko", "PopZwinWszystko", "PopRozwinGrupe", "PopZwinGrupe"})
    if (auto* a = PopupKonta->findChild<QAction*>(name)) a->setVisible(tree);
  // The data panel is not in sight behind the backstage view: no editing from its grids.
  for (const char* name : {"PopEdytuj", "PopKasuj"})
    if (auto* a = PopupKonta->findChild<QAction*>(name)) a->setVisible(!backstageOpen);
}

void ChartAccountGrids::ShowPopup(const QPoint& globalPos) {
  // The menu serves several views, so its entries are brought up to date before it appears.
  side_.UpdatePopupEntries();
  PopupKonta->popup(globalPos);
}

// ---- keys and focus ----------------------------------------------------------------------------------------------

bool ChartAccountGrids::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The cast is valid for focus events only, so each use below tests the event type first.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  bool used = false;
  if (watched == gvKonta->view() || watched == cxGridKontaSyntet->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { side_.GridEnter(); });
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      ui::runGuarded([this] { side_.RunCommand("BtnPomoc"); });
      return true;
    }
    // Only the analytic grid opens the menu here; a context-menu event of the synthetic grid goes
    // on to the default handling.
    if (type == QEvent::ContextMenu && watched == gvKonta->view()) {
      side_.ShowPopup(gvKonta->view(), static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { search_->enter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { search_->exit(); });
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = search_->keyDown(static_cast<QKeyEvent*>(event)->key()); });
    // A filter sees a key press before the box has processed it, so the text including the new
    // character can be read only on release. The focus test skips a release after the box has lost
    // the focus.
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { search_->keyUp(); });
  }
  // A key the search has used stops here and does not reach the box.
  return used || QObject::eventFilter(watched, event);
}
