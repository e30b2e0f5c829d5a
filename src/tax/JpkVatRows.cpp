// The rows pass of the JPK_VAT writer: one forward read of a year's register into both files. Every posted
// document of the pass's groups gives a SprzedazWiersz or a ZakupWiersz in the XML file, the CSV line of the same
// values and a review row of MemRejVAT; the pass adds up the output or input tax as written, in whole cents, and
// ends with the control of the pass when it is due. This is the writer's hot loop: a row costs the texts it
// reads and writes and nothing more (the layouts are constant tables, the amounts live on the stack).
#include "JpkVatRows.h"

#include <charconv>
#include <cmath>
#include <string>

#include "DocumentGroups.h"
#include "JpkPrompts.h"
#include "JpkRun.h"
#include "JpkVatRules.h"
#include "JpkVatRun.h"
#include "JpkVatText.h"
#include "PurchaseTypes.h"
#include "Wfkproc.h"
#include "xml/linewriter.h"
#include "db/forwardquery.h"
#include "db/stagedfile.h"
#include "text/encoding.h"
#include "text/strings.h"

namespace jpkvat {
namespace {

// The number of a contractor as NrKontrahenta / NrDostawcy carry it: without "-", blanks and ";".
std::string NumberField(std::string_view id) {
  std::string s = DropChars(id, "-", " ", ";");
  if (s.find_first_not_of("\t\r\n") == std::string::npos) return "BRAK";
  return s;
}

// The K_ element tags, "<tns:K_10>" and "</tns:K_10>" for 10..50.
struct KTags {
  std::string open[51], close[51];
  KTags() {
    for (int k = 10; k <= 50; ++k) {
      open[k] = "<tns:K_" + std::to_string(k) + ">";
      close[k] = "</tns:K_" + std::to_string(k) + ">";
    }
  }
};
const KTags& Tags() {
  static const KTags tags;
  return tags;
}

bool IsZero(double x) { return std::fabs(x) <= 0.001; }

// The value of one K_ element: the fixed text "0" or an amount at the grosz.
struct KValue {
  bool fixed = true;
  Money money;
  static KValue Amount(double x) { return {false, Money::ofAmount(x)}; }
  std::string Text() const { return fixed ? std::string("0") : money.xmlText(); }
  double Value() const { return money.amount(); }
};

// The columns of a register read, in the order of JpkVatRegisterColumns.
enum : int {
  cDowod,
  cDatad,
  cDatar,
  cTekst,
  cFakt,
  cSymbol,
  cKod,
  cZw,
  c00,
  cN03,
  cV03,
  cN07,
  cV07,
  cN22,
  cV22,
  cSpN,
  cSpV,
  cTyp,
  cWylN,
  cWylV,
  cOpzN,
  cOpzV
};

// The fields of the review table MemRejVAT a row fills, looked up once a read.
struct ReviewFields {
  int grupa, lp, lpZ, kod, typ, dowod, fakt, datad, datar, dataz, tekst, symbol, nip, nazwa, adres;
  int k[51] = {};  // K10..K39 and K43..K50
  explicit ReviewFields(const db::Dataset& rev)
      : grupa(rev.fieldIndex("Grupa")),
        lp(rev.fieldIndex("Lp")),
        lpZ(rev.fieldIndex("LpZ")),
        kod(rev.fieldIndex("Kodsprz")),
        typ(rev.fieldIndex("TypZak")),
        dowod(rev.fieldIndex("RDOWOD")),
        fakt(rev.fieldIndex("RFAKTZ")),
        datad(rev.fieldIndex("RDATAD")),
        datar(rev.fieldIndex("RDATAR")),
        dataz(rev.fieldIndex("RDATAZ")),
        tekst(rev.fieldIndex("RTEKST")),
        symbol(rev.fieldIndex("RSYMBOL")),
        nip(rev.fieldIndex("RNIP")),
        nazwa(rev.fieldIndex("RNAZWA")),
        adres(rev.fieldIndex("RADRES")) {
    for (int e = 10; e <= 50; ++e)
      if (e <= 39 || e >= 43) k[e] = rev.fieldIndex("K" + std::to_string(e));
  }
};

// An element as the line writer puts it: the opening tag with its indent and the closing tag.
struct Element {
  std::string_view open, close;
};

// How a pass writes its rows and its control. A row: the row number, the contractor's number, name and address,
// the invoice number and the document's date as elements, then a second date (the purchase's receipt; a sale has
// no element for it and its CSV field repeats the document's date), all in consecutive CSV fields from rowField,
// then the K_ elements firstK..lastK in the CSV fields from firstKField. The control: the row count and the tax
// sum in the CSV fields countField and countField + 1, and in the summary boxes box and box + 1.
struct PassLayout {
  std::string_view rowBegin, rowEnd;
  Element lp, number, name, address, invoice, issued, received;
  int rowField, firstK, lastK, firstKField;
  std::string_view controlBegin, controlEnd;
  Element count, tax;
  int countField, box;
};

constexpr PassLayout SalesPass{.rowBegin = "<tns:SprzedazWiersz>",
                               .rowEnd = "</tns:SprzedazWiersz>",
                               .lp = {"<tns:LpSprzedazy>", "</tns:LpSprzedazy>"},
                               .number = {"<tns:NrKontrahenta>", "</tns:NrKontrahenta>"},
                               .name = {"<tns:NazwaKontrahenta>", "</tns:NazwaKontrahenta>"},
                               .address = {"<tns:AdresKontrahenta>", "</tns:AdresKontrahenta>"},
                               .invoice = {"<tns:DowodSprzedazy>", "</tns:DowodSprzedazy>"},
                               .issued = {"<tns:DataWystawienia>", "</tns:DataWystawienia>"},
                               .received = {},
                               .rowField = 13,
                               .firstK = 10,
                               .lastK = 39,
                               .firstKField = 20,
                               .controlBegin = "<tns:SprzedazCtrl>",
                               .controlEnd = "</tns:SprzedazCtrl>",
                               .count = {"<tns:LiczbaWierszySprzedazy>", "</tns:LiczbaWierszySprzedazy>"},
                               .tax = {"<tns:PodatekNalezny>", "</tns:PodatekNalezny>"},
                               .countField = 50,
                               .box = 0};

constexpr PassLayout PurchasePass{.rowBegin = "<tns:ZakupWiersz>",
                                  .rowEnd = "</tns:ZakupWiersz>",
                                  .lp = {"<tns:LpZakupu>", "</tns:LpZakupu>"},
                                  .number = {"<tns:NrDostawcy>", "</tns:NrDostawcy>"},
                                  .name = {"<tns:NazwaDostawcy>", "</tns:NazwaDostawcy>"},
                                  .address = {"<tns:AdresDostawcy>", "</tns:AdresDostawcy>"},
                                  .invoice = {"<tns:DowodZakupu>", "</tns:DowodZakupu>"},
                                  .issued = {"<tns:DataZakupu>", "</tns:DataZakupu>"},
                                  .received = {"<tns:DataWplywu>", "</tns:DataWplywu>"},
                                  .rowField = 52,
                                  .firstK = 43,
                                  .lastK = 50,
                                  .firstKField = 59,
                                  .controlBegin = "<tns:ZakupCtrl>",
                                  .controlEnd = "</tns:ZakupCtrl>",
                                  .count = {"<tns:LiczbaWierszyZakupow>", "</tns:LiczbaWierszyZakupow>"},
                                  .tax = {"<tns:PodatekNaliczony>", "</tns:PodatekNaliczony>"},
                                  .countField = 67,
                                  .box = 2};

// The special transactions of a sale (Kodsprz, matched exactly): the element of the special net (DSPOZOSN)
// and the element of the special VAT (DSPOZOSV), 0 where the code has none, and how that VAT enters the output
// tax.
struct SpecialCode {
  std::string_view code;
  int net, vat, sign;
};
constexpr SpecialCode SpecialCodes[] = {
    {"WDT", 21, 0, 0},   {"EXP", 22, 0, 0},  {"WNT", 23, 24, 1},  {"IMT", 25, 26, 1}, {"IMP", 27, 28, 1},
    {"IMPa", 29, 30, 1}, {"SOOT", 31, 0, 0}, {"SOOU", 31, 0, 0},  {"WTT", 32, 33, 1}, {"DTUn", 34, 35, 1},
    {"SPIN", 0, 36, 1},  {"ZWRK", 0, 37, 1}, {"WNST", 0, 38, -1}, {"WNPS", 0, 39, -1}};

// What every row takes of its register row.
struct RegisterRow {
  std::string dowod, datad, datar, invoice;
  int group = 0;
};

// The amounts of a purchase as the register gives them.
struct PurchaseAmounts {
  std::string typeText;
  int type = 0;
  bool correction = false;  // a correction carries its VAT only
  double net = 0, vat = 0;
};

// ---- the warnings of a row ----------------------------------------------------------------------------------

std::string InvoiceNumberText(const RegisterRow& row) {
  return text::messageLines({"Błędny numer faktury : " + row.invoice, "Dowód księgowy : " + row.dowod,
                             "Data dowodu  : " + row.datad, "", MayBreak, "", "- Zakończ pracę tego modułu",
                             "- Odszukaj ten dowód", "- Zmień numer faktury ", Again});
}

std::string ProportionQuestionText(const RegisterRow& row, double proportion) {
  const bool ownDate = row.group == 22 || row.group == 23;
  return text::messageLines(
      {"Dowód księgowy : " + row.dowod, (ownDate ? "Data dowodu : " : "Data dowodu  : ") + row.datad,
       "Typ zakupu = 2, dla którego nie uwzględnia się ",
       "współczynnika proporcji = " + FormatAmountGrouped(proportion) + " % ", "", "Sprawdź poprawność wyliczenia VAT.",
       MayBreak, "", "Jeżeli te dane są poprawne to zignoruj ten komunikat lub", "- Zakończ pracę tego modułu",
       "- Odszukaj ten dowód", "- Zmień na Typ zakupu =1 ",
       "- Wprowadź kwotę netto aby dokonać ponownego wyliczenia VAT. ", Again, "", "Tak- wyświetlaj ten komunikat ",
       "Nie- pomiń dalsze wyświetlanie tego komunikatu"});
}

std::string PositiveCorrectionText(const RegisterRow& row, double vat) {
  return text::messageLines({"W polu 49 deklaracji VAT-7(17) należy wczytywać kwoty ujemne.", "",
                             "Dowód księgowy : " + row.dowod, "występuje kwota korekty = " + FormatAmountGrouped(vat),
                             "Nie zostanie ona przeniesiona do pliku " + Kind, "", "- Zakończ pracę tego modułu",
                             "- Odszukaj dowody z typem zakupu = 7", "- Popraw błędne zapisy w dowodach ",
                             " (wpisz kwoty ujemne podatku VAT).", "", Again});
}

// ---- the pass -------------------------------------------------------------------------------------------------

// One read of a register into both files, the review table and the write's sums and counts.
class RowPass {
 public:
  RowPass(JpkVatRun& vat, xml::XmlLineWriter& xml, db::StagedFile& csv, db::ForwardQuery& q, double proportion,
          const JpkPrompts& prompts)
      : vat_(vat),
        run_(vat.run()),
        rev_(run_.MemRejVAT),
        xml_(xml),
        csv_(csv),
        q_(q),
        proportion_(proportion),
        prompts_(prompts),
        sales_(run_.JpkSection == 1),
        layout_(sales_ ? SalesPass : PurchasePass),
        f_(run_.MemRejVAT) {}

