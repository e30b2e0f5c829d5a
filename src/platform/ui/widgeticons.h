// Icons the widget set draws itself, so that buttons given no picture still look alike and tidy: a rounded
// square in a colour of the caption with the caption's first letter.
#pragma once

#include <QIcon>
#include <QString>

namespace ui {

// The caption without "&" marks and surrounding blanks ("&Nowy   <Ins>" -> "Nowy   <Ins>").
QString plainCaption(const QString& caption);

// A square icon of `size` pixels for a button captioned `caption`.
QIcon letterIcon(const QString& caption, int size);

}  // namespace ui
