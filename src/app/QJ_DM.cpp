// The data module: the components' settings, the calculated fields, the settlement-account rule, the report
// variables and the skin.
#include "QJ_DM.h"

#include <cassert>
#include <cctype>
#include <initializer_list>

#include "PrintedCompany.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "ui/host.h"

// Sets up the datasets, answers the variables of printed reports and picks the skin, all on one
// module object reached through this global pointer. DataModuleScope creates the module and points
// DM at it, so code using DM must run while such a scope lives. The TDM constructor ties field
// declarations, formats, validators and calculation handlers to the datasets; OpenClient later
// attaches a provider and opens one of them. From then on the handlers work record by record,
// while the report callback reads the shared state in qj each time a variable is asked for.
TDM* DM = nullptr;

namespace {

using db::CalcRecord;
using db::flt;
using db::str;

// Amounts of the header calculations: an empty float counts as 0.
double amount(const CalcRecord& rec, std::string_view field) { return rec.field(field).asFloat(); }

// The two characters from position 4 of the document number padded with ten blanks: its month.
std::string monthOfNumber(const std::string& dowod) { return text::mid(dowod + std::string(10, ' '), 3, 2); }

// The first two characters of the document number padded with two blanks: its group as text.
std::string groupText(const std::string& dowod) { return text::left(dowod + "  ", 2); }

// The group as a number: the first two characters of the number padded with "00"; -1 when they are no number.
int groupNumber(const std::string& dowod) {
  // Padding with "00" gives short numbers a value: "1" is read as "10", so it counts as group 10,
  // and an empty number gives 0.
  const auto n = text::parseInt(text::left(dowod + "00", 2));
  return n ? static_cast<int>(*n) : -1;
}

// Declares the fields cdsNotyRejTCalcFields fills. It runs before setHeaderFormats, which already
// names the three sums.
void addHeaderCalcFields(db::Dataset& ds) {
  ds.addCalculatedField(str("MCREJ", 2));
  ds.addCalculatedField(flt("SUMNETTO"));
  ds.addCalculatedField(flt("SUMVAT"));
  ds.addCalculatedField(flt("SUMBRUTTO"));
}

// Declares the fields cdsNotyTCalcFields fills, for both the posting lines and their analysis
// view.
void addLineCalcFields(db::Dataset& ds) {
  ds.addCalculatedField(flt("CWN"));
  ds.addCalculatedField(flt("CMA"));
  ds.addCalculatedField(flt("CalcKwota"));
  ds.addCalculatedField(flt("CalcRoznicaWNMA"));
}

// Every amount of the windows is shown with digit groups and two decimals and edited as "0.00".
constexpr const char* AmountFormat = "# ### ### ##0.00";
constexpr const char* AmountEditFormat = "0.00";

// Gives all named fields the same pair of formats. Fields with a format of their own are set
// separately by the callers.
void setAmountFormats(db::Dataset& ds, std::initializer_list<const char*> fields) {
  for (const char* f : fields) {
    ds.setDisplayFormat(f, AmountFormat);
    ds.setEditFormat(f, AmountEditFormat);
  }
}

// Display and edit formats of the header amounts: the VAT register amounts and the totals.
void setHeaderFormats(db::Dataset& ds) {
  setAmountFormats(ds, {"SUMAD",      "D1NETTO22", "D1NETTO07", "D1NETTO05", "D1NETTO03",  "D1NETTO00",  "D1NETTOZW",
                        "D1VAT07",    "D1VAT05",   "D1VAT03",   "DSPOZOSN",  "DSPOZOSV",   "DZZAKZWOL",  "DZWYLZW",
                        "DZWYLOPN",   "DZWYLOPV",  "DZOPZWN",   "DZOPZWV",   "DZPODNALWS", "DZPODNALSK", "DZPODNALKO",
                        "DZPROPORCW", "SUMNETTO",  "SUMVAT",    "SUMBRUTTO"});
  // D1VAT22 stays out of the list above because its display pattern is one digit group shorter.
  ds.setDisplayFormat("D1VAT22", "### ### ##0.00");
  ds.setEditFormat("D1VAT22", AmountEditFormat);
  ds.setDisplayFormat("DZPROPORCS", "0.00");
  ds.setEditFormat("DZPROPORCS", AmountEditFormat);
}

// The posting lines' amount and its calculated sides.
void setLineFormats(db::Dataset& ds) { setAmountFormats(ds, {"KWOTA", "CWN", "CMA", "CalcKwota", "CalcRoznicaWNMA"}); }

// "od: " + DateFrom + "  do: " + DateTo.
std::string period() { return "od: " + qj.DateFrom + "  do: " + qj.DateTo; }

}  // namespace

