// The settlement reports on a real year: the selections and work tables called directly (the account-range
// preset, the as-of date, the overdue days with their boundary and the due dates that cannot be counted from,
// the account names looked up once per account, the fields and indexes of the work tables read back from the
// files), and every print code through the settlement window's "&Drukuj" menu under the scripted host, the
// preview exported as PDF and read back with pdftotext, totals to the cent against sums computed here.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <numeric>

#include "JournalYear.h"
#include "PdfText.h"
#include "QJ_rozrach.h"
#include "SettlementReports.h"
#include "Settlements.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/dates.h"
#include "text/numfmt.h"
#include "ui/scripthost.h"
#include "WqryDaty.h"
#include "ShellEntryPoints.h"

namespace {

namespace s = ui::script;
using db::Value;

struct Tr {
  int nr;
  const char* konto;
  bool closed;
  const char* dowod;
  const char* termin;
  double wn, ma;
};
struct Rz {
  int id, nr;
  const char* konto;
  const char* dowod;
  double wn, ma;
};

const std::string Z16(16, 'Z'), Z15(15, 'Z');

std::string amountSettlementReports(double x) {
  return text::formatMasked("# ### ##0.00", x, sys::locale().decimalSep);
}

// The text of all pages of a PDF, runs of blanks made one.
std::string pdfText(const std::string& pdf) {
  std::string all;
  for (const std::string& page : PdfPages(pdf)) all += page;
  return OneBlankBetweenWords(all);
}

class SettlementReports : public testing::Test, public uitest::WithApplication {
 protected:
  SettlementReports() {
    shell::registerEntry(cmd::AskDates, &AskDates);  // the date dialog, as the program has it
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    setPrintDate("2019-06-30", true);
    qj.CompanyName1 = "FIRMA";
    qj.CompanyName2 = "PRÓBNA";
    qj.CompanyCity = "Kraków";
    qj.CompanyNip = "123-456-78-90";
    for (const char* a : {"200-001", "200-002", "201-001"}) y.setAccount(a, 0, 0);
    y.applyAll();
    CreateTransrozTable(y.yearFolder());
  }

  void setPrintDate(const std::string& iso, bool yearFirst) {
    const text::Date d = *text::parseIso(iso);
    qj.DateYearFirst = yearFirst;
    qj.DateSeparatorText = yearFirst ? "-" : ".";
    qj.PrintDate = text::displayText(d, yearFirst, yearFirst ? '-' : '.');
    qj.PrintDateValue = static_cast<double>(text::toSerial(d));
  }

  void transactions(const std::vector<Tr>& rows) {
    db::Table t(y.yearFolder(), "Transroz.db");
    t.open();
    db::Transaction tx(t);
    for (const Tr& r : rows) {
      t.append();
      t.setField("NRTRANS", r.nr);
      t.setField("KONTO", r.konto);
      t.setField("CHECKROZL", r.closed);
      t.setField("DOWOD", r.dowod);
      t.setField("DATAD", "2019-01-15");
      t.setField("TERMINPL", r.termin);
      t.setField("KWOTAWN", r.wn);
      t.setField("KWOTAMA", r.ma);
      t.setField("OPIS", std::string("opis ") + r.dowod);
      t.post();
    }
    tx.commit();
  }

  void settlements(const std::vector<Rz>& rows) {
    db::Table t(y.yearFolder(), "Rozlicz.db");
    if (!t.exists()) t.create(qjTables::Rozlicz());
    t.open();
    db::Transaction tx(t);
    for (const Rz& r : rows) {
      t.append();
      t.setField("IDROZL", r.id);
      t.setField("NRTRANS", r.nr);
      t.setField("CHECKROZL", r.nr > 0);
      t.setField("KONTO", r.konto);
      t.setField("DOWOD", r.dowod);
      t.setField("DATAD", "2019-02-01");
      t.setField("KWOTAWN", r.wn);
      t.setField("KWOTAMA", r.ma);
      t.setField("OPIS", std::string("zapłata ") + r.dowod);
      t.post();
    }
    tx.commit();
  }

  // The settlement window on `account` (the rebuild declined), with these steps.
  void play(const std::string& account, s::Items steps) {
    if (!std::filesystem::exists(y.table("Rozlicz.db"))) settlements({});
    qj.AccountSymbol = account;
    host.expect(
        {s::ask(ui::Icon::Information, "Uwaga !", RefreshQuestion(qj.ReceivablesPrefix, qj.PayablesPrefix), false),
         s::window("TORozrach", std::move(steps))});
    ShowTORozrach(nullptr);
    EXPECT_EQ(host.finish(), "");
  }

