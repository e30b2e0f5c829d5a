// One write over several table files of a folder (a document's header, lines and balances; a settlement
// rebuild; a year close): the files are attached to one SQLite connection, and everything written through the
// MultiWrite is one transaction over all of them. At commit() it reaches every file together; an error, a
// MultiWrite dropped without commit, or a process killed at any point leaves every file as it was.
//
//   db::MultiWrite w(yearFolder, {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"});
//   w.apply(headers);                                       // cached datasets: their pending changes
//   w.apply(lines);
//   w.update("Kontaqj.db", "401-01", {{"STANWN", 100.0}});  // plain rows, by primary key
//   w.commit();                                             // nothing is in any file before this
//
//   db::MultiWrite w(yearFolder, {"Transroz.db", "Rozlicz.db", "Notyqj.db"});
//   if (!w.holdsTable("Transroz.db")) {                     // a table and its first rows in one step
//     w.create("Transroz.db", transrozDef);                   // (made whole beforehand when it may be missing)
//     w.append("Transroz.db", {{"NRTRANS", 0}, {"OPIS", "      TRANSAKCJA-0"}});
//   }
//   const long long next = w.lastKey("Transroz.db").asInteger() + 1;  // sees the rows written above
//   ...
//   w.commit();
//
// Why it is all or nothing: SQLite commits the files of one connection atomically (through a super-journal
// beside the first file) only when the main database is a file, not memory, and every file is in
// rollback-journal mode, not WAL. So the first file named is the main database and every file is switched
// to the DELETE journal mode as it is attached (a file in WAL mode is converted back; Error(WriteFailed)
// naming it when that cannot be done). After a kill, each file's journal is played back when the file is
// next opened, so all the files read as before the write, or all as committed.
//
// The rules:
// - The files are named up front (SQLite attaches no file inside a transaction); at most 11 of them (its limit
//   of attached files). A file of another folder (on the same disk) is named by its path, beginning with "/";
//   the write then names it, and is asked for it, by its file name alone (an import's staging list in the
//   company folder written together with the year's contractors). A missing file may be created inside the write (create); when the write does not
//   commit, no new file stays behind. A process killed during such a write, though, can leave an empty file
//   under the table's name, which Table::fileState() calls damaged and nothing makes anew: a table that may be
//   missing is made whole first (TableBuild), and the write then fills it or replaces it.
// - Any error raised inside the write (a key violation, a row gone, a full disk, a wrong call) rolls the whole
//   write back at once and propagates; every later call, commit() included, raises Error(WrongState). The
//   error is db::Error naming the table file being written, as the engine's other writes do; a failed commit
//   names the first file.
// - apply(dataset): as Dataset::applyUpdates, except that a row the table refuses fails the whole write. The
//   dataset's records leave its change log only when the write commits; until then, and for good when the
//   write fails, every change stays pending. Apply a dataset once, after its last change (edits made in
//   batches are applied together at the end): a second apply of it, or a change between its apply and the
//   commit, fails the write. Applying announces nothing to the dataset's observers
//   (its rows do not change), so nothing is announced before the commit.
// - While the write is open, other connections (a db::Table open on one of the files, another program) read
//   the files as they were; their writes to them wait for the write to end (and fail after the busy timeout).
// - faults::setApplyHook fires after every row written through the write (the count runs over all its files),
//   and the fault seam of faults.h makes its writes fail as it does any other write.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema.h"
#include "value.h"

namespace db {

class Dataset;
namespace detail {
class Connection;
}

class MultiWrite {
 public:
  // Field values by field name (without regard to case), converted to the fields' types as setField does.
  using Fields = std::vector<std::pair<std::string, Value>>;

  // Opens the write over the files `fileNames` of `folder` (found without regard to case; missing ones may be
  // created in it); a name that is a path ("/...") is that file, wherever it lies. Error(CannotOpen) naming a file that cannot be opened or is no table file,
  // Error(WriteFailed) when one cannot be locked for writing (another program writes it).
  MultiWrite(const std::string& folder, const std::vector<std::string>& fileNames);
  // Rolls back what was not committed.
  ~MultiWrite();
  MultiWrite(const MultiWrite&) = delete;
  MultiWrite& operator=(const MultiWrite&) = delete;

  // The file holds its table (false for a file that is missing or whose creation was interrupted).
  bool holdsTable(std::string_view fileName) const;
  // Creates the file's table from `def` (fields, primary index, named indexes) as Table::create does,
  // replacing a table the file holds. Error(CannotCreate).
  void create(std::string_view fileName, const TableDef& def);

  // Writes the pending changes of a cached dataset (provider: a table file of this write) in the order they
  // were made: inserts whole rows, updates by primary key setting only the changed fields, deletes by key.
  void apply(Dataset& dataset);

  // Appends a row; fields not named are null, an empty autoinc field gets the highest + 1. Returns the new
  // row's primary key (with the number an autoinc key was given). Error(KeyViolation) for a key in use.
  Value append(std::string_view fileName, const Fields& values);
  // Appends a row given as the values of all the fields in the layout's order (for a long fill: no look-up of
  // names), converted as setField does; `row` is left holding the converted values. Error(WrongState) when
  // the number of values is not the number of fields, Error(KeyViolation) for a key in use.
  void appendRow(std::string_view fileName, std::vector<Value>& row);
  // Sets the named fields of the row whose primary key is `key`. Error(RowGone) when there is no such row.
  void update(std::string_view fileName, const Value& key, const Fields& values);
  // Deletes the row whose primary key is `key`. Error(RowGone) when there is no such row.
  void remove(std::string_view fileName, const Value& key);

  // The highest primary key among the file's rows, this write's own included; null when the table is empty.
  Value lastKey(std::string_view fileName);
  // The rows whose field `whereField` equals `equals` (a text with `anyCase`: without regard to ASCII letter
  // case, which no index serves), this write's own included, each as the values of the fields `columns` in that
  // order, in the file's order. For a write that follows from what the files hold (a balance moved by the lines
  // just written).
  std::vector<std::vector<Value>> rowsWhere(std::string_view fileName, std::string_view whereField, const Value& equals,
                                            const std::vector<std::string>& columns, bool anyCase = false);

  // Makes everything written reach all the files; then the applied datasets' changes count as applied.
  // Error(WriteFailed) naming the first file when the commit fails (everything is then rolled back).
  void commit();

 private:
  struct File;
  struct Applied;

  File& file(std::string_view fileName);
  const File& file(std::string_view fileName) const;
  File& tableOf(std::string_view fileName);
  void checkOpen() const;
  void rowWritten();
  // Runs `f` inside the write; an error rolls the write back and propagates.
  template <typename F>
  auto guarded(F&& f);
  // Rolls back (when still open), closes the connection and removes the files this write brought into being
  // but did not commit a table to. Never throws.
  void end(bool committed) noexcept;

  std::string folder_;
  std::vector<File> files_;
  std::unique_ptr<detail::Connection> conn_;
  std::vector<Applied> applied_;
  int rowsWritten_ = 0;
  enum class State { Open, Committed, RolledBack } state_ = State::Open;
};

}  // namespace db
