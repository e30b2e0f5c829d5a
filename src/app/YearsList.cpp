// The years list of a company.
#include "YearsList.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "db/error.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"

// True means this call made the table. A list already present, a damaged one or a failed creation
// gives false, and each of those returns before the old list is touched.
bool CreateYearsList(const std::string& commonFolder, const std::string& companyFolder, std::string_view companySymbol,
                     const YearsListPrompts& prompts, int calendarYear) {
  db::Table t(commonFolder, YearsListFile);
  switch (t.fileState()) {
    case db::Table::FileState::Present: return false;
    case db::Table::FileState::Damaged:
      // Never made anew over a file that cannot be read: it is named and left as it is.
      prompts.warning("Uwaga !", DamagedTableMessage(t.damagedError().what(), YearsListFile));
      return false;
    case db::Table::FileState::Missing: break;
  }
  // Creation has its own try block so that a failure leaves at once, with nothing to fill or close
  // and OldYearsListFile still on disk.
  try {
    t.create(qjTables::Lataksqj());
  } catch (const db::Error& e) {
    prompts.warning("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, YearsListFile) +
                                   "\rW lokalizacji : " + sys::joinPath(commonFolder, YearsListFile));
    return false;
  }
  try {
    t.open("");
    const auto addYear = [&](int year) {
      t.append();
      t.setField("Rok", year);
      t.setField("Transmisja", 0);
      t.post();
    };
    // The symbol WZOR skips only the message; its year folders are still searched and listed
    // below.
    if (companySymbol != "WZOR")
      prompts.information("Informacja !",
                          "Program sprawdza istnienie folderów rocznych od 2008 r.\rIstnieje możliwość wczytania "
                          "wcześniejszych lat pod warunkiem \rprzeprowadzenia transmisji danych na poprzednich "
                          "wersjach programu.");
    // The years the company has; a company without any starts with the calendar year.
    int last = 0;
    // Years are tried in ascending order, so last ends as the newest one found and gaps are passed
    // over: folders 2019 and 2021 in calendar year 2022 give two rows and last = 2021. A folder
    // later than calendarYear is not listed.
    for (int year = FirstListedYear; year <= calendarYear; ++year)
      if (sys::dirExists(sys::resolvePath(sys::joinPath(companyFolder, std::to_string(year))))) {
        addYear(year);
        last = year;
      }
    if (last == 0) {
      addYear(calendarYear);
      last = calendarYear;
    }
    // Changes program-wide state, and is reached only once every row has been posted; an error
    // while filling leaves the previous value.
    qj.SettlementYearText = std::to_string(last);
    t.close();
  } catch (const db::Error& e) {
    t.close();
    prompts.warning("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, YearsListFile) +
                                   "\rW lokalizacji : " + sys::joinPath(commonFolder, YearsListFile));
  }
  // A failed deletion is only reported: the new list exists by now, so the result stays true.
  db::Table old(commonFolder, OldYearsListFile);
  if (old.exists()) {
    try {
      old.deleteTable();
    } catch (const db::Error& e) {
      prompts.warning("Uwaga !", std::string(e.what()) +
                                     "\r\rWystąpił błąd.\rZbiór Lataks.db tworzony podczas transmisji już istnieje.");
    }
  }
  return true;
}

// A folder counts as a year only when it holds the headers table, unlike in CreateYearsList, where
// the folder alone is enough.
std::vector<int> YearFoldersOf(const std::string& companyFolder) {
  std::vector<int> years;
  const std::string folder = sys::resolvePath(companyFolder);
  for (const std::string& name : sys::listFolder(folder)) {
    int year = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), year);
    // The end check is needed because from_chars stops at the first non-digit without an error:
    // "202a" would otherwise pass as 202.
    if (name.size() != 4 || error != std::errc() || end != name.data() + name.size()) continue;
    if (year >= MinimumLoadedYear && sys::fileExists(sys::joinPath(sys::joinPath(folder, name),
                                                                   qjTables::Rejestrqj().fileName)))
      years.push_back(year);
  }
  std::sort(years.begin(), years.end());
  return years;
}

// Replaces whatever the dataset held. Rows follow the order of yearFolders, only Rok is filled,
// and the cursor is left on the first row.
void FillYearsOfFolders(db::Dataset& years, const std::vector<int>& yearFolders) {
  years.close();
  years.setFields(qjTables::Lataksqj().fields);
  years.createDataSet();
  for (int year : yearFolders) {
    years.append();
    years.setField("Rok", year);
    years.post();
  }
  years.first();
}

// Takes the highest year, not the last row, so the order does not matter: 2019, 2022, 2021
// proposes 2023. Null years are skipped, and a list with nothing else falls back to calendarYear.
int ProposedNewYear(const db::Dataset& years, int calendarYear) {
  if (!years.isOpen() || years.isEmpty()) return calendarYear;
  const int field = years.fieldIndex("Rok");
  long long last = 0;
  for (int row = 0; row < years.rowCount(); ++row) {
    const db::Value v = years.value(row, field);
    if (!v.isNull()) last = std::max(last, v.asInteger());
  }
  return last > 0 ? static_cast<int>(last) + 1 : calendarYear;
}

// Dates are compared as text, which follows the calendar only when year, month and day stand in
// that order at fixed width. An equal date does not pass the first test; the second can let an
// earlier date replace the stored one.
bool OstdataReplaced(std::string_view lastDocDate, std::string_view lastDocNumber, std::string_view storedOstdata) {
  return lastDocDate > storedOstdata || text::mid(lastDocNumber, 3, 2) < text::mid(storedOstdata, 2, 2);
}

// True only when the year's row was found and posted. A year without a row gives false with no
// warning, and none is added.
bool UpdateYearsListAtClose(const std::string& commonFolder, const YearListCounters& counters,
                            const WarningPrompt& warn) {
  db::Table t(commonFolder, YearsListFile);
  if (!t.exists()) {
    warn("Uwaga !", std::string("Wystąpił błąd przy zapisie do zbioru : ") + YearsListFile +
                        "\rPrzy następnym uruchomieniu programu wykonaj :\r- przejdź do zakładki \"Firma\" \r"
                        "- kliknij w przycisk \"Zmień Firmę/Rok/Mc\"\raby odświeżyć zapisy. ");
    return false;
  }
  try {
    t.open("");
    bool written = false;
    if (t.findKey({db::Value(counters.year)})) {
      const std::string stored = t.field("Ostdata").asString();
      t.edit();
      t.setField("Iloscdow", counters.documentCount);
      t.setField("Ostdow", counters.lastDocNumber);
      // The count and last number are overwritten each time, but Ostdata keeps its stored value
      // unless the rule above lets the new date in.
      if (OstdataReplaced(counters.lastDocDate, counters.lastDocNumber, stored))
        t.setField("Ostdata", counters.lastDocDate);
      t.post();
      written = true;
    }
    t.close();
    return written;
  } catch (const db::Error& e) {
    t.close();
    warn("Uwaga !", std::string(e.what()) + "\r\rWystąpił błąd przy zapisie do zbioru : " + YearsListFile);
    return false;
  }
}
