// The report preview window.
#include "report/PreviewDialog.h"

#include <QAbstractListModel>
#include <QAction>
#include <QCache>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

#include "report/Csv.h"
#include "report/PageSetupDialog.h"
#include "report/Render.h"

namespace report {

// One page painted at the zoom on a grey desk, the found object marked. The page shown is read from the store
// when it changes.
class PageView : public QWidget {
 public:
  // The grey desk is the widget's own background, filled by Qt from the palette before paintEvent
  // runs; paintEvent therefore draws only the paper and what lies on it.
  explicit PageView(const PageStore& pages) : pages_(&pages) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
  }

  // Another store (the report laid out again): nothing of the old one is kept.
  void setStore(const PageStore& pages) {
    pages_ = &pages;
    // -1 matches no page, so the next current() reads from the new store even when the page number
    // stays the same. shown_ may point into the old store itself, not only into scratch_, and must
    // not outlive it.
    page_ = -1;
    shown_ = nullptr;
  }

  // Reads the page first, so that paintEvent has only to draw, then fixes the widget's size, from
  // which the scroll area works out its scroll bars. A page 210 mm wide at 4 px/mm makes a widget
  // 840 + 2 * 12 = 864 pixels wide.
  void show(int page, double pxPerMm, std::optional<Rect> mark) {
    current(page);
    pxPerMm_ = pxPerMm;
    mark_ = mark;
    const PageSetup& setup = pages_->pageSetup();
    const QSize size(static_cast<int>(std::ceil(setup.width * pxPerMm_)) + 2 * Desk,
                     static_cast<int>(std::ceil(setup.height * pxPerMm_)) + 2 * Desk);
    setFixedSize(size);
    update();
  }

  // Page `page` as read from the store (nothing when there is no such page).
  const Page* current(int page) {
    // Asking again for the page already held costs no read, so updateView() and findNext() may
    // call this freely. The pointer holds until another page is asked for or the store changes,
    // since scratch_ is then filled anew.
    if (page != page_ || !shown_) {
      page_ = page;
      shown_ = page >= 0 && page < static_cast<int>(pages_->pageCount())
                   ? &pages_->page(static_cast<std::size_t>(page), scratch_)
                   : nullptr;
    }
    return shown_;
  }

  // fitFactor() and findNext() count with this border too, so a page's millimetres become widget
  // pixels as Desk + mm * pxPerMm.
  static constexpr int Desk = 12;  // grey border around the page, pixels

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const PageSetup& setup = pages_->pageSetup();
    const QRectF paper(Desk, Desk, setup.width * pxPerMm_, setup.height * pxPerMm_);
    // The order of painting matters: the shadow, the white paper over it, then the mark, and the
    // page's objects last so that the found text stays readable on the yellow.
    p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
    p.fillRect(paper, Qt::white);
    // With no page to show, as in an empty report, a blank sheet remains.
    if (!shown_) return;
    // From here on the origin is the paper's corner, so the mark and the page need only be scaled,
    // not shifted.
    p.translate(Desk, Desk);
    if (mark_) {
      const QRectF r(mark_->x * pxPerMm_, mark_->y * pxPerMm_, mark_->w * pxPerMm_, mark_->h * pxPerMm_);
      p.fillRect(r, QColor(0xFF, 0xE0, 0x40));
    }
    paintPage(p, *shown_, pxPerMm_);
  }

 private:
  const PageStore* pages_;
  int page_ = -1;
  const Page* shown_ = nullptr;
  Page scratch_;
  double pxPerMm_ = 4;
  std::optional<Rect> mark_;
};

// The pages as thumbnails: a small picture of each page, painted when the list first shows it, with its number.
// Only the pictures shown recently are kept, so a report of thousands of pages lists as quickly as one of ten.
class ThumbnailModel : public QAbstractListModel {
 public:
  static constexpr int Width = 110;  // pixels of a thumbnail's width

  explicit ThumbnailModel(const PageStore& pages, QObject* parent) : QAbstractListModel(parent), pages_(&pages) {
    // Each picture is inserted with the default cost of 1, so this limit means 200 pictures;
    // beyond it the cache deletes the least recently used.
    pictures_.setMaxCost(200);
  }

