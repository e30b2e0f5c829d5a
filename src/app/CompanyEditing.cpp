// The rules of the company backstage view over the register, the postal codes and the year parameters (see
// CompanyEditing.h).
#include "CompanyEditing.h"

#include "YearSetup.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/nip.h"
#include "text/numfmt.h"
#include "text/strings.h"

namespace {

std::string trimmedText(std::string_view s) { return std::string(text::trimmed(s)); }

// Starts an edit only when none is in progress. During a user's edit or an append, the following
// setField calls go into the buffer already open, and a later post saves the user's typed values
// together with them.
void editIfBrowsing(db::Dataset& ds) {
  if (!ds.editing()) ds.edit();
}

}  // namespace

// ---- account fields --------------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& AccountFieldDefaults() {
  // The order is part of the contract: CompanyBackstage::accountFields() lists its controls in
  // this same order, so a pair moved or added here needs the same change there. Each default has
  // three characters and so meets the minimum length that AccountFieldValue asks for.
  static const std::vector<std::pair<std::string, std::string>> defaults = {
      {"KTOODBIOR", "200"}, {"KTODOST", "201"},  {"PKTO490", "490"}, {"PKASA", "100"}, {"PBANK", "130"},
      {"KTOZAK", "000"},    {"KTOSRTRW", "010"}, {"PZVAT", "223"},   {"PSVAT", "224"}};
  return defaults;
}

// A listed account shorter than three characters, including an empty one, is replaced by its
// default: "20" in KTODOST becomes "201", while "2011" stays. A field that is not in the list is
// returned unchanged, whatever its length.
std::string AccountFieldValue(std::string_view field, std::string_view value) {
  for (const auto& [name, def] : AccountFieldDefaults())
    if (name == field) return text::length(value) < 3 ? def : std::string(value);
  return std::string(value);
}

// Backspace counts as an accepted character, so that a key filter built on this test still lets
// the user delete.
bool AccountFieldKeyAccepted(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U',' || ch == U'\b'; }

// ---- postal codes ----------------------------------------------------------------------------------------------

bool IsCompanyPostCodeForm(std::string_view kod) { return text::length(kod) == 6 && kod.size() > 2 && kod[2] == '-'; }

// True means that a row was added. False covers both a code already in the table and one of the
// wrong form, so a caller who needs the row must locate it again. The form test looks at the
// length and the hyphen only, not at the digits.
bool EnsureCompanyPostCode(db::Dataset& MiastauT, std::string_view kod) {
  if (MiastauT.locate("KOD", db::Value(std::string(kod)))) return false;
  if (!IsCompanyPostCodeForm(kod)) return false;
  MiastauT.append();
  MiastauT.setField("KOD", db::Value(std::string(kod)));
  MiastauT.post();
  return true;
}

// A closed table, an empty code and an unknown code all give an empty text. A successful search
// leaves the cursor of MiastauT on the found row.
std::string PostOfficeOf(db::Dataset& MiastauT, std::string_view kod) {
  if (!MiastauT.isOpen() || kod.empty() || !MiastauT.locate("KOD", db::Value(std::string(kod)))) return {};
  return db::textOf(MiastauT, "POCZTA");
}

// ---- NIP -------------------------------------------------------------------------------------------------------

std::string NipTakenText(std::string_view folder, std::string_view shortName) {
  return "Podany symbol NIP już istnieje dla firmy : \rFolder : " + std::string(folder) + "\r" +
         "Nazwa : " + std::string(shortName) + "\r" + "Wprowadź inną wartość NIP.";
}

bool IsPlaceholderNip(std::string_view nip) {
  const std::string key = text::nipKey(nip);
  return !key.empty() && key.find_first_not_of('0') == std::string::npos;
}

