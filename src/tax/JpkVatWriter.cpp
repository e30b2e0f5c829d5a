// The JPK_VAT writer: the registers of sales and purchases of the run's period as the XML file of the JPK_VAT(3)
// structure and, beside it, the CSV file of the same content in column blocks. Each pass (sales, then
// purchases) reads the previous year's register first when the period begins in January to March and that
// register exists, then the loaded year's, one forward pass over the posted documents each; every row goes to
// both files when it is complete. Beside the files the run fills the review table MemRejVAT and the four summary
// boxes, and names every data defect in a warning without stopping.
//
// What the files must carry to pass the ministry's verification, and how gaps are met:
//   - every K_ amount is written as its cents (RoundAmount(-2, x)) without an exponent, in both files; the
//     control sums are added up in whole cents from the amounts as written, by the schema's formulas
//     (PodatekNalezny = K_16 + K_18 + K_20 + K_24 + K_26 + K_28 + K_30 + K_33 + K_35 + K_36 + K_37 - K_38 - K_39,
//     PodatekNaliczony = K_44 + K_46 + K_47 + K_48 + K_49 + K_50), so the file's own elements add up to them;
//   - names, addresses and invoice numbers lose "&", double quotes and ";" and then go through the line
//     writer's escape; a text the clean-up leaves empty (or blank) is written "BRAK";
//   - the two files are put in place together at the end of a run, or neither: a year-parameter table that
//     cannot be opened, a register that cannot be read or a disk that refuses a file leaves both as they were.
#include "JpkVatWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ContractorHistory.h"
#include "DocumentGroups.h"
#include "JpkRun.h"
#include "PurchaseTypes.h"
#include "Wfkproc.h"
#include "XmlText.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/stagedfile.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"

const char* const JpkVatRegisterColumns =
    "DOWOD, DATAD, DATAR, TEKST, DFAKTZ, DSYMBOLKL, DSTRANSPOZ, D1NETTOZW, D1NETTO00, D1NETTO03, D1VAT03, D1NETTO07, "
    "D1VAT07, D1NETTO22, D1VAT22, DSPOZOSN, DSPOZOSV, DZTYP, DZWYLOPN, DZWYLOPV, DZOPZWN, DZOPZWV";

const char* const JpkVatCsvColumns =
    "KodFormularza;kodSystemowy;wersjaSchemy;WariantFormularza;CelZlozenia;DataWytworzeniaJPK;DataOd;DataDo;"
    "NazwaSystemu;NIP;PelnaNazwa;Email;LpSprzedazy;NrKontrahenta;NazwaKontrahenta;AdresKontrahenta;DowodSprzedazy;"
    "DataWystawienia;DataSprzedazy;K_10;K_11;K_12;K_13;K_14;K_15;K_16;K_17;K_18;K_19;K_20;K_21;K_22;K_23;K_24;"
    "K_25;K_26;K_27;K_28;K_29;K_30;K_31;K_32;K_33;K_34;K_35;K_36;K_37;K_38;K_39;LiczbaWierszySprzedazy;"
    "PodatekNalezny;LpZakupu;NrDostawcy;NazwaDostawcy;AdresDostawcy;DowodZakupu;DataZakupu;DataWplywu;K_43;K_44;"
    "K_45;K_46;K_47;K_48;K_49;K_50;LiczbaWierszyZakupow;PodatekNaliczony";

bool IsJpkVatSalesGroup(int group) { return group >= 10 && group <= 15; }
bool IsJpkVatPurchaseGroup(int group) { return IsPurchaseGroup(group); }

// ---- contractors ----------------------------------------------------------------------------------------------

bool JpkContractorTable::Load(const std::string& yearFolder) {
  rows_.clear();
  if (!sys::fileExists(sys::joinPath(yearFolder, "Klienciqj.db"))) return false;
  db::ForwardQuery q(yearFolder);
  q.setSql("SELECT SYMBOLKL, NAZWA1, KOD, MIASTO, ULICA, NRDOM, NRLOK, IDENTYFIK, NIP FROM Klienciqj");
  q.open();
  while (q.next()) {
    JpkContractorRow row;
    row.name = q.text(1);
    row.address = ContractorAddressLine(q.text(2), q.text(3), q.text(4), q.text(5), q.text(6));
    row.euId = q.text(7);
    row.nip = q.text(8);
    // The first row of a symbol wins, as a search from the table's start finds it.
    rows_.try_emplace(text::upperPl(q.text(0)), std::move(row));
  }
  return true;
}

void JpkContractorTable::Clear() { rows_.clear(); }

const JpkContractorRow* JpkContractorTable::Find(std::string_view symbol) const {
  const auto found = rows_.find(text::upperPl(symbol));
  return found == rows_.end() ? nullptr : &found->second;
}

