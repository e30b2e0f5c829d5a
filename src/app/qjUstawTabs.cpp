// The settings dialog as it is built: the five tabs with their controls, the buttons of the window and what the
// controls are connected to. What the controls do is in qjUstaw.cpp.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "QJ_DM.h"
#include "qjUstaw.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/keynavigation.h"

namespace {

// Creates a right-aligned edit for one numeric field. The binding goes through the data source,
// which has no dataset yet while the window is being built; FormCreate opens the tables and
// attaches them later. The edit is given the address of the source, so pass a source that lives as
// long as the dialog, such as its own members.
ui::DBEdit* numberEdit(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(name);
  e->setKeyFilter(ui::KeyFilter::DigitsCommaMinus);
  e->setAlignment(Qt::AlignRight);
  // The width is that of `chars` zeros in the edit's font plus 16 pixels, so 4 gives the width of
  // "0000" + 16. It sets only the size on screen and does not limit how much can be typed.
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
  // Same formula as in numberEdit, so a label and an edit made with the same `chars` follow one
  // width rule and line up in a grid column.
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}

// Creates a grid that reads the dataset directly, without a data source. The tabs pass tables of
// the data module that may still be closed at this point; the rows come once FormCreate has opened
// them.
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

// Makes a label without a parent; it gets one when the layout it is added to belongs to a widget.
// With a buddy, an "&" in the text becomes a shortcut that moves the focus to that control;
// without one, QLabel shows the "&" as a plain character.
QLabel* buddyLabel(const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

// Connects a grid's Enter and double click (`choose`), Insert or "+" (`add`) and Delete (`remove`) to handlers of
// the window; an empty handler leaves its key to the grid.
void connectGrid(ui::DataGrid* g, QObject* window, std::function<void()> choose, std::function<void()> add,
                 std::function<void()> remove) {
  // One handler serves two signals, so Enter and a double click cannot drift apart. `window` is
  // the context of the connections: they end when it is destroyed, which matters because the
  // handlers capture it.
  if (choose) {
    QObject::connect(g, &ui::DataGrid::chooseRequested, window, ui::guard(choose));
    QObject::connect(g, &ui::DataGrid::openRequested, window, ui::guard(choose));
  }
  if (add) QObject::connect(g, &ui::DataGrid::newRequested, window, ui::guard(add));
  if (remove) QObject::connect(g, &ui::DataGrid::deleteRequested, window, ui::guard(remove));
}

}  // namespace

// The order matters. The pages come first, because buildButtons lays out the finished PageControl1
// and connectControls uses the control pointers the build methods fill. QTabWidget reports a
// change of page as soon as its first page is added, so connecting last also keeps
// PageControl1Change from running before the controls exist. DM must already be there, since the
// grids take its tables.
TOUstawaH::TOUstawaH(QWidget* owner) : ModalForm("TOUstawaH", owner) {
  PageControl1 = new ui::PageControl(this);
  PageControl1->setObjectName("PageControl1");
  buildRatesTab();
  buildJournalsTab();
  buildPhrasesTab();
  buildAccountTypesTab();
  buildMasksTab();
  buildButtons();
  connectControls();
}

// ---- 1: rates, scale, numbering -------------------------------------------------------------------------------
void TOUstawaH::buildRatesTab() {
  // The page name is more than a label: PageControl1Change compares it to decide which control
  // gets the focus, so a renamed page needs the same change there. The "&1" in the title makes
  // Alt+1 select the page.
  QWidget* tab1 = PageControl1->addPage("TabSheet1", QString::fromUtf8("&1 Stałe podatkowe -Inne"));
  DBEditSTVAT22 = numberEdit(tab1, "DBEditSTVAT22", "STVAT22", paramSource_, 4);
  DBEditSTVAT07 = numberEdit(tab1, "DBEditSTVAT07", "STVAT07", paramSource_, 4);
  DBEditSTVAT05 = numberEdit(tab1, "DBEditSTVAT05", "STVAT05", paramSource_, 4);
  DBEditSTVAT03 = numberEdit(tab1, "DBEditSTVAT03", "STVAT03", paramSource_, 4);
  // The zero rate and the exempt entry are bound like the other rates but shown in labels, so they
  // cannot be typed over here. For the same reason they are missing from the key order in
  // connectControls.
  DBLabelSTVAT00 = valueLabel(tab1, "DBLabelSTVAT00", "STVAT00", paramSource_, 4);
  DBLabelSTVATZW = valueLabel(tab1, "DBLabelSTVATZW", "STVATZW", paramSource_, 4);
  DBEditSTCIT = numberEdit(tab1, "DBEditSTCIT", "STCIT", paramSource_, 6);
  // This limits the typed text; the 6 given to numberEdit only sized the control.
  DBEditSTCIT->setMaxChars(6);
  DBEditPROG1 = numberEdit(tab1, "DBEditPROG1", "PROG1", scaleSource_, 11);
  DBEditPROC1 = numberEdit(tab1, "DBEditPROC1", "PROC1", scaleSource_, 4);
  // PROG1 appears twice on the page: in the edit as the upper limit of the first bracket and in
  // this label as the lower limit of the second. Both read the same field, so the brackets meet
  // without a second value to maintain.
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
  // Values pair with the items by position: the first text stores "0", the second "1". Adding or
  // moving an item means changing both lists alike. CloseTables copies the stored value to
  // NumberingMode and treats an empty one as "0".
  DBComboNrRejMc->setValues({"0", "1"});
  DBComboNrRejMc->setDataSource(&paramSource_);
  DBComboNrRejMc->setDataField("NrRejMc");

  // This row and `top` start without a parent. They and the labels in them pass to tab1 when they
  // are added to tab1Layout below.
  auto* numbering = new QHBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(buildVatGroup(tab1));
  // The stretch of 1 gives the spare width to the CIT group, while the VAT group stays as narrow
  // as its content.
  top->addWidget(buildCitGroup(tab1), 1);
  QGroupBox* pit = buildPitGroup(tab1);
  numbering->addWidget(buddyLabel("Numeracja rejestrów dziennika", DBComboNrRejMc));
  numbering->addWidget(DBComboNrRejMc);
  numbering->addStretch();
  auto* tab1Layout = new QVBoxLayout(tab1);
  tab1Layout->addLayout(top);
  tab1Layout->addWidget(pit);
  tab1Layout->addLayout(numbering);
  tab1Layout->addStretch();
}

// Arranges controls that buildRatesTab has already created, so it must be called after them.
// Adding them to the group's layout also moves them from the page into the group box.
QGroupBox* TOUstawaH::buildVatGroup(QWidget* tab1) {
  auto* vat = new QGroupBox(QString::fromUtf8("Stawki VAT [ % ]"), tab1);
  auto* vatGrid = new QGridLayout(vat);
  const std::pair<const char*, QWidget*> vatRows[] = {
      {"Stawka podstawowa", DBEditSTVAT22},  {"Stawka obniżona", DBEditSTVAT07}, {"Stawka dodatkowa 1", DBEditSTVAT05},
      {"Stawka dodatkowa 2", DBEditSTVAT03}, {"Stawka zerowa", DBLabelSTVAT00},  {"Zwolnione", DBLabelSTVATZW}};
  int row = 0;
  for (const auto& [text, control] : vatRows) {
    vatGrid->addWidget(buddyLabel(text, control), row, 0);
    // The row advances only here, after the label has used it, so each label and its control share
    // a row: the first pair is in row 0, the sixth in row 5.
    vatGrid->addWidget(control, row++, 1);
  }
  // Column 2 holds nothing and takes the spare width, which keeps the rates close to their
  // captions.
  vatGrid->setColumnStretch(2, 1);
  return vat;
}

QGroupBox* TOUstawaH::buildCitGroup(QWidget* tab1) {
  auto* cit = new QGroupBox(QString::fromUtf8("CIT / PIT-5L"), tab1);
  auto* citGrid = new QGridLayout(cit);
  citGrid->addWidget(buddyLabel("Stawka podatkowa &CIT-8 (%) / PIT-5L", DBEditSTCIT), 0, 0);
  citGrid->addWidget(DBEditSTCIT, 0, 1);
  // The note spans three columns, so its long text does not have to fit into the caption column
  // alone.
  citGrid->addWidget(buddyLabel("  wg ustawień w zakładce Firma -  Rodzaj deklaracji rozliczeniowej"), 1, 0, 1, 3);
  citGrid->setColumnStretch(2, 1);
  // This group stands beside the taller VAT group and is stretched to its height. The empty row 2
  // absorbs the difference; otherwise the two rows would be spread apart.
  citGrid->setRowStretch(2, 1);
  return cit;
}

// Lays out the scale as a table. Row 0 has the headings, row 1 the bracket from 0,00 to PROG1 with
// PROC1, row 2 the bracket from PROG1 to PROG2 with PROC2, and row 3 the yearly relief. As in
// buildVatGroup, the bound controls must exist beforehand.
QGroupBox* TOUstawaH::buildPitGroup(QWidget* tab1) {
  auto* pit = new QGroupBox(QString::fromUtf8("PIT"), tab1);
  auto* pitGrid = new QGridLayout(pit);
  pitGrid->addWidget(buddyLabel("ponad"), 0, 0, Qt::AlignRight);
  pitGrid->addWidget(buddyLabel("do"), 0, 1, Qt::AlignRight);
  pitGrid->addWidget(buddyLabel("% podatku"), 0, 2);
  auto* zero = new QLabel(QStringLiteral("0,00"), pit);
  zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  zero->setMargin(2);
  // A fixed width sets the minimum and maximum alike, so maximumWidth() returns exactly the width
  // valueLabel computed for 11 digits. The constant 0,00 thus lines up with the PROG1 label below
  // it.
  zero->setFixedWidth(DBLabelPROG1->maximumWidth());
  pitGrid->addWidget(zero, 1, 0);
  pitGrid->addWidget(DBEditPROG1, 1, 1);
  pitGrid->addWidget(DBEditPROC1, 1, 2);
  pitGrid->addWidget(buddyLabel("[ % ] podstawy obliczenia minus ulga podatkowa"), 1, 3);
  pitGrid->addWidget(DBLabelPROG1, 2, 0);
  pitGrid->addWidget(DBLabelPROG2, 2, 1);
  pitGrid->addWidget(DBEditPROC2, 2, 2);
  pitGrid->addWidget(LabelPROC2Opis, 2, 3);
  auto* relief = buddyLabel("                    Ulga podatkowa", DBEditULGAPOD12X);
  relief->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pitGrid->addWidget(relief, 3, 0);
  pitGrid->addWidget(DBEditULGAPOD12X, 3, 1);
  pitGrid->addWidget(buddyLabel("[ zł / rok ]  Roczna kwota ulgi podatkowej (np za 2017r=556,02)"), 3, 2, 1, 2);
  pitGrid->setColumnStretch(3, 1);
  return pit;
}

// ---- 2: journals ----------------------------------------------------------------------------------------------
void TOUstawaH::buildJournalsTab() {
  QWidget* tab2 = PageControl1->addPage("TabSheet2", QString::fromUtf8("&2  Dzienniki    "));
  // The grid is bound to the table and the fields beside it go through journalSource_, which
  // FormCreate points at the same table. Both therefore work on one current record: selecting a
  // row changes what the fields show.
  GridDziennik = grid(tab2, "GridDziennik", DM->DziennikT,
                      {ui::GridColumn("Numer", QString::fromUtf8("Nr"), 50),
                       ui::GridColumn("Nazwadz", QString::fromUtf8("Nazwa dziennika"), 320)});
  // The journal number is a label, so only the name can be typed on this page.
  DBLabelNumer = new ui::DBLabel(tab2);
  DBLabelNumer->setObjectName("DBLabelNumer");
  DBLabelNumer->setDataSource(&journalSource_);
  DBLabelNumer->setDataField("Numer");
  DBEditNazwadz = new ui::DBEdit(tab2);
  DBEditNazwadz->setObjectName("DBEditNazwadz");
  DBEditNazwadz->setUpperCase(true);
  DBEditNazwadz->setDataSource(&journalSource_);
  DBEditNazwadz->setDataField("Nazwadz");
  BtnDodajDz = ui::button(tab2, "BtnDodajDz", "Dodaj", "Dodaj nową pozycję dziennika");
  BtnEdytujDz = ui::button(tab2, "BtnEdytujDz", "Edytuj", "Edytuj dane ");
  BtnZapiszDz = ui::button(tab2, "BtnZapiszDz", "Zapisz", "Zapisz zmiany");
  BtnUsunDz = ui::button(tab2, "BtnUsunDz", "Usuń", "Usuń pozycję dziennika");
  {
    auto* group = new QGroupBox(QString::fromUtf8("Dzienniki księgowe"), tab2);
    auto* fields = new QGridLayout;
    fields->addWidget(buddyLabel("Nr dziennika", DBLabelNumer), 0, 0);
    fields->addWidget(DBLabelNumer, 0, 1);
    fields->addWidget(buddyLabel("Opis dziennika - dotyczy wydruku wybranego dziennika", DBEditNazwadz), 1, 0, 1, 2);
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
    // The factors 3 and 2 divide the width between the grid and the fields: of 500 pixels, about
    // 300 go to the grid.
    inner->addWidget(GridDziennik, 3);
    inner->addLayout(right, 2);
    (new QVBoxLayout(tab2))->addWidget(group);
  }
}

// ---- 3: phrases -----------------------------------------------------------------------------------------------
void TOUstawaH::buildPhrasesTab() {
  QWidget* tab3 = PageControl1->addPage("TabSheet3", QString::fromUtf8("&3 Podpowiedzi  "));
  // As with the journals, the grid and the edit share the current record of one table, here with
  // DOPISZ as the only column.
  GridDopisz = grid(tab3, "GridDopisz", DM->DopisekT, {ui::GridColumn("DOPISZ", QString::fromUtf8("Dopisz"), 340)});
  DBEditDopisz = new ui::DBEdit(tab3);
  DBEditDopisz->setObjectName("DBEditDopisz");
  DBEditDopisz->setUpperCase(true);
  DBEditDopisz->setDataSource(&phraseSource_);
  DBEditDopisz->setDataField("DOPISZ");
  BtnDodajOp = ui::button(tab3, "BtnDodajOp", "Dodaj", "Dodaj nowy opis");
  BtnEdytujOp = ui::button(tab3, "BtnEdytujOp", "Edytuj", nullptr);
  BtnZapiszOp = ui::button(tab3, "BtnZapiszOp", "Zapisz", nullptr);
  BtnUsunOp = ui::button(tab3, "BtnUsunOp", "Usuń", "Kasuj opis");
  {
    auto* group = new QGroupBox(QString::fromUtf8("Podpowiedzi - szybkie pisanie"), tab3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnDodajOp, BtnEdytujOp, BtnZapiszOp, BtnUsunOp}) buttons->addWidget(b);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buddyLabel(" Opis ", DBEditDopisz));
    right->addWidget(DBEditDopisz);
    right->addLayout(buttons);
    right->addStretch();
    auto* inner = new QHBoxLayout(group);
    inner->addWidget(GridDopisz, 3);
    inner->addLayout(right, 2);
    (new QVBoxLayout(tab3))->addWidget(group);
  }
}

