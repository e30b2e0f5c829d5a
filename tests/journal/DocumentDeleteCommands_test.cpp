// Deleting documents with the running main window on the start company's June 2019: the delete command's
// refusals, question, counters and renumbering advice; one deletion as one write (every write of it failed in
// turn leaves the tables and the journal as they were); and the Del key's handling of a sale of an
// intra-community acquisition with its linked purchase, with and without their row in Dok_wewn.db, with the
// search for the other member by contractor and invoice.
#include <gtest/gtest.h>

#include <QTreeView>

#include "AppCommands.h"
#include "DocumentDelete.h"
#include "DocumentDeleteCommands.h"
#include "JournalCommands.h"
#include "JournalView.h"
#include "MainWindowFixture.h"
#include "NewDocument.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "Wfkproc.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace s = ui::script;
using DocumentDeleteCommandsFields = std::vector<std::pair<std::string, db::Value>>;

// Runs without the window fixture, as these functions get what they need as arguments. The rows
// below fix the edges that the window tests further down rely on.
TEST(DeleteRules, SequencesCountersRolesAndGross) {
  struct Seq {
    const char* number;
    // An empty optional means that the number has no readable sequence, which differs from a
    // sequence of 0: "20-03- 0000-ZAV" gives 0, while "20-03-00042-ZAV", without the blank after
    // the month, gives nothing.
    std::optional<int> sequence;
  };
  // The accepted form is the group, the month, a blank and four digits. A letter among the digits,
  // a blank in place of digits or a number cut off after the month gives no sequence instead of a
  // partly read one.
  for (const Seq& c :
       {Seq{"20-03- 0007-ZAV", 7}, Seq{"20-03-00042-ZAV", std::nullopt}, Seq{"20-03- 0000-ZAV", 0},
        Seq{"20-03- 12a4-ZAV", std::nullopt}, Seq{"20-03-  7-ZAV", std::nullopt}, Seq{"20-03", std::nullopt}})
    EXPECT_EQ(MonthSequenceOf(c.number), c.sequence) << c.number;

  // A row holds the counters before the deletion, the running number and key of the deleted
  // document, and the counters expected after it. In the counter pairs the running number comes
  // first and the key second.
  struct Counters {
    JournalCounters before;
    long long nrlpData, nrlp;
    JournalCounters after;
    bool advice;
  };
  // The two counters are judged separately, and one goes down by one only when the deleted
  // document held its highest value. With {5, 9}, deleting 5 and 9 gives {4, 8}; deleting 5 and 7
  // gives {4, 9}, because key 9 still belongs to another document.
  for (const Counters& c : {Counters{{5, 9}, 5, 9, {4, 8}, false},   // the last one: both given back
                            Counters{{5, 9}, 3, 7, {5, 9}, true},    // another one: a gap
                            Counters{{5, 9}, 5, 7, {4, 9}, false}})  // after a renumbering: the key stays taken
  {
    const JournalCounters after = CountersAfterDelete(c.before, c.nrlpData, c.nrlp);
    EXPECT_EQ(after.nrlpData, c.after.nrlpData);
    EXPECT_EQ(after.nrlp, c.after.nrlp);
    // The advice compares the deleted running number with the counter after the deletion: 3
    // against 5 leaves a gap and is advised, 5 against 4 leaves none.
    EXPECT_EQ(RenumberingAdvised(c.nrlpData, after.nrlpData), c.advice);
  }

  // The role comes from two places: the type given first marks a sale, the ending of the number
  // marks a purchase. So "WNT" as a type means the sale, and the same letters at the end of a
  // number mean the purchase.
  EXPECT_EQ(LinkedRoleOf("WNT", "14-06- 0001-TEU"), LinkedRole::Sale);
  EXPECT_EQ(LinkedRoleOf("IMPa", "10-06- 0001-SPV"), LinkedRole::Sale);
  EXPECT_EQ(LinkedRoleOf("", "20-06- 0001-WNT"), LinkedRole::Purchase);
  // The ending is recognised without a dash before it, as the four letters of IMPa take the dash's
  // place in the number.
  EXPECT_EQ(LinkedRoleOf("", "20-06- 0001IMPa"), LinkedRole::Purchase);
  EXPECT_EQ(LinkedRoleOf("000", "10-06- 0001-SPV"), LinkedRole::Ordinary);
  // The type is compared with its letter case, so "wnt" is an ordinary document even in group 20.
  EXPECT_EQ(LinkedRoleOf("wnt", "20-06- 0001-ZAV"), LinkedRole::Ordinary);
  // The role passed is that of the deleted member and the number is that of the document found. A
  // deleted purchase therefore expects a sale such as group 14, and a deleted sale expects a
  // purchase such as group 23.
  EXPECT_TRUE(ExpectedPartnerGroup(LinkedRole::Purchase, "14-06- 0001-TEU"));
  EXPECT_FALSE(ExpectedPartnerGroup(LinkedRole::Purchase, "20-06- 0001-ZAV"));
  EXPECT_TRUE(ExpectedPartnerGroup(LinkedRole::Sale, "23-06- 0001-WNT"));
  EXPECT_FALSE(ExpectedPartnerGroup(LinkedRole::Sale, "10-06- 0001-SPV"));
  // Gross amounts are compared with a small tolerance, since they are sums of floating-point
  // values: a difference of 0.0009 still matches, 0.0011 does not.
  EXPECT_TRUE(GrossMatches(1230.0, 1230.0009));
  EXPECT_FALSE(GrossMatches(1230.0, 1230.0011));

  // The variants of the messages differ in their blanks and inserted lines.
  EXPECT_NE(PartnerMissingText(false, "F1", "D").find("faktury: F1\rjaki był w usuniętym dokumencie : D"),
            std::string::npos);
  EXPECT_NE(PartnerMissingText(true, "F1", "D").find("faktury:  F1\rjaki był w usuniętym dokumencie :  D"),
            std::string::npos);
  EXPECT_EQ(PartnerFoundText(true, "F", "X", "I", "K", 1, "D", 1).find("Jeśli tak to usuń dokument < F >\r"),
            PartnerFoundText(false, "F", "X", "I", "K", 1, "D", 1).find("Po sprawdzeniu"));
  EXPECT_NE(PartnerGrossText(true, "F", "X", "I", "K", 1, "D", 2)
                .find("- Odksięguj \r- Usuń wszystkie zapisy dekretów \r- Usuń z listy dokumentów"),
            std::string::npos);
  // The amounts are built with FormatAmountGrouped instead of being written out, so the check
  // covers the layout of the message and does not depend on how 1234.5 is grouped.
  EXPECT_NE(PartnerFoundText(false, "F", "2019-06-15", "I", "K", 1234.5, "D", 1234.5)
                .find("Brutto = " + FormatAmountGrouped(1234.5) +
                      "\r\rDokument usunięty :  D\rFaktura :  I    dla kontrahenta :  K\rBrutto = " +
                      FormatAmountGrouped(1234.5) + "\r\r"),
            std::string::npos);
}

