// The budget plan window shared by the income and the expense plan.
#include "BudgetWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <iterator>

#include "BudgetPrintout.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "ReportPreview.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/busy.h"
#include "ui/keynavigation.h"

namespace {

// The help page of the budget plans.
constexpr std::string_view HelpTopicBudgets = "Budzet.html";

constexpr const char* NewRowWarning =
    "Dodanie nowego paragrafu związane jest z konieczniością\ristnienia już odpowiedniego konta.\r\rJeżeli konto nie "
    "istnieje, należy go najpierw wprowadzić w module KONTA\ra następnie ponownie wczytać procedurę planu kont "
    "budżetu.";
constexpr const char* NewRowQuestion =
    "Planowane konto powiązane z dodawanym paragrafem istnieje. \rCzy chcesz dodać nowy paragraf ?";

// Holds when Alt is the sole modifier. Qt reports the numeric keypad as a modifier of its own, so
// Alt with the keypad's Enter fails this test and still passes HasAlt.
bool AltAlone(const QKeyEvent* e) { return e->modifiers() == Qt::AltModifier; }
bool HasAlt(const QKeyEvent* e) { return e->modifiers() & Qt::AltModifier; }

// A button of the button column: its member, object name, the variant's caption and its click handler (nullptr:
// none of its own).
struct ColumnButton {
  // Pointers to members let one table both create the buttons and connect them. The widgets do not
  // exist yet when the table is initialised; they are reached through `this` in BuildButtonColumn
  // and ConnectHandlers.
  QPushButton* BudgetWindow::*member;
  const char* name;
  const char* BudgetVariant::*caption;
  void (BudgetWindow::*click)();
};

// In the column's order; the last two sit at its foot.
const ColumnButton ColumnButtons[] = {
    {&BudgetWindow::Dalej, "Dalej", &BudgetVariant::editCaption, &BudgetWindow::DalejClick},
    {&BudgetWindow::RealizujBtn, "RealizujBtn", &BudgetVariant::realiseCaption, &BudgetWindow::RealizujBtnClick},
    {&BudgetWindow::DrukujBtn, "DrukujBtn", &BudgetVariant::printCaption, &BudgetWindow::DrukujBtnClick},
    {&BudgetWindow::NowyBtn, "NowyBtn", &BudgetVariant::newCaption, &BudgetWindow::NowyBtnClick},
    {&BudgetWindow::KasujBtn, "KasujBtn", &BudgetVariant::deleteCaption, &BudgetWindow::KasujBtnClick},
    {&BudgetWindow::ZakonczBtn, "ZakonczBtn", &BudgetVariant::closeCaption, nullptr},
    {&BudgetWindow::PomocBtn, "PomocBtn", &BudgetVariant::helpCaption, &BudgetWindow::PomocBtnClick},
};
// Counted from the end of ColumnButtons: of its 7 entries the stretch goes before index 7 - 2 = 5,
// which is ZakonczBtn. A button added at the end of the table changes which two sit at the foot.
constexpr std::size_t FootButtons = 2;

}  // namespace

// `plan` is kept by address and not owned, so it must outlive the window. No data is touched here:
// the table is opened and bound in FormCreate and released in FormClose.
BudgetWindow::BudgetWindow(const BudgetVariant& variant, db::Table& plan, QWidget* owner)
    : ModalForm(variant.formName, owner), variant_(variant), plan_(&plan) {
  setWindowTitle(QString::fromUtf8(variant.storedCaption));
  BuildGrid();
  BuildEditGroup();
  QVBoxLayout* buttons = BuildButtonColumn();

  LabCzekaj = new ui::WaitLabel(this);
  LabCzekaj->setObjectName("LabCzekaj");

  auto* left = new QVBoxLayout;
  left->addWidget(grid, 1);
  left->addWidget(LayEdycja);
  left->addWidget(LabCzekaj);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(900, 560);

  // Comes last because it uses the grid, both editors, the edit group and every button of the
  // column, whose pointers have no value before the build steps ran.
  ConnectHandlers();
}

