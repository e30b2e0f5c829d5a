// The account analytics window.
#include "QJ_Analityka.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "AnalyticsPrintouts.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "ReportPreview.h"
#include "StatementsEdge.h"
#include "TurnoverBalance.h"
#include "YearClose.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "report/TableSource.h"
#include "ui/busy.h"
#include "ui/keynavigation.h"

// Runs the account analytics for an account range and a checked period, then previews the
// printout. Opening the window settles the period in the shared program state, loads the class
// masks and either waits for input or runs at once. A run stores the range, computes the turnovers
// into the summary table (and the detail table for code 158), may close the year, and ends in the
// preview. The key handlers insert account hyphens while the user types and start the same run
// from the second edit. Closing writes the period back and closes the tables.
const SummaryLine AnalyticsSummaryLines[8] = {
    {"Suma : BO", {"PBOWN", "PBOMA", "C01", "C02"}},
    {"Suma : Początek m-ca", {"PPOCZWN", "PPOCZMA", "C03", "C04"}},
    {"Suma : MIESIĘCZNA", {"PMCWN", "PMCMA", "C05", "C06"}},
    {"RAZEM : ROK (bez BO)", {"CROKWN", "CROKMA", "C07", "C08"}},
    {"RAZEM :  NARASTAJĄCO  ", {"CNARWN", "CNARMA", "C09", "C10"}},
    {"Suma : Konta (4..469)              ", {"P4WN", "P4MA", "C11", "C12"}},
    {"Suma : Konto  490", {"P490WN", "P490MA", "C13", "C14"}},
    {"Suma : Konta (5... )", {"P5WN", "P5MA", "C15", "C16"}},
};

// Walks the whole table, so its cursor ends at eof. A closed table yields an empty list instead of
// an error, which covers the case where OpenYearTable could not open it.
std::vector<ClassMask> ReadClassMasks(db::Dataset& table) {
  std::vector<ClassMask> masks;
  if (!table.isOpen()) return masks;
  for (table.first(); !table.eof(); table.next())
    masks.push_back({static_cast<int>(table.field("Grkont").asInteger()), table.field("NrMaski").asInteger()});
  return masks;
}

// The folder has to be set before open(). A db::Error ends here as a warning, so callers carry on
// and must test isOpen() before they rely on the table.
void OpenYearTable(db::Table& table) {
  try {
    SetTableFolder(table, YearFolderPath());
    table.open();
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !", db::tableFailureMessage(e, "Problem z otwarciem pliku. ", table.fileName()));
  }
}

TOAnalitH::TOAnalitH(QWidget* owner) : ReportDialog("TOAnalitH", owner) {
  setWindowTitle("ANALITYKA kont");

  GroupBox1 = new QGroupBox("Symbole  kont", this);
  GroupBox1->setObjectName("GroupBox1");
  cxEdit1 = new ui::Edit(GroupBox1);
  cxEdit1->setObjectName("cxEdit1");
  cxEdit2 = new ui::Edit(GroupBox1);
  cxEdit2->setObjectName("cxEdit2");
  cxEdit1->setToolTip("Wybór symbolu Od");
  cxEdit2->setToolTip("Wybór symbolu Do");
  // The width is measured on a wide sample text in the edit's own font, so it follows the font in
  // use.
  for (ui::Edit* e : {cxEdit1, cxEdit2}) {
    e->setUpperCase(true);
    e->setMaxChars(20);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance("999-WWWWWWWWWWWWWWWW") + 12);
  }
  auto* fromLabel = new QLabel("&1 Od", GroupBox1);
  fromLabel->setBuddy(cxEdit1);
  auto* toLabel = new QLabel("&2 Do", GroupBox1);
  toLabel->setBuddy(cxEdit2);
  auto* accounts = new QGridLayout(GroupBox1);
  accounts->addWidget(fromLabel, 0, 0);
  accounts->addWidget(cxEdit1, 0, 1);
  accounts->addWidget(toLabel, 1, 0);
  accounts->addWidget(cxEdit2, 1, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(GroupBox1, 1);
  BuildFrame("Zakończenie procedury", "WN", "MA", AnalyticsSummaryLines, sums_, top, [this] { OKBtnClick(); });

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxEdit1, cxEdit2, OKBtn, CancelBtn, PomocBtn});
  // Enter and Down in "Do" run the statement (below); Up still goes back.
  keys_->setKeys(cxEdit2, ui::KeyNavigation::UpKey);
  // Installed after the key conventions, so these handlers see the keys first.
  cxEdit1->installEventFilter(this);
  cxEdit2->installEventFilter(this);
}

