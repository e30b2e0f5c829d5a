// The renumbering of the journal's running numbers (JournalRenumber.h).
#include "JournalRenumber.h"

#include <string>

#include "db/dataset.h"
#include "qjTyp.h"

RenumberOutcome RenumberHeaders(db::Dataset& headers, const std::function<void()>& applyChanges) {
  RenumberOutcome out;
  if (!headers.isOpen()) return out;
  const int field = headers.fieldIndex("NRLPDATA");
  int pending = 0;
  // The order does not hold NRLPDATA, so a changed header keeps its place and the walk goes on by rows.
  for (int row = 0; row < headers.rowCount(); ++row) {
    headers.moveTo(row);
    const int number = out.headers++;
    const db::Value old = headers.field(field);
    if (old.isNull() || old.asInteger() != number) {
      headers.edit();
      headers.setField(field, number);
      headers.post();
      ++out.changed;
      if (++pending == RenumberApplyEvery) {
        applyChanges();
        pending = 0;
      }
    }
  }
  if (pending > 0) applyChanges();
  out.lastNumber = out.headers - 1;
  return out;
}

std::string RenumberDoneText(int loadedMonth) {
  const std::string_view month =
      loadedMonth >= 0 && loadedMonth < static_cast<int>(MonthNames.size()) ? MonthNames[loadedMonth] : MonthNames[0];
  return "Renumeracja zakończona.\r\rAby zobaczyć zmiany, program zmieni \rmiesiąc rozliczeniowy na STYCZEŃ\r\r"
         "Na koniec zmień miesiąc na : " +
         std::string(month);
}
