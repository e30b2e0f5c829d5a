// The business-register look-up window.
#include "QJ_GUS_Okno.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "Messages.h"
#include "QJ_GUS.h"
#include "ui/host.h"
#include "text/polish.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"
#include "ui/skin.h"


// Enter and Down in the NIP and REGON edits.
class GusKeys : public QObject {
 public:
  // The window is the QObject parent, so the filter is deleted along with it. Both edits must
  // exist by now, because the constructor installs itself on them at once.
  explicit GusKeys(TQjGUSO* window) : QObject(window), window_(window) {
    window->cxNIP->installEventFilter(this);
    window->cxRegon->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // Other events pass on to the edit untouched, so focus, mouse selection and copying keep
    // working.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The answer goes back to Qt as the filter's verdict: true swallows the key before the edit
    // sees it, false lets the edit have it.
    return window_->cxNIPKeyDown(key->key(), key->modifiers());
  }

 private:
  TQjGUSO* window_;
};

namespace {

using ui::qs;

ui::Edit* readOnlyField(QWidget* parent, const char* name, int chars) {
  auto* e = new ui::Edit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  // The width is half that of a run of capital W plus 16 pixels for the frame. With a W of 14
  // pixels, 12 characters give 168 / 2 + 16 = 100 pixels.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('W'))) / 2 + 16);
  return e;
}

QLabel* fieldCaption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

// A read-only field of the window and its place in the grid, its caption (none for the post office beside the post
// code) in the column before it.
struct GusField {
  // Pointer to the window's member, through which buildFields stores the new edit and layOutFields
  // finds it again.
  ui::Edit* TQjGUSO::*edit;
  const char* name;
  int chars;
  int row;
  const char* caption;
  int column;
  int span;
};

// The rows must stay in ascending order: both loops over this table put in the kind of business
// when they meet the first row above KindRow. A field with a caption needs a column of at least 1,
// as the caption goes into the column before it.
const GusField Fields[] = {{&TQjGUSO::cxNIP, "cxNIP", 12, 0, "NIP", 1, 1},
                           {&TQjGUSO::cxRegon, "cxRegon", 16, 0, "  REGON", 3, 3},
                           {&TQjGUSO::cxNazwa, "cxNazwa", 70, 1, "Nazwa pełna", 1, 5},
                           {&TQjGUSO::cxKodP, "cxKodP", 7, 2, "Poczta", 1, 1},
                           {&TQjGUSO::cxPoczta, "cxPoczta", 30, 2, nullptr, 2, 4},
                           {&TQjGUSO::cxMiejscowosc, "cxMiejscowosc", 30, 3, "Miejscowość", 1, 5},
                           {&TQjGUSO::cxUlica, "cxUlica", 30, 4, "Ulica", 1, 5},
                           {&TQjGUSO::cxNrDom, "cxNrDom", 8, 5, "Nr domu", 1, 1},
                           {&TQjGUSO::cxNrLok, "cxNrLok", 8, 5, "Nr lokalu", 3, 1},
                           {&TQjGUSO::cxWojew, "cxWojew", 20, 7, "Województwo", 1, 5},
                           {&TQjGUSO::cxPowiat, "cxPowiat", 20, 8, "Powiat", 1, 5},
                           {&TQjGUSO::cxGmina, "cxGmina", 20, 9, "Gmina", 1, 5}};

// The row of the kind of business, between the address and the region: it comes in its turn among the fields.
constexpr int KindRow = 6;

}  // namespace

TQjGUSO::TQjGUSO(CompanyLookupRequest request, QWidget* owner)
    : ModalForm("TQjGUSO", owner), request_(std::move(request)) {
  setWindowTitle("Pobrane dane z bazy GUS");
  // The controls must be built before layOutFields, which reads the member pointers, and before
  // the click handlers and GusKeys are attached to them.
  buildFields();
  buildButtons();

  QGridLayout* grid = layOutFields();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LayCzerwone, 1);
  buttons->addWidget(LayOK);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The window keeps the size its layout asks for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  onClick(cxOKBtn, [this] { cxOKBtnClick(); });
  onClick(CancelBtn, [this] { CancelBtnClick(); });
  setCancelButton(CancelBtn);
  new GusKeys(this);
  cxNIP->setFocus();
}

