// The main window: its frame, the program start, the company-year and the commands of the frame.
#include "QJMain.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "YearsList.h"
#include "db/filter.h"
#include "db/packet.h"
#include "qjPasw.h"
#include "qjRok.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "qjUzytk.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/host.h"

TfrmMain* frmMain = nullptr;

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The warning text of the program's stop when the table engine cannot start.
std::string CriticalStartText(const std::string& message) {
  return message +
         "\r\rBłąd krytyczny.\rProblem podczas próby inicjowania obsługi baz danych.\r\rIstnieje kolizja z innym "
         "uruchomionym programem.\rZamknij inne programy spróbuj uruchomić je w innej kolejności.\r\rProgram zostanie "
         "ZATRZYMANY.\r\r- zamknij wszystkie programy\r- zamknij komputer \r- spróbuj ponownie uruchomić program.\r\r"
         "Jeśli próba się nie powiedzie - \rskontaktuj się z autorem programu.";
}

const std::string StopText = "Program zostanie ZATRZYMANY.";

const char* const MonthItems[] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
                                  "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};

// The ribbon commands that a company-year which failed to open leaves disabled.
const char* const CommandsOfAnOpenYear[] = {
    "RibBtnNowy",       "RibBtnOdksieguj",       "RibBtnPopraw",          "RibBtnUsun",
    "Kontrahenci1",     "Plankont1",             "RibBtnRozrachunki",     "RibBtnSubItemWydruki",
    "RibBtnSubItemSzablony", "RenumeracjaLpdziennika", "LargeBtnNarzArchiwum", "dxBarLargeButtonOpcjeZamknijRok",
    "dxBarLargeButtonOpcjePobierz", "dxBarLargeButtonOpcjeJPK_SprzZak"};

const char* const GridPrefix = "gvGridMaster";

void warn(const std::string& caption, const std::string& text) { ShowWarning(caption, text); }

}  // namespace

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
  auto* journalColumn = new QVBoxLayout(journal);
  journalColumn->setContentsMargins(6, 6, 6, 0);
  auto* top = new QHBoxLayout;
  auto* monthLabel = new QLabel("&Mc księgi", journal);
  cxCombMcKsieg = new ui::ListCombo(journal);
  cxCombMcKsieg->setObjectName("cxCombMcKsieg");
  for (const char* m : MonthItems) cxCombMcKsieg->addItem(QString::fromUtf8(m));
  cxCombMcKsieg->setToolTip("Wybór miesiąca rozliczeniowego. ");
  cxCombMcKsieg->setMinimumWidth(140);
  monthLabel->setBuddy(cxCombMcKsieg);
  cxLabelFolder = new QLabel(journal);
  cxLabelFolder->setObjectName("cxLabelFolder");
  QFont bold = cxLabelFolder->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  cxLabelFolder->setFont(bold);
  top->addWidget(monthLabel);
  top->addWidget(cxCombMcKsieg);
  top->addSpacing(24);
  top->addWidget(cxLabelFolder, 1);
  journalColumn->addLayout(top);
  GridMaster = new ui::DataGrid(journal);
  GridMaster->setObjectName("GridMaster");
  buildJournalGrid();
  journalColumn->addWidget(GridMaster, 1);
  split->addWidget(journal);
  split->setStretchFactor(1, 1);
  split->setSizes({190, 1050});
  column->addWidget(split, 1);
  setCentralWidget(central);

  StatusBar1 = new ui::StatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  for (int width : {300, 160, 110, 130, 400}) StatusBar1->addTextPanel(width);
  StatusBar1->addKeyStatePanel();
  setStatusBar(StatusBar1);

  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) { RunCommand(name); });
  connect(NavBar, &ui::NavBar::linkClicked, this, [this](const QString& name) { RunCommand(name); });
  GridMaster->view()->installEventFilter(this);

  ui::runGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  ui::setExceptionHook({});
  GridMaster->setDataset(nullptr);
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
  r.addLargeButton("RibGrDokumenty", "RibBtnOdksieguj", "&Od/Księguj <Spacja>");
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
  r.addGroup("RibkaTabOpcje", "RibGrOpcjeImport", "Import");
  r.addLargeButton("RibGrOpcjeImport", "dxBarLargeButtonOpcjePobierz", "Import z programów");
  r.addGroup("RibkaTabOpcje", "RibGrOpcjeJPK", "JPK");
  r.addLargeButton("RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_SprzZak", "Ewidencja zakupu i sprzedaży VAT- JPK_VAT (3)");
  r.addLargeButton("RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_KR", "Księgi rachunkowe  JPK_KR (1)");
  r.setItemEnabled("dxBarLargeButtonOpcjeJPK_KR", false);
  r.setCurrentTab("RibkaTabKsiegowosc");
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
    if (c.value("KSIEGN").asInteger() == 0) s.text = ui::AlertColour;
    if (c.column().field == "SUMAD" && !c.value().isNull() && c.value().asFloat() < 0.005) s.text = ui::AlertColour;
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
  });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GridMaster->view() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    std::function<void()> command;
    switch (key->key()) {
      case Qt::Key_F2: command = [this] { NavBarZmienFirmeClick(); }; break;
      case Qt::Key_F3: command = [this] { Kontrahenci1Click(); }; break;
      case Qt::Key_F4: command = [this] { Plankont1Click(); }; break;
      case Qt::Key_F8: command = [this] { ParamprogrClick(); }; break;
      default: break;
    }
    if (command) {
      ui::runGuarded(command);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ShowCurrentMonth() {
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) cxCombMcKsieg->setCurrentIndex(qj.CurrentMonth - 1);
}