  void Run();

 private:
  RegisterRow ReadRow();
  void WriteSalesRow(const RegisterRow& row);
  void WritePurchaseRow(const RegisterRow& row);
  // The row's first fields in the review table, with the invoice-number check.
  void BeginReview(const RegisterRow& row);
  // The contractor of the row: looked up, and shown in the review row as found.
  void TakeContractor(const std::string& datad);
  // The row's opening, its number, contractor, invoice and dates in both files; the CSV line goes on.
  CsvLine BeginRow(const RegisterRow& row);
  // The K_ elements, the row's closing, its CSV line and its review row.
  void EndRow(const KValue* k, CsvLine& line);
  void SalesAmounts(const std::string& code, KValue* k);
  void SpecialAmounts(const std::string& code, double spN, double spV, KValue* k);
  PurchaseAmounts ReadPurchaseAmounts(const RegisterRow& row);
  void PurchaseElements(const PurchaseAmounts& a, const RegisterRow& row, KValue* k);
  void Review(int e, double x) { rev_.setField(f_.k[e], x); }
  void WriteControl(Money taxSum);

  std::string Text(int c) const { return std::string(q_.text(c)); }
  double Amount(int c) const { return q_.asFloat(c); }

  JpkVatRun& vat_;
  JpkRun& run_;
  db::Dataset& rev_;
  xml::XmlLineWriter& xml_;
  db::StagedFile& csv_;
  db::ForwardQuery& q_;
  const double proportion_;
  const JpkPrompts& prompts_;
  const bool sales_;
  const PassLayout& layout_;
  const ReviewFields f_;
  Money taxWritten_;  // the pass's tax as written so far
};

void RowPass::Run() {
  vat_.JpkContractorYear.clear();
  double& taxSum = sales_ ? vat_.PodatekNaleznySum : vat_.PodatekNaliczonySum;
  taxWritten_ = Money::ofAmount(taxSum);
  while (q_.next()) {
    const RegisterRow row = ReadRow();
    if (sales_ && IsJpkVatSalesGroup(row.group)) WriteSalesRow(row);
    else if (!sales_ && IsJpkVatPurchaseGroup(row.group)) WritePurchaseRow(row);
  }
  taxSum = taxWritten_.amount();

  // 5: the control of the pass, after its last read and only when it wrote a row.
  const bool due = sales_ ? vat_.SprzedazCtrlDue : vat_.ZakupCtrlDue;
  if (due && run_.JpkRowCount > 0) WriteControl(taxWritten_);
  // 7: the contractor copy lives for one read.
  vat_.dxMemKlienci.Clear();
  vat_.JpkContractorYear.clear();
}

RegisterRow RowPass::ReadRow() {
  RegisterRow row{Text(cDowod), Text(cDatad), Text(cDatar), {}, 0};
  run_.DocNumber = row.dowod;
  run_.VatDate = row.datar;
  row.group = DocumentGroupOf(row.dowod);
  row.invoice = Text(cFakt);
  return row;
}

void RowPass::WriteSalesRow(const RegisterRow& row) {
  ++run_.JpkRowCount;
  const std::string code = Text(cKod);
  BeginReview(row);
  rev_.setField(f_.kod, code);
  CsvLine line = BeginRow(row);
  KValue k[40];
  SalesAmounts(code, k);
  EndRow(k, line);
}

void RowPass::WritePurchaseRow(const RegisterRow& row) {
  // 4.1: the amounts of the row.
  const PurchaseAmounts amounts = ReadPurchaseAmounts(row);
  // 4.2: a purchase without amounts in the register's four fields gives no row.
  if (IsZero(amounts.net + amounts.vat)) return;

  ++run_.JpkRowCount;
  BeginReview(row);
  rev_.setField(f_.typ, amounts.typeText);
  CsvLine line = BeginRow(row);
  KValue k[51];
  PurchaseElements(amounts, row, k);
  EndRow(k, line);
}

void RowPass::BeginReview(const RegisterRow& row) {
  rev_.append();
  rev_.setField(f_.grupa, run_.JpkSection);
  rev_.setField(sales_ ? f_.lp : f_.lpZ, run_.JpkRowCount);
  rev_.setField(f_.dowod, row.dowod);
  if (text::length(row.invoice) < 2) {
    rev_.setField(f_.fakt, "BŁĄD");
    prompts_.warning("Uwaga - błąd !", InvoiceNumberText(row));
  } else {
    rev_.setField(f_.fakt, row.invoice);
  }
  rev_.setField(f_.datad, row.datad);
  rev_.setField(f_.datar, row.datar);
  if (!sales_) rev_.setField(f_.dataz, row.datar);
  rev_.setField(f_.tekst, q_.text(cTekst));
}

void RowPass::TakeContractor(const std::string& datad) {
  run_.ContractorSymbol = Text(cSymbol);
  run_.SettlementYearText = datad.substr(0, 4);
  vat_.LookupJpkContractor(run_.ContractorSymbol, prompts_);
  rev_.setField(f_.symbol, run_.ContractorSymbol);
  rev_.setField(f_.nip, vat_.JpkContractorId);
  rev_.setField(f_.nazwa, vat_.JpkContractorName);
  rev_.setField(f_.adres, vat_.JpkContractorAddress);
}

CsvLine RowPass::BeginRow(const RegisterRow& row) {
  const PassLayout& l = layout_;
  const std::string lp = std::to_string(run_.JpkRowCount);
  xml_.line(l.rowBegin);
  xml_.line(l.lp.open, lp, l.lp.close);
  TakeContractor(row.datad);
  const std::string number = NumberField(vat_.JpkContractorId), name = Cleaned(vat_.JpkContractorName),
                    address = Cleaned(vat_.JpkContractorAddress), invoice = Cleaned(row.invoice);
  xml_.line(l.number.open, number, l.number.close);
  xml_.line(l.name.open, name, l.name.close);
  xml_.line(l.address.open, address, l.address.close);
  xml_.line(l.invoice.open, invoice, l.invoice.close);
  xml_.line(l.issued.open, row.datad, l.issued.close);
  const bool received = !l.received.open.empty();
  if (received) xml_.line(l.received.open, row.datar, l.received.close);
  CsvLine line;
  line.Set(l.rowField, lp);
  line.Set(l.rowField + 1, number);
  line.Set(l.rowField + 2, name);
  line.Set(l.rowField + 3, address);
  line.Set(l.rowField + 4, invoice);
  line.Set(l.rowField + 5, row.datad);
  line.Set(l.rowField + 6, received ? row.datar : row.datad);
  return line;
}

void RowPass::EndRow(const KValue* k, CsvLine& line) {
  const PassLayout& l = layout_;
  for (int e = l.firstK; e <= l.lastK; ++e) {
    const std::string value = k[e].Text();
    xml_.put(Tags().open[e]).put(value).put(Tags().close[e]).endLine();
    line.Set(l.firstKField + e - l.firstK, value);
  }
  xml_.line(l.rowEnd);
  line.WriteTo(csv_);
  rev_.post();
}

// The elements K_10..K_39 of a sale by its code (Kodsprz) and amounts.
void RowPass::SalesAmounts(const std::string& code, KValue* k) {
  const double spN = Amount(cSpN), spV = Amount(cSpV);
  // K_10: the exempt net.
  const double zw = Amount(cZw);
  k[10] = KValue::Amount(zw);
  if (!IsZero(zw)) Review(10, k[10].Value());
  // K_11, K_12: supplies outside the country.
  if ((code == "DPK" || code == "DPKa") && !IsZero(spN)) {
    k[11] = KValue::Amount(spN);
    Review(11, k[11].Value());
    if (code == "DPKa") {
      k[12] = KValue::Amount(spN);
      Review(12, k[12].Value());
    } else {
      Review(12, 0);
    }
  }
  // K_13, K_14: the 0% domestic supply, of which the refunds to travellers.
  if (code == "ZVP") {
    k[13] = k[14] = KValue::Amount(spN);
    Review(13, k[13].Value());
    Review(14, k[14].Value());
  } else {
    const double n00 = Amount(c00);
    k[13] = KValue::Amount(n00);
    if (!IsZero(n00)) {
      Review(13, k[13].Value());
      Review(14, 0);
    }
  }
  // K_15 .. K_20: the three rates, each with its VAT in the output tax.
  const std::pair<int, int> rates[3] = {{cN03, cV03}, {cN07, cV07}, {cN22, cV22}};
  for (int r = 0; r < 3; ++r) {
    const double net = Amount(rates[r].first), vat = Amount(rates[r].second);
    const int e = 15 + 2 * r;
    k[e] = KValue::Amount(net);
    k[e + 1] = KValue::Amount(vat);
    taxWritten_ += k[e + 1].money;
    if (!IsZero(net)) {
      Review(e, k[e].Value());
      Review(e + 1, k[e + 1].Value());
    }
  }
  SpecialAmounts(code, spN, spV, k);
}

// K_21 .. K_39: the special transactions, each by its exact code.
void RowPass::SpecialAmounts(const std::string& code, double spN, double spV, KValue* k) {
  for (const SpecialCode& s : SpecialCodes) {
    if (code != s.code) continue;
    if (s.net != 0) {
      k[s.net] = KValue::Amount(spN);
      Review(s.net, k[s.net].Value());
    }
    if (s.vat != 0) {
      k[s.vat] = KValue::Amount(spV);
      Review(s.vat, k[s.vat].Value());
      taxWritten_ += s.sign < 0 ? -k[s.vat].money : k[s.vat].money;
    }
    return;
  }
}

// The net and the VAT of a purchase: a correction its VAT only; otherwise both, the VAT of groups 20, 21 and 25
// (the purchases serving both kinds of sales) by the proportion. A purchase of type 2 under a proportion below
// 100 asks whether its VAT is right, until the user says not to ask again.
PurchaseAmounts RowPass::ReadPurchaseAmounts(const RegisterRow& row) {
  PurchaseAmounts a;
  a.typeText = Text(cTyp);
  if (!a.typeText.empty()) std::from_chars(a.typeText.data(), a.typeText.data() + a.typeText.size(), a.type);
  a.correction = IsCorrectionPurchaseType(a.typeText);
  if (a.correction) {
    a.vat = Amount(cWylV);
    return a;
  }
  a.net = Amount(cWylN) + Amount(cOpzN);
  const double wylV = Amount(cWylV), opzV = Amount(cOpzV);
  const int group = row.group;
  if (group == 20 || group == 21 || group == 25) a.vat = RoundAmount(-2, wylV + opzV * proportion_ / 100.0);
  else a.vat = RoundAmount(-2, wylV + opzV);
  if (vat_.CoefficientWarningOn && proportion_ < 100.0 && a.type == 2 && prompts_.question) {
    if (!prompts_.question("Uwaga !", ProportionQuestionText(row, proportion_))) vat_.CoefficientWarningOn = false;
  }
  return a;
}

// The elements K_43..K_50 of a purchase: fixed assets (groups 25 and on) or other purchases, or a correction by
// its type.
void RowPass::PurchaseElements(const PurchaseAmounts& a, const RegisterRow& row, KValue* k) {
  const auto written = [&](int e, double x, bool toTax) {
    k[e] = KValue::Amount(x);
    Review(e, k[e].Value());
    if (toTax) taxWritten_ += k[e].money;
  };
  if (!a.correction) {
    written(row.group >= 25 ? 43 : 45, a.net, false);
    written(row.group >= 25 ? 44 : 46, a.vat, true);
  } else if (a.type == 7) {
    if (a.vat <= 0) written(49, a.vat, true);
    else prompts_.warning("Uwaga - błąd !", PositiveCorrectionText(row, a.vat));
  } else if (a.vat > 0.001) {
    written(a.type == 5 ? 47 : a.type == 6 ? 48 : 50, a.vat, true);
  }
}

void RowPass::WriteControl(Money taxSum) {
  const PassLayout& l = layout_;
  const std::string count = std::to_string(run_.JpkRowCount);
  xml_.line(l.controlBegin);
  xml_.line(l.count.open, count, l.count.close);
  xml_.put(l.tax.open).putMoney(taxSum).put(l.tax.close).endLine();
  xml_.line(l.controlEnd);
  CsvLine line;
  line.Set(l.countField, count);
  line.Set(l.countField + 1, taxSum.xmlText());
  (sales_ ? vat_.SprzedazCount : vat_.ZakupCount) = run_.JpkRowCount;
  run_.SummaryBoxes[l.box] = count;
  run_.SummaryBoxes[l.box + 1] = FormatAmountGrouped(taxSum.amount());
  line.WriteTo(csv_);
}

}  // namespace
}  // namespace jpkvat

void WriteJpkVatRows(JpkVatRun& vat, xml::XmlLineWriter& xml, db::StagedFile& csv, db::ForwardQuery& q,
                     double proportion, const JpkPrompts& prompts) {
  jpkvat::RowPass(vat, xml, csv, q, proportion, prompts).Run();
}
