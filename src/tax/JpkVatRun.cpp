// The state of one JPK_VAT write and its contractor look-up: the contractor table of the row's settlement year
// loaded when the year changes, the row's name, address and number taken from it, and every defect named in a
// warning (a year without its table once).
#include "JpkVatRun.h"

#include <algorithm>

#include "JpkPrompts.h"
#include "JpkRun.h"
#include "JpkVatText.h"
#include "text/strings.h"

// Resolves a row's contractor to the name, address and number the files show, putting "BRAK" where
// data is missing. The table of one settlement year is held at a time and replaced when a row of
// another year comes. The list emptied here outlives those replacements, so a year without a table
// is reported once per write, provided it is emptied before the write's first look-up.
void JpkVatRun::ForgetMissingContractorYears() { missingContractorYears_.clear(); }

// The settlement year, DocNumber and VatDate are taken from the run, so they must already belong
// to the current row. Each path sets all three result fields, so nothing of the previous row's
// contractor remains.
void JpkVatRun::LookupJpkContractor(const std::string& symbol, const JpkPrompts& prompts) {
  // The year of the row's settlement, whose folder holds its contractors.
  const std::string& year = run_.SettlementYearText;
  // Rows of 2017, 2017, 2018 and 2017 load three times: only the last year's table is kept.
  if (JpkContractorYear != year) {
    // Noted before the load, so a year whose table is missing is not tried again on each of its
    // rows.
    JpkContractorYear = year;
    const std::string folder = run_.YearFolder(year);
    if (!dxMemKlienci.Load(folder)) {
      // JpkContractorYear remembers only the latest year; this list keeps the warning from
      // repeating when the rows return to a missing year.
      if (std::find(missingContractorYears_.begin(), missingContractorYears_.end(), year) ==
          missingContractorYears_.end()) {
        missingContractorYears_.push_back(year);
        prompts.warning("Uwaga - poważny błąd !",
                        text::messageLines({"Brak zbioru kontrahentów Klienciqj.db", "w lokalizacji : " + folder, "",
                                            "Kontrahenci dowodów z roku " + year + " otrzymają w pliku " + jpkvat::Kind,
                                            "nazwę, adres i numer \"BRAK\".", "", "- Zakończ pracę tego modułu",
                                            "- Odtwórz zbiór kontrahentów tego roku", jpkvat::Again}));
      }
    }
  }
  // After a failed load the table is empty, so every symbol of that year ends in the branch below.
  const JpkContractorRow* row = dxMemKlienci.Find(symbol);
  if (row == nullptr) {
    JpkContractorName = JpkContractorAddress = JpkContractorId = "BRAK";
    // A year without its contractor table was reported once; its rows say nothing more.
    if (std::find(missingContractorYears_.begin(), missingContractorYears_.end(), JpkContractorYear) !=
        missingContractorYears_.end())
      return;
    // Reached only when the year's table was loaded but lacks the symbol. It is shown for each
    // such row, since every document has to be found.
    prompts.warning(
        "Uwaga - poważny błąd !",
        text::messageLines({"Brak danych kontrahenta o symbolu : " + symbol, "", "Dowód księgowy : " + run_.DocNumber,
                            "Data dowodu  : " + run_.VatDate, jpkvat::MayBreak, "", "- Zakończ pracę tego modułu",
                            "- Odszukaj ten dowód", "- Zmień dane kontrahenta ",
                            "- Pola Nazwa, Adres, NIP nie mogą być puste. ", "", jpkvat::Again}));
    return;
  }
  JpkContractorName = row->name.empty() ? "BRAK" : row->name;
  if (const auto address = JpkContractorAddressOf(row->address)) {
    JpkContractorAddress = *address;
  } else {
    // The field now says "BRAK", so the warning quotes the stored line from the row instead.
    JpkContractorAddress = "BRAK";
    prompts.warning("Uwaga - błąd !",
                    text::messageLines({"Błędny adres : " + row->address + " kontrahenta o symbolu " + symbol, "",
                                        "Dowód księgowy : " + run_.DocNumber, "Data dowodu : " + run_.VatDate, "",
                                        jpkvat::MayBreak, "", "- Zakończ pracę tego modułu", "- Odszukaj ten dowód",
                                        "- Zmień dane kontrahenta ", jpkvat::Again}));
  }
  // At most one of the two flags is set: a stored identifier hides NIP altogether, and a number of
  // "BRAK" sets neither.
  const JpkContractorNumber number = JpkContractorNumberOf(row->euId, row->nip);
  // Set before the warnings, which quote it; a malformed number is still the one the row gets.
  JpkContractorId = number.text;
  if (number.euIdMalformed)
    prompts.warning(
        "Uwaga - błąd !",
        text::messageLines(
            {"Błędny identyfikator UE :  " + JpkContractorId, "", "Symbol :  " + symbol,
             "Nazwa  :  " + JpkContractorName, "", "- Identyfikator musi zawierać pierwsze 2 znaki alfanumeryczne ",
             "  oraz ilość cyfr zgodną z Diennikiem Urzędowym UE 2016/C 481/08 ", "",
             "Dowód księgowy : " + run_.DocNumber, "", jpkvat::MayBreak, "", "- Zakończ pracę tego modułu",
             "- Odszukaj ten dowód", "- Zmień dane kontrahenta - wstaw Kod UE oraz Identyfikator", jpkvat::Again}));
  if (number.nipNotTen)
    prompts.warning("Uwaga - błąd !",
                    text::messageLines({"Błędny NIP : " + JpkContractorId + " kontrahenta o symbolu " + symbol, "",
                                        "- NIP musi zawierać 10 znaków cyfrowych (bez -). ", "",
                                        "Dowód księgowy : " + run_.DocNumber, "Data dowodu  : " + run_.VatDate, "",
                                        jpkvat::MayBreak, "", "- Zakończ pracę tego modułu", "- Odszukaj ten dowód",
                                        "- Zmień dane kontrahenta ", jpkvat::Again}));
}
