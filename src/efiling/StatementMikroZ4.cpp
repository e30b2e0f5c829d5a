// The annex-4 statement: introduction, balance sheet, profit and loss and notes in the frame of annex 4.
#include "StatementMikroZ4.h"

#include "db/error.h"

namespace {

using W = AmountWritten;

// Balance rows: the stored positions and the calculated totals.
const std::vector<AmountElement> kMikroZ4BalanceSheet = {
    {"Aktywa", 2, "CALCA", "", W::Required}, {"Aktywa_A", 6, "CALCAA", "Aktywa"},
    {"Aktywa_B", 6, "CALCAB", "Aktywa"},     {"Aktywa_B_1", 10, "AB1", "Aktywa_B"},
    {"Aktywa_B_2", 10, "AB2", "Aktywa_B"},   {"Aktywa_C", 6, "AC", "Aktywa"},
    {"Aktywa_D", 6, "AD", "Aktywa"},         {"Pasywa", 2, "CALCP", "", W::Required},
    {"Pasywa_A", 6, "PA", "Pasywa"},         {"Pasywa_A_1", 10, "PA1", "Pasywa_A"},
    {"Pasywa_B", 6, "CALCPB", "Pasywa"},     {"Pasywa_B_1", 10, "PB1", "Pasywa_B"},
    {"Pasywa_B_2", 10, "PB2", "Pasywa_B"},
};

// Result row: positions, read as "A" + position and "B" + position.
const std::vector<AmountElement> kProfitAndLossF = {
    {"A", 4, "A", ""},
    {"A_1", 8, "A_1", "A", W::WithParent},
    {"B", 4, "B", ""},
    {"B_I", 8, "B_I", "B"},
    {"B_II", 8, "B_II", "B"},
    {"B_III", 8, "B_III", "B"},
    {"B_IV", 8, "B_IV", "B"},
    {"C", 4, "C", ""},
    {"C_1", 8, "C_1", "C", W::WithParent},
    {"D", 4, "D", ""},
    {"D_1", 8, "D_1", "D", W::WithParent},
    {"E", 4, "E", ""},
    {"F", 4, "F", "", W::Required},
};

// Derives the second variant from the first: it copies all rows but the last and appends G with
// its two parts, so 13 rows become 12 plus 3, that is 15. This relies on F being the last row of
// kProfitAndLossF; a row added after F would be dropped in its place and F would stay.
std::vector<AmountElement> ProfitAndLossG() {
  std::vector<AmountElement> g(kProfitAndLossF.begin(), kProfitAndLossF.end() - 1);
  g.push_back({"G", 2, "G", "", W::Required});
  g.push_back({"G_I", 6, "G_I", "G"});
  g.push_back({"G_II", 6, "G_II", "G"});
  return g;
}

// Follows the same order as the annex-5 introduction, with P_4 filled from ZasadyRach. The KRS and
// the policy texts come from MikroZ4_MemT, the address data from cdsDll.
void WriteMikroZ4Introduction(xml::XmlLineWriter& out, const StatementAnnex& f, const MikroZ4Statement& s) {
  const std::string_view p = f.statementPrefix;
  const StatementRow& notes = s.MikroZ4_MemT;

  WriteStartTag(out, 0, p, f.introduction);
  WriteEntityNipAndKrs(out, f, s.cdsDll, s.NipDigits, notes.text("KRS"));

  WritePeriods(out, f, notes, s.DateFrom, s.DateTo);

  if (const std::string v = notes.text("ZasadyRach"); !v.empty()) WriteTextElement(out, 4, p, "P_4", v);

  WriteGoingConcern(out, f, notes, "P_5");

  const std::string metodaWycen = notes.text("MetodaWycen");
  const std::string ustWynFinans = notes.text("UstWynFinans");
  const std::string sposSporzSpraw = notes.text("SposSporzSpraw");
  const std::string politRach = notes.text("POolitRach");
  // Without this test a row with four empty texts would yield an empty P_6; one filled text is
  // enough to open it.
  if (!politRach.empty() || !metodaWycen.empty() || !ustWynFinans.empty() || !sposSporzSpraw.empty()) {
    WriteStartTag(out, 5, p, "P_6");
    // Each string ends with the closing bracket and so serves both tags of its element. P_6A and
    // P_6B are composed by hand with a blank before the end tag, which becomes part of the text,
    // while P_6C and P_6D go through WriteTextElement.
    const std::string a = std::string(p) + ":P_6A>";
    const std::string b = std::string(p) + ":P_6B>";
    if (!metodaWycen.empty()) out.line("         <" + a, metodaWycen, " </" + a);
    if (!ustWynFinans.empty()) out.line("        <" + b, ustWynFinans, " </" + b);
    if (!sposSporzSpraw.empty()) WriteTextElement(out, 9, p, "P_6C", sposSporzSpraw);
    if (!politRach.empty()) WriteTextElement(out, 9, p, "P_6D", politRach);
    WriteEndTag(out, 5, p, "P_6");
  }
  WriteEndTag(out, 0, p, f.introduction);
}

// Needs the row that also served the introduction, since the supplementary information and the tax
// positions are held there too.
void WriteMikroZ4Notes(xml::XmlLineWriter& out, const StatementAnnex& f, const StatementRow& notes) {
  const std::string_view p = f.statementPrefix;
  WriteStartTag(out, 2, p, f.notes);
  WriteNotesDescription(out, f, notes, "InformacjeUzupelniajaceDoBilansu");
  WriteIncomeTaxBlock(out, f, notes);
  WriteEndTag(out, 2, p, f.notes);
}

}  // namespace

