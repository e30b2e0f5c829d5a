// Table files: creation, layout, indexes and single-record writes.
#include "tablefile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <set>

#include "sys/paths.h"
#include "text/polish.h"

namespace db::detail {

namespace {

// The name that marks an index as the primary key: readDefinition recognises the key by it, and
// checkIndex keeps named indexes from taking it.
constexpr const char* kPrimaryIndex = "_primary";

// Removes only the side files that SQLite keeps beside a database under these suffixes; the
// database file itself is left to the caller.
void removeWithJournal(const std::string& path) {
  removeFile(path + "-journal");
  removeFile(path + "-wal");
  removeFile(path + "-shm");
}

}  // namespace

// `in` is a ready schema prefix, quoted and ending with a dot, or empty. It stands before the
// index name only, because SQLite looks for the table in the index's own schema. A
// case-insensitive index on A and B ends in (A COLLATE NOCASE,B COLLATE NOCASE), so each column
// carries the collation.
std::string indexSql(const std::string& table, const IndexDef& index, const std::string& in) {
  std::string sql = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql += in + quoteIdent(index.name) + " ON " + quoteIdent(table) + "(";
  for (std::size_t i = 0; i < index.fields.size(); ++i) {
    if (i) sql += ",";
    sql += quoteIdent(index.fields[i]);
    if (index.caseInsensitive) sql += " COLLATE NOCASE";
  }
  return sql + ")";
}

namespace {

// The empty name is refused because Table uses "" for the primary index, and the reserved name is
// compared without case because SQLite ignores case in index names.
void checkIndex(const TableDef& def, const IndexDef& index, const std::string& file) {
  if (index.name.empty() || text::equalNoCaseAscii(index.name, kPrimaryIndex))
    cannotCreate(file, "niepoprawna nazwa indeksu '" + index.name + "'");
  if (index.fields.empty()) cannotCreate(file, "indeks " + index.name + " bez pól");
  for (const auto& f : index.fields)
    if (def.fieldIndex(f) < 0) cannotCreate(file, "indeks " + index.name + " na nieistniejącym polu " + f);
}

}  // namespace

// Checks the whole layout before composing any SQL, so a bad one raises CannotCreate with nothing
// executed. The result is several statements without a transaction; callers put BEGIN and COMMIT
// around it to get the table with its indexes or nothing.
std::string createTableSql(const TableDef& def, const std::string& table, const std::string& file,
                           const std::string& schema) {
  if (def.fields.empty()) cannotCreate(file, "brak pól");
  std::set<std::string> names;
  for (const auto& f : def.fields) {
    if (f.name.empty()) cannotCreate(file, "pole bez nazwy");
    // SQLite does not tell column names apart by case, so "Kwota" after "KWOTA" is a repeat.
    if (!names.insert(text::upperAscii(f.name)).second) cannotCreate(file, "powtórzone pole " + f.name);
    if (f.type == FieldType::String && f.size <= 0) cannotCreate(file, "pole " + f.name + " bez szerokości");
  }
  for (const auto& ix : def.indexes) checkIndex(def, ix, file);

  const std::string in = quoteIdent(schema) + ".";
  std::string sql = "CREATE TABLE " + in + quoteIdent(table) + "(";
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    if (i) sql += ",";
    sql += quoteIdent(def.fields[i].name) + " " + sqlType(def.fields[i]);
  }
  sql += ");";
  // The key is a separate unique index, not a PRIMARY KEY clause, so the rowid remains independent
  // of it. Such an index accepts several NULLs, which TableWriter::refuseRepeatedEmptyKey makes up
  // for.
  if (def.primaryKey)
    sql += "CREATE UNIQUE INDEX " + in + quoteIdent(kPrimaryIndex) + " ON " + quoteIdent(table) + "(" +
           quoteIdent(def.fields[0].name) + ");";
  for (const auto& ix : def.indexes) sql += indexSql(table, ix, in) + ";";
  return sql;
}

