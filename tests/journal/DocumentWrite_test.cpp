// A document is written whole: the close's write of a sale (its header, its renumbered lines, the balances of
// its accounts, its contractor's row and its new invoice row, five table files) made to fail at every write of
// the disk, and stopped at every row by a process that dies, leaves the five files holding all of it or none of
// it, sound, with the changes still pending in the datasets after a failure. A document that breaks the rules
// of a document is refused by the write with a message that says why, and nothing is written.
#include "DocumentWrite.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "DocumentEdit.h"
#include "DocumentPosting.h"
#include "JournalYear.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/table.h"
#include "text/strings.h"
#include "Wfkproc.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

const std::vector<std::string> Files = {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db", "Klienciqj.db", "Fakt_kontrahn.db"};
const std::string Sale = "10-06-00001-SPV";

class WrittenWhole : public testing::Test {
 protected:
  WrittenWhole() {
    y.addContractor("ALFA", 1, 2);
    y.setAccount("224-01", 0, 0);
    y.addHeader({{"DOWOD", Sale},
                 {"DATAD", "2019-06-10"},
                 {"DSTRANSPOZ", "000"},
                 {"D1NETTO22", 100.0},
                 {"D1VAT22", 23.0},
                 {"DSYMBOLKL", "ALFA"},
                 {"DFAKTZ", "FV 1/06"},
                 {"TEKST", "SPRZEDAŻ"}});
    y.addLine(Sale, "200-DOMYSLNY", "", 123.0);
    y.addLine(Sale, "", "700-01", 100.0);
    y.addLine(Sale, "", "224-01", 23.0);
    y.applyAll();
    qj.CostSettlementAccount = "000";
  }

  // Every row of the five files, as the program reads them (a journal left behind is played back first).
  std::map<std::string, std::vector<std::string>> files() const {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& f : Files) {
      db::Table(y.yearFolder(), f).exists();  // opens the file as the program does: a hot journal is played back
      const std::string table = f.substr(0, f.size() - 3);
      out[f] = y.storedRows(f, "SELECT * FROM " + table + " ORDER BY 1");
      EXPECT_EQ(dbtest::integrity(y.table(f)), "ok") << f;
    }
    return out;
  }

  // The edit command's preparation and the window's opening and close of the sale, up to its write.
  void closeTheSale() {
    y.select(Sale);
    TDM& m = y.dm();
    qj.TemplateNo = 7;
    PrepareHeaderForEdit(m.cdsNotyRejT, m.cdsFakt_kontrahT, 10, true, Sale, "2019-06-10", 100);
    TakeOffDocumentLines(m.cdsNotyT, m.cdsKontaT, Sale, "2019-06-10", [](const Notice&) {});
    CloseContext c;
    c.DocNumber = Sale;
    c.DocDate = "2019-06-10";
    c.DocGroup = 10;
    c.accounts = {"200", "201", "224", "223", "000"};
    c.VatPayerCode = "0";
    c.OperatorSymbol = "00";
    c.DescriptionText = "SPRZEDAŻ TOWARU";
    c.ContractorSymbol = "ALFA";
    c.TemplateNo = 7;
    db::Dataset phrases;
    DocumentData d{m.cdsNotyRejT, m.cdsNotyT, m.cdsKontaT, m.cdsKlienciT, m.cdsFakt_kontrahT, phrases};
    DocumentState state;
    CloseEditableDocument(d, state, c, [](const Notice&) {});
  }
  void write() {
    TDM& m = y.dm();
    WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT, &m.cdsKlienciT, &m.cdsFakt_kontrahT});
  }
  int pending() {
    TDM& m = y.dm();
    int n = 0;
    for (db::Dataset* ds : {&m.cdsNotyRejT, &m.cdsNotyT, &m.cdsKontaT, &m.cdsKlienciT, &m.cdsFakt_kontrahT})
      n += ds->changeCount();
    return n;
  }
  // What the whole write leaves in the files (checked field by field in AllOfIt below).
  void expectAllOfIt() {
    EXPECT_EQ(
        y.stored("Rejestrqj.db", "SELECT KSIEG, KSIEGN, SUMAD, TEKST FROM Rejestrqj WHERE DOWOD = '" + Sale + "'"),
        "+|1|123.0|SPRZEDAŻ TOWARU");
    EXPECT_EQ(y.storedRows("Notyqj.db", "SELECT LP, DATA FROM Notyqj WHERE DOWOD = '" + Sale + "' ORDER BY IDNOTY"),
              (std::vector<std::string>{"1|2019-06-10", "2|2019-06-10", "3|2019-06-10"}));
    EXPECT_EQ(y.stored("Kontaqj.db", "SELECT OSTDOW FROM Kontaqj WHERE SYMBOL = '224-01'"), Sale);
    EXPECT_EQ(y.stored("Klienciqj.db", "SELECT TYPTRANS, OSTDATA FROM Klienciqj WHERE SYMBOLKL = 'ALFA'"),
              "7|2019-06-10");
    EXPECT_EQ(y.stored("Fakt_kontrahn.db", "SELECT Dowod FROM Fakt_kontrahn"), Sale);
  }

  JournalYear y;
};

