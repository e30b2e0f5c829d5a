// The rules of a purchase document's type list and of the group-22 cost-share list, without widgets.
//
// Closing the purchase-type list of the document window runs ClosePurchaseType on the header's DZTYP and register
// amounts: the questions of codes "1" and "2" (asked through the caller's `ask`, Yes = true), the correction codes
// "5" to "8" with their messages, and what the window does next (editing buttons, the first slot's caption, the
// focus, whether the header changed and must be posted). Closing the cost-share list runs CloseCostShare. Nothing
// here reads the program-wide state: a test calls the rules with plain values.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "DocumentPosting.h"
#include "VatSplit.h"

// A question with Yes and No (information icon); the answer Yes is true.
using QuestionAsk = std::function<bool(const Notice&)>;

// Codes "5" to "8": corrections of input VAT that do not enter the purchase register.
bool IsCorrectionPurchaseType(const std::string& code);

// Where the focus goes after the purchase list closed.
enum class PurchaseTypeFocus { Stay, FirstNet, PurchaseBox, FirstVat };

struct PurchaseTypeOutcome {
  bool editingEnabled = true;   // BtnSzabl, NowyRekBtn and LabEdycja enabled (false for a correction code)
  bool headerChanged = false;   // DZTYP or amounts written: the header is posted
  bool amountsEmptied = false;  // the ten amount fields emptied (the slot grosses go with them)
  bool beep = false;            // Yes to the register-23/27 question keeps the code with a beep
  PurchaseTypeFocus focus = PurchaseTypeFocus::Stay;
  // Groups 22 and 26 after code "1" or "2": the captions of the first slot's net and VAT.
  std::optional<std::string> firstNetCaption;
  std::optional<std::string> firstVatCaption;
};

// The rules of closing the purchase list in `group` with the chosen code in `purchaseType` (DZTYP) and the
// header's amounts: code "1" in groups 20, 21, 25 (No makes it "2") and codes "1"/"2" in 22 and 26 (Yes empties
// the ten amounts, No sets the other code) ask through `ask`; codes "5" to "8" show their messages through
// `notify` and clear the nets (always for "7", otherwise when the net total is not zero). An empty code (a
// document cloned without its amounts) is a register code that asks nothing. `purchaseType` and `amounts` are
// changed in place.
PurchaseTypeOutcome ClosePurchaseType(int group, double deductionRatio, std::string& purchaseType,
                                      SplitAmounts& amounts, const QuestionAsk& ask, const NoticeSink& notify);

// The questions of the purchase list (caption "Uwaga - Zmiana !").
Notice PurchaseRegisterQuestion(int registerGroup);      // code "1" in groups 20/21 (23) and 25 (27)
Notice CarPurchaseCode1Question(double deductionRatio);  // code "1" in groups 22 and 26
Notice CarPurchaseCode2Question();                       // code "2" in groups 22 and 26

// The cost-share list closed on item `index` (-1: none chosen): CarCostChoice becomes the index, CarCostShare
// 0.2, 0.75 or 1.0 by it (no choice keeps `currentShare`).
struct CostShareChoice {
  int choice = -1;
  double share = 0;
};
CostShareChoice CloseCostShare(int index, double currentShare);
