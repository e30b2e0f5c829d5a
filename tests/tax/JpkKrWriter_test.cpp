// The JPK_KR writer on real tables: a small company year (the trial balance's Reja.db, the synthetic accounts, the
// register and the posting lines, the parameter record) gives the committed file golden/jpk_kr_*.xml byte for
// byte, validated offline against the official schema (tests/schemas/JPK_KR_1); the control sums equal the sums
// of the file's own elements read back with an XML reader; every warning comes verbatim, once per occurrence;
// a period without posted documents gives the no-data warning (and the schema indeed refuses that file); a JPK
// folder that cannot be written is reported and leaves the old file as it was; each value of the company data the
// schema requires, emptied in turn, is named by its box and the file is not called ready. QJP_UPDATE_GOLDEN=1
// rewrites the expected files from what is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DocumentGroups.h"
#include "JpkKrRun.h"
#include "JpkKrWriter.h"
#include "JpkRun.h"
#include "ParDll.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "Wfkproc.h"
#include "XmlSchema.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace fs = std::filesystem;

namespace {

const std::string Golden = std::string(QJP_SOURCE_DIR) + "/tests/tax/golden/";
constexpr const char* KrSchema = "Schemat_JPK_KR(1)_v1-0.xsd";

// The text of the warning that names the boxes to mend, after the boxes, up to the way to make the file again.
const std::string RequiredValuesClosing =
    "\r\rPlik zostanie odrzucony podczas weryfikacji,\rdopóki te pola nie zostaną uzupełnione,\r"
    "a plik utworzony ponownie. Nie wysyłaj tego pliku.\r\r- Zakończ pracę tego modułu\r- Uzupełnij wymienione "
    "pola\r- ";

using dbtest::Row;

struct Message {
  std::string kind, caption, text;
  bool operator==(const Message&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Message& m) {
  return o << m.kind << " [" << m.caption << "] " << m.text;
}

// One line of the trial balance: account, name, mark, the four amounts.
struct RejaRow {
  const char* konto;
  const char* tekst1;
  const char* tekst3;
  double l1, l2, l3, l4;
};

class JpkKrWriterTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(param); }

  // The parameter record of a company whose name, address and descriptions hold what XML must escape.
  void WriteParameters(const std::map<std::string, std::string>& changes = {}) {
    NewParDllRecord(dll);
    const std::map<std::string, std::string> values = {{"NAZWAU", "Alfa & Omega \"Żuraw\" <Sp. z o.o.>; Łódź"},
                                                       {"REGONU", "123456785"},
                                                       {"KodusVAT", "1471"},
                                                       {"WOJEWU", "łódzkie"},
                                                       {"POWIATU", "Łódź"},
                                                       {"Gmina", "Łódź-Śródmieście"},
                                                       {"Ulica", "Piękna & Długa <róg> \"Ogrodowej\""},
                                                       {"Nrdom", "12A"},
                                                       {"Nrlok", "3"},
                                                       {"Miejsc", "Łódź"},
                                                       {"KODP", "90-001"},
                                                       {"POCZTAU", "Łódź"}};
    for (const auto& [field, value] : values) dll.setField(field, changes.count(field) ? changes.at(field) : value);
    dll.post();
  }

  void WriteReja(const std::vector<RejaRow>& rows) {
    std::vector<Row> out;
    for (const RejaRow& r : rows)
      out.push_back({{"KONTO", r.konto},
                     {"TEKST1", r.tekst1},
                     {"TEKST3", r.tekst3},
                     {"LICZBA1", r.l1},
                     {"LICZBA2", r.l2},
                     {"LICZBA3", r.l3},
                     {"LICZBA4", r.l4}});
    dbtest::appendRows(company, RejaTable(), out);
  }

  void WriteSynthetic(const std::vector<std::pair<const char*, const char*>>& accounts) {
    std::vector<Row> out;
    for (const auto& [symbol, name] : accounts) out.push_back({{"SSYMBOL", symbol}, {"SNAZWA", name}});
    dbtest::appendRows(year, qjTables::Kontsyntqj(), out);
  }

  // The opening balances and the closing rows of a year without posted documents.
  void WriteOpeningOnly() {
    WriteReja({
        {"010", "Środki trwałe", "B.O.", 1234.5, 0, 0, 0},
        {"010", "Środki trwałe", "SYNT.B.Z.", 1234.5, 0, 1234.5, 0},
        {"010-01", "Budynki & <budowle>", "B.O.", 1234.5, 0, 0, 0},
        {"010-01", "Budynki & <budowle>", "B.Z.", 1234.5, 0, 1234.5, 0},
        {"860-01", "Wynik \"bieżący\"", "B.O.", 0, 1234.5, 0, 0},
        {"860-01", "Wynik \"bieżący\"", "B.Z.", 0, 1234.5, 0, 1234.5},
    });
    WriteSynthetic({{"010", "Środki trwałe"}, {"860", "Wynik finansowy"}});
    dbtest::appendRows(year, qjTables::Rejestrqj(), {});
    dbtest::appendRows(year, qjTables::Notyqj(), {});
  }

