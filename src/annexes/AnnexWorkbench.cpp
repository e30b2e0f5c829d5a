// The annex workbenches as data, their captions, dates and printout.
#include "AnnexWorkbench.h"

#include "text/polish.h"

namespace {

const std::string ClickText = "    - kliknij aby pokazać / ukryć";

AnnexWorkbenchDef MakeInneZ1() {
  AnnexWorkbenchDef w;
  w.annex = &AnnexInneZ1();
  w.formClass = "TOBilansInneZal1";
  w.designCaption = "BILANS wersja dla INNE wg zał.1";
  w.captionKind = " BILANS - INNE wg zał.1";
  w.tabCaptions = {"&1  Informacje dodatkowe  ", "&2 Aktywa / Pasywa", "&3  FORMUŁY   ", "&4  XML  "};
  w.helpCaption = "Pomo&c";
  w.reportName = "frxRepBilans_Z1";
  w.reportTitleKind = " INNE";
  w.pageBreaksAfter = {43, 88};
  w.liabilitiesFirstRow = 89;
  w.sections = {
      {0, 1, 88, "AKTYWA RAZEM (A+B+C+D)", true, true},
      {1, 2, 43, "A.  AKTYWA TRWAŁE", true, true},
      {2, 3, 7, "I.  Wartości niematerialne i prawne", true},
      {2, 8, 16, "II. Rzeczowe aktywa trwałe"},
      {2, 17, 20, "III. Należności długoterminowe"},
      {2, 21, 40, "IV. Inwestycje długoterminowe"},
      {2, 41, 43, "V. Długoterminowe rozliczenia międzyokresowe"},
      {1, 44, 86, "B. AKTYWA OBROTOWE", false, true},
      {2, 45, 50, "I. Zapasy"},
      {2, 51, 68, "II. Należności krótkoterminowe"},
      {2, 69, 85, "III. Inwestycje krótkoterminowe"},
      {2, 86, 86, "IV. Krótkoterminowe rozliczenia okresowe"},
      {1, 87, 88, "C.  Należne wpłaty na kapitał (fundusz) podstawowy  /  D.  Udziały (akcje) własne"},
      {0, 89, 148, "PASYWA RAZEM (A+B)", true, true},
      {1, 90, 101, "A.  FUNDUSZ WŁASNY"},
      {1, 102, 148, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", false, true},
      {2, 103, 110, "I. Rezerwy na zobowiązania"},
      {2, 111, 119, "II. Zobowiązania długoterminowe"},
      {2, 120, 143, "III. Zobowiązania krótkoterminowe"},
      {2, 144, 148, "IV. Rozliczenia międzyokresowe"},
  };
  // The notes are shown in annex 1 too: its statement cannot be filed without them.
  w.introduction.notes = true;
  w.introduction.incomeTax = false;
  w.comparativeResultTable = "RZiS_Inne_Z1_PT";
  w.byFunctionResultTable = "RZiS_Inne_Z1_KT";
  return w;
}

}  // namespace

const AnnexWorkbenchDef& WorkbenchInneZ1() {
  static const AnnexWorkbenchDef w = MakeInneZ1();
  return w;
}

std::string SectionCaption(const BalanceSection& s) {
  return std::string(s.heading) + "  " + std::string(SectionClickText);
}

std::optional<std::string> IsoOfShownDate(std::string_view d, bool yearFirst) {
  if (d.size() < 10) return std::nullopt;
  if (yearFirst)
    return std::string(d.substr(0, 4)) + "-" + std::string(d.substr(5, 2)) + "-" + std::string(d.substr(8, 2));
  return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(3, 2)) + "-" + std::string(d.substr(0, 2));
}

std::string ShownDateOfIso(std::string_view iso, bool yearFirst, std::string_view sep) {
  if (iso.size() < 10) return std::string(iso);
  const std::string y(iso.substr(0, 4)), m(iso.substr(5, 2)), d(iso.substr(8, 2));
  const std::string s(sep);
  return yearFirst ? y + s + m + s + d : d + s + m + s + y;
}