void BudgetWindow::BuildGrid() {
  grid = new ui::DataGrid(this);
  grid->setObjectName(variant_.gridName);
  grid->setReadOnly(true);
  grid->setColumns(
      {ui::GridColumn("SYMBOL", "Symbol konta", 150),
       ui::GridColumn("KWOTAPLAN", "Plan", 120).withFormat("### ### ##0.00").withSum({}, "# ### ##0.00"),
       ui::GridColumn("KWOTAREAL", "Realizacja", 120).withFormat("### ### ##0.00").withSum({}, "# ### ##0.00"),
       ui::GridColumn("PROCWYK", "% Wyk.", 80).withFormat("# ### ##0.00"),
       ui::GridColumn("WN", "WN", 110).withFormat("### ### ##0.00"),
       ui::GridColumn("MA", "MA", 110).withFormat("### ### ##0.00")});
  grid->setIncrementalSearchField("SYMBOL");
  grid->setNavigatorVisible(true);
  grid->setNavigatorButtons(ui::DataGrid::NavFirst | ui::DataGrid::NavPrior | ui::DataGrid::NavNext |
                            ui::DataGrid::NavLast);
  grid->setMinimumSize(640, 300);
}

// The edit group: the account, its name and the planned amount of the current row.
void BudgetWindow::BuildEditGroup() {
  LayEdycja = new ui::LayoutGroup("Edycja kwoty planowanej", this);
  LayEdycja->setObjectName("LayEdycja");
  cxDBLookupComboBox1 = new ui::DBLookupCombo(LayEdycja);
  cxDBLookupComboBox1->setObjectName("cxDBLookupComboBox1");
  // The picker and the amount share source_ and so edit the same plan row. It has no dataset until
  // FormCreate sets one, and none after a failed opening of the plan.
  cxDBLookupComboBox1->setDataSource(&source_);
  cxDBLookupComboBox1->setDataField("SYMBOL");
  cxDBLookupComboBox1->setKeyField("SYMBOL");
  cxDBLookupComboBox1->setFilterFields({"SYMBOL", "NAZWA"});
  cxDBLookupComboBox1->setListColumns({ui::GridColumn("SYMBOL", "Symbol", 200), ui::GridColumn("NAZWA", "Nazwa", 300)});
  cxDBLookupComboBox1->setUpperCase(true);
  cxDBLookupComboBox1->setMaxChars(20);
  cxDBLookupComboBox1->setFixedWidth(cxDBLookupComboBox1->fontMetrics().horizontalAdvance("999-WWWWWWWWWWWWWWWW") + 30);
  NazwaKonta = new QLabel(LayEdycja);
  NazwaKonta->setObjectName("NazwaKonta");
  NazwaKonta->setMinimumWidth(320);
  NazwaKonta->setFrameShape(QFrame::StyledPanel);
  NazwaKonta->setFrameShadow(QFrame::Sunken);
  cxDBEdit1 = new ui::DBCalcEdit(LayEdycja);
  cxDBEdit1->setObjectName("cxDBEdit1");
  cxDBEdit1->setDataSource(&source_);
  cxDBEdit1->setDataField("KWOTAPLAN");
  cxDBEdit1->setKeyFilter(ui::KeyFilter::Amount);
  cxDBEdit1->setAlignment(Qt::AlignRight);
  cxDBEdit1->setMaximumWidth(cxDBEdit1->fontMetrics().horizontalAdvance("9 999 999 999,99") + 30);
  // The picker and the amount keep their widths at the left of their rows.
  const auto leftAligned = [this](QWidget* control) {
    auto* row = new QWidget(LayEdycja);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control);
    h->addStretch();
    return row;
  };
  LayEdycja->addItem("LayKonto", "Konto", leftAligned(cxDBLookupComboBox1));
  LayEdycja->addItem("LayNazwa", "Nazwa konta", NazwaKonta);
  LayEdycja->addItem("LayKwota", "Kwota planowana", leftAligned(cxDBEdit1));
}

