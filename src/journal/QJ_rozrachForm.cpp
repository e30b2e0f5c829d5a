// The settlement window as it is built: the account list with its search field, the transactions, the settlements
// of the current transaction, the unsettled entries, the balance display, the buttons with the printouts' menu,
// their arrangement and what they are connected to. What they do is in QJ_rozrach.cpp.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "JournalView.h"
#include "QJ_rozrach.h"
#include "SettlementOperations.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/qtext.h"

namespace {

// The WN and MA columns of the transactions, the settlements and the unsettled entries share this
// mask, so a change here alters how amounts read in all three lists.
constexpr const char* SumMask = "# ### ### ##0.00";

// A display rather than an input: it is read-only and takes no focus, so neither Tab nor a click
// draws the focus away from the lists. The minimum width is measured once, in the field's font at
// creation, from an amount of ten whole digits and two decimals plus 16 pixels. The hint must be
// UTF-8, as it passes through QString::fromUtf8.
QLineEdit* amountField(QWidget* parent, const char* name, const char* hint) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  e->setToolTip(QString::fromUtf8(hint));
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0 000 000 000,00 ") + 16);
  return e;
}

// The grid and its inner view get separate object names, so each can be found by its own.
// Read-only bars typing into the cells; the rows change through the SettlementActions operations
// that connectControls ties to buttons and keys. The grid comes back without columns, which the
// caller sets.
ui::DataGrid* grid(QWidget* parent, const char* name, const char* view) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  g->view()->setObjectName(view);
  g->setReadOnly(true);
  return g;
}

// A footer count shown by a mask of its own ("Suma 0 transakcji": the count in place of the 0).
ui::GridColumn CountColumn(ui::GridColumn c, const char* mask) {
  // The column arrives by value, so the caller's object stays as it was. The mask is assigned
  // after withCount, so it is the one that stands whatever withCount leaves in summaryFormat.
  c.withCount();
  c.summaryFormat = mask;
  return c;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TORozrach::TORozrach(QWidget* owner) : ModalForm("TORozrach", owner) {
  setWindowTitle(QString::fromUtf8("Edycja rozrachunków"));
  setWindowFlag(Qt::WindowSystemMenuHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setMinimumSize(1000, 500);
  // The opening width of 1280 lies below the 1600 pixels from which the lists stand side by side,
  // so the window starts with the transactions above the settlements, the direction arrange sets.
  resize(1280, 760);

  // The order of these steps matters. The main group must exist before arrange puts the body into
  // it, and buildAccountList must run before buildBalance, which adds the sums to LayAktKonto.
  // arrange and connectControls use the pointers the build methods fill, so they come last;
  // connecting at the end also means that nothing done to the check box or the grids while
  // building reaches their handlers.
  LayGlownyRozrach = new ui::LayoutGroup({}, this);
  LayGlownyRozrach->setObjectName("LayGlownyRozrach");
  LayGlownyRozrach->setCaptionVisible(false);
  buildAccountList();
  buildTransactions();
  buildSettlements();
  buildBalance();
  buildButtons();
  arrange();
  connectControls();
}

// The account list with its search field.
void TORozrach::buildAccountList() {
  LayKonta = new ui::LayoutGroup(QString::fromUtf8("Lista kont rozrachunkowych"), this);
  LayKonta->setObjectName("LayKonta");
  edtSzukaj = new ui::Edit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setPlaceholderText(ui::qs(SearchPrompt));
  // The window itself filters the field's events, so its eventFilter sees keys and focus changes
  // before the field does.
  edtSzukaj->installEventFilter(this);
  LayKonta->addItem("LayItemSzukaj", QString::fromUtf8("&Szukaj..."), edtSzukaj);
  cxGridKonta = grid(this, "cxGridKonta", "gvGridKonta");
  cxGridKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 110), ui::GridColumn("NAZWA", "Nazwa konta", 230)});
  cxGridKonta->setNavigatorVisible(true);
  // The account list's navigator has the grid filter button.
  cxGridKonta->setNavigatorButtons(ui::DataGrid::NavAll | ui::DataGrid::NavFilter);
  LayKonta->addWidget(cxGridKonta, 1);

  // Created empty here; buildBalance fills it with the sums. Its caption is more than decoration:
  // PrintSettlementReport copies it into the title of the reports for a single account, so a
  // change of the caption text also changes those printouts.
  LayAktKonto = new ui::LayoutGroup(QString::fromUtf8("Aktualne konto"), this);
  LayAktKonto->setObjectName("LayAktKonto");
}

