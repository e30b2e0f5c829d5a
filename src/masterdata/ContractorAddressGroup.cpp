// The address group of the contractor register's data panel and its post code kept in Miastau.db.
#include "ContractorAddressGroup.h"

#include <QFocusEvent>

#include "CompanyYear.h"
#include "ContractorPanelBoxes.h"
#include "ContractorRegister.h"
#include "ContractorWindowSide.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

// Written by FillEmptyTown as the real value of MIASTO, not as a hint painted in the box, so a
// town holding it no longer counts as empty in the isEmpty tests below.
const char* const NoTownText = "< WPISZ MIASTO >";
const char* const PostOfficeSql =
    "SELECT DISTINCT POCZTA FROM Miastau where Miastau.POCZTA <> '' ORDER BY Miastau.POCZTA;";

}  // namespace

// A null POCZTA means build() never ran and there is nothing to detach. Otherwise the boxes must
// still exist here, because they are used through plain pointers. They are cut off from the list
// datasets and from miastaSource_ because those are members of this group and are destroyed right
// after this body.
ContractorAddressGroup::~ContractorAddressGroup() {
  if (POCZTA == nullptr) return;
  POCZTA->removeEventFilter(this);
  for (ui::LookupCombo* box : {POCZTA, ULICA}) box->setListDataset(nullptr);
  miastaSource_.setDataset(nullptr);
}

// Two sources feed the group: the code, town, street, house and flat are bound to the contractor,
// while POCZTA is bound to miastaSource_, which gets a dataset only in EnsurePostCode. The phrases
// are kept by pointer, so they must outlive the group's use of them.
void ContractorAddressGroup::build(QWidget* parent, ui::DataSource& contractor, db::Dataset& phrases) {
  using contractor_panel::boundEdit;
  using contractor_panel::boundLookup;
  using contractor_panel::row;
  phrases_ = &phrases;
  ui::DataSource& k = contractor;
  GroupAdres = new ui::LayoutGroup("&2. Dane adresowe", parent);
  GroupAdres->setObjectName("GroupAdres");
  KOD = boundEdit(GroupAdres, "KOD", k, 6);
  KOD->setKeyFilter(ui::KeyFilter::DigitsDash);
  // A Polish post code such as 00-950 is six characters long with its dash.
  KOD->setMaxChars(6);
  KOD->setMaximumWidth(KOD->minimumWidth());
  POCZTA = boundLookup(GroupAdres, "POCZTA", miastaSource_, 16);
  POCZTA->setMaxChars(30);
  POCZTA->setKeyField("POCZTA");
  POCZTA->setListColumns({ui::GridColumn("POCZTA", "Poczta", 220)});
  POCZTA->list()->setHeaderVisible(false);
  // The box and LabelPoczta share one row of the layout. The box starts hidden and
  // ShowRowPostOffice hides it again, so the read-only label takes its place.
  POCZTA->hide();
  LabelPoczta = new QLabel(GroupAdres);
  LabelPoczta->setObjectName("LabelPoczta");
  LabelPoczta->setFrameShape(QFrame::StyledPanel);
  LabelPoczta->setFrameShadow(QFrame::Sunken);
  LabelPoczta->setMargin(2);
  MIASTO = boundEdit(GroupAdres, "MIASTO", k, 16);
  ULICA = boundLookup(GroupAdres, "ULICA", k, 16);
  ULICA->setKeyField("DOPISZ");
  ULICA->setListColumns({ui::GridColumn("DOPISZ", "Ulica", 280)});
  ULICA->list()->setHeaderVisible(false);
  BtnDodajUlice =
      contractor_panel::smallButton(GroupAdres, "BtnDodajUlice", "+", "Dodaj nazwę do listy podpowiadanych zdań");
  NRDOM = boundEdit(GroupAdres, "NRDOM", k, 5);
  NRLOK = boundEdit(GroupAdres, "NRLOK", k, 5);
  GroupAdres->addItem("ItemPoczta", "Poczta", row({{KOD, 0}, {POCZTA, 1}, {LabelPoczta, 1}}));
  GroupAdres->addItem("ItemMiasto", QString::fromUtf8("Miejscowość"), MIASTO);
  GroupAdres->addItem("ItemUlica", "Ulica", row({{ULICA, 1}, {BtnDodajUlice, 0}}));
  auto* lokalCaption = new QLabel("Lokal");
  lokalCaption->setBuddy(NRLOK);
  GroupAdres->addItem("ItemDom", "Dom", row({{NRDOM, 1}, {lokalCaption, 0}, {NRLOK, 1}}));

  KOD->setOnExit([this] { KODExit(); });
  POCZTA->setOnExit([this] { POCZTAExit(); });
  // A post office chosen by Enter or a click moves on to the town; one taken by Tab moves on with the key.
  connect(POCZTA, &ui::LookupCombo::keyChosen, this, [this] {
    if (!POCZTA->leavingWithKey()) MIASTO->setFocus(Qt::TabFocusReason);
  });
  connect(BtnDodajUlice, &QPushButton::clicked, this, ui::guard([this] { BtnDodajUliceClick(); }));
}

void ContractorAddressGroup::watchEvents() { POCZTA->installEventFilter(this); }

void ContractorAddressGroup::OpenPostOffices() {
  // The list is taken off the box before its dataset closes, and put back only once the query has
  // opened. When the opening fails, the error is reported and the box simply offers no list.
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
}

