// The JPK_VAT writer on real tables: small company years (the register, the contractors and the year parameters
// of 2018 and 2019) give the committed pairs golden/jpk_vat_*.xml and .csv byte for byte; each XML validates
// offline against the official schema (tests/schemas/JPK_VAT_3) and its control sums equal the schema's formulas
// over its own elements read back with an XML reader; each CSV has 68 fields on every line, in CP1250. Every
// warning and question comes verbatim, in order. An empty NIP or name of the company is named by its box and the
// files are not called ready. QJP_UPDATE_GOLDEN=1 rewrites the expected files.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "JpkRun.h"
#include "JpkVatWriter.h"
#include "KillPoints.h"
#include "ParDll.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace fs = std::filesystem;

namespace {

// The expected files lie in the source tree, so a run that rewrites them through ExpectGolden
// changes the very files that later runs compare against.
const std::string JpkVatWriterGolden = std::string(QJP_SOURCE_DIR) + "/tests/tax/golden/";
constexpr const char* VatSchema = "Schemat_JPK_VAT(3)_v1-1.xsd";

using dbtest::Row;

// One box as the writer asked to show it: kind is "warning", "information" or "question", set by
// the callback in Run that received it. The defaulted comparison covers all three strings, so a
// changed caption or a single lost "\r" makes two messages unequal.
struct JpkVatWriterMessage {
  std::string kind, caption, text;
  bool operator==(const JpkVatWriterMessage&) const = default;
};
// GoogleTest finds this operator through the argument's namespace and uses it to print a failed
// comparison as readable text instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const JpkVatWriterMessage& m) {
  return o << m.kind << " [" << m.caption << "] " << m.text;
}

// One register row: the fields a test sets.
struct Doc {
  // DATAD and DATAR are kept apart because they do different jobs: DATAR decides whether a
  // document falls in the period, while DATAD is the date written to the sales row. Most rows give
  // both the same value; the 2018 rows of the quarter test do not.
  const char* dowod;
  const char* datad;
  const char* datar;
  const char* invoice;
  const char* symbol;
  // Column name to value for everything beyond the fixed columns, normally built by Sale or
  // Purchase, which add the code or the type to the amounts.
  std::map<std::string, db::Value> more = {};
  // 1 marks a booked document. A row with 0 is left out of the run: the quarter test gives FV 22
  // an amount of 50 with 11.5 tax, and neither the row count nor the tax sum includes it.
  int ksiegn = 1;
};

// Takes the columns in table order, all as text. An empty string stands for a field left blank,
// which the edge cases of the number and the flat depend on.
Row Contractor(const char* symbol, const char* name, const char* kod, const char* miasto, const char* ulica,
               const char* nrdom, const char* nrlok, const char* identyfik, const char* nip) {
  return {{"SYMBOLKL", symbol}, {"NAZWA1", name},         {"KOD", kod},
          {"MIASTO", miasto},   {"ULICA", ulica},         {"NRDOM", nrdom},
          {"NRLOK", nrlok},     {"IDENTYFIK", identyfik}, {"NIP", nip}};
}

class JpkVatWriterTest : public testing::Test {
 protected:
  // Numbers restart at 1 in each call, so a second call for the same year folder would repeat
  // them. The killed-run test therefore adds its later document through appendRows with NRLP 2.
  void WriteDocs(const std::string& yearFolder, const std::vector<Doc>& docs) {
    std::vector<Row> rows;
    int nrlp = 0;
    for (const Doc& d : docs) {
      // A braced list is evaluated from left to right, so NRLPDATA reads nrlp after NRLP has
      // raised it and both columns carry the same number: 1 and 1, then 2 and 2.
      Row r = {{"NRLP", ++nrlp},      {"DOWOD", d.dowod},      {"NRLPDATA", nrlp},
               {"DATAD", d.datad},    {"DATAR", d.datar},      {"TEKST", "Opis dokumentu"},
               {"DFAKTZ", d.invoice}, {"DSYMBOLKL", d.symbol}, {"KSIEGN", d.ksiegn}};
      // The extra columns go after the fixed ones. The names passed here belong to the maps inside
      // docs, which outlive the append below.
      for (const auto& [field, value] : d.more) r.push_back({field.c_str(), value});
      rows.push_back(r);
    }
    dbtest::appendRows(yearFolder, qjTables::Rejestrqj(), rows);
  }

  // A year folder with its parameter row (proportion `rozl`; none when negative) and its contractors.
  void WriteYear(const std::string& yearFolder, const std::string& yearText, double rozl,
                 const std::vector<Row>& contractors) {
    if (rozl >= 0) dbtest::appendRows(yearFolder, qjTables::Paramqj(), {{{"ROK", yearText}, {"ROZLNALICZ", rozl}}});
    else dbtest::appendRows(yearFolder, qjTables::Paramqj(), {});
    dbtest::appendRows(yearFolder, qjTables::Klienciqj(), contractors);
    // Adds no documents. They come from a later WriteDocs call on the same folder, so WriteYear
    // goes first.
    dbtest::appendRows(yearFolder, qjTables::Rejestrqj(), {});
  }

  // Callers choose only the dates; the company, its folders and the current year 2019 are the same
  // everywhere. The symbol and the dates without dashes return in the output name, as in
  // JPK_VAT_FIRMA_0_20190101_20190331. The test of empty company data overwrites nipDigits on the
  // returned copy.
  JpkRunInput Input(const std::string& from, const std::string& to) const {
    JpkRunInput in;
    in.mode = JpkModeVat;
    in.dateFrom = from;
    in.dateTo = to;
    in.companySymbol = "FIRMA";
    in.companyFolder = company;
    in.paramFolder = param;
    in.currentYear = 2019;
    in.nipDigits = "7251801126";
    return in;
  }

  // One run as "&Wykonaj" makes it, by the write `vat`; the messages in the order shown; the questions answered
  // from `answers` (Yes when it runs out).
  std::vector<JpkVatWriterMessage> Run(JpkVatRun& vat, std::deque<bool> answers = {}) {
    // The JpkRun that vat was built on, not a copy: callers read the file name, the written flag
    // and the review table from their own run object afterwards.
    JpkRun& run = vat.run();
    std::vector<JpkVatWriterMessage> shown;
    // The record is created, filled and posted before TakeParameterRecord is called, so
    // companyName must hold its final value before Run starts.
    NewParDllRecord(run.cdsDll);
    run.cdsDll.setField("NAZWAU", companyName);
    run.cdsDll.setField("Zprogramu", "QJP");
    run.cdsDll.post();
    run.TakeParameterRecord();
    // A fixed creation time in place of the clock. The golden comparison needs two runs over the
    // same data to give the same bytes, and the killed-run test recognises a whole pair by
    // equality alone. It is set after TakeParameterRecord so that this value is the one in force
    // when the writer starts.
    run.JpkCreatedStamp = "2019-04-10T09:15:00";
    fs::create_directories(run.OutputFolder());
    // One JpkRun may go through Run twice, as in the test of the unwritable file, so the review
    // rows of the earlier run are cleared first.
    run.EmptyReviewTable();
    // The three callbacks put every box into one list, which keeps the order across kinds. Only
    // the question callback returns a value, the user's Yes or No.
    WriteJpkVatHeader(vat, {[&](const std::string& c, const std::string& t) {
                              shown.push_back({"warning", c, t});
                            },
                            [&](const std::string& c, const std::string& t) {
                              shown.push_back({"information", c, t});
                            },
                            [&](const std::string& c, const std::string& t) {
                              shown.push_back({"question", c, t});
                              // Without a scripted answer the reply is Yes, which means "go on
                              // showing this message", so a test that gives no answers sees each
                              // proportion question.
                              if (answers.empty()) return true;
                              const bool a = answers.front();
                              answers.pop_front();
                              return a;
                            }});
    return shown;
  }
  // The same by a write of its own.
  std::vector<JpkVatWriterMessage> Run(JpkRun& run, std::deque<bool> answers = {}) {
    // The JpkVatRun lives only for this call and its counts and sums go with it. A test that
    // checks those builds its own and uses the other overload; whatever is stored in the JpkRun
    // stays readable after either.
    JpkVatRun vat(run);
    return Run(vat, std::move(answers));
  }

  // NAZWAU of the parameter record.
  std::string companyName = "Hurtownia \"Łąka\" & Syn; <Sp. z o.o.>";

  void ExpectGolden(const std::string& path, const std::string& name) {
    const std::string written = sys::readFileBytes(path);
    // In rewrite mode the stream is a temporary, closed at the end of its statement, so the
    // comparison below already reads the new file and passes. Such a run proves nothing about the
    // writer; the changed files have to be read by a person.
    if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr)
      std::ofstream(JpkVatWriterGolden + name, std::ios::binary) << written;
    EXPECT_EQ(written, sys::readFileBytes(JpkVatWriterGolden + name)) << "golden file: " << JpkVatWriterGolden + name;
  }

  // Must stay the first of these members: the paths below are initialised from dir.path(), and
  // members are initialised in the order they are declared. Each test has its own fixture object
  // and so its own folder.
  TempFolder dir;
  std::string param = dir.path() + "/FK/-PARAM-";
  std::string company = dir.path() + "/FK/FIRMA";
  std::string y2019 = company + "/2019";
  std::string y2018 = company + "/2018";
};

