// The modal window of the program and its hand-over protocol.
//
// 1. The caller sets the program-wide variables the window reads.
// 2. It creates the window with ui::create<Window>(...): the constructor builds the controls, then FormCreate
//    runs (a virtual call from a constructor would not reach the window's own FormCreate, so creation has two
//    phases). FormCreate may set a modal result: the caller then does not show the window. A window may also do
//    all its work in FormCreate and be released without being shown.
// 3. It shows the window with ui::host().showModal(window); FormShow runs each time the window is shown.
// 4. A button given a modal result sets it when clicked, before its click handler runs; a handler may set a
//    modal result to close the window or put mrNone back to keep it open. The window's modal loop then asks
//    FormCloseQuery (false refuses the close and resets the result to mrNone) and runs FormClose, where the
//    window sets DialogAccepted from its modal result and writes its results. The window close button of the
//    title bar counts as mrCancel; Esc clicks the cancel button when the window has one and does nothing
//    otherwise.
// 5. The caller releases the window (the unique_ptr) and reads the variables.
//
// The window's objectName is its class name ("TDataQueryDlgH"); scripts address windows and controls by it.
// Handlers run through ui::guard: an exception they raise is shown by the application's exception handling and
// does not travel through Qt.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <utility>

#include "host.h"

class QAbstractButton;
class QPushButton;

namespace ui {

class ModalForm : public QDialog {
 public:
  // The modal result: mrNone while the window is open and nothing closes it.
  int modalResult() const { return modalResult_; }
  void setModalResult(int result) { modalResult_ = result; }
  bool accepted() const { return modalResult_ == mrOk; }

  // The modal loop's check after each event: with a modal result set, asks FormCloseQuery, then runs FormClose
  // and hides the window. Does nothing while the result is mrNone or the window is hidden.
  void processModalResult();

  // Hides the window without asking it or running its close handler (the program is ending, or a script
  // gave up on it); the modal result becomes mrCancel when none was set.
  void abandon();

  // Runs FormCreate (guarded). Called once by ui::create.
  void runCreate();

  // The button that Esc clicks (nullptr: Esc does nothing).
  void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }
  QAbstractButton* cancelButton() const { return cancelButton_; }

 protected:
  // `formName` is the window's class name; `owner` the window it is shown over (nullptr: the application).
  explicit ModalForm(const QString& formName, QWidget* owner = nullptr);

  // The handlers of the window, with the names its description uses.
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}

  // Connects a button: a click sets `result` (when not mrNone), then runs `handler` (guarded).
  void onClick(QAbstractButton* button, std::function<void()> handler, int result = mrNone);
  // A button that only sets a modal result.
  void setButtonResult(QAbstractButton* button, int result) { onClick(button, {}, result); }

  // Enter clicks this button when the focused control does not use Enter itself.
  void setDefaultButton(QPushButton* button);

  // The title bar shows no close button.
  void hideCloseButton();

  // Shown, the window is brought within the screen's available area (ui::fitToScreen) after FormShow has laid it
  // out; the application keeps it there once the window manager has framed it (ui::keepWindowsOnScreen).
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc

 private:
  int modalResult_ = mrNone;
  QAbstractButton* cancelButton_ = nullptr;
};

// Creates a window in its two phases (constructor, then FormCreate).
template <class Form, class... Args>
std::unique_ptr<Form> create(Args&&... args) {
  static_assert(std::is_base_of_v<ModalForm, Form>);
  std::unique_ptr<Form> form(new Form(std::forward<Args>(args)...));
  static_cast<ModalForm&>(*form).runCreate();
  return form;
}

}  // namespace ui
