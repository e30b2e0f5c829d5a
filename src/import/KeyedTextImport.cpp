// The keyed-text document import: the reader of the file and the import into the loaded year.
#include "KeyedTextImport.h"

#include <set>
#include <string_view>

#include "ContractorHistory.h"
#include "ContractorRegister.h"
#include "DocumentWrite.h"
#include "ImportFile.h"
#include "NewDocument.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "text/amount.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/nip.h"

namespace imports {

namespace {

// ---- the reader -------------------------------------------------------------------------------------------------

// The tag of a line (between its first "[" and its first "]" after it) and its value (from behind that "]" to
// the first ";" after it; empty without one). No tag without both brackets.
struct KeyedLine {
  std::optional<std::string_view> tag;
  std::string_view value;
};

KeyedLine Split(std::string_view line) {
  KeyedLine k;
  const std::size_t open = line.find('[');
  if (open == std::string_view::npos) return k;
  const std::size_t close = line.find(']', open + 1);
  if (close == std::string_view::npos) return k;
  k.tag = line.substr(open + 1, close - open - 1);
  const std::string_view rest = line.substr(close + 1);
  const std::size_t end = rest.find(';');
  k.value = end == std::string_view::npos ? std::string_view() : rest.substr(0, end);
  return k;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// A slot's date as "YYYY-MM-DD" when it is a calendar day written YYYYMMDD (the one date check: text::parseIso).
std::optional<std::string> SlotDate(std::string_view s) {
  if (s.size() != 8 || !AllDigits(s)) return std::nullopt;
  const std::string date =
      std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-" + std::string(s.substr(6, 2));
  if (!text::parseIso(date)) return std::nullopt;
  return date;
}

// An amount slot in grosze, through the one amount reader: a whole number with an optional sign, at most the
// amount limit; an empty slot is 0.
text::AmountRead SlotGrosze(std::string_view s) {
  if (s.empty()) return {};
  return text::readAmount(text::amountText(s), text::AmountUnit::Grosze);
}

std::string SlotText(int slot) { return (slot < 10 ? "0" : "") + std::to_string(slot); }

// The number of a document: group "-" month "-" sequence padded to five "-" suffix.
std::string DocumentNumberOf(const KeyedBlock& d, const std::string& date) {
  return d.values[10] + "-" + date.substr(5, 2) + "-" + PadLeftWith(d.values[12], 5, "0") + "-" + d.values[13];
}

constexpr std::size_t DocumentNumberWidth = 15;  // DOWOD

class Reader {
 public:
  Reader(const std::vector<sys::TextLine>& lines, const std::string& path) : lines_(lines), path_(path) {}

  KeyedRead read() {
    KeyedRead r;
    // An empty file is refused for being empty, not for lacking its header.
    if (IsEmptyImportFile(lines_)) {
      r.refusal = EmptyFileMessage(path_);
      return r;
    }
    if (lines_.front().text.rfind("[UZYTKOWNIK]", 0) != 0) {
      r.refusal = KeyedNoHeaderText;
      return r;
    }
    KeyedFile file;
    file.user.line = lines_.front().number;
    std::size_t i = 1;
    if (!block(i, "KONIEC UZYTKOWNIK", file.user, "Brak wiersza [KONIEC UZYTKOWNIK] - blok użytkownika nie ma końca."))
      return refused();
    while (i < lines_.size()) {
      const sys::TextLine& line = lines_[i];
      if (IsBlank(line.text)) {
        if (!onlyBlankFrom(i)) return refusedAt(line.number, "", EmptyLineInside());
        break;  // empty lines at the very end end the file
      }
      const KeyedLine k = Split(line.text);
      ++i;
      if (k.tag == "KONIEC") {
        file.ended = true;
        break;
      }
      if (k.tag != "NOWY") continue;  // between the blocks: ignored
      KeyedBlock d;
      d.line = line.number;
      if (!block(i, "KONIEC NOWY", d, "Brak wiersza [KONIEC NOWY] - blok dokumentu nie ma końca.")) return refused();
      if (!document(d)) return refused();
      file.documents.push_back(std::move(d));
    }
    r.file = std::move(file);
    return r;
  }

 private:
  // The keyed lines from lines_[i] up to the line whose tag is `end` (i then stands after it).
  bool block(std::size_t& i, std::string_view end, KeyedBlock& b, const char* cutOff) {
    for (; i < lines_.size(); ++i) {
      const sys::TextLine& line = lines_[i];
      if (IsBlank(line.text)) {
        if (onlyBlankFrom(i)) return refuseAt(line.number, "", cutOff);
        return refuseAt(line.number, "", EmptyLineInside());
      }
      const KeyedLine k = Split(line.text);
      if (k.tag == end) {
        ++i;
        return true;
      }
      if (!k.tag || k.tag->size() < 2 || !AllDigits(k.tag->substr(0, 2)))
        return refuseAt(
            line.number, "",
            "Wiersz bez numeru pola: znacznik w nawiasach [ ] musi zaczynać się od dwóch cyfr.\r" + line.text);
      const int slot = (k.tag->at(0) - '0') * 10 + (k.tag->at(1) - '0');
      if (slot < 1 || slot > KeyedSlotCount)
        return refuseAt(line.number, SlotText(slot), "Numer pola spoza zakresu 01-99.");
      b.values[static_cast<std::size_t>(slot)] = std::string(k.value);
      b.lines[static_cast<std::size_t>(slot)] = line.number;
    }
    return refuseAt(lines_.empty() ? 0 : lines_.back().number, "", cutOff);
  }

  // The slots of a document that must read as dates, amounts and a number. An amount slot is kept as the amount
  // reader reads it (whole grosze, digits with a "-" for a negative amount), so that what was checked is what is
  // written.
  bool document(KeyedBlock& d) {
    const auto at = [&](int slot) {
      return d.lines[static_cast<std::size_t>(slot)] ? d.lines[static_cast<std::size_t>(slot)] : d.line;
    };
    const std::optional<std::string> date = SlotDate(d.values[15]);
    if (!date) return refuseAt(at(15), "15", "Data dokumentu musi mieć postać RRRRMMDD : \"" + d.values[15] + "\"");
    if (!d.values[17].empty() && !SlotDate(d.values[17]))
      return refuseAt(at(17), "17", "Termin płatności musi mieć postać RRRRMMDD : \"" + d.values[17] + "\"");
    for (int slot = 60; slot <= 69; ++slot) {
      std::string& value = d.values[static_cast<std::size_t>(slot)];
      const text::AmountRead amount = SlotGrosze(value);
      if (amount.ok()) {
        if (!value.empty()) value = std::to_string(amount.grosze);
        continue;
      }
      // A whole number beyond the limit is refused for the limit, anything else for not being whole grosze.
      const std::string message = amount.fault == text::AmountFault::BeyondLimit
                                      ? "Kwota nie może przekroczyć " + std::string(text::MaxAmountText) + " zł (" +
                                            std::to_string(text::MaxAmountGrosze) + " groszy) : \"" + value + "\""
                                      : "Kwota musi być liczbą całkowitą groszy : \"" + value + "\"";
      return refuseAt(at(slot), SlotText(slot), message);
    }
    if (!AllDigits(d.values[12]) || d.values[12].size() > 5)
      return refuseAt(at(12), "12", "Numer dokumentu musi być liczbą do pięciu cyfr : \"" + d.values[12] + "\"");
    const std::string number = DocumentNumberOf(d, *date);
    if (text::length(number) > DocumentNumberWidth)
      return refuseAt(
          at(13), "13",
          "Numer dokumentu " + number + " jest dłuższy niż " + std::to_string(DocumentNumberWidth) + " znaków.");
    return true;
  }

  bool onlyBlankFrom(std::size_t i) const {
    for (; i < lines_.size(); ++i)
      if (!IsBlank(lines_[i].text)) return false;
    return true;
  }

  static std::string EmptyLineInside() {
    return "Pusty wiersz w środku pliku - wiersze po nim nie zostałyby wczytane.";
  }

  bool refuseAt(std::size_t line, const std::string& slot, const std::string& message) {
    refusal_ = PlaceMessage({path_, line, slot}, message + "\r\rImport przerwany - nic nie zostało zapisane.");
    return false;
  }
  KeyedRead refusedAt(std::size_t line, const std::string& slot, const std::string& message) {
    refuseAt(line, slot, message);
    return refused();
  }
  KeyedRead refused() const {
    KeyedRead r;
    r.refusal = refusal_;
    return r;
  }

  const std::vector<sys::TextLine>& lines_;
  const std::string& path_;
  std::string refusal_;
};

// ---- the import -------------------------------------------------------------------------------------------------

const char* const AmountFields[10] = {"D1NETTO22", "D1VAT22",   "D1NETTO07", "D1VAT07",   "D1NETTO05",
                                      "D1VAT05",   "D1NETTO03", "D1VAT03",   "D1NETTO00", "D1NETTOZW"};

using Fields = db::MultiWrite::Fields;

// The rows to add besides the documents, in the order of the file.
struct Additions {
  std::vector<Fields> postCodes, contractors, accounts;
};

void AppendFields(db::Dataset& ds, const Fields& row) {
  ds.append();
  for (const auto& [name, value] : row) ds.setField(name, value);
  ds.post();
}

// A table of the year read once for the keys it holds, and the keys added by the file.
class Keys {
 public:
  Keys(const std::string& folder, const char* file, const char* field) : field_(field) {
    db::Table table(folder, file);
    rows_.setProvider(table);
    rows_.open();
  }
  bool held(const std::string& key) { return added_.count(key) || rows_.locate(field_, db::Value(key)); }
  void add(const std::string& key) { added_.insert(key); }
  db::Dataset& rows() { return rows_; }

 private:
  db::Dataset rows_;
  const char* field_;
  std::set<std::string> added_;
};

const std::string& Slot(const KeyedBlock& d, int n) { return d.values[static_cast<std::size_t>(n)]; }

// The file refused with its box; nothing is written.
KeyedImportResult& Refused(KeyedImportResult& result, const WarningPrompt& warn, const std::string& refusal) {
  warn(KeyedImportCaption, refusal);
  result.refused = true;
  return result;
}

// The refusal of a file written for another company (slot 1 against the company's NIP, both by their key: the
// same NIP however either is written) or another year (slot 2).
std::optional<std::string> OtherCompanyOrYear(const KeyedFile& file, const KeyedImportYear& year) {
  const std::string companyNip = text::nipKey(year.companyNip);
  const std::string& fileNip = file.user.values[1];
  if (text::nipKey(fileNip) != companyNip)
    return KeyedOtherCompanyText(year.companySymbol, companyNip, year.yearText, fileNip);
  if (file.user.values[2] != year.yearText)
    return KeyedOtherYearText(year.companySymbol, companyNip, year.yearText, fileNip, file.user.values[2]);
  return std::nullopt;
}

// The walk over the documents of a file: the keys the year holds, the rows the documents add and the counters
// they draw. The tables stay open until the walk ends, its write included.
class DocumentWalk {
 public:
  DocumentWalk(const KeyedImportYear& year, const WarningPrompt& warn, KeyedImportResult& result)
      : year_(year),
        warn_(warn),
        result_(result),
        headers_(year.yearFolder, "Rejestrqj.db", "DOWOD"),
        contractors_(year.yearFolder, "Klienciqj.db", "SYMBOLKL"),
        accounts_(year.yearFolder, "Kontaqj.db", "SYMBOL"),
        postCodes_(year.yearFolder, "Miastau.db", "KOD"),
        nrlp_(NextHeaderKey(year.nrlpCounter, headers_.rows()) - 1),
        postingId_(FirstPostingId(year)),
        nrlpData_(year.nrlpDataCounter) {
    // The new documents' lines only: the year's lines are not read.
    db::Table table(year.yearFolder, "Notyqj.db");
    lines_.setProvider(table, "1 = 0", {});
    lines_.open();
  }

  // One document, its warnings shown as it is read.
  void take(const KeyedBlock& d) {
    const std::string code = postCode(d);
    const std::string symbol = contractor(d, code);
    document(d, symbol);
  }

  // Everything new in one write: the documents through the document write, which checks each of them against the
  // rules of a document, with the postal codes, contractors and accounts as its companions.
  void write() {
    if (result_.added == 0 && add_.contractors.empty() && add_.postCodes.empty()) return;
    DocumentCompanionWrite also;
    also.file = "Miastau.db";
    also.moreFiles = {"Klienciqj.db", "Kontaqj.db"};
    also.write = [this](db::MultiWrite& w) {
      const std::pair<const char*, const std::vector<Fields>*> tables[] = {
          {"Miastau.db", &add_.postCodes}, {"Klienciqj.db", &add_.contractors}, {"Kontaqj.db", &add_.accounts}};
      for (const auto& [table, rows] : tables)
        for (const Fields& row : *rows) w.append(table, row);
    };
    WriteDocumentWhole(year_.yearFolder, headers_.rows(), lines_, {}, &also);
  }

  // The new contractors whose NIP and town a registered contractor or an earlier new one holds.
  std::vector<SharedNip> sharedNips() { return FindSharedNips(ContractorNipsOf(contractors_.rows()), addedNips_); }

  // The counters move only once everything is written.
  void moveCounters() {
    result_.nrlpCounter = result_.added ? nrlp_ : year_.nrlpCounter;
    result_.nrlpDataCounter = nrlpData_;
    result_.postingIdCounter = result_.added ? postingId_ : year_.postingIdCounter;
  }

 private:
  static int FirstPostingId(const KeyedImportYear& year) {
    db::Dataset noPendingLines;
    return std::max(year.postingIdCounter, NextPostingId(year.yearFolder, noPendingLines) - 1);
  }

  // The postal code of the document, added with its post office when new; the default one when it has none.
  std::string postCode(const KeyedBlock& d) {
    std::string code = Slot(d, 50);
    if (code.empty()) {
      warn_(KeyedImportCaption,
            "Błąd - Brak lub niepoprawny kod pocztowy : " + code + "\rprogram podstawi domyślny kod pocztowy.");
      code = year_.defaultPostCode;
    } else if (!postCodes_.held(code)) {
      if (!Slot(d, 51).empty()) {
        add_.postCodes.push_back({{"KOD", db::Value(code)}, {"POCZTA", db::Value(Slot(d, 51))}});
        postCodes_.add(code);
      } else {
        warn_(KeyedImportCaption, "Błąd - Brak lub niepoprawna nazwa poczty\rprogram podstawi domyślną pocztę.");
        code = year_.defaultPostCode;
      }
    }
    return code;
  }

  // The symbol of the document's contractor, added when new.
  std::string contractor(const KeyedBlock& d, const std::string& code) {
    std::string symbol = ImportedContractorSymbol(Slot(d, 30));
    if (symbol.empty()) {
      warn_("Uwaga błąd!", "Brak lub niepoprawny symbol kontrahenta : \"" + symbol +
                               "\"\rprogram podstawi domyślny zapis : \"DOMYSLNY\"");
      symbol = "DOMYSLNY";
    }
    result_.contractorSymbol = symbol;
    if (!contractors_.held(symbol)) {
      Fields row{{"SYMBOLKL", db::Value(symbol)},
                 {"NAZWASKR", db::Value(Slot(d, 32))},
                 {"NAZWA1", db::Value(Slot(d, 33) + " " + Slot(d, 34))},
                 {"NIP", db::Value(Slot(d, 31))},
                 {"KOD", db::Value(code)},
                 {"MIASTO", db::Value(Slot(d, 35))},
                 {"ULICA", db::Value(Slot(d, 36))},
                 {"NRDOM", db::Value(Slot(d, 37))},
                 {"NRLOK", db::Value(Slot(d, 38))},
                 {"DOPISEK", db::Value(Slot(d, 39))},
                 {"PRZELNAZ1", db::Value(Slot(d, 40))},
                 {"PRZELNAZ2", db::Value(Slot(d, 41))},
                 {"GRUPA", db::Value(0)},
                 {"TYPTRANS", db::Value(0)},
                 {"TYPTRANZ", db::Value(0)}};
      settlementAccount(d, symbol, row);
      add_.contractors.push_back(std::move(row));
      contractors_.add(symbol);
      addedNips_.push_back({symbol, Slot(d, 31), Slot(d, 35)});
    }
    return symbol;
  }

  // A new contractor of a sales (group 1 or 7) or purchase (group 2) document gets its settlement sub-account,
  // added to the chart when new.
  void settlementAccount(const KeyedBlock& d, const std::string& symbol, Fields& row) {
    const char side = Slot(d, 10).empty() ? ' ' : Slot(d, 10).front();
    if (side != '1' && side != '7' && side != '2') return;
    const bool receivables = side != '2';
    const std::string prefix = (receivables ? year_.receivablesPrefix : year_.payablesPrefix).substr(0, 3);
    const std::string account = ContractorAccountProposal(prefix, symbol);
    row.emplace_back(receivables ? "KONTODBIO" : "KONTOFIRM", db::Value(account));
    result_.accountSymbol = account;
    result_.newAccountName = Slot(d, 32);
    if (accounts_.held(account)) return;
    add_.accounts.push_back({{"SYMBOL", db::Value(account)},
                             {"NAZWA", db::Value(Slot(d, 32))},
                             {"STANWN", db::Value(0.0)},
                             {"STANMA", db::Value(0.0)},
                             {"GRP", db::Value(std::string("00"))},
                             {"Nrmaski", db::Value(0)}});
    accounts_.add(account);
  }

  // The document with its first posting line, unless the year holds its number.
  void document(const KeyedBlock& d, const std::string& symbol) {
    const std::string date = *SlotDate(Slot(d, 15));
    result_.docDate = date;
    result_.inputText = Slot(d, 12);
    result_.docNumber = DocumentNumberOf(d, date);
    if (headers_.held(result_.docNumber)) return;
    headers_.add(result_.docNumber);
    ++nrlp_;
    ++nrlpData_;
    ++postingId_;
    AppendFields(headers_.rows(), header(d, symbol));
    AppendFields(lines_, {{"IDNOTY", db::Value(postingId_)},
                          {"DOWOD", db::Value(result_.docNumber)},
                          {"DATA", db::Value(date)},
                          {"LP", db::Value(1)}});
    ++result_.added;
  }

  // The header of the document numbered result_.docNumber.
  Fields header(const KeyedBlock& d, const std::string& symbol) const {
    const std::string& date = result_.docDate;
    Fields header{{"NRLP", db::Value(nrlp_)},
                  {"NRLPDATA", db::Value(nrlpData_)},
                  {"DOWOD", db::Value(result_.docNumber)},
                  {"KSIEGN", db::Value(0)},
                  {"DATAD", db::Value(date)},
                  {"SUMAD", db::Value(0.0)},
                  {"DYSP", db::Value(year_.operatorSymbol)},
                  {"TEKST", db::Value(Slot(d, 14) + "*" + Slot(d, 18))},
                  {"DATAR", db::Value(date)},
                  {"DATAZ", db::Value(Slot(d, 17).empty() ? std::string() : *SlotDate(Slot(d, 17)))},
                  {"DFAKTZ", db::Value(Slot(d, 14))},
                  {"DSYMBOLKL", db::Value(symbol)},
                  {"DSPOZOSN", db::Value(0.0)},
                  {"DSPOZOSV", db::Value(0.0)}};
    for (int i = 0; i < 10; ++i) header.emplace_back(AmountFields[i], db::Value(SlotGrosze(Slot(d, 60 + i)).value()));
    return header;
  }

  const KeyedImportYear& year_;
  const WarningPrompt& warn_;
  KeyedImportResult& result_;
  Keys headers_, contractors_, accounts_, postCodes_;
  int nrlp_, postingId_, nrlpData_;
  Additions add_;
  std::vector<ContractorNip> addedNips_;
  db::Dataset lines_;
};

}  // namespace

KeyedRead ReadKeyedFile(const std::vector<sys::TextLine>& lines, const std::string& path) {
  return Reader(lines, path).read();
}

KeyedImportResult ImportKeyedFile(const std::string& path, const KeyedImportYear& year, const WarningPrompt& warn) {
  KeyedImportResult result;
  result.nrlpCounter = year.nrlpCounter;
  result.nrlpDataCounter = year.nrlpDataCounter;
  result.postingIdCounter = year.postingIdCounter;
  const KeyedRead read = ReadKeyedFile(ReadImportFile(path), path);
  if (!read.file) return Refused(result, warn, read.refusal);
  const KeyedFile& file = *read.file;
  if (const std::optional<std::string> refusal = OtherCompanyOrYear(file, year)) return Refused(result, warn, *refusal);
  {
    DocumentWalk walk(year, warn, result);
    for (const KeyedBlock& d : file.documents) walk.take(d);
    if (!file.ended) warn(KeyedImportCaption, KeyedEmptyLineText);
    walk.write();
    walk.moveCounters();
    const std::vector<SharedNip> shared = walk.sharedNips();
    if (!shared.empty()) warn(std::string(DuplicateNipCaption), SharedNipsText(shared));
  }
  warn(KeyedImportCaption, result.added > 0 ? KeyedImportDoneText() : KeyedNothingNewText());
  return result;
}

std::string KeyedOtherCompanyText(const std::string& companySymbol, const std::string& companyNip,
                                  const std::string& yearText, const std::string& fileNip) {
  return "Wczytana firma :\r" + companySymbol + "  NIP: " + companyNip + " za rok : " + yearText +
         "\r\r- w importowanym pliku istnieją zapisy dla użytkownika :\r    NIP : " + fileNip +
         "\r\r- procedura zostanie przerwana\r- zmień folder lub inny napęd np.F: )\r- powtórz wykonanie procedury "
         "eksportu.";
}

std::string KeyedOtherYearText(const std::string& companySymbol, const std::string& companyNip,
                               const std::string& yearText, const std::string& fileNip, const std::string& fileYear) {
  return "Wczytana firma :\r" + companySymbol + "  NIP: " + companyNip + " za rok : " + yearText +
         "\r\r- w importowanym pliku istnieją zapisy dla użytkownika :\r    NIP : " + fileNip +
         "\r za rok : " + fileYear +
         "\r\r- procedura zostanie przerwana\r- zmień folder lub inny napęd np.F:\r- powtórz wykonanie "
         "procedury eksportu. ";
}

std::string KeyedImportDoneText() {
  return "Import zakończony.\r\rSkopiowano tylko nagłówki dokumentów.\rNależy uzupełnić dane księgowe.\rNowe "
         "dokumenty sprzedaży/zakupu są niezaksięgowane.\rNależy wejść w każdy nowy dokument i uzupełnić dane.";
}

std::string KeyedNothingNewText() {
  return "Brak danych lub zapisy już istnieją.\r\r-Program kopiuje dane tylko w sytuacji braku dowodu.\r-Program "
         "nie aktualizuje zmian w istniejących dowodach.";
}

}  // namespace imports
