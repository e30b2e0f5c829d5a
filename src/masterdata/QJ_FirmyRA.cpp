// The contractor register: its ribbon, opening and closing, the new, rename and delete commands, the dispatch of
// the ribbon's and pop-up's items, what the parts ask of the window and the entries of the other windows. The rules
// with numbers and texts are in ContractorRegister.
#include "QJ_FirmyRA.h"

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "Wfkproc.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/qtext.h"

// ---- construction ----------------------------------------------------------------------------------------------

TFirmyORAH::TFirmyORAH(QWidget* owner)
    : ModalForm("TFirmyORAH", owner), Grid(*this), Panel(*this), Backstage(*this), Prints(this, *this) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  resize(1200, 800);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  Ribbon = new ui::Ribbon(this);
  Ribbon->setObjectName("dxRibbonKontrahenci");
  buildRibbon();
  column->addWidget(Ribbon);
  column->addLayout(Grid.buildSearchBar(this));
  column->addWidget(Grid.buildGrid(this), 1);
  Grid.buildPopup(this);
  Panel.build(this);
  column->addWidget(Panel.PanelDane);
  Backstage.build(this, *Ribbon);
  // Ribbon items arrive by name and are dispatched in RunCommand(); runGuarded wraps the call
  // because the handler is run from a Qt signal.
  connect(Ribbon, &ui::Ribbon::triggered, this,
          [this](const QString& name) { ui::runGuarded([&] { RunCommand(name); }); });
  // Handlers are connected last, once the grid, the panel and the backstage all exist, because the
  // parts reach one another through this window.
  Grid.connectHandlers();
  Panel.watchEvents();
}

// The parts release their own datasets and events.
TFirmyORAH::~TFirmyORAH() = default;

// The item names given here are the keys that RunCommand() compares. A name changed in one place
// alone leaves a button that does nothing, without any error.
void TFirmyORAH::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  r.addTab("RibTabKontrahenci", "Kontrahenci");
  r.addGroup("RibTabKontrahenci", "RibGrKontrahenci", "Kontrahenci");
  r.addLargeButton("RibGrKontrahenci", "BtnWczytaj", "&Wczytaj");
  r.addLargeButton("RibGrKontrahenci", "BtnNowy", "&Nowy <Ins>");
  r.addLargeButton("RibGrKontrahenci", "BtnEdytuj", "&Edytuj Enter>");
  r.addLargeButton("RibGrKontrahenci", "BtnKasuj", "&Kasuj <Del>");
  r.addGroup("RibTabKontrahenci", "RibGrZapisy", "Zapisy");
  r.addLargeButton("RibGrZapisy", "BtnObroty", "&Obroty ");
  r.addLargeButton("RibGrZapisy", "BtnPrzelew", "P&rzelew");
  // The third group carries the company's symbol.
  r.addGroup("RibTabKontrahenci", "RibGrFirma", " ");
  r.addLargeButton("RibGrFirma", "BtnZamknij", QString::fromUtf8("&Zamknij Kontrahentów"));
  r.addLargeButton("RibGrFirma", "BtnPomoc", "Pomoc <F1>");
  // The report bar.
  r.addGroup("RibTabKontrahenci", "RibGrWydruki", "Wydruki");
  r.addLargeButton("RibGrWydruki", "BtnDrukuj", "&Drukuj");
  // The print button opens a menu: RunCommand() has no branch for "BtnDrukuj" itself, and the
  // printout starts from its entry "Wdr211".
  r.buttonMenu("BtnDrukuj");
  r.addMenuItem("BtnDrukuj", "Wdr211", QString::fromUtf8("Lista kontrahentów - sort według symbolu"));
  r.addLargeButton("RibGrWydruki", "BtnExcel", "Eksportuj do Excela");
}

// ---- opening and closing ----------------------------------------------------------------------------------------

void TFirmyORAH::FormCreate() {
  // The folder is set before the table is opened so that the open year's post codes are read.
  // FormClose() closes the table again.
  TDM& dm = *DM;
  SetTableFolder(dm.MiastauT, YearFolderPath());
  try {
    dm.MiastauT.open("");
  } catch (...) {
    // The register works without its post-code dictionary.
    ui::handleException(std::current_exception());
  }
  // The account lists: cursors of their own over the chart, each filtered to its settlement accounts.
  Panel.OpenAccountLists();
}

