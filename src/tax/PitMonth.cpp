// The month cycle of the tax-advance windows: opening, loading, the month lock, saving and closing.
#include "PitMonth.h"

#include <charconv>
#include <utility>

#include "ParDll.h"
#include "TurnoverTable.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/filter.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "text/polish.h"

namespace {

constexpr const char* Caption = "Uwaga !";

std::string TwoDigits(int month) {
  std::string t = std::to_string(month);
  return t.size() < 2 ? "0" + t : t;
}

std::string MonthName(int month) {
  return month >= 0 && month < static_cast<int>(MonthNames.size()) ? std::string(MonthNames[month]) : std::string();
}

int YearNumber(const std::string& yearText) {
  int y = 0;
  std::from_chars(yearText.data(), yearText.data() + yearText.size(), y);
  return y;
}

std::string Text(const db::Dataset& d, std::string_view field) {
  const int i = d.findField(field);
  return i < 0 ? std::string() : d.field(i).asString();
}

double Amount(const db::Dataset& d, std::string_view field) {
  const int i = d.findField(field);
  return i < 0 ? 0.0 : d.field(i).asFloat();
}

// CurrentMonth and the period from 1 January to the month's last day.
void SetPeriod(PitSession& s, int month) {
  PitPeriod& p = s.period;
  p.CurrentMonth = month;
  p.WorkMonthText = TwoDigits(month);
  p.DaysInMonthText = DaysInMonthOf(month, YearNumber(s.in.yearText));
  p.DateFrom = s.in.yearText + "-01-01";
  p.DateTo = s.in.yearText + "-" + p.WorkMonthText + "-" + p.DaysInMonthText;
}

// The month table's cursor on `key` among all its records (the partner filter off while the save and the load
// look records up, so that a record whose K1NIP was changed is still found by its key and never appended twice).
bool FindAnyRecord(db::Table& t, const std::string& key) {
  if (t.filtered()) t.setFiltered(false);
  return t.findKey({db::Value(key)});
}

// The partner filter back on and the grid on `key`.
void ShowPartnerRecords(db::Table& t, const std::string& key) {
  if (!t.isOpen()) return;
  t.setFiltered(true);
  t.findKey({db::Value(key)});
}

std::string MonthChangeText(int openingMonth, int rowMonth) {
  return "Zmiana miesiąca.\rMiesiąc rozliczeniowy wczytany pierwszorazowo : " + MonthName(openingMonth) + "\r\r" +
         "Wczytaj dane za wybrany miesiąc rozliczeniowy : " + MonthName(rowMonth) + "\r" +
         "Dane za miesiąc : " + MonthName(rowMonth) + "\r" + "są niedostępne dla zmian.";
}

}  // namespace

// ---- unit state ---------------------------------------------------------------------------------------------

namespace {
PitUnitState& StateSlot(PitKind kind) {
  static PitUnitState scale, flat;
  return kind == PitKind::Pit5 ? scale : flat;
}
}  // namespace

PitUnitState& PitStateOf(PitKind kind) { return StateSlot(kind); }

void ResetPitStates() {
  StateSlot(PitKind::Pit5) = PitUnitState{};
  StateSlot(PitKind::Pit5L) = PitUnitState{};
}

PitMessage PitLoadQuestion(PitKind kind, const std::string& yearText, int rowMonth) {
  return {"Uwaga ! ", std::string("Wybór miesiąca.\rWczytać dane do ") + PitVariantOf(kind).formName +
                          " za miesiąc : " + yearText + " " + MonthName(rowMonth) + " ?"};
}

// ---- opening ------------------------------------------------------------------------------------------------

