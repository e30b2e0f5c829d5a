// The chart-of-accounts window's data panel: the analytic and the synthetic account's groups as they are built,
// opening an account for editing and leaving it, the save of a name with its phrases, the caption clicks that edit
// and save, new accounts (synthetic and analytic, through the new-account dialog) and the delete. The rules with
// numbers and texts are in ChartOfAccounts and AccountSymbol.
#include "ChartDataPanel.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "AccountSymbol.h"
#include "ChartOfAccounts.h"
#include "ChartWindowSide.h"
#include "CompanyYear.h"
#include "DictionaryEdit.h"
#include "Messages.h"
#include "PanelValueBox.h"
#include "PhraseCompletion.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "qjNewKonto.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

const char* const AnalyticGroupCaption = "Konto analityczne   < kliknij tutaj aby przejść do Edycji >";
const char* const SyntheticGroupCaption = "Konto syntetyczne   < kliknij tutaj aby przejść do Edycji >";

// The label has no parent until a layout takes it with addWidget, so a label that is not added to
// one must be deleted by its caller.
QLabel* caption(const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

}  // namespace

// ---- the panel as it is built ----------------------------------------------------------------------------------

ChartDataPanel::ChartDataPanel(QWidget* window, QCheckBox* showCheck, ChartWindowSide& side)
    : cxCheckBoxDane(showCheck), window_(window), side_(side), dopiszTable_(std::string(), "Dopisz.db") {
  // The order of the steps matters: the control pointers have no value until the two group
  // builders have run, and the key order, the signal connections and the phrase completion below
  // all take those pointers.
  PanelDane = new QWidget(window);
  PanelDane->setObjectName("PanelDane");
  auto* row = new QHBoxLayout(PanelDane);
  row->setContentsMargins(8, 0, 8, 8);
  buildAnalyticGroup();
  row->addWidget(GroupAnalityczne, 3);
  buildSyntheticGroup();
  row->addWidget(GroupSyntetyczne, 2);

  // The phrases, over the window's other controls under the name editor.
  PhraseList = new ui::PhraseList(window);
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  keys_ = new ui::KeyNavigation(window);
  keys_->setOrder({DBEditSNazwa, DBComboGrp});
  keys_->setKeys(DBComboGrp, ui::KeyNavigation::NoKeys);  // its own keys (DBComboGrpKeyDown)

  // The panel starts hidden with both groups locked; BtnEdytujClick shows it and unlocks the group
  // of the current view.
  PanelDane->hide();
  SetAnalyticEnabled(false);
  SetSyntheticEnabled(false);
  connectControls();
  DBComboGrp->installEventFilter(this);
  EditNazwa->installEventFilter(this);
  // The name editor: Enter and Down save the name; Up is the editor's own while no phrase is offered.
  phrases_ = new PhraseCompletion(
      *EditNazwa, *PhraseList, cdsSlowopisT,
      {.enter = [this] { BtnZapiszClick(); }, .down = [this] { BtnZapiszClick(); }, .up = {}}, this);
}

ChartDataPanel::~ChartDataPanel() {
  // The completion works on cdsSlowopisT, a member of this object. Left to the QObject base it
  // would be deleted after the members were already gone, so it goes first, by hand.
  delete phrases_;
  DBComboGrp->removeEventFilter(this);
  EditNazwa->removeEventFilter(this);
  // The list is a child of the window and can outlive this part, so it must let go of the
  // dictionary that ends here. The two data sources are detached for the same reason from the
  // other side: they end here while the data module's datasets go on.
  PhraseList->setDataset(nullptr);
  kontaSource_.setDataset(nullptr);
  syntSource_.setDataset(nullptr);
}

// The data-panel check box and the panel's captions and buttons.
void ChartDataPanel::connectControls() {
  // Qt sends clicked for the user's action and not for setChecked, so BtnEdytujClick,
  // ClearPanelCheck and the level switches can set the mark without starting cxCheckBoxDaneClick.
  // With toggled instead, BtnEdytujClick would call itself again through the box.
  connect(cxCheckBoxDane, &QCheckBox::clicked, this,
          [this](bool checked) { ui::runGuarded([&] { cxCheckBoxDaneClick(checked); }); });
  connect(GroupAnalityczne, &ui::LayoutGroup::captionClicked, this,
          ui::guard([this] { GroupAnalitycznecaptionClick(); }));
  connect(GroupSyntetyczne, &ui::LayoutGroup::captionClicked, this,
          ui::guard([this] { GroupSyntetycznecaptionClick(); }));
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
}

