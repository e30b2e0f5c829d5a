// The turnover-and-balance run: read each year folder once into compact line records, judge each document once,
// file the lines, check the journal, then walk the accounts in the detail table's key order writing the rows of
// Reja.db (built beside the old table and renamed into place) and the chart's running totals.
#include "TurnoverBalance.h"
#include "text/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ProgramStart.h"
#include "Wfkproc.h"
#include "YearJournal.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/tablebuild.h"
#include "db/schema.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

constexpr const char* kLowestAccount = "000-";
constexpr const char* kHighestAccount = "999-ZZZZZZZZZZ";
constexpr const char* kOpeningBalanceDoc = "00-00-00000-BO";
constexpr const char* kBadDate = "9999-99-99";
constexpr std::size_t kDetailKeyWidth = 33;

// A debit/credit pair that counts as non-zero: a grosz on either side.
bool NonZero(Money debit, Money credit) { return !debit.isZero() || !credit.isZero(); }

// The messages of the run, word for word.
namespace msg {

std::string Unposted(const std::string& doc) {
  return std::string("Program znalazł niezaksięgowany dowód < ") + doc + " >" + text::CR + text::CR +
         "Zapisy takie są pomijane do zestawień." + text::CR +
         "Zasadą jest aby wszystkie dowody były zaksięgowane chyba, że" + text::CR +
         "dotyczy to wydruków roboczych z celowo odksięgowanymi dowodami." + text::CR + text::CR + "-Zaksięguj dowód ";
}

std::string BadDate(const std::string& doc) {
  return std::string("Brak poprawnej daty w dowodzie : ") + doc + text::CR + text::CR +
         "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + text::CR +
         "-Procedura aktualizuje datę i liczbę porządkową" + text::CR + " tylko w dowodzie odksięgowanym." + text::CR +
         "Sprawdź poprawność zapisów bazy danych: Notyqj.db";
}

std::string MissingFirstLine(const std::string& doc) {
  return std::string("Brak poprawnego zapisu w dowodzie : ") + doc + text::CR + text::CR +
         "Program nie widzi poprawnego zapisu kont po WN i MA w LP=1" + text::CR +
         "Rekordy takie są pomijane i należy wpisać jakieś konto." + text::CR + text::CR +
         "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + text::CR +
         "Sprawdź poprawność zapisów bazy danych: Notyqj.db";
}

std::string MissingHeader1(const std::string& doc) {
  return std::string("W dzienniku brak nagłówka dowodu :") + doc + text::CR +
         "- Sprawdź poprawność zapisów bazy danych: Notyqj.db" + text::CR +
         "- Sprawdź poprawność zapisów bazy danych: Rejestrqj.db";
}

std::string MissingHeader2(const std::string& doc) {
  return std::string("Program znalazł zapis w zbiorze Notyqj.db, dla którego brak nagłówka.") + text::CR +
         "Problem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera " + text::CR +
         "podczas usuwania niezaksięgowanych dowodów." + text::CR + "Upewnij się, czy zapis w dowodzie < " + doc +
         " > pochodzi właśnie z usuwanego wcześniej dowodu." + text::CR + "Zapisy takie są pomijane do zestawień." +
         text::CR + text::CR + "Prosimy o informowanie nas o zaistniałych tego typu problemach." + text::CR +
         "Informacje takie pomogą nam poprawić program zwiększając pewność jego działania. ";
}

std::string MissingRegister(const AnalyticsYear& y) {
  return std::string("Brak pliku rejestru za rok : ") + std::to_string(y.CurrentYear - 1) + text::CR + text::CR +
         "Data BO ustawiona jest na dzień : " + y.OpeningBalanceDate + text::CR +
         "Wybrano analitykę za okres poprzedzający BO." + text::CR +
         "Program wczytuje dane z poprzedniego okresu od : " + y.PrevOpeningBalanceDate + text::CR +
         "Jeśli istnieją zapisy z poprzednich lat to należy wczytać " + text::CR +
         "dane za poprzedni rok aby dokonać ewentualnej transmisji" + text::CR +
         "oraz ustawić datę BO za poprzedni rok na dzień : " + y.PrevOpeningBalanceDate + text::CR +
         "i ponownie wczytać dane za rok : " + y.YearText + text::CR + text::CR +
         "Jeśli jest to pierwszy obsługiwany rok to zignoruj ten komunikat.";
}

std::string JournalSums(double j, double w, double m) {
  return std::string("Suma z dziennika nie jest równa zapisom po stronie WN lub MA") + text::CR +
         "lub niepoprawna data dowodu." + text::CR + text::CR + FormatAmountGrouped(j) + "  - Dziennik :" + text::CR +
         FormatAmountGrouped(w) + "  - Strona WN:" + text::CR + FormatAmountGrouped(m) + "  - Strona MA:" + text::CR +
         text::CR + "- Sprawdź czy są niezaksięgowane  dowody" + text::CR +
         "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + text::CR +
         "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + text::CR +
         "- Sprawdź  ostatnio  poprawiane  dowody " + text::CR + "- Odksięguj - Wczytaj - Zapisz dowód.";
}

std::string CheckQuestion() {
  return std::string("W zależności od ilości zapisów sprawdzenie może zająć dłuższą chwilę.") + text::CR + text::CR +
         "Czy chcesz kontynuować sprawdzenie poprawności danych ?";
}

std::string FaultyDocument(const std::string& doc, const std::string& dateShown, double total, double debit,
                           double credit) {
  return std::string("Suma z dziennika nie jest równa zapisom po stronie WN lub MA") + text::CR +
         "lub niepoprawna data dowodu." + text::CR + text::CR + "Sprawdź dowód : " + doc + "  z dnia : " + dateShown +
         text::CR + text::CR + FormatAmountGrouped(total) + "  - Dziennik :" + text::CR + FormatAmountGrouped(debit) +
         "  - Strona WN:" + text::CR + FormatAmountGrouped(credit) + "  - Strona MA:" + text::CR + text::CR +
         "- Odksięguj - Wczytaj - Zapisz zmiany w dowodzie.";
}

std::string NoErrorFound() {
  return std::string("W wybranym miesiącu nie znaleziono błędu.") + text::CR + text::CR +
         "- Sprawdź istnienie daty księgowania w wybranych dowodach." + text::CR +
         "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + text::CR +
         "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + text::CR +
         "- Zakończ i przejdź do głównej planszy programu" + text::CR + "- Wybierz inny miesiąc rozliczeniowy" +
         text::CR + "- Uruchom ponownie procedurę.";
}

std::string AddMissingAccount(const std::string& account) {
  return std::string("Dopisanie brakującego symbolu konta : ") + text::CR + account + text::CR +
         "Uzupełnij nazwę konta w kartotece kont.";
}

std::string ShortAccount(const std::string& account, const std::string& doc) {
  return std::string("Błędny symbol konta : ") + account + text::CR +
         "Długość symbolu konta nie może być mniejsza niż 4 znaki np.\"XXX-\"." + text::CR +
         "Symbole trzyznakowe zarezerwowane są dla kont syntetycznych." + text::CR + "Sprawdź zapisy z dowodu : " + doc;
}

}  // namespace msg

// ---- the chart of accounts -----------------------------------------------------------------------------------

// The chart as the run uses it: accounts found without regard to case, totals set, missing accounts appended,
// changes applied.
class Chart {
 public:
  Chart(db::Dataset& ds, const AnalyticsPrompts& prompts) : ds_(ds), prompts_(prompts) {
    fSymbol_ = ds.fieldIndex("SYMBOL");
    fName_ = ds.fieldIndex("NAZWA");
    fDebit_ = ds.fieldIndex("STANWN");
    fCredit_ = ds.fieldIndex("STANMA");
    index();
  }

