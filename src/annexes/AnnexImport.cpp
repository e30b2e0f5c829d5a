// The balance sheet from the books: turnovers collected, the end-of-year row zeroed, the formulas walked.
#include "AnnexImport.h"

#include <optional>

#include "db/dataset.h"
#include "db/error.h"
#include "db/table.h"
#include "db/transaction.h"
#include "sys/paths.h"

std::string AnnexImportWarning(std::string_view yearText) {
  return "Program importuje dane tylko do kolumny \"Koniec roku\" : " + std::string(yearText) +
         "\rzgodnie z zapisami w formułach dt.poszczególnych pozycji.\r\r"
         "Jeżeli dokonano korekty bilansu w poprzednim roku, \r"
         "zmiany w kolumnie \"Początek roku\" należy wprowadzić \"ręcznie\".\r\r"
         "Jeżeli jest to pierwszy rok użytkowania, dane początku roku \r"
         "należy wprowadzić \"ręcznie\".";
}

std::string AnnexBracketErrorText() {
  return "-Sprawdź poprawność wpisania formuły.\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.";
}

std::vector<TurnoverPeriod> AnnexTurnoverPeriods(const AnnexImportPeriod& p) {
  const AnalyticsYear& y = p.year;
  // A calendar year: the loaded folder over the period as chosen.
  if (y.CalendarFiscalYear) return {{y.CompanyFolder, y.YearText, p.DateFrom, p.DateTo}};
  // Any other fiscal year: what the trial balance reads up to the same period end.
  std::vector<TurnoverPeriod> periods;
  for (const YearFolderRange& r : FiscalYearReadRanges(y, p.DateTo))
    periods.push_back({y.CompanyFolder, r.yearText, r.dateFrom, r.dateTo});
  return periods;
}

namespace {

// The end-of-year row in edit mode: its first row, or a new one when the table has none.
void EditEndOfYearRow(db::Table& rok) {
  if (rok.isEmpty()) {
    rok.append();
  } else {
    rok.first();
    rok.edit();
  }
}

// Every stored position of the annex that the table has, set to 0; ID and any other field keep their values.
void ZeroPositions(const AnnexDef& annex, db::Table& rok) {
  EditEndOfYearRow(rok);
  for (const std::string& name : annex.positions) {
    const int field = rok.findField(name);
    if (field >= 0) rok.setField(field, db::Value(0.0));
  }
  rok.post();
}

std::string RowLabel(const db::Value& wiersz) { return wiersz.isNull() ? std::string() : wiersz.asString(); }

}  // namespace

AnnexImportResult ImportAnnexFromBooks(const AnnexDef& annex, const AnnexImportPeriod& period, db::Dataset& FormulyT,
                                       db::Table& Bil_rokT, db::Dataset& MemDrukAT, FormulaEvaluation& evaluation,
                                       const WarningPrompt& warning, const AnnexImportEffects& effects) {
  if (warning) warning(AnnexImportCaption, AnnexImportWarning(period.year.YearText));

  // The turnover table lives for the import alone.
  CreateTurnoverTable(MemDrukAT);
  struct CloseTurnovers {
    db::Dataset& t;
    ~CloseTurnovers() { t.close(); }
  } closeTurnovers{MemDrukAT};
  std::vector<BooksFolder> folders;
  for (const TurnoverPeriod& p : AnnexTurnoverPeriods(period))
    folders.push_back({sys::joinPath(p.companyFolder, p.yearText), p.dateFrom, p.dateTo});
  CollectTurnovers(MemDrukAT, BooksReader(std::move(folders)));

  AnnexImportResult result;
  const std::string index = FormulyT.indexName();
  if (index != "WIERSZX") FormulyT.setIndexName("WIERSZX");
  try {
    // The windows over the two tables catch up once at the end, not after every position written (each row
    // shown again would compute every total of the balance sheet again).
    const db::FrozenControls frozenPositions(Bil_rokT), frozenFormulas(FormulyT);
    db::Transaction tx(Bil_rokT);
    ZeroPositions(annex, Bil_rokT);

    const FormulaWindow window{&MemDrukAT, warning};
    for (FormulyT.first(); !FormulyT.eof() && !evaluation.FormulaError; FormulyT.next()) {
      const std::string formula = FormulyT.field("FORMULA").asString();
      if (formula.empty()) continue;
      const db::Value wiersz = FormulyT.field("WIERSZ");
      const char* position = wiersz.isNull() ? nullptr : annex.PositionOfRow(static_cast<int>(wiersz.asInteger()));
      const int field = position ? Bil_rokT.findField(position) : -1;
      const auto store = [&](double value) {
        if (field < 0) return;  // a total row or a number outside the map: evaluated, dropped
        EditEndOfYearRow(Bil_rokT);
        Bil_rokT.setField(field, db::Value(value));
        Bil_rokT.post();
      };
      ++result.evaluated;
      EvalPositionFormula(evaluation, formula, RowLabel(wiersz), window, store);
    }
    tx.commit();
  } catch (...) {
    // The file was rolled back: the row shown is the row kept.
    if (Bil_rokT.editing()) Bil_rokT.cancel();
    try {
      Bil_rokT.refresh();
    } catch (const db::Error&) {}
    if (index != "WIERSZX") FormulyT.setIndexName(index);
    throw;
  }
  if (index != "WIERSZX") FormulyT.setIndexName(index);
  FormulyT.first();

  if (evaluation.FormulaError) {
    evaluation.FormulaError = false;
    result.outcome = AnnexImportOutcome::BracketError;
    if (effects.showFormulas) effects.showFormulas();
    if (warning) warning(AnnexBracketErrorCaption, AnnexBracketErrorText());
  } else if (effects.enablePrint) {
    effects.enablePrint();
  }
  return result;
}