const std::vector<AmountElement>& MikroZ4BalanceSheet() { return kMikroZ4BalanceSheet; }

// The G tree is built once, on the first call whatever the variant, and kept as a static. That
// keeps the returned reference valid; returning the result of ProfitAndLossG directly would leave
// it pointing to a destroyed temporary.
const std::vector<AmountElement>& MikroZ4ProfitAndLoss(long long RZiS_v) {
  static const std::vector<AmountElement> g = ProfitAndLossG();
  return RZiS_v == 0 ? kProfitAndLossF : g;
}

// Runs the parts in file order on one writer and turns a db::Error into a failed result; success
// is reported only after finish has returned.
xml::XmlFileResult WriteStatementXml(const MikroZ4Statement& s) {
  const StatementAnnex& f = StatementAnnexOf(4);
  try {
    xml::XmlLineWriter out(StatementPath(s.ParamFolder, s.XmlFileNameZ4));
    WriteStatementStart(out, f, s.DateFrom, s.DateTo, s.PrepDateZ4);
    WriteMikroZ4Introduction(out, f, s);

    WriteStartTag(out, 0, f.statementPrefix, f.balanceSheet);
    WriteAmountElements(out, f, MikroZ4BalanceSheet(), AmountSource{s.Bil_rokT, s.Bil_poczT, "", ""});
    WriteEndTag(out, 0, f.statementPrefix, f.balanceSheet);

    WriteStartTag(out, 0, f.statementPrefix, f.profitAndLoss);
    // Unlike annex 5 there is no variant element and only one result row: the variant shows solely
    // in the tree, which ends with F or with G, G_I and G_II. The prefixes pick the column, so B_I
    // is read as AB_I and BB_I.
    WriteAmountElements(out, f, MikroZ4ProfitAndLoss(s.MikroZ4_MemT.integer("RZiS_v")),
                        AmountSource{s.RZiS_MikroZ4T, s.RZiS_MikroZ4T, "A", "B"});
    WriteEndTag(out, 0, f.statementPrefix, f.profitAndLoss);

    WriteMikroZ4Notes(out, f, s.MikroZ4_MemT);
    WriteStatementEnd(out, f);
    // Comes after the end of the statement, because nothing may be added once the file is
    // completed.
    out.finish();
  } catch (const db::Error& e) {
    return {false, e.what()};
  }
  return {true, {}};
}