JpkContractorNumber JpkContractorNumberOf(std::string_view euId, std::string_view nip) {
  JpkContractorNumber n;
  if (!euId.empty()) {
    n.text = std::string(euId);
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    n.euIdMalformed = euId.size() < 2 || !capital(euId[0]) || !capital(euId[1]);
    return n;
  }
  for (char c : nip)
    if (c >= '0' && c <= '9') n.text += c;
  if (n.text.empty()) {
    n.text = "BRAK";
    return n;
  }
  n.nipNotTen = n.text.size() != 10;
  return n;
}

std::optional<std::string> JpkContractorAddressOf(const std::string& addressLine) {
  if (text::length(addressLine) < 11) return std::nullopt;
  return addressLine;
}

namespace {

// Joins the lines of a message with the carriage return the boxes split them at.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string s;
  bool first = true;
  for (std::string_view l : lines) {
    if (!first) s += '\r';
    s += l;
    first = false;
  }
  return s;
}

const std::string Kind = "JPK_VAT";
const std::string Again = "- Ponownie uruchom funkcję generowania pliku JPK_VAT";
const std::string MayBreak = "Dane takie mogą spowodować błędy w pliku JPK_VAT";

// A descriptive value as the files carry it: without "&", double quotes and ";"; "BRAK" where nothing (or only
// blanks, which the schema's token type collapses to nothing) is left.
std::string Cleaned(std::string_view value) {
  std::string s = DropChars(value, "&", "\"", ";");
  if (s.find_first_not_of(" \t\r\n") == std::string::npos) return "BRAK";
  return s;
}

// The number of a contractor as NrKontrahenta / NrDostawcy carry it: without "-", blanks and ";".
std::string NumberField(std::string_view id) {
  std::string s = DropChars(id, "-", " ", ";");
  if (s.find_first_not_of("\t\r\n") == std::string::npos) return "BRAK";
  return s;
}

// A CSV field: no separator is left in it by the clean-ups above; line breaks and the other control characters
// would break the line and are left out.
std::string CsvText(std::string_view value) {
  std::string s;
  s.reserve(value.size());
  for (char c : value)
    if (static_cast<unsigned char>(c) >= 0x20 && c != ';') s += c;
  return s;
}

// The K_ element tags, "  <tns:K_10>" and "</tns:K_10>" for 10..50.
struct KTags {
  std::string open[51], close[51];
  KTags() {
    for (int k = 10; k <= 50; ++k) {
      open[k] = "  <tns:K_" + std::to_string(k) + ">";
      close[k] = "</tns:K_" + std::to_string(k) + ">";
    }
  }
};
const KTags& Tags() {
  static const KTags tags;
  return tags;
}

bool IsZero(double x) { return std::fabs(x) <= 0.001; }

long long CentsOf(double x) { return std::llround(RoundAmount(-2, x) * 100.0); }
double FromCents(long long cents) { return static_cast<double>(cents) / 100.0; }

// The value of one K_ element: the fixed text "0" or an amount written as its cents.
struct KValue {
  bool fixed = true;
  long long cents = 0;
  static KValue Amount(double x) { return {false, CentsOf(x)}; }
  std::string Text() const { return fixed ? std::string("0") : NumberText(FromCents(cents)); }
  double Value() const { return FromCents(cents); }
};

// One CSV line of 68 fields, built in field order: the fields skipped and those after the last one set are
// empty.
class CsvLine {
 public:
  // Field `n` counted from 1, as the column names number them; fields are set in ascending order.
  void Set(int n, std::string_view value) {
    while (at_ < n) {
      if (at_ > 0) line_ += ';';
      ++at_;
    }
    line_ += CsvText(value);
  }
  void WriteTo(db::StagedFile& file) {
    Set(JpkVatCsvFieldCount, {});
    line_ += "\r\n";
    file.buffer() += text::toCp1250(line_);
    file.spill();
  }

 private:
  std::string line_;
  int at_ = 0;  // the fields begun so far
};

std::string DateWithoutDashes(const std::string& date) { return DropChars(date, "-", "", ""); }

}  // namespace

// ---- the contractor look-up -----------------------------------------------------------------------------------

