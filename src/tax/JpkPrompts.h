// How the audit-file writers talk to the user, apart from the run they write for (JpkRun.h): the JPK_KR writer
// (JpkKrWriter.h) and the JPK_VAT write (JpkVatRun.h) take it as their argument, the window fills it with its
// message boxes.
#pragma once

#include <functional>
#include <string>

// A warning box, an information box (caption, lines joined by "\r") and a question with Yes and No (true for
// Yes; a writer given none takes Yes).
struct JpkPrompts {
  std::function<void(const std::string& caption, const std::string& text)> warning;
  std::function<void(const std::string& caption, const std::string& text)> information;
  std::function<bool(const std::string& caption, const std::string& text)> question = {};
};
