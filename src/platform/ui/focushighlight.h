// The focused editor is shown yellow. While its drop-down list or calendar is open, the editor has lost the
// focus to that pop-up and shows the window colour again; it turns yellow when the pop-up closes.
#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The colour of the focused editor.
inline const QColor FocusColour{255, 255, 0};

// Makes `editor` yellow while it has the focus. Idempotent.
void installFocusHighlight(QWidget* editor);

}  // namespace ui
