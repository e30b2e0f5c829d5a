// Files put in place whole: the target changes only at commit(), and every failure - the folder missing, the disk
// refusing a write halfway, the rename refused - is an error naming the file that leaves the target as it was and
// no temporary file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/stagedfile.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

// Files may grow to `bytes` at most while it lives: a write past that fails as on a full disk (EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

void expectFailureNaming(const std::function<void()>& step, const std::string& file) {
  try {
    step();
    ADD_FAILURE() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::WriteFailed);
    EXPECT_EQ(e.tableFile(), file);
    EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku " + file + ".");
  }
}

}  // namespace

TEST(StagedFile, ReplacesTheTargetOnlyAtCommitAndPassesTheFileOperationHook) {
  TempFolder dir;
  const std::string target = dir.file("a.xml");
  { std::ofstream(target) << "old"; }
  {
    db::StagedFile dropped(target);
    dropped.buffer() = "never";
    EXPECT_TRUE(fs::exists(target + ".tmp"));
  }
  EXPECT_EQ(sys::readFileBytes(target), "old");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  int operations = 0;
  db::faults::setFileOperationHook([&](int n) { operations = n; });
  {
    db::StagedFile out(target);
    out.buffer() = std::string(db::StagedFile::SpillSize + 1, 'x');
    out.spill();
    EXPECT_EQ(out.buffer(), "");
    out.buffer() = "y";
    EXPECT_EQ(sys::readFileBytes(target), "old");
    out.commit();
    EXPECT_TRUE(out.committed());
    expectFailureNaming([&] { out.commit(); }, "a.xml");
  }
  db::faults::setFileOperationHook({});
  // create, two writes, sync of the file, rename, sync of the folder
  EXPECT_EQ(operations, 6);
  EXPECT_EQ(sys::readFileBytes(target), std::string(db::StagedFile::SpillSize + 1, 'x') + "y");
  EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST(StagedFile, FailuresNameTheFileAndLeaveTheTargetAsItWas) {
  TempFolder dir;
  const std::string target = dir.file("b.xml");
  { std::ofstream(target) << "signed statement"; }

  // A folder that is not there.
  expectFailureNaming([&] { db::StagedFile(dir.file("brak/b.xml")); }, "b.xml");
  EXPECT_FALSE(fs::exists(dir.file("brak")));

  // The disk refuses a write halfway: the file is spoilt for good, even once there is room again.
  {
    db::StagedFile out(target);
    {
      FileSizeLimit limit(1000);
      out.buffer() = std::string(db::StagedFile::SpillSize + 1, 'x');
      expectFailureNaming([&] { out.spill(); }, "b.xml");
    }
    out.buffer() = "rest";
    expectFailureNaming([&] { out.commit(); }, "b.xml");
    EXPECT_FALSE(out.committed());
  }
  EXPECT_EQ(sys::readFileBytes(target), "signed statement");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  // The rename refused: a folder holds the target's name.
  fs::create_directory(dir.file("c.xml"));
  { std::ofstream(dir.file("c.xml/inside")) << "kept"; }
  {
    db::StagedFile out(dir.file("c.xml"));
    out.buffer() = "new";
    expectFailureNaming([&] { out.commit(); }, "c.xml");
  }
  EXPECT_EQ(sys::readFileBytes(dir.file("c.xml/inside")), "kept");
  EXPECT_FALSE(fs::exists(dir.file("c.xml.tmp")));
}
