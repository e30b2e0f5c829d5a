// The statement and plan printouts of the classic profit-and-loss windows.
#include "StatementPrintouts.h"

#include <string>

#include "PrintedCompany.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

// Describes the statement and the plan of a profit-and-loss variant as report templates and
// answers the variables they use. The builders read no amounts: their bands carry bracketed
// expressions, either fields of the group and position sources or names such as [MiesOdDo].
// StatementReportValue answers those names from the global qj and the descriptor, so a variable
// renamed in a template must be renamed there too. Both builders move y down the page header in
// millimetres, skip the optional lines the descriptor leaves empty, and then add a group band with
// its positions as detail.
constexpr double StatementBodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* StatementAmountMask = "# ### ##0.00";

// Builds a quoted field expression: source frxDBGrupyT and field GSYMB give [frxDBGrupyT."GSYMB"].
std::string StatementField(const char* source, const char* field) {
  return "[" + std::string(source) + ".\"" + field + "\"]";
}
std::string Group(const char* field) { return StatementField(StatementGroupsSource, field); }
std::string Position(const char* field) { return StatementField(StatementPositionsSource, field); }

// The company lines at the top of both printouts; returns the height used.
double CompanyLines(report::Band& h, bool regon, const StatementVariant& v) {
  report::CompanyPageHeader(h, StatementBodyWidth, 130, "[MiastoWDR]");
  // The REGON line occupies 13 to 17, so the height grows from 14 to 18 when it is printed.
  if (!regon) return 14;
  h.text(0, 13, 130, 4, v.regonLine).size(8);
  return 18;
}

}  // namespace

report::Report StatementReport(const StatementVariant& v) {
  report::Report r(v.statementTitle, report::Orientation::Portrait);
  report::Band& h = r.pageHeader;
  // Starts at 18 + 2 = 20. With neither subtitle nor extra description the column heads begin at
  // 27 and the header is 37.5 high; with both they begin at 40 and it is 50.5.
  double y = CompanyLines(h, true, v) + 2;
  h.text(0, y, StatementBodyWidth, 6, "<b>" + v.statementTitle + "</b> za okres  :  <b>[MiesOdDo]</b>")
      .size(10)
      .center();
  y += 6;
  if (!v.statementSubtitle.empty()) {
    h.text(0, y, StatementBodyWidth, 8, v.statementSubtitle).size(8).center().wrap();
    y += 8;
  }
  if (!v.extraDescription.empty()) {
    h.text(0, y, StatementBodyWidth, 5, "[OpisDodatkowy]").size(8).center();
    y += 5;
  }
  y += 1;
  h.text(0, y, 12, 10, "Gr").size(8).makeBold().center().box().shade();
  h.text(12, y, 118, 10, "Treść").size(8).makeBold().center().box().shade();
  // The amounts head is 5 high over two halves of 5, matching the 10 of the other heads; the
  // widths 12 + 118 + 60 fill the 190 of the body.
  h.text(130, y, 60, 5, v.amountsHead).size(8).makeBold().center().box().shade();
  h.text(130, y + 5, 30, 5, v.previousHead).size(8).makeBold().center().box().shade();
  h.text(160, y + 5, 30, 5, v.currentHead).size(8).makeBold().center().box().shade();
  h.height = y + 10.5;

  report::DataBand& groups = r.data(StatementGroupsSource);
  report::Band& g = groups.addRow(6);
  g.line(0, 0.2, StatementBodyWidth, 0.2, 0.1);
  g.text(0, 0.7, 12, 5, Group("GSYMB")).size(8.5).makeBold().center().top();
  g.text(12, 0.7, 118, 5, Group("GNAZWA")).size(8.5).makeBold().wrap(true);
  // The previous year's amount stands left of the current one, in the order of the heads above;
  // swapping the fields alone would print amounts under the wrong year.
  g.text(130, 0.7, 30, 5, Group("GKWOTABO")).size(8.5).makeBold().mask(StatementAmountMask).right().top();
  g.text(160, 0.7, 30, 5, Group("GKWOTA")).size(8.5).makeBold().mask(StatementAmountMask).right().top();
  report::DataBand& positions = groups.addDetail(StatementPositionsSource, "GSYMB", "PSYMBG");
  // Positions are indented to 12, under the group's name, but keep the amount columns at 130 and
  // 160 so that the figures line up with the group's.
  report::Band& p = positions.addRow(4.5);
  p.text(12, 0.3, 12, 4.2, Position("Przymskie")).size(8).top();
  p.text(24, 0.3, 106, 4.2, Position("PNAZWA")).size(8).wrap(true);
  p.text(130, 0.3, 30, 4.2, Position("PKWOTABO")).size(8).mask(StatementAmountMask).right().top();
  p.text(160, 0.3, 30, 4.2, Position("PKWOTA")).size(8).mask(StatementAmountMask).right().top();

  // The first 14 of the band stay blank as room for signatures; the captions end at 23, inside its
  // height of 24.
  report::Band& s = r.summary(24);
  s.text(0, 14, 90, 5, "......................................................").size(8).center();
  s.text(100, 14, 90, 5, "......................................................").size(8).center();
  s.text(0, 18, 90, 5, v.preparerCaption).size(7).center();
  s.text(100, 18, 90, 5, v.managerCaption).size(7).center();
  if (!v.statementFooter.empty()) report::StandardPageFooter(r, StatementBodyWidth, v.statementFooter);
  return r;
}

