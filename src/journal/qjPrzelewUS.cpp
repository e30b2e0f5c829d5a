// The tax-office payment of a partner's income-tax advance.
#include "qjPrzelewUS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <cstddef>
#include <string>

#include "ParDllUi.h"
#include "ReportPreview.h"
#include "TransferPrintouts.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "text/polish.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// What this window says when the parameter file is missing: the common text with a blank before and after.
constexpr const char* MissingParDllText = " Nie znaleziono zbioru Par_dll.XML ";

// Prepares and prints a tax payment form from a working record, dxMemPrzel, that FormCreate fills
// from the parameter file and from values in the shared qj state. The boxes edit that record
// through dsPrzel, while the payment kind lives only in the radio group. On printing, the record
// is posted first, then the list texts and payment marks are copied into members, and the preview
// draws on both. The qj values must therefore be set before the window is created.
ui::DBListCombo* List(QWidget* parent, const char* name, ui::DataSource& source, const char* field,
                      const QStringList& items) {
  auto* c = new ui::DBListCombo(parent);
  c->setObjectName(name);
  c->addItems(items);
  c->setDataSource(&source);
  c->setDataField(field);
  return c;
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setBuddy(buddy);
  return l;
}

// The items of a list, from the texts of the form.
template <std::size_t N>
QStringList Items(const std::array<const char*, N>& texts) {
  QStringList items;
  for (const char* item : texts) items << qs(item);
  return items;
}

// The twelve months, each as `text` gives it.
QStringList MonthItems(std::string (*text)(int month)) {
  QStringList items;
  // Months are added in calendar order, so an item's index is the month less one; FormCreate
  // relies on this when it selects the month.
  for (int m = 1; m <= 12; ++m) items << qs(text(m));
  return items;
}

}  // namespace

TOPrzelUSH::TOPrzelUSH(QWidget* owner) : ModalForm("TOPrzelUSH", owner) {
  setWindowTitle(TaxTransferDesignCaption);
  // The order matters: placeControls puts both the fields and the two buttons into the layout, and
  // setUpKeys names the fields and the print button, so all of them must exist by then.
  createFields();
  DrukujBtn = new QPushButton("&Drukuj", this);
  DrukujBtn->setObjectName("DrukujBtn");
  Anuluj = new QPushButton("&Zakończ", this);
  Anuluj->setObjectName("Anuluj");
  placeControls();

  onClick(DrukujBtn, [this] { DrukujBtnClick(); });
  setButtonResult(Anuluj, ui::mrCancel);
  setCancelButton(Anuluj);
  cxRadioGroup1->setOnChange([this] { cxRadioGroup1PropertiesChange(); });
  setUpKeys();
}

void TOPrzelUSH::createFields() {
  cxEditANAZWA = ui::bindEditor(new ui::DBEdit(this), "cxEditANAZWA", dsPrzel, "NAZWAURZSK", 50);
  cxEditAADRES = ui::bindEditor(new ui::DBEdit(this), "cxEditAADRES", dsPrzel, "ADRESURZSK", 50);
  cxEditARACH = ui::bindEditor(new ui::DBMaskEdit(BankAccountMask, this), "cxEditARACH", dsPrzel, "RACHURZSK", 34);
  // This group is not bound to the record; its choice reaches the printout through
  // TaxPaymentMarks. The item texts "W" and "P" are compared literally elsewhere in this class, so
  // they cannot be changed here alone.
  cxRadioGroup1 = new ui::RadioGroup("4. Wpłata/Przelew", {"W", "P"}, this);
  cxRadioGroup1->setObjectName("cxRadioGroup1");
  cxEditKWOTA = ui::bindEditor(new ui::DBEdit(this), "cxEditKWOTA", dsPrzel, "KWOTARZEL", 16);
  cxEditKWOTA->setKeyFilter(ui::KeyFilter::AmountNonNegative);
  cxEditKWOTA->setAlignment(Qt::AlignRight);
  cxEditRACHZLEC = ui::bindEditor(new ui::DBMaskEdit(BankAccountMask, this), "cxEditRACHZLEC", dsPrzel, "RACHZLEC", 34);
  cxEditNAZWAZLEC = ui::bindEditor(new ui::DBEdit(this), "cxEditNAZWAZLEC", dsPrzel, "NAZWAZLEC", 50);
  cxEditADRESZLEC = ui::bindEditor(new ui::DBEdit(this), "cxEditADRESZLEC", dsPrzel, "ADRESZLEC", 50);
  cxEditNIPZLEC = ui::bindEditor(new ui::DBEdit(this), "cxEditNIPZLEC", dsPrzel, "NIPZLEC", 16);
  cxEditNIPZLEC->setKeyFilter(ui::KeyFilter::DigitsDash);
  cxDBComboBox1 = List(this, "cxDBComboBox1", dsPrzel, "TYPIDENT", Items(IdentifierTypes));
  cxEditROK = ui::bindEditor(new ui::DBEdit(this), "cxEditROK", dsPrzel, "ROK", 4);
  cxEditROK->setKeyFilter(ui::KeyFilter::Digits);
  cxDBComboBox2 = List(this, "cxDBComboBox2", dsPrzel, "TYPOKRESU", Items(PeriodTypes));
  cxDBComboBox3 = List(this, "cxDBComboBox3", dsPrzel, "MIES", MonthItems(PeriodMonthItem));
  // Shown and stored texts are paired by position, so both lists must have the same length and
  // order: the third item shows March and stores "03".
  cxDBComboBox3->setValues(MonthItems(MonthTwoDigits));  // a chosen month is stored as its two digits
  cxEditSYMBFORM = ui::bindEditor(new ui::DBEdit(this), "cxEditSYMBFORM", dsPrzel, "SYMBFORM", 10);
  cxEditOPISPRZEL = ui::bindEditor(new ui::DBEdit(this), "cxEditOPISPRZEL", dsPrzel, "OPISPRZEL", 50);
}