TEST_F(WrittenWhole, AFailingDiskAtAnyWriteOfTheCloseLeavesAllOrNothing) {
  const auto before = files();
  closeTheSale();
  const int changes = pending();
  ASSERT_GT(changes, 0);
  bool written = false;
  for (int okWrites = 0; !written; ++okWrites) {
    ASSERT_LT(okWrites, 500) << "the write never got through";
    SCOPED_TRACE("writes before the fault: " + std::to_string(okWrites));
    {
      db::faults::ScopedFault armed(okWrites, okWrites % 2 ? db::faults::Fault::IoError : db::faults::Fault::DiskFull);
      try {
        write();
        written = true;
      } catch (const db::Error& e) {
        // The message names the table that could not be written.
        EXPECT_NE(std::find(Files.begin(), Files.end(), e.tableFile()), Files.end()) << e.tableFile();
        EXPECT_NE(std::string(e.what()).find(e.tableFile()), std::string::npos) << e.what();
      }
    }
    if (written) break;
    EXPECT_EQ(files(), before);
    EXPECT_EQ(pending(), changes);  // everything still pending, for the next write
  }
  EXPECT_EQ(pending(), 0);
  expectAllOfIt();
  auto after = files();
  for (const std::string& f : Files) EXPECT_NE(after[f], before.at(f)) << f << " got nothing of the document";
}

// The closed sale spoilt in memory before its write: a posted document whose sides differ, whose total differs
// from its sides, with a status no close gives, or booked in another month than its number says. Each is refused
// with the message naming the document and the fault; nothing reaches any file and every change stays pending.
// Mended, the same write goes through.
TEST_F(WrittenWhole, ADocumentBreakingItsRulesIsRefusedAndNothingIsWritten) {
  const auto before = files();
  closeTheSale();
  TDM& m = y.dm();
  const int changes = pending();
  const auto amount = [](double x) { return std::string(text::trimmed(FormatAmountGrouped(x))); };
  const auto setLine = [&m](const char* account, double kwota) {
    ASSERT_TRUE(m.cdsNotyT.locate("KONTO2", db::Value(account)));
    m.cdsNotyT.edit();
    m.cdsNotyT.setField("KWOTA", kwota);
    m.cdsNotyT.post();
  };
  const auto setHeader = [&m](const char* field, const db::Value& v) {
    m.cdsNotyRejT.edit();
    m.cdsNotyRejT.setField(field, v);
    m.cdsNotyRejT.post();
  };
  const auto setCredit = [&m](const char* from, const char* to) {
    ASSERT_TRUE(m.cdsNotyT.locate("KONTO2", db::Value(from)));
    m.cdsNotyT.edit();
    m.cdsNotyT.setField("KONTO2", to);
    m.cdsNotyT.post();
  };
  struct Case {
    const char* name;
    std::function<void()> spoil, mend;
    std::string fault;
  };
  const Case cases[] = {
      {"the sides differ", [&] { setLine("700-01", 90.0); }, [&] { setLine("700-01", 100.0); },
       "- dowód zaksięgowany, a suma strony WN = " + amount(123) + " różna od sumy strony MA = " + amount(113)},
      {"the total differs from the sides", [&] { setHeader("SUMAD", 124.0); }, [&] { setHeader("SUMAD", 123.0); },
       "- dowód zaksięgowany, a suma dowodu = " + amount(124) + " różna od sum stron WN / MA = " + amount(123)},
      {"a status no close gives", [&] { setHeader("KSIEG", "*"); }, [&] { setHeader("KSIEG", "+"); },
       "- niedozwolony status dowodu KSIEG = \"*\""},
      {"booked in another month", [&] { setHeader("DATAD", "2019-07-10"); }, [&] { setHeader("DATAD", "2019-06-10"); },
       "- miesiąc w symbolu dowodu <" + Sale + "> różny od miesiąca daty księgowania 2019-07-10"},
      // The chart has 700-01 and 700-02 under the synthetic 700-: no posted line may carry it.
      {"a posted line on a synthetic account", [&] { setCredit("700-01", "700-"); },
       [&] { setCredit("700-", "700-01"); },
       "- LP 2: konto MA 700- (konto syntetyczne - ma konta analityczne) - dowód zaksięgowany"},
      {"a posted line on an account missing from the chart", [&] { setCredit("700-01", "799-99"); },
       [&] { setCredit("799-99", "700-01"); }, "- LP 2: konto MA 799-99 (brak w planie kont) - dowód zaksięgowany"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    try {
      write();
      ADD_FAILURE() << "written";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind(), db::Error::Kind::Validation);
      EXPECT_EQ(e.tableFile(), "Rejestrqj.db");
      EXPECT_EQ(std::string(e.what()), "Dowód <" + Sale + "> nie został zapisany - błędne dane dowodu :\r" + c.fault +
                                           "\r\rZbiory dziennika pozostały bez zmian.");
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(pending(), changes);
    c.mend();
  }
  write();
  EXPECT_EQ(pending(), 0);
  expectAllOfIt();
}

TEST_F(WrittenWhole, AProcessStoppedAtAnyRowOfTheCloseLeavesAllOrNothing) {
  const auto before = files();
  bool committed = false;
  for (int stopAt = 1; !committed; ++stopAt) {
    ASSERT_LT(stopAt, 100);
    SCOPED_TRACE("stopped at row " + std::to_string(stopAt));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        closeTheSale();
        db::faults::setApplyHook([stopAt](int rows) {
          if (rows == stopAt) _exit(42);  // the power goes off in the middle of the close
        });
        write();
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 42) {
      EXPECT_EQ(files(), before);
    } else {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      committed = true;
      ASSERT_GT(stopAt, 5) << "the close writes a row in each of the five files";
    }
  }
  expectAllOfIt();
}

}  // namespace
