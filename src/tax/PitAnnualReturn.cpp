#include "PitAnnualReturn.h"

#include <algorithm>
#include <charconv>

#include "Messages.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/host.h"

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
    else if (required.Complete()) OpenPitPdfForm(r, fileName);
    else ShowRequiredValues(r, fileName, required);
  }
  return check;
}
