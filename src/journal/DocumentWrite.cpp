// Writing a document's datasets together.
#include "DocumentWrite.h"

#include <vector>

#include "db/dataset.h"
#include "db/multiwrite.h"

void WriteDocumentWhole(const std::string& folder, std::initializer_list<db::Dataset*> datasets) {
  std::vector<db::Dataset*> changed;
  std::vector<std::string> files;
  for (db::Dataset* ds : datasets) {
    if (!ds->isOpen()) continue;
    if (ds->editing()) ds->post();
    if (ds->changeCount() == 0) continue;
    changed.push_back(ds);
    files.push_back(ds->tableFile());
  }
  if (changed.empty()) return;
  db::MultiWrite write(folder, files);
  for (db::Dataset* ds : changed) write.apply(*ds);
  write.commit();
}
