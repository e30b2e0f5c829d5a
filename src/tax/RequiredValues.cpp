// The check of a file's required values and the message of a file written with gaps.
#include "RequiredValues.h"

#include <algorithm>

#include "text/strings.h"

namespace {

// Equality compares caption, detail and place, so the two "Poczta" boxes of the company stay
// separate entries, while a box named twice is kept once, at its first position.
void Name(std::vector<ValueBox>& missing, const ValueBox& box) {
  if (std::find(missing.begin(), missing.end(), box) == missing.end()) missing.push_back(box);
}

// One line of the list.
std::string BoxLine(const ValueBox& box) { return "- " + ValueBoxText(box); }

}  // namespace

std::string ValueBoxText(const ValueBox& box) {
  std::string text = "\"" + std::string(box.caption) + "\"";
  if (!box.detail.empty()) text += " (" + std::string(box.detail) + ")";
  return text + "  :  " + std::string(box.place);
}

// An empty value and "--" both give npos and name the box; one other character, as in "0-", is
// enough to pass.
void RequiredValues::Text(std::string_view value, const ValueBox& box) {
  if (value.find_first_not_of(" \t\r\n-_") == std::string_view::npos) Name(missing_, box);
}

void RequiredValues::Nip(std::string_view digits, const ValueBox& box) {
  if (!IsSchemaNip(digits)) Name(missing_, box);
}

// The length is tested first, which makes the indexing below valid. After the first digit only two
// zeros together refuse: "1012345678" passes, "1002345678" does not. No check digit is computed.
bool IsSchemaNip(std::string_view d) {
  if (d.size() != 10 || !std::all_of(d.begin(), d.end(), [](char c) { return text::isDigit(c); })) return false;
  return d[0] != '0' && !(d[1] == '0' && d[2] == '0');
}

std::string RequiredValuesCaption(std::string_view kind) {
  return "Uwaga - brak danych wymaganych w pliku " + std::string(kind) + " !";
}

// Complete() is not consulted here: with no box missing, the heading of the list would still
// appear above an empty list.
std::string RequiredValuesText(const RequiredValues& values, std::string_view folder, std::string_view fileName,
                               std::string_view again) {
  // Every box line brings its own line end, and the whole list then goes into the message as a
  // single item.
  std::string boxes;
  for (const ValueBox& box : values.Missing()) boxes += BoxLine(box) + text::CR;
  return text::messageLines({"Lokalizacja : ", folder, "", "Plik o nazwie :  ", fileName, "",
                             "Brak danych wymaganych w pliku :", boxes,
                             "Plik zostanie odrzucony podczas weryfikacji, dopóki te pola nie zostaną",
                             "uzupełnione, a plik utworzony ponownie. Nie wysyłaj tego pliku.", "",
                             "- Zakończ pracę tego modułu", "- Uzupełnij wymienione pola", "- " + std::string(again)});
}
