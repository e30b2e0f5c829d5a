// The document window on real widgets and a real year: created and shown as the journal's edit command shows it,
// played by the scripted host (the user's clicks and keys, the message boxes with their texts), with what the
// window writes read back from the table files through SQLite.
#include "QJ_Dowod.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>

#include "DocumentLayout.h"
#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "QJ_Linki.h"
#include "DocumentWrite.h"
#include "CheckedScriptHost.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "db/faults.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/scripthost.h"
#include "ui/skin.h"

namespace {

namespace s = ui::script;
using docwindow::step;

// A step of the test's own on the open window.
std::string expectEqQJDowod(const std::string& what, const std::string& shown, const std::string& wanted) {
  // An empty string means a match, so the results of several calls can be joined with + and the
  // step still passes only when none of them differs.
  return shown == wanted ? std::string() : what + ": " + shown + " instead of " + wanted;
}

// The warning expected for 100 on the Wn side of the 4.. accounts and 0 on the 5.. accounts. These
// are the totals of a document whose only line is 100.00 on 401-01.
const std::string CostWarning401 =
    "Sprawdź zapisy dotyczące rozliczenia kosztów\rJeżeli nie ma kontroli kosztów, "
    "wprowadź \"000\" w parametrach programu\r" +
    FormatAmountGrouped(100) + " - Suma 4.. WN\r" + FormatAmountGrouped(0) +
    " - Suma 5.. WN\r - Suma 4.. WN różna od sumy 5.. WN.";

// Each test fills the year `y`, writes it out with applyAll(), opens documents through play() and
// then reads the table files back. Settings that the window takes from the global `qj` have to be
// in place before play(), because the window is created inside it.
class DocumentWindow : public testing::Test, public uitest::WithApplication {
 protected:
  // Runs after the test body while the member `y` still exists, so each test also ends with an
  // integrity check of the five table files that the window may have written.
  ~DocumentWindow() override {
    for (const char* file : {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db", "Klienciqj.db", "Fakt_kontrahn.db"})
      EXPECT_EQ(dbtest::integrity(y.table(file)), "ok") << file;
  }

  // The document `dowod` opened in the window as the edit command opens it; `created` are the messages of its
  // creation, `steps` what the user does in it (up to the close and the messages of the close).
  void play(const std::string& dowod, s::Items created, s::Items steps) {
    // The window is created without a document number, so the journal's current row has to be the
    // wanted document first.
    y.select(dowod);
    // Messages of the creation stand before the window in the script, because they appear while
    // the window is constructed and not yet shown.
    s::Items all = std::move(created);
    all.push_back(s::window("TODowRRH", std::move(steps)));
    // The script is handed over before the window is created, since the constructor may already
    // raise a message that needs an answer.
    host.expect(std::move(all));
    {
      // The inner block destroys the window before finish() is asked, so whatever its destruction
      // does is over before the script is judged and the caller reads the files.
      auto w = ui::create<TODowRRH>();
      host.showModal(*w);
    }
    // finish() gives an empty string when the script was played as written; other text is the
    // reason for the failure.
    EXPECT_EQ(host.finish(), "");
  }
  // Reads the file, not the window's datasets. Several fields come back as one string with |
  // between them, for instance "+|1|100.0|00".
  std::string header(const std::string& dowod, const std::string& fields) {
    return y.stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '" + dowod + "'");
  }
  // STANWN of an account as the window's chart holds it now.
  static double chartWn(const char* symbol) {
    // Looks in the shared in-memory chart and moves its current row. A symbol that is not there
    // gives -1, which none of the expected balances equals, so a missing account fails the
    // comparison.
    db::Dataset& k = DM->cdsKontaT;
    return k.locate("SYMBOL", db::Value(symbol)) ? k.field("STANWN").asFloat() : -1;
  }

  JournalYear y;
  uitest::CheckedScriptHost host;
};

TEST_F(DocumentWindow, AnEditableDocumentIsOffTheBalancesWhileOpenAndPostedAtTheSave) {
  y.setAccount("401-01", 250.00, 0);
  y.setAccount("201-DOMYSLNY", 0, 300.00);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"TEKST", "MATERIAŁY"}});
  y.addLine("80-06-00001-NOR", "401-01", "201-DOMYSLNY", 100.00, "MATERIAŁY");
  // The test data have to be in the table files before play(), because the checks afterwards read
  // from there.
  y.applyAll();
  play(
      "80-06-00001-NOR", {},
      {step("the line is off the balance",
            [](TODowRRH&) { return chartWn("401-01") == 150.00 ? "" : "STANWN " + std::to_string(chartWn("401-01")); }),
       s::caption("Dowód rejestru : 80 Pozostałe bez rozrachunków za m-c CZERWIEC     dla firmy : WZOR - FIRMA "
                  "STARTOWA"),
       s::check("PanelWN", FormatAmountGrouped(100) + " "), s::check("PanelSUM", FormatAmountGrouped(100) + " "),
       s::check("LaySumaRoznica", "Suma DOWODU"),
       s::check("LayDopisek",
                "Dowód gr. 80-  Zapisy transakcji i "
                "rozliczeń  NIE wchodzące do rozrachunków"),
       s::check("edtSlowka", "MATERIAŁY"), s::focused("gvNoty"),
       step("status bar",
            [](TODowRRH& w) {
              // Both comparisons are joined, so a wrong WN panel does not hide a wrong MA panel.
              return expectEqQJDowod("WN panel", w.StatusBar1->panelText(0).toStdString(), "ZUŻYCIE MATERIAŁÓW") +
                     expectEqQJDowod("MA panel", w.StatusBar1->panelText(1).toStdString(), "DOSTAWCA DOMYŚLNY");
            }),
       s::click("ZapisDow"), s::warning("UWAGA !", CostWarning401)});
  // The save sets DialogAccepted although the cost warning was shown: the warning informs and does
  // not stop the posting.
  EXPECT_TRUE(qj.DialogAccepted);
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG, KSIEGN, SUMAD, DYSP"), "+|1|100.0|00");
  // A posting without the removal at the opening would give 350.0 here, and a removal without the
  // posting 150.0.
  EXPECT_EQ(y.balance("401-01"), "250.0|0.0");
  EXPECT_EQ(y.balance("201-DOMYSLNY"), "0.0|300.0");
  // Posting also marks the account with the date and number of the document that last moved it.
  EXPECT_EQ(y.stored("Kontaqj.db", "SELECT OSTDATA, OSTDOW FROM Kontaqj WHERE SYMBOL = '401-01'"),
            "2019-06-10|80-06-00001-NOR");
}

