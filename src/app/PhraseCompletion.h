// The phrase completion of a description editor, a part that a window owns: while the user types into the editor,
// the window's phrase list is shown under it filtered to the phrases holding the word being typed; Enter takes the
// chosen phrase, Down and Up go into the list, Esc ends the completion. With the list hidden, Enter, Down and Up do
// what the window gives for them. The part watches the editor's and the list's keys itself, and the list's double
// click. The typing state is the program-wide one of DictionaryEdit.h.
#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace db {
class Dataset;
class Table;
}  // namespace db
namespace ui {
class Edit;
class PhraseList;
}  // namespace ui

class PhraseCompletion : public QObject {
 public:
  // What the editor's keys do while the list is hidden.
  struct Moves {
    std::function<void()> enter;  // Enter
    std::function<void()> down;   // Down
    std::function<void()> up;     // Up; none: Up is left to the editor
    bool altEnterPasses = false;  // Alt+Enter is left to the editor (it neither takes a phrase nor moves on)
  };

  // `phrases` is the list's dataset: while it is closed the list is not filtered.
  PhraseCompletion(ui::Edit& editor, ui::PhraseList& list, const db::Dataset& phrases, Moves moves, QObject* parent);

  // The chosen phrase put in place of the typed word; the list hidden, the focus back in the editor.
  void insertChosen();
  // The completion ended without a choice.
  void end();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool editorKeyDown(const QKeyEvent& key);
  void editorKeyUp();
  bool listKeyDown(int key);

  ui::Edit& editor_;
  ui::PhraseList& list_;
  const db::Dataset& phrases_;
  Moves moves_;
};

// The year's description phrases opened for a window's phrase list: `table` (of Dopisz.db) located in `folder` and
// opened in `phrases` in the phrases' order, the list showing them. A table that cannot be read is reported and
// leaves `phrases` closed: the description can still be edited without them. True when open.
bool OpenYearPhrases(db::Dataset& phrases, db::Table& table, const std::string& folder, ui::PhraseList& list);