// The transactions, with their pop-up menu.
void TORozrach::buildTransactions() {
  LayTransakcje = new ui::LayoutGroup(
      QString::fromUtf8("Transakcje: Zaznacz transakcję <Enter> przejdź do  Rozliczenie w tabeli (0) i kliknij "
                        "<Rozlicz z transakcją> lub <Enter>"),
      this);
  LayTransakcje->setObjectName("LayTransakcje");
  LayGlownyRozrachGroup16Button0 = ui::button(this, "LayGlownyRozrachGroup16Button0", "?", "Pomoc");
  // Without a focus policy a click on the help button leaves the focus in the list the user was
  // working in.
  LayGlownyRozrachGroup16Button0->setFocusPolicy(Qt::NoFocus);
  LayGlownyRozrachGroup16Button0->setFixedWidth(28);
  cxGrid1 = grid(this, "cxGrid1", "gvTransakcje");
  // The sums stand under WN and MA, while the number of rows stands under OPIS with a text of its
  // own. Columns marked hidden stay part of the grid's definition though the user does not see
  // them.
  cxGrid1->setColumns({
      ui::GridColumn("NRTRANS", "Nr Trans", 60),
      ui::GridColumn("DOWOD", "Dowód księgowy", 140),
      ui::GridColumn("KWOTAWN", "WN", 105).withFormat(SumMask).withSum(),
      ui::GridColumn("KWOTAMA", "MA", 105).withFormat(SumMask).withSum(),
      ui::GridColumn("DATAD", "Data księg.", 80),
      ui::GridColumn("TERMINPL", "Termin pł.", 80),
      CountColumn(ui::GridColumn("OPIS", "Opis", 200), "Suma 0 transakcji"),
      ui::GridColumn("KONTO").hidden(),
      ui::GridColumn("IDNOTY").hidden(),
      ui::GridColumn("CHECKROZL", "V").hidden(),
  });
  cxGrid1->setEmptyText(QString::fromUtf8("< Brak transakcji nierozliczonych >"));
  // A new check box is unticked and nothing here ticks it. Its toggled signal is connected later,
  // in connectControls, so the handler first runs on a real change.
  CheckBox1 = new QCheckBox(QString::fromUtf8("&Pokaż wszystkie transakcje - także rozliczone "), this);
  CheckBox1->setObjectName("CheckBox1");
  // The check box and the help button share a row above the grid. The stretch of 1 gives the check
  // box the spare width and so pushes the button to the right edge; the stretch on cxGrid1 below
  // gives the grid the spare height.
  auto* transTop = new QWidget(this);
  auto* transTopRow = new QHBoxLayout(transTop);
  transTopRow->setContentsMargins(0, 0, 0, 0);
  transTopRow->addWidget(CheckBox1, 1);
  transTopRow->addWidget(LayGlownyRozrachGroup16Button0);
  LayTransakcje->addWidget(transTop);
  LayTransakcje->addWidget(cxGrid1, 1);

  PopupTrans = new QMenu(this);
  PopupTrans->setObjectName("PopupTrans");
  TerminItem1 = PopupTrans->addAction(QString::fromUtf8("&1   Edytuj termin płatności transakcji"));
  TerminItem1->setObjectName("TerminItem1");
  // This action is connected where it is made, not in connectControls. The window is the context
  // object, so the connection ends with it.
  connect(TerminItem1, &QAction::triggered, this, [this] { ui::runGuarded([this] { TerminItem1Click(); }); });
}