// The cents of an element's text.
long long CentsOfText(const char* text) { return std::llround(testnum::plainDouble(text) * 100); }

// The file's own check: its control sums recomputed from its rows by the schema's formulas, and its counts.
void ExpectControlsAddUp(const std::string& path) {
  // The assertion below returns from this helper only, not from the test that called it, so an
  // unreadable file is recorded as a failure while the caller carries on.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  // Walks every row of one kind and adds the listed elements with their signs. The XPath compares
  // local names, while child() needs the name with its "tns:" prefix, because pugixml treats the
  // prefix as plain text of the name and knows no namespaces.
  const auto sumOver = [&](const char* row, std::initializer_list<std::pair<const char*, int>> terms) {
    long long cents = 0;
    for (const pugi::xpath_node& r : doc.select_nodes((std::string("//*[local-name()='") + row + "']").c_str()))
      for (const auto& [element, sign] : terms)
        cents += sign * CentsOfText(r.node().child((std::string("tns:") + element).c_str()).text().get());
    return cents;
  };
  const auto rows = [&](const char* row) {
    return doc.select_nodes((std::string("//*[local-name()='") + row + "']").c_str()).size();
  };
  const pugi::xml_node root = doc.child("tns:JPK");
  // A missing element gives a null node, which counts as false. A missing control is accepted only
  // when there are no rows of its kind, so the writer cannot drop the control of a section that
  // has rows.
  if (const pugi::xml_node ctrl = root.child("tns:SprzedazCtrl")) {
    EXPECT_EQ(ctrl.child("tns:LiczbaWierszySprzedazy").text().as_ullong(), rows("SprzedazWiersz"));
    // K_38 and K_39 reduce the tax, all the others add to it. In the quarter test the added
    // amounts come to 1141.1 and the two reductions are 100 and 18, which leaves 1023.1.
    EXPECT_EQ(CentsOfText(ctrl.child("tns:PodatekNalezny").text().get()), sumOver("SprzedazWiersz", {{"K_16", 1},
                                                                                                     {"K_18", 1},
                                                                                                     {"K_20", 1},
                                                                                                     {"K_24", 1},
                                                                                                     {"K_26", 1},
                                                                                                     {"K_28", 1},
                                                                                                     {"K_30", 1},
                                                                                                     {"K_33", 1},
                                                                                                     {"K_35", 1},
                                                                                                     {"K_36", 1},
                                                                                                     {"K_37", 1},
                                                                                                     {"K_38", -1},
                                                                                                     {"K_39", -1}}));
  } else {
    EXPECT_EQ(rows("SprzedazWiersz"), 0u);
  }
  if (const pugi::xml_node ctrl = root.child("tns:ZakupCtrl")) {
    EXPECT_EQ(ctrl.child("tns:LiczbaWierszyZakupow").text().as_ullong(), rows("ZakupWiersz"));
    // All six terms are added. A correction that lowers the deduction is already negative in its
    // element, as the -50 of a type 7 purchase, so no minus sign is needed here.
    EXPECT_EQ(CentsOfText(ctrl.child("tns:PodatekNaliczony").text().get()),
              sumOver("ZakupWiersz", {{"K_44", 1}, {"K_46", 1}, {"K_47", 1}, {"K_48", 1}, {"K_49", 1}, {"K_50", 1}}));
  } else {
    EXPECT_EQ(rows("ZakupWiersz"), 0u);
  }
}

// The CSV's shape: 68 fields on every line ended by CR LF, the column names first, the fourth line empty fields
// only, no byte-order mark; its lines in UTF-8 for the test's own checks.
std::vector<std::string> CsvLines(const std::string& path) {
  const std::string bytes = sys::readFileBytes(path);
  // The file is CP1250, and a UTF-8 mark at its start would also become part of the first column
  // name.
  EXPECT_FALSE(bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) << "no byte-order mark";
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // The expectation alone does not stop the loop. Without the break below, npos + 2 would wrap
    // round to 1 and the loop would read the same bytes again for ever.
    const std::size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    // Cutting comes before decoding: the positions were found in the CP1250 bytes, and a Polish
    // letter takes two bytes once it is in UTF-8.
    lines.push_back(text::fromCp1250(bytes.substr(at, end - at)));
    at = end + 2;
  }
  // 67 semicolons separate 68 fields. A plain count is enough because texts reach the file without
  // semicolons of their own: the contractor ALFA has one in its name, and it would show here as a
  // 68th.
  for (const std::string& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), ';'), 67) << l;
  EXPECT_GE(lines.size(), 4u);
  // EXPECT_GE lets a short file through to this point, so the size is checked again before the
  // lines are indexed.
  if (lines.size() >= 4) {
    EXPECT_EQ(lines[0], JpkVatCsvColumns);
    EXPECT_EQ(lines[3], std::string(67, ';'));
  }
  return lines;
}

// Splits at every semicolon and keeps empty fields, also the last one, so 67 semicolons give 68
// strings. The indexes used by the tests start at 0: field 29 of the layout is element 28.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = line.find(';', at);
    // substr takes a length, not an end position, so the last field, which has no semicolon after
    // it, asks for the rest of the line with npos.
    f.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return f;
}

// The closing line shared by the row messages, kept in one place because the expected texts are
// compared character by character.
const std::string VatAgain = "- Ponownie uruchom funkcję generowania pliku JPK_VAT";
const std::string MayBreak = "Dane takie mogą spowodować błędy w pliku JPK_VAT";

// The warning that ends a sales pass without rows. It stands before anything the purchase pass
// shows. The boxes break their lines with a bare "\r", also in front of "od", so that character
// belongs to the expected text.
JpkVatWriterMessage NoSales(const std::string& from, const std::string& to) {
  return {"warning", "Uwaga !",
          "Brak danych w rejestrze SPRZEDAŻY w okresie \rod : " + from + "  do : " + to +
              "\r\rProgram pomija niezaksięgowane dowody.\r- sprawdź czy wszystkie dowody grup 10 .. 14 - są "
              "zaksięgowane\r- zmień zakres dat od ... do."};
}
// The counterpart for the purchase pass; when both passes are empty it follows NoSales and
// precedes the warning about the whole period.
JpkVatWriterMessage NoPurchases(const std::string& from, const std::string& to) {
  return {"warning", "Uwaga !",
          "Brak danych w rejestrze ZAKUPÓW w okresie \rod : " + from + "  do : " + to +
              "\r\rProgram pomija niezaksięgowane dowody.\r- sprawdź czy wszystkie dowody grup 20 .. 27 - są "
              "zaksięgowane\r- zmień zakres dat od ... do."};
}
// Takes the parameter folder and adds "/JPK" itself, while name is the file name without a folder.
// This box is the last of a run that wrote at least one row and found the company's NIP and name
// filled in.
JpkVatWriterMessage Success(const std::string& param, const std::string& name) {
  return {"information", "Utworzono plik JPK_VAT!",
          "Lokalizacja : \r" + param + "/JPK\r\rPlik o nazwie :  \r" + name +
              "\r\rZapamiętaj lokalizację i nazwę tego pliku.\r\rWczytaj ten plik do darmowej aplikacji MF - Klient "
              "JPK 2.0\rPrawidłowa weryfikacja umożliwia podpisanie i wysłanie.\r\r"
              "Prosimy o przesyłanie nam informacji o ewentualnych błędach po\r"
              "weryfikacji w celu poprawienia funkcjonalności programu.\r\r"
              "Aplikację Klient JPK 2.0 można pobrać korzystając\r"
              "z zakładki programu : Pomoc -> Przydatne Linki -> MF JPK\r\r"
              "Możliwe jest oczywiście korzystanie z innych aplikacji."};
}

// The contractors of both years: a complete one, the edge cases of the number and the address.
std::vector<Row> Contractors() {
  // ALFA has a NIP with dashes and a name holding the characters the clean-up removes. PLNIP has a
  // country prefix, KROTKI only five digits, BEZNIP no number at all. UEMALE and UE differ in the
  // case of the country code, and only the lower-case one brings a warning. ADR10 and ADR11 lie on
  // the two sides of the address limit.
  return {
      Contractor("ALFA", "Alfa & \"Beta\"; <Gamma> Żółw", "90-001", "Łódź", "Piotrkowska", "12", "3", "",
                 "725-18-01-126"),
      Contractor("PLNIP", "Nip z prefiksem", "00-950", "Warszawa", "Prosta", "5", "", "", "PL123-4567890"),
      Contractor("KROTKI", "Krótki NIP", "00-950", "Warszawa", "Prosta", "5", "", "", "12-345"),
      Contractor("BEZNIP", "Bez numeru", "00-950", "Warszawa", "Prosta", "5", "", "", ""),
      Contractor("UEMALE", "Kontrahent UE", "10115", "Berlin", "Allee", "7", "", "de123456789", ""),
      Contractor("UE", "Kontrahent UE duży", "10115", "Berlin", "Allee", "7", "", "DE123456789", ""),
      // "1 Ab Cd 2 " has 10 characters, "12 Ab Cd 2 " 11.
      Contractor("ADR10", "Adres 10", "1", "Ab", "Cd", "2", "", "", "7251801126"),
      Contractor("ADR11", "Adres 11", "12", "Ab", "Cd", "2", "", "", "7251801126"),
  };
}

