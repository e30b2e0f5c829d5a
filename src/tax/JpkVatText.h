// The texts the parts of the JPK_VAT write share: the files' heads and closing (JpkVatWriter.cpp), the rows pass
// (JpkVatRows.cpp) and the contractor look-up (JpkVatRun.cpp). Messages, the clean-up of descriptive values and
// the CSV line; private to the write, the callers see JpkVatWriter.h and JpkRun.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace db {
class StagedFile;
}

namespace jpkvat {

// The pieces the warnings repeat.
extern const std::string Kind;
extern const std::string Again;
extern const std::string MayBreak;

// A descriptive value as the files carry it: without "&", double quotes and ";"; "BRAK" where nothing (or only
// blanks) is left.
std::string Cleaned(std::string_view value);

// A CSV field with the separator and the control characters left out.
std::string CsvText(std::string_view value);

// One CSV line of JpkVatCsvFieldCount (68, JpkVatRules.h) fields, built in field order: the fields skipped and
// those after the last one set are empty.
class CsvLine {
 public:
  // Field `n` counted from 1, as the column names number them; fields are set in ascending order.
  void Set(int n, std::string_view value) {
    while (at_ < n) {
      if (at_ > 0) line_ += ';';
      ++at_;
    }
    line_ += CsvText(value);
  }
  // Ends the line and hands it to `file` in CP1250.
  void WriteTo(db::StagedFile& file);

 private:
  std::string line_;
  int at_ = 0;  // the fields begun so far
};

}  // namespace jpkvat