  // The row of `account`, or -1.
  int find(std::string_view account) {
    const auto it = rows_.find(text::upperPl(account));
    return it == rows_.end() ? -1 : it->second;
  }
  std::string name(int row) const { return ds_.value(row, fName_).asString(); }

  void setTotals(int row, double debit, double credit) {
    ds_.moveTo(row);
    ds_.edit();
    ds_.setField(fDebit_, debit);
    ds_.setField(fCredit_, credit);
    ds_.post();
    if (ds_.currentRow() != row) index();  // the view's order moved the row
  }

  // Sets STANWN and STANMA of every account to 0 in memory; the run writes the refreshed totals once, after its
  // Reja.db is in place.
  void zeroAll() {
    for (int row = 0; row < ds_.rowCount(); ++row) {
      if (ds_.value(row, fDebit_).asFloat() != 0 || ds_.value(row, fCredit_).asFloat() != 0 ||
          ds_.value(row, fDebit_).isNull() || ds_.value(row, fCredit_).isNull())
        setTotals(row, 0.0, 0.0);
    }
  }

  // Appends the account as the run does for a missing one: NAZWA "(2)", totals 0, no date, GRP "0".
  void appendMissing(const std::string& account) {
    ds_.append();
    ds_.setField(fSymbol_, account);
    ds_.setField(fName_, "(2)");
    ds_.setField(fDebit_, 0.0);
    ds_.setField(fCredit_, 0.0);
    ds_.setField("OSTDATA", db::Value());
    ds_.setField("GRP", "0");
    ds_.post();
    index();
  }

  // Writes the cached changes back in one transaction; a row that cannot be written stays pending and is
  // reported.
  void apply() {
    if (ds_.changeCount() == 0) return;
    ds_.applyUpdates(-1, [&](const db::Error& e) {
      if (prompts_.warning) prompts_.warning("Uwaga !", e.what());
    });
  }

 private:
  void index() {
    rows_.clear();
    for (int row = 0; row < ds_.rowCount(); ++row)
      rows_.emplace(text::upperPl(ds_.value(row, fSymbol_).textView()), row);
  }

  db::Dataset& ds_;
  const AnalyticsPrompts& prompts_;
  int fSymbol_, fName_, fDebit_, fCredit_;
  std::unordered_map<std::string, int> rows_;
};

// ---- the work table -------------------------------------------------------------------------------------------

// The new Reja.db, built beside the old file (db::TableBuild, one transaction) and put in its place when
// complete.
class RejaBuild {
 public:
  // The empty table is made at once, so that a table that cannot be made stops the run before any reading.
  explicit RejaBuild(const std::string& companyFolder) : build_(companyFolder, RejaTable()) {
    row_.resize(RejaTable().fields.size());
  }

  // One row; a null amount is left empty.
  void add(const std::string& konto, const std::string& tekst1, std::optional<double> l1, std::optional<double> l2,
           std::optional<double> l3, std::optional<double> l4, const std::string& tekst3, const std::string& dowod = {},
           const std::string& tekst2 = {}, std::optional<int> lp = {}, const std::string& ktoprzec = {}) {
    auto opt = [](std::optional<double> x) { return x ? db::Value(*x) : db::Value(); };
    row_[0] = db::Value(++lastId_);
    row_[1] = konto.empty() ? db::Value() : db::Value(konto);
    row_[2] = dowod.empty() ? db::Value() : db::Value(dowod);
    row_[3] = db::Value();
    row_[4] = tekst1.empty() ? db::Value() : db::Value(tekst1);
    row_[5] = tekst2.empty() ? db::Value() : db::Value(tekst2);
    row_[6] = opt(l1);
    row_[7] = opt(l2);
    row_[8] = opt(l3);
    row_[9] = opt(l4);
    row_[10] = tekst3.empty() ? db::Value() : db::Value(tekst3);
    row_[11] = lp ? db::Value(*lp) : db::Value();
    row_[12] = ktoprzec.empty() ? db::Value() : db::Value(ktoprzec);
    // The numbers are given here one after another: none is ever taken.
    if (build_.appendRow(row_) != db::TableBuild::kWritten)
      throw db::Error(db::Error::Kind::KeyViolation, RejaFileName,
                      std::string("Naruszenie klucza: taki klucz już istnieje w zbiorze ") + RejaFileName + ".");
  }

  // Commits the table and puts it in place of the old one. db::Error when it cannot; the old table then stays.
  void commit() {
    for (const db::Error& e : build_.commit()) throw e;  // no consumed files: nothing is ever reported here
  }

 private:
  db::TableBuild build_;
  std::vector<db::Value> row_;
  long long lastId_ = 0;
};

// ---- one year folder, read and filed -------------------------------------------------------------------------

// What the run decided for one document of a folder.
struct DocState {
  bool hasLines = false;
  std::int32_t minLp = 0;       // the first line in DOWOD, LP order: the least LP, the first in the file
  std::uint32_t firstDate = 0;  // its DATA, in the folder's dates
  std::int32_t lastLp = 0;      // the last line: the greatest LP, the last in the file
  long long lastRowid = -1;
  bool found = false;  // its header was found (or it went on from the previous folder's last document)
  bool filed = false;
  std::uint8_t cls = 0;
  std::uint32_t docDate = 0;  // DocDate, in the run's dates
  double total = 0;
  std::uint32_t rank = 0;  // in DOWOD order among the folder's filed documents (when the sides are kept)
  bool posted = false;     // after the date check
};

struct Folder {
  std::string path;
  yearjournal::HeaderIndex headers;
  yearjournal::LineParts lines;
  yearjournal::BigVector<DocState> docs;
  std::vector<std::uint32_t> account;  // the folder's account numbers in the run's
  std::vector<std::uint32_t> date;     // the folder's dates in the run's

  std::uint32_t headerCount() const { return static_cast<std::uint32_t>(headers.size()); }
  const std::string& text(std::uint32_t doc) const {
    return doc < headerCount() ? headers[doc].dowod : lines.otherDocs[doc - headerCount()];
  }
  long header(std::uint32_t doc) const {
    return doc < headerCount() ? static_cast<long>(doc) : lines.otherHeader[doc - headerCount()];
  }
};

// A side of a filed posting, kept for the line rows of 150 and the detail table.
struct Side {
  std::uint32_t account;
  std::uint32_t other;
  std::uint8_t cls;  // 0, 1, 2
  bool debitSide;
  std::uint8_t folder;
  std::uint8_t part;
  std::uint32_t line;
  std::uint32_t doc;
  std::int32_t lp;
  Money amount;
};

// What the run knows of an account (by its number in the run).
struct AccountInfo {
  bool inRange = false, p4 = false, p490 = false, p5 = false;
  bool filed = false;
};

struct ClassSums {
  Money debit[3];
  Money credit[3];
  void add(int cls, Money d, Money c) {
    debit[cls] += d;
    credit[cls] += c;
  }
  void addAll(const ClassSums& s) {
    for (int k = 0; k < 3; ++k) add(k, s.debit[k], s.credit[k]);
  }
};

// ---- the run --------------------------------------------------------------------------------------------------

class TurnoverBalanceRun {
 public:
  TurnoverBalanceRun(const TurnoverBalanceInputs& inputs, db::Dataset& chart, const AnalyticsTables& tables,
                     const AnalyticsPrompts& prompts)
      : in_(inputs),
        period_(inputs.period),
        year_(inputs.year),
        chartDs_(chart),
        tables_(tables),
        prompts_(prompts),
        code_(inputs.PrintCode) {
    accounts_.id("");
    keepSides_ = code_ == 150 || (tables_.MemDrukAnT && code_ != 154 && code_ != 158);
  }

