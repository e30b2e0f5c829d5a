// The help and link commands under the scripted host: each command hands its address to the shell and says
// what the main window focuses afterwards.
#include <gtest/gtest.h>

#include "CheckedScriptHost.h"
#include "QJ_Linki.h"
#include "ui/scripthost.h"

namespace {

// One row of the table below. The command is held as a function pointer, so the test calls it
// directly and not through its name; address and focus are what that call must produce.
struct LinkCase {
  const char* name;
  LinkFocus (*command)();
  std::string address;
  LinkFocus focus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkCase. A failing case is then reported by its command name.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// The page name follows the question mark, so Help + "wstep.html" ends in "?wstep.html". The hosts
// come from the same LinkHosts constants as elsewhere, so the cases check which host is chosen and
// what follows it, not how the host itself is spelled.
const std::string Help = std::string(LinkHosts::MakerHelpPage) + "?";
const std::string Tax = std::string(LinkHosts::TaxPortal);
const std::string Gov = std::string(LinkHosts::GovernmentPortal);

class LinkCommandCase : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkCommandCase, OpensItsAddressThroughTheShell) {
  // Each case has its own host, so a count of one means that this command opened exactly one
  // address. The count is an ASSERT because back() on an empty list would be undefined.
  const LinkCase& c = GetParam();
  ui::ScriptHost host;
  ui::HostScope scope(host);
  EXPECT_EQ(c.command(), c.focus);
  ASSERT_EQ(host.shown().size(), 1u);
  EXPECT_EQ(host.shown().back(), "shell-open " + ui::script::quoted(c.address));
  EXPECT_EQ(host.finish(), "");
}

// The rows are written out by hand and not taken from LinkCommands(), so a new command needs its
// own row here. The lambda turns the command name into the end of the test name, which must be
// unique and hold only letters, digits and underscores; the address would not do, as the first
// three rows share one.
INSTANTIATE_TEST_SUITE_P(
    Commands, LinkCommandCase,
    testing::Values(
        LinkCase{"RibkaHelpButtonClick", RibkaHelpButtonClick, Help + "wstep.html", LinkFocus::Journal},
        LinkCase{"PomocOnline1Click", PomocOnline1Click, Help + "wstep.html", LinkFocus::Journal},
        LinkCase{"BtnPlikPomocyClick", BtnPlikPomocyClick, Help + "wstep.html", LinkFocus::Journal},
        LinkCase{"CompanyGridsHelp", CompanyGridsHelp, Help + "Firma.html", LinkFocus::Unchanged},
        LinkCase{"StronaGlownaClick", StronaGlownaClick, std::string(LinkHosts::MakerSite) + "/", LinkFocus::Journal},
        LinkCase{"LinkEDeklaracjeClick", LinkEDeklaracjeClick, Tax + "/e-deklaracje", LinkFocus::Journal},
        LinkCase{"LinkInforClick", LinkInforClick, std::string(LinkHosts::PublisherInfor), LinkFocus::Journal},
        LinkCase{"LinkGofinClick", LinkGofinClick, std::string(LinkHosts::PublisherGofin), LinkFocus::Journal},
        LinkCase{"Link1MF_JPKClick", Link1MF_JPKClick, Tax + "/jednolity-plik-kontrolny/jpk_vat/", LinkFocus::Journal},
        LinkCase{"Link2MF_JPKClick", Link2MF_JPKClick, Tax + "/jednolity-plik-kontrolny/aplikacje-do-pobrania/",
                 LinkFocus::Journal},
        LinkCase{"Link3MF_JPKClick", Link3MF_JPKClick, Gov + "/web/kas/struktury-jpk", LinkFocus::Journal},
        LinkCase{"Link_eSprawozdaniaAplikacjaClick", Link_eSprawozdaniaAplikacjaClick,
                 std::string(LinkHosts::EFilingApplication) + "/ap/#/step2-start", LinkFocus::Journal},
        LinkCase{"Link_eSprawozdaniaClick", Link_eSprawozdaniaClick, Tax + "/e-sprawozdania-finansowe/aplikacja/",
                 LinkFocus::Journal},
        LinkCase{"Link_eSprawozdaniaStrukturyClick", Link_eSprawozdaniaStrukturyClick,
                 Gov + "/web/kas/struktury-e-sprawozdan", LinkFocus::Journal},
        LinkCase{"Link1MF_ESprawozdClick", Link1MF_ESprawozdClick, std::string(LinkHosts::CourtRegisterFiling),
                 LinkFocus::Journal},
        LinkCase{"LinkPodpisZaufanyClick", LinkPodpisZaufanyClick,
                 Gov + "/web/uslugi/podpisz-dokument-elektronicznie-wykorzystaj-podpis-zaufany", LinkFocus::Journal},
        LinkCase{"LinkMoneyClick", LinkMoneyClick,
                 std::string(LinkHosts::FinancialNews) + "/pieniadze/nbparch/srednie/", LinkFocus::Journal},
        LinkCase{"PopVat2Click", PopVat2Click, std::string(LinkHosts::VatStatusService) + "?link=VAT&;",
                 LinkFocus::CompanyNip}),
    [](const testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

TEST(LinkCommands, EveryCommandRunsByItsNameAndAnUnknownNameOpensNothing) {
  uitest::CheckedScriptHost host;
  // One host collects the addresses of the whole loop, so back() is the one just opened.
  for (const LinkCommand& c : LinkCommands()) {
    EXPECT_EQ(RunLinkCommand(c.name), c.focus) << c.name;
    EXPECT_EQ(host.shown().back(), "shell-open " + ui::script::quoted(c.address)) << c.name;
  }
  // Taken before the unknown name is tried. Equality with the size of the table shows that no
  // command opened two addresses or none; the same count afterwards shows that the unknown name
  // added nothing.
  const std::size_t opened = host.shown().size();
  EXPECT_EQ(opened, LinkCommands().size());
  EXPECT_FALSE(RunLinkCommand("LinkNieznanyClick"));
  EXPECT_EQ(host.shown().size(), opened);
}

TEST(LinkCommands, TheShellsAnswerIsNotLookedAt) {
  ui::ScriptHost host;
  // The shell reports failure here, yet the command must still return its usual focus and leave
  // the host with nothing to report.
  host.setShellOpenResult(false);
  ui::HostScope scope(host);
  EXPECT_EQ(LinkMoneyClick(), LinkFocus::Journal);
  EXPECT_EQ(host.finish(), "");
}

}  // namespace