// Builds the table in a ".tmp" file beside the target and renames it at the end, so a failure
// while building leaves the existing file untouched.
void createTableFile(const std::string& path, const TableDef& def) {
  const std::string file = def.fileName.empty() ? sys::fileName(path) : def.fileName;
  // The SQL table is named after the file in the path, while messages use the layout's file name
  // when it has one.
  const std::string table = tableNameOf(sys::fileName(path));
  const std::string sql = createTableSql(def, table, file);
  const std::string tmp = path + ".tmp";
  // Leftovers of an interrupted attempt must go first, or the CREATE TABLE would run in a file
  // that may already hold the table.
  removeFile(tmp);
  removeWithJournal(tmp);
  try {
    Connection c = Connection::open(tmp, file, true);
    c.exec("BEGIN;" + sql + "COMMIT;", Error::Kind::CannotCreate);
    // The connection is closed before the rename, so that no handle still refers to the temporary
    // name.
    c.close();
  } catch (const Error&) {
    removeFile(tmp);
    removeWithJournal(tmp);
    throw;
  }
  // A journal left by the old file must not be played back into the new one.
  removeWithJournal(path);
  if (!renameFile(tmp, path)) {
    removeFile(tmp);
    cannotCreate(file, "nie można zastąpić istniejącego pliku");
  }
}

namespace {

// A big-endian number of the database header.
unsigned headerNumber(const unsigned char* at, int bytes) {
  // Each step shifts the earlier bytes up by eight bits: 0x10 0x00 gives 0x10 * 256 + 0 = 4096.
  // Four bytes are the most a 32-bit unsigned can hold.
  unsigned n = 0;
  for (int i = 0; i < bytes; ++i) n = (n << 8) | at[i];
  return n;
}

// The number of the file's tables, the highest page a table or index of it begins on and its page size; nullopt
// when SQLite cannot look at it (locked by another program, unreadable). Opened for writing, so that the journal
// of an interrupted write is played back first.
struct Inside {
  long long tables = 0;
  long long highestRoot = 0;
  long long pageSize = 0;
};
std::optional<Inside> lookInside(const std::string& path) {
  try {
    const Connection c = Connection::open(path, sys::fileName(path));
    // The outer SELECT has no FROM, so it yields a single row even for a database with no tables;
    // ifnull then turns the missing maximum into 0.
    Statement s = c.prepare(
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type='table'), "
        "(SELECT ifnull(max(rootpage), 0) FROM sqlite_master), (SELECT page_size FROM pragma_page_size)");
    if (!s.step(Error::Kind::CannotOpen)) return Inside{};
    return Inside{s.columnInt(0), s.columnInt(1), s.columnInt(2)};
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

// Judges a file by its size and first 100 bytes. The checks go from the coarsest to the finest,
// and whatever cannot be decided here returns None, leaving the verdict to the actual opening.
FileDamage headerDamage(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return FileDamage::None;  // missing, or not to be looked at: opening it reports that
  if (size == 0) return FileDamage::Empty;
  // A table file begins with the database header. It is read without opening the file as a database, so that a
  // file another program holds locked is not taken for a damaged one.
  unsigned char head[100] = {};
  std::streamsize got = 0;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileDamage::None;
    // A file shorter than the header ends the read early, so the checks below go by the count
    // actually read.
    in.read(reinterpret_cast<char*>(head), sizeof head);
    got = in.gcount();
  }
  // The length is given explicitly because the sixteenth byte is the terminating zero, which
  // belongs to the signature.
  constexpr std::string_view magic("SQLite format 3\0", 16);
  // Below 16 bytes there is no full signature to recognise. A file of 50 bytes that does start
  // with it passes here and is reported as CutShort by the next check.
  if (got < static_cast<std::streamsize>(magic.size()) ||
      std::string_view(reinterpret_cast<const char*>(head), magic.size()) != magic)
    return FileDamage::NotATableFile;
  if (got < static_cast<std::streamsize>(sizeof head)) return FileDamage::CutShort;
  // While a write is under way or waits to be played back (a journal or a log beside the file), the file's size
  // need not match its header yet.
  if (sys::fileExists(path + "-journal") || sys::fileExists(path + "-wal")) return FileDamage::None;
  unsigned pageSize = headerNumber(head + 16, 2);
  // 65536 does not fit in two bytes, so the header stores 1 for it.
  if (pageSize == 1) pageSize = 65536;
  // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
  // 992. This also keeps zero away from the division below.
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return FileDamage::NotATableFile;
  // A whole database is made of full pages: 10000 bytes with 4096-byte pages leave a remainder of
  // 1808, so the last page is incomplete.
  if (size % pageSize != 0) return FileDamage::CutShort;
  // The page count of the header holds when the header says it is current (its change counter repeated).
  const unsigned pages = headerNumber(head + 28, 4);
  // A header that counts 3 pages of 4096 bytes needs 12288 bytes, so a file of 8192 is cut short.
  // The product is taken in 64 bits because a large page count would overflow 32. A larger file
  // than the header tells is accepted.
  if (headerNumber(head + 24, 4) == headerNumber(head + 92, 4) && pages > 0 &&
      static_cast<unsigned long long>(pages) * pageSize > size)
    return FileDamage::CutShort;
  return FileDamage::None;
}

// Joins the header check with a look through SQLite. None also covers a missing file and one
// SQLite cannot query, so it means that no damage was established, not that the table can be
// opened.
FileDamage tableFileDamage(const std::string& path) {
  if (!sys::fileExists(path)) return FileDamage::None;
  // A journal of an interrupted write is played back first, as any opening of the file does; then the header.
  const bool journal = sys::fileExists(path + "-journal");
  std::optional<Inside> inside;
  // Playing back the journal can change the file's size and header, so with a journal the look
  // comes before the header check. Without one the header goes first, and a file already found
  // damaged is not opened by SQLite.
  if (journal) inside = lookInside(path);
  if (const FileDamage d = headerDamage(path); d != FileDamage::None) return d;
  if (!journal) inside = lookInside(path);
  if (!inside) return FileDamage::None;
  if (inside->tables == 0) return FileDamage::NoTable;
  // A table or index whose first page lies beyond the end of the file.
  std::error_code ec;
  // The size is read afresh, since opening the file may have played back a journal. Pages are
  // numbered from 1, so a root on page 5 of 4096 bytes needs at least 20480 bytes.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && inside->pageSize > 0 &&
      static_cast<unsigned long long>(inside->highestRoot) * static_cast<unsigned long long>(inside->pageSize) > size)
    return FileDamage::CutShort;
  return FileDamage::None;
}