void TQjGUSO::buildFields() {
  bool kindBuilt = false;
  for (const GusField& f : Fields) {
    // The first row above 6 is that of cxWojew, so the label is created after cxNrLok and before
    // cxWojew. The flag keeps the later rows 8 and 9 from creating it again.
    if (f.row > KindRow && !kindBuilt) {
      cxLabel2 = new QLabel(this);
      cxLabel2->setObjectName("cxLabel2");
      kindBuilt = true;
    }
    this->*f.edit = readOnlyField(this, f.name, f.chars);
  }
}

void TQjGUSO::buildButtons() {
  LayCzerwone = new QLabel("Pola wyświetlane czerwoną czcionką zostaną nadpisane w bazie kontrahentów", this);
  LayCzerwone->setObjectName("LayCzerwone");
  LayOK = new QWidget(this);
  LayOK->setObjectName("LayOK");
  // The button is a child of LayOK, so hiding LayOK in FormShow takes the button away with it.
  cxOKBtn = new QPushButton("&Wstaw dane", LayOK);
  cxOKBtn->setObjectName("cxOKBtn");
  cxOKBtn->setToolTip("Kopiuj dane kontrahenta ze strony GUS");
  auto* okLayout = new QHBoxLayout(LayOK);
  okLayout->setContentsMargins(0, 0, 0, 0);
  okLayout->addWidget(cxOKBtn);
  CancelBtn = new QPushButton("&Zakończ  ", this);
  CancelBtn->setObjectName("CancelBtn");
}

// The fields with their captions in rows, the kind of business in its own row.
QGridLayout* TQjGUSO::layOutFields() {
  auto* grid = new QGridLayout;
  bool kindPlaced = false;
  for (const GusField& f : Fields) {
    if (f.row > KindRow && !kindPlaced) {
      auto* kind = new QHBoxLayout;
      kind->addWidget(new QLabel("Rodzaj : ", this));
      kind->addWidget(cxLabel2, 1);
      grid->addLayout(kind, KindRow, 0, 1, 6);
      kindPlaced = true;
    }
    ui::Edit* edit = this->*f.edit;
    // For REGON in column 3 the caption goes to column 2. The post office has none and stands in
    // column 2, directly after the post code in column 1.
    if (f.caption != nullptr) grid->addWidget(fieldCaption(this, f.caption, edit), f.row, f.column - 1);
    grid->addWidget(edit, f.row, f.column, 1, f.span);
  }
  return grid;
}

// The mark is read back from the widget itself; the window keeps no list of changed fields.
bool TQjGUSO::IsMarked(const QWidget* field) { return ui::hasAlertText(*field); }

void TQjGUSO::ShowField(ui::Edit* field, const std::string& value, bool marked) {
  field->setText(qs(value));
  ui::setAlertText(*field, marked);
}