// The code goes to DSTRANSPOZ. The map is taken by value, so the code is added to a copy. In these
// tests code "000" carries its amounts per rate in the D1NETTO and D1VAT columns, and the other
// codes carry theirs in DSPOZOSN and DSPOZOSV.
std::map<std::string, db::Value> Sale(const char* code, std::map<std::string, db::Value> amounts = {}) {
  amounts["DSTRANSPOZ"] = code;
  return amounts;
}
// The type goes to DZTYP. The amounts that count sit in DZWYLOPN, DZWYLOPV, DZOPZWN and DZOPZWV; a
// purchase with amounts in the D1 columns alone takes no row in the file.
std::map<std::string, db::Value> Purchase(const char* type, std::map<std::string, db::Value> amounts = {}) {
  amounts["DZTYP"] = type;
  return amounts;
}

}  // namespace

// A first quarter with sales of every code and purchases of every type and group: the December 2018 document
// with a March VAT date comes first in each pass, the 2019 rows continue its numbering; groups 16 and 24 and a
// purchase without register amounts take no number; every warning of the rows verbatim.
TEST_F(JpkVatWriterTest, QuarterWithEveryCodeAndTypeGivesTheGoldenPairValidWithSumsThatAddUp) {
  // The two years get different proportions, 100 and 80, so an amount worked out with the wrong
  // year's row would change the expected sums.
  WriteYear(y2018, "2018", 100, Contractors());
  WriteYear(y2019, "2019", 80, Contractors());
  // The period is tested against DATAR: the sale dated 2018-12-28 with DATAR 2019-03-15 comes in,
  // and the one with 2018-12-29 in both stays out. Its contractor is written "alfa" in lower case
  // and must still be found as ALFA.
  WriteDocs(y2018, {
                       {"10-12-00009-SPV", "2018-12-28", "2019-03-15", "FV 9/12/2018", "alfa",
                        Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})},
                       {"20-12-00009-ZAV", "2018-12-20", "2019-01-05", "Z 9/2018", "ALFA",
                        Purchase("2", {{"DZWYLOPN", 10.0}, {"DZWYLOPV", 2.3}})},
                       // Outside the period by its VAT date.
                       {"10-12-00010-SPV", "2018-12-29", "2018-12-29", "FV 10", "ALFA",
                        Sale("000", {{"D1NETTO22", 1.0}, {"D1VAT22", 0.23}})},
                   });
  // Several rows sit on an edge. 1000.004 has to come out as whole cents, the DPK row has an
  // amount of zero, invoice "1" is one character long, FV 19 has no amounts yet still takes a
  // number, BRAKSYMBOL is no contractor, and FV 22 is not booked. Of the 22 sales here 20 reach
  // the file; only the group 16 row and the unbooked one are left out.
  WriteDocs(y2019,
            {
                {"10-01-00001-SPV", "2019-01-10", "2019-01-10", "FV 1/2019", "ALFA",
                 Sale("000", {{"D1NETTOZW", 50.0},
                              {"D1NETTO00", 20.0},
                              {"D1NETTO03", 100.0},
                              {"D1VAT03", 5.0},
                              {"D1NETTO07", 100.0},
                              {"D1VAT07", 8.0},
                              {"D1NETTO22", 1000.004},
                              {"D1VAT22", 230.0}})},
                {"10-01-00002-SPV", "2019-01-11", "2019-01-11", "1", "PLNIP", Sale("DPK", {{"DSPOZOSN", 0.0}})},
                {"10-01-00003-SPV", "2019-01-12", "2019-01-12", "FV 3", "KROTKI", Sale("DPKa", {{"DSPOZOSN", 300.0}})},
                {"11-01-00004-SPV", "2019-01-13", "2019-01-13", "FV 4", "BEZNIP", Sale("ZVP", {{"DSPOZOSN", 40.0}})},
                {"12-01-00005-SPV", "2019-01-14", "2019-01-14", "FV 5", "UEMALE", Sale("WDT", {{"DSPOZOSN", 500.0}})},
                {"13-01-00006-SPV", "2019-01-15", "2019-01-15", "FV 6", "UE", Sale("EXP", {{"DSPOZOSN", 600.0}})},
                {"14-01-00007-SPV", "2019-01-16", "2019-01-16", "FV 7", "ADR10",
                 Sale("WNT", {{"DSPOZOSN", 700.0}, {"DSPOZOSV", 161.0}})},
                {"14-01-00008-SPV", "2019-01-17", "2019-01-17", "FV 8", "ADR11",
                 Sale("IMT", {{"DSPOZOSN", 800.0}, {"DSPOZOSV", 184.0}})},
                {"14-01-00009-SPV", "2019-01-18", "2019-01-18", "FV 9", "ALFA",
                 Sale("IMP", {{"DSPOZOSN", 900.0}, {"DSPOZOSV", 207.0}})},
                {"14-01-00010-SPV", "2019-01-19", "2019-01-19", "FV 10", "ALFA",
                 Sale("IMPa", {{"DSPOZOSN", 1000.0}, {"DSPOZOSV", 230.0}})},
                {"15-01-00011-SPV", "2019-01-20", "2019-01-20", "FV 11", "ALFA", Sale("SOOT", {{"DSPOZOSN", 110.0}})},
                {"15-01-00012-SPV", "2019-01-21", "2019-01-21", "FV 12", "ALFA", Sale("SOOU", {{"DSPOZOSN", 120.0}})},
                {"15-01-00013-SPV", "2019-01-22", "2019-01-22", "FV 13", "ALFA",
                 Sale("WTT", {{"DSPOZOSN", 130.0}, {"DSPOZOSV", 29.9}})},
                {"15-01-00014-SPV", "2019-01-23", "2019-01-23", "FV 14", "ALFA",
                 Sale("DTUn", {{"DSPOZOSN", 140.0}, {"DSPOZOSV", 32.2}})},
                {"15-01-00015-SPV", "2019-01-24", "2019-01-24", "FV 15", "ALFA", Sale("SPIN", {{"DSPOZOSV", 15.0}})},
                {"15-01-00016-SPV", "2019-01-25", "2019-01-25", "FV 16", "ALFA", Sale("ZWRK", {{"DSPOZOSV", 16.0}})},
                {"15-01-00017-SPV", "2019-01-26", "2019-01-26", "FV 17", "ALFA", Sale("WNST", {{"DSPOZOSV", 100.0}})},
                {"15-01-00018-SPV", "2019-01-27", "2019-01-27", "FV 18", "ALFA", Sale("WNPS", {{"DSPOZOSV", 18.0}})},
                {"10-01-00019-SPV", "2019-01-28", "2019-01-28", "FV 19", "ALFA", Sale("000")},
                {"16-01-00020-SPV", "2019-01-29", "2019-01-29", "FV 20", "ALFA", Sale("000", {{"D1NETTO22", 9.0}})},
                {"10-01-00021-SPV", "2019-01-30", "2019-01-30", "FV 21", "BRAKSYMBOL", Sale("000")},
                {"10-01-00022-SPV", "2019-01-30", "2019-01-30", "FV 22", "ALFA",
                 Sale("000", {{"D1NETTO22", 50.0}, {"D1VAT22", 11.5}}), 0},
                // Purchases.
                {"20-02-00001-ZAV", "2019-02-01", "2019-02-01", "Z 1", "ALFA",
                 Purchase("1", {{"DZOPZWN", 1000.0}, {"DZOPZWV", 230.0}})},
                {"23-02-00002-ZAV", "2019-02-02", "2019-02-02", "Z 2", "ALFA",
                 Purchase("1", {{"DZOPZWN", 1000.0}, {"DZOPZWV", 230.0}})},
                {"25-02-00003-ZAV", "2019-02-03", "2019-02-03", "Z 3", "ALFA",
                 Purchase("2", {{"DZWYLOPN", 500.0}, {"DZWYLOPV", 115.0}})},
                {"21-02-00004-ZAV", "2019-02-04", "2019-02-04", "Z 4", "UE",
                 Purchase("3", {{"D1NETTO22", 10.0}, {"D1VAT22", 2.3}})},
                {"22-02-00005-ZAV", "2019-02-05", "2019-02-05", "Z 5", "ALFA",
                 Purchase("2", {{"DZWYLOPN", 200.0}, {"DZWYLOPV", 46.0}, {"DZOPZWN", 100.0}, {"DZOPZWV", 23.0}})},
                {"24-02-00006-ZAV", "2019-02-06", "2019-02-06", "Z 6", "ALFA",
                 Purchase("2", {{"DZWYLOPN", 9.0}, {"DZWYLOPV", 2.07}})},
                {"26-02-00007-ZAV", "2019-02-07", "2019-02-07", "Z 7", "ALFA",
                 Purchase("4", {{"DZWYLOPN", 300.0}, {"DZWYLOPV", 69.0}})},
                {"27-02-00008-ZAV", "2019-02-08", "2019-02-08", "Z 8", "ALFA", Purchase("5", {{"DZWYLOPV", -20.0}})},
                {"20-02-00009-ZAV", "2019-02-09", "2019-02-09", "Z 9", "ALFA", Purchase("5", {{"DZWYLOPV", 20.0}})},
                {"20-02-00010-ZAV", "2019-02-10", "2019-02-10", "Z 10", "ALFA", Purchase("6", {{"DZWYLOPV", 12.5}})},
                {"20-02-00011-ZAV", "2019-02-11", "2019-02-11", "Z 11", "ALFA", Purchase("7", {{"DZWYLOPV", -50.0}})},
                {"20-02-00012-ZAV", "2019-02-12", "2019-02-12", "Z 12", "ALFA", Purchase("7", {{"DZWYLOPV", 50.0}})},
                {"20-02-00013-ZAV", "2019-02-13", "2019-02-13", "Z 13", "ALFA", Purchase("8", {{"DZWYLOPV", 8.0}})},
                {"20-02-00014-ZAV", "2019-02-14", "2019-02-14", "Z 14", "ALFA", Purchase("8", {{"DZWYLOPV", -8.0}})},
            });
  JpkRun run(Input("2019-01-01", "2019-03-31"));
  // Built by the test itself because the counts and sums checked below are members of JpkVatRun,
  // which the other overload of Run would throw away.
  JpkVatRun vat(run);
  const std::vector<JpkVatWriterMessage> shown = Run(vat);
  const std::string xml = run.OutputFolder() + "/JPK_VAT_FIRMA_0_20190101_20190331.xml";
  const std::string csv = run.OutputFolder() + "/JPK_VAT_FIRMA_0_20190101_20190331.csv";
  EXPECT_EQ(run.JpkFileName, xml);
  // Everything below reads the two files, so the test stops here if they were not written.
  ASSERT_TRUE(run.JpkFileWritten);
  ExpectGolden(xml, "jpk_vat_quarter.xml");
  ExpectGolden(csv, "jpk_vat_quarter.csv");
  // The result is the list of errors as text; an empty string means that the file passed the
  // schema.
  EXPECT_EQ(SchemaErrors(xml, SchemaFolder("JPK_VAT_3"), VatSchema), "");
  ExpectControlsAddUp(xml);

  // The counts and sums: 2018's rows first in each pass.
  EXPECT_EQ(vat.SprzedazCount, 21);
  // Fifteen purchases were entered and two take no number: the group 24 row and the type 3 row.
  // Three others are numbered but add nothing to the tax, because their sign does not suit their
  // type: -20 in type 5, 50 in type 7 and -8 in type 8.
  EXPECT_EQ(vat.ZakupCount, 13);
  EXPECT_EQ(run.SummaryBoxes[0], "21");
  // 23 + 5 + 8 + 230 + 161 + 184 + 207 + 230 + 29.9 + 32.2 + 15 + 16 - 100 - 18
  EXPECT_DOUBLE_EQ(vat.PodatekNaleznySum, 1023.1);
  // 2.3 (2018, proportion 100) + 184 + 230 + 115 + 69 (46 + 23 in group 22) + 69 (group 26, type 4) + 20 + 12.5
  // - 50 + 8
  EXPECT_DOUBLE_EQ(vat.PodatekNaliczonySum, 659.8);
  // The run keeps the values of the row it handled last. The purchase pass comes after the sales
  // and 2019 after 2018, so this is the last 2019 purchase.
  EXPECT_EQ(run.DocNumber, "20-02-00014-ZAV") << "the last register row read";
  EXPECT_EQ(run.ContractorSymbol, "ALFA");
  EXPECT_EQ(run.SettlementYearText, "2019");

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(xml.c_str()));
  const pugi::xml_node root = doc.child("tns:JPK");
  const pugi::xml_node first = root.child("tns:SprzedazWiersz");
  EXPECT_STREQ(first.child("tns:DowodSprzedazy").text().get(), "FV 9/12/2018") << "2018's document is row 1";
  // The clean-up drops "&", the quotation marks and ";" but leaves the spaces around them, so
  // "Alfa & " becomes "Alfa" with two spaces. Angle brackets stay in the text and are escaped in
  // the XML; the reader returns them as characters.
  EXPECT_STREQ(first.child("tns:NazwaKontrahenta").text().get(), "Alfa  Beta <Gamma> Żółw");
  EXPECT_STREQ(first.child("tns:NrKontrahenta").text().get(), "7251801126");
  // Each part is followed by a space and the flat comes last with a slash in front, hence the
  // space before "/3".
  EXPECT_STREQ(first.child("tns:AdresKontrahenta").text().get(), "90-001 Łódź Piotrkowska 12 /3");
  // The first 2019 row: its amounts as cents.
  const pugi::xml_node second = first.next_sibling("tns:SprzedazWiersz");
  EXPECT_STREQ(second.child("tns:LpSprzedazy").text().get(), "2");
  // 1000.004 is written as "1000": rounded to cents and without trailing zeros. A rate with no
  // amount is written as "0", as K_14 shows, and is not left out.
  EXPECT_STREQ(second.child("tns:K_19").text().get(), "1000");
  EXPECT_STREQ(second.child("tns:K_20").text().get(), "230");
  EXPECT_STREQ(second.child("tns:K_14").text().get(), "0");
  // Finds a purchase by its number. When there is none it returns a null node, whose texts read as
  // empty strings, so the comparisons fail without a crash. Purchases are numbered from 1 apart
  // from the sales, and the 2018 document holds 1, so the first 2019 purchase is number 2.
  const auto purchase = [&](int lp) {
    for (pugi::xml_node r = root.child("tns:ZakupWiersz"); r; r = r.next_sibling("tns:ZakupWiersz"))
      if (r.child("tns:LpZakupu").text().as_int() == lp) return r;
    return pugi::xml_node();
  };
  // Group 20 type 1 at 80%: K_45 1000, K_46 184; group 23: 230; group 25 type 2: K_43/K_44.
  EXPECT_STREQ(purchase(2).child("tns:K_45").text().get(), "1000");
  // 230 at 80% is 184. The same amounts and type in group 23 are deducted in full, which is why
  // the next line expects 230.
  EXPECT_STREQ(purchase(2).child("tns:K_46").text().get(), "184");
  EXPECT_STREQ(purchase(3).child("tns:K_46").text().get(), "230");
  EXPECT_STREQ(purchase(4).child("tns:K_43").text().get(), "500");
  EXPECT_STREQ(purchase(4).child("tns:K_44").text().get(), "115");
  EXPECT_STREQ(purchase(4).child("tns:K_45").text().get(), "0");
  EXPECT_STREQ(purchase(4).child("tns:DataWplywu").text().get(), "2019-02-03");

  // The CSV: the same rows, "ł" as CP1250's B3.
  const std::vector<std::string> lines = CsvLines(csv);
  // Four head lines, 21 sales with their control line and 13 purchases with theirs make 40. The
  // test stops on another count, because the lines are picked by position below.
  ASSERT_EQ(lines.size(), 4u + 21 + 1 + 13 + 1);
  EXPECT_NE(sys::readFileBytes(csv).find("\xB3"), std::string::npos);
  const std::vector<std::string> head = Fields(lines[1]);
  EXPECT_EQ(head[0], "JPK_VAT");
  EXPECT_EQ(head[8], "Brovik QJP");
  // The company name goes through the same clean-up as the contractors' names: quotation marks,
  // "&" and ";" disappear, and the two spaces round the "&" remain.
  EXPECT_EQ(Fields(lines[2])[10], "Hurtownia Łąka  Syn <Sp. z o.o.>");
  // The head takes indexes 0 to 3, so the first document stands at 4.
  const std::vector<std::string> row1 = Fields(lines[4]);
  EXPECT_EQ(row1[12], "1");
  EXPECT_EQ(row1[17], "2018-12-28");
  // Both date fields hold DATAD. The March DATAR that brought this document into the quarter
  // appears in neither of them.
  EXPECT_EQ(row1[18], "2018-12-28") << "DATAD twice";
  EXPECT_EQ(row1[28], "100") << "K_19 is field 29";
  EXPECT_EQ(row1[29], "23");
  // The sales control line comes straight after the 21 sales, at index 25. It holds the row count
  // and the tax in neighbouring fields; the purchase control closes the file, with its tax in the
  // last field.
  const std::vector<std::string> ctrl = Fields(lines[4 + 21]);
  EXPECT_EQ(ctrl[49], "21");
  EXPECT_EQ(ctrl[50], "1023.1");
  EXPECT_EQ(Fields(lines.back())[67], "659.8");

  // Every box in the order shown.
  const auto invoice = [](const std::string& number, const std::string& dowod, const std::string& datad) {
    // Message for an invoice number that is too short. A single character is refused, while two
    // are enough, as the test of the empty texts shows with "&;".
    return JpkVatWriterMessage{"warning", "Uwaga - błąd !",
                               "Błędny numer faktury : " + number + "\rDowód księgowy : " + dowod +
                                   "\rData dowodu  : " + datad + "\r\r" + MayBreak +
                                   "\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r"
                                   "- Zmień numer faktury \r" +
                                   VatAgain};
  };
  const auto nip = [](const std::string& digits, const std::string& symbol, const std::string& dowod,
                      const std::string& datar) {
    // The number is shown as bare digits, after the dashes have gone: "12-345" is reported as
    // 12345.
    return JpkVatWriterMessage{
        "warning", "Uwaga - błąd !",
        "Błędny NIP : " + digits + " kontrahenta o symbolu " + symbol +
            "\r\r- NIP musi zawierać 10 znaków cyfrowych (bez -). \r\rDowód księgowy : " + dowod +
            "\rData dowodu  : " + datar + "\r\r" + MayBreak +
            "\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Zmień dane kontrahenta \r" + VatAgain};
  };
  // The boxes follow the rows: the five sales warnings in register order, then the purchases, then
  // the closing box. BEZNIP brings none, since a missing number is accepted as "BRAK", and ADR11
  // passes with its eleven characters. The skipped group 24 purchase has type 2 but asks nothing.
  // The second question appears because the first was answered Yes.
  const std::vector<JpkVatWriterMessage> expected = {
      invoice("1", "10-01-00002-SPV", "2019-01-11"),
      nip("12345", "KROTKI", "10-01-00003-SPV", "2019-01-12"),
      {"warning", "Uwaga - błąd !",
       "Błędny identyfikator UE :  de123456789\r\rSymbol :  UEMALE\rNazwa  :  Kontrahent UE\r\r"
       "- Identyfikator musi zawierać pierwsze 2 znaki alfanumeryczne \r"
       "  oraz ilość cyfr zgodną z Diennikiem Urzędowym UE 2016/C 481/08 \r\rDowód księgowy : 12-01-00005-SPV\r\r" +
           MayBreak +
           "\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Zmień dane kontrahenta - wstaw Kod UE oraz "
           "Identyfikator\r" +
           VatAgain},
      {"warning", "Uwaga - błąd !",
       "Błędny adres : 1 Ab Cd 2  kontrahenta o symbolu ADR10\r\rDowód księgowy : 14-01-00007-SPV\r"
       "Data dowodu : 2019-01-16\r\r" +
           MayBreak + "\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Zmień dane kontrahenta \r" + VatAgain},
      {"warning", "Uwaga - poważny błąd !",
       "Brak danych kontrahenta o symbolu : BRAKSYMBOL\r\rDowód księgowy : 10-01-00021-SPV\r"
       "Data dowodu  : 2019-01-30\r" +
           MayBreak +
           "\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Zmień dane kontrahenta \r"
           "- Pola Nazwa, Adres, NIP nie mogą być puste. \r\r" +
           VatAgain},
      {"question", "Uwaga !",
       "Dowód księgowy : 25-02-00003-ZAV\rData dowodu  : 2019-02-03\rTyp zakupu = 2, dla którego nie uwzględnia się \r"
       "współczynnika proporcji =           80,00 % \r\rSprawdź poprawność wyliczenia VAT.\r" +
           MayBreak +
           "\r\rJeżeli te dane są poprawne to zignoruj ten komunikat lub\r- Zakończ pracę tego modułu\r"
           "- Odszukaj ten dowód\r- Zmień na Typ zakupu =1 \r"
           "- Wprowadź kwotę netto aby dokonać ponownego wyliczenia VAT. \r" +
           VatAgain + "\r\rTak- wyświetlaj ten komunikat \rNie- pomiń dalsze wyświetlanie tego komunikatu"},
      {"question", "Uwaga !",
       "Dowód księgowy : 22-02-00005-ZAV\rData dowodu : 2019-02-05\rTyp zakupu = 2, dla którego nie uwzględnia się \r"
       "współczynnika proporcji =           80,00 % \r\rSprawdź poprawność wyliczenia VAT.\r" +
           MayBreak +
           "\r\rJeżeli te dane są poprawne to zignoruj ten komunikat lub\r- Zakończ pracę tego modułu\r"
           "- Odszukaj ten dowód\r- Zmień na Typ zakupu =1 \r"
           "- Wprowadź kwotę netto aby dokonać ponownego wyliczenia VAT. \r" +
           VatAgain + "\r\rTak- wyświetlaj ten komunikat \rNie- pomiń dalsze wyświetlanie tego komunikatu"},
      {"warning", "Uwaga - błąd !",
       "W polu 49 deklaracji VAT-7(17) należy wczytywać kwoty ujemne.\r\rDowód księgowy : 20-02-00012-ZAV\r"
       "występuje kwota korekty =           50,00\rNie zostanie ona przeniesiona do pliku JPK_VAT\r\r"
       "- Zakończ pracę tego modułu\r- Odszukaj dowody z typem zakupu = 7\r- Popraw błędne zapisy w dowodach \r"
       " (wpisz kwoty ujemne podatku VAT).\r\r" +
           VatAgain},
      Success(param, "JPK_VAT_FIRMA_0_20190101_20190331.xml"),
  };
  // The whole lists are compared, so a surplus box or two boxes in the wrong order fail as surely
  // as a wrong text.
  EXPECT_EQ(shown, expected);

  // The review rows: groups, numbers, the "BŁĄD" of invoice "1", the contractor as found.
  db::Dataset& rev = run.MemRejVAT;
  // One review row for each numbered document: 21 sales and 13 purchases. Rows that take no number
  // are absent here too, as the last three checks confirm.
  EXPECT_EQ(rev.recordCount(), 34);
  // A successful locate makes the found row current, and the field reads that follow depend on it.
  // Each group of checks therefore begins with its own locate.
  ASSERT_TRUE(rev.locate("RDOWOD", "10-01-00002-SPV"));
  EXPECT_EQ(rev.field("RFAKTZ").asString(), "BŁĄD");
  // Third in the sales numbering: the 2018 document is 1 and FV 1/2019 is 2.
  EXPECT_EQ(rev.field("Lp").asInteger(), 3);
  EXPECT_EQ(rev.field("Grupa").asInteger(), 1);
  EXPECT_EQ(rev.field("RNIP").asString(), "1234567890");
  EXPECT_EQ(rev.field("K11").asFloat(), 0) << "DPK with no amount writes no review amount";
  ASSERT_TRUE(rev.locate("RDOWOD", "10-01-00003-SPV"));
  // The DPKa amount of 300 fills both K11 and K12.
  EXPECT_EQ(rev.field("K11").asFloat(), 300);
  EXPECT_EQ(rev.field("K12").asFloat(), 300);
  EXPECT_EQ(rev.field("RNIP").asString(), "12345");
  ASSERT_TRUE(rev.locate("RDOWOD", "20-02-00001-ZAV"));
  EXPECT_EQ(rev.field("Grupa").asInteger(), 2);
  // Purchases count in LpZ and sales in Lp, each from 1; Grupa tells the two apart, with 1 for
  // sales and 2 for purchases.
  EXPECT_EQ(rev.field("LpZ").asInteger(), 2);
  EXPECT_EQ(rev.field("TypZak").asString(), "1");
  EXPECT_EQ(rev.field("K46").asFloat(), 184);
  EXPECT_EQ(rev.field("RDATAZ").asString(), "2019-02-01");
  EXPECT_FALSE(rev.locate("RDOWOD", "16-01-00020-SPV"));
  EXPECT_FALSE(rev.locate("RDOWOD", "24-02-00006-ZAV"));
  EXPECT_FALSE(rev.locate("RDOWOD", "21-02-00004-ZAV")) << "type 3 with nothing in the four fields";
}

