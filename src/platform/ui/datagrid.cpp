// The data grid: a tree view over a GridModel, its footer, its navigator and its keys.
#include "datagrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

#include "application.h"
#include "columnfilterdialog.h"
#include "dateedit.h"
#include "edit.h"
#include "host.h"
#include "keynavigation.h"
#include "skin.h"
#include "sys/environment.h"
#include "text/polish.h"

namespace ui {

namespace {

// The grid's own colours, from the current skin.
const SkinColours& gridColours() { return currentSkin().colours; }

}  // namespace

// ---- the footer ---------------------------------------------------------------------------------------------

class FooterBar : public QWidget {
 public:
  // The 6 extra pixels are the insets of paintEvent(), 3 above and 3 below, so that a summary cell
  // is exactly one grid row high.
  FooterBar(DataGrid& grid) : QWidget(&grid), grid_(grid) { setFixedHeight(grid.rowHeight() + 6); }

 protected:
  // Draws each summary under its column from the header's present positions and sizes. Nothing is
  // cached here, so whatever moves or resizes a section has to call update() on the footer, as
  // scrollContentsBy(), the sectionResized handler and applyLayout() do.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), gridColours().gridFooter);
    p.setPen(gridColours().gridLine);
    p.drawLine(rect().topLeft(), rect().topRight());
    const QTreeView* view = grid_.view();
    const QHeaderView* header = view->header();
    // The x at which the view's viewport begins, in the footer's own coordinates; section
    // positions are counted from there.
    const int offset = view->viewport()->mapTo(&grid_, QPoint(0, 0)).x() - x();
    const GridModel& m = *grid_.model_;
    // Keeps the cells of partly scrolled columns from being drawn beyond the viewport, for
    // instance under a vertical scroll bar.
    p.setClipRect(QRect(offset, 0, view->viewport()->width(), height()));
    for (int c = 0; c < m.columnCount(); ++c) {
      if (header->isSectionHidden(c) || m.column(c).summary == SummaryKind::None) continue;
      // One pixel is left free on each side of the section: with offset 0, a section at 100 that
      // is 80 wide gets a cell from 101, 78 wide.
      const QRect cell(offset + header->sectionViewportPosition(c) + 1, 3, header->sectionSize(c) - 2, height() - 6);
      p.setPen(gridColours().gridLine);
      p.setBrush(palette().color(QPalette::Base));
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      p.setPen(palette().color(QPalette::Text));
      const Qt::Alignment align =
          (m.column(c).summary == SummaryKind::Sum || m.isNumericColumn(c)) ? Qt::AlignRight : Qt::AlignLeft;
      p.drawText(cell.adjusted(4, 0, -4, 0), align | Qt::AlignVCenter, m.summaryText(c));
    }
  }

 private:
  DataGrid& grid_;
};

// ---- the view -----------------------------------------------------------------------------------------------

class GridView : public QTreeView {
 public:
  GridView(DataGrid& grid) : QTreeView(&grid), grid_(grid) {}

  void keyboardSearch(const QString&) override {}  // the grid has its own incremental search

 protected:
  // The grid's own keys come first; what handleKey() does not take goes to the tree view. While a
  // cell is being edited the grid's keys are off, so that Insert or Delete does not ask for a new
  // or deleted record.
  void keyPressEvent(QKeyEvent* event) override {
    if (state() != EditingState && grid_.handleKey(event)) return;
    QTreeView::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    // The wheel moves the current record instead of scrolling. Fine-grained devices send parts of
    // a 120 step, so the rest is carried over: three turns of 50 give 0, 0 and then 1 step with 30
    // left. Division rounds toward zero, so both directions behave alike.
    grid_.wheelRest_ += event->angleDelta().y();
    const int steps = grid_.wheelRest_ / 120;
    grid_.wheelRest_ -= steps * 120;
    if (steps != 0) grid_.wheelSteps(steps);
    event->accept();
  }
  void paintEvent(QPaintEvent* event) override {
    QTreeView::paintEvent(event);
    // The hint is painted over the finished view and only when the model has no top-level row at
    // all.
    if (model() == nullptr || model()->rowCount() > 0 || grid_.emptyText_.isEmpty()) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(8, 10, -8, -8), Qt::AlignHCenter | Qt::AlignTop, grid_.emptyText_);
  }
  void scrollContentsBy(int dx, int dy) override {
    QTreeView::scrollContentsBy(dx, dy);
    // The footer is not part of the scrolled viewport, so it has to be repainted to stay under its
    // columns.
    if (dx != 0) grid_.footer_->update();
  }
  // The columns fit the view as it is now: the grid's own resize comes before the view inside it is laid out.
  void resizeEvent(QResizeEvent* event) override {
    QTreeView::resizeEvent(event);
    if (grid_.fitWidth_) grid_.fitColumns();
  }

 private:
  DataGrid& grid_;
};

// ---- the cells ----------------------------------------------------------------------------------------------

class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  // Paints by the kind of row: a detail row is just a background, since the detail grid set as its
  // index widget lies over it; a group row is one line of text; a data cell is drawn by the style,
  // or as a centred check box, and then gets its grid lines.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const GridModel& m = *grid_.model_;
    switch (m.rowKind(index)) {
      case GridModel::RowKind::Detail: p->fillRect(option.rect, gridColours().gridDetail); return;
      case GridModel::RowKind::Group: {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        p->fillRect(option.rect,
                    (option.state & QStyle::State_Selected) ? gridColours().gridSelection : gridColours().gridGroup);
        p->setFont(opt.font);
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, opt.text);
        p->setPen(gridColours().gridLine);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        return;
      }
      case GridModel::RowKind::Data: break;
    }
    const int col = index.column();
    if (m.column(col).check != CheckKind::None) {
      QStyleOptionViewItem opt(option);
      initStyleOption(&opt, index);
      const QWidget* w = option.widget;
      QStyle* style = w != nullptr ? w->style() : QApplication::style();
      const QString text = opt.text;
      opt.text.clear();
      // The style would draw the box at the left of the cell. It draws just the background and
      // selection here, and the box follows separately in the middle: around a centre of 50, a 16
      // pixel box starts at 42.
      opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
      style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
      QStyleOptionViewItem box(option);
      const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
      box.rect = QRect(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
      // Both bits are cleared before one is set, so that the box cannot carry on and off together.
      box.state = (opt.state & ~(QStyle::State_On | QStyle::State_Off)) |
                  (opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
      style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, w);
    } else {
      QStyledItemDelegate::paint(p, option, index);
      paintSearchMark(p, option, index);
    }
    // Each cell draws its right and bottom edge only; neighbours would otherwise double the lines
    // between them.
    p->save();
    p->setPen(gridColours().gridLine);
    p->drawLine(option.rect.topRight(), option.rect.bottomRight());
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A detail row asks for no width, so it does not influence the width of the first column, and
    // takes its height from the grid open in it.
    if (grid_.model_->rowKind(index) == GridModel::RowKind::Detail) return {0, grid_.detailRowHeight(index)};
    return {QStyledItemDelegate::sizeHint(option, index).width(), grid_.rowHeight()};
  }

  // Picks the editor by the type of the field behind the column. A column without a field gets
  // none and so cannot be edited in place. Text is limited to the field's size, and numbers get a
  // key filter and stand at the right.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const GridModel& m = *grid_.model_;
    const int f = m.fieldOf(index.column());
    if (f < 0) return nullptr;
    const db::FieldDef& def = m.dataset()->fields()[static_cast<std::size_t>(f)];
    if (def.type == db::FieldType::Date) return new DateEdit(parent);
    auto* edit = new Edit(parent);
    edit->setFrame(false);
    if (def.type == db::FieldType::String) edit->setMaxChars(def.size);
    if (def.type == db::FieldType::Float || db::isIntegerType(def.type)) {
      edit->setKeyFilter(def.type == db::FieldType::Float ? KeyFilter::Amount : KeyFilter::DigitsCommaMinus);
      edit->setAlignment(Qt::AlignRight);
    }
    edit->setUpperCase(m.column(index.column()).upperCase);
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const GridModel& m = *grid_.model_;
    // The editor starts from the stored value, not from the text the cell displays.
    const db::Value v = m.cellValue(m.datasetRow(index), index.column());
    if (auto* date = dynamic_cast<DateEdit*>(editor)) {
      if (v.isNull()) date->clearDate();
      else date->setDate(v.asDate());
      return;
    }
    if (auto* edit = dynamic_cast<Edit*>(editor)) {
      std::string s = v.asString();
      // The value's text has a point; the user edits it with the decimal separator of the locale,
      // so with a comma 12.5 is offered as "12,5".
      if (v.kind() == db::Value::Kind::Float) std::replace(s.begin(), s.end(), '.', sys::locale().decimalSep);
      edit->setText(QString::fromStdString(s));
      edit->selectAll();
    }
  }

  // Hands the editor's content to the model. An empty date is written as an invalid QVariant, the
  // form of "no value" here, and other text goes over as typed. A refused edit comes back through
  // editFailed to showEditError().
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* date = dynamic_cast<DateEdit*>(editor)) {
      const auto d = date->date();
      model->setData(index, d ? toVariant(db::Value(*d)) : QVariant());
      return;
    }
    if (auto* edit = dynamic_cast<Edit*>(editor)) model->setData(index, edit->text());
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override {
    if (grid_.model_->rowKind(index) != GridModel::RowKind::Detail) {
      editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
      return;
    }
    // The detail grid: under its master, no wider than what can be seen.
    const QWidget* viewport = grid_.view_->viewport();
    // Example: a row from x = 16 to 900 in a viewport 600 wide gives 600 - 16 - 12 = 572. The
    // floor of 120 keeps the detail grid usable in a very narrow view.
    const int width = std::max(120, std::min(option.rect.right(), viewport->width()) - option.rect.x() - 12);
    // The 3 pixels above and below are the 6 that detailRowHeight() adds to the grid's height;
    // change them together.
    editor->setGeometry(option.rect.x() + 4, option.rect.y() + 3, width, option.rect.height() - 6);
  }

  // For check box cells the whole cell is the target, not just the box in its middle. The left
  // button's release inside the cell writes the opposite state to the model; the double-click
  // event is consumed, because the toggling belongs to the releases.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (!(index.flags() & Qt::ItemIsUserCheckable))
      return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonDblClick) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
      const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
      model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      return true;
    }
    return false;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // A window's text colour stays on the current row as well.
    const QVariant fg = index.data(Qt::ForegroundRole);
    if (fg.canConvert<QColor>()) option->palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
  }

 private:
  // Marks the letters found so far by the incremental search, in the search column of the current
  // record. It runs after the cell has been painted and draws the start of the text again over a
  // coloured patch.
  void paintSearchMark(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (grid_.searchText_.isEmpty() || index.column() != grid_.searchColumn_) return;
    if (grid_.model_->datasetRow(index) != grid_.currentRow()) return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* w = option.widget;
    QStyle* style = w != nullptr ? w->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
    // The style insets the text of an item by this margin; the mark must use the same one, or its
    // letters would not lie over those already painted.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QFontMetrics fm(opt.font);
    // The cell's own letters are redrawn, not the typed ones, so the text looks the same under the
    // mark.
    const QString marked = opt.text.left(grid_.searchText_.size());
    const QRect mark(textRect.x() + margin, textRect.y() + 2, fm.horizontalAdvance(marked), textRect.height() - 4);
    p->save();
    p->fillRect(mark, gridColours().searchMark);
    p->setFont(opt.font);
    p->setPen(opt.palette.color(QPalette::Text));
    p->drawText(mark, Qt::AlignLeft | Qt::AlignVCenter, marked);
    p->restore();
  }

  DataGrid& grid_;
};

