// The print dispatcher over a small year in real table files: the journal printouts read back from their PDFs,
// the range rule, the work tables of the journal with postings, the routing of every code to its windows and
// add-ons with the variables it leaves, the analytics' data check and the CIT commands.
#include "PrintDispatcher.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AddonFixture.h"
#include "JournalPrintouts.h"
#include "PartnersEdge.h"
#include "PdfText.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjWybdz.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// ---- the range rule -------------------------------------------------------------------------------------------

TEST(JournalRange, KeepsTheYearAndMovesWhatLiesOutsideIt) {
  // One row of the table below: the two dates typed, then the five results expected of
  // CheckJournalRange. In each row docDate equals dateFrom and vatDate equals dateTo, so the rule
  // has to move both pairs together.
  struct Case {
    const char *from, *to;
    const char *docDate, *vatDate, *dateFrom, *dateTo;
    int warnings;
  };
  const Case cases[] = {
      // The loaded month as the dialog proposes it.
      {"2019-03-01", "2019-03-31", "2019-03-01", "2019-03-31", "2019-03-01", "2019-03-31", 0},
      // Across months of the same year: both dates stay.
      {"2019-03-15", "2019-04-20", "2019-03-15", "2019-04-20", "2019-03-15", "2019-04-20", 0},
      // A from-date of the year before becomes 1 January.
      {"2018-12-01", "2019-03-31", "2019-01-01", "2019-03-31", "2019-01-01", "2019-03-31", 1},
      // A to-date of the next year becomes the last day of the loaded month.
      {"2019-03-01", "2020-01-10", "2019-03-01", "2019-03-31", "2019-03-01", "2019-03-31", 1},
      {"2018-12-01", "2020-01-10", "2019-01-01", "2019-03-31", "2019-01-01", "2019-03-31", 2},
  };
  // The loaded month is March 2019 with 31 as its last day. For 2018-12-01 .. 2020-01-10 both ends
  // leave the year, so the from-date becomes 2019-01-01, the to-date becomes 2019-03-31, and the
  // count of warnings is 2, one for each date moved.
  for (const Case& c : cases) {
    const JournalRange r = CheckJournalRange("2019", "03", "31", c.from, c.to);
    // The trace names the failing row, since the expectations are the same lines for every case.
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    EXPECT_EQ(r.docDate, c.docDate);
    EXPECT_EQ(r.vatDate, c.vatDate);
    EXPECT_EQ(r.dateFrom, c.dateFrom);
    EXPECT_EQ(r.dateTo, c.dateTo);
    EXPECT_EQ(r.warnings, c.warnings);
  }
}

TEST(JournalFilters, QuoteTheirValues) {
  // The filters are compared as whole strings, so a change of field order, spacing or letter case
  // fails here too. Both end with the posted condition KSIEGN = 1, and only the one-journal filter
  // carries the TRANSR number, which stands unquoted.
  EXPECT_EQ(OneJournalFilter("2019-03-01", "2019-03-31", 12),
            "[DATAD] >= '2019-03-01' and [DATAD] <= '2019-03-31' and [TRANSR] = 12 AND ([KSIEGN] = 1)");
  // A date typed with a quote cannot change the filter.
  EXPECT_EQ(PostedListFilter("2019-01-01", "2019'"),
            "[Datad] >= '2019-01-01' and [Datad] <= '2019''' AND ([KSIEGN] = 1)");
}

// ---- a small year ---------------------------------------------------------------------------------------------

