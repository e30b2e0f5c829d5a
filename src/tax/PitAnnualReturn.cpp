// The annual button of the partners' tax-advance windows (cxEDeklPIT36 / cxEDeklPIT36L), at the windows' edge:
// it reads the program folder, the number of partners and the partner's own town of the program-wide state,
// has the return written (AnnualPitXml.h), shows the instructions and opens the PDF form the user picks.
#include <algorithm>
#include <charconv>

#include "AnnualPitXml.h"
#include "Messages.h"
#include "PitForm.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/host.h"

namespace {

int YearNumber(const std::string& yearText) {
  int y = 0;
  std::from_chars(yearText.data(), yearText.data() + yearText.size(), y);
  return y;
}

}  // namespace

void TOPitForm::AnnualReturnClick() {
  Pit5Source.post();
  PitSession& s = *session_;
  PitUnitState& u = PitStateOf(kind());
  u.AnnualDataYear = AnnualPitDataYear;
  const AnnualPitCheck check = CheckAnnualPit(YearNumber(s.in.yearText), s.period.CurrentMonth, u.MonthLoaded);
  if (check.write) {
    const AnnualPitForm& form = AnnualPitFormOf(kind());
    u.PdfFormName = form.PdfFormName;
    u.AnnualFormTag = form.AnnualFormTag;
    const AnnualPitReturn r = AnnualPitReturnOf(s, u, qj.ProgramFolder, std::max(qj.PartnerCount, 1), qj.PartnerCity);
    u.YearAdvanceSum = r.YearAdvanceSum;
    const std::string fileName = AnnualPitFileName(s.in.yearText, s.in.companySymbol, u.PitPartnerName, kind());
    // The forms' folder is made when missing; a folder that cannot be made fails the write, which names the file.
    sys::forceDirectories(AnnualPitFolder(qj.ProgramFolder));
    const xml::XmlFileResult written = WriteAnnualPitXml(r, fileName);
    if (written.written) OpenPitPdfForm(r, fileName);
    else ShowWarning("Uwaga !", written.error);
  } else {
    cxEDeklPIT36->setEnabled(false);
    ShowWarning(check.caption, check.text);
  }
  ShowTab(0);
  FocusGrid();
}

void TOPitForm::OpenPitPdfForm(const AnnualPitReturn& r, const std::string& fileName) {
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
