// The field rules of the bank-statement conversion, the look-up of contractors by bank account, the layouts of the
// work and staging tables and the conversion's messages.
#include "BankConversion.h"

#include <cmath>

#include "FieldRules.h"
#include "ImportFile.h"
#include "StagingList.h"
#include "Wfkproc.h"
#include "db/value.h"
#include "text/dates.h"
#include "text/polish.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/strings.h"

namespace imports {

namespace {

// Both tags are plain ASCII, so their size() is the same in bytes and in characters.
// DescriptionText adds it to a byte offset and CounterpartyAccount to a character position, which
// a tag with a Polish letter would break.
constexpr std::string_view NameTag = "[NK:]";
constexpr std::string_view AccountTag = "[RK:]";
// SignedItemAmount compares the first four characters of an account with this text, so a change of
// its length has to be made there too.
constexpr const char* PaymentServiceAccount = "240-";

// Position of `what` in `text` counted in characters from 1, 0 when absent.
std::size_t charPos(std::string_view text, std::string_view what) {
  // find gives a byte offset; the length of the text before it turns that into characters, which
  // is what text::mid counts in. The added 1 leaves 0 free to mean "absent".
  const std::size_t at = text.find(what);
  return at == std::string_view::npos ? 0 : text::length(text.substr(0, at)) + 1;
}

// The amount's first character gives it a side: "-", "+" (which the column's character filter always dropped)
// or a digit. An amount written from its decimal separator (",50") is reported and gets no side.
bool startsNumeric(std::string_view kept) {
  // Looks at the first character only. ConvertRecord asks it after the reader has accepted the
  // number, to decide whether the item gets its sides; Refusal asks it to choose between two
  // messages.
  return !kept.empty() && (kept[0] == '-' || kept[0] == '+' || (kept[0] >= '0' && kept[0] <= '9'));
}

std::string withDash(const std::string& prefix) { return prefix + "-"; }

// Kwota and the two accounts by the sign of the amount; `bankSide` is the bank's own account of the item.
void amountAccounts(StatementItem& item, double amount, const std::string& bankSide, const AccountPrefixes& prefixes) {
  // The sign survives only in which side holds the bank's account, and SignedItemAmount reads it
  // back from there. With the default prefixes -12.50 becomes Kwota 12.50, "201-" on the debit
  // side and `bankSide` on the credit side; 12.50 puts `bankSide` on the debit side and "200-" on
  // the credit side. An amount of 0 is booked like a received one.
  item.kwota = std::fabs(amount);
  if (amount < 0) {
    item.wnPrzychod = withDash(prefixes.payables);
    item.maRozchod = bankSide;
  } else {
    item.wnPrzychod = bankSide;
    item.maRozchod = withDash(prefixes.receivables);
  }
}

// The number of an amount text text::amountText has prepared; the empty text is 0.
text::AmountRead PreparedAmount(const std::string& prepared) {
  // An empty column is no fault at this point, because in scheme 4 one of the two amount columns
  // may well be blank. HasNoAmount is what tells a missing amount from a written zero.
  if (prepared.empty()) return {};
  return text::readAmount(prepared);
}

}  // namespace

text::AmountRead AmountOf(std::string_view text) { return PreparedAmount(text::amountText(text)); }

std::optional<double> ParseDotDecimal(std::string_view text) {
  // The comma has to be ruled out first, since the reader would accept it as a decimal separator:
  // "12.50" gives 12.5, "12,50" gives nothing.
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  return AmountNumber(text);
}

std::optional<double> AmountNumber(std::string_view text) {
  const text::AmountRead a = AmountOf(text);
  if (!a.ok()) return std::nullopt;
  return a.value();
}

bool IsPaymentService(int scheme) { return scheme >= 7 && scheme <= 9; }

std::string DescriptionText(std::string_view text, int scheme, bool firstDescription) {
  if (firstDescription && scheme == TaggedScheme) {
    // The cut is made at the first tag and before the upper-casing, so the tag must stand exactly
    // as written; a text without it is kept whole.
    if (const std::size_t at = text.find(NameTag); at != std::string_view::npos)
      text = text.substr(at + NameTag.size());
  }
  return UpperCasePolish(text);
}

std::string CounterpartyAccount(std::string_view text, int scheme) {
  // An account number has 26 digits, so a shorter text cannot hold one. For scheme 2 the length
  // measured here still includes the tags.
  if (text::length(text) < 26) return {};
  std::string account(text);
  if (scheme == TaggedScheme) {
    const std::size_t rk = charPos(account, AccountTag);
    if (rk == 0) return {};
    const std::size_t nk = charPos(account, NameTag);
    // Without the name tag the whole text goes on to the filter below, which drops the letters and
    // brackets of "[RK:]" itself. The count is unsigned, hence the test before the subtraction: a
    // position of 7 or less takes no characters and ends as "".
    if (nk != 0) {
      // The characters after "[RK:]", as many as the position of "[NK:]" less 7.
      const std::size_t count = nk > 7 ? nk - 7 : 0;
      account = text::mid(account, rk - 1 + AccountTag.size(), count);
    }
  }
  // Only ASCII blanks and digits get through, so from here on the byte size of `kept` is also its
  // number of characters.
  std::string kept;
  for (const char c : account)
    if (c == ' ' || (c >= '0' && c <= '9')) kept += c;
  // An unbroken number is brought to the grouped form: "12345678901234567890123456" becomes "12
  // 3456 7890 1234 5678 9012 3456", two digits and then six groups of a blank and four digits, 2 +
  // 6 x 5 = 32 characters.
  if (kept.size() == 26) {
    std::string grouped = kept.substr(0, 2);
    for (std::size_t at = 2; at < 26; at += 4) grouped += " " + kept.substr(at, 4);
    kept = std::move(grouped);
  }
  // A number that arrived already grouped with single blanks has 32 characters and passes
  // unchanged, so both spellings end in the same form, the one that fills the 32 characters of
  // RachBnk.
  return kept.size() == 32 ? kept : std::string();
}

std::string StatementDateText(std::string_view textIn) {
  const std::string_view t = text::trimmed(textIn);
  // A date with the time of day after one blank ("2019-06-03 12:00", "03.06.2019 12:00:05") is that date.
  const auto twoDigits = [&t](std::size_t at, int below) {
    return at + 1 < t.size() && text::isDigit(t[at]) && text::isDigit(t[at + 1]) &&
           (t[at] - '0') * 10 + (t[at + 1] - '0') < below;
  };
  // The order of the tests guards the indexing: t[10] and t[13] are read only after the size is
  // known to reach them. In "03.06.2019 12:00:05" the hours stand at 11, the colons at 13 and 16,
  // and the total is 19; without seconds it is 16. If any part fails, as in "2019-06-03 25:00",
  // the text stays whole, and the date check then refuses it.
  const bool time = t.size() > 10 && t[10] == ' ' && twoDigits(11, 24) && t.size() > 13 && t[13] == ':' &&
                    twoDigits(14, 60) &&
                    (t.size() == 16 || (t.size() == 19 && t[16] == ':' && twoDigits(17, 60)));
  return std::string(time ? t.substr(0, 10) : t);
}

bool StatementDateTaken(std::string_view text) {
  // The whole text, as the staging list reads it as its date (day first rebuilt year first); nothing is cut.
  return text::parseIso(BankItemDate(StatementDateText(text))).has_value();
}

// Works in a fixed order: date, descriptions, amount, credit amount, the check for no amount,
// account. The first failure returns at once with the later fields unset, so a caller has to look
// at `failure` before using the item. Entries in `nonNumeric` do not stop the record.
RecordFields ConvertRecord(const RecordTexts& texts, int scheme, const AccountPrefixes& prefixes) {
  RecordFields r;
  StatementItem& item = r.item;
  item.wyb = 0;
  item.dataTr = StatementDateText(texts.date);
  // The text has been through StatementDateText already; the second pass inside the check changes
  // nothing, as a removed time leaves at most ten characters.
  if (!StatementDateTaken(item.dataTr)) {
    r.failure = RecordFields::Text{RecordField::Date, item.dataTr};
    return r;
  }
  item.opis1 = DescriptionText(texts.desc1, scheme, true);
  item.opis2 = DescriptionText(texts.desc2, scheme, false);
  item.opis3 = DescriptionText(texts.desc3, scheme, false);

  const bool separate = scheme == SeparateAmountsScheme;
  // The amount, with its sign (scheme 4: the debit amount).
  {
    // The prepared text is kept beside its number because the failure, the choice of side and the
    // message need the text itself.
    const std::string kept = text::amountText(texts.amount);
    const text::AmountRead number = PreparedAmount(kept);
    if (!number.ok()) {
      r.failure = RecordFields::Text{RecordField::Amount, kept, number.fault};
      return r;
    }
    r.amount = number.value();
    // The debit is saved here because the credit block below overwrites r.amount in scheme 4.
    if (separate) r.debit = r.amount;
    // An empty column leaves Kwota and both accounts unset, so that the credit column can still
    // fill them.
    if (!kept.empty()) {
      // A text such as ",50" may have a valid number and still get no side: r.amount then holds
      // the number, while the item has no Kwota and the text goes to `nonNumeric`.
      if (startsNumeric(kept))
        amountAccounts(item, r.amount,
                       IsPaymentService(scheme) ? std::string(PaymentServiceAccount) : withDash(prefixes.bank),
                       prefixes);
      else r.nonNumeric.push_back({RecordField::Amount, kept});
    }
  }
  // The credit amount (scheme 4); in other schemes a filled column replaces the amount.
  {
    const std::string kept = text::amountText(texts.credit);
    // Scheme 4 reads the credit even when it is blank. With a debit of -50 and an empty credit,
    // r.debit is -50, r.credit and r.amount are 0, and the item keeps the Kwota 50 and the
    // accounts the debit gave it. In the other schemes an empty credit leaves r.amount alone.
    if (separate || !kept.empty()) {
      const text::AmountRead number = PreparedAmount(kept);
      if (!number.ok()) {
        r.failure = RecordFields::Text{RecordField::Credit, kept, number.fault};
        return r;
      }
      r.amount = number.value();
      if (separate) r.credit = r.amount;
    }
    // When both columns are filled, the credit is booked last and replaces the Kwota and accounts
    // set from the first column.
    if (!kept.empty()) {
      if (startsNumeric(kept)) amountAccounts(item, r.amount, withDash(prefixes.bank), prefixes);
      else r.nonNumeric.push_back({RecordField::Credit, kept});
    }
  }
  // Every item has its amount: a record whose amount columns hold none (empty, blanks, the currency word alone) is
  // no item.
  if (HasNoAmount(texts)) {
    // The column is quoted as read, because the prepared text is empty here: a column holding just
    // "PLN" is shown as "PLN". The Empty fault is what leads Refusal to its messages about a
    // missing amount. A written "0" does not come here.
    r.failure = RecordFields::Text{RecordField::Amount, std::string(text::trimmed(texts.amount)),
                                   text::AmountFault::Empty};
    return r;
  }
  // An account that cannot be recognised is no failure; the item goes on with an empty one.
  item.rachBnk = CounterpartyAccount(texts.account, scheme);
  return r;
}

bool HasNoAmount(const RecordTexts& texts) {
  return text::amountText(texts.amount).empty() && text::amountText(texts.credit).empty();
}

std::optional<FileRefusal> StatementRefusal(const std::vector<RecordTexts>& records, int scheme) {
  // The default prefixes are enough for this check, since they only shape the posting accounts and
  // have no part in whether a record fails.
  const AccountPrefixes prefixes;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordFields fields = ConvertRecord(records[i], scheme, prefixes);
    if (fields.failure) return FileRefusal{i, *fields.failure};
  }
  return std::nullopt;
}

