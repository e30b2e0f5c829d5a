// The settlement window: its set-up around the rebuild, the account list with its search, the three lists, the
// balance display, the buttons by focus, keys, help, the pop-up menu, the layout switch and the close. Its controls
// are built in QJ_rozrachForm.cpp.
#include "QJ_rozrach.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "CompanyYear.h"
#include "JournalView.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "QJ_Rozrach_aktualiz.h"
#include "SettlementPrompts.h"
#include "SettlementUpdate.h"
#include "DateRangeEdge.h"
#include "qjRozr2.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

constexpr const char* SettlementAmountMask = "# ### ### ##0.00 ";
// Below this width the transactions and their settlements stand one above the other.
constexpr int SideBySideWidth = 1600;

QString settlementAmountText(double x) {
  return ui::qs(text::formatMasked(SettlementAmountMask, x, sys::locale().decimalSep));
}

}  // namespace

std::string SettlementAccountsFilter(const std::string& r, const std::string& p) {
  const std::string low = std::min(r, p), high = std::max(r, p) + "-ZZZZZZZZZZZZZZZZ";
  return "[SYMBOL] >= " + db::quoteLiteral(low) + " and [SYMBOL] <= " + db::quoteLiteral(high);
}

TORozrach::~TORozrach() {
  if (DM != nullptr) DM->cdsTransRozT.removeObserver(this);
}

// ---- set-up ----------------------------------------------------------------------------------------------------

void TORozrach::FormCreate() {
  TDM& dm = *DM;
  refreshBlocked_ = true;
  listsShown_ = false;
  setWindowTitle(
      ui::qs(qj.SystemCaption + "  Edycja rozrachunków za rok : " + qj.YearText + "   dla " + qj.CompanyCaption));
  // The window is the settlements' edge with the program: the loaded year goes in as an argument, and the
  // rebuild's numbers and the sale it last looked up stay with the window (no later window reads them: the
  // manual update reads its numbers from the tables); the program-wide state carries only the dialogs' hand-over
  // below and the account the lists show.
  settlements_ = std::make_unique<Settlements>(
      SettlementComponents{dm.TransRozT, dm.cdsTransRozT, dm.RozliczT, dm.cdsRozliczT}, LoadedSettlementYear());
  settlements_->AutoClose = false;
  settlements_->MemSumarobT.createDataSet();
  settlements_->BalanceChanged = [this] { showBalance(); };
  const SettlementPrompts prompts = HostSettlementPrompts();
  settlements_->RefreshSettlements(prompts);

  const std::string folder = settlements_->year.yearFolder;
  const auto failed = [&](const db::Error& e, const char* file) {
    if (settlements_->ReportedFiles.count(file) != 0) return;  // the rebuild has said it already
    prompts.warning(SettlementTexts::Caption,
                    std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + file + "\"");
  };
  // The rebuild leaves the transactions open unless it was declined or failed.
  db::Dataset& t = dm.cdsTransRozT;
  if (!t.isOpen()) {
    try {
      dm.TransRozT.setLocation(folder, "Transroz.db");
      t.setProvider(dm.TransRozT);
      t.setFiltered(false);
      t.open();
    } catch (const db::Error& e) {
      t.close();
      failed(e, "Transroz.db");
    }
  }
  CheckBox1->blockSignals(true);
  CheckBox1->setChecked(false);
  CheckBox1->blockSignals(false);
  db::Dataset& r = dm.cdsRozliczT;
  dm.RozliczT.setIndexName("NRTRANSX");
  r.setMasterSource(&t, "NRTRANS");
  if (!r.isOpen()) {
    try {
      dm.RozliczT.setLocation(folder, "Rozlicz.db");
      r.setProvider(dm.RozliczT);
      r.open();
    } catch (const db::Error& e) {
      r.close();
      failed(e, "Rozlicz.db");
    }
  }
  actions_ = std::make_unique<SettlementActions>(*settlements_, t, r, cds0RozliczT, prompts);
  // The partial-link dialog leaves its verdict in DialogAccepted; the due date is asked through its typed entry.
  actions_->SettleDialog = [this] {
    ShowTORozrach2(this);
    return qj.DialogAccepted;
  };
  actions_->AskDueDate = [this](const std::string& preset) -> std::optional<std::string> {
    const std::optional<DateRange> date =
        shell::run(cmd::AskDates, this, {std::string(SettlementOperationTexts::DueDateLabel), true, false, preset});
    if (!date) return std::nullopt;
    return date->from;
  };
  cxGrid2->setDataset(&r);
  cxGrid3->setDataset(&cds0RozliczT);
  filterLists(qj.AccountSymbol);
  cxGrid1->setDataset(&t);
  t.addObserver(this);

  db::Dataset& k = dm.cdsKontaT;
  cxGridKonta->clearViewFilter();
  applyAccountFilter();
  cxGridKonta->setDataset(&k);

  settlements_->AutoClose = true;
  settlements_->RecalcTransactionBalance();
}

