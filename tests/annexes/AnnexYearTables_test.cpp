// The year set-up of the annex tables on real table files in a temporary company with a fixture SYSTEM folder,
// for each of the four annexes: the first year from the template, the carry-over asked at every opening, the
// introduction row from last year or the defaults, and the failures (a missing template, a year folder that
// cannot be written). Every file the set-up leaves must pass SQLite's integrity check.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnnexTables.h"
#include "ExpectedLayouts.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/table.h"
#include "CompanyYear.h"
#include "dbtest.h"
#include "sys/files.h"
#include "qjTyp.h"

namespace fs = std::filesystem;

namespace {

using Row = std::map<std::string, db::Value>;

// What each annex carries into a new introduction row, and a new row's defaults.
struct IntroductionRules {
  int annexNo;
  std::vector<std::string> carried;
  Row defaults;
};

const std::vector<IntroductionRules>& Rules() {
  static const std::vector<IntroductionRules> rules{
      {1,
       {"PKD", "KRS", "CzasOgranicz", "Dane_laczne", "KontDzial", "ZagrKontDzial", "OpisZagrKontDzial", "P6_po_polacz",
        "MetRozlPolacz", "POolitRach", "MetodaWycen", "UstWynFinans", "SposSporzSpraw", "RZiS_v", "DodInfo"},
       {{"PKD", "00000"},
        {"KRS", "0000000000"},
        {"CzasOgranicz", 0},
        {"Dane_laczne", 0},
        {"KontDzial", 0},
        {"ZagrKontDzial", 0},
        {"P6_po_polacz", 1},
        {"RZiS_v", 0}}},
      {4,
       {"KRS", "CzasOgranicz", "ZasadyRach", "KontDzial", "ZagrKontDzial", "OpisZagrKontDzial", "POolitRach",
        "MetodaWycen", "UstWynFinans", "SposSporzSpraw", "RZiS_v", "DodInfo"},
       {{"KRS", "0000000000"}, {"CzasOgranicz", 0}, {"KontDzial", 0}, {"ZagrKontDzial", 0}, {"RZiS_v", 0}}},
      {5,
       {"KRS", "CzasOgranicz", "KontDzial", "ZagrKontDzial", "OpisZagrKontDzial", "POolitRach", "MetodaWycen",
        "UstWynFinans", "RZiS_v", "SposSporzSpraw", "DodInfo", "ZasadyUproszczen"},
       {{"KRS", "0000000000"}, {"CzasOgranicz", 0}, {"KontDzial", 0}, {"ZagrKontDzial", 0}, {"RZiS_v", 0}}},
      {6,
       {"KRS", "CzasOgranicz", "KontDzial", "ZagrKontDzial", "OpisZagrKontDzial", "POolitRach", "MetodaWycen",
        "UstWynFinans", "ZasadyRachunk", "SposSporzSpraw", "DodInfo"},
       {{"KRS", "0000000000"}, {"CzasOgranicz", 0}, {"KontDzial", 0}, {"ZagrKontDzial", 0}}},
  };
  return rules;
}

const std::string CarryOverText =
    "Program przenosi dane z bilansu końca roku : 2018\ri zapisuje jako dane bilansu początku roku : 2019\r\r"
    "Jeśli dane były wprowadzane ręcznie, procedura nadpisze te dane \r"
    "lub wyzeruje jeśli jest to pierwszy rok użytkowania programu.\r\r"
    "Czy chcesz wczytać dane z końca poprzedniego roku ?\r"
    "  TAK - wczytaj dane z końca poprzedniego roku\r"
    "  NIE - pozostaw dane wprowadzone ręcznie.";
const std::string CarryOverAsked = "ask Uwaga !: " + CarryOverText;
const std::string IntroductionAsked =
    "ask Uwaga - dane do eSprawozdanie!: Program przenosi dane z poprzedniego roku : 2018\r"
    "np. Pola opisowe do eSprawozdania.\r\r"
    "Czy chcesz wczytać dane z poprzedniego roku ?\r"
    "    TAK - wczytaj dane z poprzedniego roku\r"
    "    NIE - zapisz domyślne dane ";

std::vector<std::string> YearTableTexts(const std::vector<db::FieldDef>& fields) {
  std::vector<std::string> out;
  for (const db::FieldDef& f : fields) {
    std::ostringstream s;
    s << f;
    out.push_back(s.str());
  }
  return out;
}

class YearTables : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetProgramState();
    folders = {dir.path() + "/F/2019", dir.path() + "/F/2018", dir.path() + "/SYSTEM"};
    fs::create_directories(folders.year);
    fs::create_directories(folders.system);
    for (const expected::AnnexFiles& f : expected::All())
      if (f.annexNo == GetParam()) files = f;
    for (const IntroductionRules& r : Rules())
      if (r.annexNo == GetParam()) rules = r;
  }

  void TearDown() override {
    for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &mem()}) t->close();
  }

  const AnnexDef& annex() const { return *AnnexOf(GetParam()); }
  db::Table& mem() { return IntroductionTableOf(annex(), dm.dm()); }

  // A formula table in `folder` under `fileName`, one row per (symbol, row, formula), written in the order given
  // (annex 5's rows get the IDs given by `ids`).
  void writeFormulas(const std::string& folder, const std::string& fileName,
                     const std::vector<std::tuple<std::string, int, std::string>>& rows,
                     const std::vector<int>& ids = {}) {
    db::TableDef def = annex().formulaLayout;
    def.fileName = fileName;
    db::Table t(folder, fileName);
    t.create(def);
    t.open();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& [symbol, row, formula] = rows[i];
      t.append();
      if (!ids.empty() && def.fieldIndex("ID") >= 0) t.setField("ID", ids[i]);
      t.setField("SYMB", symbol);
      t.setField("WIERSZ", row);
      t.setField("OPIS", "Pozycja " + symbol);
      t.setField("FORMULA", formula);
      t.post();
    }
  }

  void writeTemplate() {
    writeFormulas(folders.system, files.formulaFile,
                  {{"B02", 5, "[+SAL 020]"}, {"A01", 3, "[+SAL 010][-SAL 071]"}, {"C03", 46, ""}}, {9, 3, 7});
  }

  // Last year's end-of-year table: its first row holds `base` + 1 + the position's index, unless empty.
  void writeLastYearsEnd(bool withRow, double base = 0.25) {
    fs::create_directories(folders.previous);
    db::Table t(folders.previous, files.endOfYearFile);
    t.create(annex().endOfYearLayout);
    t.open();
    if (!withRow) return;
    t.append();
    for (std::size_t i = 0; i < annex().positions.size(); ++i)
      t.setField(annex().positions[i], base + 1 + static_cast<double>(i));
    t.post();
  }

  // Last year's introduction row with every field set.
  Row writeLastYearsIntroduction() {
    fs::create_directories(folders.previous);
    db::Table t(folders.previous, files.introductionFile);
    t.create(annex().introductionLayout);
    t.open();
    t.append();
    Row row;
    for (const db::FieldDef& f : annex().introductionLayout.fields) {
      db::Value v;
      if (f.name == "ID") continue;
      if (f.name.starts_with("Data")) v = db::Value("2018-03-01");
      else if (f.type == db::FieldType::Float) v = db::Value(12.5);
      else if (f.type == db::FieldType::Int32) v = db::Value(1);
      else if (f.name == "KRS") v = db::Value("0000123456");
      else if (f.name == "PKD") v = db::Value("6920Z");
      else v = db::Value("Tekst " + f.name + " z roku 2018: zasady, wycena, łączność");
      t.setField(f.name, v);
      row[f.name] = v;
    }
    t.post();
    return row;
  }

  bool run() {
    const AnnexPrompts prompts{
        [this](const std::string& c, const std::string& t) { shown.push_back("warning " + c + ": " + t); },
        [this](const std::string& c, const std::string& t) {
          shown.push_back("ask " + c + ": " + t);
          if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << c;
            return false;
          }
          const bool a = answers.front();
          answers.pop_front();
          return a;
        },
        [this](std::exception_ptr e) {
          try {
            std::rethrow_exception(e);
          } catch (const std::exception& x) {
            shown.push_back(std::string("error ") + x.what());
          }
        }};
    return OpenYearTables(annex(), folders, "2019", {FormulyT, Bil_rokT, Bil_poczT, mem()}, prompts);
  }

  void closeAll() { TearDown(); }

  // The amounts of the first row of an amount table of the year, by position; empty when it has no row.
  std::map<std::string, db::Value> amounts(const std::string& fileName) {
    db::Table t(folders.year, fileName);
    t.open();
    std::map<std::string, db::Value> out;
    if (t.isEmpty()) return out;
    EXPECT_EQ(t.recordCount(), 1);
    for (const std::string& p : annex().positions) out[p] = t.field(p);
    return out;
  }

  // The year's introduction row (without ID).
  Row introduction() {
    db::Table t(folders.year, files.introductionFile);
    t.open();
    EXPECT_EQ(t.recordCount(), 1);
    Row out;
    for (const db::FieldDef& f : annex().introductionLayout.fields)
      if (f.name != "ID") out[f.name] = t.field(f.name);
    return out;
  }

  // Every file of the year folder passes the integrity check and has its layout.
  void expectSound() {
    for (const auto& [file, fields] :
         {std::pair{files.formulaFile, files.formula}, std::pair{files.endOfYearFile, files.endOfYear},
          std::pair{files.startOfYearFile, files.startOfYear}, std::pair{files.introductionFile, files.introduction}}) {
      db::Table t(folders.year, file);
      ASSERT_TRUE(t.exists()) << file;
      EXPECT_EQ(dbtest::integrity(t.path()), "ok") << file;
      const db::TableDef def = t.definition();
      EXPECT_EQ(YearTableTexts(def.fields), fields) << file;
      EXPECT_TRUE(def.primaryKey) << file;
    }
    EXPECT_FALSE(fs::exists(folders.year + "/" + files.formulaFile + ".build"));
  }

  TempFolder dir;
  DataModuleScope dm;
  SetFolders folders;
  expected::AnnexFiles files;
  IntroductionRules rules;
  db::Table FormulyT, Bil_rokT, Bil_poczT;
  std::vector<std::string> shown;
  std::deque<bool> answers;
};

