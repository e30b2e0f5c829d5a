// Whole-file and one-line text files.
#include "files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "paths.h"
#include "text/encoding.h"

namespace sys {

namespace {

std::string encode(std::string_view utf8, Encoding enc) {
  return enc == Encoding::Cp1250 ? text::toCp1250(utf8) : std::string(utf8);
}

std::string decode(std::string_view bytes, Encoding enc) {
  return enc == Encoding::Cp1250 ? text::fromCp1250(bytes) : std::string(bytes);
}

}  // namespace

std::string readFileBytes(std::string_view path) {
  const std::string p = resolvePath(path);
  std::ifstream in(p, std::ios::binary);
  if (!in) throw FileError(p, "Nie można odczytać pliku");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError(p, "Nie można odczytać pliku");
  return bytes;
}

void writeFileBytes(std::string_view path, std::string_view bytes) {
  const std::string p = resolvePath(path);
  const std::string tmp = p + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(p, "Nie można zapisać pliku");
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      throw FileError(p, "Nie można zapisać pliku");
    }
  }
  if (std::rename(tmp.c_str(), p.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw FileError(p, "Nie można zapisać pliku");
  }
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

std::vector<std::string> readLines(std::string_view path, Encoding enc) {
  const std::string bytes = readFileBytes(path);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t j = bytes.find_first_of("\r\n", i);
    if (j == std::string::npos) {
      lines.push_back(decode(bytes.substr(i), enc));
      break;
    }
    lines.push_back(decode(bytes.substr(i, j - i), enc));
    if (bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return lines;
}

}  // namespace sys