// Without amount columns the right-hand 80 goes to the kind or formula, and the name column
// shrinks from 118 to 98, which again adds up to 190 with the symbol.
report::Report StatementPlanReport(const StatementVariant& v) {
  report::Report r(v.planWdrText, report::Orientation::Portrait);
  report::Band& h = r.pageHeader;
  double y = CompanyLines(h, false, v) + 2;
  // 9 points: the longest texts (the micro-unit and organisation plans) fill the line.
  h.text(0, y, StatementBodyWidth, 6, "WDR : <b>" + v.planWdrText + "</b>").size(9);
  y += 7;
  if (!v.extraDescription.empty()) {
    h.text(0, y, StatementBodyWidth, 5, "[OpisDodatkowy]").size(8);
    y += 5;
  }
  h.text(0, y, 12, 5.5, "Gr").size(8).makeBold().center().box().shade();
  h.text(12, y, 98, 5.5, "Treść").size(8).makeBold().center().box().shade();
  h.text(110, y, 80, 5.5, "RODZAJ / FORMUŁA").size(8).makeBold().center().box().shade();
  h.height = y + 6;

  report::DataBand& groups = r.data(StatementGroupsSource);
  report::Band& g = groups.addRow(6);
  g.line(0, 0.2, StatementBodyWidth, 0.2, 0.1);
  g.text(0, 0.7, 12, 5, Group("GSYMB")).size(8.5).makeBold().center().top();
  g.text(12, 0.7, 98, 5, Group("GNAZWA")).size(8.5).makeBold().wrap(true);
  g.text(110, 0.7, 80, 5, Group("GOPIS")).size(8.5).wrap(true);
  report::DataBand& positions = groups.addDetail(StatementPositionsSource, "GSYMB", "PSYMBG");
  report::Band& p = positions.addRow(4.5);
  // The descriptor decides whether the narrow column shows the position's printed label or its
  // code, the key by which positions are looked up.
  p.text(12, 0.3, 12, 4.2, Position(v.planSymbolIsLabel ? "Przymskie" : "PSYMBP")).size(8).top();
  p.text(24, 0.3, 86, 4.2, Position("PNAZWA")).size(8).wrap(true);
  p.text(110, 0.3, 80, 4.2, Position("PFORMULA")).size(7.5).wrap(true);

  if (v.planFooter) {
    report::StandardPageFooter(r, StatementBodyWidth, " Druk : [DataWydr]  [SystemPar]");
  }
  return r;
}

std::optional<report::Value> StatementReportValue(const StatementVariant& v, std::string_view name) {
  // Case has to be ignored here: the templates write [MiesOdDo] while the test below spells it
  // MIESODDO.
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  // Company variables are tried first, so a name known there wins over the ones below.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  if (is("REGON")) return report::Value(qj.CompanyRegon);
  // Reads the global state at the time of the call, so PrintCode and both dates must still be
  // those of this printout; under a code the variant does not own, the period gets no value.
  if (is("MIESODDO") && v.ownsPrintCode(qj.PrintCode))
    return report::Value(" od  " + qj.DateFrom + "   do  " + qj.DateTo);
  if (is("OpisDodatkowy") && !v.extraDescription.empty()) return report::Value(v.extraDescription);
  return std::nullopt;
}
