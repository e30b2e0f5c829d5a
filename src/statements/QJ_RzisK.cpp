// The by-function profit-and-loss statement window.
#include "QJ_RzisK.h"

#include "StatementPrintouts.h"
#include "StatementVariants.h"

// Ties the statement window to the by-function descriptor; the menu handlers dereference what
// printItem finds for 201 and 202, so that descriptor must hold an item for both codes.
TOrzisKdr201d::TOrzisKdr201d(QWidget* owner) : StatementWindow(ByFunctionVariant(), owner) {}

void TOrzisKdr201d::Wdr201dClick() { PrintItemClick(*variant().printItem(201)); }

void TOrzisKdr201d::Wdr201cClick() { PrintItemClick(*variant().printItem(202)); }

std::optional<report::Value> TOrzisKdr201d::frxRepRZiSK201GetValue(std::string_view name) {
  return StatementReportValue(ByFunctionVariant(), name);
}
