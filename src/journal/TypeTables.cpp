// The sales and purchase type tables: their names by year and group, layouts, built-in rows, and the opening that
// builds a missing (or empty) built-in table whole.
#include "TypeTables.h"

#include <exception>

#include "CompanyYear.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"

namespace {

const std::vector<TypeRow> Sales17OO = {
    {"SOOT", "VAT-27 - (13) Dostawa TOWARÓW, do których ma zastosowanie art.17 ust.1 pkt.7 ustawy"},
    {"SOOU", "VAT-27 - (13) Świadczone USŁUGI, do których ma zastosowanie art.17 ust.1 pkt.8 ustawy"},
};

const std::vector<TypeRow> Sales17EU = {
    {"DPK", "11-Dostawa TOWARÓW oraz świadczenie USŁUG POZA terytorium kraju"},
    {"DPKa",
     "12-Dostawa TOWARÓW oraz świadczenie USŁUG POZA terytorium kraju - w tym świadczenie usług-art.100 ust.1 pkt.4 "
     "ustawy"},
    {"WDT", "21-Wewnątrzwspólnotowa DOSTAWA towarów"},
    {"WNT", "23-Wewnątrzwspólnotowe NABYCIE towarów"},
};

const std::vector<TypeRow> Sales17a = {
    {"000", "Nie występuje ( dotyczy transakcji NA terenie kraju )"},
    {"EXP", "22-Eksport TOWARÓW"},
    {"IMP",
     "27-Import USŁUG z wyłączeniem usług nabywanych od podatników podatku od wartości dodanej - art.28b ustawy"},
    {"IMPa", "29-Import USŁUG nabywanych od podatników podatku od wartości dodanej -art.28b ustawy."},
    {"IMT", "25-Import TOWARÓW,podlegających rozliczeniu zgodnie z art.33a ustawy"},
    {"WTT", "32-Dostawa TOWARÓW, dla których podatnikiem jest nabywca - art.17 ust.1 pkt.5 ustawy (wypełnia NABYWCA)"},
    {"ZVP",
     "13-Zwrot VAT podróżnym - dostawa towarów oraz świadczeńe usług na terytorium kraju,opodatkowane stawką 0%"},
    {"DTUn",
     "34-Dostawa TOWARÓW oraz świadczenie USŁUG,dla których podatnikiem jest nabywca-art.17 ust.1 pkt.7 lub 8 "
     "ustawy (wypełnia NABYWCA)"},
    {"SPIN",
     "36-Kwota podatku należnego od towarów i usług objętych spisem z natury,o którym mowa w art.14 ust.5 ustawy"},
    {"ZWRK",
     "37-Zwrot odliczonej lub zwróconej kwoty wydatkowanej na zakup kas rejestrujących,o którym mowa w art.111 ust.6 "
     "ustawy"},
    {"WNST",
     "38-Kw.pod.należn.od wewnątrzwspóln.nab.środk.transp.z poz.24,podlegaj. wpł.w terminie, art.103 ust.3 ustawy,w "
     "zw.z ust.4 ustawy (- pomniejszenie pod.)."},
    {"WNPS",
     "39-Kwota podatku od wewnątrzwspólnotowego nabycia paliw silnikowych,podlegająca wpłacie w terminach,art.103 "
     "ust.5a i 5b ustawy (- pomniejszenie pod.)."},
};

const std::vector<TypeRow> Purchases17 = {
    {"1", "PRZYSŁUGUJE prawo odliczenia podatku NALICZONEGO związanego z czynnościami OPODATKOWANYMI i ZWOLNIONYMI"},
    {"2", "PRZYSŁUGUJE prawo odliczenia podatku NALICZONEGO związanego WYŁĄCZNIE z czynnościami OPODATKOWANYMI"},
    {"3", "NIEOPODATKOWANE - związane WYŁĄCZNIE z czynnościami ZWOLNIONYMI"},
    {"4", "NIEOPODATKOWANE oraz od których NIE PRZYSŁUGUJE prawo odliczenia podatku NALICZONEGO"},
    {"5", "VAT-7(17) poz.47 - Korekta podatku naliczonego od nabycia środków trwałych"},
    {"6", "VAT-7(17) poz.48 - Korekta podatku naliczonego od pozostałych nabyć"},
    {"7", "VAT-7(17) poz.49 - Korekta podatku naliczonego, o której mowa w art.89b ust.1 ustawy  - Kwota ujemna"},
    {"8", "VAT-7(17) poz.50 - Korekta podatku naliczonego, o której mowa w art.89b ust.4 ustawy"},
};

bool isPurchaseTable(std::string_view fileName) { return fileName.rfind("Typ_Zakupy", 0) == 0; }

}  // namespace

