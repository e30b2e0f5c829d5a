// The third tab of the settings dialog, "&3 Podpowiedzi  ": the description phrases of the year (Dopisz.db),
// with the current phrase and its buttons. The tab owns its controls and their handlers: an empty phrase is
// added once, the last phrase is not deleted.
#pragma once

#include <QObject>
#include <QPushButton>

#include "SettingsControls.h"
#include "ui/pagecontrol.h"

class SettingsPhrasesTab : public QObject {
 public:
  // Adds the page "TabSheet3" to `pages`, its edit bound to `phrases` (the phrase table of the data module).
  SettingsPhrasesTab(ui::PageControl* pages, ui::DataSource& phrases, SettingsTabSide& side);

  ui::DataGrid* GridDopisz;
  ui::DBEdit* DBEditDopisz;
  QPushButton* BtnDodajOp;
  QPushButton* BtnEdytujOp;
  QPushButton* BtnZapiszOp;
  QPushButton* BtnUsunOp;

  // The buttons, the grid's keys and the phrase's Enter, with `window` as the context of the connections.
  void connectControls(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BtnDodajOpClick();
  void BtnEdytujOpClick();
  void BtnZapiszOpClick();
  void BtnUsunOpClick();

  ui::DataSource& phraseSource_;
  SettingsTabSide& side_;
};