std::string PrintedDay(std::string_view iso) {
  if (iso.size() < 10) return std::string(iso);
  return std::string(iso.substr(8, 2)) + "-" + std::string(iso.substr(5, 2)) + "-" + std::string(iso.substr(0, 4));
}

std::string PrintedPeriod(std::string_view dateFrom, std::string_view dateTo) {
  return "od " + PrintedDay(dateFrom) + "   do " + PrintedDay(dateTo);
}

std::string WorkbenchCaption(const AnnexWorkbenchDef& w, std::string_view systemCaption, std::string_view dateFrom,
                             std::string_view dateTo, std::string_view symbol, std::string_view name) {
  return std::string(systemCaption) + w.captionKind + "  od dnia  " + std::string(dateFrom) + "  do dnia  " +
         std::string(dateTo) + "  dla " + std::string(symbol) + " " + std::string(name);
}

std::string VariantCaption(int rzisV) {
  return std::string("Rachunek Zysków i Strat -   wariant ") + (rzisV == 0 ? "PORÓWNAWCZY" : "KALKULACYJNY") +
         ClickText;
}

std::string PeriodLimitCaption(bool limited, std::string_view from, std::string_view to) {
  if (limited)
    return "P_2 / P_3   Czas trwania działalności jednostki, ograniczony od " + std::string(from) + " do " +
           std::string(to) + "      -  kliknij aby pokazać / ukryć";
  return "P_2    Czas trwania działalności jednostki, jeżeli jest ograniczony   - BRAK ograniczenia      -  kliknij "
         "aby pokazać / ukryć";
}

std::string CombinedDataCaption(int v) {
  return std::string("P_4    Wskazanie, że sprawozdanie finansowe zawiera dane łączne  - ") +
         (v == 0 ? "TAK- zawiera dane łączne" : "NIE- nie zawiera danych łącznych") + ClickText;
}

std::string ContinuationCaption(int kont, int zagr) {
  return std::string("P_5    Założenie kontynuacji działalności - ") +
         (kont == 0 ? "P_5A TAK (BĘDZIE kontynuowana)" : "P_5A NIE (NIE będzie kontynuowana)") +
         (zagr == 0 ? "    P_5B TAK (BRAK zagrożenia kontynuowana)" : "    P_5B NIE (ZAGROŻENIE kontynuowana)") +
         ClickText;
}

std::string MergerCaption(int v) {
  return std::string("P_6    Informacja czy sprawozdanie finansowe jest sporządzone po połączeniu spółek - ") +
         (v == 0 ? "TAK (po połączeniu spółek)" : "NIE (przed połączeniem spółek)") + ClickText;
}

std::string NoResultsText() {
  return "Wykonaj : \r\r- Uruchom ponownie RZiS\r\rJeżeli wprowadzono formuły do importu to wykonaj \r- Importuj ( "
         "dane z bieżącego roku )\r\rJeżeli NIE wprowadzono formuł do importu to \r- Wwprowadź ręcznie ewentualne "
         "zmiany \r\r- Oblicz ( sumy grup )  \r- Drukuj \r\rPo wydruku RZiS, dokonywane są zapisy do "
         "sprawozdania\rumożliwiając wygenerowanie pliku *XML";
}

// ---- printout -----------------------------------------------------------------------------------------------

