// The VAT register block of a document, without widgets: the amounts by rate of the header (four rate slots,
// the 0 % and exempt nets, the other-transactions pair of a sale), how a VAT follows from its net, the checks of
// a typed amount and their messages, where the focus goes after the last VAT box, the colour of the totals, and
// the rules that move the register amounts when the sales transaction type of the document changes.
//
// The document window (QJ_DowodVat.cpp) reads the amounts from its header row, calls these functions and writes
// back what they return; every amount returned is rounded to the cent. Messages are Notices (DocumentPosting.h):
// the information boxes without a caption of their own are captioned "Informacja".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentPosting.h"
#include "DocumentRecords.h"

// A VAT rate as the captions and notices write it: whole percent right-aligned in six characters ("    23").
std::string VatRateText(double rate);

// ---- the rate slots ------------------------------------------------------------------------------------------

// The four rate slots of the header, in the order of the window.
inline constexpr int VatSlotCount = 4;
struct VatSlotFields {
  const char* net;   // D1NETTO22 ...
  const char* vat;   // D1VAT22 ...
  const char* rate;  // STVAT22 ... of the year parameters
};
// The fields of slot 0..3 (first rate, second, third "RR", fourth).
const VatSlotFields& VatSlotOf(int slot);

// The six net fields and the four VAT fields of the register, in their order.
const std::array<const char*, 6>& RegisterNetFields();
const std::array<const char*, 4>& RegisterVatFields();

// The groups whose net exits split the invoice amounts into deductible and non-deductible parts (22, 23, 26, 27).
bool IsSplitGroup(int group);

// ---- amounts -------------------------------------------------------------------------------------------------

// The message that refuses an amount with a third decimal (the amount is written with three decimals in 15
// characters first, so digits beyond the third pass when they round to a zero third decimal); nothing for an
// amount to the cent.
std::optional<Notice> CheckTwoDecimals(double amount);

// The VAT of a net at `rate` percent, rounded to the cent (halves away from zero).
double VatFromNet(double rate, double net);

// What the exit of a net box does in a group without the split: a net changed by more than 0.001 since the box
// was entered gets its VAT computed again; when an existing VAT (above 0.001) changes by more than 0.001 the
// "Zmiana VAT " box tells both nets and both VATs and the focus goes back to the net box. An unchanged net
// leaves the VAT alone, even an empty one.
struct NetExitResult {
  std::optional<double> vat;  // the slot's new VAT
  std::optional<Notice> notice;
  bool focusBack = false;
};
NetExitResult OrdinaryNetExit(double rate, double netOnEnter, double net, double oldVat);

// What the exit of a VAT box does after its amount passed CheckTwoDecimals: an emptied VAT with a net is
// computed again; a VAT without a net is reported and kept; a VAT unlike the one computed from the net is
// reported and kept (in groups 22, 23, 26 and 27 with the hint by how much to change the exempt net, and marked
// as a mismatch).
struct VatExitResult {
  std::optional<double> vat;  // the VAT computed again
  std::optional<Notice> notice;
  bool mismatch = false;  // a typed VAT unlike the computed one in groups 22, 23, 26, 27
};
VatExitResult VatBoxExit(int group, double rate, double net, double vat);

// Where the focus goes after the fourth VAT box was left other than by the Up arrow.
enum class VatFocusStep {
  TemplateButton,  // BtnSzabl
  ExemptNet,       // cxDBNetto00Zw
  TypeBox,         // the sales or purchase type box (BtnSzabl when it cannot take the focus)
  RunTemplate,     // the template command at once
};
// The step by the mismatch mark, whether the document is new, and the fourth slot's mismatch count (set to 0
// when a noted mismatch passes on to the type box).
VatFocusStep FourthVatFocusStep(bool mismatchNoted, bool newDocument, int& lastSlotMismatchCount);

// The VAT of the other-transactions net: computed at the first rate, only when its box is shown, the VAT is empty
// (below 0.005) and the net is not (above 0.005).
std::optional<double> OtherTransactionsVat(bool vatShown, double firstRate, double net, double vat);

// ---- sales transaction types -----------------------------------------------------------------------------------

enum class SalesTypeClass { Domestic, NetOnly, NetAndVat, VatOnly, Other };
SalesTypeClass SalesTypeClassOf(std::string_view code);
// "WNT", "WTT", "IMP", "IMPa", "DTUn": a new sale of such a type gets its purchase document.
bool IsLinkedPurchaseSaleType(std::string_view code);

// Which items of the other-transactions group a document of `group` with sales type `code` shows.
struct OtherTransactionItems {
  bool net = false;  // LabNettoSp (DSPOZOSN)
  bool vat = false;  // LabVatSp (DSPOZOSV)
  friend bool operator==(const OtherTransactionItems&, const OtherTransactionItems&) = default;
};
OtherTransactionItems OtherTransactionItemsOf(std::string_view code, int group);

// The register amounts of a header: RegisterAmounts (DocumentRecords.h).

// What closing the sales type list does, given the type chosen, the type the document had when the list was
// opened, whether the document is new, its group and its amounts.
struct SalesTypeOutcome {
  std::string type;       // the type DSTRANSPOZ holds afterwards
  bool restored = false;  // a linked-purchase type refused in an existing document: the previous type is back
  std::vector<Notice> notices;
  bool domestic = false;        // "000": the rate group captioned "( krajowa )", expanded, with its totals row
  OtherTransactionItems items;  // what the other-transactions group shows
  bool editingEnabled = true;   // the template and new-line buttons and the line editor
  bool refocus = false;         // the type box takes the focus again
  RegisterAmounts amounts;      // the amounts afterwards
  // The type assigns DSPOZOSN (DSPOZOSV) whatever it held: an empty field is stored with the value, 0 included.
  bool setsOtherNet = false;
  bool setsOtherVat = false;
};
SalesTypeOutcome CloseSalesTypeList(const std::string& chosen, const std::string& previous, bool newDocument, int group,
                                    const RegisterAmounts& amounts);

// ---- the window's layout by VAT status and group ----------------------------------------------------------------

// The captions of the first slot's net and VAT by group, VAT-payer code and purchase type.
struct FirstSlotCaptions {
  std::string net;
  std::string vat;
};
FirstSlotCaptions FirstSlotCaptionsOf(int group, const std::string& vatPayerCode, const std::string& purchaseType);

// The window's size and what it hides for a company by its VAT-payer code ("0" a VAT payer, "1" not; any other
// code: nothing changes).
struct VatStatusLayout {
  bool applies = false;
  int width = 0;
  int height = 0;
  int contractorButtonWidth = 0;  // 0: the button keeps its width
  bool hideSalesType = false;     // ScrollSprz
  bool hidePurchaseType = false;  // ScrollZak
};
VatStatusLayout VatStatusLayoutOf(const std::string& vatPayerCode, int group);
