// Build step: turns the shipped tables kept as CSV text (data/SYSTEM/*.csv, format in data/SYSTEM/README.md)
// into the files of the program's SYSTEM folder: one table file per chart, type, mask, postal-code,
// transaction-type, statement and annex formula template table, with the layouts the program creates these tables with, and the tax-office list as a client-dataset XML
// packet.
//
//   qjp_system_tables <folder with the CSV files> <SYSTEM folder>
//
// The reading is strict: a header that is not the table's field list, a value too wide or not a number, a
// duplicate key or a text that breaks the format stops the build with "file:line: what" and no output file of
// that table is left behind. Exit status 0 when every file was written.
#include <cstdio>
#include <deque>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/error.h"
#include "db/packet.h"
#include "db/schema.h"
#include "db/table.h"
#include "db/transaction.h"
#include "AnnexPositions.h"
#include "AnnexStatements.h"
#include "StatementSets.h"
#include "StatementVariants.h"
#include "TypeTables.h"
#include "qjTables.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace {

// Thrown for every fault found in the CSV input, with a message that already carries the place.
// Deriving from std::runtime_error lets the single handler in main report it together with
// database and file errors.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One conversion job, and its layout serves twice: readCsv checks the header and values against
// its fields, and the writer creates the output from it. Both names are borrowed pointers, so the
// text behind them must outlive the job list.
struct Shipped {
  const char* csv;
  const char* output;
  db::TableDef layout;  // the packet's fields for the XML output
  bool packet = false;
};

// The values of one CSV line: ";" separates, a value holding ";" or a double quote is quoted with its quotes
// doubled.
std::vector<std::string> splitLine(std::string_view line, const std::string& where) {
  // The line a;"b;""c""";d gives three values: a, then b;"c", then d. At the top of each pass i
  // stands on the first character of a value.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    std::string v;
    // A quote opens a quoted value only as its very first character. Anywhere later in an unquoted
    // value it is refused below.
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) throw BadInput(where + ": quoted value not closed");
        if (line[i] == '"') {
          // The doubled quote has to be tested before the closing one, otherwise the first quote
          // of a pair would end the value early.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            v += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        v += line[i++];
      }
      if (i < line.size() && line[i] != ';') throw BadInput(where + ": text after a quoted value");
    } else {
      const std::size_t end = line.find(';', i);
      v = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      if (v.find('"') != std::string::npos) throw BadInput(where + ": a double quote in an unquoted value");
      // Both branches leave i on a separator or at the end of the line, which is what the shared
      // code below relies on.
      i = end == std::string_view::npos ? line.size() : end;
    }
    out.push_back(std::move(v));
    if (i >= line.size()) break;
    ++i;  // the ";"
    // A separator at the very end still announces one more value, so "a;" gives "a" and an empty
    // one, and the count check in readCsv sees both.
    if (i == line.size()) {
      out.emplace_back();
      break;
    }
  }
  return out;
}

// Turns one text value into a typed one according to its field. Empty text becomes null for every
// type, and a quoted empty value does too, because splitLine has already dropped the quotes.
db::Value readValue(const db::FieldDef& f, const std::string& v, const std::string& where) {
  if (v.empty()) return {};
  if (v.front() == ' ' || v.back() == ' ') throw BadInput(where + ": blanks around the value of " + f.name);
  switch (f.type) {
    case db::FieldType::String:
      // The limit counts characters, not bytes: in UTF-8 a letter such as "ł" takes two bytes and
      // would otherwise use up the width twice.
      if (static_cast<int>(text::length(v)) > f.size)
        throw BadInput(where + ": " + f.name + " longer than " + std::to_string(f.size) + " characters");
      return db::Value(v);
    case db::FieldType::Int16:
    case db::FieldType::Int32:
    case db::FieldType::AutoInc: {
      const auto n = text::parseInt(v);
      if (!n) throw BadInput(where + ": " + f.name + " is not a whole number");
      return db::Value(*n);
    }
    case db::FieldType::Float: {
      // The decimal separator in the files is a point. Testing for the comma first gives "1,5" a
      // message that names the actual mistake.
      if (v.find(',') != std::string::npos) throw BadInput(where + ": " + f.name + " has a decimal comma");
      const auto x = text::parseNumber(v, '.');
      if (!x) throw BadInput(where + ": " + f.name + " is not a number");
      return db::Value(*x);
    }
    default: throw BadInput(where + ": " + f.name + " has a type the shipped tables do not use");
  }
}

