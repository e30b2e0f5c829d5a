// The main window's ribbon and navigation bar, each built from a table of its items: a later command adds a row
// with its item's name and caption, and an entry in the command table of the part that runs it.
#include "MainRibbonBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include "AddonPrograms.h"
#include "QJ_Linki.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Chooses the ribbon call that buildRibbon makes for a row, and with it which columns count:
// `parent` means a tab for a group, a group for a button, and a button or submenu for a menu
// entry. A new kind needs its own case in that switch.
enum class Kind {
  Tab,             // a tab: name, caption
  Group,           // a group of the tab `parent`
  Large,           // a large button of the group `parent`
  Small,           // a small button of the group `parent`
  MenuItem,        // an entry of the drop-down menu of the button or submenu `parent`
  SubMenu,         // a submenu of the button or submenu `parent`
  // The unnamed ones in the table are plain lines. A name is needed only where code has to reach
  // the separator later, since items are addressed by name.
  Separator,       // a line in the menu of `parent` (named or not); with a caption a headed separator
  // Adds no button. Its row has to follow the Large row of the same name, and it stands before the
  // menu entries of that button; `parent` is not read.
  SplitButton,     // the button `name` acts itself and opens its menu from an arrow beside it
  // One row gives as many buttons as SiblingPrograms() has entries. Names and captions come from
  // that list, so the row's own name stays empty.
  SiblingButtons,  // a large button in the group `parent` for each sibling program, captioned with its name
};

// Rows are filled by position and may stop early, the rest taking the defaults below. To reach a
// later column the earlier ones must be written out: `nullptr, false` after the caption means no
// tooltip and disabled but visible, and `nullptr, false, false` means disabled and hidden. The
// struct keeps bare pointers, so the texts must live as long as the table, as literals do.
struct RibbonEntry {
  Kind kind;
  // Must be the name of an item added by an earlier row. It is empty for tabs, which have nothing
  // above them, and for split buttons, which are found by `name` alone.
  const char* parent;
  // Also the key by which the item's command is found: MainPrintMenu::RunCommand, for one,
  // compares it with its own table, so renaming "BtnSubMenu150" here alone would leave that entry
  // without its printout.
  const char* name;
  // The caption; nullptr takes the caption of the help or link command name + "Click" (QJ_Linki.h).
  const char* caption = "";
  // Used for large and small buttons only; buildRibbon has no button to put it on for the other
  // kinds, so a tooltip in a menu row would have no effect.
  const char* toolTip = nullptr;
  // A disabled item stays in its place, such as the two income-statement entries 215 and 218,
  // whose commands do nothing in MainPrintMenu.
  bool enabled = true;
  // A hidden item is still built, so it can be addressed by name like the others. The rows hidden
  // in this table are disabled as well.
  bool visible = true;
};

