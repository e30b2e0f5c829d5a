// The sample report: a settlement list on the engine, the way the program's printouts are written.
#include "SampleReport.h"

#include <cstdio>

#include "text/polish.h"

namespace {

using report::Value;

// The flag picks the amount column and the document marks; settlements of the account go to the
// opposite column.
struct Account {
  const char* symbol;
  const char* name;
  bool receivable;  // transactions on the debit (WN) side
};

// Kept in symbol order, because the rows are added account by account and the report groups them
// by KONTO. The constructor's loop bound of 5 must match the number of entries.
const Account Accounts[] = {
    {"201-01-001", "Przedsiębiorstwo Handlowe „Łódź” Sp. z o.o.", true},
    {"201-01-002", "Zakład Ślusarski Józef Gęś", true},
    {"202-02-015", "Spółdzielnia Mleczarska „Żuraw”", false},
    {"202-02-016", "Usługi Transportowe Świątek i Syn", false},
    {"203-03-100", "Hurtownia Źródło Sp.j.", false},
};

// Picked by (k + a) % 8, so the divisor must change with the number of texts.
const char* const Descriptions[] = {
    "Sprzedaż towarów handlowych", "Usługa naprawy urządzeń",   "Zakup materiałów biurowych",
    "Dostawa części zamiennych",   "Transport krajowy Gdańsk",  "Wynajem powierzchni magazynowej",
    "Usługi księgowe za miesiąc",  "Zaliczka na poczet dostaw",
};

// Does not check the day. The constructor stays within valid dates: days start at 1 to 21 and the
// latest offset is 6, so none passes 27, even in February.
std::string date(int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "2019-%02d-%02d", month, day);
  return buf;
}

// Pads month and number with zeros: "10", 1, 1 and "SPR" give "10-01-00001-SPR".
std::string document(const char* group, int month, int number, const char* suffix) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s-%02d-%05d-%s", group, month, number, suffix);
  return buf;
}

// Column positions of the list, millimetres from the left margin.
constexpr double ColLp = 0, ColTrans = 8, ColDoc = 21, ColDate = 50, ColDue = 69, ColText = 89, ColWn = 140,
                 ColMa = 165, Width = 190;

