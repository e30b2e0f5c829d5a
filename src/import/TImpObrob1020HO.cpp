// The reading window of invoice lists.
#include "TImpObrob1020HO.h"

#include "qjTyp.h"
#include "ui/qtext.h"

namespace {

// cxComboBox10, the invoice number, among the column combos.
constexpr std::size_t InvoiceNumberCombo = 8;

DelimitedImportForm::Kind InvoiceKind(int group) {
  DelimitedImportForm::Kind k;
  k.formName = "TImpObrob1020HO";
  k.caption = "Import faktur sprzedaży 10 i zakupy 20";
  k.options = imports::ReaderOptions::Invoices();
  k.schemes = &imports::InvoiceSchemes(group);
  k.schemeCaption = "Schemat ";
  k.comboCaptions = {"Symbol kontrah.", "NIP",           "Nazwa",            "Kod pocztowy", "Miejscowość", "Ulica",
                     "Nr domu",         "Nr lokalu",     "F-ra Sprz/Zak",    "Data wystaw.", "Termin platn.",
                     "Data rozlicz.VAT", "Netto",        "VAT",              "Brutto",       "Kontakt"};
  k.exportCaption = "&Eksportuj do listy dok.";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearch;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordsQuestion;
  k.reportFewLines = true;
  k.escCloses = false;
  using ui::GridColumn;
  using ui::qs;
  k.workColumns = {GridColumn("ID", qs("ID"), 45),
                   GridColumn("SymbolKl", qs("Symbol"), 100),
                   GridColumn("NIP", qs("NIP"), 100),
                   GridColumn("Faktura", qs("Faktura"), 120),
                   GridColumn("Netto", qs("Netto"), 90).withFormat("# ### ##0.00"),
                   GridColumn("Vat", qs("Vat"), 80).withFormat("# ### ##0.00"),
                   GridColumn("Brutto", qs("Brutto"), 90).withFormat("# ### ##0.00"),
                   GridColumn("Nazwa1", qs("Nazwa"), 220),
                   GridColumn("DataWyst", qs("Data Wyst."), 80),
                   GridColumn("TerminPlatn", qs("Term.Płatn"), 80),
                   GridColumn("DataRozlVat", qs("Rozl.Vat"), 80),
                   GridColumn("KodP", qs("Kod"), 60),
                   GridColumn("Miasto", qs("Miejscowość"), 120),
                   GridColumn("Ulica", qs("Ulica"), 120),
                   GridColumn("Nrdom", qs("Dom"), 50),
                   GridColumn("Nrlok", qs("Lokal"), 50),
                   GridColumn("Kontakt", qs("Kontakt"), 120)};
  return k;
}

}  // namespace

TImpObrob1020HO::TImpObrob1020HO(QWidget* owner) : DelimitedImportForm(InvoiceKind(qj.DocGroup), owner), group_(qj.DocGroup) {
  ColumnComboItems[InvoiceNumberCombo]->setObjectName("LayFaktura");
}

void TImpObrob1020HO::FormShow() {
  const bool purchases = group_ == 20;
  setWindowTitle(ui::qs(qj.SystemCaption +
                        (purchases ? "   - Konwersja do eksportu - Zakupy VAT gr.20   rok: "
                                   : "   - Konwersja do eksportu - Sprzedaż VAT gr.10   rok: ") +
                        qj.YearText + "    dla: " + qj.CompanyCaption));
  ColumnComboItems[InvoiceNumberCombo]->setCaption(ui::qs(purchases ? "F-ra Zakupu" : "F-ra Sprzedaży"));
  DelimitedImportForm::FormShow();
}
