// The organisation profit-and-loss statement window.
#include "QJ_RzisONDzial.h"

#include "StatementPrintouts.h"
#include "StatementVariants.h"

// Runs the statement window on the organisation descriptor; the static value handler has no window
// to ask, so it names that descriptor itself and must match the constructor.
TOrzisOND::TOrzisOND(QWidget* owner) : StatementWindow(OrganisationVariant(), owner) {}

void TOrzisOND::Wdr201aClick() { PrintItemClick(*variant().printItem(1)); }

void TOrzisOND::Wdr201bClick() { PrintItemClick(*variant().printItem(2)); }

std::optional<report::Value> TOrzisOND::frxRepRZiSOND213aGetValue(std::string_view name) {
  return StatementReportValue(OrganisationVariant(), name);
}
