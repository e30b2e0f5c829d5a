// The shared frame of the partners' tax-advance windows.
#include "PitForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "CompanyYear.h"
#include "Messages.h"
#include "PitAnnualReturn.h"
#include "PitEdge.h"
#include "PitPrintWindow.h"
#include "QJ_Linki.h"
#include "db/error.h"
#include "ui/application.h"
#include "ui/calcedit.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/pagecontrol.h"
#include "ui/qtext.h"
#include "ui/skin.h"

namespace {

constexpr const char* AmountFormat = "# ### ### ##0.00";
constexpr const char* FooterFormat = "# ### ##0.00";

// The width of a box for a field: amounts as wide as the largest amount, texts by their size (at most a line).
int BoxWidth(const QFontMetrics& fm, const db::FieldDef* def) {
  // A field without a definition gets the width of an amount box, so a field missing from the
  // record layout still yields a usable box.
  if (def == nullptr || def->type != db::FieldType::String) return fm.horizontalAdvance("9 999 999 999,99") + 16;
  // The size is held between 14 and 34 characters: a field of 10 gets 14, one of 20 keeps 20, one
  // of 60 gets 34. The 16 pixels are room beyond the text.
  return fm.averageCharWidth() * std::min(std::max(def->size, 14), 34) + 16;
}

// Makes a box for a figure the load writes as text. It is bound to no data source, so LoadMonth
// has to refill it, and it is as wide as the amount boxes of BoxWidth.
ui::Edit* ReadOnlyBox(const char* name, QWidget* parent) {
  auto* e = new ui::Edit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance("9 999 999 999,99") + 16);
  return e;
}

}  // namespace

// Builds the same nine boxes for each of four companies. The boxes are made from c_str() pointers
// into the two static vectors, which therefore must outlive the groups and stay unchanged once
// filled.
std::vector<PitBoxGroup> PitCompanyGroups() {
  // The companies' names of the records' strings: "K1" + "NIP" and so on, with the box numbers of the form.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const char* k : {"K1", "K2", "K3", "K4"})
      for (const char* f : {"NIP", "REGON", "NAZWA", "MIEJSCE", "UDZIAL", "PRZYCH", "KOSZTY", "DOCHOD", "STRATA"})
        n.push_back(std::string(k) + f);
    return n;
  }();
  // The form's numbering starts at 2 and runs on by nine for each company: the first has 2 to 10,
  // the second 11 to 19, the fourth 29 to 37.
  static const std::vector<std::string> labels = [] {
    const char* texts[] = {"NIP",      "REGON",  "Nazwa pełna", "Miejsce", "Udział %",
                           "Przychód", "Koszty", "Dochód",      "Strata"};
    std::vector<std::string> l;
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 9; ++i) l.push_back("(" + std::to_string(2 + 9 * k + i) + ") " + texts[i]);
    return l;
  }();
  static const char* const captions[] = {"Spółka 1", "Spółka 2", "Spółka 3", "Spółka 4"};
  std::vector<PitBoxGroup> groups;
  for (std::size_t k = 0; k < 4; ++k) {
    PitBoxGroup g{captions[k], {}};
    for (std::size_t i = 0; i < 9; ++i) {
      // Both vectors are laid out company by company, so one index serves for name and label: k =
      // 1, i = 2 gives entry 11, K2NAZWA with the label "(13) Nazwa pełna". A field added to one
      // list must be added to the other at the same place.
      PitBox b{names[9 * k + i].c_str(), labels[9 * k + i].c_str()};
      // Positions 7 and 8 are DOCHOD and STRATA: results, which AddBox shows disabled and keeps
      // out of the key order.
      if (i >= 7) b.kind = PitBoxKind::Computed;
      // Just K1PRZYCH and K1KOSZTY get the button that leads to the import formulas; the other
      // companies' boxes have none.
      b.checkFormula = k == 0 && (i == 5 || i == 6);
      g.boxes.push_back(b);
    }
    groups.push_back(std::move(g));
  }
  return groups;
}

