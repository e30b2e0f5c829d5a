// The posting templates window: its controls, the tables it opens, the buttons and keys that keep the templates,
// and the close that fills the open document from the chosen template.
#include "qjSzablV.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstddef>
#include <iterator>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "db/error.h"
#include "ShellCommands.h"
#include "ShellEntryPoints.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/numfmt.h"
#include "ui/named.h"
#include "ui/application.h"
#include "ui/focushighlight.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;
using ui::utf8;

namespace {

// Templates and their positions are edited as master and detail: SzablT follows the current row of
// SzablNaglT, and the three lookup boxes are filled by ShowPosition and written back by
// StoreBoxValue. FormCreate prepares and opens the tables, FormShow goes to the template in
// qj.TemplateNo, and the grid that receives the focus decides which buttons work. FormClose posts
// a pending position, applies an accepted template to the document and then closes the tables. The
// shared record qj carries the mode, the template number and the document's counters between these
// steps and the callers.
constexpr const char* CautionCaption = "Uwaga !";

QPushButton* columnButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = ui::button(parent, name, caption);
  b->setMinimumWidth(130);
  return b;
}

void showNotice(const Notice& n) {
  if (n.kind == Notice::Kind::Information) ShowInformation(n.caption, n.text);
  else ShowWarning(n.caption, n.text);
}

// A button of the column on the right: the member it is kept in, its object name and caption, what a click
// does (nothing of its own for the exit button, which closes the window), and whether it stands at the foot.
struct ColumnButtonEntry {
  // A pointer to member lets one constant table serve any instance of the window; buildButtons
  // binds it with this->*.
  QPushButton* TOSzablH::*button;
  const char* name;
  const char* caption;
  void (TOSzablH::*click)();
  bool atFoot;
};

// In the order they are created; the column shows the others from the top, "&Pomoc" and the exit at the foot.
constexpr ColumnButtonEntry ColumnButtons[] = {
    {&TOSzablH::Dalej, "Dalej", "&Zapisz", &TOSzablH::DalejClick, false},
    {&TOSzablH::NowyBtn, "NowyBtn", "&Nowy szablon", &TOSzablH::NowyBtnClick, false},
    {&TOSzablH::EdytujBtn, "EdytujBtn", "&Edytuj nazwę", &TOSzablH::EdytujBtnClick, false},
    {&TOSzablH::DodajBtn, "DodajBtn", "&Dodaj  pozycję", &TOSzablH::DodajBtnClick, false},
    {&TOSzablH::KasujBtn, "KasujBtn", "&Kasuj pozycję", &TOSzablH::KasujBtnClick, false},
    {&TOSzablH::WrocBtn, "WrocBtn", "&Wyjście", nullptr, true},
    {&TOSzablH::HelpBtn, "HelpBtn", "&Pomoc", &TOSzablH::HelpBtnClick, true},
};

// A column of a box's list: its field, caption and width.
struct ListColumn {
  const char* field;
  const char* caption;
  int width;
};

// A box of the position editor: the member it is kept in, its object name, its item's name and caption, and the
// list it chooses from: the key and the name column (both filtered by what is typed), the length of a key, the
// box's width and the rows its list shows (0: as many as the box shows by default).
struct EditorBox {
  ui::LookupCombo* TOSzablH::*box;
  const char* name;
  const char* item;
  const char* caption;
  ListColumn key;
  ListColumn description;
  int maxChars;
  int width;
  int dropDownRows;
};

// The amount kind over Szabl_bnvi.db, then the two accounts over the chart.
// clang-format off
constexpr EditorBox EditorBoxes[] = {
    {&TOSzablH::cxLookupBNVI, "cxLookupBNVI", "LayBNVI", "Parametr :", {"PARAM", "PARAM", 100}, {"OPIS", "OPIS", 150},
     12, 130, 0},
    {&TOSzablH::cxLookupWN, "cxLookupWN", "LayWN", "Konto WN", {"SYMBOL", "Symbol", 130}, {"NAZWA", "Nazwa", 260},
     20, 150, 12},
    {&TOSzablH::cxLookupMA, "cxLookupMA", "LayMA", "Konto MA", {"SYMBOL", "Symbol", 130}, {"NAZWA", "Nazwa", 260},
     20, 150, 12},
};
// clang-format on

