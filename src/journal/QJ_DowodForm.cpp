// The document window's controls and their layout: the header at the top left, the VAT register block at the
// top right (a part of its own, DocumentVatBlock.h), the line editor, the posting grid, the total panels with the
// buttons, and the status bar. Every control carries its component name; controls that only some groups show
// start hidden and are shown by the layout of the group (QJ_Dowod.cpp).
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

#include "DocumentControls.h"
#include "QJ_Dowod.h"
#include "QJ_DM.h"
#include "ui/named.h"
#include "ui/focushighlight.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

using dowod::boundEdit;
using dowod::controlRow;
using dowod::named;
using dowod::plainGroup;
using dowod::sideColumn;

QLabel* panel(QWidget* parent, const char* name, int width) {
  auto* l = named(new QLabel(parent), name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(width);
  // The widget's font cannot be altered in place, so a bold copy is set back on the label.
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The boxes of the booking date: the year and the month shown only, the day typed.
struct MaskBox {
  // A pointer to member lets one loop create each box and store it in its field of the window. The
  // fields must stay public for this table, which lies outside the class.
  ui::MaskEdit* TODowRRH::*box;
  const char* name;
  const char* mask;
  int width;
  bool shownOnly;
};

// Only the day can be typed; year and month are there to be read.
constexpr MaskBox BookingDateBoxes[] = {
    {&TODowRRH::cxMaskRok, "cxMaskRok", "9999;1; ", 48, true},
    {&TODowRRH::cxMaskEMc, "cxMaskEMc", "99;1; ", 32, true},
    {&TODowRRH::cxMaskEdit1, "cxMaskEdit1", "!99;1; ", 32, false},
};

ui::MaskEdit* maskBox(QWidget* parent, const MaskBox& spec) {
  auto* e = named(new ui::MaskEdit(QString::fromUtf8(spec.mask), parent), spec.name);
  // A box that is only shown is read-only and cannot be focused by key or mouse, so it gets no
  // focus highlight either.
  if (spec.shownOnly) {
    e->setReadOnly(true);
    e->setFixedWidth(spec.width);
    e->setFocusPolicy(Qt::NoFocus);
  } else {
    e->setFixedWidth(spec.width);
    ui::installFocusHighlight(e);
  }
  return e;
}

// All date boxes of the header come from here and so share one width and the highlight.
ui::DateEdit* dateBox(QWidget* parent, const char* name) {
  auto* e = named(new ui::DateEdit(parent), name);
  e->setFixedWidth(112);
  ui::installFocusHighlight(e);
  return e;
}

// The commands of the contractor button's menu; a command not offered is hidden and disabled.
struct MenuCommand {
  const char* name;
  const char* caption;
  // False keeps the action in the menu object under its name but out of the user's reach.
  bool offered;
};

// The order of the rows is the order of the commands in the menu.
constexpr MenuCommand ContractorCommands[] = {
    {"WczytajKontrahenci", "Wczytaj moduł Kontrahenci", true},
    {"GusPobierz", "&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd", true},
    {"KrsSprawdz", "KRS-Sprawdź podmiot", false},
    {"MfStatusVat", "MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym", true},
};

}  // namespace

// Works in a fixed order: data sources, controls from top to bottom, key order, then the handlers.
// DM must exist before the window is created, since its datasets are used from the start.
TODowRRH::TODowRRH(QWidget* owner)
    : ModalForm("TODowRRH", owner), TypSprzT("", "Typ_sprzedaz17a.db"), TypZakT("", "Typ_Zakupy17.db") {
  setWindowTitle(QString::fromUtf8("QJ-Dowód - Rozrachunki"));
  // Qt holds back the resize event of a hidden window until it is shown. By then StatusBar1, which
  // resizeEvent uses, has been created.
  resize(1260, 738);
  // The sources get their datasets before any bound box is built on them: the header boxes and the
  // VAT block hang on the first, the line boxes on the second.
  headerSource_.setDataset(&DM->cdsNotyRejT);
  lineSource_.setDataset(&DM->cdsNotyT);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 0);
  column->setSpacing(4);

  LayDopisek = named(new ui::LayoutGroup(QString::fromUtf8("Dowód gr. "), this, Qt::Horizontal), "LayDopisek");
  column->addWidget(LayDopisek);
  auto* headerSide = new QWidget(LayDopisek);
  auto* vatSide = new QWidget(LayDopisek);
  // Header and VAT block share the width 3 to 2, so 1000 pixels are split into about 600 and 400
  // as far as the minimum sizes allow.
  LayDopisek->addWidget(headerSide, 3);
  LayDopisek->addWidget(vatSide, 2);
  buildHeader(headerSide);
  VatBlock.build(vatSide, headerSource_);

  auto* lines = new QWidget(this);
  // This is the part of the column that stretches, so extra window height goes to the lines and,
  // inside them, to the grid.
  column->addWidget(lines, 1);
  buildLines(lines);
  auto* buttons = new QWidget(this);
  column->addWidget(buttons);
  buildButtons(buttons);

  StatusBar1 = named(new ui::StatusBar(this), "StatusBar1");
  // These are starting widths; resizeEvent later sets the first panel to half the bar.
  StatusBar1->addTextPanel(600);
  StatusBar1->addTextPanel(300);
  column->addWidget(StatusBar1);

  // The phrase list is a child of the window and in no layout, so it can lie over the other
  // controls when it is shown.
  DBGridSlowka = named(new ui::PhraseList(this), "DBGridSlowka");
  DBGridSlowka->setPhraseField("DOPISZ");
  DBGridSlowka->view()->setObjectName("DBGridSlowkaView");

  // Must follow all the builders, because it reads the pointers they fill, and precede
  // connectLineEditor, which uses the keys_ object created in it.
  buildKeyOrder();
  connectLineEditor();
  connectHeader();
  connectImportAndPrint();
  connectVatBlock();
  onClick(
      ZapisDow, [this] { ZapisDowClick(); }, ui::mrOk);
  onClick(HelpBtn, [this] { HelpBtnClick(); });
  onClick(BtnSzabl, [this] { BtnSzablClick(); });
  connectPurchaseBoxes();
  // After the phrase is added the focus is set on the text box, so typing goes on there even if
  // the focus was elsewhere before the click. BtnOpis2 does the same for the line description.
  onClick(BtnOpis, [this] {
    AddDescriptionPhrase(ui::utf8(edtSlowka->text()));
    edtSlowka->setFocus();
  });
  onClick(BtnOpis2, [this] {
    AddDescriptionPhrase(ui::utf8(edtSlowka2->text()));
    edtSlowka2->setFocus();
  });
  // Until the layout of FormShow, Esc and Enter on the window's own do nothing the user did not ask for.
  setCancelButton(ZapisDow);
}

