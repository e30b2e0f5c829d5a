// Registers the QApplication environment of the report tests.
#include "QtApp.h"

namespace {
const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);
}  // namespace