// FIRMA1's year 2019 loaded for March: documents of February to May (NRLPDATA 4 deleted), one unposted March
// document, two journals; the headers and lines open in the data module as the main window opens them.
class PrintFixture : public AddonFixture, public uitest::WithApplication {
 protected:
  // The members are constructed before this body runs, so the data module, the script host and the
  // command table are already in place when the tables are written and the commands registered.
  // Each table is written in its own block, so its db::Table object is gone before the data module
  // opens the same file.
  PrintFixture() {
    // CurrentMonth and MonthText hold the same month as a number and as two digits. A test that
    // loads another month has to set both.
    qj.CurrentMonth = 3;
    qj.MonthText = "03";
    qj.DateFrom = "";
    qj.DateTo = "";
    qj.CompanyCity = "Kraków";
    qj.DateYearFirst = true;
    qj.DateSeparatorText = "-";
    {
      db::Table t(yearFolder(), "Rejestrqj.db");
      t.create(qjTables::Rejestrqj());
      t.open("");
      // NRLP and NRLPDATA both get the first argument, the running number of the year. Number 4 is
      // skipped below, which lets the tests tell the year's numbering (2, 3, 5 for March) from a
      // count starting at 1 (1, 2, 3).
      const auto header = [&](int nrlp, const char* dowod, const char* date, int posted, double sum, const char* text,
                              int journal) {
        AppendTableRow(t, {{"NRLP", nrlp},
                           {"NRLPDATA", nrlp},
                           {"DOWOD", dowod},
                           {"DATAD", date},
                           {"KSIEGN", posted},
                           {"SUMAD", sum},
                           {"TEKST", text},
                           {"DFAKTZ", std::string("F/") + dowod},
                           {"DYSP", "00"},
                           {"TRANSR", journal}});
      };
      // The expected totals come from these sums. Posted March is 1230 + 500.50 + 2000 = 3730.50,
      // journal 1 alone in March is 1230 + 2000 = 3230, and January to March is 100 + 3730.50 =
      // 3830.50. Changing an amount, date, journal or posted flag here changes those figures in
      // several tests.
      header(1, "20-02-00001", "2019-02-10", 1, 100, "Zakup lutowy", 1);
      header(2, "10-03-00001", "2019-03-05", 1, 1230, "Sprzedaż usług księgowych", 1);
      header(3, "30-03-00001", "2019-03-12", 1, 500.5, "Wyciąg bankowy", 12);
      header(5, "10-03-00002", "2019-03-20", 1, 2000, "Sprzedaż źdźbło", 1);
      // The unposted March document. Its 999 must be missing from every total, and it is the
      // document the analytics' data check warns of first.
      header(6, "10-03-00003", "2019-03-25", 0, 999, "Niezaksięgowana", 1);
      header(7, "10-04-00001", "2019-04-15", 1, 700, "Sprzedaż kwietniowa", 1);
      header(8, "10-05-00001", "2019-05-02", 1, 800, "Sprzedaż majowa", 1);
    }
    {
      db::Table t(yearFolder(), "Notyqj.db");
      t.create(qjTables::Notyqj());
      t.open("");
      int id = 0;
      // A line belongs to its header through DOWOD, so the number given here has to repeat a
      // header's number exactly. IDNOTY counts up on its own over all lines.
      const auto line = [&](const char* dowod, int lp, const char* date, const char* wn, const char* ma, double amount,
                            const char* text) {
        AppendTableRow(t, {{"IDNOTY", ++id},
                           {"DOWOD", dowod},
                           {"LP", lp},
                           {"DATA", date},
                           {"KONTO1", wn},
                           {"KONTO2", ma},
                           {"KWOTA", amount},
                           {"OPIS", text}});
      };
      line("20-02-00001", 1, "2019-02-10", "401-01", "201-01", 100, "luty");
      line("10-03-00001", 1, "2019-03-05", "200-01", "700-01", 1000, "netto usługi");
      line("10-03-00001", 2, "2019-03-05", "200-01", "221-01", 230, "VAT należny");
      line("10-03-00001", 3, "2019-03-05", "", "", 0, "pusta pozycja");
      line("30-03-00001", 1, "2019-03-12", "130-01", "200-01", 500.5, "wpłata");
      // Only the first account is filled. One account is enough for the line to be copied to the
      // work table and printed, which the test of code 126 relies on.
      line("10-03-00002", 1, "2019-03-20", "200-02", "", 2000, "tylko Wn");
      line("10-03-00003", 1, "2019-03-25", "200-03", "700-01", 999, "niezaksięgowana");
      line("10-04-00001", 1, "2019-04-15", "200-04", "700-01", 700, "kwiecień");
      line("10-05-00001", 1, "2019-05-02", "200-05", "700-01", 800, "maj");
    }
    {
      db::Table t(yearFolder(), "Dzienniqj.db");
      t.create(qjTables::Dzienniqj());
      t.open("");
      // The two numbers match the TRANSR values of the headers above, 1 and 12, so the name of
      // either journal can be found from its documents.
      AppendTableRow(t, {{"Numer", 1}, {"Nazwadz", "Dziennik domyślny"}});
      AppendTableRow(t, {{"Numer", 12}, {"Nazwadz", "BANK"}});
    }
    TDM& dm = dataModule_.dm();
    // The folders are set before anything is opened. The headers are opened first, and the lines
    // are tied to them by DOWOD before they are opened themselves, so the lines follow the current
    // document from the start.
    SetTableFolder(dm.NotyRejT, yearFolder());
    SetTableFolder(dm.NotyT, yearFolder());
    dm.OpenClient(dm.cdsNotyRejT);
    dm.cdsNotyT.setMasterSource(dm.dsCdsNotyRejT, "DOWOD");
    dm.OpenClient(dm.cdsNotyT);
    // The main window's closing step ends the freeze of the headers.
    shell::registerCommand(cmd::ApplyMonthFilter, [](QWidget*) { DM->cdsNotyRejT.enableControls(); });
  }

  // The preview of a printout, exported to `pdf` (a file of the program folder) and closed.
  s::Item previewTo(const std::string& pdf) {
    // The order is part of the script: the export button brings up the save dialog, which is
    // answered with the path, and only then is the preview closed.
    return s::window("ReportPreview",
                     {s::click("ExportPdfBtn"), s::saveFile(inProgramFolder(pdf)), s::click("CloseBtn")});
  }
  // The date-range dialog with its label, accepted with the dates typed.
  static s::Item range(const std::string& label, const std::string& from, const std::string& to) {
    // The label is checked before the dates are typed, so a dialog opened for the wrong printout
    // fails on its text. The labels differ in small ways, such as a trailing blank, and must be
    // given exactly.
    return s::window("TDataQueryDlgH",
                     {s::check("MsgLab", label), s::set("FromEdit", from), s::set("ToEdit", to), s::click("OkBtn")});
  }
  // Runs of blanks between words are reduced to one, so a search text can span neighbouring
  // columns, for example "1 10-03-00001 2019-03-05 1 230,00". The pages are joined in order with
  // nothing put between them.
  std::string pdfText(const std::string& pdf) {
    std::string all;
    for (const std::string& page : PdfPages(inProgramFolder(pdf))) all += OneBlankBetweenWords(page);
    return all;
  }
  // Runs one print code against a script of the windows and messages expected, in their order. The
  // script has to be handed over before RunPrintCode, because the dialogs are answered while it
  // runs, and the empty result of finish() is what shows that the script was met.
  void play(const s::Items& items, int code) {
    host_.expect(items);
    qj.PrintCode = code;
    RunPrintCode(nullptr);
    EXPECT_EQ(host_.finish(), "");
    // The journal grid follows its headers again.
    EXPECT_FALSE(DM->cdsNotyRejT.controlsDisabled()) << code;
  }

