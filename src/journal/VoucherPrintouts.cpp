// The accounting vouchers: the menu by group, the checks of a one-line KP or KW, the proposed number, the values
// of a print, the value handler and the six templates.
#include "VoucherPrintouts.h"
#include "text/strings.h"

#include <array>
#include <cmath>

#include "PrintedCompany.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr double FontSize = 8;

// Builds the bracketed expression for a column of the voucher line source, so LineField("KWOTA")
// ends in ."KWOTA"]. This is a different path from bare names such as [KWOTA], which VoucherValue
// answers from the filled values.
std::string LineField(const char* field) { return "[" + std::string(VoucherLinesSource) + ".\"" + field + "\"]"; }

std::string AmountText(double x) { return FormatAmountGrouped(x) + " zł"; }

std::string InWords(double x) { return AmountInWords("PLN", 0, x); }

// ---- template pieces ----------------------------------------------------------------------------------------

void PageFooter(report::Report& r) { report::StandardPageFooter(r, BodyWidth, " Druk : [DataWydr]  [SystemPar]"); }

// All six templates start here, so a change to the page footer or the orientation reaches each of
// them.
report::Report NewVoucher(std::string name) {
  report::Report r(std::move(name), report::Orientation::Portrait);
  PageFooter(r);
  return r;
}

// A block of four lines of a party ("Sprzedawca : ", "Nabywca :", "Wystawca : ") from (x, y); returns its height.
double PartyBlock(report::Band& b, double x, double y, double w, const std::string& heading,
                  const std::array<std::string, 4>& lines) {
  b.text(x, y, w, 5, heading).size(9).makeBold();
  double top = y + 5;
  for (const std::string& line : lines) {
    b.text(x, top, w, 4.5, line).size(FontSize).makeBold();
    top += 4.5;
  }
  return top - y;
}

// PartyBlock makes the whole text bold, so each line first closes the bold for its label and opens
// it again for the value. VoucherValue has no branch of its own for these names and leaves them to
// report::CompanyVariable.
const std::array<std::string, 4> CompanyLines{"</b>Nazwa : <b>[NazwaUPar1]", "</b>Adres :  <b>[AdresUPar]",
                                              "</b>NIP/symbol :  <b>[NipUPar]", "</b>Konto bank.:  <b>[RachUPar]"};

// Column heads of a table: bold, centred, framed, shaded.
void Head(report::Band& b, double x, double y, double w, double h, const std::string& text) {
  b.text(x, y, w, h, text).size(FontSize).makeBold().center().box().shade();
}

// Framed signature boxes side by side, captions at their tops.
void SignatureBoxes(report::Band& b, double y, double h, const std::vector<std::string>& captions) {
  // The boxes share the full body width equally: six captions give about 31.7 mm each, three give
  // about 63.3 mm. A longer list narrows every box, and the captions wrap inside it.
  const double w = BodyWidth / static_cast<double>(captions.size());
  double x = 0;
  for (const std::string& c : captions) {
    b.text(x, y, w, h, c).size(7).center().wrap().box();
    x += w;
  }
}

// The amount in words: " Słownie :" and the words beside it.
void InWordsLine(report::Band& b, double y) {
  // [Slownie] is answered for the note and the cash vouchers but not for the posting order, so
  // this line belongs in those templates alone.
  b.text(0, y, 22, 5, " Słownie :").size(FontSize);
  b.text(22, y, BodyWidth - 22, 5, "[Slownie]").size(FontSize).makeBold();
}

