// Posting templates without widgets: the amount kinds, the amounts, the old kind codes, the account swap, the
// template tables of a year and the lines a template gives a document.
#include "PostingTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "sys/paths.h"
#include "text/strings.h"

using db::FieldType;

namespace {

constexpr const char* CautionCaption = "Uwaga !";

// Failures in this file become warnings in a Notice list instead of being shown here, so the
// caller decides when to display them. The text is taken by value and moved into the notice.
Notice templateWarning(std::string text) { return Notice{Notice::Kind::Warning, CautionCaption, std::move(text)}; }

Notice createFailure(const db::Error& e, const std::string& table) {
  return templateWarning(std::string(e.what()) + "\r\r" + "Problem podczas próby utworzenia zbioru : " + table);
}

Notice deleteFailure(const db::Error& e) {
  return templateWarning(std::string(e.what()) + "\r\r" + "Wystąpił błąd podczas usuwania pliku " + e.tableFile());
}

// A table file of the folder that is there and holds its table. One that is there and cannot be read raises its
// error: a table is never made without the rows of a source it cannot read.
bool tableThere(const std::string& folder, const std::string& fileName) {
  // A folder name that is empty or leads nowhere counts as "no table", so a first year without a
  // previous-year folder passes through findSource without an error.
  if (folder.empty() || !sys::dirExists(folder)) return false;
  const db::Table::FileLook look = db::Table(folder, fileName).fileState();
  // The throw ends in the catch of buildWhenMissing, which reports it and makes no table.
  // Returning false here would let the search go on to a later source, or to the default row, and
  // the user's templates would seem lost.
  if (look == db::Table::FileState::Damaged) throw look.error();
  return look == db::Table::FileState::Present;
}

// Where a missing template table is filled from.
struct TemplateSource {
  std::string folder;
  std::string fileName;
  // The two flags are independent: an old file of the previous year is converted but stays on
  // disk, while one of the current year is converted and consumed.
  bool oldVersion = false;  // an earlier version's file: kind codes converted
  bool consumed = false;    // deleted once the new table is in place
};

// The first hit wins, so the order is the priority: the year's own old file holds newer work than
// anything in the previous year. Nothing found means the caller fills in template 0.
std::optional<TemplateSource> findSource(const std::string& yearFolder, const std::string& previousYearFolder,
                                         const std::string& tableName, const std::string& oldName) {
  if (tableThere(yearFolder, oldName)) return TemplateSource{yearFolder, oldName, true, true};
  if (tableThere(previousYearFolder, tableName)) return TemplateSource{previousYearFolder, tableName, false, false};
  if (tableThere(previousYearFolder, oldName)) return TemplateSource{previousYearFolder, oldName, true, false};
  return std::nullopt;
}

// Builds `def` in the year folder when it is missing, filling it through `fill` (the build's table, the source or
// nothing); the failures go to `notices`.
void buildWhenMissing(const std::string& yearFolder, const std::string& previousYearFolder, const db::TableDef& def,
                      const std::string& oldName,
                      const std::function<void(db::Table&, const std::optional<TemplateSource>&)>& fill,
                      std::vector<Notice>& notices) {
  try {
    // This runs before the state test below, so that the test sees the folder as recover left it.
    // Errors returned here are only reported and do not stop the build; a thrown one goes to the
    // catch.
    for (const db::Error& e : db::TableBuild::recover(yearFolder, def.fileName)) notices.push_back(deleteFailure(e));
    // Only a missing table is made: one that is there and cannot be read is named by the window that opens it.
    if (db::Table(yearFolder, def.fileName).fileState() != db::Table::FileState::Missing) return;
    const std::optional<TemplateSource> source = findSource(yearFolder, previousYearFolder, def.fileName, oldName);
    db::TableBuild build(yearFolder, def);
    // The source must be registered before commit, which is the step that replaces or removes
    // files. Sources of the previous year are never registered, because that year still uses them.
    if (source && source->consumed) build.consumes(source->folder, source->fileName);
    fill(build.table(), source);
    for (const db::Error& e : build.commit()) notices.push_back(deleteFailure(e));
  } catch (const db::Error& e) {
    // The error stops at this table: PrepareTemplateTables calls this function once for the
    // headers and once for the positions, and a failure of the first must not keep the second from
    // being tried.
    notices.push_back(createFailure(e, def.fileName));
  }
}

// The rows of a source table, in its primary order.
template <class Row>
void forEachSourceRow(const TemplateSource& source, Row row) {
  db::Table t(source.folder, source.fileName);
  // The empty index name selects the primary order. For positions this matters, because the copies
  // get new ID values in the order they are read.
  t.open("");
  for (t.first(); !t.eof(); t.next()) row(t);
  t.close();
}

}  // namespace

