// XML files checked against their schemas by xmllint.
#include "XmlSchema.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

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
  const std::string command =
      "cd " + Quoted(schemaFolder) + " && XML_CATALOG_FILES=" + Quoted(schemaFolder + "/catalog.xml") +
      " xmllint --nonet --noout --schema " + Quoted(mainSchema) + " " + Quoted(xmlFile) + " 2>&1";
  return Failures(command);
}

bool XmllintAvailable() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

std::string WellFormedErrors(const std::string& xmlFile) {
  return Failures("xmllint --nonet --noout " + Quoted(xmlFile) + " 2>&1");
}
