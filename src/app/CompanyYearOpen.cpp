// Opening and closing a company-year in the data module, without windows: the company and year are arguments,
// the main window shows what OpenCompanyYearData returns and CompanyYearEdge leaves the values it read.
#include <string>

#include "CompanyYear.h"
#include "JournalView.h"
#include "QJ_DM.h"
#include "YearsList.h"
#include "db/error.h"
#include "db/packet.h"
#include "sys/paths.h"

namespace {

// Opens one main dataset of the company-year; a failure enters the critical state and warns with the table.
bool OpenMainDataset(TDM& dm, db::Dataset& cds, bool shortMessage, const WarningPrompt& warn, bool& failed) {
  try {
    dm.OpenClient(cds);
    return true;
  } catch (const db::Error& e) {
    failed = true;
    const std::string file = dm.ProviderOf(cds)->DataSet->fileName();
    warn("Uwaga !", shortMessage ? ShortCriticalMessage(e.what(), file) : CriticalMessage(e.what(), file));
    return false;
  }
}

// Opens a dataset of the clones; a failure only warns, naming `tableFile`.
void OpenCloneDataset(TDM& dm, db::Dataset& cds, const std::string& tableFile, const WarningPrompt& warn) {
  try {
    dm.OpenClient(cds);
  } catch (const db::Error& e) {
    warn("Uwaga !", std::string(e.what()) + "\r\rProblem z otwarciem pliku. " + tableFile);
  }
}

// The headers of the loaded month and the clone headers.
void OpenHeaders(TDM& dm, const CompanyYearPlace& place, const std::string& yearFolder, const WarningPrompt& warn,
                 bool& failed) {
  SetTableFolder(dm.NotyRejT, yearFolder);
  dm.NotyRejT.setIndexName("LSTDOWX");
  dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  if (!OpenMainDataset(dm, dm.cdsNotyRejT, false, warn, failed)) return;
  dm.cdsNotyRejT.setFilter(MonthFilterText(place.yearText, place.monthText));
  dm.cdsNotyRejT.setFiltered(true);
  dm.cdsNotyRejT.deleteIndex("DataDowodIdx");
  dm.cdsNotyRejT.addIndex("DataDowodIdx", "DATAD;NRLP", true);
  dm.cdsNotyRejT.setIndexName("DataDowodIdx");
  dm.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  dm.cdsNotyRejT.first();

  SetTableFolder(dm.KlonNotyRejT, yearFolder);
  dm.KlonNotyRejT.setIndexName("LSTDOWX");
  dm.cdsKlonNotyRejT.setIndexFieldNames("DOWOD");
  OpenCloneDataset(dm, dm.cdsKlonNotyRejT, dm.KlonNotyRejT.fileName(), warn);
}

// The posting lines of the current header and of the current clone.
void OpenLines(TDM& dm, const std::string& yearFolder, const WarningPrompt& warn, bool& failed) {
  SetTableFolder(dm.NotyT, yearFolder);
  dm.NotyT.setIndexName("DOWODX");
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(dm.dsCdsNotyRejT, "DOWOD");
  const bool linesOpen = OpenMainDataset(dm, dm.cdsNotyT, false, warn, failed);
  dm.cdsKlonNotyT.setIndexFieldNames("");
  dm.cdsKlonNotyT.setMasterSource(dm.dscdsKlonNotyRejT, "DOWOD");
  // The same file: a failure is reported once.
  if (linesOpen) OpenCloneDataset(dm, dm.cdsKlonNotyT, dm.NotyT.fileName(), warn);
}

// Accounts, contractors, invoice numbers, internal documents.
void OpenMasterData(TDM& dm, const std::string& yearFolder, const WarningPrompt& warn, bool& failed) {
  for (db::Table* t : {&dm.KontaT, &dm.KlienciT, &dm.Fakt_kontrahT, &dm.Dok_wewnT}) {
    SetTableFolder(*t, yearFolder);
    t->setIndexName("");
  }
  OpenMainDataset(dm, dm.cdsKontaT, false, warn, failed);
  OpenMainDataset(dm, dm.cdsKlienciT, false, warn, failed);
  OpenMainDataset(dm, dm.cdsFakt_kontrahT, true, warn, failed);
  OpenMainDataset(dm, dm.cdsDok_wewnT, true, warn, failed);
}

// The company's register row and the menus that follow its VAT status and the year.
void ReadCompany(TDM& dm, const CompanyYearPlace& place, const std::string& yearFolder, const WarningPrompt& warn,
                 const ErrorReport& report, CompanyYearOpening& opening) {
  try {
    opening.company = LoadCompanyRow(dm.UzytkowT, dm.MiastauT, place.systemFolder, yearFolder, place.companySymbol);
    opening.companyFound = opening.company.has_value();
  } catch (const db::Error& e) {
    // An unreadable register is shown (a damaged one in the damaged-table message, which says why the company
    // is not found); the year opens with the company values as they were.
    if (dm.UzytkowT.fileState() == db::Table::FileState::Damaged) {
      warn("Uwaga !", DamagedTableMessage(e.what(), dm.UzytkowT.fileName()));
      opening.vatMenus = PlanVatMenus(place.vatPayerCode, place.vatPayerCode, place.currentYear);
      return;
    }
    report(std::current_exception());
  }
  if (!opening.companyFound) warn("Uwaga !", "Brak użytkownika o symbolu " + place.companySymbol);
  const std::string vatPayerCode = opening.company ? opening.company->VatPayerCode : place.vatPayerCode;
  opening.vatMenus = PlanVatMenus(vatPayerCode, vatPayerCode, place.currentYear);
}

// The year's parameter row, or its defaults.
void ReadParameters(TDM& dm, const CompanyYearPlace& place, const std::string& yearFolder, const WarningPrompt& warn,
                    const ErrorReport& report, CompanyYearOpening& opening) {
  try {
    opening.parameters = LoadYearParameters(dm.ParamT, yearFolder, place.yearText, place.currentYear);
    opening.parametersRead = true;
  } catch (const db::Error& e) {
    // An unreadable parameter table is shown (a damaged one in the damaged-table message, which says why the
    // year's row is missing); the year opens on its defaults.
    opening.parameters.values = DefaultYearParameters(place.yearText, place.currentYear);
    if (dm.ParamT.fileState() == db::Table::FileState::Damaged) {
      warn("Uwaga !", DamagedTableMessage(e.what(), dm.ParamT.fileName()));
      return;
    }
    report(std::current_exception());
  }
  if (opening.parameters.found) {
    const std::string vatPayerCode = opening.company ? opening.company->VatPayerCode : place.vatPayerCode;
    opening.deductionRatioItems = PlanDeductionRatioItems(vatPayerCode, opening.parameters.values.DeductionRatio);
    if (!opening.parameters.OpeningDateNotice.empty()) warn("Uwaga !", opening.parameters.OpeningDateNotice);
  } else {
    warn("Uwaga !", "Brak danych w zb. Paramqj.db");
  }
}

}  // namespace

