// The company backstage view's tables and controls, laid out (see CompanyBackstage.h).
#include "CompanyBackstage.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "CompanyBoxes.h"
#include "qjTables.h"
#include "ui/qtext.h"
#include "ui/skin.h"

namespace {

// Builds the two tabs of the company view, the company's own data and its partners, with edits
// bound by field name to the DataSource members. The constructor creates the tabs first and then
// fills them through the build methods. These store the controls in members, on which the key
// navigation, accountFields, firstFieldOf and isLastField rely, so the controls must exist before
// any of those is used. Both data groups start disabled, so their boxes take no input until the
// groups are enabled. The code lays out, names and binds, but connects no click handler.
ui::DBEdit* edit(QWidget* parent, ui::DataSource& source, const char* field, int chars, int width = 0) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setUpperCase(true);
  if (chars > 0) e->setMaxChars(chars);
  if (width > 0) e->setFixedWidth(width);
  return e;
}

// Like edit, but the mask sets the length and the allowed characters, so there is no character
// limit or upper-case setting. The object name is again the field name; a partner's masked box has
// to be renamed by its caller.
ui::DBMaskEdit* maskEdit(QWidget* parent, ui::DataSource& source, const char* field, const char* mask, int width) {
  auto* e = new ui::DBMaskEdit(ui::qs(mask), parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setFixedWidth(width);
  return e;
}

// The stretch at the end takes the spare width, so the widgets stay together at the left. The
// layout is returned without a parent: the caller must add it to another layout, which then owns
// it and gives the widgets their final parent.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
  auto* r = new QHBoxLayout;
  r->setSpacing(6);
  for (QWidget* w : widgets) r->addWidget(w);
  r->addStretch(1);
  return r;
}

QLabel* pageLabel(std::string_view text, QWidget* parent) { return new QLabel(ui::qs(text), parent); }

// The label of a box a file takes its value from: the caption the messages name it by (CompanyBoxes.h), with the
// blanks of the layout around it.
QLabel* boxLabel(const ValueBox& box, QWidget* parent, std::string_view before = "", std::string_view after = "") {
  // The caption is a string view, which operator+ does not join to a std::string, hence the
  // conversions. The blanks are only for looks: a before of " " sets the house number's label off
  // from the street box, while the caption itself stays the one used in messages.
  return pageLabel(std::string(before) + std::string(box.caption) + std::string(after), parent);
}

// Passing the page to the constructor installs the layout on it, and a widget can have only one,
// so call this once per page. FieldsStayAtSizeHint keeps the boxes from stretching over the whole
// form. Pages that stack groups, such as the payer and VAT tabs, install a QVBoxLayout instead.
QFormLayout* form(QWidget* page) {
  auto* f = new QFormLayout(page);
  f->setContentsMargins(10, 10, 10, 10);
  f->setHorizontalSpacing(10);
  f->setVerticalSpacing(6);
  f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  return f;
}

// Two digits and six groups of four make the 26 digits of a Polish bank account number. The
// company's three account boxes and the partner's one share this mask.
constexpr const char* BankMask = "99 9999 9999 9999 9999 9999 9999;1;_";

// A partner's field: named "Wsp" and the field.
ui::DBEdit* partnerEdit(QWidget* parent, ui::DataSource& partners, const char* field, int chars, int width) {
  ui::DBEdit* e = edit(parent, partners, field, chars, width);
  // Replaces the plain field name that edit has just set. Company and partner share fields such as
  // NIP, MIASTO and ULICA in the same window, so without the prefix a search by object name could
  // return the wrong box; here NIP becomes "WspNIP".
  e->setObjectName(QString("Wsp") + field);
  return e;
}

}  // namespace

// Two dataset members are opened over the one Miastau table, MiastauT for the company and
// MiastauWspT for the partners, so that each side can stand on its own town. The list of tax
// offices is not created here: the caller's pointer is kept and handed to a combo, so that dataset
// has to live as long as the view is used.
CompanyBackstage::CompanyBackstage(QWidget* window, QWidget* top, db::Dataset* offices)
    : UzytkowT("", qjTables::Uzytk_QJ().fileName),
      ParamT("", qjTables::Paramqj().fileName),
      MiastauT("", qjTables::Miastau().fileName),
      cdsKodyUST(offices),
      KprWlasT("", qjTables::Kprwlas().fileName),
      MiastauWspT("", qjTables::Miastau().fileName) {
  View = new ui::BackstageView(window);
  View->setObjectName("BackstageViewFirma");
  View->setTopWidget(top);
  // Both pages are created before either is filled, since buildPartners and buildRegister lay out
  // the page they are given.
  TabFirma = View->addTab("TabFirma", ui::qs("OBSŁUGA FIRMY"));
  TabWspolnicy = View->addTab("TabWspolnicy", ui::qs("WSPÓLNICY"));
  View->addButton("Powrot", ui::qs("Powrót"), true);

  buildPartners(TabWspolnicy);
  buildRegister(TabFirma);
}