void ContractorAddressGroup::OpenStreetPhrases(db::Dataset& phrases) {
  // The clone has its own position and its own order by DOPISZ, so browsing the street list does
  // not move the phrases dataset it was made from.
  streetPhrases_.cloneCursor(phrases);
  streetPhrases_.setIndexFieldNames("DOPISZ");
  ULICA->setListDataset(&streetPhrases_);
}

void ContractorAddressGroup::CloseStreetPhrases() {
  ULICA->setListDataset(nullptr);
  streetPhrases_.close();
}

void ContractorAddressGroup::EnsurePostCode() {
  TDM& dm = *DM;
  // KODExit compares the box with this value, so it must be the code for which the row was last
  // looked up.
  rememberedPostCode_ = FocusedContractorField("KOD");
  postCodeRow_ = ::EnsurePostCode(dm.MiastauT, rememberedPostCode_, FocusedContractorField("MIASTO"));
  // Without a row of the code there is no post office to show or edit (typing would change another code's).
  miastaSource_.setDataset(postCodeRow_ ? &dm.MiastauT : nullptr);
  ShowPostOffice();
}

void ContractorAddressGroup::ShowPostOffice() {
  const db::Table& postCodes = DM->MiastauT;
  LabelPoczta->setText(postCodeRow_ && postCodes.isOpen() ? ui::qs(postCodes.field("POCZTA").asString()) : QString());
}

// With an empty town and the post office "Radom" the town becomes "Radom"; with both empty it gets
// the placeholder. A town already filled is left alone.
void ContractorAddressGroup::FillEmptyTown() {
  if (MIASTO->text().isEmpty())
    SetFocusedContractorField("MIASTO", POCZTA->text().isEmpty() ? NoTownText : ui::utf8(POCZTA->text()));
}

void ContractorAddressGroup::ShowRowPostOffice() {
  POCZTA->hide();
  db::Table& postCodes = DM->MiastauT;
  const std::string code = FocusedContractorField("KOD");
  // Only a search: unlike EnsurePostCode it adds no row, and it leaves the remembered code alone.
  // The tests run left to right, so the key is sought only in an open table and for a code that is
  // not empty. A hit also moves Miastau.db to the row that ShowPostOffice then reads.
  postCodeRow_ = postCodes.isOpen() && !code.empty() && postCodes.findKey({db::Value(code)});
  ShowPostOffice();
  LabelPoczta->show();
}

void ContractorAddressGroup::SavePostCode() {
  db::Table& postCodes = DM->MiastauT;
  // Without a row of the code the table stands on some other code or on none, so nothing is posted
  // and only the label is refreshed, to empty.
  if (postCodeRow_ && postCodes.isOpen()) {
    postCodes.edit();
    postCodes.post();
  }
  ShowPostOffice();
}

std::string ContractorAddressGroup::PostOffice() const {
  const db::Table& postCodes = DM->MiastauT;
  return postCodeRow_ && postCodes.isOpen() ? postCodes.field("POCZTA").asString() : std::string();
}

// The office is posted to the dictionary row, not to the contractor, so it holds for each
// contractor with the same code. Without a row the call does nothing.
void ContractorAddressGroup::TakePostOffice(const std::string& office) {
  if (!postCodeRow_) return;
  db::Table& postCodes = DM->MiastauT;
  postCodes.edit();
  postCodes.setField("POCZTA", db::Value(office));
  postCodes.post();
  ShowPostOffice();
}

void ContractorAddressGroup::Close() {
  POCZTA->setListDataset(nullptr);
  cdsPoczta_.close();
  miastaSource_.setDataset(nullptr);
}

bool ContractorAddressGroup::eventFilter(QObject* watched, QEvent* event) {
  // Only a focus change that counts as a move within the window runs the entry handler. The event
  // is then passed on, so the box still receives its focus as usual.
  if (watched == POCZTA && event->type() == QEvent::FocusIn &&
      ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()))
    ui::runGuarded([this] { POCZTAEnter(); });
  return QObject::eventFilter(watched, event);
}

// ---- the boxes' handlers ----------------------------------------------------------------------------------------

void ContractorAddressGroup::KODExit() {
  // Leaving the box with the code unchanged must not touch the town. With 26-600 remembered and
  // still in the box nothing happens; with 26-610 the town is emptied first, because
  // EnsurePostCode hands the town over together with the code and the old town belongs to the old
  // code.
  if (!side_.Editing() || ui::utf8(KOD->text()) == rememberedPostCode_) return;
  SetFocusedContractorField("MIASTO", "");
  EnsurePostCode();
}

void ContractorAddressGroup::POCZTAEnter() {
  postOfficeChosen_ = false;
  ClearGridFilter(*POCZTA->list());
}

void ContractorAddressGroup::POCZTAExit() {
  if (!side_.Editing()) return;
  // A town already typed wins over the post office. After KODExit has emptied the town, leaving
  // this box is what fills it again.
  if (MIASTO->text().isEmpty() && !POCZTA->text().isEmpty())
    SetFocusedContractorField("MIASTO", ui::utf8(POCZTA->text()));
  postOfficeChosen_ = true;
}

void ContractorAddressGroup::BtnDodajUliceClick() {
  // With the phrases closed nothing is added, but the focus still goes back from the button to the
  // street.
  if (phrases_->isOpen()) AddDescriptionPhrase(*phrases_, ui::utf8(ULICA->text()));
  ULICA->setFocus(Qt::OtherFocusReason);
}
