// The navigation bar.
#include "navbar.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "skin.h"
#include "widgeticons.h"

namespace ui {

namespace {

// The bar's style sheet in the colours of the current skin.
QString navStyle() {
  // The colours are read on each call, so the text differs after a skin change; changeEvent
  // compares it with the sheet in use to see whether to set it again.
  const SkinColours& c = currentSkin().colours;
  return QString(
             "ui--NavBar, QWidget#NavBar { background: %1; }"
             "QLabel[navGroup=\"true\"] { background: %2; color: %3; font-weight: bold; padding: 5px 8px; }"
             "QToolButton[navLink=\"true\"] { border: none; padding: 3px 10px; color: %4; text-align: left; }"
             "QToolButton[navLink=\"true\"]:hover { color: %5; text-decoration: underline; }"
             "QToolButton[navLink=\"true\"]:disabled { color: %6; }")
      .arg(c.panel.name(), c.panelHeader.name(), c.panelHeaderText.name(), c.link.name(), c.linkHover.name(),
           c.linkDisabled.name());
}

}  // namespace

NavBar::NavBar(QWidget* parent) : QWidget(parent) {
  setObjectName("NavBar");
  // A QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(navStyle());
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addStretch(1);
}

void NavBar::addGroup(const QString& name, const QString& caption) {
  Group g;
  g.box = new QWidget(this);
  g.box->setObjectName(name);
  auto* box = new QVBoxLayout(g.box);
  box->setContentsMargins(0, 0, 0, 6);
  box->setSpacing(0);
  g.caption = new QLabel(caption, g.box);
  g.caption->setProperty("navGroup", true);
  box->addWidget(g.caption);
  g.links = new QVBoxLayout;
  g.links->setContentsMargins(0, 2, 0, 0);
  g.links->setSpacing(0);
  box->addLayout(g.links);
  // The last item of column_ is the stretch added by the constructor. With two groups present
  // count() is 3, so the new one goes in at 2: below the others, above the stretch.
  column_->insertWidget(column_->count() - 1, g.box);
  groups_.insert(name, g);
}

// The group must have been added before: an unknown one stops a debug build at the assert and
// otherwise returns nullptr. The button is a child of the group's box, so hiding or disabling the
// box covers its links too.
QToolButton* NavBar::addLink(const QString& group, const QString& name, const QString& caption, const QIcon& icon) {
  const auto it = groups_.constFind(group);
  Q_ASSERT(it != groups_.constEnd());
  if (it == groups_.constEnd()) return nullptr;
  auto* link = new QToolButton(it->box);
  link->setObjectName(name);
  link->setProperty("navLink", true);
  link->setText(caption);
  link->setIcon(icon.isNull() ? letterIcon(caption, 16) : icon);
  link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  link->setAutoRaise(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setFocusPolicy(Qt::NoFocus);
  link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(link, &QToolButton::clicked, this, [this, name] { emit linkClicked(name); });
  it->links->addWidget(link);
  // Link names must be unique across all groups, because a second insert under one name replaces
  // the map entry while the first button stays in the layout.
  links_.insert(name, link);
  return link;
}

// Links are looked up before groups, so a link wins when both bear the name; an unknown name does
// nothing. The other item setters follow the same order.
void NavBar::setItemEnabled(const QString& name, bool on) {
  if (QToolButton* l = link(name)) l->setEnabled(on);
  else if (groups_.contains(name)) groups_[name].box->setEnabled(on);
}

void NavBar::setItemVisible(const QString& name, bool on) {
  if (QToolButton* l = link(name)) l->setVisible(on);
  else if (groups_.contains(name)) groups_[name].box->setVisible(on);
}

bool NavBar::isItemVisible(const QString& name) const {
  // isHidden tells of the item itself, so hiding a group does not change the answer for its links.
  if (QToolButton* l = link(name)) return !l->isHidden();
  return groups_.contains(name) && !groups_[name].box->isHidden();
}

void NavBar::setItemCaption(const QString& name, const QString& caption) {
  if (QToolButton* l = link(name)) l->setText(caption);
  else if (groups_.contains(name)) groups_[name].caption->setText(caption);
}

QString NavBar::itemCaption(const QString& name) const {
  if (QToolButton* l = link(name)) return l->text();
  return groups_.contains(name) ? groups_[name].caption->text() : QString();
}

void NavBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another skin: the bar takes its colours.
  if (event->type() == QEvent::PaletteChange && styleSheet() != navStyle()) setStyleSheet(navStyle());
}

void NavBar::setFontPointSize(int points) {
  // A copy of the bar's font is altered, so family and weight stay as they are and the size alone
  // changes.
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
  for (const Group& g : groups_) g.caption->setFont(f);
  for (QToolButton* l : links_) l->setFont(f);
}

}  // namespace ui
