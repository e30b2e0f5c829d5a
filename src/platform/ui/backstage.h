// The backstage view: a page over the whole window that the ribbon's application button opens, with tabs down
// its left side ("OBSŁUGA FIRMY", "WSPÓLNICY") and buttons under them ("Powrót" closes it). Each tab has a
// page that the window fills with its controls; tabs are found, enabled, hidden and re-captioned by name. Esc
// closes the view as "Powrót" does. A window may keep a widget above the view in sight (the ribbon's row of tabs,
// whose tabs then close the view): the view covers the window below it.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace ui {

class BackstageView : public QWidget {
  Q_OBJECT

 public:
  // A child of `window`, covering it while open.
  explicit BackstageView(QWidget* window);

  // A tab and its page (returned, empty, for the window's controls).
  QWidget* addTab(const QString& name, const QString& caption);
  // A page's column of controls with the margins every backstage page has.
  static QVBoxLayout* pageLayout(QWidget* page);
  // A page's title in the larger bold type of backstage pages (UTF-8 text).
  static QLabel* pageTitle(const char* text, QWidget* page);
  // A page's action button named `name`, `width` pixels wide at least and 40 high, at the left of a row of its
  // own added to `column` (UTF-8 caption).
  static QPushButton* pageButton(QWidget* page, QVBoxLayout* column, const char* name, const char* caption, int width);
  // A button under the tabs; `closes` makes it close the view ("Powrót").
  QPushButton* addButton(const QString& name, const QString& caption, bool closes = false);

  QWidget* page(const QString& name) const;
  void setCurrentTab(const QString& name);
  QString currentTab() const;
  void setTabEnabled(const QString& name, bool on);
  bool isTabEnabled(const QString& name) const;
  void setTabVisible(const QString& name, bool on);
  bool isTabVisible(const QString& name) const;
  void setTabCaption(const QString& name, const QString& caption);

  // The view covers the window below `top` (a descendant of the window, kept in sight while the view is open);
  // nullptr: the whole window.
  void setTopWidget(QWidget* top);

  void popup();
  void closeUp();
  bool isOpen() const { return isVisible(); }

 signals:
  void poppedUp();
  void closedUp();
  void currentTabChanged(const QString& name);
  void buttonClicked(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAbstractButton* tab(const QString& name) const;
  // Covers the window, below the top widget when there is one.
  void place();
  // Widens the side to its widest caption.
  void fitSide();

  QWidget* window_;
  QWidget* top_ = nullptr;
  QVBoxLayout* side_;
  int tabCount_ = 0;
  QButtonGroup* tabs_;
  QStackedWidget* pages_;
  QMap<QString, QAbstractButton*> tabButtons_;
};

}  // namespace ui