// The buttons in a column, the last two at its foot.
QVBoxLayout* BudgetWindow::BuildButtonColumn() {
  // Created without a click handler; ConnectHandlers adds it from the same table entry.
  for (const ColumnButton& b : ColumnButtons)
    this->*b.member = ui::button(this, b.name, variant_.*b.caption, nullptr, false);
  auto* buttons = new QVBoxLayout;
  const std::size_t foot = std::size(ColumnButtons) - FootButtons;
  for (std::size_t i = 0; i < std::size(ColumnButtons); ++i) {
    if (i == foot) buttons->addStretch();
    buttons->addWidget(this->*ColumnButtons[i].member);
  }
  return buttons;
}

void BudgetWindow::ConnectHandlers() {
  // The handler is copied into the lambda, because the loop's reference `b` is gone by the time a
  // button is clicked. ZakonczBtn has no handler and closes the window through its modal result,
  // set below.
  for (const ColumnButton& b : ColumnButtons)
    if (b.click) onClick(this->*b.member, [this, click = b.click] { (this->*click)(); });
  setButtonResult(ZakonczBtn, ui::mrCancel);
  setCancelButton(ZakonczBtn);

  // Goes through DalejClick, which a preceding navigator click blocks, whereas chooseRequested
  // calls EditCurrentRow directly and is not affected by that block.
  connect(grid, &ui::DataGrid::openRequested, this, ui::guard([this] { DalejClick(); }));
  connect(grid, &ui::DataGrid::chooseRequested, this, ui::guard([this] { EditCurrentRow(); }));
  connect(grid, &ui::DataGrid::newRequested, this, ui::guard([this] { NowyBtnClick(); }));
  connect(grid, &ui::DataGrid::deleteRequested, this, ui::guard([this] { KasujBtnClick(); }));
  // Stays set until the next mouse press in the grid's viewport (eventFilter) or the next
  // FormShow, so quick clicks on the navigator that count as a double click do not start an edit.
  connect(grid, &ui::DataGrid::navigatorClicked, this, [this] { navigatorBlocks_ = true; });
  connect(grid, &ui::DataGrid::currentRowChanged, this, [this](int) { ShowAccountName(); });
  connect(LayEdycja, &ui::LayoutGroup::captionClicked, this, ui::guard([this] { LayEdycjaCaptionClick(); }));
  connect(cxDBLookupComboBox1, &ui::LookupCombo::keyChosen, this, [this](const QString&) { ShowAccountName(); });
  // The picker's own colour while its list is open, yellow again when it closes.
  connect(cxDBLookupComboBox1, &ui::LookupCombo::listOpened, this,
          [this] { cxDBLookupComboBox1->setStyleSheet("QLineEdit { background: palette(window); }"); });
  connect(cxDBLookupComboBox1, &ui::LookupCombo::listClosed, this,
          [this] { cxDBLookupComboBox1->setStyleSheet("QLineEdit:focus { background: yellow; }"); });
  cxDBLookupComboBox1->setOnExit([this] { cxDBLookupComboBox1Exit(); });
  cxDBEdit1->setOnExit([this] { cxDBEdit1Exit(); });

  // Both objects are watched, since keys arrive at the view and mouse presses at its viewport.
  grid->view()->installEventFilter(this);
  grid->view()->viewport()->installEventFilter(this);
  cxDBLookupComboBox1->installEventFilter(this);
  cxDBEdit1->installEventFilter(this);
}