std::string CompanyYearPlace::yearFolder() const { return sys::joinPath(companyFolder, yearText); }

CompanyYearOpening OpenCompanyYearData(TDM& dm, const CompanyYearPlace& place, const WarningPrompt& warn,
                                       const ErrorReport& report) {
  CompanyYearOpening opening;
  const std::string yearFolder = place.yearFolder();
  OpenHeaders(dm, place, yearFolder, warn, opening.failed);
  OpenLines(dm, yearFolder, warn, opening.failed);
  OpenMasterData(dm, yearFolder, warn, opening.failed);
  // No company data, no parameters, and the lock is left as it is.
  if (opening.failed) return opening;

  ReadCompany(dm, place, yearFolder, warn, report, opening);
  ReadParameters(dm, place, yearFolder, warn, report, opening);

  // The tax offices.
  dm.cdsKodyUST.close();
  try {
    db::loadPacket(dm.cdsKodyUST, sys::joinPath(place.systemFolder, "cdsKodyUST.xml"));
  } catch (const db::Error&) {
    warn("Uwaga !", "Błąd bazy kodów Urzędów Skarbowych");
  }

  // The company is open today.
  WriteLockFile(place.companyFolder, place.todayText, warn);
  return opening;
}

void CloseCompanyYearData(TDM& dm, const std::string& companyFolder, const std::string& yearFolder,
                          const YearListCounters& counters, const WarningPrompt& warn) {
  dm.cdsKodyUST.close();
  const auto xmlFailure = [](const std::string& name) {
    return [name](const std::string&) { return "Wystapił problem z zapisem do zbioru " + name + ".xml"; };
  };
  CloseCachedDataset(dm.cdsNotyRejT, dm.NotyRejT, "cdsNotyRejT", yearFolder, xmlFailure("cdsNotyRejT"), warn);
  CloseCachedDataset(dm.cdsKlonNotyRejT, dm.KlonNotyRejT, "cdsKlonNotyRejT", yearFolder, xmlFailure("cdsKlonNotyRejT"),
                     warn);
  dm.cdsNotyRejAnaliza.close();
  dm.cdsNotyT.setIndexFieldNames("");
  dm.cdsNotyT.setMasterSource(nullptr, "");
  CloseCachedDataset(dm.cdsNotyT, dm.NotyT, "cdsNotyT", yearFolder, xmlFailure("cdsNotyT"), warn);
  dm.cdsKlonNotyT.close();
  dm.cdsNotyAnaliza.close();
  CloseCachedDataset(
      dm.cdsKontaT, dm.KontaT, "cdsKontaT", yearFolder,
      [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru kont."); }, warn);
  CloseCachedDataset(
      dm.cdsKlienciT, dm.KlienciT, "cdsKlienciT", yearFolder,
      [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru klientów."); }, warn);
  CloseCachedDataset(
      dm.cdsFakt_kontrahT, dm.Fakt_kontrahT, "cdsFakt_kontrahT", yearFolder,
      [](const std::string& e) { return ShortCriticalMessage(e, "Fakt_kontrahn.db"); }, warn);
  CloseCachedDataset(
      dm.cdsDok_wewnT, dm.Dok_wewnT, "cdsDok_wewnT", yearFolder,
      [](const std::string& e) { return ShortCriticalMessage(e, "Dok_wewn.db"); }, warn);

  UpdateYearsListAtClose(CommonFolderOf(companyFolder), counters, warn);
  WriteLockFile(companyFolder, LockFreeLine, warn);
}
