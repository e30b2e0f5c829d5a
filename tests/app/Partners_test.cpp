// The partners of FIRMA1 on real table files: a new partner's defaults (the first and a further one), the save
// of the key, the deletion refusal, the partners' postal codes; the partner list TOadruzH and its hand-over
// (cancelled, OpenMode other than 1, the address line, an empty table, a company missing from the register);
// the partners' income-tax flow of print code 205 with stand-ins in the tax windows' and the transfer form's
// entries, and the partner record against the committed golden file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AddonFixture.h"
#include "ParDll.h"
#include "PartnersEdge.h"
#include "PrintDispatcher.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "db/error.h"
#include "qjAdrUzytk.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// Reads a null as an empty string, so a comparison with "" does not tell the two apart; where that
// matters the tests ask isNull.
std::string textOf(const db::Dataset& ds, const char* field) {
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

// Gives the tests a new, empty partner table, open in FOLDNIP order, and the register standing on
// FIRMA1. Both are real files in the fixture's folders, so a test can open a second db::Table on
// the same file and see what was really stored.
class PartnersTest : public AddonFixture, public uitest::WithApplication {
 protected:
  PartnersTest() {
    partners_.setLocation(yearFolder(), "Kprwlas.db");
    partners_.create(qjTables::Kprwlas());
    partners_.open("FoldNipX");
    company_.setLocation(SystemFolderPath(), "Uzytk_QJ.db");
    company_.open("");
    // The new-partner defaults are taken from the row the register stands on, so it has to be
    // found before AppendNewPartner is called.
    company_.findKey({db::Value("FIRMA1")});
  }

  // A partner row as the partners tab saves it.
  void addPartner(const std::string& nazwisko, const std::string& imie, const std::string& nip, double share,
                  const std::string& pit5l, const std::string& nrlok = "") {
    // FOLDNIP is the company's symbol, an underscore and the NIP, the same form PartnerFoldNip
    // gives. It decides the order of the list, so a test picks who comes first through the NIP.
    // The values not passed as parameters are the same for all partners added here.
    AppendTableRow(partners_, {{"FOLDER", "FIRMA1"},
                               {"FOLDNIP", "FIRMA1_" + nip},
                               {"NAZWISKO", nazwisko},
                               {"IMIE", imie},
                               {"NIP", nip},
                               {"UDZIAL", share},
                               {"PIT5L", pit5l},
                               {"KODPOCZT", "31-019"},
                               {"MIASTO", "Kraków"},
                               {"ULICA", "Długa"},
                               {"NRDOM", "7"},
                               {"NRLOK", nrlok},
                               {"URZSKARB", "Drugi Urząd Skarbowy Kraków"},
                               {"KodusWSP", "1210"},
                               {"RACHBANK", "44 1010 0000 0000 0000 0000 0044"},
                               {"RegonW", "987654321"},
                               {"DATAUR", "1980-02-29"},
                               {"GMINA", "Kraków"},
                               {"KodDE", "PL"},
                               {"MIEJSCE", "Kraków"},
                               {"NAZWROD", "USŁUGI"}});
  }

  db::Table partners_, company_;
};

// ---- the partners tab's rules ---------------------------------------------------------------------------------

TEST(PartnerAddress, EndsInTheHouseNumberAndABlankOrInTheFlatNumber) {
  // Without a flat number the text keeps the blank after the house number, "7 "; with flat 5 the
  // same blank is followed by "/5". Trimming it would change the address written out.
  EXPECT_EQ(PartnerAddressText("31-019", "KRAKÓW", "DŁUGA", "7", ""), "31-019 KRAKÓW DŁUGA 7 ");
  EXPECT_EQ(PartnerAddressText("31-019", "KRAKÓW", "DŁUGA", "7", "5"), "31-019 KRAKÓW DŁUGA 7 /5");
  EXPECT_EQ(PartnerFoldNip("ABC", "1234567890"), "ABC_1234567890");
}

TEST_F(PartnersTest, FirstPartnerTakesTheCompanysDataAFurtherOneShareZeroAndNoNip) {
  // The same call twice: the defaults depend on whether the table already holds a partner. The
  // first gets share 100 with the company's NIP, street and account, the second share 0, ten zeros
  // as NIP and an empty street and account.
  AppendNewPartner(partners_, company_, "FIRMA1");
  AppendNewPartner(partners_, company_, "FIRMA1");

  // Read through a second table object, so the checks see the stored rows and not the buffer of
  // partners_.
  db::Table file(yearFolder(), "Kprwlas.db");
  file.open("");
  ASSERT_EQ(file.recordCount(), 2);
  file.first();
  EXPECT_EQ(file.field("UDZIAL").asFloat(), 100.0);
  EXPECT_EQ(textOf(file, "NIP"), "123-456-32 18");
  EXPECT_EQ(textOf(file, "RACHBANK"), "22 1010 0000 0000 0000 0000 0002");  // the income-tax office's account
  EXPECT_EQ(textOf(file, "ULICA"), "Floriańska");
  EXPECT_EQ(textOf(file, "NRDOM"), "12");
  EXPECT_EQ(textOf(file, "NRLOK"), "3a");
  file.next();
  EXPECT_EQ(file.field("UDZIAL").asFloat(), 0.0);
  EXPECT_EQ(textOf(file, "NIP"), "0000000000");
  EXPECT_EQ(textOf(file, "RACHBANK"), "");
  EXPECT_EQ(textOf(file, "ULICA"), "");
  EXPECT_EQ(textOf(file, "NRLOK"), "");
  // Both: the company's town, code, office and commune; the fixed defaults.
  for (file.first(); !file.eof(); file.next()) {
    EXPECT_EQ(textOf(file, "FOLDER"), "FIRMA1");
    EXPECT_EQ(textOf(file, "KODPOCZT"), "31-019");
    EXPECT_EQ(textOf(file, "MIASTO"), "Kraków");
    EXPECT_EQ(textOf(file, "GMINA"), "Kraków-Śródmieście");
    EXPECT_EQ(textOf(file, "URZSKARB"), "Małopolski Urząd Skarbowy w Krakowie");
    EXPECT_EQ(textOf(file, "KodusWSP"), "1228");
    EXPECT_EQ(textOf(file, "MIEJSCE"), "Warszawa");
    EXPECT_EQ(textOf(file, "KRAJ"), "POLSKA");
    EXPECT_EQ(textOf(file, "OBYWATEL"), "POLSKIE");
    EXPECT_EQ(textOf(file, "PIT5L"), "0");
    EXPECT_EQ(textOf(file, "KodDE"), "PL");
  }
}

TEST_F(PartnersTest, SavingStoresTheKeyOfCompanyAndNip) {
  addPartner("NOWAK", "ANNA", "0000000000", 0, "0");
  partners_.first();
  partners_.edit();
  // The row starts with the key FIRMA1_0000000000. Changing the NIP and emptying FOLDER leaves the
  // key out of date, so the save has to build both fields anew from the symbol it is given and the
  // current NIP.
  partners_.setField("NIP", db::Value("1234567890"));
  partners_.setField("FOLDER", db::Value(""));
  SavePartnerRow(partners_, "ABC");
  db::Table file(yearFolder(), "Kprwlas.db");
  file.open("");
  EXPECT_EQ(textOf(file, "FOLDNIP"), "ABC_1234567890");
  EXPECT_EQ(textOf(file, "FOLDER"), "ABC");
}

TEST(PartnerDeletion, TheOnlyPartnerIsKept) {
  EXPECT_EQ(PartnerDeletionRefusal(1).value_or(""), "Nie można usunąć jedynego wspólnika.");
  // The refusal covers any count below two, so zero is refused like one; from two on there is no
  // text and the question may be asked.
  EXPECT_EQ(PartnerDeletionRefusal(0).value_or(""), "Nie można usunąć jedynego wspólnika.");
  EXPECT_FALSE(PartnerDeletionRefusal(2).has_value());
  // The \r parts the two lines of the message, and the name follows as surname, blank, first name.
  EXPECT_EQ(PartnerDeletionQuestion("NOWAK", "ANNA"), "Czy kasować wybraną pozycję listy dla : \rNOWAK ANNA");
}

TEST_F(PartnersTest, AnyNonEmptyPostalCodeIsAddedOnce) {
  db::Table codes(yearFolder(), "Miastau.db");
  codes.open("");
  struct Case {
    const char* kod;
    bool added;
  } cases[] = {{"12345", true}, {"AB", true}, {"99-999", true}, {"31-019", false}, {"", false}, {"12345", false}};
  // The cases share one table, so their order matters: "12345" is added by the first and refused
  // by the last. The form of the code is not checked, "AB" goes in as well; just an empty or
  // already known code is refused.
  for (const Case& c : cases) EXPECT_EQ(EnsurePartnerPostCode(codes, c.kod), c.added) << c.kod;
  db::Table file(yearFolder(), "Miastau.db");
  file.open("");
  // Three of the six cases add a row to the two codes the table starts with.
  EXPECT_EQ(file.recordCount(), 5);
  EXPECT_TRUE(file.locate("KOD", db::Value("AB")));
  // The new code has no post office yet; it is filled in later.
  EXPECT_EQ(textOf(file, "POCZTA"), "");
}

// ---- the partner list -----------------------------------------------------------------------------------------

class PartnerListTest : public PartnersTest {
 protected:
  // The window works on the data module's own tables, so the handles of the base class are closed
  // here; a test opens partners_ again to add rows and closes it before the window is shown.
  PartnerListTest() {
    partners_.close();
    company_.close();
  }
  // The script must be set before the call, because the window is answered while ShowTOadruzH
  // runs. An empty result of finish() means that the script and what was shown agree.
  void show(const s::Items& items) {
    host_.expect(items);
    ShowTOadruzH(nullptr);
    EXPECT_EQ(host_.finish(), "");
  }
  void openPartners() { partners_.open("FoldNipX"); }
  void closePartners() { partners_.close(); }

  DataModuleScope dataModule_;
  // Declared before scope_, which is built from it; members are destroyed in reverse order, so the
  // scope ends while the host still exists.
  ui::ScriptHost host_;
  ui::HostScope scope_{host_};
};

TEST_F(PartnerListTest, ChosenPartnerIsHandedOverWithTheCompanyAddressWithoutPostOffice) {
  // The rows are added against their key order on purpose: ZIELIŃSKI goes in first but 5550001111
  // sorts after 4440001111, so the list must follow FOLDNIP and not the order of entry.
  openPartners();
  addPartner("ZIELIŃSKI", "PIOTR", "5550001111", 40, "1", "5");
  addPartner("ADAMSKA", "EWA", "4440001111", 60, "0");
  closePartners();
  qj.OpenMode = 1;
  show({s::window("TOadruzH", {s::caption("Lista WSPÓLNIKÓW - PIT-5 / PIT-5L wg.ustawień : Folder: FIRMA1  ŻURAW"),
                               s::run("footer",
                                      [](QDialog& d) -> std::string {
                                        // The grid is looked up by its object name, so renaming it
                                        // breaks this step. The step returns an empty string when
                                        // all is well and otherwise the text of the failure; the
                                        // shares 40 and 60 give "100,00 %" with a decimal comma.
                                        auto* grid = d.findChild<ui::DataGrid*>("gvWlascT");
                                        const std::string count = grid->summaryText("IMIE").toStdString();
                                        const std::string sum = grid->summaryText("UDZIAL").toStdString();
                                        if (count != "Suma 2") return "count " + count;
                                        if (sum != "100,00 %") return "sum " + sum;
                                        return {};
                                      }),
                               s::keys("{Down}"), s::keys("{Enter}")})});
  // The double blank in the partner's name below is part of the value handed over; the golden
  // partner record keeps it as well.
  EXPECT_TRUE(qj.DialogAccepted);
  // FOLDNIP order: FIRMA1_4440001111 (ADAMSKA) first, so Down stands on ZIELIŃSKI.
  EXPECT_EQ(qj.PartnerName, "ZIELIŃSKI  PIOTR");
  EXPECT_EQ(qj.PartnerAddress, "31-019 Kraków Długa 7 /5");
  EXPECT_EQ(qj.PartnerKey, "FIRMA1_5550001111");
  EXPECT_EQ(qj.PartnerShare, 40.0);
  EXPECT_EQ(qj.PartnerPit5lFlag, "1");
  EXPECT_EQ(qj.PartnerTaxOfficeCode, "1210");
  EXPECT_EQ(qj.PartnerBirthDate, "1980-02-29");
  // One blank between code and town here, while the address WriteAddonParams puts in ADRESU has
  // two.
  EXPECT_EQ(qj.CompanyAddress, "31-019 Kraków Floriańska 12 /3a");
  EXPECT_EQ(qj.CompanyBankAccount, "33 1020 2892 0000 5102 0000 0003");
  EXPECT_EQ(qj.CitOfficeAccount, "22 1010 0000 0000 0000 0000 0002");
  // The tables are closed again by the time the window returns, so the next caller starts from
  // closed ones.
  EXPECT_FALSE(DM->KprWlasT.isOpen());
  EXPECT_FALSE(DM->UzytkowT.isOpen());
}

// Whether the partner is handed over depends on OpenMode and not on the button: mode 1 fills the
// name even on Cancel, mode 0 leaves the old one even on a choice. The PIT-5L flag and the
// company's address are set in all three cases, and DialogAccepted follows the button.
TEST_F(PartnerListTest, CancelledOrOutsideModeOneOnlyTheCompanyAndTheDeclarationKind) {
  openPartners();
  addPartner("ADAMSKA", "EWA", "4440001111", 100, "1");
  closePartners();
  struct Case {
    int openMode;
    const char* closeWith;
    bool accepted;
    bool partnerFilled;
  } cases[] = {{1, "CancelBtn", false, true}, {0, "WybierzBtn", true, false}, {2, "CancelBtn", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openMode);
    qj.OpenMode = c.openMode;
    qj.PartnerName = "(stare)";
    qj.PartnerPit5lFlag = "(stare)";
    qj.CompanyAddress = "(stare)";
    // Set to the opposite of what is expected, so a window that leaves the flag alone fails the
    // check.
    qj.DialogAccepted = !c.accepted;
    show({s::window("TOadruzH", {s::click(c.closeWith)})});
    EXPECT_EQ(qj.DialogAccepted, c.accepted);
    EXPECT_EQ(qj.PartnerPit5lFlag, "1");
    EXPECT_EQ(qj.CompanyAddress, "31-019 Kraków Floriańska 12 /3a");
    EXPECT_EQ(qj.PartnerName, c.partnerFilled ? "ADAMSKA  EWA" : "(stare)");
  }
  // Esc cancels too.
  show({s::window("TOadruzH", {s::keys("{Esc}")})});
  EXPECT_FALSE(qj.DialogAccepted);
}

TEST_F(PartnerListTest, EmptyTableShowsNoDataAndHandsOverEmptyValues) {
  qj.OpenMode = 1;
  // Values of an earlier partner, which an empty list must overwrite: the choice is accepted
  // without a row, and text becomes empty and the share 0 instead of staying 5.
  qj.PartnerNip = "(stare)";
  qj.PartnerShare = 5;
  show({s::window("TOadruzH", {s::run("empty",
                                      [](QDialog& d) -> std::string {
                                        auto* grid = d.findChild<ui::DataGrid*>("gvWlascT");
                                        if (grid->emptyText() != "< Brak danych >") return "empty text";
                                        return grid->recordCount() == 0 ? std::string() : "rows shown";
                                      }),
                               s::click("WybierzBtn")})});
  EXPECT_TRUE(qj.DialogAccepted);
  EXPECT_EQ(qj.PartnerNip, "");
  EXPECT_EQ(qj.PartnerShare, 0.0);
  EXPECT_EQ(qj.PartnerPit5lFlag, "");
}

TEST_F(PartnerListTest, CompanyMissingFromTheRegisterIsToldAndNothingIsShown) {
  qj.CompanySymbol = "BRAK";
  // Starts as true, so the check shows that the early end resets it. The script holds the warning
  // and no window, because the list must not appear at all, and the old company address stays.
  qj.DialogAccepted = true;
  qj.CompanyAddress = "(stare)";
  show({s::warning("Uwaga !", "Błąd odczytu bazy : Uzytk_QJ.db")});
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(qj.CompanyAddress, "(stare)");
  EXPECT_FALSE(DM->KprWlasT.isOpen());
}

// ---- print code 205 -------------------------------------------------------------------------------------------

// What the stand-ins saw.
struct Reached {
  // One entry per window reached, in order: the command's name, then for a tax window the
  // FOLDERNIP read from the file and the print code, and for the transfer form the print code and
  // the amount.
  std::vector<std::string> calls;
  double taxDue = 0;
};

// Runs the whole of print code 205 with three commands replaced. The command shows the list,
// writes the chosen partner to the parameter file and opens the tax window; that one leaves the
// tax due in the file, and the command reads it back to decide on the transfer form. With further
// partners it asks whether to go on and starts again from the list.
class PartnersTaxTest : public PartnerListTest {
 protected:
  PartnersTaxTest() {
    const auto taxWindow = [this](const char* name) {
      return [this, name](QWidget*) {
        // As the tax window does: the partner's month and the tax due written back into the file.
        db::Dataset cdsDll;
        ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
        reached_.calls.push_back(std::string(name) + " " + textOf(cdsDll, "FOLDERNIP") + " " +
                                 std::to_string(qj.PrintCode));
        // The values travel through the file, as between the real windows: KWOTA must be saved
        // here, or the command would find no amount when it loads the record again.
        cdsDll.edit();
        cdsDll.setField("NRMC", db::Value(5));
        cdsDll.setField("KWOTA", db::Value(reached_.taxDue));
        SaveParDll(cdsDll, ParamFolderPath());
      };
    };
    // Registered in the constructor body, when the member commands_ already exists, so the
    // registrations fall within its scope. The partner's PIT5L flag decides which of the two tax
    // windows is reached.
    shell::registerCommand(cmd::ShowPit5, taxWindow("ShowPit5"));
    shell::registerCommand(cmd::ShowPit5L, taxWindow("ShowPit5L"));
    shell::registerCommand(cmd::ShowTOPrzelUSH, [this](QWidget*) {
      // The cast drops any fraction, so an amount of 120.0 is noted as "120".
      reached_.calls.push_back("ShowTOPrzelUSH " + std::to_string(qj.PrintCode) + " " +
                               std::to_string(static_cast<int>(qj.TransferAmount)));
    });
    // Begins outside mode 1, so that a later OpenMode of 1 is known to come from the command.
    // Without that mode the list would not hand over the partner.
    qj.OpenMode = 0;
  }
  void run205(const s::Items& items) {
    host_.expect(items);
    // Set for every run, since a PIT-5L partner leaves 206 behind.
    qj.PrintCode = 205;
    RunPrintCode(nullptr);
    EXPECT_EQ(host_.finish(), "");
  }
  // Picks the row that lies `down` steps below the first in FOLDNIP order: choose() is the first
  // partner, choose(2) the third.
  static s::Item choose(int down = 0) {
    s::Items steps;
    for (int i = 0; i < down; ++i) steps.push_back(s::keys("{Down}"));
    steps.push_back(s::click("WybierzBtn"));
    return s::window("TOadruzH", steps);
  }
  static s::Item next(bool yes) { return s::ask(ui::Icon::Warning, "Uwaga !", NextPartnerQuestion, yes); }

  shell::CommandTableScope commands_;
  Reached reached_;
};

TEST_F(PartnersTaxTest, OnePartnerNoTaxDueNoTransferFormButTheCompanyDataWritten) {
  openPartners();
  addPartner("ADAMSKA", "EWA", "4440001111", 100, "0");
  closePartners();
  // A single partner brings no question about the next one, so the script ends with the list.
  run205({choose()});
  EXPECT_EQ(reached_.calls, std::vector<std::string>{"ShowPit5 FIRMA1_4440001111 205"});
  EXPECT_EQ(qj.OpenMode, 1);
  EXPECT_EQ(qj.PartnerCount, 1);
  EXPECT_EQ(qj.PrintCode, 205);
  EXPECT_EQ(qj.TransferAmount, 0.0);
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("NRMC").asInteger(), 5);
  EXPECT_EQ(textOf(cdsDll, "NAZWAU"), "Zakład Usług Księgowych „Żuraw” Spółka z o.o.");
  EXPECT_EQ(textOf(cdsDll, "ADRESU"), "31-019 Kraków Floriańska 12 /3a");
  EXPECT_EQ(textOf(cdsDll, "RACHUNU"), "33 1020 2892 0000 5102 0000 0003");
  EXPECT_EQ(textOf(cdsDll, "URZSKVAT"), "Pierwszy Urząd Skarbowy Kraków");
  EXPECT_EQ(textOf(cdsDll, "URZSKVATRB"), "11 1010 0000 0000 0000 0000 0001");
  EXPECT_EQ(textOf(cdsDll, "URZSKCIT"), "Małopolski Urząd Skarbowy w Krakowie");
  EXPECT_EQ(textOf(cdsDll, "URZSKCITRB"), "22 1010 0000 0000 0000 0000 0002");
  EXPECT_EQ(textOf(cdsDll, "NIPWSP"), "4440001111");
}

