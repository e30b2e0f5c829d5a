// UTF-8, CP1250, CP852 and Mazovia conversions by table: deterministic, no dependence on the system's iconv
// modules; the detection of an outside file's code page; the XML escape.
#include "encoding.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "polish.h"

namespace text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// CP1250 bytes 0x80..0xFF as code points; 0 marks a byte the code page leaves undefined.
constexpr std::array<char32_t, 128> kCp1250High = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// CP852 bytes 0x80..0xFF as code points.
constexpr std::array<char32_t, 128> kCp852High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8
};

// Mazovia bytes 0x80..0xFF as code points: code page 437 with the Polish letters in 18 places.
constexpr std::array<char32_t, 128> kMazoviaHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0107, 0x00C4, 0x0104,  // 88
    0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,  // 90
    0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192,  // 98
    0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A, 0x017C,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

const std::unordered_map<char32_t, unsigned char>& cp1250Reverse() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (std::size_t i = 0; i < kCp1250High.size(); ++i)
      if (kCp1250High[i] != 0) m.emplace(kCp1250High[i], static_cast<unsigned char>(0x80 + i));
    return m;
  }();
  return table;
}

// Decodes one code point at s[i], advancing i; invalid input consumes one byte and gives U+FFFD.
char32_t decodeAt(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A single-byte code page's text as UTF-8; a byte the page leaves undefined (0 in the table) becomes "?".
std::string fromSingleByte(std::string_view bytes, const std::array<char32_t, 128>& high) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else if (const char32_t cp = high[b - 0x80]; cp == 0) {
      out += '?';
    } else {
      appendUtf8(out, cp);
    }
  }
  return out;
}

// ---- detection of a file's code page ---------------------------------------------------------------------------

constexpr std::array<char32_t, 18> kPolishLetters = {0x0104, 0x0105, 0x0106, 0x0107, 0x0118, 0x0119,
                                                     0x0141, 0x0142, 0x0143, 0x0144, 0x00D3, 0x00F3,
                                                     0x015A, 0x015B, 0x0179, 0x017A, 0x017B, 0x017C};

bool isPolishLetter(char32_t c) {
  return std::find(kPolishLetters.begin(), kPolishLetters.end(), c) != kPolishLetters.end();
}
bool isUpperLetter(char32_t c) { return lowerChar(c) != c; }
bool isLowerLetter(char32_t c) { return upperChar(c) != c; }

// A Polish letter's case fits the letters right beside it: a capital does not follow a small letter (it starts a
// word or stands in a word of capitals); a small letter is not followed by a capital and does not stand after two
// capitals ("ZAą").
bool caseFits(char32_t c, char32_t beforePrevious, char32_t previous, char32_t next) {
  if (isUpperLetter(c)) return !isLowerLetter(previous);
  if (isUpperLetter(next)) return false;
  return !(isUpperLetter(previous) && isUpperLetter(beforePrevious));
}

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// How well the code page reads the high bytes: a Polish letter whose case fits scores 4, one whose case does not
// fit 1, a box-drawing or block sign -2, a byte the page leaves undefined -8, anything else (another letter, a
// sign, a quotation mark or dash) 0. A byte between two digits stands inside a number ("1 234,56" grouped by a
// no-break blank): no letter, whatever the page reads there, so it scores 0.
long long readingScore(std::string_view bytes, const std::array<char32_t, 128>& high) {
  const auto at = [&](std::size_t i) -> char32_t {
    const auto b = static_cast<unsigned char>(bytes[i]);
    return b < 0x80 ? b : high[b - 0x80];
  };
  long long score = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    const char32_t c = high[b - 0x80];
    if (c == 0) {
      score -= 8;
    } else if (c >= 0x2500 && c <= 0x25A0) {
      score -= 2;
    } else if (isPolishLetter(c)) {
      const char32_t beforePrevious = i >= 2 ? at(i - 2) : 0;
      const char32_t previous = i >= 1 ? at(i - 1) : 0;
      const char32_t next = i + 1 < bytes.size() ? at(i + 1) : 0;
      if (isAsciiDigit(previous) && isAsciiDigit(next)) continue;
      score += caseFits(c, beforePrevious, previous, next) ? 4 : 1;
    }
  }
  return score;
}

