// The company-year without its window: lock file, start file, year parameters, register row, VAT menus and the
// close of a cached dataset.
#include "CompanyYear.h"

#include <cmath>
#include <exception>

#include "db/error.h"
#include "db/packet.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace {}  // namespace

// ---- folders -------------------------------------------------------------------------------------------

std::string CompanyFolderOf(std::string_view companySymbol) { return qj.DataRoot + std::string(companySymbol); }

std::string CommonFolderOf(std::string_view companyFolder) { return sys::joinPath(companyFolder, "WSPOLNY"); }

// Built from the qj globals at each call, so the result follows whichever company and year they
// hold at that moment. A caller that needs the folder of the previous year must take it before
// those values change.
std::string YearFolderPath() { return sys::joinPath(qj.CompanyFolder, qj.YearText); }

std::string SystemFolderPath() { return sys::joinPath(qj.DataRoot, qj.SystemFolderName); }

std::string SchemaFolderPath() { return sys::joinPath(SystemFolderPath(), "Schematy"); }

std::string ParamFolderPath() { return sys::joinPath(qj.DataRoot, "-PARAM-"); }

// ---- snapshots -----------------------------------------------------------------------------------------

std::string YearSnapshotPath(std::string_view componentName) {
  return sys::joinPath(YearFolderPath(), std::string(componentName) + ".xml");
}

// Replaces whatever the dataset held: it is closed first, and closed again when loading fails, so
// a failed load leaves neither the former rows nor a partly read set behind. The exception goes on
// to the caller, who decides what to show.
void LoadYearSnapshot(db::Dataset& ds, std::string_view componentName) {
  ds.close();
  try {
    db::loadPacket(ds, YearSnapshotPath(componentName));
  } catch (...) {
    ds.close();
    throw;
  }
}

std::string MissingSnapshotText(std::string_view componentName) {
  return "Brak zbioru : " + std::string(componentName) + ".xml" + "\r" +
         "Zamknij program i uruchom ponownie aby utworzyć szukany plik.";
}

// ---- lock file -----------------------------------------------------------------------------------------

void WriteOneLineFile(std::string_view path, std::string_view line) { sys::writeOneLineFile(path, line); }

// A lock file that cannot be written does not stop the company from opening; the failure becomes a
// warning and the function returns normally. The memory holds one folder only, so failures for
// folders A, A, B, A warn three times: the second A is silent, the last one is told again because
// B replaced it.
void WriteLockFile(const std::string& companyFolder, std::string_view line, const WarningPrompt& warn) {
  // The folder already told about in this run: one message, not one per opening and closing.
  static std::string toldFolder;
  const std::string path = LockFilePath(companyFolder);
  try {
    WriteOneLineFile(path, line);
  } catch (const sys::FileError&) {
    if (toldFolder == companyFolder) return;
    toldFolder = companyFolder;
    warn("Uwaga !", "Nie można zapisać pliku blokady firmy " + path +
                        " (folder firmy tylko do odczytu ?).\rFirma zostanie otwarta bez blokady: program "
                        "nie ostrzeże przed jej równoczesnym otwarciem na innym stanowisku.");
  }
}

std::string LockFilePath(std::string_view companyFolder) {
  return sys::joinPath(CommonFolderOf(companyFolder), LockFileName);
}

// The dates are compared as text, which orders them correctly only when both have the same
// year-first, zero-padded form. With today "2024-03-10", a line "2024-03-09" is Stale, while
// "2024-03-10" or anything sorting later is Locked.
LockState LockStateOf(const std::optional<std::string>& firstLine, std::string_view todayText) {
  if (!firstLine || *firstLine == LockFreeLine) return LockState::Free;
  return *firstLine < todayText ? LockState::Stale : LockState::Locked;
}

LockState ReadLockState(std::string_view companyFolder, std::string_view todayText) {
  const std::string path = sys::resolvePath(LockFilePath(companyFolder));
  // The file is read only when it exists; a company without a lock file passes on no line, which
  // LockStateOf counts as Free.
  return LockStateOf(sys::fileExists(path) ? sys::readFirstLine(path) : std::nullopt, todayText);
}

// ---- start file ----------------------------------------------------------------------------------------

std::vector<db::FieldDef> StartFileFields() {
  // Saving and loading both set up the dataset from this list, so a change of a name or type here
  // affects start files already on disk. The 8 characters of SYMBOLU match the longest company
  // symbol that can be entered.
  return {db::i32("ROK"), db::i32("NRMC"), db::str("SCIEZKABAZ", 250), db::str("SYMBOLU", 8)};
}

