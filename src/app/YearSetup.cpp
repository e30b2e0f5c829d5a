// The year set-up, table by table. Each table's preparation is a function of its own; the common steps (create
// from the layout, fill in one transaction, delete an old file) and their messages are shared below.
#include "YearSetup.h"

#include <cassert>
#include <optional>
#include <vector>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "ProgramStart.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"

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

  void warn(const std::string& text, const std::string& caption = Caption) const {
    if (ui.warning) ui.warning(caption, text);
  }
  void failed(std::exception_ptr e) const {
    if (ui.failed) ui.failed(e);
  }
};

std::string messageOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "Nieznany błąd.";
  }
}

bool existsIn(const std::string& folder, const std::string& file) { return Table(folder, file).exists(); }

// The first of the files that exists in its folder, or nothing.
struct Source {
  std::string folder, file;
};
std::optional<Source> firstExisting(std::initializer_list<Source> candidates) {
  for (const Source& s : candidates)
    if (existsIn(s.folder, s.file)) return s;
  return std::nullopt;
}

// The source of a table that old versions kept under another name: the old file of the year folder, else the
// previous year's table under its current name, else under its old name.
std::optional<Source> oldOrPrevious(const Setup& s, const std::string& oldFile, const std::string& current) {
  if (existsIn(s.yearFolder, oldFile)) return Source{s.yearFolder, oldFile};
  return firstExisting({{s.prevYearFolder, current}, {s.prevYearFolder, oldFile}});
}

// Creates the table from its layout (replacing a file that exists). False, after the message, when it cannot
// be created. `extraLine` ends the message (the document headers ask to restart the program).
bool createTable(const Setup& s, Table& t, const db::TableDef& def, const std::string& extraLine = {}) {
  try {
    t.create(def);
    return true;
  } catch (...) {
    std::string text = messageOf(std::current_exception()) + "\r\rProblem podczas próby utworzenia zbioru : " + t.fileName();
    if (!extraLine.empty()) text += "\r" + extraLine;
    s.warn(text);
    return false;
  }
}

// Fills a table just created, in one transaction. When filling fails the error is shown (unless it was shown
// already) and the new file is removed, so that the next set-up starts the table again from its source; a table
// rebuilt at every set-up (`keepOnFailure`) stays, empty.
template <class Fill>
bool fillTable(const Setup& s, Table& t, Fill fill, bool keepOnFailure = false) {
  try {
    t.open();
    {
      db::Transaction tx(t);
      fill(t);
      tx.commit();
    }
    t.close();
    return true;
  } catch (...) {
    const std::exception_ptr e = std::current_exception();
    t.close();
    if (!keepOnFailure) {
      try {
        t.deleteTable();
      } catch (...) {
        // The file stays; the error shown below says what went wrong.
      }
    }
    try {
      std::rethrow_exception(e);
    } catch (const AlreadyReported&) {
    } catch (...) {
      s.failed(e);
    }
    return false;
  }
}