void TfrmMain::ShowLoadedCompany() {
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  cxLabelFolder->setText(qs(" " + qj.YearText + "  " + qj.CompanySymbol + "  " + qj.CompanyShortName));
}

void TfrmMain::ShowPeriodCaption() { setWindowTitle(qs(MainWindowCaption())); }

bool TfrmMain::itemVisible(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemVisible(name);
  if (NavBar->link(name) != nullptr) return NavBar->isItemVisible(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnVisible(name.mid(12).toStdString());
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isVisibleTo(this);
}

bool TfrmMain::itemEnabled(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->isItemEnabled(name);
  if (auto* link = NavBar->link(name)) return link->isEnabled();
  const auto* w = findChild<QWidget*>(name);
  return w != nullptr && w->isEnabled();
}

QString TfrmMain::itemCaption(const QString& name) const {
  if (Ribbon->hasItem(name)) return Ribbon->itemCaption(name);
  if (NavBar->link(name) != nullptr) return NavBar->itemCaption(name);
  if (name.startsWith(GridPrefix)) return GridMaster->columnCaption(name.mid(12).toStdString());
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
  const std::string paramFolder = qj.DataRoot + "-PARAM-";
  sys::forceDirectories(qj.DataRoot + "Dokumenty");
  sys::forceDirectories(paramFolder);

  // 7. The table engine must be able to create and delete a table.
  InitBT.setLocation(paramFolder, "InitB.db");
  try {
    InitBT.create(db::TableDef{"InitB.db", {db::i32("ID"), db::str("SciezkaInit", 50)}, {}});
  } catch (const std::exception&) {
    qj.CriticalDataFlag = true;
    qj.CompanySymbol = StartCompanySymbol;
    qj.CompanyFolder = qj.DataRoot + StartCompanySymbol;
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
  const std::string systemFolder = sys::joinPath(qj.DataRoot, qj.SystemFolderName);
  SetTableFolder(DM->UzytkowT, systemFolder);
  if (!DM->UzytkowT.exists()) {
    qj.FirstRun = true;
    cdsStart.close();
  }

  if (qj.FirstRun) {
    // 11. The start company, its period and its year's tables.
    qj.CompanySymbol = StartCompanySymbol;
    qj.CompanyFolder = qj.DataRoot + StartCompanySymbol;
    qj.CompanyCaption = std::string(StartCompanySymbol) + " - " + StartCompanyShortName;
    sys::forceDirectories(qj.CompanyFolder);
    sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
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
      qj.CompanyFolder = qj.DataRoot + StartCompanySymbol;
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
      case LockState::Stale: WriteOneLineFile(LockFilePath(qj.CompanyFolder), LockFreeLine); break;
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
      qj.CompanySymbol = StartCompanySymbol;
      qj.CompanyFolder = qj.DataRoot + StartCompanySymbol;
      qj.CompanyCaption = std::string(StartCompanySymbol) + " - " + StartCompanyShortName;
      sys::forceDirectories(qj.CompanyFolder);
      sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
      AddStartCompanyRow(systemFolder);
      qj.CurrentYear += 1;
      qj.YearText = std::to_string(qj.CurrentYear);
      qj.CurrentMonth = 1;
      qj.MonthName = MonthNames[1];
      qj.MonthText = "01";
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
  const std::string yearFolder = sys::joinPath(qj.CompanyFolder, qj.YearText);

  // Headers: the loaded month, ordered by their running number.
  SetTableFolder(dm.NotyRejT, yearFolder);
  dm.NotyRejT.setIndexName("LSTDOWX");
  dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  dsCds2NotyRejT = dm.dsCdsNotyRejT;
  OpenFailed = 0;
  if (OpenMainDataset(dm.cdsNotyRejT, false)) {
    dm.cdsNotyRejT.setFilter("[DATAD] = " + db::quoteLiteral(qj.YearText + "-" + qj.MonthText + "*"));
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
  OpenMainDataset(dm.cdsNotyT, false);
  dm.cdsKlonNotyT.setIndexFieldNames("");
  dm.cdsKlonNotyT.setMasterSource(dm.dscdsKlonNotyRejT, "DOWOD");
  try {
    dm.OpenClient(dm.cdsKlonNotyT);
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
  const std::string systemFolder = sys::joinPath(qj.DataRoot, qj.SystemFolderName);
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
  try {
    WriteOneLineFile(LockFilePath(qj.CompanyFolder), qj.TodayText);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

void TfrmMain::CloseCompanyYear() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  TDM& dm = *DM;
  dm.cdsKodyUST.close();
  const std::string yearFolder = sys::joinPath(qj.CompanyFolder, qj.YearText);
  const auto xmlFailure = [](const std::string& name) {
    return [name](const std::string&) { return "Wystapił problem z zapisem do zbioru " + name + ".xml"; };
  };
  CloseCachedDataset(dm.cdsNotyRejT, dm.NotyRejT, "cdsNotyRejT", yearFolder, xmlFailure("cdsNotyRejT"), warn);
  CloseCachedDataset(dm.cdsKlonNotyRejT, dm.KlonNotyRejT, "cdsKlonNotyRejT", yearFolder,
                     xmlFailure("cdsKlonNotyRejT"), warn);
  dm.cdsNotyRejAnaliza.close();
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(nullptr, "");
  CloseCachedDataset(dm.cdsNotyT, dm.NotyT, "cdsNotyT", yearFolder, xmlFailure("cdsNotyT"), warn);
  dm.cdsKlonNotyT.close();
  dm.cdsNotyAnaliza.close();
  CloseCachedDataset(dm.cdsKontaT, dm.KontaT, "cdsKontaT", yearFolder,
                     [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru kont."); }, warn);
  CloseCachedDataset(dm.cdsKlienciT, dm.KlienciT, "cdsKlienciT", yearFolder,
                     [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru klientów."); }, warn);
  CloseCachedDataset(dm.cdsFakt_kontrahT, dm.Fakt_kontrahT, "cdsFakt_kontrahT", yearFolder,
                     [](const std::string& e) { return ShortCriticalMessage(e, "Fakt_kontrahn.db"); }, warn);
  CloseCachedDataset(dm.cdsDok_wewnT, dm.Dok_wewnT, "cdsDok_wewnT", yearFolder,
                     [](const std::string& e) { return ShortCriticalMessage(e, "Dok_wewn.db"); }, warn);

  UpdateYearsListAtClose(CommonFolderOf(qj.CompanyFolder), warn);
  WriteOneLineFile(LockFilePath(qj.CompanyFolder), LockFreeLine);
}

void TfrmMain::FormClose() {
  // The start file names the company for the next start.
  cdsStart.close();
  if (!qj.CompanySymbol.empty()) {
    try {
      SaveStartFile(cdsStart, sys::joinPath(qj.DataRoot + "-PARAM-", StartFileName),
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
  CloseHelpWindows();
  if (!qj.CriticalDataFlag &&
      AskYesNo("Uwaga !",
               "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + qj.CompanyFolder + "/ARCHIWUM/" +
                   qj.YearText + "/" + qj.TodayText + "\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    CreateTOidxArchH(*this);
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
  if (qj.OperatorSymbol != "00") {
    UnpostBlocked = qj.LastDocMonth - qj.CurrentMonth >= 2;
    Ribbon->setItemEnabled("RibBtnAdministrator", false);
  } else {
    UnpostBlocked = false;
  }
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
      const std::string folder = qj.DataRoot + qj.ChosenCompanySymbol;
      sys::forceDirectories(folder);
      sys::forceDirectories(CommonFolderOf(folder));
      const std::string lock = LockFilePath(folder);
      if (!sys::fileExists(sys::resolvePath(lock))) WriteOneLineFile(lock, LockFreeLine);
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
      WybrZmianauytkownika1Click(*this);
      ShowLoadedCompany();
    } else {
      // The loaded company stays.
      qj.CompanySymbol = qj.PreviousCompanySymbol;
      qj.CompanyFolder = qj.DataRoot + qj.CompanySymbol;
      qj.CompanyCaption = previousCaption;
    }
  }
  GridMaster->setFocus();
}

void TfrmMain::dxBarLargeButtonOpcjeZamknijRokClick() {
  qj.YearCloseMode = true;
  qj.PrintCode = 154;
  RunPrintCode(*this);
}

void TfrmMain::Kontrahenci1Click() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    const std::string dowod = headers.isOpen() ? headers.field("DOWOD").asString() : std::string();
    qj.ContractorSymbol = headers.isOpen() ? headers.field("DSYMBOLKL").asString() : std::string();
    qj.OpenMode = 0;
    ShowTFirmyORAH(*this);
    qj.MainWindowReady = true;
    ApplyMonthFilter(*this);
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
    ShowTKontaHO(*this);
    qj.MainWindowReady = true;
  }
  GridMaster->setFocus();
}

void TfrmMain::ParamprogrClick() {
  if (!qj.CriticalDataFlag) {
    db::Dataset& headers = DM->cdsNotyRejT;
    headers.disableControls();
    if (headers.isOpen()) headers.setFiltered(false);
    ResetJournalFilter(*this);
    ShowTOUstawaH(*this);
    ApplyMonthFilter(*this);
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