// The dataset is rebuilt from nothing, so the file holds exactly one row whatever the dataset
// contained before. It ends closed on success and on failure alike, and a failed write is passed
// on to the caller.
void SaveStartFile(db::Dataset& cdsStart, const std::string& path, const StartFileRecord& record) {
  cdsStart.close();
  cdsStart.setFields(StartFileFields());
  cdsStart.createDataSet();
  cdsStart.append();
  cdsStart.setField("ROK", record.ROK);
  cdsStart.setField("NRMC", record.NRMC);
  cdsStart.setField("SCIEZKABAZ", record.SCIEZKABAZ);
  cdsStart.setField("SYMBOLU", record.SYMBOLU);
  cdsStart.post();
  try {
    db::savePacket(cdsStart, path);
  } catch (...) {
    cdsStart.close();
    throw;
  }
  cdsStart.close();
}

// An empty file and an unreadable one both give nothing and leave the dataset closed. After a
// successful read it stays open on the row; SaveStartFile copes with that because it closes the
// dataset before redefining the fields.
std::optional<StartFileRecord> LoadStartFile(db::Dataset& cdsStart, const std::string& path) {
  cdsStart.close();
  cdsStart.setFields(StartFileFields());
  try {
    db::loadPacket(cdsStart, path);
    cdsStart.first();
    if (cdsStart.isEmpty()) {
      cdsStart.close();
      return std::nullopt;
    }
    StartFileRecord r;
    // The values are copied into the record, so the caller does not depend on the dataset's cursor
    // afterwards.
    r.ROK = static_cast<int>(cdsStart.field("ROK").asInteger());
    r.NRMC = static_cast<int>(cdsStart.field("NRMC").asInteger());
    r.SCIEZKABAZ = cdsStart.field("SCIEZKABAZ").asString();
    r.SYMBOLU = cdsStart.field("SYMBOLU").asString();
    return r;
  } catch (const db::Error&) {
    // A start file that cannot be read counts as none: the program starts on the first company.
    cdsStart.close();
    return std::nullopt;
  }
}

// ---- year parameters -----------------------------------------------------------------------------------

std::string RateText(double rate) {
  // Whole rates are written without decimals, so 23.0 gives "23". The bound of 1e15 keeps the cast
  // to long long within its range; larger values take the formatted path below.
  if (rate == std::floor(rate) && std::fabs(rate) < 1e15) return std::to_string(static_cast<long long>(rate));
  std::string s = text::strFixed(rate, 0, 2);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The separator is exchanged last, because the formatting and the trimming above work on text
  // with a point. With a comma as the system's separator, 5.5 becomes "5,5".
  for (char& c : s)
    if (c == '.') c = sys::locale().decimalSep;
  return s;
}

std::string OpeningDateMissingText(std::string_view stored, std::string_view yearText) {
  const std::string what = stored.empty() ? std::string("Brak daty bilansu otwarcia")
                                          : "Nieprawidłowa data bilansu otwarcia '" + std::string(stored) + "'";
  return what + " w parametrach roku " + std::string(yearText) + " (zbiór Paramqj.db).\rPrzyjęto początek roku " +
         "kalendarzowego: " + std::string(yearText) + "-01-01.";
}

FiscalYearDates FiscalYearOf(const std::string& date, std::string_view yearText, int currentYear) {
  FiscalYearDates fiscal;
  fiscal.OpeningBalanceDate = date;
  // This is a comparison of texts, so just the exact form "2024-01-01" counts as the calendar year
  // 2024. Any other date is cut by position: from "2024-04-01" the month is "04", giving 4, and
  // the tail "-04-01" is joined to currentYear - 1, giving "2023-04-01" for 2024.
  if (date != std::string(yearText) + "-01-01") {
    fiscal.FiscalStartMonth = static_cast<int>(text::parseInt(text::mid(date, 5, 2)).value_or(1));
    fiscal.PrevOpeningBalanceDate = std::to_string(currentYear - 1) + text::mid(date, 4, 6);
    fiscal.CalendarFiscalYear = false;
  } else {
    fiscal.FiscalStartMonth = 1;
    // In a calendar year the previous date is the opening date itself, not the date one year
    // earlier.
    fiscal.PrevOpeningBalanceDate = date;
    fiscal.CalendarFiscalYear = true;
  }
  return fiscal;
}

YearParameterValues DefaultYearParameters(std::string_view yearText, int currentYear) {
  YearParameterValues values;
  values.fiscal = FiscalYearOf(std::string(yearText) + "-01-01", yearText, currentYear);
  return values;
}

