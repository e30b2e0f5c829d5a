// Fuzz target: the whole delimited-text reader - line preparation, separator, quote step, joining and split -
// over any bytes with the options of each of the three reading windows. The list's lines and the records'
// columns are valid UTF-8 within their widths, no record has more than 25 fields, the records take the list's
// lines in order without gaps or overlaps, every line that is not empty lands in exactly one record, and a record
// that no defect refuses is one line, or the bank's lines of one quoted field, with all the file's columns.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DelimitedReader.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRead(const std::vector<sys::TextLine>& fileLines, const imports::ReaderOptions& options) {
  const imports::ReadResult r = imports::ReadDelimited(fileLines, options);
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    check(r.lines[i].id == static_cast<int>(i) + 1);
    check(text::isValidUtf8(r.lines[i].text));
    check(text::length(r.lines[i].text) <= static_cast<std::size_t>(options.lineWidth));
  }
  if (!r.separator) {
    check(r.records.empty());
    return;
  }
  check(r.separator->expectedCount >= 5);
  std::size_t next = 0;  // the first list line no record has taken yet
  for (const imports::SplitRecordRow& record : r.records) {
    // Lines skipped between records are lines that gave an empty record.
    for (; next < record.firstLine; ++next) check(r.lines[next].text.empty());
    check(record.lineCount >= 1 && record.firstLine + record.lineCount <= r.lines.size());
    check(record.fileLine == r.lines[record.firstLine].fileLine);
    next = record.firstLine + record.lineCount;
    // Only the bank joins lines, never after a cut line; a record taken as whole has the file's columns at least,
    // and a joined one exactly.
    check(record.lineCount == 1 || options.quoteStep);
    for (std::size_t k = record.firstLine; k + 1 < record.firstLine + record.lineCount; ++k) check(!r.lines[k].cut);
    if (record.defect == imports::RecordDefect::None) {
      check(record.columnCount >= r.separator->expectedCount + 1);
      check(record.lineCount == 1 || record.columnCount == r.separator->expectedCount + 1);
      check(!record.cut);
    }
    for (std::size_t k = 0; k < record.columns.size(); ++k) {
      check(text::isValidUtf8(record.columns[k]));
      check(text::length(record.columns[k]) <= static_cast<std::size_t>(options.columnWidths[k]));
    }
  }
  for (; next < r.lines.size(); ++next) check(r.lines[next].text.empty());
  for (const imports::ListLine& line : r.lines)
    check(imports::SplitRecord(line.text, r.separator->character, options.columnWidths).fieldCount <=
          imports::MaxColumns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<sys::TextLine> lines = sys::splitTextLines(bytes, sys::Encoding::Detect);
  for (const auto& options :
       {imports::ReaderOptions::Bank(), imports::ReaderOptions::Invoices(), imports::ReaderOptions::Contractors()})
    checkRead(lines, options);
  // The quote step alone on the bytes as one record, with each separator.
  for (const char separator : {';', ',', '|', '\t'})
    check(imports::QuoteStep(std::string(bytes), separator).size() == size);
  return 0;
}
