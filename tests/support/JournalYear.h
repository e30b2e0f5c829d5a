// A year of the start company "WZOR" on real table files for the tests of the documents: the program folder with
// the shipped SYSTEM tables, the year 2019 set up by the year set-up (simplified chart of accounts), its
// parameters loaded into the program-wide state, and the data module's datasets opened on it as the main window
// opens them (headers, their posting lines as the headers' detail, accounts, contractors, invoice numbers).
// The set-up (CompanyYearSetUp.h) runs once per test binary; each fixture works on a copy of it. Anything else
// that goes wrong in the fixture itself raises std::runtime_error (a test reports it as a failure).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/value.h"

class JournalYear {
 public:
  using Fields = std::vector<std::pair<std::string, db::Value>>;

  JournalYear();
  ~JournalYear();
  JournalYear(const JournalYear&) = delete;
  JournalYear& operator=(const JournalYear&) = delete;

  TDM& dm() { return scope_->dm(); }
  const std::string& programFolder() const { return program_.path(); }
  std::string yearFolder() const;
  // The path of a table file of the year ("Kontaqj.db").
  std::string table(const std::string& file) const;

  // Opens the data module's datasets on the year (the test's rows written before are loaded).
  void open();
  // Closes the datasets (their pending changes are dropped) and the data module.
  void close();

  // A header appended and posted to cdsNotyRejT (NRLP and NRLPDATA numbered on); `fields` give DOWOD, DATAD ...
  void addHeader(const Fields& fields);
  // A posting line appended and posted to cdsNotyT (IDNOTY numbered on, LP 0).
  void addLine(const std::string& dowod, const std::string& konto1, const std::string& konto2, double kwota,
               const std::string& opis = {});
  // An account appended, or its balances set when it is in the chart.
  void setAccount(const std::string& symbol, double stanwn, double stanma);
  // A contractor appended (its short name, when not given: "KONTRAHENT " + symbol).
  void addContractor(const std::string& symbol, int typtrans, int typtranz, const Fields& more = {});
  // Every pending change written to the tables.
  void applyAll();

  // The document becomes the current header and the program-wide current-document variables hold it, as the
  // journal's edit command sets them (group, caption, editable when not posted).
  void select(const std::string& dowod);

  // What the table files hold (read through SQLite, not through the engine under test).
  std::string stored(const std::string& file, const std::string& sql) const;
  std::vector<std::string> storedRows(const std::string& file, const std::string& sql) const;
  // "STANWN|STANMA" of an account as the file holds it.
  std::string balance(const std::string& symbol) const;

 private:
  TempFolder program_;
  std::unique_ptr<DataModuleScope> scope_;
  int nextNrlp_ = 1;
  int nextIdnoty_ = 1;
};
