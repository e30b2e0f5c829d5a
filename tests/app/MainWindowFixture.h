// Shared helpers of the tests that run the main window: the scripted first run of the start company on an empty
// data root, the fixture of a program folder with the shipped SYSTEM folder and the fixture of the main window
// running on it. Rows are added with dbtest::appendRow (dbtest.h).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "ui/script.h"
#include "ui/scripthost.h"

namespace apptest {

// The first run on an empty data root, 15 June 2019: the password dialog, the login, the period (June), the
// simplified chart of accounts, the first-run notice.
ui::script::Items FirstRun();

// The archive question of the end of the program for the start company of `programFolder`, answered No.
ui::script::Item ArchiveQuestion(const std::string& programFolder);

// A program folder with the shipped SYSTEM folder under FK/, today 15 June 2019, a scripted host and the data
// module; the program-wide state is reset before and after. A test that ends with anything left in the host's
// script, or with a message or window the script did not expect, fails (the host's verdict is checked at the
// end of every test).
class ProgramFolderTest : public testing::Test, public uitest::WithApplication {
 protected:
  ProgramFolderTest();
  ~ProgramFolderTest() override;
  void TearDown() override;

  // The folders and files of the start company's year 2019.
  std::string yearFolder() const { return program_.path() + "/FK/WZOR/2019"; }
  std::string lockFile() const { return program_.path() + "/FK/WZOR/WSPOLNY/Open.log"; }
  // What a table file of the year holds (read through SQLite): the first row of `sql`, "(none)" without one.
  std::string stored(const std::string& file, const std::string& sql) const;
  // The June counter of a document group in NrRejMc.db, as the file holds it; set in the file.
  std::string counter(int group) const;
  void setCounter(int group, int value) const;

  TempFolder program_;
  FixedEnvironment env_{2019, 6, 15};
  ui::ScriptHost host_;
  ui::HostScope scope_{host_};
  DataModuleScope dataModule_;
  // The date dialog of src/app registered, as the program has it; the table put back afterwards.
  shell::CommandTableScope dateDialog_;
};

// The main window running on the start company's June 2019 after the first run, shown and active. The fixture
// starts it (or the test does, with startMainWindow()); TearDown closes it if it is still open, the archive
// question answered No, before the host's verdict is read. Commands go into the fixture's own command table,
// put back as it was once the window is gone.
class RunningMainWindowTest : public ProgramFolderTest {
 protected:
  // The test starts the window itself.
  struct StartedByTheTest {};

  // Starts the main window.
  RunningMainWindowTest();
  // Registers the commands first (RegisterAppCommands and the like, in this order), then starts the main window.
  explicit RunningMainWindowTest(std::initializer_list<void (*)()> registrations);
  explicit RunningMainWindowTest(StartedByTheTest) {}
  void TearDown() override;

  // The first run answered, the window shown and active; the test fails if the host's script is not used up.
  void startMainWindow();
  // The end of the program: the archive question answered No, the window closed and released.
  void closeMainWindow();

  shell::CommandTableScope commands_;
  std::unique_ptr<TfrmMain> window_;
};

}  // namespace apptest
