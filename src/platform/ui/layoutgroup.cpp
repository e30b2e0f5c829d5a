// Layout groups and items.
#include "layoutgroup.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "skin.h"

namespace ui {

// Builds captioned rows and framed, foldable groups for laying out a window. A LayoutItem puts a
// label beside or above one control; a LayoutGroup stacks a caption bar over a body that takes
// items, plain widgets and nested groups. A click on the bar reaches the group through
// eventFilter, which announces it and then toggles the fold through setCollapsed. Captions are
// mirrored in the "text" property, so the setters update label and property together.
LayoutItem::LayoutItem(const QString& caption, QWidget* control, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), control_(control) {
  auto* box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(orientation == Qt::Horizontal ? 6 : 2);
  label_ = new QLabel(caption, this);
  label_->setBuddy(control);
  box->addWidget(label_);
  box->addWidget(control, 1);
  label_->setVisible(!caption.isEmpty());
  setProperty("text", caption);
}

void LayoutItem::setCaption(const QString& caption) {
  label_->setText(caption);
  label_->setVisible(!caption.isEmpty());
  setProperty("text", caption);
}

QString LayoutItem::caption() const { return label_->text(); }

void LayoutItem::setCaptionWidth(int pixels) { label_->setFixedWidth(pixels); }

LayoutGroup::LayoutGroup(const QString& caption, QWidget* parent, Qt::Orientation orientation) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  bar_ = new QWidget(this);
  bar_->setObjectName("Caption");
  // Without this the bar would not paint the Window colour that colourCaptionBar puts in its
  // palette.
  bar_->setAutoFillBackground(true);
  colourCaptionBar();
  bar_->setCursor(Qt::PointingHandCursor);
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(6, 3, 6, 3);
  barRow->setSpacing(4);
  arrow_ = new QLabel(bar_);
  arrow_->setFixedWidth(12);
  caption_ = new QLabel(caption, bar_);
  QFont f = caption_->font();
  f.setBold(true);
  caption_->setFont(f);
  barRow->addWidget(arrow_);
  barRow->addWidget(caption_, 1);
  // The bar is a plain QWidget, so its clicks are caught here; those on the arrow and caption
  // labels pass up to it because plain labels ignore mouse presses and releases.
  bar_->installEventFilter(this);
  column->addWidget(bar_);

  body_ = new QWidget(this);
  content_ = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, body_);
  content_->setContentsMargins(8, 6, 8, 6);
  content_->setSpacing(4);
  column->addWidget(body_, 1);
  // The caption's buddy is the body, whose focus proxy is set when content is added, so a mnemonic
  // in the caption leads to a control inside.
  caption_->setBuddy(body_);
  bar_->setVisible(!caption.isEmpty());
  setProperty("text", caption);
  updateArrow();
}

void LayoutGroup::setCaption(const QString& caption) {
  // Unlike an item's label, the bar is not shown or hidden by its text here; after construction
  // setCaptionVisible decides that.
  caption_->setText(caption);
  setProperty("text", caption);
}

QString LayoutGroup::caption() const { return caption_->text(); }

void LayoutGroup::setCaptionVisible(bool on) {
  bar_->setVisible(on);
  setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void LayoutGroup::setCollapsible(bool on) {
  // A group that loses its arrow keeps its state: the user can no longer fold or unfold it.
  collapsible_ = on;
  updateArrow();
}

void LayoutGroup::setCollapsed(bool collapsed) {
  // Leaving early when nothing changes keeps collapsedChanged to real changes, so a handler that
  // sets the same state again does not loop.
  if (collapsed == collapsed_) return;
  collapsed_ = collapsed;
  body_->setVisible(!collapsed);
  updateArrow();
  emit collapsedChanged(collapsed);
}

void LayoutGroup::updateArrow() {
  arrow_->setVisible(collapsible_);
  // The text is set even while the arrow is hidden, so it is already right when the group becomes
  // collapsible: pointing right when folded, down when open.
  arrow_->setText(collapsed_ ? QString::fromUtf8("\u25B8") : QString::fromUtf8("\u25BE"));
}

LayoutItem* LayoutGroup::addItem(const QString& name, const QString& caption, QWidget* control) {
  auto* item = new LayoutItem(caption, control, body_);
  item->setObjectName(name);
  content_->addWidget(item);
  // The first control added becomes the proxy and later ones leave it alone, so focus given to the
  // body lands near the top.
  if (body_->focusProxy() == nullptr) body_->setFocusProxy(control);
  return item;
}

void LayoutGroup::addWidget(QWidget* widget, int stretch) {
  content_->addWidget(widget, stretch);
  // A widget that takes no focus, such as a plain label, is passed over and the proxy stays open
  // for the next one.
  if (body_->focusProxy() == nullptr && widget->focusPolicy() != Qt::NoFocus) body_->setFocusProxy(widget);
}

LayoutGroup* LayoutGroup::addGroup(const QString& name, const QString& caption, Qt::Orientation orientation) {
  // The nested group is a child of the body, so folding the outer group hides it while its own
  // fold state stays as it was.
  auto* group = new LayoutGroup(caption, body_, orientation);
  group->setObjectName(name);
  content_->addWidget(group);
  return group;
}

bool LayoutGroup::eventFilter(QObject* watched, QEvent* event) {
  // The release must fall inside the bar, so a user can press, drag away and let go without
  // folding the group.
  if (watched == bar_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      bar_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    // Emitted before the toggle and for groups that do not fold as well, so a handler still sees
    // the old state.
    emit captionClicked();
    if (collapsible_) setCollapsed(!collapsed_);
    return true;
  }
  return false;
}

// The caption bar in the colours of the current skin.
void LayoutGroup::colourCaptionBar() {
  QPalette pal = bar_->palette();
  pal.setColor(QPalette::Window, currentSkin().colours.panelHeader);
  pal.setColor(QPalette::WindowText, currentSkin().colours.panelHeaderText);
  bar_->setPalette(pal);
}

void LayoutGroup::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // Only the background is compared with the skin, which avoids setting the bar's palette again on
  // changes that leave its colour right.
  if (event->type() == QEvent::PaletteChange && bar_ != nullptr &&
      bar_->palette().color(QPalette::Window) != currentSkin().colours.panelHeader)
    colourCaptionBar();
}

}  // namespace ui
