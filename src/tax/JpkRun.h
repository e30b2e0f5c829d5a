// The audit-file run: everything the audit-file window TJPK_KR_O holds between its opening and its close, as a
// plain object without widgets. The window makes one run when it opens, with the period, the company and the
// folders as arguments (JpkRunInput); the run keeps the window state the writers of JPK_KR and JPK_VAT read and
// fill (the form's codes, the purpose number, the creation stamp, the file name, the counters of the sections),
// the parameter record cdsDll, the JPK_VAT query over the year's register (OpenJpkQueries), the summary of the
// last JPK_KR file (whose input, writer and summary are JpkKrInput.h and JpkKrWriter.h) and the two review tables
// MemRejKR and MemRejVAT that the window's grids show. The writers take the run as their argument: JPK_KR in
// JpkKrRun.h, JPK_VAT in JpkVatWriter.h (through a JpkVatRun for one write, JpkVatRun.h, with the state only that
// write uses); how they talk to the user, JpkPrompts, is JpkPrompts.h.
//
// The kinds of audit file by JpkMode:
//
//   mode  JpkKind   JpkSystemCode  JpkSchemaVersion  JpkVariant  purpose number preset  admitted
//   1     JPK_VAT   JPK_VAT (3)    1-1               3           0 (first submission)   0..255
//   3     JPK_KR    JPK_KR (1)     1-0               1           1 (first submission)   1 only
//
// The JPK_KR(1) schema admits the one purpose number 1; the window's counter ranges over 0..255 for both kinds,
// so a JPK_KR run refuses any other number before anything is written (JpkPurposeAccepted).
//
// File names (JpkFileNameOf): "JPK_KR_" or "JPK_VAT_", the company symbol, "_", the purpose number, "_", the two
// dates of the period without "-", and ".xml" (JPK_VAT writes the same name with ".csv" beside it), in the
// folder JPK of the -PARAM- folder.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JpkKrWriter.h"
#include "JpkPrompts.h"
#include "db/dataset.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/table.h"
#include "text/dates.h"

// The two kinds of audit file, by their JpkMode.
inline constexpr int JpkModeVat = 1;
inline constexpr int JpkModeKr = 3;

// The range of the window's purpose-number counter.
inline constexpr int JpkCounterMin = 0;
inline constexpr int JpkCounterMax = 255;

// The folder of the audit files inside the -PARAM- folder.
inline constexpr const char* JpkFolderName = "JPK";

// The kinds' names (JpkKind), the first part of their files' names.
inline constexpr std::string_view JpkKindKr = "JPK_KR";
inline constexpr std::string_view JpkKindVat = "JPK_VAT";
// The extension of an audit file, and that of the CSV file JPK_VAT writes beside its XML.
inline constexpr std::string_view JpkXmlExtension = ".xml";
inline constexpr std::string_view JpkCsvExtension = ".csv";

// What a run is given: the opener's period and the loaded company.
struct JpkRunInput {
  int mode = JpkModeVat;      // JpkMode: 1 JPK_VAT, 3 JPK_KR
  std::string dateFrom;       // DateFrom, "YYYY-MM-DD"
  std::string dateTo;         // DateTo
  std::string companySymbol;  // CompanySymbol
  std::string companyFolder;  // CompanyFolder, without a closing "/"
  std::string paramFolder;    // the -PARAM- folder, without a closing "/"
  // What the JPK_KR file reads of the loaded company besides the parameter record.
  int currentYear = 0;            // CurrentYear: the year folder of the queries (0: the year of dateFrom)
  std::string nipDigits;          // NipDigits: the company NIP without "-" and blanks
  std::string receivablesPrefix;  // ReceivablesPrefix and PayablesPrefix: the settlement accounts' prefixes
  std::string payablesPrefix;
};

// One field of a review table with the caption of its grid column (empty: the field's name).
struct JpkReviewField {
  db::FieldDef def;
  const char* caption;
  bool footerSum;  // the grid's footer sums the column
};

// The fields of MemRejKR, in their order: the rows of the three sections (Grupa 1 ZOiS, 2 Dziennik,
// 3 KontoZapis) share the table and each fills only its own fields.
const std::vector<JpkReviewField>& MemRejKRFields();
// The fields of MemRejVAT, in their order.
const std::vector<JpkReviewField>& MemRejVATFields();

// The display mask of the review tables' amounts and that of their footer sums.
inline constexpr const char* JpkAmountFormat = "# ### ### ##0.00";
inline constexpr const char* JpkFooterFormat = "# ### ##0.00";

