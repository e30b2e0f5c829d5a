// The process-wide current host and the reading of desktop-style file filters.
#include "host.h"

#include <cstdio>
#include <cstdlib>

#include "sys/environment.h"

namespace ui {

namespace {

Host*& current() {
  static Host* h = nullptr;
  return h;
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto pos = s.find(sep, start);
    parts.push_back(trimmed(s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start)));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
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
  if (trimmed(filter).empty()) return result;
  const auto parts = split(filter, '|');
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i];
    if (i + 1 < parts.size()) {
      for (auto& p : split(parts[i + 1], ';'))
        if (!p.empty()) f.patterns.push_back(p);
    }
    if (f.patterns.empty()) f.patterns.push_back("*");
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
