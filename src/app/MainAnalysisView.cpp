// The journal's exports and its analysis view in the main window: the CSV file of the listed posted documents,
// the workbook exports of the grid's active level, and the check box "Analiza " that turns the journal grid into
// the year's snapshot shown in two further levels (" Analiza dzienników ": the headers by month and group, each
// with its posting lines; " Noty   ": the posting lines by month, group and document) and back. The file layouts
// and the loading of the snapshots are plain functions (JournalExport.h, JournalAnalysis.h).
#include "MainAnalysisView.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>

#include "CompanyYearEdge.h"
#include "JournalAnalysis.h"
#include "JournalAnalysisGrids.h"
#include "JournalExport.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "ui/levelgrid.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/gridexport.h"
#include "ui/host.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// Shared by the amount columns and the footer sums, so a total is laid out like the cells above
// it; the Wn and Ma columns use it for their footers alone.
const char* const AmountMask = "# ### ##0.00";
// The box starts with the trailing-space caption; after the first switch back SwitchAnalysisOff
// leaves it as "Analiza". The ampersand of "&Zamknij" gives the checked box a keyboard mnemonic.
const char* const CheckBoxCaption = "Analiza ";
const char* const CheckBoxCaptionOff = "Analiza";
const char* const CheckBoxCaptionOn = "&Zamknij";

// Arms the analysis check box when it takes the focus or a mouse press.
class ArmFilter : public QObject {
 public:
  // `armed` is held by reference, so the flag must outlive this filter, which is a child of the
  // check box.
  ArmFilter(QObject* parent, bool& armed) : QObject(parent), armed_(armed) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is passed on, not consumed, so the press that arms the box still reaches it and
    // the click that follows finds the flag set.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) armed_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool& armed_;
};

// The label whose mnemonic leads to `buddy`, or nullptr.
QLabel* labelOf(QWidget* parent, QWidget* buddy) {
  // The search covers nested widgets too, and the first label with this buddy wins. Callers must
  // expect nullptr and then simply leave the label alone.
  for (QLabel* label : parent->findChildren<QLabel*>())
    if (label->buddy() == buddy) return label;
  return nullptr;
}

// Builds a grid's context menu from pairs of command name and caption. The command name becomes
// the action's object name, which is what `run` receives and what BuildLevels later looks the
// action up by.
QMenu* levelMenu(QWidget* owner, ui::DataGrid* grid, const char* name,
                 std::initializer_list<std::pair<const char*, const char*>> entries,
                 const std::function<void(const QString&)>& run) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(name);
  for (const auto& [entry, caption] : entries) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(entry);
    // Both the runner and the name are captured by value: the connection lives on after this
    // function returns, while `run` and `entries` are gone by then.
    QObject::connect(action, &QAction::triggered, owner, [run, n = QString(entry)] { run(n); });
  }
  grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the point in the coordinates of its viewport, hence the mapping through
  // the viewport; mapping through the view would shift the menu by the header's height.
  QObject::connect(grid->view(), &QWidget::customContextMenuRequested, owner,
                   [menu, grid](const QPoint& at) { menu->popup(grid->view()->viewport()->mapToGlobal(at)); });
  return menu;
}

}  // namespace

// ---- building -------------------------------------------------------------------------------------------------