// The settlements of the current transaction and the unsettled entries of the account.
void TORozrach::buildSettlements() {
  LayRozlicz1 = new ui::LayoutGroup(QString::fromUtf8("1 - Rozliczenia wybranej transakcji"), this);
  LayRozlicz1->setObjectName("LayRozlicz1");
  cxGrid2 = grid(this, "cxGrid2", "gvRozlicz1");
  cxGrid2->setColumns({
      ui::GridColumn("NRTRANS", "Nr trans.", 60),
      ui::GridColumn("DOWOD", "Dowód księgowy", 140),
      ui::GridColumn("KWOTAWN", "WN", 105).withFormat(SumMask).withSum(),
      ui::GridColumn("KWOTAMA", "MA", 105).withFormat(SumMask).withSum(),
      ui::GridColumn("DATAD", "Data księg.", 80),
      CountColumn(ui::GridColumn("OPIS", "Opis", 200), "    Suma 0 rozliczeń"),
      ui::GridColumn("CHECKROZL").hidden(),
      ui::GridColumn("TERMINPL").hidden(),
      ui::GridColumn("KONTO").hidden(),
      ui::GridColumn("IDNOTY").hidden(),
  });
  LayRozlicz1->addWidget(cxGrid2, 1);

  // The unsettled entries of the account.
  LayRozlicz0 = new ui::LayoutGroup(
      QString::fromUtf8("0 - Nierozliczone zapisy - dla wybranej transakcji wybierz nierozliczony zapis i kliknij "
                        "<Rozlicz z transakcją> "),
      this);
  LayRozlicz0->setObjectName("LayRozlicz0");
  cxGrid3 = grid(this, "cxGrid3", "gvRozlicz0");
  // Unlike the two lists above, this one shows no transaction number, since its entries are not
  // linked to a transaction yet, and it carries neither sums nor a count.
  cxGrid3->setColumns({
      ui::GridColumn("DATAD", "Data księg.", 80),
      ui::GridColumn("DOWOD", "Dowód księg.", 140),
      ui::GridColumn("KWOTAWN", "Rozl. WN", 105).withFormat(SumMask),
      ui::GridColumn("KWOTAMA", "Rozl. MA", 105).withFormat(SumMask),
      ui::GridColumn("OPIS", "Opis", 260),
  });
  LayRozlicz0->addWidget(cxGrid3, 1);
}

// The transaction's amount and balance.
void TORozrach::buildBalance() {
  // The upper row holds the amount of the transaction and the lower row its balance, each with WN
  // at the left and MA at the right. The fields start empty; no value is set while building.
  EditSumaWN = amountField(this, "EditSumaWN", "Suma transakcji. W zależności od typu transakcji (Sprzedaż,Zakupy)");
  EditSumaMA = amountField(this, "EditSumaMA", "Suma transakcji. W zależności od typu transakcji (Sprzedaż,Zakupy)");
  EditSaldoWN =
      amountField(this, "EditSaldoWN", "Zapisy transakcji i rozliczeń, dla których saldo jest zerowe znikają z listy.");
  EditSaldoMA =
      amountField(this, "EditSaldoMA", "Zapisy transakcji i rozliczeń, dla których saldo jest zerowe znikają z listy.");
  LabNierozl = new QLabel(QString::fromUtf8("   TRANSAKCJA  NIEROZLICZONA "), this);
  LabNierozl->setObjectName("LabNierozl");
  LabNierozl->setStyleSheet("color: red; font-weight: bold");
  // Hidden explicitly, because Qt shows a child together with its window unless it was hidden
  // first. The warning therefore stays out of sight until it is shown on purpose.
  LabNierozl->hide();
  auto* sums = new QWidget(this);
  sums->setObjectName("LaySumy");
  auto* sumGrid = new QGridLayout(sums);
  sumGrid->setContentsMargins(0, 0, 0, 0);
  sumGrid->addWidget(new QLabel(QString::fromUtf8("                               Suma Transakcji    "), sums), 0, 0,
                     Qt::AlignRight);
  sumGrid->addWidget(EditSumaWN, 0, 1);
  sumGrid->addWidget(EditSumaMA, 0, 2);
  sumGrid->addWidget(new QLabel(QString::fromUtf8("         Saldo Transakcji i Rozliczeń    "), sums), 1, 0,
                     Qt::AlignRight);
  sumGrid->addWidget(EditSaldoWN, 1, 1);
  sumGrid->addWidget(EditSaldoMA, 1, 2);
  sumGrid->addWidget(LabNierozl, 1, 3);
  // Column 4 holds nothing and takes all the spare width, so the amounts and the warning keep
  // together at the left when the window widens.
  sumGrid->setColumnStretch(4, 1);
  LayAktKonto->addWidget(sums);
}

