// The four annexes' balance sheets as data, and their totals.
#include "AnnexPositions.h"

#include <cassert>
#include <iterator>

#include "db/dataset.h"
#include "text/money.h"
#include "text/polish.h"

namespace {

// The introduction fields every annex has, in their order; an annex's own fields go in after the named ones.
struct Extra {
  // Matched by exact, case-sensitive name in the first pass of IntroductionLayoutOf. It may name a
  // common field or another extra, and must match one of them, or the extra has no place to go.
  const char* after;
  db::FieldDef field;
};

// Builds the introduction table in two passes: the first copies the common fields and drops in
// each extra behind its common anchor, the second places extras whose anchor is itself an extra.
// For annex 1 the run after MetodaWycen becomes SposSporzSpraw, P6_po_polacz, MetRozlPolacz,
// UstWynFinans, RZiS_v, Dane_laczne, DodInfo, and then the P_ID columns.
db::TableDef IntroductionLayoutOf(const std::string& prefix, const std::vector<Extra>& extras) {
  // clang-format off
  std::vector<db::FieldDef> common{db::autoinc("ID"), db::str("KRS", 12), db::i32("CzasOgranicz"),
                                   db::str("DataOdOgr", 10), db::str("DataDoOgr", 10), db::i32("KontDzial"),
                                   db::i32("ZagrKontDzial"), db::memo("OpisZagrKontDzial", 3500),
                                   db::memo("POolitRach", 3500), db::memo("MetodaWycen", 3500),
                                   db::memo("SposSporzSpraw", 3500), db::memo("UstWynFinans", 3500),
                                   db::i32("RZiS_v"), db::memo("DodInfo", 3500)};
  // clang-format on
  for (const char* f : {"P_ID_1A", "P_ID_1B", "P_ID_2", "P_ID_3", "P_ID_4", "P_ID_5", "P_ID_6", "P_ID_7", "P_ID_8",
                        "P_ID_9", "P_ID_10A", "P_ID_10B", "P_ID_11A", "P_ID_11B"})
    common.push_back(db::flt(f));
  // A fresh list is filled instead of inserting into common, because inserting while looping over
  // common would invalidate the loop's iterators.
  std::vector<db::FieldDef> fields;
  for (db::FieldDef& f : common) {
    // The name is copied before the field is moved from on the next line; the comparisons below
    // still need it after f has given up its contents.
    const std::string name = f.name;
    fields.push_back(std::move(f));
    // Extras sharing one common anchor come out in the order they are listed, since each is
    // appended in turn.
    for (const Extra& e : extras)
      if (name == e.after) fields.push_back(e.field);
  }
  // An extra field after another extra one.
  for (const Extra& e : extras) {
    // Skips the extras that the first pass has already placed, so that no column appears twice. A
    // negative result from findField means the name is not in the list yet.
    if (db::findField(fields, e.field.name) >= 0) continue;
    // The anchor is looked up afresh for each extra, because an insertion shifts the positions
    // behind it. In a chain of several extras, each must be listed after the one it hangs on. Two
    // extras hung on the same extra end up in reverse order, as the later one is put directly
    // behind the anchor.
    const int at = db::findField(fields, e.after);
    assert(at >= 0);
    fields.insert(fields.begin() + at + 1, e.field);
  }
  // The empty last list means that this table declares no index, unlike the formula table below.
  return db::TableDef{prefix + "_Bil_Mem_v1_2.db", std::move(fields), {}};
}

// The annexes share this layout and differ in three points: annex 5 alone has an ID column in
// front, and annex 1 has wider SYMB and OPIS columns (20 and 200) than the others (10 and 120).
// Because of the ID, a column's position is not the same in every annex; SYMB is the second column
// in annex 5 and the first elsewhere.
db::TableDef FormulaLayoutOf(const std::string& prefix, bool idKey, int symbolWidth, int descriptionWidth) {
  std::vector<db::FieldDef> fields;
  if (idKey) fields.push_back(db::autoinc("ID"));
  fields.push_back(db::str("SYMB", symbolWidth));
  fields.push_back(db::i32("WIERSZ"));
  fields.push_back(db::str("OPIS", descriptionWidth));
  fields.push_back(db::str("FORMULA", 255));
  // WIERSZX indexes the table by WIERSZ, the statement's row number. The index sits on the row
  // number even in annex 5, where the table also has an ID column.
  return db::TableDef{prefix + "_Bil_Form.db", std::move(fields), {{"WIERSZX", {"WIERSZ"}, false, true}}};
}

// Makes one float column for each position, behind the ID. The order of the names passed in
// becomes the column order of the table, which is why annex 5 can call this again with a
// rearranged list to get a different table from the same positions.
db::TableDef AmountLayoutOf(const std::string& fileName, const std::vector<std::string>& positions) {
  std::vector<db::FieldDef> fields{db::autoinc("ID")};
  for (const std::string& p : positions) fields.push_back(db::flt(p));
  return db::TableDef{fileName, std::move(fields), {}};
}

// What every annex derives from its rows: the stored positions and the layouts of its amount tables.
void Complete(AnnexDef& a) {
  // Rows of kind Total are passed over, so a computed sum never becomes a column of the amount
  // tables. In annex 4, 17 rows give 11 positions, from AA to PB2, and the six CALC rows drop out.
  // The positions keep the order of the rows, so moving a stored row also moves its column.
  for (const AnnexRow& r : a.rows)
    if (r.kind == RowKind::Stored) a.positions.emplace_back(r.field);
  // A list that the annex set beforehand is kept; otherwise the totals are declared in the order
  // they are computed. An annex that wants its own order therefore has to set it before calling
  // Complete.
  if (a.declaredTotals.empty())
    for (const AnnexTotal& t : a.totals) a.declaredTotals.push_back(t.field);
  // Both amount tables get the same columns in the same order here. Annex 5 replaces the
  // end-of-year layout afterwards.
  a.startOfYearLayout = AmountLayoutOf(a.prefix + "_Bil_pocz.db", a.positions);
  a.endOfYearLayout = AmountLayoutOf(a.prefix + "_Bil_rok.db", a.positions);
}

// Functions, not constants: the definitions are built on first use, which may come before this file's own
// constants are made (a caller's constant of another file).
db::Value Zero() { return db::Value(0); }
db::Value One() { return db::Value(1); }
db::Value NoKrs() { return db::Value("0000000000"); }

// Annex 1's rows, its check totals and its totals, in the order the statement shows and computes them.
constexpr AnnexRow InneZ1Rows[] = {
    {1, "CALA", RowKind::Total, "AKTYWA RAZEM (A+B+C+D)"},
    {2, "CALAA", RowKind::Total, "A.  AKTYWA TRWAŁE"},
    {3, "Aktywa_A_I", RowKind::Stored, "I.  Wartości niematerialne i prawne"},
    {4, "Aktywa_A_I_1", RowKind::Stored, "1. Koszty zakończonych prac rozwojowych"},
    {5, "Aktywa_A_I_2", RowKind::Stored, "2. Wartość firmy"},
    {6, "Aktywa_A_I_3", RowKind::Stored, "3. Inne wartości niematerialne i prawne"},
    {7, "Aktywa_A_I_4", RowKind::Stored, "4. Zaliczki na wartości niematerialne i prawne"},
    {8, "CALAAII", RowKind::Total, "II. Rzeczowe aktywa trwałe"},
    {9, "Aktywa_A_II_1", RowKind::Stored, "1. Środki trwałe"},
    {10, "Aktywa_A_II_1_A", RowKind::Stored, "a. Grunty ( w tym prawo użytkowania wieczystego gruntu )"},
    {11, "Aktywa_A_II_1_B", RowKind::Stored,
     "b. Budynki, lokale, prawa do lokali i obiekty inżynierii lądowej i wodnej"},
    {12, "Aktywa_A_II_1_C", RowKind::Stored, "c. Urządzenia techniczne i maszyny"},
    {13, "Aktywa_A_II_1_D", RowKind::Stored, "d. Środki transportu"},
    {14, "Aktywa_A_II_1_E", RowKind::Stored, "e. Inne środki trwałe"},
    {15, "Aktywa_A_II_2", RowKind::Stored, "2. Środki trwałe w budowie"},
    {16, "Aktywa_A_II_3", RowKind::Stored, "3. Zaliczki na środki trwałe w budowie"},
    {17, "CALAAIII", RowKind::Total, "III. Należności długoterminowe"},
    {18, "Aktywa_A_III_1", RowKind::Stored, "1. Od jednostek powiązanych"},
    {19, "Aktywa_A_III_2", RowKind::Stored,
     "2. Od pozostałych jednostek, w których jednostka posiada zaangażowanie w kapitale"},
    {20, "Aktywa_A_III_3", RowKind::Stored, "3. Od pozostałych jednostek"},
    {21, "CALAAIV", RowKind::Total, "IV. Inwestycje długoterminowe"},
    {22, "Aktywa_A_IV_1", RowKind::Stored, "1. Nieruchomości"},
    {23, "Aktywa_A_IV_2", RowKind::Stored, "2. Wartości niematerialne i prawne"},
    {24, "Aktywa_A_IV_3", RowKind::Stored, "3. Długoterminowe aktywa finansowe"},
    {25, "Aktywa_A_IV_3_A", RowKind::Stored, "a) w jednostkach powiązanych"},
    {26, "Aktywa_A_IV_3_A_1", RowKind::Stored, "- udziały lub akcje"},
    {27, "Aktywa_A_IV_3_A_2", RowKind::Stored, "- inne papiery wartościowe"},
    {28, "Aktywa_A_IV_3_A_3", RowKind::Stored, "- udzielone pożyczki"},
    {29, "Aktywa_A_IV_3_A_4", RowKind::Stored, "- Inne długoterminowe aktywa finansowe"},
    {30, "Aktywa_A_IV_3_B", RowKind::Stored,
     "b) w pozostałych jednostkach, w których jednostka posiada zaangażowanie w kapitale"},
    {31, "Aktywa_A_IV_3_B_1", RowKind::Stored, "- udziały lub akcje"},
    {32, "Aktywa_A_IV_3_B_2", RowKind::Stored, "- inne papiery wartościowe"},
    {33, "Aktywa_A_IV_3_B_3", RowKind::Stored, "- udzielone pożyczki"},
    {34, "Aktywa_A_IV_3_B_4", RowKind::Stored, "- Inne długoterminowe aktywa finansowe"},
    {35, "Aktywa_A_IV_3_C", RowKind::Stored, "c) w pozostałych jednostkach"},
    {36, "Aktywa_A_IV_3_C_1", RowKind::Stored, "- udziały lub akcje"},
    {37, "Aktywa_A_IV_3_C_2", RowKind::Stored, "- inne papiery wartościowe"},
    {38, "Aktywa_A_IV_3_C_3", RowKind::Stored, "- udzielone pożyczki"},
    {39, "Aktywa_A_IV_3_C_4", RowKind::Stored, "- Inne długoterminowe aktywa finansowe"},
    {40, "Aktywa_A_IV_4", RowKind::Stored, "4. Inne inwestycje długoterminowe"},
    {41, "CALAAV", RowKind::Total, "V. Długoterminowe rozliczenia międzyokresowe"},
    {42, "Aktywa_A_V_1", RowKind::Stored, "1. Aktywa z tytułu odroczonego podatku dochodowego"},
    {43, "Aktywa_A_V_2", RowKind::Stored, "2. Inne rozliczenia międzyokresowe"},
    {44, "CALAB", RowKind::Total, "B. AKTYWA OBROTOWE"},
    {45, "Aktywa_B_I", RowKind::Stored, "I. Zapasy"},
    {46, "ABI1", RowKind::Stored, "1. Materiały"},
    {47, "ABI2", RowKind::Stored, "2. Półprodukty i produkty w toku"},
    {48, "ABI3", RowKind::Stored, "3. Produkty gotowe"},
    {49, "ABI4", RowKind::Stored, "4. Towary"},
    {50, "ABI5", RowKind::Stored, "5. Zaliczki na dostawy i usługi"},
    {51, "CALABII", RowKind::Total, "II. Należności krótkoterminowe"},
    {52, "Aktywa_B_II_1", RowKind::Stored, "1. Należności od jednostek powiązanych (kontrolowanych)"},
    {53, "CALABII1A", RowKind::Total, "a) z tytułu dostaw i usług, o okresie spłaty:"},
    {54, "ABII1A1", RowKind::Stored, "- do 12 miesięcy"},
    {55, "ABII1A2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {56, "ABII1B", RowKind::Stored, "b) inne należności"},
    {57, "Aktywa_B_II_2", RowKind::Stored,
     "2. Należności od pozostałych jednostek, w których jednostka posiada zaangażowanie w kapitale"},
    {58, "CALABII2A", RowKind::Total, "a) z tytułu dostaw i usług, o okresie spłaty:"},
    {59, "ABII2A1", RowKind::Stored, "- do 12 miesięcy"},
    {60, "ABII2A2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {61, "ABII2B", RowKind::Stored, "b) inne"},
    {62, "Aktywa_B_II_3", RowKind::Stored, "3. Należności od pozostałych jednostek"},
    {63, "CALABII3A", RowKind::Total, "a) z tytułu dostaw i usług, o okresie spłaty:"},
    {64, "Aktywa_B_II_3_A_1", RowKind::Stored, "- do 12 miesięcy"},
    {65, "Aktywa_B_II_3_A_2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {66, "Aktywa_B_II_3_B", RowKind::Stored,
     "b) z tytułu podatków, dotacji, ceł, ubezpieczeń społecznych i zdrowotnych oraz innych tytułów "
     "publicznoprawnych"},
    {67, "Aktywa_B_II_3_C", RowKind::Stored, "c) inne"},
    {68, "Aktywa_B_II_3_D", RowKind::Stored, "d) dochodzone na drodze sądowej"},
    {69, "CALABIII", RowKind::Total, "III. Inwestycje krótkoterminowe"},
    {70, "Aktywa_B_III_1", RowKind::Stored, "1. Krótkoterminowe aktywa finansowe"},
    {71, "Aktywa_B_III_1_A", RowKind::Stored, "a) w jednostkach powiązanych"},
    {72, "ABIII1A1", RowKind::Stored, "- udziały lub akcje"},
    {73, "ABIII1A2", RowKind::Stored, "- inne papiery wartościowe"},
    {74, "ABIII1A3", RowKind::Stored, "- udzielone pożyczki"},
    {75, "ABIII1A4", RowKind::Stored, "- inne krótkoterminowe aktywa finansowe"},
    {76, "Aktywa_B_III_1_B", RowKind::Stored, "b) w pozostałych jednostkach"},
    {77, "ABIII1B1", RowKind::Stored, "- udziały lub akcje"},
    {78, "ABIII1B2", RowKind::Stored, "- inne papiery wartościowe"},
    {79, "ABIII1B3", RowKind::Stored, "- udzielone pożyczki"},
    {80, "ABIII1B4", RowKind::Stored, "- inne krótkoterminowe aktywa finansowe"},
    {81, "Aktywa_B_III_1_C", RowKind::Stored, "c) środki pieniężne i inne aktywa pieniężne"},
    {82, "ABIII1C1", RowKind::Stored, "- środki pieniężne w kasie i na rachunkach"},
    {83, "ABIII1C2", RowKind::Stored, "- inne środki pieniężne"},
    {84, "ABIII1C3", RowKind::Stored, "- inne aktywa pieniężne"},
    {85, "ABIII2", RowKind::Stored, "2. Inne inwestycje krótkoterminowe"},
    {86, "ABIV", RowKind::Stored, "IV. Krótkoterminowe rozliczenia okresowe"},
    {87, "Aktywa_C", RowKind::Stored, "C.  AKTYWA  Należne wpłaty na kapitał (fundusz) podstawowy"},
    {88, "Aktywa_D", RowKind::Stored, "D.  AKTYWA   Udziały (akcje) własne"},
    {89, "CALP", RowKind::Total, "PASYWA RAZEM (A+B)"},
    {90, "CALPA", RowKind::Total, "A.  FUNDUSZ WŁASNY"},
    {91, "PAI", RowKind::Stored, "I.     Kapitał (fundusz) podstawowy"},
    {92, "PAII", RowKind::Stored, "II.    Kapitał (fundusz) zapasowy, w tym"},
    {93, "Pasywa_A_II_1", RowKind::Stored,
     "nadwyżka wartości sprzedaży (wartości emisyjnej) nad wartością nominalną udziałów (akcji)", nullptr, 92},
    {94, "PAIII", RowKind::Stored, "III.   Kapitał (fundusz) z aktualizacji wyceny, w tym"},
    {95, "Pasywa_A_III_1", RowKind::Stored, "z tytułu aktualizacji wartości godziwej", nullptr, 94},
    {96, "Pasywa_A_IV", RowKind::Stored, "IV.   Pozostałe kapitały (fundusze) rezerwowe, w tym:"},
    {97, "Pasywa_A_IV_1", RowKind::Stored, "a. – tworzone zgodnie z umową (statutem) spółki"},
    {98, "Pasywa_A_IV_2", RowKind::Stored, "b. – na udziały (akcje) własne"},
    {99, "PAV", RowKind::Stored, "V.    Zysk (strata) z lat ubiegłych"},
    {100, "PAVI", RowKind::Stored, "VI.   Zysk (strata) netto"},
    {101, "PAVII", RowKind::Stored, "VII.  Odpisy z zysku netto w ciągu roku obrotowego (wielkość ujemna)"},
    {102, "CALPB", RowKind::Total, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA"},
    {103, "CALPBI", RowKind::Total, "I. Rezerwy na zobowiązania"},
    {104, "PBI1", RowKind::Stored, "1. Rezerwa z tytułu odroczonego podatku dochodowego"},
    {105, "CALPBI2", RowKind::Total, "2. Rezerwa na świadczenia emerytalne i podobne"},
    {106, "PBI21", RowKind::Stored, "- długoterminowa"},
    {107, "PBI22", RowKind::Stored, "- krótkoterminowa"},
    {108, "CALPBI3", RowKind::Total, "3. Pozostałe rezerwy"},
    {109, "PBI31", RowKind::Stored, "- długoterminowe"},
    {110, "PBI32", RowKind::Stored, "- krótkoterminowe"},
    {111, "CALPBII", RowKind::Total, "II. Zobowiązania długoterminowe"},
    {112, "Pasywa_B_II_1", RowKind::Stored, "1. Wobec jednostek powiązanych"},
    {113, "Pasywa_B_II_2", RowKind::Stored,
     "2. Wobec pozostałych jednostek, w których jednostka posiada zaangażowanie w kapitale"},
    {114, "CALPBII3", RowKind::Total, "3. Wobec pozostałych jednostek"},
    {115, "Pasywa_B_II_3_A", RowKind::Stored, "a.- kredyty i pożyczki"},
    {116, "Pasywa_B_II_3_B", RowKind::Stored, "b.- z tytułu emisji dłużnych papierów wartościowych"},
    {117, "Pasywa_B_II_3_C", RowKind::Stored, "c.- inne zobowiązania finansowe"},
    {118, "Pasywa_B_II_3_D", RowKind::Stored, "d.- zobowiązania wekslowe"},
    {119, "Pasywa_B_II_3_E", RowKind::Stored, "e.- inne"},
    {120, "CALPBIII", RowKind::Total, "III. Zobowiązania krótkoterminowe"},
    {121, "CALPBIII1", RowKind::Total, "1. Zobowiązania wobec jednostek powiązanych"},
    {122, "CALPBIII1A", RowKind::Total, "a. z tytułu dostaw i usług, o okresie wymagalności :"},
    {123, "PBIII1A1", RowKind::Stored, "- do 12 miesięcy"},
    {124, "PBIII1A2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {125, "PBIII1B", RowKind::Stored, "b.- inne"},
    {126, "CALPBIII2", RowKind::Total,
     "2. Zobowiązania wobec pozostałych jednostek, w których jednostka posiada zaangażowanie w kapitale"},
    {127, "CALPBIII2A", RowKind::Total, "a. z tytułu dostaw i usług, o okresie wymagalności :"},
    {128, "Pasywa_B_III_2_A_1", RowKind::Stored, "- do 12 miesięcy"},
    {129, "Pasywa_B_III_2_A_2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {130, "Pasywa_B_III_2_B", RowKind::Stored, "b.- inne"},
    {131, "CALPBIII3", RowKind::Total, "3. Zobowiązania wobec pozostałych jednostek"},
    {132, "Pasywa_B_III_3_A", RowKind::Stored, "a.- kredyty i pożyczki"},
    {133, "Pasywa_B_III_3_B", RowKind::Stored, "b.- z tytułu emisji dłużnych papierów wartościowych"},
    {134, "Pasywa_B_III_3_C", RowKind::Stored, "c.- inne zobowiązania finansowe"},
    {135, "CALPBIII3D", RowKind::Total, "d. z tytułu dostaw i usług, o okresie wymagalności :"},
    {136, "Pasywa_B_III_3_D_1", RowKind::Stored, "- do 12 miesięcy"},
    {137, "Pasywa_B_III_3_D_2", RowKind::Stored, "- powyżej 12 miesięcy"},
    {138, "Pasywa_B_III_3_E", RowKind::Stored, "e.- zaliczki otrzymane na dostawy i usługi"},
    {139, "Pasywa_B_III_3_F", RowKind::Stored, "f.- zobowiązania wekslowe"},
    {140, "Pasywa_B_III_3_G", RowKind::Stored,
     "g.- z tytułu podatków, ceł, ubezpieczeń społecznych i zdrowotnych oraz innych tytułów publicznoprawnych"},
    {141, "Pasywa_B_III_3_H", RowKind::Stored, "h.- z tytułu wynagrodzeń"},
    {142, "Pasywa_B_III_3_I", RowKind::Stored, "i.- inne zobowiązania"},
    {143, "Pasywa_B_III_4", RowKind::Stored, "4. Fundusze specjalne"},
    {144, "CALPBIV", RowKind::Total, "IV. Rozliczenia międzyokresowe"},
    {145, "PBIV1", RowKind::Stored, "1. Ujemna wartość firmy"},
    {146, "CALPBIV2", RowKind::Total, "2. Inne rozliczenia międzyokresowe"},
    {147, "PBIV2A", RowKind::Stored, "- długoterminowe"},
    {148, "PBIV2B", RowKind::Stored, "- krótkoterminowe"},
};

// Each entry names a computed total that has no row of its own and gives the number of the stored
// row it stands beside. CALAAI goes with row 3: the stored field there is Aktywa_A_I, while CALAAI
// is the sum of rows 4 to 7. The numbers refer to InneZ1Rows, so renumbering rows there means
// changing them here as well.
constexpr CheckTotal InneZ1CheckTotals[] = {
    {"CALAAI", 3, "Wartości niematerialne i prawne (pole kalkulacyjne)"},
    {"CALAAII1", 9, "Środki trwałe (pole kalkulacyjne)"},
    {"CALAAIV3", 24, "Długoterminowe aktywa finansowe (pole kalkulacyjne)"},
    {"CALAAIV3A", 25, "w jednostkach powiązanych (pole kalkulacyjne)"},
    {"CALAAIV3B", 30,
     "w pozostałych jednostkach, w których jednostka posiada zaangażowanie w kapitale (pole kalkulacyjne)"},
    {"CALAAIV3C", 35, "w pozostałych jednostkach (pole kalkulacyjne)"},
    {"CALABI", 45, "Zapasy (pole kalkulacyjne)"},
    {"CALABII1", 52, "Należności od jednostek powiązanych (kontrolowanych) - pole kalkulacyjne"},
    {"CALABII2", 57,
     "Należności od pozostałych jednostek, w których jednostka posiada zaangażowanie w kapitale - (pole "
     "kalkulacyjne)"},
    {"CALABII3", 62, "Należności od pozostałych jednostek (pole kalkulacyjne)"},
    {"CALABIII1", 70, "Krótkoterminowe aktywa finansowe (pole kalkulacyjne)"},
    {"CALABIII1A", 71, "a) w jednostkach powiązanych (pole kalkulacyjne)"},
    {"CALABIII1B", 76, "b) w pozostałych jednostkach (pole kalkulacyjne)"},
    {"CALABIII1C", 81, "c) środki pieniężne i inne aktywa pieniężne (pole kalkulacyjne)"},
    {"CALPAIV", 96, "IV.   Pozostałe kapitały (fundusze) rezerwowe, w tym: (pole kalkulacyjne)"},
};

// The order matters: a total must come after the totals among its terms, since ComputeAnnexTotals
// works through the list once and finds only those already computed. CALAAIV3A, B and C thus
// precede CALAAIV3, and CALP, which needs CALPA and CALPB, closes the list. A total listed too
// early would have its missing term fetched as if it were a stored amount.
std::vector<AnnexTotal> InneZ1Totals() {
  // Where a stored row has a check total, the statement's sums use the stored row, and check
  // totals feed only other check totals. With Aktywa_A_II_1 at 100 and its parts a to e adding up
  // to 90, CALAAII1 gives 90 but CALAAII still counts 100. The difference shows beside row 9
  // without changing the balance. The "of which" rows 93 and 95 are in no total, because PAII and
  // PAIII already contain them.
  return {
      {"CALAAI", {"Aktywa_A_I_1", "Aktywa_A_I_2", "Aktywa_A_I_3", "Aktywa_A_I_4"}},
      {"CALAAII1", {"Aktywa_A_II_1_A", "Aktywa_A_II_1_B", "Aktywa_A_II_1_C", "Aktywa_A_II_1_D", "Aktywa_A_II_1_E"}},
      {"CALAAII", {"Aktywa_A_II_1", "Aktywa_A_II_2", "Aktywa_A_II_3"}},
      {"CALAAIII", {"Aktywa_A_III_1", "Aktywa_A_III_2", "Aktywa_A_III_3"}},
      {"CALAAIV3A", {"Aktywa_A_IV_3_A_1", "Aktywa_A_IV_3_A_2", "Aktywa_A_IV_3_A_3", "Aktywa_A_IV_3_A_4"}},
      {"CALAAIV3B", {"Aktywa_A_IV_3_B_1", "Aktywa_A_IV_3_B_2", "Aktywa_A_IV_3_B_3", "Aktywa_A_IV_3_B_4"}},
      {"CALAAIV3C", {"Aktywa_A_IV_3_C_1", "Aktywa_A_IV_3_C_2", "Aktywa_A_IV_3_C_3", "Aktywa_A_IV_3_C_4"}},
      {"CALAAIV3", {"CALAAIV3A", "CALAAIV3B", "CALAAIV3C"}},
      {"CALAAIV", {"Aktywa_A_IV_1", "Aktywa_A_IV_2", "Aktywa_A_IV_3", "Aktywa_A_IV_4"}},
      {"CALAAV", {"Aktywa_A_V_1", "Aktywa_A_V_2"}},
      {"CALAA", {"Aktywa_A_I", "CALAAII", "CALAAIII", "CALAAIV", "CALAAV"}},
      {"CALABI", {"ABI1", "ABI2", "ABI3", "ABI4", "ABI5"}},
      {"CALABII1A", {"ABII1A1", "ABII1A2"}},
      {"CALABII1", {"CALABII1A", "ABII1B"}},
      {"CALABII2A", {"ABII2A1", "ABII2A2"}},
      {"CALABII2", {"CALABII2A", "ABII2B"}},
      {"CALABII3A", {"Aktywa_B_II_3_A_1", "Aktywa_B_II_3_A_2"}},
      {"CALABII3", {"CALABII3A", "Aktywa_B_II_3_B", "Aktywa_B_II_3_C", "Aktywa_B_II_3_D"}},
      {"CALABII", {"Aktywa_B_II_1", "Aktywa_B_II_2", "Aktywa_B_II_3"}},
      {"CALABIII1A", {"ABIII1A1", "ABIII1A2", "ABIII1A3", "ABIII1A4"}},
      {"CALABIII1B", {"ABIII1B1", "ABIII1B2", "ABIII1B3", "ABIII1B4"}},
      {"CALABIII1C", {"ABIII1C1", "ABIII1C2", "ABIII1C3"}},
      {"CALABIII1", {"CALABIII1A", "CALABIII1B", "CALABIII1C"}},
      {"CALABIII", {"Aktywa_B_III_1", "ABIII2"}},
      {"CALAB", {"Aktywa_B_I", "CALABII", "CALABIII", "ABIV"}},
      {"CALA", {"CALAA", "CALAB", "Aktywa_C", "Aktywa_D"}},
      {"CALPAIV", {"Pasywa_A_IV_1", "Pasywa_A_IV_2"}},
      {"CALPA", {"PAI", "PAII", "PAIII", "Pasywa_A_IV", "PAV", "PAVI", "PAVII"}},
      {"CALPBI2", {"PBI21", "PBI22"}},
      {"CALPBI3", {"PBI31", "PBI32"}},
      {"CALPBI", {"PBI1", "CALPBI2", "CALPBI3"}},
      {"CALPBII3", {"Pasywa_B_II_3_A", "Pasywa_B_II_3_B", "Pasywa_B_II_3_C", "Pasywa_B_II_3_D", "Pasywa_B_II_3_E"}},
      {"CALPBII", {"Pasywa_B_II_1", "Pasywa_B_II_2", "CALPBII3"}},
      {"CALPBIII1A", {"PBIII1A1", "PBIII1A2"}},
      {"CALPBIII1", {"CALPBIII1A", "PBIII1B"}},
      {"CALPBIII2A", {"Pasywa_B_III_2_A_1", "Pasywa_B_III_2_A_2"}},
      {"CALPBIII2", {"CALPBIII2A", "Pasywa_B_III_2_B"}},
      {"CALPBIII3D", {"Pasywa_B_III_3_D_1", "Pasywa_B_III_3_D_2"}},
      {"CALPBIII3",
       {"Pasywa_B_III_3_A", "Pasywa_B_III_3_B", "Pasywa_B_III_3_C", "CALPBIII3D", "Pasywa_B_III_3_E",
        "Pasywa_B_III_3_F", "Pasywa_B_III_3_G", "Pasywa_B_III_3_H", "Pasywa_B_III_3_I"}},
      {"CALPBIII", {"CALPBIII1", "CALPBIII2", "CALPBIII3", "Pasywa_B_III_4"}},
      {"CALPBIV2", {"PBIV2A", "PBIV2B"}},
      {"CALPBIV", {"PBIV1", "CALPBIV2"}},
      {"CALPB", {"CALPBI", "CALPBII", "CALPBIII", "CALPBIV"}},
      {"CALP", {"CALPA", "CALPB"}},
  };
}

// Rows, prefix and totals have to be filled in before Complete runs, and the prefix before the
// layout helpers too, as the file names are built from it. The other three builders follow the
// same order.
AnnexDef MakeInneZ1() {
  AnnexDef a;
  a.annexNo = 1;
  a.prefix = "Z1_Inne";
  // The rows are copied into the definition, but their names and captions remain pointers to
  // string literals. Those last for the whole program, so handing them out as plain pointers needs
  // no ownership.
  a.rows.assign(std::begin(InneZ1Rows), std::end(InneZ1Rows));
  a.checkTotals.assign(std::begin(InneZ1CheckTotals), std::end(InneZ1CheckTotals));
  a.totals = InneZ1Totals();
  // clang-format off
  a.carriedIntroduction = {"PKD", "KRS", "CzasOgranicz", "Dane_laczne", "KontDzial", "ZagrKontDzial",
                           "OpisZagrKontDzial", "P6_po_polacz", "MetRozlPolacz", "POolitRach", "MetodaWycen",
                           "UstWynFinans", "SposSporzSpraw", "RZiS_v", "DodInfo"};
  // clang-format on
  a.introductionDefaults = {{"PKD", db::Value("00000")}, {"KRS", NoKrs()},      {"CzasOgranicz", Zero()},
                            {"Dane_laczne", Zero()},     {"KontDzial", Zero()}, {"ZagrKontDzial", Zero()},
                            {"P6_po_polacz", One()},     {"RZiS_v", Zero()}};
  a.formulaLayout = FormulaLayoutOf(a.prefix, false, 20, 200);
  // MetRozlPolacz hangs on P6_po_polacz, which is an extra field itself, so it is the one entry
  // here that the second pass of IntroductionLayoutOf has to place. The other three follow common
  // fields and are placed in the first pass.
  a.introductionLayout = IntroductionLayoutOf(a.prefix, {{"KRS", db::str("PKD", 6)},
                                                         {"SposSporzSpraw", db::i32("P6_po_polacz")},
                                                         {"P6_po_polacz", db::memo("MetRozlPolacz", 3500)},
                                                         {"RZiS_v", db::i32("Dane_laczne")}});
  // Comes last because it reads the rows, the prefix and the totals set above; a row added after
  // this call would have no column in the amount tables.
  Complete(a);
  return a;
}

// The smallest of the statements: most of its sums have a single stored term, and the detail rows
// are shown without being added. It has no check totals and no of-which checks, so those lists
// stay empty.
AnnexDef MakeMikroZ4() {
  AnnexDef a;
  a.annexNo = 4;
  a.prefix = "Z4_Mikro";
  // The second caption is nullptr where the row has just one. The last number is the row that this
  // one is a part of, or 0 for none: AB1 and AB2 name row 5 because they are already included in
  // AB.
  a.rows = {
      {1, "CALCA", RowKind::Total, "AKTYWA RAZEM (A+B+C+D)", nullptr, 0},
      {2, "CALCAA", RowKind::Total, "A.  AKTYWA TRWAŁE, w tym:", nullptr, 0},
      {3, "AA", RowKind::Stored, "- w tym: środki trwałe", "I.  Środki trwałe", 0},
      {4, "CALCAB", RowKind::Total, "B. AKTYWA OBROTOWE", "B. AKTYWA OBROTOWE , w tym:", 0},
      {5, "AB", RowKind::Stored, "Aktywa obrotowe, w tym:", "I.  Aktywa  obrotowe, w tym:", 0},
      {6, "AB1", RowKind::Stored, "- zapasy", "-  Zapasy", 5},
      {7, "AB2", RowKind::Stored, "- należności krótkoterminowe", "-  Należności krótkoterminowe", 5},
      {8, "AC", RowKind::Stored, "C. AKTYWA Należne wpłaty na kapitał (fundusz)  podstawowy",
       "C. Należne wpłaty na KAPITAŁ (fundusz) PODSTAWOWY", 0},
      {9, "AD", RowKind::Stored, "D. AKTYWA Udziały (akcje) własne", "D. Udziały (akcje) własne", 0},
      {10, "CALCP", RowKind::Total, "PASYWA RAZEM (A+B)", "PASYWA  RAZEM (A+B)", 0},
      {11, "CALCPA", RowKind::Total, "A.  KAPITAŁ (FUNDUSZ) WŁASNY, w tym:", nullptr, 0},
      {12, "PA", RowKind::Stored, "Kapitał (fundusz) własny, w tym:", "I.  Kapitał (fundusz) własny, w tym:", 0},
      {13, "PA1", RowKind::Stored, "- kapitał (fundusz) podstawowy", "1.- kapitał (fundusz) podstawowy", 12},
      {14, "CALCPB", RowKind::Total, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", nullptr, 0},
      {15, "PB", RowKind::Stored,
       "Zobowiązania i rezerwy na zobowiązania, w tym:", "I.  Zobowiązania i rezerwy na zobowiązania, w tym:", 0},
      {16, "PB1", RowKind::Stored, "- rezerwy na zobowiązania", "1.  Rezerwy na zobowiązania", 15},
      {17, "PB2", RowKind::Stored, "- zobowiązania z tytułu kredytów i pożyczek",
       "2 . Zobowiązania z tytułu kredytów i pożyczek", 15},
  };
  // The detail rows AB1, AB2, PA1, PB1 and PB2 are left out on purpose of counting each amount
  // once. With AB at 100, AB1 at 30 and AB2 at 50, CALCAB is 100; adding the parts as well would
  // give 180. CALCA and CALCP stand after the subtotals they use.
  a.totals = {{"CALCAA", {"AA"}}, {"CALCAB", {"AB"}}, {"CALCA", {"CALCAA", "CALCAB", "AC", "AD"}},
              {"CALCPA", {"PA"}}, {"CALCPB", {"PB"}}, {"CALCP", {"CALCPA", "CALCPB"}}};
  // Each name here is a column of the introduction layout built below, so a renamed column has to
  // be renamed in both places. As in the other annexes, the ID, the two date fields DataOdOgr and
  // DataDoOgr, and the P_ID columns are not in the list.
  a.carriedIntroduction = {"KRS",           "CzasOgranicz",      "ZasadyRach", "KontDzial",
                           "ZagrKontDzial", "OpisZagrKontDzial", "POolitRach", "MetodaWycen",
                           "UstWynFinans",  "SposSporzSpraw",    "RZiS_v",     "DodInfo"};
  a.introductionDefaults = {
      {"KRS", NoKrs()}, {"CzasOgranicz", Zero()}, {"KontDzial", Zero()}, {"ZagrKontDzial", Zero()}, {"RZiS_v", Zero()}};
  a.formulaLayout = FormulaLayoutOf(a.prefix, false, 10, 120);
  // ZasadyRach goes directly behind the two date fields and before KontDzial, a place that no
  // other annex uses for an extra field.
  a.introductionLayout = IntroductionLayoutOf(a.prefix, {{"DataDoOgr", db::memo("ZasadyRach", 3500)}});
  Complete(a);
  return a;
}

// Annex 5's rows, in the order the statement shows them.
constexpr AnnexRow MaleZ5Rows[] = {
    {1, "CALCA", RowKind::Total, "AKTYWA RAZEM (A+B+C+D)"},
    {2, "CALCAA", RowKind::Total, "A.  AKTYWA TRWAŁE"},
    {3, "Aktywa_A_I", RowKind::Stored, "I. Wartości niematerialne i prawne"},
    {4, "Aktywa_A_II", RowKind::Stored, "II. Rzeczowe aktywa trwałe, w tym:"},
    {5, "Aktywa_A_II_1", RowKind::Stored, "– środki trwałe", nullptr, 4},
    {6, "Aktywa_A_II_2", RowKind::Stored, "– środki trwałe w budowie", nullptr, 4},
    {7, "Aktywa_A_III", RowKind::Stored, "III. Należności długoterminowe"},
    {8, "Aktywa_A_IV", RowKind::Stored, "IV. Inwestycje długoterminowe, w tym:"},
    {9, "Aktywa_A_IV_1", RowKind::Stored, "– nieruchomości", nullptr, 8},
    {10, "Aktywa_A_IV_2", RowKind::Stored, "– długoterminowe aktywa finansowe", nullptr, 8},
    {11, "Aktywa_A_V", RowKind::Stored, "V. Długoterminowe rozliczenia międzyokresowe"},
    {12, "CALCAB", RowKind::Total, "B. AKTYWA OBROTOWE"},
    {13, "Aktywa_B_I", RowKind::Stored, "I. Zapasy"},
    {14, "Aktywa_B_II", RowKind::Stored, "II. Należności krótkoterminowe, w tym:"},
    {15, "Aktywa_B_II_A", RowKind::Stored, "a) z tytułu dostaw i usług, w tym:", nullptr, 14},
    {16, "Aktywa_B_II_A_1", RowKind::Stored, "-  do 12 miesięcy", nullptr, 15},
    {17, "Aktywa_B_II_A_2", RowKind::Stored, "-  powyżej 12 miesięcy", nullptr, 15},
    {18, "Aktywa_B_III", RowKind::Stored, "III. Inwestycje krótkoterminowe, w tym:"},
    {19, "Aktywa_B_III_A", RowKind::Stored, "a) krótkoterminowe aktywa finansowe, w tym:", nullptr, 18},
    {20, "Aktywa_B_III_A_1", RowKind::Stored, "- środki pieniężne w kasie i na rachunkach", nullptr, 19},
    {21, "Aktywa_B_IV", RowKind::Stored, "IV. Krótkoterminowe rozliczenia międzyokresowe"},
    {22, "Aktywa_C", RowKind::Stored, "C. Należne wpłaty na kapitał (fundusz) podstawowy"},
    {23, "Aktywa_D", RowKind::Stored, "D. Udziały (akcje) własne"},
    {24, "CALCP", RowKind::Total, "PASYWA RAZEM (A+B)", "PASYWA  RAZEM (A+B)", 0},
    {25, "CALCPA", RowKind::Total, "A.  KAPITAŁ (fundusz) WŁASNY", "A.  KAPITAŁ (fundusz)  WŁASNY", 0},
    {26, "Pasywa_A_I", RowKind::Stored, "I.    Kapitał (fundusz) podstawowy"},
    {27, "Pasywa_A_II", RowKind::Stored,
     "II.   Kapitał (fundusz) zapasowy, w tym:", "II. Kapitał (fundusz) zapasowy, w tym", 0},
    {28, "Pasywa_A_II_1", RowKind::Stored,
     "- nadwyżka wartości sprzedaży (wartości emisyjnej) nad wartością nominalną udziałów (akcji)", nullptr, 27},
    {29, "Pasywa_A_III", RowKind::Stored, "III.  Kapitał (fundusz) z aktualizacji wyceny, w tym:"},
    {30, "Pasywa_A_III_1", RowKind::Stored, "- z tytułu aktualizacji wartości godziwej", nullptr, 29},
    {31, "Pasywa_A_IV", RowKind::Stored, "IV.  Pozostałe kapitały (fundusze) rezerwowe"},
    {32, "Pasywa_A_V", RowKind::Stored, "V.   Zysk (strata) z lat ubiegłych"},
    {33, "Pasywa_A_VI", RowKind::Stored, "VI.  Zysk (strata) netto"},
    {34, "Pasywa_A_VII", RowKind::Stored, "VII. Odpisy z zysku netto w ciągu roku obrotowego (wielkość ujemna)"},
    {35, "CALCPB", RowKind::Total, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA"},
    {36, "Pasywa_B_I", RowKind::Stored, "I.   Rezerwy na zobowiązania, w tym:"},
    {37, "Pasywa_B_I_1", RowKind::Stored, "- rezerwa na świadczenia emerytalne i podobne", nullptr, 36},
    {38, "Pasywa_B_II", RowKind::Stored, "II. Zobowiązania długoterminowe, w tym:"},
    {39, "Pasywa_B_II_1", RowKind::Stored, "- z tytułu kredytów i pożyczek", nullptr, 38},
    {40, "Pasywa_B_III", RowKind::Stored, "III. Zobowiązania krótkoterminowe, w tym:"},
    {41, "Pasywa_B_III_A", RowKind::Stored, "a) z tytułu kredytów i pożyczek", nullptr, 40},
    {42, "Pasywa_B_III_B", RowKind::Stored, "b) z tytułu dostaw i usług, w tym:", nullptr, 40},
    {43, "Pasywa_B_III_B_1", RowKind::Stored, "-  do 12 miesięcy", "– Do 12 miesięcy", 42},
    {44, "Pasywa_B_III_B_2", RowKind::Stored, "-  Powyżej 12 miesięcy", nullptr, 42},
    {45, "Pasywa_B_III_C", RowKind::Stored, "c) fundusze specjalne", nullptr, 40},
    {46, "Pasywa_B_IV", RowKind::Stored, "IV. Rozliczenia międzyokresowe"},
};

// This annex departs from the others in three ways: it declares its totals in an order of its own,
// it lists of-which checks, and its two amount tables have different column orders. The last of
// these is arranged after Complete, the first before it.
AnnexDef MakeMaleZ5() {
  AnnexDef a;
  a.annexNo = 5;
  a.prefix = "Z5_Male";
  a.rows.assign(std::begin(MaleZ5Rows), std::end(MaleZ5Rows));
  // Only the rows with Roman numerals, and C and D, are added; the rows below them are parts at up
  // to two further levels. With Aktywa_B_II at 100, Aktywa_B_II_A at 80 and Aktywa_B_II_A_1 at 60,
  // CALCAB takes the 100 and ignores the other two. A new detail row therefore needs no entry
  // here, but a new main row does.
  a.totals = {
      {"CALCAA", {"Aktywa_A_I", "Aktywa_A_II", "Aktywa_A_III", "Aktywa_A_IV", "Aktywa_A_V"}},
      {"CALCAB", {"Aktywa_B_I", "Aktywa_B_II", "Aktywa_B_III", "Aktywa_B_IV"}},
      {"CALCA", {"CALCAA", "CALCAB", "Aktywa_C", "Aktywa_D"}},
      {"CALCPA",
       {"Pasywa_A_I", "Pasywa_A_II", "Pasywa_A_III", "Pasywa_A_IV", "Pasywa_A_V", "Pasywa_A_VI", "Pasywa_A_VII"}},
      {"CALCPB", {"Pasywa_B_I", "Pasywa_B_II", "Pasywa_B_III", "Pasywa_B_IV"}},
      {"CALCP", {"CALCPA", "CALCPB"}}};
  // These are the same six fields as in the totals above, but in the order of the statement's rows
  // (1, 2, 12, 24, 25, 35) instead of the order of computing. The values do not depend on this
  // order, since they are set by name. A total added above must be added here too, because
  // Complete leaves a filled list alone.
  a.declaredTotals = {"CALCA", "CALCAA", "CALCAB", "CALCP", "CALCPA", "CALCPB"};
  // Each entry starts with the containing row, followed by the rows that are parts of it: rows 5
  // and 6 belong to row 4, and rows 9 and 10 to row 8. Other groups, such as rows 16 and 17 under
  // row 15, have no entry.
  a.ofWhichChecks = {{"Aktywa_A_II", "Aktywa_A_II_1", "Aktywa_A_II_2"},
                     {"Aktywa_A_IV", "Aktywa_A_IV_1", "Aktywa_A_IV_2"}};
  a.carriedIntroduction = {"KRS",        "CzasOgranicz",    "KontDzial",    "ZagrKontDzial", "OpisZagrKontDzial",
                           "POolitRach", "MetodaWycen",     "UstWynFinans", "RZiS_v",        "SposSporzSpraw",
                           "DodInfo",    "ZasadyUproszczen"};
  a.introductionDefaults = {
      {"KRS", NoKrs()}, {"CzasOgranicz", Zero()}, {"KontDzial", Zero()}, {"ZagrKontDzial", Zero()}, {"RZiS_v", Zero()}};
  // The first argument after the prefix gives this formula table its ID column, which the other
  // annexes' formula tables do not have.
  a.formulaLayout = FormulaLayoutOf(a.prefix, true, 10, 120);
  // Both anchors are common fields, so the first pass places them. The table's end before the P_ID
  // columns reads RZiS_v, Dane_laczne, DodInfo, ZasadyUproszczen.
  a.introductionLayout = IntroductionLayoutOf(
      a.prefix, {{"RZiS_v", db::i32("Dane_laczne")}, {"DodInfo", db::memo("ZasadyUproszczen", 3500)}});
  // Has to run before the reordering below, which starts from the positions it collects and
  // replaces the end-of-year layout it makes.
  Complete(a);
  // The end-of-year table keeps the special funds last.
  std::vector<std::string> endOrder;
  // Copies the positions in row order without the special funds, which are then appended. Since
  // Pasywa_B_IV is the one position behind them, the effect is that the last two columns change
  // places: the start-of-year table ends in Pasywa_B_III_C, Pasywa_B_IV and the end-of-year table
  // in Pasywa_B_IV, Pasywa_B_III_C.
  for (const std::string& p : a.positions)
    if (p != "Pasywa_B_III_C") endOrder.push_back(p);
  endOrder.emplace_back("Pasywa_B_III_C");
  // Just the layout changes; a.positions stays in row order. The columns of the two amount tables
  // must therefore be matched by name, as pairing them by index would swap the last two amounts.
  a.endOfYearLayout = AmountLayoutOf(a.prefix + "_Bil_rok.db", endOrder);
  return a;
}

// The one statement here whose assets end at C, so its grand total has three terms instead of
// four. Nothing in it is an "of which" row, and it needs neither check totals nor of-which checks.
AnnexDef MakeOPZ6() {
  AnnexDef a;
  a.annexNo = 6;
  a.prefix = "Z6_OP";
  a.rows = {
      {1, "CALCA", RowKind::Total, "AKTYWA RAZEM (A+B+C)", nullptr},
      {2, "CALCAA", RowKind::Total, "A.  AKTYWA TRWAŁE", nullptr},
      {3, "AAI", RowKind::Stored, "I.   Wartości niematerialne i prawne", "I. Wartości niematerialne i prawne"},
      {4, "AAII", RowKind::Stored, "II.  Rzeczowe aktywa trwałe", "II. Rzeczowe aktywa trwałe"},
      {5, "AAIII", RowKind::Stored, "III.  Należności długoterminowe", "III. Należności długoterminowe"},
      {6, "AAIV", RowKind::Stored, "IV. Inwestycje długoterminowe", "IV. Inwestycje długoterminowe"},
      {7, "AAV", RowKind::Stored, "V. Długoterminowe rozliczenia międzyokresowe", nullptr},
      {8, "CALCAB", RowKind::Total, "B. AKTYWA OBROTOWE", nullptr},
      {9, "ABI", RowKind::Stored, "I.    Zapasy", "I. Zapasy"},
      {10, "ABII", RowKind::Stored, "II.   Należności krótkoterminowe", "II. Należności krótkoterminowe"},
      {11, "ABIII", RowKind::Stored, "III.  Inwestycje krótkoterminowe", "III. Inwestycje krótkoterminowe"},
      {12, "ABIV", RowKind::Stored, "IV. Krótkoterminowe rozliczenia międzyokresowe", nullptr},
      {13, "ACI", RowKind::Stored, "C. AKTYWA  Należne wpłaty na fundusz statutowy",
       "C. Należne wpłaty na fundusz statutowy"},
      {14, "CALCP", RowKind::Total, "PASYWA RAZEM (A+B)", "PASYWA  RAZEM (A+B)"},
      {15, "CALCPA", RowKind::Total, "A.  FUNDUSZ WŁASNY, w tym", "A.  FUNDUSZ WŁASNY"},
      {16, "PAI", RowKind::Stored, "I.    Fundusz statutowy", "I. Fundusz statutowy"},
      {17, "PAII", RowKind::Stored, "II.   Pozostałe fundusze", "II. Pozostałe fundusze"},
      {18, "PAIII", RowKind::Stored, "III.  Zysk (strata) z lat ubiegłych", "III. Zysk (strata) z lat ubiegłych"},
      {19, "PAIV", RowKind::Stored, "IV. Zysk (strata) netto", nullptr},
      {20, "CALCPB", RowKind::Total, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", nullptr},
      {21, "PBI", RowKind::Stored, "I.    Rezerwy na zobowiązania", "I. Rezerwy na zobowiązania"},
      {22, "PBII", RowKind::Stored, "II.   Zobowiązania długoterminowe", "II. Zobowiązania długoterminowe"},
      {23, "PBIII", RowKind::Stored, "III.  Zobowiązania krótkoterminowe", "III. Zobowiązania krótkoterminowe"},
      {24, "PBIV", RowKind::Stored, "IV. Rozliczenia międzyokresowe", nullptr},
  };
  // Each of the 18 stored rows enters the sums exactly once: ACI directly in CALCA, the others
  // through one of the four subtotals. A row added to the table above has to be added to one of
  // these lists too, or the totals will leave it out.
  a.totals = {{"CALCAA", {"AAI", "AAII", "AAIII", "AAIV", "AAV"}},
              {"CALCAB", {"ABI", "ABII", "ABIII", "ABIV"}},
              {"CALCA", {"CALCAA", "CALCAB", "ACI"}},
              {"CALCPA", {"PAI", "PAII", "PAIII", "PAIV"}},
              {"CALCPB", {"PBI", "PBII", "PBIII", "PBIV"}},
              {"CALCP", {"CALCPA", "CALCPB"}}};
  // RZiS_v is neither carried nor given a default in this annex, unlike in the other three,
  // although the shared part of the introduction layout still gives the table that column.
  a.carriedIntroduction = {"KRS",        "CzasOgranicz", "KontDzial",    "ZagrKontDzial", "OpisZagrKontDzial",
                           "POolitRach", "MetodaWycen",  "UstWynFinans", "ZasadyRachunk", "SposSporzSpraw",
                           "DodInfo"};
  a.introductionDefaults = {
      {"KRS", NoKrs()}, {"CzasOgranicz", Zero()}, {"KontDzial", Zero()}, {"ZagrKontDzial", Zero()}};
  a.formulaLayout = FormulaLayoutOf(a.prefix, false, 10, 120);
  a.introductionLayout = IntroductionLayoutOf(a.prefix, {{"OpisZagrKontDzial", db::memo("ZasadyRachunk", 3500)}});
  Complete(a);
  return a;
}

}  // namespace

// Returns nullptr in two cases that the caller cannot tell apart: the row is a total, or there is
// no such row. In annex 4, row 3 gives "AA", while row 4 (CALCAB) and row 99 both give nullptr.
// Use RowOfField to reach total rows as well.
const char* AnnexDef::PositionOfRow(int wiersz) const {
  for (const AnnexRow& r : rows)
    if (r.row == wiersz) return r.kind == RowKind::Stored ? r.field : nullptr;
  return nullptr;
}

// Searches stored and total rows alike, ignoring ASCII case. Annex 1's check totals have no row,
// so CALAAI gives nullptr. The result points into this definition's rows and is valid as long as
// they are. Field names have a meaning only within one annex: PAIII is the revaluation capital in
// annex 1 but the result of earlier years in annex 6.
const AnnexRow* AnnexDef::RowOfField(std::string_view field) const {
  for (const AnnexRow& r : rows)
    if (text::equalNoCaseAscii(r.field, field)) return &r;
  return nullptr;
}

// The definition is built once, on the first call, and the language makes that safe when several
// threads call at the same time. Later calls return the same object, so pointers and references to
// it can be kept until the program ends.
const AnnexDef& AnnexInneZ1() {
  static const AnnexDef a = MakeInneZ1();
  return a;
}

const AnnexDef& AnnexMikroZ4() {
  static const AnnexDef a = MakeMikroZ4();
  return a;
}

const AnnexDef& AnnexMaleZ5() {
  static const AnnexDef a = MakeMaleZ5();
  return a;
}

const AnnexDef& AnnexOPZ6() {
  static const AnnexDef a = MakeOPZ6();
  return a;
}

// Holds the annexes in the order of their numbers 1, 4, 5 and 6. The pointers stay good because
// each refers to a function's static object, not to a copy. The first call builds whichever
// definitions do not exist yet.
const std::vector<const AnnexDef*>& AllAnnexes() {
  static const std::vector<const AnnexDef*> all{&AnnexInneZ1(), &AnnexMikroZ4(), &AnnexMaleZ5(), &AnnexOPZ6()};
  return all;
}

// The number is the annex's own and not an index into the list, so 4 finds the second entry, and a
// number without a definition, such as 2, gives nullptr. Callers have to check for that.
const AnnexDef* AnnexOf(int annexNo) {
  for (const AnnexDef* a : AllAnnexes())
    if (a->annexNo == annexNo) return a;
  return nullptr;
}

// Works through the annex's totals once, in list order, taking each term from the totals already
// computed or else from the callback. In annex 4, with AA 100, AB 50, AC 10 and AD 0, it gets
// CALCAA 100 and CALCAB 50, then CALCA 160. The result holds the check totals too, and is keyed by
// field name.
std::map<std::string, double, std::less<>> ComputeAnnexTotals(const AnnexDef& annex,
                                                              const std::function<double(std::string_view)>& amount) {
  // The std::less<> comparator lets find take a string_view directly, without making a std::string
  // for each lookup.
  std::map<std::string, double, std::less<>> totals;
  for (const AnnexTotal& t : annex.totals) {
    Money sum;  // whole grosze: exact at any size
    for (const char* term : t.terms) {
      // Computed totals are looked up first, so the callback is not asked for a total that stands
      // earlier in the list. The lookup is case-sensitive: a term has to be spelled exactly like
      // the total's field.
      const auto computed = totals.find(std::string_view(term));
      // Each term is turned into grosze before it is added: 0.10 and 0.20 become 10 and 20 and
      // give exactly 0.30, where adding the doubles would give slightly more. Terms are never
      // subtracted; a deduction such as Pasywa_A_VII has to be stored as a negative amount, so
      // 1000, 200 and -50 add up to 1150.
      sum += Money::ofAmount(computed != totals.end() ? computed->second : amount(term));
    }
    totals[t.field] = sum.amount();
  }
  return totals;
}

// Fills in the totals of one record from its own stored amounts. It can be called directly on a
// record, or through the handler that AddAnnexTotals installs.
void AnnexTotalsCalcFields(const AnnexDef& annex, db::CalcRecord& record) {
  // The whole set is computed before the first field is written, so no sum is read back from a
  // half-updated record. Capturing the record by reference is fine here, since the lambda is not
  // kept beyond this call.
  const auto totals =
      ComputeAnnexTotals(annex, [&record](std::string_view field) { return record.field(field).asFloat(); });
  // Writes every computed total, not just the declared ones, so the annex's declaredTotals must
  // name the same fields as its totals. The map hands them out sorted by name, which makes no
  // difference, as each is set by its field name.
  for (const auto& [field, value] : totals) record.set(field, db::Value(value));
}

// Gives a dataset of amounts its calculated columns: it first declares one float field for each
// declared total, then installs the handler that fills them in. The order of declaredTotals is the
// order in which the fields are added.
void AddAnnexTotals(const AnnexDef& annex, db::Dataset& amounts) {
  for (const char* field : annex.declaredTotals) amounts.addCalculatedField(db::flt(field));
  // The handler keeps a reference to the annex, not a copy, so the definition must live as long as
  // the dataset can call it. The shared definitions returned by AnnexInneZ1 and its siblings do; a
  // local AnnexDef would not.
  amounts.setOnCalcFields([&annex](db::CalcRecord& record) { AnnexTotalsCalcFields(annex, record); });
}
