// The entry points a scenario can start, and the commands later code adds. The shared dialogs are started the
// way their callers start them.
#include "MainSkinGallery.h"
#include "Runner.h"
#include "WktaOdDo.h"
#include "WqryDaty.h"
#include "qjSzuk.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "ui/host.h"

// Login and operators; table rows.
#include "TableCommands.h"
#include "qjOper.h"
#include "qjPasw.h"
#include "qjTyp.h"

// Settings and the help and web links.
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "qjUstaw.h"
#include "ui/script.h"
// The whole program: the data module, the main window and its commands.
#include <QApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "ProgramCommands.h"
#include "ShellCommands.h"
#include "CompanyBackstage.h"
#include "EntryPointSetUp.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "qjRok.h"
#include "qjUzytk.h"
#include "text/numfmt.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/skin.h"
#include "ui/widgetvalue.h"
// The journal view of the main window.
#include <QTabBar>
#include <QTreeView>

#include "ui/scripthost.h"

namespace scenario {

// The ledger analytics windows (StatementsEntryPoints.cpp).
void registerStatementsEntryPoints();
void registerJournalChoiceEntryPoints();
// The cash report (CashReportEntryPoints.cpp).
void registerCashReportEntryPoints();
void registerBudgetEntryPoints();
// The annex balance sheets' year set-up (AnnexesEntryPoints.cpp).
void registerAnnexesEntryPoints();
// The audit-file window TJPK_KR_O (JpkEntryPoints.cpp).
void registerJpkEntryPoints();
// The e-statement files' lines (EfilingEntryPoints.cpp).
void registerEfilingEntryPoints();
// The partners' tax-advance windows TOPit5H and TOPit5LH (PitEntryPoints.cpp).
void registerPitEntryPoints();
// The import windows (ImportEntryPoints.cpp).
void registerImportEntryPoints();
// The check that the windows fit the screen (ScreenFitEntryPoints.cpp).
void registerScreenFitEntryPoints();

namespace {

// The program a scenario started: the data module first, the main window second, as the program entry has them.
struct RunningProgram {
  std::unique_ptr<DataModuleScope> dataModule;
  std::unique_ptr<TfrmMain> window;
};

RunningProgram& runningProgram() {
  static RunningProgram p;
  return p;
}

void endProgram() {
  runningProgram().window.reset();
  runningProgram().dataModule.reset();
}

// The main window, or the reason a check cannot look at it.
TfrmMain* mainWindow(std::string& problem) {
  TfrmMain* w = runningProgram().window.get();
  if (w == nullptr) problem = "the program is not running (start Program first)";
  return w;
}

std::string mismatch(const std::string& what, const std::string& expected, const std::string& shown) {
  return what + ": expected " + ui::script::quoted(expected) + ", shown " + ui::script::quoted(shown);
}

void registerProgram() {
  // The whole start on the scenario's program folder, up to the shown main window (or the stop of the start), with
  // the command table the program entry fills.
  addEntryPoint("Program", "Program", [](const Args& a) {
    a.expectCount(0);
    endProgram();
    atScenarioEnd(endProgram);
    // A start begins from the state at load, as a new run of the program does.
    const std::string folder = qj.ProgramFolder;
    ResetProgramState();
    qj.ProgramFolder = folder;
    qj.DataRoot = folder + "FK/";
    RegisterProgramCommands();
    runningProgram().dataModule = std::make_unique<DataModuleScope>();
    runningProgram().window = std::make_unique<TfrmMain>(qj.ProgramFolder);
    if (!ui::host().terminated()) runningProgram().window->show();
  });
  // An entry of the shell's command table by its name (ShellEntryPoints.h), run as the program runs it: owned by
  // the running main window; without a running program the table is filled first as the program entry fills it.
  addEntryPoint("Command", "Command NAME", [](const Args& a) {
    a.expectCount(1);
    const std::string name = a.text(0);
    if (runningProgram().window == nullptr) RegisterProgramCommands();
    const shell::Entry entry{name};
    if (!shell::isRegistered(entry)) a.fail("no folder registers the command " + name);
    shell::run(entry, runningProgram().window.get());
  });
  // A command of the main window by the name of its ribbon item or navigation link; "Close" closes the window
  // (the end of the program, as the title bar's close button does).
  addEntryPoint("MainCommand", "MainCommand NAME", [](const Args& a) {
    a.expectCount(1);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) a.fail(problem);
    if (a.text(0) == "Close") w->close();
    else w->RunCommand(QString::fromStdString(a.text(0)));
  });

