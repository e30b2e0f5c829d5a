// Fuzz target: the closing-balance file as the opening-balance import reads it. Any bytes are loaded as the
// previous year's closing balance and, when they load, imported as the opening-balance document's lines over a
// chart that holds some of the accounts. A load either succeeds or raises db::Error; every record naming an
// account gives one line with exactly that one account on one side and a finite amount that is the record's at
// the grosz, judged in whole grosze as the books' readers take a stored amount (Money::ofAmount), and an account
// the chart lacks is added to it once (anything else ends the run: a finding).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "OpeningBalanceImport.h"
#include "db/dataset.h"
#include "db/error.h"
#include "qjTables.h"
#include "text/money.h"
#include "text/strings.h"

namespace {

std::string workFolder() {
  const char* shm = "/dev/shm";
  std::string pattern = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/qjp-fuzz-bz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = workFolder();
  const std::string in = folder + "/BZ_2018.XML";
  std::ofstream(in, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  db::Dataset bz;
  try {
    OpenClosingBalance(bz, in);
  } catch (const db::Error&) {
    return 0;  // refused with its message: as it should be
  }
  const int records = ClosingBalanceRecordCount(bz);
  db::Dataset lines, chart;
  lines.setFields(qjTables::Notyqj().fields);
  lines.createDataSet();
  chart.setFields(qjTables::Kontaqj().fields);
  chart.createDataSet();
  for (const char* symbol : {"100-01", "130-01"}) {
    chart.append();
    chart.setField("SYMBOL", symbol);
    chart.setField("NAZWA", "KONTO");
    chart.post();
  }
  int lastLineNo = 0, postingId = 0, warnings = 0;
  const int added = ImportClosingBalanceLines(bz, lines, chart, {"00-00-00000-BO", "2019-01-01"}, lastLineNo, postingId,
                                              [&](const Notice&) { ++warnings; });
  require(added == records && lines.recordCount() == records && lastLineNo == records && postingId == records);
  lines.first();
  for (bz.first(); !bz.eof(); bz.next()) {
    const std::string symbol(text::trimmed(bz.field("Konto").asString()));
    if (symbol.empty()) continue;
    require(!lines.eof());
    const std::string wn = lines.field("KONTO1").asString(), ma = lines.field("KONTO2").asString();
    require(wn.empty() != ma.empty());  // one account a line
    require((wn.empty() ? ma : wn) == symbol);
    const double amount = lines.field("KWOTA").asFloat();
    require(std::isfinite(amount));
    // Up to the largest amount the books hold, the line carries whole grosze - the double that a sum of grosze
    // gives back - and they are the record's amount rounded at the grosz.
    if (std::fabs(amount) <= static_cast<double>(text::MaxAmountGrosze) / 100) {
      const double debit = bz.field("Liczba3").asFloat(), credit = bz.field("Liczba4").asFloat();
      const Money grosze = Money::ofAmount(amount);
      require(grosze.amount() == amount);
      require(grosze == Money::ofAmount(debit != 0 ? debit : credit));
    }
    lines.next();
  }
  require(lines.eof());
  require(warnings == chart.recordCount() - 2);  // each missing account added once, with its warning
  return 0;
}
