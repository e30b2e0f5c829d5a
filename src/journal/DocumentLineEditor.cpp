// The document window's posting-line editor: its controls, the posting grid and their handlers.
#include "DocumentLineEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "DictionaryEdit.h"
#include "DocumentControls.h"
#include "DocumentPhrases.h"
#include "DocumentWindowSide.h"
#include "DocumentWrite.h"
#include "Messages.h"
#include "PostingLines.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/caret.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

namespace {

using dowod::named;

// Builds the editor row and the posting grid over DM->cdsNotyT and turns clicks, keys and focus
// changes into edits of the current line. The build methods create the controls, connectHandlers
// wires them and FollowLines attaches the grid and the observer; all three buttons must exist
// before connectHandlers connects to them. Leaving the amount or description box posts the line to
// the dataset, while ApplyLineChanges writes lines and header together. The shared qj holds the
// document's date, group, counters and edit permission; CarriedLineText and amountRefused_ pass
// results from one handler to a later one.
constexpr const char* LineAmountMask = "# ### ##0.00";

// Window painting suspended while controls swap places.
class LinePaintingSuspended {
 public:
  // Painting comes back on every way out of the scope, an exception included. The destructor turns
  // it on unconditionally, so with two guards nested on one widget the inner one would already
  // resume painting.
  explicit LinePaintingSuspended(QWidget& w) : w_(w) { w_.setUpdatesEnabled(false); }
  ~LinePaintingSuspended() { w_.setUpdatesEnabled(true); }

 private:
  QWidget& w_;
};

}  // namespace

// A move to another line and a dataset reset lead to the same refresh, since either can change
// which accounts are current. The watch holds a plain reference to the editor and must leave the
// dataset before the editor is destroyed.
struct DocumentLineEditor::LineWatch : db::DatasetObserver {
  explicit LineWatch(DocumentLineEditor& e) : editor(e) {}
  void currentChanged() override { editor.Accounts.ShowLineAccounts(); }
  void endReset() override { editor.Accounts.ShowLineAccounts(); }
  DocumentLineEditor& editor;
};

DocumentLineEditor::DocumentLineEditor(DocumentWindowSide& side, DocumentPhrases& phrases)
    : Accounts(side), side_(side), phrases_(phrases) {}

DocumentLineEditor::~DocumentLineEditor() {
  // The dataset was given a raw pointer, so it is withdrawn before the unique_ptr frees the watch.
  // After CloseLines the pointer is null and nothing is removed twice.
  if (lineWatch_) DM->cdsNotyT.removeObserver(lineWatch_.get());
}

// ---- the controls ----------------------------------------------------------------------------------------------

void DocumentLineEditor::build(QWidget* parent, ui::DataSource& lines) {
  // Kept for buildDescription, which binds the description box to the same source.
  lineSource_ = &lines;
  QVBoxLayout* box = dowod::sideColumn(parent);
  LabEdycja =
      named(new ui::LayoutGroup(QString::fromUtf8("&Edytuj pozycje dowodu"), parent, Qt::Horizontal), "LabEdycja");
  box->addWidget(LabEdycja);
  cxDBLp = dowod::boundEdit(LabEdycja, "cxDBLp", lines, "LP", 40);
  cxDBLp->setReadOnly(true);
  // Together with read-only this keeps the box out of the focus order: line numbers come from the
  // code that adds and renumbers lines, not from typing.
  cxDBLp->setFocusPolicy(Qt::NoFocus);
  LabEdycja->addItem("LayLp", "Lp", cxDBLp);
  Accounts.build(LabEdycja);
  cxEKWOTA = dowod::boundEdit(LabEdycja, "cxEKWOTA", lines, "KWOTA", 110);
  cxEKWOTA->setAlignment(Qt::AlignRight);
  cxEKWOTA->setKeyFilter(ui::KeyFilter::Amount);
  LabEdycja->addItem("LayKwota", "Kwota", cxEKWOTA);
  buildDescription();

  GridNoty = named(new ui::DataGrid(parent), "GridNoty");
  GridNoty->view()->setObjectName("gvNoty");
  buildGridColumns();
  box->addWidget(GridNoty, 1);
}