// CutShort and None share the general wording; Table::fileState relies on that for files that are
// not damaged.
Error damagedTable(const std::string& fileName, FileDamage damage) {
  const char* why = "zbiór uszkodzony";
  switch (damage) {
    case FileDamage::Empty: why = "plik jest pusty"; break;
    case FileDamage::NotATableFile: why = "plik nie jest zbiorem danych"; break;
    case FileDamage::NoTable: return noTableInFile(fileName);
    case FileDamage::CutShort:
    case FileDamage::None: break;
  }
  return Error(Error::Kind::CannotOpen, fileName, "Nie można otworzyć zbioru " + fileName + ": " + why + ".");
}

Error missingTableFile(const std::string& fileName) {
  return Error(Error::Kind::CannotOpen, fileName, "Nie można otworzyć zbioru " + fileName + ": brak pliku.");
}

Error noTableInFile(const std::string& fileName) {
  return Error(Error::Kind::CannotOpen, fileName,
               "Nie można otworzyć zbioru " + fileName + ": plik nie zawiera tabeli.");
}

// Each way to fail has its own message: a missing file, damage visible in the header, then
// whatever the opening itself raises. Only the header is checked here, so a database without a
// table gets through and is refused by readDefinition.
Connection openTableFile(const std::string& folder, const std::string& fileName) {
  const std::string path = sys::resolvePath(sys::joinPath(folder, fileName));
  if (!sys::fileExists(path)) throw missingTableFile(fileName);
  // An empty file, or one cut short or of another kind, says so before SQLite reads anything of it.
  if (const FileDamage d = headerDamage(path); d != FileDamage::None) throw damagedTable(fileName, d);
  return Connection::open(path, fileName);
}

