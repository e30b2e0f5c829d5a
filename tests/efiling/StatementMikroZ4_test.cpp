// The annex-4 statement against committed golden files: each case's input rows (golden/mikro_z4_*.in, read over
// mikro_z4_base.in) give the committed statement (golden/mikro_z4_*.xml) byte for byte, and every statement
// validates against JednostkaMikroWZlotych(1)_v1-2.xsd offline. A write that cannot be done reports it and leaves
// the previous file as it was. QJP_UPDATE_GOLDEN=1 rewrites the expected files from what is written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "StatementMikroZ4.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace fs = std::filesystem;

namespace {

const std::string Golden = std::string(QJP_SOURCE_DIR) + "/tests/efiling/golden/";
const char* const MikroSchema = "JednostkaMikroWZlotych(1)_v1-2.xsd";

// A value of an input file: "\r", "\n" and "\\" stand for CR, LF and a backslash.
std::string Unescaped(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) {
      const char c = v[++i];
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Reads "[section]" and "FIELD=value" lines over `s`: texts for the statement, the parameter record and the
// notes' texts; floats for the balance and result rows and the notes' P_ID amounts.
void ReadInput(const std::string& file, MikroZ4Statement& s) {
  std::istringstream in(sys::readFileBytes(file));
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const std::size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << file << ": " << line;
    const std::string field = line.substr(0, eq), value = Unescaped(line.substr(eq + 1));
    const auto number = [&] {
      double x = 0;
      const auto r = std::from_chars(value.data(), value.data() + value.size(), x);
      EXPECT_TRUE(r.ec == std::errc() && r.ptr == value.data() + value.size()) << file << ": " << line;
      return db::Value(x);
    };
    if (section == "statement") {
      std::string* target = field == "XmlFileNameZ4" ? &s.XmlFileNameZ4
                            : field == "NipDigits"   ? &s.NipDigits
                            : field == "DateFrom"    ? &s.DateFrom
                            : field == "DateTo"      ? &s.DateTo
                            : field == "PrepDateZ4"  ? &s.PrepDateZ4
                                                     : nullptr;
      ASSERT_NE(target, nullptr) << file << ": " << line;
      *target = value;
    } else if (section == "cdsDll") {
      s.cdsDll.set(field, value);
    } else if (section == "MikroZ4_MemT") {
      s.MikroZ4_MemT.set(field, field.starts_with("P_ID_") ? number() : db::Value(value));
    } else if (section == "Bil_rokT") {
      s.Bil_rokT.set(field, number());
    } else if (section == "Bil_poczT") {
      s.Bil_poczT.set(field, number());
    } else if (section == "RZiS_MikroZ4T") {
      s.RZiS_MikroZ4T.set(field, number());
    } else {
      ADD_FAILURE() << file << ": section " << section;
    }
  }
}

MikroZ4Statement Case(const std::string& name, const std::string& paramFolder) {
  MikroZ4Statement s;
  ReadInput(Golden + "mikro_z4_base.in", s);
  ReadInput(Golden + name + ".in", s);
  s.ParamFolder = paramFolder;
  return s;
}

std::string Statement(const MikroZ4Statement& s) { return StatementPath(s.ParamFolder, s.XmlFileNameZ4); }

struct GoldenCase {
  const char* name;
  std::vector<std::string> holds, lacks;  // what a reader of the case looks for
};

class MikroZ4Golden : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace

TEST_P(MikroZ4Golden, WritesTheCommittedStatementWhichValidates) {
  const GoldenCase& c = GetParam();
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  const MikroZ4Statement s = Case(c.name, param.path());
  const xml::XmlFileResult result = WriteStatementXml(s);
  ASSERT_TRUE(result.written) << result.error;
  const std::string path = Statement(s);
  const std::string written = sys::readFileBytes(path);

  const std::string golden = Golden + c.name + ".xml";
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << written;
  EXPECT_EQ(written, sys::readFileBytes(golden)) << "golden file: " << golden;
  EXPECT_EQ(SchemaErrors(path, SchemaFolder("eSprawozdania_v1-2"), MikroSchema), "");
  EXPECT_EQ(written.find("KwotaB1"), std::string::npos);
  for (const std::string& part : c.holds) EXPECT_NE(written.find(part), std::string::npos) << part;
  for (const std::string& part : c.lacks) EXPECT_EQ(written.find(part), std::string::npos) << part;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MikroZ4Golden,
    ::testing::Values(
        GoldenCase{"mikro_z4_full",
                   {"<ns8:NazwaFirmy>Zakład Żuraw  Syn Spółka &lt;z o.o.&gt;</ns8:NazwaFirmy>",
                    "<ns8:Ulica>Piotrkowska &amp; Główna &lt;&quot;róg&quot;&gt;</ns8:Ulica>",
                    "<ns8:Wojewodztwo>Małopolskie</ns8:Wojewodztwo>", "<ns4:P_1D>0000123456</ns4:P_1D>", "<ns4:P_2>",
                    "<ns4:P_5C>", "&#13;&#10;Zapasy", "<ns10:F>", "<ns10:A_1>", "<ns10:C_1>",
                    "<ns8:KwotaA>3800</ns8:KwotaA>", "<ns8:KwotaA>15200</ns8:KwotaA>", "<ns8:RP>1305</ns8:RP>"},
                   {"<ns10:G>", "<ns10:Aktywa_D>"}},
        GoldenCase{"mikro_z4_by_function",
                   {"<ns10:G>", "<ns10:G_II>\r\n          <ns8:KwotaA>-12000</ns8:KwotaA>"},
                   {"<ns10:F>", "<ns10:G_I>"}},
        GoldenCase{"mikro_z4_all_zero",
                   {"<ns10:Aktywa>", "<ns10:Pasywa>", "<ns10:F>", "<ns8:RB>0</ns8:RB>"},
                   {"<ns10:Aktywa_A>", "<ns10:A>", "<ns10:G>"}},
        GoldenCase{"mikro_z4_current_assets", {"<ns10:Aktywa_B>"}, {"<ns10:Aktywa_B_1>"}},
        GoldenCase{"mikro_z4_c_with_zero_c1",
                   {"<ns10:C_1>\r\n            <ns8:KwotaA>0</ns8:KwotaA>\r\n            <ns8:KwotaB>0</ns8:KwotaB>",
                    "<ns10:D>"},
                   {}},
        GoldenCase{
            "mikro_z4_natural_person", {"<ns4:P_5B>false</ns4:P_5B>"}, {"<ns4:P_1D>", "<ns4:P_5C>", "<ns8:NrLokalu>"}}),
    [](const auto& info) { return std::string(info.param.name).substr(9); });

// Every text comes back unchanged through an XML reader, the company name without its "&", quotes and ";".
TEST(MikroZ4Statement, TextsReadBackUnchanged) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  const MikroZ4Statement s = Case("mikro_z4_full", param.path());
  ASSERT_TRUE(WriteStatementXml(s).written);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(Statement(s).c_str()));
  const pugi::xml_node intro = doc.child("ns4:JednostkaMikro").child("ns4:InformacjeOgolneJednostkaMikro");
  const pugi::xml_node address = intro.child("ns4:P_1").child("ns4:P_1B").child("ns8:Adres");
  EXPECT_EQ(std::string(address.child_value("ns8:Ulica")), s.cdsDll.text("Ulica"));
  EXPECT_EQ(std::string(address.child_value("ns8:Powiat")), s.cdsDll.text("POWIATU"));
  EXPECT_EQ(std::string(intro.child("ns4:P_5").child_value("ns4:P_5C")), s.MikroZ4_MemT.text("OpisZagrKontDzial"));
  EXPECT_EQ(std::string(intro.child_value("ns4:P_4")), s.MikroZ4_MemT.text("ZasadyRach"));
  // The two texts the frame writes with a blank before their end tag.
  EXPECT_EQ(std::string(intro.child("ns4:P_6").child_value("ns4:P_6A")), s.MikroZ4_MemT.text("MetodaWycen") + " ");
  EXPECT_EQ(std::string(intro.child("ns4:P_6").child_value("ns4:P_6B")), s.MikroZ4_MemT.text("UstWynFinans") + " ");
  EXPECT_EQ(std::string(intro.child("ns4:P_6").child_value("ns4:P_6D")), s.MikroZ4_MemT.text("POolitRach"));
  EXPECT_EQ(std::string(doc.child("ns4:JednostkaMikro")
                            .child("ns4:InformacjeUzupelniajaceDoBilansuJednostkaMikro")
                            .child("ns4:InformacjeUzupelniajaceDoBilansu")
                            .child_value("ns8:Opis")),
            s.MikroZ4_MemT.text("DodInfo"));
}

