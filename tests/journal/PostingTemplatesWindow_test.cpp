// The posting templates window on real widgets and a real year, played by the scripted host: opened from the
// document window's template button (a sales invoice filled and posted, the button that only moves the focus,
// template 0) and from the main window's command (keeping templates: names, positions, the editor's keys).
#include "qjSzablV.h"

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include <QTreeView>

#include "CheckedScriptHost.h"
#include "DocumentWindowSteps.h"
#include "JournalCommands.h"
#include "JournalYear.h"
#include "QJ_Dowod.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "dbtest.h"
#include "CompanyYear.h"
#include "sys/files.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
using docwindow::leave;
using docwindow::step;

// Turns a check into a step of the script. `fn` follows the convention of expectEq: an empty text
// means success, a text describes the mismatch. It is moved into the step because the step runs
// later, once the window is open. The cast is to a reference, so a dialog of another type throws
// std::bad_cast instead of giving the check a null pointer.
s::Item onTemplates(std::string what, std::function<std::string(TOSzablH&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TOSzablH&>(d)); });
}
// Gives an empty text for equal values, so several results can be joined with + and the sum stays
// empty when all of them match. A mismatch leaves its own labelled part, such as "template: 0
// instead of 1".
std::string expectEq(const std::string& what, const std::string& shown, const std::string& wanted) {
  return shown == wanted ? std::string() : what + ": " + shown + " instead of " + wanted;
}

// The positions of the current template.
s::Item positionCount(int n) {
  // `n` is captured by value: the call that builds the list of steps has finished by the time the
  // window is open and the count is taken.
  return onTemplates("positions", [n](TOSzablH& w) {
    return expectEq("positions", std::to_string(w.SzablT.recordCount()), std::to_string(n));
  });
}

