// The Polish tax number (NIP) as a user types it: ten digits, of which the last is a check digit. The first
// nine digits are weighted 6, 5, 7, 2, 3, 4, 5, 6, 7; their sum modulo 11 is the tenth digit, and a sum giving
// 10 is never a NIP. Blanks and dashes between the digits do not count, nor does a leading "PL". An identifier
// that begins with another country's two letters is foreign and not checked here. Every audit file and
// e-statement sends the company's and the contractors' NIP to the tax office, so the registers warn about a
// NIP that fails, naming it; they never refuse it (foreign and historical records exist).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class NipCheck {
  Valid,            // ten digits with the right check digit
  Empty,            // nothing but blanks and dashes
  Foreign,          // begins with the two letters of another country
  Placeholder,      // zeros only: the default of a new record, no NIP
  Letters,          // letters (or other signs) among the digits
  WrongLength,      // digits only, but not ten of them
  CheckSumTen,      // the weighted sum gives 10: no NIP has it
  WrongCheckDigit,  // the tenth digit is not the weighted sum's
};

// The key of a NIP, by which two spellings of one NIP are the same NIP: capitals, without the blanks (a tab and a
// no-break blank too) and dashes it is written with, and without a leading "PL" before its digits ("PL
// 517-035-94-58", "517 035 94 58" and "5170359458" are 5170359458). Every other sign stays: the key of a foreign
// identifier or of a text that is no NIP ("DE811907980", "PLASTEX") is that text so cleaned. The check, the
// duplicate searches, the look-ups and the files that carry a NIP without separators all take it by this key.
std::string nipKey(std::string_view nip);

// The verdict of `nip` as typed (read by its key).
NipCheck checkNip(std::string_view nip);

// The warning of a NIP that fails the check or is the placeholder, naming it and, after it, `owner` (such as
// "kontrahenta o symbolu BUDMAX"; empty: nothing); nothing for a valid, empty or foreign NIP.
std::optional<std::string> nipWarning(std::string_view nip, std::string_view owner = {});

// The caption of that warning.
inline constexpr const char* NipWarningCaption = "Uwaga - błędny NIP !";

}  // namespace text
