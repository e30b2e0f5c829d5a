// The delimited-text reader: list of lines, separator, quote step, joining and split.
#include "DelimitedReader.h"

#include <algorithm>

#include "text/encoding.h"
#include "text/polish.h"

namespace imports {

namespace {

constexpr std::array<char, 4> kCandidates = {';', ',', '|', '\t'};
constexpr int kMinSeparators = 5;

ColumnWidths allWidths(int width) {
  ColumnWidths w{};
  w.fill(width);
  return w;
}

int countOf(std::string_view text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

bool isLetterAtoZ(char c) { return c >= 'A' && c <= 'Z'; }

// A record growing by joined lines, with its separator count and the quote step carried along. A record is joined
// with the next line only while it ends inside a quoted field (a field of text holding a line break): the quote
// step then goes on looking for that field's closing quote in the joined text, so that the separators the field
// holds on either side of the line break are blanked as on one line. The step is resumable: every quote before
// quoteFrom_ has been dealt with, and no quote from the pending opening quote up to closeFrom_ is followed by the
// separator, so the record is read in time linear in its length.
class RecordText {
 public:
  RecordText(char separator, bool quoteStep) : separator_(separator), quoteStep_(quoteStep) {}

  void start(std::string_view line) {
    text_.assign(line);
    count_ = countOf(text_, separator_);
    quoteFrom_ = closeFrom_ = 0;
    pending_ = std::string::npos;
    if (quoteStep_) runQuoteStep();
  }

  // The line break inside the quoted field is a blank between its words.
  void join(std::string_view line) {
    text_ += ' ';
    text_.append(line);
    count_ += countOf(line, separator_);
    if (quoteStep_) runQuoteStep();
  }

  int separators() const { return count_; }
  const std::string& text() const { return text_; }
  // The record ends inside a quoted field: an opening quote whose closing quote (a quote directly followed by the
  // separator) is not in the record, and no quote after it at all (a quote at the end of a line ends its last
  // field there).
  bool insideQuotes() const {
    return pending_ != std::string::npos && text_.find('"', pending_ + 1) == std::string::npos;
  }

 private:
  void blank(std::size_t at) {
    if (text_[at] == separator_) --count_;
    text_[at] = ' ';
  }

  void runQuoteStep() {
    while (true) {
      std::size_t open = pending_;
      if (open == std::string::npos) {
        open = text_.find('"', quoteFrom_);
        if (open == std::string::npos) {
          quoteFrom_ = text_.size();
          return;
        }
        blank(open);
        quoteFrom_ = open + 1;
        closeFrom_ = 0;
      }
      std::size_t close = std::string::npos;
      for (std::size_t k = std::max(open + 1, closeFrom_); k + 1 < text_.size(); ++k)
        if (text_[k] == '"' && text_[k + 1] == separator_) {
          close = k;
          break;
        }
      if (close == std::string::npos) {
        // The last character may yet be followed by a separator that a join brings.
        pending_ = open;
        closeFrom_ = text_.empty() ? 0 : text_.size() - 1;
        return;
      }
      pending_ = std::string::npos;
      const bool hasLetter = std::any_of(text_.begin() + static_cast<std::ptrdiff_t>(open),
                                         text_.begin() + static_cast<std::ptrdiff_t>(close) + 1, isLetterAtoZ);
      for (std::size_t k = open; k <= close; ++k) {
        const char c = text_[k];
        if (c == '"' || (hasLetter && (c == '\t' || c == ',' || c == ';' || c == '|'))) blank(k);
      }
      quoteFrom_ = close + 1;
      closeFrom_ = 0;
    }
  }

  char separator_;
  bool quoteStep_;
  std::string text_;
  int count_ = 0;
  std::size_t quoteFrom_ = 0;
  std::size_t closeFrom_ = 0;
  std::size_t pending_ = std::string::npos;  // the opening quote whose closing quote is still to come
};

// A field's text: from its first character that is not a blank, every run of blanks made one blank.
std::string squeezeBlanks(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  return out;
}

}  // namespace

ReaderOptions ReaderOptions::Bank() {
  ReaderOptions o;
  o.preparation = Preparation::UpperCaseAndLabels;
  o.lineWidth = 550;
  o.lineField = "LiniaSCSV";
  o.separatorOnAnyLine = true;
  o.quoteStep = true;
  o.columnWidths = allWidths(100);
  for (int k = 2; k <= 4; ++k) o.columnWidths[static_cast<std::size_t>(k)] = 150;
  return o;
}

ReaderOptions ReaderOptions::Invoices() {
  ReaderOptions o;
  o.lineWidth = 550;
  o.lineField = "LiniaSCSV";
  o.columnWidths = allWidths(100);
  return o;
}

ReaderOptions ReaderOptions::Contractors() {
  ReaderOptions o;
  o.lineWidth = 255;
  o.lineField = "LiniaCSV";
  o.columnWidths = allWidths(55);
  return o;
}

std::string LabelStep(std::string line) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> labels = {{
      {"RACHUNEK NADAWCY: ", ""},
      {"RACHUNEK ODBIORCY: ", ""},
      {"NAZWA NADAWCY: ", ""},
      {"NAZWA ODBIORCY: ", ""},
      {"ADRES NADAWCY: ", ""},
      {"ADRES ODBIORCY: ", ""},
      {"RACHUNEK KONTRAHENTA: ", "[RK:]"},
      {"NAZWA I ADRES KONTRAHENTA: ", "[NK:]"},
  }};
  for (const auto& [label, tag] : labels)
    if (const std::size_t at = line.find(label); at != std::string::npos) line.replace(at, label.size(), tag);
  return line;
}

std::string PrepareLine(std::string_view line, const ReaderOptions& options, bool* cut) {
  std::string prepared;
  if (options.preparation == ReaderOptions::Preparation::UpperCaseAndLabels) {
    prepared = LabelStep(text::upperPl(line));
  } else {
    prepared.reserve(line.size());
    for (const char c : line)
      if (c != '"') prepared += c;
  }
  const auto width = static_cast<std::size_t>(std::max(options.lineWidth, 0));
  if (cut != nullptr) *cut = text::length(prepared) > width;
  return text::left(prepared, width);
}

std::vector<ListLine> ListLines(const std::vector<sys::TextLine>& lines, const ReaderOptions& options) {
  std::vector<ListLine> list;
  for (const sys::TextLine& line : lines) {
    if (line.text.empty()) continue;
    bool cut = false;
    std::string prepared = PrepareLine(line.text, options, &cut);
    list.push_back({static_cast<int>(list.size()) + 1, line.number, std::move(prepared), cut});
  }
  return list;
}

std::optional<Separator> SeparatorOfLine(std::string_view line) {
  for (const char c : kCandidates)
    if (const int n = countOf(line, c); n >= kMinSeparators) return Separator{c, n};
  return std::nullopt;
}

std::optional<Separator> FindSeparator(const std::vector<ListLine>& lines, const ReaderOptions& options) {
  for (const ListLine& line : lines) {
    if (auto found = SeparatorOfLine(line.text)) return found;
    if (!options.separatorOnAnyLine) break;
  }
  return std::nullopt;
}

std::optional<ShortLine> LineShortOfColumns(const std::vector<ListLine>& lines, const ReaderOptions& options) {
  for (const ListLine& line : lines) {
    int best = 0;
    char separator = ';';
    for (const char c : kCandidates)
      if (const int n = countOf(line.text, c); n > best) {
        best = n;
        separator = c;
      }
    if (best > 0) return ShortLine{line.fileLine, separator, best + 1};
    if (!options.separatorOnAnyLine) break;
  }
  return std::nullopt;
}

std::string QuoteStep(std::string record, char separator) {
  RecordText r(separator, true);
  r.start(record);
  return r.text();
}

SplitFields SplitRecord(std::string_view record, char separator, const ColumnWidths& widths) {
  SplitFields split;
  std::string_view rest = record;
  while (!rest.empty() && split.fieldCount < MaxColumns) {
    const std::size_t at = rest.find(separator);
    const auto column = static_cast<std::size_t>(split.fieldCount++);
    if (at != 0)
      split.columns[column] =
          text::left(squeezeBlanks(rest.substr(0, at)), static_cast<std::size_t>(std::max(widths[column], 0)));
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  }
  return split;
}

std::vector<SplitRecordRow> SplitRecords(const std::vector<ListLine>& lines, const Separator& separator,
                                         const ReaderOptions& options) {
  std::vector<SplitRecordRow> records;
  RecordText record(separator.character, options.quoteStep);
  for (std::size_t i = 0; i < lines.size();) {
    record.start(lines[i].text);
    std::size_t used = 1;
    // Only a quoted field that goes on in the next line joins it; a line cut at the list's width ends its record.
    while (record.separators() < separator.expectedCount && record.insideQuotes() && !lines[i + used - 1].cut &&
           i + used < lines.size())
      record.join(lines[i + used++].text);
    SplitFields split = SplitRecord(record.text(), separator.character, options.columnWidths);
    bool cut = false;
    for (std::size_t k = i; k < i + used; ++k) cut = cut || lines[k].cut;
    RecordDefect defect = RecordDefect::None;
    if (cut) defect = RecordDefect::LineCut;
    else if (used > 1 && (record.insideQuotes() || record.separators() > separator.expectedCount))
      defect = RecordDefect::QuoteNotClosed;
    else if (record.separators() < separator.expectedCount) defect = RecordDefect::TooFewColumns;
    if (split.fieldCount > 0)
      records.push_back({lines[i].fileLine, i, used, std::move(split.columns), cut, record.separators() + 1, defect});
    i += used;
  }
  return records;
}

ReadResult ReadDelimited(const std::vector<sys::TextLine>& fileLines, const ReaderOptions& options) {
  ReadResult result;
  result.lines = ListLines(fileLines, options);
  result.separator = FindSeparator(result.lines, options);
  if (result.separator) result.records = SplitRecords(result.lines, *result.separator, options);
  return result;
}

namespace ReaderTexts {

const char* const SeparatorSearch =
    "Program szuka w pierwszym wierszu znaku oddzielającego pola.\r"
    "Program sprawdza istnienie znaku \";\" \",\" \"|\" \"Tab\" \r"
    "\r"
    "Dla pliku rozdzielanego znakiem \",\" (przecinek) liczby muszą \r"
    "być w formacie z kropką oddzielającą miejsca po \"przecinku\".\r"
    "W innym przypadku program błędnie utworzy dwa pola : przed i po przecinku.\r"
    "\r"
    "Należy wygenerować plik *.csv zawierający jeden z tych znaków\r"
    "\r"
    "W innej sytuacji skontaktuj się z autorem programu w celu \r"
    "aktualizacji programu umożliwiającego wczytywanie plików csv \r"
    "zawierającego inny znak oddzielający pola.";

const char* const SeparatorSearchShort =
    "Program szuka w pierwszym wierszu znaku oddzielającego pola.\r"
    "Program sprawdza istnienie znaku \";\" \",\" \"|\" \"Tab\" \r"
    "\r"
    "Należy wygenerować plik *.csv zawierający jeden z tych znaków\r"
    "\r"
    "W innej sytuacji skontaktuj się z autorem programu w celu \r"
    "aktualizacji programu umożliwiającego wczytywanie plików csv \r"
    "zawierającego inny znak oddzielający pola.";

const char* const NoSeparator =
    "Program nie znalazl znaku oddzielającego pola.\r"
    "Program sprawdza istnienie znaku \";\" \",\" \"|\" \"Tab\" \r"
    "\r"
    "Należy wygenerować plik *.csv zawierający jeden z tych znaków\r"
    "\r"
    "W innej sytuacji skontaktuj się z autorem programu w celu\r"
    "aktualizacji programu umożliwiającego wczytywanie plików csv\r"
    "zawierającego inny znak oddzielający pola.";

std::string TooFewColumns(const ShortLine& line) {
  const std::string shown = line.separator == '\t' ? std::string("Tab") : std::string(1, line.separator);
  return "Za mało kolumn: wiersz " + std::to_string(line.fileLine) + " ma " + std::to_string(line.columns) +
         " kolumn oddzielonych znakiem \"" + shown + "\", a potrzeba co najmniej 6\r(co najmniej 5 znaków \"" + shown +
         "\" w wierszu).";
}

std::string TooFewColumnsRefusal(const std::string& fileName, const ShortLine& line) {
  // NoSeparator without its first line, which would say that no separator was found.
  const std::string_view noSeparator = NoSeparator;
  const std::string_view separators = noSeparator.substr(noSeparator.find('\r') + 1);
  return "Plik : " + fileName + "\r" + TooFewColumns(line) + "\r\r" + std::string(separators);
}

const char* const RemoveStrayRecords = "Usuń zbędne zapisy oraz zapisy odbiegające od schematu.";

const char* const NoData =
    "Brak danych.\r"
    "-Brak zapisów w wybranym pliku. \r"
    "-Nieprawidłowa struktura pliku-brak znaków końca linii\r"
    " Otwórz plik w Excelu i zapisz jako *.CSV\r"
    "-Plik ten jest otwarty np. w Excelu.\r"
    "\r"
    " Zamknij wszystkie programy, które\r"
    " mogą być związane z wybranym plikiem i\r"
    " spróbuj ponownie zaimportować zapisy z pliku *.CSV.";

const char* const DeleteRecordsQuestion = "Kasowanie wybranych pozycji z tabeli ? \r\rCzy chcesz usunąć ?";
const char* const DeleteRecordQuestion = "Kasowanie wybranej pozycji z tabeli ? \r\rCzy chcesz usunąć ?";

}  // namespace ReaderTexts

}  // namespace imports
