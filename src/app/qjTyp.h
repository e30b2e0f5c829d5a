// Program-wide state: the variables through which all windows hand data to each other (the loaded company and
// period, the folders, the current document, the hand-over values of modal windows, the number counters, and
// the working state of the formula evaluator and of the description-word dictionary), with the program's
// constants. There is one instance, `qj`, for the whole run; ResetProgramState() puts every variable back to its
// value at load, which tests use to start from a clean state.
//
// Modal hand-over protocol: the caller sets the variables the window reads, creates the window, shows it
// modally and releases it; the window's close handler sets DialogAccepted := (modal result is OK) and, when
// accepted, writes its results here; the caller then reads them.
//
// Message-box protocol: a handler sets MessageCaption and MessageText (lines joined by "\r") and shows them
// through the UI host; the two keep the last message.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The program's own year: a new years list starts with it and year folders are looked for from 2008 up to the
// year before it.
inline constexpr int ProgramYear = 2019;

// Month names by number; 0 is no month and 13 the opening-balance correction period. "PAZDZIERNIK" is written
// with a plain "Z" here (the month boxes spell it "PAŹDZIERNIK": MonthBoxItems below).
inline constexpr std::array<std::string_view, 14> MonthNames = {
    "Brak",   "STYCZEŃ",  "LUTY",     "MARZEC",      "KWIECIEŃ", "MAJ",      "CZERWIEC",
    "LIPIEC", "SIERPIEŃ", "WRZESIEŃ", "PAZDZIERNIK", "LISTOPAD", "GRUDZIEŃ", "KOREKTA BO"};