// Every DataSource member the edits are bound to is detached here; a source added to the class
// needs its own line.
CompanyBackstage::~CompanyBackstage() {
  // The controls go with the window; the sources must not outlive their datasets' observers' order.
  dsUzytkowT.setDataset(nullptr);
  dsParamT.setDataset(nullptr);
  dsMiastauT.setDataset(nullptr);
  dsKprWlasT.setDataset(nullptr);
  dsMiastauWspT.setDataset(nullptr);
}

void CompanyBackstage::buildRegister(QWidget* page) {
  // The page is split into the list of companies above and the tabs with the chosen company's data
  // below. Their stretch factors of 2 and 3 share out the spare height.
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(6);

  LayGlownyAdrUz = new QGroupBox(page);
  LayGlownyAdrUz->setObjectName("LayGlownyAdrUz");
  auto* upper = new QVBoxLayout(LayGlownyAdrUz);

  LabelFirma = new QLabel(page);
  LabelFirma->setObjectName("LabelFirma");
  QFont bold = LabelFirma->font();
  bold.setBold(true);
  // The heading grows with the application's font instead of having a fixed size: 10 points become
  // 13.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  LabelFirma->setFont(bold);
  ZmienUzytkownika = new QPushButton(ui::qs("Zmień Firmę / Rok"), page);
  ZmienUzytkownika->setObjectName("ZmienUzytkownika");
  ZmienUzytkownika->setToolTip(ui::qs("Zmiana firmy lub okresu rozliczeniowego wybranej firmy"));
  LayGlownyAdrUzCaption = new QPushButton(ui::qs("&Edytuj    "), page);
  LayGlownyAdrUzCaption->setObjectName("LayGlownyAdrUzCaption");
  LayGlownyAdrUzCaption->setToolTip(ui::qs("Edytuj dane adresowe firmy / Zapisz zmiany"));
  NowyBtnU = new QPushButton(ui::qs("&Nowa    "), page);
  NowyBtnU->setObjectName("NowyBtnU");
  NowyBtnU->setToolTip(ui::qs("Dodaj nową firmę"));
  KasujBtnU = new QPushButton(ui::qs("&Usuń"), page);
  KasujBtnU->setObjectName("KasujBtnU");
  KasujBtnU->setToolTip(ui::qs("Usuń daną firmę"));
  for (QPushButton* b : {ZmienUzytkownika, LayGlownyAdrUzCaption, NowyBtnU, KasujBtnU}) b->setMinimumHeight(30);
  // Although created with the page as parent, these widgets move into the group box
  // LayGlownyAdrUz, because the row joins that box's layout. They stay outside GrDaneAdresowe and
  // so remain usable while it is disabled.
  upper->addLayout(row({LabelFirma, ZmienUzytkownika, LayGlownyAdrUzCaption, NowyBtnU, KasujBtnU}));

  gvUzytkow = new ui::DataGrid(page);
  gvUzytkow->setObjectName("gvUzytkow");
  gvUzytkow->setColumns({ui::GridColumn("FOLDER", "FOLDER", 80),
                         ui::GridColumn("NAZWASKR", ui::qs("Nazwa skrócona"), 260), ui::GridColumn("NIP", "NIP", 100),
                         ui::GridColumn("MIASTO", ui::qs("Miejscowość"), 150), ui::GridColumn("KOD", "Kod", 60),
                         ui::GridColumn("ULICA", "Ulica", 170), ui::GridColumn("NRDOM", "Dom", 50),
                         ui::GridColumn("NRLOK", "Lokal", 50)});
  // The list is for finding a company; its data is changed in the tabs below, not in the cells.
  gvUzytkow->setReadOnly(true);
  gvUzytkow->setIncrementalSearchField("FOLDER");
  gvUzytkow->setMinimumHeight(150);
  upper->addWidget(gvUzytkow, 1);
  column->addWidget(LayGlownyAdrUz, 2);

  GrDaneAdresowe = new QGroupBox(ui::qs("Dane adresowe firmy"), page);
  GrDaneAdresowe->setObjectName("GrDaneAdresowe");
  auto* lower = new QVBoxLayout(GrDaneAdresowe);
  PageAdres = new ui::PageControl(GrDaneAdresowe);
  PageAdres->setObjectName("PageAdres");
  buildAddressTab(PageAdres->addPage("TabDaneAdresowe", ui::qs(" Dane adresowe ")));
  buildBankTab(PageAdres->addPage("TabRachunki", ui::qs("  Rachunki bankowe  ")));
  buildPayerTab(PageAdres->addPage("TabPlatnik", ui::qs("  Rodzaj płatnika  ")));
  buildVatTab(PageAdres->addPage("TabVat", ui::qs("  Ustawienia VAT  ")));
  // The last two pages are created before the call because buildAccountTabs fills both at once.
  QWidget* accounts = PageAdres->addPage("TabKonta", ui::qs("Domyślne konta "));
  QWidget* vatAccounts = PageAdres->addPage("TabKontaVat", ui::qs(" Konta VAT "));
  buildAccountTabs(accounts, vatAccounts);
  lower->addWidget(PageAdres);
  column->addWidget(GrDaneAdresowe, 3);
  // Disabling the group disables every box on all six tabs, so none of the build methods has to
  // lock its own controls. Enabling the group again is what opens the data for editing.
  GrDaneAdresowe->setEnabled(false);

  // Must come after the tabs are built, since the list copies the member pointers as they are now.
  // The order runs tab by tab, so the box after WOJEW is RACHBANK3 on the bank tab. The read-only
  // boxes FOLDER, URZSKARVAT and URZSKARCIT are left out, and so are the combo box of months, the
  // radio groups and the check box. A new edit has to be added here by hand.
  Keys = new ui::KeyNavigation(page);
  Keys->setOrder({NIP,       REGON,    NAZWASKR, NAZWA1,    NAZWA2,    KOD,       POCZTA,     MIASTO,    ULICA,
                  NRDOM,     NRLOK,    GMINA,    POWIAT,    WOJEW,     RACHBANK3, KodusVAT,   RACHBANK1, KodusCIT,
                  RACHBANK2, NAZWISKO, IMIE,     NAZWPLATN, IMIEPLATN, DATAUR,    RozlNALICZ, KTOODBIOR, KTODOST,
                  PKTO490,   PKASA,    PBANK,    KTOZAK,    KTOSRTRW,  PZVAT,     PSVAT});
}

