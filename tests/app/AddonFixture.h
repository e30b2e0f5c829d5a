// A program folder for the parameter-file and add-on tests: the data root with SYSTEM and -PARAM-, one company
// (FIRMA1) in the register with Polish letters in its texts, its 2019 year folder with a post-code row and the
// year's parameter row, and the program-wide state of that company loaded for June 2019 as the main window
// leaves it after opening the company-year.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "TempFolder.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"

// Builds a small company-year on disk and then loads it into the global `qj`, so that tests start
// from a known state. The constructor's order matters: reset `qj`, derive the paths from the
// temporary folder, write the tables, and only then call `LoadCompanyRow` on those tables. Since
// `qj` is shared by the whole test process, the fixture resets it both before and after each test.
inline void AppendTableRow(db::Table& t, const std::vector<std::pair<std::string, db::Value>>& values) {
  t.append();
  for (const auto& [field, value] : values) t.setField(field, value);
  t.post();
}

// Binary mode keeps line endings and Polish letters byte for byte. A file that cannot be opened
// gives an empty string, just like an empty one.
inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any earlier content; the temporary stream closes at the end of the statement, so the
// file can be read back at once.
inline void WriteFileText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AddonFixture : public testing::Test {
 protected:
  AddonFixture() {
    ResetProgramState();
    // The slash must be there because the next line appends "FK/" by plain concatenation.
    qj.ProgramFolder = sys::withTrailingSlash(folder_.path());
    qj.DataRoot = qj.ProgramFolder + "FK/";
    qj.SystemFolderName = "SYSTEM";
    sys::forceDirectories(SystemFolderPath());
    sys::forceDirectories(ParamFolderPath());
    qj.CompanySymbol = "FIRMA1";
    qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
    qj.CurrentYear = 2019;
    qj.YearText = "2019";
    qj.CurrentMonth = 6;
    qj.PrintDate = "2019-06-15";
    qj.SystemCaption = "  brovik  QJ1 19.11 ";
    qj.OperatorSymbol = "00";
    // `yearFolder()` joins `CompanyFolder` and `YearText`, so both have to be set before this
    // call.
    sys::forceDirectories(yearFolder());
    {
      // The block ends this table's life before the same file is read again by `LoadCompanyRow`.
      db::Table u(SystemFolderPath(), "Uzytk_QJ.db");
      u.create(qjTables::Uzytk_QJ());
      u.open("");
      AppendTableRow(u, {{"FOLDER", "FIRMA1"},
                         {"NAZWASKR", "ŻURAW"},
                         {"NIP", "123-456-32 18"},
                         {"REGON", "123456785"},
                         {"MIASTO", "Kraków"},
                         {"KOD", "31-019"},
                         {"GMINA", "Kraków-Śródmieście"},
                         {"ULICA", "Floriańska"},
                         {"NRDOM", "12"},
                         {"NRLOK", "3a"},
                         {"NAZWA1", "Zakład Usług Księgowych „Żuraw”"},
                         {"NAZWA2", "Spółka z o.o."},
                         {"URZSKARVAT", "Pierwszy Urząd Skarbowy Kraków"},
                         {"URZSKARCIT", "Małopolski Urząd Skarbowy w Krakowie"},
                         {"IMIE", "Jan"},
                         {"NAZWISKO", "Łęcki"},
                         {"VATOWIEC", "0"},
                         {"RACHBANK1", "11 1010 0000 0000 0000 0000 0001"},
                         {"RACHBANK2", "22 1010 0000 0000 0000 0000 0002"},
                         {"RACHBANK3", "33 1020 2892 0000 5102 0000 0003"},
                         {"RODZPLAT", "1"},
                         {"NAZWPLATN", "Łęcki"},
                         {"IMIEPLATN", "Jan"},
                         {"DATAUR", "1970-05-17"},
                         {"KodusVAT", "1207"},
                         {"KodusCIT", "1228"},
                         {"EmailU", "biuro@zuraw.example"}});
    }
    {
      db::Table m(yearFolder(), "Miastau.db");
      m.create(qjTables::Miastau());
      m.open("");
      AppendTableRow(m, {{"KOD", "00-001"}, {"POCZTA", "Warszawa"}, {"POWIAT", "Warszawa"}, {"WOJEW", "mazowieckie"}});
      // This post code matches the company's KOD, 31-019; the Warszawa row before it lets a wrong
      // lookup show.
      AppendTableRow(m, {{"KOD", "31-019"}, {"POCZTA", "Kraków"}, {"POWIAT", "Kraków"}, {"WOJEW", "małopolskie"}});
    }
    {
      db::Table p(yearFolder(), "Paramqj.db");
      p.create(qjTables::Paramqj());
      p.open("");
      AppendTableRow(p, {{"ROK", "2018"}, {"STCIT", 19.0}});
      // The rates differ by year, so code that took the first row would get 19 instead of 9 for
      // 2019.
      AppendTableRow(p, {{"ROK", "2019"}, {"STCIT", 9.0}, {"KTOODBIOR", "200"}});
    }
    // What opening the company-year leaves in the program-wide state.
    db::Table UzytkowT, MiastauT;
    UzytkowT.setLocation("", "Uzytk_QJ.db");
    MiastauT.setLocation("", "Miastau.db");
    // EXPECT is used because ASSERT macros return from the function, which a constructor does not
    // allow; after a failure the lines below still run.
    EXPECT_TRUE(LoadCompanyRow(UzytkowT, MiastauT, SystemFolderPath(), yearFolder()));
    qj.ReceivablesPrefix = "200";
    qj.DateFrom = "2019-01-01";
    qj.DateTo = "2019-06-30";
  }
  ~AddonFixture() override { ResetProgramState(); }

  // Worked out from `qj` on each call, so a test that changes `YearText` gets another folder.
  std::string yearFolder() const { return sys::joinPath(qj.CompanyFolder, qj.YearText); }
  std::string parDll() const { return sys::joinPath(ParamFolderPath(), "Par_dll.XML"); }
  // A file of the program folder.
  std::string inProgramFolder(const std::string& name) const { return folder_.file(name); }

  TempFolder folder_;
  // The same day as `qj.PrintDate`; change the two together. Members are built before the
  // constructor body and outlive the destructor body.
  FixedEnvironment env_{2019, 6, 15};
};
