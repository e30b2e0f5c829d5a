// The spin button of an edit: two small arrow buttons beside a one-line edit that step the whole number the edit
// holds, within a range. The Up and Down keys in the edit step it as well. The edit keeps whatever the user types;
// position() reads it held within the range (a typed number above the range is taken as the range's top), and
// setPosition writes the number held so back into the edit.
#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

namespace ui {

class UpDown : public QWidget {
 public:
  explicit UpDown(QWidget* parent = nullptr);

  void setRange(int minimum, int maximum);
  int minimum() const { return min_; }
  int maximum() const { return max_; }

  // The edit whose number the buttons step (nullptr: none).
  void setAssociate(QLineEdit* edit);
  QLineEdit* associate() const { return edit_; }

  // The edit's whole number held within the range; nothing when its text (blanks around it aside) is empty or is
  // no whole number.
  std::optional<int> position() const;
  // Writes `value`, held within the range, into the edit.
  void setPosition(int value);
  // Steps the number by `steps` (an edit without a number starts from the range's bottom).
  void stepBy(int steps);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int clamp(long long value) const;

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* edit_ = nullptr;
  int min_ = 0;
  int max_ = 100;
};

}  // namespace ui
