// The contractor register: its controls, the data panel with its field checks, the description editor and its
// phrases, the new, rename and delete commands, the incremental search, the business-register look-up and the
// contractor's own accounts, and the entries of the other windows. The rules with numbers and texts are in
// ContractorRegister.
#include "QJ_FirmyRA.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "ContractorRegister.h"
#include "DictionaryEdit.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "ui/pivotgrid.h"
#include "Wfkproc.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

const char* const FirstGroupCaption = "&1. Dane główne";
const char* const NoTownText = "< WPISZ MIASTO >";
const char* const BankAccountMask = "99 9999 9999 9999 9999 9999 9999";
const char* const PostOfficeSql =
    "SELECT DISTINCT POCZTA FROM Miastau where Miastau.POCZTA <> '' ORDER BY Miastau.POCZTA;";

// The fields the search box looks in.
const std::vector<std::string>& SearchFieldsOfContractors() {
  static const std::vector<std::string> fields = {"NAZWASKR", "NAZWA1", "SYMBOLKL", "NIP", "MIASTO", "PRZELNAZ1",
                                                  "PRZELNAZ2"};
  return fields;
}

ui::DBEdit* boundEdit(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 12);
  return e;
}

ui::DBLookupCombo* boundLookup(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBLookupCombo(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 30);
  return e;
}

ui::DBLabel* valueBox(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* l = new ui::DBLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setMargin(2);
  l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setFixedWidth(28);
  b->setFocusPolicy(Qt::ClickFocus);
  return b;
}

// Controls side by side as one item of a group.
QWidget* row(std::initializer_list<std::pair<QWidget*, int>> controls) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  for (const auto& [control, stretch] : controls) h->addWidget(control, stretch);
  return w;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

TFirmyORAH::TFirmyORAH(QWidget* owner)
    : ModalForm("TFirmyORAH", owner), dopiszTable_(std::string(), "Dopisz.db") {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  resize(1200, 800);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  Ribbon = new ui::Ribbon(this);
  Ribbon->setObjectName("dxRibbonKontrahenci");
  buildRibbon();
  column->addWidget(Ribbon);

  // The list caption, the search box and the data-panel check box.
  auto* top = new QHBoxLayout;
  top->setContentsMargins(8, 0, 8, 0);
  cxLabelLista = new QLabel(QString::fromUtf8("Lista kontrahentów"), this);
  cxLabelLista->setObjectName("cxLabelLista");
  QFont bold = cxLabelLista->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  cxLabelLista->setFont(bold);
  edtSzukaj = new ui::Edit(this);
  edtSzukaj->setObjectName("edtSzukaj");
  edtSzukaj->setUpperCase(true);
  edtSzukaj->setAlignment(Qt::AlignCenter);
  edtSzukaj->setMinimumWidth(180);
  edtSzukaj->setMaximumWidth(220);
  edtSzukaj->setPlaceholderText(qs(SearchPrompt));
  edtSzukaj->setToolTip(QString::fromUtf8("Szukaj :  Symbol , Nazwa, NIP, Miasto kontrahenta, Kontakt, E-mail"));
  cxLabelSzukaj = new QLabel("Szukaj...", this);
  cxLabelSzukaj->setObjectName("cxLabelSzukaj");
  cxLabelSzukaj->setBuddy(edtSzukaj);
  CheckPanel = new QCheckBox(QString::fromUtf8("&Pokaż okno danych adresowych"), this);
  CheckPanel->setObjectName("CheckPanel");
  top->addWidget(cxLabelLista);
  top->addStretch(1);
  top->addWidget(cxLabelSzukaj);
  top->addWidget(edtSzukaj);
  top->addSpacing(16);
  top->addWidget(CheckPanel);
  column->addLayout(top);

  gvKlienci = new ui::DataGrid(this);
  gvKlienci->setObjectName("gvKlienci");
  gvKlienci->view()->setObjectName("gvKlienciView");
  gvKlienci->setColumns({ui::GridColumn("SYMBOLKL", "Symbol", 110),
                         ui::GridColumn("NAZWASKR", QString::fromUtf8("Nazwa skrócona"), 220),
                         ui::GridColumn("NIP", "NIP", 100),
                         ui::GridColumn("KOD", "Kod", 55),
                         ui::GridColumn("MIASTO", QString::fromUtf8("Miejscowość"), 130),
                         ui::GridColumn("ULICA", "Ulica", 140),
                         ui::GridColumn("NRDOM", " Dom", 45),
                         ui::GridColumn("NRLOK", "Lokal", 45),
                         ui::GridColumn("NAZWA1", " Nazwa", 260),
                         ui::GridColumn("OSTDATA", " Ost.data.", 80),
                         ui::GridColumn("KONTOFIRM", "Konto firm.", 110),
                         ui::GridColumn("KONTODBIO", "Konto odb.", 110),
                         ui::GridColumn("IDENTYFIK", "Identyfikator UE", 110),
                         ui::GridColumn("KODDE", "Kod UE", 50),
                         ui::GridColumn("DOPISEK", QString::fromUtf8("Domyślny opis."), 200),
                         ui::GridColumn("PRZELNAZ1", "Kontakt", 150),
                         ui::GridColumn("PRZELNAZ2", "Adres e-mail", 180),
                         ui::GridColumn("PRZELRACH", "Rachunek bank.", 230)});
  column->addWidget(gvKlienci, 1);

  PopupKlienci = new QMenu(this);
  PopupKlienci->setObjectName("PopupKlienci");
  const std::pair<const char*, const char*> popup[] = {
      {"PopNowy", "Nowy"},
      {"PopWczytaj", "Wczytaj"},
      {"PopZmianaSymbolu", "Zmiana symbolu - dla nowych kontrahentów lub ost. zapis sprzed 5 lat"},
      {"PopKasuj", "Kasuj"},
      {"PopDrukuj", "Lista kontrahentów - sort według symbolu"},
      {"PopExcel", "Eksportuj do Excela"},
      {"PopExcelOld", "Eksportuj do Excela 97 -2003"}};
  for (const auto& [name, text] : popup) {
    QAction* a = PopupKlienci->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, n = QString(name)] { ui::runGuarded([&] { RunCommand(n); }); });
  }

  buildPanel();
  column->addWidget(PanelDane);
  buildBackstage();

  // The grid's keys and mouse.
  connect(gvKlienci, &ui::DataGrid::newRequested, this, ui::guard([this] { RunCommand("BtnNowy"); }));
  connect(gvKlienci, &ui::DataGrid::deleteRequested, this, ui::guard([this] { RunCommand("BtnKasuj"); }));
  connect(gvKlienci, &ui::DataGrid::chooseRequested, this, ui::guard([this] { RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::openRequested, this, ui::guard([this] { RunCommand("BtnWczytaj"); }));
  connect(gvKlienci, &ui::DataGrid::currentRowChanged, this, ui::guard([this] { GridRowChanged(); }));
  connect(Ribbon, &ui::Ribbon::triggered, this, [this](const QString& name) {
    ui::runGuarded([&] { RunCommand(name); });
  });
  connect(CheckPanel, &QCheckBox::clicked, this, [this](bool checked) {
    ui::runGuarded([&] { CheckPanelClick(checked); });
  });

  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj, DOPISEK, PhraseList->view(),
                                                          KONTODBIO, KONTOFIRM, POCZTA, NAZWA1, PRZELNAZ1, PRZELRACH})
    watched->installEventFilter(this);
}

