// The ribbon "dxRibbon1" and the navigation bar "dxNavBar1" of the main window, built from tables of their items
// (tabs, groups, buttons, menus; the navigation groups and links). The part owns the two controls and their
// items; a click on an item is the window's command by the item's name (TfrmMain::RunCommand), which the parts
// that own the commands answer.
#pragma once

#include "ui/navbar.h"
#include "ui/ribbon.h"

class MainRibbonBar {
 public:
  // Creates the ribbon under `ribbonParent` and the navigation bar under `navBarParent`, with all their items.
  MainRibbonBar(QWidget* ribbonParent, QWidget* navBarParent);

  ui::Ribbon* const Ribbon;
  ui::NavBar* const NavBar;

 private:
  void buildRibbon();
  void buildNavBar();
};
