// The dataset's item model and the grid's model, as models: QAbstractItemModelTester watches them while the
// dataset takes inserts, deletes, edits, a filter, a new order, a range, a freeze and a close; after each step
// the model shows exactly the dataset's rows.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "WidgetTestApp.h"
#include "ui/datasetmodel.h"
#include "ui/gridmodel.h"
#include "widgetfixtures.h"

namespace {

using uitest::Header;

// The DOWOD texts the dataset's view shows, in order (the record being edited with the typed values).
std::vector<std::string> datasetRows(const db::Dataset& ds) {
  std::vector<std::string> out;
  for (int r = 0; r < ds.rowCount(); ++r) out.push_back(ds.displayText(r, ds.fieldIndex("DOWOD")));
  return out;
}

// The same through the item model.
std::vector<std::string> modelRows(const QAbstractItemModel& m, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.index(r, column).data().toString().toStdString());
  return out;
}

// Every kind of change a dataset announces, one after another; `check` runs after each.
void changeInEveryWay(db::Dataset& ds, const std::function<void(const char*)>& check) {
  // The steps build on each other: the order set early decides which record first() and last()
  // reach, and the range needs it too, so moving a step changes what the later ones test. `check`
  // runs in whatever state the step leaves, once in the middle of an edit.
  check("start");
  uitest::addHeader(ds, {9, "10-03-00009", "2019-03-30", "NEW", "Nowy", 10.0, 0, "0"});
  check("append");
  ds.setIndexFieldNames("DOWOD");
  check("order");
  // With DOWOD as the order, first() picks the smallest number, so the new text carries the record
  // across the whole view, the longest move a row can make.
  ds.first();
  ds.edit();
  ds.setField("DOWOD", "99-12-00001");  // moves to the end of the order
  check("edit typed");
  ds.post();
  check("edit posted");
  ds.locate("DOWOD", "20-03-00002");
  ds.edit();
  ds.setField("TEKST", "zmiana");
  ds.cancel();
  check("cancel");
  ds.remove();
  check("remove");
  ds.setFilter("[DOWOD] = '10*'");
  ds.setFiltered(true);
  check("filter");
  // "20-05-00010" does not match '10*', so the new record belongs to the dataset but not to its
  // filtered view.
  uitest::addHeader(ds, {10, "20-05-00010", "2019-05-02", "", "Poza filtrem", 1.0, 1, "1"});
  check("append outside the filter");
  // The filter has to go first, or the range would be cut from the 10* records and come out empty.
  // The bounds apply to the order's field: "20" <= "20-05-00010" <= "20-99", so the record just
  // appended is inside.
  ds.setFiltered(false);
  ds.setRange({"20"}, {"20-99"});
  check("range");
  ds.cancelRange();
  // No check runs until the controls are enabled again, so the model has to catch up with a
  // delete, an append and an edit in one go. With the range cancelled, last() reaches
  // "99-12-00001", which sorts behind the new "40-03-00011".
  ds.disableControls();
  ds.first();
  ds.remove();
  uitest::addHeader(ds, {11, "40-03-00011", "2019-03-31", "", "W zamrożeniu", 2.0, 1, "1"});
  ds.last();
  ds.edit();
  ds.setField("SUMAD", 3.0);
  ds.post();
  ds.enableControls();
  check("freeze");
  ds.close();
  check("close");
}

TEST(DatasetModel, FollowsEveryChangeOfTheDataset) {
  uitest::ensureApplication();
  auto ds = uitest::headers(uitest::journal());
  ui::DatasetModel model(ds.get());
  uitest::ModelCheck tester(&model);
  const int dowod = ds->fieldIndex("DOWOD");
  changeInEveryWay(*ds, [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(model.rowCount(), ds->isOpen() ? ds->rowCount() : 0);
    if (ds->isOpen()) {
      EXPECT_EQ(modelRows(model, dowod), datasetRows(*ds));
    }
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join("\n").toStdString();
  });
  EXPECT_EQ(model.columnCount(), 0);
}

TEST(DatasetModel, ShowsTextsValuesAndFieldNames) {
  uitest::ensureApplication();
  uitest::Environment env;
  auto ds = uitest::headers(uitest::journal());
  ds->setDisplayFormat("SUMAD", "# ### ##0.00");
  ui::DatasetModel model(ds.get());
  const int suma = ds->fieldIndex("SUMAD");
  EXPECT_EQ(model.columnCount(), 10);  // 8 stored, 2 calculated
  EXPECT_EQ(model.headerData(suma, Qt::Horizontal).toString(), "SUMAD");
  // One cell, two roles: the display role gives 1230.0 through the format set above, the edit role
  // gives the bare number.
  EXPECT_EQ(model.index(0, suma).data().toString(), "1 230,00");
  EXPECT_DOUBLE_EQ(model.index(0, suma).data(Qt::EditRole).toDouble(), 1230.0);
  EXPECT_EQ(model.index(1, ds->fieldIndex("MCREJ")).data().toString(), "03");
  EXPECT_TRUE(model.flags(model.index(0, suma)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(0, ds->fieldIndex("MCREJ"))) & Qt::ItemIsEditable);
}