TFirmyORAH::~TFirmyORAH() {
  for (QObject* watched : std::initializer_list<QObject*>{gvKlienci->view(), edtSzukaj, DOPISEK, PhraseList->view(),
                                                          KONTODBIO, KONTOFIRM, POCZTA, NAZWA1, PRZELNAZ1, PRZELRACH,
                                                          cxGridZapisy->view()})
    watched->removeEventFilter(this);
  for (ui::LookupCombo* box : {KONTODBIO, KONTOFIRM, POCZTA, ULICA}) box->setListDataset(nullptr);
  PhraseList->setDataset(nullptr);
  gvKlienci->setDataset(nullptr);
  cxGridZapisy->setDataset(nullptr);
  klienciSource_.setDataset(nullptr);
  miastaSource_.setDataset(nullptr);
}

void TFirmyORAH::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  r.addTab("RibTabKontrahenci", "Kontrahenci");
  r.addGroup("RibTabKontrahenci", "RibGrKontrahenci", "Kontrahenci");
  r.addLargeButton("RibGrKontrahenci", "BtnWczytaj", "&Wczytaj");
  r.addLargeButton("RibGrKontrahenci", "BtnNowy", "&Nowy <Ins>");
  r.addLargeButton("RibGrKontrahenci", "BtnEdytuj", "&Edytuj Enter>");
  r.addLargeButton("RibGrKontrahenci", "BtnKasuj", "&Kasuj <Del>");
  r.addGroup("RibTabKontrahenci", "RibGrZapisy", "Zapisy");
  r.addLargeButton("RibGrZapisy", "BtnObroty", "&Obroty ");
  r.addLargeButton("RibGrZapisy", "BtnPrzelew", "P&rzelew");
  // The third group carries the company's symbol.
  r.addGroup("RibTabKontrahenci", "RibGrFirma", " ");
  r.addLargeButton("RibGrFirma", "BtnZamknij", QString::fromUtf8("&Zamknij Kontrahentów"));
  r.addLargeButton("RibGrFirma", "BtnPomoc", "Pomoc <F1>");
  // The report bar.
  r.addGroup("RibTabKontrahenci", "RibGrWydruki", "Wydruki");
  r.addLargeButton("RibGrWydruki", "BtnDrukuj", "&Drukuj");
  r.buttonMenu("BtnDrukuj");
  r.addMenuItem("BtnDrukuj", "Wdr211", QString::fromUtf8("Lista kontrahentów - sort według symbolu"));
  r.addLargeButton("RibGrWydruki", "BtnExcel", "Eksportuj do Excela");
}