TEST_P(YearTables, TheFirstYearTakesTheTemplateAndTheDefaultsWithoutAQuestion) {
  writeTemplate();
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{});
  // The tables are open on the year folder: the formulas in row order, every template row copied.
  EXPECT_TRUE(FormulyT.isOpen() && Bil_rokT.isOpen() && Bil_poczT.isOpen() && mem().isOpen());
  EXPECT_EQ(FormulyT.folder(), folders.year);
  EXPECT_EQ(mem().folder(), folders.year);
  EXPECT_EQ(FormulyT.indexName(), "WIERSZX");
  std::vector<std::string> formulas;
  for (FormulyT.first(); !FormulyT.eof(); FormulyT.next())
    formulas.push_back(FormulyT.field("SYMB").asString() + "|" + FormulyT.field("WIERSZ").asString() + "|" +
                       FormulyT.field("OPIS").asString() + "|" + FormulyT.field("FORMULA").asString());
  EXPECT_EQ(formulas, (std::vector<std::string>{"A01|3|Pozycja A01|[+SAL 010][-SAL 071]",
                                                "B02|5|Pozycja B02|[+SAL 020]", "C03|46|Pozycja C03|"}));
  if (files.formulaKey == "ID") {
    // New IDs in the order of the template's key (3, 7, 9: A01, C03, B02).
    const auto ids = dbtest::rows(db::Table(folders.year, files.formulaFile).path(),
                                  "SELECT ID, SYMB FROM Z5_Male_Bil_Form ORDER BY ID");
    EXPECT_EQ(ids, (std::vector<std::string>{"1|A01", "2|C03", "3|B02"}));
  }
  EXPECT_TRUE(Bil_rokT.isEmpty());
  EXPECT_TRUE(Bil_poczT.isEmpty());
  // The introduction row: the defaults, everything else empty.
  Row want;
  for (const db::FieldDef& f : annex().introductionLayout.fields)
    if (f.name != "ID") want[f.name] = rules.defaults.count(f.name) ? rules.defaults.at(f.name) : db::Value();
  EXPECT_EQ(introduction(), want);
  closeAll();
  expectSound();
}

