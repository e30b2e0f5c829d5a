// The cash report's rules and its run: the year's cash lines read once, forward only, in rowid ranges on threads of
// their own (YearJournal.h), each joined to its header through the header file's index of numbers; then the lines
// walked in document order into the sums, the counters and the movements of the range.
#include "CashReport.h"
#include "text/strings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_map>

#include "BooksReader.h"
#include "TurnoverBalance.h"
#include "Wfkproc.h"
#include "YearJournal.h"
#include "db/dataset.h"
#include "db/forwardquery.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace {

constexpr std::string_view OpeningBalanceDocument = "00-00-00000-BO";
constexpr const char* NoHeaderDate = "9999-99-99";
constexpr const char* AmountFormat = "# ### ### ##0.00";

}  // namespace

std::string CashReportCaption(int printCode) {
  return printCode == 157 ? "Wyciąg BANKOWY za wybrany okres" : "Raport KASOWY za wybrany okres";
}

std::string CashReportPrefix(int printCode, std::string_view cashPrefix, std::string_view bankPrefix) {
  return std::string(printCode == 157 ? bankPrefix : cashPrefix);
}

std::string CashReportTitle(int printCode, std::string_view number) {
  return std::string(printCode == 157 ? "WYCIĄG  BANKOWY  nr " : "RAPORT  KASOWY  nr ") + std::string(number);
}

std::string CashReportNumber(int printCode) { return printCode == 157 ? "157" : "156"; }

std::string CashAccountFromEdit(std::string_view editText, std::string_view prefix) {
  std::string account = StripSpaces(editText);
  if (account == "-") account = std::string(prefix) + "-";
  return account;
}

std::string PadDay(std::string_view day) {
  if (text::length(day) == 1) return "0" + std::string(day);
  return std::string(day);
}

std::string CorrectLastDay(std::string_view day, std::string_view monthText, std::string_view yearText) {
  std::string d = PadDay(day);
  const std::string last = DaysInMonthOf(static_cast<int>(text::parseInt(monthText).value_or(0)),
                                         static_cast<int>(text::parseInt(yearText).value_or(0)));
  if (d > last) d = last;
  return d;
}

char CashPeriodClass(std::string_view dowod, std::string_view docDate, std::string_view dateFrom) {
  if (dowod == OpeningBalanceDocument) return '0';
  return docDate < dateFrom ? '1' : '2';
}

bool CashSideUsed(std::string_view account, std::string_view prefix) { return text::left(account, 3) == prefix; }

CashBalances ComputeCashBalances(double ppoczwn, double ppoczma, double poddown, double poddoma) {
  // The sums are taken at the grosz and added as Money: the balances are exact at any size.
  const Money broughtWn = Money::ofAmount(ppoczwn), broughtMa = Money::ofAmount(ppoczma);
  const Money rangeWn = Money::ofAmount(poddown), rangeMa = Money::ofAmount(poddoma);
  CashBalances b;
  b.PPOCZWN = ppoczwn;
  b.PPOCZMA = ppoczma;
  b.PODDOWN = poddown;
  b.PODDOMA = poddoma;
  const OneSidedBalance brought = SplitBalance(broughtWn, broughtMa);
  b.C01 = brought.DebitBalance;
  b.C02 = brought.CreditBalance;
  const OneSidedBalance range = SplitBalance(rangeWn, rangeMa);
  b.C03 = range.DebitBalance;
  b.C04 = range.CreditBalance;
  const Money closingWn = broughtWn + rangeWn, closingMa = broughtMa + rangeMa;
  b.CKONCWN = closingWn.amount();
  b.CKONCMA = closingMa.amount();
  const OneSidedBalance closing = SplitBalance(closingWn, closingMa);
  b.C05 = closing.DebitBalance;
  b.C06 = closing.CreditBalance;
  const Money broughtBalance = Money::ofAmount(b.C01) + Money::ofAmount(b.C02);
  const Money closingBalance = Money::ofAmount(b.C05) + Money::ofAmount(b.C06);
  b.StanPoprzWN = broughtBalance.amount();
  b.StanObecnMA = closingBalance.amount();
  b.SumaWN = (rangeWn + broughtBalance).amount();
  b.SumaMA = (rangeMa + closingBalance).amount();
  return b;
}

std::string CashNoDataMessage() {
  return std::string("Brak danych w wybranym okresie.") + text::CR + text::CR + "- Uruchom procedurę ponownie." +
         text::CR + "- Zmień miesiąc rozliczeniowy lub konto.";
}

