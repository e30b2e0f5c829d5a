// The plain rules of the chart of accounts' running-totals commands and printouts.
#include "ChartReportRules.h"

#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/filter.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace {

// A month's name from the program's table; empty for a number outside it.
std::string MonthNameOf(int month) {
  // Month indexes the table directly with no offset, so 0 is accepted. The bounds check turns any
  // other number into an empty name instead of reading outside the table.
  if (month < 0 || month >= static_cast<int>(MonthNames.size())) return std::string();
  return std::string(MonthNames[static_cast<std::size_t>(month)]);
}

// Pads a non-negative number for ISO-style dates: 3 gives "03", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Only code 180 uses currentMonth. For an unlisted code the empty result makes the value handler
// leave OPISWDR unanswered.
std::optional<std::string> ChartReportTitle(int printCode, int currentMonth, std::string_view yearText) {
  const std::string year(yearText);
  switch (printCode) {
    case 180: return "LISTA  KONT - STANY  BIEŻĄCE  za miesiąc " + MonthNameOf(currentMonth) + " " + year + " r.";
    case 185: return "PLAN  KONT  za " + year + " r.";
    case 186: return "LISTA KONT  SYNTETYCZNYCH   za " + year + " r.";
    case 190: return "POTWIERDZENIE SALD na dzień: " + year + " r.";
    default: return std::nullopt;
  }
}

bool IsLastMonthOfFiscalYear(bool calendarFiscalYear, int fiscalStartMonth, int currentMonth) {
  // fiscalStartMonth plays no part here; 12 and 13 both pass.
  if (calendarFiscalYear) return currentMonth >= 12;
  // A fiscal year opening in month 7 passes only with month 6 loaded.
  return currentMonth == fiscalStartMonth - 1;
}

std::string WrongMonthText(bool calendarFiscalYear, int fiscalStartMonth, std::string_view yearText) {
  // Uses the same month rule as IsLastMonthOfFiscalYear, so the warning names a month that the
  // check accepts; the two must change together.
  const std::string month = calendarFiscalYear ? "GRUDZIEŃ" : MonthNameOf(fiscalStartMonth - 1);
  return "Wczytano inny miesiąc niż ostatni w okresie rozliczeniowym.\r\rProcedura wymaga aktualizacji stanów kont "
         "na koniec roku.\r\r- Wczytaj miesiąc " +
         month + " " + std::string(yearText) + "\r- Plan kont <F4> \r- Drukuj -> Potwierdzenie Sald - po Aktualizacji";
}

ConfirmationRange BalanceConfirmationRange(bool calendarFiscalYear, std::string_view yearText,
                                           std::string_view prevOpeningBalanceDate, int currentMonth) {
  const std::string year(yearText);
  // currentMonth is ignored, so the correction month 13 still ends on 12-31. The empty
  // WorkMonthText tells the caller to keep its current value.
  if (calendarFiscalYear) return {year + "-01-01", year + "-12-31", "31", std::nullopt};
  const std::string month = TwoDigits(currentMonth);
  // The year matters for February. A yearText that does not parse counts as year 0 here, while the
  // text itself still goes into DateTo.
  const std::string days = DaysInMonthOf(currentMonth, static_cast<int>(text::parseInt(yearText).value_or(0)));
  // With yearText "2023" and month 6, DateTo is "2023-06-30", the days are "30" and WorkMonthText
  // is "06".
  return {std::string(prevOpeningBalanceDate), year + "-" + month + "-" + days, days, month};
}

std::string ReceivablesFilter(std::string_view receivablesPrefix, bool allAccounts) {
  const std::string from = db::quoteLiteral(receivablesPrefix);
  // For the prefix "200" the range runs from "200" to "200-ZZZZZZZZZZ", both ends included.
  const std::string to = db::quoteLiteral(std::string(receivablesPrefix) + "-ZZZZZZZZZZ");
  if (allAccounts) return "[SYMBOL] >= " + from + " and [SYMBOL] <= " + to;
  // The two total tests are bracketed together so that the symbol range limits both of them.
  return "([SYMBOL] >= " + from + ") and ([SYMBOL] <= " + to + ")" + " and (([Stanwn] <> '0') or ([Stanma] <> '0'))";
}

