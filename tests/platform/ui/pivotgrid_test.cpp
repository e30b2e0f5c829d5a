// The pivot grid: its sums agree cell for cell with SQLite's sums over the same records, its rows and columns
// come in ascending order with subtotals after each outer group and the grand total last, its header cells
// span what they cover, its model keeps the item-model contract while fields move and the dataset changes,
// the user moves fields by dragging and by the field menu, and its workbook export reads back as shown.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "../export/readback.h"
#include "WidgetTestApp.h"
#include "ui/gridexport.h"
#include "ui/pivotgrid.h"
#include "widgetfixtures.h"

namespace {

using ui::PivotArea;
using ui::PivotField;
using ui::PivotLayout;

// One posting line of the generated books.
struct Line {
  std::string dowod, konto1, konto2;  // an empty account: none on that side
  double kwota;
};

// Deterministic lines over five months, four document groups and accounts with Polish letters; some lines
// have one side only.
std::vector<Line> generatedLines(int count) {
  static const char* const accounts[] = {"100-", "130-01", "201-ŁÓDŹ", "201-ABC", "202-żółw", "402-", "731-"};
  static const char* const groups[] = {"10", "20", "30", "60"};
  std::vector<Line> lines;
  unsigned seed = 12345;
  const auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < count; ++i) {
    char dowod[16];
    std::snprintf(dowod, sizeof dowod, "%s-%02u-%05d", groups[next(4)], 1 + next(5), i / 3 + 1);
    Line l{dowod, accounts[next(7)], accounts[next(7)], static_cast<double>(1 + next(1000000)) / 100.0};
    const unsigned side = next(10);
    if (side == 0) l.konto1.clear();
    if (side == 1) l.konto2.clear();
    lines.push_back(l);
  }
  return lines;
}

// The lines as a memory table with the calculated fields of the analysis: MCREJ, GRDOW, CWN, CMA.
std::unique_ptr<db::Dataset> linesDataset(const std::vector<Line>& lines) {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields(
      {db::i32("IDNOTY"), db::str("DOWOD", 15), db::str("KONTO1", 20), db::str("KONTO2", 20), db::flt("KWOTA")});
  ds->addCalculatedField(db::str("MCREJ", 2));
  ds->addCalculatedField(db::str("GRDOW", 2));
  ds->addCalculatedField(db::flt("CWN"));
  ds->addCalculatedField(db::flt("CMA"));
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const std::string dowod = r.field("DOWOD").asString();
    r.set("MCREJ", dowod.substr(3, 2));
    r.set("GRDOW", dowod.substr(0, 2));
    if (!r.field("KONTO1").isNull()) r.set("CWN", r.field("KWOTA"));
    if (!r.field("KONTO2").isNull()) r.set("CMA", r.field("KWOTA"));
  });
  ds->createDataSet();
  int id = 0;
  for (const Line& l : lines) {
    ds->append();
    ds->setField("IDNOTY", ++id);
    ds->setField("DOWOD", l.dowod);
    ds->setField("KONTO1", l.konto1);
    ds->setField("KONTO2", l.konto2);
    ds->setField("KWOTA", l.kwota);
    ds->post();
  }
  ds->first();
  return ds;
}

std::vector<PivotField> offeredFields() {
  return {PivotField("KONTO1", " Konto WN"),
          PivotField("KONTO2", " Konto MA"),
          PivotField("GRDOW", "Grupa dow."),
          PivotField("DOWOD", "Dowód"),
          PivotField("MCREJ", "Mc rej."),
          PivotField("CWN", " Kwota WN  ").withFormat("# ### ##0.00"),
          PivotField("CMA", " Kwota MA  ").withFormat("# ### ##0.00")};
}

