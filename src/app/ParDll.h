// The parameter file Par_dll.XML: one record through which the program hands the loaded company and period to
// the add-on programs and to its own windows that work outside the main window's datasets (the annex balance
// sheets, the partners' income-tax windows, the audit files, the transfer forms). The file lives in the -PARAM-
// folder of the data root as a client-dataset XML packet (db/packet.h, UTF-8). Every save replaces the whole
// file with a record created afresh, so a field nobody assigned is null (an absent attribute); an empty text is
// null as well.
//
// The record (cdsDll), its fields in this order, and what WriteAddonParams puts in them (the names on the right are
// the program-wide values the window's adapter hands in, ParDllUi.h):
//
//   field             type     width  value
//   NRMC              integer         CurrentMonth
//   ROK               integer         CurrentYear
//   KWOTA             float           0 (the income-tax windows write the tax due here)
//   DATAOD, DATADO    string   10     DateFrom, DateTo
//   NAZWAU            string   120    CompanyName1 + " " + CompanyName2
//   ADRESU            string   50     CompanyAddress
//   NIPU, REGONU      string   15     the company row's NIP, REGON
//   RACHUNU           string   35     CompanyBankAccount
//   URZSKVAT          string   50     VatOfficeName
//   URZSKVATRB        string   32     VatOfficeAccount
//   URZSKCIT          string   50     CitOfficeName
//   URZSKCITRB        string   32     CitOfficeAccount
//   STCIT             float           YearCitRate (0 when the year has no parameter row)
//   SCIEZKABAZ        string   250    DataFolderPath
//   KODP              string   6      the company row's KOD
//   WOJEWU, POWIATU,  string   32     WOJEW, POWIAT, POCZTA of the post-code row of KOD in the year's
//   POCZTAU                           Miastau.db (empty when the code is not there)
//   Gmina             string   32     GMINA      } of the company row
//   Ulica             string   50     ULICA      }
//   Nrdom, Nrlok      string   6      NRDOM, NRLOK
//   Miejsc            string   32     MIASTO
//   Imie              string   15     IMIE
//   Nazwisko          string   40     NAZWISKO
//   Rodzplat          string   1      RODZPLAT
//   Celzloz           integer         1
//   KodusVAT,KodusCIT string   4      KodusVAT, KodusCIT of the company row
//   Zprogramu         string   8      "QJP"
//   SYMBOLU           string   10     CompanySymbol
//   DATASYS           string   10     PrintDate
//   SCIEZKASYS        string   250    ProgramFolder
//   NipBezPar         string   10     the row's NIP by its key, without blanks, "-" and "PL" (NipDigits)
//   ImieOsFizPar      string   22     IMIEPLATN
//   NazwiskoOsFizPar  string   32     NAZWPLATN
//   DataUrOsFizPar    string   10     DATAUR
//   SciezkaN          string   250    CompanyFolder
//   VATmckw           integer         QuarterlyVat (1 quarterly, 0 monthly)
//   SystemPar         string   25     SystemCaption
//   MIASTOSYS         string   32     CompanyCity
//   Rozsz             string   5      DataFolderSuffix (always empty)
//   GrDOW             integer         AddonGroup (group of the last VAT-register command, 0 before any)
//   NrWDR             integer         PrintCode
//   NrJPK             integer         JpkMode (1 JPK_VAT, 3 JPK_KR)
//   NAZWWSP           string   50     } the partner record of the partners' income tax only
//   FOLDERNIP         string   22     }
//   NIPWSP            string   15     }
//   RegonWsp          string   15     }
//   UDZIAL            float           }
//   KodKraju          string   2      }
//   MiejsceDzial      string   32     }
//   RodzDzial         string   30     }
//   EmailU            string   50     empty
//   KtoRozrSPRZ       string   3      ReceivablesPrefix
//   NAZWAODB          string   50     }
//   ADRESODB          string   50     } the contractor's transfer order only: the payee's short name, address
//   RACHODB           string   35     } line and bank account, the program's name, and the two lines of the
//   SYSTEM            string   150    } transfer's title
//   Tytulem           string   50     }
//   TytulemCd         string   50     }
//
// Other writers build their own record with NewParDllRecord (the partner record, the contractor's transfer
// order) or load, change and save the file (LoadParDll, SaveParDll). Readers find the fields without regard to
// the case of their names (TYTULEM is Tytulem).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompanyYear.h"
#include "db/dataset.h"
#include "db/schema.h"

