// The one reader of the books: the document headers (Rejestrqj.db) and the posting lines (Notyqj.db) of a year
// folder, or of the two year folders of a fiscal year that spans two calendar years, read forward as typed rows.
// Every statement, report, settlement and audit file reads the books through it; the SQL over the two tables
// lives here alone (the table layer's structural work aside: year set-up, table copy, re-index, archive).
//
//   * BooksSelection says which rows: a period (the lines' DATA, the headers' DATAD or VAT register date DATAR),
//     document groups (DOWOD between bounds), an account range or a set of accounts (KONTO1 or KONTO2), a rowid
//     range (for reads split over threads), posted documents only or all, one document or one line.
//   * BooksReader reads one or more BooksFolder shares in turn (each a year folder and the dates read from it);
//     FiscalYearFolders gives the shares of a fiscal year, the rule every statement that must agree with the
//     trial balance follows.
//   * BooksReader::Lines and BooksReader::Headers are forward cursors whose rows are typed: the number, dates,
//     accounts and amount by name (the amount also as Money, at the grosz), texts valid until the next row. A
//     read of a million lines stays in constant memory and reads at the speed of SQLite's own scan.
//   * LinesQuery and HeadersQuery fill a db::Query (a dataset) with whole rows of one folder for the readers that
//     keep them (printouts, grids), whose rows are then seen through PostingLine and DocumentHeader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/forwardquery.h"
#include "text/money.h"

namespace db {
class Query;
}

// A year folder's share of a read: the folder and the dates read from it ("YYYY-MM-DD", inclusive; empty: no
// bound).
struct BooksFolder {
  std::string yearFolder;
  std::string dateFrom;
  std::string dateTo;
};

// The fiscal year of the loaded company-year, as the reads of the books need it.
struct BooksFiscalYear {
  std::string companyFolder;           // the year folders are in it
  std::string yearText;                // the loaded year "YYYY"
  int currentYear = 0;                 // the same as a number
  int currentMonth = 1;                // the month loaded
  int fiscalStartMonth = 1;            // the first month of the fiscal year
  bool calendarFiscalYear = true;      // the fiscal year is the calendar year
  std::string openingBalanceDate;      // the start of the fiscal year
  std::string prevOpeningBalanceDate;  // the start of the fiscal year that began in the previous calendar year
};

// The year folders of the fiscal year up to periodTo, in reading order: while the loaded month lies before the
// first month of a fiscal year that is not the calendar year, the previous year's folder from
// prevOpeningBalanceDate to its 31 December, then the loaded year's folder from 1 January; otherwise the loaded
// year's folder alone, from 1 January (calendar fiscal year) or from openingBalanceDate. The loaded folder is read
// up to periodTo.
std::vector<BooksFolder> FiscalYearFolders(const BooksFiscalYear& year, const std::string& periodTo);

// The folders of a period periodFrom..periodTo of the fiscal year: with a calendar fiscal year the loaded folder
// over the period as given; otherwise the fiscal year's folders up to periodTo (FiscalYearFolders), each read from
// periodFrom on when that is later. A period that starts on the fiscal year's first day so reads both folders of
// a fiscal year that spans two calendar years, as the balance sheet does.
std::vector<BooksFolder> FiscalPeriodFolders(const BooksFiscalYear& year, const std::string& periodFrom,
                                             const std::string& periodTo);

// Which rows of the books a read takes. Every condition left empty takes every row.
struct BooksSelection {
  // Lines: DATA; headers: DATAD (registerDate: DATAR). Intersected with the folder's own dates.
  std::string dateFrom, dateTo;
  bool registerDate = false;
  // Document groups: DOWOD between the bounds of one of the ranges, compared as texts ('10-*' .. '30-*');
  // `exclusive` leaves out a number equal to a bound.
  struct Numbers {
    std::string from, to;
    bool exclusive = false;
  };
  std::vector<Numbers> groups;
  // Lines whose KONTO1 or KONTO2 lies in accountFrom..accountTo (texts), or in one of `accountRanges`, or is one
  // of `accounts`.
  std::string accountFrom, accountTo;
  std::vector<std::pair<std::string, std::string>> accountRanges;
  std::vector<std::string> accounts;
  // Lines whose KONTO1 (debitAccount) or KONTO2 (creditAccount) is this symbol.
  std::string debitAccount, creditAccount;
  // Lines not taken into a settlement (NRTRANS negative or null), or already taken (NRTRANS below 0 alone: never).
  bool untakenOnly = false;
  // Rows of rowid first..end-1 (BooksReader::LineRanges, HeaderRanges); both 0: every row.
  long long rowFirst = 0, rowEnd = 0;
  // Posted documents only (KSIEGN = 1; a line by its document's header).
  bool postedOnly = false;
  // With LineHeader or LineInvoice: only the lines whose number has a header (joined, not left-joined).
  bool headerRequired = false;
  // Lines with a Wn or a Ma account.
  bool withAccount = false;
  // Headers of this contractor (DSYMBOLKL).
  std::string contractor;
  // The lines or the header of one document (DOWOD), or one line (IDNOTY); empty: any.
  std::string document;
  std::optional<long long> lineId;
  // The lines of the documents whose header is dated headerFrom..headerTo (DATAD), found by DOWOD without regard
  // to case.
  std::string headerFrom, headerTo;