void buildLayout(report::Report& r) {
  r.name = "Zestawienie transakcji nierozliczonych";

  report::Band& h = r.pageHeader;
  // Assigning replaces the whole band, so it comes before the texts and lines. h is a reference,
  // and what is added through it lands in the report's own header.
  h = report::Band(36);
  h.text(0, 0, 125, 5, "[NazwaUPar1]").makeBold().size(10);
  h.text(125, 0, 65, 5, "NIP : [NIPUPar]").right();
  h.text(0, 5, 125, 4.5, "[AdresUPar]");
  h.text(125, 5, 65, 4.5, "[MiastoWDR]").right();
  h.line(0, 10.5, Width, 10.5, 0.3);
  h.text(0, 12, Width, 9, "WDR : [NrWDR]   [OpisWDR]").makeBold().size(10).wrap();
  h.text(0, 22, Width, 4.5, "za okres  :  [MiesOdDo]");
  h.line(0, 28.5, Width, 28.5, 0.3);
  // A width is the distance to the next column's start, for example 21 - 8 = 13 mm for "Trans".
  // Heads, rows and sums use the same constants, so moving a column moves them together.
  const struct {
    double x, w;
    const char* caption;
    bool right;
  } heads[] = {{ColLp, ColTrans - ColLp, "Lp", true},
               {ColTrans, ColDoc - ColTrans, "Trans", true},
               {ColDoc, ColDate - ColDoc, "Dowód", false},
               {ColDate, ColDue - ColDate, "Data", false},
               {ColDue, ColText - ColDue, "Termin płat.", false},
               {ColText, ColWn - ColText, "Treść", false},
               {ColWn, ColMa - ColWn, "Winien", true},
               {ColMa, Width - ColMa, "Ma", true}};
  for (const auto& c : heads) {
    auto& t = h.text(c.x, 29, c.w, 6, c.caption).makeBold().size(7.5);
    if (c.right) t.right();
  }
  h.line(0, 35.5, Width, 35.5, 0.3);

  // The name must equal the one bound in the constructor and the prefix used in the bracketed
  // expressions.
  report::DataBand& m = r.data("TransMast");
  m.shadeEverySecondRow = true;
  report::Group& g = m.groupBy("KONTO");
  g.header = report::Band(7);
  g.header.text(0, 1.5, Width, 5, "Konto : [TransMast.\"KONTO\"]   [TransMast.\"NazwaKonta\"]").makeBold().size(8.5);
  g.header.line(0, 6.8, Width, 6.8, 0.1);
  g.footer = report::Band(8);
  g.footer.line(ColText, 0.5, Width, 0.5, 0.2);
  // Starts 30 mm left of the text column to make room for the label: from 59 mm, 81 mm wide, it
  // ends at 140, where the "Winien" sum begins.
  g.footer.text(ColText - 30, 1, ColWn - ColText + 30, 5, "Razem konto [TransMast.\"KONTO\"] :").makeBold().right();
  g.footer.text(ColWn, 1, ColMa - ColWn, 5, "[SUM(TransMast.\"KWOTAWN\")]").amount().makeBold();
  g.footer.text(ColMa, 1, Width - ColMa, 5, "[SUM(TransMast.\"KWOTAMA\")]").amount().makeBold();

  report::Band& row = m.addRow(5);
  row.text(ColLp, 0, ColTrans - ColLp, 5, "[Line#]").right();
  row.text(ColTrans, 0, ColDoc - ColTrans, 5, "[TransMast.\"NRTRANS\"]").right();
  row.text(ColDoc, 0, ColDate - ColDoc, 5, "[TransMast.\"DOWOD\"]");
  row.text(ColDate, 0, ColDue - ColDate, 5, "[TransMast.\"DATAD\"]");
  row.text(ColDue, 0, ColText - ColDue, 5, "[TransMast.\"TERMINPL\"]");
  row.text(ColText, 0, ColWn - ColText, 5, "[TransMast.\"OPIS\"]");
  row.text(ColWn, 0, ColMa - ColWn, 5, "[TransMast.\"KWOTAWN\"]").amount();
  row.text(ColMa, 0, Width - ColMa, 5, "[TransMast.\"KWOTAMA\"]").amount();

  // NRTRANS links the settlements to their transaction; a transaction without any gets no detail
  // rows.
  report::DataBand& s = m.addDetail("RozliczDet", "NRTRANS", "NRTRANS");
  report::Band& srow = s.addRow(4.5);
  srow.text(ColDoc, 0, ColDate - ColDoc, 4.5, "[RozliczDet.\"DOWOD\"]").size(7);
  srow.text(ColDate, 0, ColDue - ColDate, 4.5, "[RozliczDet.\"DATAD\"]").size(7);
  srow.text(ColDue, 0, ColText - ColDue, 4.5, "rozliczenie").size(7);
  srow.text(ColText, 0, ColWn - ColText, 4.5, "[RozliczDet.\"OPIS\"]").size(7);
  srow.text(ColWn, 0, ColMa - ColWn, 4.5, "[RozliczDet.\"KWOTAWN\"]").amount().size(7);
  srow.text(ColMa, 0, Width - ColMa, 4.5, "[RozliczDet.\"KWOTAMA\"]").amount().size(7);

  report::Band& sum = r.summary(16);
  sum.line(0, 1, Width, 1, 0.3);
  sum.line(0, 1.8, Width, 1.8, 0.3);
  sum.text(ColText - 40, 3, ColWn - ColText + 40, 5, "Razem wszystkie transakcje WN-MA :").makeBold().right();
  // Both sources are added up because a payment is booked on the side opposite to its transaction.
  sum.text(ColWn, 3, ColMa - ColWn, 5, "[SUM(TransMast.\"KWOTAWN\") + SUM(RozliczDet.\"KWOTAWN\")]")
      .amount()
      .makeBold();
  sum.text(ColMa, 3, Width - ColMa, 5, "[SUM(TransMast.\"KWOTAMA\") + SUM(RozliczDet.\"KWOTAMA\")]")
      .amount()
      .makeBold();
  sum.text(ColText - 40, 8.5, ColWn - ColText + 40, 5, "Saldo WN-MA :").makeBold().right();
  // The balance stands in the "Winien" column whatever its sign. Transaction 1 adds 10.31 on WN
  // and its payment 3.43 on MA, so it contributes 6.88.
  sum.text(ColWn, 8.5, ColMa - ColWn, 5,
           "[SUM(TransMast.\"KWOTAWN\") + SUM(RozliczDet.\"KWOTAWN\") - SUM(TransMast.\"KWOTAMA\") - "
           "SUM(RozliczDet.\"KWOTAMA\")]")
      .amount()
      .makeBold();

  report::Band& f = r.pageFooter;
  f = report::Band(8);
  f.line(0, 1, Width, 1, 0.2);
  // Names without a source prefix, such as DataWydr, are answered by the handler set in the
  // constructor.
  f.text(0, 2, 120, 5, " Druk : [DataWydr]  [SystemPar]").size(7);
  f.text(120, 2, 70, 5, "Strona [Page#] z [TotalPages#]").right().size(7);
}

}  // namespace

