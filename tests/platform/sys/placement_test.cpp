// A file written whole is put in place crash-safely: its bytes are synced to the device before it takes the
// target's name and the folder is synced after the rename, so that a power cut never leaves an empty or short
// file under the real name. The system's fsync and rename are watched from this test program (its own
// definitions stand in front of the C library's and pass every call on), so the order of the real calls is seen.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

bool watching = false;
std::vector<std::string> calls;

std::string pathOfDescriptor(int fd) {
  std::error_code ec;
  const auto p = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return ec ? std::string("?") : p.string();
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fn = int (*)(int);
  static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fsync"));
  if (watching) {
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    calls.push_back(std::string(folder ? "sync folder " : "sync file ") + pathOfDescriptor(fd));
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  using Fn = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
  if (watching) calls.push_back(std::string("rename ") + from + " -> " + to);
  return real(from, to);
}

namespace {

struct Watch {
  Watch() {
    calls.clear();
    watching = true;
  }
  ~Watch() { watching = false; }
};

TEST(WriteFileBytes, TheFileIsSyncedBeforeItTakesItsNameAndTheFolderAfter) {
  TempFolder tmp;
  const std::string target = tmp.file("eksport.csv");
  sys::writeFileBytes(target, "stary plik");
  std::vector<std::string> seen;
  {
    Watch watch;
    sys::writeFileBytes(target, "Symbol;Kwota\r\n200-01;1230,00\r\n");
    seen = calls;
  }
  ASSERT_EQ(seen.size(), 3u) << testing::PrintToString(seen);
  const std::string staged = seen[0].substr(std::string("sync file ").size());
  EXPECT_EQ(seen[0].rfind("sync file " + target + ".tmp", 0), 0u) << seen[0];
  EXPECT_EQ(seen[1], "rename " + staged + " -> " + target);
  EXPECT_EQ(seen[2], "sync folder " + tmp.path());
  EXPECT_EQ(sys::readFileBytes(target), "Symbol;Kwota\r\n200-01;1230,00\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
}

TEST(WriteFileBytes, AFileThatCannotTakeItsNameLeavesTheTargetAndNoTemporaryFile) {
  TempFolder tmp;
  // A folder with a file in it cannot be replaced by a file.
  const std::string target = tmp.file("eksport.csv");
  std::filesystem::create_directory(target);
  sys::writeFileBytes(target + "/w.txt", "w");
  EXPECT_THROW(sys::writeFileBytes(target, "nowy"), sys::FileError);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
  EXPECT_THROW(sys::writeFileBytes(tmp.file("brak/eksport.csv"), "nowy"), sys::FileError);
}

}  // namespace
