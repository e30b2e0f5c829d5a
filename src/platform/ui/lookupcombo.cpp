// The look-up box and its drop-down list.
#include "lookupcombo.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "caret.h"
#include "datagrid.h"
#include "keynavigation.h"
#include "text/polish.h"
#include "text/strings.h"

namespace ui {

LookupCombo::LookupCombo(QWidget* parent) : Edit(parent) {
  popup_ = new QFrame(this, Qt::Popup);
  popup_->setObjectName("LookupList");
  popup_->setFrameShape(QFrame::NoFrame);
  // A click beside the list is passed on by the box itself (eventFilter), not replayed by the toolkit as well.
  popup_->setAttribute(Qt::WA_NoMouseReplay);
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new DataGrid(popup_);
  list_->setNavigatorVisible(false);
  list_->setFooterVisible(false);
  // A drop-down list sorts by a click on a header; its filter is the typed text.
  list_->setUserView(DataGrid::UserSort);
  layout->addWidget(list_);
  popup_->installEventFilter(this);
  list_->view()->installEventFilter(this);
  popup_->setFocusProxy(list_->view());

  QAction* drop = addDropDownButton("Lista");
  connect(drop, &QAction::triggered, this, [this] { listOpen() ? closeList() : openList(); });
  connect(this, &QLineEdit::textEdited, this, [this] { filterByText(); });
  connect(list_->view(), &QAbstractItemView::clicked, this, [this] { choose(); });
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setListDataset(db::Dataset* dataset) { list_->setDataset(dataset); }

db::Dataset* LookupCombo::listDataset() const { return list_->dataset(); }

void LookupCombo::setListColumns(std::vector<GridColumn> columns) { list_->setColumns(std::move(columns)); }

void LookupCombo::setKeyField(std::string field) {
  keyField_ = std::move(field);
  if (filterFields_.empty()) filterFields_ = {keyField_};
}

void LookupCombo::setFilterFields(std::vector<std::string> fields) { filterFields_ = std::move(fields); }

bool LookupCombo::setKeyValue(const QString& key) {
  setText(key);
  db::Dataset* ds = listDataset();
  if (ds == nullptr || !ds->isOpen() || keyField_.empty() || key.isEmpty()) return false;
  return ds->locate(keyField_, key.toStdString(), {true, false});
}

bool LookupCombo::listOpen() const { return popup_->isVisible(); }

QRect LookupCombo::listGeometry() const {
  const QTreeView* view = list_->view();
  int width = listWidth_;
  if (width <= 0) {
    for (int c = 0; c < view->header()->count(); ++c)
      if (!view->isColumnHidden(c)) width += view->header()->sectionSize(c);
    width += 2 * list_->frameWidth() + view->verticalScrollBar()->sizeHint().width() + 2;
  }
  width = std::max(width, this->width());
  const int rowHeight = std::max(1, view->sizeHintForRow(0) > 0 ? view->sizeHintForRow(0) : fontMetrics().height() + 8);
  // Up to rows_ rows; fewer when the (filtered) list is shorter.
  const int shown = std::clamp(list_->recordCount(), 1, std::max(1, rows_));
  int height = shown * rowHeight + 2 * list_->frameWidth() + 2;
  if (!view->isHeaderHidden()) height += view->header()->sizeHint().height();
  QPoint at = mapToGlobal(QPoint(0, this->height()));
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    if (at.y() + height > area.bottom() && mapToGlobal(QPoint(0, 0)).y() - height >= area.top())
      at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    at.setX(std::min(at.x(), std::max(area.left(), area.right() - width)));
  }
  return {at, QSize(width, height)};
}

void LookupCombo::openList() {
  if (listOpen()) return;
  popup_->setGeometry(listGeometry());
  popup_->show();
  list_->view()->setFocus(Qt::PopupFocusReason);
  // Opened on the box's value, whatever row the list's dataset stands on (and after the focus, with which a list
  // view makes its first row current).
  followText();
  if (list_->currentRow() >= 0) list_->view()->scrollTo(list_->view()->currentIndex());
  emit listOpened();
}

void LookupCombo::closeList() {
  if (!listOpen()) return;
  popup_->hide();
}

bool LookupCombo::followText() {
  db::Dataset* ds = listDataset();
  if (ds == nullptr || !ds->isOpen() || list_->recordCount() == 0) return false;
  const GridModel& shown = *list_->model();
  const int key = ds->findField(keyField_);
  const std::string wanted(text::trimmed(text().toStdString()));
  if (key >= 0 && !wanted.empty())
    for (int position = 0; position < shown.dataRowCount(); ++position) {
      const int row = shown.dataRowAt(position);
      if (text::equalNoCase(ds->value(row, key).asString(), wanted)) return list_->setCurrentRow(row);
    }
  // Typing filtered the list: its first entry is the one the text names.
  if (shown.viewFilterActive()) return list_->setCurrentRow(shown.dataRowAt(0));
  list_->clearCurrentRow();
  return false;
}

void LookupCombo::filterByText() {
  const QString typed = searchTextLeftOfCaret(*this);
  list_->setViewFilter(filterFields_, typed);
  followText();
  // The list is offered while it has an entry to choose: an empty one would only take Enter and the arrows from
  // the box.
  const bool entries = list_->recordCount() > 0;
  if (listOpen()) {
    if (entries) {
      popup_->setGeometry(listGeometry());
    } else {
      closeList();
      setFocus(Qt::PopupFocusReason);
    }
  } else if (!typed.isEmpty() && entries) {
    openList();
  }
}

void LookupCombo::leaveWithKey(const QKeyEvent& key) {
  if (list_->currentRow() >= 0) {
    // The entry shown chosen is taken as Enter takes it.
    leavingWithKey_ = true;
    choose();
    leavingWithKey_ = false;
    // A window that moved the focus on the choice itself has spent the key.
    if (window()->focusWidget() != this) return;
  } else {
    closeList();
    setFocus(Qt::PopupFocusReason);
  }
  // The key again, now in the box: it moves on as from a box whose list is closed.
  QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
  QApplication::sendEvent(this, &again);
}

void LookupCombo::focusClicked(const QPoint& globalPos) {
  QWidget* under = QApplication::widgetAt(globalPos);
  // A click on another window, or on this box itself (its drop-down button too), leaves the focus here.
  if (under == nullptr || under->window() != window() || under == this || isAncestorOf(under)) {
    setFocus(Qt::PopupFocusReason);
    return;
  }
  // As a click gives the focus: to the control under it, or the nearest one around it, that takes it by click.
  for (QWidget* w = under; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
    QWidget* proxy = w;
    while (proxy->focusProxy() != nullptr) proxy = proxy->focusProxy();
    const auto byClick = [](const QWidget* c) { return (c->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus; };
    if (w->isEnabled() && byClick(w) && byClick(proxy)) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
  }
  setFocus(Qt::PopupFocusReason);
}

void LookupCombo::choose() {
  const int row = list_->currentRow();
  db::Dataset* ds = listDataset();
  if (row < 0 || ds == nullptr || !ds->isOpen()) {
    closeList();
    return;
  }
  const int f = ds->findField(keyField_);
  const QString key = f >= 0 ? QString::fromStdString(ds->value(row, f).asString()) : QString();
  setText(key);
  closeList();
  setFocus(Qt::PopupFocusReason);
  emit keyChosen(key);
}

void LookupCombo::keyPressEvent(QKeyEvent* event) {
  const auto mods = keyModifiers(*event);
  if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && mods == Qt::AltModifier) {
    listOpen() ? closeList() : openList();
    event->accept();
    return;
  }
  Edit::keyPressEvent(event);
}

bool LookupCombo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popup_ && event->type() == QEvent::Hide) {
    emit listClosed();
    return false;
  }
  if (watched == popup_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    // A click beside the open list closes it and goes where it was aimed: another box takes the focus.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (popup_->rect().contains(mouse->position().toPoint())) return false;
    const QPoint at = mouse->globalPosition().toPoint();
    closeList();
    focusClicked(at);
    return true;
  }
  if (event->type() == QEvent::KeyRelease && (watched == popup_ || watched == list_->view())) {
    // The release of a key typed on in the box reaches the box too (its key-up handlers act on it).
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab: return false;
      default: QApplication::sendEvent(this, event); return true;
    }
  }
  if (event->type() != QEvent::KeyPress || (watched != popup_ && watched != list_->view())) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = keyModifiers(*key);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (mods == Qt::AltModifier) {
        closeList();
        setFocus(Qt::PopupFocusReason);
        return true;
      }
      return false;  // the list moves
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(); return true;
    case Qt::Key_Escape:
      closeList();
      setFocus(Qt::PopupFocusReason);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab and Shift+Tab leave the box at once: the entry shown chosen is taken (without one the list closes as
      // Esc closes it and the box keeps its text), and the key moves on from the box.
      leaveWithKey(*key);
      return true;
    default:
      // Typing goes on in the box.
      QApplication::sendEvent(this, key);
      return true;
  }
}

}  // namespace ui
