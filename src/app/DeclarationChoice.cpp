// The choice of a declaration add-on's version by year and month.
#include "DeclarationChoice.h"

namespace {

// The first line pair of the refusal and of the notice: the declaration and the last year the program serves.
std::string ServedYearsText(const std::string& name, int lastServedYear) {
  return "Aktualna wersja programu obsługuje deklarację " + name + " \rza rok : " + std::to_string(lastServedYear) +
         "  i lata wcześniejsze.";
}

// The text stays empty, since a plain start shows nothing.
DeclarationChoice Start(int printCode, int version) {
  return {DeclarationChoice::Outcome::Start, printCode, version, {}};
}

// Version 0 goes with a refusal because no add-on starts; the text names year - 1 as the last year
// served.
DeclarationChoice Refuse(int printCode, const std::string& name, int year) {
  return {DeclarationChoice::Outcome::Refused, printCode, 0, DeclarationRefusalText(name, year)};
}

// VAT-7 and VAT-7K share their years; `base` is the version code of the years before 2015.
DeclarationChoice ChooseVat7(int printCode, const std::string& name, int base, int year, int month) {
  // The tests run from the newest year down, so the last return is reached only for years before
  // 2015. With base 1, 2019 gives 6; with base 30 it gives 35.
  if (year >= 2020) return Refuse(printCode, name, year);
  if (year == 2019) return Start(printCode, base + 5);
  // The month matters only in 2018: July to December is taken here, and the next line takes
  // January to June together with 2017.
  if (year == 2018 && month >= 7) return Start(printCode, base + 4);
  if (year == 2018 || year == 2017) return Start(printCode, base + 3);
  if (year == 2016) return Start(printCode, base + 2);
  if (year == 2015) return Start(printCode, base + 1);
  return Start(printCode, base);
}

DeclarationChoice ChooseCit8(int year) {
  constexpr int printCode = 202;
  if (year >= 2020) return Refuse(printCode, "CIT-8", year);
  if (year == 2019) {
    const std::string yearText = std::to_string(year);
    // 2019 starts with the same version, 125, as 2018, so the notice names 2018 as the last year
    // served.
    return {DeclarationChoice::Outcome::NoticeThenStart, printCode, 125,
            ServedYearsText("CIT-8", 2018) + "\r\rNowa deklaracja za rok : " + yearText +
                "\rbędzie dostępna po aktualizacji programu w terminie późniejszym.\r\rProgram umożliwia "
                "wczytanie danych za rok : " +
                yearText + "\rtylko w celu roboczego sprawdzenia danych i wydruku deklaracji. "};
  }
  // Holds all earlier years at 120; the formula below would give 119 for 2012.
  if (year <= 2013) return Start(printCode, 120);
  // One code per year, counted back from 2018: 2014 gives 125 - 4 = 121.
  return Start(printCode, 125 - (2018 - year));
}

}  // namespace

std::string DeclarationRefusalText(const std::string& name, int year) {
  return ServedYearsText(name, year - 1) + "\r\rNowa deklaracja za rok : " + std::to_string(year) +
         "\rbędzie dostępna po aktualizacji programu w terminie póżniejszym.";
}

DeclarationChoice ChooseDeclarationAddon(Declaration d, int year, int month, bool quarterlyVat) {
  switch (d) {
    case Declaration::Vat7:
      return quarterlyVat ? ChooseVat7(208, "VAT-7K", 30, year, month) : ChooseVat7(207, "VAT-7", 1, year, month);
    case Declaration::VatUE:
      if (year > 2020) return Refuse(0, "VAT-UE", year);
      return Start(0, year >= 2018 ? 61 : 60);
    case Declaration::Vat27:
      if (year > 2020) return Refuse(0, "VAT-27", year);
      if (year >= 2017) return Start(0, 90);
      // A default choice has the outcome Nothing, so years before 2017 pass silently.
      return {};
    case Declaration::Cit8: return ChooseCit8(year);
  }
  return {};
}
