// The model of a grid view.
#include "gridmodel.h"

#include <QCollator>
#include <QFont>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "sys/environment.h"
#include "text/dates.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace ui {

namespace {

// Marks the detail row of a data node in an index's internal id.
constexpr quintptr kDetail = quintptr(1) << (sizeof(quintptr) * 8 - 1);

// A number by a display mask of the grids ("# ### ##0.00", or a C format "%15.0f"); without a mask as the
// dataset shows a float.
std::string numberText(const std::string& mask, double x) {
  // The separator is read from the locale at each call, so a changed setting shows at the next
  // repaint.
  const char sep = sys::locale().decimalSep;
  return mask.empty() ? text::plainNumber(x, sep) : text::formatMasked(mask, x, sep);
}

// The collation's key of a text, compared far quicker than the texts themselves.
QCollatorSortKey orderKey(const QCollator& order, const std::string& text) {
  return order.sortKey(QString::fromStdString(text));
}

}  // namespace

QCollator listOrder() {
  // Sorting, grouping and the list of a column's values all take their collator from here, so that
  // they agree on the order of texts.
  QCollator c;
  c.setCaseSensitivity(Qt::CaseInsensitive);
  return c;
}

QString filterOperatorText(FilterOperator op) {
  switch (op) {
    case FilterOperator::Equal: return "=";
    case FilterOperator::NotEqual: return "<>";
    case FilterOperator::Less: return "<";
    case FilterOperator::LessOrEqual: return "<=";
    case FilterOperator::Greater: return ">";
    case FilterOperator::GreaterOrEqual: return ">=";
    case FilterOperator::Contains: return QString::fromUtf8("zawiera");
    case FilterOperator::NotContains: return QString::fromUtf8("nie zawiera");
    case FilterOperator::BeginsWith: return QString::fromUtf8("zaczyna się od");
    case FilterOperator::EndsWith: return QString::fromUtf8("kończy się na");
    case FilterOperator::Empty: return QString::fromUtf8("jest puste");
    case FilterOperator::NotEmpty: return QString::fromUtf8("nie jest puste");
  }
  return {};
}

db::Value CellContext::value() const {
  // A context without a field or with a row outside the dataset gives a null value, so a styler
  // need not check the range first.
  if (field_ < 0 || row_ < 0 || row_ >= ds_.rowCount()) return {};
  return ds_.shownValue(row_, field_);
}

db::Value CellContext::value(std::string_view field) const {
  // Looks the field up by name at each call, so a styler can colour one column by the value of
  // another, even one the grid does not show.
  const int f = ds_.findField(field);
  if (f < 0 || row_ < 0 || row_ >= ds_.rowCount()) return {};
  return ds_.shownValue(row_, f);
}

GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent), source_(std::make_unique<DatasetModel>()) {
  // The dataset's changes arrive as signals of this inner model. Each "about to" signal and its
  // partner must both be connected, because the handlers open a Qt model change in the first and
  // close it in the second.
  DatasetModel* s = source_.get();
  connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { sourceAboutToInsert(first, last); });
  connect(s, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { sourceInserted(first, last); });
  connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { sourceAboutToRemove(first, last); });
  connect(s, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) { sourceRemoved(first, last); });
  connect(s, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& tl, const QModelIndex& br) { sourceDataChanged(tl.row(), br.row()); });
  connect(s, &QAbstractItemModel::modelAboutToBeReset, this, [this] { sourceAboutToReset(); });
  connect(s, &QAbstractItemModel::modelReset, this, [this] { sourceReset(); });
}

GridModel::~GridModel() = default;

void GridModel::setDataset(db::Dataset* dataset) { source_->setDataset(dataset); }

// ---- columns ------------------------------------------------------------------------------------------------

void GridModel::setColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  // The user's filter and order stay on a column that keeps its place and field; those of other columns go.
  const auto kept = [&](int c) {
    return c >= 0 && c < static_cast<int>(columns.size()) && c < static_cast<int>(columns_.size()) &&
           columns[static_cast<std::size_t>(c)].field == columns_[static_cast<std::size_t>(c)].field;
  };
  std::erase_if(userFilters_, [&](const auto& f) { return !kept(f.first); });
  // Losing the sort column also clears the direction, so that "no sort" has a single form, the one
  // setSortColumn() compares with.
  if (!kept(sortColumn_)) sortColumn_ = -1, sortDescending_ = false;
  columns_ = std::move(columns);
  rebuild();
  endResetModel();
}

void GridModel::updateColumn(int c, const GridColumn& column) {
  if (c < 0 || c >= static_cast<int>(columns_.size())) return;
  // The column keeps its field whatever the new definition says. The filters, the sort and the
  // tree structure depend on the field, so no rebuild is needed here.
  const std::string field = columns_[static_cast<std::size_t>(c)].field;
  columns_[static_cast<std::size_t>(c)] = column;
  columns_[static_cast<std::size_t>(c)].field = field;
  resolveFields();
  emit headerDataChanged(Qt::Horizontal, c, c);
  // Announces the top-level rows; rows nested under groups or tree nodes are not part of this
  // range.
  const int rows = rowCount();
  if (rows > 0) emit dataChanged(index(0, c), index(rows - 1, c));
  changed();
}

int GridModel::columnOf(std::string_view field) const {
  // With a field shown in two columns the first one is found.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (text::equalNoCaseAscii(columns_[i].field, field)) return static_cast<int>(i);
  return -1;
}

int GridModel::fieldOf(int column) const {
  if (column < 0 || column >= static_cast<int>(fieldIndex_.size())) return -1;
  return fieldIndex_[static_cast<std::size_t>(column)];
}

bool GridModel::isNumericColumn(int column) const {
  const int f = fieldOf(column);
  return f >= 0 && db::isNumericType(dataset()->fields()[static_cast<std::size_t>(f)].type);
}

std::string GridModel::columnFormat(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
  // The column's own mask wins over the display format of its field.
  const std::string& own = columns_[static_cast<std::size_t>(column)].format;
  if (!own.empty()) return own;
  const int f = fieldOf(column);
  return f >= 0 ? dataset()->displayFormat(f) : std::string();
}

void GridModel::resolveFields() {
  const db::Dataset* ds = dataset();
  // With no open dataset each field resolves to -1, which the readers of these indexes take as "no
  // such field".
  const bool open = ds != nullptr && ds->isOpen();
  auto find = [&](const std::string& name) { return open && !name.empty() ? ds->findField(name) : -1; };
  // Entry i belongs to column i, and groupField_ runs parallel to groups_ in the same way, so
  // missing fields keep their place as -1. filterFieldIndex_ below is a plain list and leaves
  // missing fields out.
  fieldIndex_.clear();
  for (const auto& c : columns_) fieldIndex_.push_back(find(c.field));
  groupField_.clear();
  for (const auto& g : groups_) groupField_.push_back(find(g.field));
  treeKeyField_ = find(treeKey_);
  treeParentField_ = find(treeParent_);
  keyFieldIndex_ = find(keyField_);
  detailKeyField_ = find(detailKey_);
  filterFieldIndex_.clear();
  for (const auto& f : filterFields_)
    if (const int i = find(f); i >= 0) filterFieldIndex_.push_back(i);
}

