// Reports over datasets of the table engine: a journal laid out from real table files, headers with their
// lines as a detail band, sums, calculated fields, and the cursor the report leaves behind.
#include <gtest/gtest.h>

#include "FixedMetrics.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "report/DatasetSource.h"
#include "report/Layout.h"

namespace {

// Each test starts with two new tables in a temporary folder and two open datasets over them.
// Three headers and three lines share DOWOD: the first header has two lines, the second none, the
// third one. The folder is declared before the datasets, so it outlives them on destruction.
class DatasetReport : public testing::Test {
 protected:
  DatasetReport() {
    db::Table h(dir.path(), "Rejestrqj.db");
    h.create({"Rejestrqj.db", {db::i32("NRLP"), db::str("DOWOD", 15), db::str("TEKST", 60), db::flt("SUMAD")}, {}});
    h.open();
    add(h, {1, "10-03-00001", "Sprzedaż towarów", 123.0});
    // The null amount must print as an empty text and leave the sum alone: 123 + 0.5 gives the
    // 123,5 of the footer.
    add(h, {2, "30-03-00001", "Wyciąg bankowy", db::Value()});
    add(h, {3, "40-03-00001", "Różnice kursowe", 0.5});
    db::Table l(dir.path(), "Notyqj.db");
    l.create({"Notyqj.db", {db::i32("IDNOTY"), db::str("DOWOD", 15), db::str("KONTO1", 20), db::flt("KWOTA")}, {}});
    l.open();
    add(l, {1, "10-03-00001", "200-01", 100.0});
    add(l, {2, "10-03-00001", "200-01", 23.0});
    add(l, {3, "40-03-00001", "750", 0.5});
    headers.setProvider(h);
    // GR is computed, not stored: the handler cuts "10-03-00001" to "10". Field and handler are
    // both set before the dataset opens.
    headers.addCalculatedField(db::str("GR", 2));
    headers.setOnCalcFields([](db::CalcRecord& r) { r.set("GR", r.field("DOWOD").asString().substr(0, 2)); });
    headers.open();
    lines.setProvider(l);
    lines.open();
  }

  // Values go in by position, so a list must follow the field order given to create().
  static void add(db::Table& t, const std::vector<db::Value>& values) {
    t.append();
    for (std::size_t i = 0; i < values.size(); ++i) t.setField(static_cast<int>(i), values[i]);
    t.post();
  }

  FixedEnvironment env{2019, 3, 31};  // decimal comma
  TempFolder dir;
  db::Dataset headers, lines;
};

// Reads page one alone; at(0) throws if the layout made no page.
std::vector<std::string> textsDatasetSource(const report::Document& d) {
  std::vector<std::string> out;
  for (const auto& t : d.pages.at(0).texts) out.push_back(t.plain());
  return out;
}

TEST_F(DatasetReport, HeadersWithTheirLinesAndSums) {
  report::DatasetSource h(headers), l(lines);
  report::Report r;
  auto& band = r.data("H");
  band.addRow(5).text(0, 0, 150, 5, "[H.\"GR\"] [H.\"DOWOD\"] [H.\"TEKST\"] [H.\"SUMAD\"]");
  auto& detail = band.addDetail("L", "DOWOD", "DOWOD");
  detail.addRow(5).text(10, 0, 150, 5, "[L.\"KONTO1\"] [L.\"KWOTA\"]");
  band.addFooter(5).text(0, 0, 150, 5, "Razem [SUM(H.\"SUMAD\")] / [SUM(L.\"KWOTA\")]");
  r.bind("H", h);
  r.bind("L", l);
  const report::Document d = report::layoutReport(r, FixedMetrics());
  // The second header has no lines and is followed directly by the third. Its text ends in a space
  // because the null SUMAD prints nothing after it.
  const std::vector<std::string> expected{
      "10 10-03-00001 Sprzedaż towarów 123", "200-01 100", "200-01 23",          "30 30-03-00001 Wyciąg bankowy ",
      "40 40-03-00001 Różnice kursowe 0,5",  "750 0,5",    "Razem 123,5 / 123,5"};
  EXPECT_EQ(textsDatasetSource(d), expected);
  // Three headers and three lines make six; the footer with the sums adds no CSV row.
  EXPECT_EQ(d.csvRows.size(), 6u);
}

TEST_F(DatasetReport, TheReportWalksTheDatasetsOwnCursor) {
  report::DatasetSource h(headers);
  EXPECT_TRUE(h.hasField("dowod"));
  EXPECT_TRUE(h.hasField("GR"));
  EXPECT_FALSE(h.hasField("KWOTA"));
  h.first();
  h.next();
  // The source was moved, yet the dataset is asked: both stand on the second header.
  EXPECT_EQ(headers.field("NRLP").asInteger(), 2);
  EXPECT_TRUE(h.value("SUMAD").isNull());
  EXPECT_EQ(h.value("NRLP"), report::Value(2));

  report::DatasetSource l(lines);
  // No first() is needed after restrict(): the source already stands on the matching row, or at
  // the end when there is none.
  l.restrict("DOWOD", report::Value("40-03-00001"));
  ASSERT_FALSE(l.eof());
  EXPECT_EQ(l.value("KWOTA").number(), 0.5);
  l.next();
  EXPECT_TRUE(l.eof());
  l.restrict("DOWOD", report::Value("99-99-99999"));
  EXPECT_TRUE(l.eof());
  l.clearRestriction();
  EXPECT_EQ(l.value("IDNOTY").number(), 1);

  // A detail dataset follows its master as the report moves it.
  lines.setMasterSource(&headers, "DOWOD");
  report::DatasetSource follow(lines);
  // Moving the master back to "10-03-00001" selects the two lines counted below.
  h.first();
  int count = 0;
  for (follow.first(); !follow.eof(); follow.next()) ++count;
  EXPECT_EQ(count, 2);
}

TEST_F(DatasetReport, AClosedDatasetHasNoRows) {
  headers.close();
  report::DatasetSource h(headers);
  h.first();
  EXPECT_TRUE(h.eof());
  report::Report r;
  r.data("H").addRow(5).text(0, 0, 50, 5, "[H.\"DOWOD\"]");
  r.bind("H", h);
  EXPECT_TRUE(report::layoutReport(r, FixedMetrics()).csvRows.empty());
}

}  // namespace
