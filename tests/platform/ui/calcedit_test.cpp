// The calculator editor: its arithmetic key by key (left to right like a pocket calculator, the decimal comma,
// the back key, a division by zero), and the editor putting a result into its record's field as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "WidgetTestApp.h"
#include "db/dataset.h"
#include "ui/calcedit.h"
#include "ui/datasource.h"

namespace {

TEST(Calculator, KeysGiveTheDisplayOfAPocketCalculator) {
  struct Case {
    double start;
    const char* keys;
    const char* display;
  };
  for (const Case& c : std::vector<Case>{
           {0, "12+3=", "15"},
           {0, "2*3+4=", "10"},  // left to right
           {0, "10/4=", "2,5"},
           {0, "1,5+1.25=", "2,75"},  // comma or point
           {0, "1,,5=", "1,5"},       // one decimal comma
           {100, "+50=", "150"},      // from the edit's amount
           {100, "7=", "7"},          // a number typed first replaces it
           {0, "123<<4=", "14"},      // back one digit
           {0, "5/0=", "Błąd"},
           {0, "5/0=C", "0"},
           {0, "5/0=8", "8"},
           {0, "9-12=", "-3"},
           {0, "1/3=", "0,33"},
           {0, "2+*3=", "6"},  // the last operator counts
       }) {
    ui::Calculator calc;
    calc.start(c.start);
    for (const char* k = c.keys; *k; ++k) calc.press(QLatin1Char(*k));
    EXPECT_EQ(calc.display().toStdString(), c.display) << c.start << " " << c.keys;
  }
}

TEST(DBCalcEdit, TheResultGoesIntoTheFieldAsTyped) {
  uitest::ensureApplication();
  db::Dataset ds;
  ds.setFields({db::str("SYMBOL", 20), db::flt("KWOTAPLAN")});
  ds.createDataSet();
  ds.append();
  ds.setField("SYMBOL", "700-");
  ds.setField("KWOTAPLAN", 1000.0);
  ds.post();
  ui::DataSource source(&ds);
  ui::DBCalcEdit edit;
  edit.setObjectName("cxDBEdit1");
  edit.setDataSource(&source);
  edit.setDataField("KWOTAPLAN");
  static_cast<QWidget&>(edit).show();
  QApplication::setActiveWindow(&edit);
  edit.setFocus();

  QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(edit.calculatorOpen());
  EXPECT_EQ(edit.calculatorDisplay(), "1000");
  QWidget* popup = edit.findChild<QWidget*>("cxDBEdit1Calculator");
  ASSERT_NE(popup, nullptr);
  QTest::keyClicks(popup, "*1,5");
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_FALSE(edit.calculatorOpen());
  EXPECT_EQ(edit.text(), "1500");
  EXPECT_TRUE(ds.editing()) << "the result counts as typed";
  ASSERT_TRUE(source.post());
  EXPECT_DOUBLE_EQ(ds.field("KWOTAPLAN").asFloat(), 1500);

  // Esc closes the calculator without a change.
  edit.openCalculator();
  QTest::keyClicks(popup, "+7");
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(edit.calculatorOpen());
  EXPECT_EQ(edit.text(), "1500");
  EXPECT_FALSE(ds.editing());
}

}  // namespace
