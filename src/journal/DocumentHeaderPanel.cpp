// The document window's header panel: its controls, their handlers and the checks of the whole header at the
// close.
#include "DocumentHeaderPanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "DocumentControls.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "DocumentPhrases.h"
#include "DocumentPosting.h"
#include "DocumentWindowSide.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/strings.h"
#include "ui/application.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

namespace {

using dowod::named;

bool headerWithAlt(const QKeyEvent& key) { return (key.modifiers() & Qt::AltModifier) != 0; }

// A null, hidden or disabled widget leaves the focus where it is. DateBoxKeyDown tests for that
// afterwards, and ValidateDocumentHeader relies on it for messages that belong to no box.
void focusIfShown(QWidget* w) {
  if (w != nullptr && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// The date of a box as the books keep it; a blank box gives an empty text, an unreadable one `fallback`.
std::string boxDate(const ui::DateEdit& box, const std::string& fallback) {
  if (box.isBlank()) return {};
  const auto d = box.date();
  return d ? text::isoText(*d) : fallback;
}

// The boxes of the booking date: the year and the month shown only, the day typed.
struct MaskBox {
  // A pointer to the panel's member, so that the loop in buildHeaderDates can both create the box
  // and store it in the right field.
  ui::MaskEdit* DocumentHeaderPanel::*box;
  const char* name;
  const char* mask;
  int width;
  bool shownOnly;
};

constexpr MaskBox BookingDateBoxes[] = {
    {&DocumentHeaderPanel::cxMaskRok, "cxMaskRok", "9999;1; ", 48, true},
    {&DocumentHeaderPanel::cxMaskEMc, "cxMaskEMc", "99;1; ", 32, true},
    {&DocumentHeaderPanel::cxMaskEdit1, "cxMaskEdit1", "!99;1; ", 32, false},
};

ui::MaskEdit* maskBox(QWidget* parent, const MaskBox& spec) {
  auto* e = named(new ui::MaskEdit(QString::fromUtf8(spec.mask), parent), spec.name);
  e->setFixedWidth(spec.width);
  // The year and the month can be neither typed into nor entered, so the day is the one stop of
  // the booking date and the one box of the three that needs the highlight.
  if (spec.shownOnly) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  } else {
    ui::installFocusHighlight(e);
  }
  return e;
}

ui::DateEdit* dateBox(QWidget* parent, const char* name) {
  auto* e = named(new ui::DateEdit(parent), name);
  e->setFixedWidth(112);
  ui::installFocusHighlight(e);
  return e;
}

std::string headerYearFolder(const std::string& year) { return sys::joinPath(qj.CompanyFolder, year); }

}  // namespace

// ---- the controls ----------------------------------------------------------------------------------------------

void DocumentHeaderPanel::build(QWidget* parent, QWidget* window, ui::DataSource& header) {
  // LayDaneDokumentu has to exist before the dates, the contractor and the invoice box, which are
  // built inside it. The description and the journal go into the outer column instead, so
  // disabling LayDaneDokumentu does not touch them.
  QVBoxLayout* box = dowod::sideColumn(parent);
  LayDaneDokumentu = dowod::plainGroup(parent, "LayDaneDokumentu");
  box->addWidget(LayDaneDokumentu);
  buildHeaderDates();
  Contractor.build(LayDaneDokumentu);
  buildInvoiceBox(window, header);
  buildHeaderDescription(parent, box);
  buildJournalBox(parent, box);
  box->addStretch(1);
}

// The booking date, the payment date and the VAT date on one line.
void DocumentHeaderPanel::buildHeaderDates() {
  auto* dates = new QWidget(LayDaneDokumentu);
  auto* datesRow = new QHBoxLayout(dates);
  datesRow->setContentsMargins(0, 0, 0, 0);
  LayDataKsiegowania = dowod::plainGroup(dates, "LayDataKsiegowania", Qt::Horizontal);
  // Fills cxMaskRok, cxMaskEMc and cxMaskEdit1; the row below takes these pointers, so the loop
  // must run first.
  for (const MaskBox& m : BookingDateBoxes) this->*m.box = maskBox(LayDataKsiegowania, m);
  LayDataKsiegowania->addItem("LayDzienKsiegowania", QString::fromUtf8("&1 Data księgowania"),
                              dowod::controlRow(LayDataKsiegowania, {cxMaskRok, cxMaskEMc, cxMaskEdit1}));
  datesRow->addWidget(LayDataKsiegowania);

  cxData3 = dateBox(dates, "cxData3");
  LayDataWystawienia =
      named(new ui::LayoutItem(QString::fromUtf8("&2 Data płatności  "), cxData3, dates), "LayDataWystawienia");
  datesRow->addWidget(LayDataWystawienia);

  LayDatyVat = dowod::plainGroup(dates, "LayDatyVat", Qt::Horizontal);
  cxData2 = dateBox(LayDatyVat, "cxData2");
  LayDatyVat->addItem("LayDataVat", QString::fromUtf8("Data VAT"), cxData2);
  datesRow->addWidget(LayDatyVat);
  datesRow->addStretch(1);
  LayDaneDokumentu->addWidget(dates);
}

// The invoice number with the button of the month's invoices and their list (hidden, over the window).
void DocumentHeaderPanel::buildInvoiceBox(QWidget* window, ui::DataSource& header) {
  cxDBDFAKTZ = dowod::boundEdit(LayDaneDokumentu, "cxDBDFAKTZ", header, "DFAKTZ", 220);
  cxDBDFAKTZ->setUpperCase(true);
  FakturyBtn = named(new QToolButton(LayDaneDokumentu), "FakturyBtn");
  FakturyBtn->setText("...");
  FakturyBtn->setToolTip(QString::fromUtf8("Faktury miesiąca"));
  LabFaktura =
      named(new ui::LayoutItem(QString::fromUtf8("&3 Nr faktury"),
                               dowod::controlRow(LayDaneDokumentu, {cxDBDFAKTZ, FakturyBtn}), LayDaneDokumentu),
            "LabFaktura");
  LabFaktura->setCaptionWidth(110);
  // ApplyGroupLayout only ever shows this item, it does not hide it, so the groups without an
  // invoice number depend on this starting state.
  LabFaktura->setVisible(false);
  LayDaneDokumentu->addWidget(LabFaktura);
  // The list is parented to the window and works with the invoice box, which therefore has to be
  // created before this call.
  Invoices.build(window, cxDBDFAKTZ);
}

// The header description with the button that adds it to the phrases.
void DocumentHeaderPanel::buildHeaderDescription(QWidget* parent, QBoxLayout* box) {
  edtSlowka = named(new ui::Edit(parent), "edtSlowka");
  edtSlowka->setUpperCase(true);
  // The same 60 that InvoiceExit cuts the text to before it writes TEKST.
  edtSlowka->setMaxChars(60);
  edtSlowka->setPlaceholderText(QString::fromUtf8("Treść nagłówka dowodu"));
  ui::installFocusHighlight(edtSlowka);
  BtnOpis = ui::button(parent, "BtnOpis", "+");
  BtnOpis->setToolTip(QString::fromUtf8("Dodaj nowy opis rejestru do listy podpowiadanych zdań"));
  BtnOpis->setFixedWidth(28);
  // Without focus of its own the button does not pull the focus out of the description when
  // clicked, so the click does not run HeaderDescriptionExit.
  BtnOpis->setFocusPolicy(Qt::NoFocus);
  LayDopisz = named(new ui::LayoutItem(QString::fromUtf8("&5 Opis dowodu"),
                                       dowod::controlRow(parent, {edtSlowka, BtnOpis}, 0), parent),
                    "LayDopisz");
  LayDopisz->setCaptionWidth(110);
  box->addWidget(LayDopisz);
}

// The journal (hidden until the layout by group shows it).
void DocumentHeaderPanel::buildJournalBox(QWidget* parent, QBoxLayout* box) {
  LayDziennik = dowod::plainGroup(parent, "LayDziennik", Qt::Horizontal);
  cxDBLookupComboBoxDz = named(new ui::LookupCombo(LayDziennik), "cxDBLookupComboBoxDz");
  cxDBLookupComboBoxDz->setFixedWidth(260);
  // Numer is the value that the header stores in TRANSR; OpenJournals looks the journal up by it.
  cxDBLookupComboBoxDz->setKeyField("Numer");
  cxDBLookupComboBoxDz->setListColumns({ui::GridColumn("Numer", "Numer", 60), ui::GridColumn("Nazwadz", "Nazwa", 260)});
  ui::installFocusHighlight(cxDBLookupComboBoxDz);
  LayDziennik->addItem("LayDziennikItem", QString::fromUtf8("&Dziennik"), cxDBLookupComboBoxDz);
  LayDziennik->contentLayout()->addStretch(1);
  LayDziennik->setVisible(false);
  box->addWidget(LayDziennik);
}

// ---- wiring ----------------------------------------------------------------------------------------------------

void DocumentHeaderPanel::connectHandlers(ui::KeyNavigation& keys) {
  // Kept for the key handlers, which call moveNext and movePrevious through it; this has to run
  // before the first key reaches a box.
  keys_ = &keys;
  // The description box is taken out of the general key navigation because
  // HeaderDescriptionKeyDown decides itself where its keys lead.
  keys.setKeys(edtSlowka, ui::KeyNavigation::NoKeys);
  edtSlowka->installEventFilter(this);
  for (QWidget* w : std::initializer_list<QWidget*>{cxMaskEdit1, cxData3, cxData2, cxDBDFAKTZ, cxDBLookupComboBoxDz})
    w->installEventFilter(this);
  Contractor.connectHandlers(keys, cxMaskEdit1, cxDBDFAKTZ);
  // Leaving the invoice box, once the box has written its number into the header.
  // The opening balance shows the box too, but keeps no invoice numbers: its exit checks nothing.
  cxDBDFAKTZ->setOnExit([this] {
    // Neither closing the window nor having the invoice list open counts as leaving the number: in
    // both cases the check and its notice would come at the wrong moment.
    if (!side_.Flags().Closing && !Invoices.isShown() && IsInvoiceGroup(qj.DocGroup)) InvoiceExit();
  });
  connect(FakturyBtn, &QToolButton::clicked, this, ui::guard([this] { Invoices.Show(); }));
  Invoices.connectHandlers();
  connect(BtnOpis, &QPushButton::clicked, this, ui::guard([this] {
            phrases_.AddDescriptionPhrase(utf8(edtSlowka->text()));
            edtSlowka->setFocus();
          }));
}

bool DocumentHeaderPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtSlowka) return descriptionEvent(event);
  return boxEvent(watched, event);
}

