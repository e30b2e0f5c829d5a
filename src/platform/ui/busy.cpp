// The busy cursor, the wait label and the progress bar of long runs.
#include "busy.h"

#include <QApplication>
#include <QProgressBar>

#include "skin.h"

namespace ui {

// Shows a long run's state through scope objects whose destructors undo their constructors;
// override cursors stack up in Qt, so nested scopes are fine.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

WaitLabel::WaitLabel(QWidget* parent) : QLabel(QString::fromUtf8(WaitText), parent) {
  setObjectName("WaitLabel");
  QFont f = font();
  f.setBold(true);
  setFont(f);
  setAlertText(*this, true);
  hide();
}

BusyScope::BusyScope(QWidget* waitLabel) : label_(waitLabel) {
  if (label_ == nullptr) return;
  label_->show();
  label_->raise();
  // Painted synchronously here, because a paint event would wait until the run returned to the
  // event loop.
  label_->repaint();
}

BusyScope::~BusyScope() {
  if (label_ != nullptr) label_->hide();
}

void setProgress(QProgressBar& bar, int value) {
  bar.setValue(value);
  bar.repaint();
}

}  // namespace ui
