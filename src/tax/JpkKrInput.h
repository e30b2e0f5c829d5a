// What the JPK_KR writer reads, read before it writes: the header's values, the company record's texts, the
// synthetic accounts' names, the trial balance's rows (Reja.db, forward), the posted documents of the period in the
// journal's order (held compactly: only the columns the file carries) and the posting lines in the file's order.
// The audit-file run fills it (ReadJpkKrInput, JpkKrRun.h); nothing here knows the run.
//
// The lines are read once, in their stored order, which in a year entered day by day is already the file's order
// (by the document's journal number NRLPDATA, then the line's LP): no join, no sort. The posted headers of the year
// are held as a map DOWOD -> (NRLPDATA, DATAD) that each line looks up. Whether the stored order is the file's is
// checked first by a read of the lines' keys alone (on a thread of its own, while the writer writes the accounts and
// the journal); a year renumbered or entered out of order is read instead through the join ordered by the keys,
// ties in their stored order, which gives the same file as an ordered year would.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BooksReader.h"
#include "db/forwardquery.h"

// The company record's texts the file carries (the parameter record Par_dll.XML).
struct JpkKrCompany {
  std::string taxOffice;  // KodusVAT
  std::string name;       // NAZWAU
  std::string regon;      // REGONU
  std::string province, district, commune, street, house, flat, city, postCode, postOffice;
};

// A posted document: the columns the file carries (texts valid while its JpkKrHeaders lives).
struct JpkKrDocument {
  std::string_view dowod, datad, datar, dysp, tekst;
  long long number = 0;  // NRLPDATA
  double sumad = 0;      // SUMAD
};

// Every posted header of a year, read once in its stored order and held compactly: the texts of all of them in
// one block, a fixed entry per document and a table of the documents by DOWOD (about 100 bytes a document).
class JpkKrHeaders {
 public:
  // Reads Rejestrqj of the folder: the headers with KSIEGN = 1. db::Error when the table cannot be read.
  explicit JpkKrHeaders(const std::string& yearFolder);
  std::size_t size() const { return entries_.size(); }
  JpkKrDocument at(std::size_t i) const;
  long long number(std::size_t i) const { return entries_[i].number; }
  // The document numbered `dowod`, or npos; the one after `after` is tried first.
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t find(std::string_view dowod, std::size_t after = npos) const;

 private:
  struct Entry {
    std::size_t at;           // its first text: block * kBlock + offset
    std::uint16_t length[5];  // DOWOD, DATAD, DATAR, DYSP, TEKST
    long long number;
    double sumad;
  };
  static constexpr std::size_t kBlock = std::size_t{1} << 22;  // the texts' blocks (an entry's texts never split)
  std::string_view textOf(const Entry& e, int k) const;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlock;  // in the last block
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // open addressing by DOWOD: an entry's index + 1, 0 when free
};

// The posting lines of the period whose document is posted, one at a time in the file's order.
class JpkKrLines {
 public:
  // Starts the check of the stored order of the lines of the year folder dated dateFrom..dateTo, whose
  // documents are looked up in `headers`.
  JpkKrLines(std::shared_ptr<const JpkKrHeaders> headers, const std::string& yearFolder, const std::string& dateFrom,
             const std::string& dateTo);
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
  bool storedOrderHolds() const;

  std::shared_ptr<const JpkKrHeaders> headers_;
  std::string folder_, from_, to_;
  std::future<bool> orderCheck_;  // storedOrderHolds(), on a thread of its own from the construction
  BooksReader books_;
  std::optional<BooksReader::Lines> q_;
  bool sorted_ = false;
  bool opened_ = false;
  std::size_t current_ = JpkKrHeaders::npos;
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
  // LICZBA1..LICZBA4. Opened when the accounts are written, after the subject: a missing Reja.db is said after
  // the warnings on the subject's address, as the user fixes them in that order.
  db::ForwardQuery trialBalance;
  // Every posted header of the year, and those of the period between the group bounds in the journal's order
  // (NRLPDATA, ties in their stored order) as indexes into it.
  std::shared_ptr<const JpkKrHeaders> headers;
  std::vector<std::uint32_t> journal;
  JpkKrDocument document(std::uint32_t k) const { return headers->at(k); }
  // The posting lines (none when there is no document).
  std::unique_ptr<JpkKrLines> lines;
};
