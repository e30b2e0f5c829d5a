// The contractor register's routines over real table files: one contractor's posted documents across the year
// folders of a range (a folder without headers skipped, the open year's cached headers still applying into the
// open year), the import of contractors from another company's file (folded, padded and reduced symbols,
// existing ones left, the NIP rule, a damaged source stopping with the contractors added before kept) and the
// transfer record compared with its golden file.
#include "ContractorHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "QJ_DM.h"
#include "TempFolder.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;
using db::Value;
using ContractorHistoryRows = std::vector<std::string>;

// One posted or unposted document: posted goes to KSIEGN as 1 or 0 and suma to SUMAD.
struct Header {
  const char* dowod;
  const char* datad;
  const char* symbol;
  int posted;
  double suma;
};

// Writes one year's register. TEKST and DFAKTZ are built from the document number, so a test can
// tell from a listed row which header it came from; DATAZ is the same in each row.
void writeHeaders(const std::string& folder, const std::vector<Header>& headers) {
  fs::create_directories(folder);
  db::Table t(folder, "Rejestrqj.db");
  t.create(qjTables::Rejestrqj());
  t.open("");
  // One transaction around all the appends, committed after the last row.
  db::Transaction together(t);
  int lp = 1;
  for (const Header& h : headers) {
    t.append();
    t.setField("NRLP", Value(lp++));
    t.setField("DOWOD", Value(h.dowod));
    t.setField("DATAD", Value(h.datad));
    t.setField("DSYMBOLKL", Value(h.symbol));
    t.setField("KSIEGN", Value(h.posted));
    t.setField("SUMAD", Value(h.suma));
    t.setField("TEKST", Value(std::string("ZAKUP ") + h.dowod));
    t.setField("DFAKTZ", Value(std::string("FV/") + h.dowod));
    t.setField("DATAR", Value(h.datad));
    t.setField("DATAZ", Value("2099-01-01"));
    t.post();
  }
  together.commit();
}

// Turns each row into one line for comparison. It leaves the dataset at its end, so a caller must
// call first() before reading fields again.
ContractorHistoryRows entries(db::Dataset& m) {
  ContractorHistoryRows out;
  for (m.first(); !m.eof(); m.next())
    out.push_back(m.field("DATA").asString() + "|" + m.field("DOWOD").asString() + "|" + m.field("TEKST1").asString() +
                  "|" + m.field("TEKST2").asString() + "|" + m.field("LICZBA1").asString());
  return out;
}

// Five year folders around the range 2017-03-01 to 2019-02-28. The dates sit on the edges and one
// day outside them, so an off-by-one in the date filter changes the result.
class ContractorEntries : public testing::Test {
 protected:
  ContractorEntries() {
    ResetProgramState();
    // Each year holds documents just outside the range as well, and other contractors' and unposted ones.
    writeHeaders(year("2016"), {{"16-1", "2016-12-31", "ALFA-", 1, 1.0}});
    // 17-1 is dated the day before the range and 17-2 on its first day. 17-3 belongs to another
    // contractor and 17-4 is not posted.
    writeHeaders(year("2017"), {{"17-1", "2017-02-28", "ALFA-", 1, 2.0},
                                {"17-2", "2017-03-01", "ALFA-", 1, 3.0},
                                {"17-3", "2017-06-15", "BETA-", 1, 4.0},
                                {"17-4", "2017-07-01", "ALFA-", 0, 5.0},
                                {"17-5", "2017-12-31", "ALFA-", 1, 6.0}});
    // Written out of date order, so a sorted result must come from the collection itself.
    writeHeaders(year("2018"), {{"18-2", "2018-05-02", "ALFA-", 1, 8.0},
                                {"18-1", "2018-01-10", "alfa-", 1, 7.0},  // another symbol: the case counts
                                {"18-3", "2018-01-09", "ALFA-", 1, 9.5}});
    writeHeaders(year("2019"), {{"19-1", "2019-02-28", "ALFA-", 1, 10.0},
                                {"19-2", "2019-03-01", "ALFA-", 1, 11.0},
                                {"19-3", "2019-01-31", "ALFA-", 0, 12.0}});
    // The date lies inside the range but the folder does not: this document would be listed if all
    // the year folders were read.
    writeHeaders(year("2020"), {{"20-1", "2019-02-01", "ALFA-", 1, 13.0}});
  }

