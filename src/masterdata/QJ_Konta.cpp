// The chart-of-accounts window: its controls, the views, the data panel with the name editor and its phrases,
// the new-account and delete commands, the incremental search, and the entries of the other windows. The rules
// with numbers and texts are in ChartOfAccounts and AccountSymbol.
#include "QJ_Konta.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "AccountSymbol.h"
#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "DictionaryEdit.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "Wfkproc.h"
#include "qjNewKonto.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "sys/environment.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/backstage.h"
#include "ui/keynavigation.h"
#include "ui/pivotgrid.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

const char* const AmountMask = "# ### ##0.00";

const char* const AnalyticGroupCaption = "Konto analityczne   < kliknij tutaj aby przejść do Edycji >";
const char* const SyntheticGroupCaption = "Konto syntetyczne   < kliknij tutaj aby przejść do Edycji >";

// A running total of the data panel, grouped as in the grid.
class AmountBox : public ui::DBLabel {
 public:
  using DBLabel::DBLabel;

 protected:
  void showFieldValue(const db::Value& value) override {
    setText(value.isNull() ? QString() : qs(text::formatFloat(AmountMask, value.asFloat(), sys::locale().decimalSep)));
  }
};

// A read-only value of the data panel, framed like an edit.
ui::DBLabel* valueBox(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars,
                      bool amount = false) {
  ui::DBLabel* l = amount ? new AmountBox(parent) : new ui::DBLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  l->setMargin(2);
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}

QLabel* caption(const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TKontaHO::TKontaHO(QWidget* owner)
    : ModalForm("TKontaHO", owner), dopiszTable_(std::string(), "Dopisz.db") {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  resize(1100, 720);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  Ribbon = new ui::Ribbon(this);
  Ribbon->setObjectName("dxRibbonKonta");
  buildRibbon();
  column->addWidget(Ribbon);

  // The list caption, the search box and the data-panel check box.
  auto* top = new QHBoxLayout;
  top->setContentsMargins(8, 0, 8, 0);
  cxLabelLista = new QLabel("Lista kont  ANALITYCZNYCH", this);
  cxLabelLista->setObjectName("cxLabelLista");
  QFont bold = cxLabelLista->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  cxLabelLista->setFont(bold);
  edtSzukaj = new ui::Edit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setAlignment(Qt::AlignCenter);
  edtSzukaj->setMinimumWidth(180);
  edtSzukaj->setMaximumWidth(220);
  edtSzukaj->setPlaceholderText(qs(SearchPrompt));
  edtSzukaj->setToolTip("Szukaj : Nazwa konta , Symbol konta");
  cxLabelSzukaj = caption("Szukaj...", edtSzukaj);
  cxLabelSzukaj->setObjectName("cxLabelSzukaj");
  cxCheckBoxDane = new QCheckBox("&Pokaż okno danych ", this);
  cxCheckBoxDane->setObjectName("cxCheckBoxDane");
  top->addWidget(cxLabelLista);
  top->addStretch(1);
  top->addWidget(cxLabelSzukaj);
  top->addWidget(edtSzukaj);
  top->addSpacing(16);
  top->addWidget(cxCheckBoxDane);
  column->addLayout(top);

  cxLabelPoziom = new QLabel(" Konta ANALITYCZNE ", this);
  cxLabelPoziom->setObjectName("cxLabelPoziom");
  cxLabelPoziom->setContentsMargins(8, 0, 8, 0);
  column->addWidget(cxLabelPoziom);

  // The two grid levels.
  GridLevels = new QStackedWidget(this);
  GridLevels->setObjectName("GridLevels");
  gvKonta = new ui::DataGrid(GridLevels);
  gvKonta->setObjectName("gvKonta");
  gvKonta->view()->setObjectName("gvKontaView");
  gvKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 150),
                       ui::GridColumn("NAZWA", "Nazwa", 380),
                       ui::GridColumn("STANWN", "Stan WN", 110).withFormat(AmountMask),
                       ui::GridColumn("STANMA", "Stan MA", 110).withFormat(AmountMask),
                       ui::GridColumn("ROZNICA", QString::fromUtf8("Różnica  WN-MA"), 120).withFormat(AmountMask),
                       ui::GridColumn("OSTDATA", "Ostatnia data", 95),
                       ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni dowód"), 130)});
  gvKonta->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    const std::string& field = c.column().field;
    if ((field == "STANWN" || field == "STANMA" || field == "ROZNICA") && ChartAmountInRed(c.value()))
      s.text = ui::AlertColour;
  });
  cxGridKontaSyntet = new ui::DataGrid(GridLevels);
  cxGridKontaSyntet->setObjectName("cxGridKontaSyntet");
  cxGridKontaSyntet->view()->setObjectName("cxGridKontaSyntetView");
  cxGridKontaSyntet->setColumns({ui::GridColumn("SSYMBOL", "Symbol", 80),
                                 ui::GridColumn("SNAZWA", "Nazwa konta syntetycznego", 420),
                                 ui::GridColumn("GRP", "Typ", 60)});
  cxGridKontaSyntet->setColumnsFitWidth(true);
  GridLevels->addWidget(gvKonta);
  GridLevels->addWidget(cxGridKontaSyntet);
  column->addWidget(GridLevels, 1);

  PopupKonta = new QMenu(this);
  PopupKonta->setObjectName("PopupKonta");
  const std::pair<const char*, const char*> popup[] = {{"PopEdytuj", "Edytuj"},
                                                       {"PopKasuj", "Kasuj"},
                                                       {"PopExcel", "Eksportuj do Excela"},
                                                       {"PopExcelOld", "Eksportuj do Excela 97 -2003"},
                                                       {"PopRozwinWszystko", "Rozwiń wszystko"},
                                                       {"PopZwinWszystko", "Zwiń wszystko"},
                                                       {"PopRozwinGrupe", "Rozwiń bieżącą grupę"},
                                                       {"PopZwinGrupe", "Zwiń Bieżącą Grupę"}};
  for (const auto& [name, text] : popup) {
    QAction* a = PopupKonta->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, n = QString(name)] { ui::runGuarded([&] { RunCommand(n); }); });
  }

  buildPanel();
  column->addWidget(PanelDane);
  buildBackstage();
  UpdatePopupEntries();

  // The grids' keys and mouse.
  connect(gvKonta, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowe"); }));
  connect(gvKonta, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(gvKonta, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnWybor"); }));
  connect(gvKonta, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnWybor"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowe"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnEdytuj"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnEdytuj"); }));
  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) {
    ui::runGuarded([&] { RunCommand(name); });
  });
  connect(cxCheckBoxDane, &QCheckBox::clicked, this, [this](bool checked) {
    ui::runGuarded([&] { cxCheckBoxDaneClick(checked); });
  });
  connect(GroupAnalityczne, &ui::LayoutGroup::captionClicked, this, ui::guard([this] { GroupAnalitycznecaptionClick(); }));
  connect(GroupSyntetyczne, &ui::LayoutGroup::captionClicked, this, ui::guard([this] { GroupSyntetycznecaptionClick(); }));
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
  connect(PhraseList, &ui::DataGrid::openRequested, this, ui::guard([this] { InsertChosenPhrase(); }));

  for (QObject* watched : std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj,
                                                          EditNazwa, PhraseList->view(), DBComboGrp})
    watched->installEventFilter(this);
}

