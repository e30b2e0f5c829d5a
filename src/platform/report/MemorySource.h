// A report data source that is a plain list of rows in memory: for rows a caller computes itself before
// printing (a pipeline's result) and for tests. Field names are compared without regard to case; a restriction
// compares values exactly.
#pragma once

#include <string>
#include <vector>

#include "report/DataSource.h"

namespace report {

class MemorySource : public DataSource {
 public:
  explicit MemorySource(std::vector<std::string> fields);

  // Appends a row; it must have one value per field.
  void addRow(std::vector<Value> row);
  std::size_t rowCount() const { return rows_.size(); }

  void first() override;
  void next() override;
  bool eof() const override;
  bool hasField(std::string_view name) const override;
  Value value(std::string_view name) const override;
  void restrict(std::string_view name, const Value& key) override;
  void clearRestriction() override;

 private:
  bool inView(std::size_t row) const;
  int fieldIndex(std::string_view name) const;
  void skipOutOfView();

  std::vector<std::string> fields_;
  std::vector<std::vector<Value>> rows_;
  std::size_t pos_ = 0;
  int restrictField_ = -1;
  Value restrictKey_;
};

}  // namespace report