// Builds the widgets and binds them to sources that have no dataset until FormCreate. The order of
// the calls sets the tab numbers used later: the year grid is 0, the editing pages follow from 1
// and the formula tab comes last. BuildKeys needs the boxes and both grids, so it runs after all
// tabs are built.
TOPitForm::TOPitForm(PitKind kind, const PitWindowLayout& layout, QWidget* owner)
    : ModalForm(layout.formName, owner), session_(std::make_unique<PitSession>(kind)) {
  setWindowTitle(ui::qs(layout.caption));
  BuildFunctions(layout);
  PageControl1 = new ui::PageControl(this);
  PageControl1->setObjectName("PageControl1");
  BuildYearTab(layout);
  for (const PitPage& page : layout.pages) BuildEditingTab(page);
  BuildFormulaTab(layout);
  auto* main = new QHBoxLayout(this);
  main->addWidget(LayFunkcje);
  main->addWidget(PageControl1, 1);
  BuildKeys();
  // Connected after the pages are added, because a QTabWidget reports a change of current tab when
  // it gets its first page. While switching_ is set the change came from ShowTab and is not
  // handled as the user's.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    if (!switching_) ui::runGuarded([this, i] { PageControl1Change(i); });
  });
}

TOPitForm::~TOPitForm() {
  // The boxes go before the sources they are bound to.
  delete PageControl1;
}

// Printing starts disabled and is switched by the result of a load or by a lock decision.
void TOPitForm::BuildFunctions(const PitWindowLayout& layout) {
  LayFunkcje = new ui::LayoutGroup(ui::qs(layout.functions), this);
  LayFunkcje->setObjectName("LayFunkcje");
  const auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(ui::qs(caption), LayFunkcje);
    b->setObjectName(name);
    // The ampersand marks the shortcut letter and is not drawn, so it is left out of the measured
    // width.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(ui::qs(caption)).remove('&')) + 24);
    LayFunkcje->addWidget(b);
    return b;
  };
  cxBtnWczytaj = button("cxBtnWczytaj", "&Wczytaj    ");
  cxBtnWczytaj->setToolTip(
      ui::qs(std::string("Wczytanie danych do ") + PitVariantOf(kind()).formName + " za wybrany miesiąc"));
  cxImportBtn = button("cxImportBtn", "&Import     ");
  cxImportBtn->setVisible(false);
  cxImportBtn->setEnabled(false);
  cxDrukujBtn = button("cxDrukujBtn", layout.printCaption);
  cxDrukujBtn->setEnabled(false);
  cxEDeklPIT36 = button(layout.annualName, layout.annualCaption);
  // Enabled at the start: outside December of the data year its handler says why it cannot write.
  cxEDeklPIT36->setEnabled(true);
  PomocBtn = button("PomocBtn", "&Pomoc    ");
  cxZakonczBtn = button("cxZakonczBtn", "&Zakończ  ");
  LayFunkcje->contentLayout()->addStretch(1);
  // Enter moves between the boxes in this window; an auto-default button in a dialog could take
  // that key as a click.
  for (QPushButton* b : {cxBtnWczytaj, cxImportBtn, cxDrukujBtn, cxEDeklPIT36, PomocBtn, cxZakonczBtn})
    b->setAutoDefault(false);
  onClick(cxBtnWczytaj, [this] { BtnWczytajClick(); });
  onClick(cxDrukujBtn, [this] { DrukujBtnClick(); });
  onClick(PomocBtn, [this] { PomocBtnClick(); });
  // Leaving by this button gives mrCancel, the result dsPit5TDataChange looks for while the window
  // closes.
  setButtonResult(cxZakonczBtn, ui::mrCancel);
  setCancelButton(cxZakonczBtn);
}

