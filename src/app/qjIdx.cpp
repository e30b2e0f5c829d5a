// The emergency re-index: the four main tables read, backed up and built again in the year folder, then the
// posting lines without a header.
#include "qjIdx.h"

#include "CompanyYear.h"
#include "MainTableCopy.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "qjTyp.h"

namespace {

db::Table& componentOf(const MainTable& table) {
  if (table.fileName == "Rejestrqj.db") return DM->NotyRejT;
  if (table.fileName == "Notyqj.db") return DM->NotyT;
  if (table.fileName == "Kontaqj.db") return DM->KontaT;
  return DM->KlienciT;
}

}  // namespace

TOBfkidxH::TOBfkidxH(QWidget* owner) : ModalForm("TOBfkidxH", owner) {}

void TOBfkidxH::FormCreate() {
  if (qj.OpenMode != 0) return;
  CopyPrompts prompts;
  prompts.warning = ShowWarning;
  prompts.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Warning);
  };
  const std::string yearFolder = YearFolderPath();
  for (const MainTable& table : ReindexTables()) {
    const ReadFailureText text =
        table.rows == MainTable::Rows::Contractors ? ReadFailureText::MainTable : ReadFailureText::MainTableWithRestart;
    const BuildResult built = CopyMainTable(componentOf(table), yearFolder, table, text, yearFolder, prompts);
    if (!built.created) {
      qj.CriticalDataFlag = true;
      ShowWarning("Uwaga !", built.errorText + "\r\rProblem podczas próby utworzenia zbioru : " + table.fileName);
    }
  }
  // The line looked at last and the counters of a header given stay for the new documents' numbering.
  const LineRepair repair = RepairLinesWithoutHeader(yearFolder, qj.OperatorSymbol, prompts);
  if (repair.DocNumber) qj.DocNumber = *repair.DocNumber;
  if (repair.DocDate) qj.DocDate = *repair.DocDate;
  if (repair.NrlpCounter) qj.NrlpCounter = *repair.NrlpCounter;
  if (repair.NrlpDataCounter) qj.NrlpDataCounter = *repair.NrlpDataCounter;
  ShowInformation("Informacja", "Indeksacja zbiorów zakończona.\rWczytaj ponownie dane roczne dla wybranej firmy.");
}

void CreateTOBfkidxH(QWidget* owner) { auto form = ui::create<TOBfkidxH>(owner); }
