// The print record of the monthly settlement, its report variables and the choice of printout.
#include "PitPrint.h"

#include <algorithm>

#include "Wfkproc.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

// One field of the print record and where its value comes from.
enum class From {
  Record,     // the record's field `source` (its own name when empty)
  RecordSum,  // the record's field `source` + the field `second`, to the grosz
  Header,     // filled from the month, the year, the parameter record or the load
};
// The brace initialisers below fill these members by position (def, from, source, second,
// scaleOnly), so reordering or inserting a member changes what every list entry means.
struct PrintField {
  db::FieldDef def;
  From from = From::Record;
  const char* source = nullptr;
  const char* second = nullptr;
  bool scaleOnly = false;  // the progressive-scale form only
};

PrintField Header(db::FieldDef def) { return {std::move(def), From::Header}; }
PrintField Rec(db::FieldDef def, const char* source = nullptr, bool scaleOnly = false) {
  return {std::move(def), From::Record, source, nullptr, scaleOnly};
}
PrintField Scale(db::FieldDef def, const char* source = nullptr) { return Rec(std::move(def), source, true); }

// Built once, on the first call. The order of the pushes is the field order of the print table,
// because FieldsOf and PitPrintFields only filter this list and never sort it.
const std::vector<PrintField>& AllFields() {
  static const std::vector<PrintField> fields = [] {
    using db::flt;
    using db::str;
    // The copying loop in FillPitPrintRecord passes over Header fields, so each of them needs its
    // own setField there; a new Header entry added only here would get no value.
    std::vector<PrintField> f{Header(db::i32("NRMC")),    Header(str("ROK", 4)),   Header(str("NazwaU", 120)),
                              Header(str("AdresU", 50)),  Header(str("NIPU", 14)), Header(flt("PrzychodF")),
                              Header(flt("KosztyF")),     Header(flt("DochodF")),  Header(flt("StrataF")),
                              Header(str("AURZADSK", 50))};
    for (const char* c : {"C19PRZYCH", "C20KOSZTY", "C21DOCHOD", "C22STRATA"}) f.push_back(Rec(flt(c)));
    for (const char* c :
         {"C23PRZYCH", "C24KOSZTY", "C25DOCHOD", "C26STRATA", "C27RAZPRZ", "C28RAZKOSZ", "C29RAZDOCH", "C30RAZSTR"})
      f.push_back(Scale(flt(c)));
    f.push_back(Rec(flt("D31DOCHZW")));
    f.push_back(Rec(flt("D32STRUB")));
    f.push_back(Rec(flt("D33DOCHPO"), "D33DOCHODL"));
    // The month record keeps the amount of the earlier months and that of the current month apart,
    // and the form shows one figure. With 1200.00 in E34UBSPROK and 300.50 in E34UBSPMC the print
    // field gets 1500.50.
    f.push_back({flt("E34UBSPROK"), From::RecordSum, "E34UBSPROK", "E34UBSPMC"});
    f.push_back(Scale(flt("E35ODLICZ")));
    f.push_back(Scale(str("E36WYDMIE1", 40)));
    f.push_back(Scale(str("E36WYDMIE2", 40)));
    f.push_back(Scale(flt("E37WYDMIE")));
    f.push_back(Scale(str("E38INNE1", 40)));
    f.push_back(Scale(str("E38INNE2", 40)));
    f.push_back(Scale(flt("E39INNE")));
    f.push_back(Scale(flt("F40DODOBN")));
    f.push_back(Scale(flt("G41DOCHZW")));
    f.push_back(Scale(flt("H42DOCHPO"), "H42DOCH"));
    f.push_back(Rec(flt("I43KWZWPOD")));
    f.push_back(Rec(flt("I44PODSTAW"), "I44PODST"));
    f.push_back(Rec(flt("J45PODAT")));
    f.push_back({flt("J46ZDRROK"), From::RecordSum, "J46ZDRROK", "J46ZDRMC"});
    f.push_back(Scale(flt("J47ULGIINW")));
    f.push_back(Scale(flt("J48ULGUCZN")));
    f.push_back(Scale(str("J49INNEOD1", 40)));
    f.push_back(Scale(str("J49INNEOD2", 40)));
    f.push_back(Scale(flt("J50INNEOD")));
    for (const char* c : {"J51PODPOCZ", "J52ODPOCZR", "J53ZALMC"}) f.push_back(Rec(flt(c)));
    f.push_back(Rec(flt("J54ZALPOCZ"), "CALCZALROK"));
    f.push_back(Rec(str("J55NRDECYZ", 40)));
    f.push_back(Rec(str("J56DATYDEC", 40)));
    for (const char* c : {"J57KWDEC", "J58KWZREAL", "J59KWDOZR"}) f.push_back(Rec(flt(c)));
    f.push_back(Rec(flt("J60ZALPO"), "J60ZALPOOG"));
    for (const char* c : {"J61REMLIKW", "J62DOZAPL", "J63ODSETK"}) f.push_back(Rec(flt(c)));
    // The companies: the income under the short name, the names of companies 2 to 4 cut to 40 characters.
    static const char* const income[] = {"K1DOCHOD", "K2DOCHOD", "K3DOCHOD", "K4DOCHOD"};
    // For k = 2 this adds K2NIP, K2REGON, K2NAZWA (40 wide), K2MIEJSCE, the three amounts, K2DOCH
    // read from K2DOCHOD, and K2STRATA. Both variants get all four companies.
    for (int k = 1; k <= 4; ++k) {
      const std::string K = "K" + std::to_string(k);
      f.push_back(Rec(str(K + "NIP", 13)));
      f.push_back(Rec(str(K + "REGON", 14)));
      f.push_back(Rec(str(K + "NAZWA", k == 1 ? 50 : 40)));
      f.push_back(Rec(str(K + "MIEJSCE", 32)));
      for (const char* a : {"UDZIAL", "PRZYCH", "KOSZTY"}) f.push_back(Rec(flt(K + a)));
      // `source` is a bare pointer that the static list keeps for the whole run, so it must point
      // at a literal. A name joined here as K + "DOCHOD" would be destroyed at the end of the
      // statement and leave the pointer dangling; hence the income array.
      f.push_back(Rec(flt(K + "DOCH"), income[k - 1]));
      f.push_back(Rec(flt(K + "STRATA")));
    }
    for (const char* M : {"M1", "M2"}) {
      const std::string m = M;
      f.push_back(Scale(str(m + "ZRODLO", 40)));
      f.push_back(Scale(str(m + "MIEJSC", 32)));
      for (const char* a : {"PROC", "PRZYCH", "KOSZT", "DOCH", "STRATA"}) f.push_back(Scale(flt(m + a)));
    }
    return f;
  }();
  return fields;
}

