// The document window's controls and their layout: the header at the top left, the VAT register block at the
// top right, the line editor, the posting grid, the total panels with the buttons, and the status bar. Every
// control carries its component name; controls that only some groups show start hidden and are shown by the
// layout of the group (QJ_Dowod.cpp).
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "QJ_Dowod.h"
#include "QJ_DM.h"
#include "ui/focushighlight.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// A box bound to a header or line field.
ui::DBEdit* boundEdit(QWidget* parent, const char* name, ui::DataSource& source, const char* field, int width) {
  auto* e = named(new ui::DBEdit(parent), name);
  e->setDataSource(&source);
  e->setDataField(field);
  if (width > 0) e->setFixedWidth(width);
  ui::installFocusHighlight(e);
  return e;
}

// An amount box of the VAT block: right-aligned, an amount only (a correction may be negative); `caption` names
// it in the message about a text that is no amount.
ui::DBEdit* amountEdit(QWidget* parent, const char* name, ui::DataSource& source, const char* field,
                       const char* caption) {
  ui::DBEdit* e = boundEdit(parent, name, source, field, 110);
  e->setAlignment(Qt::AlignRight);
  e->setKeyFilter(ui::KeyFilter::Amount);
  e->setAccessibleName(QString::fromUtf8(caption));
  return e;
}

ui::Edit* rateBox(QWidget* parent, const char* name) {
  auto* e = named(new ui::Edit(parent), name);
  e->setFixedWidth(44);
  e->setAlignment(Qt::AlignRight);
  e->setEnabled(false);
  return e;
}

QLabel* panel(QWidget* parent, const char* name, int width) {
  auto* l = named(new QLabel(parent), name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(width);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  return named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

// A row of controls without margins, for an item holding more than one control; the control at `stretch`
// takes the spare width (none: the controls keep their widths, the row ends in a blank).
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> controls, int stretch = -1) {
  auto* w = new QWidget(parent);
  auto* box = new QHBoxLayout(w);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  int i = 0;
  for (QWidget* c : controls) {
    c->setParent(w);
    box->addWidget(c, i++ == stretch ? 1 : 0);
  }
  if (stretch < 0) box->addStretch(1);
  return w;
}

}  // namespace

