// The one-line text edit of the windows: a key filter that drops or changes typed characters, upper case,
// a maximum length, the whole text selected on entry, yellow while focused.
//
// The key filter sees typed characters only (as the desktop's key-press handlers did): Backspace, Delete and the
// cursor keys pass, and pasted text is not filtered. Upper case also applies to pasted and assigned text.
// A data binding attaches to the edit through QLineEdit's text(), setText() and textEdited().
#pragma once

#include <QLineEdit>
#include <optional>

namespace ui {

enum class KeyFilter {
  None,
  Digits,                  // only "0".."9"
  DigitsComma,             // digits and ","
  DigitsCommaMinus,        // digits, "," and "-"
  DigitsDash,              // digits and "-" (a NIP, a post code)
  CommaToDot,              // "," becomes "."
  CommaToDotUpper,         // "," becomes ".", "a".."z" become "A".."Z"
  Upper,                   // "a".."z" become "A".."Z"
  LettersDigitsUpper,      // only "0".."9", "A".."Z" and "a".."z" (made capitals)
  LettersDigitsDashUpper,  // as LettersDigitsUpper, and "-"
  Amount,                  // an amount: digits, one decimal separator, a "-" in front (below)
  AmountNonNegative,       // an amount without a sign
};

// An amount box takes digits, one decimal separator (a typed "," or "." is taken as the locale's decimal
// separator, the comma of a Polish system) and, with KeyFilter::Amount, one "-" as the first character. Any
// other key, a second separator or a "-" elsewhere is refused with a beep. Pasted text is not filtered: the
// data-bound edit checks it when it is written (dbeditors.h).
bool isAmountFilter(KeyFilter filter);

// Whether `text` may stand in an amount box while it is typed: digits, at most one decimal separator ("," or
// "."), a "-" only as its first character and only when `negative` is allowed. An empty text, a lone "-" and a
// text ending in the separator are allowed (the typing is not finished).
bool isAmountInProgress(const QString& text, bool negative);

// The character typed as the filter lets it through (possibly changed), or nothing when it is dropped.
std::optional<QChar> filterKey(KeyFilter filter, QChar c);

// Selects the whole text of a box the program has just filled for the user as it is entered (a copy of the short
// name offered as the full name), so that typing replaces it: now, and once more after the events already
// queued (the click that entered the box places the cursor after the focus arrived; a bound box shows its
// field's new value after the handler that set it).
void selectPrefilled(QLineEdit& edit);

class Edit : public QLineEdit {
 public:
  // QLineEdit's own maximum length, which stands for "no limit".
  static constexpr int NoLimit = 32767;

  explicit Edit(QWidget* parent = nullptr);

  void setKeyFilter(KeyFilter filter) { keyFilter_ = filter; }
  KeyFilter keyFilter() const { return keyFilter_; }

  // Letters typed, pasted or assigned become capitals (Polish letters included).
  void setUpperCase(bool on);
  bool upperCase() const { return upperCase_; }

  // At most n characters; 0 means no limit.
  void setMaxChars(int n);
  int maxChars() const { return maxLength() >= NoLimit ? 0 : maxLength(); }

  // The whole text is selected when the edit is entered by keyboard or by the program (default on).
  void setAutoSelect(bool on) { autoSelect_ = on; }

 protected:
  // A typed character after the key filter and the upper case, or nothing when it is dropped.
  std::optional<QChar> filterTyped(QChar c) const;
  // The printable character a key event types, if any (no Ctrl or Alt with it).
  static std::optional<QChar> typedChar(const QKeyEvent* event);
  // A button with the style's drop-down arrow at the right end of the edit, for an edit that opens a list or a
  // calendar; the caller connects its triggered().
  QAction* addDropDownButton(const QString& toolTip);

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  KeyFilter keyFilter_ = KeyFilter::None;
  bool upperCase_ = false;
  bool autoSelect_ = true;
};

}  // namespace ui
