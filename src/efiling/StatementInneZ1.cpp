// The annex-1 statement: introduction, balance sheet, profit and loss and notes in the frame of annex 1.
#include "StatementInneZ1.h"

#include <algorithm>

#include "db/error.h"

namespace {

using W = AmountWritten;

// A balance-sheet element as the statute numbers it: its name, its level in the tree and the field of both balance
// rows it takes its amounts from (a stored position or a calculated total).
struct BalanceElement {
  // Has to be the parent's name plus an underscore and one more part, since BalanceSheet takes the
  // parent from the name through ParentByName and not from the level. "Pasywa_B_I_2_1" lies in
  // "Pasywa_B_I_2".
  const char* name;
  // Equals the number of underscores in the name. It sets the indentation, and level 0 also makes
  // the element required; nesting does not depend on it.
  int level;
  // Often differs from the name, as "CALAA" for Aktywa_A or "ABI1" for Aktywa_B_I_1. A misspelt
  // field raises no error: it reads as 0, so the element can silently vanish from the statement or
  // show zero amounts.
  const char* field;
};

// The order of the rows is the order of the elements in the file, and a parent has to stand before
// its sub-elements. A new position therefore goes directly into its place in the tree, not at the
// end.
const BalanceElement kBalance[] = {
    {"Aktywa", 0, "CALA"},
    {"Aktywa_A", 1, "CALAA"},
    {"Aktywa_A_I", 2, "Aktywa_A_I"},
    {"Aktywa_A_I_1", 3, "Aktywa_A_I_1"},
    {"Aktywa_A_I_2", 3, "Aktywa_A_I_2"},
    {"Aktywa_A_I_3", 3, "Aktywa_A_I_3"},
    {"Aktywa_A_I_4", 3, "Aktywa_A_I_4"},
    {"Aktywa_A_II", 2, "CALAAII"},
    {"Aktywa_A_II_1", 3, "Aktywa_A_II_1"},
    {"Aktywa_A_II_1_A", 4, "Aktywa_A_II_1_A"},
    {"Aktywa_A_II_1_B", 4, "Aktywa_A_II_1_B"},
    {"Aktywa_A_II_1_C", 4, "Aktywa_A_II_1_C"},
    {"Aktywa_A_II_1_D", 4, "Aktywa_A_II_1_D"},
    {"Aktywa_A_II_1_E", 4, "Aktywa_A_II_1_E"},
    {"Aktywa_A_II_2", 3, "Aktywa_A_II_2"},
    {"Aktywa_A_II_3", 3, "Aktywa_A_II_3"},
    {"Aktywa_A_III", 2, "CALAAIII"},
    {"Aktywa_A_III_1", 3, "Aktywa_A_III_1"},
    {"Aktywa_A_III_2", 3, "Aktywa_A_III_2"},
    {"Aktywa_A_III_3", 3, "Aktywa_A_III_3"},
    {"Aktywa_A_IV", 2, "CALAAIV"},
    {"Aktywa_A_IV_1", 3, "Aktywa_A_IV_1"},
    {"Aktywa_A_IV_2", 3, "Aktywa_A_IV_2"},
    {"Aktywa_A_IV_3", 3, "Aktywa_A_IV_3"},
    {"Aktywa_A_IV_3_A", 4, "Aktywa_A_IV_3_A"},
    {"Aktywa_A_IV_3_A_1", 5, "Aktywa_A_IV_3_A_1"},
    {"Aktywa_A_IV_3_A_2", 5, "Aktywa_A_IV_3_A_2"},
    {"Aktywa_A_IV_3_A_3", 5, "Aktywa_A_IV_3_A_3"},
    {"Aktywa_A_IV_3_A_4", 5, "Aktywa_A_IV_3_A_4"},
    {"Aktywa_A_IV_3_B", 4, "Aktywa_A_IV_3_B"},
    {"Aktywa_A_IV_3_B_1", 5, "Aktywa_A_IV_3_B_1"},
    {"Aktywa_A_IV_3_B_2", 5, "Aktywa_A_IV_3_B_2"},
    {"Aktywa_A_IV_3_B_3", 5, "Aktywa_A_IV_3_B_3"},
    {"Aktywa_A_IV_3_B_4", 5, "Aktywa_A_IV_3_B_4"},
    {"Aktywa_A_IV_3_C", 4, "Aktywa_A_IV_3_C"},
    {"Aktywa_A_IV_3_C_1", 5, "Aktywa_A_IV_3_C_1"},
    {"Aktywa_A_IV_3_C_2", 5, "Aktywa_A_IV_3_C_2"},
    {"Aktywa_A_IV_3_C_3", 5, "Aktywa_A_IV_3_C_3"},
    {"Aktywa_A_IV_3_C_4", 5, "Aktywa_A_IV_3_C_4"},
    {"Aktywa_A_IV_4", 3, "Aktywa_A_IV_4"},
    {"Aktywa_A_V", 2, "CALAAV"},
    {"Aktywa_A_V_1", 3, "Aktywa_A_V_1"},
    {"Aktywa_A_V_2", 3, "Aktywa_A_V_2"},
    {"Aktywa_B", 1, "CALAB"},
    {"Aktywa_B_I", 2, "Aktywa_B_I"},
    {"Aktywa_B_I_1", 3, "ABI1"},
    {"Aktywa_B_I_2", 3, "ABI2"},
    {"Aktywa_B_I_3", 3, "ABI3"},
    {"Aktywa_B_I_4", 3, "ABI4"},
    {"Aktywa_B_I_5", 3, "ABI5"},
    {"Aktywa_B_II", 2, "CALABII"},
    {"Aktywa_B_II_1", 3, "Aktywa_B_II_1"},
    {"Aktywa_B_II_1_A", 4, "CALABII1A"},
    {"Aktywa_B_II_1_A_1", 5, "ABII1A1"},
    {"Aktywa_B_II_1_A_2", 5, "ABII1A2"},
    {"Aktywa_B_II_1_B", 4, "ABII1B"},
    {"Aktywa_B_II_2", 3, "Aktywa_B_II_2"},
    {"Aktywa_B_II_2_A", 4, "CALABII2A"},
    {"Aktywa_B_II_2_A_1", 5, "ABII2A1"},
    {"Aktywa_B_II_2_A_2", 5, "ABII2A2"},
    {"Aktywa_B_II_2_B", 4, "ABII2B"},
    {"Aktywa_B_II_3", 3, "Aktywa_B_II_3"},
    {"Aktywa_B_II_3_A", 4, "CALABII3A"},
    {"Aktywa_B_II_3_A_1", 5, "Aktywa_B_II_3_A_1"},
    {"Aktywa_B_II_3_A_2", 5, "Aktywa_B_II_3_A_2"},
    {"Aktywa_B_II_3_B", 4, "Aktywa_B_II_3_B"},
    {"Aktywa_B_II_3_C", 4, "Aktywa_B_II_3_C"},
    {"Aktywa_B_II_3_D", 4, "Aktywa_B_II_3_D"},
    {"Aktywa_B_III", 2, "CALABIII"},
    {"Aktywa_B_III_1", 3, "Aktywa_B_III_1"},
    {"Aktywa_B_III_1_A", 4, "Aktywa_B_III_1_A"},
    {"Aktywa_B_III_1_A_1", 5, "ABIII1A1"},
    {"Aktywa_B_III_1_A_2", 5, "ABIII1A2"},
    {"Aktywa_B_III_1_A_3", 5, "ABIII1A3"},
    {"Aktywa_B_III_1_A_4", 5, "ABIII1A4"},
    {"Aktywa_B_III_1_B", 4, "Aktywa_B_III_1_B"},
    {"Aktywa_B_III_1_B_1", 5, "ABIII1B1"},
    {"Aktywa_B_III_1_B_2", 5, "ABIII1B2"},
    {"Aktywa_B_III_1_B_3", 5, "ABIII1B3"},
    {"Aktywa_B_III_1_B_4", 5, "ABIII1B4"},
    {"Aktywa_B_III_1_C", 4, "Aktywa_B_III_1_C"},
    {"Aktywa_B_III_1_C_1", 5, "ABIII1C1"},
    {"Aktywa_B_III_1_C_2", 5, "ABIII1C2"},
    {"Aktywa_B_III_1_C_3", 5, "ABIII1C3"},
    {"Aktywa_B_III_2", 3, "ABIII2"},
    {"Aktywa_B_IV", 2, "ABIV"},
    {"Aktywa_C", 1, "Aktywa_C"},
    {"Aktywa_D", 1, "Aktywa_D"},
    {"Pasywa", 0, "CALP"},
    {"Pasywa_A", 1, "CALPA"},
    {"Pasywa_A_I", 2, "PAI"},
    {"Pasywa_A_II", 2, "PAII"},
    {"Pasywa_A_II_1", 3, "Pasywa_A_II_1"},
    {"Pasywa_A_III", 2, "PAIII"},
    {"Pasywa_A_III_1", 3, "Pasywa_A_III_1"},
    {"Pasywa_A_IV", 2, "Pasywa_A_IV"},
    {"Pasywa_A_IV_1", 3, "Pasywa_A_IV_1"},
    {"Pasywa_A_IV_2", 3, "Pasywa_A_IV_2"},
    {"Pasywa_A_V", 2, "PAV"},
    {"Pasywa_A_VI", 2, "PAVI"},
    {"Pasywa_A_VII", 2, "PAVII"},
    {"Pasywa_B", 1, "CALPB"},
    {"Pasywa_B_I", 2, "CALPBI"},
    {"Pasywa_B_I_1", 3, "PBI1"},
    {"Pasywa_B_I_2", 3, "CALPBI2"},
    {"Pasywa_B_I_2_1", 4, "PBI21"},
    {"Pasywa_B_I_2_2", 4, "PBI22"},
    {"Pasywa_B_I_3", 3, "CALPBI3"},
    {"Pasywa_B_I_3_1", 4, "PBI31"},
    {"Pasywa_B_I_3_2", 4, "PBI32"},
    {"Pasywa_B_II", 2, "CALPBII"},
    {"Pasywa_B_II_1", 3, "Pasywa_B_II_1"},
    {"Pasywa_B_II_2", 3, "Pasywa_B_II_2"},
    {"Pasywa_B_II_3", 3, "CALPBII3"},
    {"Pasywa_B_II_3_A", 4, "Pasywa_B_II_3_A"},
    {"Pasywa_B_II_3_B", 4, "Pasywa_B_II_3_B"},
    {"Pasywa_B_II_3_C", 4, "Pasywa_B_II_3_C"},
    {"Pasywa_B_II_3_D", 4, "Pasywa_B_II_3_D"},
    {"Pasywa_B_II_3_E", 4, "Pasywa_B_II_3_E"},
    {"Pasywa_B_III", 2, "CALPBIII"},
    {"Pasywa_B_III_1", 3, "CALPBIII1"},
    {"Pasywa_B_III_1_A", 4, "CALPBIII1A"},
    {"Pasywa_B_III_1_A_1", 5, "PBIII1A1"},
    {"Pasywa_B_III_1_A_2", 5, "PBIII1A2"},
    {"Pasywa_B_III_1_B", 4, "PBIII1B"},
    {"Pasywa_B_III_2", 3, "CALPBIII2"},
    {"Pasywa_B_III_2_A", 4, "CALPBIII2A"},
    {"Pasywa_B_III_2_A_1", 5, "Pasywa_B_III_2_A_1"},
    {"Pasywa_B_III_2_A_2", 5, "Pasywa_B_III_2_A_2"},
    {"Pasywa_B_III_2_B", 4, "Pasywa_B_III_2_B"},
    {"Pasywa_B_III_3", 3, "CALPBIII3"},
    {"Pasywa_B_III_3_A", 4, "Pasywa_B_III_3_A"},
    {"Pasywa_B_III_3_B", 4, "Pasywa_B_III_3_B"},
    {"Pasywa_B_III_3_C", 4, "Pasywa_B_III_3_C"},
    {"Pasywa_B_III_3_D", 4, "CALPBIII3D"},
    {"Pasywa_B_III_3_D_1", 5, "Pasywa_B_III_3_D_1"},
    {"Pasywa_B_III_3_D_2", 5, "Pasywa_B_III_3_D_2"},
    {"Pasywa_B_III_3_E", 4, "Pasywa_B_III_3_E"},
    {"Pasywa_B_III_3_F", 4, "Pasywa_B_III_3_F"},
    {"Pasywa_B_III_3_G", 4, "Pasywa_B_III_3_G"},
    {"Pasywa_B_III_3_H", 4, "Pasywa_B_III_3_H"},
    {"Pasywa_B_III_3_I", 4, "Pasywa_B_III_3_I"},
    {"Pasywa_B_III_4", 3, "Pasywa_B_III_4"},
    {"Pasywa_B_IV", 2, "CALPBIV"},
    {"Pasywa_B_IV_1", 3, "PBIV1"},
    {"Pasywa_B_IV_2", 3, "CALPBIV2"},
    {"Pasywa_B_IV_2_1", 4, "PBIV2A"},
    {"Pasywa_B_IV_2_2", 4, "PBIV2B"},
};

// The two sides are required by the schema; every other element is written by the test of its amounts.
std::vector<AmountElement> BalanceSheet() {
  // The views put into the tree point into the string literals of kBalance, which live as long as
  // the program, so the returned list stays valid without copying any text.
  std::vector<AmountElement> tree;
  for (const BalanceElement& e : kBalance) {
    // Only Aktywa and Pasywa have level 0; both are written even when all their amounts are 0.
    const bool side = e.level == 0;
    // Four blanks per level from a base of 2: Aktywa starts at 2, Aktywa_A_I_1 (level 3) at 2 + 4
    // * 3 = 14, and its KwotaA and KwotaB lines four further in, at 18.
    tree.push_back({e.name, 2 + 4 * e.level, e.field, ParentByName(e.name), side ? W::Required : W::Tested});
  }
  return tree;
}

// The positions of a profit-and-loss variant in file order; a position's level is the number of underscores in
// its code, its parent the position named by the name rule, its amounts the result row's "A" and "B" fields.
const char* const kInneZ1Comparative[] = {
    "A",       "A_J",   "A_I",    "A_II",   "A_III",   "A_IV",   "B",   "B_I", "B_II",  "B_III",   "B_IV",
    "B_IV_1",  "B_V",   "B_VI",   "B_VI_1", "B_VII",   "B_VIII", "C",   "D",   "D_I",   "D_II",    "D_III",
    "D_IV",    "E",     "E_I",    "E_II",   "E_III",   "F",      "G",   "G_I", "G_I_A", "G_I_A_1", "G_I_B",
    "G_I_B_1", "G_II",  "G_II_J", "G_III",  "G_III_J", "G_IV",   "G_V", "H",   "H_I",   "H_I_J",   "H_II",
    "H_II_J",  "H_III", "H_IV",   "I",      "J",       "K",      "L"};

// Codes have a meaning only inside their own list: "L" closes the comparative list, while here M,
// N and O follow it. The order is the file's and not alphabetical, so "A_J" comes before "A_I",
// and a parent again precedes its sub-positions.
const char* const kInneZ1ByFunction[] = {
    "A",     "A_J",     "A_I",    "A_II",    "B",    "B_J",    "B_I",   "B_II",    "C",     "D",   "E", "F",
    "G",     "G_I",     "G_II",   "G_III",   "G_IV", "H",      "H_I",   "H_II",    "H_III", "I",   "J", "J_I",
    "J_I_A", "J_I_A_1", "J_I_B",  "J_I_B_1", "J_II", "J_II_J", "J_III", "J_III_J", "J_IV",  "J_V", "K", "K_I",
    "K_I_J", "K_II",    "K_II_J", "K_III",   "K_IV", "L",      "M",     "N",       "O"};

// `required`: the positions the schema requires (the operating and the net result). `ofParent`: the positions
// the comparative result table has no fields for, written whenever their parent is and with its amounts.
std::vector<AmountElement> ProfitAndLoss(std::span<const char* const> codes,
                                         std::initializer_list<std::string_view> required,
                                         std::initializer_list<std::string_view> ofParent) {
  std::vector<AmountElement> tree;
  for (const char* c : codes) {
    const std::string_view code(c);
    // "G_I_A_1" has three underscores and so level 3; a plain letter such as "A" has none and
    // level 0.
    const int level = static_cast<int>(std::count(code.begin(), code.end(), '_'));
    // The base is 8 because the positions lie inside the variant's element, which is indented by
    // 4: "A" starts at 8, "G_I_A_1" at 8 + 4 * 3 = 20. The field is the bare code; AmountSource
    // adds the "A" or "B" in front when the amount is read.
    AmountElement e{code, 8 + 4 * level, code, ParentByName(code)};
    if (std::find(required.begin(), required.end(), code) != required.end()) e.written = W::Required;
    // Stands after the test for required positions, so a code named in both lists would end up as
    // WithParent.
    if (std::find(ofParent.begin(), ofParent.end(), code) != ofParent.end()) {
      e.written = W::WithParent;
      // Without this the amounts would be looked up under the position's own code, which the row
      // lacks, and read as 0. "G_I_A_1" now takes the field "G_I_A", that is AG_I_A and BG_I_A of
      // the result row.
      e.field = e.parent;
    }
    tree.push_back(e);
  }
  return tree;
}

// An element with a text and one blank between the text and its end tag.
void WriteTextWithBlank(xml::XmlLineWriter& out, std::string_view p, std::string_view name, const std::string& value) {
  // Ends with ">" so that one string serves both tags: for prefix x and name P_7A it is "x:P_7A>",
  // put after "<" at the start and after "</" at the end.
  const std::string tag = std::string(p) + ":" + std::string(name) + ">";
  out.line("        <" + tag, value, " </" + tag);
}

// Writes P_1 to P_7 in ascending order, with the shared helpers where annex 1 agrees with the
// other annexes. P_6 and P_7 depend on filled texts; the warning is called at most once, for a
// missing P_6B text.
void WriteInneZ1Introduction(xml::XmlLineWriter& out, const StatementAnnex& f, const InneZ1Statement& s,
                             const WarningPrompt& warning) {
  const std::string_view p = f.statementPrefix;
  const std::string_view d = f.definitionsPrefix;
  const StatementRow& notes = s.Inne_Z1_MemT;

  WriteStartTag(out, 0, p, f.introduction);
  // Opens P_1 and leaves it open; the end tag below, after P_1E, closes it. WriteEntityNipAndKrs
  // does not fit here, as it puts the NIP into P_1C, which in annex 1 holds the PKD code.
  WriteEntityBlock(out, f, s.cdsDll);
  WriteStartTag(out, 7, p, "P_1C");
  WriteTextElement(out, 11, d, "KodPKD", notes.text("PKD"));
  WriteEndTag(out, 7, p, "P_1C");
  WriteTextElement(out, 7, p, "P_1D", s.NipDigits);
  if (const std::string krs = notes.text("KRS"); KrsIsWritten(krs)) WriteTextElement(out, 7, p, "P_1E", krs);
  WriteEndTag(out, 4, p, "P_1");

  WritePeriods(out, f, notes, s.DateFrom, s.DateTo);
  // The flag is inverted: the element gets the truth text of the field being 0, so a missing or
  // empty Dane_laczne counts as true.
  WriteTextElement(out, 4, p, "P_4", xml::TruthText(notes.integer("Dane_laczne") == 0));

  WriteGoingConcern(out, f, notes, "P_5");

  // P_6 holds the merger flag and, required with it, the method of accounting for the merger: without the text
  // the element is left out (it is optional, a P_6 without P_6B is not).
  if (const std::string method = notes.text("MetRozlPolacz"); !method.empty()) {
    WriteStartTag(out, 4, p, "P_6");
    // Inverted like P_4: a stored 0, or no value, gives the text for true.
    WriteTextElement(out, 8, p, "P_6A", xml::TruthText(notes.integer("P6_po_polacz") == 0));
    WriteTextElement(out, 8, p, "P_6B", method);
    WriteEndTag(out, 4, p, "P_6");
  } else if (warning) {
    // The message does not stop the export: the statement is written on without P_6 and can still
    // be reported as a success. A caller that passes no prompt gets no message.
    warning(InneZ1MissingP6BCaption, InneZ1MissingP6BText());
  }

  const std::string metodaWycen = notes.text("MetodaWycen");
  const std::string ustWynFinans = notes.text("UstWynFinans");
  const std::string sposSporzSpraw = notes.text("SposSporzSpraw");
  const std::string politRach = notes.text("POolitRach");
  // The four texts are read beforehand so that P_7 is opened only when at least one of them is
  // filled; otherwise an empty P_7 would be left in the file. Inside it each empty text is skipped
  // on its own, so P_7D may stand alone.
  if (!politRach.empty() || !metodaWycen.empty() || !ustWynFinans.empty() || !sposSporzSpraw.empty()) {
    WriteStartTag(out, 4, p, "P_7");
    if (!metodaWycen.empty()) WriteTextWithBlank(out, p, "P_7A", metodaWycen);
    if (!ustWynFinans.empty()) WriteTextWithBlank(out, p, "P_7B", ustWynFinans);
    if (!sposSporzSpraw.empty()) WriteTextElement(out, 8, p, "P_7C", sposSporzSpraw);
    if (!politRach.empty()) WriteTextElement(out, 8, p, "P_7D", politRach);
    WriteEndTag(out, 4, p, "P_7");
  }
  WriteEndTag(out, 0, p, f.introduction);
}

// The section's own tags are written in any case. With an empty DodInfo the description is left
// out and the section has nothing between them.
void WriteInneZ1Notes(xml::XmlLineWriter& out, const StatementAnnex& f, const StatementRow& notes) {
  const std::string_view p = f.statementPrefix;
  WriteStartTag(out, 2, p, f.notes);
  WriteNotesDescription(out, f, notes, "DodatkoweInformacjeIObjasnienia");
  WriteEndTag(out, 2, p, f.notes);
}

}  // namespace

