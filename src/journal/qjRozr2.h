// The partial-link dialog TORozrach2 "Rozliczenie transakcji": shows the transaction's debit and credit balance
// and lets the user settle part of an unsettled entry, on the entry's own side only. It reads and leaves the
// hand-over rozr2 (SettlementOperations.h) and leaves the verdict in DialogAccepted. Once a typed amount has
// been refused, "&Zapisz    " ends it without settling.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/modalform.h"

class TORozrach2 : public ui::ModalForm {
 public:
  explicit TORozrach2(QWidget* owner = nullptr);

  QGroupBox* GroupBox1;
  QLabel* LabDow1;
  QLabel* LabDow2;
  QLineEdit* Edit1;   // the transaction's debit balance
  QLineEdit* Edit2;   // its credit balance
  ui::Edit* cxEdit3;  // the debit amount to settle
  ui::Edit* cxEdit4;  // the credit amount to settle
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void leaveAmount(bool debitEditor);
  ui::KeyNavigation* keys_;
  bool closing_ = false;
};

// Creates TORozrach2 over `owner`, shows it modally and releases it.
void ShowTORozrach2(QWidget* owner);