// Most boxes belong to the company's record through dsUzytkowT, but the post office, district and
// province are bound to dsMiastauT, the source for the town. Someone changing those three is
// therefore working on another record than the one holding the street and post code.
void CompanyBackstage::buildAddressTab(QWidget* page) {
  QFormLayout* f = form(page);
  FOLDER = edit(page, dsUzytkowT, "FOLDER", 8, 90);
  // The folder only identifies the company. Read-only stops typing, and the missing focus policy
  // keeps both Tab and mouse clicks from landing in it.
  FOLDER->setReadOnly(true);
  FOLDER->setFocusPolicy(Qt::NoFocus);
  NIP = edit(page, dsUzytkowT, "NIP", 13, 120);
  NIP->setKeyFilter(ui::KeyFilter::Digits);
  ButGUS = new QToolButton(page);
  ButGUS->setObjectName("ButGUS");
  ButGUS->setText("&GUS");
  // With this mode the button has two parts: a click on its face is a click of the button itself,
  // and only the arrow opens the menu.
  ButGUS->setPopupMode(QToolButton::MenuButtonPopup);
  // QToolButton does not take ownership in setMenu, so the button is made the menu's parent;
  // otherwise nothing would delete the menu. The two actions are not kept in members either and
  // can be reached only through their object names, which therefore must not change on their own.
  auto* gusMenu = new QMenu(ButGUS);
  gusMenu->addAction(ui::qs("&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd"))->setObjectName("ButGUSPobierz");
  gusMenu->addAction(ui::qs("MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym"))
      ->setObjectName("PopVat2");
  ButGUS->setMenu(gusMenu);
  REGON = edit(page, dsUzytkowT, "REGON", 14, 130);
  REGON->setKeyFilter(ui::KeyFilter::Digits);
  f->addRow(pageLabel("Symbol", page), row({FOLDER}));
  namespace box = valueboxes;
  f->addRow(boxLabel(box::CompanyNip, page), row({NIP, ButGUS, boxLabel(box::CompanyRegon, page), REGON}));
  NAZWASKR = edit(page, dsUzytkowT, "NAZWASKR", 40, 330);
  f->addRow(pageLabel("Nazwa skrócona", page), NAZWASKR);
  NAZWA1 = edit(page, dsUzytkowT, "NAZWA1", 60, 460);
  f->addRow(boxLabel(box::CompanyName, page), NAZWA1);
  NAZWA2 = edit(page, dsUzytkowT, "NAZWA2", 60, 460);
  f->addRow(pageLabel("c.d.", page), NAZWA2);
  KOD = maskEdit(page, dsUzytkowT, "KOD", "00-000;1;_", 70);
  LabelPoczta = new QLabel(page);
  LabelPoczta->setObjectName("LabelPoczta");
  LabelPoczta->setMinimumWidth(240);
  POCZTA = edit(page, dsMiastauT, "POCZTA", 30, 240);
  // The edit for the post office starts hidden and LabelPoczta stands in the same row. Both are
  // 240 wide, so swapping one for the other does not shift the layout.
  POCZTA->setVisible(false);
  f->addRow(boxLabel(box::CompanyPostCode, page), row({KOD, LabelPoczta, POCZTA}));
  MIASTO = edit(page, dsUzytkowT, "MIASTO", 30, 240);
  ULICA = edit(page, dsUzytkowT, "ULICA", 30, 240);
  NRDOM = edit(page, dsUzytkowT, "NRDOM", 5, 60);
  NRLOK = edit(page, dsUzytkowT, "NRLOK", 5, 60);
  f->addRow(boxLabel(box::CompanyCity, page), MIASTO);
  f->addRow(pageLabel("Ulica", page),
            row({ULICA, boxLabel(box::CompanyHouse, page, " "), NRDOM, pageLabel(" Lokal", page), NRLOK}));
  GMINA = edit(page, dsUzytkowT, "GMINA", 26, 220);
  f->addRow(boxLabel(box::CompanyCommune, page), GMINA);
  POWIAT = edit(page, dsMiastauT, "POWIAT", 30, 240);
  WOJEW = edit(page, dsMiastauT, "WOJEW", 30, 240);
  f->addRow(boxLabel(box::CompanyDistrict, page), row({POWIAT, boxLabel(box::CompanyProvince, page), WOJEW}));
}

