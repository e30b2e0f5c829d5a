// The frame of the report dialogs: the button column, the wait row and the summary panel.
#include "ReportDialogFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/busy.h"

namespace {

QPushButton* columnButton(QWidget* dialog, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), dialog);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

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
      v->setMinimumWidth(v->fontMetrics().horizontalAdvance("9 999 999 999,99") + 10);
      grid->addWidget(v, row, 1 + i);
      values[line.fields[i]] = v;
    }
    ++row;
  }
  return panel;
}

}  // namespace

ReportDialogFrame MakeReportDialogFrame(QWidget* dialog, const char* cancelHint, const char* debitHead,
                                        const char* creditHead, std::span<const SummaryLine> lines,
                                        std::map<std::string, QLabel*>& values) {
  ReportDialogFrame f;
  f.ok = columnButton(dialog, "OKBtn", "&Drukuj", "Wyświetl - Drukuj");
  f.cancel = columnButton(dialog, "CancelBtn", "&Zakończ", cancelHint);
  f.help = columnButton(dialog, "PomocBtn", "&Pomoc", "System pomocy");
  f.buttons = new QVBoxLayout;
  f.buttons->addWidget(f.ok);
  f.buttons->addWidget(f.cancel);
  f.buttons->addWidget(f.help);
  f.buttons->addStretch();

  f.wait = new ui::WaitLabel(dialog);
  f.wait->setObjectName("LabCzekac");
  f.progress = new QProgressBar(dialog);
  f.progress->setObjectName("cxProgressBar1");
  f.progress->setRange(0, 0);
  f.progress->setTextVisible(false);
  f.progress->hide();

  f.sums = sumsPanel(dialog, debitHead, creditHead, lines, values);
  return f;
}

void LayOutReportDialog(QWidget* dialog, QHBoxLayout* top, const ReportDialogFrame& frame) {
  top->addLayout(frame.buttons);
  auto* wait = new QHBoxLayout;
  wait->addWidget(frame.wait);
  wait->addWidget(frame.progress, 1);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(top);
  layout->addLayout(wait);
  layout->addWidget(frame.sums);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
