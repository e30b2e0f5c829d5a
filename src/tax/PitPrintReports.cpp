// The printouts of the monthly settlement of a partner's tax advance.
#include "PitPrintReports.h"

#include <string>

#include "PitPrint.h"

namespace {

constexpr double Width = 190;     // A4 upright within 10 mm margins
constexpr double RowH = 5.5;      // one row of boxes
constexpr double HeadingH = 5.5;  // a section's heading
constexpr double AmountW = 38;    // the value cell of an amount
// Half of 190 is 95 mm, so in a pair an amount's 38 mm cell leaves 57 mm for the label.
constexpr double HalfW = Width / 2;

// One box of the form: its number (0: none), its text, the print record's field (or an expression of its own in
// brackets) and whether it holds an amount.
struct Box {
  int no;
  std::string label;
  std::string field;
  // A box written as three values in braces is therefore an amount 38 mm wide; texts have to go
  // through Txt, or they would get the amount format.
  bool amount = true;
  double valueW = AmountW;
};
Box Txt(int no, std::string label, std::string field, double valueW) {
  return {no, std::move(label), std::move(field), false, valueW};
}

// The bands of the form, one per section; each section's band grows as its rows are added.
class Form {
 public:
  // Keeps a reference to the report, so the report must outlive the form. No band exists yet:
  // section() has to be called before any row is added.
  Form(report::Report& r, PitKind kind) : r_(r), source_(PitPrintSourceName(kind)) {}

  // Gives the report expression for a field of the print table, for example [frxDBWDR205T."NRMC"].
  // The report evaluates it when it prints; no value is read here.
  std::string field(const std::string& name) const { return "[" + source_ + ".\"" + name + "\"]"; }

  // A new section band; `newPage` starts the next page of the form with it.
  void section(const std::string& heading, bool newPage = false) {
    // The band starts at height 0 and grows with its rows. From here on rows go into this band,
    // and the earlier one can no longer be reached through the form.
    band_ = &r_.addBand(0, newPage);
    y_ = 0;
    // An empty heading opens a band without a title bar, whose first row starts at the very top.
    if (heading.empty()) return;
    // The bar takes 0.5 to 5.5 mm, and another half millimetre follows it, so the first row starts
    // at 6.0 mm. A section with one full row ends up 11.5 mm high.
    band_->text(0, y_ + 0.5, Width, HeadingH - 0.5, heading).size(8).makeBold().shade().box(0.2);
    y_ += HeadingH + 0.5;
    band_->height = y_;
  }
  // A sub-heading inside the section (a company, a rental source).
  void subheading(const std::string& text) {
    // The text occupies 0.2 to 4.2 mm below the current position; advancing by 4.3 keeps the next
    // row's border just clear of it.
    band_->text(0, y_ + 0.2, Width, 4, text).size(7.5).makeBold();
    advance(4.3);
  }
  // A box over the whole width.
  void full(const Box& b) {
    put(0, Width, b);
    advance(RowH);
  }
  // Two boxes side by side.
  void pair(const Box& left, const Box& right) {
    // Both boxes are placed at the same height, and the position moves on only once, after the
    // second.
    put(0, HalfW, left);
    put(HalfW, HalfW, right);
    advance(RowH);
  }
  // Free text over the width, `h` millimetres high.
  report::TextObject& line(const std::string& text, double h, double size) {
    // The text object is returned so that the caller can go on formatting it, as Title does with
    // center().
    report::TextObject& t = band_->text(0, y_, Width, h, text).size(size);
    advance(h);
    return t;
  }
  void gap(double h) { advance(h); }

 private:
  // Every row must end here: it moves the writing position and stretches the band by the same
  // amount. A row placed without it would be overprinted by the next one and stick out of the
  // band.
  void advance(double h) {
    y_ += h;
    band_->height = y_;
  }
  // Splits the width w into a label on the left and a value cell of valueW on the right. For the
  // right half of a pair (x = 95, w = 95, valueW = 38) the label runs from 95 to 152 mm and the
  // value from 152 to 190. valueW must therefore stay below w.
  void put(double x, double w, const Box& b) {
    // Number 0 prints the label alone, which serves unnumbered boxes and the continuation lines of
    // a two-line text.
    const std::string label = b.no > 0 ? std::to_string(b.no) + ". " + b.label : b.label;
    band_->text(x, y_, w - b.valueW, RowH, label).size(7).box(0.15);
    // A field of the print record, or an expression of its own (the window's variables).
    const std::string value = b.field.empty() || b.field[0] == '[' ? b.field : field(b.field);
    report::TextObject& v = band_->text(x + w - b.valueW, y_, b.valueW, RowH, value).size(8.5).box(0.15);
    if (b.amount) v.amount();
  }

