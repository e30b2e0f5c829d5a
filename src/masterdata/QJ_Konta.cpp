// The chart-of-accounts window: its ribbon, the building of its parts, opening and closing, the two views, the
// dispatch of its commands and the entries of the other windows. The parts are ChartAccountGrids, ChartDataPanel,
// ChartBackstageView and ChartStatesMenu; the rules with numbers and texts are in ChartOfAccounts and AccountSymbol.
#include "QJ_Konta.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "AccountSymbol.h"
#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "GridSearch.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "qjTyp.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

}  // namespace

// The parts are built in the order they are laid out, and each gets side() to call back into the
// window. Those calls go straight through grids_ and panel_, so a part must not use them before
// the part they lead to exists.
TKontaHO::TKontaHO(QWidget* owner) : ModalForm("TKontaHO", owner) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  resize(1100, 720);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  Ribbon = new ui::Ribbon(this);
  Ribbon->setObjectName("dxRibbonKonta");
  buildRibbon();
  column->addWidget(Ribbon);

  // The search bar: its caption and box are the grids', its check box the data panel's.
  const SearchBar bar = MakeSearchBar(this, "Lista kont  ANALITYCZNYCH", "Szukaj : Nazwa konta , Symbol konta",
                                      "&Pokaż okno danych ", "cxCheckBoxDane");
  column->addLayout(bar.layout);
  grids_ = std::make_unique<ChartAccountGrids>(this, bar, side());
  column->addWidget(grids_->cxLabelPoziom);
  column->addWidget(grids_->GridLevels, 1);
  panel_ = std::make_unique<ChartDataPanel>(this, bar.panelCheck, side());
  column->addWidget(panel_->PanelDane);
  backstage_ = std::make_unique<ChartBackstageView>(this, *Ribbon, side());
  states_ = std::make_unique<ChartStatesMenu>(this, side());
  // This needs both the grids and the backstage view, so it can only come after the two are built.
  UpdatePopupEntries();
  connect(Ribbon, &ui::Ribbon::triggered, this,
          [this](const QString& name) { ui::runGuarded([&] { RunCommand(name); }); });
}

// The parts let go of their controls and datasets while the controls stand.
TKontaHO::~TKontaHO() {
  // The parts go in the reverse order of their building. A reset pointer is null, and calls such
  // as FocusGrid go through grids_ unchecked, so the grids are released last, after the parts that
  // may still call them.
  states_.reset();
  backstage_.reset();
  panel_.reset();
  grids_.reset();
}

void TKontaHO::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  // The item names given here are the strings RunCommand compares with, so renaming an item means
  // changing both places.
  r.addTab("RibTabPlanKont", "Plan kont");
  r.addGroup("RibTabPlanKont", "RibGrKonta", "Konta");
  r.addLargeButton("RibGrKonta", "BtnWybor", QString::fromUtf8("&Wybór"));
  r.addLargeButton("RibGrKonta", "BtnSyntetyczne", "Syntety&czne");
  r.addLargeButton("RibGrKonta", "BtnZamknij", "&Zamknij Konta");
  r.addGroup("RibTabPlanKont", "RibGrEdycja", "Edycja");
  r.addLargeButton("RibGrEdycja", "BtnNowe", "&Nowe <Ins>");
  r.addLargeButton("RibGrEdycja", "BtnEdytuj", "&Edytuj <Enter>");
  r.addLargeButton("RibGrEdycja", "BtnKasuj", "&Kasuj <Del>");
  r.addGroup("RibTabPlanKont", "RibGrStany", "Stany kont");
  r.addLargeButton("RibGrStany", "BtnAktualizuj", "&Aktualizuj stany kont");
  r.button("BtnAktualizuj")->setToolTip(QString::fromUtf8("Odśwież stany kont na koniec bieżącego miesiąca"));
  r.addLargeButton("RibGrStany", "BtnObroty", "&Obroty konta");
  // The fourth group carries the company's symbol.
  r.addGroup("RibTabPlanKont", "RibGrFirma", " ");
  r.addLargeButton("RibGrFirma", "BtnPomoc", "Pomoc <F1>");
  // The report bar.
  r.addGroup("RibTabPlanKont", "RibGrWydruki", "Wydruki");
  r.addLargeButton("RibGrWydruki", "BtnDrukuj", "&Drukuj");
  r.buttonMenu("BtnDrukuj");
  // The names of the reports do not occur in RunCommand's own list; they can only be handled by
  // RunStatesCommand, which is asked first.
  const std::pair<const char*, const char*> reports[] = {
      {"Wdr150", "&1   150  Analityka - wybrany miesiąc - odświeżanie stanów kont"},
      {"Wdr152", "&2   152  SYNTETYKA - wybrany miesiąc"},
      {"Wdr154", "&3   154  Zestawienie Obrotów i Sald - wybrany miesiąc"},
      {"Wdr180", "&4   180  Stany kont"},
      {"Wdr185", "&5   185  Plan kont"},
      {"Wdr186", "&6   186  Konta  syntetyczne"},
      {"Wdr190", "&7   190  Potwierdzenie Sald - na koniec roku obrotowego"}};
  for (const auto& [name, text] : reports) r.addMenuItem("BtnDrukuj", name, QString::fromUtf8(text));
  r.addLargeButton("RibGrWydruki", "BtnExcel", "&8   Eksportuj do Excela");
}

