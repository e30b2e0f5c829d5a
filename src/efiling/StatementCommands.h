// The e-statement commands of the annex workbenches without their window: "Utwórz *.XML" as a sequence of
// steps over the window's values, and the texts of "Podpisz *.XML". The window side (EfilingCommands.cpp) only
// reads its controls and tables into StatementCommandInput and does what the steps ask of it through
// StatementCommandSide; every check, every message text and the file name are made here, so that tests run the
// whole command without a window.
//
// What differs between the four annexes is kept in one table keyed by the annex number (StatementRulesOf): the
// file-name prefix, the identifier checks, the required descriptive texts in their search order and the report
// caption. The command's steps, in order, stopping at the first failure:
//
//   1 the folder ParamFolder/eSprawozdania made when missing      (the window side, before the steps)
//   2 the P_3 state saved into the notes row, on every run        (StatementCommandSide::SaveLimitedPeriod)
//   - the profit-and-loss variant still the one whose results were stored
//   3 the identifier checks of the annex (PKD, NIP, KRS)
//   4 the question when the limited period is the whole statement period
//   5 the required descriptive texts
//   - the company data the schemas require (NIP, name and address, by the rules of RequiredValues.h)
//   6 the file name into the window's variable and its label
//   7 the overwrite question
//   8 the writer; a file it could not write is reported as such, the previous file stays
//   9 the report naming the kind of entity
//  10 the file shown on the XML tab
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CompanyYear.h"
#include "StatementFrame.h"

// ---- what differs per annex ---------------------------------------------------------------------------------

// The identifier checks of step 3.
enum class IdentifierChecks {
  PkdThenNip,       // annex 1
  NipOrKrsByPayer,  // annex 4: the NIP when Rodzplat is not "0" (a natural person), else the KRS
  Krs,              // annexes 5 and 6
};

// A descriptive text of the notes that must not be empty: its field in the notes row, the element of the file it
// fills ("P_6B") and what it holds, as the required-text message names it.
struct RequiredText {
  std::string_view field;
  std::string_view element;
  std::string_view caption;
};

struct StatementRules {
  int annex;                    // 1, 4, 5 or 6
  std::string_view filePrefix;  // "INNE_Z1_"
  IdentifierChecks identifiers;
  // The descriptive texts that must not be empty, in their search order; "DodInfo" counts only while the
  // window shows its notes section.
  std::vector<RequiredText> requiredTexts;
  std::string_view reportCaption;         // "Utworzono plik dla podmiotów INNE - "
  std::string_view legalPersonCaption;    // added for Rodzplat "0"; empty: the caption stands alone
  std::string_view naturalPersonCaption;  // added for any other Rodzplat
  // The variant of the profit and loss (RZiS_v) decides what is filed: the results must be of that variant.
  bool variantMatters;
};

// The rules of annex 1, 4, 5 or 6; any other number is a programming error.
const StatementRules& StatementRulesOf(int annex);

// ParamFolder + "/eSprawozdania".
std::string StatementFolder(std::string_view paramFolder);

// prefix + company symbol + "_" + DateFrom without "-" + "_" + DateTo without "-" + ".xml".
std::string StatementFileName(const StatementRules& rules, std::string_view companySymbol, std::string_view dateFrom,
                              std::string_view dateTo);

// The report's caption: the annex's caption with the Rodzplat rule of annexes 1 and 4.
std::string StatementReportCaption(const StatementRules& rules, std::string_view rodzplat);

// ---- checks -------------------------------------------------------------------------------------------------

// Where a stopped command leaves the user.
enum class StatementFocus {
  PKD,            // the first tab, the PKD editor
  KRS,            // the first tab, the KRS editor
  CloseButton,    // the close button, the tab unchanged
  ProfitAndLoss,  // the profit-and-loss button, the tab unchanged; "Utwórz *.XML" disabled
  RequiredText,   // the first tab, the memo of `field` with its section expanded
};

// A check that failed: its warning and where the window puts the focus.
struct StatementStop {
  std::string caption, text;
  StatementFocus focus;
  std::string field;  // the required text's field (RequiredText)
  friend bool operator==(const StatementStop&, const StatementStop&) = default;
};

// The window's values the checks read, after the P_3 state was saved.
struct StatementCommandInput {
  int annex = 1;
  std::string ParamFolder, CompanySymbol, DateFrom, DateTo, NipDigits;
  StatementRow cdsDll;     // the parameter record: Rodzplat and the company's name and address
  StatementRow notes;      // the notes row: PKD, KRS, CzasOgranicz, DataOdOgr, DataDoOgr, RZiS_v, the texts
  bool notesShown = true;  // the notes section (DodInfo) is shown in the window
  std::optional<long long> storedVariant;  // RZiS_v of the results stored by the last "&RZiS", if any
};

