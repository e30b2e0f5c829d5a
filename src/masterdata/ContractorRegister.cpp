// The rules of the contractor register.
#include "ContractorRegister.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "QJ_GUS.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/filter.h"
#include "db/table.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "text/nip.h"
#include "text/polish.h"
#include "text/strings.h"

namespace {

// Holds the rules of the contractor register apart from its window: which symbols, NIPs, EU
// identifiers and accounts are accepted, when a contractor may be renamed or deleted, and what is
// filled in on adding, saving or importing. Most functions take plain values and return a decision
// or a message, leaving the dialogs to the caller; a few write to the dataset or table they are
// given. A check and its text come as a pair: the caller runs the check and passes its result to
// the text function. The symbol ties the parts together, since a new contractor's NIP and short
// name start as its symbol and later checks allow for that.
std::string str(std::string_view s) { return std::string(s); }

// Only ASCII capitals count, so a small letter gets through ReducedSymbol only if
// FoldPolishToAscii has already raised it.
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The first four characters of OSTDATA as a year (0 when they are not a number).
int yearOf(std::string_view ostdata) {
  // The added zeros let the loop read four characters from a shorter text: "2019-05-01" gives
  // 2019, "20" gives 2000 and an empty text gives 0.
  const std::string padded = str(ostdata) + "0000";
  int year = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!text::isDigit(padded[i])) return 0;
    year = year * 10 + (padded[i] - '0');
  }
  return year;
}

void setText(db::Dataset& ds, const char* field, std::string_view value) { ds.setField(field, db::Value(str(value))); }

}  // namespace

std::string ContractorRegisterCaption(std::string_view systemCaption, std::string_view yearText,
                                      std::string_view companyCaption) {
  return str(systemCaption) + "   - Lista KONTRAHENTÓW     rok: " + str(yearText) + "    dla: " + str(companyCaption);
}

// ---- symbols ---------------------------------------------------------------------------------------------------

std::string ReducedSymbol(std::string_view text) {
  // Folding comes first, so a Polish letter is kept as its plain counterpart instead of being
  // dropped. Blanks, underscores and other signs fall out: "ABC 12-X" becomes "ABC12-X".
  std::string out;
  for (char c : FoldPolishToAscii(text))
    if (c == '-' || text::isDigit(c) || isLetter(c)) out += c;
  return out;
}

std::string ShortSymbolQuestion() {
  return "Zaleca się aby symbol składał się z minimum 5 znaków. \rProgram pomija wprowadzanie \"polskich\" liter "
         "( Ą,Ć,Ś .. )   \ra także <spacji>,<_> i innych znaków graficznych.\rWprowadzać tylko litery i cyfry."
         "\r\rCzy chcesz uzupełnić znakami wpisany wcześniej symbol ?   ";
}

// Returns the reduced symbol, or nothing when the user gives up. An empty symbol is returned as it
// is, without a question, so the caller has to handle it. The length is taken after the reduction:
// "A.B-1" becomes "AB-1", four characters, and brings up the question.
std::optional<std::string> NormalizeNewSymbol(std::string_view typed, const SymbolPrompts& prompts) {
  std::string symbol = ReducedSymbol(typed);
  if (symbol.empty() || symbol.size() >= 5) return symbol;
  if (!prompts.askYesNo(ShortSymbolCaption, ShortSymbolQuestion())) return std::nullopt;
  const std::optional<std::string> completed = prompts.askSymbol(CompleteSymbolCaption, symbol);
  if (!completed) return std::nullopt;
  // The completed symbol goes through the same reduction. The user is asked once only: a result
  // still under five characters ends the entry.
  symbol = ReducedSymbol(*completed);
  if (symbol.size() < 5) return std::nullopt;
  return symbol;
}

// ---- NIP ---------------------------------------------------------------------------------------------------------

