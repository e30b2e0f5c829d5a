// The frame of the annex workbenches.
#include "AnnexWorkbenchWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "AnnexBalanceTab.h"
#include "AnnexImport.h"
#include "AnnexIntroductionTab.h"
#include "AnnexWindowPrompts.h"
#include "Messages.h"
#include "ParDllUi.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "QJ_RZiS_Zx_Por.h"
#include "ReportPreview.h"
#include "ShellEntryPoints.h"
#include "StatementsEdge.h"
#include "db/error.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/pagecontrol.h"
#include "ui/qtext.h"

namespace {

// The display format groups the digits in threes; the edit format leaves the groups out, so no
// blanks stand between the digits while typing. The balance-sheet positions and the income-tax
// amounts use both.
constexpr const char* AmountDisplay = "# ### ### ##0.00";
constexpr const char* AmountEdit = "0.00";

// Swallows what the formula grid must not do (Ctrl+Delete) and turns F1 into the help, Enter into the editor.
class FormulaKeys : public QObject {
 public:
  // The parent owns the filter and deletes it; the two actions are stored as callbacks, so the
  // class needs to know nothing of the window.
  FormulaKeys(QObject* parent, std::function<void()> help, std::function<void()> edit)
      : QObject(parent), help_(std::move(help)), edit_(std::move(edit)) {}

 protected:
  // Returning true ends the key press here, false hands it on to the grid. Alt+Enter therefore
  // still reaches the grid, and so do all events other than key presses.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    if (k->key() == Qt::Key_F1) {
      ui::runGuarded(help_);
      return true;
    }
    if (ui::isEnterKey(*k) && !(ui::keyModifiers(*k) & Qt::AltModifier)) {
      ui::runGuarded(edit_);
      return true;
    }
    return false;
  }

 private:
  std::function<void()> help_, edit_;
};

// The XML memo: read-only, and Backspace and Delete do nothing either.
class XmlKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Any key that produces text is swallowed as well. Arrow and page keys produce none and pass,
    // so the memo can still be scrolled from the keyboard.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || !static_cast<QKeyEvent*>(event)->text().isEmpty();
  }
};

// The formula editor: Enter or Down without Alt act as Tab.
class EditorKeys : public QObject {
 public:
  EditorKeys(QObject* parent, std::function<void()> next) : QObject(parent), next_(std::move(next)) {}

 protected:
  // The key is consumed after next_ has run. In the formulas tab next_ focuses the grid, the
  // editor thereby loses the focus, and its exit handler posts the formula row.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (ui::keyModifiers(*k) & Qt::AltModifier) return false;
    if (!ui::isEnterKey(*k) && k->key() != Qt::Key_Down) return false;
    next_();
    return true;
  }

 private:
  std::function<void()> next_;
};

// Enter or Down without Alt in one control moves the focus to a fixed other one.
class KeyJump : public QObject {
 public:
  // The filter is a child of the source control and is deleted with it. The target is only pointed
  // to, so it must live as long as the source takes keys; InstallKeyJumps takes both from the same
  // window.
  KeyJump(QWidget* from, QWidget* to) : QObject(from), to_(to) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (ui::keyModifiers(*k) & (Qt::AltModifier | Qt::ControlModifier)) return false;
    if (!ui::isEnterKey(*k) && k->key() != Qt::Key_Down) return false;
    // A target that is disabled, or hidden with the section or page around it, cannot take the
    // focus. The key then goes on to the usual handling, which picks the next control of the
    // order.
    if (!to_->isVisible() || !to_->isEnabled()) return false;
    to_->setFocus(Qt::TabFocusReason);
    return true;
  }

 private:
  QWidget* to_;
};

}  // namespace