void CompanyBackstage::buildBankTab(QWidget* page) {
  QFormLayout* f = form(page);
  // Makes a combo for a tax office code of at most four characters. The user can find an office by
  // its code or its name, since both are filter fields, but the key field Kodus is what goes into
  // the company's record.
  const auto office = [&](const char* field, db::Dataset* list) {
    auto* c = new ui::DBLookupCombo(page);
    c->setObjectName(field);
    c->setDataSource(&dsUzytkowT);
    c->setDataField(field);
    c->setMaxChars(4);
    c->setFixedWidth(80);
    c->setListDataset(list);
    c->setKeyField("Kodus");
    c->setFilterFields({"Kodus", "Nazwaurzskarb"});
    c->setListColumns({ui::GridColumn("Kodus", "Kod US", 60),
                       ui::GridColumn("Nazwaurzskarb", ui::qs("Nazwa Urzędu Skarbowego"), 330)});
    return c;
  };
  // The numbering of the account fields does not follow the screen: RACHBANK3 is the company's own
  // account, RACHBANK1 stands under the VAT office and RACHBANK2 under the CIT / PIT office.
  RACHBANK3 = maskEdit(page, dsUzytkowT, "RACHBANK3", BankMask, 290);
  f->addRow(pageLabel("Rachunek bankowy firmy", page), RACHBANK3);
  KodusVAT = office("KodusVAT", cdsKodyUST);
  URZSKARVAT = edit(page, dsUzytkowT, "URZSKARVAT", 50, 380);
  URZSKARVAT->setReadOnly(true);
  f->addRow(boxLabel(valueboxes::CompanyVatOffice, page), row({KodusVAT, URZSKARVAT}));
  RACHBANK1 = maskEdit(page, dsUzytkowT, "RACHBANK1", BankMask, 290);
  f->addRow(pageLabel("  Rach. bankowy", page), RACHBANK1);
  // This combo lists a different dataset than KodusVAT, so the two do not share one current row.
  // The office name beside each code is a read-only box of its own, bound to a separate field of
  // the company's record.
  KodusCIT = office("KodusCIT", &CloncdsKodyUST);
  URZSKARCIT = edit(page, dsUzytkowT, "URZSKARCIT", 50, 380);
  URZSKARCIT->setReadOnly(true);
  f->addRow(pageLabel("Kod US CIT / PIT", page), row({KodusCIT, URZSKARCIT}));
  RACHBANK2 = maskEdit(page, dsUzytkowT, "RACHBANK2", BankMask, 290);
  f->addRow(pageLabel("  Rach. bankowy", page), RACHBANK2);
  auto* person =
      new QGroupBox(ui::qs("Dane osoby odpowiedzialnej za deklarację CIT-2 / PIT-5 /  PIT-5L / VAT-7"), page);
  person->setObjectName("GrOsobaOdpowiedzialna");
  NAZWISKO = edit(person, dsUzytkowT, "NAZWISKO", 30, 240);
  IMIE = edit(person, dsUzytkowT, "IMIE", 15, 150);
  auto* personRow = new QHBoxLayout(person);
  personRow->addWidget(pageLabel("Nazwisko", person));
  personRow->addWidget(NAZWISKO);
  personRow->addWidget(pageLabel("         Imię", person));
  personRow->addWidget(IMIE);
  personRow->addStretch(1);
  // A widget added without a label spans both columns of the form, so the group gets the full
  // width.
  f->addRow(person);
}

