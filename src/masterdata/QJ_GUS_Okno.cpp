// The business-register look-up window.
#include "QJ_GUS_Okno.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "Messages.h"
#include "QJ_GUS.h"
#include "qjTyp.h"
#include "text/polish.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

const QColor TQjGUSO::ChangedColour{Qt::red};

// Enter and Down in the NIP and REGON edits.
class GusKeys : public QObject {
 public:
  explicit GusKeys(TQjGUSO* window) : QObject(window), window_(window) {
    window->cxNIP->installEventFilter(this);
    window->cxRegon->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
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
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('W'))) / 2 + 16);
  return e;
}

QLabel* caption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TQjGUSO::TQjGUSO(QWidget* owner) : ModalForm("TQjGUSO", owner) {
  setWindowTitle("Pobrane dane z bazy GUS");

  cxNIP = readOnlyField(this, "cxNIP", 12);
  cxRegon = readOnlyField(this, "cxRegon", 16);
  cxNazwa = readOnlyField(this, "cxNazwa", 70);
  cxKodP = readOnlyField(this, "cxKodP", 7);
  cxPoczta = readOnlyField(this, "cxPoczta", 30);
  cxMiejscowosc = readOnlyField(this, "cxMiejscowosc", 30);
  cxUlica = readOnlyField(this, "cxUlica", 30);
  cxNrDom = readOnlyField(this, "cxNrDom", 8);
  cxNrLok = readOnlyField(this, "cxNrLok", 8);
  cxLabel2 = new QLabel(this);
  cxLabel2->setObjectName("cxLabel2");
  cxWojew = readOnlyField(this, "cxWojew", 20);
  cxPowiat = readOnlyField(this, "cxPowiat", 20);
  cxGmina = readOnlyField(this, "cxGmina", 20);
  LayCzerwone = new QLabel("Pola wyświetlane czerwoną czcionką zostaną nadpisane w bazie kontrahentów", this);
  LayCzerwone->setObjectName("LayCzerwone");
  LayOK = new QWidget(this);
  LayOK->setObjectName("LayOK");
  cxOKBtn = new QPushButton("&Wstaw dane", LayOK);
  cxOKBtn->setObjectName("cxOKBtn");
  cxOKBtn->setToolTip("Kopiuj dane kontrahenta ze strony GUS");
  auto* okLayout = new QHBoxLayout(LayOK);
  okLayout->setContentsMargins(0, 0, 0, 0);
  okLayout->addWidget(cxOKBtn);
  CancelBtn = new QPushButton("&Zakończ  ", this);
  CancelBtn->setObjectName("CancelBtn");

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(caption(this, "NIP", cxNIP), row, 0);
  grid->addWidget(cxNIP, row, 1);
  grid->addWidget(caption(this, "  REGON", cxRegon), row, 2);
  grid->addWidget(cxRegon, row, 3, 1, 3);
  ++row;
  grid->addWidget(caption(this, "Nazwa pełna", cxNazwa), row, 0);
  grid->addWidget(cxNazwa, row, 1, 1, 5);
  ++row;
  grid->addWidget(caption(this, "Poczta", cxKodP), row, 0);
  grid->addWidget(cxKodP, row, 1);
  grid->addWidget(cxPoczta, row, 2, 1, 4);
  ++row;
  grid->addWidget(caption(this, "Miejscowość", cxMiejscowosc), row, 0);
  grid->addWidget(cxMiejscowosc, row, 1, 1, 5);
  ++row;
  grid->addWidget(caption(this, "Ulica", cxUlica), row, 0);
  grid->addWidget(cxUlica, row, 1, 1, 5);
  ++row;
  grid->addWidget(caption(this, "Nr domu", cxNrDom), row, 0);
  grid->addWidget(cxNrDom, row, 1);
  grid->addWidget(caption(this, "Nr lokalu", cxNrLok), row, 2);
  grid->addWidget(cxNrLok, row, 3);
  ++row;
  auto* kind = new QHBoxLayout;
  kind->addWidget(new QLabel("Rodzaj : ", this));
  kind->addWidget(cxLabel2, 1);
  grid->addLayout(kind, row, 0, 1, 6);
  ++row;
  grid->addWidget(caption(this, "Województwo", cxWojew), row, 0);
  grid->addWidget(cxWojew, row, 1, 1, 5);
  ++row;
  grid->addWidget(caption(this, "Powiat", cxPowiat), row, 0);
  grid->addWidget(cxPowiat, row, 1, 1, 5);
  ++row;
  grid->addWidget(caption(this, "Gmina", cxGmina), row, 0);
  grid->addWidget(cxGmina, row, 1, 1, 5);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LayCzerwone, 1);
  buttons->addWidget(LayOK);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  onClick(cxOKBtn, [this] { cxOKBtnClick(); });
  onClick(CancelBtn, [this] { CancelBtnClick(); });
  setCancelButton(CancelBtn);
  new GusKeys(this);
  cxNIP->setFocus();
}

