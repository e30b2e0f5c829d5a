// The tab / page control of the windows, with its pages found, shown, hidden, enabled and re-captioned by name.
#pragma once

#include <QTabWidget>

namespace ui {

class PageControl : public QTabWidget {
 public:
  explicit PageControl(QWidget* parent = nullptr);

  // A page (returned, empty, for the window's controls) named `name`.
  QWidget* addPage(const QString& name, const QString& caption);
  QWidget* page(const QString& name) const;
  int pageIndex(const QString& name) const;
  void setCurrentPage(const QString& name);
  QString currentPage() const;
  void setPageVisible(const QString& name, bool on);
  void setPageEnabled(const QString& name, bool on);
  void setPageCaption(const QString& name, const QString& caption);
};

}  // namespace ui
