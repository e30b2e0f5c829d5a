// A journal document as typed records, and the rules every document keeps.
//
//   * HeaderFields and LineFields are the positions of the fields of a header row (the layout of Rejestrqj.db,
//     shared by the clone list RejestrKlon.db and the queries over them) and of a posting line (Notyqj.db),
//     resolved once for a dataset; a field the dataset lacks (a query selecting some of them) is -1.
//   * DocumentHeader and PostingLine are typed views over one row of such a dataset (or its current record,
//     edits included): the code that reads or writes a document goes through them instead of looking every
//     field up by its name.
//   * DocumentFaults states the rules of a document in one place: the posting status takes its allowed values,
//     the number agrees with its group and the month of its booking day, every line carries the header's
//     number, and a posted document is balanced - its Wn and Ma totals agree to the cent with each other and
//     with its total SUMAD (the close sets SUMAD to the Wn total of a balanced document and posts only a
//     balanced one). The write of a whole document and its deletion refuse a document that breaks them
//     (RefuseFaultyDocument); the code that makes documents asserts them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "text/money.h"

class PostingAccounts;

// The register amounts of a header: the six nets, the four VATs, the other-transactions pair.
struct RegisterAmounts {
  std::array<double, 6> net{};  // D1NETTO22, D1NETTO07, D1NETTO05, D1NETTO03, D1NETTO00, D1NETTOZW
  std::array<double, 4> vat{};  // D1VAT22, D1VAT07, D1VAT05, D1VAT03
  double otherNet = 0;          // DSPOZOSN
  double otherVat = 0;          // DSPOZOSV
  friend bool operator==(const RegisterAmounts&, const RegisterAmounts&) = default;
};

// ---- fields ------------------------------------------------------------------------------------------------

struct HeaderFields {
  explicit HeaderFields(const db::Dataset& headers);
  int NRLP, DOWOD, DATAD, DATAR, DATAZ, DATAU, SUMAD, TEKST, DFAKTZ, DYSP, DSYMBOLKL, KSIEGN, KSIEG, NRLPDATA, TRANSR,
      DSTRANSPOZ, DZTYP, DSPOZOSN, DSPOZOSV;
  std::array<int, 6> nets;  // D1NETTO22 ... D1NETTOZW, in the order of RegisterAmounts
  std::array<int, 4> vats;  // D1VAT22 ... D1VAT03
};

struct LineFields {
  explicit LineFields(const db::Dataset& lines);
  int IDNOTY, DOWOD, DATA, LP, KONTO1, KONTO2, KWOTA, OPIS, ROZRACH, NRTRANS;
};

// ---- views -------------------------------------------------------------------------------------------------

// One header row: row `row` of the dataset's view, or its current record (edits included) for row -1. The view
// keeps references: the dataset and the fields outlive it, and the row stays where it was while it is read.
class DocumentHeader {
 public:
  DocumentHeader(const db::Dataset& headers, const HeaderFields& fields, int row = -1);

  std::string number() const { return text(f_.DOWOD); }        // DOWOD
  std::string date() const { return text(f_.DATAD); }          // DATAD, the booking day
  double total() const { return amount(f_.SUMAD); }            // SUMAD
  long long postedFlag() const { return integer(f_.KSIEGN); }  // KSIEGN (empty: 0)
  std::string status() const { return text(f_.KSIEG); }        // KSIEG: "+", "-", "?" or empty
  bool posted() const { return postedFlag() != 0; }
  long long nrlp() const { return integer(f_.NRLP); }
  long long nrlpData() const { return integer(f_.NRLPDATA); }
  std::string invoice() const { return text(f_.DFAKTZ); }
  std::string contractor() const { return text(f_.DSYMBOLKL); }
  std::string saleType() const { return text(f_.DSTRANSPOZ); }
  std::string purchaseType() const { return text(f_.DZTYP); }
  std::string paymentDate() const { return text(f_.DATAZ); }
  RegisterAmounts registerAmounts() const;
  // The gross of the register: the six nets and the four VATs.
  double registerGross() const;

  db::Value value(int field) const;

 private:
  std::string text(int field) const { return value(field).asString(); }
  double amount(int field) const { return value(field).asFloat(); }
  long long integer(int field) const { return value(field).asInteger(); }

  const db::Dataset& ds_;
  const HeaderFields& f_;
  int row_;
};

// One posting line, as DocumentHeader.
class PostingLine {
 public:
  PostingLine(const db::Dataset& lines, const LineFields& fields, int row = -1);

  long long id() const { return value(f_.IDNOTY).asInteger(); }      // IDNOTY
  std::string number() const { return value(f_.DOWOD).asString(); }  // DOWOD, the document's number
  std::string debitAccount() const { return value(f_.KONTO1).asString(); }
  std::string creditAccount() const { return value(f_.KONTO2).asString(); }
  double amount() const { return value(f_.KWOTA).asFloat(); }   // KWOTA as stored
  db::Value settlementNo() const { return value(f_.NRTRANS); }  // NRTRANS (null: not read)

  db::Value value(int field) const;
  const db::Dataset& dataset() const { return ds_; }

 private:
  const db::Dataset& ds_;
  const LineFields& f_;
  int row_;
};

// Writes the register amounts that differ from `before` into the current record of `headers` (put into edit
// mode first), each rounded to the cent; the caller posts.
void SetRegisterAmounts(db::Dataset& headers, const HeaderFields& fields, const RegisterAmounts& before,
                        const RegisterAmounts& after);

// ---- the rules ---------------------------------------------------------------------------------------------

// The totals of a document's lines as the close counts them: each line's amount rounded to the cent, on the Wn
// side when it has a Wn account, on the Ma side when it has a Ma account; exact sums in grosze.
struct DocumentSides {
  Money wn;
  Money ma;
};
DocumentSides SidesOf(const std::vector<PostingLine>& lines);

// Every rule of a document that `header` with its lines `lines` breaks, each as a line of a message for the
// user ("- ..."); empty when it keeps them all.
std::vector<std::string> DocumentFaults(const DocumentHeader& header, const std::vector<PostingLine>& lines);
inline bool DocumentValid(const DocumentHeader& header, const std::vector<PostingLine>& lines) {
  return DocumentFaults(header, lines).empty();
}

// The lines of the view of `lines` whose number is `number` (the document's own, whatever else the view shows).
std::vector<PostingLine> LinesOf(const db::Dataset& lines, const LineFields& fields, const std::string& number);
// Every line of the view of `lines`.
std::vector<PostingLine> AllLines(const db::Dataset& lines, const LineFields& fields);

// Raises db::Error (Validation, naming `tableFile`) with the message of `action` ("zapisany", "usunięty") when
// the document breaks a rule; nothing otherwise. With `chart`, a posted document breaks a rule also by a line
// that needs an account (PostingAccounts.h: an account that is no posting account of the chart, or no account
// with an amount): such a document is not written as posted.
void RefuseFaultyDocument(const DocumentHeader& header, const std::vector<PostingLine>& lines,
                          const std::string& tableFile, const std::string& action,
                          const PostingAccounts* chart = nullptr);
