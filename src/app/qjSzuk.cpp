// The one-line text input.
#include "qjSzuk.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "qjTyp.h"
#include "ui/host.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Room a title bar takes beside its caption: the window's icon on the left, its buttons on the right.
constexpr int TitleBarButtonsWidth = 136;

}  // namespace

// Modes 1 and 3 give the same filter, so swapping one for the other changes nothing in the edit. A
// number without a case, such as 7, is accepted and leaves typing unfiltered.
ui::KeyFilter AskTextKeyFilter(int mode) {
  switch (mode) {
    case 1:
    case 3: return ui::KeyFilter::CommaToDot;
    case 2: return ui::KeyFilter::CommaToDotUpper;
    case 4: return ui::KeyFilter::LettersDigitsUpper;
    case 5: return ui::KeyFilter::LettersDigitsDashUpper;
    default: return ui::KeyFilter::None;
  }
}

TOSzukH::TOSzukH(QWidget* owner) : ModalForm("TOSzukH", owner) {
  setWindowTitle("Szukaj");
  hideCloseButton();

  cxLabel1 = new QLabel(this);
  cxLabel1->setObjectName("cxLabel1");
  cxEdit1 = new ui::Edit(this);
  cxEdit1->setObjectName("cxEdit1");
  cxEdit1->setMinimumWidth(260);
  cxLabel1->setBuddy(cxEdit1);
  OKBtn = new QPushButton("&Zapisz    ", this);
  OKBtn->setObjectName("OKBtn");
  CancelBtn = new QPushButton("&Anuluj     ", this);
  CancelBtn->setObjectName("CancelBtn");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cxLabel1);
  layout->addWidget(cxEdit1);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The window follows its layout's size hint, so the label width from fitCaption and the edit
  // width from AskText also set the window's width, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setButtonResult(OKBtn, ui::mrOk);
  onClick(
      CancelBtn, [this] { CancelBtnClick(); }, ui::mrCancel);
  setDefaultButton(OKBtn);
  setCancelButton(CancelBtn);
  cxEdit1->setFocus();
}

void TOSzukH::setKeyMode(int mode) { cxEdit1->setKeyFilter(AskTextKeyFilter(mode)); }

void TOSzukH::fitCaption() {
  // The title bar draws the caption in bold.
  QFont bold = font();
  bold.setBold(true);
  // With a bold caption of 200 pixels the window needs 200 + 136 = 336; with side margins of 9
  // each, the label gets a minimum width of 318.
  const int caption = QFontMetrics(bold).horizontalAdvance(windowTitle()) + TitleBarButtonsWidth;
  const QMargins margins = layout()->contentsMargins();
  cxLabel1->setMinimumWidth(std::max(0, caption - margins.left() - margins.right()));
}

// FormClose copies the edit whatever the result, so this clearing is what leaves InputText empty
// after a cancel.
void TOSzukH::CancelBtnClick() { cxEdit1->clear(); }

void TOSzukH::FormClose() {
  qj.DialogAccepted = accepted();
  qj.InputText = cxEdit1->text().toStdString();
}

void AskText(int mode, std::string_view caption, std::string_view label, int width, int maxLength,
             std::string_view initial) {
  auto form = ui::create<TOSzukH>();
  form->setWindowTitle(qs(caption));
  // fitCaption measures windowTitle(), so the caption has to be set first; otherwise the width
  // would be fitted to "Szukaj".
  form->fitCaption();
  form->setKeyMode(mode);
  form->cxLabel1->setText(qs(label));
  form->cxEdit1->setMaxChars(maxLength);
  // A width of 0 keeps the 260 pixel minimum set in the constructor.
  if (width > 0) form->cxEdit1->setFixedWidth(width);
  form->cxEdit1->setText(qs(initial));
  ui::host().showModal(*form);
}
