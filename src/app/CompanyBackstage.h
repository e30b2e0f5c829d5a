// The company backstage view of the main window: the page over the window that the ribbon's application button
// opens, with the tabs "OBSŁUGA FIRMY" (the company register, the loaded company's data and the loaded year's
// parameters) and "WSPÓLNICY" (the partners of the loaded company) and the button "Powrót". This file pair holds
// its tables, data sources and controls and lays them out; the company panel (MainCompanyPanel.h) gives
// them their behaviour, and the rules with numbers and texts are in CompanyEditing.h.
//
// Controls are named as the scenario runner and the tests reach them: the company grid gvUzytkow, the buttons by
// their handlers (ZmienUzytkownika, LayGlownyAdrUzCaption, NowyBtnU, KasujBtnU, ButGUS), every field by its table
// field (NIP, REGON, ..., PSVAT), the opening-balance month cxComboBox1. On the partners tab: the grid gvKprWlasT,
// the buttons by their handlers (LayGlownyUstawWspolnicyCaption, EdytujBtnNowyUdz, EdytujBtnKasujUdz) and every
// field of the group "Dane wspólnika" by "Wsp" and its table field (WspUDZIAL, WspNIP, ..., WspDATAUR).
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "db/dataset.h"
#include "db/table.h"
#include "ui/backstage.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/dblookupcombo.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"
#include "ui/pagecontrol.h"
#include "ui/radiogroup.h"

class QHBoxLayout;
class QVBoxLayout;

class CompanyBackstage {
 public:
  // Builds the view over `window` below `top` (the ribbon); the tax-office list `offices` is the data module's.
  CompanyBackstage(QWidget* window, QWidget* top, db::Dataset* offices);
  ~CompanyBackstage();

  // ---- data ----
  db::Table UzytkowT;          // Uzytk_QJ.db of the system folder
  db::Table ParamT;            // Paramqj.db of the year folder
  db::Table MiastauT;          // Miastau.db of the year folder
  db::Dataset CloncdsKodyUST;  // a second cursor on the tax offices
  ui::DataSource dsUzytkowT{&UzytkowT};
  ui::DataSource dsParamT{&ParamT};
  ui::DataSource dsMiastauT{&MiastauT};
  db::Dataset* cdsKodyUST;

  // ---- the view ----
  ui::BackstageView* View;
  QWidget* TabFirma;
  QWidget* TabWspolnicy;

  // ---- "OBSŁUGA FIRMY": the register ----
  QGroupBox* LayGlownyAdrUz;  // the upper group, captioned by the loaded company and year
  QLabel* LabelFirma;         // the loaded company's symbol
  QPushButton* ZmienUzytkownika;
  QPushButton* LayGlownyAdrUzCaption;  // "&Edytuj    " / "&Zapisz"
  QPushButton* NowyBtnU;
  QPushButton* KasujBtnU;
  ui::DataGrid* gvUzytkow;

  // ---- "Dane adresowe firmy" ----
  QGroupBox* GrDaneAdresowe;
  ui::PageControl* PageAdres;
  // " Dane adresowe "
  ui::DBEdit* FOLDER;
  ui::DBEdit* NIP;
  QToolButton* ButGUS;
  ui::DBEdit* REGON;
  ui::DBEdit* NAZWASKR;
  ui::DBEdit* NAZWA1;
  ui::DBEdit* NAZWA2;
  ui::DBMaskEdit* KOD;
  QLabel* LabelPoczta;  // the post office while viewing
  ui::DBEdit* POCZTA;   // the post office while editing
  ui::DBEdit* MIASTO;
  ui::DBEdit* ULICA;
  ui::DBEdit* NRDOM;
  ui::DBEdit* NRLOK;
  ui::DBEdit* GMINA;
  ui::DBEdit* POWIAT;
  ui::DBEdit* WOJEW;
  // "  Rachunki bankowe  "
  ui::DBMaskEdit* RACHBANK3;
  ui::DBLookupCombo* KodusVAT;
  ui::DBEdit* URZSKARVAT;
  ui::DBMaskEdit* RACHBANK1;
  ui::DBLookupCombo* KodusCIT;
  ui::DBEdit* URZSKARCIT;
  ui::DBMaskEdit* RACHBANK2;
  ui::DBEdit* NAZWISKO;
  ui::DBEdit* IMIE;
  // "  Rodzaj płatnika  "
  QLabel* LabelBO;  // the year of DataBO and a dash
  ui::ListCombo* cxComboBox1;
  ui::RadioGroup* RODZPLAT;
  QGroupBox* GrOsobaFizyczna;
  ui::DBEdit* NAZWPLATN;
  ui::DBEdit* IMIEPLATN;
  ui::DBMaskEdit* DATAUR;
  ui::RadioGroup* CITPIT;
  // "  Ustawienia VAT  "
  ui::RadioGroup* VATOWIEC;
  QGroupBox* GrRozliczenieVAT;
  QCheckBox* VATKWART;
  QWidget* RozlNALICZItem;
  ui::DBEdit* RozlNALICZ;
  // "Domyślne konta " and " Konta VAT "
  ui::DBEdit* KTOODBIOR;
  ui::DBEdit* KTODOST;
  ui::DBEdit* PKTO490;
  ui::DBEdit* PKASA;
  ui::DBEdit* PBANK;
  ui::DBEdit* KTOZAK;
  ui::DBEdit* KTOSRTRW;
  ui::DBEdit* PZVAT;
  ui::DBEdit* PSVAT;

