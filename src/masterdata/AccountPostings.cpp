// The postings of one account.
#include "AccountPostings.h"

#include "BooksReader.h"
#include "db/query.h"
#include "text/encoding.h"

PostingSides CalcPostingSides(const db::Value& konto1, const db::Value& konto2, const db::Value& kwota,
                              std::string_view account) {
  PostingSides s;
  const bool debit = !konto1.isNull() && konto1.textView() == account;
  const bool credit = !konto2.isNull() && konto2.textView() == account;
  if (debit && credit) {
    s.wn = kwota;
    s.ma = kwota;
  } else if (debit) {
    s.wn = kwota;
    s.ma = db::Value(0.0);
    s.opposite = konto2;
  } else if (credit) {
    s.ma = kwota;
    s.wn = db::Value(0.0);
    s.opposite = konto1;
  }
  return s;
}

bool LoadAccountPostings(db::Query& qryNoty, const std::string& yearFolder, const std::string& account) {
  qryNoty.close();
  // The query may come back for another account with its calculated fields already in place, so
  // they're added only the first time.
  if (qryNoty.findField("CalcWN") < 0) {
    qryNoty.addCalculatedField(db::flt("CalcWN"));
    qryNoty.addCalculatedField(db::flt("CalcMA"));
    // As wide as an account symbol: an opposite account is never cut.
    qryNoty.addCalculatedField(db::str("CalcKontoPrz", 20));
  }
  // Set anew on each call, because the handler holds its own copy of the account and would
  // otherwise go on computing for the previous one.
  qryNoty.setOnCalcFields([account](db::CalcRecord& rec) {
    const PostingSides s = CalcPostingSides(rec.field("KONTO1"), rec.field("KONTO2"), rec.field("KWOTA"), account);
    rec.set("CalcWN", s.wn);
    rec.set("CalcMA", s.ma);
    rec.set("CalcKontoPrz", s.opposite);
  });
  BooksSelection ofAccount;
  ofAccount.accounts = {std::string(account)};
  ofAccount.order = BooksSelection::Order::DateNumber;
  BooksReader(yearFolder).LinesQuery(qryNoty, ofAccount);
  qryNoty.open();
  return qryNoty.recordCount() > 0;
}

// The limit itself is still red: 0.001 is drawn red, 0.01 is not.
bool PostingAmountInRed(const db::Value& amount) { return amount.isNull() || amount.asFloat() <= 0.001; }

std::string PostingsTabCaption(std::string_view symbol, std::string_view name) {
  return "Zapisy dla konta : " + std::string(symbol) + "  " + text::left(name, 48) +
         "                     <Esc> lub kliknij w zakładkę / Plan kont / aby wrócić do głównego okna";
}

std::string ExportErrorText(std::string_view fileName) {
  return "Wystąpił błąd przy tworzeniu zbioru : " + std::string(fileName);
}
