// Widgets as the windows make them: every control carries the object name of the component it stands for, which
// the scenarios and the key conventions find it by, so a window names each control as it creates it.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "ui/qtext.h"

namespace ui {

// The widget with its object name set, for building and naming in one expression.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// A push button of `parent` named `name` with `caption` and, when `hint` is given, the hint as its tool tip. A
// button that must not become the dialog's default when it has the focus (a window whose Enter moves between
// boxes) passes autoDefault false.
inline QPushButton* button(QWidget* parent, const char* name, std::string_view caption, const char* hint = nullptr,
                           bool autoDefault = true) {
  auto* b = named(new QPushButton(qs(caption), parent), name);
  if (hint != nullptr) b->setToolTip(QString::fromUtf8(hint));
  if (!autoDefault) b->setAutoDefault(false);
  return b;
}

// A pop-up menu of `parent` named `name`, with an action for each {object name, caption} of `items` in their order;
// an action triggered calls `run` with its object name.
inline QMenu* commandMenu(QWidget* parent, const char* name, std::span<const std::pair<const char*, const char*>> items,
                          const std::function<void(const QString&)>& run) {
  auto* menu = named(new QMenu(parent), name);
  for (const auto& [item, caption] : items) {
    QAction* action = named(menu->addAction(QString::fromUtf8(caption)), item);
    QObject::connect(action, &QAction::triggered, menu, [run, item = QString(item)] { run(item); });
  }
  return menu;
}

}  // namespace ui
