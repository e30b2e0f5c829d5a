// The navigation bar.
#include "navbar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgeticons.h"

namespace ui {

namespace {

const char* const kNavStyle =
    "ui--NavBar, QWidget#NavBar { background: #eef1f5; }"
    "QLabel[navGroup=\"true\"] { background: #dde3ea; color: #1e3f73; font-weight: bold; padding: 5px 8px; }"
    "QToolButton[navLink=\"true\"] { border: none; padding: 3px 10px; color: #1f3b66; text-align: left; }"
    "QToolButton[navLink=\"true\"]:hover { color: #0b5cd5; text-decoration: underline; }"
    "QToolButton[navLink=\"true\"]:disabled { color: #9aa3ad; }";

}  // namespace

NavBar::NavBar(QWidget* parent) : QWidget(parent) {
  setObjectName("NavBar");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kNavStyle);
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
  column_->insertWidget(column_->count() - 1, g.box);
  groups_.insert(name, g);
}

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
  links_.insert(name, link);
  return link;
}

void NavBar::setItemEnabled(const QString& name, bool on) {
  if (QToolButton* l = link(name)) l->setEnabled(on);
  else if (groups_.contains(name)) groups_[name].box->setEnabled(on);
}

void NavBar::setItemVisible(const QString& name, bool on) {
  if (QToolButton* l = link(name)) l->setVisible(on);
  else if (groups_.contains(name)) groups_[name].box->setVisible(on);
}

bool NavBar::isItemVisible(const QString& name) const {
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

void NavBar::setFontPointSize(int points) {
  QFont f = font();
  f.setPointSize(points);
  setFont(f);
  for (const Group& g : groups_) g.caption->setFont(f);
  for (QToolButton* l : links_) l->setFont(f);
}

}  // namespace ui
