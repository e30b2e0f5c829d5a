// The JPK_KR writer, WriteJpkKr: the file from what JpkKrInput read, with the summary the window shows; and the
// rules by which it classifies what it writes: the schema's namespaces, the kind of a document by its group, the
// account's type and its class text, a journal row's texts and a posting line's description, which the review
// table shares.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "RequiredValues.h"
#include "xml/linewriter.h"

struct JpkKrInput;
struct JpkKrDocument;
struct JpkPrompts;

// The namespaces the JPK_KR(1) schema declares: its own (the file's default namespace) and that of the
// ministry's type definitions of 2016-01-25 (the prefix etd).
namespace JpkKrSchema {
inline constexpr const char* Namespace = "http://jpk.mf.gov.pl/wzor/2016/03/09/03091/";
inline constexpr const char* DefinitionsNamespace =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
}  // namespace JpkKrSchema

// RodzajDowodu: the first two characters of the number and the group's text ("00 BO", "10 Sprzedaż", "22 Zakup-50%
// paliwo", "30 BANK", "60 KASA"; a group without its own text " PK").
std::string JpkDocumentKind(std::string_view dowod);

// TypKonta: "bilansowe, rozliczeniowe" for a key beginning with the receivables or the payables prefix (an empty
// prefix matches nothing), else "bilansowe".
std::string JpkAccountType(std::string_view key, std::string_view receivablesPrefix, std::string_view payablesPrefix);

// OpisZespolu of a class digit '0'..'9'; "" for any other first character.
std::string_view JpkClassText(char digit);

// An account's row of the review (and its ZOiS entry): the name as the review shows it ("BRAK" when blank).
struct JpkKrAccountRow {
  std::string key, name, type, category, categoryText, classText;
  Money amounts[8];  // B.O., MIESIĄC, B.Z. cumulative, B.Z. closing; debit and credit each
};

// What a JPK_KR writer's run gives the window: the counts and sums of the sections (whole grosze), the DOWOD of
// the last document or posting line read, and the accounts' review rows (a few hundred; the journal's and the
// lines' review rows are read again when the review is shown, so that nothing here grows with the lines).
struct JpkSummary {
  int zoisCount = 0, journalCount = 0, lineCount = 0;
  Money zoisDebit, zoisCredit, journalSum, debitSum, creditSum;
  bool linesWritten = false;  // the KontoZapis section (and its control) was written
  std::string docNumber;
  std::vector<JpkKrAccountRow> accounts;
  // The header's and the subject's values the schema requires, as the company data gave them.
  RequiredValues required;
  // The six summary boxes as the window shows them: ZOiS's debit and credit, the journal's rows and sum (after a
  // journal row), the lines' debit and credit (after the section).
  std::array<std::string, 6> boxes() const;
};

// Writes the JPK_KR file's lines, from the XML declaration to "</JPK>", into `out` (the caller puts the file in
// place) and reports every defect the file must carry as a warning through `prompts`; `in`'s readers are read
// once. The summary names the required values the file went without. db::Error when a read or the disk fails.
JpkSummary WriteJpkKr(xml::XmlLineWriter& out, JpkKrInput& in, const JpkPrompts& prompts);

// The tax office, the NIP, the full name, the REGON and the address elements the schema requires, each checked as
// the file carries it and named by its box of the company data when it is empty or of a form the schema refuses.
RequiredValues JpkKrRequiredValues(const JpkKrInput& in);

// A journal row's texts as the file and the review carry them: the document's kind, the operation's date (DATAR
// in groups 01..29, else DATAD), the operator ("BRAK" when blank), the cleaned description ("BRAK" when blank,
// `blankDescription` set) and the amount in grosze.
struct JpkKrJournalRow {
  std::string kind, operationDate, operator_, description;
  bool blankDescription = false;
  Money amount;
};
JpkKrJournalRow JpkKrJournalRowOf(const JpkKrDocument& d);

// A posting line counts when its amount is more than 0.001 in size (its amount is Money::ofAmount of it).
bool JpkKrLineCounts(double amount);
// A posting line's description as the file carries it: without "&", double quotes and ";", "BRAK" when blank
// (`blank` set); `buffer` holds the cleaned text when one was needed.
std::string_view JpkKrLineDescription(std::string_view opis, std::string& buffer, bool& blank);
