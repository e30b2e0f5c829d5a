// The dictionary routines on a ui::Edit. QLineEdit counts positions in UTF-16 units; the routines count
// characters, so positions are converted (a Polish letter is one unit either way).
#include "DictionaryEdit.h"

#include <QLineEdit>

#include "qjTyp.h"
#include "text/encoding.h"
#include "ui/phraselist.h"
#include "ui/qtext.h"

namespace {

// Characters of the first `units` UTF-16 units of the text.
int charsOf(const QString& s, int units) { return static_cast<int>(s.left(units).toStdU32String().size()); }

// UTF-16 units of the first `chars` characters of the text.
int unitsOf(const QString& s, int chars) {
  int units = 0;
  for (int c = 0; c < chars && units < s.size(); ++c) units += s.at(units).isHighSurrogate() ? 2 : 1;
  return units;
}

}  // namespace

std::string EditDictionaryBox::text() const { return edit_.text().toStdString(); }

int EditDictionaryBox::caretPosition() const { return charsOf(edit_.text(), edit_.cursorPosition()); }

int EditDictionaryBox::maxLength() const { return edit_.maxChars(); }

void EditDictionaryBox::setText(const std::string& text) { edit_.setText(QString::fromStdString(text)); }

void EditDictionaryBox::setCaretPosition(int position) { edit_.setCursorPosition(unitsOf(edit_.text(), position)); }

void EditDictionaryBox::setAutoSelect(bool on) { edit_.setAutoSelect(on); }

void EditDictionaryBox::setFocus() { edit_.setFocus(); }

// The windows keep one completion's typing state program-wide: the key handler, the list's filter
// (qj.TypedPrefix) and the windows' own reset read it between events, so it is taken from the program-wide
// state before each routine and left there after it.
DictionaryTypingState ProgramTypingState() {
  DictionaryTypingState typing;
  typing.TypedText = qj.TypedText;
  typing.TypedPrefix = qj.TypedPrefix;
  typing.WordStartPos = qj.WordStartPos;
  typing.TypingActive = qj.TypingActive;
  typing.CaretPos = qj.CaretPos;
  return typing;
}

void LeaveTypingState(const DictionaryTypingState& typing) {
  qj.TypedText = typing.TypedText;
  qj.TypedPrefix = typing.TypedPrefix;
  qj.WordStartPos = typing.WordStartPos;
  qj.TypingActive = typing.TypingActive;
  qj.CaretPos = typing.CaretPos;
}

void TrackDictionaryPrefix(ui::Edit& edit, QChar key) {
  EditDictionaryBox box(edit);
  DictionaryTypingState typing = ProgramTypingState();
  TrackDictionaryPrefix(box, typing, static_cast<char32_t>(key.unicode()));
  LeaveTypingState(typing);
}

void InsertDictionaryWord(ui::Edit& edit, std::string_view word) {
  EditDictionaryBox box(edit);
  DictionaryTypingState typing = ProgramTypingState();
  InsertDictionaryWord(box, typing, word);
  LeaveTypingState(typing);
}

void FinishDictionaryEdit(ui::Edit& edit) {
  EditDictionaryBox box(edit);
  DictionaryTypingState typing = ProgramTypingState();
  FinishDictionaryEdit(box, typing);
  LeaveTypingState(typing);
}

void FilterDictionary(ui::Edit& editor, ui::PhraseList& list, std::string_view prefix) {
  std::string wanted;
  for (char c : prefix)
    if (c != ' ') wanted += c;
  if (wanted.empty()) {
    list.hide();
    return;
  }
  list.filter(ui::qs(wanted));
  if (list.recordCount() == 0) {
    list.hide();
    editor.setFocus();
  } else if (text::length(wanted) > 2) {
    list.showUnder(editor);
  }
}

void InsertChosenPhrase(ui::Edit& editor, ui::PhraseList& list) {
  const QString phrase = list.currentPhrase();
  list.hide();
  if (!phrase.isEmpty()) InsertDictionaryWord(editor, ui::utf8(phrase));
  editor.setFocus();
}

void EndPhraseCompletion(ui::Edit& editor, ui::PhraseList& list) {
  list.hide();
  FinishDictionaryEdit(editor);
}
