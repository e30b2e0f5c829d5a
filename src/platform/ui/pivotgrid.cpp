// The pivot grid widget: the four field areas with their buttons, dragging and the field menu, and the table
// under a header of several levels.
#include "pivotgrid.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "qtext.h"
#include "skin.h"
#include "text/polish.h"

namespace ui {

namespace {

// Shows one PivotModel both as a table and as four boxes of field buttons that edit its layout.
// Menu entries and drops end in PivotGrid::moveField, which changes a copy of the layout, hands it
// to the model and has arrangeButtons sort the buttons into the matching boxes. The model's layout
// is the record of where a field is; buttons ask for it through the grid. The model's recomputed
// signal leads back to fitColumns, which sets the column widths. Field names are compared without
// regard to ASCII case.
constexpr int kMinColumnWidth = 56;
constexpr int kMaxColumnWidth = 280;

// The result points into `layout`, which must outlive it; code that has just the const layout
// makes a copy first. Hidden has no list and gives nullptr, because a field is hidden by being in
// none of the three.
std::vector<std::string>* areaList(PivotLayout& layout, PivotArea area) {
  switch (area) {
    case PivotArea::Row: return &layout.rows;
    case PivotArea::Column: return &layout.columns;
    case PivotArea::Data: return &layout.data;
    case PivotArea::Hidden: break;
  }
  return nullptr;
}

int indexIn(const std::vector<std::string>& names, std::string_view field) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (text::equalNoCaseAscii(names[i], field)) return static_cast<int>(i);
  return -1;
}

// The header of the table: one line per header level, each cell spanning the columns (and levels) it covers.
class PivotHeader : public QHeaderView {
 public:
  explicit PivotHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
  }

  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    // Three levels in a font 16 pixels high give 3 * (16 + 10) = 78 pixels.
    s.setHeight(levels() * lineHeight());
    return s;
  }

 protected:
  // Qt calls this for one section at a time, so a cell over several columns is drawn once for each
  // of them. The rectangle of the whole cell is worked out every time and clipped to this section,
  // which keeps the text centred over the span and not within a column.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    const auto* m = qobject_cast<const PivotModel*>(model());
    if (m == nullptr) return;
    const int n = levels();
    for (int l = 0; l < n; ++l) {
      const PivotModel::HeaderCell& cell = m->headerCell(l, logicalIndex);
      // A cell spanning several levels turns up at each of them; it is drawn at its first level
      // alone.
      if (cell.firstLevel != l) continue;
      const int x0 = sectionViewportPosition(cell.firstColumn);
      const int x1 = sectionViewportPosition(cell.lastColumn) + sectionSize(cell.lastColumn);
      // Multiplying before dividing makes neighbouring levels meet without a gap: 47 pixels over 3
      // levels give edges at 0, 15, 31 and 47.
      const int y0 = rect.top() + rect.height() * cell.firstLevel / n;
      const int y1 = rect.top() + rect.height() * (cell.lastLevel + 1) / n;
      QStyleOptionHeader option;
      initStyleOption(&option);
      option.rect = QRect(x0, y0, x1 - x0, y1 - y0);
      option.section = logicalIndex;
      option.text = cell.text;
      option.textAlignment =
          logicalIndex < m->labelColumnCount() ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
      option.position = QStyleOptionHeader::Middle;
      option.state |= QStyle::State_Enabled;
      // Every section of a span paints its own slice of the same cell.
      painter->save();
      painter->setClipRect(rect.intersected(option.rect));
      if (cell.total) {
        QFont bold = painter->font();
        bold.setBold(true);
        painter->setFont(bold);
      }
      style()->drawControl(QStyle::CE_Header, &option, painter, this);
      painter->restore();
    }
  }

 private:
  int levels() const {
    const auto* m = qobject_cast<const PivotModel*>(model());
    // At least one level, so the header keeps the height of a line without a pivot model or while
    // the model has no levels.
    return m == nullptr ? 1 : std::max(m->headerLevelCount(), 1);
  }
  int lineHeight() const { return fontMetrics().height() + 10; }
};

// The table, with the text over an empty one.
class PivotTableView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    if (model() == nullptr || model()->rowCount() > 0) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(8, 10, -8, -8), Qt::AlignHCenter | Qt::AlignTop,
               QString::fromUtf8(PivotGrid::EmptyText));
  }
};

}  // namespace

