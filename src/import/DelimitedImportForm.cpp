// The shared frame of the reading windows of delimited files: the file, the list of lines, the split, the scheme
// and column combos, the deletion of split records.
#include "DelimitedImportForm.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "FieldRules.h"
#include "ImportFile.h"
#include "Messages.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

constexpr const char* Caution = "Uwaga !";
// The line's number is carried from MemObrob through the split into CDS1, where PlaceOf reads it
// to tell the user where in the file a value stands.
constexpr const char* LineNumberField = "NrWiersza";
constexpr const char* CutField = "Uciety";       // MemObrob: 1 when the line is longer than the list's width
constexpr const char* ColumnsField = "Kolumny";  // CDS1: the record's columns (its separators + 1)
constexpr const char* DefectField = "Wada";      // CDS1: why the record is not whole (imports::RecordDefect)

// Columns count from 1, so column 3 is "Kol3". The grid, the dataset and ChosenText build the name
// here and so agree on it.
std::string columnField(int column) { return "Kol" + std::to_string(column); }

ui::DataGrid* Grid(const char* name, QWidget* parent) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  g->view()->setObjectName(QString::fromUtf8(name) + "View");
  g->setReadOnly(true);
  g->setNavigatorVisible(true);
  return g;
}

}  // namespace

// Because "Brak" takes index 0, a combo's index is also the column number: index 7 is "Kol. 7".
// ColumnChoice and ChosenText rely on this, so no item may be put in between.
QStringList DelimitedImportForm::ColumnItems() {
  QStringList items{qs("Brak")};
  for (int k = 1; k <= imports::MaxColumns; ++k) items << qs("Kol. " + std::to_string(k));
  return items;
}

