// Big working memory: vectors small and large, grown, copied and shrunk, keep their elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sys/bigmemory.h"

TEST(BigMemory, VectorsOfAnySizeKeepTheirElements) {
  std::vector<std::uint64_t, sys::BigAllocator<std::uint64_t>> v;
  for (std::uint64_t i = 0; i < 1'000'000; ++i) v.push_back(i * 3);  // grows from the heap into mapped blocks
  for (std::uint64_t i = 0; i < v.size(); i += 997) ASSERT_EQ(v[i], i * 3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t{2} << 20), 0u) << "a big block is aligned";
  auto copy = v;
  EXPECT_EQ(copy, v);
  v.resize(10);
  v.shrink_to_fit();
  EXPECT_EQ(v.back(), 27u);
  std::vector<std::string, sys::BigAllocator<std::string>> texts(100'000, "opis dłuższy niż piętnaście znaków");
  EXPECT_EQ(texts[99'999], "opis dłuższy niż piętnaście znaków");
}
