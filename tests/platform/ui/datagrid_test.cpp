// The data grid on real widgets over real datasets: footer summaries after filters and edits, the view's
// LIKE filter, incremental search, cell colours, check-box columns, the navigator and the current record in
// step with the dataset, the keys a window connects to, editing in place into a table file, grouping, the
// master-detail level and the tree list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "../db/dbtest.h"
#include <QMenu>

#include "WidgetTestApp.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/script.h"
#include "ui/scripthost.h"
#include "ui/skin.h"
#include "widgetfixtures.h"

namespace {

using ui::GridColumn;

class GridTest : public testing::Test, public uitest::WithApplication {
 protected:
  GridTest() {
    window_.resize(900, 420);
    auto* layout = new QVBoxLayout(&window_);
    grid_ = new ui::DataGrid;
    layout->addWidget(grid_);
  }

  // The journal grid: its columns, the footer of the month's documents, search on "Dowód".
  void showJournal(std::vector<uitest::Header> rows = uitest::journal()) {
    ds_ = uitest::headers(rows);
    grid().setColumns({
        GridColumn("NRLP", "Lp", 40),
        GridColumn("KSIEGN", "K", 28).checkBox(ui::CheckKind::Integer),
        GridColumn("DOWOD", "Dowód", 110),
        GridColumn("DATAD", "Data księgi"),
        GridColumn("SUMAD", "Suma dowodu").withFormat("# ### ##0.00").withSum(),
        GridColumn("DSYMBOLKL", "Kontrahent"),
        GridColumn("TEKST", "Tekst nagłówka").withCount("Suma "),
        GridColumn("KTXT", "T", 28).checkBox(ui::CheckKind::Text),
    });
    grid().setIncrementalSearchField("DOWOD");
    grid().setDataset(ds_.get());
    uitest::showActive(window_);
  }

  ui::DataGrid& grid() { return *grid_; }
  db::Dataset& ds() { return *ds_; }
  QTreeView& view() { return *grid_->view(); }

  // NRLP of the records the grid shows, in display order.
  std::vector<int> shown() {
    std::vector<int> out;
    for (int p = 0; p < grid().recordCount(); ++p)
      out.push_back(static_cast<int>(ds().value(grid().model()->dataRowAt(p), ds().fieldIndex("NRLP")).asInteger()));
    return out;
  }
  int currentNrlp() { return static_cast<int>(ds().field("NRLP").asInteger()); }
  int rowOf(int nrlp) {
    for (int r = 0; r < ds().rowCount(); ++r)
      if (ds().value(r, 0).asInteger() == nrlp) return r;
    return -1;
  }
  QRect cellRect(int datasetRow, std::string_view field) {
    return view().visualRect(grid().model()->indexOfRow(datasetRow, grid().columnIndex(field)));
  }

