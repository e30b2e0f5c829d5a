// The e-statements' value texts: the amount in cents (halves away from zero, no exponent, the same on a Polish
// system), the company-name clean-up and the voivodeship's capitalisation.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "StatementFrame.h"
#include "XmlText.h"

namespace {

// The C library's number conversions of a Polish system for the scope of a test (a decimal comma).
class StatementPolishNumbers {
 public:
  StatementPolishNumbers() : old_(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"); }
  ~StatementPolishNumbers() { std::setlocale(LC_NUMERIC, old_.c_str()); }

 private:
  std::string old_;
};

}  // namespace

// An e-statement amount is rounded to cents first, halves away from zero, then written as the line writer writes
// numbers.
TEST(StatementAmountText, RoundedToCentsWithoutExponent) {
  const std::pair<double, const char*> cases[] = {
      {1500, "1500"},
      {1234.5, "1234.5"},
      {-0.3, "-0.3"},
      {0, "0"},
      {-0.0, "0"},
      {12345.678, "12345.68"},
      {0.1 + 0.2, "0.3"},
      {0.000001, "0"},
      {2.5e16, "25000000000000000"},
      {0.005, "0.01"},
      {-0.005, "-0.01"},
      {5.55111512312578e-17, "0"},
      {-1e-7, "0"},
      {0.07, "0.07"},
      {-1200.505, "-1200.51"},
      {1234567890123.45, "1234567890123.45"},
  };
  StatementPolishNumbers polish;
  for (const auto& [x, text] : cases) EXPECT_EQ(StatementAmountText(x), text) << text;
}

TEST(XmlText, CompanyNameLosesAmpersandsQuotesAndSemicolonsOnly) {
  EXPECT_EQ(CompanyNameText("Firma \"Alfa\" & Syn; sp."), "Firma Alfa  Syn sp.");
  EXPECT_EQ(CompanyNameText("\"Żuraw\" Spółka <z o.o.>"), "Żuraw Spółka <z o.o.>");
  EXPECT_EQ(CompanyNameText(""), "");
}

TEST(XmlText, VoivodeshipInLowerCaseWithACapitalFirstLetter) {
  const std::pair<const char*, const char*> cases[] = {{"MAZOWIECKIE", "Mazowieckie"},
                                                       {"mazowieckie", "Mazowieckie"},
                                                       {"ŁÓDZKIE", "Łódzkie"},
                                                       {"świętokrzyskie", "Świętokrzyskie"},
                                                       {"", ""},
                                                       {" pomorskie", " pomorskie"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(VoivodeshipText(in), out) << in;
}
