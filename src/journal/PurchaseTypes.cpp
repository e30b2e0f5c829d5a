// The rules of the purchase-type list and the cost-share list. See PurchaseTypes.h.
#include "PurchaseTypes.h"

#include <cmath>

#include "Wfkproc.h"

namespace {

constexpr const char* kQuestionCaption = "Uwaga - Zmiana !";

// The total is signed and covers the 0 % and exempt nets as well as the rate slots.
double netTotal(const SplitAmounts& a) {
  double s = a.net00 + a.netZw;
  for (double x : a.net) s += x;
  return s;
}

double vatTotal(const SplitAmounts& a) {
  double s = 0;
  for (double x : a.vat) s += x;
  return s;
}

// The VAT amounts are left alone on purpose of the correction codes: ClosePurchaseType still tests
// their total after this call.
void clearNets(SplitAmounts& a) {
  a.net.fill(0);
  a.net00 = 0;
  a.netZw = 0;
}

}  // namespace

// The comparison is with whole strings, so an empty code is not a correction and leaves editing
// enabled.
bool IsCorrectionPurchaseType(const std::string& code) {
  return code == "5" || code == "6" || code == "7" || code == "8";
}

Notice PurchaseRegisterQuestion(int registerGroup) {
  return Notice{Notice::Kind::Information, kQuestionCaption,
                "Dla Kodu Zakupu = 1 uwzględniającego współczynnik proporcji\rprzewidziany jest nowy rejestr z grupy " +
                    std::to_string(registerGroup) +
                    ".\r\rKod zakupu = 1 jest dostępny ze względu na konieczność \ruwzględnienia zapisów we "
                    "wcześniejszych wersjach programu.\r\rCzy chcesz zmienić Kod zakupu ?"};
}

// The ratio is printed in front of the percent sign as it comes, without multiplying, so it has to
// be passed as a percentage.
Notice CarPurchaseCode1Question(double deductionRatio) {
  return Notice{Notice::Kind::Information, kQuestionCaption,
                "Dla Kodu Zakupu = 1 uwzględniającego współczynnik proporcji\rkonieczne jest ponowne wyliczenie VAT "
                "50% * współczynnik.\r\rProgram wyzeruje wszystkie zapisy aby \rponownie móc wyliczyć różnice NETTO "
                "i VAT \rdodawane do pozycji VAT ZW \rwynikające ze współczynnika proporcji = " +
                    FloatToFixed(8, 2, deductionRatio) +
                    " %\r\rWprowadź ponownie kwoty NETTO dla odpowiednich stawek VAT. \r\rCzy chcesz zmienić Kod "
                    "zakupu ?"};
}

Notice CarPurchaseCode2Question() {
  return Notice{Notice::Kind::Information, kQuestionCaption,
                "Dla Kodu Zakupu = 2 NIE uwzględnia się współczynnika proporcji\rkonieczne jest ponowne wyliczenie VAT "
                "50%.\r\rProgram wyzeruje wszystkie zapisy aby \rponownie móc wyliczyć 50% NETTO i VAT \rWprowadź "
                "ponownie kwoty NETTO dla odpowiednich stawek VAT. \r\rCzy chcesz zmienić Kod zakupu ?"};
}

// The branches form one else-if chain on the code as it was on entry. A No that changes "1" to "2"
// therefore does not go on to ask the question of code "2". A combination without a branch, such
// as code "1" in group 23, returns the default outcome and changes nothing.
PurchaseTypeOutcome ClosePurchaseType(int group, double deductionRatio, std::string& purchaseType,
                                      SplitAmounts& amounts, const QuestionAsk& ask, const NoticeSink& notify) {
  PurchaseTypeOutcome out;
  const bool cars = group == 22 || group == 26;
  // Emptying the amounts keeps the purchase code; the focus goes to the first net because the user
  // has to enter the amounts again.
  auto emptyAmounts = [&] {
    amounts = EmptyRegisterAmounts();
    out.headerChanged = true;
    out.amountsEmptied = true;
    out.focus = PurchaseTypeFocus::FirstNet;
  };
  auto setCode = [&](const char* code) {
    purchaseType = code;
    out.headerChanged = true;
  };
  // Call this only after the answer has been handled, since it reads the code that is then in
  // force. Example: code "1" answered with No has become "2", so the caption is "Netto 50%".
  auto captionFirstSlot = [&] {
    out.firstNetCaption = purchaseType == "1" ? "Netto 50% * współcz." : "Netto 50%";
    out.firstVatCaption = "VAT";
  };

  if (purchaseType == "1") {
    if (group == 20 || group == 21 || group == 25) {
      // Group 25 is pointed to register group 27, groups 20 and 21 to 23.
      if (ask(PurchaseRegisterQuestion(group == 25 ? 27 : 23))) out.beep = true;
      else setCode("2");
    } else if (cars) {
      if (ask(CarPurchaseCode1Question(deductionRatio))) emptyAmounts();
      else setCode("2");
      captionFirstSlot();
    }
  } else if (purchaseType == "2") {
    if (cars) {
      if (ask(CarPurchaseCode2Question())) emptyAmounts();
      else setCode("1");
      captionFirstSlot();
    }
  } else if (IsCorrectionPurchaseType(purchaseType)) {
    out.editingEnabled = false;
    notify(Notice{Notice::Kind::Information, "Informacja !",
                  "Zapisy z tym kodem nie wchodzą do rejestru zakupów VAT.\r\rPrzenoszona jest tylko suma VAT "
                  "wprowadzona wyżej do deklaracji VAT-7. "});
    if (purchaseType == "7") {
      clearNets(amounts);
      out.headerChanged = true;
      // The sign of the VAT total decides the focus: -23 or 0 passes to the purchase box, while 23
      // brings the second message and puts the focus on the first VAT. The VAT itself is not
      // changed in either case.
      if (vatTotal(amounts) <= 0.001) {
        out.focus = PurchaseTypeFocus::PurchaseBox;
      } else {
        notify(Notice{Notice::Kind::Information, "Informacja !",
                      "Dla tego kodu suma VAT NIE MOŻE być wartością DODATNIĄ."});
        out.focus = PurchaseTypeFocus::FirstVat;
      }
    } else {
      // A total below half a cent counts as zero, so a rounding remainder alone does not mark the
      // header as changed.
      if (std::fabs(netTotal(amounts)) >= 0.005) {
        clearNets(amounts);
        out.headerChanged = true;
      }
      out.focus = PurchaseTypeFocus::PurchaseBox;
    }
  }
  return out;
}

CostShareChoice CloseCostShare(int index, double currentShare) {
  CostShareChoice c;
  // Any negative index is stored as -1, the single value for no choice.
  c.choice = index < 0 ? -1 : index;
  c.share = CarCostShareOf(index, currentShare);
  return c;
}
