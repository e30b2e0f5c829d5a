// The contractor box of the document window's header: its controls and their handlers.
#include "DocumentContractorBox.h"

#include <optional>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "DocumentControls.h"
#include "DocumentPosting.h"
#include "DocumentWindowSide.h"
#include "HeaderChecks.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/nip.h"
#include "text/strings.h"
#include "ui/application.h"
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

bool contractorWithAlt(const QKeyEvent& key) { return (key.modifiers() & Qt::AltModifier) != 0; }

// The commands of the contractor button's menu; a command not offered is hidden and disabled.
struct MenuCommand {
  // Becomes the object name of the action. connectHandlers finds the action by it, so the two
  // spellings must stay the same.
  const char* name;
  const char* caption;
  bool offered;
};

// The order here is the order in the menu. An entry needs a matching connection in connectHandlers
// to do anything; KrsSprawdz, not offered, has none.
constexpr MenuCommand ContractorCommands[] = {
    {"WczytajKontrahenci", "Wczytaj moduł Kontrahenci", true},
    {"GusPobierz", "&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd", true},
    {"KrsSprawdz", "KRS-Sprawdź podmiot", false},
    {"MfStatusVat", "MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym", true},
};

}  // namespace

// The contractor with its button and menu, its name and address under it.
void DocumentContractorBox::build(ui::LayoutGroup* group) {
  edtSymbKl = named(new ui::LookupCombo(group), "edtSymbKl");
  edtSymbKl->setUpperCase(true);
  edtSymbKl->setMaxChars(14);
  edtSymbKl->setFixedWidth(150);
  // The list works on the contractor register itself, not on a clone as the account boxes do, so
  // it shares the current row with the other users of that dataset.
  edtSymbKl->setListDataset(&DM->cdsKlienciT);
  edtSymbKl->setKeyField("SYMBOLKL");
  edtSymbKl->setFilterFields({"NAZWASKR", "SYMBOLKL", "NIP", "MIASTO", "PRZELNAZ1", "PRZELNAZ2"});
  edtSymbKl->setListColumns({ui::GridColumn("SYMBOLKL", "Symbol", 110),
                             ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
                             ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("KOD", "Kod", 60),
                             ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130),
                             ui::GridColumn("PRZELNAZ1", "Kontakt", 120), ui::GridColumn("PRZELNAZ2", "e-mail", 120)});
  ui::installFocusHighlight(edtSymbKl);
  KontrahentBtn = named(new QToolButton(group), "KontrahentBtn");
  KontrahentBtn->setText("Kontrahenci");
  KontrahentBtn->setPopupMode(QToolButton::MenuButtonPopup);
  auto* contractorMenu = named(new QMenu(KontrahentBtn), "KontrahentMenu");
  // Every command gets its action, offered or not, so the menu's set of names stays complete.
  for (const MenuCommand& c : ContractorCommands) {
    QAction* a = named(contractorMenu->addAction(QString::fromUtf8(c.caption)), c.name);
    if (c.offered) continue;
    a->setVisible(false);
    a->setEnabled(false);
  }
  KontrahentBtn->setMenu(contractorMenu);
  LabNabSprz = named(
      new ui::LayoutItem(QString::fromUtf8("&4 Nabywca"), dowod::controlRow(group, {edtSymbKl, KontrahentBtn}), group),
      "LabNabSprz");
  LabNabSprz->setCaptionWidth(110);
  group->addWidget(LabNabSprz);
  LabNazwa = named(new QLabel(group), "LabNazwa");
  LabAdres = named(new QLabel(group), "LabAdres");
  for (QLabel* l : {LabNazwa, LabAdres}) {
    l->setIndent(116);
    group->addWidget(l);
  }
}

// Call it after build, since it uses the controls and menu actions made there. `keys`, `previous`
// and `next` are kept as pointers and must outlive the use of this box.
void DocumentContractorBox::connectHandlers(ui::KeyNavigation& keys, QWidget* previous, QWidget* next) {
  keys_ = &keys;
  previous_ = previous;
  next_ = next;
  edtSymbKl->installEventFilter(this);
  connect(KontrahentBtn, &QToolButton::clicked, this, ui::guard([this] { KontrahentBtnClick(); }));
  QMenu* menu = KontrahentBtn->menu();
  // The menu entry does the same as the button itself: both discard the present contractor and
  // open the register.
  connect(menu->findChild<QAction*>("WczytajKontrahenci"), &QAction::triggered, this,
          ui::guard([this] { KontrahentBtnClick(); }));
  connect(menu->findChild<QAction*>("GusPobierz"), &QAction::triggered, this, ui::guard([this] { GusMenuClick(); }));
  connect(menu->findChild<QAction*>("MfStatusVat"), &QAction::triggered, this,
          ui::guard([this] { VatStatusMenuClick(); }));
}

