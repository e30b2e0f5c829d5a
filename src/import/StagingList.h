// The staging lists of the statement imports and the rules that turn their items into posting lines of the open
// document, as plain code on texts, numbers and datasets (the windows TBankImpO, TKasaImpO and TNbpO ask the user
// and call these; the tests and the fuzz target call them directly).
//
// Three lists in the company folder, each read by field names:
//
//   BankImp30.db   bank items, written by the bank-statement conversion (its layout, Opis1 100) or, when missing
//                  as the window opens, made with the window's own layout (Opis1..Opis4 40)
//   KasaImp60.db   cash receipts and payments read from a "*_KP_KW_IMP.CSV" file
//   NBPimp40.db    exchange-rate differences read from a "*_NBP_IMP.CSV" file
//
//   field                       type          meaning
//   ID                          auto/integer  number of the item (cash, exchange: its line among the file's
//                                             non-empty lines)
//   Wyb                         integer       1 = marked for import
//   DokumentKPW / Dokument      text 20       document symbol (cash / exchange), field 1 of the file
//   DataTr                      text 10       date as the file wrote it, field 2
//   Opis1                       text 60       text, field 3
//   Kwota                       float         amount, never negative, field 4
//   Opis2                       text 20       second text, field 5 (shown, not imported)
//   WNPrzychod, MARozchod       text 20       debit and credit accounts by the cash or the exchange rule
//
// The cash and exchange files hold one item a line, fields ended by ";" (text after the last ";" is ignored, at
// most ten fields, the sixth to tenth read and not kept). A whole file is read and checked before the list is
// touched: a bad amount names its line and the field, and the list stays as it was; a good file replaces the list
// whole (db::TableBuild).
//
// The items of one import are handed over to the open document whole (HandOverStatementItems): their lines are
// added to the document's lines (AddStatementLines), each account that is no posting account of the chart but has
// exactly one posting account under it becoming that account ("130-" with only "130-01" under it gives
// "130-01"), and the lines reach Notyqj.db in the document write that deletes their items from the list file
// (WriteDocumentWhole with the list as its companion): one write over the year's tables and the list. When
// anything fails the lines are taken out again (TakeBackStatementLines), the counters return to where they were
// and the list stays as it was; a kill at any point leaves every item in the list or its line in the document,
// never both, never neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PostingAccounts.h"
#include "db/schema.h"
#include "db/value.h"
#include "sys/files.h"
#include "text/amount.h"

namespace db {
class Dataset;
class Error;
class Table;
}  // namespace db

