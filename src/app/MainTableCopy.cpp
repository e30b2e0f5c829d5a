// The year's main tables read by the best route, saved as backups and built again whole in a target folder.
#include "MainTableCopy.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "db/dataset.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/tablebuild.h"
#include "db/packet.h"
#include "db/query.h"
#include "db/table.h"
#include "qjTables.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace {

const char* const Warning = "Uwaga !";
// At most this many skipped keys are listed by name in the warning.
constexpr std::size_t ListedKeys = 20;

MainTable spec(std::string file, std::string component, std::string snapshot, MainTable::Rows rows) {
  return MainTable{std::move(file), std::move(component), std::move(snapshot), rows};
}

// A unique index of the layout: its fields. A row with all of them empty cannot enter the table.
struct UniqueKey {
  std::vector<int> fields;
};

bool isEmpty(const db::Value& v) { return v.isNull() || (v.kind() == db::Value::Kind::Text && v.textView().empty()); }

std::string keyLabel(const db::TableDef& def, const std::vector<db::Value>& row, const std::vector<int>& fields) {
  std::string label;
  for (int f : fields) {
    if (!label.empty()) label += ", ";
    const std::string v = row[static_cast<std::size_t>(f)].asString();
    label += def.fields[static_cast<std::size_t>(f)].name + " " + (v.empty() ? std::string("(pusty)") : v);
  }
  return label;
}

void reportSkipped(const MainTable& table, const std::vector<std::string>& keys, const CopyPrompts& prompts) {
  if (keys.empty() || !prompts.warning) return;
  std::string text = "W zbiorze " + table.fileName + " pominięto wiersze o powtórzonym lub pustym kluczu (" +
                     std::to_string(keys.size()) + ") :";
  for (std::size_t i = 0; i < keys.size() && i < ListedKeys; ++i) text += "\r" + keys[i];
  if (keys.size() > ListedKeys) text += "\r...";
  text += "\r\rWszystkie wczytane wiersze zawiera kopia zapasowa " + table.backup() + ".";
  prompts.warning(Warning, text);
}

}  // namespace

const db::TableDef& MainTable::layout() const {
  const db::TableDef* def = qjTables::SharedTableByFileName(fileName);
  if (def == nullptr) throw db::Error(db::Error::Kind::CannotCreate, fileName, "Nieznany układ zbioru " + fileName);
  return *def;
}

const std::vector<MainTable>& ReindexTables() {
  using R = MainTable::Rows;
  static const std::vector<MainTable> list{
      spec("Rejestrqj.db", "cdsNotyRejT", "cdsNotyRejT.xml", R::Headers),
      spec("Notyqj.db", "cdsNotyT", "cdsNotyT.xml", R::Lines),
      spec("Kontaqj.db", "cdsKontaT", "cdsKontaT.xml", R::All),
      spec("Klienciqj.db", "cdsKlienciT", "cdsKlienciT.xml", R::Contractors),
  };
  return list;
}

const std::vector<MainTable>& ArchiveTables() {
  using R = MainTable::Rows;
  static const std::vector<MainTable> list{
      spec("Rejestrqj.db", "cdsNotyRejT", "cdsNotyRejT.xml", R::Headers),
      spec("Notyqj.db", "cdsNotyT", "cdsNotyT.xml", R::Lines),
      spec("Kontaqj.db", "cdsKontaT", "cdsKontaT.xml", R::All),
      // The archive copies every contractor row; a repeated symbol still cannot enter the table twice.
      spec("Klienciqj.db", "cdsKlienciT", "cdsKlienciT.xml", R::All),
      spec("Fakt_kontrahn.db", "cdsFakt_kontrahT", "cdsFakt_kontrahT.xml", R::All),
      // The settlement window writes the snapshots of the two settlement tables under these names.
      spec("Transroz.db", "TransRozT", "cdsTransRozT.XML", R::All),
      spec("Rozlicz.db", "RozliczT", "cdsRozliczT.XML", R::All),
      spec("NrRejMc.db", "NrRejMcT", "NrRejMcT.xml", R::All),
      spec("Dok_wewn.db", "cdsDok_wewnT", "cdsDok_wewnT.xml", R::All),
  };
  return list;
}

