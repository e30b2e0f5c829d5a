// The contractor register's data panel at work: opening a contractor for editing and leaving it, the save with its
// defaults and the duplicate-NIP check, the post code kept in the year's Miastau.db, the checks of the boxes as
// they are left, the contractor's own accounts, the business-register look-up and the description editor with its
// phrases. The rules with numbers and texts are in ContractorRegister.
#include <QKeyEvent>
#include <QTreeView>

#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "DictionaryEdit.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

const char* const NoTownText = "< WPISZ MIASTO >";
const char* const PostOfficeSql =
    "SELECT DISTINCT POCZTA FROM Miastau where Miastau.POCZTA <> '' ORDER BY Miastau.POCZTA;";

}  // namespace

// ---- the data panel ---------------------------------------------------------------------------------------------

void TFirmyORAH::SetGroupsEnabled(bool on) {
  groupsEnabled_ = on;
  for (ui::LayoutGroup* g : {GroupDaneGlowne, GroupAdres, GroupKsiegowe, GroupPozostale}) g->setEnabled(on);
}

void TFirmyORAH::BtnEdytujClick() {
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || (contractors.currentRow() < 0 && !contractors.editing())) return;
  qj.ContractorSymbol = Field("SYMBOLKL");
  if (qj.ContractorSymbol.empty()) return;
  PrepareEditPanel();
  CheckPanel->setChecked(true);
  BtnZapisz->setEnabled(true);
  PanelDane->show();
  SetGroupsEnabled(true);
  GroupDaneGlowne->setCaption(qs(std::string(FirstGroupCaption) + " dla symbolu : " + qj.ContractorSymbol));
  POCZTA->QWidget::show();
  LabelPoczta->hide();
  editing_ = true;
  duplicateWarned_.clear();
  NIP->setFocus(Qt::OtherFocusReason);
  // The current row stays in sight when the panel takes room from the grid.
  QMetaObject::invokeMethod(
      this,
      [this] {
        QTreeView* view = gvKlienci->view();
        if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
      },
      Qt::QueuedConnection);
  setModalResult(ui::mrNone);
}

void TFirmyORAH::OpenPhrases() {
  if (cdsSlowopisT.isOpen()) return;
  dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");
  cdsSlowopisT.setProvider(dopiszTable_);
  cdsSlowopisT.setIndexFieldNames("DOPISZ");
  try {
    cdsSlowopisT.open();
  } catch (...) {
    // The contractor can still be edited, without its phrases.
    ui::handleException(std::current_exception());
  }
  if (!cdsSlowopisT.isOpen()) return;
  PhraseList->setPhraseField("DOPISZ");
  PhraseList->setDataset(&cdsSlowopisT);
  streetPhrases_.cloneCursor(cdsSlowopisT);
  streetPhrases_.setIndexFieldNames("DOPISZ");
  ULICA->setListDataset(&streetPhrases_);
}

void TFirmyORAH::PrepareEditPanel() {
  // The post offices of the dictionary.
  POCZTA->setListDataset(nullptr);
  cdsPoczta_.close();
  qryPoczta_.setFolder(YearFolderPath());
  qryPoczta_.setSql(PostOfficeSql);
  cdsPoczta_.setProvider(qryPoczta_);
  cdsPoczta_.setIndexFieldNames("POCZTA");
  try {
    cdsPoczta_.open();
    POCZTA->setListDataset(&cdsPoczta_);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  OpenPhrases();

  setUpdatesEnabled(false);
  DOPISEK->setText(qs(Field("DOPISEK")));
  qj.TypedText = utf8(DOPISEK->text());
  qj.TypingActive = DOPISEK->text().isEmpty();
  DOPISEK->setCursorPosition(DOPISEK->text().size());
  EnsurePostCode();
  if (MIASTO->text().isEmpty()) SetField("MIASTO", POCZTA->text().isEmpty() ? NoTownText : utf8(POCZTA->text()));
  if (NAZWASKR->text().isEmpty()) SetField("NAZWASKR", qj.ContractorSymbol);
  descriptionBefore_ = Field("DOPISEK");
  DBDopisek->hide();
  DOPISEK->show();
  BtnDopisz->show();
  setUpdatesEnabled(true);
}

void TFirmyORAH::EnsurePostCode() {
  TDM& dm = *DM;
  rememberedPostCode_ = Field("KOD");
  postCodeRow_ = ::EnsurePostCode(dm.MiastauT, rememberedPostCode_, Field("MIASTO"));
  // Without a row of the code there is no post office to show or edit (typing would change another code's).
  miastaSource_.setDataset(postCodeRow_ ? &dm.MiastauT : nullptr);
  ShowPostOffice();
}

void TFirmyORAH::ShowPostOffice() {
  const db::Table& postCodes = DM->MiastauT;
  LabelPoczta->setText(postCodeRow_ && postCodes.isOpen() ? qs(postCodes.field("POCZTA").asString()) : QString());
}

void TFirmyORAH::BtnZapiszClick() {
  TDM& dm = *DM;
  db::Dataset& contractors = dm.cdsKlienciT;
  if (!editing_ || !contractors.isOpen()) return;
  klienciSource_.updateRecord();
  miastaSource_.updateRecord();
  CheckDuplicateNip();
  FillSaveDefaults(contractors, qj.ContractorSymbol, utf8(DOPISEK->text()));
  contractors.post();
  ApplyPendingChanges(contractors);
  // The post office typed into its box, or the post code added for the contractor.
  if (postCodeRow_ && dm.MiastauT.isOpen()) {
    dm.MiastauT.edit();
    dm.MiastauT.post();
  }
  ShowPostOffice();
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    const std::string description = utf8(DOPISEK->text());
    if (description != descriptionBefore_) HarvestNameWords(cdsSlowopisT, description);
    ApplyPendingChanges(cdsSlowopisT);
  }
  const bool duplicate = duplicateNip_;
  LeavePanelEdit();
  if (duplicate) {
    // The contractors sharing the NIP stand together.
    qj.ContractorNip = Field("NIP");
    contractors.setIndexFieldNames("NIP");
    contractors.locate("NIP", db::Value(qj.ContractorNip));
    duplicateNip_ = false;
  }
  ResetSearchFilter();
  FocusGrid();
  setModalResult(ui::mrNone);
}

