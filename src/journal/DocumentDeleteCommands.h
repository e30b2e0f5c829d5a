// The main window's deletion of documents: the delete command of the ribbon ("&Usuń           <Del> ") and of
// the journal grid's context menu ("Usuń dokument"), and the Del key of the journal grid, which knows the two
// members of a linked pair (a sale of an intra-community acquisition or import type and its linked purchase):
// it deletes the purchase and then its sale, sends the user from the sale to its purchase first, and, when the
// pair's row of Dok_wewn.db is missing, looks for the other member by contractor and invoice number and offers
// to unpost it. The rules and texts are plain code (DocumentDelete.h). The commands reach the main window through
// the shell's command table (RibBtnUsunClick, DeleteLinkedDocuments; JournalCommands.cpp). They are the
// deletion's window edge: they read the current header through SnapshotCurrentHeader and leave the journal's
// counters NrlpDataCounter and NrlpCounter (the next new document numbers from them) and LinkedDocNumber.
#pragma once

class MainWindowSide;

// The user confirmed a deletion within the current delete command (the ribbon's, the menu's or the Del key's):
// a second deletion of the same command does not ask again.
bool DeleteConfirmed();
void SetDeleteConfirmed(bool confirmed);

// The delete operation on the current document of the journal: refused for a posted document, the opening
// balance and a document holding postings (with their warnings); asked while DeleteConfirmed is not set; then
// the header, its empty starting line, its invoice and internal-document rows and the month counter that its
// number holds go in one write, the journal's counters are given back when it was the last document, and the
// renumbering is advised when it was not. True when the document was deleted.
bool DeleteCurrentDocument(MainWindowSide& frm);

// The ribbon's and the context menu's delete: DeleteConfirmed cleared, then the delete operation.
void RibBtnUsunClick(MainWindowSide& frm);

// The Del key of the journal grid: an ordinary document is deleted by the delete operation; a linked purchase is
// deleted with its sale; a linked sale is refused and its purchase unposted and opened instead; a member whose
// pair row is missing is deleted after its own question, then the other member is looked for and offered to be
// unposted.
void DeleteLinkedDocuments(MainWindowSide& frm);