std::vector<ui::GridColumn> JournalHeaderSumColumns() {
  using ui::GridColumn;
  // Three columns carry a footer sum (net, VAT, gross) and TEKST carries the row count. The
  // captions naming VAT rates are starting values: SwitchAnalysisOn replaces those that
  // VatColumnCaptions returns for the loaded year.
  return {
      GridColumn("SUMAD", "Suma dowodu", 104).withFormat(AmountMask),
      GridColumn("DSYMBOLKL", "Kontrahent", 110),
      GridColumn("DFAKTZ", "Faktura/Nota", 120),
      GridColumn("DATAR", "Data rejestru VAT", 84),
      GridColumn("TEKST", "Tekst nagłówka", 230).withCount("Suma "),
      GridColumn("SUMNETTO", " NETTO", 104).withFormat(AmountMask).withSum({}, AmountMask),
      GridColumn("SUMVAT", " VAT", 96).withFormat(AmountMask).withSum({}, AmountMask),
      GridColumn("SUMBRUTTO", " BRUTTO", 104).withFormat(AmountMask).withSum({}, AmountMask),
      GridColumn("DATAZ", "Data płatności/wpływu", 84),
      GridColumn("D1NETTO22", " Netto 22%", 96).withFormat(AmountMask),
      GridColumn("D1VAT22", " VAT 22%", 90).withFormat(AmountMask),
      GridColumn("D1NETTO07", "Netto 7%", 96).withFormat(AmountMask),
      GridColumn("D1VAT07", "VAT 7%", 90).withFormat(AmountMask),
      GridColumn("D1NETTO05", "Netto 6%", 96).withFormat(AmountMask),
      GridColumn("D1VAT05", "VAT 6%", 90).withFormat(AmountMask),
      GridColumn("D1NETTO03", "Netto 3%", 96).withFormat(AmountMask),
      GridColumn("D1VAT03", "VAT 3%", 90).withFormat(AmountMask),
      GridColumn("D1NETTO00", " Netto 0%", 96).withFormat(AmountMask),
      GridColumn("D1NETTOZW", " Netto ZW", 96).withFormat(AmountMask),
      GridColumn("DSTRANSPOZ", "Typ sprzed.", 70),
      GridColumn("DZTYP", "Typ zakupu", 70),
  };
}

namespace {

// The columns of a posting line under both grids: its number (captioned `lpCaption`), settlement, accounts with
// their sums, amount and description.
std::vector<ui::GridColumn> PostingLineColumns(const char* lpCaption) {
  using ui::GridColumn;
  // The account columns show KONTO1 and KONTO2, but their footers add up CWN and CMA: the account
  // numbers themselves are no amounts to total.
  return {
      GridColumn("LP", lpCaption, 40),
      GridColumn("NRTRANS", "Nr trans.rozl.", 90),
      GridColumn("KONTO1", " Wn", 150).withSum("CWN", AmountMask),
      GridColumn("KONTO2", " Ma", 150).withSum("CMA", AmountMask),
      GridColumn("CalcKwota", " Kwota", 110).withFormat(AmountMask),
      GridColumn("OPIS", " Opis pozycji", 380),
  };
}

}  // namespace

// Lays out the headers grid and hangs the posting lines under each header. `lines` is kept by
// pointer in the detail level, so it must outlive the grid's use of it.
void SetUpAnalysisGrid(ui::DataGrid& grid, db::Dataset& lines) {
  using ui::GridColumn;
  std::vector<GridColumn> columns = {
      GridColumn("NRLPDATA", "Lp", 44),
      GridColumn("KSIEGN", "K", 26).checkBox(ui::CheckKind::Integer),
      GridColumn("DOWOD", " Dowód", 118),
      GridColumn("DATAD", "Data księgi", 84),
  };
  // The temporary vector lives until the loop ends, so its columns can be moved out instead of
  // copied.
  for (GridColumn& c : JournalHeaderSumColumns()) columns.push_back(std::move(c));
  columns.insert(columns.end(), {GridColumn("TRANSR", " Dziennik", 60), GridColumn("NRLP", " Rek", 60)});
  grid.setColumns(std::move(columns));
  grid.setReadOnly(true);
  grid.setIncrementalSearchField("DOWOD");
  grid.setGrouping({{"MCREJ", "Mc Rej"}, {"GrDow", "Grupa"}});
  // A header and its lines are matched by the document number, DOWOD on both sides; a line whose
  // DOWOD equals no header's is not reachable from this level.
  ui::DetailLevel detail;
  detail.dataset = &lines;
  detail.masterField = "DOWOD";
  detail.detailField = "DOWOD";
  detail.columns = PostingLineColumns("Lp");
  detail.maxHeight = 310;
  grid.setDetailLevel(std::move(detail));
  // Just the text colour changes, and it does so for every cell of an unposted row, because the
  // test reads KSIEGN of the row and not the cell's own column.
  grid.setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    if (UnpostedRow(c.value("KSIEGN"))) s.text = ui::alertColour();
  });
}

