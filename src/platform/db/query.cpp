// Queries: finding the tables a SELECT reads, attaching their files to a private in-memory connection,
// binding values and loading the result.
#include "query.h"

#include <cctype>

#include "connection.h"
#include "store.h"
#include "tablefile.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace db {

namespace {

struct SqlToken {
  std::string text;  // identifier (unquoted) or one character of punctuation
  bool identifier = false;
};

std::vector<SqlToken> tokenize(std::string_view sql) {
  std::vector<SqlToken> out;
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '\'') {  // text literal
      ++i;
      while (i < sql.size()) {
        if (sql[i] == '\'' && i + 1 < sql.size() && sql[i + 1] == '\'') i += 2;
        else if (sql[i++] == '\'') break;
      }
      out.push_back({"'", false});
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
    } else if (c == '"' || c == '[' || c == '`') {
      const char close = c == '[' ? ']' : c;
      const auto end = sql.find(close, i + 1);
      const std::size_t stop = end == std::string_view::npos ? sql.size() : end;
      out.push_back({std::string(sql.substr(i + 1, stop - i - 1)), true});
      i = stop + 1;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      std::size_t j = i;
      while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' ||
                                static_cast<unsigned char>(sql[j]) >= 0x80))
        ++j;
      out.push_back({std::string(sql.substr(i, j - i)), true});
      i = j;
    } else {
      out.push_back({std::string(1, c), false});
      ++i;
    }
  }
  return out;
}

bool isKeyword(const SqlToken& t) {
  static const char* const words[] = {"WHERE", "JOIN",  "INNER", "LEFT",  "RIGHT", "OUTER", "CROSS",  "NATURAL",
                                      "ON",    "ORDER", "GROUP", "HAVING", "UNION", "LIMIT", "USING", "EXCEPT",
                                      "INTERSECT", "AS"};
  if (!t.identifier) return false;
  const std::string u = text::upperAscii(t.text);
  for (const char* w : words)
    if (u == w) return true;
  return false;
}

std::string paramKey(std::string_view name) {
  if (!name.empty() && (name.front() == ':' || name.front() == '@' || name.front() == '$')) return std::string(name);
  std::string key = ":";
  key += name;
  return key;
}

}  // namespace

std::vector<std::string> tablesOfSql(std::string_view sql) {
  const auto toks = tokenize(sql);
  std::vector<std::string> names;
  auto add = [&](const std::string& n) {
    for (const auto& x : names)
      if (text::equalNoCaseAscii(x, n)) return;
    names.push_back(n);
  };
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (!toks[i].identifier) continue;
    const std::string u = text::upperAscii(toks[i].text);
    if (u == "JOIN") {
      if (i + 1 < toks.size() && toks[i + 1].identifier && !isKeyword(toks[i + 1])) add(toks[i + 1].text);
    } else if (u == "FROM") {
      std::size_t j = i + 1;
      while (j < toks.size()) {
        if (!toks[j].identifier || isKeyword(toks[j])) break;  // "(" of a sub-select, or the end of the list
        add(toks[j].text);
        ++j;
        if (j < toks.size() && toks[j].identifier && text::upperAscii(toks[j].text) == "AS") ++j;
        if (j < toks.size() && toks[j].identifier && !isKeyword(toks[j])) ++j;  // alias
        if (j < toks.size() && !toks[j].identifier && toks[j].text == ",") {
          ++j;
          continue;
        }
        break;
      }
    }
  }
  return names;
}

Query::Query() = default;

Query::Query(std::string folder) : folder_(std::move(folder)) {}

void Query::setFolder(std::string folder) {
  close();
  folder_ = std::move(folder);
}

void Query::setSql(std::string sql) {
  close();
  sql_ = std::move(sql);
  params_.clear();
}

void Query::bind(int position, const Value& value) {
  const std::string key = std::to_string(position);
  for (auto& p : params_)
    if (p.first == key) {
      p.second = value;
      return;
    }
  params_.emplace_back(key, value);
}

void Query::bind(std::string_view name, const Value& value) {
  const std::string key = paramKey(name);
  for (auto& p : params_)
    if (text::equalNoCaseAscii(p.first, key)) {
      p.second = value;
      return;
    }
  params_.emplace_back(key, value);
}

void Query::clearBindings() { params_.clear(); }

void Query::open() {
  if (isOpen()) return;
  openQuerySource(folder_, sql_, params_);
  source_ = std::make_unique<Source>();
  source_->kind = Source::Kind::Query;
  source_->folder = folder_;
  source_->sql = sql_;
  source_->params = params_;
}

void Dataset::setProvider(const Query& query) {
  close();
  source_ = std::make_unique<Source>();
  source_->kind = Source::Kind::Query;
  source_->folder = query.folder();
  source_->sql = query.sql();
  source_->params = query.bindings();
}

