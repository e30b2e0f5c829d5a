// The partners' rules and their income-tax flow (see Partners.h).
#include "Partners.h"

#include "ParDll.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTables.h"
#include "sys/paths.h"
#include "text/numfmt.h"

#include <cmath>

namespace {

// Empty on an empty or closed table and past its last row, also while a first row is typed into an empty table.
std::string rowText(const db::Dataset& ds, std::string_view field) {
  return ds.isEmpty() || ds.eof() ? std::string() : db::textOf(ds, field);
}

// The closed and empty cases are tested before the field is read; a null number counts as 0.
double numberOf(const db::Dataset& ds, std::string_view field) {
  if (!ds.isOpen() || ds.isEmpty() || ds.eof()) return 0;
  const db::Value v = ds.field(field);
  return v.isNull() ? 0.0 : v.asFloat();
}

void setText(db::Dataset& ds, std::string_view field, const std::string& value) {
  ds.setField(field, db::Value(value));
}

}  // namespace

// Parts are joined with single blanks even when empty. "00-001", "Warszawa", "Polna", "5", "3"
// give "00-001 Warszawa Polna 5 /3"; without a flat number the text ends with the blank after the
// house number.
std::string PartnerAddressText(std::string_view kod, std::string_view miasto, std::string_view ulica,
                               std::string_view nrdom, std::string_view nrlok) {
  std::string address =
      std::string(kod) + " " + std::string(miasto) + " " + std::string(ulica) + " " + std::string(nrdom) + " ";
  if (!nrlok.empty()) address += "/" + std::string(nrlok);
  return address;
}

// An empty NIP still gives a key: symbol "ABC" yields "ABC_", which is what a newly appended
// partner carries until a NIP is saved.
std::string PartnerFoldNip(std::string_view companySymbol, std::string_view nip) {
  return std::string(companySymbol) + "_" + std::string(nip);
}

void AppendNewPartner(db::Dataset& KprWlasT, const db::Dataset& company, std::string_view companySymbol) {
  // A row still being typed is posted first. Otherwise a table whose first partner is not yet
  // posted would count as empty below, and the new one would be taken for the first partner as
  // well.
  if (KprWlasT.editing()) KprWlasT.post();
  // Has to be decided before append(), which changes the state this test looks at.
  const bool first = KprWlasT.isEmpty();
  const auto of = [&](std::string_view field) { return rowText(company, field); };
  KprWlasT.append();
  setText(KprWlasT, "FOLDER", std::string(companySymbol));
  for (const char* field : {"IMIE", "NAZWISKO", "DATAUR", "NAZWA1", "NAZWROD"}) setText(KprWlasT, field, "");
  // A partner is a person of their own: no place of business and no NIP until the user types them.
  setText(KprWlasT, "MIEJSCE", "");
  setText(KprWlasT, "KODPOCZT", of("KOD"));
  setText(KprWlasT, "URZSKARB", of("URZSKARCIT"));
  setText(KprWlasT, "KRAJ", "POLSKA");
  setText(KprWlasT, "OBYWATEL", "POLSKIE");
  setText(KprWlasT, "GMINA", of("GMINA"));
  setText(KprWlasT, "MIASTO", of("MIASTO"));
  setText(KprWlasT, "PIT5L", "0");
  setText(KprWlasT, "KodusWSP", of("KodusCIT"));
  setText(KprWlasT, "KodDE", "PL");
  // One empty text feeds both NIP and FOLDNIP, so the stored key agrees with the stored number
  // from the start.
  const std::string nip;
  setText(KprWlasT, "NIP", nip);
  // The first partner gets the whole share and the company's street address and bank account.
  // Later ones start with a share of 0, so adding one leaves the sum as it was: 100 + 0 is still
  // 100, and PartnerSharesNote stays silent until shares are changed.
  if (first) {
    KprWlasT.setField("UDZIAL", db::Value(100.0));
    setText(KprWlasT, "RACHBANK", of("RACHBANK2"));
    for (const char* field : {"ULICA", "NRDOM", "NRLOK"}) setText(KprWlasT, field, of(field));
  } else {
    KprWlasT.setField("UDZIAL", db::Value(0.0));
    for (const char* field : {"RACHBANK", "ULICA", "NRDOM", "NRLOK"}) setText(KprWlasT, field, "");
  }
  setText(KprWlasT, "FOLDNIP", PartnerFoldNip(companySymbol, nip));
  KprWlasT.post();
}