// KSIEG "+" with KSIEGN 1 makes the document posted. Its editing controls are hidden or disabled,
// and its amounts stay in the balances while it is open.
TEST_F(DocumentWindow, APostedDocumentIsReadOnlyAndItsCloseChangesNothing) {
  y.setAccount("401-01", 250.00, 0);
  y.addContractor("ALFA", 1, 2);
  y.addHeader({{"DOWOD", "20-06-00001-ZAV"},
               {"DATAD", "2019-06-10"},
               {"KSIEG", "+"},
               {"KSIEGN", 1},
               {"SUMAD", 100.0},
               {"DSYMBOLKL", "ALFA"},
               {"DZTYP", "2"},
               {"TEKST", "STARY OPIS"}});
  y.addLine("20-06-00001-ZAV", "401-01", "201-DOMYSLNY", 100.00);
  y.applyAll();
  // Collects all rows of the four tables as text, so a change to any column shows up, not only one
  // in the fields of this document.
  const auto before = [&] {
    std::vector<std::string> all;
    for (const char* t : {"Rejestrqj", "Notyqj", "Kontaqj", "Klienciqj"})
      for (const std::string& r : y.storedRows(std::string(t) + ".db", std::string("SELECT * FROM ") + t))
        all.push_back(r);
    return all;
  };
  // Taken after applyAll(); earlier, the test's own pending rows would count as changes made by
  // the window.
  const auto rows = before();
  play("20-06-00001-ZAV", {},
       {step("balances untouched", [](TODowRRH&) { return chartWn("401-01") == 250.00 ? "" : "STANWN changed"; }),
        s::hidden("LabEdycja"), s::hidden("NowyRekBtn"), s::hidden("KasujBtn"), s::hidden("BtnSzabl"),
        s::hidden("RozrachBtn"), s::hidden("cxEKWOTA"), s::disabled("LayDaneDokumentu"), s::disabled("LayDaneVAT"),
        s::visible("ZapisDow"), s::focused("gvNoty"), s::close()});
  // Equal rows show that neither the opening nor the close wrote a different value. The STARY OPIS
  // text and the stored SUMAD are covered as well.
  EXPECT_EQ(before(), rows);
  EXPECT_FALSE(qj.DialogAccepted);
}