  TurnoverBalanceResult Run() {
    // A. The start: the summary and every sum zeroed, the detail table emptied, the working variables cleared.
    if (tables_.MemDrukAnT) CreateDetailTable(*tables_.MemDrukAnT);
    StoreSummary();
    TurnoverBalanceResult result;

    if (code_ == 158) {
      chart_ = std::make_unique<Chart>(chartDs_, prompts_);
      LoadOpeningBalance();
      StoreSummary();
      result.written = true;
      result.sums = sums_;
      result.variables = variables_;
      return result;
    }
    try {
      reja_ = std::make_unique<RejaBuild>(year_.CompanyFolder);
    } catch (const db::Error& e) {
      warning("Uwaga !",
              db::tableFailureMessage(e, db::CannotCreateTable, sys::joinPath(year_.CompanyFolder, RejaFileName)));
      result.variables = variables_;
      return result;
    }
    chart_ = std::make_unique<Chart>(chartDs_, prompts_);
    LoadAnalyticsData();
    if (code_ == 150 || code_ == 152 || code_ == 154 || code_ == 252 || code_ == 253) WriteRows();
    reja_->commit();
    // The totals follow the new Reja.db in one write: a run stopped before leaves the chart as it was.
    chart_->apply();
    result.written = true;
    result.sums = sums_;
    result.variables = variables_;
    return result;
  }

 private:
  void warning(const std::string& caption, const std::string& text) {
    if (prompts_.warning) prompts_.warning(caption, text);
  }
  bool ask(const std::string& caption, const std::string& text) {
    return prompts_.askYesNo ? prompts_.askYesNo(caption, text) : false;
  }
  void progress(long long count) {
    if (prompts_.progress) prompts_.progress(count);
  }
  bool FullRange() const { return in_.AccountFrom == kLowestAccount && in_.AccountTo == kHighestAccount; }
  bool InRange(std::string_view account) const { return account >= in_.AccountFrom && account <= in_.AccountTo; }

  // ---- A to C: reading and filing ----

  void LoadAnalyticsData() {
    const std::vector<YearFolderRange> ranges = FiscalYearReadRanges(year_, period_.PeriodTo);
    // The previous calendar year, when the period may begin there.
    if (ranges.size() > 1) {
      readFrom_ = ranges.front().dateFrom;
      readTo_ = ranges.front().dateTo;
      const std::string folder = sys::joinPath(year_.CompanyFolder, ranges.front().yearText);
      if (BooksReader::HasHeaders(folder)) {
        QueryYearJournal(folder);
        ClassifyJournalLines(*folders_.back());
      } else {
        warning("Uwaga !", msg::MissingRegister(year_));
      }
    }
    // The loaded year.
    readFrom_ = ranges.back().dateFrom;
    readTo_ = ranges.back().dateTo;
    variables_.DateFrom = readFrom_;
    variables_.DateTo = readTo_;
    lastFolder_ = sys::joinPath(year_.CompanyFolder, year_.YearText);
    QueryYearJournal(lastFolder_);
    ClassifyJournalLines(*folders_.back());
    StoreSummary();
    LeaveWorkingVariables();

    // Everything is read: the chart's totals start from 0 for an analytics of the whole chart.
    if (code_ == 150 && FullRange()) chart_->zeroAll();

    // E. The journal check.
    if (FullRange() && (journal_ != sideDebit_ || journal_ != sideCredit_)) {
      warning("Uwaga BŁĄD !", msg::JournalSums(journal_.amount(), sideDebit_.amount(), sideCredit_.amount()));
      if (ask("Uwaga BŁĄD !", msg::CheckQuestion()))
        CheckJournalMonth(JournalMonthOf(year_, lastFolder_, readFrom_, readTo_, in_.AccountFrom, in_.AccountTo),
                          prompts_);
      else warning("Uwaga !", msg::NoErrorFound());
    }
  }

  // B. The headers and the lines of one year folder, within the read range.
  void QueryYearJournal(const std::string& path) {
    auto folder = std::make_unique<Folder>();
    folder->path = path;
    // The headers and the lines are read at once; a folder without a header in the range adds no line.
    yearjournal::LineRead read{readFrom_, readTo_, in_.AccountFrom, in_.AccountTo, keepSides_};
    folder->lines = yearjournal::ReadYear(path, read, folder->headers);
    if (folder->headers.empty()) {
      warning("Uwaga !", "Brak danych Rejestrqj.db");
      folder->lines = yearjournal::LineParts();
    }
    folders_.push_back(std::move(folder));
  }

  // The folder's numbers of accounts and dates in the run's, with what the run needs to know of each account.
  void Renumber(Folder& f) {
    const yearjournal::LineParts& l = f.lines;
    f.account.resize(l.accounts.size());
    for (std::uint32_t i = 0; i < l.accounts.size(); ++i) {
      const std::uint32_t a = accounts_.id(l.accounts[i]);
      f.account[i] = a;
      if (a >= info_.size()) {
        info_.resize(a + 1);
        accountSums_.resize(a + 1);
        const std::string& s = accounts_[a];
        AccountInfo& x = info_[a];
        x.inRange = InRange(s);
        x.p4 = !s.empty() && s[0] == '4' && s < "470";
        x.p490 = s.compare(0, 3, "490") == 0;
        x.p5 = !s.empty() && s[0] == '5';
      }
    }
    f.date.resize(l.dates.size());
    for (std::uint32_t i = 0; i < l.dates.size(); ++i) f.date[i] = dates_.id(l.dates[i]);
  }

  // C. Files the lines of a folder. Every line of a document shares the document's fate (its header, its
  // posting status, its date checked on its first line), so the documents are judged first, then the lines are
  // filed in the file's order; the messages come in DOWOD order, as a walk in DOWOD, LP order shows them.
  void ClassifyJournalLines(Folder& f) {
    if (f.headers.empty()) return;
    Renumber(f);
    const std::uint32_t docCount = f.headerCount() + f.lines.otherDocs.size();
    f.docs.assign(docCount, DocState());
    MarkFirstAndLastLines(f);
    const std::vector<std::uint32_t> withLines = DocumentsWithLines(f, docCount);
    std::vector<std::uint8_t> flags(docCount, 0);
    std::vector<std::uint32_t> reported = JudgeDocuments(f, withLines, flags);
    ShowDocumentMessages(f, reported, flags);
    LeaveDocumentVariables(f, withLines);
    FileLines(f);
    if (!keepSides_) f.lines = yearjournal::LineParts();  // the walk needs no line of this folder
  }

  // The messages a document of a folder gets, as bits of its flags.
  enum : std::uint8_t { kFlagUnposted = 1, kFlagBadDate = 2, kFlagNoFirstLine = 4, kFlagNoHeader = 8 };

  // The first and the last line of each document.
  static void MarkFirstAndLastLines(Folder& f) {
    for (const auto& part : f.lines.parts)
      for (const yearjournal::LineRecord& l : part.lines) {
        DocState& d = f.docs[l.doc];
        if (!d.hasLines || l.lp < d.minLp) {
          d.minLp = l.lp;
          d.firstDate = l.date;
        }
        if (!d.hasLines || l.lp >= d.lastLp) {
          d.lastLp = l.lp;
          d.lastRowid = l.rowid;
        }
        d.hasLines = true;
      }
  }

  static std::vector<std::uint32_t> DocumentsWithLines(const Folder& f, std::uint32_t docCount) {
    std::vector<std::uint32_t> withLines;
    for (std::uint32_t d = 0; d < docCount; ++d)
      if (f.docs[d].hasLines) withLines.push_back(d);
    return withLines;
  }

  // The document that goes on from the previous folder's last document: the folder's first in DOWOD order when
  // it has that document's number; -1 for none.
  long ContinuedDocument(const Folder& f, const std::vector<std::uint32_t>& withLines) const {
    if (variables_.LinkedDocNumber.empty() || withLines.empty()) return -1;
    std::uint32_t first = withLines.front();
    for (const std::uint32_t d : withLines)
      if (f.text(d) < f.text(first)) first = d;
    return f.text(first) == variables_.LinkedDocNumber ? static_cast<long>(first) : -1;
  }

