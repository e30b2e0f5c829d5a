// A new document made from a clone.
#include "CloneDocument.h"

#include <cassert>

#include "DocumentNumbering.h"
#include "DocumentPosting.h"
#include "DocumentRecords.h"
#include "DocumentWrite.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/multiwrite.h"

namespace {

// The register amounts and the sales and purchase types a document takes from its clone with its amounts.
constexpr const char* AmountFields[] = {"D1NETTO22",  "D1NETTO07",  "D1NETTO05",  "D1NETTO03",  "D1NETTO00",
                                        "D1NETTOZW",  "D1VAT22",    "D1VAT07",    "D1VAT05",    "D1VAT03",
                                        "DSTRANSPOZ", "DSPOZOSN",   "DSPOZOSV",   "DZZAKZWOL",  "DZWYLZW",
                                        "DZWYLOPN",   "DZWYLOPV",   "DZOPZWN",    "DZOPZWV",    "DZPODNALWS",
                                        "DZPODNALSK", "DZPODNALKO", "DZPROPORCW", "DZPROPORCS", "DZTYP"};

}  // namespace

// The search runs on a second cursor over the same rows, so the row the caller has current in
// `headers` stays where it is. A closed dataset answers false, which means only that nothing could
// be looked up.
bool DocumentNumberTaken(db::Dataset& headers, std::string_view number) {
  if (!headers.isOpen()) return false;
  db::Dataset all;
  all.cloneCursor(headers);
  db::LocateOptions options;
  options.caseInsensitive = true;
  return all.locate("DOWOD", db::Value(std::string(number)), options);
}

// Takes the header from the row `clone` stands on, so the caller must have located it first. The
// new rows and raised totals are built up in the datasets first, and only the write at the end
// sends them to the tables.
int MakeDocumentFromClone(db::Dataset& headers, db::Dataset& lines, db::Dataset& accounts, const db::Dataset& clone,
                          db::Dataset& cloneLines, const CloneDocumentValues& values, const std::string& folder) {
  const HeaderFields h(headers), c(clone);
  headers.append();
  headers.setField(h.NRLP, static_cast<long long>(values.nrlp));
  headers.setField(h.DOWOD, values.number);
  headers.setField(h.DATAD, values.date);
  headers.setField(h.SUMAD, clone.field(c.SUMAD));
  headers.setField(h.TEKST, clone.field(c.TEKST));
  headers.setField(h.DFAKTZ, clone.field(c.DFAKTZ));
  headers.setField(h.DYSP, values.operatorSymbol);
  headers.setField(h.DSYMBOLKL, values.contractor);
  if (values.copyAmounts)
    for (const char* f : AmountFields) headers.setField(f, clone.field(f));
  headers.setField(h.NRLPDATA, static_cast<long long>(values.nrlpData));
  // These two start at 0 instead of following the clone. The edit command later reads TRANSR of
  // the opened document as its journal number.
  headers.setField(h.KSIEGN, 0LL);
  headers.setField(h.TRANSR, 0LL);
  headers.post();

  int postingId = values.lastPostingId;
  const LineFields l(lines);
  if (cloneLines.isOpen()) {
    const LineFields from(cloneLines);
    for (cloneLines.first(); !cloneLines.eof(); cloneLines.next()) {
      ++postingId;
      lines.append();
      lines.setField(l.IDNOTY, static_cast<long long>(postingId));
      lines.setField(l.DOWOD, values.number);
      lines.setField(l.DATA, values.date);
      lines.setField(l.KONTO1, cloneLines.field(from.KONTO1));
      lines.setField(l.KONTO2, cloneLines.field(from.KONTO2));
      lines.setField(l.OPIS, cloneLines.field(from.OPIS));
      lines.setField(l.LP, cloneLines.field(from.LP));
      lines.setField(l.KWOTA, values.copyAmounts ? cloneLines.field(from.KWOTA).asFloat() : 0.0);
      lines.post();
      // The amount is taken from the line just posted, not from the clone, so the totals follow
      // what the new document holds, including the 0.0 given when amounts are not copied.
      const double amount = LineAmount(lines);
      if (amount != 0 && accounts.isOpen())
        for (const auto& [account, balance] : {std::pair{l.KONTO1, "STANWN"}, std::pair{l.KONTO2, "STANMA"}}) {
          const std::string symbol = lines.field(account).asString();
          // A line may name one account only, so each side is handled by itself: an empty or
          // unlisted symbol skips that side and the other is still added.
          if (symbol.empty() ||
              !accounts.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true}))
            continue;
          accounts.edit();
          // Rounding after each addition keeps binary fractions from building up over many lines.
          // A STANWN of 250.50 with a line of 100.00 becomes 350.50.
          accounts.setField(balance, RoundAmount(-2, accounts.field(balance).asFloat() + amount));
          accounts.post();
        }
    }
  }
  // The document made keeps the rules of a document: an unposted document numbered in its month, every line its.
  assert(DocumentValid(DocumentHeader(headers, h), LinesOf(lines, l, values.number)));
  // The header, every line and their totals reach the tables together, or none of them does.
  if (!values.monthCounter) {
    WriteDocumentWhole(folder, headers, lines, {&accounts});
    return postingId;
  }
  // The counter is copied, and the callback captures that copy by value, so it does not depend on
  // `values`. `counter` itself is passed by address and has to live until WriteDocumentWhole
  // returns.
  const CloneDocumentValues::MonthCounter mc = *values.monthCounter;
  const DocumentCompanionWrite counter{
      "NrRejMc.db", [mc](db::MultiWrite& w) { StoreRegisterCounter(w, mc.group, mc.month, mc.counter); }};
  WriteDocumentWhole(folder, headers, lines, {&accounts}, &counter);
  return postingId;
}
