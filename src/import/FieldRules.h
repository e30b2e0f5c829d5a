// The field rules of the invoice and contractor lists: how a column's text becomes a contractor symbol, a NIP, a
// postal code, a town, a street, a house and a flat number, a date and an amount. The invoice conversion and the
// contractor import both take their fields from here; where the two lists differ (a symbol too short to be one),
// the difference is a parameter.
//
//   symbol    "&", double quotes and ";" removed; upper case, Polish letters folded, only "-", digits and A to Z
//             kept (ReducedSymbol); shorter than 5 characters: empty for invoices, padded with "-" to 5 for
//             contractors (ImportedContractorSymbol; nothing usable stays empty)
//   NIP       as the symbol, then only digits and A to Z ("PL 526-10-00-000" -> "PL5261000000")
//   postcode  only "-" and digits of the upper-cased text; NN-NNN stays, anything else is the default code
//   town      upper case; leading blanks, dashes and digits dropped; an empty text is the default town
//   street    upper case; the word "UL", "UL." or "ULICA" in front of the name dropped with the blanks and
//             points after it ("UL. LIPOWA" -> "LIPOWA", "ULRYCHOWSKA" stays)
//   house/flat "LIPOWA 12/3", "LIPOWA 12M3", "LIPOWA 12 M3" -> 12 and 3; "12/3" alone -> "12/3" for both
//   date      day first ("15.03.2019") or year first ("2019/03/15") -> "2019-03-15"; an empty text is no date;
//             any other text that does not give a calendar day (text not beginning with a digit, 2026-02-30) is
//             refused (the one date check, text::parseIso)
//   amount    the one amount reader (text::readAmount) on the text as text::amountText prepares it (the blanks
//             at its ends and a currency word "PLN" or "ZŁ" dropped): "1 234,56" with a blank or a no-break
//             blank, "1234.56", "12,50 zł"; "12 34", more than two decimals, an exponent or an amount beyond the
//             amount limit refused; an empty text is 0, the currency word alone is refused
//
// A refused date or amount refuses the whole file: the conversion names the file, the line and the field and
// stores nothing. Every rule is a plain function of its text; none depends on the system locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DelimitedReader.h"
#include "YearSetup.h"
#include "db/schema.h"
#include "db/value.h"
#include "text/amount.h"

namespace imports {

// The year's contractor register and the post-code dictionary, which both lists export into.
inline constexpr const char* ContractorsFile = "Klienciqj.db";
inline constexpr const char* PostCodesFile = "Miastau.db";

// A text field as the tables store it: an empty text is NULL.
inline db::Value TextOrNull(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

// The postal code and town put in place of a missing or malformed one.
struct ImportDefaults {
  std::string postCode = YearSetupDefaults::PostCode;  // DefaultPostCode
  std::string town = YearSetupDefaults::Town;          // DefaultTown
};

// Upper case, Polish letters kept.
std::string UpperRule(std::string_view text);

// What becomes of a symbol shorter than five characters.
enum class ShortSymbol {
  Empty,   // invoices: no symbol (the export takes the NIP or the default contractor)
  Padded,  // contractors: padded on the right with "-" to five characters
};
std::string SymbolRule(std::string_view text, ShortSymbol shortSymbol);

std::string NipRule(std::string_view text);
std::string PostCodeRule(std::string_view text, const ImportDefaults& defaults);
std::string TownRule(std::string_view text, const ImportDefaults& defaults);
std::string StreetRule(std::string_view text);

// One column may hold both numbers: the house number is the part before "/" (or "M"), the flat number the part
// after it, of the street's last number.
struct HouseAndFlat {
  std::string house;
  std::string flat;
};
HouseAndFlat HouseAndFlatRule(std::string_view text);
inline std::string HouseNumberRule(std::string_view text) { return HouseAndFlatRule(text).house; }
inline std::string FlatNumberRule(std::string_view text) { return HouseAndFlatRule(text).flat; }

struct DateResult {
  std::string date;      // "YYYY-MM-DD", or empty
  bool warning = false;  // the text does not begin with a digit
  bool refused = false;  // the text is no calendar day (warning included): the file is refused
};
DateResult DateRule(std::string_view text);

struct AmountResult {
  double value = 0;
  text::AmountFault fault = text::AmountFault::None;  // None for an amount and for the empty text (0)
  std::string text;                                   // the text read (blanks around it dropped)
  bool refused() const { return fault != text::AmountFault::None; }
};
AmountResult AmountRule(std::string_view text);

// The texts of a row (values in the layout's order) cut to their fields' widths in characters, as the work and
// staging tables store them.
void CutToWidths(std::vector<db::Value>& row, const db::TableDef& layout);

// ---- the rules' messages ---------------------------------------------------------------------------------------
namespace RuleTexts {
// A date text that does not begin with a digit.
std::string DateWarning(std::string_view text);
// An amount text that begins with neither "-" nor a digit.
std::string AmountNotNumeric(std::string_view text);
// An amount that is no number.
std::string AmountFailed(std::string_view error);
// What ends the refusal of a file: nothing of it was stored.
extern const char* const FileRefusedTail;
// A refused date: the warning above, why, and that nothing of the file was stored.
std::string DateRefused(std::string_view text);
// A refused amount: the message above for its text (not numeric, or no number), why, and that nothing of the file
// was stored.
std::string AmountRefused(std::string_view text, text::AmountFault fault);
// A line of the file longer than the list's `width` characters (its further fields would be lost).
std::string LineCut(int width);
// A record that is not whole (RecordDefect other than None): why, and that nothing of the file was stored.
// `columns` are the record's columns, `separator` the file's separator and its count in the line that gave it,
// `width` the list's line width.
std::string RecordRefused(RecordDefect defect, int columns, const Separator& separator, int width);
}  // namespace RuleTexts

}  // namespace imports
