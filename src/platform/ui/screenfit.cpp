// Windows that fit the screen they are shown on.
#include "screenfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// The name of the scroll area a window's content moves into when it cannot shrink into the screen.
constexpr const char* ScrollAreaName = "ScreenFitScroll";

// Moves the content of a window whose layout cannot shrink into `room` into a scroll area that fills the window,
// so that the window can take the size of the room and its content scrolls. The layout keeps every control it
// manages, their names and their order; the window loses the minimum and maximum its layout gave it. Once per
// window: false when the window has no layout or scrolls already.
bool scrollContent(QWidget& window) {
  QLayout* layout = window.layout();
  if (layout == nullptr || window.findChild<QScrollArea*>(ScrollAreaName, Qt::FindDirectChildrenOnly) != nullptr)
    return false;
  // Moving a control to another parent takes its focus away: the control that had it gets it back.
  QWidget* focused = window.focusWidget();
  auto* content = new QWidget;
  content->setObjectName("ScreenFitContent");
  // The content takes the layout over, with every widget it manages.
  content->setLayout(layout);
  // The controls the layout does not manage (a list laid over a box) scroll with the rest, shown as they were.
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == content || child->isWindow()) continue;
    const bool shown = !child->isHidden();
    child->setParent(content);
    if (shown) child->show();
  }
  auto* scroll = new QScrollArea(&window);
  scroll->setObjectName(ScrollAreaName);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* outer = new QVBoxLayout(&window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  if (window.isVisible()) scroll->show();
  if (focused != nullptr && focused != &window) focused->setFocus(Qt::OtherFocusReason);
  return true;
}

// Whether the window manager has framed the shown window (a window without a title bar and borders counts as
// framed: nothing more will come).
bool framed(const QWidget& window) {
  return window.frameGeometry().size() != window.size() || window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// A shown window whose frame was not known yet.
constexpr const char* AwaitingFrameProperty = "screenFitAwaitingFrame";
// A window that fits itself when it is shown.
constexpr const char* FitsItselfProperty = "screenFitFitsItself";

// The application's event filter behind keepWindowsOnScreen.
class ScreenKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(object);
    if (!window->isWindow()) return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    switch (event->type()) {
      case QEvent::Show:
        window->setProperty(AwaitingFrameProperty, !framed(*window));
        if (!window->property(FitsItselfProperty).toBool()) fitToScreen(*window);
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::WindowActivate:
      case QEvent::ActivationChange:
      case QEvent::Enter: afterShow(*window, event->type()); break;
      default: break;
    }
    return false;
  }

 private:
  static void afterShow(QWidget& window, QEvent::Type type) {
    if (!window.isVisible() || !framed(window)) return;
    if (window.property(AwaitingFrameProperty).toBool()) {
      window.setProperty(AwaitingFrameProperty, false);
      fitToScreen(window);
      return;
    }
    if (type != QEvent::Move && type != QEvent::Resize) return;
    // The window manager placed the framed window with its caption over the area's edge.
    const QRect area = availableArea(window), frame = window.frameGeometry();
    if (!area.isEmpty() && (frame.top() < area.top() || frame.left() < area.left())) fitToScreen(window);
  }
};

}  // namespace

QRect availableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool exceedsScreen(const QWidget& window, QSize size) {
  const QRect area = availableArea(window);
  if (area.isEmpty()) return false;
  return size.width() > area.width() || size.height() > area.height();
}

void fitToScreen(QWidget& window) {
  if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QRect area = availableArea(window);
  if (area.isEmpty()) return;
  // The title bar and borders, as the window manager drew them (none before the window is shown).
  const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : QSize(0, 0);
  const QSize room = area.size() - frame;
  // A layout that cannot shrink into the room: its content scrolls inside a window that does fit.
  if (const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
      least.width() > room.width() || least.height() > room.height()) {
    const QSize before = window.size();
    if (scrollContent(window))
      window.resize(before.boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
  }
  const QSize wanted(std::max(window.minimumWidth(), std::min(window.width(), room.width())),
                     std::max(window.minimumHeight(), std::min(window.height(), room.height())));
  if (wanted != window.size()) window.resize(wanted);
  if (!window.isVisible()) return;
  // Back inside the area: the close box and the buttons at the right and bottom stay reachable.
  QRect placed = window.frameGeometry();
  placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
  placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
  if (placed.topLeft() != window.frameGeometry().topLeft()) window.move(placed.topLeft());
}

void fitsItselfWhenShown(QWidget& window) { window.setProperty(FitsItselfProperty, true); }

void keepWindowsOnScreen(QCoreApplication& app) {
  constexpr const char* name = "ScreenKeeper";
  if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* keeper = new ScreenKeeper(&app);
  keeper->setObjectName(name);
  app.installEventFilter(keeper);
}

}  // namespace ui
