// The profit-and-loss statements of the annex balance sheets: the descriptors of the statement window for the six
// annexes and variants (annex 1 comparative and by function, annex 4, annex 5 comparative and by function, annex
// 6), their definition sets, and the one-row result tables the e-statement reads.
//
// Each statement is the statement frame of src/statements (StatementVariant.h) with the annex rules switched on:
// no structure view, the carry-over question only while last year's positions table exists, a plain group sums
// only its "?x0" positions (never the "of which from related parties" lines, whose second character is "J"),
// annex 4's result G split into its profit position "G01" and loss position "G02" (both locked), and the
// printouts' OpisDodatkowy line.
//
// Definition sets, in the year folder (layouts of StatementSets.h, PKWOTABO before PKWOTA):
//
//   annex 1 comparative   Z1_Inne_RZiS_P_gr.db, Z1_Inne_RZiS_P_podgr.db   result Z1_Inne_RZiS_P.db
//   annex 1 by function   Z1_Inne_RZiS_K_gr.db, Z1_Inne_RZiS_K_podgr.db   result Z1_Inne_RZiS_K.db
//   annex 4               Z4_Mikro_RZiS_gr.db,  Z4_Mikro_RZiS_podgr.db    result Z4_Mikro_RZiS.db
//   annex 5 comparative   Z5_Male_RZiS_P_gr.db, Z5_Male_RZiS_P_podgr.db   result Z5_Male_RZiS_P.db
//   annex 5 by function   Z5_Male_RZiS_K_gr.db, Z5_Male_RZiS_K_podgr.db   result Z5_Male_RZiS_K.db
//   annex 6               Z6_OP_RZiS_gr.db,     Z6_OP_RZiS_podgr.db       result Z6_OP_RZiS.db
//
// A result table: ID (autoincrement, key), then double fields "A" + line symbol (the current year) and "B" + the
// same symbol (the previous year). A group line's symbol is its letter; a position line's symbol is listed with
// the position code that feeds it (AnnexStatement::positionFields).
#pragma once

#include <string>
#include <vector>

#include "StatementVariant.h"
#include "db/schema.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

// A position code of a definition set and the line symbols of the result table it feeds ("J20" -> "J_II",
// "J_II_J": the fields AJ_II, BJ_II, AJ_II_J and BJ_II_J).
struct AnnexResultLine {
  std::string code;
  std::vector<std::string> symbols;
};

// A line the store sums from several positions (annex 1 by function: J_I from "J1A" and "J1B").
struct AnnexResultSum {
  std::string symbol;
  std::vector<std::string> codes;
};

struct AnnexStatement {
  int annexNo = 0;          // 1, 4, 5 or 6
  bool byFunction = false;  // annexes 1 and 5: RZiS_v other than 0
  StatementVariant variant;
  std::string groupLetters;  // "ABCDEFGHIJKLMNO": the groups of the result table
  std::vector<AnnexResultLine> positionFields;
  std::vector<AnnexResultSum> sums;
  db::TableDef resultLayout;    // ID, the A fields, the B fields
  std::string resultTableName;  // the data module's table: "RZiS_Inne_Z1_KT"
};

// The statement of an annex and variant: annex 1, 4, 5 or 6; rzisV is the introduction record's RZiS_v (0 the
// comparative variant, any other value by function), read for annexes 1 and 5 only. nullptr for another annex.
const AnnexStatement* AnnexStatementOf(int annexNo, int rzisV);

// The six statements: annex 1 comparative, annex 1 by function, annex 4, annex 5 comparative, annex 5 by function,
// annex 6.
const std::vector<const AnnexStatement*>& AllAnnexStatements();

// Registers the layouts of the six definition sets and the six result tables with
// qjTables::RegisterSubsystemLayout. May be called more than once.
void RegisterAnnexStatementLayouts();

// The result table of `a` in `folder`, made when it is missing with its one row (AA = 0), complete or not at all.
// An existing file is left as it is; one that cannot be read raises its db::Error (the error of
// Table::fileState()). db::Error when it cannot be made.
void MakeAnnexResultTable(const AnnexStatement& a, const std::string& folder);

// The store of the printed statement into the result table of `a` in `folder`: the group rows of `groups` in
// GSYMB order into the table's first row (an empty table gets its row), each group letter of the table its two
// group fields, each listed position code of that group its fields (several fields from one code), each sum line
// the sum of the positions it lists that the group holds. Fields not fed keep what they held. `positions` is read
// without a master link; a position belongs to the group of its PSYMBG. One transaction: on any error
// (db::Error: a table that cannot be opened, a file lacking a field) nothing is written and the error is raised.
void StoreAnnexResults(const AnnexStatement& a, db::Dataset& groups, db::Dataset& positions, const std::string& folder);