NipExit CheckNipOnExit(std::string_view nip, std::string_view symbol, std::string_view euCode,
                       std::string_view euIdentifier) {
  NipExit result;
  if (nip.empty()) {
    // An empty NIP is reported together with a request to put the symbol in its place.
    result.fillWithSymbol = true;
    result.caption = "Uwaga !";
    result.text = "Pole nie może by puste.";
    return result;
  }
  // A contractor with EU data is not held to the Polish format, and a NIP equal to the symbol is
  // the value AddContractor sets, so neither brings a warning.
  if (!euCode.empty() || !euIdentifier.empty() || nip == symbol) return result;
  const std::string upper = UpperCasePolish(nip);
  // Digits are counted wherever they stand, so "517-035-94-58" and "PL5170359458" both have ten
  // and go on to the check digit.
  const auto digits = std::count_if(upper.begin(), upper.end(), [](char c) { return text::isDigit(c); });
  if (digits == 10) {
    // Ten digits: the check digit of a Polish NIP, and the placeholder of zeros, named in the warning.
    if (auto warning = text::nipWarning(upper, "kontrahenta o symbolu " + str(symbol))) {
      result.caption = text::NipWarningCaption;
      result.text = std::move(*warning);
    }
    return result;
  }
  result.caption = "Uwaga - błąd !";
  result.text = "Błędny NIP : " + upper + " kontrahenta o symbolu " + str(symbol) + "\r" +
                "- NIP musi zawierać 10 znaków cyfrowych (bez -). " + "\r\r";
  // Without a single digit the entry may belong to someone who is not a VAT payer, so the text
  // adds that it can be ignored then.
  if (digits == 0) result.text += "- Zignorować jeśli kontrahent jest tzw. \"NIEvatowcem\"\r\r";
  result.text += "Dane takie mogą spowodować błędy w pliku JPK_VAT ";
  return result;
}

// ---- EU code and identifier --------------------------------------------------------------------------------------

EuFields EuCodeExit(std::string_view code, std::string_view identifier) {
  // Decoded so that the tests count characters, not bytes: one Polish letter has length 1 here but
  // takes two bytes in UTF-8.
  const std::u32string c = text::toUtf32(code);
  const auto letter = [](char32_t ch) { return ch >= U'A' && ch <= U'Z'; };
  // No code, the home code PL or a single character leaves no EU data, so both fields are emptied.
  if (c.empty() || code == "PL" || c.size() == 1) return {};
  if (identifier.empty()) {
    // With no identifier yet, the code becomes its beginning and the flag is set: "DE" gives "DE",
    // "DE", true. Small letters or digits in the first two places empty both fields.
    if (letter(c[0]) && letter(c[1])) return {str(code), str(code), true};
    return {};
  }
  // Beside an identifier, a two-character code is refused only if neither character is a capital:
  // "12" empties both fields, while "D1" is kept.
  if (c.size() == 2 && !letter(c[0]) && !letter(c[1])) return {};
  return {str(code), str(identifier), false};
}

// Keeps the two fields consistent when the identifier is left. An identifier beside a code shorter
// than two characters is dropped and the code stays: "D" with "123" gives "D" and nothing. A full
// code without an identifier empties both. The tests read the values passed in, so the first
// correction does not set off the second.
EuFields EuIdentifierExit(std::string_view code, std::string_view identifier) {
  EuFields out{str(code), str(identifier), false};
  if (!identifier.empty() && text::length(code) < 2) out.identifier.clear();
  if (identifier.empty() && text::length(code) >= 2) out = {};
  return out;
}

std::string EuVatIdFormatText(std::string_view code) {
  struct Known {
    std::string_view code, country, format;
  };
  static constexpr std::array<Known, 6> known = {{
      {"DE", "  NIEMCY ", "99999999999 - 11 cyfr (bez spacji)"},
      {"EE", "  ESTONIA ", "99999999999 - 11 cyfr (bez spacji)"},
      {"IE", "  IRLANDIA ", "9999999L - 7 cyfr (bez spacji) oraz 1 lub 2 litery na końcu"},
      {"GB", "  WIELKA BRYTANIA ", "999999999 - 9 cyfr (bez spacji)"},
      {"SK", "  SŁOWACJA ", "9999999999 - 10 cyfr (bez spacji)"},
      {"AT", "  AUSTRIA ", "U99999999 - 8 cyfr (bez spacji)"},
  }};
  const std::string head = "Format i struktura nr identyfikacji podatkowej w UE \r\r";
  // The code is compared exactly, so "de" is not found and gets the general text.
  for (const Known& k : known)
    if (k.code == code)
      return head + "Zgodnie z Dziennikiem Urzędowym Unii Europejskiej 2016/C 481/08\r\rDla kodu = " + str(code) +
             str(k.country) + "\r" + "Format : " + str(k.format);
  return head + "Brak informacji o kodzie = " + str(code) + "\r\r" +
         "Sprawdź format identyfikatora zgodnie z Dziennikiem " + "\r" + "Urzędowym Unii Europejskiej 2016/C 481/08";
}