  // The books of the first quarter with every case the file meets; `outOfOrder`: the documents and their lines
  // stored in the reverse of the journal's order (a year entered out of date order and renumbered).
  void WriteQuarter(bool outOfOrder = false) {
    WriteReja({
        // A synthetic summary and its analytic account with an opening balance of 1234,5.
        {"010", "Środki trwałe", "B.O.", 1234.5, 0, 0, 0},
        {"010", "Środki trwałe", "SYNT.B.Z.", 1234.5, 0, 1234.5, 0},
        {"010-01", "Budynki & <budowle>", "B.O.", 1234.5, 0, 0, 0},
        {"010-01", "Budynki & <budowle>", "B.Z.", 1234.5, 0, 1234.5, 0},
        // No opening balance, no turnover in the period: only what came earlier in the year.
        {"130-01", "Rachunek bieżący", "Pocz.m-ca", 80, 50.25, 0, 0},
        {"130-01", "Rachunek bieżący", "ROK", 80, 50.25, 0, 0},
        {"130-01", "Rachunek bieżący", "B.Z.", 80, 50.25, 29.75, 0},
        // The settlement prefixes 200 and 201, and 202 beside them (no synthetic account 202).
        {"200-01", "Odbiorca 'Beta'", "MIESIĄC", 7, 0, 0, 0},
        {"200-01", "Odbiorca 'Beta'", "B.Z.", 7, 0, 7, 0},
        {"201-05", "Dostawca Gamma", "B.O.", 0, 10, 0, 0},
        {"201-05", "Dostawca Gamma", "MIESIĄC", 50.25, 100.0011, 0, 0},
        {"201-05", "Dostawca Gamma", "B.Z.", 50.25, 110.0011, 0, 59.7511},
        {"202-01", "Rozrachunki inne", "B.Z.", 0.004, 0, 0.004, 0},
        // Three-level numbers: the synthetic summary and the two group subtotals give no entry; the
        // account added during entry has the name "(2)" on each of its two rows.
        {"220", "Rozrachunki publiczne", "SYNT.B.Z.", 0, 5, 0, 5},
        {"220-03", " PODSUMA GRUPY : 220-03", "SYNT.B.Z.", 0, 5, 0, 5},
        {"220-03-01", " PODSUMA GRUPY : 220-03-01", "SYNT.B.Z.", 0, 5, 0, 5},
        {"220-03-01-042", "(2)", "MIESIĄC", 0, 5, 0, 0},
        {"220-03-01-042", "(2)", "B.Z.", 0, 5, 0, 5},
        // An account whose name is empty, under a synthetic account without a name.
        {"330-01", "", "B.Z.", 1, 0, 1, 0},
        {"402-01", "Zużycie paliwa", "MIESIĄC", 100, 0, 0, 0},
        {"402-01", "Zużycie paliwa", "B.Z.", 100, 0, 100, 0},
        // The last account of the table, with no summary row after it.
        {"860-01", "Wynik \"bieżący\"", "B.O.", 0, 1234.5, 0, 0},
        {"860-01", "Wynik \"bieżący\"", "B.Z.", 0, 1234.5, 0, 1234.5},
    });
    WriteSynthetic({{"010", "Środki trwałe"},
                    {"130", "Rachunki bankowe"},
                    {"200", "Rozrachunki z odbiorcami"},
                    {"201", "Rozrachunki z dostawcami"},
                    {"220", "Rozrachunki publicznoprawne"},
                    {"330", ""},
                    {"402", "Zużycie materiałów i energii"},
                    {"860", "Wynik finansowy"}});
    struct Header {
      const char* dowod;
      int nrlpdata;
      const char* datad;
      const char* datar;
      const char* dysp;
      const char* tekst;
      double sumad;
      int ksiegn;
    };
    const Header headers[] = {
        {"00-00-00000-BO", 1, "2019-01-01", "", "AD", "Bilans otwarcia", 1234.5, 1},
        {"22-02-00001-ZP", 2, "2019-02-05", "2019-02-03", "AD", "Paliwo <pilne> & \"szybko\"; żółć", 100.0011, 1},
        {"30-02-00001-WB", 3, "2019-02-10", "2019-02-08", "", "", 50.25, 1},
        {"45-03-00001-PK", 4, "2019-03-01", "", "KW", "Korekta ł", 7, 1},
        {"20-03-00001-FZ", 5, "2019-03-02", "2019-03-02", "AD", "Niezaksięgowany", 99, 0},
    };
    std::vector<Row> rows;
    int nrlp = 0;
    std::vector<Header> stored(std::begin(headers), std::end(headers));
    if (outOfOrder) std::reverse(stored.begin(), stored.end());
    for (const Header& h : stored)
      rows.push_back({{"NRLP", ++nrlp},
                      {"DOWOD", h.dowod},
                      {"NRLPDATA", h.nrlpdata},
                      {"DATAD", h.datad},
                      {"DATAR", h.datar},
                      {"DYSP", h.dysp},
                      {"TEKST", h.tekst},
                      {"SUMAD", h.sumad},
                      {"KSIEGN", h.ksiegn}});
    dbtest::appendRows(year, qjTables::Rejestrqj(), rows);
    struct Line {
      const char* dowod;
      int lp;
      const char* data;
      const char* konto1;
      const char* konto2;
      double kwota;
      const char* opis;
    };
    const Line lines[] = {
        {"00-00-00000-BO", 1, "2019-01-01", "010-01", "860-01", 1234.5, "BO"},
        {"22-02-00001-ZP", 1, "2019-02-05", "402-01", "201-05", 100, "Paliwo & olej"},
        {"22-02-00001-ZP", 2, "2019-02-05", "", "201-05", 0.0011, "Zaokrąglenie"},
        {"22-02-00001-ZP", 3, "2019-02-05", "402-01", "201-05", 0.001, "Grosz"},
        {"30-02-00001-WB", 1, "2019-02-10", "201-05", "130-01", 50.25, ""},
        {"45-03-00001-PK", 1, "2019-03-01", "200-01", "", 7, "Korekta <x> ł"},
        {"20-03-00001-FZ", 1, "2019-03-02", "402-01", "201-05", 99, "Nie w pliku"},
    };
    rows.clear();
    int id = 0;
    std::vector<Line> storedLines(std::begin(lines), std::end(lines));
    if (outOfOrder) std::reverse(storedLines.begin(), storedLines.end());
    for (const Line& l : storedLines)
      rows.push_back({{"IDNOTY", ++id},
                      {"DOWOD", l.dowod},
                      {"LP", l.lp},
                      {"DATA", l.data},
                      {"KONTO1", l.konto1},
                      {"KONTO2", l.konto2},
                      {"KWOTA", l.kwota},
                      {"OPIS", l.opis}});
    dbtest::appendRows(year, qjTables::Notyqj(), rows);
  }