  report::Report& r_;
  std::string source_;
  // Null until the first section(); each row method uses it without a check.
  report::Band* band_ = nullptr;
  double y_ = 0;
};

const char* FormName(PitKind kind) { return kind == PitKind::Pit5 ? "PIT-5" : "PIT-5L"; }

report::Report Base(PitKind kind, bool simplified) {
  report::Report r(std::string(FormName(kind)) + (simplified ? " uproszczony" : ""), report::Orientation::Portrait);
  const std::string rate = kind == PitKind::Pit5 ? "" : "(19%) ";
  // The simplified flat-rate footer has its page number two blanks after the rate, as the paper form.
  const std::string gap = kind == PitKind::Pit5L && simplified ? " " : "";
  // [Page#] and [TotalPages#] are left as they are for the report to fill in when it paginates;
  // they are not fields of the print record.
  report::StandardPageFooter(r, Width,
                             "<b>Miesięczne rozliczenie podatku " + rate + gap + "[Page#]</b>/[TotalPages#]  (1)");
  return r;
}

// The title, the month and year, and at the flat rate the rate.
void Title(Form& f, PitKind kind) {
  // Opens a band without a bar, because line() and full() need a band to write into.
  f.section("");
  f.line("<b>" + std::string(FormName(kind)) + "</b>", 7, 14);
  f.line("<b>FORMULARZ NA ZALICZKĘ MIESIĘCZNĄ NA PODATEK DOCHODOWY</b>", 7, 11).center();
  f.line(kind == PitKind::Pit5 ? "od dochodów opodatkowanych według skali podatkowej"
                               : "od dochodów z działalności gospodarczej opodatkowanych stawką liniową",
         5, 8)
      .center();
  // Printed for the flat rate only, which is also the only kind for which PitPrintVariable answers
  // to StawkaPit5LPar.
  if (kind == PitKind::Pit5L) f.line("Stawka podatku : <b>[StawkaPit5LPar] %</b>", 5, 9).center();
  f.gap(2);
  // The value joins two field expressions with plain text. Since it begins with a bracket, put()
  // passes it on unchanged, and March 2019 prints as "3 - 2019". The number 4 is part of the label
  // here, so the box itself has number 0.
  f.full(Txt(0, "4. Miesiąc-rok", f.field("NRMC") + " - " + f.field("ROK"), 40));
}

// Name, address and NIP come from the report variables that PitPrintVariable answers, already in
// brackets; the tax office is an ordinary field of the print record.
void Taxpayer(Form& f, const std::string& nameLabel, bool withNip) {
  f.section("DANE IDENTYFIKACYJNE PODATNIKA");
  f.full(Txt(0, nameLabel, "[NazwaUPar1]", 140));
  f.full(Txt(0, "Adres", "[AdresUPar]", 140));
  if (withNip) f.full(Txt(0, "Numer Identyfikacji Podatkowej płatnika", "[NIPUPar]", 60));
  f.full(Txt(0, "Urząd skarbowy, do którego składa się formularz", "AURZADSK", 120));
}

// Company k (1..4) of section A: boxes 2-10, 11-19, 20-28, 29-37.
void Company(Form& f, int k) {
  // Each company takes nine consecutive numbers. For k = 3, n is 2 + 9 × 2 = 20, and the last box,
  // n + 8, is 28. Adding a box would shift the numbers of the next company and run into the
  // sections after it.
  const int n = 2 + 9 * (k - 1);
  const std::string K = "K" + std::to_string(k);
  f.subheading("Spółka " + std::to_string(k));
  f.pair(Txt(n, "NIP spółki", K + "NIP", 38), Txt(n + 1, "REGON spółki", K + "REGON", 38));
  f.full(Txt(n + 2, "Pełna nazwa spółki", K + "NAZWA", 130));
  // The place needs 55 mm of the 95 mm half, which leaves 40 mm for its label.
  f.pair(Txt(n + 3, "Miejsce działalności", K + "MIEJSCE", 55), {n + 4, "Udział w %", K + "UDZIAL"});
  f.pair({n + 5, "Przychód", K + "PRZYCH"}, {n + 6, "Koszty uzyskania przychodu", K + "KOSZTY"});
  f.pair({n + 7, "Dochód", K + "DOCH"}, {n + 8, "Strata", K + "STRATA"});
}

// Prints blocks for companies 1 to count whether or not they hold data, so the form keeps its
// shape. The print record has fields for four companies, which is the upper limit for count.
void CompanyRows(Form& f, int count) {
  f.section("A. PRZYCHODY I KOSZTY Z UDZIAŁU W SPÓŁKACH");
  for (int k = 1; k <= count; ++k) {
    // Company 1 shares the band of the section heading; each later one gets a band of its own
    // without a bar, so no single band holds all the companies.
    if (k > 1) f.section("");
    Company(f, k);
  }
}

// ---- the progressive scale ----------------------------------------------------------------------------------

void RentalSource(Form& f, int m) {
  // Seven boxes per source: 69 to 75 for the first and 76 to 82 for the second, so that section D
  // can go on with 83. Any m other than 1 would be numbered from 76, and fields exist for sources
  // 1 and 2 only.
  const int n = m == 1 ? 69 : 76;
  const std::string M = "M" + std::to_string(m);
  f.subheading("Źródło " + std::to_string(m));
  f.full(Txt(n, "Źródło przychodu", M + "ZRODLO", 100));
  f.pair(Txt(n + 1, "Miejsce położenia", M + "MIEJSC", 50), {n + 2, "Udział w %", M + "PROC"});
  f.pair({n + 3, "Przychód", M + "PRZYCH"}, {n + 4, "Koszty uzyskania przychodu", M + "KOSZT"});
  f.pair({n + 5, "Dochód", M + "DOCH"}, {n + 6, "Strata", M + "STRATA"});
}

// Boxes 69 to 106, for the progressive scale only: the rental, deduction and exemption fields used
// here are left out of the flat-rate print record. Only the first section asks for a new page; the
// others follow in the flow.
void Pit5Page2(Form& f) {
  f.section("C. NAJEM, PODNAJEM, DZIERŻAWA I INNE UMOWY O PODOBNYM CHARAKTERZE", true);
  RentalSource(f, 1);
  RentalSource(f, 2);
  f.section("D. PRZYCHODY, KOSZTY, DOCHÓD, STRATA OD POCZĄTKU ROKU");
  f.subheading("Pozarolnicza działalność gospodarcza");
  f.pair({83, "Przychód", "C19PRZYCH"}, {84, "Koszty", "C20KOSZTY"});
  f.pair({85, "Dochód", "C21DOCHOD"}, {86, "Strata", "C22STRATA"});
  f.subheading("Najem, podnajem, dzierżawa");
  f.pair({87, "Przychód", "C23PRZYCH"}, {88, "Koszty", "C24KOSZTY"});
  f.pair({89, "Dochód", "C25DOCHOD"}, {90, "Strata", "C26STRATA"});
  f.subheading("Razem");
  f.pair({91, "Przychód", "C27RAZPRZ"}, {92, "Koszty", "C28RAZKOSZ"});
  f.pair({93, "Dochód", "C29RAZDOCH"}, {94, "Strata", "C30RAZSTR"});
  f.section("E. DOCHÓD PO ODLICZENIU DOCHODÓW ZWOLNIONYCH I STRAT");
  f.full({95, "Dochody zwolnione od podatku na podstawie art. 21 ustawy", "D31DOCHZW"});
  f.full({96, "Straty z lat ubiegłych", "D32STRUB"});
  // Field names in these lists are those of the print record, not of the month table: this one is
  // filled from D33DOCHODL.
  f.full({97, "Dochód po odliczeniu dochodów zwolnionych i strat z lat ubiegłych", "D33DOCHPO"});
  f.section("F. ODLICZENIA OD DOCHODU");
  f.full({98, "Składki na ubezpieczenia społeczne zapłacone od początku roku", "E34UBSPROK"});
  f.full({99, "Odliczenia od dochodu na podstawie art. 26 ustawy", "E35ODLICZ"});
  f.full(Txt(100, "Rodzaj wydatków mieszkaniowych", "E36WYDMIE1", 120));
  // Second line of the same text. An empty label and number 0 keep it from looking like a box of
  // its own, so number 100 appears once.
  f.full(Txt(0, "", "E36WYDMIE2", 120));
  f.full({101, "Wydatki mieszkaniowe", "E37WYDMIE"});
  f.full(Txt(102, "Rodzaj innych odliczeń", "E38INNE1", 120));
  f.full(Txt(0, "", "E38INNE2", 120));
  f.full({103, "Inne odliczenia", "E39INNE"});
  f.section("G. DODATKOWE OBNIŻENIE PODSTAWY");
  f.full({104, "Dodatkowe obniżenie z tytułu wydatków inwestycyjnych", "F40DODOBN"});
  f.section("H. DOCHÓD ZWOLNIONY");
  f.full({105, "Dochód zwolniony z działalności w specjalnej strefie ekonomicznej", "G41DOCHZW"});
  f.section("I. DOCHÓD PO ODLICZENIACH");
  f.full({106, "Dochód po odliczeniach od dochodu i dochodu zwolnionego", "H42DOCHPO"});
}

// Boxes 107 to 127, continuing from 106 on the page before. The layout calculates nothing: each
// figure of the tax computation arrives finished in the print record.
void Pit5Page3(Form& f) {
  f.section("J. PODSTAWA OBLICZENIA ZALICZKI", true);
  f.full({107, "Kwoty zwiększające podstawę opodatkowania", "I43KWZWPOD"});
  f.full({108, "Podstawa obliczenia zaliczki (po zaokrągleniu do pełnych złotych)", "I44PODSTAW"});
  f.section("K. OBLICZENIE ZALICZKI");
  f.subheading("K.1 Podatek");
  f.full({109, "Podatek obliczony według skali od początku roku", "J45PODAT"});
  f.subheading("K.2 Odliczenia od podatku");
  f.full({110, "Składki na ubezpieczenie zdrowotne od początku roku (podlegające odliczeniu)", "J46ZDRROK"});
  f.full({111, "Ulgi inwestycyjne przyznane przed 1992 r.", "J47ULGIINW"});
  f.full({112, "Ulgi za szkolenie uczniów", "J48ULGUCZN"});
  f.full(Txt(113, "Rodzaj innych odliczeń od podatku", "J49INNEOD1", 120));
  f.full(Txt(0, "", "J49INNEOD2", 120));
  f.full({114, "Inne odliczenia od podatku", "J50INNEOD"});
  f.subheading("K.3 Zaliczka");
  f.full({115, "Podatek należny od początku roku po odliczeniach", "J51PODPOCZ"});
  f.full({116, "Zaliczki należne za poprzednie miesiące", "J52ODPOCZR"});
  f.full({117, "Zaliczka należna za miesiąc (po zaokrągleniu do pełnych złotych)", "J53ZALMC"});
  f.full({118, "Zaliczki należne od początku roku", "J54ZALPOCZ"});
  f.subheading("K.4 Ograniczenie poboru zaliczki na podstawie decyzji urzędu skarbowego");
  f.full(Txt(119, "Numer(y) decyzji", "J55NRDECYZ", 100));
  f.full(Txt(120, "Data(y) decyzji", "J56DATYDEC", 100));
  f.full({121, "Kwota ograniczenia wynikająca z decyzji", "J57KWDEC"});
  f.full({122, "Kwota zrealizowana w poprzednich miesiącach", "J58KWZREAL"});
  f.full({123, "Kwota ograniczenia realizowana w tym formularzu", "J59KWDOZR"});
  f.subheading("K.5 Kwota do zapłaty");
  f.full({124, "Zaliczka po ograniczeniu poboru", "J60ZALPO"});
  f.full({125, "Zryczałtowany podatek od remanentu likwidacyjnego", "J61REMLIKW"});
  f.full({126, "Kwota do zapłaty", "J62DOZAPL"});
  f.full({127, "Odsetki od zaliczki (art. 22e ustawy)", "J63ODSETK"});
}

// ---- the flat rate ---------------------------------------------------------------------------------------------

void Pit5LSectionsBToE(Form& f) {
  // Continues after box 37, the last one of company 4, and runs to 46. These are the same print
  // fields as in the scale form under other numbers, so a field's number depends on the kind.
  f.section("B. PRZYCHODY, KOSZTY, DOCHÓD, STRATA OD POCZĄTKU ROKU");
  f.pair({38, "Przychód", "C19PRZYCH"}, {39, "Koszty", "C20KOSZTY"});
  f.pair({40, "Dochód", "C21DOCHOD"}, {41, "Strata", "C22STRATA"});
  f.section("C. ODLICZENIA OD DOCHODU");
  f.full({42, "Straty z lat ubiegłych", "D32STRUB"});
  f.full({43, "Składki na ubezpieczenia społeczne zapłacone od początku roku", "E34UBSPROK"});
  f.section("D. DOCHÓD PO ODLICZENIACH");
  // The same field stands in box 97 of the scale form, where the label speaks of exempt income and
  // losses. Here social insurance is among the deductions the label names, which is why section C
  // lists E34UBSPROK before it.
  f.full({44, "Dochód po odliczeniu strat i składek", "D33DOCHPO"});
  f.section("E. PODSTAWA OBLICZENIA ZALICZKI");
  f.full({45, "Kwoty zwiększające podstawę opodatkowania", "I43KWZWPOD"});
  f.full({46, "Podstawa obliczenia zaliczki (po zaokrągleniu do pełnych złotych)", "I44PODSTAW"});
}

// Boxes 47 to 61, the computation and the amount to pay. The extended form passes true for
// newPage, which makes this its second page.
void Pit5LSectionF(Form& f, bool newPage) {
  f.section("F. OBLICZENIE ZALICZKI", newPage);
  f.subheading("F.1 Podatek");
  // The rate is a variable inside the label. Labels reach the report as they stand, so the
  // brackets are resolved when it prints, just like those of a value.
  f.full({47, "Podatek obliczony według stawki [StawkaPit5LPar] % od początku roku", "J45PODAT"});
  f.subheading("F.2 Odliczenia od podatku");
  f.full({48, "Składki na ubezpieczenie zdrowotne od początku roku (podlegające odliczeniu)", "J46ZDRROK"});
  f.subheading("F.3 Zaliczka");
  f.full({49, "Podatek należny od początku roku po odliczeniach", "J51PODPOCZ"});
  f.full({50, "Zaliczki należne za poprzednie miesiące", "J52ODPOCZR"});
  f.full({51, "Zaliczka należna za miesiąc (po zaokrągleniu do pełnych złotych)", "J53ZALMC"});
  f.full({52, "Zaliczki należne od początku roku", "J54ZALPOCZ"});
  f.subheading("F.4 Ograniczenie poboru zaliczki na podstawie decyzji urzędu skarbowego");
  f.full(Txt(53, "Numer(y) decyzji", "J55NRDECYZ", 100));
  f.full(Txt(54, "Data(y) decyzji", "J56DATYDEC", 100));
  f.full({55, "Kwota ograniczenia wynikająca z decyzji", "J57KWDEC"});
  f.full({56, "Kwota zrealizowana w poprzednich miesiącach", "J58KWZREAL"});
  f.full({57, "Kwota ograniczenia realizowana w tym formularzu", "J59KWDOZR"});
  f.subheading("F.5 Kwota do zapłaty");
  f.full({58, "Zaliczka po ograniczeniu poboru", "J60ZALPO"});
  f.full({59, "Zryczałtowany podatek od remanentu likwidacyjnego", "J61REMLIKW"});
  f.full({60, "Kwota do zapłaty", "J62DOZAPL"});
  f.full({61, "Odsetki od zaliczki (art. 22e ustawy)", "J63ODSETK"});
}

// ---- the simplified page ----------------------------------------------------------------------------------------

void CompanyAndTaxpayer(Form& f) {
  // These boxes show the company as a whole, from the parameter record and the revenue and costs
  // of the load. They carry no form numbers, hence 0 throughout.
  f.section("DANE FIRMY");
  f.full(Txt(0, "Nazwa i adres firmy :", "NazwaU", 150));
  f.full(Txt(0, "", "AdresU", 150));
  f.full(Txt(0, "NIP:", "NIPU", 60));
  f.pair({0, "Przychód", "PrzychodF"}, {0, "Koszty", "KosztyF"});
  // FillPitPrintRecord splits the result by its sign, so at most one of the two amounts differs
  // from zero.
  f.pair({0, "Dochód", "DochodF"}, {0, "Strata", "StrataF"});
}

}  // namespace

