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

#include <charconv>
#include <cmath>
#include <unordered_map>

#include "JpkRun.h"
#include "Wfkproc.h"
#include "XmlText.h"
#include "db/error.h"
#include "sys/paths.h"

namespace {

// Joins the lines of a message with the carriage return the boxes split them at.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string s;
  bool first = true;
  for (std::string_view l : lines) {
    if (!first) s += '\r';
    s += l;
    first = false;
  }
  return s;
}

// A descriptive value as the file carries it: without "&", double quotes and ";".
std::string Cleaned(std::string_view value) { return DropChars(value, "&", "\"", ";"); }

// The schema's texts are tokens of at least one character: a value of blanks only is as empty as "".
bool Blank(std::string_view value) {
  return value.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// An amount as written: its cents.
long long Cents(double x) { return std::llround(RoundAmount(-2, x) * 100.0); }
double FromCents(long long cents) { return static_cast<double>(cents) / 100.0; }

struct SideWarning {
  const char* caption;
  const char* element;
};

}  // namespace

// ---- the plain pieces -------------------------------------------------------------------------------------------

int JpkDocumentGroup(std::string_view dowod) {
  if (dowod.size() < 2) return -1;
  int group = -1;
  const auto r = std::from_chars(dowod.data(), dowod.data() + 2, group);
  if (r.ec != std::errc() || r.ptr != dowod.data() + 2 || dowod[0] == '-' || dowod[0] == '+') return -1;
  return group;
}

