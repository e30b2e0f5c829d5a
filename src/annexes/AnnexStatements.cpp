// The annex profit-and-loss statements: descriptors, result-table layouts, their making and the store.
#include "AnnexStatements.h"

#include <map>

#include "StatementSets.h"
#include "db/dataset.h"
#include "db/table.h"
#include "text/money.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "qjTables.h"

namespace {

// Describes six profit-and-loss statements as data and stores their computed amounts in one-row
// result tables. One builder per statement starts from Base and adds group letters, formulas,
// position codes and the result layout. Statements() builds the six once, and the lookup, the list
// and the layout registration hand out or walk those same objects. StoreAnnexResults reads group
// and position rows into maps, then writes them by field name into the table MakeAnnexResultTable
// creates. A symbol fed by a position or sum must therefore also stand in that statement's symbol
// list.
GroupRule Plain(const char* symbol) { return {symbol, GroupRule::Kind::Plain, {}}; }

// A term is a factor and a group letter, so {{1, "A"}, {-1, "B"}} means A minus B.
GroupRule Formula(const char* symbol, std::vector<GroupRule::Term> terms) {
  return {symbol, GroupRule::Kind::Formula, std::move(terms)};
}

// Plain groups for every letter of `letters`, the computed ones taken from `computed` in their place.
std::vector<GroupRule> Groups(const std::string& letters, std::vector<GroupRule> computed) {
  std::vector<GroupRule> rules;
  // The order of the letters decides the order of the rules. A computed rule whose letter is not
  // among them is dropped, and of two computed rules for one letter the later wins. With letters
  // "ABC" and a formula for C the result is plain A, plain B, formula C.
  for (char c : letters) {
    const std::string symbol(1, c);
    GroupRule rule = Plain(symbol.c_str());
    for (const GroupRule& g : computed)
      if (g.symbol == symbol) rule = g;
    rules.push_back(rule);
  }
  return rules;
}

// The result table's layout: ID, "A" + every symbol, then "B" + every symbol in `previousOrder` (the same list
// unless a table places a previous-year field elsewhere).
db::TableDef ResultLayout(const std::string& fileName, const std::vector<std::string>& symbols,
                          const std::vector<std::string>& previousOrder) {
  db::TableDef def{fileName, {db::autoinc("ID")}, {}};
  // The first letter of a field name is the year and the rest is the line symbol: symbol "A_I"
  // gives AA_I for the current year and BA_I for the previous one. Both lists must hold the same
  // symbols, since the store writes the two fields of a line together.
  for (const std::string& s : symbols) def.fields.push_back(db::flt("A" + s));
  for (const std::string& s : previousOrder) def.fields.push_back(db::flt("B" + s));
  return def;
}

// The question warns that answering yes overwrites opening amounts typed by hand, or zeroes them
// in the first year of use, while no keeps them. Base copies the lines into each variant, so a
// change here reaches all six statements.
const char* const CarryOverLines[] = {"Procedura zamierza wczytać dane z końca poprzedniego roku ",
                                      "i zapisać je jako początek bieżącego roku.",
                                      "Jeśli dane były wprowadzane ręcznie, procedura nadpisze te dane ",
                                      "lub wyzeruje jeśli jest to pierwszy rok użytkowania programu.",
                                      "",
                                      "Czy chcesz wczytać dane z końca poprzedniego roku ?",
                                      "  TAK - wczytaj dane z końca poprzedniego roku",
                                      "  NIE - pozostaw dane wprowadzone ręcznie."};

// What the six statements share: the window of the comparative classic statement with the annex rules.
AnnexStatement Base(int annexNo, bool byFunction, const std::string& setName, const std::string& title,
                    const std::string& description) {
  // Group rules, group letters, position fields, sums and the result layout stay empty here. Each
  // builder must fill what its statement needs after the call.
  AnnexStatement a;
  a.annexNo = annexNo;
  a.byFunction = byFunction;
  // A reference, so each setting below lands in the descriptor that is returned.
  StatementVariant& v = a.variant;
  v.windowClass = "TOrzisZ1P";
  v.dispatcherCode = 0;  // opened by the annex workbenches, not by the print dispatcher
  v.setName = setName;
  // Both definition files derive from the set name: "Z4_Mikro_RZiS" gives Z4_Mikro_RZiS_gr.db and
  // Z4_Mikro_RZiS_podgr.db. The builders name the result file themselves, as the set name plus
  // ".db".
  v.groupsFile = setName + "_gr.db";
  v.positionsFile = setName + "_podgr.db";
  // A group symbol is one letter, and StoreAnnexResults skips group rows whose symbol has any
  // other length. The position codes listed by the builders all fill the three characters allowed
  // below.
  v.groupSymbolWidth = 1;
  v.groupNameWidth = 65;
  v.positionSymbolWidth = 3;
  v.positionNameWidth = 80;
  v.previousBeforeCurrent = true;
  v.titleFirst = title;
  v.titleSecond = "   do  ";
  v.titleThird = "   dla ";
  v.closeCaption = "&Zakończ ";
  v.formulaLabel =
      "Formuła np. [+OWN 010] [-OMA 010-01]  dostępne kody : OWN, OMA, SWN, SMA, SAL gdzie O-obroty  S-saldo ";
  v.importErrorMiddleLine = "-Sprawdź poprawność wpisania formuły. ";
  v.carryOverQuestion.assign(std::begin(CarryOverLines), std::end(CarryOverLines));
  v.groupNameCaption = "GRUPA";
  v.groupCalcCaption = "OBL.";
  v.groupDescriptionCaption = "OPIS";
  v.hidePositionGroupColumn = true;
  v.labelColumn = true;
  v.printItems = {{"Wdr201a", "&1   RACHUNEK ZYSKÓW I STRAT", "Wdr201aClick", 203, false, "frxRepRZiS_Zx"},
                  {"Wdr201b", "&2   RACHUNEK ZYSKÓW I STRAT - plan", "Wdr201bClick", 204, true, "frxRepRZiS_Zx_plan"}};
  v.statementTitle = "Rachunek zysków i strat    ";
  v.amountsHead = "Suma w złotych za okres";
  v.previousHead = "Poprzedni";
  v.currentHead = "Sprawozdawczy";
  v.regonLine = "REGON (numer statystyczny)  : [REGON]";
  v.preparerCaption = "( Nazwisko i imię, podpis osoby sporządzającej )";
  v.managerCaption = "( Nazwisko i imię, podpis kierownika jednostki )";
  v.planWdrText = " 204                                         PLAN  RACHUNKU  ZYSKÓW  I  STRAT ";
  v.planSymbolIsLabel = true;
  v.planFooter = true;
  v.structureView = false;
  v.carryOverOnlyFromPreviousYear = true;
  // Keeps 'of which' lines out of a plain group's sum, since their amounts are already inside the
  // line they belong to. In annex 1 comparative B40 is added, while B41, a part of it, is not.
  v.groupSum = StatementVariant::GroupSum::TenCodes;
  v.extraDescription = description;
  v.statementFooter = "Druk : [DataWydr] [SystemPar]  ";
  return a;
}

// The order given here becomes the order of the fields in the result file, so it is part of the
// file layout and not a matter of taste.
std::vector<std::string> Symbols(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

AnnexStatement InneByFunction() {
  AnnexStatement a =
      Base(1, true, "Z1_Inne_RZiS_K",
           "RACHUNEK ZYSKÓW I STRAT (wariant KALKULACYJNY) dla INNE - na podst.zał.1 - ust.o rachunk. od  ",
           "dla jednostek <b>INNE - wariant kalkulacyjny</b> - na podstawie załącznika nr <b>1</b> "
           "ustawy o rachunkowości </b>");
  a.groupLetters = "ABCDEFGHIJKLMNO";
  // Each formula uses only letters before its own, so working in letter order finds its terms
  // ready. With A 100 and B 60, C is 40; D 10 and E 5 give F 25; G 8 and H 3 give I 30; J 2 and K
  // 4 give L 28; M 5 and N 1 give O 22.
  a.variant.groups = Groups(
      a.groupLetters, {Formula("C", {{1, "A"}, {-1, "B"}}), Formula("F", {{1, "C"}, {-1, "D"}, {-1, "E"}}),
                       Formula("I", {{1, "F"}, {1, "G"}, {-1, "H"}}), Formula("L", {{1, "I"}, {1, "J"}, {-1, "K"}}),
                       Formula("O", {{1, "L"}, {-1, "M"}, {-1, "N"}})});
  // Some codes feed two lines with the same amount: J1A fills both J_I_A and J_I_A_1, and J20
  // fills both J_II and J_II_J. J_I is absent because no single code supplies it; it comes from
  // the sum below.
  a.positionFields = {{"AJ0", {"A_J"}},
                      {"A10", {"A_I"}},
                      {"A20", {"A_II"}},
                      {"BJ0", {"B_J"}},
                      {"B10", {"B_I"}},
                      {"B20", {"B_II"}},
                      {"G10", {"G_I"}},
                      {"G20", {"G_II"}},
                      {"G30", {"G_III"}},
                      {"G40", {"G_IV"}},
                      {"H10", {"H_I"}},
                      {"H20", {"H_II"}},
                      {"H30", {"H_III"}},
                      {"J1A", {"J_I_A", "J_I_A_1"}},
                      {"J1B", {"J_I_B", "J_I_B_1"}},
                      {"J20", {"J_II", "J_II_J"}},
                      {"J30", {"J_III", "J_III_J"}},
                      {"J40", {"J_IV"}},
                      {"J50", {"J_V"}},
                      {"K10", {"K_I", "K_I_J"}},
                      {"K20", {"K_II", "K_II_J"}},
                      {"K30", {"K_III"}},
                      {"K40", {"K_IV"}}};
  // J_I is the total of J1A and J1B. The comparative variant needs no such entry, as its matching
  // line G_I has its own code, G10.
  a.sums = {{"J_I", {"J1A", "J1B"}}};
  const auto symbols = Symbols({"A",       "A_J",  "A_I",    "A_II",  "B",       "B_J",  "B_I",   "B_II",    "C",
                                "D",       "E",    "F",      "G",     "G_I",     "G_II", "G_III", "G_IV",    "H",
                                "H_I",     "H_II", "H_III",  "I",     "J",       "J_I",  "J_I_A", "J_I_A_1", "J_I_B",
                                "J_I_B_1", "J_II", "J_II_J", "J_III", "J_III_J", "J_IV", "J_V",   "K",       "K_I",
                                "K_I_J",   "K_II", "K_II_J", "K_III", "K_IV",    "L",    "M",     "N",       "O"});
  a.resultLayout = ResultLayout("Z1_Inne_RZiS_K.db", symbols, symbols);
  a.resultTableName = "RZiS_Inne_Z1_KT";
  return a;
}

AnnexStatement InneComparative() {
  AnnexStatement a =
      Base(1, false, "Z1_Inne_RZiS_P",
           "RACHUNEK ZYSKÓW I STRAT (wariant PORÓWNAWCZY) dla INNE - na podst.zał.1 - ust.o rachunk. od  ",
           "dla jednostek <b>INNE - wariant porównawczy</b> - na podstawie załącznika nr <b>1</b> "
           "ustawy o rachunkowości </b>");
  a.groupLetters = "ABCDEFGHIJKL";
  // The signs differ from the by-function variant under the same letters: here D is added to C,
  // there it is subtracted. With C 40, D 10 and E 5, F is 45 here and 25 there.
  a.variant.groups = Groups(
      a.groupLetters, {Formula("C", {{1, "A"}, {-1, "B"}}), Formula("F", {{1, "C"}, {1, "D"}, {-1, "E"}}),
                       Formula("I", {{1, "F"}, {1, "G"}, {-1, "H"}}), Formula("L", {{1, "I"}, {-1, "J"}, {-1, "K"}})});
  // The codes ending in J, 1, A or B are details of the line before them and have their own
  // fields: G2J fills G_II_J beside G20 for G_II. Each code here feeds exactly one line.
  a.positionFields = {
      {"AJ0", {"A_J"}},   {"A10", {"A_I"}},    {"A20", {"A_II"}},   {"A30", {"A_III"}},   {"A40", {"A_IV"}},
      {"B10", {"B_I"}},   {"B20", {"B_II"}},   {"B30", {"B_III"}},  {"B40", {"B_IV"}},    {"B41", {"B_IV_1"}},
      {"B50", {"B_V"}},   {"B60", {"B_VI"}},   {"B61", {"B_VI_1"}}, {"B70", {"B_VII"}},   {"B80", {"B_VIII"}},
      {"D10", {"D_I"}},   {"D20", {"D_II"}},   {"D30", {"D_III"}},  {"D40", {"D_IV"}},    {"E10", {"E_I"}},
      {"E20", {"E_II"}},  {"E30", {"E_III"}},  {"G10", {"G_I"}},    {"G1A", {"G_I_A"}},   {"G1B", {"G_I_B"}},
      {"G20", {"G_II"}},  {"G2J", {"G_II_J"}}, {"G30", {"G_III"}},  {"G3J", {"G_III_J"}}, {"G40", {"G_IV"}},
      {"G50", {"G_V"}},   {"H10", {"H_I"}},    {"H1J", {"H_I_J"}},  {"H20", {"H_II"}},    {"H2J", {"H_II_J"}},
      {"H30", {"H_III"}}, {"H40", {"H_IV"}}};
  const auto symbols =
      Symbols({"A",     "A_J",    "A_I",    "A_II",   "A_III",  "A_IV",    "B",      "B_I", "B_II", "B_III",
               "B_IV",  "B_IV_1", "B_V",    "B_VI",   "B_VI_1", "B_VII",   "B_VIII", "C",   "D",    "D_I",
               "D_II",  "D_III",  "D_IV",   "E",      "E_I",    "E_II",    "E_III",  "F",   "G",    "G_I",
               "G_I_A", "G_I_B",  "G_II",   "G_II_J", "G_III",  "G_III_J", "G_IV",   "G_V", "H",    "H_I",
               "H_I_J", "H_II",   "H_II_J", "H_III",  "H_IV",   "I",       "J",      "K",   "L"});
  // The previous-year field of line G.II "of which" stands after BB_II in this table's files.
  std::vector<std::string> previous;
  // G_II_J is left out at its usual place and put in after B_II, so it occurs once and both lists
  // stay equally long. The previous-year fields then run BB_II, BG_II_J, BB_III. The store writes
  // by name and does not depend on this order; the file layout does.
  for (const std::string& s : symbols) {
    if (s == "G_II_J") continue;
    previous.push_back(s);
    if (s == "B_II") previous.push_back("G_II_J");
  }
  a.resultLayout = ResultLayout("Z1_Inne_RZiS_P.db", symbols, previous);
  a.resultTableName = "RZiS_Inne_Z1_PT";
  return a;
}

AnnexStatement Mikro() {
  AnnexStatement a =
      Base(4, false, "Z4_Mikro_RZiS", "RACHUNEK ZYSKÓW I STRAT dla MIKRO - na podst.zał.4 - ust.o rachunk. od  ",
           "dla jednostek <b>MIKRO</b> - na podstawie załącznika nr <b>4</b> ustawy o rachunkowości </b>");
  a.groupLetters = "ABCDEFG";
  // F and G share these terms and so always come to the same amount: A 100, B 70, C 5, D 10 and E
  // 5 give 20 for both. A change to the result formula has to reach both groups, which the shared
  // list ensures.
  const std::vector<GroupRule::Term> result{{1, "A"}, {-1, "B"}, {1, "C"}, {-1, "D"}, {-1, "E"}};
  a.variant.groups = Groups(a.groupLetters, {Formula("F", result), Formula("G", result)});
  a.variant.lockedGroup = "G";
  // G is divided between a profit position, G01, and a loss position, G02. They feed the result
  // lines G_I and G_II listed below, so the codes must agree in both places.
  a.variant.split = {"G", "G01", "G02"};
  a.positionFields = {{"A01", {"A_1"}}, {"B01", {"B_I"}}, {"B02", {"B_II"}}, {"B03", {"B_III"}}, {"B04", {"B_IV"}},
                      {"C01", {"C_1"}}, {"D01", {"D_1"}}, {"G01", {"G_I"}},  {"G02", {"G_II"}}};
  const auto symbols =
      Symbols({"A", "A_1", "B", "B_I", "B_II", "B_III", "B_IV", "C", "C_1", "D", "D_1", "E", "F", "G", "G_I", "G_II"});
  a.resultLayout = ResultLayout("Z4_Mikro_RZiS.db", symbols, symbols);
  a.resultTableName = "RZiS_MikroZ4T";
  return a;
}

AnnexStatement MaleByFunction() {
  AnnexStatement a = Base(5, true, "Z5_Male_RZiS_K",
                          "RACHUNEK ZYSKÓW I STRAT (kalkulacyjny) dla MAŁE - na podst.zał.5 - ust.o rachunk. od  ",
                          "dla jednostek <b>MAŁE - wariant kalkulacyjny</b> - na podstawie załącznika nr <b>5</b> "
                          "ustawy o rachunkowości </b>");
  a.groupLetters = "ABCDEFGHIJKL";
  // With A 100, B 50, C 10 and D 15, E is 25. F 4, G 2, H 3 and I 5 then give J 25, and K 5 leaves
  // L 20.
  a.variant.groups = Groups(a.groupLetters, {Formula("E", {{1, "A"}, {-1, "B"}, {-1, "C"}, {-1, "D"}}),
                                             Formula("J", {{1, "E"}, {1, "F"}, {-1, "G"}, {1, "H"}, {-1, "I"}}),
                                             Formula("L", {{1, "J"}, {-1, "K"}})});
  a.positionFields = {{"F11", {"F_1"}},    {"G11", {"G_1"}},    {"H10", {"H_I"}},   {"H11", {"H_I_1"}},
                      {"H20", {"H_II"}},   {"H21", {"H_II_1"}}, {"H30", {"H_III"}}, {"H31", {"H_III_1"}},
                      {"H40", {"H_IV"}},   {"I10", {"I_I"}},    {"I11", {"I_I_1"}}, {"I20", {"I_II"}},
                      {"I21", {"I_II_1"}}, {"I30", {"I_III"}}};
  const auto symbols = Symbols({"A",   "B",     "C",     "D",      "E",      "F",     "F_1",     "G",    "G_1",
                                "H",   "H_I",   "H_I_1", "H_II",   "H_II_1", "H_III", "H_III_1", "H_IV", "I",
                                "I_I", "I_I_1", "I_II",  "I_II_1", "I_III",  "J",     "K",       "L"});
  a.resultLayout = ResultLayout("Z5_Male_RZiS_K.db", symbols, symbols);
  a.resultTableName = "RZiS_Male_Z5_KT";
  return a;
}

AnnexStatement MaleComparative() {
  AnnexStatement a = Base(5, false, "Z5_Male_RZiS_P",
                          "RACHUNEK ZYSKÓW I STRAT (porównawczy) dla MAŁE - na podst.zał.5 - ust.o rachunk. od  ",
                          "dla jednostek <b>MAŁE - wariant porównawczy</b> - na podstawie załącznika nr <b>5</b> "
                          "ustawy o rachunkowości </b>");
  a.groupLetters = "ABCDEFGHIJ";
  // With A 90 and B 60, C is 30. D 5, E 3, F 2 and G 4 give H 30, and I 6 leaves J 24.
  a.variant.groups = Groups(a.groupLetters, {Formula("C", {{1, "A"}, {-1, "B"}}),
                                             Formula("H", {{1, "C"}, {1, "D"}, {-1, "E"}, {1, "F"}, {-1, "G"}}),
                                             Formula("J", {{1, "H"}, {-1, "I"}})});
  // Detail symbols are spelled in two ways in this table: B51 feeds B_V_1, but D11 feeds D_I1
  // without the second underscore. The spelling is part of the field names, AD_I1 and BD_I1, and
  // must match the symbol list exactly.
  a.positionFields = {{"A10", {"A_I"}},    {"A20", {"A_II"}},  {"A30", {"A_III"}},  {"B10", {"B_I"}},
                      {"B20", {"B_II"}},   {"B30", {"B_III"}}, {"B40", {"B_IV"}},   {"B50", {"B_V"}},
                      {"B51", {"B_V_1"}},  {"B60", {"B_VI"}},  {"B61", {"B_VI_1"}}, {"D10", {"D_I"}},
                      {"D11", {"D_I1"}},   {"E10", {"E_I"}},   {"E11", {"E_I1"}},   {"F10", {"F_I"}},
                      {"F11", {"F_I1"}},   {"F20", {"F_II"}},  {"F21", {"F_II1"}},  {"F30", {"F_III"}},
                      {"F31", {"F_III1"}}, {"F40", {"F_IV"}},  {"G10", {"G_I"}},    {"G11", {"G_I1"}},
                      {"G20", {"G_II"}},   {"G21", {"G_II1"}}, {"G30", {"G_III"}}};
  const auto symbols = Symbols({"A",     "A_I",  "A_II",   "A_III", "B",     "B_I",   "B_II",   "B_III", "B_IV", "B_V",
                                "B_V_1", "B_VI", "B_VI_1", "C",     "D",     "D_I",   "D_I1",   "E",     "E_I",  "E_I1",
                                "F",     "F_I",  "F_I1",   "F_II",  "F_II1", "F_III", "F_III1", "F_IV",  "G",    "G_I",
                                "G_I1",  "G_II", "G_II1",  "G_III", "H",     "I",     "J"});
  a.resultLayout = ResultLayout("Z5_Male_RZiS_P.db", symbols, symbols);
  a.resultTableName = "RZiS_Male_Z5_PT";
  return a;
}

AnnexStatement OrganisationOP() {
  AnnexStatement a =
      Base(6, false, "Z6_OP_RZiS",
           "RACHUNEK ZYSKÓW I STRAT dla Organizacji Pozarządowych - na podst.zał.6 - ust.o rachunk. od  ",
           "dla jednostek <b>OP (organizacje pozarządowe)</b> - na podstawie załącznika nr <b>6</b> ustawy o "
           "rachunkowości </b>");
  a.groupLetters = "ABCDEFGHIJKLMNO";
  // Two partial results, C and F, meet in H. With A 80 and B 50, C is 30; D 20 and E 12 give F 8;
  // G 10 gives H 28; I 2, J 1, K 3 and L 4 give M 28; N 3 leaves O 25.
  a.variant.groups = Groups(a.groupLetters, {Formula("C", {{1, "A"}, {-1, "B"}}), Formula("F", {{1, "D"}, {-1, "E"}}),
                                             Formula("H", {{1, "C"}, {1, "F"}, {-1, "G"}}),
                                             Formula("M", {{1, "H"}, {1, "I"}, {-1, "J"}, {1, "K"}, {-1, "L"}}),
                                             Formula("O", {{1, "M"}, {-1, "N"}})});
  // Only groups A and B have position lines in the result table. The other letters are stored from
  // their group rows alone.
  a.positionFields = {{"A10", {"A_I"}}, {"A20", {"A_II"}}, {"A30", {"A_III"}},
                      {"B10", {"B_I"}}, {"B20", {"B_II"}}, {"B30", {"B_III"}}};
  const auto symbols = Symbols({"A", "A_I", "A_II", "A_III", "B", "B_I", "B_II", "B_III", "C", "D", "E",
                                "F", "G",   "H",    "I",     "J", "K",   "L",    "M",     "N", "O"});
  a.resultLayout = ResultLayout("Z6_OP_RZiS.db", symbols, symbols);
  a.resultTableName = "RZiS_OP_Z6T";
  return a;
}

const std::vector<AnnexStatement>& Statements() {
  // Built at the first call and constant afterwards, so pointers to the elements stay valid for
  // callers to keep.
  static const std::vector<AnnexStatement> all{InneComparative(), InneByFunction(), Mikro(),
                                               MaleComparative(), MaleByFunction(), OrganisationOP()};
  return all;
}

}  // namespace

const AnnexStatement* AnnexStatementOf(int annexNo, int rzisV) {
  // The variant counts only for annexes 1 and 5. Annex 4 with rzisV 1 still finds its single
  // statement, because the flag is forced to false and matches the descriptor.
  const bool byFunction = (annexNo == 1 || annexNo == 5) && rzisV != 0;
  for (const AnnexStatement& a : Statements())
    if (a.annexNo == annexNo && a.byFunction == byFunction) return &a;
  return nullptr;
}

const std::vector<const AnnexStatement*>& AllAnnexStatements() {
  // Holds pointers into the vector of Statements(), not copies, so a statement found here is the
  // same object AnnexStatementOf returns.
  static const std::vector<const AnnexStatement*> all = [] {
    std::vector<const AnnexStatement*> v;
    for (const AnnexStatement& a : Statements()) v.push_back(&a);
    return v;
  }();
  return all;
}

void RegisterAnnexStatementLayouts() {
  // Three layouts for each statement: the group file, the position file and the result file.
  for (const AnnexStatement* a : AllAnnexStatements()) {
    qjTables::RegisterSubsystemLayout(StatementGroupsLayout(a->variant));
    qjTables::RegisterSubsystemLayout(StatementPositionsLayout(a->variant));
    qjTables::RegisterSubsystemLayout(a->resultLayout);
  }
}

void MakeAnnexResultTable(const AnnexStatement& a, const std::string& folder) {
  (void)db::TableBuild::recover(folder, a.resultLayout.fileName);
  // Looked at only after the recovery above, so the decision rests on the state that recovery
  // leaves behind.
  const db::Table::FileLook look = db::Table(folder, a.resultLayout.fileName).fileState();
  switch (look) {
    case db::Table::FileState::Present: return;
    case db::Table::FileState::Damaged: throw look.error();  // never made anew over the stored results
    case db::Table::FileState::Missing: break;
  }
  db::TableBuild build(folder, a.resultLayout);
  db::Table& t = build.table();
  t.append();
  // AA exists in all six layouts, since each symbol list starts with group A. The other amounts
  // are not set here; the store fills them later.
  t.setField("AA", db::Value(0.0));
  t.post();
  const std::vector<db::Error> errors = build.commit();
  (void)errors;  // nothing is consumed
}

void StoreAnnexResults(const AnnexStatement& a, db::Dataset& groups, db::Dataset& positions,
                       const std::string& folder) {
  struct Amounts {
    double current = 0;
    double previous = 0;
  };
  // The group rows in key order, and each group's positions by code.
  std::map<std::string, Amounts> groupRows;
  // Reading moves the caller's cursor to the end of the dataset. If a symbol occurs twice, the
  // last row read wins.
  for (groups.first(); !groups.eof(); groups.next())
    groupRows[groups.field("GSYMB").asString()] = {groups.field("GKWOTA").asFloat(),
                                                   groups.field("GKWOTABO").asFloat()};
  std::map<std::string, std::map<std::string, Amounts>> positionsOf;
  // Keyed first by PSYMBG, then by code, so the same code under two groups stays apart. A repeated
  // code within one group keeps the last row read.
  for (positions.first(); !positions.eof(); positions.next())
    positionsOf[positions.field("PSYMBG").asString()][positions.field("PSYMBP").asString()] = {
        positions.field("PKWOTA").asFloat(), positions.field("PKWOTABO").asFloat()};

  db::Table result(folder, a.resultLayout.fileName);
  result.open();
  // Opened before the first edit and committed after the last letter, so the posts below, one per
  // letter, take effect together or not at all.
  db::Transaction tx(result);
  // Sets both years of one line, for example AJ_II and BJ_II for symbol "J_II". The row must
  // already be in edit or append state.
  const auto write = [&result](const std::string& symbol, const Amounts& x) {
    result.setField("A" + symbol, db::Value(x.current));
    result.setField("B" + symbol, db::Value(x.previous));
  };
  for (const auto& [letter, amounts] : groupRows) {
    // The length test is needed beside the search: find() would also accept an empty symbol, or
    // "AB" as a run of letters within the list.
    if (letter.size() != 1 || a.groupLetters.find(letter) == std::string::npos) continue;
    // Every letter goes into the same first row. An empty table gets that row with the first
    // accepted letter, and the following letters edit it.
    result.first();
    if (result.isEmpty()) result.append();
    else result.edit();
    write(letter, amounts);
    const auto own = positionsOf.find(letter);
    if (own != positionsOf.end()) {
      // The whole list is tried against the positions of this group, and the letter inside a code
      // is not compared with the group: a code A10 filed under group B would feed A_I while B is
      // written. Positions of a group without a group row are never reached.
      for (const AnnexResultLine& line : a.positionFields) {
        const auto found = own->second.find(line.code);
        // A code the group does not hold leaves its fields as they were; they are not set to zero.
        if (found == own->second.end()) continue;
        for (const std::string& symbol : line.symbols) write(symbol, found->second);
      }
      for (const AnnexResultSum& sum : a.sums) {
        Money current, previous;  // whole grosze: exact at any size
        bool any = false;
        for (const std::string& code : sum.codes) {
          const auto found = own->second.find(code);
          if (found == own->second.end()) continue;
          // Adding as Money avoids binary fractions: 0.10 and 0.20 give 0.30, where adding doubles
          // gives slightly more.
          current += Money::ofAmount(found->second.current);
          previous += Money::ofAmount(found->second.previous);
          any = true;
        }
        // With one of the codes present the sum is that amount alone. With none, the line keeps
        // its stored value and is not overwritten with zero.
        if (any) write(sum.symbol, {current.amount(), previous.amount()});
      }
    }
    result.post();
  }
  tx.commit();
  result.close();
}