  // The documents: the one that goes on from the previous folder's last document, the headers found, the
  // messages. Returns the documents with a message, their kinds left in `flags`.
  std::vector<std::uint32_t> JudgeDocuments(Folder& f, const std::vector<std::uint32_t>& withLines,
                                            std::vector<std::uint8_t>& flags) {
    const long continued = ContinuedDocument(f, withLines);
    const bool full = FullRange();
    std::vector<std::uint32_t> reported;  // documents with a message
    for (const std::uint32_t d : withLines) {
      DocState& s = f.docs[d];
      bool posted = false;
      std::string docDate = kBadDate;
      if (static_cast<long>(d) == continued) {
        s.found = true;
        posted = lastFound_.posted;
        docDate = lastFound_.docDate;
        s.total = lastFound_.total;
      } else if (const long h = f.header(d); h >= 0) {
        const yearjournal::Header& x = f.headers[static_cast<std::size_t>(h)];
        s.found = true;
        docDate = (x.datad + "0000-00-00").substr(0, 10);
        posted = x.posted;
        s.total = x.sumad;
        if (!posted) flags[d] |= kFlagUnposted;
        if (f.lines.dates[s.firstDate] != docDate) {
          posted = false;
          docDate = kBadDate;
          flags[d] |= kFlagBadDate;
        }
        if (full && s.minLp > 1) flags[d] |= kFlagNoFirstLine;
      } else {
        flags[d] |= kFlagNoHeader;
      }
      s.docDate = dates_.id(docDate);
      s.posted = posted;
      s.filed = posted && docDate <= readTo_ && docDate <= period_.PeriodTo;
      s.cls = f.text(d) == kOpeningBalanceDoc ? 0 : docDate < period_.PeriodFrom ? 1 : 2;
      if (flags[d]) reported.push_back(d);
    }
    return reported;
  }

  // The lines of the filed documents, in the file's order.
  void FileLines(const Folder& f) {
    for (std::uint8_t p = 0; p < f.lines.parts.size(); ++p) {
      const auto& lines = f.lines.parts[p].lines;
      for (std::uint32_t i = 0; i < lines.size(); ++i) {
        const yearjournal::LineRecord& l = lines[i];
        if (++linesFiled_ % 100 == 0) progress(linesFiled_);
        const DocState& d = f.docs[l.doc];
        if (!d.filed) continue;
        if (l.lp == 1) journal_ += Money::ofAmount(d.total);
        if (l.debit) FileSide(f, l, f.account[l.debit], f.account[l.credit], true, d.cls, p, i);
        if (l.credit) FileSide(f, l, f.account[l.credit], f.account[l.debit], false, d.cls, p, i);
      }
    }
  }

