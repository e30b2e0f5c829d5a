// The end of a GoogleTest program's run (RunEnd.h): the number of cases that ended, written when GoogleTest ends
// its run. A case that ends the process before that (exit, quick_exit, _exit with code 0) leaves nothing written,
// and tests/run-every-case fails the group.
#include <gtest/gtest.h>

#include "RunEnd.h"

namespace {

class RunEnd : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo&) override { ++ended_; }
  void OnTestProgramEnd(const testing::UnitTest&) override { qjtest::ReportRunEnd(ended_); }

 private:
  int ended_ = 0;
};

// Before main(): GoogleTest's main finds the listener in place (the listeners own it).
const bool kRunEndListened = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new RunEnd);
  return true;
}();

}  // namespace
