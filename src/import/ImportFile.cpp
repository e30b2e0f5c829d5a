// The import file's lines and the place of a bad input in the messages.
#include "ImportFile.h"

#include "sys/paths.h"

namespace imports {

std::vector<sys::TextLine> ReadImportFile(const std::string& path) {
  return sys::readTextLines(path, sys::Encoding::Detect);
}

bool IsEmptyImportFile(const std::vector<sys::TextLine>& lines) {
  for (const sys::TextLine& line : lines)
    if (line.text.find_first_not_of(" \t") != std::string::npos) return false;
  return true;
}

std::string EmptyFileMessage(const std::string& path) {
  return "Plik : " + sys::fileName(sys::toSlash(path)) +
         "\r\rBrak danych.\r-Plik jest pusty: brak zapisów w wybranym pliku.";
}

std::string AmountRefusedLine(std::string_view amount, text::AmountFault fault) {
  const bool noNumber = fault == text::AmountFault::None || fault == text::AmountFault::NotANumber;
  return "\"" + std::string(amount) + "\"" +
         (noNumber ? std::string(" nie jest poprawną liczbą.") : " : " + text::amountFaultText(fault));
}

std::string PlaceMessage(const InputPlace& place, std::string_view message) {
  std::string text = "Plik : " + sys::fileName(sys::toSlash(place.file));
  text += "\rWiersz : " + std::to_string(place.line) + "   Pole : " + place.field + "\r\r";
  text += message;
  return text;
}

}  // namespace imports
