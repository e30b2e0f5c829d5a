// The accounting vouchers of the document window's "&Drukuj": the posting order PK in two layouts, the cash
// receipt KP and the cash payment KW (of the current line, two copies on one page, or of the whole document),
// and the accounting note "NOTA KSIĘGOWA" of a sales note (group 70).
//
// The print runs in three steps, of which only the middle one asks the user anything:
//   1. the menu choice (1 PK no. 1, 2 PK no. 2, 3 KP, 4 KW) and, for KP and KW, whether the current line or the
//      whole document is printed; a line without the cash account on its side, or without the opposite side,
//      is refused (VoucherLineRefusal);
//   2. the voucher number of a KP or KW, proposed from the document number (ProposedVoucherNumber);
//   3. the voucher values filled (FillVoucher) and the template of the code shown with the posting lines bound
//      as "cdsNoty" and VoucherValue as the value handler.
// All templates are A4 portrait with 10 mm margins and the page footer " Druk : " date, program, "Strona x z y".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DocumentPosting.h"
#include "report/Report.h"

// The codes of the voucher templates (PrintCode while the template runs).
namespace VoucherCode {
inline constexpr int Note = 110;     // accounting note of a sales note
inline constexpr int PK = 111;       // posting order, no. 1 or no. 2
inline constexpr int OneLine = 112;  // KP or KW of the current line
inline constexpr int DocKP = 113;    // KP of the whole document
inline constexpr int DocKW = 114;    // KW of the whole document
}  // namespace VoucherCode

// The name of the posting lines' source in the templates.
inline constexpr const char* VoucherLinesSource = "cdsNoty";

// The menu choice: 1 PK no. 1, 2 PK no. 2, 3 KP, 4 KW.
enum class VoucherChoice { PK1 = 1, PK2 = 2, KP = 3, KW = 4 };

// ---- the print button and its menu --------------------------------------------------------------------------

// The button drops its menu down under itself (groups 20..27, 40 and 60); in every other group it prints PK no. 1
// (in group 70 the accounting note) at once.
bool VoucherMenuDropsDown(int group);

// Which of the menu's items 2, 3 and 4 are visible (item 1 always is).
struct VoucherMenuItems {
  bool pk2 = false, kp = false, kw = false;
  friend bool operator==(const VoucherMenuItems&, const VoucherMenuItems&) = default;
};

// The items as the menu shows them in `group`, from what they were before: PK no. 2 shown in groups 20..27, 40,
// 60 and 80 and hidden in group 70; KP and KW shown in group 60; any other item keeps its state.
VoucherMenuItems AdjustVoucherMenu(int group, VoucherMenuItems before);

// ---- KP and KW ----------------------------------------------------------------------------------------------

// The question whether the current line (Yes) or the whole document (No) is printed, warning icon.
Notice VoucherVariantQuestion(VoucherChoice choice);

// Why the current line cannot be printed as a KP (its Wn account must begin with the cash prefix, its Ma side must
// not be empty) or a KW (the same with the sides swapped); nothing when it can. Information boxes.
std::optional<Notice> VoucherLineRefusal(VoucherChoice choice, const std::string& konto1, const std::string& konto2,
                                         const std::string& cashPrefix);

// The proposed number of a KP or KW: characters 7 to 11 of the document number, "/" and the year
// ("60-05-00012-KSA" in 2019: "00012/2019").
std::string ProposedVoucherNumber(const std::string& docNumber, const std::string& yearText);

// The caption and prompt of the number's input box ("Numer KP" / "Wpisz numer KP", or KW).
std::string VoucherNumberCaption(VoucherChoice choice);
std::string VoucherNumberPrompt(VoucherChoice choice);

// ---- the values ---------------------------------------------------------------------------------------------

// The voucher values the value handler answers besides the company's (window state, kept until it closes).
struct VoucherValues {
  std::string numberText;           // FAKTURA
  std::string amountText;           // DOZAPLATY
  std::string amountInWords;        // Slownie
  std::string paidText;             // ZAPLACONO
  std::string remarks;              // TEKSTUWAGI
  std::string payOrRefund;          // ZAPLATAZWROT
  std::string cashSide;             // KasaPar
  std::string accountSide;          // KontoPar
  std::string partnerName;          // NAZWAFPAR1
  std::string partnerAddress;       // ADRESFPAR
  std::string partnerBankAccount;   // RachFPar
  double singleAmount = 0;          // KWOTA
  std::string singleAccount;        // KONTO
  std::string description;          // OPIS (112) and Tekstdowodu (111)
  double wnTotal = 0, maTotal = 0;  // RazemWN, RazemMA
  std::string yearBox;              // RokW
};

// What a print starts from: the document, its totals and the current line (for choice 1 and 2 the first line).
struct VoucherInput {
  VoucherChoice choice = VoucherChoice::PK1;
  int group = 0;
  bool wholeDocument = false;  // KP or KW: the answer No
  std::string voucherNumber;   // KP or KW: the number asked
  std::string invoiceNumber;   // DFAKTZ of the header
  double grossTotal = 0;       // SUMBRUTTO of the header
  double docTotal = 0;         // DocTotal
  double wnTotal = 0, maTotal = 0;
  std::string headerText;            // the header description box
  std::string yearBox;               // the year box
  std::string konto1, konto2, opis;  // the current line
  double kwota = 0;
  std::string wnAccountName, maAccountName;  // the names of the current line's accounts (empty when missing)
  // The document's contractor as the header found it.
  std::string contractorName, contractorAddress, contractorBankAccount;
};

// The result: the template's code (PrintCode), the template (1 or 2 for PK), the values, and the information
// shown before the note prints when its gross total differs from the document total by more than 0.005.
struct VoucherPlan {
  int code = 0;
  int pkLayout = 1;
  VoucherValues values;
  std::optional<Notice> notice;
};

// The voucher of the input; `before` are the values kept from the last print of the window.
VoucherPlan FillVoucher(const VoucherInput& in, VoucherValues before = {});

// The value handler of the six templates: the variable `name` (any case) for the template of `code`, from the
// company's data in the program-wide state and the voucher values; nothing for any other name.
std::optional<report::Value> VoucherValue(std::string_view name, int code, const VoucherValues& v);

// ---- the templates ------------------------------------------------------------------------------------------

report::Report frxRepDow110NotySprz();
report::Report frxRepDow111PK();
report::Report frxRepDow111PK2();
report::Report frxRepDow112_KP_KW();
report::Report frxRepDow113_KP();
report::Report frxRepDow114_KW();

// The template of a plan.
report::Report VoucherTemplate(const VoucherPlan& plan);