  void ShowDocumentMessages(const Folder& f, std::vector<std::uint32_t>& reported,
                            const std::vector<std::uint8_t>& flags) {
    if (reported.empty()) return;
    std::sort(reported.begin(), reported.end(),
              [&](std::uint32_t a, std::uint32_t b) { return f.text(a) < f.text(b); });
    // The lines of the documents without a header, in LP order: each line of some amount is reported.
    std::unordered_map<std::uint32_t, std::vector<std::pair<std::int32_t, long long>>> orphanLines;
    for (const std::uint32_t d : reported)
      if (flags[d] & 8) orphanLines[d];
    if (!orphanLines.empty())
      for (const auto& part : f.lines.parts)
        for (const yearjournal::LineRecord& l : part.lines)
          if (auto it = orphanLines.find(l.doc); it != orphanLines.end() && std::fabs(l.amount) > 0.005)
            it->second.emplace_back(l.lp, l.rowid);
    for (const std::uint32_t d : reported) {
      const std::string& dowod = f.text(d);
      if (flags[d] & 1) warning("Uwaga !", msg::Unposted(dowod));
      if (flags[d] & 2) warning("Uwaga BŁĄD !", msg::BadDate(dowod));
      if (flags[d] & 4) warning("Uwaga BŁĄD !", msg::MissingFirstLine(dowod));
      if (flags[d] & 8) {
        auto& lines = orphanLines[d];
        std::sort(lines.begin(), lines.end());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          warning("Uwaga BŁĄD !", msg::MissingHeader1(dowod));
          warning("Uwaga BŁĄD !", msg::MissingHeader2(dowod));
        }
      }
    }
  }

  // The working variables as a walk in DOWOD, LP order leaves them after this folder.
  void LeaveDocumentVariables(const Folder& f, const std::vector<std::uint32_t>& withLines) {
    if (withLines.empty()) return;
    long last = -1, lastFound = -1, lastFiled = -1;
    for (const std::uint32_t d : withLines) {
      const std::string& t = f.text(d);
      if (last < 0 || t > f.text(static_cast<std::uint32_t>(last))) last = d;
      if (f.docs[d].found && (lastFound < 0 || t > f.text(static_cast<std::uint32_t>(lastFound)))) lastFound = d;
      if (f.docs[d].filed && (lastFiled < 0 || t > f.text(static_cast<std::uint32_t>(lastFiled)))) lastFiled = d;
    }
    const DocState& l = f.docs[static_cast<std::size_t>(last)];
    variables_.DocNumber = f.text(static_cast<std::uint32_t>(last));
    variables_.DocDate = dates_[l.docDate];
    descriptionFolder_ = f.path;
    descriptionRowid_ = l.lastRowid;
    if (lastFound >= 0) {
      const DocState& x = f.docs[static_cast<std::size_t>(lastFound)];
      variables_.LinkedDocNumber = f.text(static_cast<std::uint32_t>(lastFound));
      variables_.DocTotal = x.total;
      lastFound_.posted = x.posted;
      lastFound_.docDate = dates_[x.docDate];
      lastFound_.total = x.total;
    }
    if (lastFiled >= 0) {
      // The last side filed: the credit side of the document's last line when it has one.
      const DocState& x = f.docs[static_cast<std::size_t>(lastFiled)];
      for (const auto& part : f.lines.parts)
        for (const yearjournal::LineRecord& line : part.lines)
          if (line.rowid == x.lastRowid && line.doc == static_cast<std::uint32_t>(lastFiled)) {
            lastFiledAccount_ = f.account[line.credit ? line.credit : line.debit];
            lastFiledClass_ = x.cls;
          }
    }
  }

  void FileSide(const Folder& f, const yearjournal::LineRecord& l, std::uint32_t account, std::uint32_t other,
                bool debitSide, std::uint8_t cls, std::uint8_t part, std::uint32_t line) {
    const AccountInfo& x = info_[account];
    const Money amount = Money::ofAmount(l.amount);
    const Money d = debitSide ? amount : Money(), c = debitSide ? Money() : amount;
    if (x.p4) {
      sums_.P4WN += d;
      sums_.P4MA += c;
    }
    if (x.p490) {
      sums_.P490WN += d;
      sums_.P490MA += c;
    }
    if (x.p5) {
      sums_.P5WN += d;
      sums_.P5MA += c;
    }
    if (!x.inRange) return;
    Money* classDebit[3] = {&sums_.PBOWN, &sums_.PPOCZWN, &sums_.PMCWN};
    Money* classCredit[3] = {&sums_.PBOMA, &sums_.PPOCZMA, &sums_.PMCMA};
    *classDebit[cls] += d;
    *classCredit[cls] += c;
    sideDebit_ += d;
    sideCredit_ += c;
    accountSums_[account].add(cls, d, c);
    info_[account].filed = true;
    if (keepSides_)
      sides_.push_back(Side{account, other, cls, debitSide, static_cast<std::uint8_t>(folders_.size() - 1), part, line,
                            l.doc, l.lp, amount});
    if (accounts_[account].size() <= 3) {
      // A short symbol's message names the document of its last line in the detail table's order.
      const std::string key = DetailKeySuffix(accounts_[account], cls, dates_[f.docs[l.doc].docDate], l.lp);
      auto& last = shortLast_[account];
      if (last.first.empty() || key >= last.first) last = {key, f.text(l.doc)};
    }
  }

  // 158: the opening-balance document alone.
  void LoadOpeningBalance() {
    BooksSelection selection;
    selection.document = kOpeningBalanceDoc;
    selection.accountFrom = in_.AccountFrom;
    selection.accountTo = in_.AccountTo;
    selection.order = BooksSelection::Order::NumberLp;
    const BooksReader books(sys::joinPath(year_.CompanyFolder, year_.YearText));
    BooksReader::Lines q = books.lines(selection, LineKeys);
    long long count = 0;
    while (q.next()) {
      const double amount = q.amount();
      const std::string konto1(q.debitAccount()), konto2(q.creditAccount()), data(q.date());
      const int lp = static_cast<int>(q.lp());
      for (int side = 0; side < 2; ++side) {
        const std::string& account = side == 0 ? konto1 : konto2;
        if (account.empty()) continue;
        const double d = side == 0 ? amount : 0.0, c = side == 0 ? 0.0 : amount;
        sums_.PBOWN += Money::ofAmount(d);
        sums_.PBOMA += Money::ofAmount(c);
        if (!tables_.MemDrukAnT) continue;
        const int row = chart_->find(account);
        DetailRow(text::left(account + "_0_" + data, kDetailKeyWidth), account,
                  row >= 0 ? chart_->name(row) : std::string("BRAK KONTA"), d, c, "0", side == 0 ? konto2 : konto1,
                  std::string(q.number()), data, lp, {}, {});
      }
      if (++count % 10 == 0) progress(count);
    }
  }

  void DetailRow(const std::string& key, const std::string& account, const std::string& name, double d, double c,
                 const std::string& cls, const std::string& other, const std::string& doc, const std::string& date,
                 int lp, const std::string& opis, const std::string& dfaktz) {
    db::Dataset& t = *tables_.MemDrukAnT;
    t.append();
    t.setField("DKTOKODDAT", key);
    t.setField("DKONTO", account);
    if (!name.empty()) t.setField("DNAZWAKTO", name);
    t.setField("DKWOTAWN", d);
    t.setField("DKWOTAMA", c);
    t.setField("DKOD", cls);
    if (!other.empty()) t.setField("DKONTOPRZ", other);
    t.setField("DDOWOD", doc);
    t.setField("DDATA", date);
    t.setField("DLP", lp);
    if (!opis.empty()) t.setField("DUWAGI1", opis);
    if (!dfaktz.empty()) t.setField("DDFAKTZ", dfaktz);
    t.post();
  }

  // The part of the detail key after the account ("_" class "_" date "_" line number in 4), cut with the key.
  static std::string DetailKeySuffix(const std::string& account, int cls, const std::string& date, int lp) {
    char key[48];
    const std::size_t n = DetailKeySuffix(account, cls, date, lp, key, sizeof key);
    return std::string(key, n);
  }
  // The same into `out`; its length. The key is cut at 33 characters: the account counts by its characters.
  static std::size_t DetailKeySuffix(const std::string& account, int cls, const std::string& date, int lp, char* out,
                                     std::size_t size) {
    std::size_t chars = 0;
    for (const char c : account) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    std::size_t len;
    if (lp >= 0 && lp <= 9999 && date.size() + 8 <= size) {  // the common case, without a formatter
      char* p = out;
      *p++ = '_';
      *p++ = static_cast<char>('0' + cls);
      *p++ = '_';
      std::memcpy(p, date.data(), date.size());
      p += date.size();
      *p++ = '_';
      char digits[4] = {' ', ' ', ' ', ' '};
      int v = lp, i = 3;
      do {
        digits[i--] = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v && i >= 0);
      std::memcpy(p, digits, 4);
      len = static_cast<std::size_t>(p + 4 - out);
    } else {
      const int n = std::snprintf(out, size, "_%c_%s_%4d", '0' + cls, date.c_str(), lp);
      len = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), size - 1);
    }
    const std::size_t room = chars + 1 >= kDetailKeyWidth ? 0 : kDetailKeyWidth - chars;  // the suffix is ASCII
    return std::min(len, room);
  }

  void StoreSummary() {
    if (!tables_.MemSumujAT) return;
    db::Dataset& t = *tables_.MemSumujAT;
    if (!t.isOpen() || t.rowCount() == 0) CreateSummaryTable(t);
    t.first();
    t.edit();
    const std::pair<const char*, Money> values[] = {
        {"PBOWN", sums_.PBOWN},   {"PBOMA", sums_.PBOMA},   {"PPOCZWN", sums_.PPOCZWN}, {"PPOCZMA", sums_.PPOCZMA},
        {"PMCWN", sums_.PMCWN},   {"PMCMA", sums_.PMCMA},   {"P4WN", sums_.P4WN},       {"P4MA", sums_.P4MA},
        {"P490WN", sums_.P490WN}, {"P490MA", sums_.P490MA}, {"P5WN", sums_.P5WN},       {"P5MA", sums_.P5MA},
        {"POST", Money()}};
    for (const auto& [name, v] : values) t.setField(name, v.amount());
    t.post();
  }

  // ---- D: the rows ----

  struct Group {
    bool present = false;
    std::string key;
    ClassSums sums;
  };

  void WriteRows() {
    // The accounts in the detail table's key order: account + "_" compared as texts.
    std::vector<std::uint32_t> order;
    for (std::uint32_t a = 0; a < info_.size(); ++a)
      if (info_[a].filed) order.push_back(a);
    std::vector<std::string> keys(accounts_.size());
    for (const std::uint32_t a : order) keys[a] = accounts_[a] + "_";
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });

    // The sides in key order, for the line rows of 150 and the detail table.
    std::vector<std::uint32_t> sideOrder;
    std::vector<std::uint32_t> sideStart;
    if (keepSides_) SortSides(order, sideOrder, sideStart);
    if (tables_.MemDrukAnT && keepSides_) FillDetail(sideOrder);

    if (code_ == 150 || code_ == 154) WalkAccounts(order, sideOrder, sideStart);
    else if (code_ == 152) WalkSynthetic(order);
    else WalkTurnovers(order);
  }

  // Helpers to reach a side's document, date and description.
  const Folder& FolderOf(const Side& s) const { return *folders_[s.folder]; }
  const std::string& DateOf(const Side& s) const { return dates_[FolderOf(s).docs[s.doc].docDate]; }
  const std::string& DocOf(const Side& s) const { return FolderOf(s).text(s.doc); }
  std::string_view OpisOf(const Side& s) const {
    const auto& part = FolderOf(s).lines.parts[s.part];
    const yearjournal::TextRef& t = part.opis[s.line];
    return std::string_view(part.texts.data() + t.offset, t.length);
  }
  std::string InvoiceOf(const Side& s) const {
    const Folder& f = FolderOf(s);
    const long h = f.header(s.doc);
    return h < 0 ? std::string() : f.headers.invoice(static_cast<std::size_t>(h));
  }

  // The sides in the detail table's order: account, then the rest of the key (class, date, line number, cut with
  // the key), then the order they were filed in (DOWOD, LP).
  void SortSides(const std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& sideOrder,
                 std::vector<std::uint32_t>& sideStart) {
    std::vector<std::uint32_t> rank(accounts_.size(), 0);
    for (std::uint32_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    // The filed documents of each folder in DOWOD order.
    for (auto& fp : folders_) {
      Folder& f = *fp;
      std::vector<std::uint32_t> docs;
      for (std::uint32_t d = 0; d < f.docs.size(); ++d)
        if (f.docs[d].filed) docs.push_back(d);
      std::sort(docs.begin(), docs.end(), [&](std::uint32_t a, std::uint32_t b) { return f.text(a) < f.text(b); });
      for (std::uint32_t i = 0; i < docs.size(); ++i) f.docs[docs[i]].rank = i;
    }
    struct Key {
      std::uint32_t rank;
      char suffix[24];
      std::uint8_t folder;
      std::uint32_t doc;
      std::int32_t lp;
      std::uint32_t seq;
    };
    // The keys grouped by account first (counted), then each account's keys sorted.
    std::vector<std::uint32_t> bucket(order.size() + 1, 0);
    for (const Side& s : sides_) ++bucket[rank[s.account] + 1];
    for (std::size_t i = 0; i < order.size(); ++i) bucket[i + 1] += bucket[i];
    std::vector<std::uint32_t> fill(bucket.begin(), bucket.end() - 1);
    yearjournal::BigVector<Key> keys(sides_.size());
    for (std::uint32_t i = 0; i < sides_.size(); ++i) {
      const Side& s = sides_[i];
      Key& k = keys[fill[rank[s.account]]++];
      k.rank = rank[s.account];
      std::memset(k.suffix, 0, sizeof k.suffix);
      char suffix[48];
      const std::size_t n = DetailKeySuffix(accounts_[s.account], s.cls, DateOf(s), s.lp, suffix, sizeof suffix);
      std::memcpy(k.suffix, suffix, std::min(n, sizeof k.suffix - 1));
      k.folder = s.folder;
      k.doc = FolderOf(s).docs[s.doc].rank;
      k.lp = s.lp;
      k.seq = i;
    }
    for (std::size_t b = 0; b < order.size(); ++b)
      std::sort(keys.begin() + bucket[b], keys.begin() + bucket[b + 1], [](const Key& x, const Key& y) {
        if (const int c = std::memcmp(x.suffix, y.suffix, sizeof x.suffix)) return c < 0;
        if (x.folder != y.folder) return x.folder < y.folder;
        if (x.doc != y.doc) return x.doc < y.doc;
        if (x.lp != y.lp) return x.lp < y.lp;
        return x.seq < y.seq;
      });
    sideOrder.resize(keys.size());
    sideStart.assign(order.size() + 1, 0);
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
      sideOrder[i] = keys[i].seq;
      ++sideStart[keys[i].rank + 1];
    }
    for (std::size_t i = 0; i < order.size(); ++i) sideStart[i + 1] += sideStart[i];
  }

  void FillDetail(const std::vector<std::uint32_t>& sideOrder) {
    db::Dataset& t = *tables_.MemDrukAnT;
    t.disableControls();
    for (const std::uint32_t i : sideOrder) {
      const Side& s = sides_[i];
      const std::string& a = accounts_[s.account];
      DetailRow(text::left(a + DetailKeySuffix(a, s.cls, DateOf(s), s.lp), kDetailKeyWidth), a, {},
                s.debitSide ? s.amount.amount() : 0.0, s.debitSide ? 0.0 : s.amount.amount(),
                std::string(1, static_cast<char>('0' + s.cls)), accounts_[s.other], DocOf(s), DateOf(s), s.lp,
                text::left(OpisOf(s), 50), InvoiceOf(s));
    }
    t.enableControls();
    t.first();
  }

  static std::string Synthetic(const std::string& account) {
    std::string s = account.substr(0, 3);
    s.resize(3, ' ');
    return s;
  }
  static bool HasGroup6(const std::string& a) { return a.size() > 6 && a[6] == '-'; }
  static bool HasGroup9(const std::string& a) { return a.size() > 9 && a[6] == '-' && a[9] == '-'; }

  // Codes 150 and 154: accounts with their summaries, synthetic accounts and groups.
  void WalkAccounts(const std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& sideOrder,
                    const std::vector<std::uint32_t>& sideStart) {
    LoadSyntheticNames();
    bool havePrevious = false;
    std::uint32_t previous = 0;
    ClassSums account, synthetic;
    Group g6, g9;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::uint32_t id = order[i];
      const std::string& a = accounts_[id];
      // 1. The previous account is complete.
      if (havePrevious) {
        WriteAccountRows(previous, account);
        account = ClassSums();
        if (accounts_[previous].substr(0, 3) != a.substr(0, 3))
          WriteSyntheticRows(Synthetic(accounts_[previous]), synthetic);
      }
      havePrevious = true;
      previous = id;
      // 2. A new group.
      if (HasGroup6(a) && a.substr(0, 6) != g6.key) {
        if (g6.present) WriteGroupSubtotalRows(6, g6);
        g6.present = true;
        g6.key = a.substr(0, 6);
      }
      if (HasGroup9(a) && a.substr(0, 9) != g9.key) {
        if (g9.present) WriteGroupSubtotalRows(9, g9);
        g9.present = true;
        g9.key = a.substr(0, 9);
      }
      // 3. and 4. The account's sides.
      ClassSums own;
      if (keepSides_) {
        for (std::uint32_t k = sideStart[i]; k < sideStart[i + 1]; ++k) {
          const Side& s = sides_[sideOrder[k]];
          const Money d = s.debitSide ? s.amount : Money(), c = s.debitSide ? Money() : s.amount;
          own.add(s.cls, d, c);
          lastDocOf_ = DocOf(s);
          if (code_ == 150 && s.cls == 2)
            reja_->add(a, LookupAccountName(id), d.amount(), c.amount(), std::nullopt, std::nullopt, DateOf(s),
                       lastDocOf_, std::string(OpisOf(s)), s.lp, accounts_[s.other]);
        }
      } else {
        own = accountSums_[id];
        if (auto it = shortLast_.find(id); it != shortLast_.end()) lastDocOf_ = it->second.second;
      }
      account.addAll(own);
      synthetic.addAll(own);
      if (g6.present && a.substr(0, 6) == g6.key) g6.sums.addAll(own);
      if (g9.present && a.substr(0, 9) == g9.key) g9.sums.addAll(own);
    }
    // 5. The end.
    if (havePrevious) WriteAccountRows(previous, account);
    if (havePrevious) WriteSyntheticRows(Synthetic(accounts_[previous]), synthetic);
    if (g6.present) WriteGroupSubtotalRows(6, g6);
    if (g9.present) WriteGroupSubtotalRows(9, g9);
  }

  // Code 152: synthetic summaries only.
  void WalkSynthetic(const std::vector<std::uint32_t>& order) {
    LoadSyntheticNames();
    std::string previous;
    bool havePrevious = false;
    ClassSums synthetic;
    for (const std::uint32_t id : order) {
      const std::string s = accounts_[id].substr(0, 3);
      if (havePrevious && s != previous) WriteSyntheticRows(Synthetic(previous), synthetic);
      havePrevious = true;
      previous = s;
      synthetic.addAll(accountSums_[id]);
    }
    if (havePrevious) WriteSyntheticRows(Synthetic(previous), synthetic);
  }

  // Codes 252 and 253: one "MIESIĄC" or "ROK" row per account.
  void WalkTurnovers(const std::vector<std::uint32_t>& order) {
    for (const std::uint32_t id : order) {
      const std::string& a = accounts_[id];
      if (auto it = shortLast_.find(id); it != shortLast_.end()) lastDocOf_ = it->second.second;
      const ClassSums& s = accountSums_[id];
      const std::string name = LookupAccountName(id);
      Money d = s.debit[2], c = s.credit[2];
      if (code_ == 253) {
        d = s.debit[1] + s.debit[2];
        c = s.credit[1] + s.credit[2];
      }
      if (!NonZero(d, c)) continue;
      const OneSidedBalance b = SplitBalance(d, c);
      reja_->add(a, name, d.amount(), c.amount(), b.DebitBalance, b.CreditBalance, code_ == 252 ? "MIESIĄC" : "ROK");
    }
  }

  // A summary row with its balance pair.
  void SummaryRow(const std::string& konto, const std::string& name, Money d, Money c, const char* kind) {
    const OneSidedBalance b = SplitBalance(d, c);
    reja_->add(konto, name, d.amount(), c.amount(), b.DebitBalance, b.CreditBalance, kind);
  }
  void ClosingBalanceRow(const std::string& konto, Money d, Money c) {
    const OneSidedBalance b = SplitBalance(d, c);
    reja_->add(konto, {}, b.DebitBalance, b.CreditBalance, 0.0, 0.0, "Saldo B.Z.");
  }

  // The rows "B.O.", "Pocz.m-ca", "MIESIĄC" and "ROK" of a summary.
  void PeriodRows(const std::string& konto, const std::string& name, const ClassSums& s) {
    if (NonZero(s.debit[0], s.credit[0])) SummaryRow(konto, name, s.debit[0], s.credit[0], "B.O.");
    if (NonZero(s.debit[2], s.credit[2]) && NonZero(s.debit[1], s.credit[1]))
      SummaryRow(konto, name, s.debit[1], s.credit[1], "Pocz.m-ca");
    if (NonZero(s.debit[2], s.credit[2])) SummaryRow(konto, name, s.debit[2], s.credit[2], "MIESIĄC");
    const Money yd = s.debit[1] + s.debit[2], yc = s.credit[1] + s.credit[2];
    if (NonZero(yd, yc)) SummaryRow(konto, name, yd, yc, "ROK");
  }

  void WriteAccountRows(std::uint32_t id, const ClassSums& s) {
    const std::string& a = accounts_[id];
    const std::string name = LookupAccountName(id);
    PeriodRows(a, name, s);
    const Money td = s.debit[0] + s.debit[1] + s.debit[2], tc = s.credit[0] + s.credit[1] + s.credit[2];
    SummaryRow(a, name, td, tc, "B.Z.");
    if (code_ == 150) ClosingBalanceRow(a, td, tc);
    if (const int row = chart_->find(a); row >= 0) chart_->setTotals(row, td.amount(), tc.amount());
  }

  void WriteSyntheticRows(const std::string& key, ClassSums& s) {
    const auto it = syntheticNames_.find(key);
    const std::string name = it != syntheticNames_.end() ? it->second : std::string(" KONTO SYNTETYCZNE ");
    TotalRows(key, name, s);
  }

  void WriteGroupSubtotalRows(int width, Group& g) {
    std::string key = g.key;
    key.resize(static_cast<std::size_t>(width), ' ');
    TotalRows(key, " PODSUMA GRUPY : " + g.key, g.sums);
  }

  void TotalRows(const std::string& konto, const std::string& name, ClassSums& s) {
    PeriodRows(konto, name, s);
    const Money td = s.debit[0] + s.debit[1] + s.debit[2], tc = s.credit[0] + s.credit[1] + s.credit[2];
    if (NonZero(td, tc)) {
      SummaryRow(konto, name, td, tc, "SYNT.B.Z.");
      if (code_ == 150) ClosingBalanceRow(konto, td, tc);
    }
    s = ClassSums();
  }

  // The account's name for its rows (found names are kept: an account found once stays in the chart).
  const std::string& LookupAccountName(std::uint32_t id) {
    static const std::string none, added = "(2)";
    const std::string& a = accounts_[id];
    if (a.size() > 3) {
      if (id < names_.size() && names_[id]) return *names_[id];
      if (const int row = chart_->find(a); row >= 0) {
        if (id >= names_.size()) names_.resize(accounts_.size());
        names_[id] = chart_->name(row);
        return *names_[id];
      }
      if (ask("Uwaga BŁĄD !", msg::AddMissingAccount(a))) {
        chart_->appendMissing(a);
        return added;
      }
      return none;
    }
    warning("Uwaga BŁĄD !", msg::ShortAccount(a, lastDocOf_));
    return none;
  }

  void LoadSyntheticNames() {
    if (syntheticLoaded_) return;
    syntheticLoaded_ = true;
    const std::string folder = sys::joinPath(year_.CompanyFolder, year_.YearText);
    if (!sys::fileExists(sys::resolvePath(sys::joinPath(folder, "Kontsyntqj.db")))) return;
    db::ForwardQuery q(folder);
    q.setSql("SELECT SSYMBOL, SNAZWA FROM Kontsyntqj");
    q.open();
    while (q.next()) {
      std::string key(q.text(0));
      key.resize(std::max<std::size_t>(key.size(), 3), ' ');
      syntheticNames_.emplace(std::move(key), std::string(q.text(1)));
    }
  }

  const TurnoverBalanceInputs& in_;
  const AnalyticsPeriod& period_;
  const AnalyticsYear& year_;
  db::Dataset& chartDs_;
  const AnalyticsTables& tables_;
  const AnalyticsPrompts& prompts_;
  const int code_;
  bool keepSides_ = false;

  std::unique_ptr<Chart> chart_;
  std::unique_ptr<RejaBuild> reja_;

  yearjournal::Interner accounts_, dates_;
  std::vector<std::unique_ptr<Folder>> folders_;
  std::vector<AccountInfo> info_;
  std::vector<ClassSums> accountSums_;
  yearjournal::BigVector<Side> sides_;
  std::unordered_map<std::uint32_t, std::pair<std::string, std::string>> shortLast_;  // key suffix, document
  std::unordered_map<std::string, std::string> syntheticNames_;
  bool syntheticLoaded_ = false;
  std::vector<std::optional<std::string>> names_;  // accounts found in the chart, by number

  // The state a walk in DOWOD, LP order carries from one folder's last document to the next folder.
  struct {
    bool posted = false;
    std::string docDate;
    double total = 0;
  } lastFound_;

  AnalyticsSums sums_;
  TurnoverBalanceVariables variables_;
  std::string readFrom_, readTo_;  // the read range of the year folder being read
  Money journal_, sideDebit_, sideCredit_;
  long long descriptionRowid_ = -1;
  long long linesFiled_ = 0;
  std::uint32_t lastFiledAccount_ = 0;
  std::uint8_t lastFiledClass_ = 0;
  std::string lastFolder_, descriptionFolder_, lastDocOf_;

 public:
  // The working variables that follow the last line read and the last side filed.
  void LeaveWorkingVariables() {
    if (descriptionRowid_ >= 0)
      variables_.DescriptionText = yearjournal::LineDescription(descriptionFolder_, descriptionRowid_);
    descriptionRowid_ = -1;
    if (lastFiledAccount_) {
      variables_.FormulaTermPrefix = accounts_[lastFiledAccount_];
      variables_.InputText = std::string(1, static_cast<char>('0' + lastFiledClass_));
    }
  }
};

}  // namespace

