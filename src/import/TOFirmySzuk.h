// "Szukaj kontrahentów": the user names the contractor of one bank-statement item whose bank account no contractor
// has. The window shows the item (its three descriptions, amount, side and account) and the company's own name and
// address, lists the contractor register cdsKlienciT with an incremental filter over seven fields, and hands the
// chosen contractor's symbol back. It changes no data: storing the bank account and the settlement accounts is the
// caller's (the bank-statement conversion of TBankImpObrobHO).
//
// Inputs (program-wide): StatementLineDesc1 .. StatementLineDesc3, InputText (the amount, empty when there is
// none), EntrySideFlag (0 paid out, 1 received; another value shows no side), PartnerBankAccount, CompanyName1,
// CompanyAddress. Outputs: DialogAccepted and ContractorSymbol (empty unless a contractor was chosen).
//
// A contractor without a bank account takes two confirmations (the pick, then "&Zapisz"); one with an account is
// taken when the user agrees to replace its account.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/modalform.h"

class TOFirmySzuk : public ui::ModalForm {
 public:
  explicit TOFirmySzuk(QWidget* owner = nullptr);

  // The side label's texts.
  static constexpr const char* PaidOutText = "Obciążenie";
  static constexpr const char* ReceivedText = "Uznanie";

  QLabel* cxLabelFirma;  // CompanyName1
  QLabel* cxLabelAdres;  // CompanyAddress
  QLabel* cxLabelOpis1;  // StatementLineDesc1 .. 3, in the group "Informacje z przelewu"
  QLabel* cxLabelOpis2;
  QLabel* cxLabelOpis3;
  ui::Edit* cxKwota;        // "Kwota przelewu": InputText + " PLN", disabled
  QLabel* cxLabelRachunek;  // "Na rachunek" / "Z rachunku"
  ui::Edit* cxRachunek;     // PartnerBankAccount, disabled
  QLabel* cxLabelStrona;    // "Obciążenie" in the skin's red / "Uznanie" in its text colour
  QLabel* cxLabelSzukaj;    // "&Szukaj ..."
  ui::Edit* edtSzukaj;
  QLabel* cxLabelInfo;  // the instruction
  ui::DataGrid* gvKontrahenci;
  QPushButton* ZapisDow;   // "&Zapisz"
  QPushButton* AnulujBtn;  // "&Anuluj", Esc

  void edtSzukajEnter();
  void edtSzukajKeyUp();
  // Esc and Enter in the search box; true when the key was used.
  bool edtSzukajKeyDown(int key);
  void edtSzukajExit();
  void gvKontrahenciDblClick();
  void ZapisDowClick();
  void AnulujBtnClick();

 protected:
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The group "Informacje z przelewu" with its labels and boxes.
  QGroupBox* buildItemGroup(const QFont& bold);
  void buildSearch();
  void buildGrid();
  void layOut(QGroupBox* item);
  void connectHandlers();
  // The pick of the grid's current contractor; true when it was confirmed.
  bool Pick();
};
