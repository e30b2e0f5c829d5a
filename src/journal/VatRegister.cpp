// The VAT register block's rules: the two-decimal check, the VAT of a net, the net and VAT exits with their
// messages, the focus step after the last VAT box, the totals colour, the sales transaction types and the
// window's captions and size by VAT status.
#include "VatRegister.h"

#include <cmath>
#include <utility>

#include "Wfkproc.h"

namespace {

constexpr const char* Information = "Informacja";

// Pads an amount to twelve characters with two decimals, so the figures listed under each other in
// a notice have the same length.
std::string fixed12(double x) { return FloatToFixed(12, 2, x); }

double roundedToCents(double x) { return RoundAmount(-2, x); }

}  // namespace

// ---- the rate slots ------------------------------------------------------------------------------------------

const VatSlotFields& VatSlotOf(int slot) {
  // Built once on the first call and kept for the life of the program, so the returned reference
  // stays valid. The row order is the slot number that the split code also uses as its index into
  // the amounts.
  static const VatSlotFields slots[VatSlotCount] = {{"D1NETTO22", "D1VAT22", "STVAT22"},
                                                    {"D1NETTO07", "D1VAT07", "STVAT07"},
                                                    {"D1NETTO05", "D1VAT05", "STVAT05"},
                                                    {"D1NETTO03", "D1VAT03", "STVAT03"}};
  // An index outside 0..3 is clamped to the nearest slot instead of reading past the array: -1
  // gives the first row, 7 gives the fourth.
  return slots[slot < 0 ? 0 : slot >= VatSlotCount ? VatSlotCount - 1 : slot];
}

// The first four entries stand in the order of the rate slots, so index i below 4 matches
// RegisterVatFields()[i]. The last two, the 0 % and exempt nets, have no VAT field beside them.
const std::array<const char*, 6>& RegisterNetFields() {
  static const std::array<const char*, 6> f = {"D1NETTO22", "D1NETTO07", "D1NETTO05",
                                               "D1NETTO03", "D1NETTO00", "D1NETTOZW"};
  return f;
}

const std::array<const char*, 4>& RegisterVatFields() {
  static const std::array<const char*, 4> f = {"D1VAT22", "D1VAT07", "D1VAT05", "D1VAT03"};
  return f;
}

// Both VatBoxExit and SplitNetExit rely on this list: a group added here gets the exempt-net hint
// and also passes the entry check of the split, which then has to know how to treat it.
bool IsSplitGroup(int group) { return group == 22 || group == 23 || group == 26 || group == 27; }

// ---- amounts -------------------------------------------------------------------------------------------------

std::optional<Notice> CheckTwoDecimals(double amount) {
  // The check works on the written text, not on the binary value, so floating-point residue does
  // not count as a decimal. 12.345 ends in "5" and is refused; 12.3404 is written as 12.340 and
  // passes.
  const std::string t = FloatToFixed(15, 3, amount);
  // The empty test must come first, because back() on an empty string is undefined.
  if (t.empty() || t.back() == '0') return std::nullopt;
  return Notice{Notice::Kind::Warning, "UWAGA BŁĄD!",
                "Sprawdź wprowadzaną kwotę : " + t +
                    "\rMaksymalna liczba cyfr po przecinku(kropce) nie może przekroczyć 2"
                    "\rProgram wyświetla liczby z dwoma miejscami po przecinku."
                    "\r\rWpisz ponownie wprowadzaną kwotę,nawet gdy widzisz poprawną wartość."};
}

// At 23 percent a net of 123.45 gives 28.3935, which becomes 28.39. The notices and the split
// compare against this same rounded value, so a change of the rounding here shifts all of them
// together.
double VatFromNet(double rate, double net) { return RoundAmount(-2, net * rate / 100); }

NetExitResult OrdinaryNetExit(double rate, double netOnEnter, double net, double oldVat) {
  NetExitResult r;
  // Returning before the VAT is computed leaves r.vat unset, which tells the caller to write
  // nothing; a VAT corrected by hand thus survives passing through the net box.
  if (std::fabs(netOnEnter - net) <= 0.001) return r;
  const double vat = VatFromNet(rate, net);
  r.vat = vat;
  // The new VAT is returned in either case; this condition decides whether the user is told. With
  // 23 percent, a net going from 100 to 200 and an old VAT of 23.00, the VAT becomes 46.00 with a
  // notice. With an empty old VAT the 46.00 is set silently.
  if (std::fabs(oldVat) > 0.001 && std::fabs(oldVat - vat) > 0.001) {
    r.focusBack = true;
    r.notice =
        Notice{Notice::Kind::Information, "Zmiana VAT " + VatRateText(rate) + " %",
               "Zmiana kwoty Netto : \r\r" + fixed12(net) + "  - Kwota Netto ( wprowadzona ) \r" + fixed12(netOnEnter) +
                   "  - Kwota Netto ( poprzednia ) \r\rProgram dokona ponownego wyliczenia VAT\r\r" + fixed12(vat) +
                   "  - Kwota VAT ( z wyliczenia) \r" + fixed12(oldVat) +
                   "  - Kwota VAT ( poprzednia ) \r\rProgram zapisał zmianę VAT wynikającą z wyliczenia."
                   "\r\rSprawdź czy kwota Brutto jest zgodna z fakturą."};
  }
  return r;
}

