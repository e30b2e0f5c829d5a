// The field rules of the invoice and contractor lists as tables of cases, the invoice record's conversion with its
// warnings and its stop, and the two exports on real table files: what they add, what they leave, and that a
// write failing half way leaves the staging list, the contractors and the postal codes as they were.
#include <gtest/gtest.h>

#include "ContractorImport.h"
#include "InvoiceConversion.h"
#include "KillPoints.h"
#include "TempFolder.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"

#include <filesystem>

namespace {

using namespace imports;
using FieldRulesRows = std::vector<std::string>;

// Base of every fixture in this file. googletest builds a fresh fixture for each test, so the
// locale is set before each test body and taken back after it, even when an assertion ends the
// body early.
class FieldRules : public testing::Test {
 protected:
  // Fixes the year-first date format and the decimal comma, so that the expected texts and values
  // below do not hang on the settings of the machine that runs them.
  FieldRules() { sys::setLocale(sys::Locale{"%Y-%m-%d", ','}); }
  ~FieldRules() override { sys::resetLocale(); }
  // The fallbacks for an address without a usable code or town. PostCodeRule gives the code for
  // whatever is not two digits, a dash and three digits ("12345" gives "00-001"), while TownRule
  // gives the town for an empty text alone ("12345" gives "").
  const ImportDefaults defaults{"00-001", "Warszawa"};
};

TEST_F(FieldRules, TextRulesGiveTheListsExamples) {
  struct Case {
    const char* text;
    // A plain function pointer, so the lambdas below must capture nothing. They bring rules of
    // other signatures to this one, while PostCodeRule and TownRule fit it as they are.
    std::string (*rule)(std::string_view, const ImportDefaults&);
    const char* expected;
  };
  // The two lists differ in what becomes of a symbol with fewer than five characters left after
  // cleaning: the invoice list drops it ("abcd" gives ""), the contractor list pads it with dashes
  // ("ab" gives "AB---"). A text with nothing left, such as "&;\"", stays empty even when padding
  // is asked for.
  const auto invoiceSymbol = [](std::string_view t, const ImportDefaults&) {
    return SymbolRule(t, ShortSymbol::Empty);
  };
  const auto contractorSymbol = [](std::string_view t, const ImportDefaults&) {
    return SymbolRule(t, ShortSymbol::Padded);
  };
  const auto nip = [](std::string_view t, const ImportDefaults&) { return NipRule(t); };
  const auto street = [](std::string_view t, const ImportDefaults&) { return StreetRule(t); };
  const auto upper = [](std::string_view t, const ImportDefaults&) { return UpperRule(t); };
  // The street prefix goes only when a dot or a blank ends it and a name follows: "UL.LIPOWA"
  // gives "LIPOWA", but "ULRYCHOWSKA" and a bare "UL." stay whole. TownRule skips everything
  // before the first letter, so " - 7 Łódź" gives "ŁÓDŹ"; its default town comes back in its own
  // case, not upper-cased.
  const Case cases[] = {
      {"ab", contractorSymbol, "AB---"},
      {"Żółw 1", contractorSymbol, "ZOLW1"},
      {"A&B;", contractorSymbol, "AB---"},
      {"&;\"", contractorSymbol, ""},
      {"AB", invoiceSymbol, ""},
      {"abcd", invoiceSymbol, ""},
      {"Żółw 1", invoiceSymbol, "ZOLW1"},
      {"\"Łąka\" & syn;", invoiceSymbol, "LAKASYN"},
      {"PL 526-10-00-000", nip, "PL5261000000"},
      {"PL 123-456-78-90", nip, "PL1234567890"},
      {"12-345", PostCodeRule, "12-345"},
      {" 12-345", PostCodeRule, "12-345"},
      {"12345", PostCodeRule, "00-001"},
      {"1-2345", PostCodeRule, "00-001"},
      {"123-45", PostCodeRule, "00-001"},
      {"", PostCodeRule, "00-001"},
      {"12-345 LIPOWO", TownRule, "LIPOWO"},
      {"00-950 warszawa", TownRule, "WARSZAWA"},
      {"12345", TownRule, ""},
      {"", TownRule, "Warszawa"},
      {" - 7 Łódź", TownRule, "ŁÓDŹ"},
      {"UL. LIPOWA", street, "LIPOWA"},
      {"ul. Długa", street, "DŁUGA"},
      {"ULICA DŁUGA", street, "DŁUGA"},
      {"UL.LIPOWA", street, "LIPOWA"},
      {"UL LIPOWA", street, "LIPOWA"},
      {"ULRYCHOWSKA", street, "ULRYCHOWSKA"},
      {"ULICZNA", street, "ULICZNA"},
      {"UL.", street, "UL."},
      {"LIPOWA", street, "LIPOWA"},
      {"żółta Kasia", upper, "ŻÓŁTA KASIA"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule(c.text, defaults), c.expected) << c.text;
}

TEST_F(FieldRules, HouseAndFlatNumbersOfBothListsComeFromOneColumn) {
  // The number is looked for after a street name, and "/" or "M" in either case parts house from
  // flat: "LIPOWA 12 M3" gives 12 and 3. Where no such name is found, as in "12/3", "Ą 5" or a
  // text with a leading blank, both rules hand back the whole text. A name of two words still
  // gives its number: "NOWY ŚWIAT 5" gives 5 and no flat.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"LIPOWA 12/3", "12", "3"},  {"LIPOWA 12M3", "12", "3"},
      {"LIPOWA 12 M3", "12", "3"}, {"LIPOWA 12", "12", ""},
      {"12/3", "12/3", "12/3"},    {"DŁUGA 5/7", "5", "7"},
      {"DŁUGA 12M3", "12", "3"},   {"długa 12m3", "12", "3"},
      {"Ą 5", "Ą 5", "Ą 5"},       {" LIPOWA 5", " LIPOWA 5", " LIPOWA 5"},
      {"NOWY ŚWIAT 5", "5", ""},   {"", "", ""},
  };
  for (const auto& [text, house, flat] : cases) {
    EXPECT_EQ(HouseNumberRule(text), house) << text;
    EXPECT_EQ(FlatNumberRule(text), flat) << text;
  }
}

TEST_F(FieldRules, DatesReadDayFirstOrYearFirst) {
  // text, date, refused
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"15.03.2019", "2019-03-15", false},
      {"2019/03/15", "2019-03-15", false},
      {"2019-03-15", "2019-03-15", false},
      {"29.02.2020", "2020-02-29", false},
      {"", "", false},
      // The one date check: what gives no calendar day is refused.
      {"marzec 2019", "", true},
      {"15", "", true},
      {"2026-02-30", "", true},
      {"29.02.2019", "", true},
      {"15-3-2019", "", true},
      {"2019-13-01", "", true},
  };
  for (const auto& [text, date, refused] : cases) {
    const DateResult d = DateRule(text);
    EXPECT_EQ(d.date, date) << text;
    EXPECT_EQ(d.refused, refused) << text;
  }
  // A refused date also carries a warning, apart from the refused flag checked in the loop.
  EXPECT_TRUE(DateRule("marzec 2019").warning);
}