const std::array<char32_t, 128>& highTable(Charset charset) {
  switch (charset) {
    case Charset::Cp852: return kCp852High;
    case Charset::Mazovia: return kMazoviaHigh;
    default: return kCp1250High;
  }
}

}  // namespace

std::string fromCp852(std::string_view cp852) { return fromSingleByte(cp852, kCp852High); }

std::string fromMazovia(std::string_view mazovia) { return fromSingleByte(mazovia, kMazoviaHigh); }

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t from = i;
    if (decodeAt(bytes, i) == kReplacement && bytes.substr(from, i - from) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string decode(std::string_view bytes, Charset charset) {
  return charset == Charset::Utf8 ? validUtf8(bytes) : fromSingleByte(bytes, highTable(charset));
}

Charset detectCharset(std::string_view bytes) {
  if (bytes.starts_with(Utf8Bom) || isValidUtf8(bytes)) return Charset::Utf8;
  Charset best = Charset::Cp1250;
  long long bestScore = readingScore(bytes, kCp1250High);
  for (const Charset candidate : {Charset::Cp852, Charset::Mazovia}) {
    const long long score = readingScore(bytes, highTable(candidate));
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

std::string validUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t from = i;
    if (decodeAt(utf8, i) == kReplacement) out += "\xEF\xBF\xBD";
    else out.append(utf8, from, i - from);
  }
  return out;
}

std::u32string toUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out += decodeAt(utf8, i);
  return out;
}

std::string toUtf8(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) appendUtf8(out, cp);
  return out;
}

std::string toUtf8(char32_t codepoint) {
  std::string out;
  appendUtf8(out, codepoint);
  return out;
}

std::string toCp1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto& reverse = cp1250Reverse();
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeAt(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (auto it = reverse.find(cp); it != reverse.end()) {
      out += static_cast<char>(it->second);
    } else {
      out += '?';
    }
  }
  return out;
}

std::string fromCp1250(std::string_view cp1250) { return fromSingleByte(cp1250, kCp1250High); }

std::size_t length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    decodeAt(utf8, i);
    ++n;
  }
  return n;
}

std::string left(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < utf8.size(); ++k) decodeAt(utf8, i);
  return std::string(utf8.substr(0, i));
}

std::string mid(std::string_view utf8, std::size_t pos, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < pos && i < utf8.size(); ++k) decodeAt(utf8, i);
  std::size_t j = i;
  for (std::size_t k = 0; k < n && j < utf8.size(); ++k) decodeAt(utf8, j);
  return std::string(utf8.substr(i, j - i));
}

void appendEscapedXml(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // A run of printable ASCII that needs nothing goes in one piece.
    std::size_t plain = i;
    while (plain < text.size()) {
      const auto b = static_cast<unsigned char>(text[plain]);
      if (b < 0x20 || b >= 0x80 || b == '&' || b == '<' || b == '>' || b == '"') break;
      ++plain;
    }
    if (plain > i) {
      out.append(text, i, plain - i);
      i = plain;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default:
          // The other control characters cannot stand in an XML 1.0 document, not even as references.
          if (c >= 0x20) out += static_cast<char>(c);
      }
      continue;
    }
    const std::size_t from = i;
    const char32_t cp = decodeAt(text, i);
    if (cp == kReplacement) out += "\xEF\xBF\xBD";
    else if (cp != 0xFFFE && cp != 0xFFFF) out.append(text, from, i - from);
  }
}

std::string xmlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      if (c >= 0x20 || c == '\r' || c == '\n' || c == '\t') out += static_cast<char>(c);
      continue;
    }
    const std::size_t from = i;
    const char32_t cp = decodeAt(text, i);
    if (cp == kReplacement) out += "\xEF\xBF\xBD";
    else if (cp != 0xFFFE && cp != 0xFFFF) out.append(text, from, i - from);
  }
  return out;
}

std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedXml(out, text);
  return out;
}

}  // namespace text
