// The annex-5 statement: introduction, balance sheet, profit and loss and notes in the frame of annex 5.
#include "StatementMaleZ5.h"

#include "db/error.h"

namespace {

using W = AmountWritten;

// Balance rows: the stored positions and the calculated totals; C and D stand one blank further in than A and B.
const std::vector<AmountElement> kMaleZ5BalanceSheet = {
    {"Aktywa", 2, "CALCA", "", W::Required},
    {"Aktywa_A", 6, "CALCAA", "Aktywa"},
    {"Aktywa_A_I", 10, "Aktywa_A_I", "Aktywa_A"},
    {"Aktywa_A_II", 10, "Aktywa_A_II", "Aktywa_A"},
    {"Aktywa_A_II_1", 14, "Aktywa_A_II_1", "Aktywa_A_II"},
    {"Aktywa_A_II_2", 14, "Aktywa_A_II_2", "Aktywa_A_II"},
    {"Aktywa_A_III", 10, "Aktywa_A_III", "Aktywa_A"},
    {"Aktywa_A_IV", 10, "Aktywa_A_IV", "Aktywa_A"},
    {"Aktywa_A_IV_1", 14, "Aktywa_A_IV_1", "Aktywa_A_IV"},
    {"Aktywa_A_IV_2", 14, "Aktywa_A_IV_2", "Aktywa_A_IV"},
    {"Aktywa_A_V", 10, "Aktywa_A_V", "Aktywa_A"},
    {"Aktywa_B", 6, "CALCAB", "Aktywa"},
    {"Aktywa_B_I", 10, "Aktywa_B_I", "Aktywa_B"},
    {"Aktywa_B_II", 10, "Aktywa_B_II", "Aktywa_B"},
    {"Aktywa_B_II_A", 14, "Aktywa_B_II_A", "Aktywa_B_II"},
    {"Aktywa_B_II_A_1", 18, "Aktywa_B_II_A_1", "Aktywa_B_II_A"},
    {"Aktywa_B_II_A_2", 18, "Aktywa_B_II_A_2", "Aktywa_B_II_A"},
    {"Aktywa_B_III", 10, "Aktywa_B_III", "Aktywa_B"},
    {"Aktywa_B_III_A", 14, "Aktywa_B_III_A", "Aktywa_B_III"},
    {"Aktywa_B_III_A_1", 18, "Aktywa_B_III_A_1", "Aktywa_B_III_A"},
    {"Aktywa_B_IV", 10, "Aktywa_B_IV", "Aktywa_B"},
    {"Aktywa_C", 7, "Aktywa_C", "Aktywa"},
    {"Aktywa_D", 7, "Aktywa_D", "Aktywa"},
    {"Pasywa", 2, "CALCP", "", W::Required},
    {"Pasywa_A", 6, "CALCPA", "Pasywa"},
    {"Pasywa_A_I", 10, "Pasywa_A_I", "Pasywa_A"},
    {"Pasywa_A_II", 10, "Pasywa_A_II", "Pasywa_A"},
    {"Pasywa_A_II_1", 14, "Pasywa_A_II_1", "Pasywa_A_II"},
    {"Pasywa_A_III", 10, "Pasywa_A_III", "Pasywa_A"},
    {"Pasywa_A_III_1", 14, "Pasywa_A_III_1", "Pasywa_A_III"},
    {"Pasywa_A_IV", 10, "Pasywa_A_IV", "Pasywa_A"},
    {"Pasywa_A_V", 10, "Pasywa_A_V", "Pasywa_A"},
    {"Pasywa_A_VI", 10, "Pasywa_A_VI", "Pasywa_A"},
    {"Pasywa_A_VII", 10, "Pasywa_A_VII", "Pasywa_A"},
    {"Pasywa_B", 6, "CALCPB", "Pasywa"},
    {"Pasywa_B_I", 10, "Pasywa_B_I", "Pasywa_B"},
    {"Pasywa_B_I_1", 14, "Pasywa_B_I_1", "Pasywa_B_I"},
    {"Pasywa_B_II", 10, "Pasywa_B_II", "Pasywa_B"},
    {"Pasywa_B_II_1", 14, "Pasywa_B_II_1", "Pasywa_B_II"},
    {"Pasywa_B_III", 10, "Pasywa_B_III", "Pasywa_B"},
    {"Pasywa_B_III_A", 14, "Pasywa_B_III_A", "Pasywa_B_III"},
    {"Pasywa_B_III_B", 14, "Pasywa_B_III_B", "Pasywa_B_III"},
    {"Pasywa_B_III_B_1", 18, "Pasywa_B_III_B_1", "Pasywa_B_III_B"},
    {"Pasywa_B_III_B_2", 18, "Pasywa_B_III_B_2", "Pasywa_B_III_B"},
    {"Pasywa_B_III_C", 14, "Pasywa_B_III_C", "Pasywa_B_III"},
    {"Pasywa_B_IV", 10, "Pasywa_B_IV", "Pasywa_B"},
};

// The comparative result row: positions read as "A" + field and "B" + field. D_1 and E_1 (revaluation of
// non-financial and of financial assets) take the fields of D_I and E_I; H (the operating result) and J (the net
// result) are required by the schema.
const std::vector<AmountElement> kMaleZ5Comparative = {
    {"A", 2, "A", ""},
    {"A_I", 6, "A_I", "A"},
    {"A_II", 6, "A_II", "A"},
    {"A_III", 6, "A_III", "A"},
    {"B", 2, "B", ""},
    {"B_I", 6, "B_I", "B"},
    {"B_II", 6, "B_II", "B"},
    {"B_III", 6, "B_III", "B"},
    {"B_IV", 6, "B_IV", "B"},
    {"B_V", 6, "B_V", "B"},
    {"B_V_1", 10, "B_V_1", "B_V"},
    {"B_VI", 6, "B_VI", "B"},
    {"B_VI_1", 10, "B_VI_1", "B_VI"},
    {"C", 2, "C", ""},
    {"D", 2, "D", ""},
    {"D_1", 6, "D_I", "D"},
    {"E", 2, "E", ""},
    {"E_1", 6, "E_I", "E"},
    {"F", 2, "F", ""},
    {"F_I", 6, "F_I", "F"},
    {"F_I_1", 10, "F_I1", "F_I"},
    {"F_II", 6, "F_II", "F"},
    {"F_II_1", 10, "F_II1", "F_II"},
    {"F_III", 6, "F_III", "F"},
    {"F_III_1", 10, "F_III1", "F_III"},
    {"F_IV", 6, "F_IV", "F"},
    {"G", 2, "G", ""},
    {"G_I", 6, "G_I", "G"},
    {"G_I_1", 10, "G_I1", "G_I"},
    {"G_II", 6, "G_II", "G"},
    {"G_II_1", 10, "G_II1", "G_II"},
    {"G_III", 6, "G_III", "G"},
    {"H", 2, "H", "", W::Required},
    {"I", 2, "I", ""},
    {"J", 2, "J", "", W::Required},
};

// The by-function result row; J (the operating result) and L (the net result) are required by the schema.
const std::vector<AmountElement> kMaleZ5ByFunction = {
    {"A", 2, "A", ""},          {"B", 2, "B", ""},
    {"C", 2, "C", ""},          {"D", 2, "D", ""},
    {"E", 2, "E", ""},          {"F", 2, "F", ""},
    {"F_1", 6, "F_1", "F"},     {"G", 2, "G", ""},
    {"G_1", 6, "G_1", "G"},     {"H", 2, "H", ""},
    {"H_I", 6, "H_I", "H"},     {"H_I_1", 10, "H_I_1", "H_I"},
    {"H_II", 6, "H_II", "H"},   {"H_II_1", 10, "H_II_1", "H_II"},
    {"H_III", 6, "H_III", "H"}, {"H_III_1", 10, "H_III_1", "H_III"},
    {"H_IV", 6, "H_IV", "H"},   {"I", 2, "I", ""},
    {"I_I", 6, "I_I", "I"},     {"I_I_1", 10, "I_I_1", "I_I"},
    {"I_II", 6, "I_II", "I"},   {"I_II_1", 10, "I_II_1", "I_II"},
    {"I_III", 6, "I_III", "I"}, {"J", 2, "J", "", W::Required},
    {"K", 2, "K", ""},          {"L", 2, "L", "", W::Required},
};

// Emits the introduction in element order P_1 to P_6 through the writer it is handed, so it must
// run after WriteStatementStart and before the balance sheet. The policy texts come from the row
// Male_Z5_MemT, and an optional text that is empty leaves its element out rather than writing an
// empty one.
void WriteMaleZ5Introduction(xml::XmlLineWriter& out, const StatementAnnex& f, const MaleZ5Statement& s) {
  const std::string_view p = f.statementPrefix;
  const StatementRow& notes = s.Male_Z5_MemT;

  WriteStartTag(out, 0, p, f.introduction);
  // The KRS is taken from the notes row, while the entity block comes from the parameter record
  // and the NIP from the statement itself, so three sources feed this one call.
  WriteEntityNipAndKrs(out, f, s.cdsDll, s.NipDigits, notes.text("KRS"));

  WritePeriods(out, f, notes, s.DateFrom, s.DateTo);

  // The text lives only inside this condition; an empty ZasadyUproszczen means there is no P_4 at
  // all and P_5 follows the periods directly.
  if (const std::string v = notes.text("ZasadyUproszczen"); !v.empty()) WriteTextElement(out, 8, p, "P_4", v);

  // The element name is an argument because its number depends on the annex: P_5 here and in annex
  // 4, P_4 in annex 6.
  WriteGoingConcern(out, f, notes, "P_5");

  // All four policy texts are fetched before anything is written, because the decision to open P_6
  // depends on all of them together.
  const std::string metodaWycen = notes.text("MetodaWycen");
  const std::string ustWynFinans = notes.text("UstWynFinans");
  const std::string sposSporzSpraw = notes.text("SposSporzSpraw");
  // The string is the lookup key of the field, spelled here as in the annex-4 and annex-6 writers;
  // respelling it in one place would ask the row for a different field.
  const std::string politRach = notes.text("POolitRach");
  // P_6 is opened when at least one of the four texts is filled, so it never stands empty. With
  // only UstWynFinans filled, for instance, the block holds P_6B and nothing else.
  if (!politRach.empty() || !metodaWycen.empty() || !ustWynFinans.empty() || !sposSporzSpraw.empty()) {
    WriteStartTag(out, 4, p, "P_6");
    if (!metodaWycen.empty()) WriteTextElement(out, 8, p, "P_6A", metodaWycen);
    if (!ustWynFinans.empty()) {
      // The string carries the prefix, the name and the closing bracket, so that one value
      // completes both the start tag and the end tag. The line is put together by hand because it
      // has a blank before the end tag, and in XML that blank belongs to the element's text.
      const std::string tag = std::string(p) + ":P_6B>";
      out.line("        <" + tag, ustWynFinans, " </" + tag);
    }
    if (!sposSporzSpraw.empty()) WriteTextElement(out, 8, p, "P_6C", sposSporzSpraw);
    if (!politRach.empty()) WriteTextElement(out, 8, p, "P_6D", politRach);
    // The end tag is given 3 where the start tag has 4; this concerns only the layout between the
    // tags, not the content.
    WriteEndTag(out, 3, p, "P_6");
  }
  WriteEndTag(out, 0, p, f.introduction);
}

// Puts the supplementary information first and the income-tax positions after it, both read from
// the same row as the introduction.
void WriteMaleZ5Notes(xml::XmlLineWriter& out, const StatementAnnex& f, const StatementRow& notes) {
  const std::string_view p = f.statementPrefix;
  WriteStartTag(out, 2, p, f.notes);
  // The name of the description element is passed in because each of the annexes 4, 5 and 6 has
  // its own; the call is otherwise the same in all three.
  WriteNotesDescription(out, f, notes, "DodatkoweInformacjeIObjasnienia");
  WriteIncomeTaxBlock(out, f, notes);
  WriteEndTag(out, 2, p, f.notes);
}

}  // namespace

