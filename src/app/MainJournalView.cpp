// The journal view of the main window: the journal grid over the loaded month's documents with their posting
// lines, the month box, the month tabs and group list, the search box, the posting toggle, the keys of the grid,
// its context menu and the renumbering of the journal. The rules behind them are plain functions (JournalView.h).
#include "MainJournalView.h"

#include <QHBoxLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "CompanyYearEdge.h"
#include "JournalRenumber.h"
#include "JournalView.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "MainAnalysisView.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "JournalAnalysisGrids.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/busy.h"
#include "ui/keynavigation.h"
#include "ui/named.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// The journal grid's context menu.
const std::pair<const char*, const char*> ContextMenuEntries[] = {
    {"PopOdznacz", "Odksięguj / Zaksięguj dokument"},
    {"PopUsun", "Usuń dokument"},
    {"PopPopraw", "Popraw dokument"},
    {"PopRenumeruj", "Renumeracja dziennika"},
    {"PopExcel", "Eksportuj do Excela"},
    {"PopEksportujdoExcelaCSV", "Eksportuj do Excela plik *.CSV"},
    {"PopUsunFiltr", "Usuń filtr"},
};

}  // namespace

void MainJournalView::buildJournalGrid() {
  using ui::GridColumn;
  std::vector<GridColumn> columns = {
      GridColumn("NRLPDATA", "Lp", 44),   GridColumn("KSIEGN", "K", 26).checkBox(ui::CheckKind::Integer),
      GridColumn("DOWOD", "Dowód", 118),  GridColumn("DATAD", "Data księgi", 84),
      GridColumn("MCREJ", "Mc rej.", 50),
  };
  for (GridColumn& c : JournalHeaderSumColumns()) columns.push_back(std::move(c));
  columns.insert(columns.end(), {GridColumn("DYSP", "Dysp.", 44), GridColumn("TRANSR", "Dziennik", 60),
                                 GridColumn("NRLP", "Nr rek.", 60)});
  GridMaster->setColumns(std::move(columns));
  GridMaster->setReadOnly(true);
  GridMaster->setIncrementalSearchField("DOWOD");
  GridMaster->setNavigatorButtons(ui::DataGrid::NavAll);
  // Unposted documents in red, and totals of zero or below in the "Suma dowodu" column.
  GridMaster->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    if (UnpostedRow(c.value("KSIEGN"))) s.text = ui::alertColour();
    if (c.column().field == "SUMAD" && TotalInRed(c.value())) s.text = ui::alertColour();
  });
}

void MainJournalView::buildDetailGrid() {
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
  // Settlement accounts of lines not linked to a transaction in blue, amounts of zero or below in red.
  GridDetail->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    const std::string& field = c.column().field;
    if (field != "KONTO1" && field != "KONTO2" && field != "CalcKwota") return;
    switch (PostingLineCellColour(field, c.value(), LineLinked(c.value("NRTRANS")), qj.ReceivablesPrefix,
                                  qj.PayablesPrefix)) {
      case LineCellColour::Unlinked: s.text = ui::linkColour(); break;
      case LineCellColour::Alert: s.text = ui::alertColour(); break;
      case LineCellColour::Normal: break;
    }
  });
  GridDetail->setNavigatorVisible(false);
  // Enter and a double click return to the documents.
  connect(GridDetail, &ui::DataGrid::chooseRequested, this, [this] { GridMaster->setFocus(); });
  connect(GridDetail, &ui::DataGrid::openRequested, this, [this] { GridMaster->setFocus(); });
}

