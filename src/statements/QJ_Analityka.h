// The account analytics window TOAnalitH "ANALITYKA kont": the account range in two edits, the print button that
// runs the turnover-and-balance computation (TurnoverBalance.h) for PrintCode and previews its printout, and the
// panel of the summary record's eight lines. It takes the period from DateFrom and DateTo, checked against the
// loaded year when it opens (AnalyticsRules.h), and gives them back when the user closes it. With
// AnalyticsAutoRun = 1 it runs at once while it is created, so an opener may release it without showing it (the
// preview still appears); such a window never runs its close handler.
//
// The caller sets PrintCode (150, 152, 154, 158, 252, 253), AccountFrom, AccountTo, DateFrom, DateTo,
// AnalyticsAutoRun and YearCloseMode; the data module's chart cdsKontaT is open on the year folder. Left behind:
// AccountFrom and AccountTo of the last run, Reja.db and the chart's STANWN and STANMA, TurnoverStatementDone 1
// after a code-154 preview, AnalyticsAutoRun 0 after an automatic run, YearCloseMode 0 after a year-close run
// and whenever the user closes the window, and for a year close in December the file BZ_YYYY.XML (YearClose.h).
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
class TOAnalitH : public ReportDialog {
 public:
  explicit TOAnalitH(QWidget* owner = nullptr);

  QGroupBox* GroupBox1;
  ui::Edit* cxEdit1;  // "Od"
  ui::Edit* cxEdit2;  // "Do"

  // The computation's in-memory tables: the detail rows and the summary record shown by the panel.
  db::Dataset MemDrukAnT;
  db::Dataset MemSumujAT;

  // The statement period: DateFrom and DateTo as checked when the window opened.
  std::string PeriodFrom;
  std::string PeriodTo;

  // The run of the print button: the computation for PrintCode and the preview of its printout.
  void OKBtnClick();

 protected:
  void FormCreate() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the summary record's values in the panel.
  void ShowSums();
  // The preview of the printout of PrintCode over what the run left.
  void PreviewPrintout();
  // The year close of a code-150 or code-154 run asked for by YearCloseMode (YearClose.h), with its message.
  void YearClose();
  // Key handlers of the two edits.
  bool AccountKeyPress(ui::Edit* edit, QKeyEvent* event);
  void AccountKeyUp(ui::Edit* edit);
  void AccountExit(ui::Edit* edit);

  ui::KeyNavigation* keys_;
  std::map<std::string, QLabel*> sums_;  // the panel's value by field of MemSumujAT
  std::vector<ClassMask> masks_;         // the class masks of the year
  bool running_ = false;
  int runKey_ = 0;  // the key whose press ran the statement: its release is not typing
};

// The summary panel's lines: label and the fields of MemSumujAT shown as OBROTY WN, MA and SALDO WN, MA.
extern const SummaryLine AnalyticsSummaryLines[8];

namespace db {
class Table;
}
// The class masks of the open table Konta_maski_gr.db (none when it is closed).
std::vector<ClassMask> ReadClassMasks(db::Dataset& table);
// Opens a table of the data module on the year folder; one that cannot be opened is said and left closed.
void OpenYearTable(db::Table& table);