  uitest::Environment env_;
  QWidget window_;
  ui::DataGrid* grid_;
  std::unique_ptr<db::Dataset> ds_;
};

TEST_F(GridTest, DatasetBoundBeforeItsColumnsPointsAtNoCellUntilTheyAreSet) {
  ds_ = uitest::headers(uitest::journal());
  uitest::showActive(window_);
  grid().setDataset(ds_.get());
  ds().last();
  EXPECT_FALSE(view().currentIndex().isValid());
  grid().setColumns({GridColumn("NRLP", "Lp", 40), GridColumn("DOWOD", "Dowód", 110)});
  ds().first();
  EXPECT_EQ(grid().currentRow(), ds().currentRow());
}

TEST_F(GridTest, FooterFollowsTheDatasetFilterTheViewFilterAndEdits) {
  showJournal();
  EXPECT_EQ(grid().summaryText("SUMAD"), "2 716,59");
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 8");

  ds().setFilter("[DOWOD] = '10*'");
  ds().setFiltered(true);
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 976,00");
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 3");

  ds().setFiltered(false);
  grid().setViewFilter({"DSYMBOLKL"}, "ABC");
  EXPECT_DOUBLE_EQ(grid().summaryValue("SUMAD"), 1829.99);

  // The sum follows the amount while it is typed, and after the post.
  ASSERT_TRUE(ds().locate("NRLP", 1));
  ds().edit();
  ds().setField("SUMAD", 1000.0);
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 599,99");
  ds().post();
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 599,99");

  // A record that comes into the view filter counts, one that leaves it does not.
  uitest::addHeader(ds(), {9, "40-04-00009", "2019-04-20", "ABC", "Inne", 0.01, 1, "1"});
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 600,00");
  ASSERT_TRUE(ds().locate("NRLP", 5));
  ds().edit();
  ds().setField("DSYMBOLKL", "DEF");
  ds().post();
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 500,01");
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 3");
  ds().remove();  // the current record (5) is outside the view: deleting it changes nothing here
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 3");
}

struct DatagridFilterCase {
  const char* name;
  std::vector<std::string> fields;
  const char* text;
  std::vector<int> shown;
};

class GridFilterTest : public GridTest, public testing::WithParamInterface<DatagridFilterCase> {};

TEST_P(GridFilterTest, ShowsRecordsWhereAnyFieldContainsTheText) {
  showJournal();
  const DatagridFilterCase& c = GetParam();
  grid().setViewFilter(c.fields, QString::fromUtf8(c.text));
  EXPECT_EQ(shown(), c.shown);
  EXPECT_TRUE(grid().viewFilterActive());
  ClearGridFilter(grid());
  EXPECT_FALSE(grid().viewFilterActive());
  EXPECT_EQ(grid().recordCount(), 8);
}

const std::vector<std::string> kJournalSearch{"DOWOD", "DATAD", "DSYMBOLKL", "TEKST"};

INSTANTIATE_TEST_SUITE_P(Cases, GridFilterTest,
                         testing::Values(DatagridFilterCase{"PolishLettersWithoutCase", {"DSYMBOLKL"}, "łódź", {2, 8}},
                                         DatagridFilterCase{"UpperCaseSearchBox", kJournalSearch, "WYCIĄG", {3, 7}},
                                         DatagridFilterCase{
                                             "AnywhereInTheValue", kJournalSearch, "-03-0000", {1, 2, 3, 4, 5}},
                                         DatagridFilterCase{"OrOverFields", kJournalSearch, "ABC", {1, 5, 6}},
                                         DatagridFilterCase{"Date", kJournalSearch, "2019-04", {6, 7, 8}},
                                         DatagridFilterCase{"NothingMatches", kJournalSearch, "ZZZ", {}}),
                         [](const testing::TestParamInfo<DatagridFilterCase>& info) { return info.param.name; });

TEST_F(GridTest, ViewFilterKeepsACurrentRecordItShowsAndClearsWithAnEmptyText) {
  showJournal();
  ds().first();
  EXPECT_EQ(currentNrlp(), 1);
  grid().setViewFilter(kJournalSearch, "ZAKUP");
  EXPECT_EQ(currentNrlp(), 2);  // the first shown, since 1 is filtered out
  EXPECT_EQ(grid().navigatorText(), "1 z 2");
  grid().setViewFilter(kJournalSearch, "");
  EXPECT_FALSE(grid().viewFilterActive());
  EXPECT_EQ(currentNrlp(), 2);
  EXPECT_EQ(grid().navigatorText(), "2 z 8");
}

TEST_F(GridTest, IncrementalSearchFindsByTheBeginningOfTheColumn) {
  showJournal();
  ds().first();
  QTest::keyClicks(&view(), "20");
  EXPECT_EQ(currentNrlp(), 2);
  EXPECT_EQ(grid().incrementalSearchText(), "20");
  QTest::keyClicks(&view(), "-04");
  EXPECT_EQ(currentNrlp(), 8);
  QTest::keyClick(&view(), Qt::Key_X);  // nothing begins with "20-04X": neither text nor record change
  EXPECT_EQ(grid().incrementalSearchText(), "20-04");
  EXPECT_EQ(currentNrlp(), 8);
  QTest::keyClick(&view(), Qt::Key_Backspace);
  EXPECT_EQ(grid().incrementalSearchText(), "20-0");
  EXPECT_EQ(currentNrlp(), 8);
  QTest::keyClick(&view(), Qt::Key_Escape);
  EXPECT_EQ(grid().incrementalSearchText(), "");
  // Moving to another record ends the search; the next one starts from it.
  QTest::keyClicks(&view(), "3");
  EXPECT_EQ(currentNrlp(), 3);
  QTest::keyClick(&view(), Qt::Key_Down);
  EXPECT_EQ(grid().incrementalSearchText(), "");
  QTest::keyClicks(&view(), "3");
  EXPECT_EQ(currentNrlp(), 7);

  // Without regard to case, Polish letters included.
  grid().setIncrementalSearchField("DSYMBOLKL");
  ds().first();
  uitest::typeInto(&view(), QString::fromUtf8("łó"));
  EXPECT_EQ(grid().incrementalSearchText(), QString::fromUtf8("łó"));
  EXPECT_EQ(currentNrlp(), 2);
}

TEST_F(GridTest, CellStyleColoursUnpostedRowsAndAmountsAtOrBelowZero) {
  showJournal();
  grid().setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    if (c.value("KSIEGN").asInteger() == 0) s.text = ui::alertColour();
    if (c.column().field == "SUMAD" && !c.value().isNull() && c.value().asFloat() < 0.005) s.text = ui::alertColour();
    if (c.column().field == "DSYMBOLKL" && c.value().asString().empty()) s.background = ui::linkColour();
  });
  auto colour = [&](int nrlp, std::string_view field, int role = Qt::ForegroundRole) {
    return grid().model()->indexOfRow(rowOf(nrlp), grid().columnIndex(field)).data(role).value<QColor>();
  };
  EXPECT_EQ(colour(4, "DOWOD"), ui::alertColour());  // unposted: the whole row
  EXPECT_EQ(colour(4, "TEKST"), ui::alertColour());
  EXPECT_EQ(colour(3, "SUMAD"), ui::alertColour());  // 0.00
  EXPECT_EQ(colour(7, "SUMAD"), ui::alertColour());  // -20.00
  EXPECT_FALSE(colour(3, "DOWOD").isValid());
  EXPECT_FALSE(colour(1, "SUMAD").isValid());
  EXPECT_EQ(colour(3, "DSYMBOLKL", Qt::BackgroundRole), ui::linkColour());
  // The grid paints with them (no crash, and the picture is not empty).
  EXPECT_FALSE(grid().grab().isNull());
}

TEST_F(GridTest, CheckBoxColumnsOverNumbersAndTexts) {
  showJournal();
  auto state = [&](int nrlp, std::string_view field) {
    return grid().model()->indexOfRow(rowOf(nrlp), grid().columnIndex(field)).data(Qt::CheckStateRole).toInt();
  };
  EXPECT_EQ(state(1, "KSIEGN"), Qt::Checked);
  EXPECT_EQ(state(4, "KSIEGN"), Qt::Unchecked);
  EXPECT_EQ(state(1, "KTXT"), Qt::Checked);
  EXPECT_EQ(state(4, "KTXT"), Qt::Unchecked);

  // Read-only: a click on the cell is the window's to handle.
  QSignalSpy clicks(&grid(), &ui::DataGrid::cellClicked);
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellRect(rowOf(4), "KSIEGN").center());
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(1).toString(), "KSIEGN");
  EXPECT_EQ(ds().value(rowOf(4), ds().fieldIndex("KSIEGN")).asInteger(), 0);

  // Editable: a click ticks or unticks, writing 1/0 or "1"/"0".
  grid().setReadOnly(false);
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellRect(rowOf(4), "KSIEGN").center());
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellRect(rowOf(4), "KTXT").center());
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cellRect(rowOf(1), "KTXT").center());
  const db::Value k4 = ds().value(rowOf(4), ds().fieldIndex("KSIEGN"));
  EXPECT_EQ(k4.kind(), db::Value::Kind::Integer);
  EXPECT_EQ(k4.asInteger(), 1);
  EXPECT_EQ(ds().value(rowOf(4), ds().fieldIndex("KTXT")), db::Value("1"));
  EXPECT_EQ(ds().value(rowOf(1), ds().fieldIndex("KTXT")), db::Value("0"));
}

