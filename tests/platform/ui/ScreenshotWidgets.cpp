// A tool, not a test: a window made of the widget set with the real Qt host, as the program shows it (a ribbon
// with two tabs, the navigation bar, a look-up box with its list open, the journal grid with its footer,
// coloured rows and navigator, the status line), then the grid grouped with a master row expanded, the
// backstage view, the pivot grid, the column filter window's list of values (default skin and "Ciemna") and a tree
// list. Each is saved as a PNG into the folder given on the command line;
// scripts/screenshot-widgets runs it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "TempFolder.h"
#include "db/dataset.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/backstage.h"
#include "ui/columnfilterdialog.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/lookupcombo.h"
#include "ui/monthtabs.h"
#include "ui/navbar.h"
#include "ui/pivotgrid.h"
#include "ui/qthost.h"
#include "ui/ribbon.h"
#include "ui/skin.h"
#include "ui/statusbar.h"

namespace {

using ui::GridColumn;

QString outputFolder;
// Counts the pictures that were really written. The exit code in main depends on it, so it goes up
// only after a successful write.
int saved = 0;

// A failed write prints nothing and leaves the counter alone. The run goes on with the other
// pictures, and the failure shows at the end as a non-zero exit code.
void save(const QPixmap& picture, const QString& name) {
  const QString file = outputFolder + "/" + name + ".png";
  if (picture.save(file)) {
    std::printf("%s\n", file.toLocal8Bit().constData());
    ++saved;
  }
}

// The window and, when open, the pop-up over it.
QPixmap grabWithPopups(QWidget& w) {
  QRect area = w.frameGeometry();
  // The pop-up may reach beyond the window's edge, so the area grows to the rectangle that holds
  // both frames. With no pop-up open it stays the window's own frame.
  if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
  // A pop-up is a top-level window of its own, which QWidget::grab() on the main window would
  // leave out. Window id 0 takes the pixels from the screen itself, so whatever is shown in that
  // area gets into the picture.
  return w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Makes 36 document headers, 18 for March and 18 for April, and gives them to the caller, who must
// keep them alive while widgets point at them. The values come from remainders of the running
// number, so each run shows the same mix of ordinary, unposted, zero and negative rows.
std::unique_ptr<db::Dataset> journal() {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields({db::i32("NRLPDATA"), db::i16("KSIEGN"), db::str("DOWOD", 15), db::str("DATAD", 10), db::flt("SUMAD"),
                 db::str("DSYMBOLKL", 14), db::str("DFAKTZ", 20), db::str("TEKST", 60), db::flt("SUMNETTO"),
                 db::flt("SUMVAT")});
  ds->addCalculatedField(db::str("MCREJ", 2));
  ds->addCalculatedField(db::str("GrDow", 2));
  ds->addCalculatedField(db::flt("SUMBRUTTO"));
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const std::string d = r.field("DOWOD").asString();
    // The month sits at positions 3 and 4 of the document number: "10-03-00001" gives "03". The
    // length check matters because substr throws when the start lies beyond the end of the text,
    // as it would for an empty number.
    r.set("MCREJ", d.size() >= 5 ? d.substr(3, 2) : std::string());
    // Starting at 0 is valid even for an empty text, so this needs no length check. "10-03-00001"
    // gives the group "10".
    r.set("GrDow", d.substr(0, 2));
    r.set("SUMBRUTTO", r.field("SUMNETTO").asFloat() + r.field("SUMVAT").asFloat());
  });
  ds->createDataSet();
  const char* clients[] = {"ABC-HANDEL", "ŁÓDŹ-TEX", "KOWALSKI", "MEBLEX", "", "PHU-ZENIT", "BUDMAX"};
  const char* texts[] = {"Sprzedaż towarów",    "Zakup materiałów biurowych", "Wyciąg bankowy",  "Usługa transportowa",
                         "Paliwo do samochodu", "Opłata za czynsz",           "Naprawa sprzętu", "Sprzedaż usług"};
  const char* groups[] = {"10", "20", "30", "10", "20", "60", "70", "10"};
  // Runs on across both months, from 1 to 36, so the document numbers of April do not start again
  // at 1.
  int n = 0;
  for (int month = 3; month <= 4; ++month)
    for (int i = 0; i < 18; ++i) {
      ++n;
      const char* g = groups[i % 8];
      char dowod[32], data[32], fakt[32];
      std::snprintf(dowod, sizeof dowod, "%s-%02d-%05d", g, month, n);
      // The day stays between 1 and 28, valid in any month. For i = 6 it is 1 + 30 % 28 = 3.
      std::snprintf(data, sizeof data, "2019-%02d-%02d", month, 1 + (i * 5) % 28);
      std::snprintf(fakt, sizeof fakt, "FV %d/%02d/2019", 100 + n, month);
      // Zero for n = 3, 10, 17, 24 and 31, and -120 for n = 5, 16 and 27, so that the grid has
      // amounts to colour. The rest vary: n = 1 gives 150 * 2 + 0.25 = 300.25.
      const double net = (n % 7 == 3) ? 0.0 : (n % 11 == 5 ? -120.0 : 150.0 * (n % 9 + 1) + 0.25 * n);
      ds->append();
      ds->setField("NRLPDATA", n);
      // Every sixth document, starting with n = 4, is marked 0. The cell style set in main colours
      // such rows.
      ds->setField("KSIEGN", n % 6 == 4 ? 0 : 1);
      ds->setField("DOWOD", dowod);
      ds->setField("DATAD", data);
      // Documents of group "30" have neither a client nor an invoice. The group is wrapped in
      // std::string because == on two char pointers would compare addresses, not letters.
      ds->setField("DSYMBOLKL", std::string(g) == "30" ? "" : clients[n % 7]);
      ds->setField("DFAKTZ", std::string(g) == "30" ? "" : fakt);
      ds->setField("TEKST", texts[n % 8]);
      ds->setField("SUMNETTO", net);
      ds->setField("SUMVAT", net * 0.23);
      // Net plus 23 percent, so this stored amount agrees with SUMBRUTTO, which is calculated from
      // the net and VAT fields.
      ds->setField("SUMAD", net * 1.23);
      ds->post();
    }
  for (const char* f : {"SUMAD", "SUMNETTO", "SUMVAT", "SUMBRUTTO"}) ds->setDisplayFormat(f, "# ### ##0.00");
  // Appending leaves the dataset at its end, so the current row is put back to the top before
  // widgets are attached.
  ds->first();
  return ds;
}

