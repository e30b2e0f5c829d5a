// The rules of the journal view of the main window, as plain functions the window calls and tests call
// directly: the filter texts of the month, the month tabs and the document-group list, the text the search box
// searches for, the administrator's rule on posting from the list for past months, the posting toggle of a
// document and of its "K" cell, the colours of the grid and the texts of the status line.
//
// A document's posting state is two fields of its header: KSIEG, the result of the document's check ("+"
// balanced and complete, "-" incomplete or unbalanced, "?" the register amounts differ from the receivable or
// payable postings), and KSIEGN, the posted mark (1 posted, anything else not posted; only posted documents
// count in printouts).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

// ---- filters --------------------------------------------------------------------------------------------------

// "[DATAD] = 'YYYY-MM*'": the documents booked in that month of that year.
std::string MonthFilterText(std::string_view yearText, std::string_view monthText);
// "[DOWOD] = 'GG*'": the documents of a group (its two digits).
std::string GroupFilterText(std::string_view group);
// The month filter, " and ", the group filter.
std::string MonthAndGroupFilterText(std::string_view yearText, std::string_view monthText, std::string_view group);

// The items of the document-group list, " *  <Wszystkie grupy dowodów>" first.
const std::vector<std::string>& DocumentGroupItems();
// The group of an item: its first two characters.
std::string GroupOfItem(std::string_view item);

// ---- search ---------------------------------------------------------------------------------------------------

// The fields the search box looks in: DOWOD, DATAD, DSYMBOLKL, DFAKTZ, TEKST.
const std::vector<std::string>& SearchFields();
// What the search box searches for: its text left of the caret (a position in characters), without blanks.
std::string SearchTextOf(std::string_view text, int caret);

inline constexpr std::string_view SearchPrompt = "WPISZ  OPIS";            // the empty box
inline constexpr std::string_view SearchFilterActiveText = "USUŃ  FILTR";  // the box left with a filter on

// ---- posting --------------------------------------------------------------------------------------------------

// Posting and unposting from the list refused for the loaded month: never for the administrator ("00"); for
// anyone else while the booking month lies two or more months before the month of the year's last document.
bool UnpostBlockedFor(std::string_view operatorSymbol, int lastDocMonth, int currentMonth);

// What a posting toggle does to a document: the new posted mark, or nothing (with the warning shown instead).
struct PostingToggle {
  int ksiegn = 0;
  bool refused = false;
};
// The toggle of the list (Space, the ribbon button, the context menu): a posted document is unposted; another
// one is posted unless its check found it incomplete ("-") or its amounts differing ("?").
PostingToggle TogglePosted(const db::Value& ksiegn, std::string_view ksieg);
// A click on the "K" cell: as the toggle, except that a document whose amounts differ ("?") is posted too.
PostingToggle ToggleByCheckCell(const db::Value& ksiegn, std::string_view ksieg);

inline constexpr std::string_view PostingCaption = "UWAGA !";
inline constexpr std::string_view UnpostBlockedText =
    "Dla operatorów bez uprawnień ADMINISTRATORA\rodksięgowanie dowodów dostępne jest tylko z 2 ostatnich "
    "miesięcy.";
inline constexpr std::string_view CheckDocumentText =
    "Sprawdź dane dowodu, które mogą być nieprawidłowe.\r\r-Wczytaj odksięgowany dowód\r-Sprawdź czy suma dowodu "
    "jest równa stronie WN / MA \r-Sprawdź czy wypełnione są wszystkie wymagane pola \r-Prawidłowy dowód, program "
    "automatycznie zaksięguje po zapisaniu zmian.\r\rTylko dowody zaksięgowane brane są pod uwagę przy wydrukach.";
inline constexpr std::string_view CheckCellText =
    "Sprawdź dane dowodu, które mogą być nieprawidłowe.\r\r-Wczytaj odksięgowany dowód\r-Sprawdź czy suma dowodu "
    "jest równa stronie WN / MA \r-Sprawdź czy wypełnione są wszystkie wymagane pola \r-Prawidłowy dowód program "
    "automatycznie zaksięguje po zapisaniu zmian\r\rTylko dowody zaksięgowane brane są pod uwagę przy wydrukach.";

// ---- drawing and the status line --------------------------------------------------------------------------------

// A document not posted: its whole row is red.
bool UnpostedRow(const db::Value& ksiegn);
// A document total drawn red: present and below 0.005 (zero or negative).
bool TotalInRed(const db::Value& sumad);

// The posting-line grid: a line is linked to a settlement transaction when NRTRANS is neither empty nor -1.
bool LineLinked(const db::Value& nrtrans);
// How a cell of the posting-line grid is drawn.
enum class LineCellColour { Normal, Unlinked, Alert };
// The Wn (KONTO1) and Ma (KONTO2) cells of a line not linked to a transaction are Unlinked (blue) when their
// account begins with the receivables or the payables prefix (an empty prefix names no account); the amount
// (CalcKwota, empty counting as 0) is Alert (red) below 0.005; every other cell is Normal.
LineCellColour PostingLineCellColour(std::string_view field, const db::Value& value, bool linked,
                                     std::string_view receivablesPrefix, std::string_view payablesPrefix);

// The five text panels of the status line for the current document; the total right-aligned in 12 characters
// with digit groups and the decimal comma ("Suma:     2 460,00").
std::array<std::string, 5> StatusLineTexts(std::string_view companyShortName, std::string_view dowod,
                                           std::string_view datad, const db::Value& sumad, std::string_view tekst);

// The folder label: " YYYY  SYMBOL" while the search box is in use, " YYYY  SYMBOL  SHORT NAME" otherwise.
std::string FolderLabelText(std::string_view yearText, std::string_view companySymbol,
                            std::optional<std::string_view> companyShortName);
