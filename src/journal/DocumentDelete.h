// The deletion of a journal document, as plain code without widgets: which documents may be deleted (posted
// documents, the opening balance and documents holding postings may not), the counters a deletion gives back,
// the one write that removes a document with everything that belongs to it, how the Del key tells an ordinary
// document from the two members of a linked pair (a sale of an intra-community acquisition or import type and
// its linked purchase, recorded in Dok_wewn.db), the gross amounts by which a partner found by contractor and
// invoice is compared, and the texts of every question and warning. The commands themselves (questions, the
// posting toggle, the document window) are in DocumentDeleteCommands.h; the month counter a deletion lowers is
// the numbering's (DocumentNumbering.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentNumbering.h"
#include "DocumentRecords.h"
#include "db/value.h"

namespace db {
class Dataset;
}

// ---- what may be deleted --------------------------------------------------------------------------------------

// The posting lines of the document being deleted, as the delete command sees them.
enum class LinesState {
  None,              // no line: the header alone
  EmptyStartLine,    // one line without a settlement link and without accounts (a new document's first line)
  SettlementLinked,  // one line linked to a settlement transaction (NRTRANS above 0)
  Filled,            // one line with an account, or several lines
};
// The state of the lines the dataset's view shows (the current header's lines).
LinesState LinesStateOf(db::Dataset& lines);

// ---- counters -------------------------------------------------------------------------------------------------

// The journal's counters in memory: the running number NRLPDATA and the header key NRLP of the last document.
struct JournalCounters {
  int nrlpData = 0;
  int nrlp = 0;
};
// The counters after the header (`deletedNrlpData`, `deletedNrlp`) was deleted: each is lowered by one only when
// the deleted header holds its value (the last document by running number, the highest key); after a renumbering
// the last document by date need not hold the highest key, which then stays taken.
JournalCounters CountersAfterDelete(JournalCounters counters, long long deletedNrlpData, long long deletedNrlp);

// After the deletion the journal has a gap to renumber: the deleted running number lies below the counter.
bool RenumberingAdvised(long long deletedNrlpData, int nrlpDataCounterAfter);

// ---- the write ------------------------------------------------------------------------------------------------

// One document to delete, as the deletion found it: the current header of the journal with the lines the view
// showed for it, and the month counter its deletion lowers.
struct DocumentDeletion {
  std::string number;
  db::Value headerKey;              // the header's first field
  std::vector<db::Value> lineKeys;  // IDNOTY of its lines
  std::optional<MonthCounterDrop> drop;
  bool withPairRow = false;  // a linked purchase: the pair row naming it (DowodWewn) goes too
};

// The deletion of the current header of `headers` with the lines `lines` shows for it. `lines` may show no line
// of another document (db::Error Validation naming the line). Reads only.
DocumentDeletion DeletionOf(db::Dataset& headers, db::Dataset& lines, const std::optional<MonthCounterDrop>& drop);

// Deletes each of `documents` together with its lines, the rows of `invoices` (Fakt_kontrahn.db) and `internal`
// (Dok_wewn.db) whose Dowod is its number, and lowers its month counter of NrRejMc.db: one write over those table
// files of `yearFolder`, all of it or nothing - a linked pair goes together or not at all; then the datasets
// read their files again. The datasets may hold no pending change (db::Error WrongState, nothing touched). When
// the write fails the table engine's error is raised and nothing has changed, in the files or in the datasets.
// A closed `invoices` or `internal` is left out.
void DeleteDocumentsWhole(const std::string& yearFolder, db::Dataset& headers, db::Dataset& lines,
                          db::Dataset& invoices, db::Dataset& internal, const std::vector<DocumentDeletion>& documents);

// The current header of `headers` alone: DeletionOf, then DeleteDocumentsWhole.
void DeleteDocumentWhole(const std::string& yearFolder, db::Dataset& headers, db::Dataset& lines, db::Dataset& invoices,
                         db::Dataset& internal, const std::optional<MonthCounterDrop>& drop);

// ---- linked pairs ---------------------------------------------------------------------------------------------

// The Del key's view of a document.
enum class LinkedRole {
  Ordinary,  // neither of the two below: deleted as any document
  Purchase,  // a linked purchase: no linked sale type, its number ends in a linked suffix
  Sale,      // a sale of an intra-community acquisition or import type
};
// By the sale type DSTRANSPOZ ("WNT", "WTT", "IMP", "IMPa", "DTUn") and the suffix of the number (characters 12
// to 15: "-WNT", "-WTT", "-IMP", "IMPa", "DTUn").
LinkedRole LinkedRoleOf(std::string_view saleType, std::string_view number);

