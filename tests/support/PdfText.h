// Reading back the PDF files the program writes, through the poppler tools (pdftotext, pdfinfo): the text of
// each page as laid out, and the size of the pages.
#pragma once

#include <string>
#include <vector>

// The text of each page of the PDF as `pdftotext -layout` gives it; empty when the file cannot be read.
std::vector<std::string> PdfPages(const std::string& pdf);

// The size of the PDF's pages in points as pdfinfo reports it ("841.89 x 595.276 pts (A4)"), and its count.
struct PdfPageInfo {
  double width = 0, height = 0;  // points
  std::string name;              // the paper's name pdfinfo gives ("A4"), or ""
  int pages = 0;
};
PdfPageInfo PdfInfo(const std::string& pdf);

// The first line of `text` that holds `part`, or "".
std::string LineWith(const std::string& text, const std::string& part);

// How many times `part` occurs in `text`.
int CountOf(const std::string& text, const std::string& part);

// The text with every run of blanks and tabs made one blank, as words in columns of a laid-out page are compared.
std::string OneBlankBetweenWords(const std::string& text);