// Lines are separated by a lone carriage return, without a line feed. The text asks the user to
// generate the file again because the one being written lacks P_6.
std::string InneZ1MissingP6BText() {
  return "Uzupełnij dane w polu P_6B \r"
         "Wskazanie zastosowanej metody rozliczenia połączenia (nabycia, łączenia udziałów)\r"
         "\r"
         "Pole nie może być puste.\r"
         "\r"
         "Po uzupełnieniu, ponownie wygeneruj plik <Utwórz *.XML>";
}

// The tree is built on the first call and kept until the program ends, so callers may hold the
// reference; later calls cost nothing.
const std::vector<AmountElement>& InneZ1BalanceSheet() {
  static const std::vector<AmountElement> tree = BalanceSheet();
  return tree;
}

const std::vector<AmountElement>& InneZ1ProfitAndLoss(long long RZiS_v) {
  // Both trees are built on the first call, whichever variant is asked for. "G_I_A_1" and
  // "G_I_B_1" follow their parents only here; the other variant reads its counterparts, "J_I_A_1"
  // and "J_I_B_1", from fields of their own.
  static const std::vector<AmountElement> comparative =
      ProfitAndLoss(kInneZ1Comparative, {"I", "L"}, {"G_I_A_1", "G_I_B_1"});
  static const std::vector<AmountElement> byFunction = ProfitAndLoss(kInneZ1ByFunction, {"L", "O"}, {});
  // Any value other than 0 selects the second variant, the same split WriteStatementXml uses for
  // the result row and the element name.
  return RZiS_v == 0 ? comparative : byFunction;
}