void TFirmyORAH::CheckDuplicateNip() {
  const std::string nip = utf8(NIP->text()), town = utf8(MIASTO->text());
  const std::optional<std::string> other = FindDuplicateNip(DM->cdsKlienciT, nip, town, qj.ContractorSymbol);
  if (!other) return;
  duplicateNip_ = true;
  // Told once for a NIP and town: when a box was left, the save does not tell it again.
  const std::string pair = nip + "\n" + town;
  if (pair == duplicateWarned_) return;
  duplicateWarned_ = pair;
  ShowWarning(DuplicateNipCaption, DuplicateNipText(*other));
}

void TFirmyORAH::LeavePanelEdit() {
  // First: a box losing the focus as its group is disabled checks nothing any more.
  editing_ = false;
  setUpdatesEnabled(false);
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  // What was typed into the description editor and not saved is dropped.
  DOPISEK->hide();
  DBDopisek->QWidget::show();
  POCZTA->hide();
  LabelPoczta->show();
  SetGroupsEnabled(false);
  setUpdatesEnabled(true);
}

void TFirmyORAH::GridEnter() {
  if (!PanelDane->isVisible()) {
    SetGroupsEnabled(false);
    qj.MainWindowReady = true;
    return;
  }
  LabelPoczta->show();
  BtnZapisz->setEnabled(false);
  if (groupsEnabled_ || editing_) LeavePanelEdit();
}

void TFirmyORAH::GridRowChanged() {
  const db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  // Another contractor while one is edited (the mouse wheel over the grid): the edit is left, so that the save
  // never fills one contractor's defaults into another.
  if (editing_ && Field("SYMBOLKL") != qj.ContractorSymbol) LeavePanelEdit();
  if (editing_) return;
  GroupDaneGlowne->setCaption(qs(std::string(FirstGroupCaption) + " dla symbolu : " + Field("SYMBOLKL")));
  POCZTA->hide();
  db::Table& postCodes = DM->MiastauT;
  const std::string code = Field("KOD");
  postCodeRow_ = postCodes.isOpen() && !code.empty() && postCodes.findKey({db::Value(code)});
  ShowPostOffice();
  LabelPoczta->show();
}

void TFirmyORAH::CheckPanelClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    if (!editing_) CheckPanel->setChecked(false);
    return;
  }
  if (editing_) LeavePanelEdit();
  PanelDane->hide();
  FocusGrid();
}

// ---- field handlers ---------------------------------------------------------------------------------------------

void TFirmyORAH::NIPExit() {
  if (!editing_) return;
  const NipExit check =
      CheckNipOnExit(utf8(NIP->text()), qj.ContractorSymbol, utf8(KODDE->text()), utf8(IDENTYFIK->text()));
  if (check.fillWithSymbol) SetField("NIP", qj.ContractorSymbol);
  if (!check.text.empty()) ShowWarning(check.caption, check.text);
  // Another contractor with this NIP in this town is told when the box is left, not only at the save.
  CheckDuplicateNip();
}

void TFirmyORAH::MIASTOExit() {
  if (!editing_) return;
  CheckDuplicateNip();
}