void TFirmyORAH::FormShow() {
  db::Dataset& contractors = DM->cdsKlienciT;
  setWindowTitle(ui::qs(ContractorRegisterCaption(qj.SystemCaption, qj.YearText, qj.CompanyCaption)));
  Grid.setDataset(&contractors);
  Panel.BindContractors(&contractors);

  // Without a contractor remembered from an earlier opening, the register starts on the one of the
  // current document.
  if (qj.ContractorSymbol.empty()) qj.ContractorSymbol = qj.DocContractorSymbol;
  if (contractors.isOpen()) {
    contractors.setIndexFieldNames("SYMBOLKL");
    if (!qj.ContractorSymbol.empty())
      contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol), db::LocateOptions{.caseInsensitive = true});
  }
  // OpenMode 1 means that another window is picking a contractor: <Enter> then takes the row
  // instead of editing it, so the captions swap the key, and the printouts and the backstage are
  // hidden.
  if (qj.OpenMode == 1) {
    Ribbon->setItemVisible("BtnWczytaj", true);
    Ribbon->setItemCaption("BtnWczytaj", "&Wczytaj <Enter>");
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj");
    Ribbon->setItemVisible("RibGrWydruki", false);
    // No backstage view while a contractor is picked.
    if (auto* app = Ribbon->findChild<QToolButton*>("BackstageView")) app->setVisible(false);
  } else {
    Ribbon->setItemVisible("BtnWczytaj", false);
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj <Enter>");
  }
  Ribbon->setItemCaption("RibGrFirma", ui::qs(" " + qj.CompanySymbol + " "));

  Grid.CheckPanel->setChecked(false);
  Panel.ShowAccountCaptions();
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  Panel.GridRowChanged();
  Grid.FocusGrid();
  // The document window's symbol that the register lacks is offered as a new contractor at once.
  if (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty())
    QMetaObject::invokeMethod(
        this, [this] { ui::runGuarded([this] { BtnNowyClick(); }); }, Qt::QueuedConnection);
}

void TFirmyORAH::FormClose() {
  // The prompts of the register also write DialogAccepted, so it is set here from the window's own
  // result, which is what the calling window reads.
  qj.DialogAccepted = accepted();
  TDM& dm = *DM;
  Backstage.Close();
  db::Dataset& contractors = dm.cdsKlienciT;
  Panel.Close();
  dm.MiastauT.close();
  if (contractors.isOpen()) {
    // The symbol is read before the filter is dropped, while the user's row is still the current
    // one. It is kept after a cancel too, so the next opening returns to the same row.
    qj.ContractorSymbol = contractors.field("SYMBOLKL").asString();
    contractors.setFiltered(false);
    contractors.setFilter("");
  }
  dm.KlienciT.close();
}

void TFirmyORAH::reject() {
  // Esc: an edit is left as entering the grid leaves it; otherwise the window closes.
  if (Panel.Editing()) {
    // The first Esc only leaves the edit and returns to the grid; a second one closes the window.
    Panel.LeavePanelEdit();
    FocusGrid();
    return;
  }
  setModalResult(ui::mrCancel);
}

// ---- commands ---------------------------------------------------------------------------------------------------

void TFirmyORAH::RunCommand(const QString& name) {
  // Ribbon items and their pop-up counterparts share one handler here, and a name without a branch
  // is ignored.
  if (name == "BtnWczytaj" || name == "PopWczytaj") BtnWczytajClick();
  else if (name == "BtnNowy" || name == "PopNowy") BtnNowyClick();
  else if (name == "BtnEdytuj") Panel.BtnEdytujClick();
  else if (name == "BtnKasuj" || name == "PopKasuj") BtnKasujClick();
  else if (name == "PopZmianaSymbolu") PopZmianaSymboluClick();
  else if (name == "BtnZamknij") BtnZamknijClick();
  else if (name == "BtnPomoc") HelpClick();
  else if (name == "BtnObroty") Prints.BtnObrotyClick();
  else if (name == "BtnPrzelew") Prints.BtnPrzelewClick();
  else if (name == "Wdr211" || name == "PopDrukuj") Prints.PrintContractorList();
  else if (name == "BtnExcel" || name == "PopExcel") Backstage.ExportToExcel(false);
  else if (name == "PopExcelOld") Backstage.ExportToExcel(true);
  else if (name == "PopStatusVat") Panel.PopStatusVatClick();
}

