// The contractor register: its ribbon, search bar, grid and pop-up menu, opening and closing, the new, rename and
// delete commands, the incremental search, the keys of its controls and the entries of the other windows. The data
// panel is built in QJ_FirmyRAPanel.cpp and works in QJ_FirmyRAFields.cpp. The rules with numbers and texts are in
// ContractorRegister.
#include "QJ_FirmyRA.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "PhraseCompletion.h"
#include "PostingsBackstage.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "ui/pivotgrid.h"
#include "Wfkproc.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

// The fields the search box looks in.
const std::vector<std::string>& SearchFieldsOfContractors() {
  static const std::vector<std::string> fields = {"NAZWASKR", "NAZWA1",    "SYMBOLKL", "NIP",
                                                  "MIASTO",   "PRZELNAZ1", "PRZELNAZ2"};
  return fields;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TFirmyORAH::TFirmyORAH(QWidget* owner) : ModalForm("TFirmyORAH", owner), dopiszTable_(std::string(), "Dopisz.db") {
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
  column->addLayout(buildSearchBar());
  column->addWidget(buildGrid(), 1);
  buildPopup();
  buildPanel();
  column->addWidget(PanelDane);
  buildBackstage();
  connectGrid();
  search_ = std::make_unique<GridSearch>(*edtSzukaj, *gvKlienci, SearchFieldsOfContractors(), [this] { FocusGrid(); });
  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj, KONTODBIO, KONTOFIRM, POCZTA,
                                                          NAZWA1, PRZELNAZ1, PRZELRACH})
    watched->installEventFilter(this);
  // The description editor: Enter and Down go on to the contact, Up back to the payables account.
  phrases_ = new PhraseCompletion(*DOPISEK, *PhraseList, cdsSlowopisT,
                                  {.enter = [this] { PRZELNAZ1->setFocus(Qt::TabFocusReason); },
                                   .down = [this] { PRZELNAZ1->setFocus(Qt::TabFocusReason); },
                                   .up = [this] { KONTOFIRM->setFocus(Qt::BacktabFocusReason); },
                                   .altEnterPasses = true},
                                  this);
}

// The list caption, the search box and the data-panel check box.
QHBoxLayout* TFirmyORAH::buildSearchBar() {
  const SearchBar bar =
      MakeSearchBar(this, QString::fromUtf8("Lista kontrahentów"),
                    QString::fromUtf8("Szukaj :  Symbol , Nazwa, NIP, Miasto kontrahenta, Kontakt, E-mail"),
                    QString::fromUtf8("&Pokaż okno danych adresowych"), "CheckPanel");
  cxLabelLista = bar.listCaption;
  cxLabelSzukaj = bar.searchCaption;
  edtSzukaj = bar.box;
  CheckPanel = bar.panelCheck;
  return bar.layout;
}

ui::DataGrid* TFirmyORAH::buildGrid() {
  gvKlienci = new ui::DataGrid(this);
  gvKlienci->setObjectName("gvKlienci");
  gvKlienci->view()->setObjectName("gvKlienciView");
  gvKlienci->setColumns(
      {ui::GridColumn("SYMBOLKL", "Symbol", 110), ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
       ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("KOD", "Kod", 55),
       ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130), ui::GridColumn("ULICA", "Ulica", 140),
       ui::GridColumn("NRDOM", " Dom", 45), ui::GridColumn("NRLOK", "Lokal", 45),
       ui::GridColumn("NAZWA1", " Nazwa", 260), ui::GridColumn("OSTDATA", " Ost.data.", 80),
       ui::GridColumn("KONTOFIRM", "Konto firm.", 110), ui::GridColumn("KONTODBIO", "Konto odb.", 110),
       ui::GridColumn("IDENTYFIK", "Identyfikator UE", 110), ui::GridColumn("KODDE", "Kod UE", 50),
       ui::GridColumn("DOPISEK", QString::fromUtf8("Domyślny opis."), 200), ui::GridColumn("PRZELNAZ1", "Kontakt", 150),
       ui::GridColumn("PRZELNAZ2", "Adres e-mail", 180), ui::GridColumn("PRZELRACH", "Rachunek bank.", 230)});
  return gvKlienci;
}

void TFirmyORAH::buildPopup() {
  PopupKlienci = new QMenu(this);
  PopupKlienci->setObjectName("PopupKlienci");
  const std::pair<const char*, const char*> popup[] = {
      {"PopNowy", "Nowy"},
      {"PopWczytaj", "Wczytaj"},
      {"PopZmianaSymbolu", "Zmiana symbolu - dla nowych kontrahentów lub ost. zapis sprzed 5 lat"},
      {"PopKasuj", "Kasuj"},
      {"PopDrukuj", "Lista kontrahentów - sort według symbolu"},
      {"PopExcel", "Eksportuj do Excela"},
      {"PopExcelOld", "Eksportuj do Excela 97 -2003"}};
  for (const auto& [name, text] : popup) {
    QAction* a = PopupKlienci->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, n = QString(name)] { ui::runGuarded([&] { RunCommand(n); }); });
  }
}

