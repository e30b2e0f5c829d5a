// The deletion commands of the main window's journal: the delete operation and the Del key's handling of linked
// pairs.
#include "DocumentDeleteCommands.h"

#include <QTreeView>
#include <optional>
#include <string>

#include "CompanyYear.h"
#include "DocumentCommands.h"
#include "DocumentDelete.h"
#include "DocumentRecords.h"
#include "Messages.h"
#include "NewDocument.h"
#include "MainWindowSide.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "qjTyp.h"

namespace {

bool deleteConfirmed = false;

void FocusJournal(MainWindowSide& frm) { frm.FocusJournal(); }

// The current header of the journal is posted.
bool Posted(const db::Dataset& headers) {
  const HeaderFields f(headers);
  return DocumentHeader(headers, f).posted();
}

// The document is gone from the journal (every header of the year, whatever the list shows).
bool Gone(const std::string& number) { return !FindDocumentNumber(DM->cdsNotyRejT, number).has_value(); }

// The pair row of Dok_wewn.db whose `keyField` is `number`: its `otherField` (the other member's number).
std::optional<std::string> PairRowOf(const char* keyField, const std::string& number, const char* otherField) {
  db::Dataset& internal = DM->cdsDok_wewnT;
  if (!internal.isOpen() || number.empty()) return std::nullopt;
  db::Dataset rows;
  rows.cloneCursor(internal);
  if (!rows.locate(keyField, db::Value(number))) return std::nullopt;
  if (rows.field(keyField).asString() != number) return std::nullopt;
  return rows.field(otherField).asString();
}

// A deletion checked and confirmed, waiting for its write: the document, and its numbers in the journal.
struct PendingDeletion {
  DocumentDeletion document;
  long long nrlpData = 0, nrlp = 0;
};

// The delete operation's checks and question on the current header: the deletion to write, or nothing when the
// document may not be deleted or the question was answered No (said; the journal focused).
std::optional<PendingDeletion> PrepareDeletion(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (qj.CriticalDataFlag || !frm.itemEnabled("RibBtnUsun") || !headers.isOpen()) {
    FocusJournal(frm);
    return std::nullopt;
  }
  frm.SnapshotCurrentHeader();
  const std::string number = qj.DocNumber;
  if (number.empty() || Posted(headers)) {
    ShowWarning(DocumentDeleteCaption, PostedDeleteText);
    FocusJournal(frm);
    return std::nullopt;
  }
  if (number.rfind("00", 0) == 0) {
    ShowWarning(DocumentDeleteCaption, OpeningBalanceDeleteText);
    FocusJournal(frm);
    return std::nullopt;
  }
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.isOpen() && lines.editing()) lines.post();
  const LinesState state = LinesStateOf(lines);
  if (state == LinesState::SettlementLinked) ShowWarning(DocumentDeleteCaption, SettlementLinkDeleteText);
  if (state == LinesState::SettlementLinked || state == LinesState::Filled) {
    ShowWarning(LinesRemainCaption, LinesRemainText);
    FocusJournal(frm);
    return std::nullopt;
  }
  // Asked before anything is touched: No leaves the document with its starting line.
  if (!DeleteConfirmed()) {
    if (!AskYesNo(DocumentDeleteCaption, DeleteQuestionText(number), ui::Icon::Warning)) {
      FocusJournal(frm);
      return std::nullopt;
    }
    SetDeleteConfirmed(true);
  }
  // Changes made earlier go first, on their own: the deletion's write holds the deletion alone.
  for (db::Dataset* ds : {&headers, &lines, &DM->cdsFakt_kontrahT, &DM->cdsDok_wewnT}) {
    if (ds->isOpen() && ds->editing()) ds->post();
    if (!ApplyPendingChanges(*ds)) {
      FocusJournal(frm);
      return std::nullopt;
    }
  }
  if (!headers.locate("DOWOD", db::Value(number))) {
    FocusJournal(frm);
    return std::nullopt;
  }
  const HeaderFields f(headers);
  PendingDeletion d;
  d.nrlpData = DocumentHeader(headers, f).nrlpData();
  d.nrlp = DocumentHeader(headers, f).nrlp();
  try {
    d.document = DeletionOf(headers, lines, MonthCounterToLower(YearFolderPath(), qj.NumberingMode, number));
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !", DeleteFailedText(e.what()));
    FocusJournal(frm);
    return std::nullopt;
  }
  return d;
}