TKontaHO::~TKontaHO() {
  for (QObject* watched : backstageViews()) watched->removeEventFilter(this);
  for (QObject* watched : std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj,
                                                          EditNazwa, PhraseList->view(), DBComboGrp})
    watched->removeEventFilter(this);
  PhraseList->setDataset(nullptr);
  cxPivotAnaliza->setDataset(nullptr);
  cxTreeKonta->setDataset(nullptr);
  cxGridZapisy->setDataset(nullptr);
  gvKonta->setDataset(nullptr);
  cxGridKontaSyntet->setDataset(nullptr);
  kontaSource_.setDataset(nullptr);
  syntSource_.setDataset(nullptr);
}

void TKontaHO::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  r.addTab("RibTabPlanKont", "Plan kont");
  r.addGroup("RibTabPlanKont", "RibGrKonta", "Konta");
  r.addLargeButton("RibGrKonta", "BtnWybor", QString::fromUtf8("&Wybór"));
  r.addLargeButton("RibGrKonta", "BtnSyntetyczne", "Syntety&czne");
  r.addLargeButton("RibGrKonta", "BtnZamknij", "&Zamknij Konta");
  r.addGroup("RibTabPlanKont", "RibGrEdycja", "Edycja");
  r.addLargeButton("RibGrEdycja", "BtnNowe", "&Nowe <Ins>");
  r.addLargeButton("RibGrEdycja", "BtnEdytuj", "&Edytuj <Enter>");
  r.addLargeButton("RibGrEdycja", "BtnKasuj", "&Kasuj <Del>");
  r.addGroup("RibTabPlanKont", "RibGrStany", "Stany kont");
  r.addLargeButton("RibGrStany", "BtnAktualizuj", "&Aktualizuj stany kont");
  r.button("BtnAktualizuj")->setToolTip(QString::fromUtf8("Odśwież stany kont na koniec bieżącego miesiąca"));
  r.addLargeButton("RibGrStany", "BtnObroty", "&Obroty konta");
  // The fourth group carries the company's symbol.
  r.addGroup("RibTabPlanKont", "RibGrFirma", " ");
  r.addLargeButton("RibGrFirma", "BtnPomoc", "Pomoc <F1>");
  // The report bar.
  r.addGroup("RibTabPlanKont", "RibGrWydruki", "Wydruki");
  r.addLargeButton("RibGrWydruki", "BtnDrukuj", "&Drukuj");
  r.buttonMenu("BtnDrukuj");
  const std::pair<const char*, const char*> reports[] = {
      {"Wdr150", "&1   150  Analityka - wybrany miesiąc - odświeżanie stanów kont"},
      {"Wdr152", "&2   152  SYNTETYKA - wybrany miesiąc"},
      {"Wdr154", "&3   154  Zestawienie Obrotów i Sald - wybrany miesiąc"},
      {"Wdr180", "&4   180  Stany kont"},
      {"Wdr185", "&5   185  Plan kont"},
      {"Wdr186", "&6   186  Konta  syntetyczne"},
      {"Wdr190", "&7   190  Potwierdzenie Sald - na koniec roku obrotowego"}};
  for (const auto& [name, text] : reports) r.addMenuItem("BtnDrukuj", name, QString::fromUtf8(text));
  r.addLargeButton("RibGrWydruki", "BtnExcel", "&8   Eksportuj do Excela");
}

