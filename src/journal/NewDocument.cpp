// The rules of new documents.
#include "NewDocument.h"

#include <algorithm>

#include "DocumentGroups.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/table.h"
#include "text/dates.h"

// Works out the keys, the booking date and the duplicate check a new document needs, and builds
// the message texts shown around its creation. Scans of the caller's datasets run on a cloned
// cursor, and a dataset that is not open counts as holding nothing. No function here stores a key
// or appends a row: the caller takes the returned values and writes them, so asking twice without
// an append in between gives the same key again.
int HighestValue(db::Dataset& ds, std::string_view field) {
  if (!ds.isOpen()) return 0;
  db::Dataset all;
  all.cloneCursor(ds);
  // Starting from 0 makes it the floor, so rows holding only negative values also give 0. The
  // maximum is kept in 64 bits but returned as int, so keys have to fit an int.
  long long highest = 0;
  for (all.first(); !all.eof(); all.next()) highest = std::max(highest, all.field(field).asInteger());
  return static_cast<int>(highest);
}

int NextHeaderKey(int nrlpCounter, db::Dataset& headers) {
  // Either side may be ahead: counter 12 with a highest NRLP of 15 gives 16, counter 20 with the
  // same headers gives 21.
  return std::max(nrlpCounter, HighestValue(headers, "NRLP")) + 1;
}

int NextPostingId(const std::string& yearFolder, db::Dataset& lines) {
  db::Table table(yearFolder, "Notyqj.db");
  table.open("");
  // Only the last row is read instead of scanning the table, so the result depends on the rows
  // ending with the highest IDNOTY.
  table.last();
  // A table that is at its end and its beginning at once has no row to read; it counts as 0, so
  // the very first posting line gets 1.
  const long long lastStored = table.eof() && table.bof() ? 0 : table.field("IDNOTY").asInteger();
  table.close();
  // Lines not yet written to the table are covered by the dataset: 40 stored and 42 pending give
  // 43.
  return static_cast<int>(std::max<long long>(lastStored, HighestValue(lines, "IDNOTY"))) + 1;
}

std::string NewDocumentDate(std::string_view docDate, std::string_view printDate, int year, int month) {
  const std::string_view source = docDate.empty() ? printDate : docDate;
  // Characters 9 and 10 are the day of a yyyy-mm-dd text; a shorter source, or two empty dates,
  // gives "01".
  std::string day = source.size() >= 10 ? std::string(source.substr(8, 2)) : std::string("01");
  const std::string last = PadLeftWith(std::to_string(text::daysInMonthOf(year, month)), 2, "0");
  // Comparing as text works because both sides have two digits: "2024-01-31" taken into February
  // 2024 becomes "2024-02-29".
  if (day > last) day = last;
  return std::to_string(year) + "-" + PadLeftWith(std::to_string(month), 2, "0") + "-" + day;
}

// A found header with an empty DATAD still returns a value, so callers must test the optional and
// not its text.
std::optional<std::string> FindDocumentNumber(db::Dataset& headers, std::string_view number) {
  if (!headers.isOpen()) return std::nullopt;
  db::Dataset all;
  all.cloneCursor(headers);
  if (!all.locate("DOWOD", db::Value(std::string(number)))) return std::nullopt;
  return all.field("DATAD").asString();
}

bool MonthAwaitsFirstDocument(int documentsInMonth, int month) {
  // Only the count is looked at: one document gives true in month 1 and false in month 2.
  return documentsInMonth == 0 || (documentsInMonth == 1 && month == 1);
}

std::string RegisterLimitText(int counter) {
  return "Przekroczona maksymalna wartość nr rejestru w miesiącu : " + std::to_string(counter) +
         "\rProgram blokuje możliwość wprowadzania większych liczb.\r\r"
         "Program zapamiętuje największy ostatnio wprowadzony numer.\r"
         "Jeśli liczba 9999 została wprowadzona przypadkowo \r"
         "numery nowych dowodów należy wprowadzić \"ręcznie\".";
}

std::string DuplicateNumberText(std::string_view number) {
  return "Podany symbol dokumentu <" + std::string(number) + "> już istnieje.\rWprowadź inny numer dokumentu. ";
}

std::string NumberingFullText() {
  // The limit is printed from the constant that CreateNewDocument tests, so text and check stay in
  // step.
  return "Wyczerpana numeracja dowodów w roku : " + std::to_string(RunningNumberLimit) +
         " dokumentów.\r\rNowy dowód nie zostanie utworzony.\r"
         "Wybierz w ustawieniach programu numerację od 1 dla każdego rejestru w miesiącu.";
}

std::string PostingTableErrorText(std::string_view error, std::string_view fileName) {
  return std::string(error) + "\r\rProblem podczas próby otwarcia zbioru : " + std::string(fileName);
}

std::string SettingsAdviceText(std::string_view monthName) {
  return "Nowy dowód za miesiąc " + std::string(monthName) +
         " .\r\rW ustawieniach programu wybrana domyślna numeracja dowodów.\r"
         "Zaleca się zmianę domyślnych ustawień programu.\r"
         "Wybierz opcję numeracji od 1 dla każdego rejestru w miesiącu. \r\r"
         "Czy uruchomić ustawienia programu ?";
}

std::string OpenMonthQuestionText(std::string_view monthName, std::string_view mode) {
  return "Nowy dowód za miesiąc " + std::string(monthName) + " .\r\r" +
         (PerMonthNumbering(mode) ? "Numeracja dowodów od 1 dla każdego rejestru w miesiącu. "
                                  : "Domyślna numeracja dowodów. ") +
         "\r\rOtworzyć nowy miesiąc i dodać nowy dowód ?";
}

std::string LinkedPurchaseInfoText(std::string_view saleNumber) {
  return "Zostanie utworzony dokument zakupu \rpowiązany z dok. " + std::string(saleNumber) +
         "\r\rUzupełnij go o zapisy księgowe.";
}

// CreateLinkedPurchase maps yes to group 23 and no to group 20, so the closing line of this text
// must change together with that mapping.
std::string LinkedPurchaseQuestionText(std::string_view saleNumber, double deductionRatio) {
  return "Zostanie utworzony dokument zakupu \rpowiązany z dok. " + std::string(saleNumber) +
         "\r\rProgram może utworzyć dokument gr 23,\r"
         "uwzględniający współczynnik zmniejszający VAT=" +
         FloatToFixed(8, 2, deductionRatio) +
         " %\r\rlub utworzy dokument gr 20, bez możliwości uwzględnienia współczynnika.\r\r"
         "Uzupełnij go o zapisy księgowe.\r\r"
         "<TAK>-utwórz dok.gr 23     <NIE>-utwórz dok.gr 20";
}