// Writes the deletions together - all of them or none - and gives their numbers back to the journal's counters.
bool WriteDeletions(MainWindowSide& frm, const std::vector<PendingDeletion>& deletions) {
  db::Dataset& headers = DM->cdsNotyRejT;
  std::vector<DocumentDeletion> documents;
  for (const PendingDeletion& d : deletions) documents.push_back(d.document);
  try {
    DeleteDocumentsWhole(YearFolderPath(), headers, DM->cdsNotyT, DM->cdsFakt_kontrahT, DM->cdsDok_wewnT, documents);
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !", DeleteFailedText(e.what()));
    FocusJournal(frm);
    return false;
  }
  bool renumber = false;
  for (const PendingDeletion& d : deletions) {
    const JournalCounters after = CountersAfterDelete({qj.NrlpDataCounter, qj.NrlpCounter}, d.nrlpData, d.nrlp);
    qj.NrlpDataCounter = after.nrlpData;
    qj.NrlpCounter = after.nrlp;
    renumber = renumber || RenumberingAdvised(d.nrlpData, qj.NrlpDataCounter);
  }
  headers.locate("NRLPDATA", db::Value(std::max(0LL, deletions.back().nrlpData - 1)));
  if (renumber) ShowWarning(DocumentDeleteCaption, RenumberAdviceText);
  FocusJournal(frm);
  return true;
}

// What the Del key keeps of the document it deletes, for the search of its partner.
struct Deleted {
  LinkedRole role;
  std::string number, invoice, contractor;
  double gross;
};

// After a member of a pair without its pair row was deleted: the first document of the journal list with its
// contractor and invoice, checked by group and gross; one with the same gross is offered to be unposted (it is
// never deleted here).
void SearchPartner(MainWindowSide& frm, const Deleted& d) {
  db::Dataset& headers = DM->cdsNotyRejT;
  const bool sale = d.role == LinkedRole::Sale;
  std::optional<std::pair<std::string, std::string>> found;
  const int dowod = headers.fieldIndex("DOWOD"), datad = headers.fieldIndex("DATAD");
  const int contractor = headers.fieldIndex("DSYMBOLKL"), invoice = headers.fieldIndex("DFAKTZ");
  for (int row = 0; row < headers.rowCount() && !found; ++row)
    if (headers.value(row, contractor).asString() == d.contractor &&
        headers.value(row, invoice).asString() == d.invoice)
      found.emplace(headers.value(row, dowod).asString(), headers.value(row, datad).asString());
  if (!found) {
    ShowWarning(PartnerMissingCaption, PartnerMissingText(sale, d.invoice, d.number));
    return;
  }
  const auto& [number, date] = *found;
  if (!ExpectedPartnerGroup(d.role, number)) {
    ShowWarning(PartnerGroupCaption, PartnerGroupText(sale, number, date, d.invoice, d.contractor, d.number, d.gross));
    return;
  }
  if (!headers.locate("DOWOD", db::Value(number))) {
    SignalBeep();
    return;
  }
  const HeaderFields f(headers);
  const DocumentHeader partner(headers, f);
  const double gross = sale ? PurchaseGross(partner) : SaleGross(partner);
  if (!GrossMatches(gross, d.gross)) {
    ShowWarning(PartnerGrossCaption,
                PartnerGrossText(sale, number, date, d.invoice, d.contractor, gross, d.number, d.gross));
    return;
  }
  if (AskYesNo(PartnerFoundCaption,
               PartnerFoundText(sale, number, date, d.invoice, d.contractor, gross, d.number, d.gross),
               ui::Icon::Error)) {
    if (Posted(headers)) frm.OdznaczBtnClick();
  } else {
    SignalBeep();
  }
}

