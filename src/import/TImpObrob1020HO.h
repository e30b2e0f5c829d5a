// The reading window of sales (document group 10) and purchase (group 20) invoice lists: the delimited-text
// reader with every quote removed, the separator from the first line only, a message for a file of at most one
// line, and the five schemes of Imp10_szabl.db or Imp20_szabl.db by DocGroup. When shown, its caption and the
// invoice-number combo's caption name the group; Esc does not close it.
//
// Its conversion ("&Wykonaj konwersję") turns every split record into an invoice row of the work table
// Imp1020_rob.db by the field rules (imports::ConvertInvoiceRecord). A date that is no calendar day, an amount the
// one amount reader refuses, or a line longer than the list keeps, refuses the file: the message names the file,
// the line and the field, the conversion stops, nothing of the file is stored (the new work table replaces the
// old one only when the conversion has ended) and the export stays disabled until a conversion succeeds.
//
// Its export ("&Eksportuj do listy dok.", Enter or a double click in the work grid) makes the staging list
// Imp1020.db anew from the rows with an issue date and adds the contractors and postal codes they name and the
// books lack, in one write (imports::ExportInvoices): all of it or, after the message naming the table, none.
// The window then closes. A click on the work grid's navigator blocks the export until the next mouse press in
// the work grid.
#pragma once

#include "DelimitedImportForm.h"
#include "db/table.h"

class TImpObrob1020HO : public DelimitedImportForm {
 public:
  // Reads DocGroup (10 or 20) when it is created.
  explicit TImpObrob1020HO(QWidget* owner = nullptr);

  // The work table Imp1020_rob.db, open after a conversion (the work grid shows it).
  db::Table ImpRobT;

  void cxOKBtnClick();

 protected:
  void FormShow() override;
  void Convert() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int group_;
};