void TKontaHO::buildPanel() {
  PanelDane = new QWidget(this);
  PanelDane->setObjectName("PanelDane");
  auto* row = new QHBoxLayout(PanelDane);
  row->setContentsMargins(8, 0, 8, 8);

  // ---- the analytic account ----
  kontaSource_.setAutoEdit(false);
  GroupAnalityczne = new ui::LayoutGroup(QString::fromUtf8(AnalyticGroupCaption), PanelDane);
  GroupAnalityczne->setObjectName("GroupAnalityczne");
  analyticBody_ = new QWidget(GroupAnalityczne);
  auto* a = new QGridLayout(analyticBody_);
  a->setContentsMargins(0, 0, 0, 0);
  DBLabelSymbol = valueBox(analyticBody_, "DBLabelSymbol", "SYMBOL", kontaSource_, 20);
  DBLabelNazwa = valueBox(analyticBody_, "DBLabelNazwa", "NAZWA", kontaSource_, 50);
  EditNazwa = new ui::Edit(analyticBody_);
  EditNazwa->setObjectName("EditNazwa");
  EditNazwa->setMaxChars(80);
  EditNazwa->setUpperCase(true);
  EditNazwa->setAutoSelect(false);
  EditNazwa->hide();
  BtnDopisz = new QPushButton("+", analyticBody_);
  BtnDopisz->setObjectName("BtnDopisz");
  BtnDopisz->setToolTip(QString::fromUtf8("Dodaj nową nazwę do listy podpowiadanych zdań"));
  BtnDopisz->setFixedWidth(28);
  BtnDopisz->hide();
  BtnZapisz = new QPushButton("&Zapisz      ", analyticBody_);
  BtnZapisz->setObjectName("BtnZapisz");
  BtnZapisz->setEnabled(false);
  // Alt+Z is the ribbon's close command, which saves an open edit as this button does: one key, one command.
  BtnZapisz->setShortcut(QKeySequence());
  DBLabelOstData = valueBox(analyticBody_, "DBLabelOstData", "OSTDATA", kontaSource_, 10);
  DBLabelOstDow = valueBox(analyticBody_, "DBLabelOstDow", "OSTDOW", kontaSource_, 15);
  DBLabelStanWn = valueBox(analyticBody_, "DBLabelStanWn", "STANWN", kontaSource_, 14, true);
  DBLabelStanMa = valueBox(analyticBody_, "DBLabelStanMa", "STANMA", kontaSource_, 14, true);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(DBLabelNazwa, 1);
  nameRow->addWidget(EditNazwa, 1);
  nameRow->addWidget(BtnDopisz);
  a->addWidget(caption("Symbol"), 0, 0);
  a->addWidget(DBLabelSymbol, 0, 1);
  a->addWidget(caption("Nazwa Konta   (max. 80 zn.)", EditNazwa), 1, 0);
  a->addLayout(nameRow, 1, 1, 1, 3);
  a->addWidget(BtnZapisz, 1, 4);
  auto* last = new ui::LayoutGroup("Ostatnie zapisy", analyticBody_);
  last->setObjectName("GroupOstatnie");
  last->addItem("ItemOstData", "Data", DBLabelOstData);
  last->addItem("ItemOstDow", QString::fromUtf8("Dowód"), DBLabelOstDow);
  auto* totals = new ui::LayoutGroup("Stan konta", analyticBody_);
  totals->setObjectName("GroupStan");
  totals->addItem("ItemStanWn", "WN", DBLabelStanWn);
  totals->addItem("ItemStanMa", "MA", DBLabelStanMa);
  a->addWidget(last, 2, 0, 1, 2);
  a->addWidget(totals, 2, 2, 1, 3);
  a->setColumnStretch(1, 1);
  a->setColumnStretch(3, 1);
  GroupAnalityczne->addWidget(analyticBody_);
  row->addWidget(GroupAnalityczne, 3);

  // ---- the synthetic account ----
  GroupSyntetyczne = new ui::LayoutGroup(QString::fromUtf8(SyntheticGroupCaption), PanelDane);
  GroupSyntetyczne->setObjectName("GroupSyntetyczne");
  syntheticBody_ = new QWidget(GroupSyntetyczne);
  auto* s = new QGridLayout(syntheticBody_);
  s->setContentsMargins(0, 0, 0, 0);
  DBLabelSSymbol = valueBox(syntheticBody_, "DBLabelSSymbol", "SSYMBOL", syntSource_, 4);
  DBEditSNazwa = new ui::DBEdit(syntheticBody_);
  DBEditSNazwa->setObjectName("DBEditSNazwa");
  DBEditSNazwa->setUpperCase(true);
  DBEditSNazwa->setDataSource(&syntSource_);
  DBEditSNazwa->setDataField("SNAZWA");
  DBComboGrp = new ui::DBListCombo(syntheticBody_);
  DBComboGrp->setObjectName("DBComboGrp");
  DBComboGrp->setMinimumWidth(260);
  DBComboGrp->setDataSource(&syntSource_);
  DBComboGrp->setDataField("GRP");
  s->addWidget(caption("Symbol"), 0, 0);
  s->addWidget(DBLabelSSymbol, 0, 1, Qt::AlignLeft);
  s->addWidget(caption("Nazwa Konta   (max. 50 zn.)", DBEditSNazwa), 1, 0);
  s->addWidget(DBEditSNazwa, 1, 1);
  s->addWidget(caption("Typ konta", DBComboGrp), 2, 0);
  s->addWidget(DBComboGrp, 2, 1, Qt::AlignLeft);
  s->setColumnStretch(1, 1);
  s->setRowStretch(3, 1);
  GroupSyntetyczne->addWidget(syntheticBody_);
  GroupSyntetyczne->hide();
  row->addWidget(GroupSyntetyczne, 2);

  // The phrases, over the window's other controls under the name editor.
  PhraseList = new ui::PhraseList(this);
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({DBEditSNazwa, DBComboGrp});
  keys_->setKeys(DBComboGrp, ui::KeyNavigation::NoKeys);  // its own keys (DBComboGrpKeyDown)

  PanelDane->hide();
  SetAnalyticEnabled(false);
  SetSyntheticEnabled(false);
}