bool DocumentHeaderPanel::boxEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The casts in byUser and key hold only for focus and key events. Each use below tests the event
  // type first, and that order must stay.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  const bool closing = side_.Flags().Closing;
  bool& keyDown = side_.Flags().FieldKeyDown;
  // Returned to Qt as the filter's answer: true swallows the event, false lets the box handle it
  // too. Only key presses set it, so the boxes still receive their focus events.
  bool used = false;
  if (watched == cxMaskEdit1) {
    // While the window closes, the day is left to ValidateDocumentHeader; checking it here as well
    // could pull the focus back into a closing window.
    if (type == QEvent::FocusOut && byUser() && !closing) ui::runGuarded([this] { BookingDayExit(); });
    if (type == QEvent::KeyPress && ui::isEnterKey(key()) && !headerWithAlt(key())) {
      // Enter: to the payment date box when it is shown, else on as Tab.
      if (cxData3->isVisible() && cxData3->isEnabled()) {
        cxData3->setFocus(Qt::TabFocusReason);
        used = true;
      }
    }
  } else if (watched == cxData3 || watched == cxData2) {
    ui::DateEdit& box = watched == cxData3 ? *cxData3 : *cxData2;
    // Cleared on entry and set by DateBoxKeyDown at any key, so the flag tells whether a key was
    // pressed since the date box was entered.
    if (type == QEvent::FocusIn) keyDown = false;
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = DateBoxKeyDown(box, key()); });
  } else if (watched == cxDBDFAKTZ) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = InvoiceKeyDown(key()); });
  } else if (watched == cxDBLookupComboBoxDz) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = JournalKeyDown(key()); });
  }
  return used;
}

