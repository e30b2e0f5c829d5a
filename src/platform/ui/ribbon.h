// The ribbon of the main window and the register windows: a row of tabs, each with groups of large and small
// buttons, some of them opening drop-down menus; an application button at the left of the tab row opens the
// window's backstage view.
//
// Every item has an object name: tabs, groups, buttons and menu entries. A window enables, disables, hides,
// shows and re-captions items at run time by that name, and hears every button and menu entry through one
// signal, triggered(name). Captions keep their "&": Alt with the marked letter clicks a button as it does a
// menu entry.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QMap>
#include <QString>

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace ui {

// A group of a ribbon tab: its buttons side by side (small ones three to a column) over its caption.
class RibbonGroup : public QFrame {
 public:
  RibbonGroup(const QString& caption, QWidget* parent);
  void setCaption(const QString& caption);
  QString caption() const;
  void addLarge(QToolButton* button);
  void addSmall(QToolButton* button);
  void setCaptionColour(const QColor& colour);

 private:
  QBoxLayout* row_;
  QBoxLayout* smallColumn_ = nullptr;
  int smallCount_ = 0;
  QLabel* caption_;
};

class Ribbon : public QWidget {
  Q_OBJECT

 public:
  explicit Ribbon(QWidget* parent = nullptr);

  // The application button left of the tabs (hidden until captioned).
  QToolButton* setApplicationButton(const QString& caption);

  void addTab(const QString& name, const QString& caption);
  RibbonGroup* addGroup(const QString& tab, const QString& name, const QString& caption);
  // A big button (picture over the caption) and a small one (picture beside it). Without a picture the ribbon
  // draws one from the caption.
  QToolButton* addLargeButton(const QString& group, const QString& name, const QString& caption,
                              const QIcon& icon = {});
  QToolButton* addSmallButton(const QString& group, const QString& name, const QString& caption,
                              const QIcon& icon = {});
  // The drop-down menu of a button: a click opens it, or with `split` only the button's arrow does (the button
  // itself is then triggered).
  QMenu* buttonMenu(const QString& button, bool split = false);
  // Entries of a button's menu; `button` may also name a submenu added by addSubMenu.
  QAction* addMenuItem(const QString& button, const QString& name, const QString& caption);
  // A separator line, or with a caption a headed separator: the caption in bold on a shaded bar across the menu,
  // which is no entry (it cannot be clicked or chosen by key); hidden and re-captioned by its name like an entry.
  QAction* addMenuSeparator(const QString& button, const QString& name = {}, const QString& caption = {});
  // A submenu in the menu of a button (or of another submenu): an entry that opens a menu of its own, enabled,
  // hidden and re-captioned by its name like any entry; its entries are added with addMenuItem(name, ...).
  QAction* addSubMenu(const QString& parent, const QString& name, const QString& caption);

  // ---- at run time, by name (tabs, groups, buttons, menu entries) ------------------------------------------
  void setItemEnabled(const QString& name, bool on);
  bool isItemEnabled(const QString& name) const;
  void setItemVisible(const QString& name, bool on);
  bool isItemVisible(const QString& name) const;
  void setItemCaption(const QString& name, const QString& caption);
  QString itemCaption(const QString& name) const;
  bool hasItem(const QString& name) const { return items_.contains(name); }

  QAction* action(const QString& name) const;
  QToolButton* button(const QString& name) const;
  RibbonGroup* group(const QString& name) const;

  // The colours of the skin a name stands for (skin.h); a new ribbon takes those of the current skin.
  void setColourScheme(const QString& name);
  QString colourScheme() const { return scheme_; }

  void setCurrentTab(const QString& name);
  QString currentTab() const;
  // The row of tab captions, and the groups under it (hidden together in the analysis view).
  void setTabRowVisible(bool on);
  void setGroupsVisible(bool on);

 signals:
  // A button or a menu entry was clicked (a button that only opens its menu is not).
  void triggered(const QString& name);
  void currentTabChanged(const QString& name);
  // A click on a tab, also on the current one (a window's backstage view closes on it).
  void tabClicked(const QString& name);
  void applicationButtonClicked();

 protected:
  // The tab row takes its final size once the style sheet has given the tabs their padding.
  void showEvent(QShowEvent* event) override;

 private:
  struct Item {
    QAction* action = nullptr;
    QToolButton* button = nullptr;
    RibbonGroup* group = nullptr;
    int tab = -1;
  };
  QToolButton* makeButton(const QString& group, const QString& name, const QString& caption, const QIcon& icon,
                          bool large);
  QAction* makeAction(const QString& name, const QString& caption);
  // The menu that entries named after `parent` go into: a button's menu or a submenu.
  QMenu* menuOf(const QString& parent);
  const Item* find(const QString& name) const;

  QToolButton* appButton_;
  QTabBar* tabs_;
  QStackedWidget* pages_;
  QMap<QString, Item> items_;
  QString scheme_;
};

}  // namespace ui