std::string JpkDocumentKind(std::string_view dowod) {
  const char* text = " PK";
  switch (JpkDocumentGroup(dowod)) {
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
  const auto begins = [&](std::string_view prefix) { return !prefix.empty() && key.substr(0, prefix.size()) == prefix; };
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
    XmlLineWriter out(JpkFileName);
    out.line(XmlDeclaration);
    out.put("<JPK xmlns=\"").put(JpkKrSchema::Namespace).put("\" ").endLine();
    out.put("xmlns:etd=\"").put(JpkKrSchema::DefinitionsNamespace).put("\">").endLine();
    out.line("<Naglowek>");
    out.put("  <KodFormularza kodSystemowy=\"")
        .putText(JpkSystemCode)
        .put("\" wersjaSchemy=\"")
        .putText(JpkSchemaVersion)
        .put("\">")
        .putText(JpkKind)
        .put("</KodFormularza>")
        .endLine();
    out.line("  <WariantFormularza>", std::to_string(JpkVariant), "</WariantFormularza>");
    out.line("  <CelZlozenia>", purpose, "</CelZlozenia>");
    out.line("  <DataWytworzeniaJPK>", JpkCreatedStamp, "</DataWytworzeniaJPK>");
    out.line("  <DataOd>", in.dateFrom, "</DataOd>");
    out.line("  <DataDo>", in.dateTo, "</DataDo>");
    out.line("  <DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>");
    const auto par = [&](const char* field) { return cdsDll.isOpen() ? cdsDll.field(field).asString() : std::string(); };
    out.line("  <KodUrzedu>", par("KodusVAT"), "</KodUrzedu>");
    out.line("</Naglowek>");

    // The subject: its identity and its address. An address element the schema requires that is empty makes
    // the file fail verification: each is named in its own warning, and the run goes on.
    out.line("<Podmiot1>");
    out.line("<IdentyfikatorPodmiotu>");
    out.line("  <etd:NIP>", in.nipDigits, "</etd:NIP>");
    out.line("  <etd:PelnaNazwa>", Cleaned(par("NAZWAU")), "</etd:PelnaNazwa>");
    if (const std::string regon = par("REGONU"); !regon.empty()) out.line("  <etd:REGON>", regon, "</etd:REGON>");
    out.line("</IdentyfikatorPodmiotu>");
    out.line("<AdresPodmiotu>");
    out.line("  <etd:KodKraju>PL</etd:KodKraju>");
    const auto addressWarning = [&](const char* missing) {
      prompts.warning("Uwaga - Błędny adres Podmiotu !",
                      Lines({missing, "co generuje błąd podczas weryfikowania pliku JPK_KR.", "",
                             "- Zakończ pracę tego modułu", "- W zakładce Firma -> Edytuj -> Dane adresowe",
                             "- Uzupełnij adres podmiotu", "", "- Ponownie uruchom funkcję generowania pliku JPK_KR"}));
    };
    const auto required = [&](const char* field, const char* element, const char* missing) {
      const std::string value = par(field);
      out.put("  <etd:").put(element).put(">").putText(value).put("</etd:").put(element).put(">").endLine();
      if (Blank(value)) addressWarning(missing);
    };
    required("WOJEWU", "Wojewodztwo", "Brak województwa w adresie Podmiotu ");
    required("POWIATU", "Powiat", "Brak powiatu w adresie Podmiotu ");
    required("Gmina", "Gmina", "Brak gminy w adresie Podmiotu ");
    if (const std::string street = par("Ulica"); !street.empty()) out.line("  <etd:Ulica>", street, "</etd:Ulica>");
    if (const std::string house = par("Nrdom"); !Blank(house))
      out.line("  <etd:NrDomu>", house, "</etd:NrDomu>");
    else
      addressWarning("Brak numeru domu w adresie Podmiotu ");
    if (const std::string flat = par("Nrlok"); !flat.empty()) out.line("  <etd:NrLokalu>", flat, "</etd:NrLokalu>");
    required("Miejsc", "Miejscowosc", "Brak miejscowości w adresie Podmiotu ");
    required("KODP", "KodPocztowy", "Brak kodu pocztowego w adresie Podmiotu ");
    required("POCZTAU", "Poczta", "Brak poczty w adresie Podmiotu ");
    out.line("</AdresPodmiotu>");
    out.line("</Podmiot1>");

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

  if (!JpkFileWritten) {
    prompts.warning("Uwaga !", failure);
    return;
  }
  if (ZoisCount < 1 || JpkRowCount < 1 || KontoZapisCount < 1) {
    prompts.warning("Uwaga !", Lines({"Brak danych w rejestrach w okresie ",
                                      "od : " + in.dateFrom + "  do : " + in.dateTo, "",
                                      "- Program pomija niezaksięgowane dowody",
                                      "- Sprawdź czy wszystkie dowody są zaksięgowane", "- Zmień zakres dat od ... do."}));
    return;
  }
  prompts.information("Utworzono plik " + JpkKind + "!",
                      Lines({"Lokalizacja : ", OutputFolder(), "", "Plik o nazwie :  ", name, "",
                             "Zapamiętaj lokalizację i nazwę tego pliku.", "",
                             "Wczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0",
                             "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.", "",
                             "Prosimy o przesyłanie nam informacji o ewentualnych błędach po",
                             "weryfikacji w celu poprawienia funkcjonalności programu.", "",
                             "Aplikację Klient JPK 2.0 można pobrać korzystając z zakładki programu :",
                             "Pomoc -> Przydatne Linki -> MF JPK", "",
                             "Możliwe jest oczywiście korzystanie z innych aplikacji."}));
}

void JpkRun::WriteJpkKrBody(XmlLineWriter& out, const JpkPrompts& prompts) {
  WriteZoisSection(out, prompts);
  WriteDziennikSection(out, prompts);
  // The journal's control, and the posting lines, only after at least one journal row.
  if (JpkRowCount > 0 && QryNoty.isOpen()) WriteKontoZapisSection(out, prompts);
}

// ---- ZOiS: one entry per analytic account of the trial balance ------------------------------------------------

void JpkRun::WriteZoisSection(XmlLineWriter& out, const JpkPrompts& prompts) {
  JpkSection = 1;
  ZoisCount = 0;

  // The synthetic accounts' names by symbol (a chart's few hundred rows).
  std::unordered_map<std::string, std::string> synthetic;
  {
    db::ForwardQuery q(YearFolder(JpkYearText));
    q.setSql("SELECT SSYMBOL, SNAZWA FROM Kontsyntqj");
    q.open();
    while (q.next()) synthetic.emplace(std::string(q.text(0)), std::string(q.text(1)));
  }

  db::Dataset& rev = MemRejKR;
  const int fGrupa = rev.fieldIndex("Grupa"), fLp = rev.fieldIndex("Lp"), fKod = rev.fieldIndex("KodKonta"),
            fOpis = rev.fieldIndex("OpisKonta"), fTyp = rev.fieldIndex("TypKonta"),
            fZesp = rev.fieldIndex("KodZespolu"), fOpisZesp = rev.fieldIndex("OpisZespolu"),
            fKat = rev.fieldIndex("KodKategorii"), fOpisKat = rev.fieldIndex("OpisKategorii");
  const int fAmounts[8] = {rev.fieldIndex("BOWn"),     rev.fieldIndex("BOMa"),     rev.fieldIndex("ObrWn"),
                           rev.fieldIndex("ObrMA"),    rev.fieldIndex("ObrNarWN"), rev.fieldIndex("ObrNarMA"),
                           rev.fieldIndex("SalWN"),    rev.fieldIndex("SalMA")};
  static constexpr const char* amountElements[8] = {"BilansOtwarciaWinien", "BilansOtwarciaMa", "ObrotyWinien",
                                                    "ObrotyMa",             "ObrotyWinienNarast", "ObrotyMaNarast",
                                                    "SaldoWinien",          "SaldoMa"};

  struct Account {
    std::string key, name, type, category, categoryText;
    bool closed = false;               // its "B.Z." row was read
    long long cents[8] = {};           // B.O., MIESIĄC, B.Z. cumulative, B.Z. closing; debit and credit each
  } acc;
  long long totalDebit = 0, totalCredit = 0;
  const std::string kind = JpkKind;

  const auto warnName = [&](const std::string& key, const std::string& name) {
    prompts.warning("Uwaga - brak nazwy konta ANALITYCZNEGO !",
                    Lines({"Nazwa konta : " + name + " błędna dla konta : " + key, "", "- Zakończ pracę tego modułu",
                           "- Plan kont", "- Uzupełnij brakującą nazwę konta ANALITYCZNEGO.", "",
                           "- Ponownie uruchom funkcję generowania pliku " + kind}));
  };
  const auto classify = [&](Account& a) {
    a.type = JpkAccountType(a.key, input_.receivablesPrefix, input_.payablesPrefix);
    a.category = a.key.substr(0, 3);
    const auto found = synthetic.find(a.category);
    const std::string categoryLine = "Program wstawi w polu OpisKategorii - \"KONTO SYNTETYCZNE\"";
    if (found != synthetic.end() && !Blank(Cleaned(found->second))) {
      a.categoryText = found->second;
      return;
    }
    a.categoryText = "KONTO SYNTETYCZNE";
    if (found != synthetic.end())
      prompts.warning("Uwaga - brak konta SYNTETYCZNEGO !",
                      Lines({"Brak nazwy konta SYNTETYCZNEGO : " + a.category, "", categoryLine, "",
                             "- Zakończ pracę tego modułu", "- Plan kont -> Konta syntetyczne ",
                             "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO : " + a.category,
                             "- Ponownie uruchom funkcję generowania pliku " + kind}));
    else
      prompts.warning("Uwaga - brak konta SYNTETYCZNEGO !",
                      Lines({"Brak konta SYNTETYCZNEGO : " + a.category, "", categoryLine, "",
                             "- Zakończ pracę tego modułu", "- Plan kont -> Konta syntetyczne ",
                             "- Dodaj konto syntetyczne : " + a.category, "- Uzupełnij brakującą nazwę konta SYNTETYCZNEGO.",
                             "", "- Ponownie uruchom funkcję generowania pliku " + kind}));
  };
  // The entry of the account whose rows just ended: synthetic summaries (keys of up to three characters) and
  // group subtotals (no "B.Z." row) give none.
  const auto flush = [&](Account& a) {
    if (a.key.size() > 3 && a.closed) {
      ++ZoisCount;
      const std::string name = Blank(Cleaned(a.name)) ? "BRAK" : a.name;
      const std::string classText(JpkClassText(a.key[0]));
      totalDebit += a.cents[4];
      totalCredit += a.cents[5];
      rev.append();
      rev.setField(fGrupa, 1);
      rev.setField(fLp, ZoisCount);
      rev.setField(fKod, a.key);
      rev.setField(fOpis, name);
      rev.setField(fTyp, a.type);
      rev.setField(fZesp, a.key.substr(0, 1));
      rev.setField(fOpisZesp, classText);
      rev.setField(fKat, a.category);
      rev.setField(fOpisKat, a.categoryText);
      for (int i = 0; i < 8; ++i) rev.setField(fAmounts[i], FromCents(a.cents[i]));
      rev.post();

      out.line("<ZOiS typ=\"G\">");
      out.line("  <KodKonta>", a.key, "</KodKonta>");
      out.line("  <OpisKonta>", Cleaned(name), "</OpisKonta>");
      out.line("  <TypKonta>", Cleaned(a.type), "</TypKonta>");
      out.line("  <KodZespolu>", a.key.substr(0, 1), "</KodZespolu>");
      out.line("  <OpisZespolu>", Cleaned(classText), "</OpisZespolu>");
      out.line("  <KodKategorii>", a.category, "</KodKategorii>");
      out.line("  <OpisKategorii>", Cleaned(a.categoryText), "</OpisKategorii>");
      for (int i = 0; i < 8; ++i) {
        out.put("  <").put(amountElements[i]).put(">").putNumber(FromCents(a.cents[i]));
        out.put("</").put(amountElements[i]).put(">").endLine();
      }
      out.line("</ZOiS>");
    }
    a = Account{};
  };

  db::ForwardQuery reja(input_.companyFolder);
  reja.setSql("SELECT KONTO, TEKST1, TEKST3, LICZBA1, LICZBA2, LICZBA3, LICZBA4 FROM Reja ORDER BY ID");
  reja.open();
  bool any = false;
  while (reja.next()) {
    const std::string_view key = reja.text(0);
    if (!any || key != acc.key) {
      if (any) flush(acc);
      acc.key = std::string(key);
      acc.name = std::string(reja.text(1));
      any = true;
    }
    const std::string_view name = reja.text(1);
    if (key.size() > 3 && (name == "(2)" || Blank(Cleaned(name)))) warnName(acc.key, std::string(name));
    const std::string_view mark = reja.text(2);
    if (mark == "B.O.") {
      acc.cents[0] = Cents(reja.asFloat(3));
      acc.cents[1] = Cents(reja.asFloat(4));
    } else if (mark == "MIESIĄC") {
      acc.cents[2] = Cents(reja.asFloat(3));
      acc.cents[3] = Cents(reja.asFloat(4));
    } else if (mark == "B.Z.") {
      acc.cents[4] = Cents(reja.asFloat(3));
      acc.cents[5] = Cents(reja.asFloat(4));
      acc.cents[6] = Cents(reja.asFloat(5));
      acc.cents[7] = Cents(reja.asFloat(6));
      if (!acc.closed && acc.key.size() > 3) classify(acc);
      acc.closed = true;
    }
  }
  if (any) flush(acc);
  reja.close();

  SummaryBoxes[0] = FormatAmountGrouped(FromCents(totalDebit));
  SummaryBoxes[1] = FormatAmountGrouped(FromCents(totalCredit));
}

// ---- Dziennik: one row per posted document of the period ---------------------------------------------------------

void JpkRun::WriteDziennikSection(XmlLineWriter& out, const JpkPrompts& prompts) {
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
    const int group = JpkDocumentGroup(dowod);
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
      prompts.warning("Uwaga - brak opisu operacji !",
                      Lines({"Dowód księgowy : " + dowod, "Data dowodu    : " + datad, "", "Brak opisu dziennika ",
                             "co generuje błąd podczas weryfikowania pliku " + JpkKind,
                             "Program wstawi w polu OpisOperacji - \"BRAK\"", "", "- Zakończ pracę tego modułu",
                             "- Odszukaj ten dowód", "- Uzupełnij brakujący opis dokumentu.", "",
                             "- Ponownie uruchom funkcję generowania pliku " + JpkKind}));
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

void JpkRun::WriteKontoZapisSection(XmlLineWriter& out, const JpkPrompts& prompts) {
  db::ForwardQuery& q = QryNoty;
  if (!q.next()) return;  // no posting line: no section
  JpkSection = 3;
  KontoZapisCount = 0;
  long long debitCents = 0, creditCents = 0;

  db::Dataset& rev = MemRejKR;
  const int fGrupa = rev.fieldIndex("Grupa"), fLp3 = rev.fieldIndex("Lp3"), fLp = rev.fieldIndex("LpZapisu"),
            fNr = rev.fieldIndex("NrZapisu"), fDowod = rev.fieldIndex("DowodDekr"),
            fData = rev.fieldIndex("DataDekr");
  struct Side {
    int column;                 // KONTO1 or KONTO2 of QryNoty
    const char* code;           // KodKontaWinien / KodKontaMa
    const char* amount;         // KwotaWinien / KwotaMa
    const char* description;    // OpisZapisuWinien / OpisZapisuMa
    const char* caption;        // the warning of an empty description
    int fKonto, fKwota, fOpis;  // the review fields
    long long* sum;
  };
  Side sides[2] = {
      {q.fieldIndex("KONTO1"), "KodKontaWinien", "KwotaWinien", "OpisZapisuWinien",
       "Uwaga - brak opisu księgowania po stronie Winien !", rev.fieldIndex("KontoWN"), rev.fieldIndex("KwotaWN"),
       rev.fieldIndex("OpisWN"), &debitCents},
      {q.fieldIndex("KONTO2"), "KodKontaMa", "KwotaMa", "OpisZapisuMa", "Uwaga - brak opisu księgowania po stronie MA !",
       rev.fieldIndex("KontoMA"), rev.fieldIndex("KwotaMA"), rev.fieldIndex("OpisMA"), &creditCents},
  };
  const int cDowod = q.fieldIndex("DOWOD"), cData = q.fieldIndex("DATA"), cLp = q.fieldIndex("LP"),
            cOpis = q.fieldIndex("OPIS"), cKwota = q.fieldIndex("KWOTA"), cNr = q.fieldIndex("NRLPDATA"),
            cDatad = q.fieldIndex("DATAD");

  do {
    const std::string dowod(q.text(cDowod));
    const double kwota = q.asFloat(cKwota);
    DocNumber = dowod;
    if (std::fabs(kwota) <= 0.001) {
      prompts.warning("Uwaga - kwota zerowa !",
                      Lines({"Dowód księgowy : " + dowod, "Data dowodu    : " + std::string(q.text(cData)),
                             "Konto WN : " + std::string(q.text(sides[0].column)),
                             "Konto MA : " + std::string(q.text(sides[1].column)), "",
                             "Dane takie nie będą uwzględniane w pliku " + JpkKind, "", "- Zignoruj ten komunikat lub",
                             "- Zakończ pracę tego modułu", "- Odszukaj ten dowód",
                             "- Usuń pozycję lub wprowadź kwotę dekretu", "",
                             "- Ponownie uruchom funkcję generowania pliku " + JpkKind}));
      continue;
    }
    ++KontoZapisCount;
    const long long cents = Cents(kwota);
    const long long lp = q.asInteger(cLp), number = q.asInteger(cNr);
    rev.append();
    rev.setField(fGrupa, 3);
    rev.setField(fLp3, KontoZapisCount);
    rev.setField(fLp, lp);
    rev.setField(fNr, number);
    rev.setField(fDowod, dowod);
    rev.setField(fData, std::string(q.text(cData)));

    out.line("<KontoZapis typ=\"G\">");
    out.line("  <LpZapisu>", std::to_string(lp), "</LpZapisu>");
    out.line("  <NrZapisu>", std::to_string(number), "</NrZapisu>");
    for (Side& s : sides) {
      const std::string_view account = q.text(s.column);
      if (account.empty()) {
        // An absent side: the schema's default account "null", no amount.
        out.put("  <").put(s.code).put("></").put(s.code).put(">").endLine();
        out.put("  <").put(s.amount).put(">0</").put(s.amount).put(">").endLine();
        out.put("  <").put(s.description).put(">null</").put(s.description).put(">").endLine();
        rev.setField(s.fKwota, 0.0);
        continue;
      }
      std::string description = Cleaned(q.text(cOpis));
      if (Blank(description)) {
        description = "BRAK";
        const std::string element = s.description;
        prompts.warning(s.caption,
                        Lines({"Dowód księgowy : " + dowod, "Data dowodu    : " + std::string(q.text(cDatad)), "",
                               "Brak opisu pozycji dowodu", "co generuje błąd podczas weryfikowania pliku " + JpkKind,
                               "Program wstawi w polu " + element + " - \"BRAK\"", "", "- Zakończ pracę tego modułu",
                               "- Odszukaj ten dowód i odksięguj ", "- Uzupełnij brakujący opis pozycji dokumentu.", "",
                               "- Ponownie uruchom funkcję generowania pliku " + JpkKind}));
      }
      *s.sum += cents;
      out.put("  <").put(s.code).put(">").putText(account).put("</").put(s.code).put(">").endLine();
      out.put("  <").put(s.amount).put(">").putNumber(FromCents(cents)).put("</").put(s.amount).put(">").endLine();
      out.put("  <").put(s.description).put(">").putText(description).put("</").put(s.description).put(">").endLine();
      rev.setField(s.fKonto, std::string(account));
      rev.setField(s.fKwota, FromCents(cents));
      rev.setField(s.fOpis, description);
    }
    out.line("</KontoZapis>");
    rev.post();
  } while (q.next());

  out.line("<KontoZapisCtrl>");
  out.line("  <LiczbaWierszyKontoZapisj>", std::to_string(KontoZapisCount), "</LiczbaWierszyKontoZapisj>");
  out.numberLine("  <SumaWinien>", FromCents(debitCents), "</SumaWinien>");
  out.numberLine("  <SumaMa>", FromCents(creditCents), "</SumaMa>");
  out.line("</KontoZapisCtrl>");
  SummaryBoxes[4] = FormatAmountGrouped(FromCents(debitCents));
  SummaryBoxes[5] = FormatAmountGrouped(FromCents(creditCents));
}
