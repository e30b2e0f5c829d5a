// The Wn and Ma account boxes of the document window's line editor: their controls and handlers.
#include "DocumentAccountBoxes.h"

#include <QKeyEvent>
#include <QTreeView>

#include "DocumentControls.h"
#include "DocumentWindowSide.h"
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
#include "ui/datagrid.h"
#include "ui/focushighlight.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

// ---- the controls ----------------------------------------------------------------------------------------------

void DocumentAccountBoxes::build(ui::LayoutGroup* row) {
  const std::vector<ui::GridColumn> accountColumns = {
      ui::GridColumn("SYMBOL", "Symbol", 130), ui::GridColumn("NAZWA", "Nazwa", 260),
      ui::GridColumn("ROZNICA", "Stan WN- Stan MA", 120).withFormat("# ### ##0.00"),
      ui::GridColumn("OSTDATA", "Ostatni zapis", 80),
      ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni Dowód"), 110)};
  CBWinien = dowod::named(new ui::LookupCombo(row), "CBWinien");
  CBMa = dowod::named(new ui::LookupCombo(row), "CBMa");
  for (ui::LookupCombo* c : {CBWinien, CBMa}) {
    c->setUpperCase(true);
    c->setMaxChars(20);
    c->setFixedWidth(150);
    c->setKeyField("SYMBOL");
    c->setFilterFields({"SYMBOL", "NAZWA"});
    c->setListColumns(accountColumns);
    c->setDropDownRows(12);
    ui::installFocusHighlight(c);
  }
  // Each box lists its own clone, so moving or filtering the list of one box disturbs neither the
  // other box nor the chart's own current row.
  CBWinien->setListDataset(&cdsSymbolWN);
  CBMa->setListDataset(&cdsSymbolMA);
  row->addItem("LayCBWinien", QString::fromUtf8("Konto WN"), CBWinien);
  row->addItem("LayCBMa", QString::fromUtf8("Konto MA"), CBMa);
}

// Call it after build, which creates the boxes. `entered` must hold a callable, because
// AccountBoxEnter calls it without testing it.
void DocumentAccountBoxes::connectHandlers(ui::KeyNavigation& keys, QWidget* amountBox, std::function<void()> entered) {
  amountBox_ = amountBox;
  entered_ = std::move(entered);
  for (QWidget* w : std::initializer_list<QWidget*>{CBWinien, CBMa}) {
    // Enter, Up and Down are handled in eventFilter. If the shared navigation acted on them too,
    // one key could move the focus twice.
    keys.setKeys(w, ui::KeyNavigation::NoKeys);
    w->installEventFilter(this);
  }
}

// Only a key press can be swallowed; focus events and key releases are handled here and then still
// reach the box. When a key handler throws, `used` stays false and the box gets the key as well.
bool DocumentAccountBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (watched != CBWinien && watched != CBMa) return false;
  const QEvent::Type type = event->type();
  // The casts are unchecked, so `byUser` and `key` may be called only after the event type has
  // been tested. The order of the && operands below matters for that reason.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  bool used = false;
  ui::LookupCombo& box = watched == CBWinien ? *CBWinien : *CBMa;
  if (type == QEvent::FocusIn && byUser()) ui::runGuarded([&] { AccountBoxEnter(box); });
  if (type == QEvent::FocusOut && byUser()) ui::runGuarded([&] { AccountBoxExit(box); });
  if (type == QEvent::KeyPress) ui::runGuarded([&] { used = AccountBoxKeyDown(box, key()); });
  if (type == QEvent::KeyRelease) ui::runGuarded([&] { AccountBoxKeyUp(box, key()); });
  return used;
}

// ---- the clones of the chart -----------------------------------------------------------------------------------

