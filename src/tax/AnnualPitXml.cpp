// The annual return: its line tables, the values they are written from, the writer, the annual button's check
// and the instructions that follow the file.
#include "AnnualPitXml.h"

#include <charconv>
#include <deque>
#include <stdexcept>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/nip.h"
#include "text/strings.h"

namespace {

using F = AnnualValueForm;

// ---- the line tables ---------------------------------------------------------------------------------------

// PIT-36 up to its attachments.
const std::vector<AnnualLine> kPit36 = {
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
    {"<Deklaracja xmlns=\"", F::Uri, Pit36NamespacePath.data(), "\""},
    {"><Naglowek"},
    {"><KodFormularza kodSystemowy=\"PIT-36 (26)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
     "wersjaSchemy=\"1-0E\""},
    {">PIT-36</KodFormularza"},
    {"><WariantFormularza"},
    {">26</WariantFormularza"},
    {"><CelZlozenia poz=\"P_10\""},
    {">1</CelZlozenia"},
    {"><Rok"},
    {">", F::Text, "YearText", "</Rok"},
    {"><KodUrzedu"},
    {">", F::Text, "KodusCIT", "</KodUrzedu"},
    {"></Naglowek"},
    {"><Podmiot1 rola=\"Podatnik\""},
    {"><etd:OsobaFizyczna  xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\""},
    {"><etd:NIP"},
    {">", F::Digits, "NIPWSP", "</etd:NIP"},
    {"><etd:ImiePierwsze"},
    {">", F::Text, "ImieOsFizPar", "</etd:ImiePierwsze"},
    {"><etd:Nazwisko"},
    {">", F::Text, "NazwiskoOsFizPar", "</etd:Nazwisko"},
    {"><etd:DataUrodzenia"},
    {">", F::Text, "DataUrOsFizPar", "</etd:DataUrodzenia"},
    {"></etd:OsobaFizyczna"},
    {"><etd:AdresZamieszkania xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\" rodzajAdresu=\"RAD\""},
    {"><etd:AdresPol"},
    {"><etd:KodKraju"},
    {">", F::Text, "KodKraju", "</etd:KodKraju"},
    {"><etd:Wojewodztwo"},
    {">", F::Text, "WOJEWU", "</etd:Wojewodztwo"},
    {"><etd:Powiat"},
    {">", F::Text, "POWIATU", "</etd:Powiat"},
    {"><etd:Gmina"},
    {">", F::Text, "Gmina", "</etd:Gmina"},
    {"><etd:Ulica", F::None, "", "", "Ulica"},
    {">", F::Text, "Ulica", "</etd:Ulica", "Ulica"},
    {"><etd:NrDomu"},
    {">", F::Text, "Nrdom", "</etd:NrDomu"},
    {"><etd:NrLokalu", F::None, "", "", "Nrlok"},
    {">", F::Text, "Nrlok", "</etd:NrLokalu", "Nrlok"},
    {"><etd:Miejscowosc"},
    {">", F::Text, "Miejscowosc", "</etd:Miejscowosc"},
    {"><etd:KodPocztowy"},
    {">", F::Text, "KODP", "</etd:KodPocztowy"},
    {"><etd:Poczta"},
    {">", F::Text, "POCZTAU", "</etd:Poczta"},
    {"></etd:AdresPol"},
    {"></etd:AdresZamieszkania"},
    {"></Podmiot1"},
    {"><PozycjeSzczegolowe"},
    {"><P_6"},
    {">1</P_6>"},
    {"<P_40/>"},
    {"<P_42_1/>"},
    {"<P_40A/>"},
    {"<P_42_2/>"},
    {"<P_43/>"},
    {"<P_45/>"},
    {"<P_47/>"},
    {"<P_50/>"},
    {"<P_51/>"},
    {"<P_52/>"},
    {"<P_53/>"},
    {"<P_54/>"},
    {"<P_55/>"},
    {"<P_56/>"},
    {"<P_57"},
    {">", F::Amount, "YearAdvanceSum", "</P_57>"},
    {"<P_165"},
    {">", F::Amount, "CALCE34ROK", "</P_165>"},
    {"<P_219"},
    {">", F::Amount, "m1", "</P_219>"},
    {"<P_220"},
    {">", F::Amount, "m2", "</P_220>"},
    {"<P_221"},
    {">", F::Amount, "m3", "</P_221>"},
    {"<P_222"},
    {">", F::Amount, "m4", "</P_222>"},
    {"<P_223"},
    {">", F::Amount, "m5", "</P_223>"},
    {"<P_224"},
    {">", F::Amount, "m6", "</P_224>"},
    {"<P_243"},
    {">", F::Amount, "m7", "</P_243>"},
    {"<P_244"},
    {">", F::Amount, "m8", "</P_244>"},
    {"<P_245"},
    {">", F::Amount, "m9", "</P_245>"},
    {"<P_246"},
    {">", F::Amount, "m10", "</P_246>"},
    {"<P_247"},
    {">", F::Amount, "m11", "</P_247>"},
    {"<P_248"},
    {">", F::Amount, "m12", "</P_248>"},
    {"<P_420"},
    {">1</P_420>"},
    {"</PozycjeSzczegolowe"},
    {"><Oswiadczenie"},
    {">1</Oswiadczenie"},
    {"><Pouczenia"},
    {">1</Pouczenia>"},
    {"<Zalaczniki>"},
};

// The PIT/B of the PIT-36 up to the partnership's part: variant 16 (one partner) or 15 (several).
std::vector<AnnualLine> Pit36AttachmentHead(bool several) {
  // AnnualLine keeps bare pointers, so the text behind them must live as long as the tables. The
  // path constants are views of string literals, which makes data() both zero-terminated and
  // permanent; a path built in a local std::string would dangle once this function returns.
  const char* path = several ? PitB36v15NamespacePath.data() : PitB36v16NamespacePath.data();
  // The lines split tags in the middle: a line ending without ">" has its tag closed by the ">"
  // that starts the next line. The main table ends with a complete "<Zalaczniki>", so the first
  // line here starts with "<", and the last line closes P_3 completely, so the part that follows
  // must also start with "<".
  return {
      {"<zb36:Zalacznik_PIT_B xmlns:zb36=\"", F::Uri, path, "\""},
      {"><zb36:Naglowek"},
      {several ? "><zb36:KodFormularza kodSystemowy=\"PIT/B (15)\" wersjaSchemy=\"1-0E\""
               : "><zb36:KodFormularza kodSystemowy=\"PIT/B (16)\" wersjaSchemy=\"1-0E\""},
      {">PIT/B</zb36:KodFormularza"},
      {"><zb36:WariantFormularza"},
      {several ? ">15</zb36:WariantFormularza" : ">16</zb36:WariantFormularza"},
      {"></zb36:Naglowek"},
      {"><zb36:Podmiot1"},
      {"></zb36:Podmiot1"},
      {"><zb36:PozycjeSzczegolowe"},
      {"><zb36:P_3"},
      {">1</zb36:P_3>"},
  };
}

// PIT-36L up to its attachment.
const std::vector<AnnualLine> kPit36L = {
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
    {"<Deklaracja xmlns=\"", F::Uri, Pit36LNamespacePath.data(), "\""},
    {"><Naglowek"},
    {"><KodFormularza kodSystemowy=\"PIT36L (15)\" kodPodatku=\"PPL\" rodzajZobowiazania=\"Z\" "
     "wersjaSchemy=\"1-0E\""},
    {">PIT-36L</KodFormularza"},
    {"><WariantFormularza"},
    {">15</WariantFormularza"},
    {"><CelZlozenia poz=\"P_6\""},
    {">1</CelZlozenia"},
    {"><Rok"},
    {">", F::Text, "YearText", "</Rok"},
    {"><KodUrzedu"},
    {">", F::Text, "KodusCIT", "</KodUrzedu"},
    {"></Naglowek"},
    {"><Podmiot1 rola=\"Podatnik\""},
    {"><OsobaFizyczna"},
    {"><etd:NIP xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\""},
    {">", F::Digits, "NIPWSP", "</etd:NIP"},
    {"><etd:ImiePierwsze xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\""},
    {">", F::Text, "ImieOsFizPar", "</etd:ImiePierwsze"},
    {"><etd:Nazwisko xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\""},
    {">", F::Text, "NazwiskoOsFizPar", "</etd:Nazwisko"},
    {"><etd:DataUrodzenia xmlns:etd=\"", F::Uri, EtdNamespacePath.data(), "\""},
    {">", F::Text, "DataUrOsFizPar", "</etd:DataUrodzenia>"},
    {"</OsobaFizyczna>"},
    {"</Podmiot1>"},
    {"<PozycjeSzczegolowe>"},
    {"<P_17"},
    {">", F::Amount, "YearAdvanceSum", "</P_17>"},
    {"<P_27"},
    {">", F::Amount, "CALCE34ROK", "</P_27>"},
    {"<P_47"},
    {">", F::Amount, "CALCZDRROK", "</P_47>"},
    {"<P_56"},
    {">", F::Amount, "m1", "</P_56>"},
    {"<P_57"},
    {">", F::Amount, "m2", "</P_57>"},
    {"<P_58"},
    {">", F::Amount, "m3", "</P_58>"},
    {"<P_59"},
    {">", F::Amount, "m4", "</P_59>"},
    {"<P_60"},
    {">", F::Amount, "m5", "</P_60>"},
    {"<P_61"},
    {">", F::Amount, "m6", "</P_61>"},
    {"<P_80"},
    {">", F::Amount, "m7", "</P_80>"},
    {"<P_81"},
    {">", F::Amount, "m8", "</P_81>"},
    {"<P_82"},
    {">", F::Amount, "m9", "</P_82>"},
    {"<P_83"},
    {">", F::Amount, "m10", "</P_83>"},
    {"<P_84"},
    {">", F::Amount, "m11", "</P_84>"},
    {"<P_85"},
    {">", F::Amount, "m12", "</P_85>"},
    {"<P_146"},
    {">1</P_146>"},
    {"</PozycjeSzczegolowe>"},
    {"<Pouczenia"},
    {">1</Pouczenia>"},
    {"<Zalaczniki"},
    {"><zb36l:Zalacznik_PIT_B xmlns:zb36l=\"", F::Uri, PitB36Lv16NamespacePath.data(), "\""},
    {"><zb36l:Naglowek"},
    {"><zb36l:KodFormularza kodSystemowy=\"PIT/B (16)\" wersjaSchemy=\"1-0E\""},
    {">PIT/B</zb36l:KodFormularza"},
    {"><zb36l:WariantFormularza"},
    {">16</zb36l:WariantFormularza"},
    {"></zb36l:Naglowek"},
    {"><zb36l:PozycjeSzczegolowe"},
    {"><zb36l:P_3"},
    {">1</zb36l:P_3>"},
};

// The PIT/B lines of the flat-rate return are the PIT-36's under the prefix "zb36l" in place of "zb36": the same
// table with each "zb36:" renamed. The renamed texts live as long as the program (the tables are made once).
std::vector<AnnualLine> FlatRate(std::vector<AnnualLine> lines) {
  // A deque is needed here, not a vector: emplace_back on a deque leaves the existing strings
  // where they are, so the c_str() pointers handed out earlier stay valid. A growing vector would
  // move the strings, and a short one carries its characters along with it.
  static std::deque<std::string> texts;
  const auto renamed = [](const char* text) -> const char* {
    std::string t = text;
    // The search resumes six characters further on, just past the inserted "zb36l:". In
    // "><zb36:P_8" the match is at 2, the text becomes "><zb36l:P_8", and the next search starts
    // at 8 on "P_8". The colon is part of the pattern, so a declaration such as xmlns:zb36= would
    // not be renamed; the PIT-36L table therefore spells out its own attachment head.
    for (std::size_t at = t.find("zb36:"); at != std::string::npos; at = t.find("zb36:", at + 6))
      t.replace(at, 5, "zb36l:");
    // A text without the prefix, such as ">", keeps its original literal pointer and takes no room
    // in the deque.
    if (t == text) return text;
    return texts.emplace_back(std::move(t)).c_str();
  };
  // Only the fixed texts carry the prefix. The source and onlyWhen members are field names used
  // for lookups and must stay as they are.
  for (AnnualLine& l : lines) {
    l.before = renamed(l.before);
    l.after = renamed(l.after);
  }
  return lines;
}

// The business of one partner (P_8 .. P_11), after its P_7.
const std::vector<AnnualLine> kOnePartnerBusiness = {
    {"><zb36:P_8", F::None, "", "", "RegonWsp"},
    {">", F::Text, "RegonWsp", "</zb36:P_8", "RegonWsp"},
    {"><zb36:P_9"},
    {">", F::Text, "MiejsceDzial", "</zb36:P_9"},
    {"><zb36:P_10"},
    {">", F::Amount, "C19PRZYCH", "</zb36:P_10"},
    {"><zb36:P_11"},
    {">", F::Amount, "C20KOSZTY", "</zb36:P_11>"},
};

// The business of one partner (P_7 .. P_11); the PIT-36L writes its P_7 on one line.
std::vector<AnnualLine> OnePartner(bool flat) {
  // Both branches end P_7 without its ">", which the next line supplies. When RegonWsp is blank
  // both P_8 lines are dropped together, and the ">" then comes from "><zb36:P_9", so the XML
  // stays well-formed. Keep that pattern when adding an optional element: both of its lines need
  // the same onlyWhen, and the following line must begin with ">".
  std::vector<AnnualLine> lines;
  if (flat) {
    // This line starts with "<" and not "><" because the PIT-36L table ends with P_3 already
    // closed.
    lines = {{"<zb36l:P_7>", F::Text, "RodzDzial", "</zb36l:P_7"}};
    const std::vector<AnnualLine> business = FlatRate(kOnePartnerBusiness);
    lines.insert(lines.end(), business.begin(), business.end());
  } else {
    lines = {{"<zb36:P_7"}, {">", F::Text, "RodzDzial", "</zb36:P_7"}};
    lines.insert(lines.end(), kOnePartnerBusiness.begin(), kOnePartnerBusiness.end());
  }
  return lines;
}

// The partnership of a partner among several (P_19 .. P_26).
const std::vector<AnnualLine> kSeveralPartners = {
    {"<zb36:P_19"},
    {">", F::Text, "NAZWAU", "</zb36:P_19"},
    {"><zb36:P_20"},
    {">", F::Number, "PitShare", "</zb36:P_20"},
    {"><zb36:P_21"},
    {">", F::Digits, "NIPU", "</zb36:P_21"},
    {"><zb36:P_22", F::None, "", "", "REGONU"},
    {">", F::Text, "REGONU", "</zb36:P_22", "REGONU"},
    {"><zb36:P_23"},
    {">", F::Text, "Miejsc", "</zb36:P_23"},
    {"><zb36:P_24"},
    {">", F::Amount, "CompanyRevenue", "</zb36:P_24"},
    {"><zb36:P_26"},
    {">", F::Amount, "CompanyCosts", "</zb36:P_26>"},
};

// The attachment's end and the document's.
const std::vector<AnnualLine> kAttachmentEnd = {{"<zb36:P_56"},
                                                {">2</zb36:P_56>"},
                                                {"<zb36:P_57"},
                                                {">2</zb36:P_57>"},
                                                {"</zb36:PozycjeSzczegolowe>"},
                                                {"</zb36:Zalacznik_PIT_B>"},
                                                {"</Zalaczniki>"},
                                                {"</Deklaracja>"}};

// Joins up to four parts in file order: the return itself, the attachment's head, the partner's
// business or the partnership, and the closing lines. The parts are copied, so the shared tables
// stay unchanged.
std::vector<AnnualLine> Document(PitKind kind, bool several) {
  const bool flat = kind == PitKind::Pit5L;
  std::vector<AnnualLine> lines = flat ? kPit36L : kPit36;
  const auto add = [&lines](const std::vector<AnnualLine>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  // The PIT-36L table already ends with its attachment's head, which is variant 16 for one partner
  // and for several. Only the PIT-36 chooses between two variants, so only there is the head added
  // separately.
  if (!flat) add(Pit36AttachmentHead(several));
  add(several ? (flat ? FlatRate(kSeveralPartners) : kSeveralPartners) : OnePartner(flat));
  // The closing lines end the attachment, the list of attachments and the document, so nothing may
  // be added after them.
  add(flat ? FlatRate(kAttachmentEnd) : kAttachmentEnd);
  return lines;
}

// ---- values -------------------------------------------------------------------------------------------------

const std::string& Param(const AnnualPitReturn& r, std::string_view field) {
  // A static empty string lets the function return a reference even when the field is absent. A
  // field that was never read thus looks the same as an empty one, which suits the optional lines
  // and the required-value checks; TextValue is the stricter lookup. The map's std::less<> lets
  // find take the string_view without building a string.
  static const std::string none;
  const auto it = r.params.find(field);
  return it == r.params.end() ? none : it->second;
}

// Resolves the source name of a text or NIP line. The return's own names come first, then the
// parameter record's fields. An empty value is returned as it is, but a name absent from the map
// throws, so a misspelt source in a line table shows up at once and does not produce an empty
// element.
std::string TextValue(const AnnualPitReturn& r, std::string_view source) {
  if (source == "YearText") return r.yearText;
  // The taxpayer's own town, never another's: the parameter record's Miejsc is the company's, and an empty town
  // is named by the required values.
  if (source == "Miejscowosc") return r.partnerCity;
  if (r.params.find(source) == r.params.end())
    throw std::logic_error("the annual return has no value " + std::string(source));
  return Param(r, source);
}

// Resolves the source name of an amount or share line: "m" followed by a month number first, then
// the named members in the list below. A new amount in a line table needs an entry in that list,
// otherwise writing the return throws.
double AmountValue(const AnnualPitReturn& r, std::string_view source) {
  if (source.size() >= 2 && source[0] == 'm') {
    int month = 0;
    // The digits after the "m" are the month, counted from 1, while the array counts from 0: "m12"
    // gives 12 and reads months[11]. If no digits follow, month stays 0 and the name falls through
    // to the list.
    std::from_chars(source.data() + 1, source.data() + source.size(), month);
    if (month >= 1 && month <= 12) return r.months[static_cast<std::size_t>(month - 1)];
  }
  const struct {
    std::string_view name;
    double AnnualPitReturn::*value;
  } amounts[] = {
      {"YearAdvanceSum", &AnnualPitReturn::YearAdvanceSum}, {"CALCE34ROK", &AnnualPitReturn::CALCE34ROK},
      {"CALCZDRROK", &AnnualPitReturn::CALCZDRROK},         {"C19PRZYCH", &AnnualPitReturn::C19PRZYCH},
      {"C20KOSZTY", &AnnualPitReturn::C20KOSZTY},           {"PitShare", &AnnualPitReturn::PitShare},
      {"CompanyRevenue", &AnnualPitReturn::CompanyRevenue}, {"CompanyCosts", &AnnualPitReturn::CompanyCosts}};
  for (const auto& a : amounts)
    if (a.name == source) return r.*(a.value);
  throw std::logic_error("the annual return has no amount " + std::string(source));
}

std::string FolderShown(const std::string& programFolder) {
  std::string f = AnnualPitFolder(programFolder);
  // AnnualPitFolder appends a "/" to every path it returns, so the string is not empty here and
  // its last character is that "/".
  f.pop_back();
  return f;
}

// For the texts shown to the user only. The file's amounts go through RoundAmount and putNumber,
// so the digit grouping does not reach the XML.
std::string Amount(double x) { return FormatAmountGrouped(x); }

}  // namespace

// ---- names ----------------------------------------------------------------------------------------------------

const AnnualPitForm& AnnualPitFormOf(PitKind kind) {
  static const AnnualPitForm scale{"pit-36-26-_v1-0e", "PIT-36(26)"};
  static const AnnualPitForm flat{"pit-36l-15-_v1-0e_2018", "PIT-36L(15)"};
  // Any kind other than Pit5 gets the flat-rate form here, whereas Document and AnnualPitLines
  // test for Pit5L. A further kind would need a decision in each of these places.
  return kind == PitKind::Pit5 ? scale : flat;
}

std::string AnnualPitFolder(const std::string& programFolder) {
  // Both returns share this folder, the PIT-36L too. The year in the path is fixed text and does
  // not follow AnnualPitDataYear, so the two have to be changed together.
  return sys::joinPath(programFolder, "Formularze/PIT/PIT-36/2018") + "/";
}

std::string AnnualPitFileName(const std::string& yearText, const std::string& companySymbol,
                              const std::string& partnerName, PitKind kind) {
  // The form tag keeps a partner's PIT-36 and PIT-36L apart in their common folder. The parts are
  // joined as given, so the same year, company, name and form give the same file name again.
  return yearText + "_" + companySymbol + "_" + partnerName + "_" + AnnualPitFormOf(kind).AnnualFormTag;
}

const std::vector<std::string>& AnnualPitParamFields() {
  // AnnualPitReturnOf copies exactly these fields. A field used as the source of a text line must
  // be listed, or TextValue throws; one used only in onlyWhen would read as empty and its line
  // would silently disappear.
  static const std::vector<std::string> fields = {"KodusCIT",       "NIPWSP",   "ImieOsFizPar", "NazwiskoOsFizPar",
                                                  "DataUrOsFizPar", "KodKraju", "WOJEWU",       "POWIATU",
                                                  "Gmina",          "Ulica",    "Nrdom",        "Nrlok",
                                                  "Miejsc",         "KODP",     "POCZTAU",      "RodzDzial",
                                                  "MiejsceDzial",   "RegonWsp", "NAZWAU",       "NIPU",
                                                  "REGONU"};
  return fields;
}

// ---- the return's values -----------------------------------------------------------------------------------------

void FillAnnualPitMonths(AnnualPitReturn& r, const std::vector<AnnualPitRecord>& records) {
  // The boxes and the sum are cleared first because the loop only adds; a second call on the same
  // return then starts afresh.
  r.months.fill(0);
  r.YearAdvanceSum = 0;
  for (const AnnualPitRecord& rec : records) {
    // Records (1, 100), (3, 50) and (3, 25) give 100 in January, 0 in February, 75 in March and a
    // year's sum of 175. The range check also protects the array index, since month 0 would
    // otherwise point before the first box.
    if (rec.NRMC >= 1 && rec.NRMC <= 12) r.months[static_cast<std::size_t>(rec.NRMC - 1)] += rec.J62DOZAPL;
    r.YearAdvanceSum += rec.J62DOZAPL;
  }
}

// Collects the return in three steps: the session's and the unit's plain values, the parameter
// fields, then the partner's rows of the month table, which FillAnnualPitMonths spreads over the
// months. Nothing is checked here: missing data becomes an empty text or 0, and
// AnnualPitRequiredValues reports the taxpayer values that are needed.
AnnualPitReturn AnnualPitReturnOf(const PitSession& s, const PitUnitState& u, const std::string& programFolder,
                                  int partnerCount, const std::string& partnerCity) {
  AnnualPitReturn r;
  r.kind = s.kind;
  r.programFolder = programFolder;
  r.yearText = s.in.yearText;
  r.companySymbol = s.in.companySymbol;
  r.partnerName = u.PitPartnerName;
  r.partnerCount = partnerCount;
  r.partnerCity = partnerCity;
  for (const std::string& f : AnnualPitParamFields()) {
    // A closed dataset is treated like a missing field, by the index -1. Every listed field
    // therefore gets an entry in the map, empty if need be, and TextValue does not throw for it.
    const int i = s.cdsDll.isOpen() ? s.cdsDll.findField(f) : -1;
    r.params[f] = i < 0 || s.cdsDll.isEmpty() ? std::string() : s.cdsDll.field(i).asString();
  }
  r.PitShare = u.PitShare;
  r.CompanyRevenue = u.CompanyRevenue;
  r.CompanyCosts = u.CompanyCosts;

  // The partner's records in key order, read without moving the grid's cursor.
  const db::Table& t = s.Pit5T;
  std::vector<AnnualPitRecord> records;
  // With the table closed, no records are collected: the boxes, the year's sum and the four year
  // figures all stay 0.
  if (t.isOpen()) {
    const int nip = t.findField("K1NIP"), month = t.findField("NRMC"), due = t.findField("J62DOZAPL");
    // A null amount counts as 0, as do a null month and a null amount to pay further down.
    const auto amount = [&t](int row, std::string_view field) {
      const db::Value v = t.value(row, t.fieldIndex(field));
      return v.isNull() ? 0.0 : v.asFloat();
    };
    int last = -1;
    for (int row = 0; row < t.rowCount(); ++row) {
      // The NIP is compared as plain text, without text::nipKey, so the same number written with
      // and without dashes would not match.
      if (t.value(row, nip).asString() != u.PitPartnerNip) continue;
      const db::Value m = t.value(row, month);
      const db::Value d = t.value(row, due);
      // A null month becomes 0, which lies outside 1..12: FillAnnualPitMonths then counts the
      // record in the year's sum but in no monthly box.
      records.push_back({m.isNull() ? 0 : static_cast<int>(m.asInteger()), d.isNull() ? 0.0 : d.asFloat()});
      last = row;
    }
    // These four figures are taken from the last matching row alone and are not summed over the
    // rows. If the partner's rows end in November, they are November's figures. Without a matching
    // row, last is still -1 and they keep their 0.
    if (last >= 0) {
      r.CALCE34ROK = amount(last, "CALCE34ROK");
      r.CALCZDRROK = amount(last, "CALCZDRROK");
      r.C19PRZYCH = amount(last, "C19PRZYCH");
      r.C20KOSZTY = amount(last, "C20KOSZTY");
    }
  }
  FillAnnualPitMonths(r, records);
  return r;
}

// ---- the writer ---------------------------------------------------------------------------------------------------

const std::vector<AnnualLine>& AnnualPitLines(PitKind kind, bool severalPartners) {
  // The documents are built once, on the first call, and that is also when FlatRate stores its
  // renamed texts. They are made from this file's global tables, so the first call must come after
  // those are initialised and not from another file's static initialiser. The order in the array
  // is what the index below relies on.
  static const std::vector<AnnualLine> documents[4] = {Document(PitKind::Pit5, false), Document(PitKind::Pit5, true),
                                                       Document(PitKind::Pit5L, false), Document(PitKind::Pit5L, true)};
  // The flat-rate return adds 2 and several partners add 1: a PIT-36L for a partner among several
  // is entry 3, a PIT-36 for a single partner entry 0.
  return documents[(kind == PitKind::Pit5L ? 2 : 0) + (severalPartners ? 1 : 0)];
}

xml::XmlFileResult WriteAnnualPitXml(const AnnualPitReturn& r, const std::string& fileName) {
  // A partnerCount of 1 or less selects the attachment for one partner. AnnualPitInstructions must
  // draw the same line, so that its positions match the attachment written here.
  const std::vector<AnnualLine>& lines = AnnualPitLines(r.kind, r.partnerCount > 1);
  try {
    xml::XmlLineWriter out(AnnualPitFolder(r.programFolder) + fileName + ".xml");
    for (const AnnualLine& l : lines) {
      // An optional line is left out when its value holds nothing but blanks, as when it is empty.
      if (*l.onlyWhen != '\0' && text::trimmed(Param(r, l.onlyWhen)).empty()) continue;
      // The fixed texts contain markup and go out unescaped through put; the record's texts go
      // through putText, which escapes them. Swapping the two would spoil the tags or let an "&"
      // in a name break the XML.
      out.put(l.before);
      switch (l.form) {
        case F::None: break;
        case F::Text: out.putText(TextValue(r, l.source)); break;
        case F::Digits: out.putText(text::nipKey(TextValue(r, l.source))); break;
        // The -2 is a power of ten, so the amount is rounded to hundredths: 1234.567 is written as
        // 1234.57.
        case F::Amount: out.putNumber(RoundAmount(-2, AmountValue(r, l.source))); break;
        // The share is written without this rounding, so 33.3333 percent keeps its decimals.
        case F::Number: out.putNumber(AmountValue(r, l.source)); break;
        // Host and path are joined with nothing between them, so each path constant has to begin
        // with "/".
        case F::Uri: out.put(AnnualPitNamespaceHost).put(l.source); break;
      }
      out.put(l.after);
      out.endLine();
    }
    // finish belongs inside the try, so that a db::Error raised while the file is being completed
    // also comes back as a failed result.
    out.finish();
  } catch (const db::Error& e) {
    // Only db::Error becomes a result. The std::logic_error for an unknown source name passes
    // through to the caller, as it points to a wrong line table and not to a file problem.
    return {false, e.what()};
  }
  return {true, {}};
}

// Runs the checks in the order of the taxpayer's data and gathers them in one object. Param is
// used for the fields, so an absent field is checked as an empty value and does not throw.
RequiredValues AnnualPitRequiredValues(const AnnualPitReturn& r) {
  namespace box = valueboxes;
  RequiredValues v;
  v.TaxOffice(Param(r, "KodusCIT"), box::PartnerTaxOffice);
  // The NIP is checked in the form that the Digits lines write, so dashes or a leading "PL" typed
  // by the user do not count against it.
  v.Nip(text::nipKey(Param(r, "NIPWSP")), box::PartnerNip);
  v.Text(Param(r, "ImieOsFizPar"), box::PartnerFirstName);
  v.Text(Param(r, "NazwiskoOsFizPar"), box::PartnerSurname);
  v.Date(Param(r, "DataUrOsFizPar"), box::PartnerBirthDate);
  // The flat-rate return carries no address; the scale return's address is Polish, its country fixed to PL.
  if (r.kind == PitKind::Pit5L) return v;
  v.PolishCountry(Param(r, "KodKraju"), box::PartnerCountry);
  v.Text(Param(r, "WOJEWU"), box::PartnerProvince);
  v.Text(Param(r, "POWIATU"), box::PartnerDistrict);
  v.Text(Param(r, "Gmina"), box::PartnerCommune);
  // The street and the flat number are not asked for: their lines are optional in the PIT-36 and
  // are left out when blank. Making either one mandatory means changing both the table and this
  // list.
  v.Text(Param(r, "Nrdom"), box::PartnerHouse);
  // TextValue is used here because this name is not a parameter field: it stands for partnerCity,
  // and Param would find nothing under it.
  v.Text(TextValue(r, "Miejscowosc"), box::PartnerCity);
  v.Text(Param(r, "KODP"), box::PartnerPostCode);
  v.Text(Param(r, "POCZTAU"), box::PartnerPostOffice);
  return v;
}

// ---- the button and the instructions ----------------------------------------------------------------------------

AnnualPitCheck CheckAnnualPit(int currentYear, int currentMonth, bool monthLoaded) {
  // All three conditions must hold: December 2018 that is selected but not loaded is refused just
  // like November 2018.
  if (currentYear == AnnualPitDataYear && currentMonth == 12 && monthLoaded) return {true, {}, {}};
  // MonthNames is indexed by the month's number, so 12 is December.
  const std::string december(MonthNames[12]);
  std::string text = "Wersja programu przeznaczona jest dla deklaracji za rok : " + std::to_string(AnnualPitDataYear) +
                     "\r" + "po wczytaniu danych za miesiąc : " + december + "\r\r";
  // Within the data year, loading December is enough, and the warning says so. For any other year,
  // for example 2017 even with December loaded, it points to that year's own form and the file
  // generated at the time.
  if (currentYear == AnnualPitDataYear) text += "-Wczytaj dane za miesiąc : " + december;
  else
    text += std::string("Poprzednie lata można obsłużyć poza programem wczytując odpowiedni formularz ") + "\r" +
            "w lokalizacji ../Formularze/PIT/PIT-36/rrrr " + "\r" +
            "i zaimportowaniu wygenerowanego w tamtym czasie pliku *.xml";
  return {false, "Uwaga ! ", text};
}

// Only builds texts and touches no file. fileName must be the name given to WriteAnnualPitXml,
// without extension: both functions append ".xml" themselves, so the user is told to pick the file
// that was written.
std::vector<AnnualPitInstruction> AnnualPitInstructions(const AnnualPitReturn& r, const std::string& fileName) {
  const AnnualPitForm& form = AnnualPitFormOf(r.kind);
  const std::string pdf = std::string(form.PdfFormName) + ".pdf";
  const std::string file = fileName + ".xml";
  const bool flat = r.kind == PitKind::Pit5L;
  // The same limit as in WriteAnnualPitXml, where it is written as more than 1.
  const bool several = r.partnerCount >= 2;

  std::string first =
      "W lokalizacji \r" + FolderShown(r.programFolder) + "\r\r" + "wczytaj formularz  < " + pdf + " >" +
      " a następnie kliknąć :" + "\r\r" + "Dla Adobe Reader v11 lub starsza :" + "\r" +
      "<Rozszerzone> -> Funkcje rozszerzone -> Formularze -> Importuj dane" + "\r\r" + "Dla Adobe Reader DC :" + "\r" +
      "<Edycja> -> Opcje formularza -> Importuj dane" + "\r\r" +
      "Formularz pamięta ostatnio używaną lokalizację przy imporcie danych." + "\r" +
      "Może ona nie dotyczyć tego formularza. Zmień lokalizację jak wyżej." + "\r" +
      "- ustawić się na pliku : " + "\r\r" + file + "\r\r" + "- kliknij <Otwórz>" + "\r\r" +
      "Problemy z uruchomieniem formularza E-deklaracji mogą oznaczać :" + "\r" + "-brak pliku formularza " + pdf +
      " w w/w lokalizacji " + "\r" + "-konieczność zmian ustawień programu Adobe Reader " + "\r" +
      "-konieczność zmian ustawień przeglądarki internetowej." + "\r\r" + "Pomoc-> Przydatne linki -> E-Deklaracje";

  std::string middle;
  // The first positions belong to the PIT/B and depend on the number of partners: 10 and 11 take
  // the partner's own revenue and costs, while 20, 24 and 26 take the share and the company's
  // totals. The later positions belong to the main form and depend on flat: the year's advance is
  // position 17 on the PIT-36L and 57 on the PIT-36, as in the files.
  if (!several) {
    middle = "- poz.10 wpisać " + Amount(r.C19PRZYCH) + "  Przychód" + "\r" + "- poz.11 wpisać " + Amount(r.C20KOSZTY) +
             "  Koszty uzyskania przychodu" + "\r\r" + "- Uzupełnić niezbędne dane i powrócić do głównego formularza." +
             "\r\r" + (flat ? "- poz.17 " : "- poz. 57 ") + Amount(r.YearAdvanceSum) + "  należną zaliczkę." + "\r" +
             (flat ? "- poz.24 " : "- poz.165 ") + Amount(r.CALCE34ROK) + "  składki na ub.społeczne" + "\r" +
             (flat ? "- poz.43 " : "- poz.207 ") + Amount(r.CALCZDRROK) + "  składki na ub.zdrowotne" + "\r" +
             (flat ? "- poz.51  suma zaliczek wpłaconych przez podatnika "
                   : "- poz.328 suma zaliczek wpłaconych przez podatnika ") +
             "\r\r";
  } else {
    // The share goes through the same display format as the amounts, with the percent sign added
    // here.
    middle = "- poz.20 wpisać " + Amount(r.PitShare) + " %" + "\r" + "- poz.24 wpisać " + Amount(r.CompanyRevenue) +
             "  Przychód spółki " + "\r" + "- poz.26 wpisać " + Amount(r.CompanyCosts) +
             "  Koszty uzyskania przychodu spółki" + "\r\r" +
             "- Uzupełnić niezbędne dane i powrócić do głównego formularza." + "\r\r" +
             (flat ? "- poz.17 wpisać " : "- poz. 57 wpisać ") + Amount(r.YearAdvanceSum) + "  należną zaliczkę." +
             "\r" + (flat ? "- poz.24 wpisać " : "- poz.165 wpisać ") + Amount(r.CALCE34ROK) +
             "  składki na ub.społeczne" + "\r" + (flat ? "- poz.43 wpisać " : "- poz.207 wpisać") +
             Amount(r.CALCZDRROK) + "  składki na ub.zdrowotne" + "\r" +
             (flat ? "- poz.51 suma zaliczek wpłaconych przez podatnika "
                   : "- poz.328 suma zaliczek wpłaconych przez podatnika ") +
             "\r\r";
  }
  // The two line breaks around the readers' steps: the scale window's text for several partners has them the
  // other way round.
  const bool swapped = !flat && several;
  // For a PIT-36 with several partners, one line break comes before the first reader's steps and
  // two before the PIN line; in the other three cases it is two and then one.
  const char* break1 = swapped ? "\r" : "\r\r";
  const char* break2 = swapped ? "\r\r" : "\r";
  const std::string signing =
      std::string("- U góry formularza kliknąć <Sprawdź poprawność>") + "\r" +
      "- Jeśli brak błędów to wykonaj :" + break1 + "Dla Adobe Reader v11 lub starsza :" + "\r" +
      "<Rozszerzone>-> E-Deklaracje-> Podpisz i wyślij" + "\r\r" + "Dla Adobe Reader DC :" + "\r" +
      "<Widok>-> <Narzędzia>-> <E-deklaracje>-> Otwórz-> Podpisz i wyślij" + break2 +
      "- wpisać PIN podpisu elektronicznego " + "\r\r" +
      "  Numery referencyjne dla każdej wysyłki sprawdzaj w : " + "\r" +
      "<Rozszerzone> -> E-Deklaracje -> Rejestr wysyłek";
  std::string second = "Po zaimportowaniu pliku : \r" + file + "\r\r" +
                       "- Ignorować wyświetlane komunikaty i wygenerować załącznik PIT/B" + "\r" + middle + signing;
  return {{"Uwaga - zapamiętaj lokalizację !", std::move(first)}, {"Uwaga !", std::move(second)}};
}

std::string AnnualPitOpenError(const std::string& chosen) { return "Wystąpił błąd przy otwieraniu pliku : " + chosen; }
