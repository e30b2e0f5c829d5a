// The chart-of-accounts window's running totals and printouts, the handlers of the ribbon's groups "Stany kont"
// and "Wydruki": the refresh of the totals ("&Aktualizuj stany kont") and the turnover of one account ("&Obroty
// konta") through the analytics window, the print menu (PrintChartReport: the analytics printouts 150, 152 and 154,
// the lists 180, 185 and 186) and the balance confirmations (BuildBalanceConfirmations, 190). The analytics window
// is reached through its two entries of the shell's command table: CreateTOAnalitH (created and released unseen; it
// computes while it is created) and ShowTOAnalitH (shown). The rules with numbers and texts are in
// ChartReportRules, the templates in ChartPrintouts.
#include "ChartStatesMenu.h"

#include <QString>
#include <exception>
#include <string>

#include "ChartPrintouts.h"
#include "ChartReportRules.h"
#include "ChartWindowSide.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "ReportPreview.h"
#include "ShellEntryPoints.h"
#include "DateRangeEdge.h"
#include "db/error.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"

namespace {

// The SYMBOL of the chart's current row; empty on an empty or closed chart.
std::string FocusedSymbol(const db::Dataset& chart) {
  if (!chart.isOpen() || chart.currentRow() < 0) return std::string();
  return chart.field("SYMBOL").asString();
}

// The chart in SYMBOL order, on AccountSymbol when it is there.
void LocateAccount(db::Dataset& chart) {
  if (!chart.isOpen()) return;
  chart.setIndexFieldNames("SYMBOL");
  if (!qj.AccountSymbol.empty())
    chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true});
}

// The analytics window with AnalyticsAutoRun 1 (it computes at once), through `entry`; AnalyticsAutoRun is 0
// afterwards however the window ends.
void RunAnalyticsAtOnce(const shell::Entry<>& entry, QWidget* owner) {
  struct AutoRun {
    AutoRun() { qj.AnalyticsAutoRun = true; }
    ~AutoRun() { qj.AnalyticsAutoRun = false; }
  } autoRun;
  shell::run(entry, owner);
}

// The range of the whole chart.
void WholeChart() {
  qj.AccountFrom = std::string(WholeChartFrom);
  qj.AccountTo = std::string(WholeChartTo);
}

// Binds the chart window's value handler and previews the report over `owner`.
void Preview(report::Report& r, QWidget* owner) {
  r.onGetValue(frxReport180GetValue);
  PreviewReport(r, owner);
}

}  // namespace

ChartStatesMenu::ChartStatesMenu(QWidget* window, ChartWindowSide& side) : window_(window), side_(side) {}

bool ChartStatesMenu::RunStatesCommand(const QString& name) {
  if (name == "BtnAktualizuj") {
    BtnAktualizujClick();
  } else if (name == "BtnObroty") {
    BtnObrotyClick();
  } else if (name.startsWith("Wdr")) {
    // The print menu acts only while it is enabled, in the analytic view.
    if (side_.SyntheticView()) return true;
    qj.PrintCode = name.mid(3).toInt();
    PrintChartReport();
  } else {
    return false;
  }
  return true;
}

// ---- the running totals -----------------------------------------------------------------------------------

void ChartStatesMenu::BtnAktualizujClick() {
  db::Dataset& chart = DM->cdsKontaT;
  qj.AccountSymbol = FocusedSymbol(chart);
  side_.ResetSearchFilter();
  {
    db::FrozenControls frozen(chart);
    if (chart.isOpen()) chart.setFiltered(false);
    WholeChart();
    if (KeepDateRange(shell::run(cmd::AskDates, window_, {std::string(TurnoverRangeLabel)}))) {
      qj.PrintCode = 150;
      RunAnalyticsAtOnce(cmd::CreateTOAnalitH, window_);
    }
    LocateAccount(chart);
  }
  side_.FocusGrid();
  side_.KeepOpen();
}

void ChartStatesMenu::BtnObrotyClick() {
  db::Dataset& chart = DM->cdsKontaT;
  qj.AccountSymbol = FocusedSymbol(chart);
  if (qj.AccountSymbol.empty()) return;
  qj.AccountFrom = qj.AccountSymbol;
  qj.AccountTo = qj.AccountSymbol;
  if (KeepDateRange(shell::run(cmd::AskDates, window_, {std::string(AnalyticsRangeLabel)}))) {
    chart.setFiltered(false);
    qj.PrintCode = 150;
    RunAnalyticsAtOnce(cmd::ShowTOAnalitH, window_);
  }
  // Back on the account, with the whole list in view.
  side_.ResetSearchFilter();
  side_.ClearSearchBox();
  LocateAccount(chart);
  side_.FocusGrid();
  side_.KeepOpen();
}

// ---- the print menu ---------------------------------------------------------------------------------------

void ChartStatesMenu::PrintChartReport() {
  db::Dataset& chart = DM->cdsKontaT;
  qj.AccountSymbol = FocusedSymbol(chart);
  const int code = qj.PrintCode;
  switch (code) {
    case 150:
    case 152:
    case 154: PrintAnalytics(); break;
    case 180: PrintStates(); break;
    case 185: PrintChart(); break;
    case 186: PrintSyntheticAccounts(); break;
    case 190: BuildBalanceConfirmations(); break;
    default: break;
  }
  if (code == 180 || code == 185 || code == 186) {
    side_.ResetSearchFilter();
    LocateAccount(chart);
  }
  side_.KeepOpen();
  side_.FocusGrid();
}

