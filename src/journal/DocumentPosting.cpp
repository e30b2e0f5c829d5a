// The document window's computations: the balances taken off and put back, the totals, the close's checks and
// the posting status, the header fields of the close, the contractor row, the dictionary and the cost check.
#include "DocumentPosting.h"

#include <cmath>

#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "text/encoding.h"
#include "text/strings.h"

namespace {

// Moves a document's amounts off the account balances when it is opened and back on when it is
// closed, and decides whether it counts as posted. TakeOffDocumentLines subtracts and
// PutBackDocumentLines adds, so the two have to be paired or the balances drift.
// CloseEditableDocument puts the lines back, takes the totals, writes status and header, then
// updates the contractor and the phrases. LineWalk carries the sums of the walk to the later
// steps, and DocumentState returns them to the caller. Messages are built as Notice values and
// handed to the NoticeSink or returned.
constexpr const char* WrongData = "        D A N E     N I E P O P R A W N E ";

// Spaces alone count as empty, so such an account adds nothing to its side.
bool isEmptyText(const db::Value& v) { return text::trimmed(v.asString()).empty(); }

// The account of `symbol` made current in `accounts`; false when the chart has none.
bool findAccount(db::Dataset& accounts, const std::string& symbol) {
  // A hit also moves the current record, and that record is the one addToBalance then edits.
  return accounts.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true});
}

// STANWN or STANMA of the current account changed by `delta`, kept a whole number of cents.
void addToBalance(db::Dataset& accounts, const char* field, double delta) {
  // The record is left in edit mode and the caller posts it, which lets putBackOnAccount set two
  // more fields first. Rounding after each change keeps binary remainders from building up: 0.1 +
  // 0.2 is stored as 0.3.
  accounts.edit();
  accounts.setField(field, RoundAmount(-2, accounts.field(field).asFloat() + delta));
}

double field(const db::Dataset& ds, const char* name) { return ds.field(name).asFloat(); }

// A header of a sales type whose receivable posting is not compared with the register.
bool saleTypeNotCompared(const std::string& type) {
  return type == "SPIN" || type == "WNPS" || type == "WNST" || type == "ZWRK";
}

