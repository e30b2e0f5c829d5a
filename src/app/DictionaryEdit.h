// The description-word dictionary on the windows' one-line edit: the routines of Wfkproc called with a ui::Edit.
// A window's key-press handler calls TrackDictionaryPrefix(edit, typed character) before the character reaches
// the edit, and filters its drop-down list of words by qj.TypedPrefix: these adapters keep the completion's typing
// state in the program-wide state (TypedText, TypedPrefix, WordStartPos, TypingActive, CaretPos), which the
// windows read and reset between key events.
#pragma once

#include <QChar>
#include <string_view>

#include "Wfkproc.h"
#include "ui/edit.h"

namespace ui {
class PhraseList;
}

// A ui::Edit seen by the dictionary routines.
class EditDictionaryBox : public DictionaryEditBox {
 public:
  explicit EditDictionaryBox(ui::Edit& edit) : edit_(edit) {}
  std::string text() const override;
  int caretPosition() const override;
  int maxLength() const override;
  void setText(const std::string& text) override;
  void setCaretPosition(int position) override;
  void setAutoSelect(bool on) override;
  void setFocus() override;

 private:
  ui::Edit& edit_;
};

// The typing state as the program-wide state holds it, and leaving it there.
DictionaryTypingState ProgramTypingState();
void LeaveTypingState(const DictionaryTypingState& typing);

void TrackDictionaryPrefix(ui::Edit& edit, QChar key);
void InsertDictionaryWord(ui::Edit& edit, std::string_view word);
void FinishDictionaryEdit(ui::Edit& edit);

// The phrase list of a description editor filtered to the phrases holding `prefix` with its blanks removed (letter
// case aside); an empty prefix hides the list. With more than two characters and phrases left the list is shown
// under the editor; with none left it is hidden and the editor keeps the focus.
void FilterDictionary(ui::Edit& editor, ui::PhraseList& list, std::string_view prefix);

// The phrase chosen in `list` (when there is one) put in place of the word typed in `editor`; the list hidden and
// the focus back in the editor.
void InsertChosenPhrase(ui::Edit& editor, ui::PhraseList& list);

// The completion ended without a choice: the editor's typed word finished and the list hidden.
void EndPhraseCompletion(ui::Edit& editor, ui::PhraseList& list);