const db::TableDef& RejaTable() {
  using namespace db;
  static const TableDef def{RejaFileName,
                            {autoinc("ID"), str("KONTO", 20), str("DOWOD", 15), str("DATA", 10), str("TEKST1", 80),
                             str("TEKST2", 95), flt("LICZBA1"), flt("LICZBA2"), flt("LICZBA3"), flt("LICZBA4"),
                             str("TEKST3", 25), i32("LPDOW"), str("KTOPRZEC", 20)},
                            {{"RKTOX", {"KONTO"}, false, true}}};
  return def;
}

void CreateDetailTable(db::Dataset& table) {
  using namespace db;
  table.close();
  table.setFields({autoinc("ID"), str("DKTOKODDAT", 33), str("DKONTO", 20), str("DNAZWAKTO", 50), flt("DKWOTAWN"),
                   flt("DKWOTAMA"), str("DKOD", 1), str("DKONTOPRZ", 20), str("DDOWOD", 15), str("DDATA", 10),
                   i32("DLP"), str("DUWAGI1", 50), str("DDFAKTZ", 25)});
  table.setDisplayFormat("DKWOTAWN", "0.00");
  table.setDisplayFormat("DKWOTAMA", "0.00");
  table.createDataSet();
  table.addIndex("DKTOKODDATX", "DKTOKODDAT", false);
  table.setIndexName("DKTOKODDATX");
}

