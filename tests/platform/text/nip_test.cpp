// The NIP check digit over a table of NIPs as users type them, with the warning the registers show or its
// absence.
#include "text/nip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NipCase {
  const char* name;
  const char* nip;
  text::NipCheck verdict;
  bool warned;
};

class NipTable : public testing::TestWithParam<NipCase> {};

TEST_P(NipTable, VerdictAndWarning) {
  const NipCase& c = GetParam();
  EXPECT_EQ(text::checkNip(c.nip), c.verdict);
  const auto warning = text::nipWarning(c.nip, "kontrahenta o symbolu BUDMAX");
  EXPECT_EQ(warning.has_value(), c.warned);
  // The warning names the NIP as typed, and whose it is.
  if (warning) EXPECT_EQ(warning->rfind(std::string("NIP : ") + c.nip + " kontrahenta o symbolu BUDMAX\r", 0), 0u);
}

using V = text::NipCheck;
INSTANTIATE_TEST_SUITE_P(Nips, NipTable,
                         testing::Values(NipCase{"Valid", "5260250274", V::Valid, false},
                                         NipCase{"ValidWithDashes", "526-025-02-74", V::Valid, false},
                                         NipCase{"ValidWithPolishPrefix", "PL 5260250274", V::Valid, false},
                                         NipCase{"WrongCheckDigit", "7792345670", V::WrongCheckDigit, true},
                                         NipCase{"CheckSumOfTen", "1234567890", V::CheckSumTen, true},
                                         NipCase{"Placeholder", "0000000000", V::Placeholder, true},
                                         NipCase{"PlaceholderWithDashes", "000-000-00-00", V::Placeholder, true},
                                         NipCase{"Letters", "52602O0274", V::Letters, true},
                                         NipCase{"NineDigits", "526025027", V::WrongLength, true},
                                         NipCase{"ForeignIdentifier", "DE811907980", V::Foreign, false},
                                         NipCase{"PrefixInSmallLetters", "pl526-025-02-74", V::Valid, false},
                                         NipCase{"TabAndNoBreakBlank", "526\t025\xC2\xA0" "02 74", V::Valid, false},
                                         NipCase{"PrefixAlone", "PL", V::WrongLength, true},
                                         NipCase{"PrefixBeforeLetters", "PLASTEX", V::Letters, true},
                                         NipCase{"Empty", "", V::Empty, false}),
                         [](const testing::TestParamInfo<NipCase>& info) { return std::string(info.param.name); });

// The key by which two spellings of one NIP are the same: blanks, dashes and a leading "PL" before the digits
// dropped, capitals; every other sign stays, so that a text that is no NIP keeps itself apart.
TEST(NipKey, OneNipHowOftenItIsWrittenAndAnythingElseAsItIs) {
  const struct {
    const char* nip;
    const char* key;
  } cases[] = {{"5170359458", "5170359458"},
               {"517-035-94-58", "5170359458"},
               {"PL5170359458", "5170359458"},
               {" pl 517 035 94 58 ", "5170359458"},
               {"PL-517-035-94-58", "5170359458"},
               {"517\t035\xC2\xA0" "94-58", "5170359458"},
               {"DE 811-907-980", "DE811907980"},
               {"PLASTEX", "PLASTEX"},
               {"PL", "PL"},
               {"517.035.94.58", "517.035.94.58"},
               {"--", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(text::nipKey(c.nip), c.key) << c.nip;
}

TEST(NipWarning, SaysWhatIsWrongAndThatTheUserMayKeepIt) {
  EXPECT_EQ(text::nipWarning("7792345670"),
            "NIP : 7792345670\rma błędną cyfrę kontrolną (ostatnią).\r\r"
            "Pliki JPK i e-sprawozdania przekazują ten NIP do urzędu skarbowego.\r"
            "- Popraw NIP lub pozostaw go, jeżeli jest to NIP zagraniczny lub historyczny.");
  const std::string placeholder = *text::nipWarning("0000000000", "firmy NOWA");
  EXPECT_EQ(placeholder.substr(0, placeholder.find("\r\r")),
            "NIP : 0000000000 firmy NOWA\rjest wartością domyślną (same zera), a nie numerem NIP.");
}

}  // namespace
