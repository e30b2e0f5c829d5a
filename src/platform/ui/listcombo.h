// A drop-down list that accepts only its own items: typing does not change the choice; optionally "." or Delete
// act as Enter (the key conventions then move on). Alt+Down and Alt+Up open the list. Yellow while focused,
// the window colour while its list is open.
#pragma once

#include <QComboBox>

namespace ui {

class ListCombo : public QComboBox {
 public:
  explicit ListCombo(QWidget* parent = nullptr);

  void setDotActsAsEnter(bool on) { dotActsAsEnter_ = on; }
  void setDeleteActsAsEnter(bool on) { deleteActsAsEnter_ = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool dotActsAsEnter_ = false;
  bool deleteActsAsEnter_ = false;
};

}  // namespace ui
