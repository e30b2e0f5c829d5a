// The keyed-text document import over a real year: the reader's tags, slots and values, the files it refuses
// (their place named, nothing written), the documents, contractors, sub-accounts, accounts and postal codes it
// adds and the defaults it puts in, the company and year checks, a second run that adds nothing, a write that
// fails half way, and the same names from the three code pages a sending program may write.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ContractorRegister.h"
#include "ImportFile.h"
#include "JournalYear.h"
#include "KeyedTextImport.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/faults.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

using Slots = std::vector<std::pair<int, std::string>>;

std::string KeyedLine(int slot, const std::string& value) {
  return "[" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) + " pole]" + value + ";\r\n";
}

std::string Document(const Slots& given) {
  std::string d = "[NOWY]\r\n";
  for (const auto& [slot, value] : given) d += KeyedLine(slot, value);
  return d + "[KONIEC NOWY]\r\n";
}

std::string File(const std::vector<std::string>& documents, const std::string& nip = "1234563218",
                 const std::string& year = "2019", const std::string& end = "[KONIEC]\r\n") {
  std::string f = "[UZYTKOWNIK]\r\n" + KeyedLine(1, nip) + KeyedLine(2, year) + "[KONIEC UZYTKOWNIK]\r\n";
  for (const std::string& d : documents) f += d;
  return f + end;
}

// A sale of group 10 numbered 123 with the suffix SPI in March: contractor "ab", postal code 31-019 of Kraków.
Slots Sale(const Slots& more = {}) {
  Slots s{{10, "10"},       {12, "123"},        {13, "SPI"},    {14, "FV 123/2019"},   {15, "20190315"},
          {17, "20190329"}, {18, "Towary"},     {30, "ab"},     {31, "526-000-12-46"}, {32, "ALFA"},
          {33, "Alfa"},     {34, "Sp. z o.o."}, {35, "Kraków"}, {36, "Floriańska"},    {37, "12"},
          {50, "31-019"},   {51, "Kraków"},     {60, "12345"},  {61, "2839"}};
  for (const auto& [slot, value] : more) {
    bool replaced = false;
    for (auto& [k, v] : s)
      if (k == slot) v = value, replaced = true;
    if (!replaced) s.emplace_back(slot, value);
  }
  return s;
}

class KeyedImport : public testing::Test {
 protected:
  KeyedImport() {
    year_.yearFolder = y_.yearFolder();
    year_.yearText = "2019";
    year_.companySymbol = "WZOR";
    year_.companyNip = "123 456 32 18";  // typed with blanks in the register
    year_.operatorSymbol = "01";
    year_.receivablesPrefix = "200";
    year_.payablesPrefix = "2010";
    year_.defaultPostCode = "00-001";
    year_.nrlpCounter = qj.NrlpCounter;
    year_.nrlpDataCounter = qj.NrlpDataCounter;
    year_.postingIdCounter = qj.PostingIdCounter;
  }

  // Runs the import of `bytes`; the boxes shown, each "caption|text".
  std::vector<std::string> run(const std::string& bytes, imports::KeyedImportResult* out = nullptr) {
    const std::string path = files_.file("WZOR_F_IMP.TXT");
    sys::writeFileBytes(path, bytes);
    std::vector<std::string> shown;
    const imports::KeyedImportResult r = imports::ImportKeyedFile(
        path, year_, [&](const std::string& c, const std::string& t) { shown.push_back(c + "|" + t); });
    if (out) *out = r;
    return shown;
  }

  std::string stored(const std::string& file, const std::string& sql) { return y_.stored(file, sql); }

  // Every row of the five tables the import writes.
  std::vector<std::string> tables() {
    std::vector<std::string> all;
    for (const char* t : {"Rejestrqj", "Notyqj", "Klienciqj", "Kontaqj", "Miastau"}) {
      const std::string path = y_.yearFolder() + "/" + t + ".db";
      for (const std::string& r : dbtest::rows(path, std::string("SELECT * FROM ") + t + " ORDER BY 1"))
        all.push_back(std::string(t) + ":" + r);
      EXPECT_EQ(dbtest::integrity(path), "ok") << t;
    }
    return all;
  }

  JournalYear y_;
  TempFolder files_;
  imports::KeyedImportYear year_;
};

}  // namespace

