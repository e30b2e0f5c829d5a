// The year's tables of an annex balance sheet: layouts registered, and the set-up of a workbench's opening.
#include "AnnexTables.h"

#include <optional>
#include <vector>

#include "AnnexStatements.h"
#include "QJ_DM.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "CompanyYear.h"
#include "qjTables.h"
#include "text/numfmt.h"

namespace {

// The "Uwaga !" box of a table that cannot be made.
void CreateFailed(const AnnexPrompts& prompts, const db::Error& e, const std::string& fileName) {
  if (prompts.warning) prompts.warning("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, fileName));
}

// The error being handled: a table's in the program's damaged-table message, anything else as the program shows
// an exception. Called inside a handler.
void ReportError(const AnnexPrompts& prompts) {
  try {
    throw;
  } catch (const db::Error& e) {
    if (prompts.warning) prompts.warning("Uwaga !", DamagedTableMessage(e.what(), e.tableFile()));
  } catch (...) {
    if (prompts.error) prompts.error(std::current_exception());
  }
}

// A table the set-up reads or would make whose file is there but cannot be read: reported in the damaged-table
// message, and nothing is made or changed.
bool ReportDamaged(const std::string& folder, const std::string& fileName, const AnnexPrompts& prompts) {
  const db::Table::FileLook look = db::Table(folder, fileName).fileState();
  if (look != db::Table::FileState::Damaged) return false;
  if (prompts.warning) prompts.warning("Uwaga !", DamagedTableMessage(look.error().what(), fileName));
  return true;
}

// What the making of one table came to: Failed goes on with the next table, Stopped ends the set-up.
enum class Made { Present, Created, Failed, Stopped };

// Whether the table's file is there, damaged or not (the set-up names a damaged one before it makes anything).
bool There(const std::string& folder, const std::string& fileName) {
  return db::Table(folder, fileName).fileState() != db::Table::FileState::Missing;
}

// The year folder's table of `def`, made empty when it is missing.
Made MakeEmpty(const std::string& folder, const db::TableDef& def, const AnnexPrompts& prompts) {
  (void)db::TableBuild::recover(folder, def.fileName);
  if (There(folder, def.fileName)) return Made::Present;
  try {
    db::TableBuild build(folder, def);
    (void)build.commit();
  } catch (const db::Error& e) {
    CreateFailed(prompts, e, def.fileName);
    return Made::Failed;
  }
  return Made::Created;
}

// The formula table seeded from the previous year's or the template's rows. Stopped, with nothing made, when the
// source is missing or cannot be read (each told).
Made MakeFormulas(const AnnexDef& annex, const SetFolders& folders, const AnnexPrompts& prompts) {
  const db::TableDef& def = annex.formulaLayout;
  (void)db::TableBuild::recover(folders.year, def.fileName);
  if (There(folders.year, def.fileName)) return Made::Present;
  const std::string sourceFolder = SourceFolderOf(folders, def.fileName);
  db::Table source(sourceFolder, def.fileName);
  if (!source.exists()) {
    if (prompts.warning)
      prompts.warning("Uwaga !", "Nie znaleziono wzorca formuł bilansu : " + def.fileName +
                                     "\r\rZbioru nie ma w folderze poprzedniego roku :\r" + folders.previous +
                                     "\rani w folderze wzorców :\r" + folders.system +
                                     "\r\rBilansu nie można otworzyć.");
    return Made::Stopped;
  }
  // The source's rows, in the order of its key.
  std::vector<std::vector<db::Value>> rows;
  static const char* const copied[] = {"SYMB", "WIERSZ", "OPIS", "FORMULA"};
  try {
    source.open();
    for (source.first(); !source.eof(); source.next()) {
      std::vector<db::Value>& row = rows.emplace_back();
      for (const char* f : copied) row.push_back(source.field(f));
    }
    source.close();
  } catch (...) {
    ReportError(prompts);
    return Made::Stopped;
  }
  try {
    db::TableBuild build(folders.year, def);
    db::Table& t = build.table();
    for (const auto& row : rows) {
      t.append();
      for (std::size_t i = 0; i < row.size(); ++i) t.setField(copied[i], row[i]);
      t.post();
    }
    (void)build.commit();
  } catch (const db::Error& e) {
    CreateFailed(prompts, e, def.fileName);
    return Made::Failed;
  }
  return Made::Created;
}

// Last year's end of year into this year's first start-of-year row, in one transaction.
void CarryOver(const AnnexDef& annex, const SetFolders& folders) {
  db::Table old(folders.previous, annex.endOfYearLayout.fileName);
  old.open();
  old.first();
  db::Table start(folders.year, annex.startOfYearLayout.fileName);
  start.open();
  db::Transaction tx(start);
  start.first();
  start.edit();  // an empty table gets its row
  for (const std::string& p : annex.positions) {
    const double amount = !old.isEmpty() && old.findField(p) >= 0 ? old.field(p).asFloat() : 0.0;
    start.setField(p, db::Value(amount));
  }
  start.post();
  tx.commit();
}

// The year's introduction table with its one row, made when missing.
Made MakeIntroduction(const AnnexDef& annex, const SetFolders& folders, int previousYear, const AnnexPrompts& prompts) {
  const db::TableDef& def = annex.introductionLayout;
  (void)db::TableBuild::recover(folders.year, def.fileName);
  if (There(folders.year, def.fileName)) return Made::Present;
  const bool lastYearHasOne = db::Table(folders.previous, def.fileName).exists();
  std::optional<db::TableBuild> build;
  try {
    build.emplace(folders.year, def);
  } catch (const db::Error& e) {
    CreateFailed(prompts, e, def.fileName);
    return Made::Failed;
  }
  // The new row's values: last year's carried fields, or the defaults.
  std::vector<std::pair<std::string, db::Value>> values;
  if (lastYearHasOne && prompts.askYesNo &&
      prompts.askYesNo("Uwaga - dane do eSprawozdanie!", IntroductionQuestion(previousYear))) {
    try {
      db::Table old(folders.previous, def.fileName);
      old.open();
      old.first();
      if (!old.isEmpty())
        for (const std::string& f : annex.carriedIntroduction)
          if (old.findField(f) >= 0) values.emplace_back(f, old.field(f));
    } catch (...) {
      ReportError(prompts);
      return Made::Failed;
    }
  }
  // Last year's table without a row gives the defaults as well.
  if (values.empty()) values = annex.introductionDefaults;
  try {
    db::Table& t = build->table();
    t.append();
    for (const auto& [field, value] : values) t.setField(field, value);
    t.post();
    (void)build->commit();
  } catch (const db::Error& e) {
    CreateFailed(prompts, e, def.fileName);
    return Made::Failed;
  }
  return Made::Created;
}

void CloseAll(const AnnexYearTables& tables) {
  tables.FormulyT.close();
  tables.Bil_rokT.close();
  tables.Bil_poczT.close();
  tables.MemT.close();
}

}  // namespace

void RegisterAnnexLayouts() {
  for (const AnnexDef* a : AllAnnexes())
    for (const db::TableDef* def :
         {&a->formulaLayout, &a->endOfYearLayout, &a->startOfYearLayout, &a->introductionLayout})
      qjTables::RegisterSubsystemLayout(*def);
  // The profit-and-loss statements' definition sets and result tables.
  RegisterAnnexStatementLayouts();
}

db::Table& IntroductionTableOf(const AnnexDef& annex, TDM& dm) {
  switch (annex.annexNo) {
    case 4: return dm.MikroZ4_MemT;
    case 5: return dm.Male_Z5_MemT;
    case 6: return dm.OP_Z6_MemT;
    default: return dm.Inne_Z1_MemT;
  }
}

std::string CarryOverQuestion(int previousYear, std::string_view yearText) {
  return "Program przenosi dane z bilansu końca roku : " + std::to_string(previousYear) +
         "\ri zapisuje jako dane bilansu początku roku : " + std::string(yearText) +
         "\r\rJeśli dane były wprowadzane ręcznie, procedura nadpisze te dane "
         "\rlub wyzeruje jeśli jest to pierwszy rok użytkowania programu."
         "\r\rCzy chcesz wczytać dane z końca poprzedniego roku ?"
         "\r  TAK - wczytaj dane z końca poprzedniego roku"
         "\r  NIE - pozostaw dane wprowadzone ręcznie.";
}

std::string IntroductionQuestion(int previousYear) {
  return "Program przenosi dane z poprzedniego roku : " + std::to_string(previousYear) +
         "\rnp. Pola opisowe do eSprawozdania."
         "\r\rCzy chcesz wczytać dane z poprzedniego roku ?"
         "\r    TAK - wczytaj dane z poprzedniego roku"
         "\r    NIE - zapisz domyślne dane ";
}

namespace {

bool SetUpYearTables(const AnnexDef& annex, const SetFolders& folders, std::string_view yearText,
                     const AnnexYearTables& tables, const AnnexPrompts& prompts) {
  CloseAll(tables);
  const int previousYear = static_cast<int>(text::parseInt(yearText).value_or(0)) - 1;

  // A damaged table of the year, or of the previous year that the set-up reads, stops it before anything changes.
  for (const db::TableDef* def :
       {&annex.formulaLayout, &annex.startOfYearLayout, &annex.endOfYearLayout, &annex.introductionLayout}) {
    (void)db::TableBuild::recover(folders.year, def->fileName);
    if (ReportDamaged(folders.year, def->fileName, prompts)) return false;
  }
  for (const db::TableDef* def : {&annex.formulaLayout, &annex.endOfYearLayout, &annex.introductionLayout})
    if (ReportDamaged(folders.previous, def->fileName, prompts)) return false;
  if (ReportDamaged(folders.system, annex.formulaLayout.fileName, prompts)) return false;

  // Formulas, then the two amount tables.
  const Made formulas = MakeFormulas(annex, folders, prompts);
  if (formulas == Made::Stopped) return false;
  bool complete = formulas != Made::Failed;
  complete = MakeEmpty(folders.year, annex.startOfYearLayout, prompts) != Made::Failed && complete;
  complete = MakeEmpty(folders.year, annex.endOfYearLayout, prompts) != Made::Failed && complete;

  // The carry-over, at every opening while last year's end of year is there.
  if (db::Table(folders.previous, annex.endOfYearLayout.fileName).exists() &&
      db::Table(folders.year, annex.startOfYearLayout.fileName).exists() && prompts.askYesNo &&
      prompts.askYesNo("Uwaga !", CarryOverQuestion(previousYear, yearText))) {
    try {
      CarryOver(annex, folders);
    } catch (...) {
      ReportError(prompts);
    }
  }

  complete = MakeIntroduction(annex, folders, previousYear, prompts) != Made::Failed && complete;
  if (!complete) return false;

  // A table that cannot be opened raises its error to OpenYearTables.
  tables.Bil_poczT.setLocation(folders.year, annex.startOfYearLayout.fileName);
  tables.Bil_poczT.open("");
  tables.Bil_rokT.setLocation(folders.year, annex.endOfYearLayout.fileName);
  tables.Bil_rokT.open("");
  tables.FormulyT.setLocation(folders.year, annex.formulaLayout.fileName);
  tables.FormulyT.open("WIERSZX");
  tables.MemT.setLocation(folders.year, annex.introductionLayout.fileName);
  tables.MemT.open("");
  return true;
}

}  // namespace

bool OpenYearTables(const AnnexDef& annex, const SetFolders& folders, std::string_view yearText,
                    const AnnexYearTables& tables, const AnnexPrompts& prompts) {
  // Every step reports its own failures; what is raised beyond them (a table that cannot be opened, the file
  // system) is reported here, so that the window gets an answer and never an exception.
  try {
    return SetUpYearTables(annex, folders, yearText, tables, prompts);
  } catch (...) {
    ReportError(prompts);
    CloseAll(tables);
    return false;
  }
}
