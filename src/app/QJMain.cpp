// The main window's frame: the layout of its controls, its commands by the names of the ribbon items,
// navigation links and context-menu entries that run them, the window's events and the item queries of tests.
#include "QJMain.h"

#include "CompanyBackstage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

#include "AddonPrograms.h"
#include "MainAddonCommands.h"
#include "MainPrintMenu.h"
#include "MainRibbonBar.h"
#include "MainSkinGallery.h"
#include "MainToolCommands.h"
#include "CompanyYearEdge.h"
#include "JournalView.h"
#include "Messages.h"
#include "PrintDispatcher.h"
#include "ProgramStart.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "qjUstaw.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/screenfit.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

const char* const GridPrefix = "gvGridMaster";

// A command of the frame and the names of the items that run it.
struct FrameCommand {
  std::array<const char*, 2> names;  // the second may be nullptr
  void (*run)(TfrmMain&);
};

// The frame's commands. The help and web links are not listed: an item named X runs the link command XClick
// (QJ_Linki.h).
const FrameCommand FrameCommands[] = {
    {{"NavBarZmienFirme"}, [](TfrmMain& w) { w.NavBarZmienFirmeClick(); }},
    {{"Kontrahenci1", "NavBarKontrahenci"}, [](TfrmMain& w) { w.Kontrahenci1Click(); }},
    {{"Plankont1", "NavBarPlanKont"}, [](TfrmMain& w) { w.Plankont1Click(); }},
    {{"RibBtnUstawienia", "NavBarUstawienia"}, [](TfrmMain& w) { w.ParamprogrClick(); }},
    {{"dxBarLargeButtonOpcjeZamknijRok"}, [](TfrmMain& w) { w.dxBarLargeButtonOpcjeZamknijRokClick(); }},
    {{"RibBtnZakoncz"}, [](TfrmMain& w) { w.FileExitItemClick(); }},
    {{"RibBtnOdksieguj", "PopOdznacz"}, [](TfrmMain& w) { w.OdznaczBtnClick(); }},
    {{"RibBtnPopraw", "PopPopraw"}, [](TfrmMain& w) { shell::run(cmd::WprowadzBtnClick, &w); }},
    {{"RibBtnUsun", "PopUsun"}, [](TfrmMain& w) { shell::run(cmd::RibBtnUsunClick, &w); }},
    {{"RenumeracjaLpdziennika", "PopRenumeruj"}, [](TfrmMain& w) { w.RenumeracjaLpdziennikaClick(); }},
    {{"PopExcel"}, [](TfrmMain& w) { shell::run(cmd::PopExcelClick, &w); }},
    {{"PopEksportujdoExcelaCSV"}, [](TfrmMain& w) { shell::run(cmd::PopEksportujdoExcelaCSVClick, &w); }},
    {{"PopUsunFiltr"}, [](TfrmMain& w) { w.PopUsunFiltrClick(); }},
    {{"Pop2Excel"}, [](TfrmMain& w) { shell::run(cmd::PopExcelClick, &w); }},
    {{"PopExcelOld", "Pop2ExcelOld"}, [](TfrmMain& w) { w.PopExcelOldClick(); }},
    {{"PopNotyExcel"}, [](TfrmMain& w) { w.PopNotyExcelClick(); }},
    {{"PopNotyExcelOld"}, [](TfrmMain& w) { w.PopNotyExcelOldClick(); }},
    {{"Pop2UsunFiltr"}, [](TfrmMain& w) { w.Pop2UsunFiltrClick(); }},
    {{"Pop3UsunFiltr"}, [](TfrmMain& w) { w.Pop3UsunFiltrClick(); }},
    {{"RibBtnRozrachunki", "RibBtnModulRozrachunki"}, [](TfrmMain& w) { w.Rozrachunki1Click(); }},
    {{"BtnSubMenuRozrachunkiAktualizODB"}, [](TfrmMain& w) { w.BtnSubMenuRozrachunkiAktualizODBClick(); }},
    {{"BtnSubMenuRozrachunkiAktualizDOST"}, [](TfrmMain& w) { w.BtnSubMenuRozrachunkiAktualizDOSTClick(); }},
};

}  // namespace

