// The annual return written from a partner's real tax-advance records: the four documents (the scale return and
// the flat-rate return, each with its attachment for one partner and for several) against their golden files,
// each well-formed, UTF-8 without byte-order mark, CR LF after every line, its taxpayer part and tax-office code
// valid against the common types, its values read back unchanged by an XML reader. Then the monthly boxes (by
// the record's month, a missing month left 0, two records of one month added up), the lines left out with their
// empty values, the number text, a file that cannot be written, the values of the partner's data the taxpayer part
// requires (each emptied in turn or given in a form the schema refuses, named by its box), the annual button's
// check and the instructions.
#include "AnnualPitXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "ParDll.h"
#include "PitMonth.h"
#include "PitYearTables.h"
#include "TempFolder.h"
#include "Wfkproc.h"
#include "XmlSchema.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

namespace fs = std::filesystem;

const std::string AnnualPitXmlGolden = std::string(QJP_SOURCE_DIR) + "/tests/tax/golden/";
const std::string SchemaSet = "PIT-36_etd_DefinicjeTypy_2018-08-24";

// An amount of the return as its file carries it: in cents, as the line writer writes numbers.
std::string AnnualAmountText(double x) { return xml::NumberText(RoundAmount(-2, x)); }

constexpr const char* kKey = "FIRMA_5550001111";

// The partner record the partners' flow writes (the partner's address, the company's town in Miejsc).
struct Partner {
  std::string surname = "ZIELIŃSKI", firstName = "PIOTR", birth = "1970-05-17";
  std::string street = "DŁUGA", house = "7", flat = "5", commune = "Łódź", city = "ŁÓDŹ";
  std::string regon = "123456785", companyRegon = "012345678", companyName = "ZIELIŃSKI I WSPÓLNICY SPÓŁKA JAWNA";
  std::string business = "HANDEL HURTOWY", businessPlace = "ŁÓDŹ, UL. DŁUGA 7";
};

// One month record: the amounts that give its amount to pay and, on the last, its revenue, costs and
// contributions.
struct Month {
  int nrmc;
  std::vector<std::pair<std::string, double>> amounts;
};

class AnnualPitTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetPitStates();
    program = dir.path() + "/";
    root = program + "FK";
    paramFolder = root + "/-PARAM-";
    companyFolder = root + "/FIRMA";
    yearFolder = companyFolder + "/2018";
    fs::create_directories(paramFolder);
    fs::create_directories(yearFolder);
    pittest::WritePartnerList(yearFolder, kKey, "555-000-11-11", "");
    pittest::WriteTaxScale(paramFolder, "2018", {85528.0, 1000000000.0, 18.0, 32.0, 32.0, 556.02});
    db::Table lines(yearFolder, "Notyqj.db");
    lines.create(qjTables::Notyqj());
  }

  void writeParDll(const Partner& p, double share) {
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    const auto set = [&](const char* f, const db::Value& v) { cdsDll.setField(f, v); };
    set("NRMC", 12);
    set("NAZWWSP", p.surname + "  " + p.firstName);
    set("FOLDERNIP", kKey);
    set("NIPWSP", "555-000-11-11");
    set("RegonWsp", p.regon);
    set("UDZIAL", share);
    set("STCIT", 19.0);
    set("SCIEZKABAZ", yearFolder);
    set("NAZWAU", p.companyName);
    set("NIPU", "123-456-32-18");
    set("REGONU", p.companyRegon);
    set("Miejsc", "WARSZAWA");
    set("KodusCIT", "1207");
    set("ImieOsFizPar", p.firstName);
    set("NazwiskoOsFizPar", p.surname);
    set("DataUrOsFizPar", p.birth);
    set("KodKraju", "PL");
    set("WOJEWU", "ŁÓDZKIE");
    set("POWIATU", "ŁÓDŹ");
    set("Gmina", p.commune);
    set("Ulica", p.street);
    set("Nrdom", p.house);
    set("Nrlok", p.flat);
    set("KODP", "90-001");
    set("POCZTAU", "ŁÓDŹ");
    set("RodzDzial", p.business);
    set("MiejsceDzial", p.businessPlace);
    SaveParDll(cdsDll, paramFolder);
  }

  void addRecords(PitKind kind, const std::vector<Month>& months) {
    BuildMissingPitTable(yearFolder, PitRecordLayout(kind), {});
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    for (const Month& m : months) {
      t.append();
      t.setField("FOLDNIPMC", std::string(kKey) + "_" + (m.nrmc < 10 ? "0" : "") + std::to_string(m.nrmc));
      t.setField("NRMC", m.nrmc);
      t.setField("K1NIP", "555-000-11-11");
      for (const auto& [f, v] : m.amounts) t.setField(f, v);
      t.post();
    }
  }

  // The window of December 2018 opened on the partner with these records, as the annual button sees it.
  AnnualPitReturn returnOf(PitKind kind, const Partner& p, const std::vector<Month>& months, int partners,
                           double share = 50, std::string partnerCity = "ŁÓDŹ") {
    writeParDll(p, share);
    addRecords(kind, months);
    session = std::make_unique<PitSession>(kind);
    PitUnitState& u = PitStateOf(kind);
    EXPECT_EQ(OpenPitWindow(*session, u, PitOpeningInputs{paramFolder, companyFolder, "FIRMA", "2018", 12}, warn),
              PitOpening::Opened);
    u.CompanyRevenue = 250000.5;
    u.CompanyCosts = 180000.25;
    return AnnualPitReturnOf(*session, u, program, partners, partnerCity);
  }

  std::string write(const AnnualPitReturn& r) {
    fs::create_directories(AnnualPitFolder(program));
    const std::string name = AnnualPitFileName("2018", "FIRMA", PitStateOf(r.kind).PitPartnerName, r.kind);
    const xml::XmlFileResult w = WriteAnnualPitXml(r, name);
    EXPECT_TRUE(w.written) << w.error;
    return AnnualPitFolder(program) + name + ".xml";
  }

  // The sum of the grid's "Do zapłaty" column.
  double gridSum() {
    db::Table& t = session->Pit5T;
    double sum = 0;
    for (int row = 0; row < t.rowCount(); ++row) sum += t.value(row, t.fieldIndex("J62DOZAPL")).asFloat();
    return sum;
  }

  TempFolder dir;
  std::string program, root, paramFolder, companyFolder, yearFolder;
  std::unique_ptr<PitSession> session;
  std::vector<PitMessage> messages;
  WarningPrompt warn = [this](const std::string& c, const std::string& t) { messages.push_back({c, t}); };
};

// Twelve months whose amounts to pay are 100 * month (J61REMLIKW with nothing else), December with the year's
// revenue and costs, its contributions and the tax they give.
std::vector<Month> TwelveMonths(int leaveOut = 0) {
  std::vector<Month> m;
  for (int month = 1; month <= 11; ++month)
    if (month != leaveOut) m.push_back({month, {{"J61REMLIKW", 100.0 * month}}});
  m.push_back({12,
               {{"K1PRZYCH", 125000.25},
                {"K1KOSZTY", 90000.1},
                {"E34UBSPROK", 11000.0},
                {"E34UBSPMC", 1000.33},
                {"J46ZDRROK", 300.0},
                {"J46ZDRMC", 30.12},
                {"J52ODPOCZR", 2000.0}}});
  return m;
}

// ---- what every written file must be --------------------------------------------------------------------------

// An element cut out of the file as a document of its own: its namespace prefixes kept, the return's default
// namespace put on it.
std::string CutOut(const pugi::xml_node& node, const std::string& defaultNamespace, const std::string& path) {
  pugi::xml_document d;
  pugi::xml_node copy = d.append_copy(node);
  if (!copy.attribute("xmlns")) copy.prepend_attribute("xmlns") = defaultNamespace.c_str();
  d.save_file(path.c_str(), "", pugi::format_raw);
  return path;
}

