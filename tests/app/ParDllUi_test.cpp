// The parameter file and the add-on launchers through the UI host: a window that needs the file and does not
// find it shows the message and ends the program; the launchers' messages are the program's message boxes and
// their programs start through the host.
#include "ParDllUi.h"

#include "AddonFixture.h"
#include "ParDll.h"
#include "QJMain.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

class ParDllUiTest : public AddonFixture {};

TEST_F(ParDllUiTest, MissingFileShowsTheMessageAndEndsTheProgram) {
  ASSERT_EQ(MainWindowOf(nullptr), nullptr);
  ui::ScriptHost host({s::warning("Uwaga !", "Nie znaleziono zbioru Par_dll.XML")});
  ui::HostScope scope(host);
  db::Dataset cdsDll;
  EXPECT_FALSE(OpenParDll(cdsDll));
  EXPECT_TRUE(host.terminated());
  EXPECT_EQ(qj.MessageText, "Nie znaleziono zbioru Par_dll.XML");
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ParDllUiTest, MissingFileShowsTheWindowsOwnWording) {
  ui::ScriptHost host({s::warning("Uwaga !", " Nie znaleziono zbioru Par_dll.XML ")});
  ui::HostScope scope(host);
  db::Dataset cdsDll;
  EXPECT_FALSE(OpenParDll(cdsDll, " Nie znaleziono zbioru Par_dll.XML "));
  EXPECT_TRUE(host.terminated());
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ParDllUiTest, PresentFileIsLoadedWithoutAWord) {
  ui::ScriptHost host;
  ui::HostScope scope(host);
  ASSERT_TRUE(WriteAddonParams(UiAddonHost().warning));
  db::Dataset cdsDll;
  ASSERT_TRUE(OpenParDll(cdsDll));
  EXPECT_EQ(cdsDll.field("SYMBOLU").asString(), "FIRMA1");
  EXPECT_FALSE(host.terminated());
  EXPECT_EQ(host.finish(), "");
}

TEST_F(ParDllUiTest, LaunchersTalkThroughTheMessageBoxesAndStartThroughTheHost) {
  WriteFileText(inProgramFolder("QJPlace.exe"), "MZ");
  ui::ScriptHost host({s::ask(ui::Icon::Question, "Uwaga !", "Czy uruchomić program QJ Płace ?", true)});
  ui::HostScope scope(host);
  LaunchSiblingProgram(SiblingProgram::Payroll, UiAddonHost());
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(host.shown().back(),
            "start-program " + s::quoted(inProgramFolder("QJPlace.exe")) + " in " + s::quoted(qj.ProgramFolder));
}

}  // namespace
