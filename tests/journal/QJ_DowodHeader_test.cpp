// The document window's header on real widgets and a real year, played by the scripted host: the booking day
// and its rewrite of the lines, the refused dates reset and focused, the header checks of the close, the
// duplicate invoice, the contractor register reached through the command table, the contractor's data and the
// keys of the header boxes.
#include <gtest/gtest.h>

#include <QLabel>

#include "DocumentWindowSteps.h"
#include "HeaderChecks.h"
#include "JournalYear.h"
#include "QJ_Dowod.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
using docwindow::step;

// The complete message for a close without postings, compared in full. The second message of such
// a close is matched by a fragment in the test itself.
const std::string NoPostings =
    "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj aby uzupełnić brakujące "
    "zapisy \rlub usuń z listy dokumentów.";

// Each test gets a year of its own, fills it, calls applyAll() and then plays the window one or
// more times. Results are read back from the files after the window has gone.
class DocumentHeader : public testing::Test, public uitest::WithApplication {
 protected:
  // The accounts used by the lines below are put into the chart beforehand, so a missing account
  // does not disturb the header tests with questions of its own.
  DocumentHeader() {
    qj.CostSettlementAccount = "000";
    y.setAccount("100-01", 0, 0);
    y.setAccount("130-01", 0, 0);
    y.setAccount("401-01", 0, 0);
    y.setAccount("201-ALFA", 0, 0);
  }
  // The script has to be in place before the window is created and shown. The window is destroyed
  // at the end of the inner block, ahead of finish(), which returns an empty text when the script
  // was played as written.
  void play(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    host.expect({s::window("TODowRRH", std::move(steps))});
    {
      auto w = ui::create<TODowRRH>();
      host.showModal(*w);
    }
    EXPECT_EQ(host.finish(), "");
  }
  // Takes a list of columns as SQL text; several columns come back joined by a bar, as in
  // "2019-04-30|+".
  std::string header(const std::string& dowod, const std::string& fields) {
    return y.stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '" + dowod + "'");
  }
  // A purchase of May 2019 with its contractor, invoice and type, one line 401-01 / 201-ALFA.
  void purchase(const std::string& dowod, const std::string& invoice, const std::string& contractor = "ALFA") {
    // Adds the header, one line and the invoice entry to the datasets only, so the test has to
    // call applyAll() afterwards. The date is 2019-05-10 for every document, whatever month its
    // symbol names. The net amount and the line are both 100.
    y.addHeader({{"DOWOD", dowod},
                 {"DATAD", "2019-05-10"},
                 {"DSYMBOLKL", contractor},
                 {"DFAKTZ", invoice},
                 {"DZTYP", "1"},
                 {"D1NETTO22", 100.0},
                 {"TEKST", "ZAKUP"}});
    y.addLine(dowod, "401-01", "201-ALFA", 100.0);
    // The invoice entry is kept apart from the header. Without it the duplicate check and the
    // invoice list would have nothing to find for this document.
    db::Dataset& inv = DM->cdsFakt_kontrahT;
    inv.append();
    inv.setField("Dowod", dowod);
    inv.setField("DataD", "2019-05-10");
    inv.setField("Symbolkl", contractor);
    inv.setField("Faktura", invoice);
    inv.post();
  }

  // Declared in this order so that they are destroyed in reverse: the command table and the scope
  // first, then the host, and the year last.
  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
  shell::CommandTableScope commands;
};