// What the schema finds wrong with the file's taxpayer part and its tax office, validated apart ("" when nothing).
std::string AnnualPitSchemaErrors(const std::string& path, PitKind kind, const std::string& scratch) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return "not well-formed";
  const pugi::xml_node decl = doc.child("Deklaracja");
  const std::string ns = decl.attribute("xmlns").value();
  const bool flat = kind == PitKind::Pit5L;
  const std::string schema = flat ? "Pit36LTaxpayer.xsd" : "Pit36Taxpayer.xsd";
  const pugi::xml_node taxpayer = flat ? decl.child("Podmiot1").child("OsobaFizyczna") : decl.child("Podmiot1");
  const pugi::xml_node office = decl.child("Naglowek").child("KodUrzedu");
  if (!taxpayer || !office) return "no taxpayer or no tax office";
  return SchemaErrors(CutOut(taxpayer, ns, scratch + "/taxpayer.xml"), SchemaFolder(SchemaSet), schema) +
         SchemaErrors(CutOut(office, ns, scratch + "/office.xml"), SchemaFolder(SchemaSet), schema);
}

void ExpectSoundFile(const std::string& path, PitKind kind, const std::string& scratch) {
  const std::string bytes = sys::readFileBytes(path);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u) << "no byte-order mark";
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line ends without CR at " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a lone CR at " << i;
    }
  }
  ASSERT_TRUE(XmllintAvailable()) << "xmllint is not installed (scripts/setup installs it)";
  EXPECT_EQ(WellFormedErrors(path), "");

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  const std::string ns = doc.child("Deklaracja").attribute("xmlns").value();
  const bool flat = kind == PitKind::Pit5L;
  EXPECT_EQ(ns, std::string(AnnualPitNamespaceHost) + std::string(flat ? Pit36LNamespacePath : Pit36NamespacePath));
  EXPECT_EQ(AnnualPitSchemaErrors(path, kind, scratch), "");
}

void ExpectGolden(const std::string& path, const std::string& name) {
  const std::string written = sys::readFileBytes(path);
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr)
    std::ofstream(AnnualPitXmlGolden + name, std::ios::binary) << written;
  EXPECT_EQ(written, sys::readFileBytes(AnnualPitXmlGolden + name)) << "golden file: " << AnnualPitXmlGolden + name;
}

std::string Text(const pugi::xml_document& d, const char* xpath) { return d.select_node(xpath).node().child_value(); }

// ---- the four documents ----------------------------------------------------------------------------------------

// One partner on the scale, all twelve months: each month's amount in its own box, the year's advance equal to the
// grid's sum, Polish letters as UTF-8, the partner's own town, every conditional line present.
TEST_F(AnnualPitTest, ScaleReturnForOnePartner) {
  const AnnualPitReturn r = returnOf(PitKind::Pit5, Partner{}, TwelveMonths(), 1);
  const std::string path = write(r);
  EXPECT_EQ(fs::path(path).filename().string(), "2018_FIRMA_ZIELIŃSKI  PIOTR_PIT-36(26).xml");
  ExpectGolden(path, "pit36_one_partner.xml");
  ExpectSoundFile(path, PitKind::Pit5, dir.path());

  pugi::xml_document d;
  ASSERT_TRUE(d.load_file(path.c_str()));
  const double december = session->Pit5T.value(11, session->Pit5T.fieldIndex("J62DOZAPL")).asFloat();
  EXPECT_EQ(r.YearAdvanceSum, gridSum());
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_57"), AnnualAmountText(gridSum()));
  const char* boxes[] = {"P_219", "P_220", "P_221", "P_222", "P_223", "P_224",
                         "P_243", "P_244", "P_245", "P_246", "P_247", "P_248"};
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(Text(d, (std::string("/Deklaracja/PozycjeSzczegolowe/") + boxes[m - 1]).c_str()),
              m < 12 ? std::to_string(100 * m) : AnnualAmountText(december))
        << boxes[m - 1];
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_165"), "12000.33");
  EXPECT_EQ(Text(d, "//etd:Miejscowosc"), "ŁÓDŹ");
  EXPECT_EQ(Text(d, "//etd:Ulica"), "DŁUGA");
  EXPECT_EQ(Text(d, "//etd:NrLokalu"), "5");
  EXPECT_EQ(Text(d, "//zb36:P_8"), "123456785");
  EXPECT_EQ(Text(d, "//zb36:P_10"), "125000.25");
  EXPECT_EQ(Text(d, "//zb36:P_11"), "90000.1");
  EXPECT_EQ(Text(d, "//etd:NIP"), "5550001111");
  EXPECT_EQ(d.child("Deklaracja").child("Zalaczniki").first_child().attribute("xmlns:zb36").value(),
            std::string("http://crd.gov.pl") + std::string(PitB36v16NamespacePath));
}

