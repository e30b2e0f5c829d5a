// The annex-1 statement (other entities, JednostkaInnaWZlotych version 1-2): the writer that the annex-1
// workbench's "Utwórz *.XML" command calls after its checks, with the file name it chose. It works on plain rows,
// so that it needs no window:
//
//   introduction  P_1 (entity block, PKD, NIP, KRS), P_2 (limited duration), P_3 (period), P_4 (combined data),
//                 P_5 (continuation), P_6 (merger and its accounting method), P_7 (policy texts)
//   balance sheet the 148 elements of Aktywa and Pasywa: Bil_rokT is the current column, Bil_poczT the
//                 comparative one, the totals are the rows' calculated CAL fields
//   profit/loss   RZiSPor (51 elements, RZiS_v 0) from the comparative result row, or RZiSKalk (45 elements, any
//                 other RZiS_v) from the by-function result row; only the chosen row is read
//   notes         the supplementary information (DodInfo)
//
// Amounts are written rounded to cents. The restated comparative figure KwotaB1 is not written: the books do not
// hold it, and the schema has it optional. A zero element is written when one below it has amounts, and the
// elements the schema requires (Aktywa, Pasywa, the result lines) are written even at zero. KRS "0000000000"
// (the default of a natural person) is not written. The notes element is named as the schema names it
// (DodatkoweInformacjeIObjasnieniaJednostkaInna).
//
// The accounting method of a merger (MetRozlPolacz) is required with P_6: when it is empty the writer shows
// "Uwaga - brak pola opisowego P6_B !" and leaves the whole of P_6 out, so that the file still validates; the
// create command refuses an empty text before it calls the writer, so this is a second line of defence.
#pragma once

#include <string>

#include "CompanyYear.h"
#include "StatementFrame.h"

// What the annex-1 statement is made of, as the annex window holds it.
struct InneZ1Statement {
  std::string ParamFolder;       // ParamFolderPath(): the file goes to its folder "eSprawozdania"
  std::string XmlFileNameZ1;     // the file name the create command chose
  std::string NipDigits;         // the company NIP without separators
  std::string DateFrom, DateTo;  // the statement period, "YYYY-MM-DD"
  std::string PrepDateZ1;        // the preparation date, "YYYY-MM-DD"
  StatementRow cdsDll;           // the parameter record: NAZWAU, WOJEWU, POWIATU, Gmina, Miejsc, Ulica, Nrdom, Nrlok,
                                 // KODP, POCZTAU
  StatementRow Inne_Z1_MemT;     // the introduction and notes row (Z1_Inne_Bil_Mem_v1_2.db)
  StatementRow Bil_rokT;         // the balance at the end of the year, with its calculated CAL totals
  StatementRow Bil_poczT;        // the balance at the start of the year, the same fields
  StatementRow RZiS_Inne_Z1_PT;  // the comparative results: "A" + position, "B" + position (RZiS_v 0)
  StatementRow RZiS_Inne_Z1_KT;  // the by-function results (any other RZiS_v)
};

// The warning shown when the accounting method of a merger is empty (caption and text, lines joined by "\r").
inline constexpr const char* InneZ1MissingP6BCaption = "Uwaga - brak pola opisowego P6_B !";
std::string InneZ1MissingP6BText();

// The balance-sheet tree and the two profit-and-loss trees of annex 1 (RZiS_v 0: comparative, else by function).
const std::vector<AmountElement>& InneZ1BalanceSheet();
const std::vector<AmountElement>& InneZ1ProfitAndLoss(long long RZiS_v);

// Writes the whole statement to StatementPath(ParamFolder, XmlFileNameZ1), replacing a file of that name only
// when everything was written. The folder must exist (the create command makes it). `warning` shows the box of an
// empty MetRozlPolacz (the create command passes the window's ShowWarning); writing goes on after it.
xml::XmlFileResult WriteStatementXml(const InneZ1Statement& statement, const WarningPrompt& warning);
