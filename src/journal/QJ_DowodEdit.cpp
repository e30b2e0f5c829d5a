// The document window's line editor: adding and deleting lines, the Wn and Ma account boxes (dashes typed in by
// the class masks, the account lists, the check against the chart, the prefix rules), the amount box with its
// test to the cent, the keys of the grid and the settlements command (the line and header descriptions with the
// phrase list are in QJ_DowodOpis.cpp). The rules live in PostingLines.h; here they meet the controls and the focus.
#include <QKeyEvent>
#include <QTreeView>

#include "DictionaryEdit.h"
#include "DocumentWrite.h"
#include "Messages.h"
#include "PostingLines.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "qjTyp.h"
#include "text/dates.h"
#include "ui/application.h"
#include "ui/caret.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

// ---- wiring ----------------------------------------------------------------------------------------------------

void TODowRRH::connectLineEditor() {
  // The window's key navigation gets NoKeys for these boxes because their own handlers decide
  // where Enter and the arrows lead; the filter brings their events to this window.
  for (QWidget* w : std::initializer_list<QWidget*>{CBWinien, CBMa, cxEKWOTA, edtSlowka2, cxDBDopisek, edtSlowka}) {
    keys_->setKeys(w, ui::KeyNavigation::NoKeys);
    w->installEventFilter(this);
  }
  DBGridSlowka->view()->installEventFilter(this);
  // The exit of the amount box comes through this callback, so lineEditorEvent has no FocusOut
  // branch for cxEKWOTA.
  cxEKWOTA->setOnExit([this] { AmountExit(); });
  onClick(NowyRekBtn, [this] { NowyRekBtnClick(); });
  onClick(KasujBtn, [this] { KasujBtnClick(); });
  onClick(RozrachBtn, [this] { RozrachBtnClick(); });
  connect(GridNoty, &ui::DataGrid::openRequested, this, ui::guard([this] { GridOpen(); }));
  connect(DBGridSlowka, &ui::DataGrid::openRequested, this, ui::guard([this] { InsertChosenPhrase(); }));
  connect(LabEdycja, &ui::LayoutGroup::captionClicked, this, [this] {
    // A disabled control cannot take the focus, so a click on the caption does nothing while the
    // group is switched off, as it is after the last line is deleted.
    if (LabEdycja->isEnabled()) CBWinien->setFocus(Qt::OtherFocusReason);
  });
}

// Returns true, which stops the event, only when a key press was used by its handler. Focus
// changes and key releases pass on to the control even after they have been acted on here.
bool TODowRRH::lineEditorEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The cast inside is valid for focus events alone, so the event type has to be tested before
  // byUser is called, as the conditions below do.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == CBWinien || watched == CBMa) {
    ui::LookupCombo& box = watched == CBWinien ? *CBWinien : *CBMa;
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([&] { AccountBoxEnter(box); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([&] { AccountBoxExit(box); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = AccountBoxKeyDown(box, key()); });
    if (type == QEvent::KeyRelease) ui::runGuarded([&] { AccountBoxKeyUp(box, key()); });
  } else if (watched == cxEKWOTA) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { AmountEnter(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = AmountKeyDown(key()); });
  } else if (watched == edtSlowka2) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { LineDescriptionEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { LineDescriptionExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = LineDescriptionKeyDown(key()); });
    if (type == QEvent::KeyRelease && edtSlowka2->hasFocus()) ui::runGuarded([this] { DescriptionKeyUp(*edtSlowka2); });
  } else if (watched == cxDBDopisek) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = LineDopisekKeyDown(key()); });
  } else if (watched == edtSlowka) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { HeaderDescriptionEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { HeaderDescriptionExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = HeaderDescriptionKeyDown(key()); });
    if (type == QEvent::KeyRelease && edtSlowka->hasFocus()) ui::runGuarded([this] { DescriptionKeyUp(*edtSlowka); });
  } else if (watched == DBGridSlowka->view()) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = PhraseListKeyDown(key()); });
    // The phrase list closes on every loss of focus, whatever the reason, while the boxes above
    // run their exits only for the reasons byUser accepts.
    if (type == QEvent::FocusOut && DBGridSlowka->isVisible()) DBGridSlowka->hide();
  } else if (watched == GridNoty->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { GridEnter(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = GridKeyDown(key()); });
  }
  return used;
}

void TODowRRH::resizeEvent(QResizeEvent* event) {
  ui::ModalForm::resizeEvent(event);
  // The first panel takes half the bar, so a bar 1200 wide gives it 600; the width set in the
  // constructor lasts only until the first resize.
  StatusBar1->setPanelWidth(0, StatusBar1->width() / 2);
}

