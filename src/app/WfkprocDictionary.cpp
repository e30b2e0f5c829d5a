// The description-word dictionary routines of Wfkproc: splitting a saved description into words and tracking
// the word being typed in an edit box. Texts are handled as code points so that positions count characters
// (a Polish letter is one character, as in the edit box).
#include <string>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

// Position (from 1) of the first `c` in `s`, 0 when absent.
int pos(const std::u32string& s, char32_t c) {
  // Shifts the index to count from 1, which leaves 0 free to mean "not found".
  const auto i = s.find(c);
  return i == std::u32string::npos ? 0 : static_cast<int>(i) + 1;
}

int length(const std::string& s) { return static_cast<int>(text::length(s)); }

}  // namespace

// Characters such as the apostrophe, colon and semicolon are not listed, so "d'Or" stays one word.
bool IsDictionarySeparator(char32_t c) {
  switch (c) {
    case U' ':
    case U'!':
    case U'"':
    case U'#':
    case U'$':
    case U'%':
    case U'&':
    case U'(':
    case U')':
    case U'*':
    case U'+':
    case U',':
    case U'-':
    case U'.':
    case U'/':
    case U'<':
    case U'>':
    case U'?':
    case U'\\': return true;
    default: return c >= U'0' && c <= U'9';
  }
}

int LastWordStart(std::string_view textIn) {
  const std::u32string s = text::toUtf32(textIn);
  // i runs one ahead of the index, so it is already the position counted from 1: "ab cd" gives 3.
  for (std::size_t i = s.size(); i > 0; --i)
    if (IsDictionarySeparator(s[i - 1])) return static_cast<int>(i);
  return 0;
}

std::string SeparatorsToSpaces(std::string_view textIn) {
  std::u32string s = text::toUtf32(textIn);
  // Each separator is replaced one for one, so character positions stay the same.
  for (char32_t& c : s)
    if (IsDictionarySeparator(c)) c = U' ';
  return text::toUtf8(s);
}

// "faktura za ]" gives "faktura" with end 8 and leaves "za ]"; the next step finds end 3, yields
// an empty word and leaves "]".
void NextDictionaryWord(DictionaryWordSplit& split) {
  std::u32string pending = text::toUtf32(split.PendingWords);
  int end = pos(pending, U' ');
  while (end == 1) {  // leading blanks are skipped
    pending.erase(0, 1);
    end = pos(pending, U' ');
  }
  split.WordEndPos = end;
  // end is the word's length plus one, so below 6 means under five characters; it also covers 0,
  // where no blank is left.
  split.DictionaryWord = end < 6 ? std::string() : text::toUtf8(pending.substr(0, static_cast<std::size_t>(end - 1)));
  // Measured after the leading blanks are gone but before the word is removed, so it counts from
  // the start of that word.
  split.EndMarkPos = pos(pending, U']');
  if (end > 0) pending.erase(0, static_cast<std::size_t>(end));
  split.PendingWords = text::toUtf8(pending);
}

std::vector<std::string> DictionaryWords(std::string_view description) {
  std::vector<std::string> words;
  DictionaryWordSplit split;
  split.PendingWords = SeparatorsToSpaces(description) + " ]";
  // Short words come back empty and are skipped without ending the loop. An empty description
  // starts as " ]" and stops after one step with no words; repeated words are kept.
  do {
    NextDictionaryWord(split);
    if (!split.DictionaryWord.empty()) words.push_back(split.DictionaryWord);
  } while (split.PendingWords != "]" && split.WordEndPos != 0);
  return words;
}

void TrackDictionaryPrefix(DictionaryEditBox& edit, DictionaryTypingState& typing, char32_t key) {
  const std::string current = edit.text();
  const int len = length(current);
  const int maxLength = edit.maxLength();
  typing.CaretPos = edit.caretPosition();
  // Completion works only at the end of the text and with room left. Otherwise the filter is
  // emptied and the remembered text and word start stay as they were.
  if (typing.CaretPos != len || (maxLength > 0 && len >= maxLength)) {
    typing.TypedPrefix.clear();
    return;
  }
  if (len > 1) {
    typing.TypingActive = false;
  } else {
    typing.TypingActive = true;
    typing.WordStartPos = 0;
  }
  // With "nowa faktura" the word starts after position 5; deleting back to "nowa" leaves length 4,
  // so the start is searched again and becomes 0.
  if (typing.WordStartPos > 0 && len < typing.WordStartPos) {  // characters were deleted
    typing.TypedText = current;
    typing.WordStartPos = LastWordStart(typing.TypedText);
  }
  const std::string keyText = text::toUtf8(key);
  if (IsDictionarySeparator(key)) {
    // The key is not in the box yet, so it is added here; the new word then starts after it and
    // the prefix below comes out empty.
    typing.TypedText = current + keyText;
    typing.WordStartPos = LastWordStart(typing.TypedText);
  }
  // Control keys such as Backspace leave the prefix alone. With "nowa " in the box, word start 5
  // and key "f", it becomes "F".
  if (key >= 32)
    typing.TypedPrefix = text::mid(text::upperPl(current + keyText), static_cast<std::size_t>(typing.WordStartPos));
}

void InsertDictionaryWord(DictionaryEditBox& edit, DictionaryTypingState& typing, std::string_view word) {
  if (typing.TypingActive) {
    typing.TypedText = std::string(word) + " ";
    typing.TypingActive = false;
  } else {
    const int maxLength = edit.maxLength();
    // Returns before anything changes, so box and typing state both stay as they were.
    if (maxLength > 0 && length(typing.TypedText) >= maxLength) {
      SignalBeep();  // the box is full: it keeps its text
      return;
    }
    // Only the part up to the last separator is kept, so it does not matter that TypedText misses
    // letters typed since: "nowa " with "faktura" gives "nowa faktura " and a new word start of
    // 13.
    typing.TypedText =
        text::left(typing.TypedText, static_cast<std::size_t>(typing.WordStartPos)) + std::string(word) + " ";
  }
  typing.WordStartPos = length(typing.TypedText);
  edit.setText(typing.TypedText);
  FinishDictionaryEdit(edit, typing);
}

void FinishDictionaryEdit(DictionaryEditBox& edit, DictionaryTypingState& typing) {
  // Reads the length from the box, so a new text must be set before this call.
  edit.setCaretPosition(length(edit.text()));
  edit.setAutoSelect(false);
  edit.setFocus();
  typing.TypedPrefix.clear();
}

void AddDescriptionPhrase(db::Dataset& phrases, std::string_view textIn) {
  std::string phrase = text::left(textIn, 40);
  // Comes after the cut, so a blank that lands in the fortieth place is dropped too.
  if (!phrase.empty() && phrase.back() == ' ') phrase.pop_back();
  if (phrase.empty() || phrase.back() == ' ') return;
  if (phrases.locate("DOPISZ", db::Value(phrase), db::LocateOptions{.caseInsensitive = true})) return;
  phrases.append();
  phrases.setField("DOPISZ", db::Value(phrase));
  phrases.post();
}
