// The schemas of the audit files and the annual return, and the boxes of the values they judge.
#include "TaxSchemas.h"

#include <utility>

#include "RequiredValues.h"
#include "sys/paths.h"

namespace {

xml::Schema Set(std::string_view root, std::string_view set, std::string_view main) {
  return {sys::joinPath(root, set), std::string(main)};
}

using BoxOf = std::pair<std::string_view, const ValueBox*>;

template <std::size_t N>
const ValueBox* BoxOfElement(std::string_view local, const BoxOf (&boxes)[N]) {
  for (const auto& [element, box] : boxes)
    if (element == local) return box;
  return nullptr;
}

// The box of a refused place: the element's own; where an element the schema requires is missing, the box of the
// element it expected - also when a later element of the file stands in its place (a value left out). An element
// the file should not hold at all, which no box fills (the program wrote what the schema does not know), has none.
template <std::size_t N>
std::string BoxLineOf(const xml::SchemaFault& f, const BoxOf (&boxes)[N]) {
  const std::string_view expected = std::string_view(f.expected).substr(0, f.expected.find(','));
  const ValueBox* box = nullptr;
  if (f.kind == xml::SchemaFaultKind::Missing)
    box = BoxOfElement(expected, boxes);
  else if (f.kind == xml::SchemaFaultKind::Unexpected)
    box = BoxOfElement(f.local, boxes) != nullptr ? BoxOfElement(expected, boxes) : nullptr;
  else
    box = BoxOfElement(f.local, boxes);
  return box != nullptr ? ValueBoxText(*box) : std::string();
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

bool JpkSchemaAdmitted(const xml::SchemaVerdict& verdict, const std::string& kind, const std::string& folder,
                       const std::string& fileName, const std::string& again, const JpkPrompts& prompts) {
  if (verdict.refused()) {
    prompts.warning(xml::SchemaRefusalCaption(kind), xml::SchemaRefusalText(verdict, folder, fileName, JpkBoxLine, again));
    return false;
  }
  if (!verdict.valid()) {
    prompts.warning(xml::SchemaUncheckedCaption(kind), xml::SchemaUncheckedText(verdict, folder, fileName));
    return false;
  }
  return true;
}
