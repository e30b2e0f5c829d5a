// The annex-4 statement (micro entities, JednostkaMikroWZlotych version 1-2): the writer that the annex-4
// workbench's "Utwórz *.XML" command calls after its checks, with the file name it chose. It works on plain rows,
// so that it needs no window:
//
//   introduction  P_1 (entity block, NIP, KRS), P_2 (limited duration), P_3 (period), P_4, P_5 (continuation),
//                 P_6 (policy texts)
//   balance sheet Aktywa (A, B with B_1 and B_2, C, D) and Pasywa (A with A_1, B with B_1 and B_2): Bil_rokT is
//                 the current column, Bil_poczT the comparative one, the totals are the rows' CALC fields
//   profit/loss   A (A_1), B (B_I to B_IV), C (C_1), D (D_1), E, then F for RZiS_v 0 or G (G_I, G_II) otherwise
//   notes         the supplementary information (DodInfo) and the eleven income-tax positions P_ID_1 to P_ID_11
//
// Amounts are written rounded to cents. The restated comparative figure KwotaB1 is not written: the books do not
// hold it, and the schema has it optional. KRS "0000000000" (the default of a natural person) is not written.
#pragma once

#include <string>

#include "StatementFrame.h"

// What the annex-4 statement is made of, as the annex window holds it.
struct MikroZ4Statement {
  std::string ParamFolder;       // ParamFolderPath(): the file goes to its folder "eSprawozdania"
  std::string XmlFileNameZ4;     // the file name the create command chose
  std::string NipDigits;         // the company NIP without separators
  std::string DateFrom, DateTo;  // the statement period, "YYYY-MM-DD"
  std::string PrepDateZ4;        // the preparation date, "YYYY-MM-DD"
  StatementRow cdsDll;           // the parameter record: NAZWAU, WOJEWU, POWIATU, Gmina, Miejsc, Ulica, Nrdom, Nrlok,
                                 // KODP, POCZTAU
  StatementRow MikroZ4_MemT;     // the notes row
  StatementRow Bil_rokT;         // the balance at the end of the year, with CALCA, CALCAA, CALCAB, CALCP, CALCPB
  StatementRow Bil_poczT;        // the balance at the start of the year, the same fields
  StatementRow RZiS_MikroZ4T;    // the profit-and-loss results: "A" + position, "B" + position
};

// The balance-sheet and profit-and-loss trees of annex 4 (F and G are the two variants of the last position).
const std::vector<AmountElement>& MikroZ4BalanceSheet();
const std::vector<AmountElement>& MikroZ4ProfitAndLoss(long long RZiS_v);

// Writes the whole statement to StatementPath(ParamFolder, XmlFileNameZ4), replacing a file of that name only
// when everything was written. The folder must exist (the create command makes it).
xml::XmlFileResult WriteStatementXml(const MikroZ4Statement& statement);