// ---- settlement accounts -----------------------------------------------------------------------------------------

std::string AccountListFilter(std::string_view prefix) {
  // A range over the symbol stands for "begins with": for 201 it runs from "201-" to
  // "201-ZZZZZZZZZZ". The dash keeps out the bare account 201 and longer numbers such as 2011.
  return "[Symbol] >= " + db::quoteLiteral(str(prefix) + "-") +
         " and [Symbol] <= " + db::quoteLiteral(str(prefix) + "-ZZZZZZZZZZ");
}

bool AccountFitsPrefix(std::string_view account, std::string_view prefix) {
  // No account is acceptable. Otherwise the first three characters must equal the whole prefix,
  // which is therefore expected to be three long: "201-ABC" fits "201".
  return account.empty() || text::left(account, 3) == prefix;
}

std::string WrongAccountText(bool receivables, std::string_view prefix) {
  return std::string(receivables ? "Konto odbiorcy" : "Konto dostawcy") + " musi być z grupy kont : " + str(prefix) +
         "\r\r" + "Błędny zapis zostanie usunięty.";
}

std::string AccountExistsText(bool receivables) {
  return std::string(receivables ? " Konto odbiorcy" : " Konto dostawcy") +
         " istnieje. \r-Usuń istniejący zapis aby dodać nowe konto.";
}

std::string ContractorAccountProposal(std::string_view prefix, std::string_view contractorSymbol) {
  // Dashes are taken out of the symbol, so the one after the prefix is the only one the symbol's
  // part can follow: 201 and "AB-12" give "201-AB12".
  return ReducedSymbol(str(prefix) + "-" + StripSpacesAndDashes(contractorSymbol));
}

// ---- new, renamed and deleted contractors ------------------------------------------------------------------------

bool AddContractor(db::Dataset& contractors, std::string_view symbol, std::string_view companyCity,
                   std::string_view companyPostCode) {
  // The filter is lifted first, since a contractor hidden by it would not be found and its symbol
  // would be added twice. The filter stays off and the order stays by symbol afterwards, also when
  // the symbol is taken.
  contractors.setFiltered(false);
  contractors.setIndexFieldNames("SYMBOLKL");
  // Case is ignored, so "abc12" counts as taken when "ABC12" exists; nothing is written then.
  if (contractors.locate("SYMBOLKL", db::Value(str(symbol)), db::LocateOptions{.caseInsensitive = true})) return false;
  contractors.append();
  setText(contractors, "SYMBOLKL", symbol);
  // The symbol holds the place of the NIP until a real one is typed; CheckNipOnExit accepts that
  // without a warning.
  setText(contractors, "NIP", symbol);
  setText(contractors, "NAZWASKR", symbol);
  setText(contractors, "MIASTO", companyCity);
  setText(contractors, "KOD", companyPostCode);
  contractors.setField("GRUPA", db::Value(0));
  setText(contractors, "DOPISEK", "");
  contractors.post();
  return true;
}

RenameRefusal CheckRename(std::string_view symbol, std::string_view ostdata, int currentYear,
                          std::string_view kontodbio, std::string_view kontofirm) {
  // The first reason that applies is the one reported, so the order of these tests decides which
  // message the user sees.
  if (symbol == DefaultContractorSymbol) return RenameRefusal::DefaultContractor;
  // Whole years are compared, not days: in 2024 a last entry of 2019-12-31 gives 5 and passes,
  // while 2020-01-01 gives 4 and is refused. An empty date means no entries.
  if (!ostdata.empty() && currentYear - yearOf(ostdata) < 5) return RenameRefusal::RecentEntries;
  // Five characters is the shortest full account, a three-character prefix, the dash and one more,
  // so "201-" alone does not block the change.
  if (text::length(kontodbio) >= 5 || text::length(kontofirm) >= 5) return RenameRefusal::OwnAccounts;
  return RenameRefusal::None;
}

