// SQLite connections and statements, result-code mapping, and the file-system shim ("qjp" VFS) that carries
// the fault seam of faults.h. Every table connection is opened through the shim.
#include "connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

#include "faults.h"
#include "sys/files.h"
#include "text/polish.h"

namespace db {

// ---- fault seam -------------------------------------------------------------------------------------------

namespace {

std::atomic<int> g_okWrites{-1};  // -1: unarmed
// The code that failing writes return; it matters only while g_okWrites is not negative.
std::atomic<int> g_faultCode{SQLITE_FULL};

std::function<void(int)> g_fileOperationHook;
// Counts operations only while a hook is installed, since beforeFileOperation increments it inside
// that test.
std::atomic<int> g_fileOperations{0};
std::atomic<bool> g_skipSyncs{false};

// SQLITE_OK when the write may go on, else the error code to return.
int checkWrite() {
  // Takes one permitted write from the countdown. Armed with 2, the first two calls lower it to 1
  // and 0 and succeed; the third and later ones get the fault code, because 0 is never lowered
  // further.
  int left = g_okWrites.load();
  while (left >= 0) {
    if (left == 0) return g_faultCode.load();
    // When another thread changed the counter first, the exchange fails and reloads `left`, and
    // the loop decides again. Two writers thus cannot use up the same permitted write.
    if (g_okWrites.compare_exchange_weak(left, left - 1)) return SQLITE_OK;
  }
  return SQLITE_OK;
}

// The platform's default VFS, to which the shim passes its calls. Set once in registerShim, before
// SQLite can reach any shim function.
sqlite3_vfs* g_real = nullptr;
// SQLite keeps a pointer to this structure after registration, so it must live as long as the
// process.
sqlite3_vfs g_vfs;

// SQLite sees only `base`, which must stay the first member: realOf casts the sqlite3_file pointer
// straight to ShimFile. `real` points into the same block of memory, just behind this structure,
// so nothing is freed separately.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int shimClose(sqlite3_file* f) {
  sqlite3_file* r = realOf(f);
  // Closes the real file only; the memory of both structures belongs to SQLite.
  const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
  return rc;
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xRead(r, buf, n, off);
}
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // The hook runs before the fault check, so a write that is about to fail is counted too.
  detail::beforeFileOperation();
  if (int rc = checkWrite(); rc != SQLITE_OK) return rc;
  sqlite3_file* r = realOf(f);
  return r->pMethods->xWrite(r, buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  detail::beforeFileOperation();
  // A truncation uses up one permitted write like any other. It frees space rather than needing
  // it, so a "disk full" fault is reported as a failed truncation; other codes pass unchanged.
  if (int rc = checkWrite(); rc != SQLITE_OK) return rc == SQLITE_FULL ? SQLITE_IOERR_TRUNCATE : rc;
  sqlite3_file* r = realOf(f);
  return r->pMethods->xTruncate(r, size);
}
int shimSync(sqlite3_file* f, int flags) {
  detail::beforeFileOperation();
  // A sync uses up no permitted write but fails once none are left. This stands before the skip
  // test, so an armed fault still shows when syncs are turned off.
  if (g_okWrites.load() == 0) return SQLITE_IOERR_FSYNC;
  if (g_skipSyncs.load()) return SQLITE_OK;
  sqlite3_file* r = realOf(f);
  return r->pMethods->xSync(r, flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xFileSize(r, size);
}
int shimLock(sqlite3_file* f, int l) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xLock(r, l);
}
int shimUnlock(sqlite3_file* f, int l) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xUnlock(r, l);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xCheckReservedLock(r, out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xFileControl(r, op, arg);
}
int shimSectorSize(sqlite3_file* f) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xSectorSize(r);
}
int shimDeviceCharacteristics(sqlite3_file* f) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xDeviceCharacteristics(r);
}
int shimShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** pp) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xShmMap(r, pg, sz, ext, pp);
}
int shimShmLock(sqlite3_file* f, int off, int n, int flags) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xShmLock(r, off, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
  sqlite3_file* r = realOf(f);
  r->pMethods->xShmBarrier(r);
}
int shimShmUnmap(sqlite3_file* f, int del) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xShmUnmap(r, del);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xFetch(r, off, n, pp);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  sqlite3_file* r = realOf(f);
  return r->pMethods->xUnfetch(r, off, p);
}