// One partner of several on the scale, without a March record: March's box 0, April's advance in April's box; no
// street, flat number or company REGON, and their lines left out; a name and an address with "&", "<" and quotes
// read back unchanged; the partner's own town in his address, the company's (the parameter record's) in P_23.
TEST_F(AnnualPitTest, ScaleReturnForOneOfSeveralPartners) {
  Partner p;
  p.surname = "KOWALSKI & SYN";
  p.firstName = "JAN";
  p.street = "";
  p.flat = "";
  p.commune = "\"GÓRNA\" <WIEŚ>";
  p.companyRegon = "";
  p.companyName = "\"ZIELIŃSKI\" & <SPÓŁKA>";
  p.business = "A&B <handel>";
  const AnnualPitReturn r = returnOf(PitKind::Pit5, p, TwelveMonths(3), 3, 33.333333, "KRAKÓW");
  const std::string path = write(r);
  ExpectGolden(path, "pit36_several_partners.xml");
  ExpectSoundFile(path, PitKind::Pit5, dir.path());

  pugi::xml_document d;
  ASSERT_TRUE(d.load_file(path.c_str()));
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_220"), "200");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_221"), "0");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_222"), "400");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_247"), "1100");
  EXPECT_EQ(r.YearAdvanceSum, gridSum());
  EXPECT_EQ(Text(d, "//etd:Nazwisko"), "KOWALSKI & SYN");
  EXPECT_EQ(Text(d, "//etd:Gmina"), "\"GÓRNA\" <WIEŚ>");
  EXPECT_EQ(Text(d, "//etd:Miejscowosc"), "KRAKÓW");
  EXPECT_EQ(Text(d, "//zb36:P_19"), "\"ZIELIŃSKI\" & <SPÓŁKA>");
  EXPECT_EQ(Text(d, "//zb36:P_20"), "33.333333");
  EXPECT_EQ(Text(d, "//zb36:P_21"), "1234563218");
  EXPECT_EQ(Text(d, "//zb36:P_23"), "WARSZAWA");
  EXPECT_EQ(Text(d, "//zb36:P_24"), "250000.5");
  EXPECT_EQ(Text(d, "//zb36:P_26"), "180000.25");
  EXPECT_FALSE(d.select_node("//etd:Ulica"));
  EXPECT_FALSE(d.select_node("//etd:NrLokalu"));
  EXPECT_FALSE(d.select_node("//zb36:P_22"));
  EXPECT_FALSE(d.select_node("//zb36:P_7"));
  EXPECT_EQ(d.child("Deklaracja").child("Zalaczniki").first_child().attribute("xmlns:zb36").value(),
            std::string("http://crd.gov.pl") + std::string(PitB36v15NamespacePath));
}

// One partner at the flat rate, without a REGON (no P_8), with a negative advance after a limitation by decision.
TEST_F(AnnualPitTest, FlatRateReturnForOnePartner) {
  Partner p;
  p.regon = "";
  std::vector<Month> months = TwelveMonths();
  months[4].amounts = {{"J61REMLIKW", 0.0}, {"J59KWDOZR", 12.5}};  // May: -12.5
  const AnnualPitReturn r = returnOf(PitKind::Pit5L, p, months, 1);
  const std::string path = write(r);
  EXPECT_EQ(fs::path(path).filename().string(), "2018_FIRMA_ZIELIŃSKI  PIOTR_PIT-36L(15).xml");
  ExpectGolden(path, "pit36l_one_partner.xml");
  ExpectSoundFile(path, PitKind::Pit5L, dir.path());

  pugi::xml_document d;
  ASSERT_TRUE(d.load_file(path.c_str()));
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_60"), "-12.5");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_17"), AnnualAmountText(gridSum()));
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_27"), "12000.33");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_47"), "330.12");
  EXPECT_EQ(Text(d, "//etd:ImiePierwsze"), "PIOTR");
  EXPECT_EQ(Text(d, "//zb36l:P_7"), "HANDEL HURTOWY");
  EXPECT_FALSE(d.select_node("//zb36l:P_8"));
  EXPECT_EQ(Text(d, "//zb36l:P_9"), "ŁÓDŹ, UL. DŁUGA 7");
}

