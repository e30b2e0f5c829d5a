// The document window's layout by document group, as plain data the window applies: the window caption (the
// group's register text, the month or year, the company), which block of the window a group shows (sales,
// purchases, the sales note, the bank/cash/other documents), the other-transactions caption, the hints of the
// import button and whether the print button gets its voucher menu. The window itself only shows, hides and
// captions its controls by what these functions return.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The blocks of the window a group shows.
enum class DocumentLayoutKind {
  OpeningBalance,  // 0: the posting grid alone
  Sales,           // 10..15: buyer, VAT by rate, other transactions
  Purchases,       // 20..23, 25..27: seller, VAT by rate with the third slot, purchase type
  SalesNote,       // 70: the note amount alone
  Settlement,      // 30, 40, 60, 80: the posting grid alone
  OffBalance,      // 99
  Other,           // any other group: the window as designed
};

struct DocumentGroupLayout {
  DocumentLayoutKind kind = DocumentLayoutKind::Other;
  // The register text of the caption, before the month name (empty: the form's own caption stays).
  std::string_view registerText;
  // The other-transactions group's caption of the sales layout (empty: the designed caption stays).
  std::string_view otherTransactionsCaption;
  // The import button's hint in groups 30, 40, 60 and 80 (nothing: the hint stays).
  std::optional<std::string_view> importHint;
  // The posting grid's columns share its width (groups 0, 30, 40, 60, 70, 80).
  bool gridAutoWidth = false;
};

// The layout of a document of `group` in `year` (group 22 changes its caption from 2019).
DocumentGroupLayout LayoutOfGroup(int group, int year);

// The window's caption as designed, kept for a group that has no register text.
inline constexpr std::string_view DocumentFormCaption = "QJ-Dowód - Rozrachunki";

// The window caption of a document: the group's register text, for groups 23 and 27 the deduction ratio in eight
// characters with two decimals and " %  ", then the month name of `docMonth` (group 0: the year), then
// "     dla firmy : " + company symbol + " - " + short name. Group 99 is "Dowód : 99 POZABILANSOWY"; a group
// without a register text keeps the form's caption.
std::string DocumentWindowCaption(int group, int year, const std::string& yearText, int docMonth, double deductionRatio,
                                  const std::string& companySymbol, const std::string& companyShortName);

// The month of a document: characters 4..5 of its number, or characters 6..7 of its booking date when the
// number's month is "00"; 0 when neither is a number.
int DocumentMonthOf(std::string_view docNumber, std::string_view docDate);

// The month text the month box shows: the number's characters 4..5, or the booking date's 6..7 for "00".
std::string DocumentMonthText(std::string_view docNumber, std::string_view docDate);

// The three items of the group-22 cost-share box (from 2019), the first one chosen when the window is shown.
const std::array<std::string_view, 3>& CarCostShareItems();

// The cost-share box is shown while the register's gross total is within 0.001 of zero.
bool CostShareVisible(double sumBrutto);

// The group-22 cost-share items belong to a document of that group from 2019 on.
bool HasCostShare(int group, int year);

// The suffixes of a purchase created from a sale (characters 12..15 of its number).
bool IsLinkedPurchaseSuffix(std::string_view suffix);

// The suffix of a document number: its characters 12..15.
std::string DocumentSuffixOf(std::string_view docNumber);
