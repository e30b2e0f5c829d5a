// The entry point of the audit-file window TJPK_KR_O as the main window's two audit-file commands open it: the
// company-year state of the company and year as the company-year opening leaves it (the register's company row,
// the year's parameters), the loaded month, the period and JpkMode, then the parameter file written by
// WriteAddonParams and the window created, shown modally and released.
#include <charconv>
#include <filesystem>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "EntryPointSetUp.h"
#include "JpkKrCheck.h"
#include "Messages.h"
#include "ParDll.h"
#include "ParDllUi.h"
#include "QJ_JPK_KR.h"
#include "Runner.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/host.h"

namespace scenario {

namespace {

// The month of a date "YYYY-MM-DD"; 0 when it has none.
int MonthOfDate(const std::string& date) {
  int month = 0;
  if (date.size() >= 7) std::from_chars(date.data() + 5, date.data() + 7, month);
  return month;
}

}  // namespace

void registerJpkEntryPoints() {
  addEntryPoint("TJPK_KR_O", "TJPK_KR_O MODE COMPANY YEAR FROM TO", [](const Args& a) {
    a.expectCount(5);
    useCompanyYear(a.text(1), a.whole(2));
    useMonth(qj.CurrentMonth != 0 ? qj.CurrentMonth : MonthOfDate(a.text(4)));
    {
      db::Table UzytkowT({}, qjTables::Uzytk_QJ().fileName), MiastauT({}, qjTables::Miastau().fileName),
          ParamT({}, qjTables::Paramqj().fileName);
      if (!LoadCompanyRow(UzytkowT, MiastauT, SystemFolderPath(), YearFolderPath()))
        a.fail("the register has no company " + a.text(1));
      LoadYearParameters(ParamT, YearFolderPath());
    }
    qj.DateFrom = a.text(3);
    qj.DateTo = a.text(4);
    qj.JpkMode = a.whole(0);
    if (!WriteAddonParams([](const std::string& caption, const std::string& text) { ShowWarning(caption, text); }))
      return;
    auto form = ui::create<TJPK_KR_O>();
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  // A JPK_KR file of the period FROM..TO (FROM the first of January) against the books of YEARFOLDER, summed apart
  // by SQL: its journal's rows and sum (DziennikCtrl), its posting lines' count and sides (KontoZapisCtrl) and
  // every account's entry.
  addCommand("expect-jpk-kr-books", "expect-jpk-kr-books PATH YEARFOLDER FROM TO",
             [](const Args& a, Context& c) -> std::string {
               a.expectCount(4);
               const auto in = [&c](const std::string& path) {
                 return !path.empty() && path[0] == '/' ? path : c.programFolder + "/" + path;
               };
               if (!std::filesystem::is_regular_file(in(a.text(0)))) return a.text(0) + " does not exist";
               const JpkKrCheck check = CheckJpkKrFile(in(a.text(0)), in(a.text(1)), a.text(2), a.text(3));
               return check.ok ? std::string() : a.text(0) + " differs from the books: " + check.why;
             });
}

}  // namespace scenario