void TODowRRH::FocusGrid() { GridNoty->view()->setFocus(Qt::OtherFocusReason); }

// Writes the header and the lines together. An error is shown here and not passed on, so the
// callers go on with their next steps whether or not the write succeeded.
void TODowRRH::ApplyLineChanges() {
  try {
    WriteDocumentWhole(DM->NotyRejT.folder(), DM->cdsNotyRejT, DM->cdsNotyT);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
}

// ---- adding and deleting lines ---------------------------------------------------------------------------------

void TODowRRH::NowyRekBtnClick() {
  // Insert and the keypad plus reach this method straight from the grid, past the button, so its
  // enabled state has to be tested here too.
  if (!NowyRekBtn->isEnabled() || !qj.EditAllowed) return;
  db::Dataset& lines = DM->cdsNotyT;
  // A filter left on the grid could hide the new line, which does not match it yet.
  ClearGridFilter(*GridNoty);
  // The first line switches the editor on. This must come before the setFocus at the end, which
  // has no effect on a box in a disabled group.
  if (lines.isEmpty()) LabEdycja->setEnabled(true);
  const NewLineContext ctx{qj.DocNumber, qj.DocDate, qj.DocGroup, utf8(edtSlowka->text())};
  if (AddPostingLine(lines, ctx, qj.LastLineNo, qj.PostingIdCounter, CarriedLineText)) UpdateDocumentTotals();
  CBWinien->setFocus(Qt::OtherFocusReason);
}

void TODowRRH::KasujBtnClick() {
  db::Dataset& lines = DM->cdsNotyT;
  // With nothing to delete, the line editor is switched off and the focus goes to the save button.
  if (lines.isEmpty()) {
    LabEdycja->setEnabled(false);
    ZapisDow->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A pending edit is posted first, so that the test and the deletion work on the stored line.
  if (lines.editing()) lines.post();
  // NRTRANS decides whether the line may go. A refused line gets only the message, but the totals,
  // the account display and the focus are renewed in either case.
  if (LineDeletable(lines.field("NRTRANS"))) {
    const Notice q = DeleteLineQuestion();
    if (AskYesNo(q.caption, q.text, ui::Icon::Question)) {
      LineCount = DeletePostingLine(lines, qj.LastLineNo);
      ApplyLineChanges();
      // The template button gets its plain caption back only when one line remains and both its
      // accounts are empty, which means nothing has been posted to an account yet.
      if (LineCount == 1 && lines.recordCount() == 1 && lines.field("KONTO1").asString().empty() &&
          lines.field("KONTO2").asString().empty() && BtnSzabl->isVisible())
        BtnSzabl->setText(QStringLiteral("&Szablon"));
      if (lines.isEmpty()) LabEdycja->setEnabled(false);
    }
  } else {
    Show(DeleteLinkedLineRefusal());
  }
  UpdateDocumentTotals();
  ShowLineAccounts();
  FocusGrid();
}

// ---- the account boxes -----------------------------------------------------------------------------------------

bool TODowRRH::LinkedLineRefused(bool amountBox) {
  // Returns true when the box must not be edited, after the focus has gone to the grid and the
  // user has been told. With no lines the tests get a null value. Accounts and amount have
  // separate tests on the same NRTRANS, so a line may allow one and refuse the other.
  const db::Dataset& lines = DM->cdsNotyT;
  const db::Value nrtrans = lines.isEmpty() ? db::Value() : lines.field("NRTRANS");
  if (amountBox ? LineAmountEditable(nrtrans) : LineAccountsEditable(nrtrans)) return false;
  FocusGrid();
  Show(LinkedLineWarning());
  return true;
}

void TODowRRH::AccountBoxEnter(ui::LookupCombo& box) {
  // Enter pressed in the grid moves the focus here, and its release then arrives in this box. With
  // the flag cleared, AccountBoxKeyUp ignores that release instead of jumping on to Ma.
  if (&box == CBWinien) FieldKeyDown = false;
  if (LinkedLineRefused(false)) {
    // AccountBoxExit reads this flag and leaves the line alone when entry was refused.
    LineEditable = false;
    return;
  }
  LineEditable = true;
  qj.TypedAccountSymbol = utf8(box.text());
  box.setKeyValue(box.text());
  // With the selection dropped and the cursor at the end, typing extends the account instead of
  // replacing it.
  box.deselect();
  box.setCursorPosition(box.text().size());
  if (!edtSlowka2->isVisible()) ShowLineDescriptionEditor();
}

bool TODowRRH::AccountBoxKeyDown(ui::LookupCombo& box, const QKeyEvent& key) {
  // Marks that the key went down inside an account box; AccountBoxKeyUp moves the focus on Enter
  // only if this is set.
  FieldKeyDown = true;
  const Qt::KeyboardModifiers mods = ui::keyModifiers(key);
  if (mods & Qt::AltModifier) return false;  // Alt+Up and Alt+Down open the list
  const bool wn = &box == CBWinien;
  switch (key.key()) {
    case Qt::Key_Up:
      // While the list is open the arrows belong to it. Otherwise Up from Wn goes to the journal
      // if that is shown, else to the header description, and from Ma it goes to Wn.
      if (box.listOpen()) return false;
      if (wn)
        (LayDziennik->isVisible() ? static_cast<QWidget*>(cxDBLookupComboBoxDz) : edtSlowka)
            ->setFocus(Qt::BacktabFocusReason);
      else CBWinien->setFocus(Qt::BacktabFocusReason);
      return true;
    case Qt::Key_Down:
      if (box.listOpen()) return false;
      (wn ? static_cast<QWidget*>(CBMa) : cxEKWOTA)->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;  // the focus moves on when the key comes up
    case Qt::Key_Delete:
      // Plain Delete empties the whole box and lifts the list filter with it; together with a
      // modifier it keeps the box's own meaning.
      if (mods != Qt::NoModifier) return false;
      box.clear();
      ClearGridFilter(*box.list());
      return true;
    default: return false;
  }
}

void TODowRRH::AccountBoxKeyUp(ui::LookupCombo& box, const QKeyEvent& key) {
  const QString before = box.text();
  // Qt counts UTF-16 units while the dash rules count whole characters, so the cursor is converted
  // both ways. With a letter and one character outside the basic plane before it, position 3
  // becomes caret 2, and 2 becomes 3 again on the way back.
  const int caret = static_cast<int>(before.left(box.cursorPosition()).toStdU32String().size());
  const DashedSymbol d = AutoDashAccountSymbol(utf8(before), caret, ClassMasksOf(DM->KontaMaskiGrT), AccountMaskNumber);
  const QString after = qs(d.text);
  // The text is written back only when dashes were changed, so ordinary typing leaves the box and
  // its cursor untouched.
  if (after != before) {
    box.setText(after);
    const std::u32string chars = after.toStdU32String();
    box.setCursorPosition(
        static_cast<int>(QString::fromStdU32String(chars.substr(0, static_cast<std::size_t>(d.caret))).size()));
    // The list is searched again by the changed text left of the cursor, since the dashes are now
    // part of it; an empty search text shows the full list.
    const QString typed = ui::searchTextLeftOfCaret(box);
    if (typed.isEmpty()) ClearGridFilter(*box.list());
    else box.list()->setViewFilter({"SYMBOL", "NAZWA"}, typed);
  }
  // The flag is cleared before the focus moves, so one press of Enter moves one field only.
  if (ui::isEnterKey(key) && FieldKeyDown) {
    FieldKeyDown = false;
    if (&box == CBWinien) {
      CBMa->setAutoSelect(false);
      CBMa->setFocus(Qt::TabFocusReason);
    } else {
      cxEKWOTA->setFocus(Qt::TabFocusReason);
    }
  }
}

void TODowRRH::AccountBoxExit(ui::LookupCombo& box) {
  if (!LineEditable) return;
  const bool wn = &box == CBWinien;
  ClearGridFilter(*box.list());
  if (wn) FieldKeyDown = false;
  // The focus goes back to the box only when the line is written: the box left for meanwhile has its own exit.
  bool unchanged = false;
  const bool focusBack = EnsureAccountExists(box, unchanged);
  // qj.AccountSymbol is shared by both boxes and the settlements command, so this exit goes on
  // with its own copy.
  const std::string symbol = qj.AccountSymbol;
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isEmpty()) return;
  // No account was chosen for an unknown symbol, so the line is not written and the user is taken
  // back to the box.
  if (unchanged) {
    box.setFocus(Qt::OtherFocusReason);
    return;
  }
  const char* field = wn ? "KONTO1" : "KONTO2";
  // The line is stored in two rounds: first the typed account, then, if the prefix rules alter it,
  // their result. Each round has its own edit and post.
  if (!lines.editing()) lines.edit();
  try {
    lines.setField(field, db::Value(symbol));
  } catch (const db::Error& e) {
    // A second settlement account on the line is dropped without a word.
    if (e.kind() != db::Error::Kind::Validation) throw;
    lines.setField(field, db::Value(std::string()));
  }
  // Tested only on leaving Ma, because on leaving Wn the other account may still be to come. A
  // line with neither account carries no amount.
  if (!wn && lines.field("KONTO1").asString().empty() && lines.field("KONTO2").asString().empty())
    lines.setField("KWOTA", db::Value(0.0));
  lines.post();
  // The prefix rules get the account the line really kept, not the typed one: after a refused
  // settlement account this is an empty string.
  const std::string stored = lines.field(field).asString();
  const PrefixRuleResult rule = ApplyPrefixRules(wn ? AccountBox::Wn : AccountBox::Ma, qj.DocGroup, stored,
                                                 qj.ReceivablesPrefix, qj.PayablesPrefix);
  if (rule.account != stored) {
    lines.edit();
    try {
      lines.setField(field, db::Value(rule.account));
    } catch (const db::Error& e) {
      if (e.kind() != db::Error::Kind::Validation) throw;
      lines.setField(field, db::Value(std::string()));
    }
    lines.post();
  }
  // The box shows the final field value, so an account that was dropped or altered is visible at
  // once. The notices follow when the line is already posted.
  box.setText(qs(lines.field(field).asString()));
  for (const Notice& n : rule.notices) Show(n);
  UpdateDocumentTotals();
  ShowLineAccounts();
  if (focusBack) box.setFocus(Qt::OtherFocusReason);
}

// Returns whether the focus should come back to the box, and sets unchanged when the line must not
// be written. The resulting symbol travels in qj.AccountSymbol, which the chart window also fills.
bool TODowRRH::EnsureAccountExists(ui::LookupCombo& box, bool& unchanged) {
  unchanged = false;
  const TypedAccountCheck check = CheckTypedAccountSymbol(utf8(box.text()));
  qj.AccountSymbol = check.symbol;
  bool focusBack = check.keepFocus;
  if (check.lookUp) {
    db::Dataset& chart = DM->cdsKontaT;
    // A master link would narrow the chart to part of the accounts, and an existing one could then
    // seem unknown.
    chart.setMasterSource(nullptr, "");
    // A closed chart counts as a missing account and leads to the same window.
    if (!chart.isOpen() || !chart.locate("SYMBOL", db::Value(check.symbol))) {
      qj.OpenMode = 1;
      qj.MainWindowReady = false;
      shell::run(cmd::ChartPickOrCreateAccount, this);
      focusBack = true;
      // Only an account the user chose or added goes into the line; otherwise the line keeps what it had.
      const bool chosen =
          !qj.AccountSymbol.empty() && chart.isOpen() && chart.locate("SYMBOL", db::Value(qj.AccountSymbol));
      if (!chosen) {
        const db::Dataset& lines = DM->cdsNotyT;
        const std::string kept =
            lines.isEmpty() ? std::string() : lines.field(&box == CBWinien ? "KONTO1" : "KONTO2").asString();
        // If KONTO1 holds 100, 999 is typed and nothing is chosen, 100 is put back into the box
        // and the notice gets both symbols.
        qj.AccountSymbol = kept;
        unchanged = true;
        Show(AccountNotChosenNotice(check.symbol, kept));
      }
    }
  }
  box.setText(qs(qj.AccountSymbol));
  return focusBack;
}

// ---- the amount box --------------------------------------------------------------------------------------------

void TODowRRH::AmountEnter() {
  if (LinkedLineRefused(true)) return;
  if (!edtSlowka2->isVisible()) ShowLineDescriptionEditor();
}

void TODowRRH::AmountExit() {
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isEmpty()) return;
  if (!lines.editing()) lines.edit();
  // An empty description is filled from the shared text. The unbound edtSlowka2 has to be set
  // separately to show the same.
  if (lines.field("OPIS").asString().empty()) {
    lines.setField("OPIS", db::Value(qj.DescriptionText));
    edtSlowka2->setText(qs(qj.DescriptionText));
  }
  const db::Value kwota = lines.field("KWOTA");
  if (kwota.isNull()) {
    lines.setField("KWOTA", db::Value(0.0));
  } else {
    double amount = kwota.asFloat();
    // Without any account the amount becomes 0. The local copy is zeroed as well, so 12.345 typed
    // on such a line reaches the cent test as 0.
    if (lines.field("KONTO1").asString().empty() && lines.field("KONTO2").asString().empty()) {
      amount = 0;
      lines.setField("KWOTA", db::Value(0.0));
    }
    if (const std::optional<Notice> refusal = AmountDecimalsWarning(amount)) {
      // The flag stays set until a later exit gets past the test. The focus is sent back before
      // the message opens, so the user returns to the amount when it closes.
      amountRefused_ = true;
      cxEKWOTA->setFocus(Qt::OtherFocusReason);
      Show(*refusal);
      return;  // the line stays unposted until the amount is typed again
    }
  }
  amountRefused_ = false;
  lines.post();
  UpdateDocumentTotals();
}

