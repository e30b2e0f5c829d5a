// The contractor list's conversion into contractor rows and their export to the register.
#include "ContractorImport.h"

#include "Wfkproc.h"
#include "db/multiwrite.h"
#include "text/encoding.h"

namespace imports {

// Each text is looked up by its ContractorField index, so the array must follow that enum's order.
// The defaults reach only the postal code and the town; the other fields depend on their own text
// alone.
ContractorRow ConvertContractorRecord(const ContractorTexts& t, const ImportDefaults& defaults) {
  ContractorRow r;
  r.symbolKl = SymbolRule(t[CSymbolField], ShortSymbol::Padded);
  r.nip = NipRule(t[CNipField]);
  r.nazwa1 = UpperRule(t[CNazwa1Field]);
  r.nazwa2 = UpperRule(t[CNazwa2Field]);
  r.kodP = PostCodeRule(t[CKodPField], defaults);
  r.miasto = TownRule(t[CMiastoField], defaults);
  r.ulica = StreetRule(t[CUlicaField]);
  r.nrdom = HouseNumberRule(t[CNrdomField]);
  r.nrLok = FlatNumberRule(t[CNrLokField]);
  return r;
}

db::TableDef ContractorWorkLayout() {
  using namespace db;
  return TableDef{
      ContractorWorkTableName,
      {i32("ID"), i32("Wyb"), str("SymbolKl", 14), str("NIP", 13), str("Nazwa1", 55), str("Nazwa2", 55), str("KodP", 6),
       str("Miasto", 30), str("Ulica", 30), str("Nrdom", 5), str("NrLok", 5), str("Opis1", 55), str("Opis2", 55)},
      {}};
}

std::vector<db::Value> ContractorWorkRow(int id, const ContractorRow& r) {
  // The order is a contract with two other places: the columns of ContractorWorkLayout and the
  // positions ContractorRowOf reads. Wyb starts at 0, and the two trailing nulls stand for Opis1
  // and Opis2.
  std::vector<db::Value> row{db::Value(id),        db::Value(0),         TextOrNull(r.symbolKl), TextOrNull(r.nip),
                             TextOrNull(r.nazwa1), TextOrNull(r.nazwa2), TextOrNull(r.kodP),     TextOrNull(r.miasto),
                             TextOrNull(r.ulica),  TextOrNull(r.nrdom),  TextOrNull(r.nrLok),    db::Value(),
                             db::Value()};
  // The widths are taken from the layout itself, so a column widened there needs no second change
  // here.
  CutToWidths(row, ContractorWorkLayout());
  return row;
}

ContractorRow ContractorRowOf(const std::vector<db::Value>& v) {
  // Positions 0 and 1 (ID and Wyb) are skipped, so SymbolKl is at 2 and NrLok at 10. A position
  // beyond the end gives an empty text instead of reading outside the vector. The braces below
  // fill ContractorRow by member order, so reordering its members would silently mix up the
  // fields.
  const auto s = [&v](std::size_t i) { return i < v.size() ? v[i].asString() : std::string(); };
  return {s(2), s(3), s(4), s(5), s(6), s(7), s(8), s(9), s(10)};
}

int ExportContractors(const std::string& yearFolder, const std::vector<ContractorRow>& rows,
                      const ImportDefaults& defaults, std::vector<SharedNip>* sharedNips) {
  int added = 0;
  std::vector<ContractorNip> registered, addedNips;
  // Read before the write begins, so the list holds only contractors that were there before this
  // export. Without a place for the result the register's NIPs are not read at all.
  if (sharedNips) registered = RegisterNips(yearFolder);
  db::MultiWrite w(yearFolder, {ContractorsFile, PostCodesFile});
  for (const ContractorRow& row : rows) {
    std::string symbol = row.symbolKl;
    std::string nip = row.nip;
    if (symbol.empty()) {
      // Both values take the padded text: with no symbol and the NIP "123", symbol and NIP both
      // become "123--".
      if (!nip.empty() && text::length(nip) < 5) nip = PadRightWith(nip, 5, "-");
      symbol = nip;
    }
    // The reverse case: a row with a symbol but no NIP stores the symbol in the NIP column.
    if (nip.empty()) nip = symbol;
    if (symbol.empty()) continue;

    std::string code = row.kodP;
    // Only a code of six characters, such as "00-950", is looked up; one of another length, or
    // none, gives way to the default code.
    if (text::length(code) == 6) {
      if (w.rowsWhere(PostCodesFile, "KOD", db::Value(code), {"KOD"}).empty()) {
        // A new postal code needs a town for its POCZTA column. Without one the code cannot be
        // registered, so the contractor gets the default code instead.
        if (!row.miasto.empty()) w.append(PostCodesFile, {{"KOD", db::Value(code)}, {"POCZTA", db::Value(row.miasto)}});
        else code = defaults.postCode;
      }
    } else {
      code = defaults.postCode;
    }

    if (!w.rowsWhere(ContractorsFile, "SYMBOLKL", db::Value(symbol), {"SYMBOLKL"}, true).empty()) continue;
    // NAZWASKR takes the first name field alone, while NAZWA1 takes both joined by a space.
    w.append(ContractorsFile, {{"SYMBOLKL", db::Value(symbol)},
                               {"NAZWASKR", TextOrNull(row.nazwa1)},
                               {"NAZWA1", db::Value(row.nazwa1 + " " + row.nazwa2)},
                               {"NIP", TextOrNull(nip)},
                               {"KOD", TextOrNull(code)},
                               {"MIASTO", TextOrNull(row.miasto)},
                               {"ULICA", TextOrNull(row.ulica)},
                               {"NRDOM", TextOrNull(row.nrdom)},
                               {"NRLOK", TextOrNull(row.nrLok)},
                               {"GRUPA", db::Value(0)}});
    ++added;
    addedNips.push_back({symbol, row.nip.empty() ? std::string() : nip, row.miasto});
  }
  w.commit();
  // Filled only after the commit, so a write that throws leaves the caller's list as it was.
  if (sharedNips) *sharedNips = FindSharedNips(registered, addedNips);
  return added;
}

namespace ContractorImportTexts {

std::string Done(int added, const ImportDefaults& defaults) {
  return "Eksport kontrahentów zakończony.\r\rSkopiowano dane " + std::to_string(added) +
         " nowych kontrahentów.\r\r- W przypadku braku kodu pocztowego program wstawia \r  domyślnie " +
         defaults.postCode + " (poczta " + defaults.town +
         ") \r  Należy zaktualizować kody pocztowe dla tych kontrahentów.\r\r- W przypadku braku NIPu program "
         "wstawia \r  SYMBOL danego kontrahenta.";
}

std::string WriteFailed(std::string_view error, std::string_view table) {
  return std::string(error) + "\r\rProblem podczas zapisu do zbioru : " + std::string(table) +
         "\r\rKontrahenci i kody pocztowe pozostały bez zmian.";
}

}  // namespace ContractorImportTexts

}  // namespace imports