  JpkRunInput Input() const {
    JpkRunInput in;
    in.mode = JpkModeKr;
    in.dateFrom = "2019-01-01";
    in.dateTo = "2019-03-31";
    in.companySymbol = "FIRMA";
    in.companyFolder = company;
    in.paramFolder = param;
    in.currentYear = 2019;
    in.nipDigits = "7251801126";
    in.receivablesPrefix = "200";
    in.payablesPrefix = "201";
    return in;
  }

  // One run as "&Wykonaj" makes it; the messages in the order shown.
  std::vector<Message> Run(JpkRun& run) {
    std::vector<Message> shown;
    NewParDllRecord(run.cdsDll);
    for (int i = 0; i < dll.fieldCount(); ++i) run.cdsDll.setField(i, dll.field(i));
    run.cdsDll.post();
    run.JpkCreatedStamp = "2019-04-10T09:15:00";
    fs::create_directories(run.OutputFolder());
    run.EmptyReviewTable();
    WriteJpkKrHeader(run, {[&](const std::string& c, const std::string& t) {
                             shown.push_back({"warning", c, t});
                           },
                           [&](const std::string& c, const std::string& t) {
                             shown.push_back({"information", c, t});
                           }});
    return shown;
  }

  void ExpectGolden(const std::string& path, const std::string& name) {
    const std::string written = sys::readFileBytes(path);
    if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) std::ofstream(Golden + name, std::ios::binary) << written;
    EXPECT_EQ(written, sys::readFileBytes(Golden + name)) << "golden file: " << Golden + name;
  }

  TempFolder dir;
  std::string param = dir.path() + "/FK/-PARAM-";
  std::string company = dir.path() + "/FK/FIRMA";
  std::string year = company + "/2019";
  db::Dataset dll;
};

// Sums of the amounts of every element named `name`, in cents, as an XML reader sees the file.
long long SumOf(const pugi::xml_document& doc, const char* name) {
  long long cents = 0;
  for (const pugi::xpath_node& n : doc.select_nodes((std::string("//*[local-name()='") + name + "']").c_str()))
    cents += std::llround(testnum::plainDouble(n.node().text().get()) * 100);
  return cents;
}
std::size_t CountOf(const pugi::xml_document& doc, const char* name) {
  return doc.select_nodes((std::string("/*/*[local-name()='") + name + "']").c_str()).size();
}
long long Cents(const pugi::xml_document& doc, const char* path) {
  return std::llround(testnum::plainDouble(doc.select_node(path).node().text().get()) * 100);
}

const std::string Again = "- Ponownie uruchom funkcję generowania pliku JPK_KR";