// Makes three posting lines for each header, 108 for the 36 documents of journal(). They share the
// header's DOWOD, the field by which main ties them to their master row. Headers are read by row
// number through a const reference, so their current row does not move.
std::unique_ptr<db::Dataset> lines(const db::Dataset& headers) {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields({db::str("DOWOD", 15), db::i32("LP"), db::i32("NRTRANS"), db::str("KONTO1", 20), db::str("KONTO2", 20),
                 db::flt("KWOTA"), db::str("OPIS", 80)});
  ds->addCalculatedField(db::flt("CWN"));
  ds->addCalculatedField(db::flt("CMA"));
  ds->addCalculatedField(db::str("MCREJ", 2));
  ds->addCalculatedField(db::str("GrDow", 2));
  ds->setOnCalcFields([](db::CalcRecord& r) {
    const double k = r.field("KWOTA").asFloat();
    // The amount counts on the side whose account is filled in. A line with KONTO1 "200-01" and no
    // KONTO2 puts its amount into CWN and 0 into CMA, so each side can be summed by itself.
    r.set("CWN", r.field("KONTO1").asString().empty() ? 0.0 : k);
    r.set("CMA", r.field("KONTO2").asString().empty() ? 0.0 : k);
    const std::string dowod = r.field("DOWOD").asString();
    // Worked out from the document number just as in journal(), so the pivot can group the lines
    // by month and group without going to the headers. A change to the number's layout has to be
    // made in both places.
    r.set("MCREJ", dowod.size() >= 5 ? dowod.substr(3, 2) : std::string());
    r.set("GrDow", dowod.substr(0, 2));
  });
  ds->createDataSet();
  for (int r = 0; r < headers.rowCount(); ++r) {
    const std::string dowod = headers.value(r, headers.fieldIndex("DOWOD")).asString();
    const double net = headers.value(r, headers.fieldIndex("SUMNETTO")).asFloat();
    // The first line carries the gross amount on one side, and the other two carry net and VAT on
    // the other side, so each document balances. A net of 300.25 gives 369.3075 against 300.25 +
    // 69.0575.
    const struct {
      const char* wn;
      const char* ma;
      double amount;
      const char* opis;
    } rows[] = {{"200-01", "", net * 1.23, "Należność od kontrahenta"},
                {"", "700-01", net, "Przychód ze sprzedaży"},
                {"", "221-01", net * 0.23, "VAT należny"}};
    // Starts again for each document, so its lines are numbered 1 to 3.
    int lp = 0;
    for (const auto& row : rows) {
      ds->append();
      ds->setField("DOWOD", dowod);
      ds->setField("LP", ++lp);
      // Relies on lp having been raised on the line before: the first line of a document gets the
      // header's row number plus one, the other two get 0.
      ds->setField("NRTRANS", lp == 1 ? r + 1 : 0);
      ds->setField("KONTO1", row.wn);
      ds->setField("KONTO2", row.ma);
      ds->setField("KWOTA", row.amount);
      ds->setField("OPIS", row.opis);
      ds->post();
    }
  }
  return ds;
}

