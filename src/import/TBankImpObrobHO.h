// "Import BANK", the reading window of bank and payment-service statements: the delimited-text reader with the
// bank's own line preparation (upper case and labels), separator search on every line, quote step and column
// widths, and the eleven bank schemes of Bankimp30_szabl.db. Scheme 4 has separate debit and credit columns: only
// then is the credit combo cxComboBox7 shown and cxComboBox6 captioned "Kwota obciążenia (-)".
#pragma once

#include "DelimitedImportForm.h"

class TBankImpObrobHO : public DelimitedImportForm {
 public:
  // The scheme with separate debit and credit amount columns.
  static constexpr int SeparateAmountsScheme = 4;

  explicit TBankImpObrobHO(QWidget* owner = nullptr);

 protected:
  void SchemeChosen() override;
};
