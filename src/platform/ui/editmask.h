// Edit masks in the desktop syntax the windows were designed with: "mask;save;blank".
//
//   0 digit, required          9 digit, optional           # digit or sign, optional
//   L letter, required         l letter, optional
//   A letter or digit, req.    a letter or digit, optional
//   C any character, req.      c any character, optional
//   > upper case from here     < lower case from here      <> no case conversion from here
//   \x the character x as a literal        _ a literal blank
//   !  unfilled optional positions are leading blanks: a shorter value is placed right-aligned, and the saved
//      text is trimmed at both ends (without "!" a value is placed from the left and the saved text loses its
//      trailing blanks)
//   any other character is a literal.
// "save" is "0" when the literals are not part of the saved text (anything else, or nothing, keeps them); "blank"
// is the character shown in an unfilled position ("_" when not given).
//
// The editing text is what the edit shows: one character per position, literals in place, the blank character in
// unfilled positions. The saved text is what the window stores: empty when no position is filled, else the
// positions with unfilled ones as blanks (and the literals when they are saved), trimmed as said above.
//   ">999\-aaaaaaaaaaaaaaaa;1; " with "201-ab" typed: editing text "201-AB" + 14 blanks, saved text "201-AB".
//   "00-000;1; "  with "12" typed: editing text "12-   ", saved text "12-".
//   "!99;1; " given the value "5": editing text " 5", saved text "5".
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ui {

class EditMask {
 public:
  enum class Kind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, Any };
  enum class Case { Keep, Upper, Lower };
  struct Position {
    Kind kind = Kind::Literal;
    bool required = false;
    Case charCase = Case::Keep;
    QChar literal;
  };

  EditMask() = default;
  explicit EditMask(const QString& mask);

  bool empty() const { return positions_.empty(); }
  int length() const { return static_cast<int>(positions_.size()); }
  const Position& position(int i) const { return positions_[static_cast<std::size_t>(i)]; }
  bool isLiteral(int i) const { return position(i).kind == Kind::Literal; }
  QChar blank() const { return blank_; }
  bool savesLiterals() const { return saveLiterals_; }
  bool rightAligned() const { return rightAligned_; }

  // The character c as it is stored at input position i (case converted), or nothing when it does not fit.
  std::optional<QChar> accept(int i, QChar c) const;

  // The editing text with no position filled.
  QString emptyText() const;

  // The editing text showing `value` as a window assigns it: its characters go into the input positions in
  // order (a character equal to the literal at a literal position is taken as that literal); a character that
  // does not fit leaves its position unfilled. Right-aligned masks fill from the end.
  QString format(const QString& value) const;

  // `text` made a valid editing text: exactly one character per position, literals in place, characters that
  // do not fit their position blanked.
  QString normalise(const QString& text) const;

  // The saved text of an editing text.
  QString saved(const QString& editText) const;

  bool isFilled(const QString& editText, int i) const;
  bool anyFilled(const QString& editText) const;
  // Every required position is filled.
  bool isComplete(const QString& editText) const;

 private:
  std::vector<Position> positions_;
  QChar blank_ = QLatin1Char('_');
  bool saveLiterals_ = true;
  bool rightAligned_ = false;
};

}  // namespace ui