TEST_F(FieldRules, AmountsGoThroughTheOneAmountReader) {
  struct Case {
    const char* text;
    double value;
    text::AmountFault fault;
  };
  // Blanks group the thousands, be they plain or the no-break space C2 A0, and either a comma or a
  // dot starts the decimals; a dot for thousands beside a decimal comma is not a number. Empty or
  // blank text is zero without a fault, and each faulty text also gives 0, so a caller must look
  // at the fault before the value. The no-break literal is split in two because the digits after
  // \xA0 would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"1 234,50", 1234.5, text::AmountFault::None},
      {"1\xC2\xA0"
       "234,56",
       1234.56, text::AmountFault::None},
      {"1234.50", 1234.5, text::AmountFault::None},
      {"-12,00", -12.0, text::AmountFault::None},
      {"", 0.0, text::AmountFault::None},
      {"  ", 0.0, text::AmountFault::None},
      {"1.234,50", 0.0, text::AmountFault::NotANumber},
      {"NETTO", 0.0, text::AmountFault::NotANumber},
      {"1,2,3", 0.0, text::AmountFault::NotANumber},
      {"12,345", 0.0, text::AmountFault::TooManyDecimals},
      {"1e15", 0.0, text::AmountFault::NotANumber},
      {"1000000000000000.01", 0.0, text::AmountFault::BeyondLimit},
  };
  for (const Case& c : cases) {
    const AmountResult a = AmountRule(c.text);
    EXPECT_EQ(a.fault, c.fault) << c.text;
    EXPECT_DOUBLE_EQ(a.value, c.value) << c.text;
  }
  // The message names the text, then why, then that nothing of the file was stored.
  EXPECT_EQ(RuleTexts::AmountRefused("NETTO", text::AmountFault::NotANumber),
            RuleTexts::AmountNotNumeric("NETTO") + "\r\r" + text::amountFaultText(text::AmountFault::NotANumber) +
                RuleTexts::FileRefusedTail);
  // Faults other than NotANumber use the AmountFailed wording, with the quoted text and the reason
  // inside it. "12,345" is read as twelve and three decimals, not as twelve thousand.
  EXPECT_EQ(RuleTexts::AmountRefused("12,345", text::AmountFault::TooManyDecimals),
            RuleTexts::AmountFailed("\"12,345\" : Kwota może mieć najwyżej dwa miejsca po przecinku.") +
                RuleTexts::FileRefusedTail);
  // A number beyond the limit is refused for the limit alone, never called no number.
  EXPECT_EQ(RuleTexts::AmountRefused("70000000000000,01", text::AmountFault::BeyondLimit),
            RuleTexts::AmountFailed("\"70000000000000,01\" : Kwota nie może przekroczyć 70 000 000 000 000,00.") +
                RuleTexts::FileRefusedTail);
}