// Eight of the ten names contain "Kra", the text main types into the look-up box. The last two do
// not, so the picture can show that the list was filtered.
std::unique_ptr<db::Dataset> offices() {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields({db::str("Kodus", 4), db::str("Nazwaurzskarb", 60)});
  ds->createDataSet();
  const char* rows[][2] = {{"1201", "Urząd Skarbowy Kraków-Krowodrza"},
                           {"1202", "Urząd Skarbowy Kraków-Nowa Huta"},
                           {"1203", "Urząd Skarbowy Kraków-Podgórze"},
                           {"1204", "Urząd Skarbowy Kraków-Prądnik"},
                           {"1205", "Urząd Skarbowy Kraków-Stare Miasto"},
                           {"1206", "Urząd Skarbowy Kraków-Śródmieście"},
                           {"1207", "Pierwszy Małopolski Urząd Skarbowy w Krakowie"},
                           {"1208", "Drugi Małopolski Urząd Skarbowy w Krakowie"},
                           {"1471", "Urząd Skarbowy Warszawa-Bielany"},
                           {"2602", "Urząd Skarbowy w Łodzi-Bałuty"}};
  for (const auto& r : rows) {
    ds->append();
    ds->setField("Kodus", r[0]);
    ds->setField("Nazwaurzskarb", r[1]);
    ds->post();
  }
  ds->first();
  return ds;
}

// ParentID holds the SYMBOL of the parent account and is empty for a top-level one. Where an
// account has children, its amounts are their sums: 12000 + 500 = 12500 for "100". Main picks
// nodes by number, so adding or reordering rows here means changing those numbers too.
std::unique_ptr<db::Dataset> accounts() {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields(
      {db::str("SYMBOL", 20), db::str("NAZWA", 50), db::str("ParentID", 20), db::flt("STANWN"), db::flt("STANMA")});
  ds->createDataSet();
  const struct {
    const char* symbol;
    const char* name;
    const char* parent;
    double wn, ma;
  } rows[] = {{"100", "Kasa", "", 12500, 11200},
              {"100-01", "Kasa złotówkowa", "100", 12000, 11000},
              {"100-02", "Kasa walutowa", "100", 500, 200},
              {"130", "Rachunek bankowy", "", 85000, 61230.5},
              {"130-01", "Rachunek podstawowy", "130", 80000, 60000},
              {"130-02", "Rachunek pomocniczy", "130", 5000, 1230.5},
              {"200", "Rozrachunki z odbiorcami", "", 45120, 38000},
              {"200-01", "ABC-HANDEL", "200", 20000, 18000},
              {"200-02", "MEBLEX", "200", 25120, 20000},
              {"201", "Rozrachunki z dostawcami", "", 30000, 34500}};
  for (const auto& r : rows) {
    ds->append();
    ds->setField("SYMBOL", r.symbol);
    ds->setField("NAZWA", r.name);
    ds->setField("ParentID", r.parent);
    ds->setField("STANWN", r.wn);
    ds->setField("STANMA", r.ma);
    ds->post();
  }
  for (const char* f : {"STANWN", "STANMA"}) ds->setDisplayFormat(f, "# ### ##0.00");
  return ds;
}