std::string ReadFailureMessage(const std::string& errorText, std::string_view fileName, ReadFailureText kind) {
  std::string text = errorText + "\r\rWystąpił poważny błąd.\r";
  text += kind == ReadFailureText::OtherTable ? "Brak lub uszkodzony zbiór " : "Brak lub uszkodzony podstawowy zbiór ";
  text += std::string(fileName) + "\r";
  text += "Program spróbuje odtworzyć bazę z kopii zapasowej.\r";
  text += "Jeżeli kopia nie jest aktualna możesz utracić część danych.\r\r";
  if (kind == ReadFailureText::MainTableWithRestart)
    text += "Po zakończonej indeksacji - zakończ i uruchom program ponownie.\r";
  text += "Sprawdź poprawność zwłaszcza ostatnio wprowadzanych danych.";
  return text;
}

std::unique_ptr<db::Dataset> ReadMainTable(db::Table& component, const std::string& yearFolder, const MainTable& table,
                                           ReadFailureText kind, const CopyPrompts& prompts) {
  try {
    component.close();
    component.setLocation(yearFolder, table.fileName);
    auto rows = std::make_unique<db::Dataset>();
    rows->setProvider(component);
    rows->open();
    return rows;
  } catch (const db::Error& e) {
    if (prompts.warning) prompts.warning(Warning, ReadFailureMessage(e.what(), table.fileName, kind));
  }
  try {
    auto rows = std::make_unique<db::Dataset>();
    db::loadPacket(*rows, sys::joinPath(yearFolder, table.snapshot));
    return rows;
  } catch (const db::Error&) {
    // No snapshot of the last close, or an unreadable one: the backup below is the last source, and its own
    // failure reaches the caller.
  }
  auto rows = std::make_unique<db::Dataset>();
  db::loadPacket(*rows, sys::joinPath(yearFolder, table.backup()));
  return rows;
}

void SaveBackup(db::Dataset& rows, const std::string& yearFolder, const MainTable& table) {
  db::savePacket(rows, sys::joinPath(yearFolder, table.backup()));
}

