// The chart's pick-or-create account behind the typed entry cmd::PickAccount (ChartEdge.h).
#include "ChartEdge.h"

#include "QJ_Konta.h"
#include "qjTyp.h"

// FindOrCreate takes the symbol from the shared state, where it may differ from the requested one,
// and reports it as confirmed. The other way passes on DialogAccepted; an empty symbol means no
// choice.
std::optional<AccountPickResult> PickAccount(QWidget* owner, const AccountPickRequest& request) {
  if (request.way == AccountPickRequest::Way::FindOrCreate) {
    if (!EnsureContractorAccount(owner, request.symbol, request.newAccountName)) return std::nullopt;
    return AccountPickResult{qj.AccountSymbol, true};
  }
  std::string symbol = ChartPickOrCreateAccount(owner, request.symbol);
  if (symbol.empty()) return std::nullopt;
  return AccountPickResult{std::move(symbol), qj.DialogAccepted};
}
