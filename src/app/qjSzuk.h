// The one-line text input of every subsystem: AskText shows the window TOSzukH "Szukaj" with a label, an edit
// with a key-filter mode, and the buttons "&Zapisz    " (OK, also Enter) and "&Anuluj     " (also Esc), and
// hands the typed text back in InputText with DialogAccepted. A cancelled input leaves InputText empty.
//
// Key-filter modes of the edit: 1 and 3 turn "," into "."; 2 also turns a..z into A..Z; 4 takes only digits and
// the letters A..Z / a..z (made capitals); 5 as 4 and "-"; 0 and others no filter.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string_view>

#include "ui/edit.h"
#include "ui/modalform.h"

class TOSzukH : public ui::ModalForm {
 public:
  explicit TOSzukH(QWidget* owner = nullptr);

  // The key filter of cxEdit1 for one of the modes above.
  void setKeyMode(int mode);
  // The window as wide as its title bar needs to show the whole caption, however narrow the edit.
  void fitCaption();

  ui::Edit* cxEdit1;
  QLabel* cxLabel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void FormClose() override;

 private:
  void CancelBtnClick();
};

// The key filter of an AskText mode.
ui::KeyFilter AskTextKeyFilter(int mode);

// Shows TOSzukH: window caption `caption`, the edit's label `label`, the edit `width` pixels wide (0: the
// window's own width), at most `maxLength` characters (0: no limit), holding `initial`. Results: InputText,
// DialogAccepted.
void AskText(int mode, std::string_view caption, std::string_view label, int width, int maxLength,
             std::string_view initial);