void TODowRRH::buildHeader(QWidget* parent) {
  QVBoxLayout* box = sideColumn(parent);

  // The group has to exist before the next three builders, which take it as their parent. The
  // description and the journal go straight into the column below it.
  LayDaneDokumentu = plainGroup(parent, "LayDaneDokumentu");
  box->addWidget(LayDaneDokumentu);
  buildHeaderDates();
  buildContractorBox();
  buildInvoiceBox();
  buildHeaderDescription(parent, box);
  buildJournalBox(parent, box);
  // The stretch at the end keeps the header boxes together at the top when the VAT side is taller.
  box->addStretch(1);
}

// The booking date, the payment date and the VAT date on one line.
void TODowRRH::buildHeaderDates() {
  auto* dates = new QWidget(LayDaneDokumentu);
  auto* datesRow = new QHBoxLayout(dates);
  datesRow->setContentsMargins(0, 0, 0, 0);
  LayDataKsiegowania = plainGroup(dates, "LayDataKsiegowania", Qt::Horizontal);
  // The loop has to run before the row is put together, since it fills the three box pointers that
  // controlRow receives.
  for (const MaskBox& m : BookingDateBoxes) this->*m.box = maskBox(LayDataKsiegowania, m);
  LayDataKsiegowania->addItem("LayDzienKsiegowania", QString::fromUtf8("&1 Data księgowania"),
                              controlRow(LayDataKsiegowania, {cxMaskRok, cxMaskEMc, cxMaskEdit1}));
  datesRow->addWidget(LayDataKsiegowania);

  // The payment date; RozrachBtnClick reads it from this box and passes it to the settlements.
  cxData3 = dateBox(dates, "cxData3");
  LayDataWystawienia =
      named(new ui::LayoutItem(QString::fromUtf8("&2 Data płatności  "), cxData3, dates), "LayDataWystawienia");
  datesRow->addWidget(LayDataWystawienia);

  LayDatyVat = plainGroup(dates, "LayDatyVat", Qt::Horizontal);
  cxData2 = dateBox(LayDatyVat, "cxData2");
  LayDatyVat->addItem("LayDataVat", QString::fromUtf8("Data VAT"), cxData2);
  datesRow->addWidget(LayDatyVat);
  // Spare width collects at the right end, so the three date groups stay side by side at the left.
  datesRow->addStretch(1);
  LayDaneDokumentu->addWidget(dates);
}

