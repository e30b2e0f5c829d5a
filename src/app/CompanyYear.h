// The company-year without its window: the files and rules that opening, closing and changing the loaded company
// and year rely on, as plain functions that tests call directly.
//
//   * The folders of the data root, a company and the loaded year, as the program-wide state names them.
//   * The lock file Open.log in the company's WSPOLNY folder: one line, the day the company was opened
//     (YYYY-MM-DD) while it is open, "CLOSE" after a clean close. A missing file counts as free; a day earlier
//     than today is a stale lock left by a crash on an earlier day; today's date or any line that does not sort
//     before today (plain ordinal comparison) means the company is open elsewhere.
//   * The start file Start_firmyQJ.XML in -PARAM-: a client-dataset XML packet of one row naming the last
//     company (ROK, NRMC, SCIEZKABAZ, SYMBOLU).
//   * The year parameters (Paramqj.db) and the company's register row (Uzytk_QJ.db) as values, with the defaults
//     of a year that has no parameter row (CompanyYearEdge.h leaves them in the program-wide state).
//   * The menu items that follow the company's VAT status and the year, as a plan the main window applies.
//   * The close of one cached dataset: post, apply, snapshot, close; nothing the user entered is dropped silently.
//   * Opening and closing a company-year in the data module (the datasets, the company's row, the year's
//     parameters, the tax offices, the lock file), the company and year given as arguments, with what the main
//     window shows of it and the values read returned.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/table.h"

// A warning box: caption, text with lines joined by "\r".
using WarningPrompt = std::function<void(const std::string& caption, const std::string& text)>;
// An error shown as the program's exception handling shows it (the standard error box with its text).
using ErrorReport = std::function<void(std::exception_ptr)>;

class TDM;

// ---- folders -------------------------------------------------------------------------------------------

// DataRoot + the company's symbol: the company's folder.
std::string CompanyFolderOf(std::string_view companySymbol);
// CompanyFolder + "/WSPOLNY".
std::string CommonFolderOf(std::string_view companyFolder);
// The loaded year's folder: CompanyFolder + "/" + YearText.
std::string YearFolderPath();
// DataRoot + SystemFolderName.
std::string SystemFolderPath();
// The official schemas shipped with the program, one folder per set: SystemFolderPath() + "/Schematy".
std::string SchemaFolderPath();
// DataRoot + "-PARAM-".
std::string ParamFolderPath();

// ---- lock file -----------------------------------------------------------------------------------------

inline constexpr const char* LockFileName = "Open.log";
inline constexpr const char* LockFreeLine = "CLOSE";

// Rewrites the text file `path` with the single `line` (the system code page). Throws sys::FileError.
void WriteOneLineFile(std::string_view path, std::string_view line);

// CompanyFolder + "/WSPOLNY/Open.log".
std::string LockFilePath(std::string_view companyFolder);

// Writes `line` into the lock file of `companyFolder`. When it cannot be written (a read-only folder) the company
// opens without its lock: the user is told so through `warn` once per company folder, and nothing is thrown.
void WriteLockFile(const std::string& companyFolder, std::string_view line, const WarningPrompt& warn);

enum class LockState {
  Free,    // no file, or "CLOSE"
  Stale,   // a line that sorts before today: the company was not closed on an earlier day
  Locked,  // today's date, a later one, or any other line that does not sort before today
};

// The state of a lock file whose first line is `firstLine` (nothing: no file).
LockState LockStateOf(const std::optional<std::string>& firstLine, std::string_view todayText);
// The state of the company's lock file.
LockState ReadLockState(std::string_view companyFolder, std::string_view todayText);

// ---- start file ----------------------------------------------------------------------------------------

inline constexpr const char* StartFileDefaultName = "Start_firmyQJ.XML";

struct StartFileRecord {
  int ROK = 0;             // CurrentYear at close
  int NRMC = 0;            // CurrentMonth at close
  std::string SCIEZKABAZ;  // CompanyFolder at close
  std::string SYMBOLU;     // CompanySymbol at close
};

// The fields of the start file's dataset (cdsStart): ROK, NRMC integers, SCIEZKABAZ string 250, SYMBOLU string 8.
std::vector<db::FieldDef> StartFileFields();