// "No" to the proportion question silences it for the rest of the run; a year without its parameter row takes
// no proportion; a period beginning in April reads 2019 only.
TEST_F(JpkVatWriterTest, NoSilencesTheProportionQuestionAndAYearWithoutItsRowDeductsInFull) {
  WriteYear(y2018, "2018", 100, Contractors());
  // Booked and with its DATAR in April, so it would be picked up if the 2018 register were read
  // for this period. The missing-sales warning expected below proves that it is not.
  WriteDocs(y2018, {{"10-12-00009-SPV", "2018-12-28", "2019-04-15", "FV 9", "ALFA",
                     Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})}});
  WriteYear(y2019, "2019", 90, Contractors());
  const std::vector<Doc> purchases = {
      {"25-04-00001-ZAV", "2019-04-01", "2019-04-01", "Z 1", "ALFA",
       Purchase("2", {{"DZWYLOPN", 500.0}, {"DZWYLOPV", 115.0}})},
      {"25-04-00002-ZAV", "2019-04-02", "2019-04-02", "Z 2", "ALFA",
       Purchase("2", {{"DZWYLOPN", 500.0}, {"DZWYLOPV", 115.0}})},
      {"20-04-00003-ZAV", "2019-04-03", "2019-04-03", "Z 3", "ALFA",
       Purchase("1", {{"DZOPZWN", 1000.0}, {"DZOPZWV", 230.0}})},
  };
  WriteDocs(y2019, purchases);
  {
    JpkRun run(Input("2019-04-01", "2019-04-30"));
    JpkVatRun vat(run);
    // No is given once. Had the second type 2 purchase asked again, the empty queue would have
    // answered Yes and its box would have made four messages instead of three.
    const std::vector<JpkVatWriterMessage> shown = Run(vat, {false});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], NoSales("2019-04-01", "2019-04-30")) << "2018's April VAT date is not read in April";
    EXPECT_EQ(shown[1].kind, "question");
    EXPECT_EQ(shown[2].kind, "information");
    // Type 2 is deducted in full twice, and type 1 at 90%: 230 becomes 207. The sum is 437.
    EXPECT_DOUBLE_EQ(vat.PodatekNaliczonySum, 115 + 115 + 207);
    const std::string xml = run.JpkFileName;
    EXPECT_EQ(SchemaErrors(xml, SchemaFolder("JPK_VAT_3"), VatSchema), "");
    ExpectControlsAddUp(xml);
  }
  // The same year without its parameter row: the warning in each pass, and group 20 deducts in full.
  fs::remove(y2019 + "/Paramqj.db");
  // The table is there and opens, but holds only the year 2020. This is a different case from a
  // missing table, which stops the run. Its 50 would turn 230 into 115, so using the wrong row
  // would show in the sum.
  dbtest::appendRows(y2019, qjTables::Paramqj(), {{{"ROK", "2020"}, {"ROZLNALICZ", 50.0}}});
  // New objects for the second run, so that the earlier No does not carry over and hide a
  // question.
  JpkRun run(Input("2019-04-01", "2019-04-30"));
  JpkVatRun vat(run);
  const std::vector<JpkVatWriterMessage> shown = Run(vat);
  const JpkVatWriterMessage noRow{"warning", "Uwaga !", "Brak danych w zbiorze parametrów za :2019"};
  // The two parameter warnings stand at 0 and 2, one in each pass. Four messages in all leave no
  // room for a proportion question: with no proportion there is nothing to ask about.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], noRow);
  EXPECT_EQ(shown[2], noRow);
  // The type 1 purchase now gives its full 230 instead of 207, which makes 460.
  EXPECT_DOUBLE_EQ(vat.PodatekNaliczonySum, 115 + 115 + 230);
}

