// The partner's tax-advance window at the flat rate.
#include "QJ_Pit5L.h"

namespace {

// Beware of two similar names below: this Calc stands for PitBoxKind::Computed, while
// PitBoxKind::Calc written out in full is another kind, used for two boxes that also carry a
// fourth string.
constexpr PitBoxKind Calc = PitBoxKind::Computed;

// Built by a free function because the result is an argument of the base constructor, before the
// window's own body runs. The last member starts empty and receives the pages one by one.
PitWindowLayout Pit5LLayout() {
  // The indexes k[0] to k[3] below are unchecked, so PitCompanyGroups must return at least four
  // groups.
  const std::vector<PitBoxGroup> k = PitCompanyGroups();
  PitWindowLayout l{"OPit5LH",          "Pit-5L v(1)",   "Funkcje PIT-5L",
                    "&Drukuj   PIT-5L", "cxEDeklPIT36L", "&E-Deklar.-PIT-36L",
                    "&1   Tabela rok ", "&5  FORMUŁY",   {}};
  const PitBoxGroup sums{"Razem",
                         {{"C19PRZYCH", "Przychód", Calc},
                          {"C20KOSZTY", "Koszty", Calc},
                          {"C21DOCHOD", "Dochód", Calc},
                          {"C22STRATA", "Strata", Calc}}};
  // Three inner lists: two company groups, two more, then the sums alone. The pages are pushed in
  // the order of their captions, 2 to 4, between the year grid's 1 and the formulas' 5 set above.
  l.pages.push_back({"cxTabSheet2", "&2    A-B  ", {{k[0], k[1]}, {k[2], k[3]}, {sums}}});
  // A box given only a name and a caption takes the default kind of its type.
  l.pages.push_back(
      {"cxTabSheet3",
       "&3   C - F2  ",
       {{{"Dochód i podatek",
          {{"D32STRUB", "(42) Straty z lat ubiegłych"},
           {"E34UBSPMC", "Ubezp. społeczne w miesiącu", PitBoxKind::Calc, "Kwota ubezpieczeń społecznych"},
           {"CALCE34ROK", "Ubezp. społeczne od pocz. roku", Calc},
           {"D33DOCHODL", "Dochód", Calc},
           {"I43KWZWPOD", "(45) Kwoty zwiększające podstawę"},
           {"I44PODST", "Podstawa opodatkowania", Calc},
           {"J45PODAT", "Podatek", Calc}}}},
        {{"Składka zdrowotna",
          {{"J46PODST", "Podstawa składki", PitBoxKind::Calc, "Podstawa ubezpieczenia zdrowotnego"},
           {"J46ZDRMC", "Składka w miesiącu"},
           {"CALCZDRROK", "Składka od pocz. roku", Calc}}}}}});
  l.pages.push_back({"cxTabSheet4",
                     "&4    F3 - F5 obl.pod.",
                     {{{"Zaliczka",
                        {{"J51PODPOCZ", "Podatek od pocz. roku", Calc},
                         {"J52ODPOCZR", "(50) Zaliczki za poprz. m-ce", Calc},
                         {"J53ZALMC", "Zaliczka za miesiąc", Calc},
                         {"CALCZALROK", "Zaliczki od pocz. roku", Calc}}}},
                      {{"Decyzje i do zapłaty",
                        {{"J55NRDECYZ", "(53) Nr decyzji"},
                         {"J56DATYDEC", "(54) Daty decyzji"},
                         {"J57KWDEC", "(55) Kwota z decyzji"},
                         {"J58KWZREAL", "(56) Zrealizowano wcześniej"},
                         {"J59KWDOZR", "(57) Do realizacji w deklaracji"},
                         {"J60ZALPOOG", "Zaliczka po ograniczeniu", Calc},
                         {"J61REMLIKW", "(59) Podatek od remanentu"},
                         {"J62DOZAPL", "Do zapłaty", Calc},
                         {"J63ODSETK", "(61) Odsetki art. 22e"}}}}}});
  return l;
}

}  // namespace

// The base is constructed first, from the kind and the finished layout, so its members can be used
// in the body.
TOPit5LH::TOPit5LH(QWidget* owner) : TOPitForm(PitKind::Pit5L, Pit5LLayout(), owner) {
  // The inherited member has no L in its name, though this layout passes the string
  // "cxEDeklPIT36L".
  onClick(cxEDeklPIT36, [this] { cxEDeklPIT36LClick(); });
}

// Nothing is passed on here; the only place this class states its kind is the constructor.
void TOPit5LH::cxEDeklPIT36LClick() { AnnualReturnClick(); }
