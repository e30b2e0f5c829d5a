// The document window's list of the month's invoices.
#include "DocumentInvoiceList.h"

#include <QKeyEvent>
#include <QTreeView>

#include "QJ_DM.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/named.h"
#include "ui/qtext.h"

// Creates the hidden grid and keeps the invoice box, which later supplies the typed number, the
// position of the list and the place the focus returns to. MakeClone has to open the clone before
// Show can display anything, and build must come before connectHandlers, which uses the grid.
// Leaving works through focus: Enter or Esc only moves the focus to the invoice box, and the
// FocusOut this causes in the grid's view hides the list and drops its filter.
void DocumentInvoiceList::build(QWidget* window, ui::DBEdit* invoiceBox) {
  invoiceBox_ = invoiceBox;
  cxGrid3 = ui::named(new ui::DataGrid(window), "cxGrid3");
  cxGrid3->setColumns({ui::GridColumn("Faktura", "Faktura", 160),
                       ui::GridColumn("Dowod", QString::fromUtf8("Dowód"), 120),
                       ui::GridColumn("DataD", QString::fromUtf8("Data księg."), 80),
                       ui::GridColumn("Symbolkl", "Symbol klienta", 110)});
  cxGrid3->hide();
}

void DocumentInvoiceList::connectHandlers() {
  cxGrid3->view()->installEventFilter(this);
  connect(cxGrid3, &ui::DataGrid::openRequested, this, ui::guard([this] {
            // InvoiceListNavClick works once: when it is set, this open request does not leave the
            // list, and the flag is cleared for the next one.
            if (!InvoiceListNavClick) ReturnFromInvoiceList();
            InvoiceListNavClick = false;
          }));
}

bool DocumentInvoiceList::eventFilter(QObject* watched, QEvent* event) {
  if (watched != cxGrid3->view()) return false;
  bool used = false;
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (ui::isEnterKey(key) || key.key() == Qt::Key_Escape) {
      ui::runGuarded([this] { ReturnFromInvoiceList(); });
      used = true;
    }
  }
  // The result stays false here, so the view still gets its own FocusOut handling.
  if (event->type() == QEvent::FocusOut && cxGrid3->isVisible()) ui::runGuarded([this] { HideInvoiceList(); });
  return used;
}

void DocumentInvoiceList::MakeClone() {
  // The list puts them in the order of Fakturaidx when it is first shown, so that a year of many documents does
  // not sort them at every opening.
  if (qj.DocGroup >= 1 && qj.DocGroup <= 29 && DM->cdsFakt_kontrahT.isOpen()) {
    // For other groups, or with the source closed, nothing is cloned, and Show returns at once on
    // a closed clone.
    CloncdsFakt_kontrahT.cloneCursor(DM->cdsFakt_kontrahT);
    CloncdsFakt_kontrahT.addIndex("Fakturaidx", "Faktura", false);
  }
}

void DocumentInvoiceList::Show() {
  db::Dataset& list = CloncdsFakt_kontrahT;
  if (!list.isOpen()) return;
  list.setIndexName("Fakturaidx");
  // Group 7 with MonthText "03" gives "07-03"; the zero keeps the group two characters wide.
  const std::string prefix = (qj.DocGroup < 10 ? "0" : "") + std::to_string(qj.DocGroup) + "-" + qj.MonthText;
  cxGrid3->setDataset(&list);
  list.setFilter("[Dowod] = " + db::quotePrefix(prefix));
  list.setFiltered(true);
  const std::string number = ui::utf8(invoiceBox_->text());
  if (number.empty() || !list.locate("Faktura", db::Value(number))) list.last();
  // mapTo needs the grid's parent to be an ancestor of the invoice box. The point (0, height) is
  // the box's lower left corner.
  const QPoint at = invoiceBox_->mapTo(cxGrid3->parentWidget(), QPoint(0, invoiceBox_->geometry().height()));
  cxGrid3->setGeometry(at.x(), at.y(), 500, 220);
  cxGrid3->show();
  cxGrid3->raise();
  cxGrid3->view()->setFocus(Qt::OtherFocusReason);
}

bool DocumentInvoiceList::isShown() const { return cxGrid3->isVisible(); }

void DocumentInvoiceList::Close() {
  // The grid lets go of the clone before it is closed.
  cxGrid3->setDataset(nullptr);
  if (CloncdsFakt_kontrahT.isOpen()) CloncdsFakt_kontrahT.close();
}

void DocumentInvoiceList::ReturnFromInvoiceList() { invoiceBox_->setFocus(Qt::OtherFocusReason); }

// The clone stays open, so Show can be called again without another MakeClone.
void DocumentInvoiceList::HideInvoiceList() {
  CloncdsFakt_kontrahT.setFilter("");
  CloncdsFakt_kontrahT.setFiltered(false);
  cxGrid3->hide();
}