TEST(KeyedFile, TagsSlotsAndValuesAsTheLinesGiveThem) {
  const std::vector<sys::TextLine> lines{{1, "[UZYTKOWNIK] eksport"},   {2, "[01 NIP firmy]1234563218;"},
                                         {3, "[02 rok]2019;"},          {4, "[KONIEC UZYTKOWNIK]"},
                                         {5, "linia pomiędzy blokami"}, {6, "[NOWY]"},
                                         {7, "[14 faktura]FV]1;x;"},    {8, "[18 opis]bez średnika"},
                                         {9, "[32 nazwa]PIERWSZA;"},    {10, "[15 data]20190315;"},
                                         {11, "[32 nazwa]DRUGA;"},      {12, "[12 nr]7;"},
                                         {13, "[KONIEC NOWY]"},         {14, "[NOWY]"},
                                         {15, "[15 data]20190401;"},    {16, "[12 nr]8;"},
                                         {17, "[KONIEC NOWY]"},         {18, "[KONIEC]"},
                                         {19, "po końcu: pomijane"}};
  const imports::KeyedRead r = imports::ReadKeyedFile(lines, "X_IMP.TXT");
  ASSERT_TRUE(r.file) << r.refusal;
  EXPECT_TRUE(r.file->ended);
  EXPECT_EQ(r.file->user.values[1], "1234563218");
  ASSERT_EQ(r.file->documents.size(), 2U);
  const imports::KeyedBlock& d = r.file->documents[0];
  EXPECT_EQ(d.line, 6U);
  EXPECT_EQ(d.values[14], "FV]1");   // to the first ";" after the tag's "]"
  EXPECT_EQ(d.values[18], "");       // no ";": empty
  EXPECT_EQ(d.values[32], "DRUGA");  // a later line of the slot replaces the earlier
  EXPECT_EQ(d.lines[32], 11U);
  // Every slot is cleared at the next block.
  EXPECT_EQ(r.file->documents[1].values[32], "");
  EXPECT_EQ(r.file->documents[1].values[15], "20190401");
}

TEST_F(KeyedImport, AFileThatCannotBeImportedWholeIsRefusedWithItsPlaceAndNothingIsWritten) {
  const std::vector<std::string> before = tables();
  const std::string good = Document(Sale());
  struct Case {
    const char* what;
    std::string file;
    std::string place;  // the refusal holds it
  };
  const std::vector<Case> cases{
      {"no header", "[UZYTKOWNIKX\r\n" + File({good}).substr(14), std::string("Uwaga !|") + imports::KeyedNoHeaderText},
      {"a tag without a slot", File({good, "[NOWY]\r\n[x1 zle]1;\r\n[KONIEC NOWY]\r\n"}), "Wiersz : 27   Pole : \r"},
      {"slot 00", File({good, Document({{15, "20190301"}, {0, "x"}})}), "Wiersz : 28   Pole : 00\r"},
      {"no calendar day", File({good, Document(Sale({{15, "20190230"}}))}), "Pole : 15\r"},
      {"an amount that is no whole number", File({good, Document(Sale({{63, "12,50"}}))}), "Pole : 63\r"},
      // A whole number beyond the limit is refused for the limit alone.
      {"an amount beyond 70 000 000 000 000,00", File({good, Document(Sale({{64, "7000000000000001"}}))}),
       "Pole : 64\r\rKwota nie może przekroczyć 70 000 000 000 000,00 zł (7000000000000000 groszy) : "
       "\"7000000000000001\"\r\rImport"},
      {"a sequence of six digits", File({good, Document(Sale({{12, "123456"}}))}), "Pole : 12\r"},
      {"a number longer than fifteen", File({good, Document(Sale({{13, "SPIX"}}))}), "Pole : 13\r"},
      {"a block cut off", File({good, "[NOWY]\r\n" + KeyedLine(15, "20190301")}, "1234563218", "2019", ""),
       "Wiersz : 27   Pole : \r"},
      {"an empty line in the middle", File({good, "\r\n", good}), "Wiersz : 26   Pole : \r"},
      // An empty file is said to be empty, not to lack its header.
      {"a file of 0 bytes", "", "Uwaga !|" + imports::EmptyFileMessage("WZOR_F_IMP.TXT")},
      {"a file of blank lines", "\r\n  \r\n\t\r\n", "Uwaga !|" + imports::EmptyFileMessage("WZOR_F_IMP.TXT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> shown = run(c.file);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NE(shown[0].find(c.place), std::string::npos) << shown[0];
    EXPECT_EQ(tables(), before);
  }
}

// An amount slot the reader takes is kept as the amount reader reads it, so that the file checked and the amounts
// written agree: a no-break blank (U+00A0 or U+202F) before the digits, blanks around them, a "+" or leading
// zeros leave the whole grosze.
TEST_F(KeyedImport, AnAmountSlotIsKeptAsTheAmountReaderReadsItAndWrittenSo) {
  const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF";
  const struct {
    std::string given;
    const char* kept;
    const char* stored;  // D1VAT22
  } cases[] = {
      {nbsp + "2839", "2839", "28.39"},
      {narrow + "2839", "2839", "28.39"},
      {" -150 ", "-150", "-1.5"},
      {"+0012", "12", "0.12"},
      {"", "", "0.0"},
  };
  int sequence = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const std::string number = std::to_string(++sequence);
    const std::string bytes = File({Document(Sale({{12, number}, {61, c.given}}))});
    std::vector<sys::TextLine> lines;
    std::size_t n = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      lines.push_back({++n, bytes.substr(at, end - at)});
      at = end + 2;
    }
    const imports::KeyedRead r = imports::ReadKeyedFile(lines, "X_F_IMP.TXT");
    ASSERT_TRUE(r.file) << r.refusal;
    EXPECT_EQ(r.file->documents.at(0).values[61], c.kept);
    run(bytes);
    EXPECT_EQ(stored("Rejestrqj.db", "SELECT D1VAT22 FROM Rejestrqj WHERE DOWOD = '10-03-00" + number + "-SPI'"),
              c.stored);
  }
}

