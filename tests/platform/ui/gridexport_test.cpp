// Workbook export of grids: what the grid shows (visible columns, the records of its view, group rows, master
// rows with their lines, tree nodes, the footer) is written as .xlsx and .xls and read back by an independent
// reader (openpyxl, xlrd) with the same cells: numbers as numbers with the column's format, texts as texts.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "../export/readback.h"
#include "WidgetTestApp.h"
#include "sys/files.h"
#include "ui/datagrid.h"
#include "ui/gridexport.h"
#include "widgetfixtures.h"

namespace {

using ui::GridColumn;

class GridExportTest : public testing::TestWithParam<const char*>, public uitest::WithApplication {
 protected:
  GridExportTest() {
    window_.resize(800, 400);
    (new QVBoxLayout(&window_))->addWidget(grid_ = new ui::DataGrid);
    ds_ = uitest::headers(uitest::journal());
    grid_->setColumns({
        GridColumn("NRLP", "Lp", 40),
        GridColumn("KSIEGN", "K", 28).checkBox(ui::CheckKind::Integer),
        GridColumn("DOWOD", QString::fromUtf8("Dowód"), 110),
        GridColumn("DATAD", QString::fromUtf8("Data księgi")),
        GridColumn("SUMAD", "Suma dowodu", 100).withFormat("# ### ##0.00").withSum(),
        GridColumn("DSYMBOLKL", "Kontrahent"),
        GridColumn("TEKST", QString::fromUtf8("Tekst nagłówka")).withCount("Suma "),
        GridColumn("KTXT", "T", 28).checkBox(ui::CheckKind::Text),
    });
    grid_->setDataset(ds_.get());
    grid_->setColumnVisible("DATAD", false);
    uitest::showActive(window_);
  }

