// The turnover-and-balance run: read each year folder once into compact line records, file them document by
// document in DOWOD, LP order, check the journal, then walk the accounts in the detail table's key order writing
// the rows of Reja.db (built beside the old table and renamed into place) and the chart's running totals.
#include "TurnoverBalance.h"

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

#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/multiwrite.h"
#include "db/schema.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

constexpr const char* CR = "\r";
constexpr const char* kLowestAccount = "000-";
constexpr const char* kHighestAccount = "999-ZZZZZZZZZZ";
constexpr const char* kOpeningBalanceDoc = "00-00-00000-BO";
constexpr const char* kBadDate = "9999-99-99";
constexpr std::size_t kDetailKeyWidth = 33;

bool FullRange() { return qj.AccountFrom == kLowestAccount && qj.AccountTo == kHighestAccount; }
bool InRange(std::string_view account) { return account >= qj.AccountFrom && account <= qj.AccountTo; }
// A debit/credit pair that counts as non-zero.
bool NonZero(double debit, double credit) { return std::fabs(debit) + std::fabs(credit) > 0.004; }

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Texts kept once, numbered in the order they were met.
class Dictionary {
 public:
  std::uint32_t id(std::string_view text) {
    if (auto it = ids_.find(text); it != ids_.end()) return it->second;
    const auto n = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    ids_.emplace(texts_.back(), n);
    return n;
  }
  const std::string& operator[](std::uint32_t id) const { return texts_[id]; }
  std::size_t size() const { return texts_.size(); }

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> ids_;
};

// The messages of the run, word for word.
namespace msg {

std::string Unposted(const std::string& doc) {
  return std::string("Program znalazł niezaksięgowany dowód < ") + doc + " >" + CR + CR +
         "Zapisy takie są pomijane do zestawień." + CR + "Zasadą jest aby wszystkie dowody były zaksięgowane chyba, że" +
         CR + "dotyczy to wydruków roboczych z celowo odksięgowanymi dowodami." + CR + CR + "-Zaksięguj dowód ";
}

std::string BadDate(const std::string& doc) {
  return std::string("Brak poprawnej daty w dowodzie : ") + doc + CR + CR +
         "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + CR + "-Procedura aktualizuje datę i liczbę porządkową" +
         CR + " tylko w dowodzie odksięgowanym." + CR + "Sprawdź poprawność zapisów bazy danych: Notyqj.db";
}

std::string MissingFirstLine(const std::string& doc) {
  return std::string("Brak poprawnego zapisu w dowodzie : ") + doc + CR + CR +
         "Program nie widzi poprawnego zapisu kont po WN i MA w LP=1" + CR +
         "Rekordy takie są pomijane i należy wpisać jakieś konto." + CR + CR +
         "-Odksięguj - Wczytaj - Zapisz zmiany w dowodzie." + CR + "Sprawdź poprawność zapisów bazy danych: Notyqj.db";
}

std::string MissingHeader1(const std::string& doc) {
  return std::string("W dzienniku brak nagłówka dowodu :") + doc + CR +
         "- Sprawdź poprawność zapisów bazy danych: Notyqj.db" + CR +
         "- Sprawdź poprawność zapisów bazy danych: Rejestrqj.db";
}

std::string MissingHeader2(const std::string& doc) {
  return std::string("Program znalazł zapis w zbiorze Notyqj.db, dla którego brak nagłówka.") + CR +
         "Problem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera " + CR +
         "podczas usuwania niezaksięgowanych dowodów." + CR + "Upewnij się, czy zapis w dowodzie < " + doc +
         " > pochodzi właśnie z usuwanego wcześniej dowodu." + CR + "Zapisy takie są pomijane do zestawień." + CR +
         CR + "Prosimy o informowanie nas o zaistniałych tego typu problemach." + CR +
         "Informacje takie pomogą nam poprawić program zwiększając pewność jego działania. ";
}

std::string MissingRegister() {
  return std::string("Brak pliku rejestru za rok : ") + std::to_string(qj.CurrentYear - 1) + CR + CR +
         "Data BO ustawiona jest na dzień : " + qj.OpeningBalanceDate + CR +
         "Wybrano analitykę za okres poprzedzający BO." + CR + "Program wczytuje dane z poprzedniego okresu od : " +
         qj.PrevOpeningBalanceDate + CR + "Jeśli istnieją zapisy z poprzednich lat to należy wczytać " + CR +
         "dane za poprzedni rok aby dokonać ewentualnej transmisji" + CR +
         "oraz ustawić datę BO za poprzedni rok na dzień : " + qj.PrevOpeningBalanceDate + CR +
         "i ponownie wczytać dane za rok : " + qj.YearText + CR + CR +
         "Jeśli jest to pierwszy obsługiwany rok to zignoruj ten komunikat.";
}

std::string JournalSums(double j, double w, double m) {
  return std::string("Suma z dziennika nie jest równa zapisom po stronie WN lub MA") + CR +
         "lub niepoprawna data dowodu." + CR + CR + FormatAmountGrouped(j) + "  - Dziennik :" + CR +
         FormatAmountGrouped(w) + "  - Strona WN:" + CR + FormatAmountGrouped(m) + "  - Strona MA:" + CR + CR +
         "- Sprawdź czy są niezaksięgowane  dowody" + CR +
         "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + CR +
         "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + CR +
         "- Sprawdź  ostatnio  poprawiane  dowody " + CR + "- Odksięguj - Wczytaj - Zapisz dowód.";
}

std::string CheckQuestion() {
  return std::string("W zależności od ilości zapisów sprawdzenie może zająć dłuższą chwilę.") + CR + CR +
         "Czy chcesz kontynuować sprawdzenie poprawności danych ?";
}

std::string FaultyDocument(const std::string& doc, const std::string& dateShown, double total, double debit,
                           double credit) {
  return std::string("Suma z dziennika nie jest równa zapisom po stronie WN lub MA") + CR +
         "lub niepoprawna data dowodu." + CR + CR + "Sprawdź dowód : " + doc + "  z dnia : " + dateShown + CR + CR +
         FormatAmountGrouped(total) + "  - Dziennik :" + CR + FormatAmountGrouped(debit) + "  - Strona WN:" + CR +
         FormatAmountGrouped(credit) + "  - Strona MA:" + CR + CR + "- Odksięguj - Wczytaj - Zapisz zmiany w dowodzie.";
}

std::string NoErrorFound() {
  return std::string("W wybranym miesiącu nie znaleziono błędu.") + CR + CR +
         "- Sprawdź istnienie daty księgowania w wybranych dowodach." + CR +
         "- Sprawdź czy są dowody z niezaksięgowanymi zapisami w poz.LP=1" + CR +
         "  W poz.LP=1 muszą być wpisane konta. Nie może być pustych zapisów w poz.LP=1." + CR +
         "- Zakończ i przejdź do głównej planszy programu" + CR + "- Wybierz inny miesiąc rozliczeniowy" + CR +
         "- Uruchom ponownie procedurę.";
}

std::string AddMissingAccount(const std::string& account) {
  return std::string("Dopisanie brakującego symbolu konta : ") + CR + account + CR +
         "Uzupełnij nazwę konta w kartotece kont.";
}

std::string ShortAccount(const std::string& account, const std::string& doc) {
  return std::string("Błędny symbol konta : ") + account + CR +
         "Długość symbolu konta nie może być mniejsza niż 4 znaki np.\"XXX-\"." + CR +
         "Symbole trzyznakowe zarezerwowane są dla kont syntetycznych." + CR + "Sprawdź zapisy z dowodu : " + doc;
}

}  // namespace msg

