// The JPK_KR writer: the audit file of the books for the run's period, written in one pass through the XML line
// writer. The trial balance's rows (Reja.db, ID order), the posted headers (QryRej) and their posting lines
// (QryNoty) are each read once, forward; every element goes to the file when it is complete, so neither the
// file nor the year's lines are ever held whole. Beside the file the run fills the review table MemRejKR and the
// six summary boxes.
//
// What the file must carry to pass the ministry's verification, and how gaps are met:
//   - every amount is written as its cents (RoundAmount(-2, x)); the control sums are added up in whole cents
//     from the amounts as written, so the file's own elements add up to them exactly;
//   - every text goes through the line writer's escape; descriptive texts lose "&", double quotes and ";" first;
//   - a required text that is empty gets "BRAK" (an account name, a description, an operator code), each with
//     its warning where the user can mend the books; an address element left empty is warned about;
//   - a warning never stops the run; the file is put in place only when it was written whole, and the closing
//     message says which of three things happened: written, written without the data the schema requires
//     (no ZOiS, no journal row or no posting line), or not written (the error names the file).
#include "JpkKrWriter.h"

#include "DocumentGroups.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "JpkRun.h"
#include "Wfkproc.h"
#include "xml/linewriter.h"
#include "db/error.h"
#include "sys/paths.h"
#include "text/strings.h"