MainJournalView::MainJournalView(JournalViewSide& side, QWidget* journal)
    : side_(side), analysis_(std::make_unique<MainAnalysisView>(*this, analysisControls_)) {
  auto* journalColumn = new QVBoxLayout(journal);
  journalColumn->setContentsMargins(6, 6, 6, 0);
  journalColumn->setSpacing(4);
  journalColumn->addLayout(buildJournalTopRow(journal));
  buildMonthTabRow(journal);
  journalColumn->addWidget(MonthTabRow);

  // The documents over their posting lines.
  Splitter1 = new QSplitter(Qt::Vertical, journal);
  Splitter1->setObjectName("Splitter1");
  // The journal grid is the first level of the grid; the analysis view adds its two levels.
  GridLevels = new ui::LevelGrid(Splitter1);
  GridLevels->setObjectName("GridLevels");
  GridMaster = new ui::DataGrid;
  GridMaster->setObjectName("GridMaster");
  buildJournalGrid();
  GridLevels->addLevel(" Główny panel ", GridMaster);
  analysis_->BuildLevels(*GridLevels);
  GridDetail = new ui::DataGrid(Splitter1);
  GridDetail->setObjectName("GridDetail");
  buildDetailGrid();
  Splitter1->addWidget(GridLevels);
  Splitter1->addWidget(GridDetail);
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({460, 160});
  journalColumn->addWidget(Splitter1, 1);
  analysisControls_ = {edtSzukaj, cxCombMcKsieg, GridMaster, GridDetail, MonthTabRow, cxLabelFolder, GridLevels};
  buildContextMenu();
  connectJournalControls();
}

MainJournalView::~MainJournalView() {
  for (QObject* watched : std::initializer_list<QObject*>{GridMaster->view(), GridMaster->view()->viewport(), edtSzukaj,
                                                          TabControl2, cxComboBox2})
    watched->removeEventFilter(this);
  GridMaster->setDataset(nullptr);
  GridDetail->setDataset(nullptr);
}

// The booking month, the loaded year and company, the search box.
QLayout* MainJournalView::buildJournalTopRow(QWidget* journal) {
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
  LabelCzekaj = new ui::WaitLabel(journal);
  LabelCzekaj->setObjectName("LabelCzekaj");
  top->addWidget(LabelCzekaj);
  top->addWidget(analysis_->BuildCheckBox(journal));
  top->addSpacing(12);
  top->addWidget(searchLabel);
  top->addWidget(edtSzukaj);
  return top;
}

// The month tabs and the document groups: the filters of the whole-year list.
void MainJournalView::buildMonthTabRow(QWidget* journal) {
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
}

// The handlers of the journal's controls, their event filter and the Enter key order of the two lists.
void MainJournalView::connectJournalControls() {
  connect(cxCombMcKsieg, &QComboBox::currentIndexChanged, this,
          [this] { ui::runGuarded([this] { cxCombMcKsiegChange(); }); });
  connect(TabControl2, &QTabBar::currentChanged, this, [this] { ui::runGuarded([this] { TabControl2Change(); }); });
  connect(cxComboBox2, &QComboBox::currentIndexChanged, this,
          [this] { ui::runGuarded([this] { cxComboBox2Change(); }); });
  connect(GridMaster, &ui::DataGrid::cellClicked, this,
          [this](int row, const QString& field) { ui::runGuarded([&] { gvGridMasterCellClick(row, field); }); });
  connect(GridMaster, &ui::DataGrid::openRequested, this, [this] {
    if (!NavigatorClicked) ui::runGuarded([this] { shell::run(cmd::WprowadzBtnClick, side_.Window()); });
  });
  connect(GridMaster, &ui::DataGrid::navigatorClicked, this, [this] { NavigatorClicked = true; });
  for (QObject* watched : std::initializer_list<QObject*>{GridMaster->view(), GridMaster->view()->viewport(), edtSzukaj,
                                                          TabControl2, cxComboBox2})
    watched->installEventFilter(this);

  // Enter (and Del) in the two lists moves on as Tab does.
  auto* keys = new ui::KeyNavigation(side_.Window());
  keys->setOrder({cxCombMcKsieg, cxComboBox2, GridMaster->view()});
  keys->setKeys(GridMaster->view(), ui::KeyNavigation::NoKeys);
}

void MainJournalView::ApplyMonthFilter() {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.isOpen()) {
    headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    headers.setFiltered(true);
    headers.last();
    headers.setIndexFieldNames("Nrlpdata");
  }
  headers.enableControls();
}

void MainJournalView::ResetJournalFilter() {
  if (!GridMaster->viewFilterActive()) return;
  ClearGridFilter(*GridMaster);
  MonthTabRow->hide();
  edtSzukaj->clear();
}

void MainJournalView::ApplyHeaderChanges() { ApplyPendingChanges(DM->cdsNotyRejT); }