// Builds the whole window from the definition while the year's tables are still closed; FormCreate
// reads the parameter record and opens them afterwards. Formats, totals and data sources are
// therefore attached to the datasets before these hold any row.
AnnexWorkbenchWindow::AnnexWorkbenchWindow(const AnnexWorkbenchDef& def, const AnnexUnitVariables& unit, QWidget* owner)
    : ui::ModalForm(def.formClass, owner), def_(def), unit_(unit) {
  setWindowTitle(def.designCaption);
  setMinimumSize(650, 500);
  resize(1180, 700);
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

  // The totals of both amount tables follow each change; amounts show grouped, are edited plain.
  for (db::Table* t : {&Bil_rokT, &Bil_poczT}) {
    AddAnnexTotals(*def.annex, *t);
    for (const std::string& p : def.annex->positions) {
      t->setDisplayFormat(p, AmountDisplay);
      t->setEditFormat(p, AmountEdit);
    }
    // The declared totals get no edit format, unlike the positions.
    for (const char* total : def.annex->declaredTotals) t->setDisplayFormat(total, AmountDisplay);
  }
  // MemT() dereferences DM, hence the test here and before the income-tax formats. Without a data
  // module the window is still built, with dsMemT left unconnected.
  if (DM) dsMemT.setDataset(&MemT());
  // The income-tax amounts: any amount, shown grouped and edited plain.
  if (DM && def.introduction.incomeTax)
    for (const auto& [field, caption] : def.introduction.incomeTaxAmounts) {
      MemT().setDisplayFormat(field, AmountDisplay);
      MemT().setEditFormat(field, AmountEdit);
    }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  PageControl1 = new ui::PageControl(this);
  PageControl1->setObjectName("PageControl1");
  column->addWidget(PageControl1, 1);

  // These are the program's values at construction; FormCreate hands the period over again once
  // the parameter record has supplied its own dates.
  AnnexIntroductionTab::Period period{qj.DateFrom, qj.DateTo, qj.DateYearFirst, qj.DateSeparatorText};
  QWidget* page = PageControl1->addPage("TabInformacje", def.tabCaptions[0]);
  auto* pageLayout = new QVBoxLayout(page);
  introduction = new AnnexIntroductionTab(def, dsMemT, period, page);
  pageLayout->addWidget(introduction);

  page = PageControl1->addPage("TabBilans", def.tabCaptions[1]);
  pageLayout = new QVBoxLayout(page);
  balance = new AnnexBalanceTab(def, dsBil_poczT, dsBilrokT, page);
  // The row entered last is remembered in unit_, and PageControl1Change uses it to find the
  // matching formula when the user moves to the formulas tab.
  balance->setOnPositionEntered([this](int row) { unit_.CurrentFormulaRow = row; });
  pageLayout->addWidget(balance);

  // The order in which pages are added fixes their indexes: 0 introduction, 1 balance sheet, 2
  // formulas, 3 XML. PageControl1Change, the import and the formula editor's exit handler use
  // these numbers.
  BuildFormulasTab(PageControl1->addPage("TabFormuly", def.tabCaptions[2]));
  BuildXmlTab(PageControl1->addPage("TabXml", def.tabCaptions[3]));
  // Connected after the four pages exist. A QTabWidget emits currentChanged when it receives its
  // first page, and the handler would then reach for controls that are not built yet.
  QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                   [this] { ui::runGuarded([this] { PageControl1Change(); }); });

  auto* bar = new QWidget(this);
  column->addWidget(bar);
  BuildButtons(bar);
  PodpiszBtn->setText(QString::fromUtf8(def.signCaption) + "   ");
  InstallKeyJumps();
}

void AnnexWorkbenchWindow::InstallKeyJumps() {
  // Installed last, so that they act before the tabs' own key handling.
  for (const auto& [from, to] : def_.keyJumps) {
    auto* source = findChild<QWidget*>(QString::fromLatin1(from));
    auto* target = findChild<QWidget*>(QString::fromLatin1(to));
    // A pair whose source or target is not found by object name is skipped silently, so a misspelt
    // name in a definition shows only as a jump that does not happen.
    if (source && target) source->installEventFilter(new KeyJump(source, target));
  }
}

AnnexWorkbenchWindow::~AnnexWorkbenchWindow() = default;