TEST_F(PartnersTaxTest, TaxDueOpensTheTransferFormWithTheCodeOfTheDeclaration) {
  openPartners();
  addPartner("ADAMSKA", "EWA", "4440001111", 50, "0");
  addPartner("ZIELIŃSKI", "PIOTR", "5550001111", 50, "1");
  closePartners();
  reached_.taxDue = 120;
  // First ADAMSKA with flag 0: ShowPit5 under code 205 and a transfer of 120. Then, one row down,
  // ZIELIŃSKI with flag 1: the code changes to 206 before ShowPit5L opens, and the transfer form
  // sees 206 too.
  run205({choose(), next(true), choose(1), next(false)});
  EXPECT_EQ(reached_.calls, (std::vector<std::string>{"ShowPit5 FIRMA1_4440001111 205", "ShowTOPrzelUSH 205 120",
                                                      "ShowPit5L FIRMA1_5550001111 206", "ShowTOPrzelUSH 206 120"}));
  // The code of the last declaration stays after the command has ended.
  EXPECT_EQ(qj.PrintCode, 206);
}

TEST_F(PartnersTaxTest, ThreePartnersLoopUntilNoAndACancelledListComputesNothing) {
  openPartners();
  addPartner("ADAMSKA", "EWA", "4440001111", 30, "0");
  addPartner("BORSKI", "JAN", "4450001111", 30, "0");
  addPartner("CEGIELSKA", "ZOFIA", "4460001111", 40, "0");
  closePartners();
  // Four lists but three computations: the first row (444), a cancelled list, the third row (446)
  // and the second (445). Cancelling skips the tax window and still leads to the question, so just
  // the answer No ends the loop. A list shown again starts from its first row, which is why
  // choose(1) gives BORSKI after CEGIELSKA.
  run205({choose(), next(true), s::window("TOadruzH", {s::click("CancelBtn")}), next(true), choose(2), next(true),
          choose(1), next(false)});
  EXPECT_EQ(reached_.calls,
            (std::vector<std::string>{"ShowPit5 FIRMA1_4440001111 205", "ShowPit5 FIRMA1_4460001111 205",
                                      "ShowPit5 FIRMA1_4450001111 205"}));
  EXPECT_EQ(qj.PartnerCount, 3);
}

