// The year close: the closing-balance file of the year from the work table Reja.db.
#include "YearClose.h"
#include "text/strings.h"

#include <cmath>

#include "BooksAgree.h"
#include "TurnoverBalance.h"
#include "YearJournal.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/packet.h"
#include "db/schema.h"
#include "sys/paths.h"
#include "text/numfmt.h"

namespace {

// One constant serves as the query's bound value, the row test and the Tekst3 written out, so the
// three cannot drift apart. The match is exact, which is what keeps "SYNT.B.Z." rows out.
constexpr std::string_view ClosingRowKind = "B.Z.";

}  // namespace

bool OutsideResultAccounts(std::string_view konto) {
  // Plain byte order decides, and '*' sorts below '-', digits and letters. So "400-01" lies above
  // "400-*" and falls in the first band, "700-1" passes the first test but fails the second, and
  // "201-5" passes both and is taken.
  return (konto < "400-*" || konto > "599-*") && (konto < "699-99*" || konto > "799-*");
}

bool IsClosingBalanceRow(std::string_view tekst3, std::string_view konto, double liczba3, double liczba4) {
  // One side above the threshold is enough, and the row then carries both sides. Rows with zero or
  // only negative balances drop out.
  return tekst3 == ClosingRowKind && (liczba3 > 0.001 || liczba4 > 0.001) && OutsideResultAccounts(konto);
}

std::string ClosingBalanceFileName(const std::string& yearText) { return "BZ_" + yearText + ".XML"; }

std::string ClosingBalancePath(const std::string& companyFolder, const std::string& yearText) {
  return sys::joinPath(sys::joinPath(companyFolder, yearText), ClosingBalanceFileName(yearText));
}

const std::vector<db::FieldDef>& ClosingBalanceFields() {
  static const std::vector<db::FieldDef> fields{db::str("Konto", 20), db::flt("Liczba3"), db::flt("Liczba4"),
                                                db::str("Tekst3", 25)};
  return fields;
}

// The totals left SelectClosingBalances as doubles; comparing them as Money again avoids a raw
// floating-point comparison.
bool ClosingBalanceTotals::unbalanced() const { return Money::ofAmount(debit) != Money::ofAmount(credit); }

ClosingBalanceTotals SelectClosingBalances(const std::string& companyFolder, db::Dataset& cdsBZ) {
  // Old contents are dropped first, so a dataset can be passed in again. Rows are appended in the
  // order the query delivers them and nothing sorts them later, so the ORDER BY is what gives the
  // file its KONTO order.
  cdsBZ.close();
  cdsBZ.setFields(ClosingBalanceFields());
  cdsBZ.createDataSet();
  db::ForwardQuery q(companyFolder);
  // Only the accounts' own rows are read; the file's rules are applied below, in one place.
  q.setSql("SELECT KONTO, LICZBA3, LICZBA4, TEKST3 FROM Reja WHERE TEKST3 = :kind ORDER BY KONTO, ID");
  q.bind(":kind", db::Value(std::string(ClosingRowKind)));
  q.open();
  Money debit, credit;
  while (q.next()) {
    const std::string_view konto = q.text(0);
    const double wn = q.asFloat(1), ma = q.asFloat(2);
    // The query has narrowed the rows by kind only; the threshold and the account bands take
    // effect here, before the row is stored or added to the totals.
    if (!IsClosingBalanceRow(q.text(3), konto, wn, ma)) continue;
    cdsBZ.append();
    cdsBZ.setField("Konto", db::Value(std::string(konto)));
    cdsBZ.setField("Liczba3", db::Value(wn));
    cdsBZ.setField("Liczba4", db::Value(ma));
    cdsBZ.setField("Tekst3", db::Value(std::string(ClosingRowKind)));
    cdsBZ.post();
    debit += Money::ofAmount(wn);
    credit += Money::ofAmount(ma);
  }
  return {debit.amount(), credit.amount()};
}

