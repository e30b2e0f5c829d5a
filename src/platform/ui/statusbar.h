// The status line of the windows: text panels of fixed widths (numbered from 0) and a key-state panel that shows
// "CAPS", "NUM", "SCRL" and "OVR" or "INS", lit while the lock is on. The lock states come from the machine's
// keyboard lights; a test gives its own source.
#pragma once

#include <QStatusBar>
#include <QString>
#include <functional>
#include <vector>

class QLabel;

namespace ui {

struct KeyStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
  bool overwrite = false;
};

// The lock lights of the machine's keyboard (Linux: /sys/class/leds); all off when they cannot be read.
KeyStates systemKeyStates();

class KeyStatePanel : public QWidget {
 public:
  explicit KeyStatePanel(QWidget* parent = nullptr);
  // Where the states come from (default systemKeyStates); read again every half second while shown.
  void setSource(std::function<KeyStates()> source);
  void refresh();
  KeyStates states() const { return states_; }
  // The captions that are lit, in order ("CAPS NUM INS").
  QString text() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::function<KeyStates()> source_;
  KeyStates states_;
  int timer_ = 0;
};

class StatusBar : public QStatusBar {
 public:
  explicit StatusBar(QWidget* parent = nullptr);
  // A text panel of `width` pixels; returns its number.
  int addTextPanel(int width);
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  // The width a text panel asks for (its width in a bar wide enough).
  void setPanelWidth(int panel, int width);
  int panelWidth(int panel) const;
  int panelCount() const { return static_cast<int>(panels_.size()); }
  KeyStatePanel* addKeyStatePanel();

 private:
  std::vector<QLabel*> panels_;
};

}  // namespace ui
