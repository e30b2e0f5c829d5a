// Trimming, splitting and joining texts.
#include "strings.h"

namespace text {

// Cuts and joins byte strings; trimmed returns a view into the caller's text, which must outlive
// it, while split and joined return copies.
std::string_view trimmed(std::string_view s, std::string_view blanks) {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

std::vector<std::string> split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const auto at = s.find(separator, from);
    parts.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    // After a final separator this equals the text's length, so the next round adds an empty
    // piece: "a|" gives "a" and "".
    from = at + 1;
  }
}

std::string joined(std::initializer_list<std::string_view> pieces, char separator) {
  std::string out;
  // A flag rather than a test for empty output, so an empty first piece still gets its separator.
  bool first = true;
  for (std::string_view piece : pieces) {
    if (!first) out += separator;
    out += piece;
    first = false;
  }
  return out;
}

}  // namespace text
