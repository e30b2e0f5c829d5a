// The reading window of invoice lists, their conversion into invoice rows and their export to the staging list.
#include "TImpObrob1020HO.h"

#include <QEvent>
#include <QTreeView>
#include <optional>

#include "BankConversion.h"
#include "CompanyYear.h"
#include "InvoiceConversion.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/qtext.h"

namespace {

// cxComboBox10, the invoice number, among the column combos.
constexpr std::size_t InvoiceNumberCombo = 8;
constexpr const char* InvoiceCaution = "Uwaga !";

// Builds the whole description the base form works from. The group only picks the scheme set here;
// the group-dependent wording waits for FormShow. The schemes are kept as a pointer, so what
// InvoiceSchemes returns must outlive the form.
DelimitedImportForm::Kind InvoiceKind(int group) {
  DelimitedImportForm::Kind k;
  k.formName = "TImpObrob1020HO";
  k.caption = "Import faktur sprzedaży 10 i zakupy 20";
  k.options = imports::ReaderOptions::Invoices();
  k.schemes = &imports::InvoiceSchemes(group);
  k.schemeCaption = "Schemat ";
  // The position in this list is the field number used everywhere else in the form:
  // ColumnComboItems, ChosenText and PlaceOf count the same way. "F-ra Sprz/Zak" stands at index
  // 8, which is InvoiceNumberCombo, so a caption inserted before it shifts that constant and the
  // order of InvoiceTexts too.
  k.comboCaptions = {"Symbol kontrah.", "NIP",          "Nazwa",         "Kod pocztowy",
                     "Miejscowość",     "Ulica",        "Nr domu",       "Nr lokalu",
                     "F-ra Sprz/Zak",   "Data wystaw.", "Termin platn.", "Data rozlicz.VAT",
                     "Netto",           "VAT",          "Brutto",        "Kontakt"};
  k.exportCaption = "&Eksportuj do listy dok.";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearch;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordsQuestion;
  k.reportFewLines = true;
  k.escCloses = false;
  using ui::GridColumn;
  using ui::qs;
  // The first argument of each column is a field name of the work table, so it has to follow
  // imports::InvoiceTableLayout.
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

// The base is built before group_, so InvoiceKind must be given qj.DocGroup and not the member,
// which has no value yet. The copy in group_ keeps the captions on the group the form was created
// for.
TImpObrob1020HO::TImpObrob1020HO(QWidget* owner)
    : DelimitedImportForm(InvoiceKind(qj.DocGroup), owner), group_(qj.DocGroup) {
  ColumnComboItems[InvoiceNumberCombo]->setObjectName("LayFaktura");
  onClick(cxOKBtn, [this] { cxOKBtnClick(); });
  // Both grid requests lead to the same handler as the button, so the conditions for an export
  // have to be tested inside cxOKBtnClick.
  connect(cxGridKontaPrT, &ui::DataGrid::chooseRequested, this, ui::guard([this] { cxOKBtnClick(); }));
  connect(cxGridKontaPrT, &ui::DataGrid::openRequested, this, ui::guard([this] { cxOKBtnClick(); }));
  connect(cxGridKontaPrT, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  connect(cxGridKontaPrT, &ui::DataGrid::navigatorClicked, this, [this] { ExportBlock = true; });
  // Qt delivers the mouse presses of an item view to its viewport, so a filter on the view itself
  // would miss the clicks that lift ExportBlock.
  cxGridKontaPrT->view()->viewport()->installEventFilter(this);
}

// Every group other than 20 is worded as sales. The neutral caption of the invoice-number combo is
// replaced here, before the base form shows itself.
void TImpObrob1020HO::FormShow() {
  const bool purchases = group_ == 20;
  setWindowTitle(ui::qs(qj.SystemCaption +
                        (purchases ? "   - Konwersja do eksportu - Zakupy VAT gr.20   rok: "
                                   : "   - Konwersja do eksportu - Sprzedaż VAT gr.10   rok: ") +
                        qj.YearText + "    dla: " + qj.CompanyCaption));
  ColumnComboItems[InvoiceNumberCombo]->setCaption(ui::qs(purchases ? "F-ra Zakupu" : "F-ra Sprzedaży"));
  DelimitedImportForm::FormShow();
}

// Works in two stages: all records go into a separate TableBuild, then commit puts it in place of
// the work table. Each early return in the first stage drops the build uncommitted. Refused input
// leaves the window open for another try, while a table error sets mrCancel.
void TImpObrob1020HO::Convert() {
  ui::BusyScope busy(LabCzekac);
  // The new work table is filled beside the old one and replaces it only when the conversion has ended.
  std::optional<db::TableBuild> build;
  // The optional lets the build be constructed inside this try and still be in reach of the loop
  // and the commit below.
  try {
    build.emplace(qj.CompanyFolder, imports::InvoiceTableLayout(imports::InvoiceWorkTableName));
  } catch (const db::Error& e) {
    ShowWarning(InvoiceCaution, imports::ConversionTexts::CannotCreate(e.what(), imports::InvoiceWorkTableName));
    setModalResult(ui::mrCancel);
    return;
  }
  const imports::ImportDefaults defaults;
  int id = 0;
  {
    // The braces around the loop end this freeze before the grids and tables are switched below;
    // an early return ends it as well.
    db::FrozenControls quiet(CDS1);
    for (CDS1.first(); !CDS1.eof(); CDS1.next()) {
      // A refused line or value refuses the file: nothing of it is stored, the earlier work table cannot be
      // exported either.
      const auto refuse = [this](const imports::InputPlace& place, const std::string& message) {
        cxOKBtn->setEnabled(false);
        cxGrid2DBTableView2->setFocus();
        // The busy scope is still open at this point, so its label is hidden by hand before the
        // message comes up.
        LabCzekac->hide();
        ShowWarning(InvoiceCaution, imports::PlaceMessage(place, message));
      };
      // The record as a whole is tested before its fields are read.
      if (const std::optional<std::string> message = RecordRefusal()) {
        // PlaceOf wants a field number, so 0 stands in for one; the field name is cleared at once,
        // since the refusal concerns the whole line and must not blame the first column.
        imports::InputPlace place = PlaceOf(0);
        place.field.clear();
        refuse(place, *message);
        return;
      }
      imports::InvoiceTexts texts;
      // Field numbers follow the order of the column combos, so texts[8] receives the invoice
      // number.
      for (std::size_t field = 0; field < texts.size(); ++field) texts[field] = ChosenText(field);
      const imports::InvoiceConversion c = imports::ConvertInvoiceRecord(texts, defaults);
      // The failure is tested before c.row is used; its field number leads PlaceOf to the column
      // the message names.
      if (c.failure) {
        refuse(PlaceOf(c.failure->field), c.failure->message);
        return;
      }
      // The id is raised before use and a refused record ends the run, so the rows are numbered
      // without gaps: three records get 1, 2 and 3.
      std::vector<db::Value> row = imports::InvoiceTableRow(++id, c.row);
      try {
        (void)build->appendRow(row);
      } catch (const db::Error& e) {
        ShowWarning(InvoiceCaution, imports::ConversionTexts::CannotCreate(e.what(), imports::InvoiceWorkTableName));
        setModalResult(ui::mrCancel);
        return;
      }
    }
  }
  // An earlier conversion in this window may have left the old work table open. The grid lets go
  // of it first, then the table is closed, so that commit can replace the file.
  cxGridKontaPrT->setDataset(nullptr);
  ImpRobT.close();
  try {
    // Errors returned by commit are only shown and the conversion goes on; an error thrown by it
    // ends in the catch below.
    for (const db::Error& e : build->commit()) ShowWarning(InvoiceCaution, e.what());
    ImpRobT.setLocation(qj.CompanyFolder, imports::InvoiceWorkTableName);
    ImpRobT.open("");
  } catch (const db::Error& e) {
    ShowWarning(InvoiceCaution, imports::ConversionTexts::CannotCreate(e.what(), imports::InvoiceWorkTableName));
    setModalResult(ui::mrCancel);
    return;
  }
  cxGridKontaPrT->setDataset(&ImpRobT);
  MarkConverted();
  // A conversion without rows leaves nothing to export, so the focus goes back to the records read
  // and the button is not enabled here.
  if (ImpRobT.isEmpty()) {
    cxGrid2->setFocus();
    cxGrid2DBTableView2->setFocus();
  } else {
    cxOKBtn->setEnabled(true);
    cxGridKontaPrT->setFocus();
  }
}

// Copies the work rows into memory, settles the pending changes of the contractor register, writes
// the export and only then moves shared state. A return before the write leaves qj.DocDate and the
// open work table as they were.
void TImpObrob1020HO::cxOKBtnClick() {
  // The work table is opened by a completed conversion, so a request that comes earlier ends here.
  if (ExportBlock || !ImpRobT.isOpen()) return;
  std::vector<imports::InvoiceRow> rows;
  {
    const db::TableDef layout = imports::InvoiceTableLayout(imports::InvoiceWorkTableName);
    db::FrozenControls quiet(ImpRobT);
    for (ImpRobT.first(); !ImpRobT.eof(); ImpRobT.next()) {
      std::vector<db::Value> values;
      // Values are fetched by name in the order of the layout, because InvoiceRowOf takes them by
      // position.
      for (const db::FieldDef& f : layout.fields) values.push_back(ImpRobT.field(f.name));
      rows.push_back(imports::InvoiceRowOf(values));
    }
  }
  TDM& dm = *DM;
  db::Dataset& contractors = dm.cdsKlienciT;
  // What the register holds in memory reaches its table first, so that the export sees it and the register can
  // be read again afterwards.
  if (contractors.isOpen() && contractors.changeCount() > 0 && !ApplyPendingChanges(contractors)) return;
  imports::InvoiceExportResult result;
  {
    ui::BusyScope busy(LabCzekac);
    try {
      result = imports::ExportInvoices({qj.CompanyFolder, YearFolderPath()}, rows, imports::ImportDefaults());
    } catch (const db::Error& e) {
      LabCzekac->hide();
      // An error that names no table is reported against the staging list.
      const std::string table = e.tableFile().empty() ? imports::InvoiceStagingTableName : e.tableFile();
      // A fresh Table object looks at the staging file after the failure, and its state chooses
      // between the damaged-table message and the plain write failure.
      const bool damaged = db::Table(qj.CompanyFolder, imports::InvoiceStagingTableName).fileState() ==
                           db::Table::FileState::Damaged;
      ShowWarning(InvoiceCaution, damaged ? DamagedTableMessage(e.what(), table)
                                          : imports::InvoiceExportTexts::WriteFailed(e.what(), table));
      setModalResult(ui::mrCancel);
      return;
    }
  }
  qj.DocDate = result.lastDocDate;
  // Both warnings come after a successful write: they inform the user and stop nothing.
  if (result.skippedWithoutDate)
    ShowWarning(imports::InvoiceExportTexts::NoIssueDateCaption, imports::InvoiceExportTexts::NoIssueDate);
  if (!result.sharedNips.empty()) ShowWarning(DuplicateNipCaption, SharedNipsText(result.sharedNips));
  ui::runGuarded([&] {
    // The register is read again to show the added contractors, but not while it holds unapplied
    // changes.
    if (contractors.isOpen() && contractors.changeCount() == 0) contractors.refresh();
    if (dm.MiastauT.isOpen()) dm.MiastauT.refresh();
  });
  cxGridKontaPrT->setDataset(nullptr);
  ImpRobT.close();
  setModalResult(ui::mrOk);
}

// Runs on every way out, also after an export that has already released the grid and the table, so
// both steps may come a second time.
void TImpObrob1020HO::FormClose() {
  cxGridKontaPrT->setDataset(nullptr);
  ImpRobT.close();
  DelimitedImportForm::FormClose();
}

bool TImpObrob1020HO::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends a press before a double click, so after a navigator click the first press lifts the
  // block and the double click then exports. Enter alone lifts nothing and stops at the guard of
  // cxOKBtnClick. The event is only watched here and goes on to the base.
  if (watched == cxGridKontaPrT->view()->viewport() && event->type() == QEvent::MouseButtonPress) ExportBlock = false;
  return DelimitedImportForm::eventFilter(watched, event);
}