// ---- the amount kinds ----------------------------------------------------------------------------------------

const std::vector<TemplateAmountKind>& TemplateAmountKinds() {
  // The order here is the row order written to Szabl_bnvi.db. A kind added to this list also needs
  // a branch in TemplateAmount, otherwise its positions get the amount 0.
  static const std::vector<TemplateAmountKind> kinds = {
      {"00_BRUTTO", "Brutto RAZEM", "Razem BRUTTO"}, {"01_NETTO", "Netto RAZEM", "Razem NETTO"},
      {"02_VAT", "Vat RAZEM", "Razem VAT"},          {"03_INNE", "Inne-bez kwoty", "Inne-bez kwot"},
      {"04_NKUP", "NKUP - 0%", "NKUP - 0%"},         {"05_ZW", "ZW", "ZW"}};
  return kinds;
}

std::string TemplateKindDescription(std::string_view bnvi) {
  // The whole code must match, so "02" alone finds nothing although "02_VAT" is a kind.
  for (const TemplateAmountKind& k : TemplateAmountKinds())
    if (bnvi == k.param) return k.shown;
  return {};
}

double TemplateAmount(std::string_view bnvi, const TemplateHeaderAmounts& a, int docGroup,
                      std::string_view vatPayerCode, bool editAllowed) {
  if (!editAllowed) return 0;
  double amount = 0;
  if (bnvi == "00_BRUTTO") amount = a.SUMBRUTTO;
  else if (bnvi == "01_NETTO") {
    // Example for group 22 with net 100, gross 123 and 0 % net 20: the payer code "0" gives 100 -
    // 20 = 80, any other code gives 123 - 20 = 103.
    if (docGroup == 22) amount = (vatPayerCode == "0" ? a.SUMNETTO : a.SUMBRUTTO) - a.D1NETTO00;
    else amount = a.SUMNETTO;
  } else if (bnvi == "02_VAT") amount = a.SUMVAT;
  else if (bnvi == "04_NKUP") amount = a.D1NETTO00;
  else if (bnvi == "05_ZW") amount = a.D1NETTOZW;
  // 03_INNE has no branch above and arrives here with 0, as does an unknown or empty code, so the
  // user enters such amounts by hand.
  return RoundAmount(-2, amount);
}

std::string ConvertOldTemplateKind(std::string_view bnvi) {
  // A longer text sorts after its own beginning, so "02" stays as it is but "02_VAT" falls in this
  // range and would become 01_NETTO. The function must therefore run only on old codes, and only
  // once per row.
  if (bnvi > "02" && bnvi < "09") return "01_NETTO";
  if (bnvi > "09" && bnvi < "13") return "02_VAT";
  if (bnvi > "13") return "03_INNE";
  return std::string(bnvi);
}

std::string TemplateAccountSwap(std::string_view account, std::string_view docWorkText,
                                std::string_view settlementPrefix) {
  // Exactly three characters are compared, so a prefix of any other length matches only an account
  // that is itself that short. Example: account "201-1" with prefix "201" and work text
  // "201-00017" gives "201-00017"; account "401-1" is returned unchanged.
  if (!docWorkText.empty() && !account.empty() && account.substr(0, 3) == settlementPrefix)
    return std::string(docWorkText);
  return std::string(account);
}

// ---- the tables ----------------------------------------------------------------------------------------------

bool IsSalesTemplateGroup(int group) { return (group >= 10 && group <= 15) || group == 70; }

// Group 24 belongs to neither side: it lies between the two purchase ranges and is not a sales
// group.
bool IsPurchaseTemplateGroup(int group) { return (group >= 20 && group <= 23) || (group >= 25 && group <= 27); }

