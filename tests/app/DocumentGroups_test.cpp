// The document groups' table: the caption the edit command gives each group.
#include "DocumentGroups.h"

#include <gtest/gtest.h>

namespace {

// Group 22 is missing from this table because its caption depends on the other two arguments; it
// has its own test.
TEST(DocumentGroups, CaptionOfEveryGroup) {
  const std::pair<int, const char*> cases[] = {
      {0, "00-  Bilans otwarcia "},
      {10, "10-  SPRZEDAŻ VAT "},
      {11, "11-  Korekta faktury sprzedaży z grupy 10"},
      {13, "13-  Sprzedaż - Odwrotne obciążenie - Podatnikiem jest nabywca towarów/usług - do VAT-27"},
      {14, "14-  Transakcje  wewnątrzwspólnotowe WDT, WNT, DPK, DPKa - do VAT-UE"},
      {15, "15-  Korekta sprzedaży z grupy 10 -Do załącznika VAT-7 ZD - złe długi (-/+)"},
      {20, "20-  ZAKUPY VAT "},
      {21, "21-  Korekta rejestru - Zakupy VAT "},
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
  // The result is optional: a group in the table gives its caption, any other gives no value,
  // which the caller can tell from an empty caption.
  for (const auto& [group, caption] : cases) EXPECT_EQ(DocumentGroupCaption(group, "0", 2019), caption) << group;
  // A group not in the table leaves the caption as it was.
  EXPECT_FALSE(DocumentGroupCaption(12, "0", 2019));
  // 12 is a gap between listed groups and 99 lies beyond the last; both give no value.
  EXPECT_FALSE(DocumentGroupCaption(99, "0", 2019));
}

// Two choices combine into four captions: from 2018 to 2019 the percentages of cost are added, and
// "1" as the second argument drops the 50% VAT wording. The endings also differ in the blanks
// before "kosztów", two for "0" and one for "1", so they cannot be shared as one text.
TEST(DocumentGroups, Group22ByVatPayerAndYear) {
  EXPECT_EQ(DocumentGroupCaption(22, "0", 2018), "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy");
  EXPECT_EQ(DocumentGroupCaption(22, "0", 2019),
            "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy -20% - 75% - 100%  kosztów");
  EXPECT_EQ(DocumentGroupCaption(22, "1", 2018), "22-  ZAKUPY - paliwo i inne - samochód osobowy");
  EXPECT_EQ(DocumentGroupCaption(22, "1", 2019),
            "22-  ZAKUPY - paliwo i inne - samochód osobowy -20% - 75% - 100% kosztów");
}

TEST(DocumentGroups, GroupOfANumberAndItsKind) {
  // Only the number before the first hyphen matters; the blank inside the later part does no harm.
  EXPECT_EQ(DocumentGroupOf("20-03- 0007-ZAV"), 20);
  EXPECT_EQ(DocumentGroupOf("00-00-00000-BO"), 0);
  // Text without a leading number gives 0, the same as a real number of group 0, so the result
  // alone does not tell the two apart.
  EXPECT_EQ(DocumentGroupOf("X1-03"), 0);
  EXPECT_EQ(DocumentGroupOf(""), 0);
  EXPECT_TRUE(IsSalesGroup(70));
  EXPECT_FALSE(IsSalesGroup(16));
  // 27 is a purchase group and 24 is not, so the twenties must not be treated as one range.
  EXPECT_TRUE(IsPurchaseGroup(27));
  EXPECT_FALSE(IsPurchaseGroup(24));
  EXPECT_FALSE(IsInvoiceGroup(30));
}

}  // namespace
