// Fuzz target: the XML data packet loader. Any bytes are loaded as a packet twice - into a dataset that takes
// the packet's fields and into one of a fixed layout holding every field type. A load either succeeds or
// raises db::Error; a packet that loads is written again and must load again with the same fields (names
// included) and the same rows, since a packet never writes what it cannot read back (anything else ends the
// run: a finding).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "db/dataset.h"
#include "db/error.h"
#include "db/packet.h"

namespace {

std::string workFolder() {
  const char* shm = "/dev/shm";
  std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/qjp-fuzz-packet-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

std::vector<db::FieldDef> everyType() {
  using namespace db;
  return {autoinc("ID"), str("DOWOD", 15),     i16("KSIEGN"),       i32("NRTRANS"),
          flt("KWOTA"),  boolean("CHECKROZL"), memo("UWAGI", 3500), date("TerminDat")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = workFolder();
  const std::string in = folder + "/in.xml", out = folder + "/out.xml";
  std::ofstream(in, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (const bool fixedLayout : {false, true}) {
    db::Dataset loaded;
    if (fixedLayout) loaded.setFields(everyType());
    try {
      db::loadPacket(loaded, in);
    } catch (const db::Error&) {
      continue;  // refused with its message: as it should be
    }
    db::savePacket(loaded, out);  // a loaded packet is written without an error
    db::Dataset again;
    if (fixedLayout) again.setFields(everyType());
    db::loadPacket(again, out);  // and what was written loads again
    if (again.recordCount() != loaded.recordCount() || again.fieldCount() != loaded.fieldCount()) std::abort();
    for (int f = 0; f < loaded.fieldCount(); ++f)
      if (again.fields()[static_cast<std::size_t>(f)].name != loaded.fields()[static_cast<std::size_t>(f)].name)
        std::abort();
    for (int r = 0; r < loaded.rowCount(); ++r)
      for (int f = 0; f < loaded.fieldCount(); ++f) {
        const db::Value a = loaded.value(r, f), b = again.value(r, f);
        const bool bothNaN = a.kind() == db::Value::Kind::Float && b.kind() == db::Value::Kind::Float &&
                             std::isnan(a.asFloat()) && std::isnan(b.asFloat());
        if (!(a == b) && !bothNaN) std::abort();
      }
  }
  return 0;
}
