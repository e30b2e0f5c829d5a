// The print record of a tax-advance window's monthly settlement: one record in memory (MemDrPIT5 / MemDrPIT5L,
// read by the reports as frxDBWDR205T / frxDBWDR205LT) filled from the loaded month's record with its computed
// fields, the parameter record and the company's revenue and costs of the last load; the report variables the
// printouts ask of the window (the partner and, at the flat rate, the rate); and the question that chooses the
// simplified or the extended printout.
//
// Most fields carry the record's field of the same name; these differ:
//
//   NRMC, ROK                  the month loaded, the year
//   NazwaU, AdresU, NIPU       the company: NAZWAU, ADRESU, NIPU of the parameter record
//   AURZADSK                   the partner's tax office: URZSKCIT of the parameter record
//   PrzychodF, KosztyF         the company's revenue and costs from 1 January to the month's end
//   DochodF, StrataF           their difference as income or loss (a zero difference gives both 0)
//   D33DOCHPO                  D33DOCHODL          H42DOCHPO   H42DOCH (scale only)
//   E34UBSPROK                 E34UBSPROK + E34UBSPMC: social insurance from January including the month
//   J46ZDRROK                  J46ZDRROK + J46ZDRMC: health contribution from January including the month
//   I44PODSTAW                 I44PODST            J54ZALPOCZ  CALCZALROK          J60ZALPO  J60ZALPOOG
//   K1DOCH .. K4DOCH           K1DOCHOD .. K4DOCHOD
//
// A text longer than its print field is cut to the field's width in characters: the names of companies 2 to 4
// are 40 characters wide here, company 1's 50. A stored amount left empty stays empty (an empty box).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PitTables.h"
#include "db/dataset.h"
#include "db/schema.h"
#include "report/Value.h"

// The name of the print table and of the report's dataset over it.
const char* PitPrintTableName(PitKind kind);   // "MemDrPIT5" / "MemDrPIT5L"
const char* PitPrintSourceName(PitKind kind);  // "frxDBWDR205T" / "frxDBWDR205LT"

// The print record's fields in their order (the flat-rate form without the scale's rental sources,
// deductions and H42DOCHPO).
const std::vector<db::FieldDef>& PitPrintFields(PitKind kind);

// What the print record is filled from.
struct PitPrintSources {
  int month = 0;                            // CurrentMonth, the month loaded
  std::string yearText;                     // YearText
  const db::Dataset* parameters = nullptr;  // the parameter record (cdsDll)
  const db::Dataset* record = nullptr;      // the month table on the loaded month, computed fields included
  double companyRevenue = 0;                // CompanyRevenue and CompanyCosts of the load
  double companyCosts = 0;
};

// Opens `print` as the empty print table of the variant.
void CreatePitPrintTable(db::Dataset& print, PitKind kind);
// Appends the one record of the print table and posts it.
void FillPitPrintRecord(db::Dataset& print, PitKind kind, const PitPrintSources& from);

// The report variables of both printouts of a window.
struct PitPrintVariables {
  std::string PartnerName;     // NazwaUPar1: the partner's surname and first name
  std::string PartnerAddress;  // AdresUPar
  std::string PartnerNip;      // NIPUPar
  double CitRate = 0;          // StawkaPit5LPar, the flat rate in percent (flat-rate window only)
};
// A report variable as a printout asks it, the name compared without regard to case: text for the partner's
// three, the rate as a number; nothing for any other name (and for StawkaPit5LPar in the scale window).
std::optional<report::Value> PitPrintVariable(PitKind kind, const PitPrintVariables& v, std::string_view name);

// The question that chooses the printout: Yes the simplified (one page), No the extended one (three pages of
// PIT-5, two of PIT-5L). Asked with the information icon.
struct PitPrintChoice {
  std::string caption, text;
};
PitPrintChoice PitPrintQuestion(PitKind kind);
