// The operators table Operator.db of the system folder: making it on first use and the password check of the
// login. The table (layout qjTables::Operator(): OPRSYMB, OPRNAZWA, OPRPASW; key OPRSYMB) is made from the
// operators of the older file Oper7.db when one lies in the same folder (its rows are copied, then the file is
// deleted), otherwise with two seeded operators, "00" the administrator and "01". Passwords are stored as typed
// (the login's edits make them capitals) and compared exactly.
//
// Nothing is lost on the way: the old operators are copied in one transaction, and Oper7.db is deleted only
// after every row reached the new table; when the copy fails, the half-made Operator.db is removed again so that
// the next start takes the old operators over anew.
#pragma once

#include <string>
#include <vector>

#include "db/table.h"

inline constexpr const char* OperatorTableFile = "Operator.db";
inline constexpr const char* OldOperatorTableFile = "Oper7.db";

// One operator.
struct OperatorRow {
  std::string OPRSYMB, OPRNAZWA, OPRPASW;
  friend bool operator==(const OperatorRow&, const OperatorRow&) = default;
};

// The operators of a new table when there is no older one to take over.
std::vector<OperatorRow> SeededOperators();

// What making the table did.
struct OperatorTableSetup {
  bool created = false;               // Operator.db was missing (this start makes it)
  std::vector<std::string> warnings;  // texts of the warnings to show ("Uwaga !"), in order
};

// Makes Operator.db in `systemFolder` when it is missing. A table that cannot be made, an old table that cannot
// be copied, and an old file that cannot be deleted are reported as the error's text, a blank line and the
// explanation with the file's name; nothing is thrown.
OperatorTableSetup CreateOperatorTable(const std::string& systemFolder);

// The login's check on the open operators table: goes to the operator `symbol`; an operator whose password is
// empty gets `typed` as his password first; true when `typed` equals the stored password. False when there is
// no such operator. A failed write raises db::Error and leaves the record as it was.
bool CheckOperatorPassword(db::Table& operators, const std::string& symbol, const std::string& typed);
