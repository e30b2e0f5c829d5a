// Case tables of the program: a few code-point ranges, enough for Polish and its neighbours.
#include "polish.h"

#include "encoding.h"

namespace text {

// Maps letter case one code point at a time by fixed ranges, and builds the UTF-8 functions on
// that mapping. Text with letters beyond ASCII is decoded to UTF-32, then mapped or compared by
// code point, and encoded again where a string is returned; several functions give pure ASCII a
// shorter path on bytes. Folding comes after upper-casing because its table holds capitals. One
// character gives one character, so ß cannot become two letters.
char32_t upperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // In these two runs the capital has the odd code: ł 0x142 becomes 0x141, and 0x141 stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    // 0x149 needs this exception: it is odd, so the rule below would turn it into 0x148.
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  // The final sigma 0x3C2 is left out because subtracting 0x20 gives 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// Not an exact inverse of upperChar: 0x131 goes up to 'I', which comes back down as 'i'.
char32_t lowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return 'i';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

namespace {

// Expects an upper-cased character; a small ł (0x142) would reach the default and keep its stroke.
char32_t foldChar(char32_t c) {
  switch (c) {
    case 0x104: return 'A';  // Ą
    case 0x106: return 'C';  // Ć
    case 0x118: return 'E';  // Ę
    case 0x141: return 'L';  // Ł
    case 0x143: return 'N';  // Ń
    case 0xD3: return 'O';   // Ó
    case 0x15A: return 'S';  // Ś
    case 0x179: return 'Z';  // Ź
    case 0x17B: return 'Z';  // Ż
    default: return c;
  }
}

template <typename F>
std::string mapChars(std::string_view utf8, F f) {
  std::u32string cps = toUtf32(utf8);
  for (char32_t& c : cps) c = f(c);
  return toUtf8(cps);
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII.
bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string upperPl(std::string_view utf8) {
  if (isAscii(utf8)) return upperAscii(utf8);
  return mapChars(utf8, upperChar);
}

std::string lowerPl(std::string_view utf8) { return mapChars(utf8, lowerChar); }

std::string foldPl(std::string_view utf8) {
  if (isAscii(utf8)) return upperAscii(utf8);
  return mapChars(utf8, [](char32_t c) { return foldChar(upperChar(c)); });
}

// When one text is the beginning of the other, the shorter comes first. Capitals are what is
// compared, so '_' (0x5F) sorts after letters: "a_" is above "AB", as 0x5F exceeds 0x42.
int compareNoCase(std::string_view a, std::string_view b) {
  if (isAscii(a) && isAscii(b)) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const auto ca = static_cast<unsigned char>(upperChar(static_cast<unsigned char>(a[i])));
      const auto cb = static_cast<unsigned char>(upperChar(static_cast<unsigned char>(b[i])));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
  const std::u32string ua = toUtf32(a), ub = toUtf32(b);
  const std::size_t n = std::min(ua.size(), ub.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t ca = upperChar(ua[i]), cb = upperChar(ub[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return ua.size() == ub.size() ? 0 : (ua.size() < ub.size() ? -1 : 1);
}

bool equalNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

bool startsWithNoCase(std::string_view a, std::string_view prefix) {
  const std::u32string ua = toUtf32(a), up = toUtf32(prefix);
  if (up.size() > ua.size()) return false;
  for (std::size_t i = 0; i < up.size(); ++i)
    if (upperChar(ua[i]) != upperChar(up[i])) return false;
  return true;
}

bool containsNoCase(std::string_view a, std::string_view part) {
  if (part.empty()) return true;
  const std::u32string ua = toUtf32(upperPl(a)), up = toUtf32(upperPl(part));
  return ua.find(up) != std::u32string::npos;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool equalNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace text