TODowRRH::TODowRRH(QWidget* owner)
    : ModalForm("TODowRRH", owner), TypSprzT("", "Typ_sprzedaz17a.db"), TypZakT("", "Typ_Zakupy17.db") {
  setWindowTitle(QString::fromUtf8("QJ-Dowód - Rozrachunki"));
  resize(1260, 738);
  headerSource_.setDataset(&DM->cdsNotyRejT);
  lineSource_.setDataset(&DM->cdsNotyT);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 0);
  column->setSpacing(4);

  LayDopisek = named(new ui::LayoutGroup(QString::fromUtf8("Dowód gr. "), this, Qt::Horizontal), "LayDopisek");
  column->addWidget(LayDopisek);
  auto* headerSide = new QWidget(LayDopisek);
  auto* vatSide = new QWidget(LayDopisek);
  LayDopisek->addWidget(headerSide, 3);
  LayDopisek->addWidget(vatSide, 2);
  buildHeader(headerSide);
  buildVatBlock(vatSide);

  auto* lines = new QWidget(this);
  column->addWidget(lines, 1);
  buildLines(lines);
  auto* buttons = new QWidget(this);
  column->addWidget(buttons);
  buildButtons(buttons);

  StatusBar1 = named(new ui::StatusBar(this), "StatusBar1");
  StatusBar1->addTextPanel(600);
  StatusBar1->addTextPanel(300);
  column->addWidget(StatusBar1);

  DBGridSlowka = named(new ui::PhraseList(this), "DBGridSlowka");
  DBGridSlowka->setPhraseField("DOPISZ");
  DBGridSlowka->view()->setObjectName("DBGridSlowkaView");

  buildKeyOrder();
  connectLineEditor();
  connectHeader();
  connectImportAndPrint();
  connectVatBlock();
  onClick(ZapisDow, [this] { ZapisDowClick(); }, ui::mrOk);
  onClick(HelpBtn, [this] { HelpBtnClick(); });
  onClick(BtnSzabl, [this] { BtnSzablClick(); });
  connectPurchaseBoxes();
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
  auto* box = new QVBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  LayDaneDokumentu = named(new ui::LayoutGroup({}, parent), "LayDaneDokumentu");
  LayDaneDokumentu->setCaptionVisible(false);
  box->addWidget(LayDaneDokumentu);

  // The booking date, the payment date and the VAT date on one line.
  auto* dates = new QWidget(LayDaneDokumentu);
  auto* datesRow = new QHBoxLayout(dates);
  datesRow->setContentsMargins(0, 0, 0, 0);
  LayDataKsiegowania = named(new ui::LayoutGroup({}, dates, Qt::Horizontal), "LayDataKsiegowania");
  LayDataKsiegowania->setCaptionVisible(false);
  cxMaskRok = named(new ui::MaskEdit(QStringLiteral("9999;1; "), LayDataKsiegowania), "cxMaskRok");
  cxMaskRok->setReadOnly(true);
  cxMaskRok->setFixedWidth(48);
  cxMaskRok->setFocusPolicy(Qt::NoFocus);
  cxMaskEMc = named(new ui::MaskEdit(QStringLiteral("99;1; "), LayDataKsiegowania), "cxMaskEMc");
  cxMaskEMc->setReadOnly(true);
  cxMaskEMc->setFixedWidth(32);
  cxMaskEMc->setFocusPolicy(Qt::NoFocus);
  cxMaskEdit1 = named(new ui::MaskEdit(QStringLiteral("!99;1; "), LayDataKsiegowania), "cxMaskEdit1");
  cxMaskEdit1->setFixedWidth(32);
  ui::installFocusHighlight(cxMaskEdit1);
  LayDataKsiegowania->addItem("LayDzienKsiegowania", QString::fromUtf8("&1 Data księgowania"),
                              row(LayDataKsiegowania, {cxMaskRok, cxMaskEMc, cxMaskEdit1}));
  datesRow->addWidget(LayDataKsiegowania);

  cxData3 = named(new ui::DateEdit(dates), "cxData3");
  cxData3->setFixedWidth(112);
  ui::installFocusHighlight(cxData3);
  LayDataWystawienia =
      named(new ui::LayoutItem(QString::fromUtf8("&2 Data płatności  "), cxData3, dates), "LayDataWystawienia");
  datesRow->addWidget(LayDataWystawienia);

  LayDatyVat = named(new ui::LayoutGroup({}, dates, Qt::Horizontal), "LayDatyVat");
  LayDatyVat->setCaptionVisible(false);
  cxData2 = named(new ui::DateEdit(LayDatyVat), "cxData2");
  cxData2->setFixedWidth(112);
  ui::installFocusHighlight(cxData2);
  LayDatyVat->addItem("LayDataVat", QString::fromUtf8("Data VAT"), cxData2);
  datesRow->addWidget(LayDatyVat);
  datesRow->addStretch(1);
  LayDaneDokumentu->addWidget(dates);

  // The contractor with its name and address, and the invoice number.
  edtSymbKl = named(new ui::LookupCombo(LayDaneDokumentu), "edtSymbKl");
  edtSymbKl->setUpperCase(true);
  edtSymbKl->setMaxChars(14);
  edtSymbKl->setFixedWidth(150);
  edtSymbKl->setListDataset(&DM->cdsKlienciT);
  edtSymbKl->setKeyField("SYMBOLKL");
  edtSymbKl->setFilterFields({"NAZWASKR", "SYMBOLKL", "NIP", "MIASTO", "PRZELNAZ1", "PRZELNAZ2"});
  edtSymbKl->setListColumns({ui::GridColumn("SYMBOLKL", "Symbol", 110),
                             ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
                             ui::GridColumn("NIP", "NIP", 100), ui::GridColumn("KOD", "Kod", 60),
                             ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130),
                             ui::GridColumn("PRZELNAZ1", "Kontakt", 120), ui::GridColumn("PRZELNAZ2", "e-mail", 120)});
  ui::installFocusHighlight(edtSymbKl);
  KontrahentBtn = named(new QToolButton(LayDaneDokumentu), "KontrahentBtn");
  KontrahentBtn->setText("Kontrahenci");
  KontrahentBtn->setPopupMode(QToolButton::MenuButtonPopup);
  auto* contractorMenu = named(new QMenu(KontrahentBtn), "KontrahentMenu");
  named(contractorMenu->addAction(QString::fromUtf8("Wczytaj moduł Kontrahenci")), "WczytajKontrahenci");
  named(contractorMenu->addAction(QString::fromUtf8("&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd")),
        "GusPobierz");
  QAction* krs = named(contractorMenu->addAction(QString::fromUtf8("KRS-Sprawdź podmiot")), "KrsSprawdz");
  krs->setVisible(false);
  krs->setEnabled(false);
  named(contractorMenu->addAction(
            QString::fromUtf8("MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym")),
        "MfStatusVat");
  KontrahentBtn->setMenu(contractorMenu);
  LabNabSprz = named(new ui::LayoutItem(QString::fromUtf8("&4 Nabywca"),
                                        row(LayDaneDokumentu, {edtSymbKl, KontrahentBtn}), LayDaneDokumentu),
                     "LabNabSprz");
  LabNabSprz->setCaptionWidth(110);
  LayDaneDokumentu->addWidget(LabNabSprz);
  LabNazwa = named(new QLabel(LayDaneDokumentu), "LabNazwa");
  LabAdres = named(new QLabel(LayDaneDokumentu), "LabAdres");
  for (QLabel* l : {LabNazwa, LabAdres}) {
    l->setIndent(116);
    LayDaneDokumentu->addWidget(l);
  }

  cxDBDFAKTZ = boundEdit(LayDaneDokumentu, "cxDBDFAKTZ", headerSource_, "DFAKTZ", 220);
  cxDBDFAKTZ->setUpperCase(true);
  FakturyBtn = named(new QToolButton(LayDaneDokumentu), "FakturyBtn");
  FakturyBtn->setText("...");
  FakturyBtn->setToolTip(QString::fromUtf8("Faktury miesiąca"));
  LabFaktura = named(new ui::LayoutItem(QString::fromUtf8("&3 Nr faktury"),
                                        row(LayDaneDokumentu, {cxDBDFAKTZ, FakturyBtn}), LayDaneDokumentu),
                     "LabFaktura");
  LabFaktura->setCaptionWidth(110);
  LabFaktura->setVisible(false);
  LayDaneDokumentu->addWidget(LabFaktura);
  cxGrid3 = named(new ui::DataGrid(this), "cxGrid3");
  cxGrid3->setColumns({ui::GridColumn("Faktura", "Faktura", 160),
                       ui::GridColumn("Dowod", QString::fromUtf8("Dowód"), 120),
                       ui::GridColumn("DataD", QString::fromUtf8("Data księg."), 80),
                       ui::GridColumn("Symbolkl", "Symbol klienta", 110)});
  cxGrid3->hide();

  // The description and the journal.
  edtSlowka = named(new ui::Edit(parent), "edtSlowka");
  edtSlowka->setUpperCase(true);
  edtSlowka->setMaxChars(60);
  edtSlowka->setPlaceholderText(QString::fromUtf8("Treść nagłówka dowodu"));
  ui::installFocusHighlight(edtSlowka);
  BtnOpis = button(parent, "BtnOpis", "+");
  BtnOpis->setToolTip(QString::fromUtf8("Dodaj nowy opis rejestru do listy podpowiadanych zdań"));
  BtnOpis->setFixedWidth(28);
  BtnOpis->setFocusPolicy(Qt::NoFocus);
  LayDopisz =
      named(new ui::LayoutItem(QString::fromUtf8("&5 Opis dowodu"), row(parent, {edtSlowka, BtnOpis}, 0), parent),
            "LayDopisz");
  LayDopisz->setCaptionWidth(110);
  box->addWidget(LayDopisz);

  LayDziennik = named(new ui::LayoutGroup({}, parent, Qt::Horizontal), "LayDziennik");
  LayDziennik->setCaptionVisible(false);
  cxDBLookupComboBoxDz = named(new ui::LookupCombo(LayDziennik), "cxDBLookupComboBoxDz");
  cxDBLookupComboBoxDz->setFixedWidth(260);
  cxDBLookupComboBoxDz->setKeyField("Numer");
  cxDBLookupComboBoxDz->setListColumns({ui::GridColumn("Numer", "Numer", 60), ui::GridColumn("Nazwadz", "Nazwa", 260)});
  ui::installFocusHighlight(cxDBLookupComboBoxDz);
  LayDziennik->addItem("LayDziennikItem", QString::fromUtf8("&Dziennik"), cxDBLookupComboBoxDz);
  LayDziennik->contentLayout()->addStretch(1);
  LayDziennik->setVisible(false);
  box->addWidget(LayDziennik);
  box->addStretch(1);
}

