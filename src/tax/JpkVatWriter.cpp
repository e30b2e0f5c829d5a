// The JPK_VAT writer: the registers of sales and purchases of the run's period as the XML file of the JPK_VAT(3)
// structure and, beside it, the CSV file of the same content in column blocks. Each pass (sales, then
// purchases) reads the previous year's register first when the period begins in January to March and that
// register exists, then the loaded year's, one forward pass over the posted documents each; every row goes to
// both files when it is complete. Beside the files the run fills the review table MemRejVAT and the four summary
// boxes, and names every data defect in a warning without stopping. This file holds the write (the two files'
// heads, the passes, the closing); the rows of a read are JpkVatRows.cpp, the contractor look-up JpkVatRun.cpp.
//
// What the files must carry to pass the ministry's verification, and how gaps are met:
//   - every K_ amount is written as its cents (RoundAmount(-2, x)) without an exponent, in both files; the
//     control sums are added up in whole cents from the amounts as written, by the schema's formulas
//     (PodatekNalezny = K_16 + K_18 + K_20 + K_24 + K_26 + K_28 + K_30 + K_33 + K_35 + K_36 + K_37 - K_38 - K_39,
//     PodatekNaliczony = K_44 + K_46 + K_47 + K_48 + K_49 + K_50), so the file's own elements add up to them;
//   - names, addresses and invoice numbers lose "&", double quotes and ";" and then go through the line
//     writer's escape; a text the clean-up leaves empty (or blank) is written "BRAK";
//   - the subject's NIP and full name come from the company data: a file without them is not called ready, its
//     closing message names their boxes (RequiredValues.h);
//   - the two files are put in place together at the end of a run, or neither: a year-parameter table that
//     cannot be opened, a register that cannot be read or a disk that refuses a file leaves both as they were;
//   - the XML file written whole, with rows and the company's data, is checked against the shipped official
//     schema before the files are called ready; a file it refuses stays in place with a warning that names where.
#include "JpkVatWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "BooksReader.h"
#include "JpkPrompts.h"
#include "JpkRun.h"
#include "JpkVatRows.h"
#include "JpkVatText.h"
#include "RequiredValues.h"
#include "TaxSchemas.h"
#include "Wfkproc.h"
#include "xml/linewriter.h"
#include "xml/schemacheck.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/stagedfile.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/polish.h"
#include "text/strings.h"

// ---- the write ----------------------------------------------------------------------------------------------------