std::optional<std::string> firstTableName(const Connection& c, const std::string& fileName, const std::string& schema) {
  // A file SQLite cannot read gives the reason SQLite gives (damaged, no table file at all, locked), naming it.
  const std::string sql = "SELECT name FROM " + quoteIdent(schema) +
                          ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                          "ORDER BY rowid LIMIT 1";
  // The statement is handled through the C interface so that the result code of either call
  // reaches c.error together with the caller's file name.
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  std::optional<std::string> name;
  // The text belongs to the statement, so it is copied into the string before the finalize below.
  if (rc == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  // Finalizing before the throw keeps a failed step from leaking the statement; after a failed
  // prepare the pointer is null, which SQLite accepts here.
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw c.error(rc, Error::Kind::CannotOpen, fileName);
  return name;
}

// Rebuilds the layout from the database's own catalogue, for the first table only. `tableName`,
// when given, receives the SQL name, which need not match the file's name. `schema` selects the
// main or an attached database.
TableDef readDefinition(const Connection& c, const std::string& fileName, std::string* tableName,
                        const std::string& schema) {
  const std::string master = quoteIdent(schema) + ".sqlite_master";
  TableDef def;
  def.fileName = fileName;
  // Stays false unless the index list below contains the reserved primary index.
  def.primaryKey = false;
  std::optional<std::string> first = firstTableName(c, fileName, schema);
  if (!first) throw noTableInFile(fileName);
  const std::string table = std::move(*first);
  {
    Statement s = c.prepare("SELECT name, type FROM pragma_table_info(?, ?) ORDER BY cid", Error::Kind::CannotOpen);
    s.bind(1, Value(table));
    s.bind(2, Value(schema));
    while (s.step(Error::Kind::CannotOpen)) {
      std::string name(s.columnText(0));
      const std::string declared(s.columnText(1));
      auto f = fieldFromSqlType(name, declared);
      if (!f) {
        // A column we did not write: take it by its affinity.
        const std::string d = text::upperAscii(declared);
        // Text of width 255 is the fallback for a declaration that matches none of the tests. If
        // fieldFromSqlType declines "DOUBLE PRECISION", for instance, the DOUB test makes it a
        // Float.
        FieldDef g{name, FieldType::String, 255};
        if (d.find("INT") != std::string::npos) g = {name, FieldType::Int32, 0};
        else if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
                 d.find("DOUB") != std::string::npos)
          g = {name, FieldType::Float, 0};
        f = g;
      }
      def.fields.push_back(*f);
    }
  }
  {
    // The join with the catalogue is there for the order: by its rowid the named indexes come in
    // catalogue order, and TableBuild::appendRow reports an index by its position in a layout.
    Statement s =
        c.prepare("SELECT m.name, l.\"unique\" FROM " + master +
                      " m JOIN pragma_index_list(?, ?) l ON l.name = m.name WHERE m.type='index' ORDER BY m.rowid",
                  Error::Kind::CannotOpen);
    s.bind(1, Value(table));
    s.bind(2, Value(schema));
    std::vector<std::pair<std::string, bool>> found;
    while (s.step(Error::Kind::CannotOpen)) found.emplace_back(std::string(s.columnText(0)), s.columnInt(1) != 0);
    for (const auto& [name, unique] : found) {
      if (name == kPrimaryIndex) {
        def.primaryKey = true;
        continue;
      }
      // caseInsensitive starts true and is cleared by the first column with another collation, so
      // an index of mixed columns counts as case-sensitive.
      IndexDef ix{name, {}, unique, true};
      // key = 1 leaves out the rowid that SQLite appends to the index's columns.
      Statement k = c.prepare("SELECT name, coll FROM pragma_index_xinfo(?, ?) WHERE key = 1 ORDER BY seqno",
                              Error::Kind::CannotOpen);
      k.bind(1, Value(name));
      k.bind(2, Value(schema));
      while (k.step(Error::Kind::CannotOpen)) {
        ix.fields.emplace_back(k.columnText(0));
        if (!text::equalNoCaseAscii(k.columnText(1), "NOCASE")) ix.caseInsensitive = false;
      }
      if (ix.fields.empty()) ix.caseInsensitive = false;
      def.indexes.push_back(std::move(ix));
    }
  }
  if (tableName) *tableName = table;
  return def;
}

// The reference points into `def`, so it is valid only as long as that definition lives. The
// primary index is not among def.indexes, and asking for "" therefore throws unless an index has
// that name.
const IndexDef& indexOf(const TableDef& def, std::string_view name) {
  for (const auto& ix : def.indexes)
    if (text::equalNoCaseAscii(ix.name, name)) return ix;
  throw Error(Error::Kind::CannotOpen, def.fileName,
              "Nie można otworzyć zbioru " + def.fileName + ": brak indeksu " + std::string(name) + ".");
}

