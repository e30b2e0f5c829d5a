// The check of a file's required values before the file is called ready: every value the file's schema requires
// and the program takes from the company data, a partner's data or the parameter record written from them is
// looked at as the writer writes it; each one found empty, or in a form the schema refuses (a date that is no
// date, a REGON not of 9 or 14 digits, a tax-office code not in the ministry's list, a country other than PL in a
// Polish address), is named by the caption of the box where the user fills it and the way to that box
// (CompanyBoxes.h). A file written with such a value is still written (nothing stops a writer), but its closing
// message says that it will be refused until the boxes are mended and the file is made again, instead of
// recommending to send it. The JPK_KR and JPK_VAT writers and the annual return use it, and the e-statement
// command asks the same rules of the company's data before it writes (one check of the company for every file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CompanyBoxes.h"

// The company's Polish address as the parameter record carries it (WOJEWU, POWIATU, Gmina, Nrdom, Miejsc, KODP,
// POCZTAU): the elements every file's address requires.
struct CompanyAddressValues {
  std::string_view province, district, commune, house, city, postCode, postOffice;
};

// The required values of one file, checked one by one as the writer takes them.
class RequiredValues {
 public:
  // A text the schema requires: empty when it holds nothing but blanks, "-" and "_" (what a masked box keeps of
  // no entry), and then `box` is named.
  void Text(std::string_view value, const ValueBox& box);
  // A NIP: ten digits in the form the schema admits (IsSchemaNip). None (or the ten zeros a new company starts
  // with) names `box` as empty, any other text as refused.
  void Nip(std::string_view digits, const ValueBox& box);
  // A tax-office code: one of the ministry's list (IsTaxOfficeCode); an empty one is named as empty, any other
  // as refused.
  void TaxOffice(std::string_view code, const ValueBox& box);
  // A date (a birth date): an empty one (a masked box left as it was included) is named as empty, one that is not
  // a day "YYYY-MM-DD" of the schema's range (IsSchemaDate) as refused.
  void Date(std::string_view value, const ValueBox& box);
  // A REGON the file carries only when there is one: none (blanks only) passes, anything else must be 9 or 14
  // digits (IsSchemaRegon) or is refused.
  void OptionalRegon(std::string_view value, const ValueBox& box);
  // The country of a Polish address, which the schema fixes to "PL": none (the schema then takes "PL") or "PL";
  // any other code is refused.
  void PolishCountry(std::string_view code, const ValueBox& box);
  // The company's address, each element by its box of the company data, in the order the files carry them.
  void CompanyAddress(const CompanyAddressValues& a);

  bool Complete() const { return named_.empty(); }
  // The boxes named, each once, in the order the values were checked.
  const std::vector<ValueBox>& Named() const { return named_; }
  // For each box of Named(): the value as it stands when the schema refuses it, "" when the value is missing.
  const std::vector<std::string>& Refused() const { return refused_; }
  bool AnyRefused() const;

 private:
  void Name(const ValueBox& box, std::string_view refused = {});
  std::vector<ValueBox> named_;
  std::vector<std::string> refused_;
};

// A NIP of the form the schemas' NIP type admits.
bool IsSchemaNip(std::string_view digits);
// A REGON of the schemas' type: 9 or 14 digits.
bool IsSchemaRegon(std::string_view regon);
// A tax-office code of the ministry's list (that of the shipped SYSTEM table of tax offices, KodyUST).
bool IsTaxOfficeCode(std::string_view code);
// A date of the schemas' date type: "YYYY-MM-DD", a calendar day from 1900-01-01 to 2030-12-31 (blanks around
// it are dropped, as the schema does).
bool IsSchemaDate(std::string_view value);

// The lines that name the boxes, two a box: its caption in quotes, what of it is meant and the value refused, then
// the way to the box, indented; each line ends with a line break.
std::string RequiredValuesLines(const RequiredValues& values);

// The warning that ends the run of a file written with gaps: its caption names the file's kind ("JPK_KR",
// "JPK_VAT", "PIT-36(26)"); its text names the file and its folder, each box to fill and where it lies, says that
// the file will be refused until they are mended and the file is made again, and `again` says how.
std::string RequiredValuesCaption(std::string_view kind);
std::string RequiredValuesText(const RequiredValues& values, std::string_view folder, std::string_view fileName,
                               std::string_view again);