bool TODowRRH::AmountKeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) != Qt::NoModifier) return false;
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    // The two description boxes share one place; the editor is preferred, and the read-only box
    // takes the focus while the editor is hidden.
    if (edtSlowka2->isVisible()) edtSlowka2->setFocus(Qt::TabFocusReason);
    else cxDBDopisek->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    CBMa->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the grid --------------------------------------------------------------------------------------------------

void TODowRRH::SaveFromGrid() {
  // Enter in the grid does not go through the save button, whose click carries mrOk, so the result
  // is set by hand before the same handler runs.
  setModalResult(ui::mrOk);
  ZapisDowClick();
}

void TODowRRH::GridOpen() {
  if (LabEdycja->isEnabled() && qj.EditAllowed) CBWinien->setFocus(Qt::OtherFocusReason);
  else SaveFromGrid();
}

bool TODowRRH::GridKeyDown(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = ui::keyModifiers(key);
  const int k = key.key();
  if (!qj.EditAllowed) {
    if (ui::isEnterKey(key) && mods == Qt::NoModifier) {
      SaveFromGrid();
      return true;
    }
    // In a document closed to editing, Insert and Delete only move the focus on; no line is added
    // or removed.
    if ((k == Qt::Key_Insert || k == Qt::Key_Delete) && !(mods & Qt::AltModifier)) {
      focusNextChild();
      return true;
    }
    return false;
  }
  if (ui::isEnterKey(key) && mods == Qt::NoModifier) {
    if (LabEdycja->isEnabled() && LabEdycja->isVisible()) CBWinien->setFocus(Qt::TabFocusReason);
    else SaveFromGrid();
    return true;
  }
  // The keypad flag is read from the raw modifiers while mods must still be empty, so the plus of
  // the main keys is not taken.
  const bool numericPlus = k == Qt::Key_Plus && (key.modifiers() & Qt::KeypadModifier);
  if ((k == Qt::Key_Insert || numericPlus) && mods == Qt::NoModifier) {
    NowyRekBtnClick();
    return true;
  }
  // Only Ctrl+Delete removes a line; Delete alone is left to the grid.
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

void TODowRRH::RozrachBtnClick() {
  // Group 15 leaves before anything is written or any shared value is changed.
  if (qj.DocGroup == 15) {
    FocusGrid();
    return;
  }
  db::Dataset& lines = DM->cdsNotyT;
  ApplyLineChanges();
  if (!cxData3->isBlank()) {
    if (const auto d = cxData3->date()) qj.PaymentDate = text::isoText(*d);
  } else {
    // A blank box clears the date, so that none from an earlier call goes along to the
    // settlements.
    qj.PaymentDate.clear();
  }
  qj.SettlementsFromDocument = 1;
  // The current line is what gets examined; a document without lines passes empty accounts and 0.
  const bool any = !lines.isEmpty();
  const SettlementSide side =
      FindSettlementSide(qj.DocGroup, any ? lines.field("KONTO1").asString() : std::string(),
                         any ? lines.field("KONTO2").asString() : std::string(),
                         any ? lines.field("KWOTA").asFloat() : 0.0, qj.ReceivablesPrefix, qj.PayablesPrefix);
  // Prefix, account and side flag are replaced only when the search supplies them; otherwise the
  // shared values stay.
  if (!side.prefix.empty()) qj.SettlementPrefix = side.prefix;
  if (side.account) qj.AccountSymbol = *side.account;
  if (side.matched) qj.EntrySideFlag = side.wnSide ? 1 : 0;
  for (const Notice& n : side.notices) Show(n);
  if (side.matched) {
    // The line number is kept because the command and the refresh may leave the dataset on another
    // record.
    const long long lp = lines.field("LP").asInteger();
    shell::run(cmd::ShowTORozrach, this);
    ApplyLineChanges();
    lines.refresh();
    // Moves to the next line, ready for the next settlement: from LP 2 of 3 lines to LP 3, or back
    // to LP 2 if 3 is not found.
    if (lp < lines.recordCount() && !lines.locate("LP", db::Value(lp + 1))) lines.locate("LP", db::Value(lp));
    UpdateDocumentTotals();
    ShowLineAccounts();
  }
  FocusGrid();
}