// The index is checked against the layout the file has now, not one the caller holds. checkIndex
// raises CannotCreate, which would be misleading for an existing table, so its text is raised
// again as FieldNotFound.
void createIndex(Connection& c, const IndexDef& index) {
  std::string tableName;
  const TableDef def = readDefinition(c, c.tableFile(), &tableName);
  try {
    checkIndex(def, index, c.tableFile());
  } catch (const Error& e) {
    throw Error(Error::Kind::FieldNotFound, c.tableFile(), e.what());
  }
  c.exec(indexSql(tableName, index), Error::Kind::WriteFailed);
}

// ---- writer -----------------------------------------------------------------------------------------------

TableWriter::TableWriter(Connection& c, const std::string& tableName, const std::vector<FieldDef>& fields, bool hasKey,
                         const std::string& schema, const std::vector<IndexDef>& indexes)
    : c_(c), table_(quoteIdent(schema) + "." + quoteIdent(tableName)), fields_(fields), hasKey_(hasKey) {
  // Unique keys are kept as field positions for refuseRepeatedEmptyKey; the primary key is
  // position 0, compared with case.
  if (hasKey_) uniqueKeys_.push_back({{0}, false});
  for (const IndexDef& ix : indexes) {
    if (!ix.unique) continue;
    UniqueKey k{{}, ix.caseInsensitive};
    for (const std::string& name : ix.fields)
      if (const int f = findField(fields_, name); f >= 0) k.fields.push_back(f);
    // A key with a field that was not found is dropped: comparing only the remaining fields would
    // refuse rows the index accepts.
    if (k.fields.size() == ix.fields.size()) uniqueKeys_.push_back(std::move(k));
  }
}

// SQLite's unique indexes treat NULLs as different from each other, so repeats with an empty field
// are refused here instead. With a unique index on two fields and a row (NULL, 3) in the file, a
// second (NULL, 3) raises a key violation and (NULL, 4) passes. Keys without a NULL are left to
// the index.
void TableWriter::refuseRepeatedEmptyKey(const std::vector<Value>& values, const std::vector<bool>* changed,
                                         bool updating, const Value& key, long long rowid) {
  for (const UniqueKey& k : uniqueKeys_) {
    // A null `changed` means an insert, where each key counts as touched. That also short-circuits
    // the loop below, which would otherwise dereference the null pointer.
    bool empty = false, touched = changed == nullptr;
    for (int f : k.fields) {
      empty = empty || values[static_cast<std::size_t>(f)].isNull();
      touched = touched || (*changed)[static_cast<std::size_t>(f)];
    }
    if (!empty || !touched) continue;
    std::string sql = "SELECT 1 FROM " + table_ + " WHERE ";
    for (std::size_t i = 0; i < k.fields.size(); ++i) {
      if (i) sql += " AND ";
      // IS matches NULL with NULL, whereas "= NULL" matches no row.
      sql += quoteIdent(fields_[static_cast<std::size_t>(k.fields[i])].name) + " IS ?";
      if (k.caseInsensitive) sql += " COLLATE NOCASE";
    }
    // The row being updated must not count as its own duplicate. NOT (... IS ?) also works for an
    // empty key, where <> would yield NULL and drop every row.
    if (updating) sql += hasKey_ ? " AND NOT (" + quoteIdent(fields_[0].name) + " IS ?)" : " AND rowid <> ?";
    sql += " LIMIT 1";
    Statement& s = cached(sql);
    int n = 1;
    for (int f : k.fields) s.bind(n++, values[static_cast<std::size_t>(f)]);
    // n now stands just past the key's fields, at the placeholder of the exclusion.
    if (updating) s.bind(n, hasKey_ ? key : Value(rowid));
    const bool repeated = s.step(Error::Kind::WriteFailed);
    // The reset comes before the throw, so the cached statement does not keep its read open.
    s.reset();
    if (repeated) throw keyViolation(c_.tableFile());
  }
}

// Statements are prepared once per SQL text and handed out reset. The same text always gives the
// same statement, so one use has to be finished before the next begins.
Statement& TableWriter::cached(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.emplace(sql, c_.prepare(sql)).first;
  it->second.reset();
  return it->second;
}