// The check of the goldens is a real one: a KRS the create command would have refused fails it.
TEST(MikroZ4Statement, TheSchemaRefusesWhatTheChecksWouldStop) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  MikroZ4Statement s = Case("mikro_z4_full", param.path());
  s.MikroZ4_MemT.set("KRS", "12345");
  ASSERT_TRUE(WriteStatementXml(s).written);
  EXPECT_NE(SchemaErrors(Statement(s), SchemaFolder("eSprawozdania_v1-2"), MikroSchema).find("P_1D"),
            std::string::npos);
}

// ---- files that cannot be written ------------------------------------------------------------------------------

namespace {

// Runs the write in a folder the writer may not write into: a folder of mode 0555, and as root, whom modes do not
// stop, in a child process that has given root up. True when the write reported success.
bool WrittenIntoReadOnlyFolder(const std::string& folder, const std::function<bool()>& write) {
  chmod(folder.c_str(), 0555);
  if (geteuid() != 0) {
    const bool written = write();
    chmod(folder.c_str(), 0755);
    return written;
  }
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(folder.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not give root up";
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace

TEST(MikroZ4Statement, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  TempFolder param;
  chmod(param.path().c_str(), 0755);
  const std::string folder = param.file("eSprawozdania");
  MikroZ4Statement s = Case("mikro_z4_full", param.path());
  const std::string name = s.XmlFileNameZ4;

  // The folder is missing.
  xml::XmlFileResult r = WriteStatementXml(s);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.error, "Nie można zapisać pliku " + name + ".");
  EXPECT_FALSE(fs::exists(folder));

  // A signed statement of an earlier run, in a folder that is read-only now.
  fs::create_directory(folder);
  const std::string signedStatement = "<?xml version=\"1.0\"?>\r\n<podpisany/>\r\n";
  { std::ofstream(sys::joinPath(folder, name), std::ios::binary) << signedStatement; }
  EXPECT_FALSE(WrittenIntoReadOnlyFolder(folder, [&] { return WriteStatementXml(s).written; }));
  EXPECT_EQ(sys::readFileBytes(sys::joinPath(folder, name)), signedStatement);
  EXPECT_EQ(sys::listFolder(folder), std::vector<std::string>{name});

  // The disk refuses the statement's bytes.
  {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    r = WriteStatementXml(s);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
  }
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.error, "Nie można zapisać pliku " + name + ".");
  EXPECT_EQ(sys::readFileBytes(sys::joinPath(folder, name)), signedStatement);
  EXPECT_EQ(sys::listFolder(folder), std::vector<std::string>{name});

  // And once it can be written, it replaces the old one.
  ASSERT_TRUE(WriteStatementXml(s).written);
  EXPECT_EQ(sys::readFileBytes(sys::joinPath(folder, name)), sys::readFileBytes(Golden + "mikro_z4_full.xml"));
}