// The order of the rows is the order in which items are added, and a parent must come before its
// children. The number in a print caption is for the reader and is not the print code: the entry
// captioned 201 sets code 200 in MainPrintMenu, the one captioned 203 sets 201, and 252b sets 253.
// Change a caption freely, but keep the name. The captions taken with data() are read as C
// strings, so those constants have to end with a zero character.
const RibbonEntry RibbonEntries[] = {
    {Kind::Tab, "", "RibkaTabKsiegowosc", "Księgowość"},
    {Kind::Tab, "", "RibkaTabOpcje", "Opcje"},

    // Documents.
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrDokumenty", "Dokumenty"},
    {Kind::Large, "RibGrDokumenty", "RibBtnNowy", "&Nowy   <Ins>"},
    {Kind::Separator, "RibBtnNowy", "SeparatorNowySprzedaz", "SPRZEDAŻ  - Transakcje"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy10", "&10-  SPRZEDAŻ VAT "},
    {Kind::MenuItem, "RibBtnNowy", "RibNowy11", "11-  Korekta faktury sprzedaży z grupy 10"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy13",
     "13- E-Deklaracja VAT-27 -  Sprzedaż - Odwrotne obciążenie - Podatnikiem jest nabywca towarów/usług"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy14",
     "14- E-Deklaracja  VAT-UE - Transakcje  wewnątrzwspólnotowe WDT, WNT, DPK, DPKa "},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy15",
     "15- Korekta sprzedaży z grupy 10 -Do załącznika VAT-7 ZD - złe długi (-/+)"},
    {Kind::Separator, "RibBtnNowy", "SeparatorNowyZakupy", "ZAKUPY  - Transakcje"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy20", "&20-  ZAKUPY VAT "},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy21", "21-  Korekta rejestru - Zakupy VAT "},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy22",
     "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy - 20% - 75% - 100%  koszt podatkowy"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy23",
     "23-  ZAKUPY VAT-Typ zakupu=1 -wylicz.wg współcz.- prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i ZW."},
    {Kind::Separator, "RibBtnNowy", "SeparatorNowySrTrw", "ZAKUPY  ŚRODKÓW  TRWAŁYCH  - Transakcje"},
    {Kind::SubMenu, "RibBtnNowy", "BtnNowyZSTrwSub", "ZAKUPY ŚRODKÓW TRWAŁYCH  VAT ( gr. 25 / 26 / 27)"},
    {Kind::MenuItem, "BtnNowyZSTrwSub", "BtnNowy25", "2&5-  ZAKUPY ŚRODKÓW TRWAŁYCH  VAT "},
    {Kind::MenuItem, "BtnNowyZSTrwSub", "BtnNowy26", "26-  ZAKUPY ŚR.TRWAŁYCH  50% VAT  - samochód osobowy"},
    {Kind::MenuItem, "BtnNowyZSTrwSub", "BtnNowy27",
     "27-  ZAKUPY ŚR.TRW.-Typ zak.=1-wylicz.wg współcz.-prawo odlicz.pod.NALICZ.zw.z czynnościami OPOD. i ZW."},
    {Kind::Separator, "RibBtnNowy", "SeparatorNowyPozostale", "POZOSTAŁE - Rozliczenie transakcji"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy30", "&30-  Bank -  Import wyciągów bankowych"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy40", "&40-  Inne  - Import z dodatku NBP"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy60", "&60-  Kasa KP / KW - Import z dodatku KP-KW"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy70", "&70-  Noty Księgowe - sprzedaż"},
    {Kind::MenuItem, "RibBtnNowy", "BtnNowy80", "&80-  Zapisy transakcji i rozliczeń  NIE wchodzące do rozrachunków"},
    {Kind::Separator, "RibBtnNowy", "SeparatorNowyKlon", "KLONOWANIE dowodów"},
    {Kind::MenuItem, "RibBtnNowy", "BtonNowyKlonXX",
     "&KLON-  Kopiuj dane z bieżącej pozycji do listy sklonowanych dowodów"},
    {Kind::MenuItem, "RibBtnNowy", "BtonNowyXX",
     "&XX-  Lista sklonowanych dowodów - dodaj nowy dowód za wybrany miesiąc"},
    {Kind::Large, "RibGrDokumenty", "RibBtnPopraw", "&Edytuj         <Enter>"},
    {Kind::Large, "RibGrDokumenty", "RibBtnOdksieguj", "&Od/Księguj <Spacja>",
     "Odksięguj / Zaksięguj wybrany dowód. Użyj skrótu CTRL + SPACJA"},
    {Kind::Large, "RibGrDokumenty", "RibBtnUsun", "&Usuń           <Del> "},

    // Printouts.
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrWydruki", "Wydruki"},
    {Kind::Large, "RibGrWydruki", "RibBtnSubItemWydruki", "&Drukuj"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuDziennik125", "&M   125a/b- Dziennik - wybrany miesiąc "},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuDziennikZpoz",
     "&P    126a/b- Dziennik (z pozycjami) okres Od.. Do .. "},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuDziennikWybr",
     "&O   127 -      Wybrany Dziennik - okres Od.. Do.."},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuListaDow210",
     "&L   210-     Lista Dowodów ( od początku roku do bieżącego miesiąca )"},
    {Kind::Separator, "RibBtnSubItemWydruki", ""},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu150", "&A   150-     ANALITYKA- wybrany okres Od..Do.."},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu152", "&E    152-     SYNTETYKA - wybrany okres Od..Do.."},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu154",
     "&O   154-     Zestawienie Obrotów i Sald - wybrany okres Od..Do.."},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuBO158", "&B   158-     Bilans Otwarcia"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu252a",
     "&M  252a-   Obroty kont - MIESIĘCZNIE - wybrany okres Od..Do.."},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu252b",
     "&N  252b-   Obroty kont - NARASTAJĄCO ( bez BO ) - wybrany okres Od..Do.."},
    {Kind::Separator, "RibBtnSubItemWydruki", ""},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu156Kasa", "&1     156-     Raport KASOWY"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenu157Bank", "&2     157-     Wyciąg BANKOWY"},
    {Kind::Separator, "RibBtnSubItemWydruki", ""},
    {Kind::SubMenu, "RibBtnSubItemWydruki", "SubMenu201RZiS", "RACHUNEK ZYSKÓW I STRAT"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSKalk",
     "&K   201-    RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny)"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSPorown",
     "&P   203-    RACHUNEK ZYSKÓW I STRAT (wariant porównawczy"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRachUproszcz", "&U   209-    RACHUNEK WYNIKÓW (uproszczony)"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSPMikroDzialaln",
     "&M  212-    RZiS dla Mikrojednostek prowadzących działalność gospodarczą"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSPOrganNieProwDzialaln",
     "&O  213-    RZiS dla Organizacji NIEprowadzących działalności gospodarczej"},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSMicroOrgZ6Kalk",
     "&R   215-    RZiS (wariant kalkulacyjny) dla organizacji pozarządowych - wg załącznika 6 ust.o rachunk.", nullptr,
     false},
    {Kind::MenuItem, "SubMenu201RZiS", "BtnSubMenuRZiSMicroZ4Kalk",
     "&S   218-    RZiS (wariant kalkulacyjny) dla Mikro  - wg załącznika 4 ust.o rachunk.", nullptr, false},
    {Kind::SubMenu, "RibBtnSubItemWydruki", "SubMenu203Bilans", "BILANS"},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203a", "&1   203a-    BILANS - (wersja pełna)"},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203b",
     "&2   203b-    BILANS - (wersja dla zakładów budżetowych)"},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203c", "&3   203c-    BILANS - (wersja uproszczona)"},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203d", "&4   203d-    BILANS - (wersja dla jednostek mikro)"},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203e",
     "&5   203e-    BILANS - (dla jednostek mikro ) - wg załącznika 4  ust.o rachunk."},
    {Kind::MenuItem, "SubMenu203Bilans", "BtnSubMenuBilans203f",
     "&6   203f-    BILANS - (dla organizacji pozarządowych) - wg załącznika 6 ust.o rachunk. "},
    {Kind::SubMenu, "RibBtnSubItemWydruki", "SubMenuESprawozdania",
     "BILANS +  RZiS  - wg załączników ustawy o rachunkowości"},
    {Kind::MenuItem, "SubMenuESprawozdania", "BtnSubMenuESprawZal1",
     "&1  BILANS +  RZiS  ( jednostki INNE )    - wg. załącznika 1 ustawy o rachunkowości "},
    {Kind::MenuItem, "SubMenuESprawozdania", "BtnSubMenuESprawZal4",
     "&4  BILANS +  RZiS  ( jednostki MIKRO ) - wg. załącznika 4 ustawy o rachunkowości "},
    {Kind::MenuItem, "SubMenuESprawozdania", "BtnSubMenuESprawZal5",
     "&5  BILANS +  RZiS  ( jednostki MAŁE )   - wg. załącznika 5 ustawy o rachunkowości "},
    {Kind::MenuItem, "SubMenuESprawozdania", "BtnSubMenuESprawZal6",
     "&6  BILANS +  RZiS  ( ORGANIZACJE POZARZĄDOWE ) - wg. załącznika 6 ust.o rachunk. "},
    {Kind::Separator, "RibBtnSubItemWydruki", ""},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuCit2", "CIT-2 Deklaracja podatkowa (wg.ustawienia FIRMY)"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuCit8",
     "&CIT-8 / PIT-5, PIT-5L - Deklaracja podatkowa (wg.ustawienia FIRMY)    -      E-Deklaracje (tylko CIT-8)"},
    {Kind::Separator, "RibBtnSubItemWydruki", "SeparatorWdrVAT", "VAT - rejestry / deklaracje"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuSprz170", "&S   170-  SPRZEDAŻ (10, 11, 12, 13, 14, 15)"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuZakup160", "&Z   160-  ZAKUPY (20, 21, 22, 23)"},
    {Kind::MenuItem, "RibBtnSubItemWydruki", "BtnSubMenuSrTrw165", "&T   165-  ZAKUPY ŚRODKÓW TRWAŁYCH (25, 26, 27)"},
    {Kind::SubMenu, "RibBtnSubItemWydruki", "SubMenuVAT",
     "Deklaracje   VAT-7 / VAT UE  / VAT-UEK /  VAT-27  -      E-Deklaracje"},
    {Kind::MenuItem, "SubMenuVAT", "BtnSubMenuVAT7",
     "&V   VAT-7     Deklaracja (miesięczna / kwartalna ) wg ustawień Firmy"},
    {Kind::MenuItem, "SubMenuVAT", "BtnSubMenuVATUE",
     "&U   VAT-UE   Informacja o wewnątrzwspólnotowych dostawach/nabyciach towarów - VAT-UEK korekta"},
    {Kind::MenuItem, "SubMenuVAT", "BtnSubMenuVAT27",
     "&O   VAT-27     Deklaracja miesięczna - SPRZEDAŻ (13) odwrotne obciążenie"},
    {Kind::Separator, "RibBtnSubItemWydruki", ""},
    {Kind::SubMenu, "RibBtnSubItemWydruki", "SubMenuBudzet", "PLAN ROCZNY - budżet"},
    {Kind::MenuItem, "SubMenuBudzet", "BtnBudzSubMenu210a", "&D    220a-  Plan roczny -  DOCHODY"},
    {Kind::MenuItem, "SubMenuBudzet", "BtnBudzSubMenu210b", "&W   220b-  Plan roczny -   WYDATKI"},
    {Kind::MenuItem, "SubMenuBudzet", "ButnBudzSubMenu215",
     "&K    215-    Plan roczny-Analiza kosztów rodzajowych - Wynik finansowy", nullptr, false, false},
    {Kind::Large, "RibGrWydruki", "RibBtnSubItemSzablony", "Sza&blony"},
    {Kind::MenuItem, "RibBtnSubItemSzablony", "BtnSzablSprz", "&S   SPRZEDAŻ (10)"},
    {Kind::MenuItem, "RibBtnSubItemSzablony", "BtnSzablZak", "&Z   ZAKUPY i ZAKUPY ŚRODKÓW TRWAŁYCH (20, 21, 25)"},

    // Settlements, tools, the loaded company, the end.
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrRozrachunki", "Rozrachunki"},
    {Kind::Large, "RibGrRozrachunki", "RibBtnRozrachunki", "&Rozrachunki <F5>"},
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrNarzedzia", "Narzędzia"},
    {Kind::Large, "RibGrNarzedzia", "RibBtnSubItemNarzedzia", "Narzędzi&a"},
    {Kind::MenuItem, "RibBtnSubItemNarzedzia", "LargeBtnNarzAwaryjIndeks", "&Awaryjna reindeksacja danych"},
    {Kind::MenuItem, "RibBtnSubItemNarzedzia", "LargeBtnNarzArchiwum", "Archiwum głównych baz danych"},
    {Kind::MenuItem, "RibBtnSubItemNarzedzia", "LargeBtnNarzAwaryjOdtwarzanie",
     "Awaryjne odtwarzanie zgubionych zapisów-administrator", nullptr, false, false},
    {Kind::MenuItem, "RibBtnSubItemNarzedzia", "RenumeracjaLpdziennika",
     "&Renumeracja  Lp  dziennika (np. po usunięciu dowodu )"},
    {Kind::Small, "RibGrNarzedzia", "RibBtnDodImport", "Import z programów"},
    {Kind::Small, "RibGrNarzedzia", "RibBtnAdministrator", "Zmiana h&asła"},
    {Kind::Small, "RibGrNarzedzia", "RibkaHelpButton", "Pomoc <F1>", "System pomocy"},
    // The fifth group names the loaded company.
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrFirma", " "},
    {Kind::Small, "RibGrFirma", "Kontrahenci1", "Kontrahenci <F3>"},
    {Kind::Small, "RibGrFirma", "Plankont1", "Plan Kont  <F4>"},
    {Kind::Large, "RibGrFirma", "RibBtnUstawienia", "&Ustawienia < F8 >"},
    {Kind::Group, "RibkaTabKsiegowosc", "RibGrKoniec", "Koniec"},
    {Kind::Large, "RibGrKoniec", "RibBtnZakoncz", "&Zakończ"},

    // Options: the year close, the settlements again (with their manual updates, which stay disabled), imports,
    // audit files.
    {Kind::Group, "RibkaTabOpcje", "RibGrOpcjeRok", "Rok obrachunkowy"},
    {Kind::Large, "RibGrOpcjeRok", "dxBarLargeButtonOpcjeZamknijRok",
     "&Zamknij rok-utwórz bilans zamknięcia roku za m-c grudzień"},
    {Kind::Group, "RibkaTabOpcje", "RibGrOpcjeRozrachunki", "Rozrachunki"},
    {Kind::Large, "RibGrOpcjeRozrachunki", "RibBtnModulRozrachunki", "&Moduł rozrachunki <F5>"},
    {Kind::SplitButton, "", "RibBtnModulRozrachunki"},
    {Kind::MenuItem, "RibBtnModulRozrachunki", "BtnSubMenuRozrachunkiAktualizODB",
     "Aktualizacja rozrachunków z &ODBIORCAMI", nullptr, false},
    {Kind::MenuItem, "RibBtnModulRozrachunki", "BtnSubMenuRozrachunkiAktualizDOST",
     "&Aktualizacja rozrachunków z &DOSTAWCAMI", nullptr, false},
    {Kind::Group, "RibkaTabOpcje", "RibGrOpcjeImport", "Import"},
    {Kind::Large, "RibGrOpcjeImport", "dxBarLargeButtonOpcjePobierz", "Import z programów"},
    // Its arrow opens the invoice imports of sales and purchases.
    {Kind::SplitButton, "", "dxBarLargeButtonOpcjePobierz"},
    {Kind::MenuItem, "dxBarLargeButtonOpcjePobierz", "BtnSubMenuImpCSV1", "10 - SPRZEDAŻ  VAT  "},
    {Kind::MenuItem, "dxBarLargeButtonOpcjePobierz", "BtnSubMenuImpCSV2", "20 - ZAKUPY  VAT"},
    {Kind::Group, "RibkaTabOpcje", "RibGrOpcjeJPK", "JPK"},
    {Kind::Large, "RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_SprzZak", "Ewidencja zakupu i sprzedaży VAT- JPK_VAT (3)"},
    {Kind::Large, "RibGrOpcjeJPK", "dxBarLargeButtonOpcjeJPK_KR", "Księgi rachunkowe  JPK_KR (1)"},
    // The skin gallery: its entries are the shipped skins (MainSkinGallery.h).
    {Kind::Group, "RibkaTabOpcje", "RibGrOpcjeSkorki", "Skórki"},
    {Kind::Large, "RibGrOpcjeSkorki", "SkinChooserGaleriaSkorek", "Skórka", "Wybierz wygląd programu"},

    // The add-on programs and the sibling programs of the family (AddonPrograms.h).
    {Kind::Tab, "", "RibkaTabDodatki", "Dodatki"},
    {Kind::Group, "RibkaTabDodatki", "RibGrDodatki", "Dodatki"},
    {Kind::Large, "RibGrDodatki", "RibBtnDodKalkOds", "Kalkulator odsetkowy"},
    {Kind::Large, "RibGrDodatki", "RibBtnDodAmort", "Amortyzacja <F6>"},
    {Kind::Large, "RibGrDodatki", "RibBtnDodWyposaz", "Wyposażenie <F7>"},
    {Kind::Large, "RibGrDodatki", "RibBtnDodNBP", "-NBP-"},
    {Kind::Group, "RibkaTabDodatki", "RibGrProgramy", "Programy"},
    {Kind::SiblingButtons, "RibGrProgramy", ""},

    // The online help and the web links: a button or menu entry named X runs the command XClick (QJ_Linki.h).
    {Kind::Tab, "", "RibkaTabPomoc", "Pomoc"},
    {Kind::Group, "RibkaTabPomoc", "RibGrPomoc", "Pomoc"},
    {Kind::Large, "RibGrPomoc", "PomocOnline1", nullptr},
    {Kind::Large, "RibGrPomoc", "BtnPlikPomocy", "Plik pomocy", nullptr, false, false},
    {Kind::Large, "RibGrPomoc", "StronaGlowna", nullptr},
    {Kind::Group, "RibkaTabPomoc", "RibGrLinkiDeklaracje", "Deklaracje i JPK"},
    {Kind::Large, "RibGrLinkiDeklaracje", "LinkEDeklaracje", nullptr},
    {Kind::Large, "RibGrLinkiDeklaracje", "RibBtnLinkiJPK", "JPK"},
    {Kind::MenuItem, "RibBtnLinkiJPK", "Link1MF_JPK", nullptr},
    {Kind::MenuItem, "RibBtnLinkiJPK", "Link2MF_JPK", nullptr},
    {Kind::MenuItem, "RibBtnLinkiJPK", "Link3MF_JPK", nullptr},
    {Kind::MenuItem, "RibBtnLinkiJPK", "LinkWeryfikacjaJPK", HiddenJpkCheckCaption.data(), nullptr, false, false},
    {Kind::Group, "RibkaTabPomoc", "RibGrLinkiSprawozdania", "Sprawozdania finansowe"},
    {Kind::Large, "RibGrLinkiSprawozdania", "RibBtnLinkiSprawozdania", "e-Sprawozdania"},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "Link_eSprawozdaniaAplikacja", nullptr},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "Link_eSprawozdania", nullptr},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "Link_eSprawozdaniaStruktury", nullptr},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "Link1MF_ESprawozd", nullptr},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "LinkPodpisZaufany", nullptr},
    {Kind::MenuItem, "RibBtnLinkiSprawozdania", "LinkStatusKRS", HiddenKrsStatusCaption.data(), nullptr, false, false},
    {Kind::Group, "RibkaTabPomoc", "RibGrLinkiSerwisy", "Serwisy"},
    {Kind::Large, "RibGrLinkiSerwisy", "LinkInfor", nullptr},
    {Kind::Large, "RibGrLinkiSerwisy", "LinkGofin", nullptr},
    {Kind::Large, "RibGrLinkiSerwisy", "LinkMoney", nullptr},
};