// Opening a document without postings warns first and then adds one line without accounts. Since
// that line cannot be posted, the save ends with KSIEG "-" after two further messages.
TEST_F(DocumentWindow, ADocumentWithoutLinesGetsItsEmptyLineAndTheWarning) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"TEKST", "BEZ ZAPISÓW"}});
  y.applyAll();
  // Worked out before play(), because adding the empty line at the opening advances the counter to
  // this value.
  const int id = qj.PostingIdCounter + 1;
  // Its only line has no accounts: saved unposted with the no-postings message.
  play("80-06-00001-NOR", {s::warning("Uwaga !", NoLinesWarning("80-06-00001-NOR").text)},
       {s::check("PanelSUM", FormatAmountGrouped(0) + " "), s::click("ZapisDow"),
        s::warning("UWAGA !",
                   "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj "
                   "aby uzupełnić brakujące zapisy \rlub usuń z listy dokumentów."),
        s::containing(s::warning("UWAGA !", "-Brak zapisów księgowych.\rDokument nie zostanie"))});
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG"), "-");
  // The new line takes number 1, the document's date and the header's TEKST as its description.
  // The accounts are NULL and the amount is 0.
  EXPECT_EQ(y.storedRows("Notyqj.db",
                         "SELECT IDNOTY, LP, DATA, KONTO1, KONTO2, KWOTA, OPIS FROM Notyqj WHERE DOWOD = "
                         "'80-06-00001-NOR'"),
            (std::vector<std::string>{std::to_string(id) + "|1|2019-06-10|NULL|NULL|0.0|BEZ ZAPISÓW"}));
  EXPECT_EQ(qj.LastLineNo, 1);
  // The counter moved by exactly one, so neither the opening nor the save used up a second posting
  // id.
  EXPECT_EQ(qj.PostingIdCounter, id);
}

// The lines are added without numbers checked here; the opening has to give them 1 to 65 and write
// them together with the header's pending change, before any save.
TEST_F(DocumentWindow, SixtyFiveLinesAreRenumberedAndWrittenWithTheHeaderAtTheOpening) {
  qj.CostSettlementAccount = "000";
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  // The amounts run from 1.0 to 65.0, so their total is 65 * 66 / 2 = 2145, the SUMAD expected at
  // the end.
  for (int i = 0; i < 65; ++i) y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.0 + i);
  y.applyAll();
  // The header has a change pending (the edit command's), which goes with the lines.
  db::Dataset& h = y.dm().cdsNotyRejT;
  // This edit comes after applyAll(), so WYCIĄG exists only in memory and can reach the file only
  // through the window's own write.
  h.locate("DOWOD", db::Value("80-06-00001-NOR"));
  h.edit();
  h.setField("TEKST", "WYCIĄG");
  h.post();
  std::vector<std::string> numbered;
  for (int i = 1; i <= 65; ++i) numbered.push_back(std::to_string(i) + "|2019-06-10");
  play("80-06-00001-NOR", {},
       {step("written at the opening",
             [&](TODowRRH&) {
               // Read from the file while the window is still open, which proves that the write
               // belongs to the opening. Ordering by IDNOTY requires the line numbers to follow
               // the order of the posting ids.
               const auto lines = y.storedRows(
                   "Notyqj.db", "SELECT LP, DATA FROM Notyqj WHERE DOWOD = '80-06-00001-NOR' ORDER BY IDNOTY");
               if (lines != numbered) return std::string("lines not renumbered in the file");
               return expectEqQJDowod("header", header("80-06-00001-NOR", "TEKST"), "WYCIĄG");
             }),
        s::click("ZapisDow")});
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG, SUMAD"), "+|2145.0");
}

