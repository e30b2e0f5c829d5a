// The emergency re-index TOBfkidxH: its creation rebuilds the year's four main tables (document headers, posting
// lines, chart of accounts, contractors) from the best source there is and then deals with posting lines whose
// document header is missing. It is never shown. The caller sets OpenMode to 0 first; afterwards it reads
// CriticalDataFlag (1 when a table could not be re-created; the re-index never clears it) and opens the year
// again, since the data module's tables are left closed.
#pragma once

#include "ui/modalform.h"

class TOBfkidxH : public ui::ModalForm {
 public:
  explicit TOBfkidxH(QWidget* owner = nullptr);

 protected:
  void FormCreate() override;
};

// Creates the re-index (it works while being created) and releases it.
void CreateTOBfkidxH(QWidget* owner);
