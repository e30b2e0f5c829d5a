// The entry points of the import windows, until their openers exist and for the scenarios of their readers: the
// company-year of the line's COMPANY YEAR (and the booking month of CurrentMonth, when the scenario set one), a
// data module with the year's contractors cdsKlienciT and postal codes MiastauT open, the shell's command table
// filled as the program entry fills it (the windows reach the chart through it), then the window created - its
// creation asks for the file - shown modally unless the creation set Cancel, and released.
//
// StatementImport opens a statement staging window over a document as the document window's import button does:
// the company-year opened as the program opens it (the year set-up's counters, then the data module's datasets
// on the document's month), the document's lines in cdsNotyT with the first current, the current-document
// variables as the document window leaves them, then the window of the document's group through the shell's
// command table.
//
// TImport1020HO opens the invoice staging window as the main window's two invoice commands do, over the
// company-year with the data module's datasets open on the given month.
#include <algorithm>
#include <type_traits>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "Messages.h"
#include "ProgramCommands.h"
#include "ShellEntryPoints.h"
#include "qjRoktrans.h"
#include "db/table.h"
#include "qjTables.h"
#include "EntryPointSetUp.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "TBankImpObrobHO.h"
#include "TImpKontrahHO.h"
#include "TImpObrob1020HO.h"
#include "TOFirmySzuk.h"
#include "sys/paths.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/host.h"