void MainJournalView::ApplyAndRefreshLines() {
  db::Dataset& lines = DM->cdsNotyT;
  if (!lines.isOpen()) return;
  lines.post();
  if (ApplyPendingChanges(lines)) lines.refresh();
}

void MainJournalView::OdznaczBtnClick() {
  if (unpostBlocked_) {
    ShowWarning(PostingCaption, UnpostBlockedText);
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen() || headers.field("DOWOD").asString().empty()) return;
  const PostingToggle toggle = TogglePosted(headers.field("KSIEGN"), headers.field("KSIEG").asString());
  headers.edit();
  if (toggle.refused) ShowWarning(PostingCaption, CheckDocumentText);
  else headers.setField("KSIEGN", toggle.ksiegn);
  // The header is written in every case, with whatever else is pending.
  headers.post();
  ApplyHeaderChanges();
}

void MainJournalView::ForcePostingOfCheckedDocument() {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.field("KSIEG").asString() != "?") return;
  // Under the administrator's rule the document stays as it is: marking it "+" unposted would unpost a posted
  // document of a month the operator may not change.
  if (unpostBlocked_) return;
  headers.edit();
  headers.setField("KSIEGN", 0);
  headers.setField("KSIEG", "+");
  headers.post();
  OdznaczBtnClick();
}

void MainJournalView::gvGridMasterCellClick(int datasetRow, const QString& field) {
  if (field != "KSIEGN") return;
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen() || datasetRow < 0 || datasetRow >= headers.rowCount()) return;
  if (headers.currentRow() != datasetRow) headers.moveTo(datasetRow);
  // The administrator's rule holds for the check box as for the toggle.
  if (unpostBlocked_) {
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

bool MainJournalView::gvGridMasterKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (side_.BackstageOpen()) return false;
  const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
  db::Dataset& headers = DM->cdsNotyRejT;
  const auto journalTab = [this] { side_.ShowJournalTab(); };
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      journalTab();
      shell::run(cmd::WprowadzBtnClick, side_.Window());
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
      side_.OpenNewDocumentMenu();
      return true;
    case Qt::Key_Delete:
      journalTab();
      if (mods == Qt::NoModifier) shell::run(cmd::DeleteLinkedDocuments, side_.Window());
      return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F8: side_.FunctionKey(key); return true;
    // The settlements and the add-ons leave the journal grid focused.
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7: side_.FunctionKey(key); break;
    default: return false;
  }
  GridMaster->setFocus();
  return true;
}

void MainJournalView::cxCombMcKsiegChange() {
  if (!qj.MainWindowReady || cxCombMcKsieg->currentIndex() < 0) return;
  SetCurrentMonth(cxCombMcKsieg->currentIndex() + 1);
  if (qj.OperatorSymbol != AdministratorSymbol)
    unpostBlocked_ = UnpostBlockedFor(qj.OperatorSymbol, qj.LastDocMonth, qj.CurrentMonth);
  db::Dataset& headers = DM->cdsNotyRejT;
  if (headers.isOpen()) {
    headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
    headers.setFiltered(true);
    headers.last();
  }
  side_.ShowPeriodCaption();
}

void MainJournalView::TabControl2Change() {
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

void MainJournalView::cxComboBox2Change() {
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

void MainJournalView::edtSzukajEnter() {
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, std::nullopt)));
  cxComboBox2->setCurrentIndex(0);
  TabControl2->setMonth(0);
  if (DM->cdsNotyRejT.isOpen()) DM->cdsNotyRejT.setFiltered(false);
  edtSzukaj->clear();
  if (GridMaster->viewFilterActive()) ClearGridFilter(*GridMaster);
  MonthTabRow->show();
}

void MainJournalView::edtSzukajKeyUp() {
  const std::string wanted = SearchTextOf(edtSzukaj->text().toStdString(), edtSzukaj->cursorPosition());
  if (!wanted.empty()) GridMaster->setViewFilter(SearchFields(), qs(wanted));
  else if (GridMaster->viewFilterActive()) ClearGridFilter(*GridMaster);
}

void MainJournalView::edtSzukajKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    GridMaster->setFocus();
  } else if (GridMaster->recordCount() == 0) {
    edtSzukajEnter();  // nothing found: the search starts over
  } else {
    GridMaster->setFocus();
  }
}