// The line query of one year folder (the read range and the account range), `columns` its SELECT list.
db::ForwardQuery LineQuery(const std::string& folder, const std::string& columns, const std::string& extra = {}) {
  db::ForwardQuery q(folder);
  q.setSql("SELECT " + columns +
           " FROM Notyqj WHERE DATA >= :od AND DATA <= :do AND "
           "((KONTO1 >= :lo AND KONTO1 <= :hi) OR (KONTO2 >= :lo AND KONTO2 <= :hi))" +
           extra);
  q.bind(":od", qj.DateFrom);
  q.bind(":do", qj.DateTo);
  q.bind(":lo", qj.AccountFrom);
  q.bind(":hi", qj.AccountTo);
  return q;
}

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

  // Sets STANWN and STANMA of every account to 0, applying the changes every 31 accounts and at the end.
  void zeroAll() {
    for (int row = 0; row < ds_.rowCount(); ++row) {
      if (ds_.value(row, fDebit_).asFloat() != 0 || ds_.value(row, fCredit_).asFloat() != 0 ||
          ds_.value(row, fDebit_).isNull() || ds_.value(row, fCredit_).isNull())
        setTotals(row, 0.0, 0.0);
      if ((row + 1) % 31 == 0) apply();
    }
    apply();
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

  // Writes the cached changes back; a row that cannot be written stays pending and is reported.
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

// The new Reja.db, built in a folder of its own beside the old file (one transaction) and renamed into place
// when complete.
class RejaBuild {
 public:
  explicit RejaBuild(const std::string& companyFolder)
      : target_(sys::resolvePath(sys::joinPath(companyFolder, RejaFileName))),
        folder_(sys::joinPath(companyFolder, std::string(RejaFileName) + ".build")) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);  // what a killed run left
    if (!std::filesystem::create_directories(folder_, ec) && !sys::dirExists(folder_))
      throw db::Error(db::Error::Kind::CannotCreate, RejaFileName,
                      std::string("Nie można utworzyć zbioru ") + RejaFileName + ": brak dostępu do folderu " +
                          companyFolder + ".");
    try {
      // The empty table first, written through, so that a table that cannot be made stops the run at once.
      {
        db::MultiWrite empty(folder_, {RejaFileName});
        empty.create(RejaFileName, RejaTable());
        empty.commit();
      }
      write_ = std::make_unique<db::MultiWrite>(folder_, std::vector<std::string>{RejaFileName});
    } catch (...) {
      write_.reset();
      std::filesystem::remove_all(folder_, ec);
      throw;
    }
    row_.resize(RejaTable().fields.size());
  }
  ~RejaBuild() {
    write_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  RejaBuild(const RejaBuild&) = delete;
  RejaBuild& operator=(const RejaBuild&) = delete;

  // One row; a null amount is left empty.
  void add(const std::string& konto, const std::string& tekst1, std::optional<double> l1, std::optional<double> l2,
           std::optional<double> l3, std::optional<double> l4, const std::string& tekst3,
           const std::string& dowod = {}, const std::string& tekst2 = {}, std::optional<int> lp = {},
           const std::string& ktoprzec = {}) {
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
    write_->appendRow(RejaFileName, row_);
  }

  // Commits the table and puts it in place of the old one. db::Error when it cannot; the old table then stays.
  void commit() {
    write_->commit();
    write_.reset();
    std::error_code ec;
    // A journal left by the old file must not be played back into the new one.
    std::filesystem::remove(target_ + "-journal", ec);
    std::filesystem::rename(sys::joinPath(folder_, RejaFileName), target_, ec);
    if (ec)
      throw db::Error(db::Error::Kind::WriteFailed, RejaFileName,
                      std::string("Błąd zapisu do zbioru ") + RejaFileName + ": nie można zastąpić istniejącego pliku.");
  }

 private:
  std::string target_, folder_;
  std::unique_ptr<db::MultiWrite> write_;
  std::vector<db::Value> row_;
  long long lastId_ = 0;
};

