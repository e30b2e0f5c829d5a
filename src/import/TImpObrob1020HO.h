// The reading window of sales (document group 10) and purchase (group 20) invoice lists: the delimited-text
// reader with every quote removed, the separator from the first line only, a message for a file of at most one
// line, and the five schemes of Imp10_szabl.db or Imp20_szabl.db by DocGroup. When shown, its caption and the
// invoice-number combo's caption name the group.
#pragma once

#include "DelimitedImportForm.h"

class TImpObrob1020HO : public DelimitedImportForm {
 public:
  // Reads DocGroup (10 or 20) when it is created.
  explicit TImpObrob1020HO(QWidget* owner = nullptr);

 protected:
  void FormShow() override;

 private:
  int group_;
};
