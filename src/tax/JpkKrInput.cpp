// The JPK_KR writer's input: the run's values, the compact journal, the posting lines in the file's order.
#include "JpkKrInput.h"

#include <algorithm>

#include "JpkRun.h"

namespace {

std::string RecordText(const db::Dataset& dll, const char* field) {
  return dll.isOpen() ? dll.field(field).asString() : std::string();
}

// The lines of the period in their stored order (no index: the table is read straight through).
constexpr const char* kStoredLines =
    "SELECT DOWOD, DATA, LP, KONTO1, KONTO2, OPIS, KWOTA FROM Notyqj WHERE +DATA >= :od AND +DATA <= :do "
    "ORDER BY rowid";

}  // namespace

JpkKrLines::JpkKrLines(const std::string& yearFolder, const std::string& dateFrom, const std::string& dateTo)
    : folder_(yearFolder), from_(dateFrom), to_(dateTo), q_(yearFolder) {
  readHeaders();
  orderCheck_ = std::async(std::launch::async, [this] { return storedOrderHolds(); });
}

JpkKrLines::~JpkKrLines() {
  if (orderCheck_.valid()) orderCheck_.wait();
}

// Every posted header of the year: a line counts when its document is posted, whatever the document's date.
void JpkKrLines::readHeaders() {
  db::ForwardQuery h(folder_);
  h.setSql("SELECT DOWOD, NRLPDATA, DATAD FROM Rejestrqj WHERE KSIEGN = 1");
  h.open();
  while (h.next()) headers_[std::string(h.text(0))] = Header{h.asInteger(1), std::string(h.text(2))};
}

// The keys of the lines read alone, in their stored order: (NRLPDATA, LP) never falls.
bool JpkKrLines::storedOrderHolds() const {
  db::ForwardQuery keys(folder_);
  keys.setSql("SELECT DOWOD, LP FROM Notyqj WHERE +DATA >= :od AND +DATA <= :do ORDER BY rowid");
  keys.bind(":od", from_);
  keys.bind(":do", to_);
  keys.open();
  std::string lastDowod;
  const Header* header = nullptr;
  long long lastNumber = 0, lastLp = 0;
  bool any = false;
  while (keys.next()) {
    const std::string_view dowod = keys.text(0);
    if (dowod != lastDowod) {
      lastDowod = dowod;
      const auto found = headers_.find(lastDowod);
      header = found == headers_.end() ? nullptr : &found->second;
    }
    if (!header) continue;
    const long long lp = keys.asInteger(1);
    if (any && (header->number < lastNumber || (header->number == lastNumber && lp < lastLp))) return false;
    lastNumber = header->number;
    lastLp = lp;
    any = true;
  }
  return true;
}

void JpkKrLines::open() {
  if (opened_) return;
  opened_ = true;
  sorted_ = !orderCheck_.get();
  if (sorted_)
    // A year renumbered or entered out of order: the keys sorted by SQLite, ties in their stored order.
    q_.setSql(
        "SELECT n.DOWOD, n.DATA, n.LP, n.KONTO1, n.KONTO2, n.OPIS, n.KWOTA FROM Notyqj n "
        "JOIN Rejestrqj h ON h.DOWOD = n.DOWOD WHERE n.DATA >= :od AND n.DATA <= :do AND h.KSIEGN = 1 "
        "ORDER BY h.NRLPDATA, n.LP, n.rowid");
  else q_.setSql(kStoredLines);
  q_.bind(":od", from_);
  q_.bind(":do", to_);
  // SQLite's read of a line costs about what the writer's work on it does: the lines are read ahead.
  q_.setReadAhead(true);
  q_.open();
}

bool JpkKrLines::next() {
  while (q_.next()) {
    const std::string_view dowod = q_.text(0);
    if (dowod != currentDowod_) {
      currentDowod_ = dowod;
      const auto found = headers_.find(currentDowod_);
      current_ = found == headers_.end() ? nullptr : &found->second;
    }
    if (current_) return true;  // a line of a document that is not posted is not the books'
  }
  return false;
}