void TORozrach::applyAccountFilter() {
  db::Dataset& k = DM->cdsKontaT;
  k.setFilter(SettlementAccountsFilter(qj.ReceivablesPrefix, qj.PayablesPrefix));
  k.setFiltered(true);
}

void TORozrach::filterLists(const std::string& account) {
  db::Dataset& t = DM->cdsTransRozT;
  db::Dataset& r = DM->cdsRozliczT;
  r.disableControls();
  if (t.isOpen()) {
    t.setFilter("[KONTO] = " + db::quoteLiteral(account) + " and [NRTRANS] > 0" +
                (CheckBox1->isChecked() ? "" : " and not [CHECKROZL]"));
    t.setFiltered(true);
    t.setIndexFieldNames("NRTRANS");
    t.first();
  }
  if (actions_) actions_->ShowEntries(account);
  r.enableControls();
}

void TORozrach::FormShow() {
  db::Dataset& k = DM->cdsKontaT;
  const std::string wanted = qj.AccountSymbol;
  if (k.isOpen() && !k.isEmpty()) {
    const bool blocked = std::exchange(refreshBlocked_, true);
    if (!k.locate("SYMBOL", db::Value(wanted), {true, false})) k.first();
    refreshBlocked_ = blocked;
  }
  showAccountCaption();
  cxGridKonta->view()->setFocus();
}

void TORozrach::showAccountCaption() {
  db::Dataset& k = DM->cdsKontaT;
  const bool any = k.isOpen() && !k.isEmpty() && k.currentRow() >= 0;
  LayAktKonto->setCaption(
      ui::qs(qj.AccountSymbol + "     " + (any ? k.field("NAZWA").asString() : std::string()) + " "));
}

// ---- the account and the lists --------------------------------------------------------------------------------

void TORozrach::gvGridKontaFocusedRecordChanged() { ShowAccountSettlements(); }

void TORozrach::ShowAccountSettlements() {
  if (refreshBlocked_) return;
  db::Dataset& k = DM->cdsKontaT;
  if (!k.isOpen() || k.isEmpty() || k.currentRow() < 0) return;
  qj.AccountSymbol = k.field("SYMBOL").asString();
  showAccountCaption();
  filterLists(qj.AccountSymbol);
  settlements_->AutoClose = true;
  listsShown_ = true;
  settlements_->RecalcTransactionBalance();
}

void TORozrach::currentChanged() { dsCdsTransRozTDataChange(); }
void TORozrach::endReset() { dsCdsTransRozTDataChange(); }
void TORozrach::rowsChanged(int, int) { dsCdsTransRozTDataChange(); }

void TORozrach::dsCdsTransRozTDataChange() {
  // Scrolling, editing or a new row only display the balance: they never close a transaction.
  if (!settlements_ || recalculating_) return;
  settlements_->AutoClose = false;
  if (!listsShown_ || DM->cdsTransRozT.editing()) return;
  recalculating_ = true;
  settlements_->RecalcTransactionBalance();
  recalculating_ = false;
}