namespace {

// A descriptive value as the file carries it: without "&", double quotes and ";".
std::string Cleaned(std::string_view value) { return DropChars(value, "&", "\"", ";"); }

// The schema's texts are tokens of at least one character: a value of blanks only is as empty as "".
bool Blank(std::string_view value) { return value.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// An amount as written: its cents.
long long Cents(double x) { return std::llround(RoundAmount(-2, x) * 100.0); }
double FromCents(long long cents) { return static_cast<double>(cents) / 100.0; }

}  // namespace

// ---- the plain pieces -------------------------------------------------------------------------------------------

std::string JpkDocumentKind(std::string_view dowod) {
  const char* text = " PK";
  switch (DocumentGroupOrNone(dowod)) {
    case 0: text = " BO"; break;
    case 10: text = " Sprzedaż"; break;
    case 11: text = " Sprzedaż-korekta"; break;
    case 12: text = " Sprzedaż marża-imp"; break;
    case 13: text = " VAT-27 Sprzedaż OO"; break;
    case 14: text = " VAT-UE Transakcje wewnątrzwspólnotowe"; break;
    case 15: text = " VAT-7 ZD korekta sprzedaży"; break;
    case 20: text = " Zakup"; break;
    case 21: text = " Zakup-korekta"; break;
    case 22: text = " Zakup-50% paliwo"; break;
    case 23: text = " Zakup-współcz.proporcji"; break;
    case 25: text = " Zakup środków trwałych"; break;
    case 26: text = " Zakup środków trwałych-50% sam.os."; break;
    case 27: text = " Zakup środk.trw.-współcz.proporcji"; break;
    case 30: text = " BANK"; break;
    case 60: text = " KASA"; break;
    default: break;
  }
  return std::string(dowod.substr(0, 2)) + text;
}

std::string JpkAccountType(std::string_view key, std::string_view receivablesPrefix, std::string_view payablesPrefix) {
  const auto begins = [&](std::string_view prefix) {
    return !prefix.empty() && key.substr(0, prefix.size()) == prefix;
  };
  return begins(receivablesPrefix) || begins(payablesPrefix) ? "bilansowe, rozliczeniowe" : "bilansowe";
}

std::string_view JpkClassText(char digit) {
  static constexpr const char* texts[10] = {
      "MAJĄTEK TRWAŁY",
      "ŚRODKI PIENIĘŻNE I RACHUNKI BANKOWE",
      "ROZRACHUNKI I ROSZCZENIA",
      "MATERIAŁY I TOWARY",
      "KOSZTY WG RODZAJÓW I ICH ROZLICZENIE",
      "KOSZTY WG TYPÓW DZIAŁALNOŚCI I ICH ROZLICZENIE",
      "PRODUKTY I ROZLICZENIA MIĘDZYOKRESOWE",
      "PRZYCHODY I KOSZTY ZWIĄZANE Z ICH OSIĄGNIĘCIEM",
      "KAPITAŁY (FUNDUSZE), FUNDUSZE SPECJALNE REZERWY I WYNIK FINANSOWY",
      "BRAK",
  };
  if (digit < '0' || digit > '9') return {};
  return texts[digit - '0'];
}

// ---- the file ---------------------------------------------------------------------------------------------------

namespace {

// A field of the parameter record as text; "" while the record is not loaded.
std::string ParameterText(const db::Dataset& dll, const char* field) {
  return dll.isOpen() ? dll.field(field).asString() : std::string();
}

// The XML declaration, the root element's opening and the header: the form, the purpose, the period and the
// tax office.
void WriteKrOpening(xml::XmlLineWriter& out, const JpkRun& run, const std::string& purpose) {
  const JpkRunInput& in = run.input();
  out.line(xml::XmlDeclaration);
  out.put("<JPK xmlns=\"").put(JpkKrSchema::Namespace).put("\" ").endLine();
  out.put("xmlns:etd=\"").put(JpkKrSchema::DefinitionsNamespace).put("\">").endLine();
  out.line("<Naglowek>");
  out.put("  <KodFormularza kodSystemowy=\"")
      .putText(run.JpkSystemCode)
      .put("\" wersjaSchemy=\"")
      .putText(run.JpkSchemaVersion)
      .put("\">")
      .putText(run.JpkKind)
      .put("</KodFormularza>")
      .endLine();
  out.line("  <WariantFormularza>", std::to_string(run.JpkVariant), "</WariantFormularza>");
  out.line("  <CelZlozenia>", purpose, "</CelZlozenia>");
  out.line("  <DataWytworzeniaJPK>", run.JpkCreatedStamp, "</DataWytworzeniaJPK>");
  out.line("  <DataOd>", in.dateFrom, "</DataOd>");
  out.line("  <DataDo>", in.dateTo, "</DataDo>");
  out.line("  <DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>");
  out.line("  <KodUrzedu>", ParameterText(run.cdsDll, "KodusVAT"), "</KodUrzedu>");
  out.line("</Naglowek>");
}

// The warning of an address element the schema requires that is empty: the file would fail verification.
void WarnSubjectAddress(const JpkPrompts& prompts, const char* missing) {
  prompts.warning(
      "Uwaga - Błędny adres Podmiotu !",
      text::messageLines({missing, "co generuje błąd podczas weryfikowania pliku JPK_KR.", "",
                          "- Zakończ pracę tego modułu", "- W zakładce Firma -> Edytuj -> Dane adresowe",
                          "- Uzupełnij adres podmiotu", "", "- Ponownie uruchom funkcję generowania pliku JPK_KR"}));
}

// The subject: its identity and its address. Each required address element that is empty is named in its own
// warning, and the run goes on.
void WriteKrSubject(xml::XmlLineWriter& out, const JpkRun& run, const JpkPrompts& prompts) {
  const auto par = [&](const char* field) { return ParameterText(run.cdsDll, field); };
  out.line("<Podmiot1>");
  out.line("<IdentyfikatorPodmiotu>");
  out.line("  <etd:NIP>", run.input().nipDigits, "</etd:NIP>");
  out.line("  <etd:PelnaNazwa>", Cleaned(par("NAZWAU")), "</etd:PelnaNazwa>");
  if (const std::string regon = par("REGONU"); !regon.empty()) out.line("  <etd:REGON>", regon, "</etd:REGON>");
  out.line("</IdentyfikatorPodmiotu>");
  out.line("<AdresPodmiotu>");
  out.line("  <etd:KodKraju>PL</etd:KodKraju>");
  const auto required = [&](const char* field, const char* element, const char* missing) {
    const std::string value = par(field);
    out.put("  <etd:").put(element).put(">").putText(value).put("</etd:").put(element).put(">").endLine();
    if (Blank(value)) WarnSubjectAddress(prompts, missing);
  };
  required("WOJEWU", "Wojewodztwo", "Brak województwa w adresie Podmiotu ");
  required("POWIATU", "Powiat", "Brak powiatu w adresie Podmiotu ");
  required("Gmina", "Gmina", "Brak gminy w adresie Podmiotu ");
  if (const std::string street = par("Ulica"); !street.empty()) out.line("  <etd:Ulica>", street, "</etd:Ulica>");
  if (const std::string house = par("Nrdom"); !Blank(house)) out.line("  <etd:NrDomu>", house, "</etd:NrDomu>");
  else WarnSubjectAddress(prompts, "Brak numeru domu w adresie Podmiotu ");
  if (const std::string flat = par("Nrlok"); !flat.empty()) out.line("  <etd:NrLokalu>", flat, "</etd:NrLokalu>");
  required("Miejsc", "Miejscowosc", "Brak miejscowości w adresie Podmiotu ");
  required("KODP", "KodPocztowy", "Brak kodu pocztowego w adresie Podmiotu ");
  required("POCZTAU", "Poczta", "Brak poczty w adresie Podmiotu ");
  out.line("</AdresPodmiotu>");
  out.line("</Podmiot1>");
}

// The closing message of a run: the file not written (`failure` names why), written without the data the schema
// requires, or written.
void ReportKrOutcome(const JpkRun& run, const JpkPrompts& prompts, const std::string& name,
                     const std::string& failure) {
  const JpkRunInput& in = run.input();
  if (!run.JpkFileWritten) {
    prompts.warning("Uwaga !", failure);
    return;
  }
  if (run.ZoisCount < 1 || run.JpkRowCount < 1 || run.KontoZapisCount < 1) {
    prompts.warning(
        "Uwaga !",
        text::messageLines({"Brak danych w rejestrach w okresie ", "od : " + in.dateFrom + "  do : " + in.dateTo, "",
                            "- Program pomija niezaksięgowane dowody", "- Sprawdź czy wszystkie dowody są zaksięgowane",
                            "- Zmień zakres dat od ... do."}));
    return;
  }
  prompts.information("Utworzono plik " + run.JpkKind + "!",
                      text::messageLines({"Lokalizacja : ", run.OutputFolder(), "", "Plik o nazwie :  ", name, "",
                                          "Zapamiętaj lokalizację i nazwę tego pliku.", "",
                                          "Wczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0",
                                          "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.", "",
                                          "Prosimy o przesyłanie nam informacji o ewentualnych błędach po",
                                          "weryfikacji w celu poprawienia funkcjonalności programu.", "",
                                          "Aplikację Klient JPK 2.0 można pobrać korzystając z zakładki programu :",
                                          "Pomoc -> Przydatne Linki -> MF JPK", "",
                                          "Możliwe jest oczywiście korzystanie z innych aplikacji."}));
}

}  // namespace

void JpkRun::WriteJpkKrHeader(const JpkPrompts& prompts) {
  const JpkRunInput& in = input_;
  const std::string purpose = std::to_string(JpkPurposeNo);
  const std::string name = FileNameFor(purpose, ".xml");
  JpkFileName = sys::joinPath(OutputFolder(), name);
  JpkFileWritten = false;
  ZoisCount = JpkRowCount = KontoZapisCount = 0;
  DziennikAmountSum = 0;
  SummaryBoxes = {};

  std::string failure;
  MemRejKR.disableControls();
  try {
    xml::XmlLineWriter out(JpkFileName);
    WriteKrOpening(out, *this, purpose);
    WriteKrSubject(out, *this, prompts);

    JpkGroupFrom = "00";
    JpkGroupTo = "99";
    JpkYearText = in.currentYear > 0 ? std::to_string(in.currentYear) : in.dateFrom.substr(0, 4);
    OpenJpkQueries(JpkYearText, JpkGroupFrom, JpkGroupTo);

    WriteJpkKrBody(out, prompts);

    out.line("</JPK>");
    out.finish();
    JpkFileWritten = true;
  } catch (const db::Error& e) {
    failure = e.what();
  }
  QryNoty.close();
  MemRejKR.enableControls();
  if (MemRejKR.isOpen()) MemRejKR.first();
  ReportKrOutcome(*this, prompts, name, failure);
}

void JpkRun::WriteJpkKrBody(xml::XmlLineWriter& out, const JpkPrompts& prompts) {
  WriteZoisSection(out, prompts);
  WriteDziennikSection(out, prompts);
  // The journal's control, and the posting lines, only after at least one journal row.
  if (JpkRowCount > 0 && QryNoty.isOpen()) WriteKontoZapisSection(out, prompts);
}

// ---- ZOiS: one entry per analytic account of the trial balance ------------------------------------------------

namespace {

// The synthetic accounts' names by symbol (a chart's few hundred rows) of a year folder.
std::unordered_map<std::string, std::string> SyntheticAccountNames(const std::string& yearFolder) {
  std::unordered_map<std::string, std::string> synthetic;
  db::ForwardQuery q(yearFolder);
  q.setSql("SELECT SSYMBOL, SNAZWA FROM Kontsyntqj");
  q.open();
  while (q.next()) synthetic.emplace(std::string(q.text(0)), std::string(q.text(1)));
  return synthetic;
}

// The review fields a ZOiS row fills.
struct ZoisReviewFields {
  int grupa, lp, kod, opis, typ, zesp, opisZesp, kat, opisKat;
  int amounts[8];  // in the order of ZoisAccount::cents
};

ZoisReviewFields ZoisReviewFieldsOf(const db::Dataset& rev) {
  return {rev.fieldIndex("Grupa"),
          rev.fieldIndex("Lp"),
          rev.fieldIndex("KodKonta"),
          rev.fieldIndex("OpisKonta"),
          rev.fieldIndex("TypKonta"),
          rev.fieldIndex("KodZespolu"),
          rev.fieldIndex("OpisZespolu"),
          rev.fieldIndex("KodKategorii"),
          rev.fieldIndex("OpisKategorii"),
          {rev.fieldIndex("BOWn"), rev.fieldIndex("BOMa"), rev.fieldIndex("ObrWn"), rev.fieldIndex("ObrMA"),
           rev.fieldIndex("ObrNarWN"), rev.fieldIndex("ObrNarMA"), rev.fieldIndex("SalWN"), rev.fieldIndex("SalMA")}};
}

// The elements of an entry's eight amounts, in the order of ZoisAccount::cents.
constexpr const char* ZoisAmountElements[8] = {"BilansOtwarciaWinien", "BilansOtwarciaMa", "ObrotyWinien", "ObrotyMa",
                                               "ObrotyWinienNarast",   "ObrotyMaNarast",   "SaldoWinien",  "SaldoMa"};

// The rows of the trial balance read so far for one account.
struct ZoisAccount {
  std::string key, name, type, category, categoryText;
  bool closed = false;      // its "B.Z." row was read
  long long cents[8] = {};  // B.O., MIESIĄC, B.Z. cumulative, B.Z. closing; debit and credit each
};

// What the section's accounts share: the file, the review table, the synthetic names the categories take and
// the control totals.
struct ZoisWriter {
  JpkRun& run;
  xml::XmlLineWriter& out;
  const JpkPrompts& prompts;
  std::unordered_map<std::string, std::string> synthetic;
  ZoisReviewFields fields;
  long long totalDebit = 0, totalCredit = 0;

