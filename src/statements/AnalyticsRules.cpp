// The account analytics window's rules with texts and numbers.
#include "AnalyticsRules.h"
#include "text/strings.h"

#include <algorithm>

#include "text/encoding.h"

namespace {

// Characters counted from 1, as the dates are read ("YYYY-MM-DD": the year 1..4, the day 9..10).
std::string_view part(std::string_view s, std::size_t from1, std::size_t n) {
  // A text that ends before the wanted place gives an empty part, where substr would throw once
  // the start lies past the end: the day of "2024-05" is empty and so counts as different from
  // "01".
  if (s.size() < from1) return {};
  return s.substr(from1 - 1, n);
}

const std::string& RangeHintTail() {
  static const std::string tail =
      std::string(text::CR) +
      "\"Obroty MIESIĄC\" dotyczą zapisów z okresu Od..Do, który może obejmować kilka miesięcy." +
      std::string(text::CR) + "Zapisy dowodów o dacie \"większej\" niż data DO są pomijane.";
  return tail;
}

std::string FromHint() {
  return "Jeżeli data OD jest różna od 1-go dnia miesiąca przyjmuje się, że :" + std::string(text::CR) +
         "\"Stan początkowy m-ca\" obejmuje zapisy do tego dnia." + RangeHintTail();
}

std::string ToHint() {
  return "Jeżeli data DO jest różna od ostatniego dnia miesiąca przyjmuje się, że:" + std::string(text::CR) +
         "\"Obroty ROK\" obejmuje zapisy do tego dnia." + RangeHintTail();
}

std::string Changed(std::string_view first, const std::string& date) {
  return std::string(first) + std::string(text::CR) + "Program domyślnie zmieni datę na :" + date;
}

struct CodeTexts {
  int code;
  const char* first;
  const char* second;
};

// The caption's texts before and between the dates.
constexpr CodeTexts CaptionTexts[] = {
    {150, "  ANALITYKA  od ", "  do "},
    {152, "  SYNTETYKA  kont  od  ", "   do  "},
    {154, " SYNTETYKA - Zestawienie Obrotów i Sald  od  ", "  do  "},
    {252, " OBROTY KONT- MIESIĘCZNE - od  ", "  do  "},
    {253, " OBROTY KONT-NARASTAJĄCO (bez BO)-  od  ", "  do "},
};

// The printout title's texts before and between the dates.
constexpr CodeTexts TitleTexts[] = {
    {150, " ANALITYKA  Od  ", "  Do  "},
    {152, " SYNTETYKA KONT Od  ", " Do  "},
    {154, " Zestawienie Obrotów i Sald  Od  ", "  Do  "},
    {252, " OBROTY-MIESIĘCZNE - Od  ", " Do  "},
    {253, "OBROTY-NARASTAJĄCO (bez BO) - Od  ", " Do  "},
};

// A code without a row gives nullptr, so both callers test the result before they read the texts.
template <std::size_t N>
const CodeTexts* find(const CodeTexts (&texts)[N], int code) {
  for (const CodeTexts& t : texts)
    if (t.code == code) return &t;
  return nullptr;
}

std::string WithoutBlanks(std::string_view text) {
  std::string s(text);
  // Only the space character goes; a tab or a dash stays.
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

}  // namespace

bool ChecksPeriod(int printCode) {
  return printCode == 150 || printCode == 152 || printCode == 154 || printCode == 252 || printCode == 253;
}

CheckedPeriod CheckAnalyticsPeriod(std::string_view dateFrom, std::string_view dateTo, const PeriodRules& rules) {
  CheckedPeriod p{std::string(dateFrom), std::string(dateTo), {}};
  // The day is tested on the date as given, before the year check below can move it. With year
  // "2024" and a calendar fiscal year, "2023-12-15" gives this hint first, then the message about
  // the move to "2024-01-01".
  if (part(p.dateFrom, 9, 2) != "01") p.messages.push_back(FromHint());
  // Years compare as text, which orders them like numbers because they have four digits each.
  if (part(p.dateFrom, 1, 4) < rules.yearText) {
    if (rules.calendarFiscalYear) {
      p.dateFrom = rules.yearText + "-01-01";
      p.messages.push_back(Changed("Dane mogą obejmować tylko wybrany rok rozrachunkowy", p.dateFrom));
    } else if (p.dateFrom < rules.prevOpeningBalanceDate) {
      p.dateFrom = rules.prevOpeningBalanceDate;
      p.messages.push_back(Changed("Dane nie mogą obejmować okresu wcześniejszego nż data BO.", p.dateFrom));
    }
  }
  if (part(p.dateTo, 9, 2) != rules.daysInMonthText) p.messages.push_back(ToHint());
  // The end is moved in the same way for both kinds of fiscal year: with "2024" loaded,
  // "2025-01-31" becomes "2024-12-31".
  if (part(p.dateTo, 1, 4) > rules.yearText) {
    p.dateTo = rules.yearText + "-12-31";
    p.messages.push_back(Changed("Dane mogą obejmować tylko wybrany rok rozrachunkowy.", p.dateTo));
  }
  return p;
}

std::string OpeningListingDate(std::string_view yearText, bool calendarFiscalYear,
                               std::string_view openingBalanceDate) {
  return calendarFiscalYear ? std::string(yearText) + "-01-01" : std::string(openingBalanceDate);
}

std::string AnalyticsCaption(int printCode, std::string_view dateFrom, std::string_view dateTo,
                             std::string_view yearText) {
  // Code 158 has no row in the table because its caption carries the year alone; both dates are
  // ignored.
  if (printCode == 158) return "  BO na rok " + std::string(yearText);
  const CodeTexts* t = find(CaptionTexts, printCode);
  if (t == nullptr) return std::string();
  return t->first + std::string(dateFrom) + t->second + std::string(dateTo);
}

std::string OpeningBalanceTextDate(int currentMonth, int fiscalStartMonth, std::string_view prevOpeningBalanceDate,
                                   std::string_view openingBalanceDate) {
  // With a fiscal year starting in month 7, month 3 takes the previous date and month 7 already
  // takes this year's. With a start in month 1 the previous date is never taken.
  return std::string(currentMonth < fiscalStartMonth ? prevOpeningBalanceDate : openingBalanceDate);
}

std::string AnalyticsReportTitle(int printCode, std::string_view periodFrom, std::string_view periodTo,
                                 std::string_view yearText, std::string_view boDate) {
  if (printCode == 158) return "  BILANS  OTWARCIA  na: " + std::string(yearText) + " r.";
  const CodeTexts* t = find(TitleTexts, printCode);
  if (t == nullptr) return std::string();
  return t->first + std::string(periodFrom) + t->second + std::string(periodTo) + "     BO: " + std::string(boDate);
}

std::optional<std::string> AnalyticsReportNumber(int printCode) {
  switch (printCode) {
    case 152: return "152";
    case 154: return "154";
    case 252: return "252a";
    case 253: return "252b";
    default: return std::nullopt;
  }
}

std::string AccountFromBound(std::string_view editText) {
  std::string s = WithoutBlanks(editText);
  // Blanks go first, so " - " also counts as "-". An empty edit stays empty and does not become
  // the lowest account.
  return s == "-" ? std::string(LowestAccount) : s;
}

std::string AccountToBound(std::string_view editText) {
  std::string s = WithoutBlanks(editText);
  return s == "-" ? std::string(HighestAccount) : s;
}

HyphenatedAccount InsertAccountHyphens(std::string_view text, const std::vector<ClassMask>& masks, long long nrMaski) {
  // Positions are counted in characters, so the text is widened first; in UTF-8 a Polish letter
  // takes two bytes and would shift the places of the dashes.
  std::u32string t = text::toUtf32(text);
  HyphenatedAccount r{std::string(), 0, nrMaski};
  // A dash before the character at (0-based) `at`, unless one stands there.
  const auto dashBefore = [&](std::size_t at) {
    // There is no range check here: each call must first make sure that the text has more than
    // `at` characters.
    if (t[at] == U'-') return;
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), U'-');
    ++r.caretMoves;
  };
  if (t.size() > 3 && text::isDigit(t[0])) {
    const int cls = static_cast<int>(t[0] - U'0');
    const auto row = std::find_if(masks.begin(), masks.end(), [&](const ClassMask& m) { return m.Grkont == cls; });
    if (row != masks.end()) {
      // The class's mask number replaces the remembered one even when the dash already stands, so
      // the later steps use the class of this text.
      r.nrMaski = row->NrMaski;
      dashBefore(3);
    }
  }
  const bool accountLike = !t.empty() && (t[0] == U'-' || text::isDigit(t[0]));
  // The length is measured again after each insertion, so one dash can make room for the next.
  // With mask 2, "20101015" becomes "201-01015", then "201-01-015", then "201-01-01-5", with
  // caretMoves 3.
  if (t.size() > 6 && accountLike && r.nrMaski > 0) dashBefore(6);
  if (t.size() > 9 && accountLike && r.nrMaski == 2) dashBefore(9);
  r.text = text::toUtf8(t);
  return r;
}

long long& RememberedMaskNumber() {
  // The value starts at 0, so a text beginning with "-" gets no dash until a class with a mask
  // number above 0 has been met. Callers get a reference and store the new number through it.
  static long long nrMaski = 0;
  return nrMaski;
}
