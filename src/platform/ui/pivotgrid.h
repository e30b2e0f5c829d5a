// The pivot grid: a dataset summed by row fields and column fields, with subtotals and grand totals, over
// fields the user arranges himself.
//
// A window offers fields of a dataset (setFields: a field, its caption, the mask of its sums) and may give a
// first arrangement (setPivotLayout); each offered field is a button in one of four areas over the table:
//   * "Pola" - fields not used;
//   * "Dane" - fields summed in the cells, left to right (a text field counts the records that have a value);
//   * "Kolumny" - fields whose values make the column groups, outermost first;
//   * "Wiersze" - fields whose values make the row groups, outermost first.
// An empty area says what to drop there ("Upuść tutaj pola danych").
// The user drags a button to another area or to another place in its area, or uses its menu (right click or
// the menu key): "Przenieś do wierszy", "Przenieś do kolumn", "Przenieś do danych", "Ukryj pole",
// "Przesuń w lewo", "Przesuń w prawo". Every move computes the table again.
//
// The table (PivotModel over PivotTable, see pivotmodel.h and pivottable.h) shows the row groups down the
// left with a subtotal after each outer group and the grand total last, the column groups under a header of
// one level per column field (plus one for the data fields when there are several) with their subtotals and
// the grand total on the right. It follows the dataset: a change of its rows computes the table again. An
// empty table shows "< Brak danych >". The workbook export of what it shows is gridSheet(PivotGrid) in
// gridexport.h.
//
// Object names for tests and scenarios: the areas "PivotAreaFields", "PivotAreaData", "PivotAreaColumns",
// "PivotAreaRows"; a field's button "PivotField" + the field name ("PivotFieldKONTO1"); the table "PivotView";
// the menu entries "PivotToRows", "PivotToColumns", "PivotToData", "PivotHide", "PivotMoveLeft",
// "PivotMoveRight" (in the menu named "PivotFieldMenu").
#pragma once

#include <QFrame>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pivotmodel.h"

class QAbstractButton;
class QTableView;

namespace ui {

class PivotAreaBox;
class PivotFieldButton;

class PivotGrid : public QFrame {
  Q_OBJECT

 public:
  // The text over an empty table.
  static inline const char* const EmptyText = "< Brak danych >";
  // The mime type of a dragged field button (its data: the field name).
  static inline const char* const FieldMimeType = "application/x-qjp-pivot-field";

  explicit PivotGrid(QWidget* parent = nullptr);
  ~PivotGrid() override;

  // The dataset summed (nullptr: none).
  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const;
  // The fields offered, in the order of the "Pola" area. Fields of the layout that are no longer offered
  // leave it.
  void setFields(std::vector<PivotField> offered);
  const std::vector<PivotField>& fields() const;
  // Places the offered fields in the areas (names not offered are ignored).
  void setPivotLayout(PivotLayout layout);
  const PivotLayout& pivotLayout() const;

  // Moves an offered field to an area, at a position among the fields there (-1 or beyond the end: last);
  // within the "Pola" area the offered order is kept. False (nothing moved) when the field is not offered.
  bool moveField(std::string_view field, PivotArea area, int position = -1);
  // The area of an offered field (Hidden for a field not offered).
  PivotArea fieldArea(std::string_view field) const;
  // Computes the table again from the dataset as it is now.
  void refresh();

  PivotModel* model() const { return model_; }
  QTableView* view() const { return view_; }
  QWidget* areaWidget(PivotArea area) const;
  // The button of an offered field, nullptr when not offered.
  QAbstractButton* fieldButton(std::string_view field) const;

 signals:
  // The user or the window moved a field (the table has been computed again).
  void fieldsMoved();

 private:
  friend class PivotAreaBox;
  friend class PivotFieldButton;

  void rebuildButtons();
  void arrangeButtons();
  void fitColumns();
  int positionInArea(std::string_view field) const;

  PivotModel* model_;
  QTableView* view_;
  std::map<PivotArea, PivotAreaBox*> areas_;
  std::vector<PivotFieldButton*> buttons_;  // by offered field
};

}  // namespace ui