  void setStore(const PageStore& pages) {
    // The reset makes the list forget its indexes and ask for everything again. The pictures are
    // kept by row number alone, so without the clear the old layout's pages would show under the
    // new numbers.
    beginResetModel();
    pages_ = &pages;
    pictures_.clear();
    endResetModel();
  }

  QSize pictureSize() const {
    const PageSetup& setup = pages_->pageSetup();
    // Keeps the paper's proportions at the fixed width: a page 200 wide and 300 high gives 110 x
    // 165 pixels. It must be asked again after the store changes, as pagesReplaced() does for the
    // list's icon size.
    return {Width, static_cast<int>(std::ceil(Width * setup.height / setup.width))};
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A flat list: only the invisible root has rows, a page has none below it.
    return parent.isValid() ? 0 : static_cast<int>(pages_->pageCount());
  }

  // Answers the number and its alignment without touching the store; only the decoration role
  // reads and paints a page, and only when its picture is not in the cache.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    if (role != Qt::DecorationRole) return {};
    // Returned by value: the cache may delete its own pixmap at a later insert, while the copy
    // shares the pixels and stays good.
    if (const QPixmap* kept = pictures_.object(index.row())) return *kept;
    const QSize size = pictureSize();
    QPixmap picture(size);
    picture.fill(Qt::white);
    {
      // The painter lives in its own block so that it has finished with the pixmap before the
      // pixmap is copied into the cache.
      QPainter p(&picture);
      // A scratch page of its own keeps the page held by the PageView untouched.
      Page scratch;
      paintPage(p, pages_->page(static_cast<std::size_t>(index.row()), scratch), Width / pages_->pageSetup().width);
      p.setPen(QColor(0x90, 0x90, 0x90));
      // Drawn after the page so that nothing covers the frame. The 1 is taken off because an
      // outline reaches one pixel beyond the rectangle's size and would fall outside the picture.
      p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    }
    // The cache owns the pixmap it is given and may delete it at once or later, so the local one
    // is returned instead.
    pictures_.insert(index.row(), new QPixmap(picture));
    return picture;
  }

 private:
  const PageStore* pages_;
  mutable QCache<int, QPixmap> pictures_;
};

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  return b;
}

// The order is fixed: fitPage() and fitWidth() select items 0 and 1 by number, and the zoom box is
// filled from this table item by item. New factors belong after those two.
const struct {
  const char* caption;
  double factor;  // 0: whole page, -1: page width
} ZoomChoices[] = {
    {"Cała strona", 0}, {"Szerokość strony", -1}, {"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"150%", 1.5},
    {"200%", 2.0}};

}  // namespace

PreviewDialog::PreviewDialog(Document doc, PreviewActions actions, QWidget* parent)
    : PreviewDialog(std::make_unique<DocumentPages>(std::move(doc)), std::move(actions), parent) {}

// The tool bar and the page area are built before updateView(), which uses the page number box,
// the view and the thumbnails together.
PreviewDialog::PreviewDialog(std::unique_ptr<PageStore> pages, PreviewActions actions, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), actions_(std::move(actions)) {
  // What document() returns when the store is not a Document: the title and the page setup, with
  // no pages put in.
  empty_.title = pages_->title();
  empty_.page = pages_->pageSetup();
  const std::string& title = pages_->title();
  setObjectName("ReportPreview");
  setWindowTitle(title.empty() ? QStringLiteral("Podgląd wydruku")
                               : QStringLiteral("Podgląd wydruku - ") + QString::fromStdString(title));
  setModal(true);
  resize(1000, 760);

  QHBoxLayout* bar = buildToolBar();
  buildPageArea();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  auto* area = new QHBoxLayout;
  area->setSpacing(4);
  area->addWidget(thumbnails_);
  area->addWidget(scroll_, 1);
  layout->addLayout(area, 1);
  addShortcuts();
  updateView();
}

