// Message boxes through the program-wide message variables.
#include "Messages.h"

#include "db/dataset.h"
#include "qjTyp.h"

namespace {

ui::Answer show(ui::Icon icon, ui::Buttons buttons, std::string_view caption, std::string_view text) {
  // The program-wide copies are set before the box opens, and the box is given those copies, not
  // the arguments.
  qj.MessageCaption = caption;
  qj.MessageText = text;
  return ui::host().message(icon, buttons, qj.MessageCaption, qj.MessageText);
}

}  // namespace

void ShowWarning(std::string_view caption, std::string_view text) {
  show(ui::Icon::Warning, ui::Buttons::Ok, caption, text);
}

void ShowInformation(std::string_view caption, std::string_view text) {
  show(ui::Icon::Information, ui::Buttons::Ok, caption, text);
}

bool AskYesNo(std::string_view caption, std::string_view text, ui::Icon icon) {
  // Any answer other than Yes counts as a refusal.
  return show(icon, ui::Buttons::YesNo, caption, text) == ui::Answer::Yes;
}

bool ApplyPendingChanges(db::Dataset& cds) {
  // The open check comes first, so a closed dataset is never asked for its change count.
  if (!cds.isOpen() || cds.changeCount() == 0) return true;
  const std::string file = cds.tableFile();
  try {
    // Row refusals arrive through this callback, one warning per call; a thrown db::Error is
    // caught below instead.
    cds.applyUpdates(-1, [&](const db::Error& e) {
      ShowWarning("Uwaga !", std::string(e.what()) + "\r\rZmiana nie została zapisana w zbiorze " + file + ".");
    });
  } catch (const db::Error& e) {
    // The table could not be written at all: shown, and every change stays pending.
    ShowWarning("Uwaga !", std::string(e.what()) + "\r\rZmiany nie zostały zapisane w zbiorze " + file + ".");
  }
  // Both failure paths end in this recount: with three changes pending and one refused, one
  // remains and the result is false.
  return cds.changeCount() == 0;
}
