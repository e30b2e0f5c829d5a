// The parameter file Par_dll.XML: its record, its writer for the add-ons and its reader.
#include "ParDll.h"

#include "db/packet.h"
#include "db/table.h"
#include "qjTables.h"
#include "sys/paths.h"
#include "text/nip.h"

namespace {

// The post-code row of `kod` in the year's Miastau.db: post office, voivodeship, county; all empty when the
// code or the table is not there.
struct PostCodeRow {
  // Default-constructed empty strings stand for "not found": FillAddonRecord copies all three into
  // POCZTAU, WOJEWU and POWIATU without asking whether the lookup succeeded.
  std::string POCZTA, WOJEW, POWIAT;
};

// Reads through its own table handle, opened and closed here, so no window's position in the
// post-code table is moved. A year folder without Miastau.db is an ordinary case, which is why
// exists() is asked before open().
PostCodeRow FindPostCode(const std::string& yearFolder, const std::string& kod) {
  PostCodeRow row;
  db::Table MiastauT(yearFolder, qjTables::Miastau().fileName);
  // An empty code is turned away before the search; otherwise a row whose KOD is empty could lend
  // its post office and county to a company without a code.
  if (kod.empty() || !MiastauT.exists()) return row;
  MiastauT.open("");
  if (MiastauT.locate("KOD", db::Value(kod))) {
    // The texts are copied into `row` while the table stands on the found record; after close()
    // there is no record left to read.
    row.POCZTA = db::textOf(MiastauT, "POCZTA");
    row.WOJEW = db::textOf(MiastauT, "WOJEW");
    row.POWIAT = db::textOf(MiastauT, "POWIAT");
  }
  MiastauT.close();
  return row;
}

// STCIT of the year's parameter row; nothing when the table or the row is missing.
std::optional<double> FindYearCitRate(const std::string& yearFolder, const std::string& yearText) {
  // A missing table and a missing row both come back as nullopt, while a row with the rate 0 comes
  // back as 0. The caller needs that difference, because it puts its own fallbacks in place of
  // nullopt.
  db::Table ParamT(yearFolder, qjTables::Paramqj().fileName);
  if (!ParamT.exists()) return std::nullopt;
  ParamT.open("");
  std::optional<double> rate;
  // The key is the year as text, the same yearText that names the year folder. Without a match
  // `rate` keeps its initial nullopt.
  if (ParamT.findKey({db::Value(yearText)})) rate = ParamT.field("STCIT").asFloat();
  ParamT.close();
  return rate;
}

}  // namespace

// One list serves both directions: NewParDllRecord creates the record from it and LoadParDll sets
// it before reading. A field added, renamed or resized here therefore changes what is written and
// what is read back, and the add-on programs that read the file must agree with it.
const std::vector<db::FieldDef>& ParDllFields() {
  using db::flt, db::i32, db::str;
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for callers that hold on to it.
  static const std::vector<db::FieldDef> fields = {i32("NRMC"),
                                                   i32("ROK"),
                                                   flt("KWOTA"),
                                                   str("DATAOD", 10),
                                                   str("DATADO", 10),
                                                   str("NAZWAU", 120),
                                                   str("ADRESU", 50),
                                                   str("NIPU", 15),
                                                   str("REGONU", 15),
                                                   str("RACHUNU", 35),
                                                   str("URZSKVAT", 50),
                                                   str("URZSKVATRB", 32),
                                                   str("URZSKCIT", 50),
                                                   str("URZSKCITRB", 32),
                                                   flt("STCIT"),
                                                   str("SCIEZKABAZ", 250),
                                                   str("KODP", 6),
                                                   str("WOJEWU", 32),
                                                   str("POWIATU", 32),
                                                   str("POCZTAU", 32),
                                                   str("Gmina", 32),
                                                   str("Ulica", 50),
                                                   str("Nrdom", 6),
                                                   str("Nrlok", 6),
                                                   str("Miejsc", 32),
                                                   str("Imie", 15),
                                                   str("Nazwisko", 40),
                                                   str("Rodzplat", 1),
                                                   i32("Celzloz"),
                                                   str("KodusVAT", 4),
                                                   str("KodusCIT", 4),
                                                   str("Zprogramu", 8),
                                                   str("SYMBOLU", 10),
                                                   str("DATASYS", 10),
                                                   str("SCIEZKASYS", 250),
                                                   str("NipBezPar", 10),
                                                   str("ImieOsFizPar", 22),
                                                   str("NazwiskoOsFizPar", 32),
                                                   str("DataUrOsFizPar", 10),
                                                   str("SciezkaN", 250),
                                                   i32("VATmckw"),
                                                   str("SystemPar", 25),
                                                   str("MIASTOSYS", 32),
                                                   str("Rozsz", 5),
                                                   i32("GrDOW"),
                                                   i32("NrWDR"),
                                                   i32("NrJPK"),
                                                   str("NAZWWSP", 50),
                                                   str("FOLDERNIP", 22),
                                                   str("NIPWSP", 15),
                                                   str("RegonWsp", 15),
                                                   flt("UDZIAL"),
                                                   str("KodKraju", 2),
                                                   str("MiejsceDzial", 32),
                                                   str("RodzDzial", 30),
                                                   str("EmailU", 50),
                                                   str("KtoRozrSPRZ", 3),
                                                   str("NAZWAODB", 50),
                                                   str("ADRESODB", 50),
                                                   str("RACHODB", 35),
                                                   str("SYSTEM", 150),
                                                   str("Tytulem", 50),
                                                   str("TytulemCd", 50)};
  return fields;
}