// One copy of the one-line KP or KW from y; returns its height.
double OneLineCopy(report::Band& b, double y, const std::string& mark) {
  // All offsets are relative to y, so that the same code can draw the original and the copy in one
  // band.
  b.text(BodyWidth - 50, y, 50, 5, mark).size(FontSize).right();
  PartyBlock(b, 0, y, 120, "Wystawca : ", CompanyLines);
  // The text behind [FAKTURA] brings its own bold tags from FillVoucher: it closes the bold opened
  // here for the words and opens it again for the number.
  b.text(0, y + 25, BodyWidth, 7, "<b>[FAKTURA]</b>                    Data wystawienia <b>" + LineField("DATA"))
      .size(11);
  Head(b, 0, y + 33, 35, 6, "[KasaPar]");
  Head(b, 35, y + 33, 35, 6, "[KontoPar]");
  Head(b, 70, y + 33, BodyWidth - 70, 6, "Treść");
  // [KWOTA], [KONTO] and [OPIS] are the values of the one chosen line. VoucherValue answers them
  // only for VoucherCode::OneLine, so these cells would stay unanswered in a template with another
  // code.
  b.text(0, y + 39, 35, 7, "[KWOTA] ").size(9).amount().box();
  b.text(35, y + 39, 35, 7, " [KONTO]").size(9).box();
  b.text(70, y + 39, BodyWidth - 70, 7, " [OPIS]").size(FontSize).box();
  b.text(0, y + 48, BodyWidth, 6, "[NAZWAFPAR1]").size(9).makeBold();
  b.text(0, y + 54, 100, 6, "</b>Razem : <b>[DOZAPLATY] ").size(10).makeBold();
  InWordsLine(b, y + 60);
  // The boxes start at 67 and are 16 high, which gives the returned 83. Change the return value
  // with them, because frxRepDow112_KP_KW places the cutting line and the second copy by it.
  SignatureBoxes(b, y + 67, 16,
                 {"Wystawił", "Sprawdził", "Zatwiedził", "Rap. kasowy  nr", "Kwotę  powyższą  otrzymałem",
                  "Podpis ODBIERAJĄCEGO   "});
  return 83;
}

// The KP or KW of the whole document: the heading, one row per line with the amount, the account of `account`
// and the description, the total and the boxes.
report::Report WholeDocumentVoucher(const std::string& name, const std::string& title, const char* account,
                                    const std::string& signature) {
  // The caller passes the column of the account opposite the cash account: KONTO2 (MA) for a KP,
  // KONTO1 (WN) for a KW. It has to match the [KontoPar] heading, which FillVoucher sets to "MA
  // Konto" or "WN Konto".
  report::Report r = NewVoucher(name);
  report::Band& t = r.title(44);
  t.text(BodyWidth - 50, 0, 50, 5, "ORYGINAŁ  ").size(FontSize).right();
  PartyBlock(t, 0, 0, 120, "Wystawca : ", CompanyLines);
  t.text(0, 25, BodyWidth, 7, title + "                    Data wystawienia <b>" + LineField("DATA")).size(11);
  t.text(0, 33, BodyWidth, 6, "[NAZWAFPAR1]").size(9).makeBold();
  report::DataBand& d = r.data(VoucherLinesSource);
  report::Band& h = d.addHeader(6, true);
  // The heads and the row cells below repeat the same positions and widths, 35 + 35 + 120 = 190.
  // Change both together or the frames no longer line up.
  Head(h, 0, 0, 35, 6, "[KasaPar]");
  Head(h, 35, 0, 35, 6, "[KontoPar]");
  Head(h, 70, 0, BodyWidth - 70, 6, "Treść");
  report::Band& row = d.addRow(6);
  row.text(0, 0, 35, 6, LineField("KWOTA") + " ").size(FontSize).amount().box();
  row.text(35, 0, 35, 6, " " + LineField(account)).size(FontSize).box();
  row.text(70, 0, BodyWidth - 70, 6, " " + LineField("OPIS")).size(FontSize).box();
  report::Band& s = r.summary(36);
  // The total is the text FillVoucher made from the document's WN or MA total; the report does not
  // add up the printed rows.
  s.text(0, 2, 100, 6, "</b>Razem : <b>[DOZAPLATY] ").size(10).makeBold();
  InWordsLine(s, 9);
  SignatureBoxes(s, 17, 16,
                 {"Wystawił", "Sprawdził", signature, "Zatwiedził", "Rap. kasowy  nr", "Kwotę  powyższą  otrzymałem"});
  return r;
}