// ---- a field's button -----------------------------------------------------------------------------------------

class PivotFieldButton : public QToolButton {
 public:
  // The button starts as a child of the grid and moves into a box when PivotAreaBox::arrange takes
  // it. Its menu entries work through grid_ and field_, so they do not depend on the box it sits
  // in.
  PivotFieldButton(PivotGrid& grid, const PivotField& field) : QToolButton(&grid), grid_(grid), field_(field.field) {
    setObjectName(QString("PivotField") + qs(field.field));
    setText(qs(field.title()));
    setToolTip(qs(field.title()));
    setCursor(Qt::OpenHandCursor);
    setContextMenuPolicy(Qt::CustomContextMenu);
    paintButton();

    menu_ = new QMenu(this);
    menu_->setObjectName("PivotFieldMenu");
    const auto add = [&](const char* name, const char* caption, auto&& act) {
      QAction* a = menu_->addAction(QString::fromUtf8(caption));
      a->setObjectName(name);
      QObject::connect(a, &QAction::triggered, this, act);
      return a;
    };
    toRows_ = add("PivotToRows", "Przenieś do wierszy", [this] { grid_.moveField(field_, PivotArea::Row); });
    toColumns_ = add("PivotToColumns", "Przenieś do kolumn", [this] { grid_.moveField(field_, PivotArea::Column); });
    toData_ = add("PivotToData", "Przenieś do danych", [this] { grid_.moveField(field_, PivotArea::Data); });
    hide_ = add("PivotHide", "Ukryj pole", [this] { grid_.moveField(field_, PivotArea::Hidden); });
    menu_->addSeparator();
    left_ = add("PivotMoveLeft", "Przesuń w lewo", [this] { shift(-1); });
    right_ = add("PivotMoveRight", "Przesuń w prawo", [this] { shift(+1); });
    // The entries are set once more just before the menu opens, so they match the layout of that
    // moment.
    QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { updateMenu(); });
    QObject::connect(this, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { menu_->popup(mapToGlobal(at)); });
    updateMenu();
  }

  const std::string& field() const { return field_; }
  QMenu* fieldMenu() const { return menu_; }

  // Enables the entries that would move the field.
  void updateMenu() {
    const PivotArea area = grid_.fieldArea(field_);
    toRows_->setEnabled(area != PivotArea::Row);
    toColumns_->setEnabled(area != PivotArea::Column);
    toData_->setEnabled(area != PivotArea::Data);
    hide_->setEnabled(area != PivotArea::Hidden);
    const int at = grid_.positionInArea(field_);
    // A copy, because areaList wants a layout it may change; `list` points into this copy.
    PivotLayout layout = grid_.pivotLayout();
    const std::vector<std::string>* list = areaList(layout, area);
    // Of three fields in an area the first can go right, the last left and the middle one both
    // ways. For a hidden field `list` is null and both entries are off.
    left_->setEnabled(list != nullptr && at > 0);
    right_->setEnabled(list != nullptr && at >= 0 && at + 1 < static_cast<int>(list->size()));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Kept for two uses in mouseMoveEvent: measuring how far the mouse has gone, and as the point
    // by which the drag picture is held.
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QToolButton::mousePressEvent(event);
  }
  // A new skin: the button in its colours.
  void changeEvent(QEvent* event) override {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) paintButton();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Below the platform's drag distance the press remains an ordinary click, so a slight movement
    // of the hand does not start a drag.
    if ((event->buttons() & Qt::LeftButton) == 0 ||
        (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
      QToolButton::mouseMoveEvent(event);
      return;
    }
    // The button does not get the mouse release that ends a drag, so its pressed state is cleared
    // here.
    setDown(false);
    auto* mime = new QMimeData;
    mime->setData(PivotGrid::FieldMimeType, QByteArray::fromStdString(field_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->setHotSpot(pressedAt_);
    // exec returns when the drag is over. A drop on this grid runs moveField before that, so the
    // button may already sit in another box by then.
    drag->exec(Qt::MoveAction);
  }

 private:
  // A field's button in the skin's group colour with its grid lines as the border; the text in the palette's.
  void paintButton() {
    const SkinColours& c = currentSkin().colours;
    const QString style =
        QString("QToolButton { background: %1; border: 1px solid %2; border-radius: 2px; padding: 2px 6px; }")
            .arg(c.gridGroup.name(), c.gridLine.name());
    // Setting a style sheet restyles the widget and can send more change events, so an unchanged
    // one is not set again.
    if (styleSheet() != style) setStyleSheet(style);
  }

  // moveField takes the field out before it counts positions, so the same sum serves both
  // directions. In A, B, C moving A by +1 inserts at 1 of B, C and gives B, A, C; moving C by -1
  // inserts at 1 of A, B and gives A, C, B. A hidden field has position -1 and is left alone.
  void shift(int by) {
    const int at = grid_.positionInArea(field_);
    if (at >= 0) grid_.moveField(field_, grid_.fieldArea(field_), std::max(at + by, 0));
  }

  PivotGrid& grid_;
  std::string field_;
  QMenu* menu_;
  QAction *toRows_, *toColumns_, *toData_, *hide_, *left_, *right_;
  QPoint pressedAt_;
};

// ---- an area ------------------------------------------------------------------------------------------------

class PivotAreaBox : public QFrame {
 public:
  PivotAreaBox(PivotGrid& grid, PivotArea area, const char* name, const char* caption, const char* hint)
      : QFrame(&grid), grid_(grid), area_(area), hint_(QString::fromUtf8(hint)) {
    setObjectName(name);
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, currentSkin().colours.gridFooter);
    setPalette(p);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(6);
    caption_ = new QLabel(QString::fromUtf8(caption), this);
    QPalette grey = caption_->palette();
    grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::WindowText));
    caption_->setPalette(grey);
    // Measured from one fixed word and not from the box's own caption, so the buttons start at the
    // same distance from the left in each box.
    caption_->setFixedWidth(caption_->fontMetrics().horizontalAdvance(QString::fromUtf8("Kolumny")) + 8);
    row->addWidget(caption_);
    layout_ = new QHBoxLayout;
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
    row->addLayout(layout_, 1);
    // Keeps a box without buttons high enough to show its hint and to be a target for drops.
    setMinimumHeight(fontMetrics().height() + 16);
  }

  PivotArea area() const { return area_; }

  // Shows these buttons, in this order.
  void arrange(const std::vector<PivotFieldButton*>& buttons) {
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    for (PivotFieldButton* b : buttons) {
      // A widget becomes hidden when its parent changes, which is why show() follows below.
      b->setParent(this);
      layout_->addWidget(b);
      b->show();
    }
    // The stretch is an item of layout_ as well, so the loop at the top has removed the previous
    // one; it keeps the buttons to the left.
    layout_->addStretch(1);
    shown_ = buttons;
    update();
  }

  // Where a field dropped at x goes among the buttons shown (the dragged one left out).
  int dropPosition(int x, const std::string& dragged) const {
    // Counts the buttons whose centre is left of x: centres at 40, 120 and 200 with x = 150 give
    // 2. Skipping the dragged button matches moveField, which removes the field before inserting
    // it.
    int position = 0;
    for (const PivotFieldButton* b : shown_) {
      if (text::equalNoCaseAscii(b->field(), dragged)) continue;
      if (b->geometry().center().x() < x) ++position;
    }
    return position;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (!shown_.empty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(contentsRect().adjusted(caption_->geometry().right() + 8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
               hint_);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (accepts(event)) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (accepts(event)) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    if (!accepts(event)) return;
    const std::string field = event->mimeData()->data(PivotGrid::FieldMimeType).toStdString();
    event->acceptProposedAction();
    grid_.moveField(field, area_, dropPosition(event->position().toPoint().x(), field));
  }

 private:
  // A field of this grid's own.
  bool accepts(const QDropEvent* event) const {
    if (!event->mimeData()->hasFormat(PivotGrid::FieldMimeType)) return false;
    const std::string field = event->mimeData()->data(PivotGrid::FieldMimeType).toStdString();
    // Another pivot grid may offer a field of the same name, so when Qt reports a source widget it
    // has to be this grid's own button.
    const QAbstractButton* own = grid_.fieldButton(field);
    return own != nullptr && (event->source() == nullptr || event->source() == own);
  }

  PivotGrid& grid_;
  PivotArea area_;
  QString hint_;
  QLabel* caption_;
  QHBoxLayout* layout_;
  std::vector<PivotFieldButton*> shown_;
};

// ---- the grid -----------------------------------------------------------------------------------------------

PivotGrid::PivotGrid(QWidget* parent) : QFrame(parent), model_(new PivotModel(this)) {
  // Each PivotArea needs its box here: arrangeButtons fills all four, and areaWidget uses at(),
  // which throws for a missing key.
  areas_[PivotArea::Hidden] =
      new PivotAreaBox(*this, PivotArea::Hidden, "PivotAreaFields", "Pola", "Wszystkie pola są w użyciu");
  areas_[PivotArea::Data] =
      new PivotAreaBox(*this, PivotArea::Data, "PivotAreaData", "Dane", "Upuść tutaj pola danych");
  areas_[PivotArea::Column] =
      new PivotAreaBox(*this, PivotArea::Column, "PivotAreaColumns", "Kolumny", "Upuść tutaj pola kolumn");
  areas_[PivotArea::Row] =
      new PivotAreaBox(*this, PivotArea::Row, "PivotAreaRows", "Wiersze", "Upuść tutaj pola wierszy");

  view_ = new PivotTableView(this);
  view_->setObjectName("PivotView");
  view_->setHorizontalHeader(new PivotHeader(view_));
  view_->setModel(model_);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setWordWrap(false);
  view_->setCornerButtonEnabled(false);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  grid->addWidget(areas_[PivotArea::Hidden], 0, 0, 1, 2);
  grid->addWidget(areas_[PivotArea::Data], 1, 0);
  grid->addWidget(areas_[PivotArea::Column], 1, 1);
  grid->addWidget(areas_[PivotArea::Row], 2, 0, 1, 2);
  grid->addWidget(view_, 3, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(3, 1);

  // Widths are fitted after each recompute, as the number and content of the columns may have
  // changed.
  connect(model_, &PivotModel::recomputed, this, [this] { fitColumns(); });
  // There are no buttons yet, so the boxes come up empty and show their hints.
  arrangeButtons();
}

PivotGrid::~PivotGrid() = default;

void PivotGrid::setDataset(db::Dataset* dataset) { model_->setDataset(dataset); }

db::Dataset* PivotGrid::dataset() const { return model_->dataset(); }

void PivotGrid::setFields(std::vector<PivotField> offered) {
  // The model comes first, since rebuildButtons makes a button for each entry of fields().
  // arrangeButtons has to follow, because new buttons are in no box yet.
  model_->setFields(std::move(offered));
  rebuildButtons();
  arrangeButtons();
}

const std::vector<PivotField>& PivotGrid::fields() const { return model_->fields(); }

void PivotGrid::setPivotLayout(PivotLayout layout) {
  // Only offered names, each once, in the first area that names it.
  PivotLayout clean;
  for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data})
    for (const std::string& name : *areaList(layout, area)) {
      const auto f = std::find_if(fields().begin(), fields().end(),
                                  [&](const PivotField& p) { return text::equalNoCaseAscii(p.field, name); });
      if (f == fields().end()) continue;
      if (indexIn(clean.rows, name) >= 0 || indexIn(clean.columns, name) >= 0 || indexIn(clean.data, name) >= 0)
        continue;
      // Stores the spelling of the offered field and not the caller's: "city" goes in as "CITY"
      // when that is how the field is offered.
      areaList(clean, area)->push_back(f->field);
    }
  model_->setPivotLayout(std::move(clean));
  arrangeButtons();
}

