// The partner's tax-advance window on the progressive scale.
#include "QJ_Pit5.h"

#include "ui/datagrid.h"

namespace {

// Short mark for the boxes below that show a result instead of taking an entry. It is set box by
// box, not by group, and a box without a third value keeps its default kind.
constexpr PitBoxKind C = PitBoxKind::Computed;

// Tab 3: the rent of two places, the income and the income to tax (C-D-E).
PitPage RentAndIncomePage() {
  // The braces nest as page, two lists of groups, group with title, then boxes of field name,
  // caption and optional kind. Here the first list holds the two rentals and the second the
  // totals. Field names are plain strings, so a misspelt one still compiles.
  return {"cxTabSheet3",
          "&3   C-D -E  ",
          {{{"Najem 1",
             {{"M1ZRODLO", "(69) Źródło"},
              {"M1MIEJSC", "(70) Miejsce"},
              {"M1PROC", "(71) Udział %"},
              {"M1PRZYCH", "(72) Przychód"},
              {"M1KOSZT", "(73) Koszty"},
              {"M1DOCH", "(74) Dochód", C},
              {"M1STRATA", "(75) Strata", C}}},
            {"Najem 2",
             {{"M2ZRODLO", "(76) Źródło"},
              {"M2MIEJSC", "(77) Miejsce"},
              {"M2PROC", "(78) Udział %"},
              {"M2PRZYCH", "(79) Przychód"},
              {"M2KOSZT", "(80) Koszty"},
              {"M2DOCH", "(81) Dochód", C},
              {"M2STRATA", "(82) Strata", C}}}},
           {{"C. Przychody, koszty, dochód",
             {{"C19PRZYCH", "Działalność: przychód", C},
              {"C20KOSZTY", "Działalność: koszty", C},
              {"C21DOCHOD", "Działalność: dochód", C},
              {"C22STRATA", "Działalność: strata", C},
              {"C23PRZYCH", "Najem: przychód", C},
              {"C24KOSZTY", "Najem: koszty", C},
              {"C25DOCHOD", "Najem: dochód", C},
              {"C26STRATA", "Najem: strata", C},
              {"C27RAZPRZ", "Razem przychód", C},
              {"C28RAZKOSZ", "Razem koszty", C},
              {"C29RAZDOCH", "Razem dochód", C},
              {"C30RAZSTR", "Razem strata", C}}},
            {"D. Dochód do opodatkowania",
             {{"D31DOCHZW", "(95) Dochody zwolnione"},
              {"D32STRUB", "(96) Straty z lat ubiegłych"},
              {"D33DOCHODL", "(97) Dochód", C}}}}}};
}

// Tab 4: the deductions from income, the base and the tax on the scale (F-I-J).
PitPage DeductionsPage() {
  // The entries stand in the first list, with CALCE34ROK as its one computed box, and the second
  // list holds results only. The order here is display order; ComputePit5 finds its amounts by
  // field name, so moving a box does not alter the tax.
  return {"cxTabSheet4",
          "&4    F-I -J   ",
          {{{"E-I. Odliczenia od dochodu",
             {{"E34UBSPMC", "Ubezp. społeczne w miesiącu", PitBoxKind::Calc, "Kwota ubezpieczeń społecznych"},
              {"CALCE34ROK", "Ubezp. społeczne od pocz. roku", C},
              {"E35ODLICZ", "(99) Odliczenia art. 26"},
              {"E36WYDMIE1", "(100) Wydatki mieszkaniowe - rodzaj"},
              {"E36WYDMIE2", "(100) cd."},
              {"E37WYDMIE", "(101) Wydatki mieszkaniowe"},
              {"E38INNE1", "(102) Inne odliczenia - rodzaj"},
              {"E38INNE2", "(102) cd."},
              {"E39INNE", "(103) Inne odliczenia"},
              {"F40DODOBN", "(104) Dodatkowe obniżenie"},
              {"G41DOCHZW", "(105) Dochód zwolniony w SSE"},
              {"I43KWZWPOD", "(107) Kwoty zwiększające podstawę"}}}},
           {{"Podstawa i podatek",
             {{"H42DOCH", "(106) Dochód", C},
              {"I44PODST", "(108) Podstawa opodatkowania", C},
              {"J45PODAT", "(109) Podatek wg skali", C}}}}}};
}

// Tab 5: the health contribution, the deductions from tax and the advance (K).
PitPage AdvancePage() {
  // The last group mixes both kinds: J55NRDECYZ to J59KWDOZR, J61REMLIKW and J63ODSETK have no C
  // although they stand among computed boxes, so a new row needs its kind chosen on its own.
  return {"cxTabSheet5",
          "&5   K ",
          {{{"Składka zdrowotna",
             {{"J46PODST", "Podstawa składki", PitBoxKind::Calc, "Podstawa ubezpieczenia zdrowotnego"},
              {"J46ZDRMC", "Składka w miesiącu"},
              {"CALCZDRROK", "Składka od pocz. roku", C}}},
            {"Odliczenia od podatku",
             {{"J47ULGIINW", "(111) Ulgi inwestycyjne"},
              {"J48ULGUCZN", "(112) Ulgi za uczniów"},
              {"J49INNEOD1", "(113) Inne odliczenia - rodzaj"},
              {"J49INNEOD2", "(113) cd."},
              {"J50INNEOD", "(114) Inne odliczenia"}}}},
           {{"Zaliczka",
             {{"J51PODPOCZ", "(115) Podatek od pocz. roku", C},
              {"J52ODPOCZR", "(116) Zaliczki za poprz. m-ce", C},
              {"J53ZALMC", "(117) Zaliczka za miesiąc", C},
              {"CALCZALROK", "Zaliczki od pocz. roku", C},
              {"J55NRDECYZ", "(119) Nr decyzji"},
              {"J56DATYDEC", "(120) Daty decyzji"},
              {"J57KWDEC", "(121) Kwota z decyzji"},
              {"J58KWZREAL", "(122) Zrealizowano wcześniej"},
              {"J59KWDOZR", "(123) Do realizacji w deklaracji"},
              {"J60ZALPOOG", "(124) Zaliczka po ograniczeniu", C},
              {"J61REMLIKW", "(125) Podatek od remanentu"},
              {"J62DOZAPL", "(126) Do zapłaty", C},
              {"J63ODSETK", "(127) Odsetki art. 22e"}}}}}};
}

// A free function, not a method, because its result is an argument of the base constructor and is
// needed before the window's own part exists.
PitWindowLayout Layout() {
  const std::vector<PitBoxGroup> k = PitCompanyGroups();
  // The values are matched by position, and nearly all are strings, so two swapped ones would
  // still compile. The closing empty braces are the page list, filled below.
  PitWindowLayout l{"OPit5H",           "Pit-5 w (1)",  "Funkcje PIT-5",
                    "&Drukuj  PIT-5",   "cxEDeklPIT36", "&E-Deklar.-PIT-36",
                    "&1   Tabela-rok ", "&6  FORMUŁY",  {}};
  // Four company groups become two lists of two. The indexing is unchecked, so PitCompanyGroups
  // must return at least four. The pages are added in the order of their shortcut digits, 2 to 5,
  // between the captions &1 and &6 above; an inserted page means renumbering those after it.
  l.pages.push_back({"cxTabSheet2", "&2    A-B ", {{k[0], k[1]}, {k[2], k[3]}}});
  l.pages.push_back(RentAndIncomePage());
  l.pages.push_back(DeductionsPage());
  l.pages.push_back(AdvancePage());
  return l;
}

}  // namespace

// The button is connected in the body because the base constructor has finished by then, and
// onClick needs an existing cxEDeklPIT36.
TOPit5H::TOPit5H(QWidget* owner) : TOPitForm(PitKind::Pit5, Layout(), owner) {
  onClick(cxEDeklPIT36, [this] { cxEDeklPIT36Click(); });
}

void TOPit5H::cxEDeklPIT36Click() { AnnualReturnClick(); }

// The base handles the event first, since this override replaces its handler; the columns are
// fitted afterwards.
void TOPit5H::resizeEvent(QResizeEvent* event) {
  TOPitForm::resizeEvent(event);
  FormResize();
}

// Runs on every resize event, so the fit is switched on when maximized and off again once
// restored. gvPit5T is used without a null check and must exist before the first such event.
void TOPit5H::FormResize() { gvPit5T->setColumnsFitWidth(isMaximized()); }