// The posting order's head and line table; the end differs between no. 1 and no. 2.
report::Report PostingOrder(const std::string& name) {
  // [Tekstdowodu], [RazemWN] and [RazemMA] used below are answered by VoucherValue only for
  // VoucherCode::PK, so this layout works with that code alone.
  report::Report r = NewVoucher(name);
  report::Band& t = r.title(36);
  t.text(0, 0, 130, 5, " [NazwaUPar1]").size(10).makeBold();
  t.text(0, 5, 130, 4.5, " [AdresUPar]").size(FontSize);
  t.text(0, 9.5, 130, 4.5, " NIP : [NIPUPar]").size(FontSize);
  t.text(0, 14, 130, 4.5, "[MiastoWDR]").size(FontSize);
  t.text(0, 20, BodyWidth, 7, "PK Nr " + LineField("DOWOD") + "     </b>z dnia <b>" + LineField("DATA"))
      .size(12)
      .makeBold()
      .center();
  t.text(0, 28, BodyWidth, 7, "Opis: [Tekstdowodu]").size(9).wrap(true);
  report::DataBand& d = r.data(VoucherLinesSource);
  report::Band& h = d.addHeader(6, true);
  // The five columns are 12 + 96 + 28 + 28 + 26 = 190 wide. The row cells repeat these positions,
  // and the footer puts the WN and MA totals under the two account columns at 108 and 136.
  Head(h, 0, 0, 12, 6, "Lp.");
  Head(h, 12, 0, 96, 6, "Opis zdarzenia");
  Head(h, 108, 0, 28, 6, "Konto WN");
  Head(h, 136, 0, 28, 6, "Konto MA");
  Head(h, 164, 0, 26, 6, "Kwota");
  report::Band& row = d.addRow(5.5);
  row.text(0, 0, 12, 5.5, LineField("LP")).size(FontSize).center().box();
  row.text(12, 0, 96, 5.5, LineField("OPIS")).size(FontSize).box();
  row.text(108, 0, 28, 5.5, LineField("KONTO1")).size(FontSize).box();
  row.text(136, 0, 28, 5.5, LineField("KONTO2")).size(FontSize).box();
  row.text(164, 0, 26, 5.5, LineField("KWOTA")).size(FontSize).amount().box();
  report::Band& f = d.addFooter(6);
  f.text(0, 0, 108, 6, "RAZEM : ").size(9).makeBold().right();
  f.text(108, 0, 28, 6, "[RazemWN]").size(9).makeBold().amount().box();
  f.text(136, 0, 28, 6, "[RazemMA]").size(9).makeBold().amount().box();
  return r;
}

// A signature line `w` wide with its caption centred under it.
void SignatureLine(report::Band& b, double x, double y, double w, const std::string& caption) {
  b.line(x, y, x + w, y, 0.1);
  b.text(x, y + 1, w, 5, caption).size(FontSize).center();
}

// "dnia <date>  podpis ......" of the approval block.
void DatedSignature(report::Band& b, double y) {
  // The date is printed from the line's DATA field, the same one the title of the posting order
  // shows; the dots leave room for a signature by hand.
  b.text(
       0, y, BodyWidth, 5,
       "</b>dnia  <b>" + LineField("DATA") + "</b>        podpis ....................................................")
      .size(FontSize);
}

}  // namespace

// ---- the print button and its menu --------------------------------------------------------------------------

bool VoucherMenuDropsDown(int group) { return (group >= 20 && group <= 27) || group == 40 || group == 60; }

// Starts from the previous state of the menu and changes just the items its rules name. Group 27
// switches pk2 on, group 70 switches it off, and a group without a rule returns `before`
// untouched. kp and kw are switched on for group 60 and are not switched off here.
VoucherMenuItems AdjustVoucherMenu(int group, VoucherMenuItems before) {
  VoucherMenuItems items = before;
  if ((group >= 20 && group <= 27) || group == 40 || group == 60 || group == 80) items.pk2 = true;
  if (group == 70) items.pk2 = false;
  if (group == 60) items.kp = items.kw = true;
  return items;
}

// ---- KP and KW ----------------------------------------------------------------------------------------------

Notice VoucherVariantQuestion(VoucherChoice choice) {
  // The two texts offer the same answers and differ only in the spaces around the dashes. Any
  // choice other than KW gets the second one.
  const char* options = choice == VoucherChoice::KW ? "<TAK>-drukuj wybraną pozycję     <NIE>-drukuj wszystko"
                                                    : "<TAK> - drukuj wybraną pozycję     <NIE> - drukuj wszystko";
  return {Notice::Kind::Warning, "Uwaga !",
          std::string("Możliwość drukowania w dwóch wariantach.") + text::CR + text::CR + options};
}