// The box of `e` set to choose from `list`.
void SetUpBox(ui::LookupCombo& box, const EditorBox& e, db::Dataset& list) {
  box.setKeyField(e.key.field);
  box.setFilterFields({e.key.field, e.description.field});
  box.setListColumns({ui::GridColumn(e.key.field, e.key.caption, e.key.width),
                      ui::GridColumn(e.description.field, e.description.caption, e.description.width)});
  box.setMaxChars(e.maxChars);
  box.setFixedWidth(e.width);
  if (e.dropDownRows > 0) box.setDropDownRows(e.dropDownRows);
  box.setListDataset(&list);
}

// Whatever is not the first or second box is taken for the MA account, so callers must pass one of
// the three editor boxes.
const char* fieldOfBox(const TOSzablH& w, const ui::LookupCombo& box) {
  if (&box == w.cxLookupBNVI) return "BNVI";
  if (&box == w.cxLookupWN) return "SZWN";
  return "SZMA";
}

}  // namespace

// ---- the controls ----------------------------------------------------------------------------------------------

TOSzablH::TOSzablH(QWidget* owner) : ui::ModalForm("TOSzablH", owner) {
  setWindowTitle(qs("Szablony"));
  resize(980, 640);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  outer->addLayout(left, 1);
  left->addWidget(buildTemplateList(), 2);
  left->addWidget(buildPositions(), 3);
  left->addLayout(buildPrefixNote());
  outer->addLayout(buildButtons());
  // Has to come last, as it uses the grids, boxes, groups and buttons that the builders above
  // create.
  connectControls();
}

ui::LayoutGroup* TOSzablH::buildTemplateList() {
  LayLista = ui::named(new ui::LayoutGroup(QString(), this), "LayLista");
  LayLista->setCaptionVisible(true);  // its caption is set when the window is shown
  cxGrid1 = ui::named(new ui::DataGrid(LayLista), "cxGrid1");
  cxGrid1->setColumns({ui::GridColumn("NSZABLNR", "Nr", 50), ui::GridColumn("NSZOPIS", qs(" Nazwa szablonu"), 420)});
  LayLista->addWidget(cxGrid1, 1);
  return LayLista;
}

ui::LayoutGroup* TOSzablH::buildPositions() {
  LayPozycje = ui::named(new ui::LayoutGroup(qs("Pozycje szablonu"), this), "LayPozycje");
  cxGrid2 = ui::named(new ui::DataGrid(LayPozycje), "cxGrid2");
  // OPISBNV and SZKWOTA are not stored in the table; the handler set in OpenTables calculates them
  // for the row from its BNVI code.
  cxGrid2->setColumns({ui::GridColumn("SZABLNR", "Nr", 40), ui::GridColumn("OPISBNV", qs(" Opis składnika"), 150),
                       ui::GridColumn("SZWN", "WN", 150), ui::GridColumn("SZMA", "MA", 150),
                       ui::GridColumn("SZKWOTA", "Kwota", 110).withFormat("0.00")});
  LayPozycje->addWidget(cxGrid2, 1);
  buildPositionEditor();
  return LayPozycje;
}

void TOSzablH::buildPositionEditor() {
  LayEdycja = LayPozycje->addGroup("LayEdycja", qs("Edycja pozycji szablonu"), Qt::Horizontal);
  for (const EditorBox& e : EditorBoxes) this->*e.box = ui::named(new ui::LookupCombo(LayEdycja), e.name);
  // A list is matched to its box by index alone, so a change in the order of EditorBoxes needs the
  // same change here, or a box would offer the wrong list. The datasets are still closed at this
  // point; OpenTables opens them later.
  db::Dataset* const lists[] = {&SzablBnviT, &cdsKontaWN, &cdsKontaMA};  // in the order of the boxes
  for (std::size_t i = 0; i < std::size(EditorBoxes); ++i)
    SetUpBox(*(this->*EditorBoxes[i].box), EditorBoxes[i], *lists[i]);
  for (const EditorBox& e : EditorBoxes) {
    ui::LookupCombo* c = this->*e.box;
    c->setUpperCase(true);
    ui::installFocusHighlight(c);
    // Through this filter the box's key presses reach EditorKeyDown and its loss of focus reaches
    // StoreBoxValue.
    c->installEventFilter(this);
  }
  for (const EditorBox& e : EditorBoxes) LayEdycja->addItem(e.item, qs(e.caption), this->*e.box);
}

