// XML data packets: the written form, a round trip that gives back the same rows and the same bytes, and
// packets of other layouts (unknown, missing or differently-cased fields) loading by field name.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "sys/files.h"

using db::Dataset;
using db::Value;

namespace {

std::vector<db::FieldDef> allTypes() {
  using namespace db;
  return {autoinc("ID"), str("DOWOD", 15),     i16("KSIEGN"),       i32("NRTRANS"),
          flt("KWOTA"),  boolean("CHECKROZL"), memo("UWAGI", 3500), date("TerminDat")};
}

void add(Dataset& ds, const std::vector<Value>& row) {
  ds.append();
  for (std::size_t i = 0; i < row.size(); ++i) ds.setField(static_cast<int>(i), row[i]);
  ds.post();
}

}  // namespace

TEST(Packet, WrittenFormNamesFieldsTypesAndLeavesNullsOut) {
  TempFolder dir;
  Dataset ds;
  ds.setFields({db::str("DOWOD", 15), db::i32("LP"), db::flt("KWOTA"), db::boolean("CHECKROZL"), db::date("D"),
                db::autoinc("ID"), db::i16("K"), db::memo("M", 100)});
  ds.createDataSet();
  add(ds, {"10-03-00001", 1, 12.5, true, Value(text::Date{2019, 3, 31}), 1, -2, "a\"b"});
  add(ds, {"A&B <x>", Value(), Value(), false});
  db::savePacket(ds, dir.file("cdsTest.xml"));
  EXPECT_EQ(sys::readFileBytes(dir.file("cdsTest.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"DOWOD\" fieldtype=\"string\" WIDTH=\"15\"/>"
            "<FIELD attrname=\"LP\" fieldtype=\"i4\"/>"
            "<FIELD attrname=\"KWOTA\" fieldtype=\"r8\"/>"
            "<FIELD attrname=\"CHECKROZL\" fieldtype=\"boolean\"/>"
            "<FIELD attrname=\"D\" fieldtype=\"date\"/>"
            "<FIELD attrname=\"ID\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
            "<FIELD attrname=\"K\" fieldtype=\"i2\"/>"
            "<FIELD attrname=\"M\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"100\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
            "<ROW DOWOD=\"10-03-00001\" LP=\"1\" KWOTA=\"12.5\" CHECKROZL=\"TRUE\" D=\"20190331\" ID=\"1\" K=\"-2\" "
            "M=\"a&quot;b\"/>"
            "<ROW DOWOD=\"A&amp;B &lt;x&gt;\" CHECKROZL=\"FALSE\" ID=\"2\"/>"
            "</ROWDATA></DATAPACKET>");
}

TEST(Packet, RoundTripGivesBackTheSameRowsAndTheSameBytes) {
  TempFolder dir;
  Dataset ds;
  ds.setFields(allTypes());
  ds.createDataSet();
  add(ds, {Value(), "Żółć ąęśćńź", -32768, 2147483647, 0.1, true, "wiersz 1\r\nwiersz 2\t<&>\"'",
           Value(text::Date{2019, 2, 28})});
  add(ds, {Value(), "", Value(), Value(), 123456789.12345679, false, std::string(3000, 'x'), Value()});
  add(ds, {Value(), "  spacje  ", 0, 0, -1e-10, Value(), "", Value(text::Date{1899, 12, 30})});
  add(ds, {Value(), Value(), 1, -1, 1.0 / 3.0, true, Value(), Value()});
  ds.setFilter("[KSIEGN] = 1");  // a filter does not limit what is saved
  ds.setFiltered(true);
  db::savePacket(ds, dir.file("a.xml"));

  Dataset back;
  db::loadPacket(back, dir.file("a.xml"));
  ASSERT_EQ(back.fields(), allTypes());
  ASSERT_EQ(back.recordCount(), 4);
  ds.setFiltered(false);
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < ds.fieldCount(); ++f)
      EXPECT_EQ(back.value(r, f), ds.value(r, f)) << "row " << r << " field " << f;
  db::savePacket(back, dir.file("b.xml"));
  EXPECT_EQ(sys::readFileBytes(dir.file("a.xml")), sys::readFileBytes(dir.file("b.xml")));
}

TEST(Packet, CalculatedFieldsAreNotSavedAndAPendingEditIsPostedFirst) {
  TempFolder dir;
  Dataset ds;
  ds.setFields({db::str("SYMBOL", 20), db::flt("STANWN")});
  ds.addCalculatedField(db::flt("ROZNICA"));
  ds.setOnCalcFields([](db::CalcRecord& r) { r.set("ROZNICA", r.field("STANWN")); });
  ds.createDataSet();
  add(ds, {"100", 5.0});
  ds.edit();
  ds.setField("STANWN", 6.0);
  db::savePacket(ds, dir.file("k.xml"));
  EXPECT_EQ(ds.state(), Dataset::State::Browse);
  const std::string text = sys::readFileBytes(dir.file("k.xml"));
  EXPECT_EQ(text.find("ROZNICA"), std::string::npos);
  EXPECT_NE(text.find("STANWN=\"6\""), std::string::npos);
}

TEST(Packet, LoadsAnyLayoutMatchingFieldNamesWithoutRegardToCase) {
  TempFolder dir;
  std::ofstream(dir.file("Par_dll.XML")) << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
                                            "  <FIELD attrname=\"nrmc\" fieldtype=\"i4\"/>\n"
                                            "  <FIELD attrname=\"Kwota\" fieldtype=\"r8\"/>\n"
                                            "  <FIELD attrname=\"NAZWAODB\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
                                            "  <FIELD attrname=\"SYMBOLU\" fieldtype=\"string\" WIDTH=\"20\"/>\n"
                                            "</FIELDS><PARAMS LCID=\"1045\"/></METADATA>\n"
                                            "<ROWDATA><ROW RowState=\"4\" nrmc=\"3\" Kwota=\"1520.5\" NAZWAODB=\"Urząd "
                                            "Skarbowy\" SYMBOLU=\"FIRMA_DLUGA\"/></ROWDATA>\n"
                                            "</DATAPACKET>\n";
  // A dataset with fields of its own keeps them: NRMC and KWOTA are found, ROK stays empty, NAZWAODB is skipped.
  Dataset mine;
  mine.setFields({db::i32("NRMC"), db::i32("ROK"), db::flt("KWOTA"), db::str("SYMBOLU", 8)});
  db::loadPacket(mine, dir.file("par_dll.xml"));
  EXPECT_EQ(mine.fieldCount(), 4);
  EXPECT_EQ(mine.field("NRMC"), Value(3));
  EXPECT_TRUE(mine.field("ROK").isNull());
  EXPECT_EQ(mine.field("KWOTA").asFloat(), 1520.5);
  EXPECT_EQ(mine.field("SYMBOLU").asString(), "FIRMA_DL");  // cut to the field's width
  // A dataset without fields takes the packet's.
  Dataset any;
  db::loadPacket(any, dir.file("Par_dll.XML"));
  EXPECT_EQ(any.fieldNames(), (std::vector<std::string>{"nrmc", "Kwota", "NAZWAODB", "SYMBOLU"}));
  EXPECT_EQ(any.field("NAZWAODB").asString(), "Urząd Skarbowy");
  EXPECT_EQ(any.fields()[2].size, 50);
  // An open dataset keeps its fields and loses its old rows.
  db::loadPacket(mine, dir.file("Par_dll.XML"));
  EXPECT_EQ(mine.recordCount(), 1);
}

// Texts another program wrote with what XML cannot hold - a byte that is no UTF-8, a control character, also as
// a character reference - read as the program would write them, so that saving the packet again changes nothing.
TEST(Packet, TextsReadAsTheyWouldBeWrittenSoASavedPacketReadsBackTheSame) {
  TempFolder dir;
  std::ofstream(dir.file("in.xml"), std::ios::binary)
      << "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"40\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW A=\"\xC5\x81\xC4\x99\xFF"
         "cki\x13-&#x13;-&#10;-\xEF\xBF\xBE.\"/></ROWDATA></DATAPACKET>";
  Dataset in;
  db::loadPacket(in, dir.file("in.xml"));
  EXPECT_EQ(in.field("A").asString(),
            "Łę\xEF\xBF\xBD"
            "cki--\n-.");
  db::savePacket(in, dir.file("out.xml"));
  Dataset back;
  db::loadPacket(back, dir.file("out.xml"));
  EXPECT_EQ(back.field("A"), in.field("A"));
}

// Field names another program wrote with what XML cannot hold are read as the program writes them, like texts:
// a packet loaded and saved loads again with the same fields and values; a name of such characters alone names
// no field, and a packet of no other field is refused as it is at the first load.
TEST(Packet, FieldNamesReadAsTheyWouldBeWrittenSoASavedPacketLoadsAgain) {
  TempFolder dir;
  std::ofstream(dir.file("in.xml"), std::ios::binary)
      << "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD attrname=\"A&#1;\" fieldtype=\"string\" WIDTH=\"10\"/>"
         "<FIELD attrname=\"&#2;&#x1F;\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"B\xFF\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"C\xEF\xBF\xBE\" fieldtype=\"i4\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW A=\"x\" B\xFF=\"7\" C\xEF\xBF\xBE=\"8\"/></ROWDATA></DATAPACKET>";
  Dataset in;
  db::loadPacket(in, dir.file("in.xml"));
  ASSERT_EQ(in.fieldCount(), 3);
  EXPECT_EQ(in.fields()[0].name, "A");
  EXPECT_EQ(in.fields()[1].name, "B\xEF\xBF\xBD");
  EXPECT_EQ(in.fields()[2].name, "C");
  EXPECT_EQ(in.field(1).asInteger(), 7);
  EXPECT_EQ(in.field(2).asInteger(), 8);
  db::savePacket(in, dir.file("out.xml"));
  Dataset back;
  db::loadPacket(back, dir.file("out.xml"));
  ASSERT_EQ(back.fieldCount(), 3);
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(back.fields()[static_cast<std::size_t>(f)].name, in.fields()[static_cast<std::size_t>(f)].name);
    EXPECT_EQ(back.field(f), in.field(f));
  }

  std::ofstream(dir.file("puste.xml"), std::ios::binary)
      << "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"&#1;\" fieldtype=\"string\" WIDTH=\"10\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW/></ROWDATA></DATAPACKET>";
  Dataset none;
  try {
    db::loadPacket(none, dir.file("puste.xml"));
    ADD_FAILURE() << "loaded";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::BadPacket);
    EXPECT_NE(std::string(e.what()).find("brak pól"), std::string::npos) << e.what();
  }
}