TEST_F(KeyedImport, NewDocumentsWithTheirContractorsSubAccountsAccountsAndPostCodes) {
  imports::KeyedImportResult r;
  const std::vector<std::string> shown =
      run(File({Document(Sale()),
                Document(Sale({{10, "20"},
                               {12, "7"},
                               {13, "ZKP"},
                               {15, "20190320"},
                               {17, ""},
                               {30, "XY-1"},
                               {32, "XY"},
                               {60, "100"},
                               {61, ""}})),
                Document(Sale({{10, "70"}, {12, "1"}, {13, "NSI"}, {15, "20190401"}, {30, "Gamma"}, {32, "GAMMA"}}))}),
          &r);
  // The three new contractors carry one NIP in one town: the two after the first are named in one warning before
  // the closing box, and added all the same.
  const std::vector<SharedNip> shared{{"XY-1-", "526-000-12-46", "AB---"}, {"GAMMA", "526-000-12-46", "AB---"}};
  EXPECT_EQ(shown, (std::vector<std::string>{"UWAGA !|" + SharedNipsText(shared),
                                             std::string("Uwaga !|") + imports::KeyedImportDoneText()}));
  EXPECT_EQ(r.added, 3);
  EXPECT_EQ(r.nrlpCounter, year_.nrlpCounter + 3);
  EXPECT_EQ(r.nrlpDataCounter, year_.nrlpDataCounter + 3);
  EXPECT_EQ(r.docNumber, "70-04-00001-NSI");
  EXPECT_EQ(r.contractorSymbol, "GAMMA");

  EXPECT_EQ(
      stored("Rejestrqj.db",
             "SELECT DOWOD || '|' || KSIEGN || '|' || DATAD || '|' || DATAR || '|' || ifnull(DATAZ, '') || '|' || "
             "TEKST || '|' || DFAKTZ || '|' || DSYMBOLKL || '|' || D1NETTO22 || '|' || D1VAT22 || '|' || DYSP "
             "FROM Rejestrqj WHERE DOWOD = '10-03-00123-SPI'"),
      "10-03-00123-SPI|0|2019-03-15|2019-03-15|2019-03-29|FV 123/2019*Towary|FV 123/2019|AB---|123.45|28.39|01");
  EXPECT_EQ(stored("Rejestrqj.db",
                   "SELECT ifnull(DATAZ, '') || '|' || D1VAT22 FROM Rejestrqj WHERE DOWOD = "
                   "'20-03-00007-ZKP'"),
            "|0.0");
  EXPECT_EQ(stored("Notyqj.db",
                   "SELECT group_concat(IDNOTY || ' ' || DOWOD || ' ' || DATA || ' ' || LP, ',') FROM "
                   "(SELECT * FROM Notyqj WHERE IDNOTY > " +
                       std::to_string(year_.postingIdCounter) + " ORDER BY IDNOTY)"),
            std::to_string(r.postingIdCounter - 2) + " 10-03-00123-SPI 2019-03-15 1," +
                std::to_string(r.postingIdCounter - 1) + " 20-03-00007-ZKP 2019-03-20 1," +
                std::to_string(r.postingIdCounter) + " 70-04-00001-NSI 2019-04-01 1");
  // Sales on the receivables side, the purchase on the payables side with the prefix's first three characters.
  EXPECT_EQ(stored("Klienciqj.db",
                   "SELECT group_concat(SYMBOLKL || ' ' || ifnull(KONTODBIO, '-') || ' ' || "
                   "ifnull(KONTOFIRM, '-') || ' ' || NAZWA1 || ' ' || KOD, ',') FROM (SELECT * FROM "
                   "Klienciqj WHERE SYMBOLKL IN ('AB---', 'XY-1-', 'GAMMA') ORDER BY SYMBOLKL)"),
            "AB--- 200-AB - Alfa Sp. z o.o. 31-019,GAMMA 200-GAMMA - Alfa Sp. z o.o. 31-019,"
            "XY-1- - 201-XY1 Alfa Sp. z o.o. 31-019");
  EXPECT_EQ(stored("Kontaqj.db",
                   "SELECT group_concat(SYMBOL || ' ' || NAZWA || ' ' || GRP || ' ' || STANWN, ',') "
                   "FROM (SELECT * FROM Kontaqj WHERE SYMBOL IN ('200-AB', '201-XY1', '200-GAMMA') "
                   "ORDER BY SYMBOL)"),
            "200-AB ALFA 00 0.0,200-GAMMA GAMMA 00 0.0,201-XY1 XY 00 0.0");
  EXPECT_EQ(stored("Miastau.db", "SELECT POCZTA FROM Miastau WHERE KOD = '31-019'"), "Kraków");

  // The same file again: nothing new, nothing changed, the counters where they were.
  const std::vector<std::string> after = tables();
  year_.nrlpCounter = r.nrlpCounter;
  year_.nrlpDataCounter = r.nrlpDataCounter;
  year_.postingIdCounter = r.postingIdCounter;
  imports::KeyedImportResult again;
  EXPECT_EQ(run(File({Document(Sale())}), &again),
            std::vector<std::string>{std::string("Uwaga !|") + imports::KeyedNothingNewText()});
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.nrlpCounter, r.nrlpCounter);
  EXPECT_EQ(again.postingIdCounter, r.postingIdCounter);
  EXPECT_EQ(tables(), after);
}

