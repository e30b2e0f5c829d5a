// The program-wide state and its constants.
#include <gtest/gtest.h>

#include "qjTyp.h"

namespace {

// Month numbers index the array directly because slot 0 holds "Brak": 10 gives PAZDZIERNIK, and 13
// lies past the twelve months.
TEST(ProgramState, ConstantsAsTheProgramKnowsThem) {
  EXPECT_EQ(ProgramYear, 2019);
  EXPECT_EQ(MonthNames[0], "Brak");
  EXPECT_EQ(MonthNames[10], "PAZDZIERNIK");
  EXPECT_EQ(MonthNames[13], "KOREKTA BO");
  EXPECT_EQ(qj.SystemCaption, " QJ1 19.11 ");
}

TEST(ProgramState, ResetPutsEverythingBack) {
  qj.DialogAccepted = true;
  qj.CitRate = 19;
  // Prefixing the caption proves the reset restores its starting text rather than emptying it.
  qj.SystemCaption = "  brovik " + qj.SystemCaption;
  qj.CompanySymbol = "ABC";
  ResetProgramState();
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(qj.CitRate, 0);
  EXPECT_EQ(qj.SystemCaption, " QJ1 19.11 ");
  EXPECT_TRUE(qj.CompanySymbol.empty());
}

}  // namespace
