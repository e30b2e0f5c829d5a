// Windows that fit the screen they are shown on: the available area of the screen (without the desktop's
// panels), whether a size exceeds it, and the bound every top-level window and dialog keeps to (a window never
// grows past the available area, whatever its layout asks for, as long as its minimum size allows, and its frame
// - caption and close box included - stays inside that area).
#pragma once

#include <QRect>
#include <QSize>

class QCoreApplication;
class QWidget;

namespace ui {

// The available area of the screen the window is on (before it is shown: the screen it will be shown on).
QRect availableArea(const QWidget& window);

// True when `size` (the window's size without its frame) is wider or taller than the available area.
bool exceedsScreen(const QWidget& window, QSize size);

// Shrinks a top-level window larger than the available area (its frame included) to that area, not below the
// window's minimum size, and moves it inside the area. A window whose layout cannot shrink that far (its
// minimum is wider or taller than the area) has its content moved into a scroll area first, so that its caption,
// close box and size stay on the screen and the content scrolls. Does nothing to a maximised or full-screen window.
void fitToScreen(QWidget& window);

// Keeps every top-level window and dialog of the application (popups, tool windows and hints aside) within the
// available area, however it is opened: each is fitted (fitToScreen) when it is shown; again at its first event
// after the window manager framed it, which happens after it is shown and often without a move or resize of the
// window (a window left at the position it asked for then has its caption above that position, out of reach);
// and whenever the window manager moves its frame over the area's top or left edge. Installed once, by the
// application object.
void keepWindowsOnScreen(QCoreApplication& app);

// Marks a window that fits itself as it is shown, once its show handler has laid it out (the modal forms): the
// application then leaves it alone until the window manager has framed it.
void fitsItselfWhenShown(QWidget& window);

}  // namespace ui
