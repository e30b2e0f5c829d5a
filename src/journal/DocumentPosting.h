// The computations of the document window, without widgets: what happens to the books when a document is opened
// for editing and when it is closed.
//
// While a document is open for editing its posting lines are not counted in the running balances STANWN and
// STANMA of the chart of accounts: opening takes each line's amount off the account of its side, closing puts the
// (possibly changed) amount back. Both use the same amount, the line's KWOTA rounded to cents, and the balances
// they leave are whole numbers of cents, so opening and closing a document any number of times leaves the
// balances exactly as they were. A posted document is opened read-only and its lines are never touched.
//
// Closing an editable document walks its lines (balances back, last posting date and document on the account,
// lines renumbered 1..n), compares the receivable or payable postings and the VAT postings with the register
// amounts of the header by group, type and number suffix, decides the posting status ("+" posted, "-" not
// balanced or incomplete, "?" register amounts differing from the postings), writes the header fields that follow
// from the entry, marks the contractor row, feeds the description dictionary, and writes the document whole: its
// header, its lines, the account balances, the contractor row and the invoice row in one transaction
// (DocumentWrite.h). Every closed document, editable or not, then gets the cost-account check.
//
// Messages are handed to a NoticeSink in the order the window shows them; none of them asks anything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PostingAccounts.h"
#include "text/money.h"

namespace db {
class Dataset;
}

// A message for the user: a warning box or an information box, caption and text (lines joined by "\r").
struct Notice {
  enum class Kind { Warning, Information };
  Kind kind = Kind::Warning;
  std::string caption;
  std::string text;
  friend bool operator==(const Notice&, const Notice&) = default;
};
using NoticeSink = std::function<void(const Notice&)>;

// The state of the document window that its handlers share.
struct DocumentState {
  int DocMonth = 0;       // the month of the caption
  double DocWnTotal = 0;  // Wn and Ma totals of the lines
  double DocMaTotal = 0;
  bool DocBalanced = false;    // the two totals agree as formatted
  bool DocIncomplete = false;  // required header data or lines missing: saved, not posted
  bool CloseRefused = false;   // the header checks refused the close: the window stays open
  double CostWn4Total = 0;     // the cost check's sums: Wn on 4.., Wn on 5.., Ma on 4..
  double CostWn5Total = 0;
  double CostMa4Total = 0;
  std::string ShownHeaderText;    // the header's TEKST when the window was shown
  int CarCostChoice = 0;          // the group-22 cost share chosen: 0 = 20 %, 1 = 75 %, 2 = 100 %
  bool VatMismatchNoted = false;  // the VAT-amount handlers' mismatch mark and their count on the last slot
  int LastSlotMismatchCount = 0;
};

// The datasets a document lives in: the headers (current record: the document), its posting lines, the chart of
// accounts, the contractors, the invoice numbers and the description phrases (may be closed).
struct DocumentData {
  db::Dataset& header;
  db::Dataset& lines;
  db::Dataset& accounts;
  db::Dataset& contractors;
  db::Dataset& invoices;
  db::Dataset& phrases;
};

// The year's accounts the checks read (three-character synthetic accounts and prefixes).
struct DocumentAccounts {
  std::string ReceivablesPrefix;
  std::string PayablesPrefix;
  std::string SalesVatAccount;
  std::string PurchaseVatAccount;
  std::string CostSettlementAccount;
};

// ---- opening -------------------------------------------------------------------------------------------------

// The amount a line counts with on the balances and in the close's totals: KWOTA rounded to cents (null: 0).
double LineAmount(const db::Dataset& lines);

// Takes the lines of `docNumber` off the balances, walking `lines` from the first (lines of another document
// are skipped): each line gets LP = its number among the document's lines and DATA = `docDate`; the amount of a
// line with a Wn account is taken off that account's STANWN, with a Ma account off its STANMA (accounts found
// by SYMBOL without regard to case; balances rounded to cents). A missing account of four characters or more is
// appended to the chart as "(2)" with balances 0 (the line was never counted on it) and announced; a shorter
// one is reported and left on the line. Returns the number of the document's lines.
int TakeOffDocumentLines(db::Dataset& lines, db::Dataset& accounts, const std::string& docNumber,
                         const std::string& docDate, const NoticeSink& notify);

// The warning of a document opened without lines (an empty line is added for it).
Notice NoLinesWarning(const std::string& docNumber);

// Appends the empty line of a document that has none: IDNOTY = postingId, DOWOD, DATA, LP = lineNo, no
// accounts, KWOTA 0, OPIS = description.
void AppendEmptyLine(db::Dataset& lines, int postingId, const std::string& docNumber, const std::string& docDate,
                     int lineNo, const std::string& description);

// ---- totals --------------------------------------------------------------------------------------------------

// The sums of the document's lines in `lines` (its detail view): KWOTA of the lines with a Wn account, of those
// with a Ma account, and the number of the document's lines. The cursor does not move.
struct LineSums {
  double wn = 0;
  double ma = 0;
  int count = 0;
};
LineSums SumDocumentLines(const db::Dataset& lines, const std::string& docNumber);

// The totals as the window shows and compares them: a total below 0.005 in absolute value is 0; the texts are
// FormatAmountGrouped; the document is balanced when the two texts are equal; the document total is then the
// Wn total rounded to cents, else 0.
struct DocumentTotals {
  double wn = 0;
  double ma = 0;
  std::string wnText;
  std::string maText;
  bool balanced = false;
  double docTotal = 0;
};
DocumentTotals TotalsOf(double wn, double ma);

// The register's gross total differs from the document total by more than 0.005: the gross total and the sum
// panel are shown red (within 0.005 they stay black).
bool GrossTotalDiffers(double sumBrutto, double docTotal);