VatExitResult VatBoxExit(int group, double rate, double net, double vat) {
  VatExitResult r;
  // Half a cent is the border between empty and filled for both amounts. When both are empty none
  // of the three branches applies and the result stays blank.
  if (std::fabs(vat) < 0.005 && std::fabs(net) > 0.005) {
    r.vat = VatFromNet(rate, net);
  } else if (std::fabs(vat) > 0.005 && std::fabs(net) < 0.005) {
    r.notice = Notice{Notice::Kind::Information, Information,
                      "Uwaga.   Brak kwoty Netto dla VAT " + VatRateText(rate) + " %\r\r" + FormatAmountGrouped(net) +
                          "  - Kwota Netto\r" + FormatAmountGrouped(vat) +
                          "  - Kwota VAT wprowadzona \r\rIstnieje możliwość korekty VAT wynikającej z zaokrągleń\r"
                          "lub korekty błędnie wprowadzonej kwoty VAT.\r\rSprawdź czy VAT i BRUTTO są zgodne z "
                          "fakturą."};
  } else if (std::fabs(vat) > 0.005 && std::fabs(net) > 0.005) {
    const double c = VatFromNet(rate, net);
    // The typed VAT is kept: r.vat stays unset here, so the caller has a message to show but no
    // amount to store.
    if (std::fabs(vat - c) > 0.001) {
      std::string text = "Uwaga.  Zmiana VAT " + VatRateText(rate) + " %\r\r" + FormatAmountGrouped(c) +
                         "  - Z wyliczenia \r" + FormatAmountGrouped(vat) + "  - Kwota wprowadzona \r\r";
      if (IsSplitGroup(group)) {
        r.mismatch = true;
        // The amount shown is the computed VAT minus the typed one. With 23.00 computed and 22.50
        // typed the text says to increase the exempt net by 0.50; with 23.50 typed it says to
        // decrease it and shows -0.50.
        text += (vat - c <= 0.001 ? "Zwiększ Netto ZW o różnicę VAT =" : "Zmniejsz Netto ZW o różnicę VAT =") +
                fixed12(roundedToCents(c - vat)) + "\r\r";
      }
      text += "Sprawdź czy VAT i BRUTTO są zgodne z fakturą.";
      r.notice = Notice{Notice::Kind::Information, Information, text};
    }
  }
  return r;
}

VatFocusStep FourthVatFocusStep(bool mismatchNoted, bool newDocument, int& lastSlotMismatchCount) {
  // Without a noted mismatch the counter is left untouched, whether the document is new or not.
  if (!mismatchNoted) return newDocument ? VatFocusStep::TypeBox : VatFocusStep::RunTemplate;
  if (!newDocument) return VatFocusStep::TemplateButton;
  // A count of exactly 1 leads to the exempt net and stays 1, as this function does not raise it.
  // Another value is reset to 0 on the way to the type box, so the counting starts over.
  if (lastSlotMismatchCount == 1) return VatFocusStep::ExemptNet;
  lastSlotMismatchCount = 0;
  return VatFocusStep::TypeBox;
}

std::optional<double> OtherTransactionsVat(bool vatShown, double firstRate, double net, double vat) {
  if (!vatShown || std::fabs(vat) >= 0.005 || std::fabs(net) <= 0.005) return std::nullopt;
  return VatFromNet(firstRate, net);
}

// ---- sales transaction types -----------------------------------------------------------------------------------

SalesTypeClass SalesTypeClassOf(std::string_view code) {
  // Codes are compared whole and case-sensitively, which is why "DPK" and "DPKa" are listed
  // separately. A code found in none of the lists ends as Other.
  if (code == "000") return SalesTypeClass::Domestic;
  for (std::string_view c : {"WDT", "EXP", "DPK", "DPKa", "ZVP", "SOOT", "SOOU"})
    if (code == c) return SalesTypeClass::NetOnly;
  for (std::string_view c : {"WTT", "WNT", "IMP", "IMPa", "IMT", "DTUn"})
    if (code == c) return SalesTypeClass::NetAndVat;
  for (std::string_view c : {"SPIN", "ZWRK", "WNST", "WNPS"})
    if (code == c) return SalesTypeClass::VatOnly;
  return SalesTypeClass::Other;
}

