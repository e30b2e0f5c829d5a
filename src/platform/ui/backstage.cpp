// The backstage view.
#include "backstage.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "skin.h"

namespace ui {

namespace {

// The view's style sheet in the colours of the current skin.
QString backstageStyle() {
  const SkinColours& c = currentSkin().colours;
  return QString(
             "QWidget#BackstageSide { background: %1; }"
             "QWidget#BackstageSide QPushButton { color: white; background: transparent; border: none;"
             " text-align: left; padding: 10px 18px; font-size: 11pt; }"
             "QWidget#BackstageSide QPushButton:hover { background: %2; }"
             "QWidget#BackstageSide QPushButton:checked { background: %3; font-weight: bold; }"
             "QWidget#BackstageSide QPushButton:disabled { color: %4; }"
             "QStackedWidget#BackstagePages { background: palette(window); }")
      .arg(c.accent.name(), c.accentHover.name(), c.accentPressed.name(), c.accentDisabledText.name());
}

}  // namespace

// Builds a side bar next to a stack of pages, laid over the window as its child and hidden until
// popup. A tab's button id in the group equals its page's index in the stack; the lookups between
// tab and page depend on that.
BackstageView::BackstageView(QWidget* window) : QWidget(window), window_(window) {
  setObjectName("BackstageView");
  setStyleSheet(backstageStyle());
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* side = new QWidget(this);
  side->setObjectName("BackstageSide");
  side->setAttribute(Qt::WA_StyledBackground);
  side->setMinimumWidth(190);
  side_ = new QVBoxLayout(side);
  side_->setContentsMargins(0, 12, 0, 12);
  side_->setSpacing(2);
  // The stretch divides the bar: addTab inserts above it and addButton appends below. Two tabs and
  // one button give tab, tab, stretch, button.
  side_->addStretch(1);
  row->addWidget(side);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("BackstagePages");
  row->addWidget(pages_, 1);
  tabs_ = new QButtonGroup(this);
  tabs_->setExclusive(true);
  connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) {
    // A click on the tab already open still arrives here and must not announce a change.
    if (pages_->currentIndex() == id) return;
    pages_->setCurrentIndex(id);
    emit currentTabChanged(currentTab());
  });
  window_->installEventFilter(this);
  hide();
}

QWidget* BackstageView::addTab(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  // tabCount_ is the position just before the stretch, so it may be raised only after the
  // insertion.
  side_->insertWidget(tabCount_, button);
  auto* page = new QWidget;
  page->setObjectName(name + "Page");
  const int id = pages_->addWidget(page);
  tabs_->addButton(button, id);
  tabButtons_.insert(name, button);
  // The stack shows its first page by itself, so the first button is checked to match; no
  // currentTabChanged is sent.
  if (tabCount_++ == 0) button->setChecked(true);
  return page;
}

QPushButton* BackstageView::addButton(const QString& name, const QString& caption, bool closes) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  side_->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, name, closes] {
    // Listeners are told before the view closes, so directly connected ones run while it is still
    // shown.
    emit buttonClicked(name);
    if (closes) closeUp();
  });
  return button;
}

QAbstractButton* BackstageView::tab(const QString& name) const { return tabButtons_.value(name, nullptr); }

QWidget* BackstageView::page(const QString& name) const {
  QAbstractButton* b = tab(name);
  return b == nullptr ? nullptr : pages_->widget(tabs_->id(b));
}

void BackstageView::setCurrentTab(const QString& name) {
  QAbstractButton* b = tab(name);
  if (b == nullptr || pages_->currentIndex() == tabs_->id(b)) return;
  // Checking a button from code does not raise idClicked, so the page switch and the signal follow
  // here by hand.
  b->setChecked(true);
  pages_->setCurrentIndex(tabs_->id(b));
  emit currentTabChanged(name);
}

QString BackstageView::currentTab() const {
  QAbstractButton* b = tabs_->button(pages_->currentIndex());
  return b == nullptr ? QString() : b->objectName();
}

void BackstageView::setTabEnabled(const QString& name, bool on) {
  if (QAbstractButton* b = tab(name)) b->setEnabled(on);
}

bool BackstageView::isTabEnabled(const QString& name) const {
  QAbstractButton* b = tab(name);
  return b != nullptr && b->isEnabled();
}

