// Fuzz target: the text layer's readers of typed and stored texts - numbers, whole numbers, dates in both
// orders, display masks and C-format masks, UTF-8 and CP1250 - and what is built from what they read (fixed
// texts, masked numbers, day counts to dates). Nothing may crash, and the one-pass UTF-8 repair must equal
// the round trip through code points.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  if (text::validUtf8(s) != text::toUtf8(text::toUtf32(s))) std::abort();
  (void)text::fromCp1250(s);
  (void)text::toCp1250(s);
  (void)text::upperPl(s);
  (void)text::left(s, 7);
  (void)text::mid(s, 3, 5);
  // The escape gives valid UTF-8 whatever it is handed.
  if (const std::string e = text::escapeXml(s); text::validUtf8(e) != e) std::abort();

  for (const char sep : {',', '.'})
    if (const auto x = text::parseNumber(s, sep)) {
      (void)text::strFixed(*x, static_cast<int>(size), static_cast<int>(size) - 3);
      (void)text::formatFloat("# ### ##0.00", *x);
      (void)text::plainNumber(*x);
    }
  if (const auto n = text::parseInt(s)) {
    (void)text::strInt(*n, 12);
    const text::Date d = text::fromSerial(*n);
    (void)text::isoText(d);
    (void)text::addDays(d, *n);
    (void)text::toSerial(d);
  }
  for (const bool yearFirst : {true, false})
    if (const auto d = text::parseDisplay(s, yearFirst)) (void)text::displayText(*d, yearFirst, '.');
  if (const auto d = text::parseIso(s)) (void)text::toSerial(*d);

  // The bytes as a display mask.
  (void)text::readFixedFormat(s);
  (void)text::maskError(s);
  if (size <= 4096)
    for (const double x : {0.0, -1234567.891, 1e300, 0.005}) (void)text::formatMasked(s, x);
  return 0;
}