// Returns copies in list order. For the flat rate the scaleOnly entries drop out, and both the
// table's definition and its filling go through this filter, so they agree on which fields exist.
std::vector<PrintField> FieldsOf(PitKind kind) {
  std::vector<PrintField> out;
  for (const PrintField& f : AllFields())
    if (kind == PitKind::Pit5 || !f.scaleOnly) out.push_back(f);
  return out;
}

// A name the dataset does not have yields a default-constructed value instead of an error.
db::Value RecordValue(const db::Dataset& d, std::string_view name) {
  const int i = d.findField(name);
  return i < 0 ? db::Value() : d.field(i);
}

std::string ParameterFieldText(const db::Dataset* p, std::string_view name) {
  return p == nullptr ? std::string() : RecordValue(*p, name).asString();
}

// A text fitted to its print field's width in characters.
db::Value Fitted(const db::FieldDef& def, const db::Value& v) {
  // Amounts, whole numbers and empty values pass through untouched, so an empty text stays empty
  // instead of turning into a zero-length string.
  if (def.type != db::FieldType::String || v.isNull()) return v;
  const std::string s = v.asString();
  // The width counts characters, not bytes, so a cut cannot split a Polish letter. A 45-character
  // name going into K2NAZWA keeps its first 40; one of exactly 40 is left whole.
  return db::Value(text::length(s) > static_cast<std::size_t>(def.size) ? text::left(s, def.size) : s);
}

}  // namespace

const char* PitPrintTableName(PitKind kind) { return kind == PitKind::Pit5 ? "MemDrPIT5" : "MemDrPIT5L"; }
const char* PitPrintSourceName(PitKind kind) { return kind == PitKind::Pit5 ? "frxDBWDR205T" : "frxDBWDR205LT"; }