std::string SalesTypeTableName(int year, int group) {
  if (year < 2015) return std::string(ShippedSalesTypeTable);
  if (group == 13) return "Typ_sprzedaz17OO.db";
  if (group == 14) return "Typ_sprzedaz17EU.db";
  return "Typ_sprzedaz17a.db";
}

std::string PurchaseTypeTableName(int year) {
  return year < 2017 ? std::string(ShippedPurchaseTypeTable) : std::string("Typ_Zakupy17.db");
}

db::TableDef SalesTypeLayout(std::string_view fileName) {
  return db::TableDef{std::string(fileName), {db::str("TYPSPRZ", 5), db::str("OPIS", 150)}, {}};
}

db::TableDef PurchaseTypeLayout(std::string_view fileName) {
  return db::TableDef{std::string(fileName), {db::str("TYPZAK", 1), db::str("OPIS", 150)}, {}};
}

const std::vector<TypeRow>& BuiltInTypeRows(std::string_view fileName) {
  static const std::vector<TypeRow> none;
  if (fileName == "Typ_sprzedaz17OO.db") return Sales17OO;
  if (fileName == "Typ_sprzedaz17EU.db") return Sales17EU;
  if (fileName == "Typ_sprzedaz17a.db") return Sales17a;
  if (fileName == "Typ_Zakupy17.db") return Purchases17;
  return none;
}

namespace {

// What lies at a built-in table's place.
enum class BuiltIn { ToBuild, Held, Damaged };

// A missing table is to be built, and so is one there without rows (a creation an earlier version left unfilled);
// a file that is there and cannot be read is left as it is, so that nothing of it is replaced (`damage` gets its
// error), and so is one that cannot be opened for another reason (another program holds it).
BuiltIn LookAtBuiltIn(const std::string& systemFolder, const std::string& fileName, std::optional<db::Error>& damage) {
  db::Table t(systemFolder, fileName);
  const db::Table::FileLook look = t.fileState();
  if (look == db::Table::FileState::Missing) return BuiltIn::ToBuild;
  if (look == db::Table::FileState::Damaged) {
    damage = look.error();
    return BuiltIn::Damaged;
  }
  try {
    t.open("");
  } catch (const db::Error&) {
    return BuiltIn::Held;
  }
  const bool rows = !t.isEmpty();
  t.close();
  return rows ? BuiltIn::Held : BuiltIn::ToBuild;
}

}  // namespace

std::optional<Notice> OpenTypeTable(db::Table& table, const std::string& systemFolder, const std::string& fileName) {
  std::optional<Notice> failure;
  if (table.isOpen()) table.close();
  table.setLocation(systemFolder, fileName);
  const std::vector<TypeRow>& rows = BuiltInTypeRows(fileName);
  if (!rows.empty()) {
    try {
      // A build a killed process left is finished or discarded before the table is looked at; the new table
      // appears under its name only with all its rows.
      (void)db::TableBuild::recover(systemFolder, fileName);
      std::optional<db::Error> damage;
      const BuiltIn found = LookAtBuiltIn(systemFolder, fileName, damage);
      if (found == BuiltIn::Damaged)
        failure = Notice{Notice::Kind::Warning, "Uwaga !", DamagedTableMessage(damage->what(), fileName)};
      if (found == BuiltIn::ToBuild) {
        db::TableBuild build(systemFolder,
                             isPurchaseTable(fileName) ? PurchaseTypeLayout(fileName) : SalesTypeLayout(fileName));
        db::Table& t = build.table();
        for (const TypeRow& r : rows) {
          t.append();
          t.setField(0, db::Value(std::string(r.code)));
          t.setField(1, db::Value(std::string(r.description)));
          t.post();
        }
        (void)build.commit();  // it consumes no file
      }
    } catch (const db::Error& e) {
      // Nothing half-made stays behind: the next opening builds the table again.
      failure = Notice{Notice::Kind::Warning, "Uwaga !",
                       std::string(e.what()) + "\r\rProblem podczas próby utworzenia zbioru : " + fileName};
    }
  }
  try {
    if (!table.isOpen()) table.open("");
  } catch (const db::Error&) {
    // A table that cannot be read leaves the type lists empty; the document stays editable.
    if (table.isOpen()) table.close();
  }
  return failure;
}