// ---- 4: account types -----------------------------------------------------------------------------------------
void TOUstawaH::buildAccountTypesTab() {
  QWidget* tab4 = PageControl1->addPage("TabSheet4", QString::fromUtf8("&4 Typy kont"));
  // This page has no data source and no edits, and connectControls gives its grid no handlers, so
  // the window offers no way to change the account types.
  GridTypKont =
      grid(tab4, "GridTypKont", DM->TypKont,
           {ui::GridColumn("GRP", QStringLiteral("G"), 40), ui::GridColumn("NazwaGRP", QStringLiteral("Nazwa"), 360)});
  GridTypKont->setNavigatorVisible(false);
  {
    auto* group = new QGroupBox(QString::fromUtf8("Typy kont"), tab4);
    (new QVBoxLayout(group))->addWidget(GridTypKont);
    (new QVBoxLayout(tab4))->addWidget(group);
  }
}

// ---- 5: account masks -----------------------------------------------------------------------------------------
void TOUstawaH::buildMasksTab() {
  QWidget* tab5 = PageControl1->addPage("TabSheet5", QString::fromUtf8("&5 Grupy kont - maski"));
  // The grid lists the account classes with the mask number of each. It is not where a mask is
  // changed: choosing a row leads to cxLookupMaska, which supplies the new number.
  GridMaski = grid(tab5, "GridMaski", DM->KontaMaskiGrT,
                   {ui::GridColumn("Grkont", QString::fromUtf8("Grupa kont"), 90),
                    ui::GridColumn("NrMaski", QString::fromUtf8("Nr Maski"), 80),
                    ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  GridMaski->setNavigatorVisible(false);
  cxLookupMaska = new ui::LookupCombo(tab5);
  cxLookupMaska->setObjectName("cxLookupMaska");
  cxLookupMaska->setToolTip(QString::fromUtf8("Maska konta"));
  // The choice list comes from KontaMaskiT, the list of masks, and not from KontaMaskiGrT, whose
  // rows receive the choice. The combo is given no data source here, so it is tied to the class
  // row only by the two handlers set in connectControls: one follows the row, the other takes the
  // chosen key.
  cxLookupMaska->setListDataset(&DM->KontaMaskiT);
  cxLookupMaska->setListColumns({ui::GridColumn("NrMaski", QString::fromUtf8("Nr"), 40),
                                 ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  cxLookupMaska->setKeyField("NrMaski");
  cxLookupMaska->setFixedWidth(cxLookupMaska->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
  DBLabelMaska = new ui::DBLabel(tab5);
  DBLabelMaska->setObjectName("DBLabelMaska");
  // Unlike the combo, this label is bound to the class row and shows the mask text that belongs to
  // it.
  DBLabelMaska->setDataSource(&maskSource_);
  DBLabelMaska->setDataField("Maska");
  {
    auto* group = new QGroupBox(
        QString::fromUtf8("Grupy kont - MASKI      grupa tj. pierwszy znak symbolu konta - np. grupa 0 to konta 010 / "
                          "011 ..."),
        tab5);
    auto* choice = new QGridLayout;
    choice->addWidget(buddyLabel("Zmień maskę konta", cxLookupMaska), 0, 0);
    choice->addWidget(cxLookupMaska, 0, 1);
    choice->addWidget(DBLabelMaska, 0, 2);
    choice->setColumnStretch(3, 1);
    auto* legend = buddyLabel(
        "Znaki w masce konta oznaczają : | 9-znak cyfry  | - | X-znak alfanumeryczny (cyfry lub "
        "litery) |");
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(GridMaski, 1);
    inner->addWidget(legend);
    inner->addLayout(choice);
    (new QVBoxLayout(tab5))->addWidget(group);
  }
}

// ---- the window -----------------------------------------------------------------------------------------------
void TOUstawaH::buildButtons() {
  BtnPomoc = ui::button(this, "BtnPomoc", "&Pomoc  ", "System pomocy");
  BtnZakoncz = ui::button(this, "BtnZakoncz", "&Zakończ ", "Zakończenie procedury");
  auto* buttons = new QHBoxLayout;
  // The stretch comes before the buttons and so pushes both to the right edge.
  buttons->addStretch();
  buttons->addWidget(BtnPomoc);
  buttons->addWidget(BtnZakoncz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);
  resize(820, 520);
}

void TOUstawaH::connectControls() {
  // Enter belongs to the controls (next control, save, choose); no button takes it.
  setDefaultButton(nullptr);
  // The button needs no handler of its own: it closes the window with the OK result, and FormClose
  // then records that result and stores the tables.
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
  // The guard shows an error raised by the handler instead of letting it escape into Qt's event
  // loop.
  QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                   [this] { ui::runGuarded([this] { PageControl1Change(); }); });

  // The first tab: Enter and Down go on, Up goes back along the chain of the rate and scale edits.
  const std::vector<QWidget*> order = {DBEditSTCIT, DBEditSTVAT22, DBEditSTVAT07, DBEditSTVAT05,    DBEditSTVAT03,
                                       DBEditPROG1, DBEditPROC1,   DBEditPROC2,   DBEditULGAPOD12X, DBComboNrRejMc};
  // The same list feeds the key navigation and the tab chain, so Enter, the arrows and Tab visit
  // the controls in one order. It begins with DBEditSTCIT, which FormShow focuses. A new edit on
  // the page has to be added to this list to be reached in its place.
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder(order);
  ui::setTabChain(order);
  DBEditSTCIT->setOnExit([this] { DBEditSTCITExit(); });
  DBEditPROG1->setOnExit([this] { DBEditPROG1Exit(); });

  // The journal and phrase grids: Enter edits, Insert or "+" adds, Delete deletes, a double click edits, F1 helps.
  connectGrid(
      GridDziennik, this, [this] { BtnEdytujDzClick(); }, [this] { BtnDodajDzClick(); }, [this] { BtnUsunDzClick(); });
  connectGrid(
      GridDopisz, this, [this] { BtnEdytujOpClick(); }, [this] { BtnDodajOpClick(); }, [this] { BtnUsunOpClick(); });
  // The filter goes on the grids' views because they, not the grids around them, receive the keys.
  // The casts give the braced list one element type, which the loop needs.
  for (QObject* o : {static_cast<QObject*>(GridDziennik->view()), static_cast<QObject*>(GridDopisz->view()),
                     static_cast<QObject*>(DBEditNazwadz), static_cast<QObject*>(DBEditDopisz),
                     static_cast<QObject*>(cxLookupMaska)})
    o->installEventFilter(this);

  // The masks: Enter or a double click goes to the choice; the choice follows the class row.
  connectGrid(GridMaski, this, [this] { GridMaskiChoose(); }, {}, {});
  // The callback is set before the observer is registered, so it is in place for the first move to
  // another row. FormCreate also calls GridMaskiRowChanged once itself, after the tables are open.
  maskRowWatch_.moved = [this] { ui::runGuarded([this] { GridMaskiRowChanged(); }); };
  DM->KontaMaskiGrT.addObserver(&maskRowWatch_);
  QObject::connect(cxLookupMaska, &ui::LookupCombo::keyChosen, this,
                   [this](const QString& key) { ui::runGuarded([this, key] { cxLookupMaskaChosen(key); }); });
}