// Each test starts from a fresh year with the same accounts, one contractor and two sales
// templates. A test then either adds documents with sale() and plays them through playDocument(),
// or opens the window through playFromMain(). What was shown is compared by the script's steps,
// what was kept is read back from the tables afterwards.
class TemplatesWindow : public testing::Test, public uitest::WithApplication {
 protected:
  // A constructor cannot hold the ASSERT macros of the test library, as they return from the
  // function, so the preparation of the tables is checked with EXPECT.
  TemplatesWindow() {
    qj.CostSettlementAccount = "000";
    // Accounts that the tests post to or type into the editor: the first three take the invoice's
    // lines, 402 and 201-ALFA are entered for a template position.
    for (const char* a : {"200-0012", "224-09", "700-09", "402", "201-ALFA"}) y.setAccount(a, 0, 0);
    // KONTODBIO is the account that replaces the template's general 200: the invoice posted for
    // this contractor has 200-0012 in its first line.
    y.addContractor("ALFA", 1, 0, {{"KONTODBIO", "200-0012"}, {"NAZWA1", "ALFA SP. Z O.O."}});
    // The sales templates of the year: 0 and "TOWARY" (gross on 200, VAT on 224-09, net on 700-09: posting accounts).
    EXPECT_EQ(PrepareTemplateTables(y.yearFolder(), "", 10), std::vector<Notice>{});
    // The rows are added after PrepareTemplateTables, which has made both tables and put template
    // 0 in them. The number 1 given here must be the SZABLNR of the positions below, as it is what
    // ties them to this name.
    db::Table h(y.yearFolder(), "Szabl_10_Nagl.db");
    h.open("");
    h.append();
    h.setField("NSZABLNR", db::Value(1));
    h.setField("NSZOPIS", db::Value("TOWARY"));
    h.post();
    db::Table p(y.yearFolder(), "Szabl_10.db");
    p.open("");
    // The order of the rows counts: the window lists the positions in it and the document's lines
    // get LP 1, 2 and 3 from it. Each position has an account on one side and an empty text on the
    // other. The first entry spells out std::tuple so that the loop can deduce the type of the
    // list; the other two are converted to it.
    for (const auto& [wn, ma, kind] :
         {std::tuple{"200", "", "00_BRUTTO"}, {"", "224-09", "02_VAT"}, {"", "700-09", "01_NETTO"}}) {
      p.append();
      p.setField("SZABLNR", db::Value(1));
      p.setField("SZWN", db::Value(wn));
      p.setField("SZMA", db::Value(ma));
      p.setField("BNVI", db::Value(kind));
      p.post();
    }
  }
  // A sales invoice of June with its contractor, invoice number and register amounts, and `lines` lines.
  void sale(const std::string& dowod, const std::vector<std::tuple<std::string, std::string, double>>& lines) {
    // The register amounts are the source of the template's amounts: net 100 and VAT 23 are shown
    // in the window as NETTO=100 and VAT=23, and their sum as BRUTTO=123.
    y.addHeader({{"DOWOD", dowod},
                 {"DATAD", "2019-06-10"},
                 {"DSYMBOLKL", "ALFA"},
                 {"DFAKTZ", "FV 7"},
                 {"DSTRANSPOZ", "000"},
                 {"D1NETTO22", 100.0},
                 {"D1VAT22", 23.0},
                 {"TEKST", "SPRZEDAŻ TOWARÓW"}});
    // The lines are given as first account, second account and amount. One line of two empty
    // accounts and amount 0 is the state in which the template button opens the window.
    for (const auto& [wn, ma, kwota] : lines) y.addLine(dowod, wn, ma, kwota, "SPRZEDAŻ TOWARÓW");
    // The invoice also gets its record among the contractors' invoices, with the same document
    // number, date, symbol and invoice number as the header.
    db::Dataset& inv = DM->cdsFakt_kontrahT;
    inv.append();
    inv.setField("Dowod", dowod);
    inv.setField("DataD", "2019-06-10");
    inv.setField("Symbolkl", "ALFA");
    inv.setField("Faktura", "FV 7");
    inv.post();
    // Comes last, so that the header, the lines and the invoice record are all written before a
    // test selects the document.
    y.applyAll();
  }
  // Plays one document window from opening to closing. The document has to be selected first,
  // because the window is created without being told which document it is to show.
  void playDocument(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    // The steps are handed over before showModal(), which does not return until the window is
    // closed, so there would be no later moment to give them.
    host.expect({s::window("TODowRRH", std::move(steps))});
    {
      // The inner block destroys the window before finish() is asked for the result. An empty text
      // from finish() means that the script was played as written.
      auto w = ui::create<TODowRRH>();
      host.showModal(*w);
    }
    EXPECT_EQ(host.finish(), "");
  }
  // Opens the templates window with no document behind it. The group selects the sales or the
  // purchase templates. TemplateNo is set to 5, a number that no template of the fixture has, and
  // the window still starts on template 0.
  void playFromMain(int group, s::Items steps) {
    qj.DocGroup = group;
    qj.EditAllowed = true;
    qj.TemplateNo = 5;
    host.expect({s::window("TOSzablH", std::move(steps))});
    // The command must be in the table before shell::run() looks it up. The table's scope is a
    // member of the fixture, so the registration is made anew in each test that needs it.
    RegisterJournalCommands();
    shell::run(cmd::ShowTOSzablH, nullptr);
    EXPECT_EQ(host.finish(), "");
  }
  // Reads the table of lines itself and not the window's dataset, so a line seen here has really
  // been saved. An account left empty comes back as NULL, and the amount with a decimal part, as
  // in "1|200-0012|NULL|123.0".
  std::vector<std::string> storedLines(const std::string& dowod) {
    return y.storedRows("Notyqj.db",
                        "SELECT LP, KONTO1, KONTO2, KWOTA FROM Notyqj WHERE DOWOD = '" + dowod + "' ORDER BY LP");
  }

  // Members are destroyed in reverse order, so the year declared first outlives the host and the
  // command table.
  JournalYear y;
  uitest::CheckedScriptHost host;
  shell::CommandTableScope commands;
};