// The three forms must stay in step with bindWhere: by rowid without a key, IS NULL without a
// placeholder for an empty key, and otherwise the key's value. A plain "= ?" would never find a
// row with an empty key.
std::string TableWriter::where(const Value& key) const {
  if (!hasKey_) return " WHERE rowid = ?";
  if (key.isNull()) return " WHERE " + quoteIdent(fields_[0].name) + " IS NULL";
  return " WHERE " + quoteIdent(fields_[0].name) + " = ?";
}

void TableWriter::bindWhere(Statement& s, int index, const Value& key, long long rowid) const {
  if (!hasKey_) s.bind(index, Value(rowid));
  else if (!key.isNull()) s.bind(index, key);
}

void TableWriter::gone(const Value& key) const {
  std::string msg = "Zapis";
  if (hasKey_) msg += " o kluczu '" + key.asString() + "'";
  msg += " nie istnieje już w zbiorze " + c_.tableFile() + " (usunięty lub zmieniony przez inny program).";
  throw Error(Error::Kind::RowGone, c_.tableFile(), msg);
}

// `values` holds one value per field in layout order. Numbers given to empty AutoInc fields are
// written back into it, so the caller sees them, and the new rowid is returned.
long long TableWriter::insert(std::vector<Value>& values) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].type != FieldType::AutoInc || !values[i].isNull()) continue;
    // The next number is one above the highest in the table: 42 after 41, and 1 in an empty table,
    // where max is NULL and coalesce makes it 0. Deleting the highest row frees its number again.
    Statement& m = cached("SELECT coalesce(max(" + quoteIdent(fields_[i].name) + "),0)+1 FROM " + table_);
    m.step();
    values[i] = Value(m.columnInt(0));
    m.reset();
  }
  // The column list depends only on the fields, so the text is composed once and the pointer saves
  // the lookup for later rows.
  if (!insert_) {
    std::string sql = "INSERT INTO " + table_ + "(";
    std::string marks;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i) {
        sql += ",";
        marks += ",";
      }
      sql += quoteIdent(fields_[i].name);
      marks += "?";
    }
    sql += ") VALUES(" + marks + ")";
    insert_ = &cached(sql);
  }
  // Runs after the numbering, so that an AutoInc field just filled no longer counts as empty.
  refuseRepeatedEmptyKey(values, nullptr, false, Value(), 0);
  Statement& s = *insert_;
  for (std::size_t i = 0; i < fields_.size(); ++i) s.bindInPlace(static_cast<int>(i) + 1, values[i]);
  try {
    s.step();
  } catch (const Error&) {
    s.reset();  // lets go of the row's texts
    throw;
  }
  s.reset();
  return c_.lastInsertRowid();
}

// `key` and `rowid` identify the row as the file holds it, while `values` has the new contents.
// Only columns marked in `changed` are set, so other columns keep what the file has, even if
// another program altered them.
void TableWriter::update(const Value& key, long long rowid, const std::vector<Value>& values,
                         const std::vector<bool>& changed) {
  std::string sql = "UPDATE " + table_ + " SET ";
  bool any = false;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (!changed[i]) continue;
    if (any) sql += ",";
    sql += quoteIdent(fields_[i].name) + "=?";
    any = true;
  }
  // With nothing changed no statement runs, so a row that has since disappeared goes unnoticed
  // here.
  if (!any) return;
  sql += where(key);
  refuseRepeatedEmptyKey(values, &changed, true, key, rowid);
  Statement& s = cached(sql);
  int n = 1;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (changed[i]) s.bind(n++, values[i]);
  // The row's placeholder follows those of SET: with two changed fields it is number 3.
  bindWhere(s, n, key, rowid);
  s.step();
  s.reset();
  // SQLite counts matched rows even when their values stay the same, so zero means that no row has
  // this key or rowid any more.
  if (c_.changes() == 0) gone(key);
}

void TableWriter::remove(const Value& key, long long rowid) {
  Statement& s = cached("DELETE FROM " + table_ + where(key));
  bindWhere(s, 1, key, rowid);
  s.step();
  s.reset();
  // Deleting a row that is already gone raises RowGone instead of passing silently.
  if (c_.changes() == 0) gone(key);
}

}  // namespace db::detail
