// The pivot grid's item model: the computed table as cells, the header levels and their spans.
#include "pivotmodel.h"

#include <QColor>
#include <QFont>
#include <algorithm>

#include "sys/environment.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "gridmodel.h"
#include "qtext.h"
#include "skin.h"

namespace ui {

namespace {

// Joins the first `count` ids into one text, stopping early when `ids` is shorter. The comma after
// each id keeps different lists apart: {1, 12} gives "1,12," and {11, 2} gives "11,2,".
std::string idKey(const std::vector<int>& ids, std::size_t count) {
  std::string key;
  for (std::size_t i = 0; i < count && i < ids.size(); ++i) key += std::to_string(ids[i]) + ",";
  return key;
}

}  // namespace

PivotModel::PivotModel(QObject* parent) : QAbstractTableModel(parent) {
  // The values of the rows and columns in the order of the grids' lists.
  table_.setTextOrder([order = listOrder()](std::string_view a, std::string_view b) {
    // `order` is captured by value, so the comparator carries its own copy. A result of 0 does not
    // merge two values: PivotTable::rankValues then orders them by their keys.
    return order.compare(qs(a), qs(b));
  });
  // compute() and not recompute(): the empty model gets its label column and a header level
  // without reset signals from a constructor.
  compute();
}

PivotModel::~PivotModel() {
  // The dataset may outlive the model and would otherwise go on calling a destroyed observer.
  if (ds_ != nullptr) ds_->removeObserver(this);
}

void PivotModel::setDataset(db::Dataset* dataset) {
  if (dataset == ds_) return;
  if (ds_ != nullptr) ds_->removeObserver(this);
  ds_ = dataset;
  if (ds_ != nullptr) ds_->addObserver(this);
  recompute();
}

// The dataset calls this as it goes away, so there is no removeObserver here. ds_ must be cleared
// before recompute(), or compute() would read the dying object.
void PivotModel::datasetDestroyed() {
  ds_ = nullptr;
  recompute();
}

void PivotModel::setFields(std::vector<PivotField> offered) {
  offered_ = std::move(offered);
  // Tests names against the new offered_, so the assignment above has to come first. The names
  // that stay keep their order, and case differences in ASCII letters do not drop a name.
  const auto keep = [&](std::vector<std::string>& names) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& n) {
                                 return std::none_of(offered_.begin(), offered_.end(), [&](const PivotField& f) {
                                   return text::equalNoCaseAscii(f.field, n);
                                 });
                               }),
                names.end());
  };
  keep(layout_.rows);
  keep(layout_.columns);
  keep(layout_.data);
  recompute();
}

void PivotModel::setPivotLayout(PivotLayout layout) {
  layout_ = std::move(layout);
  recompute();
}

// The reset brackets the whole computation, so attached views drop the old shape before it is
// replaced. The signal comes last: a slot that reads the model then finds rows, columns and header
// cells that match.
void PivotModel::recompute() {
  beginResetModel();
  compute();
  endResetModel();
  emit recomputed();
}

void PivotModel::compute() {
  if (ds_ != nullptr) {
    table_.compute(*ds_, offered_, layout_);
  } else {
    // PivotTable::compute takes a reference, so a fresh Dataset stands for "none" and both cases
    // share the path through buildHeaders.
    db::Dataset none;
    table_.compute(none, offered_, layout_);
  }
  // Must follow each computation: headerIndex_ is as wide as columnCount(), which depends on the
  // axes just built.
  buildHeaders();
}

int PivotModel::labelColumnCount() const { return std::max(table_.rowFieldCount(), 1); }

int PivotModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.rows().size());
}

int PivotModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return labelColumnCount() + static_cast<int>(table_.columns().size()) * std::max(table_.dataFieldCount(), 1);
}

int PivotModel::entryOfColumn(int column) const {
  if (!isValueColumn(column)) return -1;
  // With 2 label columns and 3 data fields, column 6 is value column 4: entry 4 / 3 = 1, data
  // field 4 % 3 = 1. The max keeps the divisor above zero when there is no data field.
  return (column - labelColumnCount()) / std::max(table_.dataFieldCount(), 1);
}

int PivotModel::dataFieldOfColumn(int column) const {
  if (!isValueColumn(column) || table_.dataFieldCount() == 0) return -1;
  return (column - labelColumnCount()) % table_.dataFieldCount();
}

bool PivotModel::isTotalRow(int row) const {
  return row >= 0 && row < rowCount() && table_.rows()[static_cast<std::size_t>(row)].total;
}

int PivotModel::rowDepth(int row) const {
  return row >= 0 && row < rowCount() ? table_.rows()[static_cast<std::size_t>(row)].depth() : 0;
}

