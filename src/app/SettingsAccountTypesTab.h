// The fourth tab of the settings dialog, "&4 Typy kont": the account types of SYSTEM (Konta_typ.db), shown only.
#pragma once

#include "ui/datagrid.h"
#include "ui/pagecontrol.h"

class SettingsAccountTypesTab {
 public:
  // Adds the page "TabSheet4" to `pages` with the grid over the account types of the data module.
  explicit SettingsAccountTypesTab(ui::PageControl* pages);
  SettingsAccountTypesTab(const SettingsAccountTypesTab&) = delete;
  SettingsAccountTypesTab& operator=(const SettingsAccountTypesTab&) = delete;

  ui::DataGrid* GridTypKont;
};
