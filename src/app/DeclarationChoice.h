// Which version of a declaration add-on the program starts for a year and month, or why it starts none. Each
// version of a declaration is a program of its own (its stem: AddonPrograms.h); the version codes are what the
// add-ons of the program's family expect:
//
//   VAT-7 (monthly VAT, print code 207)     2019: 6; 2018 July-December: 5; 2018 January-June and 2017: 4;
//                                           2016: 3; 2015: 2; before 2015: 1; 2020 and later: refused
//   VAT-7K (quarterly VAT, print code 208)  the same years with 35, 34, 33, 32, 31, 30; 2020 and later: refused
//   VAT-UE (print code unchanged)           up to 2017: 60; 2018-2020: 61; later: refused
//   VAT-27 (print code unchanged)           up to 2016: nothing starts and nothing is said; 2017-2020: 90;
//                                           later: refused
//   CIT-8 (print code 202)                  before 2014: 120; 2014: 121; 2015: 122; 2016: 123; 2017: 124;
//                                           2018: 125; 2019: a notice, then 125; 2020 and later: refused
//
// A refusal and the CIT-8 notice are information boxes "Uwaga !"; the refusal names the year before the
// loaded one as the last the program serves.
#pragma once

#include <string>

// The declarations whose add-on is chosen by year. Vat7 is VAT-7K for a company that settles VAT quarterly.
enum class Declaration { Vat7, VatUE, Vat27, Cit8 };

struct DeclarationChoice {
  enum class Outcome {
    Start,            // start the add-on of `version`
    NoticeThenStart,  // show `text`, then start the add-on of `version`
    Refused,          // show `text`; nothing starts
    Nothing,          // nothing starts and nothing is shown
  };
  Outcome outcome = Outcome::Nothing;
  int printCode = 0;  // PrintCode to set before the parameter file is written; 0 leaves PrintCode as it is
  int version = 0;    // the version code (DeclarationVersion) of the add-on to start
  std::string text;   // the refusal or the notice
};

// The choice for declaration `d` of `year` and `month` (1-12); `quarterlyVat` turns VAT-7 into VAT-7K.
DeclarationChoice ChooseDeclarationAddon(Declaration d, int year, int month, bool quarterlyVat);

// The refusal: "Aktualna wersja programu obsługuje deklarację <name> \rza rok : <year - 1>  i lata wcześniejsze."
// and that the declaration of `year` comes with an update of the program.
std::string DeclarationRefusalText(const std::string& name, int year);