// The texts of one invoice record as they come from the file, before any rule. The net amount is
// the caller's while VAT and gross are fixed, so the three need not add up; the good row below is
// converted with 1234.5, 23 and 123, which shows that the sums are not compared.
InvoiceTexts Invoice(const char* symbol, const char* nip, const char* name, const char* date, const char* netto,
                     const char* code = "35-001", const char* town = "Rzeszów") {
  InvoiceTexts t;
  t[SymbolKlField] = symbol;
  t[NipField] = nip;
  t[Nazwa1Field] = name;
  t[KodPField] = code;
  t[MiastoField] = town;
  // Street, house and flat get the same full address, as a file with a single address column gives
  // it; each field's own rule takes its part out.
  t[UlicaField] = "ul. Krucza 14/2";
  t[NrdomField] = "ul. Krucza 14/2";
  t[NrlokField] = "ul. Krucza 14/2";
  t[FakturaField] = "fv 1/2019";
  t[DataWystField] = date;
  t[NettoField] = netto;
  t[VatField] = "23,00";
  t[BruttoField] = "123.00";
  t[KontaktField] = "Jan Żak";
  return t;
}

TEST_F(FieldRules, AHeadingRowIsRefusedAtItsFirstDateAndAGoodRowIsConverted) {
  // The net, VAT, gross and due date texts of this row are unreadable as well, so the test also
  // shows which field is reported when several are bad: the issue date comes before them.
  InvoiceTexts heading = Invoice("SYMBOL", "NIP", "NAZWA", "DATA", "NETTO", "KOD", "MIASTO");
  heading[VatField] = "VAT";
  heading[BruttoField] = "BRUTTO";
  heading[TerminPlatnField] = "TERMIN";
  const InvoiceConversion h = ConvertInvoiceRecord(heading, defaults);
  ASSERT_TRUE(h.failure);
  EXPECT_EQ(h.failure->field, DataWystField);
  EXPECT_EQ(h.failure->message, RuleTexts::DateRefused("DATA"));

  const InvoiceConversion r =
      ConvertInvoiceRecord(Invoice("ab", "PL 123-456-78-90", "Żuraw", "15.03.2019", "1 234,50"), defaults);
  EXPECT_FALSE(r.failure);
  // "ab" is too short for an invoice symbol and is emptied, not padded. The export later finds a
  // symbol for such a row from its NIP or the default contractor.
  EXPECT_EQ(r.row.symbolKl, "");
  EXPECT_EQ(r.row.nip, "PL1234567890");
  EXPECT_EQ(r.row.nazwa1, "ŻURAW");
  EXPECT_EQ(r.row.miasto, "RZESZÓW");
  // StreetRule takes off only the prefix, so the numbers stay in the street as well as going to
  // their own fields.
  EXPECT_EQ(r.row.ulica, "KRUCZA 14/2");
  EXPECT_EQ(r.row.nrdom, "14");
  EXPECT_EQ(r.row.nrlok, "2");
  EXPECT_EQ(r.row.faktura, "FV 1/2019");
  EXPECT_EQ(r.row.dataWyst, "2019-03-15");
  EXPECT_DOUBLE_EQ(r.row.netto, 1234.5);
  EXPECT_DOUBLE_EQ(r.row.vat, 23.0);
  EXPECT_DOUBLE_EQ(r.row.brutto, 123.0);
  EXPECT_EQ(r.row.kontakt, "JAN ŻAK");

  // With a readable date the conversion gets as far as the net amount, and the failure then names
  // that field.
  const InvoiceConversion bad = ConvertInvoiceRecord(Invoice("ALFA1", "", "A", "2019-03-15", "1.234,50"), defaults);
  ASSERT_TRUE(bad.failure);
  EXPECT_EQ(bad.failure->field, NettoField);
  EXPECT_EQ(bad.failure->message, RuleTexts::AmountRefused("1.234,50", text::AmountFault::NotANumber));
}