// The gross of a linked purchase: the sum of its ten register amounts D1NETTO22 ... D1VAT03.
double PurchaseGross(const DocumentHeader& header);
// The gross of a sale: DSPOZOSN + DSPOZOSV.
double SaleGross(const DocumentHeader& header);
// Two documents are a pair when their gross amounts differ by less than 0.001.
bool GrossMatches(double a, double b);

// The groups where the other member of a pair is looked for: a sale in "10" or "14", a purchase in "20" or "23".
bool ExpectedPartnerGroup(LinkedRole deleted, std::string_view number);

// ---- texts ----------------------------------------------------------------------------------------------------

inline constexpr std::string_view DocumentDeleteCaption = "UWAGA !";
inline constexpr std::string_view PostedDeleteText =
    "Kasowanie dowodu zaksięgowanego niemożliwe.\r\r- Odksięguj dowód\r- Ponownie uruchom procedurę usuwania "
    "dowodu.";
inline constexpr std::string_view OpeningBalanceDeleteText = "Kasowanie dowodu Bilansu Otwarcia niemożliwe.";
inline constexpr std::string_view SettlementLinkDeleteText =
    "W kasowanym dowodzie istnieje powiązanie zapisu z rozrachunkami.\r\r- Kasowanie anulowane\r- Usuń najpierw "
    "zapis z rozrachunków";
inline constexpr std::string_view LinesRemainCaption = "UWAGA - Kasowanie anulowane!";
inline constexpr std::string_view LinesRemainText =
    "Zmiana funkcji kasowania dowodów.\rNie można usunąć nagłówka dowodu, gdy\ristnieją zapisy. Najpierw usuń "
    "zapisy w dowodzie.\r\r- Odksięguj\r- Wczytaj dowód\r- Usuń wszystkie rekordy księgowań w dowodzie\r- Po "
    "zapisie można usunąć nagłówek dowodu.";
inline constexpr std::string_view RenumberAdviceText =
    "Po usunięciu dowodu, który nie był ostatnim w dzienniku\rnależy uruchomić renumerację Lp dziennika.\r\r- "
    "wykonaj \"Narzędzia -> Renumeracja Lp dziennika\"";
std::string DeleteQuestionText(std::string_view number);
// A deletion whose write failed: the engine's error, then that the document stays.
std::string DeleteFailedText(std::string_view error);

// M1: the pair deleted (caption "Dokumenty usunięte ").
inline constexpr std::string_view PairDeletedCaption = "Dokumenty usunięte ";
std::string PairDeletedText(std::string_view purchase, std::string_view sale);
// M2 (a purchase, `sale` false) and M4 (a sale): no pair row; the question whether to delete D.
inline constexpr std::string_view MissingPairCaption = "Uwaga ! - brak zapisów kontrolnych";
std::string MissingPairText(bool sale, std::string_view number, std::string_view invoice, std::string_view contractor);
// M3: the sale of a pair waits for its purchase.
inline constexpr std::string_view SaleOfPairCaption = "Uwaga ! - dokumenty powiązane";
std::string SaleOfPairText(std::string_view sale, std::string_view purchase);
// A pair row whose other member is no longer in the journal (a pair left half deleted): said with the caption of
// M3, and `number` is deleted alone, its pair row with it.
std::string PartnerGoneText(std::string_view number, std::string_view partner);
// M5 (`sale` false: after a purchase was deleted) and M6: no document with the invoice.
inline constexpr std::string_view PartnerMissingCaption = "Uwaga !";
std::string PartnerMissingText(bool sale, std::string_view invoice, std::string_view number);
// M7 (after a purchase) and M8 (after a sale): the document found lies in another group.
inline constexpr std::string_view PartnerGroupCaption = "UWAGA ! - błędna grupa dowodu";
std::string PartnerGroupText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, std::string_view number, double deletedGross);
// M9 (after a purchase) and M10 (after a sale): the same gross; the question whether to unpost the one found.
inline constexpr std::string_view PartnerFoundCaption = "UWAGA - powiązany dokument - sprawdź";
std::string PartnerFoundText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, double foundGross, std::string_view number,
                             double deletedGross);
// M11 (after a purchase) and M12 (after a sale): another gross.
inline constexpr std::string_view PartnerGrossCaption = "UWAGA ! - błędne kwoty Brutto";
std::string PartnerGrossText(bool sale, std::string_view found, std::string_view foundDate, std::string_view invoice,
                             std::string_view contractor, double foundGross, std::string_view number,
                             double deletedGross);
