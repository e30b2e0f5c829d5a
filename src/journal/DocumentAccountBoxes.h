// The Wn and Ma account boxes of the document window's line editor: the boxes over clones of the chart with its
// list, the dashes typed in by the class masks, the check of a typed symbol against the chart (a missing account
// through the chart of accounts), the prefix rules of the document's group, and the status bar naming the current
// line's accounts. The line editor places them and names the amount box their arrows move on to.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "db/dataset.h"

class DocumentWindowSide;
class QKeyEvent;

namespace ui {
class KeyNavigation;
class LayoutGroup;
class LookupCombo;
}  // namespace ui

class DocumentAccountBoxes : public QObject {
 public:
  explicit DocumentAccountBoxes(DocumentWindowSide& side) : side_(side) {}

  // The two boxes added to the editor's `row`.
  void build(ui::LayoutGroup* row);
  // The handlers wired: the Ma box's Enter and Down move on to `amountBox`; `entered` runs when a box of an
  // editable line is entered. The boxes' keys are taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys, QWidget* amountBox, std::function<void()> entered);

  ui::LookupCombo* CBWinien = nullptr;  // KONTO1 over cdsSymbolWN
  ui::LookupCombo* CBMa = nullptr;      // KONTO2 over cdsSymbolMA
  db::Dataset cdsSymbolWN;              // the account lists of the Wn and Ma boxes (clones of the chart)
  db::Dataset cdsSymbolMA;
  db::Dataset ClonKontaWN;  // the current line's accounts (clones following KONTO1 / KONTO2)
  db::Dataset ClonKontaMA;
  // The mask number of the class found last while a symbol was typed; kept for the whole run.
  inline static int AccountMaskNumber = 0;

  // The clones of the chart opened under the boxes; closed with the lists emptied.
  void OpenClones();
  void CloseClones();
  // The status bar names the accounts of the current line; the boxes show them while not typed in.
  void ShowLineAccounts();
  // A line linked to settlements refuses its accounts (or, for the amount box, its amount): the focus to the grid
  // and the warning; true when refused.
  bool LinkedLineRefused(bool amountBox);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AccountBoxEnter(ui::LookupCombo& box);
  bool AccountBoxKeyDown(ui::LookupCombo& box, const QKeyEvent& key);
  void AccountBoxKeyUp(ui::LookupCombo& box, const QKeyEvent& key);
  void AccountBoxExit(ui::LookupCombo& box);
  // The symbol typed in a box checked and found in the chart; a missing one through the chart's typed entry
  // cmd::PickAccount (pick or create). Returns the account for the line, also shown in the box. `focusBack`: the
  // focus is to return to the box (a symbol not beginning with three digits, or the chart shown), which the
  // caller does once the line is written. `unchanged`: the chart was left without choosing or adding an account;
  // the box shows the line's own account again and the line is not to be written.
  std::string EnsureAccountExists(ui::LookupCombo& box, bool& focusBack, bool& unchanged);

  DocumentWindowSide& side_;
  QWidget* amountBox_ = nullptr;
  std::function<void()> entered_;
  bool LineEditable = false;  // the current line's accounts may be changed
};
