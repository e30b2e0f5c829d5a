// The tax-office payment of a partner's income-tax advance, TOPrzelUSH ("Przelew PIT-5" or "Przelew PIT-5L").
// The partners' tax flow of the main window rewrites the parameter file Par_dll.XML with the company's and its
// tax offices' data and opens this window when the tax due TransferAmount is above 0, with PrintCode 205
// (progressive scale) or 206 (flat rate). The window fills the in-memory entry record dxMemPrzel
// (TransferForms.h), lets the user correct every field, choose a transfer ("P") or a cash payment at a bank
// ("W"), and prints the two-part payment order (frxRepPrzelewUS, TransferPrintouts.h). Nothing outlives the
// window: the entry record is in memory and the parameter file is only read. A missing parameter file ends the
// program (OpenParDll).
//
// Keys: Enter and Down move on as Tab does (the lists only while closed); Up moves back in the order office
// name, office address, office account, amount, payer account, payer name, payer address, payer NIP, identifier
// type, year, period type, month, form symbol, identification, passing over the payer account while it is
// disabled. The year box takes only digits, the NIP box digits and "-", the amount box digits, "," and "-"; the
// three lists ignore typing and Delete.
#pragma once

#include <QPushButton>
#include <optional>
#include <string_view>

#include "TransferForms.h"
#include "db/dataset.h"
#include "report/Value.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/modalform.h"
#include "ui/radiogroup.h"

class QWidget;

namespace ui {
class KeyNavigation;
}

class TOPrzelUSH : public ui::ModalForm {
 public:
  explicit TOPrzelUSH(QWidget* owner = nullptr);

  db::Dataset cdsDll;      // the parameter record, only read
  db::Dataset dxMemPrzel;  // the entry record, the printout's frxDBPrzelVT
  ui::DataSource dsPrzel{&dxMemPrzel};

  ui::DBEdit* cxEditANAZWA;        // 1. NAZWAURZSK
  ui::DBEdit* cxEditAADRES;        // 2. ADRESURZSK
  ui::DBMaskEdit* cxEditARACH;     // 3. RACHURZSK
  ui::RadioGroup* cxRadioGroup1;   // 4. "W" cash payment, "P" transfer
  ui::DBEdit* cxEditKWOTA;         // 5. KWOTARZEL
  ui::DBMaskEdit* cxEditRACHZLEC;  // 6. RACHZLEC, only for a transfer
  ui::DBEdit* cxEditNAZWAZLEC;     // 7-8. NAZWAZLEC
  ui::DBEdit* cxEditADRESZLEC;     //      ADRESZLEC
  ui::DBEdit* cxEditNIPZLEC;       // 9. NIPZLEC
  ui::DBListCombo* cxDBComboBox1;  // 10. TYPIDENT
  ui::DBEdit* cxEditROK;           // 11. ROK
  ui::DBListCombo* cxDBComboBox2;  //     TYPOKRESU
  ui::DBListCombo* cxDBComboBox3;  //     MIES
  ui::DBEdit* cxEditSYMBFORM;      // 12. SYMBFORM
  ui::DBEdit* cxEditOPISPRZEL;     // 13. OPISPRZEL
  QPushButton* DrukujBtn;          // "&Drukuj"
  QPushButton* Anuluj;             // "&Zakończ"

  // The marks and the box-06 text of the last print (set by DrukujBtnClick).
  const PaymentMarks& printMarks() const { return marks_; }

  // The printout's variables (names without regard to case): TypIdent and TypOkres, the texts of the
  // identifier-type and period-type boxes, and PrzelewPar, WplataPar and BankSlowniePar of the last print.
  std::optional<report::Value> frxRepPrzelewUSGetValue(std::string_view name) const;

 protected:
  void FormCreate() override;
  void FormClose() override;

 private:
  // The construction: the form's boxes in their tab order, their places in the numbered rows, the keys.
  void createFields();
  void placeControls();
  void setUpKeys();
  void DrukujBtnClick();
  void cxRadioGroup1PropertiesChange();

  ui::KeyNavigation* keys_;
  PaymentMarks marks_;
  QString typIdent_, typOkres_;
};

// The partners' tax flow's entry: creates the window with `owner` (it reads PrintCode, TransferAmount and
// YearText), shows it modally unless its creation ended the program (no parameter file), and releases it.
void ShowTOPrzelUSH(QWidget* owner);