bool IsTemplateGroup(int group) { return IsSalesTemplateGroup(group) || IsPurchaseTemplateGroup(group); }

const db::TableDef& Szabl_bnvi() {
  static const db::TableDef def{"Szabl_bnvi.db", {db::str("PARAM", 12), db::str("OPIS", 20)}, {}};
  return def;
}

const db::TableDef& TemplateHeaderTable(bool sales) {
  static const db::TableDef salesDef{"Szabl_10_Nagl.db", {db::i32("NSZABLNR"), db::str("NSZOPIS", 50)}, {}};
  static const db::TableDef purchaseDef{"Szabl_20_Nagl.db", {db::i32("NSZABLNR"), db::str("NSZOPIS", 50)}, {}};
  return sales ? salesDef : purchaseDef;
}

const db::TableDef& TemplatePositionTable(bool sales) {
  // Both sides share one layout, so a single fill function serves sales and purchases, and a
  // column added here appears in both tables.
  const auto make = [](const char* name) {
    return db::TableDef{
        name,
        {db::autoinc("ID"), db::i32("SZABLNR"), db::str("SZWN", 20), db::str("SZMA", 20), db::str("BNVI", 12)},
        {{"SZABLNRX", {"SZABLNR"}, false, true}}};
  };
  static const db::TableDef salesDef = make("Szabl_10.db");
  static const db::TableDef purchaseDef = make("Szabl_20.db");
  return sales ? salesDef : purchaseDef;
}

std::vector<Notice> PrepareTemplateTables(const std::string& yearFolder, const std::string& previousYearFolder,
                                          int docGroup) {
  std::vector<Notice> notices;

  // The amount kinds: made anew every time, the earlier version's list going with it.
  try {
    for (const db::Error& e : db::TableBuild::recover(yearFolder, Szabl_bnvi().fileName))
      notices.push_back(deleteFailure(e));
    // There is no test for an existing file, unlike in buildWhenMissing: the rows come only from
    // the constant list, so a rebuild loses nothing the user entered.
    db::TableBuild build(yearFolder, Szabl_bnvi());
    build.consumes(yearFolder, "Bnvi_a.db");
    db::Table& t = build.table();
    for (const TemplateAmountKind& k : TemplateAmountKinds()) {
      t.append();
      t.setField("PARAM", db::Value(std::string(k.param)));
      t.setField("OPIS", db::Value(std::string(k.opis)));
      t.post();
    }
    for (const db::Error& e : build.commit()) notices.push_back(deleteFailure(e));
  } catch (const db::Error& e) {
    notices.push_back(createFailure(e, Szabl_bnvi().fileName));
  }

  // Every group that is not a purchase one gets the sales tables, including groups outside both
  // ranges such as 24 or 30.
  const bool sales = !IsPurchaseTemplateGroup(docGroup);
  buildWhenMissing(
      yearFolder, previousYearFolder, TemplateHeaderTable(sales), sales ? "Szabls.db" : "Szablz.db",
      [](db::Table& t, const std::optional<TemplateSource>& source) {
        if (!source) {
          t.append();
          t.setField("NSZABLNR", db::Value(0));
          t.setField("NSZOPIS", db::Value(std::string(DefaultTemplateName)));
          t.post();
          return;
        }
        forEachSourceRow(*source, [&](db::Table& s) {
          t.append();
          // The template number is copied unchanged because the positions refer to it through
          // SZABLNR, and they are copied separately by the next build.
          t.setField("NSZABLNR", s.field("NSZABLNR"));
          t.setField("NSZOPIS", db::Value(db::textOf(s, "NSZOPIS")));
          t.post();
        });
      },
      notices);
  buildWhenMissing(
      yearFolder, previousYearFolder, TemplatePositionTable(sales), sales ? "Szablons.db" : "Szablonz.db",
      [](db::Table& t, const std::optional<TemplateSource>& source) {
        if (!source) {
          t.append();
          // Only the number is set. It matches the default header's NSZABLNR 0, which ties this
          // position to template 0.
          t.setField("SZABLNR", db::Value(0));
          t.post();
          return;
        }
        forEachSourceRow(*source, [&](db::Table& s) {
          const std::string bnvi = db::textOf(s, "BNVI");
          t.append();
          // ID is not copied: the autoincrement numbers the rows anew in reading order, and
          // TemplatePositionsOf later sorts by that ID.
          t.setField("SZABLNR", s.field("SZABLNR"));
          t.setField("SZWN", db::Value(db::textOf(s, "SZWN")));
          t.setField("SZMA", db::Value(db::textOf(s, "SZMA")));
          // Rows of a current table must skip the conversion, which would turn their "02_VAT" and
          // "04_NKUP" into 01_NETTO.
          t.setField("BNVI", db::Value(source->oldVersion ? ConvertOldTemplateKind(bnvi) : bnvi));
          t.post();
        });
      },
      notices);
  return notices;
}