// The rows of a CSV file checked against the layout's fields.
std::vector<std::vector<db::Value>> readCsv(const std::string& path, const std::string& name,
                                            const std::vector<db::FieldDef>& fields) {
  const std::string bytes = sys::readFileBytes(path);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) throw BadInput(name + ": byte-order mark");
  if (bytes.find('\r') != std::string::npos) throw BadInput(name + ": carriage return in the file");
  // The line loop depends on this check: with a final line end guaranteed, each search for '\n'
  // succeeds. If one failed, end + 1 would wrap round to 0 and the loop would start again from the
  // first line.
  if (bytes.empty() || bytes.back() != '\n') throw BadInput(name + ": the last line has no line end");
  std::vector<std::vector<db::Value>> rows;
  std::size_t start = 0;
  int lineNo = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    const std::string where = name + ":" + std::to_string(lineNo);
    if (line.empty()) throw BadInput(where + ": empty line");
    // Decoding and encoding again must give back the same bytes, and a malformed sequence does not
    // survive that round trip unchanged.
    if (text::toUtf8(text::toUtf32(line)) != line) throw BadInput(where + ": not UTF-8");
    const auto values = splitLine(line, where);
    // Equal counts are what allow values and fields to be indexed together below. Too many values
    // are refused just like too few.
    if (values.size() != fields.size())
      throw BadInput(where + ": " + std::to_string(values.size()) + " values for " + std::to_string(fields.size()) +
                     " fields");
    // The header must match in names and in order, since the writers later assign values by
    // position alone. A file holding only its header is accepted and gives no rows.
    if (lineNo == 1) {
      for (std::size_t i = 0; i < fields.size(); ++i)
        if (values[i] != fields[i].name)
          throw BadInput(where + ": field " + values[i] + " where " + fields[i].name + " belongs");
      continue;
    }
    std::vector<db::Value> row;
    for (std::size_t i = 0; i < fields.size(); ++i) row.push_back(readValue(fields[i], values[i], where));
    // The first field is treated as the key. A null there is refused here, while the line number
    // is still known.
    if (row[0].isNull()) throw BadInput(where + ": empty key");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Fills a newly created table with all rows inside one transaction. Row values go to the fields by
// index, which is right because readCsv has matched the columns to the layout.
void writeTable(const std::string& folder, const Shipped& s, const std::vector<std::vector<db::Value>>& rows) {
  db::Table t(folder, s.output);
  t.create(s.layout);
  t.open();
  // Declared after the table, so when an exception leaves the function the transaction is
  // destroyed first, while the table object still exists.
  db::Transaction tx(t);
  for (const auto& row : rows) {
    t.append();
    for (std::size_t i = 0; i < row.size(); ++i) t.setField(static_cast<int>(i), row[i]);
    // The database error is wrapped to add the CSV name and the key. Rows carry no line numbers
    // any more, so the key is what leads back to the offending line.
    try {
      t.post();  // a duplicate key is refused here
    } catch (const db::Error& e) {
      throw BadInput(std::string(s.csv) + ": key " + row[0].asString() + ": " + e.what());
    }
  }
  tx.commit();
  t.close();
}

// Builds the whole list in memory and saves it as the last step, so a duplicate key stops the job
// before savePacket is reached.
void writePacket(const std::string& folder, const Shipped& s, const std::vector<std::vector<db::Value>>& rows) {
  db::Dataset ds;
  ds.setFields(s.layout.fields);
  ds.createDataSet();
  for (const auto& row : rows) {
    // Duplicates are found by looking the key up among the rows already added, and this must come
    // before append puts the new row into the dataset.
    if (ds.locate(s.layout.fields[0].name, row[0]))
      throw BadInput(std::string(s.csv) + ": key " + row[0].asString() + " twice");
    ds.append();
    for (std::size_t i = 0; i < row.size(); ++i) ds.setField(static_cast<int>(i), row[i]);
    ds.post();
  }
  db::savePacket(ds, sys::joinPath(folder, s.output));
}

