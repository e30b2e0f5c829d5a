// The rules of the posting-line editor of the document window, without widgets: the dashes an account symbol
// gets while it is typed (by the class masks of the year), the check of a typed account symbol before the chart
// is searched, the receivables and payables prefix rules of the account boxes, the settlement link of a line
// (what may still change on it), the two-decimal test of an amount, adding and deleting a line, and the side of a
// line that the settlements command hands over.
//
// Messages are returned as Notices (DocumentPosting.h) in the order the window shows them; the window shows
// them and moves the focus.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentPosting.h"

namespace db {
class Dataset;
class Value;
}  // namespace db

// ---- account symbols typed in the account boxes --------------------------------------------------------------

// An edited text and its caret (0 = before the first character, counted in characters).
struct DashedSymbol {
  std::string text;
  int caret = 0;
  friend bool operator==(const DashedSymbol&, const DashedSymbol&) = default;
};

// The mask number of an account class (0..9), or nothing when the year has no row for the class.
using ClassMaskLookup = std::function<std::optional<int>(int accountClass)>;

// Inserts the dashes of the class mask into a symbol being typed: after the third character always, after the
// fifth digit for mask numbers 1 and 2, after the seventh for mask number 2 (at the 4th, 7th and 10th place of
// the text). Only a text of more than three characters beginning with a digit is touched; a class the lookup
// does not know leaves `maskNumber` (the mask found last, kept by the caller for the run) as it was. Dashes are
// only ever inserted, each moving the caret one place on.
DashedSymbol AutoDashAccountSymbol(std::string_view text, int caret, const ClassMaskLookup& maskOf, int& maskNumber);

// The lookup over the year's class-mask table (Konta_maski_gr.db: Grkont, NrMaski); a closed table knows none.
ClassMaskLookup ClassMasksOf(db::Dataset& masks);

// What the exit of an account box does with the typed text before the chart is searched: blanks removed; fewer
// than three characters give an empty symbol; a symbol whose first three characters are not all digits is
// emptied and keeps the focus in the box; otherwise it is looked up in the chart.
struct TypedAccountCheck {
  std::string symbol;
  bool keepFocus = false;
  bool lookUp = false;
  friend bool operator==(const TypedAccountCheck&, const TypedAccountCheck&) = default;
};
TypedAccountCheck CheckTypedAccountSymbol(std::string_view typed);

// The chart was left without choosing or adding an account for a typed symbol it lacks: the line keeps the
// account it had (`kept`, empty when it had none), and the user is told so.
Notice AccountNotChosenNotice(std::string_view typed, std::string_view kept);

// ---- receivables and payables prefix rules -------------------------------------------------------------------

enum class AccountBox { Wn, Ma };

// The account a box stores after the prefix rules of sales and purchase documents, and their messages. With an
// empty account, or equal receivables (R) and payables (P) prefixes, nothing applies. Wn box: in sales a P
// account becomes R + "-"; in purchases an R account is removed, a P account is kept with a notice. Ma box: in
// sales a P account is removed, an R account is kept with a notice; in purchases an R account becomes P + "-".
// The Wn box's notices carry their own caption; the Ma box's whole text goes in a box captioned "Informacja".
struct PrefixRuleResult {
  std::string account;
  std::vector<Notice> notices;
};
PrefixRuleResult ApplyPrefixRules(AccountBox box, int group, std::string account, const std::string& receivables,
                                  const std::string& payables);

// ---- the settlement link of a line (NRTRANS) -----------------------------------------------------------------

// Empty or negative: the accounts may change.
bool LineAccountsEditable(const db::Value& nrtrans);
// Empty or not above 0: the amount may change.
bool LineAmountEditable(const db::Value& nrtrans);
// Empty or -1: the line may be deleted.
bool LineDeletable(const db::Value& nrtrans);

// The warning of a box entered on a line linked to a settlement.
Notice LinkedLineWarning();
// The question before a line is deleted (caption and text; Yes deletes).
Notice DeleteLineQuestion();
// The refusal to delete a line the settlements have read.
Notice DeleteLinkedLineRefusal();

// ---- amounts ---------------------------------------------------------------------------------------------------

// The amount written with three decimals in 15 characters ends in a digit other than 0: the warning that keeps
// the focus in the amount box; nothing for an amount to the cent.
std::optional<Notice> AmountDecimalsWarning(double amount);

// ---- adding and deleting lines -------------------------------------------------------------------------------

// What a new line starts with.
struct NewLineContext {
  std::string DocNumber;
  std::string DocDate;
  int DocGroup = 0;
  std::string HeaderText;  // the header description box's text
};

// "&Nowy": goes to the last line of `lines` (the document's lines); when it has an account, or there is no line,
// appends a line with IDNOTY = ++postingId, LP = ++lastLineNo, DOWOD, DATA, no accounts, KWOTA 0 and OPIS = the
// last line's description (in groups 30 and 60 the header text) and posts it; otherwise the empty last line is
// reused. Returns whether a line was appended; `carried` gets the description a new line inherits.
bool AddPostingLine(db::Dataset& lines, const NewLineContext& ctx, int& lastLineNo, int& postingId,
                    std::string& carried);

// Deletes the current line (the caller asked and checked its link): the only line is blanked instead (LP 1, no
// accounts, KWOTA 0, no description) and posted; otherwise the line is removed, LP of the others unchanged, and
// `lastLineNo` lowered by one when the removed line's LP equals it. Returns the number of lines left.
int DeletePostingLine(db::Dataset& lines, int& lastLineNo);

// ---- the settlements command ---------------------------------------------------------------------------------

// The side of the current line handed to the settlement window, by group: sales (10..14, 70) the Wn account with
// the receivables prefix, purchases (20..23, 25..27) the Ma account with the payables prefix, other groups either
// prefix on either side (the Ma side winning). `account` is what AccountSymbol gets (nothing: it is left as it
// is); `notices` are the messages shown, in order, when no side matches or the amount is 0.
struct SettlementSide {
  std::string prefix;  // SettlementPrefix
  std::optional<std::string> account;
  bool matched = false;
  bool wnSide = false;  // the account handed over is the Wn one
  std::vector<Notice> notices;
};
SettlementSide FindSettlementSide(int group, const std::string& konto1, const std::string& konto2, double kwota,
                                  const std::string& receivables, const std::string& payables);