// A tool button placed on the bar, doing `press` when clicked.
template <class Press>
QToolButton* PreviewDialog::addButton(QHBoxLayout* bar, const char* name, const QString& caption, const QString& tip,
                                      Press press) {
  auto* b = toolButton(this, name, caption, tip);
  bar->addWidget(b);
  // `press` may be a lambda or a member function such as QDialog::reject. With the dialog as
  // context, the connection ends when the dialog does.
  connect(b, &QToolButton::clicked, this, press);
  return b;
}

// The controls are made in the bar's order, which is also their tab order.
QHBoxLayout* PreviewDialog::buildToolBar() {
  auto* bar = new QHBoxLayout;
  bar->setSpacing(2);
  addButton(bar, "PrintBtn", "Drukuj", "Drukuj (Ctrl+P)", [this] { print(); });
  auto* pdfBtn = addButton(bar, "ExportPdfBtn", "PDF", "Eksport do pliku PDF", [this] { exportTo(ExportKind::Pdf); });
  auto* csvBtn = addButton(bar, "ExportCsvBtn", "CSV", "Eksport do pliku CSV", [this] { exportTo(ExportKind::Csv); });
  // Buttons whose action the caller did not supply are still made but hidden; exportTo() and
  // pageSetup() check the action again for calls that do not come from a button.
  pdfBtn->setVisible(static_cast<bool>(actions_.exportFileName));
  csvBtn->setVisible(static_cast<bool>(actions_.exportFileName));
  auto* setupBtn =
      addButton(bar, "PageSetupBtn", "Ustawienia strony", "Papier, orientacja i marginesy", [this] { pageSetup(); });
  setupBtn->setVisible(static_cast<bool>(actions_.layOut));
  bar->addSpacing(12);
  addPageControls(bar);
  bar->addSpacing(12);
  zoomCombo_ = new QComboBox(this);
  zoomCombo_->setObjectName("ZoomCombo");
  for (const auto& z : ZoomChoices) zoomCombo_->addItem(QString::fromUtf8(z.caption));
  // Shows "page width". The box is connected through `activated`, which only the user's choice
  // sends, so setting the index from code never changes the zoom by itself.
  zoomCombo_->setCurrentIndex(1);
  bar->addWidget(zoomCombo_);
  // The box's items are the choices in their order: an item's factor is read from the table, not from its text.
  connect(zoomCombo_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(std::size(ZoomChoices))) return;
    // The factors 0 and -1 stand in the table as exact literals, so comparing them exactly is
    // sound; only positive values reach setZoom().
    const double f = ZoomChoices[index].factor;
    if (f == 0) fitPage();
    else if (f < 0) fitWidth();
    else setZoom(f);
  });
  addToolsButton(bar);
  bar->addSpacing(12);
  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName("FindEdit");
  findEdit_->setPlaceholderText("Szukaj tekstu");
  findEdit_->setClearButtonEnabled(true);
  findEdit_->setMaximumWidth(220);
  bar->addWidget(findEdit_);
  connect(findEdit_, &QLineEdit::returnPressed, this, [this] { findNext(findEdit_->text()); });
  addButton(bar, "FindBtn", "Szukaj", "Znajdź następny (F3)", [this] { findNext(findEdit_->text()); });
  bar->addStretch(1);
  addButton(bar, "CloseBtn", "Zamknij", "Zamknij podgląd (Esc)", &QDialog::reject);
  return bar;
}

