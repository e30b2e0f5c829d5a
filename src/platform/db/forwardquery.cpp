// The forward-only read: the table files of the SELECT attached read-only to a private in-memory connection,
// the statement prepared with its bound values and stepped one row at a time. Query loads its rows through it.
#include "forwardquery.h"

#include <cctype>

#include "connection.h"
#include "query.h"
#include "tablefile.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace db {

struct ForwardQuery::State {
  detail::Connection connection;
  std::unique_ptr<detail::Statement> statement;
  std::vector<FieldDef> fields;
  std::string mainFile;
  bool pending = false;  // the first row was read by open() and not handed out yet
  bool ended = false;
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

void ForwardQuery::bind(int position, const Value& value) { detail::setBinding(params_, std::to_string(position), value); }

void ForwardQuery::bind(std::string_view name, const Value& value) {
  detail::setBinding(params_, detail::parameterKey(name), value);
}

void ForwardQuery::setBindings(std::vector<std::pair<std::string, Value>> bindings) { params_ = std::move(bindings); }

void ForwardQuery::close() { state_.reset(); }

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
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string file = tables[i] + ".db";
    const std::string path = sys::resolvePath(sys::joinPath(folder_, file));
    if (!sys::fileExists(path)) throw detail::missingTableFile(file);
    std::string schema = "t";
    schema += std::to_string(i);
    // A file SQLite cannot attach or read gives the reason SQLite gives (damaged, no table file ...), naming it.
    {
      sqlite3_stmt* a = nullptr;
      int rc = sqlite3_prepare_v2(c.handle(), ("ATTACH DATABASE ? AS " + schema).c_str(), -1, &a, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_bind_text(a, 1, path.c_str(), -1, SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = sqlite3_step(a);
      sqlite3_finalize(a);
      if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw c.error(rc, Error::Kind::CannotOpen, file);
    }
    std::string inner;
    {
      const std::string sql = "SELECT name FROM " + schema +
                              ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                              "ORDER BY rowid LIMIT 1";
      sqlite3_stmt* n = nullptr;
      int rc = sqlite3_prepare_v2(c.handle(), sql.c_str(), -1, &n, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_step(n);
      if (rc == SQLITE_ROW) inner = reinterpret_cast<const char*>(sqlite3_column_text(n, 0));
      sqlite3_finalize(n);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw c.error(rc, Error::Kind::CannotOpen, file);
    }
    if (inner.empty())
      throw Error(Error::Kind::CannotOpen, file, "Nie można otworzyć zbioru " + file + ": plik nie zawiera tabeli.");
    if (!text::equalNoCaseAscii(inner, tables[i]))  // a file whose table carries another name
      c.exec("CREATE TEMP VIEW " + detail::quoteIdent(tables[i]) + " AS SELECT * FROM " + schema + "." +
                 detail::quoteIdent(inner),
             Error::Kind::CannotOpen);
  }
  c.exec("PRAGMA query_only = 1", Error::Kind::CannotOpen);
  const std::string inQuery =
      st->mainFile.empty() ? std::string("Błąd w zapytaniu: ") : "Błąd w zapytaniu do zbioru " + st->mainFile + ": ";

  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(c.handle(), sql_.c_str(), static_cast<int>(sql_.size()), &raw, nullptr);
  if (rc != SQLITE_OK || !raw) {
    const std::string why = rc != SQLITE_OK ? sqlite3_errmsg(c.handle()) : "puste zapytanie";
    if (raw) sqlite3_finalize(raw);
    throw Error(Error::Kind::Syntax, st->mainFile, inQuery + why + ".");
  }
  st->statement = std::make_unique<Statement>(c, raw);
  if (!sqlite3_stmt_readonly(raw))
    throw Error(Error::Kind::Syntax, st->mainFile, inQuery + "zapytanie może tylko odczytywać dane.");
  for (const auto& [key, value] : params_) {
    int index = 0;
    if (!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) index = std::stoi(key);
    else index = sqlite3_bind_parameter_index(raw, key.c_str());
    if (index <= 0 || index > sqlite3_bind_parameter_count(raw))
      throw Error(Error::Kind::Syntax, st->mainFile, inQuery + "nieznany parametr " + key + ".");
    st->statement->bind(index, value);
  }
  // The first row is read here, so that a computed column can take the type of its first value.
  st->pending = st->statement->step(Error::Kind::Syntax);
  st->ended = !st->pending;

  const int n = st->statement->columnCount();
  for (int i = 0; i < n; ++i) {
    std::string name = sqlite3_column_name(raw, i);
    for (int k = 1; findField(st->fields, name) >= 0; ++k)
      name = std::string(sqlite3_column_name(raw, i)) + "_" + std::to_string(k);
    const char* decl = sqlite3_column_decltype(raw, i);
    std::optional<FieldDef> f = decl ? detail::fieldFromSqlType(name, decl) : std::nullopt;
    if (!f) {
      const int t = st->pending ? sqlite3_column_type(raw, i) : SQLITE_NULL;
      if (t == SQLITE_INTEGER) f = FieldDef{name, FieldType::Int32, 0};
      else if (t == SQLITE_FLOAT) f = FieldDef{name, FieldType::Float, 0};
      else if (t == SQLITE_BLOB) f = FieldDef{name, FieldType::Memo, 0};
      else f = FieldDef{name, FieldType::String, 255};
    }
    st->fields.push_back(*f);
  }
  state_ = std::move(st);
}

bool ForwardQuery::next() {
  if (!state_ || state_->ended) return false;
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

bool ForwardQuery::isNull(int column) const { return state_->statement->columnIsNull(column); }

std::string_view ForwardQuery::text(int column) const { return state_->statement->columnText(column); }

double ForwardQuery::asFloat(int column) const { return state_->statement->columnDouble(column); }

long long ForwardQuery::asInteger(int column) const { return state_->statement->columnInt(column); }

Value ForwardQuery::value(int column) const {
  return state_->statement->column(column, state_->fields[static_cast<std::size_t>(column)].type);
}

}  // namespace db
