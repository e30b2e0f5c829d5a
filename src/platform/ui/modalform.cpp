// The modal window and its close protocol.
#include "modalform.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPushButton>

#include "application.h"
#include "screenfit.h"

namespace ui {

// Turns clicks, the title bar and Esc into a value in modalResult_, which processModalResult later
// acts on by closing the window or by clearing the value. Esc goes through the cancel button's
// click, so it takes the same path as the mouse. abandon goes round this path: it hides the window
// with neither FormCloseQuery nor FormClose.
ModalForm::ModalForm(const QString& formName, QWidget* owner) : QDialog(owner) {
  setObjectName(formName);
  // Windows are released by their creator, never by Qt.
  setAttribute(Qt::WA_DeleteOnClose, false);
  fitsItselfWhenShown(*this);
}

void ModalForm::runCreate() {
  runGuarded([this] { FormCreate(); });
}

void ModalForm::processModalResult() {
  // hide() leaves modalResult_ set, so the visibility test is what stops a second call from
  // running FormClose again.
  if (modalResult_ == mrNone || !isVisible()) return;
  bool canClose = true;
  runGuarded([&] { canClose = FormCloseQuery(); });
  if (!canClose) {
    modalResult_ = mrNone;
    return;
  }
  runGuarded([this] { FormClose(); });
  // Read after FormClose, which may still change modalResult_; a value other than mrOk, such as
  // mrCancel, becomes Rejected.
  setResult(modalResult_ == mrOk ? QDialog::Accepted : QDialog::Rejected);
  hide();
}

void ModalForm::abandon() {
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  setResult(QDialog::Rejected);
  hide();
}

void ModalForm::onClick(QAbstractButton* button, std::function<void()> handler, int result) {
  QObject::connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler), result] {
    if (result != mrNone) modalResult_ = result;
    if (handler) runGuarded(handler);
  });
}

void ModalForm::setDefaultButton(QPushButton* button) {
  for (auto* b : findChildren<QPushButton*>()) {
    b->setDefault(b == button);
    b->setAutoDefault(b == button);
  }
}

void ModalForm::hideCloseButton() {
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                 ~Qt::WindowContextHelpButtonHint);
}

void ModalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) runGuarded([this] { FormShow(); });
  fitToScreen(*this);
}

void ModalForm::closeEvent(QCloseEvent* event) {
  // The close button of the title bar: the modal loop closes the window through the close query.
  event->ignore();
  // A hidden window keeps the result it closed with, so a late close event does not turn mrOk into
  // mrCancel.
  if (isVisible()) modalResult_ = mrCancel;
}

void ModalForm::reject() {
  if (cancelButton_ != nullptr && cancelButton_->isVisible() && cancelButton_->isEnabled()) cancelButton_->click();
}

}  // namespace ui
