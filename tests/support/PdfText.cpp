// Reading PDFs back through the poppler tools.
#include "PdfText.h"
#include "ShellWord.h"
#include "PlainNumbers.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Collects everything the command writes to its standard output, in blocks of up to 4096 bytes,
// until the pipe closes. The exit status that pclose returns is not looked at, so a tool that
// fails shows up to the callers only as empty or short text.
std::string Run(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return {};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace

std::vector<std::string> PdfPages(const std::string& pdf) {
  const std::string all = Run("pdftotext -layout " + testshell::ShellWord(pdf) + " - 2>/dev/null");
  std::vector<std::string> pages;
  std::size_t start = 0, ff;
  // Each page in the tool's output ends with a form feed, so a page is stored when its form feed
  // is found and whatever follows the last one is not a page: "A\fB\f" gives "A" and "B". A page
  // without text stays in the list as an empty string, which keeps index 0 on page 1, index 1 on
  // page 2.
  while ((ff = all.find('\f', start)) != std::string::npos) {
    pages.push_back(all.substr(start, ff - start));
    start = ff + 1;
  }
  return pages;
}

PdfPageInfo PdfInfo(const std::string& pdf) {
  const std::string info = Run("pdfinfo " + testshell::ShellWord(pdf) + " 2>/dev/null");
  PdfPageInfo result;
  // "Pages:           1" and "Page size:       841.89 x 595.276 pts (A4)"
  const auto after = [&](const std::string& key) -> std::string {
    // The newline in front ties the key to the start of a line, so the same words inside a title
    // or another value do not match.
    const std::size_t at = info.find("\n" + key);
    if (at == std::string::npos) return {};
    const std::size_t end = info.find('\n', at + 1);
    std::string rest =
        info.substr(at + 1 + key.size(), end == std::string::npos ? std::string::npos : end - at - 1 - key.size());
    // For a value of blanks only, find_first_not_of gives npos; the min turns that into the
    // length, so substr returns "" instead of throwing.
    return rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
  };
  const std::string pages = after("Pages:");
  if (!pages.empty()) result.pages = std::atoi(pages.c_str());
  const std::string size = after("Page size:");
  if (!size.empty()) {
    // plainDouble stops at the first character that cannot belong to the number, so "841.89 x
    // 595.276 pts (A4)" gives the width 841.89, and the text after " x " the height 595.276.
    result.width = testnum::plainDouble(size);
    const std::size_t x = size.find(" x ");
    if (x != std::string::npos) result.height = testnum::plainDouble(std::string_view(size).substr(x + 3));
    const std::size_t open = size.find('('), close = size.rfind(')');
    if (open != std::string::npos && close != std::string::npos && close > open)
      result.name = size.substr(open + 1, close - open - 1);
  }
  return result;
}

PdfTextBox PdfTextBounds(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string html =
      Run("pdftotext -bbox -f " + n + " -l " + n + " " + testshell::ShellWord(pdf) + " - 2>/dev/null");
  PdfTextBox box;
  // <word xMin="56.693000" yMin="60.1" xMax="80.2" yMax="69.9">Text</word>
  const auto attribute = [&](std::size_t from, std::size_t to, const std::string& name) {
    // A match beyond `to`, the tag's closing bracket, belongs to a later word and counts as
    // missing.
    const std::size_t at = html.find(name + "=\"", from);
    return at == std::string::npos || at > to
               ? 0.0
               : testnum::plainDouble(std::string_view(html).substr(at + name.size() + 2));
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t end = html.find('>', at);
    const double l = attribute(at, end, "xMin"), t = attribute(at, end, "yMin");
    const double r = attribute(at, end, "xMax"), b = attribute(at, end, "yMax");
    // The first word seeds all four edges; starting from the zeros of an empty box, the min calls
    // below would keep left and top at 0.
    if (box.words == 0) box = {l, t, r, b, 0};
    box.left = std::min(box.left, l);
    box.top = std::min(box.top, t);
    box.right = std::max(box.right, r);
    box.bottom = std::max(box.bottom, b);
    ++box.words;
  }
  return box;
}

std::string LineWith(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) return line;
  return {};
}

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  // An empty part would be found at every position and never move the search on, so the loop below
  // would not end.
  if (part.empty()) return 0;
  // The search goes on behind each match, so overlapping ones are not counted: "aa" occurs once in
  // "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::string OneBlankBetweenWords(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Line breaks are not blanks here, so the lines stay apart, and an indented line keeps one
    // leading blank.
    const bool blank = c == ' ' || c == '\t';
    if (!blank) out += c;
    else if (out.empty() || out.back() != ' ') out += ' ';
  }
  return out;
}
