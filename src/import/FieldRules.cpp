// The field rules of the invoice and contractor lists.
#include "FieldRules.h"
#include "text/strings.h"

#include "BankConversion.h"
#include "ContractorHistory.h"
#include "ContractorRegister.h"
#include "ImportFile.h"
#include "Wfkproc.h"
#include "text/dates.h"
#include "text/encoding.h"

namespace imports {

namespace {

// The reduced text of a symbol or NIP: "&", double quotes and ";" removed, folded, "-", digits and A to Z kept.
std::string Reduced(std::string_view text) { return ReducedSymbol(DropChars(text, "&", "\"", ";")); }

// Shared ending of the date and amount messages; `target` completes its last sentence with the
// list or table the user has to fill again.
std::string Remedies(std::string_view target) {
  return "- Usuń rekord nagłówkowy\r- Usuń nieprawidłowy rekord\r- Zmień kolumnę odpowiadającą za kwotę transakcji\r"
         "- Ponownie wykonaj operację przenoszenia danych do " +
         std::string(target);
}

}  // namespace

std::string UpperRule(std::string_view text) { return UpperCasePolish(text); }

// The two kinds part before the reduction: Padded hands the text to ImportedContractorSymbol,
// while Empty reduces it here and checks the length itself.
std::string SymbolRule(std::string_view text, ShortSymbol shortSymbol) {
  if (shortSymbol == ShortSymbol::Padded) return ImportedContractorSymbol(DropChars(text, "&", "\"", ";"));
  std::string symbol = Reduced(text);
  // Dashes kept by the reduction count towards the five, so "AB-12" stays and "AB12" becomes
  // empty.
  if (text::length(symbol) < 5) symbol.clear();
  return symbol;
}

// Only characters are filtered. Neither length nor check digit is tested, so a NIP that is too
// short passes through as it stands.
std::string NipRule(std::string_view text) {
  std::string nip;
  for (char c : Reduced(text))
    if (c != '-') nip += c;
  return nip;
}

// Digits and dashes are gathered from the whole text, so "00-950 WARSZAWA" gives "00-950". No dash
// is ever put in: "00950" has the digits but not the form and yields the default.
std::string PostCodeRule(std::string_view text, const ImportDefaults& defaults) {
  std::string code;
  for (char c : text)
    if (c == '-' || (c >= '0' && c <= '9')) code += c;
  return IsFullPostCode(code) ? code : defaults.postCode;
}

// The default answers an empty text only. "00-950 WARSZAWA" gives "WARSZAWA", while a text of
// nothing but blanks, dashes and digits gives an empty town.
std::string TownRule(std::string_view text, const ImportDefaults& defaults) {
  if (text.empty()) return defaults.town;
  const std::string upper = UpperCasePolish(text);
  std::size_t from = 0;
  while (from < upper.size() &&
         (upper[from] == ' ' || upper[from] == '-' || (upper[from] >= '0' && upper[from] <= '9')))
    ++from;
  return upper.substr(from);
}

std::string StreetRule(std::string_view text) {
  std::string street = UpperCasePolish(text);
  // Only the word "UL", "UL." or "ULICA" in front of the name goes, never the first letters of a name.
  for (std::string_view word : {std::string_view("ULICA"), std::string_view("UL")}) {
    // A text that is just the word stays as it is. Past this check the street is longer than the
    // word, so reading the character after it is in range.
    if (street.compare(0, word.size(), word) != 0 || street.size() == word.size()) continue;
    const char next = street[word.size()];
    if (next != ' ' && next != '.') continue;
    std::size_t from = word.size();
    while (from < street.size() && (street[from] == ' ' || street[from] == '.')) ++from;
    // When only blanks and points follow the word, as in "UL. ", there is no name to keep and the
    // text is left whole.
    if (from < street.size()) street.erase(0, from);
    // At most one word is removed: "UL. UL LIPOWA" becomes "UL LIPOWA".
    break;
  }
  // This serves texts from which no word was removed, since the loop above already passes over
  // blanks and points. The point goes before the blank, so ". LIPOWA" loses both; texts of one or
  // two bytes are left alone.
  if (street.size() > 2 && street.front() == '.') street.erase(0, 1);
  if (street.size() > 2 && street.front() == ' ') street.erase(0, 1);
  return street;
}

// Works on UTF-32 so that positions count characters, and on upper case so that "12m3" splits like
// "12M3".
HouseAndFlat HouseAndFlatRule(std::string_view text) {
  const std::u32string t = text::toUtf32(UpperCasePolish(text));
  const std::size_t last = t.rfind(U' ');  // 0-based: the blank's position is last + 1
  // An empty text has no blank and leaves at the first test, before front() is called. Past this
  // check the last blank has at least two characters before it, which keeps last - 1 and last - 2
  // below from wrapping round.
  if (last == std::u32string::npos || t.front() == U' ' || last + 1 <= 2) {
    const std::string whole = text::toUtf8(t);
    return {whole, whole};
  }
  std::u32string houseWord, flatWord;
  // A digit before the last blank means the number may be written in two words. In "LIPOWA 12 M3"
  // the last blank is at 9 and the one before it at 6, so houseWord is "12" and flatWord "12 M3",
  // which give 12 and 3.
  if (text::isDigit(t[last - 1])) {
    // The number stands before the last blank ("12 M3"): the word ending with that digit.
    const std::size_t blank = last - 1 == 0 ? std::u32string::npos : t.rfind(U' ', last - 2);
    const std::size_t start = blank == std::u32string::npos ? 0 : blank + 1;
    houseWord = t.substr(start, last - start);
    flatWord = t.substr(start);
  } else {
    houseWord = flatWord = t.substr(last + 1);
  }
  HouseAndFlat r;
  // "/" is looked for before "M". With neither, cut stays npos and substr takes the whole word as
  // the house number.
  std::size_t cut = houseWord.find(U'/');
  if (cut == std::u32string::npos) cut = houseWord.find(U'M');
  r.house = text::toUtf8(houseWord.substr(0, cut));
  cut = flatWord.find(U'/');
  if (cut == std::u32string::npos) cut = flatWord.find(U'M');
  // Without a mark the flat stays empty: "LIPOWA 12" has a house number only.
  if (cut != std::u32string::npos) r.flat = text::toUtf8(flatWord.substr(cut + 1));
  return r;
}

DateResult DateRule(std::string_view text) {
  DateResult r;
  if (text.empty()) return r;
  const std::u32string t = text::toUtf32(text);
  // An empty text has already returned with neither flag set, so front() has a character to read.
  if (!text::isDigit(t.front())) {
    r.warning = r.refused = true;
    return r;
  }
  // Pieces beyond the end of a short text are empty (the date is then not 10 characters long).
  const auto piece = [&t](std::size_t from, std::size_t n) {
    // substr throws when it starts beyond the end, hence the test.
    return from < t.size() ? text::toUtf8(t.substr(from, n)) : std::string();
  };
  // The fifth character tells the order: in "15.03.2019" it is the digit 3, in "2019/03/15" a
  // separator. The separators themselves are not checked, and anything after the tenth character
  // is ignored, so a time following the date does no harm.
  if (t.size() > 4 && text::isDigit(t[4])) r.date = piece(6, 4) + "-" + piece(3, 2) + "-" + piece(0, 2);
  else r.date = piece(0, 4) + "-" + piece(5, 2) + "-" + piece(8, 2);
  // The one date check: a calendar day, or no date at all.
  if (!text::parseIso(r.date)) {
    // A refused result never carries a date that only looks like one.
    r.date.clear();
    r.refused = true;
  }
  return r;
}

AmountResult AmountRule(std::string_view text) {
  AmountResult r;
  // Kept with its currency word, so that a message can quote the amount as the file has it.
  r.text = std::string(text::trimmed(text));
  if (r.text.empty()) return r;
  // The one preparation of every import's amounts: the blanks at the ends and a currency word go, the blanks
  // inside stay for the reader's group rule.
  const text::AmountRead read = text::readAmount(text::amountText(r.text));
  r.fault = read.fault;
  r.value = read.value();
  return r;
}

// Values and fields are paired by position; values beyond the layout's last field are left
// untouched.
void CutToWidths(std::vector<db::Value>& row, const db::TableDef& layout) {
  for (std::size_t i = 0; i < row.size() && i < layout.fields.size(); ++i) {
    const db::FieldDef& f = layout.fields[i];
    // NULL stays NULL, and a field without a positive size sets no limit.
    if (f.type != db::FieldType::String || f.size <= 0 || row[i].isNull()) continue;
    const std::string s = row[i].asString();
    if (text::length(s) > static_cast<std::size_t>(f.size))
      row[i] = db::Value(text::left(s, static_cast<std::size_t>(f.size)));
  }
}

namespace RuleTexts {

// Begins with its own blank line, so it is appended directly to a finished message.
const char* const FileRefusedTail = "\r\rKonwersja przerwana - nic z tego pliku nie zostało zapisane.";

std::string DateWarning(std::string_view text) {
  return "Problem podczas zapisania pola tekstowego = " + std::string(text) + "\rw formacie daty RRRR-MM-DD.\r\r" +
         Remedies("bazy banku");
}

std::string AmountNotNumeric(std::string_view text) {
  return "Problem podczas zapisania pola tekstowego = " + std::string(text) + "\rw formacie liczbowym.\r\r" +
         Remedies("bazy banku");
}

std::string DateRefused(std::string_view text) {
  // The empty case must come first, because the next test reads the first character. DateRule
  // itself does not refuse an empty text.
  const std::string why = text.empty()                             ? "Brak daty."
                          : !text::isDigit(text::toUtf32(text).front()) ? "To nie jest data."
                                                                        : "To nie jest data kalendarza (np. 2019-03-15 lub 15.03.2019).";
  return DateWarning(text) + "\r\r" + why + FileRefusedTail;
}

std::string AmountRefused(std::string_view text, text::AmountFault fault) {
  // The first character picks the message: "12,345" is treated as a failed number, "abc" and an
  // empty text as not numeric.
  const bool numeric = !text.empty() && (text.front() == '-' || text.front() == '+' || text::isDigit(text.front()));
  // The first line says why; a number the reader refuses for its decimals or the limit says it there alone.
  if (numeric && fault != text::AmountFault::NotANumber)
    return AmountFailed(AmountRefusedLine(text, fault)) + FileRefusedTail;
  return (numeric ? AmountFailed(AmountRefusedLine(text, fault)) : AmountNotNumeric(text)) + "\r\r" +
         text::amountFaultText(fault) + FileRefusedTail;
}

std::string LineCut(int width) {
  return "Wiersz pliku ma ponad " + std::to_string(width) +
         " znaków: jego pola za tym znakiem nie zostałyby wczytane.\rPopraw plik (np. zapisz go ponownie jako *.CSV "
         "z Excela) i wczytaj go ponownie." +
         FileRefusedTail;
}

std::string RecordRefused(RecordDefect defect, int columns, const Separator& separator, int width) {
  // A tab would be invisible in the message, so it is named.
  const std::string shown = separator.character == '\t' ? std::string("Tab") : std::string(1, separator.character);
  // Separators become columns: 5 separators make 6 columns.
  const std::string expected = std::to_string(separator.expectedCount + 1);
  switch (defect) {
    // A whole record has no message: the empty text after the switch is returned.
    case RecordDefect::None: break;
    // LineCut already ends with FileRefusedTail, so nothing is added here.
    case RecordDefect::LineCut: return LineCut(width);
    case RecordDefect::TooFewColumns:
      return "Za mało kolumn: wiersz ma ich " + std::to_string(columns) + ", a plik " + expected +
             " (kolumny oddziela znak \"" + shown +
             "\").\rPola tego wiersza nie stałyby w swoich kolumnach (wiersz ucięty albo z pominiętymi polami).\rPopraw "
             "plik i wczytaj go ponownie albo, gdy to wiersz nagłówkowy lub zbędny, usuń ten zapis (\"Kasuj\") i "
             "ponownie wykonaj konwersję." +
             FileRefusedTail;
    case RecordDefect::QuoteNotClosed:
      return "Pole w cudzysłowie (\") zaczęte w tym wierszu nie kończy się w następnym wierszu tak, by zapis miał "
             "tyle kolumn co plik (" +
             expected + ", kolumny oddziela znak \"" + shown +
             "\"):\rprogram połączyłby pola kilku wierszy w jeden zapis.\rPopraw plik i wczytaj go ponownie." +
             FileRefusedTail;
  }
  return {};
}

// Leaves out FileRefusedTail, which AmountRefused adds after its own reason.
std::string AmountFailed(std::string_view error) {
  return std::string(error) +
         "\r\rProblem podczas zamiany pola tekstowego na liczbę\r\rZakończ procedurę a następnie ponownie wczytaj "
         "plik.\r\r" +
         Remedies("listy dowodów");
}

}  // namespace RuleTexts

}  // namespace imports