// Writes the sections in the order introduction, balance sheet, profit and loss, notes. A
// db::Error raised while writing becomes a failed result with its text; other exceptions pass on
// to the caller.
xml::XmlFileResult WriteStatementXml(const InneZ1Statement& s, const WarningPrompt& warning) {
  const StatementAnnex& f = StatementAnnexOf(1);
  // A notes row without RZiS_v reads as 0 and so gives the comparative variant.
  const long long variant = s.Inne_Z1_MemT.integer("RZiS_v");
  // Row, element name and position list have to come from the same variant. Mixed up, codes would
  // be looked up in the wrong row and give 0 or another position's amounts.
  const StatementRow& results = variant == 0 ? s.RZiS_Inne_Z1_PT : s.RZiS_Inne_Z1_KT;
  try {
    xml::XmlLineWriter out(StatementPath(s.ParamFolder, s.XmlFileNameZ1));
    WriteStatementStart(out, f, s.DateFrom, s.DateTo, s.PrepDateZ1);
    WriteInneZ1Introduction(out, f, s, warning);

    WriteStartTag(out, 0, f.statementPrefix, f.balanceSheet);
    // The years are in two rows under the same field names, hence the empty prefixes: "CALA" is
    // read from Bil_rokT for KwotaA and from Bil_poczT for KwotaB.
    WriteAmountElements(out, f, InneZ1BalanceSheet(), AmountSource{s.Bil_rokT, s.Bil_poczT, "", ""});
    WriteEndTag(out, 0, f.statementPrefix, f.balanceSheet);

    const std::string_view variantElement = variant == 0 ? "RZiSPor" : "RZiSKalk";
    WriteStartTag(out, 0, f.statementPrefix, f.profitAndLoss);
    WriteStartTag(out, 4, f.structuresPrefix, variantElement);
    // Here one row holds both years, so it is passed twice and the prefix tells them apart:
    // position "G_I" takes KwotaA from AG_I and KwotaB from BG_I.
    WriteAmountElements(out, f, InneZ1ProfitAndLoss(variant), AmountSource{results, results, "A", "B"});
    WriteEndTag(out, 4, f.structuresPrefix, variantElement);
    WriteEndTag(out, 0, f.statementPrefix, f.profitAndLoss);

    WriteInneZ1Notes(out, f, s.Inne_Z1_MemT);
    WriteStatementEnd(out, f);
    // Kept inside the try block so that a db::Error raised on finishing is also returned as a
    // failure and not as a written statement.
    out.finish();
  } catch (const db::Error& e) {
    return {false, e.what()};
  }
  return {true, {}};
}
