// The typed records of a document and the rules every document keeps.
#include "DocumentRecords.h"

#include <cctype>
#include <cmath>

#include "PostingAccounts.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "text/strings.h"

namespace {

// The cast matters: a plain char holding a byte of a UTF-8 letter may be negative, and
// std::isdigit is undefined for negative values other than EOF.
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// An amount as the messages show it: grouped, with a decimal comma.
std::string shown(double amount) { return std::string(text::trimmed(FormatAmountGrouped(amount))); }

}  // namespace

// ---- fields ------------------------------------------------------------------------------------------------

HeaderFields::HeaderFields(const db::Dataset& h)
    : NRLP(h.findField("NRLP")),
      DOWOD(h.findField("DOWOD")),
      DATAD(h.findField("DATAD")),
      DATAR(h.findField("DATAR")),
      DATAZ(h.findField("DATAZ")),
      DATAU(h.findField("DATAU")),
      SUMAD(h.findField("SUMAD")),
      TEKST(h.findField("TEKST")),
      DFAKTZ(h.findField("DFAKTZ")),
      DYSP(h.findField("DYSP")),
      DSYMBOLKL(h.findField("DSYMBOLKL")),
      KSIEGN(h.findField("KSIEGN")),
      KSIEG(h.findField("KSIEG")),
      NRLPDATA(h.findField("NRLPDATA")),
      TRANSR(h.findField("TRANSR")),
      DSTRANSPOZ(h.findField("DSTRANSPOZ")),
      DZTYP(h.findField("DZTYP")),
      DSPOZOSN(h.findField("DSPOZOSN")),
      DSPOZOSV(h.findField("DSPOZOSV")),
      nets{h.findField("D1NETTO22"), h.findField("D1NETTO07"), h.findField("D1NETTO05"),
           h.findField("D1NETTO03"), h.findField("D1NETTO00"), h.findField("D1NETTOZW")},
      vats{h.findField("D1VAT22"), h.findField("D1VAT07"), h.findField("D1VAT05"), h.findField("D1VAT03")} {}

// Only the positions are kept, not the dataset, so the result fits just those datasets that have
// the same fields in the same order; a query selecting other columns needs a LineFields of its
// own.
LineFields::LineFields(const db::Dataset& l)
    : IDNOTY(l.findField("IDNOTY")),
      DOWOD(l.findField("DOWOD")),
      DATA(l.findField("DATA")),
      LP(l.findField("LP")),
      KONTO1(l.findField("KONTO1")),
      KONTO2(l.findField("KONTO2")),
      KWOTA(l.findField("KWOTA")),
      OPIS(l.findField("OPIS")),
      ROZRACH(l.findField("ROZRACH")),
      NRTRANS(l.findField("NRTRANS")) {}

// ---- views -------------------------------------------------------------------------------------------------

DocumentHeader::DocumentHeader(const db::Dataset& headers, const HeaderFields& fields, int row)
    : ds_(headers), f_(fields), row_(row) {}

// The typed getters end here, so the choice of row made at construction holds for the whole view.
// With row -1 the answer follows the dataset's current record: moving it changes what the same
// view returns.
db::Value DocumentHeader::value(int field) const { return row_ < 0 ? ds_.field(field) : ds_.value(row_, field); }

// The amounts are copied out, so a set taken before an edit keeps the old values and can serve as
// `before` in SetRegisterAmounts.
RegisterAmounts DocumentHeader::registerAmounts() const {
  RegisterAmounts a;
  for (std::size_t i = 0; i < a.net.size(); ++i) a.net[i] = amount(f_.nets[i]);
  for (std::size_t i = 0; i < a.vat.size(); ++i) a.vat[i] = amount(f_.vats[i]);
  a.otherNet = amount(f_.DSPOZOSN);
  a.otherVat = amount(f_.DSPOZOSV);
  return a;
}

// The sum is plain floating point and unrounded, so 0.10 + 0.20 need not equal 0.30 exactly;
// compare it through rounding or Money, not with ==.
double DocumentHeader::registerGross() const {
  double sum = 0;
  for (int f : f_.nets) sum += amount(f);
  for (int f : f_.vats) sum += amount(f);
  return sum;
}

PostingLine::PostingLine(const db::Dataset& lines, const LineFields& fields, int row)
    : ds_(lines), f_(fields), row_(row) {}

db::Value PostingLine::value(int field) const { return row_ < 0 ? ds_.field(field) : ds_.value(row_, field); }

void SetRegisterAmounts(db::Dataset& headers, const HeaderFields& fields, const RegisterAmounts& before,
                        const RegisterAmounts& after) {
  const auto put = [&headers](int field, double was, double value) {
    // The test is exact and uses the unrounded values: 100 against 100.004 counts as a change, and
    // 100.00 is then written.
    if (was == value) return;
    // Edit mode starts at the first real difference, so two equal sets leave the dataset as it
    // was. A dataset already being edited keeps its pending changes.
    if (!headers.editing()) headers.edit();
    headers.setField(field, db::Value(RoundAmount(-2, value)));
  };
  // The index alone ties an amount to its field, so the arrays of RegisterAmounts and of
  // HeaderFields must keep one common order.
  for (std::size_t i = 0; i < after.net.size(); ++i) put(fields.nets[i], before.net[i], after.net[i]);
  for (std::size_t i = 0; i < after.vat.size(); ++i) put(fields.vats[i], before.vat[i], after.vat[i]);
  put(fields.DSPOZOSN, before.otherNet, after.otherNet);
  put(fields.DSPOZOSV, before.otherVat, after.otherVat);
}

// ---- the rules ---------------------------------------------------------------------------------------------