  std::string company() const { return root.path() + "/FK/FIRMA"; }
  std::string year(const char* y) const { return company() + "/" + y; }

  TempFolder root;
  db::Dataset memtbl;
};

// Five of the thirteen headers remain. Two fall out by date within a visited folder, two as
// unposted, two by symbol, and 16-1 and 20-1 lie in folders outside the range.
TEST_F(ContractorEntries, ARangeAcrossThreeYearsReadsEachYearWithTheSameDateFilterSortedByDate) {
  const int n = CollectContractorEntries(memtbl, company(), "ALFA-", "2017-03-01", "2019-02-28").rows;
  const ContractorHistoryRows want{"2017-03-01|17-2|ZAKUP 17-2|FV/17-2|3", "2017-12-31|17-5|ZAKUP 17-5|FV/17-5|6",
                                   "2018-01-09|18-3|ZAKUP 18-3|FV/18-3|9.5", "2018-05-02|18-2|ZAKUP 18-2|FV/18-2|8",
                                   "2019-02-28|19-1|ZAKUP 19-1|FV/19-1|10"};
  EXPECT_EQ(n, 5);
  EXPECT_EQ(entries(memtbl), want);
  // The fields of the in-memory table, in their order.
  EXPECT_EQ(memtbl.fieldNames(),
            (std::vector<std::string>{"ID", "DATA", "DOWOD", "TEKST1", "TEKST2", "TEKST3", "TEKST4", "LICZBA1"}));
  // entries() has run to the end of the dataset, so it must go back to the first row, 17-2.
  memtbl.first();
  EXPECT_EQ(memtbl.field("TEKST3").asString(), "2017-03-01");
  EXPECT_EQ(memtbl.field("TEKST4").asString(), "2099-01-01");
}

// Without the two 2018 rows, three of the five remain. The later calls use the same dataset, and
// its being empty shows that each collection replaces the rows of the one before.
TEST_F(ContractorEntries, AYearWithoutHeadersIsSkippedAndAnEmptyRangeGivesNoRow) {
  fs::remove(year("2018") + "/Rejestrqj.db");
  EXPECT_EQ(CollectContractorEntries(memtbl, company(), "ALFA-", "2017-03-01", "2019-02-28").rows, 3);
  EXPECT_EQ(CollectContractorEntries(memtbl, company(), "ALFA-", "2021-01-01", "2022-12-31").rows, 0);
  EXPECT_TRUE(memtbl.isEmpty());
  // Only unposted documents in the range: nothing is listed.
  EXPECT_EQ(CollectContractorEntries(memtbl, company(), "ALFA-", "2017-07-01", "2017-07-01").rows, 0);
  // A symbol with a quote is a literal, not a filter.
  EXPECT_EQ(CollectContractorEntries(memtbl, company(), "AL'FA", "2017-01-01", "2019-12-31").rows, 0);
}

// Guards the shared NotyRejT table: if the collection left it on another year's folder, the
// pending edit would be applied into the wrong file. So the report runs between post() and
// applyUpdates().
TEST_F(ContractorEntries, ThePendingHeadersOfTheOpenYearStillApplyIntoTheOpenYear) {
  DataModuleScope dataModule;
  // DM is usable here because dataModule was created just above; the reference must not be used
  // after that scope ends.
  TDM& dm = *DM;
  SetTableFolder(dm.NotyRejT, year("2019"));
  dm.OpenClient(dm.cdsNotyRejT);
  ASSERT_TRUE(dm.cdsNotyRejT.locate("DOWOD", Value("19-1")));
  dm.cdsNotyRejT.edit();
  dm.cdsNotyRejT.setField("TEKST", Value("ZMIENIONY PRZED RAPORTEM"));
  // The change is now in the dataset's cache only; the file gets it with applyUpdates further
  // down.
  dm.cdsNotyRejT.post();

  EXPECT_EQ(CollectContractorEntries(memtbl, company(), "ALFA-", "2017-03-01", "2019-02-28").rows, 5);
  EXPECT_EQ(dm.NotyRejT.folder(), year("2019"));
  EXPECT_EQ(dm.cdsNotyRejT.applyUpdates(0), 0);
  EXPECT_EQ(dbtest::rows(year("2019") + "/Rejestrqj.db", "SELECT TEKST FROM Rejestrqj WHERE DOWOD = '19-1'"),
            ContractorHistoryRows{"ZMIENIONY PRZED RAPORTEM"});
  // The edited text must not turn up in any other year, whichever folder the report visited last.
  for (const char* y : {"2016", "2017", "2018", "2020"})
    EXPECT_EQ(dbtest::rows(year(y) + "/Rejestrqj.db",
                           "SELECT COUNT(*) FROM Rejestrqj WHERE TEKST = 'ZMIENIONY PRZED RAPORTEM'"),
              ContractorHistoryRows{"0"})
        << y;
  // Closed here, while the data module still exists and before the fixture removes the folder.
  dm.cdsNotyRejT.close();
  dm.NotyRejT.close();
}