// ---- the analytic account ----
void ChartDataPanel::buildAnalyticGroup() {
  // The bound boxes must not put the chart into edit state; a changed name reaches it through the
  // explicit edit and post in BtnZapiszClick.
  kontaSource_.setAutoEdit(false);
  GroupAnalityczne = new ui::LayoutGroup(QString::fromUtf8(AnalyticGroupCaption), PanelDane);
  GroupAnalityczne->setObjectName("GroupAnalityczne");
  // The boxes sit in this inner widget, so SetAnalyticEnabled disables them in one call while the
  // group around them still receives the caption clicks that switch editing on and off.
  analyticBody_ = new QWidget(GroupAnalityczne);
  auto* a = new QGridLayout(analyticBody_);
  a->setContentsMargins(0, 0, 0, 0);
  DBLabelSymbol = valueBox(analyticBody_, "DBLabelSymbol", "SYMBOL", kontaSource_, 20);
  DBLabelNazwa = valueBox(analyticBody_, "DBLabelNazwa", "NAZWA", kontaSource_, 50);
  EditNazwa = new ui::Edit(analyticBody_);
  EditNazwa->setObjectName("EditNazwa");
  EditNazwa->setMaxChars(80);
  EditNazwa->setUpperCase(true);
  // Taking the focus must not select the whole name: PrepareNameEdit puts the cursor at its end so
  // that typing continues it. The placeholder name is the exception and is selected in
  // eventFilter.
  EditNazwa->setAutoSelect(false);
  EditNazwa->hide();
  BtnDopisz = new QPushButton("+", analyticBody_);
  BtnDopisz->setObjectName("BtnDopisz");
  BtnDopisz->setToolTip(QString::fromUtf8("Dodaj nową nazwę do listy podpowiadanych zdań"));
  BtnDopisz->setFixedWidth(28);
  BtnDopisz->hide();
  // The ampersand makes Qt assign Alt+Z when the text is set. The empty shortcut below removes it
  // and must come after the text; a later setText with an ampersand would bring the key back.
  BtnZapisz = new QPushButton("&Zapisz      ", analyticBody_);
  BtnZapisz->setObjectName("BtnZapisz");
  BtnZapisz->setEnabled(false);
  // Alt+Z is the ribbon's close command, which saves an open edit as this button does: one key, one command.
  BtnZapisz->setShortcut(QKeySequence());
  DBLabelOstData = valueBox(analyticBody_, "DBLabelOstData", "OSTDATA", kontaSource_, 10);
  DBLabelOstDow = valueBox(analyticBody_, "DBLabelOstDow", "OSTDOW", kontaSource_, 15);
  DBLabelStanWn = valueBox(analyticBody_, "DBLabelStanWn", "STANWN", kontaSource_, 14, true);
  DBLabelStanMa = valueBox(analyticBody_, "DBLabelStanMa", "STANMA", kontaSource_, 14, true);
  auto* nameRow = new QHBoxLayout;
  // The bound name box and the editor share one place in the row with equal stretch. One of them
  // is hidden at a time, so swapping them does not move the rest of the group.
  nameRow->addWidget(DBLabelNazwa, 1);
  nameRow->addWidget(EditNazwa, 1);
  nameRow->addWidget(BtnDopisz);
  a->addWidget(caption("Symbol"), 0, 0);
  a->addWidget(DBLabelSymbol, 0, 1);
  a->addWidget(caption("Nazwa Konta   (max. 80 zn.)", EditNazwa), 1, 0);
  a->addLayout(nameRow, 1, 1, 1, 3);
  a->addWidget(BtnZapisz, 1, 4);
  auto* last = new ui::LayoutGroup("Ostatnie zapisy", analyticBody_);
  last->setObjectName("GroupOstatnie");
  last->addItem("ItemOstData", "Data", DBLabelOstData);
  last->addItem("ItemOstDow", QString::fromUtf8("Dowód"), DBLabelOstDow);
  auto* totals = new ui::LayoutGroup("Stan konta", analyticBody_);
  totals->setObjectName("GroupStan");
  totals->addItem("ItemStanWn", "WN", DBLabelStanWn);
  totals->addItem("ItemStanMa", "MA", DBLabelStanMa);
  a->addWidget(last, 2, 0, 1, 2);
  a->addWidget(totals, 2, 2, 1, 3);
  a->setColumnStretch(1, 1);
  a->setColumnStretch(3, 1);
  GroupAnalityczne->addWidget(analyticBody_);
}