TEST(Packet, FilesThatCannotBeReadAreReportedWithTheirName) {
  TempFolder dir;
  Dataset ds;
  auto kindOf = [&](const std::string& name) {
    try {
      db::loadPacket(ds, dir.file(name));
    } catch (const db::Error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
      return e.kind();
    }
    return db::Error::Kind::WrongState;
  };
  EXPECT_EQ(kindOf("brak.xml"), db::Error::Kind::CannotOpen);
  std::ofstream(dir.file("zly.xml")) << "<DATAPACKET><METADATA>";
  EXPECT_EQ(kindOf("zly.xml"), db::Error::Kind::BadPacket);
  std::ofstream(dir.file("obcy.xml")) << "<root/>";
  EXPECT_EQ(kindOf("obcy.xml"), db::Error::Kind::BadPacket);
  std::ofstream(dir.file("wartosc.xml"))
      << "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"LP\" fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW LP=\"1\"/><ROW LP=\"dwa\"/></ROWDATA></DATAPACKET>";
  EXPECT_EQ(kindOf("wartosc.xml"), db::Error::Kind::BadPacket);
  EXPECT_FALSE(ds.isOpen());
}

// A number loaded into a date field is a day count; one that is no calendar day would be written as a date no
// load can read, so it is refused at load, and a date outside the calendar is never written.
TEST(Packet, DayCountsOutsideTheCalendarAreRefusedAtLoadAndNeverWritten) {
  TempFolder dir;
  Dataset ds;
  ds.setFields(allTypes());
  std::ofstream(dir.file("termin.xml"))
      << "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"TerminDat\" fieldtype=\"i4\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW TerminDat=\"43529\"/><ROW TerminDat=\"3000000\"/></ROWDATA></DATAPACKET>";
  try {
    db::loadPacket(ds, dir.file("termin.xml"));
    ADD_FAILURE() << "loaded";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::BadPacket);
    EXPECT_STREQ(e.what(),
                 "Nie można odczytać pakietu termin.xml: wiersz 2: Wartość '3000000' jest poza zakresem "
                 "dat (pole TerminDat, zbiór termin.xml).");
  }

  // A table file holding a day count that is no calendar day (as a damaged file may): not written.
  db::Table t(dir.path(), "Termin.db");
  t.create({"Termin.db", {db::i32("ID"), db::date("TerminDat")}, {}});
  sqlite3* raw = nullptr;
  sqlite3_open(dir.file("Termin.db").c_str(), &raw);
  sqlite3_exec(raw, "INSERT INTO Termin VALUES(1, 3000000)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  t.open();
  try {
    db::savePacket(t, dir.file("kopia.xml"));
    ADD_FAILURE() << "written";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::WriteFailed);
    EXPECT_STREQ(e.what(), "Nie można zapisać pliku kopia.xml: wiersz 1, pole TerminDat: data poza zakresem.");
  }
  EXPECT_FALSE(std::ifstream(dir.file("kopia.xml")).good());
}

