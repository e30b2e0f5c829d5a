// The document window's shared pieces.
#include "QJ_DowodShared.h"

#include "Messages.h"
#include "QJ_DM.h"
#include "VatRegister.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "qjTyp.h"
#include "text/dates.h"
#include "ui/dateedit.h"

namespace dowod {

void ShowNotice(const Notice& notice) {
  if (notice.kind == Notice::Kind::Information) ShowInformation(notice.caption, notice.text);
  else ShowWarning(notice.caption, notice.text);
}

bool CheckTwoDecimals(double amount) {
  // The leading :: reaches the core's check; without it the name would mean this function itself.
  const std::optional<Notice> refusal = ::CheckTwoDecimals(amount);
  if (refusal) ShowNotice(*refusal);
  return !refusal;
}

double YearRate(const char* field) {
  db::Table& param = DM->ParamT;
  // locate moves the table's cursor to the settlement year's row and leaves it there; a year
  // without a row gives 0 as well.
  if (!param.isOpen() || !param.locate("ROK", db::Value(qj.SettlementYearText))) return 0.0;
  return param.field(field).asFloat();
}

db::Dataset& HeaderRow() { return DM->cdsNotyRejT; }

double HeaderAmount(const char* field) {
  const db::Dataset& h = HeaderRow();
  return h.isOpen() && !h.isEmpty() ? h.field(field).asFloat() : 0.0;
}

void SetHeaderAmount(const char* field, double value) {
  db::Dataset& h = HeaderRow();
  // A row already in edit mode is left as it is, so several amounts can be gathered before one
  // post.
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
  // Needs a current header row: unlike the readers above, there is no check for an empty set here.
  SetRegisterAmounts(h, HeaderFields(h), before, after);
}

void PostHeader() {
  db::Dataset& h = HeaderRow();
  // The check lets handlers call this whether or not they have written anything.
  if (h.editing()) h.post();
}

void ShowBookDate(ui::DateEdit& box, const std::string& iso) {
  // Just the first character of the separator setting counts; an empty setting gives '-'.
  box.setDateOrder(qj.DateYearFirst, QChar::fromLatin1(qj.DateSeparatorText.empty() ? '-' : qj.DateSeparatorText[0]));
  box.setDate(text::parseIso(iso));
}

}  // namespace dowod