Direction DirectionOf(const RecordFields& fields, int scheme) {
  const bool separate = scheme == SeparateAmountsScheme;
  // In scheme 4 `amount` holds the credit number, so a debit of -50 beside a blank credit shows
  // only in `debit`; without the first test that item would have no direction. Paid out is tested
  // first and wins when both columns are filled.
  if ((separate && fields.debit < 0) || fields.amount < 0) return Direction::PaidOut;
  if ((separate && fields.credit > 0) || fields.amount > 0) return Direction::Received;
  return Direction::None;
}

std::optional<PickerAmount> PickerAmountOf(const RecordFields& fields, int scheme) {
  if (scheme == SeparateAmountsScheme) {
    // The amount is handed over with its sign: a debit of -50 gives -50 and side 0. The debit is
    // asked first, so it wins over a credit in the same record.
    if (fields.debit < 0) return PickerAmount{fields.debit, 0};
    if (fields.credit > 0) return PickerAmount{fields.credit, 1};
    return std::nullopt;
  }
  if (fields.amount < 0) return PickerAmount{fields.amount, 0};
  if (fields.amount > 0) return PickerAmount{fields.amount, 1};
  return std::nullopt;
}

double SignedItemAmount(double kwota, std::string_view wnPrzychod, std::string_view maRozchod,
                        std::string_view bankPrefix) {
  const auto bankSide = [bankPrefix](std::string_view account) {
    return text::startsWithNonEmpty(account, bankPrefix) || account.substr(0, 4) == PaymentServiceAccount;
  };
  // Undoes what amountAccounts did to the sign. With the bank prefix "130", a Kwota of 12.50 with
  // "201-" on the debit side and "130-" on the credit side gives -12.50. When both sides are the
  // bank's own accounts the amount stays positive.
  return bankSide(maRozchod) && !bankSide(wnPrzychod) ? -kwota : kwota;
}

