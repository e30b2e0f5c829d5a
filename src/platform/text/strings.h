// Cutting and joining texts: the blanks off both ends, the pieces between separators. They work on bytes, which
// is exact for the ASCII blanks and separators they are given (a UTF-8 letter never contains an ASCII byte).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The text without the characters of `blanks` at either end.
std::string_view trimmed(std::string_view s, std::string_view blanks = " \t\r\n");

// The pieces of the text between the separators, in order, empty ones included: "a||b" gives "a", "", "b"; an
// empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, char separator);

// The pieces joined with the separator between them, the inverse of split: the lines of a message box joined
// by '\r'.
std::string joined(std::initializer_list<std::string_view> pieces, char separator);

}  // namespace text
