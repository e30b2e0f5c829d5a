// The journal's CSV export: the record layout (cleaned texts, the invoice after a blank, the month of the number,
// plain numbers under either decimal separator), the whole file against the committed CP1250 golden file, and the
// walk over a filtered header list with its linked posting lines that leaves out unposted documents.
#include "JournalExport.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "db/schema.h"
#include "qjTables.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

// Built from the source folder given at compile time, so the golden file is found whatever folder
// the tests are started from.
const std::string GoldenPath = std::string(QJP_SOURCE_DIR) + "/tests/app/golden/RejNot-QJ-FIRMA.csv";

// A document with fixed dates, client and sums; the parameters are the values the tests vary. The
// sums fit each other, 1000 + 234.5 = 1234.5, but do not follow sumad, and the lines are left for
// the caller to fill.
CsvDocument Document(std::string dowod, std::string tekst, std::string faktura, double sumad) {
  CsvDocument d;
  d.nrlpdata = 7;
  d.dowod = dowod;
  d.datad = "2019-03-14";
  d.sumad = sumad;
  d.tekst = tekst;
  d.dsymbolkl = "KOWALSKI";
  d.dfaktz = faktura;
  d.datar = "2019-03-15";
  d.sumnetto = 1000.0;
  d.sumvat = 234.5;
  d.sumbrutto = 1234.5;
  return d;
}

TEST(JournalCsv, DocumentAndLineRecordsHoldSeventeenFieldsEachEndedBySemicolon) {
  CsvDocument doc = Document("10-03-00001", "Sprzedaż A;B \"C\" & D", "1/2019", 1234.5);
  // Semicolon, quotes and ampersand are dropped without a substitute, so removing "&" from between
  // two blanks leaves both. The month 03 is taken from the number, not from the date.
  EXPECT_EQ(JournalCsvDocumentRecord(doc, ','),
            "7;10-03-00001;2019-03-14;03;1234,5;Sprzedaż AB C  D;;;;;;KOWALSKI; 1/2019;2019-03-15;1000;234,5;"
            "1234,5;");
  EXPECT_EQ(JournalCsvDocumentRecord(doc, '.'),
            "7;10-03-00001;2019-03-14;03;1234.5;Sprzedaż AB C  D;;;;;;KOWALSKI; 1/2019;2019-03-15;1000;234.5;"
            "1234.5;");
  // A null account gives an empty field, the same as the empty string in the next line record.
  const CsvLine line{1, "201-KOWALSKI", db::Value(), 1234.5, "Usługa; montaż & \"serwis\""};
  EXPECT_EQ(JournalCsvLineRecord(line, ','), ";;;;;;1;201-KOWALSKI;;1234,5;Usługa montaż  serwis;;;;;;;");
  // No grouping of thousands, no trailing zeros, negative amounts as they are.
  const CsvLine big{2, "", "700", -1234567.25, ""};
  EXPECT_EQ(JournalCsvLineRecord(big, ','), ";;;;;;2;;700;-1234567,25;;;;;;;;");
  // Equal counts keep the columns of both records under the heading, which is checked as well; a
  // separator left inside a text would raise the count.
  for (const std::string& r : {JournalCsvDocumentRecord(doc, ','), JournalCsvLineRecord(line, ',')})
    EXPECT_EQ(std::count(r.begin(), r.end(), ';'), 17) << r;
  EXPECT_EQ(std::count(JournalCsvHeading.begin(), JournalCsvHeading.end(), ';'), 17);
}

TEST(JournalCsv, MonthIsCharactersFourAndFiveOfAShortNumberAndAnEmptyInvoiceIsOneBlank) {
  // Character 4 of "20-1" is the 1 and there is no fifth, so the month is written as "1" without
  // filling up or failing.
  CsvDocument doc = Document("20-1", "", "", 0.0);
  EXPECT_EQ(JournalCsvDocumentRecord(doc, ','), "7;20-1;2019-03-14;1;0;;;;;;;KOWALSKI; ;2019-03-15;1000;234,5;1234,5;");
}

TEST(JournalCsv, FileIsWrittenAnewInCp1250AsTheGoldenFile) {
  TempFolder dir;
  std::vector<CsvDocument> docs{Document("10-03-00001", "Sprzedaż usług; żółć", "1/2019", 1234.5),
                                Document("20-03-00002", "Zakup towarów", "FV 12/03", 99.99)};
  docs[0].lines = {{1, "201-KOWALSKI", db::Value(), 1234.5, "Należność"},
                   {2, db::Value(), "700", 1000.0, "Przychód ze sprzedaży"},
                   {3, db::Value(), "222", 234.5, "VAT należny"}};
  docs[1].lines = {{1, "330", db::Value(), 99.99, "Towary"}};
  const std::string path = dir.file("RejNot-QJ-FIRMA.csv");
  // Longer than the new export, so that appending, or writing over the start without cutting off
  // the rest, would leave text behind and fail the comparison.
  sys::writeFileBytes(path, "an older, longer export that must not survive the new one\r\n\r\n\r\n\r\n");
  WriteJournalCsv(path, docs, ',');
  const std::string written = sys::readFileBytes(path);
  // Compared byte by byte, so encoding and line ends have to match as well as the text.
  EXPECT_EQ(written, sys::readFileBytes(GoldenPath)) << "golden file: " << GoldenPath;
  EXPECT_NE(written.find("\xBF\xF3\xB3\xE6"), std::string::npos);  // "żółć" in CP1250
  // Converted back before cutting, because the heading's size counts its UTF-8 bytes, which need
  // not equal its length in CP1250.
  EXPECT_EQ(text::fromCp1250(written).substr(0, JournalCsvHeading.size()), JournalCsvHeading);
}