std::string CashCreditBalanceQuestion() {
  return std::string("Saldo końcowe po stronie MA większe od 0. ") + text::CR + text::CR +
         "Czy drukować raport roboczy ?";
}

namespace {

// A header as the run needs it (the texts fit the strings' own buffers).
struct HeaderRow {
  std::string dowod, datad;
  bool posted = false;
};

// A cash line as read, with the header of exactly its number when there is one in the dates.
struct CashLine {
  long long rowid = 0;
  std::string dowod;
  int lp = 0;
  double amount = 0;
  std::string debit, credit, opis;
  bool hasHeader = false;
  HeaderRow header;
};

// The key a document number is found by without regard to case.
std::string FoldKey(std::string_view dowod) {
  std::string key(dowod);
  for (char& c : key) {
    if (static_cast<unsigned char>(c) >= 0x80) return text::upperPl(dowod);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// The documents of the lines by their key, each with the header it is found by (none yet).
using HeaderMatch = std::unordered_map<std::string, const HeaderRow*>;

// Reads the headers of one rowid range dated from..to and keeps those a line's document is found by; `seen` tells
// whether the range had any header in the dates at all.
void ReadHeaders(const std::string& folder, const std::string& from, const std::string& to, yearjournal::RowRange range,
                 const HeaderMatch& wanted, std::vector<HeaderRow>& out, bool& seen) {
  BooksSelection selection;
  selection.rowFirst = range.first;
  selection.rowEnd = range.end;
  selection.dateFrom = from;
  selection.dateTo = to;
  selection.order = BooksSelection::Order::File;
  const BooksReader books(folder);
  BooksReader::Headers q = books.headers(selection);
  while (q.next()) {
    seen = true;
    const std::string_view dowod = q.number();
    if (wanted.count(FoldKey(dowod)) == 0) continue;
    out.push_back({std::string(dowod), std::string(q.date()), q.posted()});
  }
}

// Reads the cash lines of one rowid range of Notyqj, each joined to the header of exactly its number (a look-up in
// the header file's index of numbers).
void ReadLines(const std::string& folder, const std::string& from, const std::string& to, const std::string& lo,
               const std::string& hi, yearjournal::RowRange range, std::vector<CashLine>& out) {
  BooksSelection selection;
  selection.rowFirst = range.first;
  selection.rowEnd = range.end;
  selection.dateFrom = from;
  selection.dateTo = to;
  selection.accountFrom = lo;
  selection.accountTo = hi;
  selection.order = BooksSelection::Order::File;
  const BooksReader books(folder);
  BooksReader::Lines q = books.lines(selection, LineRowid | LineNumber | LineLp | LineDescription | LineHeader);
  while (q.next()) {
    // A header file without its unique index could hold a number twice: the line is read once.
    if (!out.empty() && out.back().rowid == q.rowid()) continue;
    CashLine& l = out.emplace_back();
    l.rowid = q.rowid();
    l.dowod = q.number();
    l.lp = static_cast<int>(q.lp());
    l.amount = q.amount();
    l.debit = q.debitAccount();
    l.credit = q.creditAccount();
    l.opis = q.description();
    l.hasHeader = q.hasHeader();
    if (l.hasHeader) l.header = {std::string(q.headerNumber()), std::string(q.headerDate()), q.headerPosted()};
  }
}

// Whether the header file has a header dated from..to.
bool AnyHeader(const std::string& folder, const std::string& from, const std::string& to) {
  BooksSelection selection;
  selection.dateFrom = from;
  selection.dateTo = to;
  const BooksReader books(folder);
  return books.headers(selection).next();
}

// The cash lines of the read range with their headers, in rowid ranges read on threads of their own.
std::vector<CashLine> ReadCashLines(const CashReportQuery& query, const std::string& readFrom) {
  using namespace yearjournal;
  const std::string accountTo = query.accountFrom + "999";
  const std::vector<RowRange> lineRanges = BooksReader::LineRanges(query.yearFolder, ReadThreads());
  std::vector<std::vector<CashLine>> lineParts(lineRanges.size());
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < lineRanges.size(); ++i)
    tasks.emplace_back([&, i] {
      ReadLines(query.yearFolder, readFrom, query.dateTo, query.accountFrom, accountTo, lineRanges[i], lineParts[i]);
    });
  RunTogether(tasks);
  std::vector<CashLine> lines;
  for (auto& part : lineParts)
    for (CashLine& l : part) lines.push_back(std::move(l));
  return lines;
}

// A document without a header of exactly its number looks for one without regard to case: of several that
// differ only in case, the first in DOWOD order. Only then is the header file read through. `headerOf` points
// into `caseHeaders`.
void MatchHeadersWithoutCase(const CashReportQuery& query, const std::string& readFrom,
                             const std::vector<CashLine>& lines, HeaderMatch& headerOf,
                             std::vector<HeaderRow>& caseHeaders) {
  for (const CashLine& l : lines)
    if (!l.hasHeader) headerOf.emplace(FoldKey(l.dowod), nullptr);
  if (headerOf.empty()) return;
  bool seen = false;
  ReadHeaders(query.yearFolder, readFrom, query.dateTo,
              {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()}, headerOf, caseHeaders,
              seen);
  for (const HeaderRow& h : caseHeaders) {
    const HeaderRow*& found = headerOf[FoldKey(h.dowod)];
    if (found == nullptr || h.dowod < found->dowod) found = &h;
  }
}

// The lines in DOWOD order (LP, then the file's order within a document).
void SortInDocumentOrder(std::vector<CashLine>& lines) {
  std::sort(lines.begin(), lines.end(), [](const CashLine& a, const CashLine& b) {
    if (a.dowod != b.dowod) return a.dowod < b.dowod;
    if (a.lp != b.lp) return a.lp < b.lp;
    return a.rowid < b.rowid;
  });
}

// The walk of the lines in document order into the sums, the counters and the movements of the range, leaving
// the working variables as it goes.
class CashWalk {
 public:
  CashWalk(const CashReportQuery& query, const CashReportPrompts& prompts, HeaderMatch& headerOf,
           CashReportResult& result)
      : query_(query), prompts_(prompts), headerOf_(headerOf), result_(result), left_(result.variables) {}

  void Walk(const std::vector<CashLine>& lines) {
    for (const CashLine& l : lines) {
      if (l.dowod != lastSeen_) EnterDocument(l);
      if (++walked_ % 10 == 0 && prompts_.progress) prompts_.progress(walked_);
      if (!posted_ || docDate_ > query_.dateTo) continue;
      const Money amount = Money::ofAmount(l.amount);
      if (!l.debit.empty()) TakeSide(l, l.debit, amount, Money());
      TakeSide(l, l.credit, Money(), amount);
    }
    result_.PPOCZWN = broughtWn_.amount();
    result_.PPOCZMA = broughtMa_.amount();
    result_.PODDOWN = rangeWn_.amount();
    result_.PODDOMA = rangeMa_.amount();
    result_.noData = rangeWn_.isZero() && rangeMa_.isZero();
    if (!lines.empty()) {
      left_.DocNumber = lines.back().dowod;
      left_.DescriptionText = lines.back().opis;
      if (dated_) left_.DocDate = docDate_;
    }
  }

 private:
  // The first line of a document (or of one whose header was not found): its header, date and posting status.
  void EnterDocument(const CashLine& l) {
    const std::string& dowod = l.dowod;
    const HeaderRow* header = l.hasHeader ? &l.header : headerOf_[FoldKey(dowod)];
    dated_ = true;
    if (header != nullptr) {
      docDate_ = header->datad;
      lastSeen_ = dowod;
      posted_ = header->posted;
      left_.LinkedDocNumber = dowod;
    } else {
      if (std::fabs(l.amount) > 0.005 && prompts_.warning) {
        prompts_.warning("Uwaga BŁĄD !", MissingHeaderMessage(dowod));
        prompts_.warning("Uwaga BŁĄD !", MissingHeaderExplanation(dowod));
      }
      posted_ = false;
      docDate_ = NoHeaderDate;
    }
  }

  // One side of a posted line: brought forward before the range, or a movement of the range.
  void TakeSide(const CashLine& l, const std::string& account, Money wn, Money ma) {
    left_.FormulaTermPrefix = account;
    if (!CashSideUsed(account, query_.prefix)) return;
    const char cls = CashPeriodClass(l.dowod, docDate_, query_.dateFrom);
    if (cls != '2') {
      broughtWn_ += wn;
      broughtMa_ += ma;
      return;
    }
    if (wn > ma) ++result_.KP;
    else ++result_.KW;
    rangeWn_ += wn;
    rangeMa_ += ma;
    result_.movements.push_back(
        {account + "_" + cls, account, wn.amount(), ma.amount(), l.dowod, docDate_, text::left(l.opis, 50)});
  }

  const CashReportQuery& query_;
  const CashReportPrompts& prompts_;
  HeaderMatch& headerOf_;
  CashReportResult& result_;
  CashReportVariables& left_;
  std::string lastSeen_, docDate_;
  bool dated_ = false;  // a document was looked up
  bool posted_ = false;
  Money broughtWn_, broughtMa_, rangeWn_, rangeMa_;  // the sums of the walk, exact in grosze
  long long walked_ = 0;
};

}  // namespace

CashReportResult RunCashReport(const CashReportQuery& query, const CashReportPrompts& prompts) {
  CashReportResult result;
  result.variables.VatDate = query.dateTo;
  const std::string readFrom = query.yearText + "-01-01";
  if (!AnyHeader(query.yearFolder, readFrom, query.dateTo)) return result;  // without a header no line is read
  std::vector<CashLine> lines = ReadCashLines(query, readFrom);
  HeaderMatch headerOf;
  std::vector<HeaderRow> caseHeaders;
  MatchHeadersWithoutCase(query, readFrom, lines, headerOf, caseHeaders);
  SortInDocumentOrder(lines);
  CashWalk(query, prompts, headerOf, result).Walk(lines);
  std::stable_sort(result.movements.begin(), result.movements.end(),
                   [](const CashMovement& a, const CashMovement& b) { return a.DDATA < b.DDATA; });
  return result;
}

void CreateCashDetailTable(db::Dataset& table) {
  using namespace db;
  table.close();
  table.setFields({autoinc("ID"), str("DKONTOKOD", 22), str("DKONTO", 20), flt("DKWOTAWN"), flt("DKWOTAMA"),
                   str("DDOWOD", 15), str("DDATA", 10), str("DUWAGI1", 50), str("DKOD", 1), str("DKONTOPRZ", 20),
                   i32("DLP")});
  table.setDisplayFormat("DKWOTAWN", "0.00");
  table.setDisplayFormat("DKWOTAMA", "0.00");
  table.createDataSet();
  table.addIndex("DDATAX", "DDATA", false);
  table.setIndexName("DDATAX");
}

void FillCashDetailTable(db::Dataset& table, const std::vector<CashMovement>& movements) {
  for (const CashMovement& m : movements) {
    table.append();
    table.setField("DKONTOKOD", m.DKONTOKOD);
    table.setField("DKONTO", m.DKONTO);
    table.setField("DKWOTAWN", m.DKWOTAWN);
    table.setField("DKWOTAMA", m.DKWOTAMA);
    table.setField("DDOWOD", m.DDOWOD);
    table.setField("DDATA", m.DDATA);
    table.setField("DUWAGI1", m.DUWAGI1);
    table.post();
  }
  table.first();
}

void CreateCashSummaryTable(db::Dataset& table) {
  using namespace db;
  static const char* const kStored[] = {"PPOCZWN", "PPOCZMA", "PODDOWN", "PODDOMA", "POST"};
  static const char* const kCalculated[] = {"C01", "C02", "C03", "C04", "CKONCWN", "CKONCMA", "C05", "C06"};
  table.close();
  std::vector<FieldDef> fields;
  for (const char* f : kStored) fields.push_back(flt(f));
  table.setFields(fields);
  for (const char* f : kCalculated) table.addCalculatedField(flt(f));
  table.setOnCalcFields([](CalcRecord& r) {
    auto v = [&](const char* f) { return r.field(f).asFloat(); };
    const CashBalances b = ComputeCashBalances(v("PPOCZWN"), v("PPOCZMA"), v("PODDOWN"), v("PODDOMA"));
    r.set("C01", b.C01);
    r.set("C02", b.C02);
    r.set("C03", b.C03);
    r.set("C04", b.C04);
    r.set("CKONCWN", b.CKONCWN);
    r.set("CKONCMA", b.CKONCMA);
    r.set("C05", b.C05);
    r.set("C06", b.C06);
  });
  for (const char* f : kStored) table.setDisplayFormat(f, AmountFormat);
  for (const char* f : kCalculated) table.setDisplayFormat(f, AmountFormat);
  table.createDataSet();
  table.append();
  for (const char* f : kStored) table.setField(f, 0.0);
  table.post();
}

void SetCashSums(db::Dataset& table, const CashReportResult& result) {
  table.first();
  table.edit();
  table.setField("PPOCZWN", result.PPOCZWN);
  table.setField("PPOCZMA", result.PPOCZMA);
  table.setField("PODDOWN", result.PODDOWN);
  table.setField("PODDOMA", result.PODDOMA);
  table.setField("POST", 0.0);
  table.post();
}