// Two boxes share one layout item and take turns in it. cxDBDopisek is bound to OPIS and only
// displays it; edtSlowka2 is unbound, so it can offer the header description as a starting text
// without changing the line until the focus leaves it.
void DocumentLineEditor::buildDescription() {
  auto* descriptions = new QWidget(LabEdycja);
  auto* descRow = new QHBoxLayout(descriptions);
  descRow->setContentsMargins(0, 0, 0, 0);
  edtSlowka2 = named(new ui::Edit(descriptions), "edtSlowka2");
  edtSlowka2->setUpperCase(true);
  edtSlowka2->setMaxChars(80);
  edtSlowka2->setVisible(false);
  ui::installFocusHighlight(edtSlowka2);
  cxDBDopisek = dowod::boundEdit(descriptions, "cxDBDopisek", *lineSource_, "OPIS", 0);
  cxDBDopisek->setReadOnly(true);
  descRow->addWidget(edtSlowka2);
  descRow->addWidget(cxDBDopisek);
  LayDopisz2 =
      LabEdycja->addItem("LayDopisz2", QString::fromUtf8("Opis pozycji dekretu ( max 80 znaków )"), descriptions);
  LabEdycja->contentLayout()->setStretchFactor(LayDopisz2, 1);
  BtnOpis2 = ui::button(LabEdycja, "BtnOpis2", "+");
  BtnOpis2->setToolTip(QString::fromUtf8("Dodaj nowy opis do listy podpowiadanych zdań"));
  BtnOpis2->setFixedWidth(28);
  // A click must not take the focus from edtSlowka2, or LineDescriptionExit would run and post the
  // line in the middle of typing.
  BtnOpis2->setFocusPolicy(Qt::NoFocus);
  LayBtnOpis2 = LabEdycja->addItem("LayBtnOpis2", "Dodaj", BtnOpis2);
}

// A column's footer need not add up the column's own field: KONTO1 sums CWN, KONTO2 sums CMA and
// CalcKwota sums CalcRoznicaWNMA. The dataset has to provide these fields besides the visible
// ones.
void DocumentLineEditor::buildGridColumns() {
  using ui::GridColumn;
  GridColumn wn("KONTO1", "WN", 150);
  wn.withSum("CWN", LineAmountMask);
  wn.summaryPrefix = "Suma WN ";
  GridColumn ma("KONTO2", "MA", 150);
  ma.withSum("CMA", LineAmountMask);
  ma.summaryPrefix = "Suma MA ";
  GridNoty->setColumns({
      GridColumn("LP", "LP", 40),
      wn,
      ma,
      GridColumn("CalcKwota", "Kwota", 110).withFormat(LineAmountMask).withSum("CalcRoznicaWNMA", LineAmountMask),
      GridColumn("OPIS", "OPIS", 420),
      GridColumn("NRTRANS", "Nr Trans", 80),
  });
  GridNoty->setReadOnly(true);
  GridNoty->setNavigatorVisible(true);
  // The filter sits on the view, not on GridNoty, because eventFilter compares the watched object
  // with the view.
  GridNoty->view()->installEventFilter(this);
}

void DocumentLineEditor::buildLineButtons(QWidget* parent) {
  NowyRekBtn = ui::button(parent, "NowyRekBtn", "&Nowy");
  KasujBtn = ui::button(parent, "KasujBtn", "&Usuń");
}

void DocumentLineEditor::buildSettlementButton(QWidget* parent) {
  RozrachBtn = ui::button(parent, "RozrachBtn", "&Rozrachunki");
  RozrachBtn->setToolTip(
      QString::fromUtf8("Ustaw się na zapisie z kontem rozrachunkowym i przenieś zapisy do rozrachunków"));
}

// ---- wiring ----------------------------------------------------------------------------------------------------

