// The year set-up window TORokTransH "Transmisja podstawowych danych". It is never shown: creating it runs the
// whole set-up of the loaded company's year (YearSetup.h) and the caller releases it at once:
//
//   ui::create<TORokTransH>();   // the tables of CompanyFolder/YearText exist afterwards
//
// The user sees only the set-up's warnings, the question which chart of accounts a year without one takes, and
// a table-engine error that stopped a table, shown as the application shows exceptions.
#pragma once

#include "YearSetup.h"
#include "ui/modalform.h"

// The set-up's warnings, its chart question and a table it could not prepare as the program shows them: in its
// message boxes.
YearSetupPrompts YearSetupMessageBoxes();

class TORokTransH : public ui::ModalForm {
 public:
  explicit TORokTransH(QWidget* owner = nullptr);

 protected:
  void FormCreate() override;
};
