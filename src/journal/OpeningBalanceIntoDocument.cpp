// The opening-balance document's import of the previous year's closing balance.
#include "OpeningBalanceIntoDocument.h"

#include "Messages.h"
#include "OpeningBalanceImport.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/host.h"

bool ImportOpeningBalanceIntoDocument(db::Dataset& cdsBZ) {
  const std::string path = ClosingBalanceFileName(qj.CompanyFolder, qj.CurrentYear);
  if (!sys::fileExists(path)) {
    dowod::ShowNotice(MissingClosingBalanceWarning(path));
    return false;
  }
  try {
    OpenClosingBalance(cdsBZ, path);
  } catch (const db::Error& e) {
    dowod::ShowNotice(UnreadableClosingBalanceWarning(e.what(), path));
    if (cdsBZ.isOpen()) cdsBZ.close();
    return false;
  }
  struct Closing {
    db::Dataset& ds;
    ~Closing() {
      if (ds.isOpen()) ds.close();
    }
  } closing{cdsBZ};
  if (ClosingBalanceRecordCount(cdsBZ) == 0) {
    dowod::ShowNotice(NoClosingBalanceData());
    return false;
  }
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.editing()) lines.post();
  // Only lines that hold something are asked about; the empty first line of a new document is replaced as it is.
  if (DocumentHasEntries(lines)) {
    const Notice q = ReplaceLinesQuestion();
    if (!AskYesNo(q.caption, q.text, ui::Icon::Warning)) return false;
  }
  if (qj.LastLineNo >= 1 || !lines.isEmpty()) DeleteDocumentLines(lines, &dowod::ShowNotice);
  dowod::ShowNotice(OpeningBalanceImportInfo());
  qj.LastLineNo = 0;
  ImportClosingBalanceLines(cdsBZ, lines, DM->cdsKontaT, {qj.DocNumber, qj.DocDate}, qj.LastLineNo, qj.PostingIdCounter,
                            &dowod::ShowNotice);
  return true;
}
