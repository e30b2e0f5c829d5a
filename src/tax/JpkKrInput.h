// What the JPK_KR writer reads, read before it writes: the header's values, the company record's texts, the
// synthetic accounts' names, the trial balance's rows (Reja.db, forward), the posted documents of the period in the
// journal's order (held compactly: only the columns the file carries) and the posting lines in the file's order.
//
// The lines are read once, in their stored order, which in a year entered day by day is already the file's order
// (by the document's journal number NRLPDATA, then the line's LP): no join, no sort. The posted headers of the year
// are held as a map DOWOD -> (NRLPDATA, DATAD) that each line looks up. Whether the stored order is the file's is
// checked first by a read of the lines' keys alone (on a thread of its own, while the writer writes the accounts and
// the journal); a year renumbered or entered out of order is read instead through the join ordered by the keys,
// ties in their stored order, which gives the same file as an ordered year would.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/forwardquery.h"

class JpkRun;

// The company record's texts the file carries (the parameter record Par_dll.XML).
struct JpkKrCompany {
  std::string taxOffice;  // KodusVAT
  std::string name;       // NAZWAU
  std::string regon;      // REGONU
  std::string province, district, commune, street, house, flat, city, postCode, postOffice;
};

// A posted document of the period, a row of the journal: the columns the file carries.
struct JpkKrDocument {
  std::string dowod, datad, datar, dysp, tekst;
  long long number = 0;  // NRLPDATA
  double sumad = 0;      // SUMAD
};

// The posting lines of the period whose document is posted, one at a time in the file's order.
class JpkKrLines {
 public:
  // Reads the posted headers of the year folder and starts the check of the stored order of the lines dated
  // dateFrom..dateTo. db::Error when a table cannot be read.
  JpkKrLines(const std::string& yearFolder, const std::string& dateFrom, const std::string& dateTo);
  ~JpkKrLines();
  JpkKrLines(const JpkKrLines&) = delete;
  JpkKrLines& operator=(const JpkKrLines&) = delete;

  // Starts the read; called once before the first next(). The check of the stored order (when it was started
  // apart) is waited for here.
  void open();
  // The next line, false at the end. db::Error when the read fails.
  bool next();
  // The current line's values; texts valid until the next call of next().
  std::string_view dowod() const;
  std::string_view data() const;
  std::string_view debitAccount() const;   // KONTO1
  std::string_view creditAccount() const;  // KONTO2
  std::string_view description() const;    // OPIS
  std::string_view documentDate() const;   // DATAD of the header
  long long lp() const;
  long long number() const;  // NRLPDATA of the header
  double amount() const;     // KWOTA
  // Whether the stored order was found broken, so that the lines are read sorted.
  bool sorted() const { return sorted_; }

 private:
  struct Header {
    long long number;
    std::string datad;
  };
  void readHeaders();
  bool storedOrderHolds() const;

  std::string folder_, from_, to_;
  std::unordered_map<std::string, Header> headers_;
  std::future<bool> orderCheck_;  // storedOrderHolds(), on a thread of its own from the construction
  db::ForwardQuery q_;
  bool sorted_ = false;
  bool opened_ = false;
  const Header* current_ = nullptr;
  std::string currentDowod_;
};

// Everything the JPK_KR writer reads.
struct JpkKrInput {
  // The header: the form's codes, the purpose, the stamp, the period.
  std::string kind, systemCode, schemaVersion;
  int variant = 1;
  std::string purpose, createdStamp, dateFrom, dateTo;
  // The subject: the NIP without "-" and blanks, the settlement accounts' prefixes, the company record.
  std::string nipDigits, receivablesPrefix, payablesPrefix;
  JpkKrCompany company;
  // The synthetic accounts' names by symbol.
  std::unordered_map<std::string, std::string> syntheticNames;
  // The rows of the last trial balance (Reja.db of the company folder) in their order: KONTO, TEKST1, TEKST3,
  // LICZBA1..LICZBA4.
  db::ForwardQuery trialBalance;
  // The posted documents of the period between the group bounds, in the journal's order (NRLPDATA, ties in their
  // stored order).
  std::vector<JpkKrDocument> journal;
  // The posting lines (none when there is no document).
  std::unique_ptr<JpkKrLines> lines;
};

// Reads the input of the run's JPK_KR file: the values of the run and its parameter record, the year folder of
// CurrentYear (or of the period's start) with the record's suffix, the group range "00".."99". The lines' read is
// started (its order check on a thread of its own). db::Error when a table cannot be read.
JpkKrInput ReadJpkKrInput(const JpkRun& run);