// The whole way of an invoice: the button opens the templates, Enter takes the current one and
// closes the window, the lines appear in the document, and ZapisDow posts it. The window comes up
// on template 1 without a key being pressed, which is what the first check inside it establishes.
TEST_F(TemplatesWindow, ASalesInvoiceIsFilledFromTheContractorsTemplateAndPosted) {
  sale("10-06-00001-FVS", {{"", "", 0}});
  playDocument(
      "10-06-00001-FVS",
      {s::check("BtnSzabl", "&Szablon"), s::click("BtnSzabl"),
       s::window("TOSzablH",
                 {s::caption("SZABLONY - SPRZEDAŻ"),
                  s::check("LayLista",
                           "Lista szablonów - Rozrachunki z ODBIORCAMI - SPRZEDAŻ          < Enter >  "
                           "aby zapisać do dowodu"),
                  s::check("PanelPrefix", "200"), s::visible("Dalej"), s::check("WrocBtn", "&Wyjście"),
                  s::focused("cxGrid1View"), s::disabled("DodajBtn"), s::disabled("LayEdycja"),
                  // On the contractor's template, its positions with the document's amounts.
                  onTemplates("the template and its amounts",
                              [](TOSzablH& w) {
                                // Kind and amount of each position are joined into one text, so a
                                // single comparison covers the values, their number and their
                                // order.
                                std::string out;
                                db::Dataset& p = w.SzablT;
                                for (p.first(); !p.eof(); p.next())
                                  out += p.field("OPISBNV").asString() + "=" + p.field("SZKWOTA").asString() + ";";
                                return expectEq("template", std::to_string(w.CurrentTemplateNo()), "1") +
                                       expectEq("positions", out, "Razem BRUTTO=123;Razem VAT=23;Razem NETTO=100;");
                              }),
                  s::keys("cxGrid1View", "{Enter}")}),
       step("the lines",
            [](TODowRRH& w) {
              // The document had one empty line and the template has three positions, yet the
              // result is three lines and not four: the first position fills the line that was
              // there, the other two are appended as LP 2 and 3.
              std::string out;
              db::Dataset& l = DM->cdsNotyT;
              for (l.first(); !l.eof(); l.next())
                out += l.field("LP").asString() + " " + l.field("KONTO1").asString() + "/" +
                       l.field("KONTO2").asString() + " " + l.field("KWOTA").asString() + ";";
              // The total is one side of the document, not the sum of the lines: 123 on KONTO1 is
              // matched by 23 + 100 on KONTO2, so the panel shows 123,00 where adding up the three
              // lines would give 246.
              return expectEq("lines", out, "1 200-0012/ 123;2 /224-09 23;3 /700-09 100;") +
                     expectEq("last line", std::to_string(qj.LastLineNo), "3") +
                     expectEq("total", w.Totals.PanelSUM->text().trimmed().toStdString(), "123,00");
            }),
       s::focused("gvNoty"), s::click("ZapisDow")});
  EXPECT_EQ(storedLines("10-06-00001-FVS"),
            (std::vector<std::string>{"1|200-0012|NULL|123.0", "2|NULL|224-09|23.0", "3|NULL|700-09|100.0"}));
  // The plus sign in KSIEG is the header's mark of a posted document; it is read from the table
  // after the window has gone.
  EXPECT_EQ(y.stored("Rejestrqj.db", "SELECT KSIEG FROM Rejestrqj WHERE DOWOD = '10-06-00001-FVS'"), "+");
}

