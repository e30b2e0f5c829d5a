// The forward-only read: the table files of the SELECT attached read-only to a private in-memory connection,
// the statement prepared with its bound values and stepped one row at a time. Query loads its rows through it.
#include "forwardquery.h"

#include <charconv>

#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "connection.h"
#include "query.h"
#include "tablefile.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace db {

// One column of a row read ahead, as SQLite's own conversions give it.
struct ForwardQuery::Cell {
  int type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  long long integer;
  double real;
  std::uint32_t textAt, textLength;  // in the batch's texts
};

// The rows read ahead: a thread steps the statement and copies each row into batches, which it hands over
// through a short queue; the caller reads batch after batch and gives each back to be filled again, so the
// memory of a read is a few batches whatever its length.
struct ForwardQuery::Ahead {
  static constexpr std::size_t kRows = 2048;  // rows a batch
  static constexpr std::size_t kBatches = 4;  // batches filled or being filled at once

  struct Batch {
    std::vector<Cell> cells;  // rows one after the other
    std::string texts;
    std::size_t rows = 0;
  };

  Ahead(detail::Statement& statement, int columns) : statement_(statement), columns_(columns) {
    thread_ = std::thread([this] { run(); });
  }
  ~Ahead() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    // A read left early need not wait for SQLite to finish its step (ordering a year's lines, say).
    sqlite3_interrupt(sqlite3_db_handle(statement_.handle()));
    thread_.join();
  }
  Ahead(const Ahead&) = delete;
  Ahead& operator=(const Ahead&) = delete;

  // Moves to the next row; false at the end; the read's error when it failed there.
  bool next() {
    if (current_ && ++row_ < current_->rows) return true;
    std::unique_lock lock(mutex_);
    if (current_) {
      free_.push_back(std::move(current_));
      changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !full_.empty() || done_; });
    if (full_.empty()) {
      if (failed_) std::rethrow_exception(failed_);
      return false;
    }
    current_ = std::move(full_.front());
    full_.pop_front();
    changed_.notify_all();
    row_ = 0;
    return true;
  }
  // The column of the current row; a null before the first row and after the last, as SQLite's are.
  const Cell& cell(int column) const {
    static constexpr Cell none{SQLITE_NULL, 0, 0, 0, 0};
    if (!current_) return none;
    return current_->cells[row_ * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  }
  std::string_view text(const Cell& c) const {
    if (c.type == SQLITE_NULL) return {};
    if (c.type == SQLITE_FLOAT) {
      // A real's text is made only when it is asked for, as SQLite itself renders a real as text.
      char buf[64];
      sqlite3_snprintf(static_cast<int>(sizeof buf), buf, "%!.15g", c.real);
      const std::size_t column =
          static_cast<std::size_t>(&c - current_->cells.data()) % static_cast<std::size_t>(columns_);
      if (realTexts_.size() < static_cast<std::size_t>(columns_)) realTexts_.resize(static_cast<std::size_t>(columns_));
      realTexts_[column] = buf;
      return realTexts_[column];
    }
    return std::string_view(current_->texts).substr(c.textAt, c.textLength);
  }

 private:
  // The thread: the row open() read first, then every row after it.
  void run() {
    try {
      bool more = true;
      while (more) {
        std::unique_ptr<Batch> batch;
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [this] { return stop_ || !free_.empty() || made_ < kBatches; });
          if (stop_) return;
          if (!free_.empty()) {
            batch = std::move(free_.back());
            free_.pop_back();
          } else {
            batch = std::make_unique<Batch>();
            ++made_;
          }
        }
        batch->cells.clear();
        batch->texts.clear();
        batch->rows = 0;
        while (batch->rows < kRows && more) {
          copyRow(*batch);
          ++batch->rows;
          more = statement_.step(Error::Kind::Syntax);
        }
        std::lock_guard lock(mutex_);
        full_.push_back(std::move(batch));
        changed_.notify_all();
      }
    } catch (...) {
      std::lock_guard lock(mutex_);
      failed_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }
  void copyRow(Batch& b) {
    sqlite3_stmt* st = statement_.handle();
    for (int i = 0; i < columns_; ++i) {
      Cell c{sqlite3_column_type(st, i), 0, 0, 0, 0};
      if (c.type != SQLITE_NULL) {
        // The type first, then SQLite's conversions of the value, as the columns of the statement give them. A
        // number's text is SQLite's too: a whole number's decimal digits are written here, a real's are made when
        // asked for (text()); SQLite's own stringify of every number costs more than the rest of the copy.
        c.integer = sqlite3_column_int64(st, i);
        c.real = sqlite3_column_double(st, i);
        c.textAt = static_cast<std::uint32_t>(b.texts.size());
        if (c.type == SQLITE_INTEGER) {
          char digits[24];
          const auto r = std::to_chars(digits, digits + sizeof digits, c.integer);
          b.texts.append(digits, r.ptr);
          c.textLength = static_cast<std::uint32_t>(r.ptr - digits);
        } else if (c.type != SQLITE_FLOAT) {
          const std::string_view t = statement_.columnText(i);
          c.textLength = static_cast<std::uint32_t>(t.size());
          b.texts.append(t);
        }
      }
      b.cells.push_back(c);
    }
  }

  detail::Statement& statement_;
  const int columns_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Batch>> full_;   // filled, in the order read
  std::vector<std::unique_ptr<Batch>> free_;  // given back
  std::size_t made_ = 0;
  bool stop_ = false, done_ = false;
  std::exception_ptr failed_;
  // The caller's side.
  std::unique_ptr<Batch> current_;
  mutable std::vector<std::string> realTexts_;  // by column: the text of a real asked for as text
  std::size_t row_ = 0;
};

