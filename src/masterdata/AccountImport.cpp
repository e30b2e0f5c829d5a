// The import of accounts from another company's chart.
#include "AccountImport.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "AccountSymbol.h"
#include "db/forwardquery.h"
#include "db/table.h"
#include "db/transaction.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

namespace fs = std::filesystem;

// The folder as it is on the disk: "." and ".." steps and links resolved as far as the folder exists.
std::string resolvedFolder(std::string_view folder) {
  // With the error code given, a path that can't be resolved raises no exception. The fallback
  // then only tidies the "." and ".." steps in the text and leaves links as they are.
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(std::string(folder)), ec);
  if (ec) p = fs::path(std::string(folder)).lexically_normal();
  // The closing slashes are cut so that "/a/b/" and "/a/b" compare as equal; a lone "/" is kept.
  std::string s = p.generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

// The extension is cut in either letter case, so "Kontaqj.DB" becomes "Kontaqj" in quotes. A name
// that is nothing but ".db" is left whole.
std::string SourceTableName(std::string_view fileName) {
  std::string stem(fileName);
  if (stem.size() > 3 && text::equalNoCaseAscii(stem.substr(stem.size() - 3), ".db")) stem.resize(stem.size() - 3);
  return "\"" + stem + "\"";
}

// The closing slash stays in the result, so ImportAccounts can take the rest of the path, from the
// folder's length on, as the file name.
std::string FolderOfPath(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool ImportFromOpenYear(std::string_view chosenPath, std::string_view yearFolder) {
  const std::string chosen = FolderOfPath(chosenPath);
  if (chosen.empty()) return false;
  return text::equalNoCase(resolvedFolder(chosen), resolvedFolder(yearFolder));
}

// Two nested handlers split the errors. The inner one ends the reading but lets control go on to
// the commit, which keeps the rows already added. The outer one takes failures of opening the
// chart or of committing, after which the count stays 0.
AccountImportResult ImportAccounts(db::Table& kontaT, const std::string& sourcePath) {
  AccountImportResult result;
  const std::string folder = FolderOfPath(sourcePath);
  const std::string file = sourcePath.substr(folder.size());
  try {
    kontaT.close();
    kontaT.open("");
    db::Transaction together(kontaT);
    int added = 0;
    try {
      db::ForwardQuery imp(folder.empty() ? std::string(".") : folder);
      imp.setSql("SELECT * FROM " + SourceTableName(file) + " ORDER BY SYMBOL");
      imp.open();
      const int symbolField = imp.fieldIndex("SYMBOL");
      const int nameField = imp.fieldIndex("NAZWA");
      const int typeField = imp.fieldIndex("GRP");
      while (imp.next()) {
        // A symbol longer than the chart's field is cut before it is looked for, as it would be stored.
        const std::string symbol = text::left(ReduceAccountSymbol(imp.text(symbolField)), 20);
        // The lookup is made in the same table that receives the rows, so two source symbols that
        // reduce to one, such as "201-ab" and "201-AB", give one account: the first in the
        // source's order.
        if (symbol.empty() || kontaT.findKey({db::Value(symbol)})) continue;
        kontaT.append();
        kontaT.setField("SYMBOL", db::Value(symbol));
        kontaT.setField("NAZWA", imp.value(nameField));
        kontaT.setField("STANWN", db::Value(0.0));
        kontaT.setField("STANMA", db::Value(0.0));
        kontaT.setField("OSTDATA", db::Value());
        kontaT.setField("OSTDOW", db::Value());
        kontaT.setField("GRP", imp.value(typeField));
        kontaT.setField("Nrmaski", db::Value(0));
        kontaT.post();
        // Counted after the post, so a row whose post raises an error isn't included.
        ++added;
      }
    } catch (const db::Error& e) {
      // The import stops here; what was added before stays.
      result.error = e.what();
      // An error between append and post leaves a half-filled row in edit; it's dropped so that it
      // can't get into the commit.
      if (kontaT.editing()) kontaT.cancel();
    }
    together.commit();
    // Set only once the commit has succeeded, so the caller never sees a count of rows that
    // weren't written.
    result.added = added;
  } catch (const db::Error& e) {
    // Opening the chart or committing failed: nothing was added.
    if (!result.error) result.error = e.what();
  }
  // Reached after success and after either kind of db::Error, since both handlers return here
  // instead of passing the error on.
  kontaT.close();
  return result;
}

std::string ImportErrorText(std::string_view error, std::string_view chartFile, std::string_view chosenFile) {
  return std::string(error) + "\r\r" + "Problem podczas próby zapisu do zbioru : " + std::string(chartFile) + "\r\r" +
         "Można importować tylko z plików utworzonych w programach QJP,QJN." + "\r" +
         "Sprawdź poprawność wczytywanego zbioru : " + std::string(chosenFile);
}
