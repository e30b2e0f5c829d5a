// The input files of the golden statements (tests/efiling/golden/*.in): "[section]" lines, then "FIELD=value"
// lines of that section; "#" starts a comment line. In a value "\r", "\n" and "\\" stand for CR, LF and a
// backslash, so that a memo of two paragraphs fits on one line. A case file is read over its annex's base file.
//
// The rows a writer reads are made here as the annex windows hold them: every field of the table's layout
// (annexes_core), each of its own type, an empty text or 0 where the input gives nothing; the balance rows with
// their calculated totals, added up by the annex's own totals. A field the layout lacks fails the test.
#pragma once

#include <string>
#include <vector>

#include "AnnexPositions.h"
#include "StatementFrame.h"
#include "db/schema.h"

struct StatementInputLine {
  std::string section, field, value;
};

// The lines of `file` in their order; a malformed line fails the test.
std::vector<StatementInputLine> ReadStatementInput(const std::string& file);

// A value read as a plain decimal number ("-1234.5"); anything else fails the test.
double InputNumber(const StatementInputLine& line);

// A row of `layout` with `values` (the lines of one section), each converted to its field's type.
StatementRow LayoutRow(const db::TableDef& layout, const std::vector<StatementInputLine>& values);

// An amount row of the annex (its end-of-year layout) with every total of the annex computed over its positions.
StatementRow BalanceRow(const AnnexDef& annex, const std::vector<StatementInputLine>& values);

// The lines of `lines` in `section`.
std::vector<StatementInputLine> SectionOf(const std::vector<StatementInputLine>& lines, const std::string& section);