struct ForwardQuery::State {
  detail::Connection connection;
  std::unique_ptr<detail::Statement> statement;
  std::vector<FieldDef> fields;
  std::string mainFile;
  bool pending = false;  // the first row was read by open() and not handed out yet
  bool ended = false;
  std::unique_ptr<Ahead> ahead;  // ends (its thread stopped) before the statement it reads
};

namespace detail {

std::string parameterKey(std::string_view name) {
  if (!name.empty() && (name.front() == ':' || name.front() == '@' || name.front() == '$')) return std::string(name);
  std::string key = ":";
  key += name;
  return key;
}

void setBinding(std::vector<std::pair<std::string, Value>>& params, std::string key, const Value& value) {
  for (auto& p : params)
    if (text::equalNoCaseAscii(p.first, key)) {
      p.second = value;
      return;
    }
  params.emplace_back(std::move(key), value);
}

}  // namespace detail

ForwardQuery::ForwardQuery() = default;
ForwardQuery::ForwardQuery(std::string folder) : folder_(std::move(folder)) {}
ForwardQuery::~ForwardQuery() = default;
ForwardQuery::ForwardQuery(ForwardQuery&&) noexcept = default;
ForwardQuery& ForwardQuery::operator=(ForwardQuery&&) noexcept = default;

void ForwardQuery::setFolder(std::string folder) {
  close();
  folder_ = std::move(folder);
}

void ForwardQuery::setSql(std::string sql) {
  close();
  sql_ = std::move(sql);
  params_.clear();
}

void ForwardQuery::bind(int position, const Value& value) {
  detail::setBinding(params_, std::to_string(position), value);
}

void ForwardQuery::bind(std::string_view name, const Value& value) {
  detail::setBinding(params_, detail::parameterKey(name), value);
}

void ForwardQuery::setBindings(std::vector<std::pair<std::string, Value>> bindings) { params_ = std::move(bindings); }

void ForwardQuery::close() { state_.reset(); }