// A sales-only and a purchase-only period: no control element and no control line for the empty pass, its
// warning; a period without documents: both files with their head lines only and the no-data warning in place
// of the success box.
TEST_F(JpkVatWriterTest, OnePassEmptyOrBothEmptyGiveTheGoldenPairsWithoutTheEmptyControls) {
  // Only the 2019 folder is made; all three periods begin after the first quarter and need no rows
  // from the year before.
  WriteYear(y2019, "2019", 100, Contractors());
  WriteDocs(y2019, {
                       {"10-05-00001-SPV", "2019-05-10", "2019-05-10", "FV 1/05", "ALFA",
                        Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})},
                       {"20-06-00001-ZAV", "2019-06-10", "2019-06-10", "Z 1/06", "ALFA",
                        Purchase("2", {{"DZWYLOPN", 100.0}, {"DZWYLOPV", 23.0}})},
                   });
  struct Case {
    const char* from;
    const char* to;
    const char* golden;
    std::vector<JpkVatWriterMessage> tail;  // the messages after none, one or both pass warnings
    // The expected numbers of rows. They also decide which control elements must be present and
    // whether the success box is due.
    int sales, purchases;
  };
  // May holds only the sale, June only the purchase and July nothing, so one set of documents
  // serves all three cases.
  const Case cases[] = {
      {"2019-05-01", "2019-05-31", "jpk_vat_sales_only", {NoPurchases("2019-05-01", "2019-05-31")}, 1, 0},
      {"2019-06-01", "2019-06-30", "jpk_vat_purchases_only", {NoSales("2019-06-01", "2019-06-30")}, 0, 1},
      {"2019-07-01",
       "2019-07-31",
       "jpk_vat_empty",
       {NoSales("2019-07-01", "2019-07-31"),
        NoPurchases("2019-07-01", "2019-07-31"),
        {"warning", "Uwaga !",
         "Brak danych w rejestrach w okresie \rod : 2019-07-01  do : 2019-07-31\r\r"
         "- Program pomija niezaksięgowane dowody\r- Sprawdź czy wszystkie dowody są zaksięgowane\r"
         "- Zmień zakres dat od ... do."}},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    JpkRun run(Input(c.from, c.to));
    std::vector<JpkVatWriterMessage> shown = Run(run);
    std::vector<JpkVatWriterMessage> expected = c.tail;
    // The file name is taken from the run, since it differs with the dates. The empty period has
    // its own last warning in tail and gets no success box.
    if (c.sales + c.purchases > 0) {
      expected.push_back(Success(param, fs::path(run.JpkFileName).filename().string()));
    }
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(run.JpkFileWritten);
    const std::string xml = run.JpkFileName;
    // The CSV has the name of the XML with the last four characters, ".xml", replaced.
    const std::string csv = xml.substr(0, xml.size() - 4) + ".csv";
    ExpectGolden(xml, std::string(c.golden) + ".xml");
    ExpectGolden(csv, std::string(c.golden) + ".csv");
    ExpectControlsAddUp(xml);
    const std::vector<std::string> lines = CsvLines(csv);
    // A section with one document adds two lines, the row and its control; an empty one adds none.
    // This gives 6, 6 and 4 lines. The factor 2 holds only while a case has at most one document
    // on each side.
    EXPECT_EQ(lines.size(), 4u + 2 * (c.sales + c.purchases));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(xml.c_str()));
    // The negation is true for a missing node, so each control must be absent exactly when its
    // count is zero.
    EXPECT_EQ(!doc.child("tns:JPK").child("tns:SprzedazCtrl"), c.sales == 0);
    EXPECT_EQ(!doc.child("tns:JPK").child("tns:ZakupCtrl"), c.purchases == 0);
    // The schema takes the empty file too: both sections are optional.
    EXPECT_EQ(SchemaErrors(xml, SchemaFolder("JPK_VAT_3"), VatSchema), "");
  }
}