// Expects the cursor of UzytkowT on the loaded company's row, because the replacement NIP is
// written to the current row. An empty NIP becomes the company symbol and is then compared like a
// typed one, so emptied and rejected can both be set. After emptying alone the edit stays open;
// only a rejection posts it here.
NipCheckResult CheckCompanyNipUnique(db::Dataset& UzytkowT, std::string_view loadedSymbol, const WarningPrompt& warn) {
  NipCheckResult result;
  const std::string symbol(loadedSymbol);
  std::string nip = trimmedText(db::textOf(UzytkowT, "NIP"));
  if (nip.empty()) {
    editIfBrowsing(UzytkowT);
    UzytkowT.setField("NIP", db::Value(symbol));
    result.emptied = true;
    warn("UWAGA !", "Pole nie może byc puste.   ");
    nip = symbol;
  }
  // Several companies may share a placeholder NIP, so it is never compared with the other rows.
  if (IsPlaceholderNip(nip)) return result;
  // Every other company that is a VAT payer takes part, whatever the order of the rows: the row being edited
  // holds the typed NIP only in its edit buffer, so it is left out by its symbol.
  const int folderField = UzytkowT.fieldIndex("FOLDER");
  const int nipField = UzytkowT.fieldIndex("NIP");
  const int vatField = UzytkowT.fieldIndex("VATOWIEC");
  const int nameField = UzytkowT.fieldIndex("NAZWASKR");
  // Reads a row by its number, with no cursor move that could disturb the open edit. Null becomes
  // an empty text, so a row without VATOWIEC does not equal "0" and is left out of the comparison.
  const auto text = [&](int row, int field) {
    const db::Value v = UzytkowT.value(row, field);
    return v.isNull() ? std::string() : v.asString();
  };
  // Both sides are compared by their nipKey, so two spellings with the same key count as the same
  // NIP.
  const std::string key = text::nipKey(nip);
  for (int row = 0; row < UzytkowT.rowCount(); ++row) {
    if (text(row, folderField) == symbol || text(row, vatField) != "0") continue;
    if (text::nipKey(text(row, nipField)) != key) continue;
    result.rejected = true;
    result.otherFolder = text(row, folderField);
    warn("UWAGA !", NipTakenText(result.otherFolder, text(row, nameField)));
    editIfBrowsing(UzytkowT);
    // The duplicate is overwritten with the symbol and posted at once, so the typed NIP does not
    // stay in the buffer for a later save. The search ends at the first match, which gives the
    // user one warning.
    UzytkowT.setField("NIP", db::Value(symbol));
    UzytkowT.post();
    return result;
  }
  return result;
}

void SaveCompanyRowDefaults(db::Dataset& UzytkowT, std::string_view companySymbol) {
  editIfBrowsing(UzytkowT);
  const std::string symbol(companySymbol);
  // Code and town are filled as a pair: when KOD is blank, MIASTO is replaced too, even if it
  // holds a text.
  if (trimmedText(db::textOf(UzytkowT, "KOD")).empty()) {
    UzytkowT.setField("KOD", db::Value(std::string("00-000")));
    UzytkowT.setField("MIASTO", db::Value(std::string("DOMYŚLNE MIASTO")));
  }
  if (trimmedText(db::textOf(UzytkowT, "NAZWASKR")).empty()) UzytkowT.setField("NAZWASKR", db::Value(symbol));
  if (trimmedText(db::textOf(UzytkowT, "NIP")).empty()) UzytkowT.setField("NIP", db::Value(symbol));
  UzytkowT.post();
}

// ---- new company and deletion ----------------------------------------------------------------------------------

std::string NewCompanySymbolText(std::string_view typed) {
  // The limit of eight applies to the characters kept, not to those typed: "ab-c 12" gives "ABC12"
  // and "Kowalski2024" gives "KOWALSKI". Accented letters are dropped, since their UTF-8 bytes
  // fall outside the tested ranges.
  std::string symbol;
  for (char c : typed) {
    if (symbol.size() == 8) break;
    if (c >= 'a' && c <= 'z') symbol += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) symbol += c;
  }
  return symbol;
}

