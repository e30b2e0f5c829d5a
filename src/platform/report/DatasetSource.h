// A report data source over a dataset of the table engine (a cached dataset, a table, a query or a memory
// table): the report walks the dataset's own cursor, as the desktop report engine walked the data-aware
// datasets, so a dataset that is the detail of another follows its master while the report moves it. Values
// are the stored and calculated fields as the dataset holds them: numbers as numbers, texts as texts, null as
// nothing, Booleans as "True"/"False" and dates as "YYYY-MM-DD". A closed dataset has no rows.
#pragma once

#include <string>

#include "db/dataset.h"
#include "report/DataSource.h"

namespace report {

class DatasetSource : public DataSource {
 public:
  // The dataset must outlive the source.
  explicit DatasetSource(db::Dataset& dataset) : ds_(dataset) {}

  db::Dataset& dataset() const { return ds_; }

  void first() override;
  void next() override;
  bool eof() const override;
  bool hasField(std::string_view name) const override;
  Value value(std::string_view name) const override;
  void restrict(std::string_view name, const Value& key) override;
  void clearRestriction() override;

 private:
  bool inView() const;
  void skipOutOfView();

  db::Dataset& ds_;
  std::string restrictField_;  // empty: no restriction
  Value restrictKey_;
};

// A field value of the table engine as a report prints it.
Value toReportValue(const db::Value& v);

}  // namespace report