// ---- the synthetic account ----
void ChartDataPanel::buildSyntheticGroup() {
  GroupSyntetyczne = new ui::LayoutGroup(QString::fromUtf8(SyntheticGroupCaption), PanelDane);
  GroupSyntetyczne->setObjectName("GroupSyntetyczne");
  syntheticBody_ = new QWidget(GroupSyntetyczne);
  auto* s = new QGridLayout(syntheticBody_);
  s->setContentsMargins(0, 0, 0, 0);
  DBLabelSSymbol = valueBox(syntheticBody_, "DBLabelSSymbol", "SSYMBOL", syntSource_, 4);
  DBEditSNazwa = new ui::DBEdit(syntheticBody_);
  DBEditSNazwa->setObjectName("DBEditSNazwa");
  DBEditSNazwa->setUpperCase(true);
  DBEditSNazwa->setDataSource(&syntSource_);
  DBEditSNazwa->setDataField("SNAZWA");
  DBComboGrp = new ui::DBListCombo(syntheticBody_);
  DBComboGrp->setObjectName("DBComboGrp");
  DBComboGrp->setMinimumWidth(260);
  DBComboGrp->setDataSource(&syntSource_);
  DBComboGrp->setDataField("GRP");
  s->addWidget(caption("Symbol"), 0, 0);
  s->addWidget(DBLabelSSymbol, 0, 1, Qt::AlignLeft);
  s->addWidget(caption("Nazwa Konta   (max. 50 zn.)", DBEditSNazwa), 1, 0);
  s->addWidget(DBEditSNazwa, 1, 1);
  s->addWidget(caption("Typ konta", DBComboGrp), 2, 0);
  s->addWidget(DBComboGrp, 2, 1, Qt::AlignLeft);
  s->setColumnStretch(1, 1);
  s->setRowStretch(3, 1);
  GroupSyntetyczne->addWidget(syntheticBody_);
  GroupSyntetyczne->hide();
}

// ---- the window's flow ------------------------------------------------------------------------------------------

void ChartDataPanel::Open(db::Dataset& chart) {
  // Binds the analytic boxes alone; the synthetic source stays without a dataset until
  // BindSynthetic.
  kontaSource_.setDataset(&chart);
}

void ChartDataPanel::ClearPanelCheck() { cxCheckBoxDane->setChecked(false); }

// Names and codes are collected in the same pass, so the entry at position n of the list belongs
// to the code at position n. Skipping or sorting rows for one of them would store the wrong type.
// Clearing first lets the list be filled again without duplicates.
void ChartDataPanel::FillAccountTypes(db::Table& types) {
  QStringList codes;
  DBComboGrp->clear();
  for (int row = 0; row < types.rowCount(); ++row) {
    DBComboGrp->addItem(qs(types.value(row, types.fieldIndex("NazwaGRP")).asString()));
    codes << qs(types.value(row, types.fieldIndex("GRP")).asString());
  }
  DBComboGrp->setValues(codes);
}

void ChartDataPanel::BindSynthetic(db::Dataset* synthetic) { syntSource_.setDataset(synthetic); }

// The synthetic group is not shown here; that waits until BtnEdytujClick opens an account.
void ChartDataPanel::ShowSyntheticLevel() {
  GroupAnalityczne->hide();
  cxCheckBoxDane->setChecked(false);
}

void ChartDataPanel::ShowAnalyticLevel() {
  GroupSyntetyczne->hide();
  SetSyntheticEnabled(false);
  cxCheckBoxDane->setChecked(false);
  // Disabling the whole panel also stops the caption clicks, so editing can start again only after
  // BtnEdytujClick has enabled it.
  PanelDane->setEnabled(false);
}

void ChartDataPanel::PostSynthetic() { syntSource_.post(); }

// The dictionary is opened on the first name edit, so a window in which no name was edited has
// nothing to write. Otherwise the pending phrases are applied before the close, including those
// added with the plus button and not followed by a save.
void ChartDataPanel::Close() {
  if (cdsSlowopisT.isOpen()) {
    ApplyPendingChanges(cdsSlowopisT);
    cdsSlowopisT.close();
  }
}

// ---- the data panel ---------------------------------------------------------------------------------------------

void ChartDataPanel::SetAnalyticEnabled(bool on) {
  // The flag is kept apart from the widget's own state because isEnabled() is also false when
  // PanelDane is disabled. GroupAnalitycznecaptionClick reads the flag to choose between saving
  // and editing.
  analyticEnabled_ = on;
  analyticBody_->setEnabled(on);
}