// ---- opening and closing ----------------------------------------------------------------------------------------

void TKontaHO::FormCreate() {
  if (qj.OpenMode != 2) return;
  // Created to add one account: only the new-account dialog is shown; the window is never shown.
  Ribbon->setItemEnabled("BtnSyntetyczne", true);
  panel_->NewAnalyticAccount();
  // The result is mrOk however the dialog ended. ChartCreateAccount learns the outcome from
  // qj.DialogAccepted, which NewAnalyticAccount sets.
  setModalResult(ui::mrOk);
}

void TKontaHO::FormShow() {
  db::Dataset& chart = DM->cdsKontaT;
  setWindowTitle(qs(ChartCaption(qj.SystemCaption, qj.YearText, qj.CompanyCaption)));
  // The parts are bound to the chart before the search for the account below, so they stand on the
  // row that it finds.
  grids_->BindChart(&chart);
  backstage_->BindChart(&chart);
  panel_->Open(chart);

  std::string symbol = qj.AccountSymbol;
  if (qj.OpenMode == 1) {
    Ribbon->setItemVisible("BtnWybor", true);
    Ribbon->setItemCaption("BtnWybor", "&Wczytaj <Enter>");
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj");
    Ribbon->setItemEnabled("BtnSyntetyczne", true);
    Ribbon->setItemVisible("RibGrWydruki", false);
    // Without a symbol handed over, the one typed in the document window is used. Only blanks at
    // the ends are cut, so " 201-5 " becomes "201-5", and the trimmed form goes to both InputText
    // and AccountSymbol.
    if (symbol.empty()) symbol = qj.TypedAccountSymbol;
    qj.InputText = std::string(text::trimmed(symbol, " "));
    qj.AccountSymbol = qj.InputText;
    symbol = qj.AccountSymbol;
  } else {
    Ribbon->setItemVisible("BtnWybor", false);
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj <Enter>");
  }
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));
  panel_->ClearPanelCheck();
  // What is left of an earlier name edit is dropped, so that the first edit in this window starts
  // without old prefixes or words.
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();

  chart.setIndexFieldNames("SYMBOL");
  bool found = false;
  // Letter case is ignored, so "201-ab" finds "201-AB".
  if (!symbol.empty()) found = chart.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true});
  // Outside mode 1 a symbol that is empty or not found falls back to the first row. In mode 1 the
  // cursor is not moved there.
  if (!found && qj.OpenMode != 1) chart.first();
  grids_->FitColumns(isMaximized());
  grids_->FocusAccountGrid();
  // The document window's symbol that the chart lacks is offered for creation at once, over the shown chart.
  if (qj.OpenMode == 1 && !symbol.empty() && !found)
    QMetaObject::invokeMethod(
        this, [this] { ui::runGuarded([this] { panel_->NewAnalyticAccount(); }); }, Qt::QueuedConnection);
}

void TKontaHO::FormClose() {
  // This replaces what a new-account dialog may have left in DialogAccepted, and must come before
  // the test below, which decides from it which symbol is handed back.
  qj.DialogAccepted = accepted();
  // The backstage view closes with the window, releasing the postings and the snapshot.
  backstage_->CloseUp();
  db::Dataset& chart = DM->cdsKontaT;
  if (chart.isOpen()) {
    // The document window gets only an account the user chose or added, never the row the grid happened to show.
    if (qj.OpenMode != 1 || qj.DialogAccepted) qj.AccountSymbol = chart.field("SYMBOL").asString();
    else qj.AccountSymbol = panel_->AddedAccount();
    // The filter is lifted only after the symbol was read, so the symbol is that of the row the
    // user stood on.
    chart.setFiltered(false);
    chart.setFilter("");
  }
  DM->KontaT.close();
  // The phrases added and the synthetic account being typed are kept, not dropped with the window.
  panel_->Close();
  db::Table& synthetic = DM->KontSynT;
  if (synthetic.isOpen()) {
    // The synthetic record still being edited is posted before its table closes.
    panel_->PostSynthetic();
    synthetic.close();
  }
  DM->TypKont.close();
}

