// Queries: finding the tables a SELECT reads, and loading the result of the forward-only read
// (forwardquery.h) into the query's rows.
#include "query.h"

#include <cctype>

#include "forwardquery.h"
#include "store.h"
#include "text/polish.h"

namespace db {

namespace {

// Finds the table names in a SELECT, and loads the result of a query into rows. The text is cut
// into tokens, which tablesOfSql scans for the names after FROM and JOIN without parsing the rest.
// A Query collects folder, SQL and bound values; open() runs them and then records them as the
// dataset's source. loadQueryRows reads a ForwardQuery to its end and packs the rows into a new
// Store.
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
        // A doubled quote is part of the literal, so 'a''b' is read as one.
        if (sql[i] == '\'' && i + 1 < sql.size() && sql[i + 1] == '\'') i += 2;
        else if (sql[i++] == '\'') break;
      }
      // One token stands for the whole literal and its contents are dropped, so a FROM inside a
      // text is not taken for the keyword.
      out.push_back({"'", false});
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
    } else if (c == '"' || c == '[' || c == '`') {
      const char close = c == '[' ? ']' : c;
      const auto end = sql.find(close, i + 1);
      // A quoted name that is never closed runs to the end of the text; `i` then passes the end
      // and the loop stops.
      const std::size_t stop = end == std::string_view::npos ? sql.size() : end;
      out.push_back({std::string(sql.substr(i + 1, stop - i - 1)), true});
      i = stop + 1;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
      // Bytes from 0x80 up count as letters, which keeps a UTF-8 name with Polish letters in one
      // token. Numbers come out as identifiers too.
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

// Words that may follow a table name and so must not be taken for its alias or for another table.
bool isKeyword(const SqlToken& t) {
  static const char* const words[] = {"WHERE", "JOIN",    "INNER", "LEFT",   "RIGHT",     "OUTER",
                                      "CROSS", "NATURAL", "ON",    "ORDER",  "GROUP",     "HAVING",
                                      "UNION", "LIMIT",   "USING", "EXCEPT", "INTERSECT", "AS"};
  if (!t.identifier) return false;
  const std::string u = text::upperAscii(t.text);
  for (const char* w : words)
    if (u == w) return true;
  return false;
}

}  // namespace

std::vector<std::string> tablesOfSql(std::string_view sql) {
  const auto toks = tokenize(sql);
  std::vector<std::string> names;
  // Compares without case and keeps the spelling that came first.
  auto add = [&](const std::string& n) {
    for (const auto& x : names)
      if (text::equalNoCaseAscii(x, n)) return;
    names.push_back(n);
  };
  // Visits all tokens, also those inside parentheses, so the FROM of a sub-select is found without
  // recursion.
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (!toks[i].identifier) continue;
    const std::string u = text::upperAscii(toks[i].text);
    if (u == "JOIN") {
      if (i + 1 < toks.size() && toks[i + 1].identifier && !isKeyword(toks[i + 1])) add(toks[i + 1].text);
    } else if (u == "FROM") {
      // Walks the comma list: in FROM Notyqj AS n, Konta k WHERE it adds Notyqj, skips AS and n,
      // passes the comma, adds Konta, skips k and stops at WHERE.
      std::size_t j = i + 1;
      while (j < toks.size()) {
        if (!toks[j].identifier || isKeyword(toks[j])) break;  // "(" of a sub-select, or the end of the list
        add(toks[j].text);
        ++j;
        // AS is itself in the keyword list, so it must be stepped over before the alias test.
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
  // The rows held belong to the old folder.
  close();
  folder_ = std::move(folder);
}

void Query::setSql(std::string sql) {
  close();
  sql_ = std::move(sql);
  params_.clear();
}

// A position is kept under its number as text, in the same list as the named values.
void Query::bind(int position, const Value& value) { detail::setBinding(params_, std::to_string(position), value); }

void Query::bind(std::string_view name, const Value& value) {
  detail::setBinding(params_, detail::parameterKey(name), value);
}

void Query::clearBindings() { params_.clear(); }

void Query::open() {
  // Values bound while the query is open have no effect until it is closed and opened again.
  if (isOpen()) return;
  openQuerySource(folder_, sql_, params_);
  // Recorded after the query has run, so one that throws leaves no new source behind. The copies
  // keep later bind() calls out of it.
  source_ = std::make_unique<Source>();
  source_->kind = Source::Kind::Query;
  source_->folder = folder_;
  source_->sql = sql_;
  source_->params = params_;
}

namespace detail {

std::shared_ptr<Store> loadQueryRows(const std::string& folder, const std::string& sql,
                                     const std::vector<std::pair<std::string, Value>>& params) {
  ForwardQuery q(folder);
  q.setSql(sql);
  q.setBindings(params);
  q.open();
  // A reference into `q`, valid while `q` lives; the fields are asked for after open().
  const std::vector<FieldDef>& fields = q.fields();
  const int n = static_cast<int>(fields.size());
  auto store = std::make_shared<Store>(fields, q.tableFile());
  RowBuilder b(store->layout);
  while (q.next()) {
    b.begin();
    for (int i = 0; i < n; ++i) {
      if (q.isNull(i)) {
        // A null must be added too, as the builder counts fields by the calls made.
        b.addNull();
        continue;
      }
      switch (fields[static_cast<std::size_t>(i)].type) {
        case FieldType::String:
        case FieldType::Memo: b.addText(q.text(i)); break;
        case FieldType::Float: b.addReal(q.asFloat(i)); break;
        // Booleans are stored as 0 or 1, whatever nonzero number the file gives.
        case FieldType::Boolean: b.addInteger(q.asInteger(i) != 0 ? 1 : 0); break;
        default: b.addInteger(q.asInteger(i)); break;
      }
    }
    store->load(b.finish(store->arena), 0);
  }
  return store;
}

}  // namespace detail
}  // namespace db
