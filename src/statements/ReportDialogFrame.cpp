// The frame of the report dialogs: the button column, the wait row and the summary panel.
#include "ReportDialogFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "QJ_Linki.h"
#include "db/dataset.h"
#include "ui/busy.h"

namespace {

// Builds the shared frame in two steps, first the controls and then the layouts that place them,
// and later fills the summary panel from a dataset record. BuildFrame is the entry: it stores the
// new controls in the dialog's own frame members, lays them out around the caller's top row and
// then connects the buttons through those members. The map of value boxes is filled while the
// panel is built and walked by ShowSummaryRecord, so a dialog has to build its frame before it can
// show sums.
QPushButton* columnButton(QWidget* dialog, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), dialog);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

// The grid keeps column 0 for the line labels, 1 and 2 for turnovers, 3 and 4 for balances; rows 0
// and 1 are heads, so the summary lines start at row 2.
QGroupBox* sumsPanel(QWidget* dialog, const char* debitHead, const char* creditHead, std::span<const SummaryLine> lines,
                     std::map<std::string, QLabel*>& values) {
  auto* panel = new QGroupBox(dialog);
  panel->setObjectName("GroupSumy");
  auto* grid = new QGridLayout(panel);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  const auto head = [&](const char* text, int row, int col, int span) {
    auto* l = new QLabel(QString::fromUtf8(text), panel);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    grid->addWidget(l, row, col, 1, span);
  };
  head("  OBROTY ", 0, 1, 2);
  head("S A L D O", 0, 3, 2);
  // The debit and credit heads repeat under both titles: i = 0 fills columns 1 and 2, i = 1
  // columns 3 and 4.
  for (int i = 0; i < 2; ++i) {
    head(debitHead, 1, 1 + 2 * i, 1);
    head(creditHead, 1, 2 + 2 * i, 1);
  }
  int row = 2;
  for (const SummaryLine& line : lines) {
    grid->addWidget(new QLabel(QString::fromUtf8(line.label), panel), row, 0);
    for (int i = 0; i < 4; ++i) {
      auto* v = new QLabel(panel);
      v->setObjectName(QString("cx") + line.fields[i]);
      v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      v->setFrameShape(QFrame::StyledPanel);
      v->setFrameShadow(QFrame::Sunken);
      // The boxes are empty when the dialog takes its size, so a sample amount sets their width;
      // without it they would start out too narrow for a large sum.
      v->setMinimumWidth(v->fontMetrics().horizontalAdvance("9 999 999 999,99") + 10);
      grid->addWidget(v, row, 1 + i);
      // Keyed by field name: a field listed twice would leave only its last box in the map, and
      // the earlier one would stay empty.
      values[line.fields[i]] = v;
    }
    ++row;
  }
  return panel;
}

ReportDialogFrame MakeReportDialogFrame(QWidget* dialog, const char* cancelHint, const char* debitHead,
                                        const char* creditHead, std::span<const SummaryLine> lines,
                                        std::map<std::string, QLabel*>& values) {
  ReportDialogFrame f;
  f.OKBtn = columnButton(dialog, "OKBtn", "&Drukuj", "Wyświetl - Drukuj");
  f.CancelBtn = columnButton(dialog, "CancelBtn", "&Zakończ", cancelHint);
  f.PomocBtn = columnButton(dialog, "PomocBtn", "&Pomoc", "System pomocy");

  f.LabCzekac = new ui::WaitLabel(dialog);
  f.LabCzekac->setObjectName("LabCzekac");
  f.cxProgressBar1 = new QProgressBar(dialog);
  f.cxProgressBar1->setObjectName("cxProgressBar1");
  f.cxProgressBar1->setRange(0, 0);
  f.cxProgressBar1->setTextVisible(false);
  f.cxProgressBar1->hide();

  f.GroupSumy = sumsPanel(dialog, debitHead, creditHead, lines, values);
  return f;
}

// `top` must not belong to another layout yet, because it gets the button column as its last item
// and then becomes the first row of the dialog's layout.
void LayOutReportDialog(QWidget* dialog, QHBoxLayout* top, const ReportDialogFrame& frame) {
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(frame.OKBtn);
  buttons->addWidget(frame.CancelBtn);
  buttons->addWidget(frame.PomocBtn);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* wait = new QHBoxLayout;
  wait->addWidget(frame.LabCzekac);
  wait->addWidget(frame.cxProgressBar1, 1);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(top);
  layout->addLayout(wait);
  layout->addWidget(frame.GroupSumy);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

void ShowSummaryRecord(db::Dataset& summary, const std::map<std::string, QLabel*>& values) {
  // The open test comes first, so a closed summary is not asked for its records and all boxes are
  // cleared instead. With a record present, the caller's dataset is left on its first row.
  const bool any = summary.isOpen() && !summary.isEmpty();
  if (any) summary.first();
  for (const auto& [field, label] : values)
    label->setText(any ? QString::fromStdString(summary.displayText(field)) : QString());
}

void ReportDialog::BuildFrame(const char* cancelHint, const char* debitHead, const char* creditHead,
                              std::span<const SummaryLine> lines, std::map<std::string, QLabel*>& values,
                              QHBoxLayout* top, std::function<void()> print) {
  // The cast selects the base that holds the control pointers, so the assignment replaces those
  // members alone and leaves the form part untouched. It has to precede the layout and the button
  // wiring, which read the pointers.
  static_cast<ReportDialogFrame&>(*this) =
      MakeReportDialogFrame(this, cancelHint, debitHead, creditHead, lines, values);
  LayOutReportDialog(this, top, *this);
  onClick(OKBtn, std::move(print));
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  onClick(PomocBtn, [] { OpenHelpTopic(ReportDialogHelpTopic); });
}
