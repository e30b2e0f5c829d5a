// The settlement window's reports: the "&Drukuj" menu, the dialogs of the range reports, the selections, the
// work tables and the preview of the two templates.
#include <QMenu>
#include <QPoint>
#include <QTreeView>
#include <cmath>

#include "CompanyYear.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_rozrach.h"
#include "ReportPreview.h"
#include "SettlementPrintouts.h"
#include "SettlementReports.h"
#include "WktaOdDo.h"
#include "DateRangeEdge.h"
#include "qjTyp.h"
#include "report/TableSource.h"
#include "ui/application.h"
#include "ui/host.h"

namespace {

void warn(const std::string& caption, const std::string& text) { ShowWarning(caption, text); }

// The account range of the range reports, preset from the prefixes and changed by the user (for 146 also the
// days). Whether the dialog was confirmed is not consulted: it has no cancel button.
void AskAccountRange(QWidget* owner) {
  const AccountRange preset = SettlementReportAccountPreset(qj.ReceivablesPrefix, qj.PayablesPrefix);
  qj.AccountFrom = preset.from;
  qj.AccountTo = preset.to;
  qj.InputText = SettlementReportTexts::AccountRangeLabel;
  auto form = ui::create<TOKotaOdDo>(owner);
  ui::host().showModal(*form);
}

}  // namespace

void TORozrach::DrukujBtnClick() {
  WDRMenu->popup(DrukujBtn->mapToGlobal(QPoint(DrukujBtn->width(), 0)));
  cxGrid1->view()->setFocus();
}

void TORozrach::Wdr1Click() {
  qj.PrintCode = SettlementReportCode::Open;
  PrintSettlementReport();
}

void TORozrach::Wdr2Click() {
  qj.PrintCode = SettlementReportCode::Closed;
  PrintSettlementReport();
}

void TORozrach::Wdr3Click() {
  qj.PrintCode = SettlementReportCode::All;
  PrintSettlementReport();
}

void TORozrach::Wdr4Click() {
  qj.PrintCode = SettlementReportCode::DueRange;
  PrintSettlementReport();
}

void TORozrach::Wdr5Click() {
  qj.PrintCode = SettlementReportCode::Overdue;
  PrintSettlementReport();
}

void TORozrach::PrintSettlementReport() {
  WDRMenu->hide();
  // The reports read the files: the window's pending changes go there first. Should they fail to go, the
  // warning has named the table and nothing is printed from files the window no longer agrees with.
  if (actions_ && !actions_->WriteBack()) return;
  using namespace SettlementReportCode;
  const int code = qj.PrintCode;
  SettlementReportSelection sel;
  sel.code = code;
  sel.account = qj.AccountSymbol;
  if (code == DueRange) {
    KeepDateRange(shell::run(cmd::AskDates, this, {std::string(SettlementReportTexts::DateRangeLabel), false, true}));
    AskAccountRange(this);
    sel.dateFrom = qj.DateFrom;
    sel.dateTo = qj.DateTo;
  } else if (code == Overdue) {
    AskAccountRange(this);
    sel.days = std::llround(qj.DaysLimit);
    sel.asOfDate = SettlementReportAsOfDate(qj.PrintDate, qj.DateYearFirst);
    sel.printDateValue = qj.PrintDateValue;
  }
  sel.accountFrom = qj.AccountFrom;
  sel.accountTo = qj.AccountTo;

  const std::string folder = YearFolderPath();
  db::Query transactions, settlements;
  try {
    SelectSettlementTransactions(transactions, folder, sel, warn);
    if (!transactions.isOpen() || transactions.isEmpty()) {
      ShowInformation(SettlementReportTexts::InfoCaption, SettlementReportTexts::NoData);
      cxGridKonta->view()->setFocus();
      return;
    }
    SelectSettlementRows(settlements, folder, sel);
  } catch (const std::exception& e) {
    ShowWarning(SettlementReportTexts::WarningCaption, e.what());
    cxGridKonta->view()->setFocus();
    return;
  }
  const bool built = BuildSettlementReportTables(transactions, settlements);
  transactions.close();
  settlements.close();

  report::Report r;
  if (code == DueRange || code == Overdue) {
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
    ReportSubtitle_.clear();
    const char* lead = code == Open     ? "Nierozliczone transakcje dla konta : "
                       : code == Closed ? "Rozliczone transakcje dla konta : "
                                        : "Wszystkie transakcje dla konta : ";
    qj.ReportTitle = lead + LayAktKonto->caption().toStdString();
    r = frxReport140();
  }
  // A work table that could not be written holds an earlier report's rows (or none): it is not shown.
  if (built) {
    report::TableSource masters(folder, "TransMast.db", TransMastOrder(code));
    report::TableSource details(folder, "RozliczDet.db", "NRTRANSX");
    r.bind(TransMastSource, masters);
    r.bind(RozliczDetSource, details);
    r.onGetValue([this](std::string_view name) { return frxReport140GetValue(name); });
    PreviewReport(r, this);
  }
  cxGridKonta->view()->setFocus();
}

bool TORozrach::BuildSettlementReportTables(db::Dataset& transactions, db::Dataset& settlements) {
  const std::string folder = YearFolderPath();
  ChartNameLookup chart(folder);
  return ::BuildSettlementReportTables(folder, qj.PrintCode, transactions, settlements, std::ref(chart), warn);
}

std::optional<report::Value> TORozrach::frxReport140GetValue(std::string_view name) const {
  return SettlementReportValue(name, ReportSubtitle_);
}