namespace imports {

// ---- the three variants ----------------------------------------------------------------------------------------

enum class StagingKind { Bank, Cash, Exchange };

// A column of the list grid: its field and caption ("" = the field's name).
struct StagingColumn {
  std::string field;
  std::string caption;
  int width = 0;
  bool sum = false;     // an amount shown "# ### ##0.00" with its sum in the footer
  std::string sumOf{};  // the field the footer of Kwota adds (the bank list: the amounts with their signs)
};

// What one statement window is made of.
struct StagingVariant {
  StagingKind kind = StagingKind::Bank;
  const char* formName = "";
  std::string caption;         // "Import BANK"
  int docGroup = 0;            // 30, 60, 40
  std::string tableFile;       // "BankImp30.db"
  std::string tableComponent;  // "BankImpT"
  std::string readCaption;     // "&Czytaj Bank"
  std::string selectAllCaption;
  std::string documentField;  // cash "DokumentKPW", exchange "Dokument", bank ""
  std::vector<StagingColumn> columns;
  // The file of the cash and exchange windows.
  std::string fileName;    // "*_KP_KW_IMP.CSV"
  std::string fileFilter;  // "Nazwa pliku|*_KP_KW_IMP.csv"
};

const StagingVariant& Variant(StagingKind kind);

// The layout the window makes its list with when the file is missing (primary index on ID).
db::TableDef StagingLayout(StagingKind kind);

// ---- the cash and exchange files --------------------------------------------------------------------------------

// The fields of a line: the text in front of each ";" (at most ten); text after the last ";" is ignored. A line
// without ";" has none.
std::vector<std::string> SplitStatementFields(std::string_view line);

// An item of a cash or exchange file.
struct FileItem {
  int id = 0;
  std::string document, dataTr, opis1, opis2;
  std::optional<double> kwota;  // empty: field 4 empty or missing
  std::string wnPrzychod, maRozchod;
  friend bool operator==(const FileItem&, const FileItem&) = default;
};

// The accounts and amount of a cash item: a symbol beginning with "KW" is a payment (the amount's sign turns);
// below 0.001 the cash account goes to the credit side, otherwise to the debit side; Kwota is the absolute value.
void CashAccountRule(double amount, std::string_view document, std::string_view cashPrefix, FileItem& item);
// The accounts and amount of an exchange difference: below 0.005 debit bank + "-05", credit "750-02", Kwota the
// absolute value; otherwise debit "751-04", credit bank + "-05", Kwota the amount.
void ExchangeRule(double amount, std::string_view bankPrefix, FileItem& item);

// The item of one line (`id` its number among the non-empty lines); std::nullopt for a line without ";" or whose
// fields are all empty. Fields 1 and 2 lose their blanks, every field is upper-cased and cut to its field's width.
// A date that is not ten characters giving a calendar day (FileItemDate, then text::parseIso), an empty one
// included, gives `badDate` and no item; an amount (field 4 as text::amountText prepares it: the blanks at its
// ends and a currency word dropped) that the one amount reader refuses, a missing or empty one included, gives
// `badAmount` the text, `fault` the reason, and no item.
struct LineResult {
  std::optional<FileItem> item;
  std::optional<std::string> badAmount;
  text::AmountFault fault = text::AmountFault::None;  // why the amount reader refused it
  std::optional<std::string> badDate;                 // a date that gives no calendar day
};
// `decimalSep` is no longer read: the one amount reader takes a comma or a point whatever the system's separator.
LineResult ReadStatementLine(std::string_view line, int id, StagingKind kind, std::string_view prefix, char decimalSep);

// A whole file checked: its items, or the message of its first bad line (the place: the file, the line, "Kwota").
struct FileRead {
  std::vector<FileItem> items;
  std::string error;  // empty: read whole
};
FileRead ReadStatementFile(const std::vector<sys::TextLine>& lines, const std::string& fileName, StagingKind kind,
                           std::string_view prefix, char decimalSep);

// The list row of an item, in StagingLayout's order.
std::vector<db::Value> FileItemRow(const FileItem& item, StagingKind kind);

// The list replaced by these items, whole or not at all (db::TableBuild); raises db::Error when it cannot be made.
void ReplaceStagingList(const std::string& companyFolder, StagingKind kind, const std::vector<FileItem>& items);

// ---- the list table ---------------------------------------------------------------------------------------------

// Opens `table` on `companyFolder`'s list of the variant, made first (whole or not at all) when missing, in its
// record order on its last item. Raises db::Error when it cannot be made or opened.
void OpenStagingList(db::Table& table, const std::string& companyFolder, StagingKind kind);
// Opens a list table of `layout` in the company folder, made when missing (an interrupted making recovered
// first); the caller positions it. A file that is there but cannot be read (empty, damaged) is never made anew:
// db::Error (the error of Table::fileState()), nothing changed.
void OpenListTable(db::Table& table, const std::string& companyFolder, const db::TableDef& layout);

// Every item's Wyb set to `mark`, in one transaction; the table is reloaded when it fails (db::Error raised).
void MarkAll(db::Table& table, bool mark);

// The items whose IDs are given deleted, from the last to the first, in one transaction. Returns how many were
// deleted; when it fails nothing is deleted, the table is reloaded and the db::Error raised.
int DeleteItems(db::Table& table, const std::vector<long long>& ids);

// The IDs of the marked items, in list order.
std::vector<long long> MarkedIds(db::Table& table);

// ---- dates -------------------------------------------------------------------------------------------------------

// The bank item's date: "" (no date: the caller warns and takes DocDate); ten characters with a digit fifth read
// as day, month, year and rebuilt year-month-day; ten characters otherwise as they are; any other length "".
std::string BankItemDate(std::string_view dataTr);
// The cash or exchange item's date: a text whose fifth character is a digit rebuilt from characters 7-10, 4-5 and
// 1-2 whatever its length; any other text as it is.
std::string FileItemDate(std::string_view dataTr);

// ---- the lines into the document ----------------------------------------------------------------------------------

// What becomes one posting line.
struct StatementLine {
  long long itemId = 0;  // the item of the list it comes from
  std::string konto1, konto2;
  double kwota = 0;
  std::string opis;  // cut to 80 characters by AddStatementLines
};

// The description of the line by variant: bank Opis1 + " " + Opis2 + " " + Opis3; cash and exchange the document
// + " / " + Opis1.
std::string LineDescription(StagingKind kind, std::string_view document, std::string_view opis1, std::string_view opis2,
                            std::string_view opis3);

// The open document.
struct DocumentTarget {
  std::string DocNumber;
  std::string DocDate;
};

// What an import changed, to take it back.
struct AddedLines {
  std::vector<long long> appendedIds;   // IDNOTY of the appended lines
  std::optional<long long> reusedId;    // IDNOTY the reused first line now has
  std::vector<db::Value> reusedBefore;  // its stored fields before
  long long currentIdBefore = 0;        // IDNOTY of the current line before (0: none)
  int lastLineNoBefore = 0;
  int postingIdBefore = 0;
  int count() const { return static_cast<int>(appendedIds.size()) + (reusedId ? 1 : 0); }
};

// Adds one posting line per item to `lines` (the open document's lines, the current record the document window's
// line): PostingIdCounter + 1; the current line is reused when LastLineNo is 1 and it has neither account (the
// empty first line of a new document), otherwise a line is appended with LastLineNo + 1; IDNOTY, DOWOD, DATA =
// DocDate (a line carries its document's date: the analytics refuse a document whose lines are dated otherwise),
// LP, KONTO1, KONTO2, KWOTA, OPIS cut to 80 characters; posted. When a line cannot be added the lines
// added before are taken out again, the counters restored and the error raised.
AddedLines AddStatementLines(db::Dataset& lines, const std::vector<StatementLine>& items, const DocumentTarget& doc,
                             int& lastLineNo, int& postingIdCounter);

// Takes the lines of `added` out of `lines` again (the reused line gets its fields back), the counters return
// to their values before the import and the line current before is current again.
void TakeBackStatementLines(db::Dataset& lines, const AddedLines& added, int& lastLineNo, int& postingIdCounter);

// Where the hand-over writes: the year's tables and the list's file.
struct HandOverPlace {
  std::string yearFolder;  // Rejestrqj.db, Notyqj.db, Kontaqj.db
  std::string listPath;    // the staging list's file (BankImp30.db, KasaImp60.db, NBPimp40.db of the company)
};

// Hands `items` over to the open document (the current record of `headers` with its lines in `lines`): their
// accounts resolved against `chart` (ResolvedImportAccount), their lines added (AddStatementLines), then the
// document written whole with the items deleted from the list file by their IDs, in one write. When anything
// fails nothing of it stays (the lines taken back, the counters restored, the list file as it was) and the error
// is raised: db::Error, the document write's refusal included. The caller has let go of the list file (a table
// open on it sees the deletion once it reads the file again).
AddedLines HandOverStatementItems(db::Dataset& headers, db::Dataset& lines, std::vector<StatementLine> items,
                                  const DocumentTarget& doc, int& lastLineNo, int& postingIdCounter,
                                  const HandOverPlace& place, const PostingAccounts& chart);

// ---- messages ------------------------------------------------------------------------------------------------------

namespace StagingTexts {
inline constexpr const char* Caution = "Uwaga !";
std::string CannotCreate(std::string_view error, std::string_view table);
// The list's table cannot be made ("utworzenia"), cannot be opened ("otwarcia"), or its file is damaged (the
// program's damaged-table message: the file left as it is).
std::string ListFailure(const db::Error& error, std::string_view table, bool damaged);
inline constexpr const char* DeleteQuestion = "Kasowanie wybranych pozycji z listy ? \r\rCzy chcesz usunąć ?";
inline constexpr const char* NothingDeletedCaption = "Uwaga - kasowanie anulowane!";
inline constexpr const char* NothingDeleted = "Brak zaznaczonych pozycji do skasowania ";
// A date of a cash or exchange file that gives no calendar day, or none at all (the place is put in front).
std::string BadDate(std::string_view date);
// An amount of a cash or exchange file that the amount reader refuses, with its reason (the place is put in
// front); for a missing amount, the text after the line's last ";" (which is read as no field) when there is one.
std::string BadAmount(std::string_view amount, text::AmountFault fault = text::AmountFault::None,
                      std::string_view afterLastField = {});
inline constexpr const char* MissingDateCaption = "Uwaga - brak daty !";
std::string MissingDate(std::string_view docDate);
inline constexpr const char* DifferentDatesCaption = "Uwaga różne daty !";
std::string DifferentDatesQuestion(std::string_view itemDate, std::string_view docDate);
std::string KeepCheckingQuestion(std::string_view docDate);
// The import could not be finished: nothing of it stays.
std::string ImportFailed(std::string_view error);
}  // namespace StagingTexts

}  // namespace imports
