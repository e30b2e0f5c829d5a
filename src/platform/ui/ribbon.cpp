// The ribbon.
#include "ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "skin.h"
#include "widgeticons.h"

namespace ui {

namespace {

// What a button shows of its caption: a big button puts the part after a run of blanks (its key, "<Ins>") on a
// second line, a small one keeps one blank there.
QString buttonText(const QString& caption, bool large) {
  // The pattern needs two blanks or more, so single blanks between words stay. "Add new  <Ins>"
  // becomes "Add new" with "<Ins>" below it on a big button, and "Add new <Ins>" on a small one.
  QString text = plainCaption(caption);
  static const QRegularExpression blanks(" {2,}");
  return text.replace(blanks, large ? "\n" : " ");
}

// The ribbon's style sheet in the colours of a skin.
QString ribbonStyle(const SkinColours& c) {
  // In a style sheet "ui--Ribbon" stands for the class ui::Ribbon. The "#" names have to match the
  // object names set in the Ribbon constructor, and ribbonLine the property that addGroup() sets
  // on its separator lines; a rule whose name differs has no effect.
  return QString(
             "ui--Ribbon #RibbonPages { background: %1; border-top: 1px solid %2; border-bottom: 1px solid %2; }"
             "QTabBar#RibbonTabs::tab { padding: 4px 14px; border: 1px solid transparent; margin-right: 2px; }"
             "QTabBar#RibbonTabs::tab:selected { background: %1; border: 1px solid %2; border-bottom-color: %1; }"
             "QToolButton#RibbonApplication { background: %3; color: white; font-weight: bold;"
             " padding: 4px 16px; border: none; }"
             "QToolButton#RibbonApplication:hover { background: %4; }"
             "QFrame[ribbonLine=\"true\"] { color: %2; }")
      .arg(c.ribbonPage.name(), c.ribbonBorder.name(), c.accent.name(), c.accentHover.name());
}

// The caption of a headed separator: bold text on a shaded bar, in the colours of the active palette also while
// the separator is disabled (it is, so that it takes no click).
class MenuSectionLabel : public QLabel {
 public:
  explicit MenuSectionLabel(const QString& caption) : QLabel(caption) {
    setObjectName("MenuSection");
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // paintEvent() draws the text inside contentsRect(), so these margins are what keeps it off
    // the edges of the bar.
    setContentsMargins(8, 3, 8, 3);
  }

 protected:
  // Paints everything itself and does not call QLabel, which would take the disabled colours.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Active, QPalette::Midlight));
    p.setPen(pal.color(QPalette::Active, QPalette::Mid));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    p.setPen(pal.color(QPalette::Active, QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

}  // namespace

// ---- group --------------------------------------------------------------------------------------------------

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 2, 4, 2);
  column->setSpacing(2);
  row_ = new QHBoxLayout;
  row_->setSpacing(2);
  // The stretch gives the button row all spare height, so the caption stays at the bottom edge.
  column->addLayout(row_, 1);
  caption_ = new QLabel(caption, this);
  caption_->setAlignment(Qt::AlignCenter);
  // Needs caption_ to exist already. Ribbon::setColourScheme() sets the colour again when the
  // scheme changes.
  setCaptionColour(currentSkin().colours.groupCaption);
  column->addWidget(caption_);
}

void RibbonGroup::setCaptionColour(const QColor& colour) {
  QPalette pal = caption_->palette();
  pal.setColor(QPalette::WindowText, colour);
  caption_->setPalette(pal);
}

void RibbonGroup::setCaption(const QString& caption) { caption_->setText(caption); }

QString RibbonGroup::caption() const { return caption_->text(); }

void RibbonGroup::addLarge(QToolButton* button) {
  row_->addWidget(button, 0, Qt::AlignTop);
  // Ends the open column: the next small button starts a new one to the right of this big button,
  // not to its left.
  smallColumn_ = nullptr;
}

// Small buttons are stacked in columns of three. Five in a row give a column of three and one of
// two; a big button added after the second closes that column at two.
void RibbonGroup::addSmall(QToolButton* button) {
  if (smallColumn_ == nullptr || smallCount_ == 3) {
    smallColumn_ = new QVBoxLayout;
    smallColumn_->setSpacing(0);
    row_->addLayout(smallColumn_);
    smallCount_ = 0;
  }
  smallColumn_->addWidget(button, 0, Qt::AlignLeft);
  ++smallCount_;
}

// ---- ribbon -------------------------------------------------------------------------------------------------

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
  setObjectName("Ribbon");
  scheme_ = QString::fromStdString(currentSkin().name);
  setStyleSheet(ribbonStyle(currentSkin().colours));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(6);
  appButton_ = new QToolButton(this);
  appButton_->setObjectName("RibbonApplication");
  // None of the ribbon's buttons, nor its tab row, takes the focus, so a click leaves it in the
  // control the user is working in.
  appButton_->setFocusPolicy(Qt::NoFocus);
  // Stays hidden until setApplicationButton() gives it a caption.
  appButton_->hide();
  connect(appButton_, &QToolButton::clicked, this, &Ribbon::applicationButtonClicked);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("RibbonTabs");
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  top->addWidget(appButton_);
  top->addWidget(tabs_);
  top->addStretch(1);
  column->addLayout(top);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("RibbonPages");
  pages_->setAttribute(Qt::WA_StyledBackground);
  column->addWidget(pages_);
  // A tab and its page share one index, so the tab's index selects the page directly. This runs
  // for a click as well as for setCurrentTab().
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    emit currentTabChanged(currentTab());
  });
  connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
    // Unlike currentChanged, this signal also comes for a click on the tab that is already
    // current. A click beside the tabs has the index -1 and is not passed on.
    if (index >= 0) emit tabClicked(tabs_->tabData(index).toString());
  });
}