TEST_F(GridTest, NavigatorAndCurrentRecordFollowTheDatasetBothWays) {
  showJournal();
  ds().first();
  EXPECT_EQ(grid().navigatorText(), "1 z 8");
  ds().moveTo(4);
  EXPECT_EQ(grid().currentRow(), 4);
  EXPECT_EQ(grid().navigatorText(), "5 z 8");
  EXPECT_TRUE(grid().setCurrentRow(6));
  EXPECT_EQ(ds().currentRow(), 6);

  // The mouse wheel: one record a step, within the first and the last.
  auto wheel = [&](int delta) {
    QWheelEvent e(QPointF(50, 50), view().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &e);
  };
  wheel(-120);
  EXPECT_EQ(ds().currentRow(), 7);
  wheel(-240);
  EXPECT_EQ(ds().currentRow(), 7);
  wheel(360);
  EXPECT_EQ(ds().currentRow(), 4);

  QSignalSpy navigated(&grid(), &ui::DataGrid::navigatorClicked);
  grid().findChild<QToolButton*>("NavFirst")->click();
  EXPECT_EQ(ds().currentRow(), 0);
  grid().findChild<QToolButton*>("NavNext")->click();
  EXPECT_EQ(grid().navigatorText(), "2 z 8");
  grid().findChild<QToolButton*>("NavLast")->click();
  EXPECT_EQ(grid().navigatorText(), "8 z 8");
  EXPECT_EQ(navigated.count(), 3);

  // A dataset record the grid does not show leaves the grid without a current row.
  grid().setViewFilter({"TEKST"}, "Zakup");
  ds().moveTo(0);
  EXPECT_EQ(grid().currentRow(), -1);
  EXPECT_EQ(grid().navigatorText(), "0 z 2");
}

