// A scripted host installed for the scope of a test whose verdict is checked when the scope ends: a test that
// leaves items of its script unplayed, or meets a message box or window its script does not expect, fails even
// when it never reads the verdict itself.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "ui/host.h"
#include "ui/scripthost.h"

namespace uitest {

class CheckedScriptHost : public ui::ScriptHost {
 public:
  explicit CheckedScriptHost(ui::script::Items items = {}) : ScriptHost(std::move(items)), scope_(*this) {}
  ~CheckedScriptHost() override { EXPECT_EQ(finish(), "") << "the scripted host's verdict at the end of the test"; }
  CheckedScriptHost(const CheckedScriptHost&) = delete;
  CheckedScriptHost& operator=(const CheckedScriptHost&) = delete;

 private:
  ui::HostScope scope_;
};

}  // namespace uitest
