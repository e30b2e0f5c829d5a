// The forward-only read over real table files: rows handed out once each and in the query's order, values bound
// as parameters, columns typed as the tables declare them, and the table's file named in every error, a read
// that fails halfway included.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "TempFolder.h"
#include "db/forwardquery.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"

using db::ForwardQuery;
using db::Value;

namespace {

void fillLines(const std::string& folder, int count) {
  db::Table t(folder, "Notyqj.db");
  t.create(dbtest::lines());
  t.open();
  db::Transaction tx(t);
  for (int i = 1; i <= count; ++i) {
    t.append();
    t.setField("IDNOTY", i);
    t.setField("DOWOD", "10-01-" + std::to_string(10000 + (count - i)));
    t.setField("LP", 1);
    t.setField("DATA", i % 2 ? "2019-01-15" : "2019-02-15");
    t.setField("KONTO1", i % 3 ? Value("200-01") : Value());
    t.setField("KONTO2", "700");
    t.setField("KWOTA", i * 1.25);
    t.setField("OPIS", "Sprzedaż " + std::to_string(i));
    t.post();
  }
  tx.commit();
}

std::pair<db::Error::Kind, std::string> errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const db::Error& e) {
    return {e.kind(), std::string(e.tableFile()) + "|" + e.what()};
  }
  return {db::Error::Kind::WrongState, "no error"};
}

}  // namespace

TEST(ForwardQuery, HandsOutEveryRowOnceInTheQueryOrderWithBoundValues) {
  TempFolder dir;
  fillLines(dir.path(), 10);
  ForwardQuery q(dir.path());
  q.setSql("SELECT IDNOTY, KONTO1, KWOTA, DOWOD FROM Notyqj WHERE DATA >= :od AND DATA <= ? ORDER BY DOWOD");
  q.bind(":od", "2019-01-01");
  q.bind(2, "2019-01-31");
  q.open();
  ASSERT_EQ(q.fields().size(), 4u);
  EXPECT_EQ(q.fields()[0].type, db::FieldType::Int32);
  EXPECT_EQ(q.fields()[1], db::str("KONTO1", 20));
  EXPECT_EQ(q.fields()[2].type, db::FieldType::Float);
  EXPECT_EQ(q.fieldIndex("kwota"), 2);
  EXPECT_EQ(q.tableFile(), "Notyqj.db");
  std::vector<long long> ids;
  while (q.next()) {
    ids.push_back(q.asInteger(0));
    const long long id = ids.back();
    EXPECT_DOUBLE_EQ(q.asFloat(2), id * 1.25);
    if (id % 3) {
      EXPECT_EQ(q.text(1), "200-01");
      EXPECT_EQ(q.value(1), Value("200-01"));
    } else {
      EXPECT_TRUE(q.isNull(1));
      EXPECT_EQ(q.text(1), "");
      EXPECT_TRUE(q.value(1).isNull());
    }
  }
  // January holds the odd lines; DOWOD falls as IDNOTY rises.
  EXPECT_EQ(ids, (std::vector<long long>{9, 7, 5, 3, 1}));
  EXPECT_FALSE(q.next()) << "the end stays the end";

  // Opened again, the read starts over with the same bindings.
  q.open();
  int again = 0;
  while (q.next()) ++again;
  EXPECT_EQ(again, 5);
}

TEST(ForwardQuery, AnEmptyResultStillKnowsItsColumns) {
  TempFolder dir;
  fillLines(dir.path(), 3);
  ForwardQuery q(dir.path());
  q.setSql("SELECT KONTO2, SUM(KWOTA) AS S FROM Notyqj WHERE DATA > '2020' GROUP BY KONTO2");
  q.open();
  EXPECT_EQ(q.fields().size(), 2u);
  EXPECT_FALSE(q.next());
  q.close();
  EXPECT_FALSE(q.isOpen());
  EXPECT_FALSE(q.next());
}

