// Annex 5's workbench (small entities) as data: its window's names and captions, the sections of its balance
// sheet, its introduction with the P_4 simplifications, the accounting policies under P_6, the notes and the
// income-tax note, and its one-page printout frxRepBilMale_Z5.
#include "AnnexWorkbench.h"

namespace {

constexpr double Width = 190;
constexpr double RowHeight = 3.8;
// The printout's columns: the row number, the wording, the two amounts.
constexpr double NumberX = 0, NumberW = 14, CaptionX = 15, CaptionW = 121, StartX = 136, EndX = 163, AmountW = 27;

std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

// The printout's wording of a row: its own where it has one, else the window's with an en dash before a dash
// item ("- z tytułu …" prints "– z tytułu …").
std::string PrintedCaption(const AnnexRow& row) {
  if (row.printCaption) return row.printCaption;
  std::string c = row.caption;
  if (!c.empty() && c[0] == '-') {
    const std::size_t words = c.find_first_not_of(' ', 1);
    c = "– " + (words == std::string::npos ? std::string() : c.substr(words));
  }
  return c;
}

void Heading(report::Report& r) {
  report::Band& h = r.title(50);
  h.text(Width - 70, 0, 70, 4, "[MiastoWDR]").size(8).right();
  h.text(0, 4, Width, 4.5, "[NazwaUPar1]").size(9).makeBold();
  h.text(0, 8.5, Width, 4, "[AdresUPar]").size(8);
  h.text(0, 12.5, Width, 4, "Regon : [REGON]").size(8);
  h.text(0, 16.5, Width, 4, "NIP : [NIPUPar]").size(8);
  h.text(0, 22, Width, 5, "<b>Sprawozdanie finansowe dla MAŁE </b>na podstawie załącznika 5- ustawy o rachunkowości")
      .size(10)
      .center();
  h.text(0, 27.5, Width, 4.5, "BILANS  sporządzony ").size(10).makeBold().center();
  h.text(0, 32, Width, 4, "na dzień (data koniec roku obrotowego)   [MIESODDO]").size(8).center();
  h.text(NumberX, 38, NumberW, 12, "  Wiersz").size(7).makeBold().center().box();
  h.text(NumberW, 38, StartX - NumberW, 12, "Wyszczególnienie").size(8).makeBold().center().box();
  h.text(StartX, 38, 2 * AmountW, 6, "Stan na dzień:").size(7.5).makeBold().center().box();
  h.text(StartX, 44, AmountW, 6, "Początek roku").size(7.5).makeBold().center().box();
  h.text(EndX, 44, AmountW, 6, "Koniec roku").size(7.5).makeBold().center().box();
}

void SideHeading(report::Report& r, const char* text) {
  report::Band& b = r.addBand(5.5);
  b.text(0, 0.5, Width, 4.5, text).size(9).makeBold().center();
}

void Row(report::Report& r, const AnnexRow& row) {
  report::Band& b = r.addBand(RowHeight);
  const bool total = row.kind == RowKind::Total;
  const std::string number = (row.row < 10 ? "0" : "") + std::to_string(row.row);
  b.text(NumberX, 0, NumberW - 2, RowHeight, number).size(7).center();
  // A wording too long for its line goes on to a second one, the row growing with it.
  b.text(CaptionX, 0, CaptionW, RowHeight, PrintedCaption(row)).size(7).wrap(true).makeBold(total).valign =
      report::VAlign::Center;
  b.text(StartX, 0, AmountW, RowHeight, Field(StartOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.text(EndX, 0, AmountW, RowHeight, Field(EndOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.line(0, RowHeight, Width, RowHeight, 0.05);
}

void Signatures(report::Report& r) {
  report::Band& s = r.summary(30);
  s.text(0, 6, 80, 4, "Sporządzono dnia .......................").size(8);
  s.text(0, 18, 85, 4, "..............................................................").size(8).center();
  s.text(0, 22, 85, 4, "(imię, nazwisko i podpis osoby sporządzającej)").size(7).center();
  s.text(95, 18, 95, 4, "..............................................................").size(8).center();
  s.text(95, 22, 95, 4, "(imię, nazwisko i podpis kierownika jednostki, a jeżeli jednostką").size(7).center();
  s.text(95, 25.5, 95, 4, "kieruje organ wieloosobowy, wszystkich członków tego organu)").size(7).center();
}

report::Report MaleZ5Report(const AnnexWorkbenchDef& w) {
  report::Report r;
  r.name = w.reportName;
  r.page = report::PageSetup::a4(report::Orientation::Portrait);
  Heading(r);
  SideHeading(r, "AKTYWA");
  for (const AnnexRow& row : w.annex->rows) {
    if (row.row == w.liabilitiesFirstRow) SideHeading(r, "PASYWA");
    Row(r, row);
  }
  Signatures(r);
  report::StandardPageFooter(r, Width, " Druk : [DataWydr]   [SystemPar]");
  return r;
}

AnnexWorkbenchDef MakeMaleZ5() {
  AnnexWorkbenchDef w;
  w.annex = &AnnexMaleZ5();
  w.formClass = "TOBilansMaleZ5";
  w.designCaption = "BILANS-wersja dla MAŁE wg załącznika 5  ust.o rachunk.";
  w.captionKind = " BILANS - MAŁE wg zał.5";
  w.tabCaptions = {"&1  Informacje dodatkowe   ", "&2  AKTYWA / PASYWA ", "&3  FORMUŁY  ", "&4  XML   "};
  w.helpCaption = "&Pomoc";
  w.reportName = "frxRepBilMale_Z5";
  w.reportTitleKind = " MAŁE";
  w.liabilitiesFirstRow = 24;
  // The two side totals only fold; each of the four groups focuses its first start-of-year box when it opens.
  w.sections = {
      {0, 1, 23, "AKTYWA RAZEM (A+B+C+D)", true, true},
      {1, 2, 11, "A.  AKTYWA TRWAŁE", true},
      {1, 12, 21, "B. AKTYWA OBROTOWE"},
      {0, 24, 46, "PASYWA RAZEM (A+B)", true, true},
      {1, 25, 34, "A.  KAPITAŁ (fundusz) WŁASNY"},
      {1, 35, 46, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA"},
  };
  IntroductionSections& in = w.introduction;
  in.notes = true;
  in.incomeTax = true;
  in.incomeTaxAmounts = {
      {"P_ID_1A", "A. Zysk (strata) brutto za dany rok  - Rok bieżący"},
      {"P_ID_1B", "A. Zysk (strata) brutto za dany rok  - Rok poprzedni"},
      {"P_ID_2",
       "B. Przychody zwolnione z opodatkowania (trwałe różnice pomiędzy zyskiem/stratą dla celów rachunkowych a "
       "dochodem/stratą dla celów podatkowych)"},
      {"P_ID_3", "C. Przychody niepodlegające opodatkowania w roku bieżącym"},
      {"P_ID_4", "D. Przychody podlegające opodatkowania w roku bieżącym, ujęte w księgach rachunkowych lat ubiegłych"},
      {"P_ID_5",
       "E. Koszty niestanowiące kosztów uzyskania przychodów (trwałe różnice pomiędzy zyskiem/stratą dla celów "
       "rachunkowych a dochodem/stratą dla celów podatkowych)"},
      {"P_ID_6", "F. Koszty nieuznawane za koszty uzyskania przychodów w bieżącym roku"},
      {"P_ID_7", "G. Koszty uznawane za koszty uzyskania przychodów w roku bieżącym ujęte w księgach lat ubiegłych"},
      {"P_ID_8", "H. Strata z lat ubiegłych"},
      {"P_ID_9", "I. Inne zmiany podstawy opodatkowania"},
      {"P_ID_10A", "J. Podstawa opodatkowania podatkiem dochodowym  - Rok bieżący"},
      {"P_ID_10B", "J. Podstawa opodatkowania podatkiem dochodowym  - Rok poprzedni"},
      {"P_ID_11A", "K. Podatek dochodowy  - Rok bieżący"},
      {"P_ID_11B", "K. Podatek dochodowy  - Rok poprzedni"},
  };
  in.nipCaption = "P_1C   NIP";
  in.krsCaption = "P_1D   KRS";
  in.variantCaptions = {
      "Rachunek Zysków i Strat -   wariant PORÓWNAWCZY                       -  kliknij aby pokazać / ukryć",
      "Rachunek Zysków i Strat -   wariant KALKULACYJNY                          -  kliknij aby pokazać / ukryć"};
  in.p4MemoField = "ZasadyUproszczen";
  in.p4Caption = "P_4   Wskazanie zastosowanych uproszczeń przewidzianych dla jednostek małych        -  kliknij aby "
                 "pokazać / ukryć";
  in.policyCaption = "P_6   Zasady (polityka) rachunkowości                    -  kliknij aby pokazać / ukryć";
  in.policyMemoCaptions = {"P_6A", "P_6B", "P_6C", "P_6D"};
  in.incomeTaxCaption = "Informacja dodatkowa dotyczaca podatku dochodowego";
  in.memoMaximisedHeight = 90;
  w.comparativeResultTable = "RZiS_Male_Z5_PT";
  w.byFunctionResultTable = "RZiS_Male_Z5_KT";
  w.signCaption = "Podpisz *.&XML";
  w.buildReport = MaleZ5Report;
  return w;
}

}  // namespace

const AnnexWorkbenchDef& WorkbenchMaleZ5() {
  static const AnnexWorkbenchDef w = MakeMaleZ5();
  return w;
}