void TFirmyORAH::buildPanel() {
  PanelDane = new QWidget(this);
  PanelDane->setObjectName("PanelDane");
  auto* grid = new QGridLayout(PanelDane);
  grid->setContentsMargins(8, 0, 8, 8);
  ui::DataSource& k = klienciSource_;
  k.setAutoEdit(true);

  // ---- 1. the main data ----
  GroupDaneGlowne = new ui::LayoutGroup(QString::fromUtf8(FirstGroupCaption), PanelDane);
  GroupDaneGlowne->setObjectName("GroupDaneGlowne");
  NIP = boundEdit(GroupDaneGlowne, "NIP", k, 13);
  NIP->setKeyFilter(ui::KeyFilter::LettersDigitsUpper);
  NIP->setMaxChars(13);
  KODDE = boundEdit(GroupDaneGlowne, "KODDE", k, 3);
  KODDE->setUpperCase(true);
  KODDE->setMaxChars(3);
  KODDE->setMaximumWidth(KODDE->minimumWidth());
  IDENTYFIK = boundEdit(GroupDaneGlowne, "IDENTYFIK", k, 12);
  IDENTYFIK->setUpperCase(true);
  IDENTYFIK->setMaxChars(14);
  BtnGus = new QToolButton(GroupDaneGlowne);
  BtnGus->setObjectName("BtnGus");
  BtnGus->setText("&GUS");
  BtnGus->setToolTip(QString::fromUtf8("Sprawdź dane firmy z bazy GUS, MF i KRS"));
  BtnGus->setPopupMode(QToolButton::MenuButtonPopup);
  BtnGus->setFocusPolicy(Qt::ClickFocus);
  auto* gusMenu = new QMenu(BtnGus);
  gusMenu->setObjectName("MenuGus");
  QAction* gusFetch = gusMenu->addAction(QString::fromUtf8("&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd"));
  gusFetch->setObjectName("MenuGusPobierz");
  QAction* vatStatus = gusMenu->addAction(
      QString::fromUtf8("MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym"));
  vatStatus->setObjectName("PopStatusVat");
  connect(vatStatus, &QAction::triggered, this, ui::guard([this] { RunCommand("PopStatusVat"); }));
  BtnGus->setMenu(gusMenu);
  NAZWASKR = boundEdit(GroupDaneGlowne, "NAZWASKR", k, 24);
  NAZWA1 = boundEdit(GroupDaneGlowne, "NAZWA1", k, 24);
  GroupDaneGlowne->addItem("ItemNip", "  NIP", row({{NIP, 1}, {BtnGus, 0}}));
  GroupDaneGlowne->addItem("ItemUe", "UE-identyfikator", row({{KODDE, 0}, {IDENTYFIK, 1}}));
  GroupDaneGlowne->addItem("ItemNazwaSkr", QString::fromUtf8("Nazwa skr."), NAZWASKR);
  GroupDaneGlowne->addItem("ItemNazwa1", QString::fromUtf8("Nazwa pełna"), NAZWA1);

  // ---- 2. the address ----
  GroupAdres = new ui::LayoutGroup("&2. Dane adresowe", PanelDane);
  GroupAdres->setObjectName("GroupAdres");
  KOD = boundEdit(GroupAdres, "KOD", k, 6);
  KOD->setKeyFilter(ui::KeyFilter::DigitsDash);
  KOD->setMaxChars(6);
  KOD->setMaximumWidth(KOD->minimumWidth());
  POCZTA = boundLookup(GroupAdres, "POCZTA", miastaSource_, 16);
  POCZTA->setMaxChars(30);
  POCZTA->setKeyField("POCZTA");
  POCZTA->setListColumns({ui::GridColumn("POCZTA", "Poczta", 220)});
  POCZTA->list()->setHeaderVisible(false);
  POCZTA->hide();
  LabelPoczta = new QLabel(GroupAdres);
  LabelPoczta->setObjectName("LabelPoczta");
  LabelPoczta->setFrameShape(QFrame::StyledPanel);
  LabelPoczta->setFrameShadow(QFrame::Sunken);
  LabelPoczta->setMargin(2);
  MIASTO = boundEdit(GroupAdres, "MIASTO", k, 16);
  ULICA = boundLookup(GroupAdres, "ULICA", k, 16);
  ULICA->setKeyField("DOPISZ");
  ULICA->setListColumns({ui::GridColumn("DOPISZ", "Ulica", 280)});
  ULICA->list()->setHeaderVisible(false);
  BtnDodajUlice = smallButton(GroupAdres, "BtnDodajUlice", "+", "Dodaj nazwę do listy podpowiadanych zdań");
  NRDOM = boundEdit(GroupAdres, "NRDOM", k, 5);
  NRLOK = boundEdit(GroupAdres, "NRLOK", k, 5);
  GroupAdres->addItem("ItemPoczta", "Poczta", row({{KOD, 0}, {POCZTA, 1}, {LabelPoczta, 1}}));
  GroupAdres->addItem("ItemMiasto", QString::fromUtf8("Miejscowość"), MIASTO);
  GroupAdres->addItem("ItemUlica", "Ulica", row({{ULICA, 1}, {BtnDodajUlice, 0}}));
  auto* lokalCaption = new QLabel("Lokal");
  lokalCaption->setBuddy(NRLOK);
  GroupAdres->addItem("ItemDom", "Dom", row({{NRDOM, 1}, {lokalCaption, 0}, {NRLOK, 1}}));

  // ---- 3. the accounting settings ----
  GroupKsiegowe = new ui::LayoutGroup(QString::fromUtf8("&3. Ustawienia księgowe"), PanelDane);
  GroupKsiegowe->setObjectName("GroupKsiegowe");
  KONTODBIO = boundLookup(GroupKsiegowe, "KONTODBIO", k, 14);
  KONTOFIRM = boundLookup(GroupKsiegowe, "KONTOFIRM", k, 14);
  for (ui::DBLookupCombo* box : {KONTODBIO, KONTOFIRM}) {
    box->setKeyField("SYMBOL");
    box->setFilterFields({"SYMBOL", "NAZWA"});
    box->setListColumns({ui::GridColumn("SYMBOL", "Symbol", 140), ui::GridColumn("NAZWA", "Nazwa", 300)});
  }
  BtnKontoOdbiorcy = smallButton(GroupKsiegowe, "BtnKontoOdbiorcy", "+", "Dodaj nowe konto dla wybranego odbiorcy - SPRZEDAŻ");
  BtnKontoDostawcy = smallButton(GroupKsiegowe, "BtnKontoDostawcy", "+", "Dodaj nowe konto dla wybranego dostawcy - ZAKUPY");
  DBDopisek = valueBox(GroupKsiegowe, "DBDopisek", "DOPISEK", k, 24);
  DOPISEK = new ui::Edit(GroupKsiegowe);
  DOPISEK->setObjectName("DOPISEK");
  DOPISEK->setMaxChars(40);
  DOPISEK->setUpperCase(true);
  DOPISEK->setAutoSelect(false);
  DOPISEK->hide();
  BtnDopisz = smallButton(GroupKsiegowe, "BtnDopisz", "+", "Dodaj opis do listy podpowiadanych zdań");
  BtnDopisz->hide();
  GroupKsiegowe->addItem("ItemOdbiorca", "Odbiorca", row({{KONTODBIO, 1}, {BtnKontoOdbiorcy, 0}}));
  GroupKsiegowe->addItem("ItemDostawca", "Dostawca", row({{KONTOFIRM, 1}, {BtnKontoDostawcy, 0}}));
  GroupKsiegowe->addItem("ItemDopisek", QString::fromUtf8("Domyślny opis"),
                         row({{DBDopisek, 1}, {DOPISEK, 1}, {BtnDopisz, 0}}));

  // ---- 4. other data ----
  GroupPozostale = new ui::LayoutGroup(QString::fromUtf8("&4. Pozostałe dane"), PanelDane);
  GroupPozostale->setObjectName("GroupPozostale");
  PRZELNAZ1 = boundEdit(GroupPozostale, "PRZELNAZ1", k, 20);
  PRZELNAZ2 = boundEdit(GroupPozostale, "PRZELNAZ2", k, 20);
  PRZELRACH = new ui::DBMaskEdit(QString::fromLatin1(BankAccountMask), GroupPozostale);
  PRZELRACH->setObjectName("PRZELRACH");
  PRZELRACH->setDataSource(&k);
  PRZELRACH->setDataField("PRZELRACH");
  PRZELRACH->setMinimumWidth(PRZELRACH->fontMetrics().horizontalAdvance(QString(33, QLatin1Char('0'))) + 12);
  GroupPozostale->addItem("ItemKontakt", "Kontakt tel.", PRZELNAZ1);
  GroupPozostale->addItem("ItemEmail", "Adres e-mail", PRZELNAZ2);
  GroupPozostale->addItem("ItemRachunek", "Rach.bankowy", PRZELRACH);

  // The last document's date and the save.
  auto* side = new QWidget(PanelDane);
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  OSTDATA = valueBox(side, "OSTDATA", "OSTDATA", k, 10);
  BtnZapisz = new QPushButton("&Zapisz      ", side);
  BtnZapisz->setObjectName("BtnZapisz");
  BtnZapisz->setToolTip(QString::fromUtf8("Zakończenie edycji - Sprawdzenie poprawności NIP-Zapis zmian -"));
  BtnZapisz->setEnabled(false);
  // Alt+Z is the ribbon's close command, which saves an open edit as this button does: one key, one command.
  BtnZapisz->setShortcut(QKeySequence());
  BtnZapisz->setMinimumHeight(40);
  auto* ostCaption = new QLabel(QString::fromUtf8("Ostatnia data rej."), side);
  ostCaption->setBuddy(OSTDATA);
  sideColumn->addWidget(ostCaption);
  sideColumn->addWidget(OSTDATA);
  sideColumn->addStretch(1);
  sideColumn->addWidget(BtnZapisz);

  grid->addWidget(GroupDaneGlowne, 0, 0);
  grid->addWidget(GroupAdres, 0, 1);
  grid->addWidget(GroupKsiegowe, 1, 0);
  grid->addWidget(GroupPozostale, 1, 1);
  grid->addWidget(side, 0, 2, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // The phrases, over the window's other controls under the description editor.
  PhraseList = new ui::PhraseList(this);
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  // Enter, Down and Up walk the boxes in this order, and so does Tab.
  const std::vector<QWidget*> order = {NIP, KODDE, IDENTYFIK, NAZWASKR, NAZWA1, KOD, POCZTA, MIASTO, ULICA, NRDOM,
                                       NRLOK, KONTODBIO, KONTOFIRM, DOPISEK, PRZELNAZ1, PRZELNAZ2, PRZELRACH};
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder(order);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  keys_->setKeys(DOPISEK, ui::KeyNavigation::NoKeys);  // its own keys (DOPISEKKeyDown)
  keys_->setKeys(PRZELRACH, ui::KeyNavigation::UpKey | ui::KeyNavigation::DownKey);  // Enter saves

  // The handlers of the boxes.
  NIP->setOnExit([this] { NIPExit(); });
  KODDE->setOnExit([this] { KODDEExit(); });
  IDENTYFIK->setOnExit([this] { IDENTYFIKExit(); });
  KOD->setOnExit([this] { KODExit(); });
  POCZTA->setOnExit([this] { POCZTAExit(); });
  KONTODBIO->setOnExit([this] { AccountExit(true); });
  KONTOFIRM->setOnExit([this] { AccountExit(false); });
  connect(POCZTA, &ui::LookupCombo::keyChosen, this, [this] { MIASTO->setFocus(Qt::TabFocusReason); });
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
  connect(BtnDodajUlice, &QPushButton::clicked, this, ui::guard([this] { BtnDodajUliceClick(); }));
  connect(BtnKontoOdbiorcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(true); }));
  connect(BtnKontoDostawcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(false); }));
  connect(BtnGus, &QToolButton::clicked, this, ui::guard([this] { BtnGusClick(); }));
  connect(gusFetch, &QAction::triggered, this, ui::guard([this] { BtnGusClick(); }));
  connect(PhraseList, &ui::DataGrid::openRequested, this, ui::guard([this] { InsertChosenPhrase(); }));

  PanelDane->hide();
  SetGroupsEnabled(false);
}