TEST_F(JpkKrWriterTest, QuarterGivesTheGoldenFileValidWithItsSumsAndEveryWarningOnce) {
  WriteParameters();
  WriteQuarter();
  JpkRun run(Input());
  const std::vector<Message> shown = Run(run);
  const std::string path = run.OutputFolder() + "/JPK_KR_FIRMA_1_20190101_20190331.xml";
  EXPECT_EQ(run.JpkFileName, path);
  ASSERT_TRUE(run.JpkFileWritten);
  ExpectGolden(path, "jpk_kr_quarter.xml");
  EXPECT_EQ(SchemaErrors(path, SchemaFolder("JPK_KR_1"), KrSchema), "");

  // Every warning verbatim, in the order of the file: the name "(2)" once per row of its account, the empty
  // name, the synthetic accounts, the empty description, the zero line, both sides' empty descriptions.
  const auto nameWarning = [](const std::string& name, const std::string& key) {
    return Message{"warning", "Uwaga - brak nazwy konta ANALITYCZNEGO !",
                   "Nazwa konta : " + name + " błędna dla konta : " + key +
                       "\r\r- Zakończ pracę tego modułu\r- Plan kont\r- Uzupełnij brakującą nazwę konta "
                       "ANALITYCZNEGO.\r\r" +
                       Again};
  };
  const std::string category = "Program wstawi w polu OpisKategorii - \"KONTO SYNTETYCZNE\"";
  const auto sideWarning = [&](const std::string& caption, const std::string& element) {
    return Message{"warning", caption,
                   "Dowód księgowy : 30-02-00001-WB\rData dowodu    : 2019-02-10\r\rBrak opisu pozycji dowodu\r"
                   "co generuje błąd podczas weryfikowania pliku JPK_KR\rProgram wstawi w polu " +
                       element +
                       " - \"BRAK\"\r\r- Zakończ pracę tego modułu\r- Odszukaj ten dowód i odksięguj \r"
                       "- Uzupełnij brakujący opis pozycji dokumentu.\r\r" +
                       Again};
  };
  const std::vector<Message> expected = {
      {"warning", "Uwaga - brak konta SYNTETYCZNEGO !",
       "Brak konta SYNTETYCZNEGO : 202\r\r" + category +
           "\r\r- Zakończ pracę tego modułu\r- Plan kont -> Konta syntetyczne \r- Dodaj konto syntetyczne : 202\r"
           "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO.\r\r" +
           Again},
      nameWarning("(2)", "220-03-01-042"),
      nameWarning("(2)", "220-03-01-042"),
      nameWarning("", "330-01"),
      {"warning", "Uwaga - brak konta SYNTETYCZNEGO !",
       "Brak nazwy konta SYNTETYCZNEGO : 330\r\r" + category +
           "\r\r- Zakończ pracę tego modułu\r- Plan kont -> Konta syntetyczne \r"
           "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO : 330\r" +
           Again},
      {"warning", "Uwaga - brak opisu operacji !",
       "Dowód księgowy : 30-02-00001-WB\rData dowodu    : 2019-02-10\r\rBrak opisu dziennika \r"
       "co generuje błąd podczas weryfikowania pliku JPK_KR\rProgram wstawi w polu OpisOperacji - \"BRAK\"\r\r"
       "- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Uzupełnij brakujący opis dokumentu.\r\r" +
           Again},
      {"warning", "Uwaga - kwota zerowa !",
       "Dowód księgowy : 22-02-00001-ZP\rData dowodu    : 2019-02-05\rKonto WN : 402-01\rKonto MA : 201-05\r\r"
       "Dane takie nie będą uwzględniane w pliku JPK_KR\r\r- Zignoruj ten komunikat lub\r"
       "- Zakończ pracę tego modułu\r- Odszukaj ten dowód\r- Usuń pozycję lub wprowadź kwotę dekretu\r\r" +
           Again},
      sideWarning("Uwaga - brak opisu księgowania po stronie Winien !", "OpisZapisuWinien"),
      sideWarning("Uwaga - brak opisu księgowania po stronie MA !", "OpisZapisuMa"),
      {"information", "Utworzono plik JPK_KR!",
       "Lokalizacja : \r" + param +
           "/JPK\r\rPlik o nazwie :  \rJPK_KR_FIRMA_1_20190101_20190331.xml\r\r"
           "Zapamiętaj lokalizację i nazwę tego pliku.\r\rWczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0\r"
           "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.\r\r"
           "Prosimy o przesyłanie nam informacji o ewentualnych błędach po\r"
           "weryfikacji w celu poprawienia funkcjonalności programu.\r\r"
           "Aplikację Klient JPK 2.0 można pobrać korzystając\r"
           "z zakładki programu : Pomoc -> Przydatne Linki -> MF JPK\r\r"
           "Możliwe jest oczywiście korzystanie z innych aplikacji."},
  };
  EXPECT_EQ(shown, expected);

  // Read back: texts unchanged, the control sums equal the file's own elements.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  EXPECT_STREQ(doc.select_node("//*[local-name()='PelnaNazwa']").node().text().get(),
               "Alfa  Omega Żuraw <Sp. z o.o.> Łódź");
  EXPECT_STREQ(doc.select_node("//*[local-name()='Ulica']").node().text().get(), "Piękna & Długa <róg> \"Ogrodowej\"");
  EXPECT_STREQ(doc.select_node("/*/*[local-name()='ZOiS'][1]/*[local-name()='OpisKonta']").node().text().get(),
               "Budynki  <budowle>");
  EXPECT_STREQ(doc.select_node("/*/*[local-name()='Dziennik'][2]/*[local-name()='OpisOperacji']").node().text().get(),
               "Paliwo <pilne>  szybko żółć");
  EXPECT_EQ(CountOf(doc, "ZOiS"), 9u);
  EXPECT_EQ(CountOf(doc, "Dziennik"), 4u);
  EXPECT_EQ(CountOf(doc, "KontoZapis"), 5u);
  EXPECT_EQ(Cents(doc, "//*[local-name()='SumaKwotOperacji']"), SumOf(doc, "DziennikKwotaOperacji"));
  EXPECT_EQ(Cents(doc, "//*[local-name()='SumaWinien']"), SumOf(doc, "KwotaWinien"));
  EXPECT_EQ(Cents(doc, "//*[local-name()='SumaMa']"), SumOf(doc, "KwotaMa"));
  EXPECT_EQ(Cents(doc, "//*[local-name()='SumaKwotOperacji']"), 139175);  // 1234.50 + 100.00 + 50.25 + 7.00
  EXPECT_EQ(std::stoi(doc.select_node("//*[local-name()='LiczbaWierszyDziennika']").node().text().get()), 4);
  EXPECT_EQ(std::stoi(doc.select_node("//*[local-name()='LiczbaWierszyKontoZapisj']").node().text().get()), 5);

  // The run's state, the review table and the boxes.
  EXPECT_EQ(run.ZoisCount, 9);
  EXPECT_EQ(run.JpkRowCount, 4);
  EXPECT_EQ(run.KontoZapisCount, 5);
  EXPECT_EQ(run.DocNumber, "45-03-00001-PK");
  EXPECT_EQ(run.JpkYearText, "2019");
  EXPECT_EQ(run.SummaryBoxes[2], "4");
  EXPECT_EQ(run.SummaryBoxes[3], FormatAmountGrouped(1391.75));
  EXPECT_EQ(run.SummaryBoxes[4], FormatAmountGrouped(1391.75));
  EXPECT_EQ(run.SummaryBoxes[5], FormatAmountGrouped(1384.75));
  // The review as the window shows it: the accounts, the documents, the lines, in the file's order.
  EXPECT_TRUE(run.MemRejKR.isEmpty()) << "filled only for the window";
  FillKrReview(run);
  EXPECT_EQ(run.MemRejKR.recordCount(), 18);
  EXPECT_EQ(run.MemRejKR.field("Grupa").asInteger(), 1) << "on the first row";
  EXPECT_EQ(run.MemRejKR.field("KodKonta").asString(), "010-01");
  std::vector<std::string> review;
  for (run.MemRejKR.first(); !run.MemRejKR.eof(); run.MemRejKR.next()) {
    const db::Dataset& r = run.MemRejKR;
    const long long g = r.field("Grupa").asInteger();
    if (g == 1) review.push_back(r.field("KodKonta").asString() + " " + r.field("OpisKonta").asString());
    if (g == 2)
      review.push_back(r.field("RDOWOD").asString() + " " + r.field("RTEKST").asString() + " " +
                       FormatAmountGrouped(r.field("KwotaOper").asFloat()));
    if (g == 3)
      review.push_back(r.field("Lp3").asString() + " " + r.field("DowodDekr").asString() + " " +
                       r.field("KontoWN").asString() + "/" + r.field("KontoMA").asString() + " " +
                       FormatAmountGrouped(r.field("KwotaWN").asFloat()) + " " +
                       FormatAmountGrouped(r.field("KwotaMA").asFloat()) + " " + r.field("OpisWN").asString() + "|" +
                       r.field("OpisMA").asString());
  }
  ASSERT_EQ(review.size(), 18u);
  EXPECT_EQ(review[1], "130-01 Rachunek bieżący");
  EXPECT_EQ(review[6], "330-01 BRAK");
  EXPECT_EQ(review[10], "22-02-00001-ZP Paliwo <pilne>  szybko żółć " + FormatAmountGrouped(100));
  EXPECT_EQ(review[11], "30-02-00001-WB BRAK " + FormatAmountGrouped(50.25));
  EXPECT_EQ(review[14], "2 22-02-00001-ZP 402-01/201-05 " + FormatAmountGrouped(100) + " " + FormatAmountGrouped(100) +
                            " Paliwo  olej|Paliwo  olej");
  EXPECT_EQ(review[15],
            "3 22-02-00001-ZP /201-05 " + FormatAmountGrouped(0) + " " + FormatAmountGrouped(0) + " |Zaokrąglenie");
  EXPECT_EQ(review[16], "4 30-02-00001-WB 201-05/130-01 " + FormatAmountGrouped(50.25) + " " +
                            FormatAmountGrouped(50.25) + " BRAK|BRAK");
  EXPECT_EQ(review[17],
            "5 45-03-00001-PK 200-01/ " + FormatAmountGrouped(7) + " " + FormatAmountGrouped(0) + " Korekta <x> ł|");
}