// ---- what the parts ask of the window ----------------------------------------------------------------------------

void TFirmyORAH::KeepOpen() { setModalResult(ui::mrNone); }

void TFirmyORAH::SetPanelChecked(bool checked) { Grid.CheckPanel->setChecked(checked); }

void TFirmyORAH::LeaveEdit() {
  if (Panel.Editing()) Panel.LeavePanelEdit();
}

void TFirmyORAH::BtnWczytajClick() {
  // Picking accepts the current row and closes the window; in the ordinary register the same
  // command opens the row for editing.
  if (qj.OpenMode == 1) {
    qj.DialogAccepted = true;
    setModalResult(ui::mrOk);
    return;
  }
  Panel.BtnEdytujClick();
}

void TFirmyORAH::BtnZamknijClick() {
  // While a contractor is being edited this button saves, and the window stays open; closing takes
  // another click.
  if (Panel.Editing()) {
    Panel.BtnZapiszClick();
    return;
  }
  setModalResult(ui::mrCancel);
}

void TFirmyORAH::HelpClick() {
  OpenHelpTopic(HelpTopicContractors);
  FocusGrid();
}

// Puts the prompts of NormalizeNewSymbol() on this window's dialogs and mirrors the result in qj.
// For example, "ab-12" becomes "AB-12" and passes with its five characters, while "ab c" becomes
// "ABC" and is offered for completion. An empty symbol still counts as accepted, so callers must
// test for it themselves.
std::optional<std::string> TFirmyORAH::NormalizeSymbol(std::string_view typed) {
  const SymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) { return AskYesNo(caption, text, ui::Icon::Information); },
      [](std::string_view caption, std::string_view initial) -> std::optional<std::string> {
        // AskText() hands its answer back through qj.DialogAccepted and qj.InputText, so both are
        // read right after the call, before another dialog can overwrite them.
        AskText(5, caption, SymbolLabel, 180, 14, initial);
        if (!qj.DialogAccepted) return std::nullopt;
        return qj.InputText;
      }};
  std::optional<std::string> symbol = NormalizeNewSymbol(typed, prompts);
  qj.DialogAccepted = symbol.has_value();
  if (symbol) qj.InputText = *symbol;
  return symbol;
}

void TFirmyORAH::BtnNowyClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  qj.DialogAccepted = true;
  // A symbol handed over by the document window is offered as the initial text when picking;
  // otherwise the prompt starts empty.
  qj.InputText = (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty()) ? qj.NewContractorSymbol : std::string();
  AskText(5, NewContractorCaption, SymbolLabel, 180, 14, qj.InputText);
  if (!qj.DialogAccepted) return;
  const std::optional<std::string> symbol = NormalizeSymbol(qj.InputText);
  if (!symbol || symbol->empty()) return;
  // An open edit is left and the search filter dropped before the symbol is looked for, so that an
  // existing contractor hidden by the filter is still found and not added twice.
  LeaveEdit();
  ResetSearchFilter();
  // On false the existing contractor has become the current record, so the grid shows it behind
  // the message.
  if (!AddContractor(contractors, *symbol, qj.CompanyCity, qj.CompanyPostCode)) {
    FocusGrid();
    ShowInformation(SymbolExistsCaption, SymbolExistsText);
    return;
  }
  qj.ContractorSymbol = *symbol;
  Panel.BtnEdytujClick();
}

