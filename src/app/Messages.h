// The message boxes of the program's windows. Each sets MessageCaption and MessageText of the program-wide
// state first, then shows them through the UI host, so that a window writes one line per message. Lines of a
// text are joined by "\r". ApplyPendingChanges writes a cached dataset's changes and shows what the table refused.
#pragma once

#include <string_view>

#include "ui/host.h"

namespace db {
class Dataset;
}

// A warning box: exclamation icon, OK.
void ShowWarning(std::string_view caption, std::string_view text);

// A notice: information icon, OK.
void ShowInformation(std::string_view caption, std::string_view text);

// A question with Yes and No and the given icon; true when the answer is Yes.
bool AskYesNo(std::string_view caption, std::string_view text, ui::Icon icon);

// Writes the pending changes of a cached dataset to its table. A change the table refuses, or a table that cannot
// be written, is shown in a warning naming the table and stays pending, so that the next apply (at the latest the
// close of the year) tries again. True when nothing is left pending; a closed dataset has nothing pending.
bool ApplyPendingChanges(db::Dataset& cds);
