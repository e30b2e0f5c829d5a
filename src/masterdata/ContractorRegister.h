// The rules of the contractor register (TFirmyORAH) that do not need its widgets: how a typed contractor symbol is
// normalised, the NIP test, the EU code and identifier rules with their format hints, which contractor may get a
// new symbol or be deleted, the defaults a saved contractor receives, the duplicate-NIP search, the settlement
// account proposed for a contractor, the post-code dictionary, and what a business-register look-up copies into
// the contractor. The window calls these; tests call them directly on real datasets and tables.
//
// The contractors are the data module's cached dataset cdsKlienciT over Klienciqj.db (key SYMBOLKL); a change
// reaches the file when its change log is applied. The post codes are Miastau.db of the year (key KOD, with the
// post office POCZTA), written record by record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Dataset;
class Table;
}  // namespace db
struct CompanyRegisterData;

// The symbol of the default contractor, which can be neither renamed nor deleted.
inline constexpr std::string_view DefaultContractorSymbol = "DOMYSLNY";

// The window's caption: SystemCaption + "   - Lista KONTRAHENTÓW     rok: " + YearText + "    dla: " +
// CompanyCaption.
std::string ContractorRegisterCaption(std::string_view systemCaption, std::string_view yearText,
                                      std::string_view companyCaption);

// ---- symbols ---------------------------------------------------------------------------------------------------

// The text upper-cased, its Polish letters folded, and only "-", "0".."9" and "A".."Z" kept.
std::string ReducedSymbol(std::string_view text);

// The questions the normalisation of a new symbol may put to the user.
struct SymbolPrompts {
  // The Yes/No question (information icon); true for Yes.
  std::function<bool(std::string_view caption, std::string_view text)> askYesNo;
  // The one-line input for letters, digits and "-" (caption, initial text); nothing when cancelled.
  std::function<std::optional<std::string>(std::string_view caption, std::string_view initial)> askSymbol;
};

inline constexpr std::string_view ShortSymbolCaption = "Informacja !";
inline constexpr std::string_view CompleteSymbolCaption = "Nowy klient";
// The question asked for a symbol of fewer than five characters.
std::string ShortSymbolQuestion();

// A typed new symbol (of a new contractor or a renamed one) as it is stored, or nothing when it is refused. The
// text is reduced (ReducedSymbol); an empty result is returned empty without a question (the caller cancels). A
// result of fewer than five characters is offered for completion: No refuses it; Yes asks for the symbol again,
// starting from the reduced text, and the answer, reduced in turn, is refused when it is still shorter than five
// characters or the input was cancelled.
std::optional<std::string> NormalizeNewSymbol(std::string_view typed, const SymbolPrompts& prompts);

// ---- NIP ---------------------------------------------------------------------------------------------------------

// What leaving the NIP box brings.
struct NipExit {
  bool fillWithSymbol = false;  // the box was empty: the NIP becomes the contractor's symbol
  std::string caption;          // the warning, when there is one
  std::string text;
};

// The NIP box left holding `nip`. An empty box gets the symbol with the warning "Pole nie może by puste.". Otherwise
// the test runs only when the EU code and identifier are both empty and the NIP is not the symbol itself (the
// save's default for a contractor without NIP): a NIP whose digits are not exactly ten gets the warning, with the
// line on non-VAT contractors when it has no digits at all; a NIP of ten digits whose check digit fails, or the
// placeholder of zeros, gets the warning of text::nipWarning naming it and the contractor. The NIP itself stays as
// typed.
NipExit CheckNipOnExit(std::string_view nip, std::string_view symbol, std::string_view euCode,
                       std::string_view euIdentifier);

// ---- EU code and identifier --------------------------------------------------------------------------------------

// The EU code (KODDE) and identifier (IDENTYFIK) after a rule, and whether the format hint is to be shown.
struct EuFields {
  std::string code;
  std::string identifier;
  bool showFormat = false;
};

// Leaving the code box. A code that is empty, "PL" or one character empties both. Otherwise, without an
// identifier: a code beginning with two letters becomes the identifier's country prefix (the format hint is
// shown); any other code empties both. With an identifier: a two-character code without any letter empties both;
// otherwise nothing changes.
EuFields EuCodeExit(std::string_view code, std::string_view identifier);

