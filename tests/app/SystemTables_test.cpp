// The SYSTEM folder the build puts beside the program: every shipped table opens through the table engine
// with the layout the program creates it with, the tax-office list loads as a data packet, and every account of
// the shipped charts fits its mask from Konta_maski.db.
#include <gtest/gtest.h>

#include <map>

#include "QJ_DM.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

const std::string SystemFolder = std::string(QJP_BIN_DIR) + "/FK/SYSTEM";

// The symbol fits the mask: at least the synthetic part and its "-", and every character where the mask has
// "9" a digit, "X" a digit or a capital letter, "-" a "-".
bool fitsMask(const std::string& symbol, const std::string& mask) {
  if (symbol.size() < 4 || symbol.size() > mask.size()) return false;
  for (std::size_t i = 0; i < symbol.size(); ++i) {
    const char c = symbol[i];
    const bool digit = c >= '0' && c <= '9';
    const bool ok = mask[i] == '9' ? digit : mask[i] == 'X' ? digit || (c >= 'A' && c <= 'Z') : c == mask[i];
    if (!ok) return false;
  }
  return true;
}

TEST(SystemTables, EachShippedTableOpensWithItsLayoutAndRows) {
  const std::pair<const char*, int> tables[] = {{"Konta_typ.db", 7},  {"Konta_maski.db", 3}, {"Kontaqj1.db", 297},
                                                {"Kontaqj2.db", 119}, {"Kontsyntqj.db", 77}, {"Miastau.db", 335}};
  for (const auto& [file, rows] : tables) {
    SCOPED_TRACE(file);
    db::Table t(SystemFolder, file);
    ASSERT_TRUE(t.exists());
    EXPECT_EQ(t.definition().fields, qjTables::SharedTableByFileName(file)->fields);
    t.open();
    EXPECT_EQ(t.recordCount(), rows);
    t.close();
    EXPECT_EQ(dbtest::integrity(t.path()), "ok");
  }
  db::Table typ(SystemFolder, "Konta_typ.db");
  typ.open();
  ASSERT_TRUE(typ.findKey({"00"}));
  EXPECT_EQ(typ.field("NazwaGRP").asString(), "NIEOKREŚLONY");
}

TEST(SystemTables, TaxOfficesLoadAsADataPacket) {
  DataModuleScope scope;
  db::Dataset& ust = scope.dm().cdsKodyUST;
  db::loadPacket(ust, SystemFolder + "/cdsKodyUST.xml");
  EXPECT_EQ(ust.recordCount(), 400);
  ASSERT_TRUE(ust.locate("Kodus", "1435"));
  EXPECT_EQ(ust.field("Nazwaurzskarb").asString(), "PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE");
  EXPECT_EQ(ust.fields()[0], db::str("Kodus", 4));
}

TEST(SystemTables, EveryShippedAccountFitsItsMask) {
  std::map<long long, std::string> masks;
  db::Table m(SystemFolder, "Konta_maski.db");
  m.open();
  for (m.first(); !m.eof(); m.next()) {
    masks[m.field("NrMaski").asInteger()] = m.field("Maska").asString();
    EXPECT_EQ(MaskText(m.field("NrMaski").asInteger()), m.field("Maska").asString());  // as the module shows them
  }
  ASSERT_EQ(masks.size(), 3u);
  for (const char* chart : {"Kontaqj1.db", "Kontaqj2.db"}) {
    db::Table t(SystemFolder, chart);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
      const std::string symbol = t.field("SYMBOL").asString();
      const auto mask = masks.find(t.field("Nrmaski").asInteger());
      ASSERT_NE(mask, masks.end()) << chart << " " << symbol;
      EXPECT_TRUE(fitsMask(symbol, mask->second)) << chart << " " << symbol << " " << mask->second;
      EXPECT_TRUE(fitsMask(symbol, masks[0])) << chart << " " << symbol << ": a new year masks every class with 0";
    }
  }
}

}  // namespace
