// A query: one SQL SELECT over the table files of one folder, its result held as a dataset (read like a
// table: first, next, eof, field; calculated fields, filters and order as on any dataset). The tables named
// after FROM and JOIN are the files "<name>.db" of the folder, found without regard to case; a two-table join
// reads both files. Values go in as bound parameters ("?" by position, ":name" by name), never pasted into the
// text. Comparisons follow the stored types: "NRTRANS < '0'" compares numbers, texts compare by their bytes
// ('*' sorts below the digits), an empty text is stored as null, Booleans compare with True and False.
//
//   db::Query q(yearFolder);
//   q.setSql("SELECT * FROM Notyqj WHERE Notyqj.KONTO1 = :konto ORDER BY Notyqj.DATA");
//   q.bind(":konto", "200-01");
//   q.open();
//   for (q.first(); !q.eof(); q.next()) ... q.field("KWOTA").asFloat() ...
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dataset.h"

namespace db {

class Query : public Dataset {
 public:
  Query();
  explicit Query(std::string folder);

  void setFolder(std::string folder);
  const std::string& folder() const { return folder_; }
  // Sets the SQL text; closes the query and forgets the bound values.
  void setSql(std::string sql);
  const std::string& sql() const { return sql_; }
  // Binds "?" number `position` (from 1) or ":name" (with or without the colon).
  void bind(int position, const Value& value);
  void bind(std::string_view name, const Value& value);
  void clearBindings();
  const std::vector<std::pair<std::string, Value>>& bindings() const { return params_; }

  // Runs the query. Error(CannotOpen) when a table file is missing, Error(Syntax) for SQL it cannot run.
  void open() override;

 private:
  std::string folder_;
  std::string sql_;
  std::vector<std::pair<std::string, Value>> params_;
};

// The table names a SELECT reads (after FROM and JOIN), in order of appearance, each once.
std::vector<std::string> tablesOfSql(std::string_view sql);

}  // namespace db