void BudgetWindow::FormCreate() {
  setWindowTitle(QString::fromStdString(variant_.caption(qj.DateFrom, qj.DateTo, qj.CompanyCaption)));
  // A failure is reported but does not stop the window: the plan stays closed, and the later
  // methods test isOpen() before they touch a row.
  const std::string failure = OpenBudgetPlan(*plan_, variant_, YearFolderPath());
  if (!failure.empty()) ShowWarning("Uwaga !", failure);

  // The chart in symbol order for the picker, and a cursor of its own for the printout's names.
  db::Dataset& chart = DM->cdsKontaT;
  if (chart.isOpen()) {
    chart.setIndexFieldNames("Symbol");
    // The clone has a position of its own. The chart's current record is moved by ShowAccountName
    // and by the picker's exit, and the printout's look-ups should not depend on it or disturb it.
    ClonKonta.cloneCursor(chart);
    ClonKonta.addIndex("Kontoidx", "Symbol", false);
    ClonKonta.setIndexName("Kontoidx");
    cxDBLookupComboBox1->setListDataset(&chart);
  }
  if (plan_->isOpen()) {
    source_.setDataset(plan_);
    grid->setDataset(plan_);
    plan_->first();
  }
  // Must follow the opening of the plan, because the buttons are enabled by plan_->isOpen().
  SetEditingMode(true);
  ShowAccountName();
}

void BudgetWindow::FormShow() {
  navigatorBlocks_ = false;
  if (DisableWhenEmpty()) return;
  grid->view()->setFocus();
}

// A plan that could not be opened counts as empty, so callers need no separate test.
bool BudgetWindow::PlanEmpty() const { return !plan_->isOpen() || plan_->isEmpty(); }

// Disables but never enables: the buttons come back through SetEditingMode or at the end of
// NowyBtnClick. NowyBtn is left alone, so that an open, empty plan can still get its first row.
bool BudgetWindow::DisableWhenEmpty() {
  if (!PlanEmpty()) return false;
  for (QPushButton* b : {Dalej, KasujBtn, RealizujBtn, DrukujBtn}) b->setEnabled(false);
  ZakonczBtn->setFocus();
  return true;
}

// With a closed plan, editing mode leaves all six controls disabled: the five by the isOpen() test
// and DrukujBtn because it belongs to realisation mode.
void BudgetWindow::SetEditingMode(bool editing) {
  realising_ = !editing;
  for (QWidget* w : {static_cast<QWidget*>(NowyBtn), static_cast<QWidget*>(Dalej), static_cast<QWidget*>(KasujBtn),
                     static_cast<QWidget*>(LayEdycja), static_cast<QWidget*>(RealizujBtn)})
    w->setEnabled(editing && plan_->isOpen());
  DrukujBtn->setEnabled(!editing);
}

// The look-up moves the current record of the shared chart to the row's account. When there is no
// row, no symbol or no such account, the label is cleared, so that it never keeps the previous
// row's name.
void BudgetWindow::ShowAccountName() {
  db::Dataset& chart = DM->cdsKontaT;
  QString name;
  if (chart.isOpen() && plan_->isOpen() && plan_->currentRow() >= 0) {
    const std::string symbol = plan_->field("SYMBOL").asString();
    if (!symbol.empty() && chart.locate("SYMBOL", symbol, {true, false}))
      name = QString::fromStdString(chart.field("NAZWA").asString());
  }
  NazwaKonta->setText(name);
}

void BudgetWindow::DalejClick() {
  if (navigatorBlocks_) return;
  EditCurrentRow();
}

// An empty SYMBOL marks a row not finished yet, which needs its account before its amount. In
// realisation mode nothing is focused.
void BudgetWindow::EditCurrentRow() {
  if (realising_ || !plan_->isOpen() || plan_->currentRow() < 0) return;
  if (!plan_->field("SYMBOL").asString().empty()) cxDBEdit1->setFocus(Qt::TabFocusReason);
  else if (cxDBLookupComboBox1->isEnabled()) cxDBLookupComboBox1->setFocus(Qt::TabFocusReason);
}

// Also called by the other methods to settle a pending edit before they go on. Does nothing when
// no row is being edited. Cancelling an appended row can leave the plan without rows, hence the
// check of the buttons after it.
void BudgetWindow::cxDBEdit1Exit() {
  if (!plan_->isOpen() || !plan_->editing()) return;
  if (plan_->field("SYMBOL").asString().empty()) {
    plan_->cancel();
    DisableWhenEmpty();
  } else {
    source_.post();
  }
}