bool DocumentHeaderPanel::descriptionEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  bool used = false;
  if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { HeaderDescriptionEnter(); });
  if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { HeaderDescriptionExit(); });
  if (type == QEvent::KeyPress)
    ui::runGuarded([&] { used = HeaderDescriptionKeyDown(*static_cast<QKeyEvent*>(event)); });
  // The filter sees a key press before the box does, but by the release the box already holds the
  // new text, which is what the phrases need. The focus test leaves out a release that arrives
  // after the focus has moved on.
  if (type == QEvent::KeyRelease && edtSlowka->hasFocus())
    ui::runGuarded([this] { phrases_.DescriptionKeyUp(*edtSlowka); });
  return used;
}

// ---- opening and showing ----------------------------------------------------------------------------------------

void DocumentHeaderPanel::ShowDates() {
  // The book date is cut by position: "2024-03-15" gives the year 2024 and the day 15. The month
  // is not cut out the same way, because it also depends on the document number; the text shown
  // and DocMonth are derived from the same two values so that they agree.
  cxMaskRok->setEditText(qs(text::left(qj.DocDate, 4)));
  cxMaskEMc->setEditText(qs(DocumentMonthText(qj.DocNumber, qj.DocDate)));
  side_.State().DocMonth = DocumentMonthOf(qj.DocNumber, qj.DocDate);
  cxMaskEdit1->setEditText(qs(text::mid(qj.DocDate, 8, 2)));
  dowod::ShowBookDate(*cxData2, qj.VatDate);
  dowod::ShowBookDate(*cxData3, qj.PaymentDate);
}

