// The message boxes of the program's windows. Each sets MessageCaption and MessageText of the program-wide
// state first, then shows them through the UI host, so that a window writes one line per message. Lines of a
// text are joined by "\r".
#pragma once

#include <string_view>

#include "ui/host.h"

// A warning box: exclamation icon, OK.
void ShowWarning(std::string_view caption, std::string_view text);

// A notice: information icon, OK.
void ShowInformation(std::string_view caption, std::string_view text);

// A question with Yes and No and the given icon; true when the answer is Yes.
bool AskYesNo(std::string_view caption, std::string_view text, ui::Icon icon);
