// The one exception type of the table engine. It carries what went wrong (a kind a caller can test), the table
// file it concerns and a text that a window shows as it stands: the text names the table's file, so that the
// message box of a failed table operation tells the user which table failed.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace db