// ---- opening and closing ----------------------------------------------------------------------------------------

void TFirmyORAH::FormCreate() {
  TDM& dm = *DM;
  SetTableFolder(dm.MiastauT, YearFolderPath());
  try {
    dm.MiastauT.open("");
  } catch (...) {
    // The register works without its post-code dictionary.
    ui::handleException(std::current_exception());
  }
  // The account lists: cursors of their own over the chart, each filtered to its settlement accounts.
  if (dm.cdsKontaT.isOpen()) {
    const std::pair<db::Dataset*, const std::string*> lists[] = {{&ClonKontaSprz, &qj.ReceivablesPrefix},
                                                                 {&ClonKontaZak, &qj.PayablesPrefix}};
    for (const auto& [list, prefix] : lists) {
      list->cloneCursor(dm.cdsKontaT);
      list->setIndexFieldNames("SYMBOL");
      list->setFilter(AccountListFilter(*prefix));
      list->setFiltered(true);
    }
    KONTODBIO->setListDataset(&ClonKontaSprz);
    KONTOFIRM->setListDataset(&ClonKontaZak);
  }
}

void TFirmyORAH::FormShow() {
  db::Dataset& contractors = DM->cdsKlienciT;
  setWindowTitle(qs(ContractorRegisterCaption(qj.SystemCaption, qj.YearText, qj.CompanyCaption)));
  gvKlienci->setDataset(&contractors);
  klienciSource_.setDataset(&contractors);
  dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");

  if (qj.ContractorSymbol.empty()) qj.ContractorSymbol = qj.DocContractorSymbol;
  if (contractors.isOpen()) {
    contractors.setIndexFieldNames("SYMBOLKL");
    if (!qj.ContractorSymbol.empty())
      contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol), db::LocateOptions{.caseInsensitive = true});
  }
  if (qj.OpenMode == 1) {
    Ribbon->setItemVisible("BtnWczytaj", true);
    Ribbon->setItemCaption("BtnWczytaj", "&Wczytaj <Enter>");
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj");
    Ribbon->setItemVisible("RibGrWydruki", false);
    // No backstage view while a contractor is picked.
    if (auto* app = Ribbon->findChild<QToolButton*>("BackstageView")) app->setVisible(false);
  } else {
    Ribbon->setItemVisible("BtnWczytaj", false);
    Ribbon->setItemCaption("BtnEdytuj", "&Edytuj <Enter>");
  }
  Ribbon->setItemCaption("RibGrFirma", qs(" " + qj.CompanySymbol + " "));

  CheckPanel->setChecked(false);
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemOdbiorca")->setCaption(qs("Odbiorca " + qj.ReceivablesPrefix));
  GroupKsiegowe->findChild<ui::LayoutItem*>("ItemDostawca")->setCaption(qs("Dostawca " + qj.PayablesPrefix));
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  GridRowChanged();
  gvKlienci->view()->setFocus(Qt::OtherFocusReason);
  // The document window's symbol that the register lacks is offered as a new contractor at once.
  if (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty())
    QMetaObject::invokeMethod(this, [this] { ui::runGuarded([this] { BtnNowyClick(); }); }, Qt::QueuedConnection);
}

void TFirmyORAH::FormClose() {
  qj.DialogAccepted = accepted();
  TDM& dm = *DM;
  if (backstageOpen_) BackstageViewCloseUp();
  // The journal's headers return to the main window's own filter.
  if (headersFiltered_) {
    headersFiltered_ = false;
    shell::run(cmd::ApplyMonthFilter, this);
  }
  db::Dataset& contractors = dm.cdsKlienciT;
  if (editing_) LeavePanelEdit();
  // What was typed into the contractor and the post office stays in the rows, as when the row is left.
  klienciSource_.post();
  miastaSource_.post();
  if (cdsSlowopisT.isOpen()) {
    // The phrases added are kept, not dropped with the window.
    PhraseList->setDataset(nullptr);
    ULICA->setListDataset(nullptr);
    streetPhrases_.close();
    ApplyPendingChanges(cdsSlowopisT);
    cdsSlowopisT.close();
  }
  KONTODBIO->setListDataset(nullptr);
  KONTOFIRM->setListDataset(nullptr);
  ClonKontaSprz.close();
  ClonKontaZak.close();
  POCZTA->setListDataset(nullptr);
  cdsPoczta_.close();
  miastaSource_.setDataset(nullptr);
  dm.MiastauT.close();
  if (contractors.isOpen()) {
    qj.ContractorSymbol = contractors.field("SYMBOLKL").asString();
    contractors.setFiltered(false);
    contractors.setFilter("");
  }
  dm.KlienciT.close();
}

