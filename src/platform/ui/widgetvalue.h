// What a control shows and how a script sets it, for every kind of control the windows use.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// Edits: the text shown (a masked edit's editing text); lists: the chosen item's text; spin edits: the text;
// check boxes and radio buttons: "1" or "0"; radio groups: the chosen item's text; other buttons, labels: their
// text; groups: their title; memos: their plain text; a window: its caption.
QString widgetText(const QWidget* w);

// Sets the value the way the user would leave it (an edit's text replaced and reported as edited; a list's item
// chosen by its text and reported as activated; a check box clicked when it differs; a radio group's item clicked
// by its text). Returns what went wrong, or an empty text.
QString setWidgetValue(QWidget* w, const QString& value);

}  // namespace ui