void JpkRun::LookupJpkContractor(const std::string& symbol, const JpkPrompts& prompts) {
  if (JpkContractorYear != SettlementYearText) {
    JpkContractorYear = SettlementYearText;
    const std::string folder = YearFolder(SettlementYearText);
    if (!dxMemKlienci.Load(folder)) {
      if (std::find(missingContractorYears_.begin(), missingContractorYears_.end(), SettlementYearText) ==
          missingContractorYears_.end()) {
        missingContractorYears_.push_back(SettlementYearText);
        prompts.warning("Uwaga - poważny błąd !",
                        Lines({"Brak zbioru kontrahentów Klienciqj.db", "w lokalizacji : " + folder, "",
                               "Kontrahenci dowodów z roku " + SettlementYearText + " otrzymają w pliku " + Kind,
                               "nazwę, adres i numer \"BRAK\".", "", "- Zakończ pracę tego modułu",
                               "- Odtwórz zbiór kontrahentów tego roku", Again}));
      }
    }
  }
  const JpkContractorRow* row = dxMemKlienci.Find(symbol);
  if (row == nullptr) {
    JpkContractorName = JpkContractorAddress = JpkContractorId = "BRAK";
    // A year without its contractor table was reported once; its rows say nothing more.
    if (std::find(missingContractorYears_.begin(), missingContractorYears_.end(), JpkContractorYear) !=
        missingContractorYears_.end())
      return;
    prompts.warning("Uwaga - poważny błąd !",
                    Lines({"Brak danych kontrahenta o symbolu : " + symbol, "", "Dowód księgowy : " + DocNumber,
                           "Data dowodu  : " + VatDate, MayBreak, "", "- Zakończ pracę tego modułu",
                           "- Odszukaj ten dowód", "- Zmień dane kontrahenta ",
                           "- Pola Nazwa, Adres, NIP nie mogą być puste. ", "", Again}));
    return;
  }
  JpkContractorName = row->name.empty() ? "BRAK" : row->name;
  if (const auto address = JpkContractorAddressOf(row->address)) {
    JpkContractorAddress = *address;
  } else {
    JpkContractorAddress = "BRAK";
    prompts.warning("Uwaga - błąd !",
                    Lines({"Błędny adres : " + row->address + " kontrahenta o symbolu " + symbol, "",
                           "Dowód księgowy : " + DocNumber, "Data dowodu : " + VatDate, "", MayBreak, "",
                           "- Zakończ pracę tego modułu", "- Odszukaj ten dowód", "- Zmień dane kontrahenta ",
                           Again}));
  }
  const JpkContractorNumber number = JpkContractorNumberOf(row->euId, row->nip);
  JpkContractorId = number.text;
  if (number.euIdMalformed)
    prompts.warning("Uwaga - błąd !",
                    Lines({"Błędny identyfikator UE :  " + JpkContractorId, "", "Symbol :  " + symbol,
                           "Nazwa  :  " + JpkContractorName, "",
                           "- Identyfikator musi zawierać pierwsze 2 znaki alfanumeryczne ",
                           "  oraz ilość cyfr zgodną z Diennikiem Urzędowym UE 2016/C 481/08 ", "",
                           "Dowód księgowy : " + DocNumber, "", MayBreak, "", "- Zakończ pracę tego modułu",
                           "- Odszukaj ten dowód", "- Zmień dane kontrahenta - wstaw Kod UE oraz Identyfikator",
                           Again}));
  if (number.nipNotTen)
    prompts.warning("Uwaga - błąd !",
                    Lines({"Błędny NIP : " + JpkContractorId + " kontrahenta o symbolu " + symbol, "",
                           "- NIP musi zawierać 10 znaków cyfrowych (bez -). ", "", "Dowód księgowy : " + DocNumber,
                           "Data dowodu  : " + VatDate, "", MayBreak, "", "- Zakończ pracę tego modułu",
                           "- Odszukaj ten dowód", "- Zmień dane kontrahenta ", Again}));
}

// ---- the run ----------------------------------------------------------------------------------------------------

namespace {

// Thrown inside the run when the year-parameter table cannot be opened: its warning is shown and nothing is put
// in place.
struct ParamTableMissing {
  std::string text;
};

}  // namespace

