// The audit-file run: the kinds' values, the names, the stamp and its check, the counter, the queries over the
// year's tables and the review tables.
#include "JpkRun.h"

#include <algorithm>
#include <stdexcept>

#include "BooksReader.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "text/strings.h"

using db::autoinc;
using db::flt;
using db::i32;
using db::str;

namespace {

// Drops every dash and keeps the other characters in order, so "2016-01-31" becomes "20160131". An
// empty date gives an empty string. There is no check that the text is a date.
std::string WithoutDashes(std::string_view date) {
  std::string s;
  for (char c : date)
    if (c != '-') s += c;
  return s;
}

// Appends floating-point amount columns to a layout under construction, in the order given. `sum`
// applies to the whole call, so columns that differ in being totalled need separate calls, as in
// MemRejKRFields.
void AddAmounts(std::vector<JpkReviewField>& fields, std::initializer_list<std::pair<const char*, const char*>> named,
                bool sum) {
  for (const auto& [name, caption] : named) fields.push_back({flt(name), caption, sum});
}

}  // namespace

// One table layout serves three kinds of row: the ZOiS accounts, the journal rows and the posting
// lines. They share ID and Grupa, and each kind has its own numbering column (Lp, LpZ, Lp3) at the
// head of its block. CreateMemRejKR turns this list into the table's field definitions, so the
// order here is the order in which the fields are defined.
const std::vector<JpkReviewField>& MemRejKRFields() {
  // Built once, on the first call, and kept until the program ends. Callers may therefore hold the
  // returned reference, and later calls cost nothing.
  static const std::vector<JpkReviewField> fields = [] {
    std::vector<JpkReviewField> f = {
        {autoinc("ID"), "", false},
        {i32("Grupa"), "", false},
        // ZOiS
        {i32("Lp"), "Lp.1", false},
        {str("KodKonta", 20), "", false},
        {str("OpisKonta", 80), "", false},
        {str("TypKonta", 30), "", false},
        {str("KodZespolu", 1), "", false},
        {str("OpisZespolu", 50), "", false},
        {str("KodKategorii", 3), "", false},
        {str("OpisKategorii", 50), "", false},
    };
    AddAmounts(f, {{"BOWn", ""}, {"BOMa", ""}, {"ObrWn", ""}, {"ObrMA", ""}}, false);
    // These four are marked for totalling and the four above are not, which is why the amounts
    // take two calls.
    AddAmounts(f, {{"ObrNarWN", ""}, {"ObrNarMA", ""}, {"SalWN", ""}, {"SalMA", ""}}, true);
    // Dziennik
    f.push_back({i32("LpZ"), "Lp.2", false});
    f.push_back({i32("NrZapisuDz"), "", false});
    f.push_back({str("RDOWOD", 15), "Dowód księg.", false});
    f.push_back({str("RodzDow", 50), "", false});
    // The dates are text fields of ten characters, the exact length of a date written like
    // 2016-01-31.
    f.push_back({str("RDATAR", 10), "DataOperacji", false});
    f.push_back({str("RDATAD", 10), "Data dowodu", false});
    f.push_back({str("RDATAZ", 10), "Data księg.", false});
    f.push_back({str("KodOper", 5), "", false});
    f.push_back({str("RTEKST", 60), "Opis", false});
    f.push_back({flt("KwotaOper"), "", true});
    // KontoZapis
    f.push_back({i32("Lp3"), "Lp.3", false});
    f.push_back({i32("LpZapisu"), "", false});
    f.push_back({str("DowodDekr", 15), "Dowód", false});
    f.push_back({str("DataDekr", 10), "Data", false});
    f.push_back({i32("NrZapisu"), "NrZapisuDz", false});
    f.push_back({str("KontoWN", 20), "", false});
    f.push_back({str("KontoMA", 20), "", false});
    f.push_back({flt("KwotaWN"), "", true});
    f.push_back({flt("KwotaMA"), "", true});
    f.push_back({str("OpisWN", 80), "", false});
    f.push_back({str("OpisMA", 80), "", false});
    return f;
  }();
  return fields;
}

