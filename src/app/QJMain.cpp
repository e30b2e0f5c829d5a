// The main window's frame: the layout of its controls, its commands by the names of the ribbon items,
// navigation links and context-menu entries that run them, the window's events and the item queries of tests.
#include "QJMain.h"

#include "CompanyBackstage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

#include "AddonPrograms.h"
#include "MainAddonCommands.h"
#include "MainCompanyYear.h"
#include "MainPrintMenu.h"
#include "MainRibbonBar.h"
#include "MainStartup.h"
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
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/screenfit.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Begins the item names of the journal grid's columns. It is 12 characters long, and itemVisible
// and itemCaption cut it off with mid(12), so a change of the prefix must change that number too.
const char* const GridPrefix = "gvGridMaster";

// A command of the frame and the names of the items that run it.
struct FrameCommand {
  // Compared whole and case-sensitively by RunCommand; the same command can stand in the table
  // under two names.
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
    {{"RibBtnPopraw", "PopPopraw"}, [](TfrmMain& w) { shell::run(cmd::WprowadzBtnClick, &w); }},
    {{"RibBtnUsun", "PopUsun"}, [](TfrmMain& w) { shell::run(cmd::RibBtnUsunClick, &w); }},
    {{"PopExcel"}, [](TfrmMain& w) { shell::run(cmd::PopExcelClick, &w); }},
    {{"PopEksportujdoExcelaCSV"}, [](TfrmMain& w) { shell::run(cmd::PopEksportujdoExcelaCSVClick, &w); }},
    {{"Pop2Excel"}, [](TfrmMain& w) { shell::run(cmd::PopExcelClick, &w); }},
    {{"RibBtnRozrachunki", "RibBtnModulRozrachunki"}, [](TfrmMain& w) { w.Rozrachunki1Click(); }},
    {{"BtnSubMenuRozrachunkiAktualizODB"}, [](TfrmMain& w) { w.BtnSubMenuRozrachunkiAktualizODBClick(); }},
    {{"BtnSubMenuRozrachunkiAktualizDOST"}, [](TfrmMain& w) { w.BtnSubMenuRozrachunkiAktualizDOSTClick(); }},
};

}  // namespace

// Shows the current document in the status line whenever the headers' current record moves or changes.
class TfrmMain::HeaderObserver : public db::DatasetObserver {
 public:
  // Registers itself only when DM exists; otherwise headers_ stays null and the destructor has
  // nothing to undo.
  explicit HeaderObserver(TfrmMain& window) : window_(window), headers_(DM != nullptr ? &DM->cdsNotyRejT : nullptr) {
    if (headers_ != nullptr) headers_->addObserver(this);
  }
  ~HeaderObserver() override {
    if (headers_ != nullptr) headers_->removeObserver(this);
  }
  // The dataset keeps the address of this observer, so a copy would be unregistered and would
  // still try to remove itself when destroyed.
  HeaderObserver(const HeaderObserver&) = delete;
  HeaderObserver& operator=(const HeaderObserver&) = delete;

  void currentChanged() override { window_.UpdateStatusLine(); }
  void endReset() override { window_.UpdateStatusLine(); }
  // After this the destructor must not touch the dataset, so the pointer is dropped here.
  void datasetDestroyed() override { headers_ = nullptr; }

 private:
  TfrmMain& window_;
  // Null when there was no dataset at construction or when it was destroyed before the window.
  db::Dataset* headers_;
};

// ---- the frame ------------------------------------------------------------------------------------------------

