// The transfer order to a contractor.
#include "qjPrzelew.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <vector>
#include <QVBoxLayout>

#include "ParDllUi.h"
#include "ReportPreview.h"
#include "TransferForms.h"
#include "TransferPrintouts.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/qtext.h"

// Lets the user complete one transfer record on screen and print it. The edits are bound through
// dsDll to cdsDll, which FormCreate loads, DrukujBtnClick updates from the screen and the
// printout's value handler reads, so the dataset is the single store between screen and paper. The
// constructor only builds and binds the controls; the record is opened later, which is why
// FormCreate has to refresh them.
TOPrzelNewH::TOPrzelNewH(QWidget* owner) : ModalForm("TOPrzelNewH", owner) {
  setWindowTitle("Polecenie przelewu");

  GroupOdbiorca = new ui::LayoutGroup("Dane odbiorcy", this);
  GroupOdbiorca->setObjectName("GroupOdbiorca");
  cxEditANAZWA = ui::bindEditor(new ui::DBEdit(this), "cxEditANAZWA", dsDll, "NAZWAODB", 50);
  cxEditAADRES = ui::bindEditor(new ui::DBEdit(this), "cxEditAADRES", dsDll, "ADRESODB", 50);
  cxEditARACH = ui::bindEditor(new ui::DBMaskEdit(BankAccountMask, this), "cxEditARACH", dsDll, "RACHODB", 34);
  cxEditAKWOTA = ui::bindEditor(new ui::DBEdit(this), "cxEditAKWOTA", dsDll, "KWOTA", 16);
  cxEditAKWOTA->setAlignment(Qt::AlignRight);
  cxEditAKWOTA->setKeyFilter(ui::KeyFilter::AmountNonNegative);
  std::vector<ui::LayoutItem*> items = {GroupOdbiorca->addItem("LayItemANAZWA", "Nazwa odbiorcy", cxEditANAZWA),
                                        GroupOdbiorca->addItem("LayItemAADRES", "Adres odbiorcy", cxEditAADRES),
                                        GroupOdbiorca->addItem("LayItemARACH", "Nr rachunku odbiorcy", cxEditARACH),
                                        GroupOdbiorca->addItem("LayItemAKWOTA", "Kwota PLN", cxEditAKWOTA)};

  GroupZleceniodawca = new ui::LayoutGroup("Dane zleceniodawcy", this);
  GroupZleceniodawca->setObjectName("GroupZleceniodawca");
  cxEditURACH = ui::bindEditor(new ui::DBMaskEdit(BankAccountMask, this), "cxEditURACH", dsDll, "RACHUNU", 34);
  cxEditUNAZWA = ui::bindEditor(new ui::DBEdit(this), "cxEditUNAZWA", dsDll, "NAZWAU", 50);
  cxEditUADRES = ui::bindEditor(new ui::DBEdit(this), "cxEditUADRES", dsDll, "ADRESU", 50);
  cxEditTYTULEM = ui::bindEditor(new ui::DBEdit(this), "cxEditTYTULEM", dsDll, "TYTULEM", 50);
  cxEditTYTULEMCD = ui::bindEditor(new ui::DBEdit(this), "cxEditTYTULEMCD", dsDll, "TYTULEMCD", 50);
  cxEditTYTULEM->setMaxChars(50);
  cxEditTYTULEMCD->setMaxChars(50);
  items.push_back(GroupZleceniodawca->addItem("LayItemURACH", "Nr rachunku zleceniodawcy", cxEditURACH));
  items.push_back(GroupZleceniodawca->addItem("LayItemUNAZWA", "Nazwa zleceniodawcy", cxEditUNAZWA));
  items.push_back(GroupZleceniodawca->addItem("LayItemUADRES", "Adres zleceniodawcy", cxEditUADRES));
  items.push_back(GroupZleceniodawca->addItem("LayItemTYTULEM", "Tytułem", cxEditTYTULEM));
  // The second title line has no caption of its own, but it joins the list so that its edit starts
  // in the same column as the others.
  items.push_back(GroupZleceniodawca->addItem("LayItemTYTULEMCD", "", cxEditTYTULEMCD));
  // The captions of both groups line up.
  int captionWidth = 0;
  // Two passes are needed, since the widest caption is known only after all nine are measured:
  // widths of 80, 130 and 95 would all become 130.
  for (auto* item : items) captionWidth = std::max(captionWidth, item->label()->sizeHint().width());
  for (auto* item : items) item->setCaptionWidth(captionWidth);

  DrukujBtn = new QPushButton("&Drukuj", this);
  DrukujBtn->setObjectName("DrukujBtn");
  Anuluj = new QPushButton("&Zakończ", this);
  Anuluj->setObjectName("Anuluj");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(DrukujBtn);
  buttons->addWidget(Anuluj);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupOdbiorca);
  layout->addWidget(GroupZleceniodawca);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  // The window keeps to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  onClick(DrukujBtn, [this] { DrukujBtnClick(); });
  setButtonResult(Anuluj, ui::mrCancel);
  setCancelButton(Anuluj);

  // cxEditANAZWAKeyDown: Enter and Down as Tab, Up back, in the order of the nine edits; after the last edit
  // Enter goes on to "&Drukuj".
  keys_ = new ui::KeyNavigation(this);
  // The key order ends at the print button, while the Tab chain below goes one step further, to
  // the closing button. A new edit has to be added to both lists.
  keys_->setOrder({cxEditANAZWA, cxEditAADRES, cxEditARACH, cxEditAKWOTA, cxEditURACH, cxEditUNAZWA, cxEditUADRES,
                   cxEditTYTULEM, cxEditTYTULEMCD, DrukujBtn});
  ui::setTabChain({cxEditANAZWA, cxEditAADRES, cxEditARACH, cxEditAKWOTA, cxEditURACH, cxEditUNAZWA, cxEditUADRES,
                   cxEditTYTULEM, cxEditTYTULEMCD, DrukujBtn, Anuluj});
}