// A year folder in a company folder, with a register of two contractors and one postal code.
class Books : public FieldRules {
 protected:
  Books() {
    sys::forceDirectories(yearFolder());
    db::Table k(yearFolder(), "Klienciqj.db");
    k.create(qjTables::Klienciqj());
    k.open("");
    // The lower-case "alfa1" is there to be matched by "ALFA1" in the export tests. "DOMYSLNY" is
    // the contractor that takes invoices with neither symbol nor NIP. Only the symbol is filled,
    // so the other columns read back as NULL.
    for (const char* symbol : {"alfa1", "DOMYSLNY"}) {
      k.append();
      k.setField("SYMBOLKL", db::Value(symbol));
      k.post();
    }
    db::Table m(yearFolder(), "Miastau.db");
    m.create(qjTables::Miastau());
    m.open("");
    m.append();
    m.setField("KOD", db::Value("35-001"));
    m.setField("POCZTA", db::Value("RZESZÓW"));
    m.post();
  }
  std::string yearFolder() const { return company.file("2019"); }
  // Rows come in the order they were appended, so a test sees old rows first and added ones after
  // them, each as one text with its columns joined by "|".
  FieldRulesRows contractors() const {
    return dbtest::rows(yearFolder() + "/Klienciqj.db",
                        "SELECT SYMBOLKL, NAZWASKR, NAZWA1, NIP, KOD, MIASTO FROM Klienciqj ORDER BY rowid");
  }
  FieldRulesRows codes() const {
    return dbtest::rows(yearFolder() + "/Miastau.db", "SELECT KOD, POCZTA FROM Miastau ORDER BY rowid");
  }
  FieldRulesRows staged() const {
    return dbtest::rows(
        company.file("Imp1020.db"),
        "SELECT ID, SymbolKl, NIP, KodP, DataWyst, TerminPlatn, DataRozlVat, Netto FROM Imp1020 ORDER BY ID");
  }

  // A member is built before the constructor's body runs, so yearFolder() can already be used
  // there.
  TempFolder company;
};

// A converted row ready for export. An empty symbol leaves the name as plain "FIRMA", and only the
// issue date is given: the due date and VAT date are left for the export to fill.
InvoiceRow Staged(const std::string& symbol, const std::string& nip, const std::string& date,
                  const std::string& code = "35-001", const std::string& town = "RZESZÓW") {
  InvoiceRow r;
  r.symbolKl = symbol;
  r.nip = nip;
  r.nazwa1 = "FIRMA" + symbol;
  r.kodP = code;
  r.miasto = town;
  r.dataWyst = date;
  r.netto = 100;
  return r;
}

