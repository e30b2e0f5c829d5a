// The chart-of-accounts window's data panel: the analytic and the synthetic account's groups as they are built,
// opening an account for editing and leaving it, the save of a name with its phrases, the caption clicks that edit
// and save, new accounts (synthetic and analytic, through the new-account dialog) and the delete. The rules with
// numbers and texts are in ChartOfAccounts and AccountSymbol.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "AccountSymbol.h"
#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "DictionaryEdit.h"
#include "Messages.h"
#include "PanelValueBox.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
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

// The captions tell the user that a click on them starts the edit; the two caption click handlers
// below answer it.
const char* const AnalyticGroupCaption = "Konto analityczne   < kliknij tutaj aby przejść do Edycji >";
const char* const SyntheticGroupCaption = "Konto syntetyczne   < kliknij tutaj aby przejść do Edycji >";

// The label is made without a parent; the layout it is added to gives it one.
QLabel* caption(const char* text, QWidget* buddy = nullptr) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

}  // namespace

// ---- the panel as it is built ----------------------------------------------------------------------------------

void TKontaHO::buildPanel() {
  PanelDane = new QWidget(this);
  PanelDane->setObjectName("PanelDane");
  auto* row = new QHBoxLayout(PanelDane);
  row->setContentsMargins(8, 0, 8, 8);
  // Each group must be built before it is added to the row. The analytic one gets three parts of
  // the width and the synthetic one two.
  buildAnalyticGroup();
  row->addWidget(GroupAnalityczne, 3);
  buildSyntheticGroup();
  row->addWidget(GroupSyntetyczne, 2);

  // The phrases, over the window's other controls under the name editor.
  PhraseList = new ui::PhraseList(this);
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  keys_ = new ui::KeyNavigation(this);
  // The edits of the synthetic group must exist here, so this comes after buildSyntheticGroup.
  keys_->setOrder({DBEditSNazwa, DBComboGrp});
  keys_->setKeys(DBComboGrp, ui::KeyNavigation::NoKeys);  // its own keys (DBComboGrpKeyDown)

  PanelDane->hide();
  // Both groups start locked, which also sets the flags the caption clicks read, so the first
  // click on a caption opens the edit.
  SetAnalyticEnabled(false);
  SetSyntheticEnabled(false);
}