void TOAnalitH::FormCreate() {
  const int code = qj.PrintCode;
  if (ChecksPeriod(code)) {
    // The corrected dates go back into qj before PeriodFrom, PeriodTo and the caption are taken
    // from it; moving those up would leave them with unchecked dates.
    const CheckedPeriod p = CheckAnalyticsPeriod(
        qj.DateFrom, qj.DateTo, {qj.YearText, qj.DaysInMonthText, qj.CalendarFiscalYear, qj.PrevOpeningBalanceDate});
    qj.DateFrom = p.dateFrom;
    qj.DateTo = p.dateTo;
    for (const std::string& m : p.messages) ShowWarning(PeriodMessageCaption, m);
  }
  // The opening listing covers a single day: both ends of the period become the same date.
  if (code == 158) {
    qj.DateFrom = OpeningListingDate(qj.YearText, qj.CalendarFiscalYear, qj.OpeningBalanceDate);
    qj.DateTo = qj.DateFrom;
  }
  // These copies, not qj, feed the run and its title, and FormClose restores qj from them.
  PeriodFrom = qj.DateFrom;
  PeriodTo = qj.DateTo;
  setWindowTitle(QString::fromStdString(AnalyticsCaption(code, qj.DateFrom, qj.DateTo, qj.YearText)));

  OpenYearTable(DM->KontaMaskiGrT);
  OpenYearTable(DM->KontSynT);
  // The masks are copied into memory, so the key handlers never read the table while the user
  // types.
  masks_ = ReadClassMasks(DM->KontaMaskiGrT);
  if (DM->cdsKontaT.isOpen()) DM->cdsKontaT.setIndexFieldNames("SYMBOL");

  // Both tables must exist before ShowSums and before an automatic run, which can start a few
  // lines below.
  CreateDetailTable(MemDrukAnT);
  CreateSummaryTable(MemSumujAT);
  ShowSums();

  cxEdit1->setText(QString::fromStdString(qj.AccountFrom));
  cxEdit2->setText(QString::fromStdString(qj.AccountTo));
  // The flag is cleared before the run, so it serves one window only. With the edits disabled, the
  // end of the run does not try to move the focus into them.
  if (qj.AnalyticsAutoRun) {
    cxEdit1->setEnabled(false);
    cxEdit2->setEnabled(false);
    qj.AnalyticsAutoRun = false;
    OKBtnClick();
  } else {
    cxEdit1->setFocus();
  }
}

void TOAnalitH::OKBtnClick() {
  // Disabling the button is not enough to prevent a nested run, because AccountKeyPress calls this
  // method directly.
  if (running_) return;
  running_ = true;
  // Whatever happens to the run, the window comes back usable and the detail rows go.
  struct RunScope {
    TOAnalitH& w;
    ui::BusyScope busy;
    explicit RunScope(TOAnalitH& window) : w(window), busy(window.LabCzekac) {
      w.cxProgressBar1->show();
      w.OKBtn->setEnabled(false);
    }
    // This runs after the preview has returned, since the scope lives until OKBtnClick ends. The
    // detail rows therefore stay available to the report, and the button stays disabled while the
    // preview is open.
    ~RunScope() {
      CreateDetailTable(w.MemDrukAnT);
      w.cxProgressBar1->hide();
      w.ShowSums();
      w.OKBtn->setEnabled(true);
      if (w.cxEdit1->isEnabled()) w.cxEdit1->setFocus();
      w.running_ = false;
    }
  } scope(*this);

  // The inputs below are built from program state with only the period passed in, so the range has
  // to be stored in qj first.
  qj.AccountFrom = AccountFromBound(cxEdit1->text().toStdString());
  qj.AccountTo = AccountToBound(cxEdit2->text().toStdString());
  const int code = qj.PrintCode;

  AnalyticsPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) { ShowWarning(c, t); };
  prompts.askYesNo = [](const std::string& c, const std::string& t) { return AskYesNo(c, t, ui::Icon::Warning); };
  // The row count wraps at 1000 to keep the bar moving on a run of unknown length: row 2345 shows
  // as 345.
  prompts.progress = [this](long long n) { ui::setProgress(*cxProgressBar1, static_cast<int>(n % 1000)); };
  AnalyticsTables tables;
  tables.MemSumujAT = &MemSumujAT;
  // Only the opening balance prints the detail rows; for the other codes they would be dropped unread after the
  // preview (two million rows of a whole year's analytics).
  if (code == 158) tables.MemDrukAnT = &MemDrukAnT;
  const TurnoverBalanceResult run =
      RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({PeriodFrom, PeriodTo}), DM->cdsKontaT, tables, prompts);
  LeaveTurnoverBalanceVariables(run.variables);
  // A run that could not make its work table has said so: nothing is printed from stale rows.
  if (!run.written) return;
  ShowSums();

  // The close comes after the check of run.written, so a run without a work table never closes the
  // year. Codes other than 150 and 154 ignore the mode.
  if ((code == 150 || code == 154) && qj.YearCloseMode) YearClose();

  qj.ReportTitle = AnalyticsReportTitle(
      code, PeriodFrom, PeriodTo, qj.YearText,
      OpeningBalanceTextDate(qj.CurrentMonth, qj.FiscalStartMonth, qj.PrevOpeningBalanceDate, qj.OpeningBalanceDate));
  PreviewPrintout();
  // Set only once the preview has returned; a run that stopped earlier leaves the flag as it was.
  if (code == 154) qj.TurnoverStatementDone = true;
}