QHBoxLayout* TOSzablH::buildPrefixNote() {
  auto* notes = new QHBoxLayout();
  PanelPrefix = ui::named(new QLabel(this), "PanelPrefix");
  PanelPrefix->setFrameShape(QFrame::Panel);
  PanelPrefix->setFrameShadow(QFrame::Sunken);
  PanelPrefix->setMinimumWidth(60);
  PanelPrefix->setAlignment(Qt::AlignCenter);
  LabUwaga = ui::named(new QLabel(qs("Konto rozrachunkowe o tym prefiksie program zastąpi w dowodzie kontem "
                                     "analitycznym kontrahenta."),
                                  this),
                       "LabUwaga");
  LabUwaga->setWordWrap(true);
  notes->addWidget(PanelPrefix);
  notes->addWidget(LabUwaga, 1);
  return notes;
}

QVBoxLayout* TOSzablH::buildButtons() {
  auto* buttons = new QVBoxLayout();
  for (const ColumnButtonEntry& e : ColumnButtons) this->*e.button = columnButton(this, e.name, e.caption);
  for (const ColumnButtonEntry& e : ColumnButtons)
    if (!e.atFoot) buttons->addWidget(this->*e.button);
  buttons->addStretch(1);
  // The loop above skips the entries marked atFoot, so a further foot button would have to be
  // added here by hand as well.
  buttons->addWidget(HelpBtn);
  buttons->addWidget(WrocBtn);
  return buttons;
}

void TOSzablH::connectControls() {
  // The method pointer is copied into the handler because the loop's reference is gone by the time
  // of the click. WrocBtn has no method and works through its button result.
  for (const ColumnButtonEntry& e : ColumnButtons)
    if (e.click != nullptr) onClick(this->*e.button, [this, click = e.click] { (this->*click)(); });
  setButtonResult(WrocBtn, ui::mrCancel);
  setCancelButton(WrocBtn);

  cxGrid1->view()->setObjectName("cxGrid1View");
  cxGrid2->view()->setObjectName("cxGrid2View");
  // The filter sits on the inner view, since FocusHeaders and FocusPositions give the focus to the
  // view, not to the grid around it.
  cxGrid1->view()->installEventFilter(this);
  cxGrid2->view()->installEventFilter(this);
  connect(cxGrid1, &ui::DataGrid::newRequested, this, ui::guard([this] { NowyBtnClick(); }));
  connect(cxGrid1, &ui::DataGrid::chooseRequested, this, ui::guard([this] { HeaderGridChoose(); }));
  connect(cxGrid1, &ui::DataGrid::openRequested, this, ui::guard([this] { HeaderGridChoose(); }));
  connect(cxGrid2, &ui::DataGrid::newRequested, this, ui::guard([this] { DodajBtnClick(); }));
  connect(cxGrid2, &ui::DataGrid::deleteRequested, this, ui::guard([this] { KasujBtnClick(); }));
  connect(cxGrid2, &ui::DataGrid::openRequested, this, ui::guard([this] { PositionGridOpen(); }));
  connect(LayLista, &ui::LayoutGroup::captionClicked, this, ui::guard([this] { FocusHeaders(); }));
  // Template 0 has no editable positions, so a click on this caption then leads back to the
  // template list.
  connect(LayPozycje, &ui::LayoutGroup::captionClicked, this, ui::guard([this] {
            if (CurrentTemplateNo() > 0) FocusPositions();
            else FocusHeaders();
          }));
  // A key chosen from the list is stored at once; typed text waits for a navigation key or the
  // loss of focus.
  for (ui::LookupCombo* c : {cxLookupBNVI, cxLookupWN, cxLookupMA})
    connect(c, &ui::LookupCombo::keyChosen, this,
            [this, c](const QString& key) { ui::runGuarded([&] { StoreBoxValue(*c, key); }); });
}

