// The templates of the chart of accounts' printouts and the chart window's value handler.
#include "ChartPrintouts.h"

#include <string>
#include <vector>

#include "ChartReportRules.h"
#include "PrintedCompany.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* ChartAmountMask = "# ### ##0.00";

struct ChartColumn {
  double width;
  const char* head;
  const char* field;
  bool amount = false;
};

// The page header of a list: the company on the left, the town and print date on the right, the printout's
// code and title, and the column heads.
void ListPageHeader(report::Report& r, int code, const std::vector<ChartColumn>& columns) {
  report::Band& h = r.pageHeader;
  h.height = 30;
  report::CompanyPageHeader(h, BodyWidth);
  h.text(0, 15, 25, 7, "WDR : " + std::to_string(code)).size(11).makeBold();
  h.text(25, 15, BodyWidth - 25, 7, "[OPISWDR]").size(11).makeBold();
  double x = 0;
  for (const ChartColumn& c : columns) {
    report::TextObject& t = h.text(x, 24, c.width, 6, c.head).size(8).makeBold().box().shade();
    if (c.amount) t.right();
    x += c.width;
  }
}

// The footer of every page: the print date and the program, the page of the pages.
void ChartPageFooter(report::Report& r) {
  report::StandardPageFooter(r, BodyWidth, " Druk : [DataWydr]   [SystemPar]");
}

// A list of one row per record of `source`, on alternating shading.
report::Report ChartList(const char* name, int code, const char* source, const std::vector<ChartColumn>& columns) {
  report::Report r(name, report::Orientation::Portrait);
  ListPageHeader(r, code, columns);
  ChartPageFooter(r);
  report::DataBand& rows = r.data(source);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  double x = 0;
  for (const ChartColumn& c : columns) {
    report::TextObject& t = row.text(x, 0, c.width, 5, "[" + std::string(source) + ".\"" + c.field + "\"]").size(8);
    if (c.amount) t.mask(ChartAmountMask).right();
    x += c.width;
  }
  return r;
}

std::string PotwsaldField(const char* field) { return "[" + std::string(PotwsaldSourceName) + ".\"" + field + "\"]"; }

// The sender and the addressee of a section, with its top at y.
void Parties(report::Band& b, double y) {
  b.text(0, y, 90, 5, "Nadawca :").size(8).makeBold();
  b.text(0, y + 5, 90, 5, "[NazwaUPar1]").size(9).makeBold();
  b.text(0, y + 10, 90, 5, "[AdresUPar]").size(9);
  b.text(0, y + 15, 90, 5, "NIP : [NIPUPar]").size(9);
  b.text(0, y + 20, 90, 5, "Konto bank.: [RACHUPAR]").size(9);
  b.text(100, y, 90, 5, "Adresat :").size(8).makeBold();
  b.text(100, y + 5, 90, 5, PotwsaldField("Nazwa")).size(9).makeBold();
  b.text(100, y + 10, 90, 5, PotwsaldField("Adres")).size(9);
  b.text(100, y + 15, 90, 5, "NIP : " + PotwsaldField("Nipadresata")).size(9);
}

// The account with its balance: the column heads at y, the row below them. `amountHeads` are the heads of
// the two amount columns, or one head over both.
void AccountRow(report::Band& b, double y, const std::vector<const char*>& amountHeads) {
  b.text(0, y, 40, 6, "Nr konta").size(8).makeBold().center().box().shade();
  b.text(40, y, 80, 6, "Nazwa konta").size(8).makeBold().center().box().shade();
  if (amountHeads.size() == 1) {
    b.text(120, y, 70, 6, amountHeads[0]).size(8).makeBold().center().box().shade();
  } else {
    b.text(120, y, 35, 6, amountHeads[0]).size(8).makeBold().center().box().shade();
    b.text(155, y, 35, 6, amountHeads[1]).size(8).makeBold().center().box().shade();
  }
  b.text(0, y + 6, 40, 8, PotwsaldField("Konto")).size(9).box();
  b.text(40, y + 6, 80, 8, PotwsaldField("Nazwakta")).size(9).box();
  b.text(120, y + 6, 35, 8, PotwsaldField("Saldown")).size(9).mask(ChartAmountMask).right().box();
  b.text(155, y + 6, 35, 8, PotwsaldField("Saldoma")).size(9).mask(ChartAmountMask).right().box();
}

