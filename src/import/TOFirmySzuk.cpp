// The contractor picker of the bank-statement conversion.
#include "TOFirmySzuk.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "BankConversion.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"
#include "ui/skin.h"

using ui::qs;
using ui::utf8;

namespace {

// The fields the search box looks in.
const std::vector<std::string>& SearchFieldsOfPicker() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // PRZELNAZ1 and PRZELNAZ2 are the columns captioned "Kontakt" and "e-mail", which the tooltip of
  // the search box promises.
  static const std::vector<std::string> fields = {"NAZWASKR", "NAZWA1",    "SYMBOLKL", "NIP",
                                                  "MIASTO",   "PRZELNAZ1", "PRZELNAZ2"};
  return fields;
}

// The register's columns: field, caption, width.
struct RegisterColumn {
  const char* field;
  const char* caption;
  int width;
};
// The order here is the order of the grid columns from left to right. The texts stay plain
// character pointers so that the table can be constexpr; buildGrid converts the captions.
constexpr RegisterColumn RegisterColumns[] = {{"SYMBOLKL", "Symbol", 100},
                                              {"NAZWASKR", "Nazwa skrócona", 200},
                                              {"PRZELRACH", "Rachunek bankowy", 250},
                                              {"KONTOFIRM", "Konto dostawcy", 110},
                                              {"KONTODBIO", "Konto odbiorcy", 110},
                                              {"NIP", "NIP", 100},
                                              {"KOD", "Kod poczt.", 60},
                                              {"MIASTO", "Miejscowość", 130},
                                              {"ULICA", "Ulica", 130},
                                              {"NRDOM", "Nr domu", 50},
                                              {"NRLOK", "Nr lok.", 50},
                                              {"NAZWA1", "Nazwa pełna", 250},
                                              {"OSTDATA", "Ost.data", 80},
                                              {"PRZELNAZ1", "Kontakt", 150},
                                              {"PRZELNAZ2", "e-mail", 150},
                                              {"DOPISEK", "Domyślny opis", 200}};

QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// Disabled, so the box shows its value but takes neither focus nor input.
ui::Edit* ShownBox(QWidget* parent, const char* name) {
  auto* e = new ui::Edit(parent);
  e->setObjectName(name);
  e->setEnabled(false);
  return e;
}

// Gives an empty text for a closed or empty register as well as for an empty field. A caller that
// must know whether a contractor is chosen has to look at the grid row first, as Pick does.
std::string CurrentField(const char* field) {
  db::Dataset& contractors = DM->cdsKlienciT;
  return contractors.isOpen() && !contractors.isEmpty() ? contractors.field(field).asString() : std::string();
}

}  // namespace

// The build methods and the two buttons come first, because layOut and connectHandlers use the
// widgets they create. The statement data is filled in later, by FormShow.
TOFirmySzuk::TOFirmySzuk(QWidget* owner) : ui::ModalForm("TOFirmySzuk", owner) {
  setWindowTitle(qs("Szukaj kontrahentów"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  resize(1150, 660);

  // The company, then what the statement says of the item.
  cxLabelFirma = Label(this, "cxLabelFirma");
  QFont bold = cxLabelFirma->font();
  bold.setBold(true);
  cxLabelFirma->setFont(bold);
  cxLabelAdres = Label(this, "cxLabelAdres");
  QGroupBox* item = buildItemGroup(bold);
  buildSearch();
  buildGrid();
  ZapisDow = ui::button(this, "ZapisDow", "&Zapisz",
                        "Zapisz zmiany :  rachunek, konto dostawcy, konto odbiorcy /  zamknij  formularz", false);
  AnulujBtn = ui::button(this, "AnulujBtn", "&Anuluj", "Zakończ procedurę - anuluj wprowadzanie zmian", false);
  layOut(item);
  connectHandlers();
}

// The group box is returned and not kept as a member; the constructor passes it on to layOut. Its
// labels and boxes are members, since FormShow sets their texts.
QGroupBox* TOFirmySzuk::buildItemGroup(const QFont& bold) {
  auto* item = new QGroupBox(qs("Informacje z przelewu"), this);
  item->setObjectName("GroupPrzelew");
  cxLabelOpis1 = Label(item, "cxLabelOpis1");
  cxLabelOpis2 = Label(item, "cxLabelOpis2");
  cxLabelOpis3 = Label(item, "cxLabelOpis3");
  cxKwota = ShownBox(item, "cxKwota");
  cxKwota->setAlignment(Qt::AlignRight);
  cxKwota->setMaximumWidth(200);
  cxLabelRachunek = Label(item, "cxLabelRachunek", qs("Na rachunek"));
  cxRachunek = ShownBox(item, "cxRachunek");
  // Room for 36 digits in the current font and 16 pixels more: with zeros 8 pixels wide, 36 * 8 +
  // 16 = 304.
  cxRachunek->setMinimumWidth(cxRachunek->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('0'))) + 16);
  cxLabelStrona = Label(item, "cxLabelStrona");
  cxLabelStrona->setFont(bold);
  auto* itemLayout = new QGridLayout(item);
  itemLayout->addWidget(cxLabelOpis1, 0, 0, 1, 4);
  itemLayout->addWidget(cxLabelOpis2, 1, 0, 1, 4);
  itemLayout->addWidget(cxLabelOpis3, 2, 0, 1, 4);
  itemLayout->addWidget(Label(item, "cxLabelKwota", qs("Kwota przelewu")), 3, 0);
  itemLayout->addWidget(cxKwota, 3, 1);
  itemLayout->addWidget(cxLabelStrona, 3, 2);
  itemLayout->addWidget(cxLabelRachunek, 4, 0);
  itemLayout->addWidget(cxRachunek, 4, 1, 1, 2);
  // The empty last column takes the spare width, so the boxes and the side label stay together on
  // the left.
  itemLayout->setColumnStretch(3, 1);
  return item;
}

