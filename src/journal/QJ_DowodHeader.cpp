// The document window's header: the booking day, the payment and VAT dates, the contractor with its register,
// look-up and VAT-status page, the invoice number with the list of the month's invoices, the journal box, and
// the checks of the whole header at the close (their rules in HeaderChecks.h).
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeView>

#include "DocumentGroups.h"
#include "HeaderChecks.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "QJ_DowodShared.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

namespace {

bool withAlt(const QKeyEvent& key) { return (key.modifiers() & Qt::AltModifier) != 0; }

// Does nothing for a null, hidden or disabled widget, so callers may pass the nullptr of
// HeaderBoxWidget. Nothing reports that the focus stayed where it was; DateBoxKeyDown finds it out
// by asking for the focus widget afterwards.
void focusIfVisible(QWidget* w) {
  if (w != nullptr && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// ---- wiring ----------------------------------------------------------------------------------------------------

void TODowRRH::connectHeader() {
  // These widgets send their events to eventFilter, which hands them to headerEvent; a box added
  // there needs its place in this list too, or its branch is not reached. For the invoice list the
  // inner view is watched, since that is what receives the keys and the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{cxMaskEdit1, cxData3, cxData2, edtSymbKl, cxDBDFAKTZ,
                                                    cxDBLookupComboBoxDz, cxGrid3->view()})
    w->installEventFilter(this);
  connect(KontrahentBtn, &QToolButton::clicked, this, ui::guard([this] { KontrahentBtnClick(); }));
  QMenu* menu = KontrahentBtn->menu();
  connect(menu->findChild<QAction*>("WczytajKontrahenci"), &QAction::triggered, this,
          ui::guard([this] { KontrahentBtnClick(); }));
  connect(menu->findChild<QAction*>("GusPobierz"), &QAction::triggered, this, ui::guard([this] { GusMenuClick(); }));
  connect(menu->findChild<QAction*>("MfStatusVat"), &QAction::triggered, this,
          ui::guard([this] { VatStatusMenuClick(); }));
  // Leaving the invoice box, once the box has written its number into the header.
  // The opening balance shows the box too, but keeps no invoice numbers: its exit checks nothing.
  cxDBDFAKTZ->setOnExit([this] {
    // ShowInvoiceList shows the grid before it takes the focus, so a visible grid here means the
    // user has only gone to the list and the number is not checked yet.
    if (!closing_ && !cxGrid3->isVisible() && IsInvoiceGroup(qj.DocGroup)) InvoiceExit();
  });
  connect(FakturyBtn, &QToolButton::clicked, this, ui::guard([this] { ShowInvoiceList(); }));
  // A set InvoiceListNavClick swallows one open request. It is cleared either way, so the next
  // request goes back to the invoice box.
  connect(cxGrid3, &ui::DataGrid::openRequested, this, ui::guard([this] {
            if (!InvoiceListNavClick) ReturnFromInvoiceList();
            InvoiceListNavClick = false;
          }));
}

// A true result stops the event from reaching the box. Only key presses can be consumed: focus
// changes and key releases leave the result false, so the boxes still handle those themselves.
bool TODowRRH::headerEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Both helpers cast without a check, so each may be called only after the event type has been
  // tested: byUser for focus events, key for key events.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == cxMaskEdit1) {
    if (type == QEvent::FocusOut && byUser() && !closing_) ui::runGuarded([this] { BookingDayExit(); });
    if (type == QEvent::KeyPress && ui::isEnterKey(key()) && !withAlt(key())) {
      // Enter: to the payment date box when it is shown, else on as Tab.
      if (cxData3->isVisible() && cxData3->isEnabled()) {
        cxData3->setFocus(Qt::TabFocusReason);
        used = true;
      }
    }
  } else if (watched == cxData3 || watched == cxData2) {
    ui::DateEdit& box = watched == cxData3 ? *cxData3 : *cxData2;
    if (type == QEvent::FocusIn) FieldKeyDown = false;
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = DateBoxKeyDown(box, key()); });
  } else if (watched == edtSymbKl) {
    // A key that went down in another box does not act on its release here.
    if (type == QEvent::FocusIn) FieldKeyDown = false;
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { ContractorEnter(); });
    // While the box's own list is open, a loss of focus is not an exit: the symbol is still being
    // chosen and must not start the look-up.
    if (type == QEvent::FocusOut && byUser() && !closing_ && !edtSymbKl->listOpen())
      ui::runGuarded([this] { ContractorExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = ContractorKeyDown(key()); });
    if (type == QEvent::KeyRelease) ui::runGuarded([&] { ContractorKeyUp(key()); });
  } else if (watched == cxDBDFAKTZ) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = InvoiceKeyDown(key()); });
  } else if (watched == cxDBLookupComboBoxDz) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = JournalKeyDown(key()); });
  } else if (watched == cxGrid3->view()) {
    if (type == QEvent::KeyPress) {
      if (ui::isEnterKey(key()) || key().key() == Qt::Key_Escape) {
        ui::runGuarded([this] { ReturnFromInvoiceList(); });
        used = true;
      }
    }
    // ReturnFromInvoiceList and a click elsewhere both end here, so the filter is removed however
    // the list is left. The visibility test keeps an already hidden list from being put away
    // twice.
    if (type == QEvent::FocusOut && cxGrid3->isVisible()) ui::runGuarded([this] { HideInvoiceList(); });
  }
  return used;
}

