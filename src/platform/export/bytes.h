// A growing byte buffer with little-endian writes, for the binary layouts of the .xls writer.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sheet {

// Builds a binary record or file image in memory by appending to one string. The wider writes are
// built from the narrower ones, low half first, so the layout does not depend on the host's byte
// order. A caller can note size(), append a placeholder and later patch it with u16At or u32At,
// which overwrite in place and never grow the buffer.
class Bytes {
 public:
  void u8(std::uint8_t v) { data_ += static_cast<char>(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  // Copies the bit pattern unchanged: 1.0 is 0x3FF0000000000000 and is written as six zero bytes,
  // F0, 3F.
  void f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(static_cast<std::uint32_t>(bits));
    u32(static_cast<std::uint32_t>(bits >> 32));
  }
  void raw(std::string_view bytes) { data_ += bytes; }
  void zeros(std::size_t n) { data_.append(n, '\0'); }

  // Overwrites bytes written before.
  void u16At(std::size_t pos, std::uint16_t v) {
    assert(pos + 2 <= data_.size());
    data_[pos] = static_cast<char>(v);
    data_[pos + 1] = static_cast<char>(v >> 8);
  }
  void u32At(std::size_t pos, std::uint32_t v) {
    u16At(pos, static_cast<std::uint16_t>(v));
    u16At(pos + 2, static_cast<std::uint16_t>(v >> 16));
  }

  std::size_t size() const { return data_.size(); }
  const std::string& str() const { return data_; }
  std::string take() { return std::move(data_); }
  void reserve(std::size_t n) { data_.reserve(n); }

 private:
  std::string data_;
};

}  // namespace sheet
