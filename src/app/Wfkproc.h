// Shared text, number and date helpers that every subsystem calls: rounding of amounts, fixed-width number
// texts, the grouped amount text of printouts, the amount in words of vouchers and transfer forms, character
// filters, padding, the folding of Polish letters, the beep, and the number of days of a month. Callers rely on
// their exact output (widths, blanks, separators). Character positions and lengths count characters, not bytes.
// Non-finite amounts never crash a helper: they round to themselves and print as "Nan", "+Inf" or "-Inf".
#pragma once

#include <string>
#include <string_view>

// Str(n : width): n right-aligned in at least `width` characters.
std::string IntToFixed(long long n, int width);

// Exactly n characters: the text followed by blanks, cut to n.
std::string PadRightFixed(std::string_view text, int n);

// The text with ch added in front (PadLeftWith) or appended (PadRightWith) until it is at least `width` long.
std::string PadLeftWith(std::string_view text, int width, std::string_view ch);
std::string PadRightWith(std::string_view text, int width, std::string_view ch);

// Str(x : width : decimals).
std::string FloatToFixed(int width, int decimals, double x);

// Fifteen characters, digit groups of three separated by blanks and a decimal comma, for
// -99999999.99 <= x <= 999999999.99 ("1 234 567,89" after three blanks); outside that range Str(x : 15 : 2).
std::string FormatAmountGrouped(double x);

// x rounded to a multiple of 10 to the power n, halves away from zero (n = -2 rounds to cents).
// Exact for every amount a company can have: no 32-bit overflow.
double RoundAmount(int n, double x);

std::string StripSpaces(std::string_view text);
std::string StripSpacesAndDashes(std::string_view text);

// The first "," replaced by "." (later commas stay).
std::string CommaToDot(std::string_view text);

// The text without any character equal to c1, c2 or c3 (each one character; an empty one matches nothing).
std::string DropChars(std::string_view text, std::string_view c1, std::string_view c2, std::string_view c3);

// Only "0".."9", ",", "-" and "." of the text, in order.
std::string KeepNumericChars(std::string_view text);

// Upper-cased, Polish letters replaced by their Latin base letters ("Łódź" -> "LODZ").
std::string FoldPolishToAscii(std::string_view text);

// Upper-cased with the Polish letters.
std::string UpperCasePolish(std::string_view text);

// A message beep.
void SignalBeep();

// The amount in words of vouchers and transfer forms: language 0 Polish, 1 English, any other value no words;
// then " " + currency + " " + cents + "/100". The sign is not spoken.
std::string AmountInWords(std::string_view currency, int language, double x);

// Sets DaysInMonthText: "30" for months 4, 6, 9, 11; for month 2 "29" in a Gregorian leap year, else "28";
// "31" for every other month number (also outside 1..12). The text form takes the month and year as typed
// (a text that is not a number counts as 0).
void DaysInMonth(int month, int year);
void DaysInMonth(std::string_view month, std::string_view year);
