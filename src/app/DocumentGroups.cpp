// The document groups' table.
#include "DocumentGroups.h"

#include <algorithm>

namespace {

// Group 22 has four captions, by VAT payer status and by year; DocumentGroupCaption picks one of
// them.
constexpr std::string_view Group22PayerFrom2019 =
    "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy -20% - 75% - 100%  kosztów";
constexpr std::string_view Group22PayerBefore2019 = "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy";
constexpr std::string_view Group22OtherFrom2019 =
    "22-  ZAKUPY - paliwo i inne - samochód osobowy -20% - 75% - 100% kosztów";
constexpr std::string_view Group22OtherBefore2019 = "22-  ZAKUPY - paliwo i inne - samochód osobowy";

}  // namespace

// The table is built on the first call and lives until the program ends, so the pointers
// FindDocumentGroup returns into it stay valid.
const std::vector<DocumentGroup>& DocumentGroups() {
  static const std::vector<DocumentGroup> groups = {
      {0, "00-  Bilans otwarcia "},
      {10, "10-  SPRZEDAŻ VAT "},
      {11, "11-  Korekta faktury sprzedaży z grupy 10"},
      {13, "13-  Sprzedaż - Odwrotne obciążenie - Podatnikiem jest nabywca towarów/usług - do VAT-27"},
      {14, "14-  Transakcje  wewnątrzwspólnotowe WDT, WNT, DPK, DPKa - do VAT-UE"},
      {15, "15-  Korekta sprzedaży z grupy 10 -Do załącznika VAT-7 ZD - złe długi (-/+)"},
      {20, "20-  ZAKUPY VAT "},
      {21, "21-  Korekta rejestru - Zakupy VAT "},
      {22, Group22PayerFrom2019},
      {23, "23-  ZAKUPY VAT-Typ zakupu=1 -wylicz.wg współcz.- prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i ZW."},
      {25, "25-  ZAKUPY ŚRODKÓW TRWAŁYCH  VAT "},
      {26, "26-  ZAKUPY ŚR.TRWAŁYCH  50% VAT  - samochód osobowy"},
      {27, "27-  ZAKUPY ŚR.TRW.-Typ zak.=1-wylicz.wg współcz.-prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i ZW."},
      {30, "30-  Bank -  Import wyciągów bankowych "},
      {40, "40-  Inne  - Import z dodatku NBP "},
      {60, "60-  Kasa KP / KW - Import z dodatku KP-KW "},
      {70, "70-  Noty sprzedaży "},
      {80, "80-  Zapisy transakcji i rozliczeń  NIE wchodzące do rozrachunków"},
  };
  return groups;
}

// Returns null for a group the table does not list, such as 12 or 90, so callers must test the
// result.
const DocumentGroup* FindDocumentGroup(int group) {
  const auto& groups = DocumentGroups();
  const auto it =
      std::find_if(groups.begin(), groups.end(), [group](const DocumentGroup& g) { return g.group == group; });
  return it == groups.end() ? nullptr : &*it;
}

// Group 22 is settled before the lookup because its table row holds only the payer's caption from
// 2019. Code "0" selects the payer's wording; any other code, an empty one included, selects the
// other.
std::optional<std::string> DocumentGroupCaption(int group, std::string_view vatPayerCode, int year) {
  if (group == 22) {
    const bool payer = vatPayerCode == "0";
    const bool from2019 = year >= 2019;
    if (payer) return std::string(from2019 ? Group22PayerFrom2019 : Group22PayerBefore2019);
    return std::string(from2019 ? Group22OtherFrom2019 : Group22OtherBefore2019);
  }
  if (const DocumentGroup* g = FindDocumentGroup(group)) return std::string(g->caption);
  return std::nullopt;
}

// Reads the group from the first two characters, so "22-0001" gives 22. A short number or one
// without two leading digits gives 0, the same as a number of group 00.
int DocumentGroupOf(std::string_view docNumber) {
  if (docNumber.size() < 2) return 0;
  const char a = docNumber[0], b = docNumber[1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

// Like DocumentGroupOf, but -1 keeps an unreadable number apart from a real "00" prefix.
int DocumentGroupOrNone(std::string_view docNumber) {
  if (docNumber.size() < 2) return -1;
  const char a = docNumber[0], b = docNumber[1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// The range also accepts 12, which has no row in the table.
bool IsSalesGroup(int group) { return (group >= 10 && group <= 15) || group == 70; }

// Group 24 is left out on purpose of the two ranges, so it counts as neither a purchase nor an
// invoice.
bool IsPurchaseGroup(int group) { return (group >= 20 && group <= 23) || (group >= 25 && group <= 27); }

bool IsInvoiceGroup(int group) { return IsSalesGroup(group) || IsPurchaseGroup(group); }

// Each suffix listed is four characters long; 93 and 94 have four-letter codes and so carry no
// dash. Groups 90 to 94 are the ones LinkedPurchaseGroup returns. An unlisted group gives an empty
// view.
std::string_view DocumentNumberSuffix(int group) {
  switch (group) {
    case 10: return "-SPV";
    case 11: return "-SFK";
    case 13: return "-SOO";
    case 14: return "-TEU";
    case 15: return "-SZD";
    case 20: return "-ZAV";
    case 21: return "-ZVK";
    case 22: return "-ZVP";
    case 23: return "-ZVW";
    case 25: return "-ZST";
    case 26: return "-ZSP";
    case 27: return "-ZSW";
    case 30: return "-BNK";
    case 40: return "-INE";
    case 60: return "-KSA";
    case 70: return "-NSP";
    case 80: return "-NOR";
    case 90: return "-WNT";
    case 91: return "-WTT";
    case 92: return "-IMP";
    case 93: return "IMPa";
    case 94: return "DTUn";
    default: return {};
  }
}

// Pairs the header field to fill with its value; groups outside the sales and purchase cases give
// no pair, so the caller must test for one.
std::optional<HeaderTypeCode> NewHeaderTypeCode(int group, double deductionRatio) {
  switch (group) {
    case 10:
    case 11:
    case 15:
    case 70: return HeaderTypeCode{"DSTRANSPOZ", "000"};
    case 13: return HeaderTypeCode{"DSTRANSPOZ", "SOOT"};
    case 14: return HeaderTypeCode{"DSTRANSPOZ", "WNT"};
    case 20:
    case 21:
    case 25: return HeaderTypeCode{"DZTYP", "2"};
    case 22:
    // Only groups 22 and 26 depend on the ratio: 100 or more gives "2", while 99 gives "1".
    case 26: return HeaderTypeCode{"DZTYP", deductionRatio >= 100 ? "2" : "1"};
    case 23:
    case 27: return HeaderTypeCode{"DZTYP", "1"};
    default: return std::nullopt;
  }
}

// The place in the list sets the group, so reordering it would change the numbers: "IMP" at index
// 2 gives 92. Whole strings are compared, case included, which keeps "IMP" and "IMPa" apart; no
// match gives 0.
int LinkedPurchaseGroup(std::string_view saleType) {
  static constexpr std::string_view types[] = {"WNT", "WTT", "IMP", "IMPa", "DTUn"};
  // The bound 5 is the length of the list and must change with it.
  for (int i = 0; i < 5; ++i)
    if (saleType == types[i]) return 90 + i;
  return 0;
}