namespace {

// Thrown inside the run when the year-parameter table cannot be opened: its warning is shown and nothing is put
// in place.
struct ParamTableMissing {
  std::string text;
};

// The month of a "YYYY-MM-DD" date; 0 when the text is too short to hold one.
int MonthOf(const std::string& date) {
  int month = 0;
  if (date.size() >= 7) std::from_chars(date.data() + 5, date.data() + 7, month);
  return month;
}

// What both files' heads name besides the run's own values.
struct JpkVatHead {
  const std::string& purpose;      // CelZlozenia
  const std::string& systemName;   // NazwaSystemu
  const std::string& companyName;  // PelnaNazwa, cleaned
};

// 1: the CSV file's column line and its three head lines (the form, the subject, an empty line).
void WriteCsvHead(db::StagedFile& csv, const JpkRun& run, const JpkVatHead& head) {
  const JpkRunInput& in = run.input();
  csv.buffer() += JpkVatCsvColumns;
  csv.buffer() += "\r\n";
  jpkvat::CsvLine form;
  form.Set(1, run.JpkKind);
  form.Set(2, run.JpkSystemCode);
  form.Set(3, run.JpkSchemaVersion);
  form.Set(4, std::to_string(run.JpkVariant));
  form.Set(5, head.purpose);
  form.Set(6, run.JpkCreatedStamp);
  form.Set(7, in.dateFrom);
  form.Set(8, in.dateTo);
  form.Set(9, head.systemName);
  form.WriteTo(csv);
  jpkvat::CsvLine subject;
  subject.Set(10, in.nipDigits);
  subject.Set(11, head.companyName);
  subject.WriteTo(csv);
  jpkvat::CsvLine().WriteTo(csv);
}

// 3: the XML file's head lines: the root element with its namespaces, Naglowek and Podmiot1.
void WriteXmlHead(xml::XmlLineWriter& xml, const JpkRun& run, const JpkVatHead& head) {
  const JpkRunInput& in = run.input();
  xml.line(xml::XmlDeclaration);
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
      .putText(run.JpkSystemCode)
      .put("\" wersjaSchemy=\"")
      .putText(run.JpkSchemaVersion)
      .put("\">")
      .putText(run.JpkKind)
      .put("</tns:KodFormularza>")
      .endLine();
  xml.line("  <tns:WariantFormularza>", std::to_string(run.JpkVariant), "</tns:WariantFormularza>");
  xml.line("  <tns:CelZlozenia>", head.purpose, "</tns:CelZlozenia>");
  xml.line("  <tns:DataWytworzeniaJPK>", run.JpkCreatedStamp, "</tns:DataWytworzeniaJPK>");
  xml.line("  <tns:DataOd>", in.dateFrom, "</tns:DataOd>");
  xml.line("  <tns:DataDo>", in.dateTo, "</tns:DataDo>");
  xml.line("  <tns:NazwaSystemu>", head.systemName, "</tns:NazwaSystemu>");
  xml.line("</tns:Naglowek>");
  xml.line("<tns:Podmiot1>");
  xml.line("<tns:NIP>", in.nipDigits, "</tns:NIP>");
  xml.line("<tns:PelnaNazwa>", head.companyName, "</tns:PelnaNazwa>");
  xml.line("</tns:Podmiot1>");
}

// The year-parameter row of a year positioned in ParamT: ROZLNALICZ, or 100 (no proportion) with its warning
// when the year has no row; a table that cannot be opened stops the run.
double PositionYearParameters(JpkRun& run, const std::string& yearText, const JpkPrompts& prompts) {
  db::Table& params = run.ParamT;
  params.close();
  const std::string folder = run.YearFolder(yearText);
  params.setLocation(folder, "Paramqj.db");
  try {
    params.open();
  } catch (const db::Error& e) {
    throw ParamTableMissing{text::messageLines(
        {e.what(), "", "Wystąpił poważny błąd.", "Brak lub uszkodzony zbiór Paramqj.db", "w lokalizacji : " + folder})};
  }
  if (params.locate("ROK", db::Value(yearText))) return params.field("ROZLNALICZ").asFloat();
  prompts.warning("Uwaga !", "Brak danych w zbiorze parametrów za :" + yearText);
  return 100.0;
}

// One read of a year's register: the posted documents strictly between the pass's group bounds whose VAT register
// date lies in the period, by that date and number, as OpenJpkQueries selects them for JPK_VAT; read forward, one
// row at a time, only the fields the files and the review rows take. A pass's group range holds about half the
// year's headers: the table is read straight through (the unary "+" keeps SQLite off the DOWOD index, whose order
// would cost one look-up of the row per header), as the books' file reads it.
void OpenRegisterRead(db::ForwardQuery& q, const JpkRun& run) {
  BooksSelection selection;
  selection.groups = {{run.JpkGroupFrom, run.JpkGroupTo, true}};
  selection.postedOnly = true;
  selection.registerDate = true;
  selection.dateFrom = run.input().dateFrom;
  selection.dateTo = run.input().dateTo;
  selection.order = BooksSelection::Order::DateNumber;
  selection.scan = true;
  q = BooksReader(run.YearFolder(run.JpkYearText)).headerFields(JpkVatRegisterColumns, selection);
  q.open();
}

// The warning of a pass that found no row in the period.
std::string EmptyRegisterText(bool sales, const JpkRunInput& in) {
  return text::messageLines(
      {sales ? "Brak danych w rejestrze SPRZEDAŻY w okresie " : "Brak danych w rejestrze ZAKUPÓW w okresie ",
       "od : " + in.dateFrom + "  do : " + in.dateTo, "", "Program pomija niezaksięgowane dowody.",
       sales ? "- sprawdź czy wszystkie dowody grup 10 .. 14 - są zaksięgowane"
             : "- sprawdź czy wszystkie dowody grup 20 .. 27 - są zaksięgowane",
       "- zmień zakres dat od ... do."});
}

// 4 and 5: the run state, then the two passes (sales, then purchases), each over the previous year's register
// first in January to March when it exists; `read(proportion)` reads the register of run.JpkYearText between the
// pass's group bounds.
template <class Read>
void RunPasses(JpkVatRun& vat, int currentYear, int currentMonth, const JpkPrompts& prompts, Read&& read) {
  JpkRun& run = vat.run();
  const JpkRunInput& in = run.input();
  vat.PodatekNaleznySum = vat.PodatekNaliczonySum = 0;
  vat.SprzedazCtrlDue = vat.ZakupCtrlDue = false;
  vat.SprzedazCount = vat.ZakupCount = 0;
  for (run.JpkSection = 1; run.JpkSection <= 2; ++run.JpkSection) {
    const bool sales = run.JpkSection == 1;
    run.JpkRowCount = 0;
    run.JpkGroupFrom = sales ? "10" : "20";
    run.JpkGroupTo = sales ? "20" : "30";
    if (!sales) vat.CoefficientWarningOn = true;
    if (currentMonth >= 1 && currentMonth <= 3) {
      run.JpkYearText = std::to_string(currentYear - 1);
      if (sys::fileExists(sys::joinPath(run.YearFolder(run.JpkYearText), "Rejestrqj.db"))) {
        read(sales ? 100.0 : PositionYearParameters(run, run.JpkYearText, prompts));
        if (!sales) run.ParamT.close();
      }
    }
    run.JpkYearText = std::to_string(currentYear);
    const double proportion = PositionYearParameters(run, run.JpkYearText, prompts);
    (sales ? vat.SprzedazCtrlDue : vat.ZakupCtrlDue) = true;
    read(proportion);
    if (run.JpkRowCount == 0) prompts.warning("Uwaga !", EmptyRegisterText(sales, in));
  }
  run.JpkSection = 2;
}

// The box that ends a run: the warning that stopped it; or the no-data warning of a run without rows, then for files
// the schema refuses the warning naming the boxes of the company data to fill, or where the official schema refuses
// the XML file, or that it could not be checked (`verdict`); or, for files with rows, where the files are.
void ShowJpkVatOutcome(const JpkVatRun& vat, const std::string& purpose, const std::string& failure,
                       const RequiredValues& required, const xml::SchemaVerdict& verdict, const JpkPrompts& prompts) {
  const JpkRun& run = vat.run();
  if (!run.JpkFileWritten) {
    prompts.warning("Uwaga !", failure);
    return;
  }
  const bool noData = vat.SprzedazCount + vat.ZakupCount < 1;
  if (noData) {
    const JpkRunInput& in = run.input();
    prompts.warning(
        "Uwaga !",
        text::messageLines({"Brak danych w rejestrach w okresie ", "od : " + in.dateFrom + "  do : " + in.dateTo, "",
                            "- Program pomija niezaksięgowane dowody", "- Sprawdź czy wszystkie dowody są zaksięgowane",
                            "- Zmień zakres dat od ... do."}));
  }
  const std::string name = run.FileNameFor(purpose, ".xml");
  const std::string again = "Ponownie uruchom funkcję generowania pliku " + run.JpkKind;
  if (!required.Complete()) {
    prompts.warning(RequiredValuesCaption(run.JpkKind), RequiredValuesText(required, run.OutputFolder(), name, again));
    return;
  }
  if (!JpkSchemaAdmitted(verdict, run.JpkKind, run.OutputFolder(), name, again, prompts)) return;
  if (!noData) prompts.information("Utworzono plik " + run.JpkKind + "!", JpkFileReadyText(run.OutputFolder(), name));
}

}  // namespace

