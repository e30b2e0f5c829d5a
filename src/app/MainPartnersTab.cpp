// The partners tab "WSPÓLNICY" of the company backstage view in the main window: the partner grid over the
// loaded year's Kprwlas.db, editing and saving a partner, a new partner with the company's defaults, the
// deletion (never of the only partner), the partner's postal code and post office, the tax-office look-up and
// the keys. The controls are CompanyBackstage's; the rules with numbers and texts are Partners.h's.
#include "MainPartnersTab.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTreeView>

#include "CompanyBackstage.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "Partners.h"
#include "QJ_Linki.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Empty on an empty or closed table and past its last row, also while a first row is typed into an empty table.
std::string partnerRowText(const db::Dataset& ds, std::string_view field) {
  return ds.isEmpty() || ds.eof() ? std::string() : db::textOf(ds, field);
}

}  // namespace

// The constructor only connects handlers; the tab has no rows to act on until OpenPartnerTables.
// The slots end with the tab because it is their context object, but the setOnExit and setOnChange
// callbacks capture it directly, so the tab has to live as long as the view's boxes can call them.
MainPartnersTab::MainPartnersTab(PartnersTabSide& side, CompanyBackstage& view, QObject* keyFilter)
    : side_(side), view_(view) {
  CompanyBackstage& v = view_;
  connect(v.LayGlownyUstawWspolnicyCaption, &QPushButton::clicked, this,
          ui::guard([this] { LayGlownyUstawWspolnicyCaptionClick(); }));
  connect(v.EdytujBtnNowyUdz, &QPushButton::clicked, this, ui::guard([this] { EdytujBtnNowyUdzClick(); }));
  connect(v.EdytujBtnKasujUdz, &QPushButton::clicked, this, ui::guard([this] { EdytujBtnKasujUdzClick(); }));
  // The button's handler is a toggle: called while editing it saves. The test keeps a second
  // choose or open request in the grid from saving and ending the edit.
  const auto editRow = [this] {
    if (!partnerEditing_) LayGlownyUstawWspolnicyCaptionClick();
  };
  connect(v.gvKprWlasT, &ui::DataGrid::chooseRequested, this, ui::guard(editRow));
  connect(v.gvKprWlasT, &ui::DataGrid::openRequested, this, ui::guard(editRow));
  connect(v.gvKprWlasT, &ui::DataGrid::newRequested, this, ui::guard([this] { EdytujBtnNowyUdzClick(); }));
  connect(v.gvKprWlasT, &ui::DataGrid::deleteRequested, this, ui::guard([this] { EdytujBtnKasujUdzClick(); }));
  // Row changes are ignored while the backstage view is closed; OpenPartnerTables therefore shows
  // its first row by a direct call and does not depend on this signal.
  connect(v.gvKprWlasT, &ui::DataGrid::currentRowChanged, this, [this](int) {
    if (side_.BackstageOpen()) ui::runGuarded([this] { gvKprWlasTFocusedRecordChanged(); });
  });
  // While editing, a page change puts the focus in the page's first edit box, by the same choice
  // as in StartPartnerEditing. Otherwise the group is disabled and the focus stays where it is.
  connect(v.PageWspolnik, &QTabWidget::currentChanged, this, [this](int) {
    if (!partnerEditing_) return;
    CompanyBackstage& c = view_;
    if (c.PageWspolnik->currentPage() == "TabWspolnikPit") c.WspUDZIAL->setFocus(Qt::OtherFocusReason);
    else c.WspKRAJ->setFocus(Qt::OtherFocusReason);
  });
  v.gvKprWlasT->view()->installEventFilter(keyFilter);
  // These two fields end their pages: KeyDown turns Enter or Down in them into a step back to the
  // grid.
  for (QWidget* last : std::initializer_list<QWidget*>{v.WspRACHBANK, v.WspDATAUR}) last->installEventFilter(keyFilter);

  v.WspKODPOCZT->setOnExit([this] { partnerFieldExit(view_.WspKODPOCZT); });
  v.WspPOCZTA->setOnExit([this] { partnerFieldExit(view_.WspPOCZTA); });
  v.WspKodusWSP->setOnExit([this] { partnerFieldExit(view_.WspKodusWSP); });
  v.PartnerKeys->setHelp([] { OpenHelpTopic(HelpTopicCompany); });
  // Without the showingRow_ test, setting the radio for a newly focused row would come back here
  // as a change by the user and be written to that row. Index 1 is stored as "1", every other
  // index as "0".
  v.WspPIT5L->setOnChange([this] {
    if (showingRow_ || !partnerEditing_) return;
    CompanyBackstage& c = view_;
    ui::runGuarded([&] {
      if (c.KprWlasT.isOpen() && !c.KprWlasT.isEmpty())
        db::editText(c.KprWlasT, "PIT5L", c.WspPIT5L->itemIndex() == 1 ? "1" : "0");
    });
  });
}

