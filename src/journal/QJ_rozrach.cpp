// The settlement window: its set-up around the rebuild, the account list with its search, the three lists, the
// balance display, the buttons by focus, keys, help, the pop-up menu, the layout switch and the close.
#include "QJ_rozrach.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "QJ_Rozrach_aktualiz.h"
#include "SettlementPrompts.h"
#include "SettlementUpdate.h"
#include "WqryDaty.h"
#include "qjRozr2.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/application.h"
#include "ui/keynavigation.h"

namespace {

constexpr const char* SearchPlaceholder = "WPISZ  OPIS";
constexpr const char* FilterOnText = "USUŃ  FILTR";
constexpr const char* AmountMask = "# ### ### ##0.00 ";
constexpr const char* SumMask = "# ### ### ##0.00";
// Below this width the transactions and their settlements stand one above the other.
constexpr int SideBySideWidth = 1600;

QString q(const std::string& s) { return QString::fromStdString(s); }

QString amountText(double x) { return q(text::formatMasked(AmountMask, x, sys::locale().decimalSep)); }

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

QPushButton* button(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  if (hint != nullptr) b->setToolTip(QString::fromUtf8(hint));
  return b;
}

ui::DataGrid* grid(QWidget* parent, const char* name, const char* view) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  g->view()->setObjectName(view);
  g->setReadOnly(true);
  return g;
}

// A footer count shown by a mask of its own ("Suma 0 transakcji": the count in place of the 0).
ui::GridColumn CountColumn(ui::GridColumn c, const char* mask) {
  c.withCount();
  c.summaryFormat = mask;
  return c;
}

}  // namespace

std::string SettlementAccountsFilter(const std::string& r, const std::string& p) {
  const std::string low = std::min(r, p), high = std::max(r, p) + "-ZZZZZZZZZZZZZZZZ";
  return "[SYMBOL] >= " + db::quoteLiteral(low) + " and [SYMBOL] <= " + db::quoteLiteral(high);
}

// ---- construction ----------------------------------------------------------------------------------------------

