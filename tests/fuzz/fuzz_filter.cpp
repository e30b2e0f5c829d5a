// Fuzz target: the filter language. The first byte chooses case-insensitive comparison; the rest is a filter
// read over a layout of every field type and evaluated on a few records (nulls, long texts, Polish letters).
// A filter either reads or raises db::Error. The same bytes are then used as a value typed by the user: the
// filters quoteLiteral, quotePrefix and likeLiteral build from it must read and must select exactly the
// records they say (anything else ends the run: a finding).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/error.h"
#include "db/filter.h"

namespace {

const std::vector<db::FieldDef>& fields() {
  using namespace db;
  static const std::vector<FieldDef> f = {i32("ID"), str("DOWOD", 15), flt("KWOTA"), boolean("B"),
                                          date("D"), memo("OPIS", 0),  i16("K")};
  return f;
}

class Record : public db::FieldSource {
 public:
  explicit Record(std::vector<db::Value> v) : v_(std::move(v)) {}
  db::Value value(int field) const override { return v_[static_cast<std::size_t>(field)]; }

 private:
  std::vector<db::Value> v_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool caseInsensitive = data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<Record> records = {
      Record({db::Value(1), db::Value("10-03-00001"), db::Value(12.5), db::Value(true),
              db::Value::fromDateSerial(43529), db::Value("Zakup ołówków 50% rabatu"), db::Value(3)}),
      Record({db::Value(), db::Value(), db::Value(), db::Value(), db::Value(), db::Value(), db::Value()}),
      Record({db::Value(-7), db::Value("*"), db::Value(-1e300), db::Value(false), db::Value::fromDateSerial(-693593),
              db::Value(std::string(300, 'a') + "b"), db::Value(-32768)}),
  };
  try {
    const db::Filter f = db::Filter::compile(text, fields(), caseInsensitive, "Fuzz.db");
    for (const Record& r : records) (void)f.matches(r);
  } catch (const db::Error&) {}

  // The bytes as a typed value, put into filters the way windows do.
  const Record typed({db::Value(9), db::Value(), db::Value(), db::Value(), db::Value(), db::Value(text), db::Value()});
  const Record longer(
      {db::Value(9), db::Value(), db::Value(), db::Value(), db::Value(), db::Value(text + "x"), db::Value()});
  const auto select = [&](const std::string& filter, const Record& r) {
    return db::Filter::compile(filter, fields(), false, "Fuzz.db").matches(r);  // must read: no catch
  };
  if (!select("[OPIS] = " + db::quoteLiteral(text), typed)) std::abort();
  if (select("[OPIS] = " + db::quoteLiteral(text), longer)) std::abort();
  if (!text.empty() && !select("[OPIS] = " + db::quotePrefix(text), longer)) std::abort();
  if (!select("[OPIS] LIKE " + db::likeLiteral(text, db::LikeMatch::Whole), typed)) std::abort();
  if (select("[OPIS] LIKE " + db::likeLiteral(text, db::LikeMatch::Whole), longer)) std::abort();
  if (!select("[OPIS] LIKE " + db::likeLiteral(text, db::LikeMatch::StartsWith), longer)) std::abort();
  if (!select("[OPIS] LIKE " + db::likeLiteral(text), longer)) std::abort();
  return 0;
}