const db::TableDef& PotwsaldDef() {
  using namespace db;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const TableDef def{std::string(PotwsaldFileName),
                            {autoinc("ID"), str("Konto", 20), str("Nazwakta", 50), flt("Saldown"), flt("Saldoma"),
                             str("Nazwa", 50), str("Adres", 50), str("Nipadresata", 14)},
                            {IndexDef{"Kontox", {"Konto"}, false, true}}};
  return def;
}

std::string PotwsaldCreateFailedText(const db::Error& error) {
  return db::tableFailureMessage(error, db::CannotCreateTable, PotwsaldFileName);
}

ConfirmationBalance SplitConfirmationBalance(double stanwn, double stanma) {
  // Totals of 100.00 and 250.50 give saldown 0 and saldoma 150.50.
  const OneSidedBalance b = SplitBalance(-2, stanwn, stanma);
  return {b.DebitBalance, b.CreditBalance};
}

std::string AddresseeAddress(std::string_view kod, std::string_view miasto, std::string_view ulica,
                             std::string_view nrdom, std::string_view nrlok) {
  std::string address =
      std::string(kod) + " " + std::string(miasto) + " " + std::string(ulica) + " " + std::string(nrdom) + " ";
  // The blank after NRDOM stays, so house 5, flat 7 ends in "5 /7"; without a flat the line ends
  // in a blank.
  if (!nrlok.empty()) address += "/" + std::string(nrlok);
  return address;
}

Addressee FindAddressee(const db::Dataset& contractors, std::string_view symbol) {
  Addressee a;
  if (!contractors.isOpen()) return a;
  const int account = contractors.fieldIndex("KONTODBIO");
  // Rows are read by number, which leaves the contractors' cursor where it was. The scan starts
  // over for each account, and the first match wins over later duplicates.
  for (int row = 0; row < contractors.rowCount(); ++row) {
    if (!text::equalNoCase(contractors.value(row, account).asString(), symbol)) continue;
    const auto field = [&](const char* name) {
      return contractors.value(row, contractors.fieldIndex(name)).asString();
    };
    a.found = true;
    a.nazwa = field("NAZWA1");
    a.adres = AddresseeAddress(field("KOD"), field("MIASTO"), field("ULICA"), field("NRDOM"), field("NRLOK"));
    a.nip = field("NIP");
    break;
  }
  return a;
}

std::string NoAddresseeText(std::string_view symbol) {
  return "BRAK KONTA FIRMOWEGO : " + std::string(symbol) +
         " w danych adresowych kontrahentów.\r\rJako konto FIRMOWE program sprawdza dane adresowe zapisane w polu "
         "\rdotyczącym ODBIORCY w rejestrze sprzedaży.";
}

ConfirmationRun CollectBalanceConfirmations(db::Dataset& chart, const db::Dataset& contractors, db::Table& potwsald,
                                            const std::function<void(const std::string& symbol)>& noAddressee) {
  ConfirmationRun run;
  // One transaction spans the whole walk, and commit is reached only after the last account. The
  // noAddressee callback therefore runs while it is open.
  db::Transaction together(potwsald);
  // The order is set before first(), so the walk and the appended rows follow SYMBOL.
  chart.setIndexFieldNames("SYMBOL");
  for (chart.first(); !chart.eof(); chart.next()) {
    const std::string symbol = chart.field("SYMBOL").asString();
    run.AccountSymbol = symbol;
    const Addressee addressee = FindAddressee(contractors, symbol);
    // Assigned even when nobody was found, so an unmatched last account leaves an empty NIP and
    // not that of the account before it.
    run.ContractorNip = addressee.nip;
    // The callback may be empty; calling an empty std::function would throw.
    if (!addressee.found && noAddressee) noAddressee(symbol);
    const ConfirmationBalance balance =
        SplitConfirmationBalance(chart.field("STANWN").asFloat(), chart.field("STANMA").asFloat());
    potwsald.append();
    potwsald.setField("Konto", db::Value(symbol));
    potwsald.setField("Nazwakta", chart.field("NAZWA"));
    potwsald.setField("Saldown", db::Value(balance.saldown));
    potwsald.setField("Saldoma", db::Value(balance.saldoma));
    potwsald.setField("Nazwa", db::Value(addressee.nazwa));
    potwsald.setField("Adres", db::Value(addressee.adres));
    potwsald.setField("Nipadresata", db::Value(addressee.nip));
    potwsald.post();
    // Counted after the post. The caller takes a zero count as having no letters to preview.
    ++run.written;
  }
  together.commit();
  return run;
}
