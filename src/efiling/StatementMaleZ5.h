// The annex-5 statement (small entities, JednostkaMalaWZlotych version 1-2): the writer that the annex-5
// workbench's "Utwórz *.XML" command calls after its checks, with the file name it chose. It works on plain rows,
// so that it needs no window:
//
//   introduction  P_1 (entity block, NIP, KRS), P_2 (limited duration), P_3 (period), P_4 (simplifications),
//                 P_5 (continuation), P_6 (policy texts)
//   balance sheet the 46 elements of Aktywa and Pasywa: Bil_rokT is the current column, Bil_poczT the
//                 comparative one, the totals are the rows' calculated CALC fields
//   profit/loss   RZiSPor (35 elements, RZiS_v 0) from the comparative result row, or RZiSKalk (26 elements, any
//                 other RZiS_v) from the by-function result row; only the chosen row is read
//   notes         the supplementary information (DodInfo) and the eleven income-tax positions P_ID_1 to P_ID_11
//
// Amounts are written rounded to cents; KwotaB1 is not written (the books do not hold the restated figure, the
// schema has it optional); a zero element is written when one below it has amounts, and the elements the schema
// requires (Aktywa, Pasywa, the result lines) even at zero. KRS "0000000000" is not written. The comparative
// revaluation of non-financial assets under D is written as the schema names it, D_1 (like E_1 under E).
#pragma once

#include <string>

#include "StatementFrame.h"

// What the annex-5 statement is made of, as the annex window holds it.
struct MaleZ5Statement {
  std::string ParamFolder;       // ParamFolderPath(): the file goes to its folder "eSprawozdania"
  std::string XmlFileNameZ5;     // the file name the create command chose
  std::string NipDigits;         // the company NIP without separators
  std::string DateFrom, DateTo;  // the statement period, "YYYY-MM-DD"
  std::string PrepDateZ5;        // the preparation date, "YYYY-MM-DD"
  StatementRow cdsDll;           // the parameter record (entity block)
  StatementRow Male_Z5_MemT;     // the introduction and notes row (Z5_Male_Bil_Mem_v1_2.db)
  StatementRow Bil_rokT;         // the balance at the end of the year, with its calculated CALC totals
  StatementRow Bil_poczT;        // the balance at the start of the year, the same fields
  StatementRow RZiS_Male_Z5_PT;  // the comparative results: "A" + position, "B" + position (RZiS_v 0)
  StatementRow RZiS_Male_Z5_KT;  // the by-function results (any other RZiS_v)
};

// The balance-sheet tree and the two profit-and-loss trees of annex 5 (RZiS_v 0: comparative, else by function).
const std::vector<AmountElement>& MaleZ5BalanceSheet();
const std::vector<AmountElement>& MaleZ5ProfitAndLoss(long long RZiS_v);

// Writes the whole statement to StatementPath(ParamFolder, XmlFileNameZ5), replacing a file of that name only
// when everything was written. The folder must exist (the create command makes it).
xml::XmlFileResult WriteStatementXml(const MaleZ5Statement& statement);
