// The cash report's rules and its run: the year's headers and the cash lines read once, forward only (YearJournal),
// then walked in document order into the sums, the counters and the movements of the range.
#include "CashReport.h"

#include <algorithm>
#include <cmath>

#include "TurnoverBalance.h"
#include "Wfkproc.h"
#include "YearJournal.h"
#include "db/dataset.h"
#include "qjTyp.h"
#include "text/encoding.h"

namespace {

constexpr const char* CR = "\r";
constexpr std::string_view OpeningBalanceDocument = "00-00-00000-BO";
constexpr const char* NoHeaderDate = "9999-99-99";
constexpr const char* AmountFormat = "# ### ### ##0.00";

}  // namespace

std::string CashReportCaption(int printCode) {
  return printCode == 157 ? "Wyciąg BANKOWY za wybrany okres" : "Raport KASOWY za wybrany okres";
}

std::string CashReportPrefix(int printCode) {
  return printCode == 157 ? qj.BankAccountPrefix : qj.CashAccountPrefix;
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
  DaysInMonth(monthText, yearText);
  if (d > qj.DaysInMonthText) d = qj.DaysInMonthText;
  return d;
}

char CashPeriodClass(std::string_view dowod, std::string_view docDate, std::string_view dateFrom) {
  if (dowod == OpeningBalanceDocument) return '0';
  return docDate < dateFrom ? '1' : '2';
}

bool CashSideUsed(std::string_view account, std::string_view prefix) { return text::left(account, 3) == prefix; }

CashBalances ComputeCashBalances(double ppoczwn, double ppoczma, double poddown, double poddoma) {
  CashBalances b;
  b.PPOCZWN = ppoczwn;
  b.PPOCZMA = ppoczma;
  b.PODDOWN = poddown;
  b.PODDOMA = poddoma;
  SplitBalance(-2, ppoczwn, ppoczma);
  b.C01 = qj.DebitBalance;
  b.C02 = qj.CreditBalance;
  SplitBalance(-2, poddown, poddoma);
  b.C03 = qj.DebitBalance;
  b.C04 = qj.CreditBalance;
  b.CKONCWN = ppoczwn + poddown;
  b.CKONCMA = ppoczma + poddoma;
  SplitBalance(-2, b.CKONCWN, b.CKONCMA);
  b.C05 = qj.DebitBalance;
  b.C06 = qj.CreditBalance;
  b.StanPoprzWN = b.C01 + b.C02;
  b.StanObecnMA = b.C05 + b.C06;
  b.SumaWN = poddown + b.C01 + b.C02;
  b.SumaMA = poddoma + b.C05 + b.C06;
  return b;
}

std::string CashNoDataMessage() {
  return std::string("Brak danych w wybranym okresie.") + CR + CR + "- Uruchom procedurę ponownie." + CR +
         "- Zmień miesiąc rozliczeniowy lub konto.";
}

std::string CashCreditBalanceQuestion() {
  return std::string("Saldo końcowe po stronie MA większe od 0. ") + CR + CR + "Czy drukować raport roboczy ?";
}

