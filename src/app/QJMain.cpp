// The main window: its frame, the program start, the company-year and the commands of the frame.
#include "QJMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "JournalView.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "PrintDispatcher.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "YearsList.h"
#include "db/packet.h"
#include "qjPasw.h"
#include "qjRok.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "qjUstaw.h"
#include "qjUzytk.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

TfrmMain* frmMain = nullptr;

namespace {

using ui::qs;

// The warning text of the program's stop when the table engine cannot start.
std::string CriticalStartText(const std::string& message) {
  return message +
         "\r\rBłąd krytyczny.\rProblem podczas próby inicjowania obsługi baz danych.\r\rIstnieje kolizja z innym "
         "uruchomionym programem.\rZamknij inne programy spróbuj uruchomić je w innej kolejności.\r\rProgram zostanie "
         "ZATRZYMANY.\r\r- zamknij wszystkie programy\r- zamknij komputer \r- spróbuj ponownie uruchomić program.\r\r"
         "Jeśli próba się nie powiedzie - \rskontaktuj się z autorem programu.";
}

const std::string StopText = "Program zostanie ZATRZYMANY.";

// The ribbon commands that a company-year which failed to open leaves disabled.
const char* const CommandsOfAnOpenYear[] = {
    "RibBtnNowy",       "RibBtnOdksieguj",       "RibBtnPopraw",          "RibBtnUsun",
    "Kontrahenci1",     "Plankont1",             "RibBtnRozrachunki",     "RibBtnSubItemWydruki",
    "RibBtnSubItemSzablony", "RenumeracjaLpdziennika", "LargeBtnNarzArchiwum", "dxBarLargeButtonOpcjeZamknijRok",
    "dxBarLargeButtonOpcjePobierz", "dxBarLargeButtonOpcjeJPK_SprzZak"};

const char* const GridPrefix = "gvGridMaster";

// The start company becomes the loaded company (symbol, folder, caption); its folders are made when missing.
void LoadStartCompany() {
  qj.CompanySymbol = StartCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
  qj.CompanyCaption = std::string(StartCompanySymbol) + " - " + StartCompanyShortName;
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
}

}  // namespace

// Shows the current document in the status line whenever the headers' current record moves or changes.
class TfrmMain::HeaderObserver : public db::DatasetObserver {
 public:
  explicit HeaderObserver(TfrmMain& window) : window_(window), headers_(DM != nullptr ? &DM->cdsNotyRejT : nullptr) {
    if (headers_ != nullptr) headers_->addObserver(this);
  }
  ~HeaderObserver() override {
    if (headers_ != nullptr) headers_->removeObserver(this);
  }
  HeaderObserver(const HeaderObserver&) = delete;
  HeaderObserver& operator=(const HeaderObserver&) = delete;

  void currentChanged() override { window_.UpdateStatusLine(); }
  void endReset() override { window_.UpdateStatusLine(); }
  void datasetDestroyed() override { headers_ = nullptr; }

 private:
  TfrmMain& window_;
  db::Dataset* headers_;
};

// ---- the frame ------------------------------------------------------------------------------------------------

TfrmMain::TfrmMain(std::string programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
  frmMain = this;
  setObjectName("frmMain");
  setWindowTitle(qs(qj.SystemCaption));
  resize(1240, 780);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Ribbon = new ui::Ribbon(central);
  Ribbon->setObjectName("dxRibbon1");
  buildRibbon();
  column->addWidget(Ribbon);

  auto* split = new QSplitter(Qt::Horizontal, central);
  NavBar = new ui::NavBar(split);
  NavBar->setObjectName("dxNavBar1");
  buildNavBar();
  NavBar->setMinimumWidth(170);
  split->addWidget(NavBar);

  auto* journal = new QWidget(split);
  buildJournalControls(journal);
  split->addWidget(journal);
  split->setStretchFactor(1, 1);
  split->setSizes({190, 1050});
  column->addWidget(split, 1);
  setCentralWidget(central);

  StatusBar1 = new ui::StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  // The panels' widths, widened where this desktop's font needs more room for a document's number, date and
  // total.
  const QFontMetrics metrics(StatusBar1->font());
  const std::pair<int, const char*> panels[] = {{300, ""},
                                                {160, "Dow.: 00-00-00000-BO"},
                                                {110, "Data: 2019-12-31"},
                                                {130, "Suma: -9999999.99"},
                                                {400, ""}};
  for (const auto& [width, sample] : panels) {
    const int needed = metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16;
    const int panel = StatusBar1->addTextPanel(std::max(width, needed));
    // In a narrow window the company and the description give way, not the number, date and total.
    auto* label = StatusBar1->findChild<QLabel*>(QString("Panel%1").arg(panel));
    if (*sample != '\0' && label != nullptr) label->setMinimumWidth(std::max(width, needed));
  }
  StatusBar1->addKeyStatePanel();
  setStatusBar(StatusBar1);

  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) { RunCommand(name); });
  connect(NavBar, &ui::NavBar::linkClicked, this, [this](const QString& name) { RunCommand(name); });
  headerObserver_ = std::make_unique<HeaderObserver>(*this);

  ui::runGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  ui::setExceptionHook({});
  headerObserver_.reset();
  for (QObject* watched : std::initializer_list<QObject*>{GridMaster->view(), GridMaster->view()->viewport(), edtSzukaj,
                                                          TabControl2, cxComboBox2})
    watched->removeEventFilter(this);
  GridMaster->setDataset(nullptr);
  GridDetail->setDataset(nullptr);
  if (frmMain == this) frmMain = nullptr;
}

