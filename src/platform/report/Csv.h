// The CSV export of a laid-out report: one line per data-band row printed, in order, holding the texts of the
// row's objects from left to right as they print (amounts with their display mask), separated by ";".
//
// File layout:
//   encoding   CP1250 (the Windows code page of Polish desktops; a character it lacks becomes "?")
//   separator  ";" between fields, none after the last
//   line end   CR LF after every line
//   quoting    a field holding ";", a double quote or a line break is put in double quotes, its quotes doubled
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "report/Document.h"
#include "report/PageStore.h"

namespace report {

// One line of the CSV text (UTF-8): the row's fields with the separators and the line end.
std::string csvLine(const std::vector<std::string>& row);

// The CSV text in UTF-8.
std::string csvText(const Document& doc);
std::string csvText(const PageStore& pages);

// Writes the CSV file in CP1250, replacing a file of that name (written through a temporary file, so that a
// failed write leaves the old file). Throws ReportError (where = the path) when it cannot be written.
void writeCsv(const Document& doc, std::string_view path);
void writeCsv(const PageStore& pages, std::string_view path);

}  // namespace report
