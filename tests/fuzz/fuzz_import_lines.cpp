// Fuzz target: the decoder and the line reader of import files. For any bytes, in every encoding the reader
// offers: each line is valid UTF-8 without control characters other than the tab, the lines are numbered 1, 2,
// 3 ..., and every code page's decoding is valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ImportFile.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkLines(const std::vector<sys::TextLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    check(lines[i].number == i + 1);
    const std::string& t = lines[i].text;
    check(text::isValidUtf8(t));
    for (std::size_t k = 0; k < t.size(); ++k) {
      const auto b = static_cast<unsigned char>(t[k]);
      check(b >= 0x20 || b == '\t');
      check(b != 0x7F);
      check(!(b == 0xC2 && k + 1 < t.size() && static_cast<unsigned char>(t[k + 1]) < 0xA0));
      check(b != '\r' && b != '\n');
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto enc : {sys::Encoding::Detect, sys::Encoding::Utf8, sys::Encoding::Cp1250})
    checkLines(sys::splitTextLines(bytes, enc));
  const text::Charset detected = text::detectCharset(bytes);
  if (text::isValidUtf8(bytes)) check(detected == text::Charset::Utf8);
  for (const auto cs : {text::Charset::Utf8, text::Charset::Cp1250, text::Charset::Cp852, text::Charset::Mazovia})
    check(text::isValidUtf8(text::decode(bytes, cs)));
  (void)imports::PlaceMessage({std::string(bytes.substr(0, 64)), size, "Pole"}, bytes);
  return 0;
}