// ---- arrangement --------------------------------------------------------------------------------------------

void GridModel::setGrouping(std::vector<GroupLevel> levels) {
  groups_ = std::move(levels);
  rebuildAndReset();
}

void GridModel::setTree(std::string keyField, std::string parentField) {
  // A tree needs both fields; with one missing, the other is dropped too and the tree is off.
  if (keyField.empty() || parentField.empty()) keyField.clear(), parentField.clear();
  treeKey_ = std::move(keyField);
  treeParent_ = std::move(parentField);
  rebuildAndReset();
}

void GridModel::setDetailRows(bool on, std::string keyField) {
  detailRows_ = on;
  detailKey_ = on ? std::move(keyField) : std::string();
  rebuildAndReset();
}

void GridModel::setKeyCondition(std::string field, db::Value value) {
  keyField_ = std::move(field);
  // The condition is kept as text and compared with asString() of the field, so the value's type
  // need not match the field's.
  keyText_ = keyField_.empty() ? std::string() : value.asString();
  rebuildAndReset();
}

void GridModel::setViewFilter(std::vector<std::string> fields, const QString& text) {
  const std::string t = text.toStdString();
  // With no text before or after, the visible rows stay the same. The fields are stored for later
  // without a model reset, which would cost the views their selection and expanded nodes.
  if (t.empty() && filterText_.empty()) {
    filterFields_ = std::move(fields);
    return;
  }
  filterFields_ = std::move(fields);
  filterText_ = t;
  rebuildAndReset();
}

void GridModel::clearViewFilter() { setViewFilter(filterFields_, QString()); }

