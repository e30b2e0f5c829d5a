// The rules of new documents, as plain code without widgets: the next keys of a new header and its first
// posting line, the booking day of a new document, whether the month awaits its first document, and the texts
// of the questions and warnings of the new-document commands. The number itself and the monthly counters are
// the shell's (DocumentNumbering.h, shared with the imports); the commands (questions, the new-number dialog,
// the document window) are in NewDocumentCommands.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DocumentNumbering.h"

namespace db {
class Dataset;
}

// The highest value of the integer field over every row of `ds` (whatever its filter or range shows), 0 for none.
int HighestValue(db::Dataset& ds, std::string_view field);

// The key of the next new header: one above the highest of the running counter and the keys the headers hold.
int NextHeaderKey(int nrlpCounter, db::Dataset& headers);

// The IDNOTY of a new posting line: one above the last row of Notyqj.db in `yearFolder` and above every line of
// `lines`, pending ones included. db::Error when the table cannot be opened.
int NextPostingId(const std::string& yearFolder, db::Dataset& lines);

// The booking day of a new document of the loaded month: the day of `docDate` (of `printDate` when `docDate` is
// empty), the month's last day when the month is shorter; year and month those loaded.
std::string NewDocumentDate(std::string_view docDate, std::string_view printDate, int year, int month);

// DATAD of the header whose DOWOD is `number` among every row of `headers`; nothing when there is none.
std::optional<std::string> FindDocumentNumber(db::Dataset& headers, std::string_view number);

// The new-document command asks about opening the month when the month lists no document, or only the opening
// balance in January.
bool MonthAwaitsFirstDocument(int documentsInMonth, int month);

// ---- texts -------------------------------------------------------------------------------------------------
std::string RegisterLimitText(int counter);
std::string DuplicateNumberText(std::string_view number);
std::string NumberingFullText();
std::string PostingTableErrorText(std::string_view error, std::string_view fileName);
std::string SettingsAdviceText(std::string_view monthName);
std::string OpenMonthQuestionText(std::string_view monthName, std::string_view mode);
std::string LinkedPurchaseInfoText(std::string_view saleNumber);
std::string LinkedPurchaseQuestionText(std::string_view saleNumber, double deductionRatio);