// ---- the header ---------------------------------------------------------------------------------------------

// The column headers, with the filter button at a header's right end: shown while the mouse is over the header
// and while the column has a filter of the user (then in the highlight colour). A click on it opens the column
// filter window; a click elsewhere on the header is the grid's (headerClicked).
class GridHeader : public QHeaderView {
 public:
  explicit GridHeader(DataGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid) {
    setObjectName("GridHeader");
    setSectionsClickable(true);
    setHighlightSections(false);
    // Without tracking, mouse moves would arrive only while a button is held, and the filter
    // button could not appear on hovering.
    setMouseTracking(true);
  }

  // The filter button of a column, in the header's viewport.
  QRect filterButton(int column) const {
    return buttonIn(QRect(sectionViewportPosition(column), 0, sectionSize(column), viewport()->height()), column);
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int column) const override {
    // The painter is restored after the base class, so that whatever state it leaves behind does
    // not affect the funnel.
    p->save();
    QHeaderView::paintSection(p, rect, column);
    p->restore();
    // Sections narrower than 30 pixels get no button. mousePressEvent() uses the same limit, so a
    // press there is an ordinary header click.
    if ((grid_.userView_ & DataGrid::UserFilter) == 0 || rect.width() < 30) return;
    const bool filtered = grid_.model_->columnFilter(column) != nullptr;
    if (!filtered && column != hovered_) return;
    const QRect box = buttonIn(rect, column);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(filtered ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    // A funnel: a wide top narrowing to a stem.
    const int l = box.left() + 2, r = box.right() - 2, t = box.top() + 3, m = box.center().x();
    p->drawPolygon(QPolygon({QPoint(l, t), QPoint(r + 1, t), QPoint(m + 2, t + 5), QPoint(m + 2, box.bottom() - 2),
                             QPoint(m - 1, box.bottom() - 1), QPoint(m - 1, t + 5)}));
    p->restore();
  }

  void mousePressEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    const int column = logicalIndexAt(at);
    if ((grid_.userView_ & DataGrid::UserFilter) != 0 && e->button() == Qt::LeftButton && column >= 0 &&
        sectionSize(column) >= 30 && filterButton(column).contains(at)) {
      // The window opens once the press is over, not inside the header's own handling of it.
      QMetaObject::invokeMethod(
          &grid_, [grid = &grid_, column] { grid->editColumnFilter(column); }, Qt::QueuedConnection);
      // The base class does not see this press, so a click on the filter button neither sorts nor
      // starts a resize.
      e->accept();
      return;
    }
    QHeaderView::mousePressEvent(e);
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    const int column = logicalIndexAt(e->position().toPoint());
    // Repaints on a change of column only, not at each mouse move.
    if (column != hovered_) {
      hovered_ = column;
      viewport()->update();
    }
    QHeaderView::mouseMoveEvent(e);
  }

  void leaveEvent(QEvent* e) override {
    hovered_ = -1;
    viewport()->update();
    QHeaderView::leaveEvent(e);
  }

 private:
  // At the section's right end, left of the sort arrow when the column is the sorted one.
  QRect buttonIn(const QRect& section, int column) const {
    constexpr int w = 12, h = 14;
    // Painting and hit testing both come through here, so the drawn button and the clickable one
    // cannot drift apart. In a section whose right edge is 99 the button starts at 99 - 12 - 3 =
    // 84, or at 68 when the sort arrow stands there.
    const int arrow = isSortIndicatorShown() && sortIndicatorSection() == column ? 16 : 0;
    return {section.right() - w - 3 - arrow, section.center().y() - h / 2, w, h};
  }

  DataGrid& grid_;
  int hovered_ = -1;
};

// ---- the filter bar -----------------------------------------------------------------------------------------

// Under the grid while the user's filter is on: its text, and a button that clears it.
class FilterBar : public QWidget {
 public:
  explicit FilterBar(DataGrid& grid) : QWidget(&grid) {
    setObjectName("FilterBar");
    // The palette's Window colour, set in colour(), is painted only when the widget fills its own
    // background.
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    clear_ = new QToolButton(this);
    clear_->setObjectName("ClearFilterBtn");
    clear_->setAutoRaise(true);
    clear_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    clear_->setIconSize(QSize(12, 12));
    clear_->setToolTip(QString::fromUtf8("Usuń filtr"));
    clear_->setFocusPolicy(Qt::NoFocus);
    text_ = new QLabel(this);
    text_->setObjectName("FilterText");
    // The filter text contains values from the records; as plain text, a "<" in them is shown and
    // not read as markup.
    text_->setTextFormat(Qt::PlainText);
    row->addWidget(clear_);
    row->addWidget(text_, 1);
    QObject::connect(clear_, &QToolButton::clicked, &grid, [&grid] { grid.clearUserFilter(); });
    colour();
  }

  void setText(const QString& text) {
    text_->setText(text);
    text_->setToolTip(text);
  }

  void colour() {
    QPalette p = palette();
    p.setColor(QPalette::Window, currentSkin().colours.panel);
    setPalette(p);
  }

 protected:
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    // colour() sets the palette, which sends another PaletteChange; comparing the colour first
    // ends that circle.
    if (e->type() == QEvent::PaletteChange && palette().color(QPalette::Window) != currentSkin().colours.panel)
      colour();
  }

 private:
  QToolButton* clear_;
  QLabel* text_;
};

// ---- the navigator ------------------------------------------------------------------------------------------