TEST_F(TemplatesWindow, TheButtonOnlyMovesTheFocusOnADocumentWithPostingsAndTemplateZeroChangesNothing) {
  // A line with an amount, and a document of two lines: no window, the focus to the grid.
  sale("10-06-00001-FVS", {{"", "", 12.5}});
  // Here both amounts are 0, so it is the number of lines alone that keeps the window from
  // opening; in the document above it is the amount of 12.5 alone.
  sale("10-06-00002-FVS", {{"200-0012", "", 0}, {"", "700-09", 0}});
  for (const char* dowod : {"10-06-00001-FVS", "10-06-00002-FVS"})
    playDocument(dowod, {s::click("BtnSzabl"), s::focused("gvNoty"), leave()});

  // Template 0 chosen: the document as it was.
  sale("10-06-00003-FVS", {{"", "", 0}});
  // Home leaves the contractor's template for number 0, and this time the choice is confirmed with
  // the button instead of Enter. Template 0 has a position of its own, an empty one, so the step
  // after the window makes sure that it neither adds a line nor writes an account.
  playDocument("10-06-00003-FVS", {s::click("BtnSzabl"),
                                   s::window("TOSzablH", {s::keys("cxGrid1View", "{Home}"),
                                                          onTemplates("template 0",
                                                                      [](TOSzablH& w) {
                                                                        return expectEq(
                                                                            "template",
                                                                            std::to_string(w.CurrentTemplateNo()), "0");
                                                                      }),
                                                          s::click("Dalej")}),
                                   step("unchanged",
                                        [](TODowRRH&) {
                                          return expectEq("lines", std::to_string(DM->cdsNotyT.recordCount()), "1") +
                                                 expectEq("account", DM->cdsNotyT.field("KONTO1").asString(), "");
                                        }),
                                   leave()});
}