TOSzablH::~TOSzablH() {
  // FormClose removes the observer and resets the pointer, so this acts only when the window is
  // destroyed without that step; SzablT must not keep a pointer to a freed observer.
  if (positionWatch_) SzablT.removeObserver(positionWatch_.get());
}

// ---- creating and showing --------------------------------------------------------------------------------------

void TOSzablH::FormCreate() {
  const std::string yearFolder = YearFolderPath();
  const auto year = text::parseInt(qj.YearText);
  qj.WorkYear = year ? static_cast<int>(*year) : 0;
  // For the year text "2024" this is the folder 2023 under the company folder. An unreadable year
  // gives WorkYear 0 and an empty previous folder.
  const std::string previous = year ? sys::joinPath(qj.CompanyFolder, std::to_string(*year - 1)) : std::string();
  for (const Notice& n : PrepareTemplateTables(yearFolder, previous, qj.DocGroup)) showNotice(n);

  // Must precede OpenTables, because the calculated SZKWOTA reads amounts_ as soon as positions
  // are loaded.
  amounts_ = DocumentAmounts();
  OpenTables();
}

void TOSzablH::OpenTables() {
  const std::string yearFolder = YearFolderPath();
  // The document group chooses between the sales and the purchase pair of tables; the list of
  // amount kinds is shared by both.
  const bool sales = !IsPurchaseTemplateGroup(qj.DocGroup);
  SzablBnviT.setLocation(yearFolder, Szabl_bnvi().fileName);
  SzablNaglT.setLocation(yearFolder, TemplateHeaderTable(sales).fileName);
  SzablT.setLocation(yearFolder, TemplatePositionTable(sales).fileName);
  // The calculated fields and their handler are set up before the table opens, so the first rows
  // loaded already have them.
  SzablT.addCalculatedField(db::str("OPISBNV", 15));
  SzablT.addCalculatedField(db::flt("SZKWOTA"));
  SzablT.setOnCalcFields([this](db::CalcRecord& rec) {
    const std::string bnvi = rec.field("BNVI").asString();
    rec.set("OPISBNV", db::Value(TemplateKindDescription(bnvi)));
    // The amount is worked out afresh from amounts_ and the current qj settings, which lets the
    // list show what the template would post for the open document.
    rec.set("SZKWOTA", db::Value(TemplateAmount(bnvi, amounts_, qj.DocGroup, qj.VatPayerCode, qj.EditAllowed)));
  });
  // Each table opens on its own: one that could not be made or read is named in a warning and leaves its grid
  // empty, the others work.
  const auto openNamed = [](db::Table& t, const std::function<void()>& open) {
    try {
      open();
    } catch (const db::Error& e) {
      // A table that failed halfway is closed, so the isOpen() checks throughout the window treat
      // it as missing.
      if (t.isOpen()) t.close();
      const bool damaged = t.fileState() == db::Table::FileState::Damaged;
      ShowWarning("Uwaga !", damaged ? DamagedTableMessage(e.what(), t.fileName())
                                     : db::tableFailureMessage(e, db::CannotOpenTable, t.fileName()));
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  };
  openNamed(SzablBnviT, [this] { SzablBnviT.open(""); });
  openNamed(SzablNaglT, [this] { SzablNaglT.open(""); });
  // The headers are opened first, because the positions take their template number from the
  // current header row.
  openNamed(SzablT, [this] {
    // This link limits SzablT to the positions of the current template. The emptiness checks and
    // the count in KasujBtnClick depend on it.
    SzablT.setMasterSource(&SzablNaglT, "NSZABLNR", "SZABLNR");
    SzablT.open("SZABLNRX");
  });
  if (DM && DM->cdsKontaT.isOpen()) {
    // Each account box gets its own cursor over the chart, so that searching in one list moves
    // neither the other list nor the chart's own cursor. Without an open chart both lists stay
    // unfilled.
    for (db::Dataset* clone : {&cdsKontaWN, &cdsKontaMA}) {
      clone->cloneCursor(DM->cdsKontaT);
      clone->addIndex("Kontoidx", "Symbol", false);
      clone->setIndexName("Kontoidx");
    }
  }
  cxGrid1->setDataset(&SzablNaglT);
  cxGrid2->setDataset(&SzablT);
  positionWatch_ = std::make_unique<PositionWatch>(*this);
  SzablT.addObserver(positionWatch_.get());
  // The observer is attached after the tables were opened, so the boxes are filled once directly
  // for the starting row.
  ShowPosition();
}

TemplateHeaderAmounts TOSzablH::DocumentAmounts() const {
  TemplateHeaderAmounts a;
  // Outside a document, or when the register has no row, the amounts keep the defaults of
  // TemplateHeaderAmounts.
  if (!qj.TemplatesFromDocument || !DM || !DM->cdsNotyRejT.isOpen() || DM->cdsNotyRejT.isEmpty()) return a;
  const db::Dataset& h = DM->cdsNotyRejT;
  a.SUMBRUTTO = h.field("SUMBRUTTO").asFloat();
  a.SUMNETTO = h.field("SUMNETTO").asFloat();
  a.SUMVAT = h.field("SUMVAT").asFloat();
  a.D1NETTO00 = h.field("D1NETTO00").asFloat();
  a.D1NETTOZW = h.field("D1NETTOZW").asFloat();
  return a;
}

void TOSzablH::FormShow() {
  const bool fromDocument = qj.TemplatesFromDocument;
  if (!fromDocument) {
    // Without a document there is nothing to save a template into, so the accepting button
    // disappears and the exit is renamed.
    Dalej->setVisible(false);
    WrocBtn->setText(qs("&Zakończ"));
  }
  const std::string tail = fromDocument ? "          < Enter >  aby zapisać do dowodu"
                                        : "          < Enter >  aby przejść do edycji szablonu";
  if (IsPurchaseTemplateGroup(qj.DocGroup)) {
    setWindowTitle(qs("SZABLONY - ZAKUP"));
    LayLista->setCaption(qs("Lista szablonów - Rozrachunki z DOSTAWCAMI - ZAKUPY" + tail));
    PanelPrefix->setText(qs(qj.PayablesPrefix));
  } else {
    setWindowTitle(qs("SZABLONY - SPRZEDAŻ"));
    LayLista->setCaption(qs("Lista szablonów - Rozrachunki z ODBIORCAMI - SPRZEDAŻ" + tail));
    PanelPrefix->setText(qs(qj.ReceivablesPrefix));
  }
  if (SzablNaglT.isOpen()) {
    // A template number that no longer exists falls back to the first row.
    if (!SzablNaglT.locate("NSZABLNR", db::Value(qj.TemplateNo))) SzablNaglT.first();
    // An empty list gives -1 from CurrentTemplateNo, which is stored as 0, the value FormClose
    // treats as nothing to apply.
    qj.TemplateNo = std::max(CurrentTemplateNo(), 0);
  }
  FocusHeaders();
  // Called directly so that the starting state of the buttons does not depend on a focus event
  // arriving.
  HeaderGridEnter();
}

int TOSzablH::CurrentTemplateNo() const {
  // -1 stands for no table or no row. It differs from 0, which is a number a template can really
  // have, though callers that change or apply a template accept only numbers above 0.
  if (!SzablNaglT.isOpen() || SzablNaglT.isEmpty()) return -1;
  return static_cast<int>(SzablNaglT.field("NSZABLNR").asInteger());
}

// ---- focus and enabling ----------------------------------------------------------------------------------------

void TOSzablH::FocusHeaders() { cxGrid1->view()->setFocus(Qt::OtherFocusReason); }

void TOSzablH::FocusPositions() { cxGrid2->view()->setFocus(Qt::OtherFocusReason); }

void TOSzablH::HeaderGridEnter() {
  // While the focus is in the template list, positions cannot be changed; PositionGridEnter opens
  // them again.
  LayEdycja->setEnabled(false);
  DodajBtn->setEnabled(false);
  KasujBtn->setEnabled(false);
  NowyBtn->setEnabled(true);
  EdytujBtn->setEnabled(true);
}

void TOSzablH::PositionGridEnter() {
  NowyBtn->setEnabled(false);
  EdytujBtn->setEnabled(false);
  // For template 0 or an empty list the method stops here, and DodajBtn and KasujBtn keep the
  // disabled state HeaderGridEnter gave them.
  if (CurrentTemplateNo() <= 0) {
    LayEdycja->setEnabled(false);
    return;
  }
  LayEdycja->setEnabled(true);
  DodajBtn->setEnabled(true);
  KasujBtn->setEnabled(true);
  // Posts a position that is still being edited when the focus returns to the list.
  CommitPosition();
}

void TOSzablH::HeaderGridChoose() {
  // With a document open, choosing a template accepts it and closes the window; otherwise it leads
  // on to the template's positions.
  if (qj.TemplatesFromDocument) {
    DalejClick();
    return;
  }
  if (CurrentTemplateNo() > 0) FocusPositions();
}

void TOSzablH::PositionGridOpen() {
  // The editor group is disabled for template 0, so opening a row then goes back to the template
  // list instead.
  if (LayEdycja->isEnabled()) cxLookupBNVI->setFocus(Qt::OtherFocusReason);
  else FocusHeaders();
}

// ---- the position editor ---------------------------------------------------------------------------------------

void TOSzablH::ShowPosition() {
  const bool there = SzablT.isOpen() && !SzablT.isEmpty();
  for (ui::LookupCombo* c : {cxLookupBNVI, cxLookupWN, cxLookupMA}) {
    // A box with its list open is being used for a search, and setting its text would overwrite
    // what the user has typed.
    if (c->listOpen()) continue;
    c->setText(there ? qs(SzablT.field(fieldOfBox(*this, *c)).asString()) : QString());
  }
}

void TOSzablH::CommitPosition() {
  if (SzablT.isOpen() && SzablT.editing()) SzablT.post();
}

void TOSzablH::StoreBoxValue(ui::LookupCombo& box, const QString& value) {
  if (!SzablT.isOpen() || SzablT.isEmpty() || CurrentTemplateNo() <= 0) return;
  const char* field = fieldOfBox(*this, box);
  const std::string text = utf8(value.trimmed());
  // Leaving a box also calls this method, so unchanged text must not put the row into edit mode
  // and post it again.
  if (SzablT.field(field).asString() == text) return;
  if (!SzablT.editing()) SzablT.edit();
  SzablT.setField(field, db::Value(text));
  // The value is posted at once, so the three boxes are saved one by one and no edit stays pending
  // between them.
  SzablT.post();
}

bool TOSzablH::EditorKeyDown(ui::LookupCombo& box, const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  // While the list is open its keys belong to it, and combinations with Alt are left to the box.
  if (box.listOpen() || alt) return false;
  ui::LookupCombo* order[] = {cxLookupBNVI, cxLookupWN, cxLookupMA};
  // The search below ends only at a match, so the box must be one of these three; eventFilter
  // checks that before calling.
  int at = 0;
  while (order[at] != &box) ++at;
  if (ui::isEnterKey(key)) {
    // The text is stored before the focus moves. Enter goes from BNVI to WN to MA and from there
    // back to the positions list.
    StoreBoxValue(box, box.text());
    if (at < 2) order[at + 1]->setFocus(Qt::TabFocusReason);
    else FocusPositions();
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    StoreBoxValue(box, box.text());
    // In the first box Up stores the text and is used up, but the focus stays where it is.
    if (at > 0) order[at - 1]->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Down) {
    StoreBoxValue(box, box.text());
    focusNextChild();
    return true;
  }
  // Plain Delete empties the whole box and stores the empty value, whereas with Shift or Ctrl the
  // key passes on to the box as usual.
  if (key.key() == Qt::Key_Delete && !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
    box.setText(QString());
    StoreBoxValue(box, QString());
    return true;
  }
  return false;
}

bool TOSzablH::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  bool used = false;
  if (watched == cxGrid1->view() || watched == cxGrid2->view()) {
    const bool headers = watched == cxGrid1->view();
    // The focus event is acted on but not consumed, so the view still handles it. The guard keeps
    // an exception from escaping into Qt's event delivery.
    if (type == QEvent::FocusIn) ui::runGuarded([&] { headers ? HeaderGridEnter() : PositionGridEnter(); });
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      ui::runGuarded([this] { HelpBtnClick(); });
      used = true;
    }
  } else if (watched == cxLookupBNVI || watched == cxLookupWN || watched == cxLookupMA) {
    auto& box = *static_cast<ui::LookupCombo*>(watched);
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = EditorKeyDown(box, *static_cast<QKeyEvent*>(event)); });
    // Opening the list can take the focus from the box too, and the unfinished text must not be
    // stored then.
    if (type == QEvent::FocusOut && !box.listOpen()) ui::runGuarded([&] { StoreBoxValue(box, box.text()); });
  }
  return used || ui::ModalForm::eventFilter(watched, event);
}

