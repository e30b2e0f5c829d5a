// A forward-only read: one SQL SELECT over the table files of one folder whose rows are handed to the caller one
// at a time and never kept. It reads a year of a million posting lines in constant memory, where a Query (a
// dataset) holds every row of its result. The tables named after FROM and JOIN are the files "<name>.db" of the
// folder, found without regard to case, as for a Query; values go in as bound parameters ("?" by position,
// ":name" by name), never pasted into the text; the errors are the Query's, naming the first table's file.
//
//   db::ForwardQuery q(yearFolder);
//   q.setSql("SELECT KWOTA, KONTO1 FROM Notyqj WHERE DATA >= :od ORDER BY DOWOD");
//   q.bind(":od", "2019-01-01");
//   q.open();
//   while (q.next()) ... q.asFloat(0) ... q.text(1) ...
//
// A column is read by its position in the SELECT list. The text of a column stays valid until the next call of
// next(). The connection is query-only: nothing the read does can change the files.
//
// With setReadAhead(true) the rows after the first are read on a thread of their own, a few thousand ahead of
// the caller, while the caller works on the ones before (a year of lines joined to their headers costs SQLite
// as much as the caller's work on them). Every column reads as it would without, an error of the read is
// raised by the next() that reaches it, and memory stays bounded by the rows held ahead.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema.h"
#include "value.h"

namespace db {

class ForwardQuery {
 public:
  ForwardQuery();
  explicit ForwardQuery(std::string folder);
  ~ForwardQuery();
  ForwardQuery(ForwardQuery&&) noexcept;
  ForwardQuery& operator=(ForwardQuery&&) noexcept;
  ForwardQuery(const ForwardQuery&) = delete;
  ForwardQuery& operator=(const ForwardQuery&) = delete;

  // Both close the read first.
  void setFolder(std::string folder);
  // Sets the SQL text and forgets the bound values.
  void setSql(std::string sql);
  const std::string& folder() const { return folder_; }
  const std::string& sql() const { return sql_; }

  // Binds "?" number `position` (from 1) or ":name" (with or without the colon); used by the next open().
  void bind(int position, const Value& value);
  void bind(std::string_view name, const Value& value);
  // Every binding at once, keyed as a Query keeps them ("1", "2" ... or ":name").
  void setBindings(std::vector<std::pair<std::string, Value>> bindings);

  // Reads ahead on a thread of its own from the next open() on (see above).
  void setReadAhead(bool on) { readAhead_ = on; }

  // Attaches the files and starts the read. Error(CannotOpen) when a table file is missing or is not a table,
  // Error(Syntax) for SQL it cannot run or an unknown parameter.
  void open();
  // Moves to the next row (the first one after open); false at the end. A failed read raises the error of the
  // table file (Error(Syntax), or Error(WriteFailed) when the disk refuses).
  bool next();
  // Ends the read and releases the files; a read left before its end needs no close.
  void close();
  bool isOpen() const { return state_ != nullptr; }

  // The result's columns with the field types of the tables (a computed column takes the type of its first
  // value); known after open().
  const std::vector<FieldDef>& fields() const;
  // Position of a column by name without regard to case; Error(FieldNotFound) naming the table when absent.
  int fieldIndex(std::string_view name) const;
  // The first table's file ("Notyqj.db"), which the errors name.
  const std::string& tableFile() const;

  // The current row's columns. A null reads as "" or 0.
  bool isNull(int column) const;
  std::string_view text(int column) const;
  double asFloat(int column) const;
  long long asInteger(int column) const;
  // The column as a field of its type holds it (an empty text is null).
  Value value(int column) const;

 private:
  struct State;
  struct Ahead;
  struct Cell;
  // The column of the current row read ahead, or null when the read goes straight to SQLite.
  const Cell* aheadCell(int column) const;
  bool readAhead_ = false;
  std::string folder_;
  std::string sql_;
  std::vector<std::pair<std::string, Value>> params_;
  std::unique_ptr<State> state_;
};

namespace detail {
// Sets the binding of `key` ("1" ... or ":name", names without regard to case) in `params`, or adds it.
void setBinding(std::vector<std::pair<std::string, Value>>& params, std::string key, const Value& value);
// The key of a named parameter: ":name" for "name", ":name", "@name" or "$name" as given.
std::string parameterKey(std::string_view name);
}  // namespace detail

}  // namespace db