void GridModel::setCellStyler(CellStyler styler) {
  // Styles change how cells look and not which rows there are, so a repaint is enough.
  styler_ = std::move(styler);
  const int rows = rowCount();
  if (rows > 0 && !columns_.empty()) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

std::string GridModel::fieldText(int row, int field) const { return dataset()->displayText(row, field); }

bool GridModel::passes(int row) const {
  const db::Dataset* ds = dataset();
  if (!keyField_.empty()) {
    // A key condition on a field the dataset does not have hides all rows instead of showing
    // records of other keys.
    if (keyFieldIndex_ < 0 || ds->value(row, keyFieldIndex_).asString() != keyText_) return false;
  }
  if (!filterText_.empty()) {
    // One matching field is enough. If none of the filter's fields exist in the dataset, no record
    // passes a non-empty text.
    const bool found = std::any_of(filterFieldIndex_.begin(), filterFieldIndex_.end(),
                                   [&](int f) { return text::containsNoCase(fieldText(row, f), filterText_); });
    if (!found) return false;
  }
  return passesUserFilters(row);
}

// ---- the user's view ----------------------------------------------------------------------------------------

namespace {

// What a user's filter compares of a cell: the text shown, "Tak" or "Nie" for a check box.
QString filteredText(const GridModel& m, int row, int column) {
  // cellText() is empty for a check box, so the filter compares these words, the same ones
  // columnValues() offers for choosing.
  if (m.column(column).check != CheckKind::None)
    return m.isChecked(row, column) ? QString::fromUtf8("Tak") : QString::fromUtf8("Nie");
  return m.cellText(row, column);
}

// -1, 0, 1.
int compareSign(double x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }

}  // namespace

bool GridModel::passesUserFilters(int row, int exceptColumn) const {
  // The columns' filters are joined by "and". Within one column the chosen values and the
  // conditions must both hold. exceptColumn is skipped, so that columnValues() can offer values
  // which the column's own filter hides.
  for (const auto& [column, f] : userFilters_) {
    if (column == exceptColumn) continue;
    if (!f.values.empty() &&
        std::find(f.values.begin(), f.values.end(), filteredText(*this, row, column)) == f.values.end())
      return false;
    if (f.conditions.empty()) continue;
    // Both results are gathered in one pass. For the value 12 with "> 5" and "< 10", any is true
    // and all is false, so the row stays with "or" and goes with "and".
    bool any = false, all = true;
    for (const FilterCondition& c : f.conditions) {
      const bool met = meets(row, column, c);
      any = any || met;
      all = all && met;
    }
    if (f.anyCondition ? !any : !all) return false;
  }
  return true;
}

bool GridModel::meets(int row, int column, const FilterCondition& c) const {
  // The text operators are settled on the shown text in this first switch; only the six
  // comparisons go on to the part that depends on the column's type.
  const QString shown = filteredText(*this, row, column);
  const QString operand = c.operand.trimmed();
  switch (c.op) {
    // Cells of blanks alone count as empty.
    case FilterOperator::Empty: return shown.trimmed().isEmpty();
    case FilterOperator::NotEmpty: return !shown.trimmed().isEmpty();
    case FilterOperator::Contains: return shown.contains(operand, Qt::CaseInsensitive);
    case FilterOperator::NotContains: return !shown.contains(operand, Qt::CaseInsensitive);
    case FilterOperator::BeginsWith: return shown.trimmed().startsWith(operand, Qt::CaseInsensitive);
    case FilterOperator::EndsWith: return shown.trimmed().endsWith(operand, Qt::CaseInsensitive);
    default: break;
  }
  // The comparisons: numbers by value, other texts in the sorts' order. Texts equal without regard to case are
  // equal, as "=" has always taken them; texts the collation holds equal but that differ otherwise go by their
  // letters, so that "<=" is "<" or "=".
  int order = 0;
  const int f = fieldOf(column);
  const db::FieldType type = f >= 0 ? dataset()->fields()[static_cast<std::size_t>(f)].type : db::FieldType::String;
  if (db::isNumericType(type) && columns_[static_cast<std::size_t>(column)].check == CheckKind::None) {
    // The operand may be typed as the grid shows numbers: "1 234,50" loses its blank and is read
    // with a decimal comma as 1234.5.
    std::string typed = operand.toStdString();
    typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
    const auto wanted = text::parseNumber(typed, ',');
    // An operand that is not a number meets no comparison, "<>" included, so such a condition
    // matches no row.
    if (!wanted) return false;
    const db::Value v = cellValue(row, column);
    // An empty number counts as 0 here, so "= 0" also finds empty cells.
    const double x = v.isNull() ? 0.0 : v.asFloat();
    // The tolerance lets sums of binary fractions match what the user types: 0.1 + 0.2 equals 0.3
    // here. Without it "=" would miss such amounts.
    order = std::fabs(x - *wanted) < 1e-9 ? 0 : compareSign(x - *wanted);
  } else {
    const QString cell = shown.trimmed();
    // Sets order to 0 for texts equal apart from case. Otherwise the collation decides below, and
    // where it sees no difference the sign found here stays, so different texts do not become
    // equal.
    order = text::compareNoCase(cell.toStdString(), operand.toStdString());
    if (order != 0) {
      const int collated = textOrder_.compare(cell, operand);
      if (collated != 0) order = collated;
    }
  }
  switch (c.op) {
    case FilterOperator::Equal: return order == 0;
    case FilterOperator::NotEqual: return order != 0;
    case FilterOperator::Less: return order < 0;
    case FilterOperator::LessOrEqual: return order <= 0;
    case FilterOperator::Greater: return order > 0;
    case FilterOperator::GreaterOrEqual: return order >= 0;
    // The other operators have returned from the first switch, so this case just completes the
    // switch.
    default: return false;
  }
}

void GridModel::setColumnFilter(int column, ColumnFilter filter) {
  if (column < 0 || column >= columnCount()) return;
  const bool had = userFilters_.count(column) != 0;
  // An empty filter is removed and not stored, so an entry in userFilters_ stands for a column
  // that is really filtered. Removing a filter that was not set causes no reset.
  if (filter.empty()) {
    if (!had) return;
    userFilters_.erase(column);
  } else {
    userFilters_[column] = std::move(filter);
  }
  rebuildAndReset();
}

const ColumnFilter* GridModel::columnFilter(int column) const {
  // The pointer leads into userFilters_, so it is good until that column's filter is removed or
  // replaced.
  const auto it = userFilters_.find(column);
  return it == userFilters_.end() ? nullptr : &it->second;
}

void GridModel::clearUserFilter() {
  if (userFilters_.empty()) return;
  userFilters_.clear();
  rebuildAndReset();
}

QString GridModel::userFilterText() const {
  QStringList parts;
  for (const auto& [column, f] : userFilters_) {
    const GridColumn& c = columns_[static_cast<std::size_t>(column)];
    // A column without a visible caption is named by its field.
    const QString caption = c.caption.trimmed().isEmpty() ? QString::fromStdString(c.field) : c.caption.trimmed();
    const bool numeric = isNumericColumn(column) && c.check == CheckKind::None;
    // Numbers stand bare and texts in quotes: "Rok = 2024", but "Nazwa = 'ABC'".
    const auto operand = [numeric](const QString& v) { return numeric ? v.trimmed() : "'" + v + "'"; };
    if (!f.values.empty()) {
      QStringList one;
      for (const QString& v : f.values) one << caption + " = " + operand(v);
      // Several values are alternatives and get parentheses, because the parts are joined by " i "
      // at the end: "(Mc = 1 lub Mc = 2) i Rok = 2024".
      parts << (one.size() == 1 ? one.front() : "(" + one.join(" lub ") + ")");
    }
    if (!f.conditions.empty()) {
      QStringList conditions;
      for (const FilterCondition& k : f.conditions) {
        // "jest puste" and "nie jest puste" take no operand, so none is printed, even if one is
        // stored.
        const bool unary = k.op == FilterOperator::Empty || k.op == FilterOperator::NotEmpty;
        conditions << caption + " " + filterOperatorText(k.op) + (unary ? QString() : " " + operand(k.operand));
      }
      const QString joined = conditions.join(f.anyCondition ? " lub " : " i ");
      // Only an "or" of several conditions needs parentheses; an "and" reads the same without
      // them.
      parts << (f.anyCondition && conditions.size() > 1 ? "(" + joined + ")" : joined);
    }
  }
  return parts.join(" i ");
}

std::vector<QString> GridModel::columnValues(int column) const {
  std::vector<QString> out;
  const db::Dataset* ds = dataset();
  // A closed dataset has no values to offer, and reading its fields would not be possible.
  if (column < 0 || column >= columnCount() || ds == nullptr || !ds->isOpen()) return out;
  const bool numeric = isNumericColumn(column) && columns_[static_cast<std::size_t>(column)].check == CheckKind::None;
  std::vector<std::pair<double, QString>> seen;  // (value, text) of numbers, to order them by value
  std::unordered_map<std::string, bool> known;
  // The dataset and the inner model can differ in their row count while a change is under way; the
  // smaller one keeps the loop within both.
  const int n = std::min(ds->rowCount(), source_->rowCount());
  for (int r = 0; r < n; ++r) {
    // The same tests as passes(), except that the column's own user filter is left out. A new
    // condition in passes() must be added here as well, or the list offers values of hidden
    // records.
    if (!keyField_.empty() && (keyFieldIndex_ < 0 || ds->value(r, keyFieldIndex_).asString() != keyText_)) continue;
    if (!filterText_.empty() && std::none_of(filterFieldIndex_.begin(), filterFieldIndex_.end(),
                                             [&](int f) { return text::containsNoCase(fieldText(r, f), filterText_); }))
      continue;
    if (!passesUserFilters(r, column)) continue;
    const QString shown = filteredText(*this, r, column);
    // Each shown text is listed once; its first record supplies the number for sorting.
    if (!known.emplace(shown.toStdString(), true).second) continue;
    const db::Value v = cellValue(r, column);
    // An empty number takes its place in the list as 0. For texts the number is not used.
    seen.emplace_back(numeric && !v.isNull() ? v.asFloat() : 0.0, shown);
  }
  if (numeric) {
    // Ordered by value, so 9 comes before 10; as texts it would come after.
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  } else {
    // Texts the collation holds equal ("abc", "ABC") in the order of their code points, so the list keeps one order.
    const QCollator order = listOrder();
    std::sort(seen.begin(), seen.end(), [&order](const auto& a, const auto& b) {
      const int c = order.compare(a.second, b.second);
      return c != 0 ? c < 0 : a.second < b.second;
    });
  }
  for (auto& [x, shown] : seen) out.push_back(std::move(shown));
  return out;
}

void GridModel::setSortColumn(int column, bool descending) {
  // Any column outside the grid means "no sort". It is brought to -1 and ascending before the
  // comparison, so clearing the sort twice resets the model once.
  if (column >= columnCount()) column = -1;
  if (column < 0) descending = false;
  if (column == sortColumn_ && descending == sortDescending_) return;
  sortColumn_ = column;
  sortDescending_ = descending;
  rebuildAndReset();
}

void GridModel::sortRows(std::vector<int>& rows, int f) const {
  const db::Dataset* ds = dataset();
  // The field's type picks the comparison, since a date's display text does not have to sort by
  // day.
  const db::FieldType type = ds->fields()[static_cast<std::size_t>(f)].type;
  if (db::isNumericType(type) || type == db::FieldType::Date || type == db::FieldType::Boolean) {
    // Numbers by value, days by date; an empty value first.
    const auto compare = [&](int a, int b) {
      const db::Value x = ds->shownValue(a, f), y = ds->shownValue(b, f);
      // Two empty values are equal, and one empty value sorts before any filled one.
      if (x.isNull() || y.isNull()) return x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
      // Days are compared by their serial numbers, so both kinds end in one numeric comparison.
      const double dx = type == db::FieldType::Date ? static_cast<double>(text::toSerial(x.asDate())) : x.asFloat();
      const double dy = type == db::FieldType::Date ? static_cast<double>(text::toSerial(y.asDate())) : y.asFloat();
      return compareSign(dx - dy);
    };
    // For descending order the arguments are swapped instead of the result being reversed. Equal
    // records so keep the dataset's order in both directions, and empty values come last in a
    // descending sort.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return sortDescending_ ? compare(b, a) < 0 : compare(a, b) < 0; });
    return;
  }
  const QCollator order = listOrder();
  std::vector<std::pair<int, QCollatorSortKey>> keyed;
  keyed.reserve(rows.size());
  // Each text is turned into its collation key once, before the sort, instead of at each of the
  // many comparisons.
  for (int r : rows) keyed.emplace_back(r, orderKey(order, fieldText(r, f)));
  std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
    return sortDescending_ ? b.second.compare(a.second) < 0 : a.second.compare(b.second) < 0;
  });
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].first;
}