// ---- the buttons -----------------------------------------------------------------------------------------------

void TOSzablH::NowyBtnClick() {
  // The grid's newRequested signal arrives here as well, without passing through the button, so
  // the button's state has to be checked.
  if (!NowyBtn->isEnabled() || !SzablNaglT.isOpen() || !SzablT.isOpen()) return;
  qj.InputText.clear();
  AskText(2, "Nowy szablon", "&Nazwa szablonu", 272, 50, "");
  if (!qj.DialogAccepted) {
    FocusHeaders();
    return;
  }
  // Must happen before the header row moves, since the positions shown change with it.
  CommitPosition();
  SzablNaglT.last();
  // The new number is that of the last row plus one, so after a last template 7 comes 8; the first
  // template in an empty table gets 0. This relies on the last row having the highest number.
  const int number = SzablNaglT.isEmpty() ? 0 : CurrentTemplateNo() + 1;
  qj.TemplateNo = number;
  SzablNaglT.append();
  SzablNaglT.setField("NSZABLNR", db::Value(number));
  SzablNaglT.setField("NSZOPIS", db::Value(qj.InputText));
  SzablNaglT.post();
  // The header is posted and current by now, so the new position belongs to it. A template starts
  // with one position, and KasujBtnClick does not let the last one go.
  SzablT.append();
  SzablT.setField("SZABLNR", db::Value(number));
  SzablT.setField("BNVI", db::Value(std::string("00_BRUTTO")));
  SzablT.post();
  FocusPositions();
}