void TOPitForm::BuildYearTab(const PitWindowLayout& layout) {
  QWidget* page = PageControl1->addPage("cxTabSheet1", ui::qs(layout.yearTabCaption));
  gvPit5T = new ui::DataGrid(page);
  gvPit5T->setObjectName("GridPit5T");
  gvPit5T->view()->setObjectName("gvPit5T");
  const auto amount = [](const char* f, const char* c) {
    return ui::GridColumn(f, ui::qs(c)).withFormat(AmountFormat);
  };
  // The footer sums stand under amounts of a single month. Columns running from the start of the
  // year have none, since adding them would count earlier months again: 100 in January and 250 up
  // to February would show 350.
  gvPit5T->setColumns({ui::GridColumn("NRMC", "MC"), amount("K1UDZIAL", "Udział"), amount("C19PRZYCH", "Przychód"),
                       amount("C20KOSZTY", "Koszty"), amount("C21DOCHOD", "Dochód"), amount("J45PODAT", "Podatek wyl."),
                       amount("J46ZDRMC", "Zdr.m-c 7.75%").withSum({}, FooterFormat),
                       amount("J51PODPOCZ", "Pod.od pocz.roku"), amount("J52ODPOCZR", "Zal.poprz.m-ce"),
                       amount("J62DOZAPL", "Do zapłaty").withSum({}, FooterFormat),
                       amount("E34UBSPMC", "Ub.społ.mc").withSum({}, FooterFormat), amount("E34UBSPROK", "Ub.społ.rok"),
                       ui::GridColumn("K1NIP", "NIP")});
  gvPit5T->setReadOnly(true);
  gvPit5T->setFooterVisible(true);
  gvPit5T->setEmptyText(ui::qs(ui::DataGrid::EmptyText));
  // Choosing or opening a row does the same as the load button, and is ignored while that button
  // is disabled.
  const auto load = [this] {
    if (cxBtnWczytaj->isEnabled()) BtnWczytajClick();
  };
  connect(gvPit5T, &ui::DataGrid::chooseRequested, this, [load] { ui::runGuarded(load); });
  connect(gvPit5T, &ui::DataGrid::openRequested, this, [load] { ui::runGuarded(load); });
  connect(gvPit5T, &ui::DataGrid::currentRowChanged, this, [this] { ui::runGuarded([this] { dsPit5TDataChange(); }); });

  auto* line1 = new QLabel(ui::qs("Zapis danych dla wybranego miesiąca następuje po wydruku deklaracji."), page);
  auto* line2 = new QLabel(ui::qs("Następnie program dopisuje dane wyjściowe do następnego miesiąca.  "), page);
  line1->setObjectName("cxLabelZapis1");
  line2->setObjectName("cxLabelZapis2");
  LayDaneSpolki = new ui::LayoutGroup(ui::qs("Dane spółki"), page, Qt::Horizontal);
  LayDaneSpolki->setObjectName("LayDaneSpolki");
  cxPrzychodSpolki = ReadOnlyBox("cxPrzychodSpolki", LayDaneSpolki);
  cxKosztySpolki = ReadOnlyBox("cxKosztySpolki", LayDaneSpolki);
  LayDaneSpolki->addItem("LaycxPrzychodSpolki", "Przychód", cxPrzychodSpolki);
  LayDaneSpolki->addItem("LaycxKosztySpolki", "Koszty", cxKosztySpolki);
  LayWspolnik = new ui::LayoutGroup(ui::qs("Wspólnik"), page, Qt::Horizontal);
  LayWspolnik->setObjectName("LayWspolnik");
  cxPrzychodWsp = ReadOnlyBox("cxPrzychodWsp", LayWspolnik);
  cxKosztyWsp = ReadOnlyBox("cxKosztyWsp", LayWspolnik);
  cxUdzialWsp = ReadOnlyBox("cxUdzialWsp", LayWspolnik);
  LayWspolnik->addItem("LaycxPrzychodWsp", "Przychód", cxPrzychodWsp);
  LayWspolnik->addItem("LaycxKosztyWsp", "Koszty", cxKosztyWsp);
  LayWspolnik->addItem("LaycxUdzialWsp", "Udział %", cxUdzialWsp);
  // Both groups are for reading; LoadMonth fills their boxes and may give them new captions.
  LayDaneSpolki->setEnabled(false);
  LayWspolnik->setEnabled(false);
  auto* groups = new QHBoxLayout;
  groups->addWidget(LayDaneSpolki);
  groups->addWidget(LayWspolnik);
  groups->addStretch(1);
  cxLabelWskazowka = new QLabel(page);
  cxLabelWskazowka->setObjectName("cxLabelWskazowka");
  cxLabelWskazowka->setWordWrap(true);
  QFont bold = cxLabelWskazowka->font();
  bold.setBold(true);
  cxLabelWskazowka->setFont(bold);
  ui::setAlertText(*cxLabelWskazowka, true);
  // Stays hidden until a load returns a hint, and is hidden again by the next load without one.
  cxLabelWskazowka->setVisible(false);
  auto* v = new QVBoxLayout(page);
  v->addWidget(gvPit5T, 1);
  v->addWidget(cxLabelWskazowka);
  v->addWidget(line1);
  v->addWidget(line2);
  v->addLayout(groups);
}

