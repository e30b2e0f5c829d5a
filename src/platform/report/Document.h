// A laid-out report: its pages, each a list of positioned texts, rules and shaded areas in millimetres from the
// page's top-left corner, and the texts of the data-band rows for the CSV export. The layout (Layout.h) makes
// it; painting (Render.h), the preview and the CSV writer only read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/Report.h"

namespace report {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// A stretch of text in one style.
struct TextRun {
  std::string text;
  bool bold = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// One printed line of a text object.
struct TextLine {
  std::vector<TextRun> runs;
  std::string plain() const;
};

struct PlacedText {
  Rect box;                     // the object's box; text is inset by the padding and aligned inside it
  std::vector<TextLine> lines;  // the lines that show, after wrapping and clipping
  double fontSize = 8;          // points (smaller than the template's when a number was shrunk to fit)
  double lineHeight = 0;        // millimetres
  Align align = Align::Left;
  VAlign valign = VAlign::Center;
  Frame frame;
  std::optional<std::uint32_t> fill;

  // The lines that show, joined by "\n".
  std::string plain() const;
};

struct PlacedLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0.2;
};

struct PlacedFill {
  Rect box;
  std::uint32_t colour = LightShade;
};

struct Page {
  std::vector<PlacedFill> fills;  // painted first
  std::vector<PlacedText> texts;
  std::vector<PlacedLine> lines;  // painted last
};

// Horizontal inset of text inside its box, millimetres.
inline constexpr double TextPadding = 0.5;

struct Document {
  std::string title;
  PageSetup page;
  std::vector<Page> pages;
  // One entry per data-band row printed, in order: the full texts of the row's objects from left to right.
  std::vector<std::vector<std::string>> csvRows;

  // The text of every page, objects in the order they were placed, one object per line (for tests and find).
  std::string pageText(std::size_t page) const;
};

// A text object found by find: its page and its index in the page's texts.
struct FindHit {
  std::size_t page = 0;
  std::size_t text = 0;
  friend bool operator==(const FindHit&, const FindHit&) = default;
};

// The next text object after `after` (from the start when there is none) whose shown text contains `needle`
// without regard to case; the search wraps round to the first page. std::nullopt when no object contains it.
std::optional<FindHit> findNext(const Document& doc, std::string_view needle, std::optional<FindHit> after);

}  // namespace report
