// Posting templates, without widgets: the template tables of a year (the six amount kinds of Szabl_bnvi.db, the
// sales and purchase headers Szabl_10_Nagl.db / Szabl_20_Nagl.db and positions Szabl_10.db / Szabl_20.db), how
// they are made when the template window first opens in a year (from an earlier version's files, from the
// previous year, or template 0 "Ręczne księgowanie"), the amount each position takes from the document's VAT
// register totals, the swap of the settlement account for the contractor's analytic account, and the lines a
// chosen template gives the open document.
//
// A template table is created and filled in one step (db::TableBuild): it appears under its name only when it
// is complete, and the earlier version's file it was made from is deleted only after that, so a failure while
// filling leaves nothing half-made and the next opening tries again from the same source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentPosting.h"
#include "db/schema.h"

namespace db {
class Dataset;
}

// ---- the amount kinds ----------------------------------------------------------------------------------------

// A row of Szabl_bnvi.db: the kind's code (BNVI of a position), its text in the list and the description a
// position of that kind shows.
struct TemplateAmountKind {
  const char* param;
  const char* opis;
  const char* shown;
};

// The six kinds, in the order Szabl_bnvi.db holds them: 00_BRUTTO, 01_NETTO, 02_VAT, 03_INNE, 04_NKUP, 05_ZW.
const std::vector<TemplateAmountKind>& TemplateAmountKinds();

// The description shown for a position of kind `bnvi`; empty for a code that is no kind.
std::string TemplateKindDescription(std::string_view bnvi);

// The VAT register totals of the open document's header that positions take their amounts from.
struct TemplateHeaderAmounts {
  double SUMBRUTTO = 0;
  double SUMNETTO = 0;
  double SUMVAT = 0;
  double D1NETTO00 = 0;  // the 0 % net amount
  double D1NETTOZW = 0;  // the exempt net amount
};

// The amount of a position of kind `bnvi`, rounded to the cent: 00 gross, 01 net (in group 22 net minus the 0 %
// net for a VAT payer, `vatPayerCode` "0", else gross minus the 0 % net), 02 VAT, 03 nothing, 04 the 0 % net,
// 05 the exempt net; 0 for any other code and for every position while `editAllowed` is not set.
double TemplateAmount(std::string_view bnvi, const TemplateHeaderAmounts& amounts, int docGroup,
                      std::string_view vatPayerCode, bool editAllowed);

// The kind code of an earlier version's position, compared as text: after "02" and before "09" 01_NETTO, after
// "09" and before "13" 02_VAT, after "13" 03_INNE; any other code stays as it is.
std::string ConvertOldTemplateKind(std::string_view bnvi);

// The contractor's analytic account `docWorkText` in place of `account` when neither is empty and the account's
// first three characters equal the settlement prefix; otherwise the account as it is.
std::string TemplateAccountSwap(std::string_view account, std::string_view docWorkText,
                                std::string_view settlementPrefix);

// ---- the tables ----------------------------------------------------------------------------------------------

// The groups whose templates are the sales ones (10..15, 70) and the purchase ones (20..23, 25..27).
bool IsSalesTemplateGroup(int group);
bool IsPurchaseTemplateGroup(int group);
// Sales groups or purchase groups: the documents a template may fill.
bool IsTemplateGroup(int group);

// Szabl_bnvi.db: PARAM string 12 (key), OPIS string 20.
const db::TableDef& Szabl_bnvi();
// The headers of the sales (`sales`) or purchase templates: NSZABLNR integer (key), NSZOPIS string 50.
const db::TableDef& TemplateHeaderTable(bool sales);
// The positions: ID autoincrement (key), SZABLNR, SZWN string 20, SZMA string 20, BNVI string 12; the
// case-insensitive index SZABLNRX on SZABLNR.
const db::TableDef& TemplatePositionTable(bool sales);

// The name and the default position of template 0.
inline constexpr std::string_view DefaultTemplateName = "Ręczne księgowanie";

// Makes the template tables of the year folder as the template window finds them when it opens: Szabl_bnvi.db
// rebuilt with its six rows (the earlier version's Bnvi_a.db deleted), then the headers and the positions of
// the side of `docGroup` (sales or purchases), each only when missing, from the first source found - the earlier
// version's file of the year folder (converted, then deleted), the previous year's table or earlier version's
// file (copied, the source stays), or template 0 with one empty position. Returns the messages of the failures
// ("Uwaga !"), in order; a table that failed is not there afterwards, and what else could be made is made.
std::vector<Notice> PrepareTemplateTables(const std::string& yearFolder, const std::string& previousYearFolder,
                                          int docGroup);

// ---- applying a template ---------------------------------------------------------------------------------------

// A position of a template: its accounts and amount kind.
struct TemplatePosition {
  std::string SZWN;
  std::string SZMA;
  std::string BNVI;
};

// The positions of template `templateNo` in the open positions table, in the order they were added (ID).
std::vector<TemplatePosition> TemplatePositionsOf(db::Dataset& positions, int templateNo);

// What the lines of a template are made with.
struct TemplateApplyContext {
  std::string DocNumber;
  std::string DocDate;
  std::string DescriptionText;
  std::string DocWorkText;       // the contractor's analytic settlement account
  std::string SettlementPrefix;  // the group's settlement prefix
  TemplateHeaderAmounts amounts;
  int docGroup = 0;
  std::string vatPayerCode;
  int LastLineNo = 0;        // in: the document's lines; out: the lines after the template
  int PostingIdCounter = 0;  // the IDNOTY given last; increased for every appended line
};

// Fills the document's posting lines `lines` from `positions`: with one line (LastLineNo 1) the current line takes
// the first position (LP 1), every other position is appended (IDNOTY from PostingIdCounter, LP on); each line
// gets DOWOD, DATA, OPIS, the position's amount and its accounts after TemplateAccountSwap. The accounts go
// through the lines' own validation: a Ma account it refuses (a second settlement account) is left empty, and its
// message is returned once per line. Nothing happens without positions.
std::vector<Notice> ApplyTemplate(db::Dataset& lines, const std::vector<TemplatePosition>& positions,
                                  TemplateApplyContext& ctx);