// The space after the house number stays when there is no flat, so the two results differ only in
// the "/3".
TEST(ContractorAddress, TheAddressLineAddsTheFlatOnlyWhenThereIsOne) {
  EXPECT_EQ(ContractorAddressLine("31-019", "Kraków", "Floriańska", "12", "3"), "31-019 Kraków Floriańska 12 /3");
  EXPECT_EQ(ContractorAddressLine("31-019", "Kraków", "Floriańska", "12", ""), "31-019 Kraków Floriańska 12 ");
}

// ---- the import ----------------------------------------------------------------------------------------------

struct Contractor {
  const char* symbol;
  const char* name;
  const char* nip;
};

// Fills fields the import copies as well as KONTOFIRM, GRUPA and OSTDATA, which it must not take
// over. Those three are given values here so that a copied one would show up.
void writeContractors(const std::string& folder, const std::string& file, const std::vector<Contractor>& rows) {
  fs::create_directories(folder);
  db::Table t(folder, file);
  t.create(qjTables::Klienciqj());
  t.open("");
  db::Transaction together(t);
  for (const Contractor& c : rows) {
    t.append();
    t.setField("SYMBOLKL", Value(c.symbol));
    t.setField("NAZWASKR", Value(c.name));
    t.setField("NIP", Value(c.nip));
    t.setField("KOD", Value("00-950"));
    t.setField("MIASTO", Value("Warszawa"));
    t.setField("ULICA", Value("Długa"));
    t.setField("NRDOM", Value("1"));
    t.setField("NRLOK", Value("2"));
    t.setField("NAZWA1", Value(std::string(c.name) + " SPÓŁKA"));
    t.setField("PRZELRACH", Value("11 1111 1111"));
    t.setField("DOPISEK", Value("TOWARY"));
    t.setField("KONTOFIRM", Value("201-OBCE"));
    t.setField("GRUPA", Value(7));
    t.setField("OSTDATA", Value("2018-12-31"));
    t.post();
  }
  together.commit();
}

// The target register starts with two contractors. klienciT is given its place but not opened, so
// ImportContractors receives a closed table; the destructor closes whatever it left open.
class ContractorImport : public testing::Test {
 protected:
  ContractorImport() {
    writeContractors(year(), "Klienciqj.db", {{"AB---", "JUŻ JEST", "111"}, {"DOMYSLNY", "DOMYŚLNY", ""}});
    klienciT.setLocation(year(), "Klienciqj.db");
  }
  ~ContractorImport() override {
    klienciT.close();
    EXPECT_EQ(dbtest::integrity(year() + "/Klienciqj.db"), "ok");
  }
  std::string year() const { return root.path() + "/FK/FIRMA/2019"; }
  // Reads the stored rows sorted by symbol, so the order in which contractors were added does not
  // matter to the comparison.
  ContractorHistoryRows file(const std::string& columns = "SYMBOLKL") const {
    return dbtest::rows(year() + "/Klienciqj.db", "SELECT " + columns + " FROM Klienciqj ORDER BY SYMBOLKL");
  }

  TempFolder root;
  db::Table klienciT;
};