TfrmMain::TfrmMain(std::string programFolder, QWidget* parent) : QMainWindow(parent) {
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
  // Made first among the parts, because the skin gallery, the company-year, the start-up and the
  // company panel are all given its ribbon.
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
  // The journal view comes before the company-year, which takes a reference to it, and the
  // start-up in turn takes the company-year and the skins. Reordering these lines would
  // dereference empty pointers.
  journal_ = std::make_unique<MainJournalView>(*this, journal);
  MainJournalView& j = *journal_;
  companyYear_ = std::make_unique<MainCompanyYear>(*this, *Ribbon, j);
  startup_ = std::make_unique<MainStartup>(*this, *Ribbon, *skins_, *companyYear_, std::move(programFolder));
  split->addWidget(journal);
  split->setStretchFactor(1, 1);
  split->setSizes({190, 1050});
  column->addWidget(split, 1);
  setCentralWidget(central);
  // The status bar must exist before the header observer is registered and FormCreate runs, since
  // UpdateStatusLine writes to its panels.
  buildStatusBar();
  companyPanel_ = std::make_unique<MainCompanyPanel>(*this, *Ribbon, *companyYear_, *journal_);

  // Ribbon items and navigation links share one name space: both arrive in RunCommand as the
  // item's name.
  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) { RunCommand(name); });
  connect(NavBar, &ui::NavBar::linkClicked, this, [this](const QString& name) { RunCommand(name); });
  headerObserver_ = std::make_unique<HeaderObserver>(*this);

  // The start-up runs last, when every part it works with and the signal connections are in place.
  ui::runGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  // The hook is cleared before the parts go, so a late error is not passed on to a window being
  // destroyed.
  ui::setExceptionHook({});
  // Unregistered before the other parts are released, so a last change in the headers cannot call
  // UpdateStatusLine on a half-destroyed window.
  headerObserver_.reset();
  // The panel was given the company-year and the journal view, so it goes while both still exist;
  // from here on resizeEvent and BackstageOpen find it null.
  companyPanel_.reset();
}

void TfrmMain::buildStatusBar() {
  StatusBar1 = new ui::StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  // The panels' widths, widened where this desktop's font needs more room for a document's number, date and
  // total.
  const QFontMetrics metrics(StatusBar1->font());
  // Each pair is a least width in pixels and a sample of the longest expected text. An empty
  // sample marks a panel that may shrink. The order must match the texts of StatusLineTexts, which
  // UpdateStatusLine assigns by index.
  const std::pair<int, const char*> panels[] = {
      {300, ""}, {160, "Dow.: 00-00-00000-BO"}, {110, "Data: 2019-12-31"}, {130, "Suma: -9999999.99"}, {400, ""}};
  for (const auto& [width, sample] : panels) {
    // The 16 pixels are room beside the text: a sample measuring 120 needs 136, so the panel of
    // 110 becomes 136 wide, while the one of 160 stays as it is. An empty sample needs just 16 and
    // keeps its listed width.
    const int needed = metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16;
    const int panel = StatusBar1->addTextPanel(std::max(width, needed));
    // In a narrow window the company and the description give way, not the number, date and total.
    auto* label = StatusBar1->findChild<QLabel*>(QString("Panel%1").arg(panel));
    if (*sample != '\0' && label != nullptr) label->setMinimumWidth(std::max(width, needed));
  }
  // Added after the text panels, so it does not shift the indexes that UpdateStatusLine uses.
  StatusBar1->addKeyStatePanel();
  setStatusBar(StatusBar1);
}

// Offers the name to one owner after another; the first that answers true ends the search, so the
// order decides when two owners know the same name. The link commands come last, for names nobody
// else took.
void TfrmMain::RunCommand(const QString& name) {
  ui::runGuarded([&] {
    if (companyPanel_->RunCommand(name)) return;
    if (skins_->RunCommand(name)) return;
    // The items whose commands another folder owns (the journal's new-document and clone items).
    if (shell::runItem(name.toStdString(), this)) return;
    if (journal_->RunCommand(name)) return;
    for (const FrameCommand& command : FrameCommands)
      for (const char* itemName : command.names)
        if (itemName != nullptr && name == QLatin1String(itemName)) return command.run(*this);
    // The || stops at the first owner that ran the command, so the later ones are not asked.
    if (tools_->RunCommand(name) || addons_->RunCommand(name) || printMenu_->RunCommand(name)) return;
    // The help and the web links: the navigation-bar items by their commands, the ribbon items by their names.
    std::string link = name.toStdString() + "Click";
    // These two navigation items do not follow the rule of name plus "Click", so their commands
    // are given outright.
    if (name == "NavBarPomoc") link = "BtnPlikPomocyClick";
    else if (name == "NavBarStronaGlowna") link = "StronaGlownaClick";
    // The focus moves only when the link command returned a result; otherwise the name is dropped
    // without a message.
    if (const auto focus = RunLinkCommand(link)) ActOnLinkFocus(*focus);
  });
}

