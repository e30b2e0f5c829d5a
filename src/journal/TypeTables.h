// The sales and purchase transaction type tables of the SYSTEM folder: which table a document reads by its year
// and group, their layouts (a code and its description, primary index on the code), and the built-in rows of the
// tables of 2015 and later, which the document window creates when they are missing. The two tables of the
// earlier years ship with the program (data/SYSTEM).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentPosting.h"
#include "db/schema.h"

namespace db {
class Table;
}

// The shipped tables of the earlier years.
inline constexpr std::string_view ShippedSalesTypeTable = "Typ_sprzedaz.db";
inline constexpr std::string_view ShippedPurchaseTypeTable = "Typ_Zakupy.db";

// The sales type table of a sales document (groups 10..15 and 70) of `year`: the shipped table before 2015; from
// 2015 "Typ_sprzedaz17OO.db" for group 13, "Typ_sprzedaz17EU.db" for group 14, "Typ_sprzedaz17a.db" otherwise.
std::string SalesTypeTableName(int year, int group);
// The purchase type table of `year`: the shipped table before 2017, "Typ_Zakupy17.db" from 2017.
std::string PurchaseTypeTableName(int year);

// Layouts: TYPSPRZ string 5 or TYPZAK string 1, then OPIS string 150; primary index on the code.
db::TableDef SalesTypeLayout(std::string_view fileName);
db::TableDef PurchaseTypeLayout(std::string_view fileName);

struct TypeRow {
  std::string_view code;
  std::string_view description;
};
// The built-in rows of a table the program creates, in their order; empty for any other table name.
const std::vector<TypeRow>& BuiltInTypeRows(std::string_view fileName);

// Opens the type table `fileName` of `systemFolder` in `table`; a built-in table that is missing, or there without
// rows, is built first with its rows, and appears only complete (a description longer than the field keeps its
// first 150 characters). A failed creation is
// returned as the warning to show (the error's text, an empty line, "Problem podczas próby utworzenia zbioru : "
// and the name), and so is a built-in table whose file is there but cannot be read (the damaged-table message):
// it is never built anew over. A table that cannot be opened is left closed.
std::optional<Notice> OpenTypeTable(db::Table& table, const std::string& systemFolder, const std::string& fileName);