// Fixture for deletions in the running window. A test adds documents with the helpers, makes one
// current with select, deletes it through ribbonDelete or delKey with the expected messages, and
// then compares the stored tables, the datasets and the counters.
class DocumentDelete : public apptest::RunningMainWindowTest {
 protected:
  // Both sets of commands are registered because the tests start the deletion and the new
  // documents by command name through RunCommand.
  DocumentDelete() : RunningMainWindowTest({RegisterAppCommands, RegisterJournalCommands}) {
    qj.CostSettlementAccount = "000";
    // The failed-write test passes the same "1" to MonthCounterToLower, so the two have to be
    // changed together.
    qj.NumberingMode = "1";
    // The start company's year holds its opening balance; the tests' documents are numbered above it.
    base_ = std::max(qj.NrlpCounter, qj.NrlpDataCounter);
    // Both counters start from the higher of the two, so one base_ serves for keys and running
    // numbers alike, and a test can write its documents as 1, 2, 3.
    qj.NrlpCounter = qj.NrlpDataCounter = base_;
  }
  void TearDown() override {
    // The faults are cleared before the base class closes the window, so that its own writes do
    // not fail. The syncs are switched back on here too, because an ASSERT can leave a test before
    // it does so itself.
    db::faults::clear();
    db::faults::setSkipSyncs(false);
    RunningMainWindowTest::TearDown();
  }
  // A June header (key and running number counted above the year's own), written to its table; the counters
  // follow it.
  void addHeader(int nrlp, int nrlpData, const std::string& dowod, const DocumentDeleteCommandsFields& extra = {}) {
    // The callers count from 1; from here on both numbers are those stored in the table.
    nrlp += base_;
    nrlpData += base_;
    DocumentDeleteCommandsFields f{{"NRLP", nrlp}, {"NRLPDATA", nrlpData}, {"DOWOD", dowod}, {"DATAD", "2019-06-03"},
                                   {"KSIEGN", 0},  {"KSIEG", "+"},         {"TRANSR", 0}};
    // The extra fields come after the defaults, so a field named again replaces its default:
    // {"KSIEGN", 1} makes a posted header although the list above sets 0.
    f.insert(f.end(), extra.begin(), extra.end());
    dbtest::appendRow(DM->cdsNotyRejT, f);
    DM->cdsNotyRejT.applyUpdates(-1);
    // The counters only rise here. After a header with key 5 and running number 1, one with key 3
    // and running number 2 leaves the key counter at base_ + 5, the state a renumbering produces.
    qj.NrlpCounter = std::max(qj.NrlpCounter, nrlp);
    qj.NrlpDataCounter = std::max(qj.NrlpDataCounter, nrlpData);
    // The month filter is applied again so that the new header is in the view where select looks
    // for it.
    window_->ApplyMonthFilter();
  }
  // With the default accounts this is a starting line, which a document may still have when it is
  // deleted. An account or a settlement number in it makes the deletion refuse. The id is stored
  // as given, without base_.
  void addLine(int id, const std::string& dowod, const std::string& wn = "", const std::string& ma = "",
               int nrtrans = 0) {
    dbtest::appendRow(DM->cdsNotyT, {{"IDNOTY", id},
                                     {"DOWOD", dowod},
                                     {"LP", 1},
                                     {"KONTO1", wn},
                                     {"KONTO2", ma},
                                     {"KWOTA", 0.0},
                                     {"NRTRANS", nrtrans}});
    DM->cdsNotyT.applyUpdates(-1);
  }
  void addRow(db::Dataset& ds, const DocumentDeleteCommandsFields& f) {
    dbtest::appendRow(ds, f);
    ds.applyUpdates(-1);
  }
  // The pair row has a direction: Dowod holds the sale and DowodWewn the purchase. Swapped
  // arguments would describe a different pair.
  void addPairRow(const std::string& sale, const std::string& purchase) {
    addRow(DM->cdsDok_wewnT, {{"Dowod", sale}, {"DowodWewn", purchase}, {"DelWewn", "+"}, {"Faktura", "FV/UE/7"}});
  }
  // The tests' headers of the file, in key order: "DOWOD KSIEGN|...".
  std::string headersStored() {
    // The digit after each number is KSIEGN, so one comparison shows both which documents remain
    // and whether they are posted: "14-06- 0001-TEU 0" is there and unposted.
    std::string out;
    for (const std::string& r :
         dbtest::rows(yearFolder() + "/Rejestrqj.db", "SELECT DOWOD || ' ' || KSIEGN FROM Rejestrqj WHERE NRLP > " +
                                                          std::to_string(base_) + " ORDER BY NRLP"))
      out += (out.empty() ? "" : "|") + r;
    return out;
  }
  // Numbers beginning with 00 are left out, so the lines of the year's opening balance do not
  // enter the count.
  std::string linesStored() { return stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD NOT LIKE '00%'"); }
  // Both ways of deleting act on the current header, so the document must be selected before
  // either is started, and it must lie within the filtered month.
  void select(const std::string& dowod) { ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value(dowod))) << dowod; }
  // The messages are set before the command runs, because its windows are modal and have to be
  // answered while it is running. An empty result of finish means that they came as expected.
  void ribbonDelete(const s::Items& expected) {
    host_.expect(expected);
    window_->RunCommand("RibBtnUsun");
    EXPECT_EQ(host_.finish(), "");
  }
  // Calls the grid's key handler directly, without modifiers. Unlike the ribbon command, this way
  // also looks after the other member of a linked pair.
  void delKey(const s::Items& expected) {
    host_.expect(expected);
    window_->Journal().gvGridMasterKeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(host_.finish(), "");
  }
  // The last argument is the answer, here Yes. Tests that answer No write the item out with false.
  static s::Item question(const std::string& dowod) {
    return s::ask(ui::Icon::Warning, std::string(DocumentDeleteCaption), DeleteQuestionText(dowod), true);
  }
  static s::Item refusal() { return s::warning(std::string(LinesRemainCaption), std::string(LinesRemainText)); }

  // The highest number the start company already uses. The numbers of the test documents are added
  // to it, and headersStored skips the documents up to it.
  int base_ = 0;
};