void CompanyBackstage::buildPayerTab(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 10, 10, 10);
  auto* bo = new QGroupBox(ui::qs("Zmiana miesiąca Bilansu Otwarcia"), page);
  bo->setObjectName("GrBilansOtwarcia");
  LabelBO = new QLabel(bo);
  LabelBO->setObjectName("LabelBO");
  cxComboBox1 = new ui::ListCombo(bo);
  cxComboBox1->setObjectName("cxComboBox1");
  // Each month is padded to two digits, so 3 is listed as "03", and together with the label "-01"
  // after the combo it reads as the first day of that month. The item for month m has index m - 1.
  // The combo is not bound to a field.
  for (int m = 1; m <= 12; ++m) cxComboBox1->addItem(QString("%1").arg(m, 2, 10, QLatin1Char('0')));
  cxComboBox1->setDeleteActsAsEnter(true);
  auto* boRow = new QHBoxLayout(bo);
  boRow->addWidget(LabelBO);
  boRow->addWidget(cxComboBox1);
  boRow->addWidget(pageLabel("-01", bo));
  boRow->addStretch(1);
  column->addWidget(bo);

  // Unlike the edits, the radio groups are given no data source here, so their state has to be set
  // and read by code. If that goes by position, it depends on the order of the captions: legal
  // person first, natural person second.
  RODZPLAT = new ui::RadioGroup(ui::qs("Rodzaj płatnika"),
                                {ui::qs("Płatnik niebędący osobą fizyczną"), ui::qs("Osoba fizyczna")}, page);
  RODZPLAT->setObjectName("RODZPLAT");
  column->addWidget(RODZPLAT);
  GrOsobaFizyczna = new QGroupBox(ui::qs("Dane dla osoby fizycznej"), page);
  GrOsobaFizyczna->setObjectName("GrOsobaFizyczna");
  NAZWPLATN = edit(GrOsobaFizyczna, dsUzytkowT, "NAZWPLATN", 32, 240);
  IMIEPLATN = edit(GrOsobaFizyczna, dsUzytkowT, "IMIEPLATN", 15, 150);
  DATAUR = maskEdit(GrOsobaFizyczna, dsUzytkowT, "DATAUR", "!0000-00-00;1;_", 100);
  auto* personRow = new QHBoxLayout(GrOsobaFizyczna);
  // The element type is written out because the list mixes labels, plain edits and masked edits,
  // from which the compiler cannot deduce one common type.
  for (QWidget* w : std::initializer_list<QWidget*>{pageLabel("Nazwisko os.fiz.", GrOsobaFizyczna), NAZWPLATN,
                                                    pageLabel("Imię os.fiz.", GrOsobaFizyczna), IMIEPLATN,
                                                    pageLabel("Data ur. (rrrr-mm-dd)", GrOsobaFizyczna), DATAUR})
    personRow->addWidget(w);
  personRow->addStretch(1);
  column->addWidget(GrOsobaFizyczna);
  CITPIT = new ui::RadioGroup(ui::qs("Rodzaj deklaracji rozliczeniowej z Urzędem Skarbowym"),
                              {ui::qs("CIT-8  - podatnicy nie będący osobami fizycznymi"),
                               ui::qs("PIT-5 - według skali podatkowej"), ui::qs("PIT-5L - podatek liniowy")},
                              page, Qt::Vertical);
  CITPIT->setObjectName("CITPIT");
  column->addWidget(CITPIT);
  column->addStretch(1);
}

void CompanyBackstage::buildVatTab(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 10, 10, 10);
  // As on the payer tab, this group and the check box VATKWART below have no data source; of the
  // controls on this tab only RozlNALICZ is bound to a field.
  VATOWIEC = new ui::RadioGroup(ui::qs("Płatnik podatku VAT "),
                                {ui::qs("Tak- jest płatnikiem podatku VAT"), ui::qs("Nie")}, page);
  VATOWIEC->setObjectName("VATOWIEC");
  column->addWidget(VATOWIEC);
  GrRozliczenieVAT = new QGroupBox(ui::qs("Rozliczenie VAT"), page);
  GrRozliczenieVAT->setObjectName("GrRozliczenieVAT");
  VATKWART = new QCheckBox(ui::qs("VAT rozliczany kwartalnie   "), GrRozliczenieVAT);
  VATKWART->setObjectName("VATKWART");
  auto* vatRow = new QHBoxLayout(GrRozliczenieVAT);
  vatRow->addWidget(VATKWART);
  vatRow->addStretch(1);
  column->addWidget(GrRozliczenieVAT);
  // The label and the box share one plain widget, so both can be shown, hidden or disabled in a
  // single call. Its margins are set to zero to line the row up with the groups above.
  RozlNALICZItem = new QWidget(page);
  RozlNALICZItem->setObjectName("RozlNALICZItem");
  RozlNALICZ = edit(RozlNALICZItem, dsParamT, "RozlNALICZ", 6, 70);
  // The ratio is bound to dsParamT, not to the company's record, and is typed with a decimal
  // comma, for example "0,85", within six characters.
  RozlNALICZ->setKeyFilter(ui::KeyFilter::DigitsComma);
  auto* ratioRow = new QHBoxLayout(RozlNALICZItem);
  ratioRow->setContentsMargins(0, 0, 0, 0);
  ratioRow->addWidget(pageLabel("Współczynnik proporcji - dotyczy rejestru zakupów", RozlNALICZItem));
  ratioRow->addWidget(RozlNALICZ);
  ratioRow->addStretch(1);
  column->addWidget(RozlNALICZItem);
  column->addStretch(1);
}

void CompanyBackstage::buildAccountTabs(QWidget* accounts, QWidget* vatAccounts) {
  // All account boxes go through this lambda: three characters, digits or comma, bound to
  // dsParamT. The parent is passed in because the boxes lie on two pages and in the contractors'
  // group.
  const auto account = [&](QWidget* page, const char* field) {
    ui::DBEdit* e = edit(page, dsParamT, field, 3, 50);
    e->setKeyFilter(ui::KeyFilter::DigitsComma);
    return e;
  };
  QFormLayout* f = form(accounts);
  auto* contractors = new QGroupBox(ui::qs("Konta kontrahentów używane w Szablonach"), accounts);
  auto* cf = new QFormLayout(contractors);
  KTOODBIOR = account(contractors, "KTOODBIOR");
  KTODOST = account(contractors, "KTODOST");
  cf->addRow(pageLabel("Odbiorcy", contractors), KTOODBIOR);
  cf->addRow(pageLabel("Dostawcy", contractors), KTODOST);
  f->addRow(contractors);
  PKTO490 = account(accounts, "PKTO490");
  // The "000" in this hint, and in the two on the VAT page, is the entry that means no account. It
  // fits the three characters of the box; nothing here checks it, so the meaning rests with
  // whoever reads the field.
  f->addRow(pageLabel("Kontrola kosztów", accounts), row({PKTO490, pageLabel("000 - brak kontroli", accounts)}));
  PKASA = account(accounts, "PKASA");
  PBANK = account(accounts, "PBANK");
  f->addRow(pageLabel("KASA", accounts), PKASA);
  f->addRow(pageLabel("BANK", accounts), PBANK);

  QFormLayout* v = form(vatAccounts);
  KTOZAK = account(vatAccounts, "KTOZAK");
  v->addRow(pageLabel("ZAKUPY", vatAccounts),
            row({KTOZAK, pageLabel("000 - brak rozliczenia zakupu materiałów", vatAccounts)}));
  KTOSRTRW = account(vatAccounts, "KTOSRTRW");
  v->addRow(pageLabel("Konto Netto WN", vatAccounts),
            row({KTOSRTRW, pageLabel("000 - brak rozliczenia zakupu środków trwałych", vatAccounts)}));
  PZVAT = account(vatAccounts, "PZVAT");
  PSVAT = account(vatAccounts, "PSVAT");
  v->addRow(pageLabel("VAT naliczony", vatAccounts), PZVAT);
  v->addRow(pageLabel("VAT należny", vatAccounts), PSVAT);
}

