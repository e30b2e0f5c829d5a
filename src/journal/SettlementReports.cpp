// The settlement reports' selections and work tables: the queries by print code, the overdue work table, the
// copies into TransMast.db and RozliczDet.db with the account names.
#include "SettlementReports.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "text/dates.h"

using db::Value;

// Works for either order of the prefixes, compared as text. With r "201" and p "202" the range
// runs from "201-" to "202-" followed by Zs; with p "200" it runs from "200-" to "201-" followed
// by Zs. Accounts that sort between the two prefixes fall inside it as well. Equal prefixes take
// the second line and give the range of that one prefix.
AccountRange SettlementReportAccountPreset(const std::string& r, const std::string& p) {
  if (p > r) return {r + "-", p + "-" + std::string(16, 'Z')};
  return {p + "-", r + "-" + std::string(15, 'Z')};
}

std::string SettlementReportAsOfDate(const std::string& printDate, bool yearFirst) {
  // substr throws when the start lies beyond the end, so a date that is too short gives empty
  // parts instead: an empty date becomes "--".
  const auto part = [&](std::size_t from, std::size_t n) {
    return from < printDate.size() ? printDate.substr(from, n) : std::string();
  };
  // The parts are taken by position, so the separator may be any single character: "2024/03/15" is
  // cut at 0, 5 and 8, "15.03.2024" at 6, 3 and 0, and both give "2024-03-15".
  if (yearFirst) return part(0, 4) + "-" + part(5, 2) + "-" + part(8, 2);
  return part(6, 4) + "-" + part(3, 2) + "-" + part(0, 2);
}

std::string SettlementReportDaysText(double daysLimit) { return std::to_string(std::llround(daysLimit)); }

db::TableDef TransMastTable(int code) {
  db::TableDef def{
      "TransMast.db",
      {db::autoinc("ID"), db::i32("NRTRANS"), db::boolean("CHECKROZL"), db::str("DOWOD", 15), db::str("DATAD", 10),
       db::str("TERMINPL", 10), db::flt("KWOTAWN"), db::flt("KWOTAMA"), db::str("OPIS", 50), db::str("KONTO", 20),
       db::str("NazwaKonta", 50), db::str("SORTR", 1), db::str("DOWODR", 15), db::str("DATADR", 10),
       db::flt("KWOTAWNR"), db::flt("KWOTAMAR"), db::str("OPISR", 50), db::i32("NRTRANSR")},
      {{"NRTRANSX", {"NRTRANS"}, true, false}}};
  // The comparison relies on the range reports having the highest codes. The same test stands in
  // TransMastOrder and BuildSettlementReportTables, so a new code has to fit all three.
  if (code >= SettlementReportCode::DueRange) {
    def.indexes.push_back({"KONTOX", {"KONTO"}, false, true});
    // SORTR is "0" on each row written for a range report, so this index in effect orders by
    // account, then transaction number, then date.
    def.indexes.push_back({"KontotransX", db::splitFieldList("KONTO;SORTR;NRTRANS;DATAD"), false, true});
  }
  return def;
}

// IDROZL takes over the number from the source row, while ID is numbered anew in this table.
// NRTRANS is indexed because the report reads the settlements in that order.
db::TableDef RozliczDetTable() {
  return {"RozliczDet.db",
          {db::autoinc("ID"), db::i32("IDROZL"), db::i32("NRTRANS"), db::boolean("CHECKROZL"), db::str("DOWOD", 15),
           db::str("DATAD", 10), db::str("TERMINPL", 10), db::flt("KWOTAWN"), db::flt("KWOTAMA"), db::str("OPIS", 50),
           db::str("KONTO", 20), db::i32("IDNOTY")},
          {{"NRTRANSX", {"NRTRANS"}, false, true}}};
}

// Needs no index: it is read back only through a query that has its own ORDER BY. It carries each
// column listed in TransactionFields, so its rows can be copied to TransMast.db like those of
// Transroz.
db::TableDef TransrozRobTable() {
  return {"Transroz_rob.db",
          {db::i32("NRTRANS"), db::boolean("CHECKROZL"), db::str("DOWOD", 15), db::str("DATAD", 10),
           db::str("TERMINPL", 10), db::flt("KWOTAWN"), db::flt("KWOTAMA"), db::str("OPIS", 50), db::str("KONTO", 20),
           db::i32("IDNOTY"), db::str("NAZWA", 50), db::date("TerminDat"), db::i32("Dnidodzis")},
          {}};
}

