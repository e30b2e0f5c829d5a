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

// Where the words of a page lie, in points from the page's top-left corner, as `pdftotext -bbox` gives them: the
// least left and top and the greatest right and bottom of any word (all 0 for a page without words).
struct PdfTextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  int words = 0;
};
PdfTextBox PdfTextBounds(const std::string& pdf, int page = 1);

// Millimetres of `points` (1/72 of an inch).
inline double PointsToMm(double points) { return points * 25.4 / 72.0; }

// The first line of `text` that holds `part`, or "".
std::string LineWith(const std::string& text, const std::string& part);

// How many times `part` occurs in `text`.
int CountOf(const std::string& text, const std::string& part);

// The text with every run of blanks and tabs made one blank, as words in columns of a laid-out page are compared.
std::string OneBlankBetweenWords(const std::string& text);
