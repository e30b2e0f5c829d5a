// The print menu of the main window: the entries of "&Drukuj" (journals, statements, profit and loss, balance
// sheets, annexes, CIT) run by their names or their handlers' names. The ribbon holds the entries; this part owns
// what they do, acting on the window through MainWindowSide (the owner of the printouts, the year's CIT setting).
#pragma once

#include <QString>

class MainWindowSide;

class MainPrintMenu {
 public:
  explicit MainPrintMenu(MainWindowSide& side) : side_(side) {}

  // The command of an entry of the print menus by its name or its handler's name: the print code set and the
  // print dispatcher run (PrintDispatcher.h); false when no print entry has the name.
  bool RunCommand(const QString& name);

 private:
  MainWindowSide& side_;
};
