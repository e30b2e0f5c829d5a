// The partners of a company taxed through its owners (the year parameter CITPIT "1" scale, "2" flat rate) and
// their monthly income-tax flow, without widgets: the rules that the partners tab of the company backstage
// view, the partner list TOadruzH and the print dispatcher's code 205 apply, as plain functions over open
// tables and the program-wide state that tests call directly.
//
//   * The partners live in Kprwlas.db of the year folder (KprWlasT); FOLDNIP is the company symbol, "_" and the
//     partner's NIP, and the table is read in that order (index FoldNipX).
//   * A new partner takes the company's data: the first one its NIP, the income-tax office's bank account, its
//     street address and a share of 100; any further one a share of 0 and NIP "0000000000".
//   * The only partner cannot be deleted.
//   * A partner's postal code is added to the year's postal codes whatever its form (the company's code only in
//     the form NN-NNN).
//   * The hand-over of the partner list: the company values always, the partner values only with OpenMode 1.
//   * The partner record of Par_dll.XML, the transfer fields written over it after the tax window
//     (WriteTransferParams) and the loop over the partners (RunPartnersTax).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "CompanyYear.h"
#include "db/dataset.h"

class QWidget;

// ---- texts ----------------------------------------------------------------------------------------------------

inline constexpr const char* OnlyPartnerText = "Nie można usunąć jedynego wspólnika.";
inline constexpr const char* NoPartnersText =
    "Brak danych wspólników.\rW zakładce Firma  wybierz \"Wspólnicy\" i uzupełnij dane wspólników.";
inline constexpr const char* NextPartnerQuestion =
    "Wczytanie danych następnego wspólnika .\rWczytanie następnej osoby do PIT lub zakończenie procedury. "
    "\r\rCzy wczytać dane ?";

// ---- addresses and keys ---------------------------------------------------------------------------------------

// An address line without the post office: code, town, street and house number each followed by one blank,
// then "/" and the flat number when there is one ("00-001 WARSZAWA LIPOWA 5 /7").
std::string PartnerAddressText(std::string_view kod, std::string_view miasto, std::string_view ulica,
                               std::string_view nrdom, std::string_view nrlok);

// The partner's key FOLDNIP: the company symbol, "_" and the partner's NIP.
std::string PartnerFoldNip(std::string_view companySymbol, std::string_view nip);

// ---- the partners tab -----------------------------------------------------------------------------------------

// Appends a new partner to the open KprWlasT with the defaults taken from the company row `company` (its
// current row) and posts it: FOLDER, MIEJSCE (the installation's default town), KODPOCZT, URZSKARB (the
// income-tax office), KRAJ, OBYWATEL, GMINA, MIASTO, PIT5L "0", KodusWSP, KodDE; the first partner of the table
// also UDZIAL 100, RACHBANK (the income-tax office's account), NIP, ULICA, NRDOM, NRLOK of the company; any
// further one UDZIAL 0, NIP "0000000000", no bank account and no street address. The cursor stays on it.
void AppendNewPartner(db::Dataset& KprWlasT, const db::Dataset& company, std::string_view companySymbol);

// The save of the current partner row: FOLDER := the company symbol, FOLDNIP := PartnerFoldNip; posted.
void SavePartnerRow(db::Dataset& KprWlasT, std::string_view companySymbol);

// The refusal of deleting a partner when the table holds `count` partners (fewer than two), or nothing.
std::optional<std::string> PartnerDeletionRefusal(int count);

// The question before a partner is deleted.
std::string PartnerDeletionQuestion(std::string_view nazwisko, std::string_view imie);

// Adds a row holding only KOD = `kod` to the open postal-code table when `kod` is not empty and missing, with
// no test of its form; the cursor is left on the code's row when there is one. True when a row was added.
bool EnsurePartnerPostCode(db::Dataset& MiastauT, std::string_view kod);

// ---- the partner list's hand-over -----------------------------------------------------------------------------

// Fills the program-wide variables that the partner list hands over when it closes: DialogAccepted :=
// `accepted`; PartnerPit5lFlag and the company values (short name, NIP, bank account, second name line, town,
// postal code, address, the tax offices and their accounts) always; the partner values (name, address, bank
// account, NIP, REGON, tax office and its code, share, key, names, birth date, street address, commune,
// country, business place and kind) only when `openMode` is 1. `partner` may be closed or empty: its values
// are then empty.
void TakePartnerHandOver(const db::Dataset& company, const db::Dataset& partner, int openMode, bool accepted);

// ---- the partners' income-tax flow ----------------------------------------------------------------------------

// The partners of the loaded year's Kprwlas.db: their number, 0 when the table is missing.
int CountPartners(const std::string& yearFolder);

// Creates the partner record of Par_dll.XML afresh from the program-wide partner and company values (the
// post-office fields from the year's Miastau.db row of the partner's postal code) and saves it in -PARAM-;
// every other field is null. Sets DataFolderSuffix, ParamFolder and DataFolderPath. Raises db::Error when the
// file cannot be written.
void WritePartnerParams();

// Loads Par_dll.XML from -PARAM-, takes its KWOTA as TransferAmount, writes the year and the company's name,
// address, NIP, bank account and tax offices into it and saves it again. Raises db::Error (NotFound) naming
// the file when it is missing, db::Error when it cannot be read or written.
void WriteTransferParams();

// What the flow asks of its windows and messages.
struct PartnersTaxHooks {
  std::function<void()> showPartnerList;                      // TOadruzH, modally; leaves DialogAccepted
  std::function<void(const std::string&, const std::string&)> inform;  // information box
  std::function<bool(const std::string&, const std::string&)> askYesNo;  // warning question
};

// The partners' income tax (print code 205): with no partner in the year the information NoPartnersText;
// otherwise PartnerCount and OpenMode := 1, then for each partner chosen from the list: the partner record,
// PrintCode 205 with the entry ShowPit5 or 206 with ShowPit5L by PartnerPit5lFlag, WriteTransferParams and,
// with a tax due above 0, the entry ShowTOPrzelUSH; a cancelled list skips these. With two partners or more
// the user is asked whether to take the next one. The entries are run with `owner`.
void RunPartnersTax(QWidget* owner, const PartnersTaxHooks& hooks);