void DocumentHeaderPanel::ShowHeaderDescription() {
  edtSlowka->setText(qs(DM->cdsNotyRejT.field("TEKST").asString()));
  edtSlowka->setCursorPosition(edtSlowka->text().size());
  // Read back from the box rather than from the record, so that TypedText is exactly what the box
  // holds. TypingActive starts true only for an empty description.
  qj.TypedText = utf8(edtSlowka->text());
  qj.TypingActive = qj.TypedText.empty();
}

void DocumentHeaderPanel::OpenJournals() {
  db::Table& journals = DM->DziennikT;
  // The folder is set before the open because the journals belong to one year of the company. When
  // the open fails, the error is shown and the method ends with the combo box unfilled and the
  // journal group still hidden.
  SetTableFolder(journals, headerYearFolder(qj.YearText));
  try {
    journals.open("");
  } catch (...) {
    ui::handleException(std::current_exception());
    return;
  }
  db::Dataset& header = DM->cdsNotyRejT;
  try {
    // The journal number flows in opposite directions: a new document takes the number from qj
    // into its header, an existing one hands its stored number to qj. A failure here is shown, but
    // the list is still set up below.
    if (qj.NewDocument) {
      header.edit();
      header.setField("TRANSR", qj.JournalNo);
      header.post();
    } else {
      qj.JournalNo = static_cast<int>(header.field("TRANSR").asInteger());
    }
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  // A number missing from the year's journals puts the table on its last row, while the box still
  // shows the number itself.
  if (!journals.locate("Numer", db::Value(qj.JournalNo))) journals.last();
  cxDBLookupComboBoxDz->setListDataset(&journals);
  cxDBLookupComboBoxDz->setText(qs(std::to_string(qj.JournalNo)));
  // With fewer than two journals there is nothing to choose, so the group stays hidden, and the
  // key handlers then go from the description straight to the grid.
  LayDziennik->setVisible(journals.recordCount() >= 2);
}

void DocumentHeaderPanel::ApplyGroupLayout(int group, DocumentLayoutKind kind) {
  if (kind == DocumentLayoutKind::Sales) Contractor.LabNabSprz->setCaption(QString::fromUtf8("&4 Nabywca"));
  if (kind == DocumentLayoutKind::Purchases) Contractor.LabNabSprz->setCaption(QString::fromUtf8("&4 Sprzedawca"));
  // The digits in the captions are Alt shortcuts. In the other layouts 2 belongs to the payment
  // date, which a note does not show, so here the number takes 2 and the contractor 3.
  if (kind == DocumentLayoutKind::SalesNote) {
    Contractor.LabNabSprz->setCaption(QString::fromUtf8("&3 Nabywca"));
    LabFaktura->setCaption(QString::fromUtf8("&2 Nr Noty"));
  }
  if (group == 0 || IsInvoiceGroup(group)) LabFaktura->setVisible(true);
  // The dates of the VAT register and of the payment, and the contractor, belong to the sales and purchases (a
  // note has its contractor, and no dates of its own: the close empties them).
  const bool register_ = IsInvoiceGroup(group) && group != 70;
  LayDatyVat->setVisible(register_);
  LayDataWystawienia->setVisible(register_);
  for (QWidget* w : std::initializer_list<QWidget*>{Contractor.LabNabSprz, Contractor.LabNazwa, Contractor.LabAdres})
    w->setVisible(IsInvoiceGroup(group));
}

void DocumentHeaderPanel::LockDates() {
  // LayDaneDokumentu holds the contractor and the invoice number as well, so they are locked along
  // with the dates. The description and the journal remain editable.
  for (QWidget* w :
       std::initializer_list<QWidget*>{LayDataKsiegowania, LayDataWystawienia, LayDatyVat, LayDaneDokumentu})
    w->setEnabled(false);
}

void DocumentHeaderPanel::ApplyReadOnlyMode() {
  // Goes further than LockDates: the description and the journal are disabled too, and the button
  // that adds phrases disappears.
  for (QWidget* w : std::initializer_list<QWidget*>{LayDaneDokumentu, LayDziennik, Contractor.KontrahentBtn, LabFaktura,
                                                    Contractor.LabNabSprz, LayDopisz})
    w->setEnabled(false);
  BtnOpis->setVisible(false);
}

bool DocumentHeaderPanel::FocusFirstMissing() {
  // Tests contractor, invoice number and description in that order and stops at the first blank
  // one; text made of spaces counts as blank. True means that the focus was moved, false that all
  // three are filled.
  if (Contractor.edtSymbKl->text().trimmed().isEmpty()) Contractor.edtSymbKl->setFocus();
  else if (cxDBDFAKTZ->text().trimmed().isEmpty()) cxDBDFAKTZ->setFocus();
  else if (edtSlowka->text().trimmed().isEmpty()) edtSlowka->setFocus();
  else return false;
  return true;
}

void DocumentHeaderPanel::FillCloseContext(CloseContext& c) const {
  c.DescriptionText = utf8(edtSlowka->text());
  c.VatDate = boxDate(*cxData2, qj.VatDate);
  c.PaymentDate = boxDate(*cxData3, qj.PaymentDate);
}

void DocumentHeaderPanel::CloseTables() {
  Invoices.Close();
  // OpenJournals gave the combo box a pointer to the shared journals table; it is let go here so
  // that the box does not go on reading a table that is being closed.
  cxDBLookupComboBoxDz->setListDataset(nullptr);
}

// The way back into the header, the reverse of HeaderDescriptionKeyDown's onward step: the journal
// when it is shown, otherwise the description.
void DocumentHeaderPanel::FocusLastBox() {
  (LayDziennik->isVisible() ? static_cast<QWidget*>(cxDBLookupComboBoxDz) : edtSlowka)
      ->setFocus(Qt::BacktabFocusReason);
}

void DocumentHeaderPanel::TakePaymentDate() {
  if (!cxData3->isBlank()) {
    // A date that cannot be read leaves the earlier qj.PaymentDate in place; only a blank box
    // clears it.
    if (const auto d = cxData3->date()) qj.PaymentDate = text::isoText(*d);
  } else {
    qj.PaymentDate.clear();
  }
}

// ---- the booking day and the dates ------------------------------------------------------------------------------

void DocumentHeaderPanel::BookingDayExit() {
  // Kept to see whether the date really changes, since the lines are redated only then.
  const std::string before = qj.DocDate;
  // The leading :: is needed: the plain name would find this method instead of the free function
  // that applies the rules for the day.
  const BookingDayResult r =
      ::BookingDayExit(qj.DocDate, utf8(cxMaskEMc->editText()), utf8(cxMaskEdit1->editText()), qj.DocNumber);
  cxMaskEdit1->setEditText(qs(r.dayText));
  cxMaskEMc->setEditText(qs(r.monthText));
  qj.DocDate = r.date;
  // The boxes already show the corrected day and month at this point. The focus goes back before
  // the notice, so the user returns to the day box once the notice is closed.
  if (r.refused) {
    cxMaskEdit1->setFocus(Qt::OtherFocusReason);
    dowod::ShowNotice(*r.notice);
  }
  if (qj.DocDate != before) side_.RedateLines();
  if (!r.refused) {
    // Only the boxes are filled, not qj.VatDate or qj.PaymentDate. As long as those stay empty,
    // the next exit with another day shows the new booking date in them again.
    if (qj.VatDate.empty()) dowod::ShowBookDate(*cxData2, qj.DocDate);
    if (qj.PaymentDate.empty()) dowod::ShowBookDate(*cxData3, qj.DocDate);
  }
}

// Returns true when the key is used up, which keeps it from the date box itself. The focus runs
// from the day to the payment date, the VAT date and the contractor, and Up takes the same path
// back.
bool DocumentHeaderPanel::DateBoxKeyDown(ui::DateEdit& box, const QKeyEvent& key) {
  side_.Flags().FieldKeyDown = true;
  const bool payment = &box == cxData3;
  switch (key.key()) {
    case Qt::Key_Backspace:
    // Both keys put the booking date back instead of erasing a character, so a spoiled date is
    // restored with one press.
    case Qt::Key_Delete: dowod::ShowBookDate(box, qj.DocDate); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (headerWithAlt(key)) return false;
      if (payment) focusIfShown(cxData2);
      else focusIfShown(Contractor.edtSymbKl);
      // The focus is still here when the target was hidden or disabled; the general order then
      // finds the next box, so Enter does not get stuck.
      if (QApplication::focusWidget() == &box) keys_->moveNext(&box);
      return true;
    case Qt::Key_Up:
      if (headerWithAlt(key)) return false;
      focusIfShown(payment ? static_cast<QWidget*>(cxMaskEdit1) : cxData3);
      return true;
    case Qt::Key_Down:
      if (headerWithAlt(key)) return false;
      // Down tests its target beforehand instead of afterwards, but ends in the same place as
      // Enter.
      if (QWidget* next = payment ? static_cast<QWidget*>(cxData2) : Contractor.edtSymbKl;
          next->isVisible() && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);
      else keys_->moveNext(&box);
      return true;
    default: return false;
  }
}

// ---- the invoice number ------------------------------------------------------------------------------------------

void DocumentHeaderPanel::InvoiceExit() {
  // The flag is shared with the close, so a refusal left over from an earlier check is cleared
  // before this number is judged.
  side_.State().CloseRefused = false;
  const std::string number = utf8(cxDBDFAKTZ->text());
  // The document's own number goes along so that its own row among the invoices can be told from
  // another document's.
  const InvoiceExitResult r =
      InvoiceNumberExit(DM->cdsFakt_kontrahT, utf8(Contractor.edtSymbKl->text()), number, qj.DocNumber, qj.DocDate);
  if (r.refused) {
    side_.State().CloseRefused = true;
    cxDBDFAKTZ->setFocus(Qt::OtherFocusReason);
  }
  if (r.notice) dowod::ShowNotice(*r.notice);
  // An empty description is proposed from the number and the contractor's note: "12/A" with the
  // note "PALIWO" gives "12/A PALIWO". A text already there is not touched.
  if (edtSlowka->text().isEmpty()) {
    qj.DescriptionText = number + " " + Contractor.ContractorNote;
    try {
      db::Dataset& header = DM->cdsNotyRejT;
      // The description box is not bound to the header, so the proposal has to be written to TEKST
      // here. If that fails, the error is shown and the box still gets the text.
      header.edit();
      header.setField("TEKST", db::Value(text::left(qj.DescriptionText, 60)));
      header.post();
    } catch (...) {
      ui::handleException(std::current_exception());
    }
    edtSlowka->setText(qs(qj.DescriptionText));
  }
}

bool DocumentHeaderPanel::InvoiceKeyDown(const QKeyEvent& key) {
  side_.Flags().FieldKeyDown = false;
  if (key.key() == Qt::Key_Up && !headerWithAlt(key)) {
    Contractor.edtSymbKl->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (!(ui::isEnterKey(key) || key.key() == Qt::Key_Down) || headerWithAlt(key)) return false;
  // The VAT entry comes next when the document window offers one; a null pointer means there is
  // none, and the description follows.
  QWidget* next = side_.VatEntryAfterInvoice();
  (next != nullptr ? next : edtSlowka)->setFocus(Qt::TabFocusReason);
  return true;
}

// ---- the header description and the journal ---------------------------------------------------------------------

void DocumentHeaderPanel::HeaderDescriptionEnter() {
  edtSlowka->deselect();
  edtSlowka->setCursorPosition(edtSlowka->text().size());
  phrases_.SetTarget(edtSlowka);
}

// Only qj takes the text here; the header's TEKST is not written by this method.
void DocumentHeaderPanel::HeaderDescriptionExit() { qj.DescriptionText = utf8(edtSlowka->text()); }

bool DocumentHeaderPanel::HeaderDescriptionKeyDown(const QKeyEvent& key) {
  // Passed to the phrases as the way forward, next to the way back. They decide from the key which
  // of the two to call, and their answer tells the filter whether the key was used.
  const auto onward = [this] {
    if (LayDziennik->isVisible()) cxDBLookupComboBoxDz->setFocus(Qt::TabFocusReason);
    else side_.FocusGrid();
  };
  return phrases_.DescriptionKeyDown(key, *edtSlowka, [this] { keys_->movePrevious(edtSlowka); }, onward, {});
}

bool DocumentHeaderPanel::JournalKeyDown(const QKeyEvent& key) {
  // While the list is open, Enter and the arrows belong to it for choosing a journal, so they are
  // passed on.
  if (headerWithAlt(key) || cxDBLookupComboBoxDz->listOpen()) return false;
  if (ui::isEnterKey(key)) {
    side_.FocusGrid(Qt::TabFocusReason);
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

// ---- the checks of the close --------------------------------------------------------------------------------------

HeaderValues DocumentHeaderPanel::ReadHeaderValues() const {
  // Gathers the input of the header check from three places: the boxes for what was typed, the
  // header record for the types, the text and the sums, and qj for the document's state. Changes
  // still waiting in a box that is not bound are therefore missing from the record's values.
  const db::Dataset& header = DM->cdsNotyRejT;
  const db::Dataset& lines = DM->cdsNotyT;
  HeaderValues v;
  v.group = qj.DocGroup;
  v.docNumber = qj.DocNumber;
  v.docDate = qj.DocDate;
  // A settlement year that is not a number counts as 0.
  v.bookingYear = static_cast<int>(text::parseInt(qj.SettlementYearText).value_or(0));
  v.dayText = utf8(cxMaskEdit1->editText());
  // Three views of one box are needed to tell its cases apart: blank, typed but unreadable (text
  // without a date), and a proper date. The payment date below is read the same way.
  v.vatTyped = utf8(cxData2->editText());
  v.vatBlank = cxData2->isBlank();
  v.vatDate = cxData2->date();
  v.paymentTyped = utf8(cxData3->editText());
  v.paymentBlank = cxData3->isBlank();
  v.paymentDate = cxData3->date();
  v.contractor = utf8(Contractor.edtSymbKl->text());
  v.invoiceNo = utf8(cxDBDFAKTZ->text());
  v.salesType = header.field("DSTRANSPOZ").asString();
  v.purchaseType = header.field("DZTYP").asString();
  v.text = header.field("TEKST").asString();
  v.docTotal = qj.DocTotal;
  v.sumAd = header.field("SUMAD").asFloat();
  v.sumNet = header.field("SUMNETTO").asFloat();
  v.sumVat = header.field("SUMVAT").asFloat();
  v.lastLineNo = qj.LastLineNo;
  // The test for an empty table comes first, so that no field is read without a row. Only the
  // current line is looked at, and an account on either side is enough.
  v.lineHasAccount = !lines.isEmpty() && (!text::trimmed(lines.field("KONTO1").asString()).empty() ||
                                          !text::trimmed(lines.field("KONTO2").asString()).empty());
  v.newDocument = qj.NewDocument;
  return v;
}

QWidget* DocumentHeaderPanel::HeaderBoxWidget(HeaderBox box) const {
  switch (box) {
    case HeaderBox::BookingDay: return cxMaskEdit1;
    case HeaderBox::PaymentDate: return cxData3;
    case HeaderBox::VatDate: return cxData2;
    case HeaderBox::Contractor: return Contractor.edtSymbKl;
    case HeaderBox::Invoice: return cxDBDFAKTZ;
    // These boxes belong to the VAT part of the window, so the owner is asked for them.
    case HeaderBox::SalesType:
    case HeaderBox::PurchaseType:
    case HeaderBox::FirstVat: return side_.VatCheckedBox(box);
    case HeaderBox::None: return nullptr;
  }
  return nullptr;
}

// Reads all values first, lets CheckDocumentHeader judge them without touching the window, and
// then carries the result into the boxes, qj and the document state. The caller learns the outcome
// from CloseRefused.
void DocumentHeaderPanel::ValidateDocumentHeader() {
  DocumentState& state = side_.State();
  state.CloseRefused = false;
  const HeaderValues v = ReadHeaderValues();
  const HeaderCheckResult r = CheckDocumentHeader(v, [](const std::string& contractor, const std::string& number) {
    // The document's own number is passed so that the search can leave out its own invoice row;
    // otherwise an unchanged document could collide with itself.
    return FindInvoiceOfOtherDocument(DM->cdsFakt_kontrahT, contractor, number, qj.DocNumber);
  });
  if (r.dayText) cxMaskEdit1->setEditText(qs(*r.dayText));
  if (HasRegisterDates(v.group)) {
    qj.VatDate = r.vatDate;
    qj.PaymentDate = r.paymentDate;
    // The box is rewritten only if the check replaced its date or it was blank; a date that was
    // accepted stays as typed.
    if (r.vatReset || v.vatBlank) dowod::ShowBookDate(*cxData2, r.vatDate);
    if (r.paymentReset || v.paymentBlank) dowod::ShowBookDate(*cxData3, r.paymentDate);
    if (r.paymentReset) side_.Flags().FieldKeyDown = false;
  }
  // Without a sale in the result, the values kept from an earlier one stay in qj unchanged.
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
  for (const HeaderMessage& m : r.messages) {
    // The focus moves before each notice, so the user sees which box is meant. After several
    // messages it rests on the last of their boxes that could take it.
    focusIfShown(HeaderBoxWidget(m.focus));
    dowod::ShowNotice(m.notice);
  }
  state.CloseRefused = r.refused;
  // Only ever set here, not cleared, because CheckBeforeClose may have marked the document
  // incomplete just before.
  if (r.incomplete) state.DocIncomplete = true;
}

bool DocumentHeaderPanel::CheckBeforeClose() {
  // Missing data only marks the document incomplete and brings a notice; it does not stop the
  // close. The answer returned depends on ValidateDocumentHeader alone, which resets CloseRefused
  // before it checks.
  const CloseQueryResult q = CheckRequiredHeaderData(
      qj.DocGroup, cxDBDFAKTZ->isEnabled(), utf8(Contractor.edtSymbKl->text()), utf8(cxDBDFAKTZ->text()), qj.DocTotal);
  if (q.incomplete) side_.State().DocIncomplete = true;
  if (q.notice) dowod::ShowNotice(*q.notice);
  ValidateDocumentHeader();
  return !side_.State().CloseRefused;
}
