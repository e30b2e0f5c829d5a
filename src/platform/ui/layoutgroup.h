// The layout control of the windows: named groups of captioned items. A group has a caption bar; a collapsible
// group folds and unfolds by a click on its caption (or on its arrow), and every click on the caption is also
// captionClicked, for windows whose caption click does more (edit / save). Groups and items are shown, hidden
// and re-captioned at run time; windows find them by object name. A caption's "&" letter with Alt moves the
// focus into the group (to its first item's control). A group's and an item's caption is also their "text"
// property, which the scripted host's checks read.
#pragma once

#include <QFrame>
#include <QString>

class QBoxLayout;
class QLabel;

namespace ui {

// An item of a group: a caption beside (or over) one control.
class LayoutItem : public QWidget {
 public:
  LayoutItem(const QString& caption, QWidget* control, QWidget* parent = nullptr,
             Qt::Orientation orientation = Qt::Horizontal);
  void setCaption(const QString& caption);
  QString caption() const;
  void setCaptionWidth(int pixels);
  QWidget* control() const { return control_; }
  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
  QWidget* control_;
};

class LayoutGroup : public QFrame {
  Q_OBJECT

 public:
  explicit LayoutGroup(const QString& caption = {}, QWidget* parent = nullptr,
                       Qt::Orientation orientation = Qt::Vertical);

  void setCaption(const QString& caption);
  QString caption() const;
  // A group without its caption bar (and frame): only its items.
  void setCaptionVisible(bool on);
  // The arrow on the caption bar, and folding by a caption click; without them the group stays as it is
  // (the program may still fold and unfold it).
  void setCollapsible(bool on);
  bool isCollapsible() const { return collapsible_; }
  void setCollapsed(bool collapsed);
  bool isCollapsed() const { return collapsed_; }
  void expand() { setCollapsed(false); }
  void collapse() { setCollapsed(true); }

  // The group's items, one after the other in its orientation.
  QBoxLayout* contentLayout() const { return content_; }
  LayoutItem* addItem(const QString& name, const QString& caption, QWidget* control);
  void addWidget(QWidget* widget, int stretch = 0);
  LayoutGroup* addGroup(const QString& name, const QString& caption, Qt::Orientation orientation = Qt::Vertical);

 signals:
  // A click on the caption bar (before the group folds or unfolds).
  void captionClicked();
  void collapsedChanged(bool collapsed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateArrow();
  void colourCaptionBar();

  QWidget* bar_ = nullptr;
  QLabel* arrow_;
  QLabel* caption_;
  QWidget* body_;
  QBoxLayout* content_;
  bool collapsible_ = false;
  bool collapsed_ = false;
};

}  // namespace ui