// The documents start on the 10th, so the outcome tells a reset to the first from a return to the
// old day: after the refused 31 the box shows 01, and the header and both lines are stored as
// 2019-04-01. The second document takes the 30th, the last day of April.
TEST_F(DocumentHeader, TheRefusedDay31OfAprilLeavesTheHeaderAndEveryLineOnTheFirst) {
  y.addHeader({{"DOWOD", "80-04-00001-NOR"}, {"DATAD", "2019-04-10"}});
  // Two lines, so that a rewrite reaching just the current line would be noticed.
  y.addLine("80-04-00001-NOR", "100-01", "130-01", 5.0);
  y.addLine("80-04-00001-NOR", "130-01", "100-01", 5.0);
  y.addHeader({{"DOWOD", "80-04-00002-NOR"}, {"DATAD", "2019-04-10"}});
  y.addLine("80-04-00002-NOR", "100-01", "130-01", 5.0);
  y.addLine("80-04-00002-NOR", "130-01", "100-01", 5.0);
  y.applyAll();
  play("80-04-00001-NOR",
       {s::keys("cxMaskEdit1", "31{Enter}"), s::warning("Uwaga BŁĄD !", "Błędna data. "), s::focused("cxMaskEdit1"),
        s::check("cxMaskEdit1", "01"), s::check("cxMaskEMc", "04"), s::click("ZapisDow")});
  EXPECT_EQ(header("80-04-00001-NOR", "DATAD"), "2019-04-01");
  // Returns one row for each line of the document; both must carry the new day.
  EXPECT_EQ(y.storedRows("Notyqj.db", "SELECT DATA FROM Notyqj WHERE DOWOD = '80-04-00001-NOR'"),
            (std::vector<std::string>{"2019-04-01", "2019-04-01"}));
  // An accepted day: the 30th.
  play("80-04-00002-NOR", {s::keys("cxMaskEdit1", "30{Enter}"), s::click("ZapisDow")});
  EXPECT_EQ(y.storedRows("Notyqj.db", "SELECT DATA FROM Notyqj WHERE DOWOD = '80-04-00002-NOR'"),
            (std::vector<std::string>{"2019-04-30", "2019-04-30"}));
  // KSIEG "+" shows that the accepted date also let the document be posted.
  EXPECT_EQ(header("80-04-00002-NOR", "DATAD, KSIEG"), "2019-04-30|+");
}

// Both dates are checked in one close: the VAT date 2019-04-30 and the payment date 2018-12-31 lie
// before the document's 2019-05-10. Two messages follow, both boxes go back to 2019-05-10 and the
// focus lands in the payment date, the later of the two checks.
TEST_F(DocumentHeader, RefusedDatesKeepTheWindowOpenWithTheBoxResetAndFocused) {
  y.addContractor("ALFA", 0, 0);
  purchase("20-05-00001-ZAV", "FV 1");
  y.applyAll();
  play("20-05-00001-ZAV", {s::set("cxData2", "2019-04-30"), s::set("cxData3", "2018-12-31"), s::click("ZapisDow"),
                           s::warning("UWAGA !", VatDateRefusal(20, "2019-04-30", "2019-05-10").text),
                           s::warning("Uwaga !", PaymentDateRefusal("2018-12-31", "2019-05-10").text),
                           s::focused("cxData3"), s::check("cxData2", "2019-05-10"), s::check("cxData3", "2019-05-10"),
                           // Corrected, the document is posted with its dates.
                           s::set("cxData2", "2020-03-31"), s::click("ZapisDow")});
  // The VAT date in the next year is accepted, and the payment date keeps the value it was reset
  // to.
  EXPECT_EQ(header("20-05-00001-ZAV", "DATAR, DATAZ, KSIEG"), "2020-03-31|2019-05-10|+");
}

// All three purchases carry FV 1, two of them for ALFA and one for BETA. A duplicate is the pair
// of contractor and number, so the second document is warned about the first, and the third closes
// with no message at all.
TEST_F(DocumentHeader, TheDuplicateInvoiceOfTheSameContractorWarnsButTheDocumentCloses) {
  y.addContractor("ALFA", 0, 0);
  y.addContractor("BETA", 0, 0);
  purchase("20-05-00001-ZAV", "FV 1");
  purchase("20-05-00002-ZAV", "FV 1");
  purchase("20-05-00003-ZAV", "FV 1", "BETA");
  y.applyAll();
  play("20-05-00002-ZAV",
       {s::click("ZapisDow"),
        s::warning("UWAGA !", DuplicateInvoiceWarning("ALFA", {"20-05-00001-ZAV", "2019-05-10"}).text)});
  // The warning does not hold the document back: it is posted.
  EXPECT_EQ(header("20-05-00002-ZAV", "KSIEG"), "+");
  // The same number for another contractor is no pair.
  play("20-05-00003-ZAV", {s::click("ZapisDow")});
  EXPECT_EQ(header("20-05-00003-ZAV", "KSIEG"), "+");
}