TEST_F(GridTest, EmptyGridShowsItsTextAndNoRecord) {
  showJournal({});
  EXPECT_EQ(grid().emptyText(), "< Brak danych >");
  EXPECT_EQ(grid().navigatorText(), "0 z 0");
  EXPECT_EQ(grid().summaryText("SUMAD"), "0,00");
  QSignalSpy opened(&grid(), &ui::DataGrid::openRequested);
  uitest::doubleClick(view().viewport(), QPoint(40, 10));
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(GridTest, ColumnChooserShowsAndHidesColumnsFromTheHeadersMenu) {
  showJournal();
  // The headers' menu is the grid's own (the user's view), with the chooser's entries once it is on.
  EXPECT_EQ(view().header()->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_FALSE(grid().columnChooser());
  grid().setColumnChooser(true);
  EXPECT_TRUE(grid().columnChooser());
  grid().setColumnVisible("KTXT", false);
  QMenu menu;
  grid().fillColumnChooser(menu);
  ASSERT_EQ(menu.actions().size(), 8);
  EXPECT_EQ(menu.actions()[2]->text(), "Dowód");
  EXPECT_TRUE(menu.actions()[2]->isChecked());
  EXPECT_FALSE(menu.actions()[7]->isChecked());
  menu.actions()[2]->trigger();
  menu.actions()[7]->trigger();
  EXPECT_FALSE(grid().columnVisible("DOWOD"));
  EXPECT_TRUE(view().isColumnHidden(grid().columnIndex("DOWOD")));
  EXPECT_TRUE(grid().columnVisible("KTXT"));
}

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* signal;  // "new", "delete", "choose", or "" for none
};

class GridKeyTest : public GridTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(GridKeyTest, KeysBecomeTheSignalsAWindowConnects) {
  showJournal();
  QSignalSpy added(&grid(), &ui::DataGrid::newRequested);
  QSignalSpy deleted(&grid(), &ui::DataGrid::deleteRequested);
  QSignalSpy chosen(&grid(), &ui::DataGrid::chooseRequested);
  const KeyCase& c = GetParam();
  QTest::keyClick(&view(), static_cast<Qt::Key>(c.key), c.modifiers);
  const std::string got = added.count() ? "new" : deleted.count() ? "delete" : chosen.count() ? "choose" : "";
  EXPECT_EQ(got, c.signal);
  EXPECT_EQ(added.count() + deleted.count() + chosen.count(), got.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridKeyTest,
                         testing::Values(KeyCase{"Insert", Qt::Key_Insert, Qt::NoModifier, "new"},
                                         KeyCase{"NumericPlus", Qt::Key_Plus, Qt::KeypadModifier, "new"},
                                         KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, "delete"},
                                         KeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, ""},
                                         KeyCase{"CtrlDelete", Qt::Key_Delete, Qt::ControlModifier, ""},
                                         KeyCase{"AltDelete", Qt::Key_Delete, Qt::AltModifier, ""},
                                         KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "choose"},
                                         KeyCase{"NumericEnter", Qt::Key_Enter, Qt::KeypadModifier, "choose"}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(GridTest, DoubleClickOnARecordOpensItAndMakesItCurrent) {
  showJournal();
  QSignalSpy opened(&grid(), &ui::DataGrid::openRequested);
  uitest::doubleClick(view().viewport(), cellRect(rowOf(3), "DOWOD").center());
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(currentNrlp(), 3);
}

TEST_F(GridTest, ColumnsCanBeHiddenRecaptionedAndFitTheWidth) {
  showJournal();
  grid().setColumnVisible("DATAD", false);
  grid().setColumnCaption("SUMAD", " BRUTTO");
  EXPECT_TRUE(view().isColumnHidden(grid().columnIndex("DATAD")));
  EXPECT_FALSE(grid().columnVisible("DATAD"));
  EXPECT_EQ(grid().columnCaption("SUMAD"), " BRUTTO");
  EXPECT_EQ(grid().columnWidth("DOWOD"), 110);
  grid().setColumnsFitWidth(true);
  int total = 0;
  for (int c = 0; c < view().header()->count(); ++c)
    if (!view().isColumnHidden(c)) total += view().header()->sectionSize(c);
  EXPECT_EQ(total, view().viewport()->width());
}

TEST_F(GridTest, ColumnChooserListsEveryColumnAndShowsOrHidesOne) {
  showJournal();
  EXPECT_FALSE(grid().columnChooser());
  grid().setColumnChooser(true);
  grid().setColumnVisible("KTXT", false);
  QMenu menu;
  grid().fillColumnChooser(menu);
  ASSERT_EQ(menu.actions().size(), 8);
  EXPECT_EQ(menu.actions()[2]->text(), "Dowód");
  EXPECT_TRUE(menu.actions()[2]->isChecked());
  EXPECT_FALSE(menu.actions()[7]->isChecked());
  menu.actions()[2]->trigger();
  EXPECT_FALSE(grid().columnVisible("DOWOD"));
  menu.actions()[7]->trigger();
  EXPECT_TRUE(grid().columnVisible("KTXT"));

  // The last shown column stays.
  for (const char* f : {"NRLP", "KSIEGN", "DATAD", "SUMAD", "DSYMBOLKL", "TEKST"}) grid().setColumnVisible(f, false);
  grid().fillColumnChooser(menu);
  EXPECT_FALSE(menu.actions()[7]->isEnabled());
  EXPECT_TRUE(menu.actions()[0]->isEnabled());
}

// A grid on a page that is not shown yet (a tab of a dialog) fits its columns to its view once the page shows:
// the grid's own resize comes before the view inside it is laid out.
TEST(GridFit, AGridOnAHiddenPageFitsItsColumnsWhenThePageShows) {
  uitest::ensureApplication();
  uitest::Environment env;
  auto ds = uitest::headers(uitest::journal());
  QTabWidget tabs;
  tabs.resize(700, 300);
  tabs.addTab(new QWidget, "1");
  auto* page = new QWidget;
  tabs.addTab(page, "2");
  auto* grid = new ui::DataGrid(page);
  (new QVBoxLayout(page))->addWidget(grid);
  grid->setColumns({GridColumn("NRLP", "Lp", 40), GridColumn("DOWOD", "Dowód", 110)});
  grid->setColumnsFitWidth(true);
  grid->setDataset(ds.get());
  uitest::showActive(tabs);
  tabs.setCurrentIndex(1);
  QApplication::processEvents();
  const QTreeView& view = *grid->view();
  EXPECT_EQ(view.header()->sectionSize(0) + view.header()->sectionSize(1), view.viewport()->width());
}

// An editable grid over a table file: what is typed in a cell is written to the file.
TEST_F(GridTest, EditingInPlaceWritesTheTableFile) {
  TempFolder folder;
  const db::TableDef def{"Dopisz.db", {db::i32("ID"), db::str("DOPISZ", 40), db::flt("KWOTA")}, {}};
  db::Table table(folder.path(), "Dopisz.db");
  table.create(def);
  table.open();
  for (int i = 1; i <= 3; ++i) {
    table.append();
    table.setField("ID", i);
    table.setField("DOPISZ", "OPIS " + std::to_string(i));
    table.setField("KWOTA", i * 1.5);
    table.post();
  }
  grid().setColumns({GridColumn("ID", "Id").withReadOnly(), GridColumn("DOPISZ", "Opis").withUpperCase(),
                     GridColumn("KWOTA", "Kwota").withSum()});
  grid().setReadOnly(false);
  grid().setDataset(&table);
  uitest::showActive(window_);
  view().setFocus();

  view().setCurrentIndex(grid().model()->indexOfRow(1, grid().columnIndex("DOPISZ")));
  QTest::keyClick(&view(), Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &view());
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  uitest::typeInto(editor, QString::fromUtf8("czynsz za łódź"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  view().setCurrentIndex(grid().model()->indexOfRow(2, grid().columnIndex("KWOTA")));
  QTest::keyClick(&view(), Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "12,35");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().summaryText("KWOTA"), "16,85");

  const std::string path = folder.file("Dopisz.db");
  EXPECT_EQ(dbtest::rows(path, "SELECT ID, DOPISZ, KWOTA FROM Dopisz ORDER BY ID"),
            (std::vector<std::string>{"1|OPIS 1|1.5", "2|CZYNSZ ZA ŁÓDŹ|3.0", "3|OPIS 3|12.35"}));

  // A value the table refuses is reported with the table's text, and nothing is written.
  std::string refusal;
  try {
    db::fieldValue(def.fields[2], db::Value("abc"), "Dopisz.db");
  } catch (const db::Error& e) {
    refusal = e.what();
  }
  ui::ScriptHost host({ui::script::warning("Uwaga !", refusal)});
  ui::HostScope scope(host);
  EXPECT_FALSE(grid().model()->setData(grid().model()->indexOfRow(0, grid().columnIndex("KWOTA")), "abc"));
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(dbtest::rows(path, "SELECT KWOTA FROM Dopisz WHERE ID = 1"), std::vector<std::string>{"1.5"});
  EXPECT_EQ(table.state(), db::Dataset::State::Browse);
  table.close();
  EXPECT_EQ(dbtest::integrity(path), "ok");
}

TEST_F(GridTest, GroupsByMonthAndGroupAlwaysExpanded) {
  showJournal();
  grid().setGrouping({{"MCREJ", "Mc Rej"}, {"GRDOW", "Grupa"}});
  ui::GridModel& m = *grid().model();
  ASSERT_EQ(m.rowCount(), 2);
  const QModelIndex march = m.index(0, 0);
  EXPECT_EQ(march.data().toString(), "Mc Rej : 03");
  EXPECT_EQ(m.rowCount(march), 3);
  EXPECT_EQ(m.index(1, 0, march).data().toString(), "Grupa : 20");
  EXPECT_EQ(shown(), (std::vector<int>{1, 4, 2, 5, 3, 6, 8, 7}));
  EXPECT_TRUE(view().isExpanded(march));
  EXPECT_TRUE(view().isExpanded(m.index(2, 0, march)));
  view().collapse(march);
  EXPECT_TRUE(view().isExpanded(march));
  // Keys move over the records; the navigator counts records, not group rows.
  ds().first();
  EXPECT_EQ(grid().navigatorText(), "1 z 8");
  // A record that changes its group moves there.
  ASSERT_TRUE(ds().locate("NRLP", 8));
  ds().edit();
  ds().setField("DOWOD", "10-04-00008");
  ds().post();
  EXPECT_EQ(shown(), (std::vector<int>{1, 4, 2, 5, 3, 6, 8, 7}));
  EXPECT_EQ(m.rowCount(m.index(1, 0)), 2);
  EXPECT_EQ(currentNrlp(), 8);
  EXPECT_EQ(grid().currentRow(), ds().currentRow());
}

TEST_F(GridTest, AHeaderDroppedOnTheGroupByBoxGroupsByItsColumnUntilTheBoxIsDoubleClicked) {
  showJournal();
  auto* box = grid().findChild<QLabel*>("GroupByBox");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(grid().groupByBoxVisible());
  EXPECT_TRUE(box->isHidden());
  QHeaderView& header = *view().header();
  const QPoint dowod(header.sectionViewportPosition(2) + 10, header.height() / 2);
  const auto dropOnBox = [&] {
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, dowod);
    const QPoint onBox = header.viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    QMouseEvent release(QEvent::MouseButtonRelease, onBox, header.viewport()->mapToGlobal(onBox), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header.viewport(), &release);
  };
  // Hidden, the box groups nothing.
  dropOnBox();
  EXPECT_EQ(grid().model()->rowCount(), 8);
  grid().setGroupByBoxVisible(true);
  EXPECT_TRUE(box->isVisible());
  dropOnBox();
  EXPECT_EQ(grid().groupedByCaption(), "Dowód");
  EXPECT_EQ(box->text(), "Dowód");
  // One group row per number, each holding its record.
  const QModelIndex first = grid().model()->index(0, 0);
  EXPECT_TRUE(first.data().toString().startsWith("Dowód : ")) << first.data().toString().toStdString();
  EXPECT_EQ(grid().model()->rowCount(first), 1);
  QTest::mouseDClick(box, Qt::LeftButton);
  EXPECT_EQ(grid().groupedByCaption(), "");
  EXPECT_EQ(box->text(), QString::fromUtf8(ui::DataGrid::GroupByBoxText));
  EXPECT_EQ(grid().model()->rowCount(), 8);
  // A header clicked where it is does not group.
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, dowod);
  EXPECT_EQ(grid().model()->rowCount(), 8);
  grid().setGroupByBoxVisible(false);
  EXPECT_FALSE(grid().groupByBoxVisible());
}

