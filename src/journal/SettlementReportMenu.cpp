// The settlement window's reports: the "&Drukuj" menu, the dialogs of the range reports, the selections, the
// work tables and the preview of the two templates.
#include "SettlementReportMenu.h"

#include <QPoint>
#include <cmath>
#include <functional>

#include "CompanyYear.h"
#include "Messages.h"
#include "ReportPreview.h"
#include "SettlementPrintouts.h"
#include "SettlementReports.h"
#include "WktaOdDo.h"
#include "DateRangeEdge.h"
#include "qjTyp.h"
#include "report/TableSource.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/named.h"

namespace {

// Passed as the warning callback to the selection and to the table builder, which then need not
// know the message boxes.
void settlementReportWarn(const std::string& caption, const std::string& text) { ShowWarning(caption, text); }

// The account range of the range reports, preset from the prefixes and changed by the user (for 146 also the
// days). Whether the dialog was confirmed is not consulted: it has no cancel button.
void askSettlementAccountRange(QWidget* owner) {
  // The preset goes into qj before the dialog is created, and PrintSettlementReport reads the
  // range back from qj once it has closed. Each run starts from the prefixes again, so a range
  // typed for an earlier report is not kept.
  const AccountRange preset = SettlementReportAccountPreset(qj.ReceivablesPrefix, qj.PayablesPrefix);
  qj.AccountFrom = preset.from;
  qj.AccountTo = preset.to;
  qj.InputText = SettlementReportTexts::AccountRangeLabel;
  auto form = ui::create<TOKotaOdDo>(owner);
  ui::host().showModal(*form);
}

}  // namespace

