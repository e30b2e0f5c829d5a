// Cutting and joining texts: the blanks off both ends, the pieces between separators. They work on bytes, which
// is exact for the ASCII blanks and separators they are given (a UTF-8 letter never contains an ASCII byte).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The line break between the lines of a message box.
inline constexpr const char* CR = "\r";

// The text begins with `prefix`, which must not be empty: an account prefix left empty in the parameters names
// no account at all.
constexpr bool startsWithNonEmpty(std::string_view s, std::string_view prefix) {
  return !prefix.empty() && s.starts_with(prefix);
}

// The digits 0 to 9 alone, whatever the system locale says a digit is.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The text without the characters of `blanks` at either end.
std::string_view trimmed(std::string_view s, std::string_view blanks = " \t\r\n");

// The pieces of the text between the separators, in order, empty ones included: "a||b" gives "a", "", "b"; an
// empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, char separator);

// The pieces joined with the separator between them, the inverse of split: the lines of a message box joined
// by '\r'.
std::string joined(std::initializer_list<std::string_view> pieces, char separator);

// The lines of a message box joined by CR.
inline std::string messageLines(std::initializer_list<std::string_view> lines) { return joined(lines, '\r'); }

}  // namespace text
