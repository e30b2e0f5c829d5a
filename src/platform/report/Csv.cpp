// CSV export of a report.
#include "report/Csv.h"

#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"

namespace report {

namespace {

std::string csvField(const std::string& s) {
  // A field needing no quotes goes out unchanged, so an empty one leaves nothing between its
  // separators.
  if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    // The field a"b comes out as "a""b".
    if (c == '"') q += '"';
    q += c;
  }
  q += '"';
  return q;
}

}  // namespace

std::string csvLine(const std::vector<std::string>& row) {
  std::string out;
  for (std::size_t k = 0; k < row.size(); ++k) {
    if (k) out += ';';
    out += csvField(row[k]);
  }
  out += "\r\n";
  return out;
}

// Both Document overloads wrap it in a DocumentPages, so one code path serves documents and page
// stores alike; the wrapper lasts only for the call.
std::string csvText(const Document& doc) { return csvText(DocumentPages(&doc)); }

std::string csvText(const PageStore& pages) {
  std::string out;
  pages.csvText([&out](std::string_view piece) { out.append(piece); });
  return out;
}

void writeCsv(const Document& doc, std::string_view path) { writeCsv(DocumentPages(&doc), path); }

void writeCsv(const PageStore& pages, std::string_view path) {
  try {
    sys::writeFileBytes(path, text::toCp1250(csvText(pages)));
  } catch (const sys::FileError& e) {
    // The file error names the path at its end; the report error names it as where.
    std::string what = e.what();
    const std::string tail = ": " + e.path();
    // The strict > keeps a message that consists of nothing but this tail, which would otherwise
    // be cut to an empty text.
    if (what.size() > tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0)
      what.resize(what.size() - tail.size());
    throw ReportError(std::string(path), what);
  }
}

}  // namespace report
