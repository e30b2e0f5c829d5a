// The keyed-text document import: a file "*_IMP.TXT" that the company's invoicing or warehouse program writes,
// read whole and checked before anything is written, then its new postal codes, contractors with their settlement
// sub-accounts, accounts, document headers and their first posting lines added to the loaded year in one write:
// the document write (WriteDocumentWhole), which checks every new document against the rules of a document, with
// the postal codes, contractors and accounts as its companions.
// Nothing that exists is ever changed: a document whose number the year holds is passed over without a word.
//
// The file, line by line (the label of a keyed line is free text and ignored):
//
//   [UZYTKOWNIK]
//   [01 NIP]1234563218;            keyed line: the slot 01..99 from the first two characters of the tag (the text
//   [02 rok]2019;                  between the first "[" and the first "]"), the value from behind that "]" to
//   [KONIEC UZYTKOWNIK]            the first ";" after it (empty without one)
//   [NOWY]                         a document block: every slot cleared, then its keyed lines,
//   [10 grupa]10;                  a later line of a slot replacing an earlier one
//   ...
//   [KONIEC NOWY]
//   [KONIEC]                       the end; lines between blocks that are neither NOWY nor KONIEC are ignored
//
// The slots a document uses: 10 group, 12 sequence, 13 suffix (the number "10-03-00123-SPI"), 14 invoice,
// 15 date and 17 due date (YYYYMMDD), 18 description, 30 contractor symbol, 31 NIP, 32 short name, 33 and 34 the
// name, 35 town, 36 street, 37 house, 38 flat, 39 additional line, 40 and 41 transfer names, 50 postal code,
// 51 post office, 60 to 69 the ten register amounts in grosze.
//
// An empty file (nothing but blank lines) is refused for being empty (EmptyFileMessage).
// A file that cannot be imported whole is refused with the place of its first fault (ImportFile.h: the line and
// "Pole : " the slot) and nothing is written: a tag of a block without a two-digit slot, slot 00, a date that is
// no YYYYMMDD day, an amount that is no whole number of grosze or is beyond the amount limit (the one amount
// reader, text::readAmount; an amount taken is kept in its slot as the reader reads it: digits of grosze, "-" for
// a negative amount, no blanks or "+"), a sequence of more than five digits or a number longer than
// a document number may be, a block cut off by the end of the file, an empty line with further lines after it.
// Empty lines at the very end end the file (with the warning of a file without "[KONIEC]").
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CompanyYear.h"
#include "sys/files.h"

namespace imports {

inline constexpr int KeyedSlotCount = 100;

// One block of the file: slots 1 to 100 (index 0 unused) and the file's line of each slot that was read.
struct KeyedBlock {
  std::array<std::string, KeyedSlotCount + 1> values;
  std::array<std::size_t, KeyedSlotCount + 1> lines{};
  std::size_t line = 0;  // the line that opens the block
};

struct KeyedFile {
  KeyedBlock user;
  std::vector<KeyedBlock> documents;
  bool ended = false;  // a "[KONIEC]" line ended the file
};

// The file, or the text of the box that refuses it (caption "Uwaga !").
struct KeyedRead {
  std::optional<KeyedFile> file;
  std::string refusal;
};

// Reads the lines of `path` (ReadImportFile) as a keyed-text file.
KeyedRead ReadKeyedFile(const std::vector<sys::TextLine>& lines, const std::string& path);

// The loaded year the import writes into, and what it needs of the program-wide state.
struct KeyedImportYear {
  std::string yearFolder;  // CompanyFolder/YearText
  std::string yearText, companySymbol, companyNip, operatorSymbol;
  std::string receivablesPrefix, payablesPrefix;
  std::string defaultPostCode;
  int nrlpCounter = 0, nrlpDataCounter = 0, postingIdCounter = 0;
};

// What an import did; the program-wide values are those the last document of the file left.
struct KeyedImportResult {
  bool refused = false;  // the file or a check of its company and year refused it: nothing was written
  int added = 0;         // new documents
  int nrlpCounter = 0, nrlpDataCounter = 0, postingIdCounter = 0;
  std::string docDate, docNumber, inputText, contractorSymbol, accountSymbol, newAccountName;
};

// The import of the file at `path` into `year`: the file read and checked (company: slot 1 against the company's
// NIP reduced to its digits; year: slot 2 against yearText), each document's warnings shown through `warn` in the
// file's order, then everything new written in one write over Rejestrqj.db, Notyqj.db, Klienciqj.db, Kontaqj.db
// and Miastau.db, and the closing box. Raises sys::FileError when the file cannot be read and db::Error when the
// tables cannot be read or the write fails; every table is then as it was and the counters have not moved.
KeyedImportResult ImportKeyedFile(const std::string& path, const KeyedImportYear& year, const WarningPrompt& warn);

// ---- texts ----------------------------------------------------------------------------------------------------

inline constexpr const char* KeyedImportCaption = "Uwaga !";
inline constexpr const char* KeyedNoHeaderText = "Błąd-brak nagłówka użytkownika.  ";
inline constexpr const char* KeyedEmptyLineText = "Błąd-pusta linia. ";
std::string KeyedOtherCompanyText(const std::string& companySymbol, const std::string& companyNip,
                                  const std::string& yearText, const std::string& fileNip);
std::string KeyedOtherYearText(const std::string& companySymbol, const std::string& companyNip,
                               const std::string& yearText, const std::string& fileNip, const std::string& fileYear);
std::string KeyedImportDoneText();
std::string KeyedNothingNewText();

}  // namespace imports
