// The scripted step "command NAME" on a window with a ribbon and a pop-up menu: ribbon buttons, entries of a
// button's menu and pop-up entries are used by their object names, and an item the user could not reach (hidden,
// disabled, in the menu of a disabled button, unknown) fails the script with the reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "ui/modalform.h"
#include "ui/ribbon.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// Carries one item for each case the tests need: usable, disabled, hidden through its group, and
// an entry under a disabled button. Whatever really fires leaves its name in the trail.
class TRibbonWindow : public ui::ModalForm {
 public:
  explicit TRibbonWindow(std::vector<std::string>& trail) : ModalForm("TRibbonWindow"), trail_(trail) {
    auto* layout = new QVBoxLayout(this);
    Ribbon = new ui::Ribbon(this);
    layout->addWidget(Ribbon);
    Ribbon->addTab("Tab", "Plan");
    Ribbon->addGroup("Tab", "GrMain", "Konta");
    Ribbon->addLargeButton("GrMain", "BtnNowe", "&Nowe <Ins>");
    Ribbon->addLargeButton("GrMain", "BtnOff", "&Wyłączony");
    Ribbon->setItemEnabled("BtnOff", false);
    Ribbon->addLargeButton("GrMain", "BtnDrukuj", "&Drukuj");
    Ribbon->buttonMenu("BtnDrukuj");
    Ribbon->addMenuItem("BtnDrukuj", "Wdr185", "&5   185  Plan kont");
    Ribbon->addLargeButton("GrMain", "BtnMenuOff", "Menu");
    // The entry WdrOff is itself left enabled and visible. What keeps the user from it is the
    // disabled button above, so the refusal has to name the menu and not the entry.
    Ribbon->buttonMenu("BtnMenuOff");
    Ribbon->addMenuItem("BtnMenuOff", "WdrOff", "Wydruk");
    Ribbon->setItemEnabled("BtnMenuOff", false);
    Ribbon->addGroup("Tab", "GrHidden", "Ukryta");
    Ribbon->addLargeButton("GrHidden", "BtnUkryty", "Ukryty");
    // BtnUkryty is never hidden by its own name. Hiding the group is enough for the script to
    // report the button as hidden.
    Ribbon->setItemVisible("GrHidden", false);
    // One connection covers buttons and menu entries alike, because the signal carries the name of
    // the item used.
    QObject::connect(Ribbon, &ui::Ribbon::triggered, this,
                     [this](const QString& n) { trail_.push_back(n.toStdString()); });
    // The menu is never opened here. Its entry does not pass through the ribbon's signal, so it
    // needs a connection of its own to reach the trail.
    auto* popup = new QMenu(this);
    QAction* edit = popup->addAction("Edytuj");
    edit->setObjectName("PopEdytuj");
    QObject::connect(edit, &QAction::triggered, this, [this] { trail_.push_back("PopEdytuj"); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OkBtn");
    layout->addWidget(ok);
    setButtonResult(ok, ui::mrOk);
  }
  ui::Ribbon* Ribbon;

 private:
  std::vector<std::string>& trail_;
};

class ScriptCommand : public testing::Test {
 protected:
  ScriptCommand() { uitest::ensureApplication(); }
  std::vector<std::string> trail;
};

TEST_F(ScriptCommand, UsesRibbonButtonsMenuEntriesAndPopupEntriesByName) {
  ui::ScriptHost host({s::window(
      "TRibbonWindow", {s::command("BtnNowe"), s::command("Wdr185"), s::command("PopEdytuj"), s::command("OkBtn")})});
  // From here on ui::host() leads to the scripted host, so the scope must stand before the first
  // showModal().
  ui::HostScope scope(host);
  auto w = ui::create<TRibbonWindow>(trail);
  EXPECT_EQ(ui::host().showModal(*w), ui::mrOk);
  EXPECT_EQ(host.finish(), "");
  // OkBtn is played as the fourth command but has no handler that writes a name, so three entries
  // are expected; its effect is the mrOk result above.
  EXPECT_EQ(trail, (std::vector<std::string>{"BtnNowe", "Wdr185", "PopEdytuj"}));
  EXPECT_EQ(s::describe(s::command("Wdr185")), "command Wdr185");
}

struct Unreachable {
  const char* name;
  const char* problem;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Unreachable.
void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

class ScriptCommandRefused : public ScriptCommand, public testing::WithParamInterface<Unreachable> {};

TEST_P(ScriptCommandRefused, FailsWithTheReasonAndTriggersNothing) {
  ui::ScriptHost host({s::window("TRibbonWindow", {s::command(GetParam().name), s::command("OkBtn")})});
  ui::HostScope scope(host);
  auto w = ui::create<TRibbonWindow>(trail);
  ui::host().showModal(*w);
  const std::string report = host.finish();
  EXPECT_NE(report.find(GetParam().problem), std::string::npos) << report;
  // Neither the refused command nor OkBtn may leave a name, so an empty trail proves that the item
  // was not fired before the failure was reported.
  EXPECT_TRUE(trail.empty());
}

// The item name doubles as the test's suffix, so it must be unique among the rows and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Items, ScriptCommandRefused,
                         testing::Values(Unreachable{"BtnOff", "command BtnOff is disabled"},
                                         Unreachable{"BtnUkryty", "command BtnUkryty is hidden"},
                                         Unreachable{"WdrOff", "the menu of command WdrOff is on a disabled button"},
                                         Unreachable{"BtnNic", "window TRibbonWindow has no command BtnNic"}),
                         [](const testing::TestParamInfo<Unreachable>& i) { return std::string(i.param.name); });

}  // namespace