void GridModel::rebuildAndReset() {
  // The reset must begin before the nodes and the map are thrown away, because the indexes that
  // views hold lead into them.
  beginResetModel();
  rebuild();
  endResetModel();
}

void GridModel::rebuild() {
  // Fields are resolved first, since passes() and the builders below work with the field indexes.
  // Callers must have a model reset open. Afterwards the rows have one of three shapes: nodes_ in
  // tree mode, map_ when merely filtered, or the source's rows directly with both left empty.
  resolveFields();
  map_.clear();
  nodes_.clear();
  roots_.clear();
  order_.clear();
  nodeOfRow_.clear();
  positionOfNode_.clear();
  // A reset drops a removal that was under way, so that no endRemoveRows() follows for it.
  removing_ = false;
  if (treeMode()) {
    buildTree();
  } else if (filtering()) {
    buildMap();
  }
  changed();
}

void GridModel::buildMap() {
  const db::Dataset* ds = dataset();
  if (ds == nullptr || !ds->isOpen()) return;
  const int n = std::min(ds->rowCount(), source_->rowCount());
  // map_ comes out in ascending order; the lower_bound() searches in positionOf() and in the
  // source handlers rely on that.
  for (int r = 0; r < n; ++r)
    if (passes(r)) map_.push_back(r);
}

// The dataset rows among the first n that pass the key condition and the view filter, ascending.
std::vector<int> GridModel::passingRows(int n) const {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r)
    if (passes(r)) rows.push_back(r);
  return rows;
}

int GridModel::addNode(int parent, Node node) {
  node.parent = parent;
  // A node's id is its place in nodes_. Nodes are added but not removed until the next rebuild, so
  // ids stay good as parents, children and index ids.
  const int id = static_cast<int>(nodes_.size());
  auto& siblings = parent < 0 ? roots_ : nodes_[static_cast<std::size_t>(parent)].children;
  node.position = static_cast<int>(siblings.size());
  // The list of siblings may lie inside nodes_, so it must be finished with before push_back()
  // below, which can move all nodes and leave the reference dangling.
  siblings.push_back(id);
  nodes_.push_back(std::move(node));
  return id;
}

void GridModel::buildTree() {
  const db::Dataset* ds = dataset();
  if (ds == nullptr || !ds->isOpen()) return;
  const int n = std::min(ds->rowCount(), source_->rowCount());
  // -1 stands for a record that is not shown; orderDataNodes() fills in the others.
  nodeOfRow_.assign(static_cast<std::size_t>(n), -1);
  std::vector<int> rows = passingRows(n);
  // The user's sort does not apply to a parent tree, whose siblings keep the dataset's order.
  const int sortField = sortColumn_ >= 0 && !isTree() ? fieldOf(sortColumn_) : -1;
  // Sorting comes before grouping. The groups are then arranged by a stable sort, so the records
  // inside each group keep the user's order.
  if (sortField >= 0) sortRows(rows, sortField);
  if (isTree()) {
    buildParentTree(rows);
  } else if (!groups_.empty()) {
    buildGroups(rows);
  } else {
    for (int r : rows) {
      Node d;
      d.row = r;
      addNode(-1, std::move(d));
    }
  }
  // The key links a master to its detail records through rowKey(). In a parent tree the nodes
  // already carry their tree key.
  if (detailRows_ && !isTree() && detailKeyField_ >= 0)
    for (Node& node : nodes_)
      if (node.row >= 0) node.key = ds->value(node.row, detailKeyField_).asString();
  // The sort text is remembered per node, so that sameStructure() can tell an edit that moves the
  // record from one that does not.
  if (sortField >= 0)
    for (Node& node : nodes_)
      if (node.row >= 0) node.sortText = fieldText(node.row, sortField);
  orderDataNodes();
}

namespace {

// Each record's parent record by its parent key, -1 for none; a key held twice belongs to its first record.
std::vector<int> parentRecords(const std::vector<std::string>& keys, const std::vector<std::string>& parents) {
  std::unordered_map<std::string, std::size_t> byKey;
  // emplace() leaves an existing entry alone, which is what gives a repeated key to its first
  // record.
  for (std::size_t i = 0; i < keys.size(); ++i) byKey.emplace(keys[i], i);
  std::vector<int> parentOf(keys.size(), -1);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (parents[i].empty()) continue;
    const auto it = byKey.find(parents[i]);
    // A parent that is not among the records, for instance because a filter hides it, leaves the
    // record at the top level, and so does a record naming itself.
    if (it != byKey.end() && it->second != i) parentOf[i] = static_cast<int>(it->second);
  }
  return parentOf;
}

// A chain of parents that comes back to itself is cut where it closes: that record becomes top-level.
void cutParentCycles(std::vector<int>& parentOf) {
  // Without the cut, the records of a cycle would hang under each other with no top-level node
  // above them and not be reached by addTreeNodes(). With parents 0→1, 1→2, 2→0 the walk from 0
  // comes back to 0 and cuts there: 0 is top-level, 2 lies under 0 and 1 under 2.
  std::vector<char> state(parentOf.size(), 0);  // 0 not seen, 1 on the walk, 2 done
  for (std::size_t i = 0; i < parentOf.size(); ++i) {
    std::vector<int> walk;
    int p = static_cast<int>(i);
    while (p >= 0 && state[static_cast<std::size_t>(p)] == 0) {
      state[static_cast<std::size_t>(p)] = 1;
      walk.push_back(p);
      p = parentOf[static_cast<std::size_t>(p)];
    }
    // State 1 means that this same walk has passed the record, which is a cycle. State 2 means
    // that an earlier walk has settled it, which is just a join.
    if (p >= 0 && state[static_cast<std::size_t>(p)] == 1) parentOf[static_cast<std::size_t>(p)] = -1;
    for (int w : walk) state[static_cast<std::size_t>(w)] = 2;
  }
}

}  // namespace

void GridModel::buildParentTree(const std::vector<int>& rows) {
  const db::Dataset* ds = dataset();
  std::vector<std::string> keys(rows.size()), parents(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A missing key field gives empty keys, and a missing parent field puts every record at the
    // top level.
    keys[i] = treeKeyField_ >= 0 ? ds->value(rows[i], treeKeyField_).asString() : std::string();
    parents[i] = treeParentField_ >= 0 ? ds->value(rows[i], treeParentField_).asString() : std::string();
  }
  std::vector<int> parentOf = parentRecords(keys, parents);
  cutParentCycles(parentOf);
  addTreeNodes(rows, keys, parents, parentOf);
}