// The same lines in SQLite, summed there: the independent computation the pivot is checked against.
class SqlBooks {
 public:
  explicit SqlBooks(const std::vector<Line>& lines) {
    sqlite3_open(":memory:", &db_);
    exec("CREATE TABLE lines (DOWOD TEXT, KONTO1 TEXT, KONTO2 TEXT, MCREJ TEXT, GRDOW TEXT, CWN REAL, CMA REAL)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO lines VALUES (?, ?, ?, substr(?1, 4, 2), substr(?1, 1, 2), ?4, ?5)", -1, &st,
                       nullptr);
    for (const Line& l : lines) {
      sqlite3_bind_text(st, 1, l.dowod.c_str(), -1, SQLITE_TRANSIENT);
      bindText(st, 2, l.konto1);
      bindText(st, 3, l.konto2);
      if (l.konto1.empty()) sqlite3_bind_null(st, 4);
      else sqlite3_bind_double(st, 4, l.kwota);
      if (l.konto2.empty()) sqlite3_bind_null(st, 5);
      else sqlite3_bind_double(st, 5, l.kwota);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  ~SqlBooks() { sqlite3_close(db_); }

  // SUM(field) over the lines where each named field has the value given ("" for none); none when SQLite's
  // sum is NULL.
  std::optional<double> sum(const std::string& field, const std::vector<std::pair<std::string, std::string>>& where) {
    std::string sql = "SELECT SUM(" + field + ") FROM lines WHERE 1";
    for (const auto& w : where) sql += w.second.empty() ? " AND " + w.first + " IS NULL" : " AND " + w.first + " = ?";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    int p = 0;
    for (const auto& w : where)
      if (!w.second.empty()) sqlite3_bind_text(st, ++p, w.second.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<double> v;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) v = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return v;
  }

  // The distinct values (NULL as "") of some fields, in ascending order of each.
  std::vector<std::vector<std::string>> distinct(const std::vector<std::string>& fields) {
    std::string list;
    for (const std::string& f : fields) list += (list.empty() ? "" : ", ") + f;
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, ("SELECT DISTINCT " + list + " FROM lines").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const auto* t = sqlite3_column_text(st, i);
        row.emplace_back(t == nullptr ? "" : reinterpret_cast<const char*>(t));
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  static void bindText(sqlite3_stmt* st, int i, const std::string& s) {
    if (s.empty()) sqlite3_bind_null(st, i);
    else sqlite3_bind_text(st, i, s.c_str(), -1, SQLITE_TRANSIENT);
  }
  sqlite3* db_ = nullptr;
};

struct LayoutCase {
  const char* name;
  PivotLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PivotSums : public testing::TestWithParam<LayoutCase>, public uitest::WithApplication {};

TEST_P(PivotSums, EveryCellAgreesWithSqliteOverTheSameLines) {
  uitest::Environment env;
  const std::vector<Line> lines = generatedLines(400);
  auto ds = linesDataset(lines);
  SqlBooks sql(lines);
  ui::PivotModel model;
  model.setFields(offeredFields());
  model.setDataset(ds.get());
  model.setPivotLayout(GetParam().layout);
  const ui::PivotTable& t = model.table();
  const PivotLayout& layout = GetParam().layout;
  ASSERT_EQ(t.layout(), layout);
  EXPECT_EQ(t.recordCount(), 400);

  // The groups are the distinct value combinations, each once.
  int groups = 0;
  for (const auto& e : t.rows()) groups += e.total ? 0 : 1;
  EXPECT_EQ(groups, layout.rows.empty() ? 0 : static_cast<int>(sql.distinct(layout.rows).size()));
  groups = 0;
  for (const auto& e : t.columns()) groups += e.total ? 0 : 1;
  EXPECT_EQ(groups, layout.columns.empty() ? 0 : static_cast<int>(sql.distinct(layout.columns).size()));

  int compared = 0;
  for (int r = 0; r < static_cast<int>(t.rows().size()); ++r)
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) {
      std::vector<std::pair<std::string, std::string>> where;
      const auto& re = t.rows()[static_cast<std::size_t>(r)];
      for (int l = 0; l < re.depth(); ++l) where.emplace_back(layout.rows[l], t.rowValueText(l, re.values[l]));
      const auto& ce = t.columns()[static_cast<std::size_t>(c)];
      for (int l = 0; l < ce.depth(); ++l) where.emplace_back(layout.columns[l], t.columnValueText(l, ce.values[l]));
      for (int d = 0; d < t.dataFieldCount(); ++d) {
        const std::optional<double> expected = sql.sum(layout.data[d], where);
        const std::optional<double> got = t.value(r, c, d);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "row " << r << " column " << c << " data " << d;
        if (got) {
          EXPECT_NEAR(*got, *expected, 1e-6) << "row " << r << " column " << c << " data " << d;
        }
        ++compared;
      }
    }
  EXPECT_GT(compared, 0);
  // The grand total of each data field is the sum of every line.
  for (int d = 0; d < t.dataFieldCount(); ++d)
    EXPECT_NEAR(*t.value(static_cast<int>(t.rows().size()) - 1, static_cast<int>(t.columns().size()) - 1, d),
                *sql.sum(layout.data[d], {}), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PivotSums,
                         testing::Values(LayoutCase{"AccountByMonth", {{"KONTO1"}, {"MCREJ"}, {"CWN", "CMA"}}},
                                         LayoutCase{"GroupAndAccountDown", {{"GRDOW", "KONTO2"}, {}, {"CMA"}}},
                                         LayoutCase{"MonthAndGroupAcross", {{}, {"MCREJ", "GRDOW"}, {"CWN", "CMA"}}},
                                         LayoutCase{"TwoByTwo", {{"KONTO1", "KONTO2"}, {"GRDOW", "MCREJ"}, {"CWN"}}},
                                         LayoutCase{"ThreeRowFields",
                                                    {{"GRDOW", "MCREJ", "KONTO1"}, {}, {"CWN", "CMA"}}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A small journal whose table can be written out by hand.
std::vector<Line> smallBooks() {
  return {
      {"10-03-00001", "201-ABC", "700-", 100.0}, {"10-04-00002", "201-ABC", "700-", 50.0},
      {"20-03-00003", "401-", "202-ŁÓDŹ", 30.0}, {"20-03-00004", "401-", "", 5.25},
      {"10-03-00005", "201-ABC", "700-", 0.5},   {"30-04-00006", "", "201-ABC", 150.5},
  };
}

std::vector<QString> column(const ui::PivotModel& m, int c) {
  std::vector<QString> out;
  for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.cellText(r, c));
  return out;
}

TEST(PivotModel, ListsGroupsInOrderWithSubtotalsAfterThemAndTheGrandTotalLast) {
  uitest::ensureApplication();
  uitest::Environment env;
  auto ds = linesDataset(smallBooks());
  ui::PivotModel m;
  m.setFields(offeredFields());
  m.setDataset(ds.get());
  m.setPivotLayout({{"GRDOW", "KONTO1"}, {"MCREJ"}, {"CWN", "CMA"}});

  // Rows: the groups of 10, 20 and 30 each followed by its subtotal; the outer value stands on the first row
  // of its group only.
  ASSERT_EQ(m.rowCount(), 7);
  const std::vector<QString> labels0{"10", "10 Suma", "20", "20 Suma", "30", "30 Suma", "Suma końcowa"};
  const std::vector<QString> labels1{"201-ABC", "", "401-", "", "", "", ""};
  EXPECT_EQ(column(m, 0), labels0);
  EXPECT_EQ(column(m, 1), labels1);  // the empty account of group 30 shows as an empty label
  EXPECT_FALSE(m.isTotalRow(0));
  EXPECT_TRUE(m.isTotalRow(1));
  EXPECT_EQ(m.rowDepth(0), 2);
  EXPECT_EQ(m.rowDepth(1), 1);
  EXPECT_EQ(m.rowDepth(6), 0);

  // Columns: two labels, then (03, 04, total) x (Wn, Ma).
  ASSERT_EQ(m.columnCount(), 2 + 3 * 2);
  ASSERT_EQ(m.headerLevelCount(), 2);
  EXPECT_EQ(m.headerCell(0, 0).text, "Grupa dow.");
  EXPECT_EQ(m.headerCell(0, 0).lastLevel, 1);  // a row field's caption covers both levels
  EXPECT_EQ(m.headerCell(1, 1).text, " Konto WN");
  const auto& march = m.headerCell(0, 2);
  EXPECT_EQ(march.text, "03");
  EXPECT_EQ(march.firstColumn, 2);
  EXPECT_EQ(march.lastColumn, 3);
  EXPECT_EQ(m.headerCell(0, 3).text, "03");
  EXPECT_EQ(m.headerCell(1, 2).text, " Kwota WN  ");
  EXPECT_EQ(m.headerCell(1, 3).text, " Kwota MA  ");
  const auto& grand = m.headerCell(0, 6);
  EXPECT_EQ(grand.text, "Suma końcowa");
  EXPECT_TRUE(grand.total);
  EXPECT_EQ(grand.lastColumn, 7);
  EXPECT_EQ(m.headerData(7, Qt::Horizontal).toString(), " Kwota MA  ");
  EXPECT_TRUE(m.isTotalColumn(6));
  EXPECT_FALSE(m.isTotalColumn(5));

  // Group 10, account 201-ABC: Wn 100.50 in March, 50 in April; Ma nothing (the account is on the Wn side).
  EXPECT_EQ(m.cellText(0, 2), "100,50");
  EXPECT_EQ(m.cellText(0, 4), "50,00");
  EXPECT_EQ(m.cellText(0, 6), "150,50");
  EXPECT_EQ(m.cellText(0, 3), "100,50");  // Ma of the same lines: their other side is 700-
  // Group 20: one line without a Ma account: its Ma sum leaves it out.
  EXPECT_EQ(*m.cellValue(2, 2), 35.25);
  EXPECT_EQ(*m.cellValue(2, 3), 30.0);
  // Group 30: April only; March is empty, not zero.
  EXPECT_FALSE(m.cellValue(4, 2).has_value());
  EXPECT_EQ(m.cellText(4, 2), "");
  EXPECT_FALSE(m.cellValue(4, 4).has_value());  // no Wn account at all: no Wn sum
  EXPECT_EQ(*m.cellValue(4, 5), 150.5);
  // Grand totals.
  EXPECT_EQ(*m.cellValue(6, 6), 100.0 + 50.0 + 30.0 + 5.25 + 0.5);
  EXPECT_EQ(*m.cellValue(6, 7), 100.0 + 50.0 + 30.0 + 0.5 + 150.5);
  EXPECT_EQ(m.data(m.index(6, 7), Qt::EditRole).toDouble(), 331.0);
  EXPECT_TRUE(m.data(m.index(6, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m.data(m.index(0, 2), Qt::FontRole).isValid());

  // With two accounts in a month the month stands on its first row only; the empty account comes first.
  m.setPivotLayout({{"MCREJ", "KONTO1"}, {}, {"CWN"}});
  EXPECT_EQ(column(m, 0), (std::vector<QString>{"03", "", "03 Suma", "04", "", "04 Suma", "Suma końcowa"}));
  EXPECT_EQ(column(m, 1), (std::vector<QString>{"201-ABC", "401-", "", "", "201-ABC", "", ""}));
  EXPECT_EQ(column(m, 2), (std::vector<QString>{"100,50", "35,25", "135,75", "", "50,00", "50,00", "185,75"}));
}

// Text values stand in the order of the Polish alphabet, as in the grids' lists.
TEST(PivotModel, ListsTextValuesInPolishAlphabeticalOrder) {
  uitest::ensureApplication();
  uitest::Environment env;
  std::vector<Line> lines;
  for (const char* town : {"Łódź", "Lublin", "Warszawa", "Żory", "Ćmielów", "Chełm"})
    lines.push_back({"10-03-00001", town, "700-", 1.0});
  auto ds = linesDataset(lines);
  ui::PivotModel m;
  m.setFields(offeredFields());
  m.setDataset(ds.get());
  m.setPivotLayout({{"KONTO1"}, {}, {"CWN"}});
  EXPECT_EQ(column(m, 0), (std::vector<QString>{"Chełm", "Ćmielów", "Lublin", "Łódź", "Warszawa", "Żory",
                                                "Suma końcowa"}));
}

TEST(PivotModel, ShapesWithoutColumnOrDataFieldsAndWithoutRecords) {
  uitest::ensureApplication();
  uitest::Environment env;
  auto ds = linesDataset(smallBooks());
  ui::PivotModel m;
  m.setFields(offeredFields());
  m.setDataset(ds.get());

  // Nothing placed: one grand-total row and one empty column.
  EXPECT_EQ(m.rowCount(), 1);
  EXPECT_EQ(m.columnCount(), 2);
  EXPECT_EQ(m.cellText(0, 0), "Suma końcowa");
  EXPECT_EQ(m.headerLevelCount(), 1);

  // Data fields only: the header names them, one row of grand totals.
  m.setPivotLayout({{}, {}, {"CWN", "CMA"}});
  ASSERT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.headerCell(0, 1).text, " Kwota WN  ");
  EXPECT_EQ(m.cellText(0, 2), "331,00");

  // A text field in the data area counts the lines that have a value.
  m.setPivotLayout({{"MCREJ"}, {}, {"KONTO2"}});
  EXPECT_EQ(m.table().summary(0), ui::PivotTable::Summary::Count);
  // March: four lines, one without a Ma account; April two.
  EXPECT_EQ(column(m, 1), (std::vector<QString>{"3", "2", "5"}));

  // Unknown and repeated names are left out.
  m.setPivotLayout({{"MCREJ", "NIEMA", "MCREJ"}, {"MCREJ"}, {"CWN"}});
  EXPECT_EQ(m.table().layout(), (PivotLayout{{"MCREJ"}, {}, {"CWN"}}));

  // No records: no rows and no value columns; a closed dataset the same.
  ds->setFilter("[DOWOD] = '99*'");
  ds->setFiltered(true);
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(m.columnCount(), 1);
  ds->close();
  EXPECT_EQ(m.rowCount(), 0);
  m.setDataset(nullptr);
  EXPECT_EQ(m.rowCount(), 0);
}

TEST(PivotModel, KeepsTheItemModelContractWhileFieldsMoveAndTheDatasetChanges) {
  uitest::ensureApplication();
  uitest::Environment env;
  auto ds = uitest::headers(uitest::journal());
  ui::PivotModel m;
  uitest::ModelCheck tester(&m);
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join("\n").toStdString();
    // The grand total of SUMAD (the first data field) always equals the records' own sum.
    if (ds && ds->isOpen() && m.rowCount() > 0 && m.table().dataFieldCount() > 0) {
      double sum = 0;
      for (int r = 0; r < ds->rowCount(); ++r) sum += ds->value(r, ds->fieldIndex("SUMAD")).asFloat();
      const int grandTotal = m.columnCount() - m.table().dataFieldCount();
      EXPECT_NEAR(m.cellValue(m.rowCount() - 1, grandTotal).value_or(0), sum, 1e-9);
    }
  };
  m.setFields({PivotField("GRDOW", "Grupa"), PivotField("MCREJ", "Mc"), PivotField("DSYMBOLKL", "Kontrahent"),
               PivotField("SUMAD", "Suma").withFormat("# ### ##0.00")});
  m.setDataset(ds.get());
  check("start");
  m.setPivotLayout({{"GRDOW", "DSYMBOLKL"}, {"MCREJ"}, {"SUMAD"}});
  check("layout");
  uitest::addHeader(*ds, {9, "40-05-00009", "2019-05-30", "NOWY", "Nowy", 10.0, 0, "0"});
  check("append");
  ds->first();
  ds->edit();
  ds->setField("SUMAD", 99.0);
  check("edit typed");
  ds->post();
  check("edit posted");
  ds->remove();
  check("remove");
  ds->setFilter("[DOWOD] = '10*'");
  ds->setFiltered(true);
  check("filter");
  ds->setFiltered(false);
  ds->disableControls();
  ds->first();
  ds->remove();
  uitest::addHeader(*ds, {10, "20-06-00010", "2019-06-02", "", "W zamrożeniu", 2.0, 1, "1"});
  ds->enableControls();
  check("freeze");
  m.setPivotLayout({{}, {"MCREJ", "GRDOW"}, {"SUMAD", "DSYMBOLKL"}});
  check("columns");
  m.setFields({PivotField("MCREJ", "Mc")});
  EXPECT_EQ(m.pivotLayout(), (PivotLayout{{}, {"MCREJ"}, {}}));
  check("fewer fields offered");
  ds->close();
  check("close");
  ds.reset();
  check("dataset gone");
  EXPECT_EQ(m.dataset(), nullptr);
}

class PivotGridTest : public testing::Test, public uitest::WithApplication {
 protected:
  PivotGridTest() {
    window_.resize(900, 500);
    (new QVBoxLayout(&window_))->addWidget(pivot_ = new ui::PivotGrid);
    ds_ = linesDataset(smallBooks());
    pivot_->setFields(offeredFields());
    pivot_->setDataset(ds_.get());
    uitest::showActive(window_);
  }

  // Drops a field's button on an area at x, as a drag from its own button ends.
  void drop(const char* field, PivotArea area, int x) {
    QWidget* target = pivot_->areaWidget(area);
    auto* mime = new QMimeData;
    mime->setData(ui::PivotGrid::FieldMimeType, field);
    const QPointF at(x, target->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    delete mime;
  }

  QAction* menuEntry(const char* field, const char* entry) {
    QAbstractButton* button = pivot_->fieldButton(field);
    auto* menu = button->findChild<QMenu*>("PivotFieldMenu");
    emit menu->aboutToShow();
    return menu->findChild<QAction*>(entry);
  }

  uitest::Environment env_;
  QWidget window_;
  ui::PivotGrid* pivot_;
  std::unique_ptr<db::Dataset> ds_;
};

TEST_F(PivotGridTest, TheUserDragsFieldsBetweenAndWithinTheAreas) {
  int moves = 0;
  QObject::connect(pivot_, &ui::PivotGrid::fieldsMoved, [&] { ++moves; });
  EXPECT_EQ(pivot_->fieldArea("KONTO1"), PivotArea::Hidden);
  EXPECT_EQ(pivot_->fieldButton("KONTO1")->parentWidget(), pivot_->areaWidget(PivotArea::Hidden));
  EXPECT_EQ(pivot_->fieldButton("KONTO1")->objectName(), "PivotFieldKONTO1");
  EXPECT_EQ(pivot_->fieldButton("KONTO1")->text(), " Konto WN");

  drop("KONTO1", PivotArea::Row, 10);
  drop("CWN", PivotArea::Data, 10);
  drop("MCREJ", PivotArea::Column, 10);
  EXPECT_EQ(pivot_->pivotLayout(), (PivotLayout{{"KONTO1"}, {"MCREJ"}, {"CWN"}}));
  EXPECT_EQ(pivot_->fieldButton("KONTO1")->parentWidget(), pivot_->areaWidget(PivotArea::Row));
  EXPECT_EQ(moves, 3);
  // The table follows: accounts down, months across.
  EXPECT_EQ(pivot_->model()->cellText(0, 0), "");  // lines without a Wn account come first
  EXPECT_EQ(pivot_->model()->cellText(1, 0), "201-ABC");

  // Dropped left of the first button: the new outer row field.
  QApplication::processEvents();
  drop("GRDOW", PivotArea::Row, 1);
  EXPECT_EQ(pivot_->pivotLayout().rows, (std::vector<std::string>{"GRDOW", "KONTO1"}));
  // Dropped at the right end of its own area: moves behind the other one.
  QApplication::processEvents();
  drop("GRDOW", PivotArea::Row, pivot_->areaWidget(PivotArea::Row)->width() - 5);
  EXPECT_EQ(pivot_->pivotLayout().rows, (std::vector<std::string>{"KONTO1", "GRDOW"}));
  // Back to the unused fields.
  drop("GRDOW", PivotArea::Hidden, 5);
  EXPECT_EQ(pivot_->pivotLayout().rows, (std::vector<std::string>{"KONTO1"}));
  EXPECT_EQ(pivot_->fieldArea("GRDOW"), PivotArea::Hidden);

  // A drag that is not a field of this grid is refused.
  QMimeData other;
  other.setText("KONTO2");
  QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pivot_->areaWidget(PivotArea::Row), &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_FALSE(pivot_->moveField("NIEMA", PivotArea::Row));
}

TEST_F(PivotGridTest, TheFieldMenuMovesTheFieldAndShiftsItWithinItsArea) {
  pivot_->setPivotLayout({{"KONTO1", "GRDOW"}, {}, {"CWN"}});
  EXPECT_FALSE(menuEntry("KONTO1", "PivotToRows")->isEnabled());
  EXPECT_FALSE(menuEntry("KONTO1", "PivotMoveLeft")->isEnabled());
  EXPECT_FALSE(menuEntry("GRDOW", "PivotMoveRight")->isEnabled());
  EXPECT_EQ(menuEntry("KONTO1", "PivotToColumns")->text(), "Przenieś do kolumn");

  menuEntry("KONTO1", "PivotMoveRight")->trigger();
  EXPECT_EQ(pivot_->pivotLayout().rows, (std::vector<std::string>{"GRDOW", "KONTO1"}));
  menuEntry("KONTO1", "PivotMoveLeft")->trigger();
  EXPECT_EQ(pivot_->pivotLayout().rows, (std::vector<std::string>{"KONTO1", "GRDOW"}));
  menuEntry("GRDOW", "PivotToColumns")->trigger();
  menuEntry("CMA", "PivotToData")->trigger();
  menuEntry("CWN", "PivotHide")->trigger();
  EXPECT_EQ(pivot_->pivotLayout(), (PivotLayout{{"KONTO1"}, {"GRDOW"}, {"CMA"}}));
  EXPECT_FALSE(menuEntry("KONTO2", "PivotHide")->isEnabled());
  EXPECT_EQ(pivot_->model()->table().layout(), pivot_->pivotLayout());
  // The field's own layout set by the window keeps only offered names.
  pivot_->setPivotLayout({{"NIEMA", "kontO2"}, {"KONTO2"}, {}});
  EXPECT_EQ(pivot_->pivotLayout(), (PivotLayout{{"KONTO2"}, {}, {}}));
}

TEST_F(PivotGridTest, AnEmptyTableShowsNoRows) {
  pivot_->setPivotLayout({{"KONTO1"}, {"MCREJ"}, {"CWN"}});
  ds_->close();
  EXPECT_EQ(pivot_->view()->model()->rowCount(), 0);
  pivot_->view()->grab();  // paints the "< Brak danych >" text without trouble
}

class PivotExportTest : public testing::TestWithParam<const char*>, public uitest::WithApplication {
 protected:
  PivotExportTest() {
    window_.resize(900, 500);
    (new QVBoxLayout(&window_))->addWidget(pivot_ = new ui::PivotGrid);
    ds_ = linesDataset(smallBooks());
    pivot_->setFields(offeredFields());
    pivot_->setDataset(ds_.get());
    uitest::showActive(window_);
  }

  ReadBack exported(const ui::GridExportOptions& options = {}) {
    const std::string path = folder_.file(std::string("Konta.") + GetParam());
    ui::writeGridWorkbook(*pivot_, path, options);
    ReadBack back = readBack(path);
    expectSameSheet(ui::gridSheet(*pivot_, options), back);
    return back;
  }

  static const ReadCell& at(const ReadBack& b, int row, int column) {
    static const ReadCell none;
    const auto it = b.cells.find({row, column});
    return it == b.cells.end() ? none : it->second;
  }

  uitest::Environment env_;
  TempFolder folder_;
  QWidget window_;
  ui::PivotGrid* pivot_;
  std::unique_ptr<db::Dataset> ds_;
};

TEST_P(PivotExportTest, WritesTheTableAsShownWithItsHeaderLevelsAndTotals) {
  pivot_->setPivotLayout({{"GRDOW", "KONTO1"}, {"MCREJ"}, {"CWN", "CMA"}});
  const ReadBack b = exported({"Konta", true, true});
  EXPECT_EQ(b.sheetName, "Konta");
  EXPECT_EQ(b.rows, 1 + 1 + 7);  // two header levels, seven table rows
  EXPECT_EQ(b.columns, 8);
  // Caption row: the row fields and the months (a month over its two columns is written once).
  EXPECT_EQ(at(b, 0, 0).text, "Grupa dow.");
  EXPECT_EQ(at(b, 0, 1).text, " Konto WN");
  EXPECT_EQ(at(b, 0, 2).text, "03");
  EXPECT_EQ(at(b, 0, 3).kind, '?');
  EXPECT_EQ(at(b, 0, 6).text, "Suma końcowa");
  // Second header level: the data fields, bold.
  EXPECT_EQ(at(b, 1, 2).text, " Kwota WN  ");
  EXPECT_TRUE(at(b, 1, 2).bold);
  EXPECT_EQ(at(b, 1, 7).text, " Kwota MA  ");
  // The first group: its labels and its sums as numbers with the mask.
  EXPECT_EQ(at(b, 2, 0).text, "10");
  EXPECT_EQ(at(b, 2, 1).text, "201-ABC");
  EXPECT_EQ(at(b, 2, 2).kind, 'n');
  EXPECT_EQ(at(b, 2, 2).number, 100.5);
  EXPECT_EQ(at(b, 2, 2).format, "#,##0.00");
  EXPECT_FALSE(at(b, 2, 2).bold);
  EXPECT_EQ(b.levels.at(2), 1);
  // Subtotal and grand-total rows are bold; an empty cell stays empty.
  EXPECT_EQ(at(b, 3, 0).text, "10 Suma");
  EXPECT_TRUE(at(b, 3, 2).bold);
  EXPECT_EQ(at(b, 6, 2).kind, '?');  // group 30 has nothing in March
  EXPECT_EQ(at(b, 8, 0).text, "Suma końcowa");
  EXPECT_EQ(at(b, 8, 7).number, 331.0);
  EXPECT_TRUE(at(b, 8, 7).bold);
}

TEST_P(PivotExportTest, AnEmptyPivotWritesItsCaptionsOnly) {
  pivot_->setPivotLayout({{"KONTO1"}, {"MCREJ"}, {"CWN"}});
  ds_->close();
  const ReadBack b = exported();
  EXPECT_EQ(b.rows, 1);
  EXPECT_EQ(at(b, 0, 0).text, " Konto WN");
}

INSTANTIATE_TEST_SUITE_P(Formats, PivotExportTest, testing::Values("xlsx", "xls"));

}  // namespace