// Hands out a reference to the file-level table, which lives as long as the program. The table is
// filled during static initialization, so another file's static initializers should not rely on
// it.
const std::vector<AmountElement>& MaleZ5BalanceSheet() { return kMaleZ5BalanceSheet; }

// Only 0 selects the comparative tree; 1, 2 or a negative number all give the by-function tree.
// WriteStatementXml makes the same comparison for the row and the element name, and the tests have
// to stay alike.
const std::vector<AmountElement>& MaleZ5ProfitAndLoss(long long RZiS_v) {
  return RZiS_v == 0 ? kMaleZ5Comparative : kMaleZ5ByFunction;
}

// Writes the parts one after another into a single writer: start, introduction, balance sheet,
// profit and loss, notes, end. A db::Error from any of these steps becomes a failed result that
// carries its message.
xml::XmlFileResult WriteStatementXml(const MaleZ5Statement& s) {
  const StatementAnnex& f = StatementAnnexOf(5);
  // One value steers three choices that must agree: the result row, the variant element and the
  // tree. With 1, for example, these are RZiS_Male_Z5_KT, RZiSKalk and the by-function tree; a
  // mismatch would look up positions in a row of the other layout.
  const long long variant = s.Male_Z5_MemT.integer("RZiS_v");
  const StatementRow& results = variant == 0 ? s.RZiS_Male_Z5_PT : s.RZiS_Male_Z5_KT;
  try {
    // The writer is created inside the try block, so a db::Error raised while the path is made or
    // the file is opened also comes back as a result. On an error the writer is destroyed before
    // the handler runs.
    xml::XmlLineWriter out(StatementPath(s.ParamFolder, s.XmlFileNameZ5));
    WriteStatementStart(out, f, s.DateFrom, s.DateTo, s.PrepDateZ5);
    WriteMaleZ5Introduction(out, f, s);

    WriteStartTag(out, 0, f.statementPrefix, f.balanceSheet);
    // The two columns come from two rows with the same field names, so both prefixes are empty:
    // Aktywa reads CALCA from Bil_rokT and again from Bil_poczT.
    WriteAmountElements(out, f, MaleZ5BalanceSheet(), AmountSource{s.Bil_rokT, s.Bil_poczT, "", ""});
    WriteEndTag(out, 0, f.statementPrefix, f.balanceSheet);

    const std::string_view variantElement = variant == 0 ? "RZiSPor" : "RZiSKalk";
    WriteStartTag(out, 0, f.statementPrefix, f.profitAndLoss);
    // Annex 5 wraps the positions in a second element that names the variant and takes the
    // structures prefix, not the statement prefix. It has to be closed before the outer element.
    WriteStartTag(out, 1, f.structuresPrefix, variantElement);
    // Here both columns come from one row and the prefixes tell them apart. Element D_1 has the
    // field D_I, so it is read as AD_I for the first column and BD_I for the second.
    WriteAmountElements(out, f, MaleZ5ProfitAndLoss(variant), AmountSource{results, results, "A", "B"});
    WriteEndTag(out, 1, f.structuresPrefix, variantElement);
    WriteEndTag(out, 0, f.statementPrefix, f.profitAndLoss);

    WriteMaleZ5Notes(out, f, s.Male_Z5_MemT);
    WriteStatementEnd(out, f);
    // Must stay the last step: a file of the same name may be replaced only once the closing part
    // of the statement has been written.
    out.finish();
  } catch (const db::Error& e) {
    return {false, e.what()};
  }
  return {true, {}};
}
