// Plays the scenario files named on the command line; prints what went wrong and exits 1 when one fails.
#include <cstdio>

#include "Runner.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  if (argc < 2) {
    std::fputs("usage: scenario_runner FILE.scn...\n", stderr);
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string report = scenario::runScenarioFile(argv[i]);
    if (report.empty()) {
      std::printf("passed: %s\n", argv[i]);
    } else {
      std::fprintf(stderr, "FAILED: %s\n", report.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
