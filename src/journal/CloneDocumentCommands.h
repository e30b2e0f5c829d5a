// The main window's two clone commands of the "&Nowy   <Ins>" menu: the current posted document added to the
// clone list ("&KLON-  ...", BtonNowyKlonXX) and a new document made from the clone list ("&XX-  ...",
// BtonNowyXX), opened in the document window. The rules and texts are plain code (CloneCommands.h), the clone
// list window is QJ_KlonujXX.h. The items reach the main window through the shell's command table
// (JournalCommands.cpp). They leave what the clone list reads (LinkedDocNumber, DocContractorSymbol, DocDate,
// NewDocument) and, for a document made, LastDocNumber and LastDocDate, which the close of the year stores.
#pragma once

class MainWindowSide;

// New document from the clone list: the list shown; a document it made is opened in the document window and
// becomes LastDocNumber/LastDocDate when it is the latest. The journal's grid has the focus afterwards.
void NowyKopiujClick(MainWindowSide& frm);

// The current posted document added to the clone list (an unposted one, the opening balance or a number already
// listed refused with their warnings), then the clone list shown; a document made there is not opened.
void BtonNowyKlonXXClick(MainWindowSide& frm);
