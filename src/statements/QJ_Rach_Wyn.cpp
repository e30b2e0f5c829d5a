// The simplified results profit-and-loss statement window.
#include "QJ_Rach_Wyn.h"

#include "StatementPrintouts.h"
#include "StatementVariants.h"

// Ties the shared statement window to the simplified results variant; its print commands look up
// items 201 and 202, so that variant must define both.
TOrachwyn201c::TOrachwyn201c(QWidget* owner) : StatementWindow(SimplifiedResultsVariant(), owner) {}

void TOrachwyn201c::Wdr201dClick() { PrintItemClick(*variant().printItem(201)); }

void TOrachwyn201c::Wdr201cClick() { PrintItemClick(*variant().printItem(202)); }

std::optional<report::Value> TOrachwyn201c::frxRepRachWyn207GetValue(std::string_view name) {
  return StatementReportValue(SimplifiedResultsVariant(), name);
}
