// The print dispatcher. The codes whose printout is a window of another folder reach it through its entry of the
// shell's command table; the journal printouts and the steps before and after each code come with them.
#include "PrintDispatcher.h"

#include "ShellEntryPoints.h"
#include "qjTyp.h"

namespace {

// The window each code opens.
const shell::Entry* WindowOfCode(int code) {
  switch (code) {
    case 150:
    case 152:
    case 154:
    case 158:
    case 252:
    case 253: return &cmd::ShowTOAnalitH;
    case 156:
    case 157: return &cmd::ShowTODrukMH;
    case 200: return &cmd::ShowTOrzisKdr201d;
    case 201: return &cmd::ShowTOrzisPdr201;
    case 209: return &cmd::ShowTOrachwyn201c;
    case 212: return &cmd::ShowTOrzisMDG;
    case 213: return &cmd::ShowTOrzisOND;
    default: return nullptr;
  }
}

}  // namespace

void RunPrintCode(QWidget* owner) {
  if (const shell::Entry* window = WindowOfCode(qj.PrintCode)) shell::run(*window, owner);
}
