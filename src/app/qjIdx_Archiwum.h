// The archive copy TOidxArchH: its creation writes a dated copy of the year's main tables into the company's
// folder ARCHIWUM/<year>/<today>, each table read by the route of the re-index and saved as a fresh backup in the
// year folder on the way. It is never shown. The folders are created always, the copy only when OpenMode is 0.
// The data module's table components stay pointed at the year folder (closed), so that the close of the year
// that follows applies the user's pending changes to the year and not to the archive.
#pragma once

#include <string>

#include "ui/modalform.h"

class TOidxArchH : public ui::ModalForm {
 public:
  explicit TOidxArchH(QWidget* owner = nullptr);

 protected:
  void FormCreate() override;
};

// The archive folder of the loaded year for today: CompanyFolder + "/ARCHIWUM/" + YearText + "/" + TodayText.
std::string ArchiveFolderPath();

// Creates the archive copy (it works while being created) and releases it; the entry CreateTOidxArchH.
void CreateTOidxArchH(QWidget* owner);
