// The descriptors of the classic profit-and-loss windows.
#include "StatementVariants.h"

#include "StatementSets.h"
#include "qjTables.h"

namespace {

// A plain rule carries no terms: its value comes from the sums of the positions whose PSYMBG
// equals `symbol`, so the symbol must match the table's text exactly, case included.
GroupRule Plain(const char* symbol) { return {symbol, GroupRule::Kind::Plain, {}}; }

// Terms are applied left to right to values already computed, so each symbol named here has to
// stand earlier in the descriptor's list than this rule. With A = 100 and B = 30, the terms {1,
// "A"}, {-1, "B"} give 70.
GroupRule Formula(const char* symbol, std::vector<GroupRule::Term> terms) {
  return {symbol, GroupRule::Kind::Formula, std::move(terms)};
}

// The carry-over question; `gap` is the number of line breaks before the "TAK" line.
std::vector<std::string> CarryOverQuestion(int gap) {
  // These lines warn that hand-entered previous-year amounts get overwritten, which is what
  // CarryOverPreviousYear does to PKWOTABO after the answer Yes. The empty fifth element sets the
  // question itself apart from the warning.
  std::vector<std::string> lines{"Procedura zamierza wczytać dane z końca poprzedniego roku ",
                                 "i zapisać je jako początek bieżącego roku.",
                                 "Jeśli dane były wprowadzane ręcznie, procedura nadpisze te dane ",
                                 "lub wyzeruje jeśli jest to pierwszy rok użytkowania programu.",
                                 "",
                                 "Czy chcesz wczytać dane z końca poprzedniego roku ?"};
  // Counting starts at 1 because the end of the question line is already one break. A gap of 1
  // adds nothing and gives 8 lines in all; a gap of 2 adds one empty line and gives 9. A gap of 0
  // or less behaves like 1.
  for (int i = 1; i < gap; ++i) lines.emplace_back();
  lines.emplace_back("  TAK - wczytaj dane z końca poprzedniego roku");
  lines.emplace_back("  NIE - pozostaw dane wprowadzone ręcznie.");
  return lines;
}

// The wide and the narrow hint have the same words and differ only in the doubled blanks, so
// merging them would change the text some windows show. A new formula code has to be named in
// both.
constexpr const char* FormulaLabelWide =
    "Formuła np.  [+OWN 010] [-OMA 010-01]  dostępne kody :  OWN, OMA, SWN, SMA, SAL  gdzie O-obroty  S-saldo ";
constexpr const char* FormulaLabelNarrow =
    "Formuła np. [+OWN 010] [-OMA 010-01]  dostępne kody : OWN, OMA, SWN, SMA, SAL gdzie O-obroty  S-saldo ";
constexpr const char* RegonOneBlank = "REGON (numer statystyczny) : [REGON]";
// Differs from RegonOneBlank only by the second blank before the colon; LabelledWindow uses this
// one, the simplified results the other.
constexpr const char* RegonTwoBlanks = "REGON (numer statystyczny)  : [REGON]";
// Shared by the comparative and simplified descriptors. MakeByFunction spells the same signature
// texts out as literals, so a change made here does not reach it.
constexpr const char* PreparerSignature = "( Nazwisko i imię, podpis osoby sporządzającej )";
constexpr const char* ManagerSignature = "( Nazwisko i imię, podpis kierownika jednostki )";

// The texts the comparative, micro-unit and organisation windows share and in which they differ from the
// by-function one.
void LabelledWindow(StatementVariant& v) {
  // Every assignment here overwrites, so a descriptor that needs another value for one of these
  // fields must set it after the call. The titles, signature captions and plan switches are not
  // touched and stay the caller's job.
  v.closeCaption = "&Zakończ ";
  v.formulaLabel = FormulaLabelNarrow;
  v.importErrorMiddleLine = "-Sprawdź poprawność wpisania formuły. ";
  v.carryOverQuestion = CarryOverQuestion(1);
  v.groupNameCaption = "GRUPA";
  v.groupCalcCaption = "OBL.";
  v.groupDescriptionCaption = "OPIS";
  // The positions grid hides PSYMBG but the column stays in the table, where the group calculation
  // still needs it to find a group's positions.
  v.hidePositionGroupColumn = true;
  v.labelColumn = true;
  // Unlike its neighbours this is no display setting: it puts PKWOTABO before PKWOTA in the
  // positions table's layout, so it has to agree with the field order of the set's files.
  v.previousBeforeCurrent = true;
  v.regonLine = RegonTwoBlanks;
}

// A node of a fixed structure tree as a constant table holds it.
struct StructureRow {
  // Plain pointers to literals keep the row a literal type, so the trees can be constexpr arrays;
  // StructureOf makes the std::string copies that the descriptor owns.
  int depth;
  const char* symbol;
  const char* caption;
};

// N is deduced from the array reference, so a row can be added to a tree without keeping a count
// anywhere; a bare pointer would not compile.
template <std::size_t N>
std::vector<StructureNode> StructureOf(const StructureRow (&rows)[N]) {
  std::vector<StructureNode> nodes;
  nodes.reserve(N);
  // The order of the rows must survive the copy: a node stores its depth but no link to a parent,
  // so its place under a group follows only from the rows before it.
  for (const StructureRow& r : rows) nodes.push_back({r.depth, r.symbol, r.caption});
  return nodes;
}

// The structure tree of the by-function statement.
constexpr StructureRow ByFunctionStructure[] = {
    {0, "A", "PRZYCHODY NETTO ZE SPRZEDAŻY PRODUKTÓW, TOWARÓW I MATERIAŁÓW"},
    {1, "A01", "Przychody netto ze sprzedaży usług"},
    {1, "A02", "Przychody netto ze sprzedaży towarów i materiałów"},
    {0, "B", "KOSZT SPRZEDANYCH PRODUKTÓW, TOWARÓW I MATERIAŁÓW"},
    {1, "B01", "Koszt wytworzenia sprzedanych produktów"},
    {1, "B02", "Wartość sprzedanych towarów i materiałów"},
    {0, "C", "ZYSK (STRATA) BRUTTO ZE SPRZEDAŻY (A - B)"},
    {0, "D", "KOSZTY SPRZEDAŻY"},
    {0, "E", "KOSZTY OGÓLNEGO ZARZĄDU"},
    {0, "F", "ZYSK (STRATA) ZE SPRZEDAŻY  (C - D - E)"},
    {0, "G", "POZOSTAŁE PRZYCHODY OPERACYJNE"},
    {1, "G01", "Zysk ze zbycia niefinansowych aktywów trwałych"},
    {1, "G02", "Dotacje"},
    {1, "G03", "Składki członkowskie"},
    {1, "G04", "Darowizny"},
    {1, "G05", "Inne przychody operacyjne"},
    {0, "H", "POZOSTAŁE KOSZTY OPERACYJNE"},
    {1, "H01", "Strata ze zbycia niefinansowych aktywów trwałych"},
    {1, "H02", "Aktualizacja wartości aktywów niefinansowych"},
    {1, "H03", "Koszty działalności statutowej"},
    {1, "H04", "Inne koszty operacyjne"},
    {0, "I", "ZYSK (STRATA) Z DZIAŁALNOŚCI OPERACYJNEJ (F + G - H)"},
    {0, "J", "PRZYCHODY FINANSOWE"},
    {1, "J01", "Dywidendy i udziały w zyskach, w tym od jednostek powiązanych"},
    {1, "J02", "Odsetki, w tym od jednostek powiązanych"},
    {1, "J03", "Zysk ze zbycia inwestycji"},
    {1, "J04", "Aktualizacja wartości inwestycji"},
    {1, "J05", "Inne"},
    {0, "K", "KOSZTY FINANSOWE"},
    {1, "K01", "Odsetki, w tym od jednostek powiązanych"},
    {1, "K02", "Strata ze zbycia inwestycji"},
    {1, "K03", "Aktualizacja wartości inwestycji"},
    {1, "K04", "Inne"},
    {0, "L", "ZYSK (STRATA) Z DZIAŁALNOŚCI  GOSPODARCZEJ  (I + J - K)"},
    {0, "M", "WYNIK ZDARZEŃ NADZWYCZAJNYCH  (M.I - M.II)"},
    {1, "M01", "Zyski nadzwyczajne"},
    {1, "M02", "Straty nadzwyczajne"},
    {0, "N", "ZYSK (STRATA) BRUTTO (L +/- M)"},
    {0, "O", "PODATEK DOCHODOWY"},
    {0, "P", "POZOSTAŁE OBOWIĄZKOWE ZMNIEJSZENIE ZYSKU (ZWIĘKSZENIA STRATY)"},
    {0, "R", "ZYSK (STRATA) NETTO  (N - O - P)"},
};

// Fields that are not assigned keep the defaults of StatementVariant: PKWOTA stands before
// PKWOTABO, an import does not zero amounts first, a plain group sums all of its positions and
// there is no result split.
StatementVariant MakeByFunction() {
  StatementVariant v;
  v.windowClass = "TOrzisKdr201d";
  // This number opens the window and is separate from the print codes below. The comparative
  // window's dispatcher code 201 is also a print code of this window, so the two must not be
  // looked up in each other's place.
  v.dispatcherCode = 200;
  v.setName = "RZiS_K";
  v.groupsFile = "RZiS_K_Gr.db";
  v.positionsFile = "RZiS_K_Podgr.db";
  // One character is enough for the groups A to R, and three for position codes such as "A01". A
  // longer symbol in the lists below would need these widths, and with them the table layouts, to
  // grow.
  v.groupSymbolWidth = 1;
  v.groupNameWidth = 70;
  v.positionSymbolWidth = 3;
  v.positionNameWidth = 80;
  v.titleFirst = "RACHUNEK ZYSKÓW I STRAT  (wariant kalkulacyjny)  od  ";
  v.titleSecond = "   do  ";
  v.titleThird = "   dla ";
  v.closeCaption = "&Zakończ  ";
  v.formulaLabel = FormulaLabelWide;
  v.importErrorMiddleLine = "-Sprawdź poprawność wpisania formuły.";
  v.carryOverQuestion = CarryOverQuestion(1);
  v.groupNameCaption = "Nazwa grupy";
  v.groupCalcCaption = "OBLICZ";
  v.groupDescriptionCaption = "Opis";
  // Each computed group follows all groups it refers to. For example A = 1000 and B = 600 give C =
  // 400; D = 50 and E = 100 give F = 250; G = 30 and H = 20 give I = 260; J = 10 and K = 40 give L
  // = 230; M = -5 gives N = 225; O = 40 and P = 0 give R = 185. M is added with whatever sign its
  // sum has.
  v.groups = {Plain("A"),
              Plain("B"),
              Formula("C", {{1, "A"}, {-1, "B"}}),
              Plain("D"),
              Plain("E"),
              Formula("F", {{1, "C"}, {-1, "D"}, {-1, "E"}}),
              Plain("G"),
              Plain("H"),
              Formula("I", {{1, "F"}, {1, "G"}, {-1, "H"}}),
              Plain("J"),
              Plain("K"),
              Formula("L", {{1, "I"}, {1, "J"}, {-1, "K"}}),
              Plain("M"),
              Formula("N", {{1, "L"}, {1, "M"}}),
              Plain("O"),
              Plain("P"),
              Formula("R", {{1, "N"}, {-1, "O"}, {-1, "P"}})};
  // The simplified results use the print codes 201 and 202 as well, so a code identifies a
  // printout only together with its window.
  v.printItems = {
      {"Wdr201d", "&1   RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny)", "Wdr201dClick", 201, false, "frxRepRZiSK201"},
      {"Wdr201c", "&2   RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny) - plan", "Wdr201cClick", 202, true,
       "frxRepRZiSK202"}};
  // The trailing blanks are part of the printed line, since " za okres  :  " follows directly
  // after this text.
  v.statementTitle = "Rachunek zysków i strat - wariant kalkulacyjny    ";
  v.amountsHead = "Kwoty za rok";
  v.previousHead = "Poprzedni";
  v.currentHead = "Obrotowy";
  v.regonLine = "REGON (numer statystyczny) : [REGON]";
  v.preparerCaption = "( Nazwisko i imię, podpis osoby sporządzającej )";
  v.managerCaption = "( Nazwisko i imię, podpis kierownika jednostki )";
  // The number in this text is fixed wording and is not derived from printCode, so changing a
  // print code leaves it as it is.
  v.planWdrText = " 202                    Plan jednostronnego rachunku zysków i strat - wariant kalkulacyjny";
  v.planSymbolIsLabel = false;
  v.planFooter = true;
  // The tree and the `groups` list are independent: the tree only feeds the structure view and the
  // list only the calculation. A new group therefore has to be entered in both.
  v.structure = StructureOf(ByFunctionStructure);
  return v;
}

// The structure tree of the comparative statement.
constexpr StructureRow ComparativeStructure[] = {
    {0, "A", "PRZYCHODY NETTO ZE SPRZEDAŻY I ZRÓWNANE Z NIMI, W TYM - OD JEDNOSTEK POWIĄZANYCH"},
    {1, "A10", "Przychody netto ze sprzedaży produktów"},
    {1, "A20", "Zmiana stanu produktów(zwiększenie-wartość dodatnia, zmniejszenie-wartość ujemna)"},
    {1, "A30", "Koszt wytworzenia produktów na własne potrzeby jednostki"},
    {1, "A40", "Przychody netto ze sprzedaży towarów i materiałów"},
    {0, "B", "KOSZTY DZIAŁALNOŚCI OPERACYJNEJ"},
    {1, "B10", "Amortyzacja"},
    {1, "B20", "Zużycie materiałów i energii"},
    {1, "B30", "Usługi obce"},
    {1, "B40", "Podatki i opłaty, w tym - podatek akcyzowy"},
    {1, "B50", "Wynagrodzenia"},
    {1, "B60", "Ubezpieczenia społeczne i inne świadczenia"},
    {1, "B70", "Pozostałe koszty rodzajowe"},
    {1, "B80", "Wartość sprzedanych towarów i materiałów"},
    {0, "C", "ZYSK (STRATA) ZE SPRZEDAZY ( A-B )"},
    {0, "D", "POZOSTAŁE PRZYCHODY OPERACYJNE"},
    {1, "D10", "Zysk ze zbycia niefinansowych aktywów trwałych"},
    {1, "D20", "Dotacje"},
    {1, "D30", "Inne przychody operacyjne"},
    {0, "E", "POZOSTAŁE KOSZTY OPERACYJNE"},
    {1, "E10", "Strata ze zbycia niefinansowych aktywów trwałych"},
    {1, "E20", "Aktualizacja wartości aktywów niefinansowych"},
    {1, "E30", "Inne koszty operacyjne"},
    {0, "F", "ZYSK (STRATA) Z DZIAŁALNOŚCI OPERACYJNEJ ( C + D - E )"},
    {0, "G", "PRZYCHODY FINANSOWE"},
    {1, "G10", "Dywidendy i udziały w zyskach, w tym - od jednostek powiązanych"},
    {1, "G20", "Odsetki, w tym - od jednostek powiązanych"},
    {1, "G30", "Zysk ze zbycia inwestycji"},
    {1, "G40", "Aktualizacja wartości inwestycji"},
    {1, "G50", "Inne"},
    {0, "H", "KOSZTY FINANSOWE"},
    {1, "H10", "Odsetki do zapłacenia , w tym dla jednostek powiązanych"},
    {1, "H20", "Strata ze zbycia inwestycji"},
    {1, "H30", "Aktualizacja wartości inwestycji"},
    {1, "H40", "Inne"},
    {0, "I", "ZYSK (STRATA) Z DZIAŁALNOŚCI GOSPODARCZEJ  ( F + G - H )"},
    {0, "J", "WYNIK ZDARZEŃ NADZWYCZAJNYCH  ( J1 - J2 )"},
    {1, "J10", "Zyski nadzwyczajne"},
    {1, "J20", "Straty nadzwyczajne"},
    {0, "K", "ZYSK (STRATA) BRUTTO  ( I +/- J )"},
    {0, "L", "PODATEK DOCHODOWY"},
    {1, "L10", "Podatek dochodowy"},
    {0, "M", "POZOSTAŁE OBOWIĄZKOWE ZMNIEJSZENIA ZYSKU (ZWIĘKSZENIA STRATY)"},
    {1, "M10", "Pozostałe obowiązkowe zmniejszenia zysku (zwiększenia straty)"},
    {0, "N", "ZYSK (STRATA) NETTO  ( K - L - M )"},
};

// The same letters mean other things here than in the by-function statement, for instance D is
// revenue and gets added, so rules cannot be copied between the two lists.
StatementVariant MakeComparative() {
  StatementVariant v;
  v.windowClass = "TOrzisPdr201";
  v.dispatcherCode = 201;
  v.setName = "RZiS_P";
  v.groupsFile = "RZiS_P_gr.db";
  v.positionsFile = "RZiS_P_Podgr.db";
  v.groupSymbolWidth = 1;
  v.groupNameWidth = 65;
  v.positionSymbolWidth = 3;
  v.positionNameWidth = 80;
  // Supplies the labels, the column order of the positions table and regonLine, which is why none
  // of them is assigned in the rest of this function.
  LabelledWindow(v);
  v.titleFirst = "RACHUNEK ZYSKÓW I STRAT  (wariant porównawczy) od  ";
  v.titleSecond = " do  ";
  v.titleThird = "   dla ";
  // For example A = 500 and B = 420 give C = 80; D = 15 and E = 5 give F = 90; G = 4 and H = 14
  // give I = 80; J = 0 leaves K = 80; L = 15 and M = 0 give N = 65. Although the codes of this set
  // look like "A10", groupSum keeps its default, so a position "A11" with PSYMBG "A" would be
  // summed too.
  v.groups = {Plain("A"),
              Plain("B"),
              Formula("C", {{1, "A"}, {-1, "B"}}),
              Plain("D"),
              Plain("E"),
              Formula("F", {{1, "C"}, {1, "D"}, {-1, "E"}}),
              Plain("G"),
              Plain("H"),
              Formula("I", {{1, "F"}, {1, "G"}, {-1, "H"}}),
              Plain("J"),
              Formula("K", {{1, "I"}, {1, "J"}}),
              Plain("L"),
              Plain("M"),
              Formula("N", {{1, "K"}, {-1, "L"}, {-1, "M"}})};
  v.printItems = {
      {"Wdr201a", "&1   RACHUNEK ZYSKÓW I STRAT (wariant porównawczy)", "Wdr201aClick", 203, false, "frxRepRZiSP203"},
      {"Wdr201b", "&2   RACHUNEK ZYSKÓW I STRAT (wariant porównawczy) - plan", "Wdr201bClick", 204, true,
       "frxRepRZiSP204"}};
  v.statementTitle = "Rachunek zysków i strat-wariant porównawczy    ";
  v.amountsHead = "Suma w złotych za okres";
  v.previousHead = "Poprzedni";
  v.currentHead = "Sprawozdawczy";
  v.preparerCaption = PreparerSignature;
  v.managerCaption = ManagerSignature;
  v.planWdrText = " 204                    PLAN  RACHUNKU  ZYSKÓW  I  STRAT wariant porównawczy";
  // The plan prints Przymskie, the same field that LabelledWindow puts into the positions grid as
  // a hidden column.
  v.planSymbolIsLabel = true;
  v.planFooter = true;
  v.structure = StructureOf(ComparativeStructure);
  return v;
}

// The structure tree of the simplified results.
constexpr StructureRow SimplifiedResultsStructure[] = {
    {0, "A", "PRZYCHODY Z DZIAŁALNOŚCI STATUTOWEJ"},
    {1, "A01", "Składki brutto określone statutem"},
    {1, "A02", "Inne przychody określone statutem"},
    {1, "A03", "Przychody z działalności statutowej nieodpłatnej pożytku publicznego"},
    {1, "A04", "Przychody z działalności statutowej odpłatnej pożytku publicznego"},
    {1, "A05", "Pozostałe przychody określone statutem"},
    {0, "B", "KOSZTY REALIZACJI ZADAŃ STATUTOWYCH"},
    {1, "B01", "Koszty realizacji zadań statutowych działalności nieodpłatnej pożytku publicznego"},
    {1, "B02", "Koszty realizacji zadań statutowych działalności odpłatnej pożytku publicznego"},
    {1, "B03", "Pozostałe koszty realizacji zadań statutowych"},
    {0, "C", "WYNIK FINANSOWY DZIAŁALNOŚCI STATUTOWEJ (wielkość dodatnia lub ujemna) (A - B)"},
    {0, "D", "KOSZTY ADMINISTRACYJNE"},
    {1, "G01", "1)   Zużycie materiałów i energii"},
    {1, "G02", "2)   Usługi obce"},
    {1, "G03", "3)   Podatki i opłaty"},
    {1, "G04", "4)   Wynagrodzenia oraz ubezpieczenia społeczne i inne świadczenia"},
    {1, "G05", "5)   Amortyzacja"},
    {1, "G06", "6)   Pozostałe"},
    {0, "E", "POZOSTAŁE PRZYCHODY (nie wymienione w pozycji A i G)"},
    {0, "F", "POZOSTAŁE KOSZTY (nie wymienione w pozycji B, D  i H)"},
    {0, "G", "PRZYCHODY FINANSOWE"},
    {0, "H", "KOSZTY FINANSOWE"},
    {0, "I", "WYNIK FINANSOWY BRUTTO NA CAŁOKSZTAŁCIE DZIAŁALNOŚCI (wielkość dodatnia lub ujemna) (C-D+E-F+G-H)"},
    {0, "J", "ZYSKI I STRATY NADZWYCZAJNE"},
    {1, "I01", "Zyski nadzwyczajne - wielkość dodatnia"},
    {1, "I02", "Zyski nadzwyczajne - wielkość ujemna"},
    {0, "K", "WYNIK FINANSOWY OGÓŁEM (I+J)"},
    {0, "L", "RÓŻNICA"},
    {1, "L01", "Różnica zwiększająca koszty roku następnego (wielkość ujemna)"},
    {1, "L02", "Różnica zwiększająca przychody roku następnego (wielkość dodatnia)"},
};

StatementVariant MakeSimplifiedResults() {
  StatementVariant v;
  v.windowClass = "TOrachwyn201c";
  v.dispatcherCode = 209;
  v.setName = "RachWyn";
  v.groupsFile = "RachWyn_Gr.db";
  v.positionsFile = "RachWyn_Podgr.db";
  v.groupSymbolWidth = 1;
  v.groupNameWidth = 70;
  v.positionSymbolWidth = 3;
  v.positionNameWidth = 80;
  v.titleFirst = "RACHUNEK  WYNIKÓW   (wariant uproszczony)  od  ";
  v.titleSecond = "   do  ";
  v.titleThird = "   dla ";
  v.closeCaption = "&Zakończ  ";
  v.formulaLabel = FormulaLabelWide;
  v.importErrorMiddleLine = "-Sprawdź poprawność wpisania formuły.";
  // The gap of 2 puts one empty line between the question and the two answers; the other windows
  // pass 1 and have none.
  v.carryOverQuestion = CarryOverQuestion(2);
  v.groupNameCaption = "Nazwa grupy";
  v.groupCalcCaption = "OBLICZ";
  v.groupDescriptionCaption = "Opis";
  // The difference shows when the first term of a formula is rejected: a position that held 120
  // ends at 0 here, while in the other windows it keeps 120.
  v.importZeroesFirst = true;
  // A group L ("RÓŻNICA") is not listed: the calculation leaves its amounts as they are.
  v.groups = {Plain("A"),
              Plain("B"),
              Formula("C", {{1, "A"}, {-1, "B"}}),
              Plain("D"),
              Plain("E"),
              Plain("F"),
              Plain("G"),
              Plain("H"),
              Formula("I", {{1, "C"}, {-1, "D"}, {1, "E"}, {-1, "F"}, {1, "G"}, {-1, "H"}}),
              Plain("J"),
              Formula("K", {{1, "I"}, {1, "J"}})};
  v.printItems = {
      {"Wdr201d", "&1   RACHUNEK WYNIKÓW ( wariant uproszczony )", "Wdr201dClick", 201, false, "frxRepRachWyn207"},
      {"Wdr201c", "&2   RACHUNEK WYNIKÓW ( wariant uproszczony )-plan", "Wdr201cClick", 202, true,
       "frxRepRachWyn207a"}};
  v.statementTitle = "RACHUNEK WYNIKÓW - Wersja uproszczona ";
  v.amountsHead = "Kwoty za rok";
  v.previousHead = "Poprzedni";
  v.currentHead = "Obrotowy";
  v.regonLine = RegonOneBlank;
  v.preparerCaption = PreparerSignature;
  v.managerCaption = ManagerSignature;
  // The number in the text follows the template name ending in 207a, not the item's print code
  // 202.
  v.planWdrText = " 207a                              Plan rachunku wyników - wersja uproszczona";
  v.planSymbolIsLabel = false;
  v.planFooter = false;
  // In this tree the codes do not follow their parent's letter: G01 to G06 stand under D, and I01
  // and I02 under J. Only row order and depth place them, so code that derives the parent from the
  // first letter would put them elsewhere.
  v.structure = StructureOf(SimplifiedResultsStructure);
  return v;
}

// The public-benefit revenues AI of the micro-unit and organisation structures.
void PublicBenefitStructure(std::vector<StructureNode>& s) {
  // Rows are appended at the end, so the caller must have pushed the row A just before. AI1 and
  // AI2 are only nodes below the plain group AI, whereas BI1 and BI2 of the cost side are groups
  // with rules of their own.
  s.push_back({1, "AI", "PRZYCHODY Z DZIAŁALNOŚCI POŻYTKU PUBLICZNEGO I ZRÓWNANE Z NIMI:"});
  s.push_back({2, "AI1", "Przychody z nieodpłatnej działalności pożytku publicznego"});
  s.push_back({2, "AI2",
               "Przychody z odpłatnej działalności pożytku publicznego, w tym zmiana stanu produktów (zwiększenie- "
               "wartość dodatnia,  zmniejszenie - wartość ujemna)"});
}

// The four kinds of costs under `prefix`: a to d, or 1 to 4.
void CostKinds(std::vector<StructureNode>& s, int depth, const std::string& prefix, bool lettered) {
  // The order of the names decides the code each one gets, so reordering them would attach
  // captions to other codes.
  const char* names[] = {"Amortyzacja", "Zużycie materiałów i energii",
                         "Wynagrodzenia oraz ubezpieczenia społeczne i inne świadczenia", "Pozostałe koszty"};
  // The bound must equal the length of `names`. With prefix "BI1" and lettered codes the loop
  // gives "BI1a" to "BI1d"; with prefix "BII" and numbers it gives "BII1" to "BII4". Both forms
  // fill the four characters of the position symbol, so a longer prefix would not fit.
  for (int i = 0; i < 4; ++i)
    s.push_back(
        {depth, prefix + (lettered ? std::string(1, static_cast<char>('a' + i)) : std::to_string(i + 1)), names[i]});
}

// The public-benefit costs BI with their unpaid (BI1) and paid (BI2) kinds.
void PublicBenefitCosts(std::vector<StructureNode>& s, const char* firstKind) {
  // `firstKind` is the caption of BI1, the one text here in which the two statements differ. The
  // rows go to the end of the tree, so the call belongs straight after the row B.
  s.push_back({1, "BI", "KOSZTY DZIAŁALNOŚCI POŻYTKU PUBLICZNEGO"});
  s.push_back({2, "BI1", firstKind});
  CostKinds(s, 3, "BI1", true);
  s.push_back({2, "BI2", "KOSZTY ODPŁATNEJ DZIAŁALNOŚCI POŻYTKU PUBLICZNEGO"});
  CostKinds(s, 3, "BI2", true);
}

// The adjacent literals join into one string, so the blank that ends the first piece is what
// separates the two words.
constexpr const char* RevenuesA =
    "PRZYCHODY PODSTAWOWEJ DZIAŁALNOŚCI OPERACYJNEJ I ZRÓWNANE Z NIMI,W TYM ZMIANA STANU PRODUKTÓW "
    "(ZWIĘKSZENIE-WARTOŚĆ DODATNIA, ZMNIEJSZENIE - WARTOŚĆ UJEMNA)";
constexpr const char* OtherRevenuesC = "POZOSTALE PRZYCHODY I ZYSKI, W TYM AKTUALIZACJA WARTOŚCI AKTYWÓW";
constexpr const char* OtherCostsD = "POZOSTALE KOSZTY I STRATY,W TYM AKTUALIZACJA WARTOŚCI AKTYWÓW";

// The set and the texts of the micro-unit and organisation statements.
void AnnexFourWindow(StatementVariant& v) {
  // Four characters are needed for position codes such as "BI1a"; the group symbols in use, such
  // as "EII", take at most three.
  v.groupSymbolWidth = 4;
  v.groupNameWidth = 200;
  v.positionSymbolWidth = 4;
  v.positionNameWidth = 200;
  // Called before the shared texts are set, so that a field assigned below would win over the
  // labelled defaults. File names, titleFirst, groups and print items remain for the calling
  // function.
  LabelledWindow(v);
  v.titleSecond = " do  ";
  v.titleThird = "  dla ";
  // Both statements print this same title; what tells them apart is the statementSubtitle that
  // each descriptor sets for itself.
  v.statementTitle = "Rachunek zysków i strat-    ";
  v.amountsHead = "Suma w złotych za okres";
  v.previousHead = "Rok poprzedni";
  v.currentHead = "Rok bieżący";
  v.preparerCaption = "( Data sporządzenia )";
  v.managerCaption = "( Podpis )";
  v.planSymbolIsLabel = true;
  v.planFooter = true;
}

StatementVariant MakeMicroUnit() {
  StatementVariant v;
  v.windowClass = "TOrzisMDG";
  v.dispatcherCode = 212;
  v.setName = "RZiS_MDG";
  v.groupsFile = "RZiS_MDG_gr.db";
  v.positionsFile = "RZiS_MDG_Podgr.db";
  AnnexFourWindow(v);
  v.titleFirst = "RACHUNEK ZYSKÓW I STRAT mikrojednostki prowadzące działalność gospodarczą od  ";
  // Subtotals are nested, so BI has to come after BI1 and BI2 and before B. For example AI = 100
  // and AII = 400 give A = 500; BI1 = 60 and BI2 = 30 give BI = 90; BII = 250 gives B = 340; with
  // C = 20, D = 10 and E = 15, F is 500 - 340 + 20 - 10 - 15 = 155. Positions attached directly to
  // A, BI, B or F do not count.
  v.groups = {Plain("AI"),
              Plain("AII"),
              Formula("A", {{1, "AI"}, {1, "AII"}}),
              Plain("BI1"),
              Plain("BI2"),
              Formula("BI", {{1, "BI1"}, {1, "BI2"}}),
              Plain("BII"),
              Formula("B", {{1, "BI"}, {1, "BII"}}),
              Plain("C"),
              Plain("D"),
              Plain("E"),
              Formula("F", {{1, "A"}, {-1, "B"}, {1, "C"}, {-1, "D"}, {-1, "E"}})};
  // The organisation window uses the codes 1 and 2 too, so these also have to be looked up in the
  // descriptor of the open window.
  v.printItems = {{"Wdr201a", "&1   RZiS Mikrojednostki prowadzące działalność gospodarczą", "Wdr201aClick", 1, false,
                   "frxRepRZiSMDG212a"},
                  {"Wdr201b", "&2   RZiS Mikrojednostki prowadzące działalność gospodarczą - plan", "Wdr201bClick", 2,
                   true, "frxRepRZiSMDG212b"}};
  v.statementSubtitle =
      "Rachunek zysków i strat na podstawie załącznika nr 4 ustawy o rachunkowości dla mikrojednostek "
      "prowadzących działalność gospodarczą";
  v.planWdrText = " 212b   PLAN  RACHUNKU  ZYSKÓW  I  STRAT mikrojednostki prowadzące działalność gospodarczą";
  // The reference lets the helpers append straight into the descriptor; a copy here would leave
  // v.structure empty.
  std::vector<StructureNode>& s = v.structure;
  s.push_back({0, "A", RevenuesA});
  PublicBenefitStructure(s);
  s.push_back({1, "AII",
               "PRZYCHODY Z DZIAŁALNOŚCI GOSPODARCZEJ I ZRÓWNANE Z NIMI,w tym zmiana stanu produktów (zwiększenie- "
               "wartość dodatnia,  zmniejszenie - wartość ujemna)"});
  s.push_back({0, "B", "KOSZTY PODSTAWOWEJ DZIAŁALNOŚCI OPERACYJNEJ"});
  PublicBenefitCosts(s, "KOSZTY DZIAŁALNOŚCI POŻYTKU PUBLICZNEGO");
  s.push_back({1, "BII", "KOSZTY DZIAŁALNOŚCI GOSPODARCZEJ"});
  // Depth 2 because BII itself is at depth 1; the kinds below BI1 and BI2 sit one level deeper.
  CostKinds(s, 2, "BII", false);
  s.push_back({0, "C", OtherRevenuesC});
  s.push_back({0, "D", OtherCostsD});
  s.push_back({0, "E", "PODATEK DOCHODOWY"});
  s.push_back({0, "F", "ZYSK /STRATA NETTO  (jednostka prowadząca działalność gospodarczą) ( A - B + C - D - E)"});
  return v;
}

StatementVariant MakeOrganisation() {
  StatementVariant v;
  v.windowClass = "TOrzisOND";
  v.dispatcherCode = 213;
  v.setName = "RZiS_OND";
  v.groupsFile = "RZiS_OND_gr.db";
  v.positionsFile = "RZiS_OND_Podgr.db";
  AnnexFourWindow(v);
  v.titleFirst = "RACHUNEK ZYSKÓW I STRAT dla organizacji NIEprowadzących działalności gospodarczej od  ";
  // A and B are formulas with one term, so they simply take over AI and BI and their own positions
  // are ignored. EI and EII divide E between them and must follow it: E = 250 gives EI = 250 and
  // EII = 0, E = -80 gives EI = 0 and EII = -80 with the sign kept. The conditions exclude each
  // other; exactly 0.01 goes to EII. The current and previous columns are decided separately, so
  // one year may fill EI and the other EII.
  v.groups = {Plain("AI"),
              Formula("A", {{1, "AI"}}),
              Plain("BI1"),
              Plain("BI2"),
              Formula("BI", {{1, "BI1"}, {1, "BI2"}}),
              Formula("B", {{1, "BI"}}),
              Plain("C"),
              Plain("D"),
              Formula("E", {{1, "A"}, {-1, "B"}, {1, "C"}, {-1, "D"}}),
              {"EI", GroupRule::Kind::Surplus, {{1, "E"}}},
              {"EII", GroupRule::Kind::Shortage, {{1, "E"}}}};
  v.printItems = {{"Wdr201a", "&1   RZiS Mikrojednostki NIE prowadzące działalności gospodarczej", "Wdr201aClick", 1,
                   false, "frxRepRZiSOND213a"},
                  {"Wdr201b", "&2   RZiS Mikrojednostki NIE prowadzące działalności gospodarczej - plan",
                   "Wdr201bClick", 2, true, "frxRepRZiSOND213b"}};
  v.statementSubtitle =
      "Rachunek zysków i strat na podstawie załącznika nr 4 ustawy o rachunkowości dla organizacji "
      "nieprowadzących działalności gospodarczej";
  v.planWdrText = " 213b   PLAN  RACHUNKU  ZYSKÓW  I  STRAT organizacje nieprowadzące działalności gospodarczej";
  std::vector<StructureNode>& s = v.structure;
  s.push_back({0, "A", RevenuesA});
  PublicBenefitStructure(s);
  s.push_back({0, "B", "KOSZTY PODSTAWOWEJ DZIALALNOSCI OPERACYJNEJ"});
  PublicBenefitCosts(s, "KOSZTY NIEODPŁATNEJ DZIAŁALNOŚCI POŻYTKU PUBLICZNEGO");
  s.push_back({0, "C", OtherRevenuesC});
  s.push_back({0, "D", OtherCostsD});
  s.push_back({0, "E", "WYNIK FINANSOWY NETTO OGÓŁEM"});
  // EI and EII are groups with their own rules, not positions, although the tree shows them one
  // level below E.
  s.push_back({1, "EI", "Nadwyżka przychodów nad kosztami (wartość dodatnia)"});
  s.push_back({1, "EII", "Nadwyżka kosztów nad przychodami (wartość ujemna)"});
  return v;
}

}  // namespace