// All refusals come before the register is changed. A symbol with no usable characters is refused
// silently, a reserved or existing one with a warning; all three return nullopt.
std::optional<std::string> AddCompany(db::Dataset& UzytkowT, std::string_view typedSymbol, const WarningPrompt& warn) {
  const std::string symbol = NewCompanySymbolText(text::trimmed(typedSymbol));
  if (symbol.empty()) return std::nullopt;
  if (symbol == ReservedSystemSymbol) {
    warn("Uwaga !", "Nazwa zastrzeżona dla SYSTEMU");
    return std::nullopt;
  }
  const int folderField = UzytkowT.fieldIndex("FOLDER");
  for (int row = 0; row < UzytkowT.rowCount(); ++row) {
    const db::Value v = UzytkowT.value(row, folderField);
    if (!v.isNull() && v.asString() == symbol) {
      warn("Uwaga !", "Podany symbol już istnieje.");
      return std::nullopt;
    }
  }
  // Changes pending on another company are saved before the append starts a new row.
  if (UzytkowT.editing()) UzytkowT.post();
  UzytkowT.append();
  // VATOWIEC "0" makes the new company take part in the NIP comparison of CheckCompanyNipUnique
  // from the start.
  const std::pair<const char*, std::string> values[] = {{"FOLDER", symbol},
                                                        {"NAZWASKR", symbol},
                                                        {"NIP", "0000000000"},
                                                        {"MIASTO", YearSetupDefaults::Town},
                                                        {"GMINA", YearSetupDefaults::Commune},
                                                        {"KOD", YearSetupDefaults::PostCode},
                                                        {"VATOWIEC", "0"},
                                                        {"RODZPLAT", "0"}};
  for (const auto& [field, value] : values) UzytkowT.setField(field, db::Value(value));
  UzytkowT.post();
  const std::string folder = CompanyFolderOf(symbol);
  sys::forceDirectories(folder);
  sys::forceDirectories(CommonFolderOf(folder));
  // Leaves the cursor on the new company for the caller, wherever the post has placed its row.
  UzytkowT.locate("FOLDER", db::Value(symbol));
  return symbol;
}

// nullopt means that the deletion may go on. The loaded company is tested first, so if "WZOR"
// itself is loaded, the message is the one about the current company.
std::optional<std::string> CompanyDeletionRefusal(std::string_view focused, std::string_view loaded) {
  if (focused == loaded) return std::string("Nie można usunąć bieżącej firmy.");
  if (focused == "WZOR") return std::string("Nie można usunąć domyślnych zapisów.");
  return std::nullopt;
}

std::string CompanyDeletionQuestion(std::string_view folder, std::string_view shortName) {
  return "Usuwany jest tylko zapis z listy.\r\rProcedura nie usuwa baz danych i jest przeznaczona do \rusunięcia "
         "np.błędnie dodanego symbolu firmy.\r\rCzy kasować wybraną pozycję listy dla : \rSymbol: " +
         std::string(folder) + "\r" + "Nazwa : " + std::string(shortName);
}

std::string OtherCompanyEditText(std::string_view loadedSymbol, bool fromButton) {
  return "Program blokuje możliwość edytowania innych firm.\r- Ustaw się na wczytanej firmie " +
         std::string(loadedSymbol) + (fromButton ? " i kliknij <Zapisz>" : " i kliknij <Edytuj>") + "\r" +
         "  lub Wybierz inną firmę" + "\r" + "  Kliknij przycisk <Zmień Firmę/Rok> aby wczytać nową firmę.";
}

// ---- opening-balance month -------------------------------------------------------------------------------------

std::string OpeningBalanceDateFor(std::string_view storedDataBO, std::string_view comboText) {
  // Takes the year from the stored date and the month from the start of the combo text, always
  // with the first day: "2023-01-01" and "07" give "2023-07-01". Both texts must begin with these
  // digits, as nothing is checked here.
  return text::left(storedDataBO, 4) + "-" + text::left(comboText, 2) + "-01";
}

bool MoveOpeningBalanceDocument(db::Dataset& headers, const std::string& date) {
  if (!headers.isOpen()) return false;
  // A filter could hide the opening-balance document from the search. It is not restored, so the
  // caller gets the headers back unfiltered.
  headers.setFiltered(false);
  if (!headers.locate("DOWOD", db::Value(std::string("00-00-00000-BO")), db::LocateOptions{.caseInsensitive = true}))
    return false;
  editIfBrowsing(headers);
  headers.setField("DATAD", db::Value(date));
  headers.setField("DATAR", db::Value(date));
  headers.post();
  return true;
}