void JpkRun::WriteJpkVatHeader(const JpkPrompts& prompts) {
  const JpkRunInput& in = input_;
  const std::string purpose = std::to_string(JpkPurposeNo);
  const std::string name = FileNameFor(purpose, ".xml");
  JpkFileName = sys::joinPath(OutputFolder(), name);
  const std::string csvPath = sys::joinPath(OutputFolder(), FileNameFor(purpose, ".csv"));
  JpkFileWritten = false;
  SummaryBoxes = {};
  missingContractorYears_.clear();

  const int currentYear = in.currentYear > 0 ? in.currentYear : std::atoi(in.dateFrom.substr(0, 4).c_str());
  int currentMonth = 0;
  if (in.dateFrom.size() >= 7) std::from_chars(in.dateFrom.data() + 5, in.dateFrom.data() + 7, currentMonth);
  const std::string companyName = Cleaned(CompanyName());
  const std::string systemName = "Brovik " + JpkSourceProgram;

  std::string failure;
  MemRejVAT.disableControls();
  try {
    // 1: the CSV file and its four head lines.
    db::StagedFile csv(csvPath);
    csv.buffer() += JpkVatCsvColumns;
    csv.buffer() += "\r\n";
    {
      CsvLine head;
      head.Set(1, JpkKind);
      head.Set(2, JpkSystemCode);
      head.Set(3, JpkSchemaVersion);
      head.Set(4, std::to_string(JpkVariant));
      head.Set(5, purpose);
      head.Set(6, JpkCreatedStamp);
      head.Set(7, in.dateFrom);
      head.Set(8, in.dateTo);
      head.Set(9, systemName);
      head.WriteTo(csv);
      CsvLine subject;
      subject.Set(10, in.nipDigits);
      subject.Set(11, companyName);
      subject.WriteTo(csv);
      CsvLine().WriteTo(csv);
    }

    // 3: the XML file's head lines.
    XmlLineWriter xml(JpkFileName);
    xml.line(XmlDeclaration);
    xml.put("<tns:JPK xmlns:etd=\"")
        .put(JpkVatSchema::DefinitionsNamespace)
        .put("\" xmlns:tns=\"")
        .put(JpkVatSchema::Namespace)
        .put("\" xmlns:xsi=\"")
        .put(JpkVatSchema::InstanceNamespace)
        .put("\">")
        .endLine();
    xml.line("<tns:Naglowek>");
    xml.put("  <tns:KodFormularza kodSystemowy=\"")
        .putText(JpkSystemCode)
        .put("\" wersjaSchemy=\"")
        .putText(JpkSchemaVersion)
        .put("\">")
        .putText(JpkKind)
        .put("</tns:KodFormularza>")
        .endLine();
    xml.line("  <tns:WariantFormularza>", std::to_string(JpkVariant), "</tns:WariantFormularza>");
    xml.line("  <tns:CelZlozenia>", purpose, "</tns:CelZlozenia>");
    xml.line("  <tns:DataWytworzeniaJPK>", JpkCreatedStamp, "</tns:DataWytworzeniaJPK>");
    xml.line("  <tns:DataOd>", in.dateFrom, "</tns:DataOd>");
    xml.line("  <tns:DataDo>", in.dateTo, "</tns:DataDo>");
    xml.line("  <tns:NazwaSystemu>", systemName, "</tns:NazwaSystemu>");
    xml.line("</tns:Naglowek>");
    xml.line("<tns:Podmiot1>");
    xml.line("<tns:NIP>", in.nipDigits, "</tns:NIP>");
    xml.line("<tns:PelnaNazwa>", companyName, "</tns:PelnaNazwa>");
    xml.line("</tns:Podmiot1>");

    // 4: the run state.
    PodatekNaleznySum = PodatekNaliczonySum = 0;
    SprzedazCtrlDue = ZakupCtrlDue = false;
    SprzedazCount = ZakupCount = 0;
    JpkSection = 1;

    // The year-parameter row of a year: ROZLNALICZ, or 100 (no proportion) with its warning when the year has
    // no row; a table that cannot be opened stops the run.
    const auto positionParamT = [&](const std::string& yearText) -> double {
      ParamT.close();
      const std::string folder = YearFolder(yearText);
      ParamT.setLocation(folder, "Paramqj.db");
      try {
        ParamT.open();
      } catch (const db::Error& e) {
        throw ParamTableMissing{Lines({e.what(), "", "Wystąpił poważny błąd.", "Brak lub uszkodzony zbiór Paramqj.db",
                                       "w lokalizacji : " + folder})};
      }
      if (ParamT.locate("ROK", db::Value(yearText))) return ParamT.field("ROZLNALICZ").asFloat();
      prompts.warning("Uwaga !", "Brak danych w zbiorze parametrów za :" + yearText);
      return 100.0;
    };

    // One read of a year's register: the posted documents strictly between the pass's group bounds whose VAT
    // register date lies in the period, by that date and number, as OpenJpkQueries selects them for JPK_VAT;
    // read forward, one row at a time, only the fields the files and the review rows take. A pass's group range
    // holds about half the year's headers: the table is read straight through (the unary "+" keeps SQLite off
    // the DOWOD index, whose order would cost one look-up of the row per header), as the books' file reads it.
    const auto readRegister = [&](double proportion) {
      db::ForwardQuery q(YearFolder(JpkYearText));
      q.setSql(std::string("SELECT ") + JpkVatRegisterColumns +
               " FROM Rejestrqj WHERE +DOWOD > :gfrom AND +DOWOD < :gto AND KSIEGN = 1 AND DATAR >= :od AND "
               "DATAR <= :do ORDER BY DATAR, DOWOD");
      q.bind(":gfrom", JpkGroupFrom);
      q.bind(":gto", JpkGroupTo);
      q.bind(":od", in.dateFrom);
      q.bind(":do", in.dateTo);
      q.open();
      WriteJpkVatRows(xml, csv, q, proportion, prompts);
    };

    // 5: the two passes.
    for (JpkSection = 1; JpkSection <= 2; ++JpkSection) {
      const bool sales = JpkSection == 1;
      JpkRowCount = 0;
      JpkGroupFrom = sales ? "10" : "20";
      JpkGroupTo = sales ? "20" : "30";
      if (!sales) CoefficientWarningOn = true;
      if (currentMonth >= 1 && currentMonth <= 3) {
        JpkYearText = std::to_string(currentYear - 1);
        if (sys::fileExists(sys::joinPath(YearFolder(JpkYearText), "Rejestrqj.db"))) {
          const double proportion = sales ? 100.0 : positionParamT(JpkYearText);
          readRegister(proportion);
          if (!sales) ParamT.close();
        }
      }
      JpkYearText = std::to_string(currentYear);
      const double proportion = positionParamT(JpkYearText);
      (sales ? SprzedazCtrlDue : ZakupCtrlDue) = true;
      readRegister(proportion);
      if (JpkRowCount == 0)
        prompts.warning(
            "Uwaga !",
            Lines({sales ? "Brak danych w rejestrze SPRZEDAŻY w okresie " : "Brak danych w rejestrze ZAKUPÓW w okresie ",
                   "od : " + in.dateFrom + "  do : " + in.dateTo, "", "Program pomija niezaksięgowane dowody.",
                   sales ? "- sprawdź czy wszystkie dowody grup 10 .. 14 - są zaksięgowane"
                         : "- sprawdź czy wszystkie dowody grup 20 .. 27 - są zaksięgowane",
                   "- zmień zakres dat od ... do."}));
    }
    JpkSection = 2;

    // 6: the closing line; both files are put in place together, after each was written out whole.
    xml.line("</tns:JPK>");
    csv.prepare();
    xml.prepare();
    csv.commit();
    xml.finish();
    JpkFileWritten = true;
  } catch (const ParamTableMissing& e) {
    failure = e.text;
  } catch (const db::Error& e) {
    failure = e.what();
  }
  dxMemKlienci.Clear();
  MemRejVAT.enableControls();
  if (MemRejVAT.isOpen()) MemRejVAT.first();

  if (!JpkFileWritten) {
    prompts.warning("Uwaga !", failure);
    return;
  }
  if (SprzedazCount + ZakupCount < 1) {
    prompts.warning("Uwaga !", Lines({"Brak danych w rejestrach w okresie ",
                                      "od : " + in.dateFrom + "  do : " + in.dateTo, "",
                                      "- Program pomija niezaksięgowane dowody",
                                      "- Sprawdź czy wszystkie dowody są zaksięgowane", "- Zmień zakres dat od ... do."}));
    return;
  }
  prompts.information("Utworzono plik " + JpkKind + "!",
                      Lines({"Lokalizacja : ", OutputFolder(), "", "Plik o nazwie :  ",
                             JpkKind + "_" + in.companySymbol + "_" + purpose + "_" + DateWithoutDashes(in.dateFrom) +
                                 "_" + DateWithoutDashes(in.dateTo) + ".xml",
                             "", "Zapamiętaj lokalizację i nazwę tego pliku.", "",
                             "Wczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0",
                             "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.", "",
                             "Prosimy o przesyłanie nam informacji o ewentualnych błędach po",
                             "weryfikacji w celu poprawienia funkcjonalności programu.", "",
                             "Aplikację Klient JPK 2.0 można pobrać korzystając z zakładki programu :",
                             "Pomoc -> Przydatne Linki -> MF JPK", "",
                             "Możliwe jest oczywiście korzystanie z innych aplikacji."}));
}