// One partner of several at the flat rate: the same attachment variant, the partnership's part with the REGON.
TEST_F(AnnualPitTest, FlatRateReturnForOneOfSeveralPartners) {
  const AnnualPitReturn r = returnOf(PitKind::Pit5L, Partner{}, TwelveMonths(), 2, 25);
  const std::string path = write(r);
  ExpectGolden(path, "pit36l_several_partners.xml");
  ExpectSoundFile(path, PitKind::Pit5L, dir.path());

  pugi::xml_document d;
  ASSERT_TRUE(d.load_file(path.c_str()));
  EXPECT_EQ(Text(d, "//zb36l:P_20"), "25");
  EXPECT_EQ(Text(d, "//zb36l:P_22"), "012345678");
  EXPECT_EQ(Text(d, "//zb36l:P_23"), "WARSZAWA");
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_85"), AnnualAmountText(r.months[11]));
}

// ---- the required values -----------------------------------------------------------------------------------------

// Each value of the partner's data that the taxpayer part or the tax office requires, emptied in turn or given in
// a form the schema refuses (a tax-office code not in the ministry's list, a birth date that is no date, a country
// other than PL, a NIP of the wrong form): the file is still written, the schema refuses it, and the check names
// the box of the partner's data to mend, with the value refused. The partner's empty town is named, never filled
// with the company's. A street or a flat number of blanks is left out as an empty one, and the file passes. The
// flat-rate return carries no address: an empty address element or a foreign country leaves it complete and valid;
// nor does an empty country code, which the schema takes as PL. With every value there nothing is named.
TEST_F(AnnualPitTest, EachEmptyOrRefusedRequiredValueIsNamedByItsBoxOfThePartnersData) {
  namespace box = valueboxes;
  const struct {
    PitKind kind;
    const char* field;  // "Miejscowosc": the partner's own town (the record's Miejsc stays the company's)
    const char* value;
    std::vector<ValueBox> named;
    const char* refused = "";  // the value named as refused
  } cases[] = {
      {PitKind::Pit5, "", "", {}},
      {PitKind::Pit5, "KodusCIT", "", {box::PartnerTaxOffice}},
      {PitKind::Pit5, "KodusCIT", "147", {box::PartnerTaxOffice}, "147"},
      {PitKind::Pit5, "KodusCIT", "9999", {box::PartnerTaxOffice}, "9999"},
      {PitKind::Pit5, "KodusCIT", "120", {box::PartnerTaxOffice}, "120"},
      {PitKind::Pit5, "NIPWSP", "", {box::PartnerNip}},
      {PitKind::Pit5, "NIPWSP", "000-000-00-00", {box::PartnerNip}},
      {PitKind::Pit5, "NIPWSP", "012-345-67-89", {box::PartnerNip}, "0123456789"},
      {PitKind::Pit5, "ImieOsFizPar", " ", {box::PartnerFirstName}},
      {PitKind::Pit5, "NazwiskoOsFizPar", "", {box::PartnerSurname}},
      {PitKind::Pit5, "DataUrOsFizPar", "    -  -  ", {box::PartnerBirthDate}},
      {PitKind::Pit5, "DataUrOsFizPar", "1970-13-45", {box::PartnerBirthDate}, "1970-13-45"},
      {PitKind::Pit5, "DataUrOsFizPar", "1970-05-1 ", {box::PartnerBirthDate}, "1970-05-1 "},
      {PitKind::Pit5, "KodKraju", "", {}},
      {PitKind::Pit5, "KodKraju", "DE", {box::PartnerCountry}, "DE"},
      {PitKind::Pit5, "WOJEWU", "", {box::PartnerProvince}},
      {PitKind::Pit5, "POWIATU", "", {box::PartnerDistrict}},
      {PitKind::Pit5, "Gmina", "", {box::PartnerCommune}},
      {PitKind::Pit5, "Ulica", "   ", {}},
      {PitKind::Pit5, "Nrdom", "", {box::PartnerHouse}},
      {PitKind::Pit5, "Nrlok", "   ", {}},
      {PitKind::Pit5, "Miejscowosc", "", {box::PartnerCity}},
      {PitKind::Pit5, "KODP", "", {box::PartnerPostCode}},
      {PitKind::Pit5, "POCZTAU", "", {box::PartnerPostOffice}},
      {PitKind::Pit5L, "KodusCIT", "", {box::PartnerTaxOffice}},
      {PitKind::Pit5L, "KodusCIT", "147", {box::PartnerTaxOffice}, "147"},
      {PitKind::Pit5L, "KodusCIT", "9999", {box::PartnerTaxOffice}, "9999"},
      {PitKind::Pit5L, "KodusCIT", "120", {box::PartnerTaxOffice}, "120"},
      {PitKind::Pit5L, "NIPWSP", "", {box::PartnerNip}},
      {PitKind::Pit5L, "ImieOsFizPar", "", {box::PartnerFirstName}},
      {PitKind::Pit5L, "NazwiskoOsFizPar", "", {box::PartnerSurname}},
      {PitKind::Pit5L, "DataUrOsFizPar", "", {box::PartnerBirthDate}},
      {PitKind::Pit5L, "DataUrOsFizPar", "1970-13-45", {box::PartnerBirthDate}, "1970-13-45"},
      {PitKind::Pit5L, "DataUrOsFizPar", "1970-05-1 ", {box::PartnerBirthDate}, "1970-05-1 "},
      {PitKind::Pit5L, "WOJEWU", "", {}},
      {PitKind::Pit5L, "KodKraju", "DE", {}},
  };
  const AnnualPitReturn scale = returnOf(PitKind::Pit5, Partner{}, TwelveMonths(), 1);
  const AnnualPitReturn flat = returnOf(PitKind::Pit5L, Partner{}, TwelveMonths(), 1);
  ASSERT_TRUE(XmllintAvailable()) << "xmllint is not installed (scripts/setup installs it)";
  for (const auto& c : cases) {
    const std::string field = c.field;
    SCOPED_TRACE(std::string(c.kind == PitKind::Pit5 ? "PIT-36 " : "PIT-36L ") + field + " \"" + c.value + "\"");
    AnnualPitReturn r = c.kind == PitKind::Pit5 ? scale : flat;
    if (field == "Miejscowosc") r.partnerCity = c.value;
    else if (!field.empty()) r.params[field] = c.value;
    const std::string path = write(r);
    const RequiredValues required = AnnualPitRequiredValues(r);
    EXPECT_EQ(required.Named(), c.named);
    EXPECT_EQ(required.Complete(), c.named.empty());
    if (!c.named.empty()) EXPECT_EQ(required.Refused().front(), c.refused);
    const std::string written = sys::readFileBytes(path);
    EXPECT_EQ(written.find("WARSZAWA</etd:Miejscowosc"), std::string::npos) << "the company's town is not his";
    if (field == "Ulica") EXPECT_EQ(written.find("<etd:Ulica"), std::string::npos);
    if (field == "Nrlok") EXPECT_EQ(written.find("<etd:NrLokalu"), std::string::npos);
    EXPECT_EQ(AnnualPitSchemaErrors(path, c.kind, dir.path()).empty(), c.named.empty());
  }
}

