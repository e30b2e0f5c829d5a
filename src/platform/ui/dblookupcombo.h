// The data-bound look-up box: a LookupCombo (an edit with a drop-down grid over a list dataset, filtered as one
// types) that shows one field of a DataSource's current record and writes back what the user typed or chose. A
// typed text is written when the user leaves the box (or the window calls updateRecord()/post()); a row chosen
// from the list is written at once. The text need not be a key of the list: the list only offers values. When the
// field's value is shown afresh (another record, a value set by the program), the list's filter from earlier
// typing is dropped.
//
//   ui::DataSource source(&cdsKlienciT);
//   auto* account = new ui::DBLookupCombo(this);
//   account->setDataSource(&source);
//   account->setDataField("KONTODBIO");
//   account->setListDataset(&receivableAccounts);
//   account->setKeyField("SYMBOL");
#pragma once

#include "dbeditors.h"
#include "lookupcombo.h"

namespace ui {

class DBLookupCombo : public LookupCombo, public DataLink, public ExitHandler {
 public:
  explicit DBLookupCombo(QWidget* parent = nullptr);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ui
