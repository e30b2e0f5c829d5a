// The conversion of a bank statement's split records into statement items, as plain rules on texts and numbers:
// the amount texts and their numbers, the descriptions, the counterparty's bank account, the two posting
// accounts by the sign of the amount, the direction of an item, the look-up of a contractor by its bank account,
// the layouts of the work table Bankimp30_rob.db and of the staging list BankImp30.db, and the messages. The
// window TBankImpObrobHO asks the user and writes the tables; the tests and the fuzz target call these directly.
//
// A statement item (a row of both tables):
//
//   ID          integer   1, 2, 3 ...
//   Wyb         integer   mark for the staging window; the conversion writes 0
//   RachBnk     text 32   counterparty's account "NN NNNN NNNN NNNN NNNN NNNN NNNN", or empty
//   DataTr      text 10   the date column as read
//   Opis1       text 100  description 1, upper case
//   Opis2       text 60   description 2, upper case
//   Opis3       text 60   description 3, upper case
//   Kwota       float     amount, never negative; empty when the record has no amount
//   Opis4       text 50 (work table) / 40 (staging list), never filled
//   WNPrzychod  text 20   account of the debit side
//   MARozchod   text 20   account of the credit side
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/schema.h"
#include "db/value.h"
#include "text/amount.h"

namespace imports {

// ---- numbers of amount texts ---------------------------------------------------------------------------------

// An amount column's text as text::amountText prepares it (the blanks at its ends and a currency word "PLN" or "ZŁ"
// dropped) through the one amount reader (text::readAmount: a comma or a point before the grosze, groups of three
// after a blank or a no-break blank, at most two decimals and the amount limit; no exponent); the empty text
// (blanks only, the currency word alone) is 0. Never throws.
text::AmountRead AmountOf(std::string_view text);

// The number of a text with "." as its decimal point: AmountOf for a text without ","; std::nullopt for one
// with it and for a text the reader refuses.
std::optional<double> ParseDotDecimal(std::string_view text);

// The number of an amount text (AmountOf); std::nullopt when the reader refuses it. A comma is the decimal
// separator whatever the system's locale.
std::optional<double> AmountNumber(std::string_view text);

// ---- the bank schemes' own rules ----------------------------------------------------------------------------

// Scheme 2 marks the counterparty's account and its name with the tags the reader put in place of the labels.
inline constexpr int TaggedScheme = 2;
// Scheme 4 has separate debit and credit amount columns.
inline constexpr int SeparateAmountsScheme = 4;
// The payment services (7 to 9) book through the fixed account "240-" instead of the bank account.
bool IsPaymentService(int scheme);

// The account prefixes of the year (each a three-character prefix, used with "-" after it).
struct AccountPrefixes {
  std::string payables = "201";     // PayablesPrefix
  std::string receivables = "200";  // ReceivablesPrefix
  std::string bank = "130";         // BankAccountPrefix
};

// Description 1: for scheme 2 only what follows "[NK:]" (when the text holds it); upper case.
std::string DescriptionText(std::string_view text, int scheme, bool firstDescription);

// The counterparty's account of the account column: a text shorter than 26 characters is none; scheme 2 takes the
// characters from just after "[RK:]" (none without that tag), as many as the position of "[NK:]" less 7 when it
// holds both tags; then only blanks and digits stay; 26 characters are grouped 2 + 6 x 4 with single blanks;
// anything but 32 characters is none. Returns "" for none.
std::string CounterpartyAccount(std::string_view text, int scheme);

// ---- one record --------------------------------------------------------------------------------------------

// The texts of a record's target fields as its chosen columns hold them ("" for a combo set to "Brak").
struct RecordTexts {
  std::string date, desc1, desc2, desc3, amount, credit, account;
};

// A statement item as the conversion makes it (ID aside).
struct StatementItem {
  int wyb = 0;
  std::string rachBnk, dataTr, opis1, opis2, opis3;
  std::optional<double> kwota;  // empty: no amount
  std::string wnPrzychod, maRozchod;
  friend bool operator==(const StatementItem&, const StatementItem&) = default;
};

// The date column's text without the blanks at its ends, and without the time of day when a blank and a time
// ("12:00", "12:00:05") follow its first ten characters.
std::string StatementDateText(std::string_view text);
// The date column's text, whole (StatementDateText), is a calendar day written year first ("2019-06-03") or day
// first ("03.06.2019") as the staging list reads it, through the one date check of the imports (text::parseIso).
// An empty date, "2019-06-03xyz", "2019-06-03 25:00", "2026-02-30", "2026-13-01", "3.6.2019" and "DATA" are no
// dates.
bool StatementDateTaken(std::string_view text);

// Which field of a record a failure or a message is about.
enum class RecordField { Date, Amount, Credit };

// The field rules of one record applied: the item, the numbers kept for the counterparty step, the amount texts
// that are not numbers (each reported, the record goes on) and, when the date is no date, an amount's number
// cannot be made or the record holds no amount at all (its amount columns empty, blanks or the currency word
// alone), the failure that refuses the file (the item then holds the fields filled before that step).
struct RecordFields {
  StatementItem item;
  double amount = 0;  // reset for every record
  double debit = 0;   // scheme 4: the debit amount
  double credit = 0;  // scheme 4: the credit amount
  struct Text {
    RecordField field;
    std::string text;  // the amount text as text::amountText gives it (no amount: the column as read); the date's text
    text::AmountFault fault = text::AmountFault::None;  // a failed amount: why the reader refused it
  };
  std::vector<Text> nonNumeric;
  std::optional<Text> failure;
};

RecordFields ConvertRecord(const RecordTexts& texts, int scheme, const AccountPrefixes& prefixes);

// A record whose amount columns (the amount, and the credit amount) hold no number at all.
bool HasNoAmount(const RecordTexts& texts);

// The first record that refuses a statement, checked whole before anything is converted, asked or written: a
// date that is no date, an amount the reader refuses, or a record that holds no amount (as the first record, a
// heading line).
struct FileRefusal {
  std::size_t record = 0;  // index in `records`
  RecordFields::Text field;
};
std::optional<FileRefusal> StatementRefusal(const std::vector<RecordTexts>& records, int scheme);

// The direction of an item, from its numbers: paid out when (scheme 4 and debit below 0) or amount below 0;
// otherwise received when (scheme 4 and credit above 0) or amount above 0; otherwise neither.
enum class Direction { None, PaidOut, Received };
Direction DirectionOf(const RecordFields& fields, int scheme);

// The amount and side handed to the contractor picker: scheme 4 a debit below 0 gives it and side 0, else a
// credit above 0 gives it and side 1; other schemes the amount below 0 with side 0, above 0 with side 1.
// std::nullopt for an amount of 0 (nothing to hand over).
struct PickerAmount {
  double amount = 0;
  int side = 0;  // EntrySideFlag: 0 paid out, 1 received
};
std::optional<PickerAmount> PickerAmountOf(const RecordFields& fields, int scheme);

// ---- finding the counterparty -----------------------------------------------------------------------------

// The contractors' bank accounts in the register's order, built once per conversion: the first contractor whose
// PRZELRACH equals an account exactly. A bank account stored on the way is taken in at once.
class BankAccountLookup {
 public:
  // Appends the next contractor of the register's order.
  void add(std::string symbol, std::string account);
  // The symbol of the first contractor with exactly this account; std::nullopt when none has it (and for "").
  std::optional<std::string> find(const std::string& account) const;
  // The contractor's account is now `account`.
  void change(const std::string& symbol, std::string account);

