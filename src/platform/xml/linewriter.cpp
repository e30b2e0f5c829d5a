// The line writer of the XML files and the number text of amounts.
#include "linewriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "text/encoding.h"

namespace xml {

void AppendNumberText(std::string& out, double x) {
  if (std::isnan(x)) {
    out += "Nan";
    return;
  }
  if (std::isinf(x)) {
    out += x > 0 ? "+Inf" : "-Inf";
    return;
  }
  if (x == 0) {
    out += '0';
    return;
  }
  // An amount of sixteen or seventeen digits that is exactly the double of its grosze (10^13 and more, up to the
  // amount limit) is written to the grosz, where fifteen significant digits would round it.
  if (const double size = std::fabs(x); size >= 1e13 && size <= static_cast<double>(text::MaxAmountGrosze) / 100.0) {
    const Money m = Money::ofAmount(x);
    if (m.amount() == x) {
      m.appendXmlText(out);
      return;
    }
  }
  // The 15 significant digits and the exponent of the value, as "d.dddddddddddddde±x": to_chars rounds
  // correctly and does not look at the locale.
  char sci[32];
  const auto r = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 14);
  const std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
  const std::size_t e = s.find('e');
  std::size_t at = 0;
  if (s[0] == '-') {
    out += '-';
    at = 1;
  }
  char digits[20];
  int n = 0;
  for (std::size_t i = at; i < e; ++i)
    if (s[i] != '.') digits[n++] = s[i];
  while (n > 1 && digits[n - 1] == '0') --n;
  int exponent = 0;
  const char* from = s.data() + e + 1;
  if (*from == '+') ++from;
  std::from_chars(from, s.data() + s.size(), exponent);
  const int whole = exponent + 1;  // digits before the full stop
  if (whole <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-whole), '0');
    out.append(digits, static_cast<std::size_t>(n));
  } else if (whole >= n) {
    out.append(digits, static_cast<std::size_t>(n));
    out.append(static_cast<std::size_t>(whole - n), '0');
  } else {
    out.append(digits, static_cast<std::size_t>(whole));
    out += '.';
    out.append(digits + whole, static_cast<std::size_t>(n - whole));
  }
}

std::string NumberText(double x) {
  std::string out;
  AppendNumberText(out, x);
  return out;
}

void AppendCentsText(std::string& out, long long cents) { Money::ofGrosze(cents).appendXmlText(out); }

XmlLineWriter::XmlLineWriter(const std::string& path) : file_(path), buf_(file_.buffer()) {}

XmlLineWriter& XmlLineWriter::put(std::string_view fixed) {
  buf_ += fixed;
  return *this;
}

XmlLineWriter& XmlLineWriter::putText(std::string_view value) {
  text::appendEscapedXml(buf_, value);
  return *this;
}

XmlLineWriter& XmlLineWriter::putNumber(double x) {
  AppendNumberText(buf_, x);
  return *this;
}

XmlLineWriter& XmlLineWriter::putInteger(long long n) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  buf_.append(digits, r.ptr);
  return *this;
}

XmlLineWriter& XmlLineWriter::putCents(long long cents) {
  AppendCentsText(buf_, cents);
  return *this;
}

XmlLineWriter& XmlLineWriter::putMoney(Money m) {
  m.appendXmlText(buf_);
  return *this;
}

void XmlLineWriter::endLine() {
  buf_ += "\r\n";
  spill();
}

void XmlLineWriter::line(std::string_view fixed) {
  buf_ += fixed;
  endLine();
}

void XmlLineWriter::line(std::string_view before, std::string_view value, std::string_view after) {
  buf_ += before;
  text::appendEscapedXml(buf_, value);
  buf_ += after;
  endLine();
}

void XmlLineWriter::numberLine(std::string_view before, double x, std::string_view after) {
  buf_ += before;
  AppendNumberText(buf_, x);
  buf_ += after;
  endLine();
}

void XmlLineWriter::putLines(std::string_view lines) {
  buf_ += lines;
  spill();
}

void XmlLineWriter::spill() {
  // The same size as StagedFile::spill writes at: every piece that goes to the disk goes to the check once.
  if (check_ && buf_.size() > db::StagedFile::SpillSize) check_->feed(buf_);
  file_.spill();
}

void XmlLineWriter::handOverRest() {
  if (check_) check_->feed(buf_);
}

void XmlLineWriter::finish() {
  handOverRest();
  file_.commit();
}

void XmlLineWriter::prepare() {
  handOverRest();
  file_.prepare();
}

void XmlLineWriter::checkAgainst(const Schema& schema) {
  check_ = std::make_unique<SchemaCheckThread>(schema, file_.fileName());
}

SchemaVerdict XmlLineWriter::checked() {
  if (!check_) return {SchemaVerdict::State::SchemaUnreadable, {}, 0, "Nie wskazano schematu pliku " + fileName()};
  return check_->finish();
}

}  // namespace xml
