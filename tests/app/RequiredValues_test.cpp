// The check of a file's required values: the forms of the schemas' types it admits (NIP, REGON, date, the
// ministry's tax-office codes), empty values against refused ones, and the lines that name the boxes.
#include "RequiredValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlSchema.h"
#include "sys/files.h"

// The NIP the schemas admit: ten digits, neither the first nor the second and third both 0.
TEST(RequiredValuesCheck, NipOfTheSchemasFormAndEmptyTexts) {
  for (const char* nip : {"7251801126", "1010000000", "1100000000"}) EXPECT_TRUE(IsSchemaNip(nip)) << nip;
  for (const char* nip :
       {"", "0000000000", "0251801126", "1001801126", "725180112", "72518011260", "725-180-11-2", "FIRMA"})
    EXPECT_FALSE(IsSchemaNip(nip)) << nip;
  RequiredValues v;
  v.Text("A", valueboxes::CompanyCity);
  EXPECT_TRUE(v.Complete());
  v.Text(" -_ ", valueboxes::CompanyCity);
  v.Text("", valueboxes::CompanyCity);
  v.Text("", valueboxes::CompanyPostCode);
  EXPECT_EQ(v.Named(), (std::vector<ValueBox>{valueboxes::CompanyCity, valueboxes::CompanyPostCode}))
      << "each box once, in the order checked";
  EXPECT_FALSE(v.AnyRefused());
}

// The forms the schemas' types admit: a REGON of 9 or 14 digits, a date of the calendar from 1900 to 2030 written
// YYYY-MM-DD, a tax-office code of the ministry's list - every code of its enumeration in the schema and no other.
TEST(RequiredValuesCheck, RegonDateAndTaxOfficeOfTheSchemasTypes) {
  for (const char* regon : {"012345678", "12345678901234"}) EXPECT_TRUE(IsSchemaRegon(regon)) << regon;
  for (const char* regon : {"", "12345", "012-345-678", "01234567A", "1234567890", "123456789012345"})
    EXPECT_FALSE(IsSchemaRegon(regon)) << regon;
  for (const char* date : {"1970-05-17", "2000-02-29", "1900-01-01", "2030-12-31", " 1970-05-17 "})
    EXPECT_TRUE(IsSchemaDate(date)) << date;
  for (const char* date : {"1970-13-45", "1970-05-1 ", "1970-5-17", "1900-02-29", "1899-12-31", "2031-01-01",
                           "17.05.1970", "1970-05-17X", "    -  -  "})
    EXPECT_FALSE(IsSchemaDate(date)) << date;

  const std::string xsd = sys::readFileBytes(SchemaFolder("JPK_KR_1") + "/KodyUrzedowSkarbowych_v4-0E.xsd");
  int codes = 0;
  for (std::size_t at = xsd.find("enumeration value=\""); at != std::string::npos;
       at = xsd.find("enumeration value=\"", at + 1)) {
    const std::size_t from = at + 19;
    const std::string code = xsd.substr(from, xsd.find('"', from) - from);
    EXPECT_TRUE(IsTaxOfficeCode(code)) << code;
    ++codes;
  }
  EXPECT_EQ(codes, 400);
  for (const char* code : {"", "147", "9999", "120", "1207 ", "0201", "12O7"})
    EXPECT_FALSE(IsTaxOfficeCode(code)) << code;

  RequiredValues v;
  v.TaxOffice("1207", valueboxes::PartnerTaxOffice);
  v.Date("1970-05-17", valueboxes::PartnerBirthDate);
  v.OptionalRegon("  ", valueboxes::CompanyRegon);
  v.PolishCountry("PL", valueboxes::PartnerCountry);
  v.PolishCountry("", valueboxes::PartnerCountry);
  EXPECT_TRUE(v.Complete());
  v.TaxOffice("", valueboxes::PartnerTaxOffice);
  v.OptionalRegon("12345", valueboxes::CompanyRegon);
  v.Nip("0000000000", valueboxes::CompanyNip);
  v.PolishCountry("pl", valueboxes::PartnerCountry);
  EXPECT_EQ(v.Named(), (std::vector<ValueBox>{valueboxes::PartnerTaxOffice, valueboxes::CompanyRegon,
                                              valueboxes::CompanyNip, valueboxes::PartnerCountry}));
  EXPECT_EQ(v.Refused(), (std::vector<std::string>{"", "12345", "", "pl"})) << "empty ones are missing, not refused";
  EXPECT_EQ(RequiredValuesLines(v),
            "- \"Kod US PIT\" :\r   Firma -> WSPÓLNICY -> Edytuj -> Dane adresowe do PIT\r"
            "- \"REGON\" (błędna wartość \"12345\") :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r"
            "- \"NIP\" :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r"
            "- \"Skrót\" (kod kraju; błędna wartość \"pl\") :\r   Firma -> WSPÓLNICY -> Edytuj -> Pozostałe dane\r");
}