TEST_F(KeyedImport, DefaultsPutInWithTheirWarningsAndAnExistingContractorLeftAsItIs) {
  y_.addContractor("BETA-", 0, 0,
                   {{"NAZWA1", db::Value(std::string("Beta stara"))}, {"KOD", db::Value(std::string("11-111"))}});
  y_.applyAll();
  const std::vector<std::string> shown = run(File({Document(Sale({{30, "beta"}, {50, ""}})),
                                                   Document(Sale({{12, "124"}, {30, "??"}, {50, "99-999"}, {51, ""}})),
                                                   Document(Sale({{12, "125"}, {30, "ąę"}}))}));
  const std::vector<std::string> expected{
      "Uwaga !|Błąd - Brak lub niepoprawny kod pocztowy : \rprogram podstawi domyślny kod pocztowy.",
      "Uwaga !|Błąd - Brak lub niepoprawna nazwa poczty\rprogram podstawi domyślną pocztę.",
      "Uwaga błąd!|Brak lub niepoprawny symbol kontrahenta : \"\"\rprogram podstawi domyślny zapis : \"DOMYSLNY\"",
      std::string("Uwaga !|") + imports::KeyedImportDoneText()};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(stored("Klienciqj.db", "SELECT NAZWA1 || ' ' || KOD FROM Klienciqj WHERE SYMBOLKL = 'BETA-'"),
            "Beta stara 11-111");
  EXPECT_EQ(stored("Klienciqj.db", "SELECT KOD FROM Klienciqj WHERE SYMBOLKL = 'DOMYSLNY'"), "00-001");
  EXPECT_EQ(stored("Klienciqj.db", "SELECT KONTODBIO FROM Klienciqj WHERE SYMBOLKL = 'AE---'"), "200-AE");
  EXPECT_EQ(stored("Miastau.db", "SELECT COUNT(*) FROM Miastau WHERE KOD = '99-999'"), "0");
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT DSYMBOLKL FROM Rejestrqj WHERE DOWOD = '10-03-00124-SPI'"), "DOMYSLNY");
}

