// Shared helpers of the tests that run the main window: the scripted first run of the start company on an empty
// data root and the fixture of a program folder with the shipped SYSTEM folder. Rows are added with
// dbtest::appendRow (dbtest.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "QJ_DM.h"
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

  TempFolder program_;
  FixedEnvironment env_{2019, 6, 15};
  ui::ScriptHost host_;
  ui::HostScope scope_{host_};
  DataModuleScope dataModule_;
};

}  // namespace apptest