  // The account fields in the order of AccountFieldDefaults().
  std::vector<ui::DBEdit*> accountFields() const;
  // The first field of each tab of the editing group (nullptr: none), by page name.
  QWidget* firstFieldOf(const QString& page) const;
  // The last field of each tab, from which Enter and Down return to the company grid.
  bool isLastField(const QWidget* w) const;

  ui::KeyNavigation* Keys;

  // ---- "WSPÓLNICY": the partners of the loaded year ----
  db::Table KprWlasT;     // Kprwlas.db of the year folder, in FOLDNIP order
  db::Table MiastauWspT;  // Miastau.db of the year folder: the partners' postal codes
  ui::DataSource dsKprWlasT{&KprWlasT};
  ui::DataSource dsMiastauWspT{&MiastauWspT};
  QPushButton* LayGlownyUstawWspolnicyCaption;  // "&Edytuj    " / "&Zapisz"
  QPushButton* EdytujBtnNowyUdz;                // "&Nowy "
  QPushButton* EdytujBtnKasujUdz;               // "&Usun"
  ui::DataGrid* gvKprWlasT;
  QLabel* LabelUdzialy;        // the shares that do not add up to 100 % (hidden when they do)
  QGroupBox* GrDaneWspolnika;  // "Dane wspólnika"
  ui::PageControl* PageWspolnik;
  // "  Dane adresowe do PIT  "
  ui::RadioGroup* WspPIT5L;
  ui::DBEdit* WspUDZIAL;
  ui::DBEdit* WspNAZWISKO;
  ui::DBEdit* WspIMIE;
  ui::DBEdit* WspNIP;
  ui::DBEdit* WspRegonW;
  ui::DBEdit* WspKODPOCZT;
  QLabel* LabelPocztaWsp;  // the post office while viewing
  ui::DBEdit* WspPOCZTA;   // the post office while editing
  ui::DBEdit* WspMIASTO;
  ui::DBEdit* WspULICA;
  ui::DBEdit* WspNRDOM;
  ui::DBEdit* WspNRLOK;
  ui::DBEdit* WspMIEJSCE;
  ui::DBLookupCombo* WspKodusWSP;
  ui::DBEdit* WspURZSKARB;
  ui::DBMaskEdit* WspRACHBANK;
  // "  Pozostałe dane  "
  ui::DBEdit* WspKRAJ;
  ui::DBEdit* WspKodDE;
  ui::DBEdit* WspOBYWATEL;
  ui::DBEdit* WspGMINA;
  ui::DBEdit* WspPOWIAT;
  ui::DBEdit* WspWOJEW;
  ui::DBEdit* WspNAZWROD;
  ui::DBMaskEdit* WspDATAUR;
  ui::KeyNavigation* PartnerKeys;

 private:
  void buildPartners(QWidget* page);
  QHBoxLayout* buildPartnerButtons(QWidget* page);
  void buildPartnerGrid(QWidget* page, QVBoxLayout* column);
  void buildPartnerGroup(QWidget* page, QVBoxLayout* column);
  void buildPartnerPitPage();
  void buildPartnerTaxOffice(QWidget* parent);
  void buildPartnerOtherPage();
  void buildRegister(QWidget* page);
  void buildAddressTab(QWidget* page);
  void buildBankTab(QWidget* page);
  void buildPayerTab(QWidget* page);
  void buildVatTab(QWidget* page);
  void buildAccountTabs(QWidget* accounts, QWidget* vatAccounts);
};