// The place of the stamp and signature, its line at y.
void Signature(report::Band& b, double y) {
  b.line(125, y, BodyWidth, y, 0.2);
  b.text(125, y + 0.5, BodyWidth - 125, 5, "pieczęć i podpis").size(8).center();
}

// Section A of the letter, with its top at y: the request to the customer.
void SectionA(report::Band& b, double y) {
  b.text(0, y, 60, 5, "Odcinek A").size(9).makeBold();
  b.text(100, y, 90, 5, "[MiastoWDR], dnia [DataWydr]").size(9).right();
  Parties(b, y + 8);
  b.text(0, y + 38, BodyWidth, 8, "POTWIERDZENIE  SALD").size(14).makeBold().center();
  b.text(0, y + 50, BodyWidth, 21,
         "W związku z art.26 ust.1 pkt 2 ustawy z dnia 29 września 1994 r. o rachunkowości (Dz.U.Nr 121, poz.591) "
         "prosimy o potwierdzenie w terminie 14 dni na odcinku B zgodności następujących sald figurujących w naszych "
         "księgach na dzień : [NADZIEN]\n"
         "Zgodnie z aktualnymi przepisami o rachunkowości, do potwierdzenia sald nie można stosować tzw.akceptu "
         "milczącego.")
      .size(9)
      .wrap();
  AccountRow(b, y + 74, {"Nasze   na dobro   Wasze"});
  Signature(b, y + 106);
}

// Section B, with its top at y: the confirmation the customer signs and sends back.
void SectionB(report::Band& b, double y) {
  b.text(0, y, 60, 5, "Odcinek B").size(9).makeBold();
  Parties(b, y + 8);
  b.text(0, y + 38, BodyWidth, 8, "POTWIERDZENIE  SALD").size(14).makeBold().center();
  b.text(0, y + 50, BodyWidth, 6, "Potwierdzamy zgodność niżej wyszczególnionych sald na dzień : [NADZIEN]").size(9);
  AccountRow(b, y + 60, {"Saldo WN", "Saldo MA"});
  Signature(b, y + 94);
}

}  // namespace

report::Report frxReport180() {
  return ChartList("Stany kont", 180, ChartSourceName,
                   {{30, "Symbol", "SYMBOL"},
                    {76, "Nazwa", "NAZWA"},
                    {28, "Stan WN", "STANWN", true},
                    {28, "Stan MA", "STANMA", true},
                    {28, "Różnica WN-MA", "ROZNICA", true}});
}

report::Report frxReport185() {
  return ChartList("Plan kont", 185, ChartSourceName, {{45, "Symbol", "SYMBOL"}, {145, "Nazwa konta", "NAZWA"}});
}

report::Report frxRep186() {
  return ChartList("Konta syntetyczne", 186, SyntheticSourceName,
                   {{25, "Symbol", "SSYMBOL"}, {165, "Nazwa konta syntetycznego", "SNAZWA"}});
}

report::Report frxRep190() {
  report::Report r("Potwierdzenie sald", report::Orientation::Portrait);
  ChartPageFooter(r);
  report::DataBand& letters = r.data(PotwsaldSourceName);
  letters.pagePerRow = true;
  report::Band& letter = letters.addRow(250);
  SectionA(letter, 0);
  // Section B is cut off along this line and sent back.
  letter.line(0, 118, BodyWidth, 118, 0.1);
  SectionB(letter, 126);
  return r;
}

std::optional<report::Value> frxReport180GetValue(std::string_view name) {
  const auto is = [&](const char* n) { return text::equalNoCase(name, n); };
  if (is("OPISWDR")) {
    if (auto title = ChartReportTitle(qj.PrintCode, qj.CurrentMonth, qj.YearText)) return report::Value(*title);
    return std::nullopt;
  }
  if (is("NADZIEN")) {
    if (qj.PrintCode == 190) return report::Value(qj.DateTo);
    return std::nullopt;
  }
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  return std::nullopt;
}
