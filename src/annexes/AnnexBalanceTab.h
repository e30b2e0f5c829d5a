// The balance-sheet tab of an annex workbench: one line per numbered row of the annex (AnnexDef::rows), in
// statutory order, inside the collapsible sections of the annex's workbench definition. A line shows the row
// number, the start-of-year box (bo + field, on the start-of-year table), the end-of-year box (cx + field, on the
// end-of-year table) and the caption. A stored position has two editable amount boxes; a total two read-only
// boxes outside the tab order; a check total stands under its position without a row number.
//
// Enter and Down move from a position's start-of-year box to its end-of-year box and from there to the next
// position's start-of-year box; Up goes back the same way. Entering a position's box reports its row number
// (CurrentFormulaRow). A section that opens focuses the start-of-year box of its first position, except the
// sections that only fold and unfold. An annex whose sections do not fold shows them all open under their
// headings; where the annex says so, Enter walks the totals' boxes too.
#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

#include "AnnexWorkbench.h"

namespace ui {
class DataSource;
class DBEdit;
class KeyNavigation;
class LayoutGroup;
}  // namespace ui

class AnnexBalanceTab : public QScrollArea {
 public:
  AnnexBalanceTab(const AnnexWorkbenchDef& def, ui::DataSource& startOfYear, ui::DataSource& endOfYear,
                  QWidget* parent);

  // Runs with the row number when a position's box is entered.
  void setOnPositionEntered(std::function<void(int row)> handler) { onEntered_ = std::move(handler); }

  // The section of each BalanceSection of the definition, in its order.
  const std::vector<ui::LayoutGroup*>& sections() const { return sections_; }
  // The start-of-year box of the first position (nullptr when the annex has none).
  ui::DBEdit* firstBox() const { return order_.empty() ? nullptr : order_.front(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Line(QWidget* parent, const QString& number, const char* field, bool stored, const QString& caption);
  QWidget* ColumnLabels(QWidget* parent);
  QString BoxName(int side, const char* field, bool stored) const;
  void SectionToggled(int index, bool collapsed);

  const AnnexWorkbenchDef& def_;
  ui::DataSource& startOfYear_;
  ui::DataSource& endOfYear_;
  std::function<void(int)> onEntered_;
  std::vector<ui::LayoutGroup*> sections_;
  std::vector<ui::DBEdit*> order_;      // the positions' boxes: start, end, next start, …
  std::vector<ui::DBEdit*> totals_;     // the read-only boxes, in their order on the screen
  std::vector<ui::DBEdit*> lineOrder_;  // every box, line by line
  std::vector<int> firstBoxOfSection_;  // index into order_ of a section's first position; -1 none
};
