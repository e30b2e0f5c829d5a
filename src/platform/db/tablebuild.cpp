// Building a table under a temporary name and putting it in place. The build folder "<table>.build" beside the
// table holds the new table while it is filled; the file "complete" appears in it (written under another name
// and renamed) once the fill has committed and lists the consumed files, one path a line, relative to the
// table's folder. That file is the commit point: a build folder with it is finished by recover(), one without it
// is thrown away.
#include "tablebuild.h"

#include <filesystem>
#include <fstream>

#include "connection.h"
#include "store.h"
#include "sys/paths.h"
#include "table.h"
#include "tablefile.h"
#include "transaction.h"

namespace db {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompleteMark = "complete";

// The build folder is made under exactly this name, so it is not searched for in other cases of letters.
std::string buildFolderOf(const std::string& folder, const std::string& fileName) {
  return sys::joinPath(sys::resolvePath(folder), fileName + ".build");
}

// A hot journal beside the file being replaced belongs to the old file: SQLite plays it back when the old file
// is opened (so the old file is sound again) and it must not be played back into the new one.
void settleJournalOf(const std::string& path, const std::string& fileName) {
  if (!sys::fileExists(path + "-journal")) return;
  if (sys::fileExists(path)) {
    try {
      detail::Connection c = detail::Connection::open(path, fileName);
      c.exec("SELECT count(*) FROM sqlite_master", Error::Kind::CannotOpen);
    } catch (const Error&) {
      // A file SQLite cannot read is replaced all the same.
    }
  }
  detail::removeFile(path + "-journal");
}

// Puts the built table in place of the file of that name. false when the rename fails.
bool putInPlace(const std::string& built, const std::string& target, const std::string& fileName) {
  settleJournalOf(target, fileName);
  return detail::renameFile(built, target);
}

std::vector<Error> deleteConsumed(const std::string& folder, const std::vector<std::string>& consumed) {
  std::vector<Error> errors;
  for (const std::string& relative : consumed) {
    const fs::path p(relative);
    const std::string path =
        sys::resolvePath(p.is_absolute() ? relative : (fs::path(folder) / p).lexically_normal().string());
    const std::string name = sys::fileName(path);
    if (!detail::removeFile(path) || sys::fileExists(path)) {
      errors.emplace_back(Error::Kind::WriteFailed, name, "Nie można usunąć zbioru " + name + ".");
      continue;
    }
    detail::removeFile(path + "-journal");
  }
  return errors;
}

}  // namespace

TableBuild::TableBuild(std::string folder, const TableDef& def)
    : folder_(std::move(folder)), fileName_(def.fileName), def_(def) {
  (void)recover(folder_, fileName_);  // errors of files that stay: a caller that reports them recovers first
  if (!sys::dirExists(folder_)) cannotCreate(fileName_, "brak folderu " + folder_);
  const std::string target = Table(folder_, fileName_).path();
  std::error_code ec;
  if (fs::exists(target, ec) && !fs::is_regular_file(target, ec))
    cannotCreate(fileName_, "w miejscu pliku jest folder lub inny obiekt");
  buildFolder_ = buildFolderOf(folder_, fileName_);
  if (!detail::makeFolder(buildFolder_)) cannotCreate(fileName_, "nie można utworzyć folderu roboczego");
  try {
    // The new file needs no journal on disk: until the commit point it is thrown away whenever anything goes
    // wrong, so its journal is kept in memory (a rollback still works).
    {
      detail::Connection c = detail::Connection::open(sys::joinPath(buildFolder_, fileName_), fileName_, true);
      c.exec("PRAGMA journal_mode=MEMORY", Error::Kind::CannotCreate);
      // Indexes that refuse nothing are made by commit(), from the filled table in one sort, which is many
      // times quicker than keeping them in order row by row.
      TableDef filled = def;
      filled.indexes.clear();
      for (const IndexDef& index : def.indexes) (index.unique ? filled.indexes : deferredIndexes_).push_back(index);
      c.exec("BEGIN;" + detail::createTableSql(filled, tableNameOf(fileName_), fileName_) + "COMMIT;",
             Error::Kind::CannotCreate);
    }
    table_ = std::make_unique<Table>(buildFolder_, fileName_);
    table_->open("");
    table_->connection().exec("PRAGMA journal_mode=MEMORY", Error::Kind::CannotCreate);
    tx_ = std::make_unique<Transaction>(*table_);
  } catch (...) {
    tx_.reset();
    table_.reset();
    detail::removeFolder(buildFolder_);
    throw;
  }
}

TableBuild::~TableBuild() {
  if (committed_) return;
  try {
    tx_.reset();
    table_.reset();
  } catch (...) {
    // Nothing may leave a destructor; the build's folder, removed below, takes whatever was left half-written.
  }
  detail::removeFolder(buildFolder_);
}

void TableBuild::consumes(const std::string& folder, const std::string& fileName) {
  const std::string path = sys::resolvePath(sys::joinPath(folder, fileName));
  const fs::path relative = fs::path(path).lexically_relative(folder_);
  consumed_.push_back(relative.empty() ? path : relative.string());
}