TORozrach::TORozrach(QWidget* owner) : ModalForm("TORozrach", owner) {
  setWindowTitle(QString::fromUtf8("Edycja rozrachunków"));
  setWindowFlag(Qt::WindowSystemMenuHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setMinimumSize(1000, 500);
  resize(1280, 760);

  LayGlownyRozrach = new ui::LayoutGroup({}, this);
  LayGlownyRozrach->setObjectName("LayGlownyRozrach");
  LayGlownyRozrach->setCaptionVisible(false);

  // The account list with its search field.
  LayKonta = new ui::LayoutGroup(QString::fromUtf8("Lista kont rozrachunkowych"), this);
  LayKonta->setObjectName("LayKonta");
  edtSzukaj = new ui::Edit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setPlaceholderText(SearchPlaceholder);
  edtSzukaj->installEventFilter(this);
  LayKonta->addItem("LayItemSzukaj", QString::fromUtf8("&Szukaj..."), edtSzukaj);
  cxGridKonta = grid(this, "cxGridKonta", "gvGridKonta");
  cxGridKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 110), ui::GridColumn("NAZWA", "Nazwa konta", 230)});
  cxGridKonta->setNavigatorVisible(true);
  LayKonta->addWidget(cxGridKonta, 1);

  LayAktKonto = new ui::LayoutGroup(QString::fromUtf8("Aktualne konto"), this);
  LayAktKonto->setObjectName("LayAktKonto");

  // The transactions.
  LayTransakcje = new ui::LayoutGroup(
      QString::fromUtf8("Transakcje: Zaznacz transakcję <Enter> przejdź do  Rozliczenie w tabeli (0) i kliknij "
                        "<Rozlicz z transakcją> lub <Enter>"),
      this);
  LayTransakcje->setObjectName("LayTransakcje");
  LayGlownyRozrachGroup16Button0 = button(this, "LayGlownyRozrachGroup16Button0", "?", "Pomoc");
  LayGlownyRozrachGroup16Button0->setFocusPolicy(Qt::NoFocus);
  LayGlownyRozrachGroup16Button0->setFixedWidth(28);
  cxGrid1 = grid(this, "cxGrid1", "gvTransakcje");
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
  CheckBox1 = new QCheckBox(QString::fromUtf8("&Pokaż wszystkie transakcje - także rozliczone "), this);
  CheckBox1->setObjectName("CheckBox1");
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
  connect(TerminItem1, &QAction::triggered, this, [this] { ui::runGuarded([this] { TerminItem1Click(); }); });

  // The settlements of the current transaction.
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
  cxGrid3->setColumns({
      ui::GridColumn("DATAD", "Data księg.", 80),
      ui::GridColumn("DOWOD", "Dowód księg.", 140),
      ui::GridColumn("KWOTAWN", "Rozl. WN", 105).withFormat(SumMask),
      ui::GridColumn("KWOTAMA", "Rozl. MA", 105).withFormat(SumMask),
      ui::GridColumn("OPIS", "Opis", 260),
  });
  LayRozlicz0->addWidget(cxGrid3, 1);

  // The transaction's amount and balance.
  EditSumaWN = amountField(this, "EditSumaWN", "Suma transakcji. W zależności od typu transakcji (Sprzedaż,Zakupy)");
  EditSumaMA = amountField(this, "EditSumaMA", "Suma transakcji. W zależności od typu transakcji (Sprzedaż,Zakupy)");
  EditSaldoWN = amountField(this, "EditSaldoWN",
                            "Zapisy transakcji i rozliczeń, dla których saldo jest zerowe znikają z listy.");
  EditSaldoMA = amountField(this, "EditSaldoMA",
                            "Zapisy transakcji i rozliczeń, dla których saldo jest zerowe znikają z listy.");
  LabNierozl = new QLabel(QString::fromUtf8("   TRANSAKCJA  NIEROZLICZONA "), this);
  LabNierozl->setObjectName("LabNierozl");
  LabNierozl->setStyleSheet("color: red; font-weight: bold");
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
  sumGrid->setColumnStretch(4, 1);
  LayAktKonto->addWidget(sums);

  // The buttons.
  DodajDoRozl = button(this, "DodajDoRozl", "&Rozlicz 0 z transakcją",
                       "Zaznacz transakcję a następnie Rozliczenie w tabeli (0) i kliknij <Rozlicz...>");
  OdlaczBtn = button(this, "OdlaczBtn", "&Odłącz rozliczenie 1",
                     "Zaznacz pozycję rozliczeń w tabeli (1). Odłączenie i usunięcie rozliczenia od wybranej "
                     "transakcji - popraw dowód i ponownie wczytaj do nierozliczonych zapisów");
  KasujBtn = button(this, "KasujBtn", "&Usuń rozliczenie 0",
                    "Usuń zapis z tabeli (0)-Nierozliczone zapisy. Odksięguj dowód i popraw zapis dt.rozrachunków i "
                    "ponownie możesz go wczytać.");
  DodajDoTrans = button(this, "DodajDoTrans", "Zamień &Nierozliczone na transakcję",
                        "Transakcje dodają się automatycznie z dowodów gr.10 .. 14, 20 ..27,70. Ta funkcja pozwala "
                        "utworzyć transakcje z BO");
  OdlaczTrBtn = button(this, "OdlaczTrBtn", "Usuń &Transakcje",
                       "Funkcja służy do ewentualnego usunięcia błędnie wprowadzonej transakcji.");
  DrukujBtn = button(this, "DrukujBtn", "&Drukuj", "Dostępne wydruki");
  WDRMenu = new QMenu(this);
  WDRMenu->setObjectName("WDRMenu");
  const auto item = [this](const char* name, const char* text, void (TORozrach::*handler)()) {
    QAction* a = WDRMenu->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    return a;
  };
  Wdr1 = item("Wdr1", "&1   140  Transakcje NIErozliczone - dla wybranego konta", &TORozrach::Wdr1Click);
  Wdr2 = item("Wdr2", "&2   141  Transakcje rozliczone - dla wybranego konta", &TORozrach::Wdr2Click);
  Wdr3 = item("Wdr3", "&3   142  Wszystkie transakcje - dla wybranego konta", &TORozrach::Wdr3Click);
  WDRMenu->addSeparator();
  Wdr4 = item("Wdr4", "&4   145  Transakcje NIErozliczone - dla wszystkich kont od ... do", &TORozrach::Wdr4Click);
  Wdr5 = item("Wdr5", "&5   146  Transakcje NIErozliczone - Ilość dni od terminu płatności", &TORozrach::Wdr5Click);
  cxButton1 = button(this, "cxButton1", "&Zamknij", nullptr);
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);

  // Arrangement: accounts at the left; at the right the current account with its sums, the transactions and
  // their settlements (one above the other, or side by side from 1600 pixels), the unsettled entries.
  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(LayAktKonto);
  listsLayout_ = new QBoxLayout(QBoxLayout::TopToBottom);
  listsLayout_->addWidget(LayTransakcje, 3);
  listsLayout_->addWidget(LayRozlicz1, 2);
  rightColumn->addLayout(listsLayout_, 5);
  rightColumn->addWidget(LayRozlicz0, 3);
  auto* body = new QWidget(this);
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  bodyRow->addWidget(LayKonta, 2);
  bodyRow->addWidget(right, 7);
  LayGlownyRozrach->addWidget(body, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(DrukujBtn);
  buttons->addWidget(cxButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LayGlownyRozrach, 1);
  layout->addLayout(buttons);

  // Handlers.
  onClick(DodajDoRozl, [this] { runOperation(&SettlementActions::LinkEntry); });
  onClick(OdlaczBtn, [this] { runOperation(&SettlementActions::DetachSettlement); });
  onClick(KasujBtn, [this] { runOperation(&SettlementActions::DeleteEntry); });
  onClick(DodajDoTrans, [this] { runOperation(&SettlementActions::EntryToTransaction); });
  onClick(OdlaczTrBtn, [this] { runOperation(&SettlementActions::DeleteTransaction); });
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
    if (cxGrid1->recordCount() > 0) cxGrid1->view()->setFocus();
  };
  const auto toEntries = [this] {
    if (cxGrid3->recordCount() > 0) cxGrid3->view()->setFocus();
  };
  const auto link = [this] { ui::runGuarded([this] { runOperation(&SettlementActions::LinkEntry); }); };
  connect(cxGridKonta, &ui::DataGrid::openRequested, this, toTransactions);
  connect(cxGridKonta, &ui::DataGrid::chooseRequested, this, toTransactions);
  connect(cxGrid1, &ui::DataGrid::openRequested, this, toEntries);
  connect(cxGrid1, &ui::DataGrid::chooseRequested, this, toEntries);
  connect(cxGrid3, &ui::DataGrid::openRequested, this, link);
  connect(cxGrid3, &ui::DataGrid::chooseRequested, this, link);
  connect(cxGrid1, &ui::DataGrid::deleteRequested, this,
          [this] { ui::runGuarded([this] { runOperation(&SettlementActions::DeleteTransaction); }); });
  for (ui::DataGrid* g : {cxGridKonta, cxGrid1, cxGrid2, cxGrid3}) g->view()->installEventFilter(this);
}

