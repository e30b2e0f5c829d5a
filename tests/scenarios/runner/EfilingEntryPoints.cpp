// The scenario lines of the e-statement files: a written statement validated against its official schema, and
// a file remembered (its bytes and modification time) so that a later line can prove that nothing touched it, and
// the number of addresses handed to the desktop's shell (a question answered No opens none).
#include <filesystem>
#include <map>

#include "Runner.h"
#include "XmlSchema.h"
#include "sys/files.h"
#include "ui/scripthost.h"

namespace scenario {

namespace {

struct Remembered {
  std::string bytes;
  std::filesystem::file_time_type modified;
};

std::map<std::string, Remembered>& remembered() {
  static std::map<std::string, Remembered> files;
  return files;
}

std::string pathIn(const Context& c, const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : c.programFolder + "/" + path;
}

}  // namespace

void registerEfilingEntryPoints() {
  // The file validates against SCHEMA of data/schemas/SET (xmllint --nonet, the set's catalog); without SET, of
  // the e-statements' eSprawozdania_v1-2.
  addCommand("expect-xml-valid", "expect-xml-valid PATH SCHEMA [SET]", [](const Args& a, Context& c) -> std::string {
    if (a.size() != 2) a.expectCount(3);
    const std::string path = pathIn(c, a.text(0));
    if (!std::filesystem::is_regular_file(path)) return a.text(0) + " does not exist";
    const std::string set = a.size() == 3 ? a.text(2) : "eSprawozdania_v1-2";
    const std::string errors = SchemaErrors(path, SchemaFolder(set), a.text(1));
    return errors.empty() ? "" : a.text(0) + " does not validate: " + errors;
  });
  // Keeps the file's bytes and modification time for expect-file-unchanged.
  addCommand("remember-file", "remember-file PATH", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const std::string path = pathIn(c, a.text(0));
    if (!std::filesystem::is_regular_file(path)) return a.text(0) + " does not exist";
    remembered()[path] = {sys::readFileBytes(path), std::filesystem::last_write_time(path)};
    return "";
  });
  addCommand("expect-file-unchanged", "expect-file-unchanged PATH", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    const std::string path = pathIn(c, a.text(0));
    const auto it = remembered().find(path);
    if (it == remembered().end()) return a.text(0) + " was not remembered";
    if (!std::filesystem::is_regular_file(path)) return a.text(0) + " is gone";
    if (sys::readFileBytes(path) != it->second.bytes) return a.text(0) + " has other bytes";
    if (std::filesystem::last_write_time(path) != it->second.modified) return a.text(0) + " was written again";
    return "";
  });
  addCommand("expect-shell-opens", "expect-shell-opens N", [](const Args& a, Context& c) -> std::string {
    a.expectCount(1);
    int opened = 0;
    for (const std::string& line : c.host.shown())
      if (line.rfind("shell-open ", 0) == 0) ++opened;
    return opened == a.whole(0) ? "" : "the shell opened " + std::to_string(opened) + " addresses";
  });
}

}  // namespace scenario
