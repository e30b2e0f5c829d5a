// The annex-6 statement: introduction, balance sheet, profit and loss and notes in the frame of annex 6.
#include "StatementOPZ6.h"

#include "db/error.h"

namespace {

using W = AmountWritten;

// Balance rows: the stored positions and the calculated totals. The equity-and-liabilities side stands one blank
// further in than the assets, its end tag at two blanks.
const std::vector<AmountElement> kOPZ6BalanceSheet = {
    {"Aktywa", 2, "CALCA", "", W::Required},   {"Aktywa_A", 6, "CALCAA", "Aktywa"},
    {"Aktywa_A_I", 10, "AAI", "Aktywa_A"},     {"Aktywa_A_II", 10, "AAII", "Aktywa_A"},
    {"Aktywa_A_III", 10, "AAIII", "Aktywa_A"}, {"Aktywa_A_IV", 10, "AAIV", "Aktywa_A"},
    {"Aktywa_A_V", 10, "AAV", "Aktywa_A"},     {"Aktywa_B", 6, "CALCAB", "Aktywa"},
    {"Aktywa_B_I", 10, "ABI", "Aktywa_B"},     {"Aktywa_B_II", 10, "ABII", "Aktywa_B"},
    {"Aktywa_B_III", 10, "ABIII", "Aktywa_B"}, {"Aktywa_B_IV", 10, "ABIV", "Aktywa_B"},
    {"Aktywa_C", 7, "ACI", "Aktywa"},          {"Pasywa", 3, "CALCP", "", W::Required, 2},
    {"Pasywa_A", 7, "CALCPA", "Pasywa"},       {"Pasywa_A_I", 11, "PAI", "Pasywa_A"},
    {"Pasywa_A_II", 11, "PAII", "Pasywa_A"},   {"Pasywa_A_III", 11, "PAIII", "Pasywa_A"},
    {"Pasywa_A_IV", 11, "PAIV", "Pasywa_A"},   {"Pasywa_B", 7, "CALCPB", "Pasywa"},
    {"Pasywa_B_I", 11, "PBI", "Pasywa_B"},     {"Pasywa_B_II", 11, "PBII", "Pasywa_B"},
    {"Pasywa_B_III", 11, "PBIII", "Pasywa_B"}, {"Pasywa_B_IV", 11, "PBIV", "Pasywa_B"},
};

// Result row: positions, read as "A" + position and "B" + position; M (the result before tax) and O (the net
// result) are required by the schema.
const std::vector<AmountElement> kProfitAndLoss = {
    {"A", 2, "A", ""},
    {"A_I", 6, "A_I", "A"},
    {"A_II", 6, "A_II", "A"},
    {"A_III", 6, "A_III", "A"},
    {"B", 2, "B", ""},
    {"B_I", 6, "B_I", "B"},
    {"B_II", 6, "B_II", "B"},
    {"B_III", 6, "B_III", "B"},
    {"C", 2, "C", ""},
    {"D", 2, "D", ""},
    {"E", 2, "E", ""},
    {"F", 2, "F", ""},
    {"G", 2, "G", ""},
    {"H", 2, "H", ""},
    {"I", 2, "I", ""},
    {"J", 2, "J", ""},
    {"K", 2, "K", ""},
    {"L", 2, "L", ""},
    {"M", 2, "M", "", W::Required},
    {"N", 2, "N", ""},
    {"O", 2, "O", "", W::Required},
};

// Annex 6 has no separate element for simplifications, so the numbering moves up by one against
// annexes 4 and 5: the continuation is P_4 and the policy texts are P_5.
void WriteOPZ6Introduction(xml::XmlLineWriter& out, const StatementAnnex& f, const OPZ6Statement& s) {
  const std::string_view p = f.statementPrefix;
  const StatementRow& notes = s.OP_Z6_MemT;

  WriteStartTag(out, 0, p, f.introduction);
  // Joins three sources: the entity block from cdsDll, the NIP digits from the statement and the
  // KRS from the introduction row.
  WriteEntityNipAndKrs(out, f, s.cdsDll, s.NipDigits, notes.text("KRS"));

  WritePeriods(out, f, notes, s.DateFrom, s.DateTo);

  WriteGoingConcern(out, f, notes, "P_4");

  // This text takes the first place in the block, where annexes 4 and 5 have the valuation method;
  // MetodaWycen therefore goes to P_5B here and not to an element ending in A.
  const std::string zasadyRachunk = notes.text("ZasadyRachunk");
  const std::string metodaWycen = notes.text("MetodaWycen");
  const std::string sposSporzSpraw = notes.text("SposSporzSpraw");
  const std::string politRach = notes.text("POolitRach");
  // The block appears as soon as one of the four texts is filled, and each element inside is
  // tested again. With only MetodaWycen and POolitRach filled, P_5 holds P_5B and P_5D, and the
  // letters are not moved up to close the gap.
  if (!politRach.empty() || !metodaWycen.empty() || !zasadyRachunk.empty() || !sposSporzSpraw.empty()) {
    WriteStartTag(out, 4, p, "P_5");
    if (!zasadyRachunk.empty()) WriteTextElement(out, 8, p, "P_5A", zasadyRachunk);
    if (!metodaWycen.empty()) WriteTextElement(out, 8, p, "P_5B", metodaWycen);
    if (!sposSporzSpraw.empty()) WriteTextElement(out, 8, p, "P_5C", sposSporzSpraw);
    if (!politRach.empty()) WriteTextElement(out, 8, p, "P_5D", politRach);
    WriteEndTag(out, 3, p, "P_5");
  }
  WriteEndTag(out, 0, p, f.introduction);
}

// Writes the last content part of the statement; WriteStatementEnd has to follow it.
void WriteOPZ6Notes(xml::XmlLineWriter& out, const StatementAnnex& f, const StatementRow& notes) {
  const std::string_view p = f.statementPrefix;
  WriteStartTag(out, 2, p, f.notes);
  WriteNotesDescription(out, f, notes, "InformacjaDodatkowa");
  WriteIncomeTaxBlock(out, f, notes);
  WriteEndTag(out, 2, p, f.notes);
}

}  // namespace