TEST_F(Books, AnInvoiceExportStagesDatedRowsAndAddsWhatTheBooksLack) {
  const std::vector<InvoiceRow> rows{
      Staged("", "", ""),                                   // a heading: no issue date, not exported
      Staged("ALFA1", "", "2019-03-15"),                    // exists as "alfa1": not added
      Staged("", "123", "2019-03-16", "12-345", "LIPOWO"),  // symbol and NIP 123--, a new code with its town
      Staged("", "", "2019-03-17", "98-765", ""),           // the default contractor; a new code without a town
      Staged("", "123", "2019-03-18"),                      // 123-- added once
  };
  const InvoiceExportResult r = ExportInvoices({company.path(), yearFolder()}, rows, defaults);
  // Five rows go in and the undated one is passed over, so four are staged and numbered 1 to 4
  // without a gap.
  EXPECT_EQ(r.staged, 4);
  EXPECT_EQ(r.contractorsAdded, 1);
  EXPECT_EQ(r.postCodesAdded, 1);
  EXPECT_TRUE(r.skippedWithoutDate);
  EXPECT_EQ(r.lastDocDate, "2019-03-18");
  // The symbol is the row's own, else its NIP padded to five ("123" gives "123--"), else DOMYSLNY;
  // an empty NIP column takes that symbol. The due and VAT dates repeat the issue date. The code
  // 98-765 is unknown and has no town to be stored with, so that row falls back to 00-001.
  EXPECT_EQ(staged(), (FieldRulesRows{"1|ALFA1|ALFA1|35-001|2019-03-15|2019-03-15|2019-03-15|100.0",
                                      "2|123--|123--|12-345|2019-03-16|2019-03-16|2019-03-16|100.0",
                                      "3|DOMYSLNY|DOMYSLNY|00-001|2019-03-17|2019-03-17|2019-03-17|100.0",
                                      "4|123--|123--|35-001|2019-03-18|2019-03-18|2019-03-18|100.0"}));
  // "123--" keeps the address of the first row that needed it, 12-345 LIPOWO; the later row with
  // 35-001 neither adds nor changes a contractor.
  EXPECT_EQ(contractors(), (FieldRulesRows{"alfa1|NULL|NULL|NULL|NULL|NULL", "DOMYSLNY|NULL|NULL|NULL|NULL|NULL",
                                           "123--|FIRMA|FIRMA|123--|12-345|LIPOWO"}));
  // Neither 98-765, which has no town, nor the default 00-001 it was replaced by is added.
  EXPECT_EQ(codes(), (FieldRulesRows{"35-001|RZESZÓW", "12-345|LIPOWO"}));
}

// A staging list found emptied, cut short or overwritten is never replaced by the export: its error names it, and
// neither the list nor the contractors nor the postal codes change.
TEST_F(Books, ADamagedStagingListIsNamedAndNothingIsWritten) {
  // Makes a sound list to damage. It also adds OLD01 to the contractors, which is why the state to
  // compare with is taken after it.
  ExportInvoices({company.path(), yearFolder()}, {Staged("OLD01", "", "2019-01-02")}, defaults);
  const std::string path = company.file("Imp1020.db");
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  const FieldRulesRows before[] = {contractors(), codes()};
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(path, d.bytes);
    try {
      // The row brings a new contractor and a new postal code, so a write to either table before
      // the list is checked would show in the comparisons below.
      ExportInvoices({company.path(), yearFolder()}, {Staged("NEW01", "", "2019-03-15", "12-345", "LIPOWO")},
                     defaults);
      ADD_FAILURE() << "exported";
    } catch (const db::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Nie można otworzyć zbioru Imp1020.db: ") + d.reason);
    }
    // Compared byte for byte, so a repair or a rewrite of the damaged list would fail here as
    // well.
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
    EXPECT_EQ(contractors(), before[0]);
    EXPECT_EQ(codes(), before[1]);
  }
}

