// The document window's layout by group: the caption table and the small rules around it.
#include "DocumentLayout.h"

#include <cmath>

#include "Wfkproc.h"
#include "qjTyp.h"
#include "text/encoding.h"

namespace {

using K = DocumentLayoutKind;

constexpr std::string_view OtherTransactionsImp = "&7   TRANSAKCJE POZOSTAŁE (IMP,IMPa,DTUn..)";
constexpr std::string_view OtherTransactionsSoo = "&7   TRANSAKCJE POZOSTAŁE (SOOT, SOOU)";
constexpr std::string_view OtherTransactionsEu = "&7   TRANSAKCJE POZOSTAŁE (WDT, WNT, DPK, DPKa)";

// Anything but exactly two ASCII digits gives 0: "07" is 7, while "7", "1a" and an empty text are
// 0, the same result as "00".
int twoDigits(std::string_view s) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return 0;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

}  // namespace

// The texts in the result are views of string literals, so they outlive the returned struct and
// need no copy. A group not listed in the switch keeps the defaults: kind Other, empty texts and
// no hint.
DocumentGroupLayout LayoutOfGroup(int group, int year) {
  DocumentGroupLayout l;
  const auto set = [&l](K kind, std::string_view registerText, std::string_view otherTransactions = {}) {
    l.kind = kind;
    l.registerText = registerText;
    l.otherTransactionsCaption = otherTransactions;
  };
  switch (group) {
    case 0: set(K::OpeningBalance, "Dowód rejestru : 0 BO - BILANS OTWARCIA za rok "); break;
    case 10: set(K::Sales, "Dowód rejestru VAT : 10 SPRZEDAŻ - za m-c ", OtherTransactionsImp); break;
    case 11: set(K::Sales, "Dowód rejestru VAT : 11 SPRZEDAŻ-faktury korygujące - za m-c "); break;
    case 12: set(K::Sales, "Dowód rejestru VAT : 12 SPRZEDAŻ-faktury MARŻA - za m-c "); break;
    case 13:
      set(K::Sales, "Dowód rejestru VAT : 13 SPRZEDAŻ-Odwrotne obciążenie - za m-c ", OtherTransactionsSoo);
      break;
    case 14:
      set(K::Sales, "Dowód rejestru VAT-UE : 14 Transakcje wewnątrzwsp.do VAT-UE - za m-c ", OtherTransactionsEu);
      break;
    case 15: set(K::Sales, "Dowód rejestru VAT : 15 SPRZEDAŻ-faktury korygujące do załącznika ZD - za m-c "); break;
    case 20: set(K::Purchases, "Dowód rejestru VAT : 20 ZAKUPY za m-c "); break;
    case 21: set(K::Purchases, "Dowód rejestru VAT : 21 KOREKTA REJ.VAT-ZAKUPY za m-c "); break;
    case 22:
      set(K::Purchases, year >= 2019
                            ? "Dowód rejestru VAT : 22 ZAKUPY 50% VAT PALIWO sam.osob. -20% -75% -100% kosztów -za m-c "
                            : "Dowód rejestru VAT : 22 ZAKUPY 50% VAT PALIWO samochód osobowy -za m-c ");
      break;
    // Groups 23 and 27 end in "wg współcz. " because DocumentWindowCaption puts the ratio right
    // after this text and before the month.
    case 23: set(K::Purchases, "Dowód rejestru VAT : 23 ZAKUPY opodatk. i zwoln. wg współcz. "); break;
    case 25: set(K::Purchases, "Dowód rejestru VAT : 25 ZAKUPY ŚRODKÓW TRWAŁYCH za m-c "); break;
    case 26: set(K::Purchases, "Dowód rejestru VAT : 26 ZAKUPY ŚRODK.TRWAŁ.50% VAT sam.osob.-za m-c "); break;
    case 27: set(K::Purchases, "Dowód rejestru VAT : 27 ZAKUPY ŚR.TRW.opodatk.i zwoln. wg współcz. "); break;
    case 70: set(K::SalesNote, "Dowód rejestru : 70 NOTY - SPRZEDAŻ- za m-c "); break;
    case 30:
      set(K::Settlement, "Dowód rejestru : 30 RAPORT BANKOWY- za m-c ");
      l.importHint = "Importuj dane z programu bankowego";
      break;
    case 40:
      set(K::Settlement, "Dowód rejestru : 40 INNE - za m-c ");
      l.importHint = "Importuj dane z programu NBP (różnice kursowe)";
      break;
    case 60:
      set(K::Settlement, "Dowód rejestru : 60 KASA- za m-c ");
      l.importHint = "Importuj dane z programu KP-KW";
      break;
    case 80:
      set(K::Settlement, "Dowód rejestru : 80 Pozostałe bez rozrachunków za m-c ");
      // An empty hint is not the same as no hint: here the optional holds a value, while groups
      // that never set it leave the button's hint as it is.
      l.importHint = "";
      break;
    case 99: set(K::OffBalance, "Dowód : 99 POZABILANSOWY"); break;
    default: break;
  }
  // These are the groups of the kinds OpeningBalance, Settlement and SalesNote. The list is not
  // derived from the kind, so a group added to one of them must be added here as well.
  l.gridAutoWidth = group == 0 || group == 30 || group == 40 || group == 60 || group == 70 || group == 80;
  return l;
}