// ---- applying a template ---------------------------------------------------------------------------------------

std::vector<TemplatePosition> TemplatePositionsOf(db::Dataset& positions, int templateNo) {
  std::vector<std::pair<long long, TemplatePosition>> found;
  // The scan moves the record pointer of a table that is open elsewhere, so the place is
  // remembered and restored below when there was one.
  const int bookmark = positions.recNo();
  for (positions.first(); !positions.eof(); positions.next()) {
    if (positions.field("SZABLNR").asInteger() != templateNo) continue;
    found.push_back(
        {positions.field("ID").asInteger(),
         {positions.field("SZWN").asString(), positions.field("SZMA").asString(), positions.field("BNVI").asString()}});
  }
  if (bookmark > 0) positions.setRecNo(bookmark);
  // Sorting by ID makes the result independent of the index the table happens to be open with.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TemplatePosition> result;
  for (auto& [id, p] : found) result.push_back(std::move(p));
  return result;
}

std::vector<Notice> ApplyTemplate(db::Dataset& lines, const std::vector<TemplatePosition>& positions,
                                  TemplateApplyContext& ctx) {
  std::vector<Notice> notices;
  if (positions.empty()) return notices;
  // A line still being edited is posted first, because the edit and append calls below need a
  // settled record.
  if (lines.editing()) lines.post();
  int count = 0;
  auto position = positions.begin();

  // The line's fields from a position; the accounts cleared first, so that the line's earlier accounts cannot
  // make the validation refuse the new ones.
  const auto fill = [&](const TemplatePosition& p) {
    lines.setField("DOWOD", db::Value(ctx.DocNumber));
    lines.setField("DATA", db::Value(ctx.DocDate));
    lines.setField("OPIS", db::Value(ctx.DescriptionText));
    lines.setField("KWOTA", db::Value(TemplateAmount(p.BNVI, ctx.amounts, ctx.docGroup, ctx.vatPayerCode, true)));
    // KONTO2 must be emptied before KONTO1 is written, since the validation looks at both accounts
    // of the line.
    lines.setField("KONTO2", db::Value(std::string()));
    lines.setField("KONTO1", db::Value(TemplateAccountSwap(p.SZWN, ctx.DocWorkText, ctx.SettlementPrefix)));
    try {
      lines.setField("KONTO2", db::Value(TemplateAccountSwap(p.SZMA, ctx.DocWorkText, ctx.SettlementPrefix)));
    } catch (const db::Error& e) {
      // Only a refusal by validation is turned into a notice, and KONTO2 then keeps the empty
      // value set above. Other errors leave ApplyTemplate, as does a refusal of KONTO1, which is
      // set outside this try.
      if (e.kind() != db::Error::Kind::Validation) throw;
      notices.push_back(templateWarning(e.what()));
    }
  };

  // The reused line keeps its IDNOTY, so the counter does not move. Example with LastLineNo 1,
  // PostingIdCounter 40 and three positions: the current line gets LP 1, the appended ones LP 2
  // and 3 with IDNOTY 41 and 42, and LastLineNo ends as 3.
  if (ctx.LastLineNo == 1 && !lines.isEmpty()) {
    lines.edit();
    lines.setField("LP", db::Value(1));
    fill(*position);
    lines.post();
    count = 1;
    ++position;
  }
  for (; position != positions.end(); ++position) {
    ++ctx.PostingIdCounter;
    lines.append();
    lines.setField("IDNOTY", db::Value(ctx.PostingIdCounter));
    lines.setField("LP", db::Value(++count));
    fill(*position);
    lines.post();
  }
  ctx.LastLineNo = count;
  return notices;
}
