// Kill tests of one write of the program: the write runs in a child process (fork) that kills itself (SIGKILL)
// before the table engine's n-th file operation - a write, truncation or sync of a table file or its journal, a
// file made or deleted, a rename - for every n the write reaches; after each kill the parent plays the next
// start (its recovery, the journal rolled back) and tells what the files hold: all of the write, none of it, or
// a split. The write runs in the child only, so the parent's state stays that of the start.
//
//   qjtest::KillFigures f = qjtest::killAtEveryOperation({reset, write, outcome});
//   EXPECT_EQ(f.split, 0) << f.text();
//
// The child skips syncs (processes are killed, not the machine), so a kill point costs a fork and a write. The
// suite kills at a stride (KillStride); QJP_LONG_TESTS=1 kills at every operation.
// Header only: the test target links the table engine.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "LongRuns.h"
#include "db/faults.h"

namespace qjtest {

enum class KillOutcome { None, All, Split };

struct KillFigures {
  int operations = 0;  // file operations of the uninterrupted write
  int points = 0;      // kills made
  int all = 0, none = 0, split = 0;
  std::string text() const {
    return std::to_string(points) + " kill points of " + std::to_string(operations) + " file operations: all " +
           std::to_string(all) + ", none " + std::to_string(none) + ", split " + std::to_string(split);
  }
};

struct KillRun {
  std::function<void()> reset;           // puts the starting files back
  std::function<void()> write;           // the write, run in the child
  std::function<KillOutcome()> outcome;  // the next start's recovery, then what the files hold
};

// The stride of the suite's kill tests: every operation in the long form.
inline int KillStride(int suite = 11) { return suiteOrLong(suite, 1); }

namespace detail {

// Runs `write` in a child with the file-operation hook; `stopAt` 0 only counts. Returns the child's status and,
// when counting, the number of operations through `counted`.
inline int runChild(const std::function<void()>& write, int stopAt, int* counted) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::close(fds[0]);
    db::faults::setSkipSyncs(true);
    int operations = 0;
    db::faults::setFileOperationHook([&](int n) {
      operations = n;
      if (n == stopAt) ::raise(SIGKILL);
    });
    try {
      write();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the write failed: %s\n", e.what());
      ::_exit(3);
    } catch (...) {
      ::_exit(3);
    }
    db::faults::setFileOperationHook({});
    const std::string n = std::to_string(operations);
    if (::write(fds[1], n.data(), n.size()) < 0) ::_exit(4);
    ::_exit(0);
  }
  ::close(fds[1]);
  char buf[32] = {};
  const ssize_t got = ::read(fds[0], buf, sizeof buf - 1);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (counted != nullptr && got > 0) *counted = std::stoi(std::string(buf, static_cast<std::size_t>(got)));
  return status;
}

}  // namespace detail

// Kills the write before each of its file operations, each from the starting files: every one with stride 1;
// with a longer stride every `stride`-th from the first (a prime, so that the points fall on every kind of
// operation) and always the last three (the commit's journal, its deletion, what follows). Figures are printed
// for the report; a failure names the kill point.
inline KillFigures killAtEveryOperation(const KillRun& run, int stride = 1) {
  KillFigures f;
  run.reset();
  const int status = detail::runChild(run.write, 0, &f.operations);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted write failed: " << status;
  EXPECT_EQ(run.outcome(), KillOutcome::All) << "the uninterrupted write";
  for (int n = 1; n <= f.operations; ++n) {
    if ((n - 1) % stride != 0 && n < f.operations - 2) continue;
    run.reset();
    const int s = detail::runChild(run.write, n, nullptr);
    EXPECT_TRUE(WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL) << "not killed at file operation " << n;
    ++f.points;
    switch (run.outcome()) {
      case KillOutcome::All: ++f.all; break;
      case KillOutcome::None: ++f.none; break;
      case KillOutcome::Split:
        ++f.split;
        ADD_FAILURE() << "split by a kill at file operation " << n << " of " << f.operations;
        break;
    }
  }
  std::printf("%s\n", f.text().c_str());
  return f;
}

}  // namespace qjtest
