// The phrase completion of a description editor: the keys of the editor and of its phrase list.
#include "PhraseCompletion.h"

#include <QKeyEvent>
#include <QTreeView>

#include "DictionaryEdit.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/phraselist.h"

// Joins a text editor and a phrase list by watching the key events of both. A key press in the
// editor adds to the typed prefix kept in program-wide state, and the following release filters
// the list by that prefix; Enter or a double click inserts the chosen phrase and Esc ends the
// completion. The object keeps references only, so the editor, the list and the dataset must
// outlive its use.
PhraseCompletion::PhraseCompletion(ui::Edit& editor, ui::PhraseList& list, const db::Dataset& phrases, Moves moves,
                                   QObject* parent)
    : QObject(parent), editor_(editor), list_(list), phrases_(phrases), moves_(std::move(moves)) {
  editor_.installEventFilter(this);
  list_.view()->installEventFilter(this);
  connect(&list_, &ui::DataGrid::openRequested, this, ui::guard([this] { insertChosen(); }));
}

void PhraseCompletion::insertChosen() { InsertChosenPhrase(editor_, list_); }

void PhraseCompletion::end() { EndPhraseCompletion(editor_, list_); }

// Returning true swallows the event, so the widget never sees that key. Releases are always passed
// on, and are acted on only while the editor has the focus, as the press may have moved it
// elsewhere.
bool PhraseCompletion::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  bool used = false;
  if (watched == &editor_) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = editorKeyDown(*static_cast<QKeyEvent*>(event)); });
    if (type == QEvent::KeyRelease && editor_.hasFocus()) ui::runGuarded([this] { editorKeyUp(); });
  } else if (watched == list_.view()) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = listKeyDown(static_cast<QKeyEvent*>(event)->key()); });
  }
  return used;
}

bool PhraseCompletion::editorKeyDown(const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  const bool listShown = list_.isVisible();
  const auto intoList = [this] { list_.view()->setFocus(Qt::OtherFocusReason); };
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With altEnterPasses off, Alt+Enter acts like plain Enter.
      if (alt && moves_.altEnterPasses) return false;
      if (listShown) insertChosen();
      else moves_.enter();
      return true;
    case Qt::Key_Down:
      if (alt) return false;
      if (listShown) intoList();
      else moves_.down();
      return true;
    case Qt::Key_Up:
      // An empty `up` must be caught here, because calling an empty std::function throws. `enter`
      // and `down` are called without such a test, so the window has to supply both.
      if (alt || (!listShown && !moves_.up)) return false;
      if (listShown) intoList();
      else moves_.up();
      return true;
    case Qt::Key_Escape: end(); return true;
    default: break;
  }
  // Keys that carry no text, such as Shift or the arrows, leave the prefix alone. The false below
  // lets the character still reach the editor.
  if (!key.text().isEmpty()) TrackDictionaryPrefix(editor_, key.text().at(0));
  return false;
}

void PhraseCompletion::editorKeyUp() {
  if (phrases_.isOpen()) FilterDictionary(editor_, list_, UpperCasePolish(qj.TypedPrefix));
}

// Other keys stay with the view, so the arrows go on moving through the list.
bool PhraseCompletion::listKeyDown(int key) {
  if (ui::isEnterKey(key)) {
    insertChosen();
    return true;
  }
  if (key == Qt::Key_Escape) {
    end();
    return true;
  }
  return false;
}

bool OpenYearPhrases(db::Dataset& phrases, db::Table& table, const std::string& folder, ui::PhraseList& list) {
  table.setLocation(folder, table.fileName());
  phrases.setProvider(table);
  phrases.setIndexFieldNames("DOPISZ");
  try {
    phrases.open();
  } catch (...) {
    ui::handleException(std::current_exception());
    return false;
  }
  list.setPhraseField("DOPISZ");
  // The list gets the dataset only after a successful open; after a failure it keeps what it had.
  list.setDataset(&phrases);
  return true;
}