// Locks the two boxes that write to the file. The symbol is shown in a label and needs no lock,
// and the group's caption keeps taking clicks.
void ChartDataPanel::SetSyntheticEnabled(bool on) {
  syntheticEnabled_ = on;
  DBEditSNazwa->setEnabled(on);
  DBComboGrp->setEnabled(on);
}

void ChartDataPanel::BtnEdytujClick() {
  // The typing state is shared by the whole program, so what an earlier edit left there is cleared
  // before a new one begins.
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const bool synthetic = side_.SyntheticView();
  // Nothing to edit on an empty list (an edit there would add a record without a symbol).
  const db::Dataset& current = synthetic ? static_cast<const db::Dataset&>(DM->KontSynT) : DM->cdsKontaT;
  // The editing() test lets through the record that NewSyntheticAccount has appended but not
  // posted, even if the dataset reports no current row for it.
  if (!current.isOpen() || (current.currentRow() < 0 && !current.editing())) return;
  cxCheckBoxDane->setChecked(true);
  PanelDane->show();
  PanelDane->setEnabled(true);
  // Called once the panel is shown, because the panel takes its place under the grids and may
  // cover the row being edited.
  side_.KeepCurrentRowVisible();
  if (!synthetic) {
    BtnZapisz->setEnabled(true);
    BtnDopisz->show();
    // The steps build on each other: the name is put in the editor, then the group is enabled, and
    // the focus comes last. A disabled widget cannot take the focus, and eventFilter compares the
    // editor's text with the placeholder at the moment the focus arrives.
    PrepareNameEdit();
    SetAnalyticEnabled(true);
    GroupAnalityczne->show();
    GroupSyntetyczne->hide();
    EditNazwa->setFocus(Qt::OtherFocusReason);
  } else {
    GroupAnalityczne->hide();
    SetAnalyticEnabled(false);
    GroupSyntetyczne->show();
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
  side_.KeepOpen();
}

void ChartDataPanel::PrepareNameEdit() {
  // The year's phrases are opened once and stay open for later edits until Close.
  if (!cdsSlowopisT.isOpen()) OpenYearPhrases(cdsSlowopisT, dopiszTable_, YearFolderPath(), *PhraseList);
  // Painting is held back while the name box and the editor change places, so the half-made state
  // is not drawn. Each way out must turn it on again, or the window stays frozen.
  window_->setUpdatesEnabled(false);
  const QString name = qs(DM->cdsKontaT.field("NAZWA").asString());
  EditNazwa->setText(name);
  qj.TypedText = utf8(EditNazwa->text());
  // Typing counts as begun only for an empty name; an existing one is first shown as it is.
  qj.TypingActive = EditNazwa->text().isEmpty();
  EditNazwa->setCursorPosition(EditNazwa->text().size());
  // Read back from the editor and not from the field, so that a change the box itself makes to the
  // text does not look like the user's edit when BtnZapiszClick compares.
  nameBeforeEdit_ = utf8(EditNazwa->text());
  DBLabelNazwa->hide();
  EditNazwa->show();
  editingName_ = true;
  window_->setUpdatesEnabled(true);
}

// Also reached from the analytic caption and from Enter or Down in the editor. The name is written
// first, then the phrases, and last the group goes back to its locked, read-only look, even when
// there was no record to write.
void ChartDataPanel::BtnZapiszClick() {
  side_.ResetSearchFilter();
  db::Dataset& chart = DM->cdsKontaT;
  const std::string name = utf8(EditNazwa->text());
  if (editingName_ && chart.currentRow() >= 0) {
    // The post changes the cached chart; ApplyPendingChanges then carries it to the file. Without
    // the second step the name would stay in memory.
    chart.edit();
    chart.setField("NAZWA", db::Value(name));
    chart.post();
    ApplyPendingChanges(chart);
  }
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    // An unchanged name adds no words, so opening an account and saving it as it was leaves the
    // dictionary alone. The changes are applied outside this test because the plus button may have
    // added a phrase of its own.
    if (name != nameBeforeEdit_) HarvestNameWords(cdsSlowopisT, name);
    ApplyPendingChanges(cdsSlowopisT);
  }
  window_->setUpdatesEnabled(false);
  EditNazwa->hide();
  // The qualified call picks QWidget's show() and passes over any member of that name in the
  // label's class.
  DBLabelNazwa->QWidget::show();
  BtnDopisz->hide();
  BtnZapisz->setEnabled(false);
  SetAnalyticEnabled(false);
  editingName_ = false;
  window_->setUpdatesEnabled(true);
  // The grid gets the focus after the flags are cleared: entering it can run GridEnter and
  // LeavePanelEdit, which then find no name edit to drop.
  side_.FocusGrid();
  side_.KeepOpen();
}

