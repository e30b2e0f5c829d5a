// The contractor register's list with its search bar and pop-up menu.
#include "ContractorGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <vector>

#include "ContractorWindowSide.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/gridexport.h"
#include "ui/named.h"
#include "ui/keynavigation.h"

namespace {

// The fields the search box looks in.
const std::vector<std::string>& SearchFieldsOfContractors() {
  // Built once, on the first call, and kept for the life of the program, so the reference that
  // connectHandlers passes to GridSearch stays valid after the call.
  static const std::vector<std::string> fields = {"NAZWASKR", "NAZWA1",    "SYMBOLKL", "NIP",
                                                  "MIASTO",   "PRZELNAZ1", "PRZELNAZ2"};
  return fields;
}

// The contractor grid's columns that a workbook of the grid leaves out.
const char* const HiddenInExport[] = {"SYMBOLKL",  "NIP",   "NAZWA1",  "OSTDATA",   "KONTOFIRM", "KONTODBIO",
                                      "IDENTYFIK", "KODDE", "DOPISEK", "PRZELNAZ1", "PRZELNAZ2", "PRZELRACH"};

}  // namespace

// The grid and the box are children of the window, and this destructor still calls into them, so
// the object has to go while the window's children exist. A null gvKlienci means buildGrid never
// ran and nothing needs undoing.
ContractorGrid::~ContractorGrid() {
  if (gvKlienci == nullptr) return;
  // The filters come off before the dataset is released, so events caused by the release no longer
  // reach eventFilter.
  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj})
    watched->removeEventFilter(this);
  // The dataset is not owned here; the widget can outlive this object and must not keep showing
  // it.
  gvKlienci->setDataset(nullptr);
}

// The list caption, the search box and the data-panel check box.
QHBoxLayout* ContractorGrid::buildSearchBar(QWidget* window) {
  // Kept for ShowExportColumns, which uses the pointer unchecked, so this builder has to run
  // before any export.
  window_ = window;
  const SearchBar bar =
      MakeSearchBar(window, QString::fromUtf8("Lista kontrahentów"),
                    QString::fromUtf8("Szukaj :  Symbol , Nazwa, NIP, Miasto kontrahenta, Kontakt, E-mail"),
                    QString::fromUtf8("&Pokaż okno danych adresowych"), "CheckPanel");
  cxLabelLista = bar.listCaption;
  cxLabelSzukaj = bar.searchCaption;
  edtSzukaj = bar.box;
  CheckPanel = bar.panelCheck;
  return bar.layout;
}

// The field names are keys as well as column sources: ShowExportColumns finds columns by them. Of
// the 18 columns, 12 are named in HiddenInExport, which leaves a workbook with NAZWASKR, KOD,
// MIASTO, ULICA, NRDOM and NRLOK.
ui::DataGrid* ContractorGrid::buildGrid(QWidget* window) {
  gvKlienci = new ui::DataGrid(window);
  gvKlienci->setObjectName("gvKlienci");
  gvKlienci->view()->setObjectName("gvKlienciView");
  gvKlienci->setColumns(
      {ui::GridColumn("SYMBOLKL", "Symbol", 110), ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
       ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("KOD", "Kod", 55),
       ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130), ui::GridColumn("ULICA", "Ulica", 140),
       ui::GridColumn("NRDOM", " Dom", 45), ui::GridColumn("NRLOK", "Lokal", 45),
       ui::GridColumn("NAZWA1", " Nazwa", 260), ui::GridColumn("OSTDATA", " Ost.data.", 80),
       ui::GridColumn("KONTOFIRM", "Konto firm.", 110), ui::GridColumn("KONTODBIO", "Konto odb.", 110),
       ui::GridColumn("IDENTYFIK", "Identyfikator UE", 110), ui::GridColumn("KODDE", "Kod UE", 50),
       ui::GridColumn("DOPISEK", QString::fromUtf8("Domyślny opis."), 200), ui::GridColumn("PRZELNAZ1", "Kontakt", 150),
       ui::GridColumn("PRZELNAZ2", "Adres e-mail", 180), ui::GridColumn("PRZELRACH", "Rachunek bank.", 230)});
  return gvKlienci;
}