QToolButton* Ribbon::setApplicationButton(const QString& caption) {
  appButton_->setText(caption);
  appButton_->setVisible(!caption.isEmpty());
  return appButton_;
}

// Page and tab are appended together, which keeps their indexes equal; addGroup() and the tab
// handler depend on it. The name is stored as the tab's data, from where currentTab() reads it.
void Ribbon::addTab(const QString& name, const QString& caption) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(0);
  // Pushes the groups to the left. addGroup() expects this stretch to be the last thing in the
  // row.
  row->addStretch(1);
  pages_->addWidget(page);
  Item item;
  item.tab = tabs_->addTab(caption);
  tabs_->setTabData(item.tab, name);
  items_.insert(name, item);
}

RibbonGroup* Ribbon::addGroup(const QString& tab, const QString& name, const QString& caption) {
  const Item* t = find(tab);
  Q_ASSERT(t != nullptr && t->tab >= 0);
  if (t == nullptr || t->tab < 0) return nullptr;
  QWidget* page = pages_->widget(t->tab);
  // The cast holds because addTab() gives every page a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(page->layout());
  auto* group = new RibbonGroup(caption, page);
  group->setObjectName(name);
  // Groups go before the closing stretch, each followed by a separator line.
  auto* line = new QFrame(page);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  line->setProperty("ribbonLine", true);
  // The place of the closing stretch. On an empty page count() is 1, so the group goes to 0 and
  // its line to 1; the stretch moves to 2, which is where the next group goes.
  const int at = row->count() - 1;
  row->insertWidget(at, group);
  row->insertWidget(at + 1, line);
  // Lets setItemVisible() find the line that belongs to the group. It is stored as a QObject
  // pointer and has to be read back as that type.
  group->setProperty("separator", QVariant::fromValue(static_cast<QObject*>(line)));
  Item item;
  item.group = group;
  items_.insert(name, item);
  return group;
}

QAction* Ribbon::makeAction(const QString& name, const QString& caption) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  // The letter after "&" becomes the shortcut: "&Save" gives Alt+S. A caption without "&" gives an
  // empty sequence, so no shortcut.
  action->setShortcut(QKeySequence::mnemonic(caption));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [this, name] { emit triggered(name); });
  return action;
}