std::string RenameRefusalText(RenameRefusal refusal, std::string_view symbol, std::string_view ostdata,
                              std::string_view kontodbio, std::string_view kontofirm) {
  const std::string head = "Zmiana symbolu : " + str(symbol) + " niemożliwa do wykonania." + "\r";
  switch (refusal) {
    case RenameRefusal::None: return {};
    case RenameRefusal::DefaultContractor: return "Nie można zmieniać domyślnego symbolu.";
    case RenameRefusal::RecentEntries:
      return head + "Istnieją zapisy w rejestrach dla wybranego kontrahenta." + "\r\r" +
             "Ostatni zapis z dnia : " + str(ostdata) + "\r\r" +
             "Program umożliwia zmianę symbolu z zapisami starszymi niż 5 lat.";
    case RenameRefusal::OwnAccounts:
      return head + "Istnieją zapisy na kontach dla wybranego kontrahenta " + "\r" + "z dnia : " + str(ostdata) +
             "\r\r" + "Konto odbiorcy : " + str(kontodbio) + "\r" + "Konto dostawcy : " + str(kontofirm) + "\r\r" +
             "Usuń zapisy Konto odbiorcy / Konto dostawcy i spróbuj ponownie";
  }
  // Reached only with a value outside the enumeration, since the switch answers each named one.
  return {};
}

std::string RenameQuestion(std::string_view symbol) {
  return "Zmiana symbolu kontrahenta : " + str(symbol) + "\r\r" + "Brak zapisów lub ostatni zapis starszy niż 5 lat." +
         "\r\r" + "Czy chcesz zmienić symbol ?";
}

std::string RenameTakenText(std::string_view newSymbol, std::string_view itsShortName, std::string_view itsNip) {
  // Shows the short name and NIP of the contractor that holds the symbol, so the user can tell
  // whether it is the same firm.
  return "Podany symbol kontrahenta <" + str(newSymbol) + "> już istnieje." + "\r" +
         "Sprawdź kontrahenta : " + str(itsShortName) + "\r" + "NIP: " + str(itsNip) + "\r" +
         "Wprowadź inny symbol kontrahenta. ";
}

DeleteRefusal CheckDelete(std::string_view symbol, std::string_view ostdata, std::string_view yearText) {
  if (symbol == DefaultContractorSymbol) return DeleteRefusal::DefaultContractor;
  // The years are compared as text, which orders them correctly while both have four digits. For
  // the year 2024 an entry from 2024 or later refuses the deletion and one from 2023 allows it. A
  // record without a symbol or without a last entry can go.
  if (!symbol.empty() && !ostdata.empty() && text::left(ostdata, 4) >= yearText) return DeleteRefusal::EntriesInYear;
  return DeleteRefusal::None;
}

std::string DeleteRefusalText(DeleteRefusal refusal, std::string_view ostdata) {
  switch (refusal) {
    case DeleteRefusal::None: return {};
    case DeleteRefusal::DefaultContractor:
      return "Kasowanie anulowane.\rNie można usunąć zapisów domyślnego kontrahenta.";
    case DeleteRefusal::EntriesInYear:
      return "Kasowanie anulowane.\rIstnieją zapisy w rejestrach dla wybranego kontrahenta.\rProgram pozwala "
             "skasować kontrahenta jeśli ostatni zapis\rdotyczy poprzednich lat.\r\rOstatni zapis z dnia : " +
             str(ostdata);
  }
  return {};
}

// ---- the save ----------------------------------------------------------------------------------------------------

void FillSaveDefaults(db::Dataset& contractors, std::string_view symbol, std::string_view description) {
  // Puts the record into edit and fills its gaps; posting is left to the caller.
  contractors.edit();
  const auto text = [&](const char* field) { return contractors.field(field).asString(); };
  if (text("NAZWASKR").empty()) setText(contractors, "NAZWASKR", symbol);
  // Must follow the short name, which it copies: with both names empty and the symbol ABC12, both
  // become ABC12.
  if (text("NAZWA1").empty()) setText(contractors, "NAZWA1", text("NAZWASKR"));
  // Set on each save, whatever the group was before.
  contractors.setField("GRUPA", db::Value(0));
  if (text("NIP").empty()) setText(contractors, "NIP", symbol);
  // A code that begins with a blank is treated as not filled in. The test for empty has to come
  // first, because the second one reads the first character.
  if (text("KOD").empty() || text("KOD")[0] == ' ') setText(contractors, "KOD", "00-000");
  // The contact ("Kontakt tel.") and the e-mail address keep what the user typed: neither takes the name or the
  // postal address.
  setText(contractors, "DOPISEK", description);
}