// The grid is for choosing a row and the editor below it for changing that row's formula. Enter
// moves from the grid to the editor and back, and leaving the editor writes the row.
void AnnexWorkbenchWindow::BuildFormulasTab(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  cxGridFormuly = new ui::DataGrid(page);
  cxGridFormuly->setObjectName("cxGridFormuly");
  cxGridFormuly->setColumns({ui::GridColumn("WIERSZ", "Lp", 50), ui::GridColumn("OPIS", "Opis", 420),
                             ui::GridColumn("FORMULA", "FORMUŁA", 520)});
  cxGridFormuly->setReadOnly(true);
  // The formulas stay in row order: no sorting by the user.
  cxGridFormuly->setUserView(ui::DataGrid::UserViewAll & ~ui::DataGrid::UserSort);
  cxGridFormuly->view()->setObjectName("cxGridFormulyView");
  layout->addWidget(cxGridFormuly, 1);
  EdycjaFormulyGroup = new ui::LayoutGroup("Edytuj formułę - kliknij tutaj aby przejść do Edycji", page);
  EdycjaFormulyGroup->setObjectName("EdycjaFormulyGroup");
  cxDBFormula = new ui::DBEdit(EdycjaFormulyGroup);
  cxDBFormula->setObjectName("cxDBFormula");
  cxDBFormula->setUpperCase(true);
  cxDBFormula->setDataSource(&dsFormulyT);
  cxDBFormula->setDataField("FORMULA");
  auto* hint = new QLabel(
      "Formuła np.  [+OWN 010] [-OMA 010-01]  dostępne kody :  OWN, OMA, SWN, SMA, SAL  gdzie O-obroty  S-saldo ",
      EdycjaFormulyGroup);
  hint->setBuddy(cxDBFormula);
  EdycjaFormulyGroup->addWidget(hint);
  EdycjaFormulyGroup->addWidget(cxDBFormula);
  layout->addWidget(EdycjaFormulyGroup);

  // One action for three ways into the editor: Enter in the grid, the grid's openRequested signal
  // and a click on the group's caption. It is captured by value below, because this local is gone
  // when the signals arrive.
  const auto edit = [this] { FocusFormulaEditor(); };
  cxGridFormuly->view()->installEventFilter(new FormulaKeys(
      this, [this] { PomocBtnClick(); }, edit));
  QObject::connect(cxGridFormuly, &ui::DataGrid::openRequested, this, [edit] { ui::runGuarded(edit); });
  QObject::connect(EdycjaFormulyGroup, &ui::LayoutGroup::captionClicked, this, [edit] { ui::runGuarded(edit); });
  cxDBFormula->installEventFilter(
      new EditorKeys(this, [this] { cxGridFormuly->view()->setFocus(Qt::TabFocusReason); }));
  // Left: the formula row is posted and the grid has the focus again.
  cxDBFormula->setOnExit([this] {
    dsFormulyT.post();
    // The focus returns to the grid only while the formulas page is current. Without the test on
    // index 2, leaving the editor by choosing another tab would pull the focus back to a page no
    // longer shown.
    if (!cxGridFormuly->view()->hasFocus() && PageControl1->currentIndex() == 2)
      cxGridFormuly->view()->setFocus(Qt::OtherFocusReason);
  });
}

void AnnexWorkbenchWindow::BuildXmlTab(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  cxLabelNazwaPliku = new QLabel(page);
  cxLabelNazwaPliku->setObjectName("cxLabelNazwaPliku");
  cxLabelNazwaPliku->setVisible(false);  // until the first file is named
  layout->addWidget(cxLabelNazwaPliku);
  cxMemo1 = new QPlainTextEdit(page);
  cxMemo1->setObjectName("cxMemo1");
  cxMemo1->setReadOnly(true);
  // Set after setReadOnly, which replaces the interaction flags itself; in the other order the
  // choice made here would be lost.
  cxMemo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  cxMemo1->installEventFilter(new XmlKeys(this));
  layout->addWidget(cxMemo1, 1);
}

