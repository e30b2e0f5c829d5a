// Fuzz target: the parameter file Par_dll.XML as every window and add-on loads it. Any bytes are loaded as the
// file; a load either gives the record or says there is none, or raises db::Error. A record loaded has exactly
// the record's fields in their order and types, finite numbers, and reads back the same after the program saves
// it again (anything else ends the run: a finding).
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ParDll.h"
#include "db/dataset.h"
#include "db/error.h"

namespace {

std::string workFolder() {
  const char* shm = "/dev/shm";
  std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/qjp-fuzz-par-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = workFolder();
  static const std::string again = [] {
    const std::string f = folder + "/again";
    if (::mkdir(f.c_str(), 0700) != 0) std::abort();
    return f;
  }();
  std::ofstream(ParDllPath(folder), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  db::Dataset cdsDll;
  try {
    if (!LoadParDll(cdsDll, folder)) {
      require(!cdsDll.isOpen());
      return 0;
    }
  } catch (const db::Error&) {
    require(!cdsDll.isOpen());
    return 0;  // refused with its message: as it should be
  }
  const std::vector<db::FieldDef>& fields = ParDllFields();
  require(cdsDll.fieldCount() == static_cast<int>(fields.size()));
  std::vector<db::Value> loaded;
  for (int i = 0; i < cdsDll.fieldCount(); ++i) {
    const db::FieldDef& f = cdsDll.fields()[static_cast<std::size_t>(i)];
    require(f.name == fields[i].name && f.type == fields[i].type);
    const db::Value v = cdsDll.field(i);
    if (fields[i].type == db::FieldType::Float && !v.isNull()) require(std::isfinite(v.asFloat()));
    loaded.push_back(v);
  }
  // Saved by the program and loaded again: the same record.
  cdsDll.edit();
  SaveParDll(cdsDll, again);
  db::Dataset back;
  require(LoadParDll(back, again));
  for (int i = 0; i < back.fieldCount(); ++i) require(back.field(i) == loaded[static_cast<std::size_t>(i)]);
  return 0;
}
