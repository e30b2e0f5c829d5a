// The totals of the document window's posting lines in its button row: the Wn and Ma panels and the panel of the
// document's sum, which shows the Wn-Ma difference while the sides differ and turns red while the VAT register's
// gross total differs from it. The window updates them whenever the lines change.
#pragma once

#include <string>

class QBoxLayout;
class QLabel;
class QWidget;
struct DocumentState;

namespace ui {
class LayoutItem;
}

class DocumentTotalsPanel {
 public:
  // The panels on `parent`, added to `row`.
  void build(QWidget* parent, QBoxLayout* row);
  // The lines summed into `state` (DocWnTotal, DocMaTotal, DocBalanced) and qj.DocTotal, the panels shown.
  void Update(DocumentState& state);
  // The sum panel red or black by the header's gross total against qj.DocTotal; true when red.
  bool ColourSumPanel();
  // The Wn and Ma panels as the close computed them.
  void ShowSides(const std::string& wnText, const std::string& maText);

  QLabel* PanelWN = nullptr;
  QLabel* PanelMA = nullptr;
  ui::LayoutItem* LaySumaRoznica = nullptr;  // "Suma DOWODU" / "Różnica Wn-Ma"
  QLabel* PanelSUM = nullptr;
};
