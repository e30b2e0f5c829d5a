// Fuzz target: the keyed-text document file as the import reads it, before anything is written. Any bytes are
// read as the file's lines; the reading either gives the file or the text of its refusal (the missing header,
// the empty file, or a place "Plik : ..." and the fault), never both. A file given holds only documents the import
// can write: a date of YYYYMMDD digits, a sequence of at most five digits, every amount slot empty or kept as the
// amount reader reads it - its whole grosze written back, so that the writer reads the same amount again
// (anything else ends the run: a finding).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "KeyedTextImport.h"
#include "ImportFile.h"
#include "text/amount.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

bool digits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<sys::TextLine> lines;
  std::size_t number = 0;
  for (std::size_t at = 0; at <= in.size();) {
    std::size_t end = in.find('\n', at);
    if (end == std::string_view::npos) end = in.size();
    std::string_view line = in.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({++number, std::string(line)});
    at = end + 1;
  }
  const imports::KeyedRead r = imports::ReadKeyedFile(lines, "X_F_IMP.TXT");
  require(r.file.has_value() == r.refusal.empty());
  if (!r.file) {
    require(r.refusal == imports::KeyedNoHeaderText || r.refusal == imports::EmptyFileMessage("X_F_IMP.TXT") ||
            r.refusal.rfind("Plik : X_F_IMP.TXT\rWiersz : ", 0) == 0);
    return 0;
  }
  for (const imports::KeyedBlock& d : r.file->documents) {
    require(d.values[15].size() == 8 && digits(d.values[15]));
    require(!d.values[12].empty() && d.values[12].size() <= 5 && digits(d.values[12]));
    for (int slot = 60; slot <= 69; ++slot) {
      const std::string& a = d.values[static_cast<std::size_t>(slot)];
      if (a.empty()) continue;
      const text::AmountRead read = text::readAmount(a, text::AmountUnit::Grosze);
      require(read.ok() && a == std::to_string(read.grosze));
    }
  }
  return 0;
}
