// The page control.
#include "pagecontrol.h"

namespace ui {

// Uses the objectName of a page as its key, so there is no separate index that could go stale when
// tabs move. pageIndex scans the tabs and the other lookups go through it; of two pages with one
// name the first is found. An unknown name yields -1 or nullptr, and the setters then do nothing.
PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {}

QWidget* PageControl::addPage(const QString& name, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(name);
  // The page is made without a parent; addTab gives it one.
  addTab(page, caption);
  return page;
}

int PageControl::pageIndex(const QString& name) const {
  for (int i = 0; i < count(); ++i)
    if (widget(i)->objectName() == name) return i;
  return -1;
}

QWidget* PageControl::page(const QString& name) const {
  const int i = pageIndex(name);
  return i < 0 ? nullptr : widget(i);
}

void PageControl::setCurrentPage(const QString& name) {
  const int i = pageIndex(name);
  if (i >= 0) setCurrentIndex(i);
}

QString PageControl::currentPage() const {
  return currentWidget() != nullptr ? currentWidget()->objectName() : QString();
}

void PageControl::setPageVisible(const QString& name, bool on) {
  const int i = pageIndex(name);
  if (i >= 0) setTabVisible(i, on);
}

void PageControl::setPageEnabled(const QString& name, bool on) {
  const int i = pageIndex(name);
  if (i >= 0) setTabEnabled(i, on);
}

void PageControl::setPageCaption(const QString& name, const QString& caption) {
  const int i = pageIndex(name);
  if (i >= 0) setTabText(i, caption);
}

}  // namespace ui
