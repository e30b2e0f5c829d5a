// The fifth tab of the settings dialog, "&5 Grupy kont - maski": the account classes of the year
// (Konta_maski_gr.db) with the mask of each, and the choice of a mask from SYSTEM's Konta_maski.db. The tab owns
// its controls and their handlers: the choice follows the current class row (class 2 keeps its mask), a chosen
// mask is stored as the choice is left, Enter or Up in the closed choice goes back to the grid.
#pragma once

#include <QObject>
#include <functional>

#include "SettingsControls.h"
#include "db/observer.h"
#include "ui/lookupcombo.h"
#include "ui/pagecontrol.h"

class SettingsMasksTab : public QObject {
 public:
  // Adds the page "TabSheet5" to `pages`, the mask's label bound to `masks` (the class table of the data module).
  SettingsMasksTab(ui::PageControl* pages, ui::DataSource& masks);
  ~SettingsMasksTab() override;

  ui::DataGrid* GridMaski;
  ui::LookupCombo* cxLookupMaska;  // "Zmień maskę konta"
  ui::DBLabel* DBLabelMaska;

  // The grid's Enter, the choice's keys and the following of the class row, with `window` as the context.
  void connectControls(QWidget* window);
  // The choice shows the mask of the current class row.
  void GridMaskiRowChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GridMaskiChoose();
  void cxLookupMaskaChosen(const QString& key);
  void cxLookupMaskaExit();

  QWidget* window_ = nullptr;
  // Follows the current class row of the masks, wherever the cursor is moved from.
  struct RowWatch : db::DatasetObserver {
    std::function<void()> moved;
    void currentChanged() override { moved(); }
    void endReset() override { moved(); }
  } maskRowWatch_;
};
