// The smallest company-year of the program's tests.
#include "CompanyYearSetUp.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>

#include "CompanyYearEdge.h"
#include "YearSetup.h"
#include "qjTyp.h"

namespace fs = std::filesystem;

namespace testyear {

namespace {

// DataRoot ends in a slash and is set before CompanyFolder, which is built from it: root "/tmp/t"
// and company "FIRMA" give "/tmp/t/FK/FIRMA".
void nameCompany(const std::string& root, const std::string& company) {
  qj.DataRoot = root + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.CompanySymbol = company;
  qj.CompanyFolder = qj.DataRoot + company;
}

// The month is kept only as the text given, so callers pass two digits such as "06"; CurrentMonth
// is left as it was.
void nameYear(int year, const std::string& month) {
  qj.CurrentYear = year;
  qj.YearText = std::to_string(year);
  qj.MonthText = month;
}

}  // namespace

void NameCompanyYear(const std::string& root, const std::string& company, int year, const std::string& month) {
  nameCompany(root, company);
  nameYear(year, month);
}

void ShipCompanyData(const std::string& root, const std::string& company, SystemTables tables) {
  nameCompany(root, company);
  const fs::path shipped = fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM";
  const fs::path system = fs::path(qj.DataRoot) / "SYSTEM";
  fs::create_directories(qj.DataRoot + "-PARAM-");
  // The recursive copy makes the SYSTEM folder itself, while copy_file further down needs it to
  // exist already.
  if (tables == SystemTables::All) {
    fs::copy(shipped, system, fs::copy_options::recursive);
    return;
  }
  fs::create_directories(system);
  for (const char* file :
       {"Konta_typ.db", "Konta_maski.db", "Kontaqj1.db", "Kontaqj2.db", "Kontsyntqj.db", "Miastau.db"})
    fs::copy_file(shipped / file, system / file);
}

void SetUpYear(int year, const std::string& month) {
  YearSetupPrompts prompts;
  prompts.warning = [](const std::string& caption, const std::string& text) {
    ADD_FAILURE() << "year set-up: " << caption << " / " << text;
  };
  prompts.askYesNo = [](const std::string&, const std::string&) { return false; };
  // The exception arrives as a pointer, and only rethrowing it gives access to its text; one not
  // derived from std::exception leaves this handler.
  prompts.failed = [](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "year set-up: " << error.what();
    }
  };
  SetUpYear(year, month, prompts);
}

// The company must already be named in qj. The year goes there first because RunYearSetup is
// handed nothing but the prompts.
void SetUpYear(int year, const std::string& month, const YearSetupPrompts& prompts) {
  nameYear(year, month);
  RunYearSetup(prompts);
}

}  // namespace testyear
