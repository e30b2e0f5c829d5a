// The staging-list window's own behaviour: the list table opened or made, the marks, the select-all box, the keys
// of the grid, the import block and the deletion of the marked items.
#include "StagingListForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "Messages.h"
#include "db/error.h"
#include "qjTyp.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/busy.h"
#include "ui/qtext.h"

using ui::qs;
namespace stagingTexts = imports::StagingTexts;

// Builds the widgets and wires every signal but touches no table. FormCreate opens the list and
// attaches it to the grid, so the virtual OpenList and ListFileName are called only once the
// derived window exists.
StagingListForm::StagingListForm(const ListLayout& layout, QWidget* owner) : ui::ModalForm(qs(layout.formName), owner) {
  setWindowTitle(qs(layout.caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  cxGridKontaPrT = new ui::DataGrid(this);
  cxGridKontaPrT->setObjectName("cxGridKontaPrT");
  cxGridKontaPrT->view()->setObjectName("cxGridKontaPrTView");
  cxGridKontaPrT->setReadOnly(true);
  cxGridKontaPrT->setNavigatorVisible(true);
  cxGridKontaPrT->setEmptyText(qs(ui::DataGrid::EmptyText));
  std::vector<ui::GridColumn> columns;
  for (const imports::StagingColumn& c : layout.columns) {
    // The column settings hang on the field's name: Wyb becomes a check box over an integer, Kwota
    // gets a footer that adds the field named in sumOf, and ID carries the count of items. A
    // column flagged sum adds up its own values.
    ui::GridColumn column(c.field, qs(c.caption), c.width);
    if (c.field == "Wyb") column.checkBox(ui::CheckKind::Integer);
    if (c.field == "Kwota") column.withFormat("# ### ##0.00 ").withSum(c.sumOf);
    if (c.sum) column.withFormat("# ### ##0.00").withSum();
    if (c.field == "ID") column.withCount();
    columns.push_back(std::move(column));
  }
  cxGridKontaPrT->setColumns(std::move(columns));
  cxGridKontaPrT->setIncrementalSearchField(layout.searchField);

  ZrobImportBtn = ui::button(this, "ZrobImportBtn", layout.readCaption, nullptr, false);
  // The marking button and the select-all box share this parent, so AfterReading can enable the
  // pair with one call.
  LayOdznacz = new QWidget(this);
  LayOdznacz->setObjectName("LayOdznacz");
  OdznaczBtn = ui::button(LayOdznacz, "OdznaczBtn", "&Odznacz <spacja>", "Zaznacz lub odznacz bieżącą pozycję", false);
  cxCheckBox1 = new QCheckBox(qs(layout.selectAllCaption), LayOdznacz);
  cxCheckBox1->setObjectName("cxCheckBox1");
  auto* marking = new QHBoxLayout(LayOdznacz);
  marking->setContentsMargins(0, 0, 0, 0);
  marking->addWidget(OdznaczBtn);
  marking->addWidget(cxCheckBox1);
  cxOKBtn = ui::button(this, "cxOKBtn", "&Importuj do dowodu", "Importuj zaznaczone pozycje do dowodu", false);
  UsunPozBut = ui::button(this, "UsunPozBut", "&Kasuj ", "Usuń zaznaczone pozycje z listy", false);
  CancelBtn = ui::button(this, "CancelBtn", "&Zakończ  ", "Zakończ procedurę", false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ZrobImportBtn);
  buttons->addWidget(LayOdznacz);
  buttons->addWidget(cxOKBtn);
  buttons->addWidget(UsunPozBut);
  buttons->addStretch();
  buttons->addWidget(CancelBtn);
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(cxGridKontaPrT, 1);
  rows->addLayout(buttons);
  resize(1200, 600);

  onClick(ZrobImportBtn, [this] { ZrobImportBtnClick(); });
  onClick(OdznaczBtn, [this] { OdznaczBtnClick(); });
  // Only the button passes true and carries mrOk. The grid's choose and open requests below pass
  // false and set no modal result here.
  onClick(
      cxOKBtn, [this] { cxOKBtnClick(true); }, ui::mrOk);
  onClick(UsunPozBut, [this] { UsunPozButClick(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  // The box's handler runs also when the window unticks it; the arming flag tells the two apart.
  connect(cxCheckBox1, &QCheckBox::toggled, this, ui::guard([this] { cxCheckBox1Click(); }));
  cxCheckBox1->installEventFilter(this);
  connect(cxGridKontaPrT, &ui::DataGrid::cellClicked, this,
          [this](int, const QString& field) { ui::runGuarded([this, field] { cxGridKontaPrTCellClick(field); }); });
  connect(cxGridKontaPrT, &ui::DataGrid::navigatorClicked, this, [this] { ImportBlock = true; });
  connect(cxGridKontaPrT, &ui::DataGrid::chooseRequested, this, ui::guard([this] { cxOKBtnClick(false); }));
  connect(cxGridKontaPrT, &ui::DataGrid::openRequested, this, ui::guard([this] { cxOKBtnClick(false); }));
  connect(cxGridKontaPrT, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  // Both objects need the filter: in a Qt scroll area key presses reach the view, while mouse
  // presses reach its viewport.
  cxGridKontaPrT->view()->installEventFilter(this);
  cxGridKontaPrT->view()->viewport()->installEventFilter(this);
}

// ---- opening, showing, closing --------------------------------------------------------------------------------

void StagingListForm::FormCreate() {
  // An opening that fails is reported here and does not leave the method. The grid then gets no
  // dataset, and the handlers below test ListT.isOpen() before they touch the table.
  ui::BusyCursor busy;
  try {
    OpenList();
  } catch (const db::Error& e) {
    ListFailed(e);
  }
  cxGridKontaPrT->setDataset(ListT.isOpen() ? &ListT : nullptr);
  ImportBlock = false;
}

void StagingListForm::ListFailed(const db::Error& error) {
  // The state is read from the table whose opening has just failed, so that a damaged file gets
  // its own message instead of the one for a list that cannot be made or opened.
  const bool damaged = ListT.fileState() == db::Table::FileState::Damaged;
  ShowWarning(stagingTexts::Caution, stagingTexts::ListFailure(error, ListFileName(), damaged));
  setModalResult(ui::mrCancel);
}

void StagingListForm::FormShow() {
  if (!ListT.isOpen() || ListT.isEmpty()) {
    OdznaczBtn->setEnabled(false);
    cxOKBtn->setEnabled(false);
    UsunPozBut->setEnabled(false);
    CancelBtn->setFocus(Qt::OtherFocusReason);
  } else {
    cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
  }
  // Esc does not close the window.
  setCancelButton(nullptr);
  UntickSelectAll();
  SelectAllArmed = false;
}

// A mark clicked in the Wyb column may still be unposted here, so it is written before the table
// closes. If the post fails the user is warned and closing goes on; the grid lets go of the
// dataset before the table is closed.
void StagingListForm::FormClose() {
  if (ListT.isOpen()) {
    try {
      PostPendingMark();
    } catch (const db::Error& e) {
      ShowWarning(stagingTexts::Caution, e.what());
    }
  }
  cxGridKontaPrT->setDataset(nullptr);
  ListT.close();
}

void StagingListForm::changeEvent(QEvent* event) {
  // Columns are stretched to the window only while it is maximized; restoring it turns the fitting
  // off again.
  if (event->type() == QEvent::WindowStateChange) cxGridKontaPrT->setColumnsFitWidth(isMaximized());
  ui::ModalForm::changeEvent(event);
}

void StagingListForm::AfterReading() {
  setModalResult(ui::mrNone);
  LayOdznacz->setEnabled(true);
  cxGridKontaPrT->setDataset(ListT.isOpen() ? &ListT : nullptr);
  if (!ListT.isOpen() || ListT.isEmpty()) {
    CancelBtn->setFocus(Qt::OtherFocusReason);
    return;
  }
  OdznaczBtn->setEnabled(true);
  cxOKBtn->setEnabled(true);
  UsunPozBut->setEnabled(true);
  UntickSelectAll();
  cxCheckBox1->setEnabled(true);
  cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
}

void StagingListForm::ListEmptied() {
  OdznaczBtn->setEnabled(false);
  cxOKBtn->setEnabled(false);
  UsunPozBut->setEnabled(false);
  UntickSelectAll();
  cxCheckBox1->setEnabled(false);
  CancelBtn->setFocus(Qt::OtherFocusReason);
}

// ---- marking ----------------------------------------------------------------------------------------------------

void StagingListForm::PostPendingMark() {
  // Does nothing unless the table is in edit mode, so it can be called before any step that needs
  // the marks stored. A db::Error from the post goes to the caller.
  if (ListT.isOpen() && ListT.editing()) ListT.post();
}

void StagingListForm::OdznaczBtnClick() {
  if (!ListT.isOpen() || ListT.isEmpty()) return;
  ListT.edit();
  // A stored 1 becomes 0 and any other number becomes 1, so 0 and 2 both end up marked.
  ListT.setField("Wyb", db::Value(ListT.field("Wyb").asInteger() == 1 ? 0 : 1));
  ListT.post();
}

void StagingListForm::cxGridKontaPrTCellClick(const QString& field) {
  if (field != QLatin1String("Wyb") || !ListT.isOpen() || ListT.isEmpty()) return;
  // Saved when the grid leaves the row.
  ListT.edit();
  ListT.setField("Wyb", db::Value(ListT.field("Wyb").asInteger() == 1 ? 0 : 1));
}

void StagingListForm::cxCheckBox1Click() {
  if (!SelectAllArmed || !ListT.isOpen()) return;
  // The pending mark of the current row is stored first, so that MarkAll starts with no edit open.
  PostPendingMark();
  const int row = ListT.currentRow();
  {
    // The inner block ends the freeze before the cursor is put back, so the grid is live again
    // when the row is restored.
    ListFrozen frozen(ListT);
    try {
      imports::MarkAll(ListT, cxCheckBox1->isChecked());
    } catch (const db::Error& e) {
      ShowWarning(stagingTexts::Caution, e.what());
    }
  }
  // MarkAll may leave the cursor elsewhere, and after a failure it reloads the table, so the
  // remembered row is checked against the present count. With 5 records rows 0 to 4 are accepted.
  if (row >= 0 && row < ListT.recordCount()) ListT.moveTo(row);
  cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
}

// The toggle is posted before the cursor moves, so the mark lands on the row the user was on.
// Holding Ctrl and pressing Space three times from row 2 toggles rows 2, 3 and 4. Ctrl wins when
// Shift is held too.
void StagingListForm::spaceKey(Qt::KeyboardModifiers modifiers) {
  OdznaczBtnClick();
  if (!ListT.isOpen() || ListT.eof()) return;
  if (modifiers & Qt::ControlModifier) ListT.next();
  else if (modifiers & Qt::ShiftModifier) ListT.prior();
}

// ---- deleting ---------------------------------------------------------------------------------------------------

void StagingListForm::UsunPozButClick() {
  if (!ListT.isOpen() || ListT.isEmpty()) return;
  // MarkedIds goes by Wyb, so a mark just clicked in the grid has to be stored before the marked
  // items are collected.
  PostPendingMark();
  if (AskYesNo(stagingTexts::Caution, stagingTexts::DeleteQuestion, ui::Icon::Warning)) {
    int deleted = 0;
    try {
      // Declared inside the try block, so the freeze is already lifted when the handler shows its
      // warning.
      ListFrozen frozen(ListT);
      deleted = imports::DeleteItems(ListT, imports::MarkedIds(ListT));
    } catch (const db::Error& e) {
      ShowWarning(stagingTexts::Caution, e.what());
      // Keeps a failure apart from an empty selection: 3 means three items went and nothing is
      // said, 0 brings the message that nothing was marked, and -1 adds nothing to the error
      // already shown.
      deleted = -1;
    }
    if (!ListT.isEmpty()) ListT.last();
    if (deleted == 0) ShowWarning(stagingTexts::NothingDeletedCaption, stagingTexts::NothingDeleted);
  }
  // Reached after a refusal as well; the list is then unchanged and the focus simply returns to
  // the grid.
  if (ListT.isEmpty()) ListEmptied();
  else cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
}

// ---- events -----------------------------------------------------------------------------------------------------

bool StagingListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxCheckBox1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
    // Focus or the mouse press comes before the box changes state, so the flag is already set when
    // the toggled signal reaches cxCheckBox1Click.
    SelectAllArmed = true;
  } else if (watched == cxGridKontaPrT->view()->viewport() && event->type() == QEvent::MouseButtonPress) {
    ImportBlock = false;
  } else if (watched == cxGridKontaPrT->view() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space) {
      ui::runGuarded([this, m = key->modifiers()] { spaceKey(m); });
      // Space is consumed so that the tree view does not act on it too. The two flag branches
      // above fall through to the base filter, and the box and the grid still get their events.
      return true;
    }
  }
  return ui::ModalForm::eventFilter(watched, event);
}