void DocumentAccountBoxes::OpenClones() {
  db::Dataset& chart = DM->cdsKontaT;
  for (db::Dataset* clone : {&cdsSymbolWN, &cdsSymbolMA, &ClonKontaWN, &ClonKontaMA}) {
    // The four clones show the same chart rows, but each has its own position and its own index on
    // the symbol, so they can stand on different accounts at once.
    clone->cloneCursor(chart);
    clone->addIndex("Kontoidx", "Symbol", false);
    clone->setIndexName("Kontoidx");
  }
  // These two are tied to the current posting line by its account symbols, matched against SYMBOL.
  // The clones under the boxes stay unlinked, because their lists have to offer the whole chart.
  ClonKontaWN.setMasterSource(&DM->cdsNotyT, "KONTO1", "SYMBOL");
  ClonKontaMA.setMasterSource(&DM->cdsNotyT, "KONTO2", "SYMBOL");
}

void DocumentAccountBoxes::CloseClones() {
  // The boxes let go of their lists before the datasets close, so neither is left showing rows of
  // a closed dataset.
  CBWinien->setListDataset(nullptr);
  CBMa->setListDataset(nullptr);
  for (db::Dataset* ds : {&cdsSymbolWN, &cdsSymbolMA, &ClonKontaWN, &ClonKontaMA})
    if (ds->isOpen()) ds->close();
}

void DocumentAccountBoxes::ShowLineAccounts() {
  // The names are looked up by the line's symbols (not read from the clones that follow the line, which may not
  // have followed it yet when the line changes); an account missing from the chart has no name.
  const db::Dataset& lines = DM->cdsNotyT;
  const auto nameOf = [&lines](db::Dataset& accounts, const char* field) {
    const std::string symbol = lines.isOpen() && !lines.isEmpty() ? lines.field(field).asString() : std::string();
    // The lookup moves the current row of the box's list clone, which is harmless to the line:
    // only the name is read from it. No line, an empty symbol or a closed clone gives an empty
    // name.
    if (symbol.empty() || !accounts.isOpen() || !accounts.locate("SYMBOL", db::Value(symbol))) return std::string();
    return accounts.field("NAZWA").asString();
  };
  side_.ShowLineAccountNames(nameOf(cdsSymbolWN, "KONTO1"), nameOf(cdsSymbolMA, "KONTO2"));
  // The account boxes of the line editor show the current line's accounts while they are not being typed in.
  if (!CBWinien->hasFocus()) CBWinien->setText(qs(lines.isOpen() ? lines.field("KONTO1").asString() : std::string()));
  if (!CBMa->hasFocus()) CBMa->setText(qs(lines.isOpen() ? lines.field("KONTO2").asString() : std::string()));
}

// ---- the account boxes -----------------------------------------------------------------------------------------

bool DocumentAccountBoxes::LinkedLineRefused(bool amountBox) {
  const db::Dataset& lines = DM->cdsNotyT;
  // With no line at all an empty value goes to the rule, so the rule also decides whether the
  // boxes may be used in an empty document.
  const db::Value nrtrans = lines.isEmpty() ? db::Value() : lines.field("NRTRANS");
  if (amountBox ? LineAmountEditable(nrtrans) : LineAccountsEditable(nrtrans)) return false;
  // The focus leaves the refused box before the notice is shown, so the user is back in the grid
  // once it is closed.
  side_.FocusGrid();
  dowod::ShowNotice(LinkedLineWarning());
  return true;
}

void DocumentAccountBoxes::AccountBoxEnter(ui::LookupCombo& box) {
  // Forgets a key pressed in another control, so that its release here does not count as an Enter
  // of this box.
  if (&box == CBWinien) side_.Flags().FieldKeyDown = false;
  if (LinkedLineRefused(false)) {
    LineEditable = false;
    return;
  }
  // AccountBoxExit does nothing unless this is set, so a refused line is never rewritten when its
  // box is left.
  LineEditable = true;
  qj.TypedAccountSymbol = utf8(box.text());
  box.setKeyValue(box.text());
  // The text is left unselected with the caret at its end, so typing extends the symbol instead of
  // replacing it.
  box.deselect();
  box.setCursorPosition(box.text().size());
  entered_();
}