void SetUpNotesGrid(ui::DataGrid& grid) {
  using ui::GridColumn;
  // The same line columns as under the headers, so a change to PostingLineColumns shows in both
  // levels; here the booking date is added, as no header row above supplies it.
  std::vector<GridColumn> columns = PostingLineColumns(" Lp");
  columns.push_back(GridColumn("DATA", " Data księgi", 84));
  grid.setColumns(std::move(columns));
  grid.setReadOnly(true);
  grid.setIncrementalSearchField("OPIS");
  // The month, group and document fields are not among the columns above: in this level they
  // appear as group rows.
  grid.setGrouping({{"McRej", "Mc. Rej."}, {"GrDow", "Grupa"}, {"DOWOD", " Dowód"}});
}

// `journal_` stays a reference to the caller's struct, so controls filled in after construction
// are seen here; the struct must outlive this object.
MainAnalysisView::MainAnalysisView(AnalysisViewSide& side, const AnalysisControls& journal)
    : side_(side), journal_(journal) {}

// The datasets belong to DM, so the grids let go of them here. The pointers are null when
// BuildLevels has not run; otherwise the grids must still exist at this point.
MainAnalysisView::~MainAnalysisView() {
  if (GridAnaliza != nullptr) GridAnaliza->setDataset(nullptr);
  if (GridNoty != nullptr) GridNoty->setDataset(nullptr);
}

// Both old-format names lead to the same export, since ExportGridWorkbook takes whichever level is
// active. For any other name, "Pop2Excel" included, nothing is run and false goes back to the
// caller.
bool MainAnalysisView::RunCommand(const QString& name) {
  if (name == "PopExcelOld" || name == "Pop2ExcelOld") PopExcelOldClick();
  else if (name == "PopNotyExcel") PopNotyExcelClick();
  else if (name == "PopNotyExcelOld") PopNotyExcelOldClick();
  else if (name == "Pop2UsunFiltr") Pop2UsunFiltrClick();
  else if (name == "Pop3UsunFiltr") Pop3UsunFiltrClick();
  else return false;
  return true;
}

