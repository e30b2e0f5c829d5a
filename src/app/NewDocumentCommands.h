// The main window's new-document commands: the items of the "&Nowy   <Ins>" menu (BtnNowy10 ... BtnNowy80), the
// month questions of a new document (ConfirmNewDocument), the creation of the header with its first empty
// posting line and its number in the company's numbering mode (CreateNewDocument, with the new-number dialog
// TODowRR2H in mode "1"), and the linked purchase that a new sale of an intra-community acquisition or import
// type makes. The rules and texts are plain code (NewDocument.h).
#pragma once

class QString;
class TfrmMain;

// Runs the new-document item `name` of the menu (BtnNowy10, RibNowy11, BtnNowy13 ... BtnNowy80): DocGroupCaption
// and DocGroup of its group, then ConfirmNewDocument. False when `name` is none of them.
bool RunNewDocumentCommand(TfrmMain& frm, const QString& name);

// The new-document command for DocGroup: the month questions when the month has no document yet (only the
// opening balance in January), then CreateNewDocument and the edit command on the new document; the journal
// stands on DocNumber afterwards.
void ConfirmNewDocument(TfrmMain& frm);

// Creates the new document of DocGroup (a working group 90..94: the linked purchase of the sale LinkedDocNumber,
// opened at once by the edit command): counters advanced, the number built (asked in TODowRR2H in mode "1"),
// the header and its first empty posting line appended. DocumentCreated tells whether it was; a refused or
// cancelled document leaves nothing behind.
void CreateNewDocument(TfrmMain& frm);

// The sequence of the next number of DocGroup into InputText (and RegisterCounter in mode "1", read from
// NrRejMc.db of the year; a missing group row is created); at the limit 9999 the warning, and no increment.
void NextRegisterNumber();

// After the document window closed an editable new document in mode "1": the month counter of DocGroup in
// NrRejMc.db raised to RegisterCounter (never lowered; a missing row left alone).
void StoreNewDocumentCounter();