  DataModuleScope dataModule_;
  ui::ScriptHost host_;
  // The scope holds a reference to host_, so host_ must stay declared before it: members are built
  // in this order and destroyed in reverse.
  ui::HostScope scope_{host_};
  shell::CommandTableScope commands_;
};

// This is the question as code 125 asks it, with two blanks before the line breaks. Code 126 asks
// with one blank there, so its tests spell the text out instead of using this constant.
const char* const NumberingText =
    "TAK -dziennik z liczbą porządkową od początku ROKU  \r\rNIE -dziennik z liczbą porządkową od 1 dla każdego "
    "MIESIĄCA";

TEST_F(PrintFixture, MonthJournalNumbersFromOneOrByTheYearsRunningNumbers) {
  // The same month is printed twice, answered No and then Yes, into two files. The No run numbers
  // the documents from 1 and the Yes run takes the year's numbers from NRLPDATA.
  play({s::ask(ui::Icon::Information, "Informacja !", NumberingText, false), previewTo("125.pdf")}, 125);
  play({s::ask(ui::Icon::Information, "Informacja !", NumberingText, true), previewTo("125c.pdf")}, 125);
  const std::string nie = pdfText("125.pdf");
  const std::string tak = pdfText("125c.pdf");
  // Heading, period, company, total and page count do not depend on the numbering, so both
  // printouts are held to the same text.
  for (const std::string* t : {&nie, &tak}) {
    EXPECT_NE(t->find("WDR : 125 DZIENNIK DOWODÓW BILANSOWYCH (sort wg DATY księg. )"), std::string::npos) << *t;
    EXPECT_NE(t->find("za okres : 2019r. MARZEC"), std::string::npos) << *t;
    EXPECT_NE(t->find("Zakład Usług Księgowych „Żuraw” Spółka z o.o."), std::string::npos) << *t;
    EXPECT_NE(t->find("NIP : 123-456-32 18"), std::string::npos) << *t;
    // 1230 + 500.50 + 2000 for the three posted March documents. With the unposted 999 included it
    // would read 4 729,50.
    EXPECT_NE(t->find("Suma dowodów 3 730,50"), std::string::npos) << *t;
    EXPECT_NE(t->find("Strona 1 z 1"), std::string::npos) << *t;
    // Posted documents of March only.
    EXPECT_EQ(t->find("10-03-00003"), std::string::npos);
    // February and April are posted as well, so their absence comes from the month limit and not
    // from the posted flag.
    EXPECT_EQ(t->find("20-02-00001"), std::string::npos);
    EXPECT_EQ(t->find("10-04-00001"), std::string::npos);
  }
  EXPECT_NE(nie.find("Lp Dowód"), std::string::npos) << nie;
  EXPECT_NE(nie.find("1 10-03-00001 2019-03-05 1 230,00"), std::string::npos) << nie;
  // The third posted document of March gets 3 here, although its number in the year is 5.
  EXPECT_NE(nie.find("3 10-03-00002 2019-03-20"), std::string::npos) << nie;
  // With the year's numbers the deleted document 4 leaves its gap.
  EXPECT_NE(tak.find("2 10-03-00001"), std::string::npos) << tak;
  EXPECT_NE(tak.find("3 30-03-00001"), std::string::npos) << tak;
  EXPECT_NE(tak.find("5 10-03-00002"), std::string::npos) << tak;
}

TEST_F(PrintFixture, MonthWithoutPostedDocumentsHasNothingToPrint) {
  // The last document of the year is dated 2 May, so June has none. The year's other months are
  // filled, which shows that the check looks at the loaded month.
  qj.CurrentMonth = 6;
  qj.MonthText = "06";
  play({s::info("Uwaga !", "Brak danych do wydruku.")}, 125);
  // The script holds neither a range dialog nor the numbering question, so code 126 has to find
  // out that there is nothing to print before it asks for anything.
  play({s::info("Uwaga !", "Brak danych do wydruku.")}, 126);
}

