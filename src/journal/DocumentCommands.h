// The edit command of the journal (Enter and a double click in the journal grid, "&Edytuj         <Enter>",
// "Popraw dokument"), which prepares the current header, opens the document window over the main window and puts
// the journal back onto the document afterwards. The journal's other document commands stand beside it: new
// documents (NewDocumentCommands.h), the deletion (DocumentDeleteCommands.h) and the clones
// (CloneDocumentCommands.h); they call each other directly, and the main window reaches them all through the
// shell's command table (JournalCommands.cpp).
#pragma once

class MainWindowSide;

namespace journal {

// Opens the current document of the journal in the document window (nothing while the critical-data flag is
// set), then refreshes the journal's month list and makes the document current again.
void WprowadzBtnClick(MainWindowSide& frm);

}  // namespace journal
