// The new-document commands with the running main window on the start company's June 2019: the month questions
// of both numbering modes, the new-number dialog with its counters, the refused duplicate, the cancelled dialog,
// the limit of the month counter, the linked purchase of an intra-community acquisition sale, and the three
// guards: a header key above the keys the year holds, a posting id above pending lines, and no header left
// without its line when the posting table cannot be read.
#include <gtest/gtest.h>

#include <QTreeView>
#include <filesystem>

#include "AppCommands.h"
#include "DocumentCommands.h"
#include "DocumentGroups.h"
#include "JournalCommands.h"
#include "MainWindowFixture.h"
#include "NewDocument.h"
#include "NewDocumentCommands.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "VatSplit.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace s = ui::script;

class NewDocument : public apptest::RunningMainWindowTest {
 protected:
  NewDocument() : RunningMainWindowTest({RegisterAppCommands, RegisterJournalCommands}) {
    qj.CostSettlementAccount = "000";
  }
  // A June document already in the journal (one line), written to the tables.
  void addDocument(int nrlp, const std::string& dowod) {
    dbtest::appendRow(
        DM->cdsNotyRejT,
        {{"NRLP", nrlp}, {"NRLPDATA", nrlp}, {"DOWOD", dowod}, {"DATAD", "2019-06-03"}, {"KSIEGN", 0}, {"TRANSR", 0}});
    dbtest::appendRow(
        DM->cdsNotyT,
        {{"IDNOTY", 100 + nrlp}, {"DOWOD", dowod}, {"KONTO1", "100-01"}, {"KONTO2", "130-01"}, {"KWOTA", 10.0}});
    DM->cdsNotyRejT.applyUpdates(-1);
    DM->cdsNotyT.applyUpdates(-1);
    qj.NrlpCounter = std::max(qj.NrlpCounter, nrlp);
    qj.NrlpDataCounter = std::max(qj.NrlpDataCounter, nrlp);
    window_->ApplyMonthFilter();
  }
  // Whether the data module's headers hold the number (pending rows included).
  static bool listed(const std::string& dowod) { return FindDocumentNumber(DM->cdsNotyRejT, dowod).has_value(); }
  void run(const char* item) {
    window_->RunCommand(item);
    EXPECT_EQ(host_.finish(), "");
  }
  // The steps of a new document's window closed at once: it holds no postings yet, so it stays unposted with
  // the checks' warnings.
  static s::Items closeEmpty() {
    return {s::close(), s::warning("UWAGA !", NoPostings), s::warning("UWAGA !", IncompleteData)};
  }
  static inline const std::string NoPostings =
      "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj aby uzupełnić brakujące "
      "zapisy \rlub usuń z listy dokumentów.";
  static inline const std::string IncompleteData =
      "        D A N E     N I E P O P R A W N E \r\r-Brak wymaganych danych (np kontrahent/faktura)\r-Brak zapisów "
      "księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj aby uzupełnić brakujące zapisy \rlub "
      "usuń z listy dokumentów.";
};

TEST_F(NewDocument, PerMonthNumberingFirstSaleOfAnEmptyMonthStoresItsCounterWhenTheWindowCloses) {
  qj.NumberingMode = "1";
  host_.expect({s::ask(ui::Icon::Warning, "Uwaga !", OpenMonthQuestionText("CZERWIEC", "1"), true),
                s::window("TODowRR2H", {s::check("cxTextNrDow", "0001"), s::click("ZapisDow")}),
                s::window("TODowRRH", {s::run("the counter not stored yet",
                                              [this](QDialog&) -> std::string {
                                                const std::string c = counter(10);
                                                return c == "0" ? std::string() : "GrDow06 is " + c;
                                              }),
                                       closeEmpty()[0], closeEmpty()[1], closeEmpty()[2]})});
  run("BtnNowy10");
  EXPECT_EQ(counter(10), "1");
  EXPECT_TRUE(listed("10-06- 0001-SPV"));
  EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "10-06- 0001-SPV");
  EXPECT_EQ(DM->cdsNotyRejT.field("DSTRANSPOZ").asString(), "000");
  EXPECT_EQ(DM->cdsNotyRejT.field("DATAD").asString(), "2019-06-15");
  EXPECT_FALSE(qj.NewDocument);
  EXPECT_EQ(window_->focusWidget(), window_->Journal().GridMaster->view());
}