  std::string pdf(const std::string& name) const { return y.yearFolder() + "/" + name; }

  // The preview exported as PDF to `path`, then closed.
  static s::Item exported(const std::string& path) {
    return s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(path), s::click("CloseBtn")});
  }
  static s::Item noData() { return s::info("Informacja", "Brak danych do wydruku."); }
  // The account-range dialog confirmed as preset (for 146 the days typed first, when given).
  static s::Item accountRange(std::string days = "") {
    s::Items steps;
    if (!days.empty()) steps.push_back(s::set("cxEdit1", days));
    steps.push_back(s::click("OkBtn"));
    return s::window("TOKotaOdDo", std::move(steps));
  }

  // A warning collector for the core calls.
  std::vector<std::string> warnings;
  SettlementReportWarn collect() {
    return [this](const std::string& caption, const std::string& text) { warnings.push_back(caption + "|" + text); };
  }

  // NRTRANS of the rows of an open dataset, in its order.
  static std::vector<long long> numbers(db::Dataset& d) {
    std::vector<long long> out;
    if (!d.isOpen()) return out;
    for (d.first(); !d.eof(); d.next()) out.push_back(d.field("NRTRANS").asInteger());
    return out;
  }

  shell::CommandTableScope commands;
  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
};

// ---- rules without the window ----------------------------------------------------------------------------------

TEST_F(SettlementReports, AccountPresetAndAsOfDate) {
  struct {
    const char *r, *p, *from;
    std::string to;
  } presets[] = {{"200", "201", "200-", "201-" + Z16}, {"201", "200", "200-", "201-" + Z15}};
  for (const auto& c : presets) {
    const AccountRange a = SettlementReportAccountPreset(c.r, c.p);
    EXPECT_EQ(a.from, c.from) << c.r << "/" << c.p;
    EXPECT_EQ(a.to, c.to) << c.r << "/" << c.p;
  }
  EXPECT_EQ(SettlementReportAsOfDate("2019-06-30", true), "2019-06-30");
  EXPECT_EQ(SettlementReportAsOfDate("2019.06.30", true), "2019-06-30");
  EXPECT_EQ(SettlementReportAsOfDate("30.06.2019", false), "2019-06-30");
  EXPECT_EQ(SettlementReportAsOfDate("30-06-2019", false), "2019-06-30");
  EXPECT_EQ(SettlementReportDaysText(119.6), "120");
}

// The overdue selection: exactly 120 days before the print date is in, a day later is out; closed transactions,
// other accounts and empty due dates stay out silently; a due date beginning with a blank or that is no date at
// all warns and stays out; nothing due by the print date, or nothing overdue by the days, selects nothing.
TEST_F(SettlementReports, OverdueSelection) {
  transactions({{1, "200-001", false, "10-01-00001", "2019-03-02", 100, 0},
                {2, "200-001", false, "10-01-00002", "2019-03-03", 200, 0},
                {3, "200-001", false, "10-01-00003", " 2019-01-01", 300, 0},
                {4, "200-002", false, "10-01-00004", "2019-02-30", 400, 0},
                {5, "200-002", true, "10-01-00005", "2019-01-01", 500, 0},
                {6, "200-002", false, "10-01-00006", "", 600, 0},
                {7, "201-001", false, "20-01-00007", "2019-01-10", 0, 700},
                {8, "300-001", false, "10-01-00008", "2019-01-10", 800, 0}});
  SettlementReportSelection sel;
  sel.code = SettlementReportCode::Overdue;
  sel.accountFrom = "200-";
  sel.accountTo = "201-" + Z16;
  sel.asOfDate = "2019-06-30";
  sel.printDateValue = qj.PrintDateValue;
  sel.days = 120;
  db::Query q;
  SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
  EXPECT_EQ(numbers(q), (std::vector<long long>{1, 7}));
  EXPECT_EQ(warnings, (std::vector<std::string>{"Uwaga !|" + BadDueDateWarning("200-001", "10-01-00003", 3),
                                                "Uwaga !|" + BadDueDateWarning("200-002", "10-01-00004", 4)}));
  EXPECT_EQ(warnings[0].substr(8),
            "Brak poprawnej daty terminu płatności dla : \rKonto : 200-001\rDowód : "
            "10-01-00003\rNr trans. 3\r\rPopraw datę i ponownie uruchom procedurę.");
  // The work table holds every copied transaction with its days (none for the ones left out).
  EXPECT_EQ(y.storedRows("Transroz_rob.db",
                         "SELECT NRTRANS || '|' || IFNULL(Dnidodzis, '') FROM Transroz_rob ORDER BY NRTRANS"),
            (std::vector<std::string>{"1|120", "2|119", "3|", "4|", "7|171"}));

  // Nothing overdue by 200 days; nothing due by 2019-01-09 but the blank one, which warns again.
  sel.days = 200;
  warnings.clear();
  SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
  EXPECT_TRUE(numbers(q).empty());
  sel.days = 120;
  sel.asOfDate = "2019-01-09";
  warnings.clear();
  SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
  EXPECT_TRUE(numbers(q).empty());
  EXPECT_EQ(warnings.size(), 1u);
  sel.asOfDate = "2018-12-31";
  sel.accountFrom = "201-";
  warnings.clear();
  SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
  EXPECT_TRUE(numbers(q).empty());
  EXPECT_TRUE(warnings.empty());

  // The work table cannot be created where a folder took its place.
  sel.asOfDate = "2019-06-30";
  std::filesystem::remove(y.table("Transroz_rob.db"));
  std::filesystem::create_directory(y.table("Transroz_rob.db"));
  try {
    SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\rWystąpił błąd przy tworzeniu zbioru : Transroz_rob.db"), std::string::npos) << what;
  }
}