void BackstageView::setTabVisible(const QString& name, bool on) {
  if (QAbstractButton* b = tab(name)) b->setVisible(on);
}

bool BackstageView::isTabVisible(const QString& name) const {
  QAbstractButton* b = tab(name);
  // isHidden looks at the button's own setting; isVisible would be false for each tab while the
  // view is closed.
  return b != nullptr && !b->isHidden();
}

void BackstageView::setTabCaption(const QString& name, const QString& caption) {
  if (QAbstractButton* b = tab(name)) b->setText(caption);
  // A closed view needs no fitting now, because popup measures the captions again.
  if (isVisible()) fitSide();
}

void BackstageView::setTopWidget(QWidget* top) {
  if (top_ != nullptr) top_->removeEventFilter(this);
  top_ = top;
  if (top_ != nullptr) top_->installEventFilter(this);
  if (isVisible()) place();
}

// Covers the window below the top widget, which must be a descendant of the window for mapTo. With
// a top widget 120 high at y 0 in a window 800 high, the view starts at 120 and is 680 high. A
// hidden top widget leaves the full window.
void BackstageView::place() {
  QRect r = window_->rect();
  if (top_ != nullptr && top_->isVisibleTo(window_)) r.setTop(top_->mapTo(window_, QPoint(0, top_->height())).y());
  setGeometry(r);
}

void BackstageView::fitSide() {
  // As wide as the widest caption in the bold font of the current tab, with the buttons' padding.
  QWidget* side = side_->parentWidget();
  // Starts from the minimum again, so the bar can also shrink after a shorter caption.
  int width = 190;
  for (QAbstractButton* b : side->findChildren<QAbstractButton*>()) {
    // The style sheet's 11pt font reaches a button when it is polished; measuring earlier could
    // use another font.
    b->ensurePolished();
    QFont bold = b->font();
    bold.setBold(true);
    // 18 is the sheet's horizontal padding on each side, with 8 to spare: a caption 200 wide asks
    // for 200 + 36 + 8 = 244.
    width = std::max(width, QFontMetrics(bold).horizontalAdvance(b->text()) + 2 * 18 + 8);
  }
  side->setMinimumWidth(width);
}

void BackstageView::popup() {
  if (isVisible()) return;
  // Width and position are set before show, since a closed view does not follow the window's size.
  fitSide();
  place();
  raise();
  show();
  // The view itself takes the focus, as its side buttons refuse it, so that Escape arrives in
  // keyPressEvent.
  setFocus();
  emit poppedUp();
}

void BackstageView::closeUp() {
  if (!isVisible()) return;
  hide();
  emit closedUp();
}

// The sheet is replaced only when its text differs, so a palette change that the restyling itself
// causes ends here.
void BackstageView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another skin: the side bar takes its colours.
  if (event->type() == QEvent::PaletteChange && styleSheet() != backstageStyle()) setStyleSheet(backstageStyle());
}

bool BackstageView::eventFilter(QObject* watched, QEvent* event) {
  const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
  if ((watched == window_ || watched == top_) && moved && isVisible()) place();
  // The filter just watches; the window and the top widget must still get their events.
  return false;
}

void BackstageView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeUp();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The page must not have a layout yet, as Qt does not replace an existing one.
QVBoxLayout* BackstageView::pageLayout(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);
  return column;
}

QLabel* BackstageView::pageTitle(const char* text, QWidget* page) {
  auto* l = new QLabel(QString::fromUtf8(text), page);
  QFont f = l->font();
  f.setBold(true);
  // Scales with the label's own font: 10 points become 11.5.
  f.setPointSizeF(f.pointSizeF() * 1.15);
  l->setFont(f);
  return l;
}

QPushButton* BackstageView::pageButton(QWidget* page, QVBoxLayout* column, const char* name, const char* caption,
                                       int width) {
  auto* row = new QHBoxLayout;
  auto* b = new QPushButton(QString::fromUtf8(caption), page);
  b->setObjectName(name);
  b->setMinimumSize(width, 40);
  row->addWidget(b);
  // The stretch takes the rest of the row, keeping the button at the left instead of across the
  // page.
  row->addStretch(1);
  column->addLayout(row);
  return b;
}

}  // namespace ui
