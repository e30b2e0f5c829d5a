// Fuzz target: the business-register client's reading of a reply. Any bytes are taken as a reply body the way
// the client takes one (invalid UTF-8 replaced), the search and full-report result lists are cut out of it
// and decoded, and the result record is filled from them. Nothing may crash or throw.
#include <cstdint>
#include <string>

#include "QJ_GUS.h"
#include "text/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply = text::validUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  ClearGusResults();
  TGUSData found;
  found.Apply(TGUSController::ExtractResult(reply, "DaneSzukajResult"));
  for (const char* prefix : {"praw", "fiz", "lokfiz", "lokpraw"})
    found.Apply2(TGUSController::ExtractResult(reply, "DanePobierzPelnyRaportResult"), prefix);
  ClearGusResults();
  return 0;
}