void ContractorGrid::buildPopup(QWidget* window) {
  // ShowPopup compares action names with PopExcel and PopExcelOld, so a rename here has to be made
  // there too.
  const std::pair<const char*, const char*> popup[] = {
      {"PopNowy", "Nowy"},
      {"PopWczytaj", "Wczytaj"},
      {"PopZmianaSymbolu", "Zmiana symbolu - dla nowych kontrahentów lub ost. zapis sprzed 5 lat"},
      {"PopKasuj", "Kasuj"},
      {"PopDrukuj", "Lista kontrahentów - sort według symbolu"},
      {"PopExcel", "Eksportuj do Excela"},
      {"PopExcelOld", "Eksportuj do Excela 97 -2003"}};
  PopupKlienci = ui::commandMenu(window, "PopupKlienci", popup,
                                 [this](const QString& name) { ui::runGuarded([&] { side_.RunCommand(name); }); });
}

// The grid's keys and mouse and the data-panel check box; the search; the events watched.
void ContractorGrid::connectHandlers() {
  // A lambda that captures this local reference by reference is bound to the window side itself,
  // not to the local, so the handlers stay usable after the function returns. The grid's signals
  // send Btn names and the menu sends Pop names, so RunCommand has to know both sets.
  ContractorWindowSide& side = side_;
  connect(gvKlienci, &ui::DataGrid::newRequested, this, ui::guard([&side] { side.RunCommand("BtnNowy"); }));
  connect(gvKlienci, &ui::DataGrid::deleteRequested, this, ui::guard([&side] { side.RunCommand("BtnKasuj"); }));
  connect(gvKlienci, &ui::DataGrid::chooseRequested, this, ui::guard([&side] { side.RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::openRequested, this, ui::guard([&side] { side.RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::currentRowChanged, this, ui::guard([&side] { side.ContractorRowChanged(); }));
  // Qt emits clicked for a user's click but not for setChecked, so code that sets the box does not
  // come back through PanelCheckClicked.
  connect(CheckPanel, &QCheckBox::clicked, this,
          [&side](bool checked) { ui::runGuarded([&] { side.PanelCheckClicked(checked); }); });
  // Both widgets are dereferenced, so buildSearchBar and buildGrid must have run. The search has
  // to exist before the filters below are installed, because eventFilter uses search_ without a
  // check.
  search_ = std::make_unique<GridSearch>(*edtSzukaj, *gvKlienci, SearchFieldsOfContractors(), [this] { FocusGrid(); });
  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj})
    watched->installEventFilter(this);
}

void ContractorGrid::setDataset(db::Dataset* contractors) { gvKlienci->setDataset(contractors); }

void ContractorGrid::FocusGrid() { gvKlienci->view()->setFocus(Qt::OtherFocusReason); }

void ContractorGrid::ScrollToCurrent() {
  QTreeView* view = gvKlienci->view();
  if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
}

void ContractorGrid::ShowPopup(bool backstage, const QPoint& globalPos) {
  // Every action is set on each call, so a menu narrowed to the exports is whole again at the next
  // ordinary opening.
  for (QAction* a : PopupKlienci->actions())
    a->setVisible(!backstage || a->objectName() == "PopExcel" || a->objectName() == "PopExcelOld");
  PopupKlienci->popup(globalPos);
}

// WriteWorkbook does not touch the columns, so its caller hides them with false before writing and
// shows them with true afterwards. Painting is held meanwhile so that the columns do not vanish
// one by one on the screen.
void ContractorGrid::ShowExportColumns(bool shown) {
  window_->setUpdatesEnabled(false);
  for (const char* field : HiddenInExport) gvKlienci->setColumnVisible(field, shown);
  window_->setUpdatesEnabled(true);
}

void ContractorGrid::WriteWorkbook(const std::string& path, bool oldFormat) const {
  if (oldFormat) ui::writeGridXls(*gvKlienci, path);
  else ui::writeGridXlsx(*gvKlienci, path);
}

bool ContractorGrid::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The cast is valid for focus events only; each use below tests the type first, and && keeps the
  // lambda from running otherwise.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  bool used = false;
  if (watched == gvKlienci->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { side_.GridEntered(); });
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      ui::runGuarded([this] { side_.HelpClick(); });
      // Returning true ends the event here, so the view never handles F1 itself.
      return true;
    }
    if (type == QEvent::ContextMenu) {
      ShowPopup(false, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { search_->enter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { search_->exit(); });
    // A key that keyDown claims is swallowed by the return at the end; other keys go on to the box
    // as ordinary typing.
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = search_->keyDown(static_cast<QKeyEvent*>(event)->key()); });
    // A key press may have moved the focus to the grid, so a release counts for the search only
    // while the box still has the focus.
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { search_->keyUp(); });
  }
  // Focus events and unclaimed keys fall through to the base class, so the widgets still do their
  // own work with them.
  return used || QObject::eventFilter(watched, event);
}
