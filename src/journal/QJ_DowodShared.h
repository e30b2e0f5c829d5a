// What the document window's source files share among themselves: the header row of the document and its
// amounts, and a date of the books shown in a date box. Not for other windows.
#pragma once

#include <string>

#include "DocumentRecords.h"

namespace db {
class Dataset;
}
namespace ui {
class DateEdit;
}

struct Notice;

namespace dowod {

// A notice of the core shown as the window's message box.
void ShowNotice(const Notice& notice);

// The two-decimal check of a typed amount: its warning shown; true when it passes.
bool CheckTwoDecimals(double amount);

// The year's rate of a rate field (STVAT22, STVAT07, ...) of the year parameters; 0 without parameters.
double YearRate(const char* field);

// The document's header: the journal's current header row.
db::Dataset& HeaderRow();

// An amount of the header row; 0 when there is no row.
double HeaderAmount(const char* field);

// Writes an amount to the cent into the header row, put into edit mode first; the caller posts.
void SetHeaderAmount(const char* field, double value);

// The register amounts of the header row, read through its fields resolved once; all 0 when there is no row.
RegisterAmounts HeaderRegisterAmounts();

// Writes the register amounts that differ from `before` into the header row (put into edit mode first), each to
// the cent; the caller posts.
void SetHeaderRegisterAmounts(const RegisterAmounts& before, const RegisterAmounts& after);

// Posts the header row when it is being edited.
void PostHeader();

// A date of the books ("YYYY-MM-DD") shown in a date box in the user's order and separator; an empty or
// unreadable text leaves the box blank.
void ShowBookDate(ui::DateEdit& box, const std::string& iso);

}  // namespace dowod
