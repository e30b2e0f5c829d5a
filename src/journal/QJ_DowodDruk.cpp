// The document window's "&Drukuj": the voucher menu by group, the print of PK, KP, KW and the accounting note
// (VoucherPrintouts.h) over the document's posting lines, and the templates' value handler.
#include <QMenu>
#include <QPoint>
#include <QTreeView>

#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "ReportPreview.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/host.h"
#include "ui/qtext.h"

using ui::utf8;

namespace {

// The name of the account `symbol` in a clone of the chart; empty when the chart lacks it.
std::string AccountName(db::Dataset& accounts, const std::string& symbol) {
  // An empty symbol or a closed clone gives an empty name without a search. The search moves the
  // cursor of the clone, not that of cdsKontaT.
  if (symbol.empty() || !accounts.isOpen()) return {};
  if (!accounts.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true})) return {};
  return accounts.field("NAZWA").asString();
}

// The lines' controls frozen while a report walks them; the current line is current again afterwards.
class LinesFrozen {
 public:
  // The position is noted before the report starts moving through the lines.
  explicit LinesFrozen(db::Dataset& lines) : lines_(lines), recNo_(lines.recNo()) { lines_.disableControls(); }
  ~LinesFrozen() {
    // Skips the return when there was no current line or the number now lies beyond the last line.
    // It comes before enableControls, so the grid wakes up on the right line. As a destructor it
    // also runs when the preview throws.
    if (recNo_ > 0 && recNo_ <= lines_.recordCount()) lines_.setRecNo(recNo_);
    lines_.enableControls();
  }
  // A copy would switch the controls on a second time.
  LinesFrozen(const LinesFrozen&) = delete;
  LinesFrozen& operator=(const LinesFrozen&) = delete;

 private:
  db::Dataset& lines_;
  int recNo_;
};

}  // namespace

void TODowRRH::AdjustVoucherMenuItems() {
  // Finds the actions by object name; renaming one in the menu means changing it here, as
  // findChild returns null for an unknown name.
  const auto item = [this](const char* name) { return WDRMenu->findChild<QAction*>(name); };
  QAction* pk2 = item("WDRMenuPK2");
  QAction* kp = item("WDRMenuKP");
  QAction* kw = item("WDRMenuKW");
  item("WDRMenuPK1")->setVisible(true);
  // The present visibility goes in, so the rule can leave an item as it is for the group.
  const VoucherMenuItems now = AdjustVoucherMenu(qj.DocGroup, {pk2->isVisible(), kp->isVisible(), kw->isVisible()});
  pk2->setVisible(now.pk2);
  kp->setVisible(now.kp);
  kw->setVisible(now.kw);
}

void TODowRRH::DrukujBtnClick() {
  if (VoucherMenuDropsDown(qj.DocGroup)) {
    WDRMenu->popup(DrukujBtn->mapToGlobal(QPoint(0, DrukujBtn->height())));
    return;
  }
  // Without a menu there is no choice to make, and PrintVoucher reads this code as a
  // VoucherChoice.
  qj.PrintCode = 1;
  PrintVoucher();
}

void TODowRRH::PrintVoucher() {
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.editing()) lines.post();
  // Taken now, because PrintCode is overwritten below with the code of the plan.
  const auto choice = static_cast<VoucherChoice>(qj.PrintCode);
  const db::Dataset& header = DM->cdsNotyRejT;

  VoucherInput in;
  in.choice = choice;
  in.group = qj.DocGroup;
  in.invoiceNumber = header.field("DFAKTZ").asString();
  in.grossTotal = header.field("SUMBRUTTO").asFloat();
  in.docTotal = qj.DocTotal;
  in.wnTotal = DocWnTotal;
  in.maTotal = DocMaTotal;
  in.headerText = utf8(edtSlowka->text());
  in.yearBox = utf8(cxMaskRok->text());
  in.contractorName = ContractorName;
  in.contractorAddress = ContractorAddressText;
  in.contractorBankAccount = ContractorBankAccount;
  // The PK forms start from the first line; KP and KW read the line that is current in the grid.
  if (choice == VoucherChoice::PK1 || choice == VoucherChoice::PK2) lines.first();

  if (choice == VoucherChoice::KP || choice == VoucherChoice::KW) {
    const Notice q = VoucherVariantQuestion(choice);
    // "No" means the whole document, "Yes" the current line alone. Only the single line is checked
    // against the cash account prefix, and a refusal returns before Voucher is changed.
    in.wholeDocument = !AskYesNo(q.caption, q.text, ui::Icon::Warning);
    in.konto1 = lines.field("KONTO1").asString();
    in.konto2 = lines.field("KONTO2").asString();
    in.opis = lines.field("OPIS").asString();
    in.kwota = lines.field("KWOTA").asFloat();
    if (!in.wholeDocument) {
      if (const auto refusal = VoucherLineRefusal(choice, in.konto1, in.konto2, qj.CashAccountPrefix)) {
        Show(*refusal);
        FocusGrid();
        return;
      }
    }
    in.wnAccountName = AccountName(cdsSymbolWN, in.konto1);
    in.maAccountName = AccountName(cdsSymbolMA, in.konto2);
    const std::string proposal = ProposedVoucherNumber(qj.DocNumber, qj.YearText);
    // The proposal is only the starting text of the box; what the box returns is printed.
    in.voucherNumber = ui::host().inputBox(VoucherNumberCaption(choice), VoucherNumberPrompt(choice), proposal);
  }

  const VoucherPlan plan = FillVoucher(in, Voucher);
  Voucher = plan.values;
  if (plan.code == VoucherCode::OneLine) {
    qj.AccountSymbol = Voucher.singleAccount;
    qj.InputText = Voucher.description;
  } else if (plan.code == VoucherCode::PK) {
    qj.InputText = Voucher.description;
  }
  if (plan.notice) Show(*plan.notice);
  // From here PrintCode holds the plan's code. The value handler reads it together with Voucher
  // during the preview, so both must be set before the report runs.
  qj.PrintCode = plan.code;

  report::Report r = VoucherTemplate(plan);
  report::DatasetSource source(lines);
  r.bind(VoucherLinesSource, source);
  r.onGetValue([this](std::string_view name) { return frxRepDowGetValue(name); });
  {
    // The block ends the freeze before the focus returns to the grid.
    LinesFrozen frozen(lines);
    PreviewReport(r, this);
  }
  if (GridNoty->isVisible()) FocusGrid();
}

std::optional<report::Value> TODowRRH::frxRepDowGetValue(std::string_view name) const {
  return VoucherValue(name, qj.PrintCode, Voucher);
}