DocumentSides SidesOf(const std::vector<PostingLine>& lines) {
  DocumentSides s;
  for (const PostingLine& l : lines) {
    // Rounding comes before adding: two lines of 10.004 count as 10.00 each and give 20.00, while
    // rounding their raw sum 20.008 would give 20.01.
    const double a = RoundAmount(-2, l.amount());
    // The two tests are independent: a line of 100.00 with both accounts adds 100.00 to each side
    // and keeps the balance, one with a single account adds to that side only, and one with
    // neither adds nothing. An account of blanks counts as missing.
    if (!text::trimmed(l.debitAccount()).empty()) s.wn += a;
    if (!text::trimmed(l.creditAccount()).empty()) s.ma += a;
  }
  return s;
}

// The checks run on after a fault, so the user gets the broken rules in one message instead of one
// per attempt.
std::vector<std::string> DocumentFaults(const DocumentHeader& header, const std::vector<PostingLine>& lines) {
  std::vector<std::string> faults;
  const std::string number = header.number();
  const std::string status = header.status();
  // The raw flag is read because posted() turns every non-zero value into true and would hide a
  // value such as 2.
  const long long posted = header.postedFlag();
  if (posted != 0 && posted != 1)
    faults.push_back("- niedozwolony znacznik zaksięgowania KSIEGN = " + std::to_string(posted));
  if (!status.empty() && status != "+" && status != "-" && status != "?")
    faults.push_back("- niedozwolony status dowodu KSIEG = \"" + status + "\"");

  // The number: the group's two digits, "-", the month of the booking day (the opening balance's "00").
  const std::string date = header.date();
  // The length test must stay first: the || chain stops there, so a short number is never indexed
  // past its end.
  if (number.size() < 5 || !digit(number[0]) || !digit(number[1]) || !digit(number[3]) || !digit(number[4])) {
    faults.push_back("- symbol dowodu <" + number + "> nie zawiera grupy i miesiąca");
  } else if (date.size() >= 7 && number.substr(3, 2) != "00" && number.substr(3, 2) != date.substr(5, 2)) {
    // With the number "23-04..." and the date "2024-05-17" the months are "04" and "05", which is
    // a fault. A date under seven characters has no month to compare and is passed over.
    faults.push_back("- miesiąc w symbolu dowodu <" + number + "> różny od miesiąca daty księgowania " + date);
  }

  for (const PostingLine& l : lines)
    if (l.number() != number) {
      faults.push_back("- zapis " + std::to_string(l.id()) + " należy do dowodu <" + l.number() + ">");
      // One foreign line is enough to refuse the document, so the others are not listed.
      break;
    }

  // An unposted document may be unbalanced while it is being entered; balance is demanded only
  // once the flag is 1.
  if (posted == 1) {
    const DocumentSides s = SidesOf(lines);
    // Comparing as Money keeps floating point noise out of the verdict. The total is tested only
    // after the sides agree, so the Wn sum can then stand for both.
    if (Money::ofAmount(s.wn) != Money::ofAmount(s.ma))
      faults.push_back("- dowód zaksięgowany, a suma strony WN = " + shown(s.wn) +
                       " różna od sumy strony MA = " + shown(s.ma));
    else if (Money::ofAmount(header.total()) != Money::ofAmount(s.wn))
      faults.push_back("- dowód zaksięgowany, a suma dowodu = " + shown(header.total()) +
                       " różna od sum stron WN / MA = " + shown(s.wn));
  }
  return faults;
}

std::vector<PostingLine> LinesOf(const db::Dataset& lines, const LineFields& fields, const std::string& number) {
  std::vector<PostingLine> out;
  // A closed dataset gives an empty list, which SidesOf totals as nothing on either side.
  if (!lines.isOpen()) return out;
  // The number must match exactly, blanks and letter case included. Each hit is a view by row
  // position, not a copy, so the dataset and `fields` must outlive the list.
  for (int row = 0; row < lines.rowCount(); ++row)
    if (lines.value(row, fields.DOWOD).asString() == number) out.emplace_back(lines, fields, row);
  return out;
}

// Used with DocumentFaults, this list can reveal a line of another document; a list from LinesOf
// for the header's own number cannot.
std::vector<PostingLine> AllLines(const db::Dataset& lines, const LineFields& fields) {
  std::vector<PostingLine> out;
  if (!lines.isOpen()) return out;
  for (int row = 0; row < lines.rowCount(); ++row) out.emplace_back(lines, fields, row);
  return out;
}

void RefuseFaultyDocument(const DocumentHeader& header, const std::vector<PostingLine>& lines,
                          const std::string& tableFile, const std::string& action, const PostingAccounts* chart) {
  std::vector<std::string> faults = DocumentFaults(header, lines);
  // Missing accounts matter only for a posted document. The test for an empty list also guards the
  // front() call below.
  if (chart != nullptr && header.postedFlag() == 1 && !lines.empty()) {
    const LineFields lf(lines.front().dataset());
    for (const LineNeedingAccount& l : LinesNeedingAccount(lines, lf, *chart))
      faults.push_back(LineNeedingAccountText(l) + " - dowód zaksięgowany");
  }
  if (faults.empty()) return;
  std::string text = "Dowód <" + header.number() + "> nie został " + action + " - błędne dane dowodu :";
  for (const std::string& f : faults) text += "\r" + f;
  // The message promises that the journal files are unchanged, so this check has to run before the
  // first write of the operation, or the caller has to undo its writes when it throws.
  text += "\r\rZbiory dziennika pozostały bez zmian.";
  throw db::Error(db::Error::Kind::Validation, tableFile, text);
}