TEST_F(PartnersTaxTest, NoPartnersIsToldAndNothingIsWritten) {
  run205({s::info("Uwaga !",
                  "Brak danych wspólników.\rW zakładce Firma  wybierz \"Wspólnicy\" i uzupełnij dane wspólników.")});
  EXPECT_TRUE(reached_.calls.empty());
  // The check for partners comes before anything is written, so no parameter file appears.
  EXPECT_FALSE(std::filesystem::exists(parDll()));
  // A year without its partner table: the same.
  partners_.deleteTable();
  run205({s::info("Uwaga !",
                  "Brak danych wspólników.\rW zakładce Firma  wybierz \"Wspólnicy\" i uzupełnij dane wspólników.")});
}

TEST_F(PartnersTaxTest, MissingParameterFileAfterTheTaxWindowEndsTheCommandWithItsError) {
  openPartners();
  addPartner("ADAMSKA", "EWA", "4440001111", 100, "0");
  closePartners();
  shell::registerCommand(cmd::ShowPit5, [this](QWidget*) { std::filesystem::remove(parDll()); });
  host_.expect({choose()});
  qj.PrintCode = 205;
  // The error leaves RunPrintCode, which is why run205 is not used here; finish() still confirms
  // that the list was shown and answered before it.
  EXPECT_THROW(RunPrintCode(nullptr), db::Error);
  EXPECT_EQ(host_.finish(), "");
}