// The search takes the first match, so a second item with the same code would never be found. The
// pointer refers into printItems and stays valid only as long as the descriptor lives and that
// vector is not changed.
const PrintItem* StatementVariant::printItem(int code) const {
  // The loop must bind by reference: with a copy, the returned address would point to a local that
  // is already gone.
  for (const PrintItem& item : printItems)
    if (item.printCode == code) return &item;
  // An unknown code is a normal answer, not an error; ownsPrintCode turns this nullptr into false.
  return nullptr;
}

// Nothing is inserted between the parts, so all spacing comes from the blanks inside the three
// titles. In the comparative window the dates D1 and D2 and the company X give "... od  D1 do  D2
// dla X".
std::string StatementVariant::caption(const std::string& dateFrom, const std::string& dateTo,
                                      const std::string& company) const {
  return titleFirst + dateFrom + titleSecond + dateTo + titleThird + company;
}

// The local static is built at the first call, once even when threads race for it, and every later
// call returns the same object. Callers may therefore keep references and pointers to it, and may
// compare descriptors by address.
const StatementVariant& ByFunctionVariant() {
  static const StatementVariant v = MakeByFunction();
  return v;
}

const StatementVariant& ComparativeVariant() {
  static const StatementVariant v = MakeComparative();
  return v;
}