void TfrmMain::FocusJournal() { journal_->GridMaster->setFocus(); }

void TfrmMain::ShowJournalTab() { Ribbon->setCurrentTab("RibkaTabKsiegowosc"); }

void TfrmMain::ShowRibbon(bool shown) { Ribbon->setVisible(shown); }

void TfrmMain::OpenNewDocumentMenu() {
  // Does nothing when the button is absent or has no menu. The menu opens at the button's lower
  // left corner, converted to screen coordinates as popup expects.
  if (QToolButton* button = Ribbon->button("RibBtnNowy"); button != nullptr && button->menu() != nullptr)
    button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// Runs the same commands as the matching items of the window. F6 and F7 go through the shell's
// command table instead of calling AmortyzacjaClick and WyposazClick directly; a key not listed is
// ignored.
void TfrmMain::FunctionKey(int key) {
  switch (key) {
    case Qt::Key_F1: ActOnLinkFocus(RibkaHelpButtonClick()); break;
    case Qt::Key_F2: NavBarZmienFirmeClick(); break;
    case Qt::Key_F3: Kontrahenci1Click(); break;
    case Qt::Key_F4: Plankont1Click(); break;
    case Qt::Key_F5: Rozrachunki1Click(); break;
    case Qt::Key_F6: shell::run(cmd::AmortyzacjaClick, this); break;
    case Qt::Key_F7: shell::run(cmd::WyposazClick, this); break;
    case Qt::Key_F8: ParamprogrClick(); break;
    default: break;
  }
}

// ---- the journal view and the analysis view (MainJournalView.h, MainAnalysisView.h) --------------------------

void TfrmMain::ApplyMonthFilter() { journal_->ApplyMonthFilter(); }

void TfrmMain::ResetJournalFilter() { journal_->ResetJournalFilter(); }

void TfrmMain::OdznaczBtnClick() { journal_->OdznaczBtnClick(); }

bool TfrmMain::UnpostBlocked() const { return journal_->UnpostBlocked(); }

void TfrmMain::RenumeracjaLpdziennikaClick() { journal_->RenumeracjaLpdziennikaClick(); }

void TfrmMain::PopEksportujdoExcelaCSVClick() { journal_->Analysis().PopEksportujdoExcelaCSVClick(); }

void TfrmMain::PopExcelClick() { journal_->Analysis().PopExcelClick(); }

void TfrmMain::UpdateStatusLine() {
  // Commands clear MainWindowReady while the journal is not to be followed, so header moves in
  // that time leave the old texts standing.
  if (!qj.MainWindowReady || DM == nullptr) return;
  const db::Dataset& headers = DM->cdsNotyRejT;
  const bool open = headers.isOpen();
  // Fields are read only from an open dataset; a closed one gives empty texts, and the sum below
  // becomes a default value.
  const auto text = [&](const char* field) { return open ? headers.field(field).asString() : std::string(); };
  const auto panels = StatusLineTexts(qj.CompanyShortName, text("DOWOD"), text("DATAD"),
                                      open ? headers.field("SUMAD") : db::Value(), text("TEKST"));
  for (std::size_t i = 0; i < panels.size(); ++i) StatusBar1->setPanelText(static_cast<int>(i), qs(panels[i]));
}

// ---- the company-year (MainCompanyYear.h) ----------------------------------------------------------------------

int TfrmMain::OpenFailed() const { return companyYear_->OpenFailed(); }

bool TfrmMain::CompanyLocked() const { return companyYear_->CompanyLocked(); }

const std::string& TfrmMain::CitPitCode() const { return companyYear_->CitPitCode(); }

void TfrmMain::OpenCompanyYear() { companyYear_->OpenCompanyYear(); }

void TfrmMain::CloseCompanyYear() { companyYear_->CloseCompanyYear(); }

void TfrmMain::SnapshotCurrentHeader() { companyYear_->SnapshotCurrentHeader(); }

void TfrmMain::SetAdminUnpostWindow() { companyYear_->SetAdminUnpostWindow(); }

void TfrmMain::NavBarZmienFirmeClick() { companyYear_->NavBarZmienFirmeClick(); }

void TfrmMain::WybrZmianauytkownika1Click() { companyYear_->WybrZmianauytkownika1Click(); }

void TfrmMain::ReopenCompanyYear() { companyYear_->ReopenCompanyYear(); }

// ---- the company backstage view (MainCompanyPanel.h) ----------------------------------------------------------

CompanyBackstage* TfrmMain::CompanyView() const { return companyPanel_->CompanyView(); }

// Tested for null because the panel is made late in the constructor and released early in the
// destructor.
bool TfrmMain::BackstageOpen() const { return companyPanel_ && companyPanel_->BackstageOpen(); }

void TfrmMain::SetBackstageOpen(bool open) { companyPanel_->SetBackstageOpen(open); }

void TfrmMain::FocusCompanyNip() { companyPanel_->FocusCompanyNip(); }

// ---- the add-on programs (MainAddonCommands.h) ----------------------------------------------------------------

void TfrmMain::AmortyzacjaClick() { addons_->AmortyzacjaClick(); }

void TfrmMain::WyposazClick() { addons_->WyposazClick(); }

// Carries out what a link command asks for once it has run: the journal tab and grid, the
// company's NIP field through the shell's command table, or no change.
void TfrmMain::ActOnLinkFocus(LinkFocus focus) {
  switch (focus) {
    case LinkFocus::Journal:
      Ribbon->setCurrentTab("RibkaTabKsiegowosc");
      journal_->GridMaster->setFocus();
      break;
    case LinkFocus::CompanyNip: shell::run(cmd::FocusCompanyNip, this); break;
    case LinkFocus::Unchanged: break;
  }
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A resize can reach the window before the constructor has made the panel, hence the test.
  if (companyPanel_) companyPanel_->FitColumns(isMaximized());
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Qt sends a show event each time the window is shown again, but FormShow belongs to the first
  // one only. The flag is set before the call, so a show event arriving during FormShow does not
  // start it twice.
  if (shown_) return;
  shown_ = true;
  ui::runGuarded([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    // Set before the steps below, because FormClose can open a question box and a second close
    // event may arrive meanwhile; it then skips the steps.
    closed_ = true;
    // The company view's pending edits are written before the company-year closes.
    if (companyPanel_->BackstageOpen()) ui::runGuarded([this] { companyPanel_->BackstageViewCloseUp(); });
    ui::runGuarded([this] { FormClose(); });
  }
  // The event is accepted in every case, so the closing cannot be cancelled here; the user's
  // chance to stay is the question in FileExitItemClick.
  event->accept();
}

void TfrmMain::ShowCurrentMonth() { journal_->ShowCurrentMonth(); }

void TfrmMain::ShowLoadedCompany() {
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  journal_->ShowFolderLabel();
}

void TfrmMain::ShowPeriodCaption() { setWindowTitle(qs(MainWindowCaption())); }

// Looks the name up as a ribbon item, a navigation link, a grid column, an action and last a
// widget; the first kind that has it answers, and an unknown name counts as not visible.
bool TfrmMain::itemVisible(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemVisible(name);
  if (NavBar->link(name) != nullptr) return NavBar->isItemVisible(name);
  // "gvGridMasterDOWOD" asks for the column "DOWOD".
  if (name.startsWith(GridPrefix)) return journal_->GridMaster->columnVisible(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->isVisible();
  const auto* w = findChild<QWidget*>(name);
  // isVisibleTo ignores whether the main window itself is shown, so the answer also holds before
  // the first show.
  return w != nullptr && w->isVisibleTo(this);
}

// Same search order as itemVisible, but grid columns have no enabled state here: their names fall
// through to the actions and widgets.
bool TfrmMain::itemEnabled(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemEnabled(name);
  if (auto* link = NavBar->link(name)) return link->isEnabled();
  if (name == "PopUsunFiltr") return journal_->GridMaster->viewFilterActive();  // as the context menu shows it
  if (const auto* a = findChild<QAction*>(name)) return a->isEnabled();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isEnabled();
}

// Widgets are not asked for a caption; a name that is found nowhere gives an empty string.
QString TfrmMain::itemCaption(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->itemCaption(name);
  if (NavBar->link(name) != nullptr) return NavBar->itemCaption(name);
  if (name.startsWith(GridPrefix)) return journal_->GridMaster->columnCaption(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->text();
  return {};
}

// ---- commands -------------------------------------------------------------------------------------------------

void TfrmMain::dxBarLargeButtonOpcjeZamknijRokClick() {
  // RunPrintCode takes only the owner window, so both the mode and the code must be in the program
  // state before the call.
  qj.YearCloseMode = true;
  qj.PrintCode = 154;
  RunPrintCode(this);
  // Also when the range was cancelled or the window closed without a run: no later run closes the year.
  qj.YearCloseMode = false;
}

void TfrmMain::Kontrahenci1Click() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    // The document number is kept now, because the window opened below and the month filter can
    // move the current record.
    const std::string dowod = headers.isOpen() ? headers.field("DOWOD").asString() : std::string();
    qj.ContractorSymbol = headers.isOpen() ? headers.field("DSYMBOLKL").asString() : std::string();
    qj.OpenMode = 0;
    shell::run(cmd::ShowTFirmyORAH, this);
    // Must be true before the filter is applied again, or UpdateStatusLine would ignore the
    // resulting moves.
    qj.MainWindowReady = true;
    ApplyMonthFilter();
    // Returns to the document that was current before. With no number, or when the document is not
    // among the filtered records, the last one becomes current.
    if (headers.isOpen() && (dowod.empty() || !headers.locate("DOWOD", db::Value(dowod)))) headers.last();
  }
  journal_->GridMaster->setFocus();
}

void TfrmMain::Plankont1Click() {
  if (!qj.CriticalDataFlag) {
    const db::Dataset& lines = DM->cdsNotyT;
    const std::string wn = lines.isOpen() ? lines.field("KONTO1").asString() : std::string();
    // Takes KONTO1 when it has a value, otherwise KONTO2: an empty KONTO1 beside KONTO2 "200-15"
    // gives "200-15". With the lines closed the symbol is empty, and no field is read.
    qj.AccountSymbol = !wn.empty() || !lines.isOpen() ? wn : lines.field("KONTO2").asString();
    qj.OpenMode = 0;
    // Keeps the status line still while the chart of accounts is open, as UpdateStatusLine returns
    // at once without this flag.
    qj.MainWindowReady = false;
    shell::run(cmd::ShowTKontaHO, this);
    qj.MainWindowReady = true;
  }
  journal_->GridMaster->setFocus();
}

void TfrmMain::ParamprogrClick() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    // ApplyMonthFilter enables the controls again, so both ways out of this block, the normal one
    // and the error, have to pass through it.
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
  // Reached also when CriticalDataFlag blocked the command, but not when the settings window
  // threw.
  journal_->GridMaster->setFocus();
}

void TfrmMain::FileExitItemClick() {
  if (AskYesNo("Informacja !", "Koniec programu QJ\r\rCzy chcesz zakończyć pracę programu ?      ",
               ui::Icon::Information)) {
    // Cleared before close() so that header changes during the closing steps no longer reach the
    // status line.
    qj.MainWindowReady = false;
    close();
  }
}

void TfrmMain::Rozrachunki1Click() {
  if (qj.CriticalDataFlag) return;
  // The settlements window gets its input through the program state, so these values are set
  // before it is opened; afterwards the journal's lines are refreshed.
  qj.SettlementsFromDocument = 0;
  qj.AccountSymbol = "200-";
  shell::run(cmd::ShowTORozrach, this);
  journal_->ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizODBClick() {
  if (qj.CriticalDataFlag) return;
  // Customers and suppliers share one window entry. The account prefix and SettlementSideCustomers
  // tell it which side to update, so both must be set together here and in the supplier command
  // below.
  qj.AccountSymbol = qj.ReceivablesPrefix;
  qj.SettlementSideCustomers = true;
  shell::run(cmd::ShowTRozrachAktualO, this);
  journal_->ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizDOSTClick() {
  if (qj.CriticalDataFlag) return;
  qj.AccountSymbol = qj.PayablesPrefix;
  qj.SettlementSideCustomers = false;
  shell::run(cmd::ShowTRozrachAktualO, this);
  journal_->ApplyAndRefreshLines();
}

// ---- start, show, close --------------------------------------------------------------------------------------

namespace {

// The warning of the program's stop when the table engine cannot start; `message` says why.
std::string CriticalStartText(const std::string& message) {
  // The cause comes first, then an empty line and the fixed advice; "\r" is the line break in
  // these message texts.
  return message +
         "\r\rBłąd krytyczny.\rProblem podczas próby inicjowania obsługi baz danych.\r\rIstnieje kolizja z innym "
         "uruchomionym programem.\rZamknij inne programy spróbuj uruchomić je w innej kolejności.\r\rProgram zostanie "
         "ZATRZYMANY.\r\r- zamknij wszystkie programy\r- zamknij komputer \r- spróbuj ponownie uruchomić program.\r\r"
         "Jeśli próba się nie powiedzie - \rskontaktuj się z autorem programu.";
}

const std::string StopText = "Program zostanie ZATRZYMANY.";

}  // namespace

// Rethrows the stored exception to sort it by type. Both stop exceptions derive from
// std::runtime_error but not from each other, so each reaches its own handler; terminate() is
// called only after the warning was shown.
void TfrmMain::HandleAppException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const EKoniec& k) {
    ShowWarning("Uwaga !", CriticalStartText(k.what()));
    ui::host().terminate();
  } catch (const EZakoncz&) {
    ShowWarning("Uwaga !", StopText);
    ui::host().terminate();
  } catch (...) {
    // Every other exception was shown by the standard box before this hook runs; the program goes on.
  }
}

void TfrmMain::FormCreate() { startup_->Run(); }

void TfrmMain::FormShow() {
  // Both modes start switched off, so the first command after the start does not run as a new
  // document or a year close.
  qj.NewDocument = false;
  qj.YearCloseMode = false;
  journal_->ResetGuards();
  journal_->Analysis().Disarm();
  Ribbon->setItemCaption("RibBtnZakoncz", "&Zakończ QJP");
  ShowLoadedCompany();
  NavBar->setFontPointSize(8);
  journal_->GridMaster->setFocus();
  // Writes the first texts itself, since the observer reacts only to later changes; it has an
  // effect only if the start-up left MainWindowReady set.
  UpdateStatusLine();
  ui::setHintHidePause(HintHidePause);
}

void TfrmMain::FormClose() {
  // The start file names the company for the next start.
  startup_->WriteStartFile();
  // Only a file error is handled here, after which the closing goes on. Any other exception leaves
  // FormClose, and the help windows and the archive question are skipped.
  try {
    CloseCompanyYear();
  } catch (const sys::FileError&) {
    // The lock file could not be freed: shown; the next start takes it for a stale lock.
    ui::handleException(std::current_exception());
  }
  shell::run(cmd::CloseHelpWindows, this);
  // With CriticalDataFlag set the question is not even asked. The folder shown is built from the
  // state: year "2019" and today "2019-12-31" end it in "/ARCHIWUM/2019/2019-12-31".
  if (!qj.CriticalDataFlag &&
      AskYesNo("Uwaga !",
               "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + qj.CompanyFolder + "/ARCHIWUM/" +
                   qj.YearText + "/" + qj.TodayText + "\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    shell::run(cmd::CreateTOidxArchH, this);
  }
}