const PivotLayout& PivotGrid::pivotLayout() const { return model_->pivotLayout(); }

// Works by removing the field from the three lists and inserting it in the list of `area`; for
// Hidden there is no list and it stays out. False means the field is not offered. A move that
// changes nothing returns true, but without fieldsMoved.
bool PivotGrid::moveField(std::string_view field, PivotArea area, int position) {
  const auto f = std::find_if(fields().begin(), fields().end(),
                              [&](const PivotField& p) { return text::equalNoCaseAscii(p.field, field); });
  if (f == fields().end()) return false;
  PivotLayout layout = pivotLayout();
  for (PivotArea a : {PivotArea::Row, PivotArea::Column, PivotArea::Data}) {
    std::vector<std::string>& names = *areaList(layout, a);
    const int at = indexIn(names, field);
    if (at >= 0) names.erase(names.begin() + at);
  }
  if (std::vector<std::string>* names = areaList(layout, area)) {
    const auto size = static_cast<int>(names->size());
    // The position counts in the list without the field. A negative or too large one means the
    // end: with two names left, -1 and 5 both give 2.
    const int at = position < 0 || position > size ? size : position;
    names->insert(names->begin() + at, f->field);
  }
  // Catches a field put back in its old place: the model is not touched and no signal goes out.
  if (layout == pivotLayout()) return true;
  model_->setPivotLayout(std::move(layout));
  arrangeButtons();
  emit fieldsMoved();
  return true;
}