std::string ParDllPath(const std::string& paramFolder) { return sys::joinPath(paramFolder, ParDllFileName); }

// The order matters: the dataset is closed first so that one used before loses its old record and
// structure, then gets the fields, and can take a record after createDataSet(). The record is left
// unposted on purpose, for the caller to fill; SaveParDll posts it.
void NewParDllRecord(db::Dataset& cdsDll) {
  cdsDll.close();
  cdsDll.setFields(ParDllFields());
  cdsDll.createDataSet();
  cdsDll.append();
}

// Expects a record that is open for editing, either fresh from NewParDllRecord or loaded and then
// put into edit, as WriteTransferParams does. Callers must read whatever they still need before
// this call, since the dataset is closed on return.
void SaveParDll(db::Dataset& cdsDll, const std::string& paramFolder) {
  cdsDll.post();
  try {
    db::savePacket(cdsDll, ParDllPath(paramFolder));
  } catch (...) {
    // The dataset is closed on the failing path too, so a caller that catches the error finds it
    // in the same state as after a successful save. The bare throw passes the original exception
    // on with its type and text.
    cdsDll.close();
    throw;
  }
  cdsDll.close();
}

// Three outcomes: true with the dataset open on the record, false with it closed, or an exception
// with it closed. A packet without records counts as a missing file, so callers need a single
// test.
bool LoadParDll(db::Dataset& cdsDll, const std::string& paramFolder) {
  // Closing comes before the file test, so that even the early return for a missing file leaves no
  // earlier record behind that could be taken for the loaded one.
  cdsDll.close();
  const std::string path = ParDllPath(paramFolder);
  if (!sys::fileExists(path)) return false;
  cdsDll.setFields(ParDllFields());
  try {
    db::loadPacket(cdsDll, path);
  } catch (...) {
    // A packet that fails halfway must not leave a partly filled dataset open; the error then goes
    // on to the caller unchanged.
    cdsDll.close();
    throw;
  }
  // Callers read fields or call edit() straight away, without positioning, so the cursor has to be
  // on the first record here.
  cdsDll.first();
  if (cdsDll.isEmpty()) {
    cdsDll.close();
    return false;
  }
  return true;
}

