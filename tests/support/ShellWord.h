// A text as one word of a shell command line: the tests hand file paths to the poppler tools and xmllint
// through popen, and a path may hold blanks or quotes.
#pragma once

#include <string>

namespace testshell {

// The text in single quotes, each single quote inside written as '\'' ("it's" gives 'it'\''s').
inline std::string ShellWord(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace testshell