// First, previous, the page number of the page count, next, last.
void PreviewDialog::addPageControls(QHBoxLayout* bar) {
  addButton(bar, "FirstPageBtn", "|<", "Pierwsza strona (Ctrl+Home)", [this] { showPage(0); });
  // No range check is needed in these buttons: showPage() clamps, so "previous" on the first page
  // asks for -1 and stays on 0.
  addButton(bar, "PrevPageBtn", "<", "Poprzednia strona (PgUp)", [this] { showPage(page_ - 1); });
  pageSpin_ = new QSpinBox(this);
  pageSpin_->setObjectName("PageSpin");
  // The box counts from 1, page_ from 0. An empty report still gets the valid range 1 to 1.
  pageSpin_->setRange(1, std::max<int>(1, static_cast<int>(pages_->pageCount())));
  bar->addWidget(pageSpin_);
  connect(pageSpin_, &QSpinBox::valueChanged, this, [this](int v) {
    // A value that names the page already shown is ignored; showPage() would otherwise scroll it
    // back to the top.
    if (v - 1 != page_) showPage(v - 1);
  });
  pageCount_ = new QLabel(QStringLiteral("z %1").arg(pages_->pageCount()), this);
  pageCount_->setObjectName("PageCountLabel");
  bar->addWidget(pageCount_);
  addButton(bar, "NextPageBtn", ">", "Następna strona (PgDn)", [this] { showPage(page_ + 1); });
  addButton(bar, "LastPageBtn", ">|", "Ostatnia strona (Ctrl+End)",
            [this] { showPage(static_cast<int>(pages_->pageCount()) - 1); });
}

// "Narzędzia": the thumbnails and the hand (checked while on), then the three views.
void PreviewDialog::addToolsButton(QHBoxLayout* bar) {
  auto* tools = toolButton(this, "ToolsBtn", "Narzędzia", "Miniatury stron, rączka, widok strony");
  tools->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(tools);
  menu->setObjectName("ToolsMenu");
  // `run` may take the new checked state or nothing: Qt drops the argument for a lambda that has
  // no parameter.
  const auto entry = [menu](const char* name, const QString& caption, auto run) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, menu, run);
    return a;
  };
  QAction* thumbs =
      entry("ThumbnailsAction", QStringLiteral("Miniatury stron"), [this](bool on) { setThumbnailsVisible(on); });
  // Being checkable makes `triggered` carry the new state. The setters put the check mark back
  // with setChecked(), which does not send `triggered`, so the two do not call each other in a
  // circle.
  thumbs->setCheckable(true);
  QAction* hand =
      entry("HandToolAction", QStringLiteral("Rączka - przesuwanie strony"), [this](bool on) { setHandTool(on); });
  hand->setCheckable(true);
  menu->addSeparator();
  entry("WholePageAction", QStringLiteral("Cała strona"), [this] { fitPage(); });
  entry("PageWidthAction", QStringLiteral("Szerokość strony"), [this] { fitWidth(); });
  entry("RealSizeAction", QStringLiteral("Rzeczywisty rozmiar (100%)"), [this] { setZoom(1.0); });
  tools->setMenu(menu);
  // Hiding the button leaves the menu and its actions in place, so setHandTool() and
  // setThumbnailsVisible() still find them by name.
  tools->setVisible(actions_.tools);
  bar->addWidget(tools);
}

void PreviewDialog::buildPageArea() {
  // Made without a parent because setWidget() below takes ownership of it.
  view_ = new PageView(*pages_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("PageArea");
  scroll_->setWidget(view_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // so that fitting the width does not flicker
  // Both are watched: the viewport for its resizing and for the mouse beside the page widget, the
  // view for the mouse on the page. eventFilter() uses scroll_ and view_, so both must be set
  // before the filters are installed.
  scroll_->viewport()->installEventFilter(this);
  view_->installEventFilter(this);

  thumbnailModel_ = new ThumbnailModel(*pages_, this);
  thumbnails_ = new QListView(this);
  thumbnails_->setObjectName("Thumbnails");
  thumbnails_->setModel(thumbnailModel_);
  thumbnails_->setViewMode(QListView::IconMode);
  thumbnails_->setFlow(QListView::TopToBottom);
  thumbnails_->setWrapping(false);
  thumbnails_->setMovement(QListView::Static);
  // Lets the list measure one item and take its size for the rest, instead of asking the model
  // about every page of a long report.
  thumbnails_->setUniformItemSizes(true);
  thumbnails_->setSpacing(6);
  thumbnails_->setIconSize(thumbnailModel_->pictureSize());
  thumbnails_->setSelectionMode(QAbstractItemView::SingleSelection);
  thumbnails_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  thumbnails_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  thumbnails_->setFixedWidth(ThumbnailModel::Width + 44);
  thumbnails_->setBackgroundRole(QPalette::Dark);
  // Hidden explicitly, so that isHidden() tells the chosen state even before the dialog itself is
  // shown.
  thumbnails_->hide();
  connect(thumbnails_, &QListView::clicked, this, [this](const QModelIndex& index) { showPage(index.row()); });
}

void PreviewDialog::addShortcuts() {
  auto shortcut = [this](const QKeySequence& keys, auto fn) {
    auto* s = new QShortcut(keys, this);
    connect(s, &QShortcut::activated, this, fn);
  };
  shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(page_ + 1); });
  shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(page_ - 1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(static_cast<int>(pages_->pageCount()) - 1); });
  shortcut(QKeySequence::Find, [this] {
    findEdit_->setFocus();
    // The old text is selected so that typing replaces it.
    findEdit_->selectAll();
  });
  shortcut(QKeySequence(Qt::Key_F3), [this] { findNext(findEdit_->text()); });
  shortcut(QKeySequence::Print, [this] { print(); });
}

