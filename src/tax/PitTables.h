// The tables of the partners' monthly income-tax advances, in the year folder of the company (SCIEZKABAZ of the
// parameter record), and the one table of data that tells the two variants apart: the progressive scale (PIT-5)
// and the flat rate (PIT-5L).
//
//   Pit5w1W.db / Pit5Lw1W.db  one record per partner and month, key FOLDNIPMC = partner key + "_" + MM; the
//                             flat-rate table holds only the fields its form has (see PitRecordLayout)
//   Pit5Fv1.db / Pit5LFv1.db  the formula rows that take the company's revenue (WIERSZ 1) and costs (WIERSZ 2)
//                             from the books; key SYMB
//
// A table that is missing is built complete or not at all (db::TableBuild): the formula table with its two
// default rows, the record table with the first month's record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/schema.h"
#include "db/value.h"

enum class PitKind { Pit5, Pit5L };

// Everything in which the flat-rate window differs from the scale window.
struct PitVariant {
  PitKind kind;
  const char* formName;     // "PIT-5" / "PIT-5L", as the messages name the form
  const char* recordFile;   // "Pit5w1W.db" / "Pit5Lw1W.db"
  const char* formulaFile;  // "Pit5Fv1.db" / "Pit5LFv1.db"
  bool usesScale;           // the year's row of Skalapodqj.db (scale) or STCIT of the parameter record (flat)
  int formulaTab;           // index of the formula tab
  int tabCount;             // tabs of the page control; 1..formulaTab-1 are the editing tabs
  const char* captionLead;  // window caption up to the year
  const char* createdFor;   // between the month and the company in the caption given at creation
};

const PitVariant& PitVariantOf(PitKind kind);

// The boxes whose exit fills the health contribution (FillHealthContribution): ten on the scale form, only
// J46PODST on the flat-rate form.
const std::vector<std::string>& PitHealthFillFields(PitKind kind);

// The keyboard of the editing tabs as data. Enter and Down move on as Tab does; a few boxes jump explicitly to
// another; Up moves back only along the chains (the first box of a chain and the boxes outside every chain
// ignore it). The focus on a tab change goes to the tab's first box.
struct PitKeyboard {
  std::vector<std::vector<std::string>> upChains;
  std::vector<std::pair<std::string, std::string>> enterJumps;  // from box, to box
  // Per tab index: the field whose box takes the focus; "" the year grid (tab 0) or the formula grid (last tab).
  std::vector<std::string> tabFirstBox;
  int formulaCheckTab;  // the tab the two " F" buttons switch to
};
const PitKeyboard& PitKeyboardOf(PitKind kind);
// The box Up moves to from `field`'s box; "" when Up is ignored there.
std::string PitUpTarget(PitKind kind, std::string_view field);
// The box Enter and Down jump to from `field`'s box; "" when they move on in tab order.
std::string PitEnterJump(PitKind kind, std::string_view field);

// The record table's fields in their order (text widths, floats, NRMC integer), primary index on FOLDNIPMC.
const db::TableDef& PitRecordLayout(PitKind kind);
// SYMB A 10, WIERSZ I, OPIS A 150, FORMULA A 255; primary index on SYMB.
const db::TableDef& PitFormulaLayout(PitKind kind);

// The two rows a new formula table starts with: C1/1 revenue and C2/2 costs, both with an empty formula.
struct PitFormulaRow {
  const char* SYMB;
  int WIERSZ;
  const char* OPIS;
};
const std::vector<PitFormulaRow>& PitDefaultFormulaRows();

// A table built because its file was missing, with the rows it starts with (field name, value).
using PitFirstRow = std::vector<std::pair<std::string, db::Value>>;

// Builds `layout` in `folder` with `rows` when its file is missing (an interrupted earlier build is finished or
// discarded first). True when the table was built now. Raises db::Error (naming the table) when it cannot be
// built: the folder then holds no part of it.
// A file that is there but cannot be read (db::Table::damaged) raises its db::Error and is left as it is.
bool BuildMissingPitTable(const std::string& folder, const db::TableDef& layout, const std::vector<PitFirstRow>& rows);