// Checks that the chosen line can be printed as a one-line voucher and returns the notice to show,
// or nothing when it can. A KP needs the cash account on the WN side (konto1) and a KW on the MA
// side (konto2); the other side must hold an account, whose name the voucher prints. Any choice
// other than KP is checked as a KW.
std::optional<Notice> VoucherLineRefusal(VoucherChoice choice, const std::string& konto1, const std::string& konto2,
                                         const std::string& cashPrefix) {
  const bool kp = choice == VoucherChoice::KP;
  const std::string& cash = kp ? konto1 : konto2;
  const std::string& other = kp ? konto2 : konto1;
  const char* pair =
      kp ? "tj. konto kasy po WN / konto rozrachunkowe po MA." : "tj. konto rozrachunkowe po WN / konto kasy po MA.";
  const std::string twoSided = "W celu uzyskania nazwy konta rozrachunkowego zapis księgowy musi być dwustronny";
  // The account must begin with the configured prefix: with "100", the account "100-01" passes,
  // while "10" or "201" is refused. An empty prefix matches every account. This test comes first,
  // so a line that fails both gets the cash notice.
  if (cash.compare(0, cashPrefix.size(), cashPrefix) != 0) {
    return Notice{Notice::Kind::Information, "Uwaga !",
                  "Program szuka konta kasowego z ustawień programu : " + cashPrefix + text::CR +
                      (kp ? "Konto \"KASA\" musi być zaksięgowane po stronie WN w dokumentach KP"
                          : "Konto \"KASA\" musi być zaksięgowane po stronie MA w dokumentach KW") +
                      text::CR +
                      (kp ? "Ustaw się na zapisie, w którym istnieje zapis konta kasowego i ponów drukowanie KP."
                          : "Ustaw się na zapisie, w którym istnieje zapis konta kasowego i ponów drukowanie KW.") +
                      text::CR + twoSided + text::CR + pair};
  }
  // The cash side is right but the entry is one-sided, so there is no counter-account to name as
  // payer or receiver.
  if (other.empty()) {
    return Notice{Notice::Kind::Information, "Uwaga !",
                  std::string(kp ? "Brak zapisu po stronie MA." : "Brak zapisu po stronie WN.") + text::CR + twoSided +
                      text::CR + pair};
  }
  return std::nullopt;
}

// Joins a five-character piece of the document number, taken at position 6, to the year text with
// a slash. The year text is used as given, so an empty one leaves a trailing slash.
std::string ProposedVoucherNumber(const std::string& docNumber, const std::string& yearText) {
  return text::mid(docNumber, 6, 5) + "/" + yearText;
}

// As in the prompt below, every choice other than KW is worded as KP.
std::string VoucherNumberCaption(VoucherChoice choice) { return choice == VoucherChoice::KW ? "Numer KW" : "Numer KP"; }

std::string VoucherNumberPrompt(VoucherChoice choice) {
  return choice == VoucherChoice::KW ? "Wpisz numer KW" : "Wpisz numer KP";
}

// ---- the values ---------------------------------------------------------------------------------------------