// With no column field the single entry of the axis is the grand total, so each value column
// counts as a total here.
bool PivotModel::isTotalColumn(int column) const {
  const int e = entryOfColumn(column);
  return e >= 0 && table_.columns()[static_cast<std::size_t>(e)].total;
}

std::string PivotModel::columnFormat(int column) const {
  const int d = dataFieldOfColumn(column);
  return d < 0 ? std::string() : table_.dataFormat(d);
}

// A first pass gives each (level, column) a key and a text; a second pass merges equal
// neighbouring keys into rectangles. The first letter of a key separates the kinds: "L" label, "v"
// group value, "t" total, "d" data field. So the subtotal of value 2 ("t2,") does not join the
// group cell of value 2 ("v2,") beside it.
void PivotModel::buildHeaders() {
  headerCells_.clear();
  headerIndex_.clear();
  const int rowFields = table_.rowFieldCount();
  const int columnFields = table_.columnFieldCount();
  const int dataFields = table_.dataFieldCount();
  // Two column fields with three data fields give 3 levels, with one data field 2. Without column
  // fields the result is 1, however many data fields there are.
  const int levels = std::max(1, columnFields + (dataFields > 1 ? 1 : 0));
  const int columns = columnCount();
  const int labels = labelColumnCount();

  // The identity and text of each (level, column); equal identities side by side make one cell.
  const auto width = static_cast<std::size_t>(columns);
  std::vector<std::vector<std::string>> keys(static_cast<std::size_t>(levels), std::vector<std::string>(width));
  std::vector<std::vector<QString>> texts(keys.size(), std::vector<QString>(width));
  std::vector<bool> totals(static_cast<std::size_t>(columns), false);
  for (int c = 0; c < columns; ++c) {
    const auto uc = static_cast<std::size_t>(c);
    if (c < labels) {
      const QString caption = c < rowFields ? qs(table_.rowField(c).title()) : QString();
      for (int l = 0; l < levels; ++l) {
        // The key holds the column but not the level, so the levels of one label column merge into
        // a tall cell while adjacent label columns stay separate.
        keys[static_cast<std::size_t>(l)][uc] = "L" + std::to_string(c);
        texts[static_cast<std::size_t>(l)][uc] = caption;
      }
      continue;
    }
    const int e = entryOfColumn(c);
    const PivotAxisEntry& entry = table_.columns()[static_cast<std::size_t>(e)];
    const int d = dataFieldOfColumn(c);
    totals[uc] = entry.total;
    const QString dataTitle = d >= 0 ? qs(table_.dataField(d).title()) : QString();
    const std::string dataKey = "d" + std::to_string(e) + ":" + std::to_string(d);
    // The level where a total's caption stands; it reaches down to the last column-field level.
    const int captionLevel = entry.total ? std::max(entry.depth() - 1, 0) : columnFields;
    for (int l = 0; l < levels; ++l) {
      auto& key = keys[static_cast<std::size_t>(l)][uc];
      auto& text = texts[static_cast<std::size_t>(l)][uc];
      if (l >= columnFields) {  // the data-field level, or the only level without column fields
        key = dataKey;
        text = dataTitle;
      } else if (l < captionLevel) {
        // The key includes the outer ids, so an inner value repeated under another outer value
        // starts a new cell: {0, 3} and {1, 3} give "v0,3," and "v1,3," at level 1.
        key = "v" + idKey(entry.values, static_cast<std::size_t>(l) + 1);
        text = qs(table_.columnValueText(l, entry.values[static_cast<std::size_t>(l)]));
      } else {
        // The same key at each level from captionLevel down makes one tall cell. With three column
        // fields, subtotal {4, 7} has depth 2 and captionLevel 1: level 0 shows the group value 4,
        // levels 1 and 2 share "t4,7,".
        key = "t" + idKey(entry.values, entry.values.size());
        text = entry.depth() == 0 ? QString::fromUtf8(GrandTotalText)
                                  : qs(table_.columnValueText(entry.depth() - 1, entry.values.back())) +
                                        QString::fromUtf8(TotalSuffix);
      }
    }
  }

  // -1 marks a place no cell covers yet. The loops below leave no -1 behind, which headerCell
  // relies on when it indexes headerCells_.
  headerIndex_.assign(static_cast<std::size_t>(levels), std::vector<int>(static_cast<std::size_t>(columns), -1));
  for (int l = 0; l < levels; ++l) {
    const auto ul = static_cast<std::size_t>(l);
    for (int c = 0; c < columns; ++c) {
      if (headerIndex_[ul][static_cast<std::size_t>(c)] >= 0) continue;  // covered by a cell from above
      const std::string& key = keys[ul][static_cast<std::size_t>(c)];
      int last = c;
      while (last + 1 < columns && keys[ul][static_cast<std::size_t>(last) + 1] == key &&
             headerIndex_[ul][static_cast<std::size_t>(last) + 1] < 0)
        ++last;
      int bottom = l;
      // Testing column c alone is enough: just the "L" and "t" keys repeat from level to level,
      // and columns sharing a "t" key belong to the same entry.
      while (bottom + 1 < levels && keys[static_cast<std::size_t>(bottom) + 1][static_cast<std::size_t>(c)] == key)
        ++bottom;
      HeaderCell cell{texts[ul][static_cast<std::size_t>(c)], c, last, l, bottom, totals[static_cast<std::size_t>(c)]};
      const int index = static_cast<int>(headerCells_.size());
      headerCells_.push_back(std::move(cell));
      for (int m = l; m <= bottom; ++m)
        for (int k = c; k <= last; ++k) headerIndex_[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)] = index;
    }
  }
}

