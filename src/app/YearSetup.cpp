// The year set-up, table by table. Each table's preparation is a function of its own; the common steps (create
// from the layout, fill in one transaction, delete an old file) and their messages are shared below.
#include "YearSetup.h"

#include <cassert>
#include <climits>
#include <optional>
#include <vector>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "ProgramStart.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "text/strings.h"

namespace {

using db::Table;
using db::Value;

const std::string Caption = "Uwaga !";
const std::string OpeningBalanceNumber = "00-00-00000-BO";
const std::string OldOpeningBalanceNumber = "40-00-00000-BO";

// A failure whose message was shown already: the table's preparation stops without a further message.
struct AlreadyReported {};

struct Setup {
  explicit Setup(const YearSetupPrompts& prompts) : ui(prompts) {}
  const YearSetupPrompts& ui;
  std::string yearFolder, prevYearFolder, systemFolder, paramFolder, commonFolder;
  std::string yearText, prevYearText;
  int currentYear = 0;
  int workYear = 0;
  // What the set-up read of the year's counters (the steps fill it in).
  mutable YearSetupCounters counters;

  void warn(const std::string& text, const std::string& caption = Caption) const {
    if (ui.warning) ui.warning(caption, text);
  }
  void failed(std::exception_ptr e) const {
    if (ui.failed) ui.failed(e);
  }
};

// A file the set-up would make, read or convert that is there but cannot be read as a table (empty, cut short, no
// table file at all): the table's preparation stops, nothing is made in its place, and the file is named in the
// damaged-table message (RunYearSetup), unless the opening of the company-year that follows reports it itself.
struct DamagedFile {
  std::string folder;
  db::Error error;
};

// The table's file is there (true) or missing (false). A damaged one raises DamagedFile.
bool existsIn(const std::string& folder, const std::string& file) {
  const Table::FileLook look = Table(folder, file).fileState();
  switch (look) {
    case Table::FileState::Missing: return false;
    case Table::FileState::Present: return true;
    case Table::FileState::Damaged: break;
  }
  throw DamagedFile{folder, look.error()};
}

// The first of the files that exists in its folder, or nothing.
struct Source {
  std::string folder, file;
};
std::optional<Source> firstExisting(const std::vector<Source>& candidates) {
  for (const Source& s : candidates)
    if (existsIn(s.folder, s.file)) return s;
  return std::nullopt;
}

// The tables that the opening of the company-year reads right after the set-up, each naming a damaged file in its
// own message (the main tables in the critical one): the set-up leaves them to it, so that the user is told once.
bool reportedByTheOpening(const Setup& s, const DamagedFile& d) {
  const std::string& file = d.error.tableFile();
  if (sys::samePath(d.folder, s.systemFolder)) return text::equalNoCaseAscii(file, "Uzytk_QJ.db");
  if (!sys::samePath(d.folder, s.yearFolder)) return false;
  for (const char* opened : {"Rejestrqj.db", "RejestrKlon.db", "Notyqj.db", "Kontaqj.db", "Klienciqj.db",
                             "Fakt_kontrahn.db", "Dok_wewn.db", "Paramqj.db"})
    if (text::equalNoCaseAscii(file, opened)) return true;
  return false;
}

void reportDamaged(const Setup& s, const DamagedFile& d) {
  if (!reportedByTheOpening(s, d)) s.warn(DamagedTableMessage(d.error.what(), d.error.tableFile()));
}

// The source of a table that old versions kept under another name: the old file of the year folder, else the
// previous year's table under its current name, else under its old name.
std::optional<Source> oldOrPrevious(const Setup& s, const std::string& oldFile, const std::string& current) {
  if (existsIn(s.yearFolder, oldFile)) return Source{s.yearFolder, oldFile};
  return firstExisting({{s.prevYearFolder, current}, {s.prevYearFolder, oldFile}});
}

std::string deletionWarning(const std::string& error, const std::string& file) {
  return error + "\r\rWystąpił błąd przy próbie usunięcia nieaktualnego pliku : " + file;
}

// Shows the files a finished table build had to delete and could not.
void warnLeftOver(const Setup& s, const std::vector<db::Error>& leftOver) {
  for (const db::Error& e : leftOver) s.warn(deletionWarning(e.what(), e.tableFile()));
}

// Builds a table complete or not at all (db::TableBuild): created empty under a temporary name, filled by
// `fill` in one transaction, put in place (replacing a file of that name), and only then the files in
// `consumed` are deleted (the old-version files it was converted from). When the table cannot be created the
// creation message is shown (the document headers add a line asking to restart the program; the layout
// upgrade of the parameters has a message of its own); when the
// fill fails its error is shown (unless it was shown already) and nothing changes, so the source stays for the
// next set-up. True when the table is in place.
enum class CreateFailed { Plain, RestartProgram, Upgrade };

template <class Fill>
bool buildTable(const Setup& s, const std::string& folder, const db::TableDef& def, Fill fill,
                const std::vector<Source>& consumed = {}, CreateFailed message = CreateFailed::Plain) {
  std::optional<db::TableBuild> build;
  try {
    build.emplace(folder, def);
  } catch (const db::Error& e) {
    // The new file cannot be made (TableBuild raises only the table engine's error here); any other failure
    // reaches the set-up's step, which shows it.
    const std::string error = e.what();
    if (message == CreateFailed::Upgrade) {
      s.warn(error + "\rWystąpił błąd przy tworzeniu zbioru : " + def.fileName);
    } else {
      std::string text = error + "\r\rProblem podczas próby utworzenia zbioru : " + def.fileName;
      if (message == CreateFailed::RestartProgram) text += "\rZakończ program i spróbuj ponownie uruchomić.";
      s.warn(text);
    }
    return false;
  }
  try {
    for (const Source& c : consumed) build->consumes(c.folder, c.file);
    fill(build->table());
    warnLeftOver(s, build->commit());
    return true;
  } catch (...) {
    const std::exception_ptr e = std::current_exception();
    build.reset();  // nothing of the new table stays
    try {
      std::rethrow_exception(e);
    } catch (const AlreadyReported&) {
      // The fill showed its own message already: nothing more to tell.
    } catch (const DamagedFile&) {
      throw;  // a damaged source: the set-up's step names it
    } catch (...) {
      s.failed(e);
    }
    return false;
  }
}

// Finishes or discards what a set-up stopped in the middle of building the table left behind.
void recoverBuild(const Setup& s, const std::string& folder, const std::string& file) {
  try {
    warnLeftOver(s, db::TableBuild::recover(folder, file));
  } catch (...) {
    s.failed(std::current_exception());
  }
}

// The table holds no row (a table that cannot be read counts as holding some: it is left alone).
bool holdsNoRows(const std::string& folder, const std::string& file) {
  try {
    Table t(folder, file);
    t.open("");
    return t.isEmpty();
  } catch (const db::Error&) {
    return false;
  }
}

// Whether the table must be built now. A table is built when its file is missing. A table whose file exists is
// left alone - except one that holds no row while the earlier version's file it is converted from is still
// there: a set-up of an earlier program version stopped while filling it (it filled a table only after
// creating it under its real name), and that file, deleted only after a complete conversion, is the only copy
// of those rows. Such a table is built again from that file.
// Only a missing table is built: a damaged file raises DamagedFile and is left as it is.
bool mustBuild(const Setup& s, const std::string& folder, const std::string& file,
               const std::vector<Source>& oldFiles = {}) {
  recoverBuild(s, folder, file);
  if (!existsIn(folder, file)) return true;
  return !oldFiles.empty() && holdsNoRows(folder, file) && firstExisting(oldFiles);
}

// Opens a source table on its primary index and calls `row` for each of its rows in that order.
template <class Row>
void forEachRow(const Source& src, Row row) {
  Table t(src.folder, src.file);
  t.open("");
  for (t.first(); !t.eof(); t.next()) row(t);
}

void copyFields(Table& to, const Table& from, std::initializer_list<const char*> fields) {
  for (const char* f : fields) to.setField(f, from.field(f));
}

// Appends one row of field values.
void appendRow(Table& t, std::initializer_list<std::pair<const char*, Value>> values) {
  t.append();
  for (const auto& [name, v] : values) t.setField(name, v);
  t.post();
}

// The key is in the table already (looked up by the primary index).
bool hasKey(Table& t, const Value& key) { return t.findKey({key}); }

// A date of an earlier year moved into the loaded year ("2018-04-01" -> "2019-04-01"); an old date that is not
// a whole date gives the first day of the year.
std::string rebasedDate(const Setup& s, const std::string& oldDate) {
  if (text::length(oldDate) < 10) return s.yearText + "-01-01";
  return s.yearText + text::mid(oldDate, 4, 6);
}

// ---- Paramqj.db ------------------------------------------------------------------------------------------

enum class ParamSource { OldThisYear, PreviousCurrent, PreviousOld, Upgrade };

void appendParamRow(const Setup& s, Table& t, const Table& src, ParamSource kind) {
  t.append();
  t.setField("ROK", s.yearText);
  copyFields(t, src, {"STVAT22", "STVAT07", "STVAT05", "STVAT03", "STCIT", "RozlNALICZ"});
  t.setField("STVAT00", 0.0);
  t.setField("STVATZW", 0.0);
  for (const char* f : {"KTOZAK", "KTOSRTRW", "KTOODBIOR", "KTODOST", "PKASA", "PBANK", "PZVAT", "PSVAT", "PKTO490"})
    t.setField(f, src.field(f).asString());
  if (s.currentYear > 2006 || kind == ParamSource::Upgrade) copyFields(t, src, {"VATKWART", "CITPIT"});
  switch (kind) {
    case ParamSource::OldThisYear:
      t.setField("DataBO", s.yearText + "-01-01");
      t.setField("MaskaKont", 0);
      t.setField("NrRejMc", "0");
      break;
    case ParamSource::PreviousCurrent:
      t.setField("DataBO", rebasedDate(s, src.field("DataBO").asString()));
      copyFields(t, src, {"MaskaKont"});
      if (s.currentYear < 2019) t.setField("NrRejMc", "0");
      else copyFields(t, src, {"NrRejMc"});
      break;
    case ParamSource::PreviousOld:
      t.setField("DataBO", s.yearText + "-01-01");
      t.setField("MaskaKont", 0);
      if (s.currentYear < 2019) t.setField("NrRejMc", "0");
      else copyFields(t, src, {"NrRejMc"});
      break;
    case ParamSource::Upgrade:
      t.setField("DataBO", rebasedDate(s, src.field("DataBO").asString()));
      copyFields(t, src, {"MaskaKont"});
      t.setField("NrRejMc", "1");
      break;
  }
  t.post();
}

// The year a parameter row is for, as its ROK shows it.
std::string rowYear(const Table& t) { return std::string(text::trimmed(t.field("ROK").asString())); }

// Appends the one parameter row of the new year taken from a parameter source. A source holds a row per year,
// and every one of them would become the new year's row; the right one is the row of the source's own year
// (`sourceYear`, the year of the folder it lies in), else the row of the latest year it holds. When the source
// holds other rows, or lacks its own year's, the user is told which year's parameters the new year took and
// which were passed over. A source without rows gives no row.
void appendParamFrom(const Setup& s, Table& to, const Source& src, ParamSource kind, const std::string& sourceYear) {
  Table from(src.folder, src.file);
  from.open("");
  std::vector<std::string> years;
  const auto number = [](const std::string& year) { return text::parseInt(year).value_or(LLONG_MIN); };
  int chosen = -1;
  for (from.first(); !from.eof(); from.next()) {
    const std::string year = rowYear(from);
    years.push_back(year);
    const int index = static_cast<int>(years.size()) - 1;
    const std::string best = chosen < 0 ? std::string() : years[static_cast<std::size_t>(chosen)];
    if (chosen >= 0 && best == sourceYear) continue;  // the source's own year, found first, stays
    if (chosen < 0 || year == sourceYear || number(year) > number(best)) chosen = index;
  }
  if (chosen < 0) return;
  from.first();
  for (int i = 0; i < chosen; ++i) from.next();
  appendParamRow(s, to, from, kind);

  const std::string taken = years[static_cast<std::size_t>(chosen)];
  if (years.size() == 1 && taken == sourceYear) return;
  const auto shown = [](const std::string& year) { return year.empty() ? std::string("bez roku") : year; };
  std::string text =
      "Zbiór " + src.file + " roku " + sourceYear +
      (taken == sourceYear ? " zawiera parametry kilku lat." : " nie zawiera parametrów roku " + sourceYear + ".");
  text += "\rDla roku " + s.yearText + " przyjęto parametry roku " + shown(taken);
  std::string passed;
  for (std::size_t i = 0; i < years.size(); ++i) {
    if (static_cast<int>(i) == chosen) continue;
    passed += (passed.empty() ? "" : ", ") + shown(years[i]);
  }
  if (!passed.empty()) text += ", pominięto parametry lat: " + passed;
  s.warn(text + ".\rSprawdź parametry roku w ustawieniach programu.");
}

// The layout of Paramqj.db before the numbering mode: at most 22 fields, none of them NrRejMc.
bool oldParamLayout(const Setup& s) {
  try {
    const db::TableDef def = Table(s.yearFolder, "Paramqj.db").definition();
    return def.fields.size() <= 22 && def.fieldIndex("NrRejMc") < 0;
  } catch (const db::Error&) {
    return false;  // a file that cannot be read is left alone
  }
}

// Builds Paramqj.db of the current layout from the rows of a file of the old layout: the year's Paramqj.db
// itself (replaced only once the new one is complete), or the Paramqj.db an earlier program version set aside
// as "Paramqj.db.old" and did not finish upgrading (consumed).
void upgradeParamqj(const Setup& s, const Source& from) {
  std::vector<Source> consumed;
  if (from.file != "Paramqj.db") consumed.push_back(from);
  buildTable(
      s, s.yearFolder, qjTables::Paramqj(),
      [&](Table& to) { appendParamFrom(s, to, from, ParamSource::Upgrade, s.yearText); }, consumed,
      CreateFailed::Upgrade);
}

void prepareParamqj(const Setup& s) {
  const std::string file = "Paramqj.db";
  const Source setAside{s.yearFolder, file + ".old"};
  recoverBuild(s, s.yearFolder, file);
  const bool present = existsIn(s.yearFolder, file);
  if (present && !holdsNoRows(s.yearFolder, file)) {
    if (oldParamLayout(s)) upgradeParamqj(s, {s.yearFolder, file});
    return;
  }
  // Missing, or left without rows by an earlier program version that stopped in the middle of filling it.
  if (existsIn(setAside.folder, setAside.file)) return upgradeParamqj(s, setAside);
  const bool fromOld = existsIn(s.yearFolder, "Param7a.db");
  if (present && !fromOld) {
    if (oldParamLayout(s)) upgradeParamqj(s, {s.yearFolder, file});
    return;
  }
  const Source old{s.yearFolder, "Param7a.db"};
  buildTable(
      s, s.yearFolder, qjTables::Paramqj(),
      [&](Table& to) {
        if (fromOld) {
          appendParamFrom(s, to, old, ParamSource::OldThisYear, s.yearText);
        } else if (existsIn(s.prevYearFolder, "Paramqj.db")) {
          appendParamFrom(s, to, {s.prevYearFolder, "Paramqj.db"}, ParamSource::PreviousCurrent, s.prevYearText);
        } else if (existsIn(s.prevYearFolder, "Param7a.db")) {
          appendParamFrom(s, to, {s.prevYearFolder, "Param7a.db"}, ParamSource::PreviousOld, s.prevYearText);
        } else {
          AppendBuiltInParamRow(to, s.yearText, s.currentYear);
        }
      },
      fromOld ? std::vector<Source>{old} : std::vector<Source>{});
}

// ---- Miastau.db ------------------------------------------------------------------------------------------

void copyPostCodes(Table& to, const Source& src) {
  forEachRow(src, [&](const Table& from) {
    const std::string kod = from.field("KOD").asString();
    if (text::length(kod) != 6 || from.field("POCZTA").asString().empty() || hasKey(to, kod)) return;
    to.append();
    copyFields(to, from, {"KOD", "POCZTA", "POWIAT", "WOJEW"});
    to.post();
  });
}

void prepareMiastau(const Setup& s) {
  const Source old{s.systemFolder, "Miastauz.db"};
  if (!mustBuild(s, s.yearFolder, "Miastau.db", {old})) return;
  const bool fromOld = existsIn(old.folder, old.file);
  buildTable(
      s, s.yearFolder, qjTables::Miastau(),
      [&](Table& to) {
        if (fromOld) copyPostCodes(to, {s.systemFolder, "Miastauz.db"});
        if (auto src = firstExisting({{s.prevYearFolder, "Miastau.db"}, {s.systemFolder, "Miastau.db"}})) {
          copyPostCodes(to, *src);
        } else if (!hasKey(to, YearSetupDefaults::PostCode)) {
          appendRow(to, {{"KOD", YearSetupDefaults::PostCode},
                         {"POCZTA", YearSetupDefaults::PostOffice},
                         {"POWIAT", YearSetupDefaults::County},
                         {"WOJEW", YearSetupDefaults::Voivodeship}});
        }
      },
      fromOld ? std::vector<Source>{old} : std::vector<Source>{});
}

// ---- Uzytk_QJ.db -----------------------------------------------------------------------------------------

void prepareUzytk(const Setup& s) {
  const std::vector<Source> oldFiles{{s.systemFolder, "FkUz7.db"}, {s.systemFolder, "Uzytk_QjN.db"}};
  if (!mustBuild(s, s.systemFolder, "Uzytk_QJ.db", oldFiles)) return;
  const auto old = firstExisting(oldFiles);
  buildTable(
      s, s.systemFolder, qjTables::Uzytk_QJ(),
      [&](Table& to) {
        AppendStartCompanyRow(to);
        if (!old) return;
        forEachRow(*old, [&](const Table& from) {
          if (from.field("FOLDER").asString() == StartCompanySymbol) return;
          to.append();
          copyFields(to, from, {"FOLDER", "NAZWASKR", "NIP",      "REGON",     "MIASTO",    "KOD",        "GMINA",
                                "ULICA",  "NRDOM",    "NRLOK",    "NAZWA1",    "NAZWA2",    "URZSKARVAT", "URZSKARCIT",
                                "IMIE",   "NAZWISKO", "VATOWIEC", "RACHBANK1", "RACHBANK2", "RACHBANK3"});
          to.setField("RODZPLAT", "0");
          to.setField("KodusVAT", YearSetupDefaults::TaxOfficeCode);
          to.setField("KodusCIT", YearSetupDefaults::TaxOfficeCode);
          to.post();
        });
      },
      old ? std::vector<Source>{*old} : std::vector<Source>{});
}

// ---- Rejestrqj.db, RejestrKlon.db, Notyqj.db ------------------------------------------------------------

void prepareRejestrqj(const Setup& s) {
  Table t(s.yearFolder, "Rejestrqj.db");
  const Source old{s.yearFolder, "Notyreja.db"};
  if (mustBuild(s, s.yearFolder, t.fileName(), {old})) {
    const bool fromOld = existsIn(old.folder, old.file);
    buildTable(
        s, s.yearFolder, qjTables::Rejestrqj(),
        [&](Table& to) {
          if (!fromOld) {
            // The opening-balance header: every amount 0, not posted.
            to.append();
            for (const auto& f : qjTables::Rejestrqj().fields)
              if (f.type == db::FieldType::Float) to.setField(f.name, 0.0);
            to.setField("NRLP", 0);
            to.setField("DOWOD", OpeningBalanceNumber);
            to.setField("DATAD", s.yearText + "-01-01");
            to.setField("TEKST", "BILANS OTWARCIA");
            to.setField("DATAR", s.yearText + "-01-01");
            to.setField("KSIEGN", 0);
            to.setField("NRLPDATA", 0);
            to.setField("TRANSR", 0);
            to.post();
            return;
          }
          forEachRow({s.yearFolder, "Notyreja.db"}, [&](const Table& from) {
            to.append();
            for (const auto& f : qjTables::Rejestrqj().fields) {
              const std::string& n = f.name;
              if (n == "KSIEG" || n == "KSIEGN" || n == "NRLPDATA" || n == "TRANSR") continue;
              to.setField(n, from.field(n));
            }
            if (from.field("DOWOD").asString() == OldOpeningBalanceNumber) to.setField("DOWOD", OpeningBalanceNumber);
            to.setField("KSIEGN", 1);
            if (s.currentYear > 2008) copyFields(to, from, {"NRLPDATA"});
            if (s.currentYear < 2010) to.setField("TRANSR", 0);
            else copyFields(to, from, {"TRANSR"});
            to.post();
          });
        },
        fromOld ? std::vector<Source>{old} : std::vector<Source>{}, CreateFailed::RestartProgram);
  }
  // The header counters of the year, also when the table was there.
  if (!t.exists()) return;
  try {
    t.open("");
    t.last();
    HeaderCounters h;
    h.NrlpCounter = static_cast<int>(t.field("NRLP").asInteger());
    h.NrlpDataCounter = t.recordCount() - 1;
    h.LastDocNumber = t.field("DOWOD").asString();
    h.LastDocDate = t.field("DATAD").asString();
    s.counters.headers = h;
    t.close();
  } catch (const db::Error& e) {
    // Headers that cannot be read are reported by the opening of the company-year, which opens them next.
    t.close();
    if (!text::equalNoCaseAscii(e.tableFile(), t.fileName())) s.failed(std::current_exception());
  } catch (...) {
    s.failed(std::current_exception());
  }
}

// Tables that start empty.
void prepareEmptyTable(const Setup& s, const db::TableDef& def) {
  if (mustBuild(s, s.yearFolder, def.fileName)) buildTable(s, s.yearFolder, def, [](Table&) {});
}

void prepareNotyqj(const Setup& s) {
  Table t(s.yearFolder, "Notyqj.db");
  const Source old{s.yearFolder, "Notya.db"};
  if (mustBuild(s, s.yearFolder, t.fileName(), {old})) {
    const bool fromOld = existsIn(old.folder, old.file);
    buildTable(
        s, s.yearFolder, qjTables::Notyqj(),
        [&](Table& to) {
          if (!fromOld) {
            appendRow(to, {{"IDNOTY", 0},
                           {"DOWOD", OpeningBalanceNumber},
                           {"DATA", s.yearText + "-01-01"},
                           {"LP", 1},
                           {"KWOTA", 0.0}});
            return;
          }
          forEachRow({s.yearFolder, "Notya.db"}, [&](const Table& from) {
            const Value id = from.field("IDNOTY");
            if (id.isNull() || id.asInteger() < 0) return;
            to.append();
            copyFields(to, from, {"IDNOTY", "DOWOD", "DATA", "LP", "KONTO1", "KONTO2", "KWOTA", "OPIS", "ROZRACH"});
            // The lines of the opening balance follow their header, renumbered the same way.
            if (from.field("DOWOD").asString() == OldOpeningBalanceNumber) to.setField("DOWOD", OpeningBalanceNumber);
            to.post();
          });
        },
        fromOld ? std::vector<Source>{old} : std::vector<Source>{});
  }
  // The posting counter of the year.
  if (!t.exists()) return;
  try {
    t.open("");
  } catch (const db::Error& e) {
    s.warn(db::tableFailureMessage(e, db::CannotOpenTable, t.fileName()));
    return;
  }
  t.last();
  s.counters.PostingIdCounter = static_cast<int>(t.field("IDNOTY").asInteger());
  t.close();
}

// ---- Klienciqj.db ----------------------------------------------------------------------------------------

void appendContractor(const Setup& s, Table& to, const Table& from, const std::string& sourceFile) {
  const std::string oldSymbol = from.field("SYMBOLKL").asString();
  const std::string symbol = ConvertedContractorSymbol(oldSymbol);
  if (hasKey(to, symbol)) return;  // an earlier contractor folds to the same symbol
  try {
    to.append();
    to.setField("SYMBOLKL", symbol);
    copyFields(
        to, from,
        {"KODDE", "IDENTYFIK", "NAZWASKR", "KOD", "MIASTO", "ULICA", "NRDOM", "NRLOK", "NAZWA1", "OSTDATA", "KONTOFIRM",
         "KONTODBIO", "GRUPA", "TYPTRANS", "TYPTRANZ", "PRZELNAZ1", "PRZELNAZ2", "PRZELRACH", "DOPISEK"});
    const std::string nip = from.field("NIP").asString();
    to.setField("NIP", nip.empty() ? oldSymbol : nip);
    to.post();
  } catch (const db::Error& e) {
    if (e.kind() == db::Error::Kind::FieldNotFound) throw;  // a source without the field: as any table error
    to.cancel();
    s.warn(std::string(e.what()) + "\r\rProblem podczas próby zapisu do zbioru : " + to.fileName() +
               "\r\rPróba dopisania pozycji o symbolu : " + symbol + "\rzakończyła się niepowodzeniem." +
               "\r\rMożna importować tylko z plików utworzonych w programach QJ." +
               "\rSprawdź poprawność wczytywanego zbioru : " + sourceFile +
               "\r\rZakończ program i spróbuj ponownie uruchomić.",
           "Uwaga Błąd !");
    throw AlreadyReported{};
  }
}

// The source of a table that old versions kept under another name, and whether it is that old file of the year
// folder (then converted once and deleted) - found after an interrupted build of the table is recovered.
struct TableSource {
  std::optional<Source> src;
  bool fromOld = false;
  std::vector<Source> consumed() const { return fromOld ? std::vector<Source>{*src} : std::vector<Source>{}; }
};

// Whether the table must be built (mustBuild) and, when it must, from what.
std::optional<TableSource> sourceToBuild(const Setup& s, const std::string& file, const std::string& oldFile) {
  if (!mustBuild(s, s.yearFolder, file, {Source{s.yearFolder, oldFile}})) return std::nullopt;
  TableSource t;
  t.src = oldOrPrevious(s, oldFile, file);
  t.fromOld = t.src && t.src->folder == s.yearFolder;
  return t;
}

void prepareKlienciqj(const Setup& s) {
  const auto build = sourceToBuild(s, "Klienciqj.db", "Klienci7.db");
  if (!build) return;
  const auto& src = build->src;
  buildTable(
      s, s.yearFolder, qjTables::Klienciqj(),
      [&](Table& to) {
        if (src) {
          forEachRow(*src, [&](const Table& from) { appendContractor(s, to, from, src->file); });
          return;
        }
        appendRow(to, {{"SYMBOLKL", "DOMYSLNY"},
                       {"NAZWASKR", "NAZWA DOMYŚLNA"},
                       {"NIP", "0000000000"},
                       {"KOD", YearSetupDefaults::PostCode},
                       {"MIASTO", YearSetupDefaults::Town},
                       {"NAZWA1", "NAZWA"},
                       {"GRUPA", 0},
                       {"TYPTRANS", 0},
                       {"TYPTRANZ", 0},
                       {"DOPISEK", "DOMYŚLNY OPIS"}});
      },
      build->consumed());
}

// ---- Kontaqj.db ------------------------------------------------------------------------------------------

void appendAccount(Table& to, const Table& from, bool copyMask) {
  const std::string symbol = ConvertedAccountSymbol(from.field("SYMBOL").asString());
  if (symbol.empty() || hasKey(to, symbol)) return;
  to.append();
  to.setField("SYMBOL", symbol);
  copyFields(to, from, {"NAZWA", "STANWN", "STANMA", "OSTDATA", "OSTDOW", "GRP"});
  if (copyMask) copyFields(to, from, {"Nrmaski"});
  else to.setField("Nrmaski", 0);
  to.post();
}

void prepareKontaqj(const Setup& s) {
  const auto build = sourceToBuild(s, "Kontaqj.db", "Konta.db");
  if (!build) return;
  const auto& src = build->src;
  // No chart to take over: the user picks one of the shipped charts, and an old chart of the system folder goes.
  std::vector<Source> consumed = src ? build->consumed() : std::vector<Source>{{s.systemFolder, "Konta.db"}};
  buildTable(
      s, s.yearFolder, qjTables::Kontaqj(),
      [&](Table& to) {
        if (src) {
          const bool copyMask = src->file == "Kontaqj.db";
          forEachRow(*src, [&](const Table& from) { appendAccount(to, from, copyMask); });
          return;
        }
        const bool extended =
            s.ui.askYesNo &&
            s.ui.askYesNo(Caption,
                          "Brak zbioru kont. Wybierz systemowy plan kont.\r\rTak - ROZSZERZONY \rNie - UPROSZCZONY");
        const std::string templ = extended ? "Kontaqj1.db" : "Kontaqj2.db";
        if (!existsIn(s.systemFolder, templ)) {
          s.warn("Brak pliku : " + sys::joinPath(s.systemFolder, templ) +
                 "\raby dokonać transmisji domyślnych danych kont.\rZostał utworzony pusty plik kont." +
                 "\rProszę o kontakt z autorem programu w celu uzupełnienia braku.");
          return;
        }
        forEachRow({s.systemFolder, templ}, [&](const Table& from) {
          to.append();
          copyFields(to, from, {"SYMBOL", "NAZWA", "OSTDATA", "OSTDOW", "GRP", "Nrmaski"});
          to.setField("STANWN", 0.0);
          to.setField("STANMA", 0.0);
          to.post();
        });
      },
      consumed);
}

// ---- Kontsyntqj.db, Dzienniqj.db, Dopisz.db --------------------------------------------------------------

void prepareKontsyntqj(const Setup& s) {
  const auto build = sourceToBuild(s, "Kontsyntqj.db", "Kontsyn7.db");
  if (!build) return;
  const auto& src = build->src;
  buildTable(
      s, s.yearFolder, qjTables::Kontsyntqj(),
      [&](Table& to) {
        // The system template must exist when there is nothing else to take (a damaged one is named).
        const Source from = src ? *src : Source{s.systemFolder, "Kontsyntqj.db"};
        if (!src) existsIn(from.folder, from.file);
        const bool oldLayout = from.file == "Kontsyn7.db";
        forEachRow(from, [&](const Table& row) {
          to.append();
          copyFields(to, row, {"SSYMBOL", "SNAZWA"});
          if (oldLayout) to.setField("GRP", "01");
          else copyFields(to, row, {"GRP"});
          to.post();
        });
      },
      build->consumed());
}

// A table taken from its old file, the previous year or one built-in row, copying the same fields.
void prepareSimpleTable(const Setup& s, const db::TableDef& def, const std::string& oldFile,
                        std::initializer_list<const char*> fields,
                        std::initializer_list<std::pair<const char*, Value>> builtIn) {
  const auto build = sourceToBuild(s, def.fileName, oldFile);
  if (!build) return;
  const auto& src = build->src;
  buildTable(
      s, s.yearFolder, def,
      [&](Table& to) {
        if (!src) return appendRow(to, builtIn);
        forEachRow(*src, [&](const Table& from) {
          to.append();
          copyFields(to, from, fields);
          to.post();
        });
      },
      build->consumed());
}

// ---- Skalapodqj.db ---------------------------------------------------------------------------------------

void prepareSkalapodqj(const Setup& s) {
  Table t(s.paramFolder, "Skalapodqj.db");
  const Source old{s.paramFolder, "Skalapod.db"};
  if (mustBuild(s, s.paramFolder, t.fileName(), {old})) {
    const bool fromOld = existsIn(old.folder, old.file);
    buildTable(
        s, s.paramFolder, qjTables::Skalapodqj(),
        [&](Table& to) {
          if (!fromOld) return;
          forEachRow({s.paramFolder, "Skalapod.db"}, [&](const Table& from) {
            to.append();
            copyFields(to, from, {"ROK", "PROC1", "PROC2", "PROC3", "PROG1", "PROG2", "ULGAPOD12X"});
            to.post();
          });
        },
        fromOld ? std::vector<Source>{old} : std::vector<Source>{});
  }
  // The scale row of the year, at every set-up.
  if (!t.exists()) return;
  try {
    t.open("");
    if (!hasKey(t, s.yearText)) {
      t.append();
      t.setField("ROK", s.yearText);
      const bool before2009 = s.workYear < 2009;
      t.setField("PROC1", before2009 ? 19.0 : 18.0);
      t.setField("PROC2", before2009 ? 30.0 : 32.0);
      t.setField("PROC3", before2009 ? 40.0 : 32.0);
      if (s.currentYear == 2007) {
        t.setField("PROG1", 43405.0);
        t.setField("PROG2", 85528.0);
        t.setField("ULGAPOD12X", 572.54);
      } else if (s.currentYear >= 2008 && s.currentYear <= 2019) {
        t.setField("PROG1", 85528.0);
        t.setField("PROG2", 999999.0);
        t.setField("ULGAPOD12X", 556.02);
      }
      t.post();
    }
    t.close();
  } catch (...) {
    t.close();
    s.failed(std::current_exception());
  }
}

// ---- NrRejMc.db, Fakt_kontrahn.db, Dok_wewn.db ------------------------------------------------------------

void prepareNrRejMc(const Setup& s) {
  if (!mustBuild(s, s.yearFolder, "NrRejMc.db")) return;
  buildTable(s, s.yearFolder, qjTables::NrRejMc(), [&](Table& to) {
    for (int group : {10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 30, 40, 60, 70, 80}) {
      to.append();
      to.setField("GrDow", group);
      for (int m = 1; m <= 12; ++m) to.setField("GrDow" + MonthTextOf(m), 0);
      to.post();
    }
  });
}

// Rebuilt from the document headers at every set-up. When the rebuild fails, the table stays as it was, and a
// year without one gets it empty (the company-year cannot be opened without it).
void prepareFaktKontrahn(const Setup& s) {
  const std::string file = "Fakt_kontrahn.db";
  recoverBuild(s, s.yearFolder, file);
  // None when the headers failed before. Headers that cannot be read leave the table as it is; the opening of
  // the company-year reports them.
  const bool fromHeaders = existsIn(s.yearFolder, "Rejestrqj.db");
  const bool done = buildTable(s, s.yearFolder, qjTables::Fakt_kontrahn(),
                               [&](Table& to) {
                                 if (!fromHeaders) return;
                                 try {
                                   forEachRow({s.yearFolder, "Rejestrqj.db"}, [&](const Table& header) {
                                     const std::string contractor = header.field("DSYMBOLKL").asString();
                                     const std::string invoice = header.field("DFAKTZ").asString();
                                     if (contractor.empty() || invoice.empty()) return;
                                     appendRow(to, {{"Dowod", header.field("DOWOD")},
                                                    {"DataD", header.field("DATAD")},
                                                    {"Symbolkl", contractor},
                                                    {"Faktura", invoice}});
                                   });
                                 } catch (const db::Error& e) {
                                   if (e.kind() == db::Error::Kind::CannotOpen &&
                                       text::equalNoCaseAscii(e.tableFile(), "Rejestrqj.db"))
                                     throw AlreadyReported{};
                                   throw;
                                 }
                               },
                               {{s.yearFolder, "Fakt_kontrah.db"}});
  if (!done && !existsIn(s.yearFolder, file)) buildTable(s, s.yearFolder, qjTables::Fakt_kontrahn(), [](Table&) {});
}

// ---- Lataksqj.db, Konta_maski_gr.db, Kprwlas.db -----------------------------------------------------------

// The year is marked as set up in the company's years list (a year the list lacks is not added).
void markYearsList(const Setup& s) {
  Table t(s.commonFolder, "Lataksqj.db");
  // A damaged list was named by the period dialog, which opens it before the set-up.
  if (t.fileState() != Table::FileState::Present) return;
  try {
    t.open("");
    if (t.findKey({s.workYear})) {
      t.edit();
      t.setField("Transmisja", 1);
      t.post();
    }
    t.close();
  } catch (...) {
    t.close();
    s.failed(std::current_exception());
  }
}

void prepareKontaMaskiGr(const Setup& s) {
  if (!mustBuild(s, s.yearFolder, "Konta_maski_gr.db")) return;
  buildTable(s, s.yearFolder, qjTables::Konta_maski_gr(), [&](Table& to) {
    for (int cls = 0; cls <= 9; ++cls) appendRow(to, {{"Grkont", cls}, {"NrMaski", 0}});
  });
}

void prepareKprwlas(const Setup& s) {
  if (!mustBuild(s, s.yearFolder, "Kprwlas.db")) return;
  const bool fromPrevious = existsIn(s.prevYearFolder, "Kprwlas.db");
  buildTable(s, s.yearFolder, qjTables::Kprwlas(), [&](Table& to) {
    if (!fromPrevious) return;
    forEachRow({s.prevYearFolder, "Kprwlas.db"}, [&](const Table& from) {
      to.append();  // ID is assigned anew
      copyFields(to, from, {"FOLDER",   "FOLDNIP",  "IMIE",     "NAZWISKO", "DATAUR", "NAZWA1",   "MIEJSCE", "UDZIAL",
                            "KODPOCZT", "URZSKARB", "RACHBANK", "NAZWROD",  "KRAJ",   "OBYWATEL", "NIP",     "GMINA",
                            "ULICA",    "NRDOM",    "NRLOK",    "MIASTO",   "PIT5L",  "KodusWSP", "KodDE",   "RegonW"});
      to.post();
    });
  });
}

}  // namespace