class NavigatorBar : public QWidget {
 public:
  // Builds one button per table entry. The identifiers work as bits: setButtons() tests each
  // against a mask, and the navButton property carries the identifier to setButtons() and
  // drawIcons().
  NavigatorBar(DataGrid& grid) : QWidget(&grid), grid_(grid) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    const struct {
      int button;
      const char* name;
      const char* hint;
    } buttons[] = {
        {DataGrid::NavFirst, "NavFirst", "Pierwszy"},
        {DataGrid::NavPriorPage, "NavPriorPage", "Poprzednia strona"},
        {DataGrid::NavPrior, "NavPrior", "Poprzedni"},
        {DataGrid::NavNext, "NavNext", "Następny"},
        {DataGrid::NavNextPage, "NavNextPage", "Następna strona"},
        {DataGrid::NavLast, "NavLast", "Ostatni"},
        {DataGrid::NavFilter, "NavFilter", "Filtr"},
    };
    for (const auto& b : buttons) {
      auto* tb = new QToolButton(this);
      tb->setObjectName(b.name);
      tb->setToolTip(QString::fromUtf8(b.hint));
      tb->setAutoRaise(true);
      tb->setIconSize(QSize(12, 12));
      // A click leaves the keyboard focus where it was, so the user can go on with the keys in the
      // grid.
      tb->setFocusPolicy(Qt::NoFocus);
      tb->setProperty("navButton", b.button);
      QObject::connect(tb, &QToolButton::clicked, this, [this, button = b.button] { clicked(button); });
      row->addWidget(tb);
      buttons_.push_back(tb);
    }
    setButtons(DataGrid::NavAll);
    drawIcons();
    info_ = new QLabel(this);
    info_->setObjectName("NavInfo");
    info_->setContentsMargins(8, 0, 8, 0);
    row->addWidget(info_);
    row->addStretch(1);
  }

  void setButtons(int buttons) {
    for (QToolButton* b : buttons_) b->setVisible((buttons & b->property("navButton").toInt()) != 0);
  }
  void setInfo(const QString& text) { info_->setText(text); }

 protected:
  // A new skin: the arrows in its text colour.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) drawIcons();
  }

 private:
  void drawIcons() {
    for (QToolButton* b : buttons_) b->setIcon(icon(b->property("navButton").toInt()));
  }

  void clicked(int button) {
    // Sent before anything moves, so a listener still finds the old current record.
    emit grid_.navigatorClicked();
    if (button == DataGrid::NavFilter) {
      // The filter is handled before the record count is looked at, because it must stay reachable
      // when it has hidden all records. Without a current cell it opens for the first visible
      // column.
      const int column =
          grid_.view_->currentIndex().isValid() ? grid_.view_->currentIndex().column() : grid_.firstVisibleColumn();
      if (column >= 0) grid_.editColumnFilter(column);
      return;
    }
    const int count = grid_.recordCount();
    if (count == 0) return;
    // A page is one row less than fits, so that a row of the old page stays in sight: a viewport
    // of 240 with rows of 24 moves by 9. The inner max() guards the division and the outer one
    // makes the step at least one record.
    const int page = std::max(1, grid_.view_->viewport()->height() / std::max(1, grid_.rowHeight()) - 1);
    // recordIndex() counts from 1 and is 0 when no record is current, which gives -1 here; both
    // "next" and "previous" then lead to the first record.
    const int pos = grid_.recordIndex() - 1;
    switch (button) {
      case DataGrid::NavFirst: grid_.setCurrentPosition(0); break;
      case DataGrid::NavPriorPage: grid_.setCurrentPosition(std::max(0, pos - page)); break;
      case DataGrid::NavPrior: grid_.setCurrentPosition(std::max(0, pos - 1)); break;
      case DataGrid::NavNext: grid_.setCurrentPosition(std::min(count - 1, pos + 1)); break;
      case DataGrid::NavNextPage: grid_.setCurrentPosition(std::min(count - 1, pos + page)); break;
      case DataGrid::NavLast: grid_.setCurrentPosition(count - 1); break;
      default: break;
    }
  }

  // Small triangles and bars in the skin's button text colour, drawn so that they look alike on every style.
  QIcon icon(int button) const {
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Active, QPalette::ButtonText));
    // x is the tip of the left triangle and the base of the right one, each 5 pixels wide.
    // NavFirst thus has its bar at 1 to 3 and its triangle from 4 to 9 in the 12 pixel icon.
    auto left = [&](int x) { p.drawPolygon(QPolygon({QPoint(x + 5, 1), QPoint(x + 5, 11), QPoint(x, 6)})); };
    auto right = [&](int x) { p.drawPolygon(QPolygon({QPoint(x, 1), QPoint(x, 11), QPoint(x + 5, 6)})); };
    switch (button) {
      case DataGrid::NavFirst:
        p.drawRect(1, 1, 2, 10);
        left(4);
        break;
      case DataGrid::NavPriorPage:
        left(1);
        left(6);
        break;
      case DataGrid::NavPrior: left(3); break;
      case DataGrid::NavNext: right(4); break;
      case DataGrid::NavNextPage:
        right(1);
        right(6);
        break;
      case DataGrid::NavLast:
        right(3);
        p.drawRect(9, 1, 2, 10);
        break;
      case DataGrid::NavFilter:
        p.drawPolygon(
            QPolygon({QPoint(1, 1), QPoint(11, 1), QPoint(7, 6), QPoint(7, 11), QPoint(5, 10), QPoint(5, 6)}));
        break;
      default: break;
    }
    return QIcon(pm);
  }

  DataGrid& grid_;
  std::vector<QToolButton*> buttons_;
  QLabel* info_;
};

// ---- the grid -----------------------------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent) : QFrame(parent), model_(new GridModel(this)) {
  // The order matters. countModelChanges() must connect before setUpView() gives the model to the
  // view, since slots run in the order of connection. setUpView() also creates the selection model
  // that followModel() connects to, and the footer, bars and group-by box must exist before
  // layOutParts() places them.
  setFrameShape(QFrame::StyledPanel);
  view_ = new GridView(*this);
  view_->setFrameShape(QFrame::NoFrame);
  delegate_ = new GridDelegate(*this);
  view_->setItemDelegate(delegate_);
  countModelChanges();
  setUpView();
  // Focus given to the grid goes to the view, which receives the keys.
  setFocusProxy(view_);

  footer_ = new FooterBar(*this);
  footer_->hide();
  filterBar_ = new FilterBar(*this);
  filterBar_->hide();
  navigator_ = new NavigatorBar(*this);
  navigator_->setObjectName("Navigator");
  buildGroupByBox();
  layOutParts();
  followModel();
  followView();
  updateNavigator();
}

// While the model changes its rows, the view may move its current row by itself (a removed current row); that
// must not move the dataset, which stays where it is and is followed again afterwards. These connections come
// before the view's own, so that they run first.
void DataGrid::countModelChanges() {
  // A counter and not a flag, so that changes that overlap are all over before
  // viewCurrentChanged() may move the dataset again.
  auto beginChange = [this] { ++modelChanging_; };
  auto endChange = [this] {
    // An end without a counted beginning must not take the counter below zero, since the test is
    // for exactly 0.
    if (modelChanging_ > 0) --modelChanging_;
  };
  connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, beginChange);
  connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, beginChange);
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, beginChange);
  connect(model_, &QAbstractItemModel::rowsInserted, this, endChange);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, endChange);
  connect(model_, &QAbstractItemModel::modelReset, this, endChange);
}

void DataGrid::setUpView() {
  header_ = new GridHeader(*this);
  view_->setHeader(header_);
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  view_->setIndentation(0);
  // Lets the view measure one row for all, which is much faster for long lists.
  // arrangementChanged() turns it off when there are detail rows, as these have heights of their
  // own.
  view_->setUniformRowHeights(true);
  view_->setItemsExpandable(true);
  // A double click means openRequested (see followView()), so it must not open or close the row as
  // well.
  view_->setExpandsOnDoubleClick(false);
  view_->setAllColumnsShowFocus(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A new grid starts without in-place editing; setReadOnly(false) turns the edit triggers on.
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The grid sorts by its model (headerClicked), not by the view's own sorting; its headers take clicks.
  view_->setSortingEnabled(false);
  view_->header()->setSectionsClickable(true);
  view_->header()->setSectionsMovable(false);
  view_->header()->setStretchLastSection(false);
  view_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  colourView();
}

// The current row in the skin's selection colour, its text as the other rows'.
void DataGrid::colourView() {
  const QColor selection = gridColours().gridSelection;
  const QColor text = palette().color(QPalette::Text);
  QPalette pal = view_->palette();
  pal.setColor(QPalette::Highlight, selection);
  pal.setColor(QPalette::HighlightedText, text);
  // When the view loses the focus, the selection moves slightly toward its nearer extreme: a light
  // colour gets lighter, a dark one darker.
  pal.setColor(QPalette::Inactive, QPalette::Highlight,
               selection.lightness() > 128 ? selection.lighter(106) : selection.darker(106));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  pal.setColor(QPalette::Text, text);
  view_->setPalette(pal);
  // setUpView() calls this before buildGroupByBox() has made the box, hence the test.
  if (groupByBox_ != nullptr)
    groupByBox_->setStyleSheet(QString("QLabel#GroupByBox { color: %1; background: %2; }")
                                   .arg(gridColours().panelText.name(), gridColours().panel.name()));
}

void DataGrid::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // Another skin: the grid takes its colours.
  if (event->type() == QEvent::PaletteChange && !colouring_) {
    // colouring_ keeps a palette change caused by colourView() itself from starting it again.
    colouring_ = true;
    colourView();
    colouring_ = false;
  }
}