void AddSignedAmountField(db::Dataset& items, const std::string& bankPrefix) {
  // The field's presence marks the work as done, so a repeated call adds neither a second field
  // nor a second handler.
  if (items.findField(SignedAmountField) >= 0) return;
  items.addCalculatedField(db::flt(SignedAmountField));
  // The prefix is captured by value because the handler runs later, when the caller's string may
  // be gone. A row with a null Kwota leaves before the set and so gets no signed amount.
  items.setOnCalcFields([bankPrefix](db::CalcRecord& r) {
    const db::Value kwota = r.field("Kwota");
    if (kwota.isNull()) return;
    r.set(SignedAmountField, db::Value(SignedItemAmount(kwota.asFloat(), r.field("WNPrzychod").asString(),
                                                        r.field("MARozchod").asString(), bankPrefix)));
  });
}

// ---- the picker's start -------------------------------------------------------------------------------------

namespace {

// The text as the names are compared: folded upper case, letters and digits, every other run of characters one
// blank, a blank at each end (so that a name is found as whole words).
std::string ComparableWords(std::string_view text) {
  // Starting with a blank keeps out.back() valid from the first character and swallows leading
  // punctuation. "Łąka-Dom 2" becomes " LAKA DOM 2 ".
  std::string out = " ";
  for (const char c : FoldPolishToAscii(text)) {
    const bool word = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) out += c;
    else if (out.back() != ' ') out += ' ';
  }
  if (out.back() != ' ') out += ' ';
  return out;
}