void CompleteJpkVatPair(const std::string& xmlPath, const std::string& csvPath) {
  const std::string xmlTemporary = db::StagedFile::temporaryOf(xmlPath);
  const std::string csvTemporary = db::StagedFile::temporaryOf(csvPath);
  std::error_code ec;
  const auto isFile = [&ec](const std::string& path) { return std::filesystem::is_regular_file(path, ec); };
  if (isFile(xmlTemporary) && !std::filesystem::exists(csvTemporary, ec)) {
    // Killed between the renames: the new CSV is in place, its XML whole beside it.
    std::filesystem::rename(xmlTemporary, sys::resolvePath(xmlPath), ec);
    if (!ec) return;
  }
  for (const std::string& temporary : {xmlTemporary, csvTemporary})
    if (isFile(temporary)) std::filesystem::remove(temporary, ec);
}

void CompleteJpkVatPairs(const std::string& jpkFolder) {
  // The temporary files of a JPK_VAT run's pair: a name of the run's rule (JpkFileNameOf) with the XML's or the
  // CSV's extension and the ending of a staged file's temporary name.
  const std::string prefix = JpkFileNamePrefix(JpkKindVat);
  const std::string temporary(db::StagedFile::TemporaryEnding);
  const std::string endings[] = {std::string(JpkXmlExtension) + temporary, std::string(JpkCsvExtension) + temporary};
  std::vector<std::string> pairs;
  for (const std::string& name : sys::listFolder(jpkFolder)) {
    if (name.size() <= prefix.size() ||
        !text::equalNoCaseAscii(std::string_view(name).substr(0, prefix.size()), prefix))
      continue;
    for (const std::string& ending : endings) {
      if (name.size() <= ending.size() ||
          !text::equalNoCaseAscii(std::string_view(name).substr(name.size() - ending.size()), ending))
        continue;
      const std::string base = name.substr(0, name.size() - ending.size());
      if (std::find(pairs.begin(), pairs.end(), base) == pairs.end()) pairs.push_back(base);
    }
  }
  for (const std::string& base : pairs)
    CompleteJpkVatPair(sys::joinPath(jpkFolder, base + std::string(JpkXmlExtension)),
                       sys::joinPath(jpkFolder, base + std::string(JpkCsvExtension)));
}

