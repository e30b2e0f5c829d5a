// The document window's shared pieces.
#include "QJ_DowodShared.h"

#include "QJ_DM.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "qjTyp.h"
#include "text/dates.h"
#include "ui/dateedit.h"

namespace dowod {

db::Dataset& HeaderRow() { return DM->cdsNotyRejT; }

double HeaderAmount(const char* field) {
  const db::Dataset& h = HeaderRow();
  return h.isOpen() && !h.isEmpty() ? h.field(field).asFloat() : 0.0;
}

void SetHeaderAmount(const char* field, double value) {
  db::Dataset& h = HeaderRow();
  if (!h.editing()) h.edit();
  h.setField(field, db::Value(RoundAmount(-2, value)));
}

RegisterAmounts HeaderRegisterAmounts() {
  const db::Dataset& h = HeaderRow();
  if (!h.isOpen() || h.isEmpty()) return {};
  const HeaderFields fields(h);
  return DocumentHeader(h, fields).registerAmounts();
}

void SetHeaderRegisterAmounts(const RegisterAmounts& before, const RegisterAmounts& after) {
  db::Dataset& h = HeaderRow();
  SetRegisterAmounts(h, HeaderFields(h), before, after);
}

void PostHeader() {
  db::Dataset& h = HeaderRow();
  if (h.editing()) h.post();
}

void ShowBookDate(ui::DateEdit& box, const std::string& iso) {
  box.setDateOrder(qj.DateYearFirst, QChar::fromLatin1(qj.DateSeparatorText.empty() ? '-' : qj.DateSeparatorText[0]));
  box.setDate(text::parseIso(iso));
}

}  // namespace dowod
