// The parameter file Par_dll.XML on a real program folder: the record WriteAddonParams writes for a fixed company
// and period against the committed golden file, the record read back by the reader, the values that follow the
// company's and the year's settings, and a company missing from the register.
#include "ParDll.h"
#include "ParDllUi.h"

#include <cstdlib>

#include "AddonFixture.h"
#include "db/packet.h"
#include "sys/files.h"

namespace {

// Stands in for the message box: it stores the caption and text of a warning instead of showing
// it, so that a test can check that none came, or exactly which one.
struct Warnings {
  std::vector<std::pair<std::string, std::string>> shown;
  // The returned function holds this object's address, so the object must outlive the calls.
  // Passing Warnings().prompt() straight into WriteAddonParams is fine, since the temporary lives
  // until the whole expression ends; a prompt kept in a variable from such a temporary would
  // dangle.
  WarningPrompt prompt() {
    return [this](const std::string& c, const std::string& t) { shown.emplace_back(c, t); };
  }
};

// The packet with one element per line, and the temporary folder written as {ROOT}: the form the golden file
// is kept in, so that a difference shows as the line of the field that differs.
std::string Readable(std::string packet, const std::string& root) {
  // The search goes on from the place just replaced, which ends because {ROOT} does not contain
  // the folder's path. The root must not be empty: an empty string is found at every position and
  // the loop would not stop.
  for (std::size_t at = packet.find(root); at != std::string::npos; at = packet.find(root, at))
    packet.replace(at, root.size(), "{ROOT}");
  std::string out;
  for (std::size_t i = 0; i < packet.size(); ++i) {
    out += packet[i];
    // Breaks the line just where one tag directly follows another: <A/><B/> becomes two lines,
    // while <A>x</A> stays on one because text stands between its tags.
    if (packet[i] == '>' && i + 1 < packet.size() && packet[i + 1] == '<') out += '\n';
  }
  return out;
}

// Points into the source tree, so an update run rewrites the committed file itself.
const std::string GoldenPath = std::string(QJP_SOURCE_DIR) + "/tests/app/golden/Par_dll.XML";

class ParDllTest : public AddonFixture {};

TEST_F(ParDllTest, WrittenRecordMatchesTheGoldenFile) {
  // The comparison takes in the whole packet, so these program-wide values are fixed before the
  // record is written.
  qj.PrintCode = 203;
  qj.AddonGroup = 10;
  qj.JpkMode = 0;
  Warnings w;
  ASSERT_TRUE(WriteAddonParams(w.prompt()));
  EXPECT_TRUE(w.shown.empty());

  const std::string written = Readable(ReadFileText(parDll()), folder_.path());
  // With the variable set, the golden file is rewritten first and the comparison below then agrees
  // with it; the change is to be judged by the difference in the committed file.
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) WriteFileText(GoldenPath, written);
  EXPECT_EQ(written, ReadFileText(GoldenPath)) << "golden file: " << GoldenPath;
}

TEST_F(ParDllTest, ReaderLoadsTheRecordWritten) {
  qj.PrintCode = 211;
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));

  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  ASSERT_EQ(cdsDll.recordCount(), 1);
  // Adding or removing a field of the record changes this count as well as the golden file.
  ASSERT_EQ(cdsDll.fieldCount(), 63);
  EXPECT_EQ(cdsDll.field("NAZWAU").asString(), "Zakład Usług Księgowych „Żuraw” Spółka z o.o.");
  EXPECT_EQ(cdsDll.field("ADRESU").asString(), "31-019  Kraków Floriańska 12 /3a");
  EXPECT_EQ(cdsDll.field("WOJEWU").asString(), "małopolskie");
  // The digits of the company's NIP: 123-456-32 18 in the field NIPU becomes 1234563218 here.
  EXPECT_EQ(cdsDll.field("NipBezPar").asString(), "1234563218");
  EXPECT_EQ(cdsDll.field("SCIEZKABAZ").asString(), sys::joinPath(qj.CompanyFolder, "2019"));
  EXPECT_EQ(cdsDll.field("SCIEZKASYS").asString(), qj.ProgramFolder);
  EXPECT_EQ(cdsDll.field("DATAOD").asString(), "2019-01-01");
  EXPECT_EQ(cdsDll.field("DATADO").asString(), "2019-06-30");
  // The print code set at the start of the test comes back in this field.
  EXPECT_EQ(cdsDll.field("NrWDR").asInteger(), 211);
  EXPECT_EQ(cdsDll.field("STCIT").asFloat(), 9.0);
  EXPECT_EQ(cdsDll.field("Celzloz").asInteger(), 1);
  EXPECT_EQ(cdsDll.field("Zprogramu").asString(), "QJP");
  // Unassigned, and the empty ones: null.
  for (const char* name :
       {"NAZWWSP", "FOLDERNIP", "NIPWSP", "RegonWsp", "UDZIAL", "KodKraju", "MiejsceDzial", "RodzDzial", "EmailU",
        "Rozsz", "NAZWAODB", "ADRESODB", "RACHODB", "SYSTEM", "Tytulem", "TytulemCd"})
    EXPECT_TRUE(cdsDll.field(name).isNull()) << name;
}

TEST_F(ParDllTest, ProgramWideStateSetOnTheWay) {
  // Emptied first, so that the values found afterwards can come from nowhere but the call.
  qj.ParamFolder.clear();
  qj.NipDigits.clear();
  qj.VatPayerCode.clear();
  qj.CitRate = 0;
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  EXPECT_EQ(qj.ParamFolder, ParamFolderPath());
  EXPECT_EQ(qj.CompanyPostCode, "31-019");
  EXPECT_EQ(qj.NipDigits, "1234563218");
  EXPECT_EQ(qj.VatPayerCode, "0");
  EXPECT_EQ(qj.PayerSurname, "Łęcki");
  EXPECT_EQ(qj.PayerFirstName, "Jan");
  EXPECT_EQ(qj.PayerBirthDate, "1970-05-17");
  EXPECT_EQ(qj.YearCitRate, 9.0);
  EXPECT_EQ(qj.CitRate, 9.0);
  EXPECT_EQ(qj.DataFolderSuffix, "");
  EXPECT_EQ(qj.DataFolderPath, yearFolder());
}