// The items of the booking-month boxes (the main window's and the period dialog's), January first; they spell
// "PAŹDZIERNIK" with its Polish letter.
inline constexpr std::array<const char*, 12> MonthBoxItems = {"STYCZEŃ",  "LUTY",        "MARZEC",   "KWIECIEŃ",
                                                              "MAJ",      "CZERWIEC",    "LIPIEC",   "SIERPIEŃ",
                                                              "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};

// The operator symbol of the administrator: the one operator who may change passwords and post or unpost in any
// month.
inline constexpr std::string_view AdministratorSymbol = "00";

// The program's short name and version as it is at load; the start-up puts "  brovik " in front of it.
inline constexpr std::string_view InitialSystemCaption = " QJ1 19.11 ";

struct ProgramState {
  // Dialog protocol
  std::string MessageCaption;
  std::string MessageText;
  bool DialogAccepted = false;
  std::string InputText;

  // Program, folders and start-up
  std::string SystemCaption{InitialSystemCaption};
  std::string ProgramFolder;  // with a trailing "/"
  std::string DataRoot;       // ProgramFolder + "FK/"
  std::string SystemFolderName;
  std::string CompanyFolder;
  std::string ParamFolder;
  // The year folder written into the parameter file (CompanyFolder + "/" + YearText + DataFolderSuffix) and its
  // suffix, which is always empty.
  std::string DataFolderPath;
  std::string DataFolderSuffix;
  std::string OperatorSymbol;
  bool FirstRun = false;
  bool MainWindowReady = false;
  bool CriticalDataFlag = false;
  bool StartupCompanyChoice = false;
  int RegisterFieldCount = 0;
  int InitialisedYear = 0;
  int WorkYear = 0;

  // Period and dates
  int CurrentYear = 0;
  std::string YearText;
  std::string SettlementYearText;
  int CurrentMonth = 0;
  std::string MonthText;
  std::string MonthName;
  std::string WorkMonthText;
  std::string DaysInMonthText;
  std::string TodayText;
  bool DateYearFirst = false;
  std::string DateSeparatorText;
  std::string PrintDate;
  double PrintDateValue = 0;  // days since 1899-12-30
  std::string DateFrom, DateTo;
  std::string OpeningBalanceDate;
  std::string PrevOpeningBalanceDate;
  int FiscalStartMonth = 0;
  bool CalendarFiscalYear = false;
  std::string LastDocNumber, LastDocDate;
  int LastDocMonth = 0;

  // Loaded company
  std::string CompanySymbol;
  std::string CompanyCaption;
  std::string PreviousCompanySymbol;
  std::string ChosenCompanySymbol;
  std::string CompanyShortName;
  std::string CompanyName1, CompanyName2;
  std::string CompanyAddress;
  std::string CompanyPostCode, CompanyCity;
  std::string CompanyNip, CompanyRegon;
  std::string CompanyBankAccount;
  std::string VatOfficeName, VatOfficeAccount;
  std::string CitOfficeName, CitOfficeAccount;
  std::string PayerSurname, PayerFirstName, PayerBirthDate;
  std::string VatPayerCode;
  std::string NipDigits;

  // Year parameters of the loaded year
  std::string NumberingMode;
  std::string ReceivablesPrefix;
  std::string PayablesPrefix;
  std::string CashAccountPrefix;
  std::string BankAccountPrefix;
  std::string SalesVatAccount;
  std::string PurchaseVatAccount;
  std::string CostSettlementAccount;
  double DeductionRatio = 0;
  // The share of a passenger-car expense taken into tax costs (0.2, 0.75 or 1.0): set by the document window's
  // cost-share box and by entering the first net of a group-22 purchase, read by the car splits.
  double CarCostShare = 0;
  double YearCitRate = 0;
  double CitRate = 0;
  bool QuarterlyVat = false;

  // Current document
  std::string DocNumber;
  int DocGroup = 0;
  std::string DocGroupCaption;
  std::string DocDate;
  std::string VatDate, PaymentDate;
  std::string DocContractorSymbol;
  std::string DescriptionText;
  double DocTotal = 0;
  std::string DocSaleType;
  bool EditAllowed = false;
  bool NewDocument = false;
  bool DocumentCreated = false;
  std::string LinkedDocNumber;
  int JournalNo = 0;
  std::string JournalName;
  int LastLineNo = 0;
  bool CloneCopyAmounts = false;
  std::string DocReportText, DocWorkText, SettlementPrefix;

  // Sale kept for the linked purchase document
  std::string SaleTransactionType, SaleInvoiceNo, SaleText, SaleVatDate, SalePaymentDate;
  double SaleTotal = 0, SaleNet = 0, SaleVat = 0;

  // Counters of new numbers
  int RegisterCounter = 0;
  int NrlpDataCounter = 0;
  int NrlpCounter = 0;
  int PostingIdCounter = 0;
  int LastTransactionNo = 0;
  int LastSettlementId = 0;

  // Hand-over between windows
  int OpenMode = 0;
  std::string ContractorSymbol;
  std::string NewContractorSymbol;
  std::string ContractorNip;
  std::string AccountSymbol;
  std::string TypedAccountSymbol;
  std::string NewAccountName;
  std::string AccountFrom, AccountTo;
  double DaysLimit = 0;
  int PrintCode = 0;
  std::string ReportTitle;
  bool YearCloseMode = false;
  bool AnalyticsAutoRun = false;
  bool TurnoverStatementDone = false;
  int TemplateNo = 0;
  bool TemplatesFromDocument = false;
  bool SettlementSideCustomers = false;
  int SettlementsFromDocument = 0;
  int EntrySideFlag = 0;
  double BudgetPercent = 0;
  int JpkMode = 0;
  int AnnexNo = 0;
  double TransferAmount = 0;
  int AddonGroup = 0;
  int PartnerCount = 0;
  std::string PartnerName, PartnerAddress, PartnerBankAccount, PartnerNip, PartnerKey, PartnerTaxOffice,
      PartnerTaxOfficeCode, PartnerRegon, PartnerFirstName, PartnerSurname, PartnerBirthDate, PartnerCommune,
      PartnerStreet, PartnerHouseNo, PartnerFlatNo, PartnerCountryCode, PartnerCity, PartnerPostCode,
      PartnerBusinessPlace, PartnerBusinessKind, PartnerPit5lFlag;
  double PartnerShare = 0;
  int DeclarationVersion = 0;
  std::string StatementLineDesc1, StatementLineDesc2, StatementLineDesc3, BankImportText;

  // Statement formulas: the evaluation's state belongs to each evaluation (FormulaLanguage.h); the statement
  // windows leave here the FormulaError of their last import, and the runs of the ledger statements the account
  // of the last side they filed.
  std::string FormulaTermPrefix;
  bool FormulaError = false;

  // Description-word dictionary
  std::string DictionaryWord, PendingWords, TypedText, TypedPrefix;
  int WordEndPos = 0;
  bool TypingActive = false;

  // Description-word dictionary: the working positions of its routines (Wfkproc), counted in characters from 1.
  int EndMarkPos = 0;    // position of the "]" end mark in PendingWords during one step
  int WordStartPos = 0;  // position of the last separator in TypedText; the typed word starts after it
  int CaretPos = 0;      // caret position in the edit box when the last key arrived
};

// The program-wide state of this run.
extern ProgramState qj;

// Every variable back to its value at load.
void ResetProgramState();
