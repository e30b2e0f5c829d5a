// The help and link commands: the table of addresses and the command functions over it.
#include "QJ_Linki.h"

#include "ui/host.h"

namespace {

// The parts are put together as they are, with no slash added or removed, so host and path must
// agree on it: `TaxPortal` ends without one and its paths begin with "/", while `VatStatusService`
// already ends with one and is followed directly by "?".
std::string join(std::string_view host, std::string_view path) { return std::string(host) + std::string(path); }

// The first field is the key by which `RunLinkCommand` finds an entry, and each command function
// below passes its own name as that key. The names must therefore be unique and spelled exactly
// alike in both places; with a duplicate, the earlier entry would win.
std::vector<LinkCommand> makeCommands() {
  using namespace LinkHosts;
  // Three entries open the same start topic. Because the address comes from `HelpAddress`,
  // `RunLinkCommand` recognises it as a help page and not as a web link.
  const std::string help = HelpAddress(HelpTopicStart);
  return {
      {"RibkaHelpButtonClick", "", help, LinkFocus::Journal},
      {"PomocOnline1Click", "Pomoc On-line", help, LinkFocus::Journal},
      {"BtnPlikPomocyClick", "Pomoc On-line < F1 >", help, LinkFocus::Journal},
      {"CompanyGridsHelp", "", HelpAddress(HelpTopicCompany), LinkFocus::Unchanged},
      {"StronaGlownaClick", MakerSiteCaption, join(MakerSite, "/"), LinkFocus::Journal},
      {"LinkEDeklaracjeClick", "E-Deklaracje", join(TaxPortal, "/e-deklaracje"), LinkFocus::Journal},
      {"LinkInforClick", "INFOR", std::string(PublisherInfor), LinkFocus::Journal},
      {"LinkGofinClick", "GOFIN", std::string(PublisherGofin), LinkFocus::Journal},
      {"Link1MF_JPKClick", "Ministerstwo Finansów - JPK", join(TaxPortal, "/jednolity-plik-kontrolny/jpk_vat/"),
       LinkFocus::Journal},
      {"Link2MF_JPKClick", "Ministerstwo Finansów - JPK - Aplikacje do pobrania",
       join(TaxPortal, "/jednolity-plik-kontrolny/aplikacje-do-pobrania/"), LinkFocus::Journal},
      {"Link3MF_JPKClick", "Krajowa Administracja Skarbowa -Struktury JPK",
       join(GovernmentPortal, "/web/kas/struktury-jpk"), LinkFocus::Journal},
      {"Link_eSprawozdaniaAplikacjaClick",
       "Aplikacja e-Sprawozdania Finansowe - dla zalączników 1,4,5,6 - zgodnie ze schematmi w wersji 1_2",
       join(EFilingApplication, "/ap/#/step2-start"), LinkFocus::Journal},
      {"Link_eSprawozdaniaClick", "e-Sprawozdania Finansowe - strona główna",
       join(TaxPortal, "/e-sprawozdania-finansowe/aplikacja/"), LinkFocus::Journal},
      {"Link_eSprawozdaniaStrukturyClick", "Struktury e-Sprawozdań- schemat 1_2",
       join(GovernmentPortal, "/web/kas/struktury-e-sprawozdan"), LinkFocus::Journal},
      {"Link1MF_ESprawozdClick", "System EKRS - Sprawozdania dla osób NIEfizycznych", std::string(CourtRegisterFiling),
       LinkFocus::Journal},
      {"LinkPodpisZaufanyClick", "Podpisywanie dokumentów Profilem zaufanym",
       join(GovernmentPortal, "/web/uslugi/podpisz-dokument-elektronicznie-wykorzystaj-podpis-zaufany"),
       LinkFocus::Journal},
      {"LinkMoneyClick", "Money - kursy NBP", join(FinancialNews, "/pieniadze/nbparch/srednie/"), LinkFocus::Journal},
      {"PopVat2Click", "MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym",
       join(VatStatusService, "?link=VAT&;"), LinkFocus::CompanyNip},
  };
}

// Opens the address of a command that is in the table.
LinkFocus run(std::string_view name) {
  // An unknown name opens nothing and ends as `Unchanged`, so a misspelled key here shows up only
  // as a command without effect.
  const auto focus = RunLinkCommand(name);
  return focus.value_or(LinkFocus::Unchanged);
}

}  // namespace