void TOFirmySzuk::buildSearch() {
  cxLabelSzukaj = Label(this, "cxLabelSzukaj", qs("&Szukaj ..."));
  edtSzukaj = new ui::Edit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setMaximumWidth(240);
  edtSzukaj->setPlaceholderText(qs(SearchPrompt));
  edtSzukaj->setToolTip(qs("Szukaj :  Symbol , Nazwa, NIP, Miasto kontrahenta, Kontakt, E-mail"));
  // The buddy makes the "&S" of the label a shortcut that moves the focus into the search box.
  cxLabelSzukaj->setBuddy(edtSzukaj);
  cxLabelInfo = Label(this, "cxLabelInfo",
                      qs("Na podstawie informacji z przelewu odszukaj kontrahenta. Ustaw się na wyszukanej pozycji w "
                         "tabeli niżej i zapisz dane lub anuluj ."));
  cxLabelInfo->setWordWrap(true);
}

void TOFirmySzuk::buildGrid() {
  gvKontrahenci = new ui::DataGrid(this);
  gvKontrahenci->setObjectName("gvKontrahenci");
  gvKontrahenci->view()->setObjectName("gvKontrahenciView");
  gvKontrahenci->setReadOnly(true);
  gvKontrahenci->setNavigatorVisible(true);
  gvKontrahenci->setEmptyText(qs(ui::DataGrid::EmptyText));
  gvKontrahenci->setGroupByBoxVisible(true);
  gvKontrahenci->setColumnChooser(true);
  gvKontrahenci->setIncrementalSearchField("NAZWASKR");
  std::vector<ui::GridColumn> columns;
  for (const RegisterColumn& c : RegisterColumns) columns.emplace_back(c.field, qs(c.caption), c.width);
  gvKontrahenci->setColumns(std::move(columns));
  // The grid works on the shared register itself, not on a copy, which is why CurrentField can
  // read the chosen contractor from the dataset.
  gvKontrahenci->setDataset(&DM->cdsKlienciT);
  // Listed by symbol from the first opening on, whatever order another window left the register in (by name after
  // an import, by NIP after a shared NIP was saved); the register itself keeps its order.
  gvKontrahenci->setSortColumn("SYMBOLKL");
}

void TOFirmySzuk::layOut(QGroupBox* item) {
  auto* search = new QHBoxLayout;
  search->addWidget(cxLabelSzukaj);
  search->addWidget(edtSzukaj);
  search->addWidget(cxLabelInfo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ZapisDow);
  buttons->addWidget(AnulujBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cxLabelFirma);
  layout->addWidget(cxLabelAdres);
  layout->addWidget(item);
  layout->addLayout(search);
  // The stretch gives the spare height of the window to the grid.
  layout->addWidget(gvKontrahenci, 1);
  layout->addLayout(buttons);
}