// The row starts on the defaults and is overwritten only when the year's key is found. A missing
// file and a missing row therefore look the same to the caller: found stays false and the values
// are usable. The table is closed on every way out, including the rethrow.
YearParameterRow LoadYearParameters(db::Table& ParamT, const std::string& yearFolder, std::string_view yearText,
                                    int currentYear) {
  YearParameterRow row;
  row.values = DefaultYearParameters(yearText, currentYear);
  ParamT.setLocation(yearFolder, ParamT.fileName());
  bool found = false;
  try {
    // A damaged file is opened too, so that its error is shown; only a missing one has no row.
    if (ParamT.fileState() != db::Table::FileState::Missing) {
      ParamT.open("");
      found = ParamT.findKey({db::Value(std::string(yearText))});
    }
  } catch (...) {
    // An unreadable table: the caller opens the year on the defaults and shows the error.
    ParamT.close();
    throw;
  }
  if (found) {
    YearParameterValues& v = row.values;
    row.found = true;
    row.STVAT22 = RateText(ParamT.field("STVAT22").asFloat());
    row.STVAT07 = RateText(ParamT.field("STVAT07").asFloat());
    row.STVAT05 = RateText(ParamT.field("STVAT05").asFloat());
    row.STVAT03 = RateText(ParamT.field("STVAT03").asFloat());
    TakeYearParameterValues(ParamT, v);
    v.NumberingMode = db::textOf(ParamT, "NrRejMc");
    // Any value other than 1 means that VAT is not settled quarterly.
    v.QuarterlyVat = ParamT.field("VATKWART").asInteger() == 1;
    row.CitPitCode = db::textOf(ParamT, "CITPIT");
    std::string openingDate = db::textOf(ParamT, "DataBO");
    // The check must come before FiscalYearOf, which cuts the month and day out by position and
    // does not validate them. The replacement date affects only the values in memory; the table's
    // DataBO is not changed, so the notice appears again at the next load until a valid date is
    // stored.
    if (!text::parseIso(openingDate)) {
      // No opening-balance date (or no date at all): the calendar year's first day, as a new year gets it.
      row.OpeningDateNotice = OpeningDateMissingText(openingDate, yearText);
      openingDate = std::string(yearText) + "-01-01";
    }
    v.fiscal = FiscalYearOf(openingDate, yearText, currentYear);
  }
  ParamT.close();
  return row;
}

// ---- the company's register row ------------------------------------------------------------------------

std::string CompanyAddressText(std::string_view kod, std::string_view postOffice, std::string_view miasto,
                               std::string_view ulica, std::string_view nrdom, std::string_view nrlok) {
  // A post office named like the town is left out, but the space after it stays. Code "00-000",
  // office and town "A", street "B", house 5 and flat 7 give "00-000", two spaces, then "A B 5
  // /7". Without a flat number the text ends in a space.
  const std::string_view office = postOffice == miasto ? std::string_view() : postOffice;
  std::string address = std::string(kod) + " " + std::string(office) + " " + std::string(miasto) + " " +
                        std::string(ulica) + " " + std::string(nrdom) + " ";
  if (!nrlok.empty()) address += "/" + std::string(nrlok);
  return address;
}

CompanyRow CompanyRowOf(const db::Dataset& UzytkowT, std::string_view companySymbol, std::string_view postOffice) {
  const auto f = [&](std::string_view name) { return db::textOf(UzytkowT, name); };
  CompanyRow c;
  c.CompanyShortName = f("NAZWASKR");
  c.CompanyNip = f("NIP");
  c.CompanyRegon = f("REGON");
  // The account numbers do not follow the order of the fields: RACHBANK3 is the company's own,
  // RACHBANK1 belongs to the VAT office and RACHBANK2 to the CIT office.
  c.CompanyBankAccount = f("RACHBANK3");
  c.CompanyName1 = f("NAZWA1").empty() ? std::string(companySymbol) : f("NAZWA1");
  c.CompanyName2 = f("NAZWA2");
  c.CompanyCity = f("MIASTO");
  c.CompanyPostCode = f("KOD");
  c.CompanyAddress =
      CompanyAddressText(c.CompanyPostCode, postOffice, c.CompanyCity, f("ULICA"), f("NRDOM"), f("NRLOK"));
  c.VatOfficeName = f("URZSKARVAT");
  c.VatOfficeAccount = f("RACHBANK1");
  c.CitOfficeName = f("URZSKARCIT");
  c.CitOfficeAccount = f("RACHBANK2");
  c.VatPayerCode = f("VATOWIEC");
  return c;
}

