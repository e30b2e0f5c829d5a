// Memory for large working arrays (a year of posting lines held as small records): blocks of 2 MiB and more are
// mapped straight from the system and marked for huge pages, so that filling a hundred megabytes costs a few
// hundred page faults instead of tens of thousands (on a virtual machine a fault of a 4 KiB page is dear).
// Smaller blocks come from the ordinary heap. Use it as the allocator of std::vector:
//
//   std::vector<LineRecord, sys::BigAllocator<LineRecord>> lines;
#pragma once

#include <cstddef>
#include <new>

namespace sys {

namespace detail {
// `bytes` of zeroed memory aligned to 2 MiB, advised for huge pages; std::bad_alloc when the system has none.
void* mapBig(std::size_t bytes);
void unmapBig(void* p, std::size_t bytes);
inline constexpr std::size_t kBigBlock = std::size_t{2} << 20;
}  // namespace detail

template <class T>
struct BigAllocator {
  using value_type = T;
  BigAllocator() noexcept = default;
  template <class U>
  BigAllocator(const BigAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < detail::kBigBlock) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(detail::mapBig(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < detail::kBigBlock) ::operator delete(p);
    else detail::unmapBig(p, bytes);
  }
  template <class U>
  bool operator==(const BigAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace sys