TEST_F(DocumentDelete, TheLastDocumentWithItsStartingLineGoesWholeAndGivesItsNumbersBack) {
  addHeader(1, 1, "10-06- 0001-SPV");
  addLine(101, "10-06- 0001-SPV", "100-01", "130-01");
  addHeader(2, 2, "10-06- 0002-SPV");
  addLine(102, "10-06- 0002-SPV");
  // The invoice rows are added in reverse order, so the row of the deleted document is neither the
  // last one added nor the current one. The deletion has to find it by its number.
  addRow(DM->cdsFakt_kontrahT, {{"Dowod", "10-06- 0002-SPV"}, {"DataD", "2019-06-03"}, {"Faktura", "FV 2"}});
  addRow(DM->cdsFakt_kontrahT, {{"Dowod", "10-06- 0001-SPV"}, {"DataD", "2019-06-03"}, {"Faktura", "FV 1"}});
  setCounter(10, 2);

  select("10-06- 0002-SPV");
  ribbonDelete({question("10-06- 0002-SPV")});
  EXPECT_EQ(headersStored(), "10-06- 0001-SPV 0");
  EXPECT_EQ(linesStored(), "1");
  EXPECT_EQ(stored("Fakt_kontrahn.db", "SELECT group_concat(Dowod) FROM Fakt_kontrahn"), "10-06- 0001-SPV");
  // The counter of group 10 for the month goes from 2 back to 1, which is why the new sale at the
  // end is offered 0002 again.
  EXPECT_EQ(counter(10), "1");
  EXPECT_EQ(qj.NrlpDataCounter, base_ + 1);
  EXPECT_EQ(qj.NrlpCounter, base_ + 1);
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);
  EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "10-06- 0001-SPV");
  // Nothing may stay pending in the datasets: a change left over would be written by a later
  // applyUpdates of some other operation.
  EXPECT_EQ(DM->cdsFakt_kontrahT.changeCount() + DM->cdsNotyRejT.changeCount() + DM->cdsNotyT.changeCount(), 0);
  EXPECT_EQ(window_->focusWidget(), window_->Journal().GridMaster->view());

  // The next sale of the group is offered the freed number.
  host_.expect({s::window("TODowRR2H", {s::check("cxTextNrDow", "0002"), s::click("AnulujBtn")})});
  window_->RunCommand("BtnNowy10");
  EXPECT_EQ(host_.finish(), "");
}

// The starting line would go together with its header, so the question must be answered before
// anything is touched. The counters and the line are checked as well as the header.
TEST_F(DocumentDelete, NoToTheQuestionKeepsTheHeaderWithItsStartingLine) {
  addHeader(1, 1, "20-06- 0001-ZAV");
  addLine(101, "20-06- 0001-ZAV");
  setCounter(20, 1);
  select("20-06- 0001-ZAV");
  ribbonDelete({s::ask(ui::Icon::Warning, "UWAGA !", DeleteQuestionText("20-06- 0001-ZAV"), false)});
  EXPECT_EQ(headersStored(), "20-06- 0001-ZAV 0");
  EXPECT_EQ(linesStored(), "1");
  EXPECT_EQ(DM->cdsNotyT.recordCount(), 1);
  EXPECT_EQ(counter(20), "1");
  EXPECT_EQ(qj.NrlpCounter, base_ + 1);
  EXPECT_FALSE(DeleteConfirmed());
}