// Deletes an old-version file (a missing one is no error); a failure only warns.
void deleteOldFile(const Setup& s, const std::string& folder, const std::string& file) {
  Table old(folder, file);
  if (!old.exists()) return;
  try {
    old.deleteTable();
  } catch (...) {
    s.warn(messageOf(std::current_exception()) + "\r\rWystąpił błąd przy próbie usunięcia nieaktualnego pliku : " + file);
  }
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

// Only "-", digits and "A".."Z" of the folded text.
std::string keepSymbolChars(std::string_view textIn) {
  std::string out;
  for (char c : FoldPolishToAscii(textIn))
    if (c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) out += c;
  return out;
}

// ---- Paramqj.db ------------------------------------------------------------------------------------------

enum class ParamSource { OldThisYear, PreviousCurrent, PreviousOld, Upgrade };

void appendParamRow(const Setup& s, Table& t, const Table& src, ParamSource kind) {
  if (hasKey(t, s.yearText)) return;  // one row per year: a second source row of the same year is not taken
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

// A Paramqj.db of the layout before the numbering mode (at most 22 fields, no NrRejMc) is re-created with the
// current layout and its rows written back. The old file is kept aside until the new one is complete, so a
// failure leaves the table as it was.
void upgradeParamqj(const Setup& s, Table& t) {
  const db::TableDef old = t.definition();
  if (old.fields.size() > 22 || old.fieldIndex("NrRejMc") >= 0) return;
  const std::string path = t.path();
  const std::string kept = path + ".old";
  const auto createFailed = [&](const std::string& what) {
    s.warn(what + "\rWystąpił błąd przy tworzeniu zbioru : " + t.fileName());
  };
  sys::removeFile(kept);
  if (!sys::renameFile(path, kept)) {
    createFailed("Nie można zmienić nazwy zbioru " + t.fileName() + ".");
    return;
  }
  try {
    t.create(qjTables::Paramqj());
  } catch (...) {
    const std::string what = messageOf(std::current_exception());
    sys::removeFile(path);
    sys::renameFile(kept, path);
    createFailed(what);
    return;
  }
  const Source src{sys::folderOf(kept), sys::fileName(kept)};
  if (fillTable(s, t, [&](Table& to) { forEachRow(src, [&](const Table& from) { appendParamRow(s, to, from, ParamSource::Upgrade); }); }))
    sys::removeFile(kept);
  else
    sys::renameFile(kept, path);  // fillTable removed the new file
}

void prepareParamqj(const Setup& s) {
  Table t(s.yearFolder, "Paramqj.db");
  if (t.exists()) return upgradeParamqj(s, t);
  if (!createTable(s, t, qjTables::Paramqj())) return;
  const bool fromOld = existsIn(s.yearFolder, "Param7a.db");
  const bool done = fillTable(s, t, [&](Table& to) {
    if (fromOld) {
      forEachRow({s.yearFolder, "Param7a.db"}, [&](const Table& from) { appendParamRow(s, to, from, ParamSource::OldThisYear); });
    } else if (existsIn(s.prevYearFolder, "Paramqj.db")) {
      forEachRow({s.prevYearFolder, "Paramqj.db"}, [&](const Table& from) { appendParamRow(s, to, from, ParamSource::PreviousCurrent); });
    } else if (existsIn(s.prevYearFolder, "Param7a.db")) {
      forEachRow({s.prevYearFolder, "Param7a.db"}, [&](const Table& from) { appendParamRow(s, to, from, ParamSource::PreviousOld); });
    } else {
      AppendBuiltInParamRow(to, s.yearText, s.currentYear);
    }
  });
  if (done && fromOld) deleteOldFile(s, s.yearFolder, "Param7a.db");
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
  Table t(s.yearFolder, "Miastau.db");
  if (t.exists() || !createTable(s, t, qjTables::Miastau())) return;
  const bool fromOld = existsIn(s.systemFolder, "Miastauz.db");
  const bool done = fillTable(s, t, [&](Table& to) {
    if (fromOld) copyPostCodes(to, {s.systemFolder, "Miastauz.db"});
    if (auto src = firstExisting({{s.prevYearFolder, "Miastau.db"}, {s.systemFolder, "Miastau.db"}})) {
      copyPostCodes(to, *src);
    } else if (!hasKey(to, YearSetupDefaults::PostCode)) {
      appendRow(to, {{"KOD", YearSetupDefaults::PostCode},
                     {"POCZTA", YearSetupDefaults::PostOffice},
                     {"POWIAT", YearSetupDefaults::County},
                     {"WOJEW", YearSetupDefaults::Voivodeship}});
    }
  });
  if (done && fromOld) deleteOldFile(s, s.systemFolder, "Miastauz.db");
}

// ---- Uzytk_QJ.db -----------------------------------------------------------------------------------------

void prepareUzytk(const Setup& s) {
  Table t(s.systemFolder, "Uzytk_QJ.db");
  if (t.exists() || !createTable(s, t, qjTables::Uzytk_QJ())) return;
  const auto old = firstExisting({{s.systemFolder, "FkUz7.db"}, {s.systemFolder, "Uzytk_QjN.db"}});
  const bool done = fillTable(s, t, [&](Table& to) {
    AppendStartCompanyRow(to);
    if (!old) return;
    forEachRow(*old, [&](const Table& from) {
      if (from.field("FOLDER").asString() == StartCompanySymbol) return;
      to.append();
      copyFields(to, from, {"FOLDER", "NAZWASKR", "NIP", "REGON", "MIASTO", "KOD", "GMINA", "ULICA", "NRDOM", "NRLOK",
                            "NAZWA1", "NAZWA2", "URZSKARVAT", "URZSKARCIT", "IMIE", "NAZWISKO", "VATOWIEC",
                            "RACHBANK1", "RACHBANK2", "RACHBANK3"});
      to.setField("RODZPLAT", "0");
      to.setField("KodusVAT", YearSetupDefaults::TaxOfficeCode);
      to.setField("KodusCIT", YearSetupDefaults::TaxOfficeCode);
      to.post();
    });
  });
  if (done && old) deleteOldFile(s, old->folder, old->file);
}

// ---- Rejestrqj.db, RejestrKlon.db, Notyqj.db ------------------------------------------------------------

void prepareRejestrqj(const Setup& s) {
  Table t(s.yearFolder, "Rejestrqj.db");
  if (!t.exists() && createTable(s, t, qjTables::Rejestrqj(), "Zakończ program i spróbuj ponownie uruchomić.")) {
    const bool fromOld = existsIn(s.yearFolder, "Notyreja.db");
    const bool done = fillTable(s, t, [&](Table& to) {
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
    });
    if (done && fromOld) deleteOldFile(s, s.yearFolder, "Notyreja.db");
  }
  // The header counters of the year, also when the table was there.
  if (!t.exists()) return;
  try {
    t.open("");
    t.last();
    qj.NrlpCounter = static_cast<int>(t.field("NRLP").asInteger());
    qj.NrlpDataCounter = t.recordCount() - 1;
    qj.LastDocNumber = t.field("DOWOD").asString();
    qj.LastDocDate = t.field("DATAD").asString();
    t.close();
  } catch (...) {
    s.failed(std::current_exception());
  }
}

void prepareRejestrKlon(const Setup& s) {
  Table t(s.yearFolder, "RejestrKlon.db");
  if (!t.exists()) createTable(s, t, qjTables::RejestrKlon());
}

void prepareNotyqj(const Setup& s) {
  Table t(s.yearFolder, "Notyqj.db");
  if (!t.exists() && createTable(s, t, qjTables::Notyqj())) {
    const bool fromOld = existsIn(s.yearFolder, "Notya.db");
    const bool done = fillTable(s, t, [&](Table& to) {
      if (!fromOld) {
        appendRow(to, {{"IDNOTY", 0}, {"DOWOD", OpeningBalanceNumber}, {"DATA", s.yearText + "-01-01"}, {"LP", 1}, {"KWOTA", 0.0}});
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
    });
    if (done && fromOld) deleteOldFile(s, s.yearFolder, "Notya.db");
  }
  // The posting counter of the year.
  if (!t.exists()) return;
  try {
    t.open("");
  } catch (...) {
    s.warn(messageOf(std::current_exception()) + "\r\rProblem podczas próby otwarcia zbioru : " + t.fileName());
    return;
  }
  t.last();
  qj.PostingIdCounter = static_cast<int>(t.field("IDNOTY").asInteger());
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
    copyFields(to, from, {"KODDE", "IDENTYFIK", "NAZWASKR", "KOD", "MIASTO", "ULICA", "NRDOM", "NRLOK", "NAZWA1",
                          "OSTDATA", "KONTOFIRM", "KONTODBIO", "GRUPA", "TYPTRANS", "TYPTRANZ", "PRZELNAZ1",
                          "PRZELNAZ2", "PRZELRACH", "DOPISEK"});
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

void prepareKlienciqj(const Setup& s) {
  Table t(s.yearFolder, "Klienciqj.db");
  if (t.exists() || !createTable(s, t, qjTables::Klienciqj())) return;
  const auto src = oldOrPrevious(s, "Klienci7.db", "Klienciqj.db");
  const bool fromOld = src && src->folder == s.yearFolder;
  const bool done = fillTable(s, t, [&](Table& to) {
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
  });
  if (done && fromOld) deleteOldFile(s, s.yearFolder, "Klienci7.db");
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
  Table t(s.yearFolder, "Kontaqj.db");
  if (t.exists() || !createTable(s, t, qjTables::Kontaqj())) return;
  const auto src = oldOrPrevious(s, "Konta.db", "Kontaqj.db");
  const bool fromOld = src && src->folder == s.yearFolder;
  const bool done = fillTable(s, t, [&](Table& to) {
    if (src) {
      const bool copyMask = src->file == "Kontaqj.db";
      forEachRow(*src, [&](const Table& from) { appendAccount(to, from, copyMask); });
      return;
    }
    // No chart to take over: the user picks one of the shipped charts.
    deleteOldFile(s, s.systemFolder, "Konta.db");
    const bool extended = s.ui.askYesNo && s.ui.askYesNo(Caption,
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
  });
  if (done && fromOld) deleteOldFile(s, s.yearFolder, "Konta.db");
}

// ---- Kontsyntqj.db, Dzienniqj.db, Dopisz.db --------------------------------------------------------------

void prepareKontsyntqj(const Setup& s) {
  Table t(s.yearFolder, "Kontsyntqj.db");
  if (t.exists() || !createTable(s, t, qjTables::Kontsyntqj())) return;
  const auto src = oldOrPrevious(s, "Kontsyn7.db", "Kontsyntqj.db");
  const bool fromOld = src && src->folder == s.yearFolder;
  const bool done = fillTable(s, t, [&](Table& to) {
    // The system template must exist when there is nothing else to take.
    const Source from = src ? *src : Source{s.systemFolder, "Kontsyntqj.db"};
    const bool oldLayout = from.file == "Kontsyn7.db";
    forEachRow(from, [&](const Table& row) {
      to.append();
      copyFields(to, row, {"SSYMBOL", "SNAZWA"});
      if (oldLayout) to.setField("GRP", "01");
      else copyFields(to, row, {"GRP"});
      to.post();
    });
  });
  if (done && fromOld) deleteOldFile(s, s.yearFolder, "Kontsyn7.db");
}

// A table taken from its old file, the previous year or one built-in row, copying the same fields.
void prepareSimpleTable(const Setup& s, const db::TableDef& def, const std::string& oldFile,
                        std::initializer_list<const char*> fields, std::initializer_list<std::pair<const char*, Value>> builtIn) {
  Table t(s.yearFolder, def.fileName);
  if (t.exists() || !createTable(s, t, def)) return;
  const auto src = oldOrPrevious(s, oldFile, def.fileName);
  const bool fromOld = src && src->folder == s.yearFolder;
  const bool done = fillTable(s, t, [&](Table& to) {
    if (!src) return appendRow(to, builtIn);
    forEachRow(*src, [&](const Table& from) {
      to.append();
      copyFields(to, from, fields);
      to.post();
    });
  });
  if (done && fromOld) deleteOldFile(s, s.yearFolder, oldFile);
}

// ---- Skalapodqj.db ---------------------------------------------------------------------------------------

void prepareSkalapodqj(const Setup& s) {
  Table t(s.paramFolder, "Skalapodqj.db");
  if (!t.exists() && createTable(s, t, qjTables::Skalapodqj())) {
    const bool fromOld = existsIn(s.paramFolder, "Skalapod.db");
    const bool done = fillTable(s, t, [&](Table& to) {
      if (!fromOld) return;
      forEachRow({s.paramFolder, "Skalapod.db"}, [&](const Table& from) {
        to.append();
        copyFields(to, from, {"ROK", "PROC1", "PROC2", "PROC3", "PROG1", "PROG2", "ULGAPOD12X"});
        to.post();
      });
    });
    if (done && fromOld) deleteOldFile(s, s.paramFolder, "Skalapod.db");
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
  Table t(s.yearFolder, "NrRejMc.db");
  if (t.exists() || !createTable(s, t, qjTables::NrRejMc())) return;
  fillTable(s, t, [&](Table& to) {
    for (int group : {10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 30, 40, 60, 70, 80}) {
      to.append();
      to.setField("GrDow", group);
      for (int m = 1; m <= 12; ++m) to.setField("GrDow" + MonthTextOf(m), 0);
      to.post();
    }
  });
}

// Rebuilt from the document headers at every set-up.
void prepareFaktKontrahn(const Setup& s) {
  Table t(s.yearFolder, "Fakt_kontrahn.db");
  if (!createTable(s, t, qjTables::Fakt_kontrahn())) return;
  const bool fromHeaders = existsIn(s.yearFolder, "Rejestrqj.db");  // none when the headers failed before
  const bool done = fillTable(s, t, [&](Table& to) {
    if (!fromHeaders) return;
    forEachRow({s.yearFolder, "Rejestrqj.db"}, [&](const Table& header) {
      const std::string contractor = header.field("DSYMBOLKL").asString();
      const std::string invoice = header.field("DFAKTZ").asString();
      if (contractor.empty() || invoice.empty()) return;
      appendRow(to, {{"Dowod", header.field("DOWOD")},
                     {"DataD", header.field("DATAD")},
                     {"Symbolkl", contractor},
                     {"Faktura", invoice}});
    });
  }, /*keepOnFailure=*/true);
  if (done) deleteOldFile(s, s.yearFolder, "Fakt_kontrah.db");
}

void prepareDokWewn(const Setup& s) {
  Table t(s.yearFolder, "Dok_wewn.db");
  if (!t.exists()) createTable(s, t, qjTables::Dok_wewn());
}

// ---- Lataksqj.db, Konta_maski_gr.db, Kprwlas.db -----------------------------------------------------------

// The year is marked as set up in the company's years list (a year the list lacks is not added).
void markYearsList(const Setup& s) {
  Table t(s.commonFolder, "Lataksqj.db");
  if (!t.exists()) return;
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
  Table t(s.yearFolder, "Konta_maski_gr.db");
  if (t.exists() || !createTable(s, t, qjTables::Konta_maski_gr())) return;
  fillTable(s, t, [&](Table& to) {
    for (int cls = 0; cls <= 9; ++cls) appendRow(to, {{"Grkont", cls}, {"NrMaski", 0}});
  });
}

void prepareKprwlas(const Setup& s) {
  Table t(s.yearFolder, "Kprwlas.db");
  if (t.exists() || !createTable(s, t, qjTables::Kprwlas())) return;
  if (!existsIn(s.prevYearFolder, "Kprwlas.db")) return;
  fillTable(s, t, [&](Table& to) {
    forEachRow({s.prevYearFolder, "Kprwlas.db"}, [&](const Table& from) {
      to.append();  // ID is assigned anew
      copyFields(to, from, {"FOLDER", "FOLDNIP", "IMIE", "NAZWISKO", "DATAUR", "NAZWA1", "MIEJSCE", "UDZIAL",
                            "KODPOCZT", "URZSKARB", "RACHBANK", "NAZWROD", "KRAJ", "OBYWATEL", "NIP", "GMINA",
                            "ULICA", "NRDOM", "NRLOK", "MIASTO", "PIT5L", "KodusWSP", "KodDE", "RegonW"});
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

std::string ConvertedContractorSymbol(std::string_view oldSymbol) {
  return PadRightWith(keepSymbolChars(oldSymbol), 5, "-");
}

std::string ConvertedAccountSymbol(std::string_view oldSymbol) { return keepSymbolChars(oldSymbol); }

void RunYearSetup(const YearSetupPrompts& prompts) {
  assert(!qj.CompanyFolder.empty() && !qj.YearText.empty());
  Setup s(prompts);
  s.yearFolder = YearFolderPath();
  s.commonFolder = CommonFolderOf(qj.CompanyFolder);
  sys::forceDirectories(s.yearFolder);
  sys::forceDirectories(s.commonFolder);
  if (qj.InitialisedYear == qj.CurrentYear) return;

  qj.InitialisedYear = qj.CurrentYear;
  qj.WorkYear = static_cast<int>(text::parseInt(qj.YearText).value_or(0));
  s.currentYear = qj.CurrentYear;
  s.workYear = qj.WorkYear;
  s.yearText = qj.YearText;
  s.prevYearText = std::to_string(qj.WorkYear - 1);
  s.prevYearFolder = sys::joinPath(qj.CompanyFolder, s.prevYearText);
  s.systemFolder = SystemFolderPath();
  s.paramFolder = ParamFolderPath();

  // Each step reports its own failures; a failure the step did not foresee is shown and the next step runs.
  const auto step = [&](void (*prepare)(const Setup&)) {
    try {
      prepare(s);
    } catch (...) {
      s.failed(std::current_exception());
    }
  };
  step(prepareParamqj);
  step(prepareMiastau);
  step(prepareUzytk);
  step(prepareRejestrqj);
  step(prepareRejestrKlon);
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
  step(prepareDokWewn);
  step(markYearsList);
  step(prepareKontaMaskiGr);
  step(prepareKprwlas);
}