// An empty number is refused first. Then "fv 1" is typed in small letters and the message names FV
// 1, so the number is put in capitals before it is compared with the other documents. A free
// number is accepted, and Up leads back to the contractor.
TEST_F(DocumentHeader, TheInvoiceBoxRefusesAnEmptyNumberAndAnotherDocumentsPair) {
  // DOPISEK is the note that joins the number in an emptied description: FV 4 and STAŁY give "FV 4
  // STAŁY".
  y.addContractor("ALFA", 0, 0, {{"DOPISEK", "STAŁY"}});
  purchase("20-05-00001-ZAV", "FV 1");
  purchase("20-05-00002-ZAV", "FV 2");
  y.applyAll();
  DM->cdsNotyRejT.locate("DOWOD", db::Value("20-05-00002-ZAV"));
  play("20-05-00002-ZAV",
       {s::keys("cxDBDFAKTZ", "{Del}{Enter}"),
        s::warning("UWAGA !", "Podany symbol faktury jest nieprawidłowy.\rWprowadź inny symbol faktury. "),
        s::focused("cxDBDFAKTZ"), s::keys("cxDBDFAKTZ", "fv 1{Enter}"),
        s::info("Informacja",
                "Uwaga ! \r\rDla kontrahenta <ALFA> \rsymbol faktury <FV 1> już istnieje.\r\rSprawdź "
                "dowód : 20-05-00001-ZAV\rZ dnia: 2019-05-10\r\rWprowadź inny symbol faktury lub "
                "zapisz ponownie."),
        s::focused("cxDBDFAKTZ"), s::keys("cxDBDFAKTZ", "FV 3{Up}"), s::focused("edtSymbKl"),
        // An emptied description takes the number and the contractor's note.
        s::set("edtSlowka", ""), s::keys("cxDBDFAKTZ", "FV 4{Enter}"), s::check("edtSlowka", "FV 4 STAŁY"),
        s::click("ZapisDow")});
  // The invoice entry kept for the document must follow the last number typed, or later duplicate
  // checks would compare with the old FV 2.
  EXPECT_EQ(y.stored("Fakt_kontrahn.db", "SELECT Faktura FROM Fakt_kontrahn WHERE Dowod = '20-05-00002-ZAV'"), "FV 4");
  EXPECT_EQ(header("20-05-00002-ZAV", "DFAKTZ, TEKST"), "FV 4|FV 4 STAŁY");
}

