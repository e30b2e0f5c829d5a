// Text metrics for layout tests: every character is 0.2 mm wide per point of size (a 10 pt character is 2 mm
// wide, bold or not), and a line is half a millimetre high per point (10 pt lines are 5 mm apart). Wrapping and
// cutting can then be checked to the character.
#pragma once

#include "report/Layout.h"
#include "text/encoding.h"

class FixedMetrics : public report::TextMetrics {
 public:
  double width(std::string_view utf8, double sizePt, bool) const override {
    return static_cast<double>(text::length(utf8)) * 0.2 * sizePt;
  }
  double lineHeight(double sizePt) const override { return 0.5 * sizePt; }
};
