// The records and values of the transfer forms.
#include "TransferForms.h"

#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace {

// A field the record set lacks reads as empty text, since a negative findField result stops the
// lookup before field() is called.
std::string TextOf(const db::Dataset& ds, std::string_view field) {
  return ds.findField(field) < 0 ? std::string() : ds.field(field).asString();
}

bool ValidMonth(int month) { return month >= 1 && month <= 12; }

}  // namespace

// The two kinds of "no value" differ: a known variable whose field is missing gives an empty
// string, an unknown name gives nullopt, so the caller can tell a blank from a name it must
// resolve elsewhere.
std::optional<std::string> TransferOrderValue(const db::Dataset& cdsDll, std::string_view name) {
  static constexpr std::pair<const char*, const char*> Texts[] = {
      {"NazwaOdb", "NAZWAODB"}, {"AdresOdb", "ADRESODB"}, {"RachuOdb", "RACHODB"}, {"RachZlec", "RACHUNU"},
      {"NazwaZlec", "NAZWAU"},  {"AdresZlec", "ADRESU"},  {"Tytulem", "TYTULEM"},  {"TytulemCD", "TYTULEMCD"}};
  for (const auto& [variable, field] : Texts)
    if (text::equalNoCase(name, variable)) return TextOf(cdsDll, field);
  if (text::equalNoCase(name, "KwotaPrzel")) {
    if (cdsDll.findField("KWOTA") < 0) return std::string();
    const db::Value kwota = cdsDll.field("KWOTA");
    // A null amount prints as a blank, while a stored zero is still formatted as a number.
    return kwota.isNull() ? std::string() : text::plainNumber(kwota.asFloat(), sys::locale().decimalSep);
  }
  return std::nullopt;
}

std::string MonthTwoDigits(int month) {
  if (!ValidMonth(month)) return {};
  return (month < 10 ? "0" : "") + std::to_string(month);
}

std::string PeriodMonthItem(int month) {
  if (!ValidMonth(month)) return {};
  // MonthBoxItems counts from 0, so March (3) joins "03", "-" and the item at index 2.
  return MonthTwoDigits(month) + "-" + MonthBoxItems[static_cast<std::size_t>(month - 1)];
}

std::string TaxTransferCaption(int printCode) {
  if (printCode == PrintCodePit5) return "Przelew PIT-5";
  if (printCode == PrintCodePit5L) return "Przelew PIT-5L";
  return TaxTransferDesignCaption;
}

std::string TaxFormSymbol(int printCode) {
  if (printCode == PrintCodePit5) return "PIT-5";
  if (printCode == PrintCodePit5L) return "PIT-5L";
  return {};
}

std::string TaxPaymentDescription(int month, std::string_view yearText) {
  if (!ValidMonth(month)) return {};
  // MonthNames is indexed by the month itself, unlike MonthBoxItems, which takes month - 1.
  return "DEKLARACJA ZA " + std::string(MonthNames[static_cast<std::size_t>(month)]) + " " + std::string(yearText) +
         " ROK";
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<db::FieldDef>& PrzelFields() {
  using db::flt, db::str;
  static const std::vector<db::FieldDef> fields = {
      db::autoinc("ID"),   str("NAZWAURZSK", 50), str("ADRESURZSK", 50), str("RACHURZSK", 35), flt("KWOTARZEL"),
      str("RACHZLEC", 35), str("NAZWAZLEC", 60),  str("ADRESZLEC", 50),  str("NIPZLEC", 14),   str("TYPIDENT", 15),
      str("ROK", 4),       str("TYPOKRESU", 10),  str("MIES", 2),        str("SYMBFORM", 10),  str("OPISPRZEL", 50)};
  return fields;
}

void FillTaxTransferRecord(db::Dataset& dxMemPrzel, const db::Dataset& cdsDll, const TaxTransferSource& source) {
  const db::Value nrmc = cdsDll.findField("NRMC") < 0 ? db::Value() : cdsDll.field("NRMC");
  // A null NRMC becomes month 0, which ValidMonth refuses, so MIES and OPISPRZEL both stay empty.
  const int month = nrmc.isNull() ? 0 : static_cast<int>(nrmc.asInteger());
  // ROK keeps the last two characters ("2019" gives "19") while OPISPRZEL takes the whole text. A
  // text shorter than two characters is stored whole, because size() - 2 would wrap round and
  // substr would throw.
  const std::string& year = source.yearText;
  dxMemPrzel.close();
  dxMemPrzel.setFields(PrzelFields());
  dxMemPrzel.createDataSet();
  dxMemPrzel.append();
  const auto set = [&](std::string_view field, const db::Value& v) { dxMemPrzel.setField(field, v); };
  set("NAZWAURZSK", TextOf(cdsDll, "URZSKCIT"));
  set("ADRESURZSK", "");
  set("RACHURZSK", TextOf(cdsDll, "URZSKCITRB"));
  set("KWOTARZEL", source.transferAmount);
  set("RACHZLEC", TextOf(cdsDll, "RACHUNU"));
  set("NAZWAZLEC", TextOf(cdsDll, "NAZWAU"));
  set("ADRESZLEC", TextOf(cdsDll, "ADRESU"));
  set("NIPZLEC", TextOf(cdsDll, "NIPU"));
  set("TYPIDENT", IdentifierTypes[0]);
  set("ROK", year.size() >= 2 ? year.substr(year.size() - 2) : year);
  set("TYPOKRESU", PeriodTypes[0]);
  set("MIES", MonthTwoDigits(month));
  set("SYMBFORM", TaxFormSymbol(source.printCode));
  set("OPISPRZEL", TaxPaymentDescription(month, year));
  dxMemPrzel.post();
}

// Each branch uses only one of the last two arguments: payerAccount for a transfer, amount for
// cash. The mark not chosen is a single space, not an empty string.
PaymentMarks TaxPaymentMarks(bool transfer, std::string_view payerAccount, double amount) {
  if (transfer) return PaymentMarks{"P", " ", std::string(payerAccount)};
  return PaymentMarks{" ", "W", AmountInWords("ZŁ", 0, amount)};
}
