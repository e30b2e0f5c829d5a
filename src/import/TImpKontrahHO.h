// "Import KONTRAHENTÓW", the reading window of contractor lists: the delimited-text reader with every quote
// removed, the separator from the first line only, lines of at most 255 characters and columns of 55, a message
// for a file of at most one line, and the four schemes of ImpKontrahSzabl.db.
#pragma once

#include "DelimitedImportForm.h"

class TImpKontrahHO : public DelimitedImportForm {
 public:
  explicit TImpKontrahHO(QWidget* owner = nullptr);
};