bool IsWellFormedDocDate(std::string_view date) {
  if (date.size() < 10) return false;
  return std::all_of(date.begin(), date.begin() + 10, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

namespace {

// Builds one table from rows handed to it one by one, through the table's row filter; the one row path of a
// table read from its file and of one read from a packet. The rows handed in are those of `sourceFields`; a field
// of the layout that the source lacks stays null.
class RowCopier {
 public:
  RowCopier(const MainTable& table, const std::string& targetFolder, const std::vector<db::FieldDef>& sourceFields)
      : table_(table), def_(table.layout()) {
    const std::size_t n = def_.fields.size();
    source_.resize(n);
    for (std::size_t i = 0; i < n; ++i) source_[i] = db::findField(sourceFields, def_.fields[i].name);
    // The unique indexes numbered as db::TableBuild::appendRow numbers them: the primary index first.
    keys_.push_back(UniqueKey{def_.primaryKey ? std::vector<int>{0} : std::vector<int>{}});
    for (const db::IndexDef& index : def_.indexes) {
      UniqueKey k;
      if (index.unique)
        for (const std::string& f : index.fields) k.fields.push_back(def_.fieldIndex(f));
      keys_.push_back(std::move(k));
    }
    dowod_ = def_.fieldIndex("DOWOD");
    datad_ = def_.fieldIndex("DATAD");
    idnoty_ = def_.fieldIndex("IDNOTY");
    nip_ = def_.fieldIndex("NIP");
    symbolkl_ = def_.fieldIndex("SYMBOLKL");
    row_.resize(n);
    try {
      build_.emplace(targetFolder, def_);
    } catch (const db::Error& e) {
      result_.errorText = e.what();
    }
  }

  // False once the table cannot be built; the rows are not needed then.
  bool building() const { return build_.has_value(); }

  // Row number `r` (from 1) of the source; its values may be moved from.
  void add(std::vector<db::Value>& source, long long r) {
    if (!build_) return;
    for (std::size_t i = 0; i < row_.size(); ++i)
      row_[i] = source_[i] >= 0 ? std::move(source[static_cast<std::size_t>(source_[i])]) : db::Value();
    try {
      addRow(r);
    } catch (const db::Error& e) {
      abandon(e.what());
    }
  }

  // Puts the complete table in place and shows the date and key warnings.
  BuildResult finish(const CopyPrompts& prompts) {
    if (build_) {
      try {
        for (const db::Error& e : build_->commit()) throw e;
        result_.created = true;
      } catch (const db::Error& e) {
        abandon(e.what());
      }
      build_.reset();
    }
    if (prompts.warning)
      for (const std::string& text : dateWarnings_) prompts.warning(Warning, text);
    reportSkipped(table_, result_.skippedKeys, prompts);
    return result_;
  }

  // Gives up the table: nothing of it reaches its place.
  void abandon(const std::string& why) {
    build_.reset();
    result_.errorText = why;
    result_.rowsWritten = 0;
    dateWarnings_.clear();
  }

 private:
  void addRow(long long r) {
    switch (table_.rows) {
      case MainTable::Rows::Headers:
        if (isEmpty(row_[static_cast<std::size_t>(dowod_)])) return;
        break;
      case MainTable::Rows::Lines: {
        const db::Value& id = row_[static_cast<std::size_t>(idnoty_)];
        if (isEmpty(id) || id.asInteger() < 0) return;
        break;
      }
      case MainTable::Rows::Contractors:
        if (isEmpty(row_[static_cast<std::size_t>(nip_)]))
          row_[static_cast<std::size_t>(nip_)] = row_[static_cast<std::size_t>(symbolkl_)];
        break;
      case MainTable::Rows::All: break;
    }
    // A row with an empty key would be refused: it is skipped and reported.
    for (const UniqueKey& k : keys_) {
      if (k.fields.empty()) continue;
      bool empty = true;
      for (int f : k.fields) empty = empty && isEmpty(row_[static_cast<std::size_t>(f)]);
      if (empty) {
        result_.skippedKeys.push_back(keyLabel(def_, row_, k.fields));
        return;
      }
    }
    int taken = db::TableBuild::kWritten;
    try {
      taken = build_->appendRow(row_);
    } catch (const db::Error& e) {
      if (e.kind() != db::Error::Kind::InvalidValue) throw;
      result_.skippedKeys.push_back("wiersz " + std::to_string(r) + ": " + e.what());
      return;
    }
    if (taken != db::TableBuild::kWritten) {
      // A repeated contractor symbol is dropped without a word: the first row stays.
      if (table_.rows == MainTable::Rows::Contractors && taken == 0) return;
      result_.skippedKeys.push_back(keyLabel(def_, row_, keys_[static_cast<std::size_t>(taken)].fields));
      return;
    }
    ++result_.rowsWritten;
    if (table_.rows == MainTable::Rows::Headers) {
      const std::string date = row_[static_cast<std::size_t>(datad_)].asString();
      if (!IsWellFormedDocDate(date))
        dateWarnings_.push_back("Błędna data dowodu : " + row_[static_cast<std::size_t>(dowod_)].asString() +
                                "  z dnia : " + date);
    }
  }

  const MainTable& table_;
  const db::TableDef& def_;
  std::vector<int> source_;  // where each field of the layout comes from in the source row
  std::vector<UniqueKey> keys_;
  int dowod_, datad_, idnoty_, nip_, symbolkl_;
  std::vector<db::Value> row_;
  std::optional<db::TableBuild> build_;
  BuildResult result_;
  std::vector<std::string> dateWarnings_;
};

// A name of our own layouts in an SQL text.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The SQL that reads the table's file. Headers come in the order of their component's index (of the layout;
// else the primary index), so that wrong dates are reported in the order the journal shows them; rows of one
// key in the order they were written. The other tables are read in the order their rows were written: their
// order shows nowhere (the file's unique indexes leave no repeated key to choose among), and a read along an
// index costs a seek for every row.
std::string readSql(const MainTable& table, const std::string& indexName) {
  const std::string select = "SELECT * FROM " + quoted(db::tableNameOf(table.fileName));
  if (table.rows != MainTable::Rows::Headers) return select;
  const db::TableDef& def = table.layout();
  std::string order;
  for (const db::IndexDef& index : def.indexes) {
    if (indexName.empty() || !text::equalNoCaseAscii(index.name, indexName)) continue;
    for (const std::string& f : index.fields) order += quoted(f) + (index.caseInsensitive ? " COLLATE NOCASE, " : ", ");
  }
  if (order.empty() && def.primaryKey) order = quoted(def.fields.front().name) + ", ";
  return select + " ORDER BY " + order + "rowid";
}

// Rows handed in batches from the thread that reads a table and writes its backup to the thread that builds the
// table. The reader stays at most kAhead batches ahead; emptied batches go back to it to be filled again, so the
// rows' vectors and texts are reused.
class RowHandoff {
 public:
  using Batch = std::vector<std::vector<db::Value>>;
  static constexpr std::size_t kRows = 512;  // rows in a batch
  static constexpr std::size_t kAhead = 4;

  // Reader: an empty batch to fill (one handed back, or a new one).
  Batch spare() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spares_.empty()) return {};
    Batch b = std::move(spares_.back());
    spares_.pop_back();
    return b;
  }
  // Reader: hands a batch on; waits while kAhead batches wait. False when the builder has stopped taking rows.
  bool put(Batch batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return cancelled_ || full_.size() < kAhead; });
    if (cancelled_) return false;
    full_.push_back(std::move(batch));
    changed_.notify_all();
    return true;
  }
  // Reader: no more rows; `failure` is the error that ended the read, or null at the table's end.
  void end(std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    failure_ = std::move(failure);
    changed_.notify_all();
  }
  // Builder: the next batch (`batch` gives back the one it had); false after the last one. Raises the error that
  // ended the read.
  bool take(Batch& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!batch.empty()) spares_.push_back(std::move(batch));
    batch.clear();
    changed_.wait(lock, [&] { return ended_ || !full_.empty(); });
    if (!full_.empty()) {
      batch = std::move(full_.front());
      full_.pop_front();
      changed_.notify_all();
      return true;
    }
    if (failure_) std::rethrow_exception(failure_);
    return false;
  }
  // Builder: takes no more batches; a waiting reader stops.
  void cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> full_;
  std::vector<Batch> spares_;
  std::exception_ptr failure_;
  bool ended_ = false, cancelled_ = false;
};

