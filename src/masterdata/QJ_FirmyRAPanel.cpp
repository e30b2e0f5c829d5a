// The contractor register's data panel as it is built: the four groups of boxes bound to the focused contractor
// (main data, address, accounting settings, other data), the column of the last document's date and the save, the
// phrase list of the description editor, the order in which Enter, Up and Down walk the boxes and the handlers of
// the boxes. What the boxes do is in QJ_FirmyRAFields.cpp.
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "PanelValueBox.h"
#include "QJ_FirmyRA.h"
#include "ui/application.h"
#include "ui/keynavigation.h"

namespace {

// The groups are one pair and six fours: 2 + 6 × 4 = 26 positions, and 32 characters with the six
// blanks between them. The width set for PRZELRACH is reckoned from this length, so change the two
// together.
const char* const BankAccountMask = "99 9999 9999 9999 9999 9999 9999";

// One string serves as both the object name and the data field, so the box is found under the
// column it edits. The width is measured in capital W, a wide letter: 13 for NIP keeps room for
// thirteen of them plus 12 pixels. It is only a lower bound; the number of characters accepted is
// set separately with setMaxChars.
ui::DBEdit* boundEdit(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 12);
  return e;
}

// Works as boundEdit does, with 18 more pixels of spare width. The caller still has to set the key
// field and the list columns, because what the list shows differs from box to box.
ui::DBLookupCombo* boundLookup(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBLookupCombo(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 30);
  return e;
}

// ClickFocus keeps the button out of the Tab walk, while a mouse click still takes the focus from
// the box being edited. Text and hint go through fromUtf8 because the hints hold Polish letters.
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
  // The widget starts without a parent and gets one when the group takes it as an item. Adding the
  // controls to its layout makes them its children, in place of the group they were created with.
  // A control hidden beforehand stays hidden and takes no room, so two controls can share one
  // place in a row.
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  for (const auto& [control, stretch] : controls) h->addWidget(control, stretch);
  return w;
}

}  // namespace

