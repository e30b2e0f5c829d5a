// The new-document commands of the main window's journal: the items of the "&Nowy   <Ins>" menu (BtnNowy10 ...
// BtnNowy80), the month questions of a new document (ConfirmNewDocument), the creation of the header with its
// first empty posting line and its number in the company's numbering mode (CreateNewDocument, with the
// new-number dialog TODowRR2H in mode "1"), and the linked purchase that a new sale of an intra-community
// acquisition or import type makes. The rules and texts are plain code (NewDocument.h), the number and the month
// counters the numbering's (DocumentNumbering.h). The items reach the main window through the shell's command
// table (JournalCommands.cpp).
//
// These are the window edge of the numbering: they read the program-wide state and leave there what the
// document window (DocNumber, DocDate, DocGroup, DocGroupCaption, EditAllowed, NewDocument, LastLineNo,
// PostingIdCounter), the new-number dialog (InputText, RegisterCounter), the journal (the counters, LastDocNumber,
// LastDocDate) and the edit command's counter store read after them.
#pragma once

#include <span>

class MainWindowSide;

// An item of the "&Nowy   <Ins>" menu that makes a new document: its name, its handler's name and its group.
struct NewDocumentItem {
  const char* item;
  const char* handler;
  int group;
};
std::span<const NewDocumentItem> NewDocumentItems();

// A new-document item of `group`: DocGroupCaption and DocGroup of the group, then ConfirmNewDocument.
void NewDocumentItemClick(MainWindowSide& frm, int group);

// The new-document command for DocGroup: the month questions when the month has no document yet (only the
// opening balance in January), then CreateNewDocument and the edit command on the new document; the journal
// stands on DocNumber afterwards.
void ConfirmNewDocument(MainWindowSide& frm);

// Creates the new document of DocGroup (a working group 90..94: the linked purchase of the sale LinkedDocNumber,
// opened at once by the edit command): counters advanced, the number built (asked in TODowRR2H in mode "1"),
// the header and its first empty posting line appended. DocumentCreated tells whether it was; a refused or
// cancelled document leaves nothing behind.
void CreateNewDocument(MainWindowSide& frm);

// The sequence of the next number of DocGroup into InputText (and RegisterCounter in mode "1", read from
// NrRejMc.db of the year; a missing group row is created); at the limit 9999 the warning, and no increment.
void NextRegisterNumber();

// After the document window closed an editable new document in mode "1": the month counter of DocGroup in
// NrRejMc.db raised to RegisterCounter (never lowered; a missing row left alone).
void StoreNewDocumentCounter();
