// Annex 5's workbench (small entities) as data: its window's names and captions, the sections of its balance
// sheet, its introduction with the P_4 simplifications, the accounting policies under P_6, the notes and the
// income-tax note, and its one-page printout frxRepBilMale_Z5.
#include "AnnexWorkbench.h"

namespace {

// The variant section's caption: the comparative variant for RZiS_v 0, by function otherwise.
std::string MaleZ5VariantCaption(int rzisV, bool) {
  // Zero picks the comparative text and every other value the by-function text, the same split
  // that AnnexWorkbenchWindow::ResultTable makes between the two result tables, so caption and
  // table agree. The unnamed second argument is ignored: the caption reads the same at creation
  // and after a choice.
  return rzisV == 0
             ? "Rachunek Zysków i Strat -   wariant PORÓWNAWCZY                       -  kliknij aby pokazać / ukryć"
             : "Rachunek Zysków i Strat -   wariant KALKULACYJNY                          -  kliknij aby pokazać / "
               "ukryć";
}

// Fields not set here keep the defaults of AnnexWorkbenchDef: no page breaks, no key jumps, no box
// focused on entering the balance-sheet tab, and sections that fold.
AnnexWorkbenchDef MakeMaleZ5Workbench() {
  AnnexWorkbenchDef w;
  w.annex = &AnnexMaleZ5();
  w.formClass = "TOBilansMaleZ5";
  w.designCaption = "BILANS-wersja dla MAŁE wg załącznika 5  ust.o rachunk.";
  w.captionKind = " BILANS - MAŁE wg zał.5";
  w.tabCaptions = {"&1  Informacje dodatkowe   ", "&2  AKTYWA / PASYWA ", "&3  FORMUŁY  ", "&4  XML   "};
  // The buttons share one bar, so their Alt keys must differ: P belongs to the help here, and
  // signCaption below therefore marks X. The default "&Podpisz *.XML" would claim P a second time.
  w.helpCaption = "&Pomoc";
  w.reportName = "frxRepBilMale_Z5";
  w.reportTitleKind = " MAŁE";
  // Must agree with the section {0, 24, 46} below: the printout finds its "PASYWA" boundary here,
  // the tab finds it in the sections. Rows 22 and 23 lie in no inner section, so they belong to
  // the outermost one, 1 to 23.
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
  // The first of each pair is a field name of the introduction table; the window's constructor
  // sets the amount formats by it.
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
  // Both numbers are one letter lower than the defaults, P_1D and P_1E.
  in.nipCaption = "P_1C   NIP";
  in.krsCaption = "P_1D   KRS";
  in.variantCaption = MaleZ5VariantCaption;
  // P_4: the simplifications; P_5: the continuation, as annex 1's; P_6: the accounting policies.
  in.groups = {
      {IntroductionGroup::Kind::Memos,
       "GroupP4",
       "P_4   Wskazanie zastosowanych uproszczeń przewidzianych dla jednostek małych        -  kliknij aby pokazać / "
       "ukryć",
       {{"ZasadyUproszczen", "P_4"}}},
      {IntroductionGroup::Kind::Continuation, "GroupP5", "P_5", {}},
      {IntroductionGroup::Kind::Memos,
       "GroupP7",
       "P_6   Zasady (polityka) rachunkowości                    -  kliknij aby pokazać / ukryć",
       {{"MetodaWycen", "P_6A"}, {"UstWynFinans", "P_6B"}, {"SposSporzSpraw", "P_6C"}, {"POolitRach", "P_6D"}}},
  };
  in.memoMaximisedHeight = 90;
  // Both names must occur in the lookup list of AnnexWorkbenchWindow::ResultTable, which throws
  // for an unknown one.
  w.comparativeResultTable = "RZiS_Male_Z5_PT";
  w.byFunctionResultTable = "RZiS_Male_Z5_KT";
  w.signCaption = "Podpisz *.&XML";
  // Filled by position, so the values must follow the member order of OnePagePrintout. At 3.8 mm
  // the 46 rows take 174.8 mm; at the default 5 mm they would take 230 mm. The two closing flags
  // are enDashItems and basisOnTitleLine.
  w.onePage = OnePagePrintout{"Sprawozdanie finansowe dla MAŁE ",
                              "na podstawie załącznika 5- ustawy o rachunkowości",
                              "Stan na dzień:",
                              "(imię, nazwisko i podpis osoby sporządzającej)",
                              {"(imię, nazwisko i podpis kierownika jednostki, a jeżeli jednostką",
                               "kieruje organ wieloosobowy, wszystkich członków tego organu)"},
                              3.8,
                              7,
                              true,
                              true};
  return w;
}

}  // namespace

const AnnexWorkbenchDef& WorkbenchMaleZ5() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const AnnexWorkbenchDef w = MakeMaleZ5Workbench();
  return w;
}
