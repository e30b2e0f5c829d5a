// The chart-of-accounts window: its ribbon, search bar, grids and pop-up menu, opening and closing, the views, the
// keys of its controls and the entries of the other windows. The data panel, new accounts and the delete are in
// QJ_KontaPanel.cpp. The rules with numbers and texts are in ChartOfAccounts and AccountSymbol.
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
#include "PhraseCompletion.h"
#include "PostingsBackstage.h"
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

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TKontaHO::TKontaHO(QWidget* owner) : ModalForm("TKontaHO", owner), dopiszTable_(std::string(), "Dopisz.db") {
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

  const SearchBar bar = MakeSearchBar(this, "Lista kont  ANALITYCZNYCH", "Szukaj : Nazwa konta , Symbol konta",
                                      "&Pokaż okno danych ", "cxCheckBoxDane");
  cxLabelLista = bar.listCaption;
  cxLabelSzukaj = bar.searchCaption;
  edtSzukaj = bar.box;
  cxCheckBoxDane = bar.panelCheck;
  column->addLayout(bar.layout);

  cxLabelPoziom = new QLabel(" Konta ANALITYCZNE ", this);
  cxLabelPoziom->setObjectName("cxLabelPoziom");
  cxLabelPoziom->setContentsMargins(8, 0, 8, 0);
  column->addWidget(cxLabelPoziom);
  column->addWidget(buildGrids(), 1);
  buildPopup();
  buildPanel();
  column->addWidget(PanelDane);
  buildBackstage();
  UpdatePopupEntries();
  connectGrids();
  search_ = std::make_unique<GridSearch>(*edtSzukaj, *gvKonta, std::vector<std::string>{"SYMBOL", "NAZWA"},
                                         [this] { FocusGrid(); });
  for (QObject* watched :
       std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj, DBComboGrp})
    watched->installEventFilter(this);
  // The name editor: Enter and Down save the name; Up is the editor's own while no phrase is offered.
  phrases_ = new PhraseCompletion(
      *EditNazwa, *PhraseList, cdsSlowopisT,
      {.enter = [this] { BtnZapiszClick(); }, .down = [this] { BtnZapiszClick(); }, .up = {}}, this);
}

// The two grid levels: the analytic accounts and the synthetic ones.
QStackedWidget* TKontaHO::buildGrids() {
  GridLevels = new QStackedWidget(this);
  GridLevels->setObjectName("GridLevels");
  gvKonta = new ui::DataGrid(GridLevels);
  gvKonta->setObjectName("gvKonta");
  gvKonta->view()->setObjectName("gvKontaView");
  gvKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 150), ui::GridColumn("NAZWA", "Nazwa", 380),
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
  return GridLevels;
}

void TKontaHO::buildPopup() {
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
}

// The grids' keys and mouse, the ribbon, the data-panel check box and the data panel's captions and buttons.
void TKontaHO::connectGrids() {
  connect(gvKonta, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowe"); }));
  connect(gvKonta, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(gvKonta, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnWybor"); }));
  connect(gvKonta, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnWybor"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowe"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnEdytuj"); }));
  connect(cxGridKontaSyntet, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnEdytuj"); }));
  connect(Ribbon, &ui::Ribbon::triggered, this,
          [this](const QString& name) { ui::runGuarded([&] { RunCommand(name); }); });
  connect(cxCheckBoxDane, &QCheckBox::clicked, this,
          [this](bool checked) { ui::runGuarded([&] { cxCheckBoxDaneClick(checked); }); });
  connect(GroupAnalityczne, &ui::LayoutGroup::captionClicked, this,
          ui::guard([this] { GroupAnalitycznecaptionClick(); }));
  connect(GroupSyntetyczne, &ui::LayoutGroup::captionClicked, this,
          ui::guard([this] { GroupSyntetycznecaptionClick(); }));
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
}

TKontaHO::~TKontaHO() {
  for (QObject* watched : backstageViews()) watched->removeEventFilter(this);
  delete phrases_;
  for (QObject* watched :
       std::initializer_list<QObject*>{gvKonta->view(), cxGridKontaSyntet->view(), edtSzukaj, DBComboGrp})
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
  if (!symbol.empty()) found = chart.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true});
  if (!found && qj.OpenMode != 1) chart.first();
  gvKonta->setColumnsFitWidth(isMaximized());
  gvKonta->view()->setFocus(Qt::OtherFocusReason);
  // The document window's symbol that the chart lacks is offered for creation at once, over the shown chart.
  if (qj.OpenMode == 1 && !symbol.empty() && !found)
    QMetaObject::invokeMethod(
        this, [this] { ui::runGuarded([this] { NewAnalyticAccount(); }); }, Qt::QueuedConnection);
}

void TKontaHO::FormClose() {
  qj.DialogAccepted = accepted();
  // The backstage view closes with the window, releasing the postings and the snapshot.
  if (backstageOpen_) BackstageKonta->closeUp();
  db::Dataset& chart = DM->cdsKontaT;
  if (chart.isOpen()) {
    // The document window gets only an account the user chose or added, never the row the grid happened to show.
    if (qj.OpenMode != 1 || qj.DialogAccepted) qj.AccountSymbol = chart.field("SYMBOL").asString();
    else qj.AccountSymbol = addedAccount_;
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

void TKontaHO::FocusGrid() { (SyntheticView() ? cxGridKontaSyntet : gvKonta)->view()->setFocus(Qt::OtherFocusReason); }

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
  } else if (watched == cxGridZapisy->view() || watched == cxTreeKonta->view() || watched == cxPivotAnaliza->view()) {
    if (type == QEvent::ContextMenu) {
      ShowPopup(static_cast<QAbstractItemView*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { search_->enter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { search_->exit(); });
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = search_->keyDown(static_cast<QKeyEvent*>(event)->key()); });
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { search_->keyUp(); });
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
