// Plays the scenario files named on the command line, one after another, each afresh; prints what went wrong and
// exits 1 when one fails. CTest plays a group of files in one process: the last lines name the files that failed.
// After the last file the runner reports the number of files it played (RunEnd.h), so that a scenario that ends
// the process early fails its group (tests/run-every-case).
#include <cstdio>
#include <string>
#include <vector>

#include "RunEnd.h"
#include "Runner.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  if (argc < 2) {
    std::fputs("usage: scenario_runner FILE.scn...\n", stderr);
    return 2;
  }
  std::vector<std::string> failed;
  int played = 0;
  for (int i = 1; i < argc; ++i) {
    // Printed first, so that a crash is seen to be in this file.
    std::printf("playing: %s\n", argv[i]);
    std::fflush(stdout);
    const std::string report = scenario::runScenarioFile(argv[i]);
    if (report.empty()) {
      std::printf("passed: %s\n", argv[i]);
    } else {
      std::fprintf(stderr, "FAILED: %s\n", report.c_str());
      failed.emplace_back(argv[i]);
    }
    std::fflush(stdout);
    ++played;
  }
  if (argc > 2 && !failed.empty()) {
    std::fprintf(stderr, "%zu of %d scenarios failed:\n", failed.size(), argc - 1);
    for (const std::string& file : failed) std::fprintf(stderr, "FAILED scenario: %s\n", file.c_str());
  }
  qjtest::ReportRunEnd(played);
  return failed.empty() ? 0 : 1;
}
