// The navigation bar: groups of links down a side panel (the main window's "Inne funkcje programu", the help
// and web links). Links and groups are found, enabled, hidden and re-captioned by name; a click on a link is
// linkClicked(name).
#pragma once

#include <QIcon>
#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace ui {

class NavBar : public QWidget {
  Q_OBJECT

 public:
  explicit NavBar(QWidget* parent = nullptr);

  void addGroup(const QString& name, const QString& caption);
  QToolButton* addLink(const QString& group, const QString& name, const QString& caption, const QIcon& icon = {});

  QToolButton* link(const QString& name) const { return links_.value(name, nullptr); }
  void setItemEnabled(const QString& name, bool on);
  void setItemVisible(const QString& name, bool on);
  bool isItemVisible(const QString& name) const;
  void setItemCaption(const QString& name, const QString& caption);
  QString itemCaption(const QString& name) const;
  // The font of captions and links (8 points normally, 10 in a maximised window).
  void setFontPointSize(int points);

 signals:
  void linkClicked(const QString& name);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Group {
    QLabel* caption = nullptr;
    QVBoxLayout* links = nullptr;
    QWidget* box = nullptr;
  };
  QVBoxLayout* column_;
  QMap<QString, Group> groups_;
  QMap<QString, QToolButton*> links_;
};

}  // namespace ui
