// A file written under a temporary name and put in place whole by one rename.
#include "stagedfile.h"

#include <filesystem>

#include "connection.h"
#include "error.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace db {

StagedFile::StagedFile(const std::string& path)
    : file_(sys::fileName(path)),
      target_(sys::resolvePath(path)),
      tmp_(target_ + std::string(TemporaryEnding)),
      out_(nullptr, std::fclose) {
  detail::beforeFileOperation();
  out_.reset(std::fopen(tmp_.c_str(), "wb"));
  if (!out_) fail();
}

std::string StagedFile::temporaryOf(const std::string& path) {
  return sys::resolvePath(path) + std::string(TemporaryEnding);
}

StagedFile::~StagedFile() {
  if (!committed_) discard();
}

void StagedFile::fail(std::string_view detail) const {
  throw Error(Error::Kind::WriteFailed, file_, "Nie można zapisać pliku " + file_ + std::string(detail) + ".");
}

void StagedFile::discard() {
  out_.reset();
  std::error_code ec;
  std::filesystem::remove(tmp_, ec);
}

void StagedFile::write() {
  if (spoilt_ || committed_ || !out_) fail();
  if (buf_.empty()) return;
  detail::beforeFileOperation();
  if (std::fwrite(buf_.data(), 1, buf_.size(), out_.get()) != buf_.size()) {
    // Part of the buffer may be on the disk: nothing written after it could make a whole file again.
    spoilt_ = true;
    fail();
  }
  buf_.clear();
}

void StagedFile::spill() {
  if (buf_.size() > SpillSize) write();
}

void StagedFile::prepare() {
  write();
  detail::beforeFileOperation();
  if (std::fflush(out_.get()) != 0) {
    spoilt_ = true;
    fail();
  }
}

void StagedFile::commit() {
  write();
  const sys::Placement placed =
      sys::putFileInPlace(out_, tmp_, target_, {detail::beforeFileOperation, !detail::syncsSkipped()});
  if (placed == sys::Placement::Failed) {
    spoilt_ = true;
    discard();
    fail();
  }
  committed_ = true;
  if (placed == sys::Placement::FolderNotSynced) fail();
}

}  // namespace db