void CreateSummaryTable(db::Dataset& table) {
  using namespace db;
  static const char* const kStored[] = {"PBOWN", "PBOMA",  "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN",
                                        "P4MA",  "P490WN", "P490MA",  "P5WN",    "P5MA",  "POST"};
  table.close();
  std::vector<FieldDef> fields;
  for (const char* f : kStored) fields.push_back(flt(f));
  table.setFields(fields);
  for (int i = 1; i <= 16; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "C%02d", i);
    table.addCalculatedField(flt(name));
  }
  for (const char* f : {"CROKWN", "CROKMA", "CNARWN", "CNARMA"}) table.addCalculatedField(flt(f));
  table.setOnCalcFields([](CalcRecord& r) {
    auto v = [&](const char* f) { return Money::ofAmount(r.field(f).asFloat()); };
    auto pair = [&](int n, Money d, Money c) {
      const OneSidedBalance b = SplitBalance(d, c);
      char name[16];
      std::snprintf(name, sizeof name, "C%02d", n);
      r.set(name, b.DebitBalance);
      std::snprintf(name, sizeof name, "C%02d", n + 1);
      r.set(name, b.CreditBalance);
    };
    const Money rokWn = v("PPOCZWN") + v("PMCWN"), rokMa = v("PPOCZMA") + v("PMCMA");
    const Money narWn = v("PBOWN") + v("PPOCZWN") + v("PMCWN"), narMa = v("PBOMA") + v("PPOCZMA") + v("PMCMA");
    r.set("CROKWN", rokWn.amount());
    r.set("CROKMA", rokMa.amount());
    r.set("CNARWN", narWn.amount());
    r.set("CNARMA", narMa.amount());
    pair(1, v("PBOWN"), v("PBOMA"));
    pair(3, v("PPOCZWN"), v("PPOCZMA"));
    pair(5, v("PMCWN"), v("PMCMA"));
    pair(7, rokWn, rokMa);
    pair(9, narWn, narMa);
    pair(11, v("P4WN"), v("P4MA"));
    pair(13, v("P490WN"), v("P490MA"));
    pair(15, v("P5WN"), v("P5MA"));
  });
  for (const char* f : kStored)
    if (std::string_view(f) != "POST") table.setDisplayFormat(f, "# ### ### ##0.00");
  for (const char* f : {"CROKWN", "CROKMA", "CNARWN", "CNARMA"}) table.setDisplayFormat(f, "# ### ### ##0.00");
  for (int i = 1; i <= 16; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "C%02d", i);
    table.setDisplayFormat(name, "# ### ### ##0.00");
  }
  table.createDataSet();
  table.append();
  for (const char* f : kStored) table.setField(f, 0.0);
  table.post();
}