void DocumentLineEditor::connectHandlers(ui::KeyNavigation& keys) {
  // The visibility test in the callback matters: ShowLineDescriptionEditor reloads the box from
  // the line, which would overwrite text already being typed.
  Accounts.connectHandlers(keys, cxEKWOTA, [this] {
    if (!edtSlowka2->isVisible()) ShowLineDescriptionEditor();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{cxEKWOTA, edtSlowka2, cxDBDopisek}) {
    // The common key navigation is switched off for these boxes because eventFilter decides where
    // Enter and the arrows lead; with both at work one key could move the focus twice.
    keys.setKeys(w, ui::KeyNavigation::NoKeys);
    w->installEventFilter(this);
  }
  cxEKWOTA->setOnExit([this] { AmountExit(); });
  connect(NowyRekBtn, &QPushButton::clicked, this, ui::guard([this] { NowyRekBtnClick(); }));
  connect(KasujBtn, &QPushButton::clicked, this, ui::guard([this] { KasujBtnClick(); }));
  connect(RozrachBtn, &QPushButton::clicked, this, ui::guard([this] { RozrachBtnClick(); }));
  connect(GridNoty, &ui::DataGrid::openRequested, this, ui::guard([this] { GridOpen(); }));
  connect(LabEdycja, &ui::LayoutGroup::captionClicked, this, [this] {
    // The group is disabled once the document has no lines, and then there is nothing for the
    // caption to lead to.
    if (LabEdycja->isEnabled()) Accounts.CBWinien->setFocus(Qt::OtherFocusReason);
  });
  connect(BtnOpis2, &QPushButton::clicked, this, ui::guard([this] {
            phrases_.AddDescriptionPhrase(utf8(edtSlowka2->text()));
            edtSlowka2->setFocus();
          }));
}

// Hands the events of the watched widgets to their handlers and returns true only when a key
// handler used the key; focus events are passed on in every case. Both lambdas cast without a
// check, so they may be called only after the event type has been tested.
bool DocumentLineEditor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == cxEKWOTA) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { AmountEnter(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = AmountKeyDown(key()); });
  } else if (watched == edtSlowka2) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { LineDescriptionEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { LineDescriptionExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = LineDescriptionKeyDown(key()); });
    // The list is filtered on release because the press has by then updated the typed prefix
    // through LineDescriptionKeyDown.
    if (type == QEvent::KeyRelease && edtSlowka2->hasFocus())
      ui::runGuarded([this] { phrases_.DescriptionKeyUp(*edtSlowka2); });
  } else if (watched == cxDBDopisek) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = LineDopisekKeyDown(key()); });
  } else if (watched == GridNoty->view()) {
    // Entering the grid colours the sum panel again.
    if (type == QEvent::FocusIn) side_.ColourSumPanel();
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { GridEnter(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = GridKeyDown(key()); });
  }
  return used;
}

// ---- opening, showing and closing -------------------------------------------------------------------------------

void DocumentLineEditor::FollowLines() {
  // CloseLines has to come before a second call: this assignment destroys the previous watch, to
  // which the dataset would still point.
  lineWatch_ = std::make_unique<LineWatch>(*this);
  DM->cdsNotyT.addObserver(lineWatch_.get());
  GridNoty->setDataset(&DM->cdsNotyT);
}

void DocumentLineEditor::ApplyReadOnlyMode() {
  // The grid stays visible. Children of LabEdycja are hidden one by one besides the group, so they
  // would stay hidden even if the group were shown again.
  for (QWidget* w : std::initializer_list<QWidget*>{LabEdycja, BtnOpis2, LayBtnOpis2, NowyRekBtn, KasujBtn, RozrachBtn,
                                                    cxDBLp, cxEKWOTA})
    w->setVisible(false);
}

void DocumentLineEditor::ShowBoundDescription() {
  edtSlowka2->setVisible(false);
  cxDBDopisek->setVisible(true);
  BtnOpis2->setVisible(false);
  LayBtnOpis2->setVisible(false);
}

void DocumentLineEditor::CloseLines() {
  // The test lets this run when FollowLines never did. Resetting the pointer after the removal
  // keeps the destructor from removing the watch again.
  if (lineWatch_) {
    DM->cdsNotyT.removeObserver(lineWatch_.get());
    lineWatch_.reset();
  }
  GridNoty->setDataset(nullptr);
  Accounts.CloseClones();
}

void DocumentLineEditor::FocusGrid(Qt::FocusReason reason) { GridNoty->view()->setFocus(reason); }