// ---- the boxes and the values ------------------------------------------------------------------------------------

TEST(AnnualPitMonths, EachRecordInTheBoxOfItsMonth) {
  AnnualPitReturn r;
  // April without March; two records of July (two partner keys with one NIP); a record without a month of the
  // year counts in the sum only.
  FillAnnualPitMonths(r, {{1, 10}, {2, 20}, {4, 40}, {7, 70}, {7, 5.5}, {12, -3}, {0, 1000}});
  const std::array<double, 12> expected{10, 20, 0, 40, 0, 0, 75.5, 0, 0, 0, 0, -3};
  EXPECT_EQ(r.months, expected);
  EXPECT_EQ(r.YearAdvanceSum, 1142.5);
  // Filled again, nothing of the first fill stays.
  FillAnnualPitMonths(r, {});
  EXPECT_EQ(r.months, (std::array<double, 12>{}));
  EXPECT_EQ(r.YearAdvanceSum, 0);
}

// Amounts to the grosz and shares in full, never with an exponent; control characters left out.
TEST_F(AnnualPitTest, NumberTextAndControlCharacters) {
  AnnualPitReturn r = returnOf(PitKind::Pit5, Partner{}, TwelveMonths(), 2, 0.000001);
  r.CompanyRevenue = 0.000001;
  r.CompanyCosts = 25000000000000000.0;
  r.months[0] = 1234.125;
  r.params["RodzDzial"] = std::string("HANDEL") + '\x01' + " HURTOWY";
  r.partnerCount = 1;
  pugi::xml_document d;
  ASSERT_TRUE(d.load_file(write(r).c_str()));
  EXPECT_EQ(Text(d, "/Deklaracja/PozycjeSzczegolowe/P_219"), "1234.13");
  EXPECT_EQ(Text(d, "//zb36:P_7"), "HANDEL HURTOWY");
  r.partnerCount = 2;
  ASSERT_TRUE(d.load_file(write(r).c_str()));
  EXPECT_EQ(Text(d, "//zb36:P_20"), "0.000001");
  EXPECT_EQ(Text(d, "//zb36:P_24"), "0");
  EXPECT_EQ(Text(d, "//zb36:P_26"), "25000000000000000");
}