void TFirmyORAH::reject() {
  // Esc: an edit is left as entering the grid leaves it; otherwise the window closes.
  if (editing_) {
    LeavePanelEdit();
    FocusGrid();
    return;
  }
  setModalResult(ui::mrCancel);
}

// ---- commands ---------------------------------------------------------------------------------------------------

void TFirmyORAH::RunCommand(const QString& name) {
  if (name == "BtnWczytaj" || name == "PopWczytaj") BtnWczytajClick();
  else if (name == "BtnNowy" || name == "PopNowy") BtnNowyClick();
  else if (name == "BtnEdytuj") BtnEdytujClick();
  else if (name == "BtnKasuj" || name == "PopKasuj") BtnKasujClick();
  else if (name == "PopZmianaSymbolu") PopZmianaSymboluClick();
  else if (name == "BtnZamknij") BtnZamknijClick();
  else if (name == "BtnPomoc") HelpClick();
  else if (name == "BtnObroty") BtnObrotyClick();
  else if (name == "BtnPrzelew") BtnPrzelewClick();
  else if (name == "Wdr211" || name == "PopDrukuj") PrintContractorList();
  else if (name == "BtnExcel" || name == "PopExcel") ExportToExcel(false);
  else if (name == "PopExcelOld") ExportToExcel(true);
  else if (name == "PopStatusVat") PopStatusVatClick();
}

void TFirmyORAH::ShowPopup(bool backstage, const QPoint& globalPos) {
  // Over the backstage's documents only the exports are offered.
  for (QAction* a : PopupKlienci->actions())
    a->setVisible(!backstage || a->objectName() == "PopExcel" || a->objectName() == "PopExcelOld");
  PopupKlienci->popup(globalPos);
}

void TFirmyORAH::FocusGrid() { gvKlienci->view()->setFocus(Qt::OtherFocusReason); }

void TFirmyORAH::SetField(const char* field, const std::string& value) {
  db::Dataset& contractors = DM->cdsKlienciT;
  contractors.edit();
  contractors.setField(field, db::Value(value));
}

std::string TFirmyORAH::Field(const char* field) const { return DM->cdsKlienciT.field(field).asString(); }

void TFirmyORAH::BtnWczytajClick() {
  if (qj.OpenMode == 1) {
    qj.DialogAccepted = true;
    setModalResult(ui::mrOk);
    return;
  }
  BtnEdytujClick();
}

void TFirmyORAH::BtnZamknijClick() {
  if (editing_) {
    BtnZapiszClick();
    return;
  }
  setModalResult(ui::mrCancel);
}

void TFirmyORAH::HelpClick() {
  OpenHelpTopic(HelpTopicContractors);
  FocusGrid();
}

std::optional<std::string> TFirmyORAH::NormalizeSymbol(std::string_view typed) {
  const SymbolPrompts prompts{
      [](std::string_view caption, std::string_view text) { return AskYesNo(caption, text, ui::Icon::Information); },
      [](std::string_view caption, std::string_view initial) -> std::optional<std::string> {
        AskText(5, caption, SymbolLabel, 180, 14, initial);
        if (!qj.DialogAccepted) return std::nullopt;
        return qj.InputText;
      }};
  std::optional<std::string> symbol = NormalizeNewSymbol(typed, prompts);
  qj.DialogAccepted = symbol.has_value();
  if (symbol) qj.InputText = *symbol;
  return symbol;
}

void TFirmyORAH::BtnNowyClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  qj.DialogAccepted = true;
  qj.InputText = (qj.OpenMode == 1 && !qj.NewContractorSymbol.empty()) ? qj.NewContractorSymbol : std::string();
  AskText(5, NewContractorCaption, SymbolLabel, 180, 14, qj.InputText);
  if (!qj.DialogAccepted) return;
  const std::optional<std::string> symbol = NormalizeSymbol(qj.InputText);
  if (!symbol || symbol->empty()) return;
  if (editing_) LeavePanelEdit();
  ResetSearchFilter();
  if (!AddContractor(contractors, *symbol, qj.CompanyCity, qj.CompanyPostCode)) {
    FocusGrid();
    ShowInformation(SymbolExistsCaption, SymbolExistsText);
    return;
  }
  qj.ContractorSymbol = *symbol;
  BtnEdytujClick();
}

void TFirmyORAH::PopZmianaSymboluClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  if (editing_) LeavePanelEdit();
  klienciSource_.post();
  qj.DialogAccepted = true;
  const std::string old = Field("SYMBOLKL");
  const RenameRefusal refusal =
      CheckRename(old, Field("OSTDATA"), qj.CurrentYear, Field("KONTODBIO"), Field("KONTOFIRM"));
  if (refusal != RenameRefusal::None) {
    ShowInformation(RenameRefusedCaption,
                    RenameRefusalText(refusal, old, Field("OSTDATA"), Field("KONTODBIO"), Field("KONTOFIRM")));
  } else if (AskYesNo(RenameQuestionCaption, RenameQuestion(old), ui::Icon::Information)) {
    AskText(5, RenameCaption, SymbolLabel, 180, 14, old);
    std::optional<std::string> symbol;
    if (qj.DialogAccepted) symbol = NormalizeSymbol(qj.InputText);
    if (symbol) {
      ResetSearchFilter();
      contractors.setFiltered(false);
      contractors.setIndexFieldNames("SYMBOLKL");
      const db::LocateOptions anyCase{.caseInsensitive = true};
      if (symbol->empty()) {
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(*symbol), anyCase)) {
        ShowWarning(RenameTakenCaption, RenameTakenText(*symbol, Field("NAZWASKR"), Field("NIP")));
        contractors.cancel();
        FocusGrid();
      } else if (contractors.locate("SYMBOLKL", db::Value(old))) {
        contractors.edit();
        contractors.setField("SYMBOLKL", db::Value(*symbol));
        contractors.setField("OSTDATA", db::Value(std::string()));
        contractors.post();
        qj.ContractorSymbol = *symbol;
        BtnEdytujClick();
      }
    }
  }
  ResetSearchFilter();
}

void TFirmyORAH::BtnKasujClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!Ribbon->isItemEnabled("BtnKasuj") || !contractors.isOpen() || contractors.currentRow() < 0) return;
  if (editing_) LeavePanelEdit();
  klienciSource_.post();
  const std::string symbol = Field("SYMBOLKL");
  const DeleteRefusal refusal = CheckDelete(symbol, Field("OSTDATA"), qj.YearText);
  if (refusal != DeleteRefusal::None) {
    ShowWarning(DeleteContractorCaption, DeleteRefusalText(refusal, Field("OSTDATA")));
  } else if (AskYesNo(DeleteContractorCaption, DeleteContractorQuestion, ui::Icon::Information)) {
    contractors.remove();
    ApplyPendingChanges(contractors);
  }
  FocusGrid();
}

