// The column schemes of the reading windows: small tables in the company folder that keep, for each named scheme
// (a bank, a file layout), the work column chosen for every target field. Row ID n is scheme n, the scheme
// combo's item n; its fields Combo2 .. ComboN hold the choices (0 = "Brak", k = "Kol. k") of the column combos
// cxComboBox2 .. cxComboBoxN.
//
//   Bankimp30_szabl.db   bank statements   Combo2 .. Combo8    eleven schemes, written with their columns
//   Imp10_szabl.db       sales invoices    Combo2 .. Combo17   five schemes, three of them written with columns
//   Imp20_szabl.db       purchase invoices Combo2 .. Combo17   five schemes of zeros
//   ImpKontrahSzabl.db   contractors       Combo2 .. Combo10   four schemes of zeros
//
// A missing table is made complete with its rows or not at all (db::TableBuild).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/schema.h"

namespace db {
class Table;
}

namespace imports {

struct SchemeTable {
  std::string fileName;
  int lastCombo = 0;                   // the fields are Combo2 .. Combo<lastCombo>
  std::vector<std::string> items;      // the scheme combo's items; item n is the scheme with ID n
  std::vector<std::vector<int>> rows;  // the rows written at creation, row n with ID n, Combo2 onwards

  int comboCount() const { return lastCombo - 1; }
};

const SchemeTable& BankSchemes();
// Imp10_szabl.db for sales (document group 10), Imp20_szabl.db for purchases (group 20).
const SchemeTable& InvoiceSchemes(int docGroup);
const SchemeTable& ContractorSchemes();

// ID integer, then Combo2 .. Combo<lastCombo> integers; the primary index on ID.
db::TableDef SchemeLayout(const SchemeTable& schemes);

// Opens `table` on the scheme table of `folder` in ID order, first making it with its rows when it is missing.
// Returns "" or, when it cannot be made or opened, the message to show: the error's own text, an empty line and
// "Problem podczas próby utworzenia zbioru : " with the table's name (the table is then closed); a file that is
// there but cannot be read is never made anew: the damaged-table message naming it.
std::string OpenSchemeTable(db::Table& table, const std::string& folder, const SchemeTable& schemes);

// The column choices of scheme `id` (comboCount() of them, Combo2 first; a stored number outside 0 .. 25 counts
// as 0). A scheme without its row gets one of zeros. Throws db::Error when that row cannot be written.
std::vector<int> LoadScheme(db::Table& table, const SchemeTable& schemes, int id);

// Writes the choices into the row of scheme `id` (nothing when the table has no such row). Throws db::Error when
// the row cannot be written.
void SaveScheme(db::Table& table, const SchemeTable& schemes, int id, const std::vector<int>& choices);

}  // namespace imports
