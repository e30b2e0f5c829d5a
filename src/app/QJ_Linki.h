// The online help and the web links of the main window. Each link hands one address to the desktop's shell
// ("open", through ui::host().shellOpen), so that the user's default browser shows it; a help page goes through
// ui::host().openHelp, which starts the help viewer of the setting "HelpProgram" as the program's own process
// (closed at the end of the program, CloseHelpWindows) or, without one, hands the page to the desktop as a link.
// Nothing is downloaded or read back, and the result of the shell call is not looked at.
//
// The hosts are this installation's configuration (LinkHosts below, the one place to change them); the paths,
// queries and help topics after them are fixed. A help address is the help page, "?" and a topic.
//
// Each command is a function with the name of the command it serves, so that the main window only connects its
// ribbon and navigation-bar items to them. What gets the focus afterwards is the main window's business: each
// function says it (LinkFocus), and the main window does it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The hosts and pages of the addresses: configuration values of the installation.
namespace LinkHosts {
// The maker's site (home page and online help).
inline constexpr std::string_view MakerSite = "https://www.qjp.example";
inline constexpr std::string_view MakerSiteCaption = "www.qjp.example";  // the caption of its ribbon button
// The online help page; a topic follows it after "?".
inline constexpr std::string_view MakerHelpPage = "https://www.qjp.example/pomoc/index.html";
// The tax portal, the government portal, the ministry's e-filing application and its VAT-status service.
inline constexpr std::string_view TaxPortal = "https://www.podatki.gov.pl";
inline constexpr std::string_view GovernmentPortal = "https://www.gov.pl";
inline constexpr std::string_view EFilingApplication = "https://e-sprawozdania.mf.gov.pl";
inline constexpr std::string_view VatStatusService = "https://ppuslugi.mf.gov.pl/";
// The court register's e-filing system.
inline constexpr std::string_view CourtRegisterFiling = "https://ekrs.ms.gov.pl/";
// The publishers and the financial news site with the exchange-rate archive.
inline constexpr std::string_view PublisherInfor = "https://www.infor.pl/";
inline constexpr std::string_view PublisherGofin = "https://www.gofin.pl/";
inline constexpr std::string_view FinancialNews = "https://www.money.pl";
}  // namespace LinkHosts

// The help topics.
inline constexpr std::string_view HelpTopicStart = "wstep.html";          // the program's help
inline constexpr std::string_view HelpTopicCompany = "Firma.html";        // the company and partner grids
inline constexpr std::string_view HelpTopicSettings = "Ustawienia.html";  // the settings dialog
inline constexpr std::string_view HelpTopicTaxAdvances = "Pit5.html";     // the partners' tax-advance windows

// What the main window focuses after a command.
enum class LinkFocus {
  Journal,     // the ribbon tab "Księgowość" becomes active and the journal grid gets the focus
  CompanyNip,  // the company's NIP field gets the focus
  Unchanged,   // nothing else changes
};

// One help or link command: its name, the caption of its ribbon item or menu entry (empty for a key or a button
// without text), its address and what is focused afterwards.
struct LinkCommand {
  std::string_view name;
  std::string_view caption;
  std::string address;
  LinkFocus focus;
};

// Every help and link command of the main window, in the order of the ribbon.
const std::vector<LinkCommand>& LinkCommands();

// The address of a help topic: the help page, "?" and the topic.
std::string HelpAddress(std::string_view topic);

// Opens a help topic; the result of the shell is not looked at.
void OpenHelpTopic(std::string_view topic);

// Closes the help the program opened in viewers of its own (the end of the program); the desktop's browser keeps
// its pages.
void CloseHelpWindows();

// Runs the command of that name (LinkCommands()); nothing when there is no such command.
std::optional<LinkFocus> RunLinkCommand(std::string_view name);

// ---- the commands ---------------------------------------------------------------------------------------------
// Help: the ribbon's help button and F1 in the journal grid; "Pomoc On-line"; the navigation-bar item "Pomoc
// On-line < F1 >" (its ribbon button "Plik pomocy" is hidden and disabled).
LinkFocus RibkaHelpButtonClick();
LinkFocus PomocOnline1Click();
LinkFocus BtnPlikPomocyClick();
// F1 in the company and partner grids of the backstage view.
LinkFocus CompanyGridsHelp();
// Links.
LinkFocus StronaGlownaClick();
LinkFocus LinkEDeklaracjeClick();
LinkFocus LinkInforClick();
LinkFocus LinkGofinClick();
LinkFocus Link1MF_JPKClick();
LinkFocus Link2MF_JPKClick();
LinkFocus Link3MF_JPKClick();
LinkFocus Link_eSprawozdaniaAplikacjaClick();
LinkFocus Link_eSprawozdaniaClick();
LinkFocus Link_eSprawozdaniaStrukturyClick();
LinkFocus Link1MF_ESprawozdClick();
LinkFocus LinkPodpisZaufanyClick();
LinkFocus LinkMoneyClick();
// The drop-down entry of the "&GUS" button: the VAT status of a tax number.
LinkFocus PopVat2Click();

// The two menu entries that are defined hidden and disabled and do nothing.
inline constexpr std::string_view HiddenJpkCheckCaption = "Wstępna weryfikacja plików JPK (2) - 2017r";
inline constexpr std::string_view HiddenKrsStatusCaption = "KRS -Sprawdź status podmiotu - NIP jako parametr";
