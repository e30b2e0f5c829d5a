// XML files checked against their schemas by xmllint.
#include "XmlSchema.h"
#include "ShellWord.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

// scripts/setup installs xmllint: without it every check fails, a check that expects errors too (it would
// otherwise pass on the shell's "not found").
constexpr const char* NoXmllint = "xmllint is not installed (scripts/setup installs it)";

// Runs a shell command and gives "" when it ends with 0, else what it wrote (or why it could not run).
std::string Failures(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return "xmllint could not be started";
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return out.empty() ? "xmllint failed without a report" : out;
}

}  // namespace

std::string SchemaFolder(const std::string& set) { return std::string(QJP_SOURCE_DIR) + "/tests/schemas/" + set; }

std::string SchemaErrors(const std::string& xmlFile, const std::string& schemaFolder, const std::string& mainSchema) {
  if (!XmllintAvailable()) {
    ADD_FAILURE() << NoXmllint;
    return NoXmllint;
  }
  const std::string command = "cd " + testshell::ShellWord(schemaFolder) +
                              " && XML_CATALOG_FILES=" + testshell::ShellWord(schemaFolder + "/catalog.xml") +
                              " xmllint --nonet --noout --schema " + testshell::ShellWord(mainSchema) + " " +
                              testshell::ShellWord(xmlFile) + " 2>&1";
  return Failures(command);
}

bool XmllintAvailable() {
  static const bool available = std::system("command -v xmllint >/dev/null 2>&1") == 0;
  return available;
}

std::string WellFormedErrors(const std::string& xmlFile) {
  if (!XmllintAvailable()) {
    ADD_FAILURE() << NoXmllint;
    return NoXmllint;
  }
  return Failures("xmllint --nonet --noout " + testshell::ShellWord(xmlFile) + " 2>&1");
}