// The contractor's number and address by their rules.
TEST(JpkContractor, NumberAndAddressFollowTheirRules) {
  struct Case {
    const char* euId;
    const char* nip;
    const char* text;
    bool euIdMalformed, nipNotTen;
  };
  // A filled EU identifier wins and the NIP beside it is not examined: "123" after DE123456789
  // raises no flag. Only its first two characters are checked, which must be capital letters, so
  // "DEx" passes while "D", "1E" and "de123456789" are marked malformed and still returned as they
  // stand. From a NIP the digits alone are kept; if none are left, as with "brak", the text is
  // "BRAK" without a flag.
  const Case cases[] = {
      {"", "PL 123-456-78-90", "1234567890", false, false},
      {"", "12-345", "12345", false, true},
      {"", "", "BRAK", false, false},
      {"", "brak", "BRAK", false, false},
      {"de123456789", "", "de123456789", true, false},
      {"DE123456789", "123", "DE123456789", false, false},
      {"DEx", "", "DEx", false, false},
      {"D", "", "D", true, false},
      {"1E", "", "1E", true, false},
  };
  for (const Case& c : cases) {
    const JpkContractorNumber n = JpkContractorNumberOf(c.euId, c.nip);
    EXPECT_EQ(n.text, c.text) << c.euId << "|" << c.nip;
    EXPECT_EQ(n.euIdMalformed, c.euIdMalformed) << c.euId;
    EXPECT_EQ(n.nipNotTen, c.nipNotTen) << c.nip;
  }
  // The result is empty for an address of ten characters or fewer. "1 Ab Cd 2 " has exactly ten
  // with its closing space; one more digit makes eleven, and the text comes back unchanged.
  EXPECT_FALSE(JpkContractorAddressOf("    "));
  EXPECT_FALSE(JpkContractorAddressOf("1 Ab Cd 2 "));
  EXPECT_EQ(JpkContractorAddressOf("12 Ab Cd 2 "), "12 Ab Cd 2 ");
  // Ten characters but twelve bytes in UTF-8: a length taken in bytes would let this address
  // through.
  EXPECT_EQ(JpkContractorAddressOf("1 Łó Cd 2 ").value_or(""), "") << "characters, not bytes";
}

