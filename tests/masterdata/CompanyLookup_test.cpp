// The business-register look-up of the company backstage view in the running main window, against the local
// stand-in service: the values that differ are copied into the loaded company's register row and into its
// postal-code row, and the company row stays in edit until "&Zapisz" saves it.
#include <gtest/gtest.h>

#include "BirStandIn.h"
#include "CompanyBackstage.h"
#include "MainWindowFixture.h"
#include "ProgramCommands.h"
#include "ShellCommands.h"
#include "QJMain.h"
#include "QJ_GUS.h"
#include "db/table.h"
#include "qjTyp.h"
#include "text/encoding.h"

namespace {

using namespace ui::script;

BirEntity CompanyLookupCompany() {
  BirEntity e;
  e.search = {{"Regon", "18085317700000"},
              {"RegonLink", ""},
              {"Nazwa", "Biuro Rachunkowe Żółw spółka z ograniczoną odpowiedzialnością w Rzeszowie przy Długiej"},
              {"Wojewodztwo", "PODKARPACKIE"},
              {"Powiat", "m. Rzeszów"},
              {"Gmina", "M. Rzeszów"},
              {"Miejscowosc", "Rzeszów"},
              {"KodPocztowy", "35-322"},
              {"Ulica", "ul. Długa"},
              {"Typ", "P"},
              {"SilosID", "6"}};
  e.reportName = "PublDaneRaportPrawna";
  e.report = {{"praw_adSiedzNumerNieruchomosci", "14"}, {"praw_adSiedzNumerLokalu", ""}};
  return e;
}

class CompanyLookup : public apptest::ProgramFolderTest {
 protected:
  CompanyLookup() {
    saved_ = GusSettings;
    GusSettings = service_.settings();
    service_.add("5170359458", CompanyLookupCompany());
  }
  ~CompanyLookup() override {
    GusSettings = saved_;
    ClearGusResults();
  }
  shell::CommandTableScope commands_;
  BirStandIn service_;
  TGUSSettings saved_;
};

// Null and empty text both come back as "", so a check does not depend on which of the two a row
// holds.
std::string fieldText(const db::Dataset& ds, const char* field) {
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

// Runs in stages: put the company into edit, fetch, look at the edited row, at the file and at the
// postal codes, then save and read the file again.
TEST_F(CompanyLookup, DifferingValuesGoIntoTheCompanyAndPostalCodeRowsAndWaitForTheSave) {
  RegisterProgramCommands();
  host_.expect(apptest::FirstRun());
  TfrmMain main(program_.path());
  ASSERT_EQ(host_.finish(), "");
  main.show();

  main.RunCommand("BackstageView");
  main.RunCommand("LayGlownyAdrUzCaption");  // editing the loaded start company
  CompanyBackstage& view = *main.CompanyView();
  ASSERT_TRUE(view.GrDaneAdresowe->isEnabled());
  view.UzytkowT.edit();
  // Typed with dashes. The dialog below must show digits only, the same form under which the
  // fixture registered the company.
  view.UzytkowT.setField("NIP", db::Value("517-035-94-58"));

  // The dialog's script is queued before the command that opens it, and finish() then returns an
  // empty text if all went as expected.
  host_.expect({window("TQjGUSO", {check("cxNIP", "5170359458"), click("cxOKBtn")})});
  main.RunCommand("ButGUS");
  ASSERT_EQ(host_.finish(), "");

  // The expected name is the fetched one in capitals: the first 60 characters go to NAZWA1 and the
  // rest to NAZWA2.
  const std::string name = "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ W RZESZOWIE PRZY DŁUGIEJ";
  ASSERT_TRUE(view.UzytkowT.editing());
  EXPECT_EQ(fieldText(view.UzytkowT, "REGON"), "18085317700000");
  EXPECT_EQ(fieldText(view.UzytkowT, "NAZWA1"), text::left(name, 60));
  EXPECT_EQ(fieldText(view.UzytkowT, "NAZWA2"), text::mid(name, 60));
  EXPECT_EQ(fieldText(view.UzytkowT, "KOD"), "35-322");
  EXPECT_EQ(fieldText(view.UzytkowT, "MIASTO"), "RZESZÓW");
  EXPECT_EQ(fieldText(view.UzytkowT, "ULICA"), "DŁUGA");
  EXPECT_EQ(fieldText(view.UzytkowT, "NRDOM"), "14");
  // The focus is required only while the window is active, since a desktop may refuse to activate
  // it.
  EXPECT_TRUE(view.NIP->hasFocus() || !main.isActiveWindow());
  {
    // Not in the register file yet.
    db::Table file(program_.path() + "/FK/SYSTEM", "Uzytk_QJ.db");
    // A second table object reads the stored row, where the values still being edited in UzytkowT
    // must not appear.
    file.open("");
    ASSERT_TRUE(file.findKey({db::Value("WZOR")}));
    EXPECT_NE(fieldText(file, "KOD"), "35-322");
  }
  {
    // The postal code was added with the fetched post office, county and province.
    db::Table codes(yearFolder(), "Miastau.db");
    // Unlike the company row, the postal code is already in its file at this point, before the
    // save.
    codes.open("");
    ASSERT_TRUE(codes.locate("KOD", db::Value("35-322")));
    EXPECT_EQ(fieldText(codes, "POCZTA"), "RZESZÓW");
    EXPECT_EQ(fieldText(codes, "POWIAT"), "M. RZESZÓW");
    EXPECT_EQ(fieldText(codes, "WOJEW"), "PODKARPACKIE");
  }

  // The same command as at the start: the first call began the edit, this one saves and disables
  // the group again.
  main.RunCommand("LayGlownyAdrUzCaption");  // "&Zapisz"
  EXPECT_EQ(host_.finish(), "");
  EXPECT_FALSE(view.GrDaneAdresowe->isEnabled());
  db::Table file(program_.path() + "/FK/SYSTEM", "Uzytk_QJ.db");
  file.open("");
  ASSERT_TRUE(file.findKey({db::Value("WZOR")}));
  EXPECT_EQ(fieldText(file, "KOD"), "35-322");
  EXPECT_EQ(fieldText(file, "NIP"), "517-035-94-58");
  EXPECT_EQ(fieldText(file, "NAZWA1"), text::left(name, 60));

  main.RunCommand("Powrot");
  // Leaving the view brings the saved values into the program's global state. With no flat number
  // the address ends in a space.
  EXPECT_EQ(qj.CompanyPostCode, "35-322");
  EXPECT_EQ(qj.CompanyAddress, "35-322  RZESZÓW DŁUGA 14 ");
  EXPECT_EQ(host_.finish(), "");
  // Closing the window asks about an archive, so the answer must be queued before close().
  host_.expect({apptest::ArchiveQuestion(program_.path())});
  main.close();
}

}  // namespace