// The box above the header that names the grouping, and the header's column chooser.
void DataGrid::buildGroupByBox() {
  groupByBox_ = new QLabel(QString::fromUtf8(GroupByBoxText), this);
  groupByBox_->setObjectName("GroupByBox");
  groupByBox_->setContentsMargins(6, 4, 6, 4);
  colourView();
  groupByBox_->hide();
  // Both event filters end in eventFilter(): the header's viewport reports the drag of a column,
  // the box a double click that removes the grouping.
  groupByBox_->installEventFilter(this);
  view_->header()->viewport()->installEventFilter(this);
  view_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_->header(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& at) { showHeaderMenu(at); });
  connect(view_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // A drag away from the headers was marked by eventFilter() and must not sort. The header may
    // have turned its own arrow already, so the arrow is set again from the model.
    if (suppressHeaderClick_) {
      suppressHeaderClick_ = false;
      showSortIndicator();
      return;
    }
    headerClicked(column, QApplication::keyboardModifiers());
  });
}

// The headers' menu: the user's view of the column under the mouse, then the column chooser when it is on.
void DataGrid::showHeaderMenu(const QPoint& at) {
  // Without user view parts and without the chooser there is nothing to offer, and no menu
  // appears.
  if (userView_ == 0 && !columnChooser_) return;
  QMenu menu(this);
  menu.setObjectName(userView_ == 0 ? "ColumnChooser" : "HeaderMenu");
  const int column = view_->header()->logicalIndexAt(at);
  if (userView_ != 0 && column >= 0) fillHeaderMenu(menu, column);
  if (columnChooser_) {
    if (!menu.isEmpty()) menu.addSeparator();
    // fillColumnChooser() starts by clearing its menu, which would wipe the entries added above.
    // It therefore fills a temporary menu, whose actions get the real menu as their parent before
    // they move over; otherwise they would die with the temporary one.
    QMenu chooser;
    fillColumnChooser(chooser);
    for (QAction* a : chooser.actions()) {
      a->setParent(&menu);
      menu.addAction(a);
    }
  }
  if (!menu.isEmpty()) menu.exec(view_->header()->mapToGlobal(at));
}

void DataGrid::fillHeaderMenu(QMenu& menu, int column) {
  // Each entry has an object name beside its caption, so it can be found without depending on the
  // caption.
  const auto entry = [&menu, this](const char* name, const char* caption, bool enabled, auto run) {
    QAction* a = menu.addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, run);
  };
  const bool sortable = (userView_ & UserSort) != 0;
  const bool sorted = model_->sortColumn() == column;
  if (sortable) {
    // The handlers run while the menu is open in exec(), after this function has returned, so they
    // hold sortBy and column by value. Column -1 stands for no sorting.
    const auto sortBy = [this](int c, bool descending) {
      model_->setSortColumn(c, descending);
      showSortIndicator();
    };
    // The entry for the order already in force is disabled: a column sorted upwards offers just
    // "Sortuj malejąco".
    entry("SortAscending", "Sortuj rosnąco", !(sorted && !model_->sortDescending()),
          [sortBy, column] { sortBy(column, false); });
    entry("SortDescending", "Sortuj malejąco", !(sorted && model_->sortDescending()),
          [sortBy, column] { sortBy(column, true); });
    entry("SortNone", "Usuń sortowanie", model_->sortColumn() >= 0, [sortBy] { sortBy(-1, false); });
  }
  if ((userView_ & UserFilter) != 0) {
    if (!menu.isEmpty()) menu.addSeparator();
    entry("FilterColumn", "Filtruj...", true, [this, column] { editColumnFilter(column); });
    entry("FilterNone", "Usuń filtr", model_->userFilterActive(), [this] { clearUserFilter(); });
  }
  if ((userView_ & UserGroup) != 0) {
    if (!menu.isEmpty()) menu.addSeparator();
    entry("GroupByThis", "Grupuj według tej kolumny", true, [this, column] { groupByColumn(column); });
    // groupedBy_ is filled by groupByColumn(), so this entry is enabled for a grouping chosen by
    // the user and not for one the window set through setGrouping().
    entry("GroupNone", "Usuń grupowanie", !groupedBy_.isEmpty(), [this] {
      groupedBy_.clear();
      groupByBox_->setText(QString::fromUtf8(GroupByBoxText));
      setGrouping({});
    });
    entry("GroupByBoxToggle", groupByBoxVisible() ? "Ukryj obszar grupowania" : "Pokaż obszar grupowania", true,
          [this] { setGroupByBoxVisible(!groupByBoxVisible()); });
  }
}

void DataGrid::layOutParts() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(groupByBox_);
  // The view alone stretches; the other parts keep their own heights.
  layout->addWidget(view_, 1);
  layout->addWidget(footer_);
  layout->addWidget(filterBar_);
  layout->addWidget(navigator_);
}

// The dataset's current row and the model's changes kept in step with the view, the footer and the navigator.
void DataGrid::followModel() {
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { viewCurrentChanged(current); });
  // The two directions of following meet here: the view's current row moves the dataset, and the
  // dataset's row moves the view. syncing_ and the comparisons of rows in both handlers keep them
  // from calling each other without end.
  connect(&model_->source(), &DatasetModel::currentRowChanged, this, [this] { syncFromDataset(); });
  connect(&model_->source(), &DatasetModel::editFailed, this, [this](const QString& m) { showEditError(m); });
  connect(model_, &GridModel::summariesChanged, footer_, [this] { footer_->update(); });
  // Indexes do not survive a reset, so the open rows are noted before it and opened again after
  // it.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { rememberExpanded(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // Columns come first, then the open rows, then the current row, so that syncFromDataset()
    // scrolls within the final arrangement.
    applyLayout();
    restoreExpanded();
    syncFromDataset();
    updateNavigator();
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { updateNavigator(); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
    // The view may have chosen a neighbour of the removed row by itself. The change counter has
    // already gone down at this point, and the dataset's row is taken over again.
    syncFromDataset();
    updateNavigator();
  });
}

// Column widths, detail rows, opening and clicks from the view.
void DataGrid::followView() {
  connect(view_->header(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
    // Widths set by applyLayout() and fitColumns() are marked by applying_ and not stored; what
    // remains is the user's drag of a header edge.
    if (applying_ || c < 0 || c >= static_cast<int>(widths_.size())) return;
    // widths_ holds widths without the indentation. With 16 pixels per level and one level of
    // grouping, indentWidth() is 32, so a first column dragged to 132 is stored as 100 and
    // applyLayout() adds the 32 again.
    widths_[static_cast<std::size_t>(c)] = c == firstVisibleColumn() ? std::max(8, size - indentWidth()) : size;
    footer_->update();
  });
  connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    // In a tree the children are records, so opening a row there builds no detail grid.
    if (model_->rowKind(index) == GridModel::RowKind::Data && detail_.dataset != nullptr && !model_->isTree())
      openDetail(index);
  });
  connect(view_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (model_->rowKind(index) == GridModel::RowKind::Group) {
      view_->expand(index);  // groups stay expanded
    } else if (model_->rowKind(index) == GridModel::RowKind::Data && detail_.dataset != nullptr) {
      // Replacing the index widget by none makes the view delete the detail grid; the next opening
      // builds a new one.
      view_->setIndexWidget(model_->index(0, 0, index), nullptr);
    }
  });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (model_->rowKind(index) == GridModel::RowKind::Data) emit openRequested();
  });
  connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    const int row = model_->datasetRow(index);
    // Reports the row of the dataset, not the position in the view; group and detail rows have
    // none and send nothing.
    if (row >= 0) emit cellClicked(row, QString::fromStdString(model_->column(index.column()).field));
  });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataset(db::Dataset* dataset) { model_->setDataset(dataset); }

db::Dataset* DataGrid::dataset() const { return model_->dataset(); }

QTreeView* DataGrid::view() const { return view_; }

// ---- columns ------------------------------------------------------------------------------------------------

