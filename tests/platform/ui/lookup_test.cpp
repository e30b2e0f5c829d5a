// The look-up box filtering its list as one types, opening and choosing by keys; the phrase list under its
// editor; the caret helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "ui/caret.h"
#include "ui/datasource.h"
#include "ui/dblookupcombo.h"
#include "ui/edit.h"
#include "ui/lookupcombo.h"
#include "ui/phraselist.h"
#include "widgetfixtures.h"

namespace {

using ui::GridColumn;

// ---- caret helpers ------------------------------------------------------------------------------------------

TEST(Caret, TextLeftOfTheCaretWithAndWithoutBlanks) {
  uitest::ensureApplication();
  QLineEdit edit;
  edit.setText("12 34 56");
  edit.setCursorPosition(5);
  EXPECT_EQ(ui::textLeftOfCaret(edit), "12 34");
  EXPECT_EQ(ui::searchTextLeftOfCaret(edit), "1234");
  edit.setCursorPosition(0);
  EXPECT_EQ(ui::searchTextLeftOfCaret(edit), "");
}

struct InsertCase {
  const char* name;
  const char* text;
  int caret;
  int position;
  const char* result;
  int caretAfter;
};

class CaretInsert : public testing::TestWithParam<InsertCase> {};

TEST_P(CaretInsert, InsertsAndMovesTheCaretOn) {
  uitest::ensureApplication();
  const InsertCase& c = GetParam();
  QLineEdit edit;
  edit.setText(c.text);
  edit.setCursorPosition(c.caret);
  ui::insertAtPosition(edit, c.position, "-");
  EXPECT_EQ(edit.text(), c.result);
  EXPECT_EQ(edit.cursorPosition(), c.caretAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaretInsert,
                         testing::Values(InsertCase{"CaretAtTheEnd", "40101", 5, 3, "401-01", 6},
                                         InsertCase{"CaretAtThePosition", "40101", 3, 3, "401-01", 4},
                                         InsertCase{"CaretBefore", "40101", 2, 3, "401-01", 2},
                                         InsertCase{"PositionBeyondTheText", "401", 3, 9, "401-", 4}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

// ---- the look-up box ----------------------------------------------------------------------------------------

class LookupTest : public testing::Test, public uitest::WithApplication {
 protected:
  LookupTest() {
    offices_.setFields({db::str("Kodus", 4), db::str("Nazwaurzskarb", 60)});
    offices_.createDataSet();
    const char* rows[][2] = {
        {"1201", "Urząd Skarbowy Kraków-Krowodrza"}, {"1202", "Urząd Skarbowy Kraków-Nowa Huta"},
        {"1471", "Urząd Skarbowy Warszawa-Bielany"}, {"1472", "Urząd Skarbowy Warszawa-Mokotów"},
        {"2602", "Urząd Skarbowy w Łodzi-Bałuty"},   {"3010", "Pierwszy Urząd Skarbowy w Poznaniu"}};
    for (const auto& r : rows) {
      offices_.append();
      offices_.setField("Kodus", r[0]);
      offices_.setField("Nazwaurzskarb", r[1]);
      offices_.post();
    }
    offices_.first();
    auto* layout = new QVBoxLayout(&window_);
    before_ = new ui::Edit;
    layout->addWidget(before_);
    combo_ = new ui::LookupCombo;
    combo_->setObjectName("KodusVAT");
    layout->addWidget(combo_);
    combo_->setListColumns({GridColumn("Kodus", "Kod US", 60),
                            GridColumn("Nazwaurzskarb", QString::fromUtf8("Nazwa Urzędu Skarbowego"), 260)});
    combo_->setKeyField("Kodus");
    combo_->setFilterFields({"Kodus", "Nazwaurzskarb"});
    combo_->setListDataset(&offices_);
    window_.resize(400, 200);
    uitest::showActive(window_);
    combo_->setFocus();
  }

  uitest::Environment env_;
  db::Dataset offices_;
  QWidget window_;
  ui::Edit* before_;
  ui::LookupCombo* combo_;
};

TEST_F(LookupTest, TypingFiltersTheListOnEitherColumn) {
  uitest::typeText("12");
  EXPECT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->recordCount(), 2);
  EXPECT_EQ(combo_->text(), "12");
  // Typing goes on in the box while the list is open.
  uitest::typeText(QString::fromUtf8("0"));
  EXPECT_EQ(combo_->text(), "120");
  EXPECT_EQ(combo_->list()->recordCount(), 2);
  uitest::press(Qt::Key_Escape);
  EXPECT_FALSE(combo_->listOpen());

  combo_->clear();
  uitest::typeText(QString::fromUtf8("łodzi"));
  EXPECT_EQ(combo_->list()->recordCount(), 1);  // "Łodzi" in the name
  uitest::press(Qt::Key_Escape);

  // Only the text left of the caret counts, without its blanks.
  combo_->setText("Warsz awa-Bielany");
  combo_->setCursorPosition(9);
  emit combo_->textEdited(combo_->text());
  EXPECT_EQ(combo_->list()->recordCount(), 2);
  uitest::press(Qt::Key_Escape);

  // No text: the whole list.
  combo_->setText("");
  emit combo_->textEdited("");
  EXPECT_EQ(combo_->list()->recordCount(), 6);
  EXPECT_FALSE(combo_->list()->viewFilterActive());
}

TEST_F(LookupTest, KeysOpenMoveAndChooseAndTheKeyIsHandedBack) {
  QSignalSpy chosen(combo_, &ui::LookupCombo::keyChosen);
  EXPECT_TRUE(combo_->setKeyValue("1471"));
  EXPECT_EQ(offices_.field("Kodus").asString(), "1471");
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->currentRow(), 2);  // the list opens on the box's key
  uitest::press(Qt::Key_Down);
  uitest::press(Qt::Key_Return);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(combo_->text(), "1472");
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "1472");
  EXPECT_EQ(offices_.field("Nazwaurzskarb").asString(), "Urząd Skarbowy Warszawa-Mokotów");
  EXPECT_EQ(QApplication::focusWidget(), combo_);

  // Alt+Up closes as it opens; Esc closes without choosing.
  uitest::press(Qt::Key_Up, Qt::AltModifier);
  EXPECT_TRUE(combo_->listOpen());
  uitest::press(Qt::Key_Up, Qt::AltModifier);
  EXPECT_FALSE(combo_->listOpen());
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  uitest::press(Qt::Key_Up);
  uitest::press(Qt::Key_Escape);
  EXPECT_EQ(combo_->text(), "1472");
  EXPECT_EQ(chosen.count(), 1);

  // A click on a row chooses it.
  combo_->selectAll();
  uitest::typeText("30");
  ASSERT_TRUE(combo_->listOpen());
  QTreeView* view = combo_->list()->view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  EXPECT_EQ(combo_->text(), "3010");
  EXPECT_EQ(chosen.count(), 2);
  EXPECT_FALSE(combo_->setKeyValue("9999"));
}

TEST_F(LookupTest, OpenListShowsTwelveRowsUnderTheBox) {
  for (int i = 0; i < 20; ++i) {
    offices_.append();
    offices_.setField("Kodus", std::to_string(5000 + i));
    offices_.setField("Nazwaurzskarb", "Urząd " + std::to_string(i));
    offices_.post();
  }
  combo_->openList();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  const QTreeView* view = combo_->list()->view();
  const int rows = (view->viewport()->height() + 1) / view->sizeHintForRow(0);
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(popup->geometry().top(), combo_->mapToGlobal(QPoint(0, combo_->height())).y());
  EXPECT_GE(popup->width(), combo_->width());
  combo_->closeList();
}

// ---- leaving the box --------------------------------------------------------------------------------------------

TEST_F(LookupTest, TabAndShiftTabLeaveAtTheFirstPressTakingTheEntryShownChosen) {
  auto* after = new ui::Edit;
  window_.layout()->addWidget(after);
  after->show();
  QSignalSpy closed(combo_, &ui::LookupCombo::listClosed);
  QSignalSpy chosen(combo_, &ui::LookupCombo::keyChosen);
  uitest::typeText(QString::fromUtf8("Kraków"));
  ASSERT_TRUE(combo_->listOpen());
  uitest::press(Qt::Key_Tab);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(uitest::focused(), after);
  // The first entry of "Kraków" was shown chosen: Tab took it as Enter takes it, the list closed on the way.
  EXPECT_EQ(combo_->text(), "1201");
  EXPECT_EQ(closed.count(), 1);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "1201");
  // The next keys belong to the next box.
  uitest::typeText("7");
  EXPECT_EQ(after->text(), "7");
  EXPECT_EQ(combo_->text(), "1201");