// A year entered out of date order and renumbered (its documents and lines stored in the reverse of the journal's
// order) gives the same file, byte for byte, and the same warnings, as the year stored in order.
TEST_F(JpkKrWriterTest, AYearStoredOutOfOrderGivesTheSameFileAsOneStoredInOrder) {
  WriteParameters();
  WriteQuarter(true);
  JpkRun run(Input());
  const std::vector<Message> shown = Run(run);
  ASSERT_TRUE(run.JpkFileWritten);
  ExpectGolden(run.JpkFileName, "jpk_kr_quarter.xml");
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.back().caption, "Utworzono plik JPK_KR!");
  EXPECT_EQ(run.DocNumber, "45-03-00001-PK");
  FillKrReview(run);
  EXPECT_EQ(run.MemRejKR.recordCount(), 18);
  run.MemRejKR.last();
  EXPECT_EQ(run.MemRejKR.field("DowodDekr").asString(), "45-03-00001-PK") << "the lines in the journal's order";
}

TEST_F(JpkKrWriterTest, OpeningBalancesWithoutPostedDocumentsGiveTheNoDataWarningForAFileTheSchemaRefuses) {
  WriteParameters();
  WriteOpeningOnly();
  JpkRun run(Input());
  const std::vector<Message> shown = Run(run);
  ASSERT_TRUE(run.JpkFileWritten);
  ExpectGolden(run.JpkFileName, "jpk_kr_opening_only.xml");
  EXPECT_EQ(run.ZoisCount, 2);
  EXPECT_EQ(run.JpkRowCount, 0);
  EXPECT_EQ(shown, (std::vector<Message>{{"warning", "Uwaga !",
                                          "Brak danych w rejestrach w okresie \rod : 2019-01-01  do : 2019-03-31\r\r"
                                          "- Program pomija niezaksięgowane dowody\r"
                                          "- Sprawdź czy wszystkie dowody są zaksięgowane\r"
                                          "- Zmień zakres dat od ... do."}}));
  // The file stays, and it is one the schema refuses: the journal is required.
  EXPECT_NE(SchemaErrors(run.JpkFileName, SchemaFolder("JPK_KR_1"), KrSchema), "");
  EXPECT_EQ(sys::readFileBytes(run.JpkFileName).find("<Dziennik"), std::string::npos);
}

