// The document window's phrase list: the dictionary of descriptions shared by the header and line descriptions.
#include "DocumentPhrases.h"

#include <QKeyEvent>
#include <QTreeView>

#include "DictionaryEdit.h"
#include "PhraseCompletion.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/named.h"
#include "ui/phraselist.h"

// Runs one phrase list for whichever description box is the current target. A key press updates
// the typed prefix in DescriptionKeyDown, its release filters or hides the list in
// DescriptionKeyUp, and Enter in the list sends the chosen phrase to target_. build must come
// before anything that touches the list, since DBGridSlowka is used without a null test.
void DocumentPhrases::build(QWidget* window) {
  DBGridSlowka = ui::named(new ui::PhraseList(window), "DBGridSlowka");
  DBGridSlowka->setPhraseField("DOPISZ");
  DBGridSlowka->view()->setObjectName("DBGridSlowkaView");
  DBGridSlowka->view()->installEventFilter(this);
  connect(DBGridSlowka, &ui::DataGrid::openRequested, this, ui::guard([this] { InsertChosenPhrase(); }));
}

void DocumentPhrases::open(const std::string& folder) {
  OpenYearPhrases(cdsSlowopisT, DM->DopisekT, folder, *DBGridSlowka);
}

void DocumentPhrases::close() {
  // The list lets go of the dataset before it is closed. A second call finds the dataset closed
  // and does nothing more.
  DBGridSlowka->setDataset(nullptr);
  if (cdsSlowopisT.isOpen()) cdsSlowopisT.close();
}

void DocumentPhrases::AddDescriptionPhrase(std::string_view text) {
  if (cdsSlowopisT.isOpen()) ::AddDescriptionPhrase(cdsSlowopisT, text);
}

void DocumentPhrases::Hide() { DBGridSlowka->hide(); }

bool DocumentPhrases::eventFilter(QObject* watched, QEvent* event) {
  if (watched != DBGridSlowka->view()) return false;
  bool used = false;
  if (event->type() == QEvent::KeyPress)
    ui::runGuarded([&] { used = PhraseListKeyDown(*static_cast<QKeyEvent*>(event)); });
  // Once the focus leaves the list it closes, wherever the focus goes.
  if (event->type() == QEvent::FocusOut && DBGridSlowka->isVisible()) DBGridSlowka->hide();
  return used;
}

bool DocumentPhrases::DescriptionKeyDown(const QKeyEvent& key, ui::Edit& box, const std::function<void()>& back,
                                         const std::function<void()>& onward, const std::function<void()>& insert) {
  const bool listShown = DBGridSlowka->isVisible();
  if (ui::keyModifiers(key) == Qt::NoModifier) {
    switch (key.key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (listShown) InsertChosenPhrase();
        else onward();
        return true;
      case Qt::Key_Escape: FinishDictionaryEdit(box); return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (listShown) DBGridSlowka->view()->setFocus(Qt::OtherFocusReason);
        else if (key.key() == Qt::Key_Up) back();
        else onward();
        return true;
      case Qt::Key_Insert:
        // An empty function means the box has no insert action, and the key goes on to the prefix
        // step.
        if (!insert) break;
        insert();
        return true;
      default: break;
    }
  }
  // Keys without text, such as Shift alone, leave the prefix as it is. The false below lets the
  // box receive the character itself.
  if (!key.text().isEmpty()) TrackDictionaryPrefix(box, key.text().at(0));
  return false;
}

void DocumentPhrases::DescriptionKeyUp(ui::Edit& box) {
  if (!cdsSlowopisT.isOpen()) return;
  const std::string prefix = UpperCasePolish(qj.TypedPrefix);
  // An empty prefix hides the list instead of offering all phrases.
  if (prefix.empty()) DBGridSlowka->hide();
  else FilterPhraseList(box, prefix);
}

void DocumentPhrases::FilterPhraseList(ui::Edit& box, const std::string& prefix) {
  FilterDictionary(box, *DBGridSlowka, prefix);
}

bool DocumentPhrases::PhraseListKeyDown(const QKeyEvent& key) {
  if (ui::isEnterKey(key)) {
    InsertChosenPhrase();
    return true;
  }
  if (key.key() == Qt::Key_Escape) {
    EndPhraseCompletion();
    return true;
  }
  return false;
}

void DocumentPhrases::InsertChosenPhrase() {
  // The leading :: picks the free function; the plain name would mean this method, which takes no
  // arguments.
  if (target_) ::InsertChosenPhrase(*target_, *DBGridSlowka);
  else DBGridSlowka->hide();
}

void DocumentPhrases::EndPhraseCompletion() {
  if (target_) ::EndPhraseCompletion(*target_, *DBGridSlowka);
  else DBGridSlowka->hide();
}