// Leaving the identifier box: an identifier without a code, or with a code of one character, is emptied; a code
// of two or more characters without an identifier is emptied too.
EuFields EuIdentifierExit(std::string_view code, std::string_view identifier);

inline constexpr std::string_view EuFormatCaption = "Informacja !";
// The format hint of an EU VAT identifier by country code (DE, EE, IE, GB, SK and AT are known; any other code
// gets the "Brak informacji" text).
std::string EuVatIdFormatText(std::string_view code);

// ---- settlement accounts -----------------------------------------------------------------------------------------

// The filter of an account list: the analytic accounts of the synthetic account `prefix`.
std::string AccountListFilter(std::string_view prefix);

// An account box's text fits its prefix: empty, or its first three characters are the prefix.
bool AccountFitsPrefix(std::string_view account, std::string_view prefix);

inline constexpr std::string_view WrongAccountCaption = "Uwaga błąd !";
// "Konto odbiorcy musi być z grupy kont : " (or "Konto dostawcy ...") + prefix + CR CR + the removal line.
std::string WrongAccountText(bool receivables, std::string_view prefix);

inline constexpr std::string_view AccountExistsCaption = "Uwaga !";
// The refusal of an add button when the contractor has the account already.
std::string AccountExistsText(bool receivables);

// The account an add button proposes: prefix + "-" + the contractor's symbol without blanks and dashes, reduced to
// the characters of a symbol ("200" and "AB-12 C" give "200-AB12C").
std::string ContractorAccountProposal(std::string_view prefix, std::string_view contractorSymbol);

// ---- new, renamed and deleted contractors ------------------------------------------------------------------------

inline constexpr std::string_view NewContractorCaption = "Nowy kontrahent";
inline constexpr std::string_view RenameCaption = "Zmień symbol";
inline constexpr std::string_view SymbolLabel = "&Symbol";
inline constexpr std::string_view SymbolExistsCaption = "Informacja !";
inline constexpr std::string_view SymbolExistsText = "Podany symbol już istnieje.";

// Puts the contractors in SYMBOLKL order and looks for the symbol without regard to case. A contractor that is
// there becomes the current record and false is returned; otherwise a row is appended and posted (SYMBOLKL, NIP
// and NAZWASKR := symbol, MIASTO := the company's town, KOD := the company's post code, GRUPA 0, DOPISEK empty)
// and true is returned. The row reaches Klienciqj.db when the change log is applied.
bool AddContractor(db::Dataset& contractors, std::string_view symbol, std::string_view companyCity,
                   std::string_view companyPostCode);

// Why a contractor may not get a new symbol.
enum class RenameRefusal { None, DefaultContractor, RecentEntries, OwnAccounts };

// The default contractor never; nor one whose last document (OSTDATA) lies fewer than five years before the
// open year; nor one with an account of its own (a receivables or payables account of five or more characters).
RenameRefusal CheckRename(std::string_view symbol, std::string_view ostdata, int currentYear,
                          std::string_view kontodbio, std::string_view kontofirm);

inline constexpr std::string_view RenameRefusedCaption = "Informacja !";
// The refusal's text (nothing for RenameRefusal::None).
std::string RenameRefusalText(RenameRefusal refusal, std::string_view symbol, std::string_view ostdata,
                              std::string_view kontodbio, std::string_view kontofirm);
// The question before a rename.
std::string RenameQuestion(std::string_view symbol);
inline constexpr std::string_view RenameQuestionCaption = "Informacja !";
inline constexpr std::string_view RenameTakenCaption = "UWAGA !";
// The refusal of a new symbol that another contractor has.
std::string RenameTakenText(std::string_view newSymbol, std::string_view itsShortName, std::string_view itsNip);

// Why a contractor may not be deleted.
enum class DeleteRefusal { None, DefaultContractor, EntriesInYear };

// The default contractor never; nor one whose last document (OSTDATA) lies in the open year or later.
DeleteRefusal CheckDelete(std::string_view symbol, std::string_view ostdata, std::string_view yearText);

inline constexpr std::string_view DeleteContractorCaption = "Uwaga !";
// The refusal's text (nothing for DeleteRefusal::None).
std::string DeleteRefusalText(DeleteRefusal refusal, std::string_view ostdata);
inline constexpr std::string_view DeleteContractorQuestion =
    "Kasowanie pozycji w zbiorze klientów.\rCzy kasować rekord ?";

