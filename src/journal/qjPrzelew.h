// The transfer order to a contractor, TOPrzelNewH "Polecenie przelewu". The contractor register saves the payee
// and the company in the parameter file Par_dll.XML and opens this window; the window loads that record into
// cdsDll, lets the user correct and complete it (the amount and the title are usually typed here) and prints
// the two-part order (frxReportPrzelewN, TransferPrintouts.h). Nothing is written back: the corrections last
// until the window closes. A missing parameter file ends the program (OpenParDll).
//
// Keys of the nine edits: Enter and Down move on as Tab does, Up moves back in the order payee name, payee
// address, payee account, amount, company account, company name, company address, title, title continued.
#pragma once

#include <QPushButton>
#include <optional>
#include <string_view>

#include "db/dataset.h"
#include "report/Value.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/modalform.h"

class QWidget;

namespace ui {
class KeyNavigation;
class LayoutGroup;
}  // namespace ui

class TOPrzelNewH : public ui::ModalForm {
 public:
  explicit TOPrzelNewH(QWidget* owner = nullptr);

  db::Dataset cdsDll;  // the parameter record, as loaded and corrected on screen
  ui::DataSource dsDll{&cdsDll};

  ui::LayoutGroup* GroupOdbiorca;       // "Dane odbiorcy"
  ui::DBEdit* cxEditANAZWA;             // NAZWAODB
  ui::DBEdit* cxEditAADRES;             // ADRESODB
  ui::DBMaskEdit* cxEditARACH;          // RACHODB
  ui::DBEdit* cxEditAKWOTA;             // KWOTA
  ui::LayoutGroup* GroupZleceniodawca;  // "Dane zleceniodawcy"
  ui::DBMaskEdit* cxEditURACH;          // RACHUNU
  ui::DBEdit* cxEditUNAZWA;             // NAZWAU
  ui::DBEdit* cxEditUADRES;             // ADRESU
  ui::DBEdit* cxEditTYTULEM;            // TYTULEM
  ui::DBEdit* cxEditTYTULEMCD;          // TYTULEMCD
  QPushButton* DrukujBtn;               // "&Drukuj"
  QPushButton* Anuluj;                  // "&Zakończ"

  // The printout's variables from the current values of cdsDll (names without regard to case).
  std::optional<report::Value> frxReportPrzelewNGetValue(std::string_view name) const;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void DrukujBtnClick();

  ui::KeyNavigation* keys_;
};

// The contractor register's entry: creates the window with `owner`, shows it modally unless its creation ended
// the program (no parameter file), and releases it. Nothing is read back.
void ShowTOPrzelNewH(QWidget* owner);