// The reference points into headerCells_ and holds until the next buildHeaders; a place outside
// the model gets a static empty cell.
const PivotModel::HeaderCell& PivotModel::headerCell(int level, int column) const {
  static const HeaderCell none;
  if (level < 0 || level >= headerLevelCount() || column < 0 || column >= columnCount()) return none;
  const int index = headerIndex_[static_cast<std::size_t>(level)][static_cast<std::size_t>(column)];
  return headerCells_[static_cast<std::size_t>(index)];
}

// The caller must pass a level below the row's depth. The whole prefix is compared, so an inner
// value is shown again when an outer one changes: after {0, 3}, row {1, 3} shows both labels.
bool PivotModel::labelShown(int row, int level) const {
  if (row == 0) return true;
  const PivotAxisEntry& entry = table_.rows()[static_cast<std::size_t>(row)];
  const PivotAxisEntry& previous = table_.rows()[static_cast<std::size_t>(row) - 1];
  // A preceding total row may fix too few fields to compare; without this test std::equal would
  // read past the end of its values.
  if (previous.depth() <= level) return true;
  return !std::equal(entry.values.begin(), entry.values.begin() + level + 1, previous.values.begin());
}

std::optional<double> PivotModel::cellValue(int row, int column) const {
  const int e = entryOfColumn(column);
  if (e < 0 || row < 0 || row >= rowCount()) return std::nullopt;
  return table_.value(row, e, dataFieldOfColumn(column));
}

QString PivotModel::cellText(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  if (column < labelColumnCount()) {
    const PivotAxisEntry& entry = table_.rows()[static_cast<std::size_t>(row)];
    if (entry.total) {
      if (entry.depth() == 0) return column == 0 ? QString::fromUtf8(GrandTotalText) : QString();
      // The caption stands in the column of the last field the subtotal fixes: depth 1 puts it in
      // column 0, depth 2 in column 1.
      if (column != entry.depth() - 1) return {};
      return qs(table_.rowValueText(column, entry.values.back())) + QString::fromUtf8(TotalSuffix);
    }
    if (column >= entry.depth() || !labelShown(row, column)) return {};
    return qs(table_.rowValueText(column, entry.values[static_cast<std::size_t>(column)]));
  }
  const std::optional<double> v = cellValue(row, column);
  if (!v) return {};
  const std::string mask = columnFormat(column);
  const char sep = sys::locale().decimalSep;
  return qs(mask.empty() ? text::plainNumber(*v, sep) : text::formatMasked(mask, *v, sep));
}

QVariant PivotModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int row = index.row(), column = index.column();
  const bool label = column < labelColumnCount();
  const bool total = isTotalRow(row) || isTotalColumn(column);
  switch (role) {
    case Qt::DisplayRole: return cellText(row, column);
    case Qt::EditRole: {
      if (label) return cellText(row, column);
      const std::optional<double> v = cellValue(row, column);
      // An invalid QVariant keeps an empty cell distinct from a sum of 0.
      return v ? QVariant(*v) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment((label ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    case Qt::FontRole:
      if (total) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::BackgroundRole:
      // Totals are tested before labels, so the label cells of a total row take the total's
      // colour.
      if (total) return currentSkin().colours.gridGroup;
      if (label) return currentSkin().colours.gridFooter;
      return {};
    default: return {};
  }
}

QVariant PivotModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section >= 0 && section < rowCount() ? QVariant(section + 1) : QVariant();
  if (section < 0 || section >= columnCount()) return {};
  return headerCell(headerLevelCount() - 1, section).text;
}

Qt::ItemFlags PivotModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace ui