// The base class is built before kind_ is moved from the parameter, so kind.formName is still
// intact when it is read. The build steps depend on one another: the layout needs the finished
// widgets, makeData binds the grids, and the handlers need the combos and a sized ColumnChoice.
DelimitedImportForm::DelimitedImportForm(Kind kind, QWidget* owner)
    : ui::ModalForm(qs(kind.formName), owner), kind_(std::move(kind)) {
  setWindowTitle(qs(kind_.caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  buildGrids();
  buildCombos();
  buildButtons();
  layOut();
  resize(1200, 680);
  makeData();
  connectHandlers();
  setKeyOrder();
}

void DelimitedImportForm::buildGrids() {
  // The list of lines and the split records share one place; the work grid lies under them.
  cxGrid2 = new QStackedWidget(this);
  cxGrid2->setObjectName("cxGrid2");
  cxGrid2DBListaView1 = Grid("cxGrid2DBListaView1", cxGrid2);
  cxGrid2DBListaView1->setColumns(
      {ui::GridColumn("ID", qs(" Nr"), 50), ui::GridColumn(kind_.options.lineField, qs(" Wiersz"), 1000)});
  cxGrid2DBTableView2 = Grid("cxGrid2DBTableView2", cxGrid2);
  std::vector<ui::GridColumn> splitColumns{ui::GridColumn("ID", qs("ID"), 45)};
  for (int k = 1; k <= imports::MaxColumns; ++k)
    splitColumns.emplace_back(columnField(k), qs("Kol. " + std::to_string(k)), 95);
  cxGrid2DBTableView2->setColumns(std::move(splitColumns));
  cxGrid2DBTableView2->setColumnChooser(true);
  cxGrid2->addWidget(cxGrid2DBListaView1);
  cxGrid2->addWidget(cxGrid2DBTableView2);
  cxGridKontaPrT = Grid("cxGridKontaPrT", this);
  cxGridKontaPrT->setColumns(kind_.workColumns);
}

// ColumnCombos, ColumnComboItems, ColumnChoice and the Kind's comboCaptions share one index, the
// target field's. The scheme combo stands outside them.
void DelimitedImportForm::buildCombos() {
  // The scheme combo and one column combo per target field.
  LayComboBox = new ui::LayoutGroup(qs("Wybór kolumn"), this);
  LayComboBox->setObjectName("LayComboBox");
  cxComboBox1 = new ui::ListCombo(LayComboBox);
  cxComboBox1->setObjectName("cxComboBox1");
  ui::LayoutItem* schemeItem = LayComboBox->addItem("LaycxComboBox1", qs(kind_.schemeCaption), cxComboBox1);
  schemeItem->setCaptionWidth(150);
  for (std::size_t i = 0; i < kind_.comboCaptions.size(); ++i) {
    // The scheme combo holds number 1, so the field at index 0 gets "cxComboBox2".
    const std::string name = "cxComboBox" + std::to_string(i + 2);
    auto* combo = new ui::ListCombo(LayComboBox);
    combo->setObjectName(qs(name));
    ui::LayoutItem* item = LayComboBox->addItem(qs("Lay" + name), qs(kind_.comboCaptions[i]), combo);
    item->setCaptionWidth(150);
    ColumnCombos.push_back(combo);
    ColumnComboItems.push_back(item);
  }
  LayComboBox->contentLayout()->addStretch();
  LayComboBox->setFixedWidth(330);
  // Sized once here; the index handlers later write into it by position without a bounds check.
  ColumnChoice.assign(ColumnCombos.size(), 0);
}

void DelimitedImportForm::buildButtons() {
  TabelaBtn = ui::button(this, "TabelaBtn", "&Tabela ", nullptr, false);
  UsunPozBut = ui::button(this, "UsunPozBut", "&Kasuj ", "Usuń pozycję z listy", false);
  WykonajBtn = ui::button(this, "WykonajBtn", "&Wykonaj konwersję", "Przenieś dane z wybranych kolumn do bazy", false);
  cxOKBtn = ui::button(this, "cxOKBtn", kind_.exportCaption, kind_.exportHint.c_str(), false);
  CancelBtn = ui::button(this, "CancelBtn", "&Zakończ  ", "Zakończ procedurę", false);
  LabCzekac = new ui::WaitLabel(this);
  LabCzekac->setObjectName("LabCzekac");
}

void DelimitedImportForm::layOut() {
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {TabelaBtn, UsunPozBut, WykonajBtn, cxOKBtn}) buttons->addWidget(b);
  buttons->addWidget(LabCzekac);
  buttons->addStretch();
  buttons->addWidget(CancelBtn);
  auto* left = new QVBoxLayout;
  // The heights divide 3 to 2 once both grids show. While only lines are listed the work grid is
  // hidden and the list has the whole height.
  left->addWidget(cxGrid2, 3);
  left->addWidget(cxGridKontaPrT, 2);
  left->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addWidget(LayComboBox);
}

void DelimitedImportForm::makeData() {
  // The list of lines and the split records, both in memory.
  const imports::ReaderOptions& options = kind_.options;
  MemObrob.setFields(
      {db::i32("ID"), db::str(options.lineField, options.lineWidth), db::i32(LineNumberField), db::i32(CutField)});
  MemObrob.createDataSet();
  cxGrid2DBListaView1->setDataset(&MemObrob);
  // Split records are numbered by the dataset itself, and TabelaBtnClick sets no ID for them. The
  // lines in MemObrob carry the number the reader gave them.
  std::vector<db::FieldDef> columns{db::autoinc("ID")};
  // The widths array counts from 0 and the columns from 1, hence k - 1.
  for (int k = 1; k <= imports::MaxColumns; ++k)
    columns.push_back(db::str(columnField(k), options.columnWidths[static_cast<std::size_t>(k - 1)]));
  columns.push_back(db::i32(LineNumberField));
  columns.push_back(db::i32(ColumnsField));
  columns.push_back(db::i32(DefectField));
  CDS1.setFields(std::move(columns));
  CDS1.createDataSet();
  cxGrid2DBTableView2->setDataset(&CDS1);
}

void DelimitedImportForm::connectHandlers() {
  onClick(TabelaBtn, [this] { TabelaBtnClick(); });
  onClick(UsunPozBut, [this] { UsunPozButClick(); });
  onClick(WykonajBtn, [this] { WykonajBtnClick(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  // With escCloses off, Cancel keeps its modal result but is not registered as the form's cancel
  // button.
  if (kind_.escCloses) setCancelButton(CancelBtn);

  connect(cxGrid2DBListaView1, &ui::DataGrid::chooseRequested, this, ui::guard([this] { TabelaBtnClick(); }));
  connect(cxGrid2DBListaView1, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  // Choosing a record leads on to the scheme combo. The tab reason matters: the event filter
  // checks the focus reason before it opens the scheme table.
  connect(cxGrid2DBTableView2, &ui::DataGrid::chooseRequested, this,
          [this] { cxComboBox1->setFocus(Qt::TabFocusReason); });
  connect(cxGrid2DBTableView2, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  // The activated signal comes only from the user's own choice, so the reset in fillCombos does
  // not load a scheme.
  connect(cxComboBox1, &QComboBox::activated, this, ui::guard([this] { cxComboBox1PropertiesCloseUp(); }));
  // Unlike the scheme combo, these listen for index changes made by code as well; that is how the
  // columns of a loaded scheme reach ColumnChoice. Clearing a combo reports index -1, which is
  // stored as 0, "Brak".
  for (std::size_t i = 0; i < ColumnCombos.size(); ++i)
    connect(ColumnCombos[i], &QComboBox::currentIndexChanged, this,
            [this, i](int index) { ColumnChoice[i] = std::max(index, 0); });
}

void DelimitedImportForm::setKeyOrder() {
  // Enter and Down move through the combos to the conversion button, Up back; hidden and disabled combos are
  // passed over.
  auto* keys = new ui::KeyNavigation(this);
  std::vector<QWidget*> order{cxComboBox1};
  for (ui::ListCombo* combo : ColumnCombos) order.push_back(combo);
  order.push_back(WykonajBtn);
  keys->setOrder(order);
  for (QWidget* w : order)
    if (w != WykonajBtn) keys->setKeys(w, ui::KeyNavigation::AllKeys);
  // The filter watches the combos for focus and the Delete key, and the two grids' views for
  // focus, which decides whether deleting is enabled.
  for (QWidget* w : order) w->installEventFilter(this);
  cxGrid2DBTableView2->view()->installEventFilter(this);
  cxGridKontaPrT->view()->installEventFilter(this);
}

// The file is asked for while the form is being created, before it is shown. A modal result of
// mrCancel afterwards tells the opener not to show it.
void DelimitedImportForm::FormCreate() {
  ExportBlock = false;
  ZrobImportBtnClick();
}

// Asks for the file, reads it and lists its lines. Each way of giving up sets mrCancel; the result
// is reset to mrNone once the lines are listed, and the separator check at the end can still turn
// it back to mrCancel.
void DelimitedImportForm::ZrobImportBtnClick() {
  ui::FileRequest request;
  request.fileName = "*.CSV";
  request.folder = qj.DataRoot + "-PARAM-";
  request.filter = "Nazwa pliku|*.csv";
  request.defaultExtension = "csv";
  request.mustExist = true;
  const std::optional<std::string> chosen = ui::host().openFileName(request);
  if (!chosen) {
    setModalResult(ui::mrCancel);
    return;
  }
  std::vector<sys::TextLine> lines;
  try {
    lines = imports::ReadImportFile(*chosen);
  } catch (const sys::FileError& e) {
    ShowWarning(Caution, e.what());
    setModalResult(ui::mrCancel);
    return;
  }
  // An empty statement is refused for being empty (the list windows say so in their own message below).
  if (!kind_.reportFewLines && imports::IsEmptyImportFile(lines)) {
    ShowWarning(Caution, imports::EmptyFileMessage(*chosen));
    setModalResult(ui::mrCancel);
    return;
  }
  filePath_ = *chosen;
  cxGridKontaPrT->hide();
  cxOKBtn->hide();
  LayComboBox->hide();
  // The dataset is created anew so that no lines of a file read before remain. The controls stay
  // disconnected during the loop, which spares the grid a refresh for each line.
  MemObrob.close();
  MemObrob.createDataSet();
  MemObrob.disableControls();
  const std::vector<imports::ListLine> list = imports::ListLines(lines, kind_.options);
  for (const imports::ListLine& line : list) {
    MemObrob.append();
    MemObrob.setField("ID", db::Value(line.id));
    MemObrob.setField(kind_.options.lineField, db::Value(line.text));
    MemObrob.setField(LineNumberField, db::Value(static_cast<long long>(line.fileLine)));
    // The cut mark goes with the line to the split, since a record built from a shortened line has
    // lost text and must not pass as whole.
    MemObrob.setField(CutField, db::Value(line.cut ? 1 : 0));
    MemObrob.post();
  }
  MemObrob.enableControls();
  MemObrob.first();
  cxGrid2->setCurrentWidget(cxGrid2DBListaView1);
  UsunPozBut->hide();
  WykonajBtn->setEnabled(false);
  cxOKBtn->setEnabled(false);
  stage_ = Stage::LinesRead;
  setModalResult(ui::mrNone);
  // This is a message, not a refusal: a file with a single line still goes on to the separator
  // check below.
  if (kind_.reportFewLines && MemObrob.recordCount() <= 1) ShowWarning(Caution, imports::ReaderTexts::NoData);
  // A file in which the reader finds no separator is refused now, with what is wrong: no window opens on it.
  if (!imports::FindSeparator(list, kind_.options)) {
    // When the list is empty and few lines are reported, the user has just seen the NoData
    // message, so no second one follows. The window is cancelled either way.
    if (!(kind_.reportFewLines && list.empty())) {
      // A line short of columns gives the more exact message, with the file's name; otherwise the
      // general one about the separator is shown.
      const auto shortLine = imports::LineShortOfColumns(list, kind_.options);
      ShowWarning(Caution, shortLine ? imports::ReaderTexts::TooFewColumnsRefusal(
                                           sys::fileName(sys::toSlash(filePath_)), *shortLine)
                                     : std::string(imports::ReaderTexts::NoSeparator));
    }
    setModalResult(ui::mrCancel);
  }
}

// The column combos stay disabled until a scheme is chosen. The split then starts by itself,
// without a click on the table button.
void DelimitedImportForm::FormShow() {
  cxGrid2DBListaView1->setFocus();
  for (ui::ListCombo* combo : ColumnCombos) combo->setEnabled(false);
  TabelaBtnClick();
}

// Puts the scheme and the column combos back to their first item and clears the choices.
// SchemeChosen is called with SchemeNo 0, so a window must accept "no scheme" there.
void DelimitedImportForm::fillCombos() {
  cxComboBox1->clear();
  for (const std::string& item : kind_.schemes->items) cxComboBox1->addItem(qs(item));
  cxComboBox1->setCurrentIndex(0);
  const QStringList items = ColumnItems();
  for (ui::ListCombo* combo : ColumnCombos) {
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
  }
  SchemeNo = 0;
  std::fill(ColumnChoice.begin(), ColumnChoice.end(), 0);
  SchemeChosen();
}

void DelimitedImportForm::TabelaBtnClick() {
  // The split runs once for each file read. A later call does nothing, which keeps the user's
  // column choices and deletions from being overwritten.
  if (stage_ != Stage::LinesRead) return;
  fillCombos();
  CDS1.close();
  CDS1.createDataSet();
  ShowWarning(Caution, kind_.separatorSearch);
  {
    ui::BusyScope busy(LabCzekac);
    std::vector<imports::ListLine> lines;
    const std::string lineField = kind_.options.lineField;
    // The lines are rebuilt from MemObrob, not read from the file again, so what is split is what
    // the list shows. The cursor returns to the first line afterwards.
    for (MemObrob.first(); !MemObrob.eof(); MemObrob.next())
      lines.push_back({static_cast<int>(MemObrob.field("ID").asInteger()),
                       static_cast<std::size_t>(MemObrob.field(LineNumberField).asInteger()),
                       MemObrob.field(lineField).asString(), MemObrob.field(CutField).asInteger() == 1});
    MemObrob.first();
    // Kept in the member because RecordRefusal needs the separator for its message long after the
    // split.
    separator_ = imports::FindSeparator(lines, kind_.options);
    if (const auto separator = separator_) {
      CDS1.disableControls();
      for (const imports::SplitRecordRow& record : imports::SplitRecords(lines, *separator, kind_.options)) {
        CDS1.append();
        // Empty columns are left unset instead of being stored as empty texts.
        for (int k = 1; k <= imports::MaxColumns; ++k)
          if (const std::string& value = record.columns[static_cast<std::size_t>(k - 1)]; !value.empty())
            CDS1.setField(columnField(k), db::Value(value));
        CDS1.setField(LineNumberField, db::Value(static_cast<long long>(record.fileLine)));
        CDS1.setField(ColumnsField, db::Value(record.columnCount));
        // Stored as a number because the dataset has no field for the enum; RecordRefusal casts it
        // back, so the two must keep the same type.
        CDS1.setField(DefectField, db::Value(static_cast<int>(record.defect)));
        CDS1.post();
      }
      CDS1.enableControls();
    } else {
      ShowWarning(Caution, imports::ReaderTexts::NoSeparator);
    }
    // Reached with or without a separator; without one the split grid is simply empty.
    showStage2();
  }
  // Set only after the split is done. From here TabelaBtnClick returns at once and UsunPozButClick
  // starts to work.
  stage_ = Stage::RecordsSplit;
  ShowWarning(Caution, imports::ReaderTexts::RemoveStrayRecords);
}

void DelimitedImportForm::showStage2() {
  cxGridKontaPrT->show();
  cxOKBtn->show();
  LayComboBox->show();
  UsunPozBut->show();
  TabelaBtn->hide();
  cxGrid2->setCurrentWidget(cxGrid2DBTableView2);
  cxGrid2DBTableView2->setFocus();
  // Appending leaves the cursor on the last record, so it is moved back to the top for the user.
  CDS1.first();
}

// An empty text from OpenSchemeTable means success. On failure the window is closed with mrCancel,
// as no columns can be loaded or saved without the table. Other handlers also call this when the
// table is not open yet, and test isOpen afterwards to learn how it went.
void DelimitedImportForm::cxComboBox1Enter() {
  const std::string failure = imports::OpenSchemeTable(SchemeT, qj.CompanyFolder, *kind_.schemes);
  if (failure.empty()) return;
  ShowWarning(Caution, failure);
  setModalResult(ui::mrCancel);
}

void DelimitedImportForm::cxComboBox1PropertiesCloseUp() {
  // The first item, and a combo with no selection (-1), both count as no scheme. Conversion is
  // then disabled, so WykonajBtn cannot start it with SchemeNo 0.
  SchemeNo = std::max(cxComboBox1->currentIndex(), 0);
  const bool chosen = SchemeNo > 0;
  for (ui::ListCombo* combo : ColumnCombos) combo->setEnabled(chosen);
  WykonajBtn->setEnabled(chosen);
  // Called before the scheme's columns are loaded: SchemeNo is already new, but ColumnChoice still
  // holds the previous choices.
  SchemeChosen();
  if (!SchemeT.isOpen()) {
    cxComboBox1Enter();
    if (!SchemeT.isOpen()) return;
  }
  // Starts with "Brak" for every field, so if loading fails the combos are cleared and do not keep
  // the columns of another scheme.
  std::vector<int> choices(ColumnCombos.size(), 0);
  try {
    choices = imports::LoadScheme(SchemeT, *kind_.schemes, SchemeNo);
  } catch (const db::Error& e) {
    ShowWarning(Caution, e.what());
  }
  // Stops at the shorter of the two lists. Setting the index fires the combo's handler, which
  // copies the choice into ColumnChoice.
  for (std::size_t i = 0; i < ColumnCombos.size() && i < choices.size(); ++i)
    ColumnCombos[i]->setCurrentIndex(choices[i]);
}

void DelimitedImportForm::UsunPozButClick() {
  // The grids' delete requests come here as well as the button's click, so the button's enabled
  // state is checked again. It is off while the focus is in the work grid, which keeps a record of
  // the split grid from being deleted from there.
  if (stage_ == Stage::LinesRead || !UsunPozBut->isEnabled()) return;
  // Only the current split record goes; the list of lines and the file itself stay as they are.
  if (!CDS1.isEmpty() && AskYesNo(Caution, kind_.deleteQuestion, ui::Icon::Warning)) CDS1.remove();
  cxGrid2DBTableView2->setFocus();
}

// Opens the scheme table first if that has not happened yet, for instance when the scheme combo
// was never entered by keyboard. A database error is shown here and reported as false, not thrown
// further.
bool DelimitedImportForm::SaveCurrentScheme() {
  if (!SchemeT.isOpen()) {
    cxComboBox1Enter();
    if (!SchemeT.isOpen()) return false;
  }
  try {
    imports::SaveScheme(SchemeT, *kind_.schemes, SchemeNo, ColumnChoice);
    return true;
  } catch (const db::Error& e) {
    ShowWarning(Caution, e.what());
    return false;
  }
}

void DelimitedImportForm::WykonajBtnClick() {
  // The choices are saved before converting, and a failed save stops the conversion, so Convert
  // can count on the stored scheme matching the combos.
  if (!SaveCurrentScheme()) return;
  Convert();
}

// Reads the current record of CDS1, so the caller must place the cursor first. If combo 1 has
// choice 4, the text of "Kol4" is returned; "Brak" or an index past the last combo gives an empty
// text.
std::string DelimitedImportForm::ChosenText(std::size_t combo) const {
  const int choice = combo < ColumnChoice.size() ? ColumnChoice[combo] : 0;
  return choice > 0 ? CDS1.field(columnField(choice)).asString() : std::string();
}

std::optional<std::string> DelimitedImportForm::RecordRefusal() const {
  const auto defect = static_cast<imports::RecordDefect>(CDS1.field(DefectField).asInteger());
  // Without a separator there is no refusal either. This test also guards the dereference of
  // separator_ in the message below.
  if (defect == imports::RecordDefect::None || !separator_) return std::nullopt;
  return imports::RuleTexts::RecordRefused(defect, static_cast<int>(CDS1.field(ColumnsField).asInteger()),
                                           *separator_, kind_.options.lineWidth);
}

// Names the file, the record's line and the field by its combo caption, as the user sees it. An
// index past the last combo leaves the caption empty but keeps the file and the line.
imports::InputPlace DelimitedImportForm::PlaceOf(std::size_t combo) const {
  return {filePath_, static_cast<std::size_t>(CDS1.field(LineNumberField).asInteger()),
          combo < ColumnComboItems.size() ? ui::utf8(ColumnComboItems[combo]->caption()) : std::string()};
}

void DelimitedImportForm::FormClose() {
  SchemeT.close();
  CDS1.close();
  MemObrob.close();
}

bool DelimitedImportForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Only focus that moves within the window opens the scheme table; focus arriving for another
    // reason does not. The call is guarded because an exception must not escape into Qt's event
    // handling.
    if (watched == cxComboBox1 && ui::movesWithinWindow(reason)) {
      ui::runGuarded([this] { cxComboBox1Enter(); });
    } else if (watched == cxGrid2DBTableView2->view()) {
      // Deleting follows the focus: allowed once the split grid's view has it, off when the work
      // grid's view takes it. Moving on to a combo or a button leaves the state unchanged, so the
      // delete button can still be clicked.
      UsunPozBut->setEnabled(true);
    } else if (watched == cxGridKontaPrT->view()) {
      UsunPozBut->setEnabled(false);
    }
  } else if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched) != nullptr) {
    // Delete does nothing in a combo.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true ends the event here, so the combo never receives the key. Other events go on
    // to the base class.
    if (key->key() == Qt::Key_Delete) return true;
  }
  return ui::ModalForm::eventFilter(watched, event);
}

void DelimitedImportForm::changeEvent(QEvent* event) {
  // Qt sends this event after the state has changed, so isMaximized already tells the new one: the
  // work grid's columns fit the width when maximized and no longer do when restored.
  if (event->type() == QEvent::WindowStateChange) cxGridKontaPrT->setColumnsFitWidth(isMaximized());
  ui::ModalForm::changeEvent(event);
}
