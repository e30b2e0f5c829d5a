// The data-bound controls over a memory dataset on real widgets: they show the current record and follow it,
// typing puts the dataset into editing, leaving or posting writes the value, a refused value is shown through
// the exception handling and the old value comes back, and each kind of control stores its kind of value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "db/dataset.h"
#include "sys/environment.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "CheckedScriptHost.h"
#include "ui/scripthost.h"
#include "ui/widgetvalue.h"

namespace {

namespace s = ui::script;
using uitest::typeText;
using State = db::Dataset::State;

// Operators as a memory table: symbol, name, password, active flag, a text date, an amount, two codes.
class Bound : public testing::Test, uitest::WithApplication {
 protected:
  Bound() {
    // Expected texts such as "12,50" need the decimal comma. The locale outlives the fixture, so
    // the destructor resets it, or later tests would inherit it.
    sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
    ds.setFields({db::str("OPRSYMB", 2), db::str("OPRNAZWA", 35), db::str("OPRPASW", 10), db::boolean("AKTYWNY"),
                  db::str("DATA", 10), db::flt("KWOTA"), db::str("VATOWIEC", 1), db::str("RODZ", 1)});
    ds.createDataSet();
    // The two records differ in each field written here, so a move shows in whichever control is
    // bound. Appending leaves the second one current, hence first().
    addRow("00", "ADMINISTRATOR", "TAJNE", true, "2019-03-15", 12.5);
    addRow("01", "OPERATOR 01", "", false, "", 0);
    ds.first();
    dialog.setLayout(new QVBoxLayout);
    other = add(new QPushButton("Dalej"));
  }
  ~Bound() override { sys::resetLocale(); }

  void addRow(const char* symbol, const char* name, const char* password, bool active, const char* date,
              double amount) {
    ds.append();
    ds.setField("OPRSYMB", symbol);
    ds.setField("OPRNAZWA", name);
    ds.setField("OPRPASW", password);
    ds.setField("AKTYWNY", active);
    ds.setField("DATA", date);
    ds.setField("KWOTA", amount);
    ds.post();
  }

  // Puts the control in the dialog, which becomes its parent and deletes it, then ties it to the
  // source and a field. The pointer returned is for use only, not to be deleted.
  template <class W>
  W* bind(W* w, const char* field) {
    add(w);
    w->setDataSource(&source);
    w->setDataField(field);
    return w;
  }
  template <class W>
  W* add(W* w) {
    dialog.layout()->addWidget(w);
    return w;
  }
  // The window must be active before a widget in it can hold the focus. Coming by Tab also selects
  // a line edit's whole text, so what a test types next replaces the old value instead of adding
  // to it.
  void show(QWidget* focus) {
    uitest::showActive(dialog);
    focus->setFocus(Qt::TabFocusReason);
  }
  // Losing the focus to the button is what makes a text control write its value; a control whose
  // value is refused takes the focus back.
  void leave() { other->setFocus(Qt::TabFocusReason); }

