// The date range left for the later windows, printouts and files (DateRangeEdge.h).
#include "DateRangeEdge.h"

#include "qjTyp.h"

bool KeepDateRange(const std::optional<DateRange>& range) {
  qj.DateFrom = range ? range->from : std::string();
  qj.DateTo = range ? range->to : std::string();
  return range.has_value();
}
