// The program-wide variables by name, for scenario files: set one before a window starts, check one after.
// Texts are UTF-8; Booleans read and write "0" and "1"; whole numbers in decimal; numbers with a "." (a
// checked number matches when it is equal as a number, so "19" matches 19.0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// The variable's value as text, or nothing when there is no variable of that name.
std::optional<std::string> variableText(std::string_view name);

// Sets the variable; returns what went wrong (no such variable, a value of the wrong kind) or "".
std::string setVariable(std::string_view name, std::string_view value);

// "" when the variable holds `expected`; otherwise what it holds.
std::string checkVariable(std::string_view name, std::string_view expected);

}  // namespace scenario
