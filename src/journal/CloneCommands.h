// The clone list's rules, as plain code without widgets: which documents may be cloned, the clone header copied
// from a posted document, the number and booking day of a document made again from a clone, the register name
// the copy dialog shows for a group, and the texts of the clone commands' questions and warnings. The main
// window's two commands are in CloneDocumentCommands.h, the clone list window and the copy dialog in
// src/journal (QJ_KlonujXX.h, qjNowy.h).
//
// A clone is a header row of RejestrKlon.db (the layout of Rejestrqj.db); its posting lines are the current lines
// of the posted document whose number it carries.
#pragma once

#include <string>
#include <string_view>

namespace db {
class Dataset;
}

// Whether the document `number` may join the clone list: posted (not editable), numbered, and not the opening
// balance ("00-00...").
bool IsCloneable(std::string_view number, bool editAllowed);

// Whether the clone list `clones` holds the number (every row, whatever its filter shows).
bool CloneListed(db::Dataset& clones, std::string_view number);

// Appends to `clones` and posts a clone of the current header of `headers`: its number, texts, contractor
// (`contractor`), booking day (`docDate`), VAT register amounts, sales and purchase types, keys and state.
void AppendCloneHeader(db::Dataset& clones, const db::Dataset& headers, std::string_view docDate,
                       std::string_view contractor);

// The number of a document made again from the clone `cloneNumber` in `monthText`: the clone's group (its first
// two characters), "-", the month, "-", the sequence (`sequence` padded with "0" to 5; in mode "1" a blank and
// the sequence padded to 4) and the clone's suffix (its last four characters).
std::string CloneDocumentNumber(std::string_view cloneNumber, std::string_view monthText, std::string_view mode,
                                std::string_view sequence);

// The booking day of a document made from a clone in the loaded month: the day of `journalDate` (the journal's
// current document), the month's last day when the month is shorter, "01" when it is empty.
std::string CloneDocumentDate(std::string_view journalDate, int year, int month);

// The register name the copy dialog shows for `group`; empty for a group without one. Group 22 by the company's
// VAT status (`vatPayerCode` "0": a VAT payer) and `year` (up to 2018, from 2019).
std::string CloneRegisterName(int group, std::string_view vatPayerCode, int year);

// ---- texts -------------------------------------------------------------------------------------------------
std::string NotCloneableText();
std::string AlreadyClonedText(std::string_view number);
std::string CloneQuestionText(std::string_view monthName);
std::string DeleteCloneQuestionText();