std::string DocumentWindowCaption(int group, int year, const std::string& yearText, int docMonth, double deductionRatio,
                                  const std::string& companySymbol, const std::string& companyShortName) {
  const DocumentGroupLayout l = LayoutOfGroup(group, year);
  // Group 99 has a register text, so it must return before the month and company are appended.
  if (l.kind == K::OffBalance) return std::string(l.registerText);
  if (l.registerText.empty()) return std::string(DocumentFormCaption);
  std::string caption(l.registerText);
  if (group == 23 || group == 27) caption += FloatToFixed(8, 2, deductionRatio) + " %  ";
  if (group == 0) {
    caption += yearText;
  } else {
    // MonthNames is indexed by the month number itself, so month 3 takes entry 3. A number outside
    // the array, such as -1, falls back to entry 0, which is also the entry for the 0 that
    // DocumentMonthOf gives for an unreadable month.
    const std::size_t m = docMonth >= 0 && docMonth < static_cast<int>(MonthNames.size()) ? docMonth : 0;
    caption += MonthNames[m];
  }
  return caption + "     dla firmy : " + companySymbol + " - " + companyShortName;
}

// Positions count from zero: "20-03" gives "03", and "20-00" with the date "2024-05-17" gives
// "05". Only "00" turns to the date; other text is returned as it stands.
std::string DocumentMonthText(std::string_view docNumber, std::string_view docDate) {
  const std::string fromNumber = text::mid(docNumber, 3, 2);
  if (fromNumber == "00") return text::mid(docDate, 5, 2);
  return fromNumber;
}

// There is no upper limit of 12 here: a month text of "13" gives 13, and DocumentWindowCaption
// does its own range check.
int DocumentMonthOf(std::string_view docNumber, std::string_view docDate) {
  return twoDigits(DocumentMonthText(docNumber, docDate));
}

// The array is a local static, built at the first call, so the returned reference stays valid
// afterwards.
const std::array<std::string_view, 3>& CarCostShareItems() {
  static const std::array<std::string_view, 3> items = {
      " 20%  w koszt podatk.- sam.osob.- NIE jest ŚRODKIEM TRWAŁYM",
      " 75%  w koszt podatk.- sam.osob.-     JEST ŚRODKIEM TRWAŁYM",
      "100% w koszt podatk. - RATY LEASINGOWE - umowy do 2018r.",
  };
  return items;
}

// The absolute value makes a negative total count like a positive one: -250.00 and 0.01 both hide
// the box. The tolerance absorbs the rounding left over when doubles are summed.
bool CostShareVisible(double sumBrutto) { return std::fabs(sumBrutto) <= 0.001; }

// The year limit is the same as for the group 22 caption in LayoutOfGroup, so the two must change
// together.
bool HasCostShare(int group, int year) { return group == 22 && year >= 2019; }

// The suffix follows the first eleven characters: "22-03-00017-WNT" gives "-WNT".
std::string DocumentSuffixOf(std::string_view docNumber) { return text::mid(docNumber, 11, 4); }

// The comparison is exact and case-sensitive, on four characters. "IMPa" and "DTUn" have no hyphen
// because they fill all four places; a number ending in "-IMPa" would be cut to "-IMP" by
// DocumentSuffixOf.
bool IsLinkedPurchaseSuffix(std::string_view suffix) {
  return suffix == "-WNT" || suffix == "-WTT" || suffix == "-IMP" || suffix == "IMPa" || suffix == "DTUn";
}
