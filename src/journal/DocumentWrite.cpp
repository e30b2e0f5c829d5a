// Writing a document's datasets together, after its check.
#include "DocumentWrite.h"

#include <vector>

#include "DocumentRecords.h"
#include "db/dataset.h"
#include "db/multiwrite.h"

void WriteDocumentWhole(const std::string& folder, db::Dataset& headers, db::Dataset& lines,
                        std::initializer_list<db::Dataset*> others) {
  std::vector<db::Dataset*> datasets{&headers, &lines};
  datasets.insert(datasets.end(), others.begin(), others.end());
  for (db::Dataset* ds : datasets)
    if (ds->isOpen() && ds->editing()) ds->post();

  if (headers.isOpen() && headers.currentRow() >= 0) {
    const HeaderFields hf(headers);
    const LineFields lf(lines);
    const DocumentHeader header(headers, hf);
    RefuseFaultyDocument(header, LinesOf(lines, lf, header.number()), headers.tableFile(), "zapisany");
  }

  std::vector<db::Dataset*> changed;
  std::vector<std::string> files;
  for (db::Dataset* ds : datasets) {
    if (!ds->isOpen() || ds->changeCount() == 0) continue;
    changed.push_back(ds);
    files.push_back(ds->tableFile());
  }
  if (changed.empty()) return;
  db::MultiWrite write(folder, files);
  for (db::Dataset* ds : changed) write.apply(*ds);
  write.commit();
}
