// The annex-6 statement (non-governmental organisations, JednostkaOpWZlotych version 1-2): the writer that the
// annex-6 workbench's "Utwórz *.XML" command calls after its checks, with the file name it chose. It works on
// plain rows, so that it needs no window:
//
//   introduction  P_1 (entity block, NIP, KRS), P_2 (limited duration), P_3 (period), P_4 (continuation: P_4A to
//                 P_4C), P_5 (principles and policy texts, the principles first)
//   balance sheet Aktywa (A with A_I to A_V, B with B_I to B_IV, C) and Pasywa (A with A_I to A_IV, B with B_I to
//                 B_IV): Bil_rokT is the current column, Bil_poczT the comparative one, the totals the CALC fields
//   profit/loss   A (A_I to A_III), B (B_I to B_III), C to O of the one result row RZiS_OP_Z6T
//   notes         the supplementary information (DodInfo) and the eleven income-tax positions P_ID_1 to P_ID_11
//
// The introduction row's UstWynFinans and RZiS_v are not read: annex 6 has one profit-and-loss variant. Amounts
// are written rounded to cents; KwotaB1 is not written (the books do not hold the restated figure, the schema
// has it optional); a zero element is written when one below it has amounts, and the elements the schema
// requires (Aktywa, Pasywa, M and O) even at zero. KRS "0000000000" is not written.
#pragma once

#include <string>

#include "StatementFrame.h"

// What the annex-6 statement is made of, as the annex window holds it.
struct OPZ6Statement {
  std::string ParamFolder;       // ParamFolderPath(): the file goes to its folder "eSprawozdania"
  std::string XmlFileNameZ6;     // the file name the create command chose
  std::string NipDigits;         // the company NIP without separators
  std::string DateFrom, DateTo;  // the statement period, "YYYY-MM-DD"
  std::string PrepDateZ6;        // the preparation date, "YYYY-MM-DD"
  StatementRow cdsDll;           // the parameter record (entity block)
  StatementRow OP_Z6_MemT;       // the introduction and notes row (Z6_OP_Bil_Mem_v1_2.db)
  StatementRow Bil_rokT;         // the balance at the end of the year, with its calculated CALC totals
  StatementRow Bil_poczT;        // the balance at the start of the year, the same fields
  StatementRow RZiS_OP_Z6T;      // the profit-and-loss results: "A" + position, "B" + position
};

// The balance-sheet and profit-and-loss trees of annex 6.
const std::vector<AmountElement>& OPZ6BalanceSheet();
const std::vector<AmountElement>& OPZ6ProfitAndLoss();

// Writes the whole statement to StatementPath(ParamFolder, XmlFileNameZ6), replacing a file of that name only
// when everything was written. The folder must exist (the create command makes it).
xml::XmlFileResult WriteStatementXml(const OPZ6Statement& statement);
