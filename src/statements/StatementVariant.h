// The descriptor of a classic profit-and-loss window: everything in which the five windows of one design differ
// (the by-function, comparative, simplified-results, micro-unit and organisation statements). The statement
// frame (StatementSets.h for the rules, StatementWindow.h for the window, StatementPrintouts.h for the two
// printouts) reads nothing else, so a further window is one more descriptor (StatementVariants.h).
//
// A descriptor holds plain data only: the definition set's file names and field widths, the window's texts, the
// print menu, the printout texts, the fixed structure tree and the ordered list of groups with their arithmetic.
#pragma once

#include <string>
#include <vector>

// One step of the group calculation, applied in the list's order to the current and the previous-year column
// separately.
struct GroupRule {
  enum class Kind {
    Plain,     // the sums of the group's own positions (PSYMBG equal to the symbol, case included)
    Formula,   // the signed terms of earlier values, left to right; the group's own positions are ignored
    Surplus,   // the value of terms[0] when, in whole cents, it is greater than 0.01, else 0
    Shortage,  // the value of terms[0] when, in whole cents, it is at most 0.01, else 0
  };
  struct Term {
    int sign;  // +1 or -1
    std::string symbol;
  };
  std::string symbol;
  Kind kind = Kind::Plain;
  std::vector<Term> terms;
};

// A node of the structure view: its depth (0 for a group), the symbol and the caption.
struct StructureNode {
  int depth;
  std::string symbol;
  std::string caption;
};

// One item of the print menu.
struct PrintItem {
  std::string objectName;  // the menu item's component name
  std::string caption;
  std::string handler;  // the handler's name (Wdr201dClick ...)
  int printCode;
  bool plan;  // the plan printout; otherwise the statement
  std::string templateName;
};

struct StatementVariant {
  // ---- the window ----
  std::string windowClass;  // "TOrzisKdr201d", the window's objectName
  int dispatcherCode;       // the print dispatcher's code that opens it

  // ---- the definition set ----
  std::string setName;                 // "RZiS_K"
  std::string groupsFile;              // "RZiS_K_Gr.db", written so in every folder
  std::string positionsFile;           // "RZiS_K_Podgr.db"
  int groupSymbolWidth = 1;            // GSYMB and PSYMBG
  int groupNameWidth = 70;             // GNAZWA
  int positionSymbolWidth = 3;         // PSYMBP and PSYMBPBO
  int positionNameWidth = 80;          // PNAZWA
  bool previousBeforeCurrent = false;  // PKWOTABO stands before PKWOTA in the positions table

  // ---- texts of the window ----
  std::string titleFirst;                      // before DateFrom
  std::string titleSecond;                     // between DateFrom and DateTo
  std::string titleThird;                      // between DateTo and CompanyCaption
  std::string closeCaption;                    // "&Zakończ  "
  std::string formulaLabel;                    // the hint beside the formula editor
  std::string importErrorMiddleLine;           // the middle line of the import's error box
  std::vector<std::string> carryOverQuestion;  // the lines of the carry-over question
  std::string groupNameCaption;                // the groups grid's name column ("Nazwa grupy" / "GRUPA")
  std::string groupCalcCaption;                // its calculation column ("OBLICZ" / "OBL.")
  std::string groupDescriptionCaption;         // its description column ("Opis" / "OPIS")
  bool hidePositionGroupColumn = false;        // PSYMBG hidden in the positions grid
  bool labelColumn = false;                    // a hidden Przymskie column in the positions grid

  // ---- behaviour switches ----
  bool importZeroesFirst = false;  // an import sets PKWOTA 0 before a non-empty formula is evaluated

  // ---- the group calculation ----
  std::vector<GroupRule> groups;

  // ---- printing ----
  std::vector<PrintItem> printItems;  // statement first, then the plan
  std::string statementTitle;         // the title line's bold part, before " za okres  :  "
  std::string statementSubtitle;      // a second title line, or empty
  std::string amountsHead;            // over the two amount columns
  std::string previousHead;           // the previous-year column's head
  std::string currentHead;            // the current column's head
  std::string regonLine;              // "REGON (numer statystyczny) : [REGON]"
  std::string preparerCaption;        // the left signature caption
  std::string managerCaption;         // the right signature caption
  std::string planWdrText;            // the text after "WDR : " in the plan
  bool planSymbolIsLabel = false;     // the plan prints Przymskie as the position symbol, else PSYMBP
  bool planFooter = true;             // the plan has the page footer with the page numbers

  // ---- the structure view ----
  std::vector<StructureNode> structure;
  bool structureView = true;  // false: StruktBtn hidden and disabled for good

  // ---- the annex statements' own rules (the classic windows keep these defaults) ----
  // The carry-over question only while the previous year's positions table exists (a SYSTEM template alone
  // never asks); otherwise at every opening.
  bool carryOverOnlyFromPreviousYear = false;
  // Which positions a plain group sums: all of the group's, or only the codes whose third character is "0"
  // ("A10", "G20"), never one shorter than three characters nor one whose second character is "J" (the
  // "of which from related parties" lines "AJ0", "BJ0", which are part of the lines beside them).
  enum class GroupSum { AllPositions, TenCodes };
  GroupSum groupSum = GroupSum::AllPositions;
  // The group whose positions cannot be edited (they are written by the result split below), or empty.
  std::string lockedGroup;
  // The split of a computed group's value into a profit and a loss position of that group, per column: a value
  // above 0.001 goes to the profit position (the loss gets 0), one below -0.001 to the loss position (the profit
  // gets 0), anything between leaves both at 0. Empty group: no split.
  struct ResultSplit {
    std::string group;
    std::string profitCode;
    std::string lossCode;
  };
  ResultSplit split;
  // The printouts' variable OpisDodatkowy (may hold <b> tags), printed under the title when not empty.
  std::string extraDescription;
  // The statement's page footer (with the page numbers), or empty for none.
  std::string statementFooter;

  // The print item whose PrintCode is `code`, or nullptr.
  const PrintItem* printItem(int code) const;
  // Whether PrintCode `code` is one of the window's statement or plan codes.
  bool ownsPrintCode(int code) const { return printItem(code) != nullptr; }
  // The window's caption for a period and a company.
  std::string caption(const std::string& dateFrom, const std::string& dateTo, const std::string& company) const;
};