// Nodes are made parents first, so that each parent's children keep the dataset's order.
void GridModel::addTreeNodes(const std::vector<int>& rows, const std::vector<std::string>& keys,
                             const std::vector<std::string>& parents, const std::vector<int>& parentOf) {
  // Here and in parentOf, records are numbered by their place in rows; the dataset row is looked
  // up only when the node is made.
  std::vector<std::vector<int>> kids(rows.size());
  std::vector<int> tops;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (parentOf[i] < 0) tops.push_back(static_cast<int>(i));
    else kids[static_cast<std::size_t>(parentOf[i])].push_back(static_cast<int>(i));
  }
  std::vector<std::pair<int, int>> stack;  // (record, parent node)
  // Pushed in reverse, so that the first record is popped first. The explicit stack also keeps a
  // long chain of parents from using up the call stack.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.emplace_back(*it, -1);
  while (!stack.empty()) {
    // Copied out of the pair before pop_back() destroys it.
    const auto [i, parent] = stack.back();
    stack.pop_back();
    Node node;
    node.row = rows[static_cast<std::size_t>(i)];
    node.key = keys[static_cast<std::size_t>(i)];
    node.parentKey = parents[static_cast<std::size_t>(i)];
    const int id = addNode(parent, std::move(node));
    const auto& k = kids[static_cast<std::size_t>(i)];
    for (auto it = k.rbegin(); it != k.rend(); ++it) stack.emplace_back(*it, id);
  }
}

void GridModel::buildGroups(const std::vector<int>& rows) {
  const std::size_t levels = groups_.size();
  // The display texts are read once per record and level; the sort and the building of the nodes
  // both use them. A level whose field is missing keeps empty texts and makes one group with an
  // empty key under each parent.
  std::vector<std::vector<std::string>> texts(rows.size(), std::vector<std::string>(levels));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t l = 0; l < levels; ++l)
      if (groupField_[l] >= 0) texts[i][l] = fieldText(rows[i], groupField_[l]);
  addGroupNodes(rows, texts, groupOrder(rows, texts));
}

// The records in the order of their group values, level by level (numbers by value, texts by the collation
// without case; texts it holds equal by their code points, so that each value makes one group); records of equal
// values keep the dataset's order.
std::vector<std::size_t> GridModel::groupOrder(const std::vector<int>& rows,
                                               const std::vector<std::vector<std::string>>& texts) const {
  const db::Dataset* ds = dataset();
  const std::size_t levels = groups_.size();
  // The sort moves record numbers and not the records, so rows, texts and keys can still be
  // addressed by the same number.
  std::vector<std::size_t> idx(rows.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::vector<bool> numeric(levels, false);
  for (std::size_t l = 0; l < levels; ++l)
    numeric[l] = groupField_[l] >= 0 && db::isNumericType(ds->fields()[static_cast<std::size_t>(groupField_[l])].type);
  // The collation's keys of the text levels, by record (an empty key where the level is numeric).
  const QCollator order = listOrder();
  std::vector<std::vector<QCollatorSortKey>> keys(levels);
  for (std::size_t l = 0; l < levels; ++l) {
    // Numeric levels get empty keys too, so that keys[l][i] belongs to record i on each level.
    keys[l].reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      keys[l].push_back(orderKey(order, groupField_[l] >= 0 && !numeric[l] ? texts[i][l] : std::string()));
  }
  auto compare = [&](std::size_t a, std::size_t b) {
    for (std::size_t l = 0; l < levels; ++l) {
      const int f = groupField_[l];
      // A level without a field cannot order anything and is passed over.
      if (f < 0) continue;
      int c;
      if (numeric[l]) {
        const double x = ds->value(rows[a], f).asFloat(), y = ds->value(rows[b], f).asFloat();
        c = x < y ? -1 : x > y ? 1 : 0;
      } else {
        c = keys[l][a].compare(keys[l][b]);
        // "abc" and "ABC" are equal to the collation. Without this second comparison their records
        // could mix, and addGroupNodes() would open a new group at each change between them.
        if (c == 0) c = texts[a][l].compare(texts[b][l]);
      }
      if (c != 0) return c < 0;
    }
    return false;
  };
  std::stable_sort(idx.begin(), idx.end(), compare);
  return idx;
}

// A group node opens wherever a level's value changes along the sorted records, closing the levels below it.
void GridModel::addGroupNodes(const std::vector<int>& rows, const std::vector<std::vector<std::string>>& texts,
                              const std::vector<std::size_t>& idx) {
  const std::size_t levels = groups_.size();
  // open[l] is the node of the group now being filled on level l, or -1. For (2023, 01), (2023,
  // 02), (2024, 02) the third record opens 2024 and closes month 02 of 2023, so a new 02 is made
  // under 2024.
  std::vector<int> open(levels, -1);
  for (std::size_t k = 0; k < idx.size(); ++k) {
    const std::size_t i = idx[k];
    for (std::size_t l = 0; l < levels; ++l) {
      if (open[l] >= 0 && nodes_[static_cast<std::size_t>(open[l])].key == texts[i][l]) continue;
      for (std::size_t m = l; m < levels; ++m) open[m] = -1;
      Node g;
      g.level = static_cast<int>(l);
      g.key = texts[i][l];
      g.row = -1;
      // The level above has been dealt with earlier in this same loop, so open[l - 1] is a valid
      // node here.
      open[l] = addNode(l == 0 ? -1 : open[l - 1], std::move(g));
    }
    Node d;
    d.row = rows[i];
    addNode(open[levels - 1], std::move(d));
  }
}

// Data nodes in display order.
void GridModel::orderDataNodes() {
  positionOfNode_.assign(nodes_.size(), -1);
  // Walks the nodes depth first with a stack; roots and children go on in reverse so that they
  // come off in display order. A parent record is numbered before its children, while group nodes
  // get no position.
  std::vector<int> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    const Node& node = nodes_[static_cast<std::size_t>(id)];
    if (node.row >= 0) {
      positionOfNode_[static_cast<std::size_t>(id)] = static_cast<int>(order_.size());
      order_.push_back(id);
      // The dataset row leads to its node and from there, through positionOfNode_, to its
      // position; indexOfRow() and positionOf() depend on both tables.
      nodeOfRow_[static_cast<std::size_t>(node.row)] = id;
    }
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.push_back(*it);
  }
}

// Tells whether a changed record still belongs at the node it has, so that an ordinary edit can
// repaint cells without a reset.
bool GridModel::sameStructure(int row) const {
  const int id = row < static_cast<int>(nodeOfRow_.size()) ? nodeOfRow_[static_cast<std::size_t>(row)] : -1;
  // A record without a node matters only if it would now be shown.
  if (id < 0) return !passes(row);
  if (!passes(row)) return false;
  const Node& node = nodes_[static_cast<std::size_t>(id)];
  // A sorted view is built again when a record's sort value changes.
  if (sortColumn_ >= 0 && !isTree()) {
    const int f = fieldOf(sortColumn_);
    if (f >= 0 && fieldText(row, f) != node.sortText) return false;
  }
  if (isTree()) {
    const db::Dataset* ds = dataset();
    const std::string key = treeKeyField_ >= 0 ? ds->value(row, treeKeyField_).asString() : std::string();
    const std::string parent = treeParentField_ >= 0 ? ds->value(row, treeParentField_).asString() : std::string();
    return key == node.key && parent == node.parentKey;
  }
  // Climbs from the record's node through its groups to the top. A group text that differs means
  // the record belongs to another group.
  for (int g = node.parent; g >= 0; g = nodes_[static_cast<std::size_t>(g)].parent) {
    const Node& group = nodes_[static_cast<std::size_t>(g)];
    const int f = groupField_[static_cast<std::size_t>(group.level)];
    if (f >= 0 && fieldText(row, f) != group.key) return false;
  }
  return true;
}

