// The schemas of the audit files and the annual return, and the boxes of the values they judge.
#include "TaxSchemas.h"

#include <utility>

#include "RequiredValues.h"
#include "sys/paths.h"

namespace {

xml::Schema Set(std::string_view root, std::string_view set, std::string_view main) {
  return {sys::joinPath(root, set), std::string(main)};
}

// The local name the box of a refused place is looked up by: the element the schema expected, where it missed one
// or found another in its place; else the element itself.
std::string_view LookedUp(const xml::SchemaFault& f) {
  if ((f.kind == xml::SchemaFaultKind::Missing || f.kind == xml::SchemaFaultKind::Unexpected) && !f.expected.empty()) {
    const std::string_view e = f.expected;
    return e.substr(0, e.find(','));
  }
  return f.local;
}

using BoxOf = std::pair<std::string_view, const ValueBox*>;

template <std::size_t N>
std::string BoxLineOf(const xml::SchemaFault& f, const BoxOf (&boxes)[N]) {
  const std::string_view name = LookedUp(f);
  for (const auto& [element, box] : boxes)
    if (element == name) return ValueBoxText(*box);
  return {};
}

}  // namespace

xml::Schema JpkKrSchemaSet(std::string_view root) { return Set(root, "JPK_KR_1", "Schemat_JPK_KR(1)_v1-0.xsd"); }

xml::Schema JpkVatSchemaSet(std::string_view root) { return Set(root, "JPK_VAT_3", "Schemat_JPK_VAT(3)_v1-1.xsd"); }

xml::Schema AnnualPitSchemaSet(std::string_view root, PitKind kind) {
  return Set(root, "PIT-36_etd_DefinicjeTypy_2018-08-24",
             kind == PitKind::Pit5 ? "Pit36Taxpayer.xsd" : "Pit36LTaxpayer.xsd");
}

const std::vector<std::string>& AnnualPitSchemaParts(PitKind kind) {
  static const std::vector<std::string> scale = {"KodUrzedu", "Podmiot1"};
  static const std::vector<std::string> flat = {"KodUrzedu", "OsobaFizyczna"};
  return kind == PitKind::Pit5 ? scale : flat;
}

std::string JpkBoxLine(const xml::SchemaFault& f) {
  namespace box = valueboxes;
  // The tax office of the header and the subject's identity and address: the company data. The rows' values come
  // from the books and the contractors, which the review grid shows.
  static const BoxOf boxes[] = {
      {"KodUrzedu", &box::CompanyVatOffice}, {"NIP", &box::CompanyNip},
      {"PelnaNazwa", &box::CompanyName},     {"REGON", &box::CompanyRegon},
      {"Wojewodztwo", &box::CompanyProvince}, {"Powiat", &box::CompanyDistrict},
      {"Gmina", &box::CompanyCommune},       {"Ulica", &box::CompanyStreet},
      {"NrDomu", &box::CompanyHouse},        {"NrLokalu", &box::CompanyFlat},
      {"Miejscowosc", &box::CompanyCity},    {"KodPocztowy", &box::CompanyPostCode},
      {"Poczta", &box::CompanyPostOffice},
  };
  return BoxLineOf(f, boxes);
}

std::string AnnualPitBoxLine(const xml::SchemaFault& f) {
  namespace box = valueboxes;
  static const BoxOf boxes[] = {
      {"KodUrzedu", &box::PartnerTaxOffice},   {"NIP", &box::PartnerNip},
      {"ImiePierwsze", &box::PartnerFirstName}, {"Nazwisko", &box::PartnerSurname},
      {"DataUrodzenia", &box::PartnerBirthDate}, {"KodKraju", &box::PartnerCountry},
      {"Wojewodztwo", &box::PartnerProvince},   {"Powiat", &box::PartnerDistrict},
      {"Gmina", &box::PartnerCommune},         {"Ulica", &box::PartnerStreet},
      {"NrDomu", &box::PartnerHouse},          {"NrLokalu", &box::PartnerFlat},
      {"Miejscowosc", &box::PartnerCity},      {"KodPocztowy", &box::PartnerPostCode},
      {"Poczta", &box::PartnerPostOffice},
  };
  return BoxLineOf(f, boxes);
}