// The order of the calls is the order on paper. The sections that break the page come last: two of
// them for PIT-5, giving three pages, and one for PIT-5L, giving two, as PitPrintQuestion tells
// the user.
report::Report PitExtendedReport(PitKind kind) {
  report::Report r = Base(kind, false);
  Form f(r, kind);
  Title(f, kind);
  Taxpayer(f, "Pełna nazwa", true);
  CompanyRows(f, 4);
  if (kind == PitKind::Pit5) {
    Pit5Page2(f);
    Pit5Page3(f);
  } else {
    Pit5LSectionsBToE(f);
    Pit5LSectionF(f, true);
  }
  return r;
}

// No section here asks for a new page, as this printout is meant to fit on one. It reads the same
// print record as the extended one and merely shows fewer boxes.
report::Report PitSimplifiedReport(PitKind kind) {
  report::Report r = Base(kind, true);
  Form f(r, kind);
  Title(f, kind);
  CompanyAndTaxpayer(f);
  // The taxpayer's NIP is left out here; the company's own NIP already stands in the block above.
  Taxpayer(f, "Nazwisko i Imię podatnika", false);
  f.section("A. PRZYCHODY I KOSZTY Z UDZIAŁU W SPÓŁCE");
  // Called directly instead of through CompanyRows, because this page has its own heading and
  // shows only the first company, in boxes 2 to 10.
  Company(f, 1);
  const bool scale = kind == PitKind::Pit5;
  f.section("OBLICZENIE ZALICZKI");
  if (scale) {
    // The boxes keep the numbers they have in the extended form, so a reader can match the two
    // printouts; the gaps, such as 98 to 106, are the rows left out. Numbers and labels are
    // repeated here by hand, so a change to a box in Pit5Page2 or Pit5Page3 has to be made here as
    // well.
    f.full({97, "Dochód po odliczeniu dochodów zwolnionych i strat z lat ubiegłych", "D33DOCHPO"});
    f.full({98, "Składki na ubezpieczenia społeczne zapłacone od początku roku", "E34UBSPROK"});
    f.full({106, "Dochód po odliczeniach od dochodu i dochodu zwolnionego", "H42DOCHPO"});
    f.full({108, "Podstawa obliczenia zaliczki (po zaokrągleniu do pełnych złotych)", "I44PODSTAW"});
    f.full({109, "Podatek obliczony według skali od początku roku", "J45PODAT"});
    f.full({110, "Składki na ubezpieczenie zdrowotne od początku roku (podlegające odliczeniu)", "J46ZDRROK"});
    f.full({115, "Podatek należny od początku roku po odliczeniach", "J51PODPOCZ"});
    f.full({116, "Zaliczki należne za poprzednie miesiące", "J52ODPOCZR"});
    f.full({117, "Zaliczka należna za miesiąc (po zaokrągleniu do pełnych złotych)", "J53ZALMC"});
    f.full({118, "Zaliczki należne od początku roku", "J54ZALPOCZ"});
    f.full({124, "Zaliczka po ograniczeniu poboru", "J60ZALPO"});
    f.full({125, "Zryczałtowany podatek od remanentu likwidacyjnego", "J61REMLIKW"});
    f.full({126, "Kwota do zapłaty", "J62DOZAPL"});
  } else {
    // The flat-rate selection from boxes 43 to 61, numbered as in Pit5LSectionsBToE and
    // Pit5LSectionF. The rows for losses, amounts raising the base and the tax office's decision
    // are left out.
    f.full({43, "Składki na ubezpieczenia społeczne zapłacone od początku roku", "E34UBSPROK"});
    f.full({44, "Dochód po odliczeniu strat i składek", "D33DOCHPO"});
    f.full({46, "Podstawa obliczenia zaliczki (po zaokrągleniu do pełnych złotych)", "I44PODSTAW"});
    f.full({47, "Podatek obliczony według stawki [StawkaPit5LPar] % od początku roku", "J45PODAT"});
    f.full({48, "Składki na ubezpieczenie zdrowotne od początku roku (podlegające odliczeniu)", "J46ZDRROK"});
    f.full({49, "Podatek należny od początku roku po odliczeniach", "J51PODPOCZ"});
    f.full({50, "Zaliczki należne za poprzednie miesiące", "J52ODPOCZR"});
    f.full({51, "Zaliczka należna za miesiąc (po zaokrągleniu do pełnych złotych)", "J53ZALMC"});
    f.full({52, "Zaliczki należne od początku roku", "J54ZALPOCZ"});
    f.full({58, "Zaliczka po ograniczeniu poboru", "J60ZALPO"});
    f.full({59, "Zryczałtowany podatek od remanentu likwidacyjnego", "J61REMLIKW"});
    f.full({60, "Kwota do zapłaty", "J62DOZAPL"});
    f.full({61, "Odsetki od zaliczki (art. 22e ustawy)", "J63ODSETK"});
  }
  return r;
}