void TKontaHO::changeEvent(QEvent* event) {
  ModalForm::changeEvent(event);
  // The account grid's columns fill the width of a maximised window.
  if (event->type() == QEvent::WindowStateChange && grids_) grids_->FitColumns(isMaximized());
}

// ---- commands ---------------------------------------------------------------------------------------------------

void TKontaHO::RunCommand(const QString& name) {
  // The states menu is asked first, and a name it accepts goes no further. A name that none of the
  // branches knows does nothing.
  if (states_->RunStatesCommand(name)) return;
  if (name == "BtnWybor") BtnWyborClick();
  else if (name == "BtnSyntetyczne") BtnSyntetyczneClick();
  else if (name == "BtnZamknij") BtnZamknijClick();
  else if (name == "BtnNowe") panel_->BtnNoweClick();
  else if (name == "BtnEdytuj" || name == "PopEdytuj") panel_->BtnEdytujClick();
  else if (name == "BtnKasuj" || name == "PopKasuj") panel_->BtnKasujClick();
  else if (name == "BtnPomoc") HelpClick();
  else if (name == "BtnExcel" || name == "PopExcel") backstage_->ExportToExcel(false);
  else if (name == "PopExcelOld") backstage_->ExportToExcel(true);
  else if (name.startsWith("PopRozwin") || name.startsWith("PopZwin")) backstage_->TreeCommand(name);
}

// There is no separate flag for the view. Whatever enables or disables this button also changes
// which view the commands believe is shown.
bool TKontaHO::SyntheticView() const { return !Ribbon->isItemEnabled("BtnSyntetyczne"); }

// The pop-up menu over a grid of the window or of its backstage: the tree node under the mouse noted first.
void TKontaHO::ShowPopup(QAbstractItemView* view, const QPoint& globalPos) {
  backstage_->NotePopupView(view, globalPos);
  grids_->ShowPopup(globalPos);
}

void TKontaHO::UpdatePopupEntries() {
  // The entries depend on whether the backstage view is open and whether its tree is the current
  // view, so this must be called again when either changes.
  grids_->UpdatePopupEntries(backstage_->BackstageOpen(), backstage_->TreeCurrent());
}

void TKontaHO::BtnWyborClick() {
  // In these modes the button picks the current account and ends the window; otherwise it acts as
  // the edit command.
  if (qj.OpenMode == 1 || qj.OpenMode == 2) {
    qj.DialogAccepted = true;
    setModalResult(ui::mrOk);
    return;
  }
  panel_->BtnEdytujClick();
}

void TKontaHO::BtnZamknijClick() {
  // The close command goes back one step at a time: from the synthetic view to the analytic one,
  // from an open name edit to its save, and only with neither of them out of the window.
  if (SyntheticView()) {
    ShowAnalyticView();
    // mrNone keeps the window open after the change of view.
    setModalResult(ui::mrNone);
  } else if (panel_->EditingName()) {
    panel_->BtnZapiszClick();
  } else {
    setModalResult(ui::mrCancel);
  }
}

void TKontaHO::HelpClick() {
  OpenHelpTopic(HelpTopicChartOfAccounts);
  FocusGrid();
}

// ---- the views --------------------------------------------------------------------------------------------------

void TKontaHO::BtnSyntetyczneClick() {
  TDM& dm = *DM;
  // Painting is held back while the view changes. The local object turns it on again on every way
  // out, also when opening a table throws.
  setUpdatesEnabled(false);
  struct Resume {
    QWidget* w;
    ~Resume() { w->setUpdatesEnabled(true); }
  } resume{this};
  // The two tables live in different folders, the accounts in that of the year and the types in
  // that of the system. The folder must be set before the table is opened, and an open table is
  // left as it is.
  if (!dm.KontSynT.isOpen()) {
    SetTableFolder(dm.KontSynT, YearFolderPath());
    dm.KontSynT.open("");
  }
  if (!dm.TypKont.isOpen()) {
    SetTableFolder(dm.TypKont, SystemFolderPath());
    dm.TypKont.open("");
  }
  // The type list: the names shown, the codes stored.
  panel_->FillAccountTypes(dm.TypKont);
  grids_->BindSynthetic(&dm.KontSynT);
  panel_->BindSynthetic(&dm.KontSynT);

  grids_->ShowLevel(true);
  dm.KontSynT.setFiltered(false);
  Ribbon->setItemCaption("BtnZamknij", "&Zamknij Konta SYNT.");
  grids_->ShowSearch(false);
  panel_->ShowSyntheticLevel();
  // Disabling BtnSyntetyczne is what makes SyntheticView true. The calls after this loop therefore
  // already run in the synthetic view.
  for (const char* item : {"BtnSyntetyczne", "BtnAktualizuj", "BtnDrukuj", "BtnObroty"})
    Ribbon->setItemEnabled(item, false);
  panel_->LeavePanelEdit();
  FocusGrid();
}

