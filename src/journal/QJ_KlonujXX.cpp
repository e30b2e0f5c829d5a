// The clone list window.
#include "QJ_KlonujXX.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTreeView>
#include <QVBoxLayout>
#include <optional>

#include "CloneCommands.h"
#include "CloneDocument.h"
#include "CompanyYear.h"
#include "DocumentGroups.h"
#include "JournalView.h"
#include "Messages.h"
#include "NewDocument.h"
#include "NewDocumentCommands.h"
#include "QJ_DM.h"
#include "qjNowy.h"
#include "db/error.h"
#include "qjTyp.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// Below this many clones the list hides its group-by box.
constexpr int GroupByBoxFrom = 20;

QPushButton* cloneButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = ui::button(parent, name, caption);
  b->setMinimumWidth(140);
  return b;
}

std::string MonthName(int month) { return std::string(MonthNames[month >= 0 && month <= 13 ? month : 0]); }

// The running numbers as they stood before a new document took the next ones, given back when none is made.
struct RunningNumbers {
  int nrlpData;
  int nrlp;
  void giveBack() const {
    qj.NrlpDataCounter = nrlpData;
    qj.NrlpCounter = nrlp;
  }
};

// The new document's link, group, contractor and date from the current clone `cloneNumber`; its date is the day
// of the journal's current document, clamped to the loaded month.
void TakeCloneHeader(const std::string& cloneNumber, db::Dataset& clones, db::Dataset& headers) {
  qj.LinkedDocNumber = cloneNumber;
  qj.DocGroup = DocumentGroupOf(cloneNumber);
  qj.ContractorSymbol = clones.field("DSYMBOLKL").asString();
  qj.DocContractorSymbol = qj.ContractorSymbol;
  const std::string journalDate =
      headers.isOpen() && !headers.isEmpty() ? headers.field("DATAD").asString() : std::string();
  qj.DocDate = CloneDocumentDate(journalDate, qj.CurrentYear, qj.CurrentMonth);
}

// What the new document is written with, its posting lines numbered after `lastPostingId`.
CloneDocumentValues NewDocumentValues(int lastPostingId) {
  // The month counter goes with the document, so that the next clone never computes its number again.
  std::optional<CloneDocumentValues::MonthCounter> monthCounter;
  if (PerMonthNumbering(qj.NumberingMode))
    monthCounter = CloneDocumentValues::MonthCounter{qj.DocGroup, qj.CurrentMonth, qj.RegisterCounter};
  return {.number = qj.DocNumber,
          .date = qj.DocDate,
          .operatorSymbol = qj.OperatorSymbol,
          .contractor = qj.ContractorSymbol,
          .nrlp = qj.NrlpCounter,
          .nrlpData = qj.NrlpDataCounter,
          .lastPostingId = lastPostingId,
          .copyAmounts = qj.CloneCopyAmounts,
          .monthCounter = monthCounter};
}

// The confirmed document made from the current clone and left for editing; when the posting table cannot be
// read, nothing is made and the running numbers are given back.
void MakeCloneDocument(db::Dataset& headers, db::Dataset& clones, const RunningNumbers& taken) {
  // The posting table is read before anything is added: a document is made whole or not at all.
  int lastPostingId = 0;
  try {
    lastPostingId = NextPostingId(YearFolderPath(), DM->cdsNotyT) - 1;
  } catch (const db::Error& e) {
    taken.giveBack();
    ShowWarning("Uwaga !", PostingTableErrorText(e.what(), "Notyqj.db"));
    return;
  }
  qj.PostingIdCounter = MakeDocumentFromClone(headers, DM->cdsNotyT, DM->cdsKontaT, clones, DM->cdsKlonNotyT,
                                              NewDocumentValues(lastPostingId), YearFolderPath());
  qj.LastLineNo = qj.PostingIdCounter - lastPostingId;
  qj.NewDocument = true;
  qj.EditAllowed = true;
}

// The month's journal in its order, on its last document: the new one when it was made.
void ShowMonthJournalEnd(db::Dataset& headers) {
  if (!headers.isOpen()) return;
  headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
  headers.setFiltered(true);
  headers.setIndexFieldNames("Nrlpdata");
  headers.last();
}

}  // namespace

