// The cash report window.
#include "QJ_Rapkasa.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "CashReport.h"
#include "CashReportPrintout.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_Analityka.h"
#include "QJ_DM.h"
#include "ReportPreview.h"
#include "StatementsEdge.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/busy.h"
#include "ui/keynavigation.h"

// Produces the cash report of one account for a range of days within the loaded month. Opening the
// window derives the account prefix from the print code and presets the days; a run joins the days
// with the loaded year and month, computes movements and sums, and previews them unless the user
// declines a credit balance. The mask reading and table opening are borrowed from the analytics
// window. The event filter hyphenates the account, corrects the days and starts the run from the
// last fields.
const CashSummaryLine CashSummaryLines[3] = {
    {"Stan POCZĄTKOWY", {"PPOCZWN", "PPOCZMA", "C01", "C02"}},
    {"Obroty w wybranym okresie", {"PODDOWN", "PODDOMA", "C03", "C04"}},
    {"Stan KOŃCOWY", {"CKONCWN", "CKONCMA", "C05", "C06"}},
};

namespace {

bool EnterOrDown(const QKeyEvent* e) { return ui::isEnterKey(*e) || e->key() == Qt::Key_Down; }

// The buddy link lets a caption's "&" shortcut focus its edit, as Alt+N does for the number. The
// text is decoded as UTF-8 because some captions hold Polish letters.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TODrukMH::TODrukMH(QWidget* owner) : ReportDialog("TODrukMH", owner) {
  setWindowTitle("Raport kasowy za wybrany okres");

  GroupBox1 = new QGroupBox("Wpisz konto i  numer ", this);
  GroupBox1->setObjectName("GroupBox1");
  cxEdit1 = new ui::Edit(GroupBox1);
  cxEdit1->setObjectName("cxEdit1");
  cxEdit1->setUpperCase(true);
  cxEdit1->setMaxChars(20);
  cxEdit1->setMinimumWidth(cxEdit1->fontMetrics().horizontalAdvance("999-WWWWWWWWWWWWWWWW") + 12);
  cxEdit2 = new ui::Edit(GroupBox1);
  cxEdit2->setObjectName("cxEdit2");
  cxEdit2->setMaxChars(25);
  auto* accounts = new QGridLayout(GroupBox1);
  accounts->addWidget(Caption("Konto ", cxEdit1, GroupBox1), 0, 0);
  accounts->addWidget(cxEdit1, 0, 1);
  accounts->addWidget(Caption("&Numer  ", cxEdit2, GroupBox1), 1, 0);
  accounts->addWidget(cxEdit2, 1, 1);

  GroupBox2 = new QGroupBox("Wpisz okres od ... do", this);
  GroupBox2->setObjectName("GroupBox2");
  cxEOd = new ui::Edit(GroupBox2);
  cxEOd->setObjectName("cxEOd");
  cxEDo = new ui::Edit(GroupBox2);
  cxEDo->setObjectName("cxEDo");
  // The filter limits these edits to at most two digits, but does not keep the day within the
  // month; PadDay and CorrectDayTo adjust the values later.
  for (ui::Edit* e : {cxEOd, cxEDo}) {
    e->setKeyFilter(ui::KeyFilter::Digits);
    e->setMaxChars(2);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance("000") + 16);
  }
  cxEMc = new ui::Edit(GroupBox2);
  cxEMc->setObjectName("cxEMc");
  cxEMc->setMinimumWidth(cxEMc->fontMetrics().horizontalAdvance("PAZDZIERNIK") + 16);
  cxERok = new ui::Edit(GroupBox2);
  cxERok->setObjectName("cxERok");
  cxERok->setFixedWidth(cxERok->fontMetrics().horizontalAdvance("00000") + 16);
  for (ui::Edit* e : {cxEMc, cxERok}) e->setReadOnly(true);
  auto* days = new QHBoxLayout(GroupBox2);
  days->addWidget(Caption("od dnia", cxEOd, GroupBox2));
  days->addWidget(cxEOd);
  days->addWidget(Caption("do dnia", cxEDo, GroupBox2));
  days->addWidget(cxEDo);
  days->addWidget(Caption("miesiąc", cxEMc, GroupBox2));
  days->addWidget(cxEMc);
  days->addWidget(Caption("r.", cxERok, GroupBox2));
  days->addWidget(cxERok);
  days->addStretch();

  auto* groups = new QVBoxLayout;
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  auto* top = new QHBoxLayout;
  top->addLayout(groups, 1);
  BuildFrame("Zakończ procedurę", "WN - Przychód", "MA - Rozchód", CashSummaryLines, sums_, top,
             [this] { OKBtnClick(); });

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxEdit1, cxEdit2, cxEOd, cxEDo, OKBtn, CancelBtn, PomocBtn});
  // Enter and Down in "do dnia" and the two display edits run the report (below); Up goes back to "od dnia".
  keys_->setKeys(cxEDo, ui::KeyNavigation::UpKey);
  // The read-only edits get no standard navigation at all: KeyPress handles Enter, Down and Up for
  // them.
  keys_->setKeys(cxEMc, ui::KeyNavigation::NoKeys);
  keys_->setKeys(cxERok, ui::KeyNavigation::NoKeys);
  // Installed after the key conventions, so these handlers see the keys first.
  for (QWidget* w : {static_cast<QWidget*>(cxEdit1), static_cast<QWidget*>(cxEOd), static_cast<QWidget*>(cxEDo),
                     static_cast<QWidget*>(cxEMc), static_cast<QWidget*>(cxERok)})
    w->installEventFilter(this);
}