void TODowRRH::buildVatBlock(QWidget* parent) {
  auto* box = new QVBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  LayDaneVAT = named(new ui::LayoutGroup({}, parent), "LayDaneVAT");
  LayDaneVAT->setCaptionVisible(false);
  box->addWidget(LayDaneVAT);

  PanVat = named(new ui::LayoutGroup({}, LayDaneVAT), "PanVat");
  PanVat->setCaptionVisible(false);
  PanVat->setVisible(false);
  LayDaneVAT->addWidget(PanVat);

  LayGrVat = named(new ui::LayoutGroup(QStringLiteral("6 Dane Vat"), PanVat), "LayGrVat");
  LayGrVat->setCollapsible(true);
  LayGrVat->setVisible(false);
  PanVat->addWidget(LayGrVat);
  auto* slotGrid = new QWidget(LayGrVat);
  auto* grid = new QGridLayout(slotGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  const QString netHint = QString::fromUtf8(
      "Po wpisaniu kwoty Netto, VAT wyliczy się automatycznie. Wyzeruj VAT aby przeliczył się ponownie.");
  const QString vatHint = QString::fromUtf8("Wyzeruj VAT aby przeliczył się ponownie.");

  cxDBNetto22 = amountEdit(slotGrid, "cxDBNetto22", headerSource_, "D1NETTO22", "Netto, 1. stawka");
  cxDBVat22 = amountEdit(slotGrid, "cxDBVat22", headerSource_, "D1VAT22", "VAT, 1. stawka");
  cxStawkaVat22 = rateBox(slotGrid, "cxStawkaVat22");
  LayNetto22 = named(new ui::LayoutItem("Netto", cxDBNetto22, slotGrid, Qt::Vertical), "LayNetto22");
  LayVAT22 = named(new ui::LayoutItem("VAT", cxDBVat22, slotGrid, Qt::Vertical), "LayVAT22");
  grid->addWidget(LayNetto22, 0, 1);
  grid->addWidget(named(new ui::LayoutItem("%", cxStawkaVat22, slotGrid, Qt::Vertical), "LayStawkaVat22"), 0, 2);
  grid->addWidget(LayVAT22, 0, 3);

  cxDBNetto07 = amountEdit(slotGrid, "cxDBNetto07", headerSource_, "D1NETTO07", "Netto, 2. stawka");
  cxDBVat07 = amountEdit(slotGrid, "cxDBVat07", headerSource_, "D1VAT07", "VAT, 2. stawka");
  cxStawkaVat07 = rateBox(slotGrid, "cxStawkaVat07");
  grid->addWidget(cxDBNetto07, 1, 1);
  grid->addWidget(cxStawkaVat07, 1, 2);
  grid->addWidget(cxDBVat07, 1, 3);

  // The third slot, "RR", shown for purchases.
  cxDBNetto05 = amountEdit(slotGrid, "cxDBNetto05", headerSource_, "D1NETTO05", "Netto RR");
  cxDBVat05 = amountEdit(slotGrid, "cxDBVat05", headerSource_, "D1VAT05", "VAT RR");
  cxStawkaVat05 = rateBox(slotGrid, "cxStawkaVat05");
  LayDyst1 = named(new ui::LayoutGroup({}, slotGrid), "LayDyst1");
  LayDyst1->setCaptionVisible(false);
  LayOpisVat05 = named(new ui::LayoutItem("RR", new QWidget(LayDyst1), LayDyst1), "LayOpisVat05");
  LayDyst1->addWidget(LayOpisVat05);
  LaycxDBNetto05 = named(new ui::LayoutItem({}, cxDBNetto05, slotGrid), "LaycxDBNetto05");
  LayStawkaVat05 = named(new ui::LayoutItem({}, cxStawkaVat05, slotGrid), "LayStawkaVat05");
  LaycxDBVat05 = named(new ui::LayoutItem({}, cxDBVat05, slotGrid), "LaycxDBVat05");
  grid->addWidget(LayDyst1, 2, 0);
  grid->addWidget(LaycxDBNetto05, 2, 1);
  grid->addWidget(LayStawkaVat05, 2, 2);
  grid->addWidget(LaycxDBVat05, 2, 3);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LayDyst1, LayOpisVat05, LaycxDBNetto05, LayStawkaVat05, LaycxDBVat05})
    w->setVisible(false);

  cxDBNetto03 = amountEdit(slotGrid, "cxDBNetto03", headerSource_, "D1NETTO03", "Netto, 4. stawka");
  cxDBVat03 = amountEdit(slotGrid, "cxDBVat03", headerSource_, "D1VAT03", "VAT, 4. stawka");
  cxStawkaVat03 = rateBox(slotGrid, "cxStawkaVat03");
  grid->addWidget(cxDBNetto03, 3, 1);
  grid->addWidget(cxStawkaVat03, 3, 2);
  grid->addWidget(cxDBVat03, 3, 3);

  cxDBNetto00 = amountEdit(slotGrid, "cxDBNetto00", headerSource_, "D1NETTO00", "Netto 0 %");
  cxStawkaVat00 = rateBox(slotGrid, "cxStawkaVat00");
  grid->addWidget(new QLabel(QStringLiteral("0 %"), slotGrid), 4, 0);
  grid->addWidget(cxDBNetto00, 4, 1);
  grid->addWidget(cxStawkaVat00, 4, 2);
  LayNKUP = named(new ui::LayoutItem("NKUP", new QWidget(slotGrid), slotGrid), "LayNKUP");
  LayNKUP->setVisible(false);
  grid->addWidget(LayNKUP, 4, 3);
  cxDBNetto00Zw = amountEdit(slotGrid, "cxDBNetto00Zw", headerSource_, "D1NETTOZW", "Netto ZW");
  cxStawkaVatZW = rateBox(slotGrid, "cxStawkaVatZW");
  grid->addWidget(new QLabel(QStringLiteral("ZW"), slotGrid), 5, 0);
  grid->addWidget(cxDBNetto00Zw, 5, 1);
  grid->addWidget(cxStawkaVatZW, 5, 2);
  grid->setColumnStretch(4, 1);
  for (ui::DBEdit* e : {cxDBNetto22, cxDBNetto07, cxDBNetto05, cxDBNetto03}) e->setToolTip(netHint);
  for (ui::DBEdit* e : {cxDBVat22, cxDBVat07, cxDBVat05, cxDBVat03}) e->setToolTip(vatHint);
  LayGrVat->addWidget(slotGrid);

  LayRazemVAT = named(new ui::LayoutGroup({}, LayGrVat, Qt::Horizontal), "LayRazemVAT");
  LayRazemVAT->setCaptionVisible(false);
  cxDBNettoSum = amountEdit(LayRazemVAT, "cxDBNettoSum", headerSource_, "SUMNETTO", "NETTO");
  cxDBVatSum = amountEdit(LayRazemVAT, "cxDBVatSum", headerSource_, "SUMVAT", "VAT");
  cxDBSumBrutto = amountEdit(LayRazemVAT, "cxDBSumBrutto", headerSource_, "SUMBRUTTO", "BRUTTO");
  for (ui::DBEdit* e : {cxDBNettoSum, cxDBVatSum, cxDBSumBrutto}) e->setEnabled(false);
  LayRazemVAT->addItem("LayRazemNetto", "NETTO", cxDBNettoSum);
  LayRazemVAT->addItem("LayRazemVat", "VAT", cxDBVatSum);
  LayRazemVAT->addItem("LayRazemBrutto", "BRUTTO", cxDBSumBrutto);
  LayRazemVAT->contentLayout()->addStretch(1);
  LayGrVat->addWidget(LayRazemVAT);

  // The sales note: its amount alone.
  PanGr70 = named(new ui::LayoutGroup({}, PanVat), "PanGr70");
  PanGr70->setCaptionVisible(false);
  PanGr70->setVisible(false);
  cxDBNetto00Zw2 = amountEdit(PanGr70, "cxDBNetto00Zw2", headerSource_, "D1NETTOZW", "Kwota noty");
  LabNotaSprz = PanGr70->addItem("LabNotaSprz", QString::fromUtf8("&4 Kwota noty "), cxDBNetto00Zw2);
  LabNotaSprz->setVisible(false);
  PanVat->addWidget(PanGr70);

  // The other transactions of a sale.
  ScrollSprz = named(new ui::LayoutGroup(QString::fromUtf8("&7   TRANSAKCJE POZOSTAŁE (IMP,IMPa,DTUn..)"), LayDaneVAT),
                     "ScrollSprz");
  ScrollSprz->setCollapsible(true);
  ScrollSprz->setVisible(false);
  cxDBLookupComboBox2 = named(new ui::LookupCombo(ScrollSprz), "cxDBLookupComboBox2");
  cxDBLookupComboBox2->setFixedWidth(90);
  cxDBLookupComboBox2->setKeyField("TYPSPRZ");
  cxDBLookupComboBox2->setListColumns(
      {ui::GridColumn("TYPSPRZ", "Typ sprz.", 70), ui::GridColumn("OPIS", "Opis", 660)});
  cxDBLookupComboBox2->setDropDownRows(15);
  cxDBLookupComboBox2->setListWidth(750);
  cxDBLookupComboBox2->setToolTip(QString::fromUtf8("Typ rozliczenia transakcji sprzedaży. "));
  ui::installFocusHighlight(cxDBLookupComboBox2);
  cxMemo2 = named(new QPlainTextEdit(ScrollSprz), "cxMemo2");
  cxMemo2->setReadOnly(true);
  cxMemo2->setFixedHeight(44);
  cxMemo2->setFocusPolicy(Qt::NoFocus);
  ScrollSprz->addItem("LayTypSprzedazy", QString::fromUtf8("Typ"), row(ScrollSprz, {cxDBLookupComboBox2, cxMemo2}, 1));
  auto* otherAmounts = new QWidget(ScrollSprz);
  auto* otherRow = new QHBoxLayout(otherAmounts);
  otherRow->setContentsMargins(0, 0, 0, 0);
  cxDBNettoPoz = amountEdit(otherAmounts, "cxDBNettoPoz", headerSource_, "DSPOZOSN", "Netto transakcji pozostałych");
  cxDBVatPoz = amountEdit(otherAmounts, "cxDBVatPoz", headerSource_, "DSPOZOSV", "VAT transakcji pozostałych");
  LabNettoSp = named(new ui::LayoutItem("Netto", cxDBNettoPoz, otherAmounts), "LabNettoSp");
  LabVatSp = named(new ui::LayoutItem("VAT", cxDBVatPoz, otherAmounts), "LabVatSp");
  LabNettoSp->setVisible(false);
  LabVatSp->setVisible(false);
  otherRow->addWidget(LabNettoSp);
  otherRow->addWidget(LabVatSp);
  otherRow->addStretch(1);
  ScrollSprz->addWidget(otherAmounts);
  LayDaneVAT->addWidget(ScrollSprz);

  // The purchase type, and the car cost share of group 22.
  ScrollZak =
      named(new ui::LayoutGroup(QString::fromUtf8("&7   RODZAJ ZAKUPU - odliczenie VAT"), LayDaneVAT), "ScrollZak");
  ScrollZak->setCollapsible(true);
  ScrollZak->setVisible(false);
  cxDBLookupComboBox1 = named(new ui::LookupCombo(ScrollZak), "cxDBLookupComboBox1");
  cxDBLookupComboBox1->setFixedWidth(60);
  cxDBLookupComboBox1->setKeyField("TYPZAK");
  cxDBLookupComboBox1->setListColumns({ui::GridColumn("TYPZAK", "Typ zak.", 75), ui::GridColumn("OPIS", "Opis", 600)});
  cxDBLookupComboBox1->setDropDownRows(11);
  cxDBLookupComboBox1->setListWidth(700);
  cxDBLookupComboBox1->setToolTip(QString::fromUtf8(
      "Rodzaj zakupu. Typ odliczenia VAT','1 - odliczasz wg. wspołczynnika (sprawdź w ustawieniach); 2 - rozliczasz "
      "100%; 3 i 4 brak odliczenia."));
  ui::installFocusHighlight(cxDBLookupComboBox1);
  cxMemo1 = named(new QPlainTextEdit(ScrollZak), "cxMemo1");
  cxMemo1->setReadOnly(true);
  cxMemo1->setFixedHeight(44);
  cxMemo1->setFocusPolicy(Qt::NoFocus);
  LayTypZakupu =
      ScrollZak->addItem("LayTypZakupu", QString::fromUtf8("Typ"), row(ScrollZak, {cxDBLookupComboBox1, cxMemo1}, 1));
  LayDaneVAT->addWidget(ScrollZak);

  LayProcKosztow =
      named(new ui::LayoutGroup(QString::fromUtf8("Procent kosztów - samochód osobowy 20% - 75% - 100%"), LayDaneVAT),
            "LayProcKosztow");
  LayProcKosztow->setVisible(false);
  cxComboBox1 = named(new ui::ListCombo(LayProcKosztow), "cxComboBox1");
  LayProcKosztow->addWidget(cxComboBox1);
  LayDaneVAT->addWidget(LayProcKosztow);
  box->addStretch(1);
}

