// The descriptors of the classic profit-and-loss windows.
#include "StatementVariants.h"

#include "StatementSets.h"
#include "qjTables.h"

namespace {

GroupRule Plain(const char* symbol) { return {symbol, GroupRule::Kind::Plain, {}}; }

GroupRule Formula(const char* symbol, std::vector<GroupRule::Term> terms) {
  return {symbol, GroupRule::Kind::Formula, std::move(terms)};
}

StatementVariant MakeByFunction() {
  StatementVariant v;
  v.windowClass = "TOrzisKdr201d";
  v.dispatcherCode = 200;
  v.setName = "RZiS_K";
  v.groupsFile = "RZiS_K_Gr.db";
  v.positionsFile = "RZiS_K_Podgr.db";
  v.groupSymbolWidth = 1;
  v.groupNameWidth = 70;
  v.positionSymbolWidth = 3;
  v.positionNameWidth = 80;
  v.titleFirst = "RACHUNEK ZYSKÓW I STRAT  (wariant kalkulacyjny)  od  ";
  v.titleSecond = "   do  ";
  v.titleThird = "   dla ";
  v.closeCaption = "&Zakończ  ";
  v.formulaLabel =
      "Formuła np.  [+OWN 010] [-OMA 010-01]  dostępne kody :  OWN, OMA, SWN, SMA, SAL  gdzie O-obroty  S-saldo ";
  v.importErrorMiddleLine = "-Sprawdź poprawność wpisania formuły.";
  v.carryOverQuestion = {"Procedura zamierza wczytać dane z końca poprzedniego roku ",
                         "i zapisać je jako początek bieżącego roku.",
                         "Jeśli dane były wprowadzane ręcznie, procedura nadpisze te dane ",
                         "lub wyzeruje jeśli jest to pierwszy rok użytkowania programu.",
                         "",
                         "Czy chcesz wczytać dane z końca poprzedniego roku ?",
                         "  TAK - wczytaj dane z końca poprzedniego roku",
                         "  NIE - pozostaw dane wprowadzone ręcznie."};
  v.groupNameCaption = "Nazwa grupy";
  v.groupCalcCaption = "OBLICZ";
  v.groupDescriptionCaption = "Opis";
  v.groups = {Plain("A"),
              Plain("B"),
              Formula("C", {{1, "A"}, {-1, "B"}}),
              Plain("D"),
              Plain("E"),
              Formula("F", {{1, "C"}, {-1, "D"}, {-1, "E"}}),
              Plain("G"),
              Plain("H"),
              Formula("I", {{1, "F"}, {1, "G"}, {-1, "H"}}),
              Plain("J"),
              Plain("K"),
              Formula("L", {{1, "I"}, {1, "J"}, {-1, "K"}}),
              Plain("M"),
              Formula("N", {{1, "L"}, {1, "M"}}),
              Plain("O"),
              Plain("P"),
              Formula("R", {{1, "N"}, {-1, "O"}, {-1, "P"}})};
  v.printItems = {{"Wdr201d", "&1   RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny)", "Wdr201dClick", 201, false,
                   "frxRepRZiSK201"},
                  {"Wdr201c", "&2   RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny) - plan", "Wdr201cClick", 202, true,
                   "frxRepRZiSK202"}};
  v.statementTitle = "Rachunek zysków i strat - wariant kalkulacyjny    ";
  v.amountsHead = "Kwoty za rok";
  v.previousHead = "Poprzedni";
  v.currentHead = "Obrotowy";
  v.regonLine = "REGON (numer statystyczny) : [REGON]";
  v.preparerCaption = "( Nazwisko i imię, podpis osoby sporządzającej )";
  v.managerCaption = "( Nazwisko i imię, podpis kierownika jednostki )";
  v.planWdrText = " 202                    Plan jednostronnego rachunku zysków i strat - wariant kalkulacyjny";
  v.planSymbolIsLabel = false;
  v.planFooter = true;
  v.structure = {
      {0, "A", "PRZYCHODY NETTO ZE SPRZEDAŻY PRODUKTÓW, TOWARÓW I MATERIAŁÓW"},
      {1, "A01", "Przychody netto ze sprzedaży usług"},
      {1, "A02", "Przychody netto ze sprzedaży towarów i materiałów"},
      {0, "B", "KOSZT SPRZEDANYCH PRODUKTÓW, TOWARÓW I MATERIAŁÓW"},
      {1, "B01", "Koszt wytworzenia sprzedanych produktów"},
      {1, "B02", "Wartość sprzedanych towarów i materiałów"},
      {0, "C", "ZYSK (STRATA) BRUTTO ZE SPRZEDAŻY (A - B)"},
      {0, "D", "KOSZTY SPRZEDAŻY"},
      {0, "E", "KOSZTY OGÓLNEGO ZARZĄDU"},
      {0, "F", "ZYSK (STRATA) ZE SPRZEDAŻY  (C - D - E)"},
      {0, "G", "POZOSTAŁE PRZYCHODY OPERACYJNE"},
      {1, "G01", "Zysk ze zbycia niefinansowych aktywów trwałych"},
      {1, "G02", "Dotacje"},
      {1, "G03", "Składki członkowskie"},
      {1, "G04", "Darowizny"},
      {1, "G05", "Inne przychody operacyjne"},
      {0, "H", "POZOSTAŁE KOSZTY OPERACYJNE"},
      {1, "H01", "Strata ze zbycia niefinansowych aktywów trwałych"},
      {1, "H02", "Aktualizacja wartości aktywów niefinansowych"},
      {1, "H03", "Koszty działalności statutowej"},
      {1, "H04", "Inne koszty operacyjne"},
      {0, "I", "ZYSK (STRATA) Z DZIAŁALNOŚCI OPERACYJNEJ (F + G - H)"},
      {0, "J", "PRZYCHODY FINANSOWE"},
      {1, "J01", "Dywidendy i udziały w zyskach, w tym od jednostek powiązanych"},
      {1, "J02", "Odsetki, w tym od jednostek powiązanych"},
      {1, "J03", "Zysk ze zbycia inwestycji"},
      {1, "J04", "Aktualizacja wartości inwestycji"},
      {1, "J05", "Inne"},
      {0, "K", "KOSZTY FINANSOWE"},
      {1, "K01", "Odsetki, w tym od jednostek powiązanych"},
      {1, "K02", "Strata ze zbycia inwestycji"},
      {1, "K03", "Aktualizacja wartości inwestycji"},
      {1, "K04", "Inne"},
      {0, "L", "ZYSK (STRATA) Z DZIAŁALNOŚCI  GOSPODARCZEJ  (I + J - K)"},
      {0, "M", "WYNIK ZDARZEŃ NADZWYCZAJNYCH  (M.I - M.II)"},
      {1, "M01", "Zyski nadzwyczajne"},
      {1, "M02", "Straty nadzwyczajne"},
      {0, "N", "ZYSK (STRATA) BRUTTO (L +/- M)"},
      {0, "O", "PODATEK DOCHODOWY"},
      {0, "P", "POZOSTAŁE OBOWIĄZKOWE ZMNIEJSZENIE ZYSKU (ZWIĘKSZENIA STRATY)"},
      {0, "R", "ZYSK (STRATA) NETTO  (N - O - P)"},
  };
  return v;
}

}  // namespace

const PrintItem* StatementVariant::printItem(int code) const {
  for (const PrintItem& item : printItems)
    if (item.printCode == code) return &item;
  return nullptr;
}

std::string StatementVariant::caption(const std::string& dateFrom, const std::string& dateTo,
                                      const std::string& company) const {
  return titleFirst + dateFrom + titleSecond + dateTo + titleThird + company;
}

const StatementVariant& ByFunctionVariant() {
  static const StatementVariant v = MakeByFunction();
  return v;
}

const std::vector<const StatementVariant*>& AllStatementVariants() {
  static const std::vector<const StatementVariant*> all{&ByFunctionVariant()};
  return all;
}

void RegisterStatementSetLayouts() {
  for (const StatementVariant* v : AllStatementVariants()) {
    qjTables::RegisterSubsystemLayout(StatementGroupsLayout(*v));
    qjTables::RegisterSubsystemLayout(StatementPositionsLayout(*v));
  }
}
