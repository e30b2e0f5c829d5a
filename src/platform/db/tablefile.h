// Table files (internal to the db module): creating a file from a TableDef, reading a file's layout back,
// loading its rows, and writing single records by primary key (or by row number for a table without one).
// A table file holds one SQLite table named after the file (without ".db") and its indexes; the primary index
// is the unique index named "_primary" on the first field; secondary indexes carry their own names, and a
// case-insensitive one uses NOCASE on its fields.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connection.h"
#include "schema.h"
#include "value.h"

namespace db::detail {

// Creates `path` holding an empty table of layout `def`, replacing a file that exists. Error(CannotCreate).
void createTableFile(const std::string& path, const TableDef& def);

// The statements that create table `table` of layout `def` with its indexes in the database `schema` of a
// connection. Error(CannotCreate) naming `file` for a layout that cannot be a table.
std::string createTableSql(const TableDef& def, const std::string& table, const std::string& file,
                           const std::string& schema = "main");

// The statement that creates the index `index` of table `table`; `in` qualifies the index's name with its
// schema ("main.") or is empty.
std::string indexSql(const std::string& table, const IndexDef& index, const std::string& in = {});

// What makes a file that is there unreadable as a table file.
enum class FileDamage {
  None,           // missing, sound, or not to be looked at now (locked by another program: opening it says so)
  Empty,          // 0 bytes: truncated by a crash or a full disk
  NotATableFile,  // no database at all (another kind of file, or overwritten)
  CutShort,       // a database whose end is lost: shorter than its header says, or its table's pages missing
  NoTable,        // a database that holds no table
};

// The damage of the file `path`, found from its size and header and from its list of tables. A journal left
// beside the file by an interrupted write is played back first, as any opening of the file does.
FileDamage tableFileDamage(const std::string& path);
// Only what the file's size and header show (Empty, NotATableFile, CutShort), without opening it as a database.
FileDamage headerDamage(const std::string& path);

// The error of a damaged table file: Error(CannotOpen) naming it and saying what is wrong ("plik jest pusty",
// "plik nie jest zbiorem danych", "zbiór uszkodzony", "plik nie zawiera tabeli").
Error damagedTable(const std::string& fileName, FileDamage damage);

// The error of a table file that is not there: Error(CannotOpen) "... brak pliku." naming it.
Error missingTableFile(const std::string& fileName);
// The error of a table file that holds no table: Error(CannotOpen) "... plik nie zawiera tabeli." naming it.
Error noTableInFile(const std::string& fileName);

// A connection to the table file `fileName` of `folder` (found without regard to case). Error(CannotOpen) when the
// file is missing, damaged as its header shows (damagedTable) or cannot be opened.
Connection openTableFile(const std::string& folder, const std::string& fileName);

// The name of the first table of the file attached to `c` as `schema`, nullopt when it holds none. Error(CannotOpen)
// naming `fileName` when SQLite cannot read the file.
std::optional<std::string> firstTableName(const Connection& c, const std::string& fileName,
                                          const std::string& schema = "main");

// The layout of an open table file (or of the file attached to `c` as `schema`); `tableName` receives the name
// of the table inside. Error(CannotOpen) when the file holds no table.
TableDef readDefinition(const Connection& c, const std::string& fileName, std::string* tableName = nullptr,
                        const std::string& schema = "main");

// The named index of `def`, found without regard to case. Error(CannotOpen) naming the file when it has none.
const IndexDef& indexOf(const TableDef& def, std::string_view name);

// Adds a secondary index to the table of the file. Error(KeyViolation) when a unique index meets duplicates.
void createIndex(Connection& c, const IndexDef& index);

// Writes single records to one table file (the database `schema` of the connection), with statements prepared
// once. Every unique key - the primary one and each unique index in `indexes` - refuses a second row whose key
// is empty (null) as it refuses any other repeated key: SQLite's unique indexes let nulls repeat, desktop
// tables do not.
class TableWriter {
 public:
  TableWriter(Connection& c, const std::string& tableName, const std::vector<FieldDef>& fields, bool hasKey,
              const std::string& schema = "main", const std::vector<IndexDef>& indexes = {});
  // Inserts a row; an empty autoinc field gets highest + 1 first (written back into `values`). Returns the
  // new row's number in the file.
  long long insert(std::vector<Value>& values);
  // Updates the fields marked in `changed` of the row whose key is `key` (or whose row number is `rowid`).
  // Error(RowGone) when no such row exists.
  void update(const Value& key, long long rowid, const std::vector<Value>& values, const std::vector<bool>& changed);
  void remove(const Value& key, long long rowid);

 private:
  Statement& cached(const std::string& sql);
  std::string where(const Value& key) const;
  void bindWhere(Statement& s, int index, const Value& key, long long rowid) const;
  [[noreturn]] void gone(const Value& key) const;
  // Error(KeyViolation) when `values` leave a unique key with an empty part that another row has as well; the
  // row being updated (`key`/`rowid`, when `updating`) does not count.
  void refuseRepeatedEmptyKey(const std::vector<Value>& values, const std::vector<bool>* changed, bool updating,
                              const Value& key, long long rowid);

  struct UniqueKey {
    std::vector<int> fields;
    bool caseInsensitive = false;
  };

  Connection& c_;
  std::string table_;  // schema-qualified and quoted
  const std::vector<FieldDef>& fields_;
  bool hasKey_;
  std::vector<UniqueKey> uniqueKeys_;
  std::map<std::string, Statement> statements_;
  Statement* insert_ = nullptr;  // the INSERT of every field, once prepared (map nodes stay where they are)
};

}  // namespace db::detail