TEST_P(YearTables, FormulasComeFromThePreviousYearOnceAndStayAsEdited) {
  writeTemplate();
  fs::create_directories(folders.previous);
  writeFormulas(folders.previous, files.formulaFile, {{"X01", 7, "[+SWN 300]"}});
  ASSERT_TRUE(run());
  ASSERT_EQ(FormulyT.recordCount(), 1);
  EXPECT_EQ(FormulyT.field("FORMULA").asString(), "[+SWN 300]");
  FormulyT.edit();
  FormulyT.setField("FORMULA", "[+SWN 301]");
  FormulyT.post();
  closeAll();
  // Opened again with last year's table changed: this year's formulas stay as edited.
  writeFormulas(folders.previous, files.formulaFile, {{"Y01", 8, "[+SMA 700]"}});
  ASSERT_TRUE(run());
  ASSERT_EQ(FormulyT.recordCount(), 1);
  EXPECT_EQ(FormulyT.field("FORMULA").asString(), "[+SWN 301]");
  closeAll();
  expectSound();
}

TEST_P(YearTables, TheCarryOverIsAskedAtEveryOpeningYesOverwritesNoKeeps) {
  writeTemplate();
  writeLastYearsEnd(true);
  answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{CarryOverAsked});
  std::map<std::string, db::Value> lastYear;
  for (std::size_t i = 0; i < annex().positions.size(); ++i)
    lastYear[annex().positions[i]] = db::Value(1.25 + static_cast<double>(i));
  EXPECT_EQ(amounts(files.startOfYearFile), lastYear);
  EXPECT_TRUE(amounts(files.endOfYearFile).empty());  // the end of year is never carried into

  // Typed by hand, then kept by No.
  Bil_poczT.first();
  Bil_poczT.edit();
  for (const std::string& p : annex().positions) Bil_poczT.setField(p, 5.0);
  Bil_poczT.post();
  closeAll();
  shown.clear();
  answers = {false};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{CarryOverAsked});
  for (const auto& [p, v] : amounts(files.startOfYearFile)) EXPECT_EQ(v, db::Value(5.0)) << p;

  // Yes again overwrites the typed amounts.
  closeAll();
  shown.clear();
  answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{CarryOverAsked});
  EXPECT_EQ(amounts(files.startOfYearFile), lastYear);
  EXPECT_EQ(Bil_poczT.recordCount(), 1);
  closeAll();
  expectSound();
}

