// A file of the program's own making (a data packet, an e-statement, an audit file) written under a temporary
// name beside its target and put in the target's place whole, so that a reader, a crash or a full disk never
// meets half a file under the real name:
//
//   db::StagedFile out(path);                 // path + ".tmp" created in the target's folder
//   out.buffer() += ...; out.spill();         // streamed: the buffer goes to the disk once it holds 1 MiB
//   out.commit();                             // flushed, synced, renamed over the target, folder synced
//
// Every step that changes the disk passes the table engine's file-operation hook (faults.h), as the table files'
// own writes do. A StagedFile dropped without commit() removes its temporary file and leaves the target as it was.
#pragma once

#include <string>
#include <string_view>

#include "sys/files.h"

namespace db {

class StagedFile {
 public:
  // The buffer is written out by spill() once it holds more than this.
  static constexpr std::size_t SpillSize = std::size_t{1} << 20;
  // What the temporary file's name adds to the target's.
  static constexpr std::string_view TemporaryEnding = ".tmp";

  // Creates the temporary file (the target's name + ".tmp"). Error(WriteFailed) naming the file when the folder
  // is missing or refuses it.
  explicit StagedFile(const std::string& path);
  // Without commit(): the temporary file is removed; a file at the target's path stays as it was.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The temporary file a StagedFile of `path` writes ("<target>.tmp", the target resolved without regard to case):
  // a writer of several files that belong together finds there what a killed run left.
  static std::string temporaryOf(const std::string& path);

  // The target's last component (the name errors carry) and its path.
  const std::string& fileName() const { return file_; }
  const std::string& target() const { return target_; }

  // The bytes not written yet; callers append to it and call spill() between pieces.
  std::string& buffer() { return buf_; }

  // Writes the buffer out when it holds more than SpillSize bytes. Error(WriteFailed) when the disk refuses; the
  // file is spoilt then: every later spill() and commit() fails, and the target stays as it was.
  void spill();

  // Writes the rest and flushes it to the system, without putting the file in place: a writer of several files
  // that belong together prepares each of them, so that a full disk or a refused write shows before any of them
  // replaces its target, and then commits them one after another. Error(WriteFailed) as spill().
  void prepare();

  // Writes the rest and puts the file in place as sys::putFileInPlace does (flushed to the device, closed,
  // renamed over the target, the folder flushed), so that a crash leaves the previous file or this one,
  // complete. Error(WriteFailed) naming the file when a step fails; the target then stays as it was, unless only
  // the folder's flush failed (the new file is in place, maybe not yet on the device). A second commit() fails.
  void commit();
  bool committed() const { return committed_; }

  // Error(WriteFailed): "Nie można zapisać pliku <name><detail>.".
  [[noreturn]] void fail(std::string_view detail = {}) const;

 private:
  void write();
  void discard();

  std::string file_, target_, tmp_;
  sys::FileHandle out_;
  std::string buf_;
  bool spoilt_ = false;
  bool committed_ = false;
};

}  // namespace db
