// The split of a purchase's register amounts in groups 22, 23, 26 and 27, without widgets.
//
// In these groups the document window does not keep an invoice's net and VAT as typed. Groups 23 and 27
// (purchases for taxed and exempt sales, fixed assets among them) keep the net cut down by the deduction ratio;
// groups 22 and 26 (passenger cars: their running costs and their purchase as a fixed asset) keep half of the
// net for a VAT payer, half times the ratio for purchase type "1", and - for a company that is not a VAT payer in
// group 22 from 2019 - the chosen cost share. The part that may not be deducted moves to the exempt net
// D1NETTOZW; in group 22 from 2019 the part that is no tax cost (NKUP) moves to the 0 % net D1NETTO00, so that
// the register still adds up to the invoice's gross amount.
//
// The window calls EntryWarning when the first net box is entered and SplitNetExit when any of the four net boxes
// is left (after the two-decimal check); it writes what they return into the header row and shows the notices
// through the UI host. A slot is split once, on its first entry; changing a split net asks question Q, whose
// Yes empties the ten amount fields (EmptyRegisterAmounts) and whose No puts the previous net back.
//
// The slot grosses (net + full VAT of each slot's last split) belong to the document shown: the window clears them
// whenever it shows a document and whenever the amounts are emptied, so that no split of another document is
// counted in a later slot's NKUP sum.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "DocumentPosting.h"
#include "VatRegister.h"

// The register amounts of a purchase header the split reads and writes, by rate slot in the order of VatSlotOf.
struct SplitAmounts {
  std::array<double, VatSlotCount> net{};  // D1NETTO22, D1NETTO07, D1NETTO05, D1NETTO03
  std::array<double, VatSlotCount> vat{};  // D1VAT22, D1VAT07, D1VAT05, D1VAT03
  double net00 = 0;                        // D1NETTO00
  double netZw = 0;                        // D1NETTOZW
  friend bool operator==(const SplitAmounts&, const SplitAmounts&) = default;
};

// Net + full VAT of each slot at its last split in group 22 or 26 (SlotGross22 .. SlotGross03).
using SlotGrosses = std::array<double, VatSlotCount>;

// ---- the cost share -----------------------------------------------------------------------------------------

// The share of a car expense taken into tax costs after the cost-share item `choice` (0: 0.2, 1: 0.75, 2: 1.0);
// any other choice (none chosen) keeps `current`.
double CarCostShareOf(int choice, double current);

// The cost text of a choice: "20%", "75%", "100%"; empty for any other value.
std::string CarCostText(int choice);

// The regime of a split, as the window's state gives it.
struct SplitContext {
  int group = 0;                // 22, 23, 26 or 27
  int year = 0;                 // the loaded year; the rules of 2019 apply from 2019 on
  bool vatPayer = true;         // VatPayerCode "0"
  std::string purchaseType;     // DZTYP of the header
  double deductionRatio = 100;  // DeductionRatio, percent
  double carCostShare = 0;      // CarCostShare
  int carCostChoice = 0;        // CarCostChoice of the window: 0, 1, 2 (or -1: none chosen)
};

// ---- entering the first net box ----------------------------------------------------------------------------

// The warnings shown when the first net box is entered with an empty first VAT.
enum class EntryWarningId { None, W1, W2, W3, W4, W5, W6, W7, W8 };

struct EntryOutcome {
  double carCostShare = 0;  // CarCostShare after the entry (group 22 sets it, the others keep it)
  std::string costText;     // "20%", "75%", "100%" or empty
  EntryWarningId warning = EntryWarningId::None;
  std::optional<Notice> notice;  // the warning, an information dialog captioned "Informacja"
};

// What entering the first net box gives when its VAT is empty (|D1VAT22| < 0.005; the caller does nothing
// otherwise): group 22 sets the cost share (1.0 before 2019, by the choice from 2019) and every split group
// chooses its warning by group, year, ratio, VAT payer and choice.
EntryOutcome EntryWarning(const SplitContext& ctx);

// The text of a warning (its lines joined by "\r").
std::string EntryWarningText(EntryWarningId id, int group, double deductionRatio, const std::string& costText);

// ---- leaving a net box ------------------------------------------------------------------------------------

// The reports shown after a split.
enum class SplitReportId { None, R1, R2, R3, R4, R5, R6, R7, R8, R9 };

// What leaving a net box does.
enum class SplitAction {
  None,      // the net did not change: nothing is computed
  Split,     // a first entry: the slot split, `after` holds the new amounts
  Question,  // an existing net changed: question Q decides (QuestionYes / QuestionNo)
};

struct SplitOutcome {
  SplitAction action = SplitAction::None;
  SplitAmounts after;     // the amounts after the exit (the split's result; unchanged otherwise)
  SlotGrosses grosses{};  // the slot grosses after the exit
  SplitReportId reportId = SplitReportId::None;
  std::optional<Notice> report;    // R1..R9, an information box with its own caption
  std::optional<Notice> question;  // Q, asked with Yes and No
  bool lockCostShare = false;      // group 22 with a net: the cost-share box disabled, its group without border
};

// The exit of net box `slot` (0..3, rate `rate` percent) whose typed net is amounts.net[slot]; `netOnEnter` is the
// net read when the box was entered, `amounts` the header as it stands (the slot's VAT is the VAT before the exit),
// `grosses` the slot grosses of the document.
SplitOutcome SplitNetExit(const SplitContext& ctx, int slot, double rate, double netOnEnter,
                          const SplitAmounts& amounts, const SlotGrosses& grosses);

// The report of a split, chosen by purchase type, group, year, VAT payer and choice (the caller shows it only when
// the slot's VAT before the exit differs from the VAT kept).
SplitReportId SplitReportFor(const SplitContext& ctx);

// The ten amount fields emptied by Yes to question Q (and by the purchase-type questions).
SplitAmounts EmptyRegisterAmounts();

// No to question Q: the slot's net back to `netOnEnter`, everything else as it was.
SplitAmounts RestoreSlotNet(const SplitAmounts& amounts, int slot, double netOnEnter);