// A name that is not offered also gives Hidden, so this does not tell whether a field exists.
PivotArea PivotGrid::fieldArea(std::string_view field) const {
  const PivotLayout& layout = pivotLayout();
  if (indexIn(layout.rows, field) >= 0) return PivotArea::Row;
  if (indexIn(layout.columns, field) >= 0) return PivotArea::Column;
  if (indexIn(layout.data, field) >= 0) return PivotArea::Data;
  return PivotArea::Hidden;
}

int PivotGrid::positionInArea(std::string_view field) const {
  PivotLayout layout = pivotLayout();
  const std::vector<std::string>* names = areaList(layout, fieldArea(field));
  // -1 for a hidden field, which shift and updateMenu rely on.
  return names == nullptr ? -1 : indexIn(*names, field);
}

void PivotGrid::refresh() { model_->recompute(); }

QWidget* PivotGrid::areaWidget(PivotArea area) const { return areas_.at(area); }

QAbstractButton* PivotGrid::fieldButton(std::string_view field) const {
  for (PivotFieldButton* b : buttons_)
    if (text::equalNoCaseAscii(b->field(), field)) return b;
  return nullptr;
}

void PivotGrid::rebuildButtons() {
  for (PivotFieldButton* b : buttons_) {
    b->hide();
    b->deleteLater();  // a button may be the source of a drag still running
  }
  buttons_.clear();
  // Empties shown_ in each box, so that no box keeps a pointer to a button that is about to be
  // deleted.
  for (auto& [area, box] : areas_) box->arrange({});
  for (const PivotField& f : fields()) buttons_.push_back(new PivotFieldButton(*this, f));
}

