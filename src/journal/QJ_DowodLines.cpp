// The document window's posting grid as shown, the totals of the lines with their panels and colours, the
// status bar naming the current line's accounts, the save button and the help button.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTreeView>

#include "DocumentGroups.h"
#include "DocumentPosting.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "QJ_Linki.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/gridmodel.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

constexpr const char* AmountMask = "# ### ##0.00";

void setColoured(QLabel& label, const QString& text, bool red) {
  label.setText(text);
  QPalette p = label.palette();
  p.setColor(QPalette::WindowText, red ? ui::AlertColour : QApplication::palette().color(QPalette::WindowText));
  label.setPalette(p);
}

}  // namespace

void TODowRRH::buildGridColumns() {
  using ui::GridColumn;
  GridColumn wn("KONTO1", "WN", 150);
  wn.withSum("CWN", AmountMask);
  wn.summaryPrefix = "Suma WN ";
  GridColumn ma("KONTO2", "MA", 150);
  ma.withSum("CMA", AmountMask);
  ma.summaryPrefix = "Suma MA ";
  GridNoty->setColumns({
      GridColumn("LP", "LP", 40),
      wn,
      ma,
      GridColumn("CalcKwota", "Kwota", 110).withFormat(AmountMask).withSum("CalcRoznicaWNMA", AmountMask),
      GridColumn("OPIS", "OPIS", 420),
      GridColumn("NRTRANS", "Nr Trans", 80),
  });
  GridNoty->setReadOnly(true);
  GridNoty->setNavigatorVisible(true);
  GridNoty->view()->installEventFilter(this);
}

bool TODowRRH::eventFilter(QObject* watched, QEvent* event) {
  // Entering the grid colours the sum panel again.
  if (watched == GridNoty->view() && event->type() == QEvent::FocusIn) ColourSumPanel();
  if (lineEditorEvent(watched, event)) return true;
  if (vatBlockEvent(watched, event)) return true;
  if (headerEvent(watched, event)) return true;
  return ui::ModalForm::eventFilter(watched, event);
}

void TODowRRH::UpdateDocumentTotals() {
  const LineSums sums = SumDocumentLines(DM->cdsNotyT, qj.DocNumber);
  const DocumentTotals t = TotalsOf(sums.wn, sums.ma);
  DocWnTotal = t.wn;
  DocMaTotal = t.ma;
  DocBalanced = t.balanced;
  LineCount = sums.count;
  qj.DocTotal = t.docTotal;
  setColoured(*PanelWN, qs(t.wnText + " "), t.wn < 0);
  setColoured(*PanelMA, qs(t.maText + " "), t.ma < 0);
  if (DocBalanced) {
    PanelSUM->setText(qs(FormatAmountGrouped(qj.DocTotal) + " "));
    LaySumaRoznica->setCaption(QStringLiteral("Suma DOWODU"));
  } else {
    PanelSUM->setText(qs(FormatAmountGrouped(DocWnTotal - DocMaTotal) + " "));
    LaySumaRoznica->setCaption(QString::fromUtf8("Różnica Wn-Ma"));
  }
  ColourSumPanel();
}

void TODowRRH::ColourSumPanel() {
  // Only a document with a VAT register has a gross total to compare: a bank or cash document is never red.
  const db::Dataset& header = DM->cdsNotyRejT;
  grossRed_ = IsInvoiceGroup(qj.DocGroup) && header.isOpen() &&
              GrossTotalDiffers(header.field("SUMBRUTTO").asFloat(), qj.DocTotal);
  setColoured(*PanelSUM, PanelSUM->text(), grossRed_);
  QPalette p = cxDBSumBrutto->palette();
  const QColor plain = QApplication::palette().color(QPalette::Text);  // black in a light skin
  p.setColor(QPalette::Text, grossRed_ ? ui::AlertColour : plain);
  p.setColor(QPalette::Disabled, QPalette::Text, grossRed_ ? ui::AlertColour : plain);
  cxDBSumBrutto->setPalette(p);
}

void TODowRRH::ShowLineAccounts() {
  // The names are looked up by the line's symbols (not read from the clones that follow the line, which may not
  // have followed it yet when the line changes); an account missing from the chart has no name.
  const db::Dataset& lines = DM->cdsNotyT;
  const auto nameOf = [&lines](db::Dataset& accounts, const char* field) {
    const std::string symbol = lines.isOpen() && !lines.isEmpty() ? lines.field(field).asString() : std::string();
    if (symbol.empty() || !accounts.isOpen() || !accounts.locate("SYMBOL", db::Value(symbol))) return QString();
    return qs(accounts.field("NAZWA").asString());
  };
  StatusBar1->setPanelText(0, nameOf(cdsSymbolWN, "KONTO1"));
  StatusBar1->setPanelText(1, nameOf(cdsSymbolMA, "KONTO2"));
  // The account boxes of the line editor show the current line's accounts while they are not being typed in.
  if (!CBWinien->hasFocus()) CBWinien->setText(qs(lines.isOpen() ? lines.field("KONTO1").asString() : std::string()));
  if (!CBMa->hasFocus()) CBMa->setText(qs(lines.isOpen() ? lines.field("KONTO2").asString() : std::string()));
}

void TODowRRH::ZapisDowClick() {
  qj.DialogAccepted = true;
  UpdateDocumentTotals();
  if (DocBalanced) return;
  const Notice n = UnbalancedSaveWarning(DocWnTotal, DocMaTotal);
  ShowWarning(n.caption, n.text);
  if (qj.EditAllowed) {
    qj.DialogAccepted = false;
    setModalResult(ui::mrNone);
  }
}

void TODowRRH::HelpBtnClick() {
  OpenHelpTopic(HelpTopicDocument);
  GridNoty->view()->setFocus();
}