void TfrmMain::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  r.addTab("RibkaTabKsiegowosc", "Księgowość");
  r.addTab("RibkaTabOpcje", "Opcje");

  r.addGroup("RibkaTabKsiegowosc", "RibGrDokumenty", "Dokumenty");
  r.addLargeButton("RibGrDokumenty", "RibBtnNowy", "&Nowy   <Ins>");
  r.addMenuItem("RibBtnNowy", "BtnNowy10", "&10-  SPRZEDAŻ VAT ");
  r.addMenuItem("RibBtnNowy", "RibNowy11", "11-  Korekta faktury sprzedaży z grupy 10");
  r.addMenuItem("RibBtnNowy", "BtnNowy13",
                "13- E-Deklaracja VAT-27 -  Sprzedaż - Odwrotne obciążenie - Podatnikiem jest nabywca towarów/usług");
  r.addMenuItem("RibBtnNowy", "BtnNowy14",
                "14- E-Deklaracja  VAT-UE - Transakcje  wewnątrzwspólnotowe WDT, WNT, DPK, DPKa ");
  r.addMenuItem("RibBtnNowy", "BtnNowy15", "15- Korekta sprzedaży z grupy 10 -Do załącznika VAT-7 ZD - złe długi (-/+)");
  r.addMenuSeparator("RibBtnNowy");
  r.addMenuItem("RibBtnNowy", "BtnNowy20", "&20-  ZAKUPY VAT ");
  r.addMenuItem("RibBtnNowy", "BtnNowy21", "21-  Korekta rejestru - Zakupy VAT ");
  r.addMenuItem("RibBtnNowy", "BtnNowy22",
                "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy - 20% - 75% - 100%  koszt podatkowy");
  r.addMenuItem("RibBtnNowy", "BtnNowy23",
                "23-  ZAKUPY VAT-Typ zakupu=1 -wylicz.wg współcz.- prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i "
                "ZW.");
  r.addMenuSeparator("RibBtnNowy");
  r.addSubMenu("RibBtnNowy", "BtnNowyZSTrwSub", "ZAKUPY ŚRODKÓW TRWAŁYCH  VAT ( gr. 25 / 26 / 27)");
  r.addMenuItem("BtnNowyZSTrwSub", "BtnNowy25", "2&5-  ZAKUPY ŚRODKÓW TRWAŁYCH  VAT ");
  r.addMenuItem("BtnNowyZSTrwSub", "BtnNowy26", "26-  ZAKUPY ŚR.TRWAŁYCH  50% VAT  - samochód osobowy");
  r.addMenuItem("BtnNowyZSTrwSub", "BtnNowy27",
                "27-  ZAKUPY ŚR.TRW.-Typ zak.=1-wylicz.wg współcz.-prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i "
                "ZW.");
  r.addMenuSeparator("RibBtnNowy");
  r.addMenuItem("RibBtnNowy", "BtnNowy30", "&30-  Bank -  Import wyciągów bankowych");
  r.addMenuItem("RibBtnNowy", "BtnNowy40", "&40-  Inne  - Import z dodatku NBP");
  r.addMenuItem("RibBtnNowy", "BtnNowy60", "&60-  Kasa KP / KW - Import z dodatku KP-KW");
  r.addMenuItem("RibBtnNowy", "BtnNowy70", "&70-  Noty Księgowe - sprzedaż");
  r.addMenuItem("RibBtnNowy", "BtnNowy80", "&80-  Zapisy transakcji i rozliczeń  NIE wchodzące do rozrachunków");
  r.addMenuSeparator("RibBtnNowy");
  r.addMenuItem("RibBtnNowy", "BtonNowyKlonXX", "&KLON-  Kopiuj dane z bieżącej pozycji do listy sklonowanych dowodów");
  r.addMenuItem("RibBtnNowy", "BtonNowyXX", "&XX-  Lista sklonowanych dowodów - dodaj nowy dowód za wybrany miesiąc");
  r.addLargeButton("RibGrDokumenty", "RibBtnPopraw", "&Edytuj         <Enter>");
  r.addLargeButton("RibGrDokumenty", "RibBtnOdksieguj", "&Od/Księguj <Spacja>")
      ->setToolTip("Odksięguj / Zaksięguj wybrany dowód. Użyj skrótu CTRL + SPACJA");
  r.addLargeButton("RibGrDokumenty", "RibBtnUsun", "&Usuń           <Del> ");

  r.addGroup("RibkaTabKsiegowosc", "RibGrWydruki", "Wydruki");
  r.addLargeButton("RibGrWydruki", "RibBtnSubItemWydruki", "&Drukuj");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuDziennik125", "&M   125a/b- Dziennik - wybrany miesiąc ");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuDziennikZpoz", "&P    126a/b- Dziennik (z pozycjami) okres Od.. Do .. ");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuDziennikWybr", "&O   127 -      Wybrany Dziennik - okres Od.. Do..");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuListaDow210",
                "&L   210-     Lista Dowodów ( od początku roku do bieżącego miesiąca )");
  r.addMenuSeparator("RibBtnSubItemWydruki");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenu150", "&A   150-     ANALITYKA- wybrany okres Od..Do..");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenu152", "&E    152-     SYNTETYKA - wybrany okres Od..Do..");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenu154", "&O   154-     Zestawienie Obrotów i Sald - wybrany okres Od..Do..");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuBO158", "&B   158-     Bilans Otwarcia");
  r.addMenuSeparator("RibBtnSubItemWydruki");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenu156Kasa", "&1     156-     Raport KASOWY");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenu157Bank", "&2     157-     Wyciąg BANKOWY");
  r.addMenuSeparator("RibBtnSubItemWydruki");
  r.addSubMenu("RibBtnSubItemWydruki", "SubMenu201RZiS", "RACHUNEK ZYSKÓW I STRAT");
  r.addMenuItem("SubMenu201RZiS", "BtnSubMenuRZiSKalk", "&K   201-    RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny)");
  r.addMenuItem("SubMenu201RZiS", "BtnSubMenuRZiSPorown", "&P   203-    RACHUNEK ZYSKÓW I STRAT (wariant porównawczy");
  r.addSubMenu("RibBtnSubItemWydruki", "SubMenu203Bilans", "BILANS");
  r.addMenuItem("SubMenu203Bilans", "BtnSubMenuBilans203a", "&1   203a-    BILANS - (wersja pełna)");
  r.addMenuItem("SubMenu203Bilans", "BtnSubMenuBilans203c", "&3   203c-    BILANS - (wersja uproszczona)");
  r.addMenuSeparator("RibBtnSubItemWydruki", "SeparatorWdrVAT");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuSprz170", "&S   170-  SPRZEDAŻ (10, 11, 12, 13, 14, 15)");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuZakup160", "&Z   160-  ZAKUPY (20, 21, 22, 23)");
  r.addMenuItem("RibBtnSubItemWydruki", "BtnSubMenuSrTrw165", "&T   165-  ZAKUPY ŚRODKÓW TRWAŁYCH (25, 26, 27)");
  r.addSubMenu("RibBtnSubItemWydruki", "SubMenuVAT",
               "Deklaracje   VAT-7 / VAT UE  / VAT-UEK /  VAT-27  -      E-Deklaracje");
  r.addMenuItem("SubMenuVAT", "BtnSubMenuVAT7", "&V   VAT-7     Deklaracja (miesięczna / kwartalna ) wg ustawień Firmy");
  r.addLargeButton("RibGrWydruki", "RibBtnSubItemSzablony", "Sza&blony");
  r.addMenuItem("RibBtnSubItemSzablony", "BtnSzablSprz", "&S   SPRZEDAŻ (10)");
  r.addMenuItem("RibBtnSubItemSzablony", "BtnSzablZak", "&Z   ZAKUPY i ZAKUPY ŚRODKÓW TRWAŁYCH (20, 21, 25)");

  r.addGroup("RibkaTabKsiegowosc", "RibGrRozrachunki", "Rozrachunki");
  r.addLargeButton("RibGrRozrachunki", "RibBtnRozrachunki", "&Rozrachunki <F5>");

  r.addGroup("RibkaTabKsiegowosc", "RibGrNarzedzia", "Narzędzia");
  r.addLargeButton("RibGrNarzedzia", "RibBtnSubItemNarzedzia", "Narzędzi&a");
  r.addMenuItem("RibBtnSubItemNarzedzia", "LargeBtnNarzAwaryjIndeks", "&Awaryjna reindeksacja danych");
  r.addMenuItem("RibBtnSubItemNarzedzia", "LargeBtnNarzArchiwum", "Archiwum głównych baz danych");
  r.addMenuItem("RibBtnSubItemNarzedzia", "RenumeracjaLpdziennika",
                "&Renumeracja  Lp  dziennika (np. po usunięciu dowodu )");
  r.addSmallButton("RibGrNarzedzia", "RibBtnDodImport", "Import z programów");
  r.addSmallButton("RibGrNarzedzia", "RibBtnAdministrator", "Zmiana h&asła");
  // The ribbon's help button.
  r.addSmallButton("RibGrNarzedzia", "RibkaHelpButton", "Pomoc <F1>")->setToolTip("System pomocy");

  // The fifth group names the loaded company.
  r.addGroup("RibkaTabKsiegowosc", "RibGrFirma", " ");
  r.addSmallButton("RibGrFirma", "Kontrahenci1", "Kontrahenci <F3>");
  r.addSmallButton("RibGrFirma", "Plankont1", "Plan Kont  <F4>");
  r.addLargeButton("RibGrFirma", "RibBtnUstawienia", "&Ustawienia < F8 >");

  r.addGroup("RibkaTabKsiegowosc", "RibGrKoniec", "Koniec");
  r.addLargeButton("RibGrKoniec", "RibBtnZakoncz", "&Zakończ");

  r.addGroup("RibkaTabOpcje", "RibGrOpcjeRok", "Rok obrachunkowy");
  r.addLargeButton("RibGrOpcjeRok", "dxBarLargeButtonOpcjeZamknijRok",
                   "&Zamknij rok-utwórz bilans zamknięcia roku za m-c grudzień");
  // The settlements again, with the manual updates of the settlements that stay disabled.
  r.addGroup("RibkaTabOpcje", "RibGrOpcjeRozrachunki", "Rozrachunki");
  r.addLargeButton("RibGrOpcjeRozrachunki", "RibBtnModulRozrachunki", "&Moduł rozrachunki <F5>");
  r.buttonMenu("RibBtnModulRozrachunki", true);
  r.addMenuItem("RibBtnModulRozrachunki", "BtnSubMenuRozrachunkiAktualizODB", "Aktualizacja rozrachunków z &ODBIORCAMI");
  r.addMenuItem("RibBtnModulRozrachunki", "BtnSubMenuRozrachunkiAktualizDOST",
                "&Aktualizacja rozrachunków z &DOSTAWCAMI");
  r.setItemEnabled("BtnSubMenuRozrachunkiAktualizODB", false);
  r.setItemEnabled("BtnSubMenuRozrachunkiAktualizDOST", false);
  r.addGroup("RibkaTabOpcje", "RibGrOpcjeImport", "Import");
  r.addLargeButton("RibGrOpcjeImport", "dxBarLargeButtonOpcjePobierz", "Import z programów");
  r.addGroup("RibkaTabOpcje", "RibGrOpcjeJPK", "JPK");
  r.addLargeButton("RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_SprzZak", "Ewidencja zakupu i sprzedaży VAT- JPK_VAT (3)");
  r.addLargeButton("RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_KR", "Księgi rachunkowe  JPK_KR (1)");
  r.setItemEnabled("dxBarLargeButtonOpcjeJPK_KR", false);
  buildLinksTab();
  r.setCurrentTab("RibkaTabKsiegowosc");
}

