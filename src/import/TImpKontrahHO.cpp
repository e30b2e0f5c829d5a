// The reading window of contractor lists, their conversion into contractor rows and their export to the register.
#include "TImpKontrahHO.h"

#include <QEvent>
#include <QTreeView>
#include <optional>

#include "BankConversion.h"
#include "CompanyYear.h"
#include "ContractorImport.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "db/error.h"
#include "db/tablebuild.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/qtext.h"

namespace {

constexpr const char* ContractorCaution = "Uwaga !";

DelimitedImportForm::Kind ContractorKind() {
  DelimitedImportForm::Kind k;
  k.formName = "TImpKontrahHO";
  k.caption = "Import KONTRAHENTÓW";
  k.options = imports::ReaderOptions::Contractors();
  k.schemes = &imports::ContractorSchemes();
  k.schemeCaption = "Schemat  ";
  // Convert asks for the chosen texts by position, so the order of these captions decides which
  // part of the contractor each column fills.
  k.comboCaptions = {"Symbol",      "NIP",   "Nazwa 1", "Nazwa 2 cd", "Kod pocztowy",
                     "Miejscowość", "Ulica", "Nr domu", "Nr lokalu"};
  k.exportCaption = "&Eksportuj do kontrahentów";
  k.exportHint = "Eksportuj do bazy kontrahentów";
  k.separatorSearch = imports::ReaderTexts::SeparatorSearchShort;
  k.deleteQuestion = imports::ReaderTexts::DeleteRecordQuestion;
  k.reportFewLines = true;
  k.escCloses = false;
  using ui::GridColumn;
  using ui::qs;
  k.workColumns = {GridColumn("SymbolKl", qs("Symbol"), 100), GridColumn("NIP", qs("NIP"), 100),
                   GridColumn("Nazwa1", qs("Nazwa"), 220),    GridColumn("Nazwa2", qs("Nazwa 2 cd"), 160),
                   GridColumn("KodP", qs("Kod poczt."), 70),  GridColumn("Miasto", qs("Miasto"), 120),
                   GridColumn("Ulica", qs("Ulica"), 140),     GridColumn("Nrdom", qs("Nr domu"), 60),
                   GridColumn("NrLok", qs("Nr lok."), 60)};
  return k;
}

}  // namespace