// These are the nine boxes made by the account lambda, in the order of the key navigation.
// RozlNALICZ is bound to the same source but is a ratio, not an account, so it is not in the list.
// A new account box must be added here as well.
std::vector<ui::DBEdit*> CompanyBackstage::accountFields() const {
  return {KTOODBIOR, KTODOST, PKTO490, PKASA, PBANK, KTOZAK, KTOSRTRW, PZVAT, PSVAT};
}

// The names are those given to addPage in buildRegister and have to be changed together with them.
// TabVat, like an unknown name, gives a null pointer, so the caller must test the result before
// setting the focus.
QWidget* CompanyBackstage::firstFieldOf(const QString& page) const {
  if (page == "TabDaneAdresowe") return NIP;
  if (page == "TabRachunki") return RACHBANK3;
  if (page == "TabPlatnik") return cxComboBox1;
  if (page == "TabKonta") return KTOODBIOR;
  if (page == "TabKontaVat") return KTOZAK;
  return nullptr;
}

// Each of these closes its tab in the key order: WOJEW the address, IMIE the bank accounts,
// RozlNALICZ the VAT settings, PBANK and PSVAT the two account tabs. A box added after one of them
// on its tab has to take its place here. Boxes of the payer tab give false.
bool CompanyBackstage::isLastField(const QWidget* w) const {
  return w == WOJEW || w == IMIE || w == PBANK || w == PSVAT || w == RozlNALICZ;
}

void CompanyBackstage::buildPartners(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(6);
  column->addLayout(buildPartnerButtons(page));
  buildPartnerGrid(page, column);
  // Creates PageWspolnik, to which the next two calls add their pages; calling them earlier would
  // use a pointer not yet set.
  buildPartnerGroup(page, column);
  buildPartnerPitPage();
  buildPartnerOtherPage();
  PartnerKeys = new ui::KeyNavigation(page);
  // Follows the two partner pages in turn, so WspRACHBANK leads on to WspKRAJ on the second page.
  // WspURZSKARB is left out because it only shows the name of the office, and the radio group
  // WspPIT5L is not part of the order either.
  PartnerKeys->setOrder({WspUDZIAL,   WspNAZWISKO, WspIMIE,    WspNIP,   WspRegonW,   WspKODPOCZT,
                         WspPOCZTA,   WspMIASTO,   WspULICA,   WspNRDOM, WspNRLOK,    WspMIEJSCE,
                         WspKodusWSP, WspRACHBANK, WspKRAJ,    WspKodDE, WspOBYWATEL, WspGMINA,
                         WspPOWIAT,   WspWOJEW,    WspNAZWROD, WspDATAUR});
}

// The title over the partners and the buttons that edit them.
QHBoxLayout* CompanyBackstage::buildPartnerButtons(QWidget* page) {
  auto* title = pageLabel("Wspólnicy firmy - zeznania PIT-5 / PIT-5L", page);
  title->setObjectName("LabelWspolnicy");
  LayGlownyUstawWspolnicyCaption = new QPushButton(ui::qs("&Edytuj    "), page);
  LayGlownyUstawWspolnicyCaption->setObjectName("LayGlownyUstawWspolnicyCaption");
  LayGlownyUstawWspolnicyCaption->setToolTip(ui::qs("Edytuj dane udziałowców / Zapisz zmiany"));
  EdytujBtnNowyUdz = new QPushButton(ui::qs("&Nowy "), page);
  EdytujBtnNowyUdz->setObjectName("EdytujBtnNowyUdz");
  EdytujBtnNowyUdz->setToolTip(ui::qs("Dodaj nowego udziałowca"));
  EdytujBtnKasujUdz = new QPushButton(ui::qs("&Usun"), page);
  EdytujBtnKasujUdz->setObjectName("EdytujBtnKasujUdz");
  EdytujBtnKasujUdz->setToolTip(ui::qs("Usuń  udziałowca"));
  for (QPushButton* b : {LayGlownyUstawWspolnicyCaption, EdytujBtnNowyUdz, EdytujBtnKasujUdz}) b->setMinimumHeight(30);
  // The row has no parent yet; buildPartners adds it to the column, which takes it over. The
  // buttons stay outside GrDaneWspolnika and so work while that group is disabled.
  return row({title, LayGlownyUstawWspolnicyCaption, EdytujBtnNowyUdz, EdytujBtnKasujUdz});
}

