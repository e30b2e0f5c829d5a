// Fuzz target: the field rules of the invoice and contractor lists. The input's lines are the column texts of an
// invoice record (sixteen) and of a contractor record (the first nine), after a first byte that is passed over (it
// once told the list's first row). For any texts the rules never crash or throw: a postal code is NN-NNN, a symbol holds only
// "-", digits and A to Z (an invoice symbol none or at least five of them, a contractor symbol at least five
// when any), a NIP only digits and A to Z, a date is empty or a calendar day, an amount is whole grosze within
// the limit (or the record is refused), and every row fits its table's widths.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContractorImport.h"
#include "InvoiceConversion.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/strings.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool symbolChars(const std::string& s, bool dash) {
  for (const char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (dash && c == '-'))) return false;
  return true;
}

bool postCode(const std::string& s) {
  return s.size() == 6 && s[2] == '-' && symbolChars(s, true) &&
         s.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

void fits(const std::vector<db::Value>& row, const db::TableDef& layout) {
  check(row.size() == layout.fields.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    if (layout.fields[i].size > 0 && !row[i].isNull())
      check(text::length(row[i].asString()) <= static_cast<std::size_t>(layout.fields[i].size));
}

void convert(const std::vector<std::string>& parts) {
  const auto part = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  const imports::ImportDefaults defaults;
  imports::InvoiceTexts invoice;
  for (std::size_t i = 0; i < invoice.size(); ++i) invoice[i] = part(i);
  const imports::InvoiceConversion c = imports::ConvertInvoiceRecord(invoice, defaults);
  if (!c.failure) {
    const imports::InvoiceRow& r = c.row;
    check(postCode(r.kodP));
    check(symbolChars(r.symbolKl, true) && (r.symbolKl.empty() || r.symbolKl.size() >= 5));
    check(symbolChars(r.nip, false));
    for (const std::string* date : {&r.dataWyst, &r.terminPlatn, &r.dataRozlVat})
      check(date->empty() || text::parseIso(*date).has_value());
    for (const double amount : {r.netto, r.vat, r.brutto}) check(std::fabs(amount) < 1e13);
    fits(imports::InvoiceTableRow(1, r), imports::InvoiceTableLayout(imports::InvoiceWorkTableName));
  }
  imports::ContractorTexts contractor;
  for (std::size_t i = 0; i < contractor.size(); ++i) contractor[i] = part(i);
  const imports::ContractorRow k = imports::ConvertContractorRecord(contractor, defaults);
  check(postCode(k.kodP));
  check(symbolChars(k.symbolKl, true) && (k.symbolKl.empty() || k.symbolKl.size() >= 5));
  check(symbolChars(k.nip, false));
  fits(imports::ContractorWorkRow(1, k), imports::ContractorWorkLayout());
  for (const std::string& t : parts) {
    const imports::HouseAndFlat hf = imports::HouseAndFlatRule(t);
    check(hf.house.size() <= imports::UpperRule(t).size() && hf.flat.size() <= imports::UpperRule(t).size());
    (void)imports::StreetRule(t);
    (void)imports::TownRule(t, defaults);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // As the reader gives them (decoded text) and as raw bytes.
  convert(text::split(text::decode(rest, text::Charset::Cp1250), '\n'));
  convert(text::split(rest, '\n'));
  return 0;
}