// The caption of an entry: its own, or that of the link command it runs.
QString CaptionOf(const RibbonEntry& e) {
  // Only nullptr asks for the look-up. An empty caption is a valid answer and is returned as it
  // is, which is what plain separator lines and split-button rows rely on. The literals hold
  // Polish letters in UTF-8, hence the conversion.
  if (e.caption != nullptr) return QString::fromUtf8(e.caption);
  // For example, the row "StronaGlowna" with a nullptr caption looks for the command
  // "StronaGlownaClick" and shows that command's caption.
  const std::string command = std::string(e.name) + "Click";
  // The match is exact, including upper and lower case, and the first command with the name wins.
  // Taking the text from the command list keeps one caption for the command and its button.
  for (const LinkCommand& c : LinkCommands())
    if (c.name == command) return qs(c.caption);
  // Reached when no link command has the name; the item would then be added with an empty caption.
  // A row with nullptr therefore needs its command in LinkCommands().
  return {};
}

// The navigation bar: groups (empty parent) and their links.
const std::pair<const char*, const char*> NavBarGroups[] = {{"NavGrInne", "Inne funkcje programu"},
                                                            {"NavGrPomoc", "Pomoc"}};
// A link of the navigation bar. Unlike a ribbon row it has no caption look-up and no flags: its
// caption is always written out, and each link is added enabled and visible.
struct NavBarEntry {
  // The name of a group in NavBarGroups; buildNavBar adds those first.
  const char* group;
  // Differs from the ribbon's name for a like item, "NavBarKontrahenci" here and "Kontrahenci1"
  // there, so a change to one of them does not reach the other.
  const char* name;
  // Converted as UTF-8 and not tested for null, so each row needs a text.
  const char* caption;
};
// Links are added in this order, seven to the first group and two to the second. A function key in
// a caption is passed on as part of the text, so it has to be kept in step with the key the window
// really handles. The last caption comes from a constant through data() and must be
// zero-terminated, like those in the ribbon table.
const NavBarEntry NavBarLinks[] = {
    {"NavGrInne", "NavBarZmienFirme", "Zmień Firmę <F2>"},
    {"NavGrInne", "NavBarKontrahenci", "Kontrahenci <F3>"},
    {"NavGrInne", "NavBarPlanKont", "Plan Kont  <F4>"},
    {"NavGrInne", "NavBarUstawienia", "Ustawienia <F8>"},
    {"NavGrInne", "NavBarKalkulSyst", "Kalkulator"},
    {"NavGrInne", "NavBarExcel", "EXCEL"},
    {"NavGrInne", "NavBarWord", "WORD"},
    {"NavGrPomoc", "NavBarPomoc", "Pomoc On-line < F1 >"},
    {"NavGrPomoc", "NavBarStronaGlowna", LinkHosts::MakerSiteCaption.data()},
};

}  // namespace

