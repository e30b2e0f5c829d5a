// What a kill test checks of a year's books after the next start, read through SQLite itself (independently of
// the engine under test): every table file sound once the journal a killed process left is played back, and
// the chart's running totals STANWN and STANMA equal to the sums of the posting lines on each account.
// Header only: the test target links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qjtest {

// The rows of `sql` on `path` opened for writing (so that a hot journal is played back first, as the program's
// next start does), each row's columns joined by "|"; `attach` runs first (ATTACH statements).
inline std::vector<std::string> rowsPlayedBack(const std::string& path, const std::string& sql,
                                               const std::string& attach = {}) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {"cannot open " + path};
  }
  if (!attach.empty()) sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    out.push_back(std::string("SQL error: ") + sqlite3_errmsg(db));
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* t = sqlite3_column_text(st, i);
        row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      out.push_back(std::move(row));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// The table files of `folder` (all, or those named in `only`) whose integrity check fails, each as
// "file: report" (empty: all sound).
inline std::vector<std::string> unsoundTables(const std::string& folder, const std::vector<std::string>& only = {}) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".db" || std::filesystem::file_size(e.path()) == 0) continue;
    bool named = only.empty();
    for (const std::string& f : only) named = named || f == e.path().filename().string();
    if (!named) continue;
    const auto r = rowsPlayedBack(e.path().string(), "PRAGMA integrity_check");
    if (r != std::vector<std::string>{"ok"})
      out.push_back(e.path().filename().string() + ": " + (r.empty() ? "" : r.front()));
  }
  return out;
}

// The accounts of Kontaqj.db in `yearFolder` whose STANWN or STANMA part from the sums of Notyqj.db's lines on
// them (amounts rounded to cents) by half a cent or more: "SYMBOL|STANWN|STANMA|lines Wn|lines Ma".
inline std::vector<std::string> totalsApartFromLines(const std::string& yearFolder) {
  const std::string sums = "(SELECT ifnull(sum(round(KWOTA, 2)), 0) FROM n.Notyqj WHERE upper(%S) = upper(k.SYMBOL))";
  auto side = [&](const char* field) {
    std::string s = sums;
    s.replace(s.find("%S"), 2, field);
    return s;
  };
  return rowsPlayedBack(yearFolder + "/Kontaqj.db",
                        "SELECT k.SYMBOL, k.STANWN, k.STANMA, " + side("KONTO1") + ", " + side("KONTO2") +
                            " FROM Kontaqj k WHERE abs(ifnull(k.STANWN, 0) - " + side("KONTO1") +
                            ") >= 0.005 OR abs(ifnull(k.STANMA, 0) - " + side("KONTO2") + ") >= 0.005",
                        "ATTACH '" + yearFolder + "/Notyqj.db' AS n");
}

}  // namespace qjtest
