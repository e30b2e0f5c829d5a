// The year of the document tests.
#include "JournalYear.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "DocumentGroups.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace fs = std::filesystem;

namespace {

// CompanyFolder is derived from DataRoot, so it follows it; CurrentMonth and MonthText must name
// the same month.
void setYearState(const std::string& program) {
  qj.ProgramFolder = program + "/";
  qj.DataRoot = program + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.CompanySymbol = "WZOR";
  qj.CompanyShortName = "FIRMA STARTOWA";
  qj.CompanyFolder = qj.DataRoot + "WZOR";
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  qj.SettlementYearText = "2019";
  qj.CurrentMonth = 6;
  qj.MonthText = "06";
  qj.VatPayerCode = "0";
  qj.OperatorSymbol = "00";
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";
}

// The program folder with the year set up, made once per test binary.
const std::string& templateFolder() {
  // Built on the first call and kept for later ones, so the year set-up runs once and each
  // JournalYear only pays for a folder copy.
  static std::unique_ptr<TempFolder> folder;
  if (!folder) {
    folder = std::make_unique<TempFolder>();
    ResetProgramState();
    setYearState(folder->path());
    testyear::ShipCompanyData(folder->path(), "WZOR", testyear::SystemTables::All);
    testyear::SetUpYear(2019, "06");
    // Until here qj names the template's own folders; clearing it keeps later code from working in
    // the template by mistake.
    ResetProgramState();
  }
  return folder->path();
}

}  // namespace

// Each object works on its own copy of the template, so its changes reach no other test. The state
// must name the copy before open() runs.
JournalYear::JournalYear() {
  const std::string& from = templateFolder();
  fs::copy(from, program_.path(), fs::copy_options::recursive);
  ResetProgramState();
  setYearState(program_.path());
  open();
}

// The datasets are closed while the data module and the program state they were opened with still
// stand.
JournalYear::~JournalYear() {
  close();
  ResetProgramState();
}

std::string JournalYear::yearFolder() const { return program_.path() + "/FK/WZOR/2019"; }

std::string JournalYear::table(const std::string& file) const { return yearFolder() + "/" + file; }

// Can be called again to reopen the tables, since it closes what is open first. Headers are opened
// before lines because the lines are linked to them, and both number counters are worked out
// afresh from the stored rows.
void JournalYear::open() {
  close();
  scope_ = std::make_unique<DataModuleScope>();
  TDM& d = scope_->dm();
  const std::string folder = yearFolder();
  LoadYearParameters(d.ParamT, folder);
  SetTableFolder(d.NotyRejT, folder);
  d.NotyRejT.setIndexName("LSTDOWX");
  d.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  d.OpenClient(d.cdsNotyRejT);
  SetTableFolder(d.NotyT, folder);
  d.NotyT.setIndexName("DOWODX");
  d.cdsNotyT.setIndexFieldNames("");
  // Ties the lines to the current header by DOWOD, so moving to another header changes which lines
  // the dataset shows.
  d.cdsNotyT.setMasterSource(&d.cdsNotyRejT, "DOWOD");
  d.OpenClient(d.cdsNotyT);
  for (db::Table* t : {&d.KontaT, &d.KlienciT, &d.Fakt_kontrahT, &d.Dok_wewnT}) {
    SetTableFolder(*t, folder);
    t->setIndexName("");
  }
  d.OpenClient(d.cdsKontaT);
  d.OpenClient(d.cdsKlienciT);
  d.OpenClient(d.cdsFakt_kontrahT);
  d.OpenClient(d.cdsDok_wewnT);
  // The next NRLP is one above the highest loaded: 3, 7 and 5 give 8, and no headers give 1.
  int nrlp = 0;
  for (int row = 0; row < d.cdsNotyRejT.rowCount(); ++row)
    nrlp =
        std::max<int>(nrlp, static_cast<int>(d.cdsNotyRejT.value(row, d.cdsNotyRejT.fieldIndex("NRLP")).asInteger()));
  nextNrlp_ = nrlp + 1;
  // Asked of the file because the linked line dataset follows one document only. MAX over no rows
  // still returns a row, the text "NULL", and numbering then starts at 1; a highest number of 41
  // gives 42 next and leaves PostingIdCounter at 41, the last number used.
  const auto last = dbtest::rows(table("Notyqj.db"), "SELECT MAX(IDNOTY) FROM Notyqj");
  nextIdnoty_ = last.empty() || last.front() == "NULL" ? 1 : std::stoi(last.front()) + 1;
  qj.PostingIdCounter = nextIdnoty_ - 1;
}