// The two bars get separate parents, which own and delete them in the usual Qt way; the pointers
// kept here must not be used after their parent is gone. The constructor connects no commands: it
// only creates the items under the names by which they are later run, enabled or hidden.
MainRibbonBar::MainRibbonBar(QWidget* ribbonParent, QWidget* navBarParent)
    : Ribbon(new ui::Ribbon(ribbonParent)), NavBar(new ui::NavBar(navBarParent)) {
  // Object names are what Qt style sheets and findChild go by, so a rule or search that uses one
  // of these would stop matching without an error if it were changed.
  Ribbon->setObjectName("dxRibbon1");
  NavBar->setObjectName("dxNavBar1");
  // Both bars are complete when the constructor returns. Neither build step reads the other bar,
  // so their order is free.
  buildRibbon();
  buildNavBar();
}

// Goes through the table once, from top to bottom, without looking ahead. The row of
// "SubMenu203Bilans", for example, first adds the submenu to the button "RibBtnSubItemWydruki",
// and only then can the next row put "BtnSubMenuBilans203a" into it. Meant to run once: a second
// run would add every item again.
void MainRibbonBar::buildRibbon() {
  ui::Ribbon& r = *Ribbon;
  for (const RibbonEntry& e : RibbonEntries) {
    // Worked out for every row, though split and sibling rows do not use it; their caption is the
    // empty default, so no link command is searched for them.
    const QString caption = CaptionOf(e);
    // Starts as null for each row, so a tooltip can never land on the button of the row before.
    QToolButton* button = nullptr;
    // The switch has no default, which lets a compiler warn when a new Kind has no case here.
    switch (e.kind) {
      case Kind::Tab: r.addTab(e.name, caption); break;
      case Kind::Group: r.addGroup(e.parent, e.name, caption); break;
      case Kind::Large: button = r.addLargeButton(e.parent, e.name, caption); break;
      case Kind::Small: button = r.addSmallButton(e.parent, e.name, caption); break;
      case Kind::MenuItem: r.addMenuItem(e.parent, e.name, caption); break;
      case Kind::SubMenu: r.addSubMenu(e.parent, e.name, caption); break;
      // Name and caption may both be empty. With the caption "VAT - rejestry / deklaracje" the
      // line becomes a heading; with an empty one it only divides the entries.
      case Kind::Separator: r.addMenuSeparator(e.parent, e.name, caption); break;
      // Works on the button already added under this name. "RibBtnModulRozrachunki" thus keeps its
      // own click and gets an arrow for its two entries, while "RibBtnNowy", which has no such
      // row, is left with the ribbon's ordinary menu button.
      case Kind::SplitButton: r.buttonMenu(e.name, true); break;
      // `button` stays null here, so a tooltip in this row would not be applied, and as the row
      // has no name its flags must stay at their defaults. With an empty list the group is simply
      // left without buttons.
      case Kind::SiblingButtons:
        for (const SiblingProgramInfo& p : SiblingPrograms()) r.addLargeButton(e.parent, p.button, qs(p.name));
        break;
    }
    // The pointer is set only by the two button kinds, so both tests are needed: one for the kind
    // of row, one for rows without a tooltip.
    if (button != nullptr && e.toolTip != nullptr) button->setToolTip(QString::fromUtf8(e.toolTip));
    // Done after the switch because the item must exist before it can be found by name. The calls
    // are made only for false, so an ordinary row keeps the state in which the ribbon created it.
    // Hiding and disabling are separate settings, and making a hidden item visible later does not
    // by itself enable it.
    if (!e.visible) r.setItemVisible(e.name, false);
    if (!e.enabled) r.setItemEnabled(e.name, false);
  }
  // Set last, when the tab surely exists, so that the window starts on the accounting tab
  // whichever tabs are added to the table later. The name must match the first row of the table.
  r.setCurrentTab("RibkaTabKsiegowosc");
}

void MainRibbonBar::buildNavBar() {
  // All groups are added before the first link, because each link names the group it goes into. A
  // new group therefore needs only a row in NavBarGroups, at any place in it.
  for (const auto& [name, caption] : NavBarGroups) NavBar->addGroup(name, QString::fromUtf8(caption));
  // The group's name goes first, then the link's own name and its caption; the first two are both
  // plain strings, so the compiler would not notice them swapped.
  for (const NavBarEntry& link : NavBarLinks) NavBar->addLink(link.group, link.name, QString::fromUtf8(link.caption));
}
