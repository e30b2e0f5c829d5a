// A radio group: a framed caption over a row (or column) of radio buttons, one of which is chosen. The window
// reads and sets the choice by its index (-1: none) and is told when the choice changes, by the user or by the
// program (the desktop's "properties change" event). Scripts set and read it by the chosen item's text.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
             Qt::Orientation orientation = Qt::Horizontal);

  int count() const { return static_cast<int>(buttons_.size()); }
  QString item(int index) const;
  QRadioButton* button(int index) const;

  // The chosen item, -1 when none is.
  int itemIndex() const;
  // Chooses the item (-1: none); the change handler runs when the choice changed.
  void setItemIndex(int index);
  // The chosen item's text, "" when none is.
  QString itemText() const;
  // Chooses the item of that text, as a click on it; false when there is none.
  bool chooseText(const QString& text);

  // Runs after every change of the choice.
  void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void changed();

  QButtonGroup* group_;
  std::vector<QRadioButton*> buttons_;
  std::function<void()> onChange_;
  int last_ = -1;
};

}  // namespace ui
