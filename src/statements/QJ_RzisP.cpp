// The comparative profit-and-loss statement window.
#include "QJ_RzisP.h"

#include "StatementPrintouts.h"
#include "StatementVariants.h"

// Sets the statement window up with the comparative descriptor; a handler passes on the item found
// under 203 or 204, so renumbering the descriptor's items means changing these handlers too.
TOrzisPdr201::TOrzisPdr201(QWidget* owner) : StatementWindow(ComparativeVariant(), owner) {}

void TOrzisPdr201::Wdr201aClick() { PrintItemClick(*variant().printItem(203)); }

void TOrzisPdr201::Wdr201bClick() { PrintItemClick(*variant().printItem(204)); }

std::optional<report::Value> TOrzisPdr201::frxRepRZiSP203GetValue(std::string_view name) {
  return StatementReportValue(ComparativeVariant(), name);
}