// Makes the box of one field, binds it to the month's record and enters it in boxes_, where the
// key handler and the focus jumps find it by field name. boxes_ holds one box for a field, so a
// field placed twice would be found at its later box.
ui::DBEdit* TOPitForm::AddBox(const PitBox& b, QWidget* parent) {
  ui::DBEdit* e = b.kind == PitBoxKind::Calc ? new ui::DBCalcEdit(parent) : new ui::DBEdit(parent);
  e->setObjectName(ui::qs(std::string("cx") + b.field));
  e->setDataSource(&Pit5Source);
  e->setDataField(b.field);
  if (b.hint != nullptr) e->setToolTip(ui::qs(b.hint));
  // The definition comes from the record layout of this window's kind. When none is found, def
  // stays null and the box is treated as an amount, in width and in alignment.
  const db::FieldDef* def = nullptr;
  for (const db::FieldDef& f : PitRecordLayout(kind()).fields)
    if (f.name == b.field) def = &f;
  e->setFixedWidth(BoxWidth(e->fontMetrics(), def));
  if (def == nullptr || def->type != db::FieldType::String) e->setAlignment(Qt::AlignRight);
  // A computed box is disabled and stays out of order_, so Enter and Down pass over it, but it is
  // still entered in boxes_.
  if (b.kind == PitBoxKind::Computed) {
    e->setEnabled(false);
  } else {
    order_.push_back(e);
    e->installEventFilter(this);
  }
  // Leaving any of the fields the health contribution depends on recalculates it, whichever box
  // the handler is named after.
  const std::vector<std::string>& fill = PitHealthFillFields(kind());
  if (std::find(fill.begin(), fill.end(), b.field) != fill.end()) e->setOnExit([this] { cxJ46PODSTExit(); });
  boxes_[b.field] = e;
  return e;
}

// Lays out a page as columns of groups, each group a grid of label, box and, where asked for, a
// formula button. The boxes are created column by column from top to bottom, and that order
// becomes the Enter and Down order in order_.
void TOPitForm::BuildEditingTab(const PitPage& page) {
  QWidget* w = PageControl1->addPage(page.name, ui::qs(page.caption));
  auto* columns = new QHBoxLayout(w);
  for (const std::vector<PitBoxGroup>& column : page.columns) {
    auto* v = new QVBoxLayout;
    for (const PitBoxGroup& group : column) {
      auto* g = new ui::LayoutGroup(ui::qs(group.caption), w);
      auto* inner = new QWidget(g);
      auto* grid = new QGridLayout(inner);
      grid->setContentsMargins(0, 0, 0, 0);
      grid->setVerticalSpacing(2);
      int row = 0;
      for (const PitBox& b : group.boxes) {
        ui::DBEdit* e = AddBox(b, inner);
        auto* label = new QLabel(ui::qs(b.label), inner);
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1);
        if (b.checkFormula) {
          auto* f = new QPushButton(" F", inner);
          f->setObjectName(ui::qs(std::string("cxF") + b.field));
          f->setToolTip(ui::qs("Sprawdź formułę do importu"));
          f->setAutoDefault(false);
          // Without a focus policy the button does not take the focus from the box when clicked.
          // The formula tab is then shown through ShowTab, so PageControl1Change does not run for
          // this switch.
          f->setFocusPolicy(Qt::NoFocus);
          f->setFixedWidth(f->fontMetrics().horizontalAdvance(" F ") + 14);
          onClick(f, [this] { ShowTab(PitKeyboardOf(kind()).formulaCheckTab); });
          grid->addWidget(f, row, 2);
        }
        ++row;
      }
      g->addWidget(inner);
      v->addWidget(g);
    }
    v->addStretch(1);
    columns->addLayout(v);
  }
  columns->addStretch(1);
}

