// The accounts a posted line may carry: the posting accounts of the chart. An account of the chart (Kontaqj.db,
// symbols compared without regard to letter case) is a posting account when no other account of the chart lies
// under it; one account lies under another when its symbol goes on from the other's at a "-" ("130-01" under
// "130-" and under "130", "130-01-02" under "130-01"; "201-ABCD" is not under "201-ABC"). A synthetic account
// ("130-", or "130" of the synthetic chart) is therefore never one while the chart has analytic accounts under it,
// and an account missing from the chart never is.
//
// A posted document carries only posting accounts: the document write refuses any other (DocumentWrite.h), and
// the close of the document window leaves a document with such a line unposted and names the line. A line that
// arrives from an import carries the account its import gives it, except that an account with exactly one
// posting account under it becomes that account (ResolvedImportAccount: "130-" with only "130-01" under it gives
// "130-01").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Dataset;
}
class PostingLine;
struct LineFields;

class PostingAccounts {
 public:
  PostingAccounts() = default;
  explicit PostingAccounts(std::vector<std::string> symbols);
  // The accounts of a chart dataset (every record, whatever its filter, range or master link).
  static PostingAccounts OfChart(db::Dataset& chart);
  // The accounts of Kontaqj.db in `yearFolder` (none when it has no such file). Raises db::Error when the file
  // cannot be read.
  static PostingAccounts OfYear(const std::string& yearFolder);

  bool inChart(std::string_view symbol) const;
  bool isPosting(std::string_view symbol) const;
  // The posting accounts under `symbol`, at most `limit` of them.
  std::vector<std::string> postingAccountsUnder(std::string_view symbol, std::size_t limit = 2) const;

 private:
  std::vector<std::string> symbols_;  // upper case, sorted, unique
};

// Why a line's account keeps its document from being posted.
enum class AccountFault {
  None,
  NotInChart,    // the chart has no such account
  HasAnalytics,  // the chart has accounts under it (a synthetic account)
};
AccountFault AccountFaultOf(const PostingAccounts& chart, std::string_view symbol);

// The account of an imported line as it enters the document: `symbol` itself, or, when it is no posting account
// and exactly one posting account lies under it, that account (in the chart's spelling).
std::string ResolvedImportAccount(const PostingAccounts& chart, std::string_view symbol);

// A line of a document that needs an account before the document can be posted: a side whose account is no
// posting account, or no account on either side while the line has an amount.
struct LineNeedingAccount {
  long long lineNo = 0;  // LP
  std::string debit, credit;
  AccountFault debitFault = AccountFault::None, creditFault = AccountFault::None;
  bool noAccount = false;  // neither side has an account, the amount is not 0
};
// The lines of `number` in the view of `lines` that need an account, in their order.
std::vector<LineNeedingAccount> LinesNeedingAccount(const db::Dataset& lines, const std::string& number,
                                                    const PostingAccounts& chart);
// The same of a document's lines as typed views (`fields` those of their dataset).
std::vector<LineNeedingAccount> LinesNeedingAccount(const std::vector<PostingLine>& lines, const LineFields& fields,
                                                    const PostingAccounts& chart);

// The line's fault as an item of a message: "- LP 3: konto WN 130- (konto syntetyczne - ma konta analityczne)".
std::string LineNeedingAccountText(const LineNeedingAccount& line);
