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
//   date      day first ("15.03.2019") or year first ("2019/03/15") -> "2019-03-15"; text not beginning with a
//             digit -> empty, with a warning
//   amount    blanks removed; a text with "," read with the locale's separator, any other with "."; a text
//             that is no number is 0 on the first row (a heading) and stops the conversion on any other; a
//             text not beginning with "-" or a digit is 0 with a warning
//
// Every rule is a plain function of its text; none depends on the system locale except the amount's decimal
// separator, which is the user's own setting (sys::locale()).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "YearSetup.h"
#include "db/schema.h"
#include "db/value.h"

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
  std::string date;      // "YYYY-MM-DD" as the pieces of the text give it, or empty
  bool warning = false;  // the text does not begin with a digit
};
DateResult DateRule(std::string_view text);

enum class AmountIssue {
  None,
  NotNumeric,  // the text begins with neither "-" nor a digit: 0, a warning, the conversion goes on
  Failed,      // no number on a row other than the first: the conversion stops
};
struct AmountResult {
  double value = 0;
  AmountIssue issue = AmountIssue::None;
  std::string error;  // Failed: the error's own text
  std::string text;   // the text read (its blanks removed), as the messages name it
};
AmountResult AmountRule(std::string_view text, bool firstRow);

// The texts of a row (values in the layout's order) cut to their fields' widths in characters, as the work and
// staging tables store them.
void CutToWidths(std::vector<db::Value>& row, const db::TableDef& layout);

// ---- the rules' messages ---------------------------------------------------------------------------------------
namespace RuleTexts {
// A date text that does not begin with a digit.
std::string DateWarning(std::string_view text);
// An amount text that begins with neither "-" nor a digit.
std::string AmountNotNumeric(std::string_view text);
// An amount that is no number, on a row other than the first (the conversion stops).
std::string AmountFailed(std::string_view error);
}  // namespace RuleTexts

}  // namespace imports