// The profit-and-loss results were stored for another variant than the notes row now names (only where the
// variant matters); nullopt when there is nothing to refuse.
std::optional<StatementStop> CheckStoredVariant(const StatementRules& rules, const StatementCommandInput& in);

// Step 3: the annex's identifier checks in their order; the first failure.
std::optional<StatementStop> CheckIdentifiers(const StatementRules& rules, const StatementCommandInput& in);

// Step 4: the question is asked when the period is limited (CzasOgranicz 1) to exactly the statement period.
bool LimitedPeriodIsWholePeriod(const StatementCommandInput& in);
inline constexpr std::string_view LimitedPeriodCaption = "Uwaga !";
std::string LimitedPeriodText();

// Step 5: the first empty required text in the annex's order. The message names it (element and caption)
// and the other empty ones after it, so that one round trip finds them all; the focus goes to the first.
std::optional<StatementStop> CheckRequiredTexts(const StatementRules& rules, const StatementCommandInput& in);

// The company data the schemas require, after the checks above, by the rules of every file's check of the
// company (RequiredValues.h): the NIP of the schemas' form, then the full name and the address of the parameter
// record (WOJEWU, POWIATU, Gmina, Nrdom, Miejsc, KODP, POCZTAU). One stop names every box to mend.
std::optional<StatementStop> CheckCompanyData(const StatementCommandInput& in);

// ---- the other texts ----------------------------------------------------------------------------------------

inline constexpr std::string_view OverwriteCaption = "Uwaga - nadpisanie pliku !";
std::string OverwriteText(std::string_view paramFolder, std::string_view fileName);
std::string ReportText(std::string_view paramFolder, std::string_view fileName);
// A file the writer could not write: the writer's reason (naming the file) and what became of the old file.
inline constexpr std::string_view WriteFailedCaption = "Uwaga !";
std::string WriteFailedText(std::string_view reason);
inline constexpr std::string_view LabelPrefix = "Nazwa pliku :  ";

inline constexpr std::string_view SignCaption = "Uwaga - podpisanie pliku Profilem Zaufanym!";
std::string SignText(std::string_view paramFolder);
// The path of the signing step inside the ministry's e-filing application.
inline constexpr std::string_view SignPath = "/ap/#/step2-start";

// ---- the writers ---------------------------------------------------------------------------------------------

// The window's rows that the statement of any annex is written from.
struct AnnexStatementRows {
  int annex = 1;
  std::string ParamFolder, XmlFileName, NipDigits, DateFrom, DateTo, PrepDate;
  StatementRow cdsDll, notes, Bil_rokT, Bil_poczT;
  StatementRow results;  // the profit-and-loss result row of the notes row's variant (RZiS_v)
};

// The annex's writer (StatementInneZ1, StatementMikroZ4, StatementMaleZ5, StatementOPZ6) on the rows; `warning`
// shows what the annex-1 writer warns of.
xml::XmlFileResult WriteAnnexStatement(const AnnexStatementRows& rows, const WarningPrompt& warning);

// ---- the command --------------------------------------------------------------------------------------------

// What the command asks of the window.
class StatementCommandSide {
 public:
  virtual ~StatementCommandSide() = default;
  // Step 2: the P_3 state into the notes row, posted. Then the values the checks read.
  virtual void SaveLimitedPeriod() = 0;
  virtual StatementCommandInput Read() = 0;
  // A failed check: the tab, the section and the focus of `stop`, then its warning.
  virtual void Stop(const StatementStop& stop) = 0;
  // Step 4 answered Yes: the first tab, the P_3 section expanded, its box focused.
  virtual void ShowLimitedPeriod() = 0;
  // Step 6: the name into the window's variable and its label, made visible.
  virtual void ShowFileName(const std::string& fileName) = 0;
  // Step 7 answered No: the first tab.
  virtual void ShowFirstTab() = 0;
  // Step 8: the annex's writer on the window's rows, into ParamFolder/eSprawozdania/fileName.
  virtual xml::XmlFileResult Write(const std::string& fileName) = 0;
  // Step 10: the file's lines (read as UTF-8) into the XML tab's memo, the tab shown, the memo focused.
  virtual void ShowFile(const std::string& path) = 0;
  // The message boxes.
  virtual void Warning(std::string_view caption, std::string_view text) = 0;
  virtual void Information(std::string_view caption, std::string_view text) = 0;
  virtual bool AskWarning(std::string_view caption, std::string_view text) = 0;
  // Whether a file is there.
  virtual bool FileExists(const std::string& path) = 0;
};

// What became of a run.
enum class StatementOutcome { Stopped, Written, WriteFailed };

// "Utwórz *.XML" from step 2 on (the window made the folder).
StatementOutcome RunCreateStatement(StatementCommandSide& side);