TEST_F(DocumentDelete, DocumentsThatMayNotBeDeletedAreRefusedWithTheirWarnings) {
  // The year's opening balance, shown in June for the test.
  DM->cdsNotyRejT.setFiltered(false);
  // The opening balance lies outside June, so it is found with the filter off and then given a
  // June date. Otherwise select could not reach it in the month's view.
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("00-00-00000-BO")));
  DM->cdsNotyRejT.edit();
  DM->cdsNotyRejT.setField("DATAD", "2019-06-01");
  DM->cdsNotyRejT.post();
  DM->cdsNotyRejT.applyUpdates(-1);
  window_->ApplyMonthFilter();
  addHeader(2, 2, "20-06- 0001-ZAV");
  // One filled account is enough for the refusal, even with an amount of 0.
  addLine(101, "20-06- 0001-ZAV", "401-01", "");
  addHeader(3, 3, "20-06- 0002-ZAV");
  // Two lines are refused even without accounts: only a single starting line may go with its
  // header.
  addLine(102, "20-06- 0002-ZAV");
  addLine(103, "20-06- 0002-ZAV");
  addHeader(4, 4, "30-06- 0001-BNK");
  // The settlement number brings a warning of its own, and the refusal for the remaining line
  // follows it, so this document shows two messages.
  addLine(104, "30-06- 0001-BNK", "", "", 5);
  addHeader(5, 5, "30-06- 0002-BNK", {{"KSIEGN", 1}});
  struct Case {
    const char* dowod;
    s::Items messages;
  };
  const std::vector<Case> cases{
      {"00-00-00000-BO", {s::warning("UWAGA !", std::string(OpeningBalanceDeleteText))}},
      {"20-06- 0001-ZAV", {refusal()}},
      {"20-06- 0002-ZAV", {refusal()}},
      {"30-06- 0001-BNK", {s::warning("UWAGA !", std::string(SettlementLinkDeleteText)), refusal()}},
      {"30-06- 0002-BNK", {s::warning("UWAGA !", std::string(PostedDeleteText))}},
  };
  const std::string before = headersStored();
  // The refusals change nothing, so the same documents can be tried one after another, by the
  // ribbon and by the key, and compared once at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dowod);
    select(c.dowod);
    ribbonDelete(c.messages);
    // The Del key refuses an ordinary document the same way.
    select(c.dowod);
    delKey(c.messages);
  }
  EXPECT_EQ(headersStored(), before);
  EXPECT_EQ(linesStored(), "4");
  EXPECT_EQ(qj.NrlpCounter, base_ + 5);
  EXPECT_EQ(qj.NrlpDataCounter, base_ + 5);
}

// The deleted document has running number 1 while the counters stand at 2. Lowering them would
// give number 2 out again, so they stay and the gap brings the advice to renumber.
TEST_F(DocumentDelete, ADocumentBeforeTheLastLeavesTheCountersAndAdvisesTheRenumbering) {
  addHeader(1, 1, "10-06- 0001-SPV");
  addHeader(2, 2, "10-06- 0002-SPV");
  setCounter(10, 2);
  select("10-06- 0001-SPV");
  ribbonDelete({question("10-06- 0001-SPV"), s::warning("UWAGA !", std::string(RenumberAdviceText))});
  EXPECT_EQ(headersStored(), "10-06- 0002-SPV 0");
  EXPECT_EQ(counter(10), "2");
  EXPECT_EQ(qj.NrlpCounter, base_ + 2);
  EXPECT_EQ(qj.NrlpDataCounter, base_ + 2);
}

TEST_F(DocumentDelete, AfterARenumberingTheHighestKeyStaysTaken) {
  // Renumbered by date: the last document by running number holds a lower key than another one.
  addHeader(5, 1, "10-06- 0001-SPV");
  addHeader(3, 2, "10-06- 0002-SPV");
  select("10-06- 0002-SPV");
  ribbonDelete({question("10-06- 0002-SPV")});
  EXPECT_EQ(qj.NrlpDataCounter, base_ + 1);
  // The key counter is not lowered with the running number, because key 5 is still held by the
  // first sale. The new document below therefore gets key 6 above the base; a lowered counter
  // would have led back to the taken 5.
  EXPECT_EQ(qj.NrlpCounter, base_ + 5);
  // The next header takes a free key and reaches the table.
  host_.expect({s::window("TODowRR2H", {s::click("ZapisDow")}),
                s::window("TODowRRH", {s::close(), s::containing(s::warning("UWAGA !", "Brak zapisów księgowych.")),
                                       s::containing(s::warning("UWAGA !", "D A N E"))})});
  window_->RunCommand("BtnNowy80");
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT NRLP FROM Rejestrqj WHERE DOWOD = '80-06- 0001-NOR'"),
            std::to_string(base_ + 6));
}

