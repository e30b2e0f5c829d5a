// The contractor register's pick behind the typed entry cmd::PickContractor (ContractorEdge.h).
#include "ContractorEdge.h"

#include "QJ_FirmyRA.h"
#include "qjTyp.h"

std::optional<ContractorPickResult> PickContractor(QWidget* owner, const ContractorPickRequest& request) {
  std::string symbol = ContractorPick(owner, request.newSymbol);
  if (symbol.empty()) return std::nullopt;
  return ContractorPickResult{std::move(symbol), qj.DialogAccepted};
}
