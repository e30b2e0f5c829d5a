// Letter case and folding for Polish texts. Upper- and lower-casing cover ASCII, Latin-1, Latin Extended-A
// (every Polish letter), Greek and Cyrillic; other characters pass unchanged. Comparison without regard to case
// compares the upper-cased code points, so "ą" equals "Ą" and sorts after "A" and before "B" only where the
// code points say so (the order used for keys is the byte order of the stored text, not a dictionary order).
#pragma once

#include <string>
#include <string_view>

namespace text {

char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);

// Every character upper-cased ("ą" -> "Ą", "ß" stays).
std::string upperPl(std::string_view utf8);

// Every character lower-cased.
std::string lowerPl(std::string_view utf8);

// Upper-cased, then the nine Polish letters replaced by their Latin base letters
// (Ą A, Ć C, Ę E, Ł L, Ń N, Ó O, Ś S, Ź Z, Ż Z). "Łódź" -> "LODZ".
std::string foldPl(std::string_view utf8);

// <0, 0 or >0 as a is below, equal to or above b, comparing upper-cased code points.
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);

// a begins with prefix, without regard to case.
bool startsWithNoCase(std::string_view a, std::string_view prefix);

// a contains part, without regard to case (the grid's "LIKE '%part%'").
bool containsNoCase(std::string_view a, std::string_view part);

// ASCII-only helpers for identifiers (field and table names).
std::string upperAscii(std::string_view s);
bool equalNoCaseAscii(std::string_view a, std::string_view b);

}  // namespace text