void TQjGUSO::FormShow() {
  setWindowTitle(qs("Pobrane dane z bazy GUS dla NIP = " + request_.nip));
  // The results arrive in the shared gus, so it is cleared first and nothing of an earlier look-up
  // can be taken for this one's.
  ClearGusResults();
  TGUSData data;
  TGUSController::Execute(request_.nip, data);

  // A failed request and an empty search each give a box (both with the last error recorded).
  if (gus.GusRequestFailed) {
    // Disabling the button also stops Enter and Down, since cxNIPKeyDown asks for its state. The
    // method still runs on and fills the fields with whatever gus holds.
    cxOKBtn->setEnabled(false);
    ShowWarning("Uwaga !!! ", "Błąd : " + gus.GusErrorText);
  }
  if (gus.GusNotFound) {
    cxOKBtn->setEnabled(false);
    ShowWarning("Uwaga !!! ", "Błąd : " + gus.GusErrorText);
  }

  using Caller = CompanyLookupRequest::Caller;
  const Caller caller = request_.caller;
  if (caller == Caller::Document) {
    LayOK->hide();
    LayCzerwone->setText("Skopiuj NIP aby sprawdzić czy podmiot jest zarejestrowany jako podatnik VAT czynny ");
  }
  // The prefix is cut in gus itself and before the comparison, so "UL. DŁUGA" matches a current
  // "DŁUGA" and result() hands back the short form too. Only this exact upper-case spelling with
  // its blank is removed.
  if (gus.GusStreet.starts_with("UL. ")) gus.GusStreet.erase(0, 4);

  // The REGON is compared for the company data alone, the name and address for every caller but
  // the document window, which gets no marks.
  const bool company = caller == Caller::CompanyData;
  const bool comparing = caller != Caller::Document;
  const CompanyRegisterData& cur = request_.current;
  // The NIP comes from the request and not from the register, so it is never marked.
  ShowField(cxNIP, request_.nip, false);
  ShowField(cxRegon, gus.GusRegon, company && gus.GusRegon != cur.Regon);
  ShowField(cxNazwa, gus.GusName, comparing && gus.GusName != cur.Name);
  ShowField(cxKodP, gus.GusPostCode, comparing && gus.GusPostCode != cur.PostCode);
  ShowField(cxPoczta, gus.GusPostOffice, comparing && gus.GusPostOffice != cur.PostOffice);
  ShowField(cxMiejscowosc, gus.GusCity, comparing && gus.GusCity != cur.City);
  ShowField(cxUlica, gus.GusStreet, comparing && gus.GusStreet != cur.Street);
  ShowField(cxNrDom, gus.GusHouseNo, comparing && gus.GusHouseNo != cur.HouseNo);
  ShowField(cxNrLok, gus.GusFlatNo, comparing && gus.GusFlatNo != cur.FlatNo);
  cxLabel2->setText(qs(text::upperPl(gus.GusKind)));
  // The region fields are not compared with the request, so they stay unmarked even though
  // result() returns them.
  ShowField(cxWojew, gus.GusProvince, false);
  ShowField(cxPowiat, gus.GusDistrict, false);
  ShowField(cxGmina, gus.GusCommune, false);
}

void TQjGUSO::cxOKBtnClick() { setModalResult(ui::mrOk); }

void TQjGUSO::CancelBtnClick() { setModalResult(ui::mrCancel); }

bool TQjGUSO::cxNIPKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool enterOrDown = ui::isEnterKey(key) || key == Qt::Key_Down;
  // Combinations with Ctrl or Alt are left to the edit; Shift with Enter or Down still counts.
  if (!enterOrDown || (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  // A failed look-up has nothing to hand over.
  if (cxOKBtn->isEnabled()) cxOKBtnClick();
  // The key counts as used even when the button is disabled and nothing was accepted.
  return true;
}

std::optional<CompanyRegisterData> TQjGUSO::result() const {
  if (!accepted()) return std::nullopt;
  // The values are matched to the members by position, so their order must follow the declaration
  // of CompanyRegisterData. The region runs commune, district, province here, the reverse of the
  // order on screen.
  return CompanyRegisterData{gus.GusRegon,   gus.GusName,     gus.GusPostCode, gus.GusPostOffice,
                             gus.GusCity,    gus.GusStreet,   gus.GusHouseNo,  gus.GusFlatNo,
                             gus.GusCommune, gus.GusDistrict, gus.GusProvince};
}

std::optional<CompanyRegisterData> LookUpCompany(QWidget* owner, const CompanyLookupRequest& request) {
  auto form = ui::create<TQjGUSO>(request, owner);
  ui::host().showModal(*form);
  // The form is still alive here, and its answer is taken from gus, which must not be refilled
  // between the look-up and this call.
  return form->result();
}