// Creates cdsStart empty from its fields, adds the one row and saves it as the packet `path`; cdsStart is closed
// afterwards. Throws db::Error (WriteFailed) naming the file.
void SaveStartFile(db::Dataset& cdsStart, const std::string& path, const StartFileRecord& record);

// The row of the start file `path`, loaded through cdsStart and left open in it; nothing (cdsStart closed) when
// the file is missing, cannot be read, or holds no row.
std::optional<StartFileRecord> LoadStartFile(db::Dataset& cdsStart, const std::string& path);

// ---- year parameters -----------------------------------------------------------------------------------

// The fiscal year that an opening-balance date gives in a year: the date itself, the month the fiscal year starts
// in, the previous year's opening-balance date, and whether the fiscal year is the calendar year.
struct FiscalYearDates {
  std::string OpeningBalanceDate;
  int FiscalStartMonth = 1;
  std::string PrevOpeningBalanceDate;
  bool CalendarFiscalYear = true;
};

// The fiscal year of the opening-balance date `date` (YYYY-MM-DD) in the year `yearText` (`currentYear` as a
// number): the calendar year when the date is its 1 January; otherwise the date's month, and the previous
// year's date the same day of `currentYear` - 1.
FiscalYearDates FiscalYearOf(const std::string& date, std::string_view yearText, int currentYear);

// The values of a year's parameter row that the program keeps while the year is open.
struct YearParameterValues {
  std::string CostSettlementAccount = "490";
  std::string CashAccountPrefix = "100";
  std::string BankAccountPrefix = "130";
  std::string ReceivablesPrefix = "200";
  std::string PayablesPrefix = "201";
  double DeductionRatio = 100;
  std::string PurchaseVatAccount = "223";
  std::string SalesVatAccount = "224";
  double YearCitRate = 0;
  double CitRate = 19;
  bool QuarterlyVat = false;
  std::string NumberingMode = "0";
  FiscalYearDates fiscal;
};

// The values of a year without a parameter row: the defaults above, the fiscal year the calendar year.
YearParameterValues DefaultYearParameters(std::string_view yearText, int currentYear);

// What the parameter row of a year gives: the values kept while the year is open and what the main window shows.
struct YearParameterRow {
  bool found = false;
  YearParameterValues values;  // the row's values, or the defaults when it is missing
  // The VAT rates of the four rate slots as text ("23", "8", "5,5"), for the grid captions.
  std::string STVAT22, STVAT07, STVAT05, STVAT03;
  // CITPIT: "0" CIT, "1" PIT on the scale, "2" flat PIT ("0" when the row is missing).
  std::string CitPitCode = "0";
  // Set when the row's opening-balance date (DataBO) is empty or no date: the text telling the user that the
  // calendar year's first day was taken instead. Empty otherwise.
  std::string OpeningDateNotice;
};

// "Brak daty bilansu otwarcia w parametrach roku 2019 (zbiór Paramqj.db).\rPrzyjęto początek roku
// kalendarzowego: 2019-01-01." (with the stored text named when it is there but no date).
std::string OpeningDateMissingText(std::string_view stored, std::string_view yearText);

// Opens ParamT in `yearFolder`, finds the row of `yearText` (the year `currentYear`) and returns its values
// (CostSettlementAccount, prefixes, DeductionRatio, VAT accounts, YearCitRate, CitRate, NumberingMode,
// QuarterlyVat and the fiscal year of DataBO), or the defaults when the row (or the table) is missing; ParamT is
// closed afterwards. A table that cannot be read raises its db::Error (the year then opens on
// DefaultYearParameters).
YearParameterRow LoadYearParameters(db::Table& ParamT, const std::string& yearFolder, std::string_view yearText,
                                    int currentYear);

// A rate as its text: whole numbers without decimals, others with the locale's decimal separator.
std::string RateText(double rate);

// ---- the company's register row ------------------------------------------------------------------------

