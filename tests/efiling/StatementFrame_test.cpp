// The e-statement frame: the rule by which amount elements and their sub-elements are written, and the per-annex
// table of namespaces and schema files checked against the schemas themselves.
#include <gtest/gtest.h>

#include <algorithm>

#include "StatementFrame.h"
#include "db/dataset.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

using W = AmountWritten;

// A parent with two tested sub-elements and one written with it, and a required sibling.
const std::vector<AmountElement> kTree = {
    {"X", 2, "X", ""},
    {"X_1", 6, "X1", "X"},
    {"X_2", 6, "X2", "X"},
    {"X_3", 6, "X3", "X", W::WithParent},
    {"R", 2, "R", "", W::Required},
};

std::string Written(const StatementRow& current, const StatementRow& previous) {
  TempFolder dir;
  {
    xml::XmlLineWriter out(dir.file("t.xml"));
    WriteAmountElements(out, StatementAnnexOf(4), kTree, AmountSource{current, previous, "", ""});
    out.finish();
  }
  return sys::readFileBytes(dir.file("t.xml"));
}

// The elements written, in order: "X X_1 R".
std::string Names(const std::string& file) {
  std::string names;
  for (std::size_t at = file.find("<ns10:"); at != std::string::npos; at = file.find("<ns10:", at + 1))
    names += (names.empty() ? "" : " ") + file.substr(at + 6, file.find('>', at) - at - 6);
  return names;
}

}  // namespace

TEST(AmountElements, WrittenWhenTheirOwnAmountsOrThoseBelowPassTheTest) {
  const struct {
    const char* what;
    StatementRow current, previous;
    const char* written;
  } cases[] = {
      {"all zero: only the required element", {}, {}, "R"},
      {"0 / 0.0009 left out", {}, {{"X", 0.0009}}, "R"},
      {"0 / 0.0011 written", {}, {{"X", 0.0011}}, "X X_3 R"},
      {"a field holding 0.001 passes", {{"X", 0.001}}, {}, "X X_3 R"},
      {"-5 / 0 counts by its absolute value", {{"X", -5.0}}, {}, "X X_3 R"},
      {"a zero parent with a non-zero child", {{"X1", 3.0}}, {}, "X X_1 X_3 R"},
      {"siblings tested apart", {{"X", 1.0}}, {{"X2", 2.0}}, "X X_2 X_3 R"},
      {"a child written with its parent counts too", {{"X3", 7.0}}, {}, "X X_3 R"},
      {"the required element's own amounts", {{"R", 4.0}}, {{"R", 0.0004}}, "R"},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(Written(c.current, c.previous)), c.written) << c.what;

  EXPECT_TRUE(AmountPairPasses(0.001, 0));
  EXPECT_TRUE(AmountPairPasses(0, -0.001));
  EXPECT_TRUE(AmountPairPasses(0.0005, 0.0006));
  EXPECT_FALSE(AmountPairPasses(0.0009, 0));
  EXPECT_FALSE(AmountPairPasses(0, 0));
}

TEST(AmountElements, LinesHoldBothAmountsInCentsFourBlanksIn) {
  const std::string file = Written({{"X", -5.0}, {"X3", 0.004}}, {{"X", 12345.678}, {"R", 0.1 + 0.2}});
  EXPECT_EQ(file,
            "  <ns10:X>\r\n"
            "      <ns8:KwotaA>-5</ns8:KwotaA>\r\n"
            "      <ns8:KwotaB>12345.68</ns8:KwotaB>\r\n"
            "      <ns10:X_3>\r\n"
            "          <ns8:KwotaA>0</ns8:KwotaA>\r\n"
            "          <ns8:KwotaB>0</ns8:KwotaB>\r\n"
            "      </ns10:X_3>\r\n"
            "  </ns10:X>\r\n"
            "  <ns10:R>\r\n"
            "      <ns8:KwotaA>0</ns8:KwotaA>\r\n"
            "      <ns8:KwotaB>0.3</ns8:KwotaB>\r\n"
            "  </ns10:R>\r\n");
}

TEST(AmountElements, ProfitAndLossReadsTheAAndBFieldsOfOneRow) {
  const StatementRow results{{"AX", 1200.5}, {"BX", 1000.25}};
  TempFolder dir;
  {
    xml::XmlLineWriter out(dir.file("t.xml"));
    WriteAmountElements(out, StatementAnnexOf(4), std::span(kTree).first(1), AmountSource{results, results, "A", "B"});
    out.finish();
  }
  const std::string file = sys::readFileBytes(dir.file("t.xml"));
  EXPECT_NE(file.find("<ns8:KwotaA>1200.5</ns8:KwotaA>\r\n      <ns8:KwotaB>1000.25</ns8:KwotaB>"), std::string::npos);
  EXPECT_EQ(file.find("KwotaB1"), std::string::npos);
}