// All five codes are also in the NetAndVat class, so ApplyNetAndVatType is where their special
// handling takes effect. "IMT" is in that class too, but is not linked.
bool IsLinkedPurchaseSaleType(std::string_view code) {
  return code == "WNT" || code == "WTT" || code == "IMP" || code == "IMPa" || code == "DTUn";
}

OtherTransactionItems OtherTransactionItemsOf(std::string_view code, int group) {
  switch (SalesTypeClassOf(code)) {
    case SalesTypeClass::NetOnly: return {true, false};
    case SalesTypeClass::NetAndVat: return {true, !(code == "WTT" && group == 13)};
    case SalesTypeClass::VatOnly: return {false, true};
    default: return {false, false};
  }
}

namespace {

// A type that makes a purchase document chosen in an existing document: refused, the previous type is back.
void RestorePreviousLinkedType(SalesTypeOutcome& o, const std::string& chosen, const std::string& previous) {
  // The message must be built before o.type is overwritten, and it names both types. The caller
  // goes on with the restored type, so the amounts are then treated by the rules of that type.
  o.notices.push_back(Notice{
      Notice::Kind::Warning, "UWAGA !",
      "Wybrano typ sprzedaży = " + chosen + "\rw utworzonym wcześniej dokumencie o typie sprzedaży : " + previous +
          "\r\rDla typu sprzedaży = " + chosen +
          "\rtworzone są automatycznie dokumenty zakupu\rtylko w przypadku utworzenia NOWEGO dokumentu.\r\rProgram "
          "przywróci poprzedni Typ sprzedaży.\r\r-Usuń bieżący dokument.\r-Utwórz nowy dokument z Typem "
          "sprzedaży = " +
          chosen + "\r-Po wyjściu z tego dokumentu zostanie utworzony dok.zakupu."});
  o.type = previous;
  o.restored = true;
}

// "000": the other transactions' amounts emptied.
void ApplyDomesticType(SalesTypeOutcome& o) {
  RegisterAmounts& a = o.amounts;
  o.domestic = true;
  // The set flags are raised when there is something to empty, so a document without these amounts
  // does not get zeros written into its fields.
  if (std::fabs(a.otherNet) > 0.001 || std::fabs(a.otherVat) > 0.001) {
    a.otherNet = a.otherVat = 0;
    o.setsOtherNet = o.setsOtherVat = true;
  }
}

// The net and VAT by rate summed to the cent: the totals any other type moves to the other transactions. A
// non-zero total empties the rate slots and sends the focus back to the type box.
std::pair<double, double> MoveOutOfRateSlots(SalesTypeOutcome& o) {
  RegisterAmounts& a = o.amounts;
  double n = 0;
  double v = 0;
  for (double x : a.net) n += x;
  for (double x : a.vat) v += x;
  // Summing doubles leaves tiny residues, so the totals are rounded before they are tested and
  // handed on. Nets of 100 and 50 with VATs of 23 and 4 give 150.00 and 27.00.
  n = roundedToCents(n);
  v = roundedToCents(v);
  if (std::fabs(n + v) > 0.001) {
    a.net.fill(0);
    a.vat.fill(0);
    o.refocus = true;
  }
  return {n, v};
}

// "WDT", "EXP", ...: the net alone; SOOT and SOOU belong to register 13 only.
void ApplyNetOnlyType(SalesTypeOutcome& o, int group, double net) {
  RegisterAmounts& a = o.amounts;
  // A wrong register is reported but does not stop the method: the type stays as chosen and the
  // amounts below are still arranged for it.
  if ((o.type == "SOOT" || o.type == "SOOU") && group != 13) {
    o.notices.push_back(
        Notice{Notice::Kind::Warning, "UWAGA !",
               "Wybrano typ sprzedaży = " + o.type +
                   "\r\rKod SOOT lub SOOU możliwy jest jedynie dla rejestru 13\rzwiązanym z VAT-27 dotyczącym "
                   "sprzedaży-odwrotne obciążenie\r\r  SOOT- Dostawa TOWARÓW art.17 ust.1 pkt.7 ustawy \r  SOOU- "
                   "Świadczenie USŁUG art.17 ust.1 pkt.8 ustawy\r\r- Zmień typ sprzedaży."});
    o.refocus = true;
  }
  o.items = {true, false};
  // A net already there is kept. Once the amounts have been moved, the rate slots are empty and
  // the total is 0, so closing the list again would otherwise wipe the net.
  if (std::fabs(a.otherNet) < 0.001) {
    a.otherNet = net;
    o.setsOtherNet = true;
  }
  a.otherVat = 0;
  o.setsOtherVat = true;
}

// "WTT", "WNT", "IMP", ...: the net and the VAT; a linked-purchase type hides the VAT in register 13 and stops the
// editing elsewhere.
void ApplyNetAndVatType(SalesTypeOutcome& o, int group, double net, double vat) {
  RegisterAmounts& a = o.amounts;
  if (IsLinkedPurchaseSaleType(o.type)) {
    if (group == 13) o.items.vat = false;
    else o.editingEnabled = false;
  }
  // The net decides for both amounts: they are moved as a pair or not at all, so a net already
  // there keeps its own VAT.
  if (std::fabs(a.otherNet) < 0.001) {
    a.otherNet = net;
    a.otherVat = vat;
    o.setsOtherNet = o.setsOtherVat = true;
  }
}

// "SPIN", "ZWRK", ...: the VAT alone.
void ApplyVatOnlyType(SalesTypeOutcome& o, double vat) {
  RegisterAmounts& a = o.amounts;
  o.items = {false, true};
  // Mirror image of the net-only case: a VAT already there is kept, and the net is set to 0 in any
  // case.
  if (std::fabs(a.otherVat) < 0.001) {
    a.otherVat = vat;
    o.setsOtherVat = true;
  }
  a.otherNet = 0;
  o.setsOtherNet = true;
}

}  // namespace