  addCommand("main-caption", "main-caption TEXT", [](const Args& a, Context&) -> std::string {
    a.expectCount(1);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    const std::string shown = w->windowTitle().toStdString();
    return shown == a.text(0) ? std::string() : mismatch("the main window's caption", a.text(0), shown);
  });
  // A control's text, or the caption of a ribbon item, a navigation link or a journal-grid column.
  addCommand("main-check", "main-check NAME TEXT", [](const Args& a, Context&) -> std::string {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    const QString name = QString::fromStdString(a.text(0));
    QString shown = w->itemCaption(name);
    if (shown.isNull()) {
      auto* control = w->findChild<QWidget*>(name);
      if (control == nullptr) return "the main window has no item " + a.text(0);
      shown = ui::widgetText(control);
    }
    return shown.toStdString() == a.text(1) ? std::string() : mismatch(a.text(0), a.text(1), shown.toStdString());
  });
  const auto state = [](const char* verb, bool visible, bool on) {
    addCommand(verb, std::string(verb) + " NAME...", [visible, on](const Args& a, Context&) -> std::string {
      if (a.size() == 0) a.expectCount(1);
      std::string problem;
      TfrmMain* w = mainWindow(problem);
      if (w == nullptr) return problem;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const QString name = QString::fromStdString(a.text(i));
        const bool is = visible ? w->itemVisible(name) : w->itemEnabled(name);
        if (is != on)
          return a.text(i) + " is " + (visible ? (is ? "visible" : "hidden") : (is ? "enabled" : "disabled"));
      }
      return {};
    });
  };
  state("main-visible", true, true);
  state("main-hidden", true, false);
  state("main-enabled", false, true);
  state("main-disabled", false, false);
  // The documents the journal grid shows.
  addCommand("main-rows", "main-rows COUNT", [](const Args& a, Context&) -> std::string {
    a.expectCount(1);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    const int shown = w->Journal().GridMaster->recordCount();
    return shown == a.whole(0) ? std::string()
                               : "the journal grid shows " + std::to_string(shown) + " documents, not " + a.text(0);
  });
  // The main window's own state: OpenFailed, CompanyLocked, CitPitCode, UnpostBlocked, HintHidePause, the skin
  // applied to every window (Skin), chosen in the gallery (GallerySkin) and the ribbon's colour scheme.
  addCommand("main-state", "main-state NAME VALUE", [](const Args& a, Context&) -> std::string {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    std::string shown;
    if (a.text(0) == "OpenFailed") shown = std::to_string(w->OpenFailed());
    else if (a.text(0) == "CompanyLocked") shown = w->CompanyLocked() ? "1" : "0";
    else if (a.text(0) == "CitPitCode") shown = w->CitPitCode();
    else if (a.text(0) == "UnpostBlocked") shown = w->UnpostBlocked() ? "1" : "0";
    else if (a.text(0) == "HintHidePause") shown = std::to_string(ui::hintHidePause());
    else if (a.text(0) == "Skin") shown = ui::currentSkin().name;
    else if (a.text(0) == "GallerySkin") shown = w->Skins().SelectedSkinName();
    else if (a.text(0) == "RibbonScheme") shown = w->Ribbon->colourScheme().toStdString();
    else a.fail("no such state " + a.text(0));
    return shown == a.text(1) ? std::string() : mismatch(a.text(0), a.text(1), shown);
  });
  // The period dialog and the company list as the change of company opens them (the data module is made for the
  // call when no program runs).
  addEntryPoint("TORokH", "TORokH COMPANY", [](const Args& a) {
    a.expectCount(1);
    std::optional<DataModuleScope> dataModule;
    if (DM == nullptr) dataModule.emplace();
    qj.SystemFolderName = "SYSTEM";
    qj.CompanySymbol = a.text(0);
    qj.CompanyFolder = qj.DataRoot + a.text(0);
    auto form = ui::create<TORokH>();
    ui::host().showModal(*form);
  });
  addEntryPoint("TOUzytkH", "TOUzytkH STARTUPCHOICE", [](const Args& a) {
    a.expectCount(1);
    std::optional<DataModuleScope> dataModule;
    if (DM == nullptr) dataModule.emplace();
    qj.SystemFolderName = "SYSTEM";
    qj.StartupCompanyChoice = a.whole(0) == 1;
    auto form = ui::create<TOUzytkH>();
    ui::host().showModal(*form);
  });
  // A stored setting of the program (the settings file that stands for the registry), and what it holds.
  addCommand("setting", "setting NAME VALUE", [](const Args& a, Context& c) -> std::string {
    a.expectCount(2);
    c.host.setSetting(a.text(0), a.text(1));
    return {};
  });
  addCommand("expect-setting", "expect-setting NAME VALUE", [](const Args& a, Context& c) -> std::string {
    a.expectCount(2);
    const std::string shown = c.host.setting(a.text(0), "");
    return shown == a.text(1) ? std::string() : mismatch("the setting " + a.text(0), a.text(1), shown);
  });
  // The help viewers the program started itself and has not closed.
  addCommand("expect-help-windows", "expect-help-windows N", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const int open = c.host.helpWindowsOpen();
    return open == a.whole(0) ? std::string() : std::to_string(open) + " help windows are open, not " + a.text(0);
  });
  // Whether the program ended (through the host) or still runs.
  addCommand("expect-ended", "expect-ended 1|0", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const bool ended = c.host.terminated();
    return ended == (a.text(0) == "1") ? std::string() : (ended ? "the program ended" : "the program still runs");
  });
}