// The names returned must match the indexes in TransMastTable, which adds KontotransX only from
// DueRange upwards.
std::string TransMastOrder(int code) { return code >= SettlementReportCode::DueRange ? "KontotransX" : "NRTRANSX"; }

std::string BadDueDateWarning(const std::string& konto, const std::string& dowod, long long nrtrans) {
  return "Brak poprawnej daty terminu płatności dla : \rKonto : " + konto + "\r" + "Dowód : " + dowod + "\r" +
         "Nr trans. " + std::to_string(nrtrans) + "\r\r" + "Popraw datę i ponownie uruchom procedurę.";
}

namespace {

// The open transactions (CHECKROZL false or empty).
constexpr const char* OpenCondition = "IFNULL(CHECKROZL, 0) = :closed";

// Transroz_rob.db re-created from the open transactions of `due` (those due by the as-of date), with the due
// date as a date and the days from it to the print date.
void BuildOverdueTable(const std::string& yearFolder, db::Dataset& due, const SettlementReportSelection& sel,
                       const SettlementReportWarn& warn) {
  db::TableBuild build(yearFolder, TransrozRobTable());
  db::Table& t = build.table();
  for (due.first(); !due.eof(); due.next()) {
    const long long nrtrans = due.field("NRTRANS").asInteger();
    // The query behind `due` does not ask for NRTRANS > 0 as the single-account queries do, so
    // rows without a transaction number are dropped here.
    if (nrtrans <= 0) continue;
    const std::string konto = due.field("KONTO").asString();
    const std::string dowod = due.field("DOWOD").asString();
    const std::string termin = due.field("TERMINPL").asString();
    t.append();
    t.setField("NRTRANS", nrtrans);
    t.setField("KONTO", konto);
    t.setField("CHECKROZL", due.field("CHECKROZL").asBoolean());
    t.setField("DOWOD", dowod);
    t.setField("DATAD", due.field("DATAD"));
    t.setField("TERMINPL", due.field("TERMINPL"));
    t.setField("KWOTAWN", due.field("KWOTAWN").asFloat());
    t.setField("KWOTAMA", due.field("KWOTAMA").asFloat());
    t.setField("OPIS", due.field("OPIS"));
    t.setField("IDNOTY", due.field("IDNOTY"));
    if (!termin.empty()) {
      // A due date that begins with a blank, or is no date at all (an import, a damaged file), cannot be
      // counted from: the user is told which transaction it is, and it stays out of the report.
      const std::optional<text::Date> d = termin[0] == ' ' ? std::nullopt : text::parseIso(termin);
      if (!d) {
        warn(SettlementReportTexts::WarningCaption, BadDueDateWarning(konto, dowod, nrtrans));
      } else {
        const long long serial = text::toSerial(*d);
        t.setField("TerminDat", Value::fromDateSerial(serial));
        // floor removes the time of day from the print date. A print date of 45000.75 and a due
        // date with serial 44986 give 45000 - 44986 = 14 days.
        t.setField("Dnidodzis", static_cast<long long>(std::floor(sel.printDateValue)) - serial);
      }
    }
    // A row without a usable due date is posted too, but with Dnidodzis unset, and the later
    // condition Dnidodzis >= :dni is what leaves it out.
    t.post();
  }
  // commit returns its errors instead of throwing them; the first one is raised here so that the
  // caller can add the name of the table.
  for (const db::Error& e : build.commit()) throw e;
}

}  // namespace

