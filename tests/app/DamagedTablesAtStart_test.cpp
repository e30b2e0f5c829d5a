// Every table the company set-up, the period dialog and the year set-up make when it is missing, found at the next
// start emptied by a crash or a full disk, cut short after its first 4 KiB, or overwritten with garbage: the start
// names the file once, in the message of the place that reads it (the login, the company list, the period dialog,
// the year set-up, or the opening of the company-year with its critical message), makes nothing anew over it and
// changes no other table. The June document of the books stays in the headers and the lines.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "MainWindowFixture.h"
#include "TempFolder.h"
#include "QJMain.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
using namespace ui::script;

// Where the second start meets the damaged table, and so what it shows.
enum class MetAt {
  Login,        // the operators table: the login names it and the program stops
  CompanyList,  // the company register: the company list names it, nothing can be chosen, the program stops
  Period,       // the years list: the period dialog names it and offers the company's year folders
  SetUp,        // a table the opening does not read: the year set-up names it, the year opens
  Opening,      // a table the opening reads (naming it in its own message): the year set-up leaves it to it
  Critical,     // a main table: the opening names it in the critical message and the year stays shut
};

struct DamagedTable {
  const char* path;  // under FK/
  MetAt metAt;
};

void PrintTo(const DamagedTable& t, std::ostream* os) { *os << t.path; }

const DamagedTable Tables[] = {
    {"SYSTEM/Operator.db", MetAt::Login},
    {"SYSTEM/Uzytk_QJ.db", MetAt::CompanyList},
    {"WZOR/WSPOLNY/Lataksqj.db", MetAt::Period},
    {"WZOR/2019/Paramqj.db", MetAt::Opening},
    {"WZOR/2019/Miastau.db", MetAt::SetUp},
    {"WZOR/2019/Rejestrqj.db", MetAt::Critical},
    {"WZOR/2019/RejestrKlon.db", MetAt::Opening},
    {"WZOR/2019/Notyqj.db", MetAt::Critical},
    {"WZOR/2019/Klienciqj.db", MetAt::Critical},
    {"WZOR/2019/Kontaqj.db", MetAt::Critical},
    {"WZOR/2019/Kontsyntqj.db", MetAt::SetUp},
    {"WZOR/2019/Dzienniqj.db", MetAt::SetUp},
    {"WZOR/2019/Dopisz.db", MetAt::SetUp},
    {"-PARAM-/Skalapodqj.db", MetAt::SetUp},
    {"WZOR/2019/NrRejMc.db", MetAt::SetUp},
    {"WZOR/2019/Dok_wewn.db", MetAt::Critical},
    {"WZOR/2019/Konta_maski_gr.db", MetAt::SetUp},
    {"WZOR/2019/Kprwlas.db", MetAt::SetUp},
};

// What every table file under `root` holds, read through SQLite: its rows by path.
std::map<std::string, std::vector<std::string>> TablesUnder(const std::string& root) {
  std::map<std::string, std::vector<std::string>> held;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".db") continue;
    const std::string file = e.path().filename().string();
    held[fs::relative(e.path(), root).string()] =
        dbtest::rows(e.path().string(), "SELECT * FROM \"" + db::tableNameOf(file) + "\" ORDER BY rowid");
  }
  return held;
}

class DamagedTableAtStart : public apptest::ProgramFolderTest, public testing::WithParamInterface<DamagedTable> {
 protected:
  // The first run, a June document with its line, and the program closed: the folder every case starts from.
  void SetUp() override {
    host_.expect(apptest::FirstRun());
    {
      TfrmMain window(program_.path());
      ASSERT_EQ(host_.finish(), "");
      host_.expect({apptest::ArchiveQuestion(program_.path())});
      window.close();
      ASSERT_EQ(host_.finish(), "");
    }
    dbtest::appendRows(yearFolder(), qjTables::Rejestrqj(),
                       {{{"NRLP", 1},
                         {"DOWOD", "10-06-00001-SPV"},
                         {"NRLPDATA", 1},
                         {"DATAD", "2019-06-03"},
                         {"DATAR", "2019-06-03"},
                         {"DSYMBOLKL", "DOMYSLNY"},
                         {"DFAKTZ", "FV 1/06"},
                         {"SUMAD", 123.0}}});
    dbtest::appendRows(yearFolder(), qjTables::Notyqj(),
                       {{{"IDNOTY", 1},
                         {"DOWOD", "10-06-00001-SPV"},
                         {"DATA", "2019-06-03"},
                         {"LP", 1},
                         {"KONTO1", "201"},
                         {"KONTO2", "700"},
                         {"KWOTA", 123.0}}});
    // The invoice number, as the year set-up keeps it from the headers.
    dbtest::appendRows(yearFolder(), qjTables::Fakt_kontrahn(),
                       {{{"Dowod", "10-06-00001-SPV"},
                         {"DataD", "2019-06-03"},
                         {"Symbolkl", "DOMYSLNY"},
                         {"Faktura", "FV 1/06"}}});
    fs::copy(fk(), program_.path() + "/closed", fs::copy_options::recursive);
  }

