// The cash report window TODrukMH "Raport kasowy za wybrany okres": the cash report (print code 156) or the bank
// statement (157) over a range of days of the loaded month. The account and the report's number in one group, the
// two days with the month and year in another, the print button that runs the computation (CashReport.h) and
// previews the printout (CashReportPrintout.h), and the panel of the summary record's three lines, which stays
// filled after the run.
//
// The caller (the print dispatcher) sets PrintCode, DocDate := PrintDate, and the loaded company-year (CompanyFolder,
// YearText, CurrentYear, CurrentMonth, MonthText, the prefixes); the window opens the data module's class-mask
// table on the year folder for the dashes of the account edit and closes it when it closes. Left behind:
// AccountFrom, DateFrom, DateTo, ReportTitle and the run's working variables (CashReport.h).
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "AnalyticsRules.h"
#include "ReportDialogFrame.h"
#include "db/dataset.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/modalform.h"

// The frame's controls (OKBtn, CancelBtn, PomocBtn, LabCzekac, cxProgressBar1, GroupSumy) are its members.
class TODrukMH : public ReportDialog {
 public:
  explicit TODrukMH(QWidget* owner = nullptr);

  QGroupBox* GroupBox1;  // "Wpisz konto i  numer "
  ui::Edit* cxEdit1;     // "Konto "
  ui::Edit* cxEdit2;     // "&Numer  "
  QGroupBox* GroupBox2;  // "Wpisz okres od ... do"
  ui::Edit* cxEOd;       // "od dnia"
  ui::Edit* cxEDo;       // "do dnia"
  ui::Edit* cxEMc;       // "miesiąc", read only
  ui::Edit* cxERok;      // "r.", read only

  // The movements of a run (dropped after its preview) and the summary record shown by the panel.
  db::Dataset MemDrukRKT;
  db::Dataset MemSumujM;

  // The run of the print button: the computation, its messages and the preview of the printout.
  void OKBtnClick();

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSums();
  // "do dnia" padded and lowered to the month's last day.
  void CorrectDayTo();
  bool KeyPress(QObject* watched, QKeyEvent* event);

  ui::KeyNavigation* keys_;
  std::map<std::string, QLabel*> sums_;  // the panel's value by field of MemSumujM
  std::vector<ClassMask> masks_;
  std::string prefix_;
  bool running_ = false;
};

// The summary panel's lines: label and the fields of MemSumujM shown as OBROTY WN, MA and SALDO WN, MA.
using CashSummaryLine = SummaryLine;
extern const CashSummaryLine CashSummaryLines[3];