// True when the account starts with the receivables or the payables prefix. An empty prefix is
// skipped, since it would otherwise match every account. With the prefix "201", "201-05" matches,
// while "20" is too short to match.
bool IsSettlementAccount(std::string_view account) {
  const auto begins = [&](const std::string& prefix) {
    return !prefix.empty() && account.substr(0, prefix.size()) == prefix;
  };
  return begins(qj.ReceivablesPrefix) || begins(qj.PayablesPrefix);
}

// Every mask is 20 characters long, the width declared for the field Maska. An unknown number
// gives no text, and the caller then leaves Maska unset.
std::optional<std::string> MaskText(long long maskNo) {
  switch (maskNo) {
    case 0: return "999-XXXXXXXXXXXXXXXX";
    case 1: return "999-99-XXXXXXXXXXXXX";
    case 2: return "999-99-99-XXXXXXXXXX";
    default: return std::nullopt;
  }
}

// Moves a table to another folder under its present file name, which is copied first because
// setLocation takes both parts together.
void SetTableFolder(db::Table& table, std::string folder) {
  const std::string file = table.fileName();
  table.setLocation(std::move(folder), file);
}

// ---- construction ----------------------------------------------------------------------------------------

TDM::TDM() {
  // ProviderOf searches this list, so a client dataset can be opened through OpenClient only when
  // its provider is entered here.
  providers_ = {&dspNotyRejT,  &dspNotyT,        &dspKontaT,    &dspKlienciT,  &dspFakt_kontrahT,
                &dspDok_wewnT, &dspKlonNotyRejT, &dspKlonNotyT, &dspTransRozT, &dspRozliczT};

  // Index orders the tables open in.
  NotyRejT.setIndexName("LSTDOWX");
  KlonNotyRejT.setIndexName("LSTDOWX");
  NotyT.setIndexName("DOWODX");
  RozliczT.setIndexName("NRTRANSX");
  NotyDetailT.setIndexName("DowIdx");
  MiastauT.setIndexFieldNames("KOD");

  // Headers, clone headers and the headers of the analysis view.
  for (db::Dataset* ds : {&cdsNotyRejT, &cdsKlonNotyRejT, &cdsNotyRejAnaliza}) {
    // Fields first, formats second: the formats refer to the calculated sums.
    addHeaderCalcFields(*ds);
    setHeaderFormats(*ds);
  }
  cdsNotyRejT.setOnCalcFields(cdsNotyRejTCalcFields);
  cdsKlonNotyRejT.setOnCalcFields(cdsNotyRejTCalcFields);
  cdsNotyRejAnaliza.addCalculatedField(str("GrDow", 2));
  // The analysis view has its own handler, which runs the shared header calculation and then adds
  // GrDow.
  cdsNotyRejAnaliza.setOnCalcFields(cdsNotyRejAnalizaCalcFields);
  cdsNotyRejAnaliza.setIndexFieldNames("DOWOD");

  // Posting lines: totals by side, at most one settlement account, the settlement number right-aligned.
  addLineCalcFields(cdsNotyT);
  cdsNotyT.setOnCalcFields(cdsNotyTCalcFields);
  // The two validators mirror each other: each checks the new value against the account on the
  // opposite side, so the rule holds whichever side is entered last.
  cdsNotyT.setValidator(
      "KONTO1", [](const db::Value& v, const db::RecordRef& rec) { return OneSettlementAccount(v, rec, "KONTO2"); });
  cdsNotyT.setValidator(
      "KONTO2", [](const db::Value& v, const db::RecordRef& rec) { return OneSettlementAccount(v, rec, "KONTO1"); });
  // Pads to 15 characters without decimals: 123 is shown after twelve blanks.
  cdsNotyT.setDisplayFormat("NRTRANS", "%15.0f");
  setLineFormats(cdsNotyT);
  addLineCalcFields(cdsNotyAnaliza);
  setLineFormats(cdsNotyAnaliza);
  cdsNotyAnaliza.addCalculatedField(str("McRej", 2));
  cdsNotyAnaliza.addCalculatedField(str("GrDow", 2));
  cdsNotyAnaliza.setOnCalcFields(cdsNotyAnalizaCalcFields);
  cdsNotyAnaliza.setIndexFieldNames("DOWOD");

  // Chart of accounts.
  cdsKontaT.addCalculatedField(flt("ROZNICA"));
  // Four characters hold the three before the hyphen and the hyphen itself, as cdsKontaTCalcFields
  // cuts them.
  cdsKontaT.addCalculatedField(str("ParentID", 4));
  cdsKontaT.setOnCalcFields(cdsKontaTCalcFields);
  cdsKontaT.setDisplayFormat("STANWN", "# ### ##0.00");
  cdsKontaT.setDisplayFormat("STANMA", "# ### ##0.00");
  cdsKontaT.setDisplayFormat("ROZNICA", "# ### ##0.00");

  // Settlements: the settlements of the current transaction.
  cdsRozliczT.setMasterSource(dsCdsTransRozT, "NRTRANS");
  for (db::Dataset* ds : {&cdsTransRozT, &cdsRozliczT}) {
    ds->setDisplayFormat("KWOTAWN", "# ### ### ##0.00 ");
    ds->setDisplayFormat("KWOTAMA", "# ### ### ##0.00 ");
  }

  // Budgets and the budget printout.
  for (db::Dataset* ds : {static_cast<db::Dataset*>(&BdochT), static_cast<db::Dataset*>(&BwydT), &MemBudzetDetailT}) {
    ds->addCalculatedField(flt("PROCWYK"));
    ds->setOnCalcFields(BudgetCalcFields);
  }
  // KWOTAPLAN and KWOTAREAL must keep these names, because BudgetCalcFields reads them here just
  // as in the two budget tables.
  MemBudzetDetailT.setFields(
      {db::autoinc("ID"), str("SYMBOL", 20), str("NAZWA", 80), flt("KWOTAPLAN"), flt("KWOTAREAL")});

  // Account masks per class.
  KontaMaskiGrT.addCalculatedField(str("Maska", 20));
  KontaMaskiGrT.setOnCalcFields(KontaMaskiGrTCalcFields);

  // Journal printout: the lines of the current printed header.
  NotyDetailT.setMasterSource(dsNotyRejMasterT, "DOWOD");

  // Year parameters, partners and the tax scale as the windows show them.
  for (const char* rate : {"STVAT22", "STVAT07", "STVAT05", "STVAT03", "STVAT00", "STVATZW"})
    ParamT.setDisplayFormat(rate, "#0 %");
  ParamT.setDisplayFormat("RozlNALICZ", "0.00 %");
  KprWlasT.setDisplayFormat("UDZIAL", "0.00 %");
  SkalaPodT.setDisplayFormat("PROG1", "# ### ##0.00");
  SkalaPodT.setDisplayFormat("ULGAPOD12X", "0.00");
}