// The grid's keys and mouse, the ribbon and the data-panel check box.
void TFirmyORAH::connectGrid() {
  connect(gvKlienci, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowy"); }));
  connect(gvKlienci, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(gvKlienci, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::currentRowChanged, this, ui::guard([this] { GridRowChanged(); }));
  connect(Ribbon, &ui::Ribbon::triggered, this,
          [this](const QString& name) { ui::runGuarded([&] { RunCommand(name); }); });
  connect(CheckPanel, &QCheckBox::clicked, this,
          [this](bool checked) { ui::runGuarded([&] { CheckPanelClick(checked); }); });
}

TFirmyORAH::~TFirmyORAH() {
  delete phrases_;
  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj, KONTODBIO, KONTOFIRM, POCZTA,
                                                          NAZWA1, PRZELNAZ1, PRZELRACH, cxGridZapisy->view()})
    watched->removeEventFilter(this);
  for (ui::LookupCombo* box : {KONTODBIO, KONTOFIRM, POCZTA, ULICA}) box->setListDataset(nullptr);
  PhraseList->setDataset(nullptr);
  gvKlienci->setDataset(nullptr);
  cxGridZapisy->setDataset(nullptr);
  klienciSource_.setDataset(nullptr);
  miastaSource_.setDataset(nullptr);
}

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
  r.buttonMenu("BtnDrukuj");
  r.addMenuItem("BtnDrukuj", "Wdr211", QString::fromUtf8("Lista kontrahentów - sort według symbolu"));
  r.addLargeButton("RibGrWydruki", "BtnExcel", "Eksportuj do Excela");
}

// ---- opening and closing ----------------------------------------------------------------------------------------

void TFirmyORAH::FormCreate() {
  TDM& dm = *DM;
  SetTableFolder(dm.MiastauT, YearFolderPath());
  try {
    dm.MiastauT.open("");
  } catch (...) {
    // The register works without its post-code dictionary.
    ui::handleException(std::current_exception());
  }
  // The account lists: cursors of their own over the chart, each filtered to its settlement accounts.
  if (dm.cdsKontaT.isOpen()) {
    const std::pair<db::Dataset*, const std::string*> lists[] = {{&ClonKontaSprz, &qj.ReceivablesPrefix},
                                                                 {&ClonKontaZak, &qj.PayablesPrefix}};
    for (const auto& [list, prefix] : lists) {
      list->cloneCursor(dm.cdsKontaT);
      list->setIndexFieldNames("SYMBOL");
      list->setFilter(AccountListFilter(*prefix));
      list->setFiltered(true);
    }
    KONTODBIO->setListDataset(&ClonKontaSprz);
    KONTOFIRM->setListDataset(&ClonKontaZak);
  }
}

void TFirmyORAH::FormShow() {
  db::Dataset& contractors = DM->cdsKlienciT;
  setWindowTitle(qs(ContractorRegisterCaption(qj.SystemCaption, qj.YearText, qj.CompanyCaption)));
  gvKlienci->setDataset(&contractors);
  klienciSource_.setDataset(&contractors);
  dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");

  if (qj.ContractorSymbol.empty()) qj.ContractorSymbol = qj.DocContractorSymbol;
  if (contractors.isOpen()) {
    contractors.setIndexFieldNames("SYMBOLKL");
    if (!qj.ContractorSymbol.empty())
      contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol), db::LocateOptions{.caseInsensitive = true});
  }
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
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));

  CheckPanel->setChecked(false);
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemOdbiorca")->setCaption(qs("Odbiorca " + qj.ReceivablesPrefix));
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemDostawca")->setCaption(qs("Dostawca " + qj.PayablesPrefix));
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  GridRowChanged();
  gvKlienci->view()->setFocus(Qt::OtherFocusReason);
  // The document window's symbol that the register lacks is offered as a new contractor at once.
  if (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty())
    QMetaObject::invokeMethod(
        this, [this] { ui::runGuarded([this] { BtnNowyClick(); }); }, Qt::QueuedConnection);
}

