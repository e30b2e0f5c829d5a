// The settings dialog's journals tab.
#include "SettingsJournalsTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "YearConstants.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/named.h"

namespace {

// Builds the journals page and carries out adding, renaming and deleting on the data module's
// journal table. The constructor only makes and binds the controls; connectControls then ties
// buttons, grid signals and key filters to the same four handlers, so a key and its button follow
// one path. Adding and deleting first post what is pending in the shared data source and stop if
// that is refused. Renaming has no step of its own: the bound edit holds the text until it is
// posted. Journals numbered below 1 are guarded in the key filter as well as in the handlers.
const char* const JournalsCaption = "Uwaga !";

}  // namespace

SettingsJournalsTab::SettingsJournalsTab(ui::PageControl* pages, ui::DataSource& journals, SettingsTabSide& side)
    : journalSource_(journals), side_(side) {
  QWidget* tab2 = pages->addPage("TabSheet2", QString::fromUtf8("&2  Dzienniki    "));
  GridDziennik = settings::grid(tab2, "GridDziennik", DM->DziennikT,
                                {ui::GridColumn("Numer", QString::fromUtf8("Nr"), 50),
                                 ui::GridColumn("Nazwadz", QString::fromUtf8("Nazwa dziennika"), 320)});
  DBLabelNumer = new ui::DBLabel(tab2);
  DBLabelNumer->setObjectName("DBLabelNumer");
  DBLabelNumer->setDataSource(&journalSource_);
  DBLabelNumer->setDataField("Numer");
  DBEditNazwadz = new ui::DBEdit(tab2);
  DBEditNazwadz->setObjectName("DBEditNazwadz");
  DBEditNazwadz->setUpperCase(true);
  DBEditNazwadz->setDataSource(&journalSource_);
  DBEditNazwadz->setDataField("Nazwadz");
  BtnDodajDz = ui::button(tab2, "BtnDodajDz", "Dodaj", "Dodaj nową pozycję dziennika");
  BtnEdytujDz = ui::button(tab2, "BtnEdytujDz", "Edytuj", "Edytuj dane ");
  BtnZapiszDz = ui::button(tab2, "BtnZapiszDz", "Zapisz", "Zapisz zmiany");
  BtnUsunDz = ui::button(tab2, "BtnUsunDz", "Usuń", "Usuń pozycję dziennika");
  auto* group = new QGroupBox(QString::fromUtf8("Dzienniki księgowe"), tab2);
  auto* fields = new QGridLayout;
  fields->addWidget(settings::buddyLabel("Nr dziennika", DBLabelNumer), 0, 0);
  fields->addWidget(DBLabelNumer, 0, 1);
  fields->addWidget(settings::buddyLabel("Opis dziennika - dotyczy wydruku wybranego dziennika", DBEditNazwadz), 1, 0,
                    1, 2);
  fields->addWidget(DBEditNazwadz, 2, 0, 1, 2);
  fields->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnDodajDz, BtnEdytujDz, BtnZapiszDz, BtnUsunDz}) buttons->addWidget(b);
  buttons->addStretch();
  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  right->addLayout(buttons);
  right->addStretch();
  auto* inner = new QHBoxLayout(group);
  inner->addWidget(GridDziennik, 3);
  inner->addLayout(right, 2);
  (new QVBoxLayout(tab2))->addWidget(group);
}

// To be called once, after the constructor: a second call would connect every handler twice. The
// lambdas hold `this`, so the tab must live as long as the window can still raise these signals.
void SettingsJournalsTab::connectControls(QWidget* window) {
  // Having the window as context ends these connections when it is destroyed.
  const auto click = [window](QPushButton* b, std::function<void()> handler) {
    QObject::connect(b, &QAbstractButton::clicked, window, ui::guard(std::move(handler)));
  };
  click(BtnDodajDz, [this] { BtnDodajDzClick(); });
  click(BtnEdytujDz, [this] { BtnEdytujDzClick(); });
  click(BtnZapiszDz, [this] { BtnZapiszDzClick(); });
  click(BtnUsunDz, [this] { BtnUsunDzClick(); });
  // Enter edits, Insert or "+" adds, Delete deletes, a double click edits, F1 helps.
  settings::connectGrid(
      GridDziennik, window, [this] { BtnEdytujDzClick(); }, [this] { BtnDodajDzClick(); },
      [this] { BtnUsunDzClick(); });
  GridDziennik->view()->installEventFilter(this);
  DBEditNazwadz->installEventFilter(this);
}

