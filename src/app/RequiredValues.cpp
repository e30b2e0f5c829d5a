// The check of a file's required values and the message of a file written with gaps.
#include "RequiredValues.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "text/dates.h"
#include "text/strings.h"

namespace {

// Nothing but blanks, "-" and "_": what an empty box or a masked box left as it was holds.
bool Empty(std::string_view value) { return value.find_first_not_of(" \t\r\n-_") == std::string_view::npos; }

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return text::isDigit(c); });
}

// The ministry's tax-office codes, in order: the codes of the shipped SYSTEM table of tax offices
// (data/SYSTEM/KodyUST.csv), which the build writes into TaxOfficeCodes.inc.
constexpr std::string_view TaxOfficeCodes[] = {
#include "TaxOfficeCodes.inc"
};

// The two lines of a box in the list: the caption in quotes, what of it is meant and the value refused; then,
// indented, the way to the box (on a line of its own, so that a message box of the usual width never breaks it).
std::string BoxLines(const ValueBox& box, const std::string& refused) {
  std::string line = "- \"" + std::string(box.caption) + "\"";
  std::string note(box.detail);
  if (!refused.empty()) note += (note.empty() ? "" : "; ") + std::string("błędna wartość \"") + refused + "\"";
  if (!note.empty()) line += " (" + note + ")";
  return line + " :" + text::CR + "   " + std::string(box.place);
}

}  // namespace

void RequiredValues::Name(const ValueBox& box, std::string_view refused) {
  if (std::find(named_.begin(), named_.end(), box) != named_.end()) return;
  named_.push_back(box);
  refused_.emplace_back(refused);
}

bool RequiredValues::AnyRefused() const {
  return std::any_of(refused_.begin(), refused_.end(), [](const std::string& v) { return !v.empty(); });
}

void RequiredValues::Text(std::string_view value, const ValueBox& box) {
  if (Empty(value)) Name(box);
}

void RequiredValues::Nip(std::string_view digits, const ValueBox& box) {
  if (IsSchemaNip(digits)) return;
  const bool none = Empty(digits) || digits.find_first_not_of('0') == std::string_view::npos;
  Name(box, none ? std::string_view() : digits);
}

void RequiredValues::TaxOffice(std::string_view code, const ValueBox& box) {
  if (Empty(code)) Name(box);
  else if (!IsTaxOfficeCode(code)) Name(box, code);
}

void RequiredValues::Date(std::string_view value, const ValueBox& box) {
  if (Empty(value)) Name(box);
  else if (!IsSchemaDate(value)) Name(box, value);
}

void RequiredValues::OptionalRegon(std::string_view value, const ValueBox& box) {
  if (!text::trimmed(value).empty() && !IsSchemaRegon(value)) Name(box, value);
}

void RequiredValues::PolishCountry(std::string_view code, const ValueBox& box) {
  if (!text::trimmed(code).empty() && code != "PL") Name(box, code);
}

void RequiredValues::CompanyAddress(const CompanyAddressValues& a) {
  namespace box = valueboxes;
  Text(a.province, box::CompanyProvince);
  Text(a.district, box::CompanyDistrict);
  Text(a.commune, box::CompanyCommune);
  Text(a.house, box::CompanyHouse);
  Text(a.city, box::CompanyCity);
  Text(a.postCode, box::CompanyPostCode);
  Text(a.postOffice, box::CompanyPostOffice);
}

bool IsSchemaNip(std::string_view d) {
  if (d.size() != 10 || !AllDigits(d)) return false;
  return d[0] != '0' && !(d[1] == '0' && d[2] == '0');
}

bool IsSchemaRegon(std::string_view regon) { return (regon.size() == 9 || regon.size() == 14) && AllDigits(regon); }

bool IsTaxOfficeCode(std::string_view code) {
  return std::binary_search(std::begin(TaxOfficeCodes), std::end(TaxOfficeCodes), code);
}

bool IsSchemaDate(std::string_view value) {
  const std::optional<text::Date> d = text::parseIso(text::trimmed(value));
  return d && *d >= text::Date{1900, 1, 1} && *d <= text::Date{2030, 12, 31};
}

std::string RequiredValuesLines(const RequiredValues& values) {
  std::string lines;
  for (std::size_t i = 0; i < values.Named().size(); ++i)
    lines += BoxLines(values.Named()[i], values.Refused()[i]) + text::CR;
  return lines;
}

std::string RequiredValuesCaption(std::string_view kind) {
  return "Uwaga - brak danych wymaganych w pliku " + std::string(kind) + " !";
}

std::string RequiredValuesText(const RequiredValues& values, std::string_view folder, std::string_view fileName,
                               std::string_view again) {
  // One line a line of the box; each fits a message box of the usual width whole.
  // clang-format off
  return text::messageLines({"Lokalizacja : ", folder, "",
                             "Plik o nazwie :  ", fileName, "",
                             values.AnyRefused() ? "Brak lub błąd danych wymaganych w pliku :"
                                                 : "Brak danych wymaganych w pliku :",
                             RequiredValuesLines(values),
                             "Plik zostanie odrzucony podczas weryfikacji,",
                             "dopóki te pola nie zostaną uzupełnione,",
                             "a plik utworzony ponownie. Nie wysyłaj tego pliku.", "",
                             "- Zakończ pracę tego modułu",
                             "- Uzupełnij wymienione pola",
                             "- " + std::string(again)});
  // clang-format on
}