SampleReport::SampleReport()
    : transactions({"KONTO", "NazwaKonta", "NRTRANS", "DOWOD", "DATAD", "TERMINPL", "OPIS", "KWOTAWN", "KWOTAMA"}),
      settlements({"NRTRANS", "DOWOD", "DATAD", "OPIS", "KWOTAWN", "KWOTAMA"}) {
  // Neither counter restarts with a new account: nr runs from 1 to 65 and so is a unique key for
  // the settlements.
  int nr = 0, bank = 0;
  for (int a = 0; a < 5; ++a) {
    const Account& acc = Accounts[a];
    for (int k = 0; k < 13; ++k) {
      ++nr;
      // Three transactions fall in a month, and the thirteenth alone in May. For k = 4, a = 1 this
      // gives month 2, day 1 + 31 % 21 = 11.
      const int month = 1 + k / 3, day = 1 + (k * 7 + a * 3) % 21;
      // Whole cents keep the amounts repeatable and exact until the division by 100. The added
      // 1000 keeps every amount at 10.00 or more.
      const long long cents = (k * 123457LL + a * 98765LL + 31) % 2000000 + 1000;
      const double amount = static_cast<double>(cents) / 100.0;
      const Value none;
      // Values follow the field list in the initialiser. One amount is null, which leaves that
      // column empty instead of showing a zero.
      transactions.addRow({acc.symbol, acc.name, nr,
                           document(acc.receivable ? "10" : "20", month, nr, acc.receivable ? "SPR" : "ZAK"),
                           date(month, day), date(month, day + 3), Descriptions[(k + a) % 8],
                           acc.receivable ? Value(amount) : none, acc.receivable ? none : Value(amount)});
      // Most transactions are partly paid by bank transfers; every fourth twice.
      if (nr % 3 == 0) continue;
      // Multiples of 3 have been skipped already, so 4 and 8 get two payments but 12 gets none.
      const int payments = nr % 4 == 0 ? 2 : 1;
      for (int p = 0; p < payments; ++p) {
        ++bank;
        // Integer division drops fractions of a cent. The first payment is a third, the second a
        // quarter: 3714.02 is paid with 1238.00 and 928.50, so a transaction is never settled in
        // full.
        const double paid = static_cast<double>(cents / (3 + p)) / 100.0;
        settlements.addRow({nr, document("30", month, bank, "BNK"), date(month, day + 5 + p),
                            p == 0 ? "Przelew - zapłata częściowa" : "Przelew - dopłata",
                            acc.receivable ? none : Value(paid), acc.receivable ? Value(paid) : none});
      }
    }
  }
  // Here "report" is the member, not the namespace. The two names bound next must match those in
  // the layout.
  buildLayout(report);
  report.bind("TransMast", transactions);
  report.bind("RozliczDet", settlements);
  // The handler captures nothing and reads a static table, so it does not depend on this object's
  // lifetime.
  report.onGetValue([](std::string_view name) -> std::optional<Value> {
    static const struct {
      const char* name;
      const char* value;
    } values[] = {
        {"NazwaUPar1", SampleCompany},
        {"AdresUPar", "ul. Żeromskiego 15/3, 90-001 Łódź"},
        {"NIPUPar", "725-100-20-30"},
        {"MiastoWDR", "Łódź"},
        {"NrWDR", "145"},
        {"OpisWDR", "Zestawienie transakcji (nierozliczonych) z terminem płatności od : 2019-01-01   do : 2019-06-30"},
        {"MiesOdDo", "konta od : 200-   do : 201-ZZZZZZZZZZZZZZZZ"},
        {"DataWydr", "2019-06-30"},
        {"SystemPar", "QJP - Księgowość 19.11"},
    };
    for (const auto& v : values)
      if (text::equalNoCase(name, v.name)) return Value(v.value);
    // An empty optional tells a name missing from the table apart from one with an empty value.
    return std::nullopt;
  });
}