  std::string fk() const { return program_.path() + "/FK"; }

  // The folder as the program left it at its close.
  void restoreClosedFolder() {
    fs::remove_all(fk());
    fs::copy(program_.path() + "/closed", fk(), fs::copy_options::recursive);
  }

  // The second start up to the company-year, with what the damaged table makes it show.
  Items secondStart(const DamagedTable& t) const {
    const std::string file = fs::path(t.path).filename().string();
    const Item named = containing(warning("Uwaga !", "uszkodzony zbiór " + file));
    const Item stop[] = {error("qjp", "Zakończ program"), warning("Uwaga !", "Program zostanie ZATRZYMANY.")};
    switch (t.metAt) {
      case MetAt::Login:
        return {named, window("TOPaswH", {focused("CancelBtn"), keys("{Enter}")}), stop[0], stop[1]};
      case MetAt::CompanyList:
        return {window("TOPaswH", {keys("Password", "1{Enter}")}),
                window("TOUzytkH", {named, disabled("WybierzBtn"), click("CancelBtn")}), stop[0], stop[1]};
      default: break;
    }
    Items items{window("TOPaswH", {keys("Password", "1{Enter}")}), window("TOUzytkH", {click("WybierzBtn")})};
    if (t.metAt == MetAt::Period) {
      // The dialog offers the company's year folders, and can add or remove none.
      items.push_back(named);
      items.push_back(window("TORokH", {disabled("NowyRokBtn"), disabled("KasujRokBtn"),
                                        set("cxCombMcKsieg", "CZERWIEC"), click("DalejBtn")}));
      return items;
    }
    items.push_back(window("TORokH", {set("cxCombMcKsieg", "CZERWIEC"), click("DalejBtn")}));
    if (t.metAt == MetAt::Opening && file == "RejestrKlon.db") {
      items.push_back(containing(warning("Uwaga !", "Problem z otwarciem pliku. RejestrKlon.db")));
    } else if (t.metAt == MetAt::Critical) {
      items.push_back(containing(warning("Uwaga !", "\rWystąpił poważny błąd.\rBrak lub uszkodzony ")));
    } else {
      items.push_back(named);
    }
    return items;
  }
};

TEST_P(DamagedTableAtStart, IsNamedOnceAndLeftAsItIs) {
  const DamagedTable& t = GetParam();
  const std::string file = fs::path(t.path).filename().string();
  const std::string path = fk() + "/" + t.path;
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  struct Damage {
    const char* name;
    std::string bytes;
    const char* reason;  // the true reason, first in the message
  };
  const Damage damages[] = {
      {"emptied", "", ": plik jest pusty."},
      {"cut after 4 KiB", sound.substr(0, 4096), ": zbiór uszkodzony."},
      {"garbage", std::string(sound.size(), '\x5a'), ": plik nie jest zbiorem danych."},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    restoreClosedFolder();
    sys::writeFileBytes(path, d.bytes);
    std::map<std::string, std::vector<std::string>> others = TablesUnder(fk());
    others.erase(t.path);

    ResetProgramState();
    // A start of its own: a host that has not seen the program end.
    ui::ScriptHost host;
    ui::HostScope scope{host};
    host.expect(secondStart(t));
    {
      TfrmMain window(program_.path());
      EXPECT_EQ(host.finish(), "");
      // The one message that names the file says first what is wrong with it.
      int naming = 0;
      for (const std::string& shown : host.shown()) {
        if (shown.find(file) == std::string::npos) continue;
        ++naming;
        EXPECT_NE(shown.find("Nie można otworzyć zbioru " + file + d.reason), std::string::npos) << shown;
      }
      EXPECT_EQ(naming, 1);
      EXPECT_EQ(sys::readFileBytes(path), d.bytes) << "made anew or changed";
      std::map<std::string, std::vector<std::string>> after = TablesUnder(fk());
      after.erase(t.path);
      std::string changed;
      for (const auto& [table, rows] : after)
        if (!others.contains(table) || others.at(table) != rows) changed += " " + table;
      for (const auto& [table, rows] : others)
        if (!after.contains(table)) changed += " " + table + " (gone)";
      EXPECT_EQ(changed, "") << "other tables changed";
      if (t.metAt == MetAt::Critical) EXPECT_TRUE(qj.CriticalDataFlag);
      // The end of the program: while the year is shut nothing is saved and no copy is offered.
      if (t.metAt != MetAt::Login && t.metAt != MetAt::CompanyList) {
        if (t.metAt == MetAt::Period)
          host.expect({containing(warning("Uwaga !", "Wystąpił błąd przy zapisie do zbioru : Lataksqj.db"))});
        if (t.metAt != MetAt::Critical) host.expect({apptest::ArchiveQuestion(program_.path())});
        window.close();
        EXPECT_EQ(host.finish(), "");
      }
    }
    EXPECT_EQ(sys::readFileBytes(path), d.bytes) << "changed at the close";
  }
  // The June document is still in the books.
  restoreClosedFolder();
  EXPECT_EQ(dbtest::rows(yearFolder() + "/Notyqj.db", "SELECT KWOTA FROM Notyqj WHERE DOWOD = '10-06-00001-SPV'"),
            std::vector<std::string>{"123.0"});
}

