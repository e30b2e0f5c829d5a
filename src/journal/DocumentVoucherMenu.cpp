// The document window's print button and voucher menu.
#include "DocumentVoucherMenu.h"

#include <QMenu>
#include <QPoint>
#include <QToolButton>

#include "DocumentWindowSide.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "ReportPreview.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/named.h"
#include "ui/qtext.h"

using ui::utf8;

// Offers the vouchers of a document from a button with a drop-down menu and prints the one chosen.
// The button and its menu are built first, then wired, since the wiring looks the menu actions up
// by the names given here. A click or a menu item puts the choice in qj.PrintCode and starts the
// print, which collects the header and line data, fills Voucher and opens the preview. While the
// report runs, its value handler reads Voucher and qj.PrintCode, so both must be set before the
// preview.
void DocumentVoucherMenu::build(QWidget* parent, QWidget* sibling) {
  DrukujBtn = ui::named(new QToolButton(parent), "DrukujBtn");
  DrukujBtn->setText("&Drukuj");
  DrukujBtn->setPopupMode(QToolButton::MenuButtonPopup);
  DrukujBtn->setMinimumHeight(sibling->sizeHint().height());
  WDRMenu = ui::named(new QMenu(DrukujBtn), "WDRMenu");
  ui::named(WDRMenu->addAction(QString::fromUtf8("&1   PK  -polecenie księgowania nr 1")), "WDRMenuPK1");
  ui::named(WDRMenu->addAction(QString::fromUtf8("&2   PK  -polecenie księgowania nr 2")), "WDRMenuPK2")
      ->setVisible(false);
  ui::named(WDRMenu->addAction(QString::fromUtf8("&3   KP  -kasa po stronie WN")), "WDRMenuKP")->setVisible(false);
  ui::named(WDRMenu->addAction(QString::fromUtf8("&4   KW -kasa po stronie MA")), "WDRMenuKW")->setVisible(false);
}

void DocumentVoucherMenu::connectHandlers() {
  connect(DrukujBtn, &QToolButton::clicked, this, ui::guard([this] { DrukujBtnClick(); }));
  // The drop-down arrow opens the menu in every group; the menu's items follow the group each time it opens.
  DrukujBtn->setMenu(WDRMenu);
  connect(WDRMenu, &QMenu::aboutToShow, this, [this] { AdjustVoucherMenuItems(); });
  // The order matters: position plus one becomes the PrintCode, so WDRMenuKP, the third name,
  // prints choice 3.
  const char* items[] = {"WDRMenuPK1", "WDRMenuPK2", "WDRMenuKP", "WDRMenuKW"};
  for (int choice = 1; choice <= 4; ++choice) {
    connect(WDRMenu->findChild<QAction*>(items[choice - 1]), &QAction::triggered, this, ui::guard([this, choice] {
              qj.PrintCode = choice;
              PrintVoucher();
            }));
  }
}

namespace {

// The name of the account `symbol` in a clone of the chart; empty when the chart lacks it.
std::string voucherAccountName(db::Dataset& accounts, const std::string& symbol) {
  if (symbol.empty() || !accounts.isOpen()) return {};
  // Moves the cursor of the dataset passed in, which is why clones are used and not the chart
  // itself.
  if (!accounts.locate("SYMBOL", db::Value(symbol), db::LocateOptions{.caseInsensitive = true})) return {};
  return accounts.field("NAZWA").asString();
}

// The lines' controls frozen while a report walks them; the current line is current again afterwards.
class LinesFrozen {
 public:
  explicit LinesFrozen(db::Dataset& lines) : lines_(lines), recNo_(lines.recNo()) { lines_.disableControls(); }
  ~LinesFrozen() {
    // The position is restored before the controls are enabled, so they do not refresh on the
    // report's last line. A position outside the present record count is skipped.
    if (recNo_ > 0 && recNo_ <= lines_.recordCount()) lines_.setRecNo(recNo_);
    lines_.enableControls();
  }
  // A copy would enable the controls a second time when destroyed.
  LinesFrozen(const LinesFrozen&) = delete;
  LinesFrozen& operator=(const LinesFrozen&) = delete;

 private:
  db::Dataset& lines_;
  int recNo_;
};

}  // namespace