TEST_F(KeyedImport, AnotherCompanyOrYearIsRefusedAndAFileWithoutTheEndIsWarnedAbout) {
  const std::vector<std::string> before = tables();
  EXPECT_EQ(run(File({Document(Sale())}, "526-025-02-74")),
            std::vector<std::string>{"Uwaga !|" +
                                     imports::KeyedOtherCompanyText("WZOR", "1234563218", "2019", "526-025-02-74")});
  EXPECT_EQ(run(File({Document(Sale())}, "1234563218", "2018")),
            std::vector<std::string>{"Uwaga !|" +
                                     imports::KeyedOtherYearText("WZOR", "1234563218", "2019", "1234563218", "2018")});
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(run(File({Document(Sale())}, "1234563218", "2019", "\r\n\r\n")),
            (std::vector<std::string>{std::string("Uwaga !|") + imports::KeyedEmptyLineText,
                                      std::string("Uwaga !|") + imports::KeyedImportDoneText()}));
}

// The company's own NIP however the file writes it (dashes, blanks, a leading "PL") is this company.
TEST_F(KeyedImport, TheCompanysNipWrittenOtherwiseIsThisCompany) {
  EXPECT_EQ(run(File({Document(Sale())}, "PL 123-456-32-18")),
            std::vector<std::string>{std::string("Uwaga !|") + imports::KeyedImportDoneText()});
  EXPECT_EQ(stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD = '10-03-00123-SPI'"), "1");
}

TEST_F(KeyedImport, AWriteThatFailsHalfWayLeavesEveryTableAsItWas) {
  const std::vector<std::string> before = tables();
  const std::string file = File({Document(Sale()), Document(Sale({{12, "124"}, {30, "NOWY2"}, {50, "22-222"}}))});
  for (const int okWrites : {0, 2, 5, 8}) {
    SCOPED_TRACE(okWrites);
    const db::faults::ScopedFault fault(okWrites, db::faults::Fault::DiskFull);
    EXPECT_THROW(run(file), db::Error);
    EXPECT_EQ(tables(), before);
  }
}

// The Polish letters in the DOS programs' code page, for a file written as such a program writes it.
std::string ToMazovia(const std::string& utf8) {
  const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  const char* bytes = "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1";
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i++];
      continue;
    }
    const std::string letter = utf8.substr(i, 2);  // every Polish letter takes two bytes
    const std::size_t at = letters.find(letter);
    out += at == std::string::npos ? '?' : bytes[at / 2];
    i += 2;
  }
  return out;
}

TEST_F(KeyedImport, TheSameNamesFromCp1250Utf8AndMazovia) {
  const std::string name = "Łódź Spółka Żółć";
  const std::vector<std::pair<const char*, std::string (*)(const std::string&)>> pages{
      {"CP1250", [](const std::string& s) { return text::toCp1250(s); }},
      {"UTF-8", [](const std::string& s) { return s; }},
      {"Mazovia", ToMazovia}};
  ASSERT_EQ(text::fromMazovia(ToMazovia(name)), name);
  int n = 0;
  for (const auto& [page, encode] : pages) {
    SCOPED_TRACE(page);
    const std::string symbol = "KOD" + std::to_string(++n) + "-";  // padded to five
    run(encode(
        File({Document(Sale({{12, std::to_string(200 + n)}, {30, symbol}, {33, "Łódź"}, {34, "Spółka Żółć"}}))})));
    EXPECT_EQ(stored("Klienciqj.db",
                     "SELECT NAZWA1 || '|' || MIASTO || '|' || ULICA FROM Klienciqj WHERE SYMBOLKL = '" + symbol + "'"),
              name + "|Kraków|Floriańska");
  }
}

// The import writes its documents through the document write, which checks each one against the rules of a
// document: a group that is no two digits gives a number without its group and month, and the whole file is
// refused by the write - nothing of it stored, not even the good document before it.
TEST_F(KeyedImport, EveryDocumentGoesThroughTheDocumentWriteAndItsRules) {
  const std::vector<std::string> before = tables();
  try {
    run(File({Document(Sale()), Document(Sale({{10, "A1"}, {12, "124"}}))}));
    ADD_FAILURE() << "imported";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::Validation);
    EXPECT_EQ(std::string(e.what()),
              "Dowód <A1-03-00124-SPI> nie został zapisany - błędne dane dowodu :\r- symbol "
              "dowodu <A1-03-00124-SPI> nie zawiera grupy i miesiąca\r\rZbiory dziennika "
              "pozostały bez zmian.");
  }
  EXPECT_EQ(tables(), before);
}