// A packet written row by row is the file savePacket writes for a dataset holding the same rows; values of
// another type are converted as the dataset converts them; a writer given up, or refused a row, leaves the old
// file as it was.
TEST(PacketWriter, WritesWhatSavePacketWritesAndReplacesTheFileOnlyWhenFinished) {
  TempFolder dir;
  const std::vector<std::vector<Value>> rows{
      {Value(1), "10-03-00001", 2, 7, 12.5, true, "a\"b <c>", Value(text::Date{2019, 3, 31})},
      {Value(2), "", Value(), Value(), Value(), false, Value(), Value()},
      {Value(3), "Zażółć", "3", "-4", "0,1", "True", 15, "2019-12-31"}};  // texts where numbers, dates stand
  Dataset ds;
  ds.setFields(allTypes());
  ds.createDataSet();
  for (const auto& r : rows) add(ds, r);
  db::savePacket(ds, dir.file("dataset.xml"));

  { std::ofstream(dir.file("kopia.xml")) << "old"; }
  {
    db::PacketWriter abandoned(dir.file("kopia.xml"), allTypes());
    abandoned.writeRow(rows[0]);
  }
  EXPECT_EQ(sys::readFileBytes(dir.file("kopia.xml")), "old");
  EXPECT_FALSE(std::filesystem::exists(dir.file("kopia.xml.tmp")));

  db::PacketWriter out(dir.file("kopia.xml"), allTypes());
  for (const auto& r : rows) out.writeRow(r);
  // Refused rows leave nothing behind and the packet goes on.
  std::vector<Value> bad = rows[0];
  bad[2] = "abc";
  EXPECT_THROW(out.writeRow(bad), db::Error);
  bad = rows[0];
  bad[7] = Value::fromDateSerial(-800000);
  try {
    out.writeRow(bad);
    ADD_FAILURE() << "a date out of range was written";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::WriteFailed);
    EXPECT_EQ(e.tableFile(), "kopia.xml");
  }
  EXPECT_EQ(sys::readFileBytes(dir.file("kopia.xml")), "old");
  out.finish();
  EXPECT_EQ(sys::readFileBytes(dir.file("kopia.xml")), sys::readFileBytes(dir.file("dataset.xml")));
}