inline constexpr const char* ParDllFileName = "Par_dll.XML";

// What a window that needs the file shows when it is missing (it then ends the program); the tax-office
// transfer form says it with a blank before and after.
inline constexpr const char* ParDllMissingText = "Nie znaleziono zbioru Par_dll.XML";

// The fields of the record, in their order, with their types and widths.
const std::vector<db::FieldDef>& ParDllFields();

// paramFolder + "/Par_dll.XML".
std::string ParDllPath(const std::string& paramFolder);

// Makes cdsDll an empty record set of the record's fields and appends one record, left in editing; every field
// is null until it is set.
void NewParDllRecord(db::Dataset& cdsDll);

// Posts the record and saves cdsDll as paramFolder + "/Par_dll.XML", replacing the file only by a complete one;
// cdsDll is closed afterwards. Raises db::Error (WriteFailed) naming the file when it cannot be written.
void SaveParDll(db::Dataset& cdsDll, const std::string& paramFolder);

// Loads the record from paramFolder + "/Par_dll.XML" into cdsDll (the record's fields; fields the file lacks are
// null, fields it has beyond them are skipped) and leaves it open on that record. False, with cdsDll closed,
// when the file is missing or holds no record; db::Error (BadPacket) when it cannot be read.
bool LoadParDll(db::Dataset& cdsDll, const std::string& paramFolder);

// What the record of the add-ons is made of besides the company's register row.
struct AddonParamsInput {
  std::string companySymbol;  // the register row's key, SYMBOLU
  std::string companyFolder;  // SciezkaN; with yearText the year folder SCIEZKABAZ
  std::string yearText;
  std::string systemFolder;  // where Uzytk_QJ.db is
  std::string paramFolder;   // where Par_dll.XML is written
  int currentMonth = 0, currentYear = 0;
  std::string dateFrom, dateTo;
  std::string companyName1, companyName2, companyAddress, companyBankAccount, companyCity;
  std::string vatOfficeName, vatOfficeAccount, citOfficeName, citOfficeAccount;
  std::string printDate, programFolder, systemCaption, receivablesPrefix;
  bool quarterlyVat = false;
  int addonGroup = 0, printCode = 0, jpkMode = 0;
};

// What writing the record read of the register and the year, for the program to keep.
struct AddonParamsRead {
  std::string CompanyPostCode;                                             // KOD
  std::string DataFolderSuffix;                                            // always empty
  std::string ParamFolder;                                                 // the -PARAM- folder written to
  std::string DataFolderPath;                                              // the year folder
  double YearCitRate = 0;                                                  // STCIT of the year's row, 0 without it
  double CitRate = 19;                                                     // the same, 19 without it
  std::string NipDigits;                                                   // NIP by its key (text::nipKey)
  std::string VatPayerCode, PayerSurname, PayerFirstName, PayerBirthDate;  // VATOWIEC, NAZWPLATN, IMIEPLATN, DATAUR
};

// Fills the record from `in`, the company row of in.companySymbol in the register Uzytk_QJ.db of
// in.systemFolder, the post-code row of its KOD in Miastau.db and the year's STCIT in Paramqj.db of the year
// folder, and saves it as Par_dll.XML in in.paramFolder; returns what it read. A company missing from the
// register: the warning "Uwaga !" / "Brak danych użytkownika." through `warn`, nothing written (the previous file
// stays), and nothing returned. Raises db::Error when a table or the file cannot be read or written; the
// previous file then stays as well.
std::optional<AddonParamsRead> WriteAddonParams(const AddonParamsInput& in, const WarningPrompt& warn);