// The range report looks an account's name up once per account: ten transactions of 200-001 cost one look-up;
// an account missing from the chart is "Brak nazwy konta". The rows carry SORTR "0" and come out in KontotransX
// order.
TEST_F(SettlementReports, AccountNamesLookedUpOncePerAccount) {
  std::vector<Tr> rows;
  for (int k = 1; k <= 10; ++k) rows.push_back({k, "200-001", false, "10-01-0000", "2019-03-10", 10.0 * k, 0});
  rows.push_back({11, "201-001", false, "20-01-00011", "2019-03-11", 0, 5});
  rows.push_back({12, "201-999", false, "20-01-00012", "2019-03-12", 0, 6});
  transactions(rows);
  settlements({});
  SettlementReportSelection sel;
  sel.code = SettlementReportCode::DueRange;
  sel.dateFrom = "2019-03-01";
  sel.dateTo = "2019-03-31";
  sel.accountFrom = "200-";
  sel.accountTo = "201-" + Z16;
  db::Query t, r;
  SelectSettlementTransactions(t, y.yearFolder(), sel, collect());
  SelectSettlementRows(r, y.yearFolder(), sel);
  ChartNameLookup chart(y.yearFolder());
  std::vector<std::string> looked;
  const AccountNameLookup counted = [&](const std::string& symbol) {
    looked.push_back(symbol);
    return chart(symbol);
  };
  EXPECT_TRUE(BuildSettlementReportTables(y.yearFolder(), sel.code, t, r, counted, collect()));
  EXPECT_EQ(looked, (std::vector<std::string>{"200-001", "201-001", "201-999"}));
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(
      y.storedRows("TransMast.db",
                   "SELECT KONTO || '|' || NazwaKonta || '|' || SORTR FROM TransMast "
                   "GROUP BY KONTO ORDER BY KONTO"),
      (std::vector<std::string>{"200-001|KONTO 200-001|0", "201-001|KONTO 201-001|0", "201-999|Brak nazwy konta|0"}));
  for (const char* f : {"TransMast.db", "RozliczDet.db"}) EXPECT_EQ(dbtest::integrity(y.table(f)), "ok") << f;
}