void TOAnalitH::YearClose() {
  const YearCloseOutcome done = CloseYearOfProgramState();
  if (done.isWarning()) ShowWarning(done.caption, done.text);
  else ShowInformation(done.caption, done.text);
}

void TOAnalitH::PreviewPrintout() {
  // The sources are locals bound to the report, so they have to outlive the preview call. Code 158
  // reads its rows from memory, the others from the work file; each code except 150 and 158, such
  // as 252, uses the layout of 152.
  const int code = qj.PrintCode;
  report::DatasetSource sums(MemSumujAT);
  if (code == 158) {
    report::Report r = frxReport158();
    report::DatasetSource rows(MemDrukAnT);
    r.bind(DetailSourceName, rows);
    r.bind(SummarySourceName, sums);
    r.onGetValue(frxReport150GetValue);
    PreviewReport(r, this);
    return;
  }
  // The work table of a whole year runs to a million rows and tens of thousands of pages: it is read forward
  // from its file and its pages are spooled, not loaded.
  report::Report r = code == 150 ? frxReport150() : frxReport152();
  report::TableSource rows(qj.CompanyFolder, RejaFileName, "RKTOX");
  r.bind(RejaSourceName, rows);
  r.bind(SummarySourceName, sums);
  r.onGetValue(frxReport150GetValue);
  PreviewLargeReport(r, this);
}

void TOAnalitH::ShowSums() { ShowSummaryRecord(MemSumujAT, sums_); }

void TOAnalitH::FormClose() {
  // Only the run the year-close command started may close the year: a window closed without that run leaves
  // no year close pending for a later run of another opener.
  qj.YearCloseMode = false;
  qj.DateFrom = PeriodFrom;
  qj.DateTo = PeriodTo;
  // The chart cdsKontaT stays open: this window only set its index and did not open it.
  DM->KontaMaskiGrT.close();
  DM->KontSynT.close();
  MemDrukAnT.close();
  MemSumujAT.close();
}

bool TOAnalitH::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = watched == cxEdit1 ? cxEdit1 : watched == cxEdit2 ? cxEdit2 : nullptr;
  if (edit != nullptr) {
    switch (event->type()) {
      case QEvent::KeyPress:
        // Each new press forgets the last run key; AccountKeyPress sets it again if this press
        // starts a run.
        runKey_ = 0;
        if (AccountKeyPress(edit, static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the typing of the edit that has the focus: a key that moved the focus away is released over
        // the next control.
        if (key->isAutoRepeat() || !edit->hasFocus()) break;
        // The release of the key that started the run is used up here, so it does not trigger
        // hyphen insertion.
        if (key->key() == runKey_) {
          runKey_ = 0;
          break;
        }
        AccountKeyUp(edit);
        break;
      }
      case QEvent::FocusOut:
        // An empty edit is filled in only for focus changes that movesWithinWindow accepts; for
        // others it stays as typed.
        if (ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason())) AccountExit(edit);
        break;
      default: break;
    }
  }
  return ModalForm::eventFilter(watched, event);
}

// Returns true only when the press started a run, and the filter then swallows the event. Presses
// in the first edit, other keys and Alt combinations that altAlone reports go on to the normal
// handling.
bool TOAnalitH::AccountKeyPress(ui::Edit* edit, QKeyEvent* event) {
  const bool enterOrDown = ui::isEnterKey(*event) || event->key() == Qt::Key_Down;
  if (edit != cxEdit2 || !enterOrDown || ui::altAlone(*event)) return false;
  // The focus has not left the edit yet, so AccountExit has not filled in the upper bound.
  if (cxEdit2->text().isEmpty()) cxEdit2->setText(QString::fromStdString(std::string(HighestAccount)));
  // Stored before the run, because the run ends by focusing the first edit and the key's release
  // may arrive there; both edits share this field.
  runKey_ = event->key();
  OKBtnClick();
  return true;
}

// The mask number is carried from one key to the next through RememberedMaskNumber, which the cash
// report window uses too. Without an inserted hyphen the text is left alone. Otherwise the caret
// is read before setText can move it, then shifted: caret 3 with one move ends at 4.
void TOAnalitH::AccountKeyUp(ui::Edit* edit) {
  const HyphenatedAccount r = InsertAccountHyphens(edit->text().toStdString(), masks_, RememberedMaskNumber());
  RememberedMaskNumber() = r.nrMaski;
  if (r.caretMoves == 0) return;
  const int caret = edit->cursorPosition();
  edit->setText(QString::fromStdString(r.text));
  edit->setCursorPosition(caret + r.caretMoves);
}

// Only a truly empty edit gets a default, the lowest account for the first edit and the highest
// for the second, so leaving both blank selects the full range.
void TOAnalitH::AccountExit(ui::Edit* edit) {
  if (!edit->text().isEmpty()) return;
  edit->setText(QString::fromStdString(std::string(edit == cxEdit1 ? LowestAccount : HighestAccount)));
}
