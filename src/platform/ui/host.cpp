// The process-wide current host and the reading of desktop-style file filters.
#include "host.h"

#include <cstdio>
#include <cstdlib>

#include "sys/environment.h"
#include "text/strings.h"

namespace ui {

namespace {

// Keeps one process-wide pointer to the installed host and turns filter strings into descriptions
// and patterns. setHost writes the pointer and rewires the beep, host() reads it and aborts when
// it is null, and HostScope nests by putting back what it found. The filter functions share no
// state with these.
Host*& current() {
  static Host* h = nullptr;
  return h;
}

// The pieces of a filter between the separators, without the blanks around them.
std::vector<std::string> pieces(std::string_view s, char sep) {
  std::vector<std::string> parts;
  for (const std::string& p : text::split(s, sep)) parts.emplace_back(text::trimmed(p, " \t"));
  return parts;
}

}  // namespace

Host& host() {
  if (current() == nullptr) {
    std::fputs("qjp: no UI host is installed\n", stderr);
    std::abort();
  }
  return *current();
}

void setHost(Host* h) {
  current() = h;
  if (h != nullptr) {
    sys::setBeepHandler([] {
      // The pointer is read at each beep rather than captured, so a host that has been replaced is
      // not called.
      if (current() != nullptr) current()->beep();
    });
  } else {
    sys::setBeepHandler({});
  }
}

HostScope::HostScope(Host& h) : previous_(current()) { setHost(&h); }
HostScope::~HostScope() { setHost(previous_); }

std::vector<FileFilter> parseFileFilter(std::string_view filter) {
  std::vector<FileFilter> result;
  if (text::trimmed(filter, " \t").empty()) return result;
  const auto parts = pieces(filter, '|');
  // Pieces are taken in twos: in "A|*.x|B" the second round has i = 2 and no piece 3, so B ends up
  // with "*".
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i];
    if (i + 1 < parts.size()) {
      for (auto& p : pieces(parts[i + 1], ';'))
        if (!p.empty()) f.patterns.push_back(p);
    }
    if (f.patterns.empty()) f.patterns.push_back("*");
    // Must follow the "*" default, which ensures that front() has a pattern to return.
    if (f.description.empty()) f.description = f.patterns.front();
    result.push_back(std::move(f));
  }
  return result;
}

std::string caseInsensitivePattern(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    // Only ASCII letters are bracketed; the bytes of other UTF-8 characters pass through
    // unchanged.
    if (lower || upper) {
      const char lo = lower ? c : static_cast<char>(c - 'A' + 'a');
      const char up = upper ? c : static_cast<char>(c - 'a' + 'A');
      out += '[';
      out += lo;
      out += up;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace ui
