// The rules of the loaded year's constants as the settings dialog (TOUstawaH, qjUstaw.h) applies them: the VAT
// rates a year's parameter row is completed with, the bounds of the income-tax rate, the fixed limits of the
// personal income-tax scale, the note under the scale's second bracket, the number a new journal takes and
// the search for a document booked in a journal. Plain functions over datasets, so that tests call them
// without a window.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "db/dataset.h"

// The VAT rates of the four rate slots STVAT22, STVAT07, STVAT05, STVAT03 that a year's parameter row is
// completed with: 23, 8, 7, 5 from 2011; 22, 7, 6, 3 in 2009 and 2010; 22, 7, 5, 3 before.
std::array<double, 4> DefaultVatRates(int year);

// The income-tax rate of a row that has none, and the one that replaces a rate above MaxCitRate.
inline constexpr double DefaultCitRate = 19;
inline constexpr double MaxCitRate = 99;

// Completes the year's parameter row being edited (the current record of `param`, in editing): each of the
// four rate slots that is 0 (or empty) gets its default of `year`, the 0 % and exempt slots are set to 0, and
// an income-tax rate of 0 becomes DefaultCitRate. The caller posts.
void CompleteYearRates(db::Dataset& param, int year);

// The four editable VAT rate slots accept at most this per cent.
inline constexpr double MaxVatRate = 99;
// The refusal of a VAT rate above MaxVatRate, for the field validation of STVAT22, STVAT07, STVAT03, STVAT00.
std::optional<std::string> VatRateRefusal(const db::Value& rate);

// Years whose scale limits are fixed: the first limit 85 528, the second 999 999 and a tax-reducing amount of
// 556,02 when none is given.
bool ScaleLimitsFixed(int year);
inline constexpr double FixedFirstLimit = 85528;
inline constexpr double FixedSecondLimit = 999999;
inline constexpr double FixedTaxReduction = 556.02;

// Puts the fixed limits into the scale row being edited (the current record of `scale`, in editing): PROG1,
// PROG2, and ULGAPOD12X when it is 0 or empty. The caller posts.
void FixScaleLimits(db::Dataset& scale);

// The note beside the rate of the scale's second bracket in `year`.
std::string SecondBracketNote(int year);

// The number a new journal takes: the smallest number from 0 upward that no row of `journals` (field Numer)
// holds.
int FirstFreeJournalNumber(const db::Dataset& journals);

// The number (DOWOD) of a document header of the view of `headers` booked in journal `journal` (field
// TRANSR), or nothing when none is. The dataset's current record may move.
std::optional<std::string> DocumentOfJournal(db::Dataset& headers, long long journal);