void TOPrzelNewH::FormCreate() {
  // The record the contractor register wrote; without it the program ends.
  if (!OpenParDll(cdsDll)) {
    // Setting a result before the window is shown is the signal ShowTOPrzelNewH tests; the return
    // leaves the controls unrefreshed, as there is no record to show.
    setModalResult(ui::mrCancel);
    return;
  }
  dsDll.refreshControls();
}

void TOPrzelNewH::FormShow() { cxEditANAZWA->setFocus(Qt::OtherFocusReason); }

void TOPrzelNewH::FormClose() { cdsDll.close(); }

std::optional<report::Value> TOPrzelNewH::frxReportPrzelewNGetValue(std::string_view name) const {
  // A name TransferOrderValue does not know gives an empty result rather than an empty text, so
  // the report can tell "not mine" from "blank".
  const std::optional<std::string> v = TransferOrderValue(cdsDll, name);
  if (!v) return std::nullopt;
  return report::Value(*v);
}

// Printing leaves the window open, so the user can correct the record and print again; a refused
// update ends the click without a preview.
void TOPrzelNewH::DrukujBtnClick() {
  // What is typed in the edit that has the focus is part of the order.
  if (!dsDll.updateRecord()) return;
  report::Report printout = frxReportPrzelewN();
  // The handler captures this window and reads cdsDll when it is called, so it needs the form
  // alive and its dataset open.
  printout.onGetValue([this](std::string_view name) { return frxReportPrzelewNGetValue(name); });
  // The order's preview prints, zooms, finds, sets the page up and exports; it has no tools.
  PreviewReport(printout, this, PreviewFeatures{.tools = false});
}

void ShowTOPrzelNewH(QWidget* owner) {
  auto form = ui::create<TOPrzelNewH>(owner);
  // Any result other than mrNone here was set during creation, so showing the form would present
  // an order without data.
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
