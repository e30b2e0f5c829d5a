// The partners' rules and their income-tax flow (see Partners.h).
#include "Partners.h"

#include "ParDll.h"
#include "ShellEntryPoints.h"
#include "YearSetup.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

std::string textOf(const db::Dataset& ds, std::string_view field) {
  if (!ds.isOpen() || ds.isEmpty() || ds.eof() || ds.findField(field) < 0) return {};
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

double numberOf(const db::Dataset& ds, std::string_view field) {
  if (!ds.isOpen() || ds.isEmpty() || ds.eof()) return 0;
  const db::Value v = ds.field(field);
  return v.isNull() ? 0.0 : v.asFloat();
}

void setText(db::Dataset& ds, std::string_view field, const std::string& value) { ds.setField(field, db::Value(value)); }

}  // namespace

std::string PartnerAddressText(std::string_view kod, std::string_view miasto, std::string_view ulica,
                               std::string_view nrdom, std::string_view nrlok) {
  std::string address = std::string(kod) + " " + std::string(miasto) + " " + std::string(ulica) + " " +
                        std::string(nrdom) + " ";
  if (!nrlok.empty()) address += "/" + std::string(nrlok);
  return address;
}

std::string PartnerFoldNip(std::string_view companySymbol, std::string_view nip) {
  return std::string(companySymbol) + "_" + std::string(nip);
}