TEST_F(PrintFixture, JournalWithPostingsCopiesThePostedHeadersAndTheirAccountLines) {
  play({range("DZIENNIK z poz.zapisów za okres Od ... Do", "2019-03-15", "2019-04-20"),
        s::ask(ui::Icon::Information, "Informacja !",
               "TAK -dziennik z liczbą porządkową od początku ROKU \r\rNIE -dziennik z liczbą porządkową od 1 dla "
               "każdego MIESIĄCA",
               true),
        previewTo("126.pdf")},
       126);
  // The typed dates lie within 2019 and are kept as typed, although the range runs past the loaded
  // month into April. DocDate and VatDate carry the same two dates as DateFrom and DateTo.
  EXPECT_EQ(qj.DocDate, "2019-03-15");
  EXPECT_EQ(qj.VatDate, "2019-04-20");
  EXPECT_EQ(qj.DateFrom, "2019-03-15");
  EXPECT_EQ(qj.DateTo, "2019-04-20");

  // The work tables are written to the company's folder, while the journal they are filled from
  // lies in the year's folder.
  db::Table master(qj.CompanyFolder, "NotyrejaMaster.db");
  master.open("");
  std::vector<std::string> headers;
  for (master.first(); !master.eof(); master.next())
    headers.push_back(master.field("DOWOD").asString() + " " + master.field("DATAD").asString() + " " +
                      std::to_string(master.field("NRLPDATA").asInteger()));
  // Of the year's documents only numbers 5 and 7 pass: number 3 of 12 March is before the range,
  // number 8 of 2 May is after it, and number 6 of 25 March is in range but not posted.
  EXPECT_EQ(headers, (std::vector<std::string>{"10-03-00002 2019-03-20 5", "10-04-00001 2019-04-15 7"}));
  // The file has to have exactly the fields of its definition, so a work table created with other
  // columns fails even when the rows look right.
  EXPECT_EQ(master.definition().fields, NotyrejaMasterDef().fields);
  db::Table detail(qj.CompanyFolder, "NotyDetail.db");
  // Opened by its index, so the rows are read in that order and the list below can be compared as
  // a whole.
  detail.open("DowIdx");
  std::vector<std::string> lines;
  for (detail.first(); !detail.eof(); detail.next())
    lines.push_back(detail.field("DOWOD").asString() + "/" + std::to_string(detail.field("LP").asInteger()));
  // The lines of the range that name an account; the unposted document's line prints nowhere.
  EXPECT_EQ(lines, (std::vector<std::string>{"10-03-00002/1", "10-03-00003/1", "10-04-00001/1"}));
  EXPECT_EQ(detail.definition().indexes, NotyDetailDef().indexes);

  const std::string t = pdfText("126.pdf");
  EXPECT_NE(t.find("WDR : 126 DZIENNIK DOWODÓW BILANSOWYCH"), std::string::npos) << t;
  EXPECT_NE(t.find("za okres : od: 2019-03-15 do: 2019-04-20"), std::string::npos) << t;
  // The leading 5 is the year's number, because the numbering question was answered Yes. Counted
  // from 1, this document would be 1 and the April one 2.
  EXPECT_NE(t.find("5 10-03-00002 2019-03-20 Sprzedaż źdźbło"), std::string::npos) << t;
  // Line number, account, amount and text. The second account is empty and leaves no word between
  // 200-02 and the amount.
  EXPECT_NE(t.find("1 200-02 2 000,00 tylko Wn"), std::string::npos) << t;
  EXPECT_NE(t.find("7 10-04-00001"), std::string::npos) << t;
  EXPECT_NE(t.find("1 200-04 700-01 700,00 kwiecień"), std::string::npos) << t;
  // The line of the unposted document is in the detail table, as checked above, but its header is
  // not in the master table, so it has no document to be printed under.
  EXPECT_EQ(t.find("niezaksięgowana"), std::string::npos) << t;
  EXPECT_NE(t.find("Strona 1 z 1"), std::string::npos) << t;
  // Each line under its own document.
  EXPECT_LT(t.find("10-03-00002"), t.find("tylko Wn"));
  EXPECT_LT(t.find("tylko Wn"), t.find("10-04-00001"));
  EXPECT_LT(t.find("10-04-00001"), t.find("kwiecień"));
}

TEST_F(PrintFixture, JournalWithPostingsMovesARangeOutsideTheYearWithAWarning) {
  play({range("DZIENNIK z poz.zapisów za okres Od ... Do", "2018-12-01", "2020-01-15"),
        s::warning("Uwaga !", "Zakres dat może obejmować jedynie rok bieżący."),
        s::warning("Uwaga !", "Zakres dat może obejmować jedynie rok bieżący."),
        s::ask(ui::Icon::Information, "Informacja !",
               "TAK -dziennik z liczbą porządkową od początku ROKU \r\rNIE -dziennik z liczbą porządkową od 1 dla "
               "każdego MIESIĄCA",
               false),
        previewTo("126a.pdf")},
       126);
  // The from-date lay in 2018 and became 1 January, and the to-date lay in 2020 and became the
  // last day of loaded March. Each move brought its own warning in the script, and the moved dates
  // are what all four variables hold afterwards.
  EXPECT_EQ(qj.DateFrom, "2019-01-01");
  EXPECT_EQ(qj.DocDate, "2019-01-01");
  EXPECT_EQ(qj.DateTo, "2019-03-31");
  EXPECT_EQ(qj.VatDate, "2019-03-31");
  const std::string t = pdfText("126a.pdf");
  EXPECT_NE(t.find("od: 2019-01-01 do: 2019-03-31"), std::string::npos) << t;
  // Numbered from 1: February's document first.
  EXPECT_NE(t.find("1 20-02-00001"), std::string::npos) << t;
  // By date the posted documents are 10 February, 5 March, 12 March and 20 March, so the last one
  // gets 4, whereas its number in the year is 5.
  EXPECT_NE(t.find("4 10-03-00002"), std::string::npos) << t;
}

TEST_F(PrintFixture, AWorkTableThatCannotBeRecreatedIsNamedInAWarning) {
  // Something that is no table file stands in the work table's place.
  std::filesystem::create_directories(sys::joinPath(qj.CompanyFolder, "NotyrejaMaster.db"));
  std::vector<std::string> warned;
  // A folder with the table's name makes recreating the table fail. The callback has to receive
  // the name before the error leaves the function, and the error itself still has to reach the
  // caller.
  EXPECT_THROW(FillJournalWorkTables(*DM, yearFolder(), qj.CompanyFolder, "2019-03-01", "2019-03-31",
                                     [&](const std::string& f) { warned.push_back(f); }),
               db::Error);
  // Exactly one name: the filling stops at the first table and the detail table is neither reached
  // nor reported.
  EXPECT_EQ(warned, (std::vector<std::string>{"NotyrejaMaster.db"}));
}