// Sales and purchase rows share this layout, with Lp numbering the former and LpZ the latter. The
// descriptive columns come first, then the K amounts, appended from a table of names and captions.
// As with MemRejKRFields, the list is built on the first call and returned by reference.
const std::vector<JpkReviewField>& MemRejVATFields() {
  static const std::vector<JpkReviewField> fields = [] {
    std::vector<JpkReviewField> f = {
        {autoinc("ID"), "", false},
        {i32("Grupa"), "", false},
        {i32("Lp"), "Lp-Sprz.", false},
        {i32("LpZ"), "Lp-Zak.", false},
        {str("RDOWOD", 15), "Dowód księg.", false},
        {str("RFAKTZ", 25), "Dowód sprzedaży/zakupu", false},
        {str("RDATAD", 10), "Data wystaw.", false},
        {str("RDATAR", 10), "Data rej.VAT", false},
        {str("RDATAZ", 10), "Data wpływu-zak.", false},
        {str("RTEKST", 60), "Opis", false},
        {str("RSYMBOL", 14), "Symbol", false},
        {str("RNIP", 14), "NIP", false},
        {str("RNAZWA", 120), "Nazwa", false},
        {str("RADRES", 80), "Adres", false},
        {str("Kodsprz", 5), "Kod sprz.", false},
        {str("TypZak", 1), "Typ Zak", false},
    };
    // K10..K39 and K43..K50 with their captions; the footer sums the columns of VAT and of the amounts that
    // stand alone.
    const std::pair<const char*, const char*> amounts[] = {
        {"K10", "K10  Netto ZW"},
        {"K11", "K11  DPK"},
        {"K12", "K12  DPKa w tym"},
        {"K13", "K13  ZVP 0%"},
        {"K14", "K14  w tym"},
        {"K15", "K15  Netto 5%"},
        {"K16", "K16  VAT 5%"},
        {"K17", "K17  Netto 8%"},
        {"K18", "K18  VAT 8%"},
        {"K19", "K19  Netto 23%"},
        {"K20", "K20  VAT 23%"},
        {"K21", "K21  WDT Netto"},
        {"K22", "K22  EXP Netto"},
        {"K23", "K23  WNT Netto"},
        {"K24", "K24  WNT VAT"},
        {"K25", "K25  IMT Netto"},
        {"K26", "K26  IMT VAT"},
        {"K27", "K27  IMP Netto"},
        {"K28", "K28  IMP VAT"},
        {"K29", "K29  IMPa Netto"},
        {"K30", "K30  IMPa VAT"},
        {"K31", "K31  DTUd"},
        {"K32", "K32  WTT Netto"},
        {"K33", "K33  WTT VAT"},
        {"K34", "K34  DTUn Netto"},
        {"K35", "K35  DTUn VAT"},
        {"K36", "K36  SPIN"},
        {"K37", "K37  ZWRK"},
        {"K38", "K38  WNST (-)"},
        {"K39", "K39  WNPS (-)"},
        {"K43", "K43 Nab.śr.trw. Netto"},
        {"K44", "K44  Nab.śr.trw. VAT"},
        {"K45", "K45  Nab.pozost.Netto"},
        {"K46", "K46  Nab.pozost.VAT"},
        {"K47", "K47 Kor.pod.śr.trw."},
        {"K48", "K48 Kor.pod.pozost.nab."},
        {"K49", "K49 Kor.pod. 89b ust.1"},
        {"K50", "K50 Kor.pod. 89b ust.4"},
    };
    // Must be spelled exactly as in `amounts`: a name found here but not there has no effect, and
    // a column missing here is simply not totalled.
    const std::vector<std::string> summed = {"K10", "K15", "K16", "K17", "K18", "K19", "K20", "K24",
                                             "K26", "K28", "K30", "K33", "K35", "K36", "K37", "K38",
                                             "K39", "K44", "K46", "K47", "K48", "K49", "K50"};
    for (const auto& [name, caption] : amounts) {
      // The search compares text, not pointers, because `summed` holds std::string. K19 is found
      // and gets true; K21 is not and gets false.
      const bool sum = std::find(summed.begin(), summed.end(), name) != summed.end();
      f.push_back({flt(name), caption, sum});
    }
    return f;
  }();
  return fields;
}

namespace {

// Gives a table the fields of a layout and creates it afresh. The same sequence serves the first
// creation and later clearing, since EmptyReviewTable comes back here with a table already in use.
void CreateReviewTable(db::Dataset& table, const std::vector<JpkReviewField>& layout) {
  // Closed first, so that the definitions are replaced on a closed table even when an earlier run
  // left it open.
  table.close();
  std::vector<db::FieldDef> defs;
  defs.reserve(layout.size());
  for (const JpkReviewField& f : layout) defs.push_back(f.def);
  table.setFields(std::move(defs));
  // Formats are set by field name, so the definitions must already be in place. The loop reads
  // `layout` because `defs` has been moved from.
  for (const JpkReviewField& f : layout)
    if (f.def.type == db::FieldType::Float) table.setDisplayFormat(f.def.name, JpkAmountFormat);
  table.createDataSet();
}

}  // namespace

void CreateMemRejKR(db::Dataset& table) { CreateReviewTable(table, MemRejKRFields()); }

void CreateMemRejVAT(db::Dataset& table) { CreateReviewTable(table, MemRejVATFields()); }

