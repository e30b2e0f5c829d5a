// The document window's totals panels.
#include "DocumentTotalsPanel.h"

#include <QBoxLayout>
#include <QLabel>

#include "DocumentGroups.h"
#include "DocumentPosting.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/layoutgroup.h"
#include "ui/named.h"
#include "ui/qtext.h"
#include "ui/skin.h"

using ui::qs;

namespace {

// The width is a minimum, so longer amounts can widen the panel. The texts are right-aligned, and
// callers append a blank to keep the last digit off the frame.
QLabel* totalsPanel(QWidget* parent, const char* name, int width) {
  auto* l = ui::named(new QLabel(parent), name);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(width);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Text and colour are set together, so the red of an earlier negative amount does not stay on a
// later positive one.
void setColoured(QLabel& label, const QString& text, bool red) {
  label.setText(text);
  ui::setAlertText(label, red);
}

}  // namespace

// This must run before the other methods, which use the panels without a null test. PanelSUM
// enters the row inside LaySumaRoznica, whose caption Update switches.
void DocumentTotalsPanel::build(QWidget* parent, QBoxLayout* row) {
  auto* wn = new QLabel(QStringLiteral("Wn"), parent);
  PanelWN = totalsPanel(parent, "PanelWN", 130);
  auto* ma = new QLabel(QStringLiteral("Ma"), parent);
  PanelMA = totalsPanel(parent, "PanelMA", 130);
  PanelSUM = totalsPanel(parent, "PanelSUM", 130);
  LaySumaRoznica = ui::named(new ui::LayoutItem(QStringLiteral("Suma DOWODU"), PanelSUM, parent), "LaySumaRoznica");
  for (QWidget* w : std::initializer_list<QWidget*>{wn, PanelWN, ma, PanelMA, LaySumaRoznica}) row->addWidget(w);
}

void DocumentTotalsPanel::Update(DocumentState& state) {
  const LineSums sums = SumDocumentLines(DM->cdsNotyT, qj.DocNumber);
  const DocumentTotals t = TotalsOf(sums.wn, sums.ma);
  state.DocWnTotal = t.wn;
  state.DocMaTotal = t.ma;
  state.DocBalanced = t.balanced;
  // The total is stored before ColourSumPanel compares with it, so Update has to come first
  // whenever the lines have changed.
  qj.DocTotal = t.docTotal;
  setColoured(*PanelWN, qs(t.wnText + " "), t.wn < 0);
  setColoured(*PanelMA, qs(t.maText + " "), t.ma < 0);
  if (state.DocBalanced) {
    PanelSUM->setText(qs(FormatAmountGrouped(qj.DocTotal) + " "));
    LaySumaRoznica->setCaption(QStringLiteral("Suma DOWODU"));
  } else {
    // Wn 100.00 against Ma 80.00 shows 20.00; with the sides exchanged it shows -20.00.
    PanelSUM->setText(qs(FormatAmountGrouped(state.DocWnTotal - state.DocMaTotal) + " "));
    LaySumaRoznica->setCaption(QString::fromUtf8("Różnica Wn-Ma"));
  }
}

bool DocumentTotalsPanel::ColourSumPanel() {
  // Only a document with a VAT register has a gross total to compare: a bank or cash document is never red.
  const db::Dataset& header = DM->cdsNotyRejT;
  // The && order matters: the header field is read only when its dataset is open.
  const bool red = IsInvoiceGroup(qj.DocGroup) && header.isOpen() &&
                   GrossTotalDiffers(header.field("SUMBRUTTO").asFloat(), qj.DocTotal);
  setColoured(*PanelSUM, PanelSUM->text(), red);
  return red;
}

// Only the texts change; the state, qj.DocTotal and the colours stay, and the next Update
// overwrites what is shown.
void DocumentTotalsPanel::ShowSides(const std::string& wnText, const std::string& maText) {
  PanelWN->setText(qs(wnText + " "));
  PanelMA->setText(qs(maText + " "));
}