// ---- business-register look-up ---------------------------------------------------------------------------------

std::pair<std::string, std::string> SplitCompanyName(std::string_view name) {
  // Cuts by character count, not at a word: a name of 75 characters gives 60 and 15. Joining the
  // two parts gives the full name again, which ApplyFetchedCompanyData relies on when it compares
  // names.
  if (text::length(name) <= 60) return {std::string(name), std::string()};
  return {text::left(name, 60), text::mid(name, 60)};
}

// The company row is left in edit mode for the caller to post or cancel, whereas the postal-code
// row is posted here and stays even if the company edit is cancelled. An empty fetched value
// clears a filled field.
void ApplyFetchedCompanyData(db::Dataset& UzytkowT, db::Dataset& MiastauT, const CompanyRegisterData& fetched) {
  editIfBrowsing(UzytkowT);
  const auto copy = [&](const char* field, const std::string& value) {
    if (db::textOf(UzytkowT, field) != value) UzytkowT.setField(field, db::Value(value));
  };
  copy("REGON", fetched.Regon);
  // The short name is rewritten only when the full name differs, so a short name chosen by the
  // user survives a repeated look-up of the same company.
  if (db::textOf(UzytkowT, "NAZWA1") + db::textOf(UzytkowT, "NAZWA2") != fetched.Name) {
    const auto [name1, name2] = SplitCompanyName(fetched.Name);
    UzytkowT.setField("NAZWASKR", db::Value(text::left(fetched.Name, 40)));
    UzytkowT.setField("NAZWA1", db::Value(name1));
    // A name that fits NAZWA1 leaves no rest of an earlier name in NAZWA2.
    UzytkowT.setField("NAZWA2", db::Value(name2));
  }
  // Must be worked out before KOD is copied; afterwards the two values would be equal and a new
  // code would not be added.
  const bool codeChanged = db::textOf(UzytkowT, "KOD") != fetched.PostCode;
  copy("KOD", fetched.PostCode);
  copy("MIASTO", fetched.City);
  copy("ULICA", fetched.Street);
  copy("NRDOM", fetched.HouseNo);
  copy("NRLOK", fetched.FlatNo);
  copy("GMINA", fetched.Commune);
  const std::string kod = db::textOf(UzytkowT, "KOD");
  if (codeChanged) EnsureCompanyPostCode(MiastauT, kod);
  // Decides by the row itself, not by the result of the call above, which is false for a known
  // code as well. A code that could not be added ends here, with the company fields already
  // filled.
  if (!MiastauT.locate("KOD", db::Value(kod))) return;
  editIfBrowsing(MiastauT);
  MiastauT.setField("POCZTA", db::Value(fetched.PostOffice));
  MiastauT.setField("POWIAT", db::Value(fetched.District));
  MiastauT.setField("WOJEW", db::Value(fetched.Province));
  MiastauT.post();
}

// ---- closing the view ------------------------------------------------------------------------------------------

std::string WriteYearParametersOnClose(db::Table& ParamT, const std::string& yearText, int currentYear, bool quarterly,
                                       YearParameterValues& values) {
  // An open edit is judged by the ROK in its buffer, because a key search would move away from the
  // row being edited. Only a browsing table is searched by key.
  const bool onYearRow =
      ParamT.editing() ? db::textOf(ParamT, "ROK") == yearText : ParamT.findKey({db::Value(yearText)});
  if (!onYearRow) {
    // The year has no row: the built-in row of the year, never another year's row nor a row of two fields.
    if (ParamT.editing()) ParamT.cancel();
    AppendBuiltInParamRow(ParamT, yearText, currentYear);
    ParamT.findKey({db::Value(yearText)});
  }
  editIfBrowsing(ParamT);
  ParamT.setField("ROK", db::Value(yearText));
  ParamT.setField("VATKWART", db::Value(quarterly ? 1 : 0));
  ParamT.post();
  values.QuarterlyVat = quarterly;
  TakeYearParameterValues(ParamT, values);
  // Read after the post, so the caller gets CITPIT from the saved row of the year, including a row
  // just built from the defaults.
  return db::textOf(ParamT, "CITPIT");
}