std::string YearCloseNotDecemberText() {
  return std::string("Program wymaga wybrania miesiąca grudnia.") + text::CR +
         "-procedura zamknięcia roku nie została wykonana.";
}

std::string YearCloseDoneCaption(const std::string& yearText) { return "Koniec zapisu BZ za rok : " + yearText; }

std::string YearCloseDoneText(int currentYear) {
  return "-Otwórz nowy rok : " + std::to_string(currentYear + 1) + text::CR + "-Otwórz i wczytaj dokument BO." +
         text::CR + "-Kliknij w przycisk <ImportBZ> " + text::CR +
         "aby wczytać dane z bilansu zamknięcia bieżącego roku.";
}

std::string YearCloseCheckOnlyText(const std::string& yearText) {
  return "Zbiór " + ClosingBalanceFileName(yearText) + " zapisano tylko do sprawdzenia - nie jest to jeszcze bilans " +
         "otwarcia następnego roku." + text::CR +
         "Zapisz go ponownie (powtórz zamknięcie roku) po przeksięgowaniu kont wynikowych na wynik finansowy.";
}

std::string YearCloseUnbalancedText(const ClosingBalanceTotals& totals) {
  const auto amount = [](double x) { return text::formatFloat("# ### ### ##0.00", x); };
  // The absolute value keeps the printed difference positive whichever side is larger: debit
  // 100.00 and credit 120.50 give 20.50.
  const double difference = std::fabs(totals.debit - totals.credit);
  return std::string("UWAGA ! Bilans zamknięcia nie bilansuje się.") + text::CR + "Suma Wn : " + amount(totals.debit) +
         "    Suma Ma : " + amount(totals.credit) + text::CR + "Różnica : " + amount(difference) + text::CR + text::CR +
         "Konta wynikowe (od 400- do 599- oraz od 699-99 do 799-) mają salda," + text::CR +
         "które nie zostały przeksięgowane na wynik finansowy." + text::CR +
         "Przeksięguj salda kont wynikowych na wynik finansowy i powtórz zamknięcie roku.";
}

YearCloseOutcome CloseYear(const AnalyticsYear& year) {
  // The month is tested before any path is built or table opened, so a refused close touches no
  // file.
  if (year.CurrentMonth != 12)
    return {YearCloseOutcome::Kind::NotDecember, YearCloseWarningCaption, YearCloseNotDecemberText(), 0, {}};
  const std::string path = ClosingBalancePath(year.CompanyFolder, year.YearText);
  try {
    db::Dataset cdsBZ;
    // The rows are complete in memory before saving starts, so a Reja.db that cannot be read
    // leaves the previous closing file as it was. Reja.db comes from the company folder, while the
    // result goes to the year folder.
    const ClosingBalanceTotals totals = SelectClosingBalances(year.CompanyFolder, cdsBZ);
    const int rows = cdsBZ.recordCount();
    const BooksWatch watch(sys::joinPath(year.CompanyFolder, year.YearText));
    db::savePacket(cdsBZ, path);
    watch.assertAgreeAfter("the year close");
    std::string text = YearCloseDoneText(year.CurrentYear);
    // A file that does not balance is no opening balance yet: that comes first, the way to the next year after.
    if (totals.unbalanced())
      text = YearCloseCheckOnlyText(year.YearText) + text::CR + text::CR + YearCloseUnbalancedText(totals) + text::CR +
             text::CR + "Po ponownym zapisie :" + text::CR + text;
    // An unbalanced file is still Written; isWarning() tells it apart through the totals, so they
    // must be handed on here.
    return {YearCloseOutcome::Kind::Written, YearCloseDoneCaption(year.YearText), text, rows, totals};
  } catch (const db::Error& e) {
    // Only db::Error ends up here, from the reading as well as the saving. Rows and totals go back
    // as zero even when the selection itself had succeeded.
    return {YearCloseOutcome::Kind::SaveFailed,
            YearCloseWarningCaption,
            db::tableFailureMessage(e, db::CannotCreateTable, path),
            0,
            {}};
  }
}
