// The rules of the journal view: filter texts, search text, posting toggles, colours and status texts.
#include "JournalView.h"

#include "Wfkproc.h"
#include "db/filter.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "text/numfmt.h"

// The prefix covers each day of the month. There is no condition on KSIEGN, unlike in
// MonthJournalFilter, so documents not yet posted stay in the list.
std::string MonthFilterText(std::string_view yearText, std::string_view monthText) {
  return "[DATAD] = " + db::quotePrefix(std::string(yearText) + "-" + std::string(monthText));
}

std::string GroupFilterText(std::string_view group) { return "[DOWOD] = " + db::quotePrefix(group); }

std::string MonthAndGroupFilterText(std::string_view yearText, std::string_view monthText, std::string_view group) {
  return MonthFilterText(yearText, monthText) + " and " + GroupFilterText(group);
}

// The first two characters are data as well as display: GroupOfItem cuts them off for
// GroupFilterText, so a new entry has to begin with its two-digit group.
const std::vector<std::string>& DocumentGroupItems() {
  static const std::vector<std::string> items = {
      " *  <Wszystkie grupy dowodów>",
      "00-  Bilans otwarcia",
      "10-  SPRZEDAŻ VAT",
      "11-  F-ry- Korekta faktury z grupy 10",
      "12-  F-ry- Faktury marża",
      "13-  F-ry- Odwr.obciąż.-Podatnikiem nab.tow.",
      "14-  WDT,WNT,DPK,DPKa-do VAT-UE",
      "15-  Kor.sprz.gr.10 -Do zał.VAT-7 ZD-złe długi",
      "20-  ZAKUPY VAT ",
      "21-  Korekta rejestru - Zakupy VAT ",
      "22- 50% VAT  Paliwo i inne - sam.osob.",
      "23-  ZAK.VAT-wyl.współ.- OPOD. i ZW.",
      "25-  ZAKUPY ŚRODKÓW TRWAŁYCH VAT ",
      "26-  ZAK.ŚR.TRW.50% VAT-sam.osobowy",
      "27-  ZAK.ŚR.TRW.-wyl.współ.-OPOD. i ZW.",
      "30-  Bank",
      "40-  Inne ",
      "60-  Kasa KP / KW",
      "70-  Noty Księgowe ",
      "80- Trans.i rozlicz.NIE wchodzące do rozrach.",
  };
  return items;
}

// The first item gives " *", which is no group number; showing all groups takes MonthFilterText
// alone.
std::string GroupOfItem(std::string_view item) { return text::left(item, 2); }

const std::vector<std::string>& SearchFields() {
  static const std::vector<std::string> fields = {"DOWOD", "DATAD", "DSYMBOLKL", "DFAKTZ", "TEKST"};
  return fields;
}

std::string SearchTextOf(std::string_view text, int caret) {
  // A negative caret is turned into 0 before the cast; cast directly it would become a huge length
  // and take the whole text.
  return StripSpaces(text::left(text, caret < 0 ? 0 : static_cast<std::size_t>(caret)));
}

bool UnpostBlockedFor(std::string_view operatorSymbol, int lastDocMonth, int currentMonth) {
  // With the last document in month 5, month 3 is blocked (5 - 3 = 2) and month 4 is not. A
  // current month after the last document gives a negative difference and is never blocked.
  return operatorSymbol != AdministratorSymbol && lastDocMonth - currentMonth >= 2;
}

PostingToggle TogglePosted(const db::Value& ksiegn, std::string_view ksieg) {
  // Tested before the check result, so a posted document can be unposted whatever KSIEG holds. A
  // refusal below hands back the mark unchanged.
  if (ksiegn.asInteger() == 1) return {0, false};
  if (ksieg == "-" || ksieg == "?") return {static_cast<int>(ksiegn.asInteger()), true};
  return {1, false};
}

PostingToggle ToggleByCheckCell(const db::Value& ksiegn, std::string_view ksieg) {
  // Here the "-" test comes first, so such a document is refused even when it is posted, where
  // TogglePosted would unpost it.
  if (ksieg == "-") return {static_cast<int>(ksiegn.asInteger()), true};
  return {ksiegn.asInteger() == 1 ? 0 : 1, false};
}

bool UnpostedRow(const db::Value& ksiegn) { return ksiegn.asInteger() == 0; }

bool TotalInRed(const db::Value& sumad) { return !sumad.isNull() && sumad.asFloat() < 0.005; }

bool LineLinked(const db::Value& nrtrans) {
  if (nrtrans.isNull()) return false;
  // Compared as text, so an empty string counts as not linked just like a null.
  const std::string text = nrtrans.asString();
  return !text.empty() && text != "-1";
}

LineCellColour PostingLineCellColour(std::string_view field, const db::Value& value, bool linked,
                                     std::string_view receivablesPrefix, std::string_view payablesPrefix) {
  if (field == "KONTO1" || field == "KONTO2") {
    if (linked) return LineCellColour::Normal;
    const std::string account = value.isNull() ? std::string() : value.asString();
    const auto settlement = [&](std::string_view prefix) {
      // The test for an empty prefix is needed because an empty prefix would match every account.
      // An account shorter than the prefix gives a shorter piece and does not match.
      return !prefix.empty() && std::string_view(account).substr(0, prefix.size()) == prefix;
    };
    return settlement(receivablesPrefix) || settlement(payablesPrefix) ? LineCellColour::Unlinked
                                                                       : LineCellColour::Normal;
  }
  // An empty amount counts as 0 and is therefore Alert, whereas TotalInRed leaves an empty total
  // alone.
  if (field == "CalcKwota")
    return (value.isNull() ? 0.0 : value.asFloat()) < 0.005 ? LineCellColour::Alert : LineCellColour::Normal;
  return LineCellColour::Normal;
}

std::array<std::string, 5> StatusLineTexts(std::string_view companyShortName, std::string_view dowod,
                                           std::string_view datad, const db::Value& sumad, std::string_view tekst) {
  // The order of the entries is the order of the panels. The padding to 12 just fits 1 234 567,89.
  return {"Firma: " + std::string(companyShortName), "Dow.: " + std::string(dowod), "Data: " + std::string(datad),
          "Suma: " + PadLeftWith(text::formatFloat("# ### ### ##0.00", sumad.asFloat()), 12, " "),
          "Opis: " + std::string(tekst)};
}

std::string FolderLabelText(std::string_view yearText, std::string_view companySymbol,
                            std::optional<std::string_view> companyShortName) {
  std::string label = " " + std::string(yearText) + "  " + std::string(companySymbol);
  // Only a missing name is left out; a name that is present but empty still adds the two blanks.
  if (companyShortName) label += "  " + std::string(*companyShortName);
  return label;
}