  void warnName(const std::string& key, const std::string& name) const;
  void takeAmounts(ZoisAccount& a, const db::ForwardQuery& reja) const;
  void classify(ZoisAccount& a) const;
  void warnSynthetic(const ZoisAccount& a, bool known) const;
  void flush(ZoisAccount& a);
  void appendReviewRow(const ZoisAccount& a, const std::string& name, const std::string& classText);
  void writeEntry(const ZoisAccount& a, const std::string& name, const std::string& classText);
};

void ZoisWriter::warnName(const std::string& key, const std::string& name) const {
  prompts.warning(
      "Uwaga - brak nazwy konta ANALITYCZNEGO !",
      text::messageLines({"Nazwa konta : " + name + " błędna dla konta : " + key, "", "- Zakończ pracę tego modułu",
                          "- Plan kont", "- Uzupełnij brakującą nazwę konta ANALITYCZNEGO.", "",
                          "- Ponownie uruchom funkcję generowania pliku " + run.JpkKind}));
}

// The amounts of one trial-balance row by its mark; the "B.Z." row closes the account and classifies it.
void ZoisWriter::takeAmounts(ZoisAccount& a, const db::ForwardQuery& reja) const {
  const std::string_view mark = reja.text(2);
  if (mark == "B.O.") {
    a.cents[0] = Cents(reja.asFloat(3));
    a.cents[1] = Cents(reja.asFloat(4));
  } else if (mark == "MIESIĄC") {
    a.cents[2] = Cents(reja.asFloat(3));
    a.cents[3] = Cents(reja.asFloat(4));
  } else if (mark == "B.Z.") {
    a.cents[4] = Cents(reja.asFloat(3));
    a.cents[5] = Cents(reja.asFloat(4));
    a.cents[6] = Cents(reja.asFloat(5));
    a.cents[7] = Cents(reja.asFloat(6));
    if (!a.closed && a.key.size() > 3) classify(a);
    a.closed = true;
  }
}

// The account's type and category; a category without a named synthetic account is "KONTO SYNTETYCZNE".
void ZoisWriter::classify(ZoisAccount& a) const {
  a.type = JpkAccountType(a.key, run.input().receivablesPrefix, run.input().payablesPrefix);
  a.category = a.key.substr(0, 3);
  const auto found = synthetic.find(a.category);
  if (found != synthetic.end() && !Blank(Cleaned(found->second))) {
    a.categoryText = found->second;
    return;
  }
  a.categoryText = "KONTO SYNTETYCZNE";
  warnSynthetic(a, found != synthetic.end());
}

// The warning of a category whose synthetic account is `known` without a name, or missing.
void ZoisWriter::warnSynthetic(const ZoisAccount& a, bool known) const {
  const std::string& kind = run.JpkKind;
  const std::string categoryLine = "Program wstawi w polu OpisKategorii - \"KONTO SYNTETYCZNE\"";
  if (known)
    prompts.warning("Uwaga - brak konta SYNTETYCZNEGO !",
                    text::messageLines({"Brak nazwy konta SYNTETYCZNEGO : " + a.category, "", categoryLine, "",
                                        "- Zakończ pracę tego modułu", "- Plan kont -> Konta syntetyczne ",
                                        "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO : " + a.category,
                                        "- Ponownie uruchom funkcję generowania pliku " + kind}));
  else
    prompts.warning("Uwaga - brak konta SYNTETYCZNEGO !",
                    text::messageLines({"Brak konta SYNTETYCZNEGO : " + a.category, "", categoryLine, "",
                                        "- Zakończ pracę tego modułu", "- Plan kont -> Konta syntetyczne ",
                                        "- Dodaj konto syntetyczne : " + a.category,
                                        "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO.", "",
                                        "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

// The entry of the account whose rows just ended, then a fresh account: synthetic summaries (keys of up to three
// characters) and group subtotals (no "B.Z." row) give none.
void ZoisWriter::flush(ZoisAccount& a) {
  if (a.key.size() > 3 && a.closed) {
    ++run.ZoisCount;
    const std::string name = Blank(Cleaned(a.name)) ? "BRAK" : a.name;
    const std::string classText(JpkClassText(a.key[0]));
    totalDebit += a.cents[4];
    totalCredit += a.cents[5];
    appendReviewRow(a, name, classText);
    writeEntry(a, name, classText);
  }
  a = ZoisAccount{};
}

void ZoisWriter::appendReviewRow(const ZoisAccount& a, const std::string& name, const std::string& classText) {
  db::Dataset& rev = run.MemRejKR;
  rev.append();
  rev.setField(fields.grupa, 1);
  rev.setField(fields.lp, run.ZoisCount);
  rev.setField(fields.kod, a.key);
  rev.setField(fields.opis, name);
  rev.setField(fields.typ, a.type);
  rev.setField(fields.zesp, a.key.substr(0, 1));
  rev.setField(fields.opisZesp, classText);
  rev.setField(fields.kat, a.category);
  rev.setField(fields.opisKat, a.categoryText);
  for (int i = 0; i < 8; ++i) rev.setField(fields.amounts[i], FromCents(a.cents[i]));
  rev.post();
}

void ZoisWriter::writeEntry(const ZoisAccount& a, const std::string& name, const std::string& classText) {
  out.line("<ZOiS typ=\"G\">");
  out.line("  <KodKonta>", a.key, "</KodKonta>");
  out.line("  <OpisKonta>", Cleaned(name), "</OpisKonta>");
  out.line("  <TypKonta>", Cleaned(a.type), "</TypKonta>");
  out.line("  <KodZespolu>", a.key.substr(0, 1), "</KodZespolu>");
  out.line("  <OpisZespolu>", Cleaned(classText), "</OpisZespolu>");
  out.line("  <KodKategorii>", a.category, "</KodKategorii>");
  out.line("  <OpisKategorii>", Cleaned(a.categoryText), "</OpisKategorii>");
  for (int i = 0; i < 8; ++i) {
    out.put("  <").put(ZoisAmountElements[i]).put(">").putNumber(FromCents(a.cents[i]));
    out.put("</").put(ZoisAmountElements[i]).put(">").endLine();
  }
  out.line("</ZOiS>");
}

}  // namespace

void JpkRun::WriteZoisSection(xml::XmlLineWriter& out, const JpkPrompts& prompts) {
  JpkSection = 1;
  ZoisCount = 0;
  ZoisWriter zois{*this, out, prompts, SyntheticAccountNames(YearFolder(JpkYearText)), ZoisReviewFieldsOf(MemRejKR)};

  db::ForwardQuery reja(input_.companyFolder);
  reja.setSql("SELECT KONTO, TEKST1, TEKST3, LICZBA1, LICZBA2, LICZBA3, LICZBA4 FROM Reja ORDER BY ID");
  reja.open();
  ZoisAccount acc;
  bool any = false;
  while (reja.next()) {
    const std::string_view key = reja.text(0);
    if (!any || key != acc.key) {
      if (any) zois.flush(acc);
      acc.key = std::string(key);
      acc.name = std::string(reja.text(1));
      any = true;
    }
    const std::string_view name = reja.text(1);
    if (key.size() > 3 && (name == "(2)" || Blank(Cleaned(name)))) zois.warnName(acc.key, std::string(name));
    zois.takeAmounts(acc, reja);
  }
  if (any) zois.flush(acc);
  reja.close();

  SummaryBoxes[0] = FormatAmountGrouped(FromCents(zois.totalDebit));
  SummaryBoxes[1] = FormatAmountGrouped(FromCents(zois.totalCredit));
}
// ---- Dziennik: one row per posted document of the period ---------------------------------------------------------

namespace {

// The warning of a document without a description: the file takes "BRAK".
void WarnBlankOperation(const JpkPrompts& prompts, const std::string& dowod, const std::string& datad,
                        const std::string& kind) {
  prompts.warning(
      "Uwaga - brak opisu operacji !",
      text::messageLines({"Dowód księgowy : " + dowod, "Data dowodu    : " + datad, "", "Brak opisu dziennika ",
                          "co generuje błąd podczas weryfikowania pliku " + kind,
                          "Program wstawi w polu OpisOperacji - \"BRAK\"", "", "- Zakończ pracę tego modułu",
                          "- Odszukaj ten dowód", "- Uzupełnij brakujący opis dokumentu.", "",
                          "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

}  // namespace

void JpkRun::WriteDziennikSection(xml::XmlLineWriter& out, const JpkPrompts& prompts) {
  JpkSection = 2;
  JpkRowCount = 0;
  DziennikAmountSum = 0;
  long long sumCents = 0;

  db::Dataset& rev = MemRejKR;
  const int fGrupa = rev.fieldIndex("Grupa"), fLpZ = rev.fieldIndex("LpZ"), fNr = rev.fieldIndex("NrZapisuDz"),
            fDowod = rev.fieldIndex("RDOWOD"), fRodz = rev.fieldIndex("RodzDow"), fDatar = rev.fieldIndex("RDATAR"),
            fDatad = rev.fieldIndex("RDATAD"), fDataz = rev.fieldIndex("RDATAZ"), fOper = rev.fieldIndex("KodOper"),
            fTekst = rev.fieldIndex("RTEKST"), fKwota = rev.fieldIndex("KwotaOper");
  db::Query& q = QryRej;
  const int cDowod = q.fieldIndex("DOWOD"), cNr = q.fieldIndex("NRLPDATA"), cDatad = q.fieldIndex("DATAD"),
            cDatar = q.fieldIndex("DATAR"), cDysp = q.fieldIndex("DYSP"), cTekst = q.fieldIndex("TEKST"),
            cSuma = q.fieldIndex("SUMAD");

  for (q.first(); !q.eof(); q.next()) {
    const std::string dowod = q.field(cDowod).asString();
    const std::string datad = q.field(cDatad).asString();
    const int group = DocumentGroupOrNone(dowod);
    ++JpkRowCount;
    DocNumber = dowod;
    const std::string kind = JpkDocumentKind(dowod);
    const std::string operationDate = group > 0 && group < 30 ? q.field(cDatar).asString() : datad;
    const long long number = q.field(cNr).asInteger();
    std::string oper = q.field(cDysp).asString();
    if (Blank(oper)) oper = "BRAK";
    std::string description = Cleaned(q.field(cTekst).asString());
    if (Blank(description)) {
      description = "BRAK";
      WarnBlankOperation(prompts, dowod, datad, JpkKind);
    }
    const long long cents = Cents(q.field(cSuma).asFloat());
    sumCents += cents;

    rev.append();
    rev.setField(fGrupa, 2);
    rev.setField(fLpZ, JpkRowCount);
    rev.setField(fNr, number);
    rev.setField(fDowod, dowod);
    rev.setField(fRodz, kind);
    rev.setField(fDatar, operationDate);
    rev.setField(fDatad, datad);
    rev.setField(fDataz, datad);
    rev.setField(fOper, oper);
    rev.setField(fTekst, description);
    rev.setField(fKwota, FromCents(cents));
    rev.post();

    out.line("<Dziennik typ=\"G\">");
    out.line("  <LpZapisuDziennika>", std::to_string(JpkRowCount), "</LpZapisuDziennika>");
    out.line("  <NrZapisuDziennika>", std::to_string(number), "</NrZapisuDziennika>");
    out.line("  <OpisDziennika>Dziennik</OpisDziennika>");
    out.line("  <NrDowoduKsiegowego>", dowod, "</NrDowoduKsiegowego>");
    out.line("  <RodzajDowodu>", kind, "</RodzajDowodu>");
    out.line("  <DataOperacji>", operationDate, "</DataOperacji>");
    out.line("  <DataDowodu>", datad, "</DataDowodu>");
    out.line("  <DataKsiegowania>", datad, "</DataKsiegowania>");
    out.line("  <KodOperatora>", oper, "</KodOperatora>");
    out.line("  <OpisOperacji>", description, "</OpisOperacji>");
    out.numberLine("  <DziennikKwotaOperacji>", FromCents(cents), "</DziennikKwotaOperacji>");
    out.line("</Dziennik>");
  }
  DziennikAmountSum = FromCents(sumCents);
  if (JpkRowCount == 0) return;
  out.line("<DziennikCtrl>");
  out.line("  <LiczbaWierszyDziennika>", std::to_string(JpkRowCount), "</LiczbaWierszyDziennika>");
  out.numberLine("  <SumaKwotOperacji>", DziennikAmountSum, "</SumaKwotOperacji>");
  out.line("</DziennikCtrl>");
  SummaryBoxes[2] = std::to_string(JpkRowCount);
  SummaryBoxes[3] = FormatAmountGrouped(DziennikAmountSum);
}

// ---- KontoZapis: one entry per posting line ------------------------------------------------------------------

namespace {

// One side of a posting line: its column of QryNoty, its elements, its review fields and its control sum.
struct KontoZapisSide {
  int column;                 // KONTO1 or KONTO2 of QryNoty
  const char* code;           // KodKontaWinien / KodKontaMa
  const char* amount;         // KwotaWinien / KwotaMa
  const char* description;    // OpisZapisuWinien / OpisZapisuMa
  const char* caption;        // the warning of an empty description
  int fKonto, fKwota, fOpis;  // the review fields
  long long sum;              // the side's amounts as written, in cents
};

// The columns of QryNoty a posting line is read from.
struct KontoZapisColumns {
  int dowod, data, lp, opis, kwota, nr, datad;
};

// The review fields every posting line fills, whatever its sides.
struct KontoZapisReviewFields {
  int grupa, lp3, lp, nr, dowod, data;
};

// What the section's posting lines share: the query read forward, the file, the review table, the two sides.
struct KontoZapisWriter {
  JpkRun& run;
  xml::XmlLineWriter& out;
  const JpkPrompts& prompts;
  db::ForwardQuery& q;
  KontoZapisReviewFields fields;
  KontoZapisColumns columns;
  KontoZapisSide sides[2];

  void warnZeroAmount(const std::string& dowod) const;
  void writeLine(const std::string& dowod, double kwota);
  void writeSide(const KontoZapisSide& s, const std::string& dowod, long long cents);
  void writeAbsentSide(const KontoZapisSide& s);
  void warnBlankDescription(const KontoZapisSide& s, const std::string& dowod) const;
  void writeControl();
};

KontoZapisWriter MakeKontoZapisWriter(JpkRun& run, xml::XmlLineWriter& out, const JpkPrompts& prompts) {
  db::ForwardQuery& q = run.QryNoty;
  const db::Dataset& rev = run.MemRejKR;
  return {run,
          out,
          prompts,
          q,
          {rev.fieldIndex("Grupa"), rev.fieldIndex("Lp3"), rev.fieldIndex("LpZapisu"), rev.fieldIndex("NrZapisu"),
           rev.fieldIndex("DowodDekr"), rev.fieldIndex("DataDekr")},
          {q.fieldIndex("DOWOD"), q.fieldIndex("DATA"), q.fieldIndex("LP"), q.fieldIndex("OPIS"), q.fieldIndex("KWOTA"),
           q.fieldIndex("NRLPDATA"), q.fieldIndex("DATAD")},
          {{q.fieldIndex("KONTO1"), "KodKontaWinien", "KwotaWinien", "OpisZapisuWinien",
            "Uwaga - brak opisu księgowania po stronie Winien !", rev.fieldIndex("KontoWN"), rev.fieldIndex("KwotaWN"),
            rev.fieldIndex("OpisWN"), 0},
           {q.fieldIndex("KONTO2"), "KodKontaMa", "KwotaMa", "OpisZapisuMa",
            "Uwaga - brak opisu księgowania po stronie MA !", rev.fieldIndex("KontoMA"), rev.fieldIndex("KwotaMA"),
            rev.fieldIndex("OpisMA"), 0}}};
}

// A posting line of no amount is left out of the file, with its warning.
void KontoZapisWriter::warnZeroAmount(const std::string& dowod) const {
  const std::string& kind = run.JpkKind;
  prompts.warning(
      "Uwaga - kwota zerowa !",
      text::messageLines(
          {"Dowód księgowy : " + dowod, "Data dowodu    : " + std::string(q.text(columns.data)),
           "Konto WN : " + std::string(q.text(sides[0].column)), "Konto MA : " + std::string(q.text(sides[1].column)),
           "", "Dane takie nie będą uwzględniane w pliku " + kind, "", "- Zignoruj ten komunikat lub",
           "- Zakończ pracę tego modułu", "- Odszukaj ten dowód", "- Usuń pozycję lub wprowadź kwotę dekretu", "",
           "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

// The entry and the review row of the current posting line.
void KontoZapisWriter::writeLine(const std::string& dowod, double kwota) {
  ++run.KontoZapisCount;
  const long long cents = Cents(kwota);
  const long long lp = q.asInteger(columns.lp), number = q.asInteger(columns.nr);
  db::Dataset& rev = run.MemRejKR;
  rev.append();
  rev.setField(fields.grupa, 3);
  rev.setField(fields.lp3, run.KontoZapisCount);
  rev.setField(fields.lp, lp);
  rev.setField(fields.nr, number);
  rev.setField(fields.dowod, dowod);
  rev.setField(fields.data, std::string(q.text(columns.data)));

  out.line("<KontoZapis typ=\"G\">");
  out.line("  <LpZapisu>", std::to_string(lp), "</LpZapisu>");
  out.line("  <NrZapisu>", std::to_string(number), "</NrZapisu>");
  for (KontoZapisSide& s : sides) {
    if (q.text(s.column).empty()) {
      writeAbsentSide(s);
      continue;
    }
    s.sum += cents;
    writeSide(s, dowod, cents);
  }
  out.line("</KontoZapis>");
  rev.post();
}

// An absent side: the schema's default account "null", no amount.
void KontoZapisWriter::writeAbsentSide(const KontoZapisSide& s) {
  out.put("  <").put(s.code).put("></").put(s.code).put(">").endLine();
  out.put("  <").put(s.amount).put(">0</").put(s.amount).put(">").endLine();
  out.put("  <").put(s.description).put(">null</").put(s.description).put(">").endLine();
  run.MemRejKR.setField(s.fKwota, 0.0);
}

void KontoZapisWriter::writeSide(const KontoZapisSide& s, const std::string& dowod, long long cents) {
  const std::string_view account = q.text(s.column);
  std::string description = Cleaned(q.text(columns.opis));
  if (Blank(description)) {
    description = "BRAK";
    warnBlankDescription(s, dowod);
  }
  out.put("  <").put(s.code).put(">").putText(account).put("</").put(s.code).put(">").endLine();
  out.put("  <").put(s.amount).put(">").putNumber(FromCents(cents)).put("</").put(s.amount).put(">").endLine();
  out.put("  <").put(s.description).put(">").putText(description).put("</").put(s.description).put(">").endLine();
  db::Dataset& rev = run.MemRejKR;
  rev.setField(s.fKonto, std::string(account));
  rev.setField(s.fKwota, FromCents(cents));
  rev.setField(s.fOpis, description);
}

void KontoZapisWriter::warnBlankDescription(const KontoZapisSide& s, const std::string& dowod) const {
  const std::string& kind = run.JpkKind;
  const std::string element = s.description;
  prompts.warning(
      s.caption,
      text::messageLines({"Dowód księgowy : " + dowod, "Data dowodu    : " + std::string(q.text(columns.datad)), "",
                          "Brak opisu pozycji dowodu", "co generuje błąd podczas weryfikowania pliku " + kind,
                          "Program wstawi w polu " + element + " - \"BRAK\"", "", "- Zakończ pracę tego modułu",
                          "- Odszukaj ten dowód i odksięguj ", "- Uzupełnij brakujący opis pozycji dokumentu.", "",
                          "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

// The section's control, and the two sums in the summary boxes.
void KontoZapisWriter::writeControl() {
  const long long debitCents = sides[0].sum, creditCents = sides[1].sum;
  out.line("<KontoZapisCtrl>");
  out.line("  <LiczbaWierszyKontoZapisj>", std::to_string(run.KontoZapisCount), "</LiczbaWierszyKontoZapisj>");
  out.numberLine("  <SumaWinien>", FromCents(debitCents), "</SumaWinien>");
  out.numberLine("  <SumaMa>", FromCents(creditCents), "</SumaMa>");
  out.line("</KontoZapisCtrl>");
  run.SummaryBoxes[4] = FormatAmountGrouped(FromCents(debitCents));
  run.SummaryBoxes[5] = FormatAmountGrouped(FromCents(creditCents));
}

}  // namespace

void JpkRun::WriteKontoZapisSection(xml::XmlLineWriter& out, const JpkPrompts& prompts) {
  db::ForwardQuery& q = QryNoty;
  if (!q.next()) return;  // no posting line: no section
  JpkSection = 3;
  KontoZapisCount = 0;
  KontoZapisWriter lines = MakeKontoZapisWriter(*this, out, prompts);
  do {
    const std::string dowod(q.text(lines.columns.dowod));
    const double kwota = q.asFloat(lines.columns.kwota);
    DocNumber = dowod;
    if (std::fabs(kwota) <= 0.001) lines.warnZeroAmount(dowod);
    else lines.writeLine(dowod, kwota);
  } while (q.next());
  lines.writeControl();
}