// Must run before the check box can be used: SwitchAnalysisOn works on both grids without testing
// them for null. The order of the addLevel calls matters too, as the switch activates level 1, the
// headers.
void MainAnalysisView::BuildLevels(ui::LevelGrid& levels) {
  QWidget* owner = side_.Window();
  GridAnaliza = new ui::DataGrid;
  GridAnaliza->setObjectName("GridAnaliza");
  SetUpAnalysisGrid(*GridAnaliza, DM->cdsNotyAnaliza);
  GridNoty = new ui::DataGrid;
  GridNoty->setObjectName("GridNoty");
  SetUpNotesGrid(*GridNoty);
  levels.addLevel(" Analiza dzienników ", GridAnaliza);
  levels.addLevel(" Noty   ", GridNoty);
  // The window is the connection's context while the slot uses this object, so this object has to
  // stay alive as long as the levels can emit the signal.
  QObject::connect(&levels, &ui::LevelGrid::activeLevelChanged, owner,
                   [this](int level) { AnalysisLevelChanged(level); });

  // Menu entries go through the window's command dispatch by name, not straight to the methods
  // here.
  const auto run = [this](const QString& name) { side_.RunWindowCommand(name); };
  PopupMenu2 = levelMenu(owner, GridAnaliza, "PopupMenu2",
                         {{"Pop2Excel", "Eksportuj do Excela"},
                          {"Pop2ExcelOld", "Eksportuj do Excela 97 -2003"},
                          {"Pop2UsunFiltr", "Usuń Filtr"}},
                         run);
  PopupMenu3 = levelMenu(owner, GridNoty, "PopupMenu3",
                         {{"PopNotyExcel", "Eksportuj do Excela"},
                          {"PopNotyExcelOld", "Eksportuj do Excela 97 -2003"},
                          {"Pop3UsunFiltr", "Usuń Filtr"}},
                         run);
  // "Usuń Filtr" only while the level's own filter is on (the user's filter of its columns).
  const auto filterEntry = [](QMenu* menu, ui::DataGrid* grid, const char* entry) {
    // The action is found by the object name levelMenu gave it. The result is used unchecked, so
    // `entry` must be spelled exactly as in the menu's list.
    QAction* action = menu->findChild<QAction*>(entry);
    action->setEnabled(false);
    // The state is read again each time the menu opens, and the connection below also follows
    // filter changes while it is closed or already open.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [action, grid] { action->setEnabled(grid->viewFilterActive()); });
    QObject::connect(grid, &ui::DataGrid::filterChanged, action,
                     [action, grid] { action->setEnabled(grid->viewFilterActive()); });
  };
  filterEntry(PopupMenu2, GridAnaliza, "Pop2UsunFiltr");
  filterEntry(PopupMenu3, GridNoty, "Pop3UsunFiltr");
}

QWidget* MainAnalysisView::BuildCheckBox(QWidget* journal) {
  cxCheckBox1 = new QCheckBox(QString::fromUtf8(CheckBoxCaption), journal);
  cxCheckBox1->setObjectName("cxCheckBox1");
  cxCheckBox1->setToolTip(QString::fromUtf8("Analiza głównych baz danych. Export wyników do Excela."));
  // The check box owns the filter, so the two go together.
  cxCheckBox1->installEventFilter(new ArmFilter(cxCheckBox1, AnalysisClickArmed));
  // `clicked` comes from the user's action and not from setChecked, so cxCheckBox1Click can
  // uncheck the box after a failed switch without being called again.
  QObject::connect(cxCheckBox1, &QCheckBox::clicked, cxCheckBox1,
                   [this] { ui::runGuarded([this] { cxCheckBox1Click(); }); });
  return cxCheckBox1;
}

// ---- the CSV export -------------------------------------------------------------------------------------------

void MainAnalysisView::PopEksportujdoExcelaCSVClick() {
  // While the critical-data flag is set, the export answers with a beep and touches neither the
  // list nor a file.
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  // A closed or empty list ends the command quietly, without a file or a message.
  if (!headers.isOpen() || headers.rowCount() == 0) return;
  const std::string path = JournalCsvPath(qj.DataRoot, qj.CompanySymbol);
  // The documents are gathered completely before the file is written. Along the way one callback
  // records a document's number in qj.DocNumber and the other tells the user about an unposted
  // document.
  const std::vector<CsvDocument> docs = CollectJournalCsv(
      headers, DM->cdsNotyT, [](const std::string& dowod) { qj.DocNumber = dowod; },
      [](const std::string& dowod) { ShowInformation(ExportCaption, UnpostedDocumentText(dowod)); });
  try {
    // The decimal separator is the system's, so a spreadsheet under the same locale reads the
    // amounts as numbers: with a comma, 12.5 is written with a comma.
    WriteJournalCsv(path, docs, sys::locale().decimalSep);
  } catch (const sys::FileError&) {
    // Nothing was written: no file to offer.
    ShowInformation(ExportCaption, WorkbookFailedText(path));
    return;
  }
  // The dialog is preset to the file just written, yet the user may pick another existing one;
  // what is opened is the choice, not `path`.
  ui::FileRequest request;
  request.title = "Otwórz";
  request.defaultExtension = "csv";
  request.fileName = sys::fileName(path);
  request.filter = "Nazwa pliku | *.csv*";
  request.folder = sys::joinPath(qj.DataRoot, "Dokumenty");
  request.mustExist = true;
  // Cancelling yields no value, and then nothing is opened and no message appears; the written
  // file stays.
  const std::optional<std::string> chosen = ui::host().openFileName(request);
  // Opened by the name as chosen.
  if (chosen && !ui::host().shellOpen(*chosen)) ShowInformation(ExportCaption, OpenFailedText(*chosen));
}