  // An entry walked to with the arrows, then Shift+Tab.
  combo_->setFocus(Qt::TabFocusReason);
  uitest::typeText("Warsz");
  ASSERT_TRUE(combo_->listOpen());
  uitest::press(Qt::Key_Down);
  uitest::press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(uitest::focused(), before_);
  EXPECT_EQ(combo_->text(), "1472");

  // The list open on nothing chosen (the box emptied): Tab leaves the box as it is.
  combo_->setFocus(Qt::TabFocusReason);
  combo_->clear();
  emit combo_->textEdited(QString());
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->currentRow(), -1);
  uitest::press(Qt::Key_Tab);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(uitest::focused(), after);
  EXPECT_EQ(combo_->text(), "");
  EXPECT_EQ(chosen.count(), 2);
}

// The entry shown chosen is the one the text names, never the row the list's dataset stood on: a dataset shared
// with another window (the contractor register) stands wherever that window left it.
TEST_F(LookupTest, TheEntryShownChosenFollowsTheTextNotTheDatasetsRow) {
  offices_.append();
  offices_.setField("Kodus", "120");
  offices_.setField("Nazwaurzskarb", "Urząd Skarbowy testowy");
  offices_.post();
  QSignalSpy chosen(combo_, &ui::LookupCombo::keyChosen);
  struct Typed {
    const char* datasetOn;
    const char* text;
    const char* taken;
  };
  // Else the first entry in the list's order; the exact key wherever it stands in the list.
  for (const Typed& t : {Typed{"1202", "Kraków", "1201"}, Typed{"1201", "1202", "1202"},
                         Typed{"1202", "120", "120"}, Typed{"1472", "Warszawa", "1471"}}) {
    for (const int leave : {Qt::Key_Return, Qt::Key_Tab}) {
      SCOPED_TRACE(std::string(t.text) + (leave == Qt::Key_Tab ? " + Tab" : " + Enter"));
      ASSERT_TRUE(offices_.locate("Kodus", db::Value(t.datasetOn)));
      combo_->setFocus(Qt::TabFocusReason);
      combo_->clear();
      uitest::typeText(QString::fromUtf8(t.text));
      ASSERT_TRUE(combo_->listOpen());
      uitest::press(leave);
      EXPECT_EQ(combo_->text(), t.taken);
      EXPECT_EQ(offices_.field("Kodus").asString(), t.taken);
    }
  }

  // Alt+Down opens the list on the box's value, wherever the dataset stands; a text the list has no entry of and
  // was not filtered by opens it with none chosen.
  offices_.first();
  combo_->setFocus(Qt::TabFocusReason);
  combo_->list()->clearViewFilter();
  combo_->setText("1472");
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->recordCount(), 7);
  EXPECT_EQ(combo_->list()->currentRow(), 3);
  uitest::press(Qt::Key_Escape);
  combo_->setText("9999");
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(combo_->list()->currentRow(), -1);
  const int before = static_cast<int>(chosen.count());
  uitest::press(Qt::Key_Return);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(combo_->text(), "9999");
  EXPECT_EQ(chosen.count(), before);
}