// Makes `table` an empty memory table of MemRejKR's or MemRejVAT's fields, with the amounts' display mask.
void CreateMemRejKR(db::Dataset& table);
void CreateMemRejVAT(db::Dataset& table);

// The file name of an audit file: kind + "_" + company + "_" + number + "_" + from + "_" + to + extension, the
// dates without "-" ("JPK_KR", "FIRMA", "1", "2019-01-01", "2019-03-31", ".xml" give
// "JPK_KR_FIRMA_1_20190101_20190331.xml"). `number` is the purpose number, or "X" in the window's preview.
std::string JpkFileNameOf(std::string_view kind, std::string_view company, std::string_view number,
                          std::string_view dateFrom, std::string_view dateTo, std::string_view extension);
// What every file name of a kind begins with: kind + "_".
std::string JpkFileNamePrefix(std::string_view kind);

// The creation stamp of the file: the moment as YYYY-MM-DDThh:mm:ss.
std::string JpkCreatedStampOf(const text::DateTime& moment);

// The period's end lies after the creation stamp, compared as plain texts (an end equal to today's date is a
// prefix of the stamp and so not after it).
bool JpkDateToAfterStamp(std::string_view dateTo, std::string_view stamp);

// The caption and text of the notice for an end of the period after the creation stamp. The file is made all
// the same (the schema admits it, and a file made before the period ends serves to check the registers): the
// text says so, with the dates in the short form the user reads, and asks for the file again once the period
// has ended.
inline constexpr const char* JpkDateWarningCaption = "Uwaga !";
std::string JpkDateWarningText(std::string_view dateTo, std::string_view stamp);

// What the review grid shows over its empty table before "&Wykonaj" has made a file (after it, an empty table
// is an empty register: "< Brak danych >").
inline constexpr const char* JpkNotMadeYetText =
    "< Plik JPK nie został jeszcze utworzony : kliknij <Utwórz plik>, a następnie <Wykonaj> >";

// The purpose number fits the kind's schema: JPK_KR admits 1 only, JPK_VAT the whole counter.
bool JpkPurposeAccepted(int mode, int purposeNo);

// The warning "Uwaga !" of a JPK_KR purpose number other than 1.
inline constexpr const char* JpkKrPurposeRefusedText = "Plik JPK_KR(1) przyjmuje tylko numer celu złożenia 1.";

// The notice "Uwaga - nadpisanie pliku !" before an existing file of the same name is overwritten; `location` is
// the folder as the user is shown it.
std::string JpkOverwriteNoticeText(std::string_view location, std::string_view fileName);

// The information "Utworzono plik JPK_KR!" / "Utworzono plik JPK_VAT!" of a file that is ready: where it lies
// (`location`, the folder as the user is shown it), its name, and how to verify, sign and send it.
std::string JpkFileReadyText(std::string_view location, std::string_view fileName);

class JpkRun {
 public:
  // The run of `input.mode` (1 or 3; anything else is a programming error: std::invalid_argument), with the
  // kind's values and its preset purpose number; the review tables are created empty.
  explicit JpkRun(JpkRunInput input);
  ~JpkRun();
  JpkRun(const JpkRun&) = delete;
  JpkRun& operator=(const JpkRun&) = delete;

  const JpkRunInput& input() const { return input_; }
  int mode() const { return input_.mode; }
  bool isKr() const { return input_.mode == JpkModeKr; }

  // ---- the window state the writers read and fill ----------------------------------------------------------
  std::string JpkKind;           // "JPK_KR" / "JPK_VAT": KodFormularza, the first part of the file name
  std::string JpkSystemCode;     // "JPK_KR (1)" / "JPK_VAT (3)": kodSystemowy
  std::string JpkSchemaVersion;  // "1-0" / "1-1": wersjaSchemy
  int JpkVariant = 0;            // 1 / 3: WariantFormularza
  int JpkPurposeNo = 0;          // CelZlozenia
  std::string JpkCreatedStamp;   // DataWytworzeniaJPK, YYYY-MM-DDThh:mm:ss
  std::string JpkFileName;       // the audit file's name (the writers make it the full path)
  std::string JpkSourceProgram;  // Zprogramu of the parameter record
  std::string JpkFolderSuffix;   // Rozsz of the parameter record, appended to a year folder's name
  std::string JpkYearText, JpkGroupFrom, JpkGroupTo;  // the year and the group range the writers read
  int JpkSection = 0;                                 // the last file section written (Grupa of the review rows)
  int ZoisCount = 0, JpkRowCount = 0, KontoZapisCount = 0;
  double DziennikAmountSum = 0;
  // The six summary boxes cxCalcEdit1..cxCalcEdit6 as the writers fill them (texts as shown).
  std::array<std::string, 6> SummaryBoxes;
  // The DOWOD of the last document or posting line written (the window hands it on as DocNumber).
  std::string DocNumber;
  // Whether the last writer's run put its file in place.
  bool JpkFileWritten = false;