void AnnexWorkbenchWindow::BuildButtons(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 2, 0, 0);
  // The button pointer is taken by reference, so the call fills the window's member as well as
  // placing the button in the row. The order of the calls is the order on the bar, with the
  // stretch pushing help and close to the right.
  const auto button = [&](QPushButton*& b, const char* name, const QString& caption, const char* hint) {
    b = new QPushButton(caption, bar);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
  };
  button(ImportBtn, "ImportBtn", "&Import   ", "Import danych do formularza");
  button(DrukujBtn, "DrukujBtn", "&Drukuj   ", "Wyświetl-drukuj");
  button(cxRZiSBtn, "cxRZiSBtn", "&RZiS   ", "Wczytaj formularz Rachunku Zysków i Strat");
  button(UtworzBtn, "UtworzBtn", "&Utwórz *.XML   ", "Utwórz plik  *xml  dla wybranego okresu");
  button(PodpiszBtn, "PodpiszBtn", QString::fromUtf8(def_.signCaption) + "   ", "Podpisz plik *.XML Profilem Zaufanym");
  row->addStretch(1);
  button(PomocBtn, "PomocBtn", QString::fromUtf8(def_.helpCaption) + "   ", "System pomocy");
  button(cxZakonczBtn, "cxZakonczBtn", "&Zakończ   ", "Zakończenie procedury");
  // Stays disabled until cxRZiSBtnClick finds that the profit-and-loss window has stored results.
  UtworzBtn->setEnabled(false);
  onClick(ImportBtn, [this] { ImportBtnClick(); });
  onClick(DrukujBtn, [this] { DrukujBtnClick(); });
  onClick(cxRZiSBtn, [this] { cxRZiSBtnClick(); });
  onClick(UtworzBtn, [this] { UtworzBtnClick(); });
  onClick(PodpiszBtn, [this] { PodpiszBtnClick(); });
  onClick(PomocBtn, [this] { PomocBtnClick(); });
  // The handler itself is empty; the click works through the result mrOk given here.
  onClick(
      cxZakonczBtn, [this] { cxZakonczBtnClick(); }, ui::mrOk);
}

// Needs a data module: DM is dereferenced without a test, so code that can run without one must
// check first, as the constructor does.
db::Table& AnnexWorkbenchWindow::MemT() const { return IntroductionTableOf(*def_.annex, *DM); }

// A closed or empty introduction table counts as the comparative variant. In annex 5, RZiS_v 0
// gives RZiS_Male_Z5_PT and RZiS_v 1 gives RZiS_Male_Z5_KT.
db::Table& AnnexWorkbenchWindow::ResultTable() const {
  const bool byFunction = MemT().isOpen() && !MemT().isEmpty() && MemT().field("RZiS_v").asInteger() != 0;
  const std::string_view name = byFunction ? def_.byFunctionResultTable : def_.comparativeResultTable;
  const std::pair<std::string_view, db::Table*> tables[] = {
      {"RZiS_Inne_Z1_KT", &DM->RZiS_Inne_Z1_KT}, {"RZiS_Inne_Z1_PT", &DM->RZiS_Inne_Z1_PT},
      {"RZiS_MikroZ4T", &DM->RZiS_MikroZ4T},     {"RZiS_Male_Z5_KT", &DM->RZiS_Male_Z5_KT},
      {"RZiS_Male_Z5_PT", &DM->RZiS_Male_Z5_PT}, {"RZiS_OP_Z6T", &DM->RZiS_OP_Z6T}};
  for (const auto& [n, t] : tables)
    if (n == name) return *t;
  // Reached only when a definition names a table absent from the list above; a new annex needs its
  // result table added there.
  throw std::logic_error("Nieznana tabela wyników RZiS: " + std::string(name));
}