// The values of a company's register row that the program keeps while the company is open.
struct CompanyRow {
  std::string CompanyShortName;    // NAZWASKR
  std::string CompanyNip;          // NIP
  std::string CompanyRegon;        // REGON
  std::string CompanyBankAccount;  // RACHBANK3
  std::string CompanyName1;        // NAZWA1, the symbol when empty
  std::string CompanyName2;        // NAZWA2
  std::string CompanyCity;         // MIASTO
  std::string CompanyPostCode;     // KOD
  std::string CompanyAddress;      // CompanyAddressText with the post office
  std::string VatOfficeName;       // URZSKARVAT
  std::string VatOfficeAccount;    // RACHBANK1
  std::string CitOfficeName;       // URZSKARCIT
  std::string CitOfficeAccount;    // RACHBANK2
  std::string VatPayerCode;        // VATOWIEC
};

// The values of the register row `UzytkowT` stands on, for the company `companySymbol` with `postOffice`.
CompanyRow CompanyRowOf(const db::Dataset& UzytkowT, std::string_view companySymbol, std::string_view postOffice);

// Finds `companySymbol` in the register of `systemFolder` and returns its values, CompanyAddress with the post
// office of Miastau.db in `yearFolder`; nothing when the register has no such row. The tables are closed
// afterwards. Throws db::Error when the register cannot be read.
std::optional<CompanyRow> LoadCompanyRow(db::Table& UzytkowT, db::Table& MiastauT, const std::string& systemFolder,
                                         const std::string& yearFolder, std::string_view companySymbol);

// The address line: KOD, post office, MIASTO, ULICA, NRDOM joined by blanks with a blank at the end, then "/" and
// NRLOK when there is one. The post office is left out (empty) when it equals the town.
std::string CompanyAddressText(std::string_view kod, std::string_view postOffice, std::string_view miasto,
                               std::string_view ulica, std::string_view nrdom, std::string_view nrlok);

// Takes into `values` what the year's parameter row `ParamT` stands on holds of them (the settlement and VAT
// accounts, the cash, bank, receivables and payables prefixes, the deduction ratio, the CIT rate).
void TakeYearParameterValues(const db::Dataset& ParamT, YearParameterValues& values);

// ---- menus by VAT status -------------------------------------------------------------------------------

