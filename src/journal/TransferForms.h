// The two transfer forms of the journal, without their widgets: the transfer order to a contractor
// (TOPrzelNewH, qjPrzelew.h) and the tax-office payment of a partner's income-tax advance (TOPrzelUSH,
// qjPrzelewUS.h). Both read the one-record parameter file Par_dll.XML (ParDll.h) and write nothing back: what
// the user corrects on screen lasts until the window closes and goes only into the printout.
//
// The transfer order reads the record its caller, the contractor register, wrote (payee NAZWAODB, ADRESODB,
// RACHODB; the company NAZWAU, ADRESU, RACHUNU; KWOTA 0; the title Tytulem, TytulemCd) and prints it with the
// variables of TransferOrderValue.
//
// The tax-office payment fills its own in-memory entry record dxMemPrzel from the record the partners' tax flow
// rewrote (NRMC, NAZWAU, ADRESU, RACHUNU, NIPU, URZSKCIT, URZSKCITRB), the amount due TransferAmount, the year
// and the print code (205 progressive scale PIT-5, 206 flat rate PIT-5L):
//
//   field       type      initial value
//   ID          autoinc
//   NAZWAURZSK  string 50 URZSKCIT (the income-tax office's name)
//   ADRESURZSK  string 50 empty
//   RACHURZSK   string 35 URZSKCITRB (the office's bank account)
//   KWOTARZEL   float     TransferAmount
//   RACHZLEC    string 35 RACHUNU (the payer's bank account, printed for a transfer)
//   NAZWAZLEC   string 60 NAZWAU
//   ADRESZLEC   string 50 ADRESU
//   NIPZLEC     string 14 NIPU
//   TYPIDENT    string 15 "N-NIP" (an item of IdentifierTypes)
//   ROK         string 4  the last two digits of the year
//   TYPOKRESU   string 10 "M-Miesiąc" (an item of PeriodTypes)
//   MIES        string 2  NRMC as two digits ("03")
//   SYMBFORM    string 10 "PIT-5" or "PIT-5L" by the print code
//   OPISPRZEL   string 50 "DEKLARACJA ZA " + the month's name + " " + the year + " ROK"
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/schema.h"

// The edit mask of the bank-account edits of both forms: 26 digits in groups of 2 and 4, the blanks kept in
// the value.
inline constexpr const char* BankAccountMask = "99 9999 9999 9999 9999 9999 9999;1;_";

// ---- the transfer order to a contractor ----------------------------------------------------------------------

// The value of a variable of the transfer order's printout from the current values of cdsDll (names compared
// without regard to case): NazwaOdb NAZWAODB, AdresOdb ADRESODB, RachuOdb RACHODB, KwotaPrzel KWOTA as text
// (the locale's decimal separator, no grouping; empty when null), RachZlec RACHUNU, NazwaZlec NAZWAU, AdresZlec
// ADRESU, Tytulem TYTULEM, TytulemCD TYTULEMCD. Nothing for any other name.
std::optional<std::string> TransferOrderValue(const db::Dataset& cdsDll, std::string_view name);

// ---- the tax-office payment ----------------------------------------------------------------------------------

// The print codes of the partners' tax flow.
inline constexpr int PrintCodePit5 = 205;
inline constexpr int PrintCodePit5L = 206;

// The caption of the form before the print code is known.
inline constexpr const char* TaxTransferDesignCaption = "Przelew do Urzędu Skarbowego VAT,CIT";

// The items of the identifier-type and period-type lists (box 10 and box 11); the first is the initial choice.
inline constexpr std::array<const char*, 5> IdentifierTypes = {"N-NIP", "R-REGON", "P-PESEL", "1-DOWÓD OS.",
                                                               "2-PASZPORT"};
inline constexpr std::array<const char*, 5> PeriodTypes = {"M-Miesiąc", "P-Półrocze", "R-Rok", "K-Kwartał", "D-Dekada"};

// The item of the month list for month 1..12: the two digits, "-" and the name ("03-MARZEC"); a chosen item is
// stored as its first two characters. "" outside 1..12.
std::string PeriodMonthItem(int month);

// The month as stored in MIES: two digits with a leading "0" below 10; "" outside 1..12.
std::string MonthTwoDigits(int month);

// "Przelew PIT-5" for print code 205, "Przelew PIT-5L" for 206, else the design caption.
std::string TaxTransferCaption(int printCode);

// "PIT-5" for print code 205, "PIT-5L" for 206, else "".
std::string TaxFormSymbol(int printCode);

// "DEKLARACJA ZA " + the name of the month (MonthNames) + " " + the year + " ROK"; "" for a month outside 1..12.
std::string TaxPaymentDescription(int month, std::string_view yearText);

// The fields of dxMemPrzel in their order.
const std::vector<db::FieldDef>& PrzelFields();

// What the entry record is filled from besides the parameter record.
struct TaxTransferSource {
  int printCode = 0;          // PrintCode: 205 or 206
  double transferAmount = 0;  // TransferAmount: the tax due
  std::string yearText;       // YearText: "2019"
};

// Makes dxMemPrzel an empty in-memory record set of PrzelFields, appends its one row with the initial values
// (the table above) from the current record of cdsDll and `source`, and posts it. The month is NRMC of cdsDll.
void FillTaxTransferRecord(db::Dataset& dxMemPrzel, const db::Dataset& cdsDll, const TaxTransferSource& source);

// The marks and the text of boxes 04 and 06 of a printed payment: a transfer ("P") prints PrzelewPar "P",
// WplataPar " " and the payer's bank account in box 06; a cash payment ("W") PrzelewPar " ", WplataPar "W" and
// the amount in words with the currency "ZŁ" ("... ZŁ 56/100").
struct PaymentMarks {
  std::string PrzelewPar;
  std::string WplataPar;
  std::string BankSlowniePar;
};
PaymentMarks TaxPaymentMarks(bool transfer, std::string_view payerAccount, double amount);
