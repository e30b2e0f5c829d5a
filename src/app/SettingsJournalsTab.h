// The second tab of the settings dialog, "&2  Dzienniki    ": the journals of the year (Dzienniqj.db) with the
// number and name of the current one and its buttons. The tab owns its controls and their handlers: adding
// takes the first free number, the default journal 0 keeps its name, and a journal booked in any document header
// of the year is not deleted.
#pragma once

#include <QObject>
#include <QPushButton>
#include <optional>
#include <string>

#include "SettingsControls.h"
#include "ui/pagecontrol.h"

class SettingsJournalsTab : public QObject {
 public:
  // Adds the page "TabSheet2" to `pages`, its fields bound to `journals` (the journal table of the data module).
  SettingsJournalsTab(ui::PageControl* pages, ui::DataSource& journals, SettingsTabSide& side);

  ui::DataGrid* GridDziennik;
  ui::DBLabel* DBLabelNumer;
  ui::DBEdit* DBEditNazwadz;
  QPushButton* BtnDodajDz;
  QPushButton* BtnEdytujDz;
  QPushButton* BtnZapiszDz;
  QPushButton* BtnUsunDz;

  // The buttons, the grid's keys and the name's keys, with `window` as the context of the connections.
  void connectControls(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BtnDodajDzClick();
  void BtnEdytujDzClick();
  void BtnZapiszDzClick();
  void BtnUsunDzClick();
  // The document of the year booked in the journal, if any.
  std::optional<std::string> DocumentOfJournalInYear(long long journal) const;
  // The default journal 0 (or no journal) is current: its name cannot be changed.
  bool DefaultJournalCurrent() const;

  ui::DataSource& journalSource_;
  SettingsTabSide& side_;
};