// The save button refuses an unbalanced document and keeps the window open, while the close box
// and Esc let the user out and leave the document unposted.
TEST_F(DocumentWindow, AnUnbalancedDocumentIsNotSavedButLeavesUnpostedThroughTheCloseBoxOrEsc) {
  qj.CostSettlementAccount = "000";
  for (const char* dowod : {"80-06-00001-NOR", "80-06-00002-NOR"}) {
    y.addHeader({{"DOWOD", dowod}, {"DATAD", "2019-06-10"}});
    // Each line names one account only: 100.0 on the Wn side here and 90.0 on the Ma side in the
    // next, so the difference panel has to show 10.
    y.addLine(dowod, "100-01", "", 100.0);
    y.addLine(dowod, "", "130-01", 90.0);
  }
  y.applyAll();
  // The expected texts come from the program's own functions, so the test settles which messages
  // appear and with which amounts, not their wording.
  const Notice refusal = UnbalancedSaveWarning(100, 90);
  const std::vector<Notice> unposted = UnpostedWarnings({}, false, false, false, 100, 90, "", 0, 0, std::nullopt);
  // The script below indexes unposted[0], so an empty list has to stop the test here.
  ASSERT_EQ(unposted.size(), 1u);
  play("80-06-00001-NOR", {},
       {s::check("LaySumaRoznica", "Różnica Wn-Ma"), s::check("PanelSUM", FormatAmountGrouped(10) + " "),
        s::click("ZapisDow"), s::warning(refusal.caption, refusal.text),
        step("still open", [](TODowRRH& w) { return w.isVisible() ? "" : "closed"; }), s::close(),
        s::warning(unposted[0].caption, unposted[0].text)});
  EXPECT_FALSE(qj.DialogAccepted);
  // KSIEG "-", KSIEGN 0 and SUMAD 0.0: leaving stores neither the posted mark nor a document
  // total.
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG, KSIEGN, SUMAD"), "-|0|0.0");
  // Esc leaves as the close box does.
  play("80-06-00002-NOR", {}, {s::keys("{Esc}"), s::warning(unposted[0].caption, unposted[0].text)});
  EXPECT_EQ(header("80-06-00002-NOR", "KSIEG, KSIEGN"), "-|0");
}

// The 4.. accounts have 100 on the Wn side and the 5.. accounts 90 + 10 = 100, so these two agree.
// Only 90 stands against 490, and that gives two warnings.
TEST_F(DocumentWindow, TheCostCheckWithTheSettlementAccount490) {
  y.setAccount("501-01", 0, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "401-01", "201-DOMYSLNY", 100.0);
  y.addLine("80-06-00001-NOR", "501-01", "490-", 90.0);
  y.addLine("80-06-00001-NOR", "501-01", "201-DOMYSLNY", 10.0);
  y.applyAll();
  // The totals are passed as 100 for 4.., 100 for 5.. and 90 for the settlement account, matching
  // the three lines above.
  const auto warnings = CostCheckWarnings("490", 100, 100, 90);
  ASSERT_EQ(warnings.size(), 2u);
  play("80-06-00001-NOR", {},
       {s::click("ZapisDow"), s::warning("UWAGA !", warnings[0].text), s::warning("UWAGA !", warnings[1].text)});
  // Both warnings are only answered, and the document is posted all the same.
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG"), "+");
}

