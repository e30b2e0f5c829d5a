// Small text files of the program: the lock file, the marker files, one-line files, and whole-file reads and
// writes; the line reader of text files that other programs wrote (the imports). Texts are UTF-8 in the program;
// a file is written in UTF-8 or in CP1250 as its format requires, and an outside file is read in the code page
// its bytes show (text::detectCharset).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Detect: the file's own code page, UTF-8, CP1250, CP852 or Mazovia, as text::detectCharset finds it.
enum class Encoding { Utf8, Cp1250, Detect };

// A line of a text file: its number in the file (from 1, every line end counted) and its text without the line
// end.
struct TextLine {
  std::size_t number = 0;
  std::string text;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Writes the file anew holding one line and a CRLF. Throws FileError when it cannot be written.
void writeOneLineFile(std::string_view path, std::string_view line, Encoding enc = Encoding::Cp1250);

// The first line of the file (without its line end), or std::nullopt when it cannot be read.
// An empty file gives an empty line.
std::optional<std::string> readFirstLine(std::string_view path, Encoding enc = Encoding::Cp1250);

// The lines of a file's bytes: ended by CR LF, LF or CR (a last line without its end included, no line after a
// last line end), each numbered and decoded from the encoding as valid UTF-8. A UTF-8 byte-order mark at the start
// is left out (and decides UTF-8 for Detect). Control characters other than the tab (C0, DEL and C1) are left out
// of the texts, so a DOS end-of-file mark or a stray NUL makes no character. Any bytes are read.
std::vector<TextLine> splitTextLines(std::string_view bytes, Encoding enc);

// The numbered lines of the file, as splitTextLines reads them. Throws FileError when it cannot be read.
std::vector<TextLine> readTextLines(std::string_view path, Encoding enc = Encoding::Detect);

// The texts of the file's lines, as readTextLines reads them. Throws FileError when it cannot be read.
std::vector<std::string> readLines(std::string_view path, Encoding enc);

// The file's bytes. Throws FileError when it cannot be read.
std::string readFileBytes(std::string_view path);

// Writes the bytes through a temporary file in the same folder and renames it over the target, so the target
// is either the old or the new file. Throws FileError when it cannot be written.
void writeFileBytes(std::string_view path, std::string_view bytes);

}  // namespace sys
