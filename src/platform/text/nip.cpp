// The NIP: its key and its check digit.
#include "nip.h"

#include <array>

#include "polish.h"

namespace text {

namespace {

// Reduces a typed NIP to a key, classifies that key and words a failing verdict as a Polish
// warning. The warning asks the check and the check starts from the key, so every spelling with
// the same key gets the same verdict. The tests run from coarse to fine: country letters, digits
// only, length, zeros only, then the weighted sum. Each later test relies on the earlier ones, the
// sum above all, which indexes ten places and takes each for a digit.
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string nipKey(std::string_view nip) {
  std::string kept;
  kept.reserve(nip.size());
  for (std::size_t i = 0; i < nip.size(); ++i) {
    const char c = nip[i];
    if (c == ' ' || c == '\t' || c == '-') continue;
    // The blank is two bytes in UTF-8, so the extra step skips the second one. A C2 byte that ends
    // the text or begins another character is kept.
    if (c == '\xC2' && i + 1 < nip.size() && nip[i + 1] == '\xA0') {  // a no-break blank
      ++i;
      continue;
    }
    kept += c;
  }
  std::string key = upperPl(kept);
  // The digit test keeps "PLASTEX" whole while "PL517..." loses its prefix. It runs after the
  // capitals, so "pl517..." is cut as well.
  if (key.size() > 2 && key[0] == 'P' && key[1] == 'L' && key[2] >= '0' && key[2] <= '9') key.erase(0, 2);
  return key;
}

NipCheck checkNip(std::string_view nip) {
  const std::string key = nipKey(nip);
  if (key.empty()) return NipCheck::Empty;
  std::string_view rest = key;
  // Two letters first: a foreign identifier, or "PL" before something other than the digits of a NIP.
  if (rest.size() >= 2 && isAsciiLetter(rest[0]) && isAsciiLetter(rest[1])) {
    if (rest[0] != 'P' || rest[1] != 'L') return NipCheck::Foreign;
    // A "PL" still here has no digit after it, or nipKey would have cut it. "PLASTEX" goes on as
    // "ASTEX" and ends as Letters; "PL" alone leaves nothing and ends as WrongLength.
    rest.remove_prefix(2);
  }
  for (const char c : rest)
    if (c < '0' || c > '9') return NipCheck::Letters;
  if (rest.size() != 10) return NipCheck::WrongLength;
  if (rest.find_first_not_of('0') == std::string_view::npos) return NipCheck::Placeholder;
  static constexpr std::array<int, 9> weights{6, 5, 7, 2, 3, 4, 5, 6, 7};
  int sum = 0;
  // For 5170359458 the products are 30, 5, 49, 0, 9, 20, 45, 24 and 35; their sum 217 leaves 8
  // modulo 11, which is the tenth digit, so the number is Valid.
  for (std::size_t i = 0; i < weights.size(); ++i) sum += weights[i] * (rest[i] - '0');
  const int check = sum % 11;
  if (check == 10) return NipCheck::CheckSumTen;
  return check == rest[9] - '0' ? NipCheck::Valid : NipCheck::WrongCheckDigit;
}

std::optional<std::string> nipWarning(std::string_view nip, std::string_view owner) {
  const std::string named = "NIP : " + std::string(nip) + (owner.empty() ? "" : " " + std::string(owner));
  std::string what;
  switch (checkNip(nip)) {
    case NipCheck::Valid:
    case NipCheck::Empty:
    case NipCheck::Foreign: return std::nullopt;
    case NipCheck::Placeholder: what = "jest wartością domyślną (same zera), a nie numerem NIP."; break;
    case NipCheck::Letters: what = "zawiera znaki inne niż cyfry."; break;
    case NipCheck::WrongLength: what = "musi zawierać 10 znaków cyfrowych (bez -)."; break;
    case NipCheck::CheckSumTen:
      what = "nie jest poprawnym numerem NIP: suma kontrolna cyfr daje 10, czego żaden NIP nie ma.";
      break;
    case NipCheck::WrongCheckDigit: what = "ma błędną cyfrę kontrolną (ostatnią)."; break;
  }
  return named + "\r" + what + "\r\r" + "Pliki JPK i e-sprawozdania przekazują ten NIP do urzędu skarbowego." + "\r" +
         "- Popraw NIP lub pozostaw go, jeżeli jest to NIP zagraniczny lub historyczny.";
}

}  // namespace text