// Example: the picker is entered on "100-" and left with a text the chart lacks; SYMBOL becomes
// "100-" again. On a new row the remembered symbol is empty, so the row is left without an account
// and cxDBEdit1Exit drops it, unless the focus went on to the amount. With the chart closed the
// typed text is kept unchecked.
void BudgetWindow::cxDBLookupComboBox1Exit() {
  if (!plan_->isOpen() || !plan_->editing()) return;
  const std::string typed = plan_->field("SYMBOL").asString();
  db::Dataset& chart = DM->cdsKontaT;
  if (!typed.empty() && chart.isOpen()) {
    if (chart.locate("SYMBOL", typed, {true, false}))
      plan_->setField("SYMBOL", chart.field("SYMBOL"));  // the chart's own spelling
    else plan_->setField("SYMBOL", symbolOnEntry_.toStdString());
    source_.refreshControls();
  }
  ShowAccountName();
  // Leaving the group for anything but the amount: the row is kept only with an account.
  if (QApplication::focusWidget() != cxDBEdit1) cxDBEdit1Exit();
}

void BudgetWindow::LayEdycjaCaptionClick() {
  if (LayEdycja->isEnabled()) cxDBLookupComboBox1->setFocus(Qt::TabFocusReason);
  else grid->view()->setFocus();
}

void BudgetWindow::NowyBtnClick() {
  if (realising_ || !plan_->isOpen()) return;
  ShowWarning("UWAGA !", NewRowWarning);
  if (AskYesNo("UWAGA !!! - Nowy paragraf ", NewRowQuestion, ui::Icon::Question)) {
    // A pending edit is settled before the append: posted when it has an account, cancelled
    // otherwise.
    if (plan_->editing()) cxDBEdit1Exit();
    plan_->append();
    // SYMBOL is left empty on purpose of the exit handlers' test: until an account is picked,
    // leaving the group cancels the row.
    for (const char* field : {"KWOTAPLAN", "KWOTAREAL", "WN", "MA"}) plan_->setField(field, 0.0);
    symbolOnEntry_.clear();
    cxDBLookupComboBox1->setFocus(Qt::TabFocusReason);
  }
  if (DisableWhenEmpty()) return;
  // Undoes DisableWhenEmpty once there is a row. DrukujBtn is left out, as it is enabled by a
  // finished realisation alone.
  for (QPushButton* b : {Dalej, KasujBtn, RealizujBtn}) b->setEnabled(true);
}

void BudgetWindow::KasujBtnClick() {
  if (realising_ || !plan_->isOpen()) return;
  // During an edit the button discards the edit and leaves the stored row in place; a row is
  // removed only when nothing is pending.
  if (plan_->editing()) {
    plan_->cancel();  // a row not stored yet, or the changes of the current one
  } else if (plan_->currentRow() >= 0) {
    plan_->remove();
  }
  if (DisableWhenEmpty()) return;
  grid->view()->setFocus();
}

void BudgetWindow::RealizujBtnClick() {
  if (realising_ || PlanEmpty()) return;
  // The run reads the plan table, so the amount still in the editor has to be posted first to be
  // counted.
  if (plan_->editing()) cxDBEdit1Exit();
  BudgetRun run;
  {
    ui::BusyScope busy(LabCzekaj);
    // Cleared before the run, so that a failed one leaves 0 and not the percentage of the run
    // before.
    qj.BudgetPercent = 0;
    try {
      run = RunBudgetRealisation(MemBudzetT, *plan_, variant_.kind, YearFolderPath(), qj.DateFrom, qj.DateTo);
    } catch (const db::Error& e) {
      MemBudzetT.close();
      ShowWarning("Uwaga !", e.what());
      return;
    }
  }
  // A run without postings is still a result: the window goes on to realisation mode and the run
  // can be printed and stored.
  if (run.noPostings) ShowWarning("Uwaga !", variant_.noPostings);
  qj.BudgetPercent = run.percent;
  SetEditingMode(false);
  DrukujBtn->setFocus();
}

