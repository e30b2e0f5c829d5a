// The engine's thin layer over the SQLite C API (internal to the db module): a connection to one table file
// or to memory, prepared statements, the mapping of SQLite result codes to db::Error, and the declared column
// types through which a table file keeps its field types and widths:
//
//   string(n) VARCHAR(n)    int16 SMALLINT    int32 INTEGER    autoinc AUTOINC INTEGER    float DOUBLE
//   Boolean BOOLEAN (0/1)   memo MEMO TEXT(n) date DATE (day count, day 0 = 1899-12-30)
//
// Integer columns have integer affinity, so that "NRTRANS < '0'" compares numbers; texts and memos have text
// affinity. An empty text is stored as NULL, as desktop tables do, so that "<> ''" and "IS NULL" agree.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include "error.h"
#include "schema.h"
#include "value.h"

namespace db::detail {

// The declared SQL type of a field ("VARCHAR(15)") and back; std::nullopt for a type we do not know.
std::string sqlType(const FieldDef& f);
std::optional<FieldDef> fieldFromSqlType(std::string name, std::string_view declared);

// The error of a key that the table holds already: "Naruszenie klucza: taki klucz już istnieje w zbiorze X.".
Error keyViolation(const std::string& tableFile);

// '"name"' with embedded quotes doubled.
std::string quoteIdent(std::string_view name);

// The file operations the engine does itself, outside SQLite. Each one first passes the fault seam's
// file-operation hook (faults.h), as every write of SQLite does. removeFile and removeFolder are true when
// nothing is left (also when nothing was there); renameFile replaces the target; makeFolder is true when the
// folder exists afterwards.
void beforeFileOperation();
bool removeFile(const std::string& path);
bool removeFolder(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
bool makeFolder(const std::string& path);
// Flush a file written outside SQLite to the device, and the folder holding `path` after a file was put in it
// or renamed there, so that the folder entry survives a power failure. Both pass the file-operation hook and
// succeed at once while syncs are skipped (faults.h); false when the system refuses.
bool syncFile(int fd);
bool syncFolderOf(const std::string& path);
// The flushes to the device are skipped (faults.h).
bool syncsSkipped();

class Statement;

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(Connection&& o) noexcept;
  Connection& operator=(Connection&& o) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens a table file; `create` allows a new file. `tableFile` is the name errors carry. Failure: CannotOpen.
  static Connection open(const std::string& path, const std::string& tableFile, bool create = false);
  // A private in-memory database (queries attach table files to it); `tableFile` is the name errors carry.
  static Connection memory(const std::string& tableFile = {});

  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  const std::string& tableFile() const { return tableFile_; }
  // The file that errors name from now on (a connection with attached files names the one it writes).
  void setTableFile(std::string tableFile) { tableFile_ = std::move(tableFile); }
  void close();

  // Runs statements without results; failures raise an error of kind `kind` (or the kind the code implies).
  void exec(const std::string& sql, Error::Kind kind = Error::Kind::WriteFailed);
  // A statement; failure raises Error(kind), naming the table file ("zbiór uszkodzony" for a damaged file).
  Statement prepare(std::string_view sql, Error::Kind kind = Error::Kind::Syntax) const;

  int changes() const { return sqlite3_changes(db_); }
  long long lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
  bool inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

  // The error for result code `rc` of this connection: key violations and write failures get their own kind,
  // anything else `kind`; the text names the table file.
  Error error(int rc, Error::Kind kind) const;
  // The same, naming another table file (an attached one).
  Error error(int rc, Error::Kind kind, const std::string& tableFile) const;

 private:
  sqlite3* db_ = nullptr;
  std::string tableFile_;
};

class Statement {
 public:
  Statement(const Connection& c, sqlite3_stmt* s) : conn_(&c), stmt_(s) {}
  ~Statement();
  Statement(Statement&& o) noexcept : conn_(o.conn_), stmt_(o.stmt_) { o.stmt_ = nullptr; }
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1. A Boolean binds as 0/1, a date as its day count.
  void bind(int index, const Value& v);
  // The same without copying a text: `v` must stay as it is until reset() (a whole-row insert's values).
  void bindInPlace(int index, const Value& v);
  // true while a row is available; errors raise db::Error of kind `kind` (or the one the code implies).
  bool step(Error::Kind kind = Error::Kind::WriteFailed);
  void reset();

  int columnCount() const { return sqlite3_column_count(stmt_); }
  bool columnIsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
  // The column read as a field of type `t` (an empty text reads as null).
  Value column(int i, FieldType t) const;
  // The column by its stored class.
  Value column(int i) const;
  long long columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
  double columnDouble(int i) const { return sqlite3_column_double(stmt_, i); }
  std::string_view columnText(int i) const;
  sqlite3_stmt* handle() const { return stmt_; }

 private:
  void bindValue(int index, const Value& v, void (*textLifetime)(void*));

  const Connection* conn_;
  sqlite3_stmt* stmt_;
};

}  // namespace db::detail
