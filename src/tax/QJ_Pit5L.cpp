// The partner's tax-advance window at the flat rate.
#include "QJ_Pit5L.h"

namespace {

constexpr PitBoxKind C = PitBoxKind::Computed;

PitWindowLayout Layout() {
  const std::vector<PitBoxGroup> k = PitCompanyGroups();
  PitWindowLayout l{"OPit5LH",          "Pit-5L v(1)",   "Funkcje PIT-5L",
                    "&Drukuj   PIT-5L", "cxEDeklPIT36L", "&E-Deklar.-PIT-36L",
                    "&1   Tabela rok ", "&5  FORMUŁY",   {}};
  const PitBoxGroup sums{"Razem",
                         {{"C19PRZYCH", "Przychód", C},
                          {"C20KOSZTY", "Koszty", C},
                          {"C21DOCHOD", "Dochód", C},
                          {"C22STRATA", "Strata", C}}};
  l.pages.push_back({"cxTabSheet2", "&2    A-B  ", {{k[0], k[1]}, {k[2], k[3]}, {sums}}});
  l.pages.push_back(
      {"cxTabSheet3",
       "&3   C - F2  ",
       {{{"Dochód i podatek",
          {{"D32STRUB", "(42) Straty z lat ubiegłych"},
           {"E34UBSPMC", "Ubezp. społeczne w miesiącu", PitBoxKind::Calc, "Kwota ubezpieczeń społecznych"},
           {"CALCE34ROK", "Ubezp. społeczne od pocz. roku", C},
           {"D33DOCHODL", "Dochód", C},
           {"I43KWZWPOD", "(45) Kwoty zwiększające podstawę"},
           {"I44PODST", "Podstawa opodatkowania", C},
           {"J45PODAT", "Podatek", C}}}},
        {{"Składka zdrowotna",
          {{"J46PODST", "Podstawa składki", PitBoxKind::Calc, "Podstawa ubezpieczenia zdrowotnego"},
           {"J46ZDRMC", "Składka w miesiącu"},
           {"CALCZDRROK", "Składka od pocz. roku", C}}}}}});
  l.pages.push_back({"cxTabSheet4",
                     "&4    F3 - F5 obl.pod.",
                     {{{"Zaliczka",
                        {{"J51PODPOCZ", "Podatek od pocz. roku", C},
                         {"J52ODPOCZR", "(50) Zaliczki za poprz. m-ce", C},
                         {"J53ZALMC", "Zaliczka za miesiąc", C},
                         {"CALCZALROK", "Zaliczki od pocz. roku", C}}}},
                      {{"Decyzje i do zapłaty",
                        {{"J55NRDECYZ", "(53) Nr decyzji"},
                         {"J56DATYDEC", "(54) Daty decyzji"},
                         {"J57KWDEC", "(55) Kwota z decyzji"},
                         {"J58KWZREAL", "(56) Zrealizowano wcześniej"},
                         {"J59KWDOZR", "(57) Do realizacji w deklaracji"},
                         {"J60ZALPOOG", "Zaliczka po ograniczeniu", C},
                         {"J61REMLIKW", "(59) Podatek od remanentu"},
                         {"J62DOZAPL", "Do zapłaty", C},
                         {"J63ODSETK", "(61) Odsetki art. 22e"}}}}}});
  return l;
}

}  // namespace

TOPit5LH::TOPit5LH(QWidget* owner) : TOPitForm(PitKind::Pit5L, Layout(), owner) {
  onClick(cxEDeklPIT36, [this] { cxEDeklPIT36LClick(); });
}

void TOPit5LH::cxEDeklPIT36LClick() { AnnualReturnClick(); }