void MainJournalView::edtSzukajExit() {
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

void MainJournalView::PopUsunFiltrClick() {
  if (!GridMaster->viewFilterActive()) return;
  ClearGridFilter(*GridMaster);
  edtSzukaj->clear();
  MonthTabRow->hide();
  ApplyMonthFilter();
}

// ---- the renumbering of the journal ----------------------------------------------------------------------------

void MainJournalView::RenumeracjaLpdziennikaClick() {
  if (qj.CriticalDataFlag) return;
  db::Dataset& headers = DM->cdsNotyRejT;
  ResetJournalFilter();
  headers.disableControls();
  const auto loadJanuary = [&] {
    if (headers.isOpen()) {
      headers.last();
      headers.setIndexFieldNames("Nrlpdata");
    }
    TabControl2->setCurrentIndex(0);
    headers.enableControls();
    // The first entry loads January; when it is shown already its change is run here.
    if (cxCombMcKsieg->currentIndex() != 0) cxCombMcKsieg->setCurrentIndex(0);
    else cxCombMcKsiegChange();
  };
  try {
    if (headers.isOpen()) {
      headers.post();
      headers.setIndexName("DataDowodIdx");
      headers.setFiltered(false);
    }
    if (!headers.isOpen() || headers.recordCount() < 2) {
      ShowInformation(RenumberCaption, RenumberNoDataText);
    } else if (AskYesNo(RenumberCaption, RenumberQuestion, ui::Icon::Error)) {
      const int loadedMonth = qj.CurrentMonth;
      RenumberOutcome outcome;
      {
        ui::BusyScope busy(LabelCzekaj);
        headers.first();
        outcome = RenumberHeaders(headers, [&] { ApplyPendingChanges(headers); });
      }
      qj.NrlpDataCounter = outcome.lastNumber;
      ShowInformation("Informacja !", RenumberDoneText(loadedMonth));
    }
  } catch (...) {
    // The journal is put back on a month before the error is shown.
    loadJanuary();
    throw;
  }
  loadJanuary();
}

void MainJournalView::buildContextMenu() {
  PopupMenu1 = ui::commandMenu(side_.Window(), "PopupMenu1", ContextMenuEntries,
                               [this](const QString& name) { side_.RunCommand(name); });
  connect(PopupMenu1, &QMenu::aboutToShow, this,
          [this] { PopupMenu1->findChild<QAction*>("PopUsunFiltr")->setEnabled(GridMaster->viewFilterActive()); });
  GridMaster->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridMaster->view(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(GridMaster->view()->viewport()->mapToGlobal(at)); });
}

bool MainJournalView::RunCommand(const QString& name) {
  if (name == "RibBtnOdksieguj" || name == "PopOdznacz") OdznaczBtnClick();
  else if (name == "RenumeracjaLpdziennika" || name == "PopRenumeruj") RenumeracjaLpdziennikaClick();
  else if (name == "PopUsunFiltr") PopUsunFiltrClick();
  else return analysis_->RunCommand(name);
  return true;
}

void MainJournalView::ShowCurrentMonth() {
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) cxCombMcKsieg->setCurrentIndex(qj.CurrentMonth - 1);
}

void MainJournalView::ShowFolderLabel() {
  cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, qj.CompanyShortName)));
}

void MainJournalView::SetUnpostBlocked(bool blocked) { unpostBlocked_ = blocked; }

void MainJournalView::ResetGuards() {
  FilterSyncLock = false;
  NavigatorClicked = false;
}

bool MainJournalView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // While the company view is open, its keys are its own.
  if (side_.BackstageOpen() && type == QEvent::KeyPress) return false;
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
      if (ui::isEnterKey(key) || key == Qt::Key_Escape) {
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
  return QObject::eventFilter(watched, event);
}

// ---- what the analysis view asks of the journal -------------------------------------------------------------

QWidget* MainJournalView::Window() { return side_.Window(); }

void MainJournalView::RunWindowCommand(const QString& name) { side_.RunCommand(name); }

void MainJournalView::ShowRibbon(bool shown) { side_.ShowRibbon(shown); }
