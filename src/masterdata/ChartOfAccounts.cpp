// The rules of the chart-of-accounts window.
#include "ChartOfAccounts.h"

#include <cmath>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "text/encoding.h"

// The absolute values are added so that opposite totals do not cancel: 100 and -100 give 200 and
// block the delete. The tolerance absorbs rounding, so 0.0004 and 0.0005 still count as zero.
bool AccountDeletable(double stanwn, double stanma) { return std::fabs(stanwn) + std::fabs(stanma) < 0.001; }

// Null is tested before the number is read. 0.00005 is red, 0.0001 is not.
bool ChartAmountInRed(const db::Value& amount) { return amount.isNull() || amount.asFloat() <= 0.00005; }

std::string ChartCaption(std::string_view systemCaption, std::string_view yearText, std::string_view companyCaption) {
  return std::string(systemCaption) + "   - Lista KONT    rok " + std::string(yearText) + "   dla " +
         std::string(companyCaption);
}

bool AddAnalyticAccount(db::Dataset& chart, std::string_view symbol, std::string_view name) {
  // The filter goes first: an account it hid would not be found and would be added a second time.
  chart.setFiltered(false);
  chart.setIndexFieldNames("SYMBOL");
  if (chart.locate("SYMBOL", db::Value(std::string(symbol)), db::LocateOptions{.caseInsensitive = true})) return false;
  chart.append();
  chart.setField("SYMBOL", db::Value(std::string(symbol)));
  chart.setField("NAZWA", db::Value(std::string(name)));
  // The totals start as zeros rather than empty, so the new account passes AccountDeletable until
  // something is posted to it.
  chart.setField("STANWN", db::Value(0.0));
  chart.setField("STANMA", db::Value(0.0));
  chart.setField("OSTDATA", db::Value(std::string()));
  chart.setField("GRP", db::Value(std::string("00")));
  chart.post();
  return true;
}

// A five-letter word such as BIURO is left out, a six-letter one such as TOWARY goes in.
void HarvestNameWords(db::Dataset& phrases, std::string_view name) {
  for (const std::string& word : DictionaryWords(name))
    if (text::length(word) > 5) AddDescriptionPhrase(phrases, word);
}

// The carriage returns are the line breaks of the message.
std::string DeleteAccountQuestion(std::string_view nazwa, std::string_view symbol) {
  return "Nazwa : " + std::string(nazwa) + "\rSymbol: " + std::string(symbol) +
         "\r\r Czy chcesz skasować wybraną pozycję ?";
}

// Document first, then date: both are plain text, so swapped arguments would compile and show the
// wrong values.
std::string DeleteRefusedText(std::string_view ostdow, std::string_view ostdata) {
  return "Kasowanie anulowane.\rProgram pozwala usunąć tylko pozycję o stanie zerowym.\rIstnieją zapisy w "
         "rejestrach na wybranym koncie.\r\rOstatni zapis - dowód : " +
         std::string(ostdow) + "    z dnia : " + std::string(ostdata) + "   ";
}

std::string DeleteSyntheticQuestion(std::string_view ssymbol, std::string_view snazwa) {
  return "Symbol: " + std::string(ssymbol) + "\rNazwa: " + std::string(snazwa) +
         "\r\r Czy chcesz skasować wybraną pozycję ?";
}

std::string SyntheticExistsText(std::string_view symbol) {
  return " Pozycja o symbolu » " + std::string(symbol) + "« już istnieje.";
}

std::string ChartAccountExistsText(std::string_view symbol) {
  return "Konto o symbolu » " + std::string(symbol) + "« już istnieje w planie kont.\rNie dodano nowego konta - " +
         "program przejdzie do istniejącego.";
}