TEST_F(Books, AnExportFailingHalfWayLeavesTheStagingListContractorsAndCodesAsTheyWere) {
  ExportInvoices({company.path(), yearFolder()}, {Staged("OLD01", "", "2019-01-02")}, defaults);
  const FieldRulesRows before[] = {staged(), contractors(), codes()};
  std::vector<InvoiceRow> rows;
  // Each row has its own symbol and its own code, 10-000 to 49-000, so a whole export puts 40 new
  // rows into each of the three tables.
  for (int i = 0; i < 40; ++i)
    rows.push_back(Staged("NEW" + std::to_string(10 + i), "", "2019-03-15", std::to_string(10 + i) + "-000", "MIASTO"));
  // The failure is placed at the very first write and at two later ones, since what must be undone
  // differs with how far the export got.
  for (const int okWrites : {0, 3, 20}) {
    SCOPED_TRACE(okWrites);
    {
      // The fault must end with this block, before the tables are read back and the next round
      // starts.
      db::faults::ScopedFault full(okWrites, db::faults::Fault::DiskFull);
      EXPECT_THROW(ExportInvoices({company.path(), yearFolder()}, rows, defaults), db::Error);
    }
    EXPECT_EQ(staged(), before[0]);
    EXPECT_EQ(contractors(), before[1]);
    EXPECT_EQ(codes(), before[2]);
  }
  int rowsWritten = 0;
  // Stops the export by the count the hook is given, not by a full disk. 45 is above the 40 new
  // rows of a single table, so the stop falls in the middle of the export's work and not at its
  // edge.
  db::faults::setApplyHook([&](int n) {
    rowsWritten = n;
    if (n == 45) throw db::Error(db::Error::Kind::WriteFailed, "Klienciqj.db", "Przerwany zapis.");
  });
  EXPECT_THROW(ExportInvoices({company.path(), yearFolder()}, rows, defaults), db::Error);
  // The hook must go before the next export, which would otherwise be stopped at 45 again. It also
  // holds a reference to a local variable and must not outlive the test.
  db::faults::setApplyHook({});
  // Shows that the export did reach the hook's stop; an earlier error would satisfy EXPECT_THROW
  // just as well.
  EXPECT_EQ(rowsWritten, 45);
  EXPECT_EQ(staged(), before[0]);
  EXPECT_EQ(contractors(), before[1]);
  EXPECT_EQ(codes(), before[2]);

  // The same rows now go through. Full counts of 40 show that the failed tries left no contractor
  // or code behind that would be taken for an existing one.
  const InvoiceExportResult r = ExportInvoices({company.path(), yearFolder()}, rows, defaults);
  EXPECT_EQ(r.contractorsAdded, 40);
  EXPECT_EQ(r.postCodesAdded, 40);
  // 40 and not 41: an export replaces the list, so OLD01 is gone from it.
  EXPECT_EQ(staged().size(), 40u);
  EXPECT_EQ(dbtest::integrity(company.file("Imp1020.db")), "ok");
}

TEST_F(Books, AContractorListAddsOnlyMissingSymbolsWithTheirPostalCodes) {
  // The fields are filled by position: symbol, NIP, two parts of the name, code, town, street,
  // house and flat. The last two hold the full address, from which their rules take the numbers.
  ContractorTexts a{"ab",         "PL 526-10-00-000", "Żuraw",      "sp. z o.o.", " 12-345", "12-345 Lipowo",
                    "UL. Lipowa", "Lipowa 12/3",      "Lipowa 12/3"};
  const ContractorRow ab = ConvertContractorRecord(a, defaults);
  EXPECT_EQ(ab.symbolKl, "AB---");
  EXPECT_EQ(ab.nip, "PL5261000000");
  EXPECT_EQ(ab.kodP, "12-345");
  EXPECT_EQ(ab.miasto, "LIPOWO");
  EXPECT_EQ(ab.ulica, "LIPOWA");
  EXPECT_EQ(ab.nrdom, "12");
  EXPECT_EQ(ab.nrLok, "3");
  ContractorRow byNip;
  byNip.nip = "123";
  byNip.kodP = "98-765";  // missing, without a town: the default code
  byNip.nazwa1 = "BEZ";
  ContractorRow nothing;  // no symbol, no NIP: passed over
  ContractorRow existing;
  existing.symbolKl = "ALFA1";
  // Of five rows two are added: "ab" once although it is listed twice, and the row known by its
  // NIP alone. The empty row and the one matching "alfa1" add nothing.
  EXPECT_EQ(ExportContractors(yearFolder(), {ab, byNip, nothing, existing, ab}, defaults), 2);
  // The full name joins both parts with a blank, so a missing second part leaves "BEZ " with the
  // blank at its end. The row that falls back to the default code keeps its town NULL; the default
  // town is not filled in.
  EXPECT_EQ(contractors(), (FieldRulesRows{"alfa1|NULL|NULL|NULL|NULL|NULL", "DOMYSLNY|NULL|NULL|NULL|NULL|NULL",
                                           "AB---|ŻURAW|ŻURAW SP. Z O.O.|PL5261000000|12-345|LIPOWO",
                                           "123--|BEZ|BEZ |123--|00-001|NULL"}));
  EXPECT_EQ(codes(), (FieldRulesRows{"35-001|RZESZÓW", "12-345|LIPOWO"}));
  // A second import of the same contractors finds them all in the register, so repeating it is
  // harmless to the tables.
  EXPECT_EQ(ExportContractors(yearFolder(), {ab, existing}, defaults), 0);
}

