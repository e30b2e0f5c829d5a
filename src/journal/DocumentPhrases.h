// The phrase list of the document window: the year's description phrases (Dopisz.db) under the header
// description or the line description being typed, filtered by what is typed from the third character, a phrase
// taken with Enter or a double click, and the keys both description boxes share. The header panel and the line
// editor each hand it their box when it is entered; the window opens and closes the phrases with the document.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

#include "db/dataset.h"

class QKeyEvent;
class QWidget;

namespace ui {
class Edit;
class PhraseList;
}  // namespace ui

class DocumentPhrases : public QObject {
 public:
  DocumentPhrases() = default;

  // The list (hidden) on `window`.
  void build(QWidget* window);
  // The phrases of Dopisz.db in `folder` opened under the list; an unreadable table is reported, not thrown.
  void open(const std::string& folder);
  // The phrases closed and the list emptied.
  void close();

  // Adds a phrase to the description dictionary (cut to 40, a case-insensitive duplicate ignored).
  void AddDescriptionPhrase(std::string_view text);
  // The box a chosen phrase goes into (nullptr: none); set when a description box is entered or the grid is.
  void SetTarget(ui::Edit* box) { target_ = box; }
  void Hide();

  // The keys both description boxes share: Enter takes the chosen phrase while the list shows, else goes on;
  // Up and Down go into the list while it shows, else back and on; Esc ends the dictionary edit; Insert runs
  // `insert` where a box has it. Any other key's character goes to the dictionary's typed prefix.
  bool DescriptionKeyDown(const QKeyEvent& key, ui::Edit& box, const std::function<void()>& back,
                          const std::function<void()>& onward, const std::function<void()>& insert);
  // After a key in a description box: the list filtered by the typed prefix, or hidden.
  void DescriptionKeyUp(ui::Edit& box);
  // The phrase list filtered by `prefix` under `box`: shown from the third character, hidden when nothing matches.
  void FilterPhraseList(ui::Edit& box, const std::string& prefix);

  db::Dataset cdsSlowopisT;                // the description phrases of Dopisz.db
  ui::PhraseList* DBGridSlowka = nullptr;  // the phrase list (hidden)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PhraseListKeyDown(const QKeyEvent& key);
  void InsertChosenPhrase();
  void EndPhraseCompletion();

  ui::Edit* target_ = nullptr;
};