// ---- the tables ------------------------------------------------------------------------------------------------

void MainPartnersTab::OpenPartnerTables() {
  CompanyBackstage& v = view_;
  // Released first, so that the locations change on closed tables and no editing state is carried
  // over from the year shown before.
  ReleasePartnerTables();
  const std::string yearFolder = YearFolderPath();
  v.KprWlasT.setLocation(yearFolder, v.KprWlasT.fileName());
  v.MiastauWspT.setLocation(yearFolder, v.MiastauWspT.fileName());
  // Opened before the partners because the closing call of this method looks up the first
  // partner's post office in it. Without this table the partners still open and the post office
  // stays blank.
  if (v.MiastauWspT.exists()) v.MiastauWspT.open("");
  if (!v.KprWlasT.exists()) return;
  v.KprWlasT.open("FoldNipX");
  v.KprWlasT.first();
  v.dsKprWlasT.setDataset(&v.KprWlasT);
  v.gvKprWlasT->setDataset(&v.KprWlasT);
  gvKprWlasTFocusedRecordChanged();
}

void MainPartnersTab::ClosePartnerTables() {
  CompanyBackstage& v = view_;
  if (v.KprWlasT.isOpen()) {
    // The text still in the boxes goes into the row before the post; the other way round the last
    // typed field would not be saved.
    v.dsKprWlasT.updateRecord();
    if (v.KprWlasT.editing()) v.KprWlasT.post();
  }
  ReleasePartnerTables();
}

void MainPartnersTab::ReleasePartnerTables() {
  CompanyBackstage& v = view_;
  // Editing stops and the grid and boxes are detached before the tables close, so no control is
  // left reading a closed table. Nothing is posted here; ClosePartnerTables does that before it
  // calls.
  StopPartnerEditing();
  v.gvKprWlasT->setDataset(nullptr);
  v.dsKprWlasT.setDataset(nullptr);
  v.dsMiastauWspT.setDataset(nullptr);
  v.KprWlasT.close();
  v.MiastauWspT.close();
}

// ---- editing ---------------------------------------------------------------------------------------------------

void MainPartnersTab::StartPartnerEditing(bool addressTab) {
  CompanyBackstage& v = view_;
  partnerEditing_ = true;
  v.GrDaneWspolnika->setEnabled(true);
  v.LabelPocztaWsp->setVisible(false);
  v.WspPOCZTA->setVisible(true);
  v.LayGlownyUstawWspolnicyCaption->setText(QString::fromUtf8("&Zapisz"));
  // With false the user stays on the page in front; a new partner passes true and starts on
  // TabWspolnikPit.
  if (addressTab) v.PageWspolnik->setCurrentPage("TabWspolnikPit");
  if (v.PageWspolnik->currentPage() == "TabWspolnikPit") v.WspUDZIAL->setFocus(Qt::OtherFocusReason);
  else v.WspKRAJ->setFocus(Qt::OtherFocusReason);
}

void MainPartnersTab::StopPartnerEditing() {
  CompanyBackstage& v = view_;
  partnerEditing_ = false;
  v.GrDaneWspolnika->setEnabled(false);
  v.LabelPocztaWsp->setVisible(true);
  v.WspPOCZTA->setVisible(false);
}