// clang-format off
const sqlite3_io_methods g_methods = {
    3,           shimClose,        shimRead,     shimWrite,       shimTruncate,  shimSync,
    shimFileSize, shimLock,        shimUnlock,   shimCheckReservedLock, shimFileControl, shimSectorSize,
    shimDeviceCharacteristics, shimShmMap, shimShmLock, shimShmBarrier, shimShmUnmap, shimFetch,
    shimUnfetch};
// clang-format on

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  // An open that may create a file counts as a file operation, even if the file turns out to
  // exist; other opens do not.
  if (flags & SQLITE_OPEN_CREATE) detail::beforeFileOperation();
  auto* shim = reinterpret_cast<ShimFile*>(f);
  // The real VFS gets the bytes right behind the shim's structure; registerShim asks for that room
  // in szOsFile.
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // Zeroed so that pMethods is null if the real open fails before setting it; the test below
  // depends on that.
  std::memset(shim->real, 0, static_cast<std::size_t>(g_real->szOsFile));
  const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
  // SQLite calls xClose only when pMethods is set; set ours exactly when the real file is open.
  shim->base.pMethods = shim->real->pMethods ? &g_methods : nullptr;
  return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
  detail::beforeFileOperation();
  // With syncs skipped the file is still deleted, but the folder is not synced afterwards.
  return g_real->xDelete(g_real, name, g_skipSyncs.load() ? 0 : syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void shimDlError(sqlite3_vfs*, int n, char* msg) { g_real->xDlError(g_real, n, msg); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void shimDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int shimCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int shimGetLastError(sqlite3_vfs*, int n, char* out) {
  return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

constexpr const char* kVfsName = "qjp";

// Registers the shim once per process, however many threads open connections at the same time.
// Both ways of opening a connection call it first, because SQLite must know the VFS by name by
// then.
void registerShim() {
  static std::once_flag once;
  std::call_once(once, [] {
    // No memory statistics: they take a global lock at every allocation, which threads reading apart share.
    // (Refused, harmlessly, when SQLite was started before.)
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // This call initialises SQLite, after which sqlite3_config is refused, so the configuration
    // has to come before it.
    g_real = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which the shim forwards without testing it.
    assert(g_real && g_real->iVersion >= 2);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file: the shim's structure followed by the real
    // VFS's own.
    g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = kVfsName;
    g_vfs.xOpen = shimOpen;
    g_vfs.xDelete = shimDelete;
    g_vfs.xAccess = shimAccess;
    g_vfs.xFullPathname = shimFullPathname;
    g_vfs.xDlOpen = shimDlOpen;
    g_vfs.xDlError = shimDlError;
    g_vfs.xDlSym = shimDlSym;
    g_vfs.xDlClose = shimDlClose;
    g_vfs.xRandomness = shimRandomness;
    g_vfs.xSleep = shimSleep;
    g_vfs.xCurrentTime = shimCurrentTime;
    g_vfs.xGetLastError = shimGetLastError;
    g_vfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    // The 0 keeps the platform's VFS as the default; only connections that ask for the shim by
    // name go through it.
    sqlite3_vfs_register(&g_vfs, 0);
  });
}

}  // namespace

namespace faults {

// A negative count is raised to 0, so it fails the very first write instead of disarming the seam,
// which is what -1 means.
void failWritesAfter(int okWrites, Fault fault) {
  // Stored before the countdown, so a thread that sees the seam armed also sees the right code.
  g_faultCode = fault == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
  g_okWrites = okWrites < 0 ? 0 : okWrites;
}

void clear() { g_okWrites = -1; }

void setSkipSyncs(bool skip) { g_skipSyncs = skip; }

// Starts the numbering afresh: the first operation after this call reaches the hook as 1. An empty
// function removes the hook.
void setFileOperationHook(std::function<void(int)> hook) {
  g_fileOperations = 0;
  g_fileOperationHook = std::move(hook);
}

}  // namespace faults

namespace detail {

void beforeFileOperation() {
  if (g_fileOperationHook) g_fileOperationHook(++g_fileOperations);
}

// True means that the path is gone at the end, whoever removed it. A path that was not there
// succeeds at once and does not count as a file operation.
bool removeFile(const std::string& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is missing still counts as
  // present and is removed.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  beforeFileOperation();
  std::filesystem::remove(path, ec);
  return !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Removes the folder with its whole contents. However many files it holds, the hook is called
// once, before the first of them goes.
bool removeFolder(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  beforeFileOperation();
  std::filesystem::remove_all(path, ec);
  return !ec;
}

// On POSIX systems an existing file at `to` is replaced in one step. The attempt counts as a file
// operation even when it fails.
bool renameFile(const std::string& from, const std::string& to) {
  beforeFileOperation();
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// A skipped sync reports success, yet the hook still runs, so the numbering of operations is the
// same with and without syncs.
bool syncFile(int fd) {
  beforeFileOperation();
  return g_skipSyncs.load() || sys::syncFile(fd);
}

bool syncFolderOf(const std::string& path) {
  beforeFileOperation();
  return g_skipSyncs.load() || sys::syncFolderOf(path);
}

bool syncsSkipped() { return g_skipSyncs.load(); }

// Creates only the last level, so the parent must exist. The final test asks whether the folder is
// there, not who made it, so losing a race with another creator is still a success.
bool makeFolder(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  beforeFileOperation();
  std::filesystem::create_directory(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace detail

// ---- types ------------------------------------------------------------------------------------------------

namespace detail {

// The declared column type carries the field type and size in the table's schema, and
// fieldFromSqlType reads them back: a String of size 30 becomes VARCHAR(30). The texts of the two
// functions must stay in step, or existing tables lose their field types.
std::string sqlType(const FieldDef& f) {
  switch (f.type) {
    case FieldType::String: return "VARCHAR(" + std::to_string(f.size) + ")";
    case FieldType::Int16: return "SMALLINT";
    case FieldType::Int32: return "INTEGER";
    case FieldType::AutoInc: return "AUTOINC INTEGER";
    case FieldType::Float: return "DOUBLE";
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::Memo: return "MEMO TEXT(" + std::to_string(f.size) + ")";
    case FieldType::Date: return "DATE";
  }
  return "TEXT";
}

// The reverse of sqlType, ignoring the case of ASCII letters. Types with a size are matched by
// their beginning, the others as a whole; a type that sqlType does not produce for a field, such
// as INT or TEXT, gives nullopt.
std::optional<FieldDef> fieldFromSqlType(std::string name, std::string_view declared) {
  const std::string d = text::upperAscii(declared);
  auto sizeIn = [&]() {
    const auto open = d.find('(');
    if (open == std::string::npos) return 0;
    // atoi stops at the closing bracket, so "VARCHAR(30)" gives 30. Without a bracket the size is
    // 0.
    return std::atoi(d.c_str() + open + 1);
  };
  FieldDef f{std::move(name), FieldType::String, 0};
  if (d.rfind("VARCHAR", 0) == 0) {
    f.size = sizeIn();
  } else if (d == "SMALLINT") {
    f.type = FieldType::Int16;
  } else if (d == "INTEGER") {
    f.type = FieldType::Int32;
  } else if (d == "AUTOINC INTEGER") {
    f.type = FieldType::AutoInc;
  } else if (d == "DOUBLE") {
    f.type = FieldType::Float;
  } else if (d == "BOOLEAN") {
    f.type = FieldType::Boolean;
  } else if (d.rfind("MEMO TEXT", 0) == 0) {
    f.type = FieldType::Memo;
    f.size = sizeIn();
  } else if (d == "DATE") {
    f.type = FieldType::Date;
  } else {
    return std::nullopt;
  }
  return f;
}

Error keyViolation(const std::string& tableFile) {
  return Error(Error::Kind::KeyViolation, tableFile,
               "Naruszenie klucza: taki klucz już istnieje w zbiorze " + tableFile + ".");
}

// Doubles each quote inside the name, as SQL requires: a"b becomes "a""b". Without this a quote
// would end the identifier early.
std::string quoteIdent(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// ---- connection -------------------------------------------------------------------------------------------

namespace {

std::string reasonOf(int rc, sqlite3* db) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_FSYNC, 1034, gives 10,
  // which is SQLITE_IOERR. One case thus covers a whole family of codes.
  switch (rc & 0xFF) {
    case SQLITE_FULL: return "brak miejsca na dysku";
    case SQLITE_IOERR: return "błąd wejścia-wyjścia";
    case SQLITE_READONLY: return "zbiór tylko do odczytu";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "zbiór zablokowany przez inny program";
    case SQLITE_CANTOPEN: return "brak pliku lub brak dostępu";
    case SQLITE_NOTADB: return "plik nie jest zbiorem danych";
    case SQLITE_CORRUPT: return "zbiór uszkodzony";
    // Other codes take SQLite's own text: the connection's last message where there is a
    // connection, else the general text for the code.
    default: return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
}

// Turns a result code into the program's error. `kind` is what the caller was trying to do, and
// the code may override it: a duplicate key becomes a key violation, and trouble with the disk or
// a lock becomes a failed write.
Error makeError(int rc, sqlite3* db, const std::string& file, Error::Kind kind) {
  const int primary = rc & 0xFF;
  if (primary == SQLITE_CONSTRAINT) {
    // `rc` may be just the primary code, so the connection is asked for the extended one. Only
    // unique and primary key conflicts become key violations; other constraints go on below.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) return keyViolation(file);
  }
  const bool diskTrouble = primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
                           primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
  // A full disk met while running a query is thus reported as a failed write, not as a mistake in
  // the query. Failures to open or create keep their kind, since their messages already give the
  // reason.
  if (diskTrouble && kind != Error::Kind::CannotOpen && kind != Error::Kind::CannotCreate)
    kind = Error::Kind::WriteFailed;
  const std::string reason = reasonOf(rc, db);
  switch (kind) {
    case Error::Kind::CannotOpen: return Error(kind, file, "Nie można otworzyć zbioru " + file + ": " + reason + ".");
    case Error::Kind::CannotCreate: return Error(kind, file, "Nie można utworzyć zbioru " + file + ": " + reason + ".");
    case Error::Kind::Syntax: return Error(kind, file, "Błąd w zapytaniu do zbioru " + file + ": " + reason + ".");
    default: return Error(kind, file, "Błąd zapisu do zbioru " + file + ": " + reason + ".");
  }
}

}  // namespace

Connection::~Connection() { close(); }

// The source gives up its handle, so its destructor does not close the database that now belongs
// here.
Connection::Connection(Connection&& o) noexcept : db_(o.db_), tableFile_(std::move(o.tableFile_)) { o.db_ = nullptr; }

Connection& Connection::operator=(Connection&& o) noexcept {
  // Without this test, assigning a connection to itself would close its own handle.
  if (this != &o) {
    close();
    db_ = o.db_;
    tableFile_ = std::move(o.tableFile_);
    o.db_ = nullptr;
  }
  return *this;
}

void Connection::close() {
  if (db_) {
    // The v2 form accepts statements that are still unfinalized: SQLite then keeps the database
    // until the last of them is finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// Opens a table file through the shim and throws if that fails. Without `create` a missing file is
// an error.
Connection Connection::open(const std::string& path, const std::string& tableFile, bool create) {
  registerShim();
  Connection c;
  c.tableFile_ = tableFile;
  // A connection is used by one thread at a time (a read on a thread of its own opens its own), so SQLite need
  // not lock it at every call.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &c.db_, flags, kVfsName);
  if (rc != SQLITE_OK) {
    // SQLite usually leaves a handle even after a failed open, and its message lives there, so the
    // error is built before the handle is closed.
    Error e = makeError(rc, c.db_, tableFile, create ? Error::Kind::CannotCreate : Error::Kind::CannotOpen);
    c.close();
    throw e;
  }
  sqlite3_extended_result_codes(c.db_, 1);
  // A lock held by another connection is waited for up to 5000 milliseconds before SQLITE_BUSY is
  // reported.
  sqlite3_busy_timeout(c.db_, 5000);
  return c;
}

// Each call makes a separate, empty database that vanishes when its connection closes. `tableFile`
// is only the name used in later error messages.
Connection Connection::memory(const std::string& tableFile) {
  registerShim();
  Connection c;
  c.tableFile_ = tableFile;
  int rc =
      sqlite3_open_v2(":memory:", &c.db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kVfsName);
  if (rc != SQLITE_OK) {
    Error e = makeError(rc, c.db_, "", Error::Kind::CannotOpen);
    c.close();
    throw e;
  }
  sqlite3_extended_result_codes(c.db_, 1);
  sqlite3_busy_timeout(c.db_, 5000);
  return c;
}

void Connection::exec(const std::string& sql, Error::Kind kind) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
  // The message copy is not used, since error() asks the connection itself, but it belongs to the
  // caller and must be freed; freeing null does nothing.
  sqlite3_free(msg);
  if (rc != SQLITE_OK) throw error(rc, kind);
}

Statement Connection::prepare(std::string_view sql, Error::Kind kind) const {
  sqlite3_stmt* s = nullptr;
  // The length is passed along, so `sql` need not end in a zero byte. Only the first statement in
  // the text is compiled; the null last argument drops the rest.
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) throw error(rc, kind);
  return Statement(*this, s);
}

Error Connection::error(int rc, Error::Kind kind) const { return makeError(rc, db_, tableFile_, kind); }

Error Connection::error(int rc, Error::Kind kind, const std::string& tableFile) const {
  return makeError(rc, db_, tableFile, kind);
}

// ---- statement --------------------------------------------------------------------------------------------

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

// SQLite copies the text during the call, so `v` may go away at once.
void Statement::bind(int index, const Value& v) { bindValue(index, v, SQLITE_TRANSIENT); }

// Saves the copy: SQLite reads the text where it lies, so `v` must stay alive and unchanged until
// the parameter is bound again or cleared, or the statement is finalized.
void Statement::bindInPlace(int index, const Value& v) { bindValue(index, v, SQLITE_STATIC); }

// Parameters are numbered from 1. Dates are bound as integers and booleans as 1 or 0, the forms
// that column() turns back by field type; the lifetime argument matters for text alone.
void Statement::bindValue(int index, const Value& v, void (*textLifetime)(void*)) {
  int rc = SQLITE_OK;
  switch (v.kind()) {
    case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case Value::Kind::Integer:
    case Value::Kind::Date: rc = sqlite3_bind_int64(stmt_, index, v.asInteger()); break;
    case Value::Kind::Float: rc = sqlite3_bind_double(stmt_, index, v.asFloat()); break;
    case Value::Kind::Boolean: rc = sqlite3_bind_int(stmt_, index, v.asBoolean() ? 1 : 0); break;
    case Value::Kind::Text: {
      const std::string_view s = v.textView();
      rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), textLifetime);
      break;
    }
  }
  if (rc != SQLITE_OK) throw conn_->error(rc, Error::Kind::Syntax);
}

// True when a row is ready to be read, false when the statement has finished. It is not reset at
// the end, so the caller calls reset() before binding new values.
bool Statement::step(Error::Kind kind) {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Built before the reset, while the connection still describes this failure. The reset then ends
  // the failed run and lets the statement be used again.
  Error e = conn_->error(rc, kind);
  sqlite3_reset(stmt_);
  throw e;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // A reset alone keeps the old values; clearing makes a parameter that is not bound again null,
  // and drops pointers left by bindInPlace.
  sqlite3_clear_bindings(stmt_);
}

// The view points into SQLite's memory and ends with the next step, reset or finalization, so keep
// a copy if the text is needed longer. Null gives an empty view.
std::string_view Statement::columnText(int i) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  if (!p) return {};
  // The byte count is asked for after the text, so it is the length of the UTF-8 form just
  // fetched.
  return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
}

// Reads column `i`, counted from 0, as the given field type. An empty text comes back as a null
// value, so callers cannot tell the two apart.
Value Statement::column(int i, FieldType t) const {
  if (columnIsNull(i)) return {};
  switch (t) {
    case FieldType::String:
    case FieldType::Memo: {
      std::string_view s = columnText(i);
      if (s.empty()) return {};
      return Value(s);
    }
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc: return Value(columnInt(i));
    case FieldType::Float: return Value(columnDouble(i));
    case FieldType::Boolean: return Value(columnInt(i) != 0);
    case FieldType::Date: return Value::fromDateSerial(columnInt(i));
  }
  return {};
}

// Goes by the type SQLite stored, not by a declared one. Dates and booleans therefore come back as
// plain integers here; use the overload with a field type to get them as such.
Value Statement::column(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(columnInt(i));
    case SQLITE_FLOAT: return Value(columnDouble(i));
    case SQLITE_NULL: return {};
    default: {
      std::string_view s = columnText(i);
      if (s.empty()) return {};
      return Value(s);
    }
  }
}

}  // namespace detail
}  // namespace db