// The contractor with its button and menu, its name and address under it.
void TODowRRH::buildContractorBox() {
  edtSymbKl = named(new ui::LookupCombo(LayDaneDokumentu), "edtSymbKl");
  edtSymbKl->setUpperCase(true);
  edtSymbKl->setMaxChars(14);
  edtSymbKl->setFixedWidth(150);
  edtSymbKl->setListDataset(&DM->cdsKlienciT);
  // SYMBOLKL is the value the box works with; the other columns help to find it.
  edtSymbKl->setKeyField("SYMBOLKL");
  // The contractor can be searched by names, symbol, tax number, town, contact or e-mail. The
  // postal code is the one list column that is shown without being searched.
  edtSymbKl->setFilterFields({"NAZWASKR", "SYMBOLKL", "NIP", "MIASTO", "PRZELNAZ1", "PRZELNAZ2"});
  edtSymbKl->setListColumns({ui::GridColumn("SYMBOLKL", "Symbol", 110),
                             ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
                             ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("KOD", "Kod", 60),
                             ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130),
                             ui::GridColumn("PRZELNAZ1", "Kontakt", 120), ui::GridColumn("PRZELNAZ2", "e-mail", 120)});
  ui::installFocusHighlight(edtSymbKl);
  KontrahentBtn = named(new QToolButton(LayDaneDokumentu), "KontrahentBtn");
  KontrahentBtn->setText("Kontrahenci");
  // With this mode the arrow opens the menu, while a click on the button itself stays a separate
  // command.
  KontrahentBtn->setPopupMode(QToolButton::MenuButtonPopup);
  auto* contractorMenu = named(new QMenu(KontrahentBtn), "KontrahentMenu");
  for (const MenuCommand& c : ContractorCommands) {
    QAction* a = named(contractorMenu->addAction(QString::fromUtf8(c.caption)), c.name);
    if (c.offered) continue;
    a->setVisible(false);
    a->setEnabled(false);
  }
  KontrahentBtn->setMenu(contractorMenu);
  LabNabSprz = named(new ui::LayoutItem(QString::fromUtf8("&4 Nabywca"),
                                        controlRow(LayDaneDokumentu, {edtSymbKl, KontrahentBtn}), LayDaneDokumentu),
                     "LabNabSprz");
  // The same caption width is used for the invoice number and the header description, so the three
  // boxes start on one vertical line.
  LabNabSprz->setCaptionWidth(110);
  LayDaneDokumentu->addWidget(LabNabSprz);
  LabNazwa = named(new QLabel(LayDaneDokumentu), "LabNazwa");
  LabAdres = named(new QLabel(LayDaneDokumentu), "LabAdres");
  for (QLabel* l : {LabNazwa, LabAdres}) {
    // The indent is a little more than the caption width of 110, which puts name and address under
    // the contractor box and not under its caption.
    l->setIndent(116);
    LayDaneDokumentu->addWidget(l);
  }
}

// The invoice number with the button of the month's invoices and their list (hidden).
void TODowRRH::buildInvoiceBox() {
  // Bound to the header record: the number is read from and written to DFAKTZ through
  // headerSource_, with no code of this window in between.
  cxDBDFAKTZ = boundEdit(LayDaneDokumentu, "cxDBDFAKTZ", headerSource_, "DFAKTZ", 220);
  cxDBDFAKTZ->setUpperCase(true);
  FakturyBtn = named(new QToolButton(LayDaneDokumentu), "FakturyBtn");
  FakturyBtn->setText("...");
  FakturyBtn->setToolTip(QString::fromUtf8("Faktury miesiąca"));
  LabFaktura = named(new ui::LayoutItem(QString::fromUtf8("&3 Nr faktury"),
                                        controlRow(LayDaneDokumentu, {cxDBDFAKTZ, FakturyBtn}), LayDaneDokumentu),
                     "LabFaktura");
  LabFaktura->setCaptionWidth(110);
  // The invoice row starts hidden together with its button, since both sit in this one item.
  LabFaktura->setVisible(false);
  LayDaneDokumentu->addWidget(LabFaktura);
  // Like the phrase list, this grid belongs to the window and to no layout; without the hide below
  // it would appear over the header when the window opens.
  cxGrid3 = named(new ui::DataGrid(this), "cxGrid3");
  cxGrid3->setColumns({ui::GridColumn("Faktura", "Faktura", 160),
                       ui::GridColumn("Dowod", QString::fromUtf8("Dowód"), 120),
                       ui::GridColumn("DataD", QString::fromUtf8("Data księg."), 80),
                       ui::GridColumn("Symbolkl", "Symbol klienta", 110)});
  cxGrid3->hide();
}

