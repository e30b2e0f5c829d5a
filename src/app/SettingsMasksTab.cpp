// The settings dialog's account masks tab.
#include "SettingsMasksTab.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "QJ_DM.h"
#include "ui/application.h"
#include "ui/focushighlight.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

// The next control after `from` that the Tab key would reach.
void focusNextSettingsControl(QWidget* from) {
  // The focus chain is a ring, so the walk ends when it comes back to `from`, and the focus then
  // stays where it was. The bit test takes a StrongFocus control, which includes the Tab bit, and
  // passes over a ClickFocus one. The visibility test skips controls on pages not shown.
  for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == from->window()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

}  // namespace

SettingsMasksTab::SettingsMasksTab(ui::PageControl* pages, ui::DataSource& masks) {
  QWidget* tab5 = pages->addPage("TabSheet5", QString::fromUtf8("&5 Grupy kont - maski"));
  GridMaski = settings::grid(tab5, "GridMaski", DM->KontaMaskiGrT,
                             {ui::GridColumn("Grkont", QString::fromUtf8("Grupa kont"), 90),
                              ui::GridColumn("NrMaski", QString::fromUtf8("Nr Maski"), 80),
                              ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  GridMaski->setNavigatorVisible(false);
  // The choice is filled from the table of masks but is not bound to the class row:
  // GridMaskiRowChanged sets its key from the row and cxLookupMaskaChosen writes the key back. The
  // label beside it is bound, through `masks`.
  cxLookupMaska = new ui::LookupCombo(tab5);
  cxLookupMaska->setObjectName("cxLookupMaska");
  cxLookupMaska->setToolTip(QString::fromUtf8("Maska konta"));
  cxLookupMaska->setListDataset(&DM->KontaMaskiT);
  cxLookupMaska->setListColumns({ui::GridColumn("NrMaski", QString::fromUtf8("Nr"), 40),
                                 ui::GridColumn("Maska", QString::fromUtf8("Maska"), 200)});
  cxLookupMaska->setKeyField("NrMaski");
  cxLookupMaska->setFixedWidth(cxLookupMaska->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
  DBLabelMaska = new ui::DBLabel(tab5);
  DBLabelMaska->setObjectName("DBLabelMaska");
  DBLabelMaska->setDataSource(&masks);
  DBLabelMaska->setDataField("Maska");
  auto* group = new QGroupBox(
      QString::fromUtf8("Grupy kont - MASKI      grupa tj. pierwszy znak symbolu konta - np. grupa 0 to konta 010 / "
                        "011 ..."),
      tab5);
  auto* choice = new QGridLayout;
  choice->addWidget(settings::buddyLabel("Zmień maskę konta", cxLookupMaska), 0, 0);
  choice->addWidget(cxLookupMaska, 0, 1);
  choice->addWidget(DBLabelMaska, 0, 2);
  choice->setColumnStretch(3, 1);
  auto* legend = settings::buddyLabel(
      "Znaki w masce konta oznaczają : | 9-znak cyfry  | - | X-znak alfanumeryczny (cyfry lub "
      "litery) |");
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(GridMaski, 1);
  inner->addWidget(legend);
  inner->addLayout(choice);
  (new QVBoxLayout(tab5))->addWidget(group);
}

SettingsMasksTab::~SettingsMasksTab() {
  // The table holds a pointer to a member of this tab, so the watch must be taken off before the
  // tab goes, or the next move of the cursor would call into freed memory. The data module may
  // already be gone by then, hence the test.
  if (DM != nullptr) DM->KontaMaskiGrT.removeObserver(&maskRowWatch_);
}

void SettingsMasksTab::connectControls(QWidget* window) {
  // Kept for the test in eventFilter that the window is still visible when the choice loses the
  // focus.
  window_ = window;
  cxLookupMaska->installEventFilter(this);
  // Enter or a double click goes to the choice; the choice follows the class row.
  settings::connectGrid(GridMaski, window, [this] { GridMaskiChoose(); }, {}, {});
  // The callback is set before the watch is added, because RowWatch calls `moved` without testing
  // it, and calling an empty std::function throws.
  maskRowWatch_.moved = [this] { ui::runGuarded([this] { GridMaskiRowChanged(); }); };
  DM->KontaMaskiGrT.addObserver(&maskRowWatch_);
  QObject::connect(cxLookupMaska, &ui::LookupCombo::keyChosen, window,
                   [this](const QString& key) { ui::runGuarded([this, key] { cxLookupMaskaChosen(key); }); });
}

bool SettingsMasksTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched != cxLookupMaska) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // While the list is open Enter and the arrows belong to it, and with Alt held they go on to
    // the combo. Only a closed choice uses them to move the focus.
    if (!cxLookupMaska->listOpen() && (ui::keyModifiers(*key) & Qt::AltModifier) == 0) {
      // Nothing is stored here. Moving the focus away raises the FocusOut handled below, which is
      // the one place that stores.
      if (ui::isEnterKey(k) || k == Qt::Key_Up) {
        GridMaski->view()->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (k == Qt::Key_Down) {
        focusNextSettingsControl(cxLookupMaska);
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut) {
    // The mask is stored only when the focus moves within a window still on screen, not when it is
    // lost for another reason or while the window is hidden. The event is not swallowed, so the
    // combo still does its own work on losing the focus.
    if (ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()) && window_ != nullptr && window_->isVisible())
      ui::runGuarded([this] { cxLookupMaskaExit(); });
  }
  return QObject::eventFilter(watched, event);
}

void SettingsMasksTab::GridMaskiRowChanged() {
  const db::Table& g = DM->KontaMaskiGrT;
  // With the table closed or empty the choice is disabled and blank, so it cannot show the mask of
  // a row that is no longer current.
  const bool row = g.isOpen() && g.recNo() > 0;
  // Class 2 keeps its mask.
  cxLookupMaska->setEnabled(row && g.field("Grkont").asInteger() != 2);
  // Set for class 2 as well: its mask is shown although it cannot be changed.
  cxLookupMaska->setKeyValue(row ? ui::qs(g.field("NrMaski").asString()) : QString());
}

void SettingsMasksTab::GridMaskiChoose() {
  // For class 2, or with no row, the choice is disabled, so Enter and a double click leave the
  // focus in the grid.
  if (cxLookupMaska->isEnabled()) cxLookupMaska->setFocus(Qt::OtherFocusReason);
}

void SettingsMasksTab::cxLookupMaskaChosen(const QString& key) {
  db::Table& g = DM->KontaMaskiGrT;
  if (!g.isOpen() || g.recNo() == 0 || key.isEmpty()) return;
  // The row is put into edit and stays pending. Choosing mask 3 and then mask 5 before leaving
  // just overwrites the pending number, and cxLookupMaskaExit posts the last one.
  g.edit();
  g.setField("NrMaski", key.toStdString());
}

void SettingsMasksTab::cxLookupMaskaExit() {
  db::Table& g = DM->KontaMaskiGrT;
  // Posted before the choice is set again, so that it is read from the stored row. An error raised
  // here leaves the handler at once and the choice as it stands.
  g.post();
  GridMaskiRowChanged();  // a typed text that chose nothing gives way to the row's mask again
}