// The journal view of the running main window.
QWidget* mainControl(TfrmMain& w, const std::string& name) {
  if (name == "GridMaster") return w.Journal().GridMaster->view();
  if (name == "GridDetail") return w.Journal().GridDetail->view();
  if (name == "gvUzytkow" && w.CompanyView() != nullptr) return w.CompanyView()->gvUzytkow->view();
  if (name == "gvKprWlasT" && w.CompanyView() != nullptr) return w.CompanyView()->gvKprWlasT->view();
  return w.findChild<QWidget*>(QString::fromStdString(name));
}

void registerJournalView() {
  // Keys typed into a control of the main window, entered first as Tab enters it (a block holds the messages
  // they bring).
  addEntryPoint("MainKeys", "MainKeys CONTROL KEYS", [](const Args& a) {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) a.fail(problem);
    QWidget* control = mainControl(*w, a.text(0));
    if (control == nullptr) a.fail("the main window has no control " + a.text(0));
    QApplication::setActiveWindow(w);
    if (!control->hasFocus()) control->setFocus(Qt::TabFocusReason);
    const std::string failure = ui::typeKeysInto(*w, a.text(1));
    if (!failure.empty()) a.fail(failure);
  });
  // A button of the main window clicked with the mouse (the application button "Firma" is BackstageView); the
  // block holds the messages and windows the click brings.
  addEntryPoint("MainClick", "MainClick CONTROL", [](const Args& a) {
    a.expectCount(1);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) a.fail(problem);
    QApplication::setActiveWindow(w);
    const std::string failure = ui::clickInto(*w, a.text(0));
    if (!failure.empty()) a.fail(failure);
  });
  // A list or edit of the main window left holding VALUE, entered first as Tab enters it; the month tabs by
  // their caption ("*", "01" ... "12").
  addEntryPoint("MainSet", "MainSet CONTROL VALUE", [](const Args& a) {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) a.fail(problem);
    QWidget* control = mainControl(*w, a.text(0));
    if (control == nullptr) a.fail("the main window has no control " + a.text(0));
    QApplication::setActiveWindow(w);
    if (!control->hasFocus()) control->setFocus(Qt::TabFocusReason);
    const QString value = QString::fromStdString(a.text(1));
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
      int index = -1;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == value) index = i;
      if (index < 0) a.fail("no tab " + a.text(1));
      tabs->setCurrentIndex(index);
      return;
    }
    const QString failure = ui::setWidgetValue(control, value);
    if (!failure.isEmpty()) a.fail(failure.toStdString());
  });
  // The column filter window of a grid of the main window (GridMaster, GridDetail, GridAnaliza, GridNoty) for the
  // column of FIELD, as a click on the filter button of its header opens it; the block plays the window.
  addEntryPoint("MainGridFilter", "MainGridFilter GRID FIELD", [](const Args& a) {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) a.fail(problem);
    auto* grid = w->findChild<ui::DataGrid*>(QString::fromStdString(a.text(0)));
    if (grid == nullptr) a.fail("the main window has no grid " + a.text(0));
    const int column = grid->columnIndex(a.text(1));
    if (column < 0) a.fail(a.text(0) + " has no column " + a.text(1));
    if (!grid->isVisible()) a.fail(a.text(0) + " is not shown");
    if ((grid->userView() & ui::DataGrid::UserFilter) == 0) a.fail(a.text(0) + " has no filter of the user");
    grid->editColumnFilter(column);
  });
  // A grid of the main window: the records it shows, or the text of its filter bar ("" when it is hidden).
  addCommand("main-grid", "main-grid GRID rows N | filter TEXT", [](const Args& a, Context&) -> std::string {
    a.expectCount(3);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    auto* grid = w->findChild<ui::DataGrid*>(QString::fromStdString(a.text(0)));
    if (grid == nullptr) return "the main window has no grid " + a.text(0);
    std::string shown;
    if (a.text(1) == "rows") shown = std::to_string(grid->recordCount());
    else if (a.text(1) == "filter")
      shown = grid->findChild<QWidget*>("FilterBar")->isVisibleTo(w) ? grid->userFilterText().toStdString() : "";
    else a.fail("rows or filter");
    return shown == a.text(2) ? std::string() : mismatch(a.text(0) + " " + a.text(1), a.text(2), shown);
  });
  // A text panel of the status line, numbered from 1.
  addCommand("main-status", "main-status PANEL TEXT", [](const Args& a, Context&) -> std::string {
    a.expectCount(2);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    const int panel = a.whole(0);
    if (panel < 1 || panel > w->StatusBar1->panelCount()) return "no panel " + a.text(0);
    const std::string shown = w->StatusBar1->panelText(panel - 1).toStdString();
    return shown == a.text(1) ? std::string() : mismatch("status panel " + a.text(0), a.text(1), shown);
  });
  // A field of the current document of the journal.
  addCommand("main-current", "main-current FIELD VALUE", [](const Args& a, Context&) -> std::string {
    a.expectCount(2);
    std::string problem;
    if (mainWindow(problem) == nullptr) return problem;
    const db::Dataset& headers = DM->cdsNotyRejT;
    if (!headers.isOpen() || headers.currentRow() < 0) return "the journal has no current document";
    const std::string shown = headers.field(a.text(0)).asString();
    return shown == a.text(1) ? std::string() : mismatch(a.text(0), a.text(1), shown);
  });
  // The control of the main window that has the focus.
  addCommand("main-focused", "main-focused CONTROL", [](const Args& a, Context&) -> std::string {
    a.expectCount(1);
    std::string problem;
    TfrmMain* w = mainWindow(problem);
    if (w == nullptr) return problem;
    const QWidget* focus = w->focusWidget();
    if (focus != nullptr && focus == mainControl(*w, a.text(0))) return {};
    return "the focus is on " + (focus != nullptr ? focus->objectName().toStdString() : std::string("nothing")) +
           ", not on " + a.text(0);
  });
}

}  // namespace