// A window hands its rows over as they are: every field of the current record, the calculated totals included,
// found without regard to case; a field the row lacks reads as empty and 0.
TEST(StatementRows, TakeEveryFieldOfADatasetsCurrentRecord) {
  db::Dataset bil;
  bil.setFields({db::autoinc("ID"), db::flt("AA"), db::flt("AB"), db::str("KRS", 12)});
  bil.addCalculatedField(db::flt("CALCA"));
  bil.setOnCalcFields([](db::CalcRecord& r) { r.set("CALCA", r.field("AA").asFloat() + r.field("AB").asFloat()); });
  bil.createDataSet();
  bil.append();
  bil.setField("AA", 100.25);
  bil.setField("AB", 0.5);
  bil.setField("KRS", "0000123456");
  bil.post();
  const StatementRow row = StatementRow::currentOf(bil);
  EXPECT_EQ(row.amount("calca"), 100.75);
  EXPECT_EQ(row.amount("AA"), 100.25);
  EXPECT_EQ(row.text("KRS"), "0000123456");
  EXPECT_EQ(row.text("AC"), "");
  EXPECT_EQ(row.amount("AC"), 0.0);
  EXPECT_EQ((StatementRow{{"RZiS_v", "1"}}.integer("RZIS_V")), 1);
}

// An address without street, house and flat number leaves those three lines out; every other line of the block
// is written, empty when its value is (an empty voivodeship on both its lines).
TEST(EntityBlock, LeavesOutOnlyStreetHouseAndFlatWhenEmpty) {
  TempFolder dir;
  {
    xml::XmlLineWriter out(dir.file("t.xml"));
    WriteEntityBlock(out, StatementAnnexOf(1), StatementRow{{"NAZWAU", "A;B"}, {"Miejsc", "Łódź"}});
    out.finish();
  }
  EXPECT_EQ(sys::readFileBytes(dir.file("t.xml")),
            "    <ns0:P_1>\r\n"
            "       <ns0:P_1A>\r\n"
            "           <ns7:NazwaFirmy>AB</ns7:NazwaFirmy>\r\n"
            "           <ns7:Siedziba>\r\n"
            "               <ns7:Wojewodztwo></ns7:Wojewodztwo>\r\n"
            "               <ns7:Powiat></ns7:Powiat>\r\n"
            "               <ns7:Gmina></ns7:Gmina>\r\n"
            "               <ns7:Miejscowosc>Łódź</ns7:Miejscowosc>\r\n"
            "           </ns7:Siedziba>\r\n"
            "       </ns0:P_1A>\r\n"
            "       <ns0:P_1B>\r\n"
            "           <ns7:Adres>\r\n"
            "               <ns7:KodKraju>PL</ns7:KodKraju>\r\n"
            "               <ns7:Wojewodztwo></ns7:Wojewodztwo>\r\n"
            "               <ns7:Powiat></ns7:Powiat>\r\n"
            "               <ns7:Gmina></ns7:Gmina>\r\n"
            "               <ns7:Miejscowosc>Łódź</ns7:Miejscowosc>\r\n"
            "               <ns7:KodPocztowy></ns7:KodPocztowy>\r\n"
            "               <ns7:Poczta></ns7:Poczta>\r\n"
            "           </ns7:Adres>\r\n"
            "       </ns0:P_1B>\r\n");
}

// Every namespace the frames declare is the target namespace of a schema file of the set, the statement's own
// that of the schema file its location names.
TEST(StatementAnnexes, NamespacesAndSchemaFilesAreThoseOfThePublishedSchemas) {
  const std::string folder = SchemaFolder("eSprawozdania_v1-2");
  std::vector<std::string> targets;
  const auto targetOf = [&](const std::string& file) {
    const std::string text = sys::readFileBytes(folder + "/" + file);
    const std::string key = "targetNamespace=\"";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + key.size();
    return text.substr(from, text.find('"', from) - from);
  };
  for (const std::string& f : sys::matchFiles(folder, "*.xsd")) targets.push_back(targetOf(f));

  for (int annex : {1, 4, 5, 6}) {
    SCOPED_TRACE("annex " + std::to_string(annex));
    const StatementAnnex& a = StatementAnnexOf(annex);
    EXPECT_EQ(a.annex, annex);
    EXPECT_EQ(targetOf(std::string(a.schemaFile)), a.statementNamespace);
    bool declaresStatement = false, declaresDefinitions = false, declaresStructures = false;
    for (const NamespaceDeclaration& ns : a.namespaces) {
      EXPECT_NE(std::find(targets.begin(), targets.end(), std::string(ns.uri)), targets.end()) << ns.uri;
      declaresStatement |= ns.prefix == a.statementPrefix && ns.uri == a.statementNamespace;
      declaresDefinitions |=
          ns.prefix == a.definitionsPrefix && ns.uri == StatementSchema::DefinicjeTypySprawozdaniaFinansowe;
      declaresStructures |= ns.prefix == a.structuresPrefix;
    }
    EXPECT_TRUE(declaresStatement && declaresDefinitions && declaresStructures);
  }
  // The schema location is the address the schemas' own imports use, which the catalog maps.
  EXPECT_NE(sys::readFileBytes(folder + "/catalog.xml").find(std::string(StatementSchema::SchemaFolder)),
            std::string::npos);
}