VoucherPlan FillVoucher(const VoucherInput& in, VoucherValues before) {
  // Fills the values for one print and picks the code that VoucherTemplate and VoucherValue go by.
  // `v` refers into the plan, so what is written to it is returned with the plan.
  VoucherPlan plan;
  VoucherValues& v = plan.values;
  // The values start from the previous ones, and each branch overwrites just its own fields. A
  // field a branch does not set keeps its old content: a KP, for instance, leaves the partner's
  // address and bank account as they were.
  v = std::move(before);
  v.yearBox = in.yearBox;
  switch (in.choice) {
    case VoucherChoice::PK1:
    case VoucherChoice::PK2:
      v.partnerName = in.contractorName;
      v.partnerAddress = in.contractorAddress;
      v.partnerBankAccount = in.contractorBankAccount;
      // In group 70 both PK choices give the accounting note, and pkLayout is not set. In other
      // groups they give the posting order, and the choice decides its layout.
      if (in.group == 70) {
        v.numberText = in.invoiceNumber;
        v.amountText = AmountText(in.grossTotal);
        // Half a grosz of tolerance absorbs floating-point noise: 100.00 against 100.01 raises the
        // notice, a difference of 0.001 does not. The notice does not stop the filling; the plan
        // is completed all the same.
        if (std::fabs(in.grossTotal - in.docTotal) > 0.005)
          plan.notice = Notice{Notice::Kind::Information, "Uwaga !", "Suma dowodu inna niż kwota sprzedaży."};
        // Zero counts as a refund here, together with negative totals. The amount keeps its sign
        // when it is passed on to the figures and the words.
        v.payOrRefund = in.grossTotal <= 0 ? " Do zwrotu :" : " Do zapłaty :";
        v.amountInWords = InWords(in.grossTotal);
        v.remarks = in.headerText;
        v.paidText = "ZAPŁACONO GOTÓWKA";
        plan.code = VoucherCode::Note;
      } else {
        v.description = in.headerText;
        v.wnTotal = in.wnTotal;
        v.maTotal = in.maTotal;
        plan.code = VoucherCode::PK;
        plan.pkLayout = in.choice == VoucherChoice::PK2 ? 2 : 1;
      }
      break;
    case VoucherChoice::KP:
    case VoucherChoice::KW: {
      const bool kp = in.choice == VoucherChoice::KP;
      // A receipt debits cash and a payment credits it, so the two column headings swap sides.
      // They are printed through [KasaPar] and [KontoPar].
      v.cashSide = kp ? "WN Kasa" : "MA Kasa";
      v.accountSide = kp ? "MA Konto" : "WN Konto";
      // The partner is the name of the account opposite cash: MA for a KP, WN for a KW. The label
      // is part of the value, with tags that keep it plain inside the bold text of the template.
      v.partnerName = kp ? "</b> Od kogo : <b>" + in.maAccountName : "</b> Komu : <b>" + in.wnAccountName;
      if (!in.wholeDocument) {
        v.numberText = kp ? "</b>Dowód wpłaty-pokwitowanie <b> KP nr " + in.voucherNumber + "</b>"
                          : "</b>Dowód wypłaty <b> KW nr " + in.voucherNumber + "</b>";
        // The account follows the same rule as the partner name: the side opposite cash, konto2
        // for a KP and konto1 for a KW.
        v.singleAccount = kp ? in.konto2 : in.konto1;
        v.singleAmount = in.kwota;
        v.description = in.opis;
        v.amountText = AmountText(in.kwota);
        v.amountInWords = InWords(in.kwota);
        plan.code = VoucherCode::OneLine;
      } else {
        // The total is taken from the side opposite cash, the same side whose accounts the rows of
        // the whole-document voucher list.
        const double total = kp ? in.maTotal : in.wnTotal;
        // Unlike the one-line text, this one leaves out the letters KP or KW, because the titles
        // of frxRepDow113_KP and frxRepDow114_KW already print them before [FAKTURA].
        v.numberText = kp ? "</b>Dowód wpłaty-pokwitowanie nr <b>" + in.voucherNumber + "</b>"
                          : "</b>Dowód wypłaty nr <b>" + in.voucherNumber + "</b>";
        v.amountText = AmountText(total);
        v.amountInWords = InWords(total);
        plan.code = kp ? VoucherCode::DocKP : VoucherCode::DocKW;
      }
      break;
    }
  }
  return plan;
}

