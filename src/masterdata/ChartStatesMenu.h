// The chart-of-accounts window's running totals and printouts: the handlers of the ribbon's "&Aktualizuj stany
// kont", "&Obroty konta" and the entries Wdr150 .. Wdr190 of its "&Drukuj" menu. The running totals and the
// turnover go through the analytics window; the printouts are previewed over the window. The part reaches the
// window only through ChartWindowSide.
#pragma once

class ChartWindowSide;
class QString;
class QWidget;

class ChartStatesMenu {
 public:
  // `window` is the owner of the dialogs, the analytics window and the previews.
  ChartStatesMenu(QWidget* window, ChartWindowSide& side);
  ChartStatesMenu(const ChartStatesMenu&) = delete;
  ChartStatesMenu& operator=(const ChartStatesMenu&) = delete;

  // Runs the refresh, the turnover or a print entry (Wdr150 .. Wdr190) by its name; false for any other name.
  bool RunStatesCommand(const QString& name);
  void BtnAktualizujClick();
  void BtnObrotyClick();
  // The print entry of the code in PrintCode.
  void PrintChartReport();

 private:
  void PrintAnalytics();
  void PrintStates();
  void PrintChart();
  void PrintSyntheticAccounts();
  // The balance confirmations at the end of the fiscal year; leaves the chart filtered to the receivables
  // accounts.
  void BuildBalanceConfirmations();

  QWidget* window_;
  ChartWindowSide& side_;
};