// ---- opening and closing ----------------------------------------------------------------------------------------

void TKontaHO::FormCreate() {
  if (qj.OpenMode != 2) return;
  // Created to add one account: only the new-account dialog is shown; the window is never shown.
  Ribbon->setItemEnabled("BtnSyntetyczne", true);
  NewAnalyticAccount();
  setModalResult(ui::mrOk);
}

void TKontaHO::FormShow() {
  db::Dataset& chart = DM->cdsKontaT;
  setWindowTitle(qs(ChartCaption(qj.SystemCaption, qj.YearText, qj.CompanyCaption)));
  gvKonta->setDataset(&chart);
  cxTreeKonta->setDataset(&chart);
  kontaSource_.setDataset(&chart);
  dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");

  std::string symbol = qj.AccountSymbol;
  if (qj.OpenMode == 1) {
    Ribbon->setItemVisible("BtnWybor", true);
    Ribbon->setItemCaption("BtnWybor", "&Wczytaj <Enter>");
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj");
    Ribbon->setItemEnabled("BtnSyntetyczne", true);
    Ribbon->setItemVisible("RibGrWydruki", false);
    if (symbol.empty()) symbol = qj.TypedAccountSymbol;
    qj.InputText = std::string(text::trimmed(symbol, " "));
    qj.AccountSymbol = qj.InputText;
    symbol = qj.AccountSymbol;
  } else {
    Ribbon->setItemVisible("BtnWybor", false);
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj <Enter>");
  }
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  cxCheckBoxDane->setChecked(false);
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();

  chart.setIndexFieldNames("SYMBOL");
  bool found = false;
  if (!symbol.empty())
    found = chart.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true});
  if (!found && qj.OpenMode != 1) chart.first();
  gvKonta->setColumnsFitWidth(isMaximized());
  gvKonta->view()->setFocus(Qt::OtherFocusReason);
  // The document window's symbol that the chart lacks is offered for creation at once, over the shown chart.
  if (qj.OpenMode == 1 && !symbol.empty() && !found)
    QMetaObject::invokeMethod(this, [this] { ui::runGuarded([this] { NewAnalyticAccount(); }); }, Qt::QueuedConnection);
}

void TKontaHO::FormClose() {
  qj.DialogAccepted = accepted();
  // The backstage view closes with the window, releasing the postings and the snapshot.
  if (backstageOpen_) BackstageKonta->closeUp();
  db::Dataset& chart = DM->cdsKontaT;
  if (chart.isOpen()) {
    // The document window gets only an account the user chose or added, never the row the grid happened to show.
    if (qj.OpenMode != 1 || qj.DialogAccepted)
      qj.AccountSymbol = chart.field("SYMBOL").asString();
    else
      qj.AccountSymbol = addedAccount_;
    chart.setFiltered(false);
    chart.setFilter("");
  }
  DM->KontaT.close();
  // The phrases added and the synthetic account being typed are kept, not dropped with the window.
  if (cdsSlowopisT.isOpen()) {
    ApplyPendingChanges(cdsSlowopisT);
    cdsSlowopisT.close();
  }
  db::Table& synthetic = DM->KontSynT;
  if (synthetic.isOpen()) {
    syntSource_.post();
    synthetic.close();
  }
  DM->TypKont.close();
}

void TKontaHO::changeEvent(QEvent* event) {
  ModalForm::changeEvent(event);
  // The account grid's columns fill the width of a maximised window.
  if (event->type() == QEvent::WindowStateChange) gvKonta->setColumnsFitWidth(isMaximized());
}

// ---- commands ---------------------------------------------------------------------------------------------------

