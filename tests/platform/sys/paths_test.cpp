// Paths, case-insensitive resolution and small files on a real temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

// Checks the path functions first as plain text and then against real files in a temporary folder.
// Paths may come with backslashes and in any case, and are matched to the names on disk one
// component at a time. The file tests write with one function and read back with another, looking
// at raw bytes where the encoding matters. Failures come back as false or no value from some
// functions and as FileError from others.
TEST(Paths, BackslashesAndJoining) {
  EXPECT_EQ(sys::toSlash("C:\\FK\\WZOR\\2019"), "C:/FK/WZOR/2019");
  EXPECT_EQ(sys::joinPath("/a/b/", "c.db"), "/a/b/c.db");
  EXPECT_EQ(sys::joinPath("/a/b", "\\c.db"), "/a/b/c.db");
  // An empty folder adds no slash, which would turn the name into a path from the root.
  EXPECT_EQ(sys::joinPath("", "c.db"), "c.db");
  EXPECT_EQ(sys::withTrailingSlash("/a"), "/a/");
  EXPECT_EQ(sys::fileName("/a/b/c.db"), "c.db");
  EXPECT_EQ(sys::folderOf("/a/b/c.db"), "/a/b");
  EXPECT_TRUE(sys::samePath("/FK/Wzor/", "/fk/WZOR"));
}

TEST(Paths, ResolvesEveryComponentWithoutRegardToCase) {
  TempFolder tmp;
  ASSERT_TRUE(sys::forceDirectories(tmp.file("FK/WZOR/2019")));
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // looked up.
  std::ofstream(tmp.file("FK/WZOR/2019/Z1_Inne_RZiS_K_podgr.db")) << "x";
  EXPECT_EQ(sys::resolvePath(tmp.file("fk/wzor/2019/Z1_inne_RZiS_K_podgr.db")),
            tmp.file("FK/WZOR/2019/Z1_Inne_RZiS_K_podgr.db"));
  EXPECT_TRUE(sys::fileExists(tmp.file("fk\\Wzor\\2019\\z1_INNE_rzis_k_PODGR.DB")));
  EXPECT_TRUE(sys::dirExists(tmp.file("Fk/wZor")));
  // A missing component keeps the rest as written.
  EXPECT_EQ(sys::resolvePath(tmp.file("fk/NOWA/Plik.db")), tmp.file("FK/NOWA/Plik.db"));
  EXPECT_FALSE(sys::fileExists(tmp.file("FK/NOWA/Plik.db")));
}

TEST(Paths, FileOperationsReportTheirResult) {
  TempFolder tmp;
  const std::string a = tmp.file("a.txt"), b = tmp.file("b.txt");
  EXPECT_TRUE(sys::removeFile(a));  // nothing there: still gone
  sys::writeOneLineFile(a, "2019-03-05");
  EXPECT_TRUE(sys::copyFile(a, b));
  EXPECT_TRUE(sys::renameFile(b, tmp.file("c.TXT")));
  // The small-letter pattern must also find c.TXT, and the names come back without their folder.
  EXPECT_EQ(sys::matchFiles(tmp.path(), "*.txt"), (std::vector<std::string>{"a.txt", "c.TXT"}));
  EXPECT_FALSE(sys::renameFile(tmp.file("missing"), tmp.file("x")));
  EXPECT_TRUE(sys::removeFile(tmp.file("C.txt")));
  EXPECT_EQ(sys::listFolder(tmp.path()), (std::vector<std::string>{"a.txt"}));
  EXPECT_TRUE(sys::listFolder(tmp.file("missing")).empty());
}

TEST(Paths, Wildcards) {
  EXPECT_TRUE(sys::wildcardMatch("Klienci*.db", "KLIENCIQJ.DB"));
  EXPECT_TRUE(sys::wildcardMatch("*_KP_KW_IMP.CSV", "2019_kp_kw_imp.csv"));
  EXPECT_TRUE(sys::wildcardMatch("a?c", "abc"));
  // A question mark stands for exactly one character, while a star may stand for none, as the last
  // check shows.
  EXPECT_FALSE(sys::wildcardMatch("a?c", "abbc"));
  EXPECT_TRUE(sys::wildcardMatch("*", ""));
}

TEST(Files, OneLineFilesInBothEncodings) {
  TempFolder tmp;
  const std::string f = tmp.file("Wywolaj.log");
  sys::writeOneLineFile(f, "/dane/Księgowość/");
  // In code page 1250 the letters ę, ś and ć are the single bytes EA, 9C and E6. The line is
  // closed with CR LF, which readFirstLine() takes off again.
  EXPECT_EQ(sys::readFileBytes(f), "/dane/Ksi\xEAgowo\x9C\xE6/\r\n");
  EXPECT_EQ(sys::readFirstLine(f), "/dane/Księgowość/");
  sys::writeOneLineFile(f, "Łódź", sys::Encoding::Utf8);
  EXPECT_EQ(sys::readFirstLine(f, sys::Encoding::Utf8), "Łódź");
  // A missing file gives no value; the empty file below gives an empty line, so callers can tell
  // them apart.
  EXPECT_FALSE(sys::readFirstLine(tmp.file("none.log")).has_value());
  std::ofstream(tmp.file("empty.log"));
  EXPECT_EQ(sys::readFirstLine(tmp.file("empty.log")), "");
}

TEST(Files, LinesWithAnyLineEnd) {
  TempFolder tmp;
  sys::writeFileBytes(tmp.file("l.txt"), "a\r\nb\nc\rd");
  // CR LF counts as one line end, so no empty line appears after "a", and the last line needs no
  // end.
  EXPECT_EQ(sys::readLines(tmp.file("l.txt"), sys::Encoding::Utf8), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Files, WriteIntoMissingFolderThrowsNamingTheFile) {
  TempFolder tmp;
  try {
    sys::writeOneLineFile(tmp.file("no/such/Open.log"), "CLOSE");
    FAIL() << "no error";
  } catch (const sys::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Open.log"), std::string::npos);
  }
  EXPECT_THROW(sys::readFileBytes(tmp.file("none")), sys::FileError);
  // A folder where a file is expected is a file that cannot be read, not an error of the stream.
  EXPECT_THROW(sys::readFileBytes(tmp.path()), sys::FileError);
}

}  // namespace
