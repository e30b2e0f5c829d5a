// "Import z programów": the keyed-text document import window. It shows what the import does, lets the user pick
// the company's "*_IMP.TXT" file and runs the import (KeyedTextImport.h) over the loaded year; the program-wide
// counters and values move as the import leaves them. The main window closes and re-opens the company-year
// afterwards, so that its datasets show the new rows.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/modalform.h"

class TOImportH : public ui::ModalForm {
 public:
  explicit TOImportH(QWidget* owner = nullptr);

  QPlainTextEdit* Memo1;
  QPushButton* ZrobImportBtn;
  QPushButton* BitBtn1;

 protected:
  void FormCreate() override;

 private:
  void ZrobImportBtnClick();
};

// The instructions the window shows.
extern const char* const KeyedImportInstructions;