void TKontaHO::ShowAnalyticView() {
  TDM& dm = *DM;
  setUpdatesEnabled(false);
  struct Resume {
    QWidget* w;
    ~Resume() { w->setUpdatesEnabled(true); }
  } resume{this};
  if (dm.KontSynT.isOpen()) {
    // A record still in edit is saved before the table closes, as FormClose does.
    panel_->PostSynthetic();
    dm.KontSynT.close();
  }
  dm.TypKont.close();
  grids_->ShowLevel(false);
  db::Dataset& chart = dm.cdsKontaT;
  // The filter goes before the search below, so that locate looks through the whole chart.
  chart.setFiltered(false);
  Ribbon->setItemCaption("BtnZamknij", "&Zamknij Konta");
  grids_->ShowSearch(true);
  panel_->ShowAnalyticLevel();
  // Enabling BtnSyntetyczne makes SyntheticView false again, which FocusGrid and the later
  // commands rely on.
  for (const char* item : {"BtnSyntetyczne", "BtnAktualizuj", "BtnDrukuj", "BtnObroty"})
    Ribbon->setItemEnabled(item, true);
  chart.setIndexFieldNames("SYMBOL");
  // An empty symbol is not searched for; like one that is not found, it leads to the first
  // account.
  if (qj.AccountSymbol.empty() ||
      !chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true}))
    chart.first();
  FocusGrid();
}

// ---- the entries ------------------------------------------------------------------------------------------------

void ShowTKontaHO(QWidget* owner) {
  auto form = ui::create<TKontaHO>(owner);
  ui::host().showModal(*form);
}

std::string ChartPickOrCreateAccount(QWidget* owner, std::string_view typedSymbol) {
  // The mode and the symbol must be set before the window is created, because FormCreate and
  // FormShow read them from qj.
  qj.OpenMode = 1;
  qj.AccountSymbol = std::string(typedSymbol);
  qj.MainWindowReady = false;
  {
    // The inner block releases the window, and with it the parts' hold on the chart, before the
    // datasets are applied and opened again.
    auto form = ui::create<TKontaHO>(owner);
    ui::host().showModal(*form);
  }
  TDM& dm = *DM;
  // The user's answer is set aside here and written back at the end, so that boxes shown by the
  // steps between cannot change what the caller reads.
  const bool accepted = qj.DialogAccepted;
  ApplyPendingChanges(dm.cdsKontaT);
  try {
    if (!dm.cdsKontaT.isOpen()) {
      SetTableFolder(dm.KontaT, YearFolderPath());
      dm.OpenClient(dm.cdsKontaT);
    }
    if (!dm.KontaMaskiGrT.isOpen()) {
      SetTableFolder(dm.KontaMaskiGrT, YearFolderPath());
      dm.KontaMaskiGrT.open("");
    }
  } catch (...) {
    // A failure to reopen is reported and not passed on; the caller still gets the account.
    ui::handleException(std::current_exception());
  }
  qj.DialogAccepted = accepted;
  return qj.AccountSymbol;
}

bool ChartCreateAccount(QWidget* owner, std::string_view symbol, std::string_view name) {
  qj.AccountSymbol = std::string(symbol);
  qj.NewAccountName = std::string(name);
  // The caller's mode is put back afterwards, since this may run while another window works in a
  // mode of its own.
  const int savedMode = qj.OpenMode;
  qj.OpenMode = 2;
  qj.MainWindowReady = false;
  // The window is not kept: FormCreate does all the work during creation, and the temporary is
  // released at the end of this statement. The results stay behind in qj.
  ui::create<TKontaHO>(owner);
  qj.OpenMode = savedMode;
  return qj.DialogAccepted;
}

bool EnsureContractorAccount(QWidget* owner, std::string_view symbol, std::string_view contractorName) {
  qj.AccountSymbol = ReducedSymbol(symbol);
  db::Dataset& chart = DM->cdsKontaT;
  // With no symbol or no open chart there is nothing to search, and no dialog is shown.
  if (qj.AccountSymbol.empty() || !chart.isOpen()) {
    qj.DialogAccepted = false;
    return false;
  }
  // The filter is lifted first; otherwise an account hidden by it could be taken for missing and
  // the dialog be shown for it.
  chart.setFiltered(false);
  chart.setIndexFieldNames("SYMBOL");
  if (chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true})) {
    qj.DialogAccepted = true;
    return true;
  }
  // The reduced symbol is passed on, so the dialog starts from the same text that was searched
  // for.
  return ChartCreateAccount(owner, qj.AccountSymbol, contractorName);
}