// Recomputes both key fields at each save, so that FOLDNIP follows a NIP the user has just
// corrected. Works on a row already in editing as well as on one merely selected, which is put
// into edit first.
void SavePartnerRow(db::Dataset& KprWlasT, std::string_view companySymbol) {
  if (!KprWlasT.isOpen() || KprWlasT.isEmpty()) return;
  if (!KprWlasT.editing()) KprWlasT.edit();
  setText(KprWlasT, "FOLDER", std::string(companySymbol));
  // Taken from the record under edit, so it sees the NIP as typed before the post: "ABC" and
  // "1112223344" give "ABC_1112223344".
  setText(KprWlasT, "FOLDNIP", PartnerFoldNip(companySymbol, rowText(KprWlasT, "NIP")));
  KprWlasT.post();
}

// An empty result means that deletion is allowed. Counts 0 and 1 are refused, and 2 is the
// smallest count that lets a partner go.
std::optional<std::string> PartnerDeletionRefusal(int count) {
  if (count < 2) return std::string(OnlyPartnerText);
  return std::nullopt;
}

std::string PartnerDeletionQuestion(std::string_view nazwisko, std::string_view imie) {
  return "Czy kasować wybraną pozycję listy dla : \r" + std::string(nazwisko) + " " + std::string(imie);
}

// Walks the rows by number instead of moving the cursor, so the partner selected in a window stays
// selected while the sum is made. Null shares are skipped.
std::optional<std::string> PartnerSharesNote(const db::Dataset& KprWlasT) {
  if (!KprWlasT.isOpen() || KprWlasT.isEmpty()) return std::nullopt;
  const int share = KprWlasT.fieldIndex("UDZIAL");
  double sum = 0;
  for (int row = 0; row < KprWlasT.rowCount(); ++row) {
    const db::Value v = KprWlasT.value(row, share);
    if (!v.isNull()) sum += v.asFloat();
  }
  // The tolerance is half of the second decimal place, enough to absorb floating-point rounding.
  // 33.33 + 33.33 + 33.34 passes, while three times 33.33 makes 99.99, is off by 0.01 and brings
  // the note.
  if (std::abs(sum - 100.0) < 0.005) return std::nullopt;
  return "Suma udziałów wspólników : " + text::formatFloat("# ##0.00", sum) + " % - powinna wynosić 100 %.";
}

// Returns true when a row was added, and false both for a code already known and for an empty code
// or closed table. The new row has just its KOD; the post office and the other fields are left for
// later.
bool EnsurePartnerPostCode(db::Dataset& MiastauT, std::string_view kod) {
  if (!MiastauT.isOpen() || kod.empty()) return false;
  if (MiastauT.locate("KOD", db::Value(std::string(kod)))) return false;
  MiastauT.append();
  setText(MiastauT, "KOD", std::string(kod));
  MiastauT.post();
  return true;
}