std::string JpkFileNamePrefix(std::string_view kind) { return std::string(kind) + '_'; }

// Joins kind, company, number and both dates with underscores. Kind "JPK_KR", company "ABC",
// number "1", 2016-01-01 to 2016-01-31 and ".xml" give "JPK_KR_ABC_1_20160101_20160131.xml". The
// number is text so that FileNamePreview can pass "X" in its place; the extension must bring its
// own dot.
std::string JpkFileNameOf(std::string_view kind, std::string_view company, std::string_view number,
                          std::string_view dateFrom, std::string_view dateTo, std::string_view extension) {
  std::string name = JpkFileNamePrefix(kind);
  name += company;
  name += '_';
  name += number;
  name += '_';
  name += WithoutDashes(dateFrom);
  name += '_';
  name += WithoutDashes(dateTo);
  name += extension;
  return name;
}

std::string JpkCreatedStampOf(const text::DateTime& moment) { return text::isoDateTimeText(moment); }

// Compares as text, which follows the calendar as long as both begin with year, month and day in
// the same dashed form. The period's last day equal to the stamp's day gives false, because
// "2016-03-31" is a prefix of the longer stamp and so sorts before it; "2016-04-01" against a
// stamp of 2016-03-31 gives true.
bool JpkDateToAfterStamp(std::string_view dateTo, std::string_view stamp) { return dateTo > stamp; }

std::string JpkDateWarningText(std::string_view dateTo, std::string_view stamp) {
  return " Data Do dnia : " + sys::shortDateText(dateTo) +
         "\r Data wytworzenia JPK : " + sys::shortDateTimeText(stamp) +
         "\r\r Okres pliku kończy się po dacie jego wytworzenia: plik obejmie tylko zapisy wprowadzone do dziś."
         "\r Przed wysyłką utwórz plik ponownie po zakończeniu okresu.";
}

// The KR mode takes the number 1 and nothing else, matching the value the constructor sets. Any
// other mode is held to the counter's range, both ends included.
bool JpkPurposeAccepted(int mode, int purposeNo) {
  if (mode == JpkModeKr) return purposeNo == 1;
  return purposeNo >= JpkCounterMin && purposeNo <= JpkCounterMax;
}

std::string JpkOverwriteNoticeText(std::string_view location, std::string_view fileName) {
  return "Plik w lokalizacji : \r" + std::string(location) + "\r\ro nazwie : \r" + std::string(fileName) +
         "\r\rdla tego samego okresu Od..Do oraz\r"
         "o tym samym numerze celu złożenia już istnieje i zostanie nadpisany.\r\r"
         "- Pomiń to ostrzeżenie w sytuacji braku wysyłki takiego pliku lub \r"
         "- 1. Kliknij w przycisk <Utwórz plik>\r"
         "- 2. Wybierz kolejny numer celu złożenia i kliknij <Wykonaj>";
}

std::string JpkFileReadyText(std::string_view location, std::string_view fileName) {
  // One line a line of the box; each fits a message box of the usual width whole.
  // clang-format off
  return text::messageLines({"Lokalizacja : ", location, "",
                             "Plik o nazwie :  ", fileName, "",
                             "Zapamiętaj lokalizację i nazwę tego pliku.", "",
                             "Wczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0",
                             "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.", "",
                             "Prosimy o przesyłanie nam informacji o ewentualnych błędach po",
                             "weryfikacji w celu poprawienia funkcjonalności programu.", "",
                             "Aplikację Klient JPK 2.0 można pobrać korzystając",
                             "z zakładki programu : Pomoc -> Przydatne Linki -> MF JPK", "",
                             "Możliwe jest oczywiście korzystanie z innych aplikacji."});
  // clang-format on
}

// ---- the run ------------------------------------------------------------------------------------------------

JpkRun::JpkRun(JpkRunInput input) : input_(std::move(input)) {
  // The body reads `input_`, since the parameter has been moved from. The mode picks the kind,
  // system code, schema version, variant and starting number together; they describe one schema
  // and must be changed as a set.
  if (input_.mode == JpkModeKr) {
    JpkKind = JpkKindKr;
    JpkSystemCode = "JPK_KR (1)";
    JpkSchemaVersion = "1-0";
    JpkVariant = 1;
    JpkPurposeNo = 1;
  } else if (input_.mode == JpkModeVat) {
    JpkKind = JpkKindVat;
    JpkSystemCode = "JPK_VAT (3)";
    JpkSchemaVersion = "1-1";
    JpkVariant = 3;
    JpkPurposeNo = 0;
  } else {
    // Thrown before the review tables are created, so no run exists with an unknown mode, and
    // isKr-style branches elsewhere can treat "not KR" as VAT.
    throw std::invalid_argument("JpkMode " + std::to_string(input_.mode) + " is neither 1 nor 3");
  }
  // Both tables are created whatever the mode, while EmptyReviewTable later rebuilds just the one
  // its mode uses.
  CreateMemRejKR(MemRejKR);
  CreateMemRejVAT(MemRejVAT);
}

