// The JPK_KR writer: the audit file of the books for the run's period, written in one pass through the XML line
// writer from what JpkKrInput read: the trial balance's rows (Reja.db, ID order), the journal's documents and the
// posting lines in the file's order, each once; every element goes to the file when it is complete, so neither the
// file nor the year's lines are ever held. It returns the summary the window shows (counts, sums, the accounts'
// rows of the review).
//
// What the file must carry to pass the ministry's verification, and how gaps are met:
//   - every amount is written as Money (at the grosz, Money::ofAmount); the control sums add the amounts as
//     written, in whole grosze, so the file's own elements add up to them exactly at any size;
//   - every text goes through the line writer's escape; descriptive texts lose "&", double quotes and ";" first;
//   - a required text that is empty gets "BRAK" (an account name, a description, an operator code), each with
//     its warning where the user can mend the books; an address element left empty is warned about;
//   - the tax office, the NIP, the full name, the REGON and the address come from the company data: each one the
//     file goes without, or carries in a form the schema refuses (a tax-office code not in the ministry's list, a
//     REGON not of 9 or 14 digits), is named in the summary by the box where the user fills it
//     (JpkKrRequiredValues); an optional element of blanks (a street, a flat number) is left out as an empty one;
//   - a warning never stops the run; the file is put in place only when it was written whole, and the closing
//     message says which of four things happened: written, written without the company data the schema
//     requires (the boxes named), written without the books' data it requires (no ZOiS, no journal row or no
//     posting line), or not written (the error names the file).
#include "JpkKrWriter.h"

#include "DocumentGroups.h"

#include <charconv>
#include <cmath>

#include "JpkKrInput.h"
#include "JpkPrompts.h"
#include "Wfkproc.h"
#include "xml/linewriter.h"
#include "text/strings.h"