TDM::~TDM() = default;

// ---- providers -------------------------------------------------------------------------------------------

const Provider* TDM::ProviderOf(const db::Dataset& cds) const {
  // Compares addresses, so a dataset is recognised by identity and not by name; one that no
  // provider serves gives nullptr.
  for (const Provider* p : providers_)
    if (p->Client == &cds) return p;
  return nullptr;
}

// The dataset must be the client of a listed provider, even when it is open already, because the
// assertion comes before the open check. A second call on an open dataset changes nothing.
void TDM::OpenClient(db::Dataset& cds) {
  const Provider* p = ProviderOf(cds);
  assert(p && "OpenClient: not a client dataset of the data module");
  if (cds.isOpen()) return;
  // The provider has to be in place before the opening, as the rows come through it.
  cds.setProvider(*p->DataSet);
  cds.open();
}

// ---- calculated fields -----------------------------------------------------------------------------------

void TDM::cdsNotyRejTCalcFields(CalcRecord& rec) {
  // Calculates the month and the totals from the stored fields alone. Six net amounts but only
  // four VAT amounts are added, as the 00 and ZW amounts have no VAT field here.
  const std::string dowod = rec.field("DOWOD").asString();
  rec.set("MCREJ", monthOfNumber(dowod));
  double net = amount(rec, "D1NETTO22") + amount(rec, "D1NETTO07") + amount(rec, "D1NETTO05") +
               amount(rec, "D1NETTO03") + amount(rec, "D1NETTO00") + amount(rec, "D1NETTOZW");
  double vat = amount(rec, "D1VAT22") + amount(rec, "D1VAT07") + amount(rec, "D1VAT05") + amount(rec, "D1VAT03");
  const int group = groupNumber(dowod);
  // Sales of a special transaction type keep their register amounts in DSPOZOSN and DSPOZOSV.
  if (rec.field("DSTRANSPOZ").asString() != "000" && group >= 10 && group <= 15) {
    // These amounts replace the sums above and are not added to them. For a number starting with
    // "12" and a type other than "000", DSPOZOSN 100 and DSPOZOSV 23 give SUMBRUTTO 123, whatever
    // the D1 fields hold.
    net = amount(rec, "DSPOZOSN");
    vat = amount(rec, "DSPOZOSV");
  }
  rec.set("SUMNETTO", net);
  rec.set("SUMVAT", vat);
  rec.set("SUMBRUTTO", net + vat);
}