// The reference points to a table with static lifetime, so callers may keep it while the program
// runs.
const std::vector<AmountElement>& OPZ6BalanceSheet() { return kOPZ6BalanceSheet; }

// Takes no variant argument, unlike its counterparts for annexes 4 and 5, because there is a
// single tree.
const std::vector<AmountElement>& OPZ6ProfitAndLoss() { return kProfitAndLoss; }

// Every part goes through the same writer in the order of the file, and the caller learns of a
// db::Error from the returned result, not from an exception. Exceptions of other types are not
// caught here.
xml::XmlFileResult WriteStatementXml(const OPZ6Statement& s) {
  const StatementAnnex& f = StatementAnnexOf(6);
  try {
    xml::XmlLineWriter out(StatementPath(s.ParamFolder, s.XmlFileNameZ6));
    WriteStatementStart(out, f, s.DateFrom, s.DateTo, s.PrepDateZ6);
    WriteOPZ6Introduction(out, f, s);

    WriteStartTag(out, 0, f.statementPrefix, f.balanceSheet);
    // The tree links element names to shorter field names: Aktywa_A_I is read from field AAI, once
    // in Bil_rokT for the current column and once in Bil_poczT for the comparative one. A renamed
    // field has to be changed in the tree as well.
    WriteAmountElements(out, f, OPZ6BalanceSheet(), AmountSource{s.Bil_rokT, s.Bil_poczT, "", ""});
    WriteEndTag(out, 0, f.statementPrefix, f.balanceSheet);

    WriteStartTag(out, 0, f.statementPrefix, f.profitAndLoss);
    // The same row is passed twice and only the prefix separates the columns: position A_I is read
    // as AA_I and BA_I, position M as AM and BM.
    WriteAmountElements(out, f, OPZ6ProfitAndLoss(), AmountSource{s.RZiS_OP_Z6T, s.RZiS_OP_Z6T, "A", "B"});
    WriteEndTag(out, 0, f.statementPrefix, f.profitAndLoss);

    WriteOPZ6Notes(out, f, s.OP_Z6_MemT);
    WriteStatementEnd(out, f);
    // Completes the file and may itself fail, which is why it stands inside the try block and
    // before the successful return.
    out.finish();
  } catch (const db::Error& e) {
    return {false, e.what()};
  }
  return {true, {}};
}
