// Small text files of the program: the lock file, the marker files, one-line files, and whole-file reads and
// writes; the line reader of text files that other programs wrote (the imports). Texts are UTF-8 in the program;
// a file is written in UTF-8 or in CP1250 as its format requires, and an outside file is read in the code page
// its bytes show (text::detectCharset).
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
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
// is left out (and decides UTF-8 for Detect). Control characters other than the tab (C0, DEL and C1) at the ends of
// a line are left out, so a DOS end-of-file mark makes no character; one between other characters becomes U+FFFD,
// so that a damaged line is never read as another text (a NUL between digits is no amount). Any bytes are read.
std::vector<TextLine> splitTextLines(std::string_view bytes, Encoding enc);

// The numbered lines of the file, as splitTextLines reads them. Throws FileError when it cannot be read.
std::vector<TextLine> readTextLines(std::string_view path, Encoding enc = Encoding::Detect);

// The texts of the file's lines, as readTextLines reads them. Throws FileError when it cannot be read.
std::vector<std::string> readLines(std::string_view path, Encoding enc);

// The file's bytes. Throws FileError when it cannot be read.
std::string readFileBytes(std::string_view path);

// Writes the bytes through a temporary file in the same folder put in place as putFileInPlace does, so that
// even after a crash or a power cut the target is either the old or the new file, complete. Throws FileError when
// it cannot be written (the target then as it was, no temporary file left).
void writeFileBytes(std::string_view path, std::string_view bytes);

// ---- putting a written file in place -----------------------------------------------------------------------

// An open file that closes itself when dropped.
using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// What runs around the steps of putFileInPlace: `beforeStep` before each step that changes the disk (the table
// engine's fault seam passes its hook here, so that kill tests stop a write at each step), and whether the two
// flushes to the device are made (tests that do not need them skip them).
struct FileStepHooks {
  std::function<void()> beforeStep;
  bool sync = true;
};

enum class Placement {
  Done,             // the new file under the target's name, on the device
  Failed,           // the target as it was; the temporary file is still there for the caller to remove
  FolderNotSynced,  // the new file in place, its folder entry maybe not yet on the device
};

// Puts `tmp`, whose bytes were written through `file`, in place of `target` so that a crash at any moment leaves
// the previous file or this one, complete: the file flushed and synced to the device, closed, renamed over the
// target, and the folder synced. `file` is closed here unless a hook throws before; the one routine behind every
// file the program writes whole (writeFileBytes, the table engine's staged files).
Placement putFileInPlace(FileHandle& file, const std::string& tmp, const std::string& target,
                         const FileStepHooks& hooks = {});

// The file's bytes on the device; the entries of the folder holding `path` on the device. False when the system
// refuses.
bool syncFile(int fd);
bool syncFolderOf(const std::string& path);

}  // namespace sys
