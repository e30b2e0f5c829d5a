// Text encodings of the program. The engine keeps every text as UTF-8 in std::string; the few file formats
// that need the Windows code page of the Polish desktop (CP1250) convert at the file boundary with these
// functions. Invalid UTF-8 never stops a conversion: a bad byte becomes U+FFFD on decoding and "?" in CP1250.
// Files that come from outside (the imports) may be UTF-8, CP1250 or one of the two Polish DOS code pages,
// CP852 and Mazovia; detectCharset tells which one a file's bytes were written in.
// Texts written into XML by the program's own writers are escaped here as well.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Decodes UTF-8 into code points; a byte that does not start a valid sequence gives U+FFFD.
std::u32string toUtf32(std::string_view utf8);

// The UTF-8 text with every byte that does not start a valid sequence replaced by U+FFFD - what
// toUtf8(toUtf32(utf8)) gives, in one pass and without the copy into code points.
std::string validUtf8(std::string_view utf8);

// Encodes code points as UTF-8; a surrogate or a value above U+10FFFF gives U+FFFD.
std::string toUtf8(std::u32string_view codepoints);
std::string toUtf8(char32_t codepoint);

// UTF-8 to CP1250; a character CP1250 lacks becomes "?".
std::string toCp1250(std::string_view utf8);

// CP1250 to UTF-8; the five bytes CP1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) become "?".
std::string fromCp1250(std::string_view cp1250);

// CP852 (DOS Latin 2) to UTF-8; every byte has a character.
std::string fromCp852(std::string_view cp852);

// Mazovia to UTF-8: the DOS code page 437 with eighteen of its letters and signs replaced by the Polish letters
// (ą 0x86, ć 0x8D, Ą 0x8F, Ę 0x90, ę 0x91, ł 0x92, Ć 0x95, Ś 0x98, Ł 0x9C, ś 0x9E, Ź 0xA0, Ż 0xA1, ó 0xA2,
// Ó 0xA3, ń 0xA4, Ń 0xA5, ź 0xA6, ż 0xA7); every byte has a character.
std::string fromMazovia(std::string_view mazovia);

// The code pages of text files written by other programs.
enum class Charset { Utf8, Cp1250, Cp852, Mazovia };

// The UTF-8 byte-order mark some programs put at the start of a file.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The bytes are valid UTF-8 throughout (no U+FFFD would be needed).
bool isValidUtf8(std::string_view bytes);

// The bytes read in the code page, as UTF-8 (UTF-8 itself is repaired as validUtf8 does).
std::string decode(std::string_view bytes, Charset charset);

// The code page a file of outside text was most likely written in: UTF-8 when it begins with the byte-order mark
// or its bytes are valid UTF-8 (plain ASCII included); otherwise the one of CP1250, CP852 and Mazovia that reads
// the file's bytes above 0x7F as Polish letters whose case agrees with the letters beside them, and not as signs,
// box drawings or bytes the code page leaves undefined. Where the readings score alike, CP1250 goes before
// CP852 and CP852 before Mazovia, so a file that nothing decides is read as CP1250.
Charset detectCharset(std::string_view bytes);

// Number of characters (code points) of a UTF-8 text.
std::size_t length(std::string_view utf8);

// The first n characters of a UTF-8 text (the whole text when it is shorter).
std::string left(std::string_view utf8, std::size_t n);

// Characters from position pos (counted from 0) on, at most n of them.
std::string mid(std::string_view utf8, std::size_t pos, std::size_t n = std::string::npos);

// The text as it is written into an XML attribute value or element of a file or request the program writes
// itself: "&", "<", ">" and the double quote as entities, carriage return, line feed and tab as character
// references, so that an XML reader gives the text back unchanged. What an XML 1.0 document cannot hold is
// mended on the way, so that every file stays readable: a byte that does not start a valid UTF-8 sequence
// becomes U+FFFD (as validUtf8 does), and the other control characters (U+0000 to U+001F) and the non-characters
// U+FFFE and U+FFFF are left out. appendEscapedXml appends it to `out`.
std::string escapeXml(std::string_view text);
void appendEscapedXml(std::string& out, std::string_view text);

// The characters of the text that an XML 1.0 document can hold, unescaped: what escapeXml leaves out is left
// out here too and a bad byte becomes U+FFFD, so that a text read from a file reads the same once written again.
std::string xmlCharacters(std::string_view text);

}  // namespace text