// On a normal return `q` is open on the rows to print, possibly none. Only the code for overdue
// transactions runs two queries and writes a table in between.
void SelectSettlementTransactions(db::Query& q, const std::string& yearFolder, const SettlementReportSelection& sel,
                                  const SettlementReportWarn& warn) {
  q.close();
  q.setFolder(yearFolder);
  using namespace SettlementReportCode;
  switch (sel.code) {
    case Open:
    case Closed:
      // One statement serves both codes. IFNULL turns an empty flag into 0, so a transaction that
      // never had the flag set counts as open.
      q.setSql(std::string("SELECT * FROM Transroz WHERE KONTO = :konto AND NRTRANS > 0 AND ") + OpenCondition +
               " ORDER BY NRTRANS");
      q.bind(":konto", sel.account);
      // Binds false for Open and true for Closed.
      q.bind(":closed", sel.code == Closed);
      break;
    case All:
      q.setSql("SELECT * FROM Transroz WHERE KONTO = :konto AND NRTRANS > 0 ORDER BY NRTRANS");
      q.bind(":konto", sel.account);
      break;
    case DueRange:
      // TERMINPL is text, so the bounds must have its year-first form for the comparison to follow
      // the calendar. Both the dates and the accounts are inclusive, and an empty due date sorts
      // below any real one and drops out.
      q.setSql(std::string("SELECT * FROM Transroz WHERE ") + OpenCondition +
               " AND TERMINPL >= :od AND TERMINPL <= :do AND KONTO >= :kod AND KONTO <= :kdo ORDER BY KONTO, NRTRANS");
      q.bind(":closed", false);
      q.bind(":od", sel.dateFrom);
      q.bind(":do", sel.dateTo);
      q.bind(":kod", sel.accountFrom);
      q.bind(":kdo", sel.accountTo);
      break;
    // Each code not named above comes here, not only Overdue. The first query takes the open
    // transactions due by the as-of date, BuildOverdueTable counts their days, and the second
    // query applies the limit.
    default: {
      q.setSql(std::string("SELECT * FROM Transroz WHERE ") + OpenCondition +
               " AND TERMINPL <= :dzien AND KONTO >= :kod AND KONTO <= :kdo ORDER BY KONTO, NRTRANS");
      q.bind(":closed", false);
      q.bind(":dzien", sel.asOfDate);
      q.bind(":kod", sel.accountFrom);
      q.bind(":kdo", sel.accountTo);
      q.open();
      // Leaves the empty query open, which the caller recognises as no data, and does not rebuild
      // Transroz_rob.db.
      if (q.isEmpty()) return;
      try {
        BuildOverdueTable(yearFolder, q, sel, warn);
      } catch (const db::Error& e) {
        // Keeps the kind of the error but names the work table and adds the creation message, so
        // that the user sees which file failed.
        throw db::Error(
            e.kind(), TransrozRobTable().fileName,
            std::string(e.what()) + "\r" + SettlementReportTexts::CreationFailed + TransrozRobTable().fileName);
      }
      // The same query object is used again, so it can be closed only once BuildOverdueTable has
      // read all its rows.
      q.close();
      q.setSql("SELECT * FROM Transroz_rob WHERE Dnidodzis >= :dni ORDER BY KONTO, NRTRANS");
      // The limit itself is included: with 14 days a transaction 14 days late is printed and one
      // 13 days late is not. With 0 the transactions due on the print date are printed too.
      q.bind(":dni", sel.days);
      break;
    }
  }
  q.open();
}

void SelectSettlementRows(db::Query& q, const std::string& yearFolder, const SettlementReportSelection& sel) {
  q.close();
  q.setFolder(yearFolder);
  using namespace SettlementReportCode;
  // Report 142 takes each settlement row of the account, whatever its flag.
  if (sel.code == All) {
    q.setSql("SELECT * FROM Rozlicz WHERE KONTO = :konto ORDER BY NRTRANS");
    q.bind(":konto", sel.account);
  } else if (sel.code == Open || sel.code == Closed) {
    q.setSql("SELECT * FROM Rozlicz WHERE KONTO = :konto AND CHECKROZL = :linked ORDER BY NRTRANS");
    q.bind(":konto", sel.account);
    // True for open transactions as well: the flag on a Rozlicz row is tested separately from the
    // one on the transaction, which may be partly settled and still open.
    q.bind(":linked", true);
  } else {
    // The account range is not applied here. Settlements of other transactions also reach
    // RozliczDet.db, but the report prints only those whose NRTRANS matches a printed transaction.
    q.setSql("SELECT * FROM Rozlicz WHERE CHECKROZL = :linked ORDER BY KONTO, NRTRANS");
    q.bind(":linked", true);
  }
  q.open();
}