// ---- one year folder, read ------------------------------------------------------------------------------------

struct Header {
  std::string dowod;
  std::string datad;
  bool posted = false;
  double sumad = 0;
  std::string dfaktz;
};

// One posting line as read: texts by number.
struct Line {
  std::uint32_t doc;       // in the year's document names
  std::int32_t lp;
  std::uint32_t date;      // in the run's dates
  std::uint32_t debit;     // in the run's accounts (0: empty)
  std::uint32_t credit;
  double amount;
  long long rowid;
  std::uint32_t opis;      // in the run's texts (0: empty; only when the descriptions are kept)
};

struct YearRead {
  std::vector<Header> headers;  // in DOWOD order
  std::unordered_map<std::string, std::size_t> headerByKey;  // upper-case DOWOD -> first header
  Dictionary docs;
  std::vector<Line> lines;  // in the file's order
  std::string folder;
};

// A side of a filed posting, kept for the detail table and the line rows.
struct Side {
  std::uint32_t account;
  std::uint32_t other;
  std::uint8_t cls;  // 0, 1, 2
  bool debitSide;
  std::int32_t lp;
  std::uint32_t date;    // DocDate
  std::uint32_t doc;     // in the run's texts
  std::uint32_t opis;    // in the run's texts
  std::uint32_t dfaktz;  // in the run's texts
  double amount;
};

struct ClassSums {
  double debit[3] = {0, 0, 0};
  double credit[3] = {0, 0, 0};
  void add(int cls, double d, double c) {
    debit[cls] += d;
    credit[cls] += c;
  }
  void addAll(const ClassSums& s) {
    for (int k = 0; k < 3; ++k) add(k, s.debit[k], s.credit[k]);
  }
};

// The twelve class sums of the summary record.
struct SummarySums {
  double PBOWN = 0, PBOMA = 0, PPOCZWN = 0, PPOCZMA = 0, PMCWN = 0, PMCMA = 0;
  double P4WN = 0, P4MA = 0, P490WN = 0, P490MA = 0, P5WN = 0, P5MA = 0;
};

// ---- the run --------------------------------------------------------------------------------------------------

class TurnoverBalanceRun {
 public:
  TurnoverBalanceRun(const AnalyticsPeriod& period, db::Dataset& chart, const AnalyticsTables& tables,
                     const AnalyticsPrompts& prompts)
      : period_(period), chartDs_(chart), tables_(tables), prompts_(prompts), code_(qj.PrintCode) {
    accounts_.id("");
    texts_.id("");
    keepSides_ = code_ == 150 || (tables_.MemDrukAnT && code_ != 154 && code_ != 158);
    keepTexts_ = keepSides_;
  }