// The work tables as the files hold them: fields with types and widths, and the indexes of each kind of report.
TEST_F(SettlementReports, WorkTablesReadBackFromTheFiles) {
  transactions({{1, "200-001", false, "10-01-00001", "2019-01-02", 100, 0}});
  settlements({});
  for (int code : {SettlementReportCode::Open, SettlementReportCode::DueRange}) {
    db::Dataset none;
    none.setFields(qjTables::Transroz().fields);
    none.createDataSet();
    db::Dataset noSettlements;
    noSettlements.setFields(qjTables::Rozlicz().fields);
    noSettlements.createDataSet();
    ASSERT_TRUE(BuildSettlementReportTables(
        y.yearFolder(), code, none, noSettlements, [](const std::string&) { return std::optional<std::string>(); },
        collect()));
    const db::TableDef mast = db::Table(y.yearFolder(), "TransMast.db").definition();
    EXPECT_EQ(mast.fields, TransMastTable(code).fields) << code;
    ASSERT_EQ(mast.fields.size(), 18u);
    EXPECT_EQ(mast.fields[0].type, db::FieldType::AutoInc);
    EXPECT_EQ(mast.fields[10], db::str("NazwaKonta", 50));
    EXPECT_TRUE(mast.primaryKey);
    std::vector<db::IndexDef> want{{"NRTRANSX", {"NRTRANS"}, true, false}};
    if (code == SettlementReportCode::DueRange) {
      want.push_back({"KONTOX", {"KONTO"}, false, true});
      want.push_back({"KontotransX", {"KONTO", "SORTR", "NRTRANS", "DATAD"}, false, true});
    }
    EXPECT_EQ(mast.indexes, want) << code;
    const db::TableDef det = db::Table(y.yearFolder(), "RozliczDet.db").definition();
    EXPECT_EQ(det.fields.size(), 12u);
    EXPECT_EQ(det.fields, RozliczDetTable().fields);
    EXPECT_EQ(det.indexes, (std::vector<db::IndexDef>{{"NRTRANSX", {"NRTRANS"}, false, true}}));
  }
  SettlementReportSelection sel;
  sel.code = SettlementReportCode::Overdue;
  sel.accountFrom = "200-";
  sel.accountTo = "201-" + Z16;
  sel.asOfDate = "2019-06-30";
  db::Query q;
  SelectSettlementTransactions(q, y.yearFolder(), sel, collect());
  const db::TableDef rob = db::Table(y.yearFolder(), "Transroz_rob.db").definition();
  EXPECT_EQ(rob.fields, TransrozRobTable().fields);
  EXPECT_EQ(rob.fields[11], db::date("TerminDat"));
  EXPECT_EQ(rob.fields[12], db::i32("Dnidodzis"));
  EXPECT_TRUE(rob.primaryKey);
  EXPECT_TRUE(rob.indexes.empty());
}

// ---- through the window ----------------------------------------------------------------------------------------

// 140 of an account whose only transaction is closed has nothing to print; 141 prints it with its settlements
// under it, the totals over both.
TEST_F(SettlementReports, ClosedOnlyAccountThroughTheMenu) {
  transactions({{1, "200-001", true, "10-01-00001", "2019-02-14", 1000.00, 0}});
  settlements({{1, 1, "200-001", "30-01-00001", 0, 600.00}, {2, 1, "200-001", "30-01-00002", 0, 400.00}});
  const std::string file = pdf("wdr141.pdf");
  // The menu drops down with the five reports.
  const s::Item menu = s::run("the menu", [](QDialog& d) {
    auto& w = dynamic_cast<TORozrach&>(d);
    std::string items;
    for (QAction* a : w.reports().WDRMenu->actions()) items += (a->isSeparator() ? "-" : a->text().toStdString()) + "|";
    if (!w.reports().WDRMenu->isVisible()) return std::string("not shown");
    return items == "&1   140  Transakcje NIErozliczone - dla wybranego konta|"
                    "&2   141  Transakcje rozliczone - dla wybranego konta|"
                    "&3   142  Wszystkie transakcje - dla wybranego konta|-|"
                    "&4   145  Transakcje NIErozliczone - dla wszystkich kont od ... do|"
                    "&5   146  Transakcje NIErozliczone - Ilość dni od terminu płatności|"
               ? std::string()
               : items;
  });
  play("200-001",
       {s::click("DrukujBtn"), menu, s::focused("gvGridKonta"), s::command("Wdr1"), noData(), s::focused("gvGridKonta"),
        s::command("Wdr2"), exported(file), s::focused("gvGridKonta"), s::click("cxButton1")});
  EXPECT_EQ(qj.PrintCode, 141);
  EXPECT_EQ(qj.ReportTitle, "Rozliczone transakcje dla konta : 200-001     KONTO 200-001 ");
  const std::string text = pdfText(file);
  EXPECT_NE(text.find("WDR : 141 Rozliczone transakcje dla konta : 200-001 KONTO 200-001"), std::string::npos) << text;
  EXPECT_NE(text.find("1 opis 10-01-00001 10-01-00001 2019-02-14 " + amountSettlementReports(1000)), std::string::npos)
      << text;
  const std::size_t t = text.find("opis 10-01-00001"), a = text.find("zapłata 30-01-00001"),
                    b = text.find("zapłata 30-01-00002");
  EXPECT_TRUE(t < a && a < b && b != std::string::npos) << text;
  EXPECT_NE(text.find("Razem WN-MA " + amountSettlementReports(1000) + " " + amountSettlementReports(1000) + " " +
                      amountSettlementReports(0)),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Razem wszystkie transakcje WN-MA " + amountSettlementReports(1000) + " " +
                      amountSettlementReports(1000) + " " + amountSettlementReports(0)),
            std::string::npos);
  EXPECT_NE(text.find("Druk : 2019-06-30"), std::string::npos);
  EXPECT_NE(text.find("Strona 1 z 1"), std::string::npos);
}