// The user's view: a filter by value and by condition, an order by header clicks and a grouping, all on top of
// the dataset, whose own filter, index and record order stay as the program set them; the footer follows the
// records the filter leaves, the filter bar shows the filter and its button clears it.
TEST_F(GridTest, UsersFilterSortAndGroupingStayOnTopOfTheDataset) {
  showJournal();
  ds().setIndexFieldNames("NRLP");
  ds().setFilter("[DOWOD] <> '99*'");
  ds().setFiltered(true);
  const auto datasetOrder = [&] {
    std::vector<int> order;
    for (int r = 0; r < ds().rowCount(); ++r) order.push_back(static_cast<int>(ds().value(r, 0).asInteger()));
    return order;
  };
  const std::vector<int> ownOrder = datasetOrder();
  auto* bar = grid().findChild<QWidget*>("FilterBar");
  auto* barText = grid().findChild<QLabel*>("FilterText");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(barText, nullptr);
  EXPECT_TRUE(bar->isHidden());
  QSignalSpy filterChanges(&grid(), &ui::DataGrid::filterChanged);

  // By value: the shown text exactly ("abc" is another value than "ABC").
  ui::ColumnFilter byValue;
  byValue.values = {"ABC"};
  grid().setColumnFilter("DSYMBOLKL", byValue);
  EXPECT_EQ(shown(), (std::vector<int>{1, 6}));
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 730,00");
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 2");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(barText->text(), "Kontrahent = 'ABC'");
  EXPECT_TRUE(grid().viewFilterActive());
  EXPECT_EQ(grid().navigatorText(), QString("%1 z 2").arg(grid().recordIndex()));

  // By condition: text without regard to case, numbers by value; two columns together.
  ui::ColumnFilter byText;
  byText.conditions = {{ui::FilterOperator::Equal, "abc"}};
  grid().setColumnFilter("DSYMBOLKL", byText);
  EXPECT_EQ(shown(), (std::vector<int>{1, 5, 6}));
  ui::ColumnFilter byAmount;
  byAmount.conditions = {{ui::FilterOperator::Greater, "100"}, {ui::FilterOperator::LessOrEqual, "1 230,00"}};
  grid().setColumnFilter("SUMAD", byAmount);
  EXPECT_EQ(shown(), (std::vector<int>{1, 6}));
  EXPECT_EQ(barText->text(), "Suma dowodu > 100 i Suma dowodu <= 1 230,00 i Kontrahent = 'abc'");
  EXPECT_EQ(grid().summaryText("SUMAD"), "1 730,00");
  // One condition or the other.
  byAmount.conditions = {{ui::FilterOperator::Less, "0"}, {ui::FilterOperator::Greater, "1000"}};
  byAmount.anyCondition = true;
  grid().setColumnFilter("SUMAD", byAmount);
  grid().setColumnFilter("DSYMBOLKL", {});
  EXPECT_EQ(shown(), (std::vector<int>{1, 7}));
  EXPECT_EQ(barText->text(), "(Suma dowodu < 0 lub Suma dowodu > 1000)");
  // The values a column lists leave out what the other columns' filters hide.
  EXPECT_EQ(grid().model()->columnValues(grid().columnIndex("DSYMBOLKL")), (std::vector<QString>{"", "ABC"}));

  // The bar's button clears the user's filter; the footer counts every record again.
  QTest::mouseClick(grid().findChild<QToolButton*>("ClearFilterBtn"), Qt::LeftButton);
  EXPECT_FALSE(grid().userFilterActive());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(grid().summaryText("TEKST"), "Suma 8");
  EXPECT_GE(filterChanges.count(), 5);

  // A click on a header sorts by its column, a second one descending, Ctrl with the click the dataset's order.
  QHeaderView& header = *view().header();
  const QPoint amount(header.sectionViewportPosition(grid().columnIndex("SUMAD")) + 10, header.height() / 2);
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, amount);
  EXPECT_EQ(shown(), (std::vector<int>{7, 3, 8, 5, 4, 6, 2, 1}));
  EXPECT_TRUE(header.isSortIndicatorShown());
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, amount);
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 6, 4, 5, 8, 3, 7}));
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
  // Sorted, the records follow an edit of their amount.
  ASSERT_TRUE(ds().locate("NRLP", 7));
  ds().edit();
  ds().setField("SUMAD", 5000.0);
  ds().post();
  EXPECT_EQ(shown(), (std::vector<int>{7, 1, 2, 6, 4, 5, 8, 3}));
  EXPECT_EQ(grid().currentRow(), ds().currentRow());

  // Grouped by a column, the records of a group keep the order chosen.
  grid().groupByColumn(grid().columnIndex("KSIEGN"));
  EXPECT_EQ(grid().groupedByCaption(), "K");
  EXPECT_EQ(shown(), (std::vector<int>{4, 7, 1, 2, 6, 5, 8, 3}));
  QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::ControlModifier, amount);
  EXPECT_FALSE(header.isSortIndicatorShown());
  EXPECT_EQ(shown(), (std::vector<int>{4, 1, 2, 3, 5, 6, 7, 8}));

  // The dataset kept its own filter, index and order throughout.
  EXPECT_EQ(ds().filter(), "[DOWOD] <> '99*'");
  EXPECT_TRUE(ds().filtered());
  EXPECT_EQ(ds().indexFieldNames(), "NRLP");
  EXPECT_EQ(datasetOrder(), ownOrder);
}