  bool Run() {
    // A. The start: the summary and every sum zeroed, the detail table emptied.
    if (tables_.MemDrukAnT) CreateDetailTable(*tables_.MemDrukAnT);
    StoreSummary();
    qj.DocTotal = 0;
    qj.LinkedDocNumber.clear();
    qj.FormulaTermPrefix.clear();

    if (code_ == 158) {
      chart_ = std::make_unique<Chart>(chartDs_, prompts_);
      LoadOpeningBalance();
      StoreSummary();
      return true;
    }
    try {
      reja_ = std::make_unique<RejaBuild>(qj.CompanyFolder);
    } catch (const std::exception& e) {
      warning("Uwaga !", std::string(e.what()) + CR + CR + "Problem podczas próby utworzenia zbioru : " +
                             sys::joinPath(qj.CompanyFolder, RejaFileName));
      return false;
    }
    chart_ = std::make_unique<Chart>(chartDs_, prompts_);
    LoadAnalyticsData();
    if (code_ == 150 || code_ == 152 || code_ == 154 || code_ == 252 || code_ == 253) WriteRows();
    reja_->commit();
    return true;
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

  // ---- A to C: reading and filing ----

  void LoadAnalyticsData() {
    // The previous calendar year, when the period may begin there.
    if (qj.CurrentMonth < qj.FiscalStartMonth && !qj.CalendarFiscalYear) {
      qj.DateFrom = qj.PrevOpeningBalanceDate;
      qj.DateTo = std::to_string(qj.CurrentYear - 1) + "-12-31";
      const std::string folder = sys::joinPath(qj.CompanyFolder, std::to_string(qj.CurrentYear - 1));
      if (sys::fileExists(sys::resolvePath(sys::joinPath(folder, "Rejestrqj.db")))) {
        YearRead year = QueryYearJournal(folder);
        ClassifyJournalLines(year);
      } else {
        warning("Uwaga !", msg::MissingRegister());
      }
    }
    // The loaded year.
    qj.DateFrom = (qj.CalendarFiscalYear || qj.CurrentMonth < qj.FiscalStartMonth) ? qj.YearText + "-01-01"
                                                                                     : qj.OpeningBalanceDate;
    qj.DateTo = period_.PeriodTo;
    lastFolder_ = sys::joinPath(qj.CompanyFolder, qj.YearText);
    {
      YearRead year = QueryYearJournal(lastFolder_);
      ClassifyJournalLines(year);
    }
    StoreSummary();
    if (descriptionRowid_ >= 0) ReadLastDescription();

    // Everything is read: the chart's totals start from 0 for an analytics of the whole chart.
    if (code_ == 150 && FullRange()) chart_->zeroAll();

    // E. The journal check.
    if (FullRange() && (std::fabs(journal_ - sideDebit_) > 0.009 || std::fabs(journal_ - sideCredit_) > 0.009)) {
      warning("Uwaga BŁĄD !", msg::JournalSums(journal_, sideDebit_, sideCredit_));
      if (ask("Uwaga BŁĄD !", msg::CheckQuestion())) CheckJournalMonth(lastFolder_, prompts_);
      else warning("Uwaga !", msg::NoErrorFound());
    }
  }

  // B. The headers and the lines of one year folder, within qj.DateFrom..qj.DateTo.
  YearRead QueryYearJournal(const std::string& folder) {
    YearRead year;
    year.folder = folder;
    db::ForwardQuery h(folder);
    h.setSql("SELECT DOWOD, DATAD, KSIEGN, SUMAD, DFAKTZ FROM Rejestrqj WHERE DATAD >= :od AND DATAD <= :do "
             "ORDER BY DOWOD");
    h.bind(":od", qj.DateFrom);
    h.bind(":do", qj.DateTo);
    h.open();
    while (h.next()) {
      Header x{std::string(h.text(0)), std::string(h.text(1)), h.asInteger(2) == 1, h.asFloat(3),
               std::string(h.text(4))};
      year.headerByKey.emplace(text::upperPl(x.dowod), year.headers.size());
      year.headers.push_back(std::move(x));
    }
    h.close();
    if (year.headers.empty()) {
      warning("Uwaga !", "Brak danych Rejestrqj.db");
      return year;
    }

    std::string columns = "rowid, DOWOD, LP, DATA, KWOTA, KONTO1, KONTO2";
    if (keepTexts_) columns += ", OPIS";
    db::ForwardQuery q = LineQuery(folder, columns);
    q.open();
    std::string lastDocText;
    std::uint32_t lastDocId = 0;
    while (q.next()) {
      Line l;
      const std::string_view dowod = q.text(1);
      if (year.lines.empty() || dowod != lastDocText) {
        lastDocText.assign(dowod);
        lastDocId = year.docs.id(dowod);
      }
      l.doc = lastDocId;
      l.lp = static_cast<std::int32_t>(q.asInteger(2));
      l.date = dates_.id(q.text(3));
      l.amount = q.asFloat(4);
      l.debit = accounts_.id(q.text(5));
      l.credit = accounts_.id(q.text(6));
      l.rowid = q.asInteger(0);
      l.opis = keepTexts_ ? texts_.id(q.text(7)) : 0;
      year.lines.push_back(l);
    }
    return year;
  }

  // C. Files the lines of a year in DOWOD, LP order.
  void ClassifyJournalLines(YearRead& year) {
    if (year.headers.empty()) return;
    // The documents in DOWOD order, each with its lines in LP order (lines of one LP in the file's order).
    const std::size_t docCount = year.docs.size();
    std::vector<std::uint32_t> docOrder(docCount);
    for (std::uint32_t i = 0; i < docCount; ++i) docOrder[i] = i;
    std::sort(docOrder.begin(), docOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return year.docs[a] < year.docs[b]; });
    std::vector<std::uint32_t> start(docCount + 1, 0);
    for (const Line& l : year.lines) ++start[l.doc + 1];
    for (std::size_t i = 0; i < docCount; ++i) start[i + 1] += start[i];
    std::vector<std::uint32_t> byDoc(year.lines.size());
    {
      std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
      for (std::uint32_t i = 0; i < year.lines.size(); ++i) byDoc[fill[year.lines[i].doc]++] = i;
    }

    const bool full = FullRange();
    descriptionFolder_ = year.folder;
    for (const std::uint32_t d : docOrder) {
      auto first = byDoc.begin() + start[d], last = byDoc.begin() + start[d + 1];
      std::stable_sort(first, last, [&](std::uint32_t a, std::uint32_t b) { return year.lines[a].lp < year.lines[b].lp; });
      const std::string& dowod = year.docs[d];
      std::uint32_t docText = 0;
      for (auto it = first; it != last; ++it) {
        const Line& l = year.lines[*it];
        qj.DocNumber = dowod;
        descriptionRowid_ = l.rowid;
        if (dowod != qj.LinkedDocNumber) {
          const auto h = year.headerByKey.find(text::upperPl(dowod));
          if (h != year.headerByKey.end()) {
            const Header& x = year.headers[h->second];
            qj.DocDate = (x.datad + "0000-00-00").substr(0, 10);
            docDate_ = dates_.id(qj.DocDate);
            qj.LinkedDocNumber = dowod;
            posted_ = x.posted;
            qj.DocTotal = x.sumad;
            dfaktz_ = keepTexts_ ? texts_.id(x.dfaktz) : 0;
            if (!posted_) warning("Uwaga !", msg::Unposted(dowod));
            if (dates_[l.date] != qj.DocDate) {
              posted_ = false;
              qj.DocDate = kBadDate;
              docDate_ = dates_.id(qj.DocDate);
              warning("Uwaga BŁĄD !", msg::BadDate(dowod));
            }
            if (full && l.lp > 1) warning("Uwaga BŁĄD !", msg::MissingFirstLine(dowod));
          } else {
            if (std::fabs(l.amount) > 0.005) {
              warning("Uwaga BŁĄD !", msg::MissingHeader1(dowod));
              warning("Uwaga BŁĄD !", msg::MissingHeader2(dowod));
            }
            posted_ = false;
            qj.DocDate = kBadDate;
            docDate_ = dates_.id(qj.DocDate);
          }
        }
        if (++linesFiled_ % (100) == 0) progress(linesFiled_);
        if (!posted_ || qj.DocDate > qj.DateTo || qj.DocDate > period_.PeriodTo) continue;
        if (l.lp == 1) journal_ += qj.DocTotal;
        const std::uint8_t cls = dowod == kOpeningBalanceDoc ? 0 : qj.DocDate < period_.PeriodFrom ? 1 : 2;
        if (keepSides_ && docText == 0) docText = texts_.id(dowod);
        if (l.debit) FileSide(l, l.debit, l.credit, true, cls, docText);
        if (l.credit) FileSide(l, l.credit, l.debit, false, cls, docText);
      }
    }
  }