// The phrase is added to the open dictionary but not applied here; BtnZapiszClick or Close does
// that. It is therefore kept even if the name itself is abandoned.
void ChartDataPanel::BtnDopiszClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(EditNazwa->text()));
  EditNazwa->setFocus(Qt::OtherFocusReason);
}

// The typed name lives in the editor alone, so dropping it means hiding the editor; the chart
// record was never put into edit state. Calling this with no edit open just locks the group of the
// current view again.
void ChartDataPanel::LeavePanelEdit() {
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  if (editingName_) {
    // What was typed and not saved is dropped.
    EditNazwa->hide();
    DBLabelNazwa->QWidget::show();
    editingName_ = false;
  }
  if (side_.SyntheticView()) SetSyntheticEnabled(false);
  else SetAnalyticEnabled(false);
}

void ChartDataPanel::GridEnter() {
  // The first entry into a grid after the flag was false only sets it and leaves the panel as it
  // is; later entries end an open edit.
  if (!qj.MainWindowReady) {
    qj.MainWindowReady = true;
    return;
  }
  if (PanelDane->isVisible()) LeavePanelEdit();
}

void ChartDataPanel::GroupAnalitycznecaptionClick() {
  if (analyticEnabled_) BtnZapiszClick();
  else BtnEdytujClick();
}

void ChartDataPanel::GroupSyntetycznecaptionClick() {
  if (syntheticEnabled_) {
    // Locking the boxes does not post the record. The post is made by PostSynthetic, or before a
    // new synthetic account or a delete.
    SetSyntheticEnabled(false);
    side_.FocusGrid();
  } else {
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
}

void ChartDataPanel::cxCheckBoxDaneClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    return;
  }
  // The edit is ended before the panel is hidden. When the focus then reaches the grid, GridEnter
  // sees a hidden panel and does not leave the edit a second time.
  LeavePanelEdit();
  PanelDane->hide();
  PanelDane->setEnabled(false);
  side_.FocusGrid();
}

// ---- new accounts -----------------------------------------------------------------------------------------------

void ChartDataPanel::BtnNoweClick() {
  if (side_.SyntheticView()) NewSyntheticAccount();
  else NewAnalyticAccount();
}

void ChartDataPanel::NewSyntheticAccount() {
  db::Table& synthetic = DM->KontSynT;
  qj.InputText.clear();
  AskText(2, NewSyntheticCaption, NewSyntheticLabel, 45, 3, "");
  // A reference to the shared text, not a copy: another dialog that wrote InputText before the
  // append below would change the symbol being added.
  const std::string& answer = qj.InputText;
  // \"012\" passes, while \"12\", \"1234\" and \"1a2\" do not; leading zeros count because the
  // symbol is text. A refused answer ends the command without a message.
  const bool threeDigits =
      answer.size() == 3 && std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!qj.DialogAccepted || !threeDigits) return;
  // A record still being typed is posted before the search moves the table, so its symbol takes
  // part in the duplicate check.
  syntSource_.post();
  if (synthetic.findKey({db::Value(answer)})) {
    ShowWarning(SyntheticExistsCaption, SyntheticExistsText(answer));
    side_.FocusGrid();
    return;
  }
  // The record is left unposted, with a placeholder name and type \"01\", so that the user
  // completes it in the panel BtnEdytujClick opens. A later post writes it.
  synthetic.append();
  synthetic.setField("SSYMBOL", db::Value(answer));
  synthetic.setField("SNAZWA", db::Value(NewSyntheticName));
  synthetic.setField("GRP", db::Value("01"));
  BtnEdytujClick();
}

