// The editors on real widgets: key filters, upper case and length of the text edit, typing under each edit mask,
// the date edit with its calendar, the list-only drop-down, and the focus colour.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "sys/environment.h"
#include "ui/dateedit.h"
#include "ui/edit.h"
#include "ui/focushighlight.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"
#include "ui/maskedit.h"
#include "ui/radiogroup.h"
#include "ui/widgetvalue.h"
#include "ui/updown.h"
#include "ui/yearspin.h"

namespace {

using uitest::press;
using uitest::typeText;

// A window holding the widgets under test, shown and active.
class Window : uitest::WithApplication {
 public:
  // The base class is initialised before dialog_, and that order matters: Qt allows no widget to
  // be created before the application object exists. The dialog takes ownership of the layout.
  Window() { dialog_.setLayout(new QVBoxLayout); }
  template <class W>
  W* add(W* w) {
    // Adding the widget to the layout makes the dialog its parent, so the dialog deletes it. The
    // returned pointer is valid only while the Window lives.
    dialog_.layout()->addWidget(w);
    return w;
  }
  void show(QWidget* focus) {
    // The window is made active first, because a focus set in an inactive window takes effect only
    // once that window is activated. The Tab reason stands for entering by keyboard, on which a
    // line edit selects its text.
    uitest::showActive(dialog_);
    focus->setFocus(Qt::TabFocusReason);
  }
  QDialog& dialog() { return dialog_; }

