// The table engine's exception and the message of a failed table operation.
#include "error.h"

#include "sys/paths.h"

namespace db {

// Stores an error's kind and file beside its text, and turns a caught error into a message: each
// tableFailureMessage overload only picks the file name and passes on to failureMessage.
Error::Error(Kind kind, std::string tableFile, const std::string& message)
    : std::runtime_error(message), kind_(kind), tableFile_(std::move(tableFile)) {}

namespace {

// Takes the common base class, so table and file errors share one layout.
std::string failureMessage(const std::runtime_error& e, std::string_view doing, std::string_view file) {
  std::string text = e.what();
  text += "\r\r";
  // No separator is added before the file, so `doing` must bring its own, as the " : " ending
  // CannotOpenTable does.
  text += doing;
  text += file;
  return text;
}

}  // namespace

std::string tableFailureMessage(const Error& e, std::string_view doing, std::string_view file) {
  return failureMessage(e, doing, file);
}

std::string tableFailureMessage(const Error& e, std::string_view doing) {
  // An error that concerns no file has an empty name here, so the message then ends right after
  // `doing`.
  return failureMessage(e, doing, e.tableFile());
}

std::string tableFailureMessage(const sys::FileError& e, std::string_view doing, std::string_view file) {
  return failureMessage(e, doing, file);
}

std::string tableFailureMessage(const sys::FileError& e, std::string_view doing) {
  return failureMessage(e, doing, e.path());
}

}  // namespace db