// Towns sort, list and group in the order of the Polish alphabet ("Ć" after "C", "Ł" after "L", "Ż" after "Z"),
// without regard to case, as an accountant reads a list; the code points would put them after "Warszawa".
TEST_F(GridTest, TextsSortListAndGroupInPolishAlphabeticalOrder) {
  showJournal({{1, "10-03-00001", "2019-03-01", "", "Łódź", 10, 1, "1"},
               {2, "10-03-00002", "2019-03-02", "", "Lublin", 20, 1, "1"},
               {3, "10-03-00003", "2019-03-03", "", "Warszawa", 30, 1, "1"},
               {4, "10-03-00004", "2019-03-04", "", "Żory", 40, 1, "1"},
               {5, "10-03-00005", "2019-03-05", "", "Ćmielów", 50, 1, "1"},
               {6, "10-03-00006", "2019-03-06", "", "Chełm", 60, 1, "1"},
               {7, "10-03-00007", "2019-03-07", "", "lublin", 70, 1, "1"},
               {8, "10-03-00008", "2019-03-08", "", "Zabrze", 80, 1, "1"}});
  const int town = grid().columnIndex("TEKST");
  QHeaderView& header = *view().header();
  const QPoint click(header.sectionViewportPosition(town) + 10, header.height() / 2);

  // A header click: ascending, records of equal texts ("Lublin", "lublin") in the dataset's order; a second
  // click: descending.
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, click);
  EXPECT_EQ(shown(), (std::vector<int>{6, 5, 2, 7, 1, 3, 8, 4}));
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, click);
  EXPECT_EQ(shown(), (std::vector<int>{4, 8, 3, 1, 2, 7, 5, 6}));

  // The filter's list of values: each text once, in the same order.
  EXPECT_EQ(grid().model()->columnValues(town),
            (std::vector<QString>{"Chełm", "Ćmielów", "Lublin", "lublin", "Łódź", "Warszawa", "Zabrze", "Żory"}));

  // Grouped by the town: the groups in that order, one per text.
  QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::ControlModifier, click);
  grid().groupByColumn(town);
  ui::GridModel& m = *grid().model();
  QStringList groups;
  for (int g = 0; g < m.rowCount(); ++g) groups << m.index(g, 0).data().toString();
  EXPECT_EQ(groups, (QStringList{"Tekst nagłówka : Chełm", "Tekst nagłówka : Ćmielów", "Tekst nagłówka : Lublin",
                                 "Tekst nagłówka : lublin", "Tekst nagłówka : Łódź", "Tekst nagłówka : Warszawa",
                                 "Tekst nagłówka : Zabrze", "Tekst nagłówka : Żory"}));
  EXPECT_EQ(shown(), (std::vector<int>{6, 5, 2, 7, 1, 3, 8, 4}));
}

// The filter window's list of values: every row higher than the font's line and the check box, so that the accents
// of capitals are drawn whole ("Ċmielów", "KRAKÓW") and the boxes stand apart; so also under the dark skin.
TEST_F(GridTest, FilterValueRowsTakeTheirHeightFromTheFont) {
  namespace s = ui::script;
  showJournal({{1, "10-03-00001", "2019-03-01", "", "Ċmielów", 10, 1, "1"},
               {2, "10-03-00002", "2019-03-02", "", "KRAKÓW", 20, 1, "1"},
               {3, "10-03-00003", "2019-03-03", "", "Łódź", 30, 1, "1"}});
  const auto measure = [](QDialog& dialog) -> std::string {
    auto* values = dialog.findChild<QListWidget*>("FilterValues");
    if (values == nullptr || values->count() != 3) return "no list of three values";
    const QFontMetrics font(values->font());
    QStyleOptionButton box;
    box.initFrom(values);
    const int indicator = values->style()->pixelMetric(QStyle::PM_IndicatorHeight, &box, values);
    std::string problems;
    for (int i = 0; i < values->count(); ++i) {
      const QRect row = values->visualItemRect(values->item(i));
      // The font's line with room above and below it (the style's text margins take part of the row), and the
      // check box with room to stand apart from the next one.
      if (row.height() < font.lineSpacing() + 4 || row.height() < indicator + 4)
        problems += values->item(i)->text().toStdString() + " is " + std::to_string(row.height()) +
                    " px high, the font's line " + std::to_string(font.lineSpacing()) + " px, the check box " +
                    std::to_string(indicator) + " px; ";
      if (i > 0 && row.top() < values->visualItemRect(values->item(i - 1)).bottom() + 1)
        problems += "row " + std::to_string(i) + " overlaps the one above; ";
    }
    return problems;
  };
  for (const char* skin : {"Niebieska", "Ciemna"}) {
    SCOPED_TRACE(skin);
    ui::applySkin(skin);
    ui::ScriptHost host({s::window("ColumnFilterDialog", {s::run("row heights", measure), s::click("CancelBtn")})});
    ui::HostScope scope(host);
    EXPECT_FALSE(grid().editColumnFilter(grid().columnIndex("TEKST")));
    EXPECT_EQ(host.finish(), "");
  }
  ui::applySkin(ui::defaultSkinName());
}