bool TQjGUSO::IsMarked(const QWidget* field) { return field->palette().color(QPalette::Text) == ChangedColour; }

void TQjGUSO::ShowField(ui::Edit* field, const std::string& value, bool marked) {
  field->setText(qs(value));
  QPalette p = field->palette();
  p.setColor(QPalette::Text, marked ? ChangedColour : palette().color(QPalette::Text));
  field->setPalette(p);
}

void TQjGUSO::FormShow() {
  setWindowTitle(qs("Pobrane dane z bazy GUS dla NIP = " + qj.NipDigits));
  ClearGusResults();
  TGUSData data;
  TGUSController::Execute(qj.NipDigits, data);

  // A failed request and an empty search each give a box (both with the last error recorded).
  if (gus.GusRequestFailed) {
    cxOKBtn->setEnabled(false);
    ShowWarning("Uwaga !!! ", "Błąd : " + gus.GusErrorText);
  }
  if (gus.GusNotFound) {
    cxOKBtn->setEnabled(false);
    ShowWarning("Uwaga !!! ", "Błąd : " + gus.GusErrorText);
  }

  const int caller = qj.GusLookupCaller;
  if (caller == 1) {
    LayOK->hide();
    LayCzerwone->setText("Skopiuj NIP aby sprawdzić czy podmiot jest zarejestrowany jako podatnik VAT czynny ");
  }
  if (gus.GusStreet.starts_with("UL. ")) gus.GusStreet.erase(0, 4);

  const bool company = caller == 0;
  const bool comparing = caller == 0 || caller == 2;
  ShowField(cxNIP, qj.NipDigits, false);
  ShowField(cxRegon, gus.GusRegon, company && gus.GusRegon != qj.CurRegon);
  ShowField(cxNazwa, gus.GusName, comparing && gus.GusName != qj.CurName);
  ShowField(cxKodP, gus.GusPostCode, comparing && gus.GusPostCode != qj.CurPostCode);
  ShowField(cxPoczta, gus.GusPostOffice, comparing && gus.GusPostOffice != qj.CurPostOffice);
  ShowField(cxMiejscowosc, gus.GusCity, comparing && gus.GusCity != qj.CurCity);
  ShowField(cxUlica, gus.GusStreet, comparing && gus.GusStreet != qj.CurStreet);
  ShowField(cxNrDom, gus.GusHouseNo, comparing && gus.GusHouseNo != qj.CurHouseNo);
  ShowField(cxNrLok, gus.GusFlatNo, comparing && gus.GusFlatNo != qj.CurFlatNo);
  cxLabel2->setText(qs(text::upperPl(gus.GusKind)));
  ShowField(cxWojew, gus.GusProvince, false);
  ShowField(cxPowiat, gus.GusDistrict, false);
  ShowField(cxGmina, gus.GusCommune, false);
}

void TQjGUSO::cxOKBtnClick() { setModalResult(ui::mrOk); }

void TQjGUSO::CancelBtnClick() { setModalResult(ui::mrCancel); }

bool TQjGUSO::cxNIPKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool enterOrDown = ui::isEnterKey(key) || key == Qt::Key_Down;
  if (!enterOrDown || (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  // A failed look-up has nothing to hand over.
  if (cxOKBtn->isEnabled()) cxOKBtnClick();
  return true;
}

void TQjGUSO::FormClose() { qj.DialogAccepted = accepted(); }