// The order of the calls matters. The group builders and buildSaveColumn create the boxes and
// buttons, and buildKeyOrder and connectPanel then use those pointers, so they must come after
// them. A new box needs a place in its group, in the key order and, if it reacts to leaving, in
// connectPanel.
void TFirmyORAH::buildPanel() {
  PanelDane = new QWidget(this);
  PanelDane->setObjectName("PanelDane");
  auto* grid = new QGridLayout(PanelDane);
  grid->setContentsMargins(8, 0, 8, 8);
  klienciSource_.setAutoEdit(true);
  buildMainGroup();
  buildAddressGroup();
  buildAccountingGroup();
  buildOtherGroup();
  grid->addWidget(GroupDaneGlowne, 0, 0);
  grid->addWidget(GroupAdres, 0, 1);
  grid->addWidget(GroupKsiegowe, 1, 0);
  grid->addWidget(GroupPozostale, 1, 1);
  // Starts in row 0, column 2 and spans both rows, so it stands beside all four groups. Only
  // columns 0 and 1 have a stretch, so extra width goes to the groups and this column stays
  // narrow.
  grid->addWidget(buildSaveColumn(), 0, 2, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // The phrases, over the window's other controls under the description editor.
  PhraseList = new ui::PhraseList(this);
  // The window is the list's parent, not PanelDane: a child of the panel would be cut off at the
  // panel's edge.
  PhraseList->setObjectName("PhraseList");
  PhraseList->view()->setObjectName("PhraseListView");

  buildKeyOrder();
  connectPanel();
  // The panel starts hidden and with its groups disabled, so nothing can be typed until other code
  // of the class shows and enables it.
  PanelDane->hide();
  SetGroupsEnabled(false);
}

// ---- 1. the main data ----
void TFirmyORAH::buildMainGroup() {
  ui::DataSource& k = klienciSource_;
  GroupDaneGlowne = new ui::LayoutGroup(QString::fromUtf8(FirstGroupCaption), PanelDane);
  GroupDaneGlowne->setObjectName("GroupDaneGlowne");
  NIP = boundEdit(GroupDaneGlowne, "NIP", k, 13);
  NIP->setKeyFilter(ui::KeyFilter::LettersDigitsUpper);
  NIP->setMaxChars(13);
  KODDE = boundEdit(GroupDaneGlowne, "KODDE", k, 3);
  KODDE->setUpperCase(true);
  KODDE->setMaxChars(3);
  // Maximum equal to minimum fixes the width at three letters; IDENTYFIK, which has the stretch in
  // their common row, takes the rest.
  KODDE->setMaximumWidth(KODDE->minimumWidth());
  IDENTYFIK = boundEdit(GroupDaneGlowne, "IDENTYFIK", k, 12);
  IDENTYFIK->setUpperCase(true);
  // Two characters more than the 12 its minimum width is reckoned for; most text is narrower than
  // capital W.
  IDENTYFIK->setMaxChars(14);
  BtnGus = new QToolButton(GroupDaneGlowne);
  BtnGus->setObjectName("BtnGus");
  BtnGus->setText("&GUS");
  BtnGus->setToolTip(QString::fromUtf8("Sprawdź dane firmy z bazy GUS, MF i KRS"));
  // The face of the button and its arrow act separately: the face emits clicked, connected in
  // connectPanel, and the arrow opens the menu. The first menu entry runs the same BtnGusClick as
  // the face.
  BtnGus->setPopupMode(QToolButton::MenuButtonPopup);
  BtnGus->setFocusPolicy(Qt::ClickFocus);
  auto* gusMenu = new QMenu(BtnGus);
  gusMenu->setObjectName("MenuGus");
  QAction* gusFetch = gusMenu->addAction(QString::fromUtf8("&GUS-Pobierz dane podmiotu - NIP, NAZWA, ADRES itd"));
  gusFetch->setObjectName("MenuGusPobierz");
  QAction* vatStatus =
      gusMenu->addAction(QString::fromUtf8("MF- Sprawdź status podmiotu w VAT - NIP - czy jest podmiotem czynnym"));
  vatStatus->setObjectName("PopStatusVat");
  connect(vatStatus, &QAction::triggered, this, ui::guard([this] { RunCommand("PopStatusVat"); }));
  connect(gusFetch, &QAction::triggered, this, ui::guard([this] { BtnGusClick(); }));
  BtnGus->setMenu(gusMenu);
  NAZWASKR = boundEdit(GroupDaneGlowne, "NAZWASKR", k, 24);
  NAZWA1 = boundEdit(GroupDaneGlowne, "NAZWA1", k, 24);
  GroupDaneGlowne->addItem("ItemNip", "  NIP", row({{NIP, 1}, {BtnGus, 0}}));
  GroupDaneGlowne->addItem("ItemUe", "UE-identyfikator", row({{KODDE, 0}, {IDENTYFIK, 1}}));
  GroupDaneGlowne->addItem("ItemNazwaSkr", QString::fromUtf8("Nazwa skr."), NAZWASKR);
  GroupDaneGlowne->addItem("ItemNazwa1", QString::fromUtf8("Nazwa pełna"), NAZWA1);
}

// ---- 2. the address ----
void TFirmyORAH::buildAddressGroup() {
  ui::DataSource& k = klienciSource_;
  GroupAdres = new ui::LayoutGroup("&2. Dane adresowe", PanelDane);
  GroupAdres->setObjectName("GroupAdres");
  KOD = boundEdit(GroupAdres, "KOD", k, 6);
  KOD->setKeyFilter(ui::KeyFilter::DigitsDash);
  // Six characters hold a postal code with its dash, such as 12-345.
  KOD->setMaxChars(6);
  KOD->setMaximumWidth(KOD->minimumWidth());
  // Unlike the other boxes of this group it is bound to miastaSource_, so what it shows and edits
  // belongs to that source's row and not to the contractor's.
  POCZTA = boundLookup(GroupAdres, "POCZTA", miastaSource_, 16);
  POCZTA->setMaxChars(30);
  POCZTA->setKeyField("POCZTA");
  POCZTA->setListColumns({ui::GridColumn("POCZTA", "Poczta", 220)});
  POCZTA->list()->setHeaderVisible(false);
  POCZTA->hide();
  // Shares a place in the row with POCZTA, which is hidden at the start, so the label is what
  // shows first. It has no data source: its text must be set by code whenever the post office
  // changes. The sunken frame makes it look like a box.
  LabelPoczta = new QLabel(GroupAdres);
  LabelPoczta->setObjectName("LabelPoczta");
  LabelPoczta->setFrameShape(QFrame::StyledPanel);
  LabelPoczta->setFrameShadow(QFrame::Sunken);
  LabelPoczta->setMargin(2);
  MIASTO = boundEdit(GroupAdres, "MIASTO", k, 16);
  ULICA = boundLookup(GroupAdres, "ULICA", k, 16);
  // The list offers the values of DOPISZ, while the box itself is bound to the contractor's ULICA:
  // the names of the key field and the data field differ on purpose.
  ULICA->setKeyField("DOPISZ");
  ULICA->setListColumns({ui::GridColumn("DOPISZ", "Ulica", 280)});
  ULICA->list()->setHeaderVisible(false);
  BtnDodajUlice = smallButton(GroupAdres, "BtnDodajUlice", "+", "Dodaj nazwę do listy podpowiadanych zdań");
  NRDOM = boundEdit(GroupAdres, "NRDOM", k, 5);
  NRLOK = boundEdit(GroupAdres, "NRLOK", k, 5);
  GroupAdres->addItem("ItemPoczta", "Poczta", row({{KOD, 0}, {POCZTA, 1}, {LabelPoczta, 1}}));
  GroupAdres->addItem("ItemMiasto", QString::fromUtf8("Miejscowość"), MIASTO);
  GroupAdres->addItem("ItemUlica", "Ulica", row({{ULICA, 1}, {BtnDodajUlice, 0}}));
  // An item of the group carries one caption, so the second caption of this row is a label of its
  // own between the two boxes.
  auto* lokalCaption = new QLabel("Lokal");
  lokalCaption->setBuddy(NRLOK);
  GroupAdres->addItem("ItemDom", "Dom", row({{NRDOM, 1}, {lokalCaption, 0}, {NRLOK, 1}}));
}

// ---- 3. the accounting settings ----
void TFirmyORAH::buildAccountingGroup() {
  ui::DataSource& k = klienciSource_;
  GroupKsiegowe = new ui::LayoutGroup(QString::fromUtf8("&3. Ustawienia księgowe"), PanelDane);
  GroupKsiegowe->setObjectName("GroupKsiegowe");
  KONTODBIO = boundLookup(GroupKsiegowe, "KONTODBIO", k, 14);
  KONTOFIRM = boundLookup(GroupKsiegowe, "KONTOFIRM", k, 14);
  // Both account boxes get the same settings in one place, so they cannot drift apart. The symbol
  // is the key, and the name is listed beside it and included in the filter.
  for (ui::DBLookupCombo* box : {KONTODBIO, KONTOFIRM}) {
    box->setKeyField("SYMBOL");
    box->setFilterFields({"SYMBOL", "NAZWA"});
    box->setListColumns({ui::GridColumn("SYMBOL", "Symbol", 140), ui::GridColumn("NAZWA", "Nazwa", 300)});
  }
  BtnKontoOdbiorcy =
      smallButton(GroupKsiegowe, "BtnKontoOdbiorcy", "+", "Dodaj nowe konto dla wybranego odbiorcy - SPRZEDAŻ");
  BtnKontoDostawcy =
      smallButton(GroupKsiegowe, "BtnKontoDostawcy", "+", "Dodaj nowe konto dla wybranego dostawcy - ZAKUPY");
  DBDopisek = valueBox(GroupKsiegowe, "DBDopisek", "DOPISEK", k, 24);
  // A plain editor with no data source, sharing its place with DBDopisek, which is bound to the
  // field. What is typed here does not reach the record by itself; other code has to carry it
  // over. It starts hidden together with BtnDopisz, so the bound box is the one seen first.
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
}

// ---- 4. other data ----
void TFirmyORAH::buildOtherGroup() {
  ui::DataSource& k = klienciSource_;
  GroupPozostale = new ui::LayoutGroup(QString::fromUtf8("&4. Pozostałe dane"), PanelDane);
  GroupPozostale->setObjectName("GroupPozostale");
  PRZELNAZ1 = boundEdit(GroupPozostale, "PRZELNAZ1", k, 20);
  PRZELNAZ2 = boundEdit(GroupPozostale, "PRZELNAZ2", k, 20);
  // Created directly because boundEdit makes a plain DBEdit, and this box needs its mask at
  // construction. The name, source and field are therefore set by hand in the same way.
  PRZELRACH = new ui::DBMaskEdit(QString::fromLatin1(BankAccountMask), GroupPozostale);
  PRZELRACH->setObjectName("PRZELRACH");
  PRZELRACH->setDataSource(&k);
  PRZELRACH->setDataField("PRZELRACH");
  // Measured in digits and not in W: 33 zeros are one more than the 32 characters of the mask.
  PRZELRACH->setMinimumWidth(PRZELRACH->fontMetrics().horizontalAdvance(QString(33, QLatin1Char('0'))) + 12);
  GroupPozostale->addItem("ItemKontakt", "Kontakt tel.", PRZELNAZ1);
  GroupPozostale->addItem("ItemEmail", "Adres e-mail", PRZELNAZ2);
  GroupPozostale->addItem("ItemRachunek", "Rach.bankowy", PRZELRACH);
}

// The last document's date and the save.
QWidget* TFirmyORAH::buildSaveColumn() {
  ui::DataSource& k = klienciSource_;
  auto* side = new QWidget(PanelDane);
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  OSTDATA = valueBox(side, "OSTDATA", "OSTDATA", k, 10);
  // The "&" in the text makes Qt assign Alt+Z as soon as the text is set, so the shortcut is
  // cleared after this line. A later setText with an "&" would bring it back and would need the
  // same clearing again.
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
  // The stretch takes the spare height, which keeps the date at the top and the button at the
  // bottom.
  sideColumn->addStretch(1);
  sideColumn->addWidget(BtnZapisz);
  return side;
}

// POCZTA and DOPISEK are in the list although both start hidden, because the order is set once
// here and not each time they are shown. The displays LabelPoczta, DBDopisek and OSTDATA and the
// buttons are left out, so the keys pass from KONTOFIRM to DOPISEK and end at PRZELRACH.
void TFirmyORAH::buildKeyOrder() {
  // Enter, Down and Up walk the boxes in this order, and so does Tab.
  const std::vector<QWidget*> order = {NIP,       KODDE,   IDENTYFIK, NAZWASKR,  NAZWA1,   KOD,
                                       POCZTA,    MIASTO,  ULICA,     NRDOM,     NRLOK,    KONTODBIO,
                                       KONTOFIRM, DOPISEK, PRZELNAZ1, PRZELNAZ2, PRZELRACH};
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder(order);
  // Uses the same vector as the key navigation, so Tab and Enter cannot come to differ when a box
  // is added or moved.
  ui::setTabChain(order);
  keys_->setKeys(DOPISEK, ui::KeyNavigation::NoKeys);  // its own keys (the phrase completion's)
  keys_->setKeys(PRZELRACH, ui::KeyNavigation::UpKey | ui::KeyNavigation::DownKey);  // Enter saves
}

// The handlers of the boxes.
void TFirmyORAH::connectPanel() {
  // Each box hands its exit to a method of the window, which does the checking or filling in. The
  // boxes without a line here, such as NAZWASKR or NRDOM, get no exit handler from this method.
  NIP->setOnExit([this] { NIPExit(); });
  KODDE->setOnExit([this] { KODDEExit(); });
  IDENTYFIK->setOnExit([this] { IDENTYFIKExit(); });
  KOD->setOnExit([this] { KODExit(); });
  POCZTA->setOnExit([this] { POCZTAExit(); });
  MIASTO->setOnExit([this] { MIASTOExit(); });
  // The flag tells the two accounts apart: true for the customer's account in KONTODBIO, false for
  // the supplier's in KONTOFIRM. AddAccountClick below uses the same convention, so swapping one
  // alone would mix sales and purchase accounts.
  KONTODBIO->setOnExit([this] { AccountExit(true); });
  KONTOFIRM->setOnExit([this] { AccountExit(false); });
  // Choosing an entry moves on to the next box of the key order, as if Tab had been pressed.
  connect(POCZTA, &ui::LookupCombo::keyChosen, this, [this] { MIASTO->setFocus(Qt::TabFocusReason); });
  connect(BtnZapisz, &QPushButton::clicked, this, ui::guard([this] { BtnZapiszClick(); }));
  connect(BtnDopisz, &QPushButton::clicked, this, ui::guard([this] { BtnDopiszClick(); }));
  connect(BtnDodajUlice, &QPushButton::clicked, this, ui::guard([this] { BtnDodajUliceClick(); }));
  connect(BtnKontoOdbiorcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(true); }));
  connect(BtnKontoDostawcy, &QPushButton::clicked, this, ui::guard([this] { AddAccountClick(false); }));
  connect(BtnGus, &QToolButton::clicked, this, ui::guard([this] { BtnGusClick(); }));
}