// The members go before QWidget deletes the child widgets, so the store is already gone when
// PageView and ThumbnailModel are destroyed: their destructors must not read it.
PreviewDialog::~PreviewDialog() = default;

const Document& PreviewDialog::document() const {
  if (const auto* d = dynamic_cast<const DocumentPages*>(pages_.get())) return d->document();
  return empty_;
}

void PreviewDialog::showPage(int index) {
  const int last = static_cast<int>(pages_->pageCount()) - 1;
  // An empty report gives last = -1; the inner max keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow, and page_ becomes 0.
  page_ = std::clamp(index, 0, std::max(0, last));
  updateView();
  scroll_->verticalScrollBar()->setValue(0);
}

double PreviewDialog::fitFactor(bool wholePage) const {
  // Factor 1 is real size by the screen's logical resolution: at 96 dpi, 96 / 25.4 = 3.78 pixels
  // per millimetre.
  const double screenPxPerMm = logicalDpiX() / 25.4;
  const QSize area = scroll_->viewport()->size();
  // Takes off both desk borders and 4 spare pixels, so that the view's rounded-up size still fits.
  // With an area 900 pixels wide, a 210 mm page and 96 dpi: (900 - 24 - 4) / (210 * 3.78) = about
  // 1.1.
  const double byWidth = (area.width() - 2 * PageView::Desk - 4) / (pages_->pageSetup().width * screenPxPerMm);
  const double byHeight = (area.height() - 2 * PageView::Desk - 4) / (pages_->pageSetup().height * screenPxPerMm);
  // The floor also covers an area smaller than the borders, where the quotient would be zero or
  // negative.
  return std::max(0.1, wholePage ? std::min(byWidth, byHeight) : byWidth);
}

// A fitted zoom is worked out from the viewport at each call and never stored; zoom_ counts only
// in Factor mode.
double PreviewDialog::zoom() const {
  switch (zoomMode_) {
    case ZoomMode::Page: return fitFactor(true);
    case ZoomMode::Width: return fitFactor(false);
    case ZoomMode::Factor: break;
  }
  return zoom_;
}

void PreviewDialog::setZoom(double factor) {
  zoomMode_ = ZoomMode::Factor;
  // Clamped before the search of the table, so 10 becomes 8, and the entries 0 and -1 can never
  // match. A factor that is not in the table leaves the box on its previous item.
  zoom_ = std::clamp(factor, 0.1, 8.0);
  // The zoom box shows the factor when it is one of its choices.
  for (std::size_t i = 0; i < std::size(ZoomChoices); ++i)
    if (ZoomChoices[i].factor == zoom_) zoomCombo_->setCurrentIndex(static_cast<int>(i));
  updateView();
}

void PreviewDialog::fitPage() {
  zoomMode_ = ZoomMode::Page;
  zoomCombo_->setCurrentIndex(0);
  updateView();
}