// ---- the workbook exports -------------------------------------------------------------------------------------

void MainAnalysisView::ExportGridWorkbook(std::string_view fileName, bool oldFormat) {
  // Common to the four workbook commands: the critical-data flag stops them before the user is
  // asked for a file name.
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  const std::optional<std::string> chosen =
      ui::askWorkbookPath(sys::joinPath(qj.DataRoot, "Dokumenty"), std::string(fileName), oldFormat);
  if (!chosen) return;
  // The content comes from the level that is active now, after the dialog. `fileName` was merely
  // the proposed name and does not select a grid.
  ui::DataGrid* grid = journal_.GridLevels->activeGrid();
  try {
    // Written by the name as chosen, in the format of its extension, every record with its detail lines.
    ui::writeGridWorkbook(*grid, *chosen);
  } catch (const sheet::ExportError&) {
    // The writer leaves no partial file: there is nothing new to open.
    ShowInformation(ExportCaption, WorkbookFailedText(*chosen));
    return;
  }
  ui::host().shellOpen(*chosen);
}

// These commands differ in the proposed name and in the format flag, which have to agree: true
// goes with "xls", false with "xlsx".
void MainAnalysisView::PopExcelClick() { ExportGridWorkbook("Rejestry.xlsx", false); }
void MainAnalysisView::PopExcelOldClick() { ExportGridWorkbook("Rejestry.xls", true); }
void MainAnalysisView::PopNotyExcelClick() { ExportGridWorkbook("Noty.xlsx", false); }
void MainAnalysisView::PopNotyExcelOldClick() { ExportGridWorkbook("Noty.xls", true); }

// ---- the analysis view ----------------------------------------------------------------------------------------

void MainAnalysisView::cxCheckBox1Click() {
  // A click counts once ArmFilter has seen a focus or a mouse press since the last Disarm. An
  // ordinary mouse click passes, because its press comes first.
  if (qj.CriticalDataFlag || !AnalysisClickArmed) return;
  // The window is repainted once, after the switch.
  QWidget* window = side_.Window();
  window->setUpdatesEnabled(false);
  // The destructor turns painting on again however the switch ends, by return or by exception;
  // without it an error would leave the window frozen.
  struct Repaint {
    QWidget* w;
    ~Repaint() { w->setUpdatesEnabled(true); }
  } repaint{window};
  // By the time of the click the box already shows its new state, so checked means "switch on
  // now".
  if (cxCheckBox1->isChecked()) {
    if (!SwitchAnalysisOn()) {
      cxCheckBox1->setChecked(false);
      journal_.GridMaster->setFocus();
    }
  } else {
    SwitchAnalysisOff();
  }
}