// Nothing is returned only when the register has no row for the symbol. An error while opening the
// register reaches the caller, whereas trouble with the postal codes costs no more than the post
// office. The two tables live in different folders: the register in the system folder, the postal
// codes in the year's.
std::optional<CompanyRow> LoadCompanyRow(db::Table& UzytkowT, db::Table& MiastauT, const std::string& systemFolder,
                                         const std::string& yearFolder, std::string_view companySymbol) {
  UzytkowT.setLocation(systemFolder, UzytkowT.fileName());
  UzytkowT.open("");
  if (!UzytkowT.findKey({db::Value(std::string(companySymbol))})) {
    UzytkowT.close();
    return std::nullopt;
  }
  const std::string postCode = db::textOf(UzytkowT, "KOD");
  std::string postOffice;
  MiastauT.setLocation(yearFolder, MiastauT.fileName());
  if (MiastauT.exists() && !postCode.empty()) {
    try {
      MiastauT.open("");
      if (MiastauT.locate("KOD", db::Value(postCode))) postOffice = db::textOf(MiastauT, "POCZTA");
    } catch (const db::Error&) {
      // An unreadable post-code table only leaves the post office out of the address.
    }
    // Reached after a failed open or search as well, so the postal-code table is not left open.
    MiastauT.close();
  }
  CompanyRow row = CompanyRowOf(UzytkowT, companySymbol, postOffice);
  UzytkowT.close();
  return row;
}

// ---- menus by VAT status -------------------------------------------------------------------------------

const std::vector<std::string>& RateColumnFields() {
  static const std::vector<std::string> fields = {"D1NETTO22", "D1VAT22",   "D1NETTO07", "D1VAT07",   "D1NETTO05",
                                                  "D1VAT05",   "D1NETTO03", "D1VAT03",   "D1NETTO00", "D1NETTOZW"};
  return fields;
}

// The two codes are used independently: vatowiec decides the items and the rate columns,
// vatPayerCode only the caption of group 22. The year matters from 2019 on, when the caption gets
// its longer ending and the older menus are switched off.
VatMenuPlan PlanVatMenus(std::string_view vatowiec, std::string_view vatPayerCode, int currentYear) {
  VatMenuPlan plan;
  const bool from2019 = currentYear >= 2019;
  if (vatowiec != "1") {
    for (const char* name : {"RibBtnSubItemSzablony", "SeparatorWdrVAT", "BtnSubMenuSprz170", "BtnSubMenuZakup160",
                             "BtnSubMenuSrTrw165", "SubMenuVAT", "BtnNowy13", "BtnNowy14", "BtnNowy15", "BtnNowy21",
                             "BtnNowy22", "BtnNowy23", "BtnNowy25", "BtnNowy26", "BtnNowy27"})
      plan.items.push_back({name, true});
    plan.rateColumnsVisible = true;
  } else {
    for (const char* name :
         {"SeparatorWdrVAT", "BtnSubMenuSprz170", "BtnSubMenuZakup160", "BtnSubMenuSrTrw165", "SubMenuVAT", "BtnNowy13",
          "BtnNowy14", "BtnNowy15", "BtnNowy21", "BtnNowy23", "BtnNowy26", "BtnNowy27"})
      plan.items.push_back({name, false});
    // The one item here that depends on the year: false for 2018, true for 2019.
    // RibBtnSubItemSzablony and BtnNowy25 are absent from this branch, so the plan asks for no
    // change of them.
    plan.items.push_back({"BtnNowy22", from2019});
    plan.rateColumnsVisible = false;
  }
  plan.group22Caption = vatPayerCode == "0" ? "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy"
                                            : "22-  ZAKUPY - paliwo i inne - samochód osobowy";
  if (from2019) plan.group22Caption += " - 20% - 75% - 100% koszt podatkowy";
  plan.pre2019MenusEnabled = !from2019;
  return plan;
}

// Both items also occur in PlanVatMenus, so whichever plan is applied last decides their state.
// For code "0" a ratio of 99 shows them and 100 hides them; for other codes the list is empty and
// changes nothing.
std::vector<MenuItemState> PlanDeductionRatioItems(std::string_view vatPayerCode, double deductionRatio) {
  if (vatPayerCode != "0") return {};
  const bool shown = deductionRatio < 100;
  return {{"BtnNowy23", shown}, {"BtnNowy27", shown}};
}

// ---- closing a cached dataset --------------------------------------------------------------------------

std::string ShortCriticalMessage(const std::string& errorMessage, std::string_view tableFile) {
  return errorMessage + "\r\rWystąpił poważny błąd.\rBrak lub uszkodzony zbiór " + std::string(tableFile);
}

