// The entry points a scenario can start, and the commands later code adds. The shared dialogs are started the
// way their callers start them.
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

namespace scenario {

void registerEntryPoints() {
  addEntryPoint("AskText", "AskText MODE CAPTION LABEL WIDTH MAXLENGTH INITIAL", [](const Args& a) {
    a.expectCount(6);
    const int mode = a.whole(0);
    const int width = a.whole(3);
    const int maxLength = a.whole(4);
    AskText(mode, a.text(1), a.text(2), width, maxLength, a.text(5));
  });
  addEntryPoint("AskDateRange", "AskDateRange LABEL SINGLEDATE FROMYEARSTART", [](const Args& a) {
    a.expectCount(3);
    const int single = a.whole(1);
    const int fromYearStart = a.whole(2);
    AskDateRange(a.text(0), single, fromYearStart);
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
    qj.SystemFolderName = "SYSTEM";
    qj.CompanySymbol = a.text(0);
    qj.CompanyFolder = qj.DataRoot + a.text(0);
    qj.CurrentYear = a.whole(1);
    qj.YearText = a.text(1);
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
        return *it == wanted ? std::string() : "the shell opened " + it->substr(prefix.size()) + ", not " +
                                                   ui::script::quoted(a.text(0));
      }
    return "nothing was opened through the shell";
  });
}

}  // namespace scenario
