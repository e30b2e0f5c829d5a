// The import file's lines and the place of a bad input in the messages.
#include "ImportFile.h"

#include "sys/paths.h"

namespace imports {

std::vector<sys::TextLine> ReadImportFile(const std::string& path) {
  return sys::readTextLines(path, sys::Encoding::Detect);
}

std::string PlaceMessage(const InputPlace& place, std::string_view message) {
  std::string text = "Plik : " + sys::fileName(sys::toSlash(place.file));
  text += "\rWiersz : " + std::to_string(place.line) + "   Pole : " + place.field + "\r\r";
  text += message;
  return text;
}

}  // namespace imports