TEST_F(LookupTest, TypingOpensTheListOnlyWhileAnEntryMatchesAndAltDownAlways) {
  uitest::typeText("Gda");
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(uitest::focused(), combo_);
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->recordCount(), 0);
  uitest::press(Qt::Key_Escape);

  // A list open while the text matches closes when it no longer does; the box goes on taking the keys.
  combo_->clear();
  uitest::typeText("147");
  ASSERT_TRUE(combo_->listOpen());
  uitest::typeText("9");
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(uitest::focused(), combo_);
  uitest::typeText("9");
  EXPECT_EQ(combo_->text(), "14799");
  uitest::press(Qt::Key_Backspace);
  uitest::press(Qt::Key_Backspace);
  EXPECT_TRUE(combo_->listOpen());
  EXPECT_EQ(combo_->list()->recordCount(), 2);
  uitest::press(Qt::Key_Escape);
}

TEST_F(LookupTest, AClickBesideTheOpenListGivesTheFocusToTheBoxClicked) {
  uitest::typeText("12");
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  const QPoint onBefore = popup->mapFromGlobal(before_->mapToGlobal(before_->rect().center()));
  ASSERT_FALSE(popup->rect().contains(onBefore));
  QTest::mouseClick(popup, Qt::LeftButton, {}, onBefore);
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(QApplication::focusWidget(), before_);
  EXPECT_EQ(combo_->text(), "12");

  // A click on the box itself (its drop-down button too) closes the list and leaves the focus in the box.
  combo_->setFocus(Qt::TabFocusReason);
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::mouseClick(popup, Qt::LeftButton, {},
                    popup->mapFromGlobal(combo_->mapToGlobal(QPoint(combo_->width() - 4, combo_->height() / 2))));
  EXPECT_FALSE(combo_->listOpen());
  EXPECT_EQ(QApplication::focusWidget(), combo_);
}

// ---- the data-bound look-up box ------------------------------------------------------------------------------