// One long session, because its steps build on each other: the template created is renamed, then
// given positions, and the rows stored at the end are the sum of all of it. The refusals on
// template 0 come first, while it is still the current one.
TEST_F(TemplatesWindow, KeptFromTheMainWindowWithAmountsOfZeroAndTheRefusals) {
  playFromMain(
      10,
      {s::caption("SZABLONY - SPRZEDAŻ"),
       s::check("LayLista",
                "Lista szablonów - Rozrachunki z ODBIORCAMI - SPRZEDAŻ          < Enter >  aby "
                "przejść do edycji szablonu"),
       s::hidden("Dalej"), s::check("WrocBtn", "&Zakończ"),
       onTemplates("on the first template, amounts 0,00",
                   [](TOSzablH& w) {
                     std::string out;
                     db::Dataset& n = w.SzablNaglT;
                     // The positions follow the current template, so moving to the last name
                     // brings up the three positions of TOWARY. Without a document there are no
                     // amounts to take, and all three are 0.
                     n.last();
                     db::Dataset& p = w.SzablT;
                     for (p.first(); !p.eof(); p.next()) out += p.field("SZKWOTA").asString() + ";";
                     // The dataset gives "0", the grid shows it formatted as "0,00", so the
                     // displayed text is read from the grid's model. It has to be read before the
                     // return to the first template, which replaces the positions.
                     const QString shown = w.cxGrid2->model()->data(w.cxGrid2->model()->index(0, 4)).toString();
                     // Back to template 0, where the next steps of the script expect to be.
                     n.first();
                     return expectEq("template", std::to_string(w.CurrentTemplateNo()), "0") +
                            expectEq("amounts", out, "0;0;0;") + expectEq("shown", shown.toStdString(), "0,00");
                   }),
       // Template 0: no new name, no positions.
       s::click("EdytujBtn"), s::warning("Uwaga !", "Nie można zmieniać domyślnych zapisów."),
       s::keys("cxGrid1View", "{Enter}"), s::focused("cxGrid1View"), s::keys("cxGrid2View", "{Ins}"),
       s::disabled("LayEdycja"), s::disabled("DodajBtn"),
       // A new template: its name through the input window, its first position.
       s::keys("cxGrid1View", "{Num+}"),
       s::window("TOSzukH", {s::caption("Nowy szablon"), s::keys("cxEdit1", "paliwo"), s::click("OKBtn")}),
       s::focused("cxGrid2View"), s::enabled("LayEdycja"), s::enabled("KasujBtn"), s::disabled("NowyBtn"),
       s::check("cxLookupBNVI", "00_BRUTTO"), s::click("KasujBtn"),
       s::warning("Uwaga !", "Nie można skasować jedynej pozycji szablonu."),
       // Renamed.
       s::keys("cxGrid1View", "{End}"), s::enabled("EdytujBtn"), s::click("EdytujBtn"),
       s::window("TOSzukH", {s::caption("Edycja nazwy szablonu"), s::check("cxEdit1", "PALIWO"),
                             s::keys("cxEdit1", "{End} DIESEL"), s::click("OKBtn")}),
       // A second position, filled through the editor's keys.
       s::keys("cxGrid1View", "{Enter}"), s::focused("cxGrid2View"), s::keys("cxGrid2View", "{Ins}"), positionCount(2),
       s::check("cxLookupBNVI", "00_BRUTTO"), s::keys("cxLookupBNVI", "02_VAT{Enter}"), s::focused("cxLookupBNVI"),
       s::keys("{Enter}"), s::focused("cxLookupWN"), s::keys("402{Esc}{Enter}"), s::focused("cxLookupMA"),
       s::keys("{Up}"), s::focused("cxLookupWN"), s::keys("{Up}"), s::focused("cxLookupBNVI"), s::keys("{Up}"),
       s::focused("cxLookupBNVI"), s::keys("{Down}"), s::focused("cxLookupWN"), s::keys("{Down}"),
       s::focused("cxLookupMA"), s::keys("201-alfa{Esc}{Enter}"), s::focused("cxGrid2View"),
       s::keys("cxLookupWN", "{Del}"), s::check("cxLookupWN", ""), s::keys("{Enter}{Enter}"),
       // A third one: emptied of its kind it is reused by the next "add", then deleted after the question;
       // "No" keeps the one that is current then.
       s::keys("cxGrid2View", "{Num+}"), positionCount(3), s::keys("cxLookupBNVI", "{Del}"),
       s::keys("cxGrid2View", "{Ins}"), positionCount(3), s::check("cxLookupBNVI", "00_BRUTTO"),
       s::keys("cxGrid2View", "{Del}"),
       s::ask(ui::Icon::Warning, "Uwaga !", "Kasowanie pozycji szablonu.\rCzy kasować rekord ?", true),
       positionCount(2), s::click("KasujBtn"),
       s::ask(ui::Icon::Warning, "Uwaga !", "Kasowanie pozycji szablonu.\rCzy kasować rekord ?", false),
       positionCount(2), s::keys("cxGrid1View", "{F1}"), s::click("WrocBtn")});
  // Leaving by the button of the main window's variant does not count as choosing a template.
  EXPECT_EQ(qj.DialogAccepted, false);
  // The F1 pressed just before leaving is the last thing the host recorded, so closing the window
  // has shown nothing further.
  EXPECT_EQ(host.shown().back(), "shell-open " + s::quoted(HelpAddress(HelpTopicTemplates)));
  // The name was typed as "paliwo" and extended with " DIESEL"; it is kept in capitals, under
  // number 2, the next one after 0 and 1.
  EXPECT_EQ(y.storedRows("Szabl_10_Nagl.db", "SELECT NSZABLNR, NSZOPIS FROM Szabl_10_Nagl ORDER BY 1"),
            (std::vector<std::string>{"0|Ręczne księgowanie", "1|TOWARY", "2|PALIWO DIESEL"}));
  // What is left of the three positions: the first as it was created, with a kind and no accounts,
  // and the second with VAT. Its 402 was removed with Del, hence NULL, and "201-alfa" was stored
  // in capitals. The third was deleted after "Yes", while "No" left the remaining two alone.
  EXPECT_EQ(y.storedRows("Szabl_10.db", "SELECT SZWN, SZMA, BNVI FROM Szabl_10 WHERE SZABLNR = 2 ORDER BY ID"),
            (std::vector<std::string>{"NULL|NULL|00_BRUTTO", "NULL|201-ALFA|02_VAT"}));
}