// Each call returns a new set of columns, so the main grid and the one in the backstage view can
// both use it. SUMBRUTTO is a calculated field of journal(), summed in the footer like the stored
// ones.
std::vector<GridColumn> journalColumns() {
  return {GridColumn("NRLPDATA", "Lp", 40),
          GridColumn("KSIEGN", "K", 26).checkBox(ui::CheckKind::Integer),
          GridColumn("DOWOD", "Dowód", 110),
          GridColumn("DATAD", "Data księgi", 86),
          GridColumn("SUMAD", "Suma dowodu", 100),
          GridColumn("DSYMBOLKL", "Kontrahent", 100),
          GridColumn("DFAKTZ", "Faktura/Nota", 110),
          GridColumn("TEKST", "Tekst nagłówka", 200).withCount("Suma "),
          GridColumn("SUMNETTO", " NETTO", 100).withSum(),
          GridColumn("SUMVAT", " VAT", 90).withSum(),
          GridColumn("SUMBRUTTO", " BRUTTO", 100).withSum()};
}

// The parts are tied together by name: a group names its tab, and a button names its group. Each
// parent is added before what refers to it.
void buildRibbon(ui::Ribbon& ribbon) {
  ribbon.setApplicationButton("Plik");
  ribbon.addTab("TabKsiegowosc", "Księgowość");
  ribbon.addTab("TabRaporty", "Raporty i deklaracje");
  ribbon.addGroup("TabKsiegowosc", "GrDokumenty", "Dokumenty");
  ribbon.addLargeButton("GrDokumenty", "RibBtnNowy", "&Nowy   <Ins>");
  // The first argument is the name of the button added just before, which is how the entry finds
  // its menu.
  ribbon.addMenuItem("RibBtnNowy", "Nowy10", "10-  SPRZEDAŻ VAT");
  ribbon.addMenuItem("RibBtnNowy", "Nowy20", "20-  ZAKUPY VAT ");
  ribbon.addLargeButton("GrDokumenty", "RibBtnPopraw", "&Edytuj         <Enter>");
  ribbon.addLargeButton("GrDokumenty", "RibBtnOdksieguj", "&Od/Księguj <Spacja>");
  ribbon.addSmallButton("GrDokumenty", "RibBtnUsun", "&Usuń           <Del> ");
  ribbon.addSmallButton("GrDokumenty", "RibBtnSzablony", "Sza&blony");
  ribbon.addSmallButton("GrDokumenty", "RibBtnDrukuj", "&Drukuj");
  ribbon.addGroup("TabKsiegowosc", "GrRozrachunki", "Rozrachunki");
  ribbon.addLargeButton("GrRozrachunki", "RibBtnRozrachunki", "&Rozrachunki <F5>");
  ribbon.addGroup("TabKsiegowosc", "GrFirma", " WZOR ");
  ribbon.addLargeButton("GrFirma", "RibBtnUstawienia", "&Ustawienia < F8 >");
  ribbon.addSmallButton("GrFirma", "RibBtnKontrahenci", "Kontrahenci <F3>");
  ribbon.addSmallButton("GrFirma", "RibBtnPlanKont", "Plan kont <F4>");
  ribbon.addGroup("TabRaporty", "GrWydruki", "Wydruki");
  ribbon.addLargeButton("GrWydruki", "RibBtnDziennik", "Dziennik");
  ribbon.addLargeButton("GrWydruki", "RibBtnObroty", "Zestawienie obrotów");
}

}  // namespace

