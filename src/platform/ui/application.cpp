// Application object and exception handling.
#include "application.h"

#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QToolTip>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "host.h"
#include "screenfit.h"

namespace ui {

namespace {

// Turns uncaught exceptions into message boxes, and sets up the Qt application with its locale,
// translations and hint timing. runGuarded, guard and Application::notify catch at the edge of a
// handler or event and pass the exception to handleException, which shows the box and then calls
// the installed hook. The hook and the hint pause are shared by the whole program.
std::function<void(std::exception_ptr)>& hook() {
  static std::function<void(std::exception_ptr)> h;
  return h;
}

}  // namespace

std::string exceptionMessage(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "Wystąpił nieoczekiwany błąd.";
  }
}

void handleException(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const InputError& input) {
    host().message(Icon::Warning, Buttons::Ok, "Uwaga !", input.what());
    return;
  } catch (...) {}
  host().message(Icon::Error, Buttons::Ok, ApplicationTitle, exceptionMessage(e));
  if (hook()) {
    // The hook's own failures must not loop back here.
    try {
      hook()(e);
    } catch (...) {
      host().message(Icon::Error, Buttons::Ok, ApplicationTitle, exceptionMessage(std::current_exception()));
    }
  }
}

void setExceptionHook(std::function<void(std::exception_ptr)> h) { hook() = std::move(h); }

void runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    handleException(std::current_exception());
  }
}

std::function<void()> guard(std::function<void()> handler) {
  return [handler = std::move(handler)] { runGuarded(handler); };
}

namespace {

int hintPause = 0;

// Shows the hints of controls for the program's hint pause instead of the platform's time.
class HintPause : public QObject {
 public:
  using QObject::QObject;

 protected:
  // The filter sits on the application and sees events of objects that are not widgets too, hence
  // the type check before the cast. A control with its own tip duration (0 or more) keeps it.
  // Returning true stops the control from showing the tip a second time with the platform's time.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || hintPause <= 0 || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty() || widget->toolTipDuration() >= 0) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, QRect(), hintPause);
    return true;
  }
};

}  // namespace

void setHintHidePause(int milliseconds) {
  static QPointer<HintPause> filter;
  hintPause = std::max(0, milliseconds);
  // Before the application exists just the value is stored, and a later call must install the
  // filter. Once installed it stays; a pause of 0 makes it let events through. The QPointer turns
  // null when the application deletes the filter.
  if (filter == nullptr && hintPause > 0 && QCoreApplication::instance() != nullptr) {
    filter = new HintPause(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

int hintHidePause() { return hintPause; }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle);
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  keepWindowsOnScreen(*this);
  // Qt's own dialogs (file dialog, calendar) in Polish when the translations are installed.
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Polish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    handleException(std::current_exception());
    // False tells Qt that the event was not handled; the loop goes on after the box.
    return false;
  }
}

}  // namespace ui