// ---- the analytic account ----
void TKontaHO::buildAnalyticGroup() {
  // The chart is not put into edit by its bound controls. A name is written only by
  // BtnZapiszClick, from EditNazwa, which is not bound to the dataset.
  kontaSource_.setAutoEdit(false);
  GroupAnalityczne = new ui::LayoutGroup(QString::fromUtf8(AnalyticGroupCaption), PanelDane);
  GroupAnalityczne->setObjectName("GroupAnalityczne");
  analyticBody_ = new QWidget(GroupAnalityczne);
  auto* a = new QGridLayout(analyticBody_);
  a->setContentsMargins(0, 0, 0, 0);
  DBLabelSymbol = valueBox(analyticBody_, "DBLabelSymbol", "SYMBOL", kontaSource_, 20);
  DBLabelNazwa = valueBox(analyticBody_, "DBLabelNazwa", "NAZWA", kontaSource_, 50);
  EditNazwa = new ui::Edit(analyticBody_);
  EditNazwa->setObjectName("EditNazwa");
  EditNazwa->setMaxChars(80);
  EditNazwa->setUpperCase(true);
  EditNazwa->setAutoSelect(false);
  // EditNazwa shares its place with DBLabelNazwa: the label shows the stored name, the edit
  // replaces it while editingName_ is set.
  EditNazwa->hide();
  BtnDopisz = new QPushButton("+", analyticBody_);
  BtnDopisz->setObjectName("BtnDopisz");
  BtnDopisz->setToolTip(QString::fromUtf8("Dodaj nową nazwę do listy podpowiadanych zdań"));
  BtnDopisz->setFixedWidth(28);
  BtnDopisz->hide();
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
void TKontaHO::buildSyntheticGroup() {
  GroupSyntetyczne = new ui::LayoutGroup(QString::fromUtf8(SyntheticGroupCaption), PanelDane);
  GroupSyntetyczne->setObjectName("GroupSyntetyczne");
  syntheticBody_ = new QWidget(GroupSyntetyczne);
  auto* s = new QGridLayout(syntheticBody_);
  s->setContentsMargins(0, 0, 0, 0);
  DBLabelSSymbol = valueBox(syntheticBody_, "DBLabelSSymbol", "SSYMBOL", syntSource_, 4);
  // Unlike the analytic name, this edit is bound to its field, so what is typed belongs to the
  // record in edit and is stored when that is posted.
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

// ---- the data panel ---------------------------------------------------------------------------------------------

void TKontaHO::SetAnalyticEnabled(bool on) {
  analyticEnabled_ = on;
  // Only the body inside the group is disabled. The group and its caption stay enabled, so that
  // the caption can still be clicked to start an edit.
  analyticBody_->setEnabled(on);
}

void TKontaHO::SetSyntheticEnabled(bool on) {
  // The flag tells GroupSyntetycznecaptionClick which way to switch.
  syntheticEnabled_ = on;
  DBEditSNazwa->setEnabled(on);
  DBComboGrp->setEnabled(on);
}

void TKontaHO::BtnEdytujClick() {
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const bool synthetic = SyntheticView();
  // Nothing to edit on an empty list (an edit there would add a record without a symbol).
  const db::Dataset& current = synthetic ? static_cast<const db::Dataset&>(DM->KontSynT) : DM->cdsKontaT;
  // A record just appended by NewSyntheticAccount may not count as a row yet, so a dataset in edit
  // is let through even without a current row.
  if (!current.isOpen() || (current.currentRow() < 0 && !current.editing())) return;
  cxCheckBoxDane->setChecked(true);
  PanelDane->show();
  PanelDane->setEnabled(true);
  // The panel takes height from the grid, so the current row could otherwise end up out of sight.
  KeepCurrentRowVisible();
  if (!synthetic) {
    BtnZapisz->setEnabled(true);
    BtnDopisz->show();
    PrepareNameEdit();
    SetAnalyticEnabled(true);
    GroupAnalityczne->show();
    GroupSyntetyczne->hide();
    // The focus comes last, because Qt gives it neither to a disabled control nor to one in a
    // disabled parent.
    EditNazwa->setFocus(Qt::OtherFocusReason);
  } else {
    GroupAnalityczne->hide();
    SetAnalyticEnabled(false);
    GroupSyntetyczne->show();
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
  // The command must not end the window, whatever modal result the button or key brought with it.
  setModalResult(ui::mrNone);
}

void TKontaHO::PrepareNameEdit() {
  // The phrases are opened at the first edit and stay open for the following ones.
  if (!cdsSlowopisT.isOpen()) {
    dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");
    cdsSlowopisT.setProvider(dopiszTable_);
    cdsSlowopisT.setIndexFieldNames("DOPISZ");
    try {
      cdsSlowopisT.open();
    } catch (...) {
      // The name can still be edited, without its phrases.
      ui::handleException(std::current_exception());
    }
    // After a failed open the list gets no dataset. BtnZapiszClick and BtnDopiszClick test isOpen
    // for the same reason and leave the phrases out.
    if (cdsSlowopisT.isOpen()) {
      PhraseList->setPhraseField("DOPISZ");
      PhraseList->setDataset(&cdsSlowopisT);
    }
  }
  setUpdatesEnabled(false);
  const QString name = qs(DM->cdsKontaT.field("NAZWA").asString());
  EditNazwa->setText(name);
  qj.TypedText = utf8(EditNazwa->text());
  // Typing counts as active from the start only for an account whose name is still empty.
  qj.TypingActive = EditNazwa->text().isEmpty();
  EditNazwa->setCursorPosition(EditNazwa->text().size());
  // The name is read back from the edit, not from the field, so that a change the edit itself
  // makes on loading, such as upper case, does not count as the user's.
  nameBeforeEdit_ = utf8(EditNazwa->text());
  DBLabelNazwa->hide();
  EditNazwa->show();
  editingName_ = true;
  setUpdatesEnabled(true);
}

void TKontaHO::BtnZapiszClick() {
  ResetSearchFilter();
  db::Dataset& chart = DM->cdsKontaT;
  const std::string name = utf8(EditNazwa->text());
  // Without an open name edit the text in EditNazwa may belong to another account, so nothing is
  // written then, nor when the chart has no current row.
  if (editingName_ && chart.currentRow() >= 0) {
    chart.edit();
    chart.setField("NAZWA", db::Value(name));
    chart.post();
    // The posted name is so far only in the chart's change log; this carries it to the table.
    ApplyPendingChanges(chart);
  }
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    // Words are gathered only from a name that was changed; opening and saving the same name adds
    // none. Phrases added earlier with the "+" button are applied in either case.
    if (name != nameBeforeEdit_) HarvestNameWords(cdsSlowopisT, name);
    ApplyPendingChanges(cdsSlowopisT);
  }
  setUpdatesEnabled(false);
  EditNazwa->hide();
  DBLabelNazwa->QWidget::show();
  BtnDopisz->hide();
  BtnZapisz->setEnabled(false);
  SetAnalyticEnabled(false);
  // With the flag and the lock both off, the next caption click starts a new edit instead of
  // saving again.
  editingName_ = false;
  setUpdatesEnabled(true);
  FocusGrid();
  setModalResult(ui::mrNone);
}

void TKontaHO::BtnDopiszClick() {
  // The phrase is added to the open dataset only; the next BtnZapiszClick applies it to its table.
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(EditNazwa->text()));
  EditNazwa->setFocus(Qt::OtherFocusReason);
}

void TKontaHO::LeavePanelEdit() {
  // This ends an edit without saving the name. It neither posts nor cancels a synthetic record in
  // edit, it only locks its controls.
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  if (editingName_) {
    // What was typed and not saved is dropped.
    EditNazwa->hide();
    DBLabelNazwa->QWidget::show();
    editingName_ = false;
  }
  // Only the group of the current view is locked, so the view must already be switched when this
  // is called for a change of view.
  if (SyntheticView()) SetSyntheticEnabled(false);
  else SetAnalyticEnabled(false);
}

void TKontaHO::GridEnter() {
  // The first time the grid is entered after opening only sets the flag, so the focus given at the
  // start does not close an edit. Each later entry counts as leaving the panel.
  if (!qj.MainWindowReady) {
    qj.MainWindowReady = true;
    return;
  }
  if (PanelDane->isVisible()) LeavePanelEdit();
}

void TKontaHO::GroupAnalitycznecaptionClick() {
  // The flag set by SetAnalyticEnabled makes the caption a switch: a locked group is opened for
  // editing, an open one is saved.
  if (analyticEnabled_) BtnZapiszClick();
  else BtnEdytujClick();
}

void TKontaHO::GroupSyntetycznecaptionClick() {
  // Locking posts nothing here; the typed values stay in the record until it is posted.
  if (syntheticEnabled_) {
    SetSyntheticEnabled(false);
    FocusGrid();
  } else {
    SetSyntheticEnabled(true);
    DBEditSNazwa->setFocus(Qt::OtherFocusReason);
  }
}

void TKontaHO::cxCheckBoxDaneClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    return;
  }
  // The edit is ended before the panel disappears, so that no hidden name edit stays open for
  // BtnZapiszClick to write.
  LeavePanelEdit();
  PanelDane->hide();
  PanelDane->setEnabled(false);
  FocusGrid();
}