// The header description with the button that adds it to the phrases.
void TODowRRH::buildHeaderDescription(QWidget* parent, QBoxLayout* box) {
  edtSlowka = named(new ui::Edit(parent), "edtSlowka");
  edtSlowka->setUpperCase(true);
  // The limit is below the 80 characters of the line description, so this text still fits when
  // NowyRekBtnClick hands it on for a new line.
  edtSlowka->setMaxChars(60);
  edtSlowka->setPlaceholderText(QString::fromUtf8("Treść nagłówka dowodu"));
  ui::installFocusHighlight(edtSlowka);
  BtnOpis = ui::button(parent, "BtnOpis", "+");
  BtnOpis->setToolTip(QString::fromUtf8("Dodaj nowy opis rejestru do listy podpowiadanych zdań"));
  BtnOpis->setFixedWidth(28);
  // The button never takes the focus by a click, so edtSlowka is not left and its exit does not
  // run before the phrase is added.
  BtnOpis->setFocusPolicy(Qt::NoFocus);
  LayDopisz = named(
      new ui::LayoutItem(QString::fromUtf8("&5 Opis dowodu"), controlRow(parent, {edtSlowka, BtnOpis}, 0), parent),
      "LayDopisz");
  LayDopisz->setCaptionWidth(110);
  box->addWidget(LayDopisz);
}

// The journal (hidden until the layout by group shows it).
void TODowRRH::buildJournalBox(QWidget* parent, QBoxLayout* box) {
  LayDziennik = plainGroup(parent, "LayDziennik", Qt::Horizontal);
  cxDBLookupComboBoxDz = named(new ui::LookupCombo(LayDziennik), "cxDBLookupComboBoxDz");
  cxDBLookupComboBoxDz->setFixedWidth(260);
  cxDBLookupComboBoxDz->setKeyField("Numer");
  cxDBLookupComboBoxDz->setListColumns({ui::GridColumn("Numer", "Numer", 60), ui::GridColumn("Nazwadz", "Nazwa", 260)});
  ui::installFocusHighlight(cxDBLookupComboBoxDz);
  LayDziennik->addItem("LayDziennikItem", QString::fromUtf8("&Dziennik"), cxDBLookupComboBoxDz);
  LayDziennik->contentLayout()->addStretch(1);
  // AccountBoxKeyDown tests this visibility: Up from the Wn account leads to the journal only
  // while the group is shown.
  LayDziennik->setVisible(false);
  box->addWidget(LayDziennik);
}