// ---- the save ----------------------------------------------------------------------------------------------------

// Fills the defaults of the contractor being saved (the current record, put into editing), judged by its fields as
// the boxes left them: an empty short name becomes the symbol, an empty full name the short name, an empty NIP the
// symbol; a post code that is empty or begins with a blank becomes "00-000"; GRUPA 0; DOPISEK the description as
// edited. The contact ("Kontakt tel.") and the e-mail address stay as typed (empty when nothing was). The record
// stays in editing for the caller to post.
void FillSaveDefaults(db::Dataset& contractors, std::string_view symbol, std::string_view description);

inline constexpr std::string_view DuplicateNipCaption = "UWAGA !";
// The symbol of another contractor with this NIP in this town, or nothing. A NIP is the same however it is
// written (by its key, text::nipKey: PL5170359458 and 517-035-94-58 are 5170359458), a town whatever its letters'
// case (ŁÓDŹ is Łódź). The contractor `symbol` itself does not count, nor does a NIP without letters or digits.
std::optional<std::string> FindDuplicateNip(const db::Dataset& contractors, std::string_view nip, std::string_view town,
                                            std::string_view symbol);
// The warning naming the other contractor.
std::string DuplicateNipText(std::string_view otherSymbol);

// ---- a duplicate NIP among the contractors an import adds ----------------------------------------------------

// A contractor as the duplicate-NIP search sees it: its symbol, NIP and town.
struct ContractorNip {
  std::string symbol, nip, town;
};

// A new contractor whose NIP and town another contractor holds.
struct SharedNip {
  std::string symbol;       // the new contractor
  std::string nip;          // its NIP as stored
  std::string otherSymbol;  // the register's contractor, or an earlier new one, with that NIP in that town
  bool operator==(const SharedNip&) const = default;
};

// SYMBOLKL, NIP and MIASTO of every row of `contractors`, in their order.
std::vector<ContractorNip> ContractorNipsOf(const db::Dataset& contractors);
// The same of the contractor register Klienciqj.db of `yearFolder` (Error(CannotOpen) when it cannot be read).
std::vector<ContractorNip> RegisterNips(const std::string& yearFolder);

// The new contractors `added` (in their order) that share their NIP and town with a contractor of `existing`
// (the first of them) or, when none of those has it, with an earlier new contractor, by the rule of
// FindDuplicateNip: a NIP however it is written, a town whatever its letters' case, the same NIP in another town
// not reported. A new contractor given an empty NIP (an import that puts the symbol in place of a missing NIP
// passes it empty) shares nothing.
std::vector<SharedNip> FindSharedNips(const std::vector<ContractorNip>& existing,
                                      const std::vector<ContractorNip>& added);

// How many new contractors the warning lists before it gives the count of the rest.
inline constexpr std::size_t SharedNipsListed = 10;
// The one warning of an import (caption DuplicateNipCaption) naming each new contractor and the contractor whose
// NIP it shares; nothing for an empty list.
std::string SharedNipsText(const std::vector<SharedNip>& shared);

// ---- post codes --------------------------------------------------------------------------------------------------

// A post code that may enter the dictionary: six characters with "-" as the third.
bool IsFullPostCode(std::string_view code);

// Puts the post-code table on the row of `code`. A code it lacks is appended when it is a full post code, with the
// town as its post office; that row is left unposted (the save posts it). True when the table stands on the code's
// row (found or appended); false leaves no row of the code current.
bool EnsurePostCode(db::Table& postCodes, std::string_view code, std::string_view town);

// ---- business-register look-up -----------------------------------------------------------------------------------

// What a look-up changed.
struct GusCopy {
  bool postCodeChanged = false;
  bool postOfficeChanged = false;
};

// Copies into the contractor's current record (put into editing) each fetched value that differs from the value
// handed to the look-up: the name into NAZWASKR and NAZWA1, the post code into KOD, the town into MIASTO, the
// street, house and flat number into ULICA, NRDOM, NRLOK. The post office is the caller's to write.
GusCopy CopyGusValues(db::Dataset& contractors, const CompanyRegisterData& fetched, const CompanyRegisterData& handed);