void TOSzablH::EdytujBtnClick() {
  if (!SzablNaglT.isOpen() || SzablNaglT.isEmpty()) return;
  qj.TemplateNo = CurrentTemplateNo();
  // Template 0 holds the default entries, whose name stays as it is.
  if (qj.TemplateNo <= 0) {
    ShowWarning(CautionCaption, "Nie można zmieniać domyślnych zapisów.");
    return;
  }
  qj.InputText.clear();
  // The current name is offered for editing; the answer comes back in qj.InputText and the verdict
  // in qj.DialogAccepted.
  AskText(2, "Edycja nazwy szablonu", "&Nazwa szablonu", 333, 50, SzablNaglT.field("NSZOPIS").asString());
  if (!qj.DialogAccepted) return;
  SzablNaglT.edit();
  SzablNaglT.setField("NSZOPIS", db::Value(qj.InputText));
  SzablNaglT.post();
}

void TOSzablH::DodajBtnClick() {
  if (!SzablT.isOpen() || CurrentTemplateNo() <= 0) return;
  const int number = CurrentTemplateNo();
  CommitPosition();
  // A position without an amount kind is reused rather than left behind beside a new one.
  if (!SzablT.isEmpty() && SzablT.field("BNVI").asString().empty()) SzablT.edit();
  else SzablT.append();
  SzablT.setField("SZABLNR", db::Value(number));
  SzablT.setField("BNVI", db::Value(std::string("00_BRUTTO")));
  // The accounts are cleared because a reused row may still hold some.
  SzablT.setField("SZWN", db::Value(std::string()));
  SzablT.setField("SZMA", db::Value(std::string()));
  SzablT.post();
}

