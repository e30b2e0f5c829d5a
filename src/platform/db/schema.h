// Field and index definitions of the table engine. A table is described by a TableDef: its file name, its
// fields in order (name, type, width) and its indexes. The primary index is unnamed and lies on the first field;
// secondary indexes are named and may be unique, case-insensitive and composite. The same definitions describe
// the fields of cached datasets, query results and XML data packets.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace db {

enum class FieldType {
  String,   // text of at most `size` characters; longer texts are cut on assignment
  Int16,    // signed 16-bit integer
  Int32,    // signed 32-bit integer
  Float,    // 64-bit floating point
  AutoInc,  // 32-bit integer assigned on insert (highest + 1) when left empty
  Boolean,
  Memo,  // text of any length (`size` is only the declared block size)
  Date,  // a calendar day, kept as a day count (day 0 = 1899-12-30)
};

// "string", "int16", ... for messages and tests.
std::string_view fieldTypeName(FieldType t);

bool isIntegerType(FieldType t);  // Int16, Int32, AutoInc
bool isNumericType(FieldType t);  // the integer types and Float
bool isTextType(FieldType t);     // String, Memo

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;  // width in characters for String (and the declared size of a Memo); 0 otherwise

  friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

// "DOWOD string(15)", for messages and test failures.
std::ostream& operator<<(std::ostream& os, const FieldDef& f);

// Shorthands for the layouts: str("DOWOD", 15), i32("NRLP"), flt("KWOTA") ...
FieldDef str(std::string name, int size);
FieldDef i16(std::string name);
FieldDef i32(std::string name);
FieldDef flt(std::string name);
FieldDef autoinc(std::string name);
FieldDef boolean(std::string name);
FieldDef memo(std::string name, int size);
FieldDef date(std::string name);

struct IndexDef {
  std::string name;                 // never empty: the primary index is not listed among these
  std::vector<std::string> fields;  // in key order
  bool unique = false;
  bool caseInsensitive = false;

  friend bool operator==(const IndexDef&, const IndexDef&) = default;
};

struct TableDef {
  std::string fileName;  // "Notyqj.db"
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;  // secondary indexes
  bool primaryKey = true;         // the unnamed unique index on the first field

  // Position of a field by name without regard to case; -1 when absent.
  int fieldIndex(std::string_view name) const;
};

// Position of a field by name without regard to case; -1 when absent.
int findField(const std::vector<FieldDef>& fields, std::string_view name);

// "KONTO;SORTR;NRTRANS" -> {"KONTO", "SORTR", "NRTRANS"}; blanks around names are dropped.
std::vector<std::string> splitFieldList(std::string_view list);

// The table name inside a table file: the file name without its extension ("Notyqj.db" -> "Notyqj").
std::string tableNameOf(std::string_view fileName);

}  // namespace db