void ChartStatesMenu::PrintAnalytics() {
  db::Dataset& chart = DM->cdsKontaT;
  side_.ResetSearchFilter();
  db::FrozenControls frozen(chart);
  chart.setFiltered(false);
  WholeChart();
  if (KeepDateRange(shell::run(cmd::AskDates, window_, {std::string(TurnoverRangeLabel)}))) {
    qj.AnalyticsAutoRun = false;
    shell::run(cmd::ShowTOAnalitH, window_);
  }
  LocateAccount(chart);
}

void ChartStatesMenu::PrintStates() {
  db::Dataset& chart = DM->cdsKontaT;
  ShowInformation(StatesInfoCaption, StatesInfoText);
  ApplyPendingChanges(chart);
  chart.setIndexFieldNames("SYMBOL");
  chart.setFilter(NonZeroTotalsFilter);
  chart.setFiltered(true);
  if (chart.recordCount() == 0) {
    ShowInformation(StatesNoDataCaption, StatesNoDataText);
    chart.setFiltered(false);
    return;
  }
  try {
    db::FrozenControls frozen(chart);
    report::Report r = frxReport180();
    report::DatasetSource rows(chart);
    r.bind(ChartSourceName, rows);
    Preview(r, window_);
  } catch (...) {
    chart.setFiltered(false);
    throw;
  }
  chart.setFiltered(false);
}

void ChartStatesMenu::PrintChart() {
  db::Dataset& chart = DM->cdsKontaT;
  db::FrozenControls frozen(chart);
  // Every account of the chart, also after the confirmations left it on the receivables accounts.
  chart.setFiltered(false);
  chart.setIndexFieldNames("SYMBOL");
  report::Report r = frxReport185();
  report::DatasetSource rows(chart);
  r.bind(ChartSourceName, rows);
  Preview(r, window_);
}

void ChartStatesMenu::PrintSyntheticAccounts() {
  db::Table synthetic(YearFolderPath(), "Kontsyntqj.db");
  synthetic.open("");
  report::Report r = frxRep186();
  report::DatasetSource rows(synthetic);
  r.bind(SyntheticSourceName, rows);
  Preview(r, window_);
}

// ---- balance confirmations --------------------------------------------------------------------------------

void ChartStatesMenu::BuildBalanceConfirmations() {
  if (!IsLastMonthOfFiscalYear(qj.CalendarFiscalYear, qj.FiscalStartMonth, qj.CurrentMonth)) {
    ShowWarning(WrongMonthCaption, WrongMonthText(qj.CalendarFiscalYear, qj.FiscalStartMonth, qj.YearText));
    return;
  }
  // The period of the analytics run below, left as the run's opener leaves it.
  const ConfirmationRange range =
      BalanceConfirmationRange(qj.CalendarFiscalYear, qj.YearText, qj.PrevOpeningBalanceDate, qj.CurrentMonth);
  qj.DateFrom = range.DateFrom;
  qj.DateTo = range.DateTo;
  qj.DaysInMonthText = range.DaysInMonthText;
  if (range.WorkMonthText) qj.WorkMonthText = *range.WorkMonthText;

  // The totals up to the end of the fiscal year.
  db::Dataset& chart = DM->cdsKontaT;
  chart.setFiltered(false);
  WholeChart();
  qj.PrintCode = 150;
  RunAnalyticsAtOnce(cmd::CreateTOAnalitH, window_);

  const bool allAccounts = AskYesNo(ConfirmationQuestionCaption, ConfirmationQuestionText, ui::Icon::Question);
  chart.setFilter(ReceivablesFilter(qj.ReceivablesPrefix, allAccounts));
  chart.setFiltered(true);

  db::Table potwsald(qj.CompanyFolder, std::string(PotwsaldFileName));
  bool created = true;
  try {
    potwsald.create(PotwsaldDef());
  } catch (const db::Error& e) {
    ShowWarning(PotwsaldCreateFailedCaption, PotwsaldCreateFailedText(e));
    created = false;
  }
  potwsald.open("Kontox");
  if (!created && !potwsald.isEmpty()) {
    // The table of an earlier run: its letters are not sent again with this run's.
    db::Transaction emptied(potwsald);
    for (potwsald.first(); !potwsald.isEmpty(); potwsald.first()) potwsald.remove();
    emptied.commit();
  }

  int rows = 0;
  {
    db::FrozenControls frozen(chart);
    const ConfirmationRun run = CollectBalanceConfirmations(
        chart, DM->cdsKlienciT, potwsald,
        [](const std::string& symbol) { ShowWarning(NoAddresseeCaption, NoAddresseeText(symbol)); });
    rows = run.written;
    // The last account and its addressee's NIP stay in the program-wide state, as the walk leaves them.
    if (run.AccountSymbol) qj.AccountSymbol = *run.AccountSymbol;
    if (run.ContractorNip) qj.ContractorNip = *run.ContractorNip;
  }
  qj.PrintCode = 190;
  if (rows == 0) {
    ShowWarning(NoConfirmationDataCaption, NoConfirmationDataText);
  } else {
    report::Report r = frxRep190();
    report::DatasetSource letters(potwsald);
    r.bind(PotwsaldSourceName, letters);
    Preview(r, window_);
  }
  potwsald.close();
  side_.FocusGrid();
}