// The table read forward from its file, each row written to the backup and handed to the build as it comes.
// The read and the backup run on a thread of their own, beside the build, which takes the most time: with a
// core to spare the copy takes about as long as the build alone. Raises the read's error; the backup and the
// build are then left as they were.
BuildResult copyFromFile(const std::string& yearFolder, const MainTable& table, const std::string& indexName,
                         const std::string& targetFolder, const CopyPrompts& prompts) {
  db::ForwardQuery read(yearFolder);
  read.setSql(readSql(table, indexName));
  read.open();
  const std::vector<db::FieldDef> fields = read.fields();
  db::PacketWriter backup(sys::joinPath(yearFolder, table.backup()), fields);
  RowCopier copier(table, targetFolder, fields);

  RowHandoff handoff;
  std::thread reader([&] {
    try {
      RowHandoff::Batch batch = handoff.spare();
      std::size_t filled = 0;
      while (read.next()) {
        if (filled == batch.size()) batch.emplace_back(fields.size());
        std::vector<db::Value>& values = batch[filled++];
        for (std::size_t c = 0; c < values.size(); ++c) values[c] = read.value(static_cast<int>(c));
        backup.writeRow(values);
        if (filled == RowHandoff::kRows) {
          if (!handoff.put(std::move(batch))) return;
          batch = handoff.spare();
          filled = 0;
        }
      }
      read.close();
      backup.finish();
      batch.resize(filled);
      if (filled && !handoff.put(std::move(batch))) return;
      handoff.end(nullptr);
    } catch (...) {
      handoff.end(std::current_exception());
    }
  });
  struct Join {
    RowHandoff& handoff;
    std::thread& reader;
    ~Join() {
      handoff.cancel();
      reader.join();
    }
  } join{handoff, reader};

  RowHandoff::Batch batch;
  long long r = 0;
  while (handoff.take(batch))
    for (std::vector<db::Value>& values : batch) copier.add(values, ++r);
  return copier.finish(prompts);
}

}  // namespace

