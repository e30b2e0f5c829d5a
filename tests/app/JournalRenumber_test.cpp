// The rules of the journal's tool commands as plain functions: the renumbering of the running numbers over the
// headers of a real table file in booking-date order, with its applies every 21 changed headers, and the colours
// of the posting-line grid.
#include "JournalRenumber.h"

#include <gtest/gtest.h>

#include <vector>

#include "JournalView.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

struct Header {
  const char* dowod;
  const char* datad;
  int nrlp;
  int nrlpdata;
};

// The headers as a table file in `folder`, loaded into `headers` (cached, so that its changes are logged and
// applied to the file) and ordered as the journal's index DataDowodIdx orders them.
void Fill(db::Dataset& headers, const TempFolder& folder, const std::vector<Header>& rows) {
  {
    db::Table t(folder.path(), "Rejestrqj.db");
    t.create(qjTables::Rejestrqj());
    t.open("");
    for (const Header& h : rows) {
      t.append();
      t.setField("DOWOD", h.dowod);
      t.setField("DATAD", h.datad);
      t.setField("NRLP", h.nrlp);
      if (h.nrlpdata >= 0) t.setField("NRLPDATA", h.nrlpdata);
      t.post();
    }
  }
  db::Table t(folder.path(), "Rejestrqj.db");
  t.setIndexName("LSTDOWX");
  headers.setProvider(t);
  headers.open();
  headers.addIndex("DataDowodIdx", "DATAD;NRLP", true);
  headers.setIndexName("DataDowodIdx");
}

std::vector<std::pair<std::string, int>> Numbers(db::Dataset& headers) {
  std::vector<std::pair<std::string, int>> out;
  for (int row = 0; row < headers.rowCount(); ++row)
    out.emplace_back(headers.value(row, headers.fieldIndex("DOWOD")).asString(),
                     static_cast<int>(headers.value(row, headers.fieldIndex("NRLPDATA")).asInteger()));
  return out;
}

TEST(JournalRenumber, NumbersFollowTheBookingDateWithTiesByHeaderId) {
  TempFolder folder;
  db::Dataset headers;
  // Entered out of date order; two documents of 5 March, the later-entered one with the smaller id; one header
  // without a number at all.
  Fill(headers, folder,
       {{"BO", "2019-01-01", 1, 0},
        {"B", "2019-03-05", 7, 1},
        {"C", "2019-02-10", 3, 2},
        {"A", "2019-03-05", 4, 3},
        {"D", "2019-01-15", 9, -1}});
  int applies = 0;
  const RenumberOutcome out = RenumberHeaders(headers, [&] {
    ++applies;
    headers.applyUpdates(0);
  });
  EXPECT_EQ(Numbers(headers),
            (std::vector<std::pair<std::string, int>>{{"BO", 0}, {"D", 1}, {"C", 2}, {"A", 3}, {"B", 4}}));
  EXPECT_EQ(out.headers, 5);
  EXPECT_EQ(out.changed, 2);  // BO, C and A held their numbers already
  EXPECT_EQ(out.lastNumber, 4);
  EXPECT_EQ(applies, 1);
  EXPECT_EQ(dbtest::rows(folder.file("Rejestrqj.db"), "SELECT DOWOD, NRLPDATA FROM Rejestrqj ORDER BY NRLPDATA"),
            (std::vector<std::string>{"BO|0", "D|1", "C|2", "A|3", "B|4"}));
}

TEST(JournalRenumber, ChangesAreAppliedAfterEvery21ChangedHeadersAndAtTheEnd) {
  struct Case {
    int headers;
    int alreadyRight;  // leading headers that hold their numbers
    int applies;
  };
  const Case cases[] = {{1, 0, 1}, {21, 0, 1}, {22, 0, 2}, {43, 0, 3}, {30, 9, 1}, {30, 30, 0}};
  for (const Case& c : cases) {
    std::vector<Header> rows;
    std::vector<std::string> names;
    for (int i = 0; i < c.headers; ++i) names.push_back("D" + std::to_string(100 + i));
    for (int i = 0; i < c.headers; ++i)
      rows.push_back({names[i].c_str(), "2019-04-01", i + 1, i < c.alreadyRight ? i : 1000 + i});
    TempFolder folder;
    db::Dataset headers;
    Fill(headers, folder, rows);
    std::vector<int> changesAtApply;
    const RenumberOutcome out = RenumberHeaders(headers, [&] {
      changesAtApply.push_back(headers.changeCount());
      headers.applyUpdates(0);
    });
    EXPECT_EQ(static_cast<int>(changesAtApply.size()), c.applies) << c.headers << "/" << c.alreadyRight;
    for (std::size_t i = 0; i < changesAtApply.size(); ++i)
      EXPECT_EQ(changesAtApply[i], std::min<int>(21, c.headers - c.alreadyRight - 21 * static_cast<int>(i)));
    EXPECT_EQ(out.changed, c.headers - c.alreadyRight);
    EXPECT_EQ(out.lastNumber, c.headers - 1);
  }
}

TEST(JournalRenumber, TheClosingTextNamesTheMonthThatWasLoaded) {
  EXPECT_EQ(RenumberDoneText(6),
            "Renumeracja zakończona.\r\rAby zobaczyć zmiany, program zmieni \rmiesiąc rozliczeniowy na STYCZEŃ\r\r"
            "Na koniec zmień miesiąc na : CZERWIEC");
}

TEST(PostingLineColours, SettlementAccountsOfUnlinkedLinesAreBlueAndAmountsOfZeroOrBelowRed) {
  using C = LineCellColour;
  struct Case {
    const char* field;
    db::Value value;
    db::Value nrtrans;
    C colour;
  };
  const Case cases[] = {
      {"KONTO1", db::Value("200-ABC01"), db::Value(), C::Unlinked},    // receivables, no transaction
      {"KONTO1", db::Value("200-ABC01"), db::Value(12), C::Normal},    // linked to transaction 12
      {"KONTO1", db::Value("200-ABC01"), db::Value(-1), C::Unlinked},  // -1: not linked
      {"KONTO2", db::Value("210-XYZ"), db::Value(), C::Unlinked},      // payables
      {"KONTO2", db::Value("201-ABC"), db::Value(), C::Normal},        // another account
      {"KONTO1", db::Value("20"), db::Value(), C::Normal},             // shorter than the prefix
      {"KONTO1", db::Value(), db::Value(), C::Normal},                 // no account on that side
      {"CalcKwota", db::Value(0.0), db::Value(), C::Alert},
      {"CalcKwota", db::Value(), db::Value(), C::Alert},  // empty counts as 0
      {"CalcKwota", db::Value(-5.0), db::Value(12), C::Alert},
      {"CalcKwota", db::Value(0.004), db::Value(), C::Alert},
      {"CalcKwota", db::Value(0.005), db::Value(), C::Normal},
      {"CalcKwota", db::Value(120.0), db::Value(), C::Normal},
      {"LP", db::Value(1), db::Value(), C::Normal},
      {"NRTRANS", db::Value(-1), db::Value(-1), C::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PostingLineCellColour(c.field, c.value, LineLinked(c.nrtrans), "200", "210"), c.colour)
        << c.field << " " << c.value.asString() << " / " << c.nrtrans.asString();
  // Without the prefixes of the year no account counts as a settlement account.
  EXPECT_EQ(PostingLineCellColour("KONTO1", db::Value("200-ABC01"), false, "", ""), C::Normal);
}

}  // namespace