// Shows the current document in the status line whenever the headers' current record moves or changes.
class TfrmMain::HeaderObserver : public db::DatasetObserver {
 public:
  explicit HeaderObserver(TfrmMain& window) : window_(window), headers_(DM != nullptr ? &DM->cdsNotyRejT : nullptr) {
    if (headers_ != nullptr) headers_->addObserver(this);
  }
  ~HeaderObserver() override {
    if (headers_ != nullptr) headers_->removeObserver(this);
  }
  HeaderObserver(const HeaderObserver&) = delete;
  HeaderObserver& operator=(const HeaderObserver&) = delete;

  void currentChanged() override { window_.UpdateStatusLine(); }
  void endReset() override { window_.UpdateStatusLine(); }
  void datasetDestroyed() override { headers_ = nullptr; }

 private:
  TfrmMain& window_;
  db::Dataset* headers_;
};

// ---- the frame ------------------------------------------------------------------------------------------------

TfrmMain::TfrmMain(std::string programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
  setObjectName("frmMain");
  setWindowTitle(qs(qj.SystemCaption));
  resize(1240, 780);
  // A screen smaller than the window: the window opens maximised, its buttons and close box on the screen.
  if (ui::exceedsScreen(*this, size())) setWindowState(windowState() | Qt::WindowMaximized);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* split = new QSplitter(Qt::Horizontal, central);
  ribbonBar_ = std::make_unique<MainRibbonBar>(central, split);
  Ribbon = ribbonBar_->Ribbon;
  NavBar = ribbonBar_->NavBar;
  skins_ = std::make_unique<MainSkinGallery>(*Ribbon);
  printMenu_ = std::make_unique<MainPrintMenu>(*this);
  addons_ = std::make_unique<MainAddonCommands>(*this);
  tools_ = std::make_unique<MainToolCommands>(*this);
  column->addWidget(Ribbon);

  NavBar->setMinimumWidth(170);
  split->addWidget(NavBar);

  auto* journal = new QWidget(split);
  buildJournalControls(journal);
  split->addWidget(journal);
  split->setStretchFactor(1, 1);
  split->setSizes({190, 1050});
  column->addWidget(split, 1);
  setCentralWidget(central);
  buildStatusBar();
  buildCompanyBackstage();

  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) { RunCommand(name); });
  connect(NavBar, &ui::NavBar::linkClicked, this, [this](const QString& name) { RunCommand(name); });
  headerObserver_ = std::make_unique<HeaderObserver>(*this);

  ui::runGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  ui::setExceptionHook({});
  headerObserver_.reset();
  for (QObject* watched : std::initializer_list<QObject*>{GridMaster->view(), GridMaster->view()->viewport(), edtSzukaj,
                                                          TabControl2, cxComboBox2})
    watched->removeEventFilter(this);
  GridMaster->setDataset(nullptr);
  GridDetail->setDataset(nullptr);
  GridAnaliza->setDataset(nullptr);
  GridNoty->setDataset(nullptr);
  if (companyView_) {
    delete companyView_->View;
    companyView_.reset();
  }
}

void TfrmMain::buildStatusBar() {
  StatusBar1 = new ui::StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  // The panels' widths, widened where this desktop's font needs more room for a document's number, date and
  // total.
  const QFontMetrics metrics(StatusBar1->font());
  const std::pair<int, const char*> panels[] = {
      {300, ""}, {160, "Dow.: 00-00-00000-BO"}, {110, "Data: 2019-12-31"}, {130, "Suma: -9999999.99"}, {400, ""}};
  for (const auto& [width, sample] : panels) {
    const int needed = metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16;
    const int panel = StatusBar1->addTextPanel(std::max(width, needed));
    // In a narrow window the company and the description give way, not the number, date and total.
    auto* label = StatusBar1->findChild<QLabel*>(QString("Panel%1").arg(panel));
    if (*sample != '\0' && label != nullptr) label->setMinimumWidth(std::max(width, needed));
  }
  StatusBar1->addKeyStatePanel();
  setStatusBar(StatusBar1);
}