 private:
  std::vector<std::string> symbols_, accounts_;
  std::map<std::string, std::size_t> positionOf_;                      // symbol -> position in the register
  std::map<std::string, std::set<std::size_t>, std::less<>> holders_;  // account -> positions holding it
};

// The amount of an item with its sign, as the lists' footers add it: paid out (the bank's own account - the bank
// prefix, or the payment services' "240-" - on the credit side and not on the debit side) counts negative,
// anything else positive.
double SignedItemAmount(double kwota, std::string_view wnPrzychod, std::string_view maRozchod,
                        std::string_view bankPrefix);
// The calculated field of a list or work table of items that holds SignedItemAmount, summed in the footers.
inline constexpr const char* SignedAmountField = "KwotaZnak";
// Adds SignedAmountField to a dataset of items (before it is opened; once).
void AddSignedAmountField(db::Dataset& items, const std::string& bankPrefix);

// ---- the picker's start -------------------------------------------------------------------------------------

// The contractor a bank item names, for the contractor picker to start on: the first contractor of `contractors`
// (SYMBOLKL, NAZWASKR, NAZWA1, PRZELRACH), in its order, whose short name, then the first whose full name, stands
// as whole words in one of the item's descriptions (letter case and Polish letters aside, a name of at least four
// letters or digits), then the first whose bank account (26 digits) stands in the digits of a description or of
// the item's account; std::nullopt when none does.
std::optional<std::string> ContractorNamedByItem(db::Dataset& contractors, const std::vector<std::string>& descriptions,
                                                 std::string_view account);

// ---- tables -------------------------------------------------------------------------------------------------

inline constexpr const char* WorkTableName = "Bankimp30_rob.db";
inline constexpr const char* StagingTableName = "BankImp30.db";

// The work table (Opis4 50) and the staging list (Opis4 40), primary index on ID.
db::TableDef WorkTableLayout();
db::TableDef StagingTableLayout();

// The row of an item for db::TableBuild::appendRow, in the layout's order, texts cut to their widths.
std::vector<db::Value> ItemRow(int id, const StatementItem& item, const db::TableDef& layout);

// ---- messages -----------------------------------------------------------------------------------------------

namespace ConversionTexts {
// An amount text whose first character is neither "-" nor a digit; the record goes on.
std::string NonNumeric(std::string_view kept);
// The number of an amount text cannot be made. The first line says why: the text is no number, or, for a number
// the reader refuses, its reason (a third decimal, the amount limit); for a text that is no number the reader's
// explanation of how an amount is written ends the message.
std::string NotANumber(std::string_view kept, text::AmountFault fault = text::AmountFault::None);
// The refusal of a statement for one field of its record `record` (0 the first): a date (as the invoice list
// refuses a date), an amount text that does not begin with "-", "+" or a digit (NonNumeric, as the invoice list
// refuses a heading), a record without an amount (NonNumeric, and, for the first record, that it is a heading line
// or the wrong amount column), any other amount (NotANumber), each with the reason and the end saying that nothing
// of the file was stored.
std::string Refusal(const RecordFields::Text& field, std::size_t record);
// The caption and question of a contractor without its settlement account (payables: supplier).
inline constexpr const char* MissingSupplierCaption = "Uwaga brak konta DOSTAWCA !";
inline constexpr const char* MissingCustomerCaption = "Uwaga brak konta ODBIORCA !";
std::string MissingAccountQuestion(bool payables, std::string_view contractorName, std::string_view bankAccount,
                                   std::string_view prefix, std::string_view proposed);
// The bank account of a contractor picked for an item.
inline constexpr const char* BankAccountCaption = "Uwaga zmiana rachunku bankowego !";
std::string StoreBankAccountQuestion(std::string_view contractorName, std::string_view bankAccount);
// The picker's "&Zapisz" (or Enter in its grid) with no contractor chosen in the grid.
inline constexpr const char* NoContractorChosenCaption = "Uwaga !";
extern const char* const NoContractorChosenText;
// The picker cancelled.
inline constexpr const char* PickerCancelledCaption = "Uwaga ";
extern const char* const PickerCancelledQuestion;
// A table of the conversion or export that cannot be made.
std::string CannotCreate(std::string_view error, std::string_view table);
}  // namespace ConversionTexts

}  // namespace imports