BuildResult BuildMainTable(db::Dataset& rows, const MainTable& table, const std::string& targetFolder,
                           const CopyPrompts& prompts) {
  RowCopier copier(table, targetFolder, rows.fields());
  std::vector<db::Value> values(static_cast<std::size_t>(rows.fieldCount()));
  const int count = rows.rowCount();
  for (int r = 0; r < count && copier.building(); ++r) {
    for (std::size_t f = 0; f < values.size(); ++f) values[f] = rows.value(r, static_cast<int>(f));
    copier.add(values, r + 1);
  }
  return copier.finish(prompts);
}

BuildResult CopyMainTable(db::Table& component, const std::string& yearFolder, const MainTable& table,
                          ReadFailureText kind, const std::string& targetFolder, const CopyPrompts& prompts) {
  try {
    component.close();
    component.setLocation(yearFolder, table.fileName);
    return copyFromFile(yearFolder, table, component.indexName(), targetFolder, prompts);
  } catch (const db::Error& e) {
    // The backup cannot be written: that ends the copy, before anything is built.
    if (e.kind() == db::Error::Kind::WriteFailed && e.tableFile() == table.backup()) throw;
    if (prompts.warning) prompts.warning(Warning, ReadFailureMessage(e.what(), table.fileName, kind));
  } catch (const sys::FileError& e) {
    if (prompts.warning) prompts.warning(Warning, ReadFailureMessage(e.what(), table.fileName, kind));
  }
  std::unique_ptr<db::Dataset> rows = std::make_unique<db::Dataset>();
  try {
    db::loadPacket(*rows, sys::joinPath(yearFolder, table.snapshot));
  } catch (const db::Error&) {
    // No usable snapshot: the backup is read instead, and its failure reaches the caller.
    rows = std::make_unique<db::Dataset>();
    db::loadPacket(*rows, sys::joinPath(yearFolder, table.backup()));
  }
  SaveBackup(*rows, yearFolder, table);
  return BuildMainTable(*rows, table, targetFolder, prompts);
}