TEST_F(DocumentHeader, TypesAndMissingDataAtTheClose) {
  // A purchase of type 7 with a positive VAT total stays open with the focus on the first VAT box.
  // Its postings belong to the declaration: one empty line.
  y.addContractor("ALFA", 0, 0);
  // The VAT total is 0.01, the smallest positive amount in cents, so the limit is tried right next
  // to zero; the correction to -0,01 lies just on the other side.
  y.addHeader({{"DOWOD", "20-05-00001-ZAV"},
               {"DATAD", "2019-05-10"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1"},
               {"DZTYP", "7"},
               {"D1VAT22", 0.01}});
  y.addLine("20-05-00001-ZAV", "", "", 0);
  y.applyAll();
  // The first close is stopped and leaves the window open. After the correction the second close
  // shows two further messages, but these only inform, and the document is saved.
  play("20-05-00001-ZAV",
       {s::click("ZapisDow"),
        s::info("Informacja !",
                "Dla typu zakupu = 7 suma VAT NIE MOŻE być wartością DODATNIĄ.\r- Zmień typ zakupu "
                "lub wprowadź ujemną kwotę VAT"),
        // The correction is typed where the cursor stands: the VAT box, not the net box.
        s::focused("cxDBVat22"), s::set("cxDBVat22", "-0,01"), s::click("ZapisDow"),
        // Leaving the VAT box tells that it has no net, as for any VAT typed without one.
        s::containing(s::info("Informacja", "Uwaga.   Brak kwoty Netto dla VAT     23 %")),
        // The postings check of the close follows (the declaration's VAT has no posting here).
        s::containing(s::warning("UWAGA sprawdź zapisy VAT naliczony !", "Zapisy związane z VAT różnią się"))});
  // Proves that the corrected value reached the file in spite of the messages shown on the way.
  EXPECT_EQ(header("20-05-00001-ZAV", "D1VAT22"), "-0.01");

  // A bank document without postings is saved unposted with its message; the opening balance without it.
  y.addHeader({{"DOWOD", "30-05-00001-BNK"}, {"DATAD", "2019-05-10"}});
  y.addLine("30-05-00001-BNK", "", "", 0);
  y.applyAll();
  // Two messages come one after the other: the one about missing postings, in full, and the
  // summary of why the document is not posted, matched by a fragment.
  play("30-05-00001-BNK", {s::click("ZapisDow"), s::warning("UWAGA !", NoPostings),
                           s::containing(s::warning("UWAGA !", "-Brak zapisów księgowych.\rDokument nie zostanie"))});
  // Saved but unposted: KSIEG is "-" and the posting number stays 0.
  EXPECT_EQ(header("30-05-00001-BNK", "KSIEG, KSIEGN"), "-|0");
}

// Plays the same document twice. First the register returns nothing and the document is saved
// unposted; then an unknown symbol is typed, the register returns ALFA, and the document can be
// posted.
TEST_F(DocumentHeader, AMissingContractorMarksTheDocumentAndOpensTheRegisterInItsPickMode) {
  // The name is longer than its label shows: the check below expects a leading space and the first
  // 45 characters, cut within a word. The 3 passed here is the number expected in qj.TemplateNo at
  // the end.
  y.addContractor("ALFA", 0, 3,
                  {{"NAZWA1", "ALFA SPÓŁKA AKCYJNA - HURTOWNIA ARTYKUŁÓW BIUROWYCH I PAPIERNICZYCH"},
                   {"KOD", "00-950"},
                   {"MIASTO", "WARSZAWA"},
                   {"ULICA", "PROSTA"},
                   {"NRDOM", "1"},
                   {"KONTOFIRM", "201-ALFA"}});
  // The empty contractor symbol is what the first close has to notice.
  purchase("20-05-00001-ZAV", "FV 1", "");
  y.applyAll();
  std::vector<std::string> calls;
  std::string picked;  // the contractor the register leaves focused
  // Answers according to `picked` at the time of the call: empty means the register was left
  // without a choice, and the window gets no result.
  shell::registerEntry(cmd::PickContractor, [&](QWidget* owner, const ContractorPickRequest& request) {
    calls.push_back("new <" + request.newSymbol + ">" +
                    (owner != nullptr && owner->objectName() == "TODowRRH" ? " over the document" : ""));
    return picked.empty() ? std::nullopt : std::optional<ContractorPickResult>({picked, true});
  });
  // The close without a contractor (the register left without one): marked, warned (the total is not zero),
  // saved unposted.
  play("20-05-00001-ZAV", {s::focused("edtSymbKl"), s::click("ZapisDow"),
                           s::warning("Uwaga !!! ",
                                      "Uzupełnij wymagane dane dla pola: \rKontrahent\r\rDokument nie zostanie "
                                      "zaksięgowany."),
                           s::containing(s::warning("UWAGA !", "-Brak wymaganych danych (np kontrahent/faktura)"))});
  EXPECT_EQ(header("20-05-00001-ZAV", "KSIEG"), "-");
  // The entry captured this variable by reference, so the assignment changes its answer for the
  // second play without registering it again.
  picked = "ALFA";
  // An unknown symbol typed: the register is offered it; the picked contractor is shown and written.
  play("20-05-00001-ZAV",
       {s::keys("edtSymbKl", "NOWY{Enter}"), s::focused("cxDBDFAKTZ"), s::check("edtSymbKl", "ALFA"),
        s::check("LabNazwa", " ALFA SPÓŁKA AKCYJNA - HURTOWNIA ARTYKUŁÓW BIU"),
        s::check("LabAdres", " 00-950  WARSZAWA PROSTA 1 "), s::click("ZapisDow")});
  // Both ways into the register are recorded: the close with an empty box passes an empty symbol,
  // and the typed one passes NOWY.
  EXPECT_EQ(calls, (std::vector<std::string>{"new <> over the document", "new <NOWY> over the document"}));
  // With the contractor filled in, the same document goes from "-" to "+".
  EXPECT_EQ(header("20-05-00001-ZAV", "DSYMBOLKL, KSIEG"), "ALFA|+");
  EXPECT_EQ(qj.TemplateNo, 3);
}

// Covers the menu's two look-ups and then the contractor filter with characters that have a
// meaning in SQL. The quote in 'B and the percent sign in 5% must each be matched literally, which
// leaves one contractor per filter.
TEST_F(DocumentHeader, TheContractorMenuAndTheFilterWithAQuote) {
  y.addContractor("ALFA", 0, 0, {{"NIP", "526-000-12-46"}});
  y.addContractor("OBRIEN", 0, 0, {{"NAZWASKR", "O'BRIEN & SYN"}});
  y.addContractor("PROC", 0, 0, {{"NAZWASKR", "RABAT 5%"}});
  purchase("20-05-00001-ZAV", "FV 1");
  y.applyAll();
  std::vector<std::string> gus;
  // Records who asks and for which number, then answers with an empty result, as when the look-up
  // finds no company. The window has to carry on, with the focus in the contractor box.
  shell::registerEntry(cmd::LookUpCompany, [&](QWidget*, const CompanyLookupRequest& request) {
    gus.push_back(std::string(request.caller == CompanyLookupRequest::Caller::Document ? "1" : "?") + " " +
                  request.nip);
    return std::optional<CompanyRegisterData>();
  });
  play("20-05-00001-ZAV", {s::keys("edtSymbKl", "{Up}"), s::focused("cxMaskEdit1"), s::command("GusPobierz"),
                           s::focused("edtSymbKl"), s::command("MfStatusVat"), s::keys("edtSymbKl", "'B"),
                           step("the filter",
                                [](TODowRRH& w) {
                                  // Counts the rows after filtering: of the three contractors just
                                  // OBRIEN has 'B in its name.
                                  const int rows = w.Header.Contractor.edtSymbKl->list()->recordCount();
                                  return rows == 1 ? "" : std::to_string(rows) + " rows for 'B";
                                }),
                           s::keys("{Esc}"), s::keys("edtSymbKl", "5%"),
                           step("the filter",
                                [](TODowRRH& w) {
                                  // A percent sign taken as a wildcard would accept any text
                                  // containing a 5; taken literally it leaves PROC, whose name
                                  // holds "5%".
                                  const int rows = w.Header.Contractor.edtSymbKl->list()->recordCount();
                                  return rows == 1 ? "" : std::to_string(rows) + " rows for 5%";
                                }),
                           s::keys("{Esc}"), s::close()});
  // The number is stored with dashes and handed to the look-up without them.
  EXPECT_EQ(gus, (std::vector<std::string>{"1 5260001246"}));
  bool opened = false;
  // The opened address is not an item of the script, so it is searched for in the host's record of
  // what was shown.
  for (const std::string& line : host.shown())
    opened |= line == "shell-open \"" + std::string(LinkHosts::VatStatusService) + "?link=VAT&\"";
  EXPECT_TRUE(opened);
}

// Backspace and Del do not edit the dates but put the document's own date back: 2019-07-01 returns
// to 2019-05-10. Enter goes from the payment date to the VAT date and then to the contractor, and
// Up goes back by the same way to the booking day.
TEST_F(DocumentHeader, KeysOfTheDateAndJournalBoxes) {
  y.addContractor("ALFA", 0, 0);
  purchase("20-05-00001-ZAV", "FV 1");
  y.applyAll();
  play("20-05-00001-ZAV",
       {s::set("cxData3", "2019-07-01"), s::keys("cxData3", "{Backspace}"), s::check("cxData3", "2019-05-10"),
        s::keys("cxData3", "{Enter}"), s::focused("cxData2"), s::keys("{Up}"), s::focused("cxData3"), s::keys("{Up}"),
        s::focused("cxMaskEdit1"), s::keys("cxData2", "{Enter}"), s::focused("edtSymbKl"), s::keys("cxData2", "{Down}"),
        s::focused("edtSymbKl"), s::keys("cxData2", "{Del}"), s::check("cxData2", "2019-05-10"),
        // The booking day and the contractor: Down as Tab; Alt+Down opens the contractor list; the invoice box's
        // Down goes into the VAT part.
        s::keys("cxMaskEdit1", "{Down}"), s::focused("cxData3"), s::keys("edtSymbKl", "{Down}"),
        s::focused("cxDBDFAKTZ"), s::keys("edtSymbKl", "{Alt+Down}"),
        step("the list is open", [](TODowRRH& w) { return w.Header.Contractor.edtSymbKl->listOpen() ? "" : "closed"; }),
        s::keys("{Esc}"), s::focused("edtSymbKl"), s::keys("cxDBDFAKTZ", "{Down}"), s::focused("cxDBNetto22"),
        s::click("ZapisDow")});
}

// Four invoices, two of which belong on the list. FV 3 falls out by the month in its document
// symbol, 06, since its date is in May like the others; FV 4 falls out because it belongs to a
// sales document of group 10.
TEST_F(DocumentHeader, TheInvoiceListOfTheMonthAndTheJournalKeys) {
  y.addContractor("ALFA", 0, 0);
  purchase("20-05-00001-ZAV", "FV 1");
  purchase("20-05-00002-ZAV", "FV 2");
  purchase("20-06-00003-ZAV", "FV 3");
  purchase("10-05-00004-SPV", "FV 4");
  y.applyAll();
  // The journal is written and the table closed before the window is created, so that the journal
  // box has an entry to offer.
  db::Table journals(y.yearFolder(), "Dzienniqj.db");
  journals.open("");
  journals.append();
  journals.setField("Numer", 3);
  journals.setField("Nazwadz", "DZIENNIK KASOWY");
  journals.post();
  journals.close();
  // The month the list is compared with comes from this global, so it has to be set before the
  // list is opened.
  qj.MonthText = "05";
  const auto listed = [](std::vector<std::string> wanted) {
    return step("the invoice list", [wanted](TODowRRH& w) {
      std::vector<std::string> rows;
      db::Dataset& list = w.Header.Invoices.CloncdsFakt_kontrahT;
      // Reads by row index, which leaves the current record where the window put it; that record
      // is checked next and must be FV 2, the invoice of the open document.
      for (int r = 0; r < list.rowCount(); ++r) rows.push_back(list.value(r, list.fieldIndex("Faktura")).asString());
      const std::string current = list.field("Faktura").asString();
      std::string all;
      for (const std::string& r : rows) all += r + ",";
      return rows == wanted && current == "FV 2" ? std::string() : all + " on " + current;
    });
  };
  // Enter and Esc both close the list and return to the invoice box. In the journal box Enter and
  // Down lead to the grid, and Up leads to the header description.
  play("20-05-00002-ZAV", {s::click("FakturyBtn"), s::visible("cxGrid3"), listed({"FV 1", "FV 2"}), s::keys("{Enter}"),
                           s::focused("cxDBDFAKTZ"), s::hidden("cxGrid3"), s::click("FakturyBtn"), s::keys("{Esc}"),
                           s::focused("cxDBDFAKTZ"), s::hidden("cxGrid3"),
                           // The journal box: Enter to the grid, Up to the description, Down on as Tab.
                           s::visible("LayDziennik"), s::keys("cxDBLookupComboBoxDz", "{Enter}"), s::focused("gvNoty"),
                           s::keys("cxDBLookupComboBoxDz", "{Up}"), s::focused("edtSlowka"),
                           s::keys("cxDBLookupComboBoxDz", "{Down}"), s::focused("gvNoty"), s::click("ZapisDow")});
}

// The box holds ALFA when the button is clicked, yet the request carries an empty symbol, so the
// register is not asked to add ALFA as new. The contractor it returns replaces the old one in the
// box and in the label.
TEST_F(DocumentHeader, TheContractorButtonOpensTheRegisterOnAnEmptyBox) {
  y.addContractor("ALFA", 0, 0);
  y.addContractor("BETA", 0, 0, {{"NAZWA1", "BETA S.A."}});
  purchase("20-05-00001-ZAV", "FV 1");
  y.applyAll();
  std::vector<std::string> calls;
  // Plays a register in which BETA is picked on every call, so a change from ALFA can come from
  // nowhere else.
  shell::registerEntry(cmd::PickContractor, [&](QWidget*, const ContractorPickRequest& request) {
    calls.push_back("new <" + request.newSymbol + ">");
    return std::optional<ContractorPickResult>({"BETA", true});
  });
  play("20-05-00001-ZAV", {s::click("KontrahentBtn"), s::focused("edtSymbKl"), s::check("edtSymbKl", "BETA"),
                           s::check("LabNazwa", " BETA S.A."), s::click("ZapisDow")});
  // One click makes one call; the close that follows finds a contractor and does not open the
  // register again.
  EXPECT_EQ(calls, std::vector<std::string>{"new <>"});
  // The choice has to reach the file, not just the boxes of the window.
  EXPECT_EQ(header("20-05-00001-ZAV", "DSYMBOLKL"), "BETA");
}

}  // namespace
