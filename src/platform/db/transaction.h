// A write transaction on one table file: everything written through the table between the constructor and
// commit() reaches the file together, or not at all. The destructor rolls back what was not committed (also
// when an exception leaves the scope). Inside an open transaction a second one nests as a savepoint.
//
//   db::Transaction tx(table);
//   ... table.append(); table.setField(...); table.post(); ...
//   tx.commit();
#pragma once

#include <string>

namespace db {

class Table;
namespace detail {
class Connection;
}

class Transaction {
 public:
  // Error(WriteFailed) when the file cannot be locked for writing; Error(WrongState) when the table is closed.
  explicit Transaction(Table& table);
  explicit Transaction(detail::Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Error(WriteFailed) when the commit fails; everything is then rolled back.
  void commit();

 private:
  void begin();
  detail::Connection* c_;
  std::string savepoint_;  // empty: the outermost transaction
  bool done_ = false;
};

}  // namespace db
