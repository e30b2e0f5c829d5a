// The boxes of the company's and the partners' data that the files for the authorities take their values from:
// each box's caption as the company backstage view shows it and the way to the box. The view labels these boxes
// with these captions (CompanyBackstage.cpp), and the check of a file's required values names a box by them
// (RequiredValues.h), so that a message always names the box the user sees.
#pragma once

#include <string_view>

// A box of the company view where a value is filled: its caption as the view shows it, what of the box is meant
// when one caption holds two values (the postal code and the post office of "Poczta"), and the way to it.
struct ValueBox {
  std::string_view caption;
  std::string_view detail;  // empty for most boxes
  std::string_view place;
  bool operator==(const ValueBox&) const = default;
};

namespace valueboxes {
// The ways to the pages of the company backstage view.
inline constexpr std::string_view CompanyAddress = "Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe";
inline constexpr std::string_view CompanyOffices = "Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe";
inline constexpr std::string_view PartnerAddress = "Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT";
inline constexpr std::string_view PartnerOther = "Firma -> WSPÓLNICY -> Edytuj -> Pozostałe dane";

// The company ("Dane adresowe firmy").
inline constexpr ValueBox CompanyNip{"NIP", "", CompanyAddress};
inline constexpr ValueBox CompanyRegon{"REGON", "", CompanyAddress};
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
inline constexpr ValueBox PartnerCountry{"Skrót", "kod kraju", PartnerOther};
inline constexpr ValueBox PartnerCommune{"Gmina", "", PartnerOther};
inline constexpr ValueBox PartnerDistrict{"Powiat", "", PartnerOther};
inline constexpr ValueBox PartnerProvince{"Województwo", "", PartnerOther};
inline constexpr ValueBox PartnerBirthDate{"Data urodzennia", "", PartnerOther};
}  // namespace valueboxes