TImpKontrahHO::TImpKontrahHO(QWidget* owner) : DelimitedImportForm(ContractorKind(), owner) {
  onClick(cxOKBtn, [this] { cxOKBtnClick(true); });
  // Passing false makes a grid gesture do nothing while the export is blocked; the button would
  // still close the window.
  connect(cxGridKontaPrT, &ui::DataGrid::chooseRequested, this, ui::guard([this] { cxOKBtnClick(false); }));
  connect(cxGridKontaPrT, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  connect(cxGridKontaPrT, &ui::DataGrid::navigatorClicked, this, [this] { ExportBlock = true; });
  cxGridKontaPrT->setIncrementalSearchField("SymbolKl");
  // Mouse presses in an item view reach its viewport, so that is where eventFilter has to listen.
  cxGridKontaPrT->view()->viewport()->installEventFilter(this);
}

// Turns every split record into a work row without asking the user anything, then swaps the
// finished table in and shows it. Unlike the bank conversion, it does not check the records in a
// pass of their own first.
void TImpKontrahHO::Convert() {
  ui::BusyScope busy(LabCzekac);
  // The new work table replaces the old one when the conversion has ended.
  std::optional<db::TableBuild> build;
  try {
    build.emplace(qj.CompanyFolder, imports::ContractorWorkLayout());
  } catch (const db::Error& e) {
    ShowWarning(ContractorCaution, imports::ConversionTexts::CannotCreate(e.what(), imports::ContractorWorkTableName));
    setModalResult(ui::mrCancel);
    return;
  }
  const imports::ImportDefaults defaults;
  int id = 0;
  try {
    CDS1.disableControls();
    // The destructor turns the controls on again even when a row cannot be written. It runs at the
    // end of the try block, so CDS1 stays quiet through the commit and the reopening too.
    struct Enable {
      db::Dataset& d;
      ~Enable() { d.enableControls(); }
    } enable{CDS1};
    for (CDS1.first(); !CDS1.eof(); CDS1.next()) {
      imports::ContractorTexts texts;
      for (std::size_t field = 0; field < texts.size(); ++field) texts[field] = ChosenText(field);
      // Rows are numbered from 1 in the order of the split records.
      std::vector<db::Value> row = imports::ContractorWorkRow(++id, imports::ConvertContractorRecord(texts, defaults));
      (void)build->appendRow(row);
    }
    // The order matters: the grid lets go, the old table closes, the commit replaces its file, and
    // only then is the table opened from the new one. An error while rows are still being added
    // comes before all this and leaves the old table open.
    cxGridKontaPrT->setDataset(nullptr);
    ImpKontrahRobT.close();
    // Returned errors are only shown and the new table is used; a thrown one goes to the handler
    // below and closes the window.
    for (const db::Error& e : build->commit()) ShowWarning(ContractorCaution, e.what());
    ImpKontrahRobT.setLocation(qj.CompanyFolder, imports::ContractorWorkTableName);
    ImpKontrahRobT.open("");
  } catch (const db::Error& e) {
    ShowWarning(ContractorCaution, imports::ConversionTexts::CannotCreate(e.what(), imports::ContractorWorkTableName));
    setModalResult(ui::mrCancel);
    return;
  }
  cxGridKontaPrT->setDataset(&ImpKontrahRobT);
  MarkConverted();
  // With no rows the focus returns to the split grid, and the export button is not enabled here.
  if (ImpKontrahRobT.isEmpty()) {
    cxGrid2DBTableView2->setFocus();
  } else {
    cxOKBtn->setEnabled(true);
    cxGridKontaPrT->setFocus();
  }
}

// Copies the work rows into memory, writes the register's pending changes, adds the contractors to
// the tables on disk and then refreshes the open datasets. The window stays open if the export is
// blocked from the grid or the pending changes cannot be written.
void TImpKontrahHO::cxOKBtnClick(bool fromButton) {
  if (ExportBlock || !ImpKontrahRobT.isOpen()) {
    if (fromButton) setModalResult(ui::mrCancel);
    return;
  }
  std::vector<imports::ContractorRow> rows;
  {
    const db::TableDef layout = imports::ContractorWorkLayout();
    for (ImpKontrahRobT.first(); !ImpKontrahRobT.eof(); ImpKontrahRobT.next()) {
      std::vector<db::Value> values;
      // The values follow the field order of the layout that Convert built the table with, and
      // ContractorRowOf receives them in that order.
      for (const db::FieldDef& f : layout.fields) values.push_back(ImpKontrahRobT.field(f.name));
      rows.push_back(imports::ContractorRowOf(values));
    }
  }
  TDM& dm = *DM;
  db::Dataset& contractors = dm.cdsKlienciT;
  // What the register holds in memory reaches its table first, so that the register can be read again afterwards.
  if (contractors.isOpen() && contractors.changeCount() > 0 && !ApplyPendingChanges(contractors)) return;
  const imports::ImportDefaults defaults;
  int added = 0;
  std::vector<SharedNip> sharedNips;
  {
    ui::BusyScope busy(LabCzekac);
    try {
      // The export works on the year folder's tables and not through the open dataset, which is
      // why the register has to be refreshed below. Contractors sharing a NIP are collected for a
      // message afterwards.
      added = imports::ExportContractors(YearFolderPath(), rows, defaults, &sharedNips);
    } catch (const db::Error& e) {
      // The busy scope is still active here, so the label is hidden by hand before the message.
      LabCzekac->hide();
      ShowWarning(ContractorCaution, imports::ContractorImportTexts::WriteFailed(e.what(), e.tableFile()));
      cxGridKontaPrT->setDataset(nullptr);
      ImpKontrahRobT.close();
      setModalResult(ui::mrCancel);
      return;
    }
    // The contractors are already written by now, so the refresh is guarded separately from the
    // export and its errors are not reported as a failed write.
    ui::runGuarded([&] {
      // Refreshed only with no changes pending, since reading the register again would lose them.
      if (contractors.isOpen() && contractors.changeCount() == 0) contractors.refresh();
      if (dm.MiastauT.isOpen()) dm.MiastauT.refresh();
    });
  }
  cxGridKontaPrT->setDataset(nullptr);
  ImpKontrahRobT.close();
  // Shown before the closing message, and only if some NIP is shared.
  if (!sharedNips.empty()) ShowWarning(DuplicateNipCaption, SharedNipsText(sharedNips));
  ShowWarning(ContractorCaution, added == 0 ? std::string(imports::ContractorImportTexts::NothingAdded)
                                            : imports::ContractorImportTexts::Done(added, defaults));
  // The result is mrCancel after a successful export too, so a caller cannot tell from it whether
  // contractors were added.
  setModalResult(ui::mrCancel);
}

void TImpKontrahHO::FormClose() {
  // The grid is detached first so that it never shows a closed table.
  cxGridKontaPrT->setDataset(nullptr);
  ImpKontrahRobT.close();
  DelimitedImportForm::FormClose();
}

bool TImpKontrahHO::eventFilter(QObject* watched, QEvent* event) {
  // Lifts the block set by a click on the navigator. The event still goes on to the base class, so
  // the press also works as usual in the grid.
  if (watched == cxGridKontaPrT->view()->viewport() && event->type() == QEvent::MouseButtonPress) ExportBlock = false;
  return DelimitedImportForm::eventFilter(watched, event);
}
