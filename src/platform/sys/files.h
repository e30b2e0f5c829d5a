// Small text files of the program: the lock file, the marker files, one-line files, and whole-file reads and
// writes. Texts are UTF-8 in the program; a file is written in UTF-8 or in CP1250 as its format requires.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

enum class Encoding { Utf8, Cp1250 };

// Writes the file anew holding one line and a CRLF. Throws FileError when it cannot be written.
void writeOneLineFile(std::string_view path, std::string_view line, Encoding enc = Encoding::Cp1250);

// The first line of the file (without its line end), or std::nullopt when it cannot be read.
// An empty file gives an empty line.
std::optional<std::string> readFirstLine(std::string_view path, Encoding enc = Encoding::Cp1250);

// All lines of the file, without line ends (CRLF, LF or CR), decoded from the encoding.
// Throws FileError when it cannot be read.
std::vector<std::string> readLines(std::string_view path, Encoding enc);

// The file's bytes. Throws FileError when it cannot be read.
std::string readFileBytes(std::string_view path);

// Writes the bytes through a temporary file in the same folder and renames it over the target, so the target
// is either the old or the new file. Throws FileError when it cannot be written.
void writeFileBytes(std::string_view path, std::string_view bytes);

}  // namespace sys