// ---- the data panel ---------------------------------------------------------------------------------------------

void TFirmyORAH::SetGroupsEnabled(bool on) {
  groupsEnabled_ = on;
  for (ui::LayoutGroup* g : {GroupDaneGlowne, GroupAdres, GroupKsiegowe, GroupPozostale}) g->setEnabled(on);
}

void TFirmyORAH::BtnEdytujClick() {
  qj.TypedPrefix.clear();
  qj.DictionaryWord.clear();
  qj.PendingWords.clear();
  const db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || (contractors.currentRow() < 0 && !contractors.editing())) return;
  qj.ContractorSymbol = Field("SYMBOLKL");
  if (qj.ContractorSymbol.empty()) return;
  PrepareEditPanel();
  CheckPanel->setChecked(true);
  BtnZapisz->setEnabled(true);
  PanelDane->show();
  SetGroupsEnabled(true);
  GroupDaneGlowne->setCaption(qs(std::string(FirstGroupCaption) + " dla symbolu : " + qj.ContractorSymbol));
  POCZTA->QWidget::show();
  LabelPoczta->hide();
  editing_ = true;
  NIP->setFocus(Qt::OtherFocusReason);
  // The current row stays in sight when the panel takes room from the grid.
  QMetaObject::invokeMethod(
      this,
      [this] {
        QTreeView* view = gvKlienci->view();
        if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
      },
      Qt::QueuedConnection);
  setModalResult(ui::mrNone);
}

void TFirmyORAH::OpenPhrases() {
  if (cdsSlowopisT.isOpen()) return;
  dopiszTable_.setLocation(YearFolderPath(), "Dopisz.db");
  cdsSlowopisT.setProvider(dopiszTable_);
  cdsSlowopisT.setIndexFieldNames("DOPISZ");
  try {
    cdsSlowopisT.open();
  } catch (...) {
    // The contractor can still be edited, without its phrases.
    ui::handleException(std::current_exception());
  }
  if (!cdsSlowopisT.isOpen()) return;
  PhraseList->setPhraseField("DOPISZ");
  PhraseList->setDataset(&cdsSlowopisT);
  streetPhrases_.cloneCursor(cdsSlowopisT);
  streetPhrases_.setIndexFieldNames("DOPISZ");
  ULICA->setListDataset(&streetPhrases_);
}

void TFirmyORAH::PrepareEditPanel() {
  // The post offices of the dictionary.
  POCZTA->setListDataset(nullptr);
  cdsPoczta_.close();
  qryPoczta_.setFolder(YearFolderPath());
  qryPoczta_.setSql(PostOfficeSql);
  cdsPoczta_.setProvider(qryPoczta_);
  cdsPoczta_.setIndexFieldNames("POCZTA");
  try {
    cdsPoczta_.open();
    POCZTA->setListDataset(&cdsPoczta_);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  OpenPhrases();

  setUpdatesEnabled(false);
  DOPISEK->setText(qs(Field("DOPISEK")));
  qj.TypedText = utf8(DOPISEK->text());
  qj.TypingActive = DOPISEK->text().isEmpty();
  DOPISEK->setCursorPosition(DOPISEK->text().size());
  EnsurePostCode();
  if (MIASTO->text().isEmpty()) SetField("MIASTO", POCZTA->text().isEmpty() ? NoTownText : utf8(POCZTA->text()));
  if (NAZWASKR->text().isEmpty()) SetField("NAZWASKR", qj.ContractorSymbol);
  descriptionBefore_ = Field("DOPISEK");
  DBDopisek->hide();
  DOPISEK->show();
  BtnDopisz->show();
  setUpdatesEnabled(true);
}

void TFirmyORAH::EnsurePostCode() {
  TDM& dm = *DM;
  rememberedPostCode_ = Field("KOD");
  postCodeRow_ = ::EnsurePostCode(dm.MiastauT, rememberedPostCode_, Field("MIASTO"));
  // Without a row of the code there is no post office to show or edit (typing would change another code's).
  miastaSource_.setDataset(postCodeRow_ ? &dm.MiastauT : nullptr);
  ShowPostOffice();
}

void TFirmyORAH::ShowPostOffice() {
  const db::Table& postCodes = DM->MiastauT;
  LabelPoczta->setText(postCodeRow_ && postCodes.isOpen() ? qs(postCodes.field("POCZTA").asString()) : QString());
}

void TFirmyORAH::BtnZapiszClick() {
  TDM& dm = *DM;
  db::Dataset& contractors = dm.cdsKlienciT;
  if (!editing_ || !contractors.isOpen()) return;
  klienciSource_.updateRecord();
  miastaSource_.updateRecord();
  CheckDuplicateNip();
  FillSaveDefaults(contractors, qj.ContractorSymbol, utf8(POCZTA->text()), utf8(DOPISEK->text()));
  contractors.post();
  ApplyPendingChanges(contractors);
  // The post office typed into its box, or the post code added for the contractor.
  if (postCodeRow_ && dm.MiastauT.isOpen()) {
    dm.MiastauT.edit();
    dm.MiastauT.post();
  }
  ShowPostOffice();
  if (cdsSlowopisT.isOpen()) {
    PhraseList->hide();
    const std::string description = utf8(DOPISEK->text());
    if (description != descriptionBefore_) HarvestNameWords(cdsSlowopisT, description);
    ApplyPendingChanges(cdsSlowopisT);
  }
  const bool duplicate = duplicateNip_;
  LeavePanelEdit();
  if (duplicate) {
    // The contractors sharing the NIP stand together.
    qj.ContractorNip = Field("NIP");
    contractors.setIndexFieldNames("NIP");
    contractors.locate("NIP", db::Value(qj.ContractorNip));
    duplicateNip_ = false;
  }
  ResetSearchFilter();
  FocusGrid();
  setModalResult(ui::mrNone);
}

void TFirmyORAH::CheckDuplicateNip() {
  const std::optional<std::string> other =
      FindDuplicateNip(DM->cdsKlienciT, utf8(NIP->text()), Field("MIASTO"), qj.ContractorSymbol);
  if (!other) return;
  duplicateNip_ = true;
  ShowWarning(DuplicateNipCaption, DuplicateNipText(*other));
}

void TFirmyORAH::LeavePanelEdit() {
  // First: a box losing the focus as its group is disabled checks nothing any more.
  editing_ = false;
  setUpdatesEnabled(false);
  BtnZapisz->setEnabled(false);
  PhraseList->hide();
  BtnDopisz->hide();
  // What was typed into the description editor and not saved is dropped.
  DOPISEK->hide();
  DBDopisek->QWidget::show();
  POCZTA->hide();
  LabelPoczta->show();
  SetGroupsEnabled(false);
  setUpdatesEnabled(true);
}

void TFirmyORAH::GridEnter() {
  if (!PanelDane->isVisible()) {
    SetGroupsEnabled(false);
    qj.MainWindowReady = true;
    return;
  }
  LabelPoczta->show();
  BtnZapisz->setEnabled(false);
  if (groupsEnabled_ || editing_) LeavePanelEdit();
}

void TFirmyORAH::GridRowChanged() {
  const db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  // Another contractor while one is edited (the mouse wheel over the grid): the edit is left, so that the save
  // never fills one contractor's defaults into another.
  if (editing_ && Field("SYMBOLKL") != qj.ContractorSymbol) LeavePanelEdit();
  if (editing_) return;
  GroupDaneGlowne->setCaption(qs(std::string(FirstGroupCaption) + " dla symbolu : " + Field("SYMBOLKL")));
  POCZTA->hide();
  db::Table& postCodes = DM->MiastauT;
  const std::string code = Field("KOD");
  postCodeRow_ = postCodes.isOpen() && !code.empty() && postCodes.findKey({db::Value(code)});
  ShowPostOffice();
  LabelPoczta->show();
}

void TFirmyORAH::CheckPanelClick(bool checked) {
  if (checked) {
    BtnEdytujClick();
    if (!editing_) CheckPanel->setChecked(false);
    return;
  }
  if (editing_) LeavePanelEdit();
  PanelDane->hide();
  FocusGrid();
}

// ---- field handlers ---------------------------------------------------------------------------------------------

void TFirmyORAH::NIPExit() {
  if (!editing_) return;
  const NipExit check = CheckNipOnExit(utf8(NIP->text()), qj.ContractorSymbol, utf8(KODDE->text()),
                                       utf8(IDENTYFIK->text()));
  if (check.fillWithSymbol) SetField("NIP", qj.ContractorSymbol);
  if (!check.text.empty()) ShowWarning(check.caption, check.text);
}

void TFirmyORAH::KODDEExit() {
  if (!editing_) return;
  const std::string code = utf8(KODDE->text()), id = utf8(IDENTYFIK->text());
  const EuFields after = EuCodeExit(code, id);
  if (after.code != code) SetField("KODDE", after.code);
  if (after.identifier != id) SetField("IDENTYFIK", after.identifier);
  if (after.showFormat) ShowInformation(EuFormatCaption, EuVatIdFormatText(after.code));
}

void TFirmyORAH::IDENTYFIKExit() {
  if (!editing_) return;
  const std::string code = utf8(KODDE->text()), id = utf8(IDENTYFIK->text());
  const EuFields after = EuIdentifierExit(code, id);
  if (after.code != code) SetField("KODDE", after.code);
  if (after.identifier != id) SetField("IDENTYFIK", after.identifier);
}

void TFirmyORAH::KODExit() {
  if (!editing_ || utf8(KOD->text()) == rememberedPostCode_) return;
  SetField("MIASTO", "");
  EnsurePostCode();
}

void TFirmyORAH::POCZTAEnter() {
  postOfficeChosen_ = false;
  ClearGridFilter(*POCZTA->list());
}

void TFirmyORAH::POCZTAExit() {
  if (!editing_) return;
  if (MIASTO->text().isEmpty() && !POCZTA->text().isEmpty()) SetField("MIASTO", utf8(POCZTA->text()));
  postOfficeChosen_ = true;
}

void TFirmyORAH::NAZWA1Enter() {
  if (editing_ && NAZWA1->text().isEmpty()) SetField("NAZWA1", utf8(NAZWASKR->text()));
}

void TFirmyORAH::PRZELNAZ1Enter() {
  PhraseList->hide();
  if (editing_ && PRZELNAZ1->text().isEmpty()) SetField("PRZELNAZ1", utf8(NAZWASKR->text()));
}

void TFirmyORAH::AccountExit(bool receivables) {
  if (!editing_) return;
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const std::string& prefix = receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix;
  if (AccountFitsPrefix(utf8(box->text()), prefix)) return;
  SetField(receivables ? "KONTODBIO" : "KONTOFIRM", "");
  ShowWarning(WrongAccountCaption, WrongAccountText(receivables, prefix));
}

bool TFirmyORAH::AccountKeyDown(ui::DBLookupCombo* box, const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier || (key.key() != Qt::Key_Insert && key.key() != Qt::Key_Delete)) return false;
  // Insert or Delete empties the account.
  box->updateField();
  SetField(box == KONTODBIO ? "KONTODBIO" : "KONTOFIRM", "");
  return true;
}