void MainPartnersTab::LayGlownyUstawWspolnicyCaptionClick() {
  CompanyBackstage& v = view_;
  if (!v.KprWlasT.isOpen() || v.KprWlasT.isEmpty()) return;
  if (!partnerEditing_) {
    // Kept as the starting value: partnerFieldExit clears the town only when the code in the row
    // differs from it.
    EditedPartnerPostCode = partnerRowText(v.KprWlasT, "KODPOCZT");
    StartPartnerEditing(false);
    return;
  }
  // When the boxes refuse to write their text, nothing is saved and editing goes on, with the
  // button still saying "&Zapisz".
  if (!v.dsKprWlasT.updateRecord()) return;
  SavePartnerRow(v.KprWlasT, qj.CompanySymbol);
  // Must precede the refresh below, which returns before the post-office part while
  // partnerEditing_ is set.
  StopPartnerEditing();
  v.LayGlownyUstawWspolnicyCaption->setText(QString::fromUtf8("&Edytuj"));
  v.gvKprWlasT->view()->setFocus(Qt::OtherFocusReason);
  gvKprWlasTFocusedRecordChanged();
}

void MainPartnersTab::EdytujBtnNowyUdzClick() {
  CompanyBackstage& v = view_;
  if (!v.KprWlasT.isOpen()) return;
  v.dsKprWlasT.updateRecord();
  // The new partner's defaults come from the row found here, so without a row for this symbol no
  // partner is added.
  if (!v.UzytkowT.findKey({db::Value(qj.PreviousCompanySymbol)})) return;
  AppendNewPartner(v.KprWlasT, v.UzytkowT, qj.CompanySymbol);
  // The new row may already have a postal code; taking it as the starting value means that leaving
  // the field unchanged does not clear the town.
  EditedPartnerPostCode = partnerRowText(v.KprWlasT, "KODPOCZT");
  v.LayGlownyUstawWspolnicyCaption->setEnabled(true);
  v.EdytujBtnNowyUdz->setEnabled(true);
  v.EdytujBtnKasujUdz->setEnabled(true);
  // Called before editing starts, since during editing it would skip the post-office look-up for
  // the new row.
  gvKprWlasTFocusedRecordChanged();
  StartPartnerEditing(true);
}

void MainPartnersTab::EdytujBtnKasujUdzClick() {
  CompanyBackstage& v = view_;
  if (!v.KprWlasT.isOpen()) return;
  v.dsKprWlasT.updateRecord();
  if (const auto refusal = PartnerDeletionRefusal(v.KprWlasT.recordCount())) {
    ShowWarning("Uwaga !", *refusal);
  } else if (AskYesNo(
                 "Uwaga !",
                 PartnerDeletionQuestion(partnerRowText(v.KprWlasT, "NAZWISKO"), partnerRowText(v.KprWlasT, "IMIE")),
                 ui::Icon::Warning)) {
    if (v.KprWlasT.editing()) v.KprWlasT.cancel();
    v.KprWlasT.remove();
    StopPartnerEditing();
    v.LayGlownyUstawWspolnicyCaption->setText(QString::fromUtf8("&Edytuj    "));
    gvKprWlasTFocusedRecordChanged();
  }
  // The grid gets the focus back after a refusal, a "no" and a deletion alike.
  v.gvKprWlasT->view()->setFocus(Qt::OtherFocusReason);
}

void MainPartnersTab::gvKprWlasTFocusedRecordChanged() {
  CompanyBackstage& v = view_;
  // The shares note and the radio are refreshed during editing too; only the post-office part
  // below is held back.
  const auto note = PartnerSharesNote(v.KprWlasT);
  v.LabelUdzialy->setText(qs(note.value_or(std::string())));
  v.LabelUdzialy->setVisible(note.has_value());
  showingRow_ = true;
  v.WspPIT5L->setItemIndex(partnerRowText(v.KprWlasT, "PIT5L") == "1" ? 1 : 0);
  showingRow_ = false;
  // During editing the remembered code and the post-office source belong to partnerFieldExit.
  // Overwriting the code here would make a changed code look unchanged, and the town would not be
  // cleared.
  if (partnerEditing_) return;
  EditedPartnerPostCode = partnerRowText(v.KprWlasT, "KODPOCZT");
  // The order of the tests matters: a closed table is never searched, and an empty code counts as
  // having no post office.
  const bool codeRow = v.MiastauWspT.isOpen() && !EditedPartnerPostCode.empty() &&
                       v.MiastauWspT.locate("KOD", db::Value(EditedPartnerPostCode));
  v.LabelPocztaWsp->setText(codeRow ? qs(partnerRowText(v.MiastauWspT, "POCZTA")) : QString());
  v.dsMiastauWspT.setDataset(codeRow ? &v.MiastauWspT : nullptr);
}

