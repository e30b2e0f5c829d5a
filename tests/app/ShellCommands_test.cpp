// The shell's command table: an entry runs what its folder registered, with the owner its caller gives; an
// unregistered entry does what its declaration says; a scope puts the table back.
#include "ShellCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellEntryPoints.h"
#include "qjTyp.h"

namespace {

class ShellCommandsTest : public testing::Test {
 protected:
  ShellCommandsTest() {
    ResetProgramState();
    shell::clearCommands();
  }
  ~ShellCommandsTest() override { ResetProgramState(); }

  shell::CommandTableScope scope_;
};

QWidget* const SomeOwner = reinterpret_cast<QWidget*>(0x1000);  // only compared, never used

TEST_F(ShellCommandsTest, ARegisteredEntryRunsWithItsCallersOwnerAndTheLastRegistrationHolds) {
  std::vector<std::string> ran;
  QWidget* owner = nullptr;
  shell::registerCommand(cmd::ShowTKontaHO, [&](QWidget*) { ran.push_back("first"); });
  shell::registerCommand(cmd::ShowTKontaHO, [&](QWidget* o) {
    ran.push_back("second " + qj.AccountSymbol);
    owner = o;
  });
  qj.AccountSymbol = "201-";
  EXPECT_TRUE(shell::isRegistered(cmd::ShowTKontaHO));
  EXPECT_TRUE(shell::run(cmd::ShowTKontaHO, SomeOwner));
  EXPECT_EQ(ran, (std::vector<std::string>{"second 201-"}));
  EXPECT_EQ(owner, SomeOwner);
  // Entries are told apart by their names only.
  EXPECT_FALSE(shell::isRegistered(cmd::ShowTFirmyORAH));
  EXPECT_TRUE(shell::run(shell::Entry{"ShowTKontaHO"}, nullptr));
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ShellCommandsTest, AnUnregisteredEntryDoesNothingOrLeavesNotAccepted) {
  // An entry whose callers read DialogAccepted after it.
  static constexpr shell::Entry<> Asking{"AskingEntryOfThisTest", shell::WhenUnregistered::NotAccepted};
  struct Case {
    shell::Entry<> entry;
    bool acceptedAfter;
  };
  const Case cases[] = {
      {cmd::ShowTOAnalitH, true},  // nothing at all: DialogAccepted as it was
      {cmd::ShowTFirmyORAH, true},
      {Asking, false},  // its callers read DialogAccepted: "not accepted"
  };
  for (const Case& c : cases) {
    qj.DialogAccepted = true;
    EXPECT_FALSE(shell::isRegistered(c.entry)) << c.entry.name;
    EXPECT_FALSE(shell::run(c.entry, SomeOwner)) << c.entry.name;
    EXPECT_EQ(qj.DialogAccepted, c.acceptedAfter) << c.entry.name;
  }
  // An empty callable counts as unregistered.
  shell::registerCommand(Asking, nullptr);
  qj.DialogAccepted = true;
  EXPECT_FALSE(shell::run(Asking, nullptr));
  EXPECT_FALSE(qj.DialogAccepted);
}

TEST_F(ShellCommandsTest, AScopePutsTheTableBackAndACommandMayChangeTheTableWhileItRuns) {
  int analytics = 0;
  shell::registerCommand(cmd::ShowTOAnalitH, [&](QWidget*) { ++analytics; });
  {
    shell::CommandTableScope inner;
    // A stand-in replaces the entry for the scope; it clears the table while it runs.
    shell::registerCommand(cmd::ShowTOAnalitH, [&](QWidget*) {
      analytics += 10;
      shell::clearCommands();
    });
    EXPECT_TRUE(shell::run(cmd::ShowTOAnalitH, nullptr));
    EXPECT_FALSE(shell::isRegistered(cmd::ShowTOAnalitH));
  }
  EXPECT_TRUE(shell::run(cmd::ShowTOAnalitH, nullptr));
  EXPECT_EQ(analytics, 11);
}

TEST_F(ShellCommandsTest, AnItemRunsByItsNameApartFromTheEntriesAndAScopeKeepsItemsToo) {
  std::vector<std::string> ran;
  EXPECT_FALSE(shell::runItem("BtnNowy10", SomeOwner));  // nothing registered: the main window goes on looking
  shell::registerItem("BtnNowy10", [&](QWidget* o) { ran.push_back(o == SomeOwner ? "item" : "item, other owner"); });
  // An entry of the same name is another thing.
  EXPECT_FALSE(shell::isRegistered(shell::Entry{"BtnNowy10"}));
  {
    shell::CommandTableScope inner;
    shell::clearCommands();
    EXPECT_FALSE(shell::runItem("BtnNowy10", SomeOwner));
  }
  EXPECT_TRUE(shell::runItem("BtnNowy10", SomeOwner));
  EXPECT_EQ(ran, (std::vector<std::string>{"item"}));
}

// A typed entry of the test's own: the request and the result plain structs.
struct EchoRequest {
  std::string text;
};
struct EchoResult {
  std::string text;
  bool fromOwner = false;
};
inline constexpr shell::Entry<EchoRequest, EchoResult> Echo{"Echo"};

TEST_F(ShellCommandsTest, ATypedEntryTakesItsRequestAndGivesItsResultOrNothing) {
  // Unregistered: nothing, and the program-wide state untouched.
  qj.DialogAccepted = true;
  EXPECT_FALSE(shell::isRegistered(Echo));
  EXPECT_FALSE(shell::run(Echo, SomeOwner, {"a"}));
  EXPECT_TRUE(qj.DialogAccepted);

  shell::registerEntry(Echo, [](QWidget* owner, const EchoRequest& r) -> std::optional<EchoResult> {
    if (r.text.empty()) return std::nullopt;  // as a window the user cancelled
    return EchoResult{r.text + r.text, owner == SomeOwner};
  });
  EXPECT_TRUE(shell::isRegistered(Echo));
  const std::optional<EchoResult> echoed = shell::run(Echo, SomeOwner, {"ab"});
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->text, "abab");
  EXPECT_TRUE(echoed->fromOwner);
  EXPECT_FALSE(shell::run(Echo, SomeOwner, {""}));
  // A command of the same name is another thing.
  EXPECT_FALSE(shell::isRegistered(shell::Entry{"Echo"}));

  // A scope puts the typed entries back too; clearing the table empties them.
  {
    shell::CommandTableScope inner;
    shell::clearCommands();
    EXPECT_FALSE(shell::run(Echo, nullptr, {"x"}));
  }
  EXPECT_EQ(shell::run(Echo, nullptr, {"x"})->text, "xx");
}

}  // namespace