TEST_F(NewDocument, RunningNumberingAsksToOpenTheSettingsThenToOpenTheMonth) {
  {
    db::Table param(yearFolder(), "Paramqj.db");
    param.open("");
    param.edit();
    param.setField("NrRejMc", "0");
    param.post();
  }
  qj.NumberingMode = "0";
  const int nrlp = qj.NrlpCounter;
  host_.expect({s::ask(ui::Icon::Warning, "Uwaga !", SettingsAdviceText("CZERWIEC"), true),
                s::window("TOUstawaH", {s::click("BtnZakoncz")}),
                s::ask(ui::Icon::Warning, "Uwaga !", OpenMonthQuestionText("CZERWIEC", "0"), true),
                s::window("TODowRRH", closeEmpty())});
  run("BtnNowy20");
  const std::string number =
      "20-06-" + std::string(5 - std::to_string(nrlp + 1).size(), '0') + std::to_string(nrlp + 1) + "-ZAV";
  EXPECT_TRUE(listed(number)) << number;
  EXPECT_EQ(qj.NrlpCounter, nrlp + 1);
}

TEST_F(NewDocument, RunningNumberingNoToTheQuestionsCreatesNothing) {
  qj.NumberingMode = "0";
  const int nrlp = qj.NrlpCounter, data = qj.NrlpDataCounter;
  host_.expect({s::ask(ui::Icon::Warning, "Uwaga !", SettingsAdviceText("CZERWIEC"), false),
                s::ask(ui::Icon::Warning, "Uwaga !", OpenMonthQuestionText("CZERWIEC", "0"), false)});
  run("BtnNowy10");
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 0);
  EXPECT_EQ(qj.NrlpCounter, nrlp);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_FALSE(qj.NewDocument);
}

TEST_F(NewDocument, ACancelledDialogGivesTheCountersBackAndADuplicateConsumesOneOfEach) {
  qj.NumberingMode = "1";
  addDocument(1, "20-06- 0001-ZAV");  // the month is no longer empty: no question
  const int nrlp = qj.NrlpCounter, data = qj.NrlpDataCounter;

  host_.expect({s::window("TODowRR2H", {s::check("cxTextNrDow", "0001"), s::click("AnulujBtn")})});
  run("BtnNowy20");
  EXPECT_EQ(qj.NrlpCounter, nrlp);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_EQ(qj.RegisterCounter, 0);
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);

  // The stored counter of group 20 is 0 although 0001 exists: the proposal is refused after the dialog.
  host_.expect(
      {s::window("TODowRR2H", {s::click("ZapisDow")}), s::warning("UWAGA !", DuplicateNumberText("20-06- 0001-ZAV"))});
  run("BtnNowy20");
  EXPECT_EQ(qj.NrlpCounter, nrlp + 1);
  EXPECT_EQ(qj.NrlpDataCounter, data + 1);
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);
  EXPECT_EQ(counter(20), "0");
}

TEST_F(NewDocument, TheMonthCounterAt9999WarnsAndProposes9999) {
  qj.NumberingMode = "1";
  addDocument(1, "30-06- 0001-BNK");
  setCounter(30, 9999);
  host_.expect({s::warning("Uwaga !", RegisterLimitText(9999)),
                s::window("TODowRR2H",
                          {s::check("cxTextNrDow", "9999"), s::check("cxLicznik", "9999"), s::click("AnulujBtn")})});
  run("BtnNowy30");
  EXPECT_EQ(counter(30), "9999");
}

TEST_F(NewDocument, LowerAndHigherTypedNumbersStoreTheRightCounter) {
  qj.NumberingMode = "1";
  addDocument(1, "10-06- 0007-SPV");
  setCounter(10, 7);
  // 0005 fills a gap: the counter stays 7.
  host_.expect({s::window("TODowRR2H", {s::check("cxTextNrDow", "0008"), s::keys("cxTextNrDow", "0005{Enter}"),
                                        s::click("ZapisDow")}),
                s::window("TODowRRH", closeEmpty())});
  run("BtnNowy10");
  EXPECT_TRUE(listed("10-06- 0005-SPV"));
  EXPECT_EQ(counter(10), "7");
  // 0012: the counter follows.
  host_.expect({s::window("TODowRR2H",
                          {s::check("cxTextNrDow", "0008"), s::keys("cxTextNrDow", "12{Enter}"), s::click("ZapisDow")}),
                s::window("TODowRRH", closeEmpty())});
  run("BtnNowy10");
  EXPECT_TRUE(listed("10-06- 0012-SPV"));
  EXPECT_EQ(counter(10), "12");
}