// Sales types of a linked purchase, whose VAT postings are not compared.
bool linkedSaleType(const std::string& type) {
  return type == "WNT" || type == "DTUn" || type == "IMP" || type == "IMPa" || type == "WTT";
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------------

double LineAmount(const db::Dataset& lines) { return RoundAmount(-2, lines.field("KWOTA").asFloat()); }

// Takes each line's amount off its accounts, numbers the document's lines from 1 and gives them
// docDate. A line of 100.00 with both accounts in the chart lowers STANWN of KONTO1 and STANMA of
// KONTO2 by 100.00. Lines of other documents are passed over unchanged and not counted, so a
// result of 0 means the document has no lines here.
int TakeOffDocumentLines(db::Dataset& lines, db::Dataset& accounts, const std::string& docNumber,
                         const std::string& docDate, const NoticeSink& notify) {
  int count = 0;
  // Attached controls stay out of the walk; both ways out of the function have to enable them
  // again.
  lines.disableControls();
  try {
    for (lines.first(); !lines.eof(); lines.next()) {
      if (lines.field("DOWOD").asString() != docNumber) continue;
      ++count;
      lines.edit();
      lines.setField("LP", count);
      lines.setField("DATA", docDate);
      const double a = LineAmount(lines);
      // One loop body serves both sides: KONTO1 goes with STANWN, KONTO2 with STANMA.
      const struct {
        const char* account;
        const char* balance;
        const char* side;
      } sides[] = {{"KONTO1", "STANWN", "WN"}, {"KONTO2", "STANMA", "MA"}};
      for (const auto& s : sides) {
        const std::string symbol = lines.field(s.account).asString();
        if (symbol.empty()) continue;
        if (findAccount(accounts, symbol)) {
          addToBalance(accounts, s.balance, -a);
          accounts.post();
        } else if (text::length(symbol) < 4) {
          // A symbol under four characters does not become an account. It is only reported, and
          // that side of the line is taken off no balance.
          notify({Notice::Kind::Warning, "Uwaga !",
                  "Błędny symbol konta : " + symbol + text::CR + "Popraw błędny zapis po stronie " + s.side + "."});
        } else {
          // The new account starts at 0 and nothing is subtracted, since the amount was never on
          // it. The close then adds the amount: for a line of 50.00 the balance goes from 0 to
          // 50.00.
          accounts.append();
          accounts.setField("SYMBOL", symbol);
          accounts.setField("NAZWA", "(2)");
          accounts.setField("STANWN", 0.0);
          accounts.setField("STANMA", 0.0);
          accounts.setField("OSTDOW", "");
          accounts.setField("OSTDATA", "");
          accounts.setField("GRP", "00");
          accounts.setField("Nrmaski", 0);
          accounts.post();
          notify({Notice::Kind::Warning, "Informacja",
                  std::string("Dopisanie brakującego symbolu konta : ") + text::CR + symbol + text::CR +
                      "Uzupełnij nazwę konta w kartotece kont."});
        }
      }
      lines.post();
    }
  } catch (...) {
    // Only the records being edited are undone. Lines and balances posted earlier in the walk stay
    // changed, and the exception goes on to the caller.
    lines.cancel();
    accounts.cancel();
    lines.enableControls();
    throw;
  }
  lines.enableControls();
  return count;
}

Notice NoLinesWarning(const std::string& docNumber) {
  return {Notice::Kind::Warning, "Uwaga !",
          "Nie znaleziono zapisów dla dowodu : " + docNumber + text::CR + text::CR +
              "Program dopisze domyślny (pusty) rekord. " + text::CR +
              "Sytuacja taka powstaje po usunięciu wszystkich " + text::CR +
              "zapisów księgowych i ponownym wczytaniu dowodu." + text::CR + text::CR +
              "Inną przyczyną takiej sytuacji może być błąd podczas zapisu danych." + text::CR +
              "Sprawdź poprawność zapisów i uzupełnij brakujące dane." + text::CR + text::CR +
              "Błąd ten mógł zdarzyć się w sytuacji awaryjnej powodującej niestabilną pracę programu."};
}

// Accounts become empty text and the amount 0.0, not null, so the line adds nothing to either
// side. No balance is touched, and the caller supplies both the posting id and the line number.
void AppendEmptyLine(db::Dataset& lines, int postingId, const std::string& docNumber, const std::string& docDate,
                     int lineNo, const std::string& description) {
  lines.append();
  lines.setField("IDNOTY", postingId);
  lines.setField("DOWOD", docNumber);
  lines.setField("DATA", docDate);
  lines.setField("LP", lineNo);
  lines.setField("KONTO1", "");
  lines.setField("KONTO2", "");
  lines.setField("KWOTA", 0.0);
  lines.setField("OPIS", description);
  lines.post();
}

// ---- totals --------------------------------------------------------------------------------------------------

LineSums SumDocumentLines(const db::Dataset& lines, const std::string& docNumber) {
  LineSums sums;
  // A closed dataset gives zero sums and a count of 0. An open one is read by row and field index,
  // so the current record does not move.
  if (!lines.isOpen()) return sums;
  const int dowod = lines.fieldIndex("DOWOD");
  const int konto1 = lines.fieldIndex("KONTO1");
  const int konto2 = lines.fieldIndex("KONTO2");
  const int kwota = lines.fieldIndex("KWOTA");
  Money wn, ma;  // whole grosze: the sums are exact at any size
  for (int row = 0; row < lines.rowCount(); ++row) {
    if (lines.value(row, dowod).asString() != docNumber) continue;
    const Money amount = Money::ofAmount(lines.value(row, kwota).asFloat());
    // A line counts on each side that has an account: 100.00 with both accounts adds 100.00 to
    // both sums, and with neither it adds nothing but is still counted.
    if (!isEmptyText(lines.value(row, konto1))) wn += amount;
    if (!isEmptyText(lines.value(row, konto2))) ma += amount;
    ++sums.count;
  }
  sums.wn = wn.amount();
  sums.ma = ma.amount();
  return sums;
}

DocumentTotals TotalsOf(double wn, double ma) {
  DocumentTotals t;
  // A remainder below half a cent counts as zero: -0.003 becomes 0.0.
  t.wn = std::fabs(wn) < 0.005 ? 0.0 : wn;
  t.ma = std::fabs(ma) < 0.005 ? 0.0 : ma;
  t.wnText = FormatAmountGrouped(t.wn);
  t.maText = FormatAmountGrouped(t.ma);
  // The formatted texts are compared, so the sides balance exactly when the user sees the same
  // figure twice.
  t.balanced = t.wnText == t.maText;
  // An unbalanced document has no total: 100.00 against 90.00 gives 0.0.
  t.docTotal = t.balanced ? RoundAmount(-2, t.wn) : 0.0;
  return t;
}

// For 100.00 against 100.01 the difference is 10 tenths of a cent, which is more than 5, so the
// totals differ; exactly 0.005 gives 5 and passes.
bool GrossTotalDiffers(double sumBrutto, double docTotal) {
  // Both totals are amounts to the cent: their difference is compared in whole tenths of a cent, so that 0.005
  // written as a binary fraction does not count as more than 0.005.
  return std::round(std::fabs(sumBrutto - docTotal) * 1000) > 5;
}

// ---- closing -------------------------------------------------------------------------------------------------

namespace {

// What the walk compares the receivable, payable and VAT postings with: the register of the document's header.
struct RegisterTotals {
  // Both flags stay false for a group that is neither sale nor purchase, and then no posting is
  // compared.
  bool sales = false;
  bool purchases = false;
  std::string saleType;
  double sumBrutto = 0;
  double sumNetto = 0;
  bool linkedPurchase = false;  // a purchase number with a linked-purchase suffix: payables compared with the net
};

// Read once before the walk, so each line is compared with the same header amounts.
RegisterTotals RegisterTotalsOf(const DocumentData& data, const CloseContext& ctx) {
  RegisterTotals r;
  r.sales = IsSalesGroup(ctx.DocGroup);
  r.purchases = IsPurchaseGroup(ctx.DocGroup);
  r.saleType = data.header.field("DSTRANSPOZ").asString();
  r.sumBrutto = field(data.header, "SUMBRUTTO");
  r.sumNetto = field(data.header, "SUMNETTO");
  r.linkedPurchase = IsLinkedPurchaseSuffix(DocumentSuffixOf(ctx.DocNumber));
  return r;
}

void compareWithRegister(LineWalk& w, double amount, double registerAmount) {
  // The flag is only raised here, so one differing posting marks the whole walk even if later ones
  // agree. Each posting is compared on its own, not as part of a sum: 60.00 and 40.00 against
  // 100.00 both differ.
  if (std::fabs(amount - registerAmount) > 0.005) w.amountMismatch = true;
  // Kept whether or not it matched; the warning for an unposted document prints the last one.
  w.lastCompared = amount;
}

// The amount back on the balance of the account of `symbol` (a symbol missing from the chart is passed over).
void putBackOnAccount(DocumentData& data, const CloseContext& ctx, const std::string& symbol, const char* balance,
                      double amount) {
  if (!findAccount(data.accounts, symbol)) return;
  addToBalance(data.accounts, balance, amount);
  // addToBalance has left the account in edit mode, so the last document's date and number go in
  // with the same post as the balance.
  data.accounts.setField("OSTDATA", ctx.DocDate);
  data.accounts.setField("OSTDOW", ctx.DocNumber);
  data.accounts.post();
}

// The Wn posting of a sale's receivable compared with the register; a purchase's input VAT summed.
void compareDebit(LineWalk& w, const RegisterTotals& r, const DocumentAccounts& acc, const std::string& account,
                  double amount) {
  // The first three characters choose the check, so 201-0005 counts as 201.
  const std::string synthetic = text::left(account, 3);
  if (r.sales && synthetic == acc.ReceivablesPrefix) {
    // Type "000" is compared with the gross amount and other types with the net, except the four
    // that saleTypeNotCompared names, which are compared with neither.
    if (r.saleType == "000") compareWithRegister(w, amount, r.sumBrutto);
    else if (!saleTypeNotCompared(r.saleType)) compareWithRegister(w, amount, r.sumNetto);
  } else if (r.purchases && synthetic == acc.PurchaseVatAccount) {
    w.vatPostingSum += Money::ofAmount(amount);
  }
}

// The Ma posting of a purchase's payable compared with the register; a sale's output VAT summed.
void compareCredit(LineWalk& w, const RegisterTotals& r, const DocumentAccounts& acc, const std::string& account,
                   double amount) {
  const std::string synthetic = text::left(account, 3);
  if (r.purchases && synthetic == acc.PayablesPrefix) {
    // With 100.00 net and 123.00 gross, a payable of 123.00 matches for an ordinary purchase and
    // differs for a linked one, where 100.00 is expected.
    compareWithRegister(w, amount, r.linkedPurchase ? r.sumNetto : r.sumBrutto);
  } else if (r.sales && synthetic == acc.SalesVatAccount) {
    w.vatPostingSum += Money::ofAmount(amount);
  }
}

// The current line's postings back on their balances and into the walk's sums; the line renumbered.
void putBackLine(LineWalk& w, DocumentData& data, const CloseContext& ctx, const RegisterTotals* compared) {
  db::Dataset& lines = data.lines;
  const double a = LineAmount(lines);
  const Money m = Money::ofAmount(a);
  // The trimmed copies decide emptiness and prefix only. The lookup below gets the field's own
  // text, as TakeOffDocumentLines does, so both directions search for the same symbol.
  const std::string konto1 = std::string(text::trimmed(lines.field("KONTO1").asString()));
  const std::string konto2 = std::string(text::trimmed(lines.field("KONTO2").asString()));
  if (!konto1.empty()) {
    // The first digit decides the cost sum: 401-1 on this side goes to costWn4 and 501-1 to
    // costWn5. The other side keeps a sum for accounts starting with 4 only.
    if (text::startsWithNonEmpty(konto1, "4")) w.costWn4 += m;
    if (text::startsWithNonEmpty(konto1, "5")) w.costWn5 += m;
    // The side's total grows even when the chart has no such account; a missing account affects
    // only the balances.
    w.wn += m;
    putBackOnAccount(data, ctx, lines.field("KONTO1").asString(), "STANWN", a);
    if (compared) compareDebit(w, *compared, ctx.accounts, konto1, a);
  }
  if (!konto2.empty()) {
    if (text::startsWithNonEmpty(konto2, "4")) w.costMa4 += m;
    w.ma += m;
    putBackOnAccount(data, ctx, lines.field("KONTO2").asString(), "STANMA", a);
    if (compared) compareCredit(w, *compared, ctx.accounts, konto2, a);
  }
  ++w.lines;
  lines.edit();
  // Only this document's lines are counted, so gaps close: lines walked as 1, 2 and 4 become 1, 2
  // and 3.
  lines.setField("LP", w.lines);
  lines.setField("DATA", ctx.DocDate);
  lines.post();
}

}  // namespace

// Undoes TakeOffDocumentLines in one pass and collects the sums the close needs. With `compare`
// false a null pointer goes to putBackLine, so no mismatch is raised and nothing is added to the
// VAT sum.
LineWalk PutBackDocumentLines(DocumentData& data, const CloseContext& ctx, bool compare, const NoticeSink& notify) {
  LineWalk w;
  db::Dataset& lines = data.lines;
  const RegisterTotals registerTotals = RegisterTotalsOf(data, ctx);
  lines.disableControls();
  try {
    for (lines.first(); !lines.eof(); lines.next()) {
      const std::string dowod = lines.field("DOWOD").asString();
      if (dowod != ctx.DocNumber) {
        // A line of another document does not end the walk. The remaining lines still go back on
        // their balances, and TakeWalkTotals stops the close afterwards.
        w.foreignLine = true;
        notify(
            {Notice::Kind::Information, "Uwaga !", std::string("Nadmiarowy zapis dla dowodu  : ") + text::CR + dowod});
        continue;
      }
      putBackLine(w, data, ctx, compare ? &registerTotals : nullptr);
    }
  } catch (...) {
    // Balances posted for earlier lines are not undone, so running the walk again from the start
    // would add those amounts twice.
    lines.cancel();
    data.accounts.cancel();
    lines.enableControls();
    throw;
  }
  lines.enableControls();
  return w;
}

bool VatPostingsDiffer(int group, const std::string& vatPayerCode, const std::string& saleType, double sumVat,
                       double vatPostingSum) {
  // Payer code "1" switches the comparison off for every group.
  if (vatPayerCode == "1") return false;
  const bool compared = (IsSalesGroup(group) && !linkedSaleType(saleType)) || IsPurchaseGroup(group);
  // Half a cent is tolerated, a whole one is not: VAT of 23.00 against postings of 22.99 differs.
  return compared && std::fabs(sumVat - vatPostingSum) > 0.005;
}

Notice VatMismatchWarning(int group, double sumVat, double vatPostingSum, const DocumentAccounts& accounts) {
  // The group picks the account, the side and the wording. The difference shown is sumVat less the
  // postings, so a negative figure means more was posted than the header holds.
  const bool sales = IsSalesGroup(group);
  const std::string& vatAccount = sales ? accounts.SalesVatAccount : accounts.PurchaseVatAccount;
  return {Notice::Kind::Warning, sales ? "UWAGA sprawdź zapisy VAT należny !" : "UWAGA sprawdź zapisy VAT naliczony !",
          std::string("Zapisy związane z VAT różnią się od zapisów księgowych.") + text::CR + text::CR +
              "    VAT   = " + FormatAmountGrouped(sumVat) + text::CR + "Dekret   = " +
              FormatAmountGrouped(vatPostingSum) + "   konto " + vatAccount + (sales ? " strona MA " : " strona WN ") +
              text::CR + "Różnica = " + FormatAmountGrouped(sumVat - vatPostingSum) + text::CR + text::CR +
              "Jeżeli brak innych błędów dokument zostanie zaksięgowany ale :" + text::CR +
              "-  Zignoruj ten komunikat jeśli dane są prawidłowe" + text::CR +
              "-  Odksięguj i ponownie wczytaj aby zmienić błędne zapisy " + text::CR + "-  Zmień ustawienia firmy " +
              text::CR + text::CR + "Z ustawień firmy - zakładka < Konta VAT > wynika :" + text::CR +
              (sales ? "VAT należny (SPRZEDAŻ) = " + accounts.SalesVatAccount
                     : "VAT naliczony (ZAKUPY) = " + accounts.PurchaseVatAccount)};
}

PostingStatus PostingStatusOf(bool balanced, bool incomplete, bool amountMismatch) {
  // Posting needs all three conditions. Among the refusals the amount mismatch comes first, so a
  // document that is both unbalanced and mismatched gets "?" and not "-".
  if (balanced && !incomplete && !amountMismatch) return {"+", 1};
  return {amountMismatch ? "?" : "-", 0};
}

std::vector<Notice> UnpostedWarnings(const CloseContext& ctx, bool balanced, bool incomplete, bool amountMismatch,
                                     double wn, double ma, const std::string& saleType, double sumBrutto,
                                     double sumNetto, std::optional<double> lastCompared) {
  // The three checks are independent, so one document can produce up to three warnings, in the
  // order they stand here.
  std::vector<Notice> out;
  if (!balanced)
    out.push_back({Notice::Kind::Warning, "UWAGA !",
                   std::string(WrongData) + text::CR + text::CR + "-Suma dowodu różna od sum strony WN / MA " +
                       text::CR + "-Różnica (WN-MA)= " + FormatAmountGrouped(wn - ma) + text::CR +
                       "Dokument nie zostanie zaksięgowany." + text::CR + text::CR +
                       "Ponownie wczytaj aby uzupełnić brakujące zapisy " + text::CR + "lub usuń z listy dokumentów."});
  if (incomplete)
    out.push_back({Notice::Kind::Warning, "UWAGA !",
                   std::string(WrongData) + text::CR + text::CR + "-Brak wymaganych danych (np kontrahent/faktura)" +
                       text::CR + "-Brak zapisów księgowych." + text::CR + "Dokument nie zostanie zaksięgowany." +
                       text::CR + text::CR + "Ponownie wczytaj aby uzupełnić brakujące zapisy " + text::CR +
                       "lub usuń z listy dokumentów."});
  const bool sales = IsSalesGroup(ctx.DocGroup);
  if (amountMismatch && IsInvoiceGroup(ctx.DocGroup)) {
    // Repeats the choice between gross and net made in compareDebit and compareCredit. If one
    // changes, the other must follow, or the warning would print an amount the posting was not
    // compared with.
    const bool gross = sales ? saleType == "000" : !IsLinkedPurchaseSuffix(DocumentSuffixOf(ctx.DocNumber));
    const std::string registerLine =
        gross ? "-Brutto = " + FormatAmountGrouped(sumBrutto) : "-Netto  = " + FormatAmountGrouped(sumNetto);
    // The posting amount is the last one compared; it prints as 0 when none was.
    out.push_back(
        {Notice::Kind::Warning, "UWAGA !",
         std::string(WrongData) + text::CR + text::CR + "-Zapisy związane z VAT różnią się " + text::CR +
             " od zapisów księgowych." + text::CR + text::CR + registerLine + text::CR +
             "-Dekret = " + FormatAmountGrouped(lastCompared.value_or(0.0)) + text::CR + text::CR +
             "Dokument nie zostanie zaksięgowany." + text::CR + text::CR +
             "-Ponownie wczytaj aby uzupełnić brakujące zapisy " + text::CR + " lub usuń z listy dokumentów." +
             text::CR + text::CR + "Jeśli uważasz, że dokument jest poprawny," + text::CR +
             "po wyjściu z dokumentu klawiszami <Ctrl> + <Spacja>" + text::CR + "wymuś zaksięgowanie tego dokumentu." +
             text::CR + text::CR + "Prosimy o zgłaszanie tego typu problemów" + text::CR +
             "aby dostosować program do obsługi takich zdarzeń, które " + text::CR +
             "wyeliminują błędne pojawianie się tego komunikatu."});
  }
  return out;
}

Notice LinesNeedingAccountWarning(const std::vector<LineNeedingAccount>& lines) {
  // All the lines go into one message, one row each. An empty list would still produce the text,
  // so the caller tests for that first.
  std::string text = std::string(WrongData) + text::CR + text::CR +
                     "-Zapisy bez konta księgowego (konta analitycznego z planu kont) :";
  for (const LineNeedingAccount& l : lines) text += text::CR + LineNeedingAccountText(l);
  return {Notice::Kind::Warning, "UWAGA !",
          text + text::CR + "Dokument nie zostanie zaksięgowany." + text::CR + text::CR +
              "Ponownie wczytaj dokument i wybierz dla tych zapisów konto analityczne z planu kont."};
}

Notice UnbalancedSaveWarning(double wnTotal, double maTotal) {
  return {Notice::Kind::Warning, "UWAGA !",
          std::string(WrongData) + text::CR + "-Suma dowodu różna od sum strony WN / MA " + text::CR +
              "-Różnica (WN-MA)= " + FormatAmountGrouped(wnTotal - maTotal) + text::CR + "-Popraw dokument."};
}

PurchaseBreakdown PurchaseBreakdownOf(int dztyp, double sumNetto, double d1netto00, double d1nettozw, double sumVat) {
  PurchaseBreakdown b;
  // With 1000.00 net, d1netto00 of 100.00 and d1nettozw of 50.00 this is 850.00. Type 1 puts it in
  // DZOPZWN and type 2 in DZWYLOPN, each with the VAT beside it.
  const double taxedNet = RoundAmount(-2, sumNetto - (d1netto00 + d1nettozw));
  switch (dztyp) {
    case 1:
      b.DZOPZWN = taxedNet;
      b.DZOPZWV = RoundAmount(-2, sumVat);
      break;
    case 2:
      b.DZWYLOPN = taxedNet;
      b.DZWYLOPV = RoundAmount(-2, sumVat);
      break;
    case 3: b.DZWYLZW = RoundAmount(-2, d1nettozw); break;
    case 4: b.DZZAKZWOL = RoundAmount(-2, sumNetto); break;
    // Types 5 to 8 record only the VAT; the net goes to no field.
    case 5:
    case 6:
    case 7:
    case 8: b.DZWYLOPV = RoundAmount(-2, sumVat); break;
    default: break;
  }
  return b;
}

int PurchaseTypeOf(const std::string& dztyp) {
  const std::string_view t = text::trimmed(dztyp);
  // Only a single digit counts: " 3 " gives 3, while an empty text, "12" and "A" give 0, for which
  // PurchaseBreakdownOf fills no field.
  if (t.size() != 1 || t[0] < '0' || t[0] > '9') return 0;
  return t[0] - '0';
}

bool MarkDocumentContractor(db::Dataset& contractors, const std::string& symbol, int group, int templateNo,
                            const std::string& docDate) {
  // False means that nothing was written: the table is closed, the symbol is blank or, below, no
  // contractor has it.
  if (!contractors.isOpen() || text::trimmed(symbol).empty()) return false;
  if (!contractors.locate("SYMBOLKL", db::Value(symbol))) return false;
  contractors.edit();
  // Sales and purchases keep their template numbers in separate fields, so one does not overwrite
  // the other for the same contractor.
  contractors.setField(IsSalesGroup(group) ? "TYPTRANS" : "TYPTRANZ", templateNo);
  contractors.setField("OSTDATA", docDate);
  contractors.post();
  return true;
}

void AddDescriptionWords(db::Dataset& phrases, const std::string& description, const std::string& shownText) {
  // A description equal to the text already shown brings no new words, so the dictionary is left
  // alone.
  if (!phrases.isOpen() || description == shownText) return;
  // Words of five characters or fewer are left out.
  for (const std::string& word : DictionaryWords(description))
    if (text::length(word) > 5) AddDescriptionPhrase(phrases, word);
}

std::vector<Notice> CostCheckWarnings(const std::string& costSettlementAccount, double wn4, double wn5, double ma4) {
  std::vector<Notice> out;
  // The account "000" switches the check off, as the first warning tells the user.
  if (costSettlementAccount == "000") return out;
  // Absolute values are added so that a negative sum cannot cancel a positive one and hide both.
  if (std::fabs(wn4) + std::fabs(wn5) + std::fabs(ma4) <= 0.009) return out;
  const std::string head = std::string("Sprawdź zapisy dotyczące rozliczenia kosztów") + text::CR;
  if (std::fabs(wn4 - wn5) > 0.009)
    out.push_back({Notice::Kind::Warning, "UWAGA !",
                   head + "Jeżeli nie ma kontroli kosztów, wprowadź \"000\" w parametrach programu" + text::CR +
                       FormatAmountGrouped(wn4) + " - Suma 4.. WN" + text::CR + FormatAmountGrouped(wn5) +
                       " - Suma 5.. WN" + text::CR + " - Suma 4.. WN różna od sumy 5.. WN."});
  // Without postings on the Ma side of 4 only the first comparison counts. With wn4 and wn5 at
  // 500.00 and ma4 at 400.00 the first passes and both comparisons here warn.
  if (std::fabs(ma4) > 0.009) {
    if (std::fabs(ma4 - wn5) > 0.009)
      out.push_back({Notice::Kind::Warning, "UWAGA !",
                     head + FormatAmountGrouped(wn5) + " - Suma 5.. WN " + text::CR + FormatAmountGrouped(ma4) +
                         " - Suma 4.. MA  (490)" + text::CR + " - Suma 5.. WN różna od sumy 4.. MA (490)."});
    if (std::fabs(wn4 - ma4) > 0.009)
      out.push_back({Notice::Kind::Warning, "UWAGA !",
                     head + FormatAmountGrouped(wn4) + " - Suma 4.. WN " + text::CR + FormatAmountGrouped(ma4) +
                         " - Suma 4.. MA  (490)" + text::CR + "- Suma 4.. WN różna od sumy 4.. MA  (490)."});
  }
  return out;
}

// ---- the whole close -----------------------------------------------------------------------------------------

namespace {

// The walk's sums into the state; false when a line of another document stopped the close.
bool TakeWalkTotals(DocumentState& state, const LineWalk& w) {
  // The cost sums are stored before the test for a foreign line, so the state has them in both
  // outcomes.
  state.CostWn4Total = w.costWn4.amount();
  state.CostWn5Total = w.costWn5.amount();
  state.CostMa4Total = w.costMa4.amount();
  if (!w.foreignLine) return true;
  // The header is left as it was; the balances of the lines walked are back and everything is written.
  state.CloseRefused = true;
  // These are the plain sums of the walk; when the close goes on, the caller stores the ones from
  // TotalsOf.
  state.DocWnTotal = w.wn.amount();
  state.DocMaTotal = w.ma.amount();
  return false;
}

// The posting status decided and written (KSIEGN, KSIEG), with the VAT mismatch warning and the warnings of an
// unposted document.
void WritePostingStatus(db::Dataset& h, const DocumentState& state, const CloseContext& ctx, const LineWalk& w,
                        const std::vector<LineNeedingAccount>& needing, CloseResult& result, const NoticeSink& notify) {
  // The header must already be in edit mode: fields are set here, but the post is left to
  // CloseEditableDocument.
  const std::string saleType = h.field("DSTRANSPOZ").asString();
  const double sumVat = field(h, "SUMVAT");
  bool amountMismatch = w.amountMismatch;
  // Payer code "1" drops the mismatch too, in line with VatPostingsDiffer, so it can neither hold
  // back the posting nor produce its warning.
  if (ctx.VatPayerCode == "1") amountMismatch = false;
  // A VAT difference only warns. It does not enter the status below, so the document can still be
  // posted.
  if (VatPostingsDiffer(ctx.DocGroup, ctx.VatPayerCode, saleType, sumVat, w.vatPostingSum.amount()))
    notify(VatMismatchWarning(ctx.DocGroup, sumVat, w.vatPostingSum.amount(), ctx.accounts));

  result.status = PostingStatusOf(state.DocBalanced, state.DocIncomplete, amountMismatch);
  // A line without a posting account keeps the document from being posted, and from being posted by force
  // from the journal (which a "?" document may be).
  if (!needing.empty()) result.status = {"-", 0};
  h.setField("KSIEGN", result.status.KSIEGN);
  h.setField("KSIEG", result.status.KSIEG);
  // The final status is tested, so a document held back only by lines without an account enters
  // the loop too; it gets no warning from there, just the one that follows.
  if (result.status.KSIEGN == 0)
    for (const Notice& n :
         UnpostedWarnings(ctx, state.DocBalanced, state.DocIncomplete, amountMismatch, state.DocWnTotal,
                          state.DocMaTotal, saleType, field(h, "SUMBRUTTO"), field(h, "SUMNETTO"), w.lastCompared))
      notify(n);
  if (!needing.empty()) notify(LinesNeedingAccountWarning(needing));
}

// The dates and the operator; the register amounts left empty become 0.
void WriteDatesAndOperator(db::Dataset& h, const CloseContext& ctx) {
  h.setField("DATAD", ctx.DocDate);
  h.setField("DATAR", ctx.VatDate);
  const int g = ctx.DocGroup;
  // For these groups the VAT date just written is blanked again, together with DATAZ.
  // WriteContractorFields runs after this and sets DATAZ for the groups that take a payment date.
  if (g == 0 || g == 30 || g == 40 || g == 60 || g == 70 || g == 80) {
    h.setField("DATAR", "");
    h.setField("DATAZ", "");
  }
  h.setField("DYSP", ctx.OperatorSymbol);
  for (const char* f : {"D1NETTO22", "D1NETTO07", "D1NETTO05", "D1NETTO03", "D1NETTO00", "D1NETTOZW", "D1VAT22",
                        "D1VAT07", "D1VAT05", "D1VAT03"})
    if (h.field(f).isNull()) h.setField(f, 0.0);
}

// The exempt and non-deductible parts of a purchase by its type.
void WritePurchaseBreakdown(db::Dataset& h) {
  // SUMNETTO and SUMVAT are calculated from the register amounts, which nulls-to-0 leave unchanged.
  const PurchaseBreakdown b = PurchaseBreakdownOf(PurchaseTypeOf(h.field("DZTYP").asString()), field(h, "SUMNETTO"),
                                                  field(h, "D1NETTO00"), field(h, "D1NETTOZW"), field(h, "SUMVAT"));
  // All six fields are written, not only those the type fills, so amounts left by an earlier type
  // are replaced.
  h.setField("DZZAKZWOL", b.DZZAKZWOL);
  h.setField("DZWYLZW", b.DZWYLZW);
  h.setField("DZWYLOPN", b.DZWYLOPN);
  h.setField("DZWYLOPV", b.DZWYLOPV);
  h.setField("DZOPZWN", b.DZOPZWN);
  h.setField("DZOPZWV", b.DZOPZWV);
}

// The contractor and the payment date by group.
void WriteContractorFields(db::Dataset& h, const CloseContext& ctx) {
  // The first matching branch decides, and a group that matches none keeps its DSYMBOLKL. Only the
  // purchase branch writes the breakdown.
  const int g = ctx.DocGroup;
  if (g == 0) {
    h.setField("DSYMBOLKL", "");
  } else if (g >= 10 && g <= 15) {
    h.setField("DATAZ", ctx.PaymentDate);
    h.setField("DSYMBOLKL", ctx.ContractorSymbol);
  } else if (g == 70) {
    h.setField("DSYMBOLKL", ctx.ContractorSymbol);
  } else if (IsPurchaseGroup(g)) {
    h.setField("DATAZ", ctx.PaymentDate);
    h.setField("DSYMBOLKL", ctx.ContractorSymbol);
    WritePurchaseBreakdown(h);
  }
}

}  // namespace

CloseResult CloseEditableDocument(DocumentData& data, DocumentState& state, const CloseContext& ctx,
                                  const NoticeSink& notify) {
  CloseResult result;
  // Cleared first, so figures from an earlier close cannot remain if this one stops halfway.
  state.CostWn4Total = state.CostWn5Total = state.CostMa4Total = 0;
  state.DocWnTotal = state.DocMaTotal = 0;
  // No lines means incomplete, which also turns off the register comparison in the walk.
  if (data.lines.isEmpty()) state.DocIncomplete = true;

  const LineWalk w = PutBackDocumentLines(data, ctx, !state.DocIncomplete, notify);
  // On a refusal the balances are already back, but the header has not been put in edit mode and
  // the contractor and phrases are not touched.
  if (!TakeWalkTotals(state, w)) return result;

  result.totals = TotalsOf(w.wn.amount(), w.ma.amount());
  state.DocWnTotal = result.totals.wn;
  state.DocMaTotal = result.totals.ma;
  state.DocBalanced = result.totals.balanced;

  // Determined before the header is edited, so a failure here cannot leave the header in edit
  // mode.
  const std::vector<LineNeedingAccount> needing =
      LinesNeedingAccount(data.lines, ctx.DocNumber, PostingAccounts::OfChart(data.accounts));

  db::Dataset& h = data.header;
  // All the writers below set fields in this one edit, and the single post takes them over
  // together.
  h.edit();
  h.setField("TEKST", ctx.DescriptionText);
  WritePostingStatus(h, state, ctx, w, needing, result, notify);
  h.setField("SUMAD", result.totals.docTotal);
  WriteDatesAndOperator(h, ctx);
  WriteContractorFields(h, ctx);
  h.post();
  result.headerWritten = true;

  const int g = ctx.DocGroup;
  // Runs after the header is posted and its result is not used: a contractor missing from the
  // table does not hold up the close.
  if (IsInvoiceGroup(g)) MarkDocumentContractor(data.contractors, ctx.ContractorSymbol, g, ctx.TemplateNo, ctx.DocDate);
  AddDescriptionWords(data.phrases, ctx.DescriptionText, state.ShownHeaderText);
  return result;
}