void AppendBuiltInParamRow(db::Table& paramqj, const std::string& yearText, int currentYear) {
  const bool before2011 = currentYear < 2011;
  appendRow(paramqj, {{"ROK", yearText},
                      {"STVAT22", before2011 ? 22.0 : 23.0},
                      {"STVAT07", before2011 ? 7.0 : 8.0},
                      {"STVAT05", before2011 ? 6.0 : 7.0},
                      {"STVAT03", before2011 ? 3.0 : 5.0},
                      {"STVAT00", 0.0},
                      {"STVATZW", 0.0},
                      {"STCIT", 19.0},
                      {"KTOZAK", "300"},
                      {"KTOSRTRW", "010"},
                      {"RozlNALICZ", 100.0},
                      {"KTOODBIOR", "200"},
                      {"KTODOST", "201"},
                      {"PKASA", "100"},
                      {"PBANK", "130"},
                      {"PZVAT", "223"},
                      {"PSVAT", "224"},
                      {"PKTO490", "490"},
                      {"VATKWART", 0},
                      {"CITPIT", "0"},
                      {"DataBO", yearText + "-01-01"},
                      {"MaskaKont", 0},
                      {"NrRejMc", "1"}});
}

std::string ConvertedAccountSymbol(std::string_view oldSymbol) { return SymbolChars(oldSymbol); }

