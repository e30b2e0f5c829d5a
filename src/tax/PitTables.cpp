// The tax-advance tables: one list of the record's fields with the mark of those the flat-rate form has, and
// the builder of a missing table.
#include "PitTables.h"

#include <filesystem>

#include "db/table.h"
#include "db/tablebuild.h"

namespace {

using db::FieldDef;

// Keeps the differences between the two forms as data and builds their table files. A PitKind
// selects the variant, the record and formula layouts and the keyboard rules, so callers need no
// branches of their own for these. Both record layouts are filtered from one field list, which
// keeps shared fields identical in name, type and width. BuildMissingPitTable knows neither form:
// it takes a layout and starting rows from its caller and writes only when no file is there.
constexpr PitVariant kPit5{
    PitKind::Pit5, "PIT-5", "Pit5w1W.db", "Pit5Fv1.db", true, 5, 6, "PIT-5 wzór(1) ZALICZKA NA POD.DOCH. za ",
    " dla  "};
constexpr PitVariant kPit5L{
    PitKind::Pit5L, "PIT-5L", "Pit5Lw1W.db", "Pit5LFv1.db", false, 4, 5, "PIT-5L wzór(1) ZALICZKA NA POD.DOCH. za ",
    "  dla  "};

struct RecordField {
  FieldDef def;
  bool flat;  // the flat-rate table has it too
};

// The record of the scale form, in table order; `flat` marks the fields of the flat-rate form.
std::vector<RecordField> RecordFields() {
  using db::flt;
  using db::i32;
  using db::str;
  // The order here becomes the column order of both tables; a field marked false drops out of the
  // flat-rate one without disturbing the others. The computations look these names up as text, so
  // a renamed field must be renamed there too.
  std::vector<RecordField> f = {
      {str("FOLDNIPMC", 25), true},   {i32("NRMC"), true},
      {flt("D31DOCHZW"), true},       {flt("D32STRUB"), true},
      {flt("E34UBSPMC"), true},       {flt("E34UBSPROK"), true},
      {flt("E35ODLICZ"), false},      {str("E36WYDMIE1", 40), false},
      {str("E36WYDMIE2", 40), false}, {flt("E37WYDMIE"), false},
      {str("E38INNE1", 40), false},   {str("E38INNE2", 40), false},
      {flt("E39INNE"), false},        {flt("F40DODOBN"), false},
      {flt("G41DOCHZW"), false},      {flt("I43KWZWPOD"), true},
      {flt("J46PODST"), true},        {flt("J46ZDRMC"), true},
      {flt("J46ZDRROK"), true},       {flt("J47ULGIINW"), false},
      {flt("J48ULGUCZN"), false},     {str("J49INNEOD1", 40), false},
      {str("J49INNEOD2", 40), false}, {flt("J50INNEOD"), false},
      {flt("J52ODPOCZR"), true},      {flt("J54ZALPOCZ"), true},
      {str("J55NRDECYZ", 40), true},  {str("J56DATYDEC", 40), true},
      {flt("J57KWDEC"), true},        {flt("J58KWZREAL"), true},
      {flt("J59KWDOZR"), true},       {flt("J61REMLIKW"), true},
      {flt("J63ODSETK"), true},
  };
  // Adds seven fields for each of four companies, K1NIP to K4KOSZTY. The tax computation and the
  // keyboard chains put together the same names from prefix and suffix.
  for (int k = 1; k <= 4; ++k) {
    const std::string p = "K" + std::to_string(k);
    for (FieldDef d : {str(p + "NIP", 13), str(p + "REGON", 14), str(p + "NAZWA", 50), str(p + "MIEJSCE", 32),
                       flt(p + "UDZIAL"), flt(p + "PRZYCH"), flt(p + "KOSZTY")})
      f.push_back({d, true});
  }
  for (int m = 1; m <= 2; ++m) {
    const std::string p = "M" + std::to_string(m);
    for (FieldDef d :
         {str(p + "ZRODLO", 40), str(p + "MIEJSC", 32), flt(p + "PROC"), flt(p + "PRZYCH"), flt(p + "KOSZT")})
      f.push_back({d, false});
  }
  return f;
}

// With flatOnly set, only fields marked flat pass; otherwise the whole list does. That gives 33 +
// 28 + 10 = 71 fields for the scale form and 19 + 28 = 47 for the flat-rate form.
db::TableDef RecordLayout(const char* file, bool flatOnly) {
  db::TableDef def{file, {}, {}};
  for (const RecordField& f : RecordFields())
    if (f.flat || !flatOnly) def.fields.push_back(f.def);
  return def;
}

db::TableDef FormulaLayout(const char* file) {
  return db::TableDef{
      file, {db::str("SYMB", 10), db::i32("WIERSZ"), db::str("OPIS", 150), db::str("FORMULA", 255)}, {}};
}

}  // namespace

const PitVariant& PitVariantOf(PitKind kind) { return kind == PitKind::Pit5 ? kPit5 : kPit5L; }

const std::vector<std::string>& PitHealthFillFields(PitKind kind) {
  static const std::vector<std::string> scale = {"J46PODST", "J46ZDRMC",   "J47ULGIINW", "J48ULGUCZN", "J50INNEOD",
                                                 "J57KWDEC", "J58KWZREAL", "J59KWDOZR",  "J61REMLIKW", "J63ODSETK"};
  static const std::vector<std::string> flat = {"J46PODST"};
  return kind == PitKind::Pit5 ? scale : flat;
}