void DataGrid::setColumns(std::vector<GridColumn> columns) {
  // Asked before the model takes the new columns, because setting them can drop the user's filter
  // and sorting.
  const bool hadUserView = model_->userFilterActive() || model_->sortColumn() >= 0;
  // Zero means "no width yet": applyLayout() then takes the column's own width or works out a
  // default.
  widths_.assign(columns.size(), 0);
  model_->setColumns(std::move(columns));
  // The search is tied to a field name; its column number may differ in the new list.
  if (!searchField_.empty()) searchColumn_ = model_->columnOf(searchField_);
  // Other columns: the user's filter and order of columns that went are gone.
  if (hadUserView) {
    showUserFilter();
    showSortIndicator();
    emit filterChanged();
  }
}

void DataGrid::addColumn(GridColumn column) {
  auto all = model_->columns();
  all.push_back(std::move(column));
  // Widths already set or dragged stay; just the new column starts without one.
  widths_.resize(all.size(), 0);
  model_->setColumns(std::move(all));
  if (!searchField_.empty()) searchColumn_ = model_->columnOf(searchField_);
}

const std::vector<GridColumn>& DataGrid::columns() const { return model_->columns(); }

int DataGrid::columnIndex(std::string_view field) const { return model_->columnOf(field); }

void DataGrid::setColumnVisible(std::string_view field, bool visible) {
  const int c = columnIndex(field);
  if (c < 0) return;
  // The column is copied, changed and given back through updateColumn(), so the model learns of
  // the change. The view keeps its own hidden state, which has to be set along with it.
  GridColumn col = model_->column(c);
  col.visible = visible;
  model_->updateColumn(c, col);
  view_->setColumnHidden(c, !visible);
  if (fitWidth_) fitColumns();
  footer_->update();
}

void DataGrid::setColumnChooser(bool on) { columnChooser_ = on; }

void DataGrid::fillColumnChooser(QMenu& menu) {
  menu.clear();
  const std::vector<GridColumn>& cols = columns();
  // Counted before the entries are made, because the last visible column must not be switched off:
  // its entry is ticked but disabled.
  int shown = 0;
  for (const GridColumn& c : cols) shown += c.visible ? 1 : 0;
  for (const GridColumn& c : cols) {
    const QString caption = c.caption.trimmed().isEmpty() ? QString::fromStdString(c.field) : c.caption.trimmed();
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(QString::fromStdString(c.field));
    entry->setCheckable(true);
    entry->setChecked(c.visible);
    entry->setEnabled(!(c.visible && shown == 1));
    // The handler keeps the field's name by value. A reference into the column list could be stale
    // by then, and a name still finds its column after the columns were set anew.
    const std::string field = c.field;
    connect(entry, &QAction::triggered, this, [this, field](bool checked) { setColumnVisible(field, checked); });
  }
}

bool DataGrid::columnVisible(std::string_view field) const {
  const int c = columnIndex(field);
  return c >= 0 && model_->column(c).visible;
}

void DataGrid::setColumnCaption(std::string_view field, const QString& caption) {
  const int c = columnIndex(field);
  if (c < 0) return;
  GridColumn col = model_->column(c);
  col.caption = caption;
  model_->updateColumn(c, col);
}

QString DataGrid::columnCaption(std::string_view field) const {
  const int c = columnIndex(field);
  return c < 0 ? QString() : model_->headerData(c, Qt::Horizontal).toString();
}

void DataGrid::setColumnWidth(std::string_view field, int pixels) {
  const int c = columnIndex(field);
  if (c < 0) return;
  // Stored before the layout pass, so it takes precedence over the column's own width and the
  // default. The number is the width without the indentation of a first column.
  widths_[static_cast<std::size_t>(c)] = pixels;
  applyLayout();
}

int DataGrid::columnWidth(std::string_view field) const {
  const int c = columnIndex(field);
  // The size on the screen, which can differ from what setColumnWidth() was given when the columns
  // are fitted or the first one also holds the indentation.
  return c < 0 ? 0 : view_->header()->sectionSize(c);
}

void DataGrid::setColumnsFitWidth(bool on) {
  fitWidth_ = on;
  // Fitted columns share out the viewport, so no scroll bar is wanted; without fitting it returns
  // when needed.
  view_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  applyLayout();
}

int DataGrid::rowHeight() const { return fontMetrics().height() + 8; }

// Estimates a width from the type of the field, measured in the grid's font, and widens it to the
// caption if that needs more room. A column without a field starts from 80 pixels. The dataset
// must be open when the column has a field, as its definition is read here.
int DataGrid::defaultWidth(int column) const {
  const GridColumn& c = model_->column(column);
  const QFontMetrics fm = fontMetrics();
  const int caption = fm.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) + 16;
  if (c.check != CheckKind::None) return std::max(28, caption);
  const int f = model_->fieldOf(column);
  int width = 80;
  if (f >= 0) {
    const db::FieldDef& def = dataset()->fields()[static_cast<std::size_t>(f)];
    switch (def.type) {
      // Between 3 and 40 characters count: a field of 100 characters is sized as 40, which at an
      // average of 7 pixels gives 40 * 7 + 12 = 292.
      case db::FieldType::String: width = std::clamp(def.size, 3, 40) * fm.averageCharWidth() + 12; break;
      case db::FieldType::Memo: width = 40 * fm.averageCharWidth(); break;
      case db::FieldType::Float: width = fm.horizontalAdvance("9 999 999,99") + 16; break;
      case db::FieldType::Date: width = fm.horizontalAdvance("9999-99-99") + 16; break;
      default: width = fm.horizontalAdvance("999999") + 16; break;
    }
  }
  return std::max(width, caption);
}

// Brings the header in line with the columns. A width comes from widths_ if set, then from the
// column itself, then from defaultWidth() once the dataset is open, and is stored, so later passes
// keep it. Safe to repeat, and needed after a reset or a change of indentation.
void DataGrid::applyLayout() {
  applying_ = true;
  const auto& cols = model_->columns();
  widths_.resize(cols.size(), 0);
  const bool open = dataset() != nullptr && dataset()->isOpen();
  for (std::size_t c = 0; c < cols.size(); ++c) {
    const int ci = static_cast<int>(c);
    view_->setColumnHidden(ci, !cols[c].visible);
    if (widths_[c] == 0 && cols[c].width > 0) widths_[c] = cols[c].width;
    if (widths_[c] == 0 && open) widths_[c] = defaultWidth(ci);
    if (widths_[c] > 0)
      view_->header()->resizeSection(ci, widths_[c] + (ci == firstVisibleColumn() ? indentWidth() : 0));
  }
  // Released before fitColumns(), which sets and clears the same mark for its own resizing.
  applying_ = false;
  footer_->setVisible(footerAllowed_ && model_->hasSummaries());
  if (fitWidth_) fitColumns();
  footer_->update();
}

int DataGrid::firstVisibleColumn() const {
  // Logical order is also the order on the screen, because the sections cannot be moved.
  for (int c = 0; c < static_cast<int>(widths_.size()); ++c)
    if (!view_->isColumnHidden(c)) return c;
  return -1;
}

int DataGrid::indentWidth() const {
  // The first column of a tree-like view also holds the indentation of its levels and the expand arrows.
  if (!view_->rootIsDecorated()) return 0;
  // The depth of a tree is not measured; room for three levels is taken. With one level of
  // grouping it is 1 + 1 levels, so 32 pixels at an indentation of 16; detail rows alone take one
  // level.
  const int levels = model_->isTree() ? 3 : static_cast<int>(model_->grouping().size()) + 1;
  return view_->indentation() * levels;
}

// Shares the viewport's width among the visible columns in proportion to widths_. These stay
// unchanged, so repeated resizing starts from the same proportions and does not pile up rounding
// errors. Example: widths of 100, 200 and 100 in 600 pixels become 150, 300 and 150.
void DataGrid::fitColumns() {
  const int available = view_->viewport()->width();
  long total = 0;
  std::vector<int> visible;
  for (std::size_t c = 0; c < widths_.size(); ++c)
    if (!view_->isColumnHidden(static_cast<int>(c))) {
      visible.push_back(static_cast<int>(c));
      // A column without a width counts as 1, which also keeps total above zero for the division
      // below.
      total += std::max(1, widths_[c]);
    }
  if (visible.empty() || available <= 0) return;
  applying_ = true;
  int used = 0;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const int c = visible[i];
    int w = static_cast<int>(std::max(1, widths_[static_cast<std::size_t>(c)]) * static_cast<long>(available) / total);
    // The last column takes what is left, so that pixels lost in the integer divisions leave no
    // gap at the right.
    if (i + 1 == visible.size()) w = available - used;
    view_->header()->resizeSection(c, std::max(8, w));
    used += w;
  }
  applying_ = false;
}

void DataGrid::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (fitWidth_) fitColumns();
}

void DataGrid::setReadOnly(bool on) {
  model_->setReadOnly(on);
  // Editing starts by the edit key, by typing or by a click on the selected row. Typing is thus
  // taken by the editor in a writable grid, and handleKey() leaves the incremental search to
  // read-only ones.
  view_->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                            : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                  QAbstractItemView::SelectedClicked);
  view_->viewport()->update();
}

