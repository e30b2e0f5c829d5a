// "Import BANK", the reading window of bank and payment-service statements: the delimited-text reader with the
// bank's own line preparation (upper case and labels), separator search on every line, quote step and column
// widths, and the eleven bank schemes of Bankimp30_szabl.db. Scheme 4 has separate debit and credit columns: only
// then is the credit combo cxComboBox7 shown and cxComboBox6 captioned "Kwota obciążenia (-)".
//
// Its conversion ("&Wykonaj konwersję") turns every split record into a statement item of the work table
// Bankimp30_rob.db (the field rules are imports::ConvertRecord's): the counterparty is recognised by its bank
// account in the contractor register cdsKlienciT, a missing settlement account is offered and made through the
// chart of accounts, and an account that no contractor has is given to the contractor picker TOFirmySzuk. The
// statement is checked whole before that: a date that is no calendar day, an amount the one amount reader refuses
// or a first record without an amount (a heading line) refuses the file with the message naming its line and
// field; nothing is asked or written and the export is disabled. The work table is replaced whole at the end of a
// conversion. The contractors' bank accounts and settlement accounts confirmed on the way are written at once and
// stay.
//
// Its export ("&Eksportuj do banku", a double click or Enter in the work grid) replaces the staging list
// BankImp30.db whole with the work table's items numbered 1, 2, 3 ... and closes the window. A click on the work
// grid's navigator blocks the export until the next mouse press in the work grid.
#pragma once

#include "BankConversion.h"
#include "ImportFile.h"
#include "DelimitedImportForm.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"

class TBankImpObrobHO : public DelimitedImportForm {
 public:
  // The scheme with separate debit and credit amount columns.
  static constexpr int SeparateAmountsScheme = imports::SeparateAmountsScheme;

  explicit TBankImpObrobHO(QWidget* owner = nullptr);

  // The work table Bankimp30_rob.db, open after a conversion (the work grid shows it).
  db::Table BankImpRobT;

  // The export; `fromButton`: the export button itself was pressed (the window closes even when blocked).
  void cxOKBtnClick(bool fromButton = true);

 protected:
  void SchemeChosen() override;
  void Convert() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Settle { Ask, WithoutQuestion };
  // The counterparty of an item with an account; false when the conversion ends after this record.
  bool Counterparty(const imports::RecordFields& fields, imports::StatementItem& item,
                    imports::BankAccountLookup& lookup);
  // The settlement accounts of the item by its direction, from the current contractor of cdsKlienciT.
  void SettleAccounts(imports::Direction direction, imports::StatementItem& item, Settle settle);
  // The place of the current split record's field in the file, for the messages.
  imports::InputPlace FieldPlace(imports::RecordField field) const;
  // The statement checked whole: a date that is no date, an amount the reader refuses or a heading line as its
  // first record refuses it with the place named, the split grid on that record and the export disabled.
  bool Refused();
  imports::AccountPrefixes Prefixes() const;
  // A row of the new work table written; false, after the message, when the table cannot take it.
  bool WriteWorkRow(db::TableBuild& build, std::vector<db::Value>& row);
  // The new work table, filled by a conversion that ended, replaces the old one and the work grid shows it.
  void ReplaceWorkTable(db::TableBuild& build);
  // The new work table cannot be made: the message, and the window closes.
  void WorkTableFailed(const db::Error& e);
};