// The online help and the web links. A button or menu entry named X runs the command XClick (QJ_Linki.h).
void TfrmMain::buildLinksTab() {
  ui::Ribbon& r = *Ribbon;
  const auto caption = [](std::string_view command) {
    for (const LinkCommand& c : LinkCommands())
      if (c.name == command) return qs(c.caption);
    return QString();
  };
  r.addTab("RibkaTabPomoc", "Pomoc");

  r.addGroup("RibkaTabPomoc", "RibGrPomoc", "Pomoc");
  r.addLargeButton("RibGrPomoc", "PomocOnline1", caption("PomocOnline1Click"));
  r.addLargeButton("RibGrPomoc", "BtnPlikPomocy", "Plik pomocy");
  r.setItemVisible("BtnPlikPomocy", false);
  r.setItemEnabled("BtnPlikPomocy", false);
  r.addLargeButton("RibGrPomoc", "StronaGlowna", caption("StronaGlownaClick"));

  r.addGroup("RibkaTabPomoc", "RibGrLinkiDeklaracje", "Deklaracje i JPK");
  r.addLargeButton("RibGrLinkiDeklaracje", "LinkEDeklaracje", caption("LinkEDeklaracjeClick"));
  r.addLargeButton("RibGrLinkiDeklaracje", "RibBtnLinkiJPK", "JPK");
  for (const char* name : {"Link1MF_JPK", "Link2MF_JPK", "Link3MF_JPK"})
    r.addMenuItem("RibBtnLinkiJPK", name, caption(std::string(name) + "Click"));
  r.addMenuItem("RibBtnLinkiJPK", "LinkWeryfikacjaJPK", qs(HiddenJpkCheckCaption));
  r.setItemVisible("LinkWeryfikacjaJPK", false);
  r.setItemEnabled("LinkWeryfikacjaJPK", false);

  r.addGroup("RibkaTabPomoc", "RibGrLinkiSprawozdania", "Sprawozdania finansowe");
  r.addLargeButton("RibGrLinkiSprawozdania", "RibBtnLinkiSprawozdania", "e-Sprawozdania");
  for (const char* name : {"Link_eSprawozdaniaAplikacja", "Link_eSprawozdania", "Link_eSprawozdaniaStruktury",
                           "Link1MF_ESprawozd", "LinkPodpisZaufany"})
    r.addMenuItem("RibBtnLinkiSprawozdania", name, caption(std::string(name) + "Click"));
  r.addMenuItem("RibBtnLinkiSprawozdania", "LinkStatusKRS", qs(HiddenKrsStatusCaption));
  r.setItemVisible("LinkStatusKRS", false);
  r.setItemEnabled("LinkStatusKRS", false);

  r.addGroup("RibkaTabPomoc", "RibGrLinkiSerwisy", "Serwisy");
  for (const char* name : {"LinkInfor", "LinkGofin", "LinkMoney"})
    r.addLargeButton("RibGrLinkiSerwisy", name, caption(std::string(name) + "Click"));
}

void TfrmMain::buildNavBar() {
  NavBar->addGroup("NavGrInne", "Inne funkcje programu");
  NavBar->addLink("NavGrInne", "NavBarZmienFirme", "Zmień Firmę <F2>");
  NavBar->addLink("NavGrInne", "NavBarKontrahenci", "Kontrahenci <F3>");
  NavBar->addLink("NavGrInne", "NavBarPlanKont", "Plan Kont  <F4>");
  NavBar->addLink("NavGrInne", "NavBarUstawienia", "Ustawienia <F8>");
  NavBar->addLink("NavGrInne", "NavBarKalkulSyst", "Kalkulator");
  NavBar->addLink("NavGrInne", "NavBarExcel", "EXCEL");
  NavBar->addLink("NavGrInne", "NavBarWord", "WORD");
  NavBar->addGroup("NavGrPomoc", "Pomoc");
  NavBar->addLink("NavGrPomoc", "NavBarPomoc", "Pomoc On-line < F1 >");
  NavBar->addLink("NavGrPomoc", "NavBarStronaGlowna", qs(LinkHosts::MakerSiteCaption));
}

void TfrmMain::buildJournalGrid() {
  using ui::GridColumn;
  const std::string amounts = "# ### ##0.00";
  GridMaster->setColumns({
      GridColumn("NRLPDATA", "Lp", 44),
      GridColumn("KSIEGN", "K", 26).checkBox(ui::CheckKind::Integer),
      GridColumn("DOWOD", "Dowód", 118),
      GridColumn("DATAD", "Data księgi", 84),
      GridColumn("MCREJ", "Mc rej.", 50),
      GridColumn("SUMAD", "Suma dowodu", 104).withFormat(amounts),
      GridColumn("DSYMBOLKL", "Kontrahent", 110),
      GridColumn("DFAKTZ", "Faktura/Nota", 120),
      GridColumn("DATAR", "Data rejestru VAT", 84),
      GridColumn("TEKST", "Tekst nagłówka", 230).withCount("Suma "),
      GridColumn("SUMNETTO", " NETTO", 104).withFormat(amounts).withSum({}, amounts),
      GridColumn("SUMVAT", " VAT", 96).withFormat(amounts).withSum({}, amounts),
      GridColumn("SUMBRUTTO", " BRUTTO", 104).withFormat(amounts).withSum({}, amounts),
      GridColumn("DATAZ", "Data płatności/wpływu", 84),
      GridColumn("D1NETTO22", " Netto 22%", 96).withFormat(amounts),
      GridColumn("D1VAT22", " VAT 22%", 90).withFormat(amounts),
      GridColumn("D1NETTO07", "Netto 7%", 96).withFormat(amounts),
      GridColumn("D1VAT07", "VAT 7%", 90).withFormat(amounts),
      GridColumn("D1NETTO05", "Netto 6%", 96).withFormat(amounts),
      GridColumn("D1VAT05", "VAT 6%", 90).withFormat(amounts),
      GridColumn("D1NETTO03", "Netto 3%", 96).withFormat(amounts),
      GridColumn("D1VAT03", "VAT 3%", 90).withFormat(amounts),
      GridColumn("D1NETTO00", " Netto 0%", 96).withFormat(amounts),
      GridColumn("D1NETTOZW", " Netto ZW", 96).withFormat(amounts),
      GridColumn("DSTRANSPOZ", "Typ sprzed.", 70),
      GridColumn("DZTYP", "Typ zakupu", 70),
      GridColumn("DYSP", "Dysp.", 44),
      GridColumn("TRANSR", "Dziennik", 60),
      GridColumn("NRLP", "Nr rek.", 60),
  });
  GridMaster->setReadOnly(true);
  GridMaster->setIncrementalSearchField("DOWOD");
  GridMaster->setNavigatorButtons(ui::DataGrid::NavAll);
  // Unposted documents in red, and totals of zero or below in the "Suma dowodu" column.
  GridMaster->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    if (UnpostedRow(c.value("KSIEGN"))) s.text = ui::AlertColour;
    if (c.column().field == "SUMAD" && TotalInRed(c.value())) s.text = ui::AlertColour;
  });
}

void TfrmMain::buildDetailGrid() {
  using ui::GridColumn;
  GridDetail->setColumns({
      GridColumn("LP", "Lp", 40),
      GridColumn("NRTRANS", "Nr trans.rozrl.", 90),
      GridColumn("KONTO1", " Wn", 150),
      GridColumn("KONTO2", " Ma", 150),
      GridColumn("CalcKwota", " Kwota", 110).withFormat("# ### ##0.00"),
      GridColumn("OPIS", " Opis", 380),
      GridColumn("KWOTA", "Kwota").hidden(),
      GridColumn("DOWOD", "Dowód").hidden(),
      GridColumn("DATA", "Data").hidden(),
  });
  GridDetail->setReadOnly(true);
  GridDetail->setColumnsFitWidth(true);
  GridDetail->setNavigatorVisible(false);
  // Enter and a double click return to the documents.
  connect(GridDetail, &ui::DataGrid::chooseRequested, this, [this] { GridMaster->setFocus(); });
  connect(GridDetail, &ui::DataGrid::openRequested, this, [this] { GridMaster->setFocus(); });
}

