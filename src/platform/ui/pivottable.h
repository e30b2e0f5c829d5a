// The computation behind the pivot grid (pivotgrid.h): the records of a dataset summed into a table of row
// groups and column groups. It links no Qt, so benchmarks and tests call it directly.
//
// A pivot is laid out from the fields a window offers (PivotField): some stand in the row area, some in the
// column area, some in the data area, the rest are not used (PivotLayout). Every record of the dataset's
// current view (its filter, range and order) falls into one row group, fixed by the values of all row fields,
// and one column group, fixed by the values of all column fields; each data field is summed per pair of
// groups (a numeric field is summed, any other field counts the records where it has a value).
//
// Each axis (rows, columns) lists its entries in display order:
//   * the groups of all its fields, in ascending order of the first field's value, then the second's, ...
//     (numbers as numbers, texts in the table's text order - the pivot grid gives it the collation of the
//     locale -, else without regard to case by their code points; an empty value first);
//   * after the groups that share the values of the first k fields (k from 1 to the number of fields - 1), a
//     subtotal entry of those k values;
//   * last, the grand total entry (no values fixed). An axis without fields has the grand total only.
// The value of a cell is the sum over every record whose values match all the values its row entry and its
// column entry fix; a cell without such a record (or where none of them has a value of the field) has none.
// Without records both axes are empty.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {
class Dataset;
}

namespace ui {

enum class PivotArea { Hidden, Row, Column, Data };

// A field the pivot offers: a field of the dataset (stored or calculated), its caption on the field's button
// and in the headers, and the display mask of its sums in the data area.
struct PivotField {
  PivotField() = default;
  PivotField(std::string fieldName, std::string captionText = {})
      : field(std::move(fieldName)), caption(std::move(captionText)) {}
  PivotField& withFormat(std::string mask) {
    format = std::move(mask);
    return *this;
  }
  // The caption, or the field name when the caption is empty.
  const std::string& title() const { return caption.empty() ? field : caption; }

  std::string field;
  std::string caption;  // UTF-8
  std::string format;   // mask of text::formatMasked ("# ### ##0.00"); empty: the dataset's display format
};

// The fields of each area by name, outermost first (rows from left to right, columns from top to bottom, data
// fields from left to right). A field stands in one area at most; the offered fields named nowhere are unused.
struct PivotLayout {
  std::vector<std::string> rows;
  std::vector<std::string> columns;
  std::vector<std::string> data;

  friend bool operator==(const PivotLayout&, const PivotLayout&) = default;
};

// One entry of an axis: the value ids of its first fields, outermost first. A group fixes all fields of the
// axis; a subtotal fewer; the grand total none.
struct PivotAxisEntry {
  std::vector<int> values;
  bool total = false;
  int depth() const { return static_cast<int>(values.size()); }
};

class PivotTable {
 public:
  // How a data field is summarised: numeric fields are summed, other fields count the records with a value.
  enum class Summary { Sum, Count };

  // The order of the texts of the rows' and columns' values: <0, 0 or >0 as a comes before, with or after b.
  // Texts it holds equal keep the order of their code points.
  using TextOrder = std::function<int(std::string_view a, std::string_view b)>;
  void setTextOrder(TextOrder order) { textOrder_ = std::move(order); }

  // Sums the records of the dataset's current view by the layout. Names of the layout that are not offered,
  // or that the dataset lacks, are left out (fields()/layout() tell what was used). A closed dataset gives an
  // empty table.
  void compute(const db::Dataset& dataset, const std::vector<PivotField>& offered, const PivotLayout& layout);
  void clear();

  // The layout as computed: the fields of each area that were found (rows, columns, data).
  const PivotLayout& layout() const { return layout_; }
  const PivotField& rowField(int level) const { return rowFields_[static_cast<std::size_t>(level)]; }
  const PivotField& columnField(int level) const { return columnFields_[static_cast<std::size_t>(level)]; }
  const PivotField& dataField(int d) const { return dataFields_[static_cast<std::size_t>(d)]; }
  int rowFieldCount() const { return static_cast<int>(rowFields_.size()); }
  int columnFieldCount() const { return static_cast<int>(columnFields_.size()); }
  int dataFieldCount() const { return static_cast<int>(dataFields_.size()); }
  Summary summary(int d) const { return summaries_[static_cast<std::size_t>(d)]; }
  // The display mask of a data field: its own, else the dataset's display format, else "0" for a count.
  const std::string& dataFormat(int d) const { return dataFormats_[static_cast<std::size_t>(d)]; }

  const std::vector<PivotAxisEntry>& rows() const { return rowAxis_.entries; }
  const std::vector<PivotAxisEntry>& columns() const { return columnAxis_.entries; }
  // The text of a value of a row (column) field as the dataset shows it; "" for an empty value.
  const std::string& rowValueText(int level, int id) const;
  const std::string& columnValueText(int level, int id) const;

  // The summary of data field `d` in the cell of row entry `row` and column entry `column`; none when no
  // record of the cell has a value of the field.
  std::optional<double> value(int row, int column, int d) const;
  // Records summed (the rows of the dataset's view).
  long long recordCount() const { return records_; }

 private:
  // The distinct values of one field of an axis.
  struct Level {
    int field = -1;  // in the dataset
    bool numeric = false;
    std::vector<std::string> keys;   // by id: the value's identity (its text)
    std::vector<double> numbers;     // by id, numeric fields: the value
    std::vector<bool> isNull;        // by id
    std::vector<std::string> texts;  // by id: as shown
    std::vector<int> rank;           // by id: place in ascending order
  };
  struct Axis {
    std::vector<Level> levels;
    std::vector<PivotAxisEntry> entries;
    // Per group found (in the order found), side by side: its value ids (levels.size() of them), and the
    // entries that hold it, one per number of fixed fields (0 the grand total .. levels.size() the group).
    int groupCount = 0;
    std::vector<int> groups;
    std::vector<int> holders;
    const int* group(int g) const { return groups.data() + static_cast<std::size_t>(g) * levels.size(); }
    int* holdersOf(int g) { return holders.data() + static_cast<std::size_t>(g) * (levels.size() + 1); }
  };

  void resolve(const db::Dataset& ds, const std::vector<PivotField>& offered, const std::vector<std::string>& names,
               std::vector<PivotField>& fields, std::vector<std::string>& used) const;
  void rankValues(Level& level) const;
  static void buildEntries(Axis& axis);
  struct Interning;
  struct GroupCells;
  static void addLevels(const db::Dataset& ds, const std::vector<PivotField>& fields, Axis& axis);
  void addDataFields(const db::Dataset& ds);
  GroupCells sumByGroups(const db::Dataset& ds);
  void addToEntries(const GroupCells& groups);

  TextOrder textOrder_;
  PivotLayout layout_;
  std::vector<PivotField> rowFields_, columnFields_, dataFields_;
  std::vector<int> dataFieldIndex_;
  std::vector<Summary> summaries_;
  std::vector<std::string> dataFormats_;
  Axis rowAxis_, columnAxis_;
  // Cells: (row entry, column entry) -> the position of its first data field in sums_ and counts_.
  std::unordered_map<std::uint64_t, std::uint32_t> cells_;
  std::vector<double> sums_;
  std::vector<std::uint32_t> counts_;
  long long records_ = 0;
};

}  // namespace ui