// Joins the digits across blanks and other characters, so an account is found whether it is
// written in groups or as one run.
std::string DigitsOf(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

std::optional<std::string> ContractorNamedByItem(db::Dataset& contractors, const std::vector<std::string>& descriptions,
                                                 std::string_view account) {
  if (!contractors.isOpen()) return std::nullopt;
  std::vector<std::string> words, digits;
  for (const std::string& d : descriptions) {
    words.push_back(ComparableWords(d));
    digits.push_back(DigitsOf(d));
  }
  digits.push_back(DigitsOf(account));
  db::Dataset all;
  // The search runs on a cursor of its own, cloned from the caller's dataset, instead of on
  // `contractors` itself.
  all.cloneCursor(contractors);
  const int fSymbol = all.findField("SYMBOLKL"), fShort = all.findField("NAZWASKR"), fName = all.findField("NAZWA1"),
            fAccount = all.findField("PRZELRACH");
  if (fSymbol < 0) return std::nullopt;
  // Scans all rows for one column before the next column is tried, so a short name in the last row
  // wins over a full name in the first. A column the dataset lacks is passed over.
  const auto named = [&](int field) -> std::optional<std::string> {
    if (field < 0) return std::nullopt;
    for (int row = 0; row < all.rowCount(); ++row) {
      const std::string name = ComparableWords(all.value(row, field).asString());
      if (name.size() < 6) continue;  // a blank at each end and at least four letters or digits
      // The blanks at both ends of the name force whole words: " NOWA " is not found in " NOWAK
      // JAN ".
      for (const std::string& w : words)
        if (w.find(name) != std::string::npos) return all.value(row, fSymbol).asString();
    }
    return std::nullopt;
  };
  if (auto s = named(fShort)) return s;
  if (auto s = named(fName)) return s;
  if (fAccount >= 0)
    for (int row = 0; row < all.rowCount(); ++row) {
      const std::string number = DigitsOf(all.value(row, fAccount).asString());
      // Only a complete number may be compared. An empty one would be found in every text, and a
      // short one could turn up inside unrelated digits.
      if (number.size() != 26) continue;
      for (const std::string& d : digits)
        if (d.find(number) != std::string::npos) return all.value(row, fSymbol).asString();
    }
  return std::nullopt;
}

// ---- BankAccountLookup ----------------------------------------------------------------------------------------

void BankAccountLookup::add(std::string symbol, std::string account) {
  // The position is the index the contractor gets in both vectors, so it is taken before anything
  // is appended. The map and the set are filled from the strings before these are moved away. If a
  // symbol comes twice, emplace keeps its first position, and change() then acts on that one.
  const std::size_t position = symbols_.size();
  holders_[account].insert(position);
  positionOf_.emplace(symbol, position);
  symbols_.push_back(std::move(symbol));
  accounts_.push_back(std::move(account));
}

std::optional<std::string> BankAccountLookup::find(const std::string& account) const {
  if (account.empty()) return std::nullopt;
  const auto it = holders_.find(account);
  if (it == holders_.end() || it->second.empty()) return std::nullopt;
  // The set is ordered, so its first element is the lowest position, that is the earliest
  // contractor in the register among those sharing the account.
  return symbols_[*it->second.begin()];
}

void BankAccountLookup::change(const std::string& symbol, std::string account) {
  const auto at = positionOf_.find(symbol);
  if (at == positionOf_.end()) return;
  const std::size_t position = at->second;
  // The old holder is looked up through accounts_, so this has to happen before accounts_ is
  // overwritten. If positions 0 and 1 share an account and 0 changes to another, the set still
  // holds 1, and find() then gives the second contractor for the old account.
  if (const auto old = holders_.find(accounts_[position]); old != holders_.end()) {
    old->second.erase(position);
    if (old->second.empty()) holders_.erase(old);
  }
  holders_[account].insert(position);
  accounts_[position] = std::move(account);
}

// ---- tables -------------------------------------------------------------------------------------------------

namespace {

// ItemRow lists its values by position, so a column added or moved here must be added or moved
// there as well.
db::TableDef ItemLayout(const char* fileName, int opis4Width) {
  return db::TableDef{fileName,
                      {db::i32("ID"), db::i32("Wyb"), db::str("RachBnk", 32), db::str("DataTr", 10),
                       db::str("Opis1", 100), db::str("Opis2", 60), db::str("Opis3", 60), db::flt("Kwota"),
                       db::str("Opis4", opis4Width), db::str("WNPrzychod", 20), db::str("MARozchod", 20)},
                      {}};
}

}  // namespace

db::TableDef WorkTableLayout() { return ItemLayout(WorkTableName, 50); }
db::TableDef StagingTableLayout() { return ItemLayout(StagingTableName, 40); }

// `layout` has to be one of the two item tables, which both contain the fields named here; it
// supplies the widths. A description of 70 characters is cut to 60 for Opis2 but kept whole for
// Opis1. An empty text is stored as a default db::Value instead of an empty string, as are a
// missing Kwota and Opis4.
std::vector<db::Value> ItemRow(int id, const StatementItem& item, const db::TableDef& layout) {
  const auto text = [&layout](std::string_view field, const std::string& value) {
    const int at = layout.fieldIndex(field);
    const auto width = static_cast<std::size_t>(layout.fields[static_cast<std::size_t>(at)].size);
    return value.empty() ? db::Value() : db::Value(text::left(value, width));
  };
  return {db::Value(id),
          db::Value(item.wyb),
          text("RachBnk", item.rachBnk),
          text("DataTr", item.dataTr),
          text("Opis1", item.opis1),
          text("Opis2", item.opis2),
          text("Opis3", item.opis3),
          item.kwota ? db::Value(*item.kwota) : db::Value(),
          db::Value(),
          text("WNPrzychod", item.wnPrzychod),
          text("MARozchod", item.maRozchod)};
}

// ---- messages -----------------------------------------------------------------------------------------------

namespace ConversionTexts {

namespace {
// The list of remedies shared by NonNumeric and NotANumber; its lines are parted by "\r", as in
// the other messages.
constexpr const char* BankRemedies =
    "- Usuń rekord nagłówkowy\r"
    "- Usuń nieprawidłowy rekord\r"
    "- Zmień kolumnę odpowiadającą za kwotę transakcji\r"
    "- Ponownie wykonaj operację przenoszenia danych do bazy banku";
constexpr const char* HeadingReason =
    "Pierwszy zapis nie ma kwoty: to wiersz nagłówkowy albo wybrano niewłaściwą kolumnę kwoty.";
constexpr const char* NoAmountReason =
    "Zapis nie ma kwoty: jej pole jest puste albo zawiera tylko odstępy lub nazwę waluty.";
}  // namespace

std::string NonNumeric(std::string_view kept) {
  return "Problem podczas zapisania pola tekstowego = " + std::string(kept) + "\rw formacie liczbowym.\r\r" +
         BankRemedies;
}

std::string NotANumber(std::string_view kept, text::AmountFault fault) {
  std::string message =
      AmountRefusedLine(kept, fault) + "\r\rProblem podczas zamiany pola tekstowego na liczbę\r\r" + BankRemedies;
  // The reader's explanation is added for this fault only. For the others the first line already
  // names the reason.
  if (fault == text::AmountFault::NotANumber) message += "\r\r" + text::amountFaultText(fault);
  return message;
}

std::string Refusal(const RecordFields::Text& field, std::size_t record) {
  // The order of the tests matters. A date is no amount and has its own message. A missing amount
  // must be caught before the first character is tested, because an empty text or a bare "PLN"
  // fails that test too and would get the general refusal without the hint about a heading line.
  if (field.field == RecordField::Date) return RuleTexts::DateRefused(field.text);
  // A record without any amount; the first one is most likely the statement's heading line.
  if (field.fault == text::AmountFault::Empty)
    return RuleTexts::AmountNotNumeric(field.text) + "\r\r" + (record == 0 ? HeadingReason : NoAmountReason) +
           RuleTexts::FileRefusedTail;
  if (!startsNumeric(field.text)) return RuleTexts::AmountRefused(field.text, field.fault);
  return NotANumber(field.text, field.fault) + RuleTexts::FileRefusedTail;
}

std::string MissingAccountQuestion(bool payables, std::string_view contractorName, std::string_view bankAccount,
                                   std::string_view prefix, std::string_view proposed) {
  // The word for the side appears twice, in the sentence about the missing account and in the
  // final question. The dash after `prefix` is added below, so the prefix is passed without it.
  const std::string who = payables ? "DOSTAWCY" : "ODBIORCY";
  return "Dla kontrahenta : \r" + std::string(contractorName) + "\r\rbrak zapisu konta " + who +
         ". \r\rPrzelew z rachunku : " + std::string(bankAccount) +
         "\ruzupełniono o zapis domyślny konta : " + std::string(prefix) +
         "-\r\rUzupełnij te zapisy w dowodzie oraz w bazie kontrahentów\rlub dodaj nowe konto.\r\rCzy chcesz utworzyć "
         "nowe konto " +
         who + " : " + std::string(proposed) + " ?";
}

std::string StoreBankAccountQuestion(std::string_view contractorName, std::string_view bankAccount) {
  return "Zapisać zmiany kontrahenta : \r" + std::string(contractorName) +
         " ? \r\rNowy rachunek bankowy : " + std::string(bankAccount) + "\r\rCzy chcesz zapisać zmiany ?";
}

// A namespace-level const has internal linkage unless declared extern before; the extern
// declaration in the header is what lets other sources link to this text and the next one.
const char* const NoContractorChosenText =
    "Nie wybrano kontrahenta.\r\rNajpierw ustaw się na kontrahencie w tabeli (możesz go wyszukać w polu "
    "\"Szukaj ...\"), potem zapisz dane.";

const char* const PickerCancelledQuestion =
    "Anulowano wczytywanie. \r\rCzy chcesz kontynuować ?\r\rTak- kontynuuj\rNie- zatrzymaj proces aby np usunąć "
    "błędne rekordy";

std::string CannotCreate(std::string_view error, std::string_view table) {
  return std::string(error) + "\r\rProblem podczas próby utworzenia zbioru : " + std::string(table);
}

}  // namespace ConversionTexts

}  // namespace imports