PitOpening OpenPitWindow(PitSession& s, PitUnitState& u, const PitOpeningInputs& in, const WarningPrompt& warn) {
  const PitVariant& v = PitVariantOf(s.kind);
  s.in = in;
  if (!LoadParDll(s.cdsDll, in.paramFolder)) {
    warn(Caption, ParDllMissingText);
    return PitOpening::ParDllMissing;
  }
  u.OpeningMonth = in.currentMonth;
  int month = static_cast<int>(s.cdsDll.field("NRMC").asInteger());
  // A record without a month of the year (written by hand or by another program) works on the program's month.
  if (month < 1 || month > 12) month = in.currentMonth;

  u.PitPartnerName = Text(s.cdsDll, "NAZWWSP");
  u.PitPartnerKey = Text(s.cdsDll, "FOLDERNIP");
  u.PitPartnerNip = Text(s.cdsDll, "NIPWSP");
  u.PitPartnerRegon = Text(s.cdsDll, "RegonWsp");
  u.PitShare = Amount(s.cdsDll, "UDZIAL");
  if (!v.usesScale) s.rates.citRate = Amount(s.cdsDll, "STCIT");
  u.PrintSaved = false;
  // Nothing of an earlier window of the run counts in this one: no month is loaded and no tax is due yet.
  u.MonthLoaded = false;
  u.TaxDue = 0;

  SetPeriod(s, month);
  s.Caption = std::string(v.captionLead) + in.yearText + " " + MonthName(month) + v.createdFor + in.companySymbol +
              " - " + u.PitPartnerName;

  s.KprWlasT.close();
  s.KprWlasT.setLocation(sys::joinPath(in.companyFolder, in.yearText), qjTables::Kprwlas().fileName);
  if (s.KprWlasT.fileState() != db::Table::FileState::Missing) {  // a damaged one is named by its opening
    s.KprWlasT.open("FoldNipX");
    s.KprWlasT.findKey({db::Value(u.PitPartnerKey)});
  }

  if (v.usesScale) {
    s.SkalaPodT.close();
    s.SkalaPodT.setLocation(in.paramFolder, qjTables::Skalapodqj().fileName);
    bool found = false;
    if (s.SkalaPodT.fileState() != db::Table::FileState::Missing) {
      s.SkalaPodT.open("");
      found = s.SkalaPodT.findKey({db::Value(in.yearText)});
    }
    if (!found) warn(Caption, "Brak danych: Skalapod.db");
    if (s.SkalaPodT.isOpen() && !s.SkalaPodT.isEmpty()) {
      s.rates.scale = {Amount(s.SkalaPodT, "PROG1"), Amount(s.SkalaPodT, "PROG2"), Amount(s.SkalaPodT, "PROC1"),
                       Amount(s.SkalaPodT, "PROC2"), Amount(s.SkalaPodT, "PROC3"), Amount(s.SkalaPodT, "ULGAPOD12X")};
    }
  }

  s.yearFolder = Text(s.cdsDll, "SCIEZKABAZ");
  if (s.yearFolder.empty()) s.yearFolder = sys::joinPath(in.companyFolder, in.yearText);
  OpenPitTables(s, u, warn);
  return PitOpening::Opened;
}

void OpenPitTables(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  const PitVariant& v = PitVariantOf(s.kind);
  const auto build = [&](const db::TableDef& layout, const std::vector<PitFirstRow>& rows) {
    // A damaged table stops the opening (its error reaches the window); nothing is made in its place.
    if (const db::Table::FileLook look = db::Table(s.yearFolder, layout.fileName).fileState();
        look == db::Table::FileState::Damaged)
      throw look.error();
    try {
      BuildMissingPitTable(s.yearFolder, layout, rows);
    } catch (const db::Error& e) {
      warn(Caption, db::tableFailureMessage(e, db::CannotCreateTable, layout.fileName));
    }
  };

  std::vector<PitFirstRow> formulaRows;
  for (const PitFormulaRow& r : PitDefaultFormulaRows())
    formulaRows.push_back({{"SYMB", db::Value(r.SYMB)}, {"WIERSZ", db::Value(r.WIERSZ)}, {"OPIS", db::Value(r.OPIS)}});
  build(PitFormulaLayout(s.kind), formulaRows);
  s.Pit5FormT.close();
  s.Pit5FormT.setLocation(s.yearFolder, v.formulaFile);
  s.Pit5FormT.open("");

  // The month's record is added only for a month that can be loaded: January, or a month whose month before has
  // its record. The load refuses any other month, and a refused month leaves the table as it was.
  const int month = s.period.CurrentMonth;
  std::vector<PitFirstRow> firstRows;
  if (month <= 1)
    firstRows.push_back({{"NRMC", db::Value(month)},
                         {"FOLDNIPMC", db::Value(s.in.companySymbol + "_" + u.PitPartnerNip + "_" + s.period.WorkMonthText)},
                         {"K1NIP", db::Value(u.PitPartnerNip)},
                         {"K1REGON", db::Value(u.PitPartnerRegon)}});
  build(PitRecordLayout(s.kind), firstRows);

  db::Table& t = s.Pit5T;
  t.close();
  t.setLocation(s.yearFolder, v.recordFile);
  if (t.findField("J62DOZAPL") < 0) InstallPit5TCalcFields(t, s.kind, s.rates);
  t.open("");
  u.PitMonthKey = u.PitPartnerKey + "_" + s.period.WorkMonthText;
  const bool loadable = month <= 1 || t.findKey({db::Value(u.PitPartnerKey + "_" + TwoDigits(month - 1))});
  if (loadable && !t.findKey({db::Value(u.PitMonthKey)})) {
    t.append();
    t.setField("FOLDNIPMC", u.PitMonthKey);
    t.setField("NRMC", month);
    t.setField("K1NIP", u.PitPartnerNip);
    t.setField("K1REGON", u.PitPartnerRegon);
    t.post();
  }
  t.setFilter("K1NIP = " + db::quoteLiteral(u.PitPartnerNip));
  ShowPartnerRecords(t, u.PitMonthKey);
}

