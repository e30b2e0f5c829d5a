// The tax-advance windows' edge with the program-wide state (qjTyp.h): what their creation reads of it, and what
// they leave in it. While a window is open the program's CurrentMonth is the month it loaded last and the period
// variables are the window's; the flat-rate window sets CitRate from the parameter record; a load leaves the
// account range at the turnover collection's bounds. The close gives the program its month back.
#pragma once

#include "PitMonth.h"

// ParamFolderPath(), CompanyFolder, CompanySymbol, YearText and CurrentMonth.
PitOpeningInputs PitOpeningInputsOfProgramState();

// CurrentMonth, WorkMonthText, DaysInMonthText, DateFrom and DateTo of the window's period; for the flat-rate
// window CitRate.
void LeavePitPeriod(const PitSession& s);

// After a load: the period, and AccountFrom and AccountTo at "000-" and "999-ZZZZZZZZZZ".
void LeavePitLoad(const PitSession& s);

// After the close: CurrentMonth := the opening month ClosePitWindow returned; WorkMonthText keeps the window's.
void RestoreOpeningMonth(const PitSession& s, int openingMonth);