TEST_F(LookupTest, BoundBoxWritesAChosenRowAtOnceAndATypedTextWhenLeft) {
  db::Dataset contractor;
  contractor.setFields({db::str("SYMBOLKL", 14), db::str("KODUS", 4)});
  contractor.createDataSet();
  contractor.append();
  contractor.setField("SYMBOLKL", "ABC");
  contractor.setField("KODUS", "1201");
  contractor.post();
  ui::DataSource source(&contractor);
  auto* bound = new ui::DBLookupCombo;
  bound->setObjectName("KODUS");
  window_.layout()->addWidget(bound);
  bound->QWidget::show();
  bound->setListColumns({GridColumn("Kodus", "Kod US", 60)});
  bound->setKeyField("Kodus");
  bound->setListDataset(&offices_);
  bound->setDataSource(&source);
  bound->setDataField("KODUS");
  EXPECT_EQ(bound->text(), "1201");
  EXPECT_EQ(bound->maxChars(), 4);

  // A row chosen from the list is in the record at once.
  bound->setFocus();
  uitest::press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(bound->listOpen());
  uitest::press(Qt::Key_Down);
  uitest::press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), bound);
  EXPECT_EQ(contractor.field("KODUS").asString(), "1202");
  EXPECT_TRUE(contractor.editing());

  // A typed text, in the list or not, when the box is left.
  bound->selectAll();
  uitest::typeText("99");
  uitest::press(Qt::Key_Escape);
  EXPECT_EQ(contractor.field("KODUS").asString(), "1202");
  before_->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(contractor.field("KODUS").asString(), "99");
  source.post();
  EXPECT_EQ(contractor.value(0, 1).asString(), "99");

  // Shift+Tab with the list open on its first entry of "120": that entry is written as the box is left.
  bound->setFocus(Qt::TabFocusReason);
  uitest::typeText("120");
  ASSERT_TRUE(bound->listOpen());
  uitest::press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), bound);
  EXPECT_EQ(contractor.field("KODUS").asString(), "1201");

  // A text no entry matches closes the list; Tab leaves with the typed text.
  bound->setFocus(Qt::TabFocusReason);
  uitest::typeText("88");
  EXPECT_FALSE(bound->listOpen());
  uitest::press(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), bound);
  EXPECT_EQ(contractor.field("KODUS").asString(), "88");

  // Typing filters the list; the next record's value shown afresh brings the whole list back.
  contractor.append();
  contractor.setField("SYMBOLKL", "XYZ");
  contractor.setField("KODUS", "2602");
  contractor.post();
  contractor.first();
  bound->setFocus();
  bound->selectAll();
  uitest::typeText("147");
  ASSERT_TRUE(bound->list()->viewFilterActive());
  EXPECT_EQ(bound->list()->recordCount(), 2);
  uitest::press(Qt::Key_Escape);
  before_->setFocus(Qt::TabFocusReason);
  source.post();
  contractor.last();
  EXPECT_EQ(bound->text(), "2602");
  EXPECT_FALSE(bound->list()->viewFilterActive());
  EXPECT_EQ(bound->list()->recordCount(), 6);
}

// ---- the phrase list ----------------------------------------------------------------------------------------

TEST(PhraseList, SitsUnderItsEditorAndFiltersByTheTypedWord) {
  uitest::Environment env;
  uitest::ensureApplication();
  db::Dataset phrases;
  phrases.setFields({db::str("DOPISZ", 40)});
  phrases.createDataSet();
  for (const char* p : {"CZYNSZ ZA LOKAL", "OPŁATA ZA CZYNSZ", "PALIWO", "ZAKUP PALIWA"}) {
    phrases.append();
    phrases.setField("DOPISZ", p);
    phrases.post();
  }
  phrases.setIndexFieldNames("DOPISZ");
  QWidget window;
  window.resize(500, 400);
  auto* editor = new ui::Edit(&window);
  editor->setGeometry(40, 60, 300, 24);
  ui::PhraseList list(&window);
  list.setPhraseField("DOPISZ");
  list.setDataset(&phrases);
  uitest::showActive(window);

  list.filter("czyn");
  EXPECT_EQ(list.recordCount(), 2);
  list.showUnder(*editor);
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(list.geometry(), QRect(40, 60 + 24 + 3, 300, 130));
  EXPECT_TRUE(list.view()->isHeaderHidden());
  EXPECT_EQ(list.currentPhrase(), "CZYNSZ ZA LOKAL");
  list.filter("paliw");
  list.moveBy(1);
  EXPECT_EQ(list.currentPhrase(), "ZAKUP PALIWA");
  list.filter("");
  EXPECT_EQ(list.recordCount(), 4);
}

}  // namespace