  enum class Order {
    None,         // as SQLite finds them
    File,         // the file's order (rowid)
    Number,       // DOWOD
    NumberLp,     // DOWOD, LP (lines)
    DateNumber,   // lines: DATA, DOWOD; headers: DATAD, NRLPDATA; registerDate: DATAR, DOWOD
    HeaderOrder,  // lines: their posted header's NRLPDATA, then LP, then the file's order
  };
  Order order = Order::None;
  // Read the table straight through, never through an index on the dates or numbers (a read of most of a year).
  bool scan = false;
};

// The lines' columns a forward read adds to the accounts and the amount (every column read costs SQLite the
// decoding of the record that far: a read takes only what its caller uses).
enum BooksLineColumns : unsigned {
  LineDescription = 1,  // OPIS
  LineSettlement = 2,   // ROZRACH, NRTRANS
  LineHeader = 4,       // the header of the line's number dated in the selection's dates: DOWOD, DATAD, KSIEGN
  LineInvoice = 8,      // with LineHeader: the header's DFAKTZ and DATAR
  LineNumber = 16,      // DOWOD
  LineDate = 32,        // DATA
  LineLp = 64,          // LP
  LineId = 128,         // IDNOTY
  LineRowid = 256,      // rowid
  LineKeys = LineNumber | LineDate | LineLp,
};

// The headers' optional columns a forward read adds to the number, date, total and posting status.
enum BooksHeaderColumns : unsigned {
  HeaderJournal = 1,        // DATAR, DYSP, TEKST, NRLPDATA, DFAKTZ
  HeaderWithoutStatus = 2,  // KSIEGN not read (the last field of a header: reading it costs the whole record);
                            // postedFlag() reads 1
  HeaderInvoice = 4,        // DFAKTZ alone
};

// A rowid range of a table file, [first, end).
struct BooksRowRange {
  long long first = 0, end = 0;
};

class BooksReader {
 public:
  explicit BooksReader(std::string yearFolder);
  explicit BooksReader(std::vector<BooksFolder> folders);

  const std::vector<BooksFolder>& folders() const { return folders_; }

  // Up to `parts` consecutive rowid ranges of about the same size covering the posting lines (the headers) of a
  // folder; one range {0, 0} for an empty table.
  static std::vector<BooksRowRange> LineRanges(const std::string& yearFolder, int parts);
  static std::vector<BooksRowRange> HeaderRanges(const std::string& yearFolder, int parts);
  // Whether the folder holds the header table (the line table).
  static bool HasHeaders(const std::string& yearFolder);
  static bool HasLines(const std::string& yearFolder);

  // The posting lines, read forward: folder after folder.
  class Lines {
   public:
    Lines(Lines&&) noexcept;
    Lines& operator=(Lines&&) noexcept;
    ~Lines();
    // Reads the rows after the first on a thread of its own (db::ForwardQuery::setReadAhead); before the first
    // next().
    void setReadAhead(bool on) { readAhead_ = on; }
    // Moves to the next line; false at the end. db::Error naming Notyqj.db when a file cannot be read.
    bool next();
    // The year folder of the current line.
    const std::string& yearFolder() const { return reader_->folders_[folder_].yearFolder; }

    std::string_view debitAccount() const { return q_.text(0); }              // KONTO1
    std::string_view creditAccount() const { return q_.text(1); }             // KONTO2
    double amount() const { return q_.asFloat(2); }                           // KWOTA as stored
    long long rowid() const { return q_.asInteger(at_.rowid); }               // LineRowid
    long long id() const { return q_.asInteger(at_.id); }                     // IDNOTY (LineId)
    std::string_view number() const { return q_.text(at_.dowod); }            // DOWOD (LineNumber)
    std::string_view date() const { return q_.text(at_.data); }               // DATA (LineDate)
    long long lp() const { return q_.asInteger(at_.lp); }                     // LP (LineLp)
    Money money() const { return Money::ofAmount(amount()); }                 // KWOTA at the grosz
    std::string_view description() const { return q_.text(at_.opis); }        // OPIS (LineDescription)
    std::string_view settlementMark() const { return q_.text(at_.rozrach); }  // ROZRACH (LineSettlement)
    db::Value settlementNo() const { return q_.value(at_.nrtrans); }          // NRTRANS (LineSettlement)
    // LineHeader: whether a header was found, and its number, date and posting status.
    bool hasHeader() const { return !q_.isNull(at_.header); }
    std::string_view headerNumber() const { return q_.text(at_.header); }
    std::string_view headerDate() const { return q_.text(at_.header + 1); }
    bool headerPosted() const { return q_.asInteger(at_.header + 2) == 1; }
    // LineInvoice: the header's DFAKTZ and DATAR.
    std::string_view headerInvoice() const { return q_.text(at_.invoice); }
    std::string_view headerRegisterDate() const { return q_.text(at_.invoice + 1); }