TEST_F(TemplatesWindow, DoubleClicksAndCaptionsMoveTheFocusAndEscapeLeavesWithoutATemplate) {
  // Makes a step of an action that has no result to compare. The widget's signal is emitted
  // directly, without a simulated mouse, and the focus step after it shows whether the window
  // reacted.
  const auto emitOn = [](const char* what, std::function<void(TOSzablH&)> fn) {
    return onTemplates(what, [fn](TOSzablH& w) {
      fn(w);
      return std::string();
    });
  };
  playFromMain(10, {// Template 0: a double click on its position and the positions' caption go back to the templates.
                    s::keys("cxGrid2View", ""), s::disabled("LayEdycja"),
                    emitOn("double click on a position", [](TOSzablH& w) { emit w.cxGrid2->openRequested(); }),
                    s::focused("cxGrid1View"),
                    emitOn("click on the positions' caption", [](TOSzablH& w) { emit w.LayPozycje->captionClicked(); }),
                    s::focused("cxGrid1View"),
                    // Template 1: a double click on it opens its positions, one on a position its editor.
                    s::keys("cxGrid1View", "{Down}"),
                    emitOn("double click on the template", [](TOSzablH& w) { emit w.cxGrid1->openRequested(); }),
                    s::focused("cxGrid2View"), s::enabled("LayEdycja"),
                    emitOn("double click on a position", [](TOSzablH& w) { emit w.cxGrid2->openRequested(); }),
                    s::focused("cxLookupBNVI"),
                    emitOn("click on the list's caption", [](TOSzablH& w) { emit w.LayLista->captionClicked(); }),
                    s::focused("cxGrid1View"), s::disabled("LayEdycja"),
                    emitOn("click on the positions' caption", [](TOSzablH& w) { emit w.LayPozycje->captionClicked(); }),
                    s::focused("cxGrid2View"), s::keys("{F1}"), s::keys("{Esc}")});
  // Escape leaves the same result as the closing button: nothing accepted.
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(host.shown().back(), "shell-open " + s::quoted(HelpAddress(HelpTopicTemplates)));
}

// A template table found emptied, cut short or overwritten is named in the damaged-table message, never made anew,
// and the window opens with that list empty.
TEST_F(TemplatesWindow, ADamagedTemplateTableIsNamedAndTheWindowOpensAllTheSame) {
  // The file name is taken from the sales table's definition, and group 10 below opens the sales
  // templates, so the file damaged is the one that the window reads.
  const std::string file = TemplateHeaderTable(true).fileName;
  qj.DocGroup = 10;
  qj.EditAllowed = true;
  qj.TemplateNo = 5;
  RegisterJournalCommands();
  // A first opening with the table intact shows that the script passes without a warning. It ends
  // the test at once if it fails, since the damaged cases would then prove nothing.
  host.expect({s::window("TOSzablH", {s::keys("{Esc}")})});
  shell::run(cmd::ShowTOSzablH, nullptr);
  ASSERT_EQ(host.finish(), "");
  // The sound contents are kept in memory and the damaged variants are made from them. Each
  // variant overwrites the whole file, so one damage does not add to the one before.
  const std::string sound = sys::readFileBytes(y.table(file));
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(y.table(file), d.bytes);
    // The order is part of the check: the warning comes first, naming the file and the reason that
    // belongs to this damage, and then the window, which can still be closed with Escape.
    host.expect({s::warning("Uwaga !", DamagedTableMessage("Nie można otworzyć zbioru " + file + ": " + d.reason, file)),
                 s::window("TOSzablH", {s::keys("{Esc}")})});
    shell::run(cmd::ShowTOSzablH, nullptr);
    EXPECT_EQ(host.finish(), "");
    // Byte for byte the same after the window has closed: opening it has neither repaired nor
    // rewritten the file.
    EXPECT_EQ(sys::readFileBytes(y.table(file)), d.bytes);
  }
  // The last damage is still in the file at this point, so it is removed before the fixture is
  // taken down.
  std::filesystem::remove(y.table(file));
}

}  // namespace
