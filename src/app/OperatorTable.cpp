// The operators table: first use and the password check.
#include "OperatorTable.h"

#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

std::string creationFailed(const std::string& error) {
  return error + "\r\r" + "Problem podczas próby utworzenia zbioru : " + OperatorTableFile;
}

std::vector<OperatorRow> readOldOperators(db::Table& old) {
  std::vector<OperatorRow> rows;
  old.open();
  for (old.first(); !old.eof(); old.next())
    rows.push_back(
        {old.field("OPRSYMB").asString(), old.field("OPRNAZWA").asString(), old.field("OPRPASW").asString()});
  old.close();
  return rows;
}

void appendOperators(db::Table& table, const std::vector<OperatorRow>& rows) {
  table.open();
  db::Transaction tx(table);
  for (const OperatorRow& r : rows) {
    table.append();
    table.setField("OPRNAZWA", r.OPRNAZWA);
    table.setField("OPRSYMB", r.OPRSYMB);
    table.setField("OPRPASW", r.OPRPASW);
    table.post();
  }
  tx.commit();
  table.close();
}

}  // namespace

std::vector<OperatorRow> SeededOperators() {
  return {{std::string(AdministratorSymbol), "ADMINISTRATOR", "1"}, {"01", "OPERATOR 01", "2"}};
}

OperatorTableSetup CreateOperatorTable(const std::string& systemFolder) {
  OperatorTableSetup setup;
  db::Table table(systemFolder, OperatorTableFile);
  // Only a missing table is made: one that is there and cannot be read is reported when it is opened.
  if (table.fileState() != db::Table::FileState::Missing) return setup;
  setup.created = true;
  try {
    table.create(qjTables::Operator());
  } catch (const db::Error& e) {
    setup.warnings.push_back(creationFailed(e.what()));
    return setup;
  }

  db::Table old(systemFolder, OldOperatorTableFile);
  // An old table that cannot be read fails the take-over below, which says so: its operators are never replaced by
  // the seeded ones without a word.
  const bool takeOver = old.fileState() != db::Table::FileState::Missing;
  try {
    std::vector<OperatorRow> rows;
    if (takeOver) rows = readOldOperators(old);
    // An old table without a single operator would leave nobody to log in.
    if (rows.empty()) rows = SeededOperators();
    appendOperators(table, rows);
  } catch (const db::Error& e) {
    table.close();
    try {
      table.deleteTable();
    } catch (const db::Error&) {
      // The open that follows reports the table.
    }
    setup.warnings.push_back(creationFailed(e.what()));
    return setup;
  }

  if (takeOver) {
    try {
      old.deleteTable();
    } catch (const db::Error& e) {
      setup.warnings.push_back(std::string(e.what()) + "\r\r" +
                               "Wystąpił błąd przy próbie usunięcia nieaktualnego pliku : " + OldOperatorTableFile);
    }
  }
  return setup;
}

bool CheckOperatorPassword(db::Table& operators, const std::string& symbol, const std::string& typed) {
  if (!operators.findKey({db::Value(symbol)})) return false;
  if (operators.field("OPRPASW").asString().empty()) {
    try {
      operators.edit();
      operators.setField("OPRPASW", typed);
      operators.post();
    } catch (...) {
      operators.cancel();
      throw;
    }
  }
  return operators.field("OPRPASW").asString() == typed;
}