void TfrmMain::buildJournalControls(QWidget* journal) {
  auto* journalColumn = new QVBoxLayout(journal);
  journalColumn->setContentsMargins(6, 6, 6, 0);
  journalColumn->setSpacing(4);

  // The booking month, the loaded year and company, the search box.
  auto* top = new QHBoxLayout;
  auto* monthLabel = new QLabel("&Mc księgi", journal);
  cxCombMcKsieg = new ui::ListCombo(journal);
  cxCombMcKsieg->setObjectName("cxCombMcKsieg");
  for (const char* m : MonthBoxItems) cxCombMcKsieg->addItem(QString::fromUtf8(m));
  cxCombMcKsieg->setMaxVisibleItems(12);
  cxCombMcKsieg->setDeleteActsAsEnter(true);
  cxCombMcKsieg->setToolTip("Wybór miesiąca rozliczeniowego. ");
  cxCombMcKsieg->setMinimumWidth(140);
  monthLabel->setBuddy(cxCombMcKsieg);
  cxLabelFolder = new QLabel(journal);
  cxLabelFolder->setObjectName("cxLabelFolder");
  QFont bold = cxLabelFolder->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  cxLabelFolder->setFont(bold);
  auto* searchLabel = new QLabel("&Szukaj", journal);
  edtSzukaj = new ui::Edit(journal);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setAlignment(Qt::AlignCenter);
  edtSzukaj->setMinimumWidth(160);
  edtSzukaj->setMaximumWidth(200);
  edtSzukaj->setPlaceholderText(qs(SearchPrompt));
  edtSzukaj->setToolTip("Szukaj: Dowód, Data dowodu, Symbol kontrahenta,  Nr faktury, Tekst nagłówka");
  QPalette prompt = edtSzukaj->palette();
  prompt.setColor(QPalette::PlaceholderText, QColor(192, 192, 192));
  edtSzukaj->setPalette(prompt);
  // The empty prompt in italics.
  const auto italicWhileEmpty = [this] {
    QFont f = edtSzukaj->font();
    f.setItalic(edtSzukaj->text().isEmpty());
    edtSzukaj->setFont(f);
  };
  connect(edtSzukaj, &QLineEdit::textChanged, this, italicWhileEmpty);
  italicWhileEmpty();
  searchLabel->setBuddy(edtSzukaj);
  top->addWidget(monthLabel);
  top->addWidget(cxCombMcKsieg);
  top->addSpacing(24);
  top->addWidget(cxLabelFolder, 1);
  top->addWidget(searchLabel);
  top->addWidget(edtSzukaj);
  journalColumn->addLayout(top);

  // The month tabs and the document groups: the filters of the whole-year list.
  MonthTabRow = new QWidget(journal);
  MonthTabRow->setObjectName("MonthTabRow");
  auto* tabRow = new QHBoxLayout(MonthTabRow);
  tabRow->setContentsMargins(0, 0, 0, 0);
  TabControl2 = new ui::MonthTabs(MonthTabRow);
  TabControl2->setFocusPolicy(Qt::StrongFocus);  // a click moves into the row, which keeps the whole-year list
  TabControl2->setToolTip(
      "Filtruj dane za miesiąc.\nZmiana filtru na inny miesiąc nie powoduje zmiany miesiąca rozliczeniowego.\n"
      "Nowe dowody wprowadzane są do wybranego miesiąca rozliczeniowego.");
  cxComboBox2 = new ui::ListCombo(MonthTabRow);
  cxComboBox2->setObjectName("cxComboBox2");
  for (const std::string& item : DocumentGroupItems()) cxComboBox2->addItem(qs(item));
  cxComboBox2->setMaxVisibleItems(20);
  cxComboBox2->setDeleteActsAsEnter(true);
  cxComboBox2->setToolTip("Filtruj dane z wybranej grupy dowodów.");
  tabRow->addWidget(TabControl2);
  tabRow->addSpacing(16);
  tabRow->addWidget(cxComboBox2);
  tabRow->addStretch(1);
  MonthTabRow->hide();
  journalColumn->addWidget(MonthTabRow);

  // The documents over their posting lines.
  Splitter1 = new QSplitter(Qt::Vertical, journal);
  Splitter1->setObjectName("Splitter1");
  GridMaster = new ui::DataGrid(Splitter1);
  GridMaster->setObjectName("GridMaster");
  buildJournalGrid();
  GridDetail = new ui::DataGrid(Splitter1);
  GridDetail->setObjectName("GridDetail");
  buildDetailGrid();
  Splitter1->addWidget(GridMaster);
  Splitter1->addWidget(GridDetail);
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({460, 160});
  journalColumn->addWidget(Splitter1, 1);
  buildContextMenu();

  connect(cxCombMcKsieg, &QComboBox::currentIndexChanged, this,
          [this] { ui::runGuarded([this] { cxCombMcKsiegChange(); }); });
  connect(TabControl2, &QTabBar::currentChanged, this, [this] { ui::runGuarded([this] { TabControl2Change(); }); });
  connect(cxComboBox2, &QComboBox::currentIndexChanged, this,
          [this] { ui::runGuarded([this] { cxComboBox2Change(); }); });
  connect(GridMaster, &ui::DataGrid::cellClicked, this, [this](int row, const QString& field) {
    ui::runGuarded([&] { gvGridMasterCellClick(row, field); });
  });
  connect(GridMaster, &ui::DataGrid::openRequested, this, [this] {
    if (!NavigatorClicked) ui::runGuarded([this] { shell::run(cmd::WprowadzBtnClick, this); });
  });
  connect(GridMaster, &ui::DataGrid::navigatorClicked, this, [this] { NavigatorClicked = true; });
  for (QObject* watched : std::initializer_list<QObject*>{GridMaster->view(), GridMaster->view()->viewport(), edtSzukaj,
                                                          TabControl2, cxComboBox2})
    watched->installEventFilter(this);

  // Enter (and Del) in the two lists moves on as Tab does.
  auto* keys = new ui::KeyNavigation(this);
  keys->setOrder({cxCombMcKsieg, cxComboBox2, GridMaster->view()});
  keys->setKeys(GridMaster->view(), ui::KeyNavigation::NoKeys);
}

void TfrmMain::buildContextMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  const std::pair<const char*, const char*> entries[] = {
      {"PopOdznacz", "Odksięguj / Zaksięguj dokument"},
      {"PopUsun", "Usuń dokument"},
      {"PopPopraw", "Popraw dokument"},
      {"PopRenumeracja", "Renumeracja dziennika"},
      {"PopExcel", "Eksportuj do Excela"},
      {"PopEksportujdoExcelaCSV", "Eksportuj do Excela plik *.CSV"},
      {"PopUsunFiltr", "Usuń filtr"},
  };
  for (const auto& [name, caption] : entries) {
    QAction* action = PopupMenu1->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, name = QString(name)] { RunCommand(name); });
  }
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    PopupMenu1->findChild<QAction*>("PopUsunFiltr")->setEnabled(GridMaster->viewFilterActive());
  });
  GridMaster->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridMaster->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenu1->popup(GridMaster->view()->viewport()->mapToGlobal(at));
  });
}

void TfrmMain::RunCommand(const QString& name) {
  ui::runGuarded([&] {
    if (name == "NavBarZmienFirme") NavBarZmienFirmeClick();
    else if (name == "Kontrahenci1" || name == "NavBarKontrahenci") Kontrahenci1Click();
    else if (name == "Plankont1" || name == "NavBarPlanKont") Plankont1Click();
    else if (name == "RibBtnUstawienia" || name == "NavBarUstawienia") ParamprogrClick();
    else if (name == "dxBarLargeButtonOpcjeZamknijRok") dxBarLargeButtonOpcjeZamknijRokClick();
    else if (name == "RibBtnZakoncz") FileExitItemClick();
    else if (name == "RibBtnOdksieguj" || name == "PopOdznacz") OdznaczBtnClick();
    else if (name == "RibBtnPopraw" || name == "PopPopraw") shell::run(cmd::WprowadzBtnClick, this);
    else if (name == "RibBtnUsun" || name == "PopUsun") shell::run(cmd::RibBtnUsunClick, this);
    else if (name == "RenumeracjaLpdziennika" || name == "PopRenumeracja") shell::run(cmd::RenumeracjaLpdziennikaClick, this);
    else if (name == "PopExcel") shell::run(cmd::PopExcelClick, this);
    else if (name == "PopEksportujdoExcelaCSV") shell::run(cmd::PopEksportujdoExcelaCSVClick, this);
    else if (name == "PopUsunFiltr") PopUsunFiltrClick();
    else if (name == "RibBtnRozrachunki" || name == "RibBtnModulRozrachunki") Rozrachunki1Click();
    else if (name == "BtnSubMenuRozrachunkiAktualizODB") BtnSubMenuRozrachunkiAktualizODBClick();
    else if (name == "BtnSubMenuRozrachunkiAktualizDOST") BtnSubMenuRozrachunkiAktualizDOSTClick();
    else {
      // The help and the web links: the navigation-bar items by their commands, the ribbon items by their names.
      std::string command = name.toStdString() + "Click";
      if (name == "NavBarPomoc") command = "BtnPlikPomocyClick";
      else if (name == "NavBarStronaGlowna") command = "StronaGlownaClick";
      if (const auto focus = RunLinkCommand(command)) ActOnLinkFocus(*focus);
    }
  });
}

void TfrmMain::ActOnLinkFocus(LinkFocus focus) {
  switch (focus) {
    case LinkFocus::Journal:
      Ribbon->setCurrentTab("RibkaTabKsiegowosc");
      GridMaster->setFocus();
      break;
    case LinkFocus::CompanyNip: shell::run(cmd::FocusCompanyNip, this); break;
    case LinkFocus::Unchanged: break;
  }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == GridMaster->view() && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    bool used = false;
    ui::runGuarded([&] { used = gvGridMasterKeyDown(key->key(), key->modifiers()); });
    return used;
  }
  if (watched == GridMaster->view()->viewport() && type == QEvent::MouseButtonPress) NavigatorClicked = false;
  if (watched == edtSzukaj) {
    // The box is entered and left by the user's moves, not by the window losing or regaining the desktop's focus.
    const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { edtSzukajEnter(); });
    // Moving on to the month tabs or the group list keeps the whole-year list that they filter.
    const QWidget* next = QApplication::focusWidget();
    const bool toMonthTabRow = next != nullptr && MonthTabRow->isAncestorOf(next);
    if (type == QEvent::FocusOut && byUser() && !toMonthTabRow) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        ui::runGuarded([&] { edtSzukajKeyDown(key); });
        return true;
      }
    }
    // A key let go after Enter or Esc has moved the focus away does not search again.
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { edtSzukajKeyUp(); });
  }
  // The user's own move in the month tabs or the group list acts; the change one makes in the other does not.
  if ((watched == TabControl2 || watched == cxComboBox2) &&
      (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyPress))
    FilterSyncLock = false;
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ShowCurrentMonth() {
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) cxCombMcKsieg->setCurrentIndex(qj.CurrentMonth - 1);
}