TEST_F(NewDocument, TheNewHeaderKeyGoesAboveAKeyAlreadyTaken) {
  qj.NumberingMode = "1";
  addDocument(5, "30-06- 0001-BNK");
  qj.NrlpCounter = 2;  // as a renumbering or a deletion may leave it
  host_.expect({s::window("TODowRR2H", {s::click("ZapisDow")}), s::window("TODowRRH", closeEmpty())});
  run("BtnNowy80");
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("80-06- 0001-NOR")));
  EXPECT_EQ(DM->cdsNotyRejT.field("NRLP").asInteger(), 6);
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT NRLP FROM Rejestrqj WHERE DOWOD = '80-06- 0001-NOR'"), "6");
}

TEST_F(NewDocument, TheFirstLineTakesAnIdAbovePendingLines) {
  qj.NumberingMode = "1";
  addDocument(1, "30-06- 0001-BNK");
  // A line still pending in the cache with an id above the table's last row.
  dbtest::appendRow(
      DM->cdsNotyT,
      {{"IDNOTY", 500}, {"DOWOD", "30-06- 0001-BNK"}, {"KONTO1", "100-01"}, {"KONTO2", "130-01"}, {"KWOTA", 1.0}});
  host_.expect({s::window("TODowRR2H", {s::click("ZapisDow")}), s::window("TODowRRH", closeEmpty())});
  run("BtnNowy80");
  EXPECT_EQ(qj.PostingIdCounter, 501);
  EXPECT_EQ(stored("Notyqj.db", "SELECT DOWOD FROM Notyqj WHERE IDNOTY = 501"), "80-06- 0001-NOR");
}

TEST_F(NewDocument, AnUnreadablePostingTableLeavesNoHeaderBehind) {
  qj.NumberingMode = "1";
  addDocument(1, "30-06- 0001-BNK");
  const int nrlp = qj.NrlpCounter, data = qj.NrlpDataCounter;
  std::filesystem::rename(yearFolder() + "/Notyqj.db", yearFolder() + "/Notyqj.bak");
  host_.expect({s::window("TODowRR2H", {s::click("ZapisDow")}),
                s::containing(s::warning("Uwaga !", "\r\rProblem podczas próby otwarcia zbioru : Notyqj.db"))});
  run("BtnNowy80");
  std::filesystem::rename(yearFolder() + "/Notyqj.bak", yearFolder() + "/Notyqj.db");
  EXPECT_FALSE(listed("80-06- 0001-NOR"));
  EXPECT_EQ(qj.NrlpCounter, nrlp);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_FALSE(qj.NewDocument);
}

TEST_F(NewDocument, RunningNumbersAbove99999AreRefused) {
  qj.NumberingMode = "0";
  addDocument(1, "80-06-00001-NOR");
  qj.NrlpCounter = 99999;
  const int data = qj.NrlpDataCounter;
  host_.expect({s::warning("Uwaga !", NumberingFullText())});
  run("BtnNowy80");
  EXPECT_EQ(qj.NrlpCounter, 99999);
  EXPECT_EQ(qj.NrlpDataCounter, data);
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);
}

// A new sale of group 14 (type "WNT") entered and closed: the linked purchase is made and opened at once.
class LinkedPurchase : public NewDocument {
 protected:
  LinkedPurchase() {
    qj.NumberingMode = "1";
    dbtest::appendRow(DM->cdsKlienciT, {{"SYMBOLKL", "ALFA"}, {"NAZWASKR", "ALFA GMBH"}, {"NAZWA1", "ALFA GMBH"}});
    DM->cdsKlienciT.applyUpdates(-1);
    addDocument(1, "30-06- 0001-BNK");
  }
  // The steps of the sale's window: invoice (the description follows it), the net and VAT of the transaction
  // type, contractor, then "&Zapisz".
  static s::Items enterSale() {
    return {s::keys("cxDBDFAKTZ", "FV/UE/7{Enter}"), s::check("edtSlowka", "FV/UE/7 "),
            // The register amounts of a sale of another transaction type (their boxes are not shown yet).
            s::run("net 1000 and VAT 230 of the transaction type",
                   [](QDialog&) {
                     DM->cdsNotyRejT.edit();
                     DM->cdsNotyRejT.setField("DSPOZOSN", 1000.0);
                     DM->cdsNotyRejT.setField("DSPOZOSV", 230.0);
                     DM->cdsNotyRejT.post();
                     return std::string();
                   }),
            s::set("edtSymbKl", "ALFA"), s::click("ZapisDow")};
  }
  std::string header(const std::string& dowod, const std::string& fields) {
    return stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '" + dowod + "'");
  }
};