namespace {

// Attaches a table file as `schema`. A file SQLite cannot attach or read gives the reason SQLite gives (damaged,
// no table file ...), naming it.
void attachFile(detail::Connection& c, const std::string& schema, const std::string& path, const std::string& file) {
  sqlite3_stmt* a = nullptr;
  int rc = sqlite3_prepare_v2(c.handle(), ("ATTACH DATABASE ? AS " + schema).c_str(), -1, &a, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(a, 1, path.c_str(), -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(a);
  sqlite3_finalize(a);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw c.error(rc, Error::Kind::CannotOpen, file);
}

// Attaches the file of the query's i-th table as schema "t<i>", under the table's name.
void attachTable(detail::Connection& c, const std::string& folder, const std::string& table, std::size_t i) {
  const std::string file = table + ".db";
  const std::string path = sys::resolvePath(sys::joinPath(folder, file));
  if (!sys::fileExists(path)) throw detail::missingTableFile(file);
  std::string schema = "t";
  schema += std::to_string(i);
  attachFile(c, schema, path, file);
  const std::string inner = detail::firstTableName(c, file, schema).value_or(std::string());
  if (inner.empty()) throw detail::noTableInFile(file);
  if (!text::equalNoCaseAscii(inner, table))  // a file whose table carries another name
    c.exec("CREATE TEMP VIEW " + detail::quoteIdent(table) + " AS SELECT * FROM " + schema + "." +
               detail::quoteIdent(inner),
           Error::Kind::CannotOpen);
}

// The prepared statement of the query; `inQuery` opens the message of its errors.
sqlite3_stmt* prepareQuery(detail::Connection& c, const std::string& sql, const std::string& mainFile,
                           const std::string& inQuery) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(c.handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
  if (rc != SQLITE_OK || !raw) {
    const std::string why = rc != SQLITE_OK ? sqlite3_errmsg(c.handle()) : "puste zapytanie";
    if (raw) sqlite3_finalize(raw);
    throw Error(Error::Kind::Syntax, mainFile, inQuery + why + ".");
  }
  return raw;
}

// Binds each value by its position ("1" ...) or its name; a parameter the statement lacks is an error.
void bindParameters(detail::Statement& statement, sqlite3_stmt* raw,
                    const std::vector<std::pair<std::string, Value>>& params, const std::string& mainFile,
                    const std::string& inQuery) {
  for (const auto& [key, value] : params) {
    int index = 0;
    if (!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) index = std::stoi(key);
    else index = sqlite3_bind_parameter_index(raw, key.c_str());
    if (index <= 0 || index > sqlite3_bind_parameter_count(raw))
      throw Error(Error::Kind::Syntax, mainFile, inQuery + "nieznany parametr " + key + ".");
    statement.bind(index, value);
  }
}

// The fields of the result: a repeated column name gets "_1", "_2" ...; a column without a declared type takes
// the type of its value in the first row (read when `firstRow`), a text when there is none.
std::vector<FieldDef> resultFields(sqlite3_stmt* raw, int n, bool firstRow) {
  std::vector<FieldDef> fields;
  for (int i = 0; i < n; ++i) {
    std::string name = sqlite3_column_name(raw, i);
    for (int k = 1; findField(fields, name) >= 0; ++k)
      name = std::string(sqlite3_column_name(raw, i)) + "_" + std::to_string(k);
    const char* decl = sqlite3_column_decltype(raw, i);
    std::optional<FieldDef> f = decl ? detail::fieldFromSqlType(name, decl) : std::nullopt;
    if (!f) {
      const int t = firstRow ? sqlite3_column_type(raw, i) : SQLITE_NULL;
      if (t == SQLITE_INTEGER) f = FieldDef{name, FieldType::Int32, 0};
      else if (t == SQLITE_FLOAT) f = FieldDef{name, FieldType::Float, 0};
      else if (t == SQLITE_BLOB) f = FieldDef{name, FieldType::Memo, 0};
      else f = FieldDef{name, FieldType::String, 255};
    }
    fields.push_back(*f);
  }
  return fields;
}

}  // namespace

void ForwardQuery::open() {
  using detail::Connection;
  using detail::Statement;
  close();
  const auto tables = tablesOfSql(sql_);
  auto st = std::make_unique<State>();
  st->mainFile = tables.empty() ? std::string() : tables.front() + ".db";
  st->connection = Connection::memory();
  st->connection.setTableFile(st->mainFile);
  Connection& c = st->connection;
  for (std::size_t i = 0; i < tables.size(); ++i) attachTable(c, folder_, tables[i], i);
  c.exec("PRAGMA query_only = 1", Error::Kind::CannotOpen);
  const std::string inQuery =
      st->mainFile.empty() ? std::string("Błąd w zapytaniu: ") : "Błąd w zapytaniu do zbioru " + st->mainFile + ": ";

  sqlite3_stmt* raw = prepareQuery(c, sql_, st->mainFile, inQuery);
  st->statement = std::make_unique<Statement>(c, raw);
  if (!sqlite3_stmt_readonly(raw))
    throw Error(Error::Kind::Syntax, st->mainFile, inQuery + "zapytanie może tylko odczytywać dane.");
  bindParameters(*st->statement, raw, params_, st->mainFile, inQuery);
  // The first row is read here, so that a computed column can take the type of its first value.
  st->pending = st->statement->step(Error::Kind::Syntax);
  st->ended = !st->pending;

  const int n = st->statement->columnCount();
  st->fields = resultFields(raw, n, st->pending);
  if (readAhead_ && st->pending) {
    st->pending = false;
    st->ahead = std::make_unique<Ahead>(*st->statement, n);
  }
  state_ = std::move(st);
}

const ForwardQuery::Cell* ForwardQuery::aheadCell(int column) const {
  return state_->ahead ? &state_->ahead->cell(column) : nullptr;
}

bool ForwardQuery::next() {
  if (!state_ || state_->ended) return false;
  if (state_->ahead) {
    try {
      if (state_->ahead->next()) return true;
    } catch (...) {
      state_->ended = true;
      throw;
    }
    state_->ended = true;
    return false;
  }
  if (state_->pending) {
    state_->pending = false;
    return true;
  }
  if (state_->statement->step(Error::Kind::Syntax)) return true;
  state_->ended = true;
  return false;
}

const std::vector<FieldDef>& ForwardQuery::fields() const {
  static const std::vector<FieldDef> none;
  return state_ ? state_->fields : none;
}

int ForwardQuery::fieldIndex(std::string_view name) const {
  const int i = findField(fields(), name);
  if (i < 0) {
    const std::string& f = tableFile();
    std::string msg = "Pole '" + std::string(name) + "' nie istnieje";
    if (!f.empty()) msg += " w zbiorze " + f;
    throw Error(Error::Kind::FieldNotFound, f, msg + ".");
  }
  return i;
}

const std::string& ForwardQuery::tableFile() const {
  static const std::string none;
  return state_ ? state_->mainFile : none;
}

bool ForwardQuery::isNull(int column) const {
  if (const Cell* c = aheadCell(column)) return c->type == SQLITE_NULL;
  return state_->statement->columnIsNull(column);
}

std::string_view ForwardQuery::text(int column) const {
  if (const Cell* c = aheadCell(column)) return state_->ahead->text(*c);
  return state_->statement->columnText(column);
}

double ForwardQuery::asFloat(int column) const {
  if (const Cell* c = aheadCell(column)) return c->real;
  return state_->statement->columnDouble(column);
}

long long ForwardQuery::asInteger(int column) const {
  if (const Cell* c = aheadCell(column)) return c->integer;
  return state_->statement->columnInt(column);
}

Value ForwardQuery::value(int column) const {
  const FieldType type = state_->fields[static_cast<std::size_t>(column)].type;
  const Cell* c = aheadCell(column);
  if (!c) return state_->statement->column(column, type);
  if (c->type == SQLITE_NULL) return {};
  switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
      const std::string_view s = state_->ahead->text(*c);
      if (s.empty()) return {};
      return Value(s);
    }
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc: return Value(c->integer);
    case FieldType::Float: return Value(c->real);
    case FieldType::Boolean: return Value(c->integer != 0);
    case FieldType::Date: return Value::fromDateSerial(c->integer);
  }
  return {};
}

}  // namespace db