const std::vector<db::FieldDef>& PitPrintFields(PitKind kind) {
  // Both lists are built on the first call, whichever variant is asked for, and live for the run,
  // so callers may keep the returned reference.
  static const auto defs = [](PitKind k) {
    std::vector<db::FieldDef> d;
    for (const PrintField& f : FieldsOf(k)) d.push_back(f.def);
    return d;
  };
  static const std::vector<db::FieldDef> scale = defs(PitKind::Pit5), flat = defs(PitKind::Pit5L);
  return kind == PitKind::Pit5 ? scale : flat;
}

// Closing first drops whatever an earlier printout left in the dataset, and the field list has to
// be set before createDataSet builds the table from it.
void CreatePitPrintTable(db::Dataset& print, PitKind kind) {
  print.close();
  print.setFields(PitPrintFields(kind));
  print.createDataSet();
}

// Expects a table made by CreatePitPrintTable for the same kind, since fields are addressed by
// that variant's names. The header values go in first, then those of the month record; everything
// between append and post belongs to one record.
void FillPitPrintRecord(db::Dataset& print, PitKind kind, const PitPrintSources& from) {
  // The difference is rounded before its sign is tested, so a remainder below half a grosz counts
  // as neither income nor loss. Revenue 1000.00 and costs 1250.50 give -250.50: DochodF 0, StrataF
  // 250.50.
  const double result = RoundAmount(-2, from.companyRevenue - from.companyCosts);
  print.append();
  print.setField("NRMC", from.month);
  print.setField("ROK", from.yearText);
  print.setField("PrzychodF", from.companyRevenue);
  print.setField("KosztyF", from.companyCosts);
  print.setField("DochodF", result > 0 ? result : 0.0);
  print.setField("StrataF", result > 0 ? 0.0 : -result);
  const std::pair<const char*, const char*> parameters[] = {
      {"NazwaU", "NAZWAU"}, {"AdresU", "ADRESU"}, {"NIPU", "NIPU"}, {"AURZADSK", "URZSKCIT"}};
  for (const auto& [field, parameter] : parameters) {
    const int i = print.fieldIndex(field);
    // The field is looked up by index because Fitted needs its definition to know the width to cut
    // to.
    print.setField(i,
                   Fitted(print.fields()[static_cast<std::size_t>(i)], ParameterFieldText(from.parameters, parameter)));
  }
  // Without a month record the print record is still posted, with the header values alone.
  if (from.record != nullptr && !from.record->isEmpty()) {
    const db::Dataset& r = *from.record;
    for (const PrintField& f : FieldsOf(kind)) {
      const char* source = f.source != nullptr ? f.source : f.def.name.c_str();
      if (f.from == From::Record) {
        print.setField(f.def.name, Fitted(f.def, RecordValue(r, source)));
      } else if (f.from == From::RecordSum) {
        // Rounding the sum removes the binary residue that adding two decimal amounts can leave.
        print.setField(f.def.name,
                       RoundAmount(-2, RecordValue(r, source).asFloat() + RecordValue(r, f.second).asFloat()));
      }
    }
  }
  print.post();
}

std::optional<report::Value> PitPrintVariable(PitKind kind, const PitPrintVariables& v, std::string_view name) {
  // These names are the other end of the bracketed variables in the report layouts, such as
  // [NazwaUPar1]; renaming one side alone leaves the printout without that value.
  if (text::equalNoCase(name, "NazwaUPar1")) return report::Value(v.PartnerName);
  if (text::equalNoCase(name, "AdresUPar")) return report::Value(v.PartnerAddress);
  if (text::equalNoCase(name, "NIPUPar")) return report::Value(v.PartnerNip);
  if (kind == PitKind::Pit5L && text::equalNoCase(name, "StawkaPit5LPar")) return report::Value(v.CitRate);
  return std::nullopt;
}

PitPrintChoice PitPrintQuestion(PitKind kind) {
  const bool scale = kind == PitKind::Pit5;
  // The page counts are fixed text. They follow the page breaks of PitExtendedReport, two for
  // PIT-5 and one for PIT-5L, and have to be changed together with them.
  return {"Wybierz wydruk ", std::string("Wydruk miesięcznego rozliczenia podatku ") + (scale ? "PIT-5" : "PIT-5L") +
                                 "\r\rTak - uproszczony (1 strona)\rNie - rozszerzony (" +
                                 (scale ? "3 strony)" : "2 strony)")};
}