TORozrach::~TORozrach() {
  if (DM != nullptr) DM->cdsTransRozT.removeObserver(this);
}

// ---- set-up ----------------------------------------------------------------------------------------------------

void TORozrach::FormCreate() {
  TDM& dm = *DM;
  refreshBlocked_ = true;
  listsShown_ = false;
  setWindowTitle(q(qj.SystemCaption + "  Edycja rozrachunków za rok : " + qj.YearText + "   dla " + qj.CompanyCaption));
  // The window is the settlements' edge with the program: the loaded year goes in as an argument, and the
  // rebuild's numbers and the sale it last looked up stay with the window (no later window reads them: the
  // manual update reads its numbers from the tables); the program-wide state carries only the dialogs' hand-over
  // below and the account the lists show.
  settlements_ = std::make_unique<Settlements>(
      SettlementComponents{dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
  settlements_->AutoClose = false;
  settlements_->MemSumarobT.createDataSet();
  settlements_->BalanceChanged = [this] { showBalance(); };
  const SettlementPrompts prompts = HostSettlementPrompts();
  settlements_->RefreshSettlements(prompts);

  const std::string folder = settlements_->year.yearFolder;
  const auto failed = [&](const db::Error& e, const char* file) {
    if (settlements_->ReportedFiles.count(file) != 0) return;  // the rebuild has said it already
    prompts.warning(SettlementTexts::Caption,
                    std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + file + "\"");
  };
  // The rebuild leaves the transactions open unless it was declined or failed.
  db::Dataset& t = dm.cdsTransRozT;
  if (!t.isOpen()) {
    try {
      dm.TransRozT.setLocation(folder, "Transroz.db");
      t.setProvider(dm.TransRozT);
      t.setFiltered(false);
      t.open();
    } catch (const db::Error& e) {
      t.close();
      failed(e, "Transroz.db");
    }
  }
  CheckBox1->blockSignals(true);
  CheckBox1->setChecked(false);
  CheckBox1->blockSignals(false);
  db::Dataset& r = dm.cdsRozliczT;
  dm.RozliczT.setIndexName("NRTRANSX");
  r.setMasterSource(&t, "NRTRANS");
  if (!r.isOpen()) {
    try {
      dm.RozliczT.setLocation(folder, "Rozlicz.db");
      r.setProvider(dm.RozliczT);
      r.open();
    } catch (const db::Error& e) {
      r.close();
      failed(e, "Rozlicz.db");
    }
  }
  actions_ = std::make_unique<SettlementActions>(*settlements_, t, r, cds0RozliczT, prompts);
  // The dialogs hand over through the program-wide state: the partial-link dialog leaves its verdict in
  // DialogAccepted, the date dialog reads and leaves DateFrom.
  actions_->SettleDialog = [this] {
    ShowTORozrach2(this);
    return qj.DialogAccepted;
  };
  actions_->AskDueDate = [](const std::string& preset) -> std::optional<std::string> {
    qj.DateFrom = preset;
    AskDateRange(SettlementOperationTexts::DueDateLabel, 1, 0);
    if (!qj.DialogAccepted) return std::nullopt;
    return qj.DateFrom;
  };
  cxGrid2->setDataset(&r);
  cxGrid3->setDataset(&cds0RozliczT);
  filterLists(qj.AccountSymbol);
  cxGrid1->setDataset(&t);
  t.addObserver(this);

  db::Dataset& k = dm.cdsKontaT;
  cxGridKonta->clearViewFilter();
  applyAccountFilter();
  cxGridKonta->setDataset(&k);

  settlements_->AutoClose = true;
  settlements_->RecalcTransactionBalance();
}

void TORozrach::applyAccountFilter() {
  db::Dataset& k = DM->cdsKontaT;
  k.setFilter(SettlementAccountsFilter(qj.ReceivablesPrefix, qj.PayablesPrefix));
  k.setFiltered(true);
}

void TORozrach::filterLists(const std::string& account) {
  db::Dataset& t = DM->cdsTransRozT;
  db::Dataset& r = DM->cdsRozliczT;
  r.disableControls();
  if (t.isOpen()) {
    t.setFilter("[KONTO] = " + db::quoteLiteral(account) + " and [NRTRANS] > 0" +
                (CheckBox1->isChecked() ? "" : " and not [CHECKROZL]"));
    t.setFiltered(true);
    t.setIndexFieldNames("NRTRANS");
    t.first();
  }
  if (actions_) actions_->ShowEntries(account);
  r.enableControls();
}

void TORozrach::FormShow() {
  db::Dataset& k = DM->cdsKontaT;
  const std::string wanted = qj.AccountSymbol;
  if (k.isOpen() && !k.isEmpty()) {
    const bool blocked = std::exchange(refreshBlocked_, true);
    if (!k.locate("SYMBOL", db::Value(wanted), {true, false})) k.first();
    refreshBlocked_ = blocked;
  }
  showAccountCaption();
  cxGridKonta->view()->setFocus();
}

void TORozrach::showAccountCaption() {
  db::Dataset& k = DM->cdsKontaT;
  const bool any = k.isOpen() && !k.isEmpty() && k.currentRow() >= 0;
  LayAktKonto->setCaption(q(qj.AccountSymbol + "     " + (any ? k.field("NAZWA").asString() : std::string()) + " "));
}

// ---- the account and the lists --------------------------------------------------------------------------------

void TORozrach::gvGridKontaFocusedRecordChanged() { ShowAccountSettlements(); }

void TORozrach::ShowAccountSettlements() {
  if (refreshBlocked_) return;
  db::Dataset& k = DM->cdsKontaT;
  if (!k.isOpen() || k.isEmpty() || k.currentRow() < 0) return;
  qj.AccountSymbol = k.field("SYMBOL").asString();
  showAccountCaption();
  filterLists(qj.AccountSymbol);
  settlements_->AutoClose = true;
  listsShown_ = true;
  settlements_->RecalcTransactionBalance();
}

void TORozrach::currentChanged() { dsCdsTransRozTDataChange(); }
void TORozrach::endReset() { dsCdsTransRozTDataChange(); }
void TORozrach::rowsChanged(int, int) { dsCdsTransRozTDataChange(); }

void TORozrach::dsCdsTransRozTDataChange() {
  // Scrolling, editing or a new row only display the balance: they never close a transaction.
  if (!settlements_ || recalculating_) return;
  settlements_->AutoClose = false;
  if (!listsShown_ || DM->cdsTransRozT.editing()) return;
  recalculating_ = true;
  settlements_->RecalcTransactionBalance();
  recalculating_ = false;
}

void TORozrach::showBalance() {
  listsShown_ = true;
  db::Dataset& t = DM->cdsTransRozT;
  const bool any = t.isOpen() && !t.isEmpty() && t.currentRow() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{EditSumaWN, EditSumaMA, EditSaldoWN, EditSaldoMA})
    w->setVisible(any);
  if (!any) {
    LabNierozl->hide();
    return;
  }
  db::Dataset& m = settlements_->MemSumarobT;
  EditSumaWN->setText(amountText(t.field("KWOTAWN").asFloat()));
  EditSumaMA->setText(amountText(t.field("KWOTAMA").asFloat()));
  EditSaldoWN->setText(amountText(m.field("SALDOWN").asFloat()));
  EditSaldoMA->setText(amountText(m.field("SALDOMA").asFloat()));
  if (t.field("NRTRANS").asInteger() > 0) {
    const bool balanced = std::fabs(m.field("SALDOWN").asFloat()) < 0.001 && std::fabs(m.field("SALDOMA").asFloat()) < 0.001;
    for (QLineEdit* e : {EditSaldoWN, EditSaldoMA}) e->setStyleSheet(balanced ? "color: black" : "color: red");
    LabNierozl->setVisible(!balanced);
  }
}

void TORozrach::CheckBox1PropertiesEditValueChanged() {
  if (CheckBox1->isChecked()) {
    ShowAccountSettlements();
  } else {
    refreshBlocked_ = true;  // no refresh now: the closed transactions stay until another account is chosen
  }
  // The account list takes the focus, which lifts the block (also when it has the focus already).
  cxGridKonta->view()->setFocus();
  if (cxGridKonta->view()->hasFocus()) cxGridKontaEnter();
}

// ---- the account search -----------------------------------------------------------------------------------------

void TORozrach::edtSzukajEnter() {
  edtSzukaj->clear();
  if (cxGridKonta->viewFilterActive()) ClearGridFilter(*cxGridKonta);
  applyAccountFilter();
}

void TORozrach::edtSzukajKeyUp(int key) {
  const std::string text = AccountSearchText(edtSzukaj->text().left(edtSzukaj->cursorPosition()).toStdString());
  if (!ui::isEnterKey(key) && key != Qt::Key_Escape) {
    if (text.empty()) {
      ClearGridFilter(*cxGridKonta);
    } else {
      cxGridKonta->setViewFilter({"SYMBOL", "NAZWA"}, q(text));
    }
    return;
  }
  if (ui::isEnterKey(key)) {
    if (cxGridKonta->recordCount() == 0) {
      edtSzukajEnter();
    } else {
      cxGridKonta->view()->setFocus();
    }
  } else {
    edtSzukaj->clear();
    cxGridKonta->view()->setFocus();
  }
}

void TORozrach::edtSzukajExit() {
  edtSzukaj->setPlaceholderText(QString::fromUtf8(cxGridKonta->viewFilterActive() ? FilterOnText : SearchPlaceholder));
}

// ---- focus, buttons, keys --------------------------------------------------------------------------------------

void TORozrach::cxGridKontaEnter() {
  refreshBlocked_ = false;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
}

void TORozrach::cxGrid1Enter() {
  const bool any = cxGrid1->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans}) b->setEnabled(false);
  OdlaczTrBtn->setEnabled(true);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::cxGrid2Enter() {
  const bool any = cxGrid2->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
  OdlaczBtn->setEnabled(true);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::cxGrid3Enter() {
  const bool any = cxGrid3->recordCount() > 0;
  OdlaczBtn->setEnabled(false);
  OdlaczTrBtn->setEnabled(false);
  DodajDoTrans->setEnabled(any);
  KasujBtn->setEnabled(any);
  DodajDoRozl->setEnabled(any && cxGrid1->recordCount() > 0);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::focusAfter(SettlementFocus focus) {
  switch (focus) {
    case SettlementFocus::Accounts: cxGridKonta->view()->setFocus(); break;
    case SettlementFocus::Transactions: cxGrid1->view()->setFocus(); break;
    case SettlementFocus::Settlements: cxGrid2->view()->setFocus(); break;
    case SettlementFocus::Entries: cxGrid3->view()->setFocus(); break;
  }
}

void TORozrach::runOperation(SettlementFocus (SettlementActions::*op)()) {
  if (!actions_) return;
  focusAfter(((*actions_).*op)());
}

void TORozrach::TerminItem1Click() {
  if (actions_) actions_->EditDueDate();
}

void TORozrach::LayGlownyRozrachGroup16Button0Click() {
  OpenHelpTopic(HelpTopicSettlements);
  cxGridKonta->view()->setFocus();
}

bool TORozrach::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
  if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn) ui::runGuarded([this] { edtSzukajEnter(); });
    if (type == QEvent::FocusOut) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyRelease) {
      const int released = static_cast<QKeyEvent*>(event)->key();
      if (!ui::isEnterKey(released) && released != Qt::Key_Escape) ui::runGuarded([&] { edtSzukajKeyUp(released); });
    }
    if (type == QEvent::KeyPress) {
      if (key == Qt::Key_Delete) {
        edtSzukaj->clear();
        ui::runGuarded([this] { edtSzukajKeyUp(Qt::Key_Delete); });
        return true;
      }
      if (key == Qt::Key_Escape || ui::isEnterKey(key)) {
        ui::runGuarded([&] { edtSzukajKeyUp(key); });
        return true;  // not the window's cancel button
      }
    }
    return ModalForm::eventFilter(watched, event);
  }
  if (type == QEvent::FocusIn) {
    if (watched == cxGridKonta->view()) ui::runGuarded([this] { cxGridKontaEnter(); });
    if (watched == cxGrid1->view()) ui::runGuarded([this] { cxGrid1Enter(); });
    if (watched == cxGrid2->view()) ui::runGuarded([this] { cxGrid2Enter(); });
    if (watched == cxGrid3->view()) ui::runGuarded([this] { cxGrid3Enter(); });
  }
  if (type == QEvent::KeyPress) {
    if (key == Qt::Key_F1 && watched != cxGrid2->view()) {
      ui::runGuarded([this] { LayGlownyRozrachGroup16Button0Click(); });
      return true;
    }
  }
  if (type == QEvent::ContextMenu && watched == cxGrid1->view()) {
    PopupTrans->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return ModalForm::eventFilter(watched, event);
}