void TODrukMH::FormCreate() {
  const int code = qj.PrintCode;
  prefix_ = CashReportPrefix(code, qj.CashAccountPrefix, qj.BankAccountPrefix);
  // The account starts as the prefix and a hyphen, ready to be continued: prefix 101 gives "101-".
  qj.AccountFrom = prefix_ + "-";
  setWindowTitle(QString::fromStdString(CashReportCaption(code)));
  OpenYearTable(DM->KontaMaskiGrT);
  masks_ = ReadClassMasks(DM->KontaMaskiGrT);

  CreateCashDetailTable(MemDrukRKT);
  CreateCashSummaryTable(MemSumujM);
  ShowSums();

  cxEdit1->setText(QString::fromStdString(qj.AccountFrom));
  cxEOd->setText("01");
  // Called for its effect on qj: the next line reads DaysInMonthText, so the order matters.
  DaysInMonth(qj.CurrentMonth, qj.CurrentYear);
  cxEDo->setText(QString::fromStdString(qj.DaysInMonthText));
  // A month outside the name table shows an empty text instead of indexing past its ends.
  const int month = qj.CurrentMonth;
  cxEMc->setText(QString::fromUtf8(
      std::string(month >= 0 && month < static_cast<int>(MonthNames.size()) ? MonthNames[month] : "").c_str()));
  cxERok->setText(QString::fromStdString(qj.YearText));
}

void TODrukMH::FormShow() {
  // Whatever stands in this edit at run time goes into the report title through CashReportTitle.
  cxEdit2->setText("<.....>");
  cxEdit2->setFocus();
}

void TODrukMH::OKBtnClick() {
  // KeyPress calls this method without the button, so the disabled button alone would not prevent
  // a nested run.
  if (running_) return;
  running_ = true;
  // Whatever happens to the run, the window comes back usable with its summary and without the movements.
  struct RunScope {
    TODrukMH& w;
    explicit RunScope(TODrukMH& window) : w(window) { w.OKBtn->setEnabled(false); }
    // Runs when OKBtnClick ends, on an early return or an exception as well, and so only after the
    // preview is done with the movements.
    ~RunScope() {
      CreateCashDetailTable(w.MemDrukRKT);
      w.cxProgressBar1->hide();
      w.ShowSums();
      w.OKBtn->setEnabled(true);
      w.running_ = false;
    }
  } scope(*this);

  const int code = qj.PrintCode;
  // The account is taken without spaces. The edit is rewritten only when a lone "-" was typed, to
  // show the account that the report will use.
  const std::string typed = StripSpaces(cxEdit1->text().toStdString());
  qj.AccountFrom = CashAccountFromEdit(typed, prefix_);
  if (typed == "-") cxEdit1->setText(QString::fromStdString(qj.AccountFrom));
  // The dates are joined as text: year 2024, month 03 and day 01 give "2024-03-01". The day is
  // used exactly as it stands in the edit, so it relies on the padding and correction done when
  // the day edits are left.
  qj.DateFrom = qj.YearText + "-" + qj.MonthText + "-" + cxEOd->text().toStdString();
  qj.DateTo = qj.YearText + "-" + qj.MonthText + "-" + cxEDo->text().toStdString();
  // Both tables are reset before the computation, so a run that fails midway cannot show the
  // movements or sums of the previous one.
  CreateCashDetailTable(MemDrukRKT);
  SetCashSums(MemSumujM, CashReportResult{});

  CashReportResult result;
  {
    // The busy state is confined to this block, so it is over before the credit balance question
    // and the preview appear.
    ui::BusyScope busy(LabCzekac);
    cxProgressBar1->show();
    CashReportPrompts prompts;
    prompts.warning = [](const std::string& c, const std::string& t) { ShowWarning(c, t); };
    // Division comes first, then the wrap: a count of 12345 becomes 1234 and shows as 234, so the
    // bar advances once per ten counts.
    prompts.progress = [this](long long n) { ui::setProgress(*cxProgressBar1, static_cast<int>(n / 10 % 1000)); };
    result = RunCashReport({YearFolderPath(), qj.YearText, prefix_, qj.AccountFrom, qj.DateFrom, qj.DateTo}, prompts);
    LeaveCashReportVariables(result.variables);
    FillCashDetailTable(MemDrukRKT, result.movements);
    SetCashSums(MemSumujM, result);
    ShowSums();
    // Missing data only warns; the balances are still computed and the report can still be
    // previewed.
    if (result.noData) ShowWarning("Uwaga !", CashNoDataMessage());
    cxProgressBar1->hide();
  }

  const CashBalances b = ComputeCashBalances(result.PPOCZWN, result.PPOCZMA, result.PODDOWN, result.PODDOMA);
  // Answering no skips only the title and the preview. The sums are already in the summary table
  // and stay visible in the panel.
  if (b.C06 > CreditBalanceLimit && !AskYesNo("Uwaga BŁĄD !!!", CashCreditBalanceQuestion(), ui::Icon::Warning)) return;

  qj.ReportTitle = CashReportTitle(code, cxEdit2->text().toStdString());
  const CashReportValues values{
      CashReportNumber(code), b.StanPoprzWN, b.StanObecnMA, b.SumaWN, b.SumaMA, result.KP, result.KW};
  report::Report r = frxRepRapKas156();
  // The source reads MemDrukRKT during the preview, while the totals reach the value handler as a
  // copy captured in the lambda.
  report::DatasetSource rows(MemDrukRKT);
  r.bind(CashDetailSourceName, rows);
  r.onGetValue([values](std::string_view name) { return frxRepRapKas156GetValue(name, values); });
  PreviewReport(r, this);
}