void TORozrach::showBalance() {
  listsShown_ = true;
  db::Dataset& t = DM->cdsTransRozT;
  const bool any = t.isOpen() && !t.isEmpty() && t.currentRow() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{EditSumaWN, EditSumaMA, EditSaldoWN, EditSaldoMA})
    w->setVisible(any);
  if (!any) {
    LabNierozl->hide();
    return;
  }
  db::Dataset& m = settlements_->MemSumarobT;
  EditSumaWN->setText(settlementAmountText(t.field("KWOTAWN").asFloat()));
  EditSumaMA->setText(settlementAmountText(t.field("KWOTAMA").asFloat()));
  EditSaldoWN->setText(settlementAmountText(m.field("SALDOWN").asFloat()));
  EditSaldoMA->setText(settlementAmountText(m.field("SALDOMA").asFloat()));
  if (t.field("NRTRANS").asInteger() > 0) {
    const bool balanced =
        std::fabs(m.field("SALDOWN").asFloat()) < 0.001 && std::fabs(m.field("SALDOMA").asFloat()) < 0.001;
    for (QLineEdit* e : {EditSaldoWN, EditSaldoMA}) e->setStyleSheet(balanced ? "color: black" : "color: red");
    LabNierozl->setVisible(!balanced);
  }
}

void TORozrach::CheckBox1PropertiesEditValueChanged() {
  if (CheckBox1->isChecked()) {
    ShowAccountSettlements();
  } else {
    refreshBlocked_ = true;  // no refresh now: the closed transactions stay until another account is chosen
  }
  // The account list takes the focus, which lifts the block (also when it has the focus already).
  cxGridKonta->view()->setFocus();
  if (cxGridKonta->view()->hasFocus()) cxGridKontaEnter();
}

// ---- the account search -----------------------------------------------------------------------------------------

void TORozrach::edtSzukajEnter() {
  edtSzukaj->clear();
  if (cxGridKonta->viewFilterActive()) ClearGridFilter(*cxGridKonta);
  applyAccountFilter();
}

void TORozrach::edtSzukajKeyUp(int key) {
  const std::string text = AccountSearchText(edtSzukaj->text().left(edtSzukaj->cursorPosition()).toStdString());
  if (!ui::isEnterKey(key) && key != Qt::Key_Escape) {
    if (text.empty()) {
      ClearGridFilter(*cxGridKonta);
    } else {
      cxGridKonta->setViewFilter({"SYMBOL", "NAZWA"}, ui::qs(text));
    }
    return;
  }
  if (ui::isEnterKey(key)) {
    if (cxGridKonta->recordCount() == 0) {
      edtSzukajEnter();
    } else {
      cxGridKonta->view()->setFocus();
    }
  } else {
    edtSzukaj->clear();
    cxGridKonta->view()->setFocus();
  }
}

void TORozrach::edtSzukajExit() {
  edtSzukaj->setPlaceholderText(ui::qs(cxGridKonta->viewFilterActive() ? SearchFilterActiveText : SearchPrompt));
}

// ---- focus, buttons, keys --------------------------------------------------------------------------------------

void TORozrach::cxGridKontaEnter() {
  refreshBlocked_ = false;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
}