namespace {

// The record's fields from `in`, the company row, what was read of the register and the year (`r`) and the
// company's post-code row.
void FillAddonRecord(db::Dataset& cdsDll, const AddonParamsInput& in, const db::Dataset& company,
                     const AddonParamsRead& r, const PostCodeRow& post) {
  // Texts, integers and floating-point numbers all convert to db::Value at the call, which lets
  // one helper fill fields of the three types.
  const auto set = [&](std::string_view field, const db::Value& v) { cdsDll.setField(field, v); };
  // Reads the company's current record at the moment of the call. The register must therefore
  // still be open and on the company's row, which is why WriteAddonParams closes it after the
  // record is filled.
  const auto row = [&](std::string_view name) { return db::textOf(company, name); };
  set("NRMC", in.currentMonth);
  set("ROK", in.currentYear);
  set("KWOTA", 0.0);
  set("DATAOD", in.dateFrom);
  set("DATADO", in.dateTo);
  set("NAZWAU", in.companyName1 + " " + in.companyName2);
  set("ADRESU", in.companyAddress);
  set("NIPU", row("NIP"));
  set("REGONU", row("REGON"));
  set("RACHUNU", in.companyBankAccount);
  set("URZSKVAT", in.vatOfficeName);
  set("URZSKVATRB", in.vatOfficeAccount);
  set("URZSKCIT", in.citOfficeName);
  set("URZSKCITRB", in.citOfficeAccount);
  set("STCIT", r.YearCitRate);
  set("SCIEZKABAZ", r.DataFolderPath);
  set("KODP", r.CompanyPostCode);
  set("WOJEWU", post.WOJEW);
  set("POWIATU", post.POWIAT);
  set("POCZTAU", post.POCZTA);
  set("Gmina", row("GMINA"));
  set("Ulica", row("ULICA"));
  set("Nrdom", row("NRDOM"));
  set("Nrlok", row("NRLOK"));
  set("Miejsc", row("MIASTO"));
  set("Imie", row("IMIE"));
  set("Nazwisko", row("NAZWISKO"));
  set("Rodzplat", row("RODZPLAT"));
  set("Celzloz", 1);
  set("KodusVAT", row("KodusVAT"));
  set("KodusCIT", row("KodusCIT"));
  set("Zprogramu", "QJP");
  set("SYMBOLU", in.companySymbol);
  set("DATASYS", in.printDate);
  set("SCIEZKASYS", in.programFolder);
  set("NipBezPar", r.NipDigits);
  set("ImieOsFizPar", r.PayerFirstName);
  set("NazwiskoOsFizPar", r.PayerSurname);
  set("DataUrOsFizPar", r.PayerBirthDate);
  set("SciezkaN", in.companyFolder);
  set("VATmckw", in.quarterlyVat ? 1 : 0);
  set("SystemPar", in.systemCaption);
  set("MIASTOSYS", in.companyCity);
  set("Rozsz", r.DataFolderSuffix);
  set("GrDOW", in.addonGroup);
  set("NrWDR", in.printCode);
  set("NrJPK", in.jpkMode);
  set("EmailU", "");
  set("KtoRozrSPRZ", in.receivablesPrefix);
}

}  // namespace

// Works in three stages: read the register and the year's tables, build the record in memory,
// write the file last. An error while reading thus comes before the old file has been touched.
std::optional<AddonParamsRead> WriteAddonParams(const AddonParamsInput& in, const WarningPrompt& warn) {
  // The company row: nothing is written without it.
  db::Table UzytkowT(in.systemFolder, qjTables::Uzytk_QJ().fileName);
  UzytkowT.open("");
  if (!UzytkowT.findKey({db::Value(in.companySymbol)})) {
    // The register is closed before the warning, so it is not held open for as long as the message
    // waits for the user.
    UzytkowT.close();
    warn("Uwaga !", "Brak danych użytkownika.");
    return std::nullopt;
  }
  const auto row = [&](std::string_view name) { return db::textOf(UzytkowT, name); };

  AddonParamsRead r;
  r.CompanyPostCode = row("KOD");
  r.ParamFolder = in.paramFolder;
  // Has to be set before the two lookups below, which both search in this folder. The suffix is
  // still its default empty text, so company folder "ABC" and year "2024" give "ABC/2024".
  r.DataFolderPath = sys::joinPath(in.companyFolder, in.yearText + r.DataFolderSuffix);
  const PostCodeRow post = FindPostCode(r.DataFolderPath, r.CompanyPostCode);
  const std::optional<double> stcit = FindYearCitRate(r.DataFolderPath, in.yearText);
  // The two rates differ when the year has no parameter row: YearCitRate becomes 0 and CitRate 19.
  // With a stored rate of 9 both are 9, and with a stored 0 both are 0. YearCitRate is the one
  // written to STCIT; CitRate just goes back to the caller.
  r.YearCitRate = stcit.value_or(0);
  r.CitRate = stcit.value_or(19);
  // The file carries the number twice: NIPU as typed in the register and NipBezPar in this bare
  // form. For example "PL 111-222-33-44" becomes "1112223344", which fits the ten characters of
  // NipBezPar.
  r.NipDigits = text::nipKey(row("NIP"));
  r.VatPayerCode = row("VATOWIEC");
  r.PayerSurname = row("NAZWPLATN");
  r.PayerFirstName = row("IMIEPLATN");
  r.PayerBirthDate = row("DATAUR");

  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  FillAddonRecord(cdsDll, in, UzytkowT, r, post);
  UzytkowT.close();
  // The folder may not exist yet on a first run, and the packet cannot be written into a missing
  // one.
  sys::forceDirectories(in.paramFolder);
  SaveParDll(cdsDll, in.paramFolder);
  // Reached after a successful save, so a caller that stores these values knows that the file on
  // disk matches them.
  return r;
}
