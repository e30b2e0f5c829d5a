// The chart of accounts' pick-or-create account at the edge of the program-wide state: the typed entry
// cmd::PickAccount (ShellEntryPoints.h) runs this adapter, which hands the request to the chart window TKontaHO
// and gives back the account it chose, found or added. The chart window still reads its mode from the
// program-wide state, so the adapter leaves there what the window and the later windows read:
//
//   * OpenMode: 1 after PickOrCreate (the chart's mode 1, as the document window left it before); FindOrCreate
//     puts back what it found;
//   * MainWindowReady: false, as the chart's runs for another window leave it;
//   * AccountSymbol: the account chosen, found or added (the chart window reads it when created, the settlement
//     windows read it later);
//   * NewAccountName: the name of an account FindOrCreate offered;
//   * DialogAccepted: whether the chart's choice or the new-account dialog was confirmed.
#pragma once

#include <optional>

#include "ShellEntryPoints.h"

class QWidget;

// The pick-or-create account of the request over `owner` (AccountPickRequest says how each way goes); nothing when
// no account was chosen, found or added.
std::optional<AccountPickResult> PickAccount(QWidget* owner, const AccountPickRequest& request);
