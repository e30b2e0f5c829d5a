// src/import's entries of the shell's command table: the statement staging windows the document window's import
// button opens (bank 30, exchange differences 40, cash 60), each created with the document window as owner,
// shown modally unless its creation ended with Cancel, and released; the contractor CSV import the contractor
// register runs, the keyed-text document import the main window's "Import z programów" opens and the invoice
// staging window of its two invoice commands (DocGroup 10 or 20), in the same way.
// The other reading windows of delimited files have no entry of their own: the windows that open them are in this
// folder.
#include "ImportCommands.h"

#include "ShellEntryPoints.h"
#include "TBankImpO.h"
#include "TImpKontrahHO.h"
#include "TImport1020HO.h"
#include "TKasaImpO.h"
#include "TNbpO.h"
#include "TOImportH.h"
#include "ui/host.h"

namespace {

template <class Window>
void ShowUnlessCancelled(QWidget* owner) {
  auto window = ui::create<Window>(owner);
  if (window->modalResult() != ui::mrCancel) ui::host().showModal(*window);
}

}  // namespace

void RegisterImportCommands() {
  shell::registerCommand(cmd::ShowTBankImpO, [](QWidget* owner) { ShowUnlessCancelled<TBankImpO>(owner); });
  shell::registerCommand(cmd::ShowTNbpO, [](QWidget* owner) { ShowUnlessCancelled<TNbpO>(owner); });
  shell::registerCommand(cmd::ShowTKasaImpO, [](QWidget* owner) { ShowUnlessCancelled<TKasaImpO>(owner); });
  shell::registerCommand(cmd::RunTImpKontrahHO, [](QWidget* owner) { ShowUnlessCancelled<TImpKontrahHO>(owner); });
  shell::registerCommand(cmd::ShowTOImportH, [](QWidget* owner) { ShowUnlessCancelled<TOImportH>(owner); });
  shell::registerCommand(cmd::ShowTImport1020HO, [](QWidget* owner) { ShowUnlessCancelled<TImport1020HO>(owner); });
}
