// The reading window of bank statements.
#include "TBankImpObrobHO.h"

#include "ui/qtext.h"

namespace {

DelimitedImportForm::Kind BankKind() {
  DelimitedImportForm::Kind k;
  k.formName = "TBankImpObrobHO";
  k.caption = "Import BANK";
  k.options = imports::ReaderOptions::Bank();
  k.schemes = &imports::BankSchemes();
  k.schemeCaption = "Schemat dla banku ";
  k.comboCaptions = {"Data",           "Opis 1",           "Opis 2", "Opis 3", "Kwota uzn./obc.",
                     "Kwota uznania (+)", "Rachunek kontrahenta"};
  k.exportCaption = "&Eksportuj do banku";
  k.exportHint = "Eksportuj do bazy banku";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearch;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordsQuestion;
  k.workColumns = {ui::GridColumn("ID", ui::qs("ID"), 45),
                   ui::GridColumn("DataTr", ui::qs("Data"), 80),
                   ui::GridColumn("Opis1", ui::qs("Opis1"), 260),
                   ui::GridColumn("Opis2", ui::qs("Opis2"), 180),
                   ui::GridColumn("Opis3", ui::qs("Opis3"), 180),
                   ui::GridColumn("Kwota", ui::qs("Kwota"), 100).withFormat("# ### ##0.00 ").withSum(),
                   ui::GridColumn("RachBnk", ui::qs(" Rachunek kontrahenta"), 240)};
  return k;
}

}  // namespace

TBankImpObrobHO::TBankImpObrobHO(QWidget* owner) : DelimitedImportForm(BankKind(), owner) {}

void TBankImpObrobHO::SchemeChosen() {
  const bool separate = SchemeNo == SeparateAmountsScheme;
  ColumnComboItems[5]->setVisible(separate);  // cxComboBox7
  ColumnComboItems[4]->setCaption(ui::qs(separate ? "Kwota obciążenia (-)" : "Kwota uzn./obc."));  // cxComboBox6
}