void TFirmyORAH::FormClose() {
  qj.DialogAccepted = accepted();
  TDM& dm = *DM;
  if (backstageOpen_) BackstageViewCloseUp();
  // The journal's headers return to the main window's own filter.
  if (headersFiltered_) {
    headersFiltered_ = false;
    shell::run(cmd::ApplyMonthFilter, this);
  }
  db::Dataset& contractors = dm.cdsKlienciT;
  if (editing_) LeavePanelEdit();
  // What was typed into the contractor and the post office stays in the rows, as when the row is left.
  klienciSource_.post();
  miastaSource_.post();
  if (cdsSlowopisT.isOpen()) {
    // The phrases added are kept, not dropped with the window.
    PhraseList->setDataset(nullptr);
    ULICA->setListDataset(nullptr);
    streetPhrases_.close();
    ApplyPendingChanges(cdsSlowopisT);
    cdsSlowopisT.close();
  }
  KONTODBIO->setListDataset(nullptr);
  KONTOFIRM->setListDataset(nullptr);
  ClonKontaSprz.close();
  ClonKontaZak.close();
  POCZTA->setListDataset(nullptr);
  cdsPoczta_.close();
  miastaSource_.setDataset(nullptr);
  dm.MiastauT.close();
  if (contractors.isOpen()) {
    qj.ContractorSymbol = contractors.field("SYMBOLKL").asString();
    contractors.setFiltered(false);
    contractors.setFilter("");
  }
  dm.KlienciT.close();
}

void TFirmyORAH::reject() {
  // Esc: an edit is left as entering the grid leaves it; otherwise the window closes.
  if (editing_) {
    LeavePanelEdit();
    FocusGrid();
    return;
  }
  setModalResult(ui::mrCancel);
}

// ---- commands ---------------------------------------------------------------------------------------------------

void TFirmyORAH::RunCommand(const QString& name) {
  if (name == "BtnWczytaj" || name == "PopWczytaj") BtnWczytajClick();
  else if (name == "BtnNowy" || name == "PopNowy") BtnNowyClick();
  else if (name == "BtnEdytuj") BtnEdytujClick();
  else if (name == "BtnKasuj" || name == "PopKasuj") BtnKasujClick();
  else if (name == "PopZmianaSymbolu") PopZmianaSymboluClick();
  else if (name == "BtnZamknij") BtnZamknijClick();
  else if (name == "BtnPomoc") HelpClick();
  else if (name == "BtnObroty") BtnObrotyClick();
  else if (name == "BtnPrzelew") BtnPrzelewClick();
  else if (name == "Wdr211" || name == "PopDrukuj") PrintContractorList();
  else if (name == "BtnExcel" || name == "PopExcel") ExportToExcel(false);
  else if (name == "PopExcelOld") ExportToExcel(true);
  else if (name == "PopStatusVat") PopStatusVatClick();
}

void TFirmyORAH::ShowPopup(bool backstage, const QPoint& globalPos) {
  // Over the backstage's documents only the exports are offered.
  for (QAction* a : PopupKlienci->actions())
    a->setVisible(!backstage || a->objectName() == "PopExcel" || a->objectName() == "PopExcelOld");
  PopupKlienci->popup(globalPos);
}

void TFirmyORAH::FocusGrid() { gvKlienci->view()->setFocus(Qt::OtherFocusReason); }

void TFirmyORAH::SetField(const char* field, const std::string& value) {
  db::Dataset& contractors = DM->cdsKlienciT;
  contractors.edit();
  contractors.setField(field, db::Value(value));
}

std::string TFirmyORAH::Field(const char* field) const { return DM->cdsKlienciT.field(field).asString(); }

void TFirmyORAH::BtnWczytajClick() {
  if (qj.OpenMode == 1) {
    qj.DialogAccepted = true;
    setModalResult(ui::mrOk);
    return;
  }
  BtnEdytujClick();
}

void TFirmyORAH::BtnZamknijClick() {
  if (editing_) {
    BtnZapiszClick();
    return;
  }
  setModalResult(ui::mrCancel);
}

void TFirmyORAH::HelpClick() {
  OpenHelpTopic(HelpTopicContractors);
  FocusGrid();
}

std::optional<std::string> TFirmyORAH::NormalizeSymbol(std::string_view typed) {
  const SymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) { return AskYesNo(caption, text, ui::Icon::Information); },
      [](std::string_view caption, std::string_view initial) -> std::optional<std::string> {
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
  qj.InputText = (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty()) ? qj.NewContractorSymbol : std::string();
  AskText(5, NewContractorCaption, SymbolLabel, 180, 14, qj.InputText);
  if (!qj.DialogAccepted) return;
  const std::optional<std::string> symbol = NormalizeSymbol(qj.InputText);
  if (!symbol || symbol->empty()) return;
  if (editing_) LeavePanelEdit();
  ResetSearchFilter();
  if (!AddContractor(contractors, *symbol, qj.CompanyCity, qj.CompanyPostCode)) {
    FocusGrid();
    ShowInformation(SymbolExistsCaption, SymbolExistsText);
    return;
  }
  qj.ContractorSymbol = *symbol;
  BtnEdytujClick();
}