// The buttons and the printouts' menu.
void TORozrach::buildButtons() {
  // The letter after & is the Alt key of a button. R, O, U, N, T, D and Z are used on the buttons,
  // S by the search field and P by the check box. A new caption needs a letter outside these, as
  // Qt treats a shared one as ambiguous and no longer simply presses the button.
  DodajDoRozl = ui::button(this, "DodajDoRozl", "&Rozlicz 0 z transakcją",
                           "Zaznacz transakcję a następnie Rozliczenie w tabeli (0) i kliknij <Rozlicz...>");
  OdlaczBtn = ui::button(this, "OdlaczBtn", "&Odłącz rozliczenie 1",
                         "Zaznacz pozycję rozliczeń w tabeli (1). Odłączenie i usunięcie rozliczenia od wybranej "
                         "transakcji - popraw dowód i ponownie wczytaj do nierozliczonych zapisów");
  KasujBtn =
      ui::button(this, "KasujBtn", "&Usuń rozliczenie 0",
                 "Usuń zapis z tabeli (0)-Nierozliczone zapisy. Odksięguj dowód i popraw zapis dt.rozrachunków i "
                 "ponownie możesz go wczytać.");
  DodajDoTrans = ui::button(this, "DodajDoTrans", "Zamień &Nierozliczone na transakcję",
                            "Transakcje dodają się automatycznie z dowodów gr.10 .. 14, 20 ..27,70. Ta funkcja pozwala "
                            "utworzyć transakcje z BO");
  OdlaczTrBtn = ui::button(this, "OdlaczTrBtn", "Usuń &Transakcje",
                           "Funkcja służy do ewentualnego usunięcia błędnie wprowadzonej transakcji.");
  DrukujBtn = ui::button(this, "DrukujBtn", "&Drukuj", "Dostępne wydruki");
  WDRMenu = new QMenu(this);
  WDRMenu->setObjectName("WDRMenu");
  // Adds one entry and ties it to a member function. The handler pointer is captured by value
  // because the connection outlives this call, and with it the lambda's parameter.
  const auto item = [this](const char* name, const char* text, void (TORozrach::*handler)()) {
    QAction* a = WDRMenu->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    return a;
  };
  // Each handler stores its report code in qj.PrintCode and then calls PrintSettlementReport,
  // which branches on that code. The three entries above the separator print the current account.
  // The two below first ask for an account range, and Wdr4 asks for dates before that.
  Wdr1 = item("Wdr1", "&1   140  Transakcje NIErozliczone - dla wybranego konta", &TORozrach::Wdr1Click);
  Wdr2 = item("Wdr2", "&2   141  Transakcje rozliczone - dla wybranego konta", &TORozrach::Wdr2Click);
  Wdr3 = item("Wdr3", "&3   142  Wszystkie transakcje - dla wybranego konta", &TORozrach::Wdr3Click);
  WDRMenu->addSeparator();
  Wdr4 = item("Wdr4", "&4   145  Transakcje NIErozliczone - dla wszystkich kont od ... do", &TORozrach::Wdr4Click);
  Wdr5 = item("Wdr5", "&5   146  Transakcje NIErozliczone - Ilość dni od terminu płatności", &TORozrach::Wdr5Click);
  cxButton1 = ui::button(this, "cxButton1", "&Zamknij", nullptr);
  // The five operations start disabled, while printing and closing are available at once. A new
  // operation button belongs in this list and in the one in arrange, which puts it into the button
  // row.
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
}