INSTANTIATE_TEST_SUITE_P(SetUpTables, DamagedTableAtStart, testing::ValuesIn(Tables),
                         [](const testing::TestParamInfo<DamagedTable>& i) {
                           const std::string name = fs::path(i.param.path).stem().string();
                           std::string out;
                           for (char c : name)
                             if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                           return out;
                         });

// ---- the years list of a company whose only year is 2021 -----------------------------------------------------

// The start company whose only year is 2021, on 15 June 2022: the first run's period dialog adds 2021, removes the
// calendar year it was made with and opens 2021; the program is closed. Then its years list is found emptied, cut
// short or overwritten with garbage. The start names the list once and offers 2021, the one year whose books the
// company has (not 2022, whose empty folder the company list makes), and opens it: no folder of the program's
// year 2019 is made, the list stays as it is to the byte and no other table changes. A company without the books
// of any year gets no year: the start says so and stops.
class DamagedYearsListAtStart : public apptest::ProgramFolderTest {
 protected:
  void SetUp() override {
    const std::string removeQuestion =
        "Usuwany jest tylko zapis z listy.\r\rProcedura nie usuwa baz danych i jest przeznaczona do \rusunięcia "
        "np.błędnie dodanego roku do listy.\r\rCzy chcesz usunąć rok 2022 z listy ?";
    host_.expect({window("TOPaswH", {window("TW_operHO", {click("OKBtn")}), keys("Password", "1{Enter}")}),
                  window("TORokH", {click("NowyRokBtn"), keys("cxRok1", "2021{Enter}"),
                                    ask(ui::Icon::Information, "UWAGA !!! - Nowy rok ", "Czy chcesz dodać nowy rok ?",
                                        true),
                                    keys("cxGrid1DBTLataksT", "{End}"), click("KasujRokBtn"),
                                    ask(ui::Icon::Information, "UWAGA !!! - Kasowanie zapisu ", removeQuestion, true),
                                    check("cxLabelFolder", " 2021    firma : WZOR - FIRMA STARTOWA"),
                                    set("cxCombMcKsieg", "CZERWIEC"), click("DalejBtn")}),
                  ask(ui::Icon::Warning, "Uwaga !",
                      "Brak zbioru kont. Wybierz systemowy plan kont.\r\rTak - ROZSZERZONY \rNie - UPROSZCZONY", false),
                  containing(warning("Pierwsze uruchomienie.", "Program wczyta domyślną firmę"))});
    {
      TfrmMain window(program_.path());
      ASSERT_EQ(host_.finish(), "");
      ASSERT_EQ(qj.YearText, "2021");
      host_.expect({archiveQuestion()});
      window.close();
      ASSERT_EQ(host_.finish(), "");
    }
    ASSERT_EQ(dbtest::rows(list(), "SELECT Rok FROM Lataksqj"), std::vector<std::string>{"2021"});
    ASSERT_TRUE(fs::exists(company() + "/2021/Rejestrqj.db"));
    ASSERT_FALSE(fs::exists(company() + "/2019"));
    fs::copy(fk(), program_.path() + "/closed", fs::copy_options::recursive);
  }

  std::string fk() const { return program_.path() + "/FK"; }
  std::string company() const { return fk() + "/WZOR"; }
  std::string list() const { return company() + "/WSPOLNY/Lataksqj.db"; }

  Item archiveQuestion() const {
    return ask(ui::Icon::Information, "Uwaga !",
               "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + company() +
                   "/ARCHIWUM/2021/2022-06-15\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
               false);
  }

  // The closed folder again, with the list damaged to `bytes`.
  void damageList(const std::string& bytes) {
    fs::remove_all(fk());
    fs::copy(program_.path() + "/closed", fk(), fs::copy_options::recursive);
    sys::writeFileBytes(list(), bytes);
  }