void JpkRun::WriteJpkVatRows(XmlLineWriter& xml, db::StagedFile& csv, db::ForwardQuery& q, double proportion,
                             const JpkPrompts& prompts) {
  JpkContractorYear.clear();
  const bool sales = JpkSection == 1;

  db::Dataset& rev = MemRejVAT;
  const int fGrupa = rev.fieldIndex("Grupa"), fLp = rev.fieldIndex("Lp"), fLpZ = rev.fieldIndex("LpZ"),
            fKod = rev.fieldIndex("Kodsprz"), fTyp = rev.fieldIndex("TypZak"), fDowod = rev.fieldIndex("RDOWOD"),
            fFakt = rev.fieldIndex("RFAKTZ"), fDatad = rev.fieldIndex("RDATAD"), fDatar = rev.fieldIndex("RDATAR"),
            fDataz = rev.fieldIndex("RDATAZ"), fTekst = rev.fieldIndex("RTEKST"), fSymbol = rev.fieldIndex("RSYMBOL"),
            fNip = rev.fieldIndex("RNIP"), fNazwa = rev.fieldIndex("RNAZWA"), fAdres = rev.fieldIndex("RADRES");
  int fK[51] = {};
  for (int k = 10; k <= 50; ++k)
    if (k <= 39 || k >= 43) fK[k] = rev.fieldIndex("K" + std::to_string(k));

  // The columns in the order of JpkVatRegisterColumns.
  enum : int { cDowod, cDatad, cDatar, cTekst, cFakt, cSymbol, cKod, cZw, c00, cN03, cV03, cN07, cV07, cN22, cV22,
               cSpN, cSpV, cTyp, cWylN, cWylV, cOpzN, cOpzV };
  const auto text = [&](int c) { return std::string(q.text(c)); };
  const auto amount = [&](int c) { return q.asFloat(c); };

  long long taxCents = CentsOf(sales ? PodatekNaleznySum : PodatekNaliczonySum);

  // The review row's first fields and the invoice-number check, shared by both kinds of row.
  const auto beginReview = [&](const std::string& dowod, const std::string& datad, const std::string& datar,
                               const std::string& invoice) {
    rev.append();
    rev.setField(fGrupa, JpkSection);
    rev.setField(sales ? fLp : fLpZ, JpkRowCount);
    rev.setField(fDowod, dowod);
    if (text::length(invoice) < 2) {
      rev.setField(fFakt, "BŁĄD");
      prompts.warning("Uwaga - błąd !",
                      Lines({"Błędny numer faktury : " + invoice, "Dowód księgowy : " + dowod, "Data dowodu  : " + datad,
                             "", MayBreak, "", "- Zakończ pracę tego modułu", "- Odszukaj ten dowód",
                             "- Zmień numer faktury ", Again}));
    } else {
      rev.setField(fFakt, invoice);
    }
    rev.setField(fDatad, datad);
    rev.setField(fDatar, datar);
    if (!sales) rev.setField(fDataz, datar);
    rev.setField(fTekst, q.text(cTekst));
  };
  // The contractor of the row: looked up, and shown in the review row as found.
  const auto contractor = [&](const std::string& datad) {
    ContractorSymbol = text(cSymbol);
    SettlementYearText = datad.substr(0, 4);
    LookupJpkContractor(ContractorSymbol, prompts);
    rev.setField(fSymbol, ContractorSymbol);
    rev.setField(fNip, JpkContractorId);
    rev.setField(fNazwa, JpkContractorName);
    rev.setField(fAdres, JpkContractorAddress);
  };

  while (q.next()) {
    const std::string dowod = text(cDowod);
    const std::string datad = text(cDatad);
    const std::string datar = text(cDatar);
    DocNumber = dowod;
    VatDate = datar;
    const int group = DocumentGroupOf(dowod);
    const std::string invoice = text(cFakt);

    if (sales && IsJpkVatSalesGroup(group)) {
      ++JpkRowCount;
      const std::string code = text(cKod);
      beginReview(dowod, datad, datar, invoice);
      rev.setField(fKod, code);
      xml.line("<tns:SprzedazWiersz>");
      xml.line("  <tns:LpSprzedazy>", std::to_string(JpkRowCount), "</tns:LpSprzedazy>");
      contractor(datad);
      const std::string number = NumberField(JpkContractorId), cname = Cleaned(JpkContractorName),
                        caddress = Cleaned(JpkContractorAddress), cinvoice = Cleaned(invoice);
      xml.line("  <tns:NrKontrahenta>", number, "</tns:NrKontrahenta>");
      xml.line("  <tns:NazwaKontrahenta>", cname, "</tns:NazwaKontrahenta>");
      xml.line("  <tns:AdresKontrahenta>", caddress, "</tns:AdresKontrahenta>");
      xml.line("  <tns:DowodSprzedazy>", cinvoice, "</tns:DowodSprzedazy>");
      xml.line("  <tns:DataWystawienia>", datad, "</tns:DataWystawienia>");
      CsvLine line;
      line.Set(13, std::to_string(JpkRowCount));
      line.Set(14, number);
      line.Set(15, cname);
      line.Set(16, caddress);
      line.Set(17, cinvoice);
      line.Set(18, datad);
      line.Set(19, datad);

      const double spN = amount(cSpN), spV = amount(cSpV);
      KValue k[40];
      const auto review = [&](int n, double x) { rev.setField(fK[n], x); };
      // K_10: the exempt net.
      const double zw = amount(cZw);
      k[10] = KValue::Amount(zw);
      if (!IsZero(zw)) review(10, k[10].Value());
      // K_11, K_12: supplies outside the country.
      if ((code == "DPK" || code == "DPKa") && !IsZero(spN)) {
        k[11] = KValue::Amount(spN);
        review(11, k[11].Value());
        if (code == "DPKa") {
          k[12] = KValue::Amount(spN);
          review(12, k[12].Value());
        } else {
          review(12, 0);
        }
      }
      // K_13, K_14: the 0% domestic supply, of which the refunds to travellers.
      if (code == "ZVP") {
        k[13] = k[14] = KValue::Amount(spN);
        review(13, k[13].Value());
        review(14, k[14].Value());
      } else {
        const double n00 = amount(c00);
        k[13] = KValue::Amount(n00);
        if (!IsZero(n00)) {
          review(13, k[13].Value());
          review(14, 0);
        }
      }
      // K_15 .. K_20: the three rates, each with its VAT in the output tax.
      const std::pair<int, int> rates[3] = {{cN03, cV03}, {cN07, cV07}, {cN22, cV22}};
      for (int r = 0; r < 3; ++r) {
        const double net = amount(rates[r].first), vat = amount(rates[r].second);
        const int e = 15 + 2 * r;
        k[e] = KValue::Amount(net);
        k[e + 1] = KValue::Amount(vat);
        taxCents += k[e + 1].cents;
        if (!IsZero(net)) {
          review(e, k[e].Value());
          review(e + 1, k[e + 1].Value());
        }
      }
      // K_21 .. K_39: the special transactions, each by its exact code.
      const auto net = [&](int e) {
        k[e] = KValue::Amount(spN);
        review(e, k[e].Value());
      };
      const auto pair = [&](int e) {
        net(e);
        k[e + 1] = KValue::Amount(spV);
        review(e + 1, k[e + 1].Value());
        taxCents += k[e + 1].cents;
      };
      const auto vatOnly = [&](int e, int sign) {
        k[e] = KValue::Amount(spV);
        review(e, k[e].Value());
        taxCents += sign * k[e].cents;
      };
      if (code == "WDT") net(21);
      else if (code == "EXP") net(22);
      else if (code == "WNT") pair(23);
      else if (code == "IMT") pair(25);
      else if (code == "IMP") pair(27);
      else if (code == "IMPa") pair(29);
      else if (code == "SOOT" || code == "SOOU") net(31);
      else if (code == "WTT") pair(32);
      else if (code == "DTUn") pair(34);
      else if (code == "SPIN") vatOnly(36, 1);
      else if (code == "ZWRK") vatOnly(37, 1);
      else if (code == "WNST") vatOnly(38, -1);
      else if (code == "WNPS") vatOnly(39, -1);

      for (int e = 10; e <= 39; ++e) {
        const std::string value = k[e].Text();
        xml.put(Tags().open[e]).put(value).put(Tags().close[e]).endLine();
        line.Set(20 + e - 10, value);
      }
      xml.line("</tns:SprzedazWiersz>");
      line.WriteTo(csv);
      rev.post();
    } else if (!sales && IsJpkVatPurchaseGroup(group)) {
      // 4.1: the amounts of the row.
      const std::string typeText = text(cTyp);
      int type = 0;
      if (!typeText.empty()) std::from_chars(typeText.data(), typeText.data() + typeText.size(), type);
      const bool correction = IsCorrectionPurchaseType(typeText);
      double n = 0, v = 0;
      if (correction) {
        v = amount(cWylV);
      } else {
        n = amount(cWylN) + amount(cOpzN);
        const double wylV = amount(cWylV), opzV = amount(cOpzV);
        if (group == 20 || group == 21 || group == 25)
          v = RoundAmount(-2, wylV + opzV * proportion / 100.0);
        else
          v = RoundAmount(-2, wylV + opzV);
        if (CoefficientWarningOn && proportion < 100.0 && type == 2 && prompts.question) {
          const bool ownDate = group == 22 || group == 23;
          const bool again = prompts.question(
              "Uwaga !",
              Lines({"Dowód księgowy : " + dowod, (ownDate ? "Data dowodu : " : "Data dowodu  : ") + datad,
                     "Typ zakupu = 2, dla którego nie uwzględnia się ",
                     "współczynnika proporcji = " + FormatAmountGrouped(proportion) + " % ", "",
                     "Sprawdź poprawność wyliczenia VAT.", MayBreak, "",
                     "Jeżeli te dane są poprawne to zignoruj ten komunikat lub", "- Zakończ pracę tego modułu",
                     "- Odszukaj ten dowód", "- Zmień na Typ zakupu =1 ",
                     "- Wprowadź kwotę netto aby dokonać ponownego wyliczenia VAT. ", Again, "",
                     "Tak- wyświetlaj ten komunikat ", "Nie- pomiń dalsze wyświetlanie tego komunikatu"}));
          if (!again) CoefficientWarningOn = false;
        }
      }
      // 4.2: a purchase without amounts in the register's four fields gives no row.
      if (IsZero(n + v)) continue;

      ++JpkRowCount;
      beginReview(dowod, datad, datar, invoice);
      rev.setField(fTyp, typeText);
      xml.line("<tns:ZakupWiersz>");
      xml.line("  <tns:LpZakupu>", std::to_string(JpkRowCount), "</tns:LpZakupu>");
      contractor(datad);
      const std::string number = NumberField(JpkContractorId), cname = Cleaned(JpkContractorName),
                        caddress = Cleaned(JpkContractorAddress), cinvoice = Cleaned(invoice);
      xml.line("  <tns:NrDostawcy>", number, "</tns:NrDostawcy>");
      xml.line("  <tns:NazwaDostawcy>", cname, "</tns:NazwaDostawcy>");
      xml.line("  <tns:AdresDostawcy>", caddress, "</tns:AdresDostawcy>");
      xml.line("  <tns:DowodZakupu>", cinvoice, "</tns:DowodZakupu>");
      xml.line("  <tns:DataZakupu>", datad, "</tns:DataZakupu>");
      xml.line("  <tns:DataWplywu>", datar, "</tns:DataWplywu>");
      CsvLine line;
      line.Set(52, std::to_string(JpkRowCount));
      line.Set(53, number);
      line.Set(54, cname);
      line.Set(55, caddress);
      line.Set(56, cinvoice);
      line.Set(57, datad);
      line.Set(58, datar);

      KValue k[51];
      const auto written = [&](int e, double x, bool toTax) {
        k[e] = KValue::Amount(x);
        rev.setField(fK[e], k[e].Value());
        if (toTax) taxCents += k[e].cents;
      };
      if (!correction) {
        if (group >= 25) {
          written(43, n, false);
          written(44, v, true);
        } else {
          written(45, n, false);
          written(46, v, true);
        }
      } else if (type == 7) {
        if (v <= 0) {
          written(49, v, true);
        } else {
          prompts.warning("Uwaga - błąd !",
                          Lines({"W polu 49 deklaracji VAT-7(17) należy wczytywać kwoty ujemne.", "",
                                 "Dowód księgowy : " + dowod, "występuje kwota korekty = " + FormatAmountGrouped(v),
                                 "Nie zostanie ona przeniesiona do pliku " + Kind, "", "- Zakończ pracę tego modułu",
                                 "- Odszukaj dowody z typem zakupu = 7", "- Popraw błędne zapisy w dowodach ",
                                 " (wpisz kwoty ujemne podatku VAT).", "", Again}));
        }
      } else if (v > 0.001) {
        written(type == 5 ? 47 : type == 6 ? 48 : 50, v, true);
      }
      for (int e = 43; e <= 50; ++e) {
        const std::string value = k[e].Text();
        xml.put(Tags().open[e]).put(value).put(Tags().close[e]).endLine();
        line.Set(59 + e - 43, value);
      }
      xml.line("</tns:ZakupWiersz>");
      line.WriteTo(csv);
      rev.post();
    }
  }

  if (sales)
    PodatekNaleznySum = FromCents(taxCents);
  else
    PodatekNaliczonySum = FromCents(taxCents);

  // 5: the control of the pass, after its last read and only when it wrote a row.
  const bool due = sales ? SprzedazCtrlDue : ZakupCtrlDue;
  if (due && JpkRowCount > 0) {
    CsvLine line;
    if (sales) {
      xml.line("<tns:SprzedazCtrl>");
      xml.line("  <tns:LiczbaWierszySprzedazy>", std::to_string(JpkRowCount), "</tns:LiczbaWierszySprzedazy>");
      xml.numberLine("  <tns:PodatekNalezny>", PodatekNaleznySum, "</tns:PodatekNalezny>");
      xml.line("</tns:SprzedazCtrl>");
      line.Set(50, std::to_string(JpkRowCount));
      line.Set(51, NumberText(PodatekNaleznySum));
      SprzedazCount = JpkRowCount;
      SummaryBoxes[0] = std::to_string(JpkRowCount);
      SummaryBoxes[1] = FormatAmountGrouped(PodatekNaleznySum);
    } else {
      xml.line("<tns:ZakupCtrl>");
      xml.line("  <tns:LiczbaWierszyZakupow>", std::to_string(JpkRowCount), "</tns:LiczbaWierszyZakupow>");
      xml.numberLine("  <tns:PodatekNaliczony>", PodatekNaliczonySum, "</tns:PodatekNaliczony>");
      xml.line("</tns:ZakupCtrl>");
      line.Set(67, std::to_string(JpkRowCount));
      line.Set(68, NumberText(PodatekNaliczonySum));
      ZakupCount = JpkRowCount;
      SummaryBoxes[2] = std::to_string(JpkRowCount);
      SummaryBoxes[3] = FormatAmountGrouped(PodatekNaliczonySum);
    }
    line.WriteTo(csv);
  }
  // 7: the contractor copy lives for one read.
  dxMemKlienci.Clear();
  JpkContractorYear.clear();
}
