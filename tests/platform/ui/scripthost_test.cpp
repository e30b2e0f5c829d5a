// The scripted host: answers in order, readable failures (expected against shown), nested modal windows played
// in order, steps that cannot be played, and the harmless answers after a failure.
#include <gtest/gtest.h>

#include <QPushButton>

#include "WidgetTestApp.h"
#include "ui/edit.h"
#include "ui/modalform.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A window whose "Nested" button opens another window of the same class, and whose "Ask" button asks a question
// and writes the answer into its edit.
class TNested : public ui::ModalForm {
 public:
  // The name becomes the object name, and that is what a script's window step is matched against.
  // The trail is held by reference and must outlive the window.
  TNested(std::string name, std::vector<std::string>& trail) : ModalForm(QString::fromStdString(name)), trail_(trail) {
    Text = new ui::Edit(this);
    Text->setObjectName("Text");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkBtn");
    auto* nested = new QPushButton("Dalej", this);
    nested->setObjectName("NestedBtn");
    auto* ask = new QPushButton("Pytanie", this);
    ask->setObjectName("AskBtn");
    auto* hidden = new QPushButton("Ukryty", this);
    hidden->setObjectName("HiddenBtn");
    hidden->hide();
    setButtonResult(ok, ui::mrOk);
    // showModal() returns once the inner window has closed, but the inner object lives until the
    // end of the handler, so its text can still be read. The result is ignored, so the text is
    // recorded after a cancel as well.
    onClick(nested, [this] {
      // The name grows with the depth: TOuter opens TOuterInner, so a script can tell the two
      // windows apart although they share a class.
      auto inner = ui::create<TNested>(objectName().toStdString() + "Inner", trail_);
      ui::host().showModal(*inner);
      trail_.push_back(objectName().toStdString() + " got " + inner->Text->text().toStdString());
    });
    // An answer other than Yes writes "nie", so the text in the edit shows which answer the host
    // gave.
    onClick(ask, [this] {
      const bool yes =
          ui::host().message(ui::Icon::Question, ui::Buttons::YesNo, "Pytanie", "Czy dalej ?") == ui::Answer::Yes;
      Text->setText(yes ? "tak" : "nie");
    });
  }
  // Public so that a test can fill it before the window is shown and the outer window can read it
  // after the inner one has closed.
  ui::Edit* Text;

 protected:
  // The two hooks bracket the window's life in the trail. A window the host refuses to show leaves
  // no "shown" line.
  void FormShow() override { trail_.push_back(objectName().toStdString() + " shown"); }
  void FormClose() override { trail_.push_back(objectName().toStdString() + " closed"); }

 private:
  std::vector<std::string>& trail_;
};

class ScriptHostTest : public testing::Test {
 protected:
  ScriptHostTest() { uitest::ensureApplication(); }
  std::vector<std::string> trail;
};