// A failed write is reported and not thrown on, so callers go on with their next step and get no
// sign of the failure.
void DocumentLineEditor::ApplyLineChanges() {
  try {
    WriteDocumentWhole(DM->NotyRejT.folder(), DM->cdsNotyRejT, DM->cdsNotyT);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

// Walks the lines by row number and then returns to the row that was current. An exception midway
// is reported and skips neither the enabling of the grid nor the write at the end.
void DocumentLineEditor::RedateLines() {
  db::Dataset& lines = DM->cdsNotyT;
  db::Dataset& header = DM->cdsNotyRejT;
  GridNoty->setEnabled(false);
  try {
    header.edit();
    header.setField("DATAD", db::Value(qj.DocDate));
    header.post();
    const int at = lines.currentRow();
    for (int row = 0; row < lines.rowCount(); ++row) {
      lines.moveTo(row);
      lines.edit();
      lines.setField("DATA", db::Value(qj.DocDate));
      lines.post();
    }
    // The bounds test covers a document without lines, where there is no row to go back to.
    if (at >= 0 && at < lines.rowCount()) lines.moveTo(at);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  GridNoty->setEnabled(true);
  // The new date reaches the table with the header, in one write.
  ApplyLineChanges();
}

// ---- adding and deleting lines ---------------------------------------------------------------------------------

void DocumentLineEditor::NowyRekBtnClick() {
  // Insert and the keypad plus call this method directly, so a disabled button has to be respected
  // here as well.
  if (!NowyRekBtn->isEnabled() || !qj.EditAllowed) return;
  db::Dataset& lines = DM->cdsNotyT;
  // With a filter left on, a new line that does not match it could be out of sight.
  ClearGridFilter(*GridNoty);
  // KasujBtnClick disables the group when no line is left, and a disabled box cannot take the
  // focus set below.
  if (lines.isEmpty()) LabEdycja->setEnabled(true);
  const NewLineContext ctx{qj.DocNumber, qj.DocDate, qj.DocGroup, side_.HeaderDescription()};
  // The new line takes its description from CarriedLineText, the text last left in the description
  // box. Totals are recomputed only when AddPostingLine returns true.
  if (AddPostingLine(lines, ctx, qj.LastLineNo, qj.PostingIdCounter, CarriedLineText)) side_.UpdateDocumentTotals();
  Accounts.CBWinien->setFocus(Qt::OtherFocusReason);
}

// With no lines the editor is disabled and the focus goes to the save button. A line whose NRTRANS
// fails LineDeletable is refused with a notice, and any other line goes only after a yes. A no
// deletes nothing, yet totals, accounts and focus are refreshed just the same.
void DocumentLineEditor::KasujBtnClick() {
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isEmpty()) {
    LabEdycja->setEnabled(false);
    side_.FocusSaveButton();
    return;
  }
  // An open edit is posted first, so the question and the deletion deal with a line that is out of
  // edit mode.
  if (lines.editing()) lines.post();
  if (LineDeletable(lines.field("NRTRANS"))) {
    const Notice q = DeleteLineQuestion();
    if (AskYesNo(q.caption, q.text, ui::Icon::Question)) {
      const int left = DeletePostingLine(lines, qj.LastLineNo);
      ApplyLineChanges();
      // A single remaining line with neither account is an empty document again, which is when the
      // template button is reset.
      if (left == 1 && lines.recordCount() == 1 && lines.field("KONTO1").asString().empty() &&
          lines.field("KONTO2").asString().empty())
        side_.ResetTemplateButton();
      if (lines.isEmpty()) LabEdycja->setEnabled(false);
    }
  } else {
    dowod::ShowNotice(DeleteLinkedLineRefusal());
  }
  side_.UpdateDocumentTotals();
  Accounts.ShowLineAccounts();
  FocusGrid();
}

// ---- the amount box --------------------------------------------------------------------------------------------

void DocumentLineEditor::AmountEnter() {
  // LinkedLineRefused comes first: when it returns true, the description editor is not opened.
  if (Accounts.LinkedLineRefused(true)) return;
  if (!edtSlowka2->isVisible()) ShowLineDescriptionEditor();
}

// Completes and posts the line when the amount box is left. An empty OPIS takes
// qj.DescriptionText, a null KWOTA becomes 0, and a line without both accounts loses its amount:
// 150.00 typed with KONTO1 and KONTO2 empty is stored as 0. Other amounts must pass
// AmountDecimalsWarning before the post.
void DocumentLineEditor::AmountExit() {
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isEmpty()) return;
  if (!lines.editing()) lines.edit();
  if (lines.field("OPIS").asString().empty()) {
    lines.setField("OPIS", db::Value(qj.DescriptionText));
    // edtSlowka2 is not bound to OPIS and has to be given the same text, or LineDescriptionExit
    // would see a difference and write the box's older text over it.
    edtSlowka2->setText(qs(qj.DescriptionText));
  }
  const db::Value kwota = lines.field("KWOTA");
  if (kwota.isNull()) {
    lines.setField("KWOTA", db::Value(0.0));
  } else {
    double amount = kwota.asFloat();
    if (lines.field("KONTO1").asString().empty() && lines.field("KONTO2").asString().empty()) {
      amount = 0;
      lines.setField("KWOTA", db::Value(0.0));
    }
    if (const std::optional<Notice> refusal = AmountDecimalsWarning(amount)) {
      // Set before setFocus, because the focus change can run LineDescriptionExit at once, and
      // that handler must already see the flag to leave the line unposted.
      amountRefused_ = true;
      cxEKWOTA->setFocus(Qt::OtherFocusReason);
      dowod::ShowNotice(*refusal);
      return;  // the line stays unposted until the amount is typed again
    }
  }
  amountRefused_ = false;
  lines.post();
  side_.UpdateDocumentTotals();
}

bool DocumentLineEditor::AmountKeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) != Qt::NoModifier) return false;
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    // Only one of the two description boxes is visible, and a hidden one could not take the focus.
    if (edtSlowka2->isVisible()) edtSlowka2->setFocus(Qt::TabFocusReason);
    else cxDBDopisek->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    Accounts.CBMa->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the grid --------------------------------------------------------------------------------------------------