namespace {

const std::string HeadersFile = "Rejestrqj.db";
const std::string LinesFile = "Notyqj.db";

// Most years have no such line: one query over both files says so without loading either table.
bool AnyLineWithoutHeader(const std::string& yearFolder) {
  db::Query orphans(yearFolder);
  orphans.setSql(
      "SELECT Notyqj.IDNOTY FROM Notyqj LEFT JOIN Rejestrqj ON Rejestrqj.DOWOD = Notyqj.DOWOD "
      "WHERE Rejestrqj.DOWOD IS NULL AND Notyqj.DOWOD IS NOT NULL LIMIT 1");
  orphans.open();
  return !orphans.isEmpty();
}

long long LastNrlp(const db::Table& headers) {
  const int nrlp = headers.fieldIndex("NRLP");
  long long last = 0;
  for (int r = 0; r < headers.rowCount(); ++r) last = std::max(last, headers.value(r, nrlp).asInteger());
  return last;
}

// The warning when the line is tied to settlements, then the question whether to remove the line (true) or to
// add the header it lacks.
bool AskToRemoveLine(const CopyPrompts& prompts, const std::string& dowod, const db::Value& nrtrans) {
  const std::string missing =
      "Program znalazł zapis w zbiorze " + LinesFile + ", dla którego brak nagłówka z dziennika.";
  if (nrtrans.asInteger() > 0 && prompts.warning)
    prompts.warning("UWAGA BŁĄD !",
                    missing +
                        "\rW rekordzie istnieje zapis powiązania z rozrachunkami.\r"
                        "Rekord ten może zostać usunięty po zatwierdzeniu \"TAK\" przy następnym komunikacie.\r\r"
                        "Sprawdź rozrachunki dla nr transakcji: " +
                        nrtrans.asString() + "  dowód: " + dowod +
                        "\r\rPo wykonaniu indeksacji, odłącz i usuń zapis z rozrachunków");
  return prompts.askYesNo &&
         prompts.askYesNo(
             "Uwaga BŁĄD !",
             missing +
                 "\rProblem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera \r"
                 "podczas usuwania niezaksięgowanych dowodów.\r"
                 "Upewnij się, czy zapis w dowodzie < " +
                 dowod + " > pochodzi właśnie z usuwanego wcześniej dowodu.\r\r" +
                 "Czy usunąć nadmiarowy rekord w bazie : " + LinesFile + "\r<Tak>-kasuje rekord w bazie : " +
                 LinesFile + "\r<Nie>-dodaje brakujący rekord nagłówkowy w bazie : " + HeadersFile);
}

// The header a line lacks: its document and date, zero amounts, not posted, typed by `operatorSymbol`.
void AppendMissingHeader(db::Table& headers, const std::string& dowod, const std::string& data, int nrlp, int nrlpData,
                         const std::string& operatorSymbol) {
  headers.append();
  for (int f = 0; f < headers.fieldCount(); ++f)
    if (!headers.isCalculated(f) && headers.fields()[static_cast<std::size_t>(f)].type == db::FieldType::Float)
      headers.setField(f, 0.0);
  headers.setField("NRLP", nrlp);
  headers.setField("DOWOD", dowod);
  headers.setField("DATAD", data);
  headers.setField("DATAR", data);
  headers.setField("DATAZ", data);
  headers.setField("DATAU", data);
  headers.setField("TEKST", db::Value());
  headers.setField("DFAKTZ", db::Value());
  headers.setField("DSYMBOLKL", db::Value());
  headers.setField("DYSP", operatorSymbol);
  headers.setField("NRLPDATA", nrlpData);
  headers.setField("KSIEGN", 0);
  headers.setField("KSIEG", "-");
  headers.setField("TRANSR", 0);
  headers.post();
}

}  // namespace

LineRepair RepairLinesWithoutHeader(const std::string& yearFolder, const std::string& operatorSymbol,
                                    const CopyPrompts& prompts) {
  LineRepair repair;
  if (!AnyLineWithoutHeader(yearFolder)) return repair;
  db::Table headers(yearFolder, HeadersFile);
  headers.open("LSTDOWX");
  db::Table lines(yearFolder, LinesFile);
  lines.open("DOWODX");

  long long lastNrlp = LastNrlp(headers);
  int headerCount = headers.rowCount();
  std::string lastFound;
  int row = 0;
  while (row < lines.rowCount()) {
    lines.moveTo(row);
    const std::string dowod = lines.field("DOWOD").asString();
    const std::string data = lines.field("DATA").asString();
    repair.DocNumber = dowod;
    repair.DocDate = data;
    if (dowod == lastFound) {
      ++row;
      continue;
    }
    if (headers.findKey({db::Value(dowod)})) {
      lastFound = dowod;
      ++row;
      continue;
    }
    if (AskToRemoveLine(prompts, dowod, lines.field("NRTRANS"))) {
      lines.remove();  // the line that followed takes its place
      continue;
    }
    const int nrlpCounter = static_cast<int>(lastNrlp + 1);
    repair.NrlpCounter = nrlpCounter;
    repair.NrlpDataCounter = headerCount;
    AppendMissingHeader(headers, dowod, data, nrlpCounter, headerCount, operatorSymbol);
    lastNrlp = nrlpCounter;
    ++headerCount;
    lastFound = dowod;
    ++row;
  }
  return repair;
}