// Builds the datasets and the window first, then queues nine timed steps and enters the event
// loop, where the steps change the view and save the pictures. The last step ends the loop.
// Returns 0 when all the pictures were written, otherwise 1.
int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  // Several windows open and close during the run. It has to end by the explicit quit after the
  // tree picture, not because a window was closed.
  app.setQuitOnLastWindowClosed(false);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);
  // Declared before the host, whose settings file lies in it, so it is destroyed after the host.
  // The scope in turn comes after the host it installs and ends first.
  TempFolder settings;
  ui::QtHost host(settings.file("qjp.ini"));
  ui::HostScope scope(host);
  // Today's date and the locale are fixed so that the pictures do not depend on the day or the
  // machine. The date falls in March 2019, the period named in the window title.
  sys::setToday({2019, 3, 15});
  sys::setLocale({"%Y-%m-%d", ','});

  // The datasets are owned here while the widgets hold plain pointers to them. Being declared
  // before the window, they are destroyed after it and its child widgets.
  auto headers = journal();
  auto postingLines = lines(*headers);
  auto officeList = offices();
  auto accountList = accounts();

  QWidget window;
  window.setWindowTitle("QJP     - Zapisy za : 2019 r.      m-c rozliczeniowy : MARZEC     dla: WZOR - Firma wzorcowa");
  window.resize(1220, 780);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* ribbon = new ui::Ribbon;
  buildRibbon(*ribbon);
  column->addWidget(ribbon);

  auto* split = new QSplitter(Qt::Horizontal);
  auto* nav = new ui::NavBar;
  nav->addGroup("GrInne", "Inne funkcje programu");
  nav->addLink("GrInne", "NavBarZmienFirme", "Zmień firmę <F2>");
  nav->addLink("GrInne", "NavBarKalkulator", "Kalkulator");
  nav->addLink("GrInne", "NavBarArchiwum", "Kopia archiwalna");
  nav->addGroup("GrPomoc", "Pomoc");
  nav->addLink("GrPomoc", "NavBarPomoc", "Pomoc programu <F1>");
  nav->addLink("GrPomoc", "NavBarStrona", "Strona internetowa");
  nav->setMinimumWidth(180);
  split->addWidget(nav);

  auto* right = new QWidget;
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(6, 6, 6, 0);
  auto* top = new ui::LayoutGroup("Dane okresu i urzędu", nullptr, Qt::Horizontal);
  top->setCollapsible(true);
  auto* month = new ui::ListCombo;
  month->addItems({"STYCZEŃ", "LUTY", "MARZEC", "KWIECIEŃ"});
  // The list counts from 0, so index 2 is "MARZEC", the same month as the 3 given to the month
  // tabs below.
  month->setCurrentIndex(2);
  top->addItem("LabMc", "&Mc księgi", month);
  auto* lookup = new ui::LookupCombo;
  lookup->setObjectName("KodusVAT");
  lookup->setListColumns(
      {GridColumn("Kodus", "Kod US", 60), GridColumn("Nazwaurzskarb", "Nazwa Urzędu Skarbowego", 300)});
  lookup->setKeyField("Kodus");
  lookup->setFilterFields({"Kodus", "Nazwaurzskarb"});
  lookup->setListDataset(officeList.get());
  lookup->setMinimumWidth(120);
  top->addItem("LabKodUS", "Kod US VAT", lookup);
  top->contentLayout()->addStretch(1);
  rightColumn->addWidget(top);
  auto* tabs = new ui::MonthTabs;
  tabs->setMonth(3);
  rightColumn->addWidget(tabs);
  auto* grid = new ui::DataGrid;
  grid->setObjectName("gvGridMaster");
  grid->setColumns(journalColumns());
  grid->setIncrementalSearchField("DOWOD");
  // The first rule looks at the row's KSIEGN whichever cell is drawn, so the whole row is
  // coloured. The second concerns the SUMAD cell alone: any amount under half a hundredth, so zero
  // and negative ones too, such as -147.6 for n = 5. A null value is left out before it is
  // compared.
  grid->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    if (c.value("KSIEGN").asInteger() == 0) s.text = ui::alertColour();
    if (c.column().field == "SUMAD" && !c.value().isNull() && c.value().asFloat() < 0.005) s.text = ui::alertColour();
  });
  grid->setDataset(headers.get());
  rightColumn->addWidget(grid, 1);
  split->addWidget(right);
  // The right side takes the extra width when the window grows. The starting sizes add up to the
  // window's 1220.
  split->setStretchFactor(1, 1);
  split->setSizes({190, 1030});
  column->addWidget(split, 1);

  auto* status = new ui::StatusBar;
  for (int w : {300, 160, 110, 130, 400}) status->addTextPanel(w);
  // The source returns fixed key states instead of asking the keyboard, so the panel looks the
  // same wherever the tool runs.
  status->addKeyStatePanel()->setSource([] { return ui::KeyStates{false, true, false, false}; });
  column->addWidget(status);
  // Reads the current row of the headers at each call, so it can serve every row change. It
  // captures main's locals by reference, which works because main is still running while the event
  // loop delivers the signals.
  auto showStatus = [&] {
    status->setPanelText(0, "Firma: WZOR - Firma wzorcowa");
    status->setPanelText(1, "Dow.: " + QString::fromStdString(headers->field("DOWOD").asString()));
    status->setPanelText(2, "Data: " + QString::fromStdString(headers->field("DATAD").asString()));
    status->setPanelText(3, "Suma: " + QString::fromStdString(headers->displayText("SUMAD")));
    status->setPanelText(4, "Opis: " + QString::fromStdString(headers->field("TEKST").asString()));
  };
  QObject::connect(grid, &ui::DataGrid::currentRowChanged, &window, showStatus);

  auto* backstage = new ui::BackstageView(&window);
  QWidget* firm = backstage->addTab("TabFirma", "OBSŁUGA FIRMY");
  backstage->addTab("TabWspolnicy", "WSPÓLNICY");
  backstage->addButton("BtnPowrot", "Powrót", true);
  {
    auto* firmColumn = new QVBoxLayout(firm);
    auto* group = new ui::LayoutGroup("< WZOR >     za rok : 2019   - wczytana firma");
    auto* companies = new ui::DataGrid;
    companies->setColumns(journalColumns());
    companies->setDataset(headers.get());
    // This grid shares its dataset with the journal grid in the main window, and is told not to
    // follow it.
    companies->setFollowDataset(false);
    group->addWidget(companies, 1);
    firmColumn->addWidget(group, 1);
  }
  QObject::connect(ribbon, &ui::Ribbon::applicationButtonClicked, backstage, &ui::BackstageView::popup);

  window.show();
  // Comes after showStatus is connected, so that a row change it causes in the grid also fills the
  // status line.
  headers->moveTo(3);

  // An action and its picture are kept apart, in two steps or by an inner timer, because widgets
  // lay themselves out and repaint in the event loop. The steps capture by reference, which holds
  // since main waits in exec() until they are done.
  std::vector<std::function<void()>> steps = {
      [&] {
        // The look-up box, typed into: its list filtered and open.
        lookup->setFocus();
        lookup->setText("Kra");
        lookup->setCursorPosition(3);
        // On a Qt line edit, setText() emits textChanged but not textEdited. The signal is sent by
        // hand so that the box reacts as if a user had typed.
        emit lookup->textEdited(lookup->text());
      },
      [&] { save(grabWithPopups(window), "widgets-main"); },
      [&] {
        // The list has to go before the next picture is prepared, and the focus moves on to the
        // grid.
        lookup->closeList();
        // The analysis view: grouped by month and group, a master row open on its lines.
        grid->setDetailLevel({postingLines.get(),
                              "DOWOD",
                              "DOWOD",
                              {GridColumn("LP", "Lp", 40), GridColumn("NRTRANS", "Nr trans.rozl.", 90),
                               GridColumn("KONTO1", " Wn", 110).withSum("CWN", "# ### ##0.00"),
                               GridColumn("KONTO2", " Ma", 110).withSum("CMA", "# ### ##0.00"),
                               GridColumn("KWOTA", " Kwota", 110).withFormat("# ### ##0.00"),
                               GridColumn("OPIS", " Opis pozycji", 260)}});
        grid->setGrouping({{"MCREJ", "Mc Rej"}, {"GrDow", "Grupa"}});
        // The detail level is already set at this point, so the opened row has posting lines to
        // show.
        grid->setRowExpanded(0, true);
        grid->setCurrentRow(0);
        grid->setFocus();
      },
      [&] { save(window.grab(), "widgets-analysis"); },
      [&] { backstage->popup(); },
      [&] { save(window.grab(), "widgets-backstage"); },
      [&] {
        backstage->closeUp();
        // The pivot over the posting lines: accounts by group down, months across, both amounts summed.
        auto* pivot = new ui::PivotGrid;
        // The pivot has no parent to delete it, so closing it must free it.
        pivot->setAttribute(Qt::WA_DeleteOnClose);
        pivot->setWindowTitle("ANALIZA zapisów kont");
        pivot->setFields({ui::PivotField("KONTO1", " Konto WN"), ui::PivotField("KONTO2", " Konto MA"),
                          ui::PivotField("GrDow", "Grupa dow."), ui::PivotField("DOWOD", "Dowód"),
                          ui::PivotField("MCREJ", "Mc rej."),
                          ui::PivotField("CWN", " Kwota WN  ").withFormat("# ### ##0.00"),
                          ui::PivotField("CMA", " Kwota MA  ").withFormat("# ### ##0.00")});
        pivot->setDataset(postingLines.get());
        // Lines with an amount in CWN have an empty KONTO2, so within each group they gather under
        // the empty account, while "700-01" and "221-01" carry the CMA amounts.
        pivot->setPivotLayout({{"GrDow", "KONTO2"}, {"MCREJ"}, {"CWN", "CMA"}});
        pivot->resize(1100, 560);
        pivot->show();
        // The pointer is captured by value because the local variable is gone once the step
        // returns. The picture must be saved before close(), which leads to the pivot's deletion.
        QTimer::singleShot(400, [pivot] {
          save(pivot->grab(), "widgets-pivot");
          pivot->close();
        });
      },
      [&] {
        // The column filter window of the towns, its list of values under the default skin, then "Ciemna".
        auto towns = std::make_shared<db::Dataset>();
        towns->setFields({db::str("MIASTO", 30)});
        towns->createDataSet();
        // The names are unsorted, mix upper and lower case, and include "Ċmielów" beside
        // "Ćmielów", which differ in the mark on one letter.
        for (const char* town : {"Ċmielów", "KRAKÓW", "Łódź", "ŻORY", "Ćmielów", "Gdańsk", "ŚWIĘTOCHŁOWICE"}) {
          towns->append();
          towns->setField("MIASTO", town);
          towns->post();
        }
        // Hides the journal grid of the same name within this step. It is not shown: it supplies
        // the model the filter window works on.
        auto* grid = new ui::DataGrid;
        grid->setColumns({GridColumn("MIASTO", "Miejscowość", 160)});
        grid->setDataset(towns.get());
        auto* filter = new ui::ColumnFilterDialog(*grid->model(), 0);
        filter->setAttribute(Qt::WA_DeleteOnClose);
        // The filter window uses the grid's model and the grid uses the dataset, so both must
        // outlive the window. The handler deletes the grid once the window is destroyed, and its
        // copy of the shared pointer keeps the towns alive until then.
        QObject::connect(filter, &QObject::destroyed, [grid, towns] { delete grid; });
        filter->show();
        QTimer::singleShot(120, [filter] {
          save(filter->grab(), "widgets-filter-values");
          ui::applySkin("Ciemna");
          // The open window needs another turn of the event loop to repaint in the new skin. Both
          // delays make 240 ms, which fits into the 400 ms before the tree step.
          QTimer::singleShot(120, [filter] {
            save(filter->grab(), "widgets-filter-values-dark");
            // The skin applies to the whole application, so it is put back here. Otherwise the
            // tree would be drawn in "Ciemna".
            ui::applySkin(ui::defaultSkinName());
            filter->close();
          });
        });
      },
      [&] {
        auto* tree = new ui::TreeList;
        tree->setAttribute(Qt::WA_DeleteOnClose);
        tree->setWindowTitle("Plan kont - drzewo");
        tree->setColumns({GridColumn("SYMBOL", "Symbol", 140), GridColumn("NAZWA", "Nazwa", 220),
                          GridColumn("STANWN", "Stan WN", 110).withSum(),
                          GridColumn("STANMA", "Stan MA", 110).withSum()});
        // Links each row to its parent: the ParentID of "100-01" is "100", the SYMBOL of the row
        // above it.
        tree->setKeyFields("SYMBOL", "ParentID");
        tree->setDataset(accountList.get());
        tree->expandNode(0, false);  // 100 Kasa
        tree->expandNode(6, false);  // 200 Rozrachunki z odbiorcami
        accountList->moveTo(7);
        tree->resize(640, 360);
        tree->show();
        // Runs after the last step, so nothing is left to do but save, close and quit. The main
        // window stays open, and this quit is what makes exec() return.
        QTimer::singleShot(400, [tree] {
          save(tree->grab(), "widgets-tree");
          tree->close();
          QApplication::quit();
        });
      },
  };
  // The steps start 400 ms apart, from 400 ms for the first to 3600 ms for the ninth. The times
  // are set in advance and do not wait for inner timers, so a longer delay inside a step may run
  // into the next one.
  for (std::size_t i = 0; i < steps.size(); ++i) QTimer::singleShot(400 * static_cast<int>(i + 1), steps[i]);
  app.exec();
  // Seven is the number of save() calls in a full run, the filter window counting twice. It has to
  // change whenever a picture is added or removed.
  return saved == 7 ? 0 : 1;
}
