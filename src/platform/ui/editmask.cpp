// Edit masks: reading the mask, placing values, saving texts.
#include "editmask.h"

#include <QStringList>

namespace ui {

// Turns a mask string into a row of positions and uses it to convert between a stored value and
// the edit text. The constructor fills positions_, and the const methods below read it. An edit
// text has one character for each position: the literal, an accepted character, or blank_ where
// nothing is entered. format() makes such a text from a value, normalise() repairs one, and
// saved() turns it back into a value.
EditMask::EditMask(const QString& mask) {
  // The fields are separated by ";" that are not escaped by "\".
  QStringList fields;
  QString field;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    // The backslash stays in the field because the second pass over the body needs it: "00\;0;1;_"
    // gives the body "00\;0", whose ";" becomes a literal.
    if (c == QLatin1Char('\\') && i + 1 < mask.size() && fields.isEmpty()) {
      field += c;
      field += mask[++i];
    } else if (c == QLatin1Char(';') && fields.size() < 2) {
      // Only two separators split the mask; a further ";" belongs to the third field, so "00;1;;"
      // makes ";" the blank.
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  fields << field;
  const QString body = fields[0];
  // Only an exact "0" drops the literals; an empty second field keeps them.
  if (fields.size() > 1) saveLiterals_ = fields[1] != QLatin1String("0");
  if (fields.size() > 2 && !fields[2].isEmpty()) blank_ = fields[2][0];

  Case current = Case::Keep;
  for (qsizetype i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    Position p;
    switch (c.unicode()) {
      // Here "continue" goes on with the loop, so "!", ">" and "<" set a mode without adding a
      // position.
      case '!': rightAligned_ = true; continue;
      case '>': current = Case::Upper; continue;
      case '<':
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
          current = Case::Keep;
          ++i;
        } else {
          current = Case::Lower;
        }
        continue;
      case '\\': p.literal = i + 1 < body.size() ? body[++i] : c; break;
      case '_': p.literal = QLatin1Char(' '); break;
      case '0':
        p.kind = Kind::Digit;
        p.required = true;
        break;
      case '9': p.kind = Kind::Digit; break;
      case '#': p.kind = Kind::DigitOrSign; break;
      case 'L':
        p.kind = Kind::Letter;
        p.required = true;
        break;
      case 'l': p.kind = Kind::Letter; break;
      case 'A':
        p.kind = Kind::LetterOrDigit;
        p.required = true;
        break;
      case 'a': p.kind = Kind::LetterOrDigit; break;
      case 'C':
        p.kind = Kind::Any;
        p.required = true;
        break;
      case 'c': p.kind = Kind::Any; break;
      default: p.literal = c; break;
    }
    p.charCase = current;
    positions_.push_back(p);
  }
}

std::optional<QChar> EditMask::accept(int i, QChar c) const {
  if (i < 0 || i >= length()) return std::nullopt;
  const Position& p = position(i);
  bool fits = false;
  switch (p.kind) {
    case Kind::Literal: return std::nullopt;
    case Kind::Digit: fits = c >= QLatin1Char('0') && c <= QLatin1Char('9'); break;
    case Kind::DigitOrSign:
      fits = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
      break;
    case Kind::Letter: fits = c.isLetter(); break;
    case Kind::LetterOrDigit: fits = c.isLetterOrNumber(); break;
    case Kind::Any: fits = c.isPrint(); break;
  }
  if (!fits) return std::nullopt;
  if (p.charCase == Case::Upper) return c.toUpper();
  if (p.charCase == Case::Lower) return c.toLower();
  return c;
}

QString EditMask::emptyText() const {
  QString s;
  for (const auto& p : positions_) s += p.kind == Kind::Literal ? p.literal : blank_;
  return s;
}

QString EditMask::format(const QString& value) const {
  QString out = emptyText();
  if (!rightAligned_) {
    qsizetype v = 0;
    for (int i = 0; i < length() && v < value.size(); ++i) {
      if (isLiteral(i)) {
        // A literal is skipped in the value only if it is there, so with "00-000" both "12345" and
        // "12-345" give "12-345".
        if (value[v] == position(i).literal) ++v;
        continue;
      }
      // A character that does not fit is used up and its position stays blank: "1a345" gives
      // "1_-345" with the blank "_".
      if (auto c = accept(i, value[v])) out[i] = *c;
      ++v;
    }
  } else {
    // Filling from the right puts the blanks, or the characters that find no room, on the left:
    // with "!999", "12" gives "_12" and "1234" gives "234".
    qsizetype v = value.size() - 1;
    for (int i = length() - 1; i >= 0 && v >= 0; --i) {
      if (isLiteral(i)) {
        if (value[v] == position(i).literal) --v;
        continue;
      }
      if (auto c = accept(i, value[v])) out[i] = *c;
      --v;
    }
  }
  return out;
}

QString EditMask::normalise(const QString& text) const {
  QString out = emptyText();
  for (int i = 0; i < length() && i < text.size(); ++i) {
    // Characters keep their index and do not flow past literals as in format(): with "00-000",
    // "12345" loses the "3" under the "-" and gives "12-45_".
    if (isLiteral(i) || text[i] == blank_) continue;
    if (auto c = accept(i, text[i])) out[i] = *c;
  }
  return out;
}

bool EditMask::isFilled(const QString& editText, int i) const {
  return i >= 0 && i < length() && i < editText.size() && !isLiteral(i) && editText[i] != blank_;
}

bool EditMask::anyFilled(const QString& editText) const {
  for (int i = 0; i < length(); ++i)
    if (isFilled(editText, i)) return true;
  return false;
}

bool EditMask::isComplete(const QString& editText) const {
  for (int i = 0; i < length(); ++i)
    if (position(i).required && !isFilled(editText, i)) return false;
  return true;
}

QString EditMask::saved(const QString& editText) const {
  // Without this an untouched edit would save its bare literals, such as "-".
  if (!anyFilled(editText)) return {};
  QString out;
  for (int i = 0; i < length(); ++i) {
    if (isLiteral(i)) {
      if (saveLiterals_) out += position(i).literal;
    } else {
      // The space holds the place of a gap: "1_-345" is saved as "1 -345", and format() turns the
      // space back into a blank.
      out += isFilled(editText, i) ? editText[i] : QLatin1Char(' ');
    }
  }
  qsizetype end = out.size();
  while (end > 0 && out[end - 1] == QLatin1Char(' ')) --end;
  qsizetype start = 0;
  // Leading spaces go only when format() fills from the right; otherwise " 2-345" would lose its
  // gap and the "2" would move to the first position.
  if (rightAligned_)
    while (start < end && out[start] == QLatin1Char(' ')) ++start;
  return out.mid(start, end - start);
}

}  // namespace ui