// Does nothing when no scope is open, so open() and the destructor can both call it freely. The
// link to the headers is cut before either dataset closes, and the data module goes last.
void JournalYear::close() {
  if (!scope_) return;
  TDM& d = scope_->dm();
  d.cdsNotyT.setMasterSource(nullptr, "");
  for (db::Dataset* ds :
       {&d.cdsNotyT, &d.cdsNotyRejT, &d.cdsKontaT, &d.cdsKlienciT, &d.cdsFakt_kontrahT, &d.cdsDok_wewnT})
    ds->close();
  scope_.reset();
}

// The caller's fields are written after the defaults and so override them, NRLP included; the
// counter still moves on by just one.
void JournalYear::addHeader(const Fields& fields) {
  db::Dataset& h = dm().cdsNotyRejT;
  h.append();
  h.setField("NRLP", nextNrlp_);
  h.setField("NRLPDATA", nextNrlp_);
  ++nextNrlp_;
  h.setField("KSIEGN", 0);
  h.setField("TRANSR", 0);
  for (const auto& [name, value] : fields) h.setField(name, value);
  h.post();
}

// The document's header is located first so that the linked line dataset stands on that document
// when the row is appended. The header must therefore have been added before its lines.
void JournalYear::addLine(const std::string& dowod, const std::string& konto1, const std::string& konto2, double kwota,
                          const std::string& opis) {
  db::Dataset& h = dm().cdsNotyRejT;
  h.locate("DOWOD", db::Value(dowod));
  db::Dataset& l = dm().cdsNotyT;
  l.append();
  l.setField("IDNOTY", nextIdnoty_++);
  l.setField("DOWOD", dowod);
  l.setField("LP", 0);
  l.setField("KONTO1", konto1);
  l.setField("KONTO2", konto2);
  l.setField("KWOTA", kwota);
  l.setField("OPIS", opis);
  l.post();
  // Keeps the program's counter on the last IDNOTY given out, as open() leaves it.
  qj.PostingIdCounter = nextIdnoty_ - 1;
}

// The totals replace the old ones rather than adding to them. An account already there keeps its
// name and group; a new one gets a made-up name, "KONTO 201" for symbol "201".
void JournalYear::setAccount(const std::string& symbol, double stanwn, double stanma) {
  db::Dataset& k = dm().cdsKontaT;
  if (k.locate("SYMBOL", db::Value(symbol))) {
    k.edit();
  } else {
    k.append();
    k.setField("SYMBOL", symbol);
    k.setField("NAZWA", "KONTO " + symbol);
    k.setField("GRP", "00");
  }
  k.setField("STANWN", stanwn);
  k.setField("STANMA", stanma);
  k.post();
}

// Values in `more` are set last, so they can replace the name and both types given here.
void JournalYear::addContractor(const std::string& symbol, int typtrans, int typtranz, const Fields& more) {
  db::Dataset& c = dm().cdsKlienciT;
  c.append();
  c.setField("SYMBOLKL", symbol);
  c.setField("NAZWASKR", "KONTRAHENT " + symbol);
  c.setField("TYPTRANS", typtrans);
  c.setField("TYPTRANZ", typtranz);
  for (const auto& [name, value] : more) c.setField(name, value);
  c.post();
}

// Headers are written before their lines. The first dataset that reports a refused row stops the
// loop, leaving those after it unapplied.
void JournalYear::applyAll() {
  TDM& d = dm();
  for (db::Dataset* ds : {&d.cdsNotyRejT, &d.cdsNotyT, &d.cdsKontaT, &d.cdsKlienciT, &d.cdsFakt_kontrahT})
    if (ds->applyUpdates(0) != 0) throw std::runtime_error("a row of " + ds->tableFile() + " was refused");
}

// TakeCurrentDocument is given the dataset alone, so the row has to be located first. The caption
// in turn needs the group just set, and is left empty when the group has none.
void JournalYear::select(const std::string& dowod) {
  db::Dataset& h = dm().cdsNotyRejT;
  if (!h.locate("DOWOD", db::Value(dowod))) throw std::runtime_error("no document " + dowod);
  TakeCurrentDocument(h);
  qj.DocGroup = DocumentGroupOf(dowod);
  qj.DocGroupCaption = DocumentGroupCaption(qj.DocGroup, qj.VatPayerCode, qj.CurrentYear).value_or("");
}

// Looks in the table file, not in the open datasets, and returns the first row alone; "(none)"
// means that no row matched.
std::string JournalYear::stored(const std::string& file, const std::string& sql) const {
  const auto r = dbtest::rows(table(file), sql);
  return r.empty() ? "(none)" : r.front();
}

std::vector<std::string> JournalYear::storedRows(const std::string& file, const std::string& sql) const {
  return dbtest::rows(table(file), sql);
}

// The symbol must match exactly, letter case included; an unknown account gives "(none)".
std::string JournalYear::balance(const std::string& symbol) const {
  return stored("Kontaqj.db", "SELECT STANWN, STANMA FROM Kontaqj WHERE SYMBOL = '" + symbol + "'");
}