void TfrmMain::RunCommand(const QString& name) {
  ui::runGuarded([&] {
    if (RunCompanyCommand(name)) return;
    if (skins_->RunCommand(name)) return;
    // The items whose commands another folder owns (the journal's new-document and clone items).
    if (shell::runItem(name.toStdString(), this)) return;
    for (const FrameCommand& command : FrameCommands)
      for (const char* itemName : command.names)
        if (itemName != nullptr && name == QLatin1String(itemName)) return command.run(*this);
    if (tools_->RunCommand(name) || addons_->RunCommand(name) || printMenu_->RunCommand(name)) return;
    // The help and the web links: the navigation-bar items by their commands, the ribbon items by their names.
    std::string link = name.toStdString() + "Click";
    if (name == "NavBarPomoc") link = "BtnPlikPomocyClick";
    else if (name == "NavBarStronaGlowna") link = "StronaGlownaClick";
    if (const auto focus = RunLinkCommand(link)) ActOnLinkFocus(*focus);
  });
}

void TfrmMain::FocusJournal() { GridMaster->setFocus(); }

void TfrmMain::ShowJournalTab() { Ribbon->setCurrentTab("RibkaTabKsiegowosc"); }

void TfrmMain::AmortyzacjaClick() { addons_->AmortyzacjaClick(); }

void TfrmMain::WyposazClick() { addons_->WyposazClick(); }

void TfrmMain::ActOnLinkFocus(LinkFocus focus) {
  switch (focus) {
    case LinkFocus::Journal:
      Ribbon->setCurrentTab("RibkaTabKsiegowosc");
      GridMaster->setFocus();
      break;
    case LinkFocus::CompanyNip: shell::run(cmd::FocusCompanyNip, this); break;
    case LinkFocus::Unchanged: break;
  }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (companyEventFilter(watched, event)) return true;
  const QEvent::Type type = event->type();
  if (watched == GridMaster->view() && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    bool used = false;
    ui::runGuarded([&] { used = gvGridMasterKeyDown(key->key(), key->modifiers()); });
    return used;
  }
  if (watched == GridMaster->view()->viewport() && type == QEvent::MouseButtonPress) NavigatorClicked = false;
  if (watched == edtSzukaj) {
    // The box is entered and left by the user's moves, not by the window losing or regaining the desktop's focus.
    const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { edtSzukajEnter(); });
    // Moving on to the month tabs or the group list keeps the whole-year list that they filter.
    const QWidget* next = QApplication::focusWidget();
    const bool toMonthTabRow = next != nullptr && MonthTabRow->isAncestorOf(next);
    if (type == QEvent::FocusOut && byUser() && !toMonthTabRow) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (ui::isEnterKey(key) || key == Qt::Key_Escape) {
        ui::runGuarded([&] { edtSzukajKeyDown(key); });
        return true;
      }
    }
    // A key let go after Enter or Esc has moved the focus away does not search again.
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { edtSzukajKeyUp(); });
  }
  // The user's own move in the month tabs or the group list acts; the change one makes in the other does not.
  if ((watched == TabControl2 || watched == cxComboBox2) &&
      (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyPress))
    FilterSyncLock = false;
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  ui::runGuarded([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    // The company view's pending edits are written before the company-year closes.
    if (backstageOpen_) ui::runGuarded([this] { BackstageViewCloseUp(); });
    ui::runGuarded([this] { FormClose(); });
  }
  event->accept();
}

void TfrmMain::ShowCurrentMonth() {
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) cxCombMcKsieg->setCurrentIndex(qj.CurrentMonth - 1);
}

void TfrmMain::ShowLoadedCompany() {
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, qj.CompanyShortName)));
}