void registerEntryPoints() {
  registerProgram();
  registerJournalView();
  registerStatementsEntryPoints();
  registerJournalChoiceEntryPoints();
  registerCashReportEntryPoints();
  registerBudgetEntryPoints();
  registerAnnexesEntryPoints();
  registerJpkEntryPoints();
  registerEfilingEntryPoints();
  registerPitEntryPoints();
  registerImportEntryPoints();
  registerScreenFitEntryPoints();
  addEntryPoint("AskText", "AskText MODE CAPTION LABEL WIDTH MAXLENGTH INITIAL", [](const Args& a) {
    a.expectCount(6);
    const int mode = a.whole(0);
    const int width = a.whole(3);
    const int maxLength = a.whole(4);
    AskText(mode, a.text(1), a.text(2), width, maxLength, a.text(5));
  });
  // The date dialog through its typed entry, the preset date of the single-date mode from DateFrom; the answer
  // left in DialogAccepted, DateFrom and DateTo (both empty when the dialog was left) for the scenario to check.
  addEntryPoint("AskDateRange", "AskDateRange LABEL SINGLEDATE FROMYEARSTART", [](const Args& a) {
    a.expectCount(3);
    const bool single = a.whole(1) == 1;
    const bool fromYearStart = a.whole(2) != 0;
    if (!shell::isRegistered(cmd::AskDates)) RegisterProgramCommands();
    const std::optional<DateRange> range =
        shell::run(cmd::AskDates, nullptr, {a.text(0), single, fromYearStart, single ? qj.DateFrom : std::string()});
    qj.DialogAccepted = range.has_value();
    qj.DateFrom = range ? range->from : std::string();
    qj.DateTo = range ? range->to : std::string();
  });
  // The caller sets AccountFrom, AccountTo, InputText and PrintCode first (var lines).
  addEntryPoint("TOKotaOdDo", "TOKotaOdDo", [](const Args& a) {
    a.expectCount(0);
    auto form = ui::create<TOKotaOdDo>();
    ui::host().showModal(*form);
  });

  // Login and operators. As the start-up does before it: the system folder's name, the administrator as the
  // operator so far; then the login dialog is created, shown modally and released.
  addEntryPoint("Login", "Login", [](const Args& a) {
    a.expectCount(0);
    qj.SystemFolderName = "SYSTEM";
    qj.OperatorSymbol = "00";
    auto form = ui::create<TOPaswH>();
    ui::host().showModal(*form);
  });
  // The password dialog as the main window's password button opens it.
  addEntryPoint("TW_operHO", "TW_operHO", [](const Args& a) {
    a.expectCount(0);
    qj.SystemFolderName = "SYSTEM";
    auto form = ui::create<TW_operHO>();
    ui::host().showModal(*form);
  });
  registerTableCommands();
  // The year set-up as the change of company or period runs it: the company's folder and the year are those
  // the period dialog leaves; the window works while it is created and is released without being shown.
  addEntryPoint("TORokTransH", "TORokTransH COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    qj.SystemFolderName = "SYSTEM";
    qj.CompanyFolder = qj.DataRoot + a.text(0);
    qj.CurrentYear = a.whole(1);
    qj.YearText = a.text(1);
    ui::create<TORokTransH>();
  });

  // The settings dialog as the main window opens it (F8) with the company-year open: the data module holds the
  // year's document headers filtered to the loaded month; the filter is taken off while the dialog is open and
  // put back afterwards. The year's tables must exist already (start TORokTransH first, or write them).
  addEntryPoint("TOUstawaH", "TOUstawaH COMPANY YEAR MONTH", [](const Args& a) {
    a.expectCount(3);
    useCompanyYear(a);
    qj.MonthText = a.text(2);
    DataModuleScope dataModule;
    TDM& dm = dataModule.dm();
    SetTableFolder(dm.NotyRejT, qj.CompanyFolder + "/" + qj.YearText);
    dm.OpenClient(dm.cdsNotyRejT);
    dm.cdsNotyRejT.setFilter("[DATAD] = '" + qj.YearText + "-" + qj.MonthText + "*'");
    dm.cdsNotyRejT.setFiltered(false);
    {
      auto form = ui::create<TOUstawaH>();
      ui::host().showModal(*form);
    }
    dm.cdsNotyRejT.setFiltered(true);
  });
  // A help or link command of the main window, by its name (LinkEDeklaracjeClick ...).
  addEntryPoint("Link", "Link COMMAND", [](const Args& a) {
    a.expectCount(1);
    if (!RunLinkCommand(a.text(0))) a.fail("no such command");
  });
  // The address the program handed to the desktop's shell last.
  addCommand("expect-shell-open", "expect-shell-open ADDRESS", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const std::string prefix = "shell-open ";
    const auto& shown = c.host.shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) {
        const std::string wanted = prefix + ui::script::quoted(a.text(0));
        return *it == wanted
                   ? std::string()
                   : "the shell opened " + it->substr(prefix.size()) + ", not " + ui::script::quoted(a.text(0));
      }
    return "nothing was opened through the shell";
  });

  // The programs the program started without waiting for them (add-ons, sibling programs).
  addCommand("expect-started", "expect-started PROGRAM FOLDER", [](const Args& a, Context& c) -> std::string {
    a.expectCount(2);
    const std::string prefix = "start-program ";
    const auto& shown = c.host.shown();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) {
        const std::string wanted = prefix + ui::script::quoted(a.text(0)) + " in " + ui::script::quoted(a.text(1));
        return *it == wanted ? std::string() : mismatch("the last program started", wanted, *it);
      }
    return "no program was started";
  });
  addCommand("expect-start-count", "expect-start-count N", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const auto& shown = c.host.shown();
    const auto count = std::count_if(shown.begin(), shown.end(),
                                     [](const std::string& line) { return line.rfind("start-program ", 0) == 0; });
    return std::to_string(count) == a.text(0)
               ? std::string()
               : mismatch("the number of programs started", a.text(0), std::to_string(count));
  });
  addCommand("expect-beeps", "expect-beeps N", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const std::string count = std::to_string(c.host.beeps());
    return count == a.text(0) ? std::string() : mismatch("the number of beeps", a.text(0), count);
  });
}

}  // namespace scenario