void TFirmyORAH::AddAccountClick(bool receivables) {
  ui::DBLookupCombo* box = receivables ? KONTODBIO : KONTOFIRM;
  const char* field = receivables ? "KONTODBIO" : "KONTOFIRM";
  if (!editing_) return;
  box->updateField();
  if (!Field(field).empty()) {
    ShowWarning(AccountExistsCaption, AccountExistsText(receivables));
  } else {
    EnsureContractorAccount(
        this, ContractorAccountProposal(receivables ? qj.ReceivablesPrefix : qj.PayablesPrefix, qj.ContractorSymbol),
        utf8(NAZWASKR->text()));
    if (!qj.AccountSymbol.empty() && qj.DialogAccepted) SetField(field, qj.AccountSymbol);
  }
  box->setFocus(Qt::OtherFocusReason);
}

void TFirmyORAH::BtnDodajUliceClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(ULICA->text()));
  ULICA->setFocus(Qt::OtherFocusReason);
}

void TFirmyORAH::BtnGusClick() {
  if (!editing_) return;
  TDM& dm = *DM;
  klienciSource_.updateRecord();
  qj.CurRegon.clear();
  qj.CurName = Field("NAZWA1");
  qj.CurPostCode = Field("KOD");
  qj.CurPostOffice = postCodeRow_ && dm.MiastauT.isOpen() ? dm.MiastauT.field("POCZTA").asString() : std::string();
  qj.CurCity = Field("MIASTO");
  qj.CurStreet = Field("ULICA");
  qj.CurHouseNo = Field("NRDOM");
  qj.CurFlatNo = Field("NRLOK");
  qj.GusLookupCaller = 2;
  qj.NipDigits = DropChars(Field("NIP"), "-", " ", "");
  {
    auto form = ui::create<TQjGUSO>(this);
    ui::host().showModal(*form);
  }
  if (qj.DialogAccepted) {
    const GusCopy copy = CopyGusValues(dm.cdsKlienciT, gus, qj);
    if (copy.postCodeChanged) EnsurePostCode();
    if (copy.postOfficeChanged && postCodeRow_) {
      dm.MiastauT.edit();
      dm.MiastauT.setField("POCZTA", db::Value(gus.GusPostOffice));
      dm.MiastauT.post();
      ShowPostOffice();
    }
  }
  NIP->setFocus(Qt::OtherFocusReason);
}

