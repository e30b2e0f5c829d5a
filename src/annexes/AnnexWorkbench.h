// The annex balance-sheet workbenches as data, and the computations of their windows that take no widget: the
// names and captions of each annex's window, the collapsible sections of its balance-sheet tab, which
// introduction sections it shows, the caption rules of the introduction, the dates the window shows, prints and
// stores, and its printout.
//
// One frame (AnnexWorkbenchWindow.h) builds every annex's window from its AnnexWorkbenchDef; an annex's own
// window class only names its definition. The rows, totals and check totals of the balance sheet come from the
// annex's AnnexDef (AnnexPositions.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AnnexPositions.h"
#include "report/Report.h"

// A collapsible section of the balance-sheet tab: the rows first..last, inside the section of the level above
// that holds them. A row belongs to the deepest section that holds it.
struct BalanceSection {
  int level;  // 0 the outermost
  int first;
  int last;
  const char* heading;       // the statutory heading; the caption adds "-  kliknij aby pokazać / ukryć"
  bool startsOpen = false;   // all others start collapsed
  bool onlyToggles = false;  // opening it moves no focus
};

// The introduction sections of an annex, by the name its window gives them.
struct IntroductionSections {
  bool notes = true;      // "Dodatkowe informacje i objaśnienia" (DodInfo)
  bool incomeTax = true;  // the income-tax note (P_ID_…)
  // The income-tax note's amount fields with their captions, in the order Enter walks them.
  std::vector<std::pair<const char*, const char*>> incomeTaxAmounts;
};

struct AnnexWorkbenchDef {
  const AnnexDef* annex;
  const char* formClass;      // "TOBilansInneZal1"
  const char* designCaption;  // the caption before FormCreate
  const char* captionKind;    // after SystemCaption in the window caption: " BILANS - INNE wg zał.1"
  std::vector<const char*> tabCaptions;  // the four tabs
  const char* helpCaption;               // "Pomo&c"
  const char* reportName;                // "frxRepBilans_Z1"
  const char* reportTitleKind;           // " INNE": printed in bold after the annex's words
  std::vector<int> pageBreaksAfter;      // the printout starts a page after these rows
  int liabilitiesFirstRow;               // "PASYWA" heads the printout's rows from here
  std::vector<BalanceSection> sections;
  IntroductionSections introduction;
  // The data module's result table of the annex profit-and-loss window, by RZiS_v (annexes 4 and 6: both the
  // same): 0 the comparative variant, otherwise by function.
  const char* comparativeResultTable;
  const char* byFunctionResultTable;
};

// Annex 1's workbench.
const AnnexWorkbenchDef& WorkbenchInneZ1();

inline constexpr std::string_view SectionClickText = "-  kliknij aby pokazać / ukryć";
std::string SectionCaption(const BalanceSection& s);

// ---- dates --------------------------------------------------------------------------------------------------

// A date shown in the system order ("2019-07-01" year first, "01-07-2019" day first) as "YYYY-MM-DD": year
// first takes characters 1-4, 6-7 and 9-10, day first 7-10, 4-5 and 1-2. nullopt for a text shorter than ten.
std::optional<std::string> IsoOfShownDate(std::string_view shown, bool yearFirst);
// "YYYY-MM-DD" in the system order with `separator`.
std::string ShownDateOfIso(std::string_view iso, bool yearFirst, std::string_view separator);

// The printout's day of a period bound "YYYY-MM-DD": "DD-MM-YYYY", each date with its own year.
std::string PrintedDay(std::string_view iso);
// MIESODDO of the printout: "od " + the first day + "   do " + the last day.
std::string PrintedPeriod(std::string_view dateFrom, std::string_view dateTo);

// The window caption: SystemCaption + the annex's kind + "  od dnia  " + DateFrom + "  do dnia  " + DateTo +
// "  dla " + the company symbol + " " + its name.
std::string WorkbenchCaption(const AnnexWorkbenchDef& w, std::string_view systemCaption, std::string_view dateFrom,
                             std::string_view dateTo, std::string_view symbol, std::string_view name);

// ---- introduction captions ------------------------------------------------------------------------------------

std::string VariantCaption(int rzisV);
// P_2 / P_3: the limited period from..to (as shown) while ticked, else no limit.
std::string PeriodLimitCaption(bool limited, std::string_view from, std::string_view to);
std::string CombinedDataCaption(int daneLaczne);
std::string ContinuationCaption(int kontDzial, int zagrKontDzial);
std::string MergerCaption(int p6PoPolacz);

// The information box after the profit-and-loss window stored nothing.
inline constexpr const char* NoResultsCaption = "Brak zapisów z RZiS do sprawozdania";
std::string NoResultsText();

inline constexpr const char* HelpTopic = "DrukujSprawozdania.html";

// ---- printout -----------------------------------------------------------------------------------------------

// The data sources of the printout: the end-of-year and the start-of-year row of the annex, by these names.
inline constexpr const char* EndOfYearSource = "frxDBBilrokT";
inline constexpr const char* StartOfYearSource = "frxDBBilpoczT";

// The balance sheet's printout: the heading on the first page, every numbered row with its number, printed
// caption and both amounts, a new page after each break row, "PASYWA" before the liabilities, the three
// signature fields on the last page and the shared footer on every page. Its variables come from the value
// handler (AnnexBalanceValue).
report::Report AnnexBalanceReport(const AnnexWorkbenchDef& w);

// The parameter record's fields the printout names.
struct AnnexPrintValues {
  std::string SystemCaption;
  std::string MIASTOSYS, DATASYS, NAZWAU, ADRESU, NIPU, REGONU;
  std::string dateFrom, dateTo;  // "YYYY-MM-DD"
};
// The printout's variables (names without regard to case); nullopt for another name.
std::optional<report::Value> AnnexBalanceValue(const AnnexPrintValues& v, std::string_view name);