// A condition on a text column compares in the order the sort shows: "< M" typed in the filter window keeps
// "Łódź", which the sort puts before "M" (by its code point "Ł" would come after "Ż"), and "> Ł" keeps what
// follows it there. "=" keeps the texts equal without regard to case, Polish letters included, as it always has.
TEST_F(GridTest, TextConditionsCompareInTheOrderOfTheSort) {
  namespace s = ui::script;
  showJournal({{1, "10-03-00001", "2019-03-01", "", "Łódź", 10, 1, "1"},
               {2, "10-03-00002", "2019-03-02", "", "Lublin", 20, 1, "1"},
               {3, "10-03-00003", "2019-03-03", "", "Warszawa", 30, 1, "1"},
               {4, "10-03-00004", "2019-03-04", "", "Żory", 40, 1, "1"},
               {5, "10-03-00005", "2019-03-05", "", "Ćmielów", 50, 1, "1"},
               {6, "10-03-00006", "2019-03-06", "", "KRAKÓW", 60, 1, "1"},
               {7, "10-03-00007", "2019-03-07", "", "Kraków", 70, 1, "1"},
               {8, "10-03-00008", "2019-03-08", "", "Zabrze", 80, 1, "1"}});
  const int town = grid().columnIndex("TEKST");
  {
    ui::ScriptHost host({s::window("ColumnFilterDialog", {s::set("Condition1Op", "<"),
                                                          s::set("Condition1Value", "M"), s::click("OKBtn")})});
    ui::HostScope scope(host);
    EXPECT_TRUE(grid().editColumnFilter(town));
    EXPECT_EQ(host.finish(), "");
  }
  EXPECT_EQ(grid().userFilterText(), "Tekst nagłówka < 'M'");
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 5, 6, 7}));

  struct Case {
    const char* name;
    ui::FilterOperator op;
    const char* operand;
    std::vector<int> kept;
  };
  using Op = ui::FilterOperator;
  const Case cases[] = {
      {"after Ł", Op::Greater, "Ł", {1, 3, 4, 8}},
      {"after Łódź", Op::Greater, "łódź", {3, 4, 8}},
      {"up to Łódź", Op::LessOrEqual, "ŁÓDŹ", {1, 2, 5, 6, 7}},
      {"from Z", Op::GreaterOrEqual, "z", {4, 8}},
      {"before Ż", Op::Less, "Ż", {1, 2, 3, 5, 6, 7, 8}},
      {"equal, any case", Op::Equal, "kraków", {6, 7}},
      {"equal, capitals", Op::Equal, "KRAKÓW", {6, 7}},
      {"equal, without its letter", Op::Equal, "Krakow", {}},
      {"not equal", Op::NotEqual, "Kraków", {1, 2, 3, 4, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ColumnFilter f;
    f.conditions = {{c.op, QString::fromUtf8(c.operand)}};
    grid().setColumnFilter("TEKST", f);
    EXPECT_EQ(shown(), c.kept);
  }
}

// The column filter window: the column's values ticked, or a custom condition typed, as the user does in it; the
// grid's header menu and the navigator's filter button open it; a grid whose window switches the user's view off
// neither sorts nor filters.
TEST_F(GridTest, ColumnFilterWindowSetsTheFilterAndAWindowCanSwitchTheUsersViewOff) {
  namespace s = ui::script;
  showJournal();
  const int symbol = grid().columnIndex("DSYMBOLKL");
  {
    ui::ScriptHost host({s::window(
        "ColumnFilterDialog",
        {s::caption("Filtr kolumny: Kontrahent"), s::check("FilterColumn", "Kontrahent"), s::set("FilterValues", "XYZ"),
         s::set("FilterValues", "abc"), s::check("FilterValues", "abc; XYZ"), s::click("OKBtn")})});
    ui::HostScope scope(host);
    EXPECT_TRUE(grid().editColumnFilter(symbol));
    EXPECT_EQ(host.finish(), "");
  }
  EXPECT_EQ(shown(), (std::vector<int>{4, 5}));
  EXPECT_EQ(grid().userFilterText(), "(Kontrahent = 'abc' lub Kontrahent = 'XYZ')");
  {
    // Opened again, it shows the filter; a condition on the amount replaces the values of the other column.
    ui::ScriptHost host(
        {s::window("ColumnFilterDialog", {s::check("FilterValues", "abc; XYZ"), s::click("ClearBtn")}),
         s::window("ColumnFilterDialog", {s::set("FilterColumn", "Suma dowodu"), s::set("Condition1Op", "zawiera"),
                                          s::set("Condition1Value", "5"), s::click("OKBtn")})});
    ui::HostScope scope(host);
    EXPECT_TRUE(grid().editColumnFilter(symbol));
    grid().setNavigatorButtons(ui::DataGrid::NavAll | ui::DataGrid::NavFilter);
    auto* navFilter = grid().findChild<QToolButton*>("NavFilter");
    ASSERT_NE(navFilter, nullptr);
    EXPECT_TRUE(navFilter->isVisible());
    QTest::mouseClick(navFilter, Qt::LeftButton);
    EXPECT_EQ(host.finish(), "");
  }
  EXPECT_EQ(shown(), (std::vector<int>{2, 6, 8}));
  EXPECT_EQ(grid().userFilterText(), "Suma dowodu zawiera 5");

  // The headers' menu of a column.
  QMenu menu;
  grid().fillHeaderMenu(menu, symbol);
  QStringList entries;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) entries << a->objectName();
  EXPECT_EQ(entries, (QStringList{"SortAscending", "SortDescending", "SortNone", "FilterColumn", "FilterNone",
                                  "GroupByThis", "GroupNone", "GroupByBoxToggle"}));
  menu.findChild<QAction*>("GroupByBoxToggle")->trigger();
  EXPECT_TRUE(grid().groupByBoxVisible());

  // Switched off: the filter goes, a header click does not sort, the window does not open.
  grid().setUserView(0);
  EXPECT_FALSE(grid().userFilterActive());
  QHeaderView& header = *view().header();
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                    QPoint(header.sectionViewportPosition(symbol) + 10, header.height() / 2));
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(grid().editColumnFilter(symbol));
}

class MasterDetailTest : public GridTest {
 protected:
  void SetUp() override {
    showJournal();
    lines_ = uitest::postingLines();
    uitest::addLine(*lines_, 1, "10-03-00001", 1, "200-01", "", 1230.0, "Należność");
    uitest::addLine(*lines_, 2, "10-03-00001", 2, "", "700", 1000.0, "Przychód");
    uitest::addLine(*lines_, 3, "10-03-00001", 3, "", "221", 230.0, "VAT");
    uitest::addLine(*lines_, 4, "20-03-00002", 1, "401", "201-02", 615.5, "Materiały");
    for (int i = 0; i < 40; ++i) uitest::addLine(*lines_, 10 + i, "30-03-00003", i + 1, "130", "", 1.0, "Drobne");
    lines_->first();
    grid().setDetailLevel({lines_.get(),
                           "DOWOD",
                           "DOWOD",
                           {GridColumn("LP", "Lp"), GridColumn("KONTO1", " Wn").withSum("CWN", "# ### ##0.00"),
                            GridColumn("KONTO2", " Ma").withSum("CMA", "# ### ##0.00"),
                            GridColumn("KWOTA", " Kwota").withFormat("# ### ##0.00"), GridColumn("OPIS", " Opis")}});
  }
  std::unique_ptr<db::Dataset> lines_;
};

