// The texts the halves of the JPK_VAT write share: the warnings' pieces, the clean-up of descriptive values and
// the CSV line.
#include "JpkVatText.h"

#include "JpkVatRules.h"
#include "db/stagedfile.h"
#include "text/encoding.h"
#include "text/money.h"

namespace jpkvat {

const std::string Kind = "JPK_VAT";
const std::string Again = "- Ponownie uruchom funkcję generowania pliku JPK_VAT";
const std::string MayBreak = "Dane takie mogą spowodować błędy w pliku JPK_VAT";

// A descriptive value as the files carry it: without "&", double quotes and ";"; "BRAK" where nothing (or only
// blanks, which the schema's token type collapses to nothing) is left.
std::string Cleaned(std::string_view value) {
  std::string s = DropChars(value, "&", "\"", ";");
  if (s.find_first_not_of(" \t\r\n") == std::string::npos) return "BRAK";
  return s;
}

// A CSV field: no separator is left in it by the clean-ups above; line breaks and the other control characters
// would break the line and are left out.
std::string CsvText(std::string_view value) {
  std::string s;
  s.reserve(value.size());
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20 && c != ';') s += c;
  return s;
}

void CsvLine::WriteTo(db::StagedFile& file) {
  Set(JpkVatCsvFieldCount, {});
  line_ += "\r\n";
  file.buffer() += text::toCp1250(line_);
  file.spill();
}

}  // namespace jpkvat