void GridModel::changed() {
  // Sums are only marked as stale; summaryValue() computes them when asked, so a run of changes
  // does not add everything up each time.
  summariesDirty_ = true;
  emit summariesChanged();
}

// ---- following the dataset ----------------------------------------------------------------------------------

void GridModel::sourceAboutToInsert(int first, int last) {
  // Without filter, sort or tree the rows are the source's rows, so the change is passed on as it
  // stands. Otherwise the values of the new records must be there first, and the work waits for
  // sourceInserted().
  if (!treeMode() && !filtering()) beginInsertRows(QModelIndex(), first, last);
}

void GridModel::sourceInserted(int first, int last) {
  if (treeMode()) {
    rebuildAndReset();
    return;
  }
  if (!filtering()) {
    endInsertRows();
    changed();
    return;
  }
  const int n = last - first + 1;
  // Records behind the new ones have moved down, so the map is corrected before the new rows are
  // tested. Inserting rows 2 to 3 turns the map {0, 2, 5} into {0, 4, 7}; if row 2 passes, it goes
  // to position 1.
  for (int& r : map_)
    if (r >= first) r += n;
  for (int r = first; r <= last; ++r) {
    if (!passes(r)) continue;
    const auto it = std::lower_bound(map_.begin(), map_.end(), r);
    const int pos = static_cast<int>(it - map_.begin());
    // Positions in the map are announced, not dataset rows. Each insertion has its own begin and
    // end because the passing rows need not be neighbours.
    beginInsertRows(QModelIndex(), pos, pos);
    map_.insert(map_.begin() + pos, r);
    endInsertRows();
  }
  changed();
}

void GridModel::sourceAboutToRemove(int first, int last) {
  if (treeMode()) return;
  if (!filtering()) {
    beginRemoveRows(QModelIndex(), first, last);
    return;
  }
  const auto a = std::lower_bound(map_.begin(), map_.end(), first);
  // Searching for last + 1 gives the end of the removed range. With the map {0, 2, 5, 7} and rows
  // 2 to 5 removed, a is position 1 and b position 3, so positions 1 to 2 are announced.
  const auto b = std::lower_bound(map_.begin(), map_.end(), last + 1);
  // None of the removed records was visible, so no removal is opened and removing_ stays false.
  if (a == b) return;
  beginRemoveRows(QModelIndex(), static_cast<int>(a - map_.begin()), static_cast<int>(b - map_.begin()) - 1);
  map_.erase(a, b);
  // Tells sourceRemoved() that a removal is open and must be closed; Qt needs each
  // beginRemoveRows() matched by one endRemoveRows().
  removing_ = true;
}

void GridModel::sourceRemoved(int first, int last) {
  if (treeMode()) {
    rebuildAndReset();
    return;
  }
  if (!filtering()) {
    endRemoveRows();
    changed();
    return;
  }
  const int n = last - first + 1;
  // The records behind the removed ones have moved up by n; entries inside the range are already
  // gone from the map.
  for (int& r : map_)
    if (r > last) r -= n;
  if (removing_) {
    removing_ = false;
    endRemoveRows();
  }
  changed();
}

void GridModel::sourceDataChanged(int first, int last) {
  const db::Dataset* ds = dataset();
  if (ds == nullptr || !ds->isOpen()) return;
  // The dataset may have become shorter than the range that was announced.
  last = std::min(last, ds->rowCount() - 1);
  const int cols = columnCount();
  if (treeMode()) {
    // All rows are checked before anything is announced, since one record that has moved means a
    // full rebuild, which covers the rest as well.
    for (int r = first; r <= last; ++r)
      if (!sameStructure(r)) {
        rebuildAndReset();
        return;
      }
    for (int r = first; r <= last; ++r) {
      // Announced row by row, because neighbouring dataset rows can lie under different parents.
      const QModelIndex i = indexOfRow(r);
      if (i.isValid() && cols > 0) emit dataChanged(i, i.siblingAtColumn(cols - 1));
    }
  } else if (!filtering()) {
    if (first <= last && cols > 0) emit dataChanged(index(first, 0), index(last, cols - 1));
  } else {
    for (int r = first; r <= last; ++r) {
      // Searched anew for each row, since the map may have changed in the previous turn. For a
      // hidden record, pos is also the place where it must be inserted to keep the map ascending.
      const auto it = std::lower_bound(map_.begin(), map_.end(), r);
      const int pos = static_cast<int>(it - map_.begin());
      const bool shown = it != map_.end() && *it == r;
      const bool now = passes(r);
      if (shown && now) {
        if (cols > 0) emit dataChanged(index(pos, 0), index(pos, cols - 1));
      } else if (shown) {
        beginRemoveRows(QModelIndex(), pos, pos);
        map_.erase(it);
        endRemoveRows();
      } else if (now) {
        beginInsertRows(QModelIndex(), pos, pos);
        map_.insert(it, r);
        endInsertRows();
      }
    }
  }
  changed();
}

void GridModel::sourceAboutToReset() { beginResetModel(); }

void GridModel::sourceReset() {
  // The reset was opened in sourceAboutToReset(); the new structure must be complete before
  // endResetModel() lets the views read it.
  rebuild();
  endResetModel();
}

// ---- rows ---------------------------------------------------------------------------------------------------

int GridModel::dataRowCount() const {
  // Counts records only, without groups and detail rows and whatever their depth, unlike
  // rowCount(), which counts the children of one parent.
  if (treeMode()) return static_cast<int>(order_.size());
  return filtering() ? static_cast<int>(map_.size()) : source_->rowCount();
}

int GridModel::dataRowAt(int position) const {
  // Positions run through all shown records in display order; the result is a dataset row, or -1
  // outside the view. positionOf() is the way back.
  if (position < 0 || position >= dataRowCount()) return -1;
  if (treeMode()) return nodes_[static_cast<std::size_t>(order_[static_cast<std::size_t>(position)])].row;
  return filtering() ? map_[static_cast<std::size_t>(position)] : position;
}

int GridModel::positionOf(int datasetRow) const {
  if (datasetRow < 0) return -1;
  if (treeMode()) {
    // A record the last rebuild did not know has no node yet.
    if (datasetRow >= static_cast<int>(nodeOfRow_.size())) return -1;
    const int id = nodeOfRow_[static_cast<std::size_t>(datasetRow)];
    return id < 0 ? -1 : positionOfNode_[static_cast<std::size_t>(id)];
  }
  if (filtering()) {
    const auto it = std::lower_bound(map_.begin(), map_.end(), datasetRow);
    return it != map_.end() && *it == datasetRow ? static_cast<int>(it - map_.begin()) : -1;
  }
  return datasetRow < source_->rowCount() ? datasetRow : -1;
}