// 140 prints the open transactions with their settlements, 142 both kinds; the totals to the cent are the sums
// of WN, of MA and WN minus MA over what is printed: the settlement of the closed transaction, which 140 selects
// among the account's settlements, is counted nowhere in 140, and the other account's rows in neither.
TEST_F(SettlementReports, TotalsOverThePrintedRowsOnly) {
  const std::vector<Tr> trs = {{1, "200-001", true, "10-01-00001", "2019-02-14", 1000.00, 0},
                               {2, "200-001", false, "10-01-00002", "2019-03-14", 250.55, 0},
                               {3, "200-001", false, "10-01-00003", "2019-03-20", 0.10, 0.03},
                               {4, "200-002", false, "10-01-00004", "2019-03-20", 999.99, 0}};
  const std::vector<Rz> rzs = {{1, 1, "200-001", "30-01-00001", 0, 1000.00},
                               {2, 2, "200-001", "30-01-00002", 0, 100.10},
                               {3, 2, "200-001", "30-01-00003", 0.01, 50.07},
                               {4, 0, "200-001", "30-01-00004", 0, 77.77},
                               {5, 4, "200-002", "30-01-00005", 0, 9.99}};
  transactions(trs);
  settlements(rzs);
  const std::string open = pdf("wdr140.pdf"), all = pdf("wdr142.pdf");
  play("200-001", {s::command("Wdr1"), exported(open), s::command("Wdr3"), exported(all), s::click("cxButton1")});
  // The sums the report must show, computed here over the transactions it prints and their settlements.
  const auto totals = [&](bool openOnly) {
    double wn = 0, ma = 0;
    for (const Tr& t : trs) {
      if (std::string(t.konto) != "200-001" || (openOnly && t.closed)) continue;
      wn += t.wn;
      ma += t.ma;
      for (const Rz& r : rzs)
        if (r.nr == t.nr && (!openOnly || r.nr > 0)) wn += r.wn, ma += r.ma;
    }
    return amountSettlementReports(wn) + " " + amountSettlementReports(ma) + " " + amountSettlementReports(wn - ma);
  };
  EXPECT_EQ(totals(true), amountSettlementReports(250.66) + " " + amountSettlementReports(150.20) + " " +
                              amountSettlementReports(100.46));
  const std::string o = pdfText(open), a = pdfText(all);
  EXPECT_NE(o.find("Razem WN-MA " + totals(true)), std::string::npos) << o;
  EXPECT_NE(o.find("Razem wszystkie transakcje WN-MA " + totals(true)), std::string::npos) << o;
  EXPECT_EQ(o.find("10-01-00001"), std::string::npos);
  EXPECT_EQ(o.find("30-01-00001"), std::string::npos);
  EXPECT_EQ(o.find("30-01-00004"), std::string::npos);  // an unsettled entry belongs to no transaction
  EXPECT_NE(o.find("WDR : 140 Nierozliczone transakcje dla konta : 200-001"), std::string::npos);
  EXPECT_NE(a.find("Razem WN-MA " + totals(false)), std::string::npos) << a;
  EXPECT_NE(a.find("WDR : 142 Wszystkie transakcje dla konta : 200-001"), std::string::npos);
  for (const char* d : {"10-01-00001", "10-01-00002", "10-01-00003", "30-01-00001", "30-01-00003"})
    EXPECT_NE(a.find(d), std::string::npos) << d;
  EXPECT_EQ(a.find("10-01-00004"), std::string::npos);
  EXPECT_EQ(a.find("30-01-00005"), std::string::npos);
}

