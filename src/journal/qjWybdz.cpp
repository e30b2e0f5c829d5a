// The journal choice: the list of the year's journals and the hand-over of the one shown.
#include "qjWybdz.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;

// Number 7 gives "  7 | " before the name. A number of four or more digits isn't cut, it only
// shifts the bar to the right. JournalNoOfItem turns the text back into the number, so the two
// must keep the same bar.
std::string JournalItemText(int number, std::string_view name) {
  std::string no = std::to_string(number);
  if (no.size() < 3) no.insert(0, 3 - no.size(), ' ');
  return no + " | " + std::string(name);
}

// Only the text before the first bar is read, so a bar inside the name does no harm: "  7 | A|B"
// gives 7. Empty text, as from an empty list, gives 0.
int JournalNoOfItem(std::string_view item) {
  const std::size_t bar = item.find('|');
  std::string_view head = item.substr(0, bar == std::string_view::npos ? item.size() : bar);
  while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
  while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  const auto n = text::parseInt(head);
  return n ? static_cast<int>(*n) : 0;
}

TOWybdzH::TOWybdzH(QWidget* owner) : ui::ModalForm("TOWybdzH", owner) {
  setWindowTitle(qs("Wybór numeru dziennika"));
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(qs("Lista dzienników zgodna z ustawieniami programu <F8>                      "), this);
  Label1->setObjectName("Label1");
  cxComboBox1 = new ui::ListCombo(this);
  cxComboBox1->setObjectName("cxComboBox1");
  cxComboBox1->setDeleteActsAsEnter(true);
  cxComboBox1->setMinimumWidth(300);
  // The numbers right-aligned in three characters line up in a font of fixed width.
  cxComboBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  cxDBLabel1 = new QLabel(this);
  cxDBLabel1->setObjectName("cxDBLabel1");
  cxDBLabel1->setToolTip(qs("Nazwa dziennika-patrz ustawienia programu"));
  CancelBtn = new QPushButton(qs("&Dalej"), this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setToolTip(qs("Kontynuuj procedurę"));
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(cxComboBox1, 1, 0, 1, 2);
  grid->addWidget(cxDBLabel1, 2, 0, 1, 2);
  grid->addWidget(CancelBtn, 3, 1);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  cxComboBox1->installEventFilter(this);
  connect(cxComboBox1, &QComboBox::currentTextChanged, this, [this] { cxComboBox1PropertiesChange(); });
}

// Fills the list from the shared table DM->DziennikT, which then stays open until FormClose,
// because each change of the choice looks up its row there.
void TOWybdzH::FormCreate() {
  db::Table& journals = DM->DziennikT;
  journals.close();
  SetTableFolder(journals, YearFolderPath());
  journals.open("");
  // The first item added to an empty box becomes current and would signal a change, and the
  // handler would then move the cursor this loop is walking. The block lasts to the end of the
  // method.
  const QSignalBlocker block(cxComboBox1);
  for (journals.first(); !journals.eof(); journals.next())
    cxComboBox1->addItem(qs(
        JournalItemText(static_cast<int>(journals.field("Numer").asInteger()), journals.field("Nazwadz").asString())));
  journals.first();
  if (cxComboBox1->count() > 0) cxComboBox1->setCurrentIndex(0);
  // Called by hand, since the signals are still blocked and setCurrentIndex can't reach the
  // handler. It puts the table on the row of the item shown and fills the label.
  cxComboBox1PropertiesChange();
}

// Keeps the table's cursor on the journal shown in the box; FormClose relies on this when it takes
// the name. A cursor at the end of the table counts as no journal and empties the label.
void TOWybdzH::cxComboBox1PropertiesChange() {
  db::Table& journals = DM->DziennikT;
  if (!journals.isOpen()) return;
  journals.locate("Numer",
                  db::Value(static_cast<long long>(JournalNoOfItem(cxComboBox1->currentText().toStdString()))));
  cxDBLabel1->setText(qs(journals.eof() ? std::string() : journals.field("Nazwadz").asString()));
}

// The number comes from the box's text and the name from the table's current row, so the name has
// to be read before the table is closed. With no journals the result is 0 and an empty name.
void TOWybdzH::FormClose() {
  db::Table& journals = DM->DziennikT;
  qj.JournalNo = JournalNoOfItem(cxComboBox1->currentText().toStdString());
  qj.JournalName = journals.isOpen() && !journals.eof() ? journals.field("Nazwadz").asString() : std::string();
  journals.close();
}

// Returning true swallows the key, so the box doesn't change its item on a plain Up or Down. Keys
// pressed with Alt go on to the base class and the box.
bool TOWybdzH::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxComboBox1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers() & Qt::AltModifier;
    // With the list closed: Enter and Down go on as Tab, Up keeps the focus in the box.
    if (!alt && (ui::isEnterKey(*key) || key->key() == Qt::Key_Down)) {
      focusNextChild();
      return true;
    }
    if (!alt && key->key() == Qt::Key_Up) return true;
  }
  return ui::ModalForm::eventFilter(watched, event);
}

void ShowTOWybdzH(QWidget* owner) {
  auto window = ui::create<TOWybdzH>(owner);
  ui::host().showModal(*window);
}