void TKontaHO::RunCommand(const QString& name) {
  if (RunStatesCommand(name)) return;
  if (name == "BtnWybor") BtnWyborClick();
  else if (name == "BtnSyntetyczne") BtnSyntetyczneClick();
  else if (name == "BtnZamknij") BtnZamknijClick();
  else if (name == "BtnNowe") BtnNoweClick();
  else if (name == "BtnEdytuj" || name == "PopEdytuj") BtnEdytujClick();
  else if (name == "BtnKasuj" || name == "PopKasuj") BtnKasujClick();
  else if (name == "BtnPomoc") HelpClick();
  else if (name == "BtnExcel" || name == "PopExcel") ExportToExcel(false);
  else if (name == "PopExcelOld") ExportToExcel(true);
  else if (name.startsWith("PopRozwin") || name.startsWith("PopZwin")) TreeCommand(name);
}

bool TKontaHO::SyntheticView() const { return !Ribbon->isItemEnabled("BtnSyntetyczne"); }

void TKontaHO::KeepCurrentRowVisible() {
  // Once the grid has given the panel its room.
  QMetaObject::invokeMethod(
      this,
      [this] {
        QTreeView* view = (SyntheticView() ? cxGridKontaSyntet : gvKonta)->view();
        if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
      },
      Qt::QueuedConnection);
}

void TKontaHO::FocusGrid() {
  (SyntheticView() ? cxGridKontaSyntet : gvKonta)->view()->setFocus(Qt::OtherFocusReason);
}

void TKontaHO::BtnWyborClick() {
  if (qj.OpenMode == 1 || qj.OpenMode == 2) {
    qj.DialogAccepted = true;
    setModalResult(ui::mrOk);
    return;
  }
  BtnEdytujClick();
}

void TKontaHO::BtnZamknijClick() {
  if (SyntheticView()) {
    ShowAnalyticView();
    setModalResult(ui::mrNone);
  } else if (editingName_) {
    BtnZapiszClick();
  } else {
    setModalResult(ui::mrCancel);
  }
}

void TKontaHO::HelpClick() {
  OpenHelpTopic(HelpTopicChartOfAccounts);
  FocusGrid();
}

// ---- the views --------------------------------------------------------------------------------------------------

void TKontaHO::BtnSyntetyczneClick() {
  TDM& dm = *DM;
  setUpdatesEnabled(false);
  struct Resume {
    QWidget* w;
    ~Resume() { w->setUpdatesEnabled(true); }
  } resume{this};
  if (!dm.KontSynT.isOpen()) {
    SetTableFolder(dm.KontSynT, YearFolderPath());
    dm.KontSynT.open("");
  }
  if (!dm.TypKont.isOpen()) {
    SetTableFolder(dm.TypKont, SystemFolderPath());
    dm.TypKont.open("");
  }
  // The type list: the names shown, the codes stored.
  QStringList codes;
  DBComboGrp->clear();
  for (int row = 0; row < dm.TypKont.rowCount(); ++row) {
    DBComboGrp->addItem(qs(dm.TypKont.value(row, dm.TypKont.fieldIndex("NazwaGRP")).asString()));
    codes << qs(dm.TypKont.value(row, dm.TypKont.fieldIndex("GRP")).asString());
  }
  DBComboGrp->setValues(codes);
  cxGridKontaSyntet->setDataset(&dm.KontSynT);
  syntSource_.setDataset(&dm.KontSynT);

  GridLevels->setCurrentWidget(cxGridKontaSyntet);
  cxLabelPoziom->setText(" Konta SYNTETYCZNE ");
  dm.KontSynT.setFiltered(false);
  Ribbon->setItemCaption("BtnZamknij", "&Zamknij Konta SYNT.");
  cxLabelLista->setText("Lista kont  SYNTETYCZNYCH");
  edtSzukaj->hide();
  cxLabelSzukaj->hide();
  GroupAnalityczne->hide();
  cxCheckBoxDane->setChecked(false);
  for (const char* item : {"BtnSyntetyczne", "BtnAktualizuj", "BtnDrukuj", "BtnObroty"})
    Ribbon->setItemEnabled(item, false);
  LeavePanelEdit();
  FocusGrid();
}

void TKontaHO::ShowAnalyticView() {
  TDM& dm = *DM;
  setUpdatesEnabled(false);
  struct Resume {
    QWidget* w;
    ~Resume() { w->setUpdatesEnabled(true); }
  } resume{this};
  if (dm.KontSynT.isOpen()) {
    syntSource_.post();
    dm.KontSynT.close();
  }
  dm.TypKont.close();
  GridLevels->setCurrentWidget(gvKonta);
  cxLabelPoziom->setText(" Konta ANALITYCZNE ");
  db::Dataset& chart = dm.cdsKontaT;
  chart.setFiltered(false);
  if (gvKonta->viewFilterActive()) ClearGridFilter(*gvKonta);
  Ribbon->setItemCaption("BtnZamknij", "&Zamknij Konta");
  cxLabelLista->setText("Lista kont  ANALITYCZNYCH");
  edtSzukaj->show();
  cxLabelSzukaj->show();
  edtSzukaj->clear();
  GroupSyntetyczne->hide();
  SetSyntheticEnabled(false);
  cxCheckBoxDane->setChecked(false);
  PanelDane->setEnabled(false);
  for (const char* item : {"BtnSyntetyczne", "BtnAktualizuj", "BtnDrukuj", "BtnObroty"})
    Ribbon->setItemEnabled(item, true);
  chart.setIndexFieldNames("SYMBOL");
  if (qj.AccountSymbol.empty() ||
      !chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true}))
    chart.first();
  FocusGrid();
}