void PreviewDialog::fitWidth() {
  zoomMode_ = ZoomMode::Width;
  zoomCombo_->setCurrentIndex(1);
  updateView();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* e) {
  // A fitted zoom follows the size of the page area.
  if (watched == scroll_->viewport() && e->type() == QEvent::Resize && zoomMode_ != ZoomMode::Factor) updateView();
  // A handled mouse event stops here; others, and the resize above, go on to their widget as
  // usual.
  if ((watched == view_ || watched == scroll_->viewport()) && handTool_ && dragPage(e)) return true;
  return QDialog::eventFilter(watched, e);
}

// The hand: pressed on the page, it drags the page within its area as far as the scroll bars go.
bool PreviewDialog::dragPage(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::LeftButton) return false;
      // Global coordinates are needed because the page moves under the pointer while it is
      // dragged, which would change a position measured within the page.
      dragFrom_ = m->globalPosition().toPoint();
      view_->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragFrom_) return false;
      const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      const QPoint moved = at - *dragFrom_;
      // Each move is measured from the previous one, not from the press. A pointer 10 pixels
      // further right lowers the horizontal bar by 10, so the page follows the hand; the bars
      // clamp at their ends.
      dragFrom_ = at;
      scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() - moved.x());
      scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() - moved.y());
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!dragFrom_) return false;
      dragFrom_.reset();
      view_->setCursor(Qt::OpenHandCursor);
      return true;
    default: return false;
  }
}

void PreviewDialog::setHandTool(bool on) {
  handTool_ = on;
  // A drag under way ends with the switch, so no later mouse move goes on from an old position.
  dragFrom_.reset();
  if (on) view_->setCursor(Qt::OpenHandCursor);
  else view_->unsetCursor();
  if (auto* a = findChild<QAction*>("HandToolAction")) a->setChecked(on);
}

void PreviewDialog::setThumbnailsVisible(bool on) {
  thumbnails_->setVisible(on);
  if (auto* a = findChild<QAction*>("ThumbnailsAction")) a->setChecked(on);
  // updateView() passes over a hidden list, so the current page has to be selected and scrolled to
  // when the list appears.
  if (on) updateView();
}

bool PreviewDialog::thumbnailsVisible() const { return !thumbnails_->isHidden(); }