bool DocumentAccountBoxes::AccountBoxKeyDown(ui::LookupCombo& box, const QKeyEvent& key) {
  // Marks that a press was seen here. AccountBoxKeyUp moves on only for an Enter release with this
  // mark.
  side_.Flags().FieldKeyDown = true;
  const Qt::KeyboardModifiers mods = ui::keyModifiers(key);
  if (mods & Qt::AltModifier) return false;  // Alt+Up and Alt+Down open the list
  const bool wn = &box == CBWinien;
  switch (key.key()) {
    case Qt::Key_Up:
      // While the list is open the arrows belong to it; only with the list closed do they move
      // between the boxes. Down goes the same way as Enter: from Wn to Ma, from Ma to the amount.
      if (box.listOpen()) return false;
      if (wn) side_.FocusHeaderEnd();
      else CBWinien->setFocus(Qt::BacktabFocusReason);
      return true;
    case Qt::Key_Down:
      if (box.listOpen()) return false;
      (wn ? static_cast<QWidget*>(CBMa) : amountBox_)->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;  // the focus moves on when the key comes up
    case Qt::Key_Delete:
      // Plain Delete empties the whole box and lifts the list's filter, so all accounts are
      // offered again. With a modifier held the key keeps its usual editing effect.
      if (mods != Qt::NoModifier) return false;
      box.clear();
      ClearGridFilter(*box.list());
      return true;
    default: return false;
  }
}

void DocumentAccountBoxes::AccountBoxKeyUp(ui::LookupCombo& box, const QKeyEvent& key) {
  const QString before = box.text();
  // The caret is counted in whole characters, while Qt counts UTF-16 units. After one character
  // that takes two units and a digit, Qt's position 3 becomes 2; the reverse conversion is made
  // below when the caret is put back.
  const int caret = static_cast<int>(before.left(box.cursorPosition()).toStdU32String().size());
  const DashedSymbol d = AutoDashAccountSymbol(utf8(before), caret, ClassMasksOf(DM->KontaMaskiGrT), AccountMaskNumber);
  const QString after = qs(d.text);
  // The box is touched only when the dashes changed the symbol, so other key releases leave the
  // caret and the list alone.
  if (after != before) {
    box.setText(after);
    const std::u32string chars = after.toStdU32String();
    box.setCursorPosition(
        static_cast<int>(QString::fromStdU32String(chars.substr(0, static_cast<std::size_t>(d.caret))).size()));
    // The list follows the dashed symbol as it follows typing.
    box.filterByText();
  }
  // This comes after the dashes on purpose: moving the focus runs AccountBoxExit, which must read
  // the finished symbol. The mark is cleared first, so one press moves the focus only once.
  if (ui::isEnterKey(key) && side_.Flags().FieldKeyDown) {
    side_.Flags().FieldKeyDown = false;
    if (&box == CBWinien) {
      CBMa->setAutoSelect(false);
      CBMa->setFocus(Qt::TabFocusReason);
    } else {
      amountBox_->setFocus(Qt::TabFocusReason);
    }
  }
}