void TODowRRH::buildLines(QWidget* parent) {
  auto* box = new QVBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);

  LabEdycja =
      named(new ui::LayoutGroup(QString::fromUtf8("&Edytuj pozycje dowodu"), parent, Qt::Horizontal), "LabEdycja");
  box->addWidget(LabEdycja);
  cxDBLp = boundEdit(LabEdycja, "cxDBLp", lineSource_, "LP", 40);
  cxDBLp->setReadOnly(true);
  cxDBLp->setFocusPolicy(Qt::NoFocus);
  LabEdycja->addItem("LayLp", "Lp", cxDBLp);

  const std::vector<ui::GridColumn> accountColumns = {
      ui::GridColumn("SYMBOL", "Symbol", 130), ui::GridColumn("NAZWA", "Nazwa", 260),
      ui::GridColumn("ROZNICA", "Stan WN- Stan MA", 120).withFormat("# ### ##0.00"),
      ui::GridColumn("OSTDATA", "Ostatni zapis", 80),
      ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni Dowód"), 110)};
  CBWinien = named(new ui::LookupCombo(LabEdycja), "CBWinien");
  CBMa = named(new ui::LookupCombo(LabEdycja), "CBMa");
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
  CBWinien->setListDataset(&cdsSymbolWN);
  CBMa->setListDataset(&cdsSymbolMA);
  LabEdycja->addItem("LayCBWinien", QString::fromUtf8("Konto WN"), CBWinien);
  LabEdycja->addItem("LayCBMa", QString::fromUtf8("Konto MA"), CBMa);
  cxEKWOTA = boundEdit(LabEdycja, "cxEKWOTA", lineSource_, "KWOTA", 110);
  cxEKWOTA->setAlignment(Qt::AlignRight);
  cxEKWOTA->setKeyFilter(ui::KeyFilter::Amount);
  LabEdycja->addItem("LayKwota", "Kwota", cxEKWOTA);

  auto* descriptions = new QWidget(LabEdycja);
  auto* descRow = new QHBoxLayout(descriptions);
  descRow->setContentsMargins(0, 0, 0, 0);
  edtSlowka2 = named(new ui::Edit(descriptions), "edtSlowka2");
  edtSlowka2->setUpperCase(true);
  edtSlowka2->setMaxChars(80);
  edtSlowka2->setVisible(false);
  ui::installFocusHighlight(edtSlowka2);
  cxDBDopisek = boundEdit(descriptions, "cxDBDopisek", lineSource_, "OPIS", 0);
  cxDBDopisek->setReadOnly(true);
  descRow->addWidget(edtSlowka2);
  descRow->addWidget(cxDBDopisek);
  LayDopisz2 =
      LabEdycja->addItem("LayDopisz2", QString::fromUtf8("Opis pozycji dekretu ( max 80 znaków )"), descriptions);
  LabEdycja->contentLayout()->setStretchFactor(LayDopisz2, 1);
  BtnOpis2 = button(LabEdycja, "BtnOpis2", "+");
  BtnOpis2->setToolTip(QString::fromUtf8("Dodaj nowy opis do listy podpowiadanych zdań"));
  BtnOpis2->setFixedWidth(28);
  BtnOpis2->setFocusPolicy(Qt::NoFocus);
  LayBtnOpis2 = LabEdycja->addItem("LayBtnOpis2", "Dodaj", BtnOpis2);

  GridNoty = named(new ui::DataGrid(parent), "GridNoty");
  GridNoty->view()->setObjectName("gvNoty");
  buildGridColumns();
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
  LaySumaRoznica = named(new ui::LayoutItem(QStringLiteral("Suma DOWODU"), PanelSUM, parent), "LaySumaRoznica");
  for (QWidget* w : std::initializer_list<QWidget*>{wn, PanelWN, ma, PanelMA, LaySumaRoznica}) box->addWidget(w);
  box->addStretch(1);

  NowyRekBtn = button(parent, "NowyRekBtn", "&Nowy");
  KasujBtn = button(parent, "KasujBtn", "&Usuń");
  BtnSzabl = button(parent, "BtnSzabl", "&Szablon");
  RozrachBtn = button(parent, "RozrachBtn", "&Rozrachunki");
  RozrachBtn->setToolTip(
      QString::fromUtf8("Ustaw się na zapisie z kontem rozrachunkowym i przenieś zapisy do rozrachunków"));
  ImportBZ = button(parent, "ImportBZ", "&ImportBZ");
  LayImportBZ = named(new ui::LayoutItem({}, ImportBZ, parent), "LayImportBZ");
  DrukujBtn = named(new QToolButton(parent), "DrukujBtn");
  DrukujBtn->setText("&Drukuj");
  DrukujBtn->setPopupMode(QToolButton::MenuButtonPopup);
  DrukujBtn->setMinimumHeight(NowyRekBtn->sizeHint().height());
  WDRMenu = named(new QMenu(DrukujBtn), "WDRMenu");
  named(WDRMenu->addAction(QString::fromUtf8("&1   PK  -polecenie księgowania nr 1")), "WDRMenuPK1");
  named(WDRMenu->addAction(QString::fromUtf8("&2   PK  -polecenie księgowania nr 2")), "WDRMenuPK2")->setVisible(false);
  named(WDRMenu->addAction(QString::fromUtf8("&3   KP  -kasa po stronie WN")), "WDRMenuKP")->setVisible(false);
  named(WDRMenu->addAction(QString::fromUtf8("&4   KW -kasa po stronie MA")), "WDRMenuKW")->setVisible(false);
  HelpBtn = button(parent, "HelpBtn", "&Pomoc  ");
  ZapisDow = button(parent, "ZapisDow", "&Zapisz");
  for (QWidget* w : std::initializer_list<QWidget*>{NowyRekBtn, KasujBtn, BtnSzabl, RozrachBtn, LayImportBZ, DrukujBtn,
                                                    HelpBtn, ZapisDow})
    box->addWidget(w);
  for (QPushButton* b : {NowyRekBtn, KasujBtn, BtnSzabl, RozrachBtn, ImportBZ, HelpBtn, ZapisDow})
    b->setAutoDefault(false);
}

void TODowRRH::buildKeyOrder() {
  keys_ = new ui::KeyNavigation(this);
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
  keys_->setKeys(GridNoty->view(), ui::KeyNavigation::NoKeys);
  keys_->setHelp([this] { HelpBtnClick(); });
}