// The grid of formulas is read-only; a formula is changed in the edit below it, which is bound to
// the same table and so shows the grid's current row. Choosing a row or clicking the group's
// caption leads into that edit.
void TOPitForm::BuildFormulaTab(const PitWindowLayout& layout) {
  QWidget* page = PageControl1->addPage("cxTabSheetFormuly", ui::qs(layout.formulaTabCaption));
  gvPit5FormT = new ui::DataGrid(page);
  gvPit5FormT->setObjectName("GridPit5FormT");
  gvPit5FormT->view()->setObjectName("gvPit5FormT");
  gvPit5FormT->setColumns({ui::GridColumn("SYMB", "SYMB").hidden(), ui::GridColumn("WIERSZ", "Lp", 40),
                           ui::GridColumn("OPIS", "OPIS", 380), ui::GridColumn("FORMULA", ui::qs("FORMUŁA"))});
  gvPit5FormT->setReadOnly(true);
  gvPit5FormT->setEmptyText(ui::qs(ui::DataGrid::EmptyText));
  connect(gvPit5FormT, &ui::DataGrid::chooseRequested, this, [this] { FocusFormulaEdit(); });
  connect(gvPit5FormT, &ui::DataGrid::openRequested, this, [this] { FocusFormulaEdit(); });
  auto* group = new ui::LayoutGroup(
      ui::qs(
          "Formuła np.  [+OWN 010] [-OMA 010-01]  dostępne kody :  OWN, OMA, SWN, SMA, SAL  gdzie O-obroty  S-saldo "),
      page);
  group->setObjectName("LayFormula");
  connect(group, &ui::LayoutGroup::captionClicked, this, [this] { FocusFormulaEdit(); });
  cxDBEditFormula = new ui::DBEdit(group);
  cxDBEditFormula->setObjectName("cxDBEditFormula");
  cxDBEditFormula->setDataSource(&Pit5FormSource);
  cxDBEditFormula->setDataField("FORMULA");
  // The formula is stored when the edit is left, not while it is typed.
  cxDBEditFormula->setOnExit([this] { cxDBEditFormulaExit(); });
  group->addWidget(cxDBEditFormula);
  auto* v = new QVBoxLayout(page);
  v->addWidget(gvPit5FormT, 1);
  v->addWidget(group);
}

void TOPitForm::BuildKeys() {
  keys_ = new ui::KeyNavigation(this);
  // The boxes come first in the order they were created, then the formula edit and the two grids.
  std::vector<QWidget*> order(order_.begin(), order_.end());
  order.push_back(cxDBEditFormula);
  order.push_back(gvPit5FormT->view());
  order.push_back(gvPit5T->view());
  keys_->setOrder(std::move(order));
  // Up belongs to the window's own handler (the chains); the grids keep their keys; the formula edit gives Enter
  // and Down up and leaves Up alone.
  for (ui::DBEdit* e : order_) keys_->setKeys(e, ui::KeyNavigation::EnterKey | ui::KeyNavigation::DownKey);
  keys_->setKeys(cxDBEditFormula, ui::KeyNavigation::EnterKey | ui::KeyNavigation::DownKey);
  keys_->setKeys(gvPit5FormT->view(), ui::KeyNavigation::NoKeys);
  keys_->setKeys(gvPit5T->view(), ui::KeyNavigation::NoKeys);
  keys_->setHelp([this] { PomocBtnClick(); });
  // The window's handler sees the boxes' keys before the conventions do.
  for (ui::DBEdit* e : order_) {
    // Qt asks the event filter installed last first. Taking the window's filter off and installing
    // it again puts it ahead of the filters added since AddBox, so this loop must stay after the
    // calls on keys_.
    e->removeEventFilter(this);
    e->installEventFilter(this);
  }
}

// Returns null for a field without a box, and for the empty name that stands for no target;
// callers test the result before they use it.
ui::DBEdit* TOPitForm::box(const std::string& field) const {
  const auto it = boxes_.find(field);
  return it == boxes_.end() ? nullptr : it->second;
}

// SetEditing switches all editing tabs together, so the first of them answers for the rest.
bool TOPitForm::editingEnabled() const { return PageControl1->widget(1)->isEnabled(); }

// ---- creation, show and close --------------------------------------------------------------------------------

