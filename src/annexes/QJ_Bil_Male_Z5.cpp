// The annex 5 balance-sheet workbench.
#include "QJ_Bil_Male_Z5.h"

#include "AnnexBalanceTab.h"
#include "Messages.h"
#include "ui/dbeditors.h"

// Binds annex 5's definition and unit variables to the shared frame and hooks the exits of its 'of
// which' boxes. Each exit handler picks one check and one column, and OfWhichExit does the rest on
// that column's table.
std::string PrepDateZ5;
std::string XmlFileNameZ5;
int CurrentFormulaRowZ5 = 0;

namespace {

// Searches the window's children by object name, so the boxes must exist already; a missing name
// throws while the window is being built.
ui::DBEdit& Box(QWidget& window, const std::string& name) {
  auto* box = window.findChild<ui::DBEdit*>(QString::fromStdString(name));
  if (!box) throw std::logic_error("Brak pola " + name);
  return *box;
}

}  // namespace

TOBilansMaleZ5::TOBilansMaleZ5(QWidget* owner)
    : AnnexWorkbenchWindow(WorkbenchMaleZ5(), {PrepDateZ5, XmlFileNameZ5, CurrentFormulaRowZ5}, owner) {
  // Both items of a check share a handler, because either one can push their sum over the parent.
  // The lambdas copy the member pointers, which outlive this call.
  const auto hook = [this](const OfWhichCheck& check, void (TOBilansMaleZ5::*end)(), void (TOBilansMaleZ5::*start)()) {
    for (const char* item : {check.first, check.second}) {
      Box(*this, std::string("cx") + item).setOnExit([this, end] { (this->*end)(); });
      Box(*this, std::string("bo") + item).setOnExit([this, start] { (this->*start)(); });
    }
  };
  const auto& checks = definition().annex->ofWhichChecks;
  hook(checks.at(0), &TOBilansMaleZ5::cxAktywa_A_II_1Exit, &TOBilansMaleZ5::boAktywa_A_II_1Exit);
  hook(checks.at(1), &TOBilansMaleZ5::cxAktywa_A_IV_1Exit, &TOBilansMaleZ5::boAktywa_A_IV_1Exit);
}

void TOBilansMaleZ5::cxAktywa_A_II_1Exit() { OfWhichExit(definition().annex->ofWhichChecks.at(0), true); }
void TOBilansMaleZ5::boAktywa_A_II_1Exit() { OfWhichExit(definition().annex->ofWhichChecks.at(0), false); }
void TOBilansMaleZ5::cxAktywa_A_IV_1Exit() { OfWhichExit(definition().annex->ofWhichChecks.at(1), true); }
void TOBilansMaleZ5::boAktywa_A_IV_1Exit() { OfWhichExit(definition().annex->ofWhichChecks.at(1), false); }

void TOBilansMaleZ5::OfWhichExit(const OfWhichCheck& check, bool endOfYear) {
  db::Table& amounts = endOfYear ? Bil_rokT : Bil_poczT;
  // False means there is nothing to correct, and the focus goes on where the user sent it.
  if (!CheckOfWhich(check, amounts)) return;
  (endOfYear ? dsBilrokT : dsBil_poczT).refreshControls();
  Box(*this, std::string(endOfYear ? "cx" : "bo") + check.parent).setFocus(Qt::OtherFocusReason);
  ShowWarning(OfWhichCaption, OfWhichText);
}
