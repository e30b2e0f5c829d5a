// The forward read of a table file for a report.
#include "report/TableSource.h"

#include <cassert>

#include "db/table.h"
#include "report/DatasetSource.h"
#include "text/polish.h"

namespace report {

namespace {

// A field name as an SQL identifier (field names hold no double quotes).
std::string Quoted(const std::string& name) { return '"' + name + '"'; }

}  // namespace

// def_ is declared before q_, so the table definition is read while the folder is still whole, and
// only then is it moved away.
TableSource::TableSource(std::string folder, std::string fileName, std::string indexName)
    : def_(db::Table(folder, fileName).definition()), q_(std::move(folder)) {
  table_ = fileName;
  // The extension goes in any case of letters: "LINES.DB" gives "LINES", while a bare ".db" is
  // kept whole.
  if (table_.size() > 3 && text::equalNoCaseAscii(std::string_view(table_).substr(table_.size() - 3), ".db"))
    table_.resize(table_.size() - 3);
  std::vector<std::string> key;
  bool nocase = false;
  if (!indexName.empty()) {
    const db::IndexDef* found = nullptr;
    for (const db::IndexDef& ix : def_.indexes)
      if (text::equalNoCase(ix.name, indexName)) found = &ix;
    if (!found)
      throw db::Error(db::Error::Kind::CannotOpen, def_.fileName,
                      "Zbiór " + def_.fileName + " nie ma indeksu " + indexName + ".");
    key = found->fields;
    nocase = found->caseInsensitive;
  } else if (def_.primaryKey && !def_.fields.empty()) {
    // Without an index name the first field alone is the key; a table without a primary key is
    // read in rowid order.
    key.push_back(def_.fields.front().name);
  }
  orderBy_ = " ORDER BY ";
  // For a case-insensitive index on A and B the clause reads ORDER BY "A" COLLATE NOCASE, "B"
  // COLLATE NOCASE, rowid; the closing rowid settles ties.
  for (const std::string& f : key) orderBy_ += Quoted(f) + (nocase ? " COLLATE NOCASE, " : ", ");
  orderBy_ += "rowid";
}

bool TableSource::hasField(std::string_view name) const { return def_.fieldIndex(name) >= 0; }

Value TableSource::value(std::string_view name) const {
  assert(!eof_ && hasField(name));
  return toReportValue(q_.value(def_.fieldIndex(name)));
}

// A negative restrictField_ lets every row through. Otherwise kind and content must both agree:
// the text "5" does not match the number 5.
bool TableSource::inView() const {
  return restrictField_ < 0 || toReportValue(q_.value(restrictField_)) == restrictKey_;
}

void TableSource::skipOutOfView() {
  while (!eof_ && !inView()) eof_ = !q_.next();
}

void TableSource::first() {
  std::string sql = "SELECT * FROM " + table_;
  // The key narrows the read in SQL where the stored value compares as the report's value does; the rows are
  // still checked one by one as DatasetSource checks them.
  db::Value key;
  if (restrictField_ >= 0) {
    const db::FieldType type = def_.fields[static_cast<std::size_t>(restrictField_)].type;
    if (type != db::FieldType::Boolean && type != db::FieldType::Date) {
      // IS, unlike =, holds between two nulls; with = a null parameter would match no row.
      sql += " WHERE " + Quoted(def_.fields[static_cast<std::size_t>(restrictField_)].name) + " IS ?";
      if (restrictKey_.isText()) key = db::Value(restrictKey_.text());
      else if (restrictKey_.isNumber()) key = db::Value(restrictKey_.number());
    }
  }
  q_.setSql(sql + orderBy_);
  if (sql.find('?') != std::string::npos) q_.bind(1, key);
  q_.open();
  eof_ = !q_.next();
  skipOutOfView();
}

void TableSource::next() {
  if (eof_) return;
  eof_ = !q_.next();
  skipOutOfView();
}

// Runs the query again, so the source stands on the first row of the key or at eof. The name must
// belong to the table, as -1 stands for no restriction.
void TableSource::restrict(std::string_view name, const Value& key) {
  restrictField_ = def_.fieldIndex(name);
  assert(restrictField_ >= 0);
  restrictKey_ = key;
  first();
}

void TableSource::clearRestriction() {
  restrictField_ = -1;
  restrictKey_ = Value();
  first();
}

}  // namespace report