void CompanyBackstage::buildPartnerGrid(QWidget* page, QVBoxLayout* column) {
  gvKprWlasT = new ui::DataGrid(page);
  gvKprWlasT->setObjectName("gvKprWlasT");
  gvKprWlasT->setColumns({ui::GridColumn("NAZWISKO", "Nazwisko", 200), ui::GridColumn("IMIE", ui::qs("Imię"), 140),
                          ui::GridColumn("UDZIAL", ui::qs("Udział [%]"), 90), ui::GridColumn("NIP", "NIP", 110),
                          ui::GridColumn("MIASTO", ui::qs("Miejscowość"), 160),
                          ui::GridColumn("FOLDER", "FOLDER", 80)});
  // Partners are changed in the boxes of the group below; the grid only shows them and serves to
  // move from one to another.
  gvKprWlasT->setReadOnly(true);
  gvKprWlasT->setMinimumHeight(120);
  column->addWidget(gvKprWlasT, 2);
  LabelUdzialy = new QLabel(page);
  LabelUdzialy->setObjectName("LabelUdzialy");
  ui::setAlertText(*LabelUdzialy, true);
  // The alert line about the shares keeps its place between the list and the data group but takes
  // no room until it is shown.
  LabelUdzialy->setVisible(false);
  column->addWidget(LabelUdzialy);
}

// The group of the focused partner's data, its two pages filled by buildPartnerPitPage and buildPartnerOtherPage.
void CompanyBackstage::buildPartnerGroup(QWidget* page, QVBoxLayout* column) {
  GrDaneWspolnika = new QGroupBox(ui::qs("Dane wspólnika"), page);
  GrDaneWspolnika->setObjectName("GrDaneWspolnika");
  auto* group = new QVBoxLayout(GrDaneWspolnika);
  PageWspolnik = new ui::PageControl(GrDaneWspolnika);
  PageWspolnik->setObjectName("PageWspolnik");
  group->addWidget(PageWspolnik);
  column->addWidget(GrDaneWspolnika, 3);
  // The pages are added to this group only later, but a widget placed under a disabled parent
  // becomes disabled too, so the order of the calls does not matter here.
  GrDaneWspolnika->setEnabled(false);
}

void CompanyBackstage::buildPartnerPitPage() {
  QWidget* pit = PageWspolnik->addPage("TabWspolnikPit", ui::qs("  Dane adresowe do PIT  "));
  QFormLayout* f = form(pit);
  // No data source is set for this choice between the two tax forms, so code has to carry it to
  // and from the partner's record.
  WspPIT5L = new ui::RadioGroup(ui::qs("Rodzaj deklaracji rozliczeniowej z Urzędem Skarbowym"),
                                {ui::qs("PIT-5 - według skali podatkowej"), ui::qs("PIT-5L - podatek liniowy")}, pit);
  WspPIT5L->setObjectName("WspPIT5L");
  f->addRow(WspPIT5L);
  // Six characters are just enough for a full share written as "100,00"; the filter admits the
  // decimal comma.
  WspUDZIAL = partnerEdit(pit, dsKprWlasT, "UDZIAL", 6, 70);
  WspUDZIAL->setKeyFilter(ui::KeyFilter::DigitsComma);
  f->addRow(pageLabel("Udział procentowy", pit), WspUDZIAL);
  WspNAZWISKO = partnerEdit(pit, dsKprWlasT, "NAZWISKO", 32, 260);
  WspIMIE = partnerEdit(pit, dsKprWlasT, "IMIE", 14, 150);
  namespace box = valueboxes;
  f->addRow(boxLabel(box::PartnerSurname, pit), row({WspNAZWISKO, boxLabel(box::PartnerFirstName, pit), WspIMIE}));
  WspNIP = partnerEdit(pit, dsKprWlasT, "NIP", 13, 120);  // the width of the table's field
  WspRegonW = partnerEdit(pit, dsKprWlasT, "RegonW", 14, 130);
  WspRegonW->setKeyFilter(ui::KeyFilter::Digits);
  f->addRow(boxLabel(box::PartnerNip, pit), row({WspNIP, pageLabel("      REGON", pit), WspRegonW}));
  // A plain box of six characters, the length of a code such as "00-000", where the company's KOD
  // uses a mask.
  WspKODPOCZT = partnerEdit(pit, dsKprWlasT, "KODPOCZT", 6, 70);
  LabelPocztaWsp = new QLabel(pit);
  LabelPocztaWsp->setObjectName("LabelPocztaWsp");
  LabelPocztaWsp->setMinimumWidth(240);
  WspPOCZTA = edit(pit, dsMiastauWspT, "POCZTA", 30, 240);
  // Made with edit, which names the box "POCZTA" like the company's, so the prefix is set by hand.
  // The same holds for the other partner boxes not made by partnerEdit.
  WspPOCZTA->setObjectName("WspPOCZTA");
  WspPOCZTA->setVisible(false);
  f->addRow(boxLabel(box::PartnerPostCode, pit), row({WspKODPOCZT, LabelPocztaWsp, WspPOCZTA}));
  WspMIASTO = partnerEdit(pit, dsKprWlasT, "MIASTO", 32, 240);
  f->addRow(boxLabel(box::PartnerCity, pit), WspMIASTO);
  WspULICA = partnerEdit(pit, dsKprWlasT, "ULICA", 32, 240);
  WspNRDOM = partnerEdit(pit, dsKprWlasT, "NRDOM", 10, 60);
  WspNRLOK = partnerEdit(pit, dsKprWlasT, "NRLOK", 5, 60);
  f->addRow(pageLabel("Ulica", pit),
            row({WspULICA, boxLabel(box::PartnerHouse, pit, " "), WspNRDOM, pageLabel(" Lokal", pit), WspNRLOK}));
  WspMIEJSCE = partnerEdit(pit, dsKprWlasT, "MIEJSCE", 32, 240);
  f->addRow(pageLabel("Miejsce prowadzenia działalności", pit), WspMIEJSCE);
  // Only creates WspKodusWSP; it must run before the row below places the combo beside the name of
  // the office.
  buildPartnerTaxOffice(pit);
  WspURZSKARB = partnerEdit(pit, dsKprWlasT, "URZSKARB", 60, 380);
  WspURZSKARB->setShowOnly(true);
  f->addRow(boxLabel(box::PartnerTaxOffice, pit, "", "  "), row({WspKodusWSP, WspURZSKARB}));
  WspRACHBANK = maskEdit(pit, dsKprWlasT, "RACHBANK", BankMask, 290);
  WspRACHBANK->setObjectName("WspRACHBANK");
  f->addRow(pageLabel("Rachunek bankowy", pit), WspRACHBANK);
}