void PivotGrid::arrangeButtons() {
  PivotLayout layout = pivotLayout();
  // buttons_ holds PivotFieldButton objects alone, so the downcast is valid; a null result stays
  // null and is skipped below.
  const auto buttonOf = [&](const std::string& name) { return static_cast<PivotFieldButton*>(fieldButton(name)); };
  // Unused fields appear in the order of buttons_, which is that of fields(); the other areas
  // follow the order of the layout.
  std::vector<PivotFieldButton*> unused;
  for (PivotFieldButton* b : buttons_)
    if (fieldArea(b->field()) == PivotArea::Hidden) unused.push_back(b);
  areas_[PivotArea::Hidden]->arrange(unused);
  for (PivotArea area : {PivotArea::Row, PivotArea::Column, PivotArea::Data}) {
    std::vector<PivotFieldButton*> shown;
    for (const std::string& name : *areaList(layout, area))
      if (PivotFieldButton* b = buttonOf(name)) shown.push_back(b);
    areas_[area]->arrange(shown);
  }
  // Moving one field shifts the positions of its neighbours, so the menus of all buttons are
  // updated.
  for (PivotFieldButton* b : buttons_) b->updateMenu();
}

// Fits each column to its content, adds 8 pixels and then applies the limits: 40 becomes 48 and is
// raised to 56, 100 becomes 108, and 290 becomes 298 and is cut to 280.
void PivotGrid::fitColumns() {
  view_->resizeColumnsToContents();
  QHeaderView* header = view_->horizontalHeader();
  for (int c = 0; c < model_->columnCount(); ++c)
    header->resizeSection(c, std::clamp(header->sectionSize(c) + 8, kMinColumnWidth, kMaxColumnWidth));
}

}  // namespace ui