// The order matters: the detail rows are built from the memory copy, shown, and then the same copy
// is written into the plan. An empty printout replaces the preview with a box, but the write-back
// follows all the same.
void BudgetWindow::DrukujBtnClick() {
  if (!realising_) return;
  FillBudgetDetail(DM->MemBudzetDetailT, MemBudzetT, ClonKonta);
  if (DM->MemBudzetDetailT.isEmpty()) {
    ShowInformation("INFORMACJA", variant_.emptyPrintoutText(qj.DateFrom, qj.DateTo));
  } else {
    qj.ReportTitle = variant_.reportTitle;
    qj.PrintCode = variant_.printCode;
    report::Report r = frxReportBudz220();
    DM->BindReport(r);
    PreviewReport(r, this);
  }
  try {
    WriteBackRealisation(*plan_, MemBudzetT);
  } catch (const db::Error& e) {
    // Nothing of the run is stored: the window stays in realisation mode, so that printing again retries it.
    DM->MemBudzetDetailT.close();
    ShowWarning("Uwaga !",
                db::tableFailureMessage(e, "Problem podczas zapisu realizacji planu do zbioru : ", plan_->fileName()));
    // MemBudzetT stays open here, since the next attempt builds its detail rows and its write-back
    // from it again.
    DrukujBtn->setFocus();
    return;
  }
  // The run is now in the plan table, so both working tables can go before editing is allowed
  // again.
  MemBudzetT.close();
  DM->MemBudzetDetailT.close();
  SetEditingMode(true);
  grid->view()->setFocus();
}

void BudgetWindow::PomocBtnClick() { OpenHelpTopic(HelpTopicBudgets); }

// A pending edit is settled while source_ still has its dataset, which the post needs. Then the
// controls are detached before the datasets close, so that none is left bound to a closed one.
// Closing MemBudzetT discards a run that was not printed.
void BudgetWindow::FormClose() {
  if (plan_->isOpen() && plan_->editing()) {
    if (plan_->field("SYMBOL").asString().empty()) plan_->cancel();
    else source_.post();
  }
  grid->setDataset(nullptr);
  source_.setDataset(nullptr);
  cxDBLookupComboBox1->setListDataset(nullptr);
  ClonKonta.close();
  plan_->close();
  MemBudzetT.close();
}

bool BudgetWindow::eventFilter(QObject* watched, QEvent* event) {
  // The press is noted but not consumed, so the grid still selects the row under the mouse.
  if (event->type() == QEvent::MouseButtonPress && watched == grid->view()->viewport()) navigatorBlocks_ = false;
  // Remembers the account before any typing; cxDBLookupComboBox1Exit restores it when the typed
  // text names no account.
  if (event->type() == QEvent::FocusIn && watched == cxDBLookupComboBox1)
    symbolOnEntry_ = plan_->isOpen() && plan_->currentRow() >= 0
                         ? QString::fromStdString(plan_->field("SYMBOL").asString())
                         : QString();
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == grid->view() && key->key() == Qt::Key_F1) {
      ui::runGuarded([this] { PomocBtnClick(); });
      return true;
    }
    // While the list is open these keys are not taken here and pass on to the picker's own
    // handling.
    if (watched == cxDBLookupComboBox1 && !cxDBLookupComboBox1->listOpen()) {
      const bool enterDownUp = ui::isEnterKey(*key) || key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
      // Tested before the plain keys, because the next branch does not look at Alt and would move
      // on to the amount instead of opening the list.
      if (enterDownUp && HasAlt(key)) {
        cxDBLookupComboBox1->openList();
        return true;
      }
      if (enterDownUp) {  // Up acts as Enter: on to the amount
        cxDBEdit1->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
    // Moving the focus to the grid leaves the editor, whose exit handler posts the row. With Alt
    // alone the key is left to the editor.
    if (watched == cxDBEdit1 && (ui::isEnterKey(*key) || key->key() == Qt::Key_Down) && !AltAlone(key)) {
      grid->view()->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return ModalForm::eventFilter(watched, event);
}
