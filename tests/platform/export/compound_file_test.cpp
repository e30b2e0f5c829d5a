// The compound document around the workbook stream, read back by xlrd's compound-document reader: a stream
// below the mini-stream cutoff (padded), one just above it, and one that needs DIFAT sectors (over 109 FAT
// sectors, that is over 109 * 128 sectors of 512 bytes).
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "export/compound_file.h"
#include "readback.h"
#include "sys/files.h"

namespace {

TEST(CompoundFile, StreamReadsBackWhateverItsSize) {
  TempFolder tmp;
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{4097}, std::size_t{512 * 128 * 109},
                           std::size_t{8'000'000}, std::size_t{17'000'000}}) {
    SCOPED_TRACE(size);
    std::string stream(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : stream) {
      x = x * 1103515245u + 12345u;
      c = static_cast<char>(x >> 24);
    }
    const std::string file = sheet::compoundFile("Workbook", stream);
    EXPECT_EQ(file.size() % 512, 0u);
    sys::writeFileBytes(tmp.file("doc.xls"), file);
    sys::writeFileBytes(tmp.file("raw.bin"), stream);
    const std::string padded = std::to_string(std::max<std::size_t>(size, 4096));
    EXPECT_EQ(runScript("read_compound.py", "'" + tmp.file("doc.xls") + "' '" + tmp.file("raw.bin") + "'"),
              "same " + padded + "\n");
  }
}

}  // namespace
