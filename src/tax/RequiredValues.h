// The check of a file's required values before the file is called ready: every value the file's schema requires
// and the program takes from the company data, a partner's data or the parameter record written from them is
// looked at as the writer writes it; each one found empty is named by the caption of the box where the user fills
// it and the way to that box. A file written with such a gap is still written (nothing stops a writer), but its
// closing message says that it will be refused until the boxes are filled and the file is made again, instead of
// recommending to send it. The JPK_KR and JPK_VAT writers and the annual return use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A box of the company view where a value is filled: its caption as the view shows it, what of the box is meant
// when one caption holds two values (the postal code and the post office of "Poczta"), and the way to it.
struct ValueBox {
  std::string_view caption;
  std::string_view detail;  // empty for most boxes
  std::string_view place;
  bool operator==(const ValueBox&) const = default;
};

// The boxes the audit files and the annual return take their required values from.
namespace valueboxes {
inline constexpr std::string_view CompanyAddress = "Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe";
inline constexpr std::string_view CompanyOffices = "Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe";
inline constexpr std::string_view PartnerAddress = "Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT";
inline constexpr std::string_view PartnerOther = "Firma -> WSPÓLNICY -> Edytuj -> Pozostałe dane";

// The company ("Dane adresowe firmy").
inline constexpr ValueBox CompanyNip{"NIP", "", CompanyAddress};
inline constexpr ValueBox CompanyName{"Nazwa pełna", "", CompanyAddress};
inline constexpr ValueBox CompanyPostCode{"Poczta", "kod pocztowy", CompanyAddress};
inline constexpr ValueBox CompanyPostOffice{"Poczta", "nazwa poczty", CompanyAddress};
inline constexpr ValueBox CompanyCity{"Miejscowość", "", CompanyAddress};
inline constexpr ValueBox CompanyHouse{"Dom", "", CompanyAddress};
inline constexpr ValueBox CompanyCommune{"Gmina", "", CompanyAddress};
inline constexpr ValueBox CompanyDistrict{"Powiat", "", CompanyAddress};
inline constexpr ValueBox CompanyProvince{"Województwo", "", CompanyAddress};
inline constexpr ValueBox CompanyVatOffice{"Kod US VAT", "", CompanyOffices};

// A partner ("Dane wspólnika").
inline constexpr ValueBox PartnerSurname{"Nazwisko", "", PartnerAddress};
inline constexpr ValueBox PartnerFirstName{"Imię", "", PartnerAddress};
inline constexpr ValueBox PartnerNip{"NIP", "", PartnerAddress};
inline constexpr ValueBox PartnerPostCode{"Poczta", "kod pocztowy", PartnerAddress};
inline constexpr ValueBox PartnerPostOffice{"Poczta", "nazwa poczty", PartnerAddress};
inline constexpr ValueBox PartnerCity{"Miejscowość", "", PartnerAddress};
inline constexpr ValueBox PartnerHouse{"Dom", "", PartnerAddress};
inline constexpr ValueBox PartnerTaxOffice{"Kod US PIT", "", PartnerAddress};
inline constexpr ValueBox PartnerCommune{"Gmina", "", PartnerOther};
inline constexpr ValueBox PartnerDistrict{"Powiat", "", PartnerOther};
inline constexpr ValueBox PartnerProvince{"Województwo", "", PartnerOther};
inline constexpr ValueBox PartnerBirthDate{"Data urodzennia", "", PartnerOther};

// The boxes of optional values, named when the schema refuses what they hold.
inline constexpr ValueBox CompanyRegon{"REGON", "", CompanyAddress};
inline constexpr ValueBox CompanyStreet{"Ulica", "", CompanyAddress};
inline constexpr ValueBox CompanyFlat{"Lokal", "", CompanyAddress};
inline constexpr ValueBox PartnerStreet{"Ulica", "", PartnerAddress};
inline constexpr ValueBox PartnerFlat{"Lokal", "", PartnerAddress};
inline constexpr ValueBox PartnerCountry{"Kraj", "skrót", PartnerOther};
}  // namespace valueboxes

// A box as the messages name it: its caption, what of it is meant, and the way to it
// ("Poczta" (kod pocztowy)  :  Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe, the caption in quotes).
std::string ValueBoxText(const ValueBox& box);

// The required values of one file, checked one by one as the writer takes them.
class RequiredValues {
 public:
  // A text the schema requires: empty when it holds nothing but blanks, "-" and "_" (what a masked box keeps of
  // no entry), and then `box` is named.
  void Text(std::string_view value, const ValueBox& box);
  // A NIP: ten digits in the form the schema admits (not beginning with 0, nor with 0 after its first digit);
  // anything else, the ten zeros a new company starts with included, names `box`.
  void Nip(std::string_view digits, const ValueBox& box);

  bool Complete() const { return missing_.empty(); }
  // The boxes named, each once, in the order the values were checked.
  const std::vector<ValueBox>& Missing() const { return missing_; }

 private:
  std::vector<ValueBox> missing_;
};

// A NIP of the form the schemas' NIP type admits.
bool IsSchemaNip(std::string_view digits);

// The warning that ends the run of a file written with gaps: its caption names the file's kind ("JPK_KR",
// "JPK_VAT", "PIT-36(26)"); its text names the file and its folder, each box to fill and where it lies, says that
// the file will be refused until they are filled and the file is made again, and `again` says how.
std::string RequiredValuesCaption(std::string_view kind);
std::string RequiredValuesText(const RequiredValues& values, std::string_view folder, std::string_view fileName,
                               std::string_view again);
