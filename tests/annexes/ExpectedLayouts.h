// The fields of the sixteen annex table files written out by hand, as the statutory forms and the e-statement
// writers know them: the tests compare the program's layouts and the files the year set-up makes against these
// lists, never against the program's own.
#pragma once

#include <string>
#include <vector>

namespace expected {

// Each field as "NAME type(size)" (db::FieldDef's text).
using Fields = std::vector<std::string>;

// ID, then one float per name.
inline Fields Amounts(const std::vector<std::string>& names) {
  // The autoinc key takes the first place, so each name's field sits one place further on than the
  // name: names[0] becomes f[1]. An empty list still gives the single ID field.
  Fields f{"ID autoinc"};
  // The list's order becomes the field order and the type is appended after one blank, so "AA"
  // gives "AA float"; the eleven names of annex 4 give twelve fields with ID.
  for (const std::string& n : names) f.push_back(n + " float");
  return f;
}

// clang-format off
inline const std::vector<std::string> InneZ1Positions{
      "Aktywa_A_I", "Aktywa_A_I_1", "Aktywa_A_I_2", "Aktywa_A_I_3", "Aktywa_A_I_4", "Aktywa_A_II_1",
      "Aktywa_A_II_1_A", "Aktywa_A_II_1_B", "Aktywa_A_II_1_C", "Aktywa_A_II_1_D", "Aktywa_A_II_1_E", "Aktywa_A_II_2",
      "Aktywa_A_II_3", "Aktywa_A_III_1", "Aktywa_A_III_2", "Aktywa_A_III_3", "Aktywa_A_IV_1", "Aktywa_A_IV_2",
      "Aktywa_A_IV_3", "Aktywa_A_IV_3_A", "Aktywa_A_IV_3_A_1", "Aktywa_A_IV_3_A_2", "Aktywa_A_IV_3_A_3",
      "Aktywa_A_IV_3_A_4", "Aktywa_A_IV_3_B", "Aktywa_A_IV_3_B_1", "Aktywa_A_IV_3_B_2", "Aktywa_A_IV_3_B_3",
      "Aktywa_A_IV_3_B_4", "Aktywa_A_IV_3_C", "Aktywa_A_IV_3_C_1", "Aktywa_A_IV_3_C_2", "Aktywa_A_IV_3_C_3",
      "Aktywa_A_IV_3_C_4", "Aktywa_A_IV_4", "Aktywa_A_V_1", "Aktywa_A_V_2", "Aktywa_B_I", "ABI1", "ABI2", "ABI3",
      "ABI4", "ABI5", "Aktywa_B_II_1", "ABII1A1", "ABII1A2", "ABII1B", "Aktywa_B_II_2", "ABII2A1", "ABII2A2",
      "ABII2B", "Aktywa_B_II_3", "Aktywa_B_II_3_A_1", "Aktywa_B_II_3_A_2", "Aktywa_B_II_3_B", "Aktywa_B_II_3_C",
      "Aktywa_B_II_3_D", "Aktywa_B_III_1", "Aktywa_B_III_1_A", "ABIII1A1", "ABIII1A2", "ABIII1A3", "ABIII1A4",
      "Aktywa_B_III_1_B", "ABIII1B1", "ABIII1B2", "ABIII1B3", "ABIII1B4", "Aktywa_B_III_1_C", "ABIII1C1", "ABIII1C2",
      "ABIII1C3", "ABIII2", "ABIV", "Aktywa_C", "Aktywa_D", "PAI", "PAII", "Pasywa_A_II_1", "PAIII",
      "Pasywa_A_III_1", "Pasywa_A_IV", "Pasywa_A_IV_1", "Pasywa_A_IV_2", "PAV", "PAVI", "PAVII", "PBI1", "PBI21",
      "PBI22", "PBI31", "PBI32", "Pasywa_B_II_1", "Pasywa_B_II_2", "Pasywa_B_II_3_A", "Pasywa_B_II_3_B",
      "Pasywa_B_II_3_C", "Pasywa_B_II_3_D", "Pasywa_B_II_3_E", "PBIII1A1", "PBIII1A2", "PBIII1B",
      "Pasywa_B_III_2_A_1", "Pasywa_B_III_2_A_2", "Pasywa_B_III_2_B", "Pasywa_B_III_3_A", "Pasywa_B_III_3_B",
      "Pasywa_B_III_3_C", "Pasywa_B_III_3_D_1", "Pasywa_B_III_3_D_2", "Pasywa_B_III_3_E", "Pasywa_B_III_3_F",
      "Pasywa_B_III_3_G", "Pasywa_B_III_3_H", "Pasywa_B_III_3_I", "Pasywa_B_III_4", "PBIV1", "PBIV2A", "PBIV2B"};
// clang-format on

inline const std::vector<std::string> MikroZ4Positions{"AA", "AB",  "AB1", "AB2", "AC", "AD",
                                                       "PA", "PA1", "PB",  "PB1", "PB2"};

// Forty names in the order of the start-of-year table. The end-of-year table differs in one place,
// so All() passes a copy through SpecialFundsLast for it; keep Pasywa_B_III_C here between
// Pasywa_B_III_B_2 and Pasywa_B_IV.
inline const std::vector<std::string> MaleZ5Positions{
    "Aktywa_A_I",       "Aktywa_A_II",      "Aktywa_A_II_1",  "Aktywa_A_II_2",  "Aktywa_A_III",     "Aktywa_A_IV",
    "Aktywa_A_IV_1",    "Aktywa_A_IV_2",    "Aktywa_A_V",     "Aktywa_B_I",     "Aktywa_B_II",      "Aktywa_B_II_A",
    "Aktywa_B_II_A_1",  "Aktywa_B_II_A_2",  "Aktywa_B_III",   "Aktywa_B_III_A", "Aktywa_B_III_A_1", "Aktywa_B_IV",
    "Aktywa_C",         "Aktywa_D",         "Pasywa_A_I",     "Pasywa_A_II",    "Pasywa_A_II_1",    "Pasywa_A_III",
    "Pasywa_A_III_1",   "Pasywa_A_IV",      "Pasywa_A_V",     "Pasywa_A_VI",    "Pasywa_A_VII",     "Pasywa_B_I",
    "Pasywa_B_I_1",     "Pasywa_B_II",      "Pasywa_B_II_1",  "Pasywa_B_III",   "Pasywa_B_III_A",   "Pasywa_B_III_B",
    "Pasywa_B_III_B_1", "Pasywa_B_III_B_2", "Pasywa_B_III_C", "Pasywa_B_IV"};

// Eighteen names, used unchanged for both amount tables of annex 6, so a change of order or
// spelling here alters both expectations at once.
inline const std::vector<std::string> OPZ6Positions{"AAI",   "AAII",  "AAIII", "AAIV", "AAV",   "ABI",
                                                    "ABII",  "ABIII", "ABIV",  "ACI",  "PAI",   "PAII",
                                                    "PAIII", "PAIV",  "PBI",   "PBII", "PBIII", "PBIV"};

// Whole "NAME type" texts, unlike the position lists above, because they are appended as they
// stand. Numbers 1, 10 and 11 are split into A and B, so eleven numbers give fourteen fields. Keep
// it above the introductions: their initialisers read it through WithIncomeTax at start-up.
inline const Fields IncomeTaxNote{"P_ID_1A float",  "P_ID_1B float",  "P_ID_2 float",   "P_ID_3 float",  "P_ID_4 float",
                                  "P_ID_5 float",   "P_ID_6 float",   "P_ID_7 float",   "P_ID_8 float",  "P_ID_9 float",
                                  "P_ID_10A float", "P_ID_10B float", "P_ID_11A float", "P_ID_11B float"};

// The note goes behind the annex's own fields, which keep their places. The list comes in by
// value, so the insertion changes the function's own copy and not the caller's.
inline Fields WithIncomeTax(Fields f) {
  f.insert(f.end(), IncomeTaxNote.begin(), IncomeTaxNote.end());
  return f;
}

// Eighteen fields of its own and fourteen of the note make 32. PKD, P6_po_polacz and MetRozlPolacz
// are in this introduction and in none of the other three.
inline const Fields InneZ1Introduction = WithIncomeTax(
    {"ID autoinc", "KRS string(12)", "PKD string(6)", "CzasOgranicz int32", "DataOdOgr string(10)",
     "DataDoOgr string(10)", "KontDzial int32", "ZagrKontDzial int32", "OpisZagrKontDzial memo(3500)",
     "POolitRach memo(3500)", "MetodaWycen memo(3500)", "SposSporzSpraw memo(3500)", "P6_po_polacz int32",
     "MetRozlPolacz memo(3500)", "UstWynFinans memo(3500)", "RZiS_v int32", "Dane_laczne int32", "DodInfo memo(3500)"});

// Fifteen fields of its own, 29 with the note. ZasadyRach stands before KontDzial here, and there
// is no Dane_laczne.
inline const Fields MikroZ4Introduction =
    WithIncomeTax({"ID autoinc", "KRS string(12)", "CzasOgranicz int32", "DataOdOgr string(10)", "DataDoOgr string(10)",
                   "ZasadyRach memo(3500)", "KontDzial int32", "ZagrKontDzial int32", "OpisZagrKontDzial memo(3500)",
                   "POolitRach memo(3500)", "MetodaWycen memo(3500)", "SposSporzSpraw memo(3500)",
                   "UstWynFinans memo(3500)", "RZiS_v int32", "DodInfo memo(3500)"});

// Sixteen fields of its own, 30 with the note. It shares Dane_laczne with annex 1, and its extra
// memo ZasadyUproszczen comes after DodInfo, directly before the note.
inline const Fields MaleZ5Introduction =
    WithIncomeTax({"ID autoinc", "KRS string(12)", "CzasOgranicz int32", "DataOdOgr string(10)", "DataDoOgr string(10)",
                   "KontDzial int32", "ZagrKontDzial int32", "OpisZagrKontDzial memo(3500)", "POolitRach memo(3500)",
                   "MetodaWycen memo(3500)", "SposSporzSpraw memo(3500)", "UstWynFinans memo(3500)", "RZiS_v int32",
                   "Dane_laczne int32", "DodInfo memo(3500)", "ZasadyUproszczen memo(3500)"});

// Fifteen fields of its own, 29 with the note, like annex 4; but the rules memo is spelled
// ZasadyRachunk and follows OpisZagrKontDzial, so the two lists can't be shared.
inline const Fields OPZ6Introduction =
    WithIncomeTax({"ID autoinc", "KRS string(12)", "CzasOgranicz int32", "DataOdOgr string(10)", "DataDoOgr string(10)",
                   "KontDzial int32", "ZagrKontDzial int32", "OpisZagrKontDzial memo(3500)", "ZasadyRachunk memo(3500)",
                   "POolitRach memo(3500)", "MetodaWycen memo(3500)", "SposSporzSpraw memo(3500)",
                   "UstWynFinans memo(3500)", "RZiS_v int32", "DodInfo memo(3500)"});

// One annex's four files.
struct AnnexFiles {
  // The number of the annex (1, 4, 5 or 6), not an index into All(). All() fills the struct by
  // position, and since neighbouring members share a type, the compiler would not notice two file
  // names or two field lists swapped.
  int annexNo;
  std::string formulaFile, endOfYearFile, startOfYearFile, introductionFile;
  Fields formula, endOfYear, startOfYear, introduction;
  std::string formulaKey;  // the formula table's key field
};

// Works on a copy: the name is taken out wherever it stands and put at the end, so annex 5's forty
// names stay forty and Pasywa_B_III_C moves from the 39th place to the 40th, behind Pasywa_B_IV. A
// list without the name would grow by one, so pass only lists that hold it.
inline std::vector<std::string> SpecialFundsLast(std::vector<std::string> p) {
  std::erase(p, std::string("Pasywa_B_III_C"));
  p.emplace_back("Pasywa_B_III_C");
  return p;
}

// Built at the first call and shared by reference from then on. Annex 5 is the exception among the
// four: its formula table starts with an autoinc ID and is keyed by it instead of SYMB, and its
// two amount tables order their fields differently.
inline const std::vector<AnnexFiles>& All() {
  // clang-format off
  static const std::vector<AnnexFiles> all{
      {1, "Z1_Inne_Bil_Form.db", "Z1_Inne_Bil_rok.db", "Z1_Inne_Bil_pocz.db", "Z1_Inne_Bil_Mem_v1_2.db",
       {"SYMB string(20)", "WIERSZ int32", "OPIS string(200)", "FORMULA string(255)"},
       Amounts(InneZ1Positions), Amounts(InneZ1Positions), InneZ1Introduction, "SYMB"},
      {4, "Z4_Mikro_Bil_Form.db", "Z4_Mikro_Bil_rok.db", "Z4_Mikro_Bil_pocz.db", "Z4_Mikro_Bil_Mem_v1_2.db",
       {"SYMB string(10)", "WIERSZ int32", "OPIS string(120)", "FORMULA string(255)"},
       Amounts(MikroZ4Positions), Amounts(MikroZ4Positions), MikroZ4Introduction, "SYMB"},
      {5, "Z5_Male_Bil_Form.db", "Z5_Male_Bil_rok.db", "Z5_Male_Bil_pocz.db", "Z5_Male_Bil_Mem_v1_2.db",
       {"ID autoinc", "SYMB string(10)", "WIERSZ int32", "OPIS string(120)", "FORMULA string(255)"},
       Amounts(SpecialFundsLast(MaleZ5Positions)), Amounts(MaleZ5Positions), MaleZ5Introduction, "ID"},
      {6, "Z6_OP_Bil_Form.db", "Z6_OP_Bil_rok.db", "Z6_OP_Bil_pocz.db", "Z6_OP_Bil_Mem_v1_2.db",
       {"SYMB string(10)", "WIERSZ int32", "OPIS string(120)", "FORMULA string(255)"},
       Amounts(OPZ6Positions), Amounts(OPZ6Positions), OPZ6Introduction, "SYMB"},
  };
  // clang-format on
  return all;
}

}  // namespace expected
