// The calculator editor of amounts: a data-bound text edit (DBEdit) with a drop-down calculator. The button at
// its right end, or Alt+Down, opens a small calculator under the edit that starts from the edit's amount; its
// keys (digits, the decimal comma, + - * /, "=", "C" and the back key) are clicked or typed, Enter or "=" puts the
// result into the edit as typed by the user (the record goes into editing) and closes the calculator, Esc closes
// it without a change.
//
// The arithmetic is the plain class Calculator, which tests drive key by key.
#pragma once

#include <QString>

#include "dbeditors.h"

class QFrame;
class QLabel;

namespace ui {

// A four-function calculator with a display, fed one key at a time: "0".."9", "," or "." (decimal point), "+",
// "-", "*", "/", "=", "C" (clear), "<" (back one digit). Operators are applied left to right as they come (as a
// pocket calculator does); a division by zero shows "Błąd" until "C" or a digit.
class Calculator {
 public:
  // Starts from a number (the edit's amount).
  void start(double value);
  // One key; other characters are ignored.
  void press(QChar key);
  // The display: the number being typed or the last result, with a decimal comma and no grouping.
  QString display() const { return display_; }
  // The display's number (0 after an error).
  double value() const;
  bool failed() const { return failed_; }

 private:
  void applyPending();

  QString display_ = QStringLiteral("0");
  double accumulator_ = 0;
  QChar pending_;        // the operator waiting for its second number
  bool typing_ = false;  // a number is being typed (the next digit extends it)
  bool failed_ = false;
};

// A calculator result as the edit shows it: up to two decimals, decimal comma, no grouping ("1234,5").
QString calculatorText(double value);

class DBCalcEdit : public DBEdit {
 public:
  explicit DBCalcEdit(QWidget* parent = nullptr);

  void openCalculator();
  void closeCalculator();
  bool calculatorOpen() const;
  // The calculator's display (for tests and scripts).
  QString calculatorDisplay() const { return calculator_.display(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(QChar key);
  void takeResult();

  Calculator calculator_;
  QFrame* popup_ = nullptr;
  QLabel* display_ = nullptr;
};

}  // namespace ui