// ---- new accounts -----------------------------------------------------------------------------------------------

void TKontaHO::BtnNoweClick() {
  if (SyntheticView()) NewSyntheticAccount();
  else NewAnalyticAccount();
}

void TKontaHO::NewSyntheticAccount() {
  db::Table& synthetic = DM->KontSynT;
  // AskText answers through qj.InputText and qj.DialogAccepted, so the text of an earlier question
  // is cleared first.
  qj.InputText.clear();
  AskText(2, NewSyntheticCaption, NewSyntheticLabel, 45, 3, "");
  // This is a reference to the shared text and not a copy: anything that writes qj.InputText
  // before the append would change the new symbol.
  const std::string& answer = qj.InputText;
  // Exactly three plain digits are taken: "201" passes, while "20" and "20A" end the command
  // without a message.
  const bool threeDigits =
      answer.size() == 3 && std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!qj.DialogAccepted || !threeDigits) return;
  // A record still in edit is saved before the search moves away from it.
  syntSource_.post();
  // When the account exists, the table is left standing on it, so the user sees it after the
  // warning.
  if (synthetic.findKey({db::Value(answer)})) {
    ShowWarning(SyntheticExistsCaption, SyntheticExistsText(answer));
    FocusGrid();
    return;
  }
  // The new record is filled but not posted here, so that its name and type can be changed at
  // once. Later commands post it before they move on, as the delete and the next new account do.
  synthetic.append();
  synthetic.setField("SSYMBOL", db::Value(answer));
  synthetic.setField("SNAZWA", db::Value(NewSyntheticName));
  synthetic.setField("GRP", db::Value("01"));
  BtnEdytujClick();
}

