// The windows of a subsystem plug into the running main window through the shell's command table, without
// src/app knowing them: a window opener registered here opens from the main window's command and from the
// print dispatcher, with the main window as its owner and the program-wide state its caller set; and the program
// entry's registration fills the subsystem's real entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ProgramCommands.h"
#include "QJMain.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "ui/modalform.h"

namespace {

using namespace ui::script;

// A window of the subsystem, standing in for the chart of accounts and the analytics.
class StandInWindow : public ui::ModalForm {
 public:
  StandInWindow(const char* name, QWidget* owner) : ModalForm(name, owner) {}
};

class MasterdataInTheShell : public apptest::ProgramFolderTest {
 protected:
  // Registers the two stand-ins as a subsystem's registration function does; each records what it saw.
  void RegisterStandIns() {
    const auto opener = [this](const char* name, std::string (*state)()) {
      return [this, name, state](QWidget* owner) {
        seen_.push_back(std::string(name) + " " + state() +
                        (dynamic_cast<TfrmMain*>(owner) != nullptr ? " (main window)" : " (other owner)"));
        auto w = ui::create<StandInWindow>(name, owner);
        ui::host().showModal(*w);
      };
    };
    shell::registerCommand(cmd::ShowTKontaHO, opener("TKontaHO", [] {
                             return "mode " + std::to_string(qj.OpenMode) + " ready " +
                                    std::to_string(qj.MainWindowReady);
                           }));
    shell::registerCommand(cmd::ShowTOAnalitH, opener("TOAnalitH", [] {
                             return "code " + std::to_string(qj.PrintCode) + " year close " +
                                    std::to_string(qj.YearCloseMode);
                           }));
  }

  shell::CommandTableScope commands_;
  std::vector<std::string> seen_;
};

TEST_F(MasterdataInTheShell, AWindowRegisteredHereOpensFromTheMainWindowAndFromThePrintDispatcher) {
  RegisterProgramCommands();
  EXPECT_TRUE(shell::isRegistered(cmd::LookUpCompany));
  EXPECT_TRUE(shell::isRegistered(cmd::ShowTKontaHO));
  EXPECT_TRUE(shell::isRegistered(cmd::ApplyMonthFilter));
  RegisterStandIns();
  host_.expect(apptest::FirstRun());
  TfrmMain main(program_.path());
  ASSERT_EQ(host_.finish(), "");
  main.show();

  // "Plan Kont  <F4>" of the ribbon and the navigation bar.
  host_.expect({window("TKontaHO", {close()}), window("TKontaHO", {close()})});
  main.RunCommand("Plankont1");
  main.RunCommand("NavBarPlanKont");
  EXPECT_EQ(host_.finish(), "");
  EXPECT_TRUE(qj.MainWindowReady);
  // The year close runs print code 154, which the dispatcher hands to the analytics after the range.
  host_.expect({window("TDataQueryDlgH", {click("OkBtn")}), window("TOAnalitH", {close()})});
  main.RunCommand("dxBarLargeButtonOpcjeZamknijRok");
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(seen_,
            (std::vector<std::string>{"TKontaHO mode 0 ready 0 (main window)", "TKontaHO mode 0 ready 0 (main window)",
                                      "TOAnalitH code 154 year close 1 (main window)"}));

  // Without a registration the same commands show nothing (the date dialog is an entry of the table too).
  shell::clearCommands();
  main.RunCommand("Plankont1");
  main.RunCommand("dxBarLargeButtonOpcjeZamknijRok");
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(seen_.size(), 3u);

  host_.expect({apptest::ArchiveQuestion(program_.path())});
  main.close();
}

}  // namespace