// The order matters: the parameter record supplies the year and the dates, the year's tables are
// opened with them, and only then can the introduction and the caption show their state. Both
// failure exits leave tablesOpen_ false, so FormClose then writes nothing.
void AnnexWorkbenchWindow::FormCreate() {
  // 1-2: the parameter record; without it the program ends and the window closes doing nothing more.
  if (!OpenParDll(cdsDll)) {
    setModalResult(ui::mrCancel);
    return;
  }
  // The record's values go into the program-wide state qj, from which the later steps, the import
  // and the printout read them.
  qj.CurrentYear = static_cast<int>(cdsDll.field("ROK").asInteger());
  qj.YearText = std::to_string(qj.CurrentYear);
  qj.CompanyFolder = cdsDll.field("SciezkaN").asString();
  qj.SystemCaption = cdsDll.field("SystemPar").asString();
  qj.DateFrom = cdsDll.field("DATAOD").asString();
  qj.DateTo = cdsDll.field("DATADO").asString();
  qj.NipDigits = cdsDll.field("NipBezPar").asString();
  // 3: the preparation date from the print date in the system order.
  unit_.PrepDate = IsoOfShownDate(qj.PrintDate, qj.DateYearFirst).value_or(qj.PrintDate);
  // 4: the year's tables, with their questions; a workbench without them cannot work.
  qj.FormulaError = false;
  if (!OpenYearTables(*def_.annex, CurrentSetFolders(), qj.YearText, {FormulyT, Bil_rokT, Bil_poczT, MemT()},
                      AnnexWindowPrompts())) {
    // The parameter record is closed here because FormClose returns early without the year's
    // tables and would leave it open.
    cdsDll.close();
    setModalResult(ui::mrCancel);
    return;
  }
  // From here on FormClose has rows to write and tables to close.
  tablesOpen_ = true;
  dsFormulyT.refreshControls();
  dsBilrokT.refreshControls();
  dsBil_poczT.refreshControls();
  dsMemT.refreshControls();
  cxGridFormuly->setDataset(&FormulyT);
  // A year whose amount tables are new: the row the user types into, written at the close at the latest.
  for (db::Table* t : {&Bil_rokT, &Bil_poczT})
    if (t->isEmpty()) t->append();
  // 5-6: the introduction's state, the caption, the company.
  introduction->SetPeriod({qj.DateFrom, qj.DateTo, qj.DateYearFirst, qj.DateSeparatorText});
  introduction->ShowState();
  // For annex 5 the text after SystemCaption begins " BILANS - MAŁE wg zał.5  od dnia  ", followed
  // by the first day, the last day and the company. It replaces the design caption set in the
  // constructor.
  setWindowTitle(ui::qs(WorkbenchCaption(def_, qj.SystemCaption, qj.DateFrom, qj.DateTo,
                                         cdsDll.field("SYMBOLU").asString(), cdsDll.field("NAZWAU").asString())));
  introduction->ShowCompany(qj.CompanyName1, qj.CompanyAddress, qj.NipDigits);
}

void AnnexWorkbenchWindow::FormShow() {
  introduction->ShowCompany(qj.CompanyName1, qj.CompanyAddress, qj.NipDigits);
  PageControl1->setCurrentIndex(0);
  // Called directly because choosing page 0 emits no signal when it is already current, and
  // PageControl1Change would then not set the focus.
  introduction->FocusFirst();
  qj.MainWindowReady = true;
}

void AnnexWorkbenchWindow::FormClose() {
  qj.DialogAccepted = accepted();
  // After a failed FormCreate there is nothing to save. The flag is lowered before the work
  // starts, so a second call does not write or close again.
  if (!tablesOpen_) return;
  tablesOpen_ = false;
  // Whatever fails, every table is closed at the end.
  struct CloseAll {
    AnnexWorkbenchWindow& w;
    // Runs on every way out of FormClose, early return and exception included. Each table has its
    // own try block, so one failure does not keep the others open, and nothing may leave the
    // destructor, since a throw during unwinding would end the program.
    ~CloseAll() {
      for (db::Dataset* t :
           {static_cast<db::Dataset*>(&w.MemT()), static_cast<db::Dataset*>(&w.FormulyT),
            static_cast<db::Dataset*>(&w.Bil_rokT), static_cast<db::Dataset*>(&w.Bil_poczT), &w.cdsDll}) {
        try {
          // Whatever is still being edited at this point is dropped; rows meant to be kept must
          // have been posted before.
          if (t->editing()) t->cancel();
          t->close();
        } catch (...) {}
      }
    }
  } closeAll{*this};
  // 1: both amount rows, as typed (an empty table gets its row here).
  for (auto [table, source] : {std::pair{&Bil_rokT, &dsBilrokT}, std::pair{&Bil_poczT, &dsBil_poczT}}) {
    // If the controls' content cannot be taken over, saving stops here: the remaining steps are
    // skipped and closeAll still closes the tables.
    if (!source->updateRecord()) return;
    // post needs a row in edit or insert state. A row already being edited keeps its state, an
    // empty table gets a new row, and an existing row is reopened and written even when nothing
    // was typed.
    if (!table->editing()) {
      if (table->isEmpty()) table->append();
      else table->edit();
    }
    table->post();
  }
  // 2: the result tables of the profit-and-loss window.
  for (db::Table* t : {&DM->RZiS_Inne_Z1_KT, &DM->RZiS_Inne_Z1_PT, &DM->RZiS_MikroZ4T, &DM->RZiS_Male_Z5_KT,
                       &DM->RZiS_Male_Z5_PT, &DM->RZiS_OP_Z6T})
    if (t->isOpen()) t->close();
  // 3: the P_3 state into the introduction row: the dates only while the box is ticked.
  StoreLimitedPeriod();
  // 4: everything closed (CloseAll).
}

