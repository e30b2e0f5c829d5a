// Fuzz target: the field rules of the bank-statement conversion. The input's first byte chooses the scheme, its
// lines are the texts of the date, the three descriptions, the amount, the credit amount and the account. For any
// texts the rules give an item or the failure of a date or an amount, never a crash or an exception: an amount
// is never negative and within the amount limit, an amount column is taken only when the amount reader takes its
// text whole (text::amountText: the blanks at its ends and the currency word aside), an item always has an amount
// column, a date taken is ten characters the staging list reads as a calendar day, an account is empty or 32
// characters of digits and blanks, the accounts of the item are the prefixes' or "240-", and the item's row fits
// the work table's widths.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BankConversion.h"
#include "StagingList.h"
#include "text/amount.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/strings.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool isSideAccount(const std::string& a) {
  return a.empty() || a == "201-" || a == "200-" || a == "130-" || a == "240-";
}

void convert(const std::vector<std::string>& parts, int scheme) {
  const auto part = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  const imports::RecordTexts texts{part(0), part(1), part(2), part(3), part(4), part(5), part(6)};
  const imports::AccountPrefixes prefixes{"201", "200", "130"};
  const imports::RecordFields f = imports::ConvertRecord(texts, scheme, prefixes);
  (void)imports::ParseDotDecimal(texts.amount);
  (void)imports::AmountNumber(texts.credit);
  if (f.item.kwota) check(!(*f.item.kwota < 0));
  if (f.failure) {
    // The item keeps what the steps before the failing field filled.
    (void)imports::ConversionTexts::Refusal(*f.failure, 0);
    (void)imports::ConversionTexts::Refusal(*f.failure, 1);
    return;
  }
  check(imports::StatementDateTaken(texts.date));
  check(text::length(f.item.dataTr) == 10 && text::parseIso(imports::BankItemDate(f.item.dataTr)));
  // An amount column is taken only as the amount reader reads it whole (its ends and the currency word aside),
  // and an item has one.
  for (const std::string& column : {texts.amount, texts.credit}) {
    const std::string kept = text::amountText(column);
    check(kept.empty() || text::readAmount(kept).ok());
  }
  check(!imports::HasNoAmount(texts));
  if (f.item.kwota) check(*f.item.kwota <= static_cast<double>(text::MaxAmountGrosze) / 100);
  check(isSideAccount(f.item.wnPrzychod) && isSideAccount(f.item.maRozchod));
  const std::string& account = f.item.rachBnk;
  check(account.empty() || account.size() == 32);
  for (const char c : account) check(c == ' ' || (c >= '0' && c <= '9'));
  (void)imports::DirectionOf(f, scheme);
  (void)imports::PickerAmountOf(f, scheme);
  const db::TableDef layout = imports::WorkTableLayout();
  const std::vector<db::Value> row = imports::ItemRow(1, f.item, layout);
  check(row.size() == layout.fields.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    if (layout.fields[i].size > 0 && !row[i].isNull())
      check(text::length(row[i].asString()) <= static_cast<std::size_t>(layout.fields[i].size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int scheme = data[0] % 11;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // As the reader gives them (decoded text) and as raw bytes.
  convert(text::split(text::decode(rest, text::Charset::Cp1250), '\n'), scheme);
  convert(text::split(rest, '\n'), scheme);
  return 0;
}