TEST_F(PrintFixture, OneJournalLeftWithoutAChoicePrintsTheJournalShownAndThenTheChosenOne) {
  // The dispatcher reaches the choice window through the command table, so the real window is
  // registered here. Its result passes back through JournalNo and JournalName.
  shell::registerCommand(cmd::ShowTOWybdzH, ShowTOWybdzH);
  play({s::window("TOWybdzH", {s::check("cxDBLabel1", "Dziennik domyślny"), s::close()}),
        range("WYBRANY DZIENNIK za okres Od ... Do ", "2019-03-01", "2019-03-31"), previewTo("127.pdf")},
       127);
  EXPECT_EQ(qj.JournalNo, 1);
  EXPECT_EQ(qj.JournalName, "Dziennik domyślny");
  std::string t = pdfText("127.pdf");
  EXPECT_NE(t.find("WDR : 127 WYBRANY DZIENNIK DOWODÓW nr 1 Dziennik domyślny"), std::string::npos) << t;
  // 1230 + 2000 for journal 1. The bank document of 500.50 belongs to journal 12 and is left out.
  EXPECT_NE(t.find("Suma dowodów 3 230,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("30-03-00001"), std::string::npos) << t;

  // The entry is chosen first and the window is then left by its cancel button. The choice still
  // counts: journal 12 is printed, because the window passes on whatever entry is shown when it
  // closes.
  play({s::window("TOWybdzH",
                  {s::set("cxComboBox1", " 12 | BANK"), s::check("cxDBLabel1", "BANK"), s::click("CancelBtn")}),
        range("WYBRANY DZIENNIK za okres Od ... Do ", "2019-03-01", "2019-03-31"), previewTo("127b.pdf")},
       127);
  EXPECT_EQ(qj.JournalNo, 12);
  EXPECT_EQ(qj.JournalName, "BANK");
  t = pdfText("127b.pdf");
  EXPECT_NE(t.find("nr 12 BANK"), std::string::npos) << t;
  // The only posted document of journal 12 is numbered 1, although its number in the year is 3.
  // Code 127 counts within its own list and asks no numbering question.
  EXPECT_NE(t.find("1 30-03-00001 2019-03-12 500,50"), std::string::npos) << t;
  EXPECT_NE(t.find("Suma dowodów 500,50"), std::string::npos) << t;
}

TEST_F(PrintFixture, ListOfPostedDocumentsRunsFromJanuaryToTheEndOfTheLoadedMonth) {
  // The script holds nothing but the preview: code 210 asks for no range and takes it from the
  // loaded month.
  play({previewTo("210.pdf")}, 210);
  EXPECT_EQ(qj.DocDate, "2019-01-01");
  EXPECT_EQ(qj.VatDate, "2019-03-31");
  const std::string t = pdfText("210.pdf");
  EXPECT_NE(t.find("WDR : 210 LISTA ZAKSIĘGOWANYCH DOWODÓW"), std::string::npos) << t;
  EXPECT_NE(t.find("2019r. od: STYCZEŃ do: MARZEC"), std::string::npos) << t;
  EXPECT_NE(t.find("1 20-02-00001"), std::string::npos) << t;
  EXPECT_NE(t.find("4 10-03-00002"), std::string::npos) << t;
  // The March total of 3730.50 plus the 100 of February. April's 700 lies after the loaded month
  // and is not added.
  EXPECT_NE(t.find("Suma dowodów 3 830,50"), std::string::npos) << t;
  EXPECT_EQ(t.find("10-04-00001"), std::string::npos) << t;
}

// ---- routing ----------------------------------------------------------------------------------------------------

// Every entry a print code may reach, recorded with the variables it found.
class RoutingFixture : public PrintFixture {
 protected:
  // Replaces the windows and the two journal steps with recorders. The base class has already
  // registered ApplyMonthFilter, and the registration here takes its place.
  RoutingFixture() {
    for (const shell::Entry<>* e :
         {&cmd::ResetJournalFilter, &cmd::ApplyMonthFilter, &cmd::ShowTOAnalitH, &cmd::ShowTODrukMH,
          &cmd::ShowTOrzisKdr201d, &cmd::ShowTOrzisPdr201, &cmd::ShowTOrachwyn201c, &cmd::ShowTOrzisMDG,
          &cmd::ShowTOrzisOND, &cmd::ShowTOBilansInneZal1, &cmd::ShowTOBilansMikroZal4, &cmd::ShowTOBilansMaleZ5,
          &cmd::ShowTOBilansOPZal6}) {
      const std::string name(e->name);
      // The name is captured by value, because the handler runs long after this loop has ended.
      // What is recorded is the state at the moment of the call, so a variable set too late by the
      // dispatcher shows up as a wrong entry.
      shell::registerCommand(*e, [this, name](QWidget*) {
        std::string seen = name;
        // True for names that begin with "Show", the windows. The two journal steps are recorded
        // by their bare name.
        if (name.rfind("Show", 0) == 0) {
          seen += " " + std::to_string(qj.PrintCode) + " " + qj.DateFrom + ".." + qj.DateTo;
          // For the analytics the account range and the auto-run flag are added, the flag as 0 or
          // 1. "all lines" is added when the posting lines are detached from their document at
          // that moment.
          if (name == "ShowTOAnalitH")
            seen += " " + qj.AccountFrom + ".." + qj.AccountTo + " auto" + std::to_string(qj.AnalyticsAutoRun) +
                    (DM->cdsNotyT.masterSource() == nullptr ? " all lines" : "");
          if (name == "ShowTODrukMH") seen += " DocDate " + qj.DocDate;
          if (name.find("Bilans") != std::string::npos) seen += " annex " + std::to_string(qj.AnnexNo);
        }
        // The recorder has to do this part of the real step itself. Otherwise the headers would
        // stay frozen and the check at the end of play() would fail.
        if (name == "ApplyMonthFilter") DM->cdsNotyRejT.enableControls();
        reached_.push_back(seen);
      });
    }
  }
  // Accepts the dialog without typing, so the dates recorded afterwards are the ones the
  // dispatcher proposed.
  static s::Item acceptRange(const std::string& label) {
    return s::window("TDataQueryDlgH", {s::check("MsgLab", label), s::click("OkBtn")});
  }
  std::vector<std::string> reached_;
};

TEST_F(RoutingFixture, EveryCodeReachesItsWindowBetweenItsStepsAndTheClosingSteps) {
  const std::string Reset = "ResetJournalFilter", Apply = "ApplyMonthFilter";
  // The two ranges proposed for loaded March: the month alone, or 1 January to the end of the
  // month. Code 253 proposes the longer one, while 150, 152, 252 and 154 propose the month.
  const std::string month = "2019-03-01..2019-03-31", year = "2019-01-01..2019-03-31";
  // The full account range the dispatcher sets, together with the auto-run flag switched off.
  const std::string chart = " 000-..999-ZZZZZZZZZZ auto0";
  struct Case {
    int code;
    std::string label;  // the range asked; empty: none
    std::vector<std::string> reached;
  };
  // Expected calls in order. Code 154 and the results windows have no opening reset, 154 runs with
  // the lines detached, and 158, 156 and 157 ask for no range, so their dates stay empty and print
  // as "..". The unknown code 999 opens nothing but still goes through the reset and the month
  // filter.
  const std::vector<Case> cases = {
      {150, "OBROTY za okres Od ... Do ", {Reset, "ShowTOAnalitH 150 " + month + chart, Reset, Apply}},
      {152, "OBROTY za okres Od ... Do ", {Reset, "ShowTOAnalitH 152 " + month + chart, Reset, Apply}},
      {252, "OBROTY za okres Od ... Do ", {Reset, "ShowTOAnalitH 252 " + month + chart, Reset, Apply}},
      {253, "OBROTY za okres Od ... Do ", {Reset, "ShowTOAnalitH 253 " + year + chart, Reset, Apply}},
      {158, "", {Reset, "ShowTOAnalitH 158 .." + chart, Reset, Apply}},
      {154, "OBROTY za okres Od ... Do", {"ShowTOAnalitH 154 " + month + chart + " all lines", Reset, Apply}},
      {156, "", {Reset, "ShowTODrukMH 156 .. DocDate 2019-06-15", Reset, Apply}},
      {157, "", {Reset, "ShowTODrukMH 157 .. DocDate 2019-06-15", Reset, Apply}},
      {200, "Rachunek Zysków i Strat za okres Od ... Do", {"ShowTOrzisKdr201d 200 " + year, Reset, Apply}},
      {201, "Rachunek Zysków i Strat za okres Od ... Do", {"ShowTOrzisPdr201 201 " + year, Reset, Apply}},
      {209, "Rachunek wyników - uproszczony za okres Od ... Do", {"ShowTOrachwyn201c 209 " + year, Reset, Apply}},
      {212, "RZiS mikrojedn.prowadz.działaln.gospod.za okres Od...Do", {"ShowTOrzisMDG 212 " + year, Reset, Apply}},
      {213, "RZiS organiz.NIEprowadz.działaln.gosp.za okres Od...Do", {"ShowTOrzisOND 213 " + year, Reset, Apply}},
      {205, "", {Reset, Apply}},
      {999, "", {Reset, Apply}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    reached_.clear();
    // Everything a code may set is put back before each case, so a value left by the case before
    // cannot pass for one set by this code. The flag starts as true so that "auto0" can only come
    // from the dispatcher, and PrintDate is the date that codes 156 and 157 must hand on as
    // DocDate.
    qj.DateFrom = "";
    qj.DateTo = "";
    qj.AccountFrom = "";
    qj.AccountTo = "";
    qj.AnalyticsAutoRun = true;
    qj.PrintDate = "2019-06-15";
    s::Items items;
    if (!c.label.empty()) items.push_back(acceptRange(c.label));
    // The partners' flow of a year without partners tells so and opens nothing.
    if (c.code == 205) items.push_back(s::info("Uwaga !", NoPartnersText));
    play(items, c.code);
    EXPECT_EQ(reached_, c.reached);
    EXPECT_EQ(qj.PrintCode, c.code);
    const bool analytics = std::any_of(c.reached.begin(), c.reached.end(),
                                       [](const std::string& r) { return r.rfind("ShowTOAnalitH", 0) == 0; });
    // Switched off by the codes that open the analytics and left true by the others, so a code
    // that clears it needlessly fails as well.
    EXPECT_EQ(qj.AnalyticsAutoRun, !analytics);
    // The posting lines follow their document again.
    EXPECT_EQ(DM->cdsNotyT.masterSource(), DM->dsCdsNotyRejT);
  }
}

// The by-function and simplified results windows print their statement with PrintCode 201, the code that opens
// the comparative window here: the code left behind when the window closes opens nothing more.
TEST_F(RoutingFixture, AStatementsPrintCodeLeftBehindOpensNothingMore) {
  const std::string year = "2019-01-01..2019-03-31";
  for (const auto& [code, entry, label] :
       {std::tuple{200, &cmd::ShowTOrzisKdr201d, "Rachunek Zysków i Strat za okres Od ... Do"},
        std::tuple{209, &cmd::ShowTOrachwyn201c, "Rachunek wyników - uproszczony za okres Od ... Do"}}) {
    SCOPED_TRACE(code);
    reached_.clear();
    const std::string name(entry->name);
    // Takes the place of the recorder for this entry and changes the print code while the
    // dispatcher is still waiting for the window to return, as printing the statement does.
    shell::registerCommand(*entry, [this, name](QWidget*) {
      reached_.push_back(name + " " + std::to_string(qj.PrintCode));
      qj.PrintCode = 201;  // the statement printed
    });
    play({acceptRange(label)}, code);
    // If the dispatcher read PrintCode again after the window closed, it would find 201 and
    // ShowTOrzisPdr201 would appear in this list.
    EXPECT_EQ(reached_,
              (std::vector<std::string>{name + " " + std::to_string(code), "ResetJournalFilter", "ApplyMonthFilter"}));
    // The changed code is left as it is; the dispatcher does not put its own back.
    EXPECT_EQ(qj.PrintCode, 201);
  }
}

TEST_F(RoutingFixture, ACancelledRangeOpensNothing) {
  // One code of each kind: analytics, analytics over all lines, a results window, and an add-on.
  // For the add-on, cancelling must also mean that no parameter file is written.
  for (int code : {150, 154, 200, 203}) {
    SCOPED_TRACE(code);
    reached_.clear();
    play({s::window("TDataQueryDlgH", {s::click("CancelBtn")})}, code);
    // The journal steps may still be recorded after a cancel; what must be missing is a window.
    EXPECT_TRUE(
        std::none_of(reached_.begin(), reached_.end(), [](const std::string& r) { return r.rfind("Show", 0) == 0; }));
    EXPECT_FALSE(std::filesystem::exists(parDll()));
  }
}

TEST_F(RoutingFixture, AddonCodesWriteTheParameterFileWithTheirCodeAndRange) {
  const std::map<int, std::string> labels = {{203, "BILANS za okres Od ... Do"},
                                             {204, "BILANS-budżet za okres Od ... Do"},
                                             {206, "BILANS-uproszczony za okres Od ... Do"},
                                             {211, "BILANS-jednostki mikro za okres Od ... Do"},
                                             {214, "BILANS-Organizacje za okres Od ... Do"},
                                             {217, "BILANS-mikro-uproszcz. za okres Od ... Do"}};
  for (const auto& [code, label] : labels) {
    SCOPED_TRACE(code);
    // Without this, the file of the previous code could be read in place of one that was never
    // written.
    std::filesystem::remove(parDll());
    reached_.clear();
    // The program folder holds no add-on: after the parameter file, the user is told which one is missing.
    play({acceptRange(label), s::containing(s::warning("Uwaga !", "Brak dodatku : "))}, code);
    const std::string xml = ReadFileText(parDll());
    EXPECT_NE(xml.find("NrWDR=\"" + std::to_string(code) + "\""), std::string::npos) << xml;
    // The proposed range was accepted unchanged, so for the balance sheets it is 1 January to the
    // end of loaded March.
    EXPECT_NE(xml.find("DATAOD=\"2019-01-01\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("DATADO=\"2019-03-31\""), std::string::npos) << xml;
    EXPECT_EQ(reached_, (std::vector<std::string>{"ResetJournalFilter", "ApplyMonthFilter"}));
  }
}

TEST_F(RoutingFixture, AnnexCommandsWriteTheParameterFileAndOpenTheirWindow) {
  const std::vector<std::pair<int, std::string>> annexes = {
      {1, "ShowTOBilansInneZal1"}, {4, "ShowTOBilansMikroZal4"}, {5, "ShowTOBilansMaleZ5"}, {6, "ShowTOBilansOPZal6"}};
  const std::map<int, std::string> labels = {{1, "BILANS INNE Zał.1 za okres Od ... Do"},
                                             {4, "BILANS-mikro-Zał.4 za okres Od ... Do"},
                                             {5, "BILANS-małe-Zał.5 za okres Od ... Do"},
                                             {6, "BILANS-OP Zał.6 za okres Od ... Do"}};
  for (const auto& [no, window] : annexes) {
    reached_.clear();
    // The annex commands have their own entry point, so the script is set up and finished here
    // instead of through play().
    host_.expect({acceptRange(labels.at(no))});
    RunAnnexCommand(no, nullptr);
    EXPECT_EQ(host_.finish(), "");
    // The window is the only call recorded, so an annex command runs neither the journal reset nor
    // the month filter. The print code is taken from qj itself, which leaves its value open; only
    // the range and the annex number are fixed.
    EXPECT_EQ(reached_, (std::vector<std::string>{window + " " + std::to_string(qj.PrintCode) +
                                                  " 2019-01-01..2019-03-31 annex " + std::to_string(no)}));
    EXPECT_EQ(qj.AnnexNo, no);
    EXPECT_TRUE(std::filesystem::exists(parDll()));
  }
}

TEST_F(RoutingFixture, AnalyticsDataCheckWarnsOfEachUnpostedDocumentAndAsks) {
  // A second unposted document.
  DM->cdsNotyRejT.setFiltered(false);
  DM->cdsNotyRejT.locate("DOWOD", db::Value("10-05-00001"));
  DM->cdsNotyRejT.edit();
  DM->cdsNotyRejT.setField("KSIEGN", 0);
  DM->cdsNotyRejT.post();
  const std::string closing =
      "Weryfikacja danych zakończona.\rZnaleziono niepoprawne dane.\r\rCzy mimo to, chcesz uruchomić wydruk analityki "
      "?  ";
  // The script fixes the order: the opening question, one warning for each unposted document, then
  // the closing question. The second warning is for a document of May, so the check goes beyond
  // the loaded month.
  host_.expect(
      {s::ask(ui::Icon::Error, "Uwaga !",
              "Wstępna weryfikacja poprawności danych.\r\rCzy chcesz sprawdzić główne bazy programu ?  ", true),
       s::warning("Uwaga !",
                  "Dokument niezaksięgowany.\r10-03-00003  z dnia 2019-03-25\rNie zostanie uwzględniony na "
                  "wydruku."),
       s::warning("Uwaga !",
                  "Dokument niezaksięgowany.\r10-05-00001  z dnia 2019-05-02\rNie zostanie uwzględniony na "
                  "wydruku."),
       s::ask(ui::Icon::Error, "Informacja !", closing, false)});
  RunAnalyticsWithDataCheck(nullptr);
  EXPECT_EQ(host_.finish(), "");
  // The closing question was answered No, so the analytics must not open.
  EXPECT_TRUE(std::none_of(reached_.begin(), reached_.end(),
                           [](const std::string& r) { return r.rfind("ShowTOAnalitH", 0) == 0; }));

  // Answered Yes, the analytics runs.
  reached_.clear();
  // Here the opening question is answered No. The check is skipped, neither unposted document is
  // warned of although both are still there, and the next thing shown is the range dialog of the
  // analytics.
  host_.expect(
      {s::ask(ui::Icon::Error, "Uwaga !",
              "Wstępna weryfikacja poprawności danych.\r\rCzy chcesz sprawdzić główne bazy programu ?  ", false),
       acceptRange("OBROTY za okres Od ... Do ")});
  RunAnalyticsWithDataCheck(nullptr);
  EXPECT_EQ(host_.finish(), "");
  // Code 150, and exactly once.
  EXPECT_EQ(std::count_if(reached_.begin(), reached_.end(),
                          [](const std::string& r) { return r.rfind("ShowTOAnalitH 150", 0) == 0; }),
            1);
}

TEST_F(RoutingFixture, CitCommandsFollowTheCompanysIncomeTaxSettlement) {
  host_.expect(
      {s::warning("Uwaga !", "Sprawdź ustawienia firmy.\rProcedura dostępna dla wybrania CIT jako rozliczenia")});
  // Set to a value no printout uses here, so the check below can show that the refused command
  // left it alone. The argument "1" stands for a company not settling as CIT, "0" for one that
  // does.
  qj.PrintCode = 0;
  RunCit2Command("1", nullptr);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.PrintCode, 0);
  EXPECT_FALSE(std::filesystem::exists(parDll()));

  // CIT-8 of a company not settling as CIT: the partners' flow (205; the year has no partners), nothing written.
  host_.expect({s::info("Uwaga !", NoPartnersText)});
  RunCit8Command("1", nullptr);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.PrintCode, 205);
  EXPECT_FALSE(std::filesystem::exists(parDll()));

  // As CIT: code 208, the parameter file carrying 202.
  // 2019 is served with the notice that the new form comes with an update.
  // The program folder holds no add-on: the missing one is named.
  host_.expect({s::containing(s::info("Uwaga !", "Nowa deklaracja za rok : 2019")),
                s::containing(s::warning("Uwaga !", "Brak dodatku : deklaracja (wersja 125)"))});
  RunCit8Command("0", nullptr);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.PrintCode, 202);
  const std::string xml = ReadFileText(parDll());
  EXPECT_NE(xml.find("NrWDR=\"202\""), std::string::npos) << xml;

  // CIT-2 as CIT: the add-on's parameter file with 202.
  std::filesystem::remove(parDll());
  host_.expect({s::containing(s::warning("Uwaga !", "Brak dodatku : Deklaracja CIT-2"))});
  RunCit2Command("0", nullptr);
  EXPECT_EQ(host_.finish(), "");
  // The file written by the CIT-8 command was removed before this run, so the 202 found here comes
  // from the CIT-2 command.
  EXPECT_NE(ReadFileText(parDll()).find("NrWDR=\"202\""), std::string::npos);
}

