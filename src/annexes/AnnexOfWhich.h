// The check of an annex balance sheet's 'of which' positions (annex 5: "II. Rzeczowe aktywa trwałe, w tym:" with
// its two items, "IV. Inwestycje długoterminowe, w tym:" with its two): the two items of a parent together may not
// exceed it in absolute value. When they do, the parent takes their signed sum and the user is told to correct
// it; nothing is refused. The check works on one record of one amount table: the start-of-year and the end-of-year
// columns are checked each on its own.
#pragma once

#include <optional>

#include "AnnexPositions.h"

namespace db {
class Dataset;
}  // namespace db

// The warning after a parent was raised.
inline constexpr const char* OfWhichCaption = "Uwaga błąd !";
inline constexpr const char* OfWhichText = "-Kwota przekracza pozycję nadrzędną.\r-Zmień kwotę nadrzędną.";

// The parent's new amount when |first + second| exceeds |parent| (by more than 0.001: amounts equal to the cent
// pass, whatever the binary fractions of their sum), else nullopt. The new amount is the signed sum, so a sum of
// the other sign that is larger in absolute value gives the parent that sign.
std::optional<double> OfWhichExcess(double parent, double first, double second);

// The check on the current record of `amounts` (a null amount counts as 0), after an item's value has reached
// the record: when the items exceed the parent, the record is put into edit, the parent takes their sum and the
// record is posted (its totals follow); true then. Otherwise the record is left as it is and false is returned.
bool CheckOfWhich(const OfWhichCheck& check, db::Dataset& amounts);
