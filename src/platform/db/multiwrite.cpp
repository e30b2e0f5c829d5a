// One write transaction over several table files attached to one connection.
#include "multiwrite.h"

#include <cassert>
#include <filesystem>

#include "connection.h"
#include "dataset.h"
#include "store.h"
#include "sys/paths.h"
#include "tablefile.h"
#include "text/polish.h"

namespace db {

namespace {

// SQLite's limit of attached files (SQLITE_MAX_ATTACHED), plus the main database.
constexpr std::size_t kMaxFiles = 11;

}  // namespace

// One attached file. Its position in files_ fixes its schema name, which prefixes the table names
// in the SQL, and files_ stays unchanged once the constructor ends, so a File& stays valid within
// a call.
struct MultiWrite::File {
  std::string name;    // as the caller named it
  std::string path;    // resolved
  std::string schema;  // "main", "f1", "f2" ...
  // Noted before SQLite opens the path, since opening creates a missing file; end() goes by it
  // when it decides which files to delete.
  bool wasThere = false;
  bool hasTable = false;
  std::string table;  // the table inside
  TableDef def;
  // Built on *conn_, so end() destroys it before the connection. Null while hasTable is false.
  std::unique_ptr<detail::TableWriter> writer;
};

// A dataset applied in this write: its rows, its version then, and the records written (with the row number an
// insert got, else -1).
struct MultiWrite::Applied {
  // Shared ownership: commit() updates this store after the COMMIT, even if the Dataset object has
  // been destroyed by then.
  std::shared_ptr<detail::Store> store;
  std::uint64_t version = 0;
  std::vector<std::pair<std::uint32_t, long long>> records;
};

MultiWrite::MultiWrite(const std::string& folder, const std::vector<std::string>& fileNames) : folder_(folder) {
  if (fileNames.empty()) wrongState("", "Zapis do wielu zbiorów bez zbiorów.");
  // The name reported is the first one over the limit: with 13 names that is fileNames[11], the
  // twelfth.
  if (fileNames.size() > kMaxFiles)
    wrongState(fileNames[kMaxFiles],
               "Zbyt wiele zbiorów w jednym zapisie (najwyżej " + std::to_string(kMaxFiles) + ").");
  if (!sys::dirExists(folder))
    throw Error(Error::Kind::CannotOpen, fileNames.front(),
                "Nie można otworzyć zbioru " + fileNames.front() + ": brak folderu " + folder + ".");
  files_.reserve(fileNames.size());
  for (const auto& name : fileNames) {
    File f;
    // A file of another folder is named by its path; the write knows it by its file name.
    const bool elsewhere = !name.empty() && name.front() == '/';
    f.name = elsewhere ? sys::fileName(name) : name;
    f.path = sys::resolvePath(elsewhere ? name : sys::joinPath(folder, name));
    // Names must differ as well as paths, because file() looks files up by name alone:
    // "/import/Notyqj.db" together with "Notyqj.db" is refused although the files are different.
    for (const auto& g : files_)
      if (sys::samePath(g.path, f.path) || text::equalNoCaseAscii(g.name, f.name))
        wrongState(f.name, "Zbiór " + f.name + " podany dwa razy w jednym zapisie.");
    // The size is taken before the push, so the second file becomes "f1" and an eleventh "f10".
    f.schema = files_.empty() ? "main" : "f" + std::to_string(files_.size());
    f.wasThere = sys::fileExists(f.path);
    files_.push_back(std::move(f));
  }
  // A constructor that throws gets no destructor call, so the catch below must itself close the
  // connection and delete the files created so far.
  try {
    // The first file is the main database (a missing one is created, as attaching creates the others).
    conn_ = std::make_unique<detail::Connection>(detail::Connection::open(files_[0].path, files_[0].name, true));
    // This loop has to finish for all files before BEGIN: inside a transaction SQLite neither
    // attaches a database nor changes its journal mode.
    for (File& f : files_) {
      conn_->setTableFile(f.name);
      if (f.schema != "main") {
        detail::Statement a = conn_->prepare("ATTACH DATABASE ? AS " + f.schema);
        a.bind(1, Value(f.path));
        a.step(Error::Kind::CannotOpen);
      }
      // Read once here, so that a file that is no table file is reported by its name.
      conn_->exec("SELECT 1 FROM " + f.schema + ".sqlite_master LIMIT 1", Error::Kind::CannotOpen);
      detail::Statement m = conn_->prepare("PRAGMA " + f.schema + ".journal_mode = DELETE");
      const bool row = m.step(Error::Kind::CannotOpen);
      if (!row || !text::equalNoCaseAscii(m.columnText(0), "delete"))
        throw Error(Error::Kind::WriteFailed, f.name,
                    "Błąd zapisu do zbioru " + f.name + ": nie można przełączyć zbioru w tryb zapisu z dziennikiem.");
    }
    conn_->setTableFile(files_[0].name);
    // IMMEDIATE takes the write lock on all attached databases now, not at the first write. The
    // definitions read next therefore cannot be changed by another connection before this write
    // ends.
    conn_->exec("BEGIN IMMEDIATE", Error::Kind::WriteFailed);
    for (File& f : files_) {
      conn_->setTableFile(f.name);
      // A file that attaching has just created has an empty sqlite_master, so it counts 0 and
      // stays without a writer until create().
      detail::Statement s = conn_->prepare("SELECT count(*) FROM " + f.schema + ".sqlite_master WHERE type='table'");
      f.hasTable = s.step(Error::Kind::CannotOpen) && s.columnInt(0) > 0;
      if (!f.hasTable) continue;
      f.def = detail::readDefinition(*conn_, f.name, &f.table, f.schema);
      f.writer = std::make_unique<detail::TableWriter>(*conn_, f.table, f.def.fields, f.def.primaryKey, f.schema,
                                                       f.def.indexes);
    }
  } catch (...) {
    end(false);
    throw;
  }
}

MultiWrite::~MultiWrite() { end(false); }

// Works once: the state leaves Open first, so the destructor does nothing after a commit or an
// earlier error. The order matters: writers, then rollback, then closing, and the files are
// deleted after the connection has let go of them.
void MultiWrite::end(bool committed) noexcept {
  if (state_ != State::Open) return;
  state_ = committed ? State::Committed : State::RolledBack;
  for (File& f : files_) f.writer.reset();
  if (conn_) {
    // There may be no transaction to undo: the constructor can fail before BEGIN, a COMMIT has
    // ended it, and SQLite rolls back by itself on some errors, such as a full disk. The result is
    // ignored because nothing may be thrown here.
    if (conn_->inTransaction()) sqlite3_exec(conn_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // When the rollback cannot be written (the disk failing), the files keep their journals, which SQLite
    // plays back when a file is next opened.
    conn_->close();
    conn_.reset();
  }
  for (const File& f : files_) {
    // A file missing at the start stays only if the write committed and a table was created in it.
    // One that was named but never filled is deleted even after a successful commit.
    if (f.wasThere || (committed && f.hasTable)) continue;
    std::error_code ec;
    std::filesystem::remove(f.path, ec);
    std::filesystem::remove(f.path + "-journal", ec);
  }
}

void MultiWrite::checkOpen() const {
  if (state_ == State::Open) return;
  const std::string name = files_.empty() ? std::string() : files_.front().name;
  wrongState(name, state_ == State::Committed ? "Zapis do zbioru " + name + " został już zatwierdzony."
                                              : "Zapis do zbioru " + name + " został wycofany.");
}

template <typename F>
auto MultiWrite::guarded(F&& f) {
  // Checked before `f` runs, because after end() conn_ is null and the writers are gone.
  checkOpen();
  try {
    return f();
  } catch (...) {
    // Catches exceptions of any type, so a failed allocation rolls back just as a db::Error does.
    end(false);
    throw;
  }
}

MultiWrite::File& MultiWrite::file(std::string_view fileName) {
  return const_cast<File&>(static_cast<const MultiWrite*>(this)->file(fileName));
}

const MultiWrite::File& MultiWrite::file(std::string_view fileName) const {
  // The second test compares with the name in the resolved path, which may be spelled otherwise
  // than the name the caller gave.
  for (const File& f : files_)
    if (text::equalNoCaseAscii(f.name, fileName) || sys::samePath(sys::fileName(f.path), fileName)) return f;
  const std::string name(fileName);
  wrongState(name, "Zbiór " + name + " nie należy do tego zapisu.");
}

// Also makes the connection's later errors name this file, so each operation on a table calls it
// before touching conn_ or the writer. It must run inside guarded(), which ensures that conn_
// exists.
MultiWrite::File& MultiWrite::tableOf(std::string_view fileName) {
  File& f = file(fileName);
  if (!f.hasTable) throw detail::missingTableFile(f.name);
  conn_->setTableFile(f.name);
  return f;
}

// The count is raised before the hook is called, so the first row reports 1. An exception from the
// hook passes through guarded() and rolls the write back.
void MultiWrite::rowWritten() { detail::callApplyHook(++rowsWritten_); }

bool MultiWrite::holdsTable(std::string_view fileName) const { return file(fileName).hasTable; }

void MultiWrite::create(std::string_view fileName, const TableDef& def) {
  guarded([&] {
    File& f = file(fileName);
    conn_->setTableFile(f.name);
    TableDef d = def;
    d.fileName = f.name;
    const std::string table = tableNameOf(sys::fileName(f.path));
    const std::string sql = detail::createTableSql(d, table, f.name, f.schema);
    // The old writer was built for the table about to be dropped, so it goes first.
    f.writer.reset();
    // Dropped under the name found in the file, which may differ from the new table's. The drop is
    // part of the transaction, so a rollback brings the old table and its rows back.
    if (f.hasTable)
      conn_->exec("DROP TABLE " + f.schema + "." + detail::quoteIdent(f.table), Error::Kind::CannotCreate);
    f.hasTable = false;
    conn_->exec(sql, Error::Kind::CannotCreate);
    f.def = std::move(d);
    f.table = table;
    f.hasTable = true;
    f.writer =
        std::make_unique<detail::TableWriter>(*conn_, f.table, f.def.fields, f.def.primaryKey, f.schema, f.def.indexes);
  });
}

void MultiWrite::apply(Dataset& ds) {
  guarded([&] {
    ds.checkActive();
    ds.checkBrowse();
    const std::shared_ptr<detail::Store> store = ds.store_;
    detail::Store& st = *store;
    // Returns before the checks below and records nothing, so an unchanged dataset may be passed
    // even if its file is not in this write, and may still be applied later.
    if (st.changes.empty()) return;
    if (!ds.source_ || ds.source_->kind != Dataset::Source::Kind::Table || !st.logChanges)
      wrongState(ds.tableFile(), "Zbiór " + ds.tableFile() + " nie ma tabeli, do której można zapisać zmiany.");
    const std::string path = sys::resolvePath(sys::joinPath(ds.source_->folder, ds.source_->fileName));
    File* target = nullptr;
    // Matched by resolved path, not by name: a dataset on a file of the same name in another
    // folder does not belong here.
    for (File& f : files_)
      if (sys::samePath(f.path, path)) target = &f;
    if (!target) wrongState(ds.source_->fileName, "Zbiór " + ds.source_->fileName + " nie należy do tego zapisu.");
    // The changes stay in the store's log until commit(), so a second pass would write the same
    // ones again.
    for (const Applied& a : applied_)
      if (a.store == store) wrongState(target->name, "Zmiany zbioru " + target->name + " są już w tym zapisie.");
    File& f = tableOf(target->name);
    st.checkApplicable(f.def);

    // The version is kept so that commit() can tell whether the dataset changed after these rows
    // were written.
    Applied done{store, st.version, {}};
    for (const std::uint32_t rec : st.changeOrder()) {
      Value key;
      try {
        done.records.emplace_back(rec, st.writeChange(rec, *f.writer, f.def.primaryKey, key));
      } catch (const Error& e) {
        // Only a refused row gets its key added to the message, to show which of many it was;
        // other errors, and tables without a primary key, pass unchanged.
        const bool refused = e.kind() == Error::Kind::KeyViolation || e.kind() == Error::Kind::InvalidValue;
        if (!refused || !f.def.primaryKey) throw;
        throw Error(e.kind(), e.tableFile(), std::string(e.what()) + " Klucz: " + key.asString() + ".");
      }
      rowWritten();
    }
    applied_.push_back(std::move(done));
  });
}

namespace {

// The values of every field of `def` with `values` set by name (the others null).
std::pair<std::vector<Value>, std::vector<bool>> rowOf(const TableDef& def, const MultiWrite::Fields& values) {
  // `row` and `set` run parallel to def.fields. With three fields and {{"STANWN", 100.0}} naming
  // the third, row is {null, null, 100.0} and set is {false, false, true}. A name given twice
  // keeps its last value.
  std::vector<Value> row(def.fields.size());
  std::vector<bool> set(def.fields.size(), false);
  for (const auto& [name, v] : values) {
    const int i = def.fieldIndex(name);
    if (i < 0)
      throw Error(Error::Kind::FieldNotFound, def.fileName, "Brak pola " + name + " w zbiorze " + def.fileName + ".");
    const auto k = static_cast<std::size_t>(i);
    row[k] = fieldValue(def.fields[k], v, def.fileName);
    // Tells a field set to null from one not named; update() needs the difference, append()
    // ignores it.
    set[k] = true;
  }
  return {std::move(row), std::move(set)};
}

// A primary key is taken to be the first field of the layout; append() relies on the same rule
// when it returns row[0].
const FieldDef& keyField(const TableDef& def) {
  if (!def.primaryKey) wrongState(def.fileName, "Zbiór " + def.fileName + " nie ma klucza głównego.");
  return def.fields[0];
}

Value keyOf(const TableDef& def, const Value& key) { return fieldValue(keyField(def), key, def.fileName); }

}  // namespace

Value MultiWrite::append(std::string_view fileName, const Fields& values) {
  return guarded([&] {
    File& f = tableOf(fileName);
    auto row = rowOf(f.def, values).first;
    // `row` is not const: row[0] is read after the insert, when it holds the number given to an
    // autoinc key.
    f.writer->insert(row);
    rowWritten();
    return f.def.primaryKey ? row[0] : Value();
  });
}

void MultiWrite::appendRow(std::string_view fileName, std::vector<Value>& row) {
  guarded([&] {
    File& f = tableOf(fileName);
    if (row.size() != f.def.fields.size())
      wrongState(f.name, "Zbiór " + f.name + ": " + std::to_string(row.size()) + " wartości dla " +
                             std::to_string(f.def.fields.size()) + " pól.");
    for (std::size_t i = 0; i < row.size(); ++i) {
      Value& v = row[i];
      const FieldDef& field = f.def.fields[i];
      if (v.isNull()) continue;
      // A text that fits its field (no more bytes than characters allowed) and a float go in as they are.
      if (field.type == FieldType::String && v.kind() == Value::Kind::Text && !v.textView().empty() &&
          v.textView().size() <= static_cast<std::size_t>(field.size))
        continue;
      if (field.type == FieldType::Float && v.kind() == Value::Kind::Float) continue;
      v = fieldValue(field, v, f.name);
    }
    f.writer->insert(row);
    rowWritten();
  });
}

void MultiWrite::update(std::string_view fileName, const Value& key, const Fields& values) {
  guarded([&] {
    File& f = tableOf(fileName);
    const Value k = keyOf(f.def, key);
    const auto [row, set] = rowOf(f.def, values);
    f.writer->update(k, 0, row, set);
    rowWritten();
  });
}

void MultiWrite::remove(std::string_view fileName, const Value& key) {
  guarded([&] {
    File& f = tableOf(fileName);
    f.writer->remove(keyOf(f.def, key), 0);
    rowWritten();
  });
}

Value MultiWrite::lastKey(std::string_view fileName) {
  return guarded([&] {
    File& f = tableOf(fileName);
    const FieldDef& key = keyField(f.def);
    detail::Statement s = conn_->prepare("SELECT max(" + detail::quoteIdent(key.name) + ") FROM " + f.schema + "." +
                                         detail::quoteIdent(f.table));
    // An aggregate without GROUP BY yields exactly one row, so the result of step() needs no test;
    // for an empty table that row holds null. For a text key the maximum follows text order, where
    // "9" comes after "10".
    s.step(Error::Kind::CannotOpen);
    return s.column(0, key.type);
  });
}

std::vector<std::vector<Value>> MultiWrite::rowsWhere(std::string_view fileName, std::string_view whereField,
                                                      const Value& equals, const std::vector<std::string>& columns,
                                                      bool anyCase) {
  return guarded([&] {
    File& f = tableOf(fileName);
    const auto fieldOf = [&](std::string_view name) -> const FieldDef& {
      const int i = findField(f.def.fields, name);
      if (i < 0) wrongState(f.name, "Zbiór " + f.name + " nie ma pola " + std::string(name) + ".");
      return f.def.fields[static_cast<std::size_t>(i)];
    };
    std::vector<const FieldDef*> defs;
    std::string sql = "SELECT ";
    for (const std::string& c : columns) {
      defs.push_back(&fieldOf(c));
      // The definition is pushed first, so a size above 1 means a column came before and a comma
      // is due. The names come from the layout and are quoted, while the searched value is bound.
      sql += (defs.size() > 1 ? ", " : "") + detail::quoteIdent(defs.back()->name);
    }
    const FieldDef& where = fieldOf(whereField);
    // A null bound here matches no row, not even those whose field is null, because "=" with null
    // is never true in SQL. `anyCase` has no effect on a field that is not text.
    sql += " FROM " + f.schema + "." + detail::quoteIdent(f.table) + " WHERE " + detail::quoteIdent(where.name) +
           " = ?" + (anyCase && where.type == FieldType::String ? " COLLATE NOCASE" : "") + " ORDER BY rowid";
    detail::Statement s = conn_->prepare(sql);
    s.bind(1, fieldValue(where, equals, f.name));
    std::vector<std::vector<Value>> rows;
    // All rows are copied out before returning, so the caller may write to the same table while
    // going through them.
    while (s.step(Error::Kind::CannotOpen)) {
      std::vector<Value>& row = rows.emplace_back();
      for (std::size_t i = 0; i < defs.size(); ++i) row.push_back(s.column(static_cast<int>(i), defs[i]->type));
    }
    return rows;
  });
}

void MultiWrite::commit() {
  guarded([&] {
    // Checked before COMMIT, while guarded() can still roll everything back.
    for (const Applied& a : applied_)
      if (a.store->version != a.version)
        wrongState(a.store->tableFile, "Zbiór " + a.store->tableFile +
                                           " zmienił się po zapisaniu jego zmian, przed zatwierdzeniem zapisu.");
    conn_->setTableFile(files_.front().name);
    conn_->exec("COMMIT", Error::Kind::WriteFailed);
  });
  end(true);
  // Runs after the files are committed, outside guarded(), as there is nothing left to roll back.
  // Until this point the datasets still hold their changes as pending.
  for (Applied& a : applied_) {
    detail::Store& st = *a.store;
    for (const auto& [rec, rowid] : a.records) {
      // Only an insert carries a row number; -1 marks the other changes, whose stored number stays
      // as it is.
      if (rowid >= 0 && st.hasRowids) st.rowids[rec] = rowid;
      st.markApplied(rec);
    }
  }
  applied_.clear();
}

}  // namespace db
