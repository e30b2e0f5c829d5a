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
  const char* heading;        // the statutory heading; the caption adds "-  kliknij aby pokazać / ukryć"
  bool startsOpen = false;    // all others start collapsed
  bool onlyToggles = false;   // opening it moves no focus
  bool columnLabels = false;  // headed by the column labels "początek roku" and "koniec roku"
};

// A memo of an introduction group: its field of the introduction row and its caption.
struct IntroductionMemo {
  const char* field;
  const char* caption;
};

// A group of the introduction tab after P_2, for the annexes whose groups differ from annex 1's: the
// continuation questions (the choices on KontDzial and ZagrKontDzial and the description of a threat, captioned
// after the row like annex 1's P_5) or a fixed caption over memos.
struct IntroductionGroup {
  enum class Kind { Continuation, Memos };
  Kind kind;
  const char* name;   // the group's object name, "GroupP4"
  const char* label;  // Continuation: the group's number, "P_5" (its items P_5A, P_5B, P_5C); Memos: the caption
  std::vector<IntroductionMemo> memos;  // Memos: in their order; the first is focused when the group opens
  const char* line = nullptr;           // Memos: a line of text above the memos
};

// The introduction sections of an annex, by the name its window gives them.
struct IntroductionSections {
  bool notes = true;      // "Dodatkowe informacje i objaśnienia" (DodInfo)
  bool incomeTax = true;  // the income-tax note (P_ID_…)
  // The income-tax note's amount fields with their captions, in the order Enter walks them.
  std::vector<std::pair<const char*, const char*>> incomeTaxAmounts;
  // The groups after P_2 in their order; empty: annex 1's P_4 (combined data), P_5 (continuation), P_6 (merger)
  // and P_7 (accounting policy).
  std::vector<IntroductionGroup> groups;
  // The profit-and-loss variant group: shown or hidden and disabled, its two choices (empty: "PORÓWNAWCZY",
  // "KALKULACYJNY") and its caption at the window's creation and after a choice (nullptr: VariantCaption).
  bool variant = true;
  std::vector<const char*> variantItems;
  std::string (*variantCaption)(int rzisV, bool afterChoice) = nullptr;
  // The captions of P_1's NIP box and KRS editor.
  const char* nipCaption = "P_1D   NIP";
  const char* krsCaption = "P_1E   KRS";
  // The memos' height while the window is maximised.
  int memoMaximisedHeight = 60;
};

// The one-page printout of annexes 4, 5 and 6: the heading's title (bold) and basis, the head of the amount
// columns and the captions under the two signature lines.
struct OnePagePrintout {
  const char* title;                      // "Sprawozdanie finansowe dla mikro "
  const char* basis;                      // "na podstawie załącznika 4- ustawy o rachunkowości"
  const char* standOn;                    // over "Początek roku" and "Koniec roku"
  const char* preparer;                   // under the left dotted line
  std::vector<const char*> headOfEntity;  // the lines under the right dotted line
  // A row's height and type size (annex 5's 46 rows fit the page at 3.8 mm and 7 points).
  double rowHeight = 5;
  double typeSize = 8;
  // A dash item's wording is printed with an en dash ("- z tytułu …" prints "– z tytułu …").
  bool enDashItems = false;
  // The basis goes on the title's line after the bold title (annex 5), not on a line of its own.
  bool basisOnTitleLine = false;
};

struct AnnexWorkbenchDef {
  const AnnexDef* annex;
  const char* formClass;                 // "TOBilansInneZal1"
  const char* designCaption;             // the caption before FormCreate
  const char* captionKind;               // after SystemCaption in the window caption: " BILANS - INNE wg zał.1"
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
  // The sections of the balance-sheet tab fold on a click of their caption (annexes 4 and 6: all open, fixed).
  bool sectionsFold = true;
  // The names of a stored position's two boxes: prefix + field ("bo", "cx"), and single names that differ.
  const char* startBoxPrefix = "bo";
  const char* endBoxPrefix = "cx";
  std::vector<std::pair<std::string, std::string>> boxNames;
  // The read-only boxes of the totals take their turn when Enter walks the balance sheet.
  bool totalsInKeyOrder = false;
  // Enter or Down (without Alt) in the first control moves to the second one (by object name), in place of the
  // next control of the order.
  std::vector<std::pair<const char*, const char*>> keyJumps;
  // The box focused when the balance-sheet tab is chosen (nullptr: the focus is not moved).
  const char* balanceTabFocus = nullptr;
  const char* signCaption = "&Podpisz *.XML";
  // Annexes 4, 5 and 6 print on one page (nullopt: annex 1's pages).
  std::optional<OnePagePrintout> onePage;
};

// Annex 1's workbench.
const AnnexWorkbenchDef& WorkbenchInneZ1();
// Annex 4's workbench (micro entities).
const AnnexWorkbenchDef& WorkbenchMikroZ4();
// Annex 6's workbench (non-governmental organisations).
const AnnexWorkbenchDef& WorkbenchOPZ6();
// Annex 5's workbench (small entities; AnnexWorkbenchMaleZ5.cpp).
const AnnexWorkbenchDef& WorkbenchMaleZ5();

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
// The same for the continuation group of another number ("P_4" in annex 6).
std::string ContinuationCaption(int kontDzial, int zagrKontDzial, std::string_view group);
// Annex 4's variant group: the two micro variants, with a shorter gap before the click text after a choice.
std::string MicroVariantCaption(int rzisV, bool afterChoice);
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
// The one-page printout of an annex with OnePagePrintout: the heading, "AKTYWA" and "PASYWA" with every numbered
// row (number, printed caption, both amounts), "Sporządzono dnia", the two signature lines and the footer.
report::Report AnnexOnePageReport(const AnnexWorkbenchDef& w);

// The parameter record's fields the printout names.
struct AnnexPrintValues {
  std::string SystemCaption;
  std::string MIASTOSYS, DATASYS, NAZWAU, ADRESU, NIPU, REGONU;
  std::string dateFrom, dateTo;  // "YYYY-MM-DD"
};
// The printout's variables (names without regard to case); nullopt for another name.
std::optional<report::Value> AnnexBalanceValue(const AnnexPrintValues& v, std::string_view name);