std::string_view JpkKrLines::dowod() const { return q_.text(0); }
std::string_view JpkKrLines::data() const { return q_.text(1); }
long long JpkKrLines::lp() const { return q_.asInteger(2); }
std::string_view JpkKrLines::debitAccount() const { return q_.text(3); }
std::string_view JpkKrLines::creditAccount() const { return q_.text(4); }
std::string_view JpkKrLines::description() const { return q_.text(5); }
double JpkKrLines::amount() const { return q_.asFloat(6); }
std::string_view JpkKrLines::documentDate() const { return current_->datad; }
long long JpkKrLines::number() const { return current_->number; }

JpkKrInput ReadJpkKrInput(const JpkRun& run) {
  const JpkRunInput& in = run.input();
  const db::Dataset& dll = run.cdsDll;
  JpkKrInput r;
  r.kind = run.JpkKind;
  r.systemCode = run.JpkSystemCode;
  r.schemaVersion = run.JpkSchemaVersion;
  r.variant = run.JpkVariant;
  r.purpose = std::to_string(run.JpkPurposeNo);
  r.createdStamp = run.JpkCreatedStamp;
  r.dateFrom = in.dateFrom;
  r.dateTo = in.dateTo;
  r.nipDigits = in.nipDigits;
  r.receivablesPrefix = in.receivablesPrefix;
  r.payablesPrefix = in.payablesPrefix;
  JpkKrCompany& c = r.company;
  c.taxOffice = RecordText(dll, "KodusVAT");
  c.name = RecordText(dll, "NAZWAU");
  c.regon = RecordText(dll, "REGONU");
  c.province = RecordText(dll, "WOJEWU");
  c.district = RecordText(dll, "POWIATU");
  c.commune = RecordText(dll, "Gmina");
  c.street = RecordText(dll, "Ulica");
  c.house = RecordText(dll, "Nrdom");
  c.flat = RecordText(dll, "Nrlok");
  c.city = RecordText(dll, "Miejsc");
  c.postCode = RecordText(dll, "KODP");
  c.postOffice = RecordText(dll, "POCZTAU");

  const std::string yearText = in.currentYear > 0 ? std::to_string(in.currentYear) : in.dateFrom.substr(0, 4);
  const std::string folder = run.YearFolder(yearText);
  {
    db::ForwardQuery q(folder);
    q.setSql("SELECT SSYMBOL, SNAZWA FROM Kontsyntqj");
    q.open();
    while (q.next()) r.syntheticNames.emplace(std::string(q.text(0)), std::string(q.text(1)));
  }
  r.trialBalance.setFolder(in.companyFolder);
  r.trialBalance.setSql("SELECT KONTO, TEKST1, TEKST3, LICZBA1, LICZBA2, LICZBA3, LICZBA4 FROM Reja ORDER BY ID");
  r.trialBalance.open();

  // The journal: the posted documents of the whole group range by their document date, read straight through
  // (the unary "+" keeps SQLite off the DOWOD index, whose order would cost one look-up per header), then put in
  // the journal's order here.
  {
    db::ForwardQuery q(folder);
    q.setSql(
        "SELECT DOWOD, DATAD, DATAR, DYSP, TEKST, NRLPDATA, SUMAD FROM Rejestrqj WHERE +DOWOD > :gfrom AND "
        "+DOWOD < :gto AND KSIEGN = 1 AND DATAD >= :od AND DATAD <= :do ORDER BY rowid");
    q.bind(":gfrom", std::string("00"));
    q.bind(":gto", std::string("99"));
    q.bind(":od", in.dateFrom);
    q.bind(":do", in.dateTo);
    q.open();
    while (q.next())
      r.journal.push_back({std::string(q.text(0)), std::string(q.text(1)), std::string(q.text(2)),
                           std::string(q.text(3)), std::string(q.text(4)), q.asInteger(5), q.asFloat(6)});
  }
  std::stable_sort(r.journal.begin(), r.journal.end(),
                   [](const JpkKrDocument& a, const JpkKrDocument& b) { return a.number < b.number; });
  if (!r.journal.empty()) r.lines = std::make_unique<JpkKrLines>(folder, in.dateFrom, in.dateTo);
  return r;
}
