// Writing a document's datasets together, after its check.
#include "DocumentWrite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "BooksAgree.h"
#include "DocumentRecords.h"
#include "PostingAccounts.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/multiwrite.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace {

constexpr const char* ChartFile = "Kontaqj.db";

// A document's lines summed by account (upper case) and side: amounts rounded to cents as the balances count them.
using SideSums = std::map<std::string, std::pair<double, double>>;

SideSums documentSums(db::MultiWrite& w, const std::string& linesFile, const std::string& docNumber) {
  SideSums sums;
  for (const std::vector<db::Value>& r :
       w.rowsWhere(linesFile, "DOWOD", db::Value(docNumber), {"KONTO1", "KONTO2", "KWOTA"})) {
    const double a = RoundAmount(-2, r[2].asFloat());
    if (!r[0].asString().empty()) sums[text::upperAscii(r[0].asString())].first += a;
    if (!r[1].asString().empty()) sums[text::upperAscii(r[1].asString())].second += a;
  }
  return sums;
}

// The chart's STANWN and STANMA moved by what the lines written changed (after - before), kept whole cents. An
// account the chart does not hold is left: its lines were never counted on it, and the document's close adds it.
void moveTotals(db::MultiWrite& w, const SideSums& before, const SideSums& after) {
  SideSums delta = after;
  for (const auto& [account, sides] : before) {
    delta[account].first -= sides.first;
    delta[account].second -= sides.second;
  }
  for (const auto& [account, d] : delta) {
    if (std::fabs(d.first) < 0.005 && std::fabs(d.second) < 0.005) continue;
    const auto rows = w.rowsWhere(ChartFile, "SYMBOL", db::Value(account), {"SYMBOL", "STANWN", "STANMA"}, true);
    if (rows.empty()) continue;
    w.update(ChartFile, rows.front()[0],
             {{"STANWN", RoundAmount(-2, rows.front()[1].asFloat() + d.first)},
              {"STANMA", RoundAmount(-2, rows.front()[2].asFloat() + d.second)}});
  }
}

// The chart the posting-account rule reads: a chart dataset the write carries (with the accounts it adds), else the
// chart file of the folder.
PostingAccounts ChartOfWrite(const std::string& folder, const std::vector<db::Dataset*>& datasets) {
  for (db::Dataset* ds : datasets)
    if (ds->isOpen() && text::equalNoCaseAscii(ds->tableFile(), ChartFile)) return PostingAccounts::OfChart(*ds);
  return PostingAccounts::OfYear(folder);
}

// Every document the write carries keeps the rules of a document: the current header with its lines, and every
// other header the write inserts or changes (a run of an import) with its lines. Raises the refusal of the first
// that breaks one.
void RefuseFaultyDocuments(const std::string& folder, db::Dataset& headers, db::Dataset& lines,
                           const std::vector<db::Dataset*>& datasets) {
  if (!headers.isOpen()) return;
  const HeaderFields hf(headers);
  if (hf.DOWOD < 0) return;
  std::optional<PostingAccounts> chart;
  const auto chartFor = [&](const DocumentHeader& header) -> const PostingAccounts* {
    if (!header.posted()) return nullptr;
    if (!chart) chart = ChartOfWrite(folder, datasets);
    return &*chart;
  };
  const LineFields lf(lines);
  std::string current;
  if (headers.currentRow() >= 0) {
    const DocumentHeader header(headers, hf);
    current = header.number();
    RefuseFaultyDocument(header, LinesOf(lines, lf, current), headers.tableFile(), "zapisany", chartFor(header));
  }
  std::set<std::string> others;
  for (const std::vector<db::Value>& values : headers.changedRecords())
    if (static_cast<std::size_t>(hf.DOWOD) < values.size() && values[hf.DOWOD].asString() != current)
      others.insert(values[hf.DOWOD].asString());
  if (others.empty()) return;
  // The other documents are looked up in views of their own: the headers' filter and the lines' master link stay.
  db::Dataset allHeaders;
  allHeaders.cloneCursor(headers);
  db::Dataset allLines;
  std::map<std::string, std::vector<PostingLine>> linesOf;
  if (lines.isOpen()) {
    allLines.cloneCursor(lines);
    for (int row = 0; row < allLines.rowCount(); ++row) {
      const std::string number = allLines.value(row, lf.DOWOD).asString();
      if (others.count(number)) linesOf[number].emplace_back(allLines, lf, row);
    }
  }
  for (int row = 0; row < allHeaders.rowCount(); ++row) {
    const std::string number = allHeaders.value(row, hf.DOWOD).asString();
    if (!others.count(number)) continue;
    const DocumentHeader header(allHeaders, hf, row);
    RefuseFaultyDocument(header, linesOf[number], headers.tableFile(), "zapisany", chartFor(header));
  }
}

}  // namespace

void WriteDocumentWhole(const std::string& folder, db::Dataset& headers, db::Dataset& lines,
                        std::initializer_list<db::Dataset*> others, const DocumentCompanionWrite* also) {
  std::vector<db::Dataset*> datasets{&headers, &lines};
  datasets.insert(datasets.end(), others.begin(), others.end());
  for (db::Dataset* ds : datasets)
    if (ds->isOpen() && ds->editing()) ds->post();

  RefuseFaultyDocuments(folder, headers, lines, datasets);

  std::vector<db::Dataset*> changed;
  std::vector<std::string> files;
  bool chartWritten = false;
  for (db::Dataset* ds : datasets) {
    if (ds->isOpen() && text::equalNoCaseAscii(ds->tableFile(), ChartFile)) chartWritten = true;
    if (!ds->isOpen() || ds->changeCount() == 0) continue;
    changed.push_back(ds);
    files.push_back(ds->tableFile());
  }
  if (changed.empty() && also == nullptr) return;
  const BooksWatch watch(folder);
  // Lines written without the chart (while the document is edited) move the chart's totals in the same write,
  // so that the file's totals are always the sums of the file's lines. The chart in memory keeps the open
  // document's lines off until its close, which writes the same totals again.
  const bool linesChanged = lines.isOpen() && lines.changeCount() > 0;
  const std::string docNumber =
      headers.isOpen() && headers.currentRow() >= 0 ? headers.field("DOWOD").asString() : std::string();
  bool moveChart =
      linesChanged && !chartWritten && !docNumber.empty() && sys::fileExists(sys::joinPath(folder, ChartFile));
  if (moveChart) files.push_back(ChartFile);
  if (also != nullptr) {
    files.push_back(also->file);
    files.insert(files.end(), also->moreFiles.begin(), also->moreFiles.end());
  }
  // A file named twice (the chart the totals move and a companion that adds accounts) is attached once.
  std::vector<std::string> attached;
  for (const std::string& f : files) {
    const bool named = std::any_of(attached.begin(), attached.end(), [&f](const std::string& a) {
      return text::equalNoCaseAscii(sys::fileName(a), sys::fileName(f));
    });
    if (!named) attached.push_back(f);
  }
  db::MultiWrite write(folder, attached);
  moveChart = moveChart && write.holdsTable(ChartFile);
  const SideSums before = moveChart ? documentSums(write, lines.tableFile(), docNumber) : SideSums{};
  for (db::Dataset* ds : changed) write.apply(*ds);
  if (moveChart) moveTotals(write, before, documentSums(write, lines.tableFile(), docNumber));
  if (also != nullptr) also->write(write);
  write.commit();
  watch.assertAgreeAfter("the document write");
}
