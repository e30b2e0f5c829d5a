// The company-year in which the annex workbench tests open their windows: 2019, a calendar year with December
// loaded, dates shown year first, printed on 2020-03-15, in a folder of the test's own; with the parameter file the
// workbench reads at its creation, the annex's formulas and its introduction row written as a user's earlier work
// would have left them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AnnexPositions.h"
#include "AnnexesCommands.h"
#include "CompanyYear.h"
#include "ParDll.h"
#include "ShellEntryPoints.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"

namespace annextest {

// The program-wide state of the company `symbol` in 2019 under `root` + "/FK/", the year's folder and the parameter
// folder made, the annexes' commands registered.
inline void LoadWorkbenchYear(const std::string& root, const std::string& symbol, const std::string& name) {
  ResetProgramState();
  shell::clearCommands();
  RegisterAnnexesCommands();
  qj.DataRoot = root + "/FK/";
  qj.CompanySymbol = symbol;
  qj.CompanyFolder = qj.DataRoot + symbol;
  qj.CompanyName1 = name;
  qj.CompanyAddress = "00-950 Warszawa, ul. Prosta 5/2";
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  qj.CurrentMonth = 12;
  qj.CalendarFiscalYear = true;
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";
  qj.PrintDate = "2020-03-15";
  std::filesystem::create_directories(qj.CompanyFolder + "/2019");
  std::filesystem::create_directories(ParamFolderPath());
}

inline std::string WorkbenchYearFolder() { return qj.CompanyFolder + "/2019"; }

// Par_dll.XML of the loaded company for the period from..to, with the fields the workbench and its printout read;
// `more` adds or replaces fields (the company data the e-statement needs).
inline void WriteWorkbenchParDll(const std::string& from, const std::string& to,
                                 const std::vector<std::pair<const char*, db::Value>>& more = {}) {
  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  const std::pair<const char*, db::Value> values[] = {{"ROK", 2019},
                                                      {"SciezkaN", db::Value(qj.CompanyFolder)},
                                                      {"SystemPar", " QJ1 test "},
                                                      {"DATAOD", db::Value(from)},
                                                      {"DATADO", db::Value(to)},
                                                      {"NipBezPar", "5251234567"},
                                                      {"SYMBOLU", db::Value(qj.CompanySymbol)},
                                                      {"NAZWAU", db::Value(qj.CompanyName1)},
                                                      {"ADRESU", "00-950 Warszawa, ul. Prosta 5/2"},
                                                      {"MIASTOSYS", "Warszawa"},
                                                      {"DATASYS", "2020-03-15"},
                                                      {"NIPU", "525-123-45-67"},
                                                      {"REGONU", "012345678"}};
  for (const auto& [field, value] : values) cdsDll.setField(field, value);
  for (const auto& [field, value] : more) cdsDll.setField(field, value);
  SaveParDll(cdsDll, ParamFolderPath());
}

// The annex's formulas of the loaded year: one row per (row, formula), its symbol "W" + the row.
inline void WriteFormulaRows(const AnnexDef& a, const std::vector<std::pair<int, std::string>>& rows) {
  db::Table f(WorkbenchYearFolder(), a.formulaLayout.fileName);
  f.create(a.formulaLayout);
  f.open();
  for (const auto& [row, formula] : rows) {
    f.append();
    f.setField("SYMB", "W" + std::to_string(row));
    f.setField("WIERSZ", row);
    f.setField("OPIS", "opis");
    f.setField("FORMULA", formula);
    f.post();
  }
}

// The annex's introduction row of the loaded year, made or changed, before the window opens.
inline void WriteIntroductionRow(const AnnexDef& a, const std::vector<std::pair<const char*, db::Value>>& values) {
  db::Table m(WorkbenchYearFolder(), a.introductionLayout.fileName);
  if (!m.exists()) m.create(a.introductionLayout);
  m.open();
  if (m.isEmpty()) m.append();
  else m.edit();
  for (const auto& [field, value] : values) m.setField(field, value);
  m.post();
}

}  // namespace annextest
