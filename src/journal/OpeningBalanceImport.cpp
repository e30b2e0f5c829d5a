// The opening balance from the previous year's closing balance: the file, its messages, the deletion of the lines
// already present and the lines made from the file's records.
#include "OpeningBalanceImport.h"

#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "sys/paths.h"
#include "text/strings.h"

namespace {

// The width of the account symbol in the file: the chart's whole symbol, analytic parts included.
constexpr int SymbolWidth = 20;

}  // namespace

// The file lies in the previous year's folder and carries that year in its name: for 2024 it is
// BZ_2023.XML in the folder 2023.
std::string ClosingBalanceFileName(const std::string& companyFolder, int currentYear) {
  const std::string year = std::to_string(currentYear - 1);
  return sys::joinPath(sys::joinPath(companyFolder, year), "BZ_" + year + ".XML");
}

Notice MissingClosingBalanceWarning(const std::string& path) {
  return {Notice::Kind::Warning, "Uwaga !",
          "Brak zbioru : " + path + text::CR + text::CR + "- wczytaj dane z poprzedniego roku za miesiąc grudzień" +
              text::CR +
              "- uruchom procedurę : grupa C -> Narzędzia -> Zamknij rok-utwórz bilans zamknięcia roku za m-c "
              "grudzień"};
}

Notice NoClosingBalanceData() { return {Notice::Kind::Information, "Uwaga !", "Brak danych do importu"}; }

// The text tells the user that the BO entries are unchanged, which holds only if the file is
// loaded before any line is deleted.
Notice UnreadableClosingBalanceWarning(const std::string& error, const std::string& path) {
  return {Notice::Kind::Warning, "Uwaga !",
          error + text::CR + text::CR + "Zbiór nie zawiera bilansu zamknięcia poprzedniego roku." + text::CR +
              "Zapisy dowodu BO nie zostały zmienione." + text::CR + path};
}

// Rows are read by index, so the dataset's current row does not move. A line with blank accounts
// and a zero amount, such as the empty first line of a new document, does not count as an entry.
bool DocumentHasEntries(const db::Dataset& lines) {
  if (!lines.isOpen()) return false;
  const int konto1 = lines.fieldIndex("KONTO1"), konto2 = lines.fieldIndex("KONTO2"), kwota = lines.fieldIndex("KWOTA");
  const auto text = [&](int row, int field) {
    const db::Value v = lines.value(row, field);
    return v.isNull() ? std::string() : std::string(text::trimmed(v.asString()));
  };
  for (int row = 0; row < lines.rowCount(); ++row) {
    // A null amount is treated like zero; one filled account or a nonzero amount on any row is
    // enough.
    const db::Value amount = lines.value(row, kwota);
    if (!text(row, konto1).empty() || !text(row, konto2).empty() || (!amount.isNull() && amount.asFloat() != 0))
      return true;
  }
  return false;
}

Notice ReplaceLinesQuestion() {
  return {Notice::Kind::Warning, "Uwaga !",
          std::string("W dowodzie BO istnieją już zapisy.") + text::CR +
              "Ponowny import związany jest z koniecznością usunięcia bieżących zapisów." + text::CR + text::CR +
              "Czy usunąć zapisy z bieżacego dowodu BO ?"};
}

Notice DeletedLineInSettlementsInfo() {
  return {Notice::Kind::Information, "Uwaga !",
          std::string("Usunięty zapis występuje w rozrachunkach.") + text::CR + text::CR + "-Sprawdź rozrachunki." +
              text::CR + "-Usuń zapis dla tego konta z rozrachunków i ponownie wprowadź."};
}

// The text describes what the file leaves out. ImportClosingBalanceLines itself skips only records
// with a blank symbol, so the other exclusions depend on how the file was made.
Notice OpeningBalanceImportInfo() {
  return {Notice::Kind::Information, "Informacja !",
          std::string("Program importuje zapisy z BZ poprzedniego roku.") + text::CR + text::CR +
              "W zbiorze pomijane są konta z saldem 0" + text::CR + "oraz konta 4xx,5xx,7xx"};
}

Notice MissingAccountWarning(const std::string& symbol) {
  return {Notice::Kind::Warning, "Uwaga !",
          "Brak konta : " + symbol + text::CR + text::CR + "- dodaję konto w bazie kont"};
}