void TfrmMain::ShowLoadedCompany() {
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, qj.CompanyShortName)));
}

void TfrmMain::ShowPeriodCaption() { setWindowTitle(qs(MainWindowCaption())); }

bool TfrmMain::itemVisible(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemVisible(name);
  if (NavBar->link(name) != nullptr) return NavBar->isItemVisible(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnVisible(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->isVisible();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isVisibleTo(this);
}

bool TfrmMain::itemEnabled(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemEnabled(name);
  if (auto* link = NavBar->link(name)) return link->isEnabled();
  if (name == "PopUsunFiltr") return GridMaster->viewFilterActive();  // as the context menu shows it
  if (const auto* a = findChild<QAction*>(name)) return a->isEnabled();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isEnabled();
}

QString TfrmMain::itemCaption(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->itemCaption(name);
  if (NavBar->link(name) != nullptr) return NavBar->itemCaption(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnCaption(name.mid(12).toStdString());
  if (const auto* a = findChild<QAction*>(name)) return a->text();
  return {};
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  ui::runGuarded([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    ui::runGuarded([this] { FormClose(); });
  }
  event->accept();
}

// ---- start ----------------------------------------------------------------------------------------------------

void TfrmMain::HandleAppException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const EKoniec& k) {
    ShowWarning("Uwaga !", CriticalStartText(k.what()));
    ui::host().terminate();
  } catch (const EZakoncz&) {
    ShowWarning("Uwaga !", StopText);
    ui::host().terminate();
  } catch (...) {
    // Any other exception was shown; the program goes on.
  }
}

void TfrmMain::FormCreate() {
  // 1. The program's exception handling and the skin.
  ui::setExceptionHook([this](std::exception_ptr e) { HandleAppException(e); });
  DM->UstawSkorke("");
  OpenFailed = 0;
  qj.CriticalDataFlag = false;

  // 2. Today.
  const text::Date today = sys::today();
  qj.CurrentYear = today.year;
  qj.YearText = std::to_string(qj.CurrentYear);
  qj.CurrentMonth = today.month;
  qj.TodayText = TodayTextOf(today);
  qj.DocDate = qj.TodayText;

  // 3. The system's date format.
  const std::string shown = sys::formatShortDate(today, sys::locale());
  const DateFormat format = DateFormatOf(shown);
  qj.DateYearFirst = format.yearFirst;
  if (!format.supported) ShowWarning(DateFormatWarningCaption, DateFormatWarningText(shown));
  qj.DateSeparatorText = std::string(1, format.separator);

  // 5. The date printed on reports.
  qj.PrintDate = PrintDateOf(qj.TodayText, qj.DateYearFirst, qj.DateSeparatorText);
  qj.PrintDateValue = static_cast<double>(text::toSerial(today));

  // 6. Folders.
  qj.ProgramFolder = sys::withTrailingSlash(programFolder_);
  qj.CompanyFolder = qj.ProgramFolder;
  qj.DataRoot = qj.ProgramFolder + "FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.OperatorSymbol = "00";
  const std::string paramFolder = ParamFolderPath();
  sys::forceDirectories(qj.DataRoot + "Dokumenty");
  sys::forceDirectories(paramFolder);

  // 7. The table engine must be able to create and delete a table.
  InitBT.setLocation(paramFolder, "InitB.db");
  try {
    InitBT.create(db::TableDef{"InitB.db", {db::i32("ID"), db::str("SciezkaInit", 50)}, {}});
  } catch (const std::exception&) {
    qj.CriticalDataFlag = true;
    qj.CompanySymbol = StartCompanySymbol;
    qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
    throw EKoniec("Zakończ program");
  }
  try {
    InitBT.close();
    InitBT.deleteTable();
  } catch (const std::exception& e) {
    ShowWarning("Uwaga !", std::string(e.what()) + "\r\rWystąpił błąd przy próbie usuwania nieaktualnego pliku : InitB.db");
  }

  // 8. The start file names the last company.
  StartFileName = StartFileDefaultName;
  qj.FirstRun = false;
  const auto start = LoadStartFile(cdsStart, sys::joinPath(paramFolder, StartFileName));
  if (!start) qj.FirstRun = true;

  // 9. Login.
  if (!qj.MainWindowReady) {
    auto login = ui::create<TOPaswH>(this);
    ui::host().showModal(*login);
  }
  if (!qj.DialogAccepted) throw EZakoncz("Zakończ program");
  if (qj.OperatorSymbol != "00") Ribbon->setItemEnabled("RibBtnAdministrator", false);

  // 10. Without a company register the start is a first run.
  const std::string systemFolder = SystemFolderPath();
  SetTableFolder(DM->UzytkowT, systemFolder);
  if (!DM->UzytkowT.exists()) {
    qj.FirstRun = true;
    cdsStart.close();
  }

  if (qj.FirstRun) {
    // 11. The start company, its period and its year's tables.
    LoadStartCompany();
    qj.SettlementYearText = qj.YearText;
    qj.MainWindowReady = false;
    {
      auto period = ui::create<TORokH>(this);
      ui::host().showModal(*period);
    }
    if (!qj.DialogAccepted) throw EZakoncz("Zakończ program");
    ui::create<TORokTransH>(this);
    ShowWarning("Pierwsze uruchomienie.",
                "Program wczyta domyślną firmę \"" + qj.CompanySymbol +
                    " \"\r\r- Kliknij w zakładkę <Firma> \r- <OBSŁUGA FIRMY> aby wybrać nową firmę\r- <Esc> lub "
                    "kliknij w dowolną zakładkę aby przejść do głównego okna.");
  } else {
    // 12. The company of the start file, chosen again in the company list.
    qj.CompanySymbol = start->SYMBOLU;
    qj.CompanyFolder = start->SCIEZKABAZ;
    if (qj.CompanySymbol.empty()) {
      qj.CompanySymbol = StartCompanySymbol;
      qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
    }
    qj.CompanyCaption = qj.CompanySymbol;
    qj.DialogAccepted = true;
    // The register is upgraded once per run, by a company list that is not shown.
    if (qj.RegisterFieldCount <= 26) {
      qj.StartupCompanyChoice = true;
      ui::create<TOUzytkH>(this);
      if (qj.CompanySymbol != StartCompanySymbol) {
        auto list = ui::create<TOUzytkH>(this);
        ui::host().showModal(*list);
      }
    }
    if (qj.CompanySymbol == StartCompanySymbol) {
      qj.StartupCompanyChoice = true;
      auto list = ui::create<TOUzytkH>(this);
      ui::host().showModal(*list);
    }
    sys::forceDirectories(qj.CompanyFolder);
    sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
    if (!qj.DialogAccepted) throw EZakoncz("Zakończ program");

    // The lock file: a stale lock is freed, a company open today elsewhere is not opened.
    switch (ReadLockState(qj.CompanyFolder, qj.TodayText)) {
      case LockState::Stale: WriteLockFile(qj.CompanyFolder, LockFreeLine); break;
      case LockState::Locked: CompanyLocked = true; break;
      case LockState::Free: break;
    }
    if (CompanyLocked) {
      const std::string symbol = qj.CompanySymbol;
      ShowWarning("Uwaga - Baza " + symbol + " jest już otwarta.",
                  "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program "
                  "jest już uruchomiony dla : " + symbol +
                      "\rlub ostatnie zamknięcie programu było nieprawidłowe (np.awaria).\r\rProgram wczyta domyślną "
                      "firmę \"WZOR\"\r\r- Zakończ program i sprawdź czy był już wcześniej uruchomiony.\r\rJeśli "
                      "jest to jedyne uruchomienie programu \rlub chcesz obsługiwać inną firmę to :\r- Kliknij <Inne "
                      "funkcje programu> \r- lub wciśnij klawisz <F2> <Zmień firmę>\r- z listy firm zmień firmę na : " +
                      symbol + " i wymuś otwarcie tej firmy.");
      LoadStartCompany();
      AddStartCompanyRow(systemFolder);
      qj.CurrentYear += 1;
      qj.YearText = std::to_string(qj.CurrentYear);
      SetCurrentMonth(1);
    } else {
      qj.CurrentYear += 1;
      qj.YearText = std::to_string(qj.CurrentYear);
    }

    // 13. The period, then the year's tables.
    qj.SettlementYearText = qj.YearText;
    qj.MainWindowReady = false;
    {
      auto period = ui::create<TORokH>(this);
      ui::host().showModal(*period);
    }
    qj.MainWindowReady = false;
    if (!qj.DialogAccepted) throw EZakoncz("Zakończ program");
    ui::create<TORokTransH>(this);
  }

  // 14 to 18. The operator's rights, the month, the caption, the company-year.
  SetAdminUnpostWindow();
  ShowCurrentMonth();
  qj.SystemCaption = "  brovik " + qj.SystemCaption;
  OpenCompanyYear();
  ShowPeriodCaption();
  qj.MainWindowReady = true;
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
}

void TfrmMain::FormShow() {
  qj.NewDocument = false;
  qj.YearCloseMode = false;
  FilterSyncLock = false;
  NavigatorClicked = false;
  AnalysisClickArmed = false;
  Ribbon->setItemCaption("RibBtnZakoncz", "&Zakończ QJP");
  ShowLoadedCompany();
  NavBar->setFontPointSize(8);
  GridMaster->setFocus();
  UpdateStatusLine();
}

// ---- the company-year -----------------------------------------------------------------------------------------

bool TfrmMain::OpenMainDataset(db::Dataset& cds, bool shortMessage) {
  try {
    DM->OpenClient(cds);
    return true;
  } catch (const std::exception& e) {
    OpenFailed = 1;
    qj.CriticalDataFlag = true;
    const std::string file = DM->ProviderOf(cds)->DataSet->fileName();
    ShowWarning("Uwaga !", shortMessage ? ShortCriticalMessage(e.what(), file) : CriticalMessage(e.what(), file));
    return false;
  }
}

void TfrmMain::OpenCompanyYear() {
  TDM& dm = *DM;
  qj.CriticalDataFlag = false;
  qj.SettlementYearText = qj.YearText;
  const std::string yearFolder = YearFolderPath();

  // Headers: the loaded month, ordered by their running number.
  SetTableFolder(dm.NotyRejT, yearFolder);
  dm.NotyRejT.setIndexName("LSTDOWX");
  dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  dsCds2NotyRejT = dm.dsCdsNotyRejT;
  OpenFailed = 0;
  if (OpenMainDataset(dm.cdsNotyRejT, false)) {
    dm.cdsNotyRejT.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    dm.cdsNotyRejT.setFiltered(true);
    try {
      dm.cdsNotyRejT.deleteIndex("DataDowodIdx");
    } catch (const std::exception&) {
      // No such index yet.
    }
    dm.cdsNotyRejT.addIndex("DataDowodIdx", "DATAD;NRLP", true);
    dm.cdsNotyRejT.setIndexName("DataDowodIdx");
    dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
    dm.cdsNotyRejT.first();

    SetTableFolder(dm.KlonNotyRejT, yearFolder);
    dm.KlonNotyRejT.setIndexName("LSTDOWX");
    dm.cdsKlonNotyRejT.setIndexFieldNames("DOWOD");
    try {
      dm.OpenClient(dm.cdsKlonNotyRejT);
    } catch (const std::exception& e) {
      ShowWarning("Uwaga !", std::string(e.what()) + "\r\rProblem z otwarciem pliku. " + dm.KlonNotyRejT.fileName());
    }
  }
  GridMaster->setDataset(dsCds2NotyRejT);

  // Posting lines of the current header, and of the current clone.
  SetTableFolder(dm.NotyT, yearFolder);
  dm.NotyT.setIndexName("DOWODX");
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(dm.dsCdsNotyRejT, "DOWOD");
  dsCds2NotyT = dm.dsCdsNotyT;
  GridDetail->setDataset(dsCds2NotyT);
  const bool linesOpen = OpenMainDataset(dm.cdsNotyT, false);
  dm.cdsKlonNotyT.setIndexFieldNames("");
  dm.cdsKlonNotyT.setMasterSource(dm.dscdsKlonNotyRejT, "DOWOD");
  try {
    if (linesOpen) dm.OpenClient(dm.cdsKlonNotyT);  // the same file: a failure is reported once
  } catch (const std::exception& e) {
    ShowWarning("Uwaga !", std::string(e.what()) + "\r\rProblem z otwarciem pliku. " + dm.NotyT.fileName());
  }

  // Accounts, contractors, invoice numbers, internal documents.
  for (db::Table* t : {&dm.KontaT, &dm.KlienciT, &dm.Fakt_kontrahT, &dm.Dok_wewnT}) {
    SetTableFolder(*t, yearFolder);
    t->setIndexName("");
  }
  OpenMainDataset(dm.cdsKontaT, false);
  OpenMainDataset(dm.cdsKlienciT, false);
  OpenMainDataset(dm.cdsFakt_kontrahT, true);
  OpenMainDataset(dm.cdsDok_wewnT, true);

  if (OpenFailed) {
    // No company data, no parameters, and the lock is left as it is.
    for (const char* name : CommandsOfAnOpenYear) Ribbon->setItemEnabled(name, false);
    return;
  }

  // The company's register row.
  const std::string systemFolder = SystemFolderPath();
  bool found = false;
  try {
    found = LoadCompanyRow(dm.UzytkowT, dm.MiastauT, systemFolder, yearFolder);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  if (!found) ShowWarning("Uwaga !", "Brak użytkownika o symbolu " + qj.CompanySymbol);

  // Menus by the VAT status and the year.
  std::string vatowiec = qj.VatPayerCode;
  const VatMenuPlan plan = PlanVatMenus(vatowiec, qj.VatPayerCode, qj.CurrentYear);
  if (found) {
    for (const MenuItemState& item : plan.items) Ribbon->setItemVisible(qs(item.name), item.visible);
    for (const std::string& field : RateColumnFields()) GridMaster->setColumnVisible(field, plan.rateColumnsVisible);
  }
  Ribbon->setItemCaption("BtnNowy22", qs(plan.group22Caption));
  Ribbon->setItemEnabled("SubMenu201RZiS", plan.pre2019MenusEnabled);
  Ribbon->setItemEnabled("SubMenu203Bilans", plan.pre2019MenusEnabled);

  // The year's parameters.
  YearParameterRow parameters;
  try {
    parameters = LoadYearParameters(dm.ParamT, yearFolder);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  if (parameters.found) {
    const std::pair<const char*, const std::string*> rates[] = {{"22", &parameters.STVAT22},
                                                                {"07", &parameters.STVAT07},
                                                                {"05", &parameters.STVAT05},
                                                                {"03", &parameters.STVAT03}};
    for (const auto& [slot, rate] : rates) {
      GridMaster->setColumnCaption(std::string("D1NETTO") + slot, qs(" Netto " + *rate + " %"));
      GridMaster->setColumnCaption(std::string("D1VAT") + slot, qs(" VAT " + *rate + " %"));
    }
    for (const MenuItemState& item : PlanDeductionRatioItems(qj.VatPayerCode, qj.DeductionRatio))
      Ribbon->setItemVisible(qs(item.name), item.visible);
    if (!parameters.OpeningDateNotice.empty()) ShowWarning("Uwaga !", parameters.OpeningDateNotice);
  } else {
    ShowWarning("Uwaga !", "Brak danych w zb. Paramqj.db");
  }
  CitPitCode = parameters.CitPitCode;

  // The tax offices.
  qj.JournalNo = 0;
  qj.AnalyticsAutoRun = false;
  dm.cdsKodyUST.close();
  try {
    db::loadPacket(dm.cdsKodyUST, sys::joinPath(systemFolder, "cdsKodyUST.xml"));
  } catch (const std::exception&) {
    ShowWarning("Uwaga !", "Błąd bazy kodów Urzędów Skarbowych");
  }

  // The company is open today.
  WriteLockFile(qj.CompanyFolder, qj.TodayText);
}

void TfrmMain::CloseCompanyYear() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  TDM& dm = *DM;
  dm.cdsKodyUST.close();
  const std::string yearFolder = YearFolderPath();
  const auto xmlFailure = [](const std::string& name) {
    return [name](const std::string&) { return "Wystapił problem z zapisem do zbioru " + name + ".xml"; };
  };
  CloseCachedDataset(dm.cdsNotyRejT, dm.NotyRejT, "cdsNotyRejT", yearFolder, xmlFailure("cdsNotyRejT"),
                     ShowWarning);
  CloseCachedDataset(dm.cdsKlonNotyRejT, dm.KlonNotyRejT, "cdsKlonNotyRejT", yearFolder,
                     xmlFailure("cdsKlonNotyRejT"), ShowWarning);
  dm.cdsNotyRejAnaliza.close();
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(nullptr, "");
  CloseCachedDataset(dm.cdsNotyT, dm.NotyT, "cdsNotyT", yearFolder, xmlFailure("cdsNotyT"), ShowWarning);
  dm.cdsKlonNotyT.close();
  dm.cdsNotyAnaliza.close();
  CloseCachedDataset(dm.cdsKontaT, dm.KontaT, "cdsKontaT", yearFolder,
                     [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru kont."); },
                     ShowWarning);
  CloseCachedDataset(dm.cdsKlienciT, dm.KlienciT, "cdsKlienciT", yearFolder,
                     [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru klientów."); },
                     ShowWarning);
  CloseCachedDataset(dm.cdsFakt_kontrahT, dm.Fakt_kontrahT, "cdsFakt_kontrahT", yearFolder,
                     [](const std::string& e) { return ShortCriticalMessage(e, "Fakt_kontrahn.db"); }, ShowWarning);
  CloseCachedDataset(dm.cdsDok_wewnT, dm.Dok_wewnT, "cdsDok_wewnT", yearFolder,
                     [](const std::string& e) { return ShortCriticalMessage(e, "Dok_wewn.db"); }, ShowWarning);

  UpdateYearsListAtClose(CommonFolderOf(qj.CompanyFolder), ShowWarning);
  WriteLockFile(qj.CompanyFolder, LockFreeLine);
}

void TfrmMain::WriteLockFile(const std::string& companyFolder, std::string_view line) {
  const std::string path = LockFilePath(companyFolder);
  try {
    WriteOneLineFile(path, line);
  } catch (const std::exception&) {
    if (LockUnwritableFolder == companyFolder) return;
    LockUnwritableFolder = companyFolder;
    ShowWarning("Uwaga !", "Nie można zapisać pliku blokady firmy " + path +
                               " (folder firmy tylko do odczytu ?).\rFirma zostanie otwarta bez blokady: program "
                               "nie ostrzeże przed jej równoczesnym otwarciem na innym stanowisku.");
  }
}

void TfrmMain::FormClose() {
  // The start file names the company for the next start.
  cdsStart.close();
  if (!qj.CompanySymbol.empty()) {
    try {
      SaveStartFile(cdsStart, sys::joinPath(ParamFolderPath(), StartFileName),
                    {qj.CurrentYear, qj.CurrentMonth, qj.CompanyFolder, qj.CompanySymbol});
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
  try {
    CloseCompanyYear();
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  shell::run(cmd::CloseHelpWindows, this);
  if (!qj.CriticalDataFlag &&
      AskYesNo("Uwaga !",
               "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + qj.CompanyFolder + "/ARCHIWUM/" +
                   qj.YearText + "/" + qj.TodayText + "\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    shell::run(cmd::CreateTOidxArchH, this);
  }
}

void TfrmMain::SnapshotCurrentHeader() {
  const db::Dataset& h = DM->cdsNotyRejT;
  qj.DocNumber = h.isOpen() ? h.field("DOWOD").asString() : std::string();
  if (qj.DocNumber.empty()) return;
  qj.DescriptionText = h.field("TEKST").asString();
  qj.DocDate = h.field("DATAD").asString();
  qj.SettlementYearText = qj.DocDate.substr(0, 4);
  qj.ContractorSymbol = h.field("DSYMBOLKL").asString();
  qj.EditAllowed = h.field("KSIEGN").asInteger() == 0;
  qj.DocTotal = h.field("SUMAD").asFloat();
  qj.VatDate = h.field("DATAR").asString();
  qj.PaymentDate = h.field("DATAZ").asString();
  qj.DocSaleType = h.field("DSTRANSPOZ").asString();
}

void TfrmMain::SetAdminUnpostWindow() {
  UnpostBlocked = UnpostBlockedFor(qj.OperatorSymbol, qj.LastDocMonth, qj.CurrentMonth);
  if (qj.OperatorSymbol != "00") Ribbon->setItemEnabled("RibBtnAdministrator", false);
}

// ---- commands -------------------------------------------------------------------------------------------------

void TfrmMain::NavBarZmienFirmeClick() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  const std::string previousCaption = qj.CompanyCaption;
  qj.StartupCompanyChoice = false;
  {
    auto list = ui::create<TOUzytkH>(this);
    ui::host().showModal(*list);
  }
  if (qj.DialogAccepted) {
    qj.ChosenCompanySymbol = qj.CompanySymbol;
    CompanyLocked = false;
    if (qj.ChosenCompanySymbol != qj.PreviousCompanySymbol) {
      const std::string folder = CompanyFolderOf(qj.ChosenCompanySymbol);
      sys::forceDirectories(folder);
      sys::forceDirectories(CommonFolderOf(folder));
      const std::string lock = LockFilePath(folder);
      if (!sys::fileExists(sys::resolvePath(lock))) WriteLockFile(folder, LockFreeLine);
      CompanyLocked = ReadLockState(folder, qj.TodayText) == LockState::Locked;
    }
    bool open = true;
    if (CompanyLocked) {
      const std::string symbol = qj.ChosenCompanySymbol;
      qj.DialogAccepted = AskYesNo(
          "Uwaga - Baza " + symbol + " jest już otwarta.",
          "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program QJ jest "
          "już uruchomiony \rlub ostatnie zamknięcie programu było nieprawidłowe (np.awaria).\r\rJeśli przyczyną była "
          "awaria to można wymusić otwarcie tej bazy.\rW innym przypadku należy zamknąć poprzednie sesje programu.\r"
          "  Czy wczytać wybraną firmę ?",
          ui::Icon::Warning);
      open = qj.DialogAccepted;
    }
    if (open) {
      WybrZmianauytkownika1Click();
      ShowLoadedCompany();
    } else {
      // The loaded company stays.
      qj.CompanySymbol = qj.PreviousCompanySymbol;
      qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
      qj.CompanyCaption = previousCaption;
    }
  }
  GridMaster->setFocus();
}

void TfrmMain::WybrZmianauytkownika1Click() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  qj.MainWindowReady = false;
  qj.CompanySymbol = qj.PreviousCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  CloseCompanyYear();
  if (qj.ChosenCompanySymbol != qj.CompanySymbol) qj.InitialisedYear = 0;
  qj.CompanySymbol = qj.ChosenCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
  qj.MainWindowReady = false;
  {
    auto period = ui::create<TORokH>(this);
    ui::host().showModal(*period);
  }
  ui::create<TORokTransH>(this);
  qj.SettlementYearText = qj.YearText;
  FilterSyncLock = true;
  // The print date as the date texts of the books are kept (YYYY-MM-DD), whatever the system's date order.
  qj.DocDate = text::isoText(text::fromSerial(static_cast<long long>(qj.PrintDateValue)));
  ShowPeriodCaption();
  OpenFailed = 0;
  qj.MainWindowReady = false;
  OpenCompanyYear();
  ShowCurrentMonth();
  qj.MainWindowReady = true;
  if (OpenFailed == 0) {
    qj.NewDocument = false;
    FilterSyncLock = false;
    NavigatorClicked = false;
    qj.YearCloseMode = false;
  }
}

void TfrmMain::dxBarLargeButtonOpcjeZamknijRokClick() {
  qj.YearCloseMode = true;
  qj.PrintCode = 154;
  RunPrintCode(this);
}

void TfrmMain::Kontrahenci1Click() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    const std::string dowod = headers.isOpen() ? headers.field("DOWOD").asString() : std::string();
    qj.ContractorSymbol = headers.isOpen() ? headers.field("DSYMBOLKL").asString() : std::string();
    qj.OpenMode = 0;
    shell::run(cmd::ShowTFirmyORAH, this);
    qj.MainWindowReady = true;
    ApplyMonthFilter();
    if (headers.isOpen() && (dowod.empty() || !headers.locate("DOWOD", db::Value(dowod)))) headers.last();
  }
  GridMaster->setFocus();
}

void TfrmMain::Plankont1Click() {
  if (!qj.CriticalDataFlag) {
    const db::Dataset& lines = DM->cdsNotyT;
    const std::string wn = lines.isOpen() ? lines.field("KONTO1").asString() : std::string();
    qj.AccountSymbol = !wn.empty() || !lines.isOpen() ? wn : lines.field("KONTO2").asString();
    qj.OpenMode = 0;
    qj.MainWindowReady = false;
    shell::run(cmd::ShowTKontaHO, this);
    qj.MainWindowReady = true;
  }
  GridMaster->setFocus();
}

void TfrmMain::ParamprogrClick() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    headers.disableControls();
    if (headers.isOpen()) headers.setFiltered(false);
    ResetJournalFilter();
    try {
      ShowTOUstawaH(this);
    } catch (...) {
      // The journal is not left frozen on the whole year.
      ApplyMonthFilter();
      throw;
    }
    ApplyMonthFilter();
    Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  }
  GridMaster->setFocus();
}

void TfrmMain::FileExitItemClick() {
  if (AskYesNo("Informacja !", "Koniec programu QJ\r\rCzy chcesz zakończyć pracę programu ?      ",
               ui::Icon::Information)) {
    qj.MainWindowReady = false;
    close();
  }
}

void TfrmMain::Rozrachunki1Click() {
  if (qj.CriticalDataFlag) return;
  qj.SettlementsFromDocument = 0;
  qj.AccountSymbol = "200-";
  shell::run(cmd::ShowTORozrach, this);
  ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizODBClick() {
  if (qj.CriticalDataFlag) return;
  qj.AccountSymbol = qj.ReceivablesPrefix;
  qj.SettlementSideCustomers = true;
  shell::run(cmd::ShowTRozrachAktualO, this);
  ApplyAndRefreshLines();
}

void TfrmMain::BtnSubMenuRozrachunkiAktualizDOSTClick() {
  if (qj.CriticalDataFlag) return;
  qj.AccountSymbol = qj.PayablesPrefix;
  qj.SettlementSideCustomers = false;
  shell::run(cmd::ShowTRozrachAktualO, this);
  ApplyAndRefreshLines();
}

// ---- the journal view -----------------------------------------------------------------------------------------

void TfrmMain::ApplyMonthFilter() {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.isOpen()) {
    headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    headers.setFiltered(true);
    headers.last();
    headers.setIndexFieldNames("Nrlpdata");
  }
  headers.enableControls();
}

void TfrmMain::ResetJournalFilter() {
  if (!GridMaster->viewFilterActive()) return;
  ClearGridFilter(*GridMaster);
  MonthTabRow->hide();
  edtSzukaj->clear();
}

void TfrmMain::ApplyHeaderChanges() { ApplyPendingChanges(DM->cdsNotyRejT); }

void TfrmMain::ApplyAndRefreshLines() {
  db::Dataset& lines = DM->cdsNotyT;
  if (!lines.isOpen()) return;
  lines.post();
  if (ApplyPendingChanges(lines)) lines.refresh();
}

void TfrmMain::OdznaczBtnClick() {
  if (UnpostBlocked) {
    ShowWarning(PostingCaption, UnpostBlockedText);
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen() || headers.field("DOWOD").asString().empty()) return;
  const PostingToggle toggle = TogglePosted(headers.field("KSIEGN"), headers.field("KSIEG").asString());
  headers.edit();
  if (toggle.refused)
    ShowWarning(PostingCaption, CheckDocumentText);
  else
    headers.setField("KSIEGN", toggle.ksiegn);
  // The header is written in every case, with whatever else is pending.
  headers.post();
  ApplyHeaderChanges();
}

void TfrmMain::ForcePostingOfCheckedDocument() {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.field("KSIEG").asString() != "?") return;
  // Under the administrator's rule the document stays as it is: marking it "+" unposted would unpost a posted
  // document of a month the operator may not change.
  if (UnpostBlocked) return;
  headers.edit();
  headers.setField("KSIEGN", 0);
  headers.setField("KSIEG", "+");
  headers.post();
  OdznaczBtnClick();
}

void TfrmMain::gvGridMasterCellClick(int datasetRow, const QString& field) {
  if (field != "KSIEGN") return;
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen() || datasetRow < 0 || datasetRow >= headers.rowCount()) return;
  if (headers.currentRow() != datasetRow) headers.moveTo(datasetRow);
  // The administrator's rule holds for the check box as for the toggle.
  if (UnpostBlocked) {
    ShowWarning(PostingCaption, UnpostBlockedText);
    return;
  }
  const PostingToggle toggle = ToggleByCheckCell(headers.field("KSIEGN"), headers.field("KSIEG").asString());
  if (toggle.refused) {
    ShowWarning(PostingCaption, CheckCellText);
    return;
  }
  // The record stays in editing; the next post or apply writes it (at the latest the close of the year).
  headers.edit();
  headers.setField("KSIEGN", toggle.ksiegn);
}

bool TfrmMain::gvGridMasterKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (BackstageOpen) return false;
  const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
  db::Dataset& headers = DM->cdsNotyRejT;
  const auto journalTab = [this] { Ribbon->setCurrentTab("RibkaTabKsiegowosc"); };
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      journalTab();
      shell::run(cmd::WprowadzBtnClick, this);
      return true;
    case Qt::Key_Space:
      journalTab();
      if (headers.isOpen() && !headers.field("DOWOD").asString().empty()) {
        OdznaczBtnClick();
        if (mods == Qt::ControlModifier) {
          ForcePostingOfCheckedDocument();
          if (!headers.eof()) headers.next();
        } else if (mods == Qt::ShiftModifier) {
          headers.prior();
        }
      }
      return true;
    case Qt::Key_Plus:
      if (!keypad) return false;
      [[fallthrough]];
    case Qt::Key_Insert:
      journalTab();
      if (QToolButton* button = Ribbon->button("RibBtnNowy"); button != nullptr && button->menu() != nullptr)
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
      return true;
    case Qt::Key_Delete:
      journalTab();
      if (mods == Qt::NoModifier) shell::run(cmd::DeleteLinkedDocuments, this);
      return true;
    case Qt::Key_F1: ActOnLinkFocus(RibkaHelpButtonClick()); return true;
    case Qt::Key_F2: NavBarZmienFirmeClick(); return true;
    case Qt::Key_F3: Kontrahenci1Click(); return true;
    case Qt::Key_F4: Plankont1Click(); return true;
    case Qt::Key_F5: Rozrachunki1Click(); break;
    case Qt::Key_F6: shell::run(cmd::AmortyzacjaClick, this); break;
    case Qt::Key_F7: shell::run(cmd::WyposazClick, this); break;
    case Qt::Key_F8: ParamprogrClick(); return true;
    default: return false;
  }
  GridMaster->setFocus();
  return true;
}

