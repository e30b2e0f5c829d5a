// The one exception type of the table engine. It carries what went wrong (a kind a caller can test), the table
// file it concerns and a text that a window shows as it stands: the text names the table's file, so that the
// message box of a failed table operation tells the user which table failed.
//
// A failed table operation is shown as one message built from the typed error (tableFailureMessage): the
// error's own text, an empty line, what the program was doing and the file it concerns.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace sys {
class FileError;
}

namespace db {

class Error : public std::runtime_error {
 public:
  enum class Kind {
    CannotOpen,     // the file is missing, unreadable or not a table
    CannotCreate,   // the file could not be created or replaced
    KeyViolation,   // a unique index (the primary one included) already holds the key
    FieldNotFound,  // no field of that name
    WriteFailed,    // the disk refused a write (full, I/O error, read-only, locked); nothing was changed
    RowGone,        // the row to update or delete is no longer in the table
    InvalidValue,   // a value that does not fit the field's type
    Validation,     // a field's validation refused the value; the text is the validation's message
    WrongState,     // an operation that the dataset's state does not allow (post while browsing, ...)
    Syntax,         // a filter expression or SQL text that cannot be read
    BadPacket,      // an XML data packet that cannot be read
  };

  Error(Kind kind, std::string tableFile, const std::string& message);

  Kind kind() const { return kind_; }
  // The table's file name ("Notyqj.db"), or the packet's file; empty when the error concerns no file.
  const std::string& tableFile() const { return tableFile_; }

 private:
  Kind kind_;
  std::string tableFile_;
};

// Raises the error of an operation that the state of a dataset or a write does not allow (Kind::WrongState).
[[noreturn]] inline void wrongState(const std::string& file, const std::string& what) {
  throw Error(Error::Kind::WrongState, file, what);
}

// Raises the error of a table file that cannot be created, saying why (Kind::CannotCreate).
[[noreturn]] inline void cannotCreate(const std::string& file, const std::string& why) {
  throw Error(Error::Kind::CannotCreate, file, "Nie można utworzyć zbioru " + file + ": " + why + ".");
}

// What the program was doing, as the table-failure messages say it before the file's name.
inline constexpr std::string_view CannotCreateTable = "Problem podczas próby utworzenia zbioru : ";
inline constexpr std::string_view CannotOpenTable = "Problem podczas próby otwarcia zbioru : ";

// The message of a failed table operation: the error's text + "\r\r" + `doing` + `file` (the lines joined by a
// carriage return, as every message box of the program). Without `file`, the error's own file.
std::string tableFailureMessage(const Error& e, std::string_view doing, std::string_view file);
std::string tableFailureMessage(const Error& e, std::string_view doing);
// The same for a failed file operation of the system layer; without `file`, the error's path.
std::string tableFailureMessage(const sys::FileError& e, std::string_view doing, std::string_view file);
std::string tableFailureMessage(const sys::FileError& e, std::string_view doing);

}  // namespace db
