// The year's main tables read by the best route, saved as backups and built again whole in a target folder.
#include "MainTableCopy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_set>

#include "db/dataset.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/packet.h"
#include "db/query.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

const char* const Warning = "Uwaga !";
// At most this many skipped keys are listed by name in the warning.
constexpr std::size_t ListedKeys = 20;

MainTable spec(std::string file, std::string component, std::string snapshot, MainTable::Rows rows) {
  return MainTable{std::move(file), std::move(component), std::move(snapshot), rows};
}

// The text of a key for the duplicate check: the values' texts, ASCII letters folded for a case-insensitive
// index (the engine's NOCASE folds ASCII only).
std::string keyText(const std::vector<db::Value>& row, const std::vector<int>& fields, bool caseInsensitive) {
  std::string key;
  for (int f : fields) {
    if (!key.empty()) key += '\x1f';
    key += row[static_cast<std::size_t>(f)].asString();
  }
  if (caseInsensitive)
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

// A unique index of the layout and the keys the new table holds in it.
struct UniqueKey {
  std::vector<int> fields;
  bool caseInsensitive = false;
  std::unordered_set<std::string> held;
};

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

std::unique_ptr<db::Dataset> ReadMainTable(db::Table& component, const std::string& yearFolder,
                                           const MainTable& table, ReadFailureText kind, const CopyPrompts& prompts) {
  try {
    component.close();
    component.setLocation(yearFolder, table.fileName);
    auto rows = std::make_unique<db::Dataset>();
    rows->setProvider(component);
    rows->open();
    return rows;
  } catch (const std::exception& e) {
    if (prompts.warning) prompts.warning(Warning, ReadFailureMessage(e.what(), table.fileName, kind));
  }
  try {
    auto rows = std::make_unique<db::Dataset>();
    db::loadPacket(*rows, sys::joinPath(yearFolder, table.snapshot));
    return rows;
  } catch (const std::exception&) {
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
  return std::all_of(date.begin(), date.begin() + 10,
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

BuildResult BuildMainTable(db::Dataset& rows, const MainTable& table, const std::string& targetFolder,
                           const CopyPrompts& prompts) {
  BuildResult result;
  const std::string buildFolder = sys::joinPath(targetFolder, table.fileName + ".build");
  try {
    const db::TableDef& def = table.layout();
    const std::size_t n = def.fields.size();
    // Where each field of the layout comes from in the rows read.
    std::vector<int> source(n);
    for (std::size_t i = 0; i < n; ++i) source[i] = rows.findField(def.fields[i].name);

    std::vector<UniqueKey> keys;
    if (def.primaryKey) keys.push_back(UniqueKey{{0}, false, {}});
    for (const db::IndexDef& index : def.indexes) {
      if (!index.unique) continue;
      UniqueKey k;
      k.caseInsensitive = index.caseInsensitive;
      for (const std::string& f : index.fields) k.fields.push_back(def.fieldIndex(f));
      keys.push_back(std::move(k));
    }
    const int dowod = def.fieldIndex("DOWOD");
    const int datad = def.fieldIndex("DATAD");
    const int idnoty = def.fieldIndex("IDNOTY");
    const int nip = def.fieldIndex("NIP");
    const int symbolkl = def.fieldIndex("SYMBOLKL");

    sys::removeFile(sys::joinPath(buildFolder, table.fileName));
    if (!sys::forceDirectories(buildFolder))
      throw db::Error(db::Error::Kind::CannotCreate, table.fileName,
                      "Nie można utworzyć folderu " + buildFolder + " dla zbioru " + table.fileName + ".");
    {
      db::MultiWrite write(buildFolder, {table.fileName});
      write.create(table.fileName, def);
      std::vector<db::Value> row(n);
      const int count = rows.rowCount();
      for (int r = 0; r < count; ++r) {
        bool bad = false;
        for (std::size_t i = 0; i < n && !bad; ++i) {
          db::Value v = source[i] >= 0 ? rows.value(r, source[i]) : db::Value();
          const db::FieldDef& field = def.fields[i];
          // A text that fits its field and a float are stored as they are.
          if ((field.type == db::FieldType::String && v.kind() == db::Value::Kind::Text && !v.textView().empty() &&
               v.textView().size() <= static_cast<std::size_t>(field.size)) ||
              (field.type == db::FieldType::Float && v.kind() == db::Value::Kind::Float)) {
            row[i] = std::move(v);
            continue;
          }
          try {
            row[i] = db::fieldValue(field, v, table.fileName);
          } catch (const db::Error&) {
            result.skippedKeys.push_back("wiersz " + std::to_string(r + 1) + ": błędna wartość pola " +
                                         def.fields[i].name);
            bad = true;
          }
        }
        if (bad) continue;
        switch (table.rows) {
          case MainTable::Rows::Headers:
            if (row[static_cast<std::size_t>(dowod)].asString().empty()) continue;
            break;
          case MainTable::Rows::Lines: {
            const db::Value& id = row[static_cast<std::size_t>(idnoty)];
            if (id.isNull() || id.asInteger() < 0) continue;
            break;
          }
          case MainTable::Rows::Contractors: {
            UniqueKey& primary = keys.front();
            if (primary.held.count(keyText(row, primary.fields, false)) != 0) continue;
            if (row[static_cast<std::size_t>(nip)].asString().empty())
              row[static_cast<std::size_t>(nip)] =
                  db::fieldValue(def.fields[static_cast<std::size_t>(nip)], row[static_cast<std::size_t>(symbolkl)],
                                 table.fileName);
            break;
          }
          case MainTable::Rows::All:
            break;
        }
        // A key the table holds already, or an empty one, would refuse the row: it is skipped and reported.
        bool skip = false;
        for (UniqueKey& k : keys) {
          const std::string text = keyText(row, k.fields, k.caseInsensitive);
          bool empty = true;
          for (int f : k.fields) empty = empty && row[static_cast<std::size_t>(f)].asString().empty();
          if (empty || k.held.count(text) != 0) {
            result.skippedKeys.push_back(keyLabel(def, row, k.fields));
            skip = true;
            break;
          }
        }
        if (skip) continue;
        for (UniqueKey& k : keys) k.held.insert(keyText(row, k.fields, k.caseInsensitive));
        write.appendRow(table.fileName, row);
        ++result.rowsWritten;
        if (table.rows == MainTable::Rows::Headers) {
          const std::string date = row[static_cast<std::size_t>(datad)].asString();
          if (!IsWellFormedDocDate(date) && prompts.warning)
            prompts.warning(Warning, "Błędna data dowodu : " + row[static_cast<std::size_t>(dowod)].asString() +
                                         "  z dnia : " + date);
        }
      }
      write.commit();
    }
    const std::string target = sys::resolvePath(sys::joinPath(targetFolder, table.fileName));
    if (!sys::renameFile(sys::joinPath(buildFolder, table.fileName), target))
      throw db::Error(db::Error::Kind::CannotCreate, table.fileName,
                      "Nie można zastąpić zbioru " + table.fileName + " w folderze " + targetFolder + ".");
    result.created = true;
  } catch (const std::exception& e) {
    result.errorText = e.what();
    result.rowsWritten = 0;
  }
  sys::removeFile(sys::joinPath(buildFolder, table.fileName));
  sys::removeFile(sys::joinPath(buildFolder, table.fileName + "-journal"));
  std::error_code ignored;
  std::filesystem::remove(buildFolder, ignored);
  reportSkipped(table, result.skippedKeys, prompts);
  return result;
}

void RepairLinesWithoutHeader(const std::string& yearFolder, const std::string& operatorSymbol,
                              const CopyPrompts& prompts) {
  const std::string headersFile = "Rejestrqj.db";
  const std::string linesFile = "Notyqj.db";
  {
    // Most years have no such line: one query over both files says so without loading either table.
    db::Query orphans(yearFolder);
    orphans.setSql(
        "SELECT Notyqj.IDNOTY FROM Notyqj LEFT JOIN Rejestrqj ON Rejestrqj.DOWOD = Notyqj.DOWOD "
        "WHERE Rejestrqj.DOWOD IS NULL AND Notyqj.DOWOD IS NOT NULL LIMIT 1");
    orphans.open();
    if (orphans.isEmpty()) return;
  }
  db::Table headers(yearFolder, headersFile);
  headers.open("LSTDOWX");
  db::Table lines(yearFolder, linesFile);
  lines.open("DOWODX");

  const int nrlp = headers.fieldIndex("NRLP");
  long long lastNrlp = 0;
  for (int r = 0; r < headers.rowCount(); ++r) lastNrlp = std::max(lastNrlp, headers.value(r, nrlp).asInteger());
  int headerCount = headers.rowCount();

  std::string lastFound;
  int row = 0;
  while (row < lines.rowCount()) {
    lines.moveTo(row);
    const std::string dowod = lines.field("DOWOD").asString();
    const std::string data = lines.field("DATA").asString();
    qj.DocNumber = dowod;
    qj.DocDate = data;
    if (dowod == lastFound) {
      ++row;
      continue;
    }
    if (headers.findKey({db::Value(dowod)})) {
      lastFound = dowod;
      ++row;
      continue;
    }
    const std::string missing = "Program znalazł zapis w zbiorze " + linesFile + ", dla którego brak nagłówka z dziennika.";
    const db::Value nrtrans = lines.field("NRTRANS");
    if (nrtrans.asInteger() > 0 && prompts.warning)
      prompts.warning("UWAGA BŁĄD !",
                      missing + "\rW rekordzie istnieje zapis powiązania z rozrachunkami.\r"
                                "Rekord ten może zostać usunięty po zatwierdzeniu \"TAK\" przy następnym komunikacie.\r\r"
                                "Sprawdź rozrachunki dla nr transakcji: " +
                          nrtrans.asString() + "  dowód: " + dowod +
                          "\r\rPo wykonaniu indeksacji, odłącz i usuń zapis z rozrachunków");
    const bool remove =
        prompts.askYesNo &&
        prompts.askYesNo("Uwaga BŁĄD !",
                         missing +
                             "\rProblem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera \r"
                             "podczas usuwania niezaksięgowanych dowodów.\r"
                             "Upewnij się, czy zapis w dowodzie < " +
                             dowod + " > pochodzi właśnie z usuwanego wcześniej dowodu.\r\r" +
                             "Czy usunąć nadmiarowy rekord w bazie : " + linesFile + "\r<Tak>-kasuje rekord w bazie : " +
                             linesFile + "\r<Nie>-dodaje brakujący rekord nagłówkowy w bazie : " + headersFile);
    if (remove) {
      lines.remove();  // the line that followed takes its place
      continue;
    }
    qj.NrlpCounter = static_cast<int>(lastNrlp + 1);
    qj.NrlpDataCounter = headerCount;
    headers.append();
    for (int f = 0; f < headers.fieldCount(); ++f)
      if (!headers.isCalculated(f) && headers.fields()[static_cast<std::size_t>(f)].type == db::FieldType::Float)
        headers.setField(f, 0.0);
    headers.setField("NRLP", qj.NrlpCounter);
    headers.setField("DOWOD", dowod);
    headers.setField("DATAD", data);
    headers.setField("DATAR", data);
    headers.setField("DATAZ", data);
    headers.setField("DATAU", data);
    headers.setField("TEKST", db::Value());
    headers.setField("DFAKTZ", db::Value());
    headers.setField("DSYMBOLKL", db::Value());
    headers.setField("DYSP", operatorSymbol);
    headers.setField("NRLPDATA", qj.NrlpDataCounter);
    headers.setField("KSIEGN", 0);
    headers.setField("KSIEG", "-");
    headers.setField("TRANSR", 0);
    headers.post();
    lastNrlp = qj.NrlpCounter;
    ++headerCount;
    lastFound = dowod;
    ++row;
  }
}
