// The shared dialogs on real widgets under the scripted host: the key-filter modes of the one-line input, its
// size and length, and the colours of the date edits. Their accept and cancel paths are told by the scenarios
// (tests/scenarios/asktext_*, daterange_*, accountrange_*).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "WidgetTestApp.h"
#include "WqryDaty.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "ui/focushighlight.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// One row of the mode table: the mode handed to AskText, the keys typed, and the text expected
// both in the edit and in qj.InputText.
struct ModeCase {
  const char* name;
  int mode;
  const char* typed;
  const char* result;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AskTextMode : public testing::TestWithParam<ModeCase> {
 protected:
  // googletest builds a new fixture for each row, so the reset runs before each case and a text
  // accepted by the previous row cannot satisfy this one. The application comes first because Qt
  // widgets need a QApplication.
  AskTextMode() {
    uitest::ensureApplication();
    ResetProgramState();
  }
};

// The result is compared twice: in the edit before OK is clicked, which shows that the keys are
// filtered while they are typed, and in qj.InputText after AskText returns, which shows that
// accepting hands on the same text.
TEST_P(AskTextMode, FiltersTheTypedKeys) {
  const auto& c = GetParam();
  ui::ScriptHost host(
      {s::window("TOSzukH", {s::keys("cxEdit1", c.typed), s::check("cxEdit1", c.result), s::click("OKBtn")})});
  ui::HostScope scope(host);
  AskText(c.mode, "Szukaj", "Tekst", 0, 0, "");
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(qj.InputText, c.result);
  EXPECT_TRUE(qj.DialogAccepted);
}

// Modes 4 and 5 get the same keys so that the dash alone tells them apart: "ab-c.1" loses dash and
// dot and becomes ABC1 in mode 4, but keeps the dash as AB-C1 in mode 5. In "łódź2" only d and 2
// survive, the d as a capital. Modes 0 and 7 leave the text as typed. The row names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AskTextMode,
                         testing::Values(ModeCase{"Mode0NoFilter", 0, "a,b-.ż", "a,b-.ż"},
                                         ModeCase{"Mode1CommaToDot", 1, "12,50", "12.50"},
                                         ModeCase{"Mode2CommaToDotAndCapitals", 2, "a,b", "A.B"},
                                         ModeCase{"Mode3CommaToDot", 3, "a,b", "a.b"},
                                         ModeCase{"Mode4RefusesDashAndDot", 4, "ab-c.1", "ABC1"},
                                         ModeCase{"Mode4DropsPolishLetters", 4, "łódź2", "D2"},
                                         ModeCase{"Mode5AcceptsDash", 5, "ab-c.1", "AB-C1"},
                                         ModeCase{"OtherModeNoFilter", 7, "a,b", "a,b"}),
                         [](const testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

// The 150 is the width of the edit itself, not of the window around it. The 4 limits the typing:
// of the six keys 123456 the last two do not get in, and the accepted text is the same 1234.
TEST(AskText, EditTakesTheGivenWidthAndLength) {
  uitest::ensureApplication();
  ResetProgramState();
  int width = 0;
  // The width is read by a step of the script because the dialog is there to be measured only
  // while AskText runs; the captured local carries the number out to the check below.
  ui::ScriptHost host({s::window("TOSzukH", {
                                                s::run("width",
                                                       [&](QDialog& d) {
                                                         // The lookup goes by object name and the result is
                                                         // used at once, so the edit has to keep the name
                                                         // cxEdit1.
                                                         width = d.findChild<QWidget*>("cxEdit1")->width();
                                                         return std::string();
                                                       }),
                                                s::keys("cxEdit1", "123456"),
                                                s::check("cxEdit1", "1234"),
                                                s::click("OKBtn"),
                                            })});
  ui::HostScope scope(host);
  AskText(0, "Szukaj", "Tekst", 150, 4, "");
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(width, 150);
  EXPECT_EQ(qj.InputText, "1234");
}

TEST(AskText, TheWindowIsWideEnoughForTheTitleBarToShowItsWholeCaption) {
  // "Nowy kontrahent" over a box of 180 pixels: the title bar needs the caption in bold and room for the window's
  // icon and buttons beside it.
  uitest::ensureApplication();
  ResetProgramState();
  int window = 0, caption = 0, edit = 0;
  // The script leaves by Cancel, since only the three sizes matter here and no entered text is
  // read afterwards.
  ui::ScriptHost host({s::window("TOSzukH", {s::run("sizes",
                                                    [&](QDialog& d) {
                                                      // Bold is set on a copy of the font, so measuring
                                                      // the caption does not change the dialog being
                                                      // measured.
                                                      QFont bold = d.font();
                                                      bold.setBold(true);
                                                      caption = QFontMetrics(bold).horizontalAdvance(d.windowTitle());
                                                      window = d.width();
                                                      edit = d.findChild<QWidget*>("cxEdit1")->width();
                                                      return std::string();
                                                    }),
                                             s::click("CancelBtn")})});
  ui::HostScope scope(host);
  AskText(5, "Nowy kontrahent", "&Symbol", 180, 14, "");
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(edit, 180);
  // The 120 pixels are what must remain beside the caption: a bold caption of 130 pixels, for
  // example, needs a window of at least 250, although the edit stays at 180.
  EXPECT_GE(window - caption, 120);
}

TEST(AskDateRange, FocusedDateIsYellowAndTakesTheWindowColourWhileItsCalendarIsOpen) {
  uitest::ensureApplication();
  ResetProgramState();
  // The script types no date, so the range accepted at the end is the one the dialog opens with:
  // the whole of March 2019, from the first day to the 31st.
  qj.YearText = "2019";
  qj.MonthText = "03";
  qj.DateYearFirst = true;
  // Builds a script step that checks one edit's background. The inner lambda captures by value
  // because it runs later, inside the dialog, when the parameters of this call are gone.
  auto colour = [](const char* name, bool yellow) {
    return s::run(std::string(name) + (yellow ? " yellow" : " not yellow"), [=](QDialog& d) {
      const bool isYellow = d.findChild<QWidget*>(name)->palette().color(QPalette::Base) == ui::FocusColour;
      // An empty string means the step passed; otherwise the text tells what was found, for
      // example "FromEdit is yellow" when it should not have been.
      return isYellow == yellow ? std::string() : std::string(name) + (isYellow ? " is yellow" : " is not yellow");
    });
  };
  // The order matters, as each key acts on the state the one before it left. FromEdit has the
  // focus at the start; Alt+Down opens its calendar and Esc closes only that calendar, so the
  // dialog is still there for Down to move the focus, and the yellow with it, to ToEdit.
  ui::ScriptHost host({s::window("TDataQueryDlgH", {
                                                       colour("FromEdit", true),
                                                       colour("ToEdit", false),
                                                       s::keys("{Alt+Down}"),
                                                       colour("FromEdit", false),
                                                       s::keys("{Esc}"),
                                                       colour("FromEdit", true),
                                                       s::keys("{Down}"),
                                                       colour("FromEdit", false),
                                                       colour("ToEdit", true),
                                                       s::click("OkBtn"),
                                                   })});
  ui::HostScope scope(host);
  const std::optional<DateRange> range = AskDates(nullptr, {"Zakres"});
  EXPECT_EQ(host.finish(), "");
  // Stops the test when no range came back, because the next lines dereference the optional.
  ASSERT_TRUE(range);
  EXPECT_EQ(range->from, "2019-03-01");
  EXPECT_EQ(range->to, "2019-03-31");
}

}  // namespace
