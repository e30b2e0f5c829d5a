// The table component: one table file in a folder, opened in the order of one of its indexes, navigated and
// edited record by record, every post and delete written straight to the file. The file's name is the
// table's name ("Notyqj.db"); it is found in its folder without regard to case. A Table is a Dataset (all
// rows of the file in memory, in index order), so ranges, filters, calculated fields, validation, display
// formats and observers work on it as on any dataset.
//
//   db::Table t(yearFolder, "Notyqj.db");
//   if (t.fileState() == db::Table::FileState::Missing) t.create(notyqjDef);   // a damaged file is left alone
//   t.open("DOWODX");
//   if (t.findKey({"10-03-00001"})) ...
//   t.edit(); t.setField("KWOTA", 12.5); t.post();      // written to the file here
//
// A failed write raises db::Error naming the file (key violation, disk full ...); the file is left as it was
// and the record stays in editing. Each post is a transaction of its own; many writes in a row (copying a
// table) go much faster inside one db::Transaction.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "dataset.h"
#include "error.h"
#include "schema.h"

namespace db {

namespace detail {
class Connection;
class TableWriter;
}  // namespace detail

class Table : public Dataset {
 public:
  Table();
  Table(std::string folder, std::string fileName);
  ~Table() override;

  // Points the component at another file; closes it first.
  void setLocation(std::string folder, std::string fileName);
  const std::string& folder() const { return folder_; }
  const std::string& fileName() const { return fileName_; }
  // The file's path, resolved without regard to case.
  std::string path() const;

  // ---- the file ----------------------------------------------------------------------------------------
  // What lies at the table's place. Only a missing table is ever made anew: a file that is there and cannot be
  // read as a table - empty (truncated by a crash or a full disk), cut short, a database without its table, or
  // no table file at all - is reported (in the program's damaged-table message) and left as it is, whatever its
  // size. The tables the program makes appear whole under their names (TableBuild), so such a file is a damaged
  // one, never one half made.
  enum class FileState {
    Missing,  // no file: the table is to be made
    Damaged,  // a file that cannot be read as a table
    Present,  // the table's file, as far as its header and list of tables show
  };
  // One look at the table's place: its state and, for a damaged file, what is wrong with it. It compares and
  // switches as its FileState:
  //
  //   const db::Table::FileLook look = t.fileState();
  //   if (look == db::Table::FileState::Damaged) throw look.error();
  class FileLook {
   public:
    operator FileState() const { return state_; }
    FileState state() const { return state_; }
    // The error of a damaged file, naming it and saying what is wrong with it: Error(CannotOpen) "Nie można
    // otworzyć zbioru X: plik jest pusty." (or "plik nie jest zbiorem danych.", "zbiór uszkodzony.", "plik nie
    // zawiera tabeli."). Asked of a file that is not damaged, "zbiór uszkodzony.".
    const Error& error() const { return error_; }

   private:
    friend class Table;
    FileLook(FileState state, Error error) : state_(state), error_(std::move(error)) {}
    FileState state_;
    Error error_;
  };
  // The one question before a table is made, opened or left alone: the file is looked at once.
  FileLook fileState() const;
  // fileState() is Present. Never the question before making a table: a damaged file is not there as a table,
  // and yet it is never to be replaced.
  bool exists() const;
  // Creates the file from `def` (its fields, the primary index on the first field, the named indexes),
  // replacing a file that exists; the table is closed first. Error(CannotCreate).
  void create(const TableDef& def);
  // Deletes the file; a missing file is no error. Error(WriteFailed) when the file stays.
  void deleteTable();
  // The file's layout: fields in order with types and widths, primary key, named indexes. Error(CannotOpen).
  TableDef definition() const;
  // Adds a named index to the file. Error(KeyViolation) when a unique index meets duplicate keys.
  void addIndex(const IndexDef& index);

  // ---- opening -----------------------------------------------------------------------------------------
  // Opens in the order of the index set by setIndexName ("" or none: the primary index).
  void open() override;
  // Opens in the order of the named index ("": the primary index). Error(CannotOpen) for a missing file
  // or an unknown index.
  void open(std::string_view indexName);
  void close() override;

 protected:
  bool writesThrough() const override { return true; }
  void writeInsert(std::vector<Value>& values, long long& rowid) override;
  void writeUpdate(std::size_t record, const std::vector<Value>& values) override;
  void writeDelete(std::size_t record) override;

 private:
  friend class Transaction;
  friend class TableBuild;
  detail::Connection& connection();

  std::string folder_;
  std::string fileName_;
  std::string tableName_;
  bool hasKey_ = false;
  std::unique_ptr<detail::Connection> conn_;  // open while the table is open
  std::unique_ptr<detail::TableWriter> writer_;
};

}  // namespace db