void AnnexWorkbenchWindow::StoreLimitedPeriod() {
  db::Table& mem = MemT();
  dsMemT.updateRecord();
  if (!mem.isOpen() || mem.isEmpty()) return;
  if (!mem.editing()) {
    // Only outside editing: moving to the first row during an edit would disturb the row in
    // progress.
    mem.first();
    mem.edit();
  }
  const auto limited = introduction->LimitedPeriod();
  // Unticked stores 0 and leaves the two date fields as they were; ticked stores 1 together with
  // both dates.
  mem.setField("CzasOgranicz", db::Value(limited ? 1 : 0));
  if (limited) {
    mem.setField("DataOdOgr", db::Value(limited->first));
    mem.setField("DataDoOgr", db::Value(limited->second));
  }
  mem.post();
}

void AnnexWorkbenchWindow::resizeEvent(QResizeEvent* event) {
  ui::ModalForm::resizeEvent(event);
  // Called on each resize, so both maximising and restoring reach the memos; their maximised
  // height comes from the definition, 90 in annex 5 against the default 60.
  introduction->SetMaximised(isMaximized());
}

void AnnexWorkbenchWindow::ImportBtnClick() {
  // The row as typed is written first; the import then sets every position from the books.
  if (!dsBilrokT.updateRecord()) return;
  if (Bil_rokT.editing()) Bil_rokT.post();
  AnnexImportEffects effects;
  effects.showFormulas = [this] {
    DrukujBtn->setEnabled(false);
    // Changing the page runs PageControl1Change, which may put the focus in the formula editor.
    // The focus is set on the grid afterwards so that the grid keeps it.
    PageControl1->setCurrentIndex(2);
    cxGridFormuly->view()->setFocus(Qt::OtherFocusReason);
  };
  effects.enablePrint = [this] {
    DrukujBtn->setEnabled(true);
    // The same order applies here: page 0 first focuses the introduction, then the print button
    // takes the focus. The button must be enabled before that, as a disabled one cannot accept it.
    PageControl1->setCurrentIndex(0);
    DrukujBtn->setFocus(Qt::OtherFocusReason);
  };
  try {
    ImportAnnexFromBooks(*def_.annex, AnnexImportPeriodOfProgramState(), FormulyT, Bil_rokT, MemDrukAT, evaluation_,
                         AnnexWindowPrompts().warning, effects);
  } catch (...) {
    // The import may have changed the row before it failed, so the boxes are refreshed on this
    // path too, and the exception goes on to the caller.
    dsBilrokT.refreshControls();
    throw;
  }
  dsBilrokT.refreshControls();
}

std::optional<report::Value> AnnexWorkbenchWindow::frxRepGetValue(std::string_view name) const {
  AnnexPrintValues v;
  v.SystemCaption = qj.SystemCaption;
  // With the parameter record closed the company fields stay empty strings, and the period and
  // system caption still come from qj.
  if (cdsDll.isOpen()) {
    v.MIASTOSYS = cdsDll.field("MIASTOSYS").asString();
    v.DATASYS = cdsDll.field("DATASYS").asString();
    v.NAZWAU = cdsDll.field("NAZWAU").asString();
    v.ADRESU = cdsDll.field("ADRESU").asString();
    v.NIPU = cdsDll.field("NIPU").asString();
    v.REGONU = cdsDll.field("REGONU").asString();
  }
  v.dateFrom = qj.DateFrom;
  v.dateTo = qj.DateTo;
  return AnnexBalanceValue(v, name);
}

