// Fault seam of the table engine: every table file is reached through a thin file-system shim that a test can
// arm to make writes fail as a full disk or a failing device would, so that a test can prove that a failed
// write is reported with the table's name and that nothing already written is lost. Unarmed, the shim only
// passes every call on.
#pragma once

#include <functional>

namespace db::faults {

enum class Fault { DiskFull, IoError };

// After `okWrites` more successful writes (to table files and their journals), every write fails with `fault`
// until clear() is called.
void failWritesAfter(int okWrites, Fault fault);

// Writes succeed again.
void clear();

// Arms the seam for the scope of a test.
class ScopedFault {
 public:
  ScopedFault(int okWrites, Fault fault) { failWritesAfter(okWrites, fault); }
  ~ScopedFault() { clear(); }
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;
};

// Called by Dataset::applyUpdates and by MultiWrite after each row they wrote inside their transaction, with the
// number of rows written so far; a test uses it to stop the process in the middle of a write. An empty function
// removes it.
void setApplyHook(std::function<void(int rowsWritten)> hook);

}  // namespace db::faults