namespace scenario {

namespace {

template <class Window>
void OpenReadingWindow(const Args& a) {
  useCompanyYear(a);
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) useMonth(qj.CurrentMonth);
  DataModuleScope dataModule;
  TDM& dm = dataModule.dm();
  SetTableFolder(dm.KlienciT, YearFolderPath());
  dm.OpenClient(dm.cdsKlienciT);
  SetTableFolder(dm.MiastauT, YearFolderPath());
  dm.MiastauT.open("");
  if (sys::fileExists(YearFolderPath() + "/Kontaqj.db")) openYearChart(dm);
  if (!shell::isRegistered(cmd::PickAccount)) RegisterProgramCommands();
  auto form = ui::create<Window>();
  if (form->modalResult() != ui::mrCancel) ui::host().showModal(*form);
}

// The document's month, group, lines and current-document variables, then the staging window of its group.
void OpenStatementImport(const Args& a) {
  useCompanyYear(a);
  const std::string dowod = a.text(2);
  std::string date;
  {
    db::Table headers(YearFolderPath(), "Rejestrqj.db");
    headers.open("");
    if (!headers.locate("DOWOD", db::Value(dowod))) a.fail("no document " + dowod + " in Rejestrqj.db");
    date = headers.field("DATAD").asString();
  }
  if (date.size() < 7) a.fail("the document " + dowod + " has no date");
  useMonth(std::stoi(date.substr(5, 2)));
  // The year's counters are read anew, as by a program that opens the year.
  qj.InitialisedYear = 0;
  RunYearSetup(YearSetupMessageBoxes());
  DataModuleScope dataModule;
  TDM& dm = dataModule.dm();
  if (OpenCompanyYearData(dm, ShowWarning, ui::handleException).failed) a.fail("the company-year did not open");
  if (!dm.cdsNotyRejT.locate("DOWOD", db::Value(dowod))) a.fail("the document " + dowod + " is not in its month");
  qj.DocNumber = dowod;
  qj.DocDate = date;
  qj.DocGroup = std::stoi(dowod.substr(0, 2));
  qj.EditAllowed = true;
  db::Dataset& lines = dm.cdsNotyT;
  qj.LastLineNo = 0;
  for (lines.first(); !lines.eof(); lines.next())
    qj.LastLineNo = std::max(qj.LastLineNo, static_cast<int>(lines.field("LP").asInteger()));
  lines.first();
  const int group = qj.DocGroup;
  if (group != 30 && group != 40 && group != 60) a.fail("the document " + dowod + " is not of group 30, 40 or 60");
  if (!shell::run(group == 30 ? cmd::ShowTBankImpO : group == 40 ? cmd::ShowTNbpO : cmd::ShowTKasaImpO, nullptr))
    a.fail("the statement windows are not registered");
}

// The keyed-text import over the company-year as the program opens it: the year set-up's counters, the
// company's variables from its register row and the year's parameters, then the window through the shell's
// command table.
void OpenKeyedImport(const Args& a) {
  useCompanyYear(a);
  qj.InitialisedYear = 0;
  RunYearSetup(YearSetupMessageBoxes());
  {
    db::Table UzytkowT({}, qjTables::Uzytk_QJ().fileName), MiastauT({}, qjTables::Miastau().fileName),
        ParamT({}, qjTables::Paramqj().fileName);
    if (!LoadCompanyRow(UzytkowT, MiastauT, SystemFolderPath(), YearFolderPath()))
      a.fail("the register has no company " + a.text(0));
    LoadYearParameters(ParamT, YearFolderPath());
  }
  // Without a running program the command table is first filled as the program entry fills it.
  if (!shell::isRegistered(cmd::ShowTOImportH)) RegisterProgramCommands();
  if (!shell::run(cmd::ShowTOImportH, nullptr)) a.fail("the keyed-text import is not registered");
}

// The invoice staging window over the company-year as the main window holds it: the year set-up's counters, the
// company's variables and the year's parameters (the numbering mode), the data module's datasets opened on MONTH,
// DocGroup GROUP, then the window through the shell's command table, as the two invoice commands run it.
void OpenInvoiceStaging(const Args& a) {
  useCompanyYear(a);
  useMonth(a.whole(2));
  qj.InitialisedYear = 0;
  RunYearSetup(YearSetupMessageBoxes());
  {
    db::Table UzytkowT({}, qjTables::Uzytk_QJ().fileName), MiastauT({}, qjTables::Miastau().fileName),
        ParamT({}, qjTables::Paramqj().fileName);
    if (!LoadCompanyRow(UzytkowT, MiastauT, SystemFolderPath(), YearFolderPath()))
      a.fail("the register has no company " + a.text(0));
    LoadYearParameters(ParamT, YearFolderPath());
  }
  DataModuleScope dataModule;
  TDM& dm = dataModule.dm();
  if (OpenCompanyYearData(dm, ShowWarning, ui::handleException).failed) a.fail("the company-year did not open");
  qj.DocGroup = a.whole(3);
  // Without a running program the command table is filled as the program entry fills it.
  if (!shell::isRegistered(cmd::ShowTImport1020HO)) RegisterProgramCommands();
  if (!shell::run(cmd::ShowTImport1020HO, nullptr)) a.fail("the invoice staging window is not registered");
}

}  // namespace

void registerImportEntryPoints() {
  addEntryPoint("StatementImport", "StatementImport COMPANY YEAR DOWOD", [](const Args& a) {
    a.expectCount(3);
    OpenStatementImport(a);
  });
  addEntryPoint("TBankImpObrobHO", "TBankImpObrobHO COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TBankImpObrobHO>(a);
  });
  addEntryPoint("TImpObrob1020HO", "TImpObrob1020HO COMPANY YEAR GROUP", [](const Args& a) {
    a.expectCount(3);
    qj.DocGroup = a.whole(2);
    OpenReadingWindow<TImpObrob1020HO>(a);
  });
  addEntryPoint("TImpKontrahHO", "TImpKontrahHO COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TImpKontrahHO>(a);
  });
  addEntryPoint("TOImportH", "TOImportH COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenKeyedImport(a);
  });
  addEntryPoint("TImport1020HO", "TImport1020HO COMPANY YEAR MONTH GROUP", [](const Args& a) {
    a.expectCount(4);
    OpenInvoiceStaging(a);
  });
  addEntryPoint("TOFirmySzuk", "TOFirmySzuk COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TOFirmySzuk>(a);
  });
}

}  // namespace scenario