TEST_P(YearTables, LastYearsEndWithoutARowCarriesZeros) {
  writeTemplate();
  writeLastYearsEnd(false);
  answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{CarryOverAsked});
  const auto start = amounts(files.startOfYearFile);
  ASSERT_EQ(start.size(), annex().positions.size());
  for (const auto& [p, v] : start) EXPECT_EQ(v, db::Value(0.0)) << p;
  closeAll();
  expectSound();
}

TEST_P(YearTables, TheIntroductionQuestionComesOnlyWhenItsTableIsMade) {
  writeTemplate();
  const Row lastYear = writeLastYearsIntroduction();
  answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{IntroductionAsked});
  // Only the carried fields come over: no dates, no income-tax amounts, nothing else.
  Row want;
  for (const auto& [field, value] : lastYear) want[field] = db::Value();
  for (const std::string& f : rules.carried) want[f] = lastYear.at(f);
  EXPECT_EQ(introduction(), want);
  for (const char* empty : {"DataOdOgr", "DataDoOgr", "P_ID_1A", "P_ID_11B"}) EXPECT_TRUE(want.at(empty).isNull());
  if (GetParam() == 5) {
    EXPECT_TRUE(want.at("Dane_laczne").isNull());
  }
  if (GetParam() == 6) {
    EXPECT_TRUE(want.at("RZiS_v").isNull());
    EXPECT_FALSE(want.at("UstWynFinans").isNull());
  }

  // The table exists now: nothing is asked and its row stays, whatever last year's row says.
  closeAll();
  shown.clear();
  writeLastYearsIntroduction();
  db::Table old(folders.previous, files.introductionFile);
  old.open();
  old.edit();
  old.setField("KRS", "9999999999");
  old.post();
  old.close();
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{});
  EXPECT_EQ(introduction(), want);
  closeAll();
  expectSound();
}