void WriteJpkVatHeader(JpkVatRun& vat, const JpkPrompts& prompts) {
  JpkRun& run = vat.run();
  const JpkRunInput& in = run.input();
  const std::string purpose = std::to_string(run.JpkPurposeNo);
  run.JpkFileName = sys::joinPath(run.OutputFolder(), run.FileNameFor(purpose, JpkXmlExtension));
  const std::string csvPath = sys::joinPath(run.OutputFolder(), run.FileNameFor(purpose, JpkCsvExtension));
  CompleteJpkVatPair(run.JpkFileName, csvPath);
  run.JpkFileWritten = false;
  run.SummaryBoxes = {};
  vat.ForgetMissingContractorYears();

  const int currentYear = in.currentYear > 0 ? in.currentYear : std::atoi(in.dateFrom.substr(0, 4).c_str());
  const std::string companyName = jpkvat::Cleaned(run.CompanyName());
  const std::string systemName = "Brovik " + run.JpkSourceProgram;
  // The subject's NIP and full name come from the company data.
  RequiredValues required;
  required.Nip(in.nipDigits, valueboxes::CompanyNip);
  required.Text(DropChars(run.CompanyName(), "&", "\"", ";"), valueboxes::CompanyName);

  std::string failure;
  // The XML file is checked against its schema while it is written, on a thread of its own.
  xml::SchemaVerdict verdict;
  run.MemRejVAT.disableControls();
  try {
    const JpkVatHead head{purpose, systemName, companyName};
    db::StagedFile csv(csvPath);
    WriteCsvHead(csv, run, head);
    xml::XmlLineWriter xml(run.JpkFileName);
    xml.checkAgainst(JpkVatSchemaSet(in.schemaFolder));
    WriteXmlHead(xml, run, head);

    RunPasses(vat, currentYear, MonthOf(in.dateFrom), prompts, [&](double proportion) {
      db::ForwardQuery q(run.YearFolder(run.JpkYearText));
      OpenRegisterRead(q, run);
      WriteJpkVatRows(vat, xml, csv, q, proportion, prompts);
    });

    // 6: the closing line; both files are put in place after each was written out whole, the XML last (see
    // CompleteJpkVatPair for a run killed between the two).
    xml.line("</tns:JPK>");
    csv.prepare();
    xml.prepare();
    csv.commit();
    xml.finish();
    run.JpkFileWritten = true;
    verdict = xml.checked();
  } catch (const ParamTableMissing& e) {
    failure = e.text;
  } catch (const db::Error& e) {
    failure = e.what();
  }
  vat.dxMemKlienci.Clear();
  run.MemRejVAT.enableControls();
  if (run.MemRejVAT.isOpen()) run.MemRejVAT.first();
  // Files written whole with the company's data are called ready only once the official schema admits the XML
  // file; a file without rows, which the schema admits, gets the no-data warning alone.
  using State = JpkRun::FileState;
  if (!run.JpkFileWritten)
    run.JpkFileState = State::NotWritten;
  else if (!required.Complete())
    run.JpkFileState = State::Incomplete;
  else if (verdict.refused())
    run.JpkFileState = State::Refused;
  else if (!verdict.valid())
    run.JpkFileState = State::Unchecked;
  else
    run.JpkFileState = vat.SprzedazCount + vat.ZakupCount < 1 ? State::Empty : State::Ready;
  ShowJpkVatOutcome(vat, purpose, failure, required, verdict, prompts);
}
