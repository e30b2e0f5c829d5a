// Field and index definitions: names of types, shorthands and name look-ups.
#include "schema.h"

#include <ostream>

#include "sys/paths.h"
#include "text/polish.h"
#include "text/strings.h"

namespace db {

std::string_view fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::String: return "string";
    case FieldType::Int16: return "int16";
    case FieldType::Int32: return "int32";
    case FieldType::Float: return "float";
    case FieldType::AutoInc: return "autoinc";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Memo: return "memo";
    case FieldType::Date: return "date";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& os, const FieldDef& f) {
  os << f.name << ' ' << fieldTypeName(f.type);
  if (f.size > 0) os << '(' << f.size << ')';
  return os;
}

bool isIntegerType(FieldType t) { return t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::AutoInc; }

bool isNumericType(FieldType t) { return t == FieldType::Float || isIntegerType(t); }

bool isTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

FieldDef str(std::string name, int size) { return {std::move(name), FieldType::String, size}; }
FieldDef i16(std::string name) { return {std::move(name), FieldType::Int16, 0}; }
FieldDef i32(std::string name) { return {std::move(name), FieldType::Int32, 0}; }
FieldDef flt(std::string name) { return {std::move(name), FieldType::Float, 0}; }
FieldDef autoinc(std::string name) { return {std::move(name), FieldType::AutoInc, 0}; }
FieldDef boolean(std::string name) { return {std::move(name), FieldType::Boolean, 0}; }
FieldDef memo(std::string name, int size) { return {std::move(name), FieldType::Memo, size}; }
FieldDef date(std::string name) { return {std::move(name), FieldType::Date, 0}; }

int findField(const std::vector<FieldDef>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (text::equalNoCaseAscii(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

int TableDef::fieldIndex(std::string_view name) const { return findField(fields, name); }

std::vector<std::string> splitFieldList(std::string_view list) {
  std::vector<std::string> out;
  for (const std::string& part : text::split(list, ';'))
    if (const std::string_view name = text::trimmed(part, " "); !name.empty()) out.emplace_back(name);
  return out;
}

std::string tableNameOf(std::string_view fileName) {
  std::string name = sys::fileName(fileName);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace db