TEST_P(YearTables, NoToTheIntroductionQuestionGivesTheDefaults) {
  writeTemplate();
  writeLastYearsIntroduction();
  writeLastYearsEnd(true);
  answers = {false, false};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, (std::vector<std::string>{CarryOverAsked, IntroductionAsked}));
  const Row row = introduction();
  for (const auto& [field, value] : row)
    EXPECT_EQ(value, rules.defaults.count(field) ? rules.defaults.at(field) : db::Value()) << field;
  EXPECT_TRUE(amounts(files.startOfYearFile).empty());
  closeAll();
  expectSound();
}

TEST_P(YearTables, LastYearsIntroductionWithoutARowGivesTheDefaults) {
  writeTemplate();
  fs::create_directories(folders.previous);
  db::Table(folders.previous, files.introductionFile).create(annex().introductionLayout);
  answers = {true};
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{IntroductionAsked});
  for (const auto& [field, value] : introduction())
    EXPECT_EQ(value, rules.defaults.count(field) ? rules.defaults.at(field) : db::Value()) << field;
  closeAll();
  expectSound();
}

TEST_P(YearTables, ATemplateIsFoundWithoutRegardToCase) {
  std::string lower = files.formulaFile;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  writeFormulas(folders.system, lower, {{"A01", 3, "[+SAL 010]"}}, {1});
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{});
  ASSERT_EQ(FormulyT.recordCount(), 1);
  EXPECT_EQ(FormulyT.field("SYMB").asString(), "A01");
  closeAll();
  expectSound();
}

TEST_P(YearTables, AMissingTemplateRefusesAndMakesNothing) {
  fs::create_directories(folders.previous);  // a previous year without the annex
  EXPECT_FALSE(run());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "warning Uwaga !: Nie znaleziono wzorca formuł bilansu : " + files.formulaFile +
                          "\r\rZbioru nie ma w folderze poprzedniego roku :\r" + folders.previous +
                          "\rani w folderze wzorców :\r" + folders.system + "\r\rBilansu nie można otworzyć.");
  EXPECT_TRUE(fs::is_empty(folders.year));
  EXPECT_FALSE(FormulyT.isOpen() || Bil_rokT.isOpen() || Bil_poczT.isOpen() || mem().isOpen());

  // Once the template is there, the next opening sets the year up.
  shown.clear();
  writeTemplate();
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{});
  closeAll();
  expectSound();
}

