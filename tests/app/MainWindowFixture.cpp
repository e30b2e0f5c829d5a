// Shared helpers of the tests that run the main window.
#include "MainWindowFixture.h"

#include <filesystem>

#include "DocumentNumbering.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "WqryDaty.h"

namespace apptest {

namespace fs = std::filesystem;
using namespace ui::script;

// The items stand in the order the dialogs come up, so a new dialog at the first start needs its
// item at the right place. The one inside TOPaswH is a window opened from it and closed before the
// password is typed. The false at the end of the question answers Nie, which picks the simplified
// chart.
Items FirstRun() {
  return {window("TOPaswH", {window("TW_operHO", {click("OKBtn")}), keys("Password", "1{Enter}")}),
          window("TORokH", {set("cxCombMcKsieg", "CZERWIEC"), click("DalejBtn")}),
          ask(ui::Icon::Warning, "Uwaga !",
              "Brak zbioru kont. Wybierz systemowy plan kont.\r\rTak - ROZSZERZONY \rNie - UPROSZCZONY", false),
          warning("Pierwsze uruchomienie.",
                  "Program wczyta domyślną firmę \"WZOR \"\r\r- Kliknij w zakładkę <Firma> \r- <OBSŁUGA FIRMY> aby "
                  "wybrać nową firmę\r- <Esc> lub kliknij w dowolną zakładkę aby przejść do głównego okna.")};
}

// The date in the path is written out, so the text only matches while the fixed day is 2019-06-15.
// The folder is passed without a trailing slash.
Item ArchiveQuestion(const std::string& programFolder) {
  return ask(ui::Icon::Information, "Uwaga !",
             "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + programFolder +
                 "/FK/WZOR/ARCHIWUM/2019/2019-06-15\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
             false);
}

// The members are built before this body runs, so AskDates goes into the table that dateDialog_
// puts back. FK is made first because the recursive copy does not create missing parent folders.
ProgramFolderTest::ProgramFolderTest() {
  ResetProgramState();
  shell::registerEntry(cmd::AskDates, &AskDates);
  fs::create_directories(program_.path() + "/FK");
  fs::copy(fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM", program_.path() + "/FK/SYSTEM", fs::copy_options::recursive);
}

ProgramFolderTest::~ProgramFolderTest() { ResetProgramState(); }

void ProgramFolderTest::TearDown() { EXPECT_EQ(host_.finish(), "") << "the scripted host's verdict at the end"; }

std::string ProgramFolderTest::stored(const std::string& file, const std::string& sql) const {
  const auto r = dbtest::rows(yearFolder() + "/" + file, sql);
  return r.empty() ? "(none)" : r.front();
}

std::string ProgramFolderTest::counter(int group) const {
  return stored("NrRejMc.db", "SELECT GrDow06 FROM NrRejMc WHERE GrDow = " + std::to_string(group));
}

// The result of ReadRegisterCounter is not used: it is called to bring the table to the group's
// row, which the edit then changes. The 6 and GrDow06 both mean June and must change together.
void ProgramFolderTest::setCounter(int group, int value) const {
  db::Table t(yearFolder(), "NrRejMc.db");
  t.open("");
  ReadRegisterCounter(t, group, 6);
  t.edit();
  t.setField("GrDow06", value);
  t.post();
  t.close();
}

RunningMainWindowTest::RunningMainWindowTest() { startMainWindow(); }

RunningMainWindowTest::RunningMainWindowTest(std::initializer_list<void (*)()> registrations) {
  for (void (*registerCommands)() : registrations) registerCommands();
  startMainWindow();
}

// The window goes first, because closing it asks a question that must be answered before the base
// class reads the verdict. A test that has already closed it leaves window_ null.
void RunningMainWindowTest::TearDown() {
  if (window_) closeMainWindow();
  ProgramFolderTest::TearDown();
}

// The script is loaded before the window is made, since the constructor already runs the first-run
// dialogs. Checking the verdict here keeps a failed start apart from a failure in the test itself.
void RunningMainWindowTest::startMainWindow() {
  host_.expect(FirstRun());
  window_ = std::make_unique<TfrmMain>(program_.path());
  EXPECT_EQ(host_.finish(), "") << "the first run of the start company";
  uitest::showActive(*window_);
}

void RunningMainWindowTest::closeMainWindow() {
  host_.expect({ArchiveQuestion(program_.path())});
  window_->close();
  window_.reset();
}

}  // namespace apptest