// The record of the tax windows, one element per line with the temporary folder as {ROOT}.
std::string PartnersReadable(std::string packet, const std::string& root) {
  // Goes on from the replaced place; the root must not be empty, or the loop would find a match
  // forever.
  for (std::size_t at = packet.find(root); at != std::string::npos; at = packet.find(root, at))
    packet.replace(at, root.size(), "{ROOT}");
  std::string out;
  for (std::size_t i = 0; i < packet.size(); ++i) {
    out += packet[i];
    // Parts neighbouring tags, so that a differing field shows as its own line.
    if (packet[i] == '>' && i + 1 < packet.size() && packet[i + 1] == '<') out += '\n';
  }
  return out;
}

TEST_F(PartnersTaxTest, PartnerRecordMatchesTheGoldenFile) {
  openPartners();
  addPartner("ZIELIŃSKI", "PIOTR", "5550001111", 40, "1", "5");
  closePartners();
  // Mode 1 makes the list fill the partner's globals, and WritePartnerParams below takes the
  // partner from them, so the choice has to come first.
  qj.OpenMode = 1;
  show({choose()});
  qj.QuarterlyVat = true;  // not part of the partner record
  qj.CitRate = 9;
  WritePartnerParams();
  const std::string golden = std::string(QJP_SOURCE_DIR) + "/tests/app/golden/Par_dll_partner.XML";
  const std::string written = PartnersReadable(ReadFileText(parDll()), folder_.path());
  // As with the company's record, an update run writes the file before comparing, so it agrees
  // with itself.
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) WriteFileText(golden, written);
  EXPECT_EQ(written, ReadFileText(golden)) << "golden file: " << golden;
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  // Null although quarterly VAT is on: this writer leaves the field unassigned, where
  // WriteAddonParams stores 0 or 1.
  EXPECT_TRUE(cdsDll.field("VATmckw").isNull());
  EXPECT_EQ(textOf(cdsDll, "POCZTAU"), "Kraków");
  EXPECT_EQ(textOf(cdsDll, "WOJEWU"), "małopolskie");
  EXPECT_EQ(textOf(cdsDll, "NAZWWSP"), "ZIELIŃSKI  PIOTR");
}

}  // namespace