// Each value the header and the subject require, emptied in turn or given in a form the schema refuses, over books
// that are complete: the file is written and the schema refuses it; an empty address element has its warning as
// the run writes it (an empty house number left out); the run ends with the warning that names the box of the
// company data to mend (with the value refused), never with the success box. A NIP of the ten zeros a new company
// starts with counts as none. A street, a flat number or a REGON of blanks is left out as an empty one, and the
// file passes. With every value there, the file validates and the success box ends the run.
TEST_F(JpkKrWriterTest, EachEmptyRequiredValueIsNamedByItsBoxAndTheFileIsNotCalledReady) {
  struct Case {
    const char* field;        // of the parameter record, or "NIP"
    const char* value;        // what it holds
    const char* addressLine;  // the first line of the address warning ("": none)
    const char* box;          // the line that names the box ("": the file is ready)
  };
  const std::string address = " :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe";
  const Case cases[] = {
      {"", "", "", ""},
      {"KodusVAT", "", "", "- \"Kod US VAT\" :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe"},
      {"KodusVAT", "147", "",
       "- \"Kod US VAT\" (błędna wartość \"147\") :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe"},
      {"KodusVAT", "9999", "",
       "- \"Kod US VAT\" (błędna wartość \"9999\") :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe"},
      {"KodusVAT", "120", "",
       "- \"Kod US VAT\" (błędna wartość \"120\") :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Rachunki bankowe"},
      {"NIP", "", "", "- \"NIP\""},
      {"NIP", "0000000000", "", "- \"NIP\""},
      {"NIP", "0123456789", "", "- \"NIP\" (błędna wartość \"0123456789\")"},
      {"NAZWAU", " ", "", "- \"Nazwa pełna\""},
      {"NAZWAU", "&;\"", "", "- \"Nazwa pełna\""},
      {"REGONU", "12345", "", "- \"REGON\" (błędna wartość \"12345\")"},
      {"REGONU", "012-345-678", "", "- \"REGON\" (błędna wartość \"012-345-678\")"},
      {"REGONU", "   ", "", ""},
      {"WOJEWU", "", "Brak województwa w adresie Podmiotu ", "- \"Województwo\""},
      {"POWIATU", "", "Brak powiatu w adresie Podmiotu ", "- \"Powiat\""},
      {"Gmina", "", "Brak gminy w adresie Podmiotu ", "- \"Gmina\""},
      {"Ulica", "   ", "", ""},
      {"Nrdom", "", "Brak numeru domu w adresie Podmiotu ", "- \"Dom\""},
      {"Nrlok", "   ", "", ""},
      {"Miejsc", "", "Brak miejscowości w adresie Podmiotu ", "- \"Miejscowość\""},
      {"KODP", "", "Brak kodu pocztowego w adresie Podmiotu ", "- \"Poczta\" (kod pocztowy)"},
      {"KODP", "__-___", "", "- \"Poczta\" (kod pocztowy)"},
      {"POCZTAU", "", "Brak poczty w adresie Podmiotu ", "- \"Poczta\" (nazwa poczty)"},
  };
  WriteQuarter();
  for (const Case& c : cases) {
    const std::string field = c.field;
    SCOPED_TRACE(field.empty() ? "every value there" : field + " \"" + c.value + "\"");
    std::map<std::string, std::string> changes = {{"REGONU", ""}, {"Ulica", ""}, {"Nrlok", ""}};
    if (!field.empty() && field != "NIP") changes[field] = c.value;
    WriteParameters(changes);
    JpkRunInput input = Input();
    if (field == "NIP") input.nipDigits = c.value;
    JpkRun run(input);
    const std::vector<Message> shown = Run(run);
    ASSERT_TRUE(run.JpkFileWritten);
    ASSERT_FALSE(shown.empty());
    const std::string errors = SchemaErrors(run.JpkFileName, SchemaFolder("JPK_KR_1"), KrSchema);
    const std::string written = sys::readFileBytes(run.JpkFileName);
    EXPECT_EQ(written.find("<etd:REGON>") == std::string::npos, field != "REGONU" || *c.box == '\0')
        << "a REGON of blanks is left out, a wrong one is written as it stands";
    EXPECT_EQ(written.find("<etd:Ulica>"), std::string::npos);
    EXPECT_EQ(written.find("<etd:NrLokalu>"), std::string::npos);
    EXPECT_EQ(written.find("<etd:NrDomu>") == std::string::npos, field == "Nrdom");
    if (*c.box == '\0') {
      EXPECT_EQ(errors, "");
      EXPECT_EQ(shown.back().caption, "Utworzono plik JPK_KR!");
      continue;
    }
    // A post code left as its mask passes the schema's text type, yet it is no post code: it is named all the same.
    if (std::string(c.value) != "__-___") {
      EXPECT_NE(errors, "") << "the schema refuses a file without it";
    }
    if (*c.addressLine != '\0')
      EXPECT_EQ(std::count(shown.begin(), shown.end(),
                           Message{"warning", "Uwaga - Błędny adres Podmiotu !",
                                   std::string(c.addressLine) +
                                       "\rco generuje błąd podczas weryfikowania pliku JPK_KR.\r\r"
                                       "- Zakończ pracę tego modułu\r- W zakładce Firma -> Edytuj -> Dane adresowe\r"
                                       "- Uzupełnij adres podmiotu\r\r- Ponownie uruchom funkcję generowania pliku "
                                       "JPK_KR"}),
                1);
    for (const Message& m : shown) EXPECT_NE(m.kind, "information") << m;
    const Message& last = shown.back();
    EXPECT_EQ(last.caption, "Uwaga - brak danych wymaganych w pliku JPK_KR !");
    const std::string boxLine = c.box + (std::string(c.box).find(" :\r") == std::string::npos ? address : "");
    const bool refused = boxLine.find("błędna wartość") != std::string::npos;
    EXPECT_EQ(last.text,
              "Lokalizacja : \r" + param + "/JPK\r\rPlik o nazwie :  \rJPK_KR_FIRMA_1_20190101_20190331.xml\r\r" +
                  (refused ? "Brak lub błąd danych wymaganych w pliku :\r" : "Brak danych wymaganych w pliku :\r") +
                  boxLine + RequiredValuesClosing + "Ponownie uruchom funkcję generowania pliku JPK_KR");
  }
}

