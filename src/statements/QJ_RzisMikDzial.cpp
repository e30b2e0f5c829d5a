// The micro-unit profit-and-loss statement window.
#include "QJ_RzisMikDzial.h"

#include "StatementPrintouts.h"
#include "StatementVariants.h"

// Binds the statement window to the micro-unit descriptor, whose print items go by the small codes
// 1 and 2; both must exist there, since the handlers dereference the lookup.
TOrzisMDG::TOrzisMDG(QWidget* owner) : StatementWindow(MicroUnitVariant(), owner) {}

void TOrzisMDG::Wdr201aClick() { PrintItemClick(*variant().printItem(1)); }

void TOrzisMDG::Wdr201bClick() { PrintItemClick(*variant().printItem(2)); }

std::optional<report::Value> TOrzisMDG::frxRepRZiSMDG212aGetValue(std::string_view name) {
  return StatementReportValue(MicroUnitVariant(), name);
}