// The dialog starts from the shared InputText. In mode 2 both symbol and name come from the
// caller, in mode 1 the symbol alone, and otherwise the current account's symbol serves as a
// pattern, or an empty text when the chart is closed.
void ChartDataPanel::NewAnalyticAccount() {
  db::Dataset& chart = DM->cdsKontaT;
  qj.DialogAccepted = true;
  std::string name(NewAccountName);
  if (qj.OpenMode == 2) {
    qj.InputText = qj.AccountSymbol;
    name = qj.NewAccountName;
  } else if (qj.OpenMode == 1) {
    qj.InputText = qj.AccountSymbol;
  } else {
    qj.InputText = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
  }
  {
    // A window not shown yet cannot sensibly own a dialog, so its parent does. The block ends the
    // dialog's life before the questions about the symbol are asked.
    auto dialog = ui::create<TONewKontoH>(window_->isVisible() ? window_ : window_->parentWidget());
    ui::host().showModal(*dialog);
  }
  if (!qj.DialogAccepted) return;
  const AccountSymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) { return AskYesNo(caption, text, ui::Icon::Information); },
      [](std::string_view caption, std::string_view text) { ShowWarning(caption, text); }};
  const std::optional<std::string> symbol = CleanAccountSymbol(qj.InputText, prompts);
  if (!symbol) {
    // A symbol refused after the dialog was confirmed counts as a cancel, since callers read this
    // flag to learn the outcome.
    qj.DialogAccepted = false;
    return;
  }
  qj.AccountSymbol = *symbol;
  if (qj.OpenMode != 2) side_.ResetSearchFilter();
  // Whether it adds the account or finds it, the chart ends up standing on it. A new row is only
  // in the change log at this point.
  const bool added = AddAnalyticAccount(chart, qj.AccountSymbol, name);
  // An account the chart has already is said to be there before the chart stands on it.
  if (!added) ShowInformation(ChartAccountExistsCaption, ChartAccountExistsText(qj.AccountSymbol));
  // The account named in the dialog (added, or already there and now current) is the one the user made.
  if (qj.OpenMode == 1) addedAccount_ = qj.AccountSymbol;
  // An account that was already there is not opened for editing, and in mode 2 the new one is not
  // either.
  if (added && qj.OpenMode != 2) BtnEdytujClick();
}

// ---- delete -----------------------------------------------------------------------------------------------------

void ChartDataPanel::BtnKasujClick() {
  if (side_.SyntheticView()) {
    db::Table& synthetic = DM->KontSynT;
    // Posting first makes the question name what is stored and lets the removal act on a finished
    // record.
    syntSource_.post();
    const std::string ssymbol = synthetic.field("SSYMBOL").asString();
    if (!ssymbol.empty() &&
        AskYesNo(DeleteCaption, DeleteSyntheticQuestion(ssymbol, synthetic.field("SNAZWA").asString()),
                 ui::Icon::Warning))
      synthetic.remove();
  } else {
    db::Dataset& chart = DM->cdsKontaT;
    // A closed chart gives an empty symbol, which ends the command without a question.
    const std::string symbol = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
    if (!symbol.empty()) {
      if (AccountDeletable(chart.field("STANWN").asFloat(), chart.field("STANMA").asFloat())) {
        if (AskYesNo(DeleteCaption, DeleteAccountQuestion(chart.field("NAZWA").asString(), symbol),
                     ui::Icon::Warning)) {
          // The chart is cached, so its removal must be applied to reach the file; the synthetic
          // table above is written directly and has no such step.
          chart.remove();
          ApplyPendingChanges(chart);
        }
      } else {
        ShowInformation(DeleteRefusedCaption,
                        DeleteRefusedText(chart.field("OSTDOW").asString(), chart.field("OSTDATA").asString()));
      }
    }
  }
  if (qj.OpenMode != 2) side_.FocusGrid();
}

// ---- keys -------------------------------------------------------------------------------------------------------

bool ChartDataPanel::DBComboGrpKeyDown(const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  if (alt) return false;  // Alt+Up and Alt+Down open the list
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: GroupSyntetycznecaptionClick(); return true;
    case Qt::Key_Up: DBEditSNazwa->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_Down: keys_->moveNext(DBComboGrp); return true;
    default: return false;
  }
}

bool ChartDataPanel::eventFilter(QObject* watched, QEvent* event) {
  // A new account's name is the placeholder "< BRAK NAZWY >" until the user types one: offered selected whenever
  // the box takes the focus, so that typing replaces it.
  if (watched == EditNazwa && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && EditNazwa->text() == qs(NewAccountName))
    ui::selectPrefilled(*EditNazwa);
  // Stays false if the key handler throws before assigning, and the key then goes on to the box.
  bool used = false;
  if (watched == DBComboGrp && event->type() == QEvent::KeyPress)
    ui::runGuarded([&] { used = DBComboGrpKeyDown(*static_cast<QKeyEvent*>(event)); });
  return used || QObject::eventFilter(watched, event);
}
