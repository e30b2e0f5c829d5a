// The data module's budget printout frxReportBudz220: the lines of MemBudzetDetailT (through the report dataset
// frxDBBudzetDetT) with the planned and realised amounts and the realisation in percent, for the income plan
// ("220a", print code 220) and the expense plan ("220b", print code 221). Its variables come from the data
// module's value handler (TDM::BindReport): NrWDR, OPISWDR (ReportTitle), MIESODDO (the period) and ProcWyk
// (BudgetPercent), with the company's name, address and town, the print date and the program's banner.
#pragma once

#include "report/Report.h"

// The report dataset's name in the template.
inline constexpr const char* BudgetDetailSourceName = "frxDBBudzetDetT";

// The template: A4 portrait; page header with the company, "WDR : " NrWDR and OPISWDR, "za okres : " MIESODDO and
// the column heads "LP", "Symbol", "Nazwa ", "Plan", "Realizacja", "% Wyk."; one line per detail row (no
// percentage where the plan is 0.01 or less); the sums of the plan and the realisation with [ProcWyk]; the page
// footer "Druk : " with the print date and the banner, "Strona N z M".
report::Report frxReportBudz220();