// A company set up anew (no tax office, the placeholder NIP, no address beyond its town) over a period without
// documents: the no-data warning, then one warning that names every box to fill, in the order of the file.
TEST_F(JpkKrWriterTest, ANewCompanyWithoutBooksHearsOfBothAndOfEveryBoxOnce) {
  WriteOpeningOnly();
  WriteParameters({{"KodusVAT", ""}, {"WOJEWU", ""}, {"POWIATU", ""}, {"Gmina", ""}, {"Nrdom", ""}, {"POCZTAU", ""}});
  JpkRunInput input = Input();
  input.nipDigits = "0000000000";
  JpkRun run(input);
  const std::vector<Message> shown = Run(run);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2].text.rfind("Brak danych w rejestrach w okresie ", 0), 0u);
  const std::string& text = shown.back().text;
  const std::string addressPage = " :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r";
  EXPECT_NE(text.find("Brak danych wymaganych w pliku :\r- \"Kod US VAT\" :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> "
                      "Rachunki bankowe\r- \"NIP\"" +
                      addressPage + "- \"Województwo\"" + addressPage + "- \"Powiat\"" + addressPage + "- \"Gmina\"" +
                      addressPage + "- \"Dom\"" + addressPage + "- \"Poczta\" (nazwa poczty)" + addressPage + "\r"),
            std::string::npos)
      << text;
}