// Takes the definition by value and changes only that copy, so one layout can serve two tables, as
// with Kontaqj1.db and Kontaqj2.db.
db::TableDef named(db::TableDef def, const char* fileName) {
  def.fileName = fileName;
  return def;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Wrong usage ends with status 2, while a failed build ends with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: qjp_system_tables <folder with the CSV files> <SYSTEM folder>\n");
    return 2;
  }
  const std::string csvFolder = argv[1];
  const std::string outFolder = argv[2];
  // Jobs run in this order and the first failure ends the program, so the outputs of earlier jobs
  // stay in the folder.
  std::vector<Shipped> shipped = {
      {"Konta_typ.csv", "Konta_typ.db", qjTables::Konta_typ()},
      {"Konta_maski.csv", "Konta_maski.db", qjTables::Konta_maski()},
      {"Kontaqj1.csv", "Kontaqj1.db", named(qjTables::Kontaqj(), "Kontaqj1.db")},
      {"Kontaqj2.csv", "Kontaqj2.db", named(qjTables::Kontaqj(), "Kontaqj2.db")},
      {"Kontsyntqj.csv", "Kontsyntqj.db", qjTables::Kontsyntqj()},
      {"Miastau.csv", "Miastau.db", qjTables::Miastau()},
      {"RZiS_K_Gr.csv", "RZiS_K_Gr.db", StatementGroupsLayout(ByFunctionVariant())},
      {"RZiS_K_Podgr.csv", "RZiS_K_Podgr.db", StatementPositionsLayout(ByFunctionVariant())},
      {"Typ_sprzedaz.csv", "Typ_sprzedaz.db", SalesTypeLayout(ShippedSalesTypeTable)},
      {"Typ_Zakupy.csv", "Typ_Zakupy.db", PurchaseTypeLayout(ShippedPurchaseTypeTable)},
      {"RZiS_P_gr.csv", "RZiS_P_gr.db", StatementGroupsLayout(ComparativeVariant())},
      {"RZiS_P_Podgr.csv", "RZiS_P_Podgr.db", StatementPositionsLayout(ComparativeVariant())},
      {"RachWyn_Gr.csv", "RachWyn_Gr.db", StatementGroupsLayout(SimplifiedResultsVariant())},
      {"RachWyn_Podgr.csv", "RachWyn_Podgr.db", StatementPositionsLayout(SimplifiedResultsVariant())},
      {"RZiS_MDG_gr.csv", "RZiS_MDG_gr.db", StatementGroupsLayout(MicroUnitVariant())},
      {"RZiS_MDG_Podgr.csv", "RZiS_MDG_Podgr.db", StatementPositionsLayout(MicroUnitVariant())},
      {"RZiS_OND_gr.csv", "RZiS_OND_gr.db", StatementGroupsLayout(OrganisationVariant())},
      {"RZiS_OND_Podgr.csv", "RZiS_OND_Podgr.db", StatementPositionsLayout(OrganisationVariant())},
      {"Z1_Inne_Bil_Form.csv", "Z1_Inne_Bil_Form.db", AnnexInneZ1().formulaLayout},
      {"Z4_Mikro_Bil_Form.csv", "Z4_Mikro_Bil_Form.db", AnnexMikroZ4().formulaLayout},
      {"Z5_Male_Bil_Form.csv", "Z5_Male_Bil_Form.db", AnnexMaleZ5().formulaLayout},
      {"Z6_OP_Bil_Form.csv", "Z6_OP_Bil_Form.db", AnnexOPZ6().formulaLayout},
      {"KodyUST.csv", "cdsKodyUST.xml",
       db::TableDef{"cdsKodyUST.xml", {db::str("Kodus", 4), db::str("Nazwaurzskarb", 50)}, {}}, true},
  };
  // The definition sets of the six annex profit-and-loss statements, named after their descriptors.
  std::deque<std::string> annexCsv;  // the CSV names, alive while `shipped` is
  for (const AnnexStatement* a : AllAnnexStatements()) {
    for (const db::TableDef* def : {&StatementGroupsLayout(a->variant), &StatementPositionsLayout(a->variant)}) {
      // A deque keeps its elements in place when it grows at the end, so the c_str() pointers
      // taken here stay valid. In a vector, growth could move the strings and leave earlier jobs
      // with dangling names.
      annexCsv.push_back(db::tableNameOf(def->fileName) + ".csv");
      // The output name points into the descriptor's own layout, not into the copy stored in the
      // job, because that copy moves whenever the job list reallocates.
      shipped.push_back({annexCsv.back().c_str(), def->fileName.c_str(), *def});
    }
  }
  if (!sys::forceDirectories(outFolder)) {
    std::fprintf(stderr, "qjp_system_tables: cannot create %s\n", outFolder.c_str());
    return 1;
  }
  for (const Shipped& s : shipped) {
    const std::string out = sys::joinPath(outFolder, s.output);
    try {
      // The whole CSV file is read and checked before either writer starts, so a format fault is
      // reported before this job creates anything.
      const auto rows = readCsv(sys::joinPath(csvFolder, s.csv), s.csv, s.layout.fields);
      if (s.packet) writePacket(outFolder, s, rows);
      else writeTable(outFolder, s, rows);
    } catch (const std::exception& e) {
      // Unwinding has already destroyed the table or dataset object when this runs. The removal
      // also applies when reading failed, so an output left by an earlier run does not pass for a
      // current one.
      sys::removeFile(out);
      std::fprintf(stderr, "qjp_system_tables: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}