// ---- loading ----------------------------------------------------------------------------------------------

std::string PitRowCaption(const PitSession& s, const PitUnitState& u, int rowMonth) {
  const std::string lead = PitVariantOf(s.kind).captionLead;
  return lead.substr(0, lead.size() - 1) + " : " + s.in.yearText + " " + MonthName(rowMonth) +
         "  dla : " + s.in.companySymbol + "-" + u.PitPartnerName;
}

PitLoadResult LoadPitMonth(PitSession& s, PitUnitState& u, int rowMonth, const WarningPrompt& warn) {
  const PitVariant& v = PitVariantOf(s.kind);
  SetPeriod(s, rowMonth);
  s.Caption = std::string(v.captionLead).substr(0, std::string(v.captionLead).size() - 1) + " : " + s.in.yearText +
              " " + MonthName(rowMonth) + "  dla : " + s.in.companySymbol + " - " + u.PitPartnerName;
  PitLoadResult r = ImportRevenueAndCosts(s, u, warn);
  if (rowMonth == 12) r.annualEnabled = true;
  return r;
}

namespace {

// CompanyRevenue and CompanyCosts from the formula rows (WIERSZ 1 revenue, 2 costs) over the turnovers of
// 1 January to the month's end; a bracket error stops the rows. Every load starts from nothing: a row without a
// formula gives 0, never an earlier load's figure.
void EvaluateRevenueAndCosts(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  u.CompanyRevenue = 0;
  u.CompanyCosts = 0;
  CreateTurnoverTable(s.MemDrukAT);
  CollectTurnovers(s.MemDrukAT, {s.in.companyFolder, s.in.yearText, s.period.DateFrom, s.period.DateTo});

  const FormulaWindow window{&s.MemDrukAT, warn};
  db::Table& f = s.Pit5FormT;
  for (f.first(); !f.eof() && !s.evaluation.FormulaError; f.next()) {
    const std::string formula = f.field("FORMULA").asString();
    if (formula.empty()) continue;
    const long long row = f.field("WIERSZ").asInteger();
    EvalPositionFormula(s.evaluation, formula, std::to_string(row), window, [&](double value) {
      if (row == 1) u.CompanyRevenue = value;
      if (row == 2) u.CompanyCosts = value;
    });
  }
  f.first();
}

// The month by month rule: MonthLoaded when January or the month before has its record; then the month's record
// (appended when missing) under the cursor. False when there is no record to fill.
bool PositionMonthRecord(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  db::Table& t = s.Pit5T;
  const int month = s.period.CurrentMonth;
  u.MonthLoaded = true;
  if (month > 1) u.MonthLoaded = FindAnyRecord(t, u.PitPartnerKey + "_" + TwoDigits(month - 1));
  if (!u.MonthLoaded) return false;

  u.PitMonthKey = u.PitPartnerKey + "_" + s.period.WorkMonthText;
  if (!FindAnyRecord(t, u.PitMonthKey)) {
    t.append();
    t.setField("FOLDNIPMC", u.PitMonthKey);
    t.setField("NRMC", month);
    t.post();
  }
  const bool found = FindAnyRecord(t, u.PitMonthKey);
  if (!found) warn(Caption, "Brak danych ???");
  return found;
}

// The partner's identity in the record being edited, where the record has none yet.
void FillPartnerIdentity(PitSession& s, const PitUnitState& u) {
  db::Table& t = s.Pit5T;
  const auto fill = [&](std::string_view field, const std::string& value) {
    if (t.field(field).isNull()) t.setField(field, value);
  };
  fill("K1NIP", u.PitPartnerNip);
  fill("K1REGON", u.PitPartnerRegon);
  fill("K1NAZWA", Text(s.cdsDll, "NAZWAU"));
  // The place of business of the partner's own row only (the table may lack the partner).
  if (s.KprWlasT.isOpen() && !s.KprWlasT.isEmpty() && text::equalNoCase(Text(s.KprWlasT, "FOLDNIP"), u.PitPartnerKey))
    fill("K1MIEJSCE", Text(s.KprWlasT, "MIEJSCE"));
}

// The share the partner's amounts are taken at and the month the company's figures are shown for.
struct MonthShare {
  double share;
  int shownMonth;
};

// The opening month takes the window's share, writes it to its record and stays editable; any other month keeps
// its record's own share and is shown read-only, with its warning.
MonthShare TakeMonthShare(PitSession& s, PitUnitState& u, PitLoadResult& r, const WarningPrompt& warn) {
  db::Table& t = s.Pit5T;
  const int month = s.period.CurrentMonth;
  if (month == u.OpeningMonth) {
    t.setField("K1UDZIAL", u.PitShare);
    r.editable = true;
    return {u.PitShare, u.OpeningMonth};
  }
  warn(Caption, "Wczytano dane za inny miesiąc niż pierwszorazowo za mc " + MonthName(u.OpeningMonth) + "\r" +
                    "Dane za ten miesiąc są niedostępne dla zmian." + "\r\r" +
                    "Po zapoznaniu się z zapisami i ewentualnym wydruku " + "\r" +
                    "należy ponownie wczytać dane za mc " + MonthName(u.OpeningMonth) + "\r" +
                    "aby umożliwić edycję danych.");
  r.editable = false;
  r.printEnabled = true;
  u.RowShare = t.field("K1UDZIAL").asFloat();
  return {u.RowShare, month};
}

// The month's record filled and posted: the partner's identity, share, revenue and costs; and what tab 0 shows.
void FillMonthRecord(PitSession& s, PitUnitState& u, PitLoadResult& r, const WarningPrompt& warn) {
  db::Table& t = s.Pit5T;
  t.edit();
  FillPartnerIdentity(s, u);
  const MonthShare m = TakeMonthShare(s, u, r, warn);
  const double partnerRevenue = RoundAmount(-2, u.CompanyRevenue * m.share / 100);
  const double partnerCosts = RoundAmount(-2, u.CompanyCosts * m.share / 100);
  t.setField("K1PRZYCH", partnerRevenue);
  t.setField("K1KOSZTY", partnerCosts);
  t.post();

  r.companyCaption = "Dane spółki : " + s.in.companySymbol + "  za : " + s.in.yearText + "  " + MonthName(m.shownMonth);
  r.partnerCaption = "Wspólnik : " + u.PitPartnerName;
  r.companyRevenueText = FormatAmountGrouped(u.CompanyRevenue);
  r.companyCostsText = FormatAmountGrouped(u.CompanyCosts);
  r.partnerRevenueText = FormatAmountGrouped(partnerRevenue);
  r.partnerCostsText = FormatAmountGrouped(partnerCosts);
  r.shareText = FormatAmountGrouped(m.share);
}

// The buttons after the load and its message: the month before missing its record, the formulas in error, or
// the month printable (December with its annual return).
void FinishLoad(PitSession& s, const PitUnitState& u, PitLoadResult& r, const WarningPrompt& warn) {
  const PitVariant& v = PitVariantOf(s.kind);
  const int month = s.period.CurrentMonth;
  r.monthLoaded = u.MonthLoaded;
  if (!u.MonthLoaded) {
    r.editable = false;
    r.loadEnabled = false;
    r.printEnabled = false;
    // The month without its record is the one before; the records are refreshed from January up to the month
    // the user wanted.
    const std::string missing = MonthName(month - 1);
    const std::string wanted = MonthName(month);
    r.hint = "Brak zapisu " + std::string(v.formName) + " za miesiąc " + missing +
             ", od którego liczony jest miesiąc " + wanted + ".\rZakończ procedurę, w oknie głównym wybierz miesiąc " +
             missing + " i ponownie uruchom " + v.formName +
             " (gdy brakuje także wcześniejszych miesięcy: kolejno od STYCZEŃ), potem " + wanted + ".";
    warn("Uwaga Błąd !", std::string("Brak zapisu w ") + v.formName + " za miesiąc poprzedzający : " + missing +
                             "\r\r" + "Zakończ procedurę i wczytaj poprzedni miesiąc." + "\r" +
                             "Odśwież zapisy narastająco od STYCZEŃ do " + wanted + "\r\r" +
                             "Sytuacja taka mogła wystąpić po zmianie symbolu NIP wspólnika" + "\r" +
                             "i wcześniejszym wykonaniu tej procedury dla poprzedniego NIP-u.");
  } else if (s.evaluation.FormulaError) {
    s.evaluation.FormulaError = false;
    // Nothing is printed from revenue and costs that the formulas could not give.
    r.printEnabled = false;
    r.tab = v.formulaTab;
    warn("Uwaga błąd !",
         "-Sprawdź poprawność wpisania formuły.\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych "
         "pozycji.");
  } else {
    r.printEnabled = true;
    if (month == 12) r.annualEnabled = true;
  }
}

}  // namespace