// Two years' contractor tables loaded alternately by the rows' document years; a symbol in lower case found; a
// year folder without a contractor table reported once, its contractors "BRAK" without further boxes.
TEST_F(JpkVatWriterTest, ContractorTablesFollowTheDocumentYearAndAMissingTableIsReportedOnce) {
  // Both years have a contractor ALFA, under different names, so the name that is found shows
  // which table was read.
  WriteYear(y2018, "2018", 100,
            {Contractor("ALFA", "Alfa 2018", "90-001", "Łódź", "Stara", "1", "", "", "7251801126")});
  WriteYear(y2019, "2019", 100, {Contractor("ALFA", "Alfa 2019", "90-001", "Łódź", "Nowa", "2", "", "", "7251801126")});
  JpkRun run(Input("2019-01-01", "2019-03-31"));
  JpkVatRun vat(run);
  std::vector<JpkVatWriterMessage> shown;
  // Only the warning and information callbacks are given. The lookup is called directly, and no
  // question is expected from it.
  const JpkPrompts prompts{[&](const std::string& c, const std::string& t) {
                             shown.push_back({"warning", c, t});
                           },
                           [&](const std::string& c, const std::string& t) {
                             shown.push_back({"information", c, t});
                           }};
  // The third step returns to 2019 after 2018 was in use, so a table kept from the previous lookup
  // would give the wrong name.
  for (const auto& [year, name] : std::vector<std::pair<std::string, std::string>>{
           {"2019", "Alfa 2019"}, {"2018", "Alfa 2018"}, {"2019", "Alfa 2019"}}) {
    // The lookup takes the year folder from this field and not from an argument, so it has to be
    // set before the call.
    run.SettlementYearText = year;
    vat.LookupJpkContractor("alfa", prompts);
    EXPECT_EQ(vat.JpkContractorName, name);
  }
  EXPECT_TRUE(shown.empty());

  // No 2017 folder exists. The second call, with another symbol, must find the table missing again
  // but show no second box.
  run.SettlementYearText = "2017";
  vat.LookupJpkContractor("ALFA", prompts);
  vat.LookupJpkContractor("BETA", prompts);
  // The name found last was "Alfa 2019"; a failed lookup replaces all three fields and leaves
  // nothing of the contractor before.
  EXPECT_EQ(vat.JpkContractorName, "BRAK");
  EXPECT_EQ(vat.JpkContractorAddress, "BRAK");
  EXPECT_EQ(vat.JpkContractorId, "BRAK");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Klienciqj.db"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find(company + "/2017"), std::string::npos) << shown[0].text;
}

// A year-parameter table that cannot be opened stops the run: its warning, and neither file is replaced. A file
// that cannot be written: the error naming it, and both earlier files stay as they were.
TEST_F(JpkVatWriterTest, AMissingParameterTableOrAnUnwritableFileLeavesBothEarlierFiles) {
  WriteYear(y2019, "2019", 100, Contractors());
  WriteDocs(y2019, {{"10-05-00001-SPV", "2019-05-10", "2019-05-10", "FV 1/05", "ALFA",
                     Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})}});
  JpkRun run(Input("2019-05-01", "2019-05-31"));
  const std::string xml = run.OutputFolder() + "/JPK_VAT_FIRMA_0_20190501_20190531.xml";
  const std::string csv = run.OutputFolder() + "/JPK_VAT_FIRMA_0_20190501_20190531.csv";
  // The folder is needed before Run would make it, because the two earlier files are placed there
  // by hand. Their short texts match no real output, so any replacement is noticed.
  fs::create_directories(run.OutputFolder());
  sys::writeFileBytes(xml, "old xml");
  sys::writeFileBytes(csv, "old csv");

  // Renamed rather than deleted, so that the second half of the test can put the same table back.
  fs::rename(y2019 + "/Paramqj.db", y2019 + "/Paramqj.bak");
  std::vector<JpkVatWriterMessage> shown = Run(run);
  // A single box: the run ends at the missing table and shows neither the missing-purchases
  // warning nor a closing box.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Uwaga !");
  EXPECT_NE(
      shown[0].text.find("\r\rWystąpił poważny błąd.\rBrak lub uszkodzony zbiór Paramqj.db\rw lokalizacji : " + y2019),
      std::string::npos)
      << shown[0].text;
  EXPECT_FALSE(run.JpkFileWritten);
  EXPECT_EQ(sys::readFileBytes(xml), "old xml");
  EXPECT_EQ(sys::readFileBytes(csv), "old csv");

  fs::rename(y2019 + "/Paramqj.bak", y2019 + "/Paramqj.db");
  // A folder under the temporary file's name makes creating that file fail, which needs no change
  // of access rights and works for any user.
  fs::create_directories(xml + ".tmp");  // the XML's temporary file cannot be made
  shown = Run(run);
  // The period has no purchases, yet only the write error appears; the warnings of the passes are
  // not shown when the output cannot be opened.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (JpkVatWriterMessage{"warning", "Uwaga !",
                                           "Nie można zapisać pliku JPK_VAT_FIRMA_0_20190501_20190531.xml."}));
  EXPECT_EQ(sys::readFileBytes(xml), "old xml");
  EXPECT_EQ(sys::readFileBytes(csv), "old csv");
  // The failure of the XML must not leave the temporary file of the CSV behind either.
  EXPECT_FALSE(fs::exists(csv + ".tmp"));
}

// Texts the schema requires that the register or the clean-up leaves empty are written "BRAK": an empty invoice
// number (the review row keeps "BŁĄD" and message 1 names it), a name of nothing but what the clean-up takes
// away; the file stays valid.
TEST_F(JpkVatWriterTest, EmptyRequiredTextsAreWrittenBrakAndTheFileStaysValid) {
  // Without its quotation mark, semicolon and both "&" this name is nothing but spaces, which has
  // to count as empty.
  WriteYear(y2019, "2019", 100,
            {Contractor("PUSTY", "&\"; &", "00-950", "Warszawa", "Prosta", "5", "", "", "7251801126")});
  // The two invoice numbers become empty in different ways: the sale's is empty in the register,
  // the purchase's "&;" only after the clean-up. The length check sees the text before the
  // clean-up, so only the sale brings a warning.
  WriteDocs(y2019, {{"10-05-00001-SPV", "2019-05-10", "2019-05-10", "", "PUSTY",
                     Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})},
                    {"20-05-00002-ZAV", "2019-05-11", "2019-05-11", "&;", "PUSTY",
                     Purchase("2", {{"DZWYLOPN", 100.0}, {"DZWYLOPV", 23.0}})}});
  JpkRun run(Input("2019-05-01", "2019-05-31"));
  const std::vector<JpkVatWriterMessage> shown = Run(run);
  ASSERT_TRUE(run.JpkFileWritten);
  ASSERT_EQ(shown.size(), 2u);
  // Compares the first line of the box alone. The number is empty, so the line ends right after
  // the colon and its space.
  EXPECT_EQ(shown[0].text.substr(0, shown[0].text.find('\r')), "Błędny numer faktury : ");
  EXPECT_EQ(shown[1].kind, "information") << "an invoice number of two characters passes the check";
  EXPECT_EQ(SchemaErrors(run.JpkFileName, SchemaFolder("JPK_VAT_3"), VatSchema), "");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(run.JpkFileName.c_str()));
  const pugi::xml_node sale = doc.child("tns:JPK").child("tns:SprzedazWiersz");
  EXPECT_STREQ(sale.child("tns:DowodSprzedazy").text().get(), "BRAK");
  EXPECT_STREQ(sale.child("tns:NazwaKontrahenta").text().get(), "BRAK");
  const pugi::xml_node purchase = doc.child("tns:JPK").child("tns:ZakupWiersz");
  EXPECT_STREQ(purchase.child("tns:DowodZakupu").text().get(), "BRAK");
  EXPECT_STREQ(purchase.child("tns:NazwaDostawcy").text().get(), "BRAK");
  ASSERT_TRUE(run.MemRejVAT.locate("RDOWOD", "10-05-00001-SPV"));
  EXPECT_EQ(run.MemRejVAT.field("RFAKTZ").asString(), "BŁĄD");
  // The clean-up applies to the written files, not to the review table.
  EXPECT_EQ(run.MemRejVAT.field("RNAZWA").asString(), "&\"; &") << "the review row shows the name as found";
  const std::vector<std::string> lines = CsvLines(run.JpkFileName.substr(0, run.JpkFileName.size() - 4) + ".csv");
  // Four head lines, then the sale at 4, its control at 5, the purchase at 6 and its control at 7.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(Fields(lines[4])[16], "BRAK");
  EXPECT_EQ(Fields(lines[6])[55], "BRAK");
}

