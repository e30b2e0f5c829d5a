// Shared text, number and date helpers that every subsystem calls: rounding of amounts, fixed-width number
// texts, the grouped amount text of printouts, the amount in words of vouchers and transfer forms, character
// filters, padding, the folding of Polish letters, the beep, and the number of days of a month. Callers rely on
// their exact output (widths, blanks, separators). Character positions and lengths count characters, not bytes.
// Non-finite amounts never crash a helper: they round to themselves and print as "Nan", "+Inf" or "-Inf".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/money.h"

namespace db {
class Dataset;
}

// Exactly n characters: the text followed by blanks, cut to n.
std::string PadRightFixed(std::string_view text, int n);

// The text with ch added in front (PadLeftWith) or appended (PadRightWith) until it is at least `width` long.
std::string PadLeftWith(std::string_view text, int width, std::string_view ch);
std::string PadRightWith(std::string_view text, int width, std::string_view ch);

// A one-sided balance: at most one side is not 0.
struct OneSidedBalance {
  double DebitBalance = 0;
  double CreditBalance = 0;
};
// Turns a pair of debit and credit sums into a one-sided balance: the larger side gets the difference rounded by
// RoundAmount(precision, ...), the other side 0; the sides are compared unrounded, and equal sums give 0 on both
// sides.
OneSidedBalance SplitBalance(int precision, double debit, double credit);

std::string StripSpaces(std::string_view text);
std::string StripSpacesAndDashes(std::string_view text);

// Only "0".."9", ",", "-" and "." of the text, in order.
std::string KeepNumericChars(std::string_view text);

// Upper-cased, Polish letters replaced by their Latin base letters ("Łódź" -> "LODZ").
std::string FoldPolishToAscii(std::string_view text);

// Only "-", "0".."9" and "A".."Z" of the text folded by FoldPolishToAscii, in order ("Łódź 1/a" -> "LODZ1A").
std::string SymbolChars(std::string_view text);

// A contractor symbol from an earlier year or version, or from another company's table, as the register keeps
// it: SymbolChars padded on the right with "-" to five characters ("Żuk 1" -> "ZUK1-", "" -> "-----"). The year
// set-up and the contractor import both take their symbols from here.
std::string ConvertedContractorSymbol(std::string_view sourceSymbol);

// Upper-cased with the Polish letters.
std::string UpperCasePolish(std::string_view text);

// A message beep.
void SignalBeep();

// The amount in words of vouchers and transfer forms: language 0 Polish, 1 English, any other value no words;
// then " " + currency + " " + cents + "/100". The sign is not spoken.
std::string AmountInWords(std::string_view currency, int language, double x);

// The days of a month as text: "30" for months 4, 6, 9, 11; for month 2 "29" in a Gregorian leap year, else
// "28"; "31" for every other month number (also outside 1..12).
std::string DaysInMonthOf(int month, int year);
// Sets DaysInMonthText to DaysInMonthOf. The text form takes the month and year as typed (a text that is not a
// number counts as 0).
void DaysInMonth(int month, int year);
void DaysInMonth(std::string_view month, std::string_view year);

// ---- Description-word dictionary --------------------------------------------------------------------------
// Description fields are completed from a dictionary of words typed before. A saving window splits the text:
//   DictionaryWordSplit split{SeparatorsToSpaces(description) + " ]"};
//   do { NextDictionaryWord(split); ... split.DictionaryWord ... }
//   while (split.PendingWords != "]" && split.WordEndPos != 0);
// (DictionaryWords runs that loop.) While typing, the edit box's key handler calls TrackDictionaryPrefix with the
// box's typing state and filters its drop-down list by its TypedPrefix; choosing an entry calls
// InsertDictionaryWord, leaving the list FinishDictionaryEdit. The state is the caller's: each box can keep its
// own (the windows keep the program-wide one, DictionaryEdit.h). Positions count characters from 1.

// The blank, !"#$%&()*+,-./ the digits, < > ? and backslash separate words; every other character belongs to one.
bool IsDictionarySeparator(char32_t c);

// Position of the last separator of the text, 0 when there is none.
int LastWordStart(std::string_view text);

// The text with every separator replaced by a blank.
std::string SeparatorsToSpaces(std::string_view text);

// One description being split into words.
struct DictionaryWordSplit {
  std::string PendingWords;    // the words not taken yet, ending in " ]"
  std::string DictionaryWord;  // the word the last step took
  int WordEndPos = 0;          // position of the blank after it (0: none left)
  int EndMarkPos = 0;          // position of the "]" end mark during the step
};

// Takes the next word off split.PendingWords into split.DictionaryWord (empty for a word under five characters,
// or when no blank is left); sets split.WordEndPos and split.EndMarkPos.
void NextDictionaryWord(DictionaryWordSplit& split);

// The non-empty words NextDictionaryWord takes from the description, in order (the saving windows' loop).
std::vector<std::string> DictionaryWords(std::string_view description);

// Adds a phrase to the dictionary of description phrases: `phrases` is a dataset over Dopisz.db (field DOPISZ).
// The text is cut to 40 characters and one trailing blank is dropped; an empty result, a result still ending in
// a blank, or one that is there already without regard to letter case stores nothing; otherwise a row is
// appended and posted (the caller applies the dataset's changes). The dataset's cursor may move.
void AddDescriptionPhrase(db::Dataset& phrases, std::string_view text);

// The edit box a completion works on: its text, caret (0 = before the first character), maximum length
// (0 = none) and the few things the routines do to it. Windows pass their edit through an adapter.
class DictionaryEditBox {
 public:
  virtual ~DictionaryEditBox() = default;
  virtual std::string text() const = 0;
  virtual int caretPosition() const = 0;
  virtual int maxLength() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual void setCaretPosition(int position) = 0;
  virtual void setAutoSelect(bool on) = 0;
  virtual void setFocus() = 0;
};

// The typing state of one completion.
struct DictionaryTypingState {
  std::string TypedText;      // the box's text as the completion last saw it
  std::string TypedPrefix;    // the upper-cased beginning of the word being typed: the list's filter
  int WordStartPos = 0;       // position of the last separator in TypedText; the typed word starts after it
  bool TypingActive = false;  // the box held at most one character: a chosen word is the whole text
  int CaretPos = 0;           // caret position in the box when the last key arrived
};

// Called by the key-press handler before `key` reaches the box: updates the state's TypedText, WordStartPos,
// TypingActive and TypedPrefix.
void TrackDictionaryPrefix(DictionaryEditBox& edit, DictionaryTypingState& typing, char32_t key);

// Puts `word` and a blank into the box in place of the word being typed (the whole text when the box held at
// most one character); in a box at its maximum length it only beeps.
void InsertDictionaryWord(DictionaryEditBox& edit, DictionaryTypingState& typing, std::string_view word);

// Ends a completion: caret to the end, no automatic selection, focus to the box, TypedPrefix emptied.
void FinishDictionaryEdit(DictionaryEditBox& edit, DictionaryTypingState& typing);
