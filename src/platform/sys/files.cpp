// Whole-file and one-line text files; the line reader of outside text files.
#include "files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "paths.h"
#include "text/encoding.h"

namespace sys {

namespace {

std::string encode(std::string_view utf8, Encoding enc) {
  return enc == Encoding::Cp1250 ? text::toCp1250(utf8) : std::string(utf8);
}

std::string decode(std::string_view bytes, Encoding enc) {
  if (enc == Encoding::Detect) return text::decode(bytes, text::detectCharset(bytes));
  return enc == Encoding::Cp1250 ? text::fromCp1250(bytes) : std::string(bytes);
}

}  // namespace

std::string readFileBytes(std::string_view path) {
  const std::string p = resolvePath(path);
  std::ifstream in(p, std::ios::binary);
  if (!in || dirExists(p)) throw FileError(p, "Nie można odczytać pliku");
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // The stream reports a failed read (an I/O error) by throwing from inside the iterator.
    throw FileError(p, "Nie można odczytać pliku");
  }
  if (in.bad()) throw FileError(p, "Nie można odczytać pliku");
  return bytes;
}

void writeFileBytes(std::string_view path, std::string_view bytes) {
  const std::string p = resolvePath(path);
  const std::string tmp = p + ".tmp" + std::to_string(::getpid());
  FileHandle out(std::fopen(tmp.c_str(), "wb"), std::fclose);
  if (!out) throw FileError(p, "Nie można zapisać pliku");
  Placement placed = Placement::Failed;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size()) placed = putFileInPlace(out, tmp, p);
  if (placed == Placement::Failed) {
    out.reset();
    std::remove(tmp.c_str());
  }
  if (placed != Placement::Done) throw FileError(p, "Nie można zapisać pliku");
}

Placement putFileInPlace(FileHandle& file, const std::string& tmp, const std::string& target,
                         const FileStepHooks& hooks) {
  const auto step = [&] {
    if (hooks.beforeStep) hooks.beforeStep();
  };
  // On the device before it takes the target's name, and the name on the device before the file counts as
  // written.
  bool ok = std::fflush(file.get()) == 0;
  step();
  if (ok && hooks.sync) ok = syncFile(fileno(file.get()));
  if (std::fclose(file.release()) != 0) ok = false;
  if (!ok) return Placement::Failed;
  step();
  std::error_code ec;
  std::filesystem::rename(tmp, target, ec);
  if (ec) return Placement::Failed;
  step();
  if (hooks.sync && !syncFolderOf(target)) return Placement::FolderNotSynced;
  return Placement::Done;
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }

bool syncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void writeOneLineFile(std::string_view path, std::string_view line, Encoding enc) {
  writeFileBytes(path, encode(line, enc) + "\r\n");
}

std::optional<std::string> readFirstLine(std::string_view path, Encoding enc) {
  try {
    const std::string bytes = readFileBytes(path);
    const auto end = bytes.find_first_of("\r\n");
    return decode(end == std::string::npos ? bytes : bytes.substr(0, end), enc);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

namespace {

// The length of the control character at `i` other than the tab: a byte 0x00..0x1F but 0x09, 0x7F, or a C1
// control U+0080..U+009F (UTF-8 C2 80..C2 9F); 0 for any other character. The text is valid UTF-8, so a C2 byte
// starts a sequence.
std::size_t controlAt(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if ((b < 0x20 && b != '\t') || b == 0x7F) return 1;
  if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return 2;
  return 0;
}

// The control characters other than the tab at the ends of the text left out (a DOS end-of-file mark, a NUL after
// the last field), and each one between other characters made U+FFFD, so that a damaged line never reads as
// another text ("12" NUL "34" is not 1234).
void markControls(std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::string pending;  // controls met since the last other character
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = controlAt(text, i)) {
      if (!out.empty()) pending += "\xEF\xBF\xBD";
      i += n;
      continue;
    }
    out += pending;
    pending.clear();
    out += text[i++];
  }
  text = std::move(out);
}

}  // namespace

std::vector<TextLine> splitTextLines(std::string_view bytes, Encoding enc) {
  text::Charset charset = enc == Encoding::Cp1250 ? text::Charset::Cp1250 : text::Charset::Utf8;
  if (enc != Encoding::Cp1250 && bytes.starts_with(text::Utf8Bom)) bytes.remove_prefix(text::Utf8Bom.size());
  else if (enc == Encoding::Detect) charset = text::detectCharset(bytes);
  std::vector<TextLine> lines;
  std::size_t number = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", i), bytes.size());
    std::string line = text::decode(bytes.substr(i, end - i), charset);
    markControls(line);
    lines.push_back({++number, std::move(line)});
    i = end;
    if (i < bytes.size()) i += bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
  }
  return lines;
}

std::vector<TextLine> readTextLines(std::string_view path, Encoding enc) {
  return splitTextLines(readFileBytes(path), enc);
}

std::vector<std::string> readLines(std::string_view path, Encoding enc) {
  std::vector<std::string> texts;
  for (TextLine& line : readTextLines(path, enc)) texts.push_back(std::move(line.text));
  return texts;
}

}  // namespace sys