// ---- the data panel ---------------------------------------------------------------------------------------------

void TKontaHO::SetAnalyticEnabled(bool on) {
  analyticEnabled_ = on;
  analyticBody_->setEnabled(on);
}

void TKontaHO::SetSyntheticEnabled(bool on) {
  syntheticEnabled_ = on;
  DBEditSNazwa->setEnabled(on);
  DBComboGrp->setEnabled(on);
}

void TKontaHO::BtnEdytujClick() {
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const bool synthetic = SyntheticView();
  // Nothing to edit on an empty list (an edit there would add a record without a symbol).
  const db::Dataset& current = synthetic ? static_cast<const db::Dataset&>(DM->KontSynT) : DM->cdsKontaT;
  if (!current.isOpen() || (current.currentRow() < 0 && !current.editing())) return;
  cxCheckBoxDane->setChecked(true);
  PanelDane->show();
  PanelDane->setEnabled(true);
  KeepCurrentRowVisible();
  if (!synthetic) {
    BtnZapisz->setEnabled(true);
    BtnDopisz->show();
    PrepareNameEdit();
    SetAnalyticEnabled(true);
    GroupAnalityczne->show();
    GroupSyntetyczne->hide();
    EditNazwa->setFocus(Qt::OtherFocusReason);
  } else {
    GroupAnalityczne->hide();
    SetAnalyticEnabled(false);
    GroupSyntetyczne->show();
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
  setModalResult(ui::mrNone);
}

void TKontaHO::PrepareNameEdit() {
  if (!cdsSlowopisT.isOpen()) {
    dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");
    cdsSlowopisT.setProvider(dopiszTable_);
    cdsSlowopisT.setIndexFieldNames("DOPISZ");
    try {
      cdsSlowopisT.open();
    } catch (...) {
      // The name can still be edited, without its phrases.
      ui::handleException(std::current_exception());
    }
    if (cdsSlowopisT.isOpen()) {
      PhraseList->setPhraseField("DOPISZ");
      PhraseList->setDataset(&cdsSlowopisT);
    }
  }
  setUpdatesEnabled(false);
  const QString name = qs(DM->cdsKontaT.field("NAZWA").asString());
  EditNazwa->setText(name);
  qj.TypedText = utf8(EditNazwa->text());
  qj.TypingActive = EditNazwa->text().isEmpty();
  EditNazwa->setCursorPosition(EditNazwa->text().size());
  nameBeforeEdit_ = utf8(EditNazwa->text());
  DBLabelNazwa->hide();
  EditNazwa->show();
  editingName_ = true;
  setUpdatesEnabled(true);
}

void TKontaHO::BtnZapiszClick() {
  ResetSearchFilter();
  db::Dataset& chart = DM->cdsKontaT;
  const std::string name = utf8(EditNazwa->text());
  if (editingName_ && chart.currentRow() >= 0) {
    chart.edit();
    chart.setField("NAZWA", db::Value(name));
    chart.post();
    ApplyPendingChanges(chart);
  }
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    if (name != nameBeforeEdit_) HarvestNameWords(cdsSlowopisT, name);
    ApplyPendingChanges(cdsSlowopisT);
  }
  setUpdatesEnabled(false);
  EditNazwa->hide();
  DBLabelNazwa->QWidget::show();
  BtnDopisz->hide();
  BtnZapisz->setEnabled(false);
  SetAnalyticEnabled(false);
  editingName_ = false;
  setUpdatesEnabled(true);
  FocusGrid();
  setModalResult(ui::mrNone);
}

void TKontaHO::BtnDopiszClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(EditNazwa->text()));
  EditNazwa->setFocus(Qt::OtherFocusReason);
}

void TKontaHO::LeavePanelEdit() {
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  if (editingName_) {
    // What was typed and not saved is dropped.
    EditNazwa->hide();
    DBLabelNazwa->QWidget::show();
    editingName_ = false;
  }
  if (SyntheticView()) SetSyntheticEnabled(false);
  else SetAnalyticEnabled(false);
}

void TKontaHO::GridEnter() {
  if (!qj.MainWindowReady) {
    qj.MainWindowReady = true;
    return;
  }
  if (PanelDane->isVisible()) LeavePanelEdit();
}

void TKontaHO::GroupAnalitycznecaptionClick() {
  if (analyticEnabled_) BtnZapiszClick();
  else BtnEdytujClick();
}

void TKontaHO::GroupSyntetycznecaptionClick() {
  if (syntheticEnabled_) {
    SetSyntheticEnabled(false);
    FocusGrid();
  } else {
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
}

void TKontaHO::cxCheckBoxDaneClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    return;
  }
  LeavePanelEdit();
  PanelDane->hide();
  PanelDane->setEnabled(false);
  FocusGrid();
}

// ---- new accounts -----------------------------------------------------------------------------------------------

void TKontaHO::BtnNoweClick() {
  if (SyntheticView()) NewSyntheticAccount();
  else NewAnalyticAccount();
}