CashReportResult RunCashReport(const CashReportQuery& query, const CashReportPrompts& prompts) {
  using namespace yearjournal;
  CashReportResult result;
  qj.VatDate = query.dateTo;

  const std::string readFrom = query.yearText + "-01-01";
  HeaderIndex headers;
  LineParts parts = ReadYear(query.yearFolder,
                             {readFrom, query.dateTo, query.accountFrom, query.accountFrom + "999", true}, headers);
  if (headers.empty()) return result;  // without a header no line is read

  // The documents in DOWOD order: each line's document by its rank.
  const auto headerCount = static_cast<std::uint32_t>(headers.size());
  auto docText = [&](std::uint32_t doc) -> const std::string& {
    return doc < headerCount ? headers[doc].dowod : parts.otherDocs[doc - headerCount];
  };
  struct Walked {
    const LineRecord* line;
    const LineParts::Part* part;
    std::size_t index;
    std::uint32_t rank;  // of its document in DOWOD order
  };
  std::vector<Walked> lines;
  for (const LineParts::Part& p : parts.parts)
    for (std::size_t i = 0; i < p.lines.size(); ++i) lines.push_back({&p.lines[i], &p, i, 0});
  std::vector<std::uint32_t> docs;
  for (const Walked& w : lines) docs.push_back(w.line->doc);
  std::sort(docs.begin(), docs.end());
  docs.erase(std::unique(docs.begin(), docs.end()), docs.end());
  std::sort(docs.begin(), docs.end(), [&](std::uint32_t a, std::uint32_t b) { return docText(a) < docText(b); });
  std::vector<std::uint32_t> rank(headerCount + parts.otherDocs.size(), 0);
  for (std::size_t i = 0; i < docs.size(); ++i) rank[docs[i]] = static_cast<std::uint32_t>(i);
  for (Walked& w : lines) w.rank = rank[w.line->doc];
  std::sort(lines.begin(), lines.end(), [](const Walked& a, const Walked& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.line->lp != b.line->lp) return a.line->lp < b.line->lp;
    return a.line->rowid < b.line->rowid;
  });

  auto opis = [](const Walked& w) {
    const TextRef& t = w.part->opis[w.index];
    return std::string_view(w.part->texts.data() + t.offset, t.length);
  };

  std::string lastSeen, docDate = qj.DocDate, lastSideAccount = qj.FormulaTermPrefix;
  bool posted = false;
  double rangeWn = 0, rangeMa = 0;
  long long walked = 0;
  for (const Walked& w : lines) {
    const LineRecord& l = *w.line;
    const std::string& dowod = docText(l.doc);
    if (dowod != lastSeen) {
      const long h = l.doc < headerCount ? static_cast<long>(l.doc) : parts.otherHeader[l.doc - headerCount];
      if (h >= 0) {
        const Header& header = headers[static_cast<std::size_t>(h)];
        docDate = header.datad;
        lastSeen = dowod;
        posted = header.posted;
        qj.LinkedDocNumber = dowod;
      } else {
        if (std::fabs(l.amount) > 0.005 && prompts.warning) {
          prompts.warning("Uwaga BŁĄD !", MissingHeaderMessage(dowod));
          prompts.warning("Uwaga BŁĄD !", MissingHeaderExplanation(dowod));
        }
        posted = false;
        docDate = NoHeaderDate;
      }
    }
    if (++walked % 10 == 0 && prompts.progress) prompts.progress(walked);
    if (!posted || docDate > query.dateTo) continue;

    auto side = [&](const std::string& account, double wn, double ma) {
      lastSideAccount = account;
      if (!CashSideUsed(account, query.prefix)) return;
      const char cls = CashPeriodClass(dowod, docDate, query.dateFrom);
      if (cls != '2') {
        result.PPOCZWN += wn;
        result.PPOCZMA += ma;
        return;
      }
      if (IsReceipt(wn, ma))
        ++result.KP;
      else
        ++result.KW;
      result.PODDOWN += wn;
      result.PODDOMA += ma;
      rangeWn += wn;
      rangeMa += ma;
      result.movements.push_back(
          {account + "_" + cls, account, wn, ma, dowod, docDate, text::left(opis(w), 50)});
    };
    if (l.debit != 0) side(parts.accounts[l.debit], l.amount, 0);
    side(parts.accounts[l.credit], 0, l.amount);
  }
  result.noData = rangeWn == 0 && rangeMa == 0;
  std::stable_sort(result.movements.begin(), result.movements.end(),
                   [](const CashMovement& a, const CashMovement& b) { return a.DDATA < b.DDATA; });

  if (!lines.empty()) {
    const Walked& last = lines.back();
    qj.DocNumber = docText(last.line->doc);
    qj.DescriptionText = std::string(opis(last));
    qj.DocDate = docDate;
  }
  qj.FormulaTermPrefix = lastSideAccount;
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
