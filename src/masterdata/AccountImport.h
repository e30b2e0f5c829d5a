// The import of accounts from another company's chart: the analytic accounts of a chosen Kontaqj.db that the
// open year's chart lacks are added to it with zero totals. Synthetic accounts are not imported, accounts already
// in the chart are left as they are.
//
// The source is read row by row in the order of its symbols; each symbol is upper-cased, its Polish letters folded
// and reduced to "-", digits and "A".."Z" (ReduceAccountSymbol), so an account whose symbol folds to one already in
// the chart is skipped. The first error (a source that is no chart of this program, a damaged file, a refused
// write) stops the import; the accounts added before it stay. All rows are written to Kontaqj.db in one
// transaction, committed at the end or at the stop, so that an interrupted program leaves the chart as it was or
// with the whole import.
//
// The window asks for the file, refuses the open year's own folder (ImportFromOpenYear), runs ImportAccounts and
// shows the messages below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {
class Table;
}

// The folder of a path: everything up to and including its last "/" (empty when it has none).
std::string FolderOfPath(std::string_view path);

// The table of a source file for the import's query: its name without ".db", quoted ("\"Kontaqj\"").
std::string SourceTableName(std::string_view fileName);

// True when the chosen file lies in `yearFolder` itself: the two folders compared without regard to case, after
// "." and ".." steps and links are resolved, so that another spelling of the open year's folder is refused too.
bool ImportFromOpenYear(std::string_view chosenPath, std::string_view yearFolder);

struct AccountImportResult {
  int added = 0;                     // accounts written to Kontaqj.db
  std::optional<std::string> error;  // the text of the error that stopped the import
};

// Adds the accounts of the chart file `sourcePath` (opened by the name as chosen) to the open year's chart
// `kontaT` (a table component on the year's Kontaqj.db, opened here on its primary index and closed at the end):
// every source row with a non-empty reduced symbol that the chart does not hold is appended with the source's
// NAZWA and GRP, STANWN and STANMA 0, OSTDATA and OSTDOW empty and Nrmaski 0.
AccountImportResult ImportAccounts(db::Table& kontaT, const std::string& sourcePath);

// ---- the texts of the import -----------------------------------------------------------------------------

inline constexpr std::string_view ImportRefusedCaption = "Uwaga !";
inline constexpr std::string_view ImportRefusedText = "Import z bieżącej tabeli niedozwolony.\rZmień folder";
inline constexpr std::string_view ImportErrorCaption = "Uwaga !";
inline constexpr std::string_view ImportDoneCaption = "Informacja";
inline constexpr std::string_view ImportDoneText = "Import kont zakończony.";
// The file dialog of the import.
inline constexpr std::string_view ImportFileFilter = "Nazwa pliku|Kontaqj.db";
inline constexpr std::string_view ImportFileName = "Kontaqj.db";

// The error's text + CR CR + "Problem podczas próby zapisu do zbioru : " + the chart's file + CR CR + the advice
// to import only files of this program + CR + "Sprawdź poprawność wczytywanego zbioru : " + the chosen file.
std::string ImportErrorText(std::string_view error, std::string_view chartFile, std::string_view chosenFile);
