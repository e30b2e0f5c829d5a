// The company register: its upgrade and the start company.
#include "CompanyRegister.h"

#include <exception>
#include <vector>

#include "YearSetup.h"
#include "db/error.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "sys/paths.h"

namespace {

// The register is built in this folder beside the old one (under its own name, so that the table inside the
// file keeps its name), then moved over it.
constexpr const char* UpgradeWorkFolder = "~Uzytk_QJ";

}  // namespace

int UpgradeCompanyRegister(const std::string& systemFolder, const WarningPrompt& warn) {
  const db::TableDef& layout = qjTables::Uzytk_QJ();
  const int fieldCount = static_cast<int>(layout.fields.size());
  db::Table old(systemFolder, CompanyRegisterFile);
  // Nothing to upgrade; a register that cannot be read is named where it is opened, and left as it is.
  if (old.fileState() != db::Table::FileState::Present) return fieldCount;

  const std::string target = old.path();
  const std::string workFolder = sys::joinPath(systemFolder, UpgradeWorkFolder);
  const std::string work = sys::joinPath(workFolder, CompanyRegisterFile);
  try {
    // Every row of the old register, each field by name as text; fields the old layout lacks stay empty. The
    // e-mail address is kept like every other field (the old layout may not have it yet).
    old.open("");
    std::vector<std::vector<std::string>> rows;
    for (old.first(); !old.eof(); old.next()) {
      std::vector<std::string> row;
      for (const db::FieldDef& f : layout.fields)
        row.push_back(old.findField(f.name) < 0 ? std::string() : old.field(f.name).asString());
      rows.push_back(std::move(row));
    }
    old.close();

    if (!sys::forceDirectories(workFolder))
      throw sys::FileError(workFolder, "Nie można utworzyć folderu " + workFolder + ".");
    db::Table fresh(workFolder, CompanyRegisterFile);
    fresh.create(layout);
    fresh.open("");
    {
      db::Transaction tx(fresh);
      for (const auto& row : rows) {
        fresh.append();
        for (std::size_t i = 0; i < row.size(); ++i) fresh.setField(layout.fields[i].name, row[i]);
        fresh.post();
      }
      tx.commit();
    }
    fresh.close();
    if (!sys::renameFile(work, target)) throw sys::FileError(target, "Nie można zastąpić pliku " + target + ".");
    sys::removeFile(workFolder);
  } catch (const db::Error& e) {
    old.close();
    sys::removeFile(work);
    sys::removeFile(workFolder);
    warn("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, CompanyRegisterFile));
  } catch (const sys::FileError& e) {
    old.close();
    sys::removeFile(work);
    sys::removeFile(workFolder);
    warn("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, CompanyRegisterFile));
  }
  return fieldCount;
}

void AppendStartCompanyRow(db::Table& companies) {
  companies.append();
  companies.setField("FOLDER", StartCompanySymbol);
  companies.setField("NAZWASKR", StartCompanyShortName);
  companies.setField("NIP", "0000000000");
  companies.setField("KOD", YearSetupDefaults::PostCode);
  companies.setField("MIASTO", YearSetupDefaults::Town);
  companies.setField("GMINA", YearSetupDefaults::Commune);
  companies.setField("VATOWIEC", "0");
  companies.setField("RODZPLAT", "0");
  companies.setField("KodusVAT", YearSetupDefaults::TaxOfficeCode);
  companies.setField("KodusCIT", YearSetupDefaults::TaxOfficeCode);
  companies.post();
}

void AddStartCompanyRow(const std::string& systemFolder) {
  db::Table t(systemFolder, CompanyRegisterFile);
  // Only a missing register is made; a damaged one raises its error when it is opened.
  if (t.fileState() == db::Table::FileState::Missing) t.create(qjTables::Uzytk_QJ());
  t.open("");
  try {
    if (!t.findKey({db::Value(StartCompanySymbol)})) AppendStartCompanyRow(t);
  } catch (...) {
    t.close();
    throw;
  }
  t.close();
}