void TOPrzelUSH::placeControls() {
  auto* grid = new QGridLayout;
  int row = 0;
  // A numbered box: its caption, then its control over the other five columns.
  const auto add = [&](const char* caption, QWidget* control) {
    grid->addWidget(Caption(this, caption, control), row, 0);
    grid->addWidget(control, row, 1, 1, 5);
    ++row;
  };
  add("1. Nazwa organu podatkowego", cxEditANAZWA);
  add("2. Adres organu podatkowego", cxEditAADRES);
  add("3. Numer rachunku bankowego organu podatkowego", cxEditARACH);
  // The group carries its own title, so it bypasses the helper and advances the row itself.
  grid->addWidget(cxRadioGroup1, row++, 0, 1, 2);
  add("5. Kwota", cxEditKWOTA);
  add("6. Numer rachunku bankowego zleceniodawcy ( polecenie przelewu )  ", cxEditRACHZLEC);
  add("7-8. Nazwa i adres zleceniodawcy", cxEditNAZWAZLEC);
  // The address shares the "7-8" caption of the row above, so it starts in column 1 and leaves
  // column 0 blank.
  grid->addWidget(cxEditADRESZLEC, row++, 1, 1, 5);
  add("9. NIP lub identyfikator uzupełniający     ", cxEditNIPZLEC);
  add("10. Typ identyfikatora", cxDBComboBox1);
  // Three caption and control pairs share this row, filling columns 0 to 5; the row advances only
  // after the last pair.
  grid->addWidget(Caption(this, "11. Okres (rok)    ", cxEditROK), row, 0);
  grid->addWidget(cxEditROK, row, 1);
  grid->addWidget(Caption(this, "Typ okresu    ", cxDBComboBox2), row, 2, Qt::AlignRight);
  grid->addWidget(cxDBComboBox2, row, 3);
  grid->addWidget(Caption(this, " Nr okresu", cxDBComboBox3), row, 4, Qt::AlignRight);
  grid->addWidget(cxDBComboBox3, row, 5);
  ++row;
  add("12. Symbol formularza", cxEditSYMBFORM);
  // This caption is too long for the first column, so it spans all six and its edit takes the next
  // row at full width.
  grid->addWidget(Caption(this,
                          "13. Identyfikacja zobowiązania ( rodzaj dokumentu np.decyzja, tytuł wykonawczy, "
                          "postanowienie )",
                          cxEditOPISPRZEL),
                  row++, 0, 1, 6);
  grid->addWidget(cxEditOPISPRZEL, row++, 0, 1, 6);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(DrukujBtn);
  buttons->addWidget(Anuluj);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TOPrzelUSH::setUpKeys() {
  // cxEditANAZWAKeyDown and cxDBComboBox1..3KeyDown: Enter and Down as Tab, Up back, in one order; the lists
  // give their Up and Down to it too (they choose with the mouse or Alt+Down); a disabled payer account is
  // passed over.
  keys_ = new ui::KeyNavigation(this);
  // The radio group and the closing button are left out of this order, so Enter goes from the
  // payee account straight to the amount.
  keys_->setOrder({cxEditANAZWA, cxEditAADRES, cxEditARACH, cxEditKWOTA, cxEditRACHZLEC, cxEditNAZWAZLEC,
                   cxEditADRESZLEC, cxEditNIPZLEC, cxDBComboBox1, cxEditROK, cxDBComboBox2, cxDBComboBox3,
                   cxEditSYMBFORM, cxEditOPISPRZEL, DrukujBtn});
  for (QWidget* list : {static_cast<QWidget*>(cxDBComboBox1), static_cast<QWidget*>(cxDBComboBox2),
                        static_cast<QWidget*>(cxDBComboBox3)})
    keys_->setKeys(list, ui::KeyNavigation::AllKeys);
}

void TOPrzelUSH::FormCreate() {
  if (!OpenParDll(cdsDll, MissingParDllText)) {
    // The result set here keeps ShowTOPrzelUSH from showing the window; the early return also
    // leaves dxMemPrzel unfilled.
    setModalResult(ui::mrCancel);
    return;
  }
  const db::Value nrmc = cdsDll.field("NRMC");
  // A null month becomes 0, which the range check below treats like any other number outside 1 to
  // 12.
  const int month = nrmc.isNull() ? 0 : static_cast<int>(nrmc.asInteger());
  cxRadioGroup1->setItemIndex(1);  // "P"
  cxDBComboBox1->setCurrentIndex(0);
  cxDBComboBox2->setCurrentIndex(0);
  // Month 3 selects index 2; 0 or 13 gives -1, which leaves the list with nothing chosen instead
  // of a wrong month.
  cxDBComboBox3->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
  // Replaces the design caption from the constructor with the one for the current print code.
  setWindowTitle(qs(TaxTransferCaption(qj.PrintCode)));
  // The working record is filled before the refresh, so that the bound boxes show its values;
  // later edits go to dxMemPrzel and leave cdsDll as it was loaded.
  FillTaxTransferRecord(dxMemPrzel, cdsDll, TaxTransferSource{qj.PrintCode, qj.TransferAmount, qj.YearText});
  dsPrzel.refreshControls();
}

void TOPrzelUSH::FormClose() {
  dxMemPrzel.close();
  cdsDll.close();
}

// Switching to "W" only disables the payer account; its text stays in the box and in the record,
// and is there again after switching back to "P".
void TOPrzelUSH::cxRadioGroup1PropertiesChange() { cxEditRACHZLEC->setEnabled(cxRadioGroup1->itemText() == "P"); }

// Answers from the copies made by DrukujBtnClick, not from the controls, so those members must be
// set before the preview starts. Names match in any case, and an unknown one gives an empty
// result.
std::optional<report::Value> TOPrzelUSH::frxRepPrzelewUSGetValue(std::string_view name) const {
  const auto is = [&](const char* n) { return text::equalNoCase(name, n); };
  if (is("TypIdent")) return report::Value(ui::utf8(typIdent_));
  if (is("TypOkres")) return report::Value(ui::utf8(typOkres_));
  if (is("PrzelewPar")) return report::Value(marks_.PrzelewPar);
  if (is("WplataPar")) return report::Value(marks_.WplataPar);
  if (is("BankSlowniePar")) return report::Value(marks_.BankSlowniePar);
  return std::nullopt;
}

void TOPrzelUSH::DrukujBtnClick() {
  // Pending edits first: the printout shows what the boxes show.
  if (!dsPrzel.post()) return;
  const bool transfer = cxRadioGroup1->itemText() == "P";
  const db::Value amount = dxMemPrzel.field("KWOTARZEL");
  // The account is passed along even for a "W" payment, with the transfer flag telling the two
  // kinds apart; a null amount counts as 0.
  marks_ = TaxPaymentMarks(transfer, dxMemPrzel.field("RACHZLEC").asString(), amount.isNull() ? 0 : amount.asFloat());
  // The texts are taken as displayed in the lists, which need not be what the record stores.
  typIdent_ = cxDBComboBox1->currentText();
  typOkres_ = cxDBComboBox2->currentText();

  report::Report printout = frxRepPrzelewUS();
  report::DatasetSource frxDBPrzelVT(dxMemPrzel);
  // The record's fields reach the report through this source, while the value handler below adds
  // the list texts and marks that are not in the record.
  printout.bind("frxDBPrzelVT", frxDBPrzelVT);
  printout.onGetValue([this](std::string_view name) { return frxRepPrzelewUSGetValue(name); });
  PreviewReport(printout, this);
}

void ShowTOPrzelUSH(QWidget* owner) {
  auto form = ui::create<TOPrzelUSH>(owner);
  // A result already set means FormCreate found no parameter file, so the window is released
  // without being shown.
  if (form->modalResult() != ui::mrNone) return;
  ui::host().showModal(*form);
}