void TKontaHO::NewSyntheticAccount() {
  db::Table& synthetic = DM->KontSynT;
  qj.InputText.clear();
  AskText(2, NewSyntheticCaption, NewSyntheticLabel, 45, 3, "");
  const std::string& answer = qj.InputText;
  const bool threeDigits = answer.size() == 3 && std::all_of(answer.begin(), answer.end(), [](char c) {
                             return c >= '0' && c <= '9';
                           });
  if (!qj.DialogAccepted || !threeDigits) return;
  syntSource_.post();
  if (synthetic.findKey({db::Value(answer)})) {
    ShowWarning(SyntheticExistsCaption, SyntheticExistsText(answer));
    FocusGrid();
    return;
  }
  synthetic.append();
  synthetic.setField("SSYMBOL", db::Value(answer));
  synthetic.setField("SNAZWA", db::Value(NewSyntheticName));
  synthetic.setField("GRP", db::Value("01"));
  BtnEdytujClick();
}

void TKontaHO::NewAnalyticAccount() {
  db::Dataset& chart = DM->cdsKontaT;
  qj.DialogAccepted = true;
  std::string name(NewAccountName);
  if (qj.OpenMode == 2) {
    qj.InputText = qj.AccountSymbol;
    name = qj.NewAccountName;
  } else if (qj.OpenMode == 1) {
    qj.InputText = qj.AccountSymbol;
  } else {
    qj.InputText = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
  }
  {
    auto dialog = ui::create<TONewKontoH>(isVisible() ? static_cast<QWidget*>(this) : parentWidget());
    ui::host().showModal(*dialog);
  }
  if (!qj.DialogAccepted) return;
  const AccountSymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) {
        return AskYesNo(caption, text, ui::Icon::Information);
      },
      [](std::string_view caption, std::string_view text) { ShowWarning(caption, text); }};
  const std::optional<std::string> symbol = CleanAccountSymbol(qj.InputText, prompts);
  if (!symbol) {
    qj.DialogAccepted = false;
    return;
  }
  qj.AccountSymbol = *symbol;
  if (qj.OpenMode != 2) ResetSearchFilter();
  const bool added = AddAnalyticAccount(chart, qj.AccountSymbol, name);
  // The account named in the dialog (added, or already there and now current) is the one the user made.
  if (qj.OpenMode == 1) addedAccount_ = qj.AccountSymbol;
  if (added && qj.OpenMode != 2) BtnEdytujClick();
}

// ---- delete -----------------------------------------------------------------------------------------------------

void TKontaHO::BtnKasujClick() {
  if (SyntheticView()) {
    db::Table& synthetic = DM->KontSynT;
    syntSource_.post();
    const std::string ssymbol = synthetic.field("SSYMBOL").asString();
    if (!ssymbol.empty() &&
        AskYesNo(DeleteCaption, DeleteSyntheticQuestion(ssymbol, synthetic.field("SNAZWA").asString()),
                 ui::Icon::Warning))
      synthetic.remove();
  } else {
    db::Dataset& chart = DM->cdsKontaT;
    const std::string symbol = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
    if (!symbol.empty()) {
      if (AccountDeletable(chart.field("STANWN").asFloat(), chart.field("STANMA").asFloat())) {
        if (AskYesNo(DeleteCaption, DeleteAccountQuestion(chart.field("NAZWA").asString(), symbol),
                     ui::Icon::Warning)) {
          chart.remove();
          ApplyPendingChanges(chart);
        }
      } else {
        ShowInformation(DeleteRefusedCaption,
                        DeleteRefusedText(chart.field("OSTDOW").asString(), chart.field("OSTDATA").asString()));
      }
    }
  }
  if (qj.OpenMode != 2) FocusGrid();
}

// ---- the incremental search -------------------------------------------------------------------------------------

void TKontaHO::edtSzukajEnter() {
  edtSzukaj->clear();
  if (gvKonta->viewFilterActive()) ClearGridFilter(*gvKonta);
}

void TKontaHO::edtSzukajKeyUp() {
  const std::string wanted = SearchTextOf(utf8(edtSzukaj->text()), edtSzukaj->cursorPosition());
  if (!wanted.empty())
    gvKonta->setViewFilter({"SYMBOL", "NAZWA"}, qs(wanted));
  else if (gvKonta->viewFilterActive())
    ClearGridFilter(*gvKonta);
}

bool TKontaHO::edtSzukajKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    FocusGrid();
    return true;
  }
  if (ui::isEnterKey(key)) {
    if (gvKonta->recordCount() == 0) edtSzukajEnter();  // nothing found: the search starts over
    else FocusGrid();
    return true;
  }
  return false;
}

void TKontaHO::edtSzukajExit() {
  if (gvKonta->viewFilterActive()) edtSzukaj->setText(qs(SearchFilterActiveText));
  else edtSzukaj->clear();
}

void TKontaHO::ResetSearchFilter() {
  if (!gvKonta->viewFilterActive()) return;
  ClearGridFilter(*gvKonta);
  edtSzukaj->clear();
}

// ---- the name editor and its phrases ----------------------------------------------------------------------------