void TODrukMH::ShowSums() { ShowSummaryRecord(MemSumujM, sums_); }

// Called both when the last-day edit loses the focus and just before a run started from the
// keyboard.
void TODrukMH::CorrectDayTo() {
  DaysInMonth(qj.MonthText, qj.YearText);  // the loaded month's days, as the day edit leaves them
  cxEDo->setText(QString::fromStdString(CorrectLastDay(cxEDo->text().toStdString(), qj.MonthText, qj.YearText)));
}

void TODrukMH::FormClose() {
  DM->KontaMaskiGrT.close();
  MemSumujM.close();
}

bool TODrukMH::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (KeyPress(watched, static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Only the typing of the account edit while it has the focus: a key that moved the focus away is released
      // over the next control.
      if (watched != cxEdit1 || key->isAutoRepeat() || !cxEdit1->hasFocus()) break;
      // Works on the text after the key has taken effect, hence on release. The caret is saved
      // before the text is replaced and then moved on by the number of places reported.
      const HyphenatedAccount r = InsertAccountHyphens(cxEdit1->text().toStdString(), masks_, RememberedMaskNumber());
      RememberedMaskNumber() = r.nrMaski;
      if (r.caretMoves == 0) break;
      const int caret = cxEdit1->cursorPosition();
      cxEdit1->setText(QString::fromStdString(r.text));
      cxEdit1->setCursorPosition(caret + r.caretMoves);
      break;
    }
    case QEvent::FocusOut:
      // Days are adjusted only for focus changes that movesWithinWindow accepts. The first day is
      // just padded, while the last day is corrected against the loaded month.
      if (!ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason())) break;
      if (watched == cxEOd) cxEOd->setText(QString::fromStdString(PadDay(cxEOd->text().toStdString())));
      if (watched == cxEDo) CorrectDayTo();
      break;
    default: break;
  }
  return ModalForm::eventFilter(watched, event);
}

bool TODrukMH::KeyPress(QObject* watched, QKeyEvent* event) {
  const bool runs = watched == cxEDo || watched == cxEMc || watched == cxERok;
  if (!runs) return false;
  // Up in the month or year goes straight to the first day, skipping the last-day edit. This has
  // to be done by hand because their navigation keys are switched off.
  if ((watched == cxEMc || watched == cxERok) && event->key() == Qt::Key_Up && !ui::altAlone(*event)) {
    cxEOd->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (!EnterOrDown(event) || ui::altAlone(*event)) return false;
  // The focus is still in the field, so no focus-out has corrected the last day yet; without this
  // call the run would use the day as typed.
  CorrectDayTo();
  OKBtnClick();
  return true;
}
