// A table file created and filled complete or not at all. Whatever the program makes a table from - an earlier
// version's file, the previous year, a template, built-in rows, a rebuild from other tables, an import - the
// new table appears under its real name only when it is complete, and the files it was made from and replaces
// go only then:
//
//   db::TableBuild build(yearFolder, qjTables::Notyqj());  // an empty table under a temporary name
//   build.consumes(yearFolder, "Notya.db");                 // deleted once the new table is in place
//   db::Table& t = build.table();                           // open, all writes in one transaction
//   ... t.append(); t.setField(...); t.post(); ...
//   build.commit();                                         // Notyqj.db appears complete; Notya.db goes
//
// A copy of many rows (a rebuild of a year's table) writes whole rows with appendRow instead: each goes straight
// to the file through one prepared insert and is not kept in the table's records, and a row whose key the table
// holds already is refused without ending the build.
//
// Contract. Until commit() has put the new file in place, the folder holds the table's file as it was (missing,
// or the file the new one replaces) and the consumed files as they were; a process killed at any point leaves
// either that or the complete new table with the consumed files gone (or going: see recover). The build lives
// in a folder of its own beside the table ("Notyqj.db.build"), on the same file system, so that putting the
// table in place is one rename. A build abandoned without commit() (an exception while filling, a fill the
// caller gives up) removes its temporary files and changes nothing.
//
// A process that ends in the middle of a build leaves its folder behind: recover() finishes a build that had
// reached its commit (the new table goes in place, the consumed files are deleted) and discards one that had
// not. Every TableBuild recovers its table first; a caller that looks at a table's file before building it
// (to decide whether it must be built) calls recover() before looking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "error.h"
#include "schema.h"
#include "value.h"

namespace db {

class Table;
class Transaction;

class TableBuild {
 public:
  // Recovers what an earlier build of the table left, then creates the empty table of layout `def` under the
  // temporary name. Error(CannotCreate) naming def.fileName when it cannot be created, or when the table's
  // place in `folder` is taken by something that is no file (a folder).
  TableBuild(std::string folder, const TableDef& def);
  // Without commit(): removes the temporary table; nothing else changes.
  ~TableBuild();
  TableBuild(const TableBuild&) = delete;
  TableBuild& operator=(const TableBuild&) = delete;

  // A file (of any folder on the same disk) that the new table supersedes: deleted after the new table is in
  // place. A file that is not there is no error.
  void consumes(const std::string& folder, const std::string& fileName);

  // The new table, open on its primary index, every write inside one transaction until commit(). Its file
  // name is the real one, so errors name the table as the user knows it.
  Table& table();

  // What appendRow did with a row.
  static constexpr int kWritten = -1;
  // Writes one whole row (a value for every field of the layout, in its order; each converted to its field's
  // type) to the file; the row is not added to table()'s records. Returns kWritten, or, when a unique index
  // holds the row's key already, writes nothing and returns that index: 0 the primary index (the first field),
  // i + 1 the layout's index i. A value that cannot be converted raises the error a post raises for it, and so
  // do the file's errors; the build goes on after any of them.
  int appendRow(std::vector<Value>& row);

  // Commits the fill and puts the table in place (replacing a file of that name), then deletes the consumed
  // files. Error(WriteFailed or CannotCreate, naming the table) when the table cannot be committed or put in
  // place: nothing has changed then. A consumed file that cannot be deleted does not undo the build: its
  // error (naming that file) is returned, and the file stays where it is.
  [[nodiscard]] std::vector<Error> commit();

  // Finishes or discards an interrupted build of `fileName` in `folder` (see above); nothing when there is
  // none. Returns the errors of consumed files that could not be deleted.
  static std::vector<Error> recover(const std::string& folder, const std::string& fileName);

 private:
  std::string folder_, fileName_, buildFolder_;
  std::vector<std::string> consumed_;  // paths relative to folder_ where possible
  std::unique_ptr<Table> table_;
  std::unique_ptr<Transaction> tx_;
  TableDef def_;
  std::vector<IndexDef> deferredIndexes_;  // the layout's non-unique indexes, made at commit
  int rowsAppended_ = 0;
  bool committed_ = false;
};

}  // namespace db