// ---- the journal choice ----------------------------------------------------------------------------------------

TEST(JournalChoice, ItemsAndTheirNumbers) {
  // The number is padded with blanks to three places, so the separators line up: one digit gets
  // two blanks, two digits get one, three digits none.
  EXPECT_EQ(JournalItemText(1, "Dziennik domyślny"), "  1 | Dziennik domyślny");
  EXPECT_EQ(JournalItemText(12, "BANK"), " 12 | BANK");
  EXPECT_EQ(JournalItemText(123, "X"), "123 | X");
  EXPECT_EQ(JournalNoOfItem("  1 | Dziennik domyślny"), 1);
  EXPECT_EQ(JournalNoOfItem(" 12 | BANK"), 12);
  // With no entry chosen the result is 0, which is not the number of a journal.
  EXPECT_EQ(JournalNoOfItem(""), 0);
}

TEST_F(PrintFixture, JournalChoiceListsTheJournalsAndTakesNoTyping) {
  // The typed letters must leave the shown entry unchanged, which is why the same text is checked
  // before and after them. Escape then closes the window.
  host_.expect(
      {s::window("TOWybdzH", {s::caption("Wybór numeru dziennika"), s::check("cxComboBox1", "  1 | Dziennik domyślny"),
                              s::keys("cxComboBox1", "xyz"), s::check("cxComboBox1", "  1 | Dziennik domyślny"),
                              s::keys("cxComboBox1", "{Esc}")})});
  // No journal has the number 99, so the 1 found afterwards must have been set by the window.
  qj.JournalNo = 99;
  ShowTOWybdzH(nullptr);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.JournalNo, 1);
  EXPECT_EQ(qj.JournalName, "Dziennik domyślny");
  // The window leaves the journal table closed behind it, also when it is left by Escape.
  EXPECT_FALSE(DM->DziennikT.isOpen());
}

}  // namespace