  void FileSide(const Line& l, std::uint32_t account, std::uint32_t other, bool debitSide, std::uint8_t cls,
                std::uint32_t docText) {
    const std::string& a = accounts_[account];
    const double d = debitSide ? l.amount : 0.0, c = debitSide ? 0.0 : l.amount;
    lastFiledAccount_ = account;
    lastFiledClass_ = cls;
    if (a[0] == '4' && a < "470") {
      sums_.P4WN += d;
      sums_.P4MA += c;
    }
    if (a.compare(0, 3, "490") == 0) {
      sums_.P490WN += d;
      sums_.P490MA += c;
    }
    if (a[0] == '5') {
      sums_.P5WN += d;
      sums_.P5MA += c;
    }
    if (!InRange(a)) return;
    double* classDebit[3] = {&sums_.PBOWN, &sums_.PPOCZWN, &sums_.PMCWN};
    double* classCredit[3] = {&sums_.PBOMA, &sums_.PPOCZMA, &sums_.PMCMA};
    *classDebit[cls] += d;
    *classCredit[cls] += c;
    sideDebit_ += d;
    sideCredit_ += c;
    if (account >= accountSums_.size()) {
      accountSums_.resize(accounts_.size());
      accountFiled_.resize(accounts_.size(), false);
    }
    accountSums_[account].add(cls, d, c);
    accountFiled_[account] = true;
    const std::uint32_t date = docDate_;
    if (keepSides_) sides_.push_back(Side{account, other, cls, debitSide, l.lp, date, docText, l.opis, dfaktz_, l.amount});
    if (a.size() <= 3) {
      // A short symbol's message names the document of its last line in the detail table's order.
      const std::string key = DetailKeySuffix(a, cls, dates_[date], l.lp);
      auto& last = shortLast_[account];
      if (last.first.empty() || key >= last.first) last = {key, qj.DocNumber};
    }
  }