TEST_F(MasterDetailTest, EachMasterExpandsToItsLinesWithTheirSums) {
  const int first = rowOf(1);
  EXPECT_EQ(grid().detailGrid(first), nullptr);
  grid().setRowExpanded(first, true);
  ui::DataGrid* detail = grid().detailGrid(first);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->recordCount(), 3);
  EXPECT_EQ(detail->summaryText("KONTO1"), "1 230,00");
  EXPECT_EQ(detail->summaryText("KONTO2"), "1 230,00");
  EXPECT_EQ(lines_->currentRow(), 0);  // the detail grid leaves the lines' cursor alone

  // At most 310 pixels, however many lines.
  grid().setRowExpanded(rowOf(3), true);
  ui::DataGrid* many = grid().detailGrid(rowOf(3));
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many->recordCount(), 40);
  QCoreApplication::processEvents();
  EXPECT_LE(many->height(), 310);
  EXPECT_LE(view().visualRect(grid().model()->index(0, 0, grid().model()->indexOfRow(rowOf(3)))).height(), 316);

  // A new line of an expanded document shows at once; the grid stays expanded through a reset.
  uitest::addLine(*lines_, 99, "10-03-00001", 4, "", "760", 0.5, "Zaokrąglenie");
  EXPECT_EQ(detail->recordCount(), 4);
  ds().setIndexFieldNames("DOWOD");
  ASSERT_NE(grid().detailGrid(rowOf(1)), nullptr);
  EXPECT_EQ(grid().detailGrid(rowOf(1))->summaryText("KONTO2"), "1 230,50");

  grid().collapseAll();
  EXPECT_EQ(grid().detailGrid(rowOf(1)), nullptr);
  EXPECT_EQ(grid().detailGrid(rowOf(3)), nullptr);
}

class TreeTest : public GridTest {
 protected:
  void SetUp() override {
    accounts_ = std::make_unique<db::Dataset>();
    accounts_->setFields({db::str("SYMBOL", 20), db::str("NAZWA", 50), db::str("PARENT", 20), db::flt("STANWN")});
    accounts_->createDataSet();
    const struct {
      const char* symbol;
      const char* parent;
      double wn;
    } rows[] = {{"100", "", 10},    {"100-01", "100", 1}, {"100-01-01", "100-01", 2},
                {"200", "", 20},    {"200-01", "200", 3}, {"X1", "X2", 0.5},
                {"X2", "X1", 0.25}, {"Y", "Y", 0.125},    {"300-01", "300", 4}};
    for (const auto& r : rows) {
      accounts_->append();
      accounts_->setField("SYMBOL", r.symbol);
      accounts_->setField("NAZWA", std::string("Konto ") + r.symbol);
      accounts_->setField("PARENT", r.parent);
      accounts_->setField("STANWN", r.wn);
      accounts_->post();
    }
    tree_ = new ui::TreeList;
    window_.layout()->addWidget(tree_);
    tree_->setColumns({GridColumn("SYMBOL", "Symbol"), GridColumn("NAZWA", "Nazwa"),
                       GridColumn("STANWN", "Stan WN").withFormat("# ### ##0.00").withSum()});
    tree_->setKeyFields("SYMBOL", "PARENT");
    tree_->setDataset(accounts_.get());
    uitest::showActive(window_);
  }
  int row(const char* symbol) {
    for (int r = 0; r < accounts_->rowCount(); ++r)
      if (accounts_->value(r, 0).asString() == symbol) return r;
    return -1;
  }
  QString parentOf(const char* symbol) {
    const QModelIndex p = tree_->model()->parent(tree_->model()->indexOfRow(row(symbol)));
    return p.isValid() ? p.data().toString() : QString();
  }
  std::unique_ptr<db::Dataset> accounts_;
  ui::TreeList* tree_;
};

TEST_F(TreeTest, NodesHangUnderTheirParentsAndCyclesDoNotHang) {
  EXPECT_EQ(parentOf("100-01"), "100");
  EXPECT_EQ(parentOf("100-01-01"), "100-01");
  EXPECT_EQ(parentOf("100"), "");
  EXPECT_EQ(parentOf("Y"), "");       // its own parent
  EXPECT_EQ(parentOf("300-01"), "");  // a parent that does not exist
  // X1 and X2 point at each other: one of them becomes top-level, the other its child.
  EXPECT_TRUE(parentOf("X1").isEmpty() != parentOf("X2").isEmpty());
  EXPECT_EQ(tree_->recordCount(), 9);
  EXPECT_EQ(tree_->summaryText("STANWN"), "40,88");
}

TEST_F(TreeTest, ExpandAndCollapseAllOrOneNode) {
  tree_->expandAll();
  for (const char* s : {"100", "100-01", "200"}) EXPECT_TRUE(tree_->isRowExpanded(row(s))) << s;
  tree_->collapseAll();
  for (const char* s : {"100", "100-01", "200"}) EXPECT_FALSE(tree_->isRowExpanded(row(s))) << s;

  tree_->expandNode(row("100"));
  EXPECT_TRUE(tree_->isRowExpanded(row("100")));
  EXPECT_TRUE(tree_->isRowExpanded(row("100-01")));
  EXPECT_FALSE(tree_->isRowExpanded(row("200")));
  tree_->collapseNode(row("100"), false);
  EXPECT_FALSE(tree_->isRowExpanded(row("100")));
  EXPECT_TRUE(tree_->isRowExpanded(row("100-01")));
  tree_->collapseNode(row("100"));
  EXPECT_FALSE(tree_->isRowExpanded(row("100-01")));

  // Expanded nodes stay so when the tree is rebuilt by a change of a parent.
  tree_->expandNode(row("200"), false);
  accounts_->moveTo(row("300-01"));
  accounts_->edit();
  accounts_->setField("PARENT", "200");
  accounts_->post();
  EXPECT_EQ(parentOf("300-01"), "200");
  EXPECT_TRUE(tree_->isRowExpanded(row("200")));
}

}  // namespace