TEST_F(LinkedPurchase, AtFullDeductionTheInformationThenAGroup20PurchaseWithTheSalesAmounts) {
  qj.DeductionRatio = 100;
  // The purchase opens with the sale's VAT, which its postings do not hold yet.
  const s::Items purchase{s::check("LayDopisek", "Dowód gr. 20-  ZAKUPY VAT "),
                          s::check("cxDBDFAKTZ", "FV/UE/7"),
                          s::close(),
                          s::warning("UWAGA !", NoPostings),
                          s::containing(s::warning("UWAGA sprawdź zapisy VAT naliczony !",
                                                   "    VAT   =          230,00\rDekret   =            0,00")),
                          s::warning("UWAGA !", IncompleteData)};
  host_.expect({s::window("TODowRR2H", {s::check("cxTextNrDow", "0001"), s::click("ZapisDow")}),
                s::window("TODowRRH", enterSale()), s::info("Uwaga !", LinkedPurchaseInfoText("14-06- 0001-TEU")),
                s::window("TODowRRH", purchase)});
  run("BtnNowy14");
  EXPECT_EQ(header("14-06- 0001-TEU", "DSTRANSPOZ, DFAKTZ, TEKST, DSPOZOSN, DSPOZOSV"),
            "WNT|FV/UE/7|FV/UE/7 |1000.0|230.0");
  EXPECT_EQ(header("20-06- 0001-WNT",
                   "DFAKTZ, TEKST, DSYMBOLKL, DATAD, DATAR, DZTYP, D1NETTO22, D1VAT22, DZWYLOPN, "
                   "DZWYLOPV"),
            "FV/UE/7|FV/UE/7 |ALFA|2019-06-15|2019-06-15|2|1000.0|230.0|1000.0|230.0");
  EXPECT_EQ(
      stored("Dok_wewn.db", "SELECT Dowod, DowodWewn, DataD, DelWewn, Symbolkl, Faktura, Netto, Vat FROM Dok_wewn"),
      "14-06- 0001-TEU|20-06- 0001-WNT|2019-06-15|+|ALFA|FV/UE/7|1000.0|230.0");
  EXPECT_EQ(stored("Notyqj.db", "SELECT LP || '|' || KWOTA FROM Notyqj WHERE DOWOD = '20-06- 0001-WNT'"), "1|0.0");
  // Both counters stored: the sale's group 14 and the purchase's group 20.
  EXPECT_EQ(counter(14), "1");
  EXPECT_EQ(counter(20), "1");
  EXPECT_TRUE(qj.SaleTransactionType.empty());
  EXPECT_FALSE(qj.NewDocument);
  EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "20-06- 0001-WNT");
}

TEST_F(LinkedPurchase, BelowFullDeductionTheQuestionChoosesGroup23WithoutVat) {
  qj.DeductionRatio = 75;
  // The purchase opens in its first net box with no VAT yet: group 23's warning on how its nets are split.
  s::Items purchase{s::info("Informacja", EntryWarningText(EntryWarningId::W8, 23, 75, "")),
                    s::check("LayDopisek", std::string("Dowód gr. ") + *DocumentGroupCaption(23, "0", 2019))};
  for (const s::Item& i : closeEmpty()) purchase.push_back(i);
  host_.expect({s::window("TODowRR2H", {s::click("ZapisDow")}), s::window("TODowRRH", enterSale()),
                s::ask(ui::Icon::Warning, "Uwaga !", LinkedPurchaseQuestionText("14-06- 0001-TEU", 75), true),
                s::window("TODowRRH", purchase)});
  run("BtnNowy14");
  EXPECT_NE(LinkedPurchaseQuestionText("14-06- 0001-TEU", 75).find("VAT=   75.00 %"), std::string::npos);
  EXPECT_EQ(header("23-06- 0001-WNT", "DZTYP, D1NETTO22, D1VAT22, DZWYLOPN, DZWYLOPV"), "1|1000.0|0.0|0.0|0.0");
  EXPECT_EQ(counter(23), "1");
}

}  // namespace
