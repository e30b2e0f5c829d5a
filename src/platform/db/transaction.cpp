// Write transactions on a table file's connection.
#include "transaction.h"

#include "connection.h"
#include "table.h"

namespace db {

// Opens a write transaction on construction and undoes it on destruction unless commit() got
// through. begin() picks the form once: a savepoint when the connection is already in a
// transaction, otherwise an immediate one. Whether savepoint_ is empty then steers both commit()
// and the destructor.
Transaction::Transaction(Table& table) : c_(&table.connection()) { begin(); }

Transaction::Transaction(detail::Connection& connection) : c_(&connection) { begin(); }

void Transaction::begin() {
  if (c_->inTransaction()) {
    savepoint_ = "qjp_nested_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    c_->exec("SAVEPOINT " + savepoint_, Error::Kind::WriteFailed);
  } else {
    c_->exec("BEGIN IMMEDIATE", Error::Kind::WriteFailed);
  }
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    if (!savepoint_.empty()) {
      c_->exec("ROLLBACK TO " + savepoint_ + "; RELEASE " + savepoint_, Error::Kind::WriteFailed);
    } else if (c_->inTransaction()) {
      c_->exec("ROLLBACK", Error::Kind::WriteFailed);
    }
  } catch (const Error&) {
    // The file keeps its journal; SQLite rolls it back when the file is opened next.
  }
}

void Transaction::commit() {
  if (done_) return;
  if (!savepoint_.empty()) {
    c_->exec("RELEASE " + savepoint_, Error::Kind::WriteFailed);
  } else {
    if (!c_->inTransaction())
      throw Error(Error::Kind::WriteFailed, c_->tableFile(),
                  "Błąd zapisu do zbioru " + c_->tableFile() + ": transakcja została wycofana.");
    c_->exec("COMMIT", Error::Kind::WriteFailed);
  }
  // Reached only when the statement above did not throw, so after a failed commit the destructor
  // still tries to roll back.
  done_ = true;
}

}  // namespace db