void TFirmyORAH::PopZmianaSymboluClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  if (editing_) LeavePanelEdit();
  klienciSource_.post();
  qj.DialogAccepted = true;
  const std::string old = Field("SYMBOLKL");
  const RenameRefusal refusal =
      CheckRename(old, Field("OSTDATA"), qj.CurrentYear, Field("KONTODBIO"), Field("KONTOFIRM"));
  if (refusal != RenameRefusal::None) {
    ShowInformation(RenameRefusedCaption,
                    RenameRefusalText(refusal, old, Field("OSTDATA"), Field("KONTODBIO"), Field("KONTOFIRM")));
  } else if (AskYesNo(RenameQuestionCaption, RenameQuestion(old), ui::Icon::Information)) {
    AskText(5, RenameCaption, SymbolLabel, 180, 14, old);
    std::optional<std::string> symbol;
    if (qj.DialogAccepted) symbol = NormalizeSymbol(qj.InputText);
    if (symbol) {
      ResetSearchFilter();
      contractors.setFiltered(false);
      contractors.setIndexFieldNames("SYMBOLKL");
      const db::LocateOptions anyCase{.caseInsensitive = true};
      if (symbol->empty()) {
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(*symbol), anyCase)) {
        ShowWarning(RenameTakenCaption, RenameTakenText(*symbol, Field("NAZWASKR"), Field("NIP")));
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(old))) {
        contractors.edit();
        contractors.setField("SYMBOLKL", db::Value(*symbol));
        contractors.setField("OSTDATA", db::Value(std::string()));
        contractors.post();
        qj.ContractorSymbol = *symbol;
        BtnEdytujClick();
      }
    }
  }
  ResetSearchFilter();
}

void TFirmyORAH::BtnKasujClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!Ribbon->isItemEnabled("BtnKasuj") || !contractors.isOpen() || contractors.currentRow() < 0) return;
  if (editing_) LeavePanelEdit();
  klienciSource_.post();
  const std::string symbol = Field("SYMBOLKL");
  const DeleteRefusal refusal = CheckDelete(symbol, Field("OSTDATA"), qj.YearText);
  if (refusal != DeleteRefusal::None) {
    ShowWarning(DeleteContractorCaption, DeleteRefusalText(refusal, Field("OSTDATA")));
  } else if (AskYesNo(DeleteContractorCaption, DeleteContractorQuestion, ui::Icon::Information)) {
    contractors.remove();
    ApplyPendingChanges(contractors);
  }
  FocusGrid();
}

// ---- keys and focus ---------------------------------------------------------------------------------------------

bool TFirmyORAH::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto keyOf = [event] { return static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == gvKlienci->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { GridEnter(); });
    if (type == QEvent::KeyPress && keyOf()->key() == Qt::Key_F1) {
      ui::runGuarded([this] { HelpClick(); });
      return true;
    }
    if (type == QEvent::ContextMenu) {
      ShowPopup(false, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == cxGridZapisy->view()) {
    if (type == QEvent::ContextMenu) {
      ShowPopup(true, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { search_->enter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { search_->exit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = search_->keyDown(keyOf()->key()); });
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { search_->keyUp(); });
  } else if (watched == KONTODBIO || watched == KONTOFIRM) {
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = AccountKeyDown(static_cast<ui::DBLookupCombo*>(watched), *keyOf()); });
  } else if (watched == POCZTA) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { POCZTAEnter(); });
  } else if (watched == NAZWA1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { NAZWA1Enter(); });
  } else if (watched == PRZELNAZ1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { PRZELNAZ1Enter(); });
  } else if (watched == PRZELRACH) {
    const bool enter =
        type == QEvent::KeyPress && ui::isEnterKey(*keyOf()) && !(keyOf()->modifiers() & Qt::AltModifier);
    if (enter) {
      ui::runGuarded([this] { BtnZapiszClick(); });
      return true;
    }
  }
  return used || ModalForm::eventFilter(watched, event);
}

// ---- the entries ------------------------------------------------------------------------------------------------

void ShowTFirmyORAH(QWidget* owner) {
  auto form = ui::create<TFirmyORAH>(owner);
  ui::host().showModal(*form);
}

void ReopenPostCodes() {
  TDM& dm = *DM;
  if (!dm.MiastauT.isOpen()) {
    try {
      SetTableFolder(dm.MiastauT, YearFolderPath());
      dm.MiastauT.open("");
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
}

std::string ContractorPick(QWidget* owner, std::string_view newSymbol) {
  qj.OpenMode = 1;
  qj.MainWindowReady = false;
  qj.NewContractorSymbol = std::string(newSymbol);
  {
    auto form = ui::create<TFirmyORAH>(owner);
    ui::host().showModal(*form);
  }
  qj.NewContractorSymbol.clear();
  ReopenPostCodes();
  return qj.ContractorSymbol;
}