void DocumentLineEditor::GridOpen() {
  // The same gesture edits the line while editing is allowed and otherwise goes to SaveFromGrid.
  if (LabEdycja->isEnabled() && qj.EditAllowed) Accounts.CBWinien->setFocus(Qt::OtherFocusReason);
  else side_.SaveFromGrid();
}

bool DocumentLineEditor::GridKeyDown(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = ui::keyModifiers(key);
  const int k = key.key();
  // Without edit permission Insert and Delete are used up by a mere focus move, so neither can
  // reach the code that adds or deletes lines.
  if (!qj.EditAllowed) {
    if (ui::isEnterKey(key) && mods == Qt::NoModifier) {
      side_.SaveFromGrid();
      return true;
    }
    if ((k == Qt::Key_Insert || k == Qt::Key_Delete) && !(mods & Qt::AltModifier)) {
      side_.FocusNextBox();
      return true;
    }
    return false;
  }
  if (ui::isEnterKey(key) && mods == Qt::NoModifier) {
    if (LabEdycja->isEnabled() && LabEdycja->isVisible()) Accounts.CBWinien->setFocus(Qt::TabFocusReason);
    else side_.SaveFromGrid();
    return true;
  }
  // The event's own modifiers are read here because only the keypad's plus adds a line; the one on
  // the main keys is left unused.
  const bool numericPlus = k == Qt::Key_Plus && (key.modifiers() & Qt::KeypadModifier);
  if ((k == Qt::Key_Insert || numericPlus) && mods == Qt::NoModifier) {
    NowyRekBtnClick();
    return true;
  }
  if (k == Qt::Key_Delete && mods == Qt::ControlModifier) {
    KasujBtnClick();
    // The key then moves on as Down does.
    db::Dataset& lines = DM->cdsNotyT;
    if (!lines.isEmpty()) lines.next();
    return true;
  }
  return false;
}

// ---- the settlements -------------------------------------------------------------------------------------------