bool PreviewDialog::pageSetup() {
  if (!actions_.layOut) return false;
  PageSetupDialog dialog(pages_->pageSetup(), this);
  // The caller may run the dialog in its own way through showDialog; either way only Accepted
  // leads to a new layout.
  const int result = actions_.showDialog ? actions_.showDialog(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return false;
  return applyPageSetup(dialog.chosen());
}

// The new store is made aside, and the dialog changes only once it exists. A ReportError is shown
// to the user, a null result ends quietly, and in both cases the old pages stay in the preview.
bool PreviewDialog::applyPageSetup(const PageSetup& page) {
  if (!actions_.layOut) return false;
  std::unique_ptr<PageStore> laidOut;
  try {
    laidOut = actions_.layOut(page);
  } catch (const ReportError& e) {
    reportError(e.what());
    return false;
  }
  if (!laidOut) return false;
  // The view and the thumbnails let go of the old pages before they go.
  view_->setStore(*laidOut);
  thumbnailModel_->setStore(*laidOut);
  // Destroys the old store. The new one keeps its address when the pointer is moved, so what the
  // view and the model were just given stays valid.
  pages_ = std::move(laidOut);
  pagesReplaced();
  // Told only after the new pages are in place, so a setup that could not be laid out is not
  // reported as chosen.
  if (actions_.pageSetupChosen) actions_.pageSetupChosen(page);
  return true;
}

// The pages of another layout: the page number, the count, the thumbnails' size and the view follow them.
void PreviewDialog::pagesReplaced() {
  empty_.title = pages_->title();
  empty_.page = pages_->pageSetup();
  // The hit names a page and a text object of the old layout; kept, it could mark another object
  // or make texts.at() throw in updateView().
  hit_.reset();
  const int count = static_cast<int>(pages_->pageCount());
  {
    // Shrinking the range may change the box's value, and its signal would call showPage() halfway
    // through the change.
    const QSignalBlocker block(pageSpin_);
    pageSpin_->setRange(1, std::max(1, count));
  }
  pageCount_->setText(QStringLiteral("z %1").arg(count));
  thumbnails_->setIconSize(thumbnailModel_->pictureSize());
  // Clamps the old page number to the new count: page_ 8 with only 4 pages left becomes 3, the
  // last page.
  showPage(page_);
}

// Brings the view, the page number box and the thumbnails into line with page_, hit_ and the zoom.
// Whatever changes one of these calls it afterwards; it changes none of them itself.
void PreviewDialog::updateView() {
  std::optional<Rect> mark;
  if (hit_ && static_cast<int>(hit_->page) == page_)
    if (const Page* p = view_->current(page_)) mark = p->texts.at(hit_->text).box;
  view_->show(page_, zoom() * logicalDpiX() / 25.4, mark);
  // Without the block, setting the number would come back through valueChanged.
  const QSignalBlocker block(pageSpin_);
  pageSpin_->setValue(page_ + 1);
  // The row check matters for an empty report, where page_ is 0 but the list has no row 0.
  if (!thumbnails_->isHidden() && page_ < thumbnailModel_->rowCount()) {
    const QModelIndex shown = thumbnailModel_->index(page_);
    thumbnails_->setCurrentIndex(shown);
    thumbnails_->scrollTo(shown);
  }
}

bool PreviewDialog::findNext(const QString& needle) {
  // Qualified because the member of the same name hides the free function. The search goes on from
  // the last hit, not from the page shown, so turning pages in between does not move its start.
  const std::optional<FindHit> found = report::findNext(*pages_, needle.toStdString(), hit_);
  // A failed search clears the hit too, so the updateView() below takes the old mark off the page.
  hit_ = found;
  if (!found) {
    updateView();
    return false;
  }
  page_ = static_cast<int>(found->page);
  updateView();
  // Scroll the found object into sight.
  const Rect box = view_->current(page_)->texts.at(found->text).box;
  // The same scale that updateView() gave the view, so the box's millimetres land on the pixels
  // where it was painted.
  const double pxPerMm = zoom() * logicalDpiX() / 25.4;
  // Scrolls to the object's top left corner, with margins of 40 pixels across and 80 down.
  scroll_->ensureVisible(PageView::Desk + static_cast<int>(box.x * pxPerMm),
                         PageView::Desk + static_cast<int>(box.y * pxPerMm), 40, 80);
  return true;
}

void PreviewDialog::reportError(const std::string& message) {
  if (actions_.showError) actions_.showError(message);
  else QMessageBox::warning(this, QStringLiteral("Uwaga !"), QString::fromStdString(message));
}

// True only when the file was written. No file name, or an empty one, ends quietly; a failed write
// is shown to the user and also gives false.
bool PreviewDialog::exportTo(ExportKind kind) {
  if (!actions_.exportFileName) return false;
  const std::optional<std::string> path = actions_.exportFileName(kind);
  if (!path || path->empty()) return false;
  try {
    if (kind == ExportKind::Pdf) writePdf(*pages_, *path);
    else writeCsv(*pages_, *path);
    return true;
  } catch (const ReportError& e) {
    reportError(std::string("Nie można zapisać pliku : ") + e.where() + "\r" + e.reason());
    return false;
  }
}

void PreviewDialog::print() {
  QPrinter printer(QPrinter::HighResolution);
  // Has to come before the dialog is made on this printer.
  setUpPrinter(printer, pages_->pageSetup());  // the dialog offers the report's paper and orientation
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, std::max<int>(1, static_cast<int>(pages_->pageCount())));
  if (dialog.exec() != QDialog::Accepted) return;
  // Both stay 0 unless the user chose a range or the current page, and are then handed to
  // printDocument() as 0, 0.
  int from = 0, to = 0;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    // Printed pages are numbered from 1: page_ 4 prints as page 5.
    from = to = page_ + 1;
  }
  try {
    printDocument(*pages_, printer, from, to);
  } catch (const ReportError& e) {
    reportError(std::string("Błąd wydruku : ") + e.reason());
  }
}

}  // namespace report
