// The rows a report reads: a cursor over a list of rows with named fields. The report engine walks a source
// with first/next/eof and reads the current row's fields by name; for a detail band it restricts the source to
// the rows that belong to the current master row. The program's datasets are bound to reports through an
// adapter to this interface; MemorySource is a plain list of rows.
//
// The engine moves the cursor: after a report has been laid out a source stands wherever the last pass left it,
// and a restriction the engine set has been cleared.
#pragma once

#include <string_view>

#include "report/Value.h"

namespace report {

class DataSource {
 public:
  virtual ~DataSource() = default;

  // Moves to the first row in view (all rows, or the rows of the restriction).
  virtual void first() = 0;
  // Moves to the next row in view; past the last one eof() becomes true.
  virtual void next() = 0;
  // True when there is no current row.
  virtual bool eof() const = 0;

  // True when the rows have a field of that name (compared without regard to case).
  virtual bool hasField(std::string_view name) const = 0;
  // The current row's value of the field. Called only when !eof() and hasField(name).
  virtual Value value(std::string_view name) const = 0;

  // Keeps in view only the rows whose field `name` equals `key` (the detail rows of one master row), and
  // moves to the first of them. A second call replaces the first restriction.
  virtual void restrict(std::string_view name, const Value& key) = 0;
  // Brings all rows back into view.
  virtual void clearRestriction() = 0;
};

}  // namespace report