Table& TableBuild::table() {
  if (!table_ || committed_)
    throw Error(Error::Kind::WrongState, fileName_, "Zbiór " + fileName_ + " nie jest otwarty.");
  return *table_;
}

int TableBuild::appendRow(std::vector<Value>& row) {
  table();  // Error(WrongState) after a commit
  if (row.size() != def_.fields.size())
    throw Error(Error::Kind::WrongState, fileName_,
                "Zbiór " + fileName_ + ": " + std::to_string(row.size()) + " wartości dla " +
                    std::to_string(def_.fields.size()) + " pól.");
  for (std::size_t i = 0; i < row.size(); ++i) {
    Value& v = row[i];
    const FieldDef& field = def_.fields[i];
    if (v.isNull()) continue;
    // A text that fits its field and a float go in as they are.
    if (field.type == FieldType::String && v.kind() == Value::Kind::Text && !v.textView().empty() &&
        v.textView().size() <= static_cast<std::size_t>(field.size))
      continue;
    if (field.type == FieldType::Float && v.kind() == Value::Kind::Float) continue;
    v = fieldValue(field, v, fileName_);
  }
  try {
    table_->writer_->insert(row);
    detail::callApplyHook(++rowsAppended_);
    return kWritten;
  } catch (const Error& e) {
    if (e.kind() != Error::Kind::KeyViolation) throw;
  }
  // Which unique index refused the row: rare, so asked of the file.
  detail::Connection& c = table_->connection();
  const std::string table = detail::quoteIdent(tableNameOf(fileName_));
  const auto holds = [&](const std::vector<int>& fields, bool caseInsensitive) {
    std::string sql = "SELECT 1 FROM " + table + " WHERE ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) sql += " AND ";
      sql += detail::quoteIdent(def_.fields[static_cast<std::size_t>(fields[i])].name) + " IS ?";
      if (caseInsensitive) sql += " COLLATE NOCASE";
    }
    detail::Statement s = c.prepare(sql + " LIMIT 1");
    for (std::size_t i = 0; i < fields.size(); ++i)
      s.bind(static_cast<int>(i) + 1, row[static_cast<std::size_t>(fields[i])]);
    return s.step(Error::Kind::WriteFailed);
  };
  if (def_.primaryKey && holds({0}, false)) return 0;
  for (std::size_t i = 0; i < def_.indexes.size(); ++i) {
    const IndexDef& index = def_.indexes[i];
    if (!index.unique) continue;
    std::vector<int> fields;
    for (const std::string& f : index.fields) fields.push_back(def_.fieldIndex(f));
    if (holds(fields, index.caseInsensitive)) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<Error> TableBuild::commit() {
  table();  // Error(WrongState) after a commit
  for (const IndexDef& index : deferredIndexes_)
    table_->connection().exec(detail::indexSql(tableNameOf(fileName_), index), Error::Kind::WriteFailed);
  tx_->commit();
  tx_.reset();
  table_->close();
  table_.reset();

  // The commit point: the list of consumed files under its final name.
  const std::string mark = sys::joinPath(buildFolder_, kCompleteMark);
  {
    detail::beforeFileOperation();
    std::ofstream out(mark + ".tmp", std::ios::binary | std::ios::trunc);
    for (const std::string& c : consumed_) out << c << '\n';
    out.flush();
    if (!out) {
      detail::removeFolder(buildFolder_);
      committed_ = true;
      throw Error(Error::Kind::WriteFailed, fileName_,
                  "Błąd zapisu do zbioru " + fileName_ + ": nie można zapisać pliku roboczego.");
    }
  }
  if (!detail::renameFile(mark + ".tmp", mark)) {
    detail::removeFolder(buildFolder_);
    committed_ = true;
    throw Error(Error::Kind::WriteFailed, fileName_,
                "Błąd zapisu do zbioru " + fileName_ + ": nie można zapisać pliku roboczego.");
  }
  committed_ = true;
  return recover(folder_, fileName_);
}

std::vector<Error> TableBuild::recover(const std::string& folder, const std::string& fileName) {
  const std::string buildFolder = buildFolderOf(folder, fileName);
  if (!sys::dirExists(buildFolder)) return {};
  const std::string mark = sys::joinPath(buildFolder, kCompleteMark);
  if (!sys::fileExists(mark)) {
    detail::removeFolder(buildFolder);  // the fill never committed: as if it had not begun
    return {};
  }
  std::vector<std::string> consumed;
  {
    std::ifstream in(mark, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) consumed.push_back(line);
  }
  const std::string built = sys::joinPath(buildFolder, fileName);
  if (sys::fileExists(built)) {
    const std::string target = Table(folder, fileName).path();
    if (!putInPlace(built, target, fileName)) {
      // The consumed files are all still there: dropping the build loses nothing.
      detail::removeFolder(buildFolder);
      cannotCreate(fileName, "nie można zastąpić istniejącego pliku");
    }
  }
  std::vector<Error> errors = deleteConsumed(folder, consumed);
  detail::removeFolder(buildFolder);
  return errors;
}

}  // namespace db
