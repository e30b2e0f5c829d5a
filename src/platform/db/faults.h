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

// Called by Dataset::applyUpdates, by MultiWrite and by TableBuild::appendRow after each row they wrote inside their
// transaction, with the number of rows written so far; a test uses it to stop the process in the middle of a write.
// An empty function removes it.
void setApplyHook(std::function<void(int rowsWritten)> hook);

// Called before every operation of the table engine that changes the disk - a write, truncation or sync of a
// table file or its journal, the creation or deletion of such a file, a rename, a folder made or removed -
// with the running number of the operation (from 1 after the hook is set). A kill test stops the process
// there and proves that the next run finishes or discards what the killed one left. An empty function
// removes it.
void setFileOperationHook(std::function<void(int operation)> hook);

// While set, table files and journals are not synced to the device (a sync succeeds at once). What a killed
// process wrote stays in the system's cache, so a test that kills processes - not the machine - loses nothing
// by it and runs many times faster. Off by default.
void setSkipSyncs(bool skip);

}  // namespace db::faults