// `side` is kept as a reference and must outlive this object. The button and the menu are children
// of `window`, which deletes them.
SettlementReportMenu::SettlementReportMenu(QWidget* window, SettlementReportSide& side) : window_(window), side_(side) {
  DrukujBtn = ui::button(window, "DrukujBtn", "&Drukuj", "Dostępne wydruki");
  WDRMenu = new QMenu(window);
  WDRMenu->setObjectName("WDRMenu");
  // One lambda creates every entry; the handler arrives as a pointer to a member function and is
  // called on this object.
  const auto item = [this](const char* name, const char* text, void (SettlementReportMenu::*handler)()) {
    QAction* a = WDRMenu->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    // The connection ends with window_, not with this object, while the lambda holds `this`. The
    // object must therefore live as long as the window's menu can fire.
    QObject::connect(a, &QAction::triggered, window_,
                     [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    return a;
  };
  Wdr1 = item("Wdr1", "&1   140  Transakcje NIErozliczone - dla wybranego konta", &SettlementReportMenu::Wdr1Click);
  Wdr2 = item("Wdr2", "&2   141  Transakcje rozliczone - dla wybranego konta", &SettlementReportMenu::Wdr2Click);
  Wdr3 = item("Wdr3", "&3   142  Wszystkie transakcje - dla wybranego konta", &SettlementReportMenu::Wdr3Click);
  WDRMenu->addSeparator();
  Wdr4 = item("Wdr4", "&4   145  Transakcje NIErozliczone - dla wszystkich kont od ... do",
              &SettlementReportMenu::Wdr4Click);
  Wdr5 = item("Wdr5", "&5   146  Transakcje NIErozliczone - Ilość dni od terminu płatności",
              &SettlementReportMenu::Wdr5Click);
  QObject::connect(DrukujBtn, &QPushButton::clicked, window_, [this] { ui::runGuarded([this] { DrukujBtnClick(); }); });
}

void SettlementReportMenu::DrukujBtnClick() {
  // The point (width, 0) is the button's top right corner, turned into screen coordinates. popup
  // returns at once, unlike exec, so the focus call below runs while the menu is still open.
  WDRMenu->popup(DrukujBtn->mapToGlobal(QPoint(DrukujBtn->width(), 0)));
  side_.FocusTransactions();
}

// The five handlers differ only in the code they store. It must be in qj before the call, because
// PrintSettlementReport takes no argument and the table builder and the NrWDR variable read it
// from there too.
void SettlementReportMenu::Wdr1Click() {
  qj.PrintCode = SettlementReportCode::Open;
  PrintSettlementReport();
}

void SettlementReportMenu::Wdr2Click() {
  qj.PrintCode = SettlementReportCode::Closed;
  PrintSettlementReport();
}

void SettlementReportMenu::Wdr3Click() {
  qj.PrintCode = SettlementReportCode::All;
  PrintSettlementReport();
}

void SettlementReportMenu::Wdr4Click() {
  qj.PrintCode = SettlementReportCode::DueRange;
  PrintSettlementReport();
}

void SettlementReportMenu::Wdr5Click() {
  qj.PrintCode = SettlementReportCode::Overdue;
  PrintSettlementReport();
}

void SettlementReportMenu::PrintSettlementReport() {
  WDRMenu->hide();
  // The reports read the files: the window's pending changes go there first. Should they fail to go, the
  // warning has named the table and nothing is printed from files the window no longer agrees with.
  if (!side_.WriteBackForReport()) return;
  using namespace SettlementReportCode;
  // BuildSettlementReportTables reads qj.PrintCode again further down, so the code must stay the
  // same until the report has been shown.
  const int code = qj.PrintCode;
  SettlementReportSelection sel;
  sel.code = code;
  sel.account = qj.AccountSymbol;
  // Only the range reports open dialogs. The selection is filled after they close, since their
  // answers are read from qj.
  if (code == DueRange) {
    KeepDateRange(
        shell::run(cmd::AskDates, window_, {std::string(SettlementReportTexts::DateRangeLabel), false, true}));
    askSettlementAccountRange(window_);
    sel.dateFrom = qj.DateFrom;
    sel.dateTo = qj.DateTo;
  } else if (code == Overdue) {
    askSettlementAccountRange(window_);
    // Rounded to whole days, halves away from zero: 14.5 becomes 15. SettlementReportDaysText
    // rounds the same way, so the title names the limit the query used.
    sel.days = std::llround(qj.DaysLimit);
    // The print date is needed in two forms: as year-first text to compare with TERMINPL, and as a
    // day number to count the days overdue. Both must stand for the same day.
    sel.asOfDate = SettlementReportAsOfDate(qj.PrintDate, qj.DateYearFirst);
    sel.printDateValue = qj.PrintDateValue;
  }
  // Copied for every code, but the selections for a single account do not use them.
  sel.accountFrom = qj.AccountFrom;
  sel.accountTo = qj.AccountTo;

  const std::string folder = YearFolderPath();
  db::Query transactions, settlements;
  try {
    // With nothing selected the method ends before TransMast.db and RozliczDet.db are touched, so
    // they keep the rows of the earlier report.
    SelectSettlementTransactions(transactions, folder, sel, settlementReportWarn);
    if (!transactions.isOpen() || transactions.isEmpty()) {
      ShowInformation(SettlementReportTexts::InfoCaption, SettlementReportTexts::NoData);
      side_.FocusAccounts();
      return;
    }
    SelectSettlementRows(settlements, folder, sel);
  } catch (const std::exception& e) {
    ShowWarning(SettlementReportTexts::WarningCaption, e.what());
    side_.FocusAccounts();
    return;
  }
  const bool built = BuildSettlementReportTables(transactions, settlements);
  // The rows are in the work tables by now and the preview reads only those, so both queries can
  // be closed.
  transactions.close();
  settlements.close();

  report::Report r;
  if (code == DueRange || code == Overdue) {
    // The subtitle and the title must be set before the preview, because the report fetches them
    // through frxReport140GetValue.
    ReportSubtitle_ = "konta od : " + qj.AccountFrom + "   do : " + qj.AccountTo;
    if (code == DueRange) {
      qj.ReportTitle =
          "Zestawienie transakcji (nierozliczonych) z terminem płatności od : " + qj.DateFrom + "   do : " + qj.DateTo;
    } else {
      qj.ReportTitle = "<b> Transakcje NIErozliczone </b> na dzień <b>" + qj.PrintDate + " </b> powyżej <b>" +
                       SettlementReportDaysText(qj.DaysLimit) + "</b> dni od terminu płatności";
    }
    r = frxReport145();
  } else {
    // Clears the account range a previous 145 or 146 may have left.
    ReportSubtitle_.clear();
    const char* lead = code == Open     ? "Nierozliczone transakcje dla konta : "
                       : code == Closed ? "Rozliczone transakcje dla konta : "
                                        : "Wszystkie transakcje dla konta : ";
    // The caption comes from the window while the rows were selected by qj.AccountSymbol, so the
    // two have to mean the same account.
    qj.ReportTitle = lead + side_.CurrentAccountCaption();
    r = frxReport140();
  }
  // A work table that could not be written holds an earlier report's rows (or none): it is not shown.
  if (built) {
    // The index asked for has to be one that TransMastTable created for the same code. The sources
    // are opened only after the tables have been built.
    report::TableSource masters(folder, "TransMast.db", TransMastOrder(code));
    report::TableSource details(folder, "RozliczDet.db", "NRTRANSX");
    r.bind(TransMastSource, masters);
    r.bind(RozliczDetSource, details);
    r.onGetValue([this](std::string_view name) { return frxReport140GetValue(name); });
    PreviewReport(r, window_);
  }
  side_.FocusAccounts();
}

bool SettlementReportMenu::BuildSettlementReportTables(db::Dataset& transactions, db::Dataset& settlements) {
  const std::string folder = YearFolderPath();
  ChartNameLookup chart(folder);
  // The leading :: is needed because the member of the same name hides the free function. std::ref
  // hands over this one lookup, so the chart it opens for the first name serves the later ones.
  return ::BuildSettlementReportTables(folder, qj.PrintCode, transactions, settlements, std::ref(chart),
                                       settlementReportWarn);
}

std::optional<report::Value> SettlementReportMenu::frxReport140GetValue(std::string_view name) const {
  return SettlementReportValue(name, ReportSubtitle_);
}
