// What every import of the program shares about its input file: the file read as numbered lines in its own code
// page (UTF-8, CP1250, CP852 or Mazovia), and the one way its messages name the place of a bad input - the file,
// the line number in the file and the field as the window captions it - ahead of the message itself:
//
//   Plik : WYCIAG_06.CSV
//   Wiersz : 12   Pole : Kwota uzn./obc.
//
//   Problem podczas zapisania pola tekstowego = ...
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sys/files.h"
#include "text/amount.h"

namespace imports {

// The lines of the import file at `path`, numbered from 1 as in the file (empty lines included). Throws
// sys::FileError when the file cannot be read.
std::vector<sys::TextLine> ReadImportFile(const std::string& path);

// Where a bad input stands.
struct InputPlace {
  std::string file;      // the file's path or name; the message shows its name
  std::size_t line = 0;  // the line number in the file
  std::string field;     // the field's caption as the window shows it
};

// The file holds nothing but empty or blank lines (a file of 0 bytes among them).
bool IsEmptyImportFile(const std::vector<sys::TextLine>& lines);
// The refusal of such a file: its name, and that it is empty.
std::string EmptyFileMessage(const std::string& path);

// The first line of the refusal of an amount text: that the text is no number, or, for a number the amount
// reader refuses, the reader's reason ("\"12,345\" : Kwota może mieć najwyżej dwa miejsca po przecinku.").
std::string AmountRefusedLine(std::string_view text, text::AmountFault fault);

// The message with the place put first: "Plik : " + the file's name, "Wiersz : " + the line number + "   Pole : "
// + the field, an empty line, then `message` (lines joined by "\r").
std::string PlaceMessage(const InputPlace& place, std::string_view message);

}  // namespace imports