void AnnexWorkbenchWindow::DrukujBtnClick() {
  // What is typed and not written yet prints too.
  dsBilrokT.updateRecord();
  dsBil_poczT.updateRecord();
  report::Report r = def_.onePage ? AnnexOnePageReport(def_) : AnnexBalanceReport(def_);
  // The sources and the report are locals, so the preview must be finished with them when
  // PreviewReport returns.
  report::DatasetSource end(Bil_rokT), start(Bil_poczT);
  r.bind(EndOfYearSource, end);
  r.bind(StartOfYearSource, start);
  r.onGetValue([this](std::string_view name) { return frxRepGetValue(name); });
  PreviewReport(r, this);
  dsBilrokT.refreshControls();
  dsBil_poczT.refreshControls();
  cxRZiSBtn->setFocus(Qt::OtherFocusReason);
}

void AnnexWorkbenchWindow::cxRZiSBtnClick() {
  dsMemT.updateRecord();
  // The chosen variant has to be in the introduction row before ResultTable reads RZiS_v from it
  // below.
  if (MemT().editing()) MemT().post();
  // Lowered before the profit-and-loss window opens, so that finding it raised afterwards means
  // this run stored results.
  qj.AnalyticsAutoRun = false;
  {
    auto form = ui::create<TOrzisZ1P>(this);
    // A form that already received a result while being created, as FormCreate does here on
    // failure, is not shown.
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  }
  db::Table& result = ResultTable();
  // Closed before its folder is set, then opened again from the current year's folder if the file
  // exists; otherwise it stays closed.
  result.close();
  SetTableFolder(result, CurrentSetFolders().year);
  result.setIndexName("");
  if (result.exists()) result.open();
  if (qj.AnalyticsAutoRun) {
    // The results stored are those of the variant the introduction names now.
    storedVariant_ = MemT().isOpen() && !MemT().isEmpty() ? MemT().field("RZiS_v").asInteger() : 0;
    UtworzBtn->setEnabled(true);
    UtworzBtn->setFocus(Qt::OtherFocusReason);
    // Consumed here, so that the signal does not outlive this click.
    qj.AnalyticsAutoRun = false;
    return;
  }
  cxRZiSBtn->setFocus(Qt::OtherFocusReason);
  ShowInformation(NoResultsCaption, NoResultsText());
}

void AnnexWorkbenchWindow::PomocBtnClick() { OpenHelpTopic(HelpTopic); }

void AnnexWorkbenchWindow::cxZakonczBtnClick() {}

void AnnexWorkbenchWindow::UtworzBtnClick() { shell::run(cmd::UtworzBtnClick, this); }

void AnnexWorkbenchWindow::PodpiszBtnClick() { shell::run(cmd::PodpiszBtnClick, this); }

void AnnexWorkbenchWindow::FocusFormulaEditor() {
  // Without a formula row there is nothing to edit, and the focus stays where it is.
  if (cxDBFormula->isEnabled() && FormulyT.isOpen() && !FormulyT.isEmpty()) cxDBFormula->setFocus(Qt::OtherFocusReason);
}

void AnnexWorkbenchWindow::PageControl1Change() {
  switch (PageControl1->currentIndex()) {
    case 0: introduction->FocusFirst(); break;
    case 1:
      // The annex's first box, where the annex names one.
      if (def_.balanceTabFocus)
        if (auto* box = balance->findChild<QWidget*>(QString::fromLatin1(def_.balanceTabFocus)))
          box->setFocus(Qt::OtherFocusReason);
      break;
    case 2:
      // The grid takes the focus first as the fallback; it passes to the editor only if a formula
      // with the remembered row number exists. A successful locate also makes that row current, so
      // the editor shows its formula.
      cxGridFormuly->view()->setFocus(Qt::OtherFocusReason);
      // The formula of the position entered last, when the table has its row.
      if (FormulyT.isOpen() && FormulyT.locate("WIERSZ", db::Value(unit_.CurrentFormulaRow))) {
        FocusFormulaEditor();
      }
      break;
    case 3: cxMemo1->setFocus(Qt::OtherFocusReason); break;
    default: break;
  }
}