// The company's values and the PIT5L flag are filled in for any openMode, the partner's own values
// for mode 1. In other modes `partner` stays an empty optional, which the receiver has to test
// before use.
PartnerHandOver PartnerHandOverOf(const db::Dataset& company, const db::Dataset& partner, int openMode) {
  const auto c = [&](std::string_view field) { return rowText(company, field); };
  const auto p = [&](std::string_view field) { return rowText(partner, field); };
  PartnerHandOver h;
  h.PartnerPit5lFlag = p("PIT5L");
  PartnerCompanyValues& co = h.company;
  co.CompanyShortName = c("NAZWASKR");
  co.CompanyNip = c("NIP");
  // The three account fields have separate roles: RACHBANK3 is the company's own account,
  // RACHBANK1 goes with the VAT office and RACHBANK2 with the income-tax office.
  co.CompanyBankAccount = c("RACHBANK3");
  co.CompanyName2 = c("NAZWA2");
  co.CompanyCity = c("MIASTO");
  co.CompanyPostCode = c("KOD");
  co.CompanyAddress = PartnerAddressText(c("KOD"), c("MIASTO"), c("ULICA"), c("NRDOM"), c("NRLOK"));
  co.VatOfficeName = c("URZSKARVAT");
  co.VatOfficeAccount = c("RACHBANK1");
  co.CitOfficeName = c("URZSKARCIT");
  co.CitOfficeAccount = c("RACHBANK2");
  if (openMode != 1) return h;
  // emplace() creates the value inside `h` and returns a reference to it, so the assignments below
  // fill the result directly.
  PartnerValues& v = h.partner.emplace();
  v.PartnerName = p("NAZWISKO") + "  " + p("IMIE");
  v.PartnerAddress = PartnerAddressText(p("KODPOCZT"), p("MIASTO"), p("ULICA"), p("NRDOM"), p("NRLOK"));
  v.PartnerBankAccount = p("RACHBANK");
  v.PartnerNip = p("NIP");
  v.PartnerRegon = p("RegonW");
  v.PartnerTaxOffice = p("URZSKARB");
  v.PartnerShare = numberOf(partner, "UDZIAL");
  // Same form as PartnerFoldNip, but built from the FOLDER stored in the row. WritePartnerParams
  // passes it on as FOLDERNIP.
  v.PartnerKey = p("FOLDER") + "_" + p("NIP");
  v.PartnerTaxOfficeCode = p("KodusWSP");
  v.PartnerFirstName = p("IMIE");
  v.PartnerSurname = p("NAZWISKO");
  v.PartnerBirthDate = p("DATAUR");
  v.PartnerStreet = p("ULICA");
  v.PartnerHouseNo = p("NRDOM");
  v.PartnerFlatNo = p("NRLOK");
  v.PartnerCity = p("MIASTO");
  v.PartnerPostCode = p("KODPOCZT");
  v.PartnerCommune = p("GMINA");
  v.PartnerCountryCode = p("KodDE");
  v.PartnerBusinessPlace = p("MIEJSCE");
  v.PartnerBusinessKind = p("NAZWROD");
  return h;
}

// A year without the partners' table has no partners, so 0 is returned and no error raised.
int CountPartners(const std::string& yearFolder) {
  db::Table KprWlasT(yearFolder, qjTables::Kprwlas().fileName);
  if (!KprWlasT.exists()) return 0;
  KprWlasT.open("FoldNipX");
  const int count = KprWlasT.recordCount();
  KprWlasT.close();
  return count;
}