// ---- the booking day ---------------------------------------------------------------------------------------------

void TODowRRH::BookingDayExit() {
  const std::string before = qj.DocDate;
  // The leading :: reaches the free function; without it the name would find this method itself.
  // The function returns the texts for both boxes as well as the date, and they are written back
  // even when the day is refused.
  const BookingDayResult r =
      ::BookingDayExit(qj.DocDate, utf8(cxMaskEMc->editText()), utf8(cxMaskEdit1->editText()), qj.DocNumber);
  cxMaskEdit1->setEditText(qs(r.dayText));
  cxMaskEMc->setEditText(qs(r.monthText));
  qj.DocDate = r.date;
  if (r.refused) {
    cxMaskEdit1->setFocus(Qt::OtherFocusReason);
    Show(*r.notice);
  }
  // Every line is rewritten only when the date has really changed. Passing through the box without
  // a change costs no write.
  if (qj.DocDate != before) RedateLines();
  if (!r.refused) {
    // Only a date not yet stored follows the booking day. A VAT or payment date already held in qj
    // stays as it is when the day changes.
    if (qj.VatDate.empty()) dowod::ShowBookDate(*cxData2, qj.DocDate);
    if (qj.PaymentDate.empty()) dowod::ShowBookDate(*cxData3, qj.DocDate);
  }
}

