// The settings dialog: its controls, the opening and closing of the year's tables and the handlers of the five
// tabs. The rules themselves (rate defaults, bounds, scale limits, journal numbers) are in YearConstants.
#include "qjUstaw.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "YearConstants.h"
#include "YearSetup.h"
#include "db/error.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/application.h"
#include "ui/focushighlight.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

const char* const Caption = "Uwaga !";

using ui::qs;

ui::DBEdit* numberEdit(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(name);
  e->setKeyFilter(ui::KeyFilter::DigitsCommaMinus);
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
  e->setDataSource(&source);
  e->setDataField(field);
  return e;
}

// A read-only value shown like an edit.
ui::DBLabel* valueLabel(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* l = new ui::DBLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMargin(2);
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}

ui::DataGrid* grid(QWidget* parent, const char* name, db::Dataset& dataset, std::vector<ui::GridColumn> columns) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  // Scripts find the grid's focus by the view, which is what takes the keys.
  g->view()->setObjectName(QString::fromLatin1(name) + "View");
  g->setDataset(&dataset);
  g->setColumns(std::move(columns));
  g->setColumnsFitWidth(true);
  return g;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  if (hint != nullptr) b->setToolTip(QString::fromUtf8(hint));
  return b;
}

QLabel* label(const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

// Connects a grid's Enter and double click (`choose`), Insert or "+" (`add`) and Delete (`remove`) to handlers of
// the window; an empty handler leaves its key to the grid.
void connectGrid(ui::DataGrid* g, QObject* window, std::function<void()> choose, std::function<void()> add,
                 std::function<void()> remove) {
  if (choose) {
    QObject::connect(g, &ui::DataGrid::chooseRequested, window, ui::guard(choose));
    QObject::connect(g, &ui::DataGrid::openRequested, window, ui::guard(choose));
  }
  if (add) QObject::connect(g, &ui::DataGrid::newRequested, window, ui::guard(add));
  if (remove) QObject::connect(g, &ui::DataGrid::deleteRequested, window, ui::guard(remove));
}

// The next control after `from` that the Tab key would reach.
void focusNextControl(QWidget* from) {
  for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == from->window()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

}  // namespace

TOUstawaH::TOUstawaH(QWidget* owner) : ModalForm("TOUstawaH", owner) {
  PageControl1 = new ui::PageControl(this);
  PageControl1->setObjectName("PageControl1");

  // ---- 1: rates, scale, numbering -------------------------------------------------------------------------
  QWidget* tab1 = PageControl1->addPage("TabSheet1", QString::fromUtf8("&1 Stałe podatkowe -Inne"));
  DBEditSTVAT22 = numberEdit(tab1, "DBEditSTVAT22", "STVAT22", paramSource_, 4);
  DBEditSTVAT07 = numberEdit(tab1, "DBEditSTVAT07", "STVAT07", paramSource_, 4);
  DBEditSTVAT05 = numberEdit(tab1, "DBEditSTVAT05", "STVAT05", paramSource_, 4);
  DBEditSTVAT03 = numberEdit(tab1, "DBEditSTVAT03", "STVAT03", paramSource_, 4);
  DBLabelSTVAT00 = valueLabel(tab1, "DBLabelSTVAT00", "STVAT00", paramSource_, 4);
  DBLabelSTVATZW = valueLabel(tab1, "DBLabelSTVATZW", "STVATZW", paramSource_, 4);
  DBEditSTCIT = numberEdit(tab1, "DBEditSTCIT", "STCIT", paramSource_, 6);
  DBEditSTCIT->setMaxChars(6);
  DBEditPROG1 = numberEdit(tab1, "DBEditPROG1", "PROG1", scaleSource_, 11);
  DBEditPROC1 = numberEdit(tab1, "DBEditPROC1", "PROC1", scaleSource_, 4);
  DBLabelPROG1 = valueLabel(tab1, "DBLabelPROG1", "PROG1", scaleSource_, 11);
  DBLabelPROG2 = valueLabel(tab1, "DBLabelPROG2", "PROG2", scaleSource_, 11);
  DBEditPROC2 = numberEdit(tab1, "DBEditPROC2", "PROC2", scaleSource_, 4);
  DBEditULGAPOD12X = numberEdit(tab1, "DBEditULGAPOD12X", "ULGAPOD12X", scaleSource_, 11);
  LabelPROC2Opis = new QLabel(QString::fromUtf8("% nadwyżki ponad  85 528,00 zł + 15 394,04 zł"), tab1);
  LabelPROC2Opis->setObjectName("LabelPROC2Opis");
  DBComboNrRejMc = new ui::DBListCombo(tab1);
  DBComboNrRejMc->setObjectName("DBComboNrRejMc");
  DBComboNrRejMc->addItem(QString::fromUtf8("0 - Numeracja rejestrów domyślna - narastająco"));
  DBComboNrRejMc->addItem(QString::fromUtf8("1 - Każdy rejestr za miesiąc od numeru 1   ( ZALECANE )"));
  DBComboNrRejMc->setValues({"0", "1"});
  DBComboNrRejMc->setDataSource(&paramSource_);
  DBComboNrRejMc->setDataField("NrRejMc");

  auto* vat = new QGroupBox(QString::fromUtf8("Stawki VAT [ % ]"), tab1);
  auto* vatGrid = new QGridLayout(vat);
  const std::pair<const char*, QWidget*> vatRows[] = {
      {"Stawka podstawowa", DBEditSTVAT22}, {"Stawka obniżona", DBEditSTVAT07},
      {"Stawka dodatkowa 1", DBEditSTVAT05}, {"Stawka dodatkowa 2", DBEditSTVAT03},
      {"Stawka zerowa", DBLabelSTVAT00},     {"Zwolnione", DBLabelSTVATZW}};
  int row = 0;
  for (const auto& [text, control] : vatRows) {
    vatGrid->addWidget(label(text, control), row, 0);
    vatGrid->addWidget(control, row++, 1);
  }
  vatGrid->setColumnStretch(2, 1);

  auto* cit = new QGroupBox(QString::fromUtf8("CIT / PIT-5L"), tab1);
  auto* citGrid = new QGridLayout(cit);
  citGrid->addWidget(label("Stawka podatkowa &CIT-8 (%) / PIT-5L", DBEditSTCIT), 0, 0);
  citGrid->addWidget(DBEditSTCIT, 0, 1);
  citGrid->addWidget(label("  wg ustawień w zakładce Firma -  Rodzaj deklaracji rozliczeniowej"), 1, 0, 1, 3);
  citGrid->setColumnStretch(2, 1);
  citGrid->setRowStretch(2, 1);

  auto* pit = new QGroupBox(QString::fromUtf8("PIT"), tab1);
  auto* pitGrid = new QGridLayout(pit);
  pitGrid->addWidget(label("ponad"), 0, 0, Qt::AlignRight);
  pitGrid->addWidget(label("do"), 0, 1, Qt::AlignRight);
  pitGrid->addWidget(label("% podatku"), 0, 2);
  auto* zero = new QLabel(QStringLiteral("0,00"), pit);
  zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  zero->setMargin(2);
  zero->setFixedWidth(DBLabelPROG1->maximumWidth());
  pitGrid->addWidget(zero, 1, 0);
  pitGrid->addWidget(DBEditPROG1, 1, 1);
  pitGrid->addWidget(DBEditPROC1, 1, 2);
  pitGrid->addWidget(label("[ % ] podstawy obliczenia minus ulga podatkowa"), 1, 3);
  pitGrid->addWidget(DBLabelPROG1, 2, 0);
  pitGrid->addWidget(DBLabelPROG2, 2, 1);
  pitGrid->addWidget(DBEditPROC2, 2, 2);
  pitGrid->addWidget(LabelPROC2Opis, 2, 3);
  auto* relief = label("                    Ulga podatkowa", DBEditULGAPOD12X);
  relief->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pitGrid->addWidget(relief, 3, 0);
  pitGrid->addWidget(DBEditULGAPOD12X, 3, 1);
  pitGrid->addWidget(label("[ zł / rok ]  Roczna kwota ulgi podatkowej (np za 2017r=556,02)"), 3, 2, 1, 2);
  pitGrid->setColumnStretch(3, 1);

  auto* numbering = new QHBoxLayout;
  numbering->addWidget(label("Numeracja rejestrów dziennika", DBComboNrRejMc));
  numbering->addWidget(DBComboNrRejMc);
  numbering->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(vat);
  top->addWidget(cit, 1);
  auto* tab1Layout = new QVBoxLayout(tab1);
  tab1Layout->addLayout(top);
  tab1Layout->addWidget(pit);
  tab1Layout->addLayout(numbering);
  tab1Layout->addStretch();

  // ---- 2: journals ----------------------------------------------------------------------------------------
  QWidget* tab2 = PageControl1->addPage("TabSheet2", QString::fromUtf8("&2  Dzienniki    "));
  GridDziennik = grid(tab2, "GridDziennik", DM->DziennikT,
                      {ui::GridColumn("Numer", QString::fromUtf8("Nr"), 50),
                       ui::GridColumn("Nazwadz", QString::fromUtf8("Nazwa dziennika"), 320)});
  DBLabelNumer = new ui::DBLabel(tab2);
  DBLabelNumer->setObjectName("DBLabelNumer");
  DBLabelNumer->setDataSource(&journalSource_);
  DBLabelNumer->setDataField("Numer");
  DBEditNazwadz = new ui::DBEdit(tab2);
  DBEditNazwadz->setObjectName("DBEditNazwadz");
  DBEditNazwadz->setUpperCase(true);
  DBEditNazwadz->setDataSource(&journalSource_);
  DBEditNazwadz->setDataField("Nazwadz");
  BtnDodajDz = button(tab2, "BtnDodajDz", "Dodaj", "Dodaj nową pozycję dziennika");
  BtnEdytujDz = button(tab2, "BtnEdytujDz", "Edytuj", "Edytuj dane ");
  BtnZapiszDz = button(tab2, "BtnZapiszDz", "Zapisz", "Zapisz zmiany");
  BtnUsunDz = button(tab2, "BtnUsunDz", "Usuń", "Usuń pozycję dziennika");
  {
    auto* group = new QGroupBox(QString::fromUtf8("Dzienniki księgowe"), tab2);
    auto* fields = new QGridLayout;
    fields->addWidget(label("Nr dziennika", DBLabelNumer), 0, 0);
    fields->addWidget(DBLabelNumer, 0, 1);
    fields->addWidget(label("Opis dziennika - dotyczy wydruku wybranego dziennika", DBEditNazwadz), 1, 0, 1, 2);
    fields->addWidget(DBEditNazwadz, 2, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnDodajDz, BtnEdytujDz, BtnZapiszDz, BtnUsunDz}) buttons->addWidget(b);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(buttons);
    right->addStretch();
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(GridDziennik, 3);
    inner->addLayout(right, 2);
    (new QVBoxLayout(tab2))->addWidget(group);
  }

  // ---- 3: phrases -----------------------------------------------------------------------------------------
  QWidget* tab3 = PageControl1->addPage("TabSheet3", QString::fromUtf8("&3 Podpowiedzi  "));
  GridDopisz = grid(tab3, "GridDopisz", DM->DopisekT, {ui::GridColumn("DOPISZ", QString::fromUtf8("Dopisz"), 340)});
  DBEditDopisz = new ui::DBEdit(tab3);
  DBEditDopisz->setObjectName("DBEditDopisz");
  DBEditDopisz->setUpperCase(true);
  DBEditDopisz->setDataSource(&phraseSource_);
  DBEditDopisz->setDataField("DOPISZ");
  BtnDodajOp = button(tab3, "BtnDodajOp", "Dodaj", "Dodaj nowy opis");
  BtnEdytujOp = button(tab3, "BtnEdytujOp", "Edytuj", nullptr);
  BtnZapiszOp = button(tab3, "BtnZapiszOp", "Zapisz", nullptr);
  BtnUsunOp = button(tab3, "BtnUsunOp", "Usuń", "Kasuj opis");
  {
    auto* group = new QGroupBox(QString::fromUtf8("Podpowiedzi - szybkie pisanie"), tab3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnDodajOp, BtnEdytujOp, BtnZapiszOp, BtnUsunOp}) buttons->addWidget(b);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(label(" Opis ", DBEditDopisz));
    right->addWidget(DBEditDopisz);
    right->addLayout(buttons);
    right->addStretch();
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(GridDopisz, 3);
    inner->addLayout(right, 2);
    (new QVBoxLayout(tab3))->addWidget(group);
  }

  // ---- 4: account types -----------------------------------------------------------------------------------
  QWidget* tab4 = PageControl1->addPage("TabSheet4", QString::fromUtf8("&4 Typy kont"));
  GridTypKont = grid(tab4, "GridTypKont", DM->TypKont,
                     {ui::GridColumn("GRP", QStringLiteral("G"), 40),
                      ui::GridColumn("NazwaGRP", QStringLiteral("Nazwa"), 360)});
  GridTypKont->setNavigatorVisible(false);
  {
    auto* group = new QGroupBox(QString::fromUtf8("Typy kont"), tab4);
    (new QVBoxLayout(group))->addWidget(GridTypKont);
    (new QVBoxLayout(tab4))->addWidget(group);
  }

  // ---- 5: account masks -----------------------------------------------------------------------------------
  QWidget* tab5 = PageControl1->addPage("TabSheet5", QString::fromUtf8("&5 Grupy kont - maski"));
  GridMaski = grid(tab5, "GridMaski", DM->KontaMaskiGrT,
                   {ui::GridColumn("Grkont", QString::fromUtf8("Grupa kont"), 90),
                    ui::GridColumn("NrMaski", QString::fromUtf8("Nr Maski"), 80),
                    ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  GridMaski->setNavigatorVisible(false);
  cxLookupMaska = new ui::LookupCombo(tab5);
  cxLookupMaska->setObjectName("cxLookupMaska");
  cxLookupMaska->setToolTip(QString::fromUtf8("Maska konta"));
  cxLookupMaska->setListDataset(&DM->KontaMaskiT);
  cxLookupMaska->setListColumns({ui::GridColumn("NrMaski", QString::fromUtf8("Nr"), 40),
                                 ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  cxLookupMaska->setKeyField("NrMaski");
  cxLookupMaska->setFixedWidth(cxLookupMaska->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
  DBLabelMaska = new ui::DBLabel(tab5);
  DBLabelMaska->setObjectName("DBLabelMaska");
  DBLabelMaska->setDataSource(&maskSource_);
  DBLabelMaska->setDataField("Maska");
  {
    auto* group = new QGroupBox(
        QString::fromUtf8("Grupy kont - MASKI      grupa tj. pierwszy znak symbolu konta - np. grupa 0 to konta 010 / "
                          "011 ..."),
        tab5);
    auto* choice = new QGridLayout;
    choice->addWidget(label("Zmień maskę konta", cxLookupMaska), 0, 0);
    choice->addWidget(cxLookupMaska, 0, 1);
    choice->addWidget(DBLabelMaska, 0, 2);
    choice->setColumnStretch(3, 1);
    auto* legend = label("Znaki w masce konta oznaczają : | 9-znak cyfry  | - | X-znak alfanumeryczny (cyfry lub "
                         "litery) |");
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(GridMaski, 1);
    inner->addWidget(legend);
    inner->addLayout(choice);
    (new QVBoxLayout(tab5))->addWidget(group);
  }

  // ---- the window -----------------------------------------------------------------------------------------
  BtnPomoc = button(this, "BtnPomoc", "&Pomoc  ", "System pomocy");
  BtnZakoncz = button(this, "BtnZakoncz", "&Zakończ ", "Zakończenie procedury");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnPomoc);
  buttons->addWidget(BtnZakoncz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  resize(820, 520);

  // Enter belongs to the controls (next control, save, choose); no button takes it.
  setDefaultButton(nullptr);
  onClick(BtnZakoncz, {}, ui::mrOk);
  onClick(BtnPomoc, [this] { BtnPomocClick(); });
  onClick(BtnDodajDz, [this] { BtnDodajDzClick(); });
  onClick(BtnEdytujDz, [this] { BtnEdytujDzClick(); });
  onClick(BtnZapiszDz, [this] { BtnZapiszDzClick(); });
  onClick(BtnUsunDz, [this] { BtnUsunDzClick(); });
  onClick(BtnDodajOp, [this] { BtnDodajOpClick(); });
  onClick(BtnEdytujOp, [this] { BtnEdytujOpClick(); });
  onClick(BtnZapiszOp, [this] { BtnZapiszOpClick(); });
  onClick(BtnUsunOp, [this] { BtnUsunOpClick(); });
  QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                   [this] { ui::runGuarded([this] { PageControl1Change(); }); });

  // The first tab: Enter and Down go on, Up goes back along the chain of the rate and scale edits.
  const std::vector<QWidget*> order = {DBEditSTCIT, DBEditSTVAT22, DBEditSTVAT07,    DBEditSTVAT05,
                                       DBEditSTVAT03, DBEditPROG1, DBEditPROC1,      DBEditPROC2,
                                       DBEditULGAPOD12X, DBComboNrRejMc};
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder(order);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  DBEditSTCIT->setOnExit([this] { DBEditSTCITExit(); });
  DBEditPROG1->setOnExit([this] { DBEditPROG1Exit(); });

  // The journal and phrase grids: Enter edits, Insert or "+" adds, Delete deletes, a double click edits, F1 helps.
  connectGrid(GridDziennik, this, [this] { BtnEdytujDzClick(); }, [this] { BtnDodajDzClick(); },
              [this] { BtnUsunDzClick(); });
  connectGrid(GridDopisz, this, [this] { BtnEdytujOpClick(); }, [this] { BtnDodajOpClick(); },
              [this] { BtnUsunOpClick(); });
  for (QObject* o : {static_cast<QObject*>(GridDziennik->view()), static_cast<QObject*>(GridDopisz->view()),
                     static_cast<QObject*>(DBEditNazwadz), static_cast<QObject*>(DBEditDopisz),
                     static_cast<QObject*>(cxLookupMaska)})
    o->installEventFilter(this);

  // The masks: Enter or a double click goes to the choice; the choice follows the class row.
  connectGrid(GridMaski, this, [this] { GridMaskiChoose(); }, {}, {});
  maskRowWatch_.moved = [this] { ui::runGuarded([this] { GridMaskiRowChanged(); }); };
  DM->KontaMaskiGrT.addObserver(&maskRowWatch_);
  QObject::connect(cxLookupMaska, &ui::LookupCombo::keyChosen, this,
                   [this](const QString& key) { ui::runGuarded([this, key] { cxLookupMaskaChosen(key); }); });
}

TOUstawaH::~TOUstawaH() {
  // Released without having been closed (the program is ending): the tables are closed, nothing more is written.
  if (!closed_) CloseTables(false);
  if (DM != nullptr) DM->KontaMaskiGrT.removeObserver(&maskRowWatch_);
}

// ---- opening and closing ----------------------------------------------------------------------------------------

bool TOUstawaH::OpenTable(db::Table& table, const std::string& folder) {
  SetTableFolder(table, folder);
  try {
    table.open("");
    return true;
  } catch (const db::Error& e) {
    ShowWarning(Caption, std::string(e.what()) + "\r\rProblem podczas próby otwarcia zbioru : " + table.fileName());
    return false;
  }
}

void TOUstawaH::FormCreate() {
  setWindowTitle(qs(qj.SystemCaption + "    Dane stałe w: " + qj.YearText + " r.     dla firmy : " + qj.CompanySymbol +
                    " - " + qj.CompanyShortName));
  const std::string yearFolder = YearFolderPath();
  const std::string systemFolder = SystemFolderPath();
  const std::string paramFolder = ParamFolderPath();
  TDM& dm = *DM;

  // The rate slots take whole per cents up to 99; the scale's upper limit reads like the lower one.
  for (const char* rate : {"STVAT22", "STVAT07", "STVAT03", "STVAT00"})
    dm.ParamT.setValidator(rate, [](const db::Value& v, const db::RecordRef&) { return VatRateRefusal(v); });
  dm.SkalaPodT.setDisplayFormat("PROG2", "# ### ##0.00");

  // Journals and phrases of the year.
  if (OpenTable(dm.DziennikT, yearFolder)) dm.DziennikT.first();
  if (OpenTable(dm.DopisekT, yearFolder)) dm.DopisekT.first();

  // The tax scale: only the row of the year is shown and edited, never another year's.
  if (OpenTable(dm.SkalaPodT, paramFolder)) {
    dm.SkalaPodT.setRange({qj.YearText}, {qj.YearText});
    if (dm.SkalaPodT.isEmpty()) ShowWarning(Caption, "Brak danych w zbiorze : Skalapod.db");
  }

  // The year's parameters, completed with the rates of the year. A year without its row takes the row a new
  // year is set up with, so that nothing shown or stored is left empty.
  // A row that cannot be written is shown and the dialog still opens; closing tries again.
  if (OpenTable(dm.ParamT, yearFolder)) {
    dm.ParamT.setRange({qj.YearText}, {qj.YearText});
    ui::runGuarded([&] {
      if (dm.ParamT.isEmpty()) {
        ShowInformation(Caption, "Brak danych w zb. Paramqj.db");
        AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
      } else {
        dm.ParamT.first();
        dm.ParamT.edit();
        CompleteYearRates(dm.ParamT, qj.CurrentYear);
        dm.ParamT.post();
      }
    });
  }

  // Account types, masks and the mask of each class.
  OpenTable(dm.TypKont, systemFolder);
  OpenTable(dm.KontaMaskiT, systemFolder);
  OpenTable(dm.KontaMaskiGrT, yearFolder);

  paramSource_.setDataset(&dm.ParamT);
  scaleSource_.setDataset(&dm.SkalaPodT);
  journalSource_.setDataset(&dm.DziennikT);
  phraseSource_.setDataset(&dm.DopisekT);
  maskSource_.setDataset(&dm.KontaMaskiGrT);
  GridMaskiRowChanged();
}

void TOUstawaH::FormShow() {
  PageControl1->setCurrentIndex(0);
  LabelPROC2Opis->setText(qs(SecondBracketNote(qj.CurrentYear)));
  DBEditSTCIT->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::FormClose() {
  qj.DialogAccepted = accepted();
  CloseTables(true);
}

void TOUstawaH::CloseTables(bool write) {
  closed_ = true;
  TDM& dm = *DM;
  // Each step on its own: a failure is shown and the next table is still closed.
  const auto step = [](const std::function<void()>& fn) { ui::runGuarded(fn); };
  const auto drop = [](db::Table& t) {
    t.cancel();
    t.close();
  };
  const auto save = [&](db::Table& t, ui::DataSource& source) {
    if (!t.isOpen()) return;
    step([&] {
      if (write) source.post();
    });
    drop(t);
  };

  // The masks (a chosen mask not yet stored is stored first), the mask list and the account types.
  if (write && dm.KontaMaskiGrT.editing()) step([&] { dm.KontaMaskiGrT.post(); });
  for (db::Table* t : {&dm.KontaMaskiGrT, &dm.KontaMaskiT, &dm.TypKont}) drop(*t);

  // The year's row: ROK of the year, posted; its income-tax rate and numbering mode for the rest of the run.
  if (dm.ParamT.isOpen()) {
    if (write) {
      step([&] {
        if (!paramSource_.updateRecord()) return;
        if (dm.ParamT.isEmpty() && !dm.ParamT.editing())
          AppendBuiltInParamRow(dm.ParamT, qj.YearText, qj.CurrentYear);
        dm.ParamT.edit();
        dm.ParamT.setField("ROK", qj.YearText);
        dm.ParamT.post();
        qj.YearCitRate = dm.ParamT.field("STCIT").asFloat();
        qj.CitRate = qj.YearCitRate;
        const std::string mode = dm.ParamT.field("NrRejMc").asString();
        qj.NumberingMode = mode.empty() ? "0" : mode;
      });
    }
    dm.ParamT.cancelRange();
    drop(dm.ParamT);
  }

  // The scale row of the year, then the phrases and the journals.
  if (dm.SkalaPodT.isOpen()) {
    if (write) {
      step([&] {
        if (!scaleSource_.updateRecord() || dm.SkalaPodT.isEmpty()) return;
        dm.SkalaPodT.edit();
        dm.SkalaPodT.post();
      });
    }
    dm.SkalaPodT.cancelRange();
    drop(dm.SkalaPodT);
  }
  save(dm.DopisekT, phraseSource_);
  save(dm.DziennikT, journalSource_);
}

// ---- the window ---------------------------------------------------------------------------------------------------

void TOUstawaH::BtnPomocClick() { OpenHelpTopic(HelpTopicSettings); }

void TOUstawaH::PageControl1Change() {
  QWidget* first = nullptr;
  const QString page = PageControl1->currentPage();
  if (page == "TabSheet1") first = DBEditSTCIT;
  else if (page == "TabSheet2") first = GridDziennik->view();
  else if (page == "TabSheet3") first = GridDopisz->view();
  else if (page == "TabSheet4") first = GridTypKont->view();
  else if (page == "TabSheet5") first = GridMaski->view();
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

bool TOUstawaH::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto mods = ui::keyModifiers(*key);
    const int k = key->key();
    const bool enter = ui::isEnterKey(k);
    if ((watched == GridDziennik->view() || watched == GridDopisz->view()) && k == Qt::Key_F1 &&
        mods == Qt::NoModifier) {
      ui::runGuarded([this] { BtnPomocClick(); });
      return true;
    }
    if (watched == DBEditNazwadz) {
      // The name of the default journal cannot be changed: its edit takes no key but those that leave it.
      if (DefaultJournalCurrent()) return k != Qt::Key_Tab && k != Qt::Key_Backtab;
      if (enter) {
        ui::runGuarded([this] { BtnZapiszDzClick(); });
        return true;
      }
    }
    if (watched == DBEditDopisz && enter) {
      ui::runGuarded([this] { BtnZapiszOpClick(); });
      return true;
    }
    if (watched == cxLookupMaska && !cxLookupMaska->listOpen() && (mods & Qt::AltModifier) == 0) {
      if (enter || k == Qt::Key_Up) {
        GridMaski->view()->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (k == Qt::Key_Down) {
        focusNextControl(cxLookupMaska);
        return true;
      }
    }
  } else if (event->type() == QEvent::ContextMenu && watched == DBEditNazwadz && DefaultJournalCurrent()) {
    return true;  // no pasting into the default journal's name either
  } else if (event->type() == QEvent::FocusOut && watched == cxLookupMaska) {
    if (ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()) && isVisible())
      ui::runGuarded([this] { cxLookupMaskaExit(); });
  }
  return ModalForm::eventFilter(watched, event);
}

// ---- 1: rates and scale -------------------------------------------------------------------------------------------

void TOUstawaH::DBEditSTCITExit() {
  db::Table& p = DM->ParamT;
  if (!p.isOpen() || p.recNo() == 0 || p.field("STCIT").asFloat() <= MaxCitRate) return;
  p.edit();
  p.setField("STCIT", DefaultCitRate);
  p.post();
}

void TOUstawaH::DBEditPROG1Exit() {
  db::Table& s = DM->SkalaPodT;
  if (!ScaleLimitsFixed(qj.CurrentYear) || !s.isOpen() || s.recNo() == 0) return;
  s.edit();
  FixScaleLimits(s);
  s.post();
}

// ---- 2: journals --------------------------------------------------------------------------------------------------

bool TOUstawaH::DefaultJournalCurrent() const {
  const db::Table& d = DM->DziennikT;
  return !d.isOpen() || d.recNo() == 0 || d.field("Numer").asInteger() < 1;
}

std::optional<std::string> TOUstawaH::DocumentOfJournalInYear(long long journal) const {
  // Every header of the year counts, whatever month or search the journal view shows: a cursor of our own.
  if (DM->cdsNotyRejT.isOpen()) {
    db::Dataset headers;
    headers.cloneCursor(DM->cdsNotyRejT);
    return DocumentOfJournal(headers, journal);
  }
  db::Table headers(YearFolderPath(), "Rejestrqj.db");
  if (!headers.exists()) return std::nullopt;
  headers.open("");
  return DocumentOfJournal(headers, journal);
}

void TOUstawaH::BtnDodajDzClick() {
  db::Table& d = DM->DziennikT;
  if (!d.isOpen() || !journalSource_.post()) return;
  const int number = FirstFreeJournalNumber(d);
  d.append();
  d.setField("Numer", number);
  d.post();
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnEdytujDzClick() {
  const db::Table& d = DM->DziennikT;
  if (!d.isOpen() || d.recNo() == 0) return;
  if (DefaultJournalCurrent()) {
    ShowWarning(Caption, "Nie można zmieniać domyślnego zapisu.");
    GridDziennik->view()->setFocus(Qt::OtherFocusReason);
    return;
  }
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnZapiszDzClick() {
  if (DM->DziennikT.isOpen()) journalSource_.post();
}

void TOUstawaH::BtnUsunDzClick() {
  db::Table& d = DM->DziennikT;
  if (!d.isOpen() || d.recNo() == 0 || !journalSource_.post()) return;
  const long long number = d.field("Numer").asInteger();
  if (number <= 0) {
    ShowWarning(Caption, "Nie można kasować domyślnego zapisu.");
    return;
  }
  if (const auto document = DocumentOfJournalInYear(number)) {
    ShowWarning(Caption, "Nie można kasować wybranego dziennika.\r\rIstnieje zapis tego dziennika w dowodzie : " +
                             *document +
                             "\rOdksięguj i zmień numer dziennika w tym dowodzie i wówczas można"
                             "\rkasować pozycję dziennika o ile nie występuje w innych dowodach.");
    return;
  }
  if (AskYesNo(Caption,
               "Kasowanie pozycji w zbiorze.\r\rOpis dziennika : " + d.field("Nazwadz").asString() +
                   "\rNumer : " + std::to_string(number),
               ui::Icon::Warning))
    d.remove();
}

// ---- 3: phrases ---------------------------------------------------------------------------------------------------

void TOUstawaH::BtnDodajOpClick() {
  db::Table& p = DM->DopisekT;
  if (!p.isOpen() || !phraseSource_.post()) return;
  p.append();
  try {
    p.post();
  } catch (...) {
    p.cancel();  // an empty phrase is there already: refused once, nothing left pending
    throw;
  }
  DBEditDopisz->setEnabled(true);
  DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnEdytujOpClick() {
  if (DM->DopisekT.isOpen()) DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::BtnZapiszOpClick() {
  if (DM->DopisekT.isOpen()) phraseSource_.post();
}

void TOUstawaH::BtnUsunOpClick() {
  db::Table& p = DM->DopisekT;
  if (!p.isOpen() || !phraseSource_.post()) return;
  if (p.recordCount() <= 1) {
    ShowWarning(Caption, "Nie można kasować zapisu.");
    return;
  }
  if (AskYesNo(Caption, "Kasowanie pozycji w zbiorze.\r\rOpis : " + p.field("DOPISZ").asString(), ui::Icon::Warning))
    p.remove();
}

// ---- 5: masks -----------------------------------------------------------------------------------------------------

void TOUstawaH::GridMaskiRowChanged() {
  const db::Table& g = DM->KontaMaskiGrT;
  const bool row = g.isOpen() && g.recNo() > 0;
  // Class 2 keeps its mask.
  cxLookupMaska->setEnabled(row && g.field("Grkont").asInteger() != 2);
  cxLookupMaska->setKeyValue(row ? qs(g.field("NrMaski").asString()) : QString());
}

void TOUstawaH::GridMaskiChoose() {
  if (cxLookupMaska->isEnabled()) cxLookupMaska->setFocus(Qt::OtherFocusReason);
}

void TOUstawaH::cxLookupMaskaChosen(const QString& key) {
  db::Table& g = DM->KontaMaskiGrT;
  if (!g.isOpen() || g.recNo() == 0 || key.isEmpty()) return;
  g.edit();
  g.setField("NrMaski", key.toStdString());
}

void TOUstawaH::cxLookupMaskaExit() {
  db::Table& g = DM->KontaMaskiGrT;
  g.post();
  GridMaskiRowChanged();  // a typed text that chose nothing gives way to the row's mask again
}

void ShowTOUstawaH(QWidget* owner) {
  auto form = ui::create<TOUstawaH>(owner);
  ui::host().showModal(*form);
}