void TDM::cdsNotyRejAnalizaCalcFields(CalcRecord& rec) {
  cdsNotyRejTCalcFields(rec);
  rec.set("GrDow", groupText(rec.field("DOWOD").asString()));
}

// Puts the amount on each side that has an account; a side without one stays unset instead of
// showing 0. KWOTA 100 with only KONTO1 filled gives CWN 100 and a difference of 100; with both
// accounts filled the difference is 0.
void TDM::cdsNotyTCalcFields(CalcRecord& rec) {
  const db::Value kwota = rec.field("KWOTA");
  if (!rec.field("KONTO1").asString().empty()) rec.set("CWN", kwota);
  if (!rec.field("KONTO2").asString().empty()) rec.set("CMA", kwota);
  rec.set("CalcKwota", kwota);
  // CWN and CMA as just set; one that is not set counts as 0.
  const double wn = rec.field("CWN").asFloat();
  const double ma = rec.field("CMA").asFloat();
  rec.set("CalcRoznicaWNMA", wn - ma);
}

// Sets the line amounts first through the shared handler, then the month and group by which the
// analysis can sort its lines.
void TDM::cdsNotyAnalizaCalcFields(CalcRecord& rec) {
  cdsNotyTCalcFields(rec);
  const std::string dowod = rec.field("DOWOD").asString();
  rec.set("McRej", monthOfNumber(dowod));
  rec.set("GrDow", groupText(dowod));
}

void TDM::cdsKontaTCalcFields(CalcRecord& rec) {
  // Negative when STANMA is the larger. Rounding keeps the remainders of floating-point
  // subtraction out of the balance.
  rec.set("ROZNICA", RoundAmount(-2, amount(rec, "STANWN") - amount(rec, "STANMA")));
  const std::string symbol = rec.field("SYMBOL").asString();
  // Only a symbol with a hyphen as its fourth character gets a parent: "201-05" gives "201-",
  // hyphen included, while "201" leaves ParentID unset.
  if (text::mid(symbol, 3, 1) == "-") rec.set("ParentID", text::left(symbol, 4));
}

void TDM::BudgetCalcFields(CalcRecord& rec) {
  const double plan = amount(rec, "KWOTAPLAN");
  // The limit prevents a division by zero and leaves PROCWYK unset for an empty, negative or
  // one-grosz plan. A plan of 2000 with 500 carried out gives 25.
  if (plan > 0.01) rec.set("PROCWYK", RoundAmount(-2, amount(rec, "KWOTAREAL") * 100 / plan));
}

void TDM::KontaMaskiGrTCalcFields(CalcRecord& rec) {
  const db::Value no = rec.field("NrMaski");
  // An empty number must stop here, so that it is not looked up as a mask number.
  if (no.isNull()) return;
  if (auto mask = MaskText(no.asInteger())) rec.set("Maska", *mask);
}

// Returns the message when both sides would hold settlement accounts, otherwise nothing. The
// edited side comes in as newValue and only the other side is read from the record. Clearing an
// account always passes, since an empty text matches no prefix.
std::optional<std::string> TDM::OneSettlementAccount(const db::Value& newValue, const db::RecordRef& rec,
                                                     std::string_view otherField) {
  if (IsSettlementAccount(newValue.asString()) && IsSettlementAccount(rec.field(otherField).asString()))
    return std::string(OneSettlementAccountMessage);
  return std::nullopt;
}

// ---- report variables ------------------------------------------------------------------------------------

