// Helpers of the re-index and archive tests: a company folder with a year folder in a temporary folder, table
// files and packets written with the real engine, and a recorder of what the routines tell the user.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MainTableCopy.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"

namespace reindextest {

using Row = std::vector<std::pair<const char*, db::Value>>;
using Rows = std::vector<Row>;

using dbtest::makeTable;

// A client-dataset packet of the layout's fields holding the rows (a snapshot or a backup).
inline void makePacket(const std::string& path, const db::TableDef& def, const Rows& rows) {
  db::Dataset d;
  d.setFields(def.fields);
  d.createDataSet();
  for (const auto& row : rows) {
    d.append();
    for (const auto& [name, v] : row) d.setField(name, v);
    d.post();
  }
  db::savePacket(d, path);
}

// A file that the engine cannot open as a table.
inline void makeDamaged(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("this is no table file, just a damaged one ........................................", f);
  std::fclose(f);
}

// The rows of a packet, as "FIELD=value" texts of the named fields joined by "|".
inline std::vector<std::string> packetRows(const std::string& path, const std::vector<std::string>& fields) {
  db::Dataset d;
  db::loadPacket(d, path);
  std::vector<std::string> out;
  for (int r = 0; r < d.rowCount(); ++r) {
    std::string line;
    for (const auto& f : fields) line += (line.empty() ? "" : "|") + d.value(r, d.fieldIndex(f)).asString();
    out.push_back(line);
  }
  return out;
}

// What the routines told the user, in order: "warning CAPTION: TEXT", "ask CAPTION: TEXT".
struct Recorder {
  std::vector<std::string> shown;
  std::vector<bool> answers;  // Yes/No answers in order; No when they run out

  CopyPrompts prompts() {
    CopyPrompts p;
    p.warning = [this](const std::string& c, const std::string& t) { shown.push_back("warning " + c + ": " + t); };
    p.askYesNo = [this](const std::string& c, const std::string& t) {
      shown.push_back("ask " + c + ": " + t);
      if (answers.empty()) return false;
      const bool a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
    return p;
  }
};

}  // namespace reindextest
