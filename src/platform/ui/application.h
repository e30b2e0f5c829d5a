// The application object and the application-wide exception handling.
//
// An exception that no handler caught is shown the standard way: its own message in an error box (error icon,
// OK, caption: the program's name) through the current host. The program may add its own handling after that
// (the main window ends the program on its two exception classes) by installing an exception hook.
//
// Exceptions must not travel through Qt's own code, so every event handler of a window runs inside guard():
// ModalForm's button handlers and create/show handlers do this already; Application::notify catches what
// reaches the event loop anyway.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace ui {

// The program's name, the caption of the standard exception box.
inline constexpr const char* ApplicationTitle = "qjp";

// A value the user typed that cannot be taken (an amount that is no number): handleException shows its message
// as a warning captioned "Uwaga !", without the program's exception hook; the control that raised it keeps the
// focus and stores nothing.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows the exception's own message through the host, then runs the installed hook.
void handleException(std::exception_ptr e);

// Called after the standard box; the main window installs its own handling here. An empty function removes it.
void setExceptionHook(std::function<void(std::exception_ptr)> hook);

// The message of an exception: what() of a std::exception, a general text for anything else.
std::string exceptionMessage(std::exception_ptr e);

// `handler` wrapped so that an exception it raises goes to handleException instead of its caller.
std::function<void()> guard(std::function<void()> handler);

// Runs `handler` now; an exception it raises goes to handleException.
void runGuarded(const std::function<void()>& handler);

// How long a hint (a control's tool tip) stays shown, in milliseconds, for every window of the program; 0 leaves
// the platform's own time (longer texts longer). The main window sets 5000 as it is shown.
void setHintHidePause(int milliseconds);
int hintHidePause();

// The program's application object: Polish texts in Qt's own dialogs, every window kept within the screen
// (keepWindowsOnScreen), and exceptions that reach the event loop handled by handleException.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