WarningPrompt TOPitForm::Warn() const {
  // Hands the message box to the load, save, open and close steps as a function. It captures
  // nothing of the window.
  return [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
}

// Opens the session's tables and then connects them to the widgets. Either early return leaves
// opened_ false, and FormShow, FormClose and dsPit5TDataChange then do nothing, so opened_ may be
// set only once the opening has succeeded.
void TOPitForm::FormCreate() {
  PitUnitState& u = PitStateOf(kind());
  PitOpening opening = PitOpening::Opened;
  try {
    opening = OpenPitWindow(*session_, u, PitOpeningInputsOfProgramState(), Warn());
  } catch (const db::Error& e) {
    // A table of the year that cannot be read (a damaged file): the damaged-table message, the window is not shown
    // and nothing is changed.
    ShowWarning("Uwaga !", DamagedTableMessage(e.what(), e.tableFile()));
    setModalResult(ui::mrCancel);
    return;
  }
  if (opening == PitOpening::ParDllMissing) {
    setModalResult(ui::mrCancel);
    ui::host().terminate();
    return;
  }
  opened_ = true;
  LeavePitPeriod(*session_);
  db::Table& t = session_->Pit5T;
  // Numbers get the amount format on the table's fields; texts and other types keep their own.
  for (const db::FieldDef& f : PitRecordLayout(kind()).fields)
    if (f.type == db::FieldType::Float) t.setDisplayFormat(f.name, AmountFormat);
  Pit5Source.setDataset(&t);
  Pit5FormSource.setDataset(&session_->Pit5FormT);
  gvPit5T->setDataset(&t);
  gvPit5FormT->setDataset(&session_->Pit5FormT);
  setWindowTitle(ui::qs(session_->Caption));
  // No month is loaded yet, so the editing tabs stay locked until LoadMonth has a result.
  SetEditing(false);
}

void TOPitForm::FormShow() {
  // The first load question is asked once, however often the window is shown again.
  if (shown_ || !opened_) return;
  shown_ = true;
  ShowTab(0);
  FocusGrid();
  // The first question is for the month the window was opened for, also when the grid cannot stand on its record:
  // a month whose month before has no record has none yet, and its load says which record is missing.
  LoadMonth(session_->period.CurrentMonth);
}

void TOPitForm::FormClose() {
  if (!opened_) return;
  // Set before the posts, so that a row change they or the close may cause no longer touches the
  // caption when the window was cancelled.
  closing_ = true;
  // Text still in a box or in the formula edit has to reach the tables before ClosePitWindow works
  // on them.
  Pit5Source.post();
  Pit5FormSource.post();
  PitSession& s = *session_;
  // The returned month is the one the program had before the window; it is put back last, over the
  // month of the latest load.
  const int opening = ClosePitWindow(s, PitStateOf(kind()), Warn());
  RestoreOpeningMonth(s, opening);
  // A second close finds the window no longer open and does nothing.
  opened_ = false;
}

// ---- the load ----------------------------------------------------------------------------------------------

int TOPitForm::RowMonth() const {
  const db::Table& t = session_->Pit5T;
  return t.isEmpty() ? session_->period.CurrentMonth : static_cast<int>(t.field("NRMC").asInteger());
}

void TOPitForm::BtnWczytajClick() {
  Pit5Source.post();
  LoadMonth(RowMonth());
}

// Asks, loads the month and sets the window by the result. Edits are posted first, since the load
// may move away from the record they belong to.
void TOPitForm::LoadMonth(int month) {
  ShowTab(0);
  FocusGrid();
  Pit5Source.post();
  PitSession& s = *session_;
  const PitMessage q = PitLoadQuestion(kind(), s.in.yearText, month);
  // Answering no locks the editing tabs and printing even when a month was loaded before; that
  // month has to be loaded again to go on with it.
  if (!AskYesNo(q.caption, q.text, ui::Icon::Information)) {
    SetEditing(false);
    cxDrukujBtn->setEnabled(false);
    ShowTab(0);
    FocusGrid();
    return;
  }
  // The tabs follow the load's result; a load that fails (an unreadable table) leaves them as they were.
  const PitLoadResult r = LoadPitMonth(s, PitStateOf(kind()), month, Warn());
  // The program-wide period and account range follow the session after LoadPitMonth has returned.
  // If it throws, neither they nor the buttons are changed here.
  LeavePitLoad(s);
  setWindowTitle(ui::qs(s.Caption));
  SetEditing(r.editable);
  cxDrukujBtn->setEnabled(r.printEnabled);
  cxBtnWczytaj->setEnabled(r.loadEnabled);
  // A load can switch this button on but not off; AnnualReturnClick switches it off when the
  // return is refused.
  if (r.annualEnabled) cxEDeklPIT36->setEnabled(true);
  // An empty caption means no change, so the group keeps the one it had.
  if (!r.companyCaption.empty()) LayDaneSpolki->setCaption(ui::qs(r.companyCaption));
  if (!r.partnerCaption.empty()) LayWspolnik->setCaption(ui::qs(r.partnerCaption));
  cxPrzychodSpolki->setText(ui::qs(r.companyRevenueText).trimmed());
  cxKosztySpolki->setText(ui::qs(r.companyCostsText).trimmed());
  cxPrzychodWsp->setText(ui::qs(r.partnerRevenueText).trimmed());
  cxKosztyWsp->setText(ui::qs(r.partnerCostsText).trimmed());
  cxUdzialWsp->setText(ui::qs(r.shareText).trimmed());
  // The hint separates its lines with a carriage return, while the label breaks lines at a
  // newline.
  cxLabelWskazowka->setText(ui::qs(r.hint).replace(QChar('\r'), QChar('\n')));
  cxLabelWskazowka->setVisible(!r.hint.empty());
  ShowTab(r.tab);
  if (r.tab == 0) FocusGrid();
}

// ---- the month lock -------------------------------------------------------------------------------------------

PitLockState TOPitForm::LockState() const {
  const PitUnitState& u = PitStateOf(kind());
  return PitLockState{RowMonth(),       session_->period.CurrentMonth, u.OpeningMonth, u.MonthLoaded, u.PrintSaved,
                      editingEnabled(), cxDrukujBtn->isEnabled()};
}

// Carries out a decision of the lock rules; a part that is not set leaves its setting as it is.
// The tabs are unlocked or locked before one is shown, and the warning comes last, over a window
// already in its final state.
void TOPitForm::ApplyLock(const PitLockDecision& d) {
  if (d.editable) SetEditing(*d.editable);
  if (d.printEnabled) cxDrukujBtn->setEnabled(*d.printEnabled);
  if (d.tab) ShowTab(*d.tab);
  if (d.focusGrid) FocusGrid();
  if (d.warning) ShowWarning(d.warning->caption, d.warning->text);
}

// Runs when the user changes the tab. The rules may send the user back to another tab through
// ApplyLock, which does not come back here because ShowTab sets switching_.
void TOPitForm::PageControl1Change(int index) {
  Pit5Source.post();
  const PitLockDecision d = PitTabChange(LockState(), index);
  ApplyLock(d);
  // Comes after ApplyLock because Qt gives the focus to enabled widgets only, and the decision may
  // just have enabled the tab.
  if (d.focusFirstBox) FocusFirstBox(index);
}

void TOPitForm::DrukujBtnClick() {
  Pit5Source.post();
  const PitLockDecision d = PitPrintRequest(LockState());
  ApplyLock(d);
  if (d.proceed) {
    PitUnitState& u = PitStateOf(kind());
    // The opening month is saved and rolled into the next month first, and the saved record is printed; a save
    // that failed has shown its message and nothing is printed. Any other month prints as it was loaded.
    const bool opening = session_->period.CurrentMonth == u.OpeningMonth;
    const bool saved = opening && SavePitMonth(*session_, u, Warn());
    // Set before printing, so the lock rules see the month as saved whatever becomes of the
    // printout.
    if (saved) u.PrintSaved = true;
    if (saved || !opening) PrintPitMonth(*session_, u, this);
  }
  // The window stays open on the year grid.
  setModalResult(ui::mrNone);
  ShowTab(0);
  FocusGrid();
}

void TOPitForm::PomocBtnClick() { OpenHelpTopic(HelpTopicTaxAdvances); }

// Edits are posted first so that the return is made from what the boxes show. A refusal disables
// the button until a load enables it again.
void TOPitForm::AnnualReturnClick() {
  Pit5Source.post();
  const AnnualPitCheck check = RunAnnualPitReturn(*session_, PitStateOf(kind()));
  if (!check.write) {
    cxEDeklPIT36->setEnabled(false);
    ShowWarning(check.caption, check.text);
  }
  ShowTab(0);
  FocusGrid();
}

void TOPitForm::dsPit5TDataChange() {
  // There is nothing to caption before the tables are open, while a cancelled window closes, or
  // when no row exists.
  if (!opened_ || (closing_ && modalResult() == ui::mrCancel) || session_->Pit5T.isEmpty()) return;
  setWindowTitle(ui::qs(PitRowCaption(*session_, PitStateOf(kind()), RowMonth())));
}

void TOPitForm::SetEditing(bool on) {
  // The year tab 0 and the formula tab are left out and stay usable: with the formula tab at 4,
  // tabs 1, 2 and 3 are switched.
  for (int i = 1; i < PitVariantOf(kind()).formulaTab; ++i) PageControl1->widget(i)->setEnabled(on);
}

// Every change of tab made by the program goes through here. setCurrentIndex signals the change
// before it returns, so the flag covers exactly that signal and keeps the lock rules for the
// user's own clicks.
void TOPitForm::ShowTab(int index) {
  switching_ = true;
  PageControl1->setCurrentIndex(index);
  switching_ = false;
}

void TOPitForm::FocusGrid() { gvPit5T->view()->setFocus(Qt::OtherFocusReason); }

// tabFirstBox is indexed by tab number. The two grid tabs are handled before it is read, and a tab
// past its end or a name without a box leaves the focus where it is.
void TOPitForm::FocusFirstBox(int index) {
  const std::vector<std::string>& first = PitKeyboardOf(kind()).tabFirstBox;
  if (index == PitVariantOf(kind()).formulaTab) {
    gvPit5FormT->view()->setFocus(Qt::OtherFocusReason);
  } else if (index == 0) {
    FocusGrid();
  } else if (index < static_cast<int>(first.size())) {
    if (ui::DBEdit* e = box(first[static_cast<std::size_t>(index)])) e->setFocus(Qt::OtherFocusReason);
  }
}

// ---- boxes and keys ---------------------------------------------------------------------------------------------

void TOPitForm::cxJ46PODSTExit() {
  // The contribution is worked out from the table, so the value just typed must be posted before
  // the fill.
  Pit5Source.post();
  FillHealthContribution(session_->Pit5T);
}

void TOPitForm::cxDBEditFormulaExit() {
  db::Dataset& f = session_->Pit5FormT;
  // With no formula row there is nothing to store, and the focus goes where the user sent it.
  if (f.isEmpty()) return;
  // Moves the typed text into the record before the post. The edit and post run on each exit,
  // whether or not the text changed, and the focus then returns to the grid.
  Pit5FormSource.updateRecord();
  f.edit();
  f.post();
  gvPit5FormT->view()->setFocus(Qt::OtherFocusReason);
}

void TOPitForm::FocusFormulaEdit() {
  if (cxDBEditFormula->isEnabled()) cxDBEditFormula->setFocus(Qt::OtherFocusReason);
}

bool TOPitForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = dynamic_cast<ui::DBEdit*>(watched);
    if (e != nullptr && boxes_.count(e->dataField()) != 0) {
      // If the handler is cut short by an error, used stays false and the key goes on to the base
      // class. Returning true ends the key's way, so the box never sees it.
      bool used = false;
      ui::runGuarded([&] { used = cxK1NIPKeyDown(e, static_cast<QKeyEvent*>(event)); });
      if (used) return true;
    }
  }
  return ModalForm::eventFilter(watched, event);
}