namespace {

// A descriptive value as the file carries it: without "&", double quotes and ";".
std::string Cleaned(std::string_view value) { return DropChars(value, "&", "\"", ";"); }

// The schema's texts are tokens of at least one character: a value of blanks only is as empty as "".
bool Blank(std::string_view value) { return value.find_first_not_of(" \t\r\n") == std::string_view::npos; }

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

// The XML declaration, the root element's opening and the header: the form, the purpose, the period and the
// tax office.
void WriteKrOpening(xml::XmlLineWriter& out, const JpkKrInput& in) {
  out.line(xml::XmlDeclaration);
  out.put("<JPK xmlns=\"").put(JpkKrSchema::Namespace).put("\" ").endLine();
  out.put("xmlns:etd=\"").put(JpkKrSchema::DefinitionsNamespace).put("\">").endLine();
  out.line("<Naglowek>");
  out.put("  <KodFormularza kodSystemowy=\"")
      .putText(in.systemCode)
      .put("\" wersjaSchemy=\"")
      .putText(in.schemaVersion)
      .put("\">")
      .putText(in.kind)
      .put("</KodFormularza>")
      .endLine();
  out.line("  <WariantFormularza>", std::to_string(in.variant), "</WariantFormularza>");
  out.line("  <CelZlozenia>", in.purpose, "</CelZlozenia>");
  out.line("  <DataWytworzeniaJPK>", in.createdStamp, "</DataWytworzeniaJPK>");
  out.line("  <DataOd>", in.dateFrom, "</DataOd>");
  out.line("  <DataDo>", in.dateTo, "</DataDo>");
  out.line("  <DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>");
  out.line("  <KodUrzedu>", in.company.taxOffice, "</KodUrzedu>");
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
void WriteKrSubject(xml::XmlLineWriter& out, const JpkKrInput& in, const JpkPrompts& prompts) {
  const JpkKrCompany& c = in.company;
  out.line("<Podmiot1>");
  out.line("<IdentyfikatorPodmiotu>");
  out.line("  <etd:NIP>", in.nipDigits, "</etd:NIP>");
  out.line("  <etd:PelnaNazwa>", Cleaned(c.name), "</etd:PelnaNazwa>");
  if (!Blank(c.regon)) out.line("  <etd:REGON>", c.regon, "</etd:REGON>");
  out.line("</IdentyfikatorPodmiotu>");
  out.line("<AdresPodmiotu>");
  out.line("  <etd:KodKraju>PL</etd:KodKraju>");
  const auto required = [&](const std::string& value, const char* element, const char* missing) {
    out.put("  <etd:").put(element).put(">").putText(value).put("</etd:").put(element).put(">").endLine();
    if (Blank(value)) WarnSubjectAddress(prompts, missing);
  };
  required(c.province, "Wojewodztwo", "Brak województwa w adresie Podmiotu ");
  required(c.district, "Powiat", "Brak powiatu w adresie Podmiotu ");
  required(c.commune, "Gmina", "Brak gminy w adresie Podmiotu ");
  // The optional elements are left out when they hold nothing but blanks, as when they are empty.
  if (!Blank(c.street)) out.line("  <etd:Ulica>", c.street, "</etd:Ulica>");
  if (!Blank(c.house)) out.line("  <etd:NrDomu>", c.house, "</etd:NrDomu>");
  else WarnSubjectAddress(prompts, "Brak numeru domu w adresie Podmiotu ");
  if (!Blank(c.flat)) out.line("  <etd:NrLokalu>", c.flat, "</etd:NrLokalu>");
  required(c.city, "Miejscowosc", "Brak miejscowości w adresie Podmiotu ");
  required(c.postCode, "KodPocztowy", "Brak kodu pocztowego w adresie Podmiotu ");
  required(c.postOffice, "Poczta", "Brak poczty w adresie Podmiotu ");
  out.line("</AdresPodmiotu>");
  out.line("</Podmiot1>");
}

// ---- ZOiS: one entry per analytic account of the trial balance ------------------------------------------------

// The elements of an entry's eight amounts, in the order of JpkKrAccountRow::amounts.
constexpr const char* ZoisAmountElements[8] = {"BilansOtwarciaWinien", "BilansOtwarciaMa", "ObrotyWinien", "ObrotyMa",
                                               "ObrotyWinienNarast",   "ObrotyMaNarast",   "SaldoWinien",  "SaldoMa"};

// The rows of the trial balance read so far for one account.
struct ZoisAccount {
  std::string key, name, type, category, categoryText;
  bool closed = false;  // its "B.Z." row was read
  Money amounts[8];     // B.O., MIESIĄC, B.Z. cumulative, B.Z. closing; debit and credit each
};

// What the section's accounts share: the file, the synthetic names the categories take, the summary.
struct ZoisWriter {
  const JpkKrInput& in;
  xml::XmlLineWriter& out;
  const JpkPrompts& prompts;
  JpkSummary& summary;

  void warnName(const std::string& key, const std::string& name) const;
  void takeAmounts(ZoisAccount& a, const db::ForwardQuery& reja) const;
  void classify(ZoisAccount& a) const;
  void warnSynthetic(const ZoisAccount& a, bool known) const;
  void flush(ZoisAccount& a);
  void writeEntry(const JpkKrAccountRow& a);
};

void ZoisWriter::warnName(const std::string& key, const std::string& name) const {
  prompts.warning(
      "Uwaga - brak nazwy konta ANALITYCZNEGO !",
      text::messageLines({"Nazwa konta : " + name + " błędna dla konta : " + key, "", "- Zakończ pracę tego modułu",
                          "- Plan kont", "- Uzupełnij brakującą nazwę konta ANALITYCZNEGO.", "",
                          "- Ponownie uruchom funkcję generowania pliku " + in.kind}));
}

// The amounts of one trial-balance row by its mark; the "B.Z." row closes the account and classifies it.
void ZoisWriter::takeAmounts(ZoisAccount& a, const db::ForwardQuery& reja) const {
  const std::string_view mark = reja.text(2);
  if (mark == "B.O.") {
    a.amounts[0] = Money::ofAmount(reja.asFloat(3));
    a.amounts[1] = Money::ofAmount(reja.asFloat(4));
  } else if (mark == "MIESIĄC") {
    a.amounts[2] = Money::ofAmount(reja.asFloat(3));
    a.amounts[3] = Money::ofAmount(reja.asFloat(4));
  } else if (mark == "B.Z.") {
    a.amounts[4] = Money::ofAmount(reja.asFloat(3));
    a.amounts[5] = Money::ofAmount(reja.asFloat(4));
    a.amounts[6] = Money::ofAmount(reja.asFloat(5));
    a.amounts[7] = Money::ofAmount(reja.asFloat(6));
    if (!a.closed && a.key.size() > 3) classify(a);
    a.closed = true;
  }
}

// The account's type and category; a category without a named synthetic account is "KONTO SYNTETYCZNE".
void ZoisWriter::classify(ZoisAccount& a) const {
  a.type = JpkAccountType(a.key, in.receivablesPrefix, in.payablesPrefix);
  a.category = a.key.substr(0, 3);
  const auto found = in.syntheticNames.find(a.category);
  if (found != in.syntheticNames.end() && !Blank(Cleaned(found->second))) {
    a.categoryText = found->second;
    return;
  }
  a.categoryText = "KONTO SYNTETYCZNE";
  warnSynthetic(a, found != in.syntheticNames.end());
}

// The warning of a category whose synthetic account is `known` without a name, or missing.
void ZoisWriter::warnSynthetic(const ZoisAccount& a, bool known) const {
  const std::string& kind = in.kind;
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
    ++summary.zoisCount;
    JpkKrAccountRow row;
    row.key = a.key;
    row.name = Blank(Cleaned(a.name)) ? "BRAK" : a.name;
    row.type = a.type;
    row.category = a.category;
    row.categoryText = a.categoryText;
    row.classText = std::string(JpkClassText(a.key[0]));
    std::copy(std::begin(a.amounts), std::end(a.amounts), std::begin(row.amounts));
    summary.zoisDebit += a.amounts[4];
    summary.zoisCredit += a.amounts[5];
    writeEntry(row);
    summary.accounts.push_back(std::move(row));
  }
  a = ZoisAccount{};
}

void ZoisWriter::writeEntry(const JpkKrAccountRow& a) {
  out.line("<ZOiS typ=\"G\">");
  out.line("  <KodKonta>", a.key, "</KodKonta>");
  out.line("  <OpisKonta>", Cleaned(a.name), "</OpisKonta>");
  out.line("  <TypKonta>", Cleaned(a.type), "</TypKonta>");
  out.line("  <KodZespolu>", a.key.substr(0, 1), "</KodZespolu>");
  out.line("  <OpisZespolu>", Cleaned(a.classText), "</OpisZespolu>");
  out.line("  <KodKategorii>", a.category, "</KodKategorii>");
  out.line("  <OpisKategorii>", Cleaned(a.categoryText), "</OpisKategorii>");
  for (int i = 0; i < 8; ++i) {
    out.put("  <").put(ZoisAmountElements[i]).put(">").putMoney(a.amounts[i]);
    out.put("</").put(ZoisAmountElements[i]).put(">").endLine();
  }
  out.line("</ZOiS>");
}

void WriteZoisSection(xml::XmlLineWriter& out, JpkKrInput& in, const JpkPrompts& prompts, JpkSummary& summary) {
  ZoisWriter zois{in, out, prompts, summary};
  db::ForwardQuery& reja = in.trialBalance;
  if (!reja.isOpen()) reja.open();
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
}

// ---- Dziennik: one row per posted document of the period ---------------------------------------------------------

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

void WriteDziennikSection(xml::XmlLineWriter& out, const JpkKrInput& in, const JpkPrompts& prompts,
                          JpkSummary& summary) {
  for (const std::uint32_t k : in.journal) {
    const JpkKrDocument d = in.document(k);
    ++summary.journalCount;
    summary.docNumber.assign(d.dowod);
    const JpkKrJournalRow row = JpkKrJournalRowOf(d);
    if (row.blankDescription) WarnBlankOperation(prompts, std::string(d.dowod), std::string(d.datad), in.kind);
    summary.journalSum += row.amount;

    out.line("<Dziennik typ=\"G\">");
    out.put("  <LpZapisuDziennika>").putInteger(summary.journalCount).put("</LpZapisuDziennika>").endLine();
    out.put("  <NrZapisuDziennika>").putInteger(d.number).put("</NrZapisuDziennika>").endLine();
    out.line("  <OpisDziennika>Dziennik</OpisDziennika>");
    out.line("  <NrDowoduKsiegowego>", d.dowod, "</NrDowoduKsiegowego>");
    out.line("  <RodzajDowodu>", row.kind, "</RodzajDowodu>");
    out.line("  <DataOperacji>", row.operationDate, "</DataOperacji>");
    out.line("  <DataDowodu>", d.datad, "</DataDowodu>");
    out.line("  <DataKsiegowania>", d.datad, "</DataKsiegowania>");
    out.line("  <KodOperatora>", row.operator_, "</KodOperatora>");
    out.line("  <OpisOperacji>", row.description, "</OpisOperacji>");
    out.put("  <DziennikKwotaOperacji>").putMoney(row.amount).put("</DziennikKwotaOperacji>").endLine();
    out.line("</Dziennik>");
  }
  if (summary.journalCount == 0) return;
  out.line("<DziennikCtrl>");
  out.put("  <LiczbaWierszyDziennika>").putInteger(summary.journalCount).put("</LiczbaWierszyDziennika>").endLine();
  out.put("  <SumaKwotOperacji>").putMoney(summary.journalSum).put("</SumaKwotOperacji>").endLine();
  out.line("</DziennikCtrl>");
}

// ---- KontoZapis: one entry per posting line ------------------------------------------------------------------

// The elements of one side of a posting line and the warning of its empty description.
struct KontoZapisSide {
  const char* open;         // "  <KodKontaWinien>" ...
  const char* close;        // "</KodKontaWinien>\r\n  <KwotaWinien>" ...
  const char* afterAmount;  // "</KwotaWinien>\r\n  <OpisZapisuWinien>"
  const char* end;          // "</OpisZapisuWinien>\r\n"
  const char* absent;       // the three lines of an absent side
  const char* element;      // OpisZapisuWinien / OpisZapisuMa
  const char* caption;      // the warning of an empty description
};

constexpr KontoZapisSide KontoZapisSides[2] = {
    {"  <KodKontaWinien>", "</KodKontaWinien>\r\n  <KwotaWinien>", "</KwotaWinien>\r\n  <OpisZapisuWinien>",
     "</OpisZapisuWinien>\r\n",
     "  <KodKontaWinien></KodKontaWinien>\r\n  <KwotaWinien>0</KwotaWinien>\r\n"
     "  <OpisZapisuWinien>null</OpisZapisuWinien>\r\n",
     "OpisZapisuWinien", "Uwaga - brak opisu księgowania po stronie Winien !"},
    {"  <KodKontaMa>", "</KodKontaMa>\r\n  <KwotaMa>", "</KwotaMa>\r\n  <OpisZapisuMa>", "</OpisZapisuMa>\r\n",
     "  <KodKontaMa></KodKontaMa>\r\n  <KwotaMa>0</KwotaMa>\r\n  <OpisZapisuMa>null</OpisZapisuMa>\r\n", "OpisZapisuMa",
     "Uwaga - brak opisu księgowania po stronie MA !"},
};

// A posting line of no amount is left out of the file, with its warning.
void WarnZeroAmount(const JpkPrompts& prompts, const JpkKrLines& q, const std::string& kind) {
  prompts.warning(
      "Uwaga - kwota zerowa !",
      text::messageLines({"Dowód księgowy : " + std::string(q.dowod()), "Data dowodu    : " + std::string(q.data()),
                          "Konto WN : " + std::string(q.debitAccount()), "Konto MA : " + std::string(q.creditAccount()),
                          "", "Dane takie nie będą uwzględniane w pliku " + kind, "", "- Zignoruj ten komunikat lub",
                          "- Zakończ pracę tego modułu", "- Odszukaj ten dowód",
                          "- Usuń pozycję lub wprowadź kwotę dekretu", "",
                          "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

void WarnBlankDescription(const JpkPrompts& prompts, const KontoZapisSide& s, const JpkKrLines& q,
                          const std::string& kind) {
  const std::string element = s.element;
  prompts.warning(
      s.caption, text::messageLines(
                     {"Dowód księgowy : " + std::string(q.dowod()), "Data dowodu    : " + std::string(q.documentDate()),
                      "", "Brak opisu pozycji dowodu", "co generuje błąd podczas weryfikowania pliku " + kind,
                      "Program wstawi w polu " + element + " - \"BRAK\"", "", "- Zakończ pracę tego modułu",
                      "- Odszukaj ten dowód i odksięguj ", "- Uzupełnij brakujący opis pozycji dokumentu.", "",
                      "- Ponownie uruchom funkcję generowania pliku " + kind}));
}

void WriteKontoZapisSection(xml::XmlLineWriter& out, JpkKrInput& in, const JpkPrompts& prompts, JpkSummary& summary) {
  JpkKrLines& q = *in.lines;
  q.open();
  if (!q.next()) return;  // no posting line: no section
  summary.linesWritten = true;
  std::string cleaned;
  do {
    summary.docNumber.assign(q.dowod());
    const double kwota = q.amount();
    if (!JpkKrLineCounts(kwota)) {
      WarnZeroAmount(prompts, q, in.kind);
      continue;
    }
    ++summary.lineCount;
    const Money money = Money::ofAmount(kwota);
    out.put("<KontoZapis typ=\"G\">\r\n  <LpZapisu>").putInteger(q.lp());
    out.put("</LpZapisu>\r\n  <NrZapisu>").putInteger(q.number()).put("</NrZapisu>\r\n");
    const std::string_view accounts[2] = {q.debitAccount(), q.creditAccount()};
    bool blank = false;
    const std::string_view description = JpkKrLineDescription(q.description(), cleaned, blank);
    for (int side = 0; side < 2; ++side) {
      const KontoZapisSide& s = KontoZapisSides[side];
      if (accounts[side].empty()) {
        out.put(s.absent);
        continue;
      }
      (side == 0 ? summary.debitSum : summary.creditSum) += money;
      if (blank) WarnBlankDescription(prompts, s, q, in.kind);
      out.put(s.open).putText(accounts[side]).put(s.close).putMoney(money).put(s.afterAmount);
      out.putText(description).put(s.end);
    }
    out.line("</KontoZapis>");
  } while (q.next());
  out.line("<KontoZapisCtrl>");
  out.put("  <LiczbaWierszyKontoZapisj>").putInteger(summary.lineCount).put("</LiczbaWierszyKontoZapisj>").endLine();
  out.put("  <SumaWinien>").putMoney(summary.debitSum).put("</SumaWinien>").endLine();
  out.put("  <SumaMa>").putMoney(summary.creditSum).put("</SumaMa>").endLine();
  out.line("</KontoZapisCtrl>");
}

}  // namespace

// ---- the shared rules of a journal row and a posting line -------------------------------------------------------

JpkKrJournalRow JpkKrJournalRowOf(const JpkKrDocument& d) {
  JpkKrJournalRow r;
  const int group = DocumentGroupOrNone(d.dowod);
  r.kind = JpkDocumentKind(d.dowod);
  r.operationDate = group > 0 && group < 30 ? d.datar : d.datad;
  r.operator_ = Blank(d.dysp) ? std::string_view("BRAK") : d.dysp;
  r.description = Cleaned(d.tekst);
  if (Blank(r.description)) {
    r.description = "BRAK";
    r.blankDescription = true;
  }
  r.amount = Money::ofAmount(d.sumad);
  return r;
}

bool JpkKrLineCounts(double amount) { return std::fabs(amount) > 0.001; }

std::string_view JpkKrLineDescription(std::string_view opis, std::string& buffer, bool& blank) {
  std::string_view d = opis;
  if (opis.find_first_of("&\";") != std::string_view::npos) {
    buffer = Cleaned(opis);
    d = buffer;
  }
  blank = Blank(d);
  return blank ? std::string_view("BRAK") : d;
}

std::array<std::string, 6> JpkSummary::boxes() const {
  std::array<std::string, 6> b;
  b[0] = FormatAmountGrouped(zoisDebit.amount());
  b[1] = FormatAmountGrouped(zoisCredit.amount());
  if (journalCount > 0) {
    b[2] = std::to_string(journalCount);
    b[3] = FormatAmountGrouped(journalSum.amount());
  }
  if (linesWritten) {
    b[4] = FormatAmountGrouped(debitSum.amount());
    b[5] = FormatAmountGrouped(creditSum.amount());
  }
  return b;
}

RequiredValues JpkKrRequiredValues(const JpkKrInput& in) {
  namespace box = valueboxes;
  const JpkKrCompany& c = in.company;
  RequiredValues r;
  r.TaxOffice(c.taxOffice, box::CompanyVatOffice);
  r.Nip(in.nipDigits, box::CompanyNip);
  r.Text(Cleaned(c.name), box::CompanyName);
  r.OptionalRegon(c.regon, box::CompanyRegon);
  r.CompanyAddress({c.province, c.district, c.commune, c.house, c.city, c.postCode, c.postOffice});
  return r;
}

JpkSummary WriteJpkKr(xml::XmlLineWriter& out, JpkKrInput& in, const JpkPrompts& prompts) {
  JpkSummary summary;
  summary.required = JpkKrRequiredValues(in);
  WriteKrOpening(out, in);
  WriteKrSubject(out, in, prompts);
  WriteZoisSection(out, in, prompts, summary);
  WriteDziennikSection(out, in, prompts, summary);
  // The journal's control, and the posting lines, only after at least one journal row.
  if (summary.journalCount > 0 && in.lines) WriteKontoZapisSection(out, in, prompts, summary);
  out.line("</JPK>");
  return summary;
}