void TfrmMain::cxCombMcKsiegChange() {
  if (!qj.MainWindowReady || cxCombMcKsieg->currentIndex() < 0) return;
  SetCurrentMonth(cxCombMcKsieg->currentIndex() + 1);
  if (qj.OperatorSymbol != "00") UnpostBlocked = UnpostBlockedFor(qj.OperatorSymbol, qj.LastDocMonth, qj.CurrentMonth);
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.isOpen()) {
    headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    headers.setFiltered(true);
    headers.last();
  }
  ShowPeriodCaption();
}

void TfrmMain::TabControl2Change() {
  if (FilterSyncLock) return;
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen()) return;
  if (TabControl2->month() == 0) {
    headers.setFiltered(false);
  } else {
    headers.setFilter(MonthFilterText(qj.YearText, TabControl2->monthText().toStdString()));
    headers.setFiltered(true);
  }
  FilterSyncLock = true;
  cxComboBox2->setCurrentIndex(0);
  headers.last();
}

void TfrmMain::cxComboBox2Change() {
  if (FilterSyncLock) return;
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen() || cxComboBox2->currentIndex() < 0) return;
  if (cxComboBox2->currentIndex() == 0) {
    headers.setFiltered(false);
    FilterSyncLock = true;
    TabControl2->setMonth(0);
  } else {
    const std::string group = GroupOfItem(cxComboBox2->currentText().toStdString());
    headers.setFilter(TabControl2->month() == 0
                          ? GroupFilterText(group)
                          : MonthAndGroupFilterText(qj.YearText, TabControl2->monthText().toStdString(), group));
    headers.setFiltered(true);
  }
  headers.last();
}

