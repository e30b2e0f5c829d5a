// The document window's descriptions: the line description editor in place of the bound description, the header
// description, the keys of both and the phrase list they share (the year's Dopisz.db), filtered as the user types.
#include <QKeyEvent>
#include <QTreeView>

#include "DictionaryEdit.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

namespace {

// Window painting suspended while controls swap places.
class PaintingSuspended {
 public:
  explicit PaintingSuspended(QWidget& w) : w_(w) { w_.setUpdatesEnabled(false); }
  ~PaintingSuspended() { w_.setUpdatesEnabled(true); }

 private:
  QWidget& w_;
};

}  // namespace

// ---- descriptions and phrases ----------------------------------------------------------------------------------

void TODowRRH::ShowLineDescriptionEditor() {
  PaintingSuspended frozen(*this);
  const db::Dataset& lines = DM->cdsNotyT;
  const std::string opis = lines.isEmpty() ? std::string() : lines.field("OPIS").asString();
  edtSlowka2->setText(opis.empty() ? edtSlowka->text() : qs(opis));
  cxDBDopisek->setVisible(false);
  edtSlowka2->setVisible(true);
  BtnOpis2->setVisible(true);
  LayBtnOpis2->setVisible(true);
}

void TODowRRH::GridEnter() {
  if (!qj.EditAllowed) return;
  DBGridSlowka->hide();
  PhraseTarget = PhraseTargetKind::None;
  PaintingSuspended frozen(*this);
  cxDBDopisek->setVisible(true);
  edtSlowka2->setVisible(false);
  BtnOpis2->setVisible(false);
  LayBtnOpis2->setVisible(false);
}

void TODowRRH::LineDescriptionEnter() {
  edtSlowka2->deselect();
  edtSlowka2->setCursorPosition(edtSlowka2->text().size());
  PhraseTarget = PhraseTargetKind::Line;
}

void TODowRRH::LineDescriptionExit() {
  CarriedLineText = utf8(edtSlowka2->text());
  db::Dataset& lines = DM->cdsNotyT;
  // Passed through while a refused amount takes the focus back: that line stays unposted.
  if (amountRefused_ || lines.isEmpty() || lines.field("OPIS").asString() == CarriedLineText) return;
  if (!lines.editing()) lines.edit();
  lines.setField("OPIS", db::Value(CarriedLineText));
  lines.post();
}

bool TODowRRH::LineDescriptionKeyDown(const QKeyEvent& key) {
  return DescriptionKeyDown(
      key, *edtSlowka2, [this] { cxEKWOTA->setFocus(Qt::BacktabFocusReason); }, [this] { FocusGrid(); },
      [this] { NowyRekBtnClick(); });
}

bool TODowRRH::LineDopisekKeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) != Qt::NoModifier) return false;
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
    FocusGrid();
    return true;
  }
  return false;
}

void TODowRRH::HeaderDescriptionEnter() {
  edtSlowka->deselect();
  edtSlowka->setCursorPosition(edtSlowka->text().size());
  PhraseTarget = PhraseTargetKind::Header;
}

void TODowRRH::HeaderDescriptionExit() { qj.DescriptionText = utf8(edtSlowka->text()); }

bool TODowRRH::HeaderDescriptionKeyDown(const QKeyEvent& key) {
  const auto onward = [this] {
    if (LayDziennik->isVisible()) cxDBLookupComboBoxDz->setFocus(Qt::TabFocusReason);
    else FocusGrid();
  };
  return DescriptionKeyDown(key, *edtSlowka, [this] { keys_->movePrevious(edtSlowka); }, onward, {});
}

// The keys both description boxes share: Enter takes the chosen phrase while the phrase list shows, else goes on;
// Up and Down go into the list while it shows, else back and on; Esc ends the dictionary edit; Insert runs
// `insert` where a box has it. Any other key's character goes to the dictionary's typed prefix.
bool TODowRRH::DescriptionKeyDown(const QKeyEvent& key, ui::Edit& box, const std::function<void()>& back,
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
        if (!insert) break;
        insert();
        return true;
      default: break;
    }
  }
  if (!key.text().isEmpty()) TrackDictionaryPrefix(box, key.text().at(0));
  return false;
}

void TODowRRH::DescriptionKeyUp(ui::Edit& box) {
  if (!cdsSlowopisT.isOpen()) return;
  const std::string prefix = UpperCasePolish(qj.TypedPrefix);
  if (prefix.empty()) DBGridSlowka->hide();
  else FilterPhraseList(box, prefix);
}

void TODowRRH::FilterPhraseList(ui::Edit& box, const std::string& prefix) {
  FilterDictionary(box, *DBGridSlowka, prefix);
}

ui::Edit* TODowRRH::PhraseBox() const {
  switch (PhraseTarget) {
    case PhraseTargetKind::Header: return edtSlowka;
    case PhraseTargetKind::Line: return edtSlowka2;
    default: return nullptr;
  }
}

bool TODowRRH::PhraseListKeyDown(const QKeyEvent& key) {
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

void TODowRRH::InsertChosenPhrase() {
  if (ui::Edit* box = PhraseBox()) ::InsertChosenPhrase(*box, *DBGridSlowka);
  else DBGridSlowka->hide();
}

void TODowRRH::EndPhraseCompletion() {
  if (ui::Edit* box = PhraseBox()) ::EndPhraseCompletion(*box, *DBGridSlowka);
  else DBGridSlowka->hide();
}
