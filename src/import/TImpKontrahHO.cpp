// The reading window of contractor lists.
#include "TImpKontrahHO.h"

#include "ui/qtext.h"

namespace {

DelimitedImportForm::Kind ContractorKind() {
  DelimitedImportForm::Kind k;
  k.formName = "TImpKontrahHO";
  k.caption = "Import KONTRAHENTÓW";
  k.options = imports::ReaderOptions::Contractors();
  k.schemes = &imports::ContractorSchemes();
  k.schemeCaption = "Schemat  ";
  k.comboCaptions = {"Symbol", "NIP", "Nazwa 1", "Nazwa 2 cd", "Kod pocztowy", "Miejscowość", "Ulica", "Nr domu",
                     "Nr lokalu"};
  k.exportCaption = "&Eksportuj do kontrahentów";
  k.exportHint = "Eksportuj do bazy kontrahentów";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearchShort;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordQuestion;
  k.reportFewLines = true;
  k.escCloses = false;
  using ui::GridColumn;
  using ui::qs;
  k.workColumns = {GridColumn("SymbolKl", qs("Symbol"), 100),    GridColumn("NIP", qs("NIP"), 100),
                   GridColumn("Nazwa1", qs("Nazwa"), 220),       GridColumn("Nazwa2", qs("Nazwa 2 cd"), 160),
                   GridColumn("KodP", qs("Kod poczt."), 70),     GridColumn("Miasto", qs("Miasto"), 120),
                   GridColumn("Ulica", qs("Ulica"), 140),        GridColumn("Nrdom", qs("Nr domu"), 60),
                   GridColumn("NrLok", qs("Nr lok."), 60)};
  return k;
}

}  // namespace

TImpKontrahHO::TImpKontrahHO(QWidget* owner) : DelimitedImportForm(ContractorKind(), owner) {}