bool DataGrid::isReadOnly() const { return model_->readOnly(); }

void DataGrid::setHeaderVisible(bool on) { view_->setHeaderHidden(!on); }

void DataGrid::setFooterVisible(bool on) {
  footerAllowed_ = on;
  // Being allowed is not enough: the footer also needs a column with a summary. applyLayout()
  // applies the same rule when the columns change.
  footer_->setVisible(footerAllowed_ && model_->hasSummaries());
}

void DataGrid::setNavigatorVisible(bool on) { navigator_->setVisible(on); }

// isHidden() tells what was asked for; isVisible() would be false as long as the window itself is
// not shown.
bool DataGrid::navigatorVisible() const { return !navigator_->isHidden(); }

void DataGrid::setNavigatorButtons(int buttons) { navigator_->setButtons(buttons); }

void DataGrid::setEmptyText(const QString& text) {
  emptyText_ = text;
  view_->viewport()->update();
}

// ---- footer -------------------------------------------------------------------------------------------------

double DataGrid::summaryValue(std::string_view field) const { return model_->summaryValue(columnIndex(field)); }

QString DataGrid::summaryText(std::string_view field) const { return model_->summaryText(columnIndex(field)); }

// ---- finding and filtering ----------------------------------------------------------------------------------

void DataGrid::setIncrementalSearchField(std::string field) {
  searchField_ = std::move(field);
  // Column -1 switches the search off.
  searchColumn_ = searchField_.empty() ? -1 : model_->columnOf(searchField_);
  clearIncrementalSearch();
}

void DataGrid::clearIncrementalSearch() {
  // Called at each change of the current row, so it returns early when there is no mark to
  // repaint.
  if (searchText_.isEmpty()) return;
  searchText_.clear();
  view_->viewport()->update();
}

// Looks for the next record whose text in the search column begins with the given text and makes
// it current. On failure nothing moves, and the caller keeps its old search text. An empty grid
// skips the loop, so the modulo never meets zero.
bool DataGrid::incrementalSearch(const QString& textToFind) {
  if (searchColumn_ < 0) return false;
  const int count = recordCount();
  // Starts at the current record and not after it, so adding a letter that still fits keeps the
  // record.
  const int start = std::max(0, recordIndex() - 1);
  const std::string wanted = textToFind.toStdString();
  for (int i = 0; i < count; ++i) {
    // Goes round the end: with 5 records and a start at 3 the order is 3, 4, 0, 1, 2.
    const int pos = (start + i) % count;
    const QString cell = model_->cellText(model_->dataRowAt(pos), searchColumn_);
    if (!text::startsWithNoCase(cell.toStdString(), wanted)) continue;
    // Tells viewCurrentChanged() that this move belongs to the search; it would otherwise clear
    // the search text with each hit.
    searching_ = true;
    setCurrentPosition(pos);
    searching_ = false;
    return true;
  }
  return false;
}

void DataGrid::setViewFilter(std::vector<std::string> fields, const QString& text) {
  model_->setViewFilter(std::move(fields), text);
  // The current record is one the grid shows: the first, when the old one was filtered out.
  if (currentRow() < 0 && recordCount() > 0) setCurrentPosition(0);
  // Fewer or more records alter the "x z y" text even when the current record stays.
  updateNavigator();
  emit filterChanged();
}

// The whole filter of the view goes: the window's and the user's.
void DataGrid::clearViewFilter() {
  // The user's part goes first with its bar and header marks, then the window's. Each of the two
  // steps refreshes the navigator and emits filterChanged itself.
  if (model_->userFilterActive()) {
    model_->clearUserFilter();
    userFilterChanged();
  }
  setViewFilter({}, QString());
}

bool DataGrid::viewFilterActive() const { return model_->viewFilterActive() || model_->userFilterActive(); }

// ---- the user's view ----------------------------------------------------------------------------------------

void DataGrid::setUserView(int parts) {
  // Bits outside the known parts are dropped. Taking away the filter or sorting part also removes
  // a filter or order in force, which the user could no longer undo from the headers.
  userView_ = parts & UserViewAll;
  if ((userView_ & UserFilter) == 0) clearUserFilter();
  if ((userView_ & UserSort) == 0 && model_->sortColumn() >= 0) {
    model_->setSortColumn(-1);
    showSortIndicator();
  }
  view_->header()->viewport()->update();
}

void DataGrid::setColumnFilter(std::string_view field, ColumnFilter filter) {
  const int c = columnIndex(field);
  if (c < 0) return;
  // The model takes the filter first; userFilterChanged() then reads its new state for the bar,
  // the header and the navigator.
  model_->setColumnFilter(c, std::move(filter));
  userFilterChanged();
}

void DataGrid::clearUserFilter() {
  // With no user filter nothing happens, and no filterChanged is sent.
  if (!model_->userFilterActive()) return;
  model_->clearUserFilter();
  userFilterChanged();
}

bool DataGrid::userFilterActive() const { return model_->userFilterActive(); }

QString DataGrid::userFilterText() const { return model_->userFilterText(); }

// After the user's filter changed: the current record one the grid shows, the bar, the header, the navigator.
void DataGrid::userFilterChanged() {
  // When the current record was filtered out, the first remaining one becomes current, and the
  // dataset moves with it if the grid follows one. An empty result leaves no current record.
  if (currentRow() < 0 && recordCount() > 0) setCurrentPosition(0);
  showUserFilter();
  updateNavigator();
  emit filterChanged();
}

// The filter bar under the grid while the user's filter is on, and the filter buttons of the headers.
void DataGrid::showUserFilter() {
  const bool on = model_->userFilterActive();
  filterBar_->setText(on ? model_->userFilterText() : QString());
  filterBar_->setVisible(on);
  // The filter buttons in the header depend on the model's filters, so they are repainted with the
  // bar.
  view_->header()->viewport()->update();
}

void DataGrid::setSortColumn(std::string_view field, bool descending) {
  // An empty field name removes the sorting.
  model_->setSortColumn(field.empty() ? -1 : columnIndex(field), descending);
  showSortIndicator();
}

void DataGrid::headerClicked(int column, Qt::KeyboardModifiers modifiers) {
  if ((userView_ & UserSort) == 0 || column < 0) return;
  // Ctrl and a click remove the sorting. Otherwise the first click on a column sorts upwards, the
  // second downwards and the third upwards again; another column starts upwards.
  if ((modifiers & Qt::ControlModifier) != 0) model_->setSortColumn(-1);
  else model_->setSortColumn(column, model_->sortColumn() == column && !model_->sortDescending());
  showSortIndicator();
}