SalesTypeOutcome CloseSalesTypeList(const std::string& chosen, const std::string& previous, bool newDocument, int group,
                                    const RegisterAmounts& amounts) {
  SalesTypeOutcome o;
  o.type = chosen;
  o.amounts = amounts;
  if (!newDocument && IsLinkedPurchaseSaleType(chosen)) RestorePreviousLinkedType(o, chosen, previous);
  // The class is taken from o.type, not from the chosen code, because the step above may have put
  // the previous type back.
  const SalesTypeClass cls = SalesTypeClassOf(o.type);
  if (cls == SalesTypeClass::Domestic) {
    ApplyDomesticType(o);
    // Leaving before MoveOutOfRateSlots keeps the amounts by rate, which belong to a domestic
    // sale.
    return o;
  }
  const auto [net, vat] = MoveOutOfRateSlots(o);
  // Starting value that the handlers below narrow; it has to be set before the switch, or it would
  // undo their choice.
  o.items = {true, true};
  switch (cls) {
    case SalesTypeClass::NetOnly: ApplyNetOnlyType(o, group, net); break;
    case SalesTypeClass::NetAndVat: ApplyNetAndVatType(o, group, net, vat); break;
    case SalesTypeClass::VatOnly: ApplyVatOnlyType(o, vat); break;
    default: break;
  }
  return o;
}

// ---- the window's layout by VAT status and group ----------------------------------------------------------------

FirstSlotCaptions FirstSlotCaptionsOf(int group, const std::string& vatPayerCode, const std::string& purchaseType) {
  // The purchase type matters just for a VAT payer in groups 22 and 26; groups 23 and 27 carry the
  // ratio in the caption whatever the type.
  if (group == 22 || group == 26) {
    if (vatPayerCode != "0") return {"Netto", "VAT"};
    return {purchaseType == "1" ? "Netto 50% * współcz." : "Netto 50%", "VAT"};
  }
  if (group == 23 || group == 27) return {"Netto*współcz.", "VAT"};
  return {"Netto", "VAT"};
}

VatStatusLayout VatStatusLayoutOf(const std::string& vatPayerCode, int group) {
  VatStatusLayout l;
  if (vatPayerCode == "1") {
    l.applies = true;
    l.width = 1260;
    l.height = 675;
    const bool sales = group == 10 || group == 11 || group == 13 || group == 14 || group == 15;
    l.contractorButtonWidth = sales ? 103 : 90;
    l.hideSalesType = sales;
    // With code "1" exactly one of the two type boxes is hidden: the sales box for the listed
    // sales groups, the purchase box for the rest.
    l.hidePurchaseType = !sales;
  } else if (vatPayerCode == "0") {
    l.applies = true;
    l.width = 1260;
    l.height = 738;
  }
  return l;
}

std::string VatRateText(double rate) { return FloatToFixed(6, 0, rate); }
