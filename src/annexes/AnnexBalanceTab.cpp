// The balance-sheet tab of the annex workbenches.
#include "AnnexBalanceTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/qtext.h"

namespace {

// Shared by Line and ColumnLabels, so that the column headings stand exactly over the amount
// boxes.
constexpr int NumberWidth = 34, BoxWidth = 130;

}  // namespace

// Builds the tab in one pass over the annex rows, opening sections as their first rows come up and
// filling the box lists that navigation and section focus use later. The definition and both data
// sources are kept as references and must outlive the tab.
AnnexBalanceTab::AnnexBalanceTab(const AnnexWorkbenchDef& def, ui::DataSource& startOfYear, ui::DataSource& endOfYear,
                                 QWidget* parent)
    : QScrollArea(parent), def_(def), startOfYear_(startOfYear), endOfYear_(endOfYear) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  setWidget(body);

  const AnnexDef& annex = *def.annex;
  // The size allows section levels 0 to 7, and a level is used as an index here directly.
  std::vector<int> open(8, -1);  // the section open at each level while the rows are laid out
  firstBoxOfSection_.assign(def.sections.size(), -1);
  // Moves only forward, so the definition must list its sections in the order their first rows
  // appear, an outer section before the inner one that starts at the same row.
  std::size_t next = 0;
  for (const AnnexRow& row : annex.rows) {
    // The sections that begin at this row, inside the one of the level above.
    while (next < def.sections.size() && def.sections[next].first == row.row) {
      const BalanceSection& s = def.sections[next];
      // Sections that do not fold are open and captioned by their heading alone.
      auto* g = new ui::LayoutGroup(ui::qs(def.sectionsFold ? SectionCaption(s) : std::string(s.heading)));
      g->setObjectName(QStringLiteral("Sekcja%1").arg(next + 1));
      g->setCollapsible(def.sectionsFold);
      g->setCollapsed(def.sectionsFold && !s.startsOpen);
      if (s.columnLabels) g->addWidget(ColumnLabels(g));
      // A section goes into the one open a level above it. At level 0, or when nothing is open
      // there, it goes straight into the column.
      if (s.level > 0 && open[s.level - 1] >= 0) sections_[open[s.level - 1]]->addWidget(g);
      else column->addWidget(g);
      const int index = static_cast<int>(next);
      if (def.sectionsFold) {
        // Painting stops at the click so that the refolding is not drawn step by step.
        // SectionToggled turns it on again.
        QObject::connect(g, &ui::LayoutGroup::captionClicked, this, [this] { setUpdatesEnabled(false); });
        QObject::connect(g, &ui::LayoutGroup::collapsedChanged, this,
                         [this, index](bool collapsed) { SectionToggled(index, collapsed); });
      }
      sections_.push_back(g);
      open[s.level] = index;
      // A new section ends everything deeper. When a level 1 section starts, levels 2 to 7 are
      // cleared, so later sections cannot land inside a child of the previous one.
      for (std::size_t l = s.level + 1; l < open.size(); ++l) open[l] = -1;
      ++next;
    }
    // The deepest open section that holds the row.
    QWidget* into = body;
    ui::LayoutGroup* group = nullptr;
    // The range test is needed because a section stays in the list after its last row. With an
    // outer section over rows 1 to 20 and an inner one over 5 to 9, row 12 fails the inner range
    // and goes to the outer.
    for (int l = static_cast<int>(open.size()) - 1; l >= 0 && !group; --l) {
      const int i = open[static_cast<std::size_t>(l)];
      if (i >= 0 && def.sections[i].first <= row.row && row.row <= def.sections[i].last) group = sections_[i];
    }
    if (group) into = group;
    const bool stored = row.kind == RowKind::Stored;
    // Must run before Line appends the boxes: the current size of order_ is then the index of this
    // row's start-of-year box. One row can be the first position of several nested sections.
    if (stored)
      for (std::size_t i = 0; i < def.sections.size(); ++i)
        if (firstBoxOfSection_[i] < 0 && def.sections[i].first <= row.row && row.row <= def.sections[i].last)
          firstBoxOfSection_[i] = static_cast<int>(order_.size());
    QWidget* line = Line(into, QString::number(row.row), row.field, stored, ui::qs(row.caption));
    if (group) group->addWidget(line);
    else column->addWidget(line);
    if (stored) {
      const int number = row.row;
      // Line has just appended the start and end boxes as the last two entries. The row number is
      // attached to them so that eventFilter can report it; totals get none and so report nothing.
      for (ui::DBEdit* box : {order_[order_.size() - 2], order_.back()}) box->setProperty("annexRow", number);
    }
    // The check total of a position with sub-items, under it.
    for (const CheckTotal& c : annex.checkTotals) {
      if (c.checksRow != row.row) continue;
      QWidget* check = Line(into, {}, c.field, false, ui::qs(c.caption));
      if (group) group->addWidget(check);
      else column->addWidget(check);
    }
  }
  column->addStretch(1);
  // The positions' boxes in their fixed order: Enter and Down to the next, Up back; with the totals' boxes in
  // their turn where the annex walks them too.
  auto* navigation = new ui::KeyNavigation(this);
  // Line gives totals click focus only. Here they join the keyboard walk, which then follows
  // lineOrder_, where totals and positions stand line by line.
  if (def.totalsInKeyOrder) {
    for (ui::DBEdit* t : totals_) t->setFocusPolicy(Qt::StrongFocus);
    navigation->setOrder(std::vector<QWidget*>(lineOrder_.begin(), lineOrder_.end()));
  } else {
    navigation->setOrder(std::vector<QWidget*>(order_.begin(), order_.end()));
  }
}