void MakeYearFolders(const YearSetupPlace& place) {
  sys::forceDirectories(sys::joinPath(place.companyFolder, place.yearText));
  sys::forceDirectories(CommonFolderOf(place.companyFolder));
}

int WorkYearOf(const std::string& yearText) { return static_cast<int>(text::parseInt(yearText).value_or(0)); }

YearSetupCounters RunYearSetup(const YearSetupPlace& place, const YearSetupPrompts& prompts) {
  assert(!place.companyFolder.empty() && !place.yearText.empty());
  Setup s(prompts);
  s.yearFolder = sys::joinPath(place.companyFolder, place.yearText);
  s.commonFolder = CommonFolderOf(place.companyFolder);
  MakeYearFolders(place);

  s.currentYear = place.currentYear;
  s.workYear = WorkYearOf(place.yearText);
  s.yearText = place.yearText;
  s.prevYearText = std::to_string(s.workYear - 1);
  s.prevYearFolder = sys::joinPath(place.companyFolder, s.prevYearText);
  s.systemFolder = place.systemFolder;
  s.paramFolder = place.paramFolder;

  // Each step reports its own failures; a failure the step did not foresee is shown and the next step runs.
  const auto step = [&](void (*prepare)(const Setup&)) {
    try {
      prepare(s);
    } catch (const DamagedFile& d) {
      reportDamaged(s, d);
    } catch (...) {
      s.failed(std::current_exception());
    }
  };
  step(prepareParamqj);
  step(prepareMiastau);
  step(prepareUzytk);
  step(prepareRejestrqj);
  step([](const Setup& st) { prepareEmptyTable(st, qjTables::RejestrKlon()); });
  step(prepareNotyqj);
  step(prepareKlienciqj);
  step(prepareKontaqj);
  step(prepareKontsyntqj);
  step([](const Setup& st) {
    prepareSimpleTable(st, qjTables::Dzienniqj(), "Dziennik.db", {"Numer", "Nazwadz"},
                       {{"Numer", 0}, {"Nazwadz", "Dziennik domyślny"}});
  });
  step([](const Setup& st) {
    prepareSimpleTable(st, qjTables::Dopisz(), "Dopisek.db", {"DOPISZ"}, {{"DOPISZ", "DOMYSLNY OPIS"}});
  });
  step(prepareSkalapodqj);
  step(prepareNrRejMc);
  step(prepareFaktKontrahn);
  step([](const Setup& st) { prepareEmptyTable(st, qjTables::Dok_wewn()); });
  step(markYearsList);
  step(prepareKontaMaskiGr);
  step(prepareKprwlas);
  return s.counters;
}