// Returns false when a snapshot is missing. Loading comes before any control is hidden or any flag
// set, so on failure the journal looks as it did and the caller has just the check box to reset.
bool MainAnalysisView::SwitchAnalysisOn() {
  if (const auto missing = LoadAnalysisSnapshots(*DM)) {
    journal_.GridMaster->setFocus();
    ShowInformation(AnalysisCaption, MissingSnapshotText(*missing));
    return false;
  }
  // Attached after the load, so the grids meet filled datasets. The lines dataset serves twice: as
  // the notes level and as the detail rows under the headers.
  GridAnaliza->setDataset(&DM->cdsNotyRejAnaliza);
  GridNoty->setDataset(&DM->cdsNotyAnaliza);
  // The year's rates are read at each switch, as another company or year may have been loaded
  // since the last one.
  const YearParameterRow rates = LoadYearParameters(DM->ParamT, YearFolderPath());
  for (const auto& [field, caption] : VatColumnCaptions(rates)) GridAnaliza->setColumnCaption(field, qs(caption));

  const AnalysisControls& j = journal_;
  QWidget* window = side_.Window();
  // Called before the search box is hidden, so the live journal on level 0 lists the whole year
  // during the analysis.
  side_.edtSzukajEnter();
  j.edtSzukaj->hide();
  if (QLabel* label = labelOf(window, j.edtSzukaj)) label->hide();
  side_.ShowRibbon(false);
  j.cxCombMcKsieg->hide();
  if (QLabel* label = labelOf(window, j.cxCombMcKsieg)) label->hide();
  j.GridDetail->hide();
  cxCheckBox1->setText(QString::fromUtf8(CheckBoxCaptionOn));
  // Must be set before the level changes: AnalysisLevelChanged returns at once while it is false,
  // and the month tabs would stay visible.
  analysisOn_ = true;
  j.GridLevels->setTabsVisible(true);
  j.GridLevels->setActiveLevel(1);
  // Called directly as well, so the month tabs are hidden even if activating the level raised no
  // signal; a second call gives the same result.
  AnalysisLevelChanged(1);
  return true;
}

void MainAnalysisView::SwitchAnalysisOff() {
  // Cleared first, so that the return to level 0 below does not make AnalysisLevelChanged show the
  // month tabs again.
  analysisOn_ = false;
  // The grids are detached before the snapshots close, so neither is left showing a closed
  // dataset.
  GridAnaliza->setDataset(nullptr);
  GridNoty->setDataset(nullptr);
  CloseAnalysisSnapshots(*DM);
  const AnalysisControls& j = journal_;
  QWidget* window = side_.Window();
  j.MonthTabRow->hide();
  j.edtSzukaj->show();
  if (QLabel* label = labelOf(window, j.edtSzukaj)) label->show();
  // A column filter set on the journal level during the analysis is dropped first; the month
  // filter is then applied to the full list.
  if (j.GridMaster->viewFilterActive()) ClearGridFilter(*j.GridMaster);
  j.edtSzukaj->clear();
  side_.ApplyMonthFilter();
  j.GridLevels->setTabsVisible(false);
  side_.ShowRibbon(true);
  j.cxCombMcKsieg->show();
  if (QLabel* label = labelOf(window, j.cxCombMcKsieg)) label->show();
  j.GridDetail->show();
  cxCheckBox1->setText(QString::fromUtf8(CheckBoxCaptionOff));
  j.GridLevels->setActiveLevel(0);
  j.GridMaster->setFocus();
  j.cxLabelFolder->setText(qs(FolderLabelText(qj.YearText, qj.CompanySymbol, qj.CompanyShortName)));
}

void MainAnalysisView::AnalysisLevelChanged(int level) {
  // Level changes outside the analysis, such as the one at the end of SwitchAnalysisOff, leave the
  // month tabs alone.
  if (!analysisOn_) return;
  // The month tabs filter the live journal: shown with it only.
  journal_.MonthTabRow->setVisible(level == 0);
}

void MainAnalysisView::Pop2UsunFiltrClick() {
  // Clears this level's filter and leaves those of the notes level and the journal as they are.
  if (GridAnaliza->viewFilterActive()) ClearGridFilter(*GridAnaliza);
}

void MainAnalysisView::Pop3UsunFiltrClick() {
  if (GridNoty->viewFilterActive()) ClearGridFilter(*GridNoty);
}

// Does not uncheck the box or leave the analysis; it just makes clicks without effect until
// ArmFilter sets the flag again.
void MainAnalysisView::Disarm() { AnalysisClickArmed = false; }