// Repeats the margins, spacing and number width of Line, because the alignment of headings and
// boxes depends on these values being the same.
QWidget* AnnexBalanceTab::ColumnLabels(QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(6);
  row->addSpacing(NumberWidth);
  for (const char* text : {"początek roku", "koniec roku"}) {
    auto* l = new QLabel(QString::fromUtf8(text), line);
    l->setFixedWidth(BoxWidth);
    l->setAlignment(Qt::AlignCenter);
    row->addWidget(l);
  }
  row->addStretch(1);
  return line;
}

QWidget* AnnexBalanceTab::Line(QWidget* parent, const QString& number, const char* field, bool stored,
                               const QString& caption) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(6);
  auto* n = new QLabel(number, line);
  n->setFixedWidth(NumberWidth);
  n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(n);
  // Side 0 is the start of the year and side 1 the end, so in order_ the position with index n,
  // counted from 0, has its boxes at 2n and 2n + 1.
  for (int side = 0; side < 2; ++side) {
    auto* box = new ui::DBEdit(line);
    box->setObjectName(BoxName(side, field, stored));
    lineOrder_.push_back(box);
    box->setDataSource(side == 0 ? &startOfYear_ : &endOfYear_);
    box->setDataField(field);
    box->setFixedWidth(BoxWidth);
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(this);
    if (stored) {
      order_.push_back(box);
    } else {
      // Read-only is also the mark by which eventFilter tells a total's box from a position's.
      box->setReadOnly(true);
      box->setShowOnly(true);
      box->setFocusPolicy(Qt::ClickFocus);
      totals_.push_back(box);
    }
    row->addWidget(box);
  }
  auto* c = new QLabel(caption, line);
  if (!stored) {
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
  }
  c->setWordWrap(true);
  row->addWidget(c, 1);
  return line;
}

QString AnnexBalanceTab::BoxName(int side, const char* field, bool stored) const {
  // A total's boxes are bo and cx before the field in every annex; a position's as the annex names them.
  std::string name =
      std::string(!stored ? (side == 0 ? "bo" : "cx") : (side == 0 ? def_.startBoxPrefix : def_.endBoxPrefix)) + field;
  // The definition may replace single names. It is matched against the full name, prefix included.
  for (const auto& [usual, own] : def_.boxNames)
    if (usual == name) name = own;
  return QString::fromStdString(name);
}

void AnnexBalanceTab::SectionToggled(int index, bool collapsed) {
  // Comes before the early returns, since painting was switched off at the click and would
  // otherwise stay off when a section folds.
  setUpdatesEnabled(true);
  if (collapsed || def_.sections[static_cast<std::size_t>(index)].onlyToggles) return;
  const int first = firstBoxOfSection_[static_cast<std::size_t>(index)];
  // A section without any stored position has no box to focus.
  if (first < 0) return;
  ui::DBEdit* box = order_[static_cast<std::size_t>(first)];
  box->setFocus(Qt::OtherFocusReason);
  ensureWidgetVisible(box);
}

// Returning false passes the event on to the box, and returning true consumes it. Focus events are
// only observed, while keys are taken over for read-only boxes alone.
bool AnnexBalanceTab::eventFilter(QObject* watched, QEvent* event) {
  auto* box = dynamic_cast<ui::DBEdit*>(watched);
  if (!box) return false;
  if (event->type() == QEvent::FocusIn) {
    const QVariant row = box->property("annexRow");
    if (row.isValid() && onEntered_) onEntered_(row.toInt());
    ensureWidgetVisible(box);
    return false;
  }
  // A position's box moves by the window's key navigation; a total's box along every box on the screen.
  if (event->type() != QEvent::KeyPress || !box->isReadOnly()) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  if (ui::keyModifiers(*k) & (Qt::AltModifier | Qt::ControlModifier)) return false;
  int step = 0;
  if (ui::isEnterKey(*k) || k->key() == Qt::Key_Down) step = 1;
  else if (k->key() == Qt::Key_Up) step = -1;
  if (step == 0) return false;
  // The order is worked out anew at each key press, because folding moves the boxes. Positions are
  // mapped to the common scrolled widget and compared by height first, then from left to right.
  std::vector<ui::DBEdit*> all = order_;
  all.insert(all.end(), totals_.begin(), totals_.end());
  std::sort(all.begin(), all.end(), [this](ui::DBEdit* a, ui::DBEdit* b) {
    const QPoint pa = a->mapTo(widget(), QPoint(0, 0)), pb = b->mapTo(widget(), QPoint(0, 0));
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  const auto at = std::find(all.begin(), all.end(), box);
  if (at == all.end()) return false;
  for (auto i = at - all.begin() + step; i >= 0 && i < static_cast<long>(all.size()); i += step) {
    ui::DBEdit* to = all[static_cast<std::size_t>(i)];
    // Boxes inside folded sections remain in the list and are stepped over.
    if (!to->isVisibleTo(this)) continue;
    to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // With no visible box further on, the key is still consumed and the focus stays where it is.
  return true;
}