// A file that cannot be written names itself; an older file of that name stays as it was.
TEST_F(AnnualPitTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  const AnnualPitReturn r = returnOf(PitKind::Pit5, Partner{}, TwelveMonths(), 1);
  const std::string name = AnnualPitFileName("2018", "FIRMA", "ZIELIŃSKI  PIOTR", PitKind::Pit5);
  xml::XmlFileResult w = WriteAnnualPitXml(r, name);  // the forms' folder is missing
  EXPECT_FALSE(w.written);
  EXPECT_EQ(w.error, "Nie można zapisać pliku " + name + ".xml.");

  fs::create_directories(AnnualPitFolder(program));
  const std::string path = AnnualPitFolder(program) + name + ".xml";
  const std::string older = "<?xml version=\"1.0\"?>\r\n<starszy/>\r\n";
  { std::ofstream(path, std::ios::binary) << older; }
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    w = WriteAnnualPitXml(r, name);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
  }
  EXPECT_FALSE(w.written);
  EXPECT_EQ(w.error, "Nie można zapisać pliku " + name + ".xml.");
  EXPECT_EQ(sys::readFileBytes(path), older);
  EXPECT_EQ(sys::listFolder(AnnualPitFolder(program)), std::vector<std::string>{name + ".xml"});
}

// ---- the button's check --------------------------------------------------------------------------------------------

TEST(AnnualPitButton, DecemberOfTheDataYearLoaded) {
  const std::string lead =
      "Wersja programu przeznaczona jest dla deklaracji za rok : 2018\rpo wczytaniu danych za miesiąc : "
      "GRUDZIEŃ\r\r";
  const std::string loadDecember = lead + "-Wczytaj dane za miesiąc : GRUDZIEŃ";
  const std::string otherYear =
      lead +
      "Poprzednie lata można obsłużyć poza programem wczytując odpowiedni formularz \rw lokalizacji "
      "../Formularze/PIT/PIT-36/rrrr \ri zaimportowaniu wygenerowanego w tamtym czasie pliku *.xml";
  const struct {
    int year, month;
    bool loaded;
    std::string warning;  // "" writes
  } cases[] = {{2018, 12, true, ""},
               {2018, 11, true, loadDecember},
               {2018, 12, false, loadDecember},
               {2019, 12, true, otherYear},
               {2017, 1, true, otherYear}};
  for (const auto& c : cases) {
    const AnnualPitCheck k = CheckAnnualPit(c.year, c.month, c.loaded);
    EXPECT_EQ(k.write, c.warning.empty()) << c.year << "-" << c.month;
    EXPECT_EQ(k.text, c.warning) << c.year << "-" << c.month;
    if (!k.write) {
      EXPECT_EQ(k.caption, "Uwaga ! ");
    }
  }
}

}  // namespace
