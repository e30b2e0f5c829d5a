// The rules of the chart-of-accounts window (TKontaHO) that do not need its widgets: when an account may be
// deleted, which amounts are drawn red, how a new analytic account enters the chart, how the words of a saved
// account name reach the phrase dictionary, and the window's texts. The window calls these; tests call them
// directly on real datasets.
//
// The chart is the data module's cached dataset cdsKontaT over Kontaqj.db (key SYMBOL): STANWN and STANMA are
// the running debit and credit totals, OSTDATA and OSTDOW the date and document of the last posting, GRP the
// account type. A change reaches Kontaqj.db when the dataset's change log is applied.
#pragma once

#include <string>
#include <string_view>

#include "db/value.h"

namespace db {
class Dataset;
}

// An analytic account may be deleted only while |STANWN| + |STANMA| is below 0.001.
bool AccountDeletable(double stanwn, double stanma);

// An amount of the chart's grid drawn red: empty, zero, negative or at most 0.00005.
bool ChartAmountInRed(const db::Value& amount);

// The window's caption: SystemCaption + "   - Lista KONT    rok " + YearText + "   dla " + CompanyCaption.
std::string ChartCaption(std::string_view systemCaption, std::string_view yearText, std::string_view companyCaption);

// Puts the chart in SYMBOL order without a filter and looks for the symbol without regard to case. An account
// that is there becomes the current record and false is returned; otherwise a row is appended and posted
// (SYMBOL, NAZWA := name, STANWN and STANMA 0, OSTDATA empty, GRP "00") and true is returned. The row reaches
// Kontaqj.db when the change log is applied.
bool AddAnalyticAccount(db::Dataset& chart, std::string_view symbol, std::string_view name);

// Adds the words of a saved account name that are longer than five characters to the phrase dictionary
// (a dataset over Dopisz.db), each once (AddDescriptionPhrase); the caller applies the dataset's changes.
void HarvestNameWords(db::Dataset& phrases, std::string_view name);

// ---- the window's texts ----------------------------------------------------------------------------------------

inline constexpr std::string_view DeleteCaption = "Uwaga ! - Kasowanie pozycji w zbiorze.";
inline constexpr std::string_view DeleteRefusedCaption = "Informacja !";
inline constexpr std::string_view SyntheticExistsCaption = "UWAGA !";
inline constexpr std::string_view NewSyntheticCaption = "Nowe konto syntetyczne ";
inline constexpr std::string_view NewSyntheticLabel = "&Symbol konta (3 cyfry)";
inline constexpr std::string_view NewSyntheticName = "<KONTO SYNTETYCZNE>";
inline constexpr std::string_view NewAccountName = "< BRAK NAZWY >";

// "Nazwa : " + NAZWA + CR + "Symbol: " + SYMBOL + CR CR + " Czy chcesz skasować wybraną pozycję ?"
std::string DeleteAccountQuestion(std::string_view nazwa, std::string_view symbol);
// The refusal naming the last document and its date.
std::string DeleteRefusedText(std::string_view ostdow, std::string_view ostdata);
// "Symbol: " + SSYMBOL + CR + "Nazwa: " + SNAZWA + CR CR + " Czy chcesz skasować wybraną pozycję ?"
std::string DeleteSyntheticQuestion(std::string_view ssymbol, std::string_view snazwa);
// " Pozycja o symbolu » " + symbol + "« już istnieje."
std::string SyntheticExistsText(std::string_view symbol);
// The notice of a new analytic account the chart has already: it says so, then the chart stands on it.
inline constexpr std::string_view ChartAccountExistsCaption = "Informacja !";
std::string ChartAccountExistsText(std::string_view symbol);