// ---- closing -------------------------------------------------------------------------------------------------

// What the close knows of the document and the year, besides the datasets.
struct CloseContext {
  std::string DocNumber;
  std::string DocDate;
  int DocGroup = 0;
  DocumentAccounts accounts;
  std::string VatPayerCode;  // "0" a VAT payer, "1" not
  std::string OperatorSymbol;
  std::string DescriptionText;  // the header description as typed
  std::string VatDate;          // the VAT and payment dates as typed, "YYYY-MM-DD" or empty
  std::string PaymentDate;
  std::string ContractorSymbol;
  int TemplateNo = 0;
};

// The walk of the close over the document's lines.
struct LineWalk {
  Money wn;  // sums of the rounded amounts by side, exact in grosze
  Money ma;
  Money costWn4;  // Wn on accounts beginning with 4, with 5; Ma on 4
  Money costWn5;
  Money costMa4;
  Money vatPostingSum;                 // Ma on the output-VAT account (sales), Wn on the input-VAT account (purchases)
  bool amountMismatch = false;         // a receivable or payable posting differs from the register by more than 0.005
  std::optional<double> lastCompared;  // the amount of the posting last compared with the register
  bool foreignLine = false;            // a line of another document was met
  int lines = 0;
};

// Puts the lines of the document back on the balances, walking `lines` from the first: the rounded amount of
// each side goes to the totals and cost sums and onto its account (STANWN or STANMA rounded to cents, OSTDATA =
// the booking date, OSTDOW = the number); with `compare`, the receivable/payable postings are compared with the
// register (sales with SUMBRUTTO for type "000", with SUMNETTO for other types except SPIN, WNPS, WNST and ZWRK;
// purchases with SUMBRUTTO, or SUMNETTO for a number with a linked-purchase suffix) and the VAT postings summed;
// each line gets LP 1..n and DATA. A line of another document is reported, marks foreignLine and is not touched.
LineWalk PutBackDocumentLines(DocumentData& data, const CloseContext& ctx, bool compare, const NoticeSink& notify);

// The VAT postings differ from the register's VAT total by more than 0.005 (only for a VAT payer: sales of any
// type but WNT, DTUn, IMP, IMPa and WTT, and purchases).
bool VatPostingsDiffer(int group, const std::string& vatPayerCode, const std::string& saleType, double sumVat,
                       double vatPostingSum);

// The warning of differing VAT postings (the document is posted all the same).
Notice VatMismatchWarning(int group, double sumVat, double vatPostingSum, const DocumentAccounts& accounts);

// The posting status: "+" with 1 when balanced, complete and the register agrees; else "-" with 0, or "?" with 0
// when the register amounts differ from the postings.
struct PostingStatus {
  std::string KSIEG;
  int KSIEGN = 0;
  friend bool operator==(const PostingStatus&, const PostingStatus&) = default;
};
PostingStatus PostingStatusOf(bool balanced, bool incomplete, bool amountMismatch);

// The warnings of a document left unposted, in their order: not balanced, incomplete, register amounts differing
// (the last only for a sales or purchase group, naming the gross or net total the postings were compared with).
std::vector<Notice> UnpostedWarnings(const CloseContext& ctx, bool balanced, bool incomplete, bool amountMismatch,
                                     double wn, double ma, const std::string& saleType, double sumBrutto,
                                     double sumNetto, std::optional<double> lastCompared);

// The warning of a document left unposted because lines need an account (PostingAccounts.h), naming each line.
Notice LinesNeedingAccountWarning(const std::vector<LineNeedingAccount>& lines);

// The refusal of the save button for an unbalanced document that may be edited.
Notice UnbalancedSaveWarning(double wnTotal, double maTotal);

// The purchase breakdown fields of a header by its purchase type DZTYP, rounded to cents.
struct PurchaseBreakdown {
  double DZZAKZWOL = 0;
  double DZWYLZW = 0;
  double DZWYLOPN = 0;
  double DZWYLOPV = 0;
  double DZOPZWN = 0;
  double DZOPZWV = 0;
};
PurchaseBreakdown PurchaseBreakdownOf(int dztyp, double sumNetto, double d1netto00, double d1nettozw, double sumVat);

// The purchase type as a number (empty or unreadable: 0).
int PurchaseTypeOf(const std::string& dztyp);

// Marks the contractor row of the document's own contractor: TYPTRANS (sales) or TYPTRANZ (purchases) =
// templateNo, OSTDATA = the booking date. Nothing when the symbol is empty or not in the register; returns
// whether a row was marked.
bool MarkDocumentContractor(db::Dataset& contractors, const std::string& symbol, int group, int templateNo,
                            const std::string& docDate);

// Adds the words of more than five characters of a changed header description to the phrases (open only).
void AddDescriptionWords(db::Dataset& phrases, const std::string& description, const std::string& shownText);

// The cost check's warnings (none when the cost settlement account is "000" or the sums are all zero).
std::vector<Notice> CostCheckWarnings(const std::string& costSettlementAccount, double wn4, double wn5, double ma4);

// The whole close of an editable document up to its write: the walk, the totals, the VAT check, the status and
// its warnings, the header fields (posted), the contractor row and the description dictionary. The state gets
// the totals and flags; DocTotal is returned. A foreign line stops it after the walk (the header is left as it
// was). The caller then writes the document whole (DocumentWrite.h).
struct CloseResult {
  DocumentTotals totals;
  PostingStatus status;
  bool headerWritten = false;
};
CloseResult CloseEditableDocument(DocumentData& data, DocumentState& state, const CloseContext& ctx,
                                  const NoticeSink& notify);
