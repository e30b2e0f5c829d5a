// Helpers of the table-engine tests: the integrity check of a table file, reading a file's rows directly
// through SQLite (independently of the engine under test), table files made with their rows, and small table
// layouts.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "db/dataset.h"
#include "db/schema.h"
#include "db/table.h"
#include "db/transaction.h"

namespace dbtest {

// "ok" when SQLite finds the file sound (PRAGMA integrity_check), else its report.
inline std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    if (!out.empty()) out += "\n";
    out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// The rows of `sql` on the file, each row as its columns' texts joined by "|" ("NULL" for null).
inline std::vector<std::string> rows(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        if (i) row += "|";
        const auto* t = sqlite3_column_text(s, i);
        row += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
      out.push_back(row);
    }
  } else {
    out.push_back(std::string("SQL error: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// Appends one record with `fields` (name, value) to `ds` - a memory table, a cached dataset or a table file,
// which writes it at once - and posts it.
inline void appendRow(db::Dataset& ds, const std::vector<std::pair<std::string, db::Value>>& fields) {
  ds.append();
  for (const auto& [name, value] : fields) ds.setField(name, value);
  ds.post();
}

// Appends `rows` (each row's fields by name) to the table file of the layout in `folder`, making the folder and
// the table when they are missing, in one transaction; the table is closed afterwards.
using Row = std::vector<std::pair<const char*, db::Value>>;
inline void appendRows(const std::string& folder, const db::TableDef& def, const std::vector<Row>& rows) {
  std::filesystem::create_directories(folder);
  db::Table t(folder, def.fileName);
  if (!t.exists()) t.create(def);
  t.open();
  {
    db::Transaction tx(t);
    for (const Row& row : rows) {
      t.append();
      for (const auto& [name, v] : row) t.setField(name, v);
      t.post();
    }
    tx.commit();
  }
  t.close();
}

// A table file of the layout in `folder`, created afresh by the engine, holding `rows`.
inline void makeTable(const std::string& folder, const db::TableDef& def, const std::vector<Row>& rows) {
  std::filesystem::create_directories(folder);
  db::Table(folder, def.fileName).create(def);
  appendRows(folder, def, rows);
}

// A table file spoilt as a crash, a full disk or another program leaves it, made from its sound bytes: emptied, cut
// after its first 4 KiB, overwritten with garbage of its size; each with the reason that the program's
// damaged-table message gives first ("Nie można otworzyć zbioru X: " + reason). The sound file is longer than
// 4 KiB (a table with an index).
struct Damage {
  const char* name;
  std::string bytes;
  const char* reason;
};
inline std::vector<Damage> damagesOf(const std::string& sound) {
  return {{"emptied", "", "plik jest pusty."},
          {"cut after 4 KiB", sound.substr(0, 4096), "zbiór uszkodzony."},
          {"garbage", std::string(sound.size(), '\x5a'), "plik nie jest zbiorem danych."}};
}

// A posting-lines table: the layout of the year's posting lines.
inline db::TableDef lines() {
  using namespace db;
  return {"Notyqj.db",
          {i32("IDNOTY"), str("DOWOD", 15), i32("LP"), str("DATA", 10), str("KONTO1", 20), str("KONTO2", 20),
           flt("KWOTA"), str("OPIS", 80), str("ROZRACH", 1), i32("NRTRANS")},
          {{"DOWODX", {"DOWOD"}, false, true}}};
}

// Document headers, reduced to the fields the tests need, with the unique index on the number.
inline db::TableDef headers() {
  using namespace db;
  return {"Rejestrqj.db",
          {i32("NRLP"), str("DOWOD", 15), flt("SUMAD"), str("DATAD", 10), str("DATAR", 10), str("DFAKTZ", 25),
           i16("KSIEGN"), i32("NRLPDATA")},
          {{"LSTDOWX", {"DOWOD"}, true, false}}};
}

}  // namespace dbtest