void TKontaHO::NewAnalyticAccount() {
  db::Dataset& chart = DM->cdsKontaT;
  // Set beforehand, so the test after the dialog fails only when the flag was cleared in between.
  qj.DialogAccepted = true;
  std::string name(NewAccountName);
  // The dialog starts from qj.InputText. Modes 1 and 2 offer the symbol handed over, otherwise it
  // is that of the current account, as a pattern for a neighbouring one. Only mode 2 brings a name
  // of its own.
  if (qj.OpenMode == 2) {
    qj.InputText = qj.AccountSymbol;
    name = qj.NewAccountName;
  } else if (qj.OpenMode == 1) {
    qj.InputText = qj.AccountSymbol;
  } else {
    qj.InputText = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
  }
  {
    // In mode 2 this window is never shown and cannot carry a dialog, so its parent is used
    // instead.
    auto dialog = ui::create<TONewKontoH>(isVisible() ? static_cast<QWidget*>(this) : parentWidget());
    ui::host().showModal(*dialog);
  }
  if (!qj.DialogAccepted) return;
  // The symbol check puts its questions and warnings through these two callbacks.
  const AccountSymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) { return AskYesNo(caption, text, ui::Icon::Information); },
      [](std::string_view caption, std::string_view text) { ShowWarning(caption, text); }};
  // No value means the symbol was refused. The flag is then cleared, because the dialog itself was
  // confirmed and the callers read only the flag.
  const std::optional<std::string> symbol = CleanAccountSymbol(qj.InputText, prompts);
  if (!symbol) {
    qj.DialogAccepted = false;
    return;
  }
  // From here on the cleaned symbol counts, which may differ from the text typed in the dialog.
  qj.AccountSymbol = *symbol;
  // The search filter is reset before the account is added, so that it cannot hide the new row. In
  // mode 2 no grid is shown.
  if (qj.OpenMode != 2) ResetSearchFilter();
  const bool added = AddAnalyticAccount(chart, qj.AccountSymbol, name);
  // An account the chart has already is said to be there before the chart stands on it.
  if (!added) ShowInformation(ChartAccountExistsCaption, ChartAccountExistsText(qj.AccountSymbol));
  // The account named in the dialog (added, or already there and now current) is the one the user made.
  if (qj.OpenMode == 1) addedAccount_ = qj.AccountSymbol;
  // A new account goes straight on to its name; one that was there already is only made current.
  if (added && qj.OpenMode != 2) BtnEdytujClick();
}

// ---- delete -----------------------------------------------------------------------------------------------------

void TKontaHO::BtnKasujClick() {
  if (SyntheticView()) {
    db::Table& synthetic = DM->KontSynT;
    // Posting first makes the question below show the name as just typed, and leaves no open edit
    // on the record to be removed.
    syntSource_.post();
    const std::string ssymbol = synthetic.field("SSYMBOL").asString();
    // An empty symbol means there is no account to delete, so no question is asked.
    if (!ssymbol.empty() &&
        AskYesNo(DeleteCaption, DeleteSyntheticQuestion(ssymbol, synthetic.field("SNAZWA").asString()),
                 ui::Icon::Warning))
      synthetic.remove();
  } else {
    db::Dataset& chart = DM->cdsKontaT;
    const std::string symbol = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
    if (!symbol.empty()) {
      // The debit and credit totals decide whether the account may go. A refusal names its last
      // document and date, so the user can see where it was used.
      if (AccountDeletable(chart.field("STANWN").asFloat(), chart.field("STANMA").asFloat())) {
        if (AskYesNo(DeleteCaption, DeleteAccountQuestion(chart.field("NAZWA").asString(), symbol),
                     ui::Icon::Warning)) {
          chart.remove();
          // The removal is carried to the table at once and does not wait in the change log for
          // the window to close.
          ApplyPendingChanges(chart);
        }
      } else {
        ShowInformation(DeleteRefusedCaption,
                        DeleteRefusedText(chart.field("OSTDOW").asString(), chart.field("OSTDATA").asString()));
      }
    }
  }
  if (qj.OpenMode != 2) FocusGrid();
}