const std::vector<LinkCommand>& LinkCommands() {
  // The table is built at the first call and lives until the program ends, so the returned
  // reference and the texts in it stay valid.
  static const std::vector<LinkCommand> commands = makeCommands();
  return commands;
}

// The topic is appended without any escaping, so it must already be fit for an address:
// "Firma.html" gives the help page followed by "?Firma.html".
std::string HelpAddress(std::string_view topic) {
  return std::string(LinkHosts::MakerHelpPage) + "?" + std::string(topic);
}

// Takes a topic directly, without a table entry, so topics that no command uses can be opened too;
// no focus is reported back.
void OpenHelpTopic(std::string_view topic) { ui::host().openHelp(HelpAddress(topic)); }

void CloseHelpWindows() { ui::host().closeHelpWindows(); }

// Names are compared exactly, including case, and the search ends at the first match.
std::optional<LinkFocus> RunLinkCommand(std::string_view name) {
  const std::string helpPage(LinkHosts::MakerHelpPage);
  for (const LinkCommand& c : LinkCommands())
    if (c.name == name) {
      // The address decides the way it is opened, not the command's name. The "?" belongs to the
      // tested prefix, so only a help page with a topic goes to the help viewer; the maker's home
      // page, on the same host, goes to the shell. A new entry made with `HelpAddress` needs no
      // change here.
      if (c.address.starts_with(helpPage + "?")) ui::host().openHelp(c.address);
      else ui::host().shellOpen(c.address);
      // The focus comes from the table alone and does not depend on whether the page really
      // opened.
      return c.focus;
    }
  // Differs from `Unchanged`, which a known command can return after opening its page.
  return std::nullopt;
}

// These functions only pass their own name on; address and focus are changed in `makeCommands`,
// and renaming one means changing its key there as well.
LinkFocus RibkaHelpButtonClick() { return run("RibkaHelpButtonClick"); }
LinkFocus PomocOnline1Click() { return run("PomocOnline1Click"); }
LinkFocus BtnPlikPomocyClick() { return run("BtnPlikPomocyClick"); }
// The one entry whose focus is `Unchanged`, so the grid that asked for help keeps it.
LinkFocus CompanyGridsHelp() { return run("CompanyGridsHelp"); }
LinkFocus StronaGlownaClick() { return run("StronaGlownaClick"); }
LinkFocus LinkEDeklaracjeClick() { return run("LinkEDeklaracjeClick"); }
LinkFocus LinkInforClick() { return run("LinkInforClick"); }
LinkFocus LinkGofinClick() { return run("LinkGofinClick"); }
LinkFocus Link1MF_JPKClick() { return run("Link1MF_JPKClick"); }
LinkFocus Link2MF_JPKClick() { return run("Link2MF_JPKClick"); }
LinkFocus Link3MF_JPKClick() { return run("Link3MF_JPKClick"); }
LinkFocus Link_eSprawozdaniaAplikacjaClick() { return run("Link_eSprawozdaniaAplikacjaClick"); }
LinkFocus Link_eSprawozdaniaClick() { return run("Link_eSprawozdaniaClick"); }
LinkFocus Link_eSprawozdaniaStrukturyClick() { return run("Link_eSprawozdaniaStrukturyClick"); }
LinkFocus Link1MF_ESprawozdClick() { return run("Link1MF_ESprawozdClick"); }
LinkFocus LinkPodpisZaufanyClick() { return run("LinkPodpisZaufanyClick"); }
LinkFocus LinkMoneyClick() { return run("LinkMoneyClick"); }
// The address is fixed and carries no tax number; the result `CompanyNip` sends the focus to that
// field.
LinkFocus PopVat2Click() { return run("PopVat2Click"); }