  // Members are destroyed from the last to the first: the dialog with its controls, then the
  // source, the script host and the dataset at the end, so the source goes before the dataset it
  // points to.
  db::Dataset ds;
  uitest::CheckedScriptHost host;
  // Declared before the dialog, so that the controls go first.
  ui::DataSource source{&ds};
  QDialog dialog;
  QPushButton* other;
};

TEST_F(Bound, ControlsShowTheCurrentRecordAndFollowItsMoves) {
  auto* name = bind(new ui::DBEdit, "OPRNAZWA");
  auto* label = bind(new ui::DBLabel, "KWOTA");
  auto* active = bind(new ui::DBCheckBox, "AKTYWNY");
  ds.setDisplayFormat("KWOTA", "# ##0.00");
  source.refreshControls();
  EXPECT_EQ(name->text(), "ADMINISTRATOR");
  EXPECT_EQ(label->text(), "12,50");
  EXPECT_TRUE(active->isChecked());

  ds.next();
  EXPECT_EQ(name->text(), "OPERATOR 01");
  EXPECT_EQ(label->text(), "0,00");
  EXPECT_FALSE(active->isChecked());

  ds.close();
  EXPECT_EQ(name->text(), "");
  EXPECT_TRUE(name->isReadOnly());
  EXPECT_FALSE(active->isEnabled());
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, TypingStartsEditingAndLeavingWritesTheField) {
  auto* password = bind(new ui::DBEdit, "OPRPASW");
  password->setUpperCase(true);
  bool left = false;
  password->setOnExit([&] { left = true; });
  show(password);

  typeText("nowe");
  EXPECT_EQ(ds.state(), State::Edit);
  EXPECT_TRUE(password->modified());
  EXPECT_EQ(ds.field("OPRPASW").asString(), "TAJNE");  // written only when the edit is left

  // Leaving writes the field; it takes the post after it to bring the dataset back to Browse with
  // "NOWE" in row 0.
  leave();
  EXPECT_TRUE(left);
  EXPECT_FALSE(password->modified());
  EXPECT_EQ(ds.field("OPRPASW").asString(), "NOWE");
  ASSERT_TRUE(source.post());
  EXPECT_EQ(ds.state(), State::Browse);
  EXPECT_EQ(ds.value(0, ds.fieldIndex("OPRPASW")).asString(), "NOWE");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, PostWritesWhatIsTypedWithoutLeavingAndCancelShowsTheKeptValue) {
  auto* password = bind(new ui::DBEdit, "OPRPASW");
  show(password);
  typeText("abc");
  // source.post() first collects the text still in the focused control, so no change of focus is
  // needed. The caret stays behind "abc", which is why the next key gives "abcx".
  ASSERT_TRUE(source.post());
  EXPECT_EQ(ds.field("OPRPASW").asString(), "abc");

  typeText("x");
  EXPECT_EQ(password->text(), "abcx");
  ds.cancel();
  EXPECT_EQ(password->text(), "abc");
  EXPECT_FALSE(password->modified());
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, EditIsLimitedToTheWidthOfItsTextField) {
  auto* password = bind(new ui::DBEdit, "OPRPASW");
  show(password);
  typeText("12345678901234");
  EXPECT_EQ(password->text(), "1234567890");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, RefusedValueIsShownAsAnErrorAndTheOldValueComesBack) {
  // A returned text refuses the value and becomes the message shown; nullopt takes it. "AB" has 2
  // characters, below the 3 asked for.
  ds.setValidator("OPRNAZWA", [](const db::Value& v, const db::RecordRef&) -> std::optional<std::string> {
    if (v.asString().size() < 3) return "Nazwa operatora jest za krótka.";
    return std::nullopt;
  });
  auto* name = bind(new ui::DBEdit, "OPRNAZWA");
  bool left = false;
  name->setOnExit([&] { left = true; });
  host.expect({s::error("qjp", "Nazwa operatora jest za krótka.")});
  show(name);

  typeText("AB");
  leave();
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(name->text(), "ADMINISTRATOR");
  EXPECT_EQ(ds.field("OPRNAZWA").asString(), "ADMINISTRATOR");
  EXPECT_EQ(QApplication::focusWidget(), name);  // the user stays in the edit
  EXPECT_FALSE(left);
}

TEST_F(Bound, AnAmountBoxTakesOnlyAnAmountAndTheDecimalComma) {
  auto* amount = bind(new ui::DBEdit, "KWOTA");
  // The caption is the box's buddy, and the refusal message below names the field by it: "&Kwota"
  // without its shortcut mark.
  auto* caption = add(new QLabel("&Kwota"));
  caption->setBuddy(amount);
  EXPECT_EQ(amount->keyFilter(), ui::KeyFilter::Amount) << "a float field makes an amount box";
  EXPECT_EQ(amount->text(), "12,5");
  show(amount);
  typeText("7,25");
  leave();
  EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), 7.25);

  // Letters, a second separator and a minus after the first character are refused with a beep each; a typed
  // point is the comma.
  amount->setFocus(Qt::TabFocusReason);
  // Of the eleven keys three are taken: 1, the point (turned into a comma) and 5. The eight
  // refused are s, i, the minus, e, d, the second comma, e and m; the minus comes too late because
  // 1 is already there.
  typeText("s1i-e.d,e5m");
  EXPECT_EQ(amount->text(), "1,5");
  EXPECT_EQ(host.beeps(), 8);
  leave();
  EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), 1.5);

  // Pasted text is not filtered: what is no amount is refused by name, the box keeps the focus and the field
  // keeps its value.
  host.expect({s::warning("Uwaga !",
                          "Błędna kwota: \"12a.5x\" w polu \"Kwota\".\r\rKwotę wpisuje się cyframi, "
                          "z przecinkiem przed groszami (np. 1234,56).")});
  amount->setFocus(Qt::TabFocusReason);
  // insert() puts the text in without key presses, which is how it gets past the key filter; the
  // check on leaving is what catches it.
  amount->insert("12a.5x");
  leave();
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(QApplication::focusWidget(), amount);
  EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), 1.5);

  // A pasted amount in the display form, with its digit groups, is taken.
  amount->selectAll();
  amount->insert("1 234,50");
  leave();
  EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), 1234.5);

  // The amount limit on either side of zero, 10^13 and more taken: beyond the limit a stored amount would lose
  // its grosze.
  struct Case {
    const char* typed;
    double stored;  // 0: refused, the field keeps 1234.5
  };
  // The limit itself, 70 000 000 000 000,00, is still taken and one grosz more is refused. As 0
  // marks a refusal, a stored zero cannot be a case here.
  for (const Case& c :
       {Case{"9 999 999 999 999,99", 9999999999999.99}, Case{"-9999999999999,99", -9999999999999.99},
        Case{"10000000000000,05", 10000000000000.05}, Case{"70 000 000 000 000,00", 7e13}, Case{"70000000000000,01", 0},
        Case{"-70 000 000 000 000,01", 0}, Case{"123456789012345,5", 0}}) {
    SCOPED_TRACE(c.typed);
    if (c.stored == 0) host.expect({s::warning("Uwaga !", "Kwota nie może przekroczyć 70 000 000 000 000,00")});
    amount->setFocus(Qt::TabFocusReason);
    amount->selectAll();
    amount->insert(QString::fromUtf8(c.typed));
    leave();
    EXPECT_EQ(host.finish(), "");
    EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), c.stored == 0 ? 1234.5 : c.stored);
    // Puts 1234.5 back after an accepted amount, so that a refused one later again has a known
    // value to keep. After a refusal the field holds it already.
    if (c.stored != 0) {
      amount->setFocus(Qt::TabFocusReason);
      amount->selectAll();
      amount->insert("1234,5");
      leave();
    }
  }
}

