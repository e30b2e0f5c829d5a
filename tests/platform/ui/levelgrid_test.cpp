// The level grid: levels over their own datasets, one shown at a time, chosen by the tab row (a click or the
// program), the tab row hidden until it is asked for, and each level keeping its own current record.
#include "ui/levelgrid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "ui/datagrid.h"
#include "widgetfixtures.h"

namespace {

using ui::GridColumn;

class LevelGridTest : public testing::Test, public uitest::WithApplication {
 protected:
  LevelGridTest() {
    window_.resize(700, 400);
    (new QVBoxLayout(&window_))->addWidget(levels_ = new ui::LevelGrid);
    headers_ = uitest::headers(uitest::journal());
    lines_ = uitest::postingLines();
    uitest::addLine(*lines_, 1, "10-03-00001", 1, "201", "", 10.0, "A");
    uitest::addLine(*lines_, 2, "10-03-00001", 2, "", "700", 10.0, "B");
    main_ = new ui::DataGrid;
    main_->setColumns({GridColumn("DOWOD", "Dowód", 110), GridColumn("SUMAD", "Suma", 90)});
    main_->setDataset(headers_.get());
    notes_ = new ui::DataGrid;
    notes_->setColumns({GridColumn("LP", "Lp", 40), GridColumn("OPIS", "Opis", 200)});
    notes_->setDataset(lines_.get());
    EXPECT_EQ(levels_->addLevel(" Główny panel ", main_), 0);
    EXPECT_EQ(levels_->addLevel(" Noty   ", notes_), 1);
    uitest::showActive(window_);
  }

  void clickTab(int index) {
    QTabBar* tabs = levels_->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  }

  QWidget window_;
  ui::LevelGrid* levels_;
  ui::DataGrid* main_;
  ui::DataGrid* notes_;
  std::unique_ptr<db::Dataset> headers_, lines_;
};

TEST_F(LevelGridTest, FirstLevelIsShownAndTheTabRowHiddenUntilAskedFor) {
  EXPECT_EQ(levels_->levelCount(), 2);
  EXPECT_EQ(levels_->activeLevel(), 0);
  EXPECT_EQ(levels_->activeGrid(), main_);
  EXPECT_TRUE(main_->isVisible());
  EXPECT_FALSE(notes_->isVisible());
  EXPECT_FALSE(levels_->tabsVisible());
  EXPECT_FALSE(levels_->tabBar()->isVisible());
  levels_->setTabsVisible(true);
  EXPECT_TRUE(levels_->tabBar()->isVisible());
  EXPECT_EQ(levels_->levelCaption(1), QString::fromUtf8(" Noty   "));
  EXPECT_EQ(levels_->levelIndex(QString::fromUtf8(" Główny panel ")), 0);
  EXPECT_EQ(levels_->levelIndex("none"), -1);
}

TEST_F(LevelGridTest, ATabClickShowsItsLevelAndReportsTheChangeOnce) {
  levels_->setTabsVisible(true);
  QSignalSpy changed(levels_, &ui::LevelGrid::activeLevelChanged);
  headers_->moveTo(3);
  clickTab(1);
  EXPECT_EQ(levels_->activeGrid(), notes_);
  EXPECT_TRUE(notes_->isVisible());
  EXPECT_FALSE(main_->isVisible());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
  clickTab(1);  // the active tab again: nothing changes
  EXPECT_EQ(changed.count(), 1);

  levels_->setActiveLevel(0);
  EXPECT_EQ(levels_->activeGrid(), main_);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(headers_->currentRow(), 3);  // each level keeps its own record
  EXPECT_EQ(main_->currentRow(), 3);
  levels_->setActiveLevel(5);  // out of range: ignored
  levels_->setActiveLevel(-1);
  EXPECT_EQ(levels_->activeLevel(), 0);
  EXPECT_EQ(changed.count(), 2);
}

}  // namespace