// The subject's NIP and full name come from the company data: each emptied in turn (the ten zeros of a new company
// count as no NIP), the files are written, and the run ends with the warning that names the box to fill instead
// of the success box. The schema refuses the XML without a NIP; without a name the file carries "BRAK", which the
// schema takes but which names no company. With both there, the XML validates and the success box ends the run.
TEST_F(JpkVatWriterTest, AnEmptyNipOrNameIsNamedByItsBoxAndTheFilesAreNotCalledReady) {
  // One sale and one purchase fall in the period, so neither pass has a warning of its own and the
  // closing box is the only message left to compare.
  WriteYear(y2019, "2019", 100, Contractors());
  WriteDocs(y2019, {{"10-05-00001-SPV", "2019-05-10", "2019-05-10", "FV 1/05", "ALFA",
                     Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})},
                    {"20-05-00001-ZAV", "2019-05-11", "2019-05-11", "Z 1/05", "ALFA",
                     Purchase("2", {{"DZWYLOPN", 100.0}, {"DZWYLOPV", 23.0}})}});
  // An empty NIP and ten zeros are reported as missing. Nine digits, or ten that begin with 0, are
  // reported with the refused value in brackets. A name that the clean-up would empty counts as
  // missing as well.
  const struct {
    const char* nip;
    const char* name;
    const char* box;  // "": every value there
  } cases[] = {{"7251801126", "Hurtownia", ""},
               {"", "Hurtownia", "\"NIP\""},
               {"0000000000", "Hurtownia", "\"NIP\""},
               {"725180112", "Hurtownia", "\"NIP\" (błędna wartość \"725180112\")"},
               {"0123456789", "Hurtownia", "\"NIP\" (błędna wartość \"0123456789\")"},
               {"7251801126", "", "\"Nazwa pełna\""},
               {"7251801126", " &\"; ", "\"Nazwa pełna\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nip) + "|" + c.name);
    // Run copies this member into the parameter record, so it has to change before the call; the
    // NIP goes in through the input instead.
    companyName = c.name;
    JpkRunInput input = Input("2019-05-01", "2019-05-31");
    input.nipDigits = c.nip;
    JpkRun run(input);
    const std::vector<JpkVatWriterMessage> shown = Run(run);
    ASSERT_TRUE(run.JpkFileWritten);
    ASSERT_FALSE(shown.empty());
    const std::string errors = SchemaErrors(run.JpkFileName, SchemaFolder("JPK_VAT_3"), VatSchema);
    if (*c.box == '\0') {
      EXPECT_EQ(errors, "");
      EXPECT_EQ(shown.back(), Success(param, "JPK_VAT_FIRMA_0_20190501_20190531.xml"));
      continue;
    }
    // Asks whether the box text begins with "NIP" in its quotation marks. The remaining cases lack
    // only the name, and the placeholder in the file is what they can be checked by.
    if (std::string(c.box).rfind("\"NIP\"", 0) == 0) EXPECT_NE(errors, "") << "the schema refuses a file without it";
    else
      EXPECT_NE(sys::readFileBytes(run.JpkFileName).find("<tns:PelnaNazwa>BRAK</tns:PelnaNazwa>"), std::string::npos);
    ASSERT_EQ(shown.size(), 1u);
    // The heading changes with the kind of problem: "Brak lub błąd" when a value was given but
    // refused, plain "Brak" when nothing was there.
    const bool refused = std::string(c.box).find("błędna") != std::string::npos;
    const std::string heading =
        refused ? "Brak lub błąd danych wymaganych w pliku :\r- " : "Brak danych wymaganych w pliku :\r- ";
    EXPECT_EQ(shown[0],
              (JpkVatWriterMessage{"warning", "Uwaga - brak danych wymaganych w pliku JPK_VAT !",
                                   "Lokalizacja : \r" + param +
                                       "/JPK\r\rPlik o nazwie :  \rJPK_VAT_FIRMA_0_20190501_20190531.xml\r\r" +
                                       heading + c.box +
                                       " :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r\r"
                                       "Plik zostanie odrzucony podczas weryfikacji,\r"
                                       "dopóki te pola nie zostaną uzupełnione,\r"
                                       "a plik utworzony ponownie. Nie wysyłaj tego pliku.\r\r"
                                       "- Zakończ pracę tego modułu\r- Uzupełnij wymienione pola\r"
                                       "- Ponownie uruchom funkcję generowania pliku JPK_VAT"}));
  }
}

// The pair put in place by a run killed before any file operation of its own: after a restart that runs no JPK_VAT
// (the program's start, CompleteJpkVatPairs over the folder) both files are the earlier run's or both this run's,
// never one new file beside an old one; the next run's own start (CompleteJpkVatPair) then changes nothing.
TEST_F(JpkVatWriterTest, AKilledRunLeavesThePairBothOldOrBothNew) {
  // One sale and no purchases is enough here, since what counts is how the two files change
  // places, not what they hold.
  WriteYear(y2019, "2019", 100, Contractors());
  WriteDocs(y2019, {{"10-05-00001-SPV", "2019-05-10", "2019-05-10", "FV 1/05", "ALFA",
                     Sale("000", {{"D1NETTO22", 100.0}, {"D1VAT22", 23.0}})}});
  const std::string out = param + "/JPK";
  const std::string xml = out + "/JPK_VAT_FIRMA_0_20190501_20190531.xml";
  const std::string csv = out + "/JPK_VAT_FIRMA_0_20190501_20190531.csv";
  {
    JpkRun run(Input("2019-05-01", "2019-05-31"));
    Run(run);
  }
  // The pair of the first run, taken as bytes: the "old" state that a killed run may leave.
  const std::string oldXml = sys::readFileBytes(xml), oldCsv = sys::readFileBytes(csv);
  // A second document: the next run's pair differs from the first in both files.
  dbtest::appendRows(y2019, qjTables::Rejestrqj(),
                     {{{"NRLP", 2},
                       {"DOWOD", "10-05-00002-SPV"},
                       {"NRLPDATA", 2},
                       {"DATAD", "2019-05-20"},
                       {"DATAR", "2019-05-20"},
                       {"DFAKTZ", "FV 2/05"},
                       {"DSYMBOLKL", "ALFA"},
                       {"KSIEGN", 1},
                       {"DSTRANSPOZ", "000"},
                       {"D1NETTO22", 200.0},
                       {"D1VAT22", 46.0}}});
  // A copy of everything as it stood before the second run, with the first pair and the second
  // document already in it. It lies outside FK, because FK is deleted and copied back from it
  // before each attempt.
  const std::string start = dir.path() + "/start";
  fs::copy(dir.path() + "/FK", start, fs::copy_options::recursive);
  std::string newXml, newCsv;
  {
    JpkRun run(Input("2019-05-01", "2019-05-31"));
    Run(run);
    // Taken from a run that was allowed to finish: the "new" state against which the killed runs
    // are compared.
    newXml = sys::readFileBytes(xml);
    newCsv = sys::readFileBytes(csv);
  }
  // Both files must differ from the earlier ones. If one were the same, a mixed pair could pass
  // for a whole one and the outcome below would mean nothing.
  ASSERT_NE(newXml, oldXml);
  ASSERT_NE(newCsv, oldCsv);

  // The three steps are the restored start, the run that is killed, and the check after the
  // restart. The run builds its own JpkRun, so nothing in memory survives from one attempt to the
  // next.
  const qjtest::KillFigures f =
      qjtest::killAtEveryOperation({[&] {
                                      fs::remove_all(dir.path() + "/FK");
                                      fs::copy(start, dir.path() + "/FK", fs::copy_options::recursive);
                                    },
                                    [&] {
                                      JpkRun run(Input("2019-05-01", "2019-05-31"));
                                      Run(run);
                                    },
                                    [&] {
                                      // Completion comes before anything is read: right after the
                                      // kill the pair may be half exchanged, and this call has to
                                      // bring it to one side. It must also clear away both
                                      // temporary files.
                                      CompleteJpkVatPairs(out);
                                      EXPECT_FALSE(fs::exists(xml + ".tmp"));
                                      EXPECT_FALSE(fs::exists(csv + ".tmp"));
                                      const std::string x = sys::readFileBytes(xml), c = sys::readFileBytes(csv);
                                      // A second completion, as the next run would make it, must
                                      // find nothing left to do, so the bytes are read before and
                                      // after it.
                                      CompleteJpkVatPair(xml, csv);
                                      EXPECT_EQ(sys::readFileBytes(xml), x);
                                      EXPECT_EQ(sys::readFileBytes(csv), c);
                                      // Whole pairs only: one new file beside an old one, or a
                                      // file with any other content, falls through to Split.
                                      if (x == newXml && c == newCsv) return qjtest::KillOutcome::All;
                                      if (x == oldXml && c == oldCsv) return qjtest::KillOutcome::None;
                                      return qjtest::KillOutcome::Split;
                                    }},
                                   1);
  EXPECT_EQ(f.split, 0) << f.text();
  // Both whole outcomes must occur. Otherwise the kills would all have fallen on one side of the
  // exchange, and the absence of split pairs would prove little.
  EXPECT_GT(f.all, 0);
  EXPECT_GT(f.none, 0);
}