JpkRun::~JpkRun() = default;

// Copies two values out of the parameter record, leaving them empty when cdsDll is closed. It has
// to run before YearFolder or OpenJpkQueries, which build the year's path from JpkFolderSuffix.
// The copies outlive the closing of cdsDll.
void JpkRun::TakeParameterRecord() {
  JpkSourceProgram = cdsDll.isOpen() ? cdsDll.field("Zprogramu").asString() : std::string();
  JpkFolderSuffix = cdsDll.isOpen() ? cdsDll.field("Rozsz").asString() : std::string();
}

// The moment comes from the caller and is stored as text, so later uses of JpkCreatedStamp see one
// fixed time, not the clock.
void JpkRun::StampCreation(const text::DateTime& moment) { JpkCreatedStamp = JpkCreatedStampOf(moment); }

// Reads the open record at each call, unlike the values TakeParameterRecord copies, so after Close
// the name comes back empty.
std::string JpkRun::CompanyName() const { return cdsDll.isOpen() ? cdsDll.field("NAZWAU").asString() : std::string(); }

std::string JpkRun::WindowCaption() const {
  return "  " + JpkKind + " za okres od: " + input_.dateFrom + "  do: " + input_.dateTo +
         "  dla: " + input_.companySymbol + "  " + CompanyName();
}

std::string JpkRun::CounterDescription() const {
  if (isKr()) return "   1- pierwszorazowa wysyłka  /  2,3,4.. numery dotyczące kolejnych korekt   ";
  return "   0- pierwszorazowa wysyłka  /  1,2,3.. numery dotyczące kolejnych korekt   ";
}

std::string JpkRun::OutputFolder() const { return sys::joinPath(input_.paramFolder, JpkFolderName); }

std::string JpkRun::FileNameFor(std::string_view number, std::string_view extension) const {
  return JpkFileNameOf(JpkKind, input_.companySymbol, number, input_.dateFrom, input_.dateTo, extension);
}

std::string JpkRun::FileNamePreview() const {
  if (isKr()) return FileNameFor("X", ".xml") + "   (gdzie za X wstawi nr celu złożenia)";
  return FileNameFor("X", ".xml") + "   oraz   " + FileNameFor("X", ".csv") + "   (gdzie za X wstawi nr celu złożenia)";
}

// Uses the current JpkPurposeNo, so the label must be asked for again when the number changes. KR
// names one file; VAT names an .xml and a .csv differing in extension alone.
std::string JpkRun::FileNameLabel() const {
  const std::string n = std::to_string(JpkPurposeNo);
  if (isKr()) return FileNameFor(n, ".xml");
  return FileNameFor(n, ".xml") + "   oraz   " + FileNameFor(n, ".csv");
}

// The suffix is glued straight to the year: "2016" with the suffix ".X" gives the folder "2016.X"
// under the company's folder, and an empty suffix gives "2016".
std::string JpkRun::YearFolder(std::string_view yearText) const {
  return sys::joinPath(input_.companyFolder, std::string(yearText) + JpkFolderSuffix);
}

// Closes the previous query, describes the wanted headers in a selection and opens QryRej on them.
// It can be called again for other groups or another year; the dates stay those of the run's
// input.
void JpkRun::OpenJpkQueries(const std::string& yearText, const std::string& groupFrom, const std::string& groupTo) {
  QryRej.close();
  // The posted headers strictly between the group bounds, by VAT register date and number.
  BooksSelection selection;
  selection.groups = {{groupFrom, groupTo, true}};
  selection.postedOnly = true;
  selection.registerDate = true;
  selection.dateFrom = input_.dateFrom;
  selection.dateTo = input_.dateTo;
  selection.order = BooksSelection::Order::DateNumber;
  // The reader is a temporary, gone before the query is opened on the next line, so QryRej must
  // not depend on it afterwards.
  BooksReader(YearFolder(yearText)).HeadersQuery(QryRej, selection);
  QryRej.open();
}

void JpkRun::EmptyReviewTable() {
  if (isKr()) CreateMemRejKR(MemRejKR);
  else CreateMemRejVAT(MemRejVAT);
  // Reset together with the rows, so that totals of an earlier run are not shown beside an empty
  // table.
  SummaryBoxes = {};
}

// Closes the datasets but leaves the run's plain values, such as the kind, number, stamp and
// folder suffix, as they were.
void JpkRun::Close() {
  cdsDll.close();
  ParamT.close();
  MemRejKR.close();
  MemRejVAT.close();
  QryRej.close();
}