// The exports killed before each kind of file operation of their one write: after the next start (each file
// opened by the table engine, which plays back what a killed write left), the files hold the whole export or
// none of it.
class KilledExports : public Books {
 protected:
  // Sets aside the register as the base fixture built it, so that each killed run can start from
  // the same files.
  KilledExports() {
    namespace fs = std::filesystem;
    fs::create_directories(saved.path());
    for (const char* f : {"Klienciqj.db", "Miastau.db"}) fs::copy_file(yearFolder() + "/" + f, saved.file(f));
  }
  // Everything in the year folder goes, not just the tables, because a killed write may leave
  // files beside them. A journal left next to the staging list would be played back into the next
  // run's list, so it is removed with it. Removing a file that is not there is no error.
  void reset() {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(yearFolder())) fs::remove(e.path());
    for (const char* f : {"Klienciqj.db", "Miastau.db"}) fs::copy_file(saved.file(f), yearFolder() + "/" + f);
    for (const char* f : {"Imp1020.db", "Imp1020.db-journal"}) fs::remove(company.file(f));
  }
  // The next start: every file opened by the engine.
  void reopen() {
    for (const auto& [folder, file] :
         {std::pair{yearFolder(), "Klienciqj.db"}, {yearFolder(), "Miastau.db"}, {company.path(), "Imp1020.db"}}) {
      db::Table t(folder, file);
      // A kill may come before the staging list is created, so a missing file is passed over and
      // not opened.
      if (t.exists()) {
        t.open("");
        t.close();
      }
    }
  }
  // Sums up the state as the contractor count, the code count and the first staged row, or "-" for
  // a list that is empty or missing. What equals neither expected state is Split: part of the
  // export was kept and part lost. The files are reopened first, as rows left by an unfinished
  // write must not be counted.
  qjtest::KillOutcome outcome(const FieldRulesRows& all, const FieldRulesRows& none) {
    reopen();
    // The list is made empty before the write (a kill may leave it so): empty or missing, it holds none of it.
    const FieldRulesRows list = db::Table(company.path(), "Imp1020.db").exists() ? staged() : FieldRulesRows{};
    const std::string staging = list.empty() ? std::string("-") : list.front();
    FieldRulesRows now{std::to_string(contractors().size()), std::to_string(codes().size()), staging};
    return now == all ? qjtest::KillOutcome::All : now == none ? qjtest::KillOutcome::None : qjtest::KillOutcome::Split;
  }

  TempFolder saved;
};

TEST_F(KilledExports, AnInvoiceExportAcrossTwoFoldersIsWholeOrNone) {
  std::vector<InvoiceRow> rows;
  for (int i = 0; i < 12; ++i)
    rows.push_back(Staged("NEW" + std::to_string(10 + i), "", "2019-03-15", std::to_string(10 + i) + "-000", "MIASTO"));
  // The three steps run for each kill point: put the files back, run the export that is killed,
  // then judge what is left.
  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {[&] { reset(); },
       [&] {
         ExportInvoices({company.path(), yearFolder()}, rows, defaults);
       },
       [&] {
         // Whole means 2 + 12 contractors, 1 + 12 codes and the first new row in the list; none
         // means the 2 and 1 of the register and no staged row.
         return outcome({"14", "13", "1|NEW10|NEW10|10-000|2019-03-15|2019-03-15|2019-03-15|100.0"}, {"2", "1", "-"});
       }},
      qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  // Without this the test could pass with no kill ever landing before the export took effect.
  EXPECT_GT(f.none, 0);
}

TEST_F(KilledExports, AContractorImportIsWholeOrNone) {
  std::vector<ContractorRow> rows;
  for (int i = 0; i < 12; ++i) {
    ContractorRow r;
    // These symbols have six characters and no NIP beside them, so all twelve are new contractors
    // under their own symbols.
    r.symbolKl = "NOWY" + std::to_string(10 + i);
    r.kodP = std::to_string(10 + i) + "-000";
    r.miasto = "MIASTO";
    rows.push_back(r);
  }
  const qjtest::KillFigures f =
      qjtest::killAtEveryOperation({[&] { reset(); }, [&] { ExportContractors(yearFolder(), rows, defaults); },
                                    [&] {
                                      // The contractor import is given the year folder alone and
                                      // stages nothing, so the third figure is "-" in both states
                                      // and only the two counts tell them apart.
                                      return outcome({"14", "13", "-"}, {"2", "1", "-"});
                                    }},
                                   qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.none, 0);
}

}  // namespace