void AppendNewPartner(db::Dataset& KprWlasT, const db::Dataset& company, std::string_view companySymbol) {
  if (KprWlasT.editing()) KprWlasT.post();
  const bool first = KprWlasT.isEmpty();
  const auto of = [&](std::string_view field) { return textOf(company, field); };
  KprWlasT.append();
  setText(KprWlasT, "FOLDER", std::string(companySymbol));
  for (const char* field : {"IMIE", "NAZWISKO", "DATAUR", "NAZWA1", "NAZWROD"}) setText(KprWlasT, field, "");
  setText(KprWlasT, "MIEJSCE", YearSetupDefaults::Town);
  setText(KprWlasT, "KODPOCZT", of("KOD"));
  setText(KprWlasT, "URZSKARB", of("URZSKARCIT"));
  setText(KprWlasT, "KRAJ", "POLSKA");
  setText(KprWlasT, "OBYWATEL", "POLSKIE");
  setText(KprWlasT, "GMINA", of("GMINA"));
  setText(KprWlasT, "MIASTO", of("MIASTO"));
  setText(KprWlasT, "PIT5L", "0");
  setText(KprWlasT, "KodusWSP", of("KodusCIT"));
  setText(KprWlasT, "KodDE", "PL");
  const std::string nip = first ? of("NIP") : std::string("0000000000");
  setText(KprWlasT, "NIP", nip);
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

void SavePartnerRow(db::Dataset& KprWlasT, std::string_view companySymbol) {
  if (!KprWlasT.isOpen() || KprWlasT.isEmpty()) return;
  if (!KprWlasT.editing()) KprWlasT.edit();
  setText(KprWlasT, "FOLDER", std::string(companySymbol));
  setText(KprWlasT, "FOLDNIP", PartnerFoldNip(companySymbol, textOf(KprWlasT, "NIP")));
  KprWlasT.post();
}

std::optional<std::string> PartnerDeletionRefusal(int count) {
  if (count < 2) return std::string(OnlyPartnerText);
  return std::nullopt;
}

std::string PartnerDeletionQuestion(std::string_view nazwisko, std::string_view imie) {
  return "Czy kasować wybraną pozycję listy dla : \r" + std::string(nazwisko) + " " + std::string(imie);
}

bool EnsurePartnerPostCode(db::Dataset& MiastauT, std::string_view kod) {
  if (!MiastauT.isOpen() || kod.empty()) return false;
  if (MiastauT.locate("KOD", db::Value(std::string(kod)))) return false;
  MiastauT.append();
  setText(MiastauT, "KOD", std::string(kod));
  MiastauT.post();
  return true;
}

void TakePartnerHandOver(const db::Dataset& company, const db::Dataset& partner, int openMode, bool accepted) {
  qj.DialogAccepted = accepted;
  const auto c = [&](std::string_view field) { return textOf(company, field); };
  const auto p = [&](std::string_view field) { return textOf(partner, field); };
  qj.PartnerPit5lFlag = p("PIT5L");
  qj.CompanyShortName = c("NAZWASKR");
  qj.CompanyNip = c("NIP");
  qj.CompanyBankAccount = c("RACHBANK3");
  qj.CompanyName2 = c("NAZWA2");
  qj.CompanyCity = c("MIASTO");
  qj.CompanyPostCode = c("KOD");
  qj.CompanyAddress = PartnerAddressText(c("KOD"), c("MIASTO"), c("ULICA"), c("NRDOM"), c("NRLOK"));
  qj.VatOfficeName = c("URZSKARVAT");
  qj.VatOfficeAccount = c("RACHBANK1");
  qj.CitOfficeName = c("URZSKARCIT");
  qj.CitOfficeAccount = c("RACHBANK2");
  if (openMode != 1) return;
  qj.PartnerName = p("NAZWISKO") + "  " + p("IMIE");
  qj.PartnerAddress = PartnerAddressText(p("KODPOCZT"), p("MIASTO"), p("ULICA"), p("NRDOM"), p("NRLOK"));
  qj.PartnerBankAccount = p("RACHBANK");
  qj.PartnerNip = p("NIP");
  qj.PartnerRegon = p("RegonW");
  qj.PartnerTaxOffice = p("URZSKARB");
  qj.PartnerShare = numberOf(partner, "UDZIAL");
  qj.PartnerKey = p("FOLDER") + "_" + p("NIP");
  qj.PartnerTaxOfficeCode = p("KodusWSP");
  qj.PartnerFirstName = p("IMIE");
  qj.PartnerSurname = p("NAZWISKO");
  qj.PartnerBirthDate = p("DATAUR");
  qj.PartnerStreet = p("ULICA");
  qj.PartnerHouseNo = p("NRDOM");
  qj.PartnerFlatNo = p("NRLOK");
  qj.PartnerCity = p("MIASTO");
  qj.PartnerPostCode = p("KODPOCZT");
  qj.PartnerCommune = p("GMINA");
  qj.PartnerCountryCode = p("KodDE");
  qj.PartnerBusinessPlace = p("MIEJSCE");
  qj.PartnerBusinessKind = p("NAZWROD");
}

int CountPartners(const std::string& yearFolder) {
  db::Table KprWlasT(yearFolder, qjTables::Kprwlas().fileName);
  if (!KprWlasT.exists()) return 0;
  KprWlasT.open("FoldNipX");
  const int count = KprWlasT.recordCount();
  KprWlasT.close();
  return count;
}

void WritePartnerParams() {
  qj.DataFolderSuffix.clear();
  qj.ParamFolder = ParamFolderPath();
  qj.DataFolderPath = sys::joinPath(qj.CompanyFolder, qj.YearText);

  std::string poczta, wojew, powiat;
  db::Table MiastauT(qj.DataFolderPath, qjTables::Miastau().fileName);
  if (!qj.PartnerPostCode.empty() && MiastauT.exists()) {
    MiastauT.open("");
    if (MiastauT.locate("KOD", db::Value(qj.PartnerPostCode))) {
      poczta = textOf(MiastauT, "POCZTA");
      wojew = textOf(MiastauT, "WOJEW");
      powiat = textOf(MiastauT, "POWIAT");
    }
    MiastauT.close();
  }

  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  const auto set = [&](std::string_view field, const db::Value& v) { cdsDll.setField(field, v); };
  set("ROK", qj.CurrentYear);
  set("NRMC", qj.CurrentMonth);
  set("KWOTA", 0.0);
  set("NAZWWSP", qj.PartnerName);
  set("FOLDERNIP", qj.PartnerKey);
  set("NIPU", qj.CompanyNip);
  set("RegonWsp", qj.PartnerRegon);
  set("UDZIAL", qj.PartnerShare);
  set("STCIT", qj.CitRate);
  set("SCIEZKABAZ", qj.DataFolderPath);
  set("REGONU", qj.CompanyRegon);
  set("NAZWAU", qj.CompanyName1 + " " + qj.CompanyName2);
  set("ADRESU", qj.CompanyAddress);
  set("URZSKCIT", qj.PartnerTaxOffice);
  set("Miejsc", qj.CompanyCity);
  set("NIPWSP", qj.PartnerNip);
  set("KodusCIT", qj.PartnerTaxOfficeCode);
  set("ImieOsFizPar", qj.PartnerFirstName);
  set("NazwiskoOsFizPar", qj.PartnerSurname);
  set("DataUrOsFizPar", qj.PartnerBirthDate);
  set("Gmina", qj.PartnerCommune);
  set("Ulica", qj.PartnerStreet);
  set("Nrdom", qj.PartnerHouseNo);
  set("Nrlok", qj.PartnerFlatNo);
  set("KODP", qj.PartnerPostCode);
  set("POCZTAU", poczta);
  set("WOJEWU", wojew);
  set("POWIATU", powiat);
  set("KodKraju", qj.PartnerCountryCode);
  set("MiejsceDzial", qj.PartnerBusinessPlace);
  set("RodzDzial", qj.PartnerBusinessKind);
  sys::forceDirectories(qj.ParamFolder);
  SaveParDll(cdsDll, qj.ParamFolder);
}

void WriteTransferParams() {
  const std::string folder = ParamFolderPath();
  db::Dataset cdsDll;
  if (!LoadParDll(cdsDll, folder))
    throw db::Error(db::Error::Kind::CannotOpen, ParDllFileName,
                    std::string(ParDllMissingText) + "\r" + ParDllPath(folder));
  const db::Value amount = cdsDll.field("KWOTA");
  qj.TransferAmount = amount.isNull() ? 0.0 : amount.asFloat();
  cdsDll.edit();
  const auto set = [&](std::string_view field, const db::Value& v) { cdsDll.setField(field, v); };
  set("ROK", qj.CurrentYear);
  set("NAZWAU", qj.CompanyName1 + " " + qj.CompanyName2);
  set("ADRESU", qj.CompanyAddress);
  set("NIPU", qj.CompanyNip);
  set("RACHUNU", qj.CompanyBankAccount);
  set("URZSKVAT", qj.VatOfficeName);
  set("URZSKVATRB", qj.VatOfficeAccount);
  set("URZSKCIT", qj.CitOfficeName);
  set("URZSKCITRB", qj.CitOfficeAccount);
  SaveParDll(cdsDll, folder);
}

void RunPartnersTax(QWidget* owner, const PartnersTaxHooks& hooks) {
  const int count = CountPartners(YearFolderPath());
  if (count == 0) {
    hooks.inform("Uwaga !", NoPartnersText);
    return;
  }
  qj.PartnerCount = count;
  qj.OpenMode = 1;
  for (;;) {
    qj.DialogAccepted = false;
    hooks.showPartnerList();
    // A cancelled list computes nothing: the tax window would read whatever record the file holds.
    if (qj.DialogAccepted) {
      WritePartnerParams();
      if (qj.PartnerPit5lFlag == "0") {
        qj.PrintCode = 205;
        shell::run(cmd::ShowPit5, owner);
      } else {
        qj.PrintCode = 206;
        shell::run(cmd::ShowPit5L, owner);
      }
      WriteTransferParams();
      if (qj.TransferAmount > 0) shell::run(cmd::ShowTOPrzelUSH, owner);
    }
    if (qj.PartnerCount < 2) return;
    if (!hooks.askYesNo("Uwaga !", NextPartnerQuestion)) return;
  }
}