namespace {

constexpr double Width = 190;
constexpr double RowHeight = 3.6;

std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

void Heading(report::Report& r, const AnnexWorkbenchDef& w) {
  report::Band& h = r.title(34);
  h.text(0, 0, Width, 4.5, "[NazwaUPar1]").size(9).makeBold();
  h.text(0, 4.5, Width, 4, "[AdresUPar]").size(8);
  h.text(0, 10, Width, 5,
         "<b>BILANS  -  </b>na podstawie załącznika nr " + std::to_string(w.annex->annexNo) +
             "  ustawy o rachunkowości - <b>" + w.reportTitleKind + "</b>")
      .size(10)
      .center();
  h.text(0, 15.5, Width, 4, "za okres :  [MIESODDO]").size(8).center();
  h.text(0, 20, 95, 4, "Regon : [REGON]").size(8);
  h.text(95, 20, 95, 4, "NIP : [NIPUPar]").size(8).right();
  h.text(0, 26, 124, 8, "Treść").size(8).makeBold().center().box();
  h.text(124, 26, 66, 4, "Stan na").size(8).makeBold().center().box();
  h.text(124, 30, 33, 4, "Początek roku").size(7.5).makeBold().center().box();
  h.text(157, 30, 33, 4, "Koniec roku").size(7.5).makeBold().center().box();
}

void SideHeading(report::Report& r, const char* text, bool newPage) {
  report::Band& b = r.addBand(5.5, newPage);
  b.text(0, 0.5, Width, 4.5, text).size(9).makeBold().center();
}

void Row(report::Report& r, const AnnexRow& row, bool newPage) {
  report::Band& b = r.addBand(RowHeight, newPage);
  const bool total = row.kind == RowKind::Total;
  b.text(0, 0, 9, RowHeight, std::to_string(row.row)).size(7).right();
  auto& caption = b.text(10, 0, 114, RowHeight, row.printCaption ? row.printCaption : row.caption).size(7).wrap(true);
  if (total) caption.makeBold();
  b.text(124, 0, 33, RowHeight, Field(StartOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.text(157, 0, 33, RowHeight, Field(EndOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.line(0, RowHeight, Width, RowHeight, 0.05);
}

void Signatures(report::Report& r) {
  report::Band& s = r.summary(24);
  s.text(0, 10, 60, 4, "[MiastoWDR]").size(8).center();
  s.line(0, 15, 60, 15, 0.2);
  s.text(0, 15.5, 60, 4, "miejscowość, data").size(7).center();
  s.line(65, 15, 125, 15, 0.2);
  s.text(65, 15.5, 60, 8, "imię i nazwisko osoby, której powierzono prowadzenie ksiąg rachunkowych")
      .size(7)
      .center()
      .wrap();
  s.line(130, 15, 190, 15, 0.2);
  s.text(130, 15.5, 60, 4, "data i podpis kierownika jednostki").size(7).center();
}

}  // namespace

report::Report AnnexBalanceReport(const AnnexWorkbenchDef& w) {
  if (w.buildReport) return w.buildReport(w);
  report::Report r;
  r.name = w.reportName;
  r.page = report::PageSetup::a4(report::Orientation::Portrait);
  Heading(r, w);
  SideHeading(r, "AKTYWA", false);
  bool breakNext = false;
  for (const AnnexRow& row : w.annex->rows) {
    if (row.row == w.liabilitiesFirstRow) {
      SideHeading(r, "PASYWA", breakNext);
      breakNext = false;
    }
    Row(r, row, breakNext);
    breakNext = false;
    for (int after : w.pageBreaksAfter)
      if (row.row == after) breakNext = true;
  }
  Signatures(r);
  report::StandardPageFooter(r, Width, " Druk : [DataWydr]   [SystemPar]");
  return r;
}

std::optional<report::Value> AnnexBalanceValue(const AnnexPrintValues& v, std::string_view name) {
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  if (is("SystemPar")) return report::Value(v.SystemCaption);
  if (is("MiastoWDR")) return report::Value(v.MIASTOSYS);
  if (is("DataWydr")) return report::Value(v.DATASYS);
  if (is("NazwaUPar1")) return report::Value(v.NAZWAU);
  if (is("AdresUPar")) return report::Value(v.ADRESU);
  if (is("NIPUPar")) return report::Value(v.NIPU);
  if (is("REGON")) return report::Value(v.REGONU);
  if (is("MIESODDO")) return report::Value(PrintedPeriod(v.dateFrom, v.dateTo));
  return std::nullopt;
}