TEST_F(ScriptHostTest, AnswersInteractionsInOrder) {
  // The items are used up from the top, one for each call below, so the calls must come in this
  // same order.
  ui::ScriptHost host({
      s::warning("Uwaga !", "Pierwsza\rDruga"),
      s::ask(ui::Icon::Error, "UWAGA !", "Czy usunąć ?", true),
      s::input("Numer", "Podaj numer dowodu", "KP 12"),
      s::input("Nazwa", "Podaj nazwę", std::nullopt),
      s::openFile("/tmp/wyciag.csv"),
      s::saveFile(std::nullopt),
  });
  EXPECT_EQ(host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", "Pierwsza\rDruga"), ui::Answer::Ok);
  EXPECT_EQ(host.message(ui::Icon::Error, ui::Buttons::YesNo, "UWAGA !", "Czy usunąć ?"), ui::Answer::Yes);
  EXPECT_EQ(host.inputBox("Numer", "Podaj numer dowodu", "1"), "KP 12");
  // The script gives std::nullopt, a cancelled input, and the caller then gets its own default
  // back. A cancelled file dialog differs: it yields std::nullopt itself.
  EXPECT_EQ(host.inputBox("Nazwa", "Podaj nazwę", "domyślna"), "domyślna");
  ui::FileRequest request;
  request.filter = "Nazwa pliku|*.csv";
  request.fileName = "*_KP_KW_IMP.CSV";
  EXPECT_EQ(host.openFileName(request), std::optional<std::string>("/tmp/wyciag.csv"));
  EXPECT_EQ(host.saveFileName(request), std::nullopt);
  EXPECT_EQ(host.finish(), "");
  // Both file calls are kept with what the program asked for, the cancelled save included, so a
  // test can check filters and proposed names after the run.
  ASSERT_EQ(host.fileRequests().size(), 2u);
  EXPECT_EQ(host.fileRequests()[0].fileName, "*_KP_KW_IMP.CSV");
  // Index 1 is the second interaction. The log holds the icon, caption, text and the answer given,
  // in one line.
  EXPECT_EQ(host.shown().at(1), "ask error \"UWAGA !\" \"Czy usunąć ?\" -> yes");
}

TEST_F(ScriptHostTest, UnexpectedMessageBoxFailsWithExpectedAndShownSideBySide) {
  // The text holds quotation marks and ends in a space, two things that are easily lost in a
  // report. The checks below insist on both.
  ui::ScriptHost host({s::warning("Uwaga !", "Data \"Do\" nie może być wcześniejsza od daty \"Od\" ")});
  // The first mismatch spoils the script. The call still returns, so the program under test can
  // run on to its end, and finish() tells of the failure.
  host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", " BŁĘDNA DATA ");
  // Later interactions get harmless answers.
  EXPECT_EQ(host.message(ui::Icon::Question, ui::Buttons::YesNo, "Pytanie", "Czy ?"), ui::Answer::No);
  EXPECT_EQ(host.inputBox("a", "b", "domyślna"), "domyślna");
  const std::string report = host.finish();
  EXPECT_TRUE(contains(report, "A different interaction was shown")) << report;
  // Inner quotes are escaped in the report: the C++ literal \\\" stands for the two characters \"
  // there. The space before the closing quote stays visible.
  EXPECT_TRUE(contains(report,
                       "expected: warning \"Uwaga !\" \"Data \\\"Do\\\" nie może być wcześniejsza od daty "
                       "\\\"Od\\\" \""))
      << report;
  EXPECT_TRUE(contains(report, "shown:    warning \"Uwaga !\" \" BŁĘDNA DATA \"")) << report;
  EXPECT_TRUE(contains(report, "Shown, in order:")) << report;
}

TEST_F(ScriptHostTest, DifferentKindOrNothingExpectedFails) {
  {
    // Caption and text agree and the icon alone differs. That is enough to count as another
    // interaction.
    ui::ScriptHost host({s::warning("Uwaga !", "Tekst")});
    host.message(ui::Icon::Information, ui::Buttons::Ok, "Uwaga !", "Tekst");
    EXPECT_TRUE(contains(host.finish(), "shown:    info \"Uwaga !\" \"Tekst\""));
  }
  {
    // A host without a script expects nothing, so the very first message box is already one too
    // many.
    ui::ScriptHost host;
    host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", "Tekst");
    const std::string report = host.finish();
    EXPECT_TRUE(contains(report, "Unexpected interaction")) << report;
    EXPECT_TRUE(contains(report, "expected: nothing more")) << report;
  }
}

TEST_F(ScriptHostTest, AContainingMessageMatchesAPartOfTheTextButTheCaptionAndIconWhole) {
  // The path in the middle stands for a part that changes from run to run, which is why a test
  // would match a piece of the text instead of the whole.
  const std::string text = "Brak zbioru /tmp/x1234/FK/WZOR/2019/Notyqj.db.\rZmiana nie została zapisana.";
  {
    // The part runs across the \r, so line breaks are compared like any other character.
    ui::ScriptHost host({s::containing(s::warning("Uwaga !", "Notyqj.db.\rZmiana nie została"))});
    host.message(ui::Icon::Warning, ui::Buttons::Ok, "Uwaga !", text);
    EXPECT_EQ(host.finish(), "");
  }
  struct Case {
    ui::Icon icon;
    const char* caption;
    const char* part;
  };
  // Each row spoils one thing: a part that is not in the text, a caption that is merely the
  // beginning of "Uwaga !", and a wrong icon. The caption row shows that containing() does not
  // loosen the caption.
  for (const Case& c : {Case{ui::Icon::Warning, "Uwaga !", "Rejestrqj.db"}, Case{ui::Icon::Warning, "Uwaga", "Notyqj"},
                        Case{ui::Icon::Information, "Uwaga !", "Notyqj"}}) {
    ui::ScriptHost host({s::containing(s::warning(c.caption, c.part))});
    host.message(c.icon, ui::Buttons::Ok, "Uwaga !", text);
    const std::string report = host.finish();
    EXPECT_TRUE(contains(report, std::string("expected: warning \"") + c.caption + "\" containing \"" + c.part))
        << report;
  }
}

TEST_F(ScriptHostTest, InteractionNeverShownFailsAtFinish) {
  // No call follows, so nothing can fail while the script runs. The leftover item comes to light
  // in finish(), which makes calling it necessary in every test.
  ui::ScriptHost host({s::info("Informacja !", "Zapisano.")});
  const std::string report = host.finish();
  EXPECT_TRUE(contains(report, "not played to its end")) << report;
  EXPECT_TRUE(contains(report, "info \"Informacja !\" \"Zapisano.\"")) << report;
}

TEST_F(ScriptHostTest, NestedModalWindowsPlayTheirOwnStepsInOrder) {
  // The click on NestedBtn opens the inner window from within its handler, so the inner steps are
  // played while the outer script waits. A message is listed right after the click that causes it,
  // and the outer steps go on once the inner OkBtn has closed its window.
  ui::ScriptHost host(
      {s::window("TOuter", {
                               s::set("Text", "zewnętrzne"),
                               s::click("NestedBtn"),
                               s::window("TOuterInner",
                                         {
                                             s::set("Text", "wewnętrzne"),
                                             s::click("AskBtn"),
                                             s::ask(ui::Icon::Question, "Pytanie", "Czy dalej ?", false),
                                             s::check("Text", "nie"),
                                             s::set("Text", "z okna"),
                                             s::click("OkBtn"),
                                         }),
                               s::check("Text", "zewnętrzne"),
                               s::click("OkBtn"),
                           })});
  ui::HostScope scope(host);
  auto outer = ui::create<TNested>("TOuter", trail);
  EXPECT_EQ(ui::host().showModal(*outer), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
  // "got z okna" stands between the two closings: the handler went on after the inner window had
  // closed and before the outer OkBtn was played. The text is the one set last, not the "nie" of
  // the question.
  EXPECT_EQ(trail, (std::vector<std::string>{"TOuter shown", "TOuterInner shown", "TOuterInner closed",
                                             "TOuter got z okna", "TOuter closed"}));
  // Windows and messages are logged, while steps such as set, click and check are not.
  EXPECT_EQ(host.shown(), (std::vector<std::string>{"window TOuter", "window TOuterInner",
                                                    "ask question \"Pytanie\" \"Czy dalej ?\" -> no"}));
}

TEST_F(ScriptHostTest, WindowLeftOpenAfterItsStepsFailsAndIsClosed) {
  // No step closes the window. Without the host stepping in, showModal() would wait for ever, so
  // it closes the window itself and the result is mrCancel.
  ui::ScriptHost host({s::window("TOuter", {s::set("Text", "abc")})});
  ui::HostScope scope(host);
  auto outer = ui::create<TNested>("TOuter", trail);
  EXPECT_EQ(ui::host().showModal(*outer), ui::mrCancel);
  EXPECT_FALSE(outer->isVisible());
  const std::string report = host.finish();
  EXPECT_TRUE(contains(report, "Window TOuter is still open after its last step")) << report;
}

TEST_F(ScriptHostTest, UnexpectedWindowIsNotShown) {
  ui::ScriptHost host({s::window("TOther", {s::click("OkBtn")})});
  ui::HostScope scope(host);
  auto outer = ui::create<TNested>("TOuter", trail);
  EXPECT_EQ(ui::host().showModal(*outer), ui::mrCancel);
  // FormShow would have written "TOuter shown", so an empty trail proves the window was refused
  // before it was shown, not closed afterwards.
  EXPECT_TRUE(trail.empty());
  const std::string report = host.finish();
  EXPECT_TRUE(contains(report, "expected: window TOther")) << report;
  EXPECT_TRUE(contains(report, "shown:    window TOuter")) << report;
}

// One step that cannot be played, with the part of the report that must explain why.
struct StepCase {
  const char* name;
  ui::script::Item step;
  const char* problem;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ScriptStepFailure : public ScriptHostTest, public testing::WithParamInterface<StepCase> {};

TEST_P(ScriptStepFailure, ReportsWhyTheStepCouldNotBePlayed) {
  // The failing step comes first and a click that would close the window follows. In either case
  // showModal() must return and leave the window closed.
  ui::ScriptHost host({s::window("TOuter", {GetParam().step, s::click("OkBtn")})});
  ui::HostScope scope(host);
  auto outer = ui::create<TNested>("TOuter", trail);
  // The WrongText row needs a known content: it checks for "xyz" and expects the report to name
  // "abc" as what is there.
  outer->Text->setText("abc");
  ui::host().showModal(*outer);
  const std::string report = host.finish();
  EXPECT_TRUE(contains(report, GetParam().problem)) << report;
  EXPECT_FALSE(outer->isVisible());
}

// NotAButton clicks the edit, which exists and is visible, so the kind of control is the sole
// obstacle. ExpectedMessageNotShown puts a message first, with no earlier step that could have
// caused it.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptStepFailure,
    testing::Values(StepCase{"UnknownControl", s::set("Nothing", "x"), "window TOuter has no control Nothing"},
                    StepCase{"HiddenButton", s::click("HiddenBtn"), "control HiddenBtn is hidden"},
                    StepCase{"NotAButton", s::click("Text"), "control Text is not a button"},
                    StepCase{"WrongText", s::check("Text", "xyz"), "Text shows \"abc\", not \"xyz\""},
                    StepCase{"WrongFocus", s::focused("OkBtn"), "not on OkBtn"},
                    StepCase{"UnknownKey", s::keys("Text", "{Hyper}"), "unknown key {Hyper}"},
                    StepCase{"ExpectedMessageNotShown", s::warning("Uwaga !", "x"),
                             "the steps before did not show this"}),
    [](const testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(ScriptHostTest, KeysGoToTheFocusedControlAndNamedKeysWork) {
  // "ab" is typed, Backspace leaves "a", "c" makes "ac", Home moves the cursor to the front and X
  // gives "Xac". A key in braces that was typed as plain text, or a Home that did nothing, would
  // fail the check.
  ui::ScriptHost host({s::window("TOuter", {
                                               s::keys("Text", "ab{Backspace}c{Home}X"),
                                               s::check("Text", "Xac"),
                                               s::focused("Text"),
                                               s::caption(""),
                                               s::click("OkBtn"),
                                           })});
  ui::HostScope scope(host);
  auto outer = ui::create<TNested>("TOuter", trail);
  EXPECT_EQ(ui::host().showModal(*outer), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ScriptHostTest, CallsToTheDesktopAreRecorded) {
  ui::ScriptHost host;
  // startDetached() will now report failure to the program, yet the call is still recorded below,
  // so a test can play a program that does not start.
  host.setStartDetachedResult(false);
  EXPECT_TRUE(host.shellOpen("https://example.org/pomoc.html"));
  EXPECT_FALSE(host.startDetached("/prog/Deklar.exe", {"a"}, "/prog"));
  host.beep();
  host.setSetting("SkorkaQJ", "Fusion");
  // A stored value wins over the default passed in; a key that was never stored returns that
  // default.
  EXPECT_EQ(host.setting("SkorkaQJ", "MoneyTwins"), "Fusion");
  EXPECT_EQ(host.setting("Inne", "x"), "x");
  host.terminate();
  EXPECT_TRUE(host.terminated());
  // The script is empty, yet these calls are no failure: unlike message boxes and windows, they
  // need not be announced.
  EXPECT_EQ(host.finish(), "");
  // Reading and writing settings leaves no line here. The arguments and the working directory of a
  // started program do.
  EXPECT_EQ(host.shown(),
            (std::vector<std::string>{"shell-open \"https://example.org/pomoc.html\"",
                                      "start-program \"/prog/Deklar.exe\" \"a\" in \"/prog\"", "beep", "terminate"}));
}

}  // namespace