// The partner's tax office: its code chosen from the list of offices, its name shown beside it.
void CompanyBackstage::buildPartnerTaxOffice(QWidget* parent) {
  WspKodusWSP = new ui::DBLookupCombo(parent);
  WspKodusWSP->setObjectName("WspKodusWSP");
  WspKodusWSP->setDataSource(&dsKprWlasT);
  WspKodusWSP->setDataField("KodusWSP");
  WspKodusWSP->setMaxChars(4);
  WspKodusWSP->setFixedWidth(80);
  // The same list dataset as the company's KodusCIT combo, while KodusVAT has the other one.
  // Whatever moves or filters this dataset can therefore affect both combos.
  WspKodusWSP->setListDataset(&CloncdsKodyUST);
  WspKodusWSP->setKeyField("Kodus");
  WspKodusWSP->setFilterFields({"Kodus", "Nazwaurzskarb"});
  WspKodusWSP->setListColumns(
      {ui::GridColumn("Kodus", "Kod US", 60), ui::GridColumn("Nazwaurzskarb", ui::qs("Nazwa Urzędu Skarbowego"), 330)});
}

void CompanyBackstage::buildPartnerOtherPage() {
  QWidget* other = PageWspolnik->addPage("TabWspolnikInne", ui::qs("  Pozostałe dane  "));
  QFormLayout* o = form(other);
  WspKRAJ = partnerEdit(other, dsKprWlasT, "KRAJ", 20, 200);
  WspKodDE = partnerEdit(other, dsKprWlasT, "KodDE", 2, 40);
  namespace box = valueboxes;
  o->addRow(pageLabel("Kraj", other), row({WspKRAJ, boxLabel(box::PartnerCountry, other), WspKodDE}));
  WspOBYWATEL = partnerEdit(other, dsKprWlasT, "OBYWATEL", 20, 200);
  o->addRow(pageLabel("Obywatelstwo", other), WspOBYWATEL);
  WspGMINA = partnerEdit(other, dsKprWlasT, "GMINA", 30, 240);
  o->addRow(boxLabel(box::PartnerCommune, other), WspGMINA);
  // The district and province come through dsMiastauWspT, the source for the partner's town,
  // whereas the commune just above is a field of the partner's own record.
  WspPOWIAT = edit(other, dsMiastauWspT, "POWIAT", 30, 240);
  WspPOWIAT->setObjectName("WspPOWIAT");
  WspWOJEW = edit(other, dsMiastauWspT, "WOJEW", 30, 240);
  WspWOJEW->setObjectName("WspWOJEW");
  o->addRow(boxLabel(box::PartnerDistrict, other), row({WspPOWIAT, boxLabel(box::PartnerProvince, other), WspWOJEW}));
  WspNAZWROD = partnerEdit(other, dsKprWlasT, "NAZWROD", 32, 260);
  o->addRow(pageLabel("Rodzaj działalności", other), WspNAZWROD);
  // A masked box like the company's DATAUR, in the order year, month, day, but with a mask string
  // of its own, so a change to one does not reach the other.
  WspDATAUR = maskEdit(other, dsKprWlasT, "DATAUR", "!9999-99-99;1;_", 100);
  WspDATAUR->setObjectName("WspDATAUR");
  o->addRow(boxLabel(box::PartnerBirthDate, other), WspDATAUR);
}