// 145 over two accounts lists the open transactions due in the range with the accounts' names, under the
// title and the range of accounts the dialogs left; 140 printed next is again for the window's account.
TEST_F(SettlementReports, DueRangeOverTwoAccountsThen140) {
  transactions({{1, "200-001", false, "10-03-00001", "2019-03-10", 300.00, 0},
                {2, "200-001", false, "10-05-00002", "2019-05-10", 500.00, 0},
                {3, "201-001", false, "20-03-00003", "2019-03-20", 0, 700.00},
                {4, "200-002", true, "10-03-00004", "2019-03-15", 900.00, 0}});
  settlements({{1, 3, "201-001", "30-03-00001", 200.00, 0}});
  const std::string range = pdf("wdr145.pdf"), one = pdf("wdr140.pdf");
  play("200-001", {s::command("Wdr4"),
                   s::window("TDataQueryDlgH",
                             {s::check("FromEdit", "2019-01-01"), s::set("ToEdit", "2019-03-31"), s::click("OkBtn")}),
                   accountRange(), exported(range), s::command("Wdr1"), exported(one), s::click("cxButton1")});
  EXPECT_EQ(qj.AccountFrom, "200-");
  EXPECT_EQ(qj.AccountTo, "201-" + Z16);
  EXPECT_EQ(qj.AccountSymbol, "200-001");
  const std::string r = pdfText(range);
  EXPECT_NE(r.find("WDR : 145 Zestawienie transakcji (nierozliczonych) z terminem płatności od : 2019-01-01 do : "
                   "2019-03-31"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("konta od : 200- do : 201-" + Z16), std::string::npos);
  EXPECT_NE(r.find("1 1 200-001 KONTO 200-001 10-03-00001"), std::string::npos) << r;
  EXPECT_NE(r.find("2 3 201-001 KONTO 201-001 20-03-00003"), std::string::npos) << r;
  EXPECT_NE(r.find("30-03-00001"), std::string::npos);
  EXPECT_EQ(r.find("10-05-00002"), std::string::npos);
  EXPECT_EQ(r.find("10-03-00004"), std::string::npos);
  // The difference stands on the line below, under MA.
  EXPECT_NE(r.find("Do rozliczenia WN-MA " + amountSettlementReports(500) + " " + amountSettlementReports(700) +
                   "\n WN-MA " + amountSettlementReports(-200)),
            std::string::npos)
      << r;
  const std::string o = pdfText(one);
  EXPECT_NE(o.find("WDR : 140 Nierozliczone transakcje dla konta : 200-001"), std::string::npos) << o;
  EXPECT_NE(o.find("10-05-00002"), std::string::npos);
  EXPECT_EQ(o.find("20-03-00003"), std::string::npos);
  EXPECT_NE(o.find("Razem WN-MA " + amountSettlementReports(800) + " " + amountSettlementReports(0) + " " +
                   amountSettlementReports(800)),
            std::string::npos)
      << o;
}

// 146 with the preset 120 days on the print date 2019-06-30, typed year first and day first: due 2019-03-02 is
// listed, 2019-03-03 is not, the blank due date warns first; with 200 days nothing is overdue.
TEST_F(SettlementReports, OverdueByDaysInBothDateOrders) {
  transactions({{1, "200-001", false, "10-03-00001", "2019-03-02", 100.00, 0},
                {2, "200-001", false, "10-03-00002", "2019-03-03", 200.00, 0},
                {3, "200-002", false, "10-01-00003", " 2019-01-01", 300.00, 0}});
  const s::Item blank = s::warning("Uwaga !", BadDueDateWarning("200-002", "10-01-00003", 3));
  for (const bool yearFirst : {true, false}) {
    setPrintDate("2019-06-30", yearFirst);
    const std::string file = pdf(yearFirst ? "wdr146a.pdf" : "wdr146b.pdf");
    play("200-001", {s::command("Wdr5"), accountRange(), blank, exported(file), s::command("Wdr5"), accountRange("200"),
                     blank, noData(), s::focused("gvGridKonta"), s::click("cxButton1")});
    const std::string t = pdfText(file);
    EXPECT_NE(
        t.find("WDR : 146 Transakcje NIErozliczone na dzień " + qj.PrintDate + " powyżej 120 dni od terminu płatności"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("10-03-00001"), std::string::npos) << t;
    EXPECT_EQ(t.find("10-03-00002"), std::string::npos);
    EXPECT_EQ(t.find("10-01-00003"), std::string::npos);
  }
  EXPECT_EQ(qj.ReportTitle,
            "<b> Transakcje NIErozliczone </b> na dzień <b>30.06.2019 </b> powyżej <b>120</b> dni "
            "od terminu płatności");
  EXPECT_EQ(qj.DaysLimit, 200);
}

// The account-range dialog of 146 opens on the preset of the two prefixes, either way round, with its label and
// the days preset to 120.
TEST_F(SettlementReports, AccountRangeDialogPresets) {
  for (const bool exchanged : {false, true}) {
    qj.ReceivablesPrefix = exchanged ? "201" : "200";
    qj.PayablesPrefix = exchanged ? "200" : "201";
    const std::string to = "201-" + (exchanged ? Z15 + " " : Z16);
    play("200-001",
         {s::command("Wdr5"),
          s::window("TOKotaOdDo", {s::check("MsgLab", "Zakres kont rozrachunkowych od ... do"),
                                   s::check("cxFromKonto", "200-" + std::string(16, ' ')), s::check("cxToKonto", to),
                                   s::visible("GrIloscDni"), s::check("cxEdit1", "120"), s::click("OkBtn")}),
          noData(), s::click("cxButton1")});
    EXPECT_EQ(qj.AccountTo, "201-" + (exchanged ? Z15 : Z16));
  }
}

// The window's pending link is written before the report reads the files; when that write fails, the warning
// names the table and nothing is printed from files the window no longer agrees with.
TEST_F(SettlementReports, PendingChangesWrittenFirst) {
  qj.VatPayerCode = "1";  // the lines' own amounts
  qj.DeductionRatio = 100;
  y.addHeader({{"DOWOD", "10-01-00001"}, {"DATAD", "2019-01-15"}, {"DATAZ", "2019-02-28"}});
  y.addLine("10-01-00001", "200-001", "730", 1000.00, "faktura");
  y.addHeader({{"DOWOD", "30-01-00001"}, {"DATAD", "2019-01-20"}, {"DATAZ", "2019-01-20"}});
  y.addLine("30-01-00001", "130", "200-001", 400.00, "wpłata");
  y.applyAll();
  std::unique_ptr<db::faults::ScopedFault> fault;
  const std::string file = pdf("wdr140.pdf");
  qj.AccountSymbol = "200-001";
  host.expect({s::ask(ui::Icon::Information, "Uwaga !", RefreshQuestion(qj.ReceivablesPrefix, qj.PayablesPrefix), true),
               s::window("TORozrach",
                         {s::keys("gvGridKonta", "{Enter}"), s::keys("gvTransakcje", "{Enter}"),
                          s::keys("gvRozlicz0", "{Enter}"),
                          s::run("disk full",
                                 [&](QDialog&) {
                                   fault = std::make_unique<db::faults::ScopedFault>(0, db::faults::Fault::DiskFull);
                                   return std::string();
                                 }),
                          s::command("Wdr1"), s::containing(s::warning("Uwaga !", "Wystąpił poważny błąd z bazą : ")),
                          s::run("disk back",
                                 [&](QDialog&) {
                                   fault.reset();
                                   return std::string();
                                 }),
                          s::command("Wdr1"), exported(file), s::click("cxButton1")})});
  ShowTORozrach(nullptr);
  EXPECT_EQ(host.finish(), "");
  const std::string t = pdfText(file);
  EXPECT_NE(t.find("wpłata"), std::string::npos) << t;
  EXPECT_NE(t.find("Razem WN-MA " + amountSettlementReports(1000) + " " + amountSettlementReports(400) + " " +
                   amountSettlementReports(600)),
            std::string::npos)
      << t;
}

// 146 with nothing due by the print date says so; a work table that cannot be created warns with its name and
// nothing stale is shown.
TEST_F(SettlementReports, NothingDueAndAWorkTableThatCannotBeCreated) {
  transactions({{1, "200-001", false, "10-03-00001", "2019-07-02", 100.00, 0}});
  std::filesystem::create_directory(y.table("TransMast.db"));
  play("200-001", {s::command("Wdr5"), accountRange(), noData(), s::command("Wdr1"),
                   s::containing(s::warning("Uwaga !", "\rWystąpił błąd przy tworzeniu zbioru : TransMast.db")),
                   s::focused("gvGridKonta"), s::click("cxButton1")});
}

}  // namespace