namespace {

// A NIP as two spellings of it are compared: its key (text::nipKey: "PL 517-035-94-58" is 5170359458); nothing
// for a NIP without a letter or a digit, which no contractor shares.
std::string NipKey(std::string_view nip) {
  std::string key = text::nipKey(nip);
  const auto letterOrDigit = [](char c) {
    // Bytes from 0x80 up belong to letters outside ASCII in UTF-8, so a key made of such letters
    // is kept.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  };
  // The empty key is the sign for "no NIP" that FindDuplicateNip and FindSharedNips both test
  // before comparing.
  if (std::none_of(key.begin(), key.end(), letterOrDigit)) key.clear();
  return key;
}

// A town as two spellings of it are compared: capitals, without blanks at its ends ("Łódź" is ŁÓDŹ).
std::string TownKey(std::string_view town) { return text::upperPl(text::trimmed(town, " ")); }

}  // namespace

// Finds another contractor with the same NIP in the same town and returns its symbol. The same NIP
// in a different town is not reported, as it may be a branch of the firm. Rows are read by number,
// without moving the current record that the user is editing.
std::optional<std::string> FindDuplicateNip(const db::Dataset& contractors, std::string_view nip, std::string_view town,
                                            std::string_view symbol) {
  const std::string wanted = NipKey(nip);
  if (wanted.empty()) return std::nullopt;
  const std::string wantedTown = TownKey(town);
  const int fNip = contractors.fieldIndex("NIP");
  const int fTown = contractors.fieldIndex("MIASTO");
  const int fSymbol = contractors.fieldIndex("SYMBOLKL");
  for (int row = 0; row < contractors.rowCount(); ++row) {
    if (NipKey(contractors.value(row, fNip).asString()) != wanted ||
        TownKey(contractors.value(row, fTown).asString()) != wantedTown)
      continue;
    std::string other = contractors.value(row, fSymbol).asString();
    // The contractor's own row matches too and is passed over by its symbol; the search then goes
    // on to later rows.
    if (other != symbol) return other;
  }
  return std::nullopt;
}

std::string DuplicateNipText(std::string_view otherSymbol) {
  return "Podany symbol NIP już istnieje dla firmy o symbolu < " + str(otherSymbol) + "> " + "\r" +
         "Sprawdź poprawność NIP lub pozostaw jeżli dotyczy to oddziału firmy.";
}

// ---- a duplicate NIP among the contractors an import adds ------------------------------------------------------

std::vector<ContractorNip> ContractorNipsOf(const db::Dataset& contractors) {
  // The field positions are looked up once, before the loop, and then used for each row.
  const int fNip = contractors.fieldIndex("NIP");
  const int fTown = contractors.fieldIndex("MIASTO");
  const int fSymbol = contractors.fieldIndex("SYMBOLKL");
  std::vector<ContractorNip> nips;
  nips.reserve(static_cast<std::size_t>(contractors.rowCount()));
  for (int row = 0; row < contractors.rowCount(); ++row)
    nips.push_back({contractors.value(row, fSymbol).asString(), contractors.value(row, fNip).asString(),
                    contractors.value(row, fTown).asString()});
  return nips;
}

// Reads the register of one year folder through a dataset of its own, apart from the one on
// screen. The result holds copied texts, so it stays valid after the table and dataset are gone.
std::vector<ContractorNip> RegisterNips(const std::string& yearFolder) {
  db::Table table(yearFolder, "Klienciqj.db");
  db::Dataset contractors;
  contractors.setProvider(table);
  contractors.open();
  return ContractorNipsOf(contractors);
}

std::vector<SharedNip> FindSharedNips(const std::vector<ContractorNip>& existing,
                                      const std::vector<ContractorNip>& added) {
  // The first holder of each NIP and town: the register's contractors first, then the new ones in their order.
  std::map<std::pair<std::string, std::string>, std::string> holders;
  // Returns the holder of the contractor's NIP and town, and whether this contractor has just
  // become it. try_emplace leaves an earlier holder in place, so the first one stays. The pointer
  // remains good while more are added, because std::map does not move its elements. Without a
  // usable NIP it is null.
  const auto holderOf = [&holders](const ContractorNip& c) -> std::pair<const std::string*, bool> {
    const std::string nip = NipKey(c.nip);
    if (nip.empty()) return {nullptr, false};
    const auto [at, isNew] = holders.try_emplace({nip, TownKey(c.town)}, c.symbol);
    return {&at->second, isNew};
  };
  // Only enters the register's contractors as holders; duplicates already among them are not
  // reported.
  for (const ContractorNip& c : existing) (void)holderOf(c);
  std::vector<SharedNip> shared;
  for (const ContractorNip& c : added) {
    const auto [holder, isNew] = holderOf(c);
    // Reported when someone held the pair before. If A is in the register and B and C are added
    // with its NIP and town, both are listed against A; without A, B becomes the holder and C is
    // listed against B.
    if (holder && !isNew) shared.push_back({c.symbol, c.nip, *holder});
  }
  return shared;
}

std::string SharedNipsText(const std::vector<SharedNip>& shared) {
  if (shared.empty()) return {};
  std::string text = "Dodani kontrahenci, których NIP już istnieje dla firmy w tej samej miejscowości :\r";
  // Keeps the message to a readable length: with a limit of 10, twelve entries give ten lines and
  // a closing "2 poz.".
  const std::size_t listed = std::min(shared.size(), SharedNipsListed);
  for (std::size_t i = 0; i < listed; ++i)
    text += "\r- " + shared[i].symbol + " : NIP " + shared[i].nip + " jak u firmy o symbolu " + shared[i].otherSymbol;
  if (shared.size() > listed) text += "\r... i jeszcze " + std::to_string(shared.size() - listed) + " poz.";
  return text +
         "\r\rKontrahenci zostali dodani.\rSprawdź poprawność NIP lub pozostaw jeżeli dotyczy to oddziału firmy.";
}

// ---- post codes --------------------------------------------------------------------------------------------------

bool IsFullPostCode(std::string_view code) { return text::length(code) == 6 && code[2] == '-'; }

// Makes sure the table of post codes knows the code, adding it with the town as its post office if
// needed. True means that the code was found or added; false means a closed table or a code that
// is neither known nor complete.
bool EnsurePostCode(db::Table& postCodes, std::string_view code, std::string_view town) {
  if (!postCodes.isOpen()) return false;
  // Looked up before the format is tested, so a code already in the table is accepted in whatever
  // form it has.
  if (!code.empty() && postCodes.findKey({db::Value(str(code))})) return true;
  if (!IsFullPostCode(code)) return false;
  postCodes.append();
  setText(postCodes, "KOD", code);
  setText(postCodes, "POCZTA", town);
  return true;
}

// ---- business-register look-up -----------------------------------------------------------------------------------

GusCopy CopyGusValues(db::Dataset& contractors, const CompanyRegisterData& fetched, const CompanyRegisterData& handed) {
  GusCopy copy;
  // Copies into the contractor only those values that differ between the fetched and the handed
  // data, so a field the look-up did not change keeps what the record holds. The record enters
  // edit even if nothing differs, and posting is left to the caller.
  contractors.edit();
  if (fetched.Name != handed.Name) {
    // The register gives one name, which replaces both the short and the full one.
    setText(contractors, "NAZWASKR", fetched.Name);
    setText(contractors, "NAZWA1", fetched.Name);
  }
  if (fetched.PostCode != handed.PostCode) {
    setText(contractors, "KOD", fetched.PostCode);
    // Tells the caller that the code is new, so that what depends on it can be brought up to date.
    copy.postCodeChanged = true;
  }
  if (fetched.City != handed.City) setText(contractors, "MIASTO", fetched.City);
  if (fetched.Street != handed.Street) setText(contractors, "ULICA", fetched.Street);
  if (fetched.HouseNo != handed.HouseNo) setText(contractors, "NRDOM", fetched.HouseNo);
  if (fetched.FlatNo != handed.FlatNo) setText(contractors, "NRLOK", fetched.FlatNo);
  // The post office is not written to the contractor; the caller only learns that it differs.
  copy.postOfficeChanged = fetched.PostOffice != handed.PostOffice;
  return copy;
}