// Answers a name met in a template, ignoring case. Company names are tried first and so win over a
// name listed below; then come the names common to all templates, then those tied to `code`. A
// name that belongs to another template gives no value: OPIS, for example, is answered for a
// one-line voucher but not for a posting order.
std::optional<report::Value> VoucherValue(std::string_view name, int code, const VoucherValues& v) {
  const auto is = [name](std::string_view n) { return text::equalNoCase(name, n); };
  // Every template.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  if (is("NAZWAFPAR1")) return report::Value(v.partnerName);
  if (is("ADRESFPAR")) return report::Value(v.partnerAddress);
  // This value, like the company variables, is read from the global qj when the name is asked for.
  // It is not among the values FillVoucher prepared, so a change of qj in between shows in the
  // print.
  if (is("NIPFirmyPar")) return report::Value(qj.DocReportText);
  if (is("KasaPar")) return report::Value(v.cashSide);
  if (is("KontoPar")) return report::Value(v.accountSide);
  // By template.
  const bool note = code == VoucherCode::Note;
  // These three codes share the number, the amount and the words with the note; the posting order
  // has none of the three.
  const bool cash = code == VoucherCode::OneLine || code == VoucherCode::DocKP || code == VoucherCode::DocKW;
  if (note || cash) {
    if (is("FAKTURA")) return report::Value(v.numberText);
    if (is("DOZAPLATY")) return report::Value(v.amountText);
    if (is("Slownie")) return report::Value(v.amountInWords);
  }
  if (note) {
    if (is("DATASPRZ")) return report::Value(std::string());
    if (is("RachFPar")) return report::Value(v.partnerBankAccount);
    if (is("ZAPLATAZWROT")) return report::Value(v.payOrRefund);
    if (is("ZAPLACONO")) return report::Value(v.paidText);
    if (is("TEKSTUWAGI")) return report::Value(v.remarks);
  }
  if (code == VoucherCode::PK) {
    if (is("Tekstdowodu")) return report::Value(v.description);
    if (is("RazemWN")) return report::Value(v.wnTotal);
    if (is("RazemMA")) return report::Value(v.maTotal);
    if (is("RokW")) return report::Value(v.yearBox);
  }
  // Here the bare names mean the single line copied by FillVoucher. The templates that list all
  // lines read the columns through LineField instead.
  if (code == VoucherCode::OneLine) {
    if (is("KWOTA")) return report::Value(v.singleAmount);
    if (is("KONTO")) return report::Value(v.singleAccount);
    if (is("OPIS")) return report::Value(v.description);
  }
  return std::nullopt;
}

// ---- the templates ------------------------------------------------------------------------------------------

report::Report frxRepDow110NotySprz() {
  report::Report r = NewVoucher("Nota księgowa");
  report::Band& t = r.title(82);
  t.text(0, 0, 60, 26, "Pieczęć").size(7).center().box();
  // Moves the caption of the stamp box to its bottom edge. It changes the text added last, so it
  // must stay directly after that call; a text added in between would be changed instead.
  t.texts.back().valign = report::VAlign::Bottom;
  Head(t, 120, 0, 70, 5, "  Data  i miejsce wystawienia");
  t.text(120, 5, 70, 6, LineField("DATA") + "  [MiastoWDR]").size(9).center().box();
  Head(t, 120, 13, 70, 5, "  Data  sprzedaży-wykonania usługi");
  t.text(120, 18, 70, 6, LineField("DATA")).size(9).center().box();
  t.text(0, 31, BodyWidth, 8, "NOTA KSIĘGOWA").size(14).makeBold().center();
  t.text(0, 39, BodyWidth, 6, "</b>Nr <b>[FAKTURA]").size(11).makeBold().center();
  t.text(0, 45, BodyWidth, 5, "ORYGINAŁ / KOPIA").size(FontSize).center();
  // The two party blocks are 93 wide with a gap of 4, which fills the 190. They start at 54 and
  // are 23 high, so they end at 77 within the title band of 82.
  PartyBlock(t, 0, 54, 93, "Sprzedawca : ", CompanyLines);
  PartyBlock(t, 97, 54, 93, "Nabywca :",
             {"</b>Nazwa : <b>[NAZWAFPAR1]", "</b>Adres  :  <b>[ADRESFPAR]", "</b>NIP/symbol :  <b>[NIPFirmyPar]",
              "</b>Konto bank.:  <b>[RachFPar]"});
  report::DataBand& d = r.data(VoucherLinesSource);
  report::Band& h = d.addHeader(6, true);
  Head(h, 0, 0, 35, 6, "Obciążyliśmy");
  Head(h, 35, 0, 120, 6, "Treść");
  Head(h, 155, 0, 35, 6, "Uznaliśmy");
  report::Band& row = d.addRow(6);
  row.text(0, 0, 35, 6, LineField("KWOTA")).size(FontSize).amount().box();
  row.text(35, 0, 120, 6, " " + LineField("OPIS")).size(FontSize).box();
  // The credit column is framed but left empty: each line's amount is printed in the debit column,
  // and the footer sums that column alone.
  row.text(155, 0, 35, 6, "").size(FontSize).box();
  report::Band& f = d.addFooter(6);
  // The expression is written out because LineField would add its own brackets inside SUM. This
  // figure comes from the lines, while [DOZAPLATY] further down comes from the gross total, so the
  // two can differ.
  f.text(0, 0, 35, 6, "[SUM(" + std::string(VoucherLinesSource) + ".\"KWOTA\")]").size(9).makeBold().amount().box();
  f.text(35, 0, 120, 6, " Suma ").size(9).makeBold().box();
  report::Band& s = r.summary(70);
  s.text(0, 2, BodyWidth, 10, "</b>Uwagi : [TEKSTUWAGI]").size(FontSize).makeBold().wrap();
  s.text(0, 13, BodyWidth, 6, "[ZAPLATAZWROT] [DOZAPLATY]").size(10).makeBold();
  s.text(0, 19, BodyWidth, 5, "[ZAPLACONO]").size(9).makeBold();
  InWordsLine(s, 25);
  s.text(0, 32, BodyWidth, 5, "Prosimy  o  zgodne  z  nami  zaksięgowanie  w/w  pozycji.").size(FontSize);
  SignatureBoxes(s, 42, 22, {"Załączników  ", "Główny księgowy   ", "Dyrektor   "});
  return r;
}