struct MenuItemState {
  std::string name;
  bool visible = true;
  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

// The ten rate columns of the journal grid (their fields).
const std::vector<std::string>& RateColumnFields();

struct VatMenuPlan {
  std::vector<MenuItemState> items;  // ribbon and menu items to show or hide
  bool rateColumnsVisible = true;    // the ten rate columns of the journal grid
  std::string group22Caption;        // caption of BtnNowy22
  bool pre2019MenusEnabled = false;  // SubMenu201RZiS and SubMenu203Bilans
};

// The items that follow the register's VATOWIEC (anything but "1": a VAT payer's menus) and the loaded year.
VatMenuPlan PlanVatMenus(std::string_view vatowiec, std::string_view vatPayerCode, int currentYear);

// The new-document items of groups 23 and 27 by the deduction ratio, for a VAT payer ("0") only (empty
// otherwise): hidden at 100 % or more, shown below.
std::vector<MenuItemState> PlanDeductionRatioItems(std::string_view vatPayerCode, double deductionRatio);

// ---- closing a cached dataset --------------------------------------------------------------------------

// The warning of a failed save of one dataset, given the error's message.
using SaveFailureText = std::function<std::string(const std::string& errorMessage)>;

// "Wystąpił poważny błąd." with "Brak lub uszkodzony zbiór " + the table's name, after the error's message.
std::string ShortCriticalMessage(const std::string& errorMessage, std::string_view tableFile);
// The same with "podstawowy zbiór" and the advice to run the emergency re-index.
std::string CriticalMessage(const std::string& errorMessage, std::string_view tableFile);
// The message of a table that exists but cannot be read (db::Table::damaged, or a failed opening) and is left as
// it is: ShortCriticalMessage, then that nothing was changed or made anew.
std::string DamagedTableMessage(const std::string& errorMessage, std::string_view tableFile);

// ---- snapshots -----------------------------------------------------------------------------------------

// The snapshot of a cached dataset in the loaded year's folder: YearFolderPath() + "/" + componentName + ".xml"
// ("cdsNotyT" -> .../2019/cdsNotyT.xml), written at every close of the company-year.
std::string YearSnapshotPath(std::string_view componentName);

// Loads the analysis dataset `ds` from the snapshot of `componentName` in the loaded year's folder (its fields and
// calculated fields kept) and opens it: the books as of the last close. Error(CannotOpen) for a missing file,
// Error(BadPacket) for one that cannot be read; `ds` is then closed.
void LoadYearSnapshot(db::Dataset& ds, std::string_view componentName);

// "Brak zbioru : " + componentName + ".xml" + CR + "Zamknij program i uruchom ponownie aby utworzyć szukany plik.":
// the notice of an analysis view whose snapshot cannot be loaded (caption "Uwaga !").
std::string MissingSnapshotText(std::string_view componentName);

// Closes one cached dataset at the close of the company-year: switches its filter off, posts a pending edit,
// applies its changes to `table`'s file with no error limit, saves its snapshot `componentName`.xml in
// `snapshotFolder` (all rows, the changes that could not be applied included), and closes the dataset and the
// table. A change that cannot be applied is reported with its table and key and stays in the snapshot; a
// failed apply or snapshot warns with `saveFailure`. Returns true when every change reached the table and the
// snapshot was written.
bool CloseCachedDataset(db::Dataset& cds, db::Table& table, const std::string& componentName,
                        const std::string& snapshotFolder, const SaveFailureText& saveFailure,
                        const WarningPrompt& warn);

// ---- opening and closing the loaded company-year -----------------------------------------------------------

// The company-year to open or close, as the program-wide state holds the loaded one.
struct CompanyYearPlace {
  std::string companySymbol;  // CompanySymbol
  std::string companyFolder;  // CompanyFolder
  std::string systemFolder;   // SystemFolderPath()
  std::string yearText;       // YearText
  int currentYear = 0;        // CurrentYear
  std::string monthText;      // MonthText: the month the headers are filtered to
  std::string todayText;      // TodayText: written into the lock file
  std::string vatPayerCode;   // VatPayerCode in force: the menus follow it when the register has no row
  std::string yearFolder() const;
};

// What opening the company-year leaves for the main window to show and the program to keep.
struct CompanyYearOpening {
  // A main dataset could not be opened: the critical state is to be entered (CriticalDataFlag) and nothing after
  // the datasets was read; the lock file is left as it is.
  bool failed = false;
  bool companyFound = false;          // the company's register row was found (the menus follow its VAT status)
  std::optional<CompanyRow> company;  // its values (nothing: not found or unreadable)
  bool parametersRead = false;        // the parameter table was read (found or not); false: unreadable
  VatMenuPlan vatMenus;               // the menus by VAT status and year
  YearParameterRow parameters;        // the year's parameter row (found or defaults)
  std::vector<MenuItemState> deductionRatioItems;  // the items that follow the deduction ratio (row found only)
};

// Opens the company-year `place` in the data module: the headers filtered to the month in the order
// "Nrlpdata", the posting lines under the headers, the clones, accounts, contractors, invoice numbers and
// internal documents; then the company's register row, the year's parameters (their defaults when the table
// cannot be read) and the tax offices, and today's date into the lock file. A main dataset that cannot be
// opened is warned about with its table and fails the opening; the others only warn. Errors of the register
// and the parameter table are handed to `report`. Reads and writes nothing of the program-wide state.
CompanyYearOpening OpenCompanyYearData(TDM& dm, const CompanyYearPlace& place, const WarningPrompt& warn,
                                       const ErrorReport& report);

// The loaded year's counters that the close writes into the years list.
struct YearListCounters {
  int year = 0;               // CurrentYear: the row of the list
  int documentCount = 0;      // NrlpDataCounter
  std::string lastDocNumber;  // LastDocNumber
  std::string lastDocDate;    // LastDocDate
};

// Closes the company-year of `companyFolder` and `yearFolder` in the data module: every cached dataset applied
// and its snapshot written (CloseCachedDataset), the years list updated with `counters` and the lock file freed
// ("CLOSE").
void CloseCompanyYearData(TDM& dm, const std::string& companyFolder, const std::string& yearFolder,
                          const YearListCounters& counters, const WarningPrompt& warn);