namespace {

// The K1..K4 boxes of the four companies in their order, NIP to costs.
std::vector<std::string> CompaniesChain() {
  std::vector<std::string> chain;
  for (const char* k : {"K1", "K2", "K3", "K4"})
    for (const char* f : {"NIP", "REGON", "NAZWA", "MIEJSCE", "UDZIAL", "PRZYCH", "KOSZTY"})
      chain.push_back(std::string(k) + f);
  return chain;
}

}  // namespace

const PitKeyboard& PitKeyboardOf(PitKind kind) {
  // Each inner list is a separate Up chain, so Up never crosses from one list to the next. The
  // first-box list needs one entry per tab, six here and five for the flat rate, matching
  // tabCount; the last number is the tab just before formulaTab.
  static const PitKeyboard scale{
      {CompaniesChain(),
       {"M1ZRODLO", "M1MIEJSC", "M1PROC", "M1PRZYCH", "M1KOSZT", "M2ZRODLO", "M2MIEJSC", "M2PROC", "M2PRZYCH",
        "M2KOSZT", "D31DOCHZW", "D32STRUB"},
       {"E35ODLICZ", "E36WYDMIE1", "E36WYDMIE2", "E37WYDMIE", "E38INNE1", "E38INNE2", "E39INNE", "F40DODOBN",
        "G41DOCHZW", "I43KWZWPOD"},
       {"J46ZDRMC", "J47ULGIINW", "J48ULGUCZN", "J49INNEOD1", "J49INNEOD2", "J50INNEOD", "J55NRDECYZ", "J56DATYDEC",
        "J57KWDEC", "J58KWZREAL", "J59KWDOZR", "J61REMLIKW", "J63ODSETK"}},
      {{"M2MIEJSC", "M2PROC"}, {"M2PRZYCH", "M2KOSZT"}},
      {"", "K1NIP", "M1ZRODLO", "E34UBSPMC", "J46PODST", ""},
      4};
  // Tab 2 opens on D32STRUB, which is in no chain, so Up does nothing there.
  static const PitKeyboard flat{
      {CompaniesChain(),
       {"E34UBSPMC", "I43KWZWPOD"},
       {"J46PODST", "J46ZDRMC"},
       {"J55NRDECYZ", "J56DATYDEC", "J57KWDEC", "J58KWZREAL", "J59KWDOZR", "J61REMLIKW", "J63ODSETK"}},
      {{"K3KOSZTY", "K4NIP"}},
      {"", "K1NIP", "D32STRUB", "J55NRDECYZ", ""},
      3};
  return kind == PitKind::Pit5 ? scale : flat;
}

// Finds the box and returns its predecessor in the chain. On the scale form K2NIP gives K1KOSZTY.
// The search starts at index 1, so the first box of a chain, such as M1ZRODLO, is never matched
// and falls through to the empty result.
std::string PitUpTarget(PitKind kind, std::string_view field) {
  for (const std::vector<std::string>& chain : PitKeyboardOf(kind).upChains)
    for (std::size_t i = 1; i < chain.size(); ++i)
      if (chain[i] == field) return chain[i - 1];
  return {};
}

// Exact match on the starting box: M2MIEJSC gives M2PROC on the scale form, while on the flat-rate
// form the same name finds nothing and returns an empty string.
std::string PitEnterJump(PitKind kind, std::string_view field) {
  for (const auto& [from, to] : PitKeyboardOf(kind).enterJumps)
    if (from == field) return to;
  return {};
}

const db::TableDef& PitRecordLayout(PitKind kind) {
  // Each layout is built once, on the first call, and the returned reference stays valid for the
  // rest of the run.
  static const db::TableDef scale = RecordLayout(kPit5.recordFile, false);
  static const db::TableDef flat = RecordLayout(kPit5L.recordFile, true);
  return kind == PitKind::Pit5 ? scale : flat;
}

const db::TableDef& PitFormulaLayout(PitKind kind) {
  static const db::TableDef scale = FormulaLayout(kPit5.formulaFile);
  static const db::TableDef flat = FormulaLayout(kPit5L.formulaFile);
  return kind == PitKind::Pit5 ? scale : flat;
}

const std::vector<PitFormulaRow>& PitDefaultFormulaRows() {
  static const std::vector<PitFormulaRow> rows = {
      {"C1", 1, "Przychody - pozarolnicza działalność gospodarcza"},
      {"C2", 2, "Koszty - pozarolnicza działalność gospodarcza"},
  };
  return rows;
}

bool BuildMissingPitTable(const std::string& folder, const db::TableDef& layout, const std::vector<PitFirstRow>& rows) {
  (void)db::TableBuild::recover(folder, layout.fileName);
  // A file that is there but cannot be read (truncated to nothing by a crash or a full disk) keeps the year's
  // records it had: it is reported, never made anew.
  const db::Table::FileLook look = db::Table(folder, layout.fileName).fileState();
  if (look == db::Table::FileState::Damaged) throw look.error();
  if (look == db::Table::FileState::Present) return false;
  // Reached only when no file is there. The rows go into the table under construction, and commit
  // comes last, after every row is posted, so an error on the way leaves before it. An empty row
  // list still commits a table without records.
  db::TableBuild build(folder, layout);
  db::Table& t = build.table();
  for (const PitFirstRow& row : rows) {
    t.append();
    for (const auto& [name, value] : row) t.setField(name, value);
    t.post();
  }
  // A consumed file is none here: commit's list of undeletable files stays empty.
  (void)build.commit();
  return true;
}