TNowyKlonHO::TNowyKlonHO(QWidget* owner) : ui::ModalForm("TNowyKlonHO", owner) {
  setWindowTitle(qs("Lista sklonowanych dokumentów"));
  resize(1220, 640);
  auto* column = new QVBoxLayout(this);
  cxGridMaster = new ui::DataGrid(this);
  cxGridMaster->setObjectName("cxGridMaster");
  cxGridMaster->view()->setObjectName("cxGridMasterView");
  const std::string money = "# ### ##0.00";
  cxGridMaster->setColumns({
      ui::GridColumn("NRLPDATA", qs("Nr rek."), 60),
      ui::GridColumn("DOWOD", qs("Dowód"), 120).withCount(),
      ui::GridColumn("DATAD", qs("Data ks."), 80),
      ui::GridColumn("MCREJ", qs("MCREJ"), 50),
      ui::GridColumn("SUMAD", qs("Suma dow."), 95).withFormat(money).withSum(),
      ui::GridColumn("DSYMBOLKL", qs("Kontrahent"), 100),
      ui::GridColumn("DFAKTZ", qs("Faktura/Nota"), 120),
      ui::GridColumn("DATAR", qs("Data rej."), 80),
      ui::GridColumn("TEKST", qs("Tekst nagłówka"), 200),
      ui::GridColumn("SUMNETTO", qs("NETTO"), 90).withFormat(money).withSum(),
      ui::GridColumn("SUMVAT", qs("VAT"), 80).withFormat(money).withSum(),
      ui::GridColumn("SUMBRUTTO", qs("BRUTTO"), 90).withFormat(money).withSum(),
  });
  cxGridMaster->setReadOnly(true);
  cxGridMaster->setFooterVisible(true);
  cxGridMaster->setIncrementalSearchField("DOWOD");
  column->addWidget(cxGridMaster, 3);

  gvGridDetail = new ui::DataGrid(this);
  gvGridDetail->setObjectName("gvGridDetail");
  gvGridDetail->view()->setObjectName("gvGridDetailView");
  gvGridDetail->setColumns({ui::GridColumn("LP", qs("Lp"), 40), ui::GridColumn("KONTO1", qs(" Wn"), 140),
                            ui::GridColumn("KONTO2", qs(" Ma"), 140),
                            ui::GridColumn("KWOTA", qs(" Kwota"), 100).withFormat(money),
                            ui::GridColumn("OPIS", qs(" Opis"), 360)});
  gvGridDetail->setReadOnly(true);
  gvGridDetail->setFooterVisible(false);
  column->addWidget(gvGridDetail, 2);

  auto* buttons = new QHBoxLayout();
  cxOKBtn = cloneButton(this, "cxOKBtn", "&Dodaj Nowy Dowod");
  UsunPozBut = cloneButton(this, "UsunPozBut", "&Kasuj klon");
  CancelBtn = cloneButton(this, "CancelBtn", "&Zakończ  ");
  buttons->addWidget(cxOKBtn);
  buttons->addWidget(UsunPozBut);
  buttons->addStretch(1);
  buttons->addWidget(CancelBtn);
  column->addLayout(buttons);

  // The button closes the list after its handler whatever the handler did.
  onClick(cxOKBtn, [this] {
    cxOKBtnClick();
    setModalResult(ui::mrOk);
  });
  onClick(UsunPozBut, [this] { UsunPozButClick(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);

  connect(cxGridMaster, &ui::DataGrid::openRequested, this, ui::guard([this] { cxOKBtnClick(); }));
  connect(cxGridMaster, &ui::DataGrid::chooseRequested, this, ui::guard([this] { cxOKBtnClick(); }));
  connect(cxGridMaster, &ui::DataGrid::newRequested, this, ui::guard([this] { cxOKBtnClick(); }));
  connect(cxGridMaster, &ui::DataGrid::deleteRequested, this, ui::guard([this] { UsunPozButClick(); }));
  connect(gvGridDetail, &ui::DataGrid::chooseRequested, this,
          [this] { cxGridMaster->view()->setFocus(Qt::OtherFocusReason); });

  if (DM != nullptr) {
    cxGridMaster->setDataset(&DM->cdsKlonNotyRejT);
    gvGridDetail->setDataset(&DM->cdsKlonNotyT);
  }
}

void TNowyKlonHO::FormShow() {
  db::Dataset& clones = DM->cdsKlonNotyRejT;
  // The lines as the documents hold them now, not as the year was opened with.
  if (DM->cdsKlonNotyT.isOpen()) DM->cdsKlonNotyT.refresh();
  const int count = clones.isOpen() ? clones.recordCount() : 0;
  cxGridMaster->setGroupByBoxVisible(count >= GroupByBoxFrom);
  if (count == 0) {
    DisableCommands();
    return;
  }
  cxGridMaster->view()->setFocus(Qt::OtherFocusReason);
}

void TNowyKlonHO::DisableCommands() {
  cxOKBtn->setEnabled(false);
  UsunPozBut->setEnabled(false);
  CancelBtn->setFocus(Qt::OtherFocusReason);
}

void TNowyKlonHO::FitColumns() { cxGridMaster->setColumnsFitWidth(isMaximized()); }

void TNowyKlonHO::resizeEvent(QResizeEvent* event) {
  ui::ModalForm::resizeEvent(event);
  FitColumns();
}

void TNowyKlonHO::changeEvent(QEvent* event) {
  ui::ModalForm::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) FitColumns();
}

void TNowyKlonHO::NextDocumentCounter() { NextRegisterNumber(); }

void TNowyKlonHO::cxOKBtnClick() {
  db::Dataset& clones = DM->cdsKlonNotyRejT;
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!clones.isOpen() || clones.isEmpty()) {
    DisableCommands();
    return;
  }
  qj.DialogAccepted = AskYesNo("Uwaga !", CloneQuestionText(MonthName(qj.CurrentMonth)), ui::Icon::Warning);
  if (!qj.DialogAccepted) {
    cxGridMaster->view()->setFocus(Qt::OtherFocusReason);
    return;
  }
  const RunningNumbers taken{qj.NrlpDataCounter, qj.NrlpCounter};
  qj.NrlpDataCounter += 1;
  // The key goes above every key the headers hold: a delete or a renumbering may have left the counter below.
  qj.NrlpCounter = NextHeaderKey(qj.NrlpCounter, headers);

  const std::string cloneNumber = clones.field("DOWOD").asString();
  TakeCloneHeader(cloneNumber, clones, headers);
  qj.InputText = std::to_string(qj.NrlpCounter);
  // The year's running number has five digits in a number of 15 characters.
  if (!PerMonthNumbering(qj.NumberingMode) && qj.NrlpCounter > RunningNumberLimit) {
    taken.giveBack();
    qj.NewDocument = false;
    ShowWarning("Uwaga !", NumberingFullText());
    return;
  }
  NextDocumentCounter();
  qj.DocNumber = CloneDocumentNumber(cloneNumber, qj.MonthText, qj.NumberingMode, qj.InputText);

  qj.DialogAccepted = false;
  ShowTONowyH(this);
  if (qj.DialogAccepted) {
    qj.NewDocument = false;
    if (DocumentNumberTaken(headers, qj.DocNumber)) {
      ShowWarning("UWAGA !", DuplicateNumberText(qj.DocNumber));
    } else {
      MakeCloneDocument(headers, clones, taken);
    }
    setModalResult(ui::mrOk);
  } else {
    qj.NewDocument = false;
    taken.giveBack();
  }
  ShowMonthJournalEnd(headers);
}

void TNowyKlonHO::UsunPozButClick() {
  db::Dataset& clones = DM->cdsKlonNotyRejT;
  if (!clones.isOpen() || clones.isEmpty()) return;
  if (AskYesNo("Uwaga !", DeleteCloneQuestionText(), ui::Icon::Warning)) {
    clones.remove();
    // The list is kept in RejestrKlon.db at once.
    ApplyPendingChanges(clones);
  }
  if (clones.isEmpty()) DisableCommands();
  else cxGridMaster->view()->setFocus(Qt::OtherFocusReason);
}

void ShowTNowyKlonHO(QWidget* owner) {
  auto window = ui::create<TNowyKlonHO>(owner);
  ui::host().showModal(*window);
}
