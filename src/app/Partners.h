// The partners of a company taxed through its owners (the year parameter CITPIT "1" scale, "2" flat rate) and
// their monthly income-tax flow, without widgets: the rules that the partners tab of the company backstage
// view, the partner list TOadruzH and the print dispatcher's code 205 apply, as plain functions over open
// tables and their arguments that tests call directly (PartnersEdge.h runs them over the program-wide state).
//
//   * The partners live in Kprwlas.db of the year folder (KprWlasT); FOLDNIP is the company symbol, "_" and the
//     partner's NIP, and the table is read in that order (index FoldNipX).
//   * A new partner takes the company's data: the first one the income-tax office's bank account, its street
//     address and a share of 100; any further one a share of 0. Its NIP and place of business start empty (a
//     partner is a person, whose NIP is not the company's).
//   * The shares of the partners add up to 100 %; the lists say when they do not.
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
// current row) and posts it: FOLDER, KODPOCZT, URZSKARB (the income-tax office), KRAJ, OBYWATEL, GMINA,
// MIASTO, PIT5L "0", KodusWSP, KodDE; NIP and MIEJSCE empty; the first partner of the table also UDZIAL 100,
// RACHBANK (the income-tax office's account), ULICA, NRDOM, NRLOK of the company; any further one UDZIAL 0, no
// bank account and no street address. The cursor stays on it.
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

// The note the partner lists show when the shares of the partners in `KprWlasT` (every row, the cursor kept)
// do not add up to 100 % ("Suma udziałów wspólników : 90,00 % - powinna wynosić 100 %."); nothing when they do
// or when there is no partner.
std::optional<std::string> PartnerSharesNote(const db::Dataset& KprWlasT);

// ---- the partner list's hand-over -----------------------------------------------------------------------------

// The company values the partner list hands over.
struct PartnerCompanyValues {
  std::string CompanyShortName, CompanyNip, CompanyBankAccount, CompanyName2, CompanyCity, CompanyPostCode;
  std::string CompanyAddress;  // PartnerAddressText of the company row
  std::string VatOfficeName, VatOfficeAccount, CitOfficeName, CitOfficeAccount;
};

// The partner values the partner list hands over.
struct PartnerValues {
  std::string PartnerName;  // NAZWISKO + two blanks + IMIE
  std::string PartnerAddress, PartnerBankAccount, PartnerNip, PartnerRegon, PartnerTaxOffice;
  double PartnerShare = 0;
  std::string PartnerKey;  // FOLDER + "_" + NIP
  std::string PartnerTaxOfficeCode, PartnerFirstName, PartnerSurname, PartnerBirthDate, PartnerStreet;
  std::string PartnerHouseNo, PartnerFlatNo, PartnerCity, PartnerPostCode, PartnerCommune, PartnerCountryCode;
  std::string PartnerBusinessPlace, PartnerBusinessKind;
};

struct PartnerHandOver {
  std::string PartnerPit5lFlag;          // PIT5L of the partner
  PartnerCompanyValues company;          // always
  std::optional<PartnerValues> partner;  // only when the list was opened with OpenMode 1
};

// What the partner list hands over when it closes: PIT5L and the company values (short name, NIP, bank account,
// second name line, town, postal code, address, the tax offices and their accounts) always; the partner values
// (name, address, bank account, NIP, REGON, tax office and its code, share, key, names, birth date, street
// address, commune, country, business place and kind) only when `openMode` is 1. `partner` may be closed or
// empty: its values are then empty.
PartnerHandOver PartnerHandOverOf(const db::Dataset& company, const db::Dataset& partner, int openMode);

// ---- the partners' income-tax flow ----------------------------------------------------------------------------

// The partners of the year's Kprwlas.db: their number, 0 when the table is missing.
int CountPartners(const std::string& yearFolder);

// What the partner record of Par_dll.XML is made of.
struct PartnerParamsInput {
  std::string companyFolder, yearText;  // the year folder: companyFolder + "/" + yearText (its Miastau.db)
  std::string paramFolder;              // where Par_dll.XML is written
  int currentYear = 0, currentMonth = 0;
  double citRate = 0;
  std::string companyNip, companyRegon, companyName1, companyName2, companyAddress, companyCity;
  PartnerValues partner;
};

// Creates the partner record of Par_dll.XML afresh from `in` (the post-office fields from the year's Miastau.db
// row of the partner's postal code) and saves it in in.paramFolder; every other field is null. Returns the
// year folder it names (SCIEZKABAZ). Raises db::Error when the file cannot be written.
std::string WritePartnerParams(const PartnerParamsInput& in);

// The company values the transfer fields take.
struct TransferParamsInput {
  int currentYear = 0;
  std::string companyName1, companyName2, companyAddress, companyNip, companyBankAccount;
  std::string vatOfficeName, vatOfficeAccount, citOfficeName, citOfficeAccount;
};

// Loads Par_dll.XML from `paramFolder`, writes the year and the company's name, address, NIP, bank account and
// tax offices into it and saves it again; returns its KWOTA (the tax due, 0 when empty). Raises db::Error
// (NotFound) naming the file when it is missing, db::Error when it cannot be read or written.
double WriteTransferParams(const std::string& paramFolder, const TransferParamsInput& in);

// What the flow asks of its windows and messages.
struct PartnersTaxHooks {
  std::function<void()> showPartnerList;                                 // TOadruzH, modally; leaves DialogAccepted
  std::function<void(const std::string&, const std::string&)> inform;    // information box
  std::function<bool(const std::string&, const std::string&)> askYesNo;  // warning question
};