 private:
  QDialog dialog_;
};

// The typed text goes as key presses into an empty edit, and result is the whole text the edit
// holds afterwards.
struct FilterCase {
  const char* name;
  ui::KeyFilter filter;
  const char* typed;
  const char* result;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class KeyFilterTyping : public testing::TestWithParam<FilterCase> {};

TEST_P(KeyFilterTyping, TypedCharactersAreKeptChangedOrDropped) {
  const auto& c = GetParam();
  Window w;
  auto* edit = w.add(new ui::Edit);
  edit->setKeyFilter(c.filter);
  w.show(edit);
  // The typing helper names no widget, so the edit must already have the focus or the keys would
  // go elsewhere.
  typeText(QString::fromUtf8(c.typed));
  EXPECT_EQ(edit->text().toStdString(), c.result);
}

// A filter either changes a character or drops it: CommaToDot turns "1,5a" into "1.5a", while
// Digits reduces "12a,-3" to "123". The upper-case filters treat Polish letters differently:
// CommaToDotUpper lets "ż" through in lower case, and LettersDigitsUpper drops "ł".
INSTANTIATE_TEST_SUITE_P(
    Filters, KeyFilterTyping,
    testing::Values(FilterCase{"None", ui::KeyFilter::None, "a,b-.ł", "a,b-.ł"},
                    FilterCase{"CommaToDot", ui::KeyFilter::CommaToDot, "1,5a", "1.5a"},
                    FilterCase{"CommaToDotUpper", ui::KeyFilter::CommaToDotUpper, "a,b", "A.B"},
                    FilterCase{"CommaToDotUpperKeepsPolish", ui::KeyFilter::CommaToDotUpper, "żx", "żX"},
                    FilterCase{"Upper", ui::KeyFilter::Upper, "ab,1", "AB,1"},
                    FilterCase{"LettersDigitsUpper", ui::KeyFilter::LettersDigitsUpper, "ab-.1ł Z", "AB1Z"},
                    FilterCase{"LettersDigitsDashUpper", ui::KeyFilter::LettersDigitsDashUpper, "a-b.1", "A-B1"},
                    FilterCase{"Digits", ui::KeyFilter::Digits, "12a,-3", "123"},
                    FilterCase{"DigitsComma", ui::KeyFilter::DigitsComma, "1,5-x", "1,5"},
                    FilterCase{"DigitsCommaMinus", ui::KeyFilter::DigitsCommaMinus, "-1,5a.", "-1,5"},
                    FilterCase{"DigitsDash", ui::KeyFilter::DigitsDash, "123-45a,6 .", "123-456"}),
    [](const testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST(Edit, BackspaceAndCursorKeysPassTheFilter) {
  Window w;
  auto* edit = w.add(new ui::Edit);
  edit->setKeyFilter(ui::KeyFilter::Digits);
  w.show(edit);
  typeText("123");
  // Backspace leaves "12" and Home moves the cursor to the front, so the "9" lands first. If the
  // filter swallowed Backspace the text would be "9123", and if it swallowed Home it would be
  // "129".
  press(Qt::Key_Backspace);
  press(Qt::Key_Home);
  typeText("9");
  EXPECT_EQ(edit->text().toStdString(), "912");
}

TEST(Edit, UpperCaseCoversTypedAndAssignedText) {
  Window w;
  auto* edit = w.add(new ui::Edit);
  // Unlike the CommaToDotUpper filter, this setting raises Polish letters too.
  edit->setUpperCase(true);
  w.show(edit);
  typeText("zażółć x");
  EXPECT_EQ(edit->text().toStdString(), "ZAŻÓŁĆ X");
  // Assigned text passes no key handler, so the conversion cannot live in the key handling alone.
  edit->setText("abc");
  EXPECT_EQ(edit->text().toStdString(), "ABC");
}

TEST(Edit, MaximumLengthAndNoLimit) {
  Window w;
  auto* edit = w.add(new ui::Edit);
  edit->setMaxChars(3);
  w.show(edit);
  typeText("12345");
  EXPECT_EQ(edit->text().toStdString(), "123");
  // Zero lifts the limit and does not mean a length of zero. The "123" already there stays, and
  // the next five digits are added behind it.
  edit->setMaxChars(0);
  typeText("45678");
  EXPECT_EQ(edit->text().toStdString(), "12345678");
}

TEST(Edit, EnteringByKeyboardSelectsTheText) {
  Window w;
  auto* first = w.add(new ui::Edit);
  auto* edit = w.add(new ui::Edit);
  edit->setText("120");
  w.show(first);
  // The text is set before the edit is entered, so that entering has something to select. The
  // selected "120" is replaced by "30"; without the selection the old digits would remain beside
  // the new ones.
  edit->setFocus(Qt::TabFocusReason);
  typeText("30");
  EXPECT_EQ(edit->text().toStdString(), "30");
}

// The text arrives key by key, so these cases also cover how the cursor steps over literals, which
// formatting a whole value would not show.
struct MaskCase {
  const char* name;
  const char* mask;
  const char* typed;
  const char* editText;
  const char* saved;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskTyping : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskTyping, TypedTextAndSavedText) {
  const auto& c = GetParam();
  Window w;
  // The null parent is only temporary: add() puts the edit into the dialog, which then owns it.
  auto* edit = w.add(new ui::MaskEdit(QString::fromUtf8(c.mask), nullptr));
  w.show(edit);
  typeText(QString::fromUtf8(c.typed));
  EXPECT_EQ(edit->editText().toStdString(), c.editText);
  EXPECT_EQ(edit->savedText().toStdString(), c.saved);
}

// A character that does not fit is dropped and the cursor stays, so "2x24" fills "224". Typing the
// dash where it stands does no harm: "12345" and "12-345" end the same. A partial date is saved as
// "1970-  -", because only the trailing blanks are cut and those before a literal remain. A digit
// typed under "!99" stays on the left as "5 ".
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTyping,
    testing::Values(
        MaskCase{"PostCode", "00-000;1; ", "12345", "12-345", "12-345"},
        MaskCase{"PostCodeTypingTheLiteral", "00-000;1; ", "12-345", "12-345", "12-345"},
        MaskCase{"PostCodeLetterDropped", "00-000;1; ", "1a2", "12-   ", "12-"},
        MaskCase{"PrefixThreeDigits", ">999;1;_", "2x24", "224", "224"},
        MaskCase{"PrefixTooLong", ">999;1;_", "22456", "224", "224"},
        MaskCase{"BankAccount", "99 9999 9999 9999 9999 9999 9999;1;_", "123456", "12 3456 ____ ____ ____ ____ ____",
                 "12 3456"},
        MaskCase{"DateWithBlanks", "!9999-99-99;1; ", "20190315", "2019-03-15", "2019-03-15"},
        MaskCase{"DatePartial", "!0000-00-00;1;_", "1970", "1970-__-__", "1970-  -"},
        MaskCase{"AccountSymbol", ">999\\-aaaaaaaaaaaaaaaa;1; ", "201abc-1", "201-ABC1            ", "201-ABC1"},
        MaskCase{"AccountPolishLetters", ">999\\-aaaaaaaaaaaaaaaa;1; ", "100łódź", "100-ŁÓDŹ            ", "100-ŁÓDŹ"},
        MaskCase{"Day", "!99;1; ", "5", "5 ", "5"}),
    [](const testing::TestParamInfo<MaskCase>& i) { return std::string(i.param.name); });

TEST(MaskEdit, BackspaceAndDeleteBlankPositionsAcrossLiterals) {
  Window w;
  auto* edit = w.add(new ui::MaskEdit("00-000;1; ", nullptr));
  w.show(edit);
  typeText("123");
  press(Qt::Key_Backspace);  // the 3
  press(Qt::Key_Backspace);  // over the "-" to the 2
  EXPECT_EQ(edit->editText().toStdString(), "1 -   ");
  // Deleting only blanks positions and pulls nothing to the left. The cursor now stands at
  // position 1, so these digits fill positions 1, 3, 4 and 5 and step over the dash.
  typeText("2345");
  EXPECT_EQ(edit->editText().toStdString(), "12-345");
  press(Qt::Key_Home);
  // Delete blanks the position at the cursor, and the digits to its right stay where they are.
  press(Qt::Key_Delete);
  EXPECT_EQ(edit->editText().toStdString(), " 2-345");
}

TEST(MaskEdit, TypingOverSelectedTextReplacesIt) {
  Window w;
  auto* other = w.add(new ui::Edit);
  auto* edit = w.add(new ui::MaskEdit(">999\\-aaaaaaaaaaaaaaaa;1; ", nullptr));
  edit->setSavedText("201-ABC");
  w.show(other);
  edit->setFocus(Qt::TabFocusReason);  // entering selects everything
  // The first key must clear all selected positions and not just its own. Otherwise the old
  // letters would show through and the saved text would be "202-XBC".
  typeText("202x");
  EXPECT_EQ(edit->savedText().toStdString(), "202-X");
}

TEST(MaskEdit, AssignedEditingTextIsPutIntoShape) {
  Window w;
  auto* edit = w.add(new ui::MaskEdit(">999\\-aaaaaaaaaaaaaaaa;1; ", nullptr));
  // An assigned text is treated like typed text: the letters are raised, and the 14 characters are
  // filled up with six blanks to the mask's 20 positions.
  edit->setEditText("999-zzzzzzzzzz");
  EXPECT_EQ(edit->editText().toStdString(), "999-ZZZZZZZZZZ      ");
  edit->setEditText("");
  // Blank means that no position is filled. The editing text itself is not empty then, as the
  // literal dash is still shown.
  EXPECT_TRUE(edit->isBlank());
  EXPECT_EQ(edit->editText().toStdString(), "   -                ");
}

struct ClickCase {
  const char* name;
  const char* mask;
  const char* typed;
  const char* editText;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class MaskClick : public testing::TestWithParam<ClickCase> {};

// A click anywhere into an empty masked box (past its last position too, where the digits would be lost) puts the
// cursor at the first position: what is typed then lands.
TEST_P(MaskClick, TypingAfterAClickIntoAnEmptyBoxLands) {
  const auto& c = GetParam();
  Window w;
  auto* other = w.add(new ui::Edit);
  auto* edit = w.add(new ui::MaskEdit(QString::fromUtf8(c.mask), nullptr));
  w.show(other);
  // The points lie near the right edge, in the middle and near the left edge. Each round empties
  // the box and moves the focus away, so that the click is again what enters the box.
  for (const int x : {edit->width() - 6, edit->width() / 2, 3}) {
    edit->setEditText(QString());
    other->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    // Had the click not brought the focus, the keys would go into the other edit, so the test
    // stops here instead of reporting a misleading text.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    typeText(QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->editText().toStdString(), c.editText) << "clicked at x = " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskClick,
    testing::Values(ClickCase{"DayFirstDate", "00.00.0000;1; ", "20122026", "20.12.2026"},
                    ClickCase{"PostCode", "00-000;1; ", "90001", "90-001"},
                    ClickCase{"AccountSymbol", ">999\\-aaaaaaaaaaaaaaaa;1; ", "201abc", "201-ABC             "}),
    [](const testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

TEST(MaskEdit, AClickIntoAFilledBoxPutsTheCursorWhereItFell) {
  Window w;
  auto* edit = w.add(new ui::MaskEdit("00-000;1; ", nullptr));
  w.show(edit);
  typeText("12");
  press(Qt::Key_End);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
  // The End key has moved the cursor away from the front, so position 0 can only come from the
  // click.
  EXPECT_EQ(edit->cursorPosition(), 0);
  press(Qt::Key_End);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
  // The size counts blanks and the literal, so for "12-   " the expected position is 6 and not the
  // end of the typed digits.
  EXPECT_EQ(edit->cursorPosition(), edit->editText().size());
}

TEST(DateEdit, TypesDigitsInTheSystemOrder) {
  Window w;
  // The second argument chooses the order of the parts: true puts the year first, false the day.
  auto* yearFirst = w.add(new ui::DateEdit(nullptr, true));
  auto* dayFirst = w.add(new ui::DateEdit(nullptr, false));
  w.show(yearFirst);
  // The "a" is dropped and the dash falls on the literal, so both orders need only the eight
  // digits. In "15.032019" below the dot does no harm either.
  typeText("2019a-0315");
  EXPECT_EQ(yearFirst->editText().toStdString(), "2019-03-15");
  EXPECT_EQ(yearFirst->date(), (text::Date{2019, 3, 15}));
  dayFirst->setFocus(Qt::TabFocusReason);
  typeText("15.032019");
  EXPECT_EQ(dayFirst->editText().toStdString(), "15-03-2019");
  EXPECT_EQ(dayFirst->date(), (text::Date{2019, 3, 15}));
}

TEST(DateEdit, BlankIsReadableAndAnImpossibleDayIsNot) {
  Window w;
  auto* edit = w.add(new ui::DateEdit(nullptr, true));
  w.show(edit);
  EXPECT_TRUE(edit->isBlank());
  // A blank edit counts as readable although date() gives nothing, so isReadable() alone does not
  // promise a date.
  EXPECT_TRUE(edit->isReadable());
  EXPECT_FALSE(edit->date());
  // All positions are filled here, but February has no 31st. Being readable takes a real calendar
  // day and not just a complete text.
  typeText("20190231");
  EXPECT_FALSE(edit->isReadable());
  edit->setFocus(Qt::TabFocusReason);
  typeText("201902");
  EXPECT_FALSE(edit->isReadable());  // incomplete
  press(Qt::Key_Delete);             // Delete clears the whole date
  EXPECT_TRUE(edit->isBlank());
}

TEST(DateEdit, CalendarOpensWithAltDownAndGivesTodayOrClears) {
  // Today is fixed before the calendar opens, so that its button gives a known date. resetToday()
  // at the end undoes this for the tests that follow.
  sys::setToday({2019, 6, 15});
  Window w;
  auto* edit = w.add(new ui::DateEdit(nullptr, true));
  w.show(edit);
  EXPECT_EQ(edit->palette().color(QPalette::Base), ui::FocusColour);
  press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(edit->calendarOpen());
  EXPECT_NE(edit->palette().color(QPalette::Base), ui::FocusColour);  // the window colour while it is open
  auto* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  // The buttons are found by their shown text, so a change of the caption in the calendar needs
  // the same change here.
  for (auto* b : popup->findChildren<QAbstractButton*>())
    if (b->text() == "Dziś") b->click();
  EXPECT_FALSE(edit->calendarOpen());
  EXPECT_EQ(edit->date(), (text::Date{2019, 6, 15}));
  EXPECT_EQ(edit->palette().color(QPalette::Base), ui::FocusColour);  // yellow again

  edit->showCalendar();
  // The popup is asked for anew, as the pointer from the first opening belongs to a calendar that
  // has been closed.
  for (auto* b : QApplication::activePopupWidget()->findChildren<QAbstractButton*>())
    if (b->text() == "Wyczyść") b->click();
  EXPECT_TRUE(edit->isBlank());
  sys::resetToday();
}

TEST(UpDown, StepsTheEditsNumberWithinItsRangeAndHoldsATypedOneThere) {
  Window w;
  auto* edit = w.add(new ui::Edit);
  auto* spin = w.add(new ui::UpDown);
  spin->setRange(0, 255);
  // From here on the position is read from the edit's text, also when that text is set by the
  // program.
  spin->setAssociate(edit);
  w.show(edit);
  EXPECT_EQ(spin->position(), std::nullopt) << "an empty edit has no number";
  // An edit without a number steps as if it held 0, so the first step up gives 1.
  spin->upButton()->click();
  EXPECT_EQ(edit->text(), "1");
  // The edit still has the focus, so the Down key is handled there and steps the number. The first
  // press goes from 1 to 0, the second finds the bottom of the range.
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_EQ(edit->text(), "0") << "the bottom holds";
  struct Case {
    const char* typed;
    std::optional<int> position;
  };
  // A number outside the range is held at the nearer end and not refused: "256" gives 255, "-3"
  // gives 0, and one too long for an int still gives 255. Blanks around the number are ignored,
  // while "12a" counts as no number.
  for (const Case& c : {Case{"17", 17}, Case{" 254 ", 254}, Case{"256", 255}, Case{"99999999999999999999999", 255},
                        Case{"-3", 0}, Case{"12a", std::nullopt}, Case{"", std::nullopt}}) {
    edit->setText(c.typed);
    EXPECT_EQ(spin->position(), c.position) << c.typed;
  }
  edit->setText("300");
  // For "300" the position is 255, and setting it writes that number into the edit in place of the
  // typed one.
  spin->setPosition(*spin->position());
  EXPECT_EQ(edit->text(), "255");
  spin->upButton()->click();
  EXPECT_EQ(edit->text(), "255") << "the top holds";
}

TEST(FocusColour, OnlyTheFocusedEditorIsYellow) {
  Window w;
  auto* a = w.add(new ui::Edit);
  auto* b = w.add(new ui::MaskEdit("00-000;1; ", nullptr));
  auto* spin = w.add(new ui::YearSpin);
  // The normal colour has to be taken before the window is shown, since from then on this edit has
  // the focus and is yellow.
  const QColor normal = a->palette().color(QPalette::Base);
  w.show(a);
  EXPECT_EQ(a->palette().color(QPalette::Base), ui::FocusColour);
  EXPECT_EQ(b->palette().color(QPalette::Base), normal);
  b->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(a->palette().color(QPalette::Base), normal);
  EXPECT_EQ(b->palette().color(QPalette::Base), ui::FocusColour);
  spin->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(spin->palette().color(QPalette::Base), ui::FocusColour);
  EXPECT_EQ(b->palette().color(QPalette::Base), normal);
}

TEST(ListCombo, TypingDoesNotChooseAndTheListOpensWithAlt) {
  Window w;
  auto* combo = w.add(new ui::ListCombo);
  combo->addItems({"STYCZEŃ", "LUTY", "MARZEC"});
  w.show(combo);
  // A plain combo box would jump to the items beginning with these letters, MARZEC and LUTY. Here
  // the first item must stay chosen.
  typeText("ml");
  EXPECT_EQ(combo->currentText().toStdString(), "STYCZEŃ");
  press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_NE(QApplication::activePopupWidget(), nullptr);
  EXPECT_NE(combo->palette().color(QPalette::Button), ui::FocusColour);  // window colour while open
  press(Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // The drop-down carries its colour in the palette's Button role, where the edits use Base.
  // Closing the list gives the focus colour back.
  EXPECT_EQ(combo->palette().color(QPalette::Button), ui::FocusColour);
}

TEST(ListCombo, DotAndDeleteActAsEnterWhereAsked) {
  Window w;
  auto* combo = w.add(new ui::ListCombo);
  combo->addItems({"00", "01"});
  auto* next = w.add(new ui::Edit);
  ui::KeyNavigation keys(&w.dialog());
  // Acting as Enter is seen only by the focus moving on in this order, so the combo needs a
  // successor.
  keys.setOrder({combo, next});
  w.show(combo);

  typeText(".");
  EXPECT_EQ(uitest::focused(), combo);  // not asked: "." is swallowed
  combo->setDotActsAsEnter(true);
  typeText(".");
  EXPECT_EQ(uitest::focused(), next);

  // The dot has moved the focus on, so it is brought back first. The two switches are separate:
  // with only the dot's set, Delete still leaves the focus on the combo.
  combo->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Delete);
  EXPECT_EQ(uitest::focused(), combo);
  combo->setDeleteActsAsEnter(true);
  press(Qt::Key_Delete);
  EXPECT_EQ(uitest::focused(), next);
  // Delete moves on without clearing the choice.
  EXPECT_EQ(combo->currentText().toStdString(), "00");
}

}  // namespace

namespace {

// The radio group: one item chosen at a time by click, by the program or by a script's text; the change
// handler runs once per change of the choice, and "none chosen" can be set.
TEST(RadioGroup, ChoiceByClickProgramAndTextRunsTheHandlerOncePerChange) {
  Window w;
  auto* group = w.add(new ui::RadioGroup("4. Wpłata/Przelew", {"W", "P"}));
  std::vector<int> seen;
  // The handler asks the group for its index, so the list also shows that the new choice is
  // already in place when the handler runs.
  group->setOnChange([&] { seen.push_back(group->itemIndex()); });
  w.show(group->button(0));
  // Giving a button the focus chooses nothing. An index of -1 with an empty text stands for no
  // choice.
  EXPECT_EQ(group->itemIndex(), -1);
  EXPECT_EQ(group->itemText(), "");

  group->setItemIndex(1);
  EXPECT_EQ(group->itemText(), "P");
  group->button(0)->click();
  EXPECT_EQ(group->itemIndex(), 0);
  EXPECT_FALSE(group->button(1)->isChecked());
  group->button(0)->click();  // the chosen item stays chosen
  EXPECT_EQ(group->itemIndex(), 0);
  EXPECT_TRUE(group->chooseText("P"));
  EXPECT_FALSE(group->chooseText("X"));
  group->setItemIndex(-1);
  EXPECT_EQ(group->itemIndex(), -1);
  // The entries come from setItemIndex(1), the first click, chooseText("P") and the clearing. The
  // second click on the chosen item and the refused "X" change nothing and so add no entry.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, -1}));

  group->button(0)->setEnabled(false);
  EXPECT_FALSE(group->chooseText("W"));  // a disabled item cannot be chosen
  EXPECT_EQ(group->itemIndex(), -1);

  // Scripts set and read it by the item's text.
  EXPECT_EQ(ui::setWidgetValue(group, "P"), "");
  EXPECT_EQ(ui::widgetText(group), "P");
  // An empty answer means the value was set, anything else is an error text. "W" is still
  // disabled, so it is refused here as well.
  EXPECT_NE(ui::setWidgetValue(group, "W"), "");
}

// A number box takes a decimal comma or point whatever the system's locale; text and values out of range are refused.
TEST(NumberBox, ScriptedValuesWithACommaOrAPoint) {
  uitest::ensureApplication();
  QDoubleSpinBox box;
  box.setDecimals(2);
  box.setRange(0, 100);
  EXPECT_EQ(ui::setWidgetValue(&box, "12,5"), "");
  EXPECT_DOUBLE_EQ(box.value(), 12.5);
  // The blanks do not stop the number from being read; it is refused for the maximum of 100. The
  // message quotes the text just as it was given, blanks included.
  EXPECT_EQ(ui::setWidgetValue(&box, " 230.00 "), "\" 230.00 \" is outside the box's range");
  box.setMaximum(1000);
  EXPECT_EQ(ui::setWidgetValue(&box, "230,00"), "");
  EXPECT_DOUBLE_EQ(box.value(), 230.0);
  EXPECT_NE(ui::setWidgetValue(&box, "12,5x"), "");
  EXPECT_NE(ui::setWidgetValue(&box, ""), "");
  // The two refused texts must leave the last accepted value in the box.
  EXPECT_DOUBLE_EQ(box.value(), 230.0);
}

}  // namespace