void TFirmyORAH::PopZmianaSymboluClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  // Typed values are posted first, so that CheckRename() judges the accounts as the user left them
  // and not as they were stored before.
  LeaveEdit();
  Panel.PostTyped();
  qj.DialogAccepted = true;
  const std::string old = FocusedContractorField("SYMBOLKL");
  // With 2024 as the open year, a last document from 2020 lies four years back and refuses the
  // rename; one from 2019 lies five years back and does not.
  const RenameRefusal refusal = CheckRename(old, FocusedContractorField("OSTDATA"), qj.CurrentYear,
                                            FocusedContractorField("KONTODBIO"), FocusedContractorField("KONTOFIRM"));
  if (refusal != RenameRefusal::None) {
    ShowInformation(RenameRefusedCaption,
                    RenameRefusalText(refusal, old, FocusedContractorField("OSTDATA"),
                                      FocusedContractorField("KONTODBIO"), FocusedContractorField("KONTOFIRM")));
  } else if (AskYesNo(RenameQuestionCaption, RenameQuestion(old), ui::Icon::Information)) {
    AskText(5, RenameCaption, SymbolLabel, 180, 14, old);
    std::optional<std::string> symbol;
    if (qj.DialogAccepted) symbol = NormalizeSymbol(qj.InputText);
    if (symbol) {
      ResetSearchFilter();
      // The filter and the order are reset so that the search for a contractor already holding the
      // symbol covers the whole register.
      contractors.setFiltered(false);
      contractors.setIndexFieldNames("SYMBOLKL");
      const db::LocateOptions anyCase{.caseInsensitive = true};
      if (symbol->empty()) {
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(*symbol), anyCase)) {
        // The successful locate has moved to the contractor that holds the symbol, so the short
        // name and NIP read here are that contractor's and not those of the one being renamed.
        ShowWarning(RenameTakenCaption,
                    RenameTakenText(*symbol, FocusedContractorField("NAZWASKR"), FocusedContractorField("NIP")));
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(old))) {
        // The search for the new symbol may have moved the cursor, so the row was located again by
        // its old symbol before being changed here.
        contractors.edit();
        contractors.setField("SYMBOLKL", db::Value(*symbol));
        // The last-document date goes with the old symbol. CheckRename() and CheckDelete() judge
        // by this field, so the renamed contractor starts without one.
        contractors.setField("OSTDATA", db::Value(std::string()));
        contractors.post();
        qj.ContractorSymbol = *symbol;
        Panel.BtnEdytujClick();
      }
    }
  }
  // Reached after a refusal or a cancelled prompt as well, so the command ends with the search
  // filter cleared whatever the outcome.
  ResetSearchFilter();
}

void TFirmyORAH::BtnKasujClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  // The pop-up entry "PopKasuj" also leads here, so the ribbon button's enabled state is tested to
  // bind both ways of deleting.
  if (!Ribbon->isItemEnabled("BtnKasuj") || !contractors.isOpen() || contractors.currentRow() < 0) return;
  LeaveEdit();
  Panel.PostTyped();
  const std::string symbol = FocusedContractorField("SYMBOLKL");
  // With 2024 as the open year, a last document dated in 2024 or later refuses the deletion; one
  // from 2023 allows it.
  const DeleteRefusal refusal = CheckDelete(symbol, FocusedContractorField("OSTDATA"), qj.YearText);
  if (refusal != DeleteRefusal::None) {
    ShowWarning(DeleteContractorCaption, DeleteRefusalText(refusal, FocusedContractorField("OSTDATA")));
  } else if (AskYesNo(DeleteContractorCaption, DeleteContractorQuestion, ui::Icon::Information)) {
    // Removing the row changes just the cached dataset; applying the change log carries the
    // deletion into the file.
    contractors.remove();
    ApplyPendingChanges(contractors);
  }
  FocusGrid();
}

// ---- the entries ------------------------------------------------------------------------------------------------

void ShowTFirmyORAH(QWidget* owner) {
  auto form = ui::create<TFirmyORAH>(owner);
  ui::host().showModal(*form);
}

std::string ContractorPick(QWidget* owner, std::string_view newSymbol) {
  // The mode and the offered symbol must be set before the window is created and shown, because
  // FormShow() reads them.
  qj.OpenMode = 1;
  qj.MainWindowReady = false;
  qj.NewContractorSymbol = std::string(newSymbol);
  {
    auto form = ui::create<TFirmyORAH>(owner);
    ui::host().showModal(*form);
  }
  // Cleared so that a later opening does not offer the same symbol as a new contractor again.
  qj.NewContractorSymbol.clear();
  // FormClose() has closed the post-code table, which the calling window may still need, so it is
  // opened again once the form is gone.
  ReopenPostCodes();
  // The symbol is that of the row the register was left on, even after a cancel; qj.DialogAccepted
  // tells whether it was picked.
  return qj.ContractorSymbol;
}