// The number of writes in a deletion is not fixed here. The loop lets one more write through on
// each pass, 0, 1, 2 and so on, and fails the next one, until the deletion gets through whole.
TEST_F(DocumentDelete, EveryFailedWriteOfADeletionLeavesTheTablesAndTheJournalAsTheyWere) {
  addHeader(1, 1, "14-06- 0003-TEU");
  addLine(101, "14-06- 0003-TEU");
  addRow(DM->cdsFakt_kontrahT, {{"Dowod", "14-06- 0003-TEU"}, {"DataD", "2019-06-03"}});
  addPairRow("14-06- 0003-TEU", "20-06- 0003-WNT");
  setCounter(14, 3);
  // Read through the table engine, which plays back what a failed write left in a file's journal.
  const auto values = [this](const char* file, const char* field) {
    db::Table t(yearFolder(), file);
    t.open("");
    std::string out;
    for (t.first(); !t.eof(); t.next()) out += t.field(field).asString() + ",";
    t.close();
    return out;
  };
  // Covers the five tables a deletion writes: headers, lines, invoices, pair rows and the June
  // counters. A change left in one of them alone shows as a difference.
  const auto snapshot = [&] {
    return values("Rejestrqj.db", "DOWOD") + "/" + values("Notyqj.db", "DOWOD") + "/" +
           values("Fakt_kontrahn.db", "Dowod") + "/" + values("Dok_wewn.db", "Dowod") + "/" +
           values("NrRejMc.db", "GrDow06");
  };
  const std::string before = snapshot();
  // Makes sure that the document is in the headers and is the last one there, so that its absence
  // from the snapshot after the deletion means something.
  ASSERT_NE(before.find("14-06- 0003-TEU,/"), std::string::npos);
  bool deleted = false;
  db::faults::setSkipSyncs(true);  // only the failures matter here, not the device
  // The limit of 200 only keeps the loop from running without end. If it were reached, the check
  // of deleted after the loop would fail the test.
  for (int okWrites = 0; okWrites < 200 && !deleted; ++okWrites) {
    SCOPED_TRACE(okWrites);
    // The header is selected and the counter's lower value worked out anew on each pass. Both
    // start from the state the failed attempt left, so a half-done rollback would show here too.
    select("14-06- 0003-TEU");
    const auto drop = MonthCounterToLower(yearFolder(), "1", "14-06- 0003-TEU");
    ASSERT_TRUE(drop.has_value());
    try {
      // The fault lives only inside the try block. It is gone before the catch body runs, so the
      // snapshot there reads and plays back the tables without failures.
      db::faults::ScopedFault fault(okWrites, db::faults::Fault::DiskFull);
      DeleteDocumentWhole(yearFolder(), DM->cdsNotyRejT, DM->cdsNotyT, DM->cdsFakt_kontrahT, DM->cdsDok_wewnT, drop);
      deleted = true;
    } catch (const db::Error&) {
      EXPECT_EQ(snapshot(), before);
      EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "14-06- 0003-TEU");
      EXPECT_EQ(DM->cdsNotyT.recordCount(), 1);
      // The rollback has to cover the datasets in memory as well as the files: the document is
      // still current, its line is visible and no change is pending.
      EXPECT_EQ(DM->cdsNotyRejT.changeCount() + DM->cdsNotyT.changeCount() + DM->cdsFakt_kontrahT.changeCount() +
                    DM->cdsDok_wewnT.changeCount(),
                0);
    }
  }
  db::faults::setSkipSyncs(false);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(snapshot().find("14-06- 0003-TEU"), std::string::npos);
  EXPECT_EQ(counter(14), "2");
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 0);
  EXPECT_EQ(DM->cdsDok_wewnT.recordCount(), 0);
}

// The deletion removes every line the lines' view shows: a view that holds a line of another document (not the
// header's detail) stops it before anything is touched.
TEST_F(DocumentDelete, ALineOfAnotherDocumentInTheViewStopsTheDeletion) {
  addHeader(1, 1, "10-06- 0001-SPV");
  addHeader(2, 2, "10-06- 0002-SPV");
  addLine(501, "10-06- 0001-SPV");
  addLine(502, "10-06- 0002-SPV");
  select("10-06- 0001-SPV");
  db::Dataset& lines = DM->cdsNotyT;
  lines.setMasterSource(nullptr, "");
  lines.setFilter("[DOWOD] = '10-06- 000*'");
  lines.setFiltered(true);
  ASSERT_EQ(lines.recordCount(), 2);
  try {
    DeleteDocumentWhole(yearFolder(), DM->cdsNotyRejT, lines, DM->cdsFakt_kontrahT, DM->cdsDok_wewnT, std::nullopt);
    // Reached only when no error was thrown; without it a deletion that went through would leave
    // the catch unchecked.
    ADD_FAILURE() << "deleted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::Validation);
    EXPECT_EQ(std::string(e.what()),
              "Dowód <10-06- 0001-SPV> nie został usunięty - wśród jego zapisów jest zapis 502 dowodu "
              "<10-06- 0002-SPV>.");
  }
  EXPECT_EQ(headersStored(), "10-06- 0001-SPV 0|10-06- 0002-SPV 0");
  EXPECT_EQ(stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE IDNOTY IN (501, 502)"), "2");
}

TEST_F(DocumentDelete, AFailedDeletionIsShownAndTheDocumentStays) {
  addHeader(1, 1, "10-06- 0001-SPV");
  select("10-06- 0001-SPV");
  // Set after the document is stored, so the first write to fail belongs to the deletion itself.
  db::faults::ScopedFault fault(0, db::faults::Fault::IoError);
  ribbonDelete({question("10-06- 0001-SPV"),
                s::containing(s::warning("Uwaga !",
                                         "\r\rDowód nie został usunięty - zbiory dziennika pozostały "
                                         "bez zmian."))});
  // The fault is cleared before the tables are read for the checks.
  db::faults::clear();
  EXPECT_EQ(headersStored(), "10-06- 0001-SPV 0");
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);
  EXPECT_EQ(qj.NrlpCounter, base_ + 1);
  EXPECT_EQ(qj.NrlpDataCounter, base_ + 1);
}

// ---- the Del key and linked pairs ----------------------------------------------------------------------------

