// The invoice list's conversion into invoice rows and their export to the staging list.
#include "InvoiceConversion.h"

#include <filesystem>

#include "ContractorRegister.h"
#include "Wfkproc.h"
#include "BooksAgree.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "sys/paths.h"
#include "text/encoding.h"

namespace imports {

InvoiceConversion ConvertInvoiceRecord(const InvoiceTexts& t, const ImportDefaults& defaults) {
  InvoiceConversion c;
  InvoiceRow& r = c.row;
  r.symbolKl = SymbolRule(t[SymbolKlField], ShortSymbol::Empty);
  r.nip = NipRule(t[NipField]);
  r.nazwa1 = UpperRule(t[Nazwa1Field]);
  r.kodP = PostCodeRule(t[KodPField], defaults);
  r.miasto = TownRule(t[MiastoField], defaults);
  r.ulica = StreetRule(t[UlicaField]);
  r.nrdom = HouseNumberRule(t[NrdomField]);
  r.nrlok = FlatNumberRule(t[NrlokField]);
  r.faktura = UpperRule(t[FakturaField]);
  for (const auto& [field, target] : {std::pair{DataWystField, &r.dataWyst},
                                      {TerminPlatnField, &r.terminPlatn},
                                      {DataRozlVatField, &r.dataRozlVat}}) {
    DateResult d = DateRule(t[field]);
    if (d.refused) {
      c.failure = FieldIssue{field, RuleTexts::DateRefused(t[field])};
      return c;
    }
    *target = std::move(d.date);
  }
  for (const auto& [field, target] : {std::pair{NettoField, &r.netto}, {VatField, &r.vat}, {BruttoField, &r.brutto}}) {
    const AmountResult a = AmountRule(t[field]);
    if (a.refused()) {
      c.failure = FieldIssue{field, RuleTexts::AmountRefused(a.text, a.fault)};
      return c;
    }
    *target = a.value;
  }
  r.kontakt = UpperRule(t[KontaktField]);
  return c;
}

db::TableDef InvoiceTableLayout(const std::string& fileName) {
  using namespace db;
  return TableDef{
      fileName,
      {i32("ID"), i32("Wyb"), str("SymbolKl", 14), str("NIP", 13), str("Nazwa1", 100), str("KodP", 6),
       str("Miasto", 30), str("Ulica", 30), str("Nrdom", 5), str("Nrlok", 5), str("Faktura", 25), str("DataWyst", 10),
       str("TerminPlatn", 10), str("DataRozlVat", 10), flt("Netto"), flt("Vat"), flt("Brutto"), str("Kontakt", 50)},
      {}};
}

std::vector<db::Value> InvoiceTableRow(int id, const InvoiceRow& r) {
  std::vector<db::Value> row{db::Value(id),
                             db::Value(r.wyb),
                             TextOrNull(r.symbolKl),
                             TextOrNull(r.nip),
                             TextOrNull(r.nazwa1),
                             TextOrNull(r.kodP),
                             TextOrNull(r.miasto),
                             TextOrNull(r.ulica),
                             TextOrNull(r.nrdom),
                             TextOrNull(r.nrlok),
                             TextOrNull(r.faktura),
                             TextOrNull(r.dataWyst),
                             TextOrNull(r.terminPlatn),
                             TextOrNull(r.dataRozlVat),
                             db::Value(r.netto),
                             db::Value(r.vat),
                             db::Value(r.brutto),
                             TextOrNull(r.kontakt)};
  CutToWidths(row, InvoiceTableLayout(InvoiceWorkTableName));
  return row;
}

InvoiceRow InvoiceRowOf(const std::vector<db::Value>& v) {
  InvoiceRow r;
  const auto s = [&v](std::size_t i) { return i < v.size() ? v[i].asString() : std::string(); };
  const auto f = [&v](std::size_t i) { return i < v.size() && !v[i].isNull() ? v[i].asFloat() : 0.0; };
  r.wyb = v.size() > 1 && !v[1].isNull() ? static_cast<int>(v[1].asInteger()) : 0;
  r.symbolKl = s(2);
  r.nip = s(3);
  r.nazwa1 = s(4);
  r.kodP = s(5);
  r.miasto = s(6);
  r.ulica = s(7);
  r.nrdom = s(8);
  r.nrlok = s(9);
  r.faktura = s(10);
  r.dataWyst = s(11);
  r.terminPlatn = s(12);
  r.dataRozlVat = s(13);
  r.netto = f(14);
  r.vat = f(15);
  r.brutto = f(16);
  r.kontakt = s(17);
  return r;
}

InvoiceExportResult ExportInvoices(const InvoiceExportPlaces& places, const std::vector<InvoiceRow>& rows,
                                   const ImportDefaults& defaults) {
  InvoiceExportResult result;
  // A list whose file is there but cannot be read is never replaced; a missing one is made first, whole, so that
  // the write below replaces a table and a kill never leaves a file without one.
  db::Table list(places.companyFolder, InvoiceStagingTableName);
  (void)db::TableBuild::recover(places.companyFolder, InvoiceStagingTableName);
  const db::Table::FileLook look = list.fileState();
  if (look == db::Table::FileState::Damaged) throw look.error();
  if (look == db::Table::FileState::Missing)
    (void)db::TableBuild(places.companyFolder, InvoiceTableLayout(InvoiceStagingTableName)).commit();
  const BooksWatch watch(places.yearFolder);
  const std::vector<ContractorNip> registered = RegisterNips(places.yearFolder);
  std::vector<ContractorNip> addedNips;
  // The staging list lies in the company folder, the contractors and postal codes in the year folder: one write.
  db::MultiWrite w(places.yearFolder,
                   {ContractorsFile, PostCodesFile,
                    std::filesystem::absolute(sys::joinPath(places.companyFolder, InvoiceStagingTableName)).string()});
  w.create(InvoiceStagingTableName, InvoiceTableLayout(InvoiceStagingTableName));
  for (const InvoiceRow& row : rows) {
    result.lastDocDate = row.dataWyst;
    if (text::length(row.dataWyst) != 10) {
      result.skippedWithoutDate = true;
      continue;
    }
    // The symbol, the NIP in its place, or the default contractor.
    std::string symbol = row.symbolKl;
    std::string nip = row.nip;
    if (symbol.empty()) {
      if (nip.empty()) nip = std::string(DefaultContractorSymbol);
      else if (text::length(nip) < 5) nip = PadRightWith(nip, 5, "-");
      symbol = nip;
    }
    if (nip.empty()) nip = symbol;

    std::string code;
    if (text::length(row.kodP) == 6) {
      code = row.kodP;
      if (w.rowsWhere(PostCodesFile, "KOD", db::Value(code), {"KOD"}).empty()) {
        if (!row.miasto.empty()) {
          w.append(PostCodesFile, {{"KOD", db::Value(code)}, {"POCZTA", db::Value(row.miasto)}});
          ++result.postCodesAdded;
        } else {
          code = defaults.postCode;
        }
      }
    }

    if (w.rowsWhere(ContractorsFile, "SYMBOLKL", db::Value(symbol), {"SYMBOLKL"}, true).empty()) {
      w.append(ContractorsFile, {{"SYMBOLKL", db::Value(symbol)},
                                 {"NAZWASKR", TextOrNull(row.nazwa1)},
                                 {"NAZWA1", TextOrNull(row.nazwa1)},
                                 {"NIP", TextOrNull(nip)},
                                 {"KOD", TextOrNull(code)},
                                 {"MIASTO", TextOrNull(row.miasto)},
                                 {"ULICA", TextOrNull(row.ulica)},
                                 {"NRDOM", TextOrNull(row.nrdom)},
                                 {"NRLOK", TextOrNull(row.nrlok)},
                                 {"PRZELNAZ1", TextOrNull(row.kontakt)},
                                 {"GRUPA", db::Value(0)}});
      ++result.contractorsAdded;
      addedNips.push_back({symbol, row.nip.empty() ? std::string() : nip, row.miasto});
    }

    InvoiceRow staged = row;
    staged.symbolKl = symbol;
    staged.nip = nip;
    staged.kodP = code;
    if (staged.terminPlatn.empty()) staged.terminPlatn = row.dataWyst;
    if (staged.dataRozlVat.empty()) staged.dataRozlVat = row.dataWyst;
    std::vector<db::Value> values = InvoiceTableRow(++result.staged, staged);
    w.appendRow(InvoiceStagingTableName, values);
  }
  w.commit();
  watch.assertAgreeAfter("the invoice list's export");
  result.sharedNips = FindSharedNips(registered, addedNips);
  return result;
}

namespace InvoiceExportTexts {

std::string WriteFailed(std::string_view error, std::string_view table) {
  return std::string(error) + "\r\rProblem podczas zapisu do zbioru : " + std::string(table) +
         "\r\rLista dokumentów, kontrahenci i kody pocztowe pozostały bez zmian.";
}

}  // namespace InvoiceExportTexts

}  // namespace imports