PitLoadResult ImportRevenueAndCosts(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  PitLoadResult r;
  EvaluateRevenueAndCosts(s, u, warn);
  if (PositionMonthRecord(s, u, warn)) FillMonthRecord(s, u, r, warn);
  ShowPartnerRecords(s.Pit5T, u.PitMonthKey);
  FinishLoad(s, u, r, warn);
  s.MemDrukAT.close();
  return r;
}

// ---- the month lock -----------------------------------------------------------------------------------------

PitLockDecision PitTabChange(const PitLockState& w, int newTab) {
  PitLockDecision d;
  if (!w.monthLoaded) return d;
  const PitMessage locked{"Uwaga ! ", MonthChangeText(w.openingMonth, w.rowMonth)};
  if (w.rowMonth != w.currentMonth) {
    d.editable = false;
    d.printEnabled = false;
    if (newTab == 1) {
      d.tab = 0;
      d.focusGrid = true;
      d.warning = locked;
    }
    return d;
  }
  if (w.editable) {
    if (newTab == 0) d.focusGrid = true;
    else d.focusFirstBox = true;
    return d;
  }
  if (newTab == 0) {
    d.focusGrid = true;
  } else if (newTab == 1 && !w.printEnabled) {
    d.tab = 0;
    d.focusGrid = true;
    d.warning = locked;
  }
  return d;
}