void MainPartnersTab::partnerFieldExit(QWidget* field) {
  CompanyBackstage& v = view_;
  if (!partnerEditing_ || !v.KprWlasT.isOpen() || v.KprWlasT.isEmpty()) return;
  db::Dataset& row = v.KprWlasT;
  if (field == v.WspKODPOCZT) {
    v.dsKprWlasT.updateRecord();
    const std::string kod = partnerRowText(row, "KODPOCZT");
    // For example, with "00-001" remembered, leaving the field with "00-001" keeps the town;
    // leaving it with "30-002" clears MIASTO and remembers "30-002", so a second exit changes
    // nothing.
    if (kod == EditedPartnerPostCode) return;
    db::editText(row, "MIASTO", "");
    EditedPartnerPostCode = kod;
    if (!v.MiastauWspT.isOpen()) return;
    EnsurePartnerPostCode(v.MiastauWspT, kod);
    // Searched after EnsurePartnerPostCode, and the result decides whether the post-office box is
    // tied to a row or to none.
    const bool codeRow = !kod.empty() && v.MiastauWspT.locate("KOD", db::Value(kod));
    v.dsMiastauWspT.setDataset(codeRow ? &v.MiastauWspT : nullptr);
  } else if (field == v.WspPOCZTA) {
    // A changed post-office name is posted first; the partner's town is then filled from it only
    // when empty, so a town already entered is kept.
    if (v.MiastauWspT.isOpen() && v.MiastauWspT.editing()) v.dsMiastauWspT.post();
    if (partnerRowText(row, "MIASTO").empty() && v.dsMiastauWspT.dataset() != nullptr)
      db::editText(row, "MIASTO", partnerRowText(v.MiastauWspT, "POCZTA"));
  } else if (field == v.WspKodusWSP) {
    db::Dataset& list = v.CloncdsKodyUST;
    // The typed text has to match a key of the list; only then is the list's current row the
    // office whose name is copied, and the partner row is posted at once.
    if (list.isOpen() && v.WspKodusWSP->setKeyValue(v.WspKodusWSP->text())) {
      db::editText(row, "URZSKARB", partnerRowText(list, "Nazwaurzskarb"));
      v.dsKprWlasT.post();
    }
  }
}

bool MainPartnersTab::RunCommand(const QString& name) {
  if (name == "LayGlownyUstawWspolnicyCaption") LayGlownyUstawWspolnicyCaptionClick();
  else if (name == "EdytujBtnNowyUdz") EdytujBtnNowyUdzClick();
  else if (name == "EdytujBtnKasujUdz") EdytujBtnKasujUdzClick();
  else return false;
  return true;
}

// ---- keys ------------------------------------------------------------------------------------------------------

bool MainPartnersTab::KeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
  CompanyBackstage& v = view_;
  if (watched == v.gvKprWlasT->view() && key == Qt::Key_F1) {
    OpenHelpTopic(HelpTopicCompany);
    return true;
  }
  // Shift does not count as a modifier here; Enter or Down with Alt or Ctrl is left to the field.
  const bool plain = !(modifiers & (Qt::AltModifier | Qt::ControlModifier));
  const bool enterOrDown = ui::isEnterKey(key) || key == Qt::Key_Down;
  if (plain && enterOrDown && (watched == v.WspRACHBANK || watched == v.WspDATAUR)) {
    // Writes the field's text into the row before the focus leaves it; the row is not saved and
    // editing goes on.
    v.dsKprWlasT.updateRecord();
    v.gvKprWlasT->view()->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}
