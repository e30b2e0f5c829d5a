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

// Sales groups 10..15 and 70; purchase groups 20..23 and 25..27; the invoice groups are the two together.
bool IsSalesGroup(int group);
bool IsPurchaseGroup(int group);
bool IsInvoiceGroup(int group);