// The imports and the year set-up share one symbol rule; they differ only where nothing usable is left: the
// year set-up keeps "-----", an import gets "" and puts in its own default.
TEST(ContractorImportSymbol, TheImportsAndTheYearSetUpShareOneRuleButForAnEmptyResult) {
  // The rule makes capitals, folds Polish letters, drops characters such as spaces, "/" and ".",
  // and pads to five with "-". "Żuk 1" becomes ZUK1 and then ZUK1-, while KOWALSKI is long enough
  // as it is. A lone "-" is kept and padded, so it gives "-----" in both.
  const std::pair<const char*, const char*> cases[] = {{"ab", "AB---"},
                                                       {"Żuk 1", "ZUK1-"},
                                                       {"KOWALSKI", "KOWALSKI"},
                                                       {"a/b.c", "ABC--"},
                                                       {"źdźbło-7", "ZDZBLO-7"},
                                                       {"-", "-----"},
                                                       {"", ""},
                                                       {"?! /", ""}};
  for (const auto& [source, imported] : cases) {
    EXPECT_EQ(ImportedContractorSymbol(source), imported) << source;
    const std::string converted = ConvertedContractorSymbol(source);
    // *imported is the first character of the expected text, zero for an empty one; only then is
    // "-----" expected.
    EXPECT_EQ(converted, *imported ? std::string(imported) : std::string("-----")) << source;
  }
}

// Two of six source rows enter. The existing AB--- must keep its own name and NIP, and the row
// reduced to LOS-- a second time must not replace the first.
TEST_F(ContractorImport, NewSymbolsEnterWithTheSourceFieldsAndExistingOnesAreLeft) {
  const std::string source = root.path() + "/FK/Inna Firma/2018";
  writeContractors(source, "KlienciQJ.db",
                   {{"ab", "INNY AB", "222"},        // AB---: there already, left as it is
                    {"Łoś", "ŁOŚ I SYN", ""},        // LOS--, the NIP from the symbol before folding
                    {"XY12", "XY", "333-444"},       // XY12-
                    {"Łoś/", "DRUGI ŁOŚ", "444"},    // LOS-- once reduced, read after Łoś: skipped
                    {"", "PUSTY", "666"},            // nothing usable: no symbol, passed over
                    {"?!", "BEZ SYMBOLU", "555"}});  // the same
  const ContractorImportResult r = ImportContractors(klienciT, source + "/KlienciQJ.db");
  // The streamed *r.error is evaluated only when the check fails, so an empty optional is not
  // read.
  EXPECT_FALSE(r.error.has_value()) << *r.error;
  EXPECT_EQ(r.added, 2);
  // Łoś came without a NIP and so gets its source symbol in that field, with the Polish letters
  // kept; XY12 keeps the NIP it had.
  EXPECT_EQ(file("SYMBOLKL, NAZWASKR, NIP"), (ContractorHistoryRows{"AB---|JUŻ JEST|111", "DOMYSLNY|DOMYŚLNY|NULL",
                                                                    "LOS--|ŁOŚ I SYN|Łoś", "XY12-|XY|333-444"}));
  // The copied fields, GRUPA 0 and an empty OSTDATA; the accounts are not taken over.
  EXPECT_EQ(dbtest::rows(year() + "/Klienciqj.db",
                         "SELECT KOD, MIASTO, ULICA, NRDOM, NRLOK, NAZWA1, PRZELRACH, DOPISEK, GRUPA, "
                         "ifnull(OSTDATA, ''), ifnull(KONTOFIRM, '') FROM Klienciqj WHERE SYMBOLKL = 'LOS--'"),
            ContractorHistoryRows{"00-950|Warszawa|Długa|1|2|ŁOŚ I SYN SPÓŁKA|11 1111 1111|TOWARY|0||"});
}

// A text file under a contractor file's name has to give an error in the result, with the register
// unchanged.
TEST_F(ContractorImport, ASourceThatIsNoContractorFileStopsWithItsError) {
  const std::string source = root.path() + "/FK/INNA/2019";
  fs::create_directories(source);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // import opens the file.
  std::ofstream(source + "/Klienci.db") << "to nie jest tabela";
  const ContractorImportResult r = ImportContractors(klienciT, source + "/Klienci.db");
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(file(), (ContractorHistoryRows{"AB---", "DOMYSLNY"}));
}

