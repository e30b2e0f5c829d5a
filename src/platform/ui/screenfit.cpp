// Windows that fit the screen they are shown on.
#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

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

}  // namespace ui
