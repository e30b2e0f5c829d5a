// A report data source that reads a table file forward, row by row, straight from the file: for printouts of
// a work table too big to load (the analytics of a year of a million posting lines). Only the current row is in
// memory, where DatasetSource walks a dataset that holds every row. The rows come in the order of one of the
// table's indexes (a case-insensitive index in SQLite's NOCASE order, which agrees with the loaded table's for
// keys of Latin letters, digits and signs), rows of equal keys in the order they were written; values as
// DatasetSource gives them. A restriction (a detail band) reads only the rows of its key.
#pragma once

#include <string>
#include <vector>

#include "db/forwardquery.h"
#include "db/schema.h"
#include "report/DataSource.h"

namespace report {

class TableSource : public DataSource {
 public:
  // The table file `fileName` of `folder` in the order of its index `indexName` ("": the primary index). The
  // file is read when the report first moves to the first row. Throws the table engine's db::Error when the
  // file or the index is missing.
  TableSource(std::string folder, std::string fileName, std::string indexName = "");

  void first() override;
  void next() override;
  bool eof() const override { return eof_; }
  bool hasField(std::string_view name) const override;
  Value value(std::string_view name) const override;
  void restrict(std::string_view name, const Value& key) override;
  void clearRestriction() override;

 private:
  bool inView() const;
  void skipOutOfView();

  db::TableDef def_;
  std::string table_;    // the table's name in SQL
  std::string orderBy_;  // " ORDER BY ..."
  db::ForwardQuery q_;
  bool eof_ = true;
  int restrictField_ = -1;  // none
  Value restrictKey_;
};

}  // namespace report
