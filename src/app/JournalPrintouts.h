// The journal printouts of the print dispatcher without widgets: the range rule of the journal with postings and
// of one journal, the filter texts of the month journal, of one journal and of the list of posted documents, the
// two work tables of the journal with postings (NotyrejaMaster.db, NotyDetail.db in the company folder) and
// their filling from the year's table files, and the four report templates:
//
//   frxReport125   the posted headers of cdsNotyRejT as filtered, "Lp" numbered from 1, "Suma dowodów"
//   frxReport125c  the same, "LP" being the year's running number NRLPDATA
//   frxReport126a  each header of NotyRejMasterT with its lines of NotyDetailT under it, "LP" from 1
//   frxReport126b  the same, "LP" being NRLPDATA
//
// Every page carries the code and title, the period, the company's name, NIP, address and town (the data
// module's value handler answers them), and the footer with the print date, the program and "Strona N z M".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "db/schema.h"
#include "report/Report.h"

class TDM;

// The range of the journal with postings (126) and of one journal (127) after its check against the loaded
// year and month.
struct JournalRange {
  std::string docDate;   // the first day printed (DocDate)
  std::string vatDate;   // the last day printed (VatDate)
  std::string dateFrom;  // DateFrom, moved to 1 January when it lay in another year
  std::string dateTo;    // DateTo, moved to the loaded month's last day when it lay in another year
  int warnings = 0;      // how many times "Zakres dat może obejmować jedynie rok bieżący." is shown (0 to 2)
};

inline constexpr const char* OutsideYearText = "Zakres dat może obejmować jedynie rok bieżący.";
inline constexpr const char* NothingToPrintText = "Brak danych do wydruku.";

// Checks the range the user gave against the loaded year (yearText "2019") and month (monthText "03",
// daysInMonthText "31"): a from-date of another year becomes 1 January, a to-date of another year the last day of
// the loaded month, each with a warning; the range itself may cross months of the year.
JournalRange CheckJournalRange(std::string_view yearText, std::string_view monthText, std::string_view daysInMonthText,
                               std::string_view dateFrom, std::string_view dateTo);

// The filter of cdsNotyRejT for the month journal: the posted headers booked in the year and month.
std::string MonthJournalFilter(std::string_view yearText, std::string_view monthText);
// The filter for one journal: the posted headers of journal `journalNo` booked from `from` to `to`.
std::string OneJournalFilter(std::string_view from, std::string_view to, int journalNo);
// The filter for the list of posted documents: the posted headers booked from `from` to `to`.
std::string PostedListFilter(std::string_view from, std::string_view to);

// The layouts of the two work tables.
const db::TableDef& NotyrejaMasterDef();
const db::TableDef& NotyDetailDef();

// What the filling of the work tables found.
struct JournalWorkTables {
  int headers = 0;  // posted headers of the range copied into NotyrejaMaster.db
  int lines = 0;    // posting lines of the range naming an account, copied into NotyDetail.db
};

// Called with the file name of a work table that could not be re-created; the run goes on with the existing
// table, emptied first.
using WorkTableWarning = std::function<void(const std::string& fileName)>;

// Reads the posted headers booked from `from` to `to` (query Qry125 of the data module, on `yearFolder`) and,
// when there is any, re-creates NotyrejaMaster.db in `companyFolder` and copies them into it ordered by date and
// NRLPDATA, then reads the lines dated in the range that name an account (query QryNoty) and re-creates and fills
// NotyDetail.db. With no header nothing is written and the result holds 0 headers. The work tables are left
// closed. Raises db::Error when a table cannot be read or written.
JournalWorkTables FillJournalWorkTables(TDM& dm, const std::string& yearFolder, const std::string& companyFolder,
                                        const std::string& from, const std::string& to, const WorkTableWarning& warn);

// The report templates; `yearNumbers` prints NRLPDATA in the number column instead of the line of the printout.
report::Report frxReport125(bool yearNumbers);
report::Report frxReport126(bool yearNumbers);