void TODowRRH::RedateLines() {
  db::Dataset& lines = DM->cdsNotyT;
  db::Dataset& header = DM->cdsNotyRejT;
  // The grid is disabled while the loop walks through all the lines. The catch below takes every
  // exception, so the grid is always enabled again.
  GridNoty->setEnabled(false);
  try {
    header.edit();
    header.setField("DATAD", db::Value(qj.DocDate));
    header.post();
    // The loop moves the dataset's current row, so the row number is kept and restored afterwards.
    // The bounds test there covers an empty document, where there is no row to return to.
    const int at = lines.currentRow();
    for (int row = 0; row < lines.rowCount(); ++row) {
      lines.moveTo(row);
      lines.edit();
      lines.setField("DATA", db::Value(qj.DocDate));
      lines.post();
    }
    if (at >= 0 && at < lines.rowCount()) lines.moveTo(at);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  GridNoty->setEnabled(true);
  // The new date reaches the table with the header, in one write.
  ApplyLineChanges();
}

// ---- the payment and VAT dates -----------------------------------------------------------------------------------

bool TODowRRH::DateBoxKeyDown(ui::DateEdit& box, const QKeyEvent& key) {
  FieldKeyDown = true;
  const bool payment = &box == cxData3;
  switch (key.key()) {
    case Qt::Key_Backspace:
    // Neither key empties the box: the date goes back to the booking day, and the key is consumed
    // so that the box does not also delete a character.
    case Qt::Key_Delete: dowod::ShowBookDate(box, qj.DocDate); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (withAlt(key)) return false;
      if (payment) focusIfVisible(cxData2);
      else focusIfVisible(edtSymbKl);
      // If the target was hidden or disabled, focusIfVisible left the focus in this box. Only then
      // does the general key navigation look for the next one, so Enter does not skip two boxes.
      if (QApplication::focusWidget() == &box) keys_->moveNext(&box);
      return true;
    case Qt::Key_Up:
      if (withAlt(key)) return false;
      focusIfVisible(payment ? static_cast<QWidget*>(cxMaskEdit1) : cxData3);
      return true;
    case Qt::Key_Down:
      if (withAlt(key)) return false;
      if (QWidget* next = payment ? static_cast<QWidget*>(cxData2) : edtSymbKl; next->isVisible() && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);
      else keys_->moveNext(&box);
      return true;
    default: return false;
  }
}

// ---- the contractor ------------------------------------------------------------------------------------------------

void TODowRRH::ContractorEnter() {
  // The symbol at entry is what ContractorExit compares with. Enter with ABC and leave with ABC,
  // and nothing is looked up; leave with ABD, and PickContractor runs.
  qj.ContractorSymbol = utf8(edtSymbKl->text());
  edtSymbKl->selectAll();
}

bool TODowRRH::ContractorKeyDown(const QKeyEvent& key) {
  FieldKeyDown = true;
  if (withAlt(key)) return false;  // Alt+Up and Alt+Down: the box's own list
  if (edtSymbKl->listOpen()) return false;
  if (key.key() == Qt::Key_Up) {
    FieldKeyDown = false;
    cxMaskEdit1->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Down) {
    keys_->moveNext(edtSymbKl);
    return true;
  }
  // Enter is consumed here and ContractorKeyUp moves on at its release, provided the press was
  // also made in this box. Enter pressed in the VAT date box moves the focus here at once; its
  // release then arrives here, but FieldKeyDown was cleared on entry, so the focus does not run on
  // to the invoice box.
  if (ui::isEnterKey(key)) return true;  // acted on at its release
  return false;
}

void TODowRRH::ContractorKeyUp(const QKeyEvent& key) {
  if (ui::isEnterKey(key) && FieldKeyDown && !edtSymbKl->listOpen()) {
    FieldKeyDown = false;
    cxDBDFAKTZ->setFocus(Qt::TabFocusReason);
  }
}

void TODowRRH::ContractorExit() {
  const std::string typed = utf8(edtSymbKl->text());
  // An empty symbol leads to the choice even if nothing was typed, so passing through an empty box
  // opens the contractor window.
  if (typed != qj.ContractorSymbol || qj.ContractorSymbol.empty()) PickContractor();
}

void TODowRRH::PickContractor() {
  const std::string typed(text::trimmed(utf8(edtSymbKl->text())));
  if (!typed.empty()) ShowContractorData(typed);
  else qj.ContractorSymbol.clear();
  // The symbol is empty here either because nothing was typed or because ShowContractorData did
  // not find it and cleared it. In both cases the contractor window opens and returns its choice
  // through qj.ContractorSymbol; if that stays empty, the box is emptied at the end.
  if (qj.ContractorSymbol.empty()) {
    qj.MainWindowReady = 0;
    qj.OpenMode = 1;
    qj.ContractorSymbol.clear();
    shell::run(cmd::ContractorPick, this);
    qj.NewContractorSymbol.clear();
    // Must come before the second ShowContractorData, which passes the post-code table to the
    // look-up only if it is already open.
    OpenPostcodes();
    if (!qj.ContractorSymbol.empty()) {
      ShowContractorData(qj.ContractorSymbol);
      try {
        db::Dataset& header = DM->cdsNotyRejT;
        header.edit();
        header.setField("DSYMBOLKL", db::Value(qj.ContractorSymbol));
        header.post();
      } catch (...) {
        ui::handleException(std::current_exception());
      }
    }
  }
  edtSymbKl->setText(qs(qj.ContractorSymbol));
}

void TODowRRH::ShowContractorData(const std::string& symbol) {
  qj.ContractorSymbol = symbol;
  db::Dataset* postcodes = DM->MiastauT.isOpen() ? &DM->MiastauT : nullptr;
  const ContractorData d = LookUpContractor(DM->cdsKlienciT, postcodes, symbol, qj.DocGroup);
  qj.DocWorkText = d.workText;
  ContractorNote = d.note;
  ContractorName = d.name;
  ContractorAddressText = d.address;
  ContractorBankAccount = d.bankAccount;
  qj.ContractorNip = d.nip;
  // Unlike the fields above, the report text and the template number keep their former values when
  // the look-up brings nothing for them.
  if (d.found) qj.DocReportText = d.nip;
  if (d.templateNo) qj.TemplateNo = *d.templateNo;
  // A symbol that is not found is kept as NewContractorSymbol for the contractor window, while the
  // cleared ContractorSymbol tells PickContractor to open it.
  if (!d.found && !edtSymbKl->text().isEmpty()) {
    qj.NewContractorSymbol = utf8(edtSymbKl->text());
    qj.ContractorSymbol.clear();
  }
  // The limit of 46 includes the leading space, which leaves 45 for the name; the address below is
  // cut the same way.
  LabNazwa->setText(qs(text::left(" " + d.name, 46)));
  LabAdres->setText(qs(text::left(" " + d.address, 46)));
}

void TODowRRH::OpenPostcodes() {
  db::Table& postcodes = DM->MiastauT;
  if (postcodes.isOpen()) return;
  try {
    SetTableFolder(postcodes, sys::joinPath(qj.CompanyFolder, qj.YearText));
    if (postcodes.exists()) postcodes.open("");
  } catch (const db::Error&) {
    // Without the post-code table the address keeps no post office: the document is not affected.
  }
}

void TODowRRH::KontrahentBtnClick() {
  // Emptying both the box and the stored symbol makes ContractorExit go to PickContractor, which
  // then has no symbol to look up and opens the contractor window directly.
  edtSymbKl->clear();
  qj.ContractorSymbol.clear();
  ContractorExit();
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}

void TODowRRH::GusMenuClick() {
  qj.GusLookupCaller = 1;
  const db::Dataset& contractors = DM->cdsKlienciT;
  // The number comes from the row the contractor table stands on, not from the text in the box. A
  // closed or empty table gives an empty number.
  const std::string nip = contractors.isOpen() && !contractors.isEmpty() ? contractors.field("NIP").asString() : "";
  qj.NipDigits = DropChars(nip, "-", " ", "");
  shell::run(cmd::ShowTQjGUSO, this);
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}

void TODowRRH::VatStatusMenuClick() {
  ui::host().shellOpen(std::string(LinkHosts::VatStatusService) + "?link=VAT&");
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}

// ---- the invoice number ----------------------------------------------------------------------------------------------

void TODowRRH::InvoiceExit() {
  CloseRefused = false;
  const std::string number = utf8(cxDBDFAKTZ->text());
  const InvoiceExitResult r =
      InvoiceNumberExit(DM->cdsFakt_kontrahT, utf8(edtSymbKl->text()), number, qj.DocNumber, qj.DocDate);
  if (r.refused) {
    // The flag is cleared on each exit and set again only by a refusal. The focus goes back before
    // the notice is shown, so the user returns to the number after reading it.
    CloseRefused = true;
    cxDBDFAKTZ->setFocus(Qt::OtherFocusReason);
  }
  if (r.notice) Show(*r.notice);
  // Only an empty description is filled, so a text the user has typed is never replaced. Number
  // 12/A with the note paliwo gives "12/A paliwo". The header field takes the first 60 of it,
  // while qj and the box receive the whole text.
  if (edtSlowka->text().isEmpty()) {
    qj.DescriptionText = number + " " + ContractorNote;
    try {
      db::Dataset& header = DM->cdsNotyRejT;
      header.edit();
      header.setField("TEKST", db::Value(text::left(qj.DescriptionText, 60)));
      header.post();
    } catch (...) {
      ui::handleException(std::current_exception());
    }
    edtSlowka->setText(qs(qj.DescriptionText));
  }
}

bool TODowRRH::InvoiceKeyDown(const QKeyEvent& key) {
  FieldKeyDown = false;
  if (key.key() == Qt::Key_Up && !withAlt(key)) {
    edtSymbKl->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (!(ui::isEnterKey(key) || key.key() == Qt::Key_Down) || withAlt(key)) return false;
  const auto usable = [](QWidget* w) { return w->isEnabled() && w->isVisible(); };
  QWidget* next = nullptr;
  // The first match wins, so the order matters. Group 12 goes to cxDBNetto22 if that is usable,
  // otherwise to the sales type if enabled, otherwise to the description. Group 22 tries
  // cxComboBox1 first, then cxDBNetto22, and never the purchase type.
  if (qj.DocGroup == 70) next = cxDBNetto00Zw2;
  else if (qj.DocGroup == 22 && usable(cxComboBox1)) next = cxComboBox1;
  else if (usable(cxDBNetto22)) next = cxDBNetto22;
  else if (qj.DocGroup >= 10 && qj.DocGroup <= 15 && cxDBLookupComboBox2->isEnabled()) next = cxDBLookupComboBox2;
  else if (IsPurchaseGroup(qj.DocGroup) && qj.DocGroup != 22 && cxDBLookupComboBox1->isEnabled())
    next = cxDBLookupComboBox1;
  else next = edtSlowka;
  next->setFocus(Qt::TabFocusReason);
  return true;
}

void TODowRRH::ShowInvoiceList() {
  db::Dataset& list = CloncdsFakt_kontrahT;
  if (!list.isOpen()) return;
  list.setIndexName("Fakturaidx");
  // Document numbers are matched by group and month, with the group padded to two digits: group 7
  // with month text 03 gives 07-03, group 22 gives 22-03. Without the zero, groups below 10 would
  // search for a different prefix.
  const std::string prefix = (qj.DocGroup < 10 ? "0" : "") + std::to_string(qj.DocGroup) + "-" + qj.MonthText;
  cxGrid3->setDataset(&list);
  list.setFilter("[Dowod] = " + db::quotePrefix(prefix));
  list.setFiltered(true);
  const std::string number = utf8(cxDBDFAKTZ->text());
  // With no number typed, or one not in the filtered list, the list opens at its last row in index
  // order.
  if (number.empty() || !list.locate("Faktura", db::Value(number))) list.last();
  const QRect at = cxDBDFAKTZ->geometry();
  cxGrid3->setGeometry(cxDBDFAKTZ->mapTo(this, QPoint(0, at.height())).x(),
                       cxDBDFAKTZ->mapTo(this, QPoint(0, at.height())).y(), 500, 220);
  // Must stay before the focus change: the invoice box's exit looks at the grid's visibility to
  // tell a visit to the list from a real exit.
  cxGrid3->show();
  cxGrid3->raise();
  cxGrid3->view()->setFocus(Qt::OtherFocusReason);
}

// Moving the focus is enough to close the list: its view loses the focus and headerEvent then
// calls HideInvoiceList.
void TODowRRH::ReturnFromInvoiceList() { cxDBDFAKTZ->setFocus(Qt::OtherFocusReason); }

void TODowRRH::HideInvoiceList() {
  CloncdsFakt_kontrahT.setFilter("");
  CloncdsFakt_kontrahT.setFiltered(false);
  cxGrid3->hide();
}

// ---- the journal ------------------------------------------------------------------------------------------------

bool TODowRRH::JournalKeyDown(const QKeyEvent& key) {
  if (withAlt(key) || cxDBLookupComboBoxDz->listOpen()) return false;
  if (ui::isEnterKey(key)) {
    GridNoty->view()->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    edtSlowka->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Down) {
    keys_->moveNext(cxDBLookupComboBoxDz);
    return true;
  }
  return false;
}

// ---- the checks of the close ----------------------------------------------------------------------------------------

HeaderValues TODowRRH::ReadHeaderValues() const {
  // Some values come from the boxes and some from the header record, so what was typed in bound
  // boxes must be posted first; FormCloseQuery does that before the checks run.
  const db::Dataset& header = DM->cdsNotyRejT;
  const db::Dataset& lines = DM->cdsNotyT;
  HeaderValues v;
  v.group = qj.DocGroup;
  v.docNumber = qj.DocNumber;
  v.docDate = qj.DocDate;
  // A settlement year that cannot be read as a number becomes 0.
  v.bookingYear = static_cast<int>(text::parseInt(qj.SettlementYearText).value_or(0));
  v.dayText = utf8(cxMaskEdit1->editText());
  v.vatTyped = utf8(cxData2->editText());
  v.vatBlank = cxData2->isBlank();
  v.vatDate = cxData2->date();
  v.paymentTyped = utf8(cxData3->editText());
  v.paymentBlank = cxData3->isBlank();
  v.paymentDate = cxData3->date();
  v.contractor = utf8(edtSymbKl->text());
  v.invoiceNo = utf8(cxDBDFAKTZ->text());
  v.salesType = header.field("DSTRANSPOZ").asString();
  v.purchaseType = header.field("DZTYP").asString();
  v.text = header.field("TEKST").asString();
  v.docTotal = qj.DocTotal;
  v.sumAd = header.field("SUMAD").asFloat();
  v.sumNet = header.field("SUMNETTO").asFloat();
  v.sumVat = header.field("SUMVAT").asFloat();
  v.lastLineNo = qj.LastLineNo;
  // Looks only at the line the dataset stands on, and one filled account of the two is enough; an
  // account of spaces counts as empty.
  v.lineHasAccount = !lines.isEmpty() && (!text::trimmed(lines.field("KONTO1").asString()).empty() ||
                                          !text::trimmed(lines.field("KONTO2").asString()).empty());
  v.newDocument = qj.NewDocument;
  return v;
}

QWidget* TODowRRH::HeaderBoxWidget(HeaderBox box) const {
  switch (box) {
    case HeaderBox::BookingDay: return cxMaskEdit1;
    case HeaderBox::PaymentDate: return cxData3;
    case HeaderBox::VatDate: return cxData2;
    case HeaderBox::Contractor: return edtSymbKl;
    case HeaderBox::Invoice: return cxDBDFAKTZ;
    case HeaderBox::SalesType: return cxDBLookupComboBox2;
    case HeaderBox::PurchaseType: return cxDBLookupComboBox1;
    case HeaderBox::FirstVat: return cxDBVat22;
    case HeaderBox::None: return nullptr;
  }
  // The switch has no default, so a compiler can warn when a new HeaderBox value is given no
  // widget. This return covers a value outside the listed ones.
  return nullptr;
}

void TODowRRH::ValidateDocumentHeader() {
  CloseRefused = false;
  const HeaderValues v = ReadHeaderValues();
  // The check gets its search for a repeated invoice as a function, so it needs no access to the
  // tables. The current document's number is passed along because its own invoice must not count
  // as a repeat.
  const HeaderCheckResult r = CheckDocumentHeader(v, [](const std::string& contractor, const std::string& number) {
    return FindInvoiceOfOtherDocument(DM->cdsFakt_kontrahT, contractor, number, qj.DocNumber);
  });
  if (r.dayText) cxMaskEdit1->setEditText(qs(*r.dayText));
  if (HasRegisterDates(v.group)) {
    qj.VatDate = r.vatDate;
    qj.PaymentDate = r.paymentDate;
    // The stored dates above always take the result, but a box is rewritten only if its date was
    // reset or it was blank; otherwise what the user typed stays as it is.
    if (r.vatReset || v.vatBlank) dowod::ShowBookDate(*cxData2, r.vatDate);
    if (r.paymentReset || v.paymentBlank) dowod::ShowBookDate(*cxData3, r.paymentDate);
    if (r.paymentReset) FieldKeyDown = false;
  }
  if (r.sale) {
    const StoredSale& s = *r.sale;
    qj.LinkedDocNumber = s.LinkedDocNumber;
    qj.SaleTransactionType = s.SaleTransactionType;
    qj.SaleInvoiceNo = s.SaleInvoiceNo;
    qj.SaleTotal = s.SaleTotal;
    qj.SaleText = s.SaleText;
    qj.SaleVatDate = s.SaleVatDate;
    qj.SalePaymentDate = s.SalePaymentDate;
    qj.DocContractorSymbol = s.DocContractorSymbol;
    qj.SaleNet = s.SaleNet;
    qj.SaleVat = s.SaleVat;
  }
  // Each message moves the focus before it is shown, so the user sees which box is meant. After
  // several messages the focus rests on the last box that could take it.
  for (const HeaderMessage& m : r.messages) {
    focusIfVisible(HeaderBoxWidget(m.focus));
    Show(m.notice);
  }
  CloseRefused = r.refused;
  // Only ever raised here: FormCloseQuery may already have set it from the required data, and
  // assigning the result would lose that.
  if (r.incomplete) DocIncomplete = true;
}

bool TODowRRH::FormCloseQuery() {
  DocIncomplete = false;
  // A document that may not be edited closes without posting or checks.
  if (!qj.EditAllowed) return true;
  // What is typed in the bound boxes belongs to the header the checks read (a refused value keeps it open).
  if (!headerSource_.post()) return false;
  const CloseQueryResult q = CheckRequiredHeaderData(qj.DocGroup, cxDBDFAKTZ->isEnabled(), utf8(edtSymbKl->text()),
                                                     utf8(cxDBDFAKTZ->text()), qj.DocTotal);
  // Missing required data marks the document as incomplete but does not by itself keep the window
  // open; only CloseRefused, set anew by ValidateDocumentHeader, decides that.
  if (q.incomplete) DocIncomplete = true;
  if (q.notice) Show(*q.notice);
  ValidateDocumentHeader();
  return !CloseRefused;
}
