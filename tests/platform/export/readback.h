// Reading a written workbook back with an independent reader (read_workbook.py: xlrd for .xls, openpyxl for
// .xlsx) and comparing it with the sheet that was written.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "export/sheet.h"

struct ReadCell {
  char kind = '?';  // 'n' number, 's' text
  double number = 0;
  std::string text;
  bool bold = false;
  std::string format;
};

struct ReadBack {
  std::string sheetName;
  int rows = 0, columns = 0;
  std::map<std::pair<int, int>, ReadCell> cells;  // (row, column), empty cells absent
  std::map<int, int> levels;                      // rows with an outline level above 0
  std::map<int, double> widths;                   // columns with a width of their own
};

// The python interpreter with xlrd and openpyxl.
std::string pythonCommand();

// Runs a script of this folder with the arguments (each quoted) and returns its output; fails the test
// (ADD_FAILURE) when it exits with an error.
std::string runScript(const std::string& script, const std::string& args);

// The workbook as the reader sees it. With summary, only the first and last two rows, without formatting.
ReadBack readBack(const std::string& path, bool summary = false);

// Expects the read-back workbook to hold exactly the sheet: the name, the bold captions in row 0, each data
// row's cells as written (numbers as numbers with their Excel format, texts as texts, bold rows bold),
// outline levels and column widths.
void expectSameSheet(const sheet::Sheet& written, const ReadBack& read);