// Takes a source large enough to be read for a while, destroys its last quarter and checks that
// the rows added before the failure stay in the register.
TEST_F(ContractorImport, ADamagedSourceStopsWhereItFailsAndKeepsTheContractorsAddedBefore) {
  const std::string other = root.path() + "/FK/INNA/2019";
  std::vector<std::string> symbols;
  for (int i = 0; i < 3000; ++i) {
    char symbol[15];
    // Zero-padded to seven characters, so the order by symbol equals the order by number and the
    // import has nothing to pad.
    std::snprintf(symbol, sizeof symbol, "K%06d", i);
    symbols.push_back(symbol);
  }
  std::vector<Contractor> rows;
  // Contractor holds only pointers into symbols. The vector must therefore be complete before
  // c_str() is taken, since its growth could move the strings, and it must outlive rows.
  for (const auto& s : symbols) rows.push_back({s.c_str(), "PRZEDSIĘBIORSTWO HANDLOWO-USŁUGOWE", "1234567890"});
  writeContractors(other, "Klienciqj.db", rows);
  const std::string path = other + "/Klienciqj.db";
  const auto size = fs::file_size(path);
  {
    // Opening for both reading and writing keeps the content; output alone would empty the file.
    // The block closes the stream before the import starts.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // A fixed seed gives the same bytes in each run, so the damage is repeatable.
    std::mt19937 noise(7);
    f.seekp(static_cast<std::streamoff>(size * 3 / 4));
    for (auto i = size * 3 / 4; i < size; ++i) f.put(static_cast<char>(noise()));
  }
  const ContractorImportResult r = ImportContractors(klienciT, path);
  ASSERT_TRUE(r.error.has_value());
  // Only bounds are checked, because the exact number depends on where the damaged part of the
  // file is first needed.
  EXPECT_GT(r.added, 0);
  EXPECT_LT(r.added, 3000);
  const ContractorHistoryRows got = file();
  // The 2 is for the contractors the fixture wrote, which stay beside the imported ones.
  ASSERT_EQ(got.size(), 2u + static_cast<std::size_t>(r.added));
  // The K symbols sort after AB--- and DOMYSLNY, so the last row is the last one added. After 100
  // additions it would be K000099, which together with the count shows that none was left out on
  // the way.
  EXPECT_EQ(got.back(), symbols[static_cast<std::size_t>(r.added) - 1]);
  // The message is checked in pieces, since the error's own words may vary; the register's name
  // and the full source path must both be in it.
  const std::string text = ContractorImportErrorText(*r.error, "Klienciqj.db", path);
  EXPECT_NE(text.find("\r\rProblem podczas próby zapisu do zbioru : Klienciqj.db\r\r"), std::string::npos);
  EXPECT_NE(text.find("Można importować tylko z plików utworzonych w programach \r"), std::string::npos);
  EXPECT_NE(text.find("\rSprawdź poprawność wczytywanego zbioru : " + path), std::string::npos);
}

// ---- the transfer record ---------------------------------------------------------------------------------------

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The record takes its company data from the global qj, so the state is reset first and each value
// it needs is set here.
TEST(TransferRecord, TheRecordCarriesThePayeeTheCompanyAndAZeroAmountLikeItsGoldenFile) {
  ResetProgramState();
  TempFolder root;
  qj.CurrentMonth = 7;
  qj.CompanyName1 = "Zakład Usług Księgowych „Żuraw”";
  qj.CompanyAddress = "31-019 Kraków Floriańska 12";
  qj.CompanyBankAccount = "11 1010 0000 0000 0000 0000 0001";
  // The name holds "&", "<" and ">", which XML must escape, and Polish letters, so the golden file
  // pins the escaping and the encoding as well.
  const TransferPayee payee{"ŁOŚ & SYN <HURT>", ContractorAddressLine("00-950", "Warszawa", "Długa", "1", "2"),
                            "22 2020 0000 0000 0000 0000 0002"};
  db::Dataset cdsDll;
  SaveTransferRecord(cdsDll, payee, {qj.CurrentMonth, qj.CompanyName1, qj.CompanyAddress, qj.CompanyBankAccount},
                     root.path());
  // The dataset is only a means of writing the file: the routine opens it itself and must leave it
  // closed.
  EXPECT_FALSE(cdsDll.isOpen());
  const std::string written = slurp(root.path() + "/Par_dll.XML");
  const std::string golden = slurp(std::string(GOLDEN_DIR) + "/Par_dll_przelew.XML");
  // Compares the whole text, so a change in field order, spacing or encoding fails the test, not
  // only a change in values.
  EXPECT_EQ(written, golden);
}

}  // namespace
