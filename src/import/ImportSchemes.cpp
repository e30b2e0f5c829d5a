// The scheme tables of the reading windows: their layouts, the rows they are made with, loading and saving a
// scheme.
#include "ImportSchemes.h"

#include "CompanyYear.h"
#include "DelimitedReader.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"

namespace imports {

namespace {

std::vector<std::vector<int>> zeros(std::size_t rows, int comboCount) {
  return std::vector<std::vector<int>>(rows, std::vector<int>(static_cast<std::size_t>(comboCount), 0));
}

std::string comboField(int combo) { return "Combo" + std::to_string(combo); }

bool findScheme(db::Table& table, int id) { return table.findKey({db::Value(id)}); }

}  // namespace

const SchemeTable& BankSchemes() {
  static const SchemeTable schemes{
      "Bankimp30_szabl.db",
      8,
      {"Brak wyboru", "ALIOR", "PKO BP", "SKOK Stefczyka", "Millenium", "PEKAO SA", "BZ WBK", "PayPal - płatności",
       "Allegro - płatności", "Tpay - płatności", "Inne banki"},
      {{0, 0, 0, 0, 0, 0, 0},
       {5, 1, 10, 20, 9, 0, 14},
       {1, 4, 0, 0, 5, 0, 3},
       {2, 10, 0, 0, 6, 0, 9},
       {2, 6, 7, 10, 8, 9, 5},
       {1, 8, 9, 10, 4, 0, 7},
       {0, 0, 0, 0, 0, 0, 0},
       {1, 16, 0, 0, 6, 0, 0},
       {1, 6, 7, 0, 9, 0, 0},
       {11, 10, 17, 15, 5, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}}};
  return schemes;
}

const SchemeTable& InvoiceSchemes(int docGroup) {
  static const std::vector<std::string> items = {"Brak wyboru", "Schemat 1", "Schemat 2", "Schemat 3", "Inne     "};
  static const SchemeTable sales{"Imp10_szabl.db",
                                 17,
                                 items,
                                 {std::vector<int>(16, 0),
                                  {0, 10, 9, 12, 13, 11, 11, 11, 2, 6, 8, 7, 17, 18, 19, 16},
                                  {0, 5, 4, 0, 0, 0, 0, 0, 2, 3, 3, 3, 6, 7, 8, 0},
                                  {0, 0, 5, 0, 6, 0, 0, 0, 1, 3, 0, 0, 7, 0, 8, 5},
                                  std::vector<int>(16, 0)}};
  static const SchemeTable purchases{"Imp20_szabl.db", 17, items, zeros(5, 16)};
  return docGroup == 20 ? purchases : sales;
}

const SchemeTable& ContractorSchemes() {
  static const SchemeTable schemes{
      "ImpKontrahSzabl.db", 10, {"Brak wyboru", "Schemat 1", "Schemat 2", "Inne     "}, zeros(4, 9)};
  return schemes;
}

db::TableDef SchemeLayout(const SchemeTable& schemes) {
  db::TableDef def{schemes.fileName, {db::i32("ID")}, {}};
  for (int combo = 2; combo <= schemes.lastCombo; ++combo) def.fields.push_back(db::i32(comboField(combo)));
  return def;
}

std::string OpenSchemeTable(db::Table& table, const std::string& folder, const SchemeTable& schemes) {
  table.close();
  table.setLocation(folder, schemes.fileName);
  try {
    (void)db::TableBuild::recover(folder, schemes.fileName);
    // Only a missing table is made with the shipped schemes: one that cannot be read keeps the user's schemes
    // for a restore, and is named.
    const db::Table::FileLook look = table.fileState();
    if (look == db::Table::FileState::Damaged) return DamagedTableMessage(look.error().what(), schemes.fileName);
    if (look == db::Table::FileState::Missing) {
      db::TableBuild build(folder, SchemeLayout(schemes));
      db::Table& t = build.table();
      for (std::size_t id = 0; id < schemes.rows.size(); ++id) {
        t.append();
        t.setField("ID", db::Value(static_cast<int>(id)));
        for (int combo = 2; combo <= schemes.lastCombo; ++combo)
          t.setField(comboField(combo), db::Value(schemes.rows[id][static_cast<std::size_t>(combo - 2)]));
        t.post();
      }
      (void)build.commit();
    }
    table.open("");
    return {};
  } catch (const db::Error& e) {
    table.close();
    return db::tableFailureMessage(e, db::CannotCreateTable, schemes.fileName);
  }
}

std::vector<int> LoadScheme(db::Table& table, const SchemeTable& schemes, int id) {
  std::vector<int> choices(static_cast<std::size_t>(schemes.comboCount()), 0);
  if (!findScheme(table, id)) {
    table.append();
    table.setField("ID", db::Value(id));
    for (int combo = 2; combo <= schemes.lastCombo; ++combo) table.setField(comboField(combo), db::Value(0));
    try {
      table.post();
    } catch (...) {
      table.cancel();
      throw;
    }
    return choices;
  }
  // A choice beyond the work columns (a table edited elsewhere) is no column.
  for (int combo = 2; combo <= schemes.lastCombo; ++combo) {
    const long long choice = table.field(comboField(combo)).asInteger();
    choices[static_cast<std::size_t>(combo - 2)] = choice >= 0 && choice <= MaxColumns ? static_cast<int>(choice) : 0;
  }
  return choices;
}

void SaveScheme(db::Table& table, const SchemeTable& schemes, int id, const std::vector<int>& choices) {
  if (!findScheme(table, id)) return;
  table.edit();
  for (int combo = 2; combo <= schemes.lastCombo; ++combo) {
    const auto at = static_cast<std::size_t>(combo - 2);
    table.setField(comboField(combo), db::Value(at < choices.size() ? choices[at] : 0));
  }
  try {
    table.post();
  } catch (...) {
    table.cancel();
    throw;
  }
}

}  // namespace imports