bool DocumentContractorBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edtSymbKl) return false;
  const QEvent::Type type = event->type();
  // As the cast is unchecked, `byUser` may be called only once the type is known to be a focus
  // event.
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto key = [event]() -> const QKeyEvent& { return *static_cast<QKeyEvent*>(event); };
  bool used = false;
  // A key that went down in another box does not act on its release here.
  if (type == QEvent::FocusIn) side_.Flags().FieldKeyDown = false;
  if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { ContractorEnter(); });
  // Leaving is not acted on while the window closes or the box's own list is open; otherwise the
  // register window could come up although the user is not done with the box, or is leaving the
  // document altogether.
  if (type == QEvent::FocusOut && byUser() && !side_.Flags().Closing && !edtSymbKl->listOpen())
    ui::runGuarded([this] { ContractorExit(); });
  if (type == QEvent::KeyPress) ui::runGuarded([&] { used = ContractorKeyDown(key()); });
  if (type == QEvent::KeyRelease) ui::runGuarded([&] { ContractorKeyUp(key()); });
  return used;
}

// ---- showing ----------------------------------------------------------------------------------------------------

void DocumentContractorBox::ShowDocumentContractor() {
  // Opened first, because the contractor's address is put together with the post-code table when
  // it is at hand.
  OpenPostcodes();
  const std::string symbol(text::trimmed(qj.ContractorSymbol));
  qj.ContractorSymbol = symbol;
  // The box shows the document's symbol even when the register lacks it (the close marks such a document).
  edtSymbKl->setText(qs(symbol));
  if (!symbol.empty()) {
    // Kept apart from qj.ContractorSymbol, which ShowContractorData clears when the register lacks
    // the symbol. The box must also be filled before that call, as its text is what is remembered
    // as the new symbol.
    qj.DocContractorSymbol = symbol;
    // Also the contractor's template number, which the close writes back to its row.
    ShowContractorData(symbol);
  }
}

// ---- the contractor ---------------------------------------------------------------------------------------------

void DocumentContractorBox::ContractorEnter() {
  // The text at entry is the value ContractorExit compares with to see whether the user changed
  // anything.
  qj.ContractorSymbol = utf8(edtSymbKl->text());
  edtSymbKl->selectAll();
}

bool DocumentContractorBox::ContractorKeyDown(const QKeyEvent& key) {
  bool& keyDown = side_.Flags().FieldKeyDown;
  keyDown = true;
  if (contractorWithAlt(key)) return false;  // Alt+Up and Alt+Down: the box's own list
  if (edtSymbKl->listOpen()) return false;
  if (key.key() == Qt::Key_Up) {
    // The mark is cleared before the focus moves up, so the release of this key is not taken for
    // one begun in the other control.
    keyDown = false;
    previous_->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Down) {
    // Down follows the general navigation order, while Enter goes to the fixed `next_` control.
    keys_->moveNext(edtSymbKl);
    return true;
  }
  return ui::isEnterKey(key);  // Enter is acted on at its release
}

void DocumentContractorBox::ContractorKeyUp(const QKeyEvent& key) {
  bool& keyDown = side_.Flags().FieldKeyDown;
  // Enter counts only if it was pressed in this box and the list is closed at its release, so a
  // release over an open list does not leave the box.
  if (ui::isEnterKey(key) && keyDown && !edtSymbKl->listOpen()) {
    keyDown = false;
    next_->setFocus(Qt::TabFocusReason);
  }
}

void DocumentContractorBox::ContractorExit() {
  const std::string typed = utf8(edtSymbKl->text());
  // An unchanged symbol is not looked up again: entering with ABC and leaving with ABC does
  // nothing, while ABD starts the search. An empty symbol always does, because a document is not
  // left without a contractor unasked.
  if (typed != qj.ContractorSymbol || qj.ContractorSymbol.empty()) PickContractor();
}