void TOFirmySzuk::connectHandlers() {
  onClick(ZapisDow, [this] { ZapisDowClick(); });
  onClick(
      AnulujBtn, [this] { AnulujBtnClick(); }, ui::mrCancel);
  setCancelButton(AnulujBtn);
  connect(gvKontrahenci, &ui::DataGrid::openRequested, this, ui::guard([this] { gvKontrahenciDblClick(); }));
  connect(gvKontrahenci, &ui::DataGrid::chooseRequested, this, ui::guard([this] { gvKontrahenciDblClick(); }));
  // The search box has no handlers of its own connected here; its focus and key events reach the
  // edtSzukaj methods through eventFilter.
  edtSzukaj->installEventFilter(this);
}

// Shows the statement item that the caller left in qj and prepares the result. DialogAccepted is
// reset here, so an answer from an earlier opening cannot count as a choice.
void TOFirmySzuk::FormShow() {
  cxLabelFirma->setText(qs(qj.CompanyName1));
  cxLabelAdres->setText(qs(qj.CompanyAddress));
  cxLabelOpis1->setText(qs(qj.StatementLineDesc1));
  cxLabelOpis2->setText(qs(qj.StatementLineDesc2));
  cxLabelOpis3->setText(qs(qj.StatementLineDesc3));
  // An item without an amount shows neither the amount nor a side.
  const QString amount = qs(qj.InputText).trimmed();
  cxKwota->setText(amount.isEmpty() ? QString() : amount + qs(" PLN"));
  cxRachunek->setText(qs(qj.PartnerBankAccount));
  const bool paidOut = qj.EntrySideFlag == 0;
  // Flag 0 means paid out and 1 received; another value leaves the side open. An amount of 120.00
  // with flag 1 shows "120.00 PLN", "Z rachunku" and the received text. With flag 5 the amount
  // stays, but the label is the plain "Rachunek" and no side appears. An empty amount hides the
  // side whatever the flag is.
  const bool sideKnown = !amount.isEmpty() && (qj.EntrySideFlag == 0 || qj.EntrySideFlag == 1);
  cxLabelRachunek->setText(qs(!sideKnown ? "Rachunek" : paidOut ? "Na rachunek" : "Z rachunku"));
  cxLabelStrona->setText(sideKnown ? qs(paidOut ? PaidOutText : ReceivedText) : QString());
  ui::setAlertText(*cxLabelStrona, paidOut);
  // Nothing is handed back until a contractor is picked here.
  qj.DialogAccepted = false;
  // The grid starts on the contractor the item names (by name or bank account), when it names one. An item that
  // names none (a salary, a bank fee) starts on no row: Enter alone picks nothing, the user looks the contractor
  // up or cancels.
  db::Dataset& contractors = DM->cdsKlienciT;
  const std::optional<std::string> named = imports::ContractorNamedByItem(
      contractors, {qj.StatementLineDesc1, qj.StatementLineDesc2, qj.StatementLineDesc3}, qj.PartnerBankAccount);
  // The register keeps a current record even when the item names nobody, and CurrentField would
  // read it. Clearing the grid's current index is what lets Pick notice that no row was chosen. A
  // named symbol that the register does not find is treated the same way.
  if (!named || !contractors.locate("SYMBOLKL", db::Value(*named))) gvKontrahenci->view()->setCurrentIndex({});
  gvKontrahenci->setFocus();
}

// Entering the box starts a new search: the prompt or notice text goes and the whole register
// comes back. edtSzukajKeyDown calls it too, after a search without results.
void TOFirmySzuk::edtSzukajEnter() {
  edtSzukaj->clear();
  if (gvKontrahenci->viewFilterActive()) ClearGridFilter(*gvKontrahenci);
}

void TOFirmySzuk::edtSzukajKeyUp() {
  // Works on key release, when the box already holds the typed character. The cursor position goes
  // along with the text, so SearchTextOf decides what counts as the search term; an empty term
  // removes the filter.
  const std::string wanted = SearchTextOf(utf8(edtSzukaj->text()), edtSzukaj->cursorPosition());
  if (!wanted.empty()) gvKontrahenci->setViewFilter(SearchFieldsOfPicker(), qs(wanted));
  else if (gvKontrahenci->viewFilterActive()) ClearGridFilter(*gvKontrahenci);
}

// The result says whether the key is used up; eventFilter then keeps it from the box and the
// window. Escape therefore clears the search without cancelling the window, and Delete clears the
// whole text, not one character.
bool TOFirmySzuk::edtSzukajKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    return true;
  }
  if (key == Qt::Key_Delete) {
    edtSzukaj->clear();
    return true;
  }
  if (ui::isEnterKey(key)) {
    if (gvKontrahenci->recordCount() == 0) edtSzukajEnter();  // nothing found: the whole register again
    else gvKontrahenci->setFocus();
    return true;
  }
  return false;
}