report::Report frxRepDow111PK() {
  report::Report r = PostingOrder("Polecenie księgowania");
  // The signature line at 18 and its caption end at 24, inside the band of 26.
  report::Band& s = r.summary(26);
  SignatureLine(s, 0, 18, 60, "Wystawił");
  SignatureLine(s, 120, 18, BodyWidth - 120, "Podpis osoby uprawnionej");
  return r;
}

report::Report frxRepDow111PK2() {
  report::Report r = PostingOrder("Polecenie księgowania");
  // The longer layout shares the head and the table with frxRepDow111PK and differs in this
  // closing band, which adds the approval statements. The last captions end at 72 of its 76.
  report::Band& s = r.summary(76);
  s.text(0, 4, BodyWidth, 5, "Zakup celowy, oszczędny, zgodny z planem finansowym").size(9).makeBold();
  DatedSignature(s, 9);
  s.text(0, 18, BodyWidth, 5, " Sprawdzono pod względem merytorycznym").size(9).makeBold();
  DatedSignature(s, 23);
  s.text(0, 32, BodyWidth, 5, " Sprawdzono pod względem formalnym i rachunkowym").size(9).makeBold();
  DatedSignature(s, 37);
  s.text(0, 46, BodyWidth, 5, " Ujęto w księgach rachunkowych pod datą :  <b>" + LineField("DATA")).size(9);
  SignatureLine(s, 0, 66, 70, " Skarbnik");
  SignatureLine(s, 120, 66, BodyWidth - 120, "Prezes / Przewodniczący");
  return r;
}

report::Report frxRepDow112_KP_KW() {
  report::Report r = NewVoucher("Dowód kasowy");
  // One band holds both copies: the first takes 83, the cutting line lies at 88, and the second
  // runs from 93 to 176, which leaves 4 spare. If OneLineCopy grows by more than 2, the band must
  // grow too, because the height counts twice.
  report::Band& b = r.addBand(180);
  const double h = OneLineCopy(b, 0, "ORYGINAŁ  ");
  // The line along which the two copies are cut apart.
  b.line(0, h + 5, BodyWidth, h + 5, 0.1);
  OneLineCopy(b, h + 10, "KOPIA      ");
  return r;
}

report::Report frxRepDow113_KP() {
  return WholeDocumentVoucher("Dowód wpłaty", "<b> KP  [FAKTURA]</b>", "KONTO2", "Podpis kasjera  ");
}

report::Report frxRepDow114_KW() {
  return WholeDocumentVoucher("Dowód wypłaty", "<b> KW    [FAKTURA]</b>", "KONTO1", "Podpis ODBIERAJĄCEGO   ");
}

// Expects a plan from FillVoucher, since the names in the chosen template are answered according
// to the same code. pkLayout matters for the posting order alone.
report::Report VoucherTemplate(const VoucherPlan& plan) {
  switch (plan.code) {
    case VoucherCode::Note: return frxRepDow110NotySprz();
    case VoucherCode::PK: return plan.pkLayout == 2 ? frxRepDow111PK2() : frxRepDow111PK();
    case VoucherCode::OneLine: return frxRepDow112_KP_KW();
    case VoucherCode::DocKP: return frxRepDow113_KP();
    // DocKW is handled here, and so would be any code without a case of its own.
    default: return frxRepDow114_KW();
  }
}