void TODowRRH::buildLines(QWidget* parent) {
  QVBoxLayout* box = sideColumn(parent);

  LabEdycja =
      named(new ui::LayoutGroup(QString::fromUtf8("&Edytuj pozycje dowodu"), parent, Qt::Horizontal), "LabEdycja");
  box->addWidget(LabEdycja);
  cxDBLp = boundEdit(LabEdycja, "cxDBLp", lineSource_, "LP", 40);
  // The number is for reading only. RozrachBtnClick finds lines by LP, so a number typed by hand
  // would upset its search.
  cxDBLp->setReadOnly(true);
  cxDBLp->setFocusPolicy(Qt::NoFocus);
  LabEdycja->addItem("LayLp", "Lp", cxDBLp);

  // One set of columns serves both account lists, so Wn and Ma offer the same view: symbol, name,
  // balance and the last entry.
  const std::vector<ui::GridColumn> accountColumns = {
      ui::GridColumn("SYMBOL", "Symbol", 130), ui::GridColumn("NAZWA", "Nazwa", 260),
      ui::GridColumn("ROZNICA", "Stan WN- Stan MA", 120).withFormat("# ### ##0.00"),
      ui::GridColumn("OSTDATA", "Ostatni zapis", 80),
      ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni Dowód"), 110)};
  CBWinien = named(new ui::LookupCombo(LabEdycja), "CBWinien");
  CBMa = named(new ui::LookupCombo(LabEdycja), "CBMa");
  // Both boxes must be set up alike, because the same handlers serve them and tell them apart only
  // by address.
  for (ui::LookupCombo* c : {CBWinien, CBMa}) {
    c->setUpperCase(true);
    c->setMaxChars(20);
    c->setFixedWidth(150);
    c->setKeyField("SYMBOL");
    c->setFilterFields({"SYMBOL", "NAZWA"});
    c->setListColumns(accountColumns);
    c->setDropDownRows(12);
    ui::installFocusHighlight(c);
  }
  // Each list has its own dataset, so moving through the accounts of one box does not shift the
  // position in the other.
  CBWinien->setListDataset(&cdsSymbolWN);
  CBMa->setListDataset(&cdsSymbolMA);
  LabEdycja->addItem("LayCBWinien", QString::fromUtf8("Konto WN"), CBWinien);
  LabEdycja->addItem("LayCBMa", QString::fromUtf8("Konto MA"), CBMa);
  cxEKWOTA = boundEdit(LabEdycja, "cxEKWOTA", lineSource_, "KWOTA", 110);
  cxEKWOTA->setAlignment(Qt::AlignRight);
  // This filter acts on single keys; the number of decimals is judged only in AmountExit, when the
  // whole amount is known.
  cxEKWOTA->setKeyFilter(ui::KeyFilter::Amount);
  LabEdycja->addItem("LayKwota", "Kwota", cxEKWOTA);

  // Two boxes stand in this one place: edtSlowka2 for typing and cxDBDopisek, which shows the
  // stored OPIS of the current line.
  auto* descriptions = new QWidget(LabEdycja);
  auto* descRow = new QHBoxLayout(descriptions);
  descRow->setContentsMargins(0, 0, 0, 0);
  edtSlowka2 = named(new ui::Edit(descriptions), "edtSlowka2");
  edtSlowka2->setUpperCase(true);
  edtSlowka2->setMaxChars(80);
  // Starts hidden; entering an account or the amount calls ShowLineDescriptionEditor when it is
  // not visible. It is bound to no source, so its text gets into the line only by code.
  edtSlowka2->setVisible(false);
  ui::installFocusHighlight(edtSlowka2);
  cxDBDopisek = boundEdit(descriptions, "cxDBDopisek", lineSource_, "OPIS", 0);
  cxDBDopisek->setReadOnly(true);
  descRow->addWidget(edtSlowka2);
  descRow->addWidget(cxDBDopisek);
  LayDopisz2 =
      LabEdycja->addItem("LayDopisz2", QString::fromUtf8("Opis pozycji dekretu ( max 80 znaków )"), descriptions);
  // The description takes all the width the other boxes leave, as it holds the longest text.
  LabEdycja->contentLayout()->setStretchFactor(LayDopisz2, 1);
  BtnOpis2 = ui::button(LabEdycja, "BtnOpis2", "+");
  BtnOpis2->setToolTip(QString::fromUtf8("Dodaj nowy opis do listy podpowiadanych zdań"));
  BtnOpis2->setFixedWidth(28);
  // As with BtnOpis, a click must not take the focus out of the description, or its exit would run
  // first.
  BtnOpis2->setFocusPolicy(Qt::NoFocus);
  LayBtnOpis2 = LabEdycja->addItem("LayBtnOpis2", "Dodaj", BtnOpis2);

  GridNoty = named(new ui::DataGrid(parent), "GridNoty");
  // Keys and focus go to the inner view and not to the grid around it, which is why the event code
  // and the key order refer to view().
  GridNoty->view()->setObjectName("gvNoty");
  buildGridColumns();
  // Within this part only the grid stretches; the line editor above it keeps its height.
  box->addWidget(GridNoty, 1);
}

void TODowRRH::buildButtons(QWidget* parent) {
  auto* box = new QHBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(6);

  auto* wn = new QLabel(QStringLiteral("Wn"), parent);
  PanelWN = panel(parent, "PanelWN", 130);
  auto* ma = new QLabel(QStringLiteral("Ma"), parent);
  PanelMA = panel(parent, "PanelMA", 130);
  PanelSUM = panel(parent, "PanelSUM", 130);
  // Panel and caption form one item, so they can be shown, hidden or renamed together.
  LaySumaRoznica = named(new ui::LayoutItem(QStringLiteral("Suma DOWODU"), PanelSUM, parent), "LaySumaRoznica");
  for (QWidget* w : std::initializer_list<QWidget*>{wn, PanelWN, ma, PanelMA, LaySumaRoznica}) box->addWidget(w);
  // The stretch keeps the totals at the left and pushes the commands to the right edge.
  box->addStretch(1);

  NowyRekBtn = ui::button(parent, "NowyRekBtn", "&Nowy");
  KasujBtn = ui::button(parent, "KasujBtn", "&Usuń");
  BtnSzabl = ui::button(parent, "BtnSzabl", "&Szablon");
  RozrachBtn = ui::button(parent, "RozrachBtn", "&Rozrachunki");
  // The tip tells the user the condition RozrachBtnClick depends on: it examines the current line
  // and opens the settlements only if an account there matches.
  RozrachBtn->setToolTip(
      QString::fromUtf8("Ustaw się na zapisie z kontem rozrachunkowym i przenieś zapisy do rozrachunków"));
  ImportBZ = ui::button(parent, "ImportBZ", "&ImportBZ");
  LayImportBZ = named(new ui::LayoutItem({}, ImportBZ, parent), "LayImportBZ");
  DrukujBtn = named(new QToolButton(parent), "DrukujBtn");
  DrukujBtn->setText("&Drukuj");
  DrukujBtn->setPopupMode(QToolButton::MenuButtonPopup);
  // A tool button is usually lower than a push button, so it borrows the height of NowyRekBtn,
  // which must therefore be created earlier.
  DrukujBtn->setMinimumHeight(NowyRekBtn->sizeHint().height());
  WDRMenu = named(new QMenu(DrukujBtn), "WDRMenu");
  named(WDRMenu->addAction(QString::fromUtf8("&1   PK  -polecenie księgowania nr 1")), "WDRMenuPK1");
  // This print and the next two start hidden, so at first the menu offers only the PK1 form.
  named(WDRMenu->addAction(QString::fromUtf8("&2   PK  -polecenie księgowania nr 2")), "WDRMenuPK2")->setVisible(false);
  named(WDRMenu->addAction(QString::fromUtf8("&3   KP  -kasa po stronie WN")), "WDRMenuKP")->setVisible(false);
  named(WDRMenu->addAction(QString::fromUtf8("&4   KW -kasa po stronie MA")), "WDRMenuKW")->setVisible(false);
  HelpBtn = ui::button(parent, "HelpBtn", "&Pomoc  ");
  ZapisDow = ui::button(parent, "ZapisDow", "&Zapisz");
  for (QWidget* w : std::initializer_list<QWidget*>{NowyRekBtn, KasujBtn, BtnSzabl, RozrachBtn, LayImportBZ, DrukujBtn,
                                                    HelpBtn, ZapisDow})
    box->addWidget(w);
  // In a Qt dialog push buttons react to Enter by default, which would clash with Enter as the key
  // that moves between fields. DrukujBtn is a tool button and has no such property.
  for (QPushButton* b : {NowyRekBtn, KasujBtn, BtnSzabl, RozrachBtn, ImportBZ, HelpBtn, ZapisDow})
    b->setAutoDefault(false);
}

void TODowRRH::buildKeyOrder() {
  keys_ = new ui::KeyNavigation(this);
  // The path runs through the header, the VAT block, the header description and the journal, then
  // to the grid and the line editor. cxDBDopisek is not on it; AmountKeyDown sends the focus there
  // directly.
  keys_->setOrder({cxMaskEdit1,
                   cxData3,
                   cxData2,
                   edtSymbKl,
                   cxDBDFAKTZ,
                   cxComboBox1,
                   cxDBNetto22,
                   cxDBNetto07,
                   cxDBNetto05,
                   cxDBNetto03,
                   cxDBNetto00,
                   cxDBNetto00Zw,
                   cxDBNetto00Zw2,
                   cxDBVat22,
                   cxDBVat07,
                   cxDBVat05,
                   cxDBVat03,
                   cxDBLookupComboBox2,
                   cxDBNettoPoz,
                   cxDBVatPoz,
                   cxDBLookupComboBox1,
                   edtSlowka,
                   cxDBLookupComboBoxDz,
                   GridNoty->view(),
                   CBWinien,
                   CBMa,
                   cxEKWOTA,
                   edtSlowka2});
  // The grid needs the arrows for its rows, and GridKeyDown gives Enter, Insert and Ctrl+Delete
  // their meaning, so the general navigation keeps off.
  keys_->setKeys(GridNoty->view(), ui::KeyNavigation::NoKeys);
  // The help key runs the same handler as the help button.
  keys_->setHelp([this] { HelpBtnClick(); });
}
