// The templates of the contractor register's printouts and their value handler.
#include "ContractorPrintouts.h"

#include <variant>
#include <vector>

#include "ContractorHistory.h"
#include "PrintedCompany.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

// Builds the two contractor reports from one list layout and answers the variables printed in
// them. List lays out the page header, the column heads and the data row from a table of columns,
// and the entries report then adds a total to the finished data band. Texts in square brackets are
// filled in while the report runs: fields from the bound source, other names through
// ContractorReportValue. That handler reads the program-wide state, so the print code and the
// dates must be set before the preview.
constexpr double PortraitWidth = 190;   // A4 portrait within 10 mm margins
constexpr double LandscapeWidth = 277;  // A4 landscape within 10 mm margins
constexpr const char* ContractorAmountMask = "# ### ##0.00";

// One printed column: its width in millimetres, its head and the source field below it. An
// `amount` column is aligned right and its value masked.
struct Column {
  double width;
  const char* head;
  const char* field;
  bool amount = false;
};

void PageFooter(report::Report& r, double width) {
  report::StandardPageFooter(r, width, " Druk : [DataWydr]   [SystemPar]");
}

// A list of one row per record of `source`; the page header holds the company, the code and title, the lines of
// `extra` (texts with variables) and the column heads.
report::Report List(const char* name, int code, const char* title, const char* source, double width,
                    const std::vector<const char*>& extra, const std::vector<Column>& columns) {
  // The page is turned by the width alone: 190 stays portrait, 277 becomes landscape.
  report::Report r(name, width > PortraitWidth ? report::Orientation::Landscape : report::Orientation::Portrait);
  report::Band& h = r.pageHeader;
  report::CompanyPageHeader(h, width);
  h.text(0, 15, 25, 7, "WDR : " + std::to_string(code)).size(11).makeBold();
  h.text(25, 15, width - 25, 7, title).size(11).makeBold();
  // The heads move down with the extra lines. Without any they start at 24 and the header is 30
  // high; the two lines of report 212 put them at 34 and make it 40.
  double y = 23;
  for (const char* line : extra) {
    h.text(0, y, width, 5, line).size(9);
    y += 5;
  }
  y += 1;
  double x = 0;
  for (const Column& c : columns) {
    report::TextObject& t = h.text(x, y, c.width, 6, c.head).size(8).makeBold().box().shade();
    if (c.amount) t.right();
    x += c.width;
  }
  h.height = y + 6;
  PageFooter(r, width);
  report::DataBand& rows = r.data(source);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  // Starts again from the left edge with the same widths, which keeps each value under its head.
  x = 0;
  for (const Column& c : columns) {
    // Gives an expression such as [frxDBMemtblRozlK."DATA"]; the source must be bound under
    // exactly this name.
    report::TextObject& t = row.text(x, 0, c.width, 5, "[" + std::string(source) + ".\"" + c.field + "\"]").size(8);
    if (c.amount) t.mask(ContractorAmountMask).right();
    x += c.width;
  }
  return r;
}

}  // namespace

report::Report frxRep211() {
  // The widths add up to 277, the full landscape width; widening one column means narrowing
  // another.
  return List("Lista kontrahentów", 211, "Lista kontrahentów - sort według symbolu", ContractorsSourceName,
              LandscapeWidth, {},
              {{30, "Symbol", "SYMBOLKL"},
               {80, "Nazwa skrócona", "NAZWASKR"},
               {30, "NIP", "NIP"},
               {16, "Kod", "KOD"},
               {45, "Miasto", "MIASTO"},
               {52, "Ulica", "ULICA"},
               {12, "Nr", "NRDOM"},
               {12, "Lok.", "NRLOK"}});
}

report::Report frxRep212() {
  report::Report r = List("Zapisy kontrahenta", 212, "[OPISWDR]", ContractorEntriesSourceName, LandscapeWidth,
                          {"Kontrahent : [NAZWAFPAR1]", "Adres : [ADRESFPAR]"},
                          {{22, "Data księgi", "DATA"},
                           {32, "Dowód", "DOWOD"},
                           {93, "Tekst", "TEKST1"},
                           {40, "Faktura", "TEKST2"},
                           {22, "Data rej.VAT", "TEKST3"},
                           {22, "Termin zapł.", "TEKST4"},
                           {46, "Suma dowodu", "LICZBA1", true}});
  // The data band is the last one List adds. std::get throws if the last band is of another kind,
  // so the footer has to be filled before anything is appended to the body.
  report::Band& sum = std::get<report::DataBand>(r.body.back()).footer;
  sum.height = 6;
  // 231 is the sum of the six columns before the amount (22 + 32 + 93 + 40 + 22 + 22), so the
  // total stands under the 46 wide amount column. Change these numbers together with the columns.
  sum.text(0, 0.5, 231, 5, "Razem :").size(8).makeBold().right();
  sum.text(231, 0.5, 46, 5, "[SUM(" + std::string(ContractorEntriesSourceName) + ".\"LICZBA1\")]")
      .size(8)
      .makeBold()
      .mask(ContractorAmountMask)
      .right();
  return r;
}

std::optional<report::Value> ContractorReportValue(std::string_view name, const ContractorReportInfo& info) {
  const auto is = [&](const char* n) { return text::equalNoCase(name, n); };
  if (is("NAZWAFPAR1")) return report::Value(info.fullName);
  if (is("ADRESFPAR")) return report::Value(info.addressLine);
  if (is("OPISWDR")) {
    // The title depends on the print code: with any other code the variable stays unanswered.
    if (qj.PrintCode == 212) return report::Value(EntriesReportTitle(qj.DateFrom, qj.DateTo));
    return std::nullopt;
  }
  // Asked last, so the contractor's own variables take precedence over the company's.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  return std::nullopt;
}