TEST(JournalCsv, PathAndMessages) {
  EXPECT_EQ(JournalCsvPath("/data/FK", "FIRMA"), "/data/FK/Dokumenty/RejNot-QJ-FIRMA.csv");
  // The parts of the message are separated by a lone carriage return, and the exact text matters
  // because the window tests script their notices with the same function.
  EXPECT_EQ(UnpostedDocumentText("10-03-00002"),
            "Niezaksięgowany dowód : 10-03-00002\rPozycja nie zostanie uwzględniona w zestawieniu.");
  EXPECT_EQ(OpenFailedText("/x/a.csv"), "Wystąpił błąd przy otwarciu pliku : \r/x/a.csv");
  EXPECT_EQ(WorkbookFailedText("/x/Rejestry.xls"), "Wystąpił błąd przy tworzeniu zbioru : /x/Rejestry.xls");
}

// Headers and posting lines as the main window holds them: the lines follow the current header on DOWOD.
class JournalCsvWalk : public testing::Test {
 protected:
  JournalCsvWalk() {
    std::vector<db::FieldDef> hf = qjTables::Rejestrqj().fields;
    // The three sums are added to the table's stored fields because the export reads them from the
    // header list; here they stay without a value.
    for (const char* name : {"SUMNETTO", "SUMVAT", "SUMBRUTTO"}) hf.push_back(db::flt(name));
    headers.setFields(hf);
    headers.createDataSet();
    lines.setFields(qjTables::Notyqj().fields);
    lines.createDataSet();
    // The index on the document number has to be in place for the link below, which picks the
    // lines by that field.
    lines.setIndexFieldNames("DOWOD");
    header(1, "10-03-00001", 1, "Sprzedaż A;B");
    header(2, "10-03-00002", 0, "Nie zaksięgowany");
    header(3, "20-03-00003", 1, "Zakup");
    header(4, "20-04-00004", 1, "Kwiecień");
    line(1, "10-03-00001", 1, "201", "", 100.0);
    line(2, "10-03-00001", 2, "", "700", 100.0);
    line(3, "10-03-00002", 1, "201", "", 5.0);
    line(4, "20-03-00003", 1, "330", "", 7.5);
    line(5, "20-04-00004", 1, "330", "", 1.0);
    // Linked last: from here on the lines show only those of the current header, so the rows are
    // appended before the link can restrict them.
    lines.setMasterSource(&headers, "DOWOD");
  }
  void header(int nr, const char* dowod, int ksiegn, const char* tekst) {
    headers.append();
    headers.setField("NRLPDATA", nr);
    headers.setField("DOWOD", dowod);
    // The month comes from the number, "10-03-00001" giving 2019-03-10, so number and date agree
    // and a filter on the date selects by that month.
    headers.setField("DATAD", std::string("2019-") + std::string(dowod).substr(3, 2) + "-10");
    headers.setField("KSIEGN", ksiegn);
    headers.setField("TEKST", tekst);
    headers.setField("SUMAD", 100.0);
    headers.post();
  }
  void line(int id, const char* dowod, int lp, const char* wn, const char* ma, double kwota) {
    lines.append();
    lines.setField("IDNOTY", id);
    lines.setField("DOWOD", dowod);
    lines.setField("LP", lp);
    lines.setField("KONTO1", wn);
    lines.setField("KONTO2", ma);
    lines.setField("KWOTA", kwota);
    lines.post();
  }
  db::Dataset headers, lines;
};

TEST_F(JournalCsvWalk, PostedDocumentsOfTheFilteredListWithTheirLinesAndOneNoticePerUnposted) {
  headers.setFilter("[DATAD] = '2019-03*'");
  headers.setFiltered(true);
  // Positions count from 0, so this is the second header, the unposted one. The walk has to return
  // to it although it takes no record from it.
  headers.moveTo(1);
  std::vector<std::string> seen, unposted;
  // The first callback gets every document visited, posted or not, and the second only the
  // unposted ones. Moving through the headers also moves the linked lines, which is how each
  // document gets its own.
  const std::vector<CsvDocument> docs = CollectJournalCsv(
      headers, lines, [&](const std::string& d) { seen.push_back(d); },
      [&](const std::string& d) { unposted.push_back(d); });
  // Of the three March headers one is unposted, and the April one is outside the filter.
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0].dowod.asString(), "10-03-00001");
  ASSERT_EQ(docs[0].lines.size(), 2u);
  // The second line has its account in KONTO2, which shows that both lines were read, in order,
  // and not the first one twice.
  EXPECT_EQ(docs[0].lines[1].konto2.asString(), "700");
  EXPECT_EQ(docs[1].dowod.asString(), "20-03-00003");
  ASSERT_EQ(docs[1].lines.size(), 1u);
  EXPECT_EQ(docs[1].lines[0].kwota.asFloat(), 7.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"10-03-00001", "10-03-00002", "20-03-00003"}));
  EXPECT_EQ(unposted, std::vector<std::string>{"10-03-00002"});
  EXPECT_EQ(headers.field("DOWOD").asString(), "10-03-00002");  // the current document is kept

  const std::string text = JournalCsvText(docs, ',');
  // One heading, two documents, two lines of the first and one of the second: six line ends, so
  // the last record is ended too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 2 + 1);
  EXPECT_NE(text.find(";Sprzedaż AB;"), std::string::npos);
}
}  // namespace