void TfrmMain::ShowPeriodCaption() { setWindowTitle(qs(MainWindowCaption())); }

bool TfrmMain::itemVisible(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemVisible(name);
  if (NavBar->link(name) != nullptr) return NavBar->isItemVisible(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnVisible(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->isVisible();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isVisibleTo(this);
}

bool TfrmMain::itemEnabled(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemEnabled(name);
  if (auto* link = NavBar->link(name)) return link->isEnabled();
  if (name == "PopUsunFiltr") return GridMaster->viewFilterActive();  // as the context menu shows it
  if (const auto* a = findChild<QAction*>(name)) return a->isEnabled();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isEnabled();
}

QString TfrmMain::itemCaption(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->itemCaption(name);
  if (NavBar->link(name) != nullptr) return NavBar->itemCaption(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnCaption(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->text();
  return {};
}

// ---- commands -------------------------------------------------------------------------------------------------

void TfrmMain::dxBarLargeButtonOpcjeZamknijRokClick() {
  qj.YearCloseMode = true;
  qj.PrintCode = 154;
  RunPrintCode(this);
  // Also when the range was cancelled or the window closed without a run: no later run closes the year.
  qj.YearCloseMode = false;
}

void TfrmMain::Kontrahenci1Click() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    const std::string dowod = headers.isOpen() ? headers.field("DOWOD").asString() : std::string();
    qj.ContractorSymbol = headers.isOpen() ? headers.field("DSYMBOLKL").asString() : std::string();
    qj.OpenMode = 0;
    shell::run(cmd::ShowTFirmyORAH, this);
    qj.MainWindowReady = true;
    ApplyMonthFilter();
    if (headers.isOpen() && (dowod.empty() || !headers.locate("DOWOD", db::Value(dowod)))) headers.last();
  }
  GridMaster->setFocus();
}

void TfrmMain::Plankont1Click() {
  if (!qj.CriticalDataFlag) {
    const db::Dataset& lines = DM->cdsNotyT;
    const std::string wn = lines.isOpen() ? lines.field("KONTO1").asString() : std::string();
    qj.AccountSymbol = !wn.empty() || !lines.isOpen() ? wn : lines.field("KONTO2").asString();
    qj.OpenMode = 0;
    qj.MainWindowReady = false;
    shell::run(cmd::ShowTKontaHO, this);
    qj.MainWindowReady = true;
  }
  GridMaster->setFocus();
}

void TfrmMain::ParamprogrClick() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    headers.disableControls();
    if (headers.isOpen()) headers.setFiltered(false);
    ResetJournalFilter();
    try {
      ShowTOUstawaH(this);
    } catch (...) {
      // Not swallowed: the journal is only put back on its month before the error goes on to be shown.
      ApplyMonthFilter();
      throw;
    }
    ApplyMonthFilter();
    Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  }
  GridMaster->setFocus();
}

void TfrmMain::FileExitItemClick() {
  if (AskYesNo("Informacja !", "Koniec programu QJ\r\rCzy chcesz zakończyć pracę programu ?      ",
               ui::Icon::Information)) {
    qj.MainWindowReady = false;
    close();
  }
}

void TfrmMain::Rozrachunki1Click() {
  if (qj.CriticalDataFlag) return;
  qj.SettlementsFromDocument = 0;
  qj.AccountSymbol = "200-";
  shell::run(cmd::ShowTORozrach, this);
  ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizODBClick() {
  if (qj.CriticalDataFlag) return;
  qj.AccountSymbol = qj.ReceivablesPrefix;
  qj.SettlementSideCustomers = true;
  shell::run(cmd::ShowTRozrachAktualO, this);
  ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizDOSTClick() {
  if (qj.CriticalDataFlag) return;
  qj.AccountSymbol = qj.PayablesPrefix;
  qj.SettlementSideCustomers = false;
  shell::run(cmd::ShowTRozrachAktualO, this);
  ApplyAndRefreshLines();
}