void DocumentContractorBox::PickContractor() {
  const std::string typed(text::trimmed(utf8(edtSymbKl->text())));
  // The result is read from qj.ContractorSymbol: it stays set when the register has the symbol and
  // is cleared when it does not. An empty value below therefore means either nothing typed or an
  // unknown symbol.
  if (!typed.empty()) ShowContractorData(typed);
  else qj.ContractorSymbol.clear();
  if (qj.ContractorSymbol.empty()) {
    // A typed symbol the register lacks (ShowContractorData kept it) is offered there at once as a new contractor.
    const std::optional<ContractorPickResult> picked =
        shell::run(cmd::PickContractor, edtSymbKl->window(), {qj.NewContractorSymbol});
    // Used up once offered, so a later opening of the register does not propose the same symbol
    // again.
    qj.NewContractorSymbol.clear();
    qj.ContractorSymbol = picked ? picked->symbol : std::string();
    OpenPostcodes();
    if (!qj.ContractorSymbol.empty()) {
      ShowContractorData(qj.ContractorSymbol);
      // A contractor taken from the register window is posted to the header at once. A failure is
      // reported here and does not stop the box from showing the choice.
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
  // The box ends up with the accepted symbol, trimmed, or empty when the register was closed
  // without a choice.
  edtSymbKl->setText(qs(qj.ContractorSymbol));
}

void DocumentContractorBox::ShowContractorData(const std::string& symbol) {
  // Set before the lookup and taken back below when nothing is found; PickContractor relies on
  // that.
  qj.ContractorSymbol = symbol;
  // The lookup takes a null pointer when the post-code table could not be opened.
  db::Dataset* postcodes = DM->MiastauT.isOpen() ? &DM->MiastauT : nullptr;
  const ContractorData d = LookUpContractor(DM->cdsKlienciT, postcodes, symbol, qj.DocGroup);
  qj.DocWorkText = d.workText;
  ContractorNote = d.note;
  ContractorName = d.name;
  ContractorAddressText = d.address;
  ContractorBankAccount = d.bankAccount;
  qj.ContractorNip = d.nip;
  // The report text and the template number keep their former values when the lookup gives none,
  // while the name, address, note, account and NIP are overwritten even by empty ones.
  if (d.found) qj.DocReportText = d.nip;
  if (d.templateNo) qj.TemplateNo = *d.templateNo;
  // The new symbol comes from the box, not from the parameter, and with an empty box nothing is
  // recorded and the symbol stays set.
  if (!d.found && !edtSymbKl->text().isEmpty()) {
    qj.NewContractorSymbol = utf8(edtSymbKl->text());
    qj.ContractorSymbol.clear();
  }
  // The leading space counts in the 46, so 45 are left for the name; the address line is cut the
  // same way.
  LabNazwa->setText(qs(text::left(" " + d.name, 46)));
  LabAdres->setText(qs(text::left(" " + d.address, 46)));
}

void DocumentContractorBox::OpenPostcodes() {
  db::Table& postcodes = DM->MiastauT;
  // Makes repeated calls cheap, so the callers can ask for the table whenever they are about to
  // show an address.
  if (postcodes.isOpen()) return;
  try {
    SetTableFolder(postcodes, sys::joinPath(qj.CompanyFolder, qj.YearText));
    // The table belongs to the company's folder for the year. When its file is missing it simply
    // stays closed, which is no error.
    if (postcodes.exists()) postcodes.open("");
  } catch (const db::Error&) {
    // Without the post-code table the address keeps no post office: the document is not affected.
  }
}

void DocumentContractorBox::KontrahentBtnClick() {
  // With both the box and the remembered symbol empty, ContractorExit finds no change but an empty
  // symbol, and so goes straight to the register window.
  edtSymbKl->clear();
  qj.ContractorSymbol.clear();
  ContractorExit();
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}

void DocumentContractorBox::GusMenuClick() {
  const db::Dataset& contractors = DM->cdsKlienciT;
  // The NIP comes from the register's current row, not from the text in the box. With the register
  // closed or empty, an empty NIP is passed on.
  const std::string nip = contractors.isOpen() && !contractors.isEmpty() ? contractors.field("NIP").asString() : "";
  // The document window only views the register's data: nothing comes back.
  shell::run(cmd::LookUpCompany, edtSymbKl->window(),
             {text::nipKey(nip), CompanyLookupRequest::Caller::Document});
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}

void DocumentContractorBox::VatStatusMenuClick() {
  // The address carries no NIP, so the contractor's number is not handed over to the page.
  ui::host().shellOpen(std::string(LinkHosts::VatStatusService) + "?link=VAT&");
  edtSymbKl->setFocus(Qt::OtherFocusReason);
}
