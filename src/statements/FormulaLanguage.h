// The statement formula language: how every statement (the profit-and-loss statements, the annex balance sheets
// and profit-and-loss statements, the partners' tax windows) computes a position from the window's turnover
// table (TurnoverTable.h).
//
// A formula is any text. Blanks, commas and semicolons are dropped first; then each stretch from a "[" to the
// first "]" after it is a term, and text outside the terms adds nothing. A term, its brackets (and any "[" or
// "]" inside it) dropped, is an optional sign ("+" or "-"; none counts as "+"), a code of three upper-case
// letters and an account prefix running to its end: "[+OWN 010]", "[-SAL201-]". The prefix matches every
// DKONTO that begins with it exactly (case-sensitive; an empty prefix matches nothing); D and C are the sums of
// their debit and credit turnovers, and the term is worth, before its sign:
//
//   SAL  |D - C| rounded to cents      TermKind 0
//   SWN  D - C rounded when D >= C     TermKind 1
//   SMA  C - D rounded when C > D      TermKind 2
//   OWN  D, unrounded                  TermKind 3
//   OMA  C, unrounded                  TermKind 4
//
// A code that is none of these (lower case included) rejects the term ("Uwaga !", the term named); a "]" before
// the next "[" or a "[" without a "]" is a bracket error ("Uwaga błąd !", the position and the rest named),
// which sets FormulaError. Positions count bytes of the UTF-8 text from 1 (the brackets are single bytes, so the
// cuts are those of the characters).
//
// Everything an evaluation reads and writes is in the FormulaEvaluation its caller hands in and in the window's
// turnover table, which it only reads: evaluations with states of their own run side by side, one inside another
// or on several threads. A statement window keeps one FormulaEvaluation while it walks its positions, so that
// FormulaError, once set by a bracket error, stays set until the window clears it; the window stops before its
// next position once it is set.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "CompanyYear.h"

namespace db {
class Dataset;
}

// The statement window that evaluates a formula: its turnover table and its warning box (a warning icon and an
// OK button, owned by the window; lines joined by "\r"). Without a warning box the messages are not shown.
struct FormulaWindow {
  const db::Dataset* turnovers = nullptr;
  WarningPrompt warning;
};

// The state of an evaluation: the formula still to be read and the current term, as the routines below leave
// them, the running sum of the position and the window's FormulaError.
struct FormulaEvaluation {
  std::string FormulaText;        // the rest of the formula still to be read, separators removed
  int TermOpenPos = 0;            // position of the first "[" in FormulaText; 0 when none is left
  int TermClosePos = 0;           // position of the first "]" in FormulaText
  std::string FormulaTermPrefix;  // while a term is read its text with its sign, afterwards its account prefix
  int TermSign = 1;               // +1 or -1
  int TermKind = 0;               // 0 SAL, 1 SWN, 2 SMA, 3 OWN, 4 OMA, 99 rejected
  double TermDebitTurnover = 0, TermCreditTurnover = 0;  // D and C of the term, signed for OWN and OMA
  double DebitBalance = 0, CreditBalance = 0;            // the term's one-sided balance, signed
  double PositionValue = 0;                              // running sum of the position's terms
  bool FormulaError = false;                             // a bracket error was seen; only the window clears it
  int BracketAt = 0;  // position in FormulaText of the bracket of the last bracket error
};

// What one evaluation of a term found.
enum class TermOutcome {
  NoTerm,        // no "[" is left: nothing to add (TermOpenPos 0)
  Accepted,      // a term with one of the five codes, evaluated
  InvalidCode,   // a term rejected for its code (TermKind 99, TermOpenPos 0, message shown)
  BracketError,  // a bracket error (TermKind 99, TermOpenPos 0, FormulaError set, message shown)
};

// What became of a position.
enum class PositionOutcome {
  Untouched,      // empty formula: the position was left alone and nothing was stored
  NothingStored,  // a formula of separators only
  Evaluated,      // every term read; the sum was stored
  InvalidCode,    // ended at a rejected term; the sum of the terms before it stays stored
  BracketError,   // ended by a bracket error; FormulaError is set and the caller stops before its next position
};

// The result of a position's formula.
struct PositionResult {
  PositionOutcome outcome = PositionOutcome::Untouched;
  double value = 0;         // the sum of the terms accepted (the last amount stored; 0 when nothing was)
  int bracketErrorPos = 0;  // for a bracket error the position (from 1, in bytes) in the formula as given of the
                            // bracket that pairs with none: the "]" before any "[", or the "[" left open; else 0
};

// The text without any blank, comma or semicolon; every other character stays, in order.
std::string StripFormulaSeparators(std::string_view text);

// Reads the term that starts at TermOpenPos (> 0, a "[") in FormulaText into TermClosePos, TermSign, TermKind and
// FormulaTermPrefix (the account prefix), showing the bracket error or the invalid code through `owner`.
TermOutcome ReadFormulaTerm(FormulaEvaluation& e, std::string_view positionLabel, const FormulaWindow& owner);

// Adds the current term's value to PositionValue by TermKind (nothing for 99).
void AddTermToPosition(FormulaEvaluation& e);

// Finds the next term of FormulaText and evaluates it against the window's turnover table: TermDebitTurnover
// and TermCreditTurnover, or DebitBalance and CreditBalance through SplitBalance(-2, ...), signed. An evaluation
// that finds no term leaves the turnovers and balances at 0, so that it adds nothing.
TermOutcome EvalFormulaTerm(FormulaEvaluation& e, const FormulaWindow& window, std::string_view positionLabel);

// The loop over the terms of one position: PositionValue from 0 by every accepted term, `store` called with it
// after every accepted term and after the final evaluation that finds no term ("abc" stores 0); a rejected term
// or a bracket error ends the position. TermOpenPos is 0 afterwards; FormulaError is set by a bracket error and
// otherwise left as it was.
PositionResult EvalPositionFormula(FormulaEvaluation& e, std::string_view formula, std::string_view positionLabel,
                                   const FormulaWindow& window, const std::function<void(double)>& store);