void TOFirmySzuk::edtSzukajExit() {
  // The filter stays on when the user moves to the grid, and a notice takes the place of the
  // search text. The notice starts no search, because filtering hangs on key releases, and
  // edtSzukajEnter clears it on return.
  if (gvKontrahenci->viewFilterActive()) edtSzukaj->setText(qs(SearchFilterActiveText));
  else edtSzukaj->clear();
}

// Settles whether the current row is accepted and sets DialogAccepted on every path, so no old
// value survives. It writes nothing to the register. Returning true does not always mean the
// window closes: that depends on whether the contractor already has an account.
bool TOFirmySzuk::Pick() {
  if (gvKontrahenci->currentRow() < 0) {
    // No row chosen: nothing is picked, and the user is told what to do first.
    qj.DialogAccepted = false;
    ShowWarning(imports::ConversionTexts::NoContractorChosenCaption, imports::ConversionTexts::NoContractorChosenText);
    gvKontrahenci->setFocus();
    return false;
  }
  const std::string account = CurrentField("PRZELRACH");
  // With no stored account there is nothing to overwrite and no question. From the grid the window
  // stays open with the focus on the save button, so a second Enter confirms; from the save button
  // itself, ZapisDowClick closes at once.
  if (account.empty()) {
    qj.DialogAccepted = true;
    ZapisDow->setFocus();
    return true;
  }
  // The question sets the stored account beside the one from the statement, so the user sees what
  // would be replaced.
  const std::string question =
      "Wybrany kontrahent : \r" + CurrentField("SYMBOLKL") +
      "\rma już zapisany rachunek bankowy. \r\rCzy chcesz zmienić obecny zapis ?\r\rObecnie jest : " + account +
      "\rPo zmianie   : " + qj.PartnerBankAccount;
  if (AskYesNo(imports::ConversionTexts::BankAccountCaption, question, ui::Icon::Warning)) {
    ZapisDow->setFocus();
    qj.DialogAccepted = true;
    // The confirmed question already serves as the final consent, so the window closes even when
    // the choice came from the grid.
    setModalResult(ui::mrOk);
    return true;
  }
  // A refusal withdraws the choice but keeps the window open, with the focus on the grid for
  // another contractor.
  qj.DialogAccepted = false;
  gvKontrahenci->setFocus();
  return false;
}

void TOFirmySzuk::gvKontrahenciDblClick() { Pick(); }

void TOFirmySzuk::ZapisDowClick() {
  // Pick runs again even when a row was accepted from the grid, because the user may have moved to
  // another row since. DialogAccepted then tells whether to close.
  Pick();
  if (qj.DialogAccepted) setModalResult(ui::mrOk);
}

void TOFirmySzuk::AnulujBtnClick() {
  setModalResult(ui::mrCancel);
  qj.DialogAccepted = false;
}

void TOFirmySzuk::FormClose() {
  // The modal result has the last word: a contractor accepted in the grid and then cancelled
  // leaves DialogAccepted false and the symbol empty.
  if (modalResult() == ui::mrOk) {
    qj.DialogAccepted = true;
    // Read before the filter of the register is touched below, while the register still stands on
    // the chosen contractor.
    qj.ContractorSymbol = CurrentField("SYMBOLKL");
  } else {
    qj.DialogAccepted = false;
    qj.ContractorSymbol.clear();
  }
  db::Dataset& contractors = DM->cdsKlienciT;
  // The register is shared with other windows, so it is left without a filter however this one was
  // closed.
  if (contractors.isOpen()) {
    contractors.setFilter("");
    contractors.setFiltered(false);
  }
}

bool TOFirmySzuk::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtSzukaj) {
    const QEvent::Type type = event->type();
    // Tells focus moves inside the window from other focus changes, so that those do not clear the
    // search. The cast holds only for focus events, so byUser must stay behind the type test in
    // the conditions below.
    const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
    bool used = false;
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { edtSzukajEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = edtSzukajKeyDown(static_cast<QKeyEvent*>(event)->key()); });
    // The release counts only while the box still has the focus; a key press may have moved it to
    // the grid in between.
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { edtSzukajKeyUp(); });
    // Only a used key press stops here. The other events of the box, focus changes included, go on
    // to the base and to the box itself.
    if (used) return true;
  }
  return ui::ModalForm::eventFilter(watched, event);
}