TEST_F(Bound, AnAmountIsEditedByItsEditFormat) {
  // The edit format applies while the box has the focus, the display format otherwise. 800 looks
  // alike in both; 1234567.8 tells them apart, typed without groups and shown as "1 234 567,80"
  // once left.
  ds.setDisplayFormat("KWOTA", "# ### ### ##0.00");
  ds.setEditFormat("KWOTA", "0.00");
  ds.edit();
  ds.setField("KWOTA", 800);
  ds.post();
  auto* amount = bind(new ui::DBEdit, "KWOTA");
  EXPECT_EQ(amount->text(), "800,00");
  show(amount);
  EXPECT_EQ(amount->text(), "800,00");
  typeText("1234567,8");
  leave();
  EXPECT_EQ(amount->text(), "1 234 567,80");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, NumberShowsItsDisplayFormatUntilTheEditTakesTheFocus) {
  ds.setDisplayFormat("KWOTA", "# ##0.00");
  auto* amount = bind(new ui::DBEdit, "KWOTA");
  EXPECT_EQ(amount->text(), "12,50");
  show(amount);
  EXPECT_EQ(amount->text(), "12,5");
  typeText("1234,5");
  leave();
  EXPECT_DOUBLE_EQ(ds.field("KWOTA").asFloat(), 1234.5);
  EXPECT_EQ(amount->text(), "1 234,50");

  ds.next();  // a move shows the other record by the format as well
  EXPECT_EQ(amount->text(), "0,00");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, TypedTextSurvivesAChangeOfAnotherFieldButNotAMove) {
  auto* password = bind(new ui::DBEdit, "OPRPASW");
  auto* name = bind(new ui::DBEdit, "OPRNAZWA");
  show(password);
  typeText("NOWE");
  // The change is announced to the password box as well, but a box with typed text not yet written
  // keeps it, while the untouched name box shows the new value.
  ds.setField("OPRNAZWA", "ADMIN");  // the program changes another field of the same record
  EXPECT_EQ(name->text(), "ADMIN");
  EXPECT_EQ(password->text(), "NOWE");
  EXPECT_TRUE(password->modified());

  // Unlike source.post(), a move of the dataset does not collect typed text, so "NOWE" is dropped
  // and row 0 keeps "TAJNE".
  ds.next();  // a move posts the record as it is and shows the next one
  EXPECT_EQ(password->text(), "");
  EXPECT_EQ(name->text(), "OPERATOR 01");
  EXPECT_EQ(ds.value(0, ds.fieldIndex("OPRPASW")).asString(), "TAJNE");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, CheckBoxAndListWriteTheirValueAtOnce) {
  // addRow leaves the two code fields unset, so they are filled and posted before a control is
  // bound to them.
  ds.next();
  ds.edit();
  ds.setField("VATOWIEC", "N");
  ds.setField("RODZ", "P");
  ds.post();
  auto* active = bind(new ui::DBCheckBox("Aktywny"), "AKTYWNY");
  auto* vat = bind(new ui::DBCheckBox("Płatnik VAT"), "VATOWIEC");
  vat->setValues("T", "N");
  auto* kind = bind(new ui::DBListCombo, "RODZ");
  kind->addItems({"osoba fizyczna", "osoba prawna"});
  // Values pair with items by position: "P" is the second, so it shows as "osoba prawna". The
  // record was bound before the pairs were known, hence the refresh below.
  kind->setValues({"F", "P"});
  source.refreshControls();
  EXPECT_FALSE(active->isChecked());
  EXPECT_FALSE(vat->isChecked());
  EXPECT_EQ(kind->currentText(), "osoba prawna");

  EXPECT_EQ(ds.state(), State::Browse);  // filling the list wrote nothing
  active->click();
  vat->click();
  ASSERT_EQ(ui::setWidgetValue(kind, "osoba fizyczna"), "");
  EXPECT_EQ(ds.state(), State::Edit);
  EXPECT_EQ(ds.field("AKTYWNY"), db::Value(true));
  EXPECT_EQ(ds.field("VATOWIEC").asString(), "T");
  EXPECT_EQ(ds.field("RODZ").asString(), "F");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, MemoWritesWhenLeftWithinItsWidthAndRadioGroupStoresItsIndexPostingAtOnce) {
  auto* memo = bind(new ui::DBMemo, "OPRNAZWA");
  bool left = false;
  memo->setOnExit([&] { left = true; });
  auto* radio = bind(new ui::DBRadioGroup("Kwota", {"zero", "jeden"}), "KWOTA");
  radio->setImmediatePost(true);
  int changes = 0;
  radio->setOnUserChange([&] { ++changes; });
  source.refreshControls();
  EXPECT_EQ(memo->toPlainText(), "ADMINISTRATOR");
  EXPECT_EQ(radio->itemIndex(), -1) << "12.5 is no item's index";

  show(memo);
  // With the caret at the end the typed text is added to the name instead of replacing it.
  memo->moveCursor(QTextCursor::End);
  uitest::typeText(" GŁÓWNY");
  EXPECT_EQ(ds.state(), State::Edit);
  EXPECT_EQ(ds.field("OPRNAZWA").asString(), "ADMINISTRATOR") << "written only when left";
  leave();
  EXPECT_TRUE(left);
  EXPECT_EQ(ds.field("OPRNAZWA").asString(), "ADMINISTRATOR GŁÓWNY");
  memo->setFocus(Qt::TabFocusReason);
  memo->setPlainText(QString(40, QLatin1Char('x')));
  EXPECT_EQ(memo->toPlainText().size(), 35) << "cut back at the field's width";
  leave();
  // Ends the memo's edit, so that Browse after the radio click is owed to the radio group's own
  // post.
  ds.post();

  radio->button(1)->click();
  EXPECT_EQ(ds.state(), State::Browse) << "posted at once";
  EXPECT_EQ(ds.field("KWOTA").asInteger(), 1);
  EXPECT_EQ(changes, 1);
  ds.next();
  EXPECT_EQ(radio->itemIndex(), 0);
  EXPECT_EQ(memo->toPlainText(), "OPERATOR 01");
  EXPECT_EQ(changes, 1) << "showing a record is no choice";
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, DateEditStoresATextDateAndRefusesADayThatDoesNotExist) {
  auto* date = bind(new ui::DBDateEdit(nullptr, false, QLatin1Char('.')), "DATA");
  EXPECT_EQ(date->text(), "15.03.2019");
  show(date);
  // The dots are already in the box, so eight digits are enough: 01042019 reads as 01.04.2019 and
  // is stored year first, "2019-04-01".
  typeText("01042019");
  leave();
  EXPECT_EQ(ds.field("DATA").asString(), "2019-04-01");

  host.expect({s::error("qjp", "\"30.02.2019\" nie jest poprawną datą")});
  date->setFocus(Qt::TabFocusReason);
  typeText("30022019");
  leave();
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(date->text(), "01.04.2019");

  date->setFocus(Qt::TabFocusReason);
  // An emptied box stores null, not an empty text.
  uitest::press(Qt::Key_Delete);
  leave();
  EXPECT_TRUE(ds.field("DATA").isNull());
}