// One document for each kind of group: sale 10, purchase 22, sales note 70 and bank 30. The
// headers carry just the fields their kind needs, so every save passes without a message.
TEST_F(DocumentWindow, LayoutBySalesPurchasesNotesAndBank) {
  qj.CostSettlementAccount = "000";
  y.addContractor("ALFA", 0, 0);
  y.addHeader({{"DOWOD", "10-06-00001-SPV"},
               {"DATAD", "2019-06-10"},
               {"DSTRANSPOZ", "000"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1"}});
  y.addHeader({{"DOWOD", "22-06-00002-ZVP"},
               {"DATAD", "2019-06-10"},
               {"DZTYP", "2"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 2"}});
  y.addHeader({{"DOWOD", "70-06-00003-NSP"},
               {"DATAD", "2019-06-10"},
               {"DSTRANSPOZ", "000"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "NOTA 3"}});
  y.addHeader({{"DOWOD", "30-06-00004-BNK"}, {"DATAD", "2019-06-10"}});
  // The same balanced line everywhere, with no 4.. or 5.. account, so the differences in layout
  // come from the group alone.
  for (const char* d : {"10-06-00001-SPV", "22-06-00002-ZVP", "70-06-00003-NSP", "30-06-00004-BNK"})
    y.addLine(d, "100-01", "130-01", 1.0);
  y.applyAll();
  play("10-06-00001-SPV", {},
       {s::check("LabNabSprz", "&4 Nabywca"), s::visible("LayGrVat"), s::visible("ScrollSprz"), s::hidden("ScrollZak"),
        s::visible("LabFaktura"), s::check("ScrollSprz", "&7   TRANSAKCJE POZOSTAŁE (IMP,IMPa,DTUn..)"),
        s::hidden("LayProcKosztow"), s::focused("edtSlowka"), s::click("ZapisDow")});
  play("22-06-00002-ZVP", {},
       {s::check("LabNabSprz", "&4 Sprzedawca"), s::check("LayGrVat", "&6  NABYCIE TOWARÓW I USŁUG VAT"),
        s::visible("ScrollZak"), s::hidden("ScrollSprz"), s::visible("LayProcKosztow"), s::visible("LayNKUP"),
        s::check("cxComboBox1", " 20%  w koszt podatk.- sam.osob.- NIE jest ŚRODKIEM TRWAŁYM"),
        step("cost share", [](TODowRRH& w) { return w.CarCostChoice == 0 ? "" : "CarCostChoice"; }),
        s::click("ZapisDow")});
  play("70-06-00003-NSP", {},
       {s::check("LabNabSprz", "&3 Nabywca"), s::hidden("LayGrVat"), s::visible("LabNotaSprz"),
        s::check("LabFaktura", "&2 Nr Noty"), s::hidden("LayRazemVAT"), s::click("ZapisDow")});
  play("30-06-00004-BNK", {},
       {s::hidden("PanVat"), s::hidden("LabFaktura"), s::visible("LayImportBZ"), s::check("ImportBZ", "&Import Bank"),
        s::visible("LabEdycja"), s::click("ZapisDow")});
  EXPECT_EQ(header("10-06-00001-SPV", "KSIEG"), "+");
}

// LayProcKosztow is hidden in both years, though for different reasons, so LayNKUP is what tells
// them apart: visible from 2019 and hidden before.
TEST_F(DocumentWindow, Group22Before2019HasNoCostShare) {
  qj.CostSettlementAccount = "000";
  y.addContractor("ALFA", 0, 0);
  y.addHeader({{"DOWOD", "22-06-00001-ZVP"},
               {"DATAD", "2019-06-10"},
               {"DZTYP", "2"},
               {"D1NETTO22", 100.0},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1"}});
  y.addLine("22-06-00001-ZVP", "100-01", "130-01", 1.0);
  y.applyAll();
  // From 2019 with a gross total the cost share is hidden; before 2019 it does not exist.
  play("22-06-00001-ZVP", {}, {s::hidden("LayProcKosztow"), s::visible("LayNKUP"), s::close()});
  // The same stored document is opened again and its date stays in 2019; the window goes by
  // qj.CurrentYear, not by DATAD.
  qj.CurrentYear = 2018;
  play("22-06-00001-ZVP", {},
       {s::hidden("LayProcKosztow"), s::hidden("LayNKUP"),
        s::caption("Dowód rejestru VAT : 22 ZAKUPY 50% VAT PALIWO samochód osobowy -za m-c CZERWIEC     dla firmy : "
                   "WZOR - FIRMA STARTOWA"),
        s::close()});
}

// Pressing Help must leave the focus on the posting lines and open the topic's address through the
// shell, which the scripted host records.
TEST_F(DocumentWindow, TheHelpButtonOpensTheTopicOnDocuments) {
  qj.CostSettlementAccount = "000";
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.0);
  y.applyAll();
  play("80-06-00001-NOR", {}, {s::click("HelpBtn"), s::focused("gvNoty"), s::click("ZapisDow")});
  // The host keeps a log of what was shown. The address is searched for in it, because other
  // entries may surround it.
  const auto& shown = host.shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "shell-open " + s::quoted(HelpAddress(HelpTopicDocument))),
            shown.end());
}

}  // namespace

namespace {

// Two sales have the same register, 100 + 23 = 123 gross. The one posted with 123 stays in the
// normal colour and the one posted with 100 turns red.
TEST_F(DocumentWindow, TheGrossTotalIsRedWhileTheRegisterDiffersFromThePostings) {
  qj.CostSettlementAccount = "000";
  qj.VatPayerCode = "1";
  y.addContractor("ALFA", 0, 0);
  for (const auto& [dowod, amount] : {std::pair{"10-06-00001-SPV", 123.0}, std::pair{"10-06-00002-SPV", 100.0}}) {
    y.addHeader({{"DOWOD", dowod},
                 {"DATAD", "2019-06-10"},
                 {"DSTRANSPOZ", "000"},
                 {"D1NETTO22", 100.0},
                 {"D1VAT22", 23.0},
                 {"DSYMBOLKL", "ALFA"},
                 {"DFAKTZ", dowod}});
    y.addLine(dowod, "200-DOMYSLNY", "700-01", amount);
  }
  // A bank document has no register to compare, so its 123 must not turn the total red.
  y.addHeader({{"DOWOD", "30-06-00003-BNK"}, {"DATAD", "2019-06-10"}});
  y.addLine("30-06-00003-BNK", "130-01", "200-DOMYSLNY", 123.0);
  y.applyAll();
  // The sum panel and the register's gross total in the skin's red, or in the text colour of their class, in the
  // skin of the moment and again after a change of skin while the window is open.
  const auto coloursOf = [](TODowRRH& w, bool wanted) {
    std::string wrong;
    // The two widgets draw their text with different palette roles, so each is paired with the
    // role to read.
    const std::pair<QWidget*, QPalette::ColorRole> texts[] = {{w.Totals.PanelSUM, QPalette::WindowText},
                                                              {w.VatBlock.cxDBSumBrutto, QPalette::Text}};
    for (const auto& [box, role] : texts) {
      const QPalette::ColorGroup group = box->palette().currentColorGroup();  // a disabled box shows its own
      const QColor shown = box->palette().color(group, role);
      // The normal colour is taken from the application's palette for this widget's class at the
      // moment of the check, so it follows the skin and no colour is fixed in the test.
      const QColor expected = wanted ? ui::alertColour() : QApplication::palette(box).color(group, role);
      // The alert mark is compared along with the colour, so a box that merely happens to have the
      // right colour does not pass.
      if (shown != expected || ui::hasAlertText(*box) != wanted)
        wrong += " " + box->objectName().toStdString() + " " + shown.name().toStdString() + " instead of " +
                 expected.name().toStdString() + " (" + ui::currentSkin().name + ")";
    }
    return wrong;
  };
  // The step keeps a reference to coloursOf. That holds because play() runs the steps before this
  // test's scope ends.
  const auto red = [&coloursOf](bool wanted) {
    return step(wanted ? "red" : "black", [wanted, &coloursOf](TODowRRH& w) {
      // The window's own decision is checked first; with a wrong one the colours would only repeat
      // the same failure.
      if (w.grossTotalRed() != wanted) return std::string("the other colour");
      std::string wrong = coloursOf(w, wanted);
      // Switching the skin under the open window checks that the colours are set anew and not left
      // over from the earlier palette.
      ui::applySkin("Ciemna");
      wrong += coloursOf(w, wanted);
      // Going back to the default skin is a third check and also leaves the application in that
      // skin for the documents and tests that follow.
      ui::applySkin(ui::defaultSkinName());
      return wrong + coloursOf(w, wanted);
    });
  };
  play("10-06-00001-SPV", {}, {red(false), s::click("ZapisDow")});
  // Red is only a signal: the save of this document goes through without any message.
  play("10-06-00002-SPV", {}, {red(true), s::click("ZapisDow")});
  play("30-06-00003-BNK", {}, {red(false), s::hidden("LabNabSprz"), s::click("ZapisDow")});
}

}  // namespace

namespace {

// Enter and Down go forward and Up goes back. In the sale, three Enters lead from cxData3 to the
// invoice number and one more to the first net.
TEST_F(DocumentWindow, EnterDownAndUpMoveThroughTheBoxesOfTheGroup) {
  qj.CostSettlementAccount = "000";
  y.addContractor("ALFA", 0, 0);
  y.addHeader({{"DOWOD", "10-06-00001-SPV"},
               {"DATAD", "2019-06-10"},
               {"DSTRANSPOZ", "000"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1"}});
  y.addHeader({{"DOWOD", "30-06-00002-BNK"}, {"DATAD", "2019-06-10"}});
  for (const char* d : {"10-06-00001-SPV", "30-06-00002-BNK"}) y.addLine(d, "100-01", "130-01", 1.0);
  y.applyAll();
  play("10-06-00001-SPV", {},
       {s::keys("cxMaskEdit1", "{Enter}"), s::focused("cxData3"), s::keys("{Down}"), s::focused("cxData2"),
        s::keys("{Up}"), s::focused("cxData3"), s::keys("{Enter}{Enter}{Enter}"), s::focused("cxDBDFAKTZ"),
        s::keys("{Enter}"), s::focused("cxDBNetto22"), s::click("ZapisDow")});
  // In a bank document the boxes it does not show are passed over.
  play("30-06-00002-BNK", {}, {s::keys("cxMaskEdit1", "{Enter}"), s::focused("edtSlowka"), s::click("ZapisDow")});
}

// With NewDocument set, the window shows the journal, starts in cxMaskEdit1 instead of the posting
// lines and stores the current journal number in TRANSR.
TEST_F(DocumentWindow, ANewDocumentTakesTheJournalAndTheFocusOfTheBookingDay) {
  qj.CostSettlementAccount = "000";
  // Journal 3 is written straight into the year's folder and the table is closed again before the
  // window opens, so the number set below refers to an existing row.
  db::Table journals(y.yearFolder(), "Dzienniqj.db");
  journals.open("");
  journals.append();
  journals.setField("Numer", 3);
  journals.setField("Nazwadz", "DZIENNIK KASOWY");
  journals.post();
  journals.close();
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.0);
  y.applyAll();
  // Both settings have to precede play(), which in this fixture leaves NewDocument as it finds it.
  qj.NewDocument = true;
  qj.JournalNo = 3;
  play("80-06-00001-NOR", {},
       {s::visible("LayDziennik"), s::focused("cxMaskEdit1"), s::visible("cxDBDopisek"), s::hidden("edtSlowka2"),
        s::hidden("BtnOpis2"), s::click("ZapisDow")});
  EXPECT_EQ(header("80-06-00001-NOR", "TRANSR"), "3");
}

// The typed text replaces STARY, and BtnOpis puts the whole phrase and some of its words into the
// phrase table, then returns the focus to the box.
TEST_F(DocumentWindow, TheDescriptionAndItsWordsAreKept) {
  qj.CostSettlementAccount = "000";
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"TEKST", "STARY"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 1.0);
  y.applyAll();
  play("80-06-00001-NOR", {},
       {s::keys("edtSlowka", "ZAKUP PALIWA FLOTOWEGO"), s::click("BtnOpis"), s::focused("edtSlowka"),
        s::click("ZapisDow")});
  EXPECT_EQ(header("80-06-00001-NOR", "TEKST"), "ZAKUP PALIWA FLOTOWEGO");
  // The text is also kept in `qj`, outside the window, and is still there after the window is
  // destroyed.
  EXPECT_EQ(qj.DescriptionText, "ZAKUP PALIWA FLOTOWEGO");
  const auto phrases = y.storedRows("Dopisz.db", "SELECT DOPISZ FROM Dopisz");
  for (const char* p : {"ZAKUP PALIWA FLOTOWEGO", "PALIWA", "FLOTOWEGO"})
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), p), phrases.end()) << p;
  // Not every word becomes a phrase of its own: PALIWA and FLOTOWEGO do, ZAKUP does not.
  EXPECT_EQ(std::find(phrases.begin(), phrases.end(), "ZAKUP"), phrases.end());
}

}  // namespace

namespace {

// A full disk at the save must give one error naming the table, leave the files as they were and
// lose nothing of the changes held in memory.
TEST_F(DocumentWindow, AFailedWriteIsShownWithItsTableAndKeepsTheDocumentPending) {
  qj.CostSettlementAccount = "000";
  y.setAccount("100-01", 50.0, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "100-01", "130-01", 10.0);
  y.applyAll();
  const std::string status = "SELECT KSIEG, KSIEGN FROM Rejestrqj WHERE DOWOD = '80-06-00001-NOR'";
  // Read before the window opens, as the state that the failed save has to leave in the file.
  const std::string before = y.stored("Rejestrqj.db", status);
  play("80-06-00001-NOR", {},
       {step("the disk fills up",
             [](TODowRRH&) {
               // The fault is set from a step inside the open window, so only the save meets it
               // and not the setup or the opening.
               db::faults::failWritesAfter(0, db::faults::Fault::DiskFull);
               return std::string();
             }),
        s::click("ZapisDow"), s::error("qjp", "Błąd zapisu do zbioru Rejestrqj.db: brak miejsca na dysku.")});
  // The fault is not tied to the window, so it has to be lifted before the second write below,
  // which is meant to succeed.
  db::faults::clear();
  EXPECT_EQ(y.stored("Rejestrqj.db", status), before);
  EXPECT_EQ(y.balance("100-01"), "50.0|0.0");
  // Everything is still pending: the next write (the close of the company-year) has it.
  TDM& m = y.dm();
  // Pending changes in both the header and the chart show that the failed save did not discard or
  // mark as written either part.
  EXPECT_GT(m.cdsNotyRejT.changeCount(), 0);
  EXPECT_GT(m.cdsKontaT.changeCount(), 0);
  // Header, lines and balances go in one call, so the posted mark and the balances it stands for
  // reach the files together.
  WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT});
  EXPECT_EQ(y.stored("Rejestrqj.db", status), "+|1");
  // The balance is 50.0 before and after, since the 10.0 taken off at the opening came back at the
  // save. The header's change to "+|1" is therefore the sign that this write took place.
  EXPECT_EQ(y.balance("100-01"), "50.0|0.0");
}

}  // namespace