void TFirmyORAH::KODDEExit() {
  if (!editing_) return;
  const std::string code = utf8(KODDE->text()), id = utf8(IDENTYFIK->text());
  const EuFields after = EuCodeExit(code, id);
  if (after.code != code) SetField("KODDE", after.code);
  if (after.identifier != id) SetField("IDENTYFIK", after.identifier);
  if (after.showFormat) ShowInformation(EuFormatCaption, EuVatIdFormatText(after.code));
}

void TFirmyORAH::IDENTYFIKExit() {
  if (!editing_) return;
  const std::string code = utf8(KODDE->text()), id = utf8(IDENTYFIK->text());
  const EuFields after = EuIdentifierExit(code, id);
  if (after.code != code) SetField("KODDE", after.code);
  if (after.identifier != id) SetField("IDENTYFIK", after.identifier);
}

void TFirmyORAH::KODExit() {
  if (!editing_ || utf8(KOD->text()) == rememberedPostCode_) return;
  SetField("MIASTO", "");
  EnsurePostCode();
}

void TFirmyORAH::POCZTAEnter() {
  postOfficeChosen_ = false;
  ClearGridFilter(*POCZTA->list());
}

void TFirmyORAH::POCZTAExit() {
  if (!editing_) return;
  if (MIASTO->text().isEmpty() && !POCZTA->text().isEmpty()) SetField("MIASTO", utf8(POCZTA->text()));
  postOfficeChosen_ = true;
}

void TFirmyORAH::NAZWA1Enter() {
  if (!editing_ || !NAZWA1->text().isEmpty()) return;
  SetField("NAZWA1", utf8(NAZWASKR->text()));
  // The copy of the short name is offered selected: typing replaces it.
  ui::selectPrefilled(*NAZWA1);
}

void TFirmyORAH::PRZELNAZ1Enter() {
  // The contact box holds what the user types there and nothing else.
  PhraseList->hide();
}

void TFirmyORAH::AccountExit(bool receivables) {
  if (!editing_) return;
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const std::string& prefix = receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix;
  if (AccountFitsPrefix(utf8(box->text()), prefix)) return;
  SetField(receivables ? "KONTODBIO" : "KONTOFIRM", "");
  ShowWarning(WrongAccountCaption, WrongAccountText(receivables, prefix));
}

bool TFirmyORAH::AccountKeyDown(ui::DBLookupCombo* box, const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier || (key.key() != Qt::Key_Insert && key.key() != Qt::Key_Delete)) return false;
  // Insert or Delete empties the account.
  box->updateField();
  SetField(box == KONTODBIO ? "KONTODBIO" : "KONTOFIRM", "");
  return true;
}

void TFirmyORAH::AddAccountClick(bool receivables) {
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const char* field = receivables ? "KONTODBIO" : "KONTOFIRM";
  if (!editing_) return;
  box->updateField();
  if (!Field(field).empty()) {
    ShowWarning(AccountExistsCaption, AccountExistsText(receivables));
  } else {
    EnsureContractorAccount(
        this, ContractorAccountProposal(receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix, qj.ContractorSymbol),
        utf8(NAZWASKR->text()));
    if (!qj.AccountSymbol.empty() && qj.DialogAccepted) SetField(field, qj.AccountSymbol);
  }
  box->setFocus(Qt::OtherFocusReason);
}

void TFirmyORAH::BtnDodajUliceClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(ULICA->text()));
  ULICA->setFocus(Qt::OtherFocusReason);
}

void TFirmyORAH::BtnGusClick() {
  if (!editing_) return;
  TDM& dm = *DM;
  klienciSource_.updateRecord();
  CompanyLookupRequest request;
  request.caller = CompanyLookupRequest::Caller::ContractorRegister;
  request.nip = DropChars(Field("NIP"), "-", " ", "");
  CompanyRegisterData& current = request.current;
  current.Name = Field("NAZWA1");
  current.PostCode = Field("KOD");
  current.PostOffice = postCodeRow_ && dm.MiastauT.isOpen() ? dm.MiastauT.field("POCZTA").asString() : std::string();
  current.City = Field("MIASTO");
  current.Street = Field("ULICA");
  current.HouseNo = Field("NRDOM");
  current.FlatNo = Field("NRLOK");
  if (const std::optional<CompanyRegisterData> fetched = LookUpCompany(this, request)) {
    const GusCopy copy = CopyGusValues(dm.cdsKlienciT, *fetched, current);
    if (copy.postCodeChanged) EnsurePostCode();
    if (copy.postOfficeChanged && postCodeRow_) {
      dm.MiastauT.edit();
      dm.MiastauT.setField("POCZTA", db::Value(fetched->PostOffice));
      dm.MiastauT.post();
      ShowPostOffice();
    }
  }
  NIP->setFocus(Qt::OtherFocusReason);
}

// ---- the description editor and its phrases ---------------------------------------------------------------------

void TFirmyORAH::BtnDopiszClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(DOPISEK->text()));
  DOPISEK->setFocus(Qt::OtherFocusReason);
}