  // 158: the opening-balance document alone.
  void LoadOpeningBalance() {
    db::ForwardQuery q(sys::joinPath(qj.CompanyFolder, qj.YearText));
    q.setSql("SELECT LP, DOWOD, KWOTA, KONTO1, KONTO2, DATA FROM Notyqj WHERE DOWOD = :bo AND "
             "((KONTO1 >= :lo AND KONTO1 <= :hi) OR (KONTO2 >= :lo AND KONTO2 <= :hi)) ORDER BY DOWOD, LP");
    q.bind(":bo", kOpeningBalanceDoc);
    q.bind(":lo", qj.AccountFrom);
    q.bind(":hi", qj.AccountTo);
    q.open();
    long long count = 0;
    while (q.next()) {
      const double amount = q.asFloat(2);
      const std::string konto1(q.text(3)), konto2(q.text(4)), data(q.text(5));
      const int lp = static_cast<int>(q.asInteger(0));
      for (int side = 0; side < 2; ++side) {
        const std::string& account = side == 0 ? konto1 : konto2;
        if (account.empty()) continue;
        const double d = side == 0 ? amount : 0.0, c = side == 0 ? 0.0 : amount;
        sums_.PBOWN += d;
        sums_.PBOMA += c;
        if (!tables_.MemDrukAnT) continue;
        const int row = chart_->find(account);
        DetailRow(text::left(account + "_0_" + data, kDetailKeyWidth), account,
                  row >= 0 ? chart_->name(row) : std::string("BRAK KONTA"), d, c, "0", side == 0 ? konto2 : konto1,
                  std::string(q.text(1)), data, lp, {}, {});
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
    char number[16];
    std::snprintf(number, sizeof number, "%4d", lp);
    std::string key = account + "_" + static_cast<char>('0' + cls) + "_" + date + "_" + number;
    key = text::left(key, kDetailKeyWidth);
    return key.substr(std::min(account.size(), key.size()));
  }

  void ReadLastDescription() {
    db::ForwardQuery q(descriptionFolder_);
    q.setSql("SELECT OPIS FROM Notyqj WHERE rowid = ?");
    q.bind(1, descriptionRowid_);
    q.open();
    qj.DescriptionText = q.next() ? std::string(q.text(0)) : std::string();
    descriptionRowid_ = -1;
  }

  void StoreSummary() {
    if (!tables_.MemSumujAT) return;
    db::Dataset& t = *tables_.MemSumujAT;
    if (!t.isOpen() || t.rowCount() == 0) CreateSummaryTable(t);
    t.first();
    t.edit();
    const std::pair<const char*, double> values[] = {
        {"PBOWN", sums_.PBOWN},   {"PBOMA", sums_.PBOMA},   {"PPOCZWN", sums_.PPOCZWN}, {"PPOCZMA", sums_.PPOCZMA},
        {"PMCWN", sums_.PMCWN},   {"PMCMA", sums_.PMCMA},   {"P4WN", sums_.P4WN},       {"P4MA", sums_.P4MA},
        {"P490WN", sums_.P490WN}, {"P490MA", sums_.P490MA}, {"P5WN", sums_.P5WN},       {"P5MA", sums_.P5MA},
        {"POST", 0.0}};
    for (const auto& [name, v] : values) t.setField(name, v);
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
    for (std::uint32_t a = 0; a < accountFiled_.size(); ++a)
      if (accountFiled_[a]) order.push_back(a);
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

  void SortSides(const std::vector<std::uint32_t>& order, std::vector<std::uint32_t>& sideOrder,
                 std::vector<std::uint32_t>& sideStart) {
    std::vector<std::uint32_t> rank(accounts_.size(), 0);
    for (std::uint32_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    struct Key {
      std::uint32_t rank;
      char suffix[24];
      std::uint32_t seq;
    };
    std::vector<Key> keys(sides_.size());
    for (std::uint32_t i = 0; i < sides_.size(); ++i) {
      const Side& s = sides_[i];
      Key& k = keys[i];
      k.rank = rank[s.account];
      std::memset(k.suffix, 0, sizeof k.suffix);
      const std::string suffix = DetailKeySuffix(accounts_[s.account], s.cls, dates_[s.date], s.lp);
      std::memcpy(k.suffix, suffix.data(), std::min(suffix.size(), sizeof k.suffix - 1));
      k.seq = i;
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      if (a.rank != b.rank) return a.rank < b.rank;
      if (const int c = std::memcmp(a.suffix, b.suffix, sizeof a.suffix)) return c < 0;
      return a.seq < b.seq;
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
      DetailRow(text::left(a + DetailKeySuffix(a, s.cls, dates_[s.date], s.lp), kDetailKeyWidth), a, {},
                s.debitSide ? s.amount : 0.0, s.debitSide ? 0.0 : s.amount, std::string(1, static_cast<char>('0' + s.cls)),
                accounts_[s.other], texts_[s.doc], dates_[s.date], s.lp, text::left(texts_[s.opis], 50),
                texts_[s.dfaktz]);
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
    int written = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::uint32_t id = order[i];
      const std::string& a = accounts_[id];
      // 1. The previous account is complete.
      if (havePrevious) {
        WriteAccountRows(previous, account);
        if (++written % 31 == 0) chart_->apply();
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
          const double d = s.debitSide ? s.amount : 0.0, c = s.debitSide ? 0.0 : s.amount;
          own.add(s.cls, d, c);
          lastDocOf_ = texts_[s.doc];
          if (code_ == 150 && s.cls == 2)
            reja_->add(a, LookupAccountName(a), d, c, std::nullopt, std::nullopt, dates_[s.date], texts_[s.doc],
                       texts_[s.opis], s.lp, accounts_[s.other]);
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
    chart_->apply();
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
      const std::string name = LookupAccountName(a);
      double d = s.debit[2], c = s.credit[2];
      if (code_ == 253) {
        d = s.debit[1] + s.debit[2];
        c = s.credit[1] + s.credit[2];
      }
      if (!NonZero(d, c)) continue;
      SplitBalance(-2, d, c);
      reja_->add(a, name, d, c, qj.DebitBalance, qj.CreditBalance, code_ == 252 ? "MIESIĄC" : "ROK");
    }
  }

  // A summary row with its balance pair.
  void SummaryRow(const std::string& konto, const std::string& name, double d, double c, const char* kind) {
    SplitBalance(-2, d, c);
    reja_->add(konto, name, d, c, qj.DebitBalance, qj.CreditBalance, kind);
  }
  void ClosingBalanceRow(const std::string& konto, double d, double c) {
    SplitBalance(-2, d, c);
    reja_->add(konto, {}, qj.DebitBalance, qj.CreditBalance, 0.0, 0.0, "Saldo B.Z.");
  }

  // The rows "B.O.", "Pocz.m-ca", "MIESIĄC" and "ROK" of a summary.
  void PeriodRows(const std::string& konto, const std::string& name, const ClassSums& s) {
    if (NonZero(s.debit[0], s.credit[0])) SummaryRow(konto, name, s.debit[0], s.credit[0], "B.O.");
    if (NonZero(s.debit[2], s.credit[2]) && NonZero(s.debit[1], s.credit[1]))
      SummaryRow(konto, name, s.debit[1], s.credit[1], "Pocz.m-ca");
    if (NonZero(s.debit[2], s.credit[2])) SummaryRow(konto, name, s.debit[2], s.credit[2], "MIESIĄC");
    const double yd = s.debit[1] + s.debit[2], yc = s.credit[1] + s.credit[2];
    if (NonZero(yd, yc)) SummaryRow(konto, name, yd, yc, "ROK");
  }

  void WriteAccountRows(std::uint32_t id, const ClassSums& s) {
    const std::string& a = accounts_[id];
    const std::string name = LookupAccountName(a);
    PeriodRows(a, name, s);
    const double td = s.debit[0] + s.debit[1] + s.debit[2], tc = s.credit[0] + s.credit[1] + s.credit[2];
    SummaryRow(a, name, td, tc, "B.Z.");
    if (code_ == 150) ClosingBalanceRow(a, td, tc);
    if (const int row = chart_->find(a); row >= 0) chart_->setTotals(row, td, tc);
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
    const double td = s.debit[0] + s.debit[1] + s.debit[2], tc = s.credit[0] + s.credit[1] + s.credit[2];
    if (NonZero(td, tc)) {
      SummaryRow(konto, name, td, tc, "SYNT.B.Z.");
      if (code_ == 150) ClosingBalanceRow(konto, td, tc);
    }
    s = ClassSums();
  }

  std::string LookupAccountName(const std::string& a) {
    if (a.size() > 3) {
      if (const int row = chart_->find(a); row >= 0) return chart_->name(row);
      if (ask("Uwaga BŁĄD !", msg::AddMissingAccount(a))) {
        chart_->appendMissing(a);
        return "(2)";
      }
      return {};
    }
    warning("Uwaga BŁĄD !", msg::ShortAccount(a, lastDocOf_));
    return {};
  }

  void LoadSyntheticNames() {
    if (syntheticLoaded_) return;
    syntheticLoaded_ = true;
    const std::string folder = sys::joinPath(qj.CompanyFolder, qj.YearText);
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

  const AnalyticsPeriod& period_;
  db::Dataset& chartDs_;
  const AnalyticsTables& tables_;
  const AnalyticsPrompts& prompts_;
  const int code_;
  bool keepSides_ = false, keepTexts_ = false;

  std::unique_ptr<Chart> chart_;
  std::unique_ptr<RejaBuild> reja_;

  Dictionary accounts_, dates_, texts_;
  std::vector<ClassSums> accountSums_;
  std::vector<bool> accountFiled_;
  std::vector<Side> sides_;
  std::unordered_map<std::uint32_t, std::pair<std::string, std::string>> shortLast_;  // key suffix, document
  std::unordered_map<std::string, std::string> syntheticNames_;
  bool syntheticLoaded_ = false;

  SummarySums sums_;
  double journal_ = 0, sideDebit_ = 0, sideCredit_ = 0;
  bool posted_ = false;
  std::uint32_t dfaktz_ = 0;
  std::uint32_t docDate_ = 0;
  long long descriptionRowid_ = -1;
  long long linesFiled_ = 0;
  std::uint32_t lastFiledAccount_ = 0;
  std::uint8_t lastFiledClass_ = 0;
  std::string lastFolder_, descriptionFolder_, lastDocOf_;

 public:
  // The working variables that follow the last side filed.
  void LeaveWorkingVariables() {
    if (lastFiledAccount_) {
      qj.FormulaTermPrefix = accounts_[lastFiledAccount_];
      qj.InputText = std::string(1, static_cast<char>('0' + lastFiledClass_));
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
  static const char* const kStored[] = {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN",
                                        "P4MA",  "P490WN", "P490MA", "P5WN", "P5MA", "POST"};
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
    auto v = [&](const char* f) { return r.field(f).asFloat(); };
    auto pair = [&](int n, double d, double c) {
      SplitBalance(-2, d, c);
      char name[16];
      std::snprintf(name, sizeof name, "C%02d", n);
      r.set(name, qj.DebitBalance);
      std::snprintf(name, sizeof name, "C%02d", n + 1);
      r.set(name, qj.CreditBalance);
    };
    const double rokWn = v("PPOCZWN") + v("PMCWN"), rokMa = v("PPOCZMA") + v("PMCMA");
    const double narWn = v("PBOWN") + v("PPOCZWN") + v("PMCWN"), narMa = v("PBOMA") + v("PPOCZMA") + v("PMCMA");
    r.set("CROKWN", rokWn);
    r.set("CROKMA", rokMa);
    r.set("CNARWN", narWn);
    r.set("CNARMA", narMa);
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

bool RunTurnoverBalance(const AnalyticsPeriod& period, db::Dataset& cdsKontaT, const AnalyticsTables& tables,
                        const AnalyticsPrompts& prompts) {
  TurnoverBalanceRun run(period, cdsKontaT, tables, prompts);
  const bool ok = run.Run();
  run.LeaveWorkingVariables();
  return ok;
}

void CheckJournalMonth(const std::string& yearFolder, const AnalyticsPrompts& prompts) {
  struct Doc {
    std::string dowod, datad;
    double sumad = 0, debit = 0, credit = 0;
    bool dateError = false;
    int lastLp = 0;
    long long lastRowid = -1;
    bool lastDateError = false;
    std::string lastData;
  };
  const std::string monthFrom = qj.YearText + "-" + qj.WorkMonthText + "-01";
  const std::string monthTo = qj.YearText + "-" + qj.WorkMonthText + "-" + qj.DaysInMonthText;
  std::vector<Doc> docs;
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byDowod;
  {
    db::ForwardQuery h(yearFolder);
    h.setSql("SELECT DOWOD, DATAD, SUMAD FROM Rejestrqj WHERE DATAD >= :od AND DATAD <= :do AND DATAD >= :m1 AND "
             "DATAD <= :m2 ORDER BY DOWOD");
    h.bind(":od", qj.DateFrom);
    h.bind(":do", qj.DateTo);
    h.bind(":m1", monthFrom);
    h.bind(":m2", monthTo);
    h.open();
    while (h.next()) {
      Doc d;
      d.dowod = h.text(0);
      d.datad = h.text(1);
      d.sumad = h.asFloat(2);
      byDowod.emplace(d.dowod, docs.size());
      docs.push_back(std::move(d));
    }
  }
  if (!docs.empty()) {
    db::ForwardQuery q = LineQuery(yearFolder, "rowid, DOWOD, LP, DATA, KWOTA, KONTO1, KONTO2");
    q.open();
    std::string lastText;
    Doc* last = nullptr;
    bool haveLast = false;
    while (q.next()) {
      const std::string_view dowod = q.text(1);
      if (!haveLast || dowod != lastText) {
        lastText.assign(dowod);
        haveLast = true;
        const auto it = byDowod.find(dowod);
        last = it == byDowod.end() ? nullptr : &docs[it->second];
      }
      if (!last) continue;
      Doc& d = *last;
      const double amount = q.asFloat(4);
      if (!q.text(5).empty()) d.debit += amount;
      if (!q.text(6).empty()) d.credit += amount;
      const std::string_view data = q.text(3);
      const bool dateError = data != d.datad;
      d.dateError = d.dateError || dateError;
      const int lp = static_cast<int>(q.asInteger(2));
      const long long rowid = q.asInteger(0);
      if (d.lastRowid < 0 || lp > d.lastLp || (lp == d.lastLp && rowid > d.lastRowid)) {
        d.lastLp = lp;
        d.lastRowid = rowid;
        d.lastDateError = dateError;
        d.lastData.assign(data);
      }
    }
  }
  bool shown = false;
  long long count = 0;
  for (const Doc& d : docs) {
    if (std::fabs(d.sumad - d.debit) > 0.001 || std::fabs(d.sumad - d.credit) > 0.001 || d.dateError) {
      const std::string date = d.lastDateError ? "BŁĄD DATY : " + d.lastData : d.datad;
      if (prompts.warning)
        prompts.warning("Uwaga BŁĄD !", msg::FaultyDocument(d.dowod, date, d.sumad, d.debit, d.credit));
      shown = true;
    }
    if (++count % 100 == 0 && prompts.progress) prompts.progress(count);
  }
  if (!shown && prompts.warning) prompts.warning("Uwaga !", msg::NoErrorFound());
}