TEST(JpkKrPieces, DocumentKindsAccountTypesAndClassTexts) {
  EXPECT_EQ(JpkDocumentKind("00-00-00000-BO"), "00 BO");
  EXPECT_EQ(JpkDocumentKind("10-01-00001-FV"), "10 Sprzedaż");
  EXPECT_EQ(JpkDocumentKind("22-02-00001-ZP"), "22 Zakup-50% paliwo");
  EXPECT_EQ(JpkDocumentKind("27-02-00001-ZP"), "27 Zakup środk.trw.-współcz.proporcji");
  EXPECT_EQ(JpkDocumentKind("30-02-00001-WB"), "30 BANK");
  EXPECT_EQ(JpkDocumentKind("40-02-00001-PK"), "40 PK");
  EXPECT_EQ(JpkDocumentKind("60-02-00001-KP"), "60 KASA");
  EXPECT_EQ(JpkDocumentKind("80-02-00001-NO"), "80 PK");
  EXPECT_EQ(DocumentGroupOrNone("X1-1"), -1);
  EXPECT_EQ(JpkAccountType("200-01", "200", "201"), "bilansowe, rozliczeniowe");
  EXPECT_EQ(JpkAccountType("201-05", "200", "201"), "bilansowe, rozliczeniowe");
  EXPECT_EQ(JpkAccountType("202-01", "200", "201"), "bilansowe");
  EXPECT_EQ(JpkAccountType("202-01", "", ""), "bilansowe") << "an empty prefix matches nothing";
  EXPECT_EQ(JpkClassText('8'), "KAPITAŁY (FUNDUSZE), FUNDUSZE SPECJALNE REZERWY I WYNIK FINANSOWY");
  EXPECT_EQ(JpkClassText('9'), "BRAK");
  EXPECT_EQ(JpkClassText('X'), "");
}

// Runs `write` where the JPK folder may not be written: mode 0555, and as root, whom modes do not stop, in a
// child process that has given root up. The child's exit code carries what the run reported.
int InReadOnlyFolder(const std::string& folder, const std::function<int()>& write) {
  chmod(folder.c_str(), 0555);
  int result = 0;
  if (geteuid() != 0) {
    result = write();
  } else {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
      _exit(write());
    }
    int status = 0;
    waitpid(child, &status, 0);
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 98;
  }
  chmod(folder.c_str(), 0755);
  return result;
}

TEST_F(JpkKrWriterTest, AJpkFolderThatCannotBeWrittenIsReportedAndTheOldFileStays) {
  WriteParameters();
  WriteQuarter();
  for (const std::string& f : {dir.path(), dir.path() + "/FK", param, company, year}) chmod(f.c_str(), 0755);
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) chmod(e.path().c_str(), 0755);
  JpkRun run(Input());
  const std::string folder = run.OutputFolder();
  fs::create_directories(folder);
  const std::string old = "<?xml version=\"1.0\"?>\r\n<wyslany/>\r\n";
  const std::string path = folder + "/JPK_KR_FIRMA_1_20190101_20190331.xml";
  { std::ofstream(path, std::ios::binary) << old; }
  // 1: the failure shown and nothing else; 2: another message; 3: the file reported written.
  const int result = InReadOnlyFolder(folder, [&] {
    const std::vector<Message> shown = Run(run);
    if (run.JpkFileWritten) return 3;
    if (shown.size() == 1 &&
        shown[0] == Message{"warning", "Uwaga !", "Nie można zapisać pliku JPK_KR_FIRMA_1_20190101_20190331.xml."})
      return 1;
    return 2;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(sys::readFileBytes(path), old);
  EXPECT_EQ(sys::listFolder(folder), std::vector<std::string>{"JPK_KR_FIRMA_1_20190101_20190331.xml"});
}

}  // namespace
