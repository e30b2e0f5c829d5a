// The annex workbenches as data, their captions, dates and printout.
#include "AnnexWorkbench.h"

#include "text/polish.h"

namespace {

// Builds the descriptions that drive the annex workbenches, the caption and date texts of their
// windows, and two balance sheet printouts. Each description is made once, on the first call of
// its accessor, and is shared read-only from then on. Both printouts walk the annex's rows in
// their stored order and use the description for titles, the first liabilities row and either page
// breaks or the one-page wording. They put bracketed placeholders in place of data:
// AnnexBalanceValue answers the plain names, while the amounts refer to a field of the
// start-of-year or end-of-year source.
const std::string ClickText = "    - kliknij aby pokazać / ukryć";

// The row numbers below are those of AnnexInneZ1's rows, so a change of the annex's numbering has
// to be followed in the sections, the page breaks and the first liabilities row together.
AnnexWorkbenchDef MakeInneZ1Workbench() {
  AnnexWorkbenchDef w;
  w.annex = &AnnexInneZ1();
  w.formClass = "TOBilansInneZal1";
  w.designCaption = "BILANS wersja dla INNE wg zał.1";
  w.captionKind = " BILANS - INNE wg zał.1";
  w.tabCaptions = {"&1  Informacje dodatkowe  ", "&2 Aktywa / Pasywa", "&3  FORMUŁY   ", "&4  XML  "};
  w.helpCaption = "Pomo&c";
  w.reportName = "frxRepBilans_Z1";
  w.reportTitleKind = " INNE";
  // Row 43 ends the fixed assets and row 88 the assets, so the printout starts new pages with row
  // 44 and with the liabilities heading that stands before row 89.
  w.pageBreaksAfter = {43, 88};
  w.liabilitiesFirstRow = 89;
  // Each entry begins with the nesting depth and the first and last row it covers. A group's range
  // contains those of its subgroups: rows 2 to 43 are split without a gap into 3-7, 8-16, 17-20,
  // 21-40 and 41-43, row 2 being the group's own total.
  w.sections = {
      {0, 1, 88, "AKTYWA RAZEM (A+B+C+D)", true, true},
      {1, 2, 43, "A.  AKTYWA TRWAŁE", true, true},
      {2, 3, 7, "I.  Wartości niematerialne i prawne", true},
      {2, 8, 16, "II. Rzeczowe aktywa trwałe"},
      {2, 17, 20, "III. Należności długoterminowe"},
      {2, 21, 40, "IV. Inwestycje długoterminowe"},
      {2, 41, 43, "V. Długoterminowe rozliczenia międzyokresowe"},
      {1, 44, 86, "B. AKTYWA OBROTOWE", false, true},
      {2, 45, 50, "I. Zapasy"},
      {2, 51, 68, "II. Należności krótkoterminowe"},
      {2, 69, 85, "III. Inwestycje krótkoterminowe"},
      {2, 86, 86, "IV. Krótkoterminowe rozliczenia okresowe"},
      {1, 87, 88, "C.  Należne wpłaty na kapitał (fundusz) podstawowy  /  D.  Udziały (akcje) własne"},
      {0, 89, 148, "PASYWA RAZEM (A+B)", true, true},
      {1, 90, 101, "A.  FUNDUSZ WŁASNY"},
      {1, 102, 148, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", false, true},
      {2, 103, 110, "I. Rezerwy na zobowiązania"},
      {2, 111, 119, "II. Zobowiązania długoterminowe"},
      {2, 120, 143, "III. Zobowiązania krótkoterminowe"},
      {2, 144, 148, "IV. Rozliczenia międzyokresowe"},
  };
  // The notes are shown in annex 1 too: its statement cannot be filed without them.
  w.introduction.notes = true;
  w.introduction.incomeTax = false;
  // This annex has a result table for each form of the profit and loss account; annexes 4 and 6
  // name one table in both fields.
  w.comparativeResultTable = "RZiS_Inne_Z1_PT";
  w.byFunctionResultTable = "RZiS_Inne_Z1_KT";
  return w;
}

// The income-tax note of the annexes that show it: amounts A to K, A, J and K for this year and the year before.
std::vector<std::pair<const char*, const char*>> IncomeTaxAmounts() {
  // The order carries meaning: the entries captioned only "Rok poprzedni" have no letter of their
  // own and are understood through the entry before them, so P_ID_1B, P_ID_10B and P_ID_11B must
  // directly follow their A fields.
  return {
      {"P_ID_1A", "A. Zysk (strata) brutto za dany rok  -  Rok bieżący"},
      {"P_ID_1B", "Rok poprzedni"},
      {"P_ID_2",
       "B. Przychody zwolnione z opodatkowania (trwałe różnice pomiędzy zyskiem/stratą dla celów "
       "rachunkowych a dochodem/stratą dla celów podatkowych)"},
      {"P_ID_3", "C. Przychody niepodlegające opodatkowania w roku bieżącym"},
      {"P_ID_4",
       "D. Przychody podlegające opodatkowania w roku bieżącym, ujęte w księgach rachunkowych lat "
       "ubiegłych"},
      {"P_ID_5",
       "E. Koszty niestanowiące kosztów uzyskania przychodów (trwałe różnice pomiędzy zyskiem/stratą dla "
       "celów rachunkowych a dochodem/stratą dla celów podatkowych)"},
      {"P_ID_6", "F. Koszty nieuznawane za koszty uzyskania przychodów w bieżącym roku"},
      {"P_ID_7", "G. Koszty uznawane za koszty uzyskania przychodów w roku bieżącym ujęte w księgach lat ubiegłych"},
      {"P_ID_8", "H. Strata z lat ubiegłych"},
      {"P_ID_9", "I. Inne zmiany podstawy opodatkowania"},
      {"P_ID_10A", "J. Podstawa opodatkowania podatkiem dochodowym  -  Rok bieżący"},
      {"P_ID_10B", "Rok poprzedni"},
      {"P_ID_11A", "K. Podatek dochodowy  -  Rok bieżący"},
      {"P_ID_11B", "Rok poprzedni"},
  };
}

// What annexes 4 and 6 share: the tab and button captions, the groups of the balance sheet open and fixed, the
// notes and income-tax note shown, one result table and the one-page printout.
void SmallAnnexFrame(AnnexWorkbenchDef& w) {
  // Callers run this on a fresh description before their own settings, so an annex can still
  // override any value given here.
  w.helpCaption = "&Pomoc";
  w.signCaption = "Podpisz *.&XML";
  w.sectionsFold = false;
  w.introduction.notes = true;
  w.introduction.incomeTax = true;
  w.introduction.incomeTaxAmounts = IncomeTaxAmounts();
  w.introduction.memoMaximisedHeight = 90;
}

// Rows 1 to 9 are the assets and 10 to 17 the liabilities. No page breaks are listed, because this
// annex is described for AnnexOnePageReport, which doesn't read them.
AnnexWorkbenchDef MakeMikroZ4Workbench() {
  AnnexWorkbenchDef w;
  SmallAnnexFrame(w);
  w.annex = &AnnexMikroZ4();
  w.formClass = "TOBilansMikroZal4";
  w.designCaption = "BILANS-wersja dla MIKRO  wg załącznika 4  ust.o rachunk.";
  w.captionKind = " BILANS - MIKRO wg zał.4";
  w.tabCaptions = {"&1  Informacje dodatkowe   ", "&2  AKTYWA / PASYWA ", "&3  FORMUŁY  ", "&4 *.XML   "};
  w.reportName = "frxRepBil_MikroZ4";
  w.reportTitleKind = " MIKRO";
  w.liabilitiesFirstRow = 10;
  w.sections = {
      {0, 1, 9, "AKTYWA RAZEM (A+B+C+D)", true, true, true},
      {1, 2, 3, "A.  AKTYWA TRWAŁE, w tym: środki trwałe", true, true},
      {1, 4, 7, "B. AKTYWA OBROTOWE", true, true},
      {1, 8, 8, "C. AKTYWA Należne wpłaty na kapitał (fundusz)  podstawowy", true, true},
      {1, 9, 9, "D. AKTYWA Udziały (akcje) własne", true, true},
      {0, 10, 17, "PASYWA RAZEM (A+B)", true, true, true},
      {1, 11, 13, "A.  KAPITAŁ (FUNDUSZ) WŁASNY, w tym:", true, true},
      {1, 14, 17, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", true, true},
  };
  using Kind = IntroductionGroup::Kind;
  // The order has to agree with MicroVariantCaption, which words 0 as points 1, 3 and 4 and any
  // other value as point 2.
  w.introduction.variantItems = {
      "dla jednostek mikro, o których mowa w art. 3 ust. 1a pkt 1, 3 i 4 oraz ust. 1b "
      "ustawy",
      "dla jednostek mikro, o których mowa w art. 3 ust. 1a pkt 2 ustawy"};
  // The function itself is stored, not its result, so the caption can be worded again whenever the
  // choice changes.
  w.introduction.variantCaption = MicroVariantCaption;
  w.introduction.nipCaption =
      "P_1C   NIP      Numer we właściwym rejestrze sądowym albo ewidencji  - dla osób FIZYCZNYCH";
  w.introduction.krsCaption =
      "P_1D   KRS    Numer we własciwym rejestrze sądowym albo ewidencji  - dla osób NIEfizycznych";
  // The continuation group has no memos of its own. Its prefix is P_5 here but P_4 in annex 6,
  // which is why ContinuationCaption has a form that takes the group.
  w.introduction.groups = {
      {Kind::Memos,
       "GroupP4",
       "P_4  Wskazanie zastosowanych zasad rachunkowości przewidzianych dla jednostek mikro z wyszczególnieniem "
       "wybranych uproszczeń      -  kliknij aby pokazać / ukryć",
       {{"ZasadyRach", "P_4"}}},
      {Kind::Continuation, "GroupP5", "P_5", {}},
      {Kind::Memos,
       "GroupP6",
       "P_6    Zasady (polityka) rachunkowości      -  kliknij aby pokazać / ukryć",
       {{"MetodaWycen", "P_6A   Omówienie metod wyceny aktywów i pasywów ( także amortyzacji )"},
        {"UstWynFinans", "P_6B    Ustalenia wyniku finansowego"},
        {"SposSporzSpraw", "P_6C   Ustalenia sposobu sporządzenia sprawozdania finansowego"},
        {"POolitRach", "P_6D   Pozostałe"}},
       "Omówienie przyjętych zasad (polityki) rachunkowości, w zakresie w jakim ustawa pozostawia jednostce prawo "
       "wyboru, w tym:"},
  };
  // The jumps land where Enter would move anyway.
  w.keyJumps = {
      {"cxAB", "boAB1"}, {"boAB1", "cxAB1"}, {"boAB2", "cxAB2"}, {"P_ID_1A", "P_ID_1B"}, {"P_ID_3", "P_ID_4"}};
  w.balanceTabFocus = "boAA";
  w.comparativeResultTable = "RZiS_MikroZ4T";
  w.byFunctionResultTable = "RZiS_MikroZ4T";
  // Filled by position: title, legal basis, heading over the amount columns, the preparer's
  // signature line and the lines for the head of the entity. The title's closing space separates
  // it from the basis when both are printed on one line. Row height, type size and the switches
  // for dashes and the title line are not set here.
  w.onePage = OnePagePrintout{"Sprawozdanie finansowe dla mikro ",
                              "na podstawie załącznika 4- ustawy o rachunkowości",
                              "Stan na",
                              "(Data i podpis osoby, której powierzono prowadzenie ksiąg rachunkowych)",
                              {"(Data i podpis kierownika jednostki, a jeżeli jednostką",
                               "kieruje organ wieloosobowy, wszystkich członków tego organu)"}};
  return w;
}

// Rows 1 to 13 are the assets and 14 to 24 the liabilities; the sections, the first liabilities
// row and the annex's own rows must keep the same numbering.
AnnexWorkbenchDef MakeOPZ6Workbench() {
  AnnexWorkbenchDef w;
  SmallAnnexFrame(w);
  w.annex = &AnnexOPZ6();
  w.formClass = "TOBilansOPZal6";
  w.designCaption = "BILANS-wersja dla Organizacji Pozarządowych wg załącznika 6  ust.o rachunk.";
  w.captionKind = " BILANS - Organizacje Pozarząd. wg zał.6";
  w.tabCaptions = {"&1  Informacje dodatkowe   ", "&2  AKTYWA / PASYWA ", "&3  FORMUŁY  ", "&4  XML   "};
  w.reportName = "frxRepBil_OP_Z6";
  w.reportTitleKind = " ORGANIZACJE POZARZĄDOWE";
  w.liabilitiesFirstRow = 14;
  w.sections = {
      {0, 1, 13, "AKTYWA RAZEM (A+B+C)", true, true, true},
      {1, 2, 7, "A.  AKTYWA TRWAŁE", true, true},
      {1, 8, 12, "B. AKTYWA OBROTOWE", true, true},
      {1, 13, 13, "C. AKTYWA  Należne wpłaty na fundusz statutowy", true, true},
      {0, 14, 24, "PASYWA RAZEM (A+B)", true, true},
      {1, 15, 19, "A.  FUNDUSZ WŁASNY, w tym", true, true},
      {1, 20, 24, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", true, true},
  };
  using Kind = IntroductionGroup::Kind;
  // One form of the profit and loss: no variant to choose.
  w.introduction.variant = false;
  w.introduction.nipCaption = "P_1C   NIP    Numer we właściwym rejestrze sądowym albo ewidencji";
  w.introduction.krsCaption = "P_1D   KRS   Numer we własciwym rejestrze sądowym albo ewidencji";
  w.introduction.groups = {
      {Kind::Continuation, "GroupP4", "P_4", {}},
      {Kind::Memos,
       "GroupP5",
       "P_5    Zasady (polityka) rachunkowości      -  kliknij aby pokazać / ukryć",
       {{"ZasadyRachunk",
         "P_5A    Omówienie przyjętych zasad (polityki) rachunkowości, w zakresie w jakim ustawa "
         "pozostawia jednostce prawo wyboru, w tym:"},
        {"MetodaWycen", "P_5B   Omówienie metod wyceny aktywów i pasywów ( także amortyzacji )"},
        {"SposSporzSpraw", "P_5C   Ustalenia sposobu sporządzenia sprawozdania finansowego"},
        {"POolitRach", "P_5D    Pozostałe"}}},
  };
  // The stored positions' boxes: cx (start of year, AAIV's CXAAIV) and cxR (end of year).
  w.startBoxPrefix = "cx";
  w.endBoxPrefix = "cxR";
  // The prefix rule would give cxAAIV for this position, while the box is spelt with capitals; the
  // entry maps the built name to the real one.
  w.boxNames = {{"cxAAIV", "CXAAIV"}};
  w.totalsInKeyOrder = true;
  // Enter moves to the box beside; from the last fixed asset over the current assets' total to their first box.
  w.keyJumps = {{"cxABIII", "cxRABIII"},
                {"cxABIV", "cxRABIV"},
                {"cxRAAV", "cxABI"},
                {"P_ID_1A", "P_ID_1B"},
                {"P_ID_3", "P_ID_4"}};
  w.balanceTabFocus = "cxAAI";
  // With no variant to choose, both fields name the same table, so either way of looking up the
  // results reaches it.
  w.comparativeResultTable = "RZiS_OP_Z6T";
  w.byFunctionResultTable = "RZiS_OP_Z6T";
  w.onePage = OnePagePrintout{"Sprawozdanie finansowe dla Organizacji pozarządowych ",
                              "na podstawie załącznika 6- ustawy o rachunkowości",
                              "Stan na dzień:",
                              "(imię, nazwisko i podpis osoby sporządzającej)",
                              {"(imię, nazwisko i podpis kierownika jednostki, a jeżeli jednostką",
                               "kieruje organ wieloosobowy, wszystkich członków tego organu)"}};
  return w;
}

}  // namespace

// The local static is built on the first call and lives until the program ends, so callers may
// keep the reference. The language makes this first construction safe between threads.
const AnnexWorkbenchDef& WorkbenchInneZ1() {
  static const AnnexWorkbenchDef w = MakeInneZ1Workbench();
  return w;
}

const AnnexWorkbenchDef& WorkbenchMikroZ4() {
  static const AnnexWorkbenchDef w = MakeMikroZ4Workbench();
  return w;
}

const AnnexWorkbenchDef& WorkbenchOPZ6() {
  static const AnnexWorkbenchDef w = MakeOPZ6Workbench();
  return w;
}

// Uses SectionClickText rather than this file's ClickText, with two spaces after the heading.
std::string SectionCaption(const BalanceSection& s) {
  return std::string(s.heading) + "  " + std::string(SectionClickText);
}

// Takes the parts by position alone: "15.03.2019" with the day first gives "2019-03-15", whatever
// the separators are. Digits and calendar validity are not checked, and characters after the tenth
// are ignored. Text shorter than ten characters, an empty one included, gives no value.
std::optional<std::string> IsoOfShownDate(std::string_view d, bool yearFirst) {
  if (d.size() < 10) return std::nullopt;
  if (yearFirst)
    return std::string(d.substr(0, 4)) + "-" + std::string(d.substr(5, 2)) + "-" + std::string(d.substr(8, 2));
  return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(3, 2)) + "-" + std::string(d.substr(0, 2));
}

// The reverse of IsoOfShownDate: "2019-03-15" with the day first and "." gives "15.03.2019". The
// way back works only with a separator of one character, since the other function reads fixed
// positions. Text that is too short comes back unchanged, so an empty date stays empty.
std::string ShownDateOfIso(std::string_view iso, bool yearFirst, std::string_view sep) {
  if (iso.size() < 10) return std::string(iso);
  const std::string y(iso.substr(0, 4)), m(iso.substr(5, 2)), d(iso.substr(8, 2));
  const std::string s(sep);
  return yearFirst ? y + s + m + s + d : d + s + m + s + y;
}

// Printouts use day, month, year with dashes whatever order the windows show: "2019-12-31" prints
// as "31-12-2019". A shorter text is printed as it is.
std::string PrintedDay(std::string_view iso) {
  if (iso.size() < 10) return std::string(iso);
  return std::string(iso.substr(8, 2)) + "-" + std::string(iso.substr(5, 2)) + "-" + std::string(iso.substr(0, 4));
}

// For the year 2019 this gives "od 01-01-2019   do 31-12-2019". AnnexBalanceValue returns it for
// the MIESODDO placeholder of both printouts.
std::string PrintedPeriod(std::string_view dateFrom, std::string_view dateTo) {
  return "od " + PrintedDay(dateFrom) + "   do " + PrintedDay(dateTo);
}

// The dates go in exactly as passed, so the caller chooses their format. No space is added before
// captionKind, because each description's text begins with one.
std::string WorkbenchCaption(const AnnexWorkbenchDef& w, std::string_view systemCaption, std::string_view dateFrom,
                             std::string_view dateTo, std::string_view symbol, std::string_view name) {
  return std::string(systemCaption) + w.captionKind + "  od dnia  " + std::string(dateFrom) + "  do dnia  " +
         std::string(dateTo) + "  dla " + std::string(symbol) + " " + std::string(name);
}

// Zero is the comparative form and every other value the by-function form. ClickText is a
// namespace-level object, so the captions that append it must not be built from another file's
// static initialisers.
std::string VariantCaption(int rzisV) {
  return std::string("Rachunek Zysków i Strat -   wariant ") + (rzisV == 0 ? "PORÓWNAWCZY" : "KALKULACYJNY") +
         ClickText;
}

// The dates are used only when the period is limited; otherwise they are ignored and the caption
// names P_2 alone. The click hint is spelt out here with wider spacing than ClickText.
std::string PeriodLimitCaption(bool limited, std::string_view from, std::string_view to) {
  if (limited)
    return "P_2 / P_3   Czas trwania działalności jednostki, ograniczony od " + std::string(from) + " do " +
           std::string(to) + "      -  kliknij aby pokazać / ukryć";
  return "P_2    Czas trwania działalności jednostki, jeżeli jest ograniczony   - BRAK ograniczenia      -  kliknij "
         "aby pokazać / ukryć";
}

// Zero stands for yes here, the opposite of a usual flag; MergerCaption and both answers of
// ContinuationCaption follow the same convention.
std::string CombinedDataCaption(int v) {
  return std::string("P_4    Wskazanie, że sprawozdanie finansowe zawiera dane łączne  - ") +
         (v == 0 ? "TAK- zawiera dane łączne" : "NIE- nie zawiera danych łącznych") + ClickText;
}

// Fixed to the prefix P_5. The form below gives the same text when its group is "P_5", so a change
// of wording has to be made in both.
std::string ContinuationCaption(int kont, int zagr) {
  return std::string("P_5    Założenie kontynuacji działalności - ") +
         (kont == 0 ? "P_5A TAK (BĘDZIE kontynuowana)" : "P_5A NIE (NIE będzie kontynuowana)") +
         (zagr == 0 ? "    P_5B TAK (BRAK zagrożenia kontynuowana)" : "    P_5B NIE (ZAGROŻENIE kontynuowana)") +
         ClickText;
}

// The group is put before the heading and before both answers: "P_4" with kont 0 and zagr 1 reads
// "P_4A TAK" for continuation and "P_4B NIE" for the threat. A zero in zagr means that there is no
// threat, so it is the favourable answer.
std::string ContinuationCaption(int kont, int zagr, std::string_view group) {
  const std::string g(group);
  return g + "    Założenie kontynuacji działalności - " +
         (kont == 0 ? g + "A TAK (BĘDZIE kontynuowana)" : g + "A NIE (NIE będzie kontynuowana)") +
         (zagr == 0 ? "    " + g + "B TAK (BRAK zagrożenia kontynuowana)"
                    : "    " + g + "B NIE (ZAGROŻENIE kontynuowana)") +
         ClickText;
}

// afterChoice changes nothing but the spacing of the click hint; the wording of the variant
// depends on rzisV alone.
std::string MicroVariantCaption(int rzisV, bool afterChoice) {
  return std::string("Rachunek Zysków i Strat - wariant dla jednostek mikro, o których mowa w art. 3 ust. 1a ") +
         (rzisV != 0 ? "pkt 2 ustawy" : "pkt 1, 3 i 4 oraz ust. 1b ustawy") +
         (afterChoice ? ClickText : std::string("      -  kliknij aby pokazać / ukryć"));
}

std::string MergerCaption(int v) {
  return std::string("P_6    Informacja czy sprawozdanie finansowe jest sporządzone po połączeniu spółek - ") +
         (v == 0 ? "TAK (po połączeniu spółek)" : "NIE (przed połączeniem spółek)") + ClickText;
}

// The steps are listed in working order and end with printing the profit and loss account,
// because, as the text says, that is when its results are written for the XML file. A lone \r
// breaks the line, as in the other messages.
std::string NoResultsText() {
  return "Wykonaj : \r\r- Uruchom ponownie RZiS\r\rJeżeli wprowadzono formuły do importu to wykonaj \r- Importuj ( "
         "dane z bieżącego roku )\r\rJeżeli NIE wprowadzono formuł do importu to \r- Wwprowadź ręcznie ewentualne "
         "zmiany \r\r- Oblicz ( sumy grup )  \r- Drukuj \r\rPo wydruku RZiS, dokonywane są zapisy do "
         "sprawozdania\rumożliwiając wygenerowanie pliku *XML";
}

// ---- printout -----------------------------------------------------------------------------------------------

namespace {

// Both printouts share this width and the same column edges: the amounts start at 124 and 157 and
// are 33 wide, which ends exactly at 190. A change here has to be carried into the headings and
// the rows.
constexpr double Width = 190;
// Height of a row in the multi-page printout only; unwrapped, rows 89 to 148 take 60 times 3.6,
// that is 216. The one-page printout takes its height from OnePagePrintout.
constexpr double RowHeight = 3.6;

// Source S and field AAI give [S."AAI"]. The source and the quotes set an amount apart from plain
// names such as [REGON].
std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

// The column boxes fill the band down to its bottom edge at 34: one box of height 8 over the
// wording and two tiers of 4 over the amounts. The first row printed beneath therefore meets them
// without a gap.
void Heading(report::Report& r, const AnnexWorkbenchDef& w) {
  report::Band& h = r.title(34);
  h.text(0, 0, Width, 4.5, "[NazwaUPar1]").size(9).makeBold();
  h.text(0, 4.5, Width, 4, "[AdresUPar]").size(8);
  h.text(0, 10, Width, 5,
         "<b>BILANS  -  </b>na podstawie załącznika nr " + std::to_string(w.annex->annexNo) +
             "  ustawy o rachunkowości - <b>" + w.reportTitleKind + "</b>")
      .size(10)
      .center();
  h.text(0, 15.5, Width, 4, "za okres :  [MIESODDO]").size(8).center();
  h.text(0, 20, 95, 4, "Regon : [REGON]").size(8);
  h.text(95, 20, 95, 4, "NIP : [NIPUPar]").size(8).right();
  h.text(0, 26, 124, 8, "Treść").size(8).makeBold().center().box();
  h.text(124, 26, 66, 4, "Stan na").size(8).makeBold().center().box();
  h.text(124, 30, 33, 4, "Początek roku").size(7.5).makeBold().center().box();
  h.text(157, 30, 33, 4, "Koniec roku").size(7.5).makeBold().center().box();
}

// The page break is asked for on the heading's own band, which keeps the heading on the same page
// as the rows it introduces.
void SideHeading(report::Report& r, const char* text, bool newPage) {
  report::Band& b = r.addBand(5.5, newPage);
  b.text(0, 0.5, Width, 4.5, text).size(9).makeBold().center();
}

// A total has its wording and both amounts in bold, but not its row number. The wording starts at
// 10 and ends at 124, where the first amount begins.
void Row(report::Report& r, const AnnexRow& row, bool newPage) {
  report::Band& b = r.addBand(RowHeight, newPage);
  const bool total = row.kind == RowKind::Total;
  b.text(0, 0, 9, RowHeight, std::to_string(row.row)).size(7).right();
  // A print wording, where the row has one, replaces the window's caption; a long text wraps
  // within its column.
  auto& caption = b.text(10, 0, 114, RowHeight, row.printCaption ? row.printCaption : row.caption).size(7).wrap(true);
  if (total) caption.makeBold();
  b.text(124, 0, 33, RowHeight, Field(StartOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.text(157, 0, 33, RowHeight, Field(EndOfYearSource, row.field)).size(7).amount().makeBold(total);
  b.line(0, RowHeight, Width, RowHeight, 0.05);
}

// Three blocks of 60 with gaps of 5 fill the width: 0 to 60, 65 to 125 and 130 to 190. Only the
// first is prefilled, with the town; the others stay blank for signing by hand.
void Signatures(report::Report& r) {
  report::Band& s = r.summary(24);
  s.text(0, 10, 60, 4, "[MiastoWDR]").size(8).center();
  s.line(0, 15, 60, 15, 0.2);
  s.text(0, 15.5, 60, 4, "miejscowość, data").size(7).center();
  s.line(65, 15, 125, 15, 0.2);
  s.text(65, 15.5, 60, 8, "imię i nazwisko osoby, której powierzono prowadzenie ksiąg rachunkowych")
      .size(7)
      .center()
      .wrap();
  s.line(130, 15, 190, 15, 0.2);
  s.text(130, 15.5, 60, 4, "data i podpis kierownika jednostki").size(7).center();
}

}  // namespace

// A break listed after a row is remembered in breakNext and given to whatever band comes next. In
// annex 1, row 43 sends row 44 to a new page, while the break after row 88 goes to the liabilities
// heading.
report::Report AnnexBalanceReport(const AnnexWorkbenchDef& w) {
  report::Report r(w.reportName, report::Orientation::Portrait);
  Heading(r, w);
  SideHeading(r, "AKTYWA", false);
  bool breakNext = false;
  for (const AnnexRow& row : w.annex->rows) {
    if (row.row == w.liabilitiesFirstRow) {
      SideHeading(r, "PASYWA", breakNext);
      // Cleared once the heading has taken the break; otherwise row 89 would start yet another
      // page and leave the heading alone on its own.
      breakNext = false;
    }
    Row(r, row, breakNext);
    breakNext = false;
    // Tested after the row is added, since the numbers name the last row of a page. A break after
    // the final row has no effect, as no band takes it up.
    for (int after : w.pageBreaksAfter)
      if (row.row == after) breakNext = true;
  }
  Signatures(r);
  report::StandardPageFooter(r, Width, " Druk : [DataWydr]   [SystemPar]");
  return r;
}

// Answers the plain placeholders of both printouts, ignoring ASCII case. Any other name, an amount
// field included, gives no value, which leaves it to the caller. A new plain name used in a layout
// needs its own line here.
std::optional<report::Value> AnnexBalanceValue(const AnnexPrintValues& v, std::string_view name) {
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  if (is("SystemPar")) return report::Value(v.SystemCaption);
  if (is("MiastoWDR")) return report::Value(v.MIASTOSYS);
  if (is("DataWydr")) return report::Value(v.DATASYS);
  if (is("NazwaUPar1")) return report::Value(v.NAZWAU);
  if (is("AdresUPar")) return report::Value(v.ADRESU);
  if (is("NIPUPar")) return report::Value(v.NIPU);
  if (is("REGON")) return report::Value(v.REGONU);
  if (is("MIESODDO")) return report::Value(PrintedPeriod(v.dateFrom, v.dateTo));
  return std::nullopt;
}

// ---- the one-page printout ------------------------------------------------------------------------------------

namespace {

// The same column edges as in the multi-page heading, with taller boxes: they run from 32 to 44,
// the amounts' part being split into two tiers of 6.
void OnePageHeading(report::Report& r, const OnePagePrintout& p) {
  report::Band& h = r.title(44);
  h.text(0, 0, 140, 4.5, "[NazwaUPar1]").size(9).makeBold();
  h.text(140, 0, 50, 4.5, "[MiastoWDR]").size(8).right();
  h.text(0, 4.5, 140, 4, "[AdresUPar]").size(8);
  h.text(0, 9, 95, 4, "Regon : <b>[REGON]</b>").size(8);
  h.text(95, 9, 95, 4, "NIP : <b>[NIPUPar]</b>").size(8).right();
  // With the basis on the title line only the title is bold, and the line at 19 stays empty;
  // nothing below moves in either case.
  if (p.basisOnTitleLine) {
    h.text(0, 14, Width, 5, "<b>" + std::string(p.title) + "</b>" + p.basis).size(10).center();
  } else {
    h.text(0, 14, Width, 5, p.title).size(10).makeBold().center();
    h.text(0, 19, Width, 4, p.basis).size(8).center();
  }
  h.text(0, 23, Width, 4.5, "BILANS  sporządzony ").size(9).makeBold().center();
  h.text(0, 27.5, Width, 4, "na dzień (data koniec roku obrotowego)  [MIESODDO]").size(8).center();
  h.text(0, 32, 124, 12, "  Wiersz                                  Wyszczególnienie").size(8).makeBold().box();
  h.text(124, 32, 66, 6, p.standOn).size(8).makeBold().center().box();
  h.text(124, 38, 33, 6, "Początek roku").size(7.5).makeBold().center().box();
  h.text(157, 38, 33, 6, "Koniec roku").size(7.5).makeBold().center().box();
}

// A row's printed wording: its own where it has one, else the window's; with enDashItems a dash item's dash is
// printed as an en dash ("- z tytułu …" prints "– z tytułu …").
std::string OnePageCaption(const AnnexRow& row, bool enDashItems) {
  // A row's own print wording is returned untouched, so the dash replacement applies only to the
  // window's caption.
  if (row.printCaption) return row.printCaption;
  std::string c = row.caption;
  if (enDashItems && !c.empty() && c[0] == '-') {
    // The spaces after the dash are skipped and a single one is put back, so "-   z tytułu" and
    // "-z tytułu" both print as "– z tytułu". A caption of a dash alone becomes the en dash and a
    // space.
    const std::size_t words = c.find_first_not_of(' ', 1);
    c = "– " + (words == std::string::npos ? std::string() : c.substr(words));
  }
  return c;
}

// A wording too long for its line goes on to a second one, the row growing with it; so the rule that parts the
// rows stands over each row, and a closing rule (OnePageRule) under the last row of each side.
void OnePageRow(report::Report& r, const AnnexRow& row, const OnePagePrintout& p) {
  const double h = p.rowHeight, size = p.typeSize;
  report::Band& b = r.addBand(h);
  const bool total = row.kind == RowKind::Total;
  // Single digits get a leading zero, 7 printing as "07" and 12 as "12", which keeps the
  // left-aligned numbers in line. Unlike in the multi-page printout, the number of a total is bold
  // too.
  const std::string number = (row.row < 10 ? "0" : "") + std::to_string(row.row) + " ";
  b.text(0, 0, 12, h, number).size(size).makeBold(total);
  b.text(12, 0, 112, h, OnePageCaption(row, p.enDashItems)).size(size).wrap(true).makeBold(total);
  b.text(124, 0, 33, h, Field(StartOfYearSource, row.field)).size(size).amount().makeBold(total);
  b.text(157, 0, 33, h, Field(EndOfYearSource, row.field)).size(size).amount().makeBold(total);
  b.line(0, 0, Width, 0, 0.05);
}

// Rows draw only the rule above themselves, so without this thin band the last row of a side would
// be left open below.
void OnePageRule(report::Report& r) { r.addBand(0.5).line(0, 0, Width, 0, 0.05); }

void OnePageSignatures(report::Report& r, const OnePagePrintout& p) {
  report::Band& s = r.summary(36);
  s.text(0, 6, 90, 4, "Sporządzono dnia .......................").size(8);
  s.text(0, 20, 92, 4, "...............................................................").size(8).center();
  s.text(0, 24, 92, 4, p.preparer).size(6.5).center();
  s.text(98, 20, 92, 4, "...............................................................").size(8).center();
  // The lines for the head of the entity step down by 3.5 from the height of the preparer's line,
  // the second one standing at 27.5. More lines have to stay within the band's 36.
  double y = 24;
  for (const char* line : p.headOfEntity) {
    s.text(98, y, 92, 4, line).size(6.5).center();
    y += 3.5;
  }
}

}  // namespace

// The description must have its onePage part, as annexes 4 and 6 do; WorkbenchInneZ1 doesn't set
// one, and reading an empty optional is undefined. Page breaks are never requested here, and
// pageBreaksAfter is not read.
report::Report AnnexOnePageReport(const AnnexWorkbenchDef& w) {
  const OnePagePrintout& p = *w.onePage;
  report::Report r(w.reportName, report::Orientation::Portrait);
  OnePageHeading(r, p);
  for (const AnnexRow& row : w.annex->rows) {
    // The heading is added inside the loop, before the row whose number equals the first row's, so
    // an annex without rows gets no assets heading.
    if (row.row == w.annex->rows.front().row) SideHeading(r, "AKTYWA", false);
    if (row.row == w.liabilitiesFirstRow) {
      // Closes the assets before the liabilities heading: in annex 4 the rule follows row 9 and
      // the heading stands over row 10.
      OnePageRule(r);
      SideHeading(r, "PASYWA", false);
    }
    OnePageRow(r, row, p);
  }
  OnePageRule(r);
  OnePageSignatures(r, p);
  report::StandardPageFooter(r, Width, "Druk : [DataWydr] [SystemPar]");
  return r;
}