void DataGrid::showSortIndicator() {
  QHeaderView* h = view_->header();
  // The arrow is derived from the model each time, so it shows the real order even after the
  // header has turned it by itself.
  const int column = model_->sortColumn();
  h->setSortIndicatorShown(column >= 0);
  if (column >= 0) h->setSortIndicator(column, model_->sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool DataGrid::editColumnFilter(int column) {
  // Column numbers can come from a queued call or a menu, so the range is tested here as well.
  if ((userView_ & UserFilter) == 0 || column < 0 || column >= static_cast<int>(columns().size())) return false;
  ColumnFilterDialog dialog(*model_, column, this);
  if (host().showModal(dialog) != mrOk) return false;
  // The user can pick another column inside the window, so the filter goes to dialog.column() and
  // not to the column it was opened for.
  model_->setColumnFilter(dialog.column(), dialog.filter());
  userFilterChanged();
  return true;
}

void DataGrid::groupByColumn(int column) {
  if ((userView_ & UserGroup) == 0 || column < 0 || column >= static_cast<int>(columns().size())) return;
  const GridColumn& c = columns()[static_cast<std::size_t>(column)];
  // Kept as the sign that the user grouped the rows; a double click on the box and "Usuń
  // grupowanie" act only while it is not empty.
  groupedBy_ = c.caption.trimmed().isEmpty() ? QString::fromStdString(c.field) : c.caption.trimmed();
  groupByBox_->setText(groupedBy_);
  // Replaces any earlier grouping by this single level.
  setGrouping({GroupLevel{c.field, groupedBy_}});
}

void DataGrid::setCellStyle(CellStyler styler) { model_->setCellStyler(std::move(styler)); }

// ---- records ------------------------------------------------------------------------------------------------

int DataGrid::recordCount() const { return model_->dataRowCount(); }

int DataGrid::recordIndex() const {
  const int row = currentRow();
  // Counts from 1 for display, with 0 for no current record. A row the grid does not show has
  // position -1 and so gives 0 too.
  return row < 0 ? 0 : model_->positionOf(row) + 1;
}

// For example "3 z 120", or "0 z 120" when no record is current.
QString DataGrid::navigatorText() const { return QString("%1 z %2").arg(recordIndex()).arg(recordCount()); }

int DataGrid::currentRow() const { return model_->datasetRow(view_->currentIndex()); }

// The answer says whether the row really became current. Moving the view moves the dataset through
// viewCurrentChanged(), and when the dataset refuses to leave its record the view is set back
// before this function returns.
bool DataGrid::setCurrentRow(int datasetRow) {
  const int pos = model_->positionOf(datasetRow);
  if (pos < 0) return false;
  setCurrentPosition(pos);
  return currentRow() == datasetRow;
}

void DataGrid::clearCurrentRow() {
  // The dataset keeps its record: the view then has no row, and viewCurrentChanged() moves nothing
  // without one.
  view_->selectionModel()->clearSelection();
  view_->selectionModel()->clearCurrentIndex();
}

// Positions count the data rows shown, from 0, without groups and details. This is the common way
// to move for the navigator, the wheel and the search; the dataset follows by the current-changed
// signal, not by a call here.
void DataGrid::setCurrentPosition(int position) {
  const int row = model_->dataRowAt(position);
  if (row < 0) return;
  // The current column is kept; an invalid index has column -1, which becomes the first.
  const int column = std::max(0, view_->currentIndex().column());
  const QModelIndex index = model_->indexOfRow(row, column);
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
}

void DataGrid::moveBy(int n) {
  const int count = recordCount();
  if (count == 0) return;
  const int pos = recordIndex() - 1;
  // Without a current record, moving forward by n lands on the n-th record and moving back on the
  // first. Otherwise the move stops at the ends: from position 8 of 10 records, +5 gives 9.
  setCurrentPosition(std::clamp(pos < 0 ? (n > 0 ? n - 1 : 0) : pos + n, 0, count - 1));
}

// Turning the wheel away from the user gives positive steps and goes to earlier records, hence the
// sign.
void DataGrid::wheelSteps(int steps) { moveBy(-steps); }

int DataGrid::rowAt(const QPoint& viewportPoint) const { return model_->datasetRow(view_->indexAt(viewportPoint)); }

void DataGrid::setFollowDataset(bool on) { followDataset_ = on; }

// Runs at each change of the view's current row, whoever caused it. It ends an incremental search,
// passes the row on to the dataset and tells the listeners.
void DataGrid::viewCurrentChanged(const QModelIndex& current) {
  if (!searching_) clearIncrementalSearch();
  const int row = model_->datasetRow(current);
  db::Dataset* ds = dataset();
  // The dataset moves only for a change that began in the view: not while syncFromDataset() sets
  // the row, not while the model changes its rows, and not in a grid told not to follow, such as a
  // detail grid. Group and detail rows have no record to move to.
  if (!syncing_ && modelChanging_ == 0 && followDataset_ && row >= 0 && ds != nullptr && ds->isOpen() &&
      row != ds->currentRow()) {
    runGuarded([&] { ds->moveTo(row); });
    // A record that could not be left (its pending edit was refused) stays current.
    if (ds->currentRow() != row) syncFromDataset();
  }
  updateNavigator();
  // Reads the row anew instead of using row, since the view may have been set back above.
  emit currentRowChanged(currentRow());
}

// Makes the dataset's current record the view's. It is used after a move of the dataset, after a
// reset or removal of rows and when the dataset refused to move.
void DataGrid::syncFromDataset() {
  if (!followDataset_) return;
  db::Dataset* ds = dataset();
  if (ds == nullptr || !ds->isOpen()) return;
  const int row = ds->currentRow();
  // Returning when the row is already current spares the signals and the scrolling, and keeps the
  // user's place in the view.
  if (model_->datasetRow(view_->currentIndex()) == row && row >= 0) return;
  const QModelIndex index = model_->indexOfRow(row, std::max(0, view_->currentIndex().column()));
  // From here until it is cleared, changes of the view's row are not sent back to the dataset;
  // each way out has to clear it.
  syncing_ = true;
  if (!index.isValid()) {
    // The dataset's record is not one the grid shows: no row of the grid is current.
    view_->selectionModel()->clearCurrentIndex();
    view_->selectionModel()->clearSelection();
    syncing_ = false;
    return;
  }
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
  syncing_ = false;
}

void DataGrid::updateNavigator() { navigator_->setInfo(navigatorText()); }

void DataGrid::showEditError(const QString& message) {
  host().message(Icon::Warning, Buttons::Ok, "Uwaga !", message.toStdString());
}

// The grid's own keys, offered before the view's. True means the key is used up; false lets the
// view handle it, for example the arrows. The search comes first, so that it gets its letters,
// Backspace and Esc.
bool DataGrid::handleKey(QKeyEvent* event) {
  const auto mods = keyModifiers(*event);
  const int key = event->key();
  const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;

  if (searchColumn_ >= 0 && model_->readOnly()) {
    if (key == Qt::Key_Backspace && !searchText_.isEmpty()) {
      searchText_.chop(1);
      // The current record also begins with the shorter text, so the search, which starts there,
      // stays on it.
      if (!searchText_.isEmpty()) incrementalSearch(searchText_);
      view_->viewport()->update();
      return true;
    }
    // Esc is taken only while there is a search text; otherwise it goes on to others that use it.
    if (key == Qt::Key_Escape && !searchText_.isEmpty()) {
      clearIncrementalSearch();
      return true;
    }
    const QString typed = event->text();
    const bool printable =
        typed.size() == 1 && typed[0].isPrint() && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    // The keypad's plus stays free for a new record, and a blank cannot open a search, though it
    // may stand inside one.
    if (printable && !(keypad && key == Qt::Key_Plus) && !(typed == " " && searchText_.isEmpty())) {
      const QString candidate = searchText_ + typed;
      // A letter that finds nothing is not added: with "Ko" found and no "Kox", typing x leaves
      // "Ko" and the record as they were. The key is used up either way.
      if (incrementalSearch(candidate)) searchText_ = candidate;
      view_->viewport()->update();
      return true;
    }
  }
  // Both keys count only without modifiers, and the plus only from the keypad.
  if ((key == Qt::Key_Insert && mods == Qt::NoModifier) || (key == Qt::Key_Plus && keypad && mods == Qt::NoModifier)) {
    emit newRequested();
    return true;
  }
  if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
    emit deleteRequested();
    return true;
  }
  if (isEnterKey(key)) {
    emit chooseRequested();
    return true;
  }
  return false;
}

// ---- arrangement --------------------------------------------------------------------------------------------

void DataGrid::arrangementChanged() {
  const bool tree = model_->isTree() || !model_->grouping().empty() || model_->hasDetailRows();
  // Expand arrows and indentation appear only when rows can have children. They must be set before
  // applyLayout(), which adds indentWidth() to the first column.
  view_->setRootIsDecorated(tree);
  view_->setIndentation(tree ? 16 : 0);
  // Detail rows are as high as the grids in them, so the view must then measure each row.
  view_->setUniformRowHeights(!model_->hasDetailRows());
  applyLayout();
}

void DataGrid::setGroupByBoxVisible(bool on) { groupByBox_->setVisible(on); }

bool DataGrid::groupByBoxVisible() const { return !groupByBox_->isHidden(); }

// Watches without taking anything: the events go on to the header or the box in any case. A press
// on the header remembers its column, and the release decides between a click, a drag onto the
// group-by box and a drag elsewhere.
bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (watched == view_->header()->viewport() && (press || release)) {
    // A header pressed and released over the visible group-by box groups the rows by its column.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (press && mouse->button() == Qt::LeftButton) {
      // A new press forgets a suppressed click whose sectionClicked signal did not come, so that
      // it cannot swallow the next real one.
      suppressHeaderClick_ = false;
      pressedSection_ = view_->header()->logicalIndexAt(mouse->position().toPoint());
    } else if (release && pressedSection_ >= 0) {
      const int section = pressedSection_;
      pressedSection_ = -1;
      const QPoint at = groupByBox_->mapFromGlobal(mouse->globalPosition().toPoint());
      // A header let go away from the headers is a drag, not a click: it does not sort.
      const QPoint onHeader = view_->header()->viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
      if (!view_->header()->viewport()->rect().contains(onHeader)) suppressHeaderClick_ = true;
      // The columns may have been replaced between press and release, so the remembered number is
      // checked against the present list.
      if (groupByBoxVisible() && groupByBox_->rect().contains(at) && section < static_cast<int>(columns().size()))
        groupByColumn(section);
    }
  } else if (watched == groupByBox_ && event->type() == QEvent::MouseButtonDblClick && !groupedBy_.isEmpty()) {
    // Applies while groupedBy_ is set, so a grouping set by the window alone stays.
    groupedBy_.clear();
    groupByBox_->setText(QString::fromUtf8(GroupByBoxText));
    setGrouping({});
  }
  return QFrame::eventFilter(watched, event);
}