TEST(DatasetModel, EditsThroughTheModelPostOrAreRefusedWhole) {
  uitest::ensureApplication();
  auto ds = uitest::headers(uitest::journal());
  ui::DatasetModel model(ds.get());
  QSignalSpy refused(&model, &ui::DatasetModel::editFailed);
  const int nrlp = ds->fieldIndex("NRLP"), tekst = ds->fieldIndex("TEKST");

  // One setData call makes the whole trip: it moves the dataset to the row, edits, writes and
  // posts, which is why Browse and row 2 are expected right after.
  EXPECT_TRUE(model.setData(model.index(2, tekst), QString("Nowy opis")));
  EXPECT_EQ(ds->state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds->currentRow(), 2);
  EXPECT_EQ(ds->value(2, tekst).asString(), "Nowy opis");

  // "abc" is no number for NRLP. The refusal must leave no edit open, or the dataset would stay in
  // Edit with nobody to post or cancel it; row 3 keeps its 4.
  EXPECT_FALSE(model.setData(model.index(3, nrlp), QString("abc")));
  ASSERT_EQ(refused.count(), 1);
  EXPECT_FALSE(refused.at(0).at(0).toString().isEmpty());
  EXPECT_EQ(ds->state(), db::Dataset::State::Browse);
  EXPECT_EQ(ds->value(3, nrlp).asInteger(), 4);
  EXPECT_FALSE(model.setData(model.index(0, ds->fieldIndex("MCREJ")), QString("12")));
}

TEST(DatasetModel, AFrozenDatasetIsNeverReadBeyondItsRows) {
  uitest::ensureApplication();
  auto ds = uitest::headers(uitest::journal());
  ui::DatasetModel model(ds.get());
  // From here the model keeps counting 8 rows while the dataset goes down to 6; last() before each
  // remove makes sure that rows 7 and 6 are the ones that go.
  ds->disableControls();
  ds->last();
  ds->remove();
  ds->last();
  ds->remove();
  // A view painting now still sees eight rows; the two gone read as empty.
  EXPECT_EQ(model.rowCount(), 8);
  EXPECT_FALSE(model.index(7, 1).data().isValid());
  ds->enableControls();
  EXPECT_EQ(model.rowCount(), 6);
}

TEST(DatasetModel, ForgetsADatasetThatIsDestroyed) {
  uitest::ensureApplication();
  auto ds = uitest::headers(uitest::journal());
  ui::DatasetModel model(ds.get());
  // The model was given a bare pointer and does not own the dataset, so it must drop the pointer
  // when the dataset goes first.
  ds.reset();
  EXPECT_EQ(model.dataset(), nullptr);
  EXPECT_EQ(model.rowCount(), 0);
}

// The grid's model in each of its arrangements goes through the same changes.
struct Arrangement {
  // Becomes part of the test's name through the generator at the end, so it has to be unique and
  // made of letters, digits or underscores, as googletest requires.
  const char* name;
  std::function<void(ui::GridModel&)> set;
};

class GridModelArrangement : public testing::TestWithParam<Arrangement> {};

TEST_P(GridModelArrangement, KeepsTheModelContractThroughEveryChange) {
  uitest::ensureApplication();
  auto ds = uitest::headers(uitest::journal());
  ui::GridModel model;
  model.setColumns({{"DOWOD"}, {"TEKST"}, {"SUMAD"}});
  model.setDataset(ds.get());
  // The arrangement is set before the tester is attached, which therefore watches only what the
  // dataset's changes do to a model already arranged.
  GetParam().set(model);
  uitest::ModelCheck tester(&model);
  changeInEveryWay(*ds, [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join("\n").toStdString();
    // Every record the view shows is one of the dataset's rows, once.
    std::set<int> seen;
    // Positions count the data rows in view order, while row numbers are the dataset's own. The
    // two mappings must undo each other; a view may leave records out, so the two counts are not
    // compared.
    for (int p = 0; p < model.dataRowCount(); ++p) {
      const int row = model.dataRowAt(p);
      EXPECT_TRUE(row >= 0 && row < ds->rowCount());
      EXPECT_TRUE(seen.insert(row).second);
      EXPECT_EQ(model.positionOf(row), p);
      EXPECT_EQ(model.datasetRow(model.indexOfRow(row)), row);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    All, GridModelArrangement,
    testing::Values(Arrangement{"Plain", [](ui::GridModel&) {}},
                    Arrangement{"ViewFilter",
                                [](ui::GridModel& m) {
                                  m.setViewFilter({"DOWOD", "TEKST"}, "0");
                                }},
                    Arrangement{"Grouped",
                                [](ui::GridModel& m) {
                                  m.setGrouping({{"MCREJ", "Mc Rej"}, {"GRDOW", "Grupa"}});
                                }},
                    Arrangement{"MasterDetail", [](ui::GridModel& m) { m.setDetailRows(true, "DOWOD"); }},
                    Arrangement{"GroupedMasterDetail",
                                [](ui::GridModel& m) {
                                  m.setGrouping({{"GRDOW", "Grupa"}});
                                  m.setDetailRows(true, "DOWOD");
                                }},
                    Arrangement{"Tree", [](ui::GridModel& m) { m.setTree("DOWOD", "DSYMBOLKL"); }}),
    [](const testing::TestParamInfo<Arrangement>& info) { return info.param.name; });

}  // namespace
