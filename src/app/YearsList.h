// The years list of a company: Lataksqj.db in the company's WSPOLNY folder, one row per accounting year (Rok, the
// key; Iloscdow, the number of documents; Ostdow and Ostdata, the last document and its booking date;
// Transmisja, 1 once the year set-up prepared the year's tables).
//
// The period dialog makes the list the first time a company is opened (the year folders the company already has
// from 2008 on, or the calendar year for a company without years); the close of a company-year writes the loaded
// year's counters back into its row.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CompanyYear.h"
#include "db/dataset.h"

inline constexpr const char* YearsListFile = "Lataksqj.db";
inline constexpr const char* OldYearsListFile = "Lataks.db";
// The first year whose folder the new list looks for.
inline constexpr int FirstListedYear = 2008;
// The first year the period dialog loads (an earlier one in the list loads the program's year instead).
inline constexpr int MinimumLoadedYear = 2000;

struct YearsListPrompts {
  WarningPrompt warning;      // a warning box
  WarningPrompt information;  // a notice (information icon)
};

// Makes Lataksqj.db in `commonFolder` when it is missing: the notice on the year folders for a company other than
// "WZOR", a row for every year from 2008 to `calendarYear` (today's) whose folder exists in `companyFolder` - the
// years the company has - or, for a company without any, the row of `calendarYear`; SettlementYearText := the
// last year listed; then the deletion of an older Lataks.db. Failures only warn. A list that is there but cannot be
// read is named in the damaged-table message and left as it is. Returns true when the list was made.
bool CreateYearsList(const std::string& commonFolder, const std::string& companyFolder, std::string_view companySymbol,
                     const YearsListPrompts& prompts, int calendarYear);

// The years whose books the company has: the folders of `companyFolder` named by a year from 2000 on (the first
// year the program loads) that hold the year's document headers (Rejestrqj.db), in order. An empty folder (the
// company list makes the calendar year's) is no year. What the period dialog offers when the years list cannot be
// read.
std::vector<int> YearFoldersOf(const std::string& companyFolder);

// `years` made a memory table with the fields of the years list, one row per year of `yearFolders` (Rok alone;
// the counters stay empty, the year set-up reads them from the year's headers) and opened.
void FillYearsOfFolders(db::Dataset& years, const std::vector<int>& yearFolders);

// The year "&Nowy rok" proposes: the one after the last year of the open list `years`, or `calendarYear` for a
// company without years.
int ProposedNewYear(const db::Dataset& years, int calendarYear);

// Whether the close writes LastDocDate over the stored Ostdata: when LastDocDate sorts after it, or when the
// month of LastDocNumber (its characters 4-5) sorts before characters 3-4 of the stored date (ordinal
// comparisons of texts).
bool OstdataReplaced(std::string_view lastDocDate, std::string_view lastDocNumber, std::string_view storedOstdata);

// Writes a year's counters into its row of the years list in `commonFolder` (the row of counters.year;
// Iloscdow := documentCount, Ostdow := lastDocNumber, Ostdata by OstdataReplaced). A missing list warns with the
// advice to refresh it through "Zmień Firmę/Rok/Mc"; a list that cannot be written warns with the error. Returns
// true when the row was written.
bool UpdateYearsListAtClose(const std::string& commonFolder, const YearListCounters& counters,
                            const WarningPrompt& warn);