namespace detail {

std::shared_ptr<Store> loadQueryRows(const std::string& folder, const std::string& sql,
                                     const std::vector<std::pair<std::string, Value>>& params) {
  const auto tables = tablesOfSql(sql);
  const std::string mainFile = tables.empty() ? std::string() : tables.front() + ".db";
  Connection c = Connection::memory(mainFile);  // errors of the query name its (first) table
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::string file = tables[i] + ".db";
    const std::string path = sys::resolvePath(sys::joinPath(folder, file));
    if (!sys::fileExists(path)) throw missingTableFile(file);
    std::string schema = "t";
    schema += std::to_string(i);
    {
      sqlite3_stmt* a = nullptr;
      int rc = sqlite3_prepare_v2(c.handle(), ("ATTACH DATABASE ? AS " + schema).c_str(), -1, &a, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_bind_text(a, 1, path.c_str(), -1, SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = sqlite3_step(a);
      sqlite3_finalize(a);
      if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw c.error(rc, Error::Kind::CannotOpen, file);
    }
    // The table inside; a file SQLite cannot read raises the reason it gives (damaged, no table file ...).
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
      c.exec("CREATE TEMP VIEW " + quoteIdent(tables[i]) + " AS SELECT * FROM " + schema + "." + quoteIdent(inner),
             Error::Kind::CannotOpen);
  }
  c.exec("PRAGMA query_only = 1", Error::Kind::CannotOpen);
  const std::string inQuery = mainFile.empty() ? std::string("Błąd w zapytaniu: ") : "Błąd w zapytaniu do zbioru " + mainFile + ": ";

  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(c.handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
  if (rc != SQLITE_OK || !raw) {
    const std::string why = rc != SQLITE_OK ? sqlite3_errmsg(c.handle()) : "puste zapytanie";
    if (raw) sqlite3_finalize(raw);
    throw Error(Error::Kind::Syntax, mainFile, inQuery + why + ".");
  }
  Statement s(c, raw);
  if (!sqlite3_stmt_readonly(raw))
    throw Error(Error::Kind::Syntax, mainFile, inQuery + "zapytanie może tylko odczytywać dane.");
  for (const auto& [key, value] : params) {
    int index = 0;
    if (!key.empty() && std::isdigit(static_cast<unsigned char>(key.front()))) index = std::stoi(key);
    else index = sqlite3_bind_parameter_index(raw, key.c_str());
    if (index <= 0 || index > sqlite3_bind_parameter_count(raw))
      throw Error(Error::Kind::Syntax, mainFile, inQuery + "nieznany parametr " + key + ".");
    s.bind(index, value);
  }
  bool have = s.step(Error::Kind::Syntax);

  const int n = s.columnCount();
  std::vector<FieldDef> fields;
  for (int i = 0; i < n; ++i) {
    std::string name = sqlite3_column_name(raw, i);
    for (int k = 1; findField(fields, name) >= 0; ++k) name = std::string(sqlite3_column_name(raw, i)) + "_" + std::to_string(k);
    const char* decl = sqlite3_column_decltype(raw, i);
    std::optional<FieldDef> f = decl ? fieldFromSqlType(name, decl) : std::nullopt;
    if (!f) {
      const int t = have ? sqlite3_column_type(raw, i) : SQLITE_NULL;
      if (t == SQLITE_INTEGER) f = FieldDef{name, FieldType::Int32, 0};
      else if (t == SQLITE_FLOAT) f = FieldDef{name, FieldType::Float, 0};
      else if (t == SQLITE_BLOB) f = FieldDef{name, FieldType::Memo, 0};
      else f = FieldDef{name, FieldType::String, 255};
    }
    fields.push_back(*f);
  }
  auto store = std::make_shared<Store>(fields, mainFile);
  RowBuilder b(store->layout);
  while (have) {
    b.begin();
    for (int i = 0; i < n; ++i) {
      if (sqlite3_column_type(raw, i) == SQLITE_NULL) {
        b.addNull();
        continue;
      }
      switch (fields[static_cast<std::size_t>(i)].type) {
        case FieldType::String:
        case FieldType::Memo: b.addText(s.columnText(i)); break;
        case FieldType::Float: b.addReal(sqlite3_column_double(raw, i)); break;
        case FieldType::Boolean: b.addInteger(sqlite3_column_int64(raw, i) != 0 ? 1 : 0); break;
        default: b.addInteger(sqlite3_column_int64(raw, i)); break;
      }
    }
    store->load(b.finish(store->arena), 0);
    have = s.step(Error::Kind::Syntax);
  }
  return store;
}

}  // namespace detail
}  // namespace db