// Leaving a box stores its account in two steps: the checked symbol is posted, then the prefix
// rules look at what was stored and may replace it with a second post. Totals and names are
// refreshed after both.
void DocumentAccountBoxes::AccountBoxExit(ui::LookupCombo& box) {
  if (!LineEditable) return;
  const bool wn = &box == CBWinien;
  ClearGridFilter(*box.list());
  if (wn) side_.Flags().FieldKeyDown = false;
  // The focus goes back to the box only when the line is written: the box left for meanwhile has its own exit.
  bool focusBack = false;
  bool unchanged = false;
  // This runs before the test for an empty document, so the box and qj.AccountSymbol are updated
  // even when there is no line to write.
  const std::string symbol = EnsureAccountExists(box, focusBack, unchanged);
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isEmpty()) return;
  // The line is left exactly as it was, so neither the prefix rules nor the totals need to run
  // again.
  if (unchanged) {
    box.setFocus(Qt::OtherFocusReason);
    return;
  }
  const char* field = wn ? "KONTO1" : "KONTO2";
  if (!lines.editing()) lines.edit();
  // Only a validation refusal empties the account. Other database errors go on to the guard around
  // the handler, and the line is then not posted here.
  try {
    lines.setField(field, db::Value(symbol));
  } catch (const db::Error& e) {
    // A second settlement account on the line is dropped without a word.
    if (e.kind() != db::Error::Kind::Validation) throw;
    lines.setField(field, db::Value(std::string()));
  }
  // Tested only on leaving Ma, the second box: on leaving Wn the other account may still be about
  // to be typed, and zeroing then would lose the amount.
  if (!wn && lines.field("KONTO1").asString().empty() && lines.field("KONTO2").asString().empty())
    lines.setField("KWOTA", db::Value(0.0));
  lines.post();
  const std::string stored = lines.field(field).asString();
  const PrefixRuleResult rule = ApplyPrefixRules(wn ? AccountBox::Wn : AccountBox::Ma, qj.DocGroup, stored,
                                                 qj.ReceivablesPrefix, qj.PayablesPrefix);
  // The second edit is made only when a rule gave another account. It can be refused by validation
  // like the first one, with the same result.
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
  // The box is filled from the line, not from the typed text, since validation or a rule may have
  // emptied or changed the account.
  box.setText(qs(lines.field(field).asString()));
  for (const Notice& n : rule.notices) dowod::ShowNotice(n);
  side_.UpdateDocumentTotals();
  ShowLineAccounts();
  // Done last, because returning to the box starts a new entry that reads the line's box text as
  // it now stands.
  if (focusBack) box.setFocus(Qt::OtherFocusReason);
}

std::string DocumentAccountBoxes::EnsureAccountExists(ui::LookupCombo& box, bool& focusBack, bool& unchanged) {
  unchanged = false;
  const TypedAccountCheck check = CheckTypedAccountSymbol(utf8(box.text()));
  std::string symbol = check.symbol;
  focusBack = check.keepFocus;
  if (check.lookUp) {
    db::Dataset& chart = DM->cdsKontaT;
    // A master link would limit the chart to matching rows, and an existing account could then be
    // taken for a missing one.
    chart.setMasterSource(nullptr, "");
    if (!chart.isOpen() || !chart.locate("SYMBOL", db::Value(check.symbol))) {
      const std::optional<AccountPickResult> picked =
          shell::run(cmd::PickAccount, box.window(), AccountPickRequest{check.symbol});
      // Once the chart has been shown the focus returns to the box, whether or not an account was
      // chosen, so the user sees the result before moving on.
      focusBack = true;
      // Only an account the user chose or added goes into the line; otherwise the line keeps what it had.
      const bool chosen =
          picked && !picked->symbol.empty() && chart.isOpen() && chart.locate("SYMBOL", db::Value(picked->symbol));
      // Typing 201-5, which is missing, and picking 201-05 puts 201-05 into the line. Closing the
      // chart without a choice on a line holding 100 returns 100 with `unchanged` set, and the
      // caller writes nothing.
      if (chosen) {
        symbol = picked->symbol;
      } else {
        const db::Dataset& lines = DM->cdsNotyT;
        symbol = lines.isEmpty() ? std::string() : lines.field(&box == CBWinien ? "KONTO1" : "KONTO2").asString();
        unchanged = true;
        dowod::ShowNotice(AccountNotChosenNotice(check.symbol, symbol));
      }
    }
  }
  // The settlement window, opened from the line later, reads the line's account from here.
  qj.AccountSymbol = symbol;
  box.setText(qs(symbol));
  return symbol;
}
