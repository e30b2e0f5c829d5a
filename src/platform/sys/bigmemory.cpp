// Big blocks mapped anonymously, aligned to the huge-page size and advised for huge pages.
#include "bigmemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace sys::detail {

namespace {
std::size_t rounded(std::size_t bytes) { return (bytes + kBigBlock - 1) & ~(kBigBlock - 1); }
}  // namespace

void* mapBig(std::size_t bytes) {
  const std::size_t len = rounded(bytes);
  // One block more than needed, so that an aligned start can be cut out of it.
  void* raw = mmap(nullptr, len + kBigBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kBigBlock - 1) & ~(kBigBlock - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + len + kBigBlock;
  if (end > aligned + len) munmap(reinterpret_cast<void*>(aligned + len), end - (aligned + len));
  void* p = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(p, len, MADV_HUGEPAGE);
#endif
  return p;
}

void unmapBig(void* p, std::size_t bytes) { munmap(p, rounded(bytes)); }

}  // namespace sys::detail