// Returning true swallows the event, so the control never sees it; whatever is not dealt with here
// goes on to the control as usual.
bool SettingsJournalsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // Only the bare F1 asks for help; with Shift, Ctrl or Alt held the key goes on to the grid.
    if (watched == GridDziennik->view() && k == Qt::Key_F1 && ui::keyModifiers(*key) == Qt::NoModifier) {
      ui::runGuarded([this] { side_.BtnPomocClick(); });
      return true;
    }
    // The default journal is tested before Enter. With journal 0 current a letter or Enter gives
    // true and is swallowed, so nothing is typed or saved, while Tab gives false and leaves the
    // edit. With journal 3 current the test fails and Enter saves the name.
    if (watched == DBEditNazwadz) {
      // The name of the default journal cannot be changed: its edit takes no key but those that leave it.
      if (DefaultJournalCurrent()) return k != Qt::Key_Tab && k != Qt::Key_Backtab;
      if (ui::isEnterKey(k)) {
        ui::runGuarded([this] { BtnZapiszDzClick(); });
        return true;
      }
    }
  } else if (event->type() == QEvent::ContextMenu && watched == DBEditNazwadz && DefaultJournalCurrent()) {
    return true;  // no pasting into the default journal's name either
  }
  return QObject::eventFilter(watched, event);
}

bool SettingsJournalsTab::DefaultJournalCurrent() const {
  const db::Table& d = DM->DziennikT;
  // The order matters: the number is read only once the table is known to be open and on a row.
  // Number 0 gives true, number 1 gives false; a closed or empty table also gives true, which
  // locks the name edit when there is nothing to name.
  return !d.isOpen() || d.recNo() == 0 || d.field("Numer").asInteger() < 1;
}

std::optional<std::string> SettingsJournalsTab::DocumentOfJournalInYear(long long journal) const {
  // Every header of the year counts, whatever month or search the journal view shows: a cursor of our own.
  if (DM->cdsNotyRejT.isOpen()) {
    db::Dataset headers;
    headers.cloneCursor(DM->cdsNotyRejT);
    return DocumentOfJournal(headers, journal);
  }
  // With the data module's headers closed, the year's table is opened from its folder just for
  // this search and goes away with the local variable.
  db::Table headers(YearFolderPath(), "Rejestrqj.db");
  // A header table that cannot be read raises its error at the opening: a journal is never called unused then.
  if (headers.fileState() == db::Table::FileState::Missing) return std::nullopt;
  headers.open("");
  return DocumentOfJournal(headers, journal);
}

void SettingsJournalsTab::BtnDodajDzClick() {
  db::Table& d = DM->DziennikT;
  // The pending name of the current journal is posted before the cursor moves to a new row; if
  // that is refused, nothing is added.
  if (!d.isOpen() || !journalSource_.post()) return;
  // The number is found before the append, while the new row without a number is not yet in the
  // table.
  const int number = FirstFreeJournalNumber(d);
  d.append();
  d.setField("Numer", number);
  // The row is stored with its number alone. Its name is typed afterwards in the edit that gets
  // the focus, and is stored by the next post.
  d.post();
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void SettingsJournalsTab::BtnEdytujDzClick() {
  const db::Table& d = DM->DziennikT;
  // This must come before the default journal test, which is also true for a closed or empty table
  // and would then warn about an entry that does not exist.
  if (!d.isOpen() || d.recNo() == 0) return;
  if (DefaultJournalCurrent()) {
    ShowWarning(JournalsCaption, "Nie można zmieniać domyślnego zapisu.");
    GridDziennik->view()->setFocus(Qt::OtherFocusReason);
    return;
  }
  DBEditNazwadz->setFocus(Qt::OtherFocusReason);
}

void SettingsJournalsTab::BtnZapiszDzClick() {
  // Nothing depends on the outcome of the post here, so its result is not looked at.
  if (DM->DziennikT.isOpen()) journalSource_.post();
}

void SettingsJournalsTab::BtnUsunDzClick() {
  db::Table& d = DM->DziennikT;
  // Posting first means that the number checked and the name shown in the question below are those
  // of the stored row, not of a half-finished edit.
  if (!d.isOpen() || d.recNo() == 0 || !journalSource_.post()) return;
  const long long number = d.field("Numer").asInteger();
  if (number <= 0) {
    ShowWarning(JournalsCaption, "Nie można kasować domyślnego zapisu.");
    return;
  }
  // One document header booked in the journal is enough to keep it; the warning names that
  // document so the user can find it.
  if (const auto document = DocumentOfJournalInYear(number)) {
    ShowWarning(JournalsCaption,
                "Nie można kasować wybranego dziennika.\r\rIstnieje zapis tego dziennika w dowodzie : " + *document +
                    "\rOdksięguj i zmień numer dziennika w tym dowodzie i wówczas można"
                    "\rkasować pozycję dziennika o ile nie występuje w innych dowodach.");
    return;
  }
  // The question comes last, when both refusals are past, so the user is never asked about a
  // journal that has to stay.
  if (AskYesNo(JournalsCaption,
               "Kasowanie pozycji w zbiorze.\r\rOpis dziennika : " + d.field("Nazwadz").asString() +
                   "\rNumer : " + std::to_string(number),
               ui::Icon::Warning))
    d.remove();
}