// Key rules for all boxes in boxes_, not just the one in its name. True means the key is used up;
// false leaves it to the key conventions and the box.
bool TOPitForm::cxK1NIPKeyDown(ui::DBEdit* box, QKeyEvent* key) {
  const std::string& field = box->dataField();
  const Qt::KeyboardModifiers mods = ui::keyModifiers(*key);
  // Enter or Down with Alt alone is not a jump here and falls through to the other handlers.
  const bool altAlone = mods == Qt::AltModifier;
  if ((ui::isEnterKey(*key) || key->key() == Qt::Key_Down) && !altAlone) {
    const std::string to = PitEnterJump(kind(), field);
    if (to.empty()) return false;  // the conventions move on in tab order
    // The key counts as used even when the target field has no box; the focus then stays.
    if (ui::DBEdit* target = this->box(to)) target->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key->key() == Qt::Key_Up && mods == Qt::NoModifier) {
    if (ui::DBEdit* target = this->box(PitUpTarget(kind(), field))) target->setFocus(Qt::BacktabFocusReason);
    return true;  // the first box of a chain and the boxes outside them ignore Up
  }
  // Matches by length and ending, so K1NIP to K4NIP and K1REGON to K4REGON are covered without a
  // list.
  const bool nip = field.size() == 5 && field.compare(2, 3, "NIP") == 0 && field[0] == 'K';
  const bool regon = field.size() == 7 && field.compare(2, 5, "REGON") == 0 && field[0] == 'K';
  // Keys without text, such as the arrows, and combinations with Ctrl or Alt pass, so copying and
  // pasting still reach the box.
  if ((nip || regon) && !key->text().isEmpty() && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    const QChar c = key->text().at(0);
    // A hyphen may be typed in a NIP box but not in a REGON box: there it moves on to the next box
    // like a letter.
    if (c.isDigit() || c == QChar(8) || key->key() == Qt::Key_Backspace || (nip && c == '-')) return false;
    // Control characters such as Tab and Escape are not printable and keep their usual effect.
    if (!c.isPrint()) return false;
    keys_->moveNext(box);  // any other character acts as Enter
    return true;
  }
  return false;
}
