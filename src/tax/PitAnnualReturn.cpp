#include "PitAnnualReturn.h"

#include <algorithm>
#include <charconv>

#include "CompanyYear.h"
#include "Messages.h"
#include "TaxSchemas.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/host.h"
#include "xml/schemacheck.h"

namespace {

int YearNumber(const std::string& yearText) {
  int y = 0;
  std::from_chars(yearText.data(), yearText.data() + yearText.size(), y);
  return y;
}

void OpenPitPdfForm(const AnnualPitReturn& r, const std::string& fileName) {
  for (const AnnualPitInstruction& box : AnnualPitInstructions(r, fileName)) ShowInformation(box.caption, box.text);
  ui::FileRequest request;
  request.defaultExtension = "pdf";
  request.filter = "Nazwa pliku|*.pdf";
  request.mustExist = true;
  const std::string folder = AnnualPitFolder(r.programFolder);
  request.folder = folder.substr(0, folder.size() - 1);
  request.fileName = std::string(AnnualPitFormOf(r.kind).PdfFormName) + ".pdf";
  // The chosen name is opened as it stands: on this file system another case names another file.
  if (const auto chosen = ui::host().openFileName(request); chosen && !ui::host().shellOpen(*chosen))
    ShowInformation("Uwaga !", AnnualPitOpenError(*chosen));
}

// A file written without values the form requires is not recommended for import: the boxes of the partner's data
// to fill are named instead of the instructions, and the PDF form is not opened.
void ShowRequiredValues(const AnnualPitReturn& r, const std::string& fileName, const RequiredValues& required) {
  const std::string tag = AnnualPitFormOf(r.kind).AnnualFormTag;
  std::string folder = AnnualPitFolder(r.programFolder);
  folder.pop_back();
  const std::string button = r.kind == PitKind::Pit5 ? "<E-Deklar.-PIT-36>" : "<E-Deklar.-PIT-36L>";
  ShowWarning(RequiredValuesCaption(tag),
              RequiredValuesText(required, folder, fileName + ".xml",
                                 "Ponownie otwórz okno zaliczek wspólnika\r- Kliknij " + button));
}

// The parts of the written return its shipped schema describes (the taxpayer and the tax office), checked before
// the file is called ready.
xml::SchemaVerdict CheckAnnualPitFile(const AnnualPitReturn& r, const std::string& fileName) {
  return xml::CheckFileParts(AnnualPitFolder(r.programFolder) + fileName + ".xml",
                             AnnualPitSchemaSet(SchemaFolderPath(), r.kind), AnnualPitSchemaParts(r.kind));
}

// A file the schema refuses, or that could not be checked, is not recommended for import either: the places refused
// and the boxes of the partner's data are named instead of the instructions, and the PDF form is not opened.
void ShowSchemaVerdict(const AnnualPitReturn& r, const std::string& fileName, const xml::SchemaVerdict& verdict) {
  const std::string tag = AnnualPitFormOf(r.kind).AnnualFormTag;
  std::string folder = AnnualPitFolder(r.programFolder);
  folder.pop_back();
  const std::string button = r.kind == PitKind::Pit5 ? "<E-Deklar.-PIT-36>" : "<E-Deklar.-PIT-36L>";
  if (verdict.refused())
    ShowWarning(xml::SchemaRefusalCaption(tag),
                xml::SchemaRefusalText(verdict, folder, fileName + ".xml", AnnualPitBoxLine,
                                       "Ponownie otwórz okno zaliczek wspólnika i kliknij " + button));
  else
    ShowWarning(xml::SchemaUncheckedCaption(tag), xml::SchemaUncheckedText(verdict, folder, fileName + ".xml"));
}

}  // namespace

AnnualPitCheck RunAnnualPitReturn(PitSession& s, PitUnitState& u) {
  u.AnnualDataYear = AnnualPitDataYear;
  const AnnualPitCheck check = CheckAnnualPit(YearNumber(s.in.yearText), s.period.CurrentMonth, u.MonthLoaded);
  if (check.write) {
    const AnnualPitForm& form = AnnualPitFormOf(s.kind);
    u.PdfFormName = form.PdfFormName;
    u.AnnualFormTag = form.AnnualFormTag;
    const AnnualPitReturn r = AnnualPitReturnOf(s, u, qj.ProgramFolder, std::max(qj.PartnerCount, 1), qj.PartnerCity);
    u.YearAdvanceSum = r.YearAdvanceSum;
    const std::string fileName = AnnualPitFileName(s.in.yearText, s.in.companySymbol, u.PitPartnerName, s.kind);
    // The forms' folder is made when missing; a folder that cannot be made fails the write, which names the file.
    sys::forceDirectories(AnnualPitFolder(qj.ProgramFolder));
    const xml::XmlFileResult written = WriteAnnualPitXml(r, fileName);
    const RequiredValues required = AnnualPitRequiredValues(r);
    if (!written.written) ShowWarning("Uwaga !", written.error);
    else if (!required.Complete()) ShowRequiredValues(r, fileName, required);
    else if (const xml::SchemaVerdict verdict = CheckAnnualPitFile(r, fileName); !verdict.valid())
      ShowSchemaVerdict(r, fileName, verdict);
    else OpenPitPdfForm(r, fileName);
  }
  return check;
}