void DataGrid::setGrouping(std::vector<GroupLevel> levels) {
  // The model first, then the arrows and widths that depend on it, then the opening of the new
  // groups; with no levels expandGroups() does nothing.
  model_->setGrouping(std::move(levels));
  arrangementChanged();
  expandGroups();
}

void DataGrid::setDetailLevel(DetailLevel level) {
  detail_ = std::move(level);
  // A level without a dataset turns the detail rows off.
  model_->setDetailRows(detail_.dataset != nullptr, detail_.masterField);
  arrangementChanged();
}

void DataGrid::setTree(std::string keyField, std::string parentField) {
  model_->setTree(std::move(keyField), std::move(parentField));
  arrangementChanged();
}

void DataGrid::expandGroups() {
  // Opens the groups on all levels and lets each group row span all columns. It walks the groups
  // with a stack rather than by recursion and does not open data rows, so no detail grid is built
  // here.
  if (model_->grouping().empty()) return;
  // Without a detail level only group rows have children: the view expands them all in one layout pass (one
  // expand per group lays the rows out again each time, which grows with the square of the rows).
  const bool groupsOnly = detail_.dataset == nullptr;
  std::vector<QModelIndex> pending;
  for (int r = 0; r < model_->rowCount(); ++r) pending.push_back(model_->index(r, 0));
  while (!pending.empty()) {
    const QModelIndex g = pending.back();
    pending.pop_back();
    if (model_->rowKind(g) != GridModel::RowKind::Group) continue;
    // Set for each group again, since the view does not keep it over a reset.
    view_->setFirstColumnSpanned(g.row(), g.parent(), true);
    if (!groupsOnly) view_->expand(g);
    const int n = model_->rowCount(g);
    // The children of a group are of one kind, so the first one shows whether there is another
    // level of groups to visit.
    if (n > 0 && model_->rowKind(model_->index(0, 0, g)) == GridModel::RowKind::Group)
      for (int r = 0; r < n; ++r) pending.push_back(model_->index(r, 0, g));
  }
  if (groupsOnly) view_->expandAll();
}

void DataGrid::expandAll() {
  // In a grid that is no tree this opens the groups but not the detail rows.
  if (model_->isTree()) view_->expandAll();
  else expandGroups();
}

void DataGrid::collapseAll() {
  if (model_->isTree()) {
    view_->collapseAll();
    return;
  }
  // Groups cannot be closed, so without a detail level nothing is left to do. Collapsing a data
  // row also deletes its detail grid through the collapsed handler.
  if (detail_.dataset == nullptr) return;
  for (int p = 0; p < recordCount(); ++p) {
    const QModelIndex i = model_->indexOfRow(model_->dataRowAt(p));
    if (view_->isExpanded(i)) view_->collapse(i);
  }
}

void DataGrid::setRowExpanded(int datasetRow, bool expanded, bool withDescendants) {
  const QModelIndex index = model_->indexOfRow(datasetRow);
  if (!index.isValid()) return;
  if (expanded) {
    if (withDescendants && model_->isTree()) view_->expandRecursively(index);
    else view_->expand(index);
    return;
  }
  // Closes the whole branch, so that the lower rows stay closed when the row is opened again.
  // Children are put on the stack before their parent is collapsed.
  if (withDescendants) {
    std::vector<QModelIndex> pending{index};
    while (!pending.empty()) {
      const QModelIndex i = pending.back();
      pending.pop_back();
      for (int r = 0; r < model_->rowCount(i); ++r) pending.push_back(model_->index(r, 0, i));
      if (view_->isExpanded(i)) view_->collapse(i);
    }
  } else {
    view_->collapse(index);
  }
}

bool DataGrid::isRowExpanded(int datasetRow) const {
  const QModelIndex index = model_->indexOfRow(datasetRow);
  return index.isValid() && view_->isExpanded(index);
}

DataGrid* DataGrid::detailGrid(int datasetRow) const {
  const QModelIndex master = model_->indexOfRow(datasetRow);
  // Null when the row is not shown, when there are no detail rows, or when this one is closed,
  // since closing deletes its grid.
  if (!master.isValid() || !model_->hasDetailRows()) return nullptr;
  return qobject_cast<DataGrid*>(view_->indexWidget(model_->index(0, 0, master)));
}

// Fills the single child row of a master with a grid of its own. All detail grids read the same
// dataset, and each one is narrowed to its master by a key condition. A row that already has its
// grid is left alone.
void DataGrid::openDetail(const QModelIndex& master) {
  const QModelIndex place = model_->index(0, 0, master);
  if (!place.isValid() || view_->indexWidget(place) != nullptr) return;
  const db::Value key(model_->rowKey(master));
  view_->setFirstColumnSpanned(0, master, true);
  // Made without a parent; setIndexWidget() below gives it to the view, which deletes it with the
  // row.
  auto* grid = new DataGrid();
  grid->setObjectName("DetailGrid");
  // Detail grids share one dataset, so a row chosen in one of them must not move it, nor its moves
  // disturb their rows.
  grid->setFollowDataset(false);
  grid->setNavigatorVisible(false);
  grid->setColumns(detail_.columns);
  // The condition comes before the dataset, so that the grid does not load the lines of other
  // masters first.
  grid->model()->setKeyCondition(detail_.detailField, key);
  grid->setDataset(detail_.dataset);
  // As high as its records need, at most maxHeight; the row follows when lines come or go.
  const QPersistentModelIndex persistent(place);
  auto fit = [this, grid, persistent] {
    grid->setFixedHeight(std::min(detail_.maxHeight, grid->preferredHeight()));
    // The signal makes the view ask the delegate for the row's size again, which reads the new
    // height in detailRowHeight().
    if (persistent.isValid()) emit model_->dataChanged(persistent, persistent);
  };
  connect(grid->model(), &QAbstractItemModel::rowsInserted, grid, fit);
  connect(grid->model(), &QAbstractItemModel::rowsRemoved, grid, fit);
  connect(grid->model(), &QAbstractItemModel::modelReset, grid, fit);
  // The height is needed before the grid is put in place, since the row takes its height from it.
  // With 20 lines to show, maxHeight applies if they need more, and the grid scrolls inside.
  grid->setFixedHeight(std::min(detail_.maxHeight, grid->preferredHeight()));
  view_->setIndexWidget(place, grid);
  emit model_->dataChanged(place, place);
}

int DataGrid::detailRowHeight(const QModelIndex& detail) const {
  const auto* grid = qobject_cast<const DataGrid*>(view_->indexWidget(detail));
  // Before the grid has been set, the detail row is as high as any other.
  if (grid == nullptr) return rowHeight();
  return grid->height() + 6;
}

int DataGrid::preferredHeight() const {
  // Room for one row remains in an empty grid. With rows of 24, 3 records take 72 pixels, to which
  // the frame, the header and the visible bars are added.
  int h = 2 * frameWidth() + std::max(1, recordCount()) * rowHeight();
  if (!view_->isHeaderHidden()) h += view_->header()->sizeHint().height();
  // isHidden() is used because a grid being opened is not on the screen yet, when isVisible()
  // would still be false for each part.
  if (!footer_->isHidden()) h += footer_->height();
  if (!navigator_->isHidden()) h += navigator_->sizeHint().height();
  if (view_->horizontalScrollBar()->isVisible()) h += view_->horizontalScrollBar()->height();
  return h + 2;
}

void DataGrid::rememberExpanded() {
  // Remembers open rows by key, because row numbers and indexes mean nothing after a reset. The
  // list is emptied first, so a grid with neither tree nor detail rows, which returns next, has
  // nothing to restore.
  expandedKeys_.clear();
  if (!model_->isTree() && !model_->hasDetailRows()) return;
  for (int p = 0; p < recordCount(); ++p) {
    const QModelIndex i = model_->indexOfRow(model_->dataRowAt(p));
    if (view_->isExpanded(i)) expandedKeys_.push_back(model_->rowKey(i));
  }
}

void DataGrid::restoreExpanded() {
  // Groups come first, since the data rows inside them are opened below.
  expandGroups();
  if (expandedKeys_.empty()) return;
  const std::unordered_set<std::string> keys(expandedKeys_.begin(), expandedKeys_.end());
  // The keys serve for one restore only. Expanding a row runs the expanded handler, so its detail
  // grid is built anew; keys whose record is gone are skipped.
  expandedKeys_.clear();
  for (int p = 0; p < recordCount(); ++p) {
    const QModelIndex i = model_->indexOfRow(model_->dataRowAt(p));
    if (keys.count(model_->rowKey(i)) != 0) view_->expand(i);
  }
}

}  // namespace ui

// Removes the user's column filters too, not just the window's text filter.
void ClearGridFilter(ui::DataGrid& view) { view.clearViewFilter(); }