void TOSzablH::KasujBtnClick() {
  if (!SzablT.isOpen() || SzablT.isEmpty()) return;
  // Posting first makes sure that the count below sees no half-entered row.
  CommitPosition();
  if (SzablT.recordCount() < 2) {
    ShowWarning(CautionCaption, "Nie można skasować jedynej pozycji szablonu.");
    return;
  }
  if (AskYesNo(CautionCaption, "Kasowanie pozycji szablonu.\rCzy kasować rekord ?", ui::Icon::Warning)) SzablT.remove();
}

void TOSzablH::DalejClick() {
  // Kept for FormClose, which applies only numbers above 0: accepting template 0 or an empty list
  // closes the window and leaves the document unchanged.
  qj.TemplateNo = std::max(CurrentTemplateNo(), 0);
  if (qj.TemplateNo != 0) CommitPosition();
  setModalResult(ui::mrOk);
}

void TOSzablH::HelpBtnClick() { OpenHelpTopic(HelpTopicTemplates); }

// ---- closing ---------------------------------------------------------------------------------------------------

void TOSzablH::FormClose() {
  qj.DialogAccepted = accepted();
  // Has a guard of its own, so a failed post does not prevent the tables from being closed below.
  ui::runGuarded([this] { CommitPosition(); });
  if (qj.DialogAccepted && qj.TemplatesFromDocument && qj.TemplateNo > 0 && SzablT.isOpen() && DM) {
    ui::runGuarded([this] {
      // The template works on a copy of the document's data. Only the two counters are written
      // back, and if ApplyTemplate throws, qj keeps their former values.
      TemplateApplyContext ctx;
      ctx.DocNumber = qj.DocNumber;
      ctx.DocDate = qj.DocDate;
      ctx.DescriptionText = qj.DescriptionText;
      ctx.DocWorkText = qj.DocWorkText;
      ctx.SettlementPrefix = qj.SettlementPrefix;
      ctx.amounts = amounts_;
      ctx.docGroup = qj.DocGroup;
      ctx.vatPayerCode = qj.VatPayerCode;
      ctx.LastLineNo = qj.LastLineNo;
      ctx.PostingIdCounter = qj.PostingIdCounter;
      // The positions are read into a vector while SzablT is still open; the closing calls come
      // after this block.
      const std::vector<TemplatePosition> positions = TemplatePositionsOf(SzablT, qj.TemplateNo);
      const std::vector<Notice> notices = ApplyTemplate(DM->cdsNotyT, positions, ctx);
      qj.LastLineNo = ctx.LastLineNo;
      qj.PostingIdCounter = ctx.PostingIdCounter;
      for (const Notice& n : notices) showNotice(n);
    });
  }
  // The observer goes first, so that closing the tables no longer refreshes the boxes; then the
  // grids let go of the datasets before these close, the positions ahead of their master.
  if (positionWatch_) SzablT.removeObserver(positionWatch_.get());
  positionWatch_.reset();
  cxGrid1->setDataset(nullptr);
  cxGrid2->setDataset(nullptr);
  SzablT.close();
  SzablNaglT.close();
  SzablBnviT.close();
}

void ShowTOSzablH(QWidget* owner) {
  // These values are set before the window is created, because FormCreate and FormShow read them.
  // Without a document the amounts stay at their defaults, and number 0 selects template 0 or, if
  // there is none, the first row.
  qj.TemplatesFromDocument = false;
  qj.TemplateNo = 0;
  qj.EditAllowed = false;
  auto window = ui::create<TOSzablH>(owner);
  ui::host().showModal(*window);
}
