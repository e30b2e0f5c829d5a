// The clone list's rules.
#include "CloneCommands.h"

#include "NewDocument.h"
#include "Wfkproc.h"
#include "db/dataset.h"

namespace {

// The header fields a clone copies from its document as they stand (the number, day and contractor aside).
constexpr const char* CopiedFields[] = {
    "NRLP",       "SUMAD",      "TEKST",     "DFAKTZ",     "DYSP",       "D1NETTO22",  "D1NETTO07",
    "D1NETTO05",  "D1NETTO03",  "D1NETTO00", "D1NETTOZW",  "D1VAT22",    "D1VAT07",    "D1VAT05",
    "D1VAT03",    "DSTRANSPOZ", "DSPOZOSN",  "DSPOZOSV",   "DZZAKZWOL",  "DZWYLZW",    "DZWYLOPN",
    "DZWYLOPV",   "DZOPZWN",    "DZOPZWV",   "DZPODNALWS", "DZPODNALSK", "DZPODNALKO", "DZPROPORCW",
    "DZPROPORCS", "DZTYP",      "NRLPDATA",  "KSIEGN",     "TRANSR"};

}  // namespace

// An editable document counts as not posted. For example "10-01-00001-SPX" passes once editing is
// off, while "00-00-00001-BOX" is refused in either state.
bool IsCloneable(std::string_view number, bool editAllowed) {
  return !editAllowed && !number.empty() && number.substr(0, 5) != "00-00";
}

// The search runs on a cloned cursor, so the current row of the caller's dataset stays where it
// is. A closed list also gives false, so false alone does not prove that the list was read.
bool CloneListed(db::Dataset& clones, std::string_view number) {
  if (!clones.isOpen()) return false;
  db::Dataset all;
  all.cloneCursor(clones);
  return all.locate("DOWOD", db::Value(std::string(number)));
}

// The headers dataset must stand on the document to clone. Fields are matched by name, so each
// name in CopiedFields has to exist in both tables. The day and contractor come from the
// arguments, not from the header row, and the row is posted only after every field is set.
void AppendCloneHeader(db::Dataset& clones, const db::Dataset& headers, std::string_view docDate,
                       std::string_view contractor) {
  const std::string number = headers.field("DOWOD").asString();
  clones.append();
  clones.setField("DOWOD", number);
  clones.setField("DATAD", std::string(docDate));
  clones.setField("DSYMBOLKL", std::string(contractor));
  for (const char* f : CopiedFields) clones.setField(f, headers.field(f));
  clones.post();
}

// From clone "10-01-00001-SPX", month "03" and sequence "12" this makes "10-03-00012-SPX", or
// "10-03- 0012-SPX" with numbering per month. The sequence must already be chosen by the caller;
// nothing here checks that the number is free.
std::string CloneDocumentNumber(std::string_view cloneNumber, std::string_view monthText, std::string_view mode,
                                std::string_view sequence) {
  const std::string_view group = cloneNumber.substr(0, 2);
  // The last four characters include the dash, as in "-SPX", which is why none is added before the
  // suffix. The size test keeps the subtraction from wrapping below zero, which would make substr
  // throw; a shorter number gets no suffix.
  const std::string_view suffix = cloneNumber.size() >= 4 ? cloneNumber.substr(cloneNumber.size() - 4) : "";
  std::string number = std::string(group) + "-" + std::string(monthText) + "-";
  // The blank takes the place of the fifth digit, so padded sequences have the same width in both
  // modes.
  if (PerMonthNumbering(mode)) number += " " + PadLeftWith(sequence, 4, "0");
  else number += PadLeftWith(sequence, 5, "0");
  return number + std::string(suffix);
}

// The day is worked out by NewDocumentDate, so a clone's date follows the same rule as that
// function and changes with it.
std::string CloneDocumentDate(std::string_view journalDate, int year, int month) {
  // Without a day to keep the new document starts the month.
  return NewDocumentDate(journalDate, {}, year, month);
}

// Only group 22 looks at the VAT code and the year. A group not listed, such as 24, gives an empty
// string, which the caller must be ready to show.
std::string CloneRegisterName(int group, std::string_view vatPayerCode, int year) {
  switch (group) {
    case 10: return "SPRZEDAŻ VAT";
    case 11: return "SPRZEDAŻ - KOREKTY FAKTUR";
    case 12: return "SPRZEDAŻ - FAKTURA-MARŻA";
    case 13: return "SPRZEDAŻ - Odwrotne obciążenie";
    case 14: return "Transakcje wewnątrzwspólnotowe - do VAT-UE";
    case 15: return "SPRZEDAŻ - KOREKTA do załącznika VAT-7 ZD - złe długi (-/+)";
    case 20: return "ZAKUPY VAT";
    case 21: return "ZAKUPY -KOREKTA REJ.VAT";
    case 22:
      // Code "0" picks the names with 50% VAT, any other code those without it; in both pairs 2018
      // still takes the older wording and 2019 the one with the cost percentages.
      if (vatPayerCode == "0")
        return year <= 2018 ? "ZAKUPY -50% VAT PALIWO I INNE-samochód osobowy"
                            : "ZAKUPY -50% VAT PALIWO I INNE-sam.osob.-20%-75%-100% kosztów";
      return year <= 2018 ? "ZAKUPY - PALIWO I INNE-samochód osobowy"
                          : "ZAKUPY - PALIWO I INNE-sam.osob.20%-75%-100% kosztów";
    case 23: return "ZAKUPY -Typ zakupu=1 - wylicz.wg współczynnika";
    case 25: return "ZAKUPY ŚRODKÓW TRWAŁYCH";
    case 26: return "ZAKUPY ŚRODKÓW TRWAŁYCH 50% VAT - sam.osobowe";
    case 27: return "ZAKUPY ŚR.TRWAŁYCH - Typ zakupu=1 -wylicz.wg współczynnika";
    case 30: return "BANK";
    case 40: return "INNE";
    case 60: return "KASA";
    case 70: return "NOTY - SPRZEDAŻ";
    case 80: return "Zapisy transakcji i rozliczeń  NIE wchodzące do rozrachunków";
    default: return {};
  }
}

// The text names unposted documents and BO as the reasons, so it has to change along with the
// conditions in IsCloneable.
std::string NotCloneableText() {
  return "Tego dowodu nie można dodać do listy sklonowanych dokumentów. \r\rDowody niezaksięgowane oraz BO nie "
         "można klonować.";
}

// Worded for a number that CloneListed finds; the number is inserted as given, without trimming.
std::string AlreadyClonedText(std::string_view number) {
  return "Dowód :" + std::string(number) + " już istnieje w liście sklonowanych dokumentów. ";
}

std::string CloneQuestionText(std::string_view monthName) {
  return "Nowy dowód za miesiąc " + std::string(monthName) + " .\rCzy kopiować sklonowane dane do nowego dowodu ?  ";
}

std::string DeleteCloneQuestionText() { return "Kasowanie wybranej pozycji z listy ? \r\rCzy chcesz usunąć ?"; }