QModelIndex GridModel::indexOfRow(int datasetRow, int column) const {
  // A grid whose columns are not set yet has no cell to point at.
  if (column < 0 || column >= columnCount()) return {};
  if (treeMode()) {
    if (datasetRow < 0 || datasetRow >= static_cast<int>(nodeOfRow_.size())) return {};
    const int id = nodeOfRow_[static_cast<std::size_t>(datasetRow)];
    if (id < 0) return {};
    // The id is the node number plus 1, which leaves 0 for the rows of a flat view. The row is the
    // node's place among its siblings, not its position in the whole view.
    return createIndex(nodes_[static_cast<std::size_t>(id)].position, column, quintptr(id) + 1);
  }
  const int pos = positionOf(datasetRow);
  return pos < 0 ? QModelIndex() : createIndex(pos, column, quintptr(0));
}

int GridModel::datasetRow(const QModelIndex& index) const {
  // An index of another model, such as a proxy's, carries ids that mean nothing here.
  if (!index.isValid() || index.model() != this) return -1;
  if (!treeMode()) return dataRowAt(index.row());
  const quintptr id = index.internalId();
  // Detail rows have no record of this dataset; group nodes give -1 as well, through their row.
  if ((id & kDetail) != 0 || id == 0) return -1;
  return nodes_[static_cast<std::size_t>(id - 1)].row;
}

GridModel::RowKind GridModel::rowKind(const QModelIndex& index) const {
  // Outside tree mode there are only records, so the internal id need not be looked at.
  if (!treeMode() || !index.isValid()) return RowKind::Data;
  const quintptr id = index.internalId();
  if ((id & kDetail) != 0) return RowKind::Detail;
  return nodes_[static_cast<std::size_t>(id - 1)].row >= 0 ? RowKind::Data : RowKind::Group;
}

int GridModel::groupLevel(const QModelIndex& index) const {
  if (!treeMode() || !index.isValid() || (index.internalId() & kDetail) != 0) return -1;
  return nodes_[static_cast<std::size_t>(index.internalId() - 1)].level;
}

int GridModel::depth(const QModelIndex& index) const {
  int d = 0;
  // Counts the parents up to the root, so a top-level row has depth 0.
  for (QModelIndex p = parent(index); p.isValid(); p = parent(p)) ++d;
  return d;
}

std::string GridModel::rowKey(const QModelIndex& index) const {
  if (!treeMode() || !index.isValid()) return {};
  const quintptr id = index.internalId();
  if ((id & kDetail) != 0 || id == 0) return {};
  const Node& node = nodes_[static_cast<std::size_t>(id - 1)];
  // A group node keeps its group text in the same field, which must not be taken for a record's
  // key.
  return node.row >= 0 ? node.key : std::string();
}

// ---- cells --------------------------------------------------------------------------------------------------

db::Value GridModel::cellValue(int datasetRow, int column) const {
  const db::Dataset* ds = dataset();
  const int f = fieldOf(column);
  // The row is checked against the dataset itself, since a view may still ask for a row that has
  // just gone.
  if (ds == nullptr || !ds->isOpen() || f < 0 || datasetRow < 0 || datasetRow >= ds->rowCount()) return {};
  return ds->shownValue(datasetRow, f);
}

QString GridModel::cellText(int datasetRow, int column) const {
  const db::Dataset* ds = dataset();
  const int f = fieldOf(column);
  if (ds == nullptr || !ds->isOpen() || f < 0 || datasetRow < 0 || datasetRow >= ds->rowCount()) return {};
  const GridColumn& c = columns_[static_cast<std::size_t>(column)];
  // A check box shows no text; its state comes from isChecked().
  if (c.check != CheckKind::None) return {};
  // Only the column's own mask is applied here; without one the dataset's display text already
  // follows the field's format.
  if (!c.format.empty() && db::isNumericType(ds->fields()[static_cast<std::size_t>(f)].type)) {
    const db::Value v = cellValue(datasetRow, column);
    return v.isNull() ? QString() : QString::fromStdString(numberText(c.format, v.asFloat()));
  }
  return QString::fromStdString(ds->displayText(datasetRow, f));
}

bool GridModel::isChecked(int datasetRow, int column) const {
  const db::Value v = cellValue(datasetRow, column);
  switch (column < 0 ? CheckKind::None : columns_[static_cast<std::size_t>(column)].check) {
    // An integer check box may sit on a boolean field or a numeric one; of numbers, exactly 1 is
    // checked, while 2 or null is not.
    case CheckKind::Integer: return (v.kind() == db::Value::Kind::Boolean) ? v.asBoolean() : v.asFloat() == 1.0;
    case CheckKind::Text: return v.asString() == "1";
    case CheckKind::None: return false;
  }
  return false;
}

CellStyle GridModel::cellStyle(int datasetRow, int column) const {
  CellStyle style;
  const db::Dataset* ds = dataset();
  if (!styler_ || ds == nullptr || !ds->isOpen() || datasetRow < 0 || datasetRow >= ds->rowCount()) return style;
  // The styler runs at each request for a colour or a font, up to three times per painted cell, so
  // it should be quick.
  styler_(CellContext(*ds, datasetRow, fieldOf(column), columns_[static_cast<std::size_t>(column)]), style);
  return style;
}

// ---- footer -------------------------------------------------------------------------------------------------

bool GridModel::hasSummaries() const {
  return std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c.summary != SummaryKind::None; });
}

double GridModel::summaryValue(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return 0;
  // All columns are computed together at the first request after a change and then served from
  // summaries_.
  if (summariesDirty_) {
    summariesDirty_ = false;
    summaries_.assign(columns_.size(), 0.0);
    const db::Dataset* ds = dataset();
    std::vector<std::pair<std::size_t, int>> sums;  // (column, field)
    const int rows = dataRowCount();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const GridColumn& col = columns_[c];
      if (col.summary == SummaryKind::Count) summaries_[c] = rows;
      if (col.summary != SummaryKind::Sum || ds == nullptr || !ds->isOpen()) continue;
      // The summed field is looked up here because it may be one that no column shows; without a
      // name of its own the column's field is summed.
      const int f = ds->findField(col.summaryField.empty() ? col.field : col.summaryField);
      if (f >= 0) sums.emplace_back(c, f);
    }
    if (!sums.empty()) {
      const int live = ds->rowCount();
      // Goes over the shown records only, so the footer follows the filters, and records inside
      // collapsed groups count too.
      for (int p = 0; p < rows; ++p) {
        const int r = dataRowAt(p);
        // Before the view has caught up with a removal, a position may lead past the end of the
        // dataset; such rows are left out.
        if (r < 0 || r >= live) continue;
        for (const auto& [c, f] : sums) summaries_[c] += ds->shownValue(r, f).asFloat();
      }
      // Sums are kept to six decimals: the noise of adding binary fractions (2716.5899999999997) must not
      // reach an export, and no amount of the books has more decimals.
      for (const auto& [c, f] : sums) summaries_[c] = std::round(summaries_[c] * 1e6) / 1e6;
    }
  }
  return summaries_[static_cast<std::size_t>(column)];
}