TEST(ForwardQuery, ErrorsNameTheTableFile) {
  TempFolder dir;
  fillLines(dir.path(), 3);
  auto run = [&](const std::string& sql, const std::string& param = {}) {
    return errorOf([&] {
      ForwardQuery q(dir.path());
      q.setSql(sql);
      if (!param.empty()) q.bind(param, "x");
      q.open();
      while (q.next()) {}
    });
  };
  auto [k1, m1] = run("SELECT * FROM Kontaqj");
  EXPECT_EQ(k1, db::Error::Kind::CannotOpen);
  EXPECT_NE(m1.find("Kontaqj.db|"), std::string::npos) << m1;
  auto [k2, m2] = run("SELECT * FROM Notyqj WHERE");
  EXPECT_EQ(k2, db::Error::Kind::Syntax);
  EXPECT_EQ(m2.rfind("Notyqj.db|", 0), 0u) << m2;
  auto [k3, m3] = run("SELECT * FROM Notyqj WHERE KONTO1 = :a", ":b");
  EXPECT_EQ(k3, db::Error::Kind::Syntax) << m3;
  auto [k4, m4] = run("DELETE FROM Notyqj");
  EXPECT_NE(k4, db::Error::Kind::WrongState) << "a read never writes: " << m4;
  EXPECT_EQ(dbtest::rows(dir.file("Notyqj.db"), "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"3"});
  auto [k5, m5] = errorOf([&] {
    ForwardQuery q(dir.path());
    q.setSql("SELECT KWOTA FROM Notyqj");
    q.open();
    q.fieldIndex("NIEMA");
  });
  EXPECT_EQ(k5, db::Error::Kind::FieldNotFound);
  EXPECT_NE(m5.find("NIEMA"), std::string::npos) << m5;

  std::ofstream(dir.file("Kontaqj.db")) << "to nie jest zbiór";
  auto [k6, m6] = run("SELECT * FROM Kontaqj");
  EXPECT_EQ(k6, db::Error::Kind::CannotOpen);
  EXPECT_NE(m6.find("Kontaqj.db"), std::string::npos) << m6;
}

// A table file is read under its own name whatever its table inside is called; a file that holds no table at
// all is refused with that reason, naming the file.
TEST(ForwardQuery, ReadsAFileUnderItsOwnNameAndRefusesOneWithoutATable) {
  TempFolder dir;
  auto make = [&](const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(file).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  make("Stawki.db", "CREATE TABLE Inna (STAWKA TEXT); INSERT INTO Inna VALUES ('8'), ('23');");
  make("Widok.db", "CREATE VIEW Widok AS SELECT 1 AS X;");

  ForwardQuery q(dir.path());
  q.setSql("SELECT STAWKA FROM Stawki ORDER BY STAWKA");
  q.open();
  std::vector<std::string> rates;
  while (q.next()) rates.emplace_back(q.text(0));
  EXPECT_EQ(rates, (std::vector<std::string>{"23", "8"}));

  const auto [kind, message] = errorOf([&] {
    ForwardQuery w(dir.path());
    w.setSql("SELECT * FROM Widok");
    w.open();
  });
  EXPECT_EQ(kind, db::Error::Kind::CannotOpen);
  EXPECT_EQ(message, "Widok.db|Nie można otworzyć zbioru Widok.db: plik nie zawiera tabeli.");
}

TEST(ForwardQuery, AReadThatFailsHalfwayNamesTheTable) {
  TempFolder dir;
  fillLines(dir.path(), 4000);
  // Every page after the first few is overwritten: the read finds the damage only when it gets there.
  {
    std::fstream f(dir.file("Notyqj.db"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    ASSERT_GT(size, 16 * 4096);
    f.seekp(8 * 4096);
    const std::string junk(static_cast<std::size_t>(size - 8 * 4096), '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  int rows = 0;
  auto [kind, message] = errorOf([&] {
    ForwardQuery q(dir.path());
    q.setSql("SELECT KWOTA FROM Notyqj");
    q.open();
    while (q.next()) ++rows;
  });
  EXPECT_NE(kind, db::Error::Kind::WrongState) << "the damaged file must raise an error, read " << rows << " rows";
  EXPECT_EQ(message.rfind("Notyqj.db|", 0), 0u) << message;
  EXPECT_NE(message.find("Notyqj.db", 10), std::string::npos) << message;
}

namespace {

// Every column of every row as the accessors give it: null, text, number, integer and typed value.
std::vector<std::string> everyColumn(const std::string& folder, const std::string& sql, bool readAhead) {
  ForwardQuery q(folder);
  q.setSql(sql);
  q.setReadAhead(readAhead);
  q.open();
  std::vector<std::string> out;
  while (q.next()) {
    std::string row;
    for (int c = 0; c < static_cast<int>(q.fields().size()); ++c) {
      const Value v = q.value(c);
      row += (q.isNull(c) ? "N" : "") + std::string(q.text(c)) + "|" + std::to_string(q.asFloat(c)) + "|" +
             std::to_string(q.asInteger(c)) + "|" + (v.isNull() ? "null" : v.asString()) + ";";
    }
    out.push_back(row);
  }
  EXPECT_FALSE(q.next()) << "the end stays the end";
  EXPECT_TRUE(q.isNull(0)) << "no row after the end";
  return out;
}

}  // namespace

// Rows read on a thread of their own, a few batches ahead, read as the rows read straight from SQLite: every
// row once and in order across many batches, nulls, texts read as numbers and numbers as texts.
TEST(ForwardQuery, ReadingAheadGivesEveryColumnAsReadingStraight) {
  TempFolder dir;
  fillLines(dir.path(), 7000);
  const std::string sql =
      "SELECT IDNOTY, DOWOD, KONTO1, KWOTA, OPIS, DATA, KWOTA || '' AS T, substr(DATA, 1, 4) + 0 AS N FROM Notyqj "
      "WHERE DATA >= '2019-01-01' ORDER BY DOWOD, IDNOTY";
  const auto straight = everyColumn(dir.path(), sql, false);
  ASSERT_EQ(straight.size(), 7000u);
  EXPECT_EQ(everyColumn(dir.path(), sql, true), straight);
  EXPECT_TRUE(everyColumn(dir.path(), sql + " LIMIT 0", true).empty());
  EXPECT_EQ(everyColumn(dir.path(), sql + " LIMIT 1", true),
            std::vector<std::string>(straight.begin(), straight.begin() + 1));
}

// A read left early (closed, read again, or destroyed) stops its thread without waiting for the rest; a read that
// fails halfway raises the table's error from the next() that reaches the damage.
TEST(ForwardQuery, AReadAheadLeftEarlyOrFailingHalfwayEndsCleanly) {
  TempFolder dir;
  fillLines(dir.path(), 6000);
  {
    ForwardQuery q(dir.path());
    q.setSql("SELECT IDNOTY FROM Notyqj ORDER BY IDNOTY");
    q.setReadAhead(true);
    q.open();
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.asInteger(0), i);
    }
    q.open();  // read again from the start
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInteger(0), 1);
    ForwardQuery moved = std::move(q);
    ASSERT_TRUE(moved.next());
    EXPECT_EQ(moved.asInteger(0), 2);
  }  // destroyed halfway

  {
    std::fstream f(dir.file("Notyqj.db"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    const std::streamoff size = f.tellg();
    f.seekp(8 * 4096);
    const std::string junk(static_cast<std::size_t>(size - 8 * 4096), '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  int rows = 0;
  auto [kind, message] = errorOf([&] {
    ForwardQuery q(dir.path());
    q.setSql("SELECT KWOTA FROM Notyqj");
    q.setReadAhead(true);
    q.open();
    while (q.next()) ++rows;
  });
  EXPECT_NE(kind, db::Error::Kind::WrongState) << "the damaged file must raise an error, read " << rows << " rows";
  EXPECT_EQ(message.rfind("Notyqj.db|", 0), 0u) << message;
}