TEST_P(YearTables, AYearFolderThatCannotBeWrittenReportsEachTableAndGoesOn) {
  writeTemplate();
  {
    const db::faults::ScopedFault full(0, db::faults::Fault::DiskFull);
    EXPECT_FALSE(run());
  }
  const std::vector<std::string> failed{files.formulaFile, files.startOfYearFile, files.endOfYearFile,
                                        files.introductionFile};
  ASSERT_EQ(shown.size(), failed.size());
  for (std::size_t i = 0; i < failed.size(); ++i) {
    EXPECT_TRUE(shown[i].starts_with("warning Uwaga !: ")) << shown[i];
    EXPECT_TRUE(shown[i].ends_with("\r\rProblem podczas próby utworzenia zbioru : " + failed[i])) << shown[i];
  }
  EXPECT_FALSE(FormulyT.isOpen() || Bil_rokT.isOpen() || Bil_poczT.isOpen() || mem().isOpen());
  for (const std::string& f : failed) EXPECT_FALSE(db::Table(folders.year, f).exists()) << f;

  // With the disk writable again, the next opening makes every table.
  shown.clear();
  ASSERT_TRUE(run());
  EXPECT_EQ(shown, std::vector<std::string>{});
  closeAll();
  expectSound();
}

TEST_P(YearTables, ATableThatCannotBeOpenedIsShownAndTheWorkbenchStaysShut) {
  // This year's formula table from an earlier version, without its row index.
  db::TableDef old = annex().formulaLayout;
  old.indexes.clear();
  db::Table(folders.year, files.formulaFile).create(old);
  EXPECT_FALSE(run());
  ASSERT_EQ(shown.size(), 1u);
  // In the program's damaged-table message, not in a bare box.
  EXPECT_TRUE(shown[0].starts_with("warning Uwaga !: ")) << shown[0];
  EXPECT_NE(shown[0].find("WIERSZX"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("\r\rWystąpił poważny błąd.\rBrak lub uszkodzony zbiór " + files.formulaFile),
            std::string::npos)
      << shown[0];
  EXPECT_FALSE(FormulyT.isOpen() || Bil_rokT.isOpen() || Bil_poczT.isOpen() || mem().isOpen());
}

// This year's end-of-year table truncated to nothing by a crash or a full disk, cut short or overwritten: the
// opening says so in the damaged-table message, makes nothing anew, and no file of the year changes.
TEST_P(YearTables, AnEmptiedTableOfTheYearIsReportedAndNothingIsMadeAnew) {
  writeTemplate();
  ASSERT_TRUE(run());
  closeAll();
  const std::string damaged = folders.year + "/" + files.endOfYearFile;
  const std::string sound = sys::readFileBytes(damaged);
  ASSERT_GT(sound.size(), 4096u);
  const auto yearFiles = [this] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folders.year))
      out[e.path().filename().string()] = e.is_regular_file() ? sys::readFileBytes(e.path().string()) : "";
    return out;
  };
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(damaged, d.bytes);
    const auto before = yearFiles();
    shown.clear();
    EXPECT_FALSE(run());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "warning Uwaga !: " + DamagedTableMessage("Nie można otworzyć zbioru " + files.endOfYearFile +
                                                                       ": " + d.reason,
                                                                   files.endOfYearFile)}));
    EXPECT_EQ(yearFiles(), before);
    EXPECT_FALSE(FormulyT.isOpen() || Bil_rokT.isOpen() || Bil_poczT.isOpen() || mem().isOpen());
  }
}

// Last year's end-of-year table emptied: no carry-over question is skipped silently - the opening names the file
// and stops before it makes anything.
TEST_P(YearTables, AnEmptiedTableOfLastYearStopsTheOpeningBeforeAnythingIsMade) {
  writeTemplate();
  writeLastYearsEnd(true);
  closeAll();
  fs::resize_file(folders.previous + "/" + files.endOfYearFile, 0);
  EXPECT_FALSE(run());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Brak lub uszkodzony zbiór " + files.endOfYearFile), std::string::npos) << shown[0];
  EXPECT_TRUE(fs::is_empty(folders.year));
}

INSTANTIATE_TEST_SUITE_P(Annexes, YearTables, testing::Values(1, 4, 5, 6),
                         [](const testing::TestParamInfo<int>& info) { return "Annex" + std::to_string(info.param); });

}  // namespace