class LinkedDelete : public DocumentDelete {
 protected:
  // The sale (group 14, type "WNT", net 1000 and VAT 230 of the transaction) and its purchase (group 20, the same
  // amounts in its register), both of contractor ALFA and invoice FV/UE/7; the purchase is the journal's last.
  void addSale(int n, const std::string& dowod, const DocumentDeleteCommandsFields& extra = {}) {
    // Net 1000 and VAT 230 give the gross of 1230 that the search compares. The purchase below
    // reaches the same gross from the fields of its register.
    DocumentDeleteCommandsFields f{
        {"DSTRANSPOZ", "WNT"}, {"DSYMBOLKL", "ALFA"}, {"DFAKTZ", "FV/UE/7"}, {"DSPOZOSN", 1000.0}, {"DSPOZOSV", 230.0}};
    f.insert(f.end(), extra.begin(), extra.end());
    addHeader(n, n, dowod, f);
  }
  void addPurchase(int n, const std::string& dowod, const DocumentDeleteCommandsFields& extra = {}) {
    DocumentDeleteCommandsFields f{
        {"DSYMBOLKL", "ALFA"}, {"DFAKTZ", "FV/UE/7"}, {"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}};
    f.insert(f.end(), extra.begin(), extra.end());
    addHeader(n, n, dowod, f);
  }
};

// The pair row names the sale, so it is unposted and deleted without a question of its own. The
// purchase goes first and the sale second; each is the last document at its turn, so both counters
// return to the base and no renumbering is advised.
TEST_F(LinkedDelete, APurchaseWithItsPairRowTakesItsPostedSaleWithItAfterOneQuestion) {
  addSale(1, "14-06- 0001-TEU", {{"KSIEGN", 1}});
  addLine(101, "14-06- 0001-TEU");
  addPurchase(2, "20-06- 0001-WNT");
  addLine(102, "20-06- 0001-WNT");
  addPairRow("14-06- 0001-TEU", "20-06- 0001-WNT");
  select("20-06- 0001-WNT");
  delKey({question("20-06- 0001-WNT"),
          s::warning("Dokumenty usunięte ", PairDeletedText("20-06- 0001-WNT", "14-06- 0001-TEU"))});
  EXPECT_EQ(headersStored(), "");
  EXPECT_EQ(linesStored(), "0");
  EXPECT_EQ(stored("Dok_wewn.db", "SELECT COUNT(*) FROM Dok_wewn"), "0");
  EXPECT_EQ(qj.NrlpDataCounter, base_);
  EXPECT_EQ(qj.NrlpCounter, base_);
}

TEST_F(LinkedDelete, ASaleWithItsPairRowStaysAndItsPurchaseIsUnpostedAndOpened) {
  addSale(1, "14-06- 0001-TEU");
  // The purchase has no amounts, invoice or contractor that could match the sale, so it can be
  // reached only through the pair row.
  addPurchase(2, "20-06- 0001-WNT",
              {{"KSIEGN", 1}, {"D1NETTO22", 0.0}, {"D1VAT22", 0.0}, {"DFAKTZ", ""}, {"DSYMBOLKL", ""}});
  addLine(102, "20-06- 0001-WNT");
  addPairRow("14-06- 0001-TEU", "20-06- 0001-WNT");
  select("14-06- 0001-TEU");
  delKey({s::warning("Uwaga ! - dokumenty powiązane", SaleOfPairText("14-06- 0001-TEU", "20-06- 0001-WNT")),
          s::window("TODowRRH", {s::run("the purchase is open, unposted",
                                        [](QDialog&) {
                                          // Runs while the document window is open, since the
                                          // purchase must be current and unposted by then. An
                                          // empty string means success, any other text is reported
                                          // as the failure.
                                          const db::Dataset& h = DM->cdsNotyRejT;
                                          return h.field("DOWOD").asString() == "20-06- 0001-WNT" &&
                                                         h.field("KSIEGN").asInteger() == 0
                                                     ? std::string()
                                                     : "current: " + h.field("DOWOD").asString();
                                        }),
                                 s::close(), s::containing(s::warning("UWAGA !", "Brak zapisów księgowych.")),
                                 s::containing(s::warning("UWAGA !", "D A N E"))})});
  EXPECT_EQ(headersStored(), "14-06- 0001-TEU 0|20-06- 0001-WNT 0");
  EXPECT_EQ(stored("Dok_wewn.db", "SELECT COUNT(*) FROM Dok_wewn"), "1");
}

// A pair left half deleted - its pair row pointing at a member no longer in the journal - is said, and Del goes
// on with the member that is there.
TEST_F(LinkedDelete, APairRowPointingAtAMissingDocumentIsToldAndDelGoesOn) {
  struct Case {
    const char* present;
    const char* missing;
    bool sale;
  };
  // The two passes cover both directions, a sale whose purchase is gone and a purchase whose sale
  // is gone. Each pass ends with an empty journal, so the second starts without leftovers of the
  // first.
  for (const Case& c :
       {Case{"14-06- 0001-TEU", "20-06- 0001-WNT", true}, Case{"20-06- 0002-WNT", "14-06- 0002-TEU", false}}) {
    SCOPED_TRACE(c.present);
    if (c.sale) addSale(1, c.present);
    else addPurchase(2, c.present);
    addLine(c.sale ? 101 : 102, c.present);
    if (c.sale) addPairRow(c.present, c.missing);
    else addPairRow(c.missing, c.present);
    select(c.present);
    delKey({s::warning("Uwaga ! - dokumenty powiązane", PartnerGoneText(c.present, c.missing)), question(c.present)});
    EXPECT_EQ(headersStored(), "");
    EXPECT_EQ(linesStored(), "0");
    EXPECT_EQ(stored("Dok_wewn.db", "SELECT COUNT(*) FROM Dok_wewn"), "0");
  }
}

TEST_F(LinkedDelete, APurchaseWithoutItsPairRowIsDeletedThenItsSaleIsOfferedForUnposting) {
  addSale(1, "14-06- 0001-TEU", {{"KSIEGN", 1}});
  addPurchase(2, "20-06- 0001-WNT", {{"KSIEGN", 1}});
  select("20-06- 0001-WNT");
  // Without the pair row the order is: the warning with its question, the unposting, the usual
  // delete question, and only after the deletion the search by contractor and invoice. Yes to the
  // last question unposts the sale found but does not delete it.
  delKey({s::ask(ui::Icon::Error, "Uwaga ! - brak zapisów kontrolnych",
                 MissingPairText(false, "20-06- 0001-WNT", "FV/UE/7", "ALFA"), true),
          question("20-06- 0001-WNT"),
          s::ask(ui::Icon::Error, "UWAGA - powiązany dokument - sprawdź",
                 PartnerFoundText(false, "14-06- 0001-TEU", "2019-06-03", "FV/UE/7", "ALFA", 1230, "20-06- 0001-WNT",
                                  1230),
                 true)});
  // The purchase was unposted and deleted; the sale is only unposted.
  EXPECT_EQ(headersStored(), "14-06- 0001-TEU 0");
}

TEST_F(LinkedDelete, TheSearchForTheOtherMemberReportsWhatItFinds) {
  struct Case {
    const char* name;
    bool sale;            // the sale is deleted (without its pair row), else the purchase
    const char* partner;  // the other document with the same contractor and invoice ("": none)
    double partnerGross;
    int beeps;
  };
  const Case cases[] = {
      {"none after a purchase", false, "", 0, 0},
      {"another group after a purchase", false, "30-06- 0001-BNK", 1230, 0},
      {"another gross after a purchase", false, "10-06- 0001-SPV", 1230.5, 0},
      {"the same gross after a purchase, No", false, "10-06- 0002-SPV", 1230.0005, 1},
      {"none after a sale", true, "", 0, 0},
      {"another group after a sale", true, "21-06- 0001-ZVK", 1230, 0},
      {"another gross after a sale", true, "23-06- 0001-WNT", 1000, 0},
      {"the same gross after a sale, No", true, "23-06- 0002-WNT", 1230, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new invoice number for each case keeps the partners left by earlier cases out of the
    // search, as the contractor is the same throughout.
    const std::string invoice = "FV/" + std::to_string(++n);
    const bool found = *c.partner != '\0';
    const bool partnerIsSale = !c.sale;
    if (found) {
      DocumentDeleteCommandsFields f{{"DSYMBOLKL", "ALFA"}, {"DFAKTZ", invoice}};
      // The VAT stays 230 and the net takes the rest: a gross of 1230.5 is stored as 1000.5 and
      // 230. The fields differ by role, because a sale and a purchase keep their amounts in
      // different places.
      if (partnerIsSale) f.insert(f.end(), {{"DSPOZOSN", c.partnerGross - 230}, {"DSPOZOSV", 230.0}});
      else f.insert(f.end(), {{"D1NETTO22", c.partnerGross - 230}, {"D1VAT22", 230.0}});
      // addHeader adds base_ to what it is given, so it is subtracted here. The partner is added
      // before the deleted document, which is then the last one and leaves without the renumbering
      // advice.
      addHeader(qj.NrlpCounter + 1 - base_, qj.NrlpDataCounter + 1 - base_, c.partner, f);
    }
    const std::string deleted =
        c.sale ? "14-06- 000" + std::to_string(n) + "-TEU" : "20-06- 000" + std::to_string(n) + "-WNT";
    if (c.sale) addSale(qj.NrlpCounter + 1 - base_, deleted, {{"DFAKTZ", invoice}});
    else addPurchase(qj.NrlpCounter + 1 - base_, deleted, {{"DFAKTZ", invoice}});
    select(deleted);
    s::Items expected{s::ask(ui::Icon::Error, "Uwaga ! - brak zapisów kontrolnych",
                             MissingPairText(c.sale, deleted, invoice, "ALFA"), true)};
    // Only a purchase gets the usual delete question here; for a sale, Yes to the warning about
    // the missing pair row is already enough.
    if (!c.sale) expected.push_back(question(deleted));
    // The findings are tried in this order: no document, a wrong group, a different gross, a
    // match. A partner of a wrong group is therefore reported for its group even when its gross of
    // 1230 agrees.
    if (!found) expected.push_back(s::warning("Uwaga !", PartnerMissingText(c.sale, invoice, deleted)));
    else if (!ExpectedPartnerGroup(c.sale ? LinkedRole::Sale : LinkedRole::Purchase, c.partner))
      expected.push_back(s::warning("UWAGA ! - błędna grupa dowodu",
                                    PartnerGroupText(c.sale, c.partner, "2019-06-03", invoice, "ALFA", deleted, 1230)));
    else if (!GrossMatches(c.partnerGross, 1230))
      expected.push_back(s::warning(
          "UWAGA ! - błędne kwoty Brutto",
          PartnerGrossText(c.sale, c.partner, "2019-06-03", invoice, "ALFA", c.partnerGross, deleted, 1230)));
    else
      expected.push_back(s::ask(
          ui::Icon::Error, "UWAGA - powiązany dokument - sprawdź",
          PartnerFoundText(c.sale, c.partner, "2019-06-03", invoice, "ALFA", c.partnerGross, deleted, 1230), false));
    // The host's count of beeps runs on through the cases, so the difference is taken. Only a
    // matching partner, the one that is asked about, brings a beep.
    const int beeps = host_.beeps();
    delKey(expected);
    EXPECT_EQ(host_.beeps() - beeps, c.beeps);
    EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD = '" + deleted + "'"), "0");
    // The partner stays in the journal in each case: the mismatches only warn, and the match is
    // answered No.
    if (found) {
      EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD = '" + std::string(c.partner) + "'"),
                "1");
    }
  }
}

TEST_F(LinkedDelete, ASaleHoldingPostingsIsRefusedAfterItsPurchaseWithoutThePairMessage) {
  addSale(1, "14-06- 0001-TEU", {{"KSIEGN", 1}});
  // The filled accounts are what stops the sale; being posted would not, as it is unposted on the
  // way. By then the purchase is already deleted, so the pair ends with the sale alone.
  addLine(101, "14-06- 0001-TEU", "200-01", "700-01");
  addPurchase(2, "20-06- 0001-WNT");
  addPairRow("14-06- 0001-TEU", "20-06- 0001-WNT");
  select("20-06- 0001-WNT");
  delKey({question("20-06- 0001-WNT"), refusal()});
  // The sale was unposted on the way and stays, with its pair row.
  EXPECT_EQ(headersStored(), "14-06- 0001-TEU 0");
  EXPECT_EQ(stored("Dok_wewn.db", "SELECT COUNT(*) FROM Dok_wewn"), "1");
}

TEST_F(LinkedDelete, AMemberWithoutItsPairRowThatCannotBeDeletedStartsNoSearch) {
  // The sale holds postings: after its warning it is unposted, then refused; no "Dokument usunięty" follows.
  addPurchase(1, "20-06- 0001-WNT", {{"KSIEGN", 1}});
  addSale(2, "14-06- 0001-TEU", {{"KSIEGN", 1}});
  addLine(102, "14-06- 0001-TEU", "200-01", "700-01");
  select("14-06- 0001-TEU");
  // Yes to this question unposts the sale before its lines are checked, so the sale ends unposted
  // although it was refused. The search depends on a deletion that took place and does not start.
  delKey({s::ask(ui::Icon::Error, "Uwaga ! - brak zapisów kontrolnych",
                 MissingPairText(true, "14-06- 0001-TEU", "FV/UE/7", "ALFA"), true),
          refusal()});
  EXPECT_EQ(headersStored(), "20-06- 0001-WNT 1|14-06- 0001-TEU 0");
  // A purchase answered No to the delete question: nothing deleted, nothing looked for.
  select("20-06- 0001-WNT");
  delKey({s::ask(ui::Icon::Error, "Uwaga ! - brak zapisów kontrolnych",
                 MissingPairText(false, "20-06- 0001-WNT", "FV/UE/7", "ALFA"), true),
          s::ask(ui::Icon::Warning, "UWAGA !", DeleteQuestionText("20-06- 0001-WNT"), false)});
  // The purchase changed from posted to unposted although the delete question was answered No: the
  // unposting belongs to the first question and is not taken back.
  EXPECT_EQ(headersStored(), "20-06- 0001-WNT 0|14-06- 0001-TEU 0");
}

TEST_F(LinkedDelete, AnOperatorOutsideTheLastMonthsCannotUnpostTheSaleSoItStays) {
  addSale(1, "14-06- 0001-TEU", {{"KSIEGN", 1}});
  addPurchase(2, "20-06- 0001-WNT");
  addPairRow("14-06- 0001-TEU", "20-06- 0001-WNT");
  // With the last document month at 9, June is outside the months this operator may unpost.
  // SetAdminUnpostWindow has to be called after both values are set, and the ASSERT confirms the
  // blocked state before the test relies on it.
  qj.OperatorSymbol = "01";
  qj.LastDocMonth = 9;
  window_->SetAdminUnpostWindow();
  ASSERT_TRUE(window_->UnpostBlocked());
  select("20-06- 0001-WNT");
  // The purchase is unposted, so the block does not concern it and it is deleted. The sale fails
  // twice: it cannot be unposted, and as a posted document it cannot be deleted.
  delKey({question("20-06- 0001-WNT"), s::warning("UWAGA !", std::string(UnpostBlockedText)),
          s::warning("UWAGA !", std::string(PostedDeleteText))});
  EXPECT_EQ(headersStored(), "14-06- 0001-TEU 1");
}

TEST_F(LinkedDelete, TheRibbonDeletesALinkedPurchaseAloneAndTheDelKeyWithModifiersNothing) {
  addSale(1, "14-06- 0001-TEU");
  addPurchase(2, "20-06- 0001-WNT");
  addPairRow("14-06- 0001-TEU", "20-06- 0001-WNT");
  select("20-06- 0001-WNT");
  // An empty list means that no window may appear: with Shift held the key must do nothing, not
  // even ask.
  host_.expect({});
  window_->Journal().gvGridMasterKeyDown(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(host_.finish(), "");
  ribbonDelete({question("20-06- 0001-WNT")});
  EXPECT_EQ(headersStored(), "14-06- 0001-TEU 0");
  // The ribbon does not follow the pair, so the pair row still names the deleted purchase. This is
  // the state that the Del key later reports as a partner gone from the journal.
  EXPECT_EQ(stored("Dok_wewn.db", "SELECT Dowod || ' ' || DowodWewn FROM Dok_wewn"), "14-06- 0001-TEU 20-06- 0001-WNT");
}

}  // namespace
