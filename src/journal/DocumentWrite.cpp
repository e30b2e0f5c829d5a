// Writing a document's datasets together.
#include "DocumentWrite.h"

#include <optional>

#include "db/dataset.h"
#include "db/error.h"

void WriteDocumentWhole(std::initializer_list<db::Dataset*> datasets) {
  for (db::Dataset* ds : datasets)
    if (ds->isOpen() && ds->editing()) ds->post();
  std::optional<db::Error> first;
  for (db::Dataset* ds : datasets) {
    if (!ds->isOpen() || ds->changeCount() == 0) continue;
    ds->applyUpdates(-1, [&](const db::Error& e) {
      if (!first) first = e;
    });
  }
  if (first) throw *first;
}