void OpenClosingBalance(db::Dataset& cdsBZ, const std::string& path) {
  // The same dataset can be loaded again: it is closed first, then its fields are defined anew
  // before the packet is read into it.
  if (cdsBZ.isOpen()) cdsBZ.close();
  cdsBZ.setFields({db::str("Konto", SymbolWidth), db::flt("Liczba3"), db::flt("Liczba4")});
  db::loadPacket(cdsBZ, path);
}

int ClosingBalanceRecordCount(db::Dataset& cdsBZ) {
  int count = 0;
  // Blank symbols are skipped by the same test as in ImportClosingBalanceLines, so the count
  // matches the number of lines an import adds.
  for (cdsBZ.first(); !cdsBZ.eof(); cdsBZ.next())
    if (!text::trimmed(cdsBZ.field("Konto").asString()).empty()) ++count;
  // The count moves the dataset's own cursor, so it is put back on the first record.
  cdsBZ.first();
  return count;
}

// Null and negative values mean the line is not in the settlements; 0 already counts as being
// there.
bool LineInSettlements(const db::Value& nrtrans) { return !nrtrans.isNull() && nrtrans.asInteger() >= 0; }

int DeleteDocumentLines(db::Dataset& lines, const NoticeSink& notify) {
  int deleted = 0;
  // An edit still open is posted first, so the loop does not start on a half-edited row.
  if (lines.editing()) lines.post();
  // DOWOD is not tested here: rows go until the dataset reports itself empty, so `lines` must show
  // just the document to be cleared.
  while (!lines.isEmpty()) {
    lines.last();
    // The notice has to come before the removal, while the row can still be read. It does not stop
    // the deletion and appears once for each such line.
    if (LineInSettlements(lines.field("NRTRANS"))) notify(DeletedLineInSettlementsInfo());
    lines.remove();
    ++deleted;
  }
  return deleted;
}

// Both counters are in-out and hold the last used values: they are raised before use, so a
// lastLineNo of 0 makes the first line LP 1, and afterwards they stand on the last line added.
int ImportClosingBalanceLines(db::Dataset& cdsBZ, db::Dataset& lines, db::Dataset& chart,
                              const OpeningBalanceTarget& target, int& lastLineNo, int& postingIdCounter,
                              const NoticeSink& notify) {
  int added = 0;
  for (cdsBZ.first(); !cdsBZ.eof(); cdsBZ.next()) {
    const std::string symbol(text::trimmed(cdsBZ.field("Konto").asString()));
    // Skipping before the counters are raised keeps LP and IDNOTY free of gaps.
    if (symbol.empty()) continue;
    const double debit = cdsBZ.field("Liczba3").asFloat();
    const double credit = cdsBZ.field("Liczba4").asFloat();
    ++lastLineNo;
    ++postingIdCounter;
    lines.append();
    lines.setField("IDNOTY", postingIdCounter);
    lines.setField("LP", lastLineNo);
    lines.setField("DOWOD", target.DocNumber);
    lines.setField("DATA", target.DocDate);
    // The debit decides the side: debit 150 puts the symbol in KONTO1 with amount 150, while debit
    // 0 and credit 250.5 put it in KONTO2 with 250.5. Exactly one of the two accounts is filled.
    lines.setField("KONTO1", debit != 0 ? symbol : std::string());
    lines.setField("KONTO2", debit != 0 ? std::string() : symbol);
    lines.setField("KWOTA", RoundAmount(-2, debit != 0 ? debit : credit));
    // Ignoring case keeps a symbol that differs only in letter case from being added to the chart
    // as a second account.
    if (chart.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true})) {
      lines.setField("OPIS", "BO - " + chart.field("NAZWA").asString());
    } else {
      lines.setField("OPIS", "BO - (?) brak konta : " + symbol);
      notify(MissingAccountWarning(symbol));
      // The account is added while the new line is still unposted. A later record with the same
      // symbol then finds it, so the warning is not repeated for that symbol.
      chart.append();
      chart.setField("SYMBOL", symbol);
      chart.setField("NAZWA", "(2) z BO");
      chart.setField("STANWN", 0.0);
      chart.setField("STANMA", 0.0);
      chart.setField("OSTDATA", target.DocDate);
      chart.setField("OSTDOW", target.DocNumber);
      chart.setField("GRP", "00");
      chart.post();
    }
    // Posted only here because OPIS is set in both branches above.
    lines.post();
    ++added;
  }
  return added;
}