// Arrangement: accounts at the left; at the right the current account with its sums, the transactions and their
// settlements (one above the other, or side by side from 1600 pixels), the unsettled entries.
void TORozrach::arrange() {
  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(LayAktKonto);
  // Kept as a member and as a plain QBoxLayout because its direction can be switched in place,
  // without taking the two lists out and adding them again.
  listsLayout_ = new QBoxLayout(QBoxLayout::TopToBottom);
  // The shares of 3 and 2 follow the layout's direction: stacked they divide the height, side by
  // side the width. Of 500 free pixels the transactions get about 300 and the settlements 200, as
  // long as the minimum sizes allow it.
  listsLayout_->addWidget(LayTransakcje, 3);
  listsLayout_->addWidget(LayRozlicz1, 2);
  // LayAktKonto was added without a stretch and keeps its natural height; what remains is split 5
  // to 3. With 800 pixels left, both linked lists together get about 500 and the unsettled entries
  // 300.
  rightColumn->addLayout(listsLayout_, 5);
  rightColumn->addWidget(LayRozlicz0, 3);
  auto* body = new QWidget(this);
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  // The account list takes two ninths of the width: of 900 pixels about 200, leaving 700 for the
  // right side.
  bodyRow->addWidget(LayKonta, 2);
  bodyRow->addWidget(right, 7);
  LayGlownyRozrach->addWidget(body, 1);
  // Made without a parent; addLayout at the end hands it to the window's layout, which then owns
  // it. The stretch between the two groups keeps printing and closing at the right edge, apart
  // from the operations.
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(DrukujBtn);
  buttons->addWidget(cxButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayGlownyRozrach, 1);
  layout->addLayout(buttons);
}

void TORozrach::connectControls() {
  // The operation is passed as a member pointer, so buttons, Enter and the delete key share the
  // single path through runOperation, and what has to happen around an operation needs to be
  // written only there.
  onClick(DodajDoRozl, [this] { runOperation(&SettlementActions::LinkEntry); });
  onClick(OdlaczBtn, [this] { runOperation(&SettlementActions::DetachSettlement); });
  onClick(KasujBtn, [this] { runOperation(&SettlementActions::DeleteEntry); });
  onClick(DodajDoTrans, [this] { runOperation(&SettlementActions::EntryToTransaction); });
  onClick(OdlaczTrBtn, [this] { runOperation(&SettlementActions::DeleteTransaction); });
  // As the cancel button it also answers Escape, unless the focused control consumes the key
  // first, as the search field does.
  setButtonResult(cxButton1, ui::mrCancel);
  setCancelButton(cxButton1);
  onClick(LayGlownyRozrachGroup16Button0, [this] { LayGlownyRozrachGroup16Button0Click(); });
  onClick(DrukujBtn, [this] { DrukujBtnClick(); });
  connect(cxGridKonta, &ui::DataGrid::currentRowChanged, this,
          [this] { ui::runGuarded([this] { gvGridKontaFocusedRecordChanged(); }); });
  connect(CheckBox1, &QCheckBox::toggled, this,
          [this] { ui::runGuarded([this] { CheckBox1PropertiesEditValueChanged(); }); });
  // Enter and the double click of the grids.
  const auto toTransactions = [this] {
    // With no transactions the focus stays in the account list, so the user can go on to another
    // account instead of landing in an empty grid.
    if (cxGrid1->recordCount() > 0) cxGrid1->view()->setFocus();
  };
  const auto toEntries = [this] {
    if (cxGrid3->recordCount() > 0) cxGrid3->view()->setFocus();
  };
  // Together these connections form a path by keyboard: Enter on an account leads to its
  // transactions, Enter on a transaction to the unsettled entries, and Enter on an entry links it
  // to the transaction. Both signals of a grid lead to the same step.
  const auto link = [this] { ui::runGuarded([this] { runOperation(&SettlementActions::LinkEntry); }); };
  connect(cxGridKonta, &ui::DataGrid::openRequested, this, toTransactions);
  connect(cxGridKonta, &ui::DataGrid::chooseRequested, this, toTransactions);
  connect(cxGrid1, &ui::DataGrid::openRequested, this, toEntries);
  connect(cxGrid1, &ui::DataGrid::chooseRequested, this, toEntries);
  connect(cxGrid3, &ui::DataGrid::openRequested, this, link);
  connect(cxGrid3, &ui::DataGrid::chooseRequested, this, link);
  connect(cxGrid1, &ui::DataGrid::deleteRequested, this,
          [this] { ui::runGuarded([this] { runOperation(&SettlementActions::DeleteTransaction); }); });
  // The filter sits on the inner views, because they hold the keyboard focus and receive the keys;
  // on the surrounding DataGrid it would miss them.
  for (ui::DataGrid* g : {cxGridKonta, cxGrid1, cxGrid2, cxGrid3}) g->view()->installEventFilter(this);
}