// A linked purchase: with its pair row, deleted together with its sale in one write (one question); without it,
// deleted after the warning and the delete operation's own question, then its sale looked for.
void DeleteLinkedPurchase(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  const HeaderFields f(headers);
  const DocumentHeader current(headers, f);
  const Deleted d{LinkedRole::Purchase, qj.DocNumber, current.invoice(), current.contractor(), PurchaseGross(current)};
  if (const std::optional<std::string> sale = PairRowOf("DowodWewn", d.number, "Dowod")) {
    qj.LinkedDocNumber = *sale;
    if (Gone(*sale)) {
      // A pair left half deleted (its sale gone): said, and the purchase goes alone with its pair row, which
      // names the sale.
      ShowWarning(SaleOfPairCaption, PartnerGoneText(d.number, *sale));
      if (std::optional<PendingDeletion> purchase = PrepareDeletion(frm)) {
        purchase->document.withPairRow = true;
        WriteDeletions(frm, {*purchase});
      }
      return;
    }
    // The purchase and its sale go in one write: the purchase's checks and question, the sale unposted, then the
    // sale's checks. A sale that may not go is refused with its own message and the purchase goes alone.
    const std::optional<PendingDeletion> purchase = PrepareDeletion(frm);
    if (!purchase) return;
    if (!headers.locate("DOWOD", db::Value(*sale))) {
      WriteDeletions(frm, {*purchase});
      SignalBeep();
      return;
    }
    if (Posted(headers)) frm.OdznaczBtnClick();
    const std::optional<PendingDeletion> saleDeletion = PrepareDeletion(frm);
    if (!saleDeletion) {
      WriteDeletions(frm, {*purchase});
      return;
    }
    if (WriteDeletions(frm, {*purchase, *saleDeletion}))
      ShowWarning(PairDeletedCaption, PairDeletedText(d.number, *sale));
    return;
  }
  if (!AskYesNo(MissingPairCaption, MissingPairText(false, d.number, d.invoice, d.contractor), ui::Icon::Error)) return;
  if (Posted(headers)) frm.OdznaczBtnClick();
  const bool deleted = DeleteCurrentDocument(frm) && Gone(d.number);
  if (deleted && !d.invoice.empty() && DeleteConfirmed()) SearchPartner(frm, d);
}

// A linked sale: with its pair row, the purchase is unposted and opened (the sale stays); without it, deleted
// after the warning (which stands for the delete operation's question), then its purchase looked for.
void DeleteLinkedSale(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  const HeaderFields f(headers);
  const DocumentHeader current(headers, f);
  const Deleted d{LinkedRole::Sale, qj.DocNumber, current.invoice(), current.contractor(), SaleGross(current)};
  if (const std::optional<std::string> purchase = PairRowOf("Dowod", d.number, "DowodWewn")) {
    qj.LinkedDocNumber = *purchase;
    if (Gone(*purchase)) {
      // A pair left half deleted (its purchase gone): said, and the sale goes alone, its pair row with it.
      ShowWarning(SaleOfPairCaption, PartnerGoneText(d.number, *purchase));
      if (Posted(headers)) frm.OdznaczBtnClick();
      DeleteCurrentDocument(frm);
      return;
    }
    if (!headers.locate("DOWOD", db::Value(*purchase))) return;
    if (Posted(headers)) frm.OdznaczBtnClick();
    ShowWarning(SaleOfPairCaption, SaleOfPairText(d.number, *purchase));
    journal::WprowadzBtnClick(frm);
    return;
  }
  if (!AskYesNo(MissingPairCaption, MissingPairText(true, d.number, d.invoice, d.contractor), ui::Icon::Error)) return;
  if (Posted(headers)) frm.OdznaczBtnClick();
  SetDeleteConfirmed(true);
  const bool deleted = DeleteCurrentDocument(frm) && Gone(d.number);
  if (deleted && !d.invoice.empty()) SearchPartner(frm, d);
}

}  // namespace

bool DeleteConfirmed() { return deleteConfirmed; }
void SetDeleteConfirmed(bool confirmed) { deleteConfirmed = confirmed; }

bool DeleteCurrentDocument(MainWindowSide& frm) {
  const std::optional<PendingDeletion> d = PrepareDeletion(frm);
  return d && WriteDeletions(frm, {*d});
}

void RibBtnUsunClick(MainWindowSide& frm) {
  SetDeleteConfirmed(false);
  DeleteCurrentDocument(frm);
}

void DeleteLinkedDocuments(MainWindowSide& frm) {
  SetDeleteConfirmed(false);
  db::Dataset& headers = DM->cdsNotyRejT;
  if (qj.CriticalDataFlag || !frm.itemEnabled("RibBtnUsun") || !headers.isOpen()) {
    FocusJournal(frm);
    return;
  }
  frm.SnapshotCurrentHeader();
  switch (LinkedRoleOf(qj.DocNumber.empty() ? std::string() : qj.DocSaleType, qj.DocNumber)) {
    case LinkedRole::Ordinary: DeleteCurrentDocument(frm); break;
    case LinkedRole::Purchase: DeleteLinkedPurchase(frm); break;
    case LinkedRole::Sale: DeleteLinkedSale(frm); break;
  }
  FocusJournal(frm);
}