  // What the company folder holds of the year `year`: its folder's entries, "(none)" without the folder.
  std::string yearHeld(const char* year) const {
    const fs::path folder = company() + "/" + year;
    if (!fs::exists(folder)) return "(none)";
    std::string held;
    for (const auto& e : fs::directory_iterator(folder)) held += " " + e.path().filename().string();
    return held;
  }

  // The second start up to the period dialog, whose steps are `period`.
  static Items startUpTo(Items period) {
    return {window("TOPaswH", {keys("Password", "1{Enter}")}), window("TOUzytkH", {click("WybierzBtn")}),
            containing(warning("Uwaga !", "uszkodzony zbiór Lataksqj.db")), window("TORokH", std::move(period))};
  }

  // Today a year after the one-year company's year, three after the program's own year.
  FixedEnvironment later_{2022, 6, 15};
};

TEST_F(DamagedYearsListAtStart, OffersTheYearsOfTheBooksAndMakesNoYear) {
  const std::string sound = sys::readFileBytes(list());
  ASSERT_GT(sound.size(), 4096u);
  const std::pair<const char*, std::string> damages[] = {
      {"emptied", ""}, {"cut after 4 KiB", sound.substr(0, 4096)}, {"garbage", std::string(sound.size(), '\x5a')}};
  for (const auto& [name, bytes] : damages) {
    SCOPED_TRACE(name);
    damageList(bytes);
    std::map<std::string, std::vector<std::string>> before = TablesUnder(fk());
    before.erase("WZOR/WSPOLNY/Lataksqj.db");

    ResetProgramState();
    ui::ScriptHost host;
    ui::HostScope scope{host};
    // Only 2021 is offered; Insert and Delete in the grid add and remove nothing.
    host.expect(startUpTo({check("cxLabelFolder", " 2021    firma : WZOR - FIRMA STARTOWA"), disabled("NowyRokBtn"),
                           disabled("KasujRokBtn"), keys("cxGrid1DBTLataksT", "{Ins}{Del}{End}"),
                           check("cxLabelFolder", " 2021    firma : WZOR - FIRMA STARTOWA"),
                           set("cxCombMcKsieg", "CZERWIEC"), click("DalejBtn")}));
    {
      TfrmMain window(program_.path());
      EXPECT_EQ(host.finish(), "");
      EXPECT_EQ(qj.YearText, "2021");
      EXPECT_FALSE(qj.CriticalDataFlag);
      EXPECT_EQ(sys::readFileBytes(list()), bytes) << "made anew or changed";
      host.expect({containing(warning("Uwaga !", "Wystąpił błąd przy zapisie do zbioru : Lataksqj.db")),
                   archiveQuestion()});
      window.close();
      EXPECT_EQ(host.finish(), "");
    }
    EXPECT_EQ(sys::readFileBytes(list()), bytes) << "changed at the close";
    EXPECT_EQ(yearHeld("2019"), "(none)");
    EXPECT_EQ(yearHeld("2022"), "") << "the company list's folder of the calendar year holds a year";
    std::map<std::string, std::vector<std::string>> after = TablesUnder(fk());
    after.erase("WZOR/WSPOLNY/Lataksqj.db");
    std::string changed;
    for (const auto& [table, rows] : after)
      if (!before.contains(table) || before.at(table) != rows) changed += " " + table;
    for (const auto& [table, rows] : before)
      if (!after.contains(table)) changed += " " + table + " (gone)";
    EXPECT_EQ(changed, "") << "other tables changed";
  }
}

TEST_F(DamagedYearsListAtStart, WithoutTheBooksOfAnyYearTheStartStops) {
  damageList("");
  fs::rename(company() + "/2021", program_.path() + "/2021");
  ResetProgramState();
  ui::ScriptHost host;
  ui::HostScope scope{host};
  host.expect(startUpTo({check("cxLabelFolder", ""), click("DalejBtn"),
                         warning("Uwaga !",
                                 "Brak roku do wczytania.\rZbioru Lataksqj.db nie można odczytać, a w folderze firmy "
                                 "nie ma ksiąg żadnego roku.")}));
  host.expect({error("qjp", "Zakończ program"), warning("Uwaga !", "Program zostanie ZATRZYMANY.")});
  {
    TfrmMain window(program_.path());
    EXPECT_EQ(host.finish(), "");
    EXPECT_TRUE(host.terminated());
  }
  EXPECT_EQ(yearHeld("2019"), "(none)");
  EXPECT_EQ(yearHeld("2021"), "(none)");
  EXPECT_EQ(yearHeld("2022"), "");
  EXPECT_EQ(yearHeld("2023"), "(none)");
  EXPECT_EQ(sys::readFileBytes(list()), "");
}

}  // namespace
