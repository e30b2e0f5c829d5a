// Fuzz target: the reader of the cash and exchange-difference files, fields ended by ";". The input's first byte
// chooses the window (cash or exchange) and the decimal separator; the rest is the file, read through the shared
// line reader with its code-page detection. For any file the reader gives its items or the message of one bad
// line, never a crash or an exception: items are numbered upwards among the non-empty lines, every text fits its
// field's width and is valid UTF-8 without blanks where the fields lose them, every item has a calendar date of
// ten characters and an amount, never negative, the accounts are the rules' own, and the items' rows fit the
// list's layout.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "StagingList.h"
#include "sys/files.h"
#include "text/dates.h"
#include "text/encoding.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool fits(const std::string& s, std::size_t width) { return text::isValidUtf8(s) && text::length(s) <= width; }

bool noBlanks(const std::string& s) { return s.find(' ') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const imports::StagingKind kind = (data[0] & 1) != 0 ? imports::StagingKind::Exchange : imports::StagingKind::Cash;
  const char decimalSep = (data[0] & 2) != 0 ? '.' : ',';
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<sys::TextLine> lines = sys::splitTextLines(bytes, sys::Encoding::Detect);
  const imports::FileRead read = imports::ReadStatementFile(lines, "X_KP_KW_IMP.CSV", kind, "100", decimalSep);
  if (!read.error.empty()) {
    check(read.items.empty());
    check(text::isValidUtf8(read.error));
    return 0;
  }
  int lastId = 0;
  const db::TableDef layout = imports::StagingLayout(kind);
  for (const imports::FileItem& item : read.items) {
    check(item.id > lastId && item.id <= static_cast<int>(lines.size()));
    lastId = item.id;
    check(fits(item.document, 20) && noBlanks(item.document));
    check(fits(item.dataTr, 10) && noBlanks(item.dataTr));
    check(text::length(item.dataTr) == 10 && text::parseIso(imports::FileItemDate(item.dataTr)));
    check(item.kwota.has_value());
    check(fits(item.opis1, 60) && fits(item.opis2, 20));
    if (item.kwota) {
      check(!(*item.kwota < 0));
      if (kind == imports::StagingKind::Cash)
        check((item.wnPrzychod == "100-" && item.maRozchod.empty()) ||
              (item.wnPrzychod.empty() && item.maRozchod == "100-"));
      else
        check((item.wnPrzychod == "100-05" && item.maRozchod == "750-02") ||
              (item.wnPrzychod == "751-04" && item.maRozchod == "100-05"));
    } else {
      check(item.wnPrzychod.empty() && item.maRozchod.empty());
    }
    const std::vector<db::Value> row = imports::FileItemRow(item, kind);
    check(row.size() == layout.fields.size());
    (void)imports::FileItemDate(item.dataTr);
    (void)imports::BankItemDate(item.dataTr);
    (void)imports::LineDescription(kind, item.document, item.opis1, item.opis2, "");
  }
  return 0;
}
