// Focus colour of the editors: one event filter shared by every editor; each editor keeps its own palette as a
// property while it is highlighted.
#include "focushighlight.h"

#include <QEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

const char* const SavedPalette = "qjpPaletteBeforeFocus";
const char* const Installed = "qjpFocusHighlight";

class Highlighter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr) return false;
    if (event->type() == QEvent::FocusIn) {
      if (!w->property(SavedPalette).isValid()) w->setProperty(SavedPalette, QVariant::fromValue(w->palette()));
      QPalette p = w->palette();
      p.setColor(QPalette::Base, FocusColour);
      p.setColor(QPalette::Button, FocusColour);
      // Dark text on the yellow box whatever the skin.
      p.setColor(QPalette::Text, Qt::black);
      p.setColor(QPalette::ButtonText, Qt::black);
      w->setPalette(p);
    } else if (event->type() == QEvent::FocusOut) {
      const QVariant saved = w->property(SavedPalette);
      if (saved.isValid()) {
        w->setPalette(saved.value<QPalette>());
        w->setProperty(SavedPalette, QVariant());
      }
    }
    return false;
  }
};

Highlighter& highlighter() {
  static Highlighter h;
  return h;
}

}  // namespace

void installFocusHighlight(QWidget* editor) {
  if (editor->property(Installed).toBool()) return;
  editor->setProperty(Installed, true);
  editor->installEventFilter(&highlighter());
}

}  // namespace ui
