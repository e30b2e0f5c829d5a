// The program-wide variables by name. The table lists every variable of ProgramState (qjTyp.h).
#include "ProgramVariables.h"
#include "PlainNumbers.h"

#include <cstdio>
#include <map>
#include <variant>

#include "qjTyp.h"
#include "text/numfmt.h"

namespace scenario {

namespace {

using Field =
    std::variant<std::string ProgramState::*, bool ProgramState::*, int ProgramState::*, double ProgramState::*>;

// Maps each name to a pointer to member, not to a value, so one table serves reading and writing
// and the value is taken from qj at the moment of the call. The transparent comparator std::less<>
// lets find take a string_view without building a std::string. Field holds four types, and the
// visitors below treat whatever is not a string, bool or int as a double, so a variable of a fifth
// type needs a new alternative in Field and a branch of its own in both visitors.
const std::map<std::string, Field, std::less<>>& fields() {
  // Built once, on the first call, and shared afterwards, so iterators from separate calls belong
  // to the same map. The names are plain text that the compiler does not match against the
  // members: a mistyped key still compiles and simply is not found under the intended name. Of two
  // entries with the same key the map keeps one without complaint.
  static const std::map<std::string, Field, std::less<>> table = {
      {"MessageCaption", &ProgramState::MessageCaption},
      {"MessageText", &ProgramState::MessageText},
      {"DialogAccepted", &ProgramState::DialogAccepted},
      {"InputText", &ProgramState::InputText},
      {"SystemCaption", &ProgramState::SystemCaption},
      {"ProgramFolder", &ProgramState::ProgramFolder},
      {"DataRoot", &ProgramState::DataRoot},
      {"SystemFolderName", &ProgramState::SystemFolderName},
      {"CompanyFolder", &ProgramState::CompanyFolder},
      {"ParamFolder", &ProgramState::ParamFolder},
      {"OperatorSymbol", &ProgramState::OperatorSymbol},
      {"FirstRun", &ProgramState::FirstRun},
      {"MainWindowReady", &ProgramState::MainWindowReady},
      {"CriticalDataFlag", &ProgramState::CriticalDataFlag},
      {"StartupCompanyChoice", &ProgramState::StartupCompanyChoice},
      {"RegisterFieldCount", &ProgramState::RegisterFieldCount},
      {"InitialisedYear", &ProgramState::InitialisedYear},
      {"WorkYear", &ProgramState::WorkYear},
      {"CurrentYear", &ProgramState::CurrentYear},
      {"YearText", &ProgramState::YearText},
      {"SettlementYearText", &ProgramState::SettlementYearText},
      {"CurrentMonth", &ProgramState::CurrentMonth},
      {"MonthText", &ProgramState::MonthText},
      {"MonthName", &ProgramState::MonthName},
      {"WorkMonthText", &ProgramState::WorkMonthText},
      {"DaysInMonthText", &ProgramState::DaysInMonthText},
      {"TodayText", &ProgramState::TodayText},
      {"DateYearFirst", &ProgramState::DateYearFirst},
      {"DateSeparatorText", &ProgramState::DateSeparatorText},
      {"PrintDate", &ProgramState::PrintDate},
      {"PrintDateValue", &ProgramState::PrintDateValue},
      {"DateFrom", &ProgramState::DateFrom},
      {"DateTo", &ProgramState::DateTo},
      {"OpeningBalanceDate", &ProgramState::OpeningBalanceDate},
      {"PrevOpeningBalanceDate", &ProgramState::PrevOpeningBalanceDate},
      {"FiscalStartMonth", &ProgramState::FiscalStartMonth},
      {"CalendarFiscalYear", &ProgramState::CalendarFiscalYear},
      {"LastDocNumber", &ProgramState::LastDocNumber},
      {"LastDocDate", &ProgramState::LastDocDate},
      {"LastDocMonth", &ProgramState::LastDocMonth},
      {"CompanySymbol", &ProgramState::CompanySymbol},
      {"CompanyCaption", &ProgramState::CompanyCaption},
      {"PreviousCompanySymbol", &ProgramState::PreviousCompanySymbol},
      {"ChosenCompanySymbol", &ProgramState::ChosenCompanySymbol},
      {"CompanyShortName", &ProgramState::CompanyShortName},
      {"CompanyName1", &ProgramState::CompanyName1},
      {"CompanyName2", &ProgramState::CompanyName2},
      {"CompanyAddress", &ProgramState::CompanyAddress},
      {"CompanyPostCode", &ProgramState::CompanyPostCode},
      {"CompanyCity", &ProgramState::CompanyCity},
      {"CompanyNip", &ProgramState::CompanyNip},
      {"CompanyRegon", &ProgramState::CompanyRegon},
      {"CompanyBankAccount", &ProgramState::CompanyBankAccount},
      {"VatOfficeName", &ProgramState::VatOfficeName},
      {"VatOfficeAccount", &ProgramState::VatOfficeAccount},
      {"CitOfficeName", &ProgramState::CitOfficeName},
      {"CitOfficeAccount", &ProgramState::CitOfficeAccount},
      {"PayerSurname", &ProgramState::PayerSurname},
      {"PayerFirstName", &ProgramState::PayerFirstName},
      {"PayerBirthDate", &ProgramState::PayerBirthDate},
      {"VatPayerCode", &ProgramState::VatPayerCode},
      {"NipDigits", &ProgramState::NipDigits},
      {"NumberingMode", &ProgramState::NumberingMode},
      {"ReceivablesPrefix", &ProgramState::ReceivablesPrefix},
      {"PayablesPrefix", &ProgramState::PayablesPrefix},
      {"CashAccountPrefix", &ProgramState::CashAccountPrefix},
      {"BankAccountPrefix", &ProgramState::BankAccountPrefix},
      {"SalesVatAccount", &ProgramState::SalesVatAccount},
      {"PurchaseVatAccount", &ProgramState::PurchaseVatAccount},
      {"CostSettlementAccount", &ProgramState::CostSettlementAccount},
      {"DeductionRatio", &ProgramState::DeductionRatio},
      {"YearCitRate", &ProgramState::YearCitRate},
      {"CitRate", &ProgramState::CitRate},
      {"QuarterlyVat", &ProgramState::QuarterlyVat},
      {"DocNumber", &ProgramState::DocNumber},
      {"DocGroup", &ProgramState::DocGroup},
      {"DocGroupCaption", &ProgramState::DocGroupCaption},
      {"DocDate", &ProgramState::DocDate},
      {"VatDate", &ProgramState::VatDate},
      {"PaymentDate", &ProgramState::PaymentDate},
      {"DocContractorSymbol", &ProgramState::DocContractorSymbol},
      {"DescriptionText", &ProgramState::DescriptionText},
      {"DocTotal", &ProgramState::DocTotal},
      {"DocSaleType", &ProgramState::DocSaleType},
      {"EditAllowed", &ProgramState::EditAllowed},
      {"NewDocument", &ProgramState::NewDocument},
      {"DocumentCreated", &ProgramState::DocumentCreated},
      {"LinkedDocNumber", &ProgramState::LinkedDocNumber},
      {"JournalNo", &ProgramState::JournalNo},
      {"JournalName", &ProgramState::JournalName},
      {"LastLineNo", &ProgramState::LastLineNo},
      {"CloneCopyAmounts", &ProgramState::CloneCopyAmounts},
      {"DocReportText", &ProgramState::DocReportText},
      {"DocWorkText", &ProgramState::DocWorkText},
      {"SettlementPrefix", &ProgramState::SettlementPrefix},
      {"SaleTransactionType", &ProgramState::SaleTransactionType},
      {"SaleInvoiceNo", &ProgramState::SaleInvoiceNo},
      {"SaleText", &ProgramState::SaleText},
      {"SaleVatDate", &ProgramState::SaleVatDate},
      {"SalePaymentDate", &ProgramState::SalePaymentDate},
      {"SaleTotal", &ProgramState::SaleTotal},
      {"SaleNet", &ProgramState::SaleNet},
      {"SaleVat", &ProgramState::SaleVat},
      {"RegisterCounter", &ProgramState::RegisterCounter},
      {"NrlpDataCounter", &ProgramState::NrlpDataCounter},
      {"NrlpCounter", &ProgramState::NrlpCounter},
      {"PostingIdCounter", &ProgramState::PostingIdCounter},
      {"LastTransactionNo", &ProgramState::LastTransactionNo},
      {"LastSettlementId", &ProgramState::LastSettlementId},
      {"OpenMode", &ProgramState::OpenMode},
      {"ContractorSymbol", &ProgramState::ContractorSymbol},
      {"NewContractorSymbol", &ProgramState::NewContractorSymbol},
      {"ContractorNip", &ProgramState::ContractorNip},
      {"AccountSymbol", &ProgramState::AccountSymbol},
      {"TypedAccountSymbol", &ProgramState::TypedAccountSymbol},
      {"NewAccountName", &ProgramState::NewAccountName},
      {"AccountFrom", &ProgramState::AccountFrom},
      {"AccountTo", &ProgramState::AccountTo},
      {"DaysLimit", &ProgramState::DaysLimit},
      {"PrintCode", &ProgramState::PrintCode},
      {"ReportTitle", &ProgramState::ReportTitle},
      {"YearCloseMode", &ProgramState::YearCloseMode},
      {"AnalyticsAutoRun", &ProgramState::AnalyticsAutoRun},
      {"TurnoverStatementDone", &ProgramState::TurnoverStatementDone},
      {"TemplateNo", &ProgramState::TemplateNo},
      {"TemplatesFromDocument", &ProgramState::TemplatesFromDocument},
      {"SettlementSideCustomers", &ProgramState::SettlementSideCustomers},
      {"SettlementsFromDocument", &ProgramState::SettlementsFromDocument},
      {"EntrySideFlag", &ProgramState::EntrySideFlag},
      {"BudgetPercent", &ProgramState::BudgetPercent},
      {"JpkMode", &ProgramState::JpkMode},
      {"AnnexNo", &ProgramState::AnnexNo},
      {"TransferAmount", &ProgramState::TransferAmount},
      {"AddonGroup", &ProgramState::AddonGroup},
      {"PartnerCount", &ProgramState::PartnerCount},
      {"PartnerName", &ProgramState::PartnerName},
      {"PartnerAddress", &ProgramState::PartnerAddress},
      {"PartnerBankAccount", &ProgramState::PartnerBankAccount},
      {"PartnerNip", &ProgramState::PartnerNip},
      {"PartnerKey", &ProgramState::PartnerKey},
      {"PartnerTaxOffice", &ProgramState::PartnerTaxOffice},
      {"PartnerTaxOfficeCode", &ProgramState::PartnerTaxOfficeCode},
      {"PartnerRegon", &ProgramState::PartnerRegon},
      {"PartnerFirstName", &ProgramState::PartnerFirstName},
      {"PartnerSurname", &ProgramState::PartnerSurname},
      {"PartnerBirthDate", &ProgramState::PartnerBirthDate},
      {"PartnerCommune", &ProgramState::PartnerCommune},
      {"PartnerStreet", &ProgramState::PartnerStreet},
      {"PartnerHouseNo", &ProgramState::PartnerHouseNo},
      {"PartnerFlatNo", &ProgramState::PartnerFlatNo},
      {"PartnerCountryCode", &ProgramState::PartnerCountryCode},
      {"PartnerCity", &ProgramState::PartnerCity},
      {"PartnerPostCode", &ProgramState::PartnerPostCode},
      {"PartnerBusinessPlace", &ProgramState::PartnerBusinessPlace},
      {"PartnerBusinessKind", &ProgramState::PartnerBusinessKind},
      {"PartnerPit5lFlag", &ProgramState::PartnerPit5lFlag},
      {"PartnerShare", &ProgramState::PartnerShare},
      {"DeclarationVersion", &ProgramState::DeclarationVersion},
      {"StatementLineDesc1", &ProgramState::StatementLineDesc1},
      {"StatementLineDesc2", &ProgramState::StatementLineDesc2},
      {"StatementLineDesc3", &ProgramState::StatementLineDesc3},
      {"BankImportText", &ProgramState::BankImportText},
      {"FormulaTermPrefix", &ProgramState::FormulaTermPrefix},
      {"FormulaError", &ProgramState::FormulaError},
      {"DictionaryWord", &ProgramState::DictionaryWord},
      {"PendingWords", &ProgramState::PendingWords},
      {"TypedText", &ProgramState::TypedText},
      {"TypedPrefix", &ProgramState::TypedPrefix},
      {"WordEndPos", &ProgramState::WordEndPos},
      {"TypingActive", &ProgramState::TypingActive},
      {"EndMarkPos", &ProgramState::EndMarkPos},
      {"WordStartPos", &ProgramState::WordStartPos},
      {"CaretPos", &ProgramState::CaretPos},
  };
  return table;
}

// The one place where a double becomes text, so the value variableText returns and the one
// checkVariable compares and quotes have the same form.
std::string numberText(double x) { return testnum::generalText(x, 15); }

}  // namespace

// The value as text, read from qj at the call. An unknown name gives nullopt, which stays distinct
// from the empty text of a string variable that is empty; checkVariable relies on that difference.
std::optional<std::string> variableText(std::string_view name) {
  const auto it = fields().find(name);
  if (it == fields().end()) return std::nullopt;
  // The visitor is instantiated once for each alternative of Field. The branches yield different
  // types, such as a string reference and a character literal, so the return type is spelled out
  // to make them all a std::string.
  return std::visit(
      [](auto member) -> std::string {
        // The pointer to member is applied to the global state here. The reference makes
        // decltype(v) a const reference type, so decay_t has to strip it before the is_same tests
        // below can match.
        const auto& v = qj.*member;
        using T = std::decay_t<decltype(v)>;
        // The choice is made at compile time and the other branches are discarded, which is
        // necessary because std::to_string would not compile for a string member. A bool reads as
        // 1 or 0, the same two texts setVariable accepts, so a value read from one bool can be set
        // on another.
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "1" : "0";
        else if constexpr (std::is_same_v<T, int>) return std::to_string(v);
        else return numberText(v);
      },
      it->second);
}

// Returns an empty text on success and the reason on failure. A value is parsed or checked before
// the assignment, so a refused one leaves the variable as it was. Just the named member is written
// and nothing is derived from it: setting CurrentYear to 2020 leaves YearText unchanged, and a
// caller that needs both must set both.
std::string setVariable(std::string_view name, std::string_view value) {
  const auto it = fields().find(name);
  if (it == fields().end()) return "there is no program-wide variable " + std::string(name);
  return std::visit(
      [&](auto member) -> std::string {
        // A reference that is not const, since the branches assign through it; a copy would take
        // the new value and leave qj untouched.
        auto& v = qj.*member;
        using T = std::decay_t<decltype(v)>;
        // A string member takes the text as it stands, an empty one included, so this branch
        // cannot fail.
        if constexpr (std::is_same_v<T, std::string>) {
          v = value;
        } else if constexpr (std::is_same_v<T, bool>) {
          // Other spellings have to be refused before the assignment, because the comparison with
          // 1 below would turn any of them, such as true or an empty text, into false without a
          // word.
          if (value != "0" && value != "1") return std::string(name) + " takes 0 or 1";
          v = value == "1";
        } else if constexpr (std::is_same_v<T, int>) {
          const auto n = text::parseInt(value);
          // Tests whether a number was parsed, not what it is, so a parsed 0 is stored like any
          // other.
          if (!n) return std::string(name) + " takes a whole number";
          v = static_cast<int>(*n);
        } else {
          // The decimal separator is passed explicitly as a point, the same one checkVariable uses
          // for its expected text, so a number is written alike in both places.
          const auto x = text::parseNumber(value, '.');
          if (!x) return std::string(name) + " takes a number";
          v = *x;
        }
        // The empty text is the sign of success, reached after the assignment in each branch.
        return {};
      },
      it->second);
}

// Returns an empty text when the variable holds the expected value, otherwise the message. Texts
// are compared first, and a double gets a second comparison by value. An int does not: with
// LastLineNo at 7, an expected 07 differs from the text 7 and is reported, while a DocTotal of
// 12.5 matches an expected 12.50 because both are the same number.
std::string checkVariable(std::string_view name, std::string_view expected) {
  const auto actual = variableText(name);
  // Leaving here for an unknown name is what allows the lookups below to dereference the result of
  // find without testing for the end of the table.
  if (!actual) return "there is no program-wide variable " + std::string(name);
  if (*actual == expected) return {};
  // This test must come before std::get, which throws std::bad_variant_access when the entry holds
  // another alternative.
  if (std::holds_alternative<double ProgramState::*>(fields().find(name)->second)) {
    const auto x = text::parseNumber(expected, '.');
    // An expected text that is not a number fails the first half and goes on to the message. The
    // comparison is exact, with no tolerance: a computed value that differs in its last bit fails
    // here and passes only if its text already matched above.
    if (x && *x == qj.*std::get<double ProgramState::*>(fields().find(name)->second)) return {};
  }
  // The quotes keep an empty value or one with blanks at its ends visible in the message.
  std::string quotedActual = "\"";
  quotedActual += *actual;
  quotedActual += "\"";
  // For the LastLineNo example the result reads: LastLineNo is "7", not "07".
  return std::string(name) + " is " + quotedActual + ", not \"" + std::string(expected) + "\"";
}

}  // namespace scenario