void DocumentLineEditor::RozrachBtnClick() {
  // Group 15 has no settlement step here; the button only returns the focus to the grid.
  if (qj.DocGroup == 15) {
    FocusGrid();
    return;
  }
  db::Dataset& lines = DM->cdsNotyT;
  ApplyLineChanges();
  side_.TakePaymentDate();
  qj.SettlementsFromDocument = 1;
  const bool any = !lines.isEmpty();
  // A document without lines also goes through the search, with empty accounts and 0.0, so its
  // notices are shown by the same loop as the others.
  const SettlementSide side =
      FindSettlementSide(qj.DocGroup, any ? lines.field("KONTO1").asString() : std::string(),
                         any ? lines.field("KONTO2").asString() : std::string(),
                         any ? lines.field("KWOTA").asFloat() : 0.0, qj.ReceivablesPrefix, qj.PayablesPrefix);
  // Each value is stored only if the search supplied it; otherwise qj keeps what it had.
  if (!side.prefix.empty()) qj.SettlementPrefix = side.prefix;
  if (side.account) qj.AccountSymbol = *side.account;
  if (side.matched) qj.EntrySideFlag = side.wnSide ? 1 : 0;
  for (const Notice& n : side.notices) dowod::ShowNotice(n);
  if (side.matched) {
    // Read before the settlement window runs, since the refresh afterwards may change the current
    // record.
    const long long lp = lines.field("LP").asInteger();
    shell::run(cmd::ShowTORozrach, RozrachBtn->window());
    ApplyLineChanges();
    lines.refresh();
    if (lp < lines.recordCount() && !lines.locate("LP", db::Value(lp + 1))) lines.locate("LP", db::Value(lp));
    side_.UpdateDocumentTotals();
    Accounts.ShowLineAccounts();
  }
  FocusGrid();
}

// ---- the line description ----------------------------------------------------------------------------------------

void DocumentLineEditor::ShowLineDescriptionEditor() {
  LinePaintingSuspended frozen(*LabEdycja->window());
  const db::Dataset& lines = DM->cdsNotyT;
  const std::string opis = lines.isEmpty() ? std::string() : lines.field("OPIS").asString();
  // An empty OPIS is offered as the header description; the line itself receives it only when a
  // box is left.
  edtSlowka2->setText(qs(opis.empty() ? side_.HeaderDescription() : opis));
  cxDBDopisek->setVisible(false);
  edtSlowka2->setVisible(true);
  BtnOpis2->setVisible(true);
  LayBtnOpis2->setVisible(true);
}

void DocumentLineEditor::GridEnter() {
  if (!qj.EditAllowed) return;
  // The list is hidden and loses its target before edtSlowka2 disappears, so a phrase cannot be
  // put into a hidden box.
  phrases_.Hide();
  phrases_.SetTarget(nullptr);
  LinePaintingSuspended frozen(*LabEdycja->window());
  cxDBDopisek->setVisible(true);
  edtSlowka2->setVisible(false);
  BtnOpis2->setVisible(false);
  LayBtnOpis2->setVisible(false);
}

void DocumentLineEditor::LineDescriptionEnter() {
  edtSlowka2->deselect();
  edtSlowka2->setCursorPosition(edtSlowka2->text().size());
  // A phrase taken from the list goes into this box until another box becomes the target or
  // GridEnter clears it.
  phrases_.SetTarget(edtSlowka2);
}

void DocumentLineEditor::LineDescriptionExit() {
  // Remembered even when the line is not changed, because the next new line inherits it through
  // NowyRekBtnClick.
  CarriedLineText = utf8(edtSlowka2->text());
  db::Dataset& lines = DM->cdsNotyT;
  // Passed through while a refused amount takes the focus back: that line stays unposted.
  if (amountRefused_ || lines.isEmpty() || lines.field("OPIS").asString() == CarriedLineText) return;
  if (!lines.editing()) lines.edit();
  lines.setField("OPIS", db::Value(CarriedLineText));
  lines.post();
}

bool DocumentLineEditor::LineDescriptionKeyDown(const QKeyEvent& key) {
  // The callbacks lead back to the amount, onward to the grid and to a new line. Insert works here
  // because the third one is not empty.
  return phrases_.DescriptionKeyDown(
      key, *edtSlowka2, [this] { cxEKWOTA->setFocus(Qt::BacktabFocusReason); }, [this] { FocusGrid(); },
      [this] { NowyRekBtnClick(); });
}

bool DocumentLineEditor::LineDopisekKeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) != Qt::NoModifier) return false;
  // The box is read only, so Up leads to the grid like Down and not back to the amount.
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
    FocusGrid();
    return true;
  }
  return false;
}