// ---- the description editor and its phrases ---------------------------------------------------------------------

bool TFirmyORAH::DOPISEKKeyDown(const QKeyEvent& key) {
  const bool alt = key.modifiers() & Qt::AltModifier;
  const bool listShown = PhraseList->isVisible();
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (alt) return false;
      if (listShown) InsertChosenPhrase();
      else PRZELNAZ1->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Down:
      if (alt) return false;
      if (listShown) PhraseList->view()->setFocus(Qt::OtherFocusReason);
      else PRZELNAZ1->setFocus(Qt::TabFocusReason);
      return true;
    case Qt::Key_Up:
      if (alt) return false;
      if (listShown) PhraseList->view()->setFocus(Qt::OtherFocusReason);
      else KONTOFIRM->setFocus(Qt::BacktabFocusReason);
      return true;
    case Qt::Key_Escape: EndPhraseCompletion(); return true;
    default: break;
  }
  if (!key.text().isEmpty()) TrackDictionaryPrefix(*DOPISEK, key.text().at(0));
  return false;
}

void TFirmyORAH::DOPISEKKeyUp() {
  if (cdsSlowopisT.isOpen()) FilterDictionary(*DOPISEK, *PhraseList, UpperCasePolish(qj.TypedPrefix));
}

bool TFirmyORAH::PhraseListKeyDown(int key) {
  if (ui::isEnterKey(key)) {
    InsertChosenPhrase();
    return true;
  }
  if (key == Qt::Key_Escape) {
    EndPhraseCompletion();
    return true;
  }
  return false;
}

void TFirmyORAH::InsertChosenPhrase() { ::InsertChosenPhrase(*DOPISEK, *PhraseList); }

void TFirmyORAH::EndPhraseCompletion() { ::EndPhraseCompletion(*DOPISEK, *PhraseList); }

void TFirmyORAH::BtnDopiszClick() {
  if (cdsSlowopisT.isOpen()) AddDescriptionPhrase(cdsSlowopisT, utf8(DOPISEK->text()));
  DOPISEK->setFocus(Qt::OtherFocusReason);
}

// ---- the incremental search -------------------------------------------------------------------------------------

void TFirmyORAH::edtSzukajEnter() {
  edtSzukaj->clear();
  if (gvKlienci->viewFilterActive()) ClearGridFilter(*gvKlienci);
}

void TFirmyORAH::edtSzukajKeyUp() {
  const std::string wanted = SearchTextOf(utf8(edtSzukaj->text()), edtSzukaj->cursorPosition());
  if (!wanted.empty())
    gvKlienci->setViewFilter(SearchFieldsOfContractors(), qs(wanted));
  else if (gvKlienci->viewFilterActive())
    ClearGridFilter(*gvKlienci);
}

bool TFirmyORAH::edtSzukajKeyDown(int key) {
  if (key == Qt::Key_Escape) {
    edtSzukaj->clear();
    FocusGrid();
    return true;
  }
  if (ui::isEnterKey(key)) {
    if (gvKlienci->recordCount() == 0) edtSzukajEnter();  // nothing found: the search starts over
    else FocusGrid();
    return true;
  }
  return false;
}

void TFirmyORAH::edtSzukajExit() {
  if (gvKlienci->viewFilterActive()) edtSzukaj->setText(qs(SearchFilterActiveText));
  else edtSzukaj->clear();
}

void TFirmyORAH::ResetSearchFilter() {
  if (!gvKlienci->viewFilterActive()) return;
  ClearGridFilter(*gvKlienci);
  edtSzukaj->clear();
}

// ---- keys and focus ---------------------------------------------------------------------------------------------

bool TFirmyORAH::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const auto byUser = [event] { return ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()); };
  const auto keyOf = [event] { return static_cast<QKeyEvent*>(event); };
  bool used = false;
  if (watched == gvKlienci->view()) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { GridEnter(); });
    if (type == QEvent::KeyPress && keyOf()->key() == Qt::Key_F1) {
      ui::runGuarded([this] { HelpClick(); });
      return true;
    }
    if (type == QEvent::ContextMenu) {
      ShowPopup(false, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == cxGridZapisy->view()) {
    if (type == QEvent::ContextMenu) {
      ShowPopup(true, static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  } else if (watched == edtSzukaj) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { edtSzukajEnter(); });
    if (type == QEvent::FocusOut && byUser()) ui::runGuarded([this] { edtSzukajExit(); });
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = edtSzukajKeyDown(keyOf()->key()); });
    if (type == QEvent::KeyRelease && edtSzukaj->hasFocus()) ui::runGuarded([this] { edtSzukajKeyUp(); });
  } else if (watched == DOPISEK) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = DOPISEKKeyDown(*keyOf()); });
    if (type == QEvent::KeyRelease && DOPISEK->hasFocus()) ui::runGuarded([this] { DOPISEKKeyUp(); });
  } else if (watched == PhraseList->view()) {
    if (type == QEvent::KeyPress) ui::runGuarded([&] { used = PhraseListKeyDown(keyOf()->key()); });
  } else if (watched == KONTODBIO || watched == KONTOFIRM) {
    if (type == QEvent::KeyPress)
      ui::runGuarded([&] { used = AccountKeyDown(static_cast<ui::DBLookupCombo*>(watched), *keyOf()); });
  } else if (watched == POCZTA) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { POCZTAEnter(); });
  } else if (watched == NAZWA1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { NAZWA1Enter(); });
  } else if (watched == PRZELNAZ1) {
    if (type == QEvent::FocusIn && byUser()) ui::runGuarded([this] { PRZELNAZ1Enter(); });
  } else if (watched == PRZELRACH) {
    const bool enter = type == QEvent::KeyPress && ui::isEnterKey(*keyOf()) &&
                       !(keyOf()->modifiers() & Qt::AltModifier);
    if (enter) {
      ui::runGuarded([this] { BtnZapiszClick(); });
      return true;
    }
  }
  return used || ModalForm::eventFilter(watched, event);
}

// ---- the entries ------------------------------------------------------------------------------------------------

void ShowTFirmyORAH(QWidget* owner) {
  auto form = ui::create<TFirmyORAH>(owner);
  ui::host().showModal(*form);
}

std::string ContractorPick(QWidget* owner, std::string_view newSymbol) {
  qj.OpenMode = 1;
  qj.MainWindowReady = false;
  qj.NewContractorSymbol = std::string(newSymbol);
  {
    auto form = ui::create<TFirmyORAH>(owner);
    ui::host().showModal(*form);
  }
  qj.NewContractorSymbol.clear();
  TDM& dm = *DM;
  if (!dm.MiastauT.isOpen()) {
    try {
      SetTableFolder(dm.MiastauT, YearFolderPath());
      dm.MiastauT.open("");
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
  return qj.ContractorSymbol;
}
