// The status line and its key-state panel.
#include "statusbar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTimerEvent>

#include "skin.h"

namespace ui {

namespace {

// Whether any keyboard light whose name ends in `suffix` is on.
bool lightOn(const QString& suffix) {
  // The directory is listed once per run, while the brightness is read anew on each call. Without
  // the directory the list is empty and each light counts as off.
  static const QStringList lights = QDir("/sys/class/leds").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& name : lights) {
    if (!name.endsWith(suffix)) continue;
    QFile f("/sys/class/leds/" + name + "/brightness");
    // The file holds a number and a line end, such as "1\n". Text that is no number gives 0, and a
    // file that cannot be opened is passed over, so another keyboard's light can still decide.
    if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0) return true;
  }
  return false;
}

}  // namespace

// Leaves overwrite false, as no light tells it; with this source the panel shows "INS".
KeyStates systemKeyStates() {
  KeyStates s;
  s.caps = lightOn("::capslock");
  s.num = lightOn("::numlock");
  s.scroll = lightOn("::scrolllock");
  return s;
}

KeyStatePanel::KeyStatePanel(QWidget* parent) : QWidget(parent), source_(systemKeyStates) {
  setObjectName("KeyStatePanel");
}

// Reads the new source at once instead of waiting for the next tick. An empty function counts as
// all states off.
void KeyStatePanel::setSource(std::function<KeyStates()> source) {
  source_ = std::move(source);
  refresh();
}

void KeyStatePanel::refresh() {
  const KeyStates s = source_ ? source_() : KeyStates();
  // Spares a repaint on ticks that bring nothing new. A member added to KeyStates has to be
  // compared here too, or its change would not show.
  const bool changed =
      s.caps != states_.caps || s.num != states_.num || s.scroll != states_.scroll || s.overwrite != states_.overwrite;
  states_ = s;
  if (changed) update();
}

QString KeyStatePanel::text() const {
  QStringList lit;
  if (states_.caps) lit << "CAPS";
  if (states_.num) lit << "NUM";
  if (states_.scroll) lit << "SCRL";
  lit << (states_.overwrite ? "OVR" : "INS");
  return lit.join(' ');
}

QSize KeyStatePanel::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  // The 14 per cell is the padding of 12 and the gap of 2 that paintEvent uses; change them
  // together.
  return {fm.horizontalAdvance("CAPS") + fm.horizontalAdvance("NUM") + fm.horizontalAdvance("SCRL") +
              fm.horizontalAdvance("OVR") + 4 * 14,
          fm.height() + 4};
}

void KeyStatePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm = fontMetrics();
  const struct {
    const char* caption;
    bool on;
  } cells[] = {{"CAPS", states_.caps},
               {"NUM", states_.num},
               {"SCRL", states_.scroll},
               {states_.overwrite ? "OVR" : "INS", true}};
  int x = 0;
  for (const auto& c : cells) {
    const int w = fm.horizontalAdvance(c.caption) + 12;
    // drawRect's outline reaches one pixel past the rectangle's height, so height() - 1 keeps the
    // bottom line inside the widget.
    const QRect cell(x, 0, w, height() - 1);
    p.setPen(currentSkin().colours.statusLine);
    p.drawRect(cell);
    p.setPen(c.on ? palette().color(QPalette::WindowText) : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(cell, Qt::AlignCenter, c.caption);
    x += w + 2;
  }
}

void KeyStatePanel::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer_) refresh();
}

void KeyStatePanel::showEvent(QShowEvent*) {
  refresh();
  // A window can get a show event again without a hide between; the check keeps a second timer
  // from starting and the first one's id from being lost.
  if (timer_ == 0) timer_ = startTimer(500);
}

void KeyStatePanel::hideEvent(QHideEvent*) {
  if (timer_ != 0) killTimer(timer_);
  timer_ = 0;
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setObjectName("StatusBar1"); }

namespace {

// A text panel of a given width that gives way when the window is too narrow for all panels.
class TextPanel : public QLabel {
 public:
  TextPanel(int width, QWidget* parent) : QLabel(parent), width_(width) {
    // Keeps the minimum from exceeding the maximum: a width of 100 may shrink to 40, a width of 20
    // stays 20.
    setMinimumWidth(std::min(width, 40));
    setMaximumWidth(width);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  // The hint ignores the text's length, so a new text does not shift the neighbouring panels.
  QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {std::min(width_, 40), QLabel::minimumSizeHint().height()}; }
  int askedWidth() const { return width_; }
  void setWidth(int width) {
    width_ = width;
    setMinimumWidth(std::min(width, 40));
    setMaximumWidth(width);
    updateGeometry();
  }

 private:
  int width_;
};

}  // namespace

int StatusBar::addTextPanel(int width) {
  auto* panel = new TextPanel(width, this);
  // Taken before push_back, so the size is the new panel's index, the same number the method
  // returns.
  panel->setObjectName(QString("Panel%1").arg(panels_.size()));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setContentsMargins(4, 0, 4, 0);
  addWidget(panel);
  panels_.push_back(panel);
  return static_cast<int>(panels_.size()) - 1;
}

void StatusBar::setPanelWidth(int panel, int width) {
  if (panel < 0 || panel >= panelCount()) return;
  // The width belongs to TextPanel, while panels_ holds plain labels, hence the cast.
  if (auto* p = dynamic_cast<TextPanel*>(panels_[static_cast<std::size_t>(panel)])) p->setWidth(width);
}

int StatusBar::panelWidth(int panel) const {
  if (panel < 0 || panel >= panelCount()) return 0;
  const auto* p = dynamic_cast<const TextPanel*>(panels_[static_cast<std::size_t>(panel)]);
  return p != nullptr ? p->askedWidth() : 0;
}

void StatusBar::setPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < panelCount()) panels_[static_cast<std::size_t>(panel)]->setText(text);
}

QString StatusBar::panelText(int panel) const {
  return panel >= 0 && panel < panelCount() ? panels_[static_cast<std::size_t>(panel)]->text() : QString();
}

KeyStatePanel* StatusBar::addKeyStatePanel() {
  auto* panel = new KeyStatePanel(this);
  // Permanent widgets sit at the right end and stay visible during temporary messages. This panel
  // is not in panels_, so it takes no number.
  addPermanentWidget(panel);
  return panel;
}

}  // namespace ui