void DocumentVoucherMenu::AdjustVoucherMenuItems() {
  const auto item = [this](const char* name) { return WDRMenu->findChild<QAction*>(name); };
  QAction* pk2 = item("WDRMenuPK2");
  QAction* kp = item("WDRMenuKP");
  QAction* kw = item("WDRMenuKW");
  item("WDRMenuPK1")->setVisible(true);
  // The present visibility goes into the rule along with the group, so the result can depend on
  // what was shown before.
  const VoucherMenuItems now = AdjustVoucherMenu(qj.DocGroup, {pk2->isVisible(), kp->isVisible(), kw->isVisible()});
  pk2->setVisible(now.pk2);
  kp->setVisible(now.kp);
  kw->setVisible(now.kw);
}

void DocumentVoucherMenu::DrukujBtnClick() {
  if (VoucherMenuDropsDown(qj.DocGroup)) {
    // popup returns at once; the print starts later from the triggered action, which sets its own
    // PrintCode.
    WDRMenu->popup(DrukujBtn->mapToGlobal(QPoint(0, DrukujBtn->height())));
    return;
  }
  qj.PrintCode = 1;
  PrintVoucher();
}

void DocumentVoucherMenu::PrintVoucher() {
  db::Dataset& lines = DM->cdsNotyT;
  // An edit still open in the grid is posted first, so that the voucher shows the amounts just
  // typed.
  if (lines.editing()) lines.post();
  const auto choice = static_cast<VoucherChoice>(qj.PrintCode);

  VoucherInput in = side_.VoucherHeader();
  in.choice = choice;
  // PK starts from the first line, which also stays current after the preview. KP and KW keep the
  // current line, as its accounts and amount are read below.
  if (choice == VoucherChoice::PK1 || choice == VoucherChoice::PK2) lines.first();

  if (choice == VoucherChoice::KP || choice == VoucherChoice::KW) {
    const Notice q = VoucherVariantQuestion(choice);
    // Yes prints the current line alone, No the whole document. The account check below applies to
    // the single line only.
    in.wholeDocument = !AskYesNo(q.caption, q.text, ui::Icon::Warning);
    in.konto1 = lines.field("KONTO1").asString();
    in.konto2 = lines.field("KONTO2").asString();
    in.opis = lines.field("OPIS").asString();
    in.kwota = lines.field("KWOTA").asFloat();
    if (!in.wholeDocument) {
      if (const auto refusal = VoucherLineRefusal(choice, in.konto1, in.konto2, qj.CashAccountPrefix)) {
        dowod::ShowNotice(*refusal);
        side_.FocusGrid();
        return;
      }
    }
    in.wnAccountName = voucherAccountName(wnAccounts_, in.konto1);
    in.maAccountName = voucherAccountName(maAccounts_, in.konto2);
    const std::string proposal = ProposedVoucherNumber(qj.DocNumber, qj.YearText);
    in.voucherNumber = ui::host().inputBox(VoucherNumberCaption(choice), VoucherNumberPrompt(choice), proposal);
  }

  const VoucherPlan plan = FillVoucher(in, Voucher);
  Voucher = plan.values;
  if (plan.code == VoucherCode::OneLine) {
    // The single account is passed on just for a one-line voucher; the description is passed on
    // for PK too.
    qj.AccountSymbol = Voucher.singleAccount;
    qj.InputText = Voucher.description;
  } else if (plan.code == VoucherCode::PK) {
    qj.InputText = Voucher.description;
  }
  if (plan.notice) dowod::ShowNotice(*plan.notice);
  // From here PrintCode holds the code of the plan instead of the menu choice, and the value
  // handler relies on it. A further PrintVoucher therefore needs PrintCode set anew, as both
  // callers do.
  qj.PrintCode = plan.code;

  report::Report r = VoucherTemplate(plan);
  report::DatasetSource source(lines);
  r.bind(VoucherLinesSource, source);
  r.onGetValue([this](std::string_view name) { return frxRepDowGetValue(name); });
  {
    // The inner scope ends the freeze before the focus goes back to the grid.
    LinesFrozen frozen(lines);
    PreviewReport(r, DrukujBtn->window());
  }
  if (side_.GridShown()) side_.FocusGrid();
}

std::optional<report::Value> DocumentVoucherMenu::frxRepDowGetValue(std::string_view name) const {
  return VoucherValue(name, qj.PrintCode, Voucher);
}