void TfrmMain::edtSzukajEnter() {
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, std::nullopt)));
  cxComboBox2->setCurrentIndex(0);
  TabControl2->setMonth(0);
  if (DM->cdsNotyRejT.isOpen()) DM->cdsNotyRejT.setFiltered(false);
  edtSzukaj->clear();
  if (GridMaster->viewFilterActive()) ClearGridFilter(*GridMaster);
  MonthTabRow->show();
}

void TfrmMain::edtSzukajKeyUp() {
  const std::string wanted = SearchTextOf(edtSzukaj->text().toStdString(), edtSzukaj->cursorPosition());
  if (!wanted.empty())
    GridMaster->setViewFilter(SearchFields(), qs(wanted));
  else if (GridMaster->viewFilterActive())
    ClearGridFilter(*GridMaster);
}

void TfrmMain::edtSzukajKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    GridMaster->setFocus();
  } else if (GridMaster->recordCount() == 0) {
    edtSzukajEnter();  // nothing found: the search starts over
  } else {
    GridMaster->setFocus();
  }
}

void TfrmMain::edtSzukajExit() {
  if (GridMaster->viewFilterActive()) {
    // The whole-year list stays with its filter.
    edtSzukaj->setText(qs(SearchFilterActiveText));
    return;
  }
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, qj.CompanyShortName)));
  edtSzukaj->clear();
  MonthTabRow->hide();
  ApplyMonthFilter();
}

void TfrmMain::PopUsunFiltrClick() {
  if (!GridMaster->viewFilterActive()) return;
  ClearGridFilter(*GridMaster);
  edtSzukaj->clear();
  MonthTabRow->hide();
  ApplyMonthFilter();
}

void TfrmMain::UpdateStatusLine() {
  if (!qj.MainWindowReady || DM == nullptr) return;
  const db::Dataset& headers = DM->cdsNotyRejT;
  const bool open = headers.isOpen();
  const auto text = [&](const char* field) { return open ? headers.field(field).asString() : std::string(); };
  const auto panels = StatusLineTexts(qj.CompanyShortName, text("DOWOD"), text("DATAD"),
                                      open ? headers.field("SUMAD") : db::Value(), text("TEKST"));
  for (std::size_t i = 0; i < panels.size(); ++i) StatusBar1->setPanelText(static_cast<int>(i), qs(panels[i]));
}