TEST_F(ParDllTest, QuarterlyVatAndTheGroupOfTheLastRegisterCommand) {
  db::Dataset cdsDll;
  qj.QuarterlyVat = true;
  qj.AddonGroup = 10;
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("VATmckw").asInteger(), 1);
  EXPECT_EQ(cdsDll.field("GrDOW").asInteger(), 10);

  // The second write goes over the file of the first, so 1 and 10 must be replaced by zeros, not
  // left standing.
  qj.QuarterlyVat = false;
  qj.AddonGroup = 0;
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("VATmckw").asInteger(), 0);
  // Monthly VAT is a stored 0, which is told apart here from a field left null.
  EXPECT_FALSE(cdsDll.field("VATmckw").isNull());
  EXPECT_EQ(cdsDll.field("GrDOW").asInteger(), 0);
}

TEST_F(ParDllTest, YearWithoutItsParameterRowGivesRateZeroAndCitRate19) {
  // The first pass removes the row of 2019 and the second the whole table; both must end alike,
  // without a warning stopping the write.
  for (const bool tableMissing : {false, true}) {
    db::Table p(yearFolder(), "Paramqj.db");
    if (tableMissing) {
      p.deleteTable();
    } else {
      p.open("");
      ASSERT_TRUE(p.findKey({db::Value("2019")}));
      p.remove();
      p.close();
    }
    // Set again in each pass, so that the result of the first cannot satisfy the checks of the
    // second.
    qj.YearCitRate = 5;
    qj.CitRate = 5;
    ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
    // The two rates part here: the year's rate becomes 0 and goes into STCIT, while the program's
    // own rate falls back to 19. With the row present both were 9.
    EXPECT_EQ(qj.YearCitRate, 0.0);
    EXPECT_EQ(qj.CitRate, 19.0);
    db::Dataset cdsDll;
    ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
    EXPECT_EQ(cdsDll.field("STCIT").asFloat(), 0.0);
    EXPECT_FALSE(cdsDll.field("STCIT").isNull());
  }
}

TEST_F(ParDllTest, PostCodeNotInTheYearsTableLeavesTheRegionEmpty) {
  db::Table m(yearFolder(), "Miastau.db");
  // With the whole table gone no code can be found. The code itself still reaches the record, and
  // the three fields that depend on the look-up stay null.
  m.deleteTable();
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("KODP").asString(), "31-019");
  EXPECT_TRUE(cdsDll.field("WOJEWU").isNull());
  EXPECT_TRUE(cdsDll.field("POWIATU").isNull());
  EXPECT_TRUE(cdsDll.field("POCZTAU").isNull());
}

TEST_F(ParDllTest, CompanyMissingFromTheRegisterWarnsAndKeepsThePreviousFile) {
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  const std::string before = ReadFileText(parDll());

  // The other month would make a newly written file differ from the old one, and the marks in the
  // globals below show that the refusal comes before they are assigned.
  qj.CompanySymbol = "INNA";
  qj.CurrentMonth = 7;
  qj.ParamFolder = "unchanged";
  qj.NipDigits = "unchanged";
  qj.CitRate = 33;
  Warnings w;
  EXPECT_FALSE(WriteAddonParams(w.prompt()));
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0], std::make_pair(std::string("Uwaga !"), std::string("Brak danych użytkownika.")));
  EXPECT_EQ(ReadFileText(parDll()), before);
  EXPECT_EQ(qj.ParamFolder, "unchanged");
  EXPECT_EQ(qj.NipDigits, "unchanged");
  EXPECT_EQ(qj.CitRate, 33.0);
}

TEST_F(ParDllTest, ReaderWithoutAFileOrWithoutARecord) {
  db::Dataset cdsDll;
  // An absent file is an ordinary false, not an exception, and leaves the dataset closed.
  EXPECT_FALSE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_FALSE(cdsDll.isOpen());

  // A file of the right fields but no record: nothing to work with either.
  NewParDllRecord(cdsDll);
  // Drops the record just begun, so the saved packet has the fields and no rows.
  cdsDll.cancel();
  db::savePacket(cdsDll, parDll());
  EXPECT_FALSE(LoadParDll(cdsDll, ParamFolderPath()));

  WriteFileText(parDll(), "<DATAPACKET");
  // A damaged packet throws, unlike an absent or empty one, so callers have to expect both ways of
  // failing.
  EXPECT_THROW(LoadParDll(cdsDll, ParamFolderPath()), db::Error);
}

TEST_F(ParDllTest, OtherWritersChangeTheRecordThroughLoadAndSave) {
  ASSERT_TRUE(WriteAddonParams(Warnings().prompt()));
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  cdsDll.edit();
  cdsDll.setField("NRMC", 5);
  cdsDll.setField("KWOTA", 1234.5);
  // Called with the edit still open: the save takes in the pending values and closes the dataset,
  // which must be loaded again before further use.
  SaveParDll(cdsDll, ParamFolderPath());
  EXPECT_FALSE(cdsDll.isOpen());
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("NRMC").asInteger(), 5);
  EXPECT_EQ(cdsDll.field("KWOTA").asFloat(), 1234.5);
  // A field that was not edited survives the round trip.
  EXPECT_EQ(cdsDll.field("NIPU").asString(), "123-456-32 18");
}

}  // namespace