const StatementVariant& SimplifiedResultsVariant() {
  static const StatementVariant v = MakeSimplifiedResults();
  return v;
}

const StatementVariant& MicroUnitVariant() {
  static const StatementVariant v = MakeMicroUnit();
  return v;
}

const StatementVariant& OrganisationVariant() {
  static const StatementVariant v = MakeOrganisation();
  return v;
}

// The first call builds any descriptor that does not exist yet. The pointers refer to statics, so
// they stay valid and are never null. A new descriptor must be added to this list, or
// RegisterStatementSetLayouts will not register its tables.
const std::vector<const StatementVariant*>& AllStatementVariants() {
  static const std::vector<const StatementVariant*> all{&ByFunctionVariant(), &ComparativeVariant(),
                                                        &SimplifiedResultsVariant(), &MicroUnitVariant(),
                                                        &OrganisationVariant()};
  return all;
}

// Both tables of a set are registered from the descriptor that the statement code itself reads, so
// a changed width or column order reaches the registered layout without a second edit.
void RegisterStatementSetLayouts() {
  for (const StatementVariant* v : AllStatementVariants()) {
    qjTables::RegisterSubsystemLayout(StatementGroupsLayout(*v));
    qjTables::RegisterSubsystemLayout(StatementPositionsLayout(*v));
  }
}