TEST_F(Bound, ControlsAreReadOnlyWithoutARecordOrWithoutAutoEdit) {
  auto* name = bind(new ui::DBEdit, "OPRNAZWA");
  auto* mask = bind(new ui::DBMaskEdit("!99;1; "), "OPRSYMB");
  source.setAutoEdit(false);
  EXPECT_TRUE(name->isReadOnly());
  show(mask);
  typeText("7");
  EXPECT_EQ(mask->savedText(), "00");
  EXPECT_EQ(ds.state(), State::Browse);

  // With auto edit off typing cannot start an edit, but one started by the program still opens the
  // controls.
  ds.edit();
  EXPECT_FALSE(mask->isReadOnly());
  ds.cancel();
  source.setAutoEdit(true);
  // The symbols are 00 and 01, so this filter leaves no record, and without one the box is
  // read-only even though auto edit is on again.
  ds.setFilter("OPRSYMB = '99'");
  ds.setFiltered(true);
  EXPECT_TRUE(name->isReadOnly());
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(Bound, ShowOnlyControlStaysReadOnlyWhileTheDatasetEditsAndFollowsTheField) {
  auto* name = bind(new ui::DBEdit, "OPRNAZWA");
  // Show-only outranks the dataset's state: edit() does not open the box, yet a value set by the
  // program still appears in it. Once it is switched off, the next edit() opens the box as usual.
  name->setShowOnly(true);
  ds.edit();
  EXPECT_TRUE(name->isReadOnly());
  ds.setField("OPRNAZWA", db::Value("NOWA NAZWA"));
  EXPECT_EQ(name->text(), "NOWA NAZWA");
  EXPECT_TRUE(name->isReadOnly());
  ds.cancel();
  name->setShowOnly(false);
  ds.edit();
  EXPECT_FALSE(name->isReadOnly());
  ds.cancel();
  EXPECT_EQ(host.finish(), "");
}

}  // namespace