std::string MissingHeaderMessage(const std::string& dowod) { return msg::MissingHeader1(dowod); }
std::string MissingHeaderExplanation(const std::string& dowod) { return msg::MissingHeader2(dowod); }

TurnoverBalanceResult RunTurnoverBalance(const TurnoverBalanceInputs& inputs, db::Dataset& cdsKontaT,
                                         const AnalyticsTables& tables, const AnalyticsPrompts& prompts) {
  TurnoverBalanceRun run(inputs, cdsKontaT, tables, prompts);
  return run.Run();
}

BooksFiscalYear BooksYearOf(const AnalyticsYear& y) {
  return {y.CompanyFolder,    y.YearText,           y.CurrentYear,        y.CurrentMonth,
          y.FiscalStartMonth, y.CalendarFiscalYear, y.OpeningBalanceDate, y.PrevOpeningBalanceDate};
}

std::vector<YearFolderRange> FiscalYearReadRanges(const AnalyticsYear& year, const std::string& periodTo) {
  std::vector<YearFolderRange> ranges;
  const std::vector<BooksFolder> folders = FiscalYearFolders(BooksYearOf(year), periodTo);
  // The previous year's folder comes first when there are two.
  const bool two = folders.size() == 2;
  for (std::size_t i = 0; i < folders.size(); ++i)
    ranges.push_back(
        {two && i == 0 ? std::to_string(year.CurrentYear - 1) : year.YearText, folders[i].dateFrom, folders[i].dateTo});
  return ranges;
}

JournalMonthCheck JournalMonthOf(const AnalyticsYear& year, const std::string& yearFolder, const std::string& dateFrom,
                                 const std::string& dateTo, const std::string& accountFrom,
                                 const std::string& accountTo) {
  const std::string month = year.YearText + "-" + MonthTextOf(year.CurrentMonth) + "-";
  return {yearFolder,  month + "01", month + DaysInMonthOf(year.CurrentMonth, year.CurrentYear), dateFrom, dateTo,
          accountFrom, accountTo};
}

void CheckJournalMonth(const JournalMonthCheck& check, const AnalyticsPrompts& prompts) {
  // The headers of the month.
  yearjournal::HeaderIndex headers;
  const std::string& yearFolder = check.yearFolder;
  const std::string &monthFrom = check.monthFrom, &monthTo = check.monthTo;
  yearjournal::HeaderIndex::Read month{check.dateFrom, check.dateTo, monthFrom, monthTo, false, false};
  headers.load(yearFolder, month);
  struct Sums {
    Money debit, credit;
    bool dateError = false;
    bool seen = false;
    std::int32_t lastLp = 0;
    bool lastDateError = false;
    std::string lastData;
  };
  std::vector<Sums> sums(headers.size());
  if (!headers.empty()) {
    // One pass over the lines of the month's documents within the read range and the account range, found
    // through the lines' index on the document number (the whole file read once when it has no such index);
    // each document's lines come in the file's order either way.
    BooksSelection selection;
    selection.headerFrom = monthFrom;
    selection.headerTo = monthTo;
    selection.dateFrom = check.dateFrom;
    selection.dateTo = check.dateTo;
    selection.accountFrom = check.accountFrom;
    selection.accountTo = check.accountTo;
    const BooksReader books(yearFolder);
    BooksReader::Lines q = books.lines(selection, LineKeys);
    std::string lastText;
    long doc = -1;
    bool any = false;
    while (q.next()) {
      const std::string_view dowod = q.number();
      if (!any || dowod != lastText) {
        lastText.assign(dowod);
        doc = headers.findExact(dowod);  // a number that differs in case is another document
        any = true;
      }
      if (doc < 0) continue;
      Sums& d = sums[static_cast<std::size_t>(doc)];
      const Money amount = q.money();
      if (!q.debitAccount().empty()) d.debit += amount;
      if (!q.creditAccount().empty()) d.credit += amount;
      const std::string_view data = q.date();
      const bool dateError = data != headers[static_cast<std::size_t>(doc)].datad;
      d.dateError = d.dateError || dateError;
      const auto lp = static_cast<std::int32_t>(q.lp());
      if (!d.seen || lp >= d.lastLp) {  // the last line read in LP order: of equal numbers the last in the file
        d.lastLp = lp;
        d.lastDateError = dateError;
        d.lastData.assign(data);
      }
      d.seen = true;
    }
  }
  // The documents in DOWOD order.
  std::vector<std::uint32_t> order(headers.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return headers[a].dowod < headers[b].dowod; });
  bool shown = false;
  long long count = 0;
  for (const std::uint32_t h : order) {
    const Sums& d = sums[h];
    const yearjournal::Header& x = headers[h];
    const Money sumad = Money::ofAmount(x.sumad);
    if (sumad != d.debit || sumad != d.credit || d.dateError) {
      const std::string date = d.lastDateError ? "BŁĄD DATY : " + d.lastData : x.datad;
      if (prompts.warning)
        prompts.warning("Uwaga BŁĄD !",
                        msg::FaultyDocument(x.dowod, date, x.sumad, d.debit.amount(), d.credit.amount()));
      shown = true;
    }
    if (++count % 100 == 0 && prompts.progress) prompts.progress(count);
  }
  if (!shown && prompts.warning) prompts.warning("Uwaga !", msg::NoErrorFound());
}