PitLockDecision PitPrintRequest(const PitLockState& w) {
  PitLockDecision d;
  if (w.rowMonth != w.currentMonth) {
    d.editable = false;
    d.printEnabled = false;
    d.warning = PitMessage{"Uwaga ! ", "Zmiana miesiąca.\rWczytaj dane za wybrany miesiąc : " + MonthName(w.rowMonth)};
    return d;
  }
  d.proceed = true;
  return d;
}

PitLockDecision PitSaveDecision(const PitLockState& w) {
  PitLockDecision d;
  if (!w.monthLoaded) return d;
  if (w.currentMonth != w.openingMonth) {
    if (!w.printSaved)
      d.warning = PitMessage{Caption, "Zmiana miesiąca.\rNie zapisano zmian za miesiąc : " + MonthName(w.openingMonth)};
    return d;
  }
  d.proceed = true;
  return d;
}

// ---- saving -------------------------------------------------------------------------------------------------

bool SavePitMonth(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  if (!u.MonthLoaded) return false;
  PitLockState w;
  w.monthLoaded = true;
  w.currentMonth = s.period.CurrentMonth;
  w.openingMonth = u.OpeningMonth;
  w.printSaved = u.PrintSaved;
  const PitLockDecision d = PitSaveDecision(w);
  if (!d.proceed) {
    if (d.warning) warn(d.warning->caption, d.warning->text);
    return false;
  }
  // Cleared only by a save that saves: the opening month printed (saved) and then another month loaded still
  // hands back the printed month's tax due at the close.
  u.TaxDue = 0;

  db::Table& t = s.Pit5T;
  const int month = s.period.CurrentMonth;
  const std::string nextKey = u.PitMonthKey.substr(0, u.PitMonthKey.size() - 2) + TwoDigits(month + 1);
  double taxDue = 0;
  try {
    // The month and the next month's carried values reach the file together or not at all.
    db::Transaction tx(t);
    double losses = 0, insurance = 0, health = 0, advances = 0;
    if (FindAnyRecord(t, u.PitMonthKey)) {
      t.edit();
      t.setField("NRMC", month);
      losses = t.field("D32STRUB").asFloat();
      insurance = t.field("CALCE34ROK").asFloat();
      health = t.field("CALCZDRROK").asFloat();
      advances = t.field("CALCZALROK").asFloat();
      t.setField("E34UBSPROK", RoundAmount(-2, insurance - t.field("E34UBSPMC").asFloat()));
      t.setField("J46ZDRROK", RoundAmount(-2, health - t.field("J46ZDRMC").asFloat()));
      t.setField("K1NIP", u.PitPartnerNip);
      t.setField("K1REGON", u.PitPartnerRegon);
      t.post();
      taxDue = t.field("J62DOZAPL").asFloat();
    }
    if (month < 12) {
      if (FindAnyRecord(t, nextKey)) {
        t.edit();
      } else {
        t.append();
        t.setField("FOLDNIPMC", nextKey);
        t.setField("NRMC", month + 1);
      }
      t.setField("K1UDZIAL", u.PitShare);
      t.setField("D32STRUB", losses);
      t.setField("E34UBSPROK", insurance);
      t.setField("J46ZDRROK", health);
      t.setField("J52ODPOCZR", advances);
      t.setField("K1NIP", u.PitPartnerNip);
      t.setField("K1REGON", u.PitPartnerRegon);
      t.post();
    }
    tx.commit();
  } catch (const db::Error& e) {
    // The file is as it was; the rows in memory may hold the month's edit: read them again from the file.
    t.cancel();
    t.close();
    t.open("");
    ShowPartnerRecords(t, u.PitMonthKey);
    warn(Caption, db::tableFailureMessage(
                      e, "Nie zapisano zmian za miesiąc " + MonthName(month) + " w zbiorze : ", t.fileName()));
    return false;
  }
  if (month < 12) s.period.WorkMonthText = TwoDigits(month + 1);
  u.TaxDue = taxDue;
  ShowPartnerRecords(t, u.PitMonthKey);
  if (u.TaxDue <= 0) warn(Caption, "Podatek zerowy-DO ZAPŁATY.\r-Sprawdź ustawienia progów podatkowych.");
  return true;
}

bool FillHealthContribution(db::Dataset& Pit5T) {
  if (Pit5T.isEmpty() || Pit5T.field("J46ZDRMC").asFloat() != 0) return false;
  Pit5T.edit();
  Pit5T.setField("J46ZDRMC", RoundAmount(-2, Pit5T.field("J46PODST").asFloat() * 7.75 / 100));
  Pit5T.post();
  return true;
}

// ---- closing --------------------------------------------------------------------------------------------------

int ClosePitWindow(PitSession& s, PitUnitState& u, const WarningPrompt& warn) {
  s.MemDrukAT.close();
  if (s.Pit5T.isOpen()) SavePitMonth(s, u, warn);
  s.Pit5T.close();
  s.Pit5FormT.close();
  s.SkalaPodT.close();
  s.KprWlasT.close();
  s.cdsDll.close();
  NewParDllRecord(s.cdsDll);
  s.cdsDll.setField("NRMC", s.period.CurrentMonth);
  s.cdsDll.setField("KWOTA", u.TaxDue);
  SaveParDll(s.cdsDll, s.in.paramFolder);
  return u.OpeningMonth;
}