QString GridModel::summaryText(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
  const GridColumn& c = columns_[static_cast<std::size_t>(column)];
  if (c.summary == SummaryKind::None) return {};
  std::string mask = c.summaryFormat;
  // An empty mask would show a count like a float, so counts get "0".
  if (mask.empty()) mask = c.summary == SummaryKind::Count ? "0" : columnFormat(column);
  return c.summaryPrefix + QString::fromStdString(numberText(mask, summaryValue(column)));
}

// ---- QAbstractItemModel -------------------------------------------------------------------------------------

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!treeMode()) {
    // A flat view has no children, so a valid parent has no rows.
    if (parent.isValid() || row >= rowCount()) return {};
    return createIndex(row, column, quintptr(0));
  }
  if (!parent.isValid()) {
    if (row >= static_cast<int>(roots_.size())) return {};
    return createIndex(row, column, quintptr(roots_[static_cast<std::size_t>(row)]) + 1);
  }
  const quintptr pid = parent.internalId();
  // Following Qt's convention, children hang on column 0 only; a detail row has none.
  if (parent.column() != 0 || (pid & kDetail) != 0 || pid == 0) return {};
  const Node& p = nodes_[static_cast<std::size_t>(pid - 1)];
  // With detail rows each record has exactly one child. Its id is the master's id with the kDetail
  // bit set, so it needs no node of its own.
  if (detailRows_ && !isTree() && p.row >= 0) return row == 0 ? createIndex(0, column, pid | kDetail) : QModelIndex();
  if (row >= static_cast<int>(p.children.size())) return {};
  return createIndex(row, column, quintptr(p.children[static_cast<std::size_t>(row)]) + 1);
}

QModelIndex GridModel::parent(const QModelIndex& child) const {
  if (!treeMode() || !child.isValid()) return {};
  const quintptr id = child.internalId();
  if (id == 0) return {};
  if ((id & kDetail) != 0) {
    // Clearing the bit gives the master's id, and taking off 1 its node number: the detail row of
    // node 4 has the id 5 with the bit, which leads back to 4.
    const quintptr master = (id & ~kDetail) - 1;
    return createIndex(nodes_[master].position, 0, master + 1);
  }
  const int p = nodes_[static_cast<std::size_t>(id - 1)].parent;
  if (p < 0) return {};
  // A parent index has column 0, matching what index() and rowCount() accept as a parent.
  return createIndex(nodes_[static_cast<std::size_t>(p)].position, 0, quintptr(p) + 1);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  if (!treeMode()) {
    if (parent.isValid()) return 0;
    return filtering() ? static_cast<int>(map_.size()) : source_->rowCount();
  }
  if (!parent.isValid()) return static_cast<int>(roots_.size());
  const quintptr id = parent.internalId();
  if (parent.column() != 0 || (id & kDetail) != 0 || id == 0) return 0;
  const Node& node = nodes_[static_cast<std::size_t>(id - 1)];
  // Every record reports its detail row, whether or not it has detail records.
  if (detailRows_ && !isTree() && node.row >= 0) return 1;
  return static_cast<int>(node.children.size());
}

int GridModel::columnCount(const QModelIndex&) const { return static_cast<int>(columns_.size()); }

bool GridModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const RowKind kind = rowKind(index);
  // The model has nothing to show in a detail row; it only keeps the place for one.
  if (kind == RowKind::Detail) return {};
  const int col = index.column();
  if (kind == RowKind::Group) {
    const Node& g = nodes_[static_cast<std::size_t>(index.internalId() - 1)];
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    // The group's text stands in column 0 alone; the other columns stay empty.
    if (role != Qt::DisplayRole || col != 0) return {};
    const GroupLevel& level = groups_[static_cast<std::size_t>(g.level)];
    const QString caption = level.caption.isEmpty() ? QString::fromStdString(level.field) : level.caption;
    return caption + " : " + QString::fromStdString(g.key);
  }
  const int row = datasetRow(index);
  if (row < 0) return {};
  const GridColumn& c = columns_[static_cast<std::size_t>(col)];
  switch (role) {
    case Qt::DisplayRole: return cellText(row, col);
    case Qt::EditRole: return toVariant(cellValue(row, col));
    case Qt::CheckStateRole:
      // An invalid value tells the view to draw no check box, whereas Unchecked would draw an
      // empty one.
      if (c.check == CheckKind::None) return {};
      return isChecked(row, col) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
      if (c.check != CheckKind::None) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      const Qt::Alignment h = isNumericColumn(col) ? Qt::AlignRight : Qt::AlignLeft;
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole: {
      const CellStyle s = cellStyle(row, col);
      // An invalid colour means the styler set none, and the view then uses its own palette.
      return s.text.isValid() ? QVariant(s.text) : QVariant();
    }
    case Qt::BackgroundRole: {
      const CellStyle s = cellStyle(row, col);
      return s.background.isValid() ? QVariant(s.background) : QVariant();
    }
    case Qt::FontRole: {
      // Without a styler no cell can be bold, which saves a lookup for each painted cell.
      if (!styler_) return {};
      if (!cellStyle(row, col).bold) return {};
      QFont f;
      f.setBold(true);
      return f;
    }
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const GridColumn& c = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return c.caption.isEmpty() ? QString::fromStdString(c.field) : c.caption;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const RowKind kind = rowKind(index);
  // Group and detail rows cannot be selected or edited; they stay enabled so that they can be used
  // and expanded.
  if (kind != RowKind::Data) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Lets views pass over the question of children for plain records.
  if (!hasChildren(index)) f |= Qt::ItemNeverHasChildren;
  const int col = index.column();
  const GridColumn& c = columns_[static_cast<std::size_t>(col)];
  const int field = fieldOf(col);
  // The field is tested before isCalculated(), which needs a valid field index. Calculated fields
  // have no stored value to write to.
  if (readOnly_ || c.readOnly || field < 0 || dataset()->isCalculated(field)) return f;
  return f | (c.check == CheckKind::None ? Qt::ItemIsEditable : Qt::ItemIsUserCheckable);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const int row = datasetRow(index);
  // The flags decide here as well, so code that calls setData() directly cannot write to a
  // read-only column.
  if (row < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const int col = index.column();
  const GridColumn& c = columns_[static_cast<std::size_t>(col)];
  // The inner model has the dataset's rows and fields as its rows and columns, so the cell is
  // translated to those and the writing is left to it.
  const QModelIndex target = source_->index(row, fieldOf(col));
  if (role == Qt::CheckStateRole && c.check != CheckKind::None) {
    const bool on = value.toInt() == Qt::Checked;
    // The value is written in the form isChecked() reads back: "1" or "0" for a text field, 1 or 0
    // for a number.
    return source_->setData(target, c.check == CheckKind::Text ? QVariant(on ? "1" : "0") : QVariant(on ? 1 : 0));
  }
  // A check box takes no typed text, and other cells accept nothing but the edit role.
  if (role != Qt::EditRole || c.check != CheckKind::None) return false;
  return source_->setData(target, value);
}

}  // namespace ui
