// What a long run shows: the hourglass cursor, the label "Proszę czekać ...", and a progress bar that is
// painted as it moves (the run does not return to the event loop until it ends).
#pragma once

#include <QLabel>

class QProgressBar;

namespace ui {

inline constexpr const char* WaitText = "Proszę czekać ...";

// The hourglass for the life of the object.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The hidden label "Proszę czekać ..." of a window.
class WaitLabel : public QLabel {
 public:
  explicit WaitLabel(QWidget* parent = nullptr);
};

// The hourglass, and `waitLabel` shown and painted at once, for the life of the object; the label is hidden
// again at its end.
class BusyScope {
 public:
  explicit BusyScope(QWidget* waitLabel = nullptr);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyCursor cursor_;
  QWidget* label_;
};

// Sets the bar's value and paints it now.
void setProgress(QProgressBar& bar, int value);

}  // namespace ui
