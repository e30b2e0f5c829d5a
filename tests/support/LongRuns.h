// The suite's tests that repeat a check - kills at write points, faults at writes, fuzz inputs, generated
// years - run a small fixed set of repetitions that still reaches every kind of point they guard. With
// QJP_LONG_TESTS=1 in the environment they run their long form (every point, many inputs, big years), for a run
// before a release or after a change to the table engine: see README.md.
#pragma once

#include <cstdlib>
#include <string_view>

namespace qjtest {

inline bool longRuns() {
  const char* v = std::getenv("QJP_LONG_TESTS");
  return v != nullptr && std::string_view(v) != "" && std::string_view(v) != "0";
}

// `suite` in the suite, `full` with QJP_LONG_TESTS=1.
template <class T>
T suiteOrLong(T suite, T full) {
  return longRuns() ? full : suite;
}

}  // namespace qjtest
