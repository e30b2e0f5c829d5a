// "Import KONTRAHENTÓW", the reading window of contractor lists: the delimited-text reader with every quote
// removed, the separator from the first line only, lines of at most 255 characters and columns of 55, a message
// for a file of at most one line, and the four schemes of ImpKontrahSzabl.db. Esc does not close it.
//
// Its conversion ("&Wykonaj konwersję") turns every split record into a contractor row of the work table
// ImpKontrahRob.db by the field rules (imports::ConvertContractorRecord); the new work table replaces the old one
// when the conversion has ended. Its export ("&Eksportuj do kontrahentów", Enter in the result grid) adds every
// row whose symbol the register lacks, with the postal codes Miastau.db lacks, in one write
// (imports::ExportContractors): all of them or, after the message naming the table, none. It reports the count
// and closes. Existing contractors are never changed.
#pragma once

#include "DelimitedImportForm.h"
#include "db/table.h"

class TImpKontrahHO : public DelimitedImportForm {
 public:
  explicit TImpKontrahHO(QWidget* owner = nullptr);

  // The work table ImpKontrahRob.db, open after a conversion (the result grid shows it).
  db::Table ImpKontrahRobT;

  // The export; `fromButton`: the export button itself was pressed (the window closes even when blocked).
  void cxOKBtnClick(bool fromButton = true);

 protected:
  void Convert() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
