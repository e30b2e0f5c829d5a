// The partner's annual income-tax return as XML for the ministry's interactive PDF forms of the data year 2018:
// PIT-36 (variant 26) from the scale window, PIT-36L (variant 15) from the flat-rate window, each with its PIT/B
// attachment that declares the partnership (for one partner, or for a partner among several). The file is
// written through the one XML line writer (xml/linewriter.h) into ProgramFolder + "Formularze/PIT/PIT-36/2018/"; it is
// not sent: the instructions tell the user how to import it into the PDF form, which is then opened.
//
// The four documents are line tables (AnnualPitLines): each line a fixed text, maybe a value in one of the
// value forms, and a fixed text after it; the document is broken into lines inside its tags, CR LF after every
// line. Every value is escaped, amounts are written to the grosz without exponent.
//
// The twelve monthly boxes take each record's amount to pay (J62DOZAPL) in the box of its own month (NRMC): a
// month without a record leaves its box 0 and moves no later month; records of one month (two partner keys
// sharing a NIP) add up in that month's box. The year's advance is the sum of all records.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PitMonth.h"
#include "RequiredValues.h"
#include "xml/linewriter.h"

namespace db {
class Dataset;
}

// The one year whose forms the program writes.
inline constexpr int AnnualPitDataYear = 2018;

// The scheme and host of the forms' namespaces (that of the common types of 2018-08-24), and the paths under it.
inline constexpr std::string_view AnnualPitNamespaceHost = "http://crd.gov.pl";
inline constexpr std::string_view Pit36NamespacePath = "/wzor/2018/12/12/6398/";
inline constexpr std::string_view Pit36LNamespacePath = "/wzor/2018/12/10/6351/";
inline constexpr std::string_view EtdNamespacePath = "/xml/schematy/dziedzinowe/mf/2018/08/24/eD/DefinicjeTypy/";
inline constexpr std::string_view PitB36v16NamespacePath = "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36/";
inline constexpr std::string_view PitB36v15NamespacePath = "/xml/schematy/dziedzinowe/mf/2017/12/07/eD/PITB36/";
inline constexpr std::string_view PitB36Lv16NamespacePath = "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36L/";

// The form of each window: the PDF form's file name (without ".pdf") and the tag the XML file is named with.
struct AnnualPitForm {
  const char* PdfFormName;    // "pit-36-26-_v1-0e" / "pit-36l-15-_v1-0e_2018"
  const char* AnnualFormTag;  // "PIT-36(26)" / "PIT-36L(15)"
};
const AnnualPitForm& AnnualPitFormOf(PitKind kind);

// The folder of the forms and of the written files: programFolder + "Formularze/PIT/PIT-36/2018/" (ends in
// "/"); the same folder without its last "/", as the instructions show it.
std::string AnnualPitFolder(const std::string& programFolder);
// The file's name without folder and extension: YearText + "_" + CompanySymbol + "_" + partner name + "_" +
// form tag ("2018_FIRMA_KOWALSKI  JAN_PIT-36(26)").
std::string AnnualPitFileName(const std::string& yearText, const std::string& companySymbol,
                              const std::string& partnerName, PitKind kind);

// The fields of the parameter record the return reads.
const std::vector<std::string>& AnnualPitParamFields();

// Everything the return is written from.
struct AnnualPitReturn {
  PitKind kind = PitKind::Pit5;
  std::string programFolder;  // ProgramFolder
  std::string yearText;       // YearText
  std::string companySymbol;  // CompanySymbol
  std::string partnerName;    // PitPartnerName
  int partnerCount = 1;       // PartnerCount: 1 the attachment for one partner, more for several
  std::string partnerCity;    // the partner's own town (PartnerCity), the town of the taxpayer's address
  std::map<std::string, std::string, std::less<>> params;  // AnnualPitParamFields of the parameter record
  std::array<double, 12> months{};                         // J62DOZAPL by month, January first
  double YearAdvanceSum = 0;                               // J62DOZAPL of all the partner's records
  // Of the partner's last record (in key order, normally December).
  double CALCE34ROK = 0, CALCZDRROK = 0, C19PRZYCH = 0, C20KOSZTY = 0;
  double PitShare = 0;                          // UDZIAL
  double CompanyRevenue = 0, CompanyCosts = 0;  // the company's, as the December load found them
};

