// The archive copy: nine tables of the year read, backed up in the year folder and built again in the dated
// archive folder.
#include "qjIdx_Archiwum.h"

#include "CompanyYear.h"
#include "MainTableCopy.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

// Picks the data module's component through which a table is read. The last return takes every
// name not tested above, so a table added to ArchiveTables needs its own branch here, or it would
// be handled through Dok_wewnT.
db::Table& archiveComponentOf(const MainTable& table) {
  const std::string& f = table.fileName;
  if (f == "Rejestrqj.db") return DM->NotyRejT;
  if (f == "Notyqj.db") return DM->NotyT;
  if (f == "Kontaqj.db") return DM->KontaT;
  if (f == "Klienciqj.db") return DM->KlienciT;
  if (f == "Fakt_kontrahn.db") return DM->Fakt_kontrahT;
  if (f == "Transroz.db") return DM->TransRozT;
  if (f == "Rozlicz.db") return DM->RozliczT;
  if (f == "NrRejMc.db") return DM->NrRejMcT;
  return DM->Dok_wewnT;
}

}  // namespace

// The path has one folder per day, so a second archive made on the same day goes to the same
// place. FormCreate builds the two outer levels from the same parts; a change to the layout must
// be made in both.
std::string ArchiveFolderPath() { return qj.CompanyFolder + "/ARCHIWUM/" + qj.YearText + "/" + qj.TodayText; }

TOidxArchH::TOidxArchH(QWidget* owner) : ModalForm("TOidxArchH", owner) {}

void TOidxArchH::FormCreate() {
  const std::string archive = ArchiveFolderPath();
  // The folders are made from the outside in and before OpenMode is looked at, so they exist even
  // when no copy is asked for.
  sys::forceDirectories(qj.CompanyFolder + "/ARCHIWUM");
  sys::forceDirectories(qj.CompanyFolder + "/ARCHIWUM/" + qj.YearText);
  sys::forceDirectories(archive);
  if (qj.OpenMode != 0) return;

  // Only the warning is filled in; the yes/no question that the re-index supplies stays unset
  // here.
  CopyPrompts prompts;
  prompts.warning = ShowWarning;
  const std::string yearFolder = YearFolderPath();
  for (const MainTable& table : ArchiveTables()) {
    // These three tables may be absent from a year and are then left out before CopyMainTable is
    // called. Any other table goes to CopyMainTable whether its file exists or not.
    const bool settlement = table.fileName == "Transroz.db" || table.fileName == "Rozlicz.db";
    const bool counters = table.fileName == "NrRejMc.db";
    if ((settlement || counters) && !sys::fileExists(sys::joinPath(yearFolder, table.fileName))) {
      // Missing settlement tables are reported, each with its own sentence; a missing NrRejMc.db
      // is passed over silently.
      if (settlement)
        ShowWarning("Uwaga !", "Brak zbioru " + table.fileName + "\r" +
                                   (table.fileName == "Transroz.db"
                                        ? "Nie przeniesiono transakcji rozrachunków do archiwum."
                                        : "Nie przeniesiono rozliczeń transakcji rozrachunków do archiwum."));
      continue;
    }
    // The year folder is the source and the archive the target, whereas the re-index passes the
    // year folder for both. The component goes in with the table's description, so the two must
    // belong to the same file.
    const BuildResult built =
        CopyMainTable(archiveComponentOf(table), yearFolder, table,
                      counters ? ReadFailureText::OtherTable : ReadFailureText::MainTable, archive, prompts);
    // A table that could not be built is reported by name and the loop goes on with the next one.
    if (!built.created)
      ShowWarning("Uwaga !", built.errorText + "\r\rProblem podczas próby utworzenia zbioru : " + table.fileName);
  }
  ShowInformation("Informacja", "Archiwizacja zbiorów zakończona.\r\rZbiory zapisano w folderze :\r" + archive +
                                    "\r\rW sytuacji awaryjnej należy zakończyć pracę programu a następnie \r"
                                    "skopiować wszystkie pliki z tej lokalizacji do folderu rocznego :\r\r" +
                                    yearFolder);
}

void CreateTOidxArchH(QWidget* owner) { auto form = ui::create<TOidxArchH>(owner); }