void TORozrach::cxGrid1Enter() {
  const bool any = cxGrid1->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, OdlaczBtn, KasujBtn, DodajDoTrans}) b->setEnabled(false);
  OdlaczTrBtn->setEnabled(true);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::cxGrid2Enter() {
  const bool any = cxGrid2->recordCount() > 0;
  for (QPushButton* b : {DodajDoRozl, KasujBtn, DodajDoTrans, OdlaczTrBtn}) b->setEnabled(false);
  OdlaczBtn->setEnabled(true);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::cxGrid3Enter() {
  const bool any = cxGrid3->recordCount() > 0;
  OdlaczBtn->setEnabled(false);
  OdlaczTrBtn->setEnabled(false);
  DodajDoTrans->setEnabled(any);
  KasujBtn->setEnabled(any);
  DodajDoRozl->setEnabled(any && cxGrid1->recordCount() > 0);
  if (!any) cxGridKonta->view()->setFocus();
}

void TORozrach::focusAfter(SettlementFocus focus) {
  switch (focus) {
    case SettlementFocus::Accounts: cxGridKonta->view()->setFocus(); break;
    case SettlementFocus::Transactions: cxGrid1->view()->setFocus(); break;
    case SettlementFocus::Settlements: cxGrid2->view()->setFocus(); break;
    case SettlementFocus::Entries: cxGrid3->view()->setFocus(); break;
  }
}

void TORozrach::runOperation(SettlementFocus (SettlementActions::*op)()) {
  if (!actions_) return;
  focusAfter(((*actions_).*op)());
}

void TORozrach::TerminItem1Click() {
  if (actions_) actions_->EditDueDate();
}

void TORozrach::LayGlownyRozrachGroup16Button0Click() {
  OpenHelpTopic(HelpTopicSettlements);
  cxGridKonta->view()->setFocus();
}

bool TORozrach::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const int key = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
  if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn) ui::runGuarded([this] { edtSzukajEnter(); });
    if (type == QEvent::FocusOut) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyRelease) {
      const int released = static_cast<QKeyEvent*>(event)->key();
      if (!ui::isEnterKey(released) && released != Qt::Key_Escape) ui::runGuarded([&] { edtSzukajKeyUp(released); });
    }
    if (type == QEvent::KeyPress) {
      if (key == Qt::Key_Delete) {
        edtSzukaj->clear();
        ui::runGuarded([this] { edtSzukajKeyUp(Qt::Key_Delete); });
        return true;
      }
      if (key == Qt::Key_Escape || ui::isEnterKey(key)) {
        ui::runGuarded([&] { edtSzukajKeyUp(key); });
        return true;  // not the window's cancel button
      }
    }
    return ModalForm::eventFilter(watched, event);
  }
  if (type == QEvent::FocusIn) {
    if (watched == cxGridKonta->view()) ui::runGuarded([this] { cxGridKontaEnter(); });
    if (watched == cxGrid1->view()) ui::runGuarded([this] { cxGrid1Enter(); });
    if (watched == cxGrid2->view()) ui::runGuarded([this] { cxGrid2Enter(); });
    if (watched == cxGrid3->view()) ui::runGuarded([this] { cxGrid3Enter(); });
  }
  if (type == QEvent::KeyPress) {
    if (key == Qt::Key_F1 && watched != cxGrid2->view()) {
      ui::runGuarded([this] { LayGlownyRozrachGroup16Button0Click(); });
      return true;
    }
  }
  if (type == QEvent::ContextMenu && watched == cxGrid1->view()) {
    PopupTrans->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return ModalForm::eventFilter(watched, event);
}

// ---- layout ----------------------------------------------------------------------------------------------------

bool TORozrach::sideBySide() const { return listsLayout_->direction() == QBoxLayout::LeftToRight; }

void TORozrach::resizeEvent(QResizeEvent* event) {
  ModalForm::resizeEvent(event);
  LayGlownyRozrachResize();
}

void TORozrach::LayGlownyRozrachResize() {
  listsLayout_->setDirection(LayGlownyRozrach->width() < SideBySideWidth ? QBoxLayout::TopToBottom
                                                                         : QBoxLayout::LeftToRight);
}

// ---- closing ---------------------------------------------------------------------------------------------------

bool TORozrach::FormCloseQuery() {
  refreshBlocked_ = true;
  return true;
}

void TORozrach::FormClose() {
  refreshBlocked_ = true;
  TDM& dm = *DM;
  dm.cdsTransRozT.removeObserver(this);
  for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid3, cxGridKonta}) g->setDataset(nullptr);
  if (actions_) actions_->CloseWriteBack();
  actions_.reset();
  cds0RozliczT.close();
  dm.cdsRozliczT.close();
  dm.cdsTransRozT.close();
  dm.cdsTransRozT.setFilter("");
  dm.cdsTransRozT.setFiltered(false);
  cxGridKonta->clearViewFilter();
  dm.cdsKontaT.setFiltered(false);
  dm.cdsKontaT.setFilter("");
  settlements_->MemSumarobT.close();
  HandBackSettlementCounters(settlements_->counters);
}

void ShowTORozrach(QWidget* owner) {
  auto form = ui::create<TORozrach>(owner);
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