bool TKontaHO::EditNazwaKeyDown(const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  const bool listShown = PhraseList->isVisible();
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (listShown) InsertChosenPhrase();
      else BtnZapiszClick();
      return true;
    case Qt::Key_Down:
      if (alt) return false;
      if (listShown) PhraseList->view()->setFocus(Qt::OtherFocusReason);
      else BtnZapiszClick();
      return true;
    case Qt::Key_Up:
      if (alt || !listShown) return false;
      PhraseList->view()->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Escape: EndPhraseCompletion(); return true;
    default: break;
  }
  if (!key.text().isEmpty()) TrackDictionaryPrefix(*EditNazwa, key.text().at(0));
  return false;
}

void TKontaHO::EditNazwaKeyUp() {
  if (cdsSlowopisT.isOpen()) FilterDictionary(*EditNazwa, *PhraseList, UpperCasePolish(qj.TypedPrefix));
}

bool TKontaHO::PhraseListKeyDown(int key) {
  if (ui::isEnterKey(key)) {
    InsertChosenPhrase();
    return true;
  }
  if (key == Qt::Key_Escape) {
    EndPhraseCompletion();
    return true;
  }
  return false;
}

void TKontaHO::InsertChosenPhrase() { ::InsertChosenPhrase(*EditNazwa, *PhraseList); }

void TKontaHO::EndPhraseCompletion() { ::EndPhraseCompletion(*EditNazwa, *PhraseList); }

// ---- keys and focus ---------------------------------------------------------------------------------------------

bool TKontaHO::DBComboGrpKeyDown(const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  if (alt) return false;  // Alt+Up and Alt+Down open the list
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: GroupSyntetycznecaptionClick(); return true;
    case Qt::Key_Up: DBEditSNazwa->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_Down: keys_->moveNext(DBComboGrp); return true;
    default: return false;
  }
}

bool TKontaHO::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  bool used = false;
  if (watched == gvKonta->view() || watched == cxGridKontaSyntet->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { GridEnter(); });
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      ui::runGuarded([this] { HelpClick(); });
      return true;
    }
    if (type == QEvent::ContextMenu && watched == gvKonta->view()) {
      ShowPopup(gvKonta->view(), static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == cxGridZapisy->view() || watched == cxTreeKonta->view() ||
             watched == cxPivotAnaliza->view()) {
    if (type == QEvent::ContextMenu) {
      ShowPopup(static_cast<QAbstractItemView*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { edtSzukajEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = edtSzukajKeyDown(static_cast<QKeyEvent*>(event)->key()); });
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { edtSzukajKeyUp(); });
  } else if (watched == EditNazwa) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = EditNazwaKeyDown(*static_cast<QKeyEvent*>(event)); });
    if (type == QEvent::KeyRelease && EditNazwa->hasFocus()) ui::runGuarded([this] { EditNazwaKeyUp(); });
  } else if (watched == PhraseList->view()) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = PhraseListKeyDown(static_cast<QKeyEvent*>(event)->key()); });
  } else if (watched == DBComboGrp) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = DBComboGrpKeyDown(*static_cast<QKeyEvent*>(event)); });
  }
  return used || ModalForm::eventFilter(watched, event);
}

// ---- the entries ------------------------------------------------------------------------------------------------

void ShowTKontaHO(QWidget* owner) {
  auto form = ui::create<TKontaHO>(owner);
  ui::host().showModal(*form);
}

std::string ChartPickOrCreateAccount(QWidget* owner, std::string_view typedSymbol) {
  qj.OpenMode = 1;
  qj.AccountSymbol = std::string(typedSymbol);
  qj.MainWindowReady = false;
  {
    auto form = ui::create<TKontaHO>(owner);
    ui::host().showModal(*form);
  }
  TDM& dm = *DM;
  const bool accepted = qj.DialogAccepted;
  ApplyPendingChanges(dm.cdsKontaT);
  try {
    if (!dm.cdsKontaT.isOpen()) {
      SetTableFolder(dm.KontaT, YearFolderPath());
      dm.OpenClient(dm.cdsKontaT);
    }
    if (!dm.KontaMaskiGrT.isOpen()) {
      SetTableFolder(dm.KontaMaskiGrT, YearFolderPath());
      dm.KontaMaskiGrT.open("");
    }
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  qj.DialogAccepted = accepted;
  return qj.AccountSymbol;
}

bool ChartCreateAccount(QWidget* owner, std::string_view symbol, std::string_view name) {
  qj.AccountSymbol = std::string(symbol);
  qj.NewAccountName = std::string(name);
  const int savedMode = qj.OpenMode;
  qj.OpenMode = 2;
  qj.MainWindowReady = false;
  ui::create<TKontaHO>(owner);
  qj.OpenMode = savedMode;
  return qj.DialogAccepted;
}

bool EnsureContractorAccount(QWidget* owner, std::string_view symbol, std::string_view contractorName) {
  qj.AccountSymbol = ReducedSymbol(symbol);
  db::Dataset& chart = DM->cdsKontaT;
  if (qj.AccountSymbol.empty() || !chart.isOpen()) {
    qj.DialogAccepted = false;
    return false;
  }
  chart.setFiltered(false);
  chart.setIndexFieldNames("SYMBOL");
  if (chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true})) {
    qj.DialogAccepted = true;
    return true;
  }
  return ChartCreateAccount(owner, qj.AccountSymbol, contractorName);
}