// A partner's tax-advance record as the return reads it.
struct AnnualPitRecord {
  int NRMC = 0;
  double J62DOZAPL = 0;
};
// The monthly boxes and the year's sum of the records (records of a month outside 1..12 count in the sum only).
void FillAnnualPitMonths(AnnualPitReturn& r, const std::vector<AnnualPitRecord>& records);

// The return of the window's partner: the parameter record's fields, the partner's records of the month table
// (the rows whose K1NIP is the partner's NIP, in key order) with the computed fields of the last, the share and
// the company's revenue and costs of the unit state. The table's cursor is not moved.
AnnualPitReturn AnnualPitReturnOf(const PitSession& s, const PitUnitState& u, const std::string& programFolder,
                                  int partnerCount, const std::string& partnerCity);

// ---- the line tables ---------------------------------------------------------------------------------------------

// How a line's value is written.
enum class AnnualValueForm {
  None,    // a fixed line
  Text,    // as it stands (escaped)
  Digits,  // a NIP by its key: without blanks, "-" and a leading "PL" (text::nipKey)
  Amount,  // an amount, to the grosz, without exponent
  Number,  // a share in percent, without exponent
  Uri,     // the namespace host followed by `source`, a path
};

// One line: before + value + after. The value's source is a field of the parameter record or one of the
// return's own: "YearText", "Miejscowosc" (the taxpayer's town), "YearAdvanceSum", "CALCE34ROK", "CALCZDRROK",
// "C19PRZYCH", "C20KOSZTY", "PitShare", "CompanyRevenue", "CompanyCosts", "m1" .. "m12".
struct AnnualLine {
  const char* before;
  AnnualValueForm form = AnnualValueForm::None;
  const char* source = "";
  const char* after = "";
  const char* onlyWhen = "";  // a field of the parameter record: the line is left out when that field is empty
};

// The lines of the document of `kind` with its attachment for one partner or for several, in file order.
const std::vector<AnnualLine>& AnnualPitLines(PitKind kind, bool severalPartners);

// Writes the return into AnnualPitFolder(r.programFolder) + fileName + ".xml". The folder must exist; a file
// that cannot be written leaves an older file of that name as it was and gives the writer's error, naming it.
xml::XmlFileResult WriteAnnualPitXml(const AnnualPitReturn& r, const std::string& fileName);

// The values of the partner's data that the return's taxpayer part and tax office require (the PIT-36 with the
// taxpayer's address, the PIT-36L without), each checked as the file carries it and named by its box of the
// partner's data when it is empty or of a form the schema refuses (a tax-office code not in the ministry's list, a
// birth date that is no date, a country other than PL in the Polish address).
RequiredValues AnnualPitRequiredValues(const AnnualPitReturn& r);

// ---- the annual button and the instructions ---------------------------------------------------------------------

// The annual button's decision: write (December of the data year loaded) or the warning.
struct AnnualPitCheck {
  bool write = false;
  std::string caption, text;  // the warning when not
};
AnnualPitCheck CheckAnnualPit(int currentYear, int currentMonth, bool monthLoaded);

// The two information boxes shown after the file was written: where the form lies and how to import the file,
// then which positions to fill by hand and how to sign.
struct AnnualPitInstruction {
  std::string caption, text;
};
std::vector<AnnualPitInstruction> AnnualPitInstructions(const AnnualPitReturn& r, const std::string& fileName);

// The warning when the shell cannot open the chosen PDF form (named as chosen).
std::string AnnualPitOpenError(const std::string& chosen);