// ---- layout ----------------------------------------------------------------------------------------------------

bool TORozrach::sideBySide() const { return listsLayout_->direction() == QBoxLayout::LeftToRight; }

void TORozrach::resizeEvent(QResizeEvent* event) {
  ModalForm::resizeEvent(event);
  LayGlownyRozrachResize();
}

void TORozrach::LayGlownyRozrachResize() {
  listsLayout_->setDirection(LayGlownyRozrach->width() < SideBySideWidth ? QBoxLayout::TopToBottom
                                                                           : QBoxLayout::LeftToRight);
}

// ---- closing ---------------------------------------------------------------------------------------------------

bool TORozrach::FormCloseQuery() {
  refreshBlocked_ = true;
  return true;
}

void TORozrach::FormClose() {
  refreshBlocked_ = true;
  TDM& dm = *DM;
  dm.cdsTransRozT.removeObserver(this);
  for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid3, cxGridKonta}) g->setDataset(nullptr);
  if (actions_) actions_->CloseWriteBack();
  actions_.reset();
  cds0RozliczT.close();
  dm.cdsRozliczT.close();
  dm.cdsTransRozT.close();
  dm.cdsTransRozT.setFilter("");
  dm.cdsTransRozT.setFiltered(false);
  cxGridKonta->clearViewFilter();
  dm.cdsKontaT.setFiltered(false);
  dm.cdsKontaT.setFilter("");
  settlements_->MemSumarobT.close();
}

void ShowTORozrach(QWidget* owner) {
  auto form = ui::create<TORozrach>(owner);
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