  // The working values of the last JPK_VAT register row read (the window hands them on to the program-wide state).
  std::string VatDate, ContractorSymbol, SettlementYearText;

  // ---- datasets -------------------------------------------------------------------------------------------
  // The parameter record Par_dll.XML, loaded by the window (ParDll.h: LoadParDll).
  db::Dataset cdsDll;
  // The posted headers of the period between the group bounds (OpenJpkQueries).
  db::Query QryRej;
  // The year parameters for the JPK_VAT writer.
  db::Table ParamT;
  // The review rows of a JPK_KR and of a JPK_VAT run.
  db::Dataset MemRejKR;
  db::Dataset MemRejVAT;

  // ---- opening ----------------------------------------------------------------------------------------------
  // JpkSourceProgram := Zprogramu and JpkFolderSuffix := Rozsz of the loaded cdsDll.
  void TakeParameterRecord();
  // JpkCreatedStamp from the moment.
  void StampCreation(const text::DateTime& moment);
  // The period's end lies after the creation stamp (the warning of the opening).
  bool DateToAfterStamp() const { return JpkDateToAfterStamp(input_.dateTo, JpkCreatedStamp); }
  // NAZWAU of the parameter record.
  std::string CompanyName() const;

  // ---- texts of the window ----------------------------------------------------------------------------------
  // "  JPK_KR za okres od: " + DateFrom + "  do: " + DateTo + "  dla: " + CompanySymbol + "  " + NAZWAU (JPK_VAT
  // alike).
  std::string WindowCaption() const;
  // The number the counter starts from on "&Utwórz plik" (the first submission) and what the numbers mean.
  int PresetPurposeNo() const { return isKr() ? 1 : 0; }
  std::string CounterDescription() const;

  // ---- names ------------------------------------------------------------------------------------------------
  // The -PARAM- folder's JPK folder.
  std::string OutputFolder() const;
  // The file name of purpose number `number` ("X" for the preview) with the extension.
  std::string FileNameFor(std::string_view number, std::string_view extension) const;
  // The window's preview of the file names before a number is chosen.
  std::string FileNamePreview() const;
  // The preview label after a number was chosen: the ".xml" name, for JPK_VAT with "   oraz   " and the ".csv".
  std::string FileNameLabel() const;
  // The folder of year `yearText` with the parameter record's suffix: CompanyFolder + "/" + yearText + Rozsz.
  std::string YearFolder(std::string_view yearText) const;

  // ---- the queries ------------------------------------------------------------------------------------------
  // Builds and opens QryRej over Rejestrqj.db of YearFolder(yearText) (closed first when open): every field of
  // the posted headers (KSIEGN = 1) whose DOWOD lies strictly between groupFrom and groupTo as texts, by DATAR in
  // the period ordered by DATAR, DOWOD (the JPK_VAT registers' read; JPK_KR reads through JpkKrInput).
  // db::Error when a table cannot be read.
  void OpenJpkQueries(const std::string& yearText, const std::string& groupFrom, const std::string& groupTo);

  // ---- the run ------------------------------------------------------------------------------------------------
  // The review table of the kind (MemRejKR or MemRejVAT).
  db::Dataset& ReviewTable() { return isKr() ? MemRejKR : MemRejVAT; }
  // Empties the kind's review table and the summary boxes before a writer runs.
  void EmptyReviewTable();
  // The writers of the two kinds (JpkKrRun.h: WriteJpkKrHeader and FillKrReview; JpkVatWriter.h:
  // WriteJpkVatHeader of a JpkVatRun) write their file(s), fill the summary boxes and leave the file's name, whether it
  // was put in place and the last document's number here; JPK_VAT fills its review table as it goes, JPK_KR leaves
  // its review to FillKrReview.

  // The summary of the last JPK_KR run, kept by its writer.
  const JpkSummary& KrSummary() const { return krSummary_; }
  void TakeKrSummary(JpkSummary summary) { krSummary_ = std::move(summary); }

  // Closes cdsDll, ParamT, the review tables and the query where open.
  void Close();

 private:
  JpkSummary krSummary_;

  JpkRunInput input_;
};
