// The settings dialog's phrases tab.
#include "SettingsPhrasesTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "Messages.h"
#include "QJ_DM.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/named.h"

namespace {

// Builds the page of ready phrases and carries out adding, editing and deleting on the data
// module's phrase table. The constructor makes and binds the controls, and connectControls then
// ties buttons, grid signals and keys to shared handlers. The phrase is typed straight into the
// bound edit and stays pending in the shared data source until it is posted. Adding and deleting
// post it first and stop if that is refused. The last phrase is never deleted here.
const char* const PhrasesCaption = "Uwaga !";

}  // namespace

SettingsPhrasesTab::SettingsPhrasesTab(ui::PageControl* pages, ui::DataSource& phrases, SettingsTabSide& side)
    : phraseSource_(phrases), side_(side) {
  QWidget* tab3 = pages->addPage("TabSheet3", QString::fromUtf8("&3 Podpowiedzi  "));
  GridDopisz =
      settings::grid(tab3, "GridDopisz", DM->DopisekT, {ui::GridColumn("DOPISZ", QString::fromUtf8("Dopisz"), 340)});
  DBEditDopisz = new ui::DBEdit(tab3);
  DBEditDopisz->setObjectName("DBEditDopisz");
  DBEditDopisz->setUpperCase(true);
  DBEditDopisz->setDataSource(&phraseSource_);
  DBEditDopisz->setDataField("DOPISZ");
  BtnDodajOp = ui::button(tab3, "BtnDodajOp", "Dodaj", "Dodaj nowy opis");
  BtnEdytujOp = ui::button(tab3, "BtnEdytujOp", "Edytuj", nullptr);
  BtnZapiszOp = ui::button(tab3, "BtnZapiszOp", "Zapisz", nullptr);
  BtnUsunOp = ui::button(tab3, "BtnUsunOp", "Usuń", "Kasuj opis");
  auto* group = new QGroupBox(QString::fromUtf8("Podpowiedzi - szybkie pisanie"), tab3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnDodajOp, BtnEdytujOp, BtnZapiszOp, BtnUsunOp}) buttons->addWidget(b);
  buttons->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(settings::buddyLabel(" Opis ", DBEditDopisz));
  right->addWidget(DBEditDopisz);
  right->addLayout(buttons);
  right->addStretch();
  auto* inner = new QHBoxLayout(group);
  inner->addWidget(GridDopisz, 3);
  inner->addLayout(right, 2);
  (new QVBoxLayout(tab3))->addWidget(group);
}

// To be called once, after the constructor, since each call adds its connections again. The
// lambdas hold `this`, so the tab must not go before the window's controls stop raising signals.
void SettingsPhrasesTab::connectControls(QWidget* window) {
  const auto click = [window](QPushButton* b, std::function<void()> handler) {
    QObject::connect(b, &QAbstractButton::clicked, window, ui::guard(std::move(handler)));
  };
  click(BtnDodajOp, [this] { BtnDodajOpClick(); });
  click(BtnEdytujOp, [this] { BtnEdytujOpClick(); });
  click(BtnZapiszOp, [this] { BtnZapiszOpClick(); });
  click(BtnUsunOp, [this] { BtnUsunOpClick(); });
  // Enter edits, Insert or "+" adds, Delete deletes, a double click edits, F1 helps.
  settings::connectGrid(
      GridDopisz, window, [this] { BtnEdytujOpClick(); }, [this] { BtnDodajOpClick(); }, [this] { BtnUsunOpClick(); });
  // The filter sits on the view inside the grid, which is what receives the keys; on the grid
  // itself it would miss F1.
  GridDopisz->view()->installEventFilter(this);
  DBEditDopisz->installEventFilter(this);
}

bool SettingsPhrasesTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (watched == GridDopisz->view() && k == Qt::Key_F1 && ui::keyModifiers(*key) == Qt::NoModifier) {
      ui::runGuarded([this] { side_.BtnPomocClick(); });
      return true;
    }
    // Enter in the edit does the same as the save button and is swallowed, so it does not go on to
    // the edit.
    if (watched == DBEditDopisz && ui::isEnterKey(k)) {
      ui::runGuarded([this] { BtnZapiszOpClick(); });
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SettingsPhrasesTab::BtnDodajOpClick() {
  db::Table& p = DM->DopisekT;
  // The phrase being edited is posted before the cursor leaves its row; if it is refused, no new
  // row is begun.
  if (!p.isOpen() || !phraseSource_.post()) return;
  p.append();
  try {
    // The new row is stored while still empty, and its text is typed afterwards in the edit. So
    // two additions in a row without typing would make two empty phrases, which the table refuses.
    p.post();
  } catch (...) {
    p.cancel();  // an empty phrase is there already: refused once, nothing left pending
    // Thrown on so that the guard around the handler still learns of the refusal; the lines that
    // move the focus to the edit are then skipped.
    throw;
  }
  DBEditDopisz->setEnabled(true);
  DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void SettingsPhrasesTab::BtnEdytujOpClick() {
  // Putting the focus in the edit is all that is needed: typing there changes the current phrase.
  if (DM->DopisekT.isOpen()) DBEditDopisz->setFocus(Qt::OtherFocusReason);
}

void SettingsPhrasesTab::BtnZapiszOpClick() {
  if (DM->DopisekT.isOpen()) phraseSource_.post();
}

void SettingsPhrasesTab::BtnUsunOpClick() {
  db::Table& p = DM->DopisekT;
  if (!p.isOpen() || !phraseSource_.post()) return;
  // At least one phrase stays in the table: with two rows one may go, with one row the warning is
  // shown. The count is taken after the post above, so it includes a row just stored.
  if (p.recordCount() <= 1) {
    ShowWarning(PhrasesCaption, "Nie można kasować zapisu.");
    return;
  }
  // The phrase is quoted from the row as posted above, so the question shows the very text that
  // will be deleted.
  if (AskYesNo(PhrasesCaption, "Kasowanie pozycji w zbiorze.\r\rOpis : " + p.field("DOPISZ").asString(),
               ui::Icon::Warning))
    p.remove();
}