struct ChartNameLookup::Impl {
  db::Table chart;
};

ChartNameLookup::ChartNameLookup(std::string yearFolder) : folder_(std::move(yearFolder)) {}

ChartNameLookup::~ChartNameLookup() = default;

std::optional<std::string> ChartNameLookup::operator()(const std::string& symbol) {
  // The chart is opened at the first question and kept for the following ones. The single-account
  // reports never ask, so they do not open Kontaqj.db.
  if (!impl_) {
    impl_ = std::make_unique<Impl>();
    impl_->chart.setLocation(folder_, "Kontaqj.db");
    impl_->chart.open();
  }
  if (!impl_->chart.findKey({Value(symbol)})) return std::nullopt;
  return impl_->chart.field("NAZWA").asString();
}

namespace {

// Each name is used for both the source and the target, so it must exist in Transroz, in
// Transroz_rob and in TransMastTable.
const char* const TransactionFields[] = {"NRTRANS", "CHECKROZL", "DOWOD", "DATAD", "TERMINPL",
                                         "KWOTAWN", "KWOTAMA",   "OPIS",  "KONTO"};
// TERMINPL is missing on purpose: it is copied separately, for the range reports only.
const char* const SettlementFields[] = {"IDROZL",  "NRTRANS", "CHECKROZL", "DOWOD", "DATAD",
                                        "KWOTAWN", "KWOTAMA", "OPIS",      "KONTO", "IDNOTY"};

// Builds one work table through `fill`; a table that cannot be created or written is reported and left as it
// was. True when it was written.
template <class Fill>
bool buildTable(const std::string& yearFolder, const db::TableDef& def, const SettlementReportWarn& warn, Fill fill) {
  try {
    db::TableBuild build(yearFolder, def);
    fill(build.table());
    // Throws the first commit error into the handler below, so a failed write is reported in the
    // same way as a failed creation. Exceptions other than db::Error pass through to the caller.
    for (const db::Error& e : build.commit()) throw e;
    return true;
  } catch (const db::Error& e) {
    warn(SettlementReportTexts::WarningCaption,
         std::string(e.what()) + "\r" + SettlementReportTexts::CreationFailed + def.fileName);
    return false;
  }
}

}  // namespace

bool BuildSettlementReportTables(const std::string& yearFolder, int code, db::Dataset& transactions,
                                 db::Dataset& settlements, const AccountNameLookup& lookup,
                                 const SettlementReportWarn& warn) {
  const bool range = code >= SettlementReportCode::DueRange;
  const bool masters = buildTable(yearFolder, TransMastTable(code), warn, [&](db::Table& t) {
    // The name is looked up only when the account changes, which works because the range queries
    // sort by KONTO. Three rows of one account followed by two of another cost two lookups.
    std::string previous = "000", name;
    for (transactions.first(); !transactions.eof(); transactions.next()) {
      // The query for DueRange lets through rows without a positive transaction number; the
      // single-account queries have already excluded them.
      if (range && transactions.field("NRTRANS").asInteger() <= 0) continue;
      t.append();
      for (const char* f : TransactionFields) t.setField(f, transactions.field(f));
      if (range) {
        const std::string konto = transactions.field("KONTO").asString();
        if (konto != previous) {
          // An account missing from the chart gets the substitute text, so its transactions are
          // still printed.
          name = lookup(konto).value_or(SettlementReportTexts::NoAccountName);
          previous = konto;
        }
        t.setField("NazwaKonta", name);
        t.setField("SORTR", "0");
      }
      t.post();
    }
  });
  // Built even when the first table failed, so that the user is told about both in one run. The
  // result is true only when both were written.
  const bool details = buildTable(yearFolder, RozliczDetTable(), warn, [&](db::Table& t) {
    for (settlements.first(); !settlements.eof(); settlements.next()) {
      t.append();
      for (const char* f : SettlementFields) t.setField(f, settlements.field(f));
      if (range) t.setField("TERMINPL", settlements.field("TERMINPL"));
      t.post();
    }
  });
  return masters && details;
}