std::optional<report::Value> TDM::frxReport125GetValue(std::string_view name) const {
  const auto is = [&](const char* n) { return text::equalNoCase(name, n); };
  // Company variables come first and are answered under every print code, including those the
  // switch below does not know.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;

  // NrWDR, OPISWDR, MIESODDO and the extra variable of each print code.
  struct Row {
    Row() = default;
    Row(std::optional<std::string> n, std::string t, std::string m, const char* x = nullptr,
        std::optional<report::Value> xv = std::nullopt)
        : nr(std::move(n)), title(std::move(t)), months(std::move(m)), extra(x), extraValue(std::move(xv)) {}
    // An absent text means the variable is left unanswered, which differs from answering with an
    // empty text.
    std::optional<std::string> nr, title, months;
    const char* extra = nullptr;
    std::optional<report::Value> extraValue;
  };
  const std::string journalTitle = "DZIENNIK  DOWODÓW  BILANSOWYCH  (sort wg DATY księg. )";
  const std::string blankPeriod = " " + period();
  // Handed over as text, so that the report shows the decimal separator of the system's locale.
  const report::Value deduction(report::Value(qj.DeductionRatio).display(sys::locale().decimalSep));
  Row row;
  switch (qj.PrintCode) {
    case 125: row = {"125", journalTitle, qj.YearText + "r. " + qj.MonthName}; break;
    case 126: row = {"126", journalTitle, period()}; break;
    case 127:
      row = {"127", "WYBRANY  DZIENNIK  DOWODÓW  nr " + std::to_string(qj.JournalNo) + " " + qj.JournalName, period()};
      break;
    case 160: row = {"160", qj.ReportTitle, blankPeriod, "PROCPOD", deduction}; break;
    case 165: row = {"165", qj.ReportTitle, blankPeriod, "PROCPOD", deduction}; break;
    // Code 170 has no number of its own, so NrWDR stays unanswered while the title and period are
    // given.
    case 170: row = {std::nullopt, qj.ReportTitle, blankPeriod}; break;
    case 200: row = {"200", "ZALEGŁOŚCI w płatnościach - SPRZEDAŻ na dzień : " + qj.PrintDate, qj.PrintDate}; break;
    case 210:
      // The range always starts with January; only its last month follows the selected one.
      row = {"210", "LISTA ZAKSIĘGOWANYCH DOWODÓW", qj.YearText + "r.  od: STYCZEŃ   do: " + qj.MonthName};
      break;
    // Codes 220 and 221 print as "220a" and "220b" and share the variable ProcWyk.
    case 220: row = {"220a", qj.ReportTitle, blankPeriod, "ProcWyk", report::Value(qj.BudgetPercent)}; break;
    case 221: row = {"220b", qj.ReportTitle, blankPeriod, "ProcWyk", report::Value(qj.BudgetPercent)}; break;
    default: return std::nullopt;
  }
  const auto value = [](const std::optional<std::string>& s) -> std::optional<report::Value> {
    if (!s) return std::nullopt;
    return report::Value(*s);
  };
  if (is("NrWDR")) return value(row.nr);
  if (is("OPISWDR")) return value(row.title);
  if (is("MIESODDO")) return value(row.months);
  // The extra name counts only for the current code: PROCPOD is answered under 160 and 165, but
  // not under 220.
  if (row.extra && is(row.extra)) return row.extraValue;
  return std::nullopt;
}

void TDM::BindReport(report::Report& report) {
  // The callback keeps a pointer to this module, so the module must outlive the report's use of
  // it. Print code, title and dates in qj must be set before the report asks for them, not before
  // the binding.
  report.onGetValue([this](std::string_view name) { return frxReport125GetValue(name); });
  report.bind(frxDBcdsNotyRejTUserName, frxDBcdsNotyRejT);
  report.bind("frxDBNotyRejMasterT", frxDBNotyRejMasterT);
  report.bind("frxDBNotyDetailT", frxDBNotyDetailT);
  report.bind("frxDBBudzetDetT", frxDBBudzetDetT);
}

// ---- skin ------------------------------------------------------------------------------------------------

std::string TDM::ZapisanaSkorka() const {
  // The empty default lets one test cover both a missing setting and one saved empty.
  std::string name = ui::host().setting("SkorkaQJ", "");
  if (name.empty()) name = "MoneyTwins";
  return name;
}

// An empty name selects the saved skin; a given name is applied without being saved here.
void TDM::UstawSkorke(std::string_view name) {
  LFSkin.SkinName = name.empty() ? ZapisanaSkorka() : std::string(name);
  dxSkinController1.UseSkins = true;
}

// ---- the module of the run ------------------------------------------------------------------------------

DataModuleScope::DataModuleScope() : dm_(std::make_unique<TDM>()), previous_(DM) { DM = dm_.get(); }

// Puts back the module that was current before, so nested scopes must end in reverse order. This
// body runs before dm_ is destroyed, so DM is already turned away when the module goes.
DataModuleScope::~DataModuleScope() { DM = previous_; }