  // Writes the grid in the format of the test's parameter and reads it back; the written sheet must come back
  // cell for cell.
  ReadBack exported(const ui::GridExportOptions& options = {}) {
    const std::string path = folder_.file(std::string("Rejestry.") + GetParam());
    ui::writeGridWorkbook(*grid_, path, options);
    ReadBack back = readBack(path);
    expectSameSheet(ui::gridSheet(*grid_, options), back);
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
  ui::DataGrid* grid_;
  std::unique_ptr<db::Dataset> ds_;
};

TEST_P(GridExportTest, WritesTheVisibleColumnsNumbersAsNumbersAndTheFooter) {
  const ReadBack b = exported({"Rejestry", true, true});
  EXPECT_EQ(b.sheetName, "Rejestry");
  EXPECT_EQ(b.rows, 10);    // captions, 8 records, footer
  EXPECT_EQ(b.columns, 7);  // "Data księgi" is hidden
  EXPECT_EQ(at(b, 0, 2).text, "Dowód");
  EXPECT_TRUE(at(b, 0, 2).bold);
  EXPECT_EQ(at(b, 0, 3).text, "Suma dowodu");

  const ReadCell& lp = at(b, 1, 0);
  EXPECT_EQ(lp.kind, 'n');
  EXPECT_EQ(lp.number, 1);
  EXPECT_EQ(at(b, 1, 1).kind, 'n');  // KSIEGN: the number behind the box
  EXPECT_EQ(at(b, 1, 2).text, "10-03-00001");
  const ReadCell& amount = at(b, 1, 3);
  EXPECT_EQ(amount.kind, 'n');
  EXPECT_EQ(amount.number, 1230.0);
  EXPECT_EQ(amount.format, "#,##0.00");
  EXPECT_EQ(at(b, 2, 4).text, "ŁÓDŹ-TEX");
  EXPECT_EQ(at(b, 3, 4).kind, '?');  // an empty contractor is an empty cell
  EXPECT_EQ(at(b, 7, 3).number, -20.0);
  EXPECT_EQ(at(b, 1, 6).kind, 's');  // KTXT: the text behind the box
  EXPECT_EQ(at(b, 4, 6).text, "0");

  const ReadCell& sum = at(b, 9, 3);
  EXPECT_EQ(sum.kind, 'n');
  EXPECT_NEAR(sum.number, 2716.59, 1e-9);
  EXPECT_TRUE(sum.bold);
  EXPECT_EQ(at(b, 9, 5).number, 8);
}

TEST_P(GridExportTest, WritesOnlyTheRecordsOfTheView) {
  ds_->setFilter("[DOWOD] = '*'");  // a dataset filter that keeps all
  ds_->setFiltered(true);
  grid_->setViewFilter({"TEKST"}, "zakup");
  const ReadBack b = exported();
  EXPECT_EQ(b.rows, 4);
  EXPECT_EQ(at(b, 1, 2).text, "20-03-00002");
  EXPECT_EQ(at(b, 2, 2).text, "20-04-00008");
  EXPECT_NEAR(at(b, 3, 3).number, 660.6, 1e-9);
}

TEST_P(GridExportTest, WritesGroupRowsAboveTheirRecords) {
  grid_->setGrouping({{"MCREJ", "Mc Rej"}, {"GRDOW", "Grupa"}});
  const ReadBack b = exported({"", true, false});
  EXPECT_EQ(at(b, 1, 0).text, "Mc Rej : 03");
  EXPECT_TRUE(at(b, 1, 0).bold);
  EXPECT_EQ(at(b, 2, 0).text, "Grupa : 10");
  EXPECT_EQ(at(b, 3, 2).text, "10-03-00001");
  EXPECT_EQ(b.levels.count(1), 0u);  // the month at the top level
  EXPECT_EQ(b.levels.at(2), 1);
  EXPECT_EQ(b.levels.at(3), 2);
  EXPECT_EQ(b.rows, 1 + 2 + 6 + 8);  // captions, months, groups, records
}

TEST_P(GridExportTest, WritesEachMasterFollowedByItsLines) {
  auto lines = uitest::postingLines();
  uitest::addLine(*lines, 1, "10-03-00001", 1, "200-01", "", 1230.0, "Należność");
  uitest::addLine(*lines, 2, "20-03-00002", 1, "401", "201-02", 615.5, "Materiały");
  uitest::addLine(*lines, 3, "10-03-00001", 2, "", "700", 1230.0, "Przychód");
  grid_->setDetailLevel({lines.get(),
                         "DOWOD",
                         "DOWOD",
                         {GridColumn("LP", "Lp"), GridColumn("KONTO1", " Wn"), GridColumn("KONTO2", " Ma"),
                          GridColumn("KWOTA", " Kwota").withFormat("# ### ##0.00"), GridColumn("OPIS", " Opis")}});
  const ReadBack b = exported({"", true, false});
  EXPECT_EQ(at(b, 1, 2).text, "10-03-00001");
  EXPECT_EQ(at(b, 2, 1).text, " Wn");
  EXPECT_TRUE(at(b, 2, 1).bold);
  EXPECT_EQ(at(b, 3, 1).text, "200-01");
  EXPECT_EQ(at(b, 3, 3).number, 1230.0);
  EXPECT_EQ(at(b, 3, 3).format, "#,##0.00");
  EXPECT_EQ(at(b, 4, 4).text, "Przychód");
  EXPECT_EQ(at(b, 5, 2).text, "20-03-00002");
  EXPECT_EQ(b.levels.at(3), 1);
  EXPECT_EQ(b.rows, 1 + 8 + 2 * 1 + 3);  // captions, masters, two caption rows, three lines

  // Only the lines of expanded masters, when asked so.
  grid_->setRowExpanded(1, true);
  const ReadBack shown = exported({"", false, false});
  EXPECT_EQ(shown.rows, 1 + 8 + 1 + 1);
  EXPECT_EQ(at(shown, 3, 1).text, " Wn");
  EXPECT_EQ(at(shown, 4, 1).text, "401");
}

TEST_P(GridExportTest, WritesTreeNodesUnderTheirParents) {
  db::Dataset accounts;
  accounts.setFields({db::str("SYMBOL", 20), db::str("PARENT", 20), db::flt("STANWN")});
  accounts.createDataSet();
  for (auto [symbol, parent] : {std::pair{"100", ""}, {"200", ""}, {"100-01", "100"}, {"100-01-01", "100-01"}}) {
    accounts.append();
    accounts.setField("SYMBOL", symbol);
    accounts.setField("PARENT", parent);
    accounts.setField("STANWN", 1.25);
    accounts.post();
  }
  grid_->setColumns({GridColumn("SYMBOL", "Symbol"), GridColumn("STANWN", "Stan WN").withSum()});
  grid_->setTree("SYMBOL", "PARENT");
  grid_->setDataset(&accounts);
  const ReadBack b = exported();
  EXPECT_EQ(at(b, 1, 0).text, "100");
  EXPECT_EQ(at(b, 2, 0).text, "100-01");
  EXPECT_EQ(at(b, 3, 0).text, "100-01-01");
  EXPECT_EQ(at(b, 4, 0).text, "200");
  EXPECT_EQ(b.levels.at(2), 1);
  EXPECT_EQ(b.levels.at(3), 2);
  EXPECT_EQ(at(b, 5, 1).number, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, GridExportTest, testing::Values("xlsx", "xls", "XLS"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "XLS" ? std::string("UpperXls") : std::string(info.param);
                         });

TEST(GridWorkbook, FormatFollowsTheExtension) {
  uitest::ensureApplication();
  TempFolder folder;
  auto ds = uitest::headers(uitest::journal());
  ui::DataGrid grid;
  grid.setColumns({GridColumn("DOWOD")});
  grid.setDataset(ds.get());
  ui::writeGridWorkbook(grid, folder.file("A.XLS"));
  ui::writeGridWorkbook(grid, folder.file("b.xlsx"));
  EXPECT_EQ(sys::readFileBytes(folder.file("A.XLS")).substr(0, 4), "\xD0\xCF\x11\xE0");
  EXPECT_EQ(sys::readFileBytes(folder.file("b.xlsx")).substr(0, 2), "PK");
  // A folder that does not exist: the writer's error, and no file.
  EXPECT_THROW(ui::writeGridWorkbook(grid, folder.file("brak/C.xlsx")), sheet::ExportError);
}

}  // namespace
