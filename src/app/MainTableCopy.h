// The year's main tables copied whole: the one routine under the emergency re-index (qjIdx) and the archive copy
// (qjIdx_Archiwum). A table is read by the best route there is - its file, else the snapshot the close of the
// year (or the settlement window) wrote, else the backup "kopia<component>.xml" of the last re-index or archive
// copy -, what was read is saved as the new backup, and the table is created again in a target folder with its
// layout and indexes (qjTables.h) and filled with the rows read, through the row filters of each table.
//
// CopyMainTable does the three steps in one pass when the table's file opens. A table is built in a folder beside
// its place ("Notyqj.db.build", db::TableBuild) and put in place only when it is complete, so a failure never
// leaves a half-filled table where the old file was. A row whose key the new table
// holds already (possible when the rows come from a snapshot or a backup) is skipped and reported in one warning
// naming the table; the backup still holds it.
//
// The routines talk to the user only through CopyPrompts; nothing here needs widgets.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Dataset;
class Table;
struct TableDef;
}  // namespace db

// How the copy talks to the user.
struct CopyPrompts {
  // A warning box (caption, text with lines joined by "\r").
  std::function<void(const std::string& caption, const std::string& text)> warning;
  // A question with Yes and No (warning icon); true for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
};

// One main table of the year and the files that stand in for it.
struct MainTable {
  enum class Rows {
    All,          // every row
    Headers,      // document headers: rows without DOWOD skipped, each written header's DATAD checked
    Lines,        // posting lines: rows whose IDNOTY is null or negative skipped
    Contractors,  // a repeated SYMBOLKL skipped; an empty NIP taken from SYMBOLKL
  };
  std::string fileName;   // "Rejestrqj.db"
  std::string component;  // "cdsNotyRejT": names the backup "kopiacdsNotyRejT.xml"
  std::string snapshot;   // the snapshot's file name in the year folder ("cdsNotyRejT.xml")
  Rows rows = Rows::All;

  // The layout of the table (qjTables.h).
  const db::TableDef& layout() const;
  // The backup's file name: "kopia" + component + ".xml".
  std::string backup() const { return "kopia" + component + ".xml"; }
};

// The four tables of the re-index, in its order: headers, lines, accounts, contractors.
const std::vector<MainTable>& ReindexTables();
// The nine tables of the archive copy, in its order (the four above, Fakt_kontrahn.db, Transroz.db, Rozlicz.db,
// NrRejMc.db, Dok_wewn.db).
const std::vector<MainTable>& ArchiveTables();

// Which warning a table that cannot be read gives.
enum class ReadFailureText {
  MainTable,             // "Brak lub uszkodzony podstawowy zbiór ..."
  MainTableWithRestart,  // the same with the line on starting the program again after the re-index
  OtherTable,            // "Brak lub uszkodzony zbiór ..."
};

// The warning text for a table that cannot be read (exception text first).
std::string ReadFailureMessage(const std::string& errorText, std::string_view fileName, ReadFailureText kind);

// Reads the table's rows: through `component` pointed at `yearFolder` (it is closed first and left closed), else
// from the snapshot, else from the backup; the warning `kind` is shown (caption "Uwaga !") when the table cannot
// be read. Raises the error of the backup when none of the three can be read.
std::unique_ptr<db::Dataset> ReadMainTable(db::Table& component, const std::string& yearFolder, const MainTable& table,
                                           ReadFailureText kind, const CopyPrompts& prompts);

// Saves the rows read as the table's backup in the year folder (UTF-8 packet, replacing the old one). Raises
// db::Error naming the backup when it cannot be written.
void SaveBackup(db::Dataset& rows, const std::string& yearFolder, const MainTable& table);

// The outcome of building a table.
struct BuildResult {
  bool created = false;   // the complete table is in place
  std::string errorText;  // why it is not (the engine's text)
  int rowsWritten = 0;
  std::vector<std::string> skippedKeys;  // rows skipped for a key the table held already (or an empty key)
};

// Creates the table in `targetFolder` with its layout and indexes and fills it with `rows` in their order, each
// field from the field of the same name, through the table's row filter; headers with a wrong date are reported
// (caption "Uwaga !", "Błędna data dowodu : ...") and written all the same; skipped keys are reported in one
// warning naming the table. The table replaces the file of that name only when it is complete; when it cannot be
// built, the old file stays as it was and the result says why.
BuildResult BuildMainTable(db::Dataset& rows, const MainTable& table, const std::string& targetFolder,
                           const CopyPrompts& prompts);

// The table copied by the best route in one pass: ReadMainTable, SaveBackup and BuildMainTable in one. A table
// file that opens is read forward (headers in their component's index order, the other tables in the order their
// rows were written), each row written to the backup and to the new
// table as it comes (no copy of the table is held); a read that fails on the way leaves the backup and the
// target as they were, gives the warning and falls back to the snapshot, then the backup. Raises the error of
// the backup when none of the three can be read or when the backup cannot be written; the target's table is
// untouched then.
BuildResult CopyMainTable(db::Table& component, const std::string& yearFolder, const MainTable& table,
                          ReadFailureText kind, const std::string& targetFolder, const CopyPrompts& prompts);

// A document date as the journal keeps it: at least ten characters, the first ten digits or "-".
bool IsWellFormedDocDate(std::string_view date);

// The posting lines of the year folder whose document header is missing, visited in DOWODX order: a line linked to
// a settlement (NRTRANS above 0) is warned about first; then the user is asked whether to delete it (Yes) or to
// give it a header (No: NRLP the last + 1, also in NrlpCounter; NRLPDATA the number of headers before it, also in
// NrlpDataCounter; the four dates from the line; DYSP the operator; KSIEG "-"; KSIEGN, TRANSR and the amounts 0).
// Returns the last line looked at and the header counters of the last header given (the window leaves them in
// DocNumber, DocDate, NrlpCounter and NrlpDataCounter). Raises db::Error when a table cannot be opened or written.
struct LineRepair {
  std::optional<std::string> DocNumber, DocDate;    // the last line looked at (none: no line without a header)
  std::optional<int> NrlpCounter, NrlpDataCounter;  // the last header given (none: no header given)
};
LineRepair RepairLinesWithoutHeader(const std::string& yearFolder, const std::string& operatorSymbol,
                                    const CopyPrompts& prompts);
