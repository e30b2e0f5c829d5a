// The settlement window's account list with its search field.
#include "SettlementAccountList.h"

#include <QKeyEvent>
#include <QTreeView>
#include <algorithm>

#include "JournalView.h"
#include "QJ_DM.h"
#include "SettlementUpdate.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

// Builds a range over SYMBOL that does not depend on which prefix is the greater. With 202 and 201
// the bounds become 201 and 202-ZZZZZZZZZZZZZZZZ; the suffix lets sub-accounts such as 202-15 in.
// Accounts that sort between the prefixes pass as well.
std::string SettlementAccountsFilter(const std::string& r, const std::string& p) {
  const std::string low = std::min(r, p), high = std::max(r, p) + "-ZZZZZZZZZZZZZZZZ";
  return "[SYMBOL] >= " + db::quoteLiteral(low) + " and [SYMBOL] <= " + db::quoteLiteral(high);
}

// The window is the parent of this object and of the controls, so Qt releases them with it and
// nothing here deletes them.
SettlementAccountList::SettlementAccountList(QWidget* window) : QObject(window) {
  LayKonta = new ui::LayoutGroup(QString::fromUtf8("Lista kont rozrachunkowych"), window);
  LayKonta->setObjectName("LayKonta");
  edtSzukaj = new ui::Edit(window);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setPlaceholderText(ui::qs(SearchPrompt));
  edtSzukaj->installEventFilter(this);
  LayKonta->addItem("LayItemSzukaj", QString::fromUtf8("&Szukaj..."), edtSzukaj);
  cxGridKonta = new ui::DataGrid(window);
  cxGridKonta->setObjectName("cxGridKonta");
  cxGridKonta->view()->setObjectName("gvGridKonta");
  cxGridKonta->setReadOnly(true);
  cxGridKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 110), ui::GridColumn("NAZWA", "Nazwa konta", 230)});
  cxGridKonta->setNavigatorVisible(true);
  // The account list's navigator has the grid filter button.
  cxGridKonta->setNavigatorButtons(ui::DataGrid::NavAll | ui::DataGrid::NavFilter);
  LayKonta->addWidget(cxGridKonta, 1);
}

void SettlementAccountList::applyAccountFilter() {
  db::Dataset& k = DM->cdsKontaT;
  k.setFilter(SettlementAccountsFilter(qj.ReceivablesPrefix, qj.PayablesPrefix));
  k.setFiltered(true);
}

void SettlementAccountList::focusGrid() { cxGridKonta->view()->setFocus(); }

// Each entry into the field starts a new search: the old text and the grid's own filter go, and
// the prefix range is set again on the dataset.
void SettlementAccountList::edtSzukajEnter() {
  edtSzukaj->clear();
  if (cxGridKonta->viewFilterActive()) ClearGridFilter(*cxGridKonta);
  applyAccountFilter();
}

void SettlementAccountList::edtSzukajKeyUp(int key) {
  // Just the text before the cursor counts. With 2015 typed, moving the cursor one place left
  // searches for 201.
  const std::string text = AccountSearchText(edtSzukaj->text().left(edtSzukaj->cursorPosition()).toStdString());
  if (!ui::isEnterKey(key) && key != Qt::Key_Escape) {
    if (text.empty()) {
      ClearGridFilter(*cxGridKonta);
    } else {
      cxGridKonta->setViewFilter({"SYMBOL", "NAZWA"}, ui::qs(text));
    }
    return;
  }
  if (ui::isEnterKey(key)) {
    // Enter with no match resets the search and stays in the field; with matches it moves to the
    // grid and keeps the filter.
    if (cxGridKonta->recordCount() == 0) {
      edtSzukajEnter();
    } else {
      focusGrid();
    }
  } else {
    // Escape empties the field but leaves the grid's filter on. The placeholder, visible now that
    // the field is empty, then tells the user so.
    edtSzukaj->clear();
    focusGrid();
  }
}

void SettlementAccountList::edtSzukajExit() {
  edtSzukaj->setPlaceholderText(ui::qs(cxGridKonta->viewFilterActive() ? SearchFilterActiveText : SearchPrompt));
}

bool SettlementAccountList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edtSzukaj) return QObject::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn) ui::runGuarded([this] { edtSzukajEnter(); });
  if (type == QEvent::FocusOut) ui::runGuarded([this] { edtSzukajExit(); });
  if (type == QEvent::KeyRelease) {
    const int released = static_cast<QKeyEvent*>(event)->key();
    // Enter and Escape were already handled on the press; taking the release too would run them
    // twice.
    if (!ui::isEnterKey(released) && released != Qt::Key_Escape) ui::runGuarded([&] { edtSzukajKeyUp(released); });
  }
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      // Delete empties the whole field, so the call below finds no text and removes the filter.
      edtSzukaj->clear();
      ui::runGuarded([this] { edtSzukajKeyUp(Qt::Key_Delete); });
      return true;
    }
    if (key == Qt::Key_Escape || ui::isEnterKey(key)) {
      ui::runGuarded([&] { edtSzukajKeyUp(key); });
      return true;  // not the window's cancel button
    }
  }
  return QObject::eventFilter(watched, event);
}
