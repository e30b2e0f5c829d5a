// The entry points of the partners' tax-advance windows TOPit5H and TOPit5LH as the partners' tax flow opens them
// (print code 205): the company-year state of the company and year, the booking month, the partner's variables as
// the partner list hands them over (TakePartnerHandOver) for the partner FOLDNIP of the year's Kprwlas.db, the
// partner record of Par_dll.XML written by WritePartnerParams, then the window of the partner's PIT5L flag. And
// the formula rows of both windows' formula tables, which a scenario sets before a load reads the books.
#include "CompanyYearEdge.h"
#include "EntryPointSetUp.h"
#include "PartnersEdge.h"
#include "PitTables.h"
#include "Runner.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "TaxCommands.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace scenario {

void registerPitEntryPoints() {
  addEntryPoint("Pit5", "Pit5 COMPANY YEAR MONTH FOLDNIP", [](const Args& a) {
    a.expectCount(4);
    useCompanyYear(a.text(0), a.whole(1));
    useMonth(a.whole(2));
    db::Table UzytkowT({}, qjTables::Uzytk_QJ().fileName), MiastauT({}, qjTables::Miastau().fileName),
        ParamT({}, qjTables::Paramqj().fileName);
    if (!LoadCompanyRow(UzytkowT, MiastauT, SystemFolderPath(), YearFolderPath()))
      a.fail("the register has no company " + a.text(0));
    LoadYearParameters(ParamT, YearFolderPath());
    db::Table KprWlasT(YearFolderPath(), qjTables::Kprwlas().fileName);
    KprWlasT.open("FoldNipX");
    if (!KprWlasT.findKey({db::Value(a.text(3))})) a.fail("the year has no partner " + a.text(3));
    // The partner list hands over from the company's row as it stands on it (LoadCompanyRow has closed it).
    UzytkowT.open("");
    if (!UzytkowT.findKey({db::Value(a.text(0))})) a.fail("the register has no company " + a.text(0));
    TakePartnerHandOver(UzytkowT, KprWlasT, 1, true);
    UzytkowT.close();
    KprWlasT.close();
    WritePartnerParams();
    if (!shell::isRegistered(cmd::ShowPit5)) RegisterTaxCommands();
    qj.PrintCode = qj.PartnerPit5lFlag == "0" ? 205 : 206;
    shell::run(qj.PartnerPit5lFlag == "0" ? cmd::ShowPit5 : cmd::ShowPit5L, nullptr);
  });
  addEntryPoint("PitFormulas", "PitFormulas COMPANY YEAR REVENUE COSTS", [](const Args& a) {
    a.expectCount(4);
    useCompanyYear(a.text(0), a.whole(1));
    for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
      std::vector<PitFirstRow> rows;
      for (const PitFormulaRow& r : PitDefaultFormulaRows())
        rows.push_back({{"SYMB", db::Value(r.SYMB)},
                        {"WIERSZ", db::Value(r.WIERSZ)},
                        {"OPIS", db::Value(r.OPIS)},
                        {"FORMULA", db::Value(a.text(r.WIERSZ == 1 ? 2 : 3))}});
      if (!BuildMissingPitTable(YearFolderPath(), PitFormulaLayout(kind), rows))
        a.fail(std::string(PitFormulaLayout(kind).fileName) + " exists already");
    }
  });
  addEntryPoint("PitRecordTables", "PitRecordTables COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    useCompanyYear(a.text(0), a.whole(1));
    for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L})
      if (!BuildMissingPitTable(YearFolderPath(), PitRecordLayout(kind), {}))
        a.fail(std::string(PitRecordLayout(kind).fileName) + " exists already");
  });
}

}  // namespace scenario