   private:
    friend class BooksReader;
    struct Columns {
      int rowid = -1, id = -1, dowod = -1, data = -1, lp = -1, opis = -1, rozrach = -1, nrtrans = -1, header = -1,
          invoice = -1;
    };
    Lines(const BooksReader& reader, BooksSelection selection, unsigned columns);
    void openFolder();
    const BooksReader* reader_;
    BooksSelection selection_;
    unsigned columns_;
    Columns at_;
    std::size_t folder_ = 0;
    bool started_ = false;
    bool readAhead_ = false;
    db::ForwardQuery q_;
  };

  // The document headers, read forward: folder after folder.
  class Headers {
   public:
    Headers(Headers&&) noexcept;
    Headers& operator=(Headers&&) noexcept;
    ~Headers();
    bool next();
    const std::string& yearFolder() const { return reader_->folders_[folder_].yearFolder; }

    long long rowid() const { return q_.asInteger(0); }
    std::string_view number() const { return q_.text(1); }         // DOWOD
    std::string_view date() const { return q_.text(2); }           // DATAD, the booking day
    double total() const { return q_.asFloat(3); }                 // SUMAD
    Money totalMoney() const { return Money::ofAmount(total()); }  // SUMAD at the grosz
    long long postedFlag() const { return q_.asInteger(4); }       // KSIEGN (empty: 0)
    bool posted() const { return postedFlag() == 1; }
    // HeaderJournal.
    std::string_view registerDate() const { return q_.text(5); }    // DATAR
    std::string_view disposition() const { return q_.text(6); }     // DYSP
    std::string_view text() const { return q_.text(7); }            // TEKST
    long long nrlpData() const { return q_.asInteger(8); }          // NRLPDATA
    std::string_view invoice() const { return q_.text(invoice_); }  // DFAKTZ (HeaderJournal, HeaderInvoice)

   private:
    friend class BooksReader;
    Headers(const BooksReader& reader, BooksSelection selection, unsigned columns);
    void openFolder();
    const BooksReader* reader_;
    BooksSelection selection_;
    unsigned columns_;
    int invoice_ = -1;
    std::size_t folder_ = 0;
    bool started_ = false;
    db::ForwardQuery q_;
  };

  // The selected lines (headers) of every folder in turn; `columns` is a set of BooksLineColumns
  // (BooksHeaderColumns). The reader outlives its cursors.
  Lines lines(const BooksSelection& selection, unsigned columns = 0) const;
  Headers headers(const BooksSelection& selection, unsigned columns = 0) const;
  // The named header fields (of Rejestrqj.db's layout, "DOWOD, DATAD, ...") of the selected headers of the first
  // folder, ready to open and read forward; column k of the query is the k-th field named. For the readers that
  // take many register fields at once.
  db::ForwardQuery headerFields(const std::string& fields, const BooksSelection& selection) const;

  // Sets `query` to the whole selected lines (headers) of the first folder, every field of the table (with
  // LineInvoice: the header's DFAKTZ and DATAR after them) or the line fields named in `fields` ("DOWOD, LP, ..."),
  // and binds its values; the caller opens it.
  void LinesQuery(db::Query& query, const BooksSelection& selection, unsigned columns = 0,
                  const std::string& fields = {}) const;
  // `fields`: the header fields the dataset takes ("DOWOD, DATAD, ..."), all of them by default.
  void HeadersQuery(db::Query& query, const BooksSelection& selection, const std::string& fields = "*") const;

  // The condition on the posting lines of `selection` (its accounts, groups and dates) as the WHERE text of a
  // cached table's provider, the values bound to ?1, ?2 ...; "0" when accountRanges is given empty and nothing
  // else is asked (no line).
  struct Condition {
    std::string text;
    std::vector<db::Value> values;
  };
  static Condition LineCondition(const BooksSelection& selection);
  // The same on the headers: their dates (DATAD), groups, number and contractor.
  static Condition HeaderCondition(const BooksSelection& selection);

 private:
  // The next row of a cursor that reads folder after folder (Lines, Headers).
  template <class Cursor>
  static bool NextRow(Cursor& cursor);

  std::vector<BooksFolder> folders_;
};