// Starts from a fresh record, so what WriteAddonParams left in the file is replaced and fields not
// set here, such as RACHUNU, become null. The record mixes two parties: NIPU, NAZWAU, ADRESU and
// Miejsc are the company's, while URZSKCIT, KodusCIT, KODP and the street fields are the
// partner's.
std::string WritePartnerParams(const PartnerParamsInput& in) {
  const PartnerValues& w = in.partner;
  const std::string dataFolder = sys::joinPath(in.companyFolder, in.yearText);

  std::string poczta, wojew, powiat;
  db::Table MiastauT(dataFolder, qjTables::Miastau().fileName);
  // A missing code or table is no obstacle: the three texts stay empty and the record is written
  // all the same.
  if (!w.PartnerPostCode.empty() && MiastauT.exists()) {
    MiastauT.open("");
    if (MiastauT.locate("KOD", db::Value(w.PartnerPostCode))) {
      poczta = rowText(MiastauT, "POCZTA");
      wojew = rowText(MiastauT, "WOJEW");
      powiat = rowText(MiastauT, "POWIAT");
    }
    MiastauT.close();
  }

  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  const auto set = [&](std::string_view field, const db::Value& v) { cdsDll.setField(field, v); };
  set("ROK", in.currentYear);
  set("NRMC", in.currentMonth);
  set("KWOTA", 0.0);
  set("NAZWWSP", w.PartnerName);
  set("FOLDERNIP", w.PartnerKey);
  set("NIPU", in.companyNip);
  set("RegonWsp", w.PartnerRegon);
  set("UDZIAL", w.PartnerShare);
  set("STCIT", in.citRate);
  set("SCIEZKABAZ", dataFolder);
  set("REGONU", in.companyRegon);
  set("NAZWAU", in.companyName1 + " " + in.companyName2);
  set("ADRESU", in.companyAddress);
  set("URZSKCIT", w.PartnerTaxOffice);
  set("Miejsc", in.companyCity);
  set("NIPWSP", w.PartnerNip);
  set("KodusCIT", w.PartnerTaxOfficeCode);
  set("ImieOsFizPar", w.PartnerFirstName);
  set("NazwiskoOsFizPar", w.PartnerSurname);
  set("DataUrOsFizPar", w.PartnerBirthDate);
  set("Gmina", w.PartnerCommune);
  set("Ulica", w.PartnerStreet);
  set("Nrdom", w.PartnerHouseNo);
  set("Nrlok", w.PartnerFlatNo);
  set("KODP", w.PartnerPostCode);
  set("POCZTAU", poczta);
  set("WOJEWU", wojew);
  set("POWIATU", powiat);
  set("KodKraju", w.PartnerCountryCode);
  set("MiejsceDzial", w.PartnerBusinessPlace);
  set("RodzDzial", w.PartnerBusinessKind);
  sys::forceDirectories(in.paramFolder);
  SaveParDll(cdsDll, in.paramFolder);
  // Gives the caller the same year folder that went into SCIEZKABAZ, so both sides work on one
  // path.
  return dataFolder;
}

// Changes the existing file instead of making a new record: fields not set here, KWOTA and any
// partner data among them, are written back as they were loaded.
double WriteTransferParams(const std::string& paramFolder, const TransferParamsInput& in) {
  db::Dataset cdsDll;
  // No file means no amount to transfer, so this raises an error where OpenParDll would end the
  // program. The text carries the message and, after the line break, the full path.
  if (!LoadParDll(cdsDll, paramFolder))
    throw db::Error(db::Error::Kind::CannotOpen, ParDllFileName,
                    std::string(ParDllMissingText) + "\r" + ParDllPath(paramFolder));
  // Read now because SaveParDll closes the dataset, after which the amount could no longer be
  // fetched. A null amount is returned as 0.
  const db::Value amount = cdsDll.field("KWOTA");
  const double transferAmount = amount.isNull() ? 0.0 : amount.asFloat();
  // A loaded record is not in editing, unlike one from NewParDllRecord, so it has to be put into
  // edit before the fields are set and SaveParDll posts it.
  cdsDll.edit();
  const auto set = [&](std::string_view field, const db::Value& v) { cdsDll.setField(field, v); };
  set("ROK", in.currentYear);
  set("NAZWAU", in.companyName1 + " " + in.companyName2);
  set("ADRESU", in.companyAddress);
  set("NIPU", in.companyNip);
  set("RACHUNU", in.companyBankAccount);
  set("URZSKVAT", in.vatOfficeName);
  set("URZSKVATRB", in.vatOfficeAccount);
  set("URZSKCIT", in.citOfficeName);
  set("URZSKCITRB", in.citOfficeAccount);
  SaveParDll(cdsDll, paramFolder);
  return transferAmount;
}