std::string DamagedTableMessage(const std::string& errorMessage, std::string_view tableFile) {
  return ShortCriticalMessage(errorMessage, tableFile) +
         "\r\rZbiór pozostawiono bez zmian - nie został utworzony na nowo.\rOdtwórz go z kopii zapasowej.";
}

std::string CriticalMessage(const std::string& errorMessage, std::string_view tableFile) {
  return errorMessage + "\r\rWystąpił poważny błąd.\rBrak lub uszkodzony podstawowy zbiór " + std::string(tableFile) +
         "\r\rUruchom awaryjne reindeksowanie lub zakończ program i\rskopiuj wszystkie zbiory z archiwum z dnia "
         "wcześniejszego.\rGrupa C -> Narzędzia -> Awaryjna reindeksacja głównych baz danych\r\rPo indeksowaniu "
         "program spróbuje odtworzyć bazę z kopii zapasowej.";
}

// Pending changes go to the table first, then the snapshot is written, and only then is the user
// warned, since the warnings must say whether the snapshot kept the changes. A database error in
// one step does not prevent the next. The result is true only when no change was refused and the
// snapshot was saved.
bool CloseCachedDataset(db::Dataset& cds, db::Table& table, const std::string& componentName,
                        const std::string& snapshotFolder, const SaveFailureText& saveFailure,
                        const WarningPrompt& warn) {
  // With the dataset closed there is nothing to save, so the existing snapshot is left untouched
  // and the close counts as complete.
  if (!cds.isOpen()) {
    table.close();
    return true;
  }
  const std::string snapshot = sys::joinPath(snapshotFolder, componentName + ".xml");
  const std::string file = table.fileName();
  bool complete = true;
  std::vector<std::string> unapplied;  // the reports of changes that did not reach the table
  std::string applyFailure;            // the error that kept every change from the table

  // The filter goes off before posting, applying and saving, so that all three work on the
  // unfiltered dataset.
  cds.setFiltered(false);
  try {
    cds.post();
    // Refused changes are only collected here. Showing them at once would be too early, as the
    // text about the kept copy is not known until the snapshot has been tried.
    if (cds.changeCount() > 0) cds.applyUpdates(-1, [&](const db::Error& e) { unapplied.push_back(e.what()); });
  } catch (const db::Error& e) {
    // A failure of the post lands here too; the updates are then not applied at all.
    applyFailure = e.what();
  }

  bool snapshotSaved = true;
  std::string snapshotFailure;
  try {
    // Written even when applying failed, because it is then the copy that holds the user's
    // changes.
    db::savePacket(cds, snapshot);
  } catch (const db::Error& e) {
    snapshotSaved = false;
    snapshotFailure = e.what();
  }

  // A change the table refused is not dropped in silence: the user learns which table and key it concerns and
  // that the snapshot of the close keeps it.
  const std::string kept = snapshotSaved ? "\r\rZmiana jest zachowana w kopii " + snapshot : std::string();
  for (const std::string& report : unapplied) {
    complete = false;
    warn("Uwaga !", report + "\r\rZmiana nie została zapisana w zbiorze " + file + "." + kept);
  }
  if (!applyFailure.empty()) {
    complete = false;
    warn("Uwaga !", saveFailure(applyFailure) + "\r\rZmiany nie zostały zapisane w zbiorze " + file + "." + kept);
  }
  if (!snapshotSaved) {
    complete = false;
    warn("Uwaga !", saveFailure(snapshotFailure));
  }
  cds.close();
  table.close();
  return complete;
}

// Needs an open table positioned on the year's row. The numbering mode, the quarterly VAT flag and
// the fiscal dates are not touched, which is why LoadYearParameters sets them itself.
void TakeYearParameterValues(const db::Dataset& ParamT, YearParameterValues& values) {
  values.CostSettlementAccount = db::textOf(ParamT, "PKTO490");
  values.CashAccountPrefix = db::textOf(ParamT, "PKASA");
  values.BankAccountPrefix = db::textOf(ParamT, "PBANK");
  values.ReceivablesPrefix = db::textOf(ParamT, "KTOODBIOR");
  values.PayablesPrefix = db::textOf(ParamT, "KTODOST");
  values.DeductionRatio = ParamT.field("ROZLNALICZ").asFloat();
  values.PurchaseVatAccount = db::textOf(ParamT, "PZVAT");
  values.SalesVatAccount = db::textOf(ParamT, "PSVAT");
  values.YearCitRate = ParamT.field("STCIT").asFloat();
  // Both rates start from STCIT; a later change of CitRate alone leaves the year's own rate
  // available in YearCitRate.
  values.CitRate = values.YearCitRate;
}
