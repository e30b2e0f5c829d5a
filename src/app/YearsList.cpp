// The years list of a company.
#include "YearsList.h"

#include <exception>

#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"

bool CreateYearsList(const std::string& commonFolder, const std::string& companyFolder,
                     std::string_view companySymbol, const YearsListPrompts& prompts) {
  db::Table t(commonFolder, YearsListFile);
  if (t.exists()) return false;
  try {
    t.create(qjTables::Lataksqj());
  } catch (const std::exception& e) {
    prompts.warning("Uwaga !", std::string(e.what()) + "\r\rProblem podczas próby utworzenia zbioru : " +
                                   YearsListFile + "\rW lokalizacji : " + sys::joinPath(commonFolder, YearsListFile));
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
    addYear(ProgramYear);
    qj.SettlementYearText = std::to_string(ProgramYear);
    if (companySymbol != "WZOR")
      prompts.information("Informacja !",
                          "Program sprawdza istnienie folderów rocznych od 2008 r.\rIstnieje możliwość wczytania "
                          "wcześniejszych lat pod warunkiem \rprzeprowadzenia transmisji danych na poprzednich "
                          "wersjach programu.");
    for (int year = FirstListedYear; year < ProgramYear; ++year)
      if (sys::dirExists(sys::resolvePath(sys::joinPath(companyFolder, std::to_string(year)))) &&
          !t.findKey({db::Value(year)}))
        addYear(year);
    t.close();
  } catch (const std::exception& e) {
    t.close();
    prompts.warning("Uwaga !", std::string(e.what()) + "\r\rProblem podczas próby utworzenia zbioru : " +
                                   YearsListFile + "\rW lokalizacji : " + sys::joinPath(commonFolder, YearsListFile));
  }
  db::Table old(commonFolder, OldYearsListFile);
  if (old.exists()) {
    try {
      old.deleteTable();
    } catch (const std::exception& e) {
      prompts.warning("Uwaga !", std::string(e.what()) +
                                     "\r\rWystąpił błąd.\rZbiór Lataks.db tworzony podczas transmisji już istnieje.");
    }
  }
  return true;
}

bool OstdataReplaced(std::string_view lastDocDate, std::string_view lastDocNumber, std::string_view storedOstdata) {
  return lastDocDate > storedOstdata || text::mid(lastDocNumber, 3, 2) < text::mid(storedOstdata, 2, 2);
}

bool UpdateYearsListAtClose(const std::string& commonFolder, const WarningPrompt& warn) {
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
    if (t.findKey({db::Value(qj.CurrentYear)})) {
      const std::string stored = t.field("Ostdata").asString();
      t.edit();
      t.setField("Iloscdow", qj.NrlpDataCounter);
      t.setField("Ostdow", qj.LastDocNumber);
      if (OstdataReplaced(qj.LastDocDate, qj.LastDocNumber, stored)) t.setField("Ostdata", qj.LastDocDate);
      t.post();
      written = true;
    }
    t.close();
    return written;
  } catch (const std::exception& e) {
    t.close();
    warn("Uwaga !", std::string(e.what()) + "\r\rWystąpił błąd przy zapisie do zbioru : " + YearsListFile);
    return false;
  }
}
