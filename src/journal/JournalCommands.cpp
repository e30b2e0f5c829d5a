// src/journal's entries of the shell's command table.
#include "JournalCommands.h"

#include "CloneDocumentCommands.h"
#include "DocumentCommands.h"
#include "DocumentDeleteCommands.h"
#include "NewDocumentCommands.h"
#include "MainWindowSide.h"
#include "ShellEntryPoints.h"
#include "QJ_KlonujXX.h"
#include "QJ_NrRejMc.h"
#include "QJ_Rozrach_aktualiz.h"
#include "QJ_rozrach.h"
#include "qjPrzelew.h"
#include "qjPrzelewUS.h"
#include "qjSzablV.h"
#include "qjWybdz.h"

namespace {

// A document command of the main window's journal: `run` on the main window of the owner (MainWindowOf); nothing
// while there is none.
shell::Command OnMainWindow(void (*run)(MainWindowSide&)) {
  return [run](QWidget* owner) {
    if (MainWindowSide* frm = MainWindowOf(owner)) run(*frm);
  };
}

}  // namespace

void RegisterJournalCommands() {
  // The edit command belongs to the main window's journal: run from anywhere else it has nothing to open.
  shell::registerCommand(cmd::WprowadzBtnClick, [](QWidget* owner) {
    if (auto* frm = dynamic_cast<MainWindowSide*>(owner)) journal::WprowadzBtnClick(*frm);
  });
  // New, delete and clone: the journal's other document commands, for the main window's items and keys.
  for (const NewDocumentItem& item : NewDocumentItems()) {
    const int group = item.group;
    const shell::Command command = [group](QWidget* owner) {
      if (MainWindowSide* frm = MainWindowOf(owner)) NewDocumentItemClick(*frm, group);
    };
    shell::registerItem(item.item, command);
    shell::registerItem(item.handler, command);
  }
  for (const char* name : {"BtonNowyXX", "NowyKopiujClick"}) shell::registerItem(name, OnMainWindow(NowyKopiujClick));
  for (const char* name : {"BtonNowyKlonXX", "BtonNowyKlonXXClick"})
    shell::registerItem(name, OnMainWindow(BtonNowyKlonXXClick));
  shell::registerCommand(cmd::RibBtnUsunClick, OnMainWindow(RibBtnUsunClick));
  shell::registerCommand(cmd::DeleteLinkedDocuments, OnMainWindow(DeleteLinkedDocuments));
  shell::registerCommand(cmd::ShowTOPrzelNewH, [](QWidget* owner) { ShowTOPrzelNewH(owner); });
  shell::registerCommand(cmd::ShowTOPrzelUSH, [](QWidget* owner) { ShowTOPrzelUSH(owner); });
  // The settlement window, for the main window (F5, AccountSymbol "200-") and the document window (the line's
  // account) alike.
  shell::registerCommand(cmd::ShowTORozrach, [](QWidget* owner) { ShowTORozrach(owner); });
  shell::registerCommand(cmd::ShowTRozrachAktualO, [](QWidget* owner) { ShowTRozrachAktualO(owner); });
  shell::registerEntry(cmd::AskNewNumber, [](QWidget* owner, const NewNumberRequest& request) {
    return std::optional<NewNumberResult>(AskNewNumber(owner, request));
  });
  shell::registerCommand(cmd::ShowTNowyKlonHO, [](QWidget* owner) { ShowTNowyKlonHO(owner); });
  shell::registerCommand(cmd::ShowTOWybdzH, [](QWidget* owner) { ShowTOWybdzH(owner); });
  // The posting templates kept from the main window; the caller sets DocGroup 10 or 20.
  shell::registerCommand(cmd::ShowTOSzablH, [](QWidget* owner) { ShowTOSzablH(owner); });
}
