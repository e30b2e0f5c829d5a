// The document groups: the first two digits of a document number say which register a document belongs to
// (0 opening balance, 10..15 and 70 sales, 20..23 and 25..27 purchases, 30 bank, 40 other, 60 cash, 80 entries
// outside the settlements, 99 off-balance). This table holds, per group, the caption the document commands hand
// to the document window (DocGroupCaption); the number suffix and the type a new header takes belong beside it.
// The caption of group 22 depends on whether the company is a VAT payer and on the year.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DocumentGroup {
  int group = 0;
  // The caption the edit command gives DocGroupCaption (group 22: the text of a VAT payer from 2019).
  std::string_view caption;
};

// Every group the document commands know, in the order of their numbers.
const std::vector<DocumentGroup>& DocumentGroups();

// The group's row of DocumentGroups(), or nullptr for a group that has none (a hand-typed number).
const DocumentGroup* FindDocumentGroup(int group);

// DocGroupCaption of a document of `group` for a company of `vatPayerCode` ("0" a VAT payer) in `year`: the
// table's caption, for group 22 one of its four texts; nothing for a group not in the table.
std::optional<std::string> DocumentGroupCaption(int group, std::string_view vatPayerCode, int year);

// The group of a document number: its first two characters as a number (0 when they are not digits).
int DocumentGroupOf(std::string_view docNumber);
// The same, but -1 when the first two characters are not digits, for the readers that must tell a hand-typed
// number from the opening balance ("00-00-00000-BO" is group 0): the settlements and the audit file.
int DocumentGroupOrNone(std::string_view docNumber);

// Sales groups 10..15 and 70; purchase groups 20..23 and 25..27; the invoice groups are the two together.
bool IsSalesGroup(int group);
bool IsPurchaseGroup(int group);
bool IsInvoiceGroup(int group);

// The four-character suffix of a document number of `group` ("-SPV" for 10, "-ZAV" for 20, "-WNT" for the working
// group 90, ...); empty for a group that has none.
std::string_view DocumentNumberSuffix(int group);

// The type code a new header of `group` takes: the field (DSTRANSPOZ for sales, DZTYP for purchases) and its
// value; purchase groups 22 and 26 take "2" at a deduction ratio of 100 or more, "1" below. Nothing for a group
// without one.
struct HeaderTypeCode {
  std::string_view field;
  std::string_view value;
};
std::optional<HeaderTypeCode> NewHeaderTypeCode(int group, double deductionRatio);

// The working group (90 to 94) of the linked purchase that a sale of type "WNT", "WTT", "IMP", "IMPa" or "DTUn"
// makes; 0 for any other sale type.
int LinkedPurchaseGroup(std::string_view saleType);
