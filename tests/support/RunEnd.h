// The end of a test program's run, as tests/run-every-case checks it: with QJP_RUN_END naming a file, the program
// writes there the number of cases it ran when it reaches the end of its run, so that a process that ended
// earlier with exit code 0 fails its CTest test. GoogleTest programs report it by themselves (TestRunEnd.cpp);
// the scenario runner reports the files it played.
#pragma once

namespace qjtest {

// Writes `cases` into the file QJP_RUN_END named when this process started; nothing without it. Only the process
// that started with it writes (the variable is taken out of the environment at the start, so children started
// by a test do not see it, and a forked child does not write).
void ReportRunEnd(int cases);

}  // namespace qjtest