QToolButton* Ribbon::makeButton(const QString& group, const QString& name, const QString& caption, const QIcon& icon,
                                bool large) {
  const Item* g = find(group);
  Q_ASSERT(g != nullptr && g->group != nullptr);
  if (g == nullptr || g->group == nullptr) return nullptr;
  QAction* action = makeAction(name, caption);
  // The button shows this icon text, while the action's text keeps the caption as given, for
  // itemCaption().
  action->setIconText(buttonText(caption, large));
  // Remembered for setItemCaption(), which has to lay out a new caption for the same size of
  // button.
  action->setProperty("largeButton", large);
  action->setIcon(icon.isNull() ? letterIcon(caption, large ? 32 : 16) : icon);
  auto* button = new QToolButton(g->group);
  button->setObjectName(name);
  // Ties the two together: a click triggers the action, and the button follows the action's icon,
  // icon text and enabled state. That is why setItemEnabled() need not touch the button.
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
  if (large) {
    button->setMinimumWidth(64);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  if (large) g->group->addLarge(button);
  else g->group->addSmall(button);
  Item item;
  item.action = action;
  item.button = button;
  items_.insert(name, item);
  return button;
}

QToolButton* Ribbon::addLargeButton(const QString& group, const QString& name, const QString& caption,
                                    const QIcon& icon) {
  return makeButton(group, name, caption, icon, true);
}

QToolButton* Ribbon::addSmallButton(const QString& group, const QString& name, const QString& caption,
                                    const QIcon& icon) {
  return makeButton(group, name, caption, icon, false);
}

// The menu is made on the first call and the same one returned later, but the popup mode is set on
// every call. With split, the button still triggers its action and only its arrow opens the menu;
// otherwise a click opens the menu.
QMenu* Ribbon::buttonMenu(const QString& button, bool split) {
  QToolButton* b = this->button(button);
  Q_ASSERT(b != nullptr);
  if (b == nullptr) return nullptr;
  if (b->menu() == nullptr) {
    auto* menu = new QMenu(b);
    b->setMenu(menu);
  }
  b->setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  return b->menu();
}

QMenu* Ribbon::menuOf(const QString& parent) {
  const Item* i = find(parent);
  Q_ASSERT(i != nullptr);
  // A submenu's entry has an action with a menu but no button, which is how it is told from a
  // ribbon button; entries can so be nested to any depth.
  if (i != nullptr && i->button == nullptr && i->action != nullptr && i->action->menu() != nullptr)
    return i->action->menu();
  // Passes the button's present mode back, so that adding entries does not undo a split. A button
  // that never had a menu is not in split mode and becomes one that opens its menu on a click.
  return buttonMenu(parent, this->button(parent)->popupMode() == QToolButton::MenuButtonPopup);
}

QAction* Ribbon::addSubMenu(const QString& parent, const QString& name, const QString& caption) {
  QMenu* menu = menuOf(parent);
  auto* sub = new QMenu(caption, menu);
  // The entry is recorded by the submenu's own action, so the calls for enabling, showing and
  // captions work on it, and menuOf() finds the submenu through it. It is not connected to
  // triggered().
  QAction* action = sub->menuAction();
  action->setObjectName(name);
  menu->addMenu(sub);
  Item item;
  item.action = action;
  items_.insert(name, item);
  return action;
}

QAction* Ribbon::addMenuItem(const QString& button, const QString& name, const QString& caption) {
  QMenu* menu = menuOf(button);
  auto* action = new QAction(caption, menu);
  action->setObjectName(name);
  // Reports by the same signal as the ribbon buttons, with the entry's name, but gets no window
  // shortcut from its caption.
  connect(action, &QAction::triggered, this, [this, name] { emit triggered(name); });
  menu->addAction(action);
  Item item;
  item.action = action;
  items_.insert(name, item);
  return action;
}

QAction* Ribbon::addMenuSeparator(const QString& button, const QString& name, const QString& caption) {
  QMenu* menu = menuOf(button);
  QAction* separator = nullptr;
  if (caption.isEmpty()) {
    separator = menu->addSeparator();
  } else {
    auto* headed = new QWidgetAction(menu);
    // The action takes ownership of the label.
    headed->setDefaultWidget(new MenuSectionLabel(caption));
    // The label draws the caption; the action keeps a copy so that itemCaption() can read it.
    headed->setText(caption);
    headed->setEnabled(false);
    menu->addAction(headed);
    separator = headed;
  }
  // A separator without a name is not recorded and can be reached later only through the returned
  // action.
  if (!name.isEmpty()) {
    separator->setObjectName(name);
    Item item;
    item.action = separator;
    items_.insert(name, item);
  }
  return separator;
}

// Tabs, groups, buttons and menu entries share one set of names, and inserting a name again
// replaces its entry. The pointer leads into items_, so callers finish with it before they insert.
const Ribbon::Item* Ribbon::find(const QString& name) const {
  const auto it = items_.constFind(name);
  return it == items_.constEnd() ? nullptr : &it.value();
}

void Ribbon::setItemEnabled(const QString& name, bool on) {
  const Item* i = find(name);
  Q_ASSERT(i != nullptr);
  if (i == nullptr) return;
  if (i->action != nullptr) i->action->setEnabled(on);
  if (i->group != nullptr) i->group->setEnabled(on);
  if (i->tab >= 0) tabs_->setTabEnabled(i->tab, on);
}

// Gives the item's own state: a button in a disabled group still reports its action as enabled. An
// unknown name counts as disabled.
bool Ribbon::isItemEnabled(const QString& name) const {
  const Item* i = find(name);
  if (i == nullptr) return false;
  if (i->action != nullptr) return i->action->isEnabled();
  if (i->group != nullptr) return i->group->isEnabled();
  return tabs_->isTabEnabled(i->tab);
}

void Ribbon::setItemVisible(const QString& name, bool on) {
  const Item* i = find(name);
  Q_ASSERT(i != nullptr);
  if (i == nullptr) return;
  if (i->action != nullptr) i->action->setVisible(on);
  // A tool button does not hide along with its default action, so it is switched separately.
  if (i->button != nullptr) i->button->setVisible(on);
  if (i->group != nullptr) {
    i->group->setVisible(on);
    // The separator goes with its group; otherwise a hidden group would leave a stray line behind.
    if (auto* line = qobject_cast<QWidget*>(i->group->property("separator").value<QObject*>())) line->setVisible(on);
  }
  if (i->tab >= 0) tabs_->setTabVisible(i->tab, on);
}

bool Ribbon::isItemVisible(const QString& name) const {
  const Item* i = find(name);
  if (i == nullptr) return false;
  // isHidden() tells whether the button itself was hidden. isVisible() would also be false for
  // every button on a tab that is not the current one.
  if (i->button != nullptr) return !i->button->isHidden();
  if (i->action != nullptr) return i->action->isVisible();
  if (i->group != nullptr) return !i->group->isHidden();
  return tabs_->isTabVisible(i->tab);
}

void Ribbon::setItemCaption(const QString& name, const QString& caption) {
  const Item* i = find(name);
  Q_ASSERT(i != nullptr);
  if (i == nullptr) return;
  if (i->action != nullptr) {
    i->action->setText(caption);
    // A headed separator is drawn by its label, which does not follow the action's text.
    if (auto* headed = qobject_cast<QWidgetAction*>(i->action))
      if (auto* label = qobject_cast<QLabel*>(headed->defaultWidget())) label->setText(caption);
    if (i->button != nullptr) {
      // The icon text was set explicitly, so it no longer follows the text and is worked out
      // again, as is the shortcut from the new "&" letter.
      i->action->setIconText(buttonText(caption, i->action->property("largeButton").toBool()));
      i->action->setShortcut(QKeySequence::mnemonic(caption));
    }
  }
  if (i->group != nullptr) i->group->setCaption(caption);
  if (i->tab >= 0) tabs_->setTabText(i->tab, caption);
}

QString Ribbon::itemCaption(const QString& name) const {
  const Item* i = find(name);
  if (i == nullptr) return {};
  if (i->action != nullptr) return i->action->text();
  if (i->group != nullptr) return i->group->caption();
  return tabs_->tabText(i->tab);
}

QAction* Ribbon::action(const QString& name) const {
  const Item* i = find(name);
  return i != nullptr ? i->action : nullptr;
}

// Null for an unknown name and also for an item of another kind, such as a tab or a menu entry;
// action() and group() work the same way.
QToolButton* Ribbon::button(const QString& name) const {
  const Item* i = find(name);
  return i != nullptr ? i->button : nullptr;
}

RibbonGroup* Ribbon::group(const QString& name) const {
  const Item* i = find(name);
  return i != nullptr ? i->group : nullptr;
}

void Ribbon::setCurrentTab(const QString& name) {
  const Item* i = find(name);
  // Selecting the tab runs the currentChanged handler, which turns the page. An unknown name, or
  // one that is not a tab, changes nothing.
  if (i != nullptr && i->tab >= 0) tabs_->setCurrentIndex(i->tab);
}

QString Ribbon::currentTab() const { return tabs_->tabData(tabs_->currentIndex()).toString(); }

void Ribbon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Has the layout ask the tab row for its size again whenever the ribbon is shown.
  tabs_->updateGeometry();
}

void Ribbon::setColourScheme(const QString& name) {
  scheme_ = name;
  const Skin& skin = skinNamed(name.toStdString());
  setStyleSheet(ribbonStyle(skin.colours));
  // The group captions have their colour in their own palettes, which the style sheet above does
  // not set, so they are recoloured one by one.
  for (const Item& i : std::as_const(items_))
    if (i.group != nullptr) i.group->setCaptionColour(skin.colours.groupCaption);
}

void Ribbon::setTabRowVisible(bool on) { tabs_->setVisible(on); }

// Hides the whole stack of pages under the tab row; the tabs stay and still report clicks.
void Ribbon::setGroupsVisible(bool on) { pages_->setVisible(on); }

}  // namespace ui
